#include "services/Unit_Buy_PostingData.h"

#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"
#include "session/Unit_Main_CheckGrid.h"

#include <QSqlQuery>

namespace BuyPostingData {
const PostingModule &fModule()
{
    static const PostingModule module = [] {
        PostingModule m = fClrPostingModule();
        m.SendFunction = QStringLiteral("dbo.SP_Buy_SendPosting");
        m.SendTakesFiscalYear = false;
        m.TakeBackFunction = QStringLiteral("dbo.SP_Buy_TakeBackPosting");
        m.ReleaseFunction = QStringLiteral("dbo.SP_Buy_ReleasePosting");
        return m;
    }();
    return module;
}

PostingTotals fBuild(const QList<int> &documents, const QList<int> &prices, const PostingOptions &options)
{
    TransactionScope scope;
    QSqlQuery q = fOpenQuery(
        QStringLiteral(
            "SELECT SumDebtor, SumCreditor FROM dbo.SP_Buy_BuildPosting(?, ?::integer[], ?::integer[], "
            "?, ?, ?, ?, ?)"),
        {Session.CompanyCode, fSqlIntArray(documents),
         prices.isEmpty() ? QVariant() : QVariant(fSqlIntArray(prices)), options.IndexInv,
         options.IndexFormal, options.CheckTax, options.CheckToll, options.CheckCost});
    const PostingTotals totals = fPostingTotals(q);
    scope.commit();
    return totals;
}

int fSend(const QString &date, const QString &des, int arm, bool sort, bool selected)
{
    return fSendStagedLines(fModule(), {date, des, arm, sort, selected});
}

int fTakeBack(int advertNo, QString *message)
{
    return fTakeBackStagedVoucher(fModule(), advertNo, message);
}

void pRelease()
{
    pReleaseStagedLines(fModule());
}

int fFirstVoucher(int document)
{
    return fSqlValue(
               QStringLiteral("SELECT p.AdvertNo FROM Tbl_Buy_DetailDocument d JOIN Tbl_Buy_DetailPrice p "
                              "ON p.Company = d.Company AND p.RefRecNo = d.DRecNo WHERE d.Company = ? AND "
                              "d.RefRecNo = ? AND p.AdvertNo > 0 ORDER BY d.Row, p.Priority, p.RecNo "
                              "LIMIT 1"),
               {Session.CompanyCode, document})
        .toInt();
}
bool fAutomaticAccounting()
{
    return fSqlValue(
               QStringLiteral("SELECT coalesce(Buy_AutomaticAccounting, 0) FROM Main.Tbl_SystemManager WHERE "
                              "Company = ?"),
               {Session.CompanyCode})
               .toInt() == 1;
}

QString fListSql()
{
    return QStringLiteral(
               "SELECT h.RecNo, h.IndexDocument, h.DocumentNo, h.DocumentDate, h.DateDetection, "
               "h.NoDetection, "
               "k.NameKind, NULL::text AS NameCellar, (SELECT f.NameFormal FROM View_Acc_ListFormal f WHERE "
               "f.Company = h.Company AND f.RecNo = h.RNFormal LIMIT 1) AS NameFormal, a.AdvertNo, "
               "a.RefValuta "
               "FROM Tbl_Buy_HeadDocument h "
               "LEFT JOIN Tbl_Clr_SetupDocuments k ON k.Company = h.Company AND k.IndexKind = "
               "h.IndexDocument "
               "CROSS JOIN LATERAL (SELECT DISTINCT CASE WHEN ? = 5 THEN coalesce(p.AdvertNo, 0) ELSE 0 END "
               "AS "
               "AdvertNo, coalesce(p.RefValuta, 0) AS RefValuta FROM Tbl_Buy_DetailDocument d LEFT JOIN "
               "Tbl_Buy_DetailPrice p ON p.Company = d.Company AND p.RefRecNo = d.DRecNo WHERE d.Company = "
               "h.Company AND d.RefRecNo = h.RecNo AND (? = 3 OR (? = 4 AND coalesce(p.AdvertNo, 0) = 0 AND "
               "p.Tot <> 0) OR (? = 5 AND p.AdvertNo > 0))) a "
               "WHERE h.Company = ? AND h.FiscalYear = ? AND h.IndexState = ? AND h.IndexDocument IN (%2)%1 "
               "ORDER BY h.DocumentDate, h.IndexDocument, h.DocumentNo, a.AdvertNo")
        .arg(QStringLiteral("%1"), QStringLiteral("1013, 1014, 1017"));
}

QString fDetailSql()
{
    return QStringLiteral(
        "SELECT p.RecNo AS RefCardex, d.DRecNo, s.ServiceCode AS CodeObject, s.ServiceName AS NameObject, "
        "d.SerialObject, p.FactorDate AS Date, p.Tot, p.AdvertNo, p.TotValuta, "
        "CASE WHEN d.Value <> 0 THEN round(p.Tot / d.Value, 3) END AS Rate, "
        "(SELECT v.DocumentDate FROM Tbl_Acc_HeadDocumentAccounting v WHERE v.Company = p.Company AND "
        "v.FiscalYear = ? AND v.AdvertNo = p.AdvertNo LIMIT 1) AS VoucherDate, "
        "CASE p.IndexKind WHEN 1 THEN 'برآوردی' WHEN 2 THEN CASE WHEN d.Value <> 0 THEN 'واقعی' WHEN p.Tot "
        ">= 0 "
        "THEN 'واقعی(افزاینده)' ELSE 'واقعی(کاهنده)' END ELSE CASE WHEN p.Tot >= 0 THEN 'اصلاح افزاینده' "
        "ELSE "
        "'اصلاح کاهنده' END END AS State "
        "FROM Tbl_Buy_DetailDocument d JOIN Tbl_Buy_DetailPrice p ON p.Company = d.Company AND p.RefRecNo = "
        "d.DRecNo LEFT JOIN Sal.Tbl_DefineService s ON s.Company = d.Company AND s.RecNo = d.RNService "
        "WHERE d.Company = ? AND d.RefRecNo = ? AND (p.Tot <> 0 OR p.IndexKind = 2) "
        "ORDER BY d.Row, p.Priority, p.RecNo");
}

QString fSearchSql()
{
    // The filter's items name the warehouse's aliases: T10 the document with its rows, T12 the service (its
    // code), T13 the row's party, T14 its account, T19 the price rows, T17 their vouchers; a service purchase
    // has no warehouse nor inventory kind (T11, T16).
    return QStringLiteral(
        " AND h.RecNo IN (SELECT T10.RecNo FROM (SELECT hh.Company, hh.RecNo, hh.FiscalYear, "
        "hh.IndexDocument, "
        "hh.DocumentNo, hh.DocumentDate, d.DRecNo, d.RNService, coalesce(d.RNDFormal, hh.RNFormal) AS "
        "RNFormal, "
        "d.AccRNMoein FROM Tbl_Buy_HeadDocument hh JOIN Tbl_Buy_DetailDocument d ON d.Company = hh.Company "
        "AND "
        "d.RefRecNo = hh.RecNo) T10 "
        "LEFT JOIN Tbl_Clr_DefineCellar T11 ON false "
        "LEFT JOIN Tbl_Clr_DefineCellarKind T16 ON false "
        "LEFT JOIN (SELECT s.Company, s.RecNo, s.ServiceCode AS CodeObject FROM Sal.Tbl_DefineService s) T12 "
        "ON T12.Company = T10.Company AND T12.RecNo = T10.RNService "
        "LEFT JOIN View_Acc_ListFormal T13 ON T13.Company = T10.Company AND T13.RecNo = T10.RNFormal "
        "LEFT JOIN Tbl_Acc_DefineMoein T14 ON T14.Company = T10.Company AND T14.RecNo = T10.AccRNMoein "
        "LEFT JOIN Tbl_Buy_DetailPrice T19 ON T19.Company = T10.Company AND T19.RefRecNo = T10.DRecNo "
        "LEFT JOIN VIEW_Acc_HeadDocumentAccounting T17 ON T17.Company = T10.Company AND T17.FiscalYear = "
        "T10.FiscalYear AND T17.AdvertNo = T19.AdvertNo "
        "WHERE T10.Company = ? AND T10.FiscalYear = ? AND T10.IndexDocument = h.IndexDocument AND (%1))");
}
} // namespace BuyPostingData
