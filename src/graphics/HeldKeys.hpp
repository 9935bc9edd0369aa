#pragma once
// A key held down: the keyboard repeats its press (auto-repeat) until it is released, about 30
// times a second. For the commands that a repetition would multiply (a new entry whose question
// the next repetition ends with "Abbruch", a pause ended at once, a screenshot each repetition) a
// hold is one press; and a key still held from before the question dialog appeared does not
// answer it.

#include <set>

#include <QObject>

class QWidget;

namespace HeldKeys {

// Whether a repeated press of the main window giving `character` (its Windows-1252 code) counts
// as a press of its own: not for Esc, "p" and "s". Every other key repeats, so that a held key
// still steps in single-step mode.
bool RepeatCounts(int character);

// Watches a dialog and the controls it has when this is made: the repetitions and the release of
// a key that was not pressed anew since the dialog was last shown are dropped. A key pressed in
// the dialog repeats as usual (a held Backspace goes on deleting), and a second press of Esc is a
// deliberate one.
class FreshKeysOnly : public QObject {
public:
    explicit FreshKeysOnly(QWidget* dialog);
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* dialog_;
    std::set<int> pressedSinceShown_; // Qt key codes
};

} // namespace HeldKeys
