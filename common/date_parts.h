// Cutting a date cell such as 2007/5/11 into its parts.
#ifndef ZELM_DATE_PARTS_H
#define ZELM_DATE_PARTS_H

// Year, month and day; slashes past the third part are still cut but start no part.
const int DATE_PARTS = 3;

// Overwrites every '/', CR and LF of text with NUL; parts[0] is text and each
// '/' begins the next part, up to DATE_PARTS parts, then a null pointer.
// Returns the number of parts.
int split_date_parts(char *text, char *parts[DATE_PARTS + 1]);

#endif
