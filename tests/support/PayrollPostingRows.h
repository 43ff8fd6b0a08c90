#pragma once

// The payroll rows the posting tests stand on: fiscal year 1403 with its numbering, the accounts (salary
// expense asking for cost centre and activity, insurance payable, salary payable asking for the person),
// one cost centre, three activities and the unabsorbed one, two persons with decrees on that cost centre,
// a benefit (101) and a deduction (201) that affect the voucher, their links and the net pay's, and person
// 1's salary time sheet of 1403/01 spread 30/30/40 over the three activities.

#include "UserRoles.h"

#include <QTest>

// The version of person 1's salary time sheet of 1403/01 as its window reads it now (null while none is
// stored), for a save that starts from what is stored.
inline const QString SheetVersionRead = QStringLiteral(
    "(SELECT CASE WHEN EXISTS (SELECT 1 FROM Tbl_Fee_HeadCostProject WHERE Company = 1 AND PersonelCode = '1'"
    " AND Year = 1403 AND Month = 1 AND IndexKind = 1) THEN Main.Fun_RecordVersion('fee.costproject', 1,"
    " ARRAY['1', '1403', '1', '1']) END)");

inline void pPayrollPostingRows()
{
    // The fixture's own items stand in for the system items and the delivered personnel form the first
    // administrator's company was given.
    QVERIFY(UserRoles::fRun(QStringLiteral(
        "DELETE FROM Main.Tbl_CodingTypes WHERE ctSystem = 1 AND ctType = 1;"
        "DELETE FROM Tbl_Fee_BehoofMaster WHERE Company = 1;"
        "INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, FiscalYear, StartFiscalYear, "
        "EndFiscalYear)"
        " VALUES (9001, 1, '1403', '1403/01/01', '1403/12/30');"
        "INSERT INTO Tbl_Main_FiscalYearNumber (Company, RecNo, StartFiscalYear, Automatic, StartNumber,"
        " EndNumber) VALUES (1, 9001, '1403/01/01', 1, 1, 9999);"
        "INSERT INTO Tbl_Main_DocumentNumber (Company, RecNo, IndexDocument) VALUES (1, 9001, 400);"
        "INSERT INTO Main.Tbl_SystemManager (Company, AccLenGroup, AccLenTotal, AccLenMoein) VALUES (1, 1, 2, 4)"
        " ON CONFLICT (Company) DO UPDATE SET AccLenGroup = 1, AccLenTotal = 2, AccLenMoein = 4;"
        "INSERT INTO Tbl_Acc_DefineGroup (Company, RecNo, CodeGroup, NameGroup, TypeAccount) VALUES"
        " (1, 2, '2', 'بدهی', 0), (1, 8, '8', 'هزینه', 1);"
        "INSERT INTO Tbl_Acc_DefineTotal (Company, RecNo, RefGroup, CodeTotal, NameTotal) VALUES"
        " (1, 21, 2, '21', 'پرداختنی'), (1, 81, 8, '81', 'هزینه های پرسنلی');"
        "INSERT INTO Tbl_Acc_DefineMoein (Company, RecNo, RefTotal, CodeMoein, NameMoein, Formal, Active) VALUES"
        " (1, 10, 81, '8101', 'هزینه حقوق', '{4}{5}', 1), (1, 11, 21, '2101', 'بیمه پرداختنی', '', 1),"
        " (1, 12, 21, '2102', 'حقوق پرداختنی', '{2}', 1);"
        "INSERT INTO Tbl_Acc_DefineCostCenter (Company, RecNo, CodeCostCenter, NameCostCenter) VALUES"
        " (1, 20, '101', 'تولید');"
        "INSERT INTO Tbl_Acc_DefineProject (Company, RecNo, CodeProject, NameProject) VALUES"
        " (1, 30, 'A', 'الف'), (1, 31, 'B', 'ب'), (1, 32, 'C', 'ج'), (1, 33, 'Z', 'جذب نشده');"
        "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona, FamilyPersona)"
        " VALUES (1, 1, '1001', 'علی', 'یکم'), (1, 2, '1002', 'رضا', 'دوم');"
        "INSERT INTO Tbl_Fee_DefineEmployeeType (Company, EmployeeCode, EmployeeName) VALUES (1, 1, "
        "'رسمی');"
        "INSERT INTO Tbl_Fee_DefineInsurance (Company, CodeInsurance, NameInsurance) VALUES (1, 1, "
        "'تامین');"
        "INSERT INTO Tbl_Fee_DefinePersonel (Company, PersonelCode, RNFormal) VALUES (1, '1', 1), (1, "
        "'2', 2);"
        "INSERT INTO Tbl_Fee_BehoofMaster (Company, BehoofCode, FarsiBehoof, LatinBehoof, AgentTypeIndex)"
        " VALUES (1, 101, 'حقوق پایه', 'P101', 0), (1, 201, 'بیمه سهم کارمند', 'P201', 1);"
        "INSERT INTO Tbl_Fee_BehoofDetail (Company, BehoofCode, EmployeeCode, CodeInsurance, "
        "SelectAccount)"
        " VALUES (1, 101, 1, 1, 1), (1, 201, 1, 1, 1);"
        "INSERT INTO Tbl_Fee_FiatMaster (Company, FiatCode, PersonelCode, ExportDate, ExecuteDate, "
        "EXPDate,"
        " EmployeeCode, RNCostCenter, CodeInsurance) SELECT 1, 1, p, '1402/12/01', '1403/01/01', "
        "'1403/12/30',"
        " 1, 20, 1 FROM unnest(ARRAY['1', '2']) p;"
        "INSERT INTO Tbl_Fee_OperatorMoein (Company, EmployeeCode, CodeInsurance, CodeOperator, "
        "LatinOperator,"
        " IndexTypeCostCenter, CodeOrder, CodeMoein, RNMoein) VALUES (1, 1, 1, 101, 'P101', 0, 1, "
        "'8101', 10),"
        " (1, 1, 1, 201, 'P201', 0, 1, '2101', 11), (1, 1, 1, 1, 'Pay', 0, 1, '2102', 12);"
        "INSERT INTO Tbl_Fee_SettingFee (Company, Year, RNProject) VALUES (1, 1403, 33);"
        "INSERT INTO Tbl_Fee_HeadCostProject (RecNo, Company, PersonelCode, Year, Month, IndexKind, "
        "BehoofCode)"
        " VALUES (1, 1, '1', 1403, 1, 1, 101);"
        "INSERT INTO Tbl_Fee_DetailCostProject (Company, RefRecNo, RNCostCenter, RNProject, Cent) VALUES"
        " (1, 1, 20, 30, 30), (1, 1, 20, 31, 30), (1, 1, 20, 32, 40);")));
}

// Both persons' payslips of 1403/01: 1,000,001 salary less 100,000 insurance, 900,001 paid.
inline void pPayrollPostingPayslips()
{
    QVERIFY(UserRoles::fRun(QStringLiteral(
        "TRUNCATE Tbl_Acc_DetailDocumentAccounting, Tbl_Acc_HeadDocumentAccounting, Acc.Tbl_PostedDocuments;"
        "DELETE FROM Tbl_Fee_TempAccountingSimultaneous; DELETE FROM Tbl_Fee_TempAccounting;"
        "DELETE FROM Tbl_Fee_MonthFeeItems; DELETE FROM Tbl_Fee_MonthFee;"
        "INSERT INTO Tbl_Fee_MonthFee (Company, PersonelCode, Year, Month, OrderCode, FiscalYear, FiatCode,"
        " EmployeeCode, CodeInsurance, ISFee, SumAdd, SumUnder, Pay, AdvertNo) SELECT 1, p, 1403, 1, 0,"
        " '1403/01/01', 1, 1, 1, 1, 1000001, 100000, 900001, 0 FROM unnest(ARRAY['1', '2']) p;"
        "INSERT INTO Tbl_Fee_MonthFeeItems (Company, PersonelCode, Year, Month, OrderCode, ItemName, Amount)"
        " SELECT 1, p, 1403, 1, 0, i, a FROM unnest(ARRAY['1', '2']) p,"
        " (VALUES ('P101', 1000001), ('P201', 100000)) v(i, a);")));
}
