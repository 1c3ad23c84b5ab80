// Made-up profile pages in EUC-JP, laid out like the portal's: the settlement
// table of a sample company among ordinary markup.
#ifndef ZELM_PORTAL_PAGE_H
#define ZELM_PORTAL_PAGE_H

#include <cstddef>
#include <string>

// About the size of a real profile page.
const size_t PORTAL_PAGE_BYTES = 30000;

// The profile page of code (sample company code - 1300), padded with markup
// to about page_bytes: four tenths before the table, the rest after.
// False when the text cannot be converted to EUC-JP.
bool make_portal_page(int code, size_t page_bytes, std::string *page);

// Where the page's settlement table ends: the parser reads no further.
size_t table_end_offset(const std::string &page);

#endif
