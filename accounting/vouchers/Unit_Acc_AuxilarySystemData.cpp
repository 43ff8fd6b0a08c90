#include "vouchers/Unit_Acc_AuxilarySystemData.h"

#include "data/Session.h"

#include <QJsonDocument>
#include <QSqlQuery>

SqlStatement fAccReceivedVouchers(int mode, bool corrections, int ledger)
{
    // Branches the user may not view stay out where the company has branches.
    return {
        QStringLiteral("SELECT v.* FROM View_Acc_Temp_HeadDocumentAccounting v "
                       "WHERE v.Company = ? AND v.DocumentDate BETWEEN ? AND ? "
                       "AND CASE ?::integer WHEN 1 THEN v.AdvertNo = -2 WHEN 2 THEN v.AdvertNo > 0 ELSE "
                       "v.AdvertNo = -1 END "
                       "AND (coalesce(v.CodeDocumentSpecies, 0) = 200) = ?::boolean AND v.Ledger = ? "
                       "AND (v.RNArm = 0 OR NOT EXISTS (SELECT 1 FROM Tbl_Main_DefineArm a WHERE a.Company = "
                       "v.Company) OR v.RNArm IN (SELECT u.RNArm FROM Tbl_Main_ArmUsers u WHERE u.Company = "
                       "v.Company AND u.UserID = ? AND u.AccessView = 1)) ORDER BY v.DocumentDate, v.RecNo"),
        {Session.CompanyCode, Session.FiscalYearStart, Session.FiscalYearEnd, mode, corrections, ledger,
         Session.UserCode}};
}

QString fAccReceivedLinesSql()
{
    return QStringLiteral(
        "WITH k AS (SELECT ?::integer AS Company, ?::integer AS RecNo), r AS (SELECT x.\"Ordinal\" AS "
        "Ordinal, "
        "x.\"Line\" AS l FROM k CROSS JOIN LATERAL dbo.Fun_Acc_ReceivedLines(k.Company, k.RecNo) x) "
        "SELECT (l->>'Row')::integer AS Row, l->>'CodeMoein' AS CodeMoein, l->>'CodeFormal' AS CodeFormal, "
        "l->>'CodeCostCenter' AS CodeCostCenter, l->>'CodeProject' AS CodeProject, l->>'Des' AS Des, "
        "coalesce((l->>'Debtor')::numeric(19,4), 0) AS Debtor, "
        "coalesce((l->>'Creditor')::numeric(19,4), 0) AS Creditor, l->>'CodeValuta' AS CodeValuta, "
        "(l->>'CurEqualRate')::numeric(19,8) AS CurEqualRate, (l->>'VDebtor')::numeric(19,4) AS VDebtor, "
        "(l->>'VCreditor')::numeric(19,4) AS VCreditor, l->>'DateDetection' AS DateDetection, "
        "l->>'NoDetection' AS NoDetection, a.NameArm, (l->>'RNMoein')::integer AS RNMoein, m.NameMoein, "
        "m.Formal AS ListFormal, m.IsDetection, v.NameValuta, dbo.Fun_Acc_InactiveCode(k.Company, "
        "(l->>'RNMoein')::integer, coalesce((l->>'RNOther')::integer, (l->>'RNPersona')::integer, "
        "(l->>'RNCompany')::integer, (l->>'RNCredibility')::integer, (l->>'RNAccountBank')::integer, "
        "(l->>'RNCellar')::integer, (l->>'RNAsset')::integer, (l->>'RNCash')::integer, "
        "(l->>'RNSaleGroupObject')::integer, (l->>'RNSaleGroupCustomer')::integer), "
        "(l->>'RNCostcenter')::integer, (l->>'RNProject')::integer) AS Inactive "
        "FROM k CROSS JOIN r "
        "LEFT JOIN Tbl_Main_DefineArm a ON a.Company = k.Company AND a.RecNo = (l->>'DRNArm')::integer "
        "LEFT JOIN Tbl_Acc_DefineMoein m ON m.Company = k.Company AND m.RecNo = (l->>'RNMoein')::integer "
        "LEFT JOIN Tbl_Acc_DefineValuta v ON v.Company = k.Company AND v.RecNo = (l->>'RNValuta')::integer "
        "ORDER BY r.Ordinal");
}

bool fAccTszFileTaken(const QString &fileId)
{
    return !fSqlIsEmpty(
        QStringLiteral("SELECT 1 FROM Tbl_Acc_Temp_XMLImported WHERE Company = ? AND FileID = ?"),
        {Session.CompanyCode, fileId});
}

void pAccStageTszFile(const QString &fileId, const QJsonArray &lines, int species, int ledger)
{
    fOpenQuery(QStringLiteral("SELECT dbo.SP_Acc_ImportAuxiliaryFile(?, ?, ?, ?, ?::jsonb, ?, ?)"),
               {Session.CompanyCode, Session.UserCode, Session.FiscalYearStart, fileId,
                QString::fromUtf8(QJsonDocument(lines).toJson(QJsonDocument::Compact)), species, ledger});
}

int fImportInterfaceTable(int species, int ledger)
{
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT dbo.SP_Acc_ImportAuxiliaryTable(?, ?, ?, ?, ?)"),
                   {Session.CompanyCode, Session.UserCode, Session.FiscalYearStart, species, ledger});
    return q.next() ? q.value(0).toInt() : 0;
}

void pAuxiliaryAction(const QString &action, const QList<int> &keys)
{
    fOpenQuery(QStringLiteral("SELECT * FROM dbo.SP_Acc_SaveDocumentFromAxilarySystem(?, ?, ?, ?, ?::int[])"),
               {Session.CompanyCode, Session.UserCode, Session.FiscalYearStart, action, fSqlIntArray(keys)});
}

void pAccCorrectReceivedLine(int header, int row, const QString &field, const QString &text)
{
    pExecSQL(QStringLiteral("SELECT dbo.SP_Acc_CorrectReceivedLine(?, ?, ?, ?, ?)"),
             {Session.CompanyCode, header, row, field, text});
}

QString fAccReceivedAdvertNo(int header)
{
    return fSqlValue(
        QStringLiteral(
            "SELECT AdvertNo FROM Tbl_Acc_Temp_HeadDocumentAccounting WHERE Company = ? AND RecNo = ?"),
        {Session.CompanyCode, header});
}
