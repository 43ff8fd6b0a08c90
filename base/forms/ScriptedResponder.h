#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Stands in for the user in tests: once started, every dialog, question and balloon of the program is
// recorded here and answered from a queue instead of being shown. No test ever waits on a modal window.
struct ShownDialog
{
    QString kind; // "MyDialog", "MessageDlg", "Balloon", ...
    QString caption;
    QString text;
    QString detail;
    QStringList buttons; // keys of the buttons offered, e.g. "Yes", "No", "Ok"
    QString answer;      // the key of the button that answered
};

namespace ScriptedResponder {
void start();
void stop();
bool active();
// Answers the next dialogs in order with these button keys; when the queue is empty a dialog gets its
// default answer.
void queueAnswer(const QString &buttonKey);
QList<ShownDialog> shown();
// The texts of the dialogs shown, in order.
QStringList shownTexts();
// "kind: text" of each dialog shown (its caption where it has no text), in order.
QStringList shownSummaries();
void clear();

// For the dialogs themselves: records the dialog and returns the key that answers it.
QString respond(ShownDialog dialog, const QString &defaultAnswer);
// Records what the program did without asking (for example ending itself); takes no answer.
void note(const ShownDialog &dialog);
} // namespace ScriptedResponder
