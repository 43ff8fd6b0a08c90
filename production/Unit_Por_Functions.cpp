#include "Unit_Por_Functions.h"

#include "data/Unit_Connections.h"
#include "forms/Unit_Messages.h"

#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

QString fPorServerMessage(const QString &databaseText)
{
    QString text = databaseText.section(u'\n', 0, 0);
    text.remove(QRegularExpression(QStringLiteral("^[A-Z]+:\\s+")));
    return text;
}

bool fPorRun(const QString &sql, const QVariantList &values, QVariant *result)
{
    QSqlDatabase db = QSqlDatabase::database(Connection::Main);
    const bool own = db.transaction();
    QSqlQuery q(db);
    q.prepare(sql);
    for (const QVariant &v : values)
        q.addBindValue(v);
    if (!q.exec()) {
        const QString message = fPorServerMessage(q.lastError().databaseText());
        q.finish();
        if (own) db.rollback();
        pMsgError(message.isEmpty() ? q.lastError().text() : message);
        return false;
    }
    if (result) *result = q.next() ? q.value(0) : QVariant();
    q.finish();
    if (own && !db.commit()) {
        pMsgError(fPorServerMessage(db.lastError().databaseText()));
        db.rollback();
        return false;
    }
    return true;
}
