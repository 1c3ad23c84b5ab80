// The folded texts (fold_text) of the company list's text cells, kept per
// company so find and the filter fold each cell once, however often the
// rows are sorted or a condition is typed.
#ifndef ZELM_GRID_FOLDED_TEXTS_H
#define ZELM_GRID_FOLDED_TEXTS_H

#include <vector>

#include <QString>

class QAbstractItemModel;
class QModelIndex;

class FoldedTexts {
public:
    // Over the list's own model: the kept texts go when its texts change (a
    // reset, rows inserted, a cell's text set); a sort only moves them.
    explicit FoldedTexts(QAbstractItemModel *list);

    // The folded text of a cell of the list's model.
    QString text(const QModelIndex &cell);
    // Everything is folded again when next asked.
    void forget();

private:
    struct Column {
        std::vector<QString> texts;  // company (the item's lParam) -> folded text
        std::vector<bool> known;
    };
    std::vector<Column> columns;
};

#endif
