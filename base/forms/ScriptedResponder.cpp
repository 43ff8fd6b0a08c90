#include "forms/ScriptedResponder.h"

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

QStringList shownTexts()
{
    QStringList texts;
    for (const ShownDialog &d : std::as_const(record))
        texts << d.text;
    return texts;
}

QStringList shownSummaries()
{
    QStringList summaries;
    for (const ShownDialog &d : std::as_const(record))
        summaries << d.kind + QStringLiteral(": ") + (d.text.isEmpty() ? d.caption : d.text);
    return summaries;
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
