#pragma once

// What a form told the user in a test, and the rights it may check.

#include "UserRoles.h"
#include "forms/ScriptedResponder.h"

#include <QList>
#include <QStringList>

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
