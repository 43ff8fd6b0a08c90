#include "posting/Unit_Clr_DocumentData.h"

#include "data/Session.h"

#include <QSqlQuery>

bool fClrQuantitiesDiffer(int document)
{
    return fOpenQuery(QStringLiteral("SELECT 1 FROM Tbl_Clr_HeadDocument h WHERE h.Company = ? AND "
                                     "h.RecNo = ? AND h.IndexDocument BETWEEN 1081 AND 1160 AND EXISTS "
                                     "(SELECT 1 FROM Clr.SP_DocAccountingControl(h.Company, h.RecNo))"),
                      {Session.CompanyCode, document})
        .next();
}

SqlStatement fClrQuantityDifferences(int document)
{
    return {QStringLiteral("SELECT * FROM Clr.SP_DocAccountingControl(?, ?)"),
            {Session.CompanyCode, document}};
}

int fDocumentVoucher(int document)
{
    return fSqlValue(
               QStringLiteral("SELECT c.AdvertNo FROM Tbl_Clr_DetailDocument d JOIN Tbl_Clr_CardexObject c "
                              "ON c.Company = d.Company AND c.RefDRecNo = d.DRecNo WHERE d.Company = ? "
                              "AND d.RefRecNo = ? AND c.AdvertNo > 0 ORDER BY d.Row, c.RecNo LIMIT 1"),
               {Session.CompanyCode, document})
        .toInt();
}

bool fClrAutoVoucherDate(int document, QString *date)
{
    QSqlQuery q = fOpenQuery(
        QStringLiteral("SELECT h.DocumentDate FROM Tbl_Clr_HeadDocument h JOIN Main.Tbl_SystemManager m ON "
                       "m.Company = h.Company WHERE h.Company = ? AND h.RecNo = ? AND h.IndexState = 3 AND "
                       "coalesce(h.AutoPrice, 0) = 0 AND h.IndexDocument IN (1002, 1003, 1169) AND "
                       "coalesce(m.Clr_AutomaticAccounting, 0) = 1"),
        {Session.CompanyCode, document});
    if (!q.next()) return false;
    *date = q.value(0).toString();
    return true;
}

QString fClrPostingDocumentsSql(bool cellar)
{
    // A posted document is listed once per voucher that holds its rows.
    const QString kinds =
        cellar ? QStringLiteral("BETWEEN 1002 AND 1159") : QStringLiteral("BETWEEN 1167 AND 1169");
    return QStringLiteral(
               "SELECT h.RecNo, h.IndexDocument, h.DocumentNo, h.DocumentDate, h.DateDetection, "
               "h.NoDetection, k.NameKind, coalesce(b.NameKind, (SELECT s.FormName FROM Sal.Tbl_DefineForm s "
               "WHERE "
               "s.Company = h.Company AND s.IndexKind = h.IndexBase ORDER BY s.RecNo LIMIT 1)) AS Base, "
               "w.NameCellar, (SELECT f.NameFormal FROM View_Acc_ListFormal f "
               "WHERE f.Company = h.Company AND f.RecNo = h.RNFormal LIMIT 1) AS NameFormal, a.AdvertNo "
               "FROM Tbl_Clr_HeadDocument h "
               "LEFT JOIN Tbl_Clr_SetupDocuments k ON k.Company = h.Company AND k.IndexKind = "
               "h.IndexDocument "
               "LEFT JOIN Tbl_Clr_SetupDocuments b ON b.Company = h.Company AND b.IndexKind = h.IndexBase "
               "LEFT JOIN Tbl_Clr_DefineCellar w ON w.Company = h.Company AND w.RecNo = h.RNCellar "
               "CROSS JOIN LATERAL (SELECT DISTINCT CASE WHEN ? = 5 THEN c.AdvertNo ELSE 0 END AS AdvertNo "
               "  FROM Tbl_Clr_DetailDocument d JOIN Tbl_Clr_CardexObject c ON c.Company = d.Company AND "
               "  c.RefDRecNo = d.DRecNo WHERE d.Company = h.Company AND d.RefRecNo = h.RecNo AND "
               "  (? = 3 OR (? = 4 AND coalesce(c.AdvertNo, 0) = 0 AND c.Tot <> 0) "
               "  OR (? = 5 AND c.AdvertNo > 0))) a "
               "WHERE h.Company = ? AND h.FiscalYear = ? AND h.IndexState = ? AND h.IndexDocument %2%1 "
               "ORDER BY h.DocumentDate, h.IndexDocument, h.DocumentNo, a.AdvertNo")
        .arg(QStringLiteral("%1"), kinds);
}

QString fClrPostingRowsSql()
{
    return QStringLiteral(
        "SELECT c.RecNo AS RefCardex, d.DRecNo, o.CodeObject, o.NameObject, d.SerialObject, c.Date, "
        "c.Tot, "
        "c.AdvertNo, c.TotValuta, (SELECT v.NameValuta FROM Tbl_Acc_DefineValuta v WHERE v.Company = "
        "c.Company "
        "AND v.RecNo = c.RefValuta) AS NameValuta, CASE WHEN c.Value <> 0 THEN round(c.Tot / c.Value, 3) END "
        "AS Rate, "
        "(SELECT v.DocumentDate FROM Tbl_Acc_HeadDocumentAccounting v WHERE v.Company = c.Company AND "
        "v.FiscalYear = ? AND v.AdvertNo = c.AdvertNo LIMIT 1) AS VoucherDate, "
        "CASE c.IndexKind WHEN 1 THEN 'برآوردی' WHEN 2 THEN CASE WHEN c.Value <> 0 THEN 'واقعی' WHEN "
        "c.Tot >= 0 "
        "THEN 'واقعی(افزاینده)' ELSE 'واقعی(کاهنده)' END ELSE CASE WHEN c.Tot >= 0 THEN 'اصلاح افزاینده' "
        "ELSE "
        "'اصلاح کاهنده' END END AS State "
        "FROM Tbl_Clr_DetailDocument d JOIN Tbl_Clr_CardexObject c ON c.Company = d.Company AND "
        "c.RefDRecNo = "
        "d.DRecNo LEFT JOIN Sal.View_ObjectsAndServices o ON o.Company = d.Company AND o.RecNo = "
        "coalesce(nullif(d.RNObject, 0), d.RNService) AND o.KindOfService = coalesce(d.KindOfService, 1) "
        "WHERE d.Company = ? AND d.RefRecNo = ? AND (c.Tot <> 0 OR c.IndexKind = 2) ORDER BY d.Row, "
        "c.Ranking, "
        "c.RecNo");
}

QString fClrDocumentKindsCondition(bool cellar)
{
    return cellar ? QStringLiteral(" And IndexKind Between 1001 And 1160")
                  : QStringLiteral(" And IndexKind Between 1167 And 1169");
}

QString fClrPostingSearchSql()
{
    // A document stays when one of its rows, with the row's warehouse, item, counterpart, account, inventory
    // kinds, price rows, stock-card rows and their vouchers, meets the conditions.
    return QStringLiteral(
        " AND h.RecNo IN (SELECT T10.RecNo FROM View_Clr_AllDocument T10 "
        "LEFT JOIN Tbl_Clr_DefineCellar T11 ON T11.Company = T10.Company AND T11.RecNo = "
        "coalesce(T10.DRNCellar, T10.RNCellar) "
        "LEFT JOIN Tbl_Clr_DefineObject T12 ON T12.Company = T10.Company AND T12.RecNo = "
        "T10.RNObject "
        "LEFT JOIN View_Acc_ListFormal T13 ON T13.Company = T10.Company AND T13.RecNo = "
        "coalesce(T10.RNDFormal, T10.RNFormal) "
        "LEFT JOIN Tbl_Acc_DefineMoein T14 ON T14.Company = T10.Company AND T14.RecNo = "
        "T10.AccRNMoein "
        "LEFT JOIN Tbl_Clr_CellarKind T15 ON T15.Company = T10.Company AND T15.RefCellar = "
        "T11.RecNo "
        "LEFT JOIN Tbl_Clr_DefineCellarKind T16 ON T16.Company = T15.Company AND T16.RecNo = "
        "T15.RefKind "
        "LEFT JOIN Tbl_Clr_DetailPrice T19 ON T19.Company = T10.Company AND T19.RefRecNo = "
        "T10.DRecNo "
        "LEFT JOIN Tbl_Clr_CardexObject T18 ON T18.Company = T10.Company AND T18.RefDRecNo = "
        "T10.DRecNo "
        "LEFT JOIN VIEW_Acc_HeadDocumentAccounting T17 ON T17.Company = T10.Company AND "
        "T17.FiscalYear = T10.FiscalYear AND T17.AdvertNo = T18.AdvertNo "
        "WHERE T10.Company = ? AND T10.FiscalYear = ? AND T10.IndexDocument = h.IndexDocument "
        "AND (%1))");
}
