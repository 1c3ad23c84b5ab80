// Taking a company's name and settlement periods out of its profile page.
#ifndef ZELM_PROFILE_PARSER_H
#define ZELM_PROFILE_PARSER_H

#include "common/settlement.h"
#include "platform/http/internet.h"

// Results besides the period count.
const int PAGE_UNUSABLE = -1;    // an error status, or the name or the table header is malformed
const int PAGE_OPEN_ERROR = -3;  // the page could not be had, or broke off

// Downloads code's profile page on internet and writes the company name into
// name (NAME_SIZE bytes) and the periods into block, only the fields the page
// reaches. Returns the number of period columns (at most MAX_PERIODS), 0 when
// a period has no months, PAGE_UNUSABLE, or PAGE_OPEN_ERROR after reporting
// it through perror.
int parse_profile_page(int code, HINTERNET internet, CompanyBlock block, char *name);

#endif
