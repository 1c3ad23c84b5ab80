// Fuzz target: any text as one figure of the settlement table.
#include <cmath>

#include "fetch/parse_amount.h"
#include "tests/fuzz/fuzz_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    char *text = fuzz_text(data, size);
    double value = parse_amount(text);
    free(text);
    // A figure prints with %.Nf: NaN and negative zero would reach the file
    // as "nan" and "-0".
    if (std::isnan(value)) abort();
    if (value == 0 && std::signbit(value)) abort();
    return 0;
}
