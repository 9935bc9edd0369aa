// Files written completely or not at all: what a failure leaves, what a replaced file keeps, and
// which outputs are refused before anything is written.

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <string>
#include <utility>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "imagefile/FileErrors.hpp"
#include "imagefile/SavedFile.hpp"

namespace {

using imagefile::Replace;
using imagefile::SaveNew;

class SavedFileTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

    std::string PathOf(const std::string& name) const {
        return dir_.path().toStdString() + "/" + name;
    }

    static void Put(const std::string& path, const QByteArray& content) {
        QFile file(QString::fromStdString(path));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(content), content.size());
    }

    static QByteArray Content(const std::string& path) {
        QFile file(QString::fromStdString(path));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<fehlt>");
    }

    // Every name in the folder, hidden ones included, sorted.
    QStringList Entries() const {
        QStringList names =
            QDir(dir_.path())
                .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
        names.sort();
        return names;
    }

    static imagefile::Writer Bytes(const QByteArray& content) {
        return [content](int fd) {
            return imagefile::WriteAll(fd, content.constData(),
                                       static_cast<std::size_t>(content.size()));
        };
    }

private:
    QTemporaryDir dir_;
};

TEST(ReasonText, NamesTheReasonInGerman) {
    const std::pair<int, std::string> cases[] = {
        {EACCES, "Keine Berechtigung"},
        {EPERM, "Keine Berechtigung"},
        {ENOSPC, "Kein Speicherplatz mehr"},
        {EDQUOT, "Kein Speicherplatz mehr"},
        {EFBIG, "Die Datei überschreitet die erlaubte Größe"},
        {ENOENT, "Ordner nicht gefunden"},
        {ENOTDIR, "Ordner nicht gefunden"},
        {EROFS, "Der Datenträger ist schreibgeschützt"},
        {EEXIST, "Die Datei gibt es schon"},
        {EISDIR, "Ein Ordner dieses Namens ist im Weg"},
        {imagefile::NotARegularFile, "Das ist keine gewöhnliche Datei"},
        {imagefile::UnsafeLink, "Ein fremder Verweis in einem allgemein beschreibbaren Ordner"},
        {ENAMETOOLONG, "Der Name ist zu lang"},
        {imagefile::FolderTakesNoFiles, "In diesem Ordner lassen sich keine Dateien anlegen"},
        {ENOMEM, "Nicht genug Arbeitsspeicher"},
        {EMFILE, "Zu viele offene Dateien"},
        {EPIPE, "Die Ausgabe ist geschlossen"},
        {EIO, "Ein-/Ausgabefehler"},
        {EMLINK, "Systemfehler " + std::to_string(EMLINK)},
    };
    for (const auto& [error, text] : cases) {
        EXPECT_EQ(imagefile::ReasonText(error), text) << "errno " << error;
    }
}

TEST(CannotWriteText, IsOneLineNamingTheFileAndTheReason) {
    EXPECT_EQ(imagefile::CannotWriteText("a\nb\xE9.csv", ENOSPC),
              "die Datei „a?b\uFFFD.csv“ kann nicht geschrieben werden: Kein Speicherplatz mehr");
}

// A file size limit (SIGXFSZ ignored, as a shell's `trap '' XFSZ; ulimit -f` leaves it) makes
// the write fail half-way: the failure is reported and the old file stays byte for byte.
TEST_F(SavedFileTest, AWriteThatStopsHalfWayLeavesTheOldFileAndNothingElse) {
    const std::string path = PathOf("alt.csv");
    Put(path, "ALT\n");
    const QByteArray big(100'000, 'x');

    struct rlimit previous {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &previous), 0);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limit = previous;
    limit.rlim_cur = 8192;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    const int replaced = Replace(path, Bytes(big));
    const int created = SaveNew(PathOf("neu.bmp"), Bytes(big));
    ::setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_EQ(replaced, EFBIG);
    EXPECT_EQ(created, EFBIG);
    EXPECT_EQ(Content(path), "ALT\n");
    EXPECT_EQ(Entries(), QStringList{"alt.csv"});
}

// While the content is written, the folder shows no new name: a signal that ends the program
// then leaves nothing behind.
TEST_F(SavedFileTest, TheFileHasNoNameBeforeItIsComplete) {
    Put(PathOf("alt.png"), "ALT");
    QStringList during;
    const auto look = [&](int fd) {
        during = Entries();
        return imagefile::WriteAll(fd, "NEU", 3);
    };
    ASSERT_EQ(Replace(PathOf("alt.png"), look), 0);
    EXPECT_EQ(during, QStringList{"alt.png"});
    ASSERT_EQ(SaveNew(PathOf("neu.bmp"), look), 0);
    EXPECT_EQ(during, QStringList{"alt.png"});
    EXPECT_EQ(Entries(), (QStringList{"alt.png", "neu.bmp"}));
    EXPECT_EQ(Content(PathOf("alt.png")), "NEU");
}

// The replaced file keeps its permissions; a hard link to it keeps the old content, since the
// new file is another file.
TEST_F(SavedFileTest, AReplacedFileKeepsItsPermissionsAndCutsAHardLink) {
    const std::string path = PathOf("tabelle.csv");
    Put(path, "ALT");
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    ASSERT_EQ(::link(path.c_str(), PathOf("zweiter-name.csv").c_str()), 0);
    ASSERT_EQ(Replace(path, Bytes("NEU")), 0);
    struct stat status {};
    ASSERT_EQ(::stat(path.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0640u);
    EXPECT_EQ(Content(path), "NEU");
    EXPECT_EQ(Content(PathOf("zweiter-name.csv")), "ALT");
}

// Names are bytes: one that is not UTF-8 is written as given.
TEST_F(SavedFileTest, ANameIsWrittenByteForByte) {
    const std::string name = "caf\xE9.png";
    ASSERT_EQ(Replace(PathOf(name), Bytes("NEU")), 0);
    ASSERT_EQ(SaveNew(PathOf("b\xFC"
                             "d.bmp"),
                      Bytes("NEU")),
              0);
    struct stat status {};
    EXPECT_EQ(::stat(PathOf(name).c_str(), &status), 0);
    EXPECT_EQ(::stat(PathOf("b\xFC"
                            "d.bmp")
                         .c_str(),
                     &status),
              0);
    EXPECT_NE(::stat(PathOf("caf\uFFFD.png").c_str(), &status), 0);
    // Qt cannot name them to remove them with the folder.
    ::unlink(PathOf(name).c_str());
    ::unlink(PathOf("b\xFC"
                    "d.bmp")
                 .c_str());
}

// Outputs that are refused before anything is written, each with its own reason; the file
// system is left as it was.
TEST_F(SavedFileTest, AnOutputThatCannotBeReplacedIsRefusedWithItsReason) {
    Put(PathOf("ziel.txt"), "ZIEL");
    ASSERT_TRUE(QDir().mkdir(QString::fromStdString(PathOf("ordner.csv"))));
    ASSERT_EQ(::mkfifo(PathOf("rohr.csv").c_str(), 0600), 0);
    Put(PathOf("nurlesen.csv"), "ALT");
    ASSERT_EQ(::chmod(PathOf("nurlesen.csv").c_str(), 0444), 0);
    ASSERT_EQ(::symlink("schleife.csv", PathOf("schleife.csv").c_str()), 0);
    const bool root = ::geteuid() == 0;
    struct Case {
        std::string name;
        int error;
    };
    const Case cases[] = {
        {"ordner.csv", EISDIR},
        {"ordner.csv/", EISDIR},
        {"rohr.csv", imagefile::NotARegularFile},
        {"/dev/null", imagefile::NotARegularFile},
        {"fehlt/t.csv", ENOENT},
        {"ziel.txt/t.csv", ENOTDIR},
        {std::string(256, 'n') + ".csv", ENAMETOOLONG},
        // A folder that exists but takes no new files.
        {"/proc/x.csv", imagefile::FolderTakesNoFiles},
        {"schleife.csv", ELOOP},
        // Root may write any file, as the kernel lets it.
        {"nurlesen.csv", root ? 0 : EACCES},
    };
    for (const Case& c : cases) {
        const std::string path = c.name.front() == '/' ? c.name : PathOf(c.name);
        EXPECT_EQ(Replace(path, Bytes("NEU")), c.error) << c.name;
    }
    EXPECT_EQ(Content(PathOf("ziel.txt")), "ZIEL");
    if (!root) {
        EXPECT_EQ(Content(PathOf("nurlesen.csv")), "ALT");
    }
    EXPECT_EQ(Entries(),
              (QStringList{"nurlesen.csv", "ordner.csv", "rohr.csv", "schleife.csv", "ziel.txt"}));
}

// Links, FIFOs and device nodes as root, who may write anywhere: a link is followed as the
// kernel follows it (not in a sticky world-writable folder when it belongs to someone else), and
// nothing but a regular file is replaced. Run as root in CI.
TEST_F(SavedFileTest, AsRootLinksAreFollowedAsTheKernelDoesAndOnlyRegularFilesReplaced) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "needs root: links of other users and device nodes";
    }
    const std::string sticky = PathOf("offen");
    ASSERT_EQ(::mkdir(sticky.c_str(), 01777), 0);
    ASSERT_EQ(::chmod(sticky.c_str(), 01777), 0);
    Put(PathOf("ziel.txt"), "ZIEL");
    ASSERT_EQ(::mkfifo(PathOf("rohr").c_str(), 0666), 0);
    ASSERT_EQ(::mknod(PathOf("geraet").c_str(), S_IFCHR | 0666, makedev(1, 7)), 0); // /dev/full
    const auto link = [](const std::string& target, const std::string& at, uid_t owner) {
        ASSERT_EQ(::symlink(target.c_str(), at.c_str()), 0);
        ASSERT_EQ(::lchown(at.c_str(), owner, owner), 0);
    };
    link(PathOf("ziel.txt"), sticky + "/fremd.png", 65534);
    link(PathOf("nirgends.png"), sticky + "/fremd-leer.png", 65534);
    link(PathOf("ziel.txt"), sticky + "/eigen.png", 0);
    link(PathOf("rohr"), PathOf("zum-rohr.csv"), 0);
    link(PathOf("ziel.txt"), PathOf("verweis.png"), 65534);
    link("nirgends.csv", PathOf("leer.csv"), 0);

    struct Case {
        std::string path;
        int error;
        std::string written; // the file that now holds "NEU"
    };
    const Case cases[] = {
        {sticky + "/fremd.png", imagefile::UnsafeLink, ""},
        {sticky + "/fremd-leer.png", imagefile::UnsafeLink, ""},
        {PathOf("rohr"), imagefile::NotARegularFile, ""},
        {PathOf("geraet"), imagefile::NotARegularFile, ""},
        {PathOf("zum-rohr.csv"), imagefile::NotARegularFile, ""},
        {sticky + "/eigen.png", 0, PathOf("ziel.txt")},
        {PathOf("verweis.png"), 0, PathOf("ziel.txt")},
        {PathOf("leer.csv"), 0, PathOf("nirgends.csv")},
    };
    for (const Case& c : cases) {
        Put(PathOf("ziel.txt"), "ZIEL");
        EXPECT_EQ(Replace(c.path, Bytes("NEU")), c.error) << c.path;
        if (!c.written.empty()) {
            EXPECT_EQ(Content(c.written), "NEU") << c.path;
        }
        if (c.error != 0) {
            EXPECT_EQ(Content(PathOf("ziel.txt")), "ZIEL") << c.path;
        }
    }
    // The links, the FIFO and the device are what they were.
    struct stat status {};
    for (const char* name : {"offen/fremd.png", "offen/eigen.png", "verweis.png", "leer.csv"}) {
        ASSERT_EQ(::lstat(PathOf(name).c_str(), &status), 0) << name;
        EXPECT_TRUE(S_ISLNK(status.st_mode)) << name;
    }
    ASSERT_EQ(::lstat(PathOf("rohr").c_str(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode));
    ASSERT_EQ(::lstat(PathOf("geraet").c_str(), &status), 0);
    EXPECT_TRUE(S_ISCHR(status.st_mode));
    EXPECT_FALSE(QFile::exists(QString::fromStdString(PathOf("nirgends.png"))));
}

// A screenshot's name is never taken from an existing file, a folder or a link.
TEST_F(SavedFileTest, ANewFileNeverTakesAnExistingName) {
    Put(PathOf("alt.bmp"), "ALT");
    ASSERT_TRUE(QDir().mkdir(QString::fromStdString(PathOf("ordner.bmp"))));
    ASSERT_EQ(::symlink("nirgends.bmp", PathOf("leer.bmp").c_str()), 0);
    for (const char* name : {"alt.bmp", "ordner.bmp", "leer.bmp"}) {
        EXPECT_EQ(SaveNew(PathOf(name), Bytes("NEU")), EEXIST) << name;
    }
    EXPECT_EQ(Content(PathOf("alt.bmp")), "ALT");
    EXPECT_EQ(Entries(), (QStringList{"alt.bmp", "leer.bmp", "ordner.bmp"}));
}

TEST_F(SavedFileTest, TwoNamesOfOneOutputAreTheSame) {
    Put(PathOf("da.csv"), "");
    ASSERT_TRUE(QDir().mkdir(QString::fromStdString(PathOf("sub"))));
    ASSERT_EQ(::symlink("da.csv", PathOf("verweis.png").c_str()), 0);
    ASSERT_EQ(::link(PathOf("da.csv").c_str(), PathOf("hart.csv").c_str()), 0);
    ASSERT_EQ(::symlink("neu.csv", PathOf("zu-neu.png").c_str()), 0);
    struct Case {
        const char* first;
        const char* second;
        bool same;
    };
    const Case cases[] = {
        {"da.csv", "da.csv", true},      {"da.csv", "sub/../da.csv", true},
        {"da.csv", "verweis.png", true}, {"da.csv", "hart.csv", true},
        {"neu.csv", "./neu.csv", true},  {"neu.csv", "zu-neu.png", true},
        {"da.csv", "neu.csv", false},    {"neu.csv", "sub/neu.csv", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(imagefile::SameOutput(PathOf(c.first), PathOf(c.second)), c.same)
            << c.first << " / " << c.second;
    }
}

// Both ways of saving, the file without a name and the one under a hidden name (file systems
// without O_TMPFILE: FUSE, network and some USB file systems): a complete save leaves the one
// file, a save that fails half-way (a file size limit) the old file, and neither leaves any
// hidden name behind.
TEST_F(SavedFileTest, BothWaysLeaveTheOldOrTheNewFileAndNothingElse) {
    struct rlimit previous {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &previous), 0);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    for (const auto way :
         {imagefile::TemporaryFile::UnnamedWherePossible, imagefile::TemporaryFile::Named}) {
        const std::string path = PathOf("t.csv");
        Put(path, "ALT\n");
        ASSERT_EQ(Replace(path, Bytes("NEU\n"), way), 0);
        EXPECT_EQ(Content(path), "NEU\n");
        ASSERT_EQ(SaveNew(PathOf("b.bmp"), Bytes("BILD"), way), 0);
        EXPECT_EQ(SaveNew(PathOf("b.bmp"), Bytes("ANDERS"), way), EEXIST);
        EXPECT_EQ(Content(PathOf("b.bmp")), "BILD");

        struct rlimit limit = previous;
        limit.rlim_cur = 8192;
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
        const QByteArray big(100'000, 'x');
        const int replaced = Replace(path, Bytes(big), way);
        const int created = SaveNew(PathOf("c.bmp"), Bytes(big), way);
        ::setrlimit(RLIMIT_FSIZE, &previous);
        EXPECT_EQ(replaced, EFBIG);
        EXPECT_EQ(created, EFBIG);
        EXPECT_EQ(Content(path), "NEU\n");
        EXPECT_EQ(Entries(), (QStringList{"b.bmp", "t.csv"})) << static_cast<int>(way);
        QFile::remove(QString::fromStdString(PathOf("b.bmp")));
    }
    std::signal(SIGXFSZ, previousHandler);
}

// The hidden name must not make a long name fail: every name the file system accepts (up to 255
// bytes) is written new, and an existing file of such a name is replaced, on both ways.
TEST_F(SavedFileTest, ANameTheFileSystemAcceptsIsWritten) {
    for (const auto way :
         {imagefile::TemporaryFile::UnnamedWherePossible, imagefile::TemporaryFile::Named}) {
        for (const std::size_t length : {std::size_t{235}, std::size_t{255}}) {
            const std::string name = std::string(length - 4, 'n') + ".csv";
            const std::string picture = std::string(length - 4, 'b') + ".bmp";
            EXPECT_EQ(Replace(PathOf(name), Bytes("EINS"), way), 0) << length;
            EXPECT_EQ(Replace(PathOf(name), Bytes("ZWEI"), way), 0) << length;
            EXPECT_EQ(Content(PathOf(name)), "ZWEI") << length;
            EXPECT_EQ(SaveNew(PathOf(picture), Bytes("BILD"), way), 0) << length;
            EXPECT_EQ(Entries(),
                      (QStringList{QString::fromStdString(picture), QString::fromStdString(name)}))
                << length;
            ::unlink(PathOf(name).c_str());
            ::unlink(PathOf(picture).c_str());
        }
    }
}

// Two outputs replaced all or none: both are written before either is placed, and one that is
// never placed leaves its old file as it was.
TEST_F(SavedFileTest, AReplacementThatIsNotPlacedLeavesTheOldFile) {
    for (const auto way :
         {imagefile::TemporaryFile::UnnamedWherePossible, imagefile::TemporaryFile::Named}) {
        Put(PathOf("t.csv"), "ALT");
        {
            imagefile::Replacement table(PathOf("t.csv"), Bytes("NEU"), way);
            EXPECT_EQ(table.Error(), 0);
            EXPECT_FALSE(table.ToStandardOutput());
            imagefile::Replacement picture(PathOf("fehlt/b.bmp"), Bytes("BILD"), way);
            EXPECT_EQ(picture.Error(), ENOENT);
        }
        EXPECT_EQ(Content(PathOf("t.csv")), "ALT");
        EXPECT_EQ(Entries(), QStringList{"t.csv"});
    }
}

} // namespace
