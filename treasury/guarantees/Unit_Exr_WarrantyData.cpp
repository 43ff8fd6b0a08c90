#include "guarantees/Unit_Exr_WarrantyData.h"

#include "data/Session.h"
#include "data/Unit_Access.h"

namespace {
// The treasury system's number in the group rights of users.
constexpr int ExrWarrantySystem = 500;
} // namespace

SqlStatement fExrWarrantyHeads(int indexDocument)
{
    QString users = fViewableUsers(ExrWarrantySystem);
    users.remove(u'(').remove(u')').remove(u' ');
    return {
        QStringLiteral(
            "SELECT T1.*, D.DRecNo AS LineRecNo, D.AggreementNumber, U.UserName AS Issuant, LF.CodeFormal AS "
            "CodeFormal2, LF.NameFormal, LF.RNGroupFormal AS PartyGroup, AB.CodeFormal AS CodeAccount, "
            "AB.NameFormal "
            "AS NameAccount, C.CodeCash AS CodeCashBox, C.NameCash, B.NameBank, K.Title, CP.NameFormal AS "
            "NameCashier,"
            " P.CodeProject, P.NameProject,"
            " CASE T1.IndexState WHEN 1 THEN 'تایید شده' WHEN 2 THEN 'ياداشت' WHEN 3 THEN 'موقت'"
            "  WHEN 4 THEN 'سند حسابداري' END AS State,"
            " (SELECT H.AdvertNo FROM Tbl_Exr_DetailDocuments X JOIN Tbl_Exr_HeadDocuments H"
            "   ON H.Company = X.Company AND H.RecNo = X.RefRecNo"
            "  WHERE X.Company = T1.Company AND X.AdvertRecNo = T1.RecNo LIMIT 1) AS AccAdvertNo"
            " FROM Tbl_Exr_HeadDocument T1"
            " LEFT JOIN Tbl_Exr_DetailDocument D ON D.Company = T1.Company AND D.RefRecNo = T1.RecNo AND "
            "D.Row = 1"
            " LEFT JOIN Tbl_Main_DefineUser U ON U.Company = T1.Company AND U.UserID = T1.IssuantID"
            " LEFT JOIN View_Acc_ListFormal LF ON LF.Company = T1.Company AND LF.RecNo = "
            "coalesce(T1.RNPersona, "
            "T1.RNCompany)"
            "  AND LF.StateFormal = CASE WHEN T1.RNPersona IS NOT NULL THEN 2 ELSE 3 END"
            " LEFT JOIN View_Acc_ListFormal AB ON AB.Company = T1.Company AND AB.RecNo = T1.RNAccountBank"
            "  AND AB.StateFormal = 7"
            " LEFT JOIN Tbl_Acc_DefineCash C ON C.Company = T1.Company AND C.RecNo = T1.RNCash"
            " LEFT JOIN Tbl_Acc_DefineBank B ON B.Company = T1.Company AND B.RecNo = T1.RNBank"
            " LEFT JOIN Tbl_Exr_WarrantyKind K ON K.Company = T1.Company AND K.Id = T1.WarrantyKindId"
            " LEFT JOIN Tbl_Acc_DefineCashier T5 ON T5.Company = T1.Company AND T5.RecNo = T1.RNCashier"
            " LEFT JOIN View_Acc_ListFormal CP ON CP.Company = T1.Company AND CP.RecNo = T5.RNPersona AND "
            "CP.StateFormal "
            "= 2"
            " LEFT JOIN Tbl_Acc_DefineProject P ON P.Company = T1.Company AND P.RecNo = T1.RNProject"
            " WHERE T1.Company = ? AND T1.FiscalYear = ? AND T1.Accounting = 1 AND T1.Established = 0"
            "  AND T1.IndexDocument = ? AND T1.IssuantID = ANY (string_to_array(?, ',')::integer[])"
            " ORDER BY T1.DocumentNo, T1.RecNo"),
        {Session.CompanyCode, Session.FiscalYearStart, indexDocument, users}};
}

SqlStatement fExrWarrantyCandidates(int indexDocument, int recNo, const QString &date, int party,
                                    int accountBank, int cash)
{
    return {QStringLiteral("SELECT * FROM Exr.Fun_WarrantyCandidates(?, ?, ?, ?::varchar, ?, ?, ?)"),
            {Session.CompanyCode, indexDocument, recNo, date, party, accountBank, cash}};
}

QSqlQuery fExrCandidateWarranty(const SqlStatement &candidates, const QString &number)
{
    return fOpenQuery(candidates.sql + QStringLiteral(" WHERE AggreementNumber = ?"),
                      candidates.values + QVariantList{number});
}

QSqlQuery fExrStoredWarranty(bool given, int recNo, const QString &number)
{
    return fOpenQuery(
        QStringLiteral("SELECT * FROM Exr.Fun_Warranties(?, ?, ?) WHERE AggreementNumber = ?"),
        {Session.CompanyCode, given ? QStringLiteral("PW") : QStringLiteral("RW"), recNo, number});
}

QSqlQuery fExrWarrantyFirstLine(int recNo)
{
    return fOpenQuery(
        QStringLiteral(
            "SELECT d.*, v.NameValuta FROM Tbl_Exr_DetailDocument d LEFT JOIN Tbl_Acc_DefineValuta v"
            " ON v.Company = d.Company AND v.RecNo = d.DRNValuta WHERE d.Company = ? AND d.RefRecNo = ?"
            " ORDER BY d.Row LIMIT 1"),
        {Session.CompanyCode, recNo});
}

bool fExrWarrantyFollowed(int recNo)
{
    return fSqlValue(QStringLiteral("SELECT Exr.Fun_WarrantyFollowed(?, ?)::integer"),
                     {Session.CompanyCode, recNo}) == QLatin1String("1");
}

QSqlQuery fExrWarrantyCash(int recNo)
{
    return fOpenQuery(
        QStringLiteral("SELECT CodeCash, NameCash FROM Tbl_Acc_DefineCash WHERE Company = ? AND RecNo = ?"),
        {Session.CompanyCode, recNo});
}

QSqlQuery fExrWarrantyAccount(int recNo, int baseValuta)
{
    return fOpenQuery(
        QStringLiteral(
            "SELECT f.CodeFormal, f.NameFormal, f.RNGroupFormal, coalesce(b.RNValuta, ?), v.NameValuta"
            " FROM View_Acc_ListFormal f JOIN Tbl_Acc_DefineAccountBank b ON b.Company = f.Company"
            "  AND b.RecNo = f.RecNo"
            " LEFT JOIN Tbl_Acc_DefineValuta v ON v.Company = b.Company AND v.RecNo = coalesce(b.RNValuta, ?)"
            " WHERE f.Company = ? AND f.RecNo = ? AND f.StateFormal = 7"),
        {baseValuta, baseValuta, Session.CompanyCode, recNo});
}

QSqlQuery fExrWarrantyParty(int recNo)
{
    return fOpenQuery(
        QStringLiteral(
            "SELECT StateFormal, CodeFormal, NameFormal, RNGroupFormal FROM View_Acc_ListFormal"
            " WHERE Company = ? AND RecNo = ? AND StateFormal IN (2, 3) ORDER BY StateFormal LIMIT 1"),
        {Session.CompanyCode, recNo});
}

QSqlQuery fExrWarrantyBank(int recNo)
{
    return fOpenQuery(
        QStringLiteral("SELECT NameBank FROM Tbl_Acc_DefineBank WHERE Company = ? AND RecNo = ?"),
        {Session.CompanyCode, recNo});
}

QSqlQuery fExrWarrantyValuta(const QVariant &recNo)
{
    return fOpenQuery(
        QStringLiteral("SELECT NameValuta FROM Tbl_Acc_DefineValuta WHERE Company = ? AND RecNo = ?"),
        {Session.CompanyCode, recNo});
}

QSqlQuery fExrWarrantyProject(int recNo)
{
    return fOpenQuery(
        QStringLiteral("SELECT f.CodeFormal, f.NameFormal, f.RNGroupFormal FROM View_Acc_ListFormal f"
                       " WHERE f.Company = ? AND f.RecNo = ? AND f.StateFormal = 5"),
        {Session.CompanyCode, recNo});
}

QSqlQuery fExrWarrantyKindTitle(const QVariant &id)
{
    return fOpenQuery(QStringLiteral("SELECT Title FROM Tbl_Exr_WarrantyKind WHERE Company = ? AND Id = ?"),
                      {Session.CompanyCode, id});
}

SqlStatement fExrReadableAccountsFilter(const QString &date)
{
    return {QStringLiteral(
                " And StateFormal = 7 And Active = 1 And dbo.Fun_Acc_AccountBankReadable(Company, RecNo)"
                " And EXISTS (SELECT 1 FROM Tbl_Acc_DefineAccountBank b WHERE b.Company = "
                "View_Acc_ListFormal.Company AND b.RecNo = View_Acc_ListFormal.RecNo"
                " AND coalesce(b.DateOpen, '') <= ?)"),
            {date}};
}
