// The one folding of texts that find and the filter compare: compatibility
// forms (NFKC) and letter case, so ㈱, ①, full-width digits and half-width
// kana meet their plain forms.
#ifndef ZELM_GRID_TEXT_FOLD_H
#define ZELM_GRID_TEXT_FOLD_H

#include <QString>
#include <QStringView>

QString fold_text(QStringView text);

#endif
