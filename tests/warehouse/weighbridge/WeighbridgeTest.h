#pragma once

// What the weighbridge's server tests share: acting as a user of a company, and the outcome of a call.

#include "ScalePty.h"
#include "UserRoles.h"
#include "data/Session.h"
#include "documents/Unit_Clr_CellarDocumentsData.h"
#include "weighbridge/Unit_Clr_BasculePort.h"

#include <QSignalSpy>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

namespace WeighbridgeTest {
inline const QString Password = QStringLiteral("Pass 1234!");

// The main connection as that user, and the session's user and company with it.
inline void pAs(int user, int company = 1)
{
    QCOMPARE(UserRoles::fConnectAs(company, user, Password), QString());
    Session.CompanyCode = company;
    Session.UserCode = user;
}

// A statement on the main connection, as the session's user runs it: empty when it went through.
inline QString fAsUser(const QString &sql)
{
    QSqlQuery q(QSqlDatabase::database(Connection::Main));
    return q.exec(sql) ? QString() : q.lastError().databaseText();
}

// Empty when the call went through, else "line:message" (0 for the whole document) or "sql:message".
template <typename F> QString fRefusal(F &&call)
{
    try {
        call();
    } catch (const CellarDocumentRefused &e) {
        return QStringLiteral("%1:%2").arg(e.Line).arg(e.text);
    } catch (const SqlError &e) {
        return QStringLiteral("sql:") + e.text;
    }
    return {};
}

// One weight the simulated scale sends, as the reader gives it; empty when none came.
inline QString fReadWeight(TBasculeReader &reader, ScalePty &scale, const QByteArray &frame)
{
    QSignalSpy spy(&reader, &TBasculeReader::weightRead);
    if (!reader.fStart()) return QString();
    scale.fSend(frame);
    return spy.wait(3000) ? spy.first().at(1).value<Money>().toString() : QString();
}
} // namespace WeighbridgeTest
