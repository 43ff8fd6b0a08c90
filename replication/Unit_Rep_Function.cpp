#include "Unit_Rep_Function.h"

#include "data/DataSet.h"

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

bool fApplyErrorsLogged()
{
    return fSqlValue(QStringLiteral("SELECT to_regprocedure('rep.fun_applyerrors()') IS NOT NULL")) ==
           QLatin1String("true");
}

QString fSenderStateSql(const QString &columns)
{
    // A subscription an apply error stops stays enabled and counts errors: the log names it. One enabled
    // whose worker is down otherwise has lost its sending server and connects again by itself.
    const QString stopped =
        fApplyErrorsLogged()
            ? QStringLiteral("EXISTS (SELECT 1 FROM Rep.Fun_ApplyErrors() e WHERE e.RecNo = s.RecNo)")
            : QStringLiteral("false");
    return QStringLiteral(
               "SELECT %1, CASE WHEN st.Enabled IS NULL THEN 'ایجاد نشده' WHEN %2 THEN 'متوقف بدلیل خطا' "
               "WHEN st.Enabled AND st.Status = 'down' THEN 'قطع ارتباط با فرستنده' WHEN st.Enabled THEN 'فعال' ELSE 'غیرفعال' END AS State, st.ReceivedLsn, st.LatestEndLsn, "
               "to_char(st.LastMessage, 'YYYY-MM-DD HH24:MI:SS') AS LastMessage, st.ApplyErrors "
               "FROM Rep.Tbl_ServerSender s LEFT JOIN Rep.Tbl_DefineServer d ON d.Company = s.Company "
               "AND d.ServerCode = s.ServerCode LEFT JOIN Rep.Fun_SubscriptionState() st ON st.RecNo = "
               "s.RecNo WHERE s.Company = ? ORDER BY s.RecNo")
        .arg(columns, stopped);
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

QString fReceiverSlotsSql(const QString &moreColumns)
{
    return QStringLiteral(
               "SELECT r.RecNo, r.ServerCode, d.ServerDes, a.ServerName, r.DataBaseName, r.PublisherCode, "
               "CASE WHEN sl.WalStatus IS NULL THEN 'ایجاد نشده' WHEN sl.Active THEN 'در حال دریافت' "
               "ELSE 'منتظر گیرنده' END AS State, CASE sl.WalStatus WHEN 'reserved' THEN 'عادی' WHEN "
               "'extended' "
               "THEN 'بیش از حد عادی' "
               "WHEN 'unreserved' THEN 'در آستانه از دست رفتن' WHEN 'lost' THEN 'از دست رفته' END AS "
               "WalStatus, "
               "pg_size_pretty(sl.BytesBehind) AS Behind, "
               "pg_size_pretty(sl.SafeBytes) AS Safe%1 FROM Rep.Tbl_ServerReceiver r LEFT JOIN "
               "Rep.Tbl_DefineServer d ON d.Company = r.Company AND d.ServerCode = r.ServerCode LEFT JOIN "
               "LATERAL Rep.Fun_ServerAddresses(r.Company) a ON a.ServerCode = r.ServerCode LEFT JOIN "
               "Rep.Fun_ReceiverSlots() sl ON sl.RecNo = r.RecNo WHERE r.Company = ? ORDER BY r.RecNo")
        .arg(moreColumns.isEmpty() ? QString() : QStringLiteral(", ") + moreColumns);
}

void pReopenKeepingRow(DataSet &list)
{
    const QVariant key = list.isEmpty() ? QVariant() : list.value(QStringLiteral("RecNo"));
    // open() alone keeps the rows of an open list read by the same query.
    list.close();
    list.open();
    if (key.isValid()) list.locate({QStringLiteral("RecNo")}, {key});
}
