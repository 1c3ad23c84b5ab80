// One folding of text for find and the filter: compatibility forms (NFKC), then case folding.
#ifndef ZELM_GRID_TEXT_FOLD_H
#define ZELM_GRID_TEXT_FOLD_H

#include <QString>
#include <QStringView>

// text as find and the filter compare it: ㈱, ①, full-width digits and
// half-width kana meet their plain forms, and letters meet in any case.
QString fold_text(QStringView text);

#endif
