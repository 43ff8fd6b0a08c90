#pragma once

// What a form told the user in a test, and the rights it may check.

#include "UserRoles.h"
#include "forms/ScriptedResponder.h"

#include <QList>
#include <QStringList>
#include <QTest>

// The texts of the messages shown, balloons aside.
inline QStringList fShownMessages()
{
    QStringList texts;
    for (const ShownDialog &d : ScriptedResponder::shown())
        if (d.kind != QLatin1String("Balloon")) texts << d.text;
    return texts;
}

// The session's user (1 of company 1) holds exactly these rights.
inline bool fGrantOnly(const QList<int> &rights)
{
    if (!UserRoles::fRun(QStringLiteral("DELETE FROM Tbl_Main_DefineAccessUser"))) return false;
    for (int right : rights)
        if (!UserRoles::fRun(QStringLiteral("INSERT INTO Tbl_Main_DefineAccessUser VALUES (1, 1, ?)"),
                             {right}))
            return false;
    return true;
}

// The cases of a save refused because another writer changed the record since the window read it: the
// user has it read again (column "reload" true) or keeps the edit.
inline void pChangedElsewhereRows()
{
    QTest::addColumn<bool>("reload");
    QTest::newRow("read again") << true;
    QTest::newRow("kept") << false;
}

// The answers to such a refusal: its message taken, then whether to read the record again.
inline void pAnswerChangedElsewhere(bool reload)
{
    ScriptedResponder::clear();
    ScriptedResponder::queueAnswer(QStringLiteral("Ok"));
    ScriptedResponder::queueAnswer(reload ? QStringLiteral("Yes") : QStringLiteral("No"));
}
