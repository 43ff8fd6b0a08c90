#pragma once

// The company, accounts, items, groups, maps and priced documents the posting tests share.

#include "UserRoles.h"

#include <QPair>
#include <QTest>

namespace PostingFixture {
const QString Password = QStringLiteral("Pass 1234!");
const QString Year = QStringLiteral("1403/01/01");
// Accounts: stock, consumption, purchases' counterpart, estimated purchases, tax.
constexpr int Stock = 10;
constexpr int Usage = 20;
constexpr int Supplier = 30;
constexpr int Estimated = 40;
constexpr int Tax = 50;

// Company 1 (and 2) with its year and numbering, accounts 10-70, items 1-3 in groups 7 and 8 (8 without a
// map row), cost centres 4 (production) and 5, project 6, the group's map rows and fixed accounts 5 and 6.
inline void pSetUpPosting()
{
    QVERIFY(UserRoles::fRun(QStringLiteral(
        "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'یک'), (2, 'دو');"
        "INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, FiscalYear, StartFiscalYear, "
        "EndFiscalYear)"
        " VALUES (1, 1, '1403', '1403/01/01', '1403/12/29');"
        "INSERT INTO Tbl_Main_FiscalYearNumber (Company, RecNo, StartFiscalYear, Automatic, StartNumber, "
        "EndNumber) VALUES (1, 1, '1403/01/01', 1, 1, 99999);"
        "INSERT INTO Tbl_Main_DocumentNumber (Company, RecNo, IndexDocument) VALUES (1, 1, 400);"
        "INSERT INTO Tbl_Acc_DefineMoein (Company, RecNo, CodeMoein, NameMoein, Formal, Active) VALUES"
        " (1, 10, '1101', 'موجودی', '', 1), (1, 20, '8101', 'مصرف', '', 1), (1, 30, '3101', 'بستانکار', "
        "'', 1),"
        " (1, 40, '3201', 'خرید برآوردی', '', 1), (1, 50, '3301', 'مالیات', '', 1), (1, 60, '1102', "
        "'موجودی "
        "پروژه', '', 1), (1, 70, '1103', 'هزینه خرید', '', 1);"
        "INSERT INTO Tbl_Clr_DefineObject (RecNo, Company, CodeObject, NameObject, RNScruple, StylePrice)"
        " VALUES (1, 1, '1001', 'پیچ', 101, 1), (2, 1, '1002', 'مهره', 101, 1), (3, 1, '1003', 'واشر', "
        "101, 1);"
        "INSERT INTO Tbl_Clr_DefineCellar (RecNo, Company, CodeCellar, NameCellar, CodeFormal)"
        " VALUES (500, 1, '101', 'انبار الف', '001');"
        "INSERT INTO Tbl_Clr_DefineCellarKind (RecNo, Company, CodeKind, NameKind, IsAllCellar, IsAsset)"
        " VALUES (1, 1, '1', 'مواد', 0, 0);"
        "INSERT INTO Tbl_Clr_DefineGroupObject (RecNo, Company, RNChild, CodeGroup, NameGroup) VALUES"
        " (7, 1, 0, '101', 'قطعات'), (8, 1, 0, '102', 'بی معین');"
        "INSERT INTO Tbl_Clr_GroupObject (Company, RNObject, RNGroup) VALUES (1, 1, 7), (1, 2, 7), (1, "
        "3, 8);"
        "INSERT INTO Tbl_Acc_DefineCostCenter (Company, RecNo, CodeCostCenter, NameCostCenter, "
        "IndexTypeCostCenter) VALUES (1, 4, '401', 'تولید', 0), (1, 5, '402', 'اداری', 2);"
        "INSERT INTO Tbl_Acc_DefineProject (Company, RecNo, CodeProject, NameProject) VALUES (1, 6, "
        "'601', "
        "'پروژه');"
        // Group 7: stock 10, estimated purchases 40, role 13 30 and 14 70; a production-type row with
        // stock 60 in role 14; a project row with its account in RNMoein1.
        "INSERT INTO Tbl_Clr_CellarKindMoein (RecNo, Company, KindOfService, RNGroup, RNMoein1, "
        "RNMoein2, "
        "RNMoein13, RNMoein14, IndexTypeCostCenter, RNProject) VALUES (1, 1, 1, 7, 10, 40, 30, 70, NULL, "
        "NULL),"
        " (2, 1, 1, 7, 20, NULL, NULL, 60, 0, NULL), (3, 1, 1, 7, 60, NULL, NULL, NULL, 3, 6);"
        "INSERT INTO Tbl_Clr_DefineFixMoein (Company, RecNo, NameFix, RNMoein) VALUES (1, 5, 'مالیات', "
        "50),"
        " (1, 6, 'عوارض', NULL);")));
}

// A priced document: kind, rows of (item, amount) each with one stock-card row of that value, the row's own
// account (0: none). Keys: the document n, its rows n*10+i, their card rows n*100+i.
inline void pDocument(int n, int kind, const QList<QPair<int, QString>> &rows, int rowMoein,
                      const QString &date = QStringLiteral("1403/02/10"))
{
    QVERIFY(UserRoles::fRun(
        QStringLiteral("INSERT INTO Tbl_Clr_HeadDocument (Company, RecNo, DocumentNo, FiscalYear, "
                       "DocumentDate, DayNo, IndexDocument, RNCellar, IndexState) "
                       "VALUES (1, ?, ?, ?, ?, 1, ?, 500, 3)"),
        {n, n, Year, date, kind}));
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const int row = n * 10 + int(i) + 1;
        QVERIFY(UserRoles::fRun(
            QStringLiteral("INSERT INTO Tbl_Clr_DetailDocument (Company, DRecNo, RefRecNo, Row, "
                           "RNObject, PriValue, Value, DIndexDocument, DRNCellar, DIndexState, "
                           "AccRNMoein) VALUES (1, ?, ?, ?, ?, 2, 2, ?, 500, 3, ?)"),
            {row, n, int(i) + 1, rows.at(i).first, kind, rowMoein ? QVariant(rowMoein) : QVariant()}));
        QVERIFY(UserRoles::fRun(
            QStringLiteral("INSERT INTO Tbl_Clr_CardexObject (Company, RecNo, RefDRecNo, RNCellar, "
                           "RNObject, IndexKind, Tot, Value, PriValue, IsPrice, IndexDocument, Date, "
                           "DocumentDate) VALUES (1, ?, ?, 500, ?, 2, ?, 2, 2, 1, ?, ?, ?)"),
            {n * 100 + int(i) + 1, row, rows.at(i).first, rows.at(i).second, kind, date, date}));
    }
}

// No voucher, document, run or hold; stock on hand of every item for the issues (the rows' stock rule holds
// for every writer).
inline void pClearPosting()
{
    QVERIFY(UserRoles::fRunAsSteps(QStringLiteral(
        "TRUNCATE Tbl_Acc_DetailDocumentAccounting, Tbl_Acc_HeadDocumentAccounting, Acc.Tbl_PostedDocuments;"
        "DELETE FROM Clr.Tbl_TempAccountingCardex; DELETE FROM Clr.Tbl_TempListRecNo;"
        "DELETE FROM Clr.Tbl_TempAccountingRaw; DELETE FROM Tbl_Clr_TempAccounting;"
        "DELETE FROM Tbl_Clr_CardexObject; DELETE FROM Tbl_Clr_DetailPrice;"
        "DELETE FROM Tbl_Clr_DetailDocument; DELETE FROM Tbl_Clr_HeadDocument; DELETE FROM Clr.Tbl_Stock;"
        "INSERT INTO Clr.Tbl_Stock (Company, RNCellar, RNObject, RNPhysical, Qty) VALUES (1, 500, 1, 0, 100),"
        " (1, 500, 2, 0, 100), (1, 500, 3, 0, 100)")));
}
} // namespace PostingFixture
