#pragma once

// What the settlement tests share: company 1's invoice form and process with a clerk who may enter them,
// the home currency and a foreign one, a customer who is a person, the clerk's treasury box as cashier and a
// card reader's bank account, and documents laid out as the installation's role writes them.

#include "TestDatabase.h"
#include "UserRoles.h"

#include <QString>

namespace SettlementTestData {
inline const QString Password = QStringLiteral("Pass 1234!");
constexpr int Clerk = 3;    // enters invoices, cashier of box 901, may use bank account 701
constexpr int Second = 5;   // enters invoices; no cashier, no bank account
constexpr int Viewer = 6;   // views invoices only; cashier of box 901
constexpr int Stranger = 4; // a clerk of company 2
inline const QList<int> TreasuryRights{215, 216, 217, 226, 227, 228, 259, 260, 261, 3230};

inline const QString Fixture = QStringLiteral(
    "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'یک'), (2, 'دو') ON CONFLICT DO "
    "NOTHING;"
    "INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, FiscalYear, StartFiscalYear, EndFiscalYear)"
    " VALUES (1, 1, '1403', '1403/01/01', '1403/12/29'), (2, 2, '1403', '1403/01/01', '1403/12/29');"
    "INSERT INTO Tbl_Acc_DefineValuta (Company, RecNo, NameValuta, CodeValuta, CodeFormal) VALUES"
    " (1, 801, 'ریال', 1, '01'), (1, 802, 'دلار', 2, '02');"
    "INSERT INTO Tbl_Clr_DefineObject (RecNo, Company, CodeObject, NameObject, RNScruple, StylePrice) VALUES"
    " (1, 1, '1001', 'پیچ', 101, 1);"
    "INSERT INTO Tbl_Clr_DefineCellar (RecNo, Company, CodeCellar, NameCellar, CodeFormal, Active, IsAmani)"
    " VALUES (500, 1, '101', 'انبار الف', '001', 1, 0);"
    "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona) VALUES (1, 601, '601', "
    "'مشتری'), (1, 610, '610', 'صندوقدار');"
    "INSERT INTO Sal.Tbl_GroupCustomer (Company, RecNo, GroupName, IndexKind, RNChild, GroupCode) VALUES"
    " (1, 1, 'همه', 1, 0, ''), (1, 2, 'عمده', 1, 1, '01');"
    "INSERT INTO Sal.Tbl_DefineCustomer (Company, RecNo, CustomerCode, IsActive, RefFormal) VALUES"
    " (1, 100, '100', 1, 601);"
    "INSERT INTO Sal.Tbl_GroupCustomerDetail (Company, RecNo, RefGroup, RefCustomer) VALUES (1, 1, 2, 100);"
    "INSERT INTO Sal.Tbl_DefineForm (Company, RecNo, FormCode, FormName, IndexKind, IndexSpecial, Cellar,"
    " ReceiptMethod, Conf) VALUES (1, 20, '20', 'فاکتور', 3001, 2, 1, 0, 1);"
    "INSERT INTO Sal.Tbl_DefineProcess (Company, RecNo, ProcessCode, ProcessName, IsActive, IndexTypeProcess)"
    " VALUES (1, 1, 'P1', 'فروش', 1, 1), (1, 2, 'P2', 'برگشت', 1, 2);"
    "INSERT INTO Sal.Tbl_ProcessForm (Company, RecNo, RefProcess, RefForm, Priority, Conf) VALUES"
    " (1, 1, 1, 20, 1, 1), (1, 2, 2, 20, 1, 1);"
    "INSERT INTO Sal.Tbl_DocumentNo (Company, RecNo, RefForm, StartFiscalYear, MinNo, MaxNo, Automatic, Date)"
    " VALUES (1, 1, 20, '1403/01/01', 1, 99999, 1, 0);"
    "INSERT INTO Sal.Tbl_ProcessAccess (Company, RecNo, RefProcess, RefForm, RefUser, IsView, IsInsert, "
    "IsEdit, IsDelete, ShowDoc, IsOK, IsNotOK) VALUES (1, 1, 1, 20, 3, 1, 1, 1, 1, 1, 1, 1),"
    " (1, 2, 1, 20, 5, 1, 1, 1, 1, 1, 1, 1), (1, 3, 1, 20, 6, 1, 0, 0, 0, 1, 0, 0),"
    " (1, 4, 2, 20, 3, 1, 1, 1, 1, 1, 1, 1);"
    "INSERT INTO Tbl_Clr_PermissionCellar (RecNo, Company, RNCellar, UserID, ViewDocument, InsertDocument,"
    " ConfValue, NotConfValue, Pricing, Del_Pricing, Show_Pricing, Active)"
    " SELECT row_number() OVER (), 1, 500, u, 1, 1, 0, 0, 0, 0, 0, 1 FROM unnest(ARRAY[3, 5, 6]) u;"
    // The treasury: box 901 kept by the person of users 3 and 6, bank account 701 on a card reader open to
    // user 3, account 702 without a card reader.
    "INSERT INTO Tbl_Acc_DefineCash (Company, RecNo, CodeCash, NameCash) VALUES (1, 901, 'C01', 'صندوق');"
    "INSERT INTO Tbl_Acc_StockCash (Company, RecNo, RefCash, RefValuta, Num, RateValuta, Stock, Active)"
    " VALUES (1, 1, 901, 801, 0, 1, 0, 1), (1, 2, 901, 802, 0, 1, 0, 0);"
    "INSERT INTO Tbl_Acc_DefineCashier (Company, RecNo, RNPersona, RefCash, NoOrder, StartDate, EndDate)"
    " VALUES (1, 1, 610, 901, 1, '1403/01/01', '1403/12/30');"
    "INSERT INTO Tbl_Acc_DefineBank (Company, RecNo, NameBank) VALUES (1, 40, 'ملی');"
    "INSERT INTO Tbl_Acc_DefineArm (Company, RecNo, RefBank, NameArm) VALUES (1, 41, 40, 'مرکزی');"
    "INSERT INTO Tbl_Acc_DefineAccountBank (Company, RecNo, CodeAccount, NumberAccount, Active, AttachedPos,"
    " RefArm, TypeAccount) VALUES (1, 701, '701', '1234', 1, 1, 41, 0), (1, 702, '702', '5678', 1, 0, 41, 0);"
    "INSERT INTO Tbl_Acc_AccessAccountBank (Company, RecNo, UserID, RefAccount) VALUES (1, 1, 3, 701),"
    " (1, 2, 3, 702);");

// The users and their rights; users 3 and 6 are the cashier's person.
inline void pAddUsers()
{
    const QList<int> rights = QList<int>{3183, 3184, 3113, 3186} + TreasuryRights;
    UserRoles::pAddUser(Clerk, QStringLiteral("فروشنده"), Password, rights);
    UserRoles::pAddUser(Second, QStringLiteral("فروشنده دوم"), Password, rights);
    UserRoles::pAddUser(Viewer, QStringLiteral("بیننده"), Password, rights);
    UserRoles::pAddUser(Stranger, QStringLiteral("فروشنده دیگر"), Password, rights, 2);
    QVERIFY(UserRoles::fRun(QStringLiteral(
        "UPDATE Tbl_Main_DefineUser SET RNPersona = 610 WHERE Company = 1 AND UserID IN (3, 6)")));
}

inline const QString Clear = QStringLiteral(
    "SELECT Main.SP_SwitchRule('Sal.InvoiceSettlement', true); DELETE FROM Sal.Tbl_InvoiceSettlement;"
    "DELETE FROM Sal.Tbl_TempExportation; DELETE FROM Tbl_Exr_HeadDocument; DELETE FROM "
    "Tbl_Exr_DetailDocument;"
    "DELETE FROM Sal.Tbl_HeadDocument;");

// A temporary invoice recNo of company, total 1000 (less an advance payment of pre), one row of item 1 in
// currency valuta at rate; process 1 (or 2, a return).
inline QString fDocumentSql(int recNo, int valuta = 801, const QString &rate = QStringLiteral("1"),
                            int pre = 0, int process = 1, int company = 1)
{
    return QStringLiteral(
               "INSERT INTO Sal.Tbl_HeadDocument (Company, RecNo, FiscalYear, DocumentNo, FinalNo, "
               "IndexDocument, DocumentDate, RefForm, RefProcess, RefCustomer, RefGroupCustomer, RefCellar,"
               " RefSaleCenter, RefSaleMethod, RefDeliverySite, IndexRcptMethod, IndexStatus, IssuantID, "
               "SumTot, PreAmountTot, IndexSell, IndexDeliveryStatus) VALUES"
               " (%6, %1, '1403/01/01', %1, 'F %1', 3001, '1403/02/01', 20, %5, 100, 2, 500, NULL, NULL, "
               "NULL,"
               " NULL, 1, 3, 1000, %4, 1, 1);"
               "INSERT INTO Sal.Tbl_DetailDocument (Company, DRecNo, RefRecNo, Row, KindOfService, RNObject,"
               " RNScruple, RNCellar, Qty, PriQty, Rate, RNValuta, CurEqualRate, DIndexStatus) VALUES"
               " (%6, %1 * 10 + 1, %1, 1, 1, 1, 101, 500, 2, 2, 500, %2, %3, 1);")
        .arg(recNo)
        .arg(valuta)
        .arg(rate)
        .arg(pre)
        .arg(process)
        .arg(company);
}
} // namespace SettlementTestData
