#pragma once

// The payslip's fixture over the payroll month's: person 101's month (company 1, type 1, insurance 1,
// 1403/07) with the items, decree values, insurance cap and tax tables the calculation reads, and the
// payslip of a person as one line of text to compare.

#include "../month/MonthFixture.h"

#include <QString>

namespace PayslipFixture {
using namespace UserRoles;

// The fixture's month for person 101 (company 1, type 1, insurance 1, 1403/07), and the same figures
// reckoned apart: 15 days of a decree base of 30,000,000 prorated and 2,000,000 not, a bonus input of
// 5,000,000 outside income, a rate input of 5 percent, a daily insurance cap of 500,000, a loan instalment
// of 1,250,000 and a premium of 300,000.
inline const char *Seed =
    "UPDATE Tbl_Fee_BehoofMaster SET BehoofTypeIndex = 0, INTypeIndex = 6 WHERE Company = 1 AND BehoofCode = "
    "5;"
    "INSERT INTO Tbl_Fee_BehoofMaster (Company, BehoofCode, FarsiBehoof, AgentTypeIndex, BehoofTypeIndex, "
    "INTypeIndex, ListType) VALUES (1, 6, 'حق مسکن', 0, 0, 6, 0), (1, 110, 'نرخ', 0, 2, 1, 0),"
    " (1, 111, 'فوق العاده', 0, 1, 6, 0), (1, 112, 'سهم', 0, 1, 6, 0), (1, 103, 'نامدور', 0, 1, 6, 0),"
    " (1, 118, 'حقوق مشمول بیمه', 0, 1, 6, 0), (1, 115, 'بیمه سهم کارمند', 0, 1, 6, 0),"
    " (1, 116, 'بیمه سهم کارفرما', 0, 1, 6, 0), (1, 119, 'مالیات', 0, 1, 6, 0),"
    " (1, 128, 'استرداد', 0, 1, 6, 0), (1, 101, 'حقوق روزانه', 0, 1, 6, 0), (1, 141, 'مستمر نقدی', 0, 1, 6, "
    "0);"
    "INSERT INTO Tbl_Fee_BehoofDetail (Company, BehoofCode, EmployeeCode, CodeInsurance, FromDate, ON_OFF,"
    "  CalculateNO, Sumable, Subable, DayCounter, Insurancable, IncomeNo, FormulList, FormulCeil)"
    " VALUES (1, 6, 1, 1, '1400/01/01', 1, 2, 1, 0, 0, 1, 0, NULL, NULL),"
    "        (1, 110, 1, 1, '1400/01/01', 1, -1, 0, 0, 0, 0, 0, NULL, NULL),"
    "        (1, 111, 1, 1, '1400/01/01', 1, 5, 1, 0, 0, 0, 0, E'@P5\\n*\\n@P110', NULL),"
    "        (1, 112, 1, 1, '1400/01/01', 1, 6, 1, 0, 0, 0, 0, E'@P5\\n/\\n7', NULL),"
    "        (1, 103, 1, 1, '1400/01/01', 1, 7, 0, 0, 0, 0, 0, E'@P6\\n/\\n7', NULL),"
    "        (1, 118, 1, 1, '1400/01/01', 1, 10, 0, 0, 0, 0, 0, NULL, NULL),"
    "        (1, 115, 1, 1, '1400/01/01', 1, 11, 0, 1, 0, 0, 0, E'@P118\\n*\\n7\\n/\\n100', NULL),"
    "        (1, 116, 1, 1, '1400/01/01', 1, 12, 0, 0, 0, 0, 0, E'@P118\\n*\\n23\\n/\\n100', '1000000'),"
    "        (1, 141, 1, 1, '1400/01/01', 1, 15, 0, 0, 0, 0, 0, E'@P5\\n*\\n4', NULL),"
    "        (1, 119, 1, 1, '1400/01/01', 1, 20, 0, 1, 0, 0, 0, NULL, NULL),"
    "        (1, 128, 1, 1, '1400/01/01', 1, 21, 0, 0, 0, 0, 0, NULL, NULL),"
    "        (1, 101, 1, 1, '1400/01/01', 1, 30, 0, 0, 1, 0, 0, E'@P5\\n*\\n2', NULL);"
    "UPDATE Tbl_Fee_BehoofDetail SET CalculateNO = 1, Sumable = 1, DayCounter = 1, Insurancable = 1"
    " WHERE Company = 1 AND BehoofCode = 5;"
    "UPDATE Tbl_Fee_BehoofDetail SET Sumable = 1, IncomeNo = 1 WHERE Company = 1 AND BehoofCode = 109;"
    // A later setting of item 112 that is not yet in force on the pay date.
    "INSERT INTO Tbl_Fee_BehoofDetail (Company, BehoofCode, EmployeeCode, CodeInsurance, FromDate, ON_OFF,"
    "  CalculateNO, Sumable, FormulList) VALUES (1, 112, 1, 1, '1404/01/01', 1, 6, 1, E'@P5\\n*\\n9');"
    "INSERT INTO Tbl_Fee_FiatItems (Company, PersonelCode, FiatCode, ItemName, Amount)"
    " VALUES (1, '101', 1, 'P5', 30000000), (1, '101', 1, 'P6', 2000000);"
    "INSERT INTO Tbl_Fee_InsuranceTable (Company, CodeInsurance, Year, PriceInsurance) VALUES (1, 1, 1403, "
    "500000);"
    // Monthly brackets of 1,000,000 at 0, 2,000,000 at 10 and 1,000,000,000 at 20 percent; an older table.
    "INSERT INTO Tbl_Fee_HeaderTax (Company, CodeTax, Year, EmployeeCode) VALUES (1, 1, 1403, 1), (1, 2, "
    "1403, 1);"
    "INSERT INTO Tbl_Fee_DetailTax (Company, CodeTax, PriceTax, PrivateCentTax, StateCentTax)"
    " VALUES (1, 1, 1000000, 50, 50), (1, 2, 1000000, 0, 0), (1, 2, 2000000, 10, 10), (1, 2, 1000000000, 20, "
    "20);"
    "INSERT INTO Tbl_Fee_MonthInfo (Company, PersonelCode, Year, Month, EmployeeCode, FiatCode)"
    " VALUES (1, '101', 1403, 7, 1, 1);"
    "INSERT INTO Tbl_Fee_MonthInfoItems (Company, PersonelCode, Year, Month, ItemName, Amount, TextValue)"
    " VALUES (1, '101', 1403, 7, 'P100', 15, NULL), (1, '101', 1403, 7, 'P109', 5000000, NULL),"
    "        (1, '101', 1403, 7, 'P110', 5, NULL), (1, '101', 1403, 7, 'L3', 1250000, NULL),"
    "        (1, '101', 1403, 7, 'C2', 300000, NULL), (1, '101', 1403, 7, 'HP105', 10, NULL),"
    "        (1, '101', 1403, 7, 'SP105', 30, NULL), (1, '101', 1403, 7, 'V1', NULL, '01 : 02 : 30');";

inline QString payslip(const QString &person = QStringLiteral("101"), int order = 0)
{
    return fValue(
        QStringLiteral(
            "SELECT concat_ws(' | ', f.SumAdd::numeric(19,0), f.SumUnder::numeric(19,0), "
            "f.Pay::numeric(19,0),"
            " f.SumIncome::numeric(19,0), f.ISFee, f.PayDate, f.CodeInsurance, (SELECT string_agg(i.ItemName "
            "|| '='"
            " || coalesce(trim_scale(i.Amount)::text, i.TextValue), ',' ORDER BY i.ItemName)"
            " FROM Tbl_Fee_MonthFeeItems i WHERE i.Company = f.Company AND i.PersonelCode = f.PersonelCode"
            " AND i.Year = f.Year AND i.Month = f.Month AND i.OrderCode = f.OrderCode))"
            " FROM Tbl_Fee_MonthFee f WHERE f.Company = 1 AND f.PersonelCode = ? AND f.Year = 1403"
            " AND f.Month = 7 AND f.OrderCode = ?"),
        {person, order});
}
// Back to the fixture's month: formulas and decree values first, so that the month fixture's clearing
// may take the items they name.
inline bool fReset()
{
    pRestoreInstallation();
    return fRun(QStringLiteral(
               "UPDATE Tbl_Fee_BehoofDetail SET FormulList = NULL, FormulMerge = NULL;"
               "DELETE FROM Tbl_Fee_FiatItems; DELETE FROM Tbl_Fee_InsuranceTable;"
               "DELETE FROM Tbl_Fee_DetailTax; DELETE FROM Tbl_Fee_HeaderTax; DELETE FROM "
               "Tbl_Fee_FormulaTax; DELETE FROM tbl_fee_taxAbility; DELETE FROM Tbl_Fee_FiatDetail;"
               "UPDATE Main.Tbl_SystemManager SET FeeTaxCode = NULL;"
               "DELETE FROM Tbl_Fee_InsuranceReports; DELETE FROM Tbl_Fee_InsuranceReportHeads;")) &&
           MonthFixture::fSeed() && fRun(QString::fromUtf8(Seed));
}
} // namespace PayslipFixture
