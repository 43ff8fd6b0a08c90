#include "insurance/Unit_Fee_InsuranceTableData.h"

#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"

#include <QSqlQuery>

QStringList fInsuranceRateColumns()
{
    return {QStringLiteral("OfficerCent"), QStringLiteral("OfficerTreatment"),
            QStringLiteral("OfficerIdle"), QStringLiteral("OfficerFine"),
            QStringLiteral("BossCent"),    QStringLiteral("BossTreatment"),
            QStringLiteral("BossIdle"),    QStringLiteral("BossFine")};
}

InsuranceStates fInsuranceStates()
{
    InsuranceStates states;
    states.coding =
        fFeeValue(QStringLiteral("SELECT FeeInsuranceCode FROM Main.Tbl_SystemManager WHERE Company = ?"),
                  {Session.CompanyCode})
            .toInt();
    states.title =
        fFeeValue(QStringLiteral("SELECT ctTitle FROM Main.Tbl_CodingTypes WHERE ID = ?"), {states.coding})
            .toString()
            .trimmed();
    states.codes = fKeyNames(
        QStringLiteral(
            "SELECT cCode, cTitle FROM Main.Tbl_Codings WHERE Company = ? AND cType = ? ORDER BY cCode"),
        {Session.CompanyCode, states.coding});
    return states;
}

void pSetInsuranceYears(DataSet &years, int insurance, bool allYears)
{
    years.setSql(
        QStringLiteral("SELECT Year, PriceInsurance, MinFee, ChildQtyLimit, YearCoef, FormalCompanyTreatment,"
                       " FormalCompanyIdle, FormalCompanyFine FROM"
                       " Tbl_Fee_InsuranceTable WHERE Company = ? AND CodeInsurance = ?"
                       " AND (? OR Year::text IN (?, ?)) ORDER BY Year"),
        {Session.CompanyCode, insurance, allYears, Session.FiscalYearStart.left(4),
         Session.FiscalYearEnd.left(4)});
}

std::optional<QVariantList> fInsuranceRates(int insurance, int year, const QVariant &state)
{
    const QStringList columns = fInsuranceRateColumns();
    QSqlQuery q = fOpenQuery(
        QStringLiteral("SELECT %1, NoDisket FROM Tbl_Fee_InsuranceTableDetail WHERE Company = ? AND"
                       " CodeInsurance = ? AND Year = ? AND Code = ?")
            .arg(columns.join(QStringLiteral(", "))),
        {Session.CompanyCode, insurance, year, state});
    if (!q.next()) return std::nullopt;
    QVariantList rates;
    for (int i = 0; i <= columns.size(); ++i)
        rates << q.value(i);
    return rates;
}

bool fPayslipsOfInsuranceYear(int insurance, int year)
{
    return fFeeAnyRow(QStringLiteral("SELECT 1 WHERE dbo.Fun_Fee_PayslipsExist(?, NULL, ?, NULL, ?)"),
                      {Session.CompanyCode, year, insurance});
}

void pSaveInsuranceRates(int insurance, int year, const QVariant &state, const QVariantList &rates,
                         bool noDisket)
{
    const QStringList columns = fInsuranceRateColumns();
    QVariantList values{Session.CompanyCode, insurance, year, state};
    values << rates << (noDisket ? 1 : 0);
    QStringList sets;
    for (const QString &column : columns + QStringList{QStringLiteral("NoDisket")})
        sets << column + QStringLiteral(" = EXCLUDED.") + column;
    pExecSQL(
        QStringLiteral("INSERT INTO Tbl_Fee_InsuranceTableDetail (Company, CodeInsurance, Year, Code, %1,"
                       " NoDisket) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT (Company,"
                       " CodeInsurance, Year, Code) DO UPDATE SET %2")
            .arg(columns.join(QStringLiteral(", ")), sets.join(QStringLiteral(", "))),
        values);
}

bool fInsuranceYearTaken(int insurance, int year, int except)
{
    return fFeeAnyRow(
        QStringLiteral("SELECT 1 FROM Tbl_Fee_InsuranceTable WHERE Company = ? AND CodeInsurance = ?"
                       " AND Year = ? AND NOT (? AND Year = ?)"),
        {Session.CompanyCode, insurance, year, except != 0, except});
}

QString fInsuranceYearUse(int insurance, int year)
{
    return fFeeValue(QStringLiteral("SELECT dbo.Fun_Fee_InsuranceTableUse(?, ?, ?)"),
                     {Session.CompanyCode, insurance, year})
        .toString();
}

void pSaveInsuranceYear(int insurance, int old, const InsuranceYearFields &f)
{
    const QVariantList values{f.year,      f.cap,  f.minimumWage, f.childLimit,        f.coefficient,
                              f.treatment, f.idle, f.fine,        Session.CompanyCode, insurance};
    if (old == 0)
        pExecSQL(
            QStringLiteral("INSERT INTO Tbl_Fee_InsuranceTable (Year, PriceInsurance, MinFee, ChildQtyLimit,"
                           " YearCoef, FormalCompanyTreatment, FormalCompanyIdle, FormalCompanyFine, Company,"
                           " CodeInsurance) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            values);
    else
        pExecSQL(QStringLiteral(
                     "UPDATE Tbl_Fee_InsuranceTable SET Year = ?, PriceInsurance = ?, MinFee = ?,"
                     " ChildQtyLimit = ?, YearCoef = ?, FormalCompanyTreatment = ?, FormalCompanyIdle = ?,"
                     " FormalCompanyFine = ? WHERE Company = ? AND CodeInsurance = ? AND Year = ?"),
                 values + QVariantList{old});
}

void pDeleteInsuranceYear(int insurance, int year)
{
    pExecSQL(QStringLiteral(
                 "DELETE FROM Tbl_Fee_InsuranceTable WHERE Company = ? AND CodeInsurance = ? AND Year = ?"),
             {Session.CompanyCode, insurance, year});
}
