// The one folding of texts that find and the filter compare.
#include "grid/text_fold.h"

QString fold_text(QStringView text)
{
    return text.toString().normalized(QString::NormalizationForm_KC).toCaseFolded();
}
