// Which rectangles can be a BMP: the corners in order and the file within the format's 32-bit
// sizes, decided without overflow for any corners.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "imagefile/BitmapFile.hpp"

namespace {

constexpr int32_t Min = std::numeric_limits<int32_t>::min();
constexpr int32_t Max = std::numeric_limits<int32_t>::max();

TEST(BitmapFits, AtTheFormatsLimitsAndBeyond) {
    struct Case {
        int32_t x1, y1, x2, y2;
        bool fits;
    };
    // One pixel wide, a row is 4 bytes: 1,073,741,810 rows fill the 4,294,967,241 bytes that
    // a 32-bit file size leaves after the 54-byte header.
    const Case cases[] = {
        {0, 0, 0, 0, true},
        {-5, -5, 5, 5, true},
        {0, 0, 0, 1073741809, true},
        {0, 0, 0, 1073741810, false},
        {5, 5, 4, 9, false},             // inverted
        {0, 0, Max - 1, Max - 1, false}, // rows of 2^31 pixels times 2^31 rows
        {Min, Min, Max, Max, false},     // wider than 32 bits
        {Min, 0, -1, 0, false},          // 2^31 pixels in one row
    };
    for (const Case& c : cases) {
        EXPECT_EQ(imagefile::BitmapFits(c.x1, c.y1, c.x2, c.y2), c.fits)
            << c.x1 << ',' << c.y1 << ' ' << c.x2 << ',' << c.y2;
    }
}

} // namespace
