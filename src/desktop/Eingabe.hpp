#pragma once
// The modal input dialog "Eingabe": a prompt, one edit field, "OK" and "Abbruch".

#include <cstdint>
#include <string>

#include <QDialog>
#include <QMargins>
#include <QPoint>
#include <QRect>

#include "graphics/GraphCore.hpp"

class QLabel;
class QLineEdit;
class QPushButton;

namespace Eingabe {

class TEingabeDialog : public QDialog {
    Q_OBJECT
public:
    // The dialog of `graphics`, over `parent`.
    TEingabeDialog(GraphCore::Graphics& graphics, QWidget* parent);
    ~TEingabeDialog() override;

    QLabel* Label1 = nullptr;
    QLineEdit* Edit = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* EscBtn = nullptr;
    bool FirstShowing = true; // the first showing is centred on the screen
    // The width of Edit that the next question's layout rule starts from, in pixels: the width
    // the rule gave, before the dialog was narrowed to fit the screen (121 before the first).
    int32_t CarriedEditWidth = 121;

    // Places the dialog, frame included, in the middle of `area` (screen pixels), inside the
    // screen's available area. Once the window system has added its frame (after the first
    // showing), the dialog is placed again with its real outer size.
    void CentreIn(const QRect& area);
    // The window manager's frame around the dialog as last seen, in pixels (none before).
    QMargins Frame() const { return frame_; }

    // On activation: focus the edit field and select its whole text.
    void Naechster();
    // Ends the program: the question closes unanswered (see Ask).
    void EscBtnClick();
    // The program has been asked to end (here or elsewhere): no answer is to be taken.
    bool EndsProgram() const { return graphics_.EndRequested; }

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void reject() override; // Esc

private:
    GraphCore::Graphics& graphics_;
    QPoint CentredTopLeft() const; // of the frame, for the dialog's present outer size
    QPoint ClientTopLeft() const;  // of the client area, in the same place
    QMargins WindowFrame() const;  // the frame the window manager reports now, pixels
    void PlaceCentred();
    QRect centreArea_;   // where the dialog stands in the middle; empty: not placed by us
    QMargins frame_;     // the window manager's frame around the dialog, pixels; none known yet
    int placements_ = 0; // moves in this showing, to stop should the window system disagree
};

// Widths and horizontal positions of the dialog for one question, in pixels.
struct TDialogLayout {
    int32_t Width;      // the dialog
    int32_t OKLeft;     // left of OKBtn
    int32_t EscLeft;    // left of EscBtn
    int32_t EditLeft;   // left of Edit
    int32_t EditWidth;  // width of Edit
    int32_t LabelLeft;  // left of Label1
    int32_t LabelWidth; // width of Label1
};

// The layout for a prompt `promptWidth` pixels wide and a text of `textLength` characters, when
// Edit is `editWidth` pixels wide from the previous question (121 before the first).
TDialogLayout DialogLayout(int32_t promptWidth, int32_t textLength, int32_t editWidth,
                           int32_t okWidth = 81, int32_t escWidth = 89);

// The layout narrowed to at most `maxWidth` pixels (the screen's available width without the
// frame): the buttons move closer, Edit and Label1 narrow (Edit scrolls its text).
TDialogLayout LimitDialogWidth(const TDialogLayout& layout, int32_t maxWidth, int32_t okWidth = 81,
                               int32_t escWidth = 89);

// Asks in the dialog, over `window` (the main window, or nullptr): lays the dialog out for the
// prompt and the text, places it, runs it modally and returns the text confirmed. Windows-1252.
// Raises platform::ProgramEnding when the program was ended while the question was open.
std::string Ask(TEingabeDialog& dialog, QWidget* window, const std::string& Prompt,
                const std::string& Text);

// The input dialog of `graphics`, nullptr before FensterGraf::CreateMainWindow (or on another
// platform).
TEingabeDialog* Dialog(const GraphCore::Graphics& graphics);

} // namespace Eingabe
