#include "controls/MyFixKeyboard.h"

#include "text/Unit_Keyboard.h"

#include <QAbstractButton>
#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>

TMyFixKeyboard::TMyFixKeyboard(QWidget *form) : QObject(form), FForm(form)
{
    // Keys go to the focused control, not to the form: watch them on their way there.
    qApp->installEventFilter(this);
}

bool TMyFixKeyboard::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::InputMethod) return false;
    auto *control = qobject_cast<QWidget *>(watched);
    if (!control || !(control == FForm || FForm->isAncestorOf(control))) return false;

    if (event->type() == QEvent::InputMethod) {
        auto *input = static_cast<QInputMethodEvent *>(event);
        input->setCommitString(fNormalizePersian(input->commitString()), input->replacementStart(),
                               input->replacementLength());
        return false;
    }

    auto *key = static_cast<QKeyEvent *>(event);
    const bool enter = (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
                       !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (enter && UseEnter) {
        // Pressed here: a button that is not a dialog's default passes Enter on to its parent, which
        // would turn it into a move away from the button.
        if (auto *button = qobject_cast<QAbstractButton *>(control)) {
            button->click();
            return true;
        }
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QCoreApplication::sendEvent(control->window(), &tab);
        return true;
    }
    const QString text = fNormalizePersian(key->text());
    if (text == key->text()) return false;
    // The typed text cannot be changed in place: the control gets the same key with the other letter.
    QKeyEvent normalised(key->type(), key->key(), key->modifiers(), key->nativeScanCode(),
                         key->nativeVirtualKey(), key->nativeModifiers(), text, key->isAutoRepeat(),
                         key->count());
    QCoreApplication::sendEvent(control, &normalised);
    return true;
}
