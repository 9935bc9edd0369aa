// World coordinates inside a screen rectangle, the drawing pen and the two axis routines.
//
// World values are days, minutes, seconds or degrees, whatever the caller's chart shows; screen
// values are pixels with y growing downward, so world y grows upward on the screen.

#include "chart/ChartAxes.hpp"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "graphics/GraphCore.hpp"
#include "platform/Errors.hpp"
#include "text/TextCode.hpp"

namespace ChartAxes {

namespace {

// Marks a pixel value that does not fit into 32 bits; such points are drawn there, off screen.
constexpr int32_t OffScreen = 2147483647;
constexpr Real OffScreenLimit = 2147483647.0L;

// A real pixel position to the nearest pixel, an exact half going to the even neighbour.
// Anything at or beyond 32 bits, and NaN, gives OffScreen.
int32_t NearestPixel(Real v) {
    if (!(real::Fabs(v) < OffScreenLimit)) {
        return OffScreen;
    }
    return static_cast<int32_t>(real::LlRint(v));
}

// A pixel position moved by a whole number of pixels. Positions already off screen, and sums
// that leave 32 bits, stay off screen instead of wrapping around onto the screen.
int32_t ShiftPixel(int32_t p, int64_t by) {
    if (p == OffScreen) {
        return OffScreen;
    }
    return NearestPixel(static_cast<Real>(static_cast<int64_t>(p) + by));
}

// The pixels per world unit of one direction (`direction` names it in UTF-8 for the message). A
// world range of zero (or one that is not a number) has no scale: the division would give an
// infinity or NaN that every later mapping carries along, so it is reported as the floating-point
// error it is.
Real ScaleOf(int32_t screenFrom, int32_t screenTo, Real worldFrom, Real worldTo,
             const char* direction) {
    const Real pixels =
        static_cast<Real>(static_cast<int64_t>(screenTo) - static_cast<int64_t>(screenFrom));
    const Real range = worldTo - worldFrom;
    if (range == 0.0L) {
        if (pixels == 0.0L) {
            throw platform::MathError(text::Cp1252("Ungültige Gleitkommaoperation: Das "
                                                   "Weltfenster und das Bildschirmfenster "
                                                   "haben beide keine ") +
                                      text::Cp1252(direction) + ".");
        }
        throw platform::MathError(
            text::Cp1252("Gleitkommadivision durch Null: Das Weltfenster hat keine ") +
            text::Cp1252(direction) + ".");
    }
    const Real scale = pixels / range;
    if (!real::IsFinite(scale)) {
        throw platform::MathError(
            text::Cp1252("Ungültige Gleitkommaoperation: Das Weltfenster hat keine "
                         "darstellbare ") +
            text::Cp1252(direction) + ".");
    }
    return scale;
}

// Tick length in pixels: longer ticks on screens 800 pixels wide or more.
int32_t TickLength(const GraphCore::Graphics& graphics) {
    return graphics.ScreenMaxX() < 800 ? 5 : 10;
}

// The tick stepping needs a positive step and finite ends; otherwise its loops never end.
void CheckAxis(Real start, Real from, Real to, Real step) {
    if (!(step > 0.0L) || !real::IsFinite(step) || !real::IsFinite(start) ||
        !real::IsFinite(from) || !real::IsFinite(to)) {
        throw platform::RuntimeError(text::Cp1252(
            "Achse nicht zeichenbar: Die Teilung muss größer als 0 und die Achse endlich sein."));
    }
}

// One step along the axis; a step too small to change the value would loop for ever.
Real Advance(Real v, Real by) {
    const Real next = v + by;
    if (next == v) {
        throw platform::RuntimeError(text::Cp1252(
            "Achse nicht zeichenbar: Die Teilung ist zu fein für die Werte der Achse."));
    }
    return next;
}

// The earliest tick strictly past From in the axis direction, counted from start: ticks lie on
// start + k × step, k whole; the tick's number k comes back in n. A tick at From itself is only
// drawn when it is start, and start stays the first tick when one step back is not past From.
Real FirstTick(Real start, Real from, Real s, Real step, int64_t& n) {
    Real v = start;
    n = 0;
    while (s * (v - s * step) > s * from) {
        v = Advance(v, -(s * step));
        n = n - 1;
    }
    return v;
}

bool HasLabel(Real format, int64_t n) {
    return format != 0.0L && n % 2 == 0 && n != 0;
}

// Sets the caller's text justification back when an axis routine ends, also on an error.
class TextAlignKeeper {
public:
    explicit TextAlignKeeper(GraphCore::Graphics& graphics)
        : graphics_(graphics), h_(graphics.GraphState.TextAlignH),
          v_(graphics.GraphState.TextAlignV) {}
    ~TextAlignKeeper() { graphics_.SetTextAlign(h_, v_); }
    TextAlignKeeper(const TextAlignKeeper&) = delete;
    TextAlignKeeper& operator=(const TextAlignKeeper&) = delete;

private:
    GraphCore::Graphics& graphics_;
    uint8_t h_, v_;
};

} // namespace

void Chart::SetScreenWindow(int32_t Left, int32_t Right, int32_t Top, int32_t Bottom) {
    ChartLeft = Left;
    ChartRight = Right;
    ChartTop = Top;
    ChartBottom = Bottom;
}

void Chart::SetWorldWindow(Real XMin, Real XMax, Real YMin, Real YMax) {
    // Both scales are checked before anything is stored, so a rejected window leaves the
    // previous one in force.
    const Real scaleX = ScaleOf(ChartLeft, ChartRight, XMin, XMax, "Breite");
    const Real scaleY = ScaleOf(ChartTop, ChartBottom, YMin, YMax, "Höhe");
    WorldXMin = XMin;
    WorldXMax = XMax;
    WorldYMin = YMin;
    WorldYMax = YMax;
    ScaleX = scaleX;
    ScaleY = scaleY;
}

int32_t Chart::WorldToX(Real x) const {
    const Real v = (x - WorldXMin) * ScaleX + static_cast<Real>(ChartLeft);
    return NearestPixel(v);
}

int32_t Chart::WorldToY(Real y) const {
    const Real v = (WorldYMax - y) * ScaleY + static_cast<Real>(ChartTop);
    return NearestPixel(v);
}

void Chart::PenMoveTo(int32_t X, int32_t Y) {
    PenX = X;
    PenY = Y;
}

void Chart::PenLineTo(GraphCore::Graphics& graphics, int32_t X, int32_t Y, int32_t Color) {
    graphics.DrawLine(PenX, PenY, X, Y, Color);
    PenX = X;
    PenY = Y;
}

void Chart::DrawXAxis(GraphCore::Graphics& graphics, const std::string& Title, int32_t AxisColor,
                      int32_t LabelColor, Real X0, Real Y0, Real From, Real To, Real Step,
                      Real Format) const {
    CheckAxis(X0, From, To, Step);
    const TextAlignKeeper keepAlign(graphics);
    const int32_t L = TickLength(graphics);
    const Real s = To > From ? 1.0L : -1.0L;

    const int32_t axisY = WorldToY(Y0);
    graphics.DrawLine(WorldToX(From), axisY, WorldToX(To), axisY, AxisColor);

    int64_t n = 0;
    Real v = FirstTick(X0, From, s, Step, n);

    // Ticks hang L pixels below the axis; labels are centred under them, top at the given row.
    const int32_t yt = ShiftPixel(axisY, L);
    const int32_t labelY = ShiftPixel(yt, graphics.GraphState.CharHeight);
    graphics.SetTextAlign(1, 2);
    while (s * v < s * To) {
        const int32_t x = WorldToX(v);
        graphics.DrawLine(x, axisY, x, yt, AxisColor);
        if (HasLabel(Format, n)) {
            graphics.DrawTextAt(x, labelY, GraphCore::FormatReal(v, Format), LabelColor);
        }
        v = Advance(v, s * Step);
        n = n + 1;
    }

    // The title ends under the end of the axis, below the labels.
    graphics.SetTextAlign(2, 2);
    const int64_t titleDrop = 2 * int64_t{L} + 2 * int64_t{graphics.GraphState.CharHeight};
    graphics.DrawTextAt(WorldToX(To), ShiftPixel(axisY, titleDrop), Title, LabelColor);
}

void Chart::DrawYAxis(GraphCore::Graphics& graphics, const std::string& Title, int32_t AxisColor,
                      int32_t LabelColor, Real X0, Real Y0, Real From, Real To, Real Step,
                      Real Format) const {
    CheckAxis(Y0, From, To, Step);
    const TextAlignKeeper keepAlign(graphics);
    const int32_t L = TickLength(graphics);
    const Real s = To > From ? 1.0L : -1.0L;

    // Width and decimals of the label code, which set how far left of the ticks the title ends.
    const Real w = real::Trunc(Format);
    const Real d = real::Rint((Format - w) * 10.0L);

    const int32_t axisX = WorldToX(X0);
    graphics.DrawLine(axisX, WorldToY(From), axisX, WorldToY(To), AxisColor);

    int64_t n = 0;
    Real v = FirstTick(Y0, From, s, Step, n);

    // Ticks reach from L pixels left of the axis to the axis; labels end L pixels further left,
    // centred on the tick's row.
    const int32_t xt = ShiftPixel(axisX, -int64_t{L});
    const int32_t labelX = ShiftPixel(xt, -int64_t{L});
    graphics.SetTextAlign(2, 1);
    while (s * v < s * To) {
        const int32_t y = WorldToY(v);
        graphics.DrawLine(xt, y, axisX, y, AxisColor);
        if (HasLabel(Format, n)) {
            graphics.DrawTextAt(labelX, y, GraphCore::FormatReal(v, Format), LabelColor);
        }
        v = Advance(v, s * Step);
        n = n + 1;
    }

    // The title ends left of the label column, its top level with the end of the axis.
    graphics.SetTextAlign(2, 2);
    const int32_t titleX =
        axisX == OffScreen
            ? OffScreen
            : NearestPixel(static_cast<Real>(axisX) - static_cast<Real>(L) -
                           (w + d + 2.0L) * static_cast<Real>(graphics.GraphState.CharWidth));
    graphics.DrawTextAt(titleX, WorldToY(To), Title, LabelColor);
}

} // namespace ChartAxes
