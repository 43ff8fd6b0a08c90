#pragma once

// What the older shop's sale and basket tests share on top of the shop's fixture: warehouse 500 with its
// inventory kind and a second warehouse 501 no cashier may issue from, barcodes of items 1 and 2, sale types
// 1 (wholly the customer's) and 2 (70 and 30 for item 1, with two parameters), the cashiers' sale types and
// processes, and the rights of the older shop and of the warehouse notes its payment and return issue.

#include "../StoreTestData.h"
#include "shop/older/Unit_Store_SaleData.h"

namespace StoreSalTestData {
using namespace StoreTestData;

inline const QString Fixture = QStringLiteral(
    "INSERT INTO Tbl_Acc_DefineValuta (Company, RecNo, NameValuta, CodeValuta, CodeFormal) VALUES"
    " (1, 1, 'ریال', 1, '01');"
    "INSERT INTO Tbl_Clr_DefineCellar (RecNo, Company, CodeCellar, NameCellar, CodeFormal, Active, IsAmani)"
    " VALUES (501, 1, '102', 'انبار ب', '002', 1, 0);"
    "INSERT INTO Tbl_Clr_DefineCellarKind (RecNo, Company, CodeKind, NameKind, IsAllCellar)"
    " VALUES (2, 1, '2', 'کالا', 0);"
    "INSERT INTO Tbl_Clr_CellarKind (RecNo, Company, RefCellar, RefKind) VALUES (1, 1, 500, 2), (2, 1, 501, "
    "2);"
    "INSERT INTO Tbl_Clr_ObjectBarCode (RecNo, Company, RNObject, RNScruple, BarCode, Priority) VALUES"
    " (11, 1, 1, 101, '111', 1), (12, 1, 1, 102, '112', 2), (21, 1, 2, 101, '222', 1);"
    "INSERT INTO Sal.Tbl_salType (Company, RecNo, NameSalType, Per1, Per2) VALUES (1, 1, 'عادی', 100, 0),"
    " (1, 2, 'سازمانی', 70, 30), (2, 1, 'عادی', 100, 0);"
    "INSERT INTO Sal.Tbl_salType_User (Company, userid, refrecno, isDefult) VALUES (1, 3, 1, 1), (1, 3, 2, "
    "0),"
    " (1, 5, 1, 1), (1, 6, 1, 1), (2, 7, 1, 1);"
    "INSERT INTO Sal.Tbl_salType_Objects (Company, refrecno, RNObject) VALUES (1, 2, 1);"
    "INSERT INTO Sal.Tbl_salType_Parameters (Company, RefRecNo, Radif, ParamName, ParamisNull) VALUES"
    " (1, 2, 1, 'شماره پرسنلی', 1), (1, 2, 2, 'توضیح', 0);"
    "INSERT INTO Sal.Tbl_Store_ProcessUser (Company, UserId, RefProcess, IndexTypeProcess) VALUES"
    " (1, 3, 1, 1), (1, 3, 2, 2), (1, 5, 1, 1), (1, 5, 2, 2), (1, 6, 1, 1), (1, 6, 2, 2);"
    "INSERT INTO Tbl_Main_DefineAccessUser (Company, UserID, StateIndex)"
    " SELECT 1, u, r FROM unnest(ARRAY[3, 5]) u, unnest(ARRAY[3390, 3391, 3392, 3179, 1125, 1130, 1127, "
    "1132]) r;"
    "INSERT INTO Tbl_Main_DefineAccessUser (Company, UserID, StateIndex)"
    " SELECT 1, 6, r FROM unnest(ARRAY[3390, 1125, 1130]) r;"
    "INSERT INTO Tbl_Main_DefineAccessUser (Company, UserID, StateIndex)"
    " SELECT 2, 7, r FROM unnest(ARRAY[3390, 3391, 3392, 3179]) r;");

// Every test starts from no sales, baskets or warehouse documents.
// Paid and returned sales stay for every writer: the fixture takes their rules off for its own clearing.
inline const QString Clear = QStringLiteral(
    "ALTER TABLE Sal.Tbl_StoreSal DISABLE TRIGGER Trg_StoreSal_State;"
    "ALTER TABLE Sal.Tbl_StoreSal_List DISABLE TRIGGER Trg_StoreSal_List_State;"
    "ALTER TABLE Sal.Tbl_StoreSal_DetailQtyBelong DISABLE TRIGGER Trg_StoreSal_DetailQtyBelong_State;"
    "DELETE FROM Sal.Tbl_StoreSal_DetailQtyBelong;"
    "ALTER TABLE Sal.Tbl_StoreSal_DetailQtyBelong ENABLE TRIGGER Trg_StoreSal_DetailQtyBelong_State;"
    "ALTER TABLE Sal.Tbl_StoreSal_Avamel DISABLE TRIGGER Trg_StoreSal_Avamel_State;"
    "ALTER TABLE Sal.Tbl_StoreSal_paramValues DISABLE TRIGGER Trg_StoreSal_paramValues_State;"
    "DELETE FROM Sal.Tbl_StoreSal_CellarDocument; DELETE FROM Sal.Tbl_StoreSal_Avamel;"
    "DELETE FROM Sal.Tbl_StoreSal_paramValues; DELETE FROM Sal.Tbl_StoreSal_List; DELETE FROM "
    "Sal.Tbl_StoreSal;"
    "DELETE FROM Sal.Tbl_StoreSal_Basket; DELETE FROM Sal.Tbl_StoreSal_Basket_PK;"
    "ALTER TABLE Sal.Tbl_StoreSal ENABLE TRIGGER Trg_StoreSal_State;"
    "ALTER TABLE Sal.Tbl_StoreSal_List ENABLE TRIGGER Trg_StoreSal_List_State;"
    "ALTER TABLE Sal.Tbl_StoreSal_Avamel ENABLE TRIGGER Trg_StoreSal_Avamel_State;"
    "ALTER TABLE Sal.Tbl_StoreSal_paramValues ENABLE TRIGGER Trg_StoreSal_paramValues_State;"
    "DELETE FROM Tbl_Clr_DetailDocument; DELETE FROM Tbl_Clr_HeadDocument;");

// A receipt of qty units of an item into a warehouse, as the installation writes it.
inline QString fReceiptSql(int cellar, int item, const QString &qty)
{
    return QStringLiteral("SELECT dbo.SP_Clr_SaveDocument('{\"Company\": 1, \"RecNo\": 0, \"IndexDocument\": "
                          "1002, \"FiscalYear\": \"1403/01/01\", \"DocumentDate\": \"1403/01/10\", "
                          "\"RNCellar\": %1, \"RNFormal\": 601, \"IndexBase\": 1000, \"IndexState\": 1}', "
                          "'[{\"RNObject\": %2, \"RNScruple\": 101, \"Value\": \"%3\"}]')")
        .arg(cellar)
        .arg(item)
        .arg(qty);
}

// The kept stock of company 1 by warehouse and item ("cellar:item:qty" in order), "drift" when a kept figure
// differs from what the documents give.
inline QString fStock()
{
    return UserRoles::fValue(
        QStringLiteral("SELECT CASE WHEN EXISTS ((SELECT RNCellar, RNObject, RNPhysical, Qty FROM "
                       "Clr.Tbl_Stock WHERE Company = 1"
                       " AND Qty <> 0 EXCEPT SELECT RNCellar, RNObject, RNPhysical, Qty FROM "
                       "Clr.Fun_RecomputeStock(1) WHERE Qty"
                       " <> 0) UNION ALL (SELECT RNCellar, RNObject, RNPhysical, Qty FROM "
                       "Clr.Fun_RecomputeStock(1) WHERE Qty <>"
                       " 0 EXCEPT SELECT RNCellar, RNObject, RNPhysical, Qty FROM Clr.Tbl_Stock WHERE "
                       "Company = 1 AND Qty <> 0))"
                       " THEN 'drift' ELSE (SELECT coalesce(string_agg(concat(RNCellar, ':', RNObject, ':', "
                       "trim_scale(Qty)), ' ' ORDER BY"
                       " RNCellar, RNObject), 'none') FROM (SELECT RNCellar, RNObject, sum(Qty) AS Qty FROM "
                       "Clr.Tbl_Stock WHERE"
                       " Company = 1 GROUP BY RNCellar, RNObject HAVING sum(Qty) <> 0) s) END"));
}

// A post of company 1's sale recNo by the session's user: customer 100, sale type `type`, dated in 1403.
inline StoreSalPost fPost(int recNo, const QString &operation, int type = 1)
{
    StoreSalPost p;
    p.RefRecNo = recNo;
    p.MyChang = operation;
    p.RNCustomer = 100;
    p.RNSalType = type;
    p.FiscalYear = QStringLiteral("1403/01/01");
    p.MyDate = QStringLiteral("1403/02/01");
    p.SalTime = QStringLiteral("10:00");
    return p;
}

// A goods row of item (barcode, unit 101) from warehouse 500.
inline StoreSalPost fGoods(int recNo, int item, const QString &qty, const QString &rate, int type = 1)
{
    StoreSalPost p = fPost(recNo, StoreSalOperation::AddRow, type);
    p.RNCellar = 500;
    p.RNObject = item;
    p.RNScruple = 101;
    p.RNBarCode = item == 1 ? 11 : 21;
    p.Qty = qty;
    p.Rate = rate;
    return p;
}

// The payment ("5"), temporary payment ("2") or return ("6") of a sale under process 1 (sale) or 2 (return).
inline StoreSalPost fStep(int recNo, const QString &operation,
                          const QString &date = QStringLiteral("1403/02/02"))
{
    StoreSalPost p = fPost(recNo, operation);
    p.RNCellar = 500;
    p.MyDate = QStringLiteral("0");
    p.CumtomBy = QStringLiteral("0");
    const bool back = operation == StoreSalOperation::Return;
    p.RefProcess = back ? Return : Sale;
    (back ? p.RejectDate : p.PaiedDate) = date;
    (back ? p.RejectTime : p.PaiedTime) = QStringLiteral("11:00");
    return p;
}

// The outcome of a call: "done", the refusal's text, or the error in angle brackets.
template <typename Step> QString fOutcome(Step step)
{
    try {
        step();
    } catch (const SaleDocumentRefused &refused) {
        return refused.text;
    } catch (const SqlError &error) {
        return u'<' + error.text + u'>';
    }
    return QStringLiteral("done");
}

// The main connection as user of company 1 (2 for the stranger), with the session to match.
inline QString fActAs(int user)
{
    const int company = user == Stranger ? 2 : 1;
    Session.CompanyCode = company;
    Session.UserCode = user;
    return UserRoles::fConnectAs(company, user, Password);
}

inline void pCreateDatabase()
{
    StoreTestData::pCreateDatabase();
    QVERIFY(UserRoles::fRun(Fixture));
}
} // namespace StoreSalTestData
