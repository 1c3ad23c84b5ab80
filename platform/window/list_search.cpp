// Finding rows by what a user types: the item text's beginning, or a part of
// another text column, compared in Unicode.
#include <cstring>

#include "platform/window/list_search.h"
#include "platform/window/qt_text.h"

// Matches typed text against rows in two ways: next_match compares Unicode search forms,
// first_item_starting compares raw bytes. The search forms are cached by slot and rebuilt by
// refresh when the model's text generation has moved on. Rows go from the model's row to the
// control's position, and from there through order to the slot.
QString search_form(const QString &text)
{
    return text.normalized(QString::NormalizationForm_KC).toCaseFolded();
}

// The search forms are kept per slot, which never moves: a sort leaves them valid.
void ListSearch::refresh()
{
    const ListControl *list = model->control();
    if (!list || generation == model->text_generation()) return;
    generation = model->text_generation();
    size_t slot_count = list->params.size();
    keys.assign(slot_count, QString());
    texts.assign(slot_count, QString());
    for (int row = 0; row < list_item_count(list); row++) {
        int slot = list->order[row];
        keys[slot] = search_form(unicode_text(list_cell(list, row, 0)));
        QString others;
        for (int column = 1; column < list_column_count(list); column++)
            if (list_column(list, column)->fmt == LVCFMT_LEFT)
                others += search_form(unicode_text(list_cell(list, row, column))) + QChar(u'\n');
        texts[slot] = others;
    }
}

int ListSearch::next_match(const QString &query, int after)
{
    const ListControl *list = model->control();
    QString wanted = search_form(query.trimmed());
    if (!list || wanted.isEmpty()) return -1;
    refresh();
    int count = model->rowCount();
    for (int step = 1; step <= count; step++) {
        // Adding count again keeps the row from going negative. With 5 rows, after = 4 wraps to
        // row 0, and after = -1 also starts at row 0.
        int row = ((after + step) % count + count) % count;
        int slot = list->order[static_cast<size_t>(model->position_of(row))];
        if (keys[slot].startsWith(wanted) || texts[slot].contains(wanted)) return row;
    }
    return -1;
}

// Case and width count here, unlike in next_match. A cell shorter than the prefix fails at its
// NUL: "13" finds "1301" but not "1".
int ListSearch::first_item_starting(const QByteArray &prefix) const
{
    const ListControl *list = model->control();
    if (!list || prefix.isEmpty()) return -1;
    for (int row = 0; row < model->rowCount(); row++)
        if (strncmp(list_cell(list, model->position_of(row), 0), prefix.constData(),
                    static_cast<size_t>(prefix.size())) == 0)
            return row;
    return -1;
}
