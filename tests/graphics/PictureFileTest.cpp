// Screenshots: a rectangle of the surface as an uncompressed 24-bit BMP, written so that a
// failure leaves nothing behind.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "GraphFixture.hpp"
#include "graphics/FensterGraf.hpp"
#include "graphics/GraphCore.hpp"
#include "graphics/GraphExtras.hpp"
#include "platform/Errors.hpp"

using namespace GraphCore;
using ::testing::HasSubstr;

namespace {

class PictureFileTest : public GraphFixture {
protected:
    void SetUp() override {
        GraphFixture::SetUp();
        // The fixture's temporary folder must exist, since every test writes into it and then
        // lists it with Entries.
        ASSERT_TRUE(dir.isValid());
        LoadDefaultPalette();
        // Every pixel different: a picture that is shifted or mirrored cannot match.
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                // The colour puts x in the low byte, y in the next and x XOR y above them; pixel
                // (3, 1), for example, gets 0x020103.
                canvas->SetPixel(x, y,
                                 static_cast<platform::TColor>(x | (y << 8) | ((x ^ y) << 16)));
            }
        }
    }

    std::string PathOf(const char* name) const { return (dir.path() + "/" + name).toStdString(); }

    // Hidden names are listed too, so a temporary file left behind by a save would show up in the
    // comparisons.
    QStringList Entries() const {
        return QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    }

    // The BMP header's bits per pixel and compression.
    static std::pair<int, int> DepthAndCompression(const std::string& path) {
        QFile f(QString::fromStdString(path));
        if (!f.open(QIODevice::ReadOnly)) {
            return {-1, -1};
        }
        // The first 34 bytes reach the end of the compression field: bytes 28–29 hold bits per
        // pixel and 30–33 the compression, both little-endian, so an uncompressed 24-bit BMP gives
        // (24, 0).
        const QByteArray head = f.read(34);
        // A file that cannot be opened, is too short or lacks the BM signature gives (-1, -1),
        // which matches no expectation.
        if (head.size() < 34 || !head.startsWith("BM")) {
            return {-1, -1};
        }
        const auto byte = [&](int i) { return static_cast<unsigned char>(head[i]); };
        return {byte(28) | (byte(29) << 8),
                byte(30) | (byte(31) << 8) | (byte(32) << 16) | (byte(33) << 24)};
    }

    QTemporaryDir dir;
};

TEST_F(PictureFileTest, ARectangleOfOnePixelGivesAOnePixelPicture) {
    const std::string file = PathOf("punkt.bmp");
    // Both corners are inclusive: (10, 20) to (10, 20) spans one column and one row.
    GraphExtras::SaveImage(file, 10, 20, 10, 20);
    const QImage picture(QString::fromStdString(file));
    ASSERT_EQ(picture.size(), QSize(1, 1));
    EXPECT_EQ(platform::FromQRgb(picture.pixel(0, 0)), canvas->Pixel(10, 20));
    EXPECT_EQ(DepthAndCompression(file), std::make_pair(24, 0));
}

TEST_F(PictureFileTest, TheWholeClientAreaComesBackPixelForPixel) {
    const std::string file = PathOf("ganz.bmp");
    SavePicture(file, 0, 0, ScreenMaxX(), ScreenMaxY());
    const QImage picture(QString::fromStdString(file));
    ASSERT_EQ(picture.size(), QSize(kWidth, kHeight));
    int differences = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            differences += platform::FromQRgb(picture.pixel(x, y)) != canvas->Pixel(x, y);
        }
    }
    EXPECT_EQ(differences, 0);
    EXPECT_EQ(DepthAndCompression(file), std::make_pair(24, 0));
    // 54 header bytes plus 3 bytes a pixel; BMP rows are padded to four bytes, so this holds only
    // while kWidth * 3 is a multiple of 4.
    EXPECT_EQ(QFile(QString::fromStdString(file)).size(), 54 + kWidth * 3 * kHeight);
    // Only the picture remains, so no temporary name was left in the folder.
    EXPECT_EQ(Entries(), QStringList{"ganz.bmp"});
}

TEST_F(PictureFileTest, AnInnerRectangleStartsAtItsTopLeftCorner) {
    const std::string file = PathOf("teil.bmp");
    // Columns 5 to 24 and rows 7 to 9 give a 20 by 3 picture whose pixel (0, 0) is canvas pixel
    // (5, 7).
    FensterGraf::WriteBitmapFile(file, 5, 7, 24, 9);
    const QImage picture(QString::fromStdString(file));
    ASSERT_EQ(picture.size(), QSize(20, 3));
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 20; ++x) {
            EXPECT_EQ(platform::FromQRgb(picture.pixel(x, y)), canvas->Pixel(5 + x, 7 + y));
        }
    }
}

TEST_F(PictureFileTest, SavingAgainReplacesTheFirstPicture) {
    const std::string file = PathOf("zweimal.bmp");
    SavePicture(file, 0, 0, 3, 3);
    ClearScreen();
    // A 2 by 2 save over the 4 by 4 one shows the file is replaced, not patched, and its white
    // pixel shows it was taken after ClearScreen.
    SavePicture(file, 0, 0, 1, 1);
    const QImage picture(QString::fromStdString(file));
    ASSERT_EQ(picture.size(), QSize(2, 2));
    EXPECT_EQ(picture.pixel(1, 1), qRgb(255, 255, 255));
    EXPECT_EQ(Entries(), QStringList{"zweimal.bmp"});
}

TEST_F(PictureFileTest, AFolderThatDoesNotExistRaisesAnErrorNamingTheFileAndLeavesNothing) {
    const std::string file = PathOf("fehlt/bild01.bmp");
    try {
        // The folder fehlt does not exist, so the save must throw an InOutError whose text carries
        // the German phrase and the full path.
        SavePicture(file, 0, 0, ScreenMaxX(), ScreenMaxY());
        FAIL() << "no error raised";
    } catch (const platform::InOutError& error) {
        EXPECT_THAT(error.what(), HasSubstr("nicht gespeichert"));
        EXPECT_THAT(error.what(), HasSubstr(file));
    }
    EXPECT_TRUE(Entries().isEmpty());
}

TEST_F(PictureFileTest, AFailedSaveKeepsTheEarlierPictureWhole) {
    const std::string file = PathOf("alt.bmp");
    SavePicture(file, 0, 0, 9, 9);
    // The first save's bytes, read through an immediately called lambda, are the reference for the
    // file after the failed saves.
    const QByteArray before = [&] {
        QFile f(QString::fromStdString(file));
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();

    // An inverted rectangle and a folder in the target's place cannot be saved.
    EXPECT_THROW(SavePicture(file, 5, 5, 4, 9), platform::InOutError);
    EXPECT_THROW(SavePicture(file, 0, 0, -1, -1), platform::InOutError);
    ASSERT_TRUE(QDir(dir.path()).mkdir("ordner.bmp"));
    EXPECT_THROW(SavePicture(PathOf("ordner.bmp"), 0, 0, 9, 9), platform::InOutError);
    EXPECT_THROW(SavePicture("", 0, 0, 9, 9), platform::InOutError);

    QFile f(QString::fromStdString(file));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
    // The folder made as an obstacle is the only other entry, so no failed save left a file.
    EXPECT_EQ(Entries(), (QStringList{"alt.bmp", "ordner.bmp"}));
}

TEST_F(PictureFileTest, PartsOutsideTheSurfaceComeOutBlackAndTheSurfaceStaysUnchanged) {
    const std::string file = PathOf("rand.bmp");
    const QImage before = canvas->Image();
    // Columns kWidth - 2 to kWidth and rows kHeight - 1 to kHeight give 3 by 2 pixels; column
    // kWidth and row kHeight lie past the last pixel.
    SavePicture(file, kWidth - 2, kHeight - 1, kWidth, kHeight);
    const QImage picture(QString::fromStdString(file));
    ASSERT_EQ(picture.size(), QSize(3, 2));
    EXPECT_EQ(platform::FromQRgb(picture.pixel(0, 0)), canvas->Pixel(kWidth - 2, kHeight - 1));
    // Picture column 2 is surface column kWidth and picture row 1 is surface row kHeight, both
    // outside, hence black.
    EXPECT_EQ(picture.pixel(2, 0), qRgb(0, 0, 0));
    EXPECT_EQ(picture.pixel(0, 1), qRgb(0, 0, 0));
    // Comparing the whole surface shows the save drew nothing onto it.
    EXPECT_EQ(canvas->Image(), before);
}

} // namespace
