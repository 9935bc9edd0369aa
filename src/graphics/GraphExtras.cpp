#include "graphics/GraphExtras.hpp"

#include "graphics/GraphCore.hpp"

namespace GraphExtras {

void SetLineWidth(int32_t Width) {
    if (GraphCore::GraphState.GraphCanvas != nullptr) {
        GraphCore::GraphState.GraphCanvas->PenState().Width = Width;
    }
}

void SaveImage(const std::string& FileName, int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) {
    GraphCore::SavePicture(FileName, X1, Y1, X2, Y2);
}

} // namespace GraphExtras
