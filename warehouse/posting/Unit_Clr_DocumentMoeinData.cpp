#include "posting/Unit_Clr_DocumentMoeinData.h"

#include "Unit_Clr_Settings.h"
#include "data/Session.h"

#include <QJsonDocument>
#include <QSqlQuery>

bool fClrAssignDocumentMoein(int document)
{
    return fSqlValue(QStringLiteral("SELECT Clr.SP_AssignDocumentMoein(?, ?, ?)"),
                     {Session.CompanyCode, document, std::max(1, ClrSession.ClrLenKind)}) ==
           QLatin1String("true");
}

ClrMoeinAssignable fClrMoeinAssignable(const QList<int> &documents)
{
    QStringList keys;
    for (int document : documents)
        keys << QString::number(document);
    QSqlQuery q = fOpenQuery(
        QStringLiteral(
            "SELECT bool_or(h.IndexState > 3), bool_and(s.Fix IS NULL AND s.KindColumn IS NULL AND "
            "h.IndexDocument NOT IN (1041, 1042, 1121, 1122, 1123, 1131, 1135, 1136)) "
            "FROM Tbl_Clr_HeadDocument h CROSS JOIN LATERAL Clr.Fun_KindMoeinSource(h.IndexDocument, "
            "NULL) s WHERE h.Company = ? AND h.RecNo = ANY (string_to_array(?, ',')::int[])"),
        {Session.CompanyCode, keys.join(u',')});
    if (!q.next()) return {};
    return {true, q.value(0).toBool(), q.value(1).toBool()};
}

ClrMoeinHeader fClrMoeinHeader(int document)
{
    QSqlQuery h = fOpenQuery(
        QStringLiteral(
            "SELECT h.DocumentNo, h.DocumentDate, w.NameCellar, (SELECT f.NameFormal FROM "
            "View_Acc_ListFormal f "
            "WHERE f.Company = h.Company AND f.RecNo = h.RNFormal LIMIT 1), cc.NameCostCenter, "
            "p.NameProject, "
            "ui.UserName, us.UserName, up.UserName, CASE h.IndexState WHEN 2 THEN 'تایید' WHEN 3 THEN "
            "'قیمت گذاری' WHEN 4 THEN 'سند تکمیل نشده' WHEN 5 THEN 'سند حسابداری' ELSE 'موقت' END, "
            "h.IndexState, coalesce(r.AccountRight, 0) "
            "FROM Tbl_Clr_HeadDocument h "
            "LEFT JOIN Clr.Tbl_DocumentKindRights r ON r.IndexDocument = h.IndexDocument "
            "LEFT JOIN Tbl_Clr_DefineCellar w ON w.Company = h.Company AND w.RecNo = h.RNCellar "
            "LEFT JOIN Tbl_Acc_DefineCostCenter cc ON cc.Company = h.Company AND cc.RecNo = h.RNCostCenter "
            "LEFT JOIN Tbl_Acc_DefineProject p ON p.Company = h.Company AND p.RecNo = h.RNProject "
            "LEFT JOIN Tbl_Main_DefineUser ui ON ui.Company = h.Company AND ui.UserID = h.IssuantID "
            "LEFT JOIN Tbl_Main_DefineUser us ON us.Company = h.Company AND us.UserID = h.SeconderID "
            "LEFT JOIN Tbl_Main_DefineUser up ON up.Company = h.Company AND up.UserID = h.PricerID "
            "WHERE h.Company = ? AND h.RecNo = ?"),
        {Session.CompanyCode, document});
    ClrMoeinHeader header;
    if (!h.next()) return header;
    header.found = true;
    for (int i = 0; i < 10; ++i)
        header.texts << h.value(i).toString();
    header.state = h.value(10).toInt();
    header.accountRight = h.value(11).toInt();
    return header;
}

SqlStatement fClrMoeinRows(int document)
{
    return {
        QStringLiteral(
            "SELECT d.DRecNo, o.CodeObject, o.NameObject, c.Tot, CASE WHEN c.Value <> 0 THEN round(c.Tot / "
            "c.Value, 3) "
            "ELSE 0 END AS Rate, f.CodeFormal, f.NameFormal, d.AccRNMoein AS RNMoein, m.CodeMoein, "
            "m.NameMoein, "
            "cc.CodeCostCenter, cc.NameCostCenter, p.CodeProject, p.NameProject, d.AccDes AS Des "
            "FROM Tbl_Clr_DetailDocument d "
            "LEFT JOIN Sal.View_ObjectsAndServices o ON o.Company = d.Company AND o.RecNo = "
            "coalesce(nullif(d.RNObject, 0), d.RNService) AND o.KindOfService = coalesce(d.KindOfService, 1) "
            "LEFT JOIN LATERAL (SELECT sum(x.Tot) AS Tot, sum(x.Value) AS Value FROM Tbl_Clr_CardexObject x "
            "WHERE x.Company = d.Company AND x.RefDRecNo = d.DRecNo AND x.IndexKind <= 3) c ON true "
            "LEFT JOIN View_Acc_ListFormal f ON f.Company = d.Company AND f.RecNo = d.RNDFormal "
            "LEFT JOIN Tbl_Acc_DefineMoein m ON m.Company = d.Company AND m.RecNo = d.AccRNMoein "
            "LEFT JOIN Tbl_Acc_DefineCostCenter cc ON cc.Company = d.Company AND cc.RecNo = d.RNDCostCenter "
            "LEFT JOIN Tbl_Acc_DefineProject p ON p.Company = d.Company AND p.RecNo = d.RNDProject "
            "WHERE d.Company = ? AND d.RefRecNo = ? ORDER BY d.Row"),
        {Session.CompanyCode, document}};
}

QStringList fClrMoeinParents(const QString &groupCode, const QString &totalCode)
{
    QSqlQuery q = fOpenQuery(
        QStringLiteral("SELECT (SELECT g.NameGroup FROM Tbl_Acc_DefineGroup g WHERE g.Company = ? AND "
                       "g.CodeGroup = ? LIMIT 1), (SELECT t.NameTotal FROM Tbl_Acc_DefineTotal t WHERE "
                       "t.Company = ? AND t.CodeTotal = ? LIMIT 1)"),
        {Session.CompanyCode, groupCode, Session.CompanyCode, totalCode});
    if (!q.next()) return {};
    return {q.value(0).toString(), q.value(1).toString()};
}

int fClrDocumentState(int document)
{
    return fSqlValue(
               QStringLiteral("SELECT IndexState FROM Tbl_Clr_HeadDocument WHERE Company = ? AND RecNo = ?"),
               {Session.CompanyCode, document})
        .toInt();
}

bool fClrMoeinByCode(const QString &code, ClrMoein *found)
{
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT RecNo, CodeMoein, NameMoein FROM Tbl_Acc_DefineMoein "
                                            "WHERE Company = ? AND CodeMoein = ? ORDER BY RecNo LIMIT 1"),
                             {Session.CompanyCode, code});
    if (!q.next()) return false;
    *found = {q.value(0).toInt(), q.value(1).toString(), q.value(2).toString()};
    return true;
}

void pClrSaveDocumentMoein(int document, const QJsonArray &rows, const QVariant &version)
{
    pExecSQL(QStringLiteral("SELECT Clr.SP_SaveDocumentMoein(?, ?, ?::jsonb, ?)"),
             {Session.CompanyCode, document,
              QString::fromUtf8(QJsonDocument(rows).toJson(QJsonDocument::Compact)), version});
}
