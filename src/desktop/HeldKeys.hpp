#pragma once
// A key held down: the keyboard repeats its press (auto-repeat) until it is released, some 25
// times a second. For the commands that a repetition would multiply (a new entry whose question
// the next repetition ends with "Abbruch", a pause ended at once, a screenshot each repetition) a
// hold is one press; and a key still held from before the question dialog appeared does not
// answer it.

#include <cstdint>
#include <map>
#include <set>

#include <QObject>

class QKeyEvent;
class QWidget;

namespace HeldKeys {

// Whether a repeated press of the main window giving `character` (its Windows-1252 code) counts
// as a press of its own: not for Esc, "p" and "s". Every other key repeats, so that a held key
// still steps in single-step mode.
bool RepeatCounts(int character);

// Tells the repetitions of a held key from new presses. Qt flags a repetition (isAutoRepeat),
// but on X11 only when the X server's release and press of a repetition reach it together; a
// press that comes alone is unflagged. Such a pair shares its timestamp, while a new press comes
// at least a few milliseconds after its release, so a press with the timestamp of its key's
// last release is a repetition too.
class KeyRepeats {
public:
    void NoteRelease(const QKeyEvent& release);
    bool IsRepetition(const QKeyEvent& press) const;

private:
    std::map<int, uint64_t> releasedAt_; // Qt key code: timestamp of its last release, ms
};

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
    KeyRepeats repeats_;
};

} // namespace HeldKeys
