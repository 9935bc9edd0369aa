/*
 * Sets the canvas pen's width and saves a picture through Graphics::SavePicture, which returns the
 * file's whole path.
 */
#include "graphics/GraphExtras.hpp"

#include "graphics/GraphCore.hpp"

namespace GraphExtras {

void SetLineWidth(GraphCore::Graphics& graphics, int32_t Width) {
    // Without a canvas the width is dropped, not kept for a later one.
    if (graphics.GraphState.GraphCanvas != nullptr) {
        graphics.GraphState.GraphCanvas->PenState().Width = Width;
    }
}

std::string SaveImage(GraphCore::Graphics& graphics, const std::string& FileName, int32_t X1,
                      int32_t Y1, int32_t X2, int32_t Y2) {
    return graphics.SavePicture(FileName, X1, Y1, X2, Y2);
}

} // namespace GraphExtras
