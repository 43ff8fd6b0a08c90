#include "Unit_Rep_Function.h"

#include "data/Session.h"
#include "data/Unit_Connections.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"

#include <QComboBox>
#include <QSqlDatabase>
#include <QSqlQuery>

namespace {
void pFill(QComboBox *box, const QString &sql)
{
    box->clear();
    QSqlQuery q = fOpenQuery(sql, {Session.CompanyCode});
    while (q.next())
        box->addItem(q.value(1).toString() + QStringLiteral(" - ") + q.value(2).toString(), q.value(0));
}
} // namespace

void pFillServers(QComboBox *box)
{
    pFill(box,
          QStringLiteral("SELECT ServerCode, ServerCode, coalesce(ServerDes, '') FROM Rep.Tbl_DefineServer "
                         "WHERE Company = ? AND Self <> 1 ORDER BY ServerCode"));
}

void pFillPublishers(QComboBox *box)
{
    pFill(box, QStringLiteral("SELECT PublisherCode, PublisherCode, coalesce(PublisherName, '') FROM "
                              "Rep.Tbl_DefinePublisher WHERE Company = ? ORDER BY PublisherCode"));
}

bool fReplicationCall(const QString &sql, const QVariantList &values, const QString &connection,
                      QVariant *value)
{
    try {
        QSqlQuery q = fOpenQuery(
            sql, values, connection.isEmpty() ? fDatabaseFor({}) : QSqlDatabase::database(connection, false));
        if (value) *value = q.next() ? q.value(0) : QVariant();
        return true;
    } catch (const SqlError &e) {
        // The replication functions refuse in Persian; the engine's own errors go to the standard SQL error.
        const QString text = e.text.section(u'\n', 0, 0).remove(QStringLiteral("ERROR:")).trimmed();
        if (text.contains(QStringLiteral("could not connect")))
            pMsgError(QStringLiteral("امکان ارتباط با سرور وجود ندارد."));
        else if (!text.isEmpty() && text.at(0).unicode() > 127)
            pMsgError(text);
        else
            pMsgSqlError(e);
        return false;
    }
}

QString fStateText(const QVariant &active)
{
    if (active.isNull()) return QStringLiteral("ایجاد نشده");
    return active.toBool() ? QStringLiteral("فعال") : QStringLiteral("غیرفعال");
}

bool fOpenOtherServer(const QString &name, const QVariant &serverCode, const QString &database,
                      const QString &password)
{
    QSqlQuery q = fOpenQuery(
        QStringLiteral("SELECT ServerName, PortNo FROM Rep.Fun_ServerAddresses(?) WHERE ServerCode = ?"),
        {Session.CompanyCode, serverCode});
    if (!q.next() || q.value(0).toString().trimmed().isEmpty()) {
        pMsgError(QStringLiteral("نام سرور انتخابی ثبت نشده است"));
        return false;
    }
    ConnectionTarget target;
    target.ServerName = q.value(0).toString().trimmed();
    // A socket folder names its server without a port.
    if (!target.ServerName.startsWith(u'/') && q.value(1).toInt() != 5432)
        target.ServerName += u':' + q.value(1).toString();
    target.DataBaseName = database.trimmed();
    target.UserName = fConnectionTarget(Connection::Main).UserName;
    target.Password = password;
    const QString refused = fOpenConnection(name, target);
    if (refused.isEmpty()) return true;
    pRemoveConnection(name);
    pMsgError(QStringLiteral("اتصال به سرور انتخابی ممکن نشد:\n") + refused);
    return false;
}
