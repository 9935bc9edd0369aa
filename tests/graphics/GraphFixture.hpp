#pragma once
// A graphics layer at its start-up values on a headless surface of a fixed size.

#include <gtest/gtest.h>

#include <memory>

#include "Surfaces.hpp"
#include "graphics/GraphCore.hpp"
#include "platform/Canvas.hpp"

// The fixture is the graphics layer, so that tests call its routines and read its state by name.
class GraphFixture : public ::testing::Test, protected GraphCore::Graphics {
protected:
    static constexpr int32_t kWidth = 320;  // pixels
    static constexpr int32_t kHeight = 200; // pixels

    void SetUp() override {
        graphics.StartUpGraphCore("/usr/local/bin/zeitgleichung");
        canvas = std::make_unique<platform::Canvas>(kWidth, kHeight, 1.0, &zeit_test::Letters());
        graphics.GraphState.GraphCanvas = canvas.get();
        graphics.GraphState.ScreenWidth = kWidth;
        graphics.GraphState.ScreenHeight = kHeight;
    }

    void TearDown() override {
        graphics.GraphState.GraphCanvas = nullptr;
        graphics.ShutDownGraphCore();
    }

    // Every pixel that differs from `ground`, as the smallest rectangle around them.
    QRect Bounds(platform::TColor ground = 0x00FFFFFF) const {
        QRect bounds;
        for (int y = 0; y < canvas->Height(); ++y) {
            for (int x = 0; x < canvas->Width(); ++x) {
                if (canvas->Pixel(x, y) != ground) {
                    bounds = bounds.united(QRect(x, y, 1, 1));
                }
            }
        }
        return bounds;
    }

    std::unique_ptr<platform::Canvas> canvas;
    GraphCore::Graphics& graphics = *this;
};
