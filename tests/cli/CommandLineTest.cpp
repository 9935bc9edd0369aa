// Reading the command line: which job a start does, with which values, and the German message of
// every usage error.

#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "astro/ParameterRanges.hpp"
#include "chart/AskReal.hpp"
#include "cli/CommandLine.hpp"
#include "graphics/GraphCore.hpp"
#include "text/Numbers.hpp"
#include "zeit/Version.hpp"

namespace {

using CommandLine::Job;

// Holds one command line and what Parse must make of it. Fields after `error` have defaults, and
// aggregate initialisation fills them by position. So a case that needs a later field, such as
// `scale`, must spell out every field before it, with the defaults written as they stand.
struct ParseCase {
    const char* name;
    std::vector<const char*> arguments;
    Job job;
    std::string error; // a part of the message for a usage error
    std::string picture = "";
    std::string table = "";
    // 1920x1080 is the size a picture case expects when no --groesse is given, as
    // "PictureDefaults" relies on.
    int width = 1920;
    int height = 1080;
    // An empty optional means the option was not given. The test compares it with the Value of the
    // request's Parameter, so the typed text is not checked here.
    std::optional<Real> eccentricity = std::nullopt;
    std::optional<Real> obliquity = std::nullopt;
    std::optional<Real> phase = std::nullopt;
    std::optional<Real> longitude = std::nullopt;
    // Compared exactly as a double. The accepted steps such as 1.75 and 4 are exact in binary, so
    // equality is reliable.
    double scale = 1.0;
};

// Googletest finds this overload by argument-dependent lookup when it prints a parameter in a
// failure message. Printing only the name keeps the vectors and optionals out of that message.
void PrintTo(const ParseCase& c, std::ostream* out) {
    *out << c.name;
}

// Each row shows one rule of the parser. The size limits are checked after scaling:
// "LargestScaledPicture" is 1920x1080 times 4 = 7680x4320, exactly the largest allowed, and
// passes. "ScaledPictureTooLarge" has 1921 times 4 = 7684 columns and fails. Decimal values accept
// a comma or a point and surrounding blanks, as " 13,4 " and "10.5" show.
const ParseCase ParseCases[] = {
    {"Nothing", {}, Job::Window, ""},
    {"Help", {"--help"}, Job::Help, ""},
    {"Hilfe", {"--hilfe"}, Job::Help, ""},
    {"HelpWinsOverJobs", {"--bild", "a.png", "--hilfe"}, Job::Help, ""},
    {"HelpWinsOverBadValue", {"--bild", "a.gif", "--help"}, Job::Help, ""},
    {"Version", {"--version"}, Job::Version, ""},
    {"PictureDefaults", {"--bild", "a.png"}, Job::Files, "", "a.png"},
    {"PictureBmpUpperCase", {"--bild", "Kurs/A.BMP"}, Job::Files, "", "Kurs/A.BMP"},
    {"PictureWithEquals", {"--bild=b.png"}, Job::Files, "", "b.png"},
    {"PictureSize",
     {"--bild", "a.png", "--groesse", "1024x768"},
     Job::Files,
     "",
     "a.png",
     "",
     1024,
     768},
    {"SmallestSize",
     {"--bild", "a.png", "--groesse", "320X240"},
     Job::Files,
     "",
     "a.png",
     "",
     320,
     240},
    {"LargestSize",
     {"--bild", "a.png", "--groesse", "7680x4320"},
     Job::Files,
     "",
     "a.png",
     "",
     7680,
     4320},
    {"PictureParameters",
     {"--bild", "a.png", "--exzentrizitaet", "0,05", "--schiefe", "10.5", "--phase", "-30"},
     Job::Files,
     "",
     "a.png",
     "",
     1920,
     1080,
     0.05L,
     10.5L,
     -30.0L},
    {"TableWithLongitude",
     {"--tabelle", "jahr.csv", "--laenge", " 13,4 "},
     Job::Files,
     "",
     "",
     "jahr.csv",
     1920,
     1080,
     std::nullopt,
     std::nullopt,
     std::nullopt,
     13.4L},
    {"BothJobs",
     {"--tabelle", "t.csv", "--bild", "a.png", "--phase", "100"},
     Job::Files,
     "",
     "a.png",
     "t.csv",
     1920,
     1080,
     std::nullopt,
     std::nullopt,
     100.0L},
    {"SingleDashLongOption", {"-bild", "a.png"}, Job::Files, "", "a.png"},

    {"UnknownOption", {"--bilder", "a.png"}, Job::UsageError, "unbekannte Option „--bilder“"},
    {"UnknownShortOption", {"-x"}, Job::UsageError, "unbekannte Option „-x“"},
    {"UnknownWithValue", {"--farbe=rot"}, Job::UsageError, "unbekannte Option „--farbe“"},
    {"PlainArgumentIgnoredByTheWindow", {"bild.png"}, Job::Window, ""},
    {"ArgumentAfterJob",
     {"--bild", "a.png", "800x600"},
     Job::UsageError,
     "unerwartetes Argument „800x600“"},
    {"ValueForAFlag", {"--version=2"}, Job::UsageError, "„--version“ nimmt keinen Wert"},
    {"MissingValueAtEnd", {"--bild"}, Job::UsageError, "nach „--bild“ fehlt der Wert"},
    {"EmptyValue", {"--tabelle="}, Job::UsageError, "nach „--tabelle“ fehlt der Wert"},
    {"BlankValue",
     {"--bild", "a.png", "--phase", " "},
     Job::UsageError,
     "nach „--phase“ fehlt der Wert"},
    {"Twice",
     {"--bild", "a.png", "--bild", "b.png"},
     Job::UsageError,
     "„--bild“ ist mehrfach angegeben"},
    {"OtherEnding",
     {"--bild", "a.jpg"},
     Job::UsageError,
     "die Bilddatei „a.jpg“ muss auf .png oder .bmp enden"},
    {"NoEnding", {"--bild", "png"}, Job::UsageError, "muss auf .png oder .bmp enden"},
    {"SizeWithoutPicture",
     {"--tabelle", "t.csv", "--groesse", "800x600"},
     Job::UsageError,
     "--groesse gilt nur zusammen mit --bild"},
    {"LongitudeWithoutTable",
     {"--bild", "a.png", "--laenge", "13"},
     Job::UsageError,
     "--laenge gilt nur zusammen mit --tabelle"},
    {"ParameterWithoutJob",
     {"--schiefe", "20"},
     Job::UsageError,
     "--schiefe gilt nur zusammen mit --bild oder --tabelle"},
    // Several faults at once: the first in the order picture, size, scale, table, parameters,
    // longitude, projector is the one reported.
    {"FirstFaultThePicture",
     {"--bild", "a.jpg", "--groesse", "1x1"},
     Job::UsageError,
     "die Bilddatei „a.jpg“ muss auf .png oder .bmp enden"},
    {"FirstFaultTheParameter",
     {"--tabelle", "t.csv", "--laenge", "999", "--exzentrizitaet", "x"},
     Job::UsageError,
     "der Wert „x“ von --exzentrizitaet ist keine Zahl"},
    {"FirstFaultTheSize",
     {"--tabelle", "t.csv", "--beamer", "--groesse", "800x600"},
     Job::UsageError,
     "--groesse gilt nur zusammen mit --bild"},
    {"SizeNotAPair",
     {"--bild", "a.png", "--groesse", "1024"},
     Job::UsageError,
     "die Größe „1024“ hat nicht die Form BREITExHÖHE"},
    {"SizeNegative",
     {"--bild", "a.png", "--groesse", "-800x600"},
     Job::UsageError,
     "hat nicht die Form"},
    {"SizeTooNarrow",
     {"--bild", "a.png", "--groesse", "319x240"},
     Job::UsageError,
     "die Größe „319x240“ liegt nicht zwischen 320x240 und 7680x4320"},
    {"SizeTooLow",
     {"--bild", "a.png", "--groesse", "320x239"},
     Job::UsageError,
     "liegt nicht zwischen"},
    {"SizeTooWide",
     {"--bild", "a.png", "--groesse", "7681x4320"},
     Job::UsageError,
     "liegt nicht zwischen"},
    {"SizeTooHigh",
     {"--bild", "a.png", "--groesse", "7680x4321"},
     Job::UsageError,
     "liegt nicht zwischen"},
    {"SizeHuge",
     {"--bild", "a.png", "--groesse", "999999x999999"},
     Job::UsageError,
     "liegt nicht zwischen"},
    {"ScaleInQuarters",
     {"--bild", "a.png", "--groesse", "1280x720", "--skalierung", "1,75"},
     Job::Files,
     "",
     "a.png",
     "",
     1280,
     720,
     std::nullopt,
     std::nullopt,
     std::nullopt,
     std::nullopt,
     1.75},
    {"LargestScaledPicture",
     {"--bild", "a.png", "--skalierung", "4"},
     Job::Files,
     "",
     "a.png",
     "",
     1920,
     1080,
     std::nullopt,
     std::nullopt,
     std::nullopt,
     std::nullopt,
     4.0},
    {"ScaledPictureTooLarge",
     {"--bild", "a.png", "--groesse", "1921x1080", "--skalierung", "4"},
     Job::UsageError,
     "die Größe 1921x1080 mit der Skalierung 4 ergibt ein Bild von 7684x4320 Pixeln, größer als "
     "7680x4320"},
    {"ScaleBetweenSteps",
     {"--bild", "a.png", "--skalierung", "1,3"},
     Job::UsageError,
     "die Skalierung „1,3“ ist keine der Stufen"},
    {"ScaleBelowOne", {"--bild", "a.png", "--skalierung", "0.75"}, Job::UsageError, "Stufen"},
    {"ScaleAboveFour", {"--bild", "a.png", "--skalierung", "4,25"}, Job::UsageError, "Stufen"},
    {"ScaleNotANumber",
     {"--bild", "a.png", "--skalierung", "zwei"},
     Job::UsageError,
     "der Wert „zwei“ von --skalierung ist keine Zahl"},
    {"ScaleWithoutPicture",
     {"--tabelle", "t.csv", "--skalierung", "2"},
     Job::UsageError,
     "--skalierung gilt nur zusammen mit --bild"},
    {"ScaleAlone",
     {"--skalierung", "2"},
     Job::UsageError,
     "--skalierung gilt nur zusammen mit --bild"},
    {"SizeWithTooManyDigits",
     {"--bild", "a.png", "--groesse", "99999999999x1"},
     Job::UsageError,
     "die Größe „99999999999x1“ liegt nicht zwischen"},
    {"TableWithAPictureEnding",
     {"--tabelle", "jahr.PNG"},
     Job::UsageError,
     "die Tabellendatei „jahr.PNG“ darf nicht auf .png oder .bmp enden"},
    {"TableWithABitmapEnding",
     {"--tabelle", "jahr.bmp", "--bild", "a.png"},
     Job::UsageError,
     "darf nicht auf .png oder .bmp enden"},
    {"EccentricityOfAParabola",
     {"--tabelle", "t.csv", "--exzentrizitaet", "1"},
     Job::UsageError,
     "der Wert „1“ von --exzentrizitaet liegt nicht im Bereich von 0 bis unter 1"},
    {"EccentricityHuge",
     {"--bild", "a.png", "--exzentrizitaet", "1e4000"},
     Job::UsageError,
     "liegt nicht im Bereich von 0 bis unter 1"},
    {"EccentricityNegative",
     {"--tabelle", "t.csv", "--exzentrizitaet", "-0,1"},
     Job::UsageError,
     "liegt nicht im Bereich von 0 bis unter 1"},
    {"LongitudeBeyondTheDateLine",
     {"--tabelle", "t.csv", "--laenge", "180,5"},
     Job::UsageError,
     "der Wert „180,5“ von --laenge liegt nicht im Bereich von -180 bis 180"},
    {"LongitudeHuge",
     {"--tabelle", "t.csv", "--laenge", "-1e4000"},
     Job::UsageError,
     "liegt nicht im Bereich von -180 bis 180"},
    {"RangeEnds",
     {"--tabelle", "t.csv", "--exzentrizitaet", "0", "--laenge", "-180"},
     Job::Files,
     "",
     "",
     "t.csv",
     1920,
     1080,
     0.0L,
     std::nullopt,
     std::nullopt,
     -180.0L},
    {"ObliquityBeyondTheRightAngle",
     {"--bild", "a.png", "--schiefe", "90,5"},
     Job::UsageError,
     "der Wert „90,5“ von --schiefe liegt nicht im Bereich von 0 bis 90"},
    {"ObliquityNegative",
     {"--tabelle", "t.csv", "--schiefe", "-1"},
     Job::UsageError,
     "liegt nicht im Bereich von 0 bis 90"},
    {"PhaseBeyondHalfATurn",
     {"--tabelle", "t.csv", "--phase", "-180,01"},
     Job::UsageError,
     "der Wert „-180,01“ von --phase liegt nicht im Bereich von -180 bis 180"},
    {"AngleRangeEnds",
     {"--tabelle", "t.csv", "--schiefe", "90", "--phase", "-180"},
     Job::Files,
     "",
     "",
     "t.csv",
     1920,
     1080,
     std::nullopt,
     90.0L,
     -180.0L},
    {"LineBreakInAValue",
     {"--bild", "a\nb.gif"},
     Job::UsageError,
     "die Bilddatei „a?b.gif“ muss auf .png oder .bmp enden"},
    {"NotANumber",
     {"--bild", "a.png", "--exzentrizitaet", "0,05x"},
     Job::UsageError,
     "der Wert „0,05x“ von --exzentrizitaet ist keine Zahl"},
    {"TwoCommas",
     {"--tabelle", "t.csv", "--schiefe", "23,4,5"},
     Job::UsageError,
     "von --schiefe ist keine Zahl"},
    {"NumberBeyondRange",
     {"--tabelle", "t.csv", "--phase", "1e99999"},
     Job::UsageError,
     "von --phase ist keine Zahl"},
    {"LongitudeNotANumber",
     {"--tabelle", "t.csv", "--laenge", "Ost"},
     Job::UsageError,
     "von --laenge ist keine Zahl"},
};

// An empty value-parameterised fixture; every row of ParseCases becomes one test through the
// instantiation below.
class ParseTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseTest, GivesTheJobAndItsValuesOrTheMessage) {
    const ParseCase& c = GetParam();
    QStringList arguments;
    for (const char* argument : c.arguments) {
        // Arguments are built from UTF-8 text, so the „“ quotes and umlauts in the expected
        // messages and the line break in "LineBreakInAValue" reach Parse as characters.
        arguments.append(QString::fromUtf8(argument));
    }
    const CommandLine::Request request = CommandLine::Parse(arguments);
    EXPECT_EQ(request.Chosen, c.job);
    // For a usage error, only a fragment of the message is searched for. This lets short cases
    // like "Stufen" share the check with the full message of another case.
    if (c.job == Job::UsageError) {
        // rfind with start position 0 can match only at index 0, so this checks that the message
        // begins with the program name.
        EXPECT_EQ(request.Error.rfind("zeitgleichung: ", 0), 0u) << request.Error;
        EXPECT_NE(request.Error.find(c.error), std::string::npos) << request.Error;
        // The message must fit on one line. "LineBreakInAValue" expects the embedded line break to
        // appear as "?" in it.
        EXPECT_EQ(request.Error.find('\n'), std::string::npos) << "one line";
        return;
    }
    EXPECT_EQ(request.Error, "");
    // Help, Version and Window carry no file, size or parameter values worth comparing, so only
    // the Files job goes on.
    if (c.job != Job::Files) {
        return;
    }
    EXPECT_EQ(request.PictureFile, c.picture);
    EXPECT_EQ(request.TableFile, c.table);
    EXPECT_EQ(request.Width, c.width);
    EXPECT_EQ(request.Height, c.height);
    // Turns the request's optional Parameter into an optional Real so it can be compared with the
    // case. An absent parameter stays empty, and a present one gives only its Value.
    const auto value = [](const std::optional<CommandLine::Parameter>& p) {
        return p ? std::optional<Real>(p->Value) : std::nullopt;
    };
    EXPECT_EQ(value(request.Parameters.Eccentricity), c.eccentricity);
    EXPECT_EQ(value(request.Parameters.Obliquity), c.obliquity);
    EXPECT_EQ(value(request.Parameters.Phase), c.phase);
    EXPECT_EQ(request.Longitude, c.longitude);
    EXPECT_EQ(request.Scale, c.scale);
}

// The lambda names each instance after its case name. Googletest needs these names to be unique
// identifiers, which the CamelCase names are.
INSTANTIATE_TEST_SUITE_P(Cases, ParseTest, ::testing::ValuesIn(ParseCases),
                         [](const auto& info) { return std::string(info.param.name); });

// --beamer: the projector's colours for the window and for the picture; a table has no colours.
struct ProjectorCase {
    const char* name;
    std::vector<QString> arguments;
    Job job;
    bool projector;
    // Left empty for accepted cases. find of an empty string returns 0, so the error check in the
    // test passes for them whatever Error holds.
    std::string error = ""; // a part of the message for a usage error
};

void PrintTo(const ProjectorCase& c, std::ostream* out) {
    *out << c.name;
}

// Shows that --beamer works alone for the window and with --bild. With only --tabelle it is a
// usage error, and like the flags above it refuses a value after "=".
const ProjectorCase ProjectorCases[] = {
    {"NotByDefault", {"--bild", "a.png"}, Job::Files, false},
    {"ForTheWindow", {"--beamer"}, Job::Window, true},
    {"ForThePicture", {"--bild", "a.png", "--beamer"}, Job::Files, true},
    {"ForPictureAndTable", {"--beamer", "--tabelle", "t.csv", "--bild", "a.png"}, Job::Files, true},
    {"NotForATableAlone",
     {"--tabelle", "t.csv", "--beamer"},
     Job::UsageError,
     false,
     "--beamer gilt nur für das Fenster und zusammen mit --bild"},
    {"TakesNoValue", {"--beamer=ja"}, Job::UsageError, false, "„--beamer“ nimmt keinen Wert"},
};

class ProjectorOptionTest : public ::testing::TestWithParam<ProjectorCase> {};

TEST_P(ProjectorOptionTest, ChoosesTheProjectorsColoursWhereThereAreColours) {
    const ProjectorCase& c = GetParam();
    // The QStringList is built from the vector's iterator range.
    const CommandLine::Request request =
        CommandLine::Parse(QStringList(c.arguments.begin(), c.arguments.end()));
    EXPECT_EQ(request.Chosen, c.job);
    // Cases without an expected error pass this check trivially, because of the empty `error`
    // field.
    EXPECT_NE(request.Error.find(c.error), std::string::npos) << request.Error;
    if (c.job != Job::UsageError) {
        EXPECT_EQ(request.Projector, c.projector);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ProjectorOptionTest, ::testing::ValuesIn(ProjectorCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The parameter entry must see what the user typed, comma included, to read it the same way.
TEST(ParseTest, KeepsTheTypedTextOfAParameter) {
    // The blanks around " 0,05 " are removed but the comma is kept in Text. Value is still the
    // number 0.05, as "PictureParameters" shows.
    const CommandLine::Request request =
        CommandLine::Parse({"--bild", "a.png", "--exzentrizitaet", " 0,05 "});
    // ASSERT stops the test here, so the dereference on the next line is never reached when the
    // parameter is absent.
    ASSERT_TRUE(request.Parameters.Eccentricity);
    EXPECT_EQ(request.Parameters.Eccentricity->Text, "0,05");
}

// A file name reaches the request as the bytes that were given, UTF-8 or not.
TEST(ParseTest, AFileNameKeepsItsBytes) {
    // Byte strings that are valid UTF-8 and ones that are not; each must come back from Parse
    // unchanged.
    const std::string names[] = {
        "caf\xE9.png",           // Latin-1
        "\xC3\xA9t\xC3\xA9.png", // UTF-8
        "\xF0\x9F\x98\x80.png",  // four bytes of UTF-8
        "a\xED\xA0\x80.png",     // a surrogate, encoded: no UTF-8
        "\xC0\xAF.png",          // an overlong "/"
        "x\xFF\xFE\xE2\x82.bmp", // bytes never in UTF-8, a sequence cut short
    };
    for (const std::string& name : names) {
        // DecodeArgument turns raw bytes into a QString. Parse must turn it back into exactly
        // these bytes, for the picture name and for the table name with ".csv" appended.
        const QString decoded = CommandLine::DecodeArgument(name);
        const CommandLine::Request request = CommandLine::Parse(
            {"--bild", decoded, "--tabelle", CommandLine::DecodeArgument(name + ".csv")});
        ASSERT_EQ(request.Chosen, Job::Files) << request.Error;
        EXPECT_EQ(request.PictureFile, name);
        EXPECT_EQ(request.TableFile, name + ".csv");
    }
    EXPECT_EQ(CommandLine::DecodeArgument("\xC3\xA9"), QStringLiteral("é"));
    // A byte that does not start valid UTF-8 becomes the lone code unit 0xDC00 plus the byte: 0xC3
    // gives 0xDCC3. The following "(" decodes normally, and Parse can map each such unit back to
    // its byte.
    EXPECT_EQ(CommandLine::DecodeArgument("\xC3("), QString(QChar(0xDCC3)) + "(");
}

TEST(UsageTest, NamesEveryOptionAndShowsExamples) {
    // Each option must appear with its placeholder word, as the user sees it in the help text.
    const std::string usage = CommandLine::UsageText();
    for (const char* option : {"--bild DATEI", "--groesse BxH", "--skalierung F", "--tabelle DATEI",
                               "--exzentrizitaet E", "--schiefe GRAD", "--phase GRAD",
                               "--laenge GRAD", "--hilfe", "--help", "--version"}) {
        EXPECT_NE(usage.find(option), std::string::npos) << option;
    }
    EXPECT_NE(usage.find("Beispiele"), std::string::npos);
    // The version line is the program name, one space and the project's version string, with
    // nothing after it.
    EXPECT_EQ(CommandLine::VersionLine(),
              std::string("zeitgleichung ") + zeit::Version); // the project's version
}

} // namespace

// ---------------------------------------------------------------------------------------------
// One table of ranges: the command line and the question of the window take a value exactly
// when the table does, at the ends of every range and just beyond them.

TEST(RangesTest, CommandLineAndQuestionTakeWhatTheTableTakes) {
    using ParameterRanges::Parameter;
    // Lists, for each parameter, its option and the other arguments it needs to be accepted. The
    // three orbit parameters ride on --bild, and longitude needs --tabelle.
    const struct {
        Parameter parameter;
        const char* option;
        std::vector<const char*> more; // what the option needs besides
    } parameters[] = {{Parameter::Eccentricity, "--exzentrizitaet", {"--bild", "a.png"}},
                      {Parameter::Obliquity, "--schiefe", {"--bild", "a.png"}},
                      {Parameter::Phase, "--phase", {"--bild", "a.png"}},
                      {Parameter::Longitude, "--laenge", {"--tabelle", "t.csv"}}};
    // A Graphics without a window, so AskReal takes its input from the queued answers instead of
    // waiting for keys.
    GraphCore::Graphics graphics; // no window: the answers are typed ahead
    for (const auto& p : parameters) {
        const ParameterRanges::Range& range = ParameterRanges::RangeOf(p.parameter);
        std::vector<Real> probes;
        // Probes each end of the range at offsets -0.5, -1e-6, 0, +1e-6 and +0.5. For an end at 90
        // this gives 89.5, 89.999999, 90, 90.000001 and 90.5, so each end is tried exactly and
        // just on both sides.
        for (const Real end : {range.Min, range.Max}) {
            for (const Real offset : {-0.5L, -1e-6L, 0.0L, 1e-6L, 0.5L}) {
                probes.push_back(end + offset);
            }
        }
        // A value far outside every range, which still fits in a double for the conversion below.
        probes.push_back(1e300L);
        for (const Real probe : probes) {
            // The probe is narrowed to double and written with 17 significant digits. That is
            // enough for the text to read back as the same double.
            const QString typed = QString::number(static_cast<double>(probe), 'g', 17);
            Real value = 0.0L;
            // The number is read back from the typed text, so the table, the command line and the
            // question all judge that same value rather than the long double probe.
            ASSERT_TRUE(text::ReadDecimal(typed.toStdString(), value));
            const bool inTable = range.Contains(value);
            // Check gives an empty message exactly when the value is accepted. This must agree
            // with Contains on the range.
            EXPECT_EQ(ParameterRanges::Check(p.parameter, value).empty(), inTable);

            QStringList arguments;
            for (const char* argument : p.more) {
                arguments << argument;
            }
            arguments << p.option << typed;
            const CommandLine::Request request = CommandLine::Parse(arguments);
            // Parse must accept the option exactly when the table does, at every probe.
            EXPECT_EQ(request.Chosen != Job::UsageError, inTable)
                << p.option << " " << typed.toStdString() << ": " << request.Error;
            if (!inTable) {
                // A rejected value must name the range in the same wording the table gives in its
                // Text.
                EXPECT_NE(request.Error.find(std::string("im Bereich ") + range.Text),
                          std::string::npos)
                    << request.Error;
            }

            // The question asks again for a value outside; with no answer left, that is an
            // error instead of a wait.
            if (p.parameter == Parameter::Longitude) {
                continue; // asked on the command line only
            }
            // Queues one typed answer. For a value outside the range, AskReal has nothing left
            // when it asks again.
            graphics.SetTypedAnswers({typed.toStdString()});
            std::string answer;
            Real asked = -1.0L;
            // Starts as true and is cleared only when AskReal throws, so any outcome other than
            // that exception counts as accepted.
            bool taken = true;
            try {
                NumberInput::AskReal(graphics, "?", answer, asked, p.parameter);
            } catch (const std::logic_error&) {
                taken = false;
            }
            EXPECT_EQ(taken, inTable) << p.option << " " << typed.toStdString();
            if (taken) {
                // An accepted answer must give exactly the value that ReadDecimal produced from
                // the same text.
                EXPECT_EQ(asked, value);
            }
        }
    }
}
