// Any bytes as the command line: the arguments are the pieces between NUL bytes, decoded as the
// program decodes its arguments. Besides the sanitizers' checks, a usage error has one German line
// that names the program, and a job to write files has a picture size in range, finite numbers
// in their ranges, output names as given, and two different outputs.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include <QStringList>

#include "cli/CommandLine.hpp"

namespace {

void Check(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stderr, "command line: %s\n", what);
        std::abort();
    }
}

bool Finite(const std::optional<CommandLine::Parameter>& parameter) {
    return !parameter || std::isfinite(parameter->Value);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    QStringList arguments;
    size_t start = 0;
    while (start <= bytes.size() && !bytes.empty()) {
        const size_t end = std::min(bytes.find('\0', start), bytes.size());
        arguments.append(CommandLine::DecodeArgument(bytes.substr(start, end - start)));
        start = end + 1;
    }
    const CommandLine::Request request = CommandLine::Parse(arguments);
    using CommandLine::Job;
    if (request.Chosen == Job::UsageError) {
        Check(request.Error.rfind("zeitgleichung: ", 0) == 0, "a usage error without its name");
        Check(request.Error.size() > 15, "a usage error without a message");
        Check(request.Error.find('\n') == std::string::npos, "a usage error of several lines");
        return 0;
    }
    Check(request.Error.empty(), "a job with an error message");
    if (request.Chosen != Job::Files) {
        return 0;
    }
    Check(!request.PictureFile.empty() || !request.TableFile.empty(), "a job without a file");
    Check(request.Width >= CommandLine::MinWidth && request.Width <= CommandLine::MaxWidth &&
              request.Height >= CommandLine::MinHeight && request.Height <= CommandLine::MaxHeight,
          "a picture size out of range");
    const CommandLine::RunParameters& p = request.Parameters;
    Check(Finite(p.Eccentricity) && Finite(p.Obliquity) && Finite(p.Phase),
          "a parameter that is not finite");
    Check(!p.Eccentricity || (p.Eccentricity->Value >= 0 && p.Eccentricity->Value < 1),
          "an eccentricity that is no ellipse");
    Check(!request.Longitude ||
              (std::isfinite(*request.Longitude) && std::abs(*request.Longitude) <= 180),
          "a longitude off the globe");
    Check(request.PictureFile != request.TableFile, "the picture and the table in one file");
    return 0;
}
