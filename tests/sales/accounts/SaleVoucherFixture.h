#pragma once

// The company, accounts, customers, items, account maps, factors and confirmed invoices the sales voucher
// tests share.

#include "TestDatabase.h"
#include "UserRoles.h"
#include "data/Session.h"

#include <QTest>

namespace SaleVoucherFixture {
const QString Password = QStringLiteral("Pass 1234!");
const QString Year = QStringLiteral("1403/01/01");
// Accounts: receivable, goods sales, goods returns, sales by method 2, other goods' sales, tax, discount.
constexpr int Receivable = 10;
constexpr int Sales = 20;
constexpr int Returns = 21;
constexpr int MethodSales = 22;
constexpr int OtherSales = 23;
constexpr int Tax = 30;
constexpr int Discount = 40;

// Company 1 (and 2) with its year and numbering; customers 100 and 101 (persons 7 and 8) of customer group 2
// (receivable 10, persons' detail); items 1 and 2 in sale account group 1 (sales 20, returns 21, sales by
// method 2: 22), item 3 in group 2 (sales 23, returns 21); factors 1 (tax, addition, 30) and 2 (discount,
// deduction, 40); invoice form 20 and return form 21 of process 1; sale methods 1 and 2.
inline void pSetUp()
{
    QVERIFY(UserRoles::fRun(QStringLiteral(
        "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'یک'), (2, 'دو') ON CONFLICT "
        "DO "
        "NOTHING;"
        "INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, FiscalYear, StartFiscalYear, EndFiscalYear)"
        " VALUES (1, 1, '1403', '1403/01/01', '1403/12/29'), (2, 2, '1403', '1403/01/01', '1403/12/29');"
        "INSERT INTO Tbl_Main_FiscalYearNumber (Company, RecNo, StartFiscalYear, Automatic, StartNumber, "
        "EndNumber) VALUES (1, 1, '1403/01/01', 1, 1, 99999), (2, 1, '1403/01/01', 1, 1, 99999);"
        "INSERT INTO Tbl_Main_DocumentNumber (Company, RecNo, IndexDocument) VALUES (1, 1, 400), (2, 1, 400);"
        "INSERT INTO Tbl_Acc_DefineValuta (Company, RecNo, CodeValuta, NameValuta) VALUES (1, 1, 1, 'ریال'),"
        " (2, 1, 1, 'ریال') ON CONFLICT DO NOTHING;"
        "INSERT INTO Tbl_Acc_DefineMoein (Company, RecNo, CodeMoein, NameMoein, Formal, Active) VALUES"
        " (1, 10, '1301', 'حساب دریافتنی', '{2}', 1), (1, 20, '6101', 'فروش کالا', '', 1),"
        " (1, 21, '6102', 'برگشت از فروش', '', 1), (1, 22, '6103', 'فروش اقساطی', '', 1),"
        " (1, 23, '6104', 'فروش سایر', '', 1), (1, 30, '3401', 'مالیات', '', 1),"
        " (1, 40, '6201', 'تخفیف', '', 1), (2, 10, '1301', 'دریافتنی', '{2}', 1);"
        "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona) VALUES"
        " (1, 7, 'P7', 'خریدار یک'), (1, 8, 'P8', 'خریدار دو'), (2, 7, 'P7', 'خریدار');"
        "INSERT INTO Sal.Tbl_DefineCustomer (Company, RecNo, CustomerCode, IsActive, RefFormal)"
        " VALUES (1, 100, '100', 1, 7), (1, 101, '101', 1, 8), (2, 100, '100', 1, 7);"
        "INSERT INTO Sal.Tbl_GroupCustomer (Company, RecNo, GroupName, IndexKind, RNChild, GroupCode, "
        "RefMoein2) VALUES (1, 1, 'همه', 1, 0, '', NULL), (1, 2, 'عمده', 1, 1, '01', 10),"
        " (2, 1, 'همه', 1, 0, '', NULL), (2, 2, 'عمده', 1, 1, '01', 10);"
        "INSERT INTO Tbl_Clr_DefineObject (RecNo, Company, CodeObject, NameObject, RNScruple) VALUES"
        " (1, 1, '1001', 'پیچ', 101), (2, 1, '1002', 'مهره', 101), (3, 1, '1003', 'واشر', 101),"
        " (1, 2, '1001', 'پیچ', 101), (2, 2, '1002', 'مهره', 101), (3, 2, '1003', 'واشر', 101);"
        "INSERT INTO Sal.Tbl_GroupAccount (RecNo, Company, GroupCode, GroupName, IndexDistrictSale, "
        "RefMoein1, "
        "RefMoein2) VALUES (1, 1, '01', 'کالای اصلی', 1, 20, 21), (2, 1, '02', 'کالای دیگر', 1, 23, 21);"
        "INSERT INTO Sal.Tbl_SelectObject (RecNo, Company, RefGroup, RefObject, KindOfService) VALUES"
        " (1, 1, 1, 1, 1), (2, 1, 1, 2, 1), (3, 1, 2, 3, 1);"
        "INSERT INTO Sal.Tbl_DefineSaleMethod (Company, RecNo, MethodCode, MethodName) VALUES"
        " (1, 1, '01', 'نقدی'), (1, 2, '02', 'اقساطی'), (2, 1, '01', 'نقدی'), (2, 2, '02', 'اقساطی');"
        "INSERT INTO Sal.Tbl_SelectSaleMethod (Company, RecNo, RefGroup, TypeIndex, RefSaleMethod, RefMoein1)"
        " VALUES (1, 1, 1, 1, 2, 22);"
        "INSERT INTO Sal.Tbl_DefineGroupBelong (Company, RecNo, GroupCode, GroupName, IndexEffectType,"
        " IndexDistrictSale) VALUES (1, 1, '1', 'عوامل', 2, 4), (2, 1, '1', 'عوامل', 2, 4);"
        "INSERT INTO Sal.Tbl_DefineBelong (Company, RecNo, RefGroup, BelongCode, BelongName, CalOrdering, "
        "RefMoein, IndexFormal) VALUES (1, 1, 1, '101', 'مالیات', 1, 30, 1), (1, 2, 1, '102', 'تخفیف', 2, "
        "40, 1),"
        " (2, 1, 1, '101', 'مالیات', 1, NULL, 1), (2, 2, 1, '102', 'تخفیف', 2, NULL, 1);"
        "INSERT INTO Sal.Tbl_DefineForm (Company, RecNo, FormCode, FormName, IndexKind, IndexSpecial)"
        " VALUES (1, 20, '20', 'فاکتور', 3001, 2), (1, 21, '21', 'برگشتی', 3002, 3), (2, 20, '20', 'فاکتور', "
        "3001, 2);"
        "INSERT INTO Sal.Tbl_DefineProcess (Company, RecNo, ProcessCode, ProcessName, IsActive)"
        " VALUES (1, 1, 'P1', 'فروش', 1), (2, 1, 'P1', 'فروش', 1);")));
}

// Confirmed documents n of form (20 invoices, 21 returns), customer 100 + n % 2, method 1 + (n / 3) % 2, each
// with `rows` rows n*10+r of item 1 + (n + r) % 3, quantity r, rate 1000 * (n % 7 + 1) + 0.4, and on each row
// a tax of 9% (rounded) and, on even rows, a discount of 50; keys from first to last.
inline QString fDocumentsSql(int company, int first, int last, int form, int rows = 3)
{
    return QStringLiteral(
               "INSERT INTO Sal.Tbl_HeadDocument (Company, RecNo, FiscalYear, DocumentNo, FinalNo, "
               "IndexDocument,"
               " DocumentDate, RefForm, RefProcess, RefCustomer, RefGroupCustomer, RefSaleMethod, "
               "IndexStatus,"
               " IssuantID) SELECT %1, n, '1403/01/01', n, 'F' || n, CASE WHEN %4 = 20 THEN 3001 ELSE 3002 "
               "END,"
               " '1403/02/' || lpad((1 + n % 28)::text, 2, '0'), %4, 1, 100 + n % 2, 2, 1 + (n / 3) % 2, 2, 1"
               " FROM generate_series(%2, %3) n;"
               "INSERT INTO Sal.Tbl_DetailDocument (Company, DRecNo, RefRecNo, Row, KindOfService, RNObject,"
               " RNScruple, Qty, PriQty, Rate, DIndexStatus, Des) SELECT %1, n * 10 + r, n, r, 1, 1 + (n + "
               "r) % 3,"
               " 101, r, r, 1000 * (n % 7 + 1) + 0.4, 2, 'ردیف ' || r"
               " FROM generate_series(%2, %3) n, generate_series(1, %5) r;"
               "INSERT INTO Sal.Tbl_DetailBelong (Company, RecNo, RefRecNo, RefDRecNo, RefBelong, IndexType, "
               "AmountBelong) SELECT d.Company, d.DRecNo * 2, d.RefRecNo, d.DRecNo, 1, 1, round(round(d.Qty "
               "* "
               "d.Rate, 0) * 0.09, 0) FROM Sal.Tbl_DetailDocument d WHERE d.Company = %1 AND d.RefRecNo "
               "BETWEEN "
               "%2 AND %3;"
               "INSERT INTO Sal.Tbl_DetailBelong (Company, RecNo, RefRecNo, RefDRecNo, RefBelong, IndexType, "
               "AmountBelong) SELECT d.Company, d.DRecNo * 2 + 1, d.RefRecNo, d.DRecNo, 2, 2, 50 FROM "
               "Sal.Tbl_DetailDocument d WHERE d.Company = %1 AND d.RefRecNo BETWEEN %2 AND %3 AND d.Row % 2 "
               "= 0;")
        .arg(company)
        .arg(first)
        .arg(last)
        .arg(form)
        .arg(rows);
}

// No voucher, run or sale document.
inline void pClear()
{
    QVERIFY(UserRoles::fRunAsSteps(QStringLiteral(
        "TRUNCATE Tbl_Acc_DetailDocumentAccounting, Tbl_Acc_HeadDocumentAccounting, Acc.Tbl_PostedDocuments;"
        "DELETE FROM Sal.Tbl_TempAccounting; DELETE FROM Sal.Tbl_TempAccountingBuilt;"
        "DELETE FROM Sal.Tbl_TempListRecNo; DELETE FROM Sal.Tbl_DetailBelong; DELETE FROM "
        "Sal.Tbl_DetailDocument; DELETE FROM Sal.Tbl_HeadDocument; DELETE FROM Sal.Tbl_DesAccounting;")));
}
} // namespace SaleVoucherFixture
