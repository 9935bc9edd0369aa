#pragma once
// World coordinates (days, minutes, degrees) inside a screen rectangle, a drawing pen, and axes
// with ticks, labels and titles.

#include <cstdint>
#include <string>

namespace ChartAxes {

extern int32_t ChartLeft, ChartRight, ChartTop, ChartBottom; // pixels
extern long double WorldXMin, WorldXMax, WorldYMin, WorldYMax;
extern long double ScaleX, ScaleY; // pixels per world unit
extern int32_t PenX, PenY;         // pixels

void StartUpChartAxes();

void SetScreenWindow(int32_t Left, int32_t Right, int32_t Top, int32_t Bottom);
// Raises platform::MathError for a window of zero width or height.
void SetWorldWindow(long double XMin, long double XMax, long double YMin, long double YMax);
// Nearest pixel (halves to even); 2147483647 where |v| >= 2147483647 or v is NaN.
int32_t WorldToX(long double x);
int32_t WorldToY(long double y);

void PenMoveTo(int32_t X, int32_t Y);
void PenLineTo(int32_t X, int32_t Y, int32_t Color);

void DrawXAxis(const std::string& Title, int32_t AxisColor, int32_t LabelColor, long double X0,
               long double Y0, long double From, long double To, long double Step,
               long double Format);
void DrawYAxis(const std::string& Title, int32_t AxisColor, int32_t LabelColor, long double X0,
               long double Y0, long double From, long double To, long double Step,
               long double Format);

} // namespace ChartAxes
