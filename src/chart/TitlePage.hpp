#pragma once
// The title page: a text file drawn over the whole window before the questions.

#include <cstdint>
#include <string>

#include "graphics/GraphCore.hpp"

namespace TitlePage {

// Title, subtitle, version line and body lines of a text file; a missing file draws nothing.
void ShowTitlePage(GraphCore::Graphics& graphics, const std::string& FileName,
                   const std::string& FontName, const std::string& Version, int32_t Color);

} // namespace TitlePage
