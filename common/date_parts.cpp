// Cutting a date cell such as 2007/5/11 into its parts.
#include "common/date_parts.h"

int split_date_parts(char *text, char *parts[DATE_PARTS + 1])
{
    int count = 0;
    parts[count++] = text;
    for (char *at = text; *at; at++) {
        if (*at == '/') {
            *at = '\0';
            if (count < DATE_PARTS) parts[count++] = at + 1;
        } else if (*at == '\n' || *at == '\r') {
            *at = '\0';
        }
    }
    parts[count] = nullptr;
    return count;
}
