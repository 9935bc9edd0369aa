// Held keys: one press for the commands that must not repeat, and no answer to a dialog from a
// key held down before it appeared.

#include "desktop/HeldKeys.hpp"

#include <QEvent>
#include <QKeyEvent>
#include <QWidget>

namespace HeldKeys {

bool RepeatCounts(int character) {
    return character != 27 && character != 'p' && character != 's';
}

void KeyRepeats::NoteRelease(const QKeyEvent& release) {
    releasedAt_[release.key()] = release.timestamp();
}

// A timestamp of 0 is none (events made by a program rather than the window system).
bool KeyRepeats::IsRepetition(const QKeyEvent& press) const {
    if (press.isAutoRepeat()) {
        return true;
    }
    const auto released = releasedAt_.find(press.key());
    return press.timestamp() != 0 && released != releasedAt_.end() &&
           released->second == press.timestamp();
}

FreshKeysOnly::FreshKeysOnly(QWidget* dialog) : QObject(dialog), dialog_(dialog) {
    dialog->installEventFilter(this);
    for (QWidget* control : dialog->findChildren<QWidget*>()) {
        control->installEventFilter(this);
    }
}

bool FreshKeysOnly::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::Show:
        if (watched == dialog_) {
            pressedSinceShown_.clear();
        }
        return false;
    case QEvent::KeyPress: {
        const auto& press = static_cast<const QKeyEvent&>(*event);
        if (pressedSinceShown_.count(press.key()) != 0) {
            return false;
        }
        if (repeats_.IsRepetition(press)) {
            return true;
        }
        pressedSinceShown_.insert(press.key());
        return false;
    }
    case QEvent::KeyRelease: {
        const auto& release = static_cast<const QKeyEvent&>(*event);
        repeats_.NoteRelease(release);
        return pressedSinceShown_.count(release.key()) == 0;
    }
    default:
        return false;
    }
}

} // namespace HeldKeys
