#pragma once

// What the shop document and settlement tests share: company 1's shop (items, a service, a warehouse, a
// sale and a return process, customers, two cash boxes) and its cashiers, the session user's row buffer,
// and the start and end of a test program on a database of its own.

#include "TestDatabase.h"
#include "UserRoles.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "shop/Unit_Store_DocumentsData.h"

#include <QStringList>
#include <QVariantMap>

namespace StoreTestData {
inline const QString Password = QStringLiteral("Pass 1234!");
constexpr int Cashier = 3;  // every shop right, works at box 1
constexpr int Other = 5;    // every shop right, works at box 2 only
constexpr int NoRight = 6;  // no shop right, works at box 1
constexpr int Stranger = 7; // a cashier of company 2
constexpr int Sale = 1;     // the sale process
constexpr int Return = 2;   // the return process
constexpr int Box1 = 1;
constexpr int Box2 = 2;

inline const QList<int> ShopRights{3093, 3094, 3095, 3096, 3097, 3098, 3099, 3107, 3108};

// Company 1 (and 2) with the fiscal year 1403 (RecNo 1 and 2); items 1 (unit 101, second unit 102 with
// 12 to 1) and 2, service 5, warehouse 500, the processes, customers 100 and 101 (persons 601 and 602),
// factor 22 a deduction and 15 an addition, boxes 1 and 2 of company 1 and 3 of company 2 with their users.
inline const QString Fixture = QStringLiteral(
    "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'یک'), (2, 'دو') ON CONFLICT DO "
    "NOTHING;"
    "INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, FiscalYear, StartFiscalYear, EndFiscalYear)"
    " VALUES (1, 1, '1403', '1403/01/01', '1403/12/29'), (2, 2, '1403', '1403/01/01', '1403/12/29');"
    "INSERT INTO Tbl_Clr_DefineScruple (RecNo, Company, NameScruple) VALUES (101, 1, 'عدد'), (102, 1, "
    "'بسته') ON CONFLICT DO NOTHING;"
    "INSERT INTO Tbl_Clr_DefineObject (RecNo, Company, CodeObject, NameObject, RNScruple, RNSecScruple, "
    "Each, Equal,"
    " StylePrice) VALUES (1, 1, '1001', 'پیچ', 101, 102, 12, 1, 1), (2, 1, '1002', 'مهره', 101, NULL, 0, 0, "
    "1);"
    "INSERT INTO Sal.Tbl_DefineService (Company, RecNo, ServiceCode, ServiceName, RNScruple)"
    " VALUES (1, 5, '01', 'نصب', 101);"
    "INSERT INTO Tbl_Clr_DefineCellar (RecNo, Company, CodeCellar, NameCellar, CodeFormal, Active, IsAmani)"
    " VALUES (500, 1, '101', 'انبار الف', '001', 1, 0);"
    "INSERT INTO Sal.Tbl_DefineProcess (Company, RecNo, ProcessCode, ProcessName, IsActive, IndexTypeProcess)"
    " VALUES (1, 1, 'P1', 'فروش', 1, 1), (1, 2, 'P2', 'برگشت', 1, 2), (2, 1, 'P1', 'فروش', 1, 1);"
    "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona, FamilyPersona)"
    " VALUES (1, 601, '601', 'علی', 'احمدی'), (1, 602, '602', 'رضا', 'کریمی');"
    "INSERT INTO Sal.Tbl_DefineCustomer (Company, RecNo, CustomerCode, IsActive, RefFormal)"
    " VALUES (1, 100, '100', 1, 601), (1, 101, '101', 1, 602), (2, 100, '100', 1, NULL);"
    "INSERT INTO Sal.Tbl_DefineGroupBelong (Company, RecNo, GroupCode, GroupName, IndexEffectType, "
    "IndexDistrictSale)"
    " VALUES (1, 1, '1', 'تخفیفات', 2, 4), (1, 3, '3', 'مالیات', 2, 4);"
    "INSERT INTO Sal.Tbl_DefineBelong (Company, RecNo, RefGroup, BelongCode, BelongName, CalOrdering,"
    " IndexBelongType, IndexCalType, IndexDocumentUse, IndexCost, IndexAmountType, IndexRelation, IndexValue,"
    " IndexSpecial, IsActive) VALUES (1, 22, 1, '107', 'تخفیف ویژه', 1, 2, 1, 2, 3, 2, 1, 1, 1, 1),"
    " (1, 15, 3, '301', 'عوارض', 2, 1, 2, 1, 1, 1, 1, 2, 2, 1);"
    "INSERT INTO Sal.Tbl_StoreCashBox (Id, Company, Code, Name, IsActive) VALUES (1, 1, '01', 'صندوق یک', 1),"
    " (2, 1, '02', 'صندوق دو', 1), (3, 2, '01', 'صندوق', 1);");

// The boxes' users, once the users are there.
inline const QString BoxUsers = QStringLiteral(
    "INSERT INTO Sal.Tbl_Store_DefaultInfo (Company, RecNo, IndexTypeProccess, Id_StoreCash, UserId) VALUES"
    " (1, 1, 7, 1, 3), (1, 2, 7, 2, 5), (1, 3, 7, 1, 6), (2, 4, 7, 3, 7);"
    "INSERT INTO Tbl_Clr_PermissionCellar (RecNo, Company, RNCellar, UserID, ViewDocument, InsertDocument,"
    " ConfValue, NotConfValue, Pricing, Del_Pricing, Show_Pricing, Active)"
    " SELECT row_number() OVER (), 1, 500, u, 1, 1, 0, 0, 0, 0, 0, 1 FROM unnest(ARRAY[3, 5, 6]) u;");

inline const QString ClearDocuments =
    QStringLiteral("DELETE FROM Sal.Tbl_TempExportation; DELETE FROM Sal.Tbl_Store_TempDetailBelong;"
                   "SELECT Main.SP_SwitchRule(r, true) FROM unnest(ARRAY['Sal.StoreExport', "
                   "'Sal.StoreSettle', 'Sal.StoreAdvert']) r;"
                   "UPDATE Tbl_RecieveAndClearingDetails SET AdvertExrDRecNo = NULL, ExrDocumentNo = 0;"
                   "DELETE FROM Tbl_RecieveAndClearingDetails; DELETE FROM Tbl_RecieveAndClearing;"
                   "UPDATE Sal.Tbl_Store_HeadDocument SET IndexStatus = 1, AdvertNo = NULL WHERE IndexStatus "
                   ">= 2 OR AdvertNo IS NOT NULL;"
                   "DELETE FROM Sal.Tbl_Store_DetailBelong; DELETE FROM Sal.Tbl_Store_DetailDocument;"
                   "DELETE FROM Sal.Tbl_Store_HeadDocument;");

// Settles the document %1 of `company` through the settlement's own steps, as the installation role: one
// cash line of what is left plus `more`, confirmed combined.
inline QString fSettledBy(int more = 0, int company = 1)
{
    return QStringLiteral(
               "SELECT Sal.SP_SaveRecieveAndClearing(1, %1, 2, 2, 1, {company});"
               "SELECT Sal.SP_SaveRecieveAndClearing(3, %1, 0, 2, 1, {company});"
               "SELECT Sal.SP_SaveRecieveAndClearingLine(jsonb_build_object('Id', l.Id, 'Amount', l.Amount + "
               "{more}, 'RecordVersion', Main.Fun_RecordVersion('sal.shopsettlement', {company},"
               " ARRAY[s.Id::text])), false, {company})"
               " FROM Tbl_RecieveAndClearingDetails l JOIN Tbl_RecieveAndClearing s ON s.Id = l.Id_Head"
               " WHERE s.Id_StoreHead = %1;"
               "SELECT Sal.SP_SaveRecieveAndClearing(2, %1, 2, 2, 1, {company});")
        .replace(QStringLiteral("{more}"), QString::number(more))
        .replace(QStringLiteral("{company}"), QString::number(company));
}

// A new document of company 1 at box `box`: customer 100, process `process`, dated `date`.
inline QVariantMap fHeader(int box = Box1, int process = Sale,
                           const QString &date = QStringLiteral("1403/02/01"), int customer = 100)
{
    return {{QStringLiteral("Id"), 0},
            {QStringLiteral("RecNo_FiscalYear"), 1},
            {QStringLiteral("DocumentDate"), date},
            {QStringLiteral("RecNo_Process"), process},
            {QStringLiteral("Id_StoreCashBox"), box},
            {QStringLiteral("RecNo_Customer"), customer},
            {QStringLiteral("RecNo_Cellar"), 500},
            {QStringLiteral("IndexStatus"), 1}};
}

// The buffer row statement of the session user (0 for the installation role, as the functions take it): row,
// item (kind 1 goods, 2 service), unit, quantity, price.
inline QString fBufferRow(int row, const QString &item, const QString &unit, const QString &qty,
                          const QString &rate, int kind = 1, int dRecNo = 0)
{
    return QStringLiteral(
               "INSERT INTO Sal.Tbl_TempExportation (Company, UserID, Row, DRefServiceName, RNObject,"
               " RNScruple, Qty, Rate, DRecNo) VALUES (1, CASE WHEN pg_has_role(session_user, (SELECT datdba "
               "FROM"
               " pg_database WHERE datname = current_database()), 'MEMBER') THEN 0 ELSE"
               " Main.Fun_SessionUserID(1) END, %1, %2,"
               " %3, %4, %5, %6, %7);")
        .arg(row)
        .arg(kind)
        .arg(item, unit, qty, rate)
        .arg(dRecNo);
}

// The save's refusal as "message|field|question", an error in angle brackets, or "saved". A stored
// document (Id in header) goes with its version as stored now, unless header gives one.
inline QString fSaveOutcome(const QVariantMap &header, const QStringList &accept = {},
                            StoreSavedDocument *saved = nullptr)
{
    QVariantMap sent = header;
    if (sent.value(QStringLiteral("Id")).toInt() > 0 && !sent.contains(QStringLiteral("RecordVersion")))
        sent.insert(
            QStringLiteral("RecordVersion"),
            fSqlValue(QStringLiteral("SELECT Main.Fun_RecordVersion('sal.shopdocument', ?, ARRAY[?::text])"),
                      {Session.CompanyCode, sent.value(QStringLiteral("Id"))}));
    try {
        const StoreSavedDocument s = ShopDocumentsData::fSave(sent, accept);
        if (saved) *saved = s;
    } catch (const SaleDocumentRefused &refused) {
        return refused.text + u'|' + refused.Field + u'|' + refused.Question;
    } catch (const SqlError &error) {
        return u'<' + error.text + u'>';
    }
    return QStringLiteral("saved");
}

// A test program's own database with the fixture and the users, the session in company 1 and year 1403.
// The cashiers may view the sale and return processes, whose documents (shop documents among them) are
// hidden from a user without that right; users 8 and 9 are the window data test's own cashiers.
inline const QString ProcessViewers =
    QStringLiteral("INSERT INTO Sal.Tbl_ProcessAccess (Company, RecNo, RefProcess, RefForm, RefUser, IsView, "
                   "IsInsert, IsEdit,"
                   " IsDelete, ShowDoc, IsOK, IsNotOK)"
                   " SELECT c, 900 + row_number() OVER (), p, 0, u, 1, 0, 0, 0, 0, 0, 0"
                   "   FROM (VALUES (1, 3), (1, 5), (1, 8), (1, 9), (2, 7)) v(c, u), unnest(ARRAY[1, 2]) p"
                   "  WHERE c = 1 OR p = 1;");

inline void pCreateDatabase()
{
    TestDatabase::pCreate();
    Session.CompanyCode = 1;
    Session.FiscalYearStart = QStringLiteral("1403/01/01");
    QVERIFY(UserRoles::fRun(Fixture));
    UserRoles::pAddUser(Cashier, QStringLiteral("صندوقدار"), Password, ShopRights);
    UserRoles::pAddUser(Other, QStringLiteral("صندوقدار دو"), Password, ShopRights);
    UserRoles::pAddUser(NoRight, QStringLiteral("بی مجوز"), Password);
    UserRoles::pAddUser(Stranger, QStringLiteral("غریبه"), Password, ShopRights, 2);
    QVERIFY(UserRoles::fRun(BoxUsers));
    QVERIFY(UserRoles::fRun(ProcessViewers));
}

inline void pDropDatabase()
{
    UserRoles::pRestoreInstallation();
    UserRoles::pDropRoles();
    TestDatabase::pDrop();
}
} // namespace StoreTestData
