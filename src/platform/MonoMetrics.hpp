#pragma once
// The letter metrics of Liberation Mono (regular and bold alike) as the desktop lays its text out
// at 96 dpi: the same numbers on every platform, so that every text of the layout is as wide and
// as high, and lies where, the desktop puts it.

#include <cstdint>

namespace platform {

struct MonoMetrics {
    int32_t Advance64; // the advance of every letter, 1/64 logical pixel
    int32_t Ascent;    // logical pixels, whole
    int32_t Descent;   // logical pixels, whole
    int32_t Ascent64;  // the ascent before its rounding, 1/64 logical pixel: the baseline
};

// The metrics at `points` (1 to 1000; points outside are taken as the nearest).
MonoMetrics MonoMetricsAt(int32_t points);

// The width of `letters` letters, logical pixels: the advances added up, then rounded.
int32_t MonoTextWidth(const MonoMetrics& metrics, int64_t letters);

} // namespace platform
