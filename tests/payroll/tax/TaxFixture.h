#pragma once

// The income-tax fixture: company 1 with employment type 1 (taxed by table 1 of 1403), the tax groups of
// coding type 9100 (701 code 1, 702 code 15) named by FeeTaxCode, city 11 and two tax offices, 1 "غرب"
// (code 10) and 2 "شرق" (code 20). Persons 301 and 302 belong to office 1, 303 to office 2, 304 to office
// 2 under the group of code 15 (left out), 305 to office 1 from 1403/01/01 and to office 2 from
// 1403/02/15. Months 1 and 2 of 1403 have regular payslips of all five (SumIncome, P256 and P119 by
// person); month 2 also has a year-end bonus of 303 paid at the end of activity and a years-of-service
// buy-back of 302, who left at the end of month 1. Persian names carry پ چ ژ گ ک ی.

#include "UserRoles.h"

#include <QString>

namespace TaxFixture {
inline const char *Clear =
    "DELETE FROM Main.Tbl_FormsObjectData WHERE RefBehoof IN (9, 20, 70, 86, 94, 95, 96, 285);"
    "DELETE FROM Main.Tbl_CodingTypes WHERE ID IN (100028, 100045, 100120, 100121);"
    "DELETE FROM Tbl_Fee_InsuranceReportHeads;"
    "DELETE FROM Tbl_Fee_ShortReportTaxFee; DELETE FROM Tbl_Fee_SelectBehoof; DELETE FROM "
    "Tbl_Fee_DefineArmTax;"
    "DELETE FROM Tbl_Fee_BuyTide; DELETE FROM Tbl_Fee_BuyYears; DELETE FROM Tbl_Fee_BuyVacation;"
    "DELETE FROM Tbl_Fee_MonthFeeItems; DELETE FROM Tbl_Fee_MonthFee; DELETE FROM Tbl_Fee_MonthInfo;"
    "DELETE FROM Tbl_Fee_FiatDetail; DELETE FROM Tbl_Fee_FiatMaster; DELETE FROM tbl_fee_taxAbility;"
    "DELETE FROM Tbl_Fee_DetailTax; DELETE FROM Tbl_Fee_HeaderTax; DELETE FROM Tbl_Fee_CentTax;"
    "DELETE FROM Tbl_Fee_DefinePersonel; DELETE FROM Tbl_Fee_BehoofMaster; DELETE FROM "
    "Tbl_Fee_DefineEmployeeType;"
    "DELETE FROM Main.Tbl_Codings WHERE ID BETWEEN 700 AND 799;"
    "DELETE FROM Tbl_Main_Geography WHERE Child = 11;"
    "DELETE FROM Tbl_Acc_DefinePersona WHERE RecNo BETWEEN 301 AND 305;"
    "UPDATE Tbl_Fee_FormulaTax SET FormulList = NULL, FormulDesList = NULL, FormulMerge = NULL;"
    "DELETE FROM Tbl_Fee_FormulaTax WHERE FromDate <> '';";

inline const char *Seed =
    // The lines a company gets when it is made (the fixture's company 1 has no company row).
    "INSERT INTO Tbl_Fee_FormulaTax (Company, IndexTax, TaxName) SELECT 1, IndexTax, TaxName"
    " FROM Tbl_Fee_FormulaTaxTitles ON CONFLICT DO NOTHING;\n"
    "INSERT INTO Tbl_Main_Geography (Company, Child, Parent, Code, Name) VALUES (1, 11, 11, '021', "
    "'تهران');\n"
    "INSERT INTO Main.Tbl_CodingTypes (ID, ctTitle, ctSystem) VALUES (9100, 'گروه مالیاتی', 3)"
    " ON CONFLICT (ID) DO NOTHING;\n"
    "INSERT INTO Main.Tbl_Codings (ID, Company, cType, cCode, cTitle) VALUES (701, 1, 9100, 1, 'عادی'),"
    " (702, 1, 9100, 15, 'معاف کامل'), (703, 1, 9100, 3, 'جانباز');\n"
    "INSERT INTO Main.Tbl_SystemManager (Company, FeeTaxCode, FeeTaxForm) VALUES (1, 9100, 100045)"
    " ON CONFLICT (Company) DO UPDATE SET FeeTaxCode = 9100, FeeTaxForm = 100045;\n"
    "INSERT INTO Tbl_Fee_DefineEmployeeType (Company, EmployeeCode, EmployeeName, Tax) VALUES (1, 1, "
    "'قراردادی', 1);\n"
    "INSERT INTO Tbl_Fee_HeaderTax (Company, CodeTax, Year, EmployeeCode, Topic) VALUES (1, 1, 1403, 1, "
    "'جدول ۱۴۰۳');\n"
    "INSERT INTO Tbl_Fee_BehoofMaster (Company, BehoofCode, FarsiBehoof, AgentTypeIndex, BehoofTypeIndex,"
    " INTypeIndex, ListType) VALUES (1, 5, 'حقوق پایه', 0, 0, 6, 0), (1, 11, 'اضافه کار ساعتی', 0, 2, 4, 0),"
    " (1, 119, 'مالیات', 1, 1, 6, 0), (1, 20, 'حق مسکن', 0, 0, 6, 0);\n"
    "INSERT INTO Tbl_Fee_DefineArmTax (Company, CodeArm, NoArm, NameArm, CityCode, FileNO, BranchNo) VALUES"
    " (1, 1, '10', 'غرب', 11, '123456789012', ''), (1, 2, '20', 'شرق', 11, '210987654321', '03');\n"
    "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona, FamilyPersona, Active)"
    " VALUES (1, 301, '301', 'پژمان', 'گلچین', 1), (1, 302, '302', 'کیان', 'یزدی', 1),"
    " (1, 303, '303', 'ژاله', 'چگینی', 1), (1, 304, '304', 'علی', 'معاف', 1), (1, 305, '305', 'سارا', "
    "'جابجا', 1);\n"
    "INSERT INTO Tbl_Fee_DefinePersonel (Company, PersonelCode, RNFormal, WorkStart, ActivePersonel, "
    "IndexSex,"
    " NationalCode, Certificate, BirthDate, Iranian)"
    " SELECT 1, r::text, r, '1400/01/01', 0, 1, '00' || r || '12345', CASE WHEN r = 301 THEN '00' || r || "
    "'12345'"
    " ELSE '12' END, '1370/05/06', CASE WHEN r = 303 THEN 0 ELSE 1 END FROM generate_series(301, 305) r;\n"
    // Personnel records: (person, group, date, office, tax group coding).
    "INSERT INTO Main.Tbl_FormsObjectData (Company, RefForm, RefBehoof, RefRecNo, RecGroup, Data)"
    " SELECT 1, 100045, x.b, r.p, r.g, CASE x.b WHEN 86 THEN r.d WHEN 285 THEN r.o::text ELSE r.t::text END"
    " FROM (VALUES ('301', 9301, '1403/01/01', 1, 701), ('302', 9302, '1403/01/01', 1, 701),"
    "              ('303', 9303, '1403/01/01', 2, 701), ('304', 9304, '1403/01/01', 2, 702),"
    "              ('305', 9305, '1403/01/01', 1, 701), ('305', 9306, '1403/02/15', 2, 701)) AS r(p, g, d, "
    "o, t)"
    " CROSS JOIN (VALUES (86), (285), (70)) AS x(b);\n"
    "INSERT INTO Tbl_Fee_MonthFee (Company, PersonelCode, Year, Month, OrderCode, FiatCode, EmployeeCode,"
    " CodeInsurance, CodeTax, SumAdd, SumUnder, SumIncome, Pay)"
    " SELECT 1, r::text, 1403, m, 0, 1, 1, 1, 1, r * 100000 + m, 0, r * 100000 + m, r * 100000 + m"
    " FROM generate_series(301, 305) r, generate_series(1, 2) m WHERE (r, m) <> (302, 2);\n"
    "INSERT INTO Tbl_Fee_MonthInfo (Company, PersonelCode, Year, Month, EmployeeCode, FiatCode)"
    " SELECT Company, PersonelCode, Year, Month, EmployeeCode, FiatCode FROM Tbl_Fee_MonthFee;\n"
    "INSERT INTO Tbl_Fee_MonthFeeItems (Company, PersonelCode, Year, Month, OrderCode, ItemName, Amount)"
    " SELECT 1, f.PersonelCode, 1403, f.Month, 0, i.n, i.v FROM Tbl_Fee_MonthFee f CROSS JOIN LATERAL"
    " (VALUES ('P5', f.SumIncome), ('P256', 1000 + f.Month), ('P119', f.SumIncome / 10), ('P141', "
    "f.SumIncome),"
    "         ('P100', 30)) AS i(n, v);\n"
    "INSERT INTO Tbl_Fee_BuyTide (Company, PersonelCode, Year, Month, CalculateType, Price, ContainTax, "
    "PriceTax,"
    " Pay, Exemption, EmployeeCode, FiatCode) VALUES (1, '303', 1403, 2, 2, 900000, 500000, 50000, 850000,"
    " 400000, 1, 1);\n"
    "INSERT INTO Tbl_Fee_BuyYears (Company, PersonelCode, Year, Month, IndexKind, Price, PriceTax, Pay,"
    " EmployeeCode, FiatCode) VALUES (1, '302', 1403, 2, 3, 700000, 7000, 693000, 1, 1);";

// Month 3 has no payslips: 301 left and is only on the insurance list; 302's row names a contract row above
// "0"; 305, on the list too, has a work record that month.
inline const char *Leavers =
    "INSERT INTO Tbl_Fee_DefineInsurance (Company, CodeInsurance, NameInsurance) VALUES (1, 1, 'تامین')"
    " ON CONFLICT DO NOTHING;"
    "INSERT INTO Tbl_Fee_MonthInfo (Company, PersonelCode, Year, Month, EmployeeCode, FiatCode)"
    " VALUES (1, '305', 1403, 3, 1, 1);"
    "INSERT INTO Tbl_Fee_InsuranceReportHeads (Company, ReportNumber, Year, Month, CodeInsurance, PromiseNo, "
    "Kinds)"
    " VALUES (1, 31, 1403, 3, 1, '', '{1}'), (1, 32, 1403, 3, 1, '1', '{1}');"
    "INSERT INTO Tbl_Fee_InsuranceReports (ReportNumber, Company, Year, Month, CodeInsurance, PromiseNo,"
    " PersonelCode, WorkEnd) VALUES (31, 1, 1403, 3, 1, '', '301', '1403/03/10'),"
    " (31, 1, 1403, 3, 1, '', '305', '1403/03/20'), (32, 1, 1403, 3, 1, '1', '302', '1403/03/05');";

inline bool fSeed()
{
    return UserRoles::fRun(QString::fromUtf8(Clear)) && UserRoles::fRun(QString::fromUtf8(Seed));
}
} // namespace TaxFixture
