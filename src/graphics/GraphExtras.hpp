#pragma once
// Line width and the screenshot entry of the graphics layer (the saved file's whole path).

#include <cstdint>
#include <string>

#include "graphics/GraphCore.hpp"

namespace GraphExtras {

void SetLineWidth(GraphCore::Graphics& graphics, int32_t Width); // pixels
std::string SaveImage(GraphCore::Graphics& graphics, const std::string& FileName, int32_t X1,
                      int32_t Y1, int32_t X2, int32_t Y2);

} // namespace GraphExtras
