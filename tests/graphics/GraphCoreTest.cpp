// The shared state of the graphics layer, its colour table and the drawing primitives.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "ColourVision.hpp"
#include "GraphFixture.hpp"
#include "Surfaces.hpp"
#include "graphics/GraphCore.hpp"
#include "graphics/GraphExtras.hpp"

using namespace GraphCore;

namespace {

// Whether a slot holds GraphCore::EmptyProc itself.
bool IsEmptyProc(const GraphCore::Procedure& procedure) {
    // target yields a pointer only when the slot stores a plain void() function pointer, so a slot
    // that wraps EmptyProc in anything else does not count as empty.
    const auto* target = procedure.target<void (*)()>();
    return target != nullptr && *target == &GraphCore::EmptyProc;
}

// TColor keeps red in the low byte, green in the next and blue in the third; all three at 0xFF is
// white.
constexpr platform::TColor kWhite = 0x00FFFFFF;

// A function of its own, so that a SetupProc set to it is no longer EmptyProc and start-up must
// visibly put EmptyProc back.
void MarkProc() {}

TEST(GraphCoreStartUp, SetsEveryFieldToItsStartUpValue) {
    Graphics graphics;
    GraphStateRec& GraphState = graphics.GraphState;
    // Leave state behind as a previous run would.
    GraphState.TextAlignH = 2;
    GraphState.TextAlignV = 1;
    GraphState.TextBackground = -1;
    GraphState.White = 15;
    GraphState.CursorX = 40;
    GraphState.CharHeight = 18;
    GraphState.StatusText = "Parameter";
    GraphState.SetupProc = MarkProc;
    GraphState.ColorTable[7] = 0x123456;

    // Backslashes separate folders here too, so only "Demo" is left of the path once ".x" is
    // dropped.
    graphics.StartUpGraphCore("C:\\Lehre\\Demo.x");

    EXPECT_EQ(GraphState.ProgramName, "Demo");
    EXPECT_EQ(GraphState.StatusText, "");
    EXPECT_EQ(GraphState.TextAlignH, 0);
    EXPECT_EQ(GraphState.TextAlignV, 0);
    EXPECT_EQ(GraphState.White, 0);
    EXPECT_EQ(GraphState.TextBackground, 0); // the value White has at start-up
    EXPECT_EQ(GraphState.CursorX, 0);
    EXPECT_EQ(GraphState.CharHeight, 0);
    EXPECT_EQ(GraphState.ScreenWidth, 0);
    EXPECT_EQ(GraphState.GraphCanvas, nullptr);
    EXPECT_TRUE(IsEmptyProc(GraphState.SetupProc));
    EXPECT_TRUE(IsEmptyProc(GraphState.TickProc));
    // The table is indexed from -1 up to 255, and start-up zeroes every entry in that range,
    // including -1.
    for (int32_t i = -1; i <= 255; ++i) {
        EXPECT_EQ(GraphState.ColorTable[i], 0u) << i;
    }

    // Shut-down clears the program name again, so the next start-up begins from an empty name.
    graphics.ShutDownGraphCore();
    EXPECT_EQ(GraphState.ProgramName, "");
}

TEST(GraphCoreStartUp, ProgramNameIsTheFileNameWithoutFolderAndExtension) {
    struct Case {
        const char* path;
        const char* name;
    };
    // Only the last dot of the file name starts the extension ("archiv.tar.gz" keeps
    // "archiv.tar"), a name that begins with its only dot keeps it whole, both slash kinds
    // separate folders, and a path ending in a separator gives an empty name.
    const Case cases[] = {
        {"C:\\Lehre\\Demo.x", "Demo"},
        {"C:\\Kurs.neu\\demo.x", "demo"},
        // A folder's dot is no extension of the file.
        {"C:\\Kurs.neu\\demo", "demo"},
        {"/home/anna/.local/bin/zeitgleichung", "zeitgleichung"},
        {"/opt/zeit.gleichung/zeitgleichung", "zeitgleichung"},
        {"./zeitgleichung", "zeitgleichung"},
        {"zeitgleichung", "zeitgleichung"},
        {"zeitgleichung.exe", "zeitgleichung"},
        {"/usr/lib/archiv.tar.gz", "archiv.tar"},
        {"C:/gemischt\\Pfad/Prog.EXE", "Prog"},
        {"/home/anna/.versteckt", ".versteckt"},
        {"/bin/", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ProgramNameFromPath(c.path), c.name) << c.path;
    }
}

// The fixture supplies a 320 × 200 canvas on which the layer has already been started up with
// "/usr/local/bin/zeitgleichung".
class GraphCoreTest : public GraphFixture {};

TEST_F(GraphCoreTest, EmptyProcLeavesTheScreenAndTheStateAsTheyAre) {
    LoadDefaultPalette();
    DrawLine(0, 0, 20, 10, GraphState.LightRed);
    SetTextCursor(7, 9);
    GraphState.StatusText = "  Eingabe der Parameter";
    // A copy of the screen taken before the calls; the comparison after them shows whether any
    // pixel changed.
    const QImage screen = zeit_test::Picture(canvas->Image());
    ASSERT_TRUE(IsEmptyProc(GraphState.SetupProc));
    ASSERT_TRUE(IsEmptyProc(GraphState.TickProc));

    GraphState.SetupProc();
    GraphState.TickProc();

    EXPECT_TRUE(zeit_test::Picture(canvas->Image()) == screen);
    EXPECT_EQ(GraphState.CursorX, 7);
    EXPECT_EQ(GraphState.CursorY, 9);
    EXPECT_EQ(GraphState.StatusText, "  Eingabe der Parameter");
    // The name still comes from the fixture's start-up path, so the empty procedures did not reset
    // the state.
    EXPECT_EQ(GraphState.ProgramName, "zeitgleichung");
    EXPECT_EQ(GraphState.GraphCanvas, canvas.get());
}

TEST_F(GraphCoreTest, DefaultPaletteFillsAll256EntriesWithPureWhiteAt15) {
    // Set to -1 first, so the 15 read at the end shows that loading the palette sets the text
    // background itself.
    SetTextBackground(-1);
    LoadDefaultPalette();

    // The 16 colours repeat every 16 entries (entry 17 is requested[1]). Only entry 15 is stored
    // as pure white instead of 0x00FCFCFC, while entries 31 and 255, which share its colour, keep
    // 0x00FCFCFC.
    const platform::TColor requested[16] = {
        0x00000000, 0x00A00000, 0x0000A000, 0x00A0A000, 0x001C1CA0, 0x00A000A0,
        0x000078A0, 0x00C4C4C4, 0x00686868, 0x00FC0000, 0x0024FC24, 0x00FCFC00,
        0x002828FC, 0x00FC00B0, 0x0048FCFC, 0x00FCFCFC,
    };
    for (int32_t i = 0; i <= 255; ++i) {
        const platform::TColor expected = i == 15 ? kWhite : requested[i % 16];
        EXPECT_EQ(GraphState.ColorTable[i], expected) << "entry " << i;
    }
    EXPECT_EQ(GraphState.ColorTable[1], 0x00A00000u);
    EXPECT_EQ(GraphState.ColorTable[4], 0x001C1CA0u);
    EXPECT_EQ(GraphState.ColorTable[16], 0x00000000u);
    EXPECT_EQ(GraphState.ColorTable[31], 0x00FCFCFCu);
    EXPECT_EQ(GraphState.ColorTable[255], 0x00FCFCFCu);
    EXPECT_EQ(GraphState.ColorTable[-1], 0u);
    // Pixel (0, 0) is left white after the palette has been loaded.
    EXPECT_EQ(canvas->Pixel(0, 0), kWhite);

    // The named colour variables are plain indices 0 to 15 in the order of the table above.
    const int32_t variables[16] = {
        GraphState.Black,    GraphState.Blue,         GraphState.Green,      GraphState.Cyan,
        GraphState.Red,      GraphState.Magenta,      GraphState.Brown,      GraphState.LightGray,
        GraphState.DarkGray, GraphState.LightBlue,    GraphState.LightGreen, GraphState.LightCyan,
        GraphState.LightRed, GraphState.LightMagenta, GraphState.Yellow,     GraphState.White,
    };
    for (int32_t i = 0; i < 16; ++i) {
        EXPECT_EQ(variables[i], i);
    }
    EXPECT_EQ(GraphState.TextBackground, 15);
}

// The projector's palette fills the same entries, readable on white; switched off again, the
// default palette comes back whole.
TEST_F(GraphCoreTest, ProjectorColoursLoadAPaletteReadableOnWhiteAndSwitchBack) {
    ProjectorColours = true;
    LoadDefaultPalette();
    for (int32_t i = 0; i <= 255; ++i) {
        // The projector entry for table index i is ProjectorPalette[i % 16], just as the default
        // palette repeats.
        const PaletteEntry& entry = ProjectorPalette[static_cast<size_t>(i % 16)];
        const platform::TColor expected =
            i == 15 ? kWhite
                    : static_cast<platform::TColor>(4 * entry.Red + 256 * 4 * entry.Green +
                                                    65536 * 4 * entry.Blue);
        EXPECT_EQ(GraphState.ColorTable[i], expected) << "entry " << i;
        if (i < 15) {
            const platform::TColor c = GraphState.ColorTable[i];
            // Unpacks red, green and blue from the low, middle and high bytes, then requires a
            // contrast of at least 4.5 against white. Entry 15 is white itself and is left out.
            EXPECT_GE(zeit_test::ContrastOnWhite(qRgb(c & 0xFF, (c >> 8) & 0xFF, c >> 16)), 4.5)
                << "entry " << i;
        }
    }
    EXPECT_EQ(GraphState.LightGreen, 10);
    EXPECT_EQ(GraphState.TextBackground, 15);

    ProjectorColours = false;
    // With the flag off the default table comes back completely: entry 10 regains its default
    // green.
    LoadDefaultPalette();
    EXPECT_EQ(GraphState.ColorTable[10], 0x0024FC24u);
    EXPECT_EQ(GraphState.ColorTable[15], kWhite);
}

TEST_F(GraphCoreTest, SetPaletteEntryStoresWhatThePixelShowsAndLeavesItThere) {
    // The second argument multiplies each component: 1 × 10 = 0x0A in the red byte, 20 = 0x14 in
    // green and 30 = 0x1E in blue, giving 0x001E140A. The same colour stays on pixel (0, 0).
    SetPaletteEntry(7, 1, 10, 20, 30);
    EXPECT_EQ(GraphState.ColorTable[7], 0x001E140Au);
    EXPECT_EQ(canvas->Pixel(0, 0), 0x001E140Au);

    // 4 × 63 = 252 = 0xFC for red and 4 × 1 = 4 for blue give 0x000400FC.
    SetPaletteEntry(200, 4, 63, 0, 1);
    EXPECT_EQ(GraphState.ColorTable[200], 0x000400FCu);

    // The surface shows 24-bit colours: a product that runs into the next component carries.
    SetPaletteEntry(9, 1, 256, 0, 0);
    // 1 × 256 = 0x100 leaves the red byte at 0 and puts a 1 into green.
    EXPECT_EQ(GraphState.ColorTable[9], 0x00000100u);

    // No entry outside the table is touched.
    SetPaletteEntry(-1, 1, 255, 255, 255);
    SetPaletteEntry(256, 1, 255, 255, 255);
    // Index -1 is the only out-of-range slot that can be read back, and it stays zero.
    EXPECT_EQ(GraphState.ColorTable[-1], 0u);
}

TEST_F(GraphCoreTest, ClearScreenWhitensTheSurfaceAndRestoresBrushColourAndPenStyle) {
    LoadDefaultPalette();
    DrawLine(0, 5, 300, 150, GraphState.Red);
    GraphState.StatusText = "Eingabe der Parameter";
    // The brush colour, pen style and pen colour are set to odd values so the test can see whether
    // ClearScreen puts them back afterwards.
    canvas->BrushState().Color = 0x00123456;
    canvas->PenState().Style = platform::PenStyle::Clear;
    canvas->PenState().Color = 0x00ABCDEF;

    ClearScreen();

    // The status text is emptied along with the screen, and the brush ends up Solid in its earlier
    // colour.
    EXPECT_TRUE(Bounds().isNull()) << "the whole surface is white";
    EXPECT_EQ(GraphState.StatusText, "");
    EXPECT_EQ(canvas->BrushState().Color, 0x00123456u);
    EXPECT_EQ(canvas->BrushState().Style, platform::BrushStyle::Solid);
    EXPECT_EQ(canvas->PenState().Style, platform::PenStyle::Clear);
    EXPECT_EQ(canvas->PenState().Color, 0x00ABCDEFu);
}

TEST_F(GraphCoreTest, ClearScreenCoversTheSurfaceEvenBeforeTheScreenWasMeasured) {
    // With no measured size, ClearScreen must take the area to whiten from the canvas itself, not
    // from ScreenWidth and ScreenHeight.
    GraphState.ScreenWidth = 0;
    GraphState.ScreenHeight = 0;
    // A black fill over the whole surface, so any strip that ClearScreen misses shows up in
    // Bounds.
    canvas->BrushState().Color = 0;
    canvas->FillRect(zeit_test::FromQRect(QRect(0, 0, kWidth, kHeight)));
    ClearScreen();
    EXPECT_TRUE(Bounds().isNull());
}

TEST_F(GraphCoreTest, ScreenMaxIsTheLargestCoordinateOfTheSurface) {
    // The largest coordinate is one less than the size: 319 × 199 on the fixture's 320 × 200
    // surface.
    EXPECT_EQ(ScreenMaxX(), kWidth - 1);
    EXPECT_EQ(ScreenMaxY(), kHeight - 1);
    platform::Canvas other(1024, 768, 1.0, &zeit_test::Letters());
    GraphState.GraphCanvas = &other; // asked each time, never cached
    EXPECT_EQ(ScreenMaxX(), 1023);
    EXPECT_EQ(ScreenMaxY(), 767);
}

TEST_F(GraphCoreTest, DrawPixelClampsTheIndexAndTouchesNoPenOrBrush) {
    LoadDefaultPalette();
    // A colour unlike any default entry, so the clamped result can only have come from entry 255.
    GraphState.ColorTable[255] = 0x00030201;
    const platform::Pen pen = canvas->PenState();
    const platform::Brush brush = canvas->BrushState();

    // 300 is clamped to 255 and -5 to 0.
    DrawPixel(5, 5, 300);
    EXPECT_EQ(canvas->Pixel(5, 5), 0x00030201u);
    DrawPixel(6, 5, -5);
    EXPECT_EQ(canvas->Pixel(6, 5), GraphState.ColorTable[0]);
    DrawPixel(7, 5, GraphState.LightRed);
    EXPECT_EQ(canvas->Pixel(7, 5), 0x002828FCu);
    DrawPixel(-1, 5, 4); // outside: clipped
    DrawPixel(kWidth, kHeight, 4);
    // Only the three pixels at x 5 to 7 on row 5 are set, so the two clipped calls drew nothing.
    EXPECT_EQ(Bounds(), QRect(5, 5, 3, 1));

    EXPECT_EQ(canvas->PenState().Color, pen.Color);
    EXPECT_EQ(canvas->PenState().Width, pen.Width);
    EXPECT_EQ(canvas->BrushState().Color, brush.Color);
}

TEST_F(GraphCoreTest, DrawLineStopsBeforeItsEndAndLeavesThePenInItsColour) {
    LoadDefaultPalette();
    canvas->BrushState().Color = 0x00445566;
    // Pixels 10 to 19 are drawn and the end point 20 is not, so the bounds are 10 pixels wide.
    DrawLine(10, 10, 20, 10, GraphState.Blue);
    for (int x = 10; x <= 19; ++x) {
        EXPECT_EQ(canvas->Pixel(x, 10), 0x00A00000u) << x;
    }
    EXPECT_EQ(canvas->Pixel(20, 10), kWhite);
    EXPECT_EQ(canvas->Pixel(9, 10), kWhite);
    EXPECT_EQ(Bounds(), QRect(10, 10, 10, 1));
    // Afterwards the pen keeps the line's colour, width 1 and solid style, while the brush is not
    // touched.
    EXPECT_EQ(canvas->PenState().Color, 0x00A00000u);
    EXPECT_EQ(canvas->PenState().Width, 1);
    EXPECT_EQ(canvas->PenState().Style, platform::PenStyle::Solid);
    EXPECT_EQ(canvas->BrushState().Color, 0x00445566u);

    // Start and end are the same point, so the line leaves no pixel at all.
    DrawLine(50, 50, 50, 50, GraphState.Blue); // zero length: nothing
    EXPECT_EQ(Bounds(), QRect(10, 10, 10, 1));
}

TEST_F(GraphCoreTest, DrawLineReadsIndexMinusOneAsBlackAndClampsOthers) {
    LoadDefaultPalette();
    // -1 gives black, and 1000 is clamped to 255. -1000 is clamped downward, and that also gives
    // black (entry 0 is black in the default palette).
    DrawLine(0, 20, 5, 20, -1);
    EXPECT_EQ(canvas->Pixel(0, 20), 0u);
    DrawLine(0, 21, 5, 21, 1000);
    EXPECT_EQ(canvas->Pixel(0, 21), GraphState.ColorTable[255]);
    DrawLine(0, 22, 5, 22, -1000);
    EXPECT_EQ(canvas->Pixel(0, 22), 0u);
}

TEST_F(GraphCoreTest, SetLineWidthWidensEveryLaterLineUntilSetAgain) {
    LoadDefaultPalette();
    // The width is held in the canvas pen, so every later DrawLine uses it until it is set again.
    GraphExtras::SetLineWidth(graphics, 3);
    EXPECT_EQ(canvas->PenState().Width, 3);
    DrawLine(20, 30, 60, 30, GraphState.Red);
    const QRect wide = Bounds();
    EXPECT_EQ(wide.top(), 29);
    EXPECT_EQ(wide.bottom(), 31);
    EXPECT_EQ(wide.left(), 19); // the round ends reach past both points
    EXPECT_EQ(wide.right(), 61);
    EXPECT_EQ(canvas->PenState().Width, 3);

    GraphExtras::SetLineWidth(graphics, 1);
    ClearScreen();
    DrawLine(20, 30, 60, 30, GraphState.Red);
    // Back at width 1 the end point is left out again: x runs from 20 to 59.
    EXPECT_EQ(Bounds(), QRect(20, 30, 40, 1));
}

TEST_F(GraphCoreTest, FileReadableOpensRegularFilesWithoutReadingOrBlocking) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string folder = dir.path().toStdString();
    const std::string file = folder + "/titel.txt";
    {
        QFile f(QString::fromStdString(file));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("Titel\n");
    }
    EXPECT_TRUE(FileReadable(file));
    // Leaves the owner with read permission only; that is still enough for FileReadable.
    QFile::setPermissions(QString::fromStdString(file), QFileDevice::ReadOwner);
    EXPECT_TRUE(FileReadable(file)); // read-only counts as readable
    // An empty name, a missing file and a file in a missing folder all count as unreadable.
    EXPECT_FALSE(FileReadable(""));
    EXPECT_FALSE(FileReadable(folder + "/fehlt.txt"));
    EXPECT_FALSE(FileReadable(folder + "/fehlt/titel.txt"));

    // Only regular files count: a folder or a pipe is missing. A pipe without a writer would
    // block a plain open; the test returns at once.
    const std::string pipe = folder + "/rohr.txt";
    // Makes a named pipe that has no writer. If FileReadable opened it in the ordinary blocking
    // way, this test would hang.
    ASSERT_EQ(std::system(("mkfifo '" + pipe + "'").c_str()), 0);
    EXPECT_FALSE(FileReadable(pipe));
    // A folder whose name ends in ".txt" is still a folder and does not pass.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("ordner.txt")));
    EXPECT_FALSE(FileReadable(folder + "/ordner.txt"));
    EXPECT_FALSE(FileReadable(folder));

    // A Windows-1252 name reaches the file system as the same letters.
    const std::string umlaut = folder + "/\xC4quator.txt";
    {
        QFile f(dir.path() + QString::fromUtf8("/Äquator.txt"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    EXPECT_TRUE(FileReadable(umlaut));
}

} // namespace
