// Finding rows by what a user types: the item text's beginning, or a part of
// another text column, compared in Unicode.
#ifndef ZELM_LIST_SEARCH_H
#define ZELM_LIST_SEARCH_H

#include <vector>

#include <QString>

#include "platform/window/list_model.h"

// Compatibility forms folded (full-width digits, half-width kana) and case
// ignored, so input-method text and typed text meet.
QString search_form(const QString &text);

class ListSearch {
public:
    explicit ListSearch(const ListModel *model) : model(model) {}

    // Rows are the model's (only those the filter shows).
    // The first row after the given one (wrapping round, the given row last)
    // whose item text starts with the query or whose other left-aligned texts
    // contain it; -1 when none does or the query is empty.
    int next_match(const QString &query, int after);
    // The first row, from the top, whose item text starts with prefix (bytes).
    int first_item_starting(const QByteArray &prefix) const;

private:
    void refresh();
    const ListModel *model;
    unsigned generation = ~0u;
    std::vector<QString> keys;   // slot -> item text, in search form
    std::vector<QString> texts;  // slot -> the other left-aligned texts, in search form
};

#endif
