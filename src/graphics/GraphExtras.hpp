#pragma once
// Line width and the screenshot entry of the graphics layer.

#include <cstdint>
#include <string>

namespace GraphExtras {

void SetLineWidth(int32_t Width); // pixels
void SaveImage(const std::string& FileName, int32_t X1, int32_t Y1, int32_t X2, int32_t Y2);

} // namespace GraphExtras
