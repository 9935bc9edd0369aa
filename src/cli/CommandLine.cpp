// The command line, read with QCommandLineParser; every message in German, one line each.

#include "cli/CommandLine.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

#include <QCommandLineParser>
#include <QRegularExpression>

#include "astro/Angles.hpp"
#include "astro/ParameterRanges.hpp"
#include "imagefile/SavedFile.hpp"
#include "platform/Canvas.hpp"
#include "text/Numbers.hpp"
#include "text/TextCode.hpp"
#include "zeit/Version.hpp"

namespace CommandLine {

namespace {

// Appended to each message that should send the user to the usage text; messages about a value
// that parsed but is out of range mostly go without it.
constexpr QLatin1String HelpHint(" (Aufrufe: zeitgleichung --hilfe)");

// The user's text in quotes, for a message of one line: a control character (a line break in an
// argument) shows as "?".
QString Quoted(const QString& text) {
    // Works on a copy, so the caller's text is unchanged. Example: "a\nb" becomes „a?b“, which
    // keeps the error message on one line.
    QString shown = text;
    for (QChar& c : shown) {
        if (c.category() == QChar::Other_Control) {
            c = QLatin1Char('?');
        }
    }
    return QStringLiteral("„") + shown + QStringLiteral("“");
}

// A number as the parameter entry reads it: a decimal point or comma, blanks around it ignored.
std::optional<Parameter> ReadNumber(const QString& given) {
    // Blanks are trimmed before the number is read. The trimmed text, not the raw argument, is
    // what the Parameter keeps as its Text.
    const std::string typed = text::WithoutOuterBlanks(given.toStdString());
    Real value = 0.0L;
    if (!text::ReadDecimal(typed, value)) {
        return std::nullopt;
    }
    return Parameter{typed, value};
}

bool ReadWidthAndHeight(const QString& given, int& width, int& height) {
    // Accepts optional blanks, two digit runs, and x, X or × between them. Example: " 1920 x1080 "
    // yields 1920 and 1080.
    static const QRegularExpression form(QStringLiteral("^\\s*(\\d+)\\s*[xX×]\\s*(\\d+)\\s*$"));
    const QRegularExpressionMatch match = form.match(given);
    if (!match.hasMatch()) {
        return false;
    }
    // A number of any length has the form; one too large for an int is out of range all the same.
    const auto pixels = [](const QString& digits) {
        bool fits = false;
        const int value = digits.toInt(&fits);
        return fits ? value : std::numeric_limits<int>::max();
    };
    width = pixels(match.captured(1));
    height = pixels(match.captured(2));
    return true;
}

// The bytes of a file name as ArgumentsOf received them: UTF-8, and the bytes that were no UTF-8
// back from U+DC80…U+DCFF, where ArgumentsOf keeps them.
std::string NameBytes(const QString& name) {
    // The inverse of DecodeArgument: undecodable bytes come back unchanged, and everything else is
    // encoded as UTF-8 again.
    std::string bytes;
    for (qsizetype i = 0; i < name.size(); ++i) {
        char32_t code = name[i].unicode();
        // A lone low surrogate in U+DC80…U+DCFF stands for one raw byte. Example: U+DCFF becomes
        // byte 0xFF.
        if (code >= 0xDC80 && code <= 0xDCFF) {
            bytes.push_back(static_cast<char>(code - 0xDC00));
            continue;
        }
        // A valid surrogate pair is joined into one code point and its second half is skipped. So
        // a low surrogate that belongs to a pair never reaches the raw-byte branch above.
        if (QChar::isHighSurrogate(code) && i + 1 < name.size() && name[i + 1].isLowSurrogate()) {
            code = QChar::surrogateToUcs4(name[i].unicode(), name[i + 1].unicode());
            ++i;
        }
        // QString::toStdString yields UTF-8, so each character appends its UTF-8 bytes.
        bytes += QString::fromUcs4(&code, 1).toStdString();
    }
    return bytes;
}

// The name of the option that `argument` gives, without its dashes and a value after "="; empty
// for an argument that is no option.
QString OptionName(const QString& argument) {
    // Plain arguments and file names that do not start with "-" give an empty name, which matches
    // no option.
    if (!argument.startsWith(QLatin1Char('-'))) {
        return QString();
    }
    // Example: "--bild=x.png" gives "bild". So does "-bild=x.png", because single-dash words are
    // parsed as long options.
    return argument.section(QLatin1Char('='), 0, 0).mid(argument.startsWith("--") ? 2 : 1);
}

// The option `name` as the user wrote it: with its dashes, without a value after "=".
QString AsGiven(const QStringList& arguments, const QString& name) {
    // The first argument naming the option wins. Its dashes are kept as typed, so a message quotes
    // "-bild" if that is what the user wrote.
    for (const QString& argument : arguments) {
        if (OptionName(argument) == name) {
            return argument.section(QLatin1Char('='), 0, 0);
        }
    }
    // When no argument matches the name, the message falls back to the double-dash form.
    return "--" + name;
}

bool EndsWith(const QString& name, const char* ending) {
    // The comparison is case-insensitive, so "BILD.PNG" counts as a PNG name.
    return name.endsWith(QLatin1String(ending), Qt::CaseInsensitive);
}

// The options and, for each, the one routine that checks its value and puts it into the
// request. Check runs the rules in the order of the table, so the first complaint is always the
// same one.
class Reader {
public:
    // Single-dash words are long options, so "-bild" equals "--bild". There are no bundles of
    // one-letter switches.
    Reader() {
        parser_.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
        parser_.addOptions({picture_, size_, scale_, table_, eccentricity_, obliquity_, phase_,
                            longitude_, projector_, help_, version_});
    }

    // On any error the job becomes UsageError and the message gets the program name in front.
    // Fields that validators filled before the failure stay in the request, but Chosen says they
    // are not to be used.
    Request Read(const QStringList& arguments) {
        Request request;
        std::optional<QString> error = Check(arguments, request);
        if (error) {
            request.Chosen = Job::UsageError;
            request.Error = (QStringLiteral("zeitgleichung: ") + *error).toStdString();
        }
        return request;
    }

private:
    // The outputs that an option is allowed beside.
    enum class Needs { Nothing, Picture, Table, PictureOrTable, PictureOrWindow };

    // Checks the value of a given option and puts it into the request; the message of what is
    // wrong with it otherwise.
    using Validator = std::optional<QString> (Reader::*)(const QString& value,
                                                         Request& request) const;

    // One row of the check table: which option, which outputs it needs, and how its value is read.
    struct Rule {
        const QCommandLineOption* option;
        Needs needs;
        Validator validator; // null for an option without a value
    };

    // In the order of the checks: the options that take a value first (their values are read in
    // this order), then the switches.
    std::array<Rule, 9> Rules() const {
        // The order is relied on. Picture comes before table because ReadTable compares against
        // the stored PictureFile. Size comes before scale because ReadScale multiplies the stored
        // width and height.
        return {{{&picture_, Needs::Nothing, &Reader::ReadPicture},
                 {&size_, Needs::Picture, &Reader::ReadSize},
                 {&scale_, Needs::Picture, &Reader::ReadScale},
                 {&table_, Needs::Nothing, &Reader::ReadTable},
                 {&eccentricity_, Needs::PictureOrTable, &Reader::ReadEccentricity},
                 {&obliquity_, Needs::PictureOrTable, &Reader::ReadObliquity},
                 {&phase_, Needs::PictureOrTable, &Reader::ReadPhase},
                 {&longitude_, Needs::Table, &Reader::ReadLongitude},
                 {&projector_, Needs::PictureOrWindow, nullptr}}};
    }

    // QCommandLineParser expects the program name as the first element, so a fixed one is placed
    // in front of the user's arguments.
    std::optional<QString> Check(const QStringList& arguments, Request& request) {
        if (!parser_.parse(QStringList{QStringLiteral("zeitgleichung")} + arguments)) {
            return ParseFailure(arguments);
        }
        // Duplicate and blank values are refused even beside --hilfe or --version, because this
        // check runs before those two are looked at.
        if (std::optional<QString> error = EachValueOnce()) {
            return error;
        }
        // --hilfe wins over --version, and both win over every output option. Neither of them is
        // checked against the Needs table.
        if (parser_.isSet(help_)) {
            request.Chosen = Job::Help;
            return std::nullopt;
        }
        if (parser_.isSet(version_)) {
            request.Chosen = Job::Version;
            return std::nullopt;
        }
        // The projector switch is recorded for every job that gets this far, including the window
        // job.
        request.Projector = parser_.isSet(projector_);
        const bool picture = parser_.isSet(picture_);
        const bool table = parser_.isSet(table_);
        for (const Rule& rule : Rules()) {
            // Example: "--groesse 800x600" without --bild stops here with "--groesse gilt nur
            // zusammen mit --bild". The first rule in table order is the one reported.
            if (parser_.isSet(*rule.option) && !Allowed(rule.needs, picture, table)) {
                return OnlyWith(*rule.option, rule.needs);
            }
        }
        // Every value option except --bild and --tabelle needs one of those two, so it was already
        // refused above. A window request therefore carries only Projector.
        if (!picture && !table) {
            request.Chosen = Job::Window;
            return std::nullopt;
        }
        // The window ignores plain arguments, as it always has; beside a file job one is
        // most likely a mistyped option value and must not be dropped silently.
        if (!parser_.positionalArguments().isEmpty()) {
            return QStringLiteral("unerwartetes Argument ") +
                   Quoted(parser_.positionalArguments().constFirst()) + HelpHint;
        }
        request.Chosen = Job::Files;
        // Values are read in table order and the first failing validator ends the check. Switches
        // have no validator and are skipped.
        for (const Rule& rule : Rules()) {
            if (rule.validator != nullptr && parser_.isSet(*rule.option)) {
                if (std::optional<QString> error =
                        (this->*rule.validator)(parser_.value(*rule.option), request)) {
                    return error;
                }
            }
        }
        return std::nullopt;
    }

    // What QCommandLineParser refused: an unknown option, a value given to an option that takes
    // none, or an option that takes a value ending the line.
    QString ParseFailure(const QStringList& arguments) const {
        // An unknown option is reported before any other parse failure, and it is quoted with the
        // dashes the user typed.
        if (!parser_.unknownOptionNames().isEmpty()) {
            return QStringLiteral("unbekannte Option ") +
                   Quoted(AsGiven(arguments, parser_.unknownOptionNames().constFirst())) + HelpHint;
        }
        // A "=value" given to a switch is the second kind of failure the parser refuses. Example:
        // "--beamer=ja" gives „--beamer“ nimmt keinen Wert.
        for (const QString& argument : arguments) {
            const QString name = OptionName(argument);
            if (argument.contains(QLatin1Char('=')) &&
                (help_.names().contains(name) || version_.names().contains(name) ||
                 projector_.names().contains(name))) {
                return Quoted(AsGiven(arguments, name)) + QStringLiteral(" nimmt keinen Wert") +
                       HelpHint;
            }
        }
        // With neither of the first two causes found, the last argument is taken to be a value
        // option missing its value.
        return QStringLiteral("nach ") + Quoted(arguments.constLast()) +
               QStringLiteral(" fehlt der Wert") + HelpHint;
    }

    // An option that takes a value, given twice or with nothing but blanks.
    std::optional<QString> EachValueOnce() const {
        for (const Rule& rule : Rules()) {
            if (rule.validator == nullptr) {
                continue;
            }
            // parser_.values lists every occurrence of the option. Example: "--phase 1 --phase 2"
            // gives two values and so the "mehrfach" message.
            const QStringList values = parser_.values(*rule.option);
            const QString name = "--" + rule.option->names().constFirst();
            if (values.size() > 1) {
                return Quoted(name) + QStringLiteral(" ist mehrfach angegeben");
            }
            // A value made only of blanks, such as "--bild ' '", is reported as missing, like an
            // option at the end of the line.
            if (values.size() == 1 && values.constFirst().trimmed().isEmpty()) {
                return QStringLiteral("nach ") + Quoted(name) + QStringLiteral(" fehlt der Wert") +
                       HelpHint;
            }
        }
        return std::nullopt;
    }

    // Needs::Nothing always passes. PictureOrWindow fails only for a table job without a picture,
    // so --beamer is refused beside --tabelle alone.
    static bool Allowed(Needs needs, bool picture, bool table) {
        switch (needs) {
        case Needs::Picture:
            return picture;
        case Needs::Table:
            return table;
        case Needs::PictureOrTable:
            return picture || table;
        case Needs::PictureOrWindow:
            return picture || !table;
        case Needs::Nothing:
            break;
        }
        return true;
    }

    // PictureOrTable shares the final message with Nothing. Allowed never refuses Nothing, so only
    // PictureOrTable reaches that message.
    static QString OnlyWith(const QCommandLineOption& option, Needs needs) {
        const QString name = "--" + option.names().constFirst();
        switch (needs) {
        case Needs::Picture:
            return name + QStringLiteral(" gilt nur zusammen mit --bild");
        case Needs::Table:
            return name + QStringLiteral(" gilt nur zusammen mit --tabelle");
        case Needs::PictureOrWindow:
            return name + QStringLiteral(" gilt nur für das Fenster und zusammen mit --bild");
        case Needs::PictureOrTable:
        case Needs::Nothing:
            break;
        }
        return name + QStringLiteral(" gilt nur zusammen mit --bild oder --tabelle");
    }

    std::optional<QString> ReadPicture(const QString& name, Request& request) const {
        // The extension decides the format later in PictureWriter, so the name must end in one of
        // the two.
        if (!EndsWith(name, ".png") && !EndsWith(name, ".bmp")) {
            return QStringLiteral("die Bilddatei ") + Quoted(name) +
                   QStringLiteral(" muss auf .png oder .bmp enden");
        }
        // The name is stored as the bytes the user passed, so a name that is not UTF-8 still names
        // the same file.
        request.PictureFile = NameBytes(name);
        return std::nullopt;
    }

    std::optional<QString> ReadSize(const QString& given, Request& request) const {
        // The parsed width and height are written into the request even when the range check below
        // then refuses them.
        if (!ReadWidthAndHeight(given, request.Width, request.Height)) {
            return QStringLiteral("die Größe ") + Quoted(given) +
                   QStringLiteral(" hat nicht die Form BREITExHÖHE, etwa 1920x1080");
        }
        if (request.Width < MinWidth || request.Height < MinHeight || request.Width > MaxWidth ||
            request.Height > MaxHeight) {
            return QStringLiteral("die Größe ") + Quoted(given) +
                   QStringLiteral(" liegt nicht zwischen %1x%2 und %3x%4")
                       .arg(MinWidth)
                       .arg(MinHeight)
                       .arg(MaxWidth)
                       .arg(MaxHeight);
        }
        return std::nullopt;
    }

    // Read after the size: the scale limits the size in device pixels.
    std::optional<QString> ReadScale(const QString& given, Request& request) const {
        const std::optional<Parameter> scale = ReadNumber(given);
        if (!scale) {
            return NotANumber(scale_);
        }
        // The value must be a whole number of ScaleSteps: a value between two steps leaves a
        // fraction in the quotient, so Floor changes it.
        const Real steps = scale->Value / ScaleStep;
        if (scale->Value < MinScale || scale->Value > MaxScale || steps != real::Floor(steps)) {
            return QStringLiteral("die Skalierung ") + Quoted(given.trimmed()) +
                   QStringLiteral(" ist keine der Stufen 1; 1,25; 1,5 … 4");
        }
        request.Scale = static_cast<double>(scale->Value);
        // The picture has the device pixels of the screen, rounded as the screen rounds them.
        const auto device = [&](int logical) {
            return platform::Canvas::DevicePixels(logical, request.Scale);
        };
        // Both the logical size and its device-pixel size must stay within MaxWidth by MaxHeight.
        // A size that passes ReadSize can still fail here at a larger scale.
        if (device(request.Width) > MaxWidth || device(request.Height) > MaxHeight) {
            return QStringLiteral("die Größe %1x%2 mit der Skalierung %3 ergibt ein Bild von "
                                  "%4x%5 Pixeln, größer als %6x%7")
                .arg(request.Width)
                .arg(request.Height)
                .arg(given.trimmed())
                .arg(device(request.Width))
                .arg(device(request.Height))
                .arg(MaxWidth)
                .arg(MaxHeight);
        }
        return std::nullopt;
    }

    // Read after the picture: the two files must differ.
    std::optional<QString> ReadTable(const QString& name, Request& request) const {
        // A table name with an image extension is refused before it is compared with the picture
        // name.
        if (EndsWith(name, ".png") || EndsWith(name, ".bmp")) {
            return QStringLiteral("die Tabellendatei ") + Quoted(name) +
                   QStringLiteral(" darf nicht auf .png oder .bmp enden");
        }
        request.TableFile = NameBytes(name);
        // PictureFile is already filled here, because the picture rule comes first in the table
        // and its validator has run by now.
        if (parser_.isSet(picture_) &&
            imagefile::SameOutput(request.PictureFile, request.TableFile)) {
            return QStringLiteral("--bild und --tabelle nennen dieselbe Datei ") + Quoted(name);
        }
        return std::nullopt;
    }

    // The given text and its value are kept together, and Answers in ChartPicture later types the
    // text back into the parameter entry.
    std::optional<QString> ReadEccentricity(const QString& given, Request& request) const {
        return ReadInRange(eccentricity_, given, ParameterRanges::Parameter::Eccentricity,
                           request.Parameters.Eccentricity);
    }

    std::optional<QString> ReadObliquity(const QString& given, Request& request) const {
        return ReadInRange(obliquity_, given, ParameterRanges::Parameter::Obliquity,
                           request.Parameters.Obliquity);
    }

    std::optional<QString> ReadPhase(const QString& given, Request& request) const {
        return ReadInRange(phase_, given, ParameterRanges::Parameter::Phase,
                           request.Parameters.Phase);
    }

    std::optional<QString> ReadLongitude(const QString& given, Request& request) const {
        // A temporary is used because Request.Longitude holds only the number. On success the
        // optional is always filled, so the dereference below is sound.
        std::optional<Parameter> longitude;
        if (std::optional<QString> error =
                ReadInRange(longitude_, given, ParameterRanges::Parameter::Longitude, longitude)) {
            return error;
        }
        request.Longitude = longitude->Value;
        return std::nullopt;
    }

    // A number of the one table of ranges.
    std::optional<QString> ReadInRange(const QCommandLineOption& option, const QString& given,
                                       ParameterRanges::Parameter parameter,
                                       std::optional<Parameter>& target) const {
        // The target is set even for an out-of-range value, and it stays set when the range
        // message is returned.
        target = ReadNumber(given);
        if (!target) {
            return NotANumber(option);
        }
        // All four parameters take their limits and the text of their messages from one table,
        // ParameterRanges.
        const ParameterRanges::Range& range = ParameterRanges::RangeOf(parameter);
        if (!range.Contains(target->Value)) {
            return OutOfRange(option, range);
        }
        return std::nullopt;
    }

    QString NotANumber(const QCommandLineOption& option) const {
        // The message quotes the raw value as the parser holds it, blanks included, not the
        // trimmed text that was read.
        return QStringLiteral("der Wert ") + Quoted(parser_.value(option)) +
               QStringLiteral(" von --") + option.names().constFirst() +
               QStringLiteral(" ist keine Zahl");
    }

    QString OutOfRange(const QCommandLineOption& option,
                       const ParameterRanges::Range& range) const {
        // range.Text is UTF-8 and gives the bounds as the user should read them.
        return QStringLiteral("der Wert ") + Quoted(parser_.value(option)) +
               QStringLiteral(" von --") + option.names().constFirst() +
               QStringLiteral(" liegt nicht im Bereich ") + QString::fromUtf8(range.Text);
    }

    QCommandLineParser parser_;
    // The option names avoid umlauts so they can be typed on any keyboard. The third argument is
    // the value name shown in the parser's own help.
    const QCommandLineOption picture_{QStringLiteral("bild"), QString(), QStringLiteral("DATEI")};
    const QCommandLineOption size_{QStringLiteral("groesse"), QString(), QStringLiteral("BxH")};
    const QCommandLineOption scale_{QStringLiteral("skalierung"), QString(), QStringLiteral("F")};
    const QCommandLineOption table_{QStringLiteral("tabelle"), QString(), QStringLiteral("DATEI")};
    const QCommandLineOption eccentricity_{QStringLiteral("exzentrizitaet"), QString(),
                                           QStringLiteral("E")};
    const QCommandLineOption obliquity_{QStringLiteral("schiefe"), QString(),
                                        QStringLiteral("GRAD")};
    const QCommandLineOption phase_{QStringLiteral("phase"), QString(), QStringLiteral("GRAD")};
    const QCommandLineOption longitude_{QStringLiteral("laenge"), QString(),
                                        QStringLiteral("GRAD")};
    const QCommandLineOption projector_{QStringLiteral("beamer")};
    // The German and the English names set the same option.
    const QCommandLineOption help_{QStringList{QStringLiteral("hilfe"), QStringLiteral("help")}};
    const QCommandLineOption version_{QStringLiteral("version")};
};

} // namespace

// Turns the checked run parameters into the presentation's inputs.
EotProgram::EquationParameters EquationValues(const RunParameters& run) {
    EotProgram::EquationParameters parameters;
    parameters.UserEccentricitySet = run.Eccentricity.has_value();
    parameters.UserEccentricity = run.Eccentricity ? run.Eccentricity->Value : 0;
    parameters.UserObliquitySet = run.Obliquity.has_value();
    // Obliquity and phase are given in degrees and stored in radians. Example: 23.44° becomes
    // about 0.409 rad. Eccentricity has no unit and is passed through unchanged.
    parameters.UserObliquity = run.Obliquity ? run.Obliquity->Value * Angles::DegToRad : 0;
    // Phase has no flag of its own: when it is not given, a shift of zero leaves the two
    // influences unshifted.
    parameters.PhaseShift = run.Phase ? run.Phase->Value * Angles::DegToRad : 0;
    return parameters;
}

Request Parse(const QStringList& arguments) {
    // A new Reader is built for each call, because a QCommandLineParser keeps the results of its
    // last parse.
    return Reader().Read(arguments);
}

QString DecodeArgument(const std::string& bytes) {
    QString text;
    for (std::size_t at = 0; at < bytes.size();) {
        // The first byte is saved before decoding, because it is what the fallback below keeps.
        const auto first = static_cast<unsigned char>(bytes[at]);
        if (const std::optional<char32_t> character = text::NextUtf8Character(bytes, at)) {
            text.append(QString::fromUcs4(&*character, 1));
        } else {
            // A byte that is no UTF-8 is kept where no character can be: a lone low surrogate.
            text.append(QChar(static_cast<char16_t>(0xDC00 + first)));
        }
    }
    return text;
}

QStringList ArgumentsOf(int argc, char** argv) {
    QStringList arguments;
    // Starts at 1 because argv[0] is the program's path, not an argument.
    for (int i = 1; i < argc; ++i) {
        arguments.append(DecodeArgument(argv[i]));
    }
    return arguments;
}

// The option names here must match the QCommandLineOption names in Reader, and the ranges the ones
// in ParameterRanges and the size limits. Nothing checks this.
std::string UsageText() {
    return "Aufrufe:\n"
           "  zeitgleichung [--beamer]        das Programm im Fenster: Titelseite, Fragen, "
           "Animation\n"
           "  zeitgleichung --bild DATEI [--groesse BxH] [--skalierung F] [--exzentrizitaet E]\n"
           "                [--schiefe GRAD] [--phase GRAD] [--beamer]\n"
           "  zeitgleichung --tabelle DATEI [--exzentrizitaet E] [--schiefe GRAD] [--phase GRAD] "
           "[--laenge GRAD]\n"
           "  zeitgleichung --hilfe | --help | --version\n"
           "\n"
           "Optionen:\n"
           "  --bild DATEI          das Bild am Ende eines Durchlaufs, ohne Fenster: PNG für\n"
           "                        DATEI.png, BMP für DATEI.bmp\n"
           "  --groesse BxH         Breite x Höhe des Bildschirms in Pixeln (Vorgabe 1920x1080,\n"
           "                        320x240 bis 7680x4320)\n"
           "  --skalierung F        das Bild mit F-facher Auflösung, wie auf einem Bildschirm mit\n"
           "                        dieser Skalierung: 1 bis 4 in Schritten von 0,25 (Vorgabe 1);\n"
           "                        die Pixel des Bildes (Größe mal F) höchstens 7680x4320\n"
           "  --tabelle DATEI       die Werte jedes Tages 2002 um 12:00 Uhr MEZ als CSV-Tabelle\n"
           "                        (UTF-8, Trennzeichen „;“, Dezimalkomma)\n"
           "  --exzentrizitaet E    Exzentrizität der Erdbahn, von 0 bis unter 1 (sonst die\n"
           "                        berechnete)\n"
           "  --schiefe GRAD        Schiefe der Ekliptik in Grad, von 0 bis 90 (sonst die\n"
           "                        berechnete)\n"
           "  --phase GRAD          Phasenverschiebung der beiden Einflüsse in Grad, von -180\n"
           "                        bis 180 (sonst 0)\n"
           "  --laenge GRAD         geographische Länge in Grad Ost, von -180 bis 180: die\n"
           "                        Tabelle bekommt die Korrektur der Sonnenuhr für diesen Ort\n"
           "  --beamer              Farben für Beamer und Rot-Grün-Sehschwäche: kräftig, auf Weiß\n"
           "                        gut lesbar, dünne Kurven breiter (Fenster und --bild)\n"
           "  --hilfe, --help       diese Hilfe\n"
           "  --version             Name und Version\n"
           "\n"
           "Zahlen mit Dezimalpunkt oder Dezimalkomma. Eine vorhandene Datei wird ersetzt.\n"
           "Beispiele:\n"
           "  zeitgleichung --bild zeitgleichung.png --groesse 1280x720 --exzentrizitaet 0,05\n"
           "  zeitgleichung --bild folie.png --groesse 1920x1080 --skalierung 2\n"
           "  zeitgleichung --tabelle jahr2002.csv --laenge 13,4\n";
}

std::string VersionLine() {
    return std::string("zeitgleichung ") + zeit::Version;
}

// Printed after the version line by whatever handles --version.
std::string LicenceText() {
    return "Lizenz GPLv3+: GNU GPL Version 3 oder neuer <https://gnu.org/licenses/gpl.html>.\n"
           "Dies ist freie Software: Sie können sie verändern und weitergeben.\n"
           "Es gibt KEINE GARANTIE, soweit gesetzlich zulässig.\n";
}

} // namespace CommandLine
