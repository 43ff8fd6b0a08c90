#pragma once

// The insurance fixture: company 1 with employment type 1, the kinds 1 "تامین اجتماعی" (social security,
// workshop 1234567890, branch 1 "مرکزی" in city 11 with the contract row 77, table of 1403 with a daily
// ceiling of 1,200,000), 2 "بازنشستگی" (retirement, table of 1403 without a ceiling) and 3 "بی جدول" (no
// table of 1403); the insured states 501 (code 1) and 502 (code 2, kept out of the file); the file items'
// coding 601 "حقوق". Month 1403/01 (31 days) has main payslips of persons 201 (kind 1, 31 days, daily wage
// 1,000,000), 202 (kind 1, started on day 10, 30 days on the payslip), 203 (kind 1, state 502), 204 (kind
// 3), 205 (kind 1 under the contract row "1');DROP TABLE x;--"), 206 (kind 1, daily wage 2,000,000, above
// the ceiling) and 207 (kind 2). Company 2 has kind 1 of its own. The company detail accounts 301 (active)
// and 302 (inactive) are company 1's, 303 company 2's. The insurance form 100390 holds one record a
// person with the kind, branch, state and contract row of the person's decree and the start of work.

#include "UserRoles.h"

#include <QString>

namespace InsuranceFixture {
inline const char *Clear =
    "DELETE FROM Main.Tbl_FormsObjectData; DELETE FROM Main.Tbl_FormItems;"
    "DELETE FROM Main.Tbl_CodingTypes WHERE ID = 100390;"
    "UPDATE Main.Tbl_SystemManager SET FeeInsuranceForm = NULL, FeeBaseDate = NULL, FeePromise = NULL;"
    "DELETE FROM Tbl_Fee_InsuranceReportHeads; DELETE FROM Tbl_Fee_ItemsInsurance;"
    "DELETE FROM Tbl_Fee_MonthFeeItems; DELETE FROM Tbl_Fee_MonthFee; DELETE FROM Tbl_Fee_FiatDetail;"
    "DELETE FROM Tbl_Fee_FiatMaster; DELETE FROM Tbl_Fee_PersonelFamily; DELETE FROM Tbl_Fee_BehoofDetail;"
    "DELETE FROM Tbl_Fee_BehoofMaster; DELETE FROM Tbl_Fee_InsuranceTableDetail;"
    "DELETE FROM Tbl_Fee_InsuranceTable; DELETE FROM Tbl_Fee_DefinePromiseNO;"
    "DELETE FROM Tbl_Fee_DefineArmInsurance; DELETE FROM Tbl_Fee_DefinePersonel;"
    "DELETE FROM Tbl_Fee_DefineEmployeeType; DELETE FROM Tbl_Fee_DefineInsurance;"
    "DELETE FROM Main.Tbl_Codings WHERE ID BETWEEN 500 AND 699 OR ID = 1247;"
    "DELETE FROM Tbl_Main_Geography WHERE Child BETWEEN 10 AND 12;"
    "DELETE FROM Tbl_Acc_DefinePersona WHERE RecNo BETWEEN 201 AND 207;"
    "DELETE FROM Tbl_Acc_DefineCompany WHERE RecNo BETWEEN 301 AND 303;"
    "DELETE FROM Main.Tbl_FormsData; DELETE FROM Main.Tbl_DefineTables;"
    "DELETE FROM Rpt.Tbl_CatalogTables WHERE RecNo = 9101;"
    "UPDATE Main.Tbl_SystemManager SET FeeInsuranceCode = NULL;";

inline const char *Seed =
    "INSERT INTO Tbl_Main_Geography (Company, Child, Parent, Code, Name) VALUES (1, 11, 11, '021', 'تهران'),"
    " (2, 12, 12, '031', 'اصفهان');\n"
    "INSERT INTO Main.Tbl_CodingTypes (ID, ctTitle, ctSystem) VALUES (9001, 'وضعیت بیمه', 3),"
    " (9002, 'آیتمهای دیسکت بیمه', 3) ON CONFLICT (ID) DO NOTHING;\n"
    "INSERT INTO Main.Tbl_Codings (ID, Company, cType, cCode, cTitle) VALUES (501, 1, 9001, 1, 'عادی'),"
    " (502, 1, 9001, 2, 'معاف'), (601, 1, 9002, 1, 'حقوق'), (602, 1, 9002, 2, 'مزایا');\n"
    "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona, FamilyPersona, Active)\n"
    " SELECT 1, r, r::text, 'علی', 'رضایی' || r, 1 FROM generate_series(201, 207) r;\n"
    "INSERT INTO Tbl_Acc_DefineCompany (Company, RecNo, CodeCompany, NameCompany, Active) VALUES"
    " (1, 301, '301', 'سازمان تامین اجتماعی', 1), (1, 302, '302', 'بیمه قدیم', 0), (2, 303, '303', 'دیگری', "
    "1);\n"
    "INSERT INTO Tbl_Fee_DefinePersonel (Company, PersonelCode, RNFormal, WorkStart, ActivePersonel, "
    "IndexSex,"
    "   NationalCode, Certificate, BirthDate)\n"
    " SELECT 1, r::text, r, CASE WHEN r = 202 THEN '1403/01/10' ELSE '1400/01/01' END, 0, r % 2,"
    "   '00' || r || '12345', '12', '1370/05/06' FROM generate_series(201, 207) r;\n"
    "INSERT INTO Tbl_Fee_PersonelFamily (Company, PersonelCode, RowNo, IndexFamilyType, FirstName, "
    "LastName)\n"
    " VALUES (1, '201', 1, 0, 'محمد', 'رضایی');\n"
    "INSERT INTO Tbl_Fee_DefineEmployeeType (Company, EmployeeCode, EmployeeName) VALUES (1, 1, "
    "'قراردادی');\n"
    "INSERT INTO Tbl_Fee_DefineInsurance (Company, CodeInsurance, NameInsurance, WorkPlaceNO, IndexKind,"
    "   DisketListItems) VALUES (1, 1, 'تامین اجتماعی', '1234567890', 0, 9002), (1, 2, 'بازنشستگی', '555', 1,"
    "   9002), (1, 3, 'بی جدول', '1234567890', 0, 9002), (2, 1, 'تامین', '999', 0, 0);\n"
    "INSERT INTO Tbl_Fee_DefineArmInsurance (Company, CodeInsurance, CodeArm, NameArm, NoArm, CityCode)"
    " VALUES (1, 1, 1, 'مرکزی', '12', 11);\n"
    "INSERT INTO Tbl_Fee_DefinePromiseNO (Company, CodeArm, PromiseNO) VALUES (1, 1, '77'),"
    " (1, 1, '1'');DROP TABLE x;--');\n"
    "INSERT INTO Tbl_Fee_InsuranceTable (Company, CodeInsurance, Year, PriceInsurance, MinFee, ChildQtyLimit)"
    " VALUES (1, 1, 1403, 1200000, 400000, 3), (1, 2, 1403, 0, 400000, 3), (1, 3, 1404, 0, 400000, 3);\n"
    "INSERT INTO Tbl_Fee_InsuranceTableDetail (Company, CodeInsurance, Year, Code, OfficerCent, BossCent, "
    "NoDisket)"
    " VALUES (1, 1, 1403, 1, 7, 20, 0), (1, 1, 1403, 2, 7, 20, 1);\n"
    "INSERT INTO Tbl_Fee_BehoofMaster (Company, BehoofCode, FarsiBehoof, AgentTypeIndex, BehoofTypeIndex, "
    "INTypeIndex, ListType)\n"
    " VALUES (1, 5, 'حقوق پایه', 0, 0, 6, 0), (1, 110, 'مسکن', 0, 0, 6, 0), (1, 160, 'پایه سنوات', 0, 0, 6, "
    "0),"
    "        (1, 100, 'روز کارکرد', 2, 2, 2, 0), (1, 104, 'روز ماموریت', 2, 2, 2, 0), (1, 103, 'دستمزد "
    "روزانه', 2, 2, 6, 0);\n"
    "INSERT INTO Tbl_Fee_BehoofDetail (Company, BehoofCode, EmployeeCode, CodeInsurance, FromDate, ON_OFF,"
    "   Insurancable, YearsBase)\n"
    " SELECT 1, b, 1, k, '1400/01/01', 1, CASE WHEN b IN (5, 110, 160) THEN 1 ELSE 0 END,"
    "   CASE WHEN b = 160 THEN 1 ELSE 0 END FROM unnest(ARRAY[5, 110, 160, 100, 103]) b, generate_series(1, "
    "3) k;\n"
    "INSERT INTO Tbl_Fee_FiatMaster (Company, FiatCode, PersonelCode, ExportDate, ExecuteDate, EXPDate,"
    "   EmployeeCode, CodeInsurance, CodeArmInsurance, PromiseNO, InsuranceNumber, JobCode)\n"
    " SELECT 1, 1, r::text, '1403/01/01', '1403/01/01', '1403/12/29', 1,"
    "   CASE r WHEN 204 THEN 3 WHEN 207 THEN 2 ELSE 1 END, CASE WHEN r IN (204, 207) THEN 0 ELSE 1 END,"
    "   CASE WHEN r = 205 THEN '1'');DROP TABLE x;--' ELSE '0' END, '9' || r, '1122'"
    "   FROM generate_series(201, 207) r;\n"
    "INSERT INTO Tbl_Fee_FiatDetail (Company, FiatCode, PersonelCode, BehoofCode, FiatValue)\n"
    " SELECT 1, 1, r::text, 69, CASE WHEN r = 203 THEN '2' ELSE '1' END FROM generate_series(201, 207) "
    "r;\n"
    "INSERT INTO Tbl_Fee_MonthFee (Company, PersonelCode, Year, Month, OrderCode, FiatCode, EmployeeCode,"
    "   CodeInsurance, SumAdd, SumUnder, SumIncome, Pay)\n"
    " SELECT 1, f.PersonelCode, 1403, 1, 0, 1, 1, f.CodeInsurance, 0, 0, 0, 0 FROM Tbl_Fee_FiatMaster f;\n"
    // Daily wage w and days d: P101 = w x d, P5 the same, housing 2,000,000, years base 300,000 (10,000 a
    // day), employee's share 7 % of the insurable, employer's 20 %, unemployment 3 %.
    "WITH p AS (SELECT PersonelCode, CASE PersonelCode WHEN '206' THEN 2000000 ELSE 1000000 END AS w,"
    "                  CASE PersonelCode WHEN '201' THEN 31 ELSE 30 END AS d FROM Tbl_Fee_MonthFee)\n"
    "INSERT INTO Tbl_Fee_MonthFeeItems (Company, PersonelCode, Year, Month, OrderCode, ItemName, Amount)\n"
    " SELECT 1, PersonelCode, 1403, 1, 0, i.n, i.v FROM p CROSS JOIN LATERAL (VALUES ('P100', d), ('P103', "
    "w),"
    "   ('P101', w * d), ('P5', w * d), ('P110', 2000000), ('P160', 300000),"
    "   ('P116', round((w * d + 2300000) * 0.07)), ('P114', round((w * d + 2300000) * 0.2)),"
    "   ('P113', round((w * d + 2300000) * 0.03))) AS i(n, v);\n"
    "UPDATE Tbl_Fee_MonthFee f SET SumAdd = s.a, SumIncome = s.a, SumUnder = s.u, Pay = s.a - s.u\n"
    "  FROM (SELECT PersonelCode, sum(Amount) FILTER (WHERE ItemName IN ('P5', 'P110', 'P160')) AS a,"
    "               sum(Amount) FILTER (WHERE ItemName = 'P116') AS u FROM Tbl_Fee_MonthFeeItems GROUP BY 1) "
    "s\n"
    " WHERE s.PersonelCode = f.PersonelCode;\n"
    "SELECT dbo.ManageDuplicatePK(1, 'dbo', 'Tbl_Fee_DefineInsurance');\n"
    // The insurance form 100390: base date 60, work start 61 and end 62, kind 171, state 69, branch 172 and
    // contract row 173 under it; one record a person, as the decrees have them.
    "INSERT INTO Main.Tbl_CodingTypes (ID, ctTitle, ctSystem, ctType) VALUES (100390, 'سوابق بیمه', 1, 1);\n"
    "INSERT INTO Tbl_Fee_BehoofMaster (Company, BehoofCode, FarsiBehoof, AgentTypeIndex, BehoofTypeIndex, "
    "INTypeIndex) VALUES (1, 60, 'تاریخ مبنا', 2, 3, 9), (1, 61, 'شروع بکار', 2, 3, 9), (1, 62, 'پایان کار', "
    "2, 3, 9),"
    " (1, 171, 'نوع بیمه', 2, 3, 7), (1, 172, 'شعبه بیمه', 2, 3, 7), (1, 173, 'ردیف پیمان', 2, 3, 8);\n"
    // The state is the decrees' item too, a coding of the insured states.
    "INSERT INTO Tbl_Fee_BehoofMaster (Company, BehoofCode, FarsiBehoof, AgentTypeIndex, BehoofTypeIndex, "
    "INTypeIndex, ListType, LinkedCodingTable) VALUES (1, 69, 'وضعیت بیمه', 0, 0, 7, 0, 9001);\n"
    "INSERT INTO Main.Tbl_FormItems (ID, Company, RefForm, RefBehoof, fOrder, fLeadToFiat, RefParent) VALUES"
    " (9301, 1, 100390, 60, 1, 0, NULL), (9302, 1, 100390, 61, 2, 1, NULL), (9303, 1, 100390, 62, 3, 0, "
    "NULL),"
    " (9304, 1, 100390, 171, 4, 1, NULL), (9305, 1, 100390, 69, 5, 1, NULL), (9306, 1, 100390, 172, 6, 1, "
    "9304),"
    " (9307, 1, 100390, 173, 7, 1, 9306);\n"
    "INSERT INTO Main.Tbl_SystemManager (Company, FeeInsuranceForm, FeeBaseDate, FeePromise) VALUES (1, "
    "100390, "
    "60, 173) ON CONFLICT (Company) DO UPDATE SET FeeInsuranceForm = 100390, FeeBaseDate = 60, FeePromise = "
    "173;\n"
    "INSERT INTO Main.Tbl_FormsObjectData (Company, RefForm, RefBehoof, RefRecNo, RecGroup, Data)\n"
    " SELECT 1, 100390, v.b, f.PersonelCode, f.PersonelCode::integer, v.d FROM Tbl_Fee_FiatMaster f\n"
    " CROSS JOIN LATERAL (VALUES (60, '1403/01/01'),"
    "   (61, CASE WHEN f.PersonelCode = '202' THEN '1403/01/10' ELSE '1400/01/01' END),"
    "   (171, f.CodeInsurance::text), (69, CASE WHEN f.PersonelCode = '203' THEN '502' ELSE '501' END),"
    "   (172, nullif(f.CodeArmInsurance, 0)::text), (173, nullif(f.PromiseNO, '0'))) AS v(b, d)\n"
    " WHERE v.d IS NOT NULL;\n";

inline bool fSeed()
{
    return UserRoles::fRun(QStringLiteral(
               "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany, AddressCompany) VALUES "
               "(1, 'شرکت نمونه', 'تهران خیابان آزادی'), (2, 'دو', '') ON CONFLICT DO NOTHING;")) &&
           UserRoles::fRun(QString::fromUtf8(Clear)) && UserRoles::fRun(QString::fromUtf8(Seed));
}

// Rights of the payroll officer: the insurance windows, their actions and the monthly lists.
inline const QList<int> OfficerRights{600, 625, 626,   627,   628,   629,   630, 631, 632,   633,   634,
                                      635, 636, 14050, 14051, 14052, 14053, 708, 711, 14054, 14055, 14056};
} // namespace InsuranceFixture
