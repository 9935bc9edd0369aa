// Any bytes as a typed number. Besides the sanitizers' checks, an accepted text must have the
// value the C library reads from it, and a refused one must name a position inside the text or
// just after it, with the value 0.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <locale.h>
#include <string>

#include "text/Numbers.hpp"

namespace {

void Check(bool holds, const char* what, const std::string& text) {
    if (!holds) {
        std::fprintf(stderr, "ParseReal: %s for the %zu bytes of input\n", what, text.size());
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    Real value = 123.0L;
    int32_t errorPos = -1;
    text::ParseReal(text, value, errorPos);

    Check(errorPos >= 0 && static_cast<size_t>(errorPos) <= size + 1, "error position out of range",
          text);
    if (errorPos != 0) {
        Check(value == 0.0L, "a refused text left a value", text);
        return 0;
    }
    Check(std::isfinite(value), "an accepted text gave no finite value", text);
    Check(text.find('\0') == std::string::npos, "a text with a NUL byte was accepted", text);
    // Leading blanks, sign, digits, point and exponent read alike by the C library; the forms
    // without digits before the exponent ("", ".", "-.e5") read as 0 there too.
    static const locale_t c = newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(nullptr));
    const Real expected = strtold_l(text.c_str(), nullptr, c);
    Check(value == expected, "an accepted text read differently from the C library", text);
    return 0;
}
