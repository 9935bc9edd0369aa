#pragma once
// The modal input dialog "Eingabe": a prompt, one edit field, "OK" and "Abbruch".

#include <cstdint>

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace Eingabe {

class TEingabeDialog : public QDialog {
    Q_OBJECT
public:
    explicit TEingabeDialog(QWidget* parent = nullptr);
    ~TEingabeDialog() override;

    QLabel* Label1 = nullptr;
    QLineEdit* Edit = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* EscBtn = nullptr;
    bool FirstShowing = true; // the first showing is centred on the screen

    // On activation: focus the edit field and select its whole text.
    void Naechster();
    // Ends the program.
    [[noreturn]] void EscBtnClick();

protected:
    bool event(QEvent* event) override;
    void reject() override; // Esc
};

extern TEingabeDialog* EingabeDialog;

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

void CreateDialog();
void DestroyDialog();

} // namespace Eingabe
