#include "insurance/Unit_Fee_DefineInsuranceData.h"

#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"

#include <QSqlQuery>

InsuranceKind fInsuranceKind(int code)
{
    InsuranceKind kind;
    QSqlQuery q = fOpenQuery(
        QStringLiteral("SELECT CodeInsurance, NameInsurance, DisketListItems FROM"
                       " Tbl_Fee_DefineInsurance WHERE Company = ? AND (CodeInsurance = ? OR ? = 0)"
                       " ORDER BY CodeInsurance LIMIT 1"),
        {Session.CompanyCode, code, code});
    if (q.next()) kind = {q.value(0).toInt(), q.value(1).toString(), q.value(2).toInt()};
    return kind;
}

KeyNames fCompanyAccounts(bool activeOnly)
{
    return fKeyNames(QStringLiteral("SELECT RecNo, btrim(coalesce(CodeCompany, '') || ' ' ||"
                                    " coalesce(NameCompany, '')) FROM Tbl_Acc_DefineCompany"
                                    " WHERE Company = ? AND (Active = 1 OR NOT ?) ORDER BY CodeCompany"),
                     {Session.CompanyCode, activeOnly});
}

void pOpenInsuranceKinds(DataSet &kinds)
{
    kinds.setSql(QStringLiteral("SELECT i.CodeInsurance, i.NameInsurance, i.WorkPlaceNO, i.IndexKind,"
                                " i.TypeInsurance, i.DisketListItems, coalesce(k.Title, '') AS NameKind"
                                " FROM Tbl_Fee_DefineInsurance i LEFT JOIN dbo.Fun_Fee_InsuranceKinds(?) k"
                                " ON k.Code = i.IndexKind WHERE i.Company = ? ORDER BY i.CodeInsurance"),
                 {Session.CompanyCode, Session.CompanyCode});
    kinds.open();
}

InsurerKinds fInsurerKinds()
{
    InsurerKinds kinds;
    kinds.codes = fKeyNames(QStringLiteral("SELECT Code, Title FROM dbo.Fun_Fee_InsuranceKinds(?)"),
                            {Session.CompanyCode});
    kinds.title =
        fFeeValue(QStringLiteral("SELECT t.ctTitle FROM Main.Tbl_SystemManager s JOIN Main.Tbl_CodingTypes t"
                                 " ON t.ID = s.FeeInsuranceTypes WHERE s.Company = ?"),
                  {Session.CompanyCode})
            .toString()
            .trimmed();
    return kinds;
}

QString fInsuranceUse(int code)
{
    return fFeeValue(QStringLiteral("SELECT dbo.Fun_Fee_InsuranceUse(?, ?)"), {Session.CompanyCode, code})
        .toString();
}

bool fInsuranceTitleTaken(const QString &title, int code)
{
    return fFeeAnyRow(
        QStringLiteral("SELECT 1 FROM Tbl_Fee_DefineInsurance WHERE Company = ? AND NameInsurance = ?"
                       " AND NOT (? AND CodeInsurance = ?)"),
        {Session.CompanyCode, title, code != 0, code});
}

int fNewInsuranceKind(const InsuranceKindFields &fields)
{
    const int code = fGeneratePK(QStringLiteral("dbo"), QStringLiteral("Tbl_Fee_DefineInsurance"));
    pExecSQL(QStringLiteral("INSERT INTO Tbl_Fee_DefineInsurance (NameInsurance, WorkPlaceNO, IndexKind,"
                            " TypeInsurance, Company, CodeInsurance) VALUES (?, ?, ?, ?, ?, ?)"),
             {fields.title, fields.workPlace, fields.indexKind, fields.healthInsurance, Session.CompanyCode,
              code});
    return code;
}

void pSaveInsuranceKind(int code, const InsuranceKindFields &fields)
{
    pExecSQL(QStringLiteral("UPDATE Tbl_Fee_DefineInsurance SET NameInsurance = ?, WorkPlaceNO = ?,"
                            " IndexKind = ?, TypeInsurance = ? WHERE Company = ? AND CodeInsurance = ?"),
             {fields.title, fields.workPlace, fields.indexKind, fields.healthInsurance, Session.CompanyCode,
              code});
}

void pDeleteInsuranceKind(int code)
{
    pExecSQL(QStringLiteral("DELETE FROM Tbl_Fee_DefineInsurance WHERE Company = ? AND CodeInsurance = ?"),
             {Session.CompanyCode, code});
}

void pLinkInsuranceItems(int code, const QString &title)
{
    // A key the counter lost is repaired before the unit of work takes one.
    pManageDuplicatePK(QStringLiteral("Main"), QStringLiteral("Tbl_CodingTypes"));
    TransactionScope work;
    int type =
        fFeeValue(QStringLiteral("SELECT min(ID) FROM Main.Tbl_CodingTypes WHERE ctTitle = ?"), {title})
            .toInt();
    if (type == 0) {
        type = fGeneratePK(QStringLiteral("Main"), QStringLiteral("Tbl_CodingTypes"));
        pExecSQL(QStringLiteral("INSERT INTO Main.Tbl_CodingTypes (ID, ctTitle, ctSystem) VALUES (?, ?, 3)"),
                 {type, title});
    }
    pExecSQL(QStringLiteral("UPDATE Tbl_Fee_DefineInsurance SET DisketListItems = ? WHERE Company = ? AND"
                            " CodeInsurance = ?"),
             {type, Session.CompanyCode, code});
    work.commit();
}

QString fLatestInsuranceYear(int code)
{
    return fFeeValue(
               QStringLiteral(
                   "SELECT max(Year) FROM Tbl_Fee_InsuranceTable WHERE Company = ? AND CodeInsurance = ?"),
               {Session.CompanyCode, code})
        .toString();
}

bool fInsuranceYearExists(int code, int year)
{
    return fFeeAnyRow(
        QStringLiteral("SELECT 1 FROM Tbl_Fee_InsuranceTable WHERE Company = ? AND CodeInsurance = ?"
                       " AND Year = ?"),
        {Session.CompanyCode, code, year});
}

void pCopyInsuranceYear(int from, int to, int year)
{
    const QVariantList values{to, Session.CompanyCode, from, year};
    TransactionScope work;
    pExecSQL(
        QStringLiteral("INSERT INTO Tbl_Fee_InsuranceTable (CodeInsurance, Company, Year, YearCoef,"
                       " PriceInsurance, MinFee, ChildQtyLimit, FormalCompanyTreatment, FormalCompanyIdle,"
                       " FormalCompanyFine) SELECT ?, Company, Year, YearCoef, PriceInsurance, MinFee,"
                       " ChildQtyLimit, FormalCompanyTreatment, FormalCompanyIdle, FormalCompanyFine"
                       " FROM Tbl_Fee_InsuranceTable WHERE Company = ? AND CodeInsurance = ? AND Year = ?"),
        values);
    pExecSQL(
        QStringLiteral("INSERT INTO Tbl_Fee_InsuranceTableDetail (CodeInsurance, Company, Year, Code,"
                       " BossCent, OfficerCent, BossIdle, OfficerIdle, OfficerTreatment, BossTreatment,"
                       " OfficerFine, BossFine, NoDisket) SELECT ?, Company, Year, Code, BossCent,"
                       " OfficerCent, BossIdle, OfficerIdle, OfficerTreatment, BossTreatment, OfficerFine,"
                       " BossFine, NoDisket FROM Tbl_Fee_InsuranceTableDetail WHERE Company = ? AND"
                       " CodeInsurance = ? AND Year = ?"),
        values);
    work.commit();
}
