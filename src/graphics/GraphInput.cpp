// The program's input: the key buffer that the main window fills and the modal question dialog.

#include <algorithm>
#include <deque>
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
#include "text/Numbers.hpp"
#include "text/TextCode.hpp"

namespace GraphCore {

namespace {

QScreen* MainScreen(const FensterGraf::TGrundfenster* Grundfenster) {
    if (Grundfenster != nullptr && Grundfenster->screen() != nullptr) {
        return Grundfenster->screen();
    }
    return QGuiApplication::primaryScreen();
}

} // namespace

int32_t Graphics::NextKey() {
    std::string& buffer = KeyBuffer;
    if (buffer.empty()) {
        return 0;
    }
    const auto code = static_cast<uint8_t>(buffer.front());
    buffer.erase(0, 1);
    return code;
}

bool Graphics::KeyWaiting() const {
    return !KeyBuffer.empty();
}

void Graphics::SetTypedAnswers(const std::vector<std::string>& answers) {
    typedAnswers.emplace(answers.begin(), answers.end());
}

void Graphics::ClearTypedAnswers() {
    typedAnswers.reset();
}

void Graphics::AskString(const std::string& Prompt, std::string& Text) {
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
    Eingabe::TEingabeDialog* dialog = EingabeDialog;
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
    const QRect available = MainScreen(Grundfenster)->availableGeometry();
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
    if (dialog->FirstShowing || Grundfenster == nullptr) {
        dialog->CentreIn(MainScreen(Grundfenster)->geometry());
        dialog->FirstShowing = false;
    } else {
        const QWidget& main = *Grundfenster;
        dialog->CentreIn(QRect(main.mapToGlobal(QPoint(0, 0)), main.size()));
    }

    dialog->exec();
    Text = platform::ToCp1252(dialog->Edit->text());
    if (Grundfenster != nullptr) {
        Grundfenster->activateWindow();
    }
}

void Graphics::AskChar(const std::string& Prompt, char& Answer) {
    std::string text(1, Answer);
    AskString(Prompt, text);
    // The German yes written out, in any case and with blanks around it, is "j": by the rule of
    // the last character it would read as no. ("nein" ends in "n" and needs no rule.)
    if (QString::fromLatin1(text::WithoutOuterBlanks(text)).compare("ja", Qt::CaseInsensitive) ==
        0) {
        Answer = 'j';
        return;
    }
    // An empty answer keeps the previous character.
    if (!text.empty()) {
        Answer = text.back();
    }
}

} // namespace GraphCore
