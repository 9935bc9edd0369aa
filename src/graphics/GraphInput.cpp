// The program's input: the key buffer that the main window fills, the modal question dialog, and
// the reading of a real number from a typed text.

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <locale.h>
#include <optional>
#include <stdexcept>

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include "graphics/Eingabe.hpp"
#include "graphics/FensterGraf.hpp"
#include "graphics/GraphCore.hpp"
#include "text/TextCode.hpp"

namespace GraphCore {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The C locale for reading numbers, whatever locale the application runs in.
locale_t NumberLocale() {
    static const locale_t locale = newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(nullptr));
    return locale;
}

// Answers given ahead (SetTypedAnswers), oldest first; none set: the dialog asks.
std::optional<std::deque<std::string>> typedAnswers;

QScreen* MainScreen() {
    if (FensterGraf::Grundfenster != nullptr && FensterGraf::Grundfenster->screen() != nullptr) {
        return FensterGraf::Grundfenster->screen();
    }
    return QGuiApplication::primaryScreen();
}

} // namespace

int32_t NextKey() {
    std::string& buffer = FensterGraf::KeyBuffer;
    if (buffer.empty()) {
        return 0;
    }
    const auto code = static_cast<uint8_t>(buffer.front());
    buffer.erase(0, 1);
    return code;
}

bool KeyWaiting() {
    return !FensterGraf::KeyBuffer.empty();
}

void SetTypedAnswers(const std::vector<std::string>& answers) {
    typedAnswers.emplace(answers.begin(), answers.end());
}

void ClearTypedAnswers() {
    typedAnswers.reset();
}

void AskString(const std::string& Prompt, std::string& Text) {
    if (typedAnswers) {
        // A run without a user: the answer is taken as if typed and confirmed. Asking past the
        // last one would wait for nobody.
        if (typedAnswers->empty()) {
            throw std::logic_error("AskString without a typed answer left");
        }
        Text = typedAnswers->front();
        typedAnswers->pop_front();
        return;
    }
    Eingabe::TEingabeDialog* dialog = Eingabe::EingabeDialog;
    if (dialog == nullptr) {
        throw std::logic_error("AskString before the input dialog was created");
    }
    const QString prompt = platform::FromCp1252(Prompt);
    const QString text = platform::FromCp1252(Text);

    // Widths and horizontal places for this prompt and text; the width of Edit carries over from
    // the previous question. The edit field holds at most its maximum length of characters. The
    // dialog, frame included, is never wider than the screen's available area: Edit then scrolls.
    const int32_t promptWidth = dialog->Label1->fontMetrics().horizontalAdvance(prompt);
    const int32_t characters =
        std::min<int32_t>(static_cast<int32_t>(text.size()), dialog->Edit->maxLength());
    const int32_t okWidth = dialog->OKBtn->width();
    const int32_t escWidth = dialog->EscBtn->width();
    const Eingabe::TDialogLayout rule =
        Eingabe::DialogLayout(promptWidth, characters, dialog->CarriedEditWidth, okWidth, escWidth);
    dialog->CarriedEditWidth = rule.EditWidth;
    const QRect available = MainScreen()->availableGeometry();
    const int32_t frameWidth = dialog->Frame().left() + dialog->Frame().right();
    const Eingabe::TDialogLayout layout =
        Eingabe::LimitDialogWidth(rule, available.width() - frameWidth, okWidth, escWidth);

    dialog->setFixedSize(layout.Width, dialog->height());
    dialog->OKBtn->move(layout.OKLeft, dialog->OKBtn->y());
    dialog->EscBtn->move(layout.EscLeft, dialog->EscBtn->y());
    dialog->Edit->setGeometry(layout.EditLeft, dialog->Edit->y(), layout.EditWidth,
                              dialog->Edit->height());
    dialog->Edit->setText(text);
    dialog->Label1->setText(prompt);
    dialog->Label1->setGeometry(layout.LabelLeft, dialog->Label1->y(), layout.LabelWidth,
                                dialog->Label1->height());

    // The first question stands in the middle of the screen, every later one in the middle of
    // the main window's client area; the dialog's outer size, frame included, is centred.
    if (dialog->FirstShowing || FensterGraf::Grundfenster == nullptr) {
        dialog->CentreIn(MainScreen()->geometry());
        dialog->FirstShowing = false;
    } else {
        const QWidget& main = *FensterGraf::Grundfenster;
        dialog->CentreIn(QRect(main.mapToGlobal(QPoint(0, 0)), main.size()));
    }

    dialog->exec();
    Text = platform::ToCp1252(dialog->Edit->text());
    if (FensterGraf::Grundfenster != nullptr) {
        FensterGraf::Grundfenster->activateWindow();
    }
}

void AskChar(const std::string& Prompt, char& Answer) {
    std::string text(1, Answer);
    AskString(Prompt, text);
    // An empty answer keeps the previous character.
    if (!text.empty()) {
        Answer = text.back();
    }
}

// Reads [blanks] [sign] [digits] [. [digits]] [(E|e) [sign] digits], nothing after it. The text
// must not end after the blanks or after the sign. A form without digits before the exponent
// reads as 0. A number beyond the range of long double is an error at the position after the text.
void ParseReal(const std::string& Text, long double& Value, int32_t& ErrorPos) {
    Value = 0.0L;
    ErrorPos = 0;
    const size_t length = Text.size();
    const auto failAt = [&](size_t index) {
        ErrorPos = static_cast<int32_t>(index + 1);
        Value = 0.0L;
    };

    size_t i = 0;
    while (i < length && Text[i] == ' ') {
        ++i;
    }
    if (i == length) {
        failAt(length);
        return;
    }
    bool negative = false;
    if (Text[i] == '+' || Text[i] == '-') {
        negative = Text[i] == '-';
        ++i;
        if (i == length) {
            failAt(length);
            return;
        }
    }
    const size_t wholeStart = i;
    while (i < length && IsDigit(Text[i])) {
        ++i;
    }
    const std::string whole = Text.substr(wholeStart, i - wholeStart);
    std::string fraction;
    if (i < length && Text[i] == '.') {
        const size_t fractionStart = ++i;
        while (i < length && IsDigit(Text[i])) {
            ++i;
        }
        fraction = Text.substr(fractionStart, i - fractionStart);
    }
    std::string exponent;
    if (i < length && (Text[i] == 'E' || Text[i] == 'e')) {
        ++i;
        if (i < length && (Text[i] == '+' || Text[i] == '-')) {
            exponent.push_back(Text[i]);
            ++i;
        }
        if (i == length) {
            failAt(length);
            return;
        }
        if (!IsDigit(Text[i])) {
            failAt(i);
            return;
        }
        while (i < length && IsDigit(Text[i])) {
            exponent.push_back(Text[i]);
            ++i;
        }
    }
    if (i < length) {
        failAt(i);
        return;
    }

    if (whole.empty() && fraction.empty()) {
        Value = negative ? -0.0L : 0.0L;
        return;
    }
    std::string canonical = negative ? "-" : "";
    canonical += whole.empty() ? "0" : whole;
    canonical += '.';
    canonical += fraction.empty() ? "0" : fraction;
    if (!exponent.empty()) {
        canonical += 'e';
        canonical += exponent;
    }
    const long double value = strtold_l(canonical.c_str(), nullptr, NumberLocale());
    if (std::isinf(value)) {
        failAt(length);
        return;
    }
    Value = value;
}

} // namespace GraphCore
