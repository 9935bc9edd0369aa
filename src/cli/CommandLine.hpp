#pragma once
// The command line: which job a start of the program does (the window, the picture of a finished
// run, the table of the year, help or version) and with which parameters. Parsing only;
// CommandLineJob runs the jobs.

#include <optional>
#include <string>

#include "astro/EquationOfTime.hpp"
#include "astro/Real.hpp"
#include <QStringList>

namespace CommandLine {

// A parameter as the user gave it: the text (UTF-8, a decimal point or comma) and its value.
struct Parameter {
    std::string Text;
    Real Value = 0.0L;
};

// The parameters of a run; one that is absent is answered "n" in the parameter entry.
struct RunParameters {
    std::optional<Parameter> Eccentricity; // dimensionless
    std::optional<Parameter> Obliquity;    // degrees
    std::optional<Parameter> Phase;        // degrees
};

// The user's values of the equation of time for these parameters, as the parameter entry leaves
// them for the same answers (obliquity and phase in radians); its switches stay off.
EotProgram::EquationParameters EquationValues(const RunParameters& parameters);

// What a start does: the window; the picture and/or the table; help; version; nothing but the
// report of a usage error.
enum class Job { Window, Files, Help, Version, UsageError };

struct Request {
    Job Chosen = Job::Window;
    std::string PictureFile; // the bytes given; empty: no picture
    int Width = 1920;        // logical pixels of the screen the picture shows
    int Height = 1080;
    double Scale = 1.0;    // device pixels of the picture per logical pixel, 1 to 4 in quarters
    std::string TableFile; // the bytes given; empty: no table
    RunParameters Parameters;
    std::optional<Real> Longitude; // degrees east of Greenwich, for the table
    bool Projector = false;        // the projector's colours, for the window and the picture
    std::string Error;             // the German message of a usage error
    // The standard output was closed when the program started (`>&-`): what the job writes there
    // reaches nobody, which is a failure (set by main, not by the arguments).
    bool OutputClosed = false;
};

// Smallest and largest picture, pixels; the largest counts device pixels (size × scale).
constexpr int MinWidth = 320, MinHeight = 240, MaxWidth = 7680, MaxHeight = 4320;
constexpr double MinScale = 1.0, MaxScale = 4.0, ScaleStep = 0.25;

// The request of the arguments after the program's name, as ArgumentsOf decodes them.
Request Parse(const QStringList& arguments);

// The arguments after the program's name, decoded as UTF-8. A byte that is no UTF-8 (a file name
// in another encoding) becomes U+DC80…U+DCFF, so the file name of the request is its bytes again.
QStringList ArgumentsOf(int argc, char** argv);
// One argument so decoded.
QString DecodeArgument(const std::string& bytes);

// The German usage text for --hilfe, several lines, UTF-8.
std::string UsageText();

// "zeitgleichung 1.0".
std::string VersionLine();

// The licence, German, several lines, UTF-8: printed by --version below the version line.
std::string LicenceText();

} // namespace CommandLine
