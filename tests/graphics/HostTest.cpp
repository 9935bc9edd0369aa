// The graphics layer against the platform interface alone, as any platform sees it: what reaches
// the host (keys, questions, pictures, errors) and what reaches the letters (where, in which
// font, on which paper). Builds and runs without Qt.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "graphics/GraphCore.hpp"
#include "platform/Canvas.hpp"

namespace {

// Letters 8 × 15 logical pixels each, drawn as their cells in ink; records every call.
class BlockLetters : public platform::TextRenderer {
public:
    struct Drawn {
        int64_t x, y; // device pixels
        double ratio;
        platform::FontChoice font;
        std::string text;
        platform::TColor ink;
        std::optional<platform::TColor> paper;
    };
    int32_t TextWidth(const platform::FontChoice&, const std::string& text) override {
        return 8 * static_cast<int32_t>(text.size());
    }
    int32_t TextHeight(const platform::FontChoice&) override { return 15; }
    platform::Rect DrawText(platform::Pixels& pixels, double ratio, int64_t x, int64_t y,
                            const platform::FontChoice& font, const std::string& text,
                            platform::TColor ink, std::optional<platform::TColor> paper) override {
        drawn.push_back({x, y, ratio, font, text, ink, paper});
        const platform::Rect cell{
            static_cast<int32_t>(x), static_cast<int32_t>(y),
            static_cast<int32_t>(8 * ratio * static_cast<double>(text.size())),
            static_cast<int32_t>(15 * ratio)};
        pixels.Fill(cell, platform::ToPixel(ink));
        return cell.Intersected(pixels.Bounds());
    }
    std::vector<Drawn> drawn;
};

// A platform that answers from a script and records what it was asked.
class RecordingHost : public platform::Host {
public:
    platform::TextRenderer& Text() override { return letters; }
    bool MainWindowActive() const override { return active; }
    void Wake() override { ++wakes; }
    std::string AskString(const std::string& prompt, const std::string& text) override {
        asked.push_back({prompt, text});
        return answer;
    }
    std::string SaveNewPicture(const std::string& fileName, const platform::Pixels& pixels,
                               const platform::Rect& area) override {
        saved.push_back({fileName, pixels.Width(), pixels.Height(), area.Left, area.Top,
                         area.Right(), area.Bottom()});
        return "/bilder/" + fileName;
    }
    bool FileExists(const std::string&) const override { return false; }
    void Beep() override {}
    void ReportError(const std::exception& error) override { errors.push_back(error.what()); }
    void AnnounceSavedPicture(const std::string&) override {}

    struct Question {
        std::string prompt, text;
    };
    struct Saved {
        std::string name;
        int32_t width, height, x1, y1, x2, y2;
    };
    BlockLetters letters;
    bool active = false;
    int wakes = 0;
    std::string answer = "j";
    std::vector<Question> asked;
    std::vector<Saved> saved;
    std::vector<std::string> errors;
};

class HostTest : public ::testing::Test {
protected:
    void SetUp() override {
        graphics.StartUpGraphCore("/usr/bin/zeitgleichung");
        auto recording = std::make_unique<RecordingHost>();
        host = recording.get();
        graphics.Platform = std::move(recording);
    }
    // A canvas of 100 × 50 logical pixels at `ratio`, drawn with the host's letters.
    void UseCanvas(double ratio) {
        canvas = std::make_unique<platform::Canvas>(100, 50, ratio, &host->letters);
        graphics.GraphState.GraphCanvas = canvas.get();
        graphics.LoadDefaultPalette();
    }

    GraphCore::Graphics graphics;
    RecordingHost* host = nullptr;
    std::unique_ptr<platform::Canvas> canvas;
};

TEST_F(HostTest, EveryKeyWakesThePlatformAndTheBufferKeepsAtMost255) {
    for (int i = 0; i < 300; ++i) {
        graphics.AppendKey('e');
    }
    EXPECT_EQ(host->wakes, 300); // a full buffer still wakes: the program must read it
    EXPECT_EQ(graphics.KeyBuffer.size(), GraphCore::KeyBufferLimit);
    EXPECT_EQ(graphics.NextKey(), 'e');
}

TEST_F(HostTest, QuestionsGoToThePlatformUnlessAnsweredAhead) {
    std::string text = "0.0167";
    graphics.AskString("Exzentrizit\xE4t?", text);
    ASSERT_EQ(host->asked.size(), 1u);
    EXPECT_EQ(host->asked[0].prompt, "Exzentrizit\xE4t?"); // Windows-1252, as the program holds it
    EXPECT_EQ(host->asked[0].text, "0.0167");
    EXPECT_EQ(text, "j");

    graphics.SetTypedAnswers({"n"});
    char answer = 'j';
    graphics.AskChar("?", answer);
    EXPECT_EQ(answer, 'n');
    EXPECT_EQ(host->asked.size(), 1u); // the dialog was not shown

    graphics.ClearTypedAnswers();
    graphics.Platform.reset();
    EXPECT_THROW(graphics.AskString("?", text), std::logic_error); // nobody to ask
}

TEST_F(HostTest, TheWindowsStateAndErrorsAreThePlatforms) {
    EXPECT_FALSE(graphics.MainWindowActive());
    host->active = true;
    EXPECT_TRUE(graphics.MainWindowActive());
    graphics.ReportError(std::runtime_error("Fehler"));
    EXPECT_EQ(host->errors, std::vector<std::string>{"Fehler"});

    graphics.Platform.reset();
    EXPECT_FALSE(graphics.MainWindowActive());
    graphics.ReportError(std::runtime_error("ohne Plattform")); // goes nowhere, harmlessly
}

// A screenshot hands the platform the canvas's device pixels of the logical rectangle.
TEST_F(HostTest, APictureIsTheDevicePixelsOfItsLogicalRectangle) {
    for (const double ratio : {1.0, 2.0, 1.5}) {
        UseCanvas(ratio);
        EXPECT_EQ(graphics.SavePicture("bild01.bmp", 0, 0, 99, 49), "/bilder/bild01.bmp");
        EXPECT_EQ(graphics.SavePicture("bild02.bmp", 10, 5, 10, 5), "/bilder/bild02.bmp");
    }
    const auto d = [](double ratio, int64_t v) { return platform::Canvas::DevicePixels(v, ratio); };
    ASSERT_EQ(host->saved.size(), 6u);
    for (size_t i = 0; i < 3; ++i) {
        const double ratio = std::vector<double>{1.0, 2.0, 1.5}[i];
        const RecordingHost::Saved& whole = host->saved[2 * i];
        EXPECT_EQ(whole.width, d(ratio, 100)) << ratio;
        EXPECT_EQ(whole.height, d(ratio, 50)) << ratio;
        EXPECT_EQ(whole.x1, 0);
        EXPECT_EQ(whole.x2, d(ratio, 100) - 1) << ratio;
        EXPECT_EQ(whole.y2, d(ratio, 50) - 1) << ratio;
        const RecordingHost::Saved& pixel = host->saved[2 * i + 1];
        EXPECT_EQ(pixel.x1, d(ratio, 10)) << ratio;
        EXPECT_EQ(pixel.x2, d(ratio, 11) - 1) << ratio; // the whole block of the one pixel
        EXPECT_EQ(pixel.y1, d(ratio, 5)) << ratio;
        EXPECT_EQ(pixel.y2, d(ratio, 6) - 1) << ratio;
    }
    // Corners far away are held within 32 bits on the way (the platform then refuses them), and
    // inverted ones give an empty area.
    UseCanvas(2.0);
    graphics.SavePicture("weit.bmp", INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX);
    EXPECT_EQ(host->saved.back().x1, INT32_MIN);
    EXPECT_EQ(host->saved.back().width, 200); // of the picture; the area is the platform's to check
    graphics.SavePicture("verkehrt.bmp", 10, 10, 5, 5);
    EXPECT_LT(host->saved.back().x2, host->saved.back().x1);
}

// Text reaches the letters at the device pixels of its cell, in the canvas's font, on paper
// only with a background colour.
TEST_F(HostTest, TextReachesTheLettersWhereItsCellBegins) {
    UseCanvas(2.0);
    graphics.SetFont("Courier", 12, 1);
    EXPECT_EQ(graphics.GraphState.CharWidth, 8); // measured by the letters, logical pixels
    EXPECT_EQ(graphics.GraphState.CharHeight, 15);
    graphics.SetTextAlign(0, 2); // left end, top
    graphics.DrawTextAt(10, 20, "Jan", graphics.GraphState.Red);
    graphics.SetTextBackground(-1);
    graphics.DrawTextAt(11, 21, "Feb", graphics.GraphState.Blue);

    ASSERT_EQ(host->letters.drawn.size(), 2u);
    const BlockLetters::Drawn& opaque = host->letters.drawn[0];
    EXPECT_EQ(opaque.x, 20);
    EXPECT_EQ(opaque.y, 40);
    EXPECT_EQ(opaque.ratio, 2.0);
    EXPECT_EQ(opaque.font.Name, "Courier");
    EXPECT_EQ(opaque.font.Size, 12);
    EXPECT_TRUE(opaque.font.Bold);
    EXPECT_EQ(opaque.ink, graphics.GraphState.ColorTable[graphics.GraphState.Red]);
    EXPECT_EQ(opaque.paper, graphics.GraphState.ColorTable[graphics.GraphState.White]);
    EXPECT_EQ(host->letters.drawn[1].paper, std::nullopt); // transparent
    // What the letters drew is on the canvas.
    EXPECT_EQ(canvas->Pixel(10, 20), graphics.GraphState.ColorTable[graphics.GraphState.Red]);

    // Without letters nothing is measured or drawn.
    platform::Canvas bare(10, 10);
    bare.TextOut(0, 0, "x");
    EXPECT_EQ(bare.TextWidth("x"), 0);
    EXPECT_EQ(bare.Pixel(0, 0), 0x00FFFFFFu);
}

} // namespace
