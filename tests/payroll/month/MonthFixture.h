#pragma once

// The payroll month's fixture: company 1 with type 1 (calendar 1403: a working day of 7:20, 31-day months to
// Mehr, then 30) and insurance 1; persons 101 (opening totals, two loans and a premium due in Mehr), 102
// (started on 1403/07/10), 103 (left on 1403/07/01), 104 and 105, each with a decree of the year; the
// monthly items 100 (days), 104, 105 (hours and minutes), 106 (days-hours-minutes), 108 (counted by its
// dates), 109 (rial), the derived 122-124 and the entitled leave V1; company 2 with person 101 of its own.

#include "UserRoles.h"

#include <QString>

namespace MonthFixture {
inline const char *Clear =
    "DELETE FROM Tbl_Fee_PersonelActList; DELETE FROM Tbl_Fee_MonthInfoItems; DELETE FROM Tbl_Fee_MonthInfo;"
    "DELETE FROM Tbl_Fee_MonthFeeItems; DELETE FROM Tbl_Fee_MonthFee; DELETE FROM Tbl_Fee_TempVactory;"
    "DELETE FROM Tbl_Fee_BuyVacation; DELETE FROM Tbl_Fee_BuyTide; DELETE FROM Tbl_Fee_Debit; DELETE FROM "
    "Tbl_Fee_RequestLoan;"
    "DELETE FROM Tbl_Fee_PaymentComIns; DELETE FROM Tbl_Fee_RequestComIns; DELETE FROM Tbl_Fee_FiatMaster;"
    "DELETE FROM Tbl_Fee_FiatDetail; DELETE FROM Tbl_Fee_TempFiatDetail;"
    "DELETE FROM Tbl_Fee_BehoofDetail; DELETE FROM Tbl_Fee_SetupTimeCard; DELETE FROM Tbl_Fee_BehoofMaster;"
    "DELETE FROM Tbl_Fee_DefineVacation;"
    "DELETE FROM Tbl_Fee_DefineWorkCalendar; DELETE FROM Tbl_Fee_DefinePersonel;"
    "DELETE FROM Tbl_Fee_DetailTax; DELETE FROM Tbl_Fee_HeaderTax; DELETE FROM Tbl_Fee_CentTax;"
    "DELETE FROM Tbl_Fee_DefineEmployeeType; DELETE FROM Tbl_Fee_DefineInsurance;"
    "DELETE FROM Tbl_Acc_DefinePersona WHERE RecNo BETWEEN 1 AND 6;";

inline const char *Seed =
    "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona, FamilyPersona, Active)\n"
    " SELECT c, r, '10' || r, 'نام' || r, 'خانواده' || r, 1 FROM generate_series(1, 2) c, generate_series(1, "
    "6) r;\n"
    "INSERT INTO Tbl_Fee_DefinePersonel (Company, PersonelCode, RNFormal, WorkStart, WorkEnd, "
    "ActivePersonel, Years,\n"
    "   TideTotal, YearsTotal, YearsSave, DVacationTotal, HVacationTotal, MVacationTotal, DVacationSave, "
    "HVacationSave, MVacationSave)\n"
    " VALUES (1, '101', 1, '1400/01/01', NULL, 0, 100, 7, 0, 5, 2, 3, 10, 1, 0, 0),\n"
    "        (1, '102', 2, '1403/07/10', NULL, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0),\n"
    "        (1, '103', 3, '1400/01/01', '1403/07/01', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0),\n"
    "        (1, '104', 4, '1400/01/01', NULL, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0),\n"
    "        (1, '105', 5, '1400/01/01', NULL, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0),\n"
    "        (2, '101', 1, '1400/01/01', NULL, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);\n"
    "INSERT INTO Tbl_Fee_DefineEmployeeType (Company, EmployeeCode, EmployeeName) VALUES (1, 1, 'قراردادی'), "
    "(2, 1, 'قراردادی');\n"
    "INSERT INTO Tbl_Fee_DefineInsurance (Company, CodeInsurance, NameInsurance) VALUES (1, 1, 'تامین'), (2, "
    "1, 'تامین');\n"
    "INSERT INTO Tbl_Fee_DefineWorkCalendar (Company, EmployeeCode, Year, Hour, Minute, Day1, Day2, Day3, "
    "Day4, Day5, Day6,\n"
    "   Day7, Day8, Day9, Day10, Day11, Day12)\n"
    " VALUES (1, 1, 1403, 7, 20, 31, 31, 31, 31, 31, 31, 31, 30, 30, 30, 30, 30),\n"
    "        (2, 1, 1403, 8, 0, 31, 31, 31, 31, 31, 31, 30, 30, 30, 30, 30, 30);\n"
    "INSERT INTO Tbl_Fee_DefineVacation (Company, EmployeeCode, TypeVacation, CodeVacation, LatinVacation, "
    "FarsiVacation,\n"
    "   DayMonth, HourMonth, MinuteMonth)\n"
    " VALUES (1, 1, 0, 1, 'V1', 'استحقاقی', 2, 4, 0), (2, 1, 0, 1, 'V1', 'استحقاقی', 2, 4, 0);\n"
    "INSERT INTO Tbl_Fee_BehoofMaster (Company, BehoofCode, FarsiBehoof, AgentTypeIndex, BehoofTypeIndex, "
    "INTypeIndex, ListType)\n"
    " VALUES (1, 100, 'روز کارکرد', 2, 2, 2, 0), (1, 104, 'روز ماموریت', 2, 2, 2, 0), (1, 105, 'اضافه کار', "
    "0, 2, 4, 0),\n"
    "        (1, 106, 'تاخیر', 1, 2, 5, 0), (1, 108, 'شب کاری', 0, 2, 2, 1), (1, 109, 'پاداش', 0, 2, 6, 0),\n"
    "        (1, 122, 'ذخیره سنوات', 2, 2, 3, 0), (1, 123, 'روز عیدی', 2, 2, 3, 0), (1, 124, 'مانده مرخصی', "
    "2, 2, 5, 0),\n"
    "        (1, 5, 'حقوق پایه', 0, 0, 6, 0), (2, 100, 'روز کارکرد', 2, 2, 2, 0);\n"
    "INSERT INTO Tbl_Fee_BehoofDetail (Company, BehoofCode, EmployeeCode, CodeInsurance, FromDate, "
    "FormViewNO, ON_OFF)\n"
    " SELECT Company, BehoofCode, 1, 1, '1400/01/01', BehoofCode, 1 FROM Tbl_Fee_BehoofMaster;\n"
    "INSERT INTO Tbl_Fee_FiatMaster (Company, FiatCode, PersonelCode, ExportDate, ExecuteDate, EXPDate, "
    "EmployeeCode, CodeInsurance)\n"
    " SELECT Company, 1, PersonelCode, '1403/01/01', '1403/01/01', '1403/12/30', 1, 1 FROM "
    "Tbl_Fee_DefinePersonel;\n"
    "INSERT INTO Tbl_Fee_RequestLoan (Company, RequestNO, PersonelCode, CodeLoan) VALUES (1, 1, '101', 3), "
    "(1, 2, '101', 3);\n"
    "INSERT INTO Tbl_Fee_Debit (Company, RequestNO, PersonelCode, DebitYear, DebitMonth, DebitPrice, "
    "Status)\n"
    " VALUES (1, 1, '101', 1403, 7, 1000000, 0), (1, 2, '101', 1403, 7, 250000, 0), (1, 2, '101', 1403, 8, "
    "250000, 0),\n"
    "        (1, 1, '101', 1403, 8, 1000000, 2);\n"
    "INSERT INTO Tbl_Fee_RequestComIns (Company, RequestNO, PersonelCode, CodeComIns) VALUES (1, 1, '101', "
    "2);\n"
    "INSERT INTO Tbl_Fee_PaymentComIns (Company, RequestNO, PersonelCode, Year, Month, EmployeePrice, "
    "MasterPrice, Status)\n"
    " VALUES (1, 1, '101', 1403, 7, 300000, 200000, 0);\n";

// The items the three windows reckon by, each the decree's base pay P5 (30,000,000 a month for everyone
// unless a case says otherwise); a year of 360 days.
inline const char *ReserveItems =
    "INSERT INTO Tbl_Fee_BehoofMaster (Company, BehoofCode, FarsiBehoof, AgentTypeIndex, BehoofTypeIndex, "
    "INTypeIndex, ListType) VALUES (1, 107, 'عیدی', 0, 1, 6, 0), (1, 130, 'سنوات', 0, 1, 6, 0), "
    "(1, 134, 'مرخصی', 0, 1, 6, 0), (1, 200, 'ساعت حضور', 2, 2, 6, 0);"
    "INSERT INTO Tbl_Fee_BehoofDetail (Company, BehoofCode, EmployeeCode, CodeInsurance, FromDate, "
    "FormViewNO, "
    "ON_OFF, FormulList, FormulMerge) SELECT 1, c, 1, 1, '1400/01/01', c, 1, '@P5', '@P5' FROM unnest("
    "ARRAY[107, 130, 134, 200]) c;"
    "INSERT INTO Tbl_Fee_FiatItems (Company, PersonelCode, FiatCode, ItemName, Amount) SELECT Company, "
    "PersonelCode, 1, 'P5', 30000000 FROM Tbl_Fee_DefinePersonel WHERE Company = 1;"
    "UPDATE Tbl_Fee_DefineWorkCalendar SET Day1 = 30, Day2 = 30, Day3 = 30, Day4 = 30, Day5 = 30, Day6 = 30, "
    "Day7 = 30 WHERE Company = 1;";
inline bool fSeed()
{
    return UserRoles::fRun(
               QStringLiteral("INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES "
                              "(1, 'یک'), (2, 'دو') ON CONFLICT DO NOTHING;")) &&
           UserRoles::fRun(QString::fromUtf8(Clear)) && UserRoles::fRun(QString::fromUtf8(Seed));
}
} // namespace MonthFixture
