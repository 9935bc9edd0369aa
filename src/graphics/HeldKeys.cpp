// Held keys: one press for the commands that must not repeat, and no answer to a dialog from a
// key held down before it appeared.

#include "graphics/HeldKeys.hpp"

#include <QEvent>
#include <QKeyEvent>
#include <QWidget>

namespace HeldKeys {

bool RepeatCounts(int character) {
    return character != 27 && character != 'p' && character != 's';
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
        const auto* key = static_cast<QKeyEvent*>(event);
        if (!key->isAutoRepeat()) {
            pressedSinceShown_.insert(key->key());
            return false;
        }
        return pressedSinceShown_.count(key->key()) == 0;
    }
    case QEvent::KeyRelease:
        return pressedSinceShown_.count(static_cast<QKeyEvent*>(event)->key()) == 0;
    default:
        return false;
    }
}

} // namespace HeldKeys
