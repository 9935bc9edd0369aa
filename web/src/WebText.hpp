#pragma once
// The letters of the page: the browser draws them with the program's own font files (Liberation 2,
// embedded in the page), in the desktop's metrics.

#include <cstdint>
#include <vector>

#include "platform/Host.hpp"

namespace web {

class WebText : public platform::TextRenderer {
public:
    int32_t TextWidth(const platform::FontChoice& font, const std::string& text) override;
    int32_t TextHeight(const platform::FontChoice& font) override;
    platform::Rect DrawText(platform::Pixels& pixels, double ratio, int64_t x, int64_t y,
                            const platform::FontChoice& font, const std::string& text,
                            platform::TColor ink, std::optional<platform::TColor> paper) override;

private:
    std::vector<uint8_t> coverage_; // of the letters last drawn, RGBA bytes
};

} // namespace web
