// One folding of text for find and the filter: compatibility forms (NFKC), then case folding.
#include "grid/text_fold.h"

QString fold_text(QStringView text)
{
    return text.toString().normalized(QString::NormalizationForm_KC).toCaseFolded();
}
