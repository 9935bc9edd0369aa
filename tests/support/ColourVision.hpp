#pragma once
// How a picture's colours read: their contrast on white, their place in CIE L*a*b*, and how they
// look to pupils with protanopia or deuteranopia. For judging palettes from the pixels of a
// picture; pure functions.

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include <QImage>

namespace zeit_test {

// sRGB component 0..255 to linear light 0..1 (IEC 61966-2-1).
inline double LinearLight(int component) {
    const double c = component / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// Linear light 0..1 (clamped) to an sRGB component 0..255, rounded.
inline int SrgbComponent(double linear) {
    const double v = std::clamp(linear, 0.0, 1.0);
    const double c = v <= 0.0031308 ? 12.92 * v : 1.055 * std::pow(v, 1.0 / 2.4) - 0.055;
    return static_cast<int>(std::lround(c * 255.0));
}

// Relative luminance, WCAG 2.x.
inline double RelativeLuminance(QRgb colour) {
    return 0.2126 * LinearLight(qRed(colour)) + 0.7152 * LinearLight(qGreen(colour)) +
           0.0722 * LinearLight(qBlue(colour));
}

// WCAG 2.x contrast ratio of a colour on pure white: 1 (white) to 21 (black).
inline double ContrastOnWhite(QRgb colour) {
    return 1.05 / (RelativeLuminance(colour) + 0.05);
}

struct Lab {
    double L, a, b;
};

// CIE L*a*b* of an sRGB colour, D65 white.
inline Lab ToLab(QRgb colour) {
    const double r = LinearLight(qRed(colour));
    const double g = LinearLight(qGreen(colour));
    const double b = LinearLight(qBlue(colour));
    const double x = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / 0.95047;
    const double y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b;
    const double z = (0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / 1.08883;
    const auto f = [](double t) {
        constexpr double delta = 6.0 / 29.0;
        return t > delta * delta * delta ? std::cbrt(t) : t / (3 * delta * delta) + 4.0 / 29.0;
    };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

// CIE76 colour difference: the distance in L*a*b*.
inline double DeltaE76(const Lab& p, const Lab& q) {
    return std::sqrt((p.L - q.L) * (p.L - q.L) + (p.a - q.a) * (p.a - q.a) +
                     (p.b - q.b) * (p.b - q.b));
}

enum class Vision { Normal, Protanopia, Deuteranopia };

// The colour as seen with the vision: Machado, Oliveira and Fernandes, "A physiologically-based
// model for simulation of color vision deficiency" (IEEE TVCG 15(6), 2009), severity 1.0,
// applied to linear RGB.
inline QRgb AsSeenWith(Vision vision, QRgb colour) {
    using Matrix = std::array<std::array<double, 3>, 3>;
    static constexpr Matrix Protanopia{{{0.152286, 1.052583, -0.204868},
                                        {0.114503, 0.786281, 0.099216},
                                        {-0.003882, -0.048116, 1.051998}}};
    static constexpr Matrix Deuteranopia{{{0.367322, 0.860646, -0.227968},
                                          {0.280085, 0.672501, 0.047413},
                                          {-0.011820, 0.042940, 0.935031}}};
    if (vision == Vision::Normal) {
        return colour;
    }
    const Matrix& m = vision == Vision::Protanopia ? Protanopia : Deuteranopia;
    const std::array<double, 3> in{LinearLight(qRed(colour)), LinearLight(qGreen(colour)),
                                   LinearLight(qBlue(colour))};
    std::array<int, 3> out{};
    for (size_t i = 0; i < 3; ++i) {
        out[i] = SrgbComponent(m[i][0] * in[0] + m[i][1] * in[1] + m[i][2] * in[2]);
    }
    return qRgb(out[0], out[1], out[2]);
}

// The colours of a picture with the number of pixels of each, the most frequent first.
inline std::vector<std::pair<QRgb, int>> ColourCounts(const QImage& picture) {
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    std::map<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            ++counts[row[x] | 0xFF000000u];
        }
    }
    std::vector<std::pair<QRgb, int>> sorted(counts.begin(), counts.end());
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto& p, const auto& q) { return p.second > q.second; });
    return sorted;
}

} // namespace zeit_test
