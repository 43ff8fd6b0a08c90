#include "contracts/Unit_Buy_DetailTreatyData.h"

#include "Unit_Clr_Settings.h"
#include "data/Session.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlQuery>

SqlStatement fBuyTreatyDetailRows(int treaty)
{
    return {QStringLiteral(
                "SELECT t.*, CASE WHEN t.IsActive = 1 THEN 'فعال' ELSE 'غيرفعال' END AS Active,"
                " Main.Fun_RecordVersion('buy.treaty', t.Company, ARRAY[t.RecNo::text]) AS RecordVersion"
                " FROM Tbl_Buy_DetailTreaty t WHERE t.Company = ? AND t.RefTreaty = ? ORDER BY t.Priority"),
            {Session.CompanyCode, treaty}};
}

QList<BuyTreatyItemRow> fBuyTreatyItemRows(int detail)
{
    QList<BuyTreatyItemRow> rows;
    QSqlQuery q = fOpenQuery(
        QStringLiteral(
            "SELECT o.DRecNo, o.KindOfService, o.RefBarCode, b.BarCode, o.RefObject,"
            " CASE WHEN o.KindOfService = 1 THEN g.CodeObject ELSE s.ServiceCode END,"
            " CASE WHEN o.KindOfService = 1 THEN g.NameObject ELSE s.ServiceName END,"
            " o.RefScruple, u.NameScruple, trim_scale(o.Qty), trim_scale(o.Rate),"
            " CASE WHEN o.KindOfService = 1 THEN g.RNSecScruple END"
            " FROM Tbl_Buy_ObjectTreaty o"
            " LEFT JOIN Tbl_Clr_DefineObject g ON g.Company = o.Company AND g.RecNo = o.RefObject"
            " LEFT JOIN Sal.Tbl_DefineService s ON s.Company = o.Company AND s.RecNo = o.RefObject"
            " LEFT JOIN Tbl_Clr_ObjectBarCode b ON b.Company = o.Company AND b.RecNo = o.RefBarCode"
            " LEFT JOIN Tbl_Clr_DefineScruple u ON u.Company = o.Company AND u.RecNo = o.RefScruple"
            " WHERE o.Company = ? AND o.RefRecNo = ? ORDER BY o.Row"),
        {Session.CompanyCode, detail});
    while (q.next())
        rows.append({q.value(0).toInt(),
                     q.value(1).toInt(),
                     q.value(2),
                     q.value(3).toString(),
                     {q.value(4), q.value(5), q.value(6), q.value(7), q.value(8), q.value(11)},
                     q.value(9).toString(),
                     q.value(10).toString()});
    return rows;
}

QList<BuyTreatyDeductionRow> fBuyTreatyDeductionRows(int detail)
{
    QList<BuyTreatyDeductionRow> rows;
    QSqlQuery d = fOpenQuery(
        QStringLiteral("SELECT o.DRecNo, o.DeductionsTitle, trim_scale(o.Rate), o.RNMoein, m.CodeMoein,"
                       " m.NameMoein FROM Tbl_Buy_DeductionsTreaty o LEFT JOIN Tbl_Acc_DefineMoein m"
                       " ON m.Company = o.Company AND m.RecNo = o.RNMoein"
                       " WHERE o.Company = ? AND o.RefRecNo = ? ORDER BY o.Row"),
        {Session.CompanyCode, detail});
    while (d.next())
        rows.append({d.value(0).toInt(), d.value(1).toString(), d.value(2).toString(), d.value(3),
                     d.value(4).toString(), d.value(5).toString()});
    return rows;
}

BuyTreatyObject fBuyTreatyFindObject(int kind, bool byCode, const QString &text)
{
    const QString goods = QStringLiteral(
        "SELECT o.RecNo, o.CodeObject, o.NameObject, o.RNScruple, u.NameScruple, o.RNSecScruple"
        " FROM Tbl_Clr_DefineObject o LEFT JOIN Tbl_Clr_DefineScruple u ON u.Company = o.Company"
        " AND u.RecNo = o.RNScruple WHERE o.Company = ? AND o.%1 = ?");
    const QString services = QStringLiteral(
        "SELECT s.RecNo, s.ServiceCode, s.ServiceName, s.RNScruple, u.NameScruple, NULL"
        " FROM Sal.Tbl_DefineService s LEFT JOIN Tbl_Clr_DefineScruple u ON u.Company = s.Company"
        " AND u.RecNo = s.RNScruple WHERE s.Company = ? AND s.Active = 1 AND s.%1 = ?");
    QSqlQuery q = fOpenQuery(
        kind == 1 ? goods.arg(byCode ? QStringLiteral("CodeObject") : QStringLiteral("NameObject"))
                  : services.arg(byCode ? QStringLiteral("ServiceCode") : QStringLiteral("ServiceName")),
        {Session.CompanyCode, text});
    if (!q.next()) return {};
    return {q.value(0), q.value(1), q.value(2), q.value(3), q.value(4), q.value(5)};
}

BuyTreatyBarCode fBuyTreatyBarCode(const QString &barCode)
{
    QSqlQuery q = fOpenQuery(
        QStringLiteral(
            "SELECT b.RecNo, o.RecNo, o.CodeObject, o.NameObject, b.RNScruple, u.NameScruple,"
            " o.RNSecScruple FROM Tbl_Clr_ObjectBarCode b JOIN Tbl_Clr_DefineObject o"
            " ON o.Company = b.Company AND o.RecNo = b.RNObject LEFT JOIN Tbl_Clr_DefineScruple u"
            " ON u.Company = b.Company AND u.RecNo = b.RNScruple WHERE b.Company = ? AND b.BarCode = ?"),
        {Session.CompanyCode, barCode});
    if (!q.next()) return {};
    return {q.value(0), {q.value(1), q.value(2), q.value(3), q.value(4), q.value(5), q.value(6)}};
}

KeyName fBuyTreatyMoein(const QString &code)
{
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT RecNo, NameMoein FROM Tbl_Acc_DefineMoein"
                                            " WHERE Company = ? AND CodeMoein = ? AND Active = 1"),
                             {Session.CompanyCode, code});
    if (!q.next()) return {};
    return {q.value(0), q.value(1).toString()};
}

SqlStatement fBuyTreatyKindPick()
{
    return {QStringLiteral("SELECT * FROM (VALUES (1, 'کالا'), (2, 'خدمات')) k(Kind, ServiceName)"), {}};
}

SqlStatement fBuyTreatyBarCodePick()
{
    return {QStringLiteral("SELECT b.BarCode, o.CodeObject, o.NameObject FROM Tbl_Clr_ObjectBarCode b"
                           " JOIN Tbl_Clr_DefineObject o ON o.Company = b.Company AND o.RecNo = b.RNObject"
                           " WHERE b.Company = ? ORDER BY b.BarCode"),
            {Session.CompanyCode}};
}

SqlStatement fBuyTreatyObjectPick(int kind)
{
    if (kind == 1)
        return {QStringLiteral("SELECT o.CodeObject, o.NameObject, k.NameKind FROM Tbl_Clr_DefineObject o"
                               " LEFT JOIN Tbl_Clr_DefineCellarKind k ON k.Company = o.Company"
                               " AND k.CodeKind = left(o.CodeObject, ?) WHERE o.Company = ?"
                               " ORDER BY o.CodeObject"),
                {ClrSession.ClrLenKind, Session.CompanyCode}};
    return {QStringLiteral("SELECT DISTINCT s.ServiceCode AS CodeObject, s.ServiceName AS NameObject,"
                           " 'خدمات' AS NameKind FROM Sal.Tbl_DefineService s"
                           " JOIN Sal.Tbl_GroupServiceDetail d ON d.Company = s.Company"
                           " AND d.RefService = s.RecNo JOIN Sal.Tbl_GroupService g"
                           " ON g.Company = d.Company AND g.RecNo = d.RefGroup"
                           " WHERE s.Company = ? AND s.Active = 1 AND g.KindService = 1"
                           " ORDER BY 1"),
            {Session.CompanyCode}};
}

SqlStatement fBuyTreatyUnitPick(int object)
{
    return {QStringLiteral(
                "SELECT u.RecNo, u.NameScruple FROM Tbl_Clr_DefineObject o JOIN Tbl_Clr_DefineScruple u"
                " ON u.Company = o.Company AND u.RecNo IN (o.RNScruple, o.RNSecScruple)"
                " WHERE o.Company = ? AND o.RecNo = ? ORDER BY u.RecNo = o.RNScruple DESC"),
            {Session.CompanyCode, object}};
}

SqlStatement fBuyTreatyMoeinPick()
{
    return {QStringLiteral("SELECT CodeMoein, NameMoein FROM Tbl_Acc_DefineMoein WHERE Company = ?"
                           " AND Active IN (1) ORDER BY CodeMoein"),
            {Session.CompanyCode}};
}

bool fBuyTreatyHasLaterDetail(int treaty, const QVariant &priority)
{
    return !fSqlIsEmpty(
        QStringLiteral("SELECT 1 FROM Tbl_Buy_DetailTreaty WHERE Company = ? AND RefTreaty = ?"
                       " AND Priority > ?"),
        {Session.CompanyCode, treaty, priority});
}

int fBuySaveTreatyDetail(const QJsonObject &detail, const QJsonArray &items, const QJsonArray &deductions,
                         const QVariant &version)
{
    QSqlQuery saved =
        fOpenQuery(QStringLiteral("SELECT dbo.SP_Buy_SaveTreaty(?::jsonb, ?::jsonb, ?::jsonb, ?)"),
                   {QString::fromUtf8(QJsonDocument(detail).toJson(QJsonDocument::Compact)),
                    QString::fromUtf8(QJsonDocument(items).toJson(QJsonDocument::Compact)),
                    QString::fromUtf8(QJsonDocument(deductions).toJson(QJsonDocument::Compact)), version});
    return saved.next() ? saved.value(0).toInt() : 0;
}

void pBuyDeleteTreatyDetail(const QVariant &recNo)
{
    pExecSQL(QStringLiteral("SELECT dbo.SP_Buy_DeleteTreatyDetail(?)"), {recNo});
}
