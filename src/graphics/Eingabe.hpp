#pragma once
// The modal input dialog "Eingabe": a prompt, one edit field, "OK" and "Abbruch".

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace Eingabe {

class TEingabeDialog : public QDialog {
    Q_OBJECT
public:
    explicit TEingabeDialog(QWidget* parent = nullptr);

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

void CreateDialog();
void DestroyDialog();

} // namespace Eingabe
