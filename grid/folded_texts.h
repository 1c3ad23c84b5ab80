// The folded texts (fold_text) of the company list's text cells, kept per
// company so find and the filter fold each cell once, however often the
// rows are sorted or a condition is typed.
#ifndef ZELM_GRID_FOLDED_TEXTS_H
#define ZELM_GRID_FOLDED_TEXTS_H

#include <vector>

#include <QString>

#include "platform/window/window_types.h"

class FoldedTexts {
public:
    explicit FoldedTexts(HWND list) : list(list) {}

    // The folded text of the cell of column at the list's position.
    QString text(int position, int column);
    // The list's texts changed: everything is folded again when next asked.
    void forget();

private:
    HWND list;
    struct Column {
        std::vector<QString> texts;  // company -> folded text
        std::vector<bool> known;
    };
    std::vector<Column> columns;
};

#endif
