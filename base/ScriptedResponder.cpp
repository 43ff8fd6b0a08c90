#include "ScriptedResponder.h"

namespace {
bool isActive = false;
QStringList answers;
QList<ShownDialog> record;
} // namespace

namespace ScriptedResponder {
void start()
{
    isActive = true;
    clear();
}

void stop()
{
    isActive = false;
    clear();
}

bool active()
{
    return isActive;
}

void queueAnswer(const QString &buttonKey)
{
    answers << buttonKey;
}

QList<ShownDialog> shown()
{
    return record;
}

void clear()
{
    answers.clear();
    record.clear();
}

QString respond(ShownDialog dialog, const QString &defaultAnswer)
{
    dialog.answer = answers.isEmpty() ? defaultAnswer : answers.takeFirst();
    record << dialog;
    return dialog.answer;
}

void note(const ShownDialog &dialog)
{
    record << dialog;
}
} // namespace ScriptedResponder
