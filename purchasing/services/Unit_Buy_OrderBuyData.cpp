#include "services/Unit_Buy_OrderBuyData.h"

#include "data/Session.h"
#include "data/Unit_RecordVersion.h"

#include <QSqlQuery>

namespace {
BuyOrderBuyData::Saved fSaved(const PgResult &result)
{
    if (result.rows() == 0) return {};
    return {result.text(0, 0).toInt(), result.text(0, 1).toInt(), result.text(0, 2).toInt()};
}

const QString SaveSql = QStringLiteral(
    "SELECT RecNo, DocumentNo, IndexStatus FROM dbo.SP_Buy_SaveOrderBuy(?::jsonb, ?::jsonb, ?)");
} // namespace

BuyOrderBuyData::Saved BuyOrderBuyData::fSave(const QVariantMap &header, const QList<QVariantMap> &lines,
                                              const QVariant &version)
{
    QVariantMap h = header;
    h.insert(QStringLiteral("Company"), Session.CompanyCode);
    return fSaved(CellarDocumentsData::fCall(
        QStringLiteral("SELECT RecNo, DocumentNo, IndexStatus FROM dbo.SP_Buy_SaveOrderBuy(?::jsonb, "
                       "?::jsonb, NULL, ?)"),
        {CellarDocumentsData::fJson(h), CellarDocumentsData::fJson(lines), version}));
}

BuyOrderBuyData::Saved BuyOrderBuyData::fDecide(int recNo, const QString &confDate, const QString &action,
                                                const QList<QVariantMap> &rows)
{
    const QVariantMap header{{QStringLiteral("RecNo"), recNo},
                             {QStringLiteral("Company"), Session.CompanyCode},
                             {QStringLiteral("ConfDate"), confDate}};
    const QString h = CellarDocumentsData::fJson(header);
    Saved saved;
    if (!action.isEmpty())
        saved = fSaved(CellarDocumentsData::fCall(SaveSql, {h, QStringLiteral("[]"), action}));
    // Without a whole-request action the rows' call writes the date and the confirmer all the same.
    if (action.isEmpty() || !rows.isEmpty())
        saved = fSaved(CellarDocumentsData::fCall(
            SaveSql, {h, CellarDocumentsData::fJson(rows), QStringLiteral("rows")}));
    return saved;
}

void BuyOrderBuyData::pDelete(int recNo)
{
    CellarDocumentsData::fCall(QStringLiteral("SELECT dbo.SP_Buy_DeleteOrderBuy(?)"), {recNo});
}

void BuyOrderBuyData::pReopenRow(int drecNo)
{
    CellarDocumentsData::fCall(QStringLiteral("SELECT dbo.SP_Buy_ReopenOrderBuyRow(?)"), {drecNo});
}

QString BuyOrderBuyData::fRowsSql()
{
    return QStringLiteral("SELECT r.* FROM dbo.Fun_Buy_OrderBuyRows(?) r");
}

QString BuyOrderBuyData::fListSql()
{
    return QStringLiteral("SELECT l.*, ") +
           fRecordVersionSql(QStringLiteral("buy.orderbuy"), QString::number(Session.CompanyCode),
                             {QStringLiteral("l.RecNo")}) +
           QStringLiteral(" FROM dbo.Fun_Buy_OrderBuyList(?, ?::integer[]) l WHERE true");
}

QString BuyOrderBuyData::fFilterSql()
{
    return QStringLiteral(" AND EXISTS (SELECT 1 FROM dbo.Tbl_Buy_HeadOrderBuy h"
                          " JOIN dbo.Tbl_Buy_DetailOrderBuy d ON d.Company = h.Company"
                          " AND d.RefRecNo = h.RecNo WHERE h.RecNo = l.RecNo AND (%1))");
}

BuyOrderBuyData::Numbering BuyOrderBuyData::fNumbering(int kind)
{
    QSqlQuery numbering = fOpenQuery(
        QStringLiteral("SELECT n.Automatic, n.StartNumber, n.EndNumber FROM Tbl_Main_FiscalYearNumber n"
                       " JOIN Tbl_Main_DocumentNumber k ON k.Company = n.Company AND k.RecNo = n.RecNo"
                       " WHERE n.Company = ? AND n.StartFiscalYear = ? AND k.IndexDocument = ? LIMIT 1"),
        {Session.CompanyCode, Session.FiscalYearStart, kind});
    if (!numbering.next()) return {};
    return {numbering.value(0).toInt() != 0, numbering.value(1).toInt(), numbering.value(2).toInt()};
}

QString BuyOrderBuyData::fNextNumber(int first)
{
    return fSqlValue(
        QStringLiteral("SELECT greatest(coalesce(max(DocumentNo), 0) + 1, ?) FROM Tbl_Buy_HeadOrderBuy"
                       " WHERE Company = ? AND FiscalYear = ?"),
        {first, Session.CompanyCode, Session.FiscalYearStart});
}

bool BuyOrderBuyData::fNumberHeld(int number, int recNo)
{
    return !fSqlIsEmpty(
        QStringLiteral("SELECT 1 FROM Tbl_Buy_HeadOrderBuy WHERE Company = ? AND FiscalYear = ?"
                       " AND DocumentNo = ? AND RecNo <> ?"),
        {Session.CompanyCode, Session.FiscalYearStart, number, recNo});
}

QVariantList BuyOrderBuyData::fActiveService(bool byName, const QString &text)
{
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT s.RecNo, s.ServiceCode, s.ServiceName, s.RNScruple, u.NameScruple"
                                  " FROM Sal.Tbl_DefineService s LEFT JOIN Tbl_Clr_DefineScruple u"
                                  " ON u.Company = s.Company AND u.RecNo = s.RNScruple"
                                  " WHERE s.Company = ? AND s.Active = 1 AND ") +
                       (byName ? QStringLiteral("s.ServiceName = ?") : QStringLiteral("s.ServiceCode = ?")) +
                       QStringLiteral(" ORDER BY s.RecNo LIMIT 1"),
                   {Session.CompanyCode, text});
    if (!q.next()) return {};
    return {q.value(0), q.value(1), q.value(2), q.value(3), q.value(4)};
}

SqlStatement BuyOrderBuyData::fServicePick()
{
    return {QStringLiteral(
                "SELECT s.RecNo, s.ServiceCode, s.ServiceName, u.NameScruple FROM Sal.Tbl_DefineService s"
                " LEFT JOIN Tbl_Clr_DefineScruple u ON u.Company = s.Company AND u.RecNo = s.RNScruple"
                " WHERE s.Company = ? ORDER BY s.ServiceCode"),
            {Session.CompanyCode}};
}

SqlStatement BuyOrderBuyData::fPrintRows(const QList<int> &keys)
{
    return {QStringLiteral("SELECT * FROM dbo.Fun_Buy_OrderBuyPrint(?::integer[])"), {fSqlIntArray(keys)}};
}
