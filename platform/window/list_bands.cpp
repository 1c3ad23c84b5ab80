// How a report's columns group: the fixed columns at the left, and the bands of repeated titles.
#include <cstring>

#include "platform/window/list_bands.h"

// A band is at least two columns, and there are at least two of them.
const int MIN_BAND_LENGTH = 2;

static bool titles_repeat(const ListControl *list, int first, int length)
{
    for (int column = first + length; column < list->column_count; column++)
        if (strcmp(list->columns[column].title, list->columns[column - length].title) != 0) return false;
    return true;
}

ListBands list_find_bands(const ListControl *list)
{
    int count = list->column_count;
    for (int first = 0; first + 2 * MIN_BAND_LENGTH <= count; first++)
        for (int length = MIN_BAND_LENGTH; first + 2 * length <= count; length++)
            if ((count - first) % length == 0 && titles_repeat(list, first, length))
                return ListBands{first, length, (count - first) / length};
    return ListBands{0, 0, 0};
}

int list_band_of(const ListBands *bands, int column)
{
    if (bands->count == 0 || column < bands->first) return -1;
    int band = (column - bands->first) / bands->length;
    return band < bands->count ? band : -1;
}

int list_fixed_columns(const ListControl *list)
{
    int fixed = 0;
    while (fixed < list->column_count && list->columns[fixed].fmt == LVCFMT_LEFT) fixed++;
    return fixed < list->column_count ? fixed : 0;
}
