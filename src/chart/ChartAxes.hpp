#pragma once
// World coordinates (days, minutes, degrees) inside a screen rectangle, a drawing pen, and axes
// with ticks, labels and titles.

#include <cstdint>
#include <string>

#include "astro/Real.hpp"
#include "graphics/GraphCore.hpp"

namespace ChartAxes {

// One chart: a world window (days, minutes, degrees) inside a screen rectangle, the scales
// between them, and the pen. The presentation keeps one; tests make their own. The drawing
// routines draw with the graphics layer they are given.
class Chart {
public:
    void SetScreenWindow(int32_t Left, int32_t Right, int32_t Top, int32_t Bottom);
    // Raises platform::MathError for a window of zero width or height, keeping the old one.
    void SetWorldWindow(Real XMin, Real XMax, Real YMin, Real YMax);
    // Nearest pixel (halves to even); 2147483647 where |v| >= 2147483647 or v is NaN.
    int32_t WorldToX(Real x) const;
    int32_t WorldToY(Real y) const;

    void PenMoveTo(int32_t X, int32_t Y);
    void PenLineTo(GraphCore::Graphics& graphics, int32_t X, int32_t Y, int32_t Color);

    void DrawXAxis(GraphCore::Graphics& graphics, const std::string& Title, int32_t AxisColor,
                   int32_t LabelColor, Real X0, Real Y0, Real From, Real To, Real Step,
                   Real Format) const;
    void DrawYAxis(GraphCore::Graphics& graphics, const std::string& Title, int32_t AxisColor,
                   int32_t LabelColor, Real X0, Real Y0, Real From, Real To, Real Step,
                   Real Format) const;

    int32_t ChartLeft = 0, ChartRight = 0, ChartTop = 0, ChartBottom = 0; // pixels
    Real WorldXMin = 0.0L, WorldXMax = 0.0L, WorldYMin = 0.0L, WorldYMax = 0.0L;
    Real ScaleX = 0.0L, ScaleY = 0.0L; // pixels per world unit
    int32_t PenX = 0, PenY = 0;        // pixels
};

} // namespace ChartAxes
