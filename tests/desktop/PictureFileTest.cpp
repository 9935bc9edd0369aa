// Screenshots: a rectangle of the surface as an uncompressed 24-bit BMP in a new file, written so
// that a failure leaves nothing behind and no existing file is ever replaced.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "GraphFixture.hpp"
#include "Surfaces.hpp"
#include "desktop/FensterGraf.hpp"
#include "graphics/GraphCore.hpp"
#include "graphics/GraphExtras.hpp"
#include "platform/Errors.hpp"

using namespace GraphCore;
using ::testing::HasSubstr;

namespace {

// The desktop's files without its window: the graphics layer's pictures go where the program's
// go.
class DesktopFiles : public platform::Host {
public:
    // Only SaveNewPicture does real work; it writes through the desktop's bitmap writer, and the
    // other members answer neutrally.
    platform::TextRenderer& Text() override { return zeit_test::Letters(); }
    bool MainWindowActive() const override { return false; }
    void Wake() override {}
    std::string AskString(const std::string&, const std::string& text) override { return text; }
    std::string SaveNewPicture(const std::string& fileName, const platform::Pixels& pixels,
                               const platform::Rect& area) override {
        return FensterGraf::WriteBitmapFile(pixels, fileName, area);
    }
    // Always false, so refusing an existing name is left to the writer itself, which
    // AnExistingNameIsNeverReplaced relies on.
    bool FileExists(const std::string&) const override { return false; }
    void Beep() override {}
    void ReportError(const std::exception&) override {}
    void AnnounceSavedPicture(const std::string&) override {}
};

class PictureFileTest : public GraphFixture {
protected:
    void SetUp() override {
        GraphFixture::SetUp();
        // The host is replaced before the surface is painted, so every save in these tests goes
        // through DesktopFiles.
        graphics.Platform = std::make_unique<DesktopFiles>();
        ASSERT_TRUE(dir.isValid());
        LoadDefaultPalette();
        // Every pixel different: a picture that is shifted or mirrored cannot match.
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                // For example, pixel (3, 1) gets 3 | 1<<8 | 2<<16 = 0x020103.
                canvas->SetPixel(x, y,
                                 static_cast<platform::TColor>(x | (y << 8) | ((x ^ y) << 16)));
            }
        }
    }

    std::string PathOf(const char* name) const { return (dir.path() + "/" + name).toStdString(); }

    QStringList Entries() const {
        // Hidden and system entries are listed too, so a leftover temporary or dot file would show
        // up.
        return QDir(dir.path())
            .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    }

    // The BMP header's bits per pixel and compression.
    static std::pair<int, int> DepthAndCompression(const std::string& path) {
        QFile f(QString::fromStdString(path));
        if (!f.open(QIODevice::ReadOnly)) {
            return {-1, -1};
        }
        const QByteArray head = f.read(34);
        if (head.size() < 34 || !head.startsWith("BM")) {
            return {-1, -1};
        }
        const auto byte = [&](int i) { return static_cast<unsigned char>(head[i]); };
        // In the standard BMP info header, bits per pixel are the two little-endian bytes at
        // offset 28, and compression is the four bytes at offset 30; (24, 0) means 24-bit
        // uncompressed. (-1, -1) stands for a file that cannot be read or is not a BMP.
        return {byte(28) | (byte(29) << 8),
                byte(30) | (byte(31) << 8) | (byte(32) << 16) | (byte(33) << 24)};
    }

    static QByteArray Contents(const std::string& path) {
        QFile f(QString::fromStdString(path));
        // An empty array stands for "could not be opened".
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir dir;
};

TEST_F(PictureFileTest, ARectangleOfOnePixelGivesAOnePixelPicture) {
    const std::string file = PathOf("punkt.bmp");
    // The corners are inclusive, so (10, 20) to (10, 20) is one pixel.
    GraphExtras::SaveImage(graphics, file, 10, 20, 10, 20);
    const QImage picture(QString::fromStdString(file));
    ASSERT_EQ(picture.size(), QSize(1, 1));
    EXPECT_EQ(platform::FromPixel(picture.pixel(0, 0)), canvas->Pixel(10, 20));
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
            differences += platform::FromPixel(picture.pixel(x, y)) != canvas->Pixel(x, y);
        }
    }
    EXPECT_EQ(differences, 0);
    EXPECT_EQ(DepthAndCompression(file), std::make_pair(24, 0));
    // 54 header bytes plus 3 bytes per pixel with no row padding; this holds only while kWidth * 3
    // is a multiple of 4.
    EXPECT_EQ(QFile(QString::fromStdString(file)).size(), 54 + kWidth * 3 * kHeight);
    // Only the picture is in the folder, so no temporary file was left behind.
    EXPECT_EQ(Entries(), QStringList{"ganz.bmp"});
}

TEST_F(PictureFileTest, AnInnerRectangleStartsAtItsTopLeftCorner) {
    const std::string file = PathOf("teil.bmp");
    // Inclusive corners: 24 - 5 + 1 = 20 columns and 9 - 7 + 1 = 3 rows.
    FensterGraf::WriteBitmapFile(graphics, file, 5, 7, 24, 9);
    const QImage picture(QString::fromStdString(file));
    ASSERT_EQ(picture.size(), QSize(20, 3));
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 20; ++x) {
            EXPECT_EQ(platform::FromPixel(picture.pixel(x, y)), canvas->Pixel(5 + x, 7 + y));
        }
    }
}

TEST_F(PictureFileTest, AnExistingNameIsNeverReplaced) {
    const std::string file = PathOf("zweimal.bmp");
    SavePicture(file, 0, 0, 3, 3);
    const QByteArray first = Contents(file);
    // Clearing the surface makes a replaced file differ from `first`.
    ClearScreen();
    ASSERT_TRUE(QDir(dir.path()).mkdir("ordner.bmp"));
    // The link points to a file that does not exist, so a writer that followed it would create
    // ziel.bmp; the final listing shows it never appears.
    ASSERT_EQ(::symlink(PathOf("ziel.bmp").c_str(), PathOf("verweis.bmp").c_str()), 0);
    // A file, a folder and a link that leads nowhere all hold their names.
    for (const char* name : {"zweimal.bmp", "ordner.bmp", "verweis.bmp"}) {
        try {
            SavePicture(PathOf(name), 0, 0, 1, 1);
            FAIL() << name << " was replaced";
        } catch (const platform::FileExistsError& error) {
            EXPECT_THAT(error.what(), HasSubstr(PathOf(name))) << name;
        }
    }
    EXPECT_EQ(Contents(file), first);
    EXPECT_TRUE(QDir(PathOf("ordner.bmp").c_str()).isEmpty());
    EXPECT_EQ(Entries(), (QStringList{"ordner.bmp", "verweis.bmp", "zweimal.bmp"}));
}

TEST_F(PictureFileTest, ANewPictureHasThePermissionsOfANewFile) {
    // With umask 022 a file created with mode 0666 gets 0644; a stricter creation mode would show
    // up as less.
    const mode_t previous = ::umask(022);
    SavePicture(PathOf("neu.bmp"), 0, 0, 3, 3);
    ::umask(previous);
    struct stat info {};
    ASSERT_EQ(::stat(PathOf("neu.bmp").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0644u);
}

// A missing folder is named with the whole path, also when it is the current folder itself,
// removed while the program runs (a USB stick pulled out).
TEST_F(PictureFileTest, AMissingFolderRaisesAnErrorNamingTheWholePathAndTheReason) {
    struct Case {
        // An empty `current` means the temporary folder itself.
        const char* current; // made, entered, and removed again when `removed`
        bool removed;
        const char* name;
    };
    const Case cases[] = {
        {"", false, "fehlt/bild01.bmp"},
        {"stick", true, "bild01.bmp"},
    };
    const QString previous = QDir::currentPath();
    for (const Case& c : cases) {
        const QString current = dir.path() + "/" + c.current;
        ASSERT_TRUE(QDir().mkpath(current));
        ASSERT_TRUE(QDir::setCurrent(current));
        if (c.removed) {
            ASSERT_TRUE(QDir().rmdir(current));
        }
        // cleanPath removes the double slash that an empty `current` leaves, for example
        // .../fehlt/bild01.bmp.
        const std::string whole = (QDir::cleanPath(current + "/" + c.name)).toStdString();
        try {
            SavePicture(c.name, 0, 0, ScreenMaxX(), ScreenMaxY());
            ADD_FAILURE() << "no error raised for " << whole;
        } catch (const platform::InOutError& error) {
            EXPECT_EQ(std::string(error.what()), "Das Bild konnte nicht gespeichert werden: " +
                                                     whole + " (Ordner nicht gefunden)");
        }
        // The current folder is restored before the next case, and before the folder it pointed to
        // is checked for leftovers.
        QDir::setCurrent(previous);
        EXPECT_TRUE(Entries().isEmpty()) << whole;
    }
}

TEST_F(PictureFileTest, AFailedWriteGivesItsErrorNumber) {
    // Opening /dev/full succeeds, but every write to it fails with ENOSPC.
    const int full = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
    ASSERT_GE(full, 0);
    EXPECT_EQ(FensterGraf::WriteBitmap(graphics, full, 0, 0, 9, 9), ENOSPC);
    // An inverted rectangle (x from 5 to 4) gives EINVAL, so it is refused before any byte is
    // written.
    EXPECT_EQ(FensterGraf::WriteBitmap(graphics, full, 5, 5, 4, 9), EINVAL);
    ::close(full);
}

TEST_F(PictureFileTest, ImpossibleRectanglesAndNamesRaiseAnErrorAndLeaveNothing) {
    EXPECT_THROW(SavePicture(PathOf("a.bmp"), 5, 5, 4, 9), platform::InOutError);
    EXPECT_THROW(SavePicture(PathOf("b.bmp"), 0, 0, -1, -1), platform::InOutError);
    // The width and height, INT32_MAX + 1, do not fit in 32 bits.
    EXPECT_THROW(SavePicture(PathOf("c.bmp"), 0, 0, INT32_MAX, INT32_MAX), platform::InOutError);
    EXPECT_THROW(SavePicture("", 0, 0, 9, 9), platform::InOutError);
    EXPECT_TRUE(Entries().isEmpty());
}

TEST_F(PictureFileTest, PartsOutsideTheSurfaceComeOutBlackAndTheSurfaceStaysUnchanged) {
    const std::string file = PathOf("rand.bmp");
    const QImage before = zeit_test::Picture(canvas->Image());
    // From (kWidth-2, kHeight-1) to (kWidth, kHeight) is 3 × 2 pixels; only the first two of the
    // top row lie on the surface.
    SavePicture(file, kWidth - 2, kHeight - 1, kWidth, kHeight);
    const QImage picture(QString::fromStdString(file));
    ASSERT_EQ(picture.size(), QSize(3, 2));
    EXPECT_EQ(platform::FromPixel(picture.pixel(0, 0)), canvas->Pixel(kWidth - 2, kHeight - 1));
    EXPECT_EQ(picture.pixel(2, 0), qRgb(0, 0, 0));
    EXPECT_EQ(picture.pixel(0, 1), qRgb(0, 0, 0));
    // Saving reads the surface without changing it, even where the rectangle reaches past its
    // edges.
    EXPECT_EQ(zeit_test::Picture(canvas->Image()), before);
}

} // namespace
