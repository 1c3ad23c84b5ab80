// Rows of the list as text for other programs: tab-separated lines and an HTML table.
#ifndef ZELM_LIST_COPY_H
#define ZELM_LIST_COPY_H

#include <string>

#include "platform/window/list_control.h"

// The column titles as the first line, then each of the count rows at the
// positions given, in that order: every column, cells exactly as held,
// empty cells empty. Shift_JIS in, Shift_JIS out (the HTML says UTF-8: it
// is meant for converting as a whole, as the text is).
void list_copy_tsv(const ListControl *list, const int *rows, int count, std::string *out);
void list_copy_html(const ListControl *list, const int *rows, int count, std::string *out);

#endif
