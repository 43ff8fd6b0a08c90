#include "../StockDrift.h"
#include "TestDatabase.h"
#include "TwoSessions.h"
#include "UserRoles.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "documents/Unit_Clr_CellarDocumentsData.h"

#include <QRandomGenerator>
#include <QScopeGuard>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <thread>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
const QString Year = QStringLiteral("1403/01/01");
constexpr int Keeper = 3;
constexpr int NoRights = 2;
constexpr int ConsignmentKeeper = 5;
constexpr int Cellar = 500;
constexpr int OtherCellar = 501;

QVariantMap fHeader(int kind, const QString &date, int cellar = Cellar, int recNo = 0, int state = 1)
{
    return {{QStringLiteral("RecNo"), recNo},     {QStringLiteral("IndexDocument"), kind},
            {QStringLiteral("FiscalYear"), Year}, {QStringLiteral("DocumentDate"), date},
            {QStringLiteral("RNCellar"), cellar}, {QStringLiteral("RNFormal"), 7},
            {QStringLiteral("RNCostCenter"), 8},  {QStringLiteral("RNProject"), 9},
            {QStringLiteral("IndexState"), state}};
}

QVariantMap fLine(int object, const QString &value, int drecNo = 0)
{
    return {{QStringLiteral("RNObject"), object},
            {QStringLiteral("RNScruple"), 101},
            {QStringLiteral("Value"), value},
            {QStringLiteral("DRecNo"), drecNo}};
}

QString fStock(int cellar, int object)
{
    return CellarDocumentsData::fOnHand(cellar, object).toString();
}

// The outcome of a call: empty when it went through, else "code/line:message".
template <typename F> QString fRefusal(F &&call)
{
    try {
        call();
    } catch (const CellarDocumentRefused &e) {
        return QStringLiteral("%1/%2:%3").arg(e.Code).arg(e.Line).arg(e.text) +
               (e.Detail.isEmpty() ? QString() : QStringLiteral("|") + e.Detail);
    } catch (const SqlError &e) {
        return QStringLiteral("sql:") + e.text;
    }
    return {};
}
} // namespace

// What the server holds for warehouse documents whoever writes: the kinds' settings of every company, the
// save's checks, numbers and stock, confirmation, deletion, the edit lock, the rights of each kind, and the
// on-hand stock kept by delta and equal to the stock worked out from the documents after any operation.
class tst_CellarDocuments : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'یک'), (2, 'دو');"
            "INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, StartFiscalYear, EndFiscalYear)"
            " VALUES (1, 1, '1403/01/01', '1403/12/29');"
            "INSERT INTO Tbl_Clr_DefineObject (RecNo, Company, CodeObject, NameObject, RNScruple, "
            "RNSecScruple, Each, Equal)"
            " VALUES (1, 1, '1001', 'پیچ', 101, NULL, 0, 0), (2, 1, '1002', 'مهره', 101, 107, 10, 1),"
            " (3, 1, '1003', 'واشر', 101, NULL, 0, 0);"
            "INSERT INTO Tbl_Clr_DefineCellar (RecNo, Company, CodeCellar, NameCellar, CodeFormal)"
            " VALUES (500, 1, '101', 'انبار الف', '001'), (501, 1, '102', 'انبار ب', '002');"
            "INSERT INTO Tbl_Clr_DefineCellarKind (RecNo, Company, CodeKind, NameKind, IsAllCellar)"
            " VALUES (1, 1, '1', 'مواد', 0), (2, 1, '2', 'کالا', 0), (3, 1, '3', 'همه', 1),"
            " (8, 1, '8', 'امانی', 0);")));
        // The keeper holds the rights of purchase receipts (1002) and general issues (1122) and of the
        // confirmation; the warehouse rights of the first warehouse.
        pAddUser(Keeper, QStringLiteral("انباردار"), Password,
                 {1059, 1060, 1061, 1062, 1084, 1085, 1086, 1087, 1268, 1269});
        pAddUser(NoRights, QStringLiteral("بی حق"), Password);
        pAddUser(4, QStringLiteral("دوم"), Password, {1059, 1060, 1061, 1084, 1085, 1086});
        pAddUser(6, QStringLiteral("بیننده"), Password, {1059, 1084});
        // The consignment keeper: purchase receipts, consignment receipts (1006), transfer receipts (1007),
        // consignment issues (1125) and their returns (1045), and the confirmation, in both warehouses.
        pAddUser(
            ConsignmentKeeper, QStringLiteral("امین"), Password,
            {1059, 1060, 1061, 1139, 1140, 1141, 1159, 1160, 1161, 1134, 1135, 1136, 1144, 1145, 1146, 1268});
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Clr_PermissionCellar (RecNo, Company, RNCellar, UserID, "
                                    "ViewDocument, InsertDocument, ConfValue, NotConfValue)"
                                    " VALUES (1, 1, 500, 3, 1, 1, 1, 1), (2, 1, 500, 4, 1, 1, 0, 0),"
                                    " (3, 1, 500, 5, 1, 1, 1, 1), (4, 1, 501, 5, 1, 1, 1, 1)")));
    }

    void cleanupTestCase()
    {
        pRestoreInstallation();
        pDropRoles();
        TestDatabase::pDrop();
    }

    void init()
    {
        pRestoreInstallation();
        Session.CompanyCode = 1;
        Session.UserCode = 0;
        QVERIFY(fRunAsSteps(
            QStringLiteral("DELETE FROM Tbl_Clr_DetailDocument; DELETE FROM Tbl_Clr_HeadDocument;"
                           "DELETE FROM Clr.Tbl_Stock; DELETE FROM Tbl_Clr_TempExportation;"
                           "DELETE FROM Tbl_Clr_CardexObject; DELETE FROM Tbl_Clr_CellarKind;"
                           "INSERT INTO Tbl_Clr_CellarKind (RecNo, Company, RefCellar, RefKind) VALUES "
                           "(1, 1, 500, 2), (2, 1, 501, 2), (3, 1, 500, 8), (4, 1, 501, 8);"
                           "UPDATE Tbl_Clr_SetupDocuments SET KindCellar = '1,2,3,4,6' "
                           "WHERE IndexKind = 1002;"
                           "UPDATE Tbl_Clr_DefineCellar SET AllowNegative = 0, IsAmani = 0, "
                           "ServerCodeOwner = NULL, CodeCellarage = NULL;"
                           "UPDATE Tbl_Clr_SetupDocuments SET AllowNegative = 0;"
                           "UPDATE Main.Tbl_System SET UpdateReplication = 0")));
    }

    // Every company has the kinds' settings: those of the patch's time and a new one, 44 defaults and the
    // kinds copied from them; seeding again adds nothing and keeps what a company changed.
    void kindSettings_data()
    {
        QTest::addColumn<int>("company");
        QTest::newRow("company of the patch's time") << 1;
        QTest::newRow("new company") << 3;
    }
    void kindSettings()
    {
        QFETCH(int, company);
        if (company == 3)
            QVERIFY(fRun(QStringLiteral(
                "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (3, 'سه')")));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Clr_SetupDocuments WHERE Company = ?"),
                        {company}),
                 QStringLiteral("60"));
        const auto row = [&](int kind) {
            return fValue(
                QStringLiteral("SELECT concat_ws('|', NameKind, NameCellar, KindCellar, Cellar, NameFormal,"
                               " StateFormal, IndexBase, DefaultBase, CostCenter, Project)"
                               " FROM Tbl_Clr_SetupDocuments WHERE Company = ? AND IndexKind = ?"),
                {company, kind});
        };
        QCOMPARE(row(1007), QStringLiteral("رسید انتقالی بین انبارها|انبار تحویل گیرنده|1,2,3,4,5,6,7,8|1|"
                                           "انبار تحویل دهنده|1,2,3,4,5,6,7,8|1126|1126|0|0"));
        QCOMPARE(row(1121),
                 QStringLiteral("حواله مصرف تولید|انبار تحویل دهنده|1,2,3,4,5,6,7,8|0|1000|1000|1|1"));
        // The purchase invoice is written on the receipt (or the order, or none) and starts on it.
        QCOMPARE(row(1169), QStringLiteral("فاکتور خرید داخلی|انبار تحویل گیرنده|1,2,3,4,7|0|فروشنده|2,3|"
                                           "1000,1002,1166|1002|0|0"));
        // Kind 7 is trading goods (the kinds' default action): bought like the others, and not the waste
        // warehouse, which the company chooses.
        QCOMPARE(row(1003),
                 QStringLiteral("رسيد خريد خارجي|انبار تحویل گیرنده|1,2,3,4,6,7|0|فروشنده|2,3|1000|"
                                "1000|0|0"));
        QCOMPARE(row(1131), QStringLiteral("حواله بازیافت ضایعات|انبار ضایعات|1,2,3,4,5,6,7,8|1|"
                                           "انبار تحویل گیرنده|1,2,3,4,5,6,7,8|1000|1000|0|0"));
        QCOMPARE(row(1165), QStringLiteral("درخواست خرید "));
        QCOMPARE(row(1166), QStringLiteral("ثبت سفارش|0|0|0"));
        QVERIFY(
            fRun(QStringLiteral("UPDATE Tbl_Clr_SetupDocuments SET NameKind = 'تغییر' WHERE Company = ? AND "
                                "IndexKind = 1002"),
                 {company}));
        QVERIFY(
            fRun(QStringLiteral("DELETE FROM Tbl_Clr_SetupDocuments WHERE Company = ? AND IndexKind = 1003"),
                 {company}));
        QCOMPARE(fValue(QStringLiteral("SELECT dbo.SP_Clr_DefaultSetupDocuments(?)"), {company}),
                 QStringLiteral("1"));
        QCOMPARE(fValue(QStringLiteral("SELECT dbo.SP_Clr_DefaultSetupDocuments(?)"), {company}),
                 QStringLiteral("0"));
        QCOMPARE(
            fValue(QStringLiteral(
                       "SELECT NameKind FROM Tbl_Clr_SetupDocuments WHERE Company = ? AND IndexKind = 1002"),
                   {company}),
            QStringLiteral("تغییر"));
        QVERIFY(fRun(
            QStringLiteral("UPDATE Tbl_Clr_SetupDocuments SET NameKind = 'رسيد خريد داخلي' WHERE Company = ? "
                           "AND IndexKind = 1002"),
            {company}));
    }

    // A receipt, an issue, an edit, confirmation and its cancellation, deletion: numbers per kind and
    // warehouse, stock moving by delta and equal to the documents' after each step.
    void saveMovesStock()
    {
        asKeeper();
        ClrSavedDocument receipt;
        QCOMPARE(fRefusal([&] {
                     receipt =
                         CellarDocumentsData::fSave(fHeader(1002, QStringLiteral("1403/02/01")),
                                                    QList<QVariantMap>{fLine(1, QStringLiteral("1,000")),
                                                                       fLine(2, QStringLiteral("3"))});
                 }),
                 QString());
        QCOMPARE(receipt.DocumentNo, 1);
        QCOMPARE(receipt.IndexState, 1);
        QCOMPARE(fStock(Cellar, 1), QStringLiteral("1000"));
        QCOMPARE(fStock(Cellar, 2), QStringLiteral("3"));
        QCOMPARE(fStockDrift(), QString());

        ClrSavedDocument issue;
        QCOMPARE(fRefusal([&] {
                     issue = CellarDocumentsData::fSave(fHeader(1122, QStringLiteral("1403/02/02")),
                                                        QList<QVariantMap>{fLine(1, QStringLiteral("400"))});
                 }),
                 QString());
        QCOMPARE(issue.DocumentNo, 1);
        QCOMPARE(fStock(Cellar, 1), QStringLiteral("600"));

        // The issue loaded into the staging rows, changed there and saved from them.
        QCOMPARE(CellarDocumentsData::fLoad(issue.RecNo).value(QStringLiteral("documentno")).toInt(), 1);
        QVERIFY(CellarDocumentsData::fStagingInUse());
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Clr_TempExportation SET Value = '1,000' WHERE UserID = 3")));
        QCOMPARE(fRefusal([&] {
                     CellarDocumentsData::fSave(
                         fHeader(1122, QStringLiteral("1403/02/02"), Cellar, issue.RecNo));
                 }),
                 QString());
        QCOMPARE(fStock(Cellar, 1), QStringLiteral("0"));
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT count(*) FROM Tbl_Clr_TempExportation WHERE DRecNo > 0 AND SaveRecord = 0")),
                 QStringLiteral("1"));
        QCOMPARE(fStockDrift(), QString());

        // Confirmation and its cancellation move no stock; a confirmed document is not deleted.
        QCOMPARE(CellarDocumentsData::fConfirm(issue.RecNo, 1), 2);
        QCOMPARE(fRefusal([&] { CellarDocumentsData::fConfirm(issue.RecNo, 1); }),
                 QStringLiteral("0/0:سند در وضعیت تایید می باشد"));
        QCOMPARE(fRefusal([&] { CellarDocumentsData::pDelete(issue.RecNo, 2); }),
                 QStringLiteral("0/0:بعضی از اقلام وضعیت تایید دارند."));
        CellarDocumentsData::pCancelConfirm(issue.RecNo, 2);
        QCOMPARE(fStockDrift(), QString());

        // Deleting the receipt would take its stock below zero; deleting the issue first frees it.
        QVERIFY(fRefusal([&] {
                    CellarDocumentsData::pDelete(receipt.RecNo, 1);
                }).contains(QStringLiteral("برابر منفی")));
        CellarDocumentsData::pDelete(issue.RecNo, 1);
        CellarDocumentsData::pDelete(receipt.RecNo, 1);
        QCOMPARE(fStock(Cellar, 1), QStringLiteral("0"));
        QCOMPARE(fStockDrift(), QString());
    }

    // A keeper who may only view a warehouse's documents deletes none of them, though holding the kind's
    // delete right, nor takes one back from confirmation.
    void deleteNeedsTheWarehousesRight()
    {
        asKeeper();
        const ClrSavedDocument receipt = CellarDocumentsData::fSave(
            fHeader(1002, QStringLiteral("1403/02/01")), QList<QVariantMap>{fLine(1, QStringLiteral("5"))});
        QVERIFY(
            fRun(QStringLiteral("UPDATE Tbl_Clr_PermissionCellar SET InsertDocument = 0 WHERE UserID = 3")));
        const auto restore = qScopeGuard([] {
            fRun(QStringLiteral("UPDATE Tbl_Clr_PermissionCellar SET InsertDocument = 1 WHERE UserID = 3"));
        });
        QCOMPARE(fRefusal([&] { CellarDocumentsData::pDelete(receipt.RecNo, 1); }),
                 QStringLiteral("0/0:کاربر اجازه عملیات بر روی انبار انتخابی را ندارد."));
        QVERIFY(!fExecSQL(QStringLiteral("DELETE FROM Tbl_Clr_DetailDocument WHERE RefRecNo = ?"),
                          {receipt.RecNo}));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Clr_DetailDocument WHERE RefRecNo = ?"),
                        {receipt.RecNo}),
                 QStringLiteral("1"));
        // Nor takes one back from confirmation.
        QVERIFY(
            fRun(QStringLiteral("UPDATE Tbl_Clr_PermissionCellar SET InsertDocument = 1 WHERE UserID = 3")));
        QCOMPARE(CellarDocumentsData::fConfirm(receipt.RecNo, 1), 2);
        QVERIFY(
            fRun(QStringLiteral("UPDATE Tbl_Clr_PermissionCellar SET InsertDocument = 0 WHERE UserID = 3")));
        QCOMPARE(fRefusal([&] { CellarDocumentsData::pCancelConfirm(receipt.RecNo, 2); }),
                 QStringLiteral("0/0:کاربر اجازه عملیات بر روی انبار انتخابی را ندارد."));
        QVERIFY(
            fRun(QStringLiteral("UPDATE Tbl_Clr_PermissionCellar SET InsertDocument = 1 WHERE UserID = 3")));
        CellarDocumentsData::pCancelConfirm(receipt.RecNo, 2);
        QCOMPARE(fRefusal([&] { CellarDocumentsData::pDelete(receipt.RecNo, 1); }), QString());
    }

    // A user who may assign the kind's accounts finds each row of a document it saves with the account the
    // kind's map gives, after a new save and an edit alike; an item the map has no group for keeps none.
    // Without that right, or saving as the installation, the rows keep what was sent.
    void accountsAssignedAfterSave_data()
    {
        QTest::addColumn<bool>("right");
        QTest::addColumn<bool>("installation");
        QTest::addColumn<QString>("accounts");
        QTest::newRow("with the right") << true << false << "1:30 2:0|1:31 2:0";
        QTest::newRow("without it") << false << false << "1:0 2:0|1:0 2:0";
        QTest::newRow("the installation") << false << true << "1:0 2:0|1:0 2:0";
    }
    void accountsAssignedAfterSave()
    {
        QFETCH(bool, right);
        QFETCH(bool, installation);
        QFETCH(QString, accounts);
        QVERIFY(fRunAsSteps(QStringLiteral(
            "INSERT INTO Tbl_Acc_DefineMoein (Company, RecNo, CodeMoein, NameMoein, Formal, Active) VALUES"
            " (1, 30, '3101', 'بستانکار', '', 1), (1, 31, '3102', 'بستانکار دوم', '', 1);"
            "INSERT INTO Tbl_Clr_DefineGroupObject (RecNo, Company, RNChild, CodeGroup, NameGroup) VALUES"
            " (7, 1, 0, '101', 'قطعات');"
            "INSERT INTO Tbl_Clr_GroupObject (Company, RNObject, RNGroup) VALUES (1, 1, 7);"
            "INSERT INTO Tbl_Clr_CellarKindMoein (RecNo, Company, KindOfService, RNGroup, RNMoein5) VALUES"
            " (1, 1, 1, 7, 30)")));
        if (right)
            QVERIFY(
                fRun(QStringLiteral("INSERT INTO Tbl_Main_DefineAccessUser VALUES (1, ?, 4042)"), {Keeper}));
        const auto restore = qScopeGuard([] {
            pRestoreInstallation();
            fRunAsSteps(
                QStringLiteral("DELETE FROM Tbl_Main_DefineAccessUser WHERE StateIndex = 4042;"
                               "DELETE FROM Tbl_Clr_DetailDocument; DELETE FROM Tbl_Clr_HeadDocument;"
                               "DELETE FROM Tbl_Clr_CellarKindMoein; DELETE FROM Tbl_Clr_GroupObject;"
                               "DELETE FROM Tbl_Clr_DefineGroupObject; DELETE FROM Tbl_Acc_DefineMoein"));
        });
        if (!installation) asKeeper();
        QVariantMap header = fHeader(1002, QStringLiteral("1403/02/01"));
        if (installation) header.insert(QStringLiteral("Company"), 1);
        ClrSavedDocument saved;
        QCOMPARE(fRefusal([&] {
                     saved = CellarDocumentsData::fSave(
                         header,
                         QList<QVariantMap>{fLine(1, QStringLiteral("5")), fLine(2, QStringLiteral("3"))});
                 }),
                 QString());
        const QString rows =
            QStringLiteral("SELECT string_agg(RNObject || ':' || coalesce(AccRNMoein, 0), ' ' ORDER BY Row) "
                           "FROM Tbl_Clr_DetailDocument WHERE RefRecNo = ?");
        QStringList found{fValue(rows, {saved.RecNo})};
        // The map changed, the document saved again with its rows as they were sent.
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Clr_CellarKindMoein SET RNMoein5 = 31")));
        QList<QVariantMap> lines;
        QSqlQuery stored(QSqlDatabase::database(Connection::Main));
        QVERIFY(stored.exec(
            QStringLiteral("SELECT DRecNo, RNObject FROM Tbl_Clr_DetailDocument WHERE RefRecNo = %1 "
                           "ORDER BY Row")
                .arg(saved.RecNo)));
        while (stored.next()) {
            lines << fLine(stored.value(1).toInt(),
                           stored.value(1).toInt() == 1 ? QStringLiteral("5") : QStringLiteral("3"),
                           stored.value(0).toInt());
        }
        header.insert(QStringLiteral("RecNo"), saved.RecNo);
        QCOMPARE(fRefusal([&] { CellarDocumentsData::fSave(header, lines); }), QString());
        found << fValue(rows, {saved.RecNo});
        QCOMPARE(found.join(u'|'), accounts);
    }

    // An issue beyond the stock is refused on its row, unless both the warehouse and the kind allow
    // negative stock; the second unit converts to the main one.
    void negativeStock_data()
    {
        QTest::addColumn<bool>("cellarAllows");
        QTest::addColumn<bool>("kindAllows");
        QTest::addColumn<bool>("refused");
        QTest::newRow("neither allows") << false << false << true;
        QTest::newRow("only the warehouse allows") << true << false << true;
        QTest::newRow("only the kind allows") << false << true << true;
        QTest::newRow("both allow") << true << true << false;
    }
    void negativeStock()
    {
        QFETCH(bool, cellarAllows);
        QFETCH(bool, kindAllows);
        QFETCH(bool, refused);
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Clr_DefineCellar SET AllowNegative = ? WHERE RecNo = 500"),
                     {int(cellarAllows)}));
        QVERIFY(
            fRun(QStringLiteral("UPDATE Tbl_Clr_SetupDocuments SET AllowNegative = ? WHERE IndexKind = 1122"),
                 {int(kindAllows)}));
        asKeeper();
        CellarDocumentsData::fSave(fHeader(1002, QStringLiteral("1403/02/01")),
                                   QList<QVariantMap>{fLine(2, QStringLiteral("2"))});
        // 3 of the second unit are 30 of the main one.
        QVariantMap second = fLine(2, QStringLiteral("3"));
        second.insert(QStringLiteral("RNScruple"), 107);
        second.insert(QStringLiteral("AdvertNo"), 1);
        const QString outcome = fRefusal([&] {
            CellarDocumentsData::fSave(fHeader(1122, QStringLiteral("1403/02/02")),
                                       QList<QVariantMap>{fLine(2, QStringLiteral("1")), second});
        });
        if (refused) {
            QCOMPARE(outcome,
                     QStringLiteral(
                         "0/1:موجودی کالای \"مهره\" در انبار \"انبار الف\"\nبرابر منفی 29 عدد می شود!"));
            QCOMPARE(fStock(Cellar, 2), QStringLiteral("2"));
        } else {
            QCOMPARE(outcome, QString());
            QCOMPARE(fStock(Cellar, 2), QStringLiteral("-29"));
        }
        QCOMPARE(fStockDrift(), QString());
    }

    // The checks of the whole document, each with its code, and the first refused row with its position.
    void checks_data()
    {
        QTest::addColumn<QVariantMap>("header");
        QTest::addColumn<QList<QVariantMap>>("lines");
        QTest::addColumn<QString>("refusal");
        const QList<QVariantMap> one{fLine(1, QStringLiteral("1"))};
        QVariantMap header = fHeader(1002, QStringLiteral("1403/02/01"));
        QTest::newRow("no rows") << header << QList<QVariantMap>()
                                 << QStringLiteral("5/0:هیچ ردیف اطلاعاتی برای ثبت وجود ندارد!");
        header.insert(QStringLiteral("DocumentDate"), QStringLiteral("1403/13/01"));
        QTest::newRow("invalid date") << header << one << QStringLiteral("20/0:تاریخ وارد شده نامعتبر است.");
        header.insert(QStringLiteral("DocumentDate"), QStringLiteral("1404/01/05"));
        QTest::newRow("date out of the year")
            << header << one << QStringLiteral("20/0:تاریخ ورودی باید در محدوده سال مالی باشد.");
        header = fHeader(1002, QStringLiteral("1403/02/01"), 0);
        QTest::newRow("no warehouse")
            << header << one << QStringLiteral("1/0:انبار تحویل گیرنده وارد نشده است!");
        header = fHeader(1002, QStringLiteral("1403/02/01"));
        header.remove(QStringLiteral("RNFormal"));
        QTest::newRow("no counterpart") << header << one << QStringLiteral("2/0:فروشنده وارد نشده است!");
        header = fHeader(1002, QStringLiteral("1403/02/01"));
        QTest::newRow("no item") << header
                                 << QList<QVariantMap>{fLine(1, QStringLiteral("1")),
                                                       fLine(0, QStringLiteral("1"))}
                                 << QStringLiteral("0/2:کد کالا را وارد کنید");
        QVariantMap badUnit = fLine(1, QStringLiteral("1"));
        badUnit.insert(QStringLiteral("RNScruple"), 107);
        QTest::newRow("unit not the item's")
            << header << QList<QVariantMap>{badUnit} << QStringLiteral("0/1:واحد سنجش را وارد کنید");
        QTest::newRow("no quantity") << header << QList<QVariantMap>{fLine(1, QString())}
                                     << QStringLiteral("0/1:مقدار کالا را وارد کنید");
        QTest::newRow("negative quantity") << header << QList<QVariantMap>{fLine(1, QStringLiteral("-5"))}
                                           << QStringLiteral("0/1:مقدار کالا را وارد کنید");
        QVariantMap badAccount = fLine(1, QStringLiteral("1"));
        badAccount.insert(QStringLiteral("CodeMoein"), QStringLiteral("9999"));
        QTest::newRow("unknown row account") << header << QList<QVariantMap>{badAccount}
                                             << QStringLiteral("0/1:کد معین \"9999\" تعریف نشده است.");
        QTest::newRow("another document's row")
            << header << QList<QVariantMap>{fLine(1, QStringLiteral("1"), 999)}
            << QStringLiteral("0/1:رکورد در حال ویرایش در بانک اطلاعاتی موجود نمی باشد.");
    }
    void checks()
    {
        QFETCH(QVariantMap, header);
        QFETCH(QList<QVariantMap>, lines);
        QFETCH(QString, refusal);
        asKeeper();
        QCOMPARE(fRefusal([&] { CellarDocumentsData::fSave(header, lines); }), refusal);
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Clr_HeadDocument")), QStringLiteral("0"));
    }

    // An item priced by specific identification names its receipt in an automatically priced issue, also
    // when the row arrives with no pricing method of its own (it takes the item's).
    void specificIdentificationNeedsItsReceipt()
    {
        QVERIFY(fRun(QStringLiteral(
            "UPDATE Tbl_Clr_DefineObject SET StylePrice = 3 WHERE Company = 1 AND RecNo = 3")));
        const auto restore = qScopeGuard([] {
            fRun(QStringLiteral("UPDATE Tbl_Clr_DefineObject SET StylePrice = NULL WHERE RecNo = 3"));
        });
        asKeeper();
        CellarDocumentsData::fSave(fHeader(1002, QStringLiteral("1403/02/01")),
                                   QList<QVariantMap>{fLine(3, QStringLiteral("5"))});
        for (const QVariant &style : {QVariant(), QVariant(0)}) {
            QVariantMap line = fLine(3, QStringLiteral("1"));
            line.insert(QStringLiteral("StylePrice"), style);
            QCOMPARE(fRefusal([&] {
                         CellarDocumentsData::fSave(fHeader(1122, QStringLiteral("1403/02/02")),
                                                    QList<QVariantMap>{line});
                     }),
                     QStringLiteral(
                         "0/1:شماره رسید کالایی که نوع قیمت گذاری آنها شناسایی ویژه است باید مشخص شود."));
        }
    }

    // An item twice among the rows without a reference to tell them apart: with attribute texts only where
    // the company keeps attributes in documents, else by base row under a base kind, by counterpart,
    // method and reference number without one; the later row of the pair is refused.
    void repeatedRows_data()
    {
        QTest::addColumn<int>("indexBase");
        QTest::addColumn<bool>("attributes");
        QTest::addColumn<QString>("rows");
        QTest::addColumn<QString>("refusal");
        const QString twice = QStringLiteral("111/3:کد کالای\"1001\" تکراری می باشد.");
        // Rows: item/attribute/reference number/base row/counterpart, separated by blanks.
        QTest::newRow("other items") << 1000 << false << "1 2 3" << QString();
        QTest::newRow("item twice") << 1000 << false << "1 2 1" << twice;
        QTest::newRow("told apart by reference numbers") << 1000 << false << "1//1 2 1//2" << QString();
        QTest::newRow("one reference number") << 1000 << false << "1//5 1//5" << QString();
        QTest::newRow("one numbered, one not") << 1000 << false << "1//5 2 1" << QString();
        QTest::newRow("other counterparts") << 1000 << false << "1////7 2 1////8" << QString();
        QTest::newRow("attribute texts, not kept in documents") << 1000 << false << "1/a 2 1/a" << QString();
        QTest::newRow("one attribute text twice")
            << 1000 << true << "1/a 2 1/a"
            << QStringLiteral(
                   "110/3:امکان تکرار کالاهایی با ویژگی یکسان در اسناد وجود ندارد! کد کالای\"1001\" "
                   "تکراری می باشد.");
        QTest::newRow("other attribute texts") << 1000 << true << "1/a 2 1/b" << QString();
        QTest::newRow("one base row") << 1002 << false << "1///40 2 1///40" << QString();
        QTest::newRow("other base rows") << 1002 << false << "1///40 1///41" << QString();
        QTest::newRow("no base row under a base kind")
            << 1002 << false << "1//1 2 1//2" << QStringLiteral("112/3:کد کالای\"1001\" تکراری می باشد.");
    }
    void repeatedRows()
    {
        QFETCH(int, indexBase);
        QFETCH(bool, attributes);
        QFETCH(QString, rows);
        QFETCH(QString, refusal);
        QVERIFY(
            fRun(QStringLiteral("INSERT INTO Main.Tbl_SystemManager (Company, UseSpecialInDocuments) "
                                "VALUES (1, ?) ON CONFLICT (Company) DO UPDATE SET UseSpecialInDocuments = "
                                "EXCLUDED.UseSpecialInDocuments"),
                 {int(attributes)}));
        QList<QVariantMap> lines;
        for (const QString &row : rows.split(u' ')) {
            const QStringList f = row.split(u'/');
            QVariantMap line = fLine(f[0].toInt(), QStringLiteral("1"));
            const auto set = [&](int i, const char *field) {
                if (f.size() > i && !f[i].isEmpty()) line.insert(QLatin1String(field), f[i]);
            };
            set(1, "SerialObject");
            set(2, "AdvertNo");
            set(3, "RecNoAdvert");
            set(4, "RNFormal");
            lines << line;
        }
        QVariantMap header = fHeader(1002, QStringLiteral("1403/02/01"));
        header.insert(QStringLiteral("IndexBase"), indexBase);
        asKeeper();
        QCOMPARE(fRefusal([&] { CellarDocumentsData::fSave(header, lines); }), refusal);
    }

    // The stock display's figures: an item's stock of the year from the year's documents (not the kept
    // stock, which counts every year), per place it is kept in, a row without a place at its warehouse's
    // root, and in all the warehouses whose documents the user may view.
    void stockOfTheYear_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<bool>("places");
        QTest::addColumn<QString>("stock");
        QTest::newRow("installation") << 0 << false << "500/101:7 501/102:5 all:12";
        QTest::newRow("keeper, one warehouse") << Keeper << false << "500/101:7 all:7";
        QTest::newRow("places kept") << 0 << true << "500/101:7 500/10101:0 all:12";
    }
    void stockOfTheYear()
    {
        QFETCH(int, user);
        QFETCH(bool, places);
        QFETCH(QString, stock);
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, StartFiscalYear, EndFiscalYear)"
            " VALUES (2, 1, '1402/01/01', '1402/12/29') ON CONFLICT DO NOTHING")));
        const auto save = [](int kind, const QString &date, int cellar, const QString &value) {
            QVariantMap header = fHeader(kind, date, cellar);
            header.insert(QStringLiteral("FiscalYear"), QString(date.left(4) + QStringLiteral("/01/01")));
            CellarDocumentsData::fSave(header, QList<QVariantMap>{fLine(1, value)});
        };
        save(1002, QStringLiteral("1402/05/01"), Cellar, QStringLiteral("100"));
        save(1001, QStringLiteral("1403/01/01"), Cellar, QStringLiteral("10"));
        save(1002, QStringLiteral("1403/02/01"), OtherCellar, QStringLiteral("5"));
        save(1122, QStringLiteral("1403/02/02"), Cellar, QStringLiteral("3"));
        QCOMPARE(fStock(Cellar, 1), QStringLiteral("107"));
        // The item is listed in the first warehouse's root and in a place under it.
        const auto switchPlaces = [](int on) {
            return fRun(
                QStringLiteral("INSERT INTO Main.Tbl_System (Company, UpdateReplication) VALUES (1, ?)"
                               " ON CONFLICT (Company) DO UPDATE SET UpdateReplication = ?"),
                {on, on});
        };
        QVERIFY(switchPlaces(1));
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Clr_PhysicalPlace (RecNo, Company, RNChild, RNCellar, CodePhysical, "
            "NamePhysical)"
            " SELECT 900, 1, RecNo, 500, '10101', 'قفسه' FROM Tbl_Clr_PhysicalPlace WHERE Company = 1 AND"
            " RNCellar = 500 AND RNChild = 0;"
            "INSERT INTO Tbl_Clr_PhysicalPlaceObject (RecNo, Company, RNObject, RNPhysical)"
            " SELECT RecNo, 1, 1, RecNo FROM Tbl_Clr_PhysicalPlace WHERE Company = 1 AND CodePhysical IN"
            " ('101', '10101')")));
        const auto restore = qScopeGuard([&] {
            switchPlaces(1);
            fRun(QStringLiteral("DELETE FROM Tbl_Clr_PhysicalPlaceObject; DELETE FROM Tbl_Clr_PhysicalPlace "
                                "WHERE RecNo = 900"));
            switchPlaces(0);
        });
        QVERIFY(switchPlaces(int(places)));
        if (user != 0) asKeeper();
        QSqlQuery q(QSqlDatabase::database(Connection::Main));
        QVERIFY(q.prepare(QStringLiteral(
            "SELECT string_agg(coalesce(s.RNCellar::text || '/' || p.CodePhysical, 'all') || ':' || "
            "trim_scale(s.Qty), ' ' ORDER BY s.n) FROM Clr.Fun_ObjectStock(1, '1403/01/01', 1) WITH "
            "ORDINALITY "
            "s(RNCellar, NameCellar, RNPhysical, Qty, n) LEFT JOIN Tbl_Clr_PhysicalPlace p ON p.Company = 1 "
            "AND p.RecNo = s.RNPhysical")));
        QVERIFY2(q.exec() && q.next(), qPrintable(q.lastError().text()));
        QCOMPARE(q.value(0).toString(), stock);
    }

    // After a save, the items' stock of the year in the keeper's warehouses against their limits: a message
    // per limit passed whose warning the company switched on, with the difference; 7 in stock (2 more in a
    // warehouse the keeper cannot see count for nothing).
    void stockWarnings_data()
    {
        QTest::addColumn<QString>("limits"); // minimum, maximum, order point, critical point
        QTest::addColumn<QString>("switches");
        QTest::addColumn<QStringList>("warnings");
        const QString item = QStringLiteral("مقدار موجودی کالای \"واشر %1 %2\" ");
        QTest::newRow("below the minimum")
            << "10,0,0,0"
            << "1,1,1,1" << QStringList{item.arg(3) + QStringLiteral("کمتر از حداقل موجودی می باشد.")};
        QTest::newRow("its warning off") << "10,0,0,0"
                                         << "0,1,1,1" << QStringList();
        QTest::newRow("above the maximum, below the points")
            << "0,5,8,9"
            << "1,1,1,1"
            << QStringList{item.arg(2) + QStringLiteral("بیشتر از حداکثر موجودی می باشد."),
                           item.arg(1) + QStringLiteral("کمتر از نقطه سفارش می باشد."),
                           item.arg(2) + QStringLiteral("کمتر از نقطه بحرانی می باشد.")};
        QTest::newRow("within its limits") << "7,7,7,7"
                                           << "1,1,1,1" << QStringList();
    }
    void stockWarnings()
    {
        QFETCH(QString, limits);
        QFETCH(QString, switches);
        QFETCH(QStringList, warnings);
        const QStringList l = limits.split(QLatin1Char(','));
        const QStringList s = switches.split(QLatin1Char(','));
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Clr_DefineObject SET MinBacklog = ?, MaxBacklog = ?, "
                                    "AceOrdered = ?, AceNick = ? WHERE Company = 1 AND RecNo = 3"),
                     {l[0].toInt(), l[1].toInt(), l[2].toInt(), l[3].toInt()}));
        QVERIFY(fRun(
            QStringLiteral("INSERT INTO Main.Tbl_SystemManager (Company) VALUES (1) ON CONFLICT DO NOTHING;"
                           "UPDATE Main.Tbl_SystemManager SET ClrIsMinBacklog = %1, ClrIsMaxBacklog = %2, "
                           "ClrIsAceOrdered = %3, ClrIsAceNick = %4 WHERE Company = 1")
                .arg(s[0].toInt())
                .arg(s[1].toInt())
                .arg(s[2].toInt())
                .arg(s[3].toInt())));
        CellarDocumentsData::fSave(fHeader(1002, QStringLiteral("1403/02/01"), OtherCellar),
                                   QList<QVariantMap>{fLine(3, QStringLiteral("2"))});
        asKeeper();
        const int recNo = CellarDocumentsData::fSave(fHeader(1002, QStringLiteral("1403/02/01")),
                                                     QList<QVariantMap>{fLine(3, QStringLiteral("10"))})
                              .RecNo;
        CellarDocumentsData::fSave(fHeader(1122, QStringLiteral("1403/02/02")),
                                   QList<QVariantMap>{fLine(3, QStringLiteral("3"))});
        const QString unit = fValue(QStringLiteral(
            "SELECT NameScruple FROM Tbl_Clr_DefineScruple WHERE Company = 1 AND RecNo = 101"));
        QStringList expected;
        for (const QString &warning : warnings)
            expected << warning.arg(unit);
        QCOMPARE(CellarDocumentsData::fStockWarnings(recNo, Year), expected);
    }

    // The checks against other documents of the warehouse: one inventory kind on both sides of a transfer,
    // an item in one opening document, no later confirmed document priced automatically, no pricing run
    // reaching the date. A prior document is saved first, then changed by the case's statements.
    void checksAgainstOtherDocuments_data()
    {
        QTest::addColumn<int>("priorKind");
        QTest::addColumn<QString>("priorSql");
        QTest::addColumn<QVariantMap>("header");
        QTest::addColumn<QVariantMap>("line");
        QTest::addColumn<QString>("refusal");
        const QString kinds = QStringLiteral("DELETE FROM Tbl_Clr_CellarKind WHERE RefCellar = 501;");
        QVariantMap transfer = fHeader(1007, QStringLiteral("1403/02/01"));
        transfer.insert(QStringLiteral("RNFormal"), OtherCellar);
        const QVariantMap item = fLine(1, QStringLiteral("1"));
        QTest::newRow("transfer between kinds")
            << 0 << kinds + "INSERT INTO Tbl_Clr_CellarKind VALUES (5, 1, 501, 1)" << transfer << item
            << QStringLiteral("13/0:انبار تحویل گیرنده و انبار تحویل دهنده باید از یک نوع باشند.");
        QTest::newRow("transfer within a kind")
            << 0 << kinds + "INSERT INTO Tbl_Clr_CellarKind VALUES (5, 1, 501, 2), (6, 1, 501, 8)" << transfer
            << item << QString();
        QTest::newRow("transfer to a warehouse of every kind")
            << 0 << kinds + "INSERT INTO Tbl_Clr_CellarKind VALUES (5, 1, 501, 3)" << transfer << item
            << QString();
        const QVariantMap opening = fHeader(1001, QStringLiteral("1403/01/01"));
        QTest::newRow("item in another opening document")
            << 1001 << QString() << opening << item
            << QStringLiteral("15/0:کالای\"1001 پیچ\" در سند ابتدای دوره شماره \"1\" استفاده شده است.");
        QVariantMap coloured = item;
        coloured.insert(QStringLiteral("SerialObject"), QStringLiteral("قرمز"));
        QTest::newRow("same item, other attributes") << 1001 << QString() << opening << coloured << QString();
        const QVariantMap earlier = fHeader(1002, QStringLiteral("1403/01/15"));
        QTest::newRow("later document confirmed")
            << 1002 << "UPDATE Tbl_Clr_HeadDocument SET IndexState = 2, AutoPrice = 1" << earlier << item
            << QStringLiteral("17/0:برای کالاهای وارد شده زیر اسنادی با وضعیت تایید شده(ریالی /تعدادی) وجود "
                              "دارد!|1403/02/01  1  1001  پیچ");
        QTest::newRow("later document confirmed, other item")
            << 1002 << "UPDATE Tbl_Clr_HeadDocument SET IndexState = 2, AutoPrice = 1" << earlier
            << fLine(3, QStringLiteral("1")) << QString();
        QTest::newRow("later document priced by hand")
            << 1002 << "UPDATE Tbl_Clr_HeadDocument SET IndexState = 2, AutoPrice = 0" << earlier << item
            << QString();
        QTest::newRow("later document temporary")
            << 1002 << "UPDATE Tbl_Clr_HeadDocument SET AutoPrice = 1" << earlier << item << QString();
        QTest::newRow("pricing run past the date")
            << 1002
            << "UPDATE Tbl_Clr_HeadDocument SET AutoPrice = 1;"
               "INSERT INTO Tbl_Clr_CardexObject (Company, RecNo, RefDRecNo, RNCellar, RNObject, Date, "
               "DocumentDate, "
               "IsPrice) SELECT 1, DRecNo, DRecNo, 500, 1, '1403/04/01', '1403/02/01', 1 FROM "
               "Tbl_Clr_DetailDocument"
            << fHeader(1002, QStringLiteral("1403/03/01")) << item
            << QStringLiteral(
                   "18/0:آخرین قیمت گذاری انبار\"101 انبار الف\" تا تاریخ \"1403/04/01\" می باشد.");
        QTest::newRow("pricing run before the date")
            << 1002
            << "UPDATE Tbl_Clr_HeadDocument SET AutoPrice = 1;"
               "INSERT INTO Tbl_Clr_CardexObject (Company, RecNo, RefDRecNo, RNCellar, RNObject, Date, "
               "DocumentDate, "
               "IsPrice) SELECT 1, DRecNo, DRecNo, 500, 1, '1403/02/20', '1403/02/01', 1 FROM "
               "Tbl_Clr_DetailDocument"
            << fHeader(1002, QStringLiteral("1403/03/01")) << item << QString();
    }
    void checksAgainstOtherDocuments()
    {
        QFETCH(int, priorKind);
        QFETCH(QString, priorSql);
        QFETCH(QVariantMap, header);
        QFETCH(QVariantMap, line);
        QFETCH(QString, refusal);
        if (priorKind != 0)
            CellarDocumentsData::fSave(fHeader(priorKind, priorKind == 1001 ? QStringLiteral("1403/01/01")
                                                                            : QStringLiteral("1403/02/01")),
                                       QList<QVariantMap>{fLine(1, QStringLiteral("5"))});
        if (!priorSql.isEmpty()) QVERIFY(fRun(priorSql));
        QCOMPARE(fRefusal([&] { CellarDocumentsData::fSave(header, QList<QVariantMap>{line}); }), refusal);
    }

    // A later confirmed document of the same date is one of a later day number, and only for a stored
    // document keeping its date: two receipts of one date, one of them confirmed, the other saved again
    // (or a new one saved) on the case's date.
    void laterDocumentOfTheSameDate_data()
    {
        QTest::addColumn<bool>("firstConfirmed");
        QTest::addColumn<bool>("newSaved");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("refusal");
        const QString refused = QStringLiteral("17/0:برای کالاهای وارد شده زیر اسنادی با وضعیت تایید شده(ریالی "
                                               "/تعدادی) وجود دارد!|1403/02/01  2  1001  پیچ");
        QTest::newRow("later number of the date") << false << false << QStringLiteral("1403/02/01") << refused;
        QTest::newRow("earlier number of the date") << true << false << QStringLiteral("1403/02/01") << QString();
        QTest::newRow("new document of the date") << false << true << QStringLiteral("1403/02/01") << QString();
        QTest::newRow("moved to an earlier date") << false << false << QStringLiteral("1403/01/20") << refused;
        QTest::newRow("moved past it") << false << false << QStringLiteral("1403/02/05") << QString();
    }
    void laterDocumentOfTheSameDate()
    {
        QFETCH(bool, firstConfirmed);
        QFETCH(bool, newSaved);
        QFETCH(QString, date);
        QFETCH(QString, refusal);
        const QList<QVariantMap> five{fLine(1, QStringLiteral("5"))};
        const int first = CellarDocumentsData::fSave(fHeader(1002, QStringLiteral("1403/02/01")), five).RecNo;
        const int second = CellarDocumentsData::fSave(fHeader(1002, QStringLiteral("1403/02/01")), five).RecNo;
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Clr_HeadDocument SET IndexState = 2, AutoPrice = 1 WHERE RecNo = ?"),
                     {firstConfirmed ? first : second}));
        const int saved = newSaved ? 0 : firstConfirmed ? second : first;
        QCOMPARE(fRefusal([&] {
                     CellarDocumentsData::fSave(fHeader(1002, date, Cellar, saved),
                                                QList<QVariantMap>{fLine(1, QStringLiteral("3"))});
                 }),
                 refusal);
    }

    // A number typed for a kind numbered by hand must be free in its year, kind and warehouse; automatic
    // numbers count per warehouse.
    void numbers()
    {
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_FiscalYearNumber (Company, RecNo, StartFiscalYear, Automatic, StartNumber, "
            "EndNumber)"
            " VALUES (1, 1, '1403/01/01', 0, 100, 199);"
            "INSERT INTO Tbl_Main_DocumentNumber (Company, RecNo, IndexDocument) VALUES (1, 1, 1002)")));
        asKeeper();
        QVariantMap header = fHeader(1002, QStringLiteral("1403/02/01"));
        const QList<QVariantMap> one{fLine(1, QStringLiteral("1"))};
        QCOMPARE(CellarDocumentsData::fSave(header, one).DocumentNo, 100);
        header.insert(QStringLiteral("DocumentNo"), 150);
        QCOMPARE(CellarDocumentsData::fSave(header, one).DocumentNo, 150);
        QCOMPARE(fRefusal([&] { CellarDocumentsData::fSave(header, one); }),
                 QStringLiteral("8/0:شماره سند تکراری است"));
        header.insert(QStringLiteral("DocumentNo"), 200);
        QCOMPARE(fRefusal([&] { CellarDocumentsData::fSave(header, one); }),
                 QStringLiteral("9/0:شماره سند در محدوده تعریف شده نمی باشد."));
        QVERIFY(fRun(
            QStringLiteral("DELETE FROM Tbl_Main_DocumentNumber; DELETE FROM Tbl_Main_FiscalYearNumber")));
    }

    // A user's role cannot get round the functions: no direct writes of documents or stock, no reads of
    // kinds the user may not see, no other user's staging rows, no switch of the stock check by a setting
    // or by the rule-switch table.
    void userCannotGetRound()
    {
        asKeeper();
        const ClrSavedDocument receipt = CellarDocumentsData::fSave(
            fHeader(1002, QStringLiteral("1403/02/01")), QList<QVariantMap>{fLine(1, QStringLiteral("5"))});
        QVERIFY(fRun(
            QStringLiteral("INSERT INTO Tbl_Clr_TempExportation (Company, UserID, Row) VALUES (1, 4, 1)")));
        const auto asUser = [](const QString &sql) {
            QSqlQuery q(QSqlDatabase::database(Connection::Main));
            return q.exec(sql) ? QString() : q.lastError().text();
        };
        for (const QString &sql :
             {QStringLiteral(
                  "INSERT INTO Tbl_Clr_HeadDocument (Company, RecNo, DocumentNo, FiscalYear, DocumentDate, "
                  "IndexDocument) VALUES (1, 9999, 9, '1403/01/01', '1403/02/01', 1002)"),
              QStringLiteral("UPDATE Tbl_Clr_DetailDocument SET PriValue = 100000"),
              QStringLiteral("DELETE FROM Tbl_Clr_DetailDocument"),
              QStringLiteral("UPDATE Clr.Tbl_Stock SET Qty = 100000"),
              QStringLiteral("SELECT RuleSwitch.SP_Switch('Clr.IsDisableTriggers', true)"),
              QStringLiteral("SELECT Main.SP_SwitchRule('Clr.IsDisableTriggers', true)"),
              QStringLiteral("INSERT INTO Tbl_Clr_TempExportation (Company, UserID, Row) VALUES (1, 4, 2)")})
            QVERIFY2(!asUser(sql).isEmpty(), qPrintable(sql));
        QCOMPARE(fUserCount(QStringLiteral("Tbl_Clr_TempExportation")), 0);
        // A setting of the session is no switch: the issue beyond the stock is still refused.
        QVERIFY(
            asUser(QStringLiteral("SELECT set_config('tarvanel.isdisabletriggers', '1', false)")).isEmpty());
        QVERIFY(fRefusal([&] {
                    CellarDocumentsData::fSave(fHeader(1122, QStringLiteral("1403/02/02")),
                                               QList<QVariantMap>{fLine(1, QStringLiteral("6"))});
                }).contains(QStringLiteral("برابر منفی")));
        QCOMPARE(fStock(Cellar, 1), QStringLiteral("5"));
        // A warehouse the user holds no right for.
        QCOMPARE(fRefusal([&] {
                     CellarDocumentsData::fSave(fHeader(1002, QStringLiteral("1403/02/01"), OtherCellar),
                                                QList<QVariantMap>{fLine(1, QStringLiteral("5"))});
                 }),
                 QStringLiteral("0/0:برای انبار انتخابی دسترسی ندارید."));

        // A user without the kind's rights neither reads its documents nor saves, confirms or deletes them.
        QCOMPARE(fConnectAs(1, NoRights, Password), QString());
        Session.UserCode = NoRights;
        QCOMPARE(fUserCount(QStringLiteral("Tbl_Clr_HeadDocument")), 0);
        QCOMPARE(fUserCount(QStringLiteral("Tbl_Clr_DetailDocument")), 0);
        QCOMPARE(fUserCount(QStringLiteral("View_Clr_AllDocument")), 0);
        QCOMPARE(fRefusal([&] {
                     CellarDocumentsData::fSave(fHeader(1002, QStringLiteral("1403/02/01")),
                                                QList<QVariantMap>{fLine(1, QStringLiteral("5"))});
                 }),
                 QStringLiteral("0/0:کاربر اجازه اين عمل را ندارد"));
        QCOMPARE(fRefusal([&] { CellarDocumentsData::fConfirm(receipt.RecNo, 1); }),
                 QStringLiteral("0/0:کاربر اجازه اين عمل را ندارد"));
        QCOMPARE(fRefusal([&] { CellarDocumentsData::pDelete(receipt.RecNo, 1); }),
                 QStringLiteral("0/0:رکورد در حال ویرایش در بانک اطلاعاتی موجود نمی باشد."));
        QCOMPARE(fRefusal([&] { CellarDocumentsData::fLoad(receipt.RecNo); }), QString());
        QVERIFY(!CellarDocumentsData::fStagingInUse());
        QCOMPARE(fStockDrift(), QString());
    }

    // A document's lines carry its header's replication hold whoever writes them: the save gives its new rows
    // the hold itself (a held receipt's rows, saved new and again), a direct writer's rows take it from the
    // rows' trigger whatever they bring, and a writer that says it gives the hold is refused a row whose hold
    // is not its header's.
    void linesTakeTheirHeadersHold()
    {
        const auto rules = qScopeGuard([] {
            fRun(QStringLiteral("DELETE FROM Rep.Tbl_DefineAcceessServer; DELETE FROM Rep.Tbl_DefineServer;"
                                "DELETE FROM Rep.Tbl_LogChangeTable"));
        });
        // This server hands receipts on from confirmed: a temporary one is held.
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Rep.Tbl_DefineServer (Company, RecNo, ServerCode, ServerDes, Self, Active, LowID, "
            "HighID) VALUES (1, 1, 1, 'شعبه', 1, 1, 1, 1000);"
            "INSERT INTO Rep.Tbl_DefineAcceessServer (Company, RecNo, Code, Name, RefRecNo, FormType, "
            "RowFormType, ChangeSend) VALUES (1, 1, '01005001', 'رسید', 1, 2, 3, 1)")));
        const auto holds = [](int recNo) {
            return fValue(QStringLiteral("SELECT concat_ws(' ', h.StatusSend, (SELECT string_agg(d.StatusSend::text, "
                                         "' ' ORDER BY d.Row) FROM Tbl_Clr_DetailDocument d WHERE d.Company = "
                                         "h.Company AND d.RefRecNo = h.RecNo)) FROM Tbl_Clr_HeadDocument h "
                                         "WHERE h.Company = 1 AND h.RecNo = ?"),
                          {recNo});
        };
        asKeeper();
        const int recNo =
            CellarDocumentsData::fSave(fHeader(1002, QStringLiteral("1403/02/01")),
                                       QList<QVariantMap>{fLine(1, QStringLiteral("5")), fLine(2, QStringLiteral("3"))})
                .RecNo;
        QCOMPARE(holds(recNo), QStringLiteral("2 2 2"));
        CellarDocumentsData::fSave(fHeader(1002, QStringLiteral("1403/02/01"), Cellar, recNo),
                                   QList<QVariantMap>{fLine(1, QStringLiteral("4")), fLine(3, QStringLiteral("2"))});
        QCOMPARE(holds(recNo), QStringLiteral("2 2 2"));

        pRestoreInstallation();
        const QString line = QStringLiteral("INSERT INTO Tbl_Clr_DetailDocument (Company, DRecNo, RefRecNo, Row, "
                                            "DIndexDocument, StatusSend) VALUES (1, ?, ?, ?, 1002, ?)");
        QCOMPARE(fUserMessage(line, {900001, recNo, 8, 0}), QString());
        QCOMPARE(holds(recNo), QStringLiteral("2 2 2 2"));
        // (The setting lasts as long as the connection, which the next log-in replaces.)
        const QString given = QStringLiteral("SELECT set_config('rep.line_sendstatus', 'given', false)");
        QCOMPARE(fUserMessage(given), QString());
        QCOMPARE(fUserMessage(line, {900002, recNo, 9, 0}),
                 QStringLiteral("وضعیت ارسال ردیف سند انبار با سرصفحه آن یکی نیست."));
        QCOMPARE(fUserMessage(line, {900002, recNo, 9, 2}), QString());
        QCOMPARE(holds(recNo), QStringLiteral("2 2 2 2 2"));

        // Without the rule a receipt goes at once, and so do its rows.
        QVERIFY(fRun(QStringLiteral("DELETE FROM Rep.Tbl_DefineAcceessServer")));
        asKeeper();
        const int sent = CellarDocumentsData::fSave(fHeader(1002, QStringLiteral("1403/02/02")),
                                                    QList<QVariantMap>{fLine(1, QStringLiteral("1"))})
                             .RecNo;
        QCOMPARE(holds(sent), QStringLiteral("0 0"));
        pRestoreInstallation();
        QCOMPARE(fUserMessage(given), QString());
        QCOMPARE(fUserMessage(line, {900003, sent, 5, 2}),
                 QStringLiteral("وضعیت ارسال ردیف سند انبار با سرصفحه آن یکی نیست."));
    }

    // The sort of warehouse a kind takes, held by the save a user calls directly: consignment receipts a
    // consignment or own-server warehouse, transfers any, other kinds an ordinary one; a transfer's two
    // warehouses of one sort and never the same.
    // The save spares other modules' rules its new rows leave nothing to (Main.Fun_SparedRowRule), and only
    // those: its rows naming a barcode have it checked. The setting naming the spared rules spares nothing
    // without the save's switch: a direct writer naming every rule is still refused a row of no barcode and a
    // row whose hold is not its header's, and its row's attribute text still moves the attribute stock.
    void rulesSparedOnlyForTheSavesOwnRows_data()
    {
        QTest::addColumn<bool>("saved");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("outcome");
        const QString barcode = QStringLiteral("tbl_clr_detaildocument_barcode");
        QTest::newRow("saved, no barcode") << true << "RNBarCode" << QVariant(799) << barcode;
        QTest::newRow("written, no barcode") << false << "RNBarCode" << QVariant(799) << barcode;
        QTest::newRow("written, not the header's hold")
            << false << "StatusSend" << QVariant(2) << "وضعیت ارسال ردیف سند انبار با سرصفحه آن یکی نیست.";
        QTest::newRow("written, an attribute text") << false << "SerialObject" << QVariant("قرمز") << "";
    }
    void rulesSparedOnlyForTheSavesOwnRows()
    {
        QFETCH(bool, saved);
        QFETCH(QString, column);
        QFETCH(QVariant, value);
        QFETCH(QString, outcome);
        QString refusal;
        if (saved) {
            asKeeper();
            QVariantMap line = fLine(3, QStringLiteral("1"));
            line.insert(column, value);
            refusal = fRefusal([&] {
                CellarDocumentsData::fSave(fHeader(1002, QStringLiteral("1403/02/01")), QList<QVariantMap>{line});
            });
            pRestoreInstallation();
        } else {
            QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Clr_HeadDocument (Company, RecNo, DocumentNo, FiscalYear, "
                                        "DocumentDate, IndexDocument, RNCellar) VALUES (1, 900, 1, '1403/01/01', "
                                        "'1403/02/02', 1002, 500)")));
            const PgResult result = fExecParams(
                QSqlDatabase::database(TestDatabase::Installation, false),
                QStringLiteral("WITH s AS (SELECT set_config('tarvanel_rules.spared', ',' || string_agg(r, ',') "
                               "|| ',', true), set_config('rep.line_sendstatus', ?, true) FROM unnest("
                               "'{Buy.InvoiceFrozen,Buy.InvoiceTreatyItems,Clr.BarCodeKeys,Clr.SpecialStock,"
                               "Por.OrderReceived,Rep.SendStatusCheck,Sal.Reserve,Sal.CellarNoteHeld}'::text[]) r)"
                               " INSERT INTO Tbl_Clr_DetailDocument (Company, DRecNo, RefRecNo, Row, RNObject, "
                               "RNScruple, PriValue, DIndexDocument, DRNCellar, %1) SELECT 1, 901, 900, 1, 3, 101, "
                               "1, 1002, 500, ?::%2 FROM s")
                    .arg(column, value.typeId() == QMetaType::Int ? QStringLiteral("integer") : QStringLiteral("text")),
                {column == QStringLiteral("StatusSend") ? QStringLiteral("given") : QStringLiteral("none"), value});
            refusal = result.ok() ? QString() : result.error();
        }
        QVERIFY2(outcome.isEmpty() ? refusal.isEmpty() : refusal.contains(outcome), qPrintable(refusal));
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(RNObject || ':' || SerialObject || ':' || trim_scale(Qty), "
                                       "' ') FROM Clr.Tbl_SpecialStock WHERE Company = 1 AND Qty <> 0")),
                 outcome.isEmpty() ? QStringLiteral("3:قرمز:1") : QString());
    }

    // A new document's save writes the history of its header and rows itself, each record in the history
    // triggers' form, and no record version (a missing one reads as 0, not changed since written). What is
    // written after it in the same transaction goes through the triggers: a header and a row the
    // installation's role inserts by hand are recorded and versioned, a saved row it changes is recorded and
    // moves the document's version; and a document saved again moves it past what a window read.
    void newDocumentRecordsItsHistory_data()
    {
        QTest::addColumn<bool>("keeper");
        QTest::newRow("the keeper's role") << true;
        QTest::newRow("the installation's role") << false;
    }
    void newDocumentRecordsItsHistory()
    {
        QFETCH(bool, keeper);
        // Keys of the documents the earlier tests deleted come again, and so would their versions.
        QVERIFY(fRun(QStringLiteral("DELETE FROM Main.Tbl_RecordVersion WHERE Family = 'clr.document'")));
        if (keeper) asKeeper();
        const QString last = fValue(QStringLiteral("SELECT coalesce(max(id_no), 0) FROM Tbl_Main_HistoryLog"));
        QString role;
        QCOMPARE(fUserMessage(QStringLiteral("SELECT session_user"), {}, &role), QString());
        const QSqlDatabase db = QSqlDatabase::database(Connection::Main);
        QVERIFY(fExecText(db, QStringLiteral("BEGIN")).ok());
        const int recNo = CellarDocumentsData::fSave(fHeader(1002, QStringLiteral("1403/02/01")),
                                                     QList<QVariantMap>{fLine(3, QStringLiteral("1")),
                                                                        fLine(1, QStringLiteral("2")),
                                                                        fLine(2, QStringLiteral("3"))})
                              .RecNo;
        if (!keeper) {
            const PgResult written = fExecText(
                db, QStringLiteral(
                        "INSERT INTO Tbl_Clr_HeadDocument SELECT (jsonb_populate_record(h, jsonb_build_object("
                        "'recno', 900, 'documentno', 900, 'dayno', 900))).* FROM Tbl_Clr_HeadDocument h "
                        "WHERE h.Company = 1 AND h.RecNo = %1;"
                        "INSERT INTO Tbl_Clr_DetailDocument SELECT (jsonb_populate_record(d, jsonb_build_object("
                        "'drecno', 900001, 'refrecno', 900))).* FROM Tbl_Clr_DetailDocument d "
                        "WHERE d.Company = 1 AND d.RefRecNo = %1 AND d.Row = 1;"
                        "UPDATE Tbl_Clr_DetailDocument SET Des = 'دستی' WHERE Company = 1 AND RefRecNo = %1 "
                        "AND Row = 2")
                        .arg(recNo));
            QVERIFY2(written.ok(), qPrintable(written.error()));
        }
        QVERIFY(fExecText(db, QStringLiteral("COMMIT")).ok());
        QVERIFY(recNo > 0);
        // Each record: its table and action, whether its writer is the session's role, the document it
        // names, the rows its keys name in their order, whether its keys are exactly those rows' (or the
        // header's), its company and number, and its before-image.
        const QString records = fValue(
            QStringLiteral(
                "SELECT string_agg(concat_ws(' ', h.table_name, h.action_type, h.sql_user = ?, k.Document, "
                "k.Rows, h.row_keys = k.Keys, h.TableCompanyId, h.TableId, h.row_value), '|' ORDER BY h.id_no) "
                "FROM Tbl_Main_HistoryLog h CROSS JOIN LATERAL (SELECT min(d.RefRecNo) AS Document, "
                "string_agg(d.Row::text, ',' ORDER BY x.n) AS Rows, jsonb_agg(jsonb_build_object('company', "
                "d.Company, 'drecno', d.DRecNo) ORDER BY x.n) AS Keys FROM jsonb_array_elements(h.row_keys) "
                "WITH ORDINALITY x(j, n) JOIN Tbl_Clr_DetailDocument d ON d.Company = (x.j ->> 'company')::integer "
                "AND d.DRecNo = (x.j ->> 'drecno')::integer WHERE h.table_name = 'dbo.tbl_clr_detaildocument' "
                "HAVING count(*) > 0 UNION ALL SELECT r.RecNo, NULL, jsonb_build_array(jsonb_build_object('company', r.Company, "
                "'recno', r.RecNo)) FROM Tbl_Clr_HeadDocument r WHERE h.table_name = 'dbo.tbl_clr_headdocument' "
                "AND r.Company = 1 AND r.RecNo = (h.row_keys -> 0 ->> 'recno')::integer) k WHERE h.id_no > ? "
                "AND h.table_name IN ('dbo.tbl_clr_headdocument', 'dbo.tbl_clr_detaildocument')"),
            {role, last});
        const QString saved = QStringLiteral("dbo.tbl_clr_headdocument 1 t %1 t 1 %1|"
                                             "dbo.tbl_clr_detaildocument 1 t %1 1,2,3 t 1")
                                  .arg(recNo);
        QCOMPARE(records, saved + (keeper ? QString()
                                          : QStringLiteral("|dbo.tbl_clr_headdocument 1 t 900 t 1 900|"
                                                           "dbo.tbl_clr_detaildocument 1 t 900 1 t 1|"
                                                           "dbo.tbl_clr_detaildocument 2 t %1 2 t 1 "
                                                           "[{\"des\": null}]")
                                                .arg(recNo)));
        const QString versions = QStringLiteral(
            "SELECT string_agg(d || ':' || coalesce((SELECT v.Version FROM Main.Tbl_RecordVersion v WHERE "
            "v.Family = 'clr.document' AND v.Company = 1 AND v.RecordKey = ARRAY[d::text])::text, '-'), ' ' "
            "ORDER BY x.n) FROM unnest(ARRAY[?, 900]) WITH ORDINALITY x(d, n)");
        QCOMPARE(fValue(versions, {recNo}),
                 keeper ? QStringLiteral("%1:- 900:-").arg(recNo) : QStringLiteral("%1:1 900:2").arg(recNo));
        if (!keeper) return;
        // The keeper's window read the new document at 0, which holds until the document is saved again.
        const QString check =
            QStringLiteral("SELECT Main.SP_CheckRecordVersion('clr.document', 1, ARRAY[%1::text], "
                           "Main.Fun_RecordVersion('clr.document', 1, ARRAY['%1']))")
                .arg(recNo);
        QCOMPARE(fUserMessage(check), QString());
        CellarDocumentsData::fSave(fHeader(1002, QStringLiteral("1403/02/01"), Cellar, recNo),
                                   QList<QVariantMap>{fLine(3, QStringLiteral("4"))});
        QVERIFY(fUserMessage(QStringLiteral("SELECT Main.SP_CheckRecordVersion('clr.document', 1, ARRAY['%1'], 0)")
                                 .arg(recNo))
                    .contains(QStringLiteral("این سند در جای دیگر تغییر یافته است")));
    }

    void cellarSorts_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("formal");
        QTest::addColumn<QString>("sorts");
        QTest::addColumn<QString>("refusal");
        const QString consignment =
            QStringLiteral("UPDATE Tbl_Clr_DefineCellar SET IsAmani = 1 WHERE RecNo = ");
        const QString ownServer = QStringLiteral(
            "UPDATE Tbl_Clr_DefineCellar SET ServerCodeOwner = CodeCellar::smallint WHERE RecNo = ");
        QTest::newRow("purchase into a consignment warehouse")
            << 1002 << 7 << consignment + "500" << QStringLiteral("1/0:انبار تحویل گیرنده وارد نشده است!");
        QTest::newRow("purchase into an own-server warehouse") << 1002 << 7 << ownServer + "500" << QString();
        QTest::newRow("consignment receipt into an ordinary warehouse")
            << 1006 << 7 << QString() << QStringLiteral("1/0:انبار كالاي اماني وارد نشده است!");
        QTest::newRow("consignment receipt into a consignment warehouse")
            << 1006 << 7 << consignment + "500" << QString();
        QTest::newRow("consignment receipt into an own-server warehouse")
            << 1006 << 7 << ownServer + "500" << QString();
        QTest::newRow("transfer from a consignment warehouse into an ordinary one")
            << 1007 << OtherCellar << consignment + "501"
            << QStringLiteral("2/0:انبار تحویل دهنده وارد نشده است!");
        QTest::newRow("transfer from an ordinary warehouse into a consignment one")
            << 1007 << OtherCellar << consignment + "500"
            << QStringLiteral("2/0:انبار تحویل دهنده وارد نشده است!");
        QTest::newRow("transfer between special warehouses")
            << 1007 << OtherCellar << consignment + "500;" + ownServer + "501" << QString();
        QTest::newRow("transfer into the same warehouse")
            << 1007 << Cellar << QString()
            << QStringLiteral("12/0:انبار تحویل گیرنده و انبار تحویل دهنده نمی تواند یکی باشد.");
        // Between its places: the row then names its place.
        QTest::newRow("transfer into the same warehouse kept in places")
            << 1007 << Cellar
            << QStringLiteral("INSERT INTO Main.Tbl_System (Company, UpdateReplication) VALUES (1, 1) "
                              "ON CONFLICT (Company) DO UPDATE SET UpdateReplication = 1")
            << QStringLiteral("0/1:محل فیزیکی را وارد کنید");
    }
    void cellarSorts()
    {
        QFETCH(int, kind);
        QFETCH(int, formal);
        QFETCH(QString, sorts);
        QFETCH(QString, refusal);
        if (!sorts.isEmpty()) QVERIFY(fRun(sorts));
        QCOMPARE(fConnectAs(1, ConsignmentKeeper, Password), QString());
        Session.UserCode = ConsignmentKeeper;
        QVariantMap header = fHeader(kind, QStringLiteral("1403/02/01"));
        header.insert(QStringLiteral("RNFormal"), formal);
        QCOMPARE(fRefusal([&] {
                     CellarDocumentsData::fSave(header, QList<QVariantMap>{fLine(1, QStringLiteral("1"))});
                 }),
                 refusal);
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Clr_HeadDocument")),
                 refusal.isEmpty() ? QStringLiteral("1") : QStringLiteral("0"));
    }

    // A document names a warehouse of its kind's inventory kinds, and a transfer a counterpart of the kinds
    // named for it, whether the user calls the save with rows or from the staging rows; the settings and the
    // warehouses' kinds are not the user's to change.
    void cellarKinds_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("setup");
        QTest::addColumn<bool>("staging");
        QTest::addColumn<QString>("refusal");
        const QString noGoods =
            QStringLiteral("DELETE FROM Tbl_Clr_CellarKind WHERE RefCellar = 500 AND RefKind = 2");
        QTest::newRow("warehouse of another inventory kind")
            << 1002 << noGoods << false << QStringLiteral("1/0:انبار تحویل گیرنده وارد نشده است!");
        QTest::newRow("from the staging rows")
            << 1002 << noGoods << true << QStringLiteral("1/0:انبار تحویل گیرنده وارد نشده است!");
        QTest::newRow("warehouse of no inventory kind")
            << 1002 << QStringLiteral("DELETE FROM Tbl_Clr_CellarKind WHERE RefCellar = 500") << false
            << QStringLiteral("1/0:انبار تحویل گیرنده وارد نشده است!");
        QTest::newRow("kind of no inventory kind")
            << 1002
            << QStringLiteral("UPDATE Tbl_Clr_SetupDocuments SET KindCellar = '' WHERE IndexKind = 1002")
            << false << QStringLiteral("1/0:انبار تحویل گیرنده وارد نشده است!");
        QTest::newRow("code written with a zero")
            << 1002
            << QStringLiteral(
                   "UPDATE Tbl_Clr_SetupDocuments SET KindCellar = '01, 02' WHERE IndexKind = 1002")
            << false << QString();
        QTest::newRow("counterpart of another inventory kind")
            << 1007
            << QStringLiteral("UPDATE Tbl_Clr_SetupDocuments SET StateFormal = '1' WHERE IndexKind = 1007")
            << false << QStringLiteral("2/0:انبار تحویل دهنده وارد نشده است!");
    }
    void cellarKinds()
    {
        QFETCH(int, kind);
        QFETCH(QString, setup);
        QFETCH(bool, staging);
        QFETCH(QString, refusal);
        QVERIFY(fRun(setup));
        QCOMPARE(fConnectAs(1, ConsignmentKeeper, Password), QString());
        Session.UserCode = ConsignmentKeeper;
        QVariantMap header = fHeader(kind, QStringLiteral("1403/02/01"));
        if (kind == 1007) header.insert(QStringLiteral("RNFormal"), OtherCellar);
        const QList<QVariantMap> one{fLine(1, QStringLiteral("1"))};
        if (staging) {
            QVERIFY(
                fRun(QStringLiteral("INSERT INTO Tbl_Clr_TempExportation (Company, UserID, Row, RNObject, "
                                    "RNScruple, Value, DRecNo) VALUES (1, 5, 1, 1, 101, '1', 0)")));
        }
        QCOMPARE(fRefusal([&] {
                     if (staging)
                         CellarDocumentsData::fSave(header);
                     else
                         CellarDocumentsData::fSave(header, one);
                 }),
                 refusal);
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Clr_HeadDocument")),
                 refusal.isEmpty() ? QStringLiteral("1") : QStringLiteral("0"));
        QSqlQuery q(QSqlDatabase::database(Connection::Main));
        for (const QString &sql :
             {QStringLiteral("INSERT INTO Tbl_Clr_CellarKind (RecNo, Company, RefCellar, RefKind) VALUES (9, "
                             "1, 500, 1)"),
              QStringLiteral("UPDATE Tbl_Clr_SetupDocuments SET KindCellar = '1,2,3,4,5,6,7,8'")})
            QVERIFY2(!q.exec(sql), qPrintable(sql));
    }

    // A stored document whose warehouse its kind no longer takes is saved again as it stands, but not moved
    // to another such warehouse.
    void cellarKindsOfStoredDocument()
    {
        QCOMPARE(fConnectAs(1, ConsignmentKeeper, Password), QString());
        Session.UserCode = ConsignmentKeeper;
        const QList<QVariantMap> one{fLine(1, QStringLiteral("1"))};
        const int recNo = CellarDocumentsData::fSave(fHeader(1002, QStringLiteral("1403/02/01")), one).RecNo;
        // The warehouse keeps its kinds while the document uses them; the kind stops taking them.
        QVERIFY(fRun(
            QStringLiteral("UPDATE Tbl_Clr_SetupDocuments SET KindCellar = '1' WHERE IndexKind = 1002")));
        QCOMPARE(fRefusal([&] {
                     CellarDocumentsData::fSave(fHeader(1002, QStringLiteral("1403/02/03"), Cellar, recNo),
                                                one);
                 }),
                 QString());
        QCOMPARE(fRefusal([&] {
                     CellarDocumentsData::fSave(
                         fHeader(1002, QStringLiteral("1403/02/03"), OtherCellar, recNo), one);
                 }),
                 QStringLiteral("1/0:انبار تحویل گیرنده وارد نشده است!"));
        QCOMPARE(fStock(Cellar, 1), QStringLiteral("1"));
        QCOMPARE(fStockDrift(), QString());
    }

    // The return a consignment issue's confirmation makes goes into the consignment warehouse of the
    // counterpart, which a user's own return may not name; saved again by the user as it stands, it is kept.
    void consignmentReturnIntoConsignmentWarehouse()
    {
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Acc_DefineOther (Company, RecNo, CodeOther, NameOther) VALUES (1, 7, '7001', "
            "'امانتدار') ON CONFLICT DO NOTHING;"
            "UPDATE Tbl_Clr_DefineCellar SET IsAmani = 1, CodeCellarage = '7001' WHERE RecNo = 501;"
            "INSERT INTO Main.Tbl_SystemManager (Company, Clr_AutomaticShfCellar) VALUES (1, 1)"
            " ON CONFLICT (Company) DO UPDATE SET Clr_AutomaticShfCellar = 1")));
        QCOMPARE(fConnectAs(1, ConsignmentKeeper, Password), QString());
        Session.UserCode = ConsignmentKeeper;
        const int purchase = CellarDocumentsData::fSave(fHeader(1002, QStringLiteral("1403/02/01")),
                                                        QList<QVariantMap>{fLine(1, QStringLiteral("5"))})
                                 .RecNo;
        const int issue = CellarDocumentsData::fSave(fHeader(1125, QStringLiteral("1403/02/02")),
                                                     QList<QVariantMap>{fLine(1, QStringLiteral("3"))})
                              .RecNo;
        QString shown;
        QCOMPARE(fRefusal([&] { CellarDocumentsData::fConfirm(issue, 1, &shown); }), QString());
        QVERIFY(shown.contains(QStringLiteral("برگشت امانی")));
        const int receipt =
            fValue(QStringLiteral("SELECT RecNo FROM Tbl_Clr_HeadDocument WHERE IndexDocument = 1045"))
                .toInt();
        QVERIFY(receipt > 0);
        QCOMPARE(fStock(OtherCellar, 1), QStringLiteral("3"));

        CellarDocumentsData::fLoad(receipt);
        QCOMPARE(fRefusal([&] {
                     CellarDocumentsData::fSave(
                         fHeader(1045, QStringLiteral("1403/02/02"), OtherCellar, receipt));
                 }),
                 QString());
        QCOMPARE(fRefusal([&] {
                     CellarDocumentsData::fSave(fHeader(1045, QStringLiteral("1403/02/03"), OtherCellar),
                                                QList<QVariantMap>{fLine(1, QStringLiteral("1"))});
                 }),
                 QStringLiteral("1/0:انبار تحویل گیرنده وارد نشده است!"));
        // Nor may a stored purchase move into it.
        QCOMPARE(fRefusal([&] {
                     CellarDocumentsData::fSave(
                         fHeader(1002, QStringLiteral("1403/02/01"), OtherCellar, purchase),
                         QList<QVariantMap>{fLine(1, QStringLiteral("5"))});
                 }),
                 QStringLiteral("1/0:انبار تحویل گیرنده وارد نشده است!"));
        QCOMPARE(fStock(OtherCellar, 1), QStringLiteral("3"));
        QCOMPARE(fStockDrift(), QString());
    }

    // The header's description is saved and loaded with it, and changed by a later save.
    void headerDescription()
    {
        asKeeper();
        QVariantMap header = fHeader(1002, QStringLiteral("1403/02/01"));
        header.insert(QStringLiteral("Des"), QStringLiteral("خرید فوری"));
        const QList<QVariantMap> one{fLine(1, QStringLiteral("1"))};
        const int recNo = CellarDocumentsData::fSave(header, one).RecNo;
        QCOMPARE(CellarDocumentsData::fLoad(recNo).value(QStringLiteral("des")).toString(),
                 QStringLiteral("خرید فوری"));
        header.insert(QStringLiteral("RecNo"), recNo);
        header.insert(QStringLiteral("Des"), QStringLiteral("خرید عادی"));
        CellarDocumentsData::fSave(header, one);
        QCOMPARE(CellarDocumentsData::fLoad(recNo).value(QStringLiteral("des")).toString(),
                 QStringLiteral("خرید عادی"));
    }

    // Confirming a transfer issue issues its receipt into the counterpart warehouse when the company asks
    // for it, in the same transaction: rows based on the issue's, stock moved into the receiving warehouse.
    void transferIssueReceipt_data()
    {
        QTest::addColumn<int>("automatic");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("receipt");
        QTest::newRow("asked for") << 1 << "\nسند رسید انتقالی انبار با شماره\"1\" در انبار ب صادر شد.*"
                                   << "1007/1126/501/500:1126/1/3";
        QTest::newRow("not asked for") << 0 << ""
                                       << "";
    }
    void transferIssueReceipt()
    {
        QFETCH(int, automatic);
        QFETCH(QString, message);
        QFETCH(QString, receipt);
        QVERIFY(
            fRun(QStringLiteral("INSERT INTO Main.Tbl_SystemManager (Company, Clr_AutomaticShfCellar) "
                                "VALUES (1, ?) ON CONFLICT (Company) DO UPDATE SET Clr_AutomaticShfCellar = "
                                "EXCLUDED.Clr_AutomaticShfCellar"),
                 {automatic}));
        CellarDocumentsData::fSave(fHeader(1002, QStringLiteral("1403/02/01")),
                                   QList<QVariantMap>{fLine(1, QStringLiteral("5"))});
        QVariantMap header = fHeader(1126, QStringLiteral("1403/02/02"));
        header.insert(QStringLiteral("RNFormal"), OtherCellar);
        const int issue =
            CellarDocumentsData::fSave(header, QList<QVariantMap>{fLine(1, QStringLiteral("3"))}).RecNo;
        QString shown;
        QCOMPARE(CellarDocumentsData::fConfirm(issue, 1, &shown), 2);
        QCOMPARE(shown, message);
        QCOMPARE(
            fValue(QStringLiteral(
                "SELECT concat_ws('/', h.IndexDocument, h.IndexBase, h.RNCellar, h.RNFormal) || ':' || "
                "concat_ws('/', d.IndexAdvert, d.AdvertNo, trim_scale(d.PriValue)) FROM Tbl_Clr_HeadDocument "
                "h JOIN Tbl_Clr_DetailDocument d ON d.Company = h.Company AND d.RefRecNo = h.RecNo WHERE "
                "h.IndexDocument = 1007")),
            receipt);
        QCOMPARE(fStock(OtherCellar, 1), automatic ? QStringLiteral("3") : QStringLiteral("0"));
        QCOMPARE(fStockDrift(), QString());
    }

    // A stored document loaded into the staging rows shows its quantities with every decimal and the codes
    // and names of its cost centre and row account, and saved again from them keeps its quantities and its
    // row account (another company's account of the same code is not taken).
    void loadKeepsWhatWasSaved()
    {
        QVERIFY(fRun(
            QStringLiteral("INSERT INTO Tbl_Acc_DefineCostCenter (Company, RecNo, CodeCostCenter, "
                           "NameCostCenter) VALUES (1, 8, '08', 'تولید') ON CONFLICT DO NOTHING;"
                           "INSERT INTO Tbl_Acc_DefineMoein (Company, RecNo, CodeMoein, NameMoein, Formal)"
                           " VALUES (2, 31, '1101', 'دیگری', 0), (1, 30, '1101', 'موجودی', 0)"
                           " ON CONFLICT DO NOTHING")));
        asKeeper();
        QVariantMap line = fLine(1, QStringLiteral("1,234.5"));
        line.insert(QStringLiteral("RNCostCenter"), 8);
        line.insert(QStringLiteral("CodeMoein"), QStringLiteral("1101"));
        const int recNo =
            CellarDocumentsData::fSave(fHeader(1002, QStringLiteral("1403/02/01")), QList<QVariantMap>{line})
                .RecNo;
        CellarDocumentsData::fLoad(recNo);
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT concat_ws('|', Value, CodeCostCenter, NameCostCenter, CodeMoein) FROM "
                     "Tbl_Clr_TempExportation WHERE UserID = 3")),
                 QStringLiteral("1,234.5|08|تولید|1101"));
        CellarDocumentsData::fSave(fHeader(1002, QStringLiteral("1403/02/01"), Cellar, recNo));
        QCOMPARE(
            fValue(QStringLiteral("SELECT string_agg(AccRNMoein::text, ',') FROM Tbl_Clr_DetailDocument")),
            QStringLiteral("30"));
        // A key sent without its code is not taken: the account comes from a code of the company only.
        QVariantMap byKey = fLine(3, QStringLiteral("1"));
        byKey.insert(QStringLiteral("AccRNMoein"), 31);
        CellarDocumentsData::fSave(fHeader(1002, QStringLiteral("1403/02/01")), QList<QVariantMap>{byKey});
        QCOMPARE(
            fValue(QStringLiteral("SELECT string_agg(AccRNMoein::text, ',') FROM Tbl_Clr_DetailDocument")),
            QStringLiteral("30"));
        QCOMPARE(fStock(Cellar, 1), QStringLiteral("1234.5"));
        QCOMPARE(fStockDrift(), QString());
    }

    // A document saved from the staging rows leaves each of them holding its saved row's key, its line and
    // nothing left to save, whether the rows are all new or new ones stand beside stored rows.
    void stagingRowsTakeTheirRowsKeys_data()
    {
        QTest::addColumn<bool>("stored");
        QTest::newRow("a new document") << false;
        QTest::newRow("a row added beside a stored one") << true;
    }
    void stagingRowsTakeTheirRowsKeys()
    {
        QFETCH(bool, stored);
        asKeeper();
        const auto stagingRow = [](int row) {
            return fRun(QStringLiteral("INSERT INTO Tbl_Clr_TempExportation (Company, UserID, Row, RNObject, "
                                       "RNScruple, Value) VALUES (1, ?, ?, ?, 101, '2')"),
                        {Keeper, row, row});
        };
        int recNo = 0;
        if (stored) {
            recNo = CellarDocumentsData::fSave(fHeader(1002, QStringLiteral("1403/02/01")),
                                               QList<QVariantMap>{fLine(1, QStringLiteral("2"))})
                        .RecNo;
            CellarDocumentsData::fLoad(recNo);
        } else {
            QVERIFY(stagingRow(1));
        }
        QVERIFY(stagingRow(2));
        QCOMPARE(fRefusal([&] {
                     recNo = CellarDocumentsData::fSave(
                                 fHeader(1002, QStringLiteral("1403/02/01"), Cellar, recNo))
                                 .RecNo;
                 }),
                 QString());
        QCOMPARE(fValue(QStringLiteral(
                            "SELECT string_agg(concat_ws(':', t.Row, t.RNObject, d.Row, t.SaveRecord), ' ' "
                            "ORDER BY t.Row) FROM Tbl_Clr_TempExportation t "
                            "LEFT JOIN Tbl_Clr_DetailDocument d ON d.DRecNo = t.DRecNo "
                            "AND d.RefRecNo = ? AND d.RNObject = t.RNObject WHERE t.UserID = ?"),
                        {recNo, Keeper}),
                 QStringLiteral("1:1:1:0 2:2:2:0"));
        QCOMPARE(fStockDrift(), QString());
    }

    // Each row's columns are read under the spelling of its own keys, whatever the first row spells or
    // lacks (the window sends them lowered; other callers as they come): a key only a later row has, one a
    // later row lacks, one a later row spells otherwise.
    void rowsReadUnderTheirSpelling_data()
    {
        QTest::addColumn<QString>("lines");
        QTest::addColumn<QString>("rows"); // item:quantity:description, by row
        const QString first = QStringLiteral(R"({"RNObject":1,"RNScruple":101,"Value":"2","Des":"الف"})");
        const QString second = QStringLiteral(R"({"RNObject":3,"RNScruple":101,"Value":"4","Des":"ب"})");
        const QString firstBare = QStringLiteral(R"({"RNObject":1,"RNScruple":101,"Value":"2"})");
        const QString secondBare = QStringLiteral(R"({"RNObject":3,"RNScruple":101,"Value":"4"})");
        const auto lines = [](const QString &a, const QString &b) { return QStringLiteral("[%1,%2]").arg(a, b); };
        QTest::newRow("alike") << lines(first, second) << "1:2:الف 3:4:ب";
        QTest::newRow("a key only a later row has") << lines(firstBare, second) << "1:2: 3:4:ب";
        QTest::newRow("a key a later row lacks") << lines(first, secondBare) << "1:2:الف 3:4:";
        QTest::newRow("a later row spelling its keys otherwise")
            << lines(first, second.toLower()) << "1:2:الف 3:4:ب";
        QTest::newRow("a later row spelling one key otherwise")
            << lines(first, QString(second).replace(QStringLiteral("Value"), QStringLiteral("value")))
            << "1:2:الف 3:4:ب";
    }
    void rowsReadUnderTheirSpelling()
    {
        QFETCH(QString, lines);
        QFETCH(QString, rows);
        asKeeper();
        QSqlQuery q(QSqlDatabase::database(Connection::Main));
        q.prepare(QStringLiteral("SELECT dbo.SP_Clr_SaveDocument(?::jsonb, ?::jsonb)"));
        q.addBindValue(CellarDocumentsData::fJson(fHeader(1002, QStringLiteral("1403/02/01"))));
        q.addBindValue(lines);
        QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(RNObject || ':' || trim_scale(PriValue) || ':' || "
                                       "coalesce(Des, ''), ' ' ORDER BY Row) FROM Tbl_Clr_DetailDocument")),
                 rows);
    }

    // The header list of a kind: the documents of the warehouses the user may use, with their texts; none
    // for a user who may not read the kind.
    void headerList_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<QString>("list");
        QTest::newRow("installation") << 0 << "1|موقت|101|انبار الف|انباردار 1|موقت|102|انبار ب";
        QTest::newRow("keeper") << Keeper << "1|موقت|101|انبار الف|انباردار";
        QTest::newRow("no rights") << NoRights << "";
    }
    void headerList()
    {
        QFETCH(int, user);
        QFETCH(QString, list);
        asKeeper();
        CellarDocumentsData::fSave(fHeader(1002, QStringLiteral("1403/02/01")),
                                   QList<QVariantMap>{fLine(1, QStringLiteral("1"))});
        pRestoreInstallation();
        CellarDocumentsData::fSave(fHeader(1002, QStringLiteral("1403/02/01"), OtherCellar),
                                   QList<QVariantMap>{fLine(1, QStringLiteral("1"))});
        if (user != 0) QCOMPARE(fConnectAs(1, user, Password), QString());
        QSqlQuery q(QSqlDatabase::database(Connection::Main));
        QVERIFY2(q.exec(QStringLiteral("SELECT string_agg(concat_ws('|', DocumentNo, State, CodeCellar, "
                                       "NameCellar, Issuant), ' ' ORDER BY CodeCellar) FROM "
                                       "Clr.SP_SQLHeadDocument(1002, '1403/01/01', NULL, 1)")),
                 qPrintable(q.lastError().text()));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), list);
    }

    // Whether a fiscal year, a warehouse, a numbering or an account's cost centre is in use counts the
    // documents of every kind, also for a user who may read none of them; another company is not asked
    // about, nor may a user run the accounting checks' probes of any table by name.
    void useChecksSeeEveryKind_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("answer");
        QTest::newRow("the year") << "SELECT Clr.Fun_DocumentsExist(1, '1403/01/01', NULL)"
                                  << "true";
        QTest::newRow("another year") << "SELECT Clr.Fun_DocumentsExist(1, '1402/01/01', NULL)"
                                      << "false";
        QTest::newRow("the warehouse") << "SELECT Clr.Fun_DocumentsExist(1, NULL, 500)"
                                       << "true";
        QTest::newRow("another warehouse") << "SELECT Clr.Fun_DocumentsExist(1, NULL, 501)"
                                           << "false";
        QTest::newRow("the numbering") << "SELECT Main.Fun_NumberingInUse(1, 5, '1403/01/01', '{1002}')"
                                       << "true";
        QTest::newRow("another company's documents") << "SELECT Clr.Fun_DocumentsExist(2, NULL, NULL)"
                                                     << "refused";
        QTest::newRow("another company's numbering")
            << "SELECT Main.Fun_NumberingInUse(2, 5, '1403/01/01', '{1002}')"
            << "refused";
        QTest::newRow("the cost centre")
            << "SELECT EXISTS (SELECT FROM dbo.Fun_Acc_CostCenterUse(1, 8, true))"
            << "true";
        QTest::newRow("the project") << "SELECT EXISTS (SELECT FROM dbo.Fun_Acc_ProjectUse(1, 9, false))"
                                     << "true";
        QTest::newRow("another cost centre")
            << "SELECT EXISTS (SELECT FROM dbo.Fun_Acc_CostCenterUse(1, 6, true))"
            << "false";
        QTest::newRow("another company's cost centre")
            << "SELECT EXISTS (SELECT FROM dbo.Fun_Acc_CostCenterUse(2, 8, true))"
            << "refused";
        QTest::newRow("the probe by table name")
            << "SELECT dbo.Fun_Acc_Referenced('dbo.Tbl_Clr_HeadDocument', 'RNCellar', 1, '500')"
            << "refused";
        QTest::newRow("the probe of detail accounts")
            << "SELECT EXISTS (SELECT FROM dbo.Fun_Acc_FormalUse(1, 8, NULL, true, "
               "ARRAY[['5', 'x', 'dbo', 'tbl_clr_headdocument', 'rncostcenter', 'key', '']]))"
            << "refused";
    }
    void useChecksSeeEveryKind()
    {
        QFETCH(QString, sql);
        QFETCH(QString, answer);
        asKeeper();
        CellarDocumentsData::fSave(fHeader(1002, QStringLiteral("1403/02/01")),
                                   QList<QVariantMap>{fLine(1, QStringLiteral("1"))});
        QCOMPARE(fConnectAs(1, NoRights, Password), QString());
        QCOMPARE(fUserCount(QStringLiteral("Tbl_Clr_HeadDocument")), 0);
        QSqlQuery q(QSqlDatabase::database(Connection::Main));
        const QString outcome = !q.exec(sql) ? QStringLiteral("refused")
                                : q.next()
                                    ? (q.value(0).toBool() ? QStringLiteral("true") : QStringLiteral("false"))
                                    : QString();
        QCOMPARE(outcome, answer);
    }

    // A barcode, a place or a warehouse deleted while another session saves a document naming it waits
    // for that save and is then refused: the use check cannot miss rows not yet committed.
    void deleteWaitsForUncommittedDocument_data()
    {
        QTest::addColumn<QString>("deletion");
        QTest::newRow("barcode") << "DELETE FROM Tbl_Clr_ObjectBarCode WHERE Company = 1 AND RecNo = 700";
        QTest::newRow("place") << "DELETE FROM Tbl_Clr_PhysicalPlace WHERE Company = 1 AND RecNo = 600";
        QTest::newRow("warehouse") << "DELETE FROM Tbl_Clr_DefineCellar WHERE Company = 1 AND RecNo = 500";
        QTest::newRow("item") << "DELETE FROM Tbl_Clr_DefineObject WHERE Company = 1 AND RecNo = 1";
        QTest::newRow("unit") << "DELETE FROM Tbl_Clr_DefineScruple WHERE Company = 1 AND RecNo = 101";
    }
    void deleteWaitsForUncommittedDocument()
    {
        QFETCH(QString, deletion);
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Clr_PhysicalPlace (RecNo, Company, RNChild, RNCellar, CodePhysical, "
            "NamePhysical)"
            " VALUES (600, 1, 0, 500, 'P1', 'قفسه') ON CONFLICT DO NOTHING;"
            "INSERT INTO Tbl_Clr_ObjectBarCode (RecNo, Company, RNObject, RNScruple, BarCode, Priority)"
            " VALUES (700, 1, 1, 101, '6260000000001', 1) ON CONFLICT DO NOTHING")));
        asKeeper();
        QVariantMap line = fLine(1, QStringLiteral("1"));
        line.insert(QStringLiteral("RNPhysical"), 600);
        line.insert(QStringLiteral("RNBarCode"), 700);
        QSqlDatabase main = QSqlDatabase::database(Connection::Main);
        QVERIFY(main.transaction());
        CellarDocumentsData::fSave(fHeader(1002, QStringLiteral("1403/02/01")), QList<QVariantMap>{line});
        QString deleteError = QStringLiteral("not run");
        std::thread deleter([&] {
            {
                if (!fOpenConnection(QStringLiteral("deleter"), TestDatabase::fInstallationTarget())
                         .isEmpty())
                    return;
                QSqlQuery q(QSqlDatabase::database(QStringLiteral("deleter")));
                // Whatever happens, nothing of the fixture goes.
                q.exec(QStringLiteral("BEGIN"));
                deleteError = q.exec(deletion) ? QString() : q.lastError().text();
                q.exec(QStringLiteral("ROLLBACK"));
            }
            QSqlDatabase::removeDatabase(QStringLiteral("deleter"));
        });
        const bool waiting = fAwaitLockWait();
        QVERIFY(main.commit());
        deleter.join();
        QVERIFY(waiting);
        QVERIFY2(!deleteError.isEmpty(), "the deletion went through");
        QVERIFY2(deleteError != QLatin1String("not run"), "no connection");
    }

    // Document rows hold their header, item, unit and place as foreign keys would, whoever writes: a row
    // naming one that is not there is refused, one bad row among many too, and so is deleting, renumbering
    // or emptying at once what rows name.
    void rowsHoldTheirKeys_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("refusal");
        const QString row = QStringLiteral(
            "INSERT INTO Tbl_Clr_DetailDocument (Company, DRecNo, RefRecNo, RNObject, RNScruple, PriValue, "
            "DIndexDocument, DRNCellar) VALUES (1, 901, %1, %2, %3, 1, 1002, 500)");
        QTest::newRow("a row of no header") << row.arg(999).arg(3).arg(150) << "tbl_clr_detaildocument_head";
        QTest::newRow("a row of no item") << row.arg(900).arg(99).arg(150) << "tbl_clr_detaildocument_object";
        QTest::newRow("a row of no unit") << row.arg(900).arg(3).arg(199) << "tbl_clr_detaildocument_unit";
        QTest::newRow("one bad row of many") << "INSERT INTO Tbl_Clr_DetailDocument (Company, DRecNo, "
                                                "RefRecNo, RNObject, RNScruple, PriValue, "
                                                "DIndexDocument, DRNCellar) SELECT 1, 910 + g, 900, CASE "
                                                "WHEN g = 7 THEN 99 ELSE 3 END, 150, 1, "
                                                "1002, 500 FROM generate_series(1, 20) g"
                                             << "tbl_clr_detaildocument_object";
        QTest::newRow("a row moved to no header")
            << "UPDATE Tbl_Clr_DetailDocument SET RefRecNo = 999 WHERE DRecNo = 900"
            << "tbl_clr_detaildocument_head";
        QTest::newRow("a row moved to no item")
            << "UPDATE Tbl_Clr_DetailDocument SET RNObject = 99 WHERE DRecNo = 900"
            << "tbl_clr_detaildocument_object";
        QTest::newRow("a row moved to no unit")
            << "UPDATE Tbl_Clr_DetailDocument SET RNScruple = 199 WHERE DRecNo = 900"
            << "tbl_clr_detaildocument_unit";
        QTest::newRow("its header deleted") << "DELETE FROM Tbl_Clr_HeadDocument WHERE RecNo = 900"
                                            << "tbl_clr_detaildocument_head";
        QTest::newRow("its header renumbered")
            << "UPDATE Tbl_Clr_HeadDocument SET RecNo = 999 WHERE RecNo = 900"
            << "tbl_clr_detaildocument_head";
        QTest::newRow("its unit deleted")
            << "DELETE FROM Tbl_Clr_DefineScruple WHERE Company = 1 AND RecNo = 150"
            << "tbl_clr_detaildocument_unit";
        QTest::newRow("its unit renumbered")
            << "UPDATE Tbl_Clr_DefineScruple SET RecNo = 151 WHERE Company = 1 AND RecNo = 150"
            << "tbl_clr_detaildocument_unit";
        QTest::newRow("its item deleted")
            << "DELETE FROM Tbl_Clr_DefineObject WHERE Company = 1 AND RecNo = 3"
            << "";
        QTest::newRow("the headers emptied")
            << "TRUNCATE Tbl_Clr_HeadDocument CASCADE"
            << "cannot truncate a table referenced in a foreign key constraint";
        // Row 902's barcode (701, item 3's; 702 is item 1's).
        const QString barcoded = QStringLiteral(
            "INSERT INTO Tbl_Clr_DetailDocument (Company, DRecNo, RefRecNo, RNObject, RNScruple, RNBarCode, "
            "PriValue, DIndexDocument, DRNCellar) VALUES (1, 901, 900, 3, 150, %1, 1, 1002, 500)");
        QTest::newRow("a row of no barcode") << barcoded.arg(799) << "tbl_clr_detaildocument_barcode";
        QTest::newRow("a row of another item's barcode")
            << barcoded.arg(702) << "tbl_clr_detaildocument_barcodeitem";
        QTest::newRow("a row moved to another item's barcode")
            << "UPDATE Tbl_Clr_DetailDocument SET RNBarCode = 702 WHERE DRecNo = 902"
            << "tbl_clr_detaildocument_barcodeitem";
        QTest::newRow("its barcode deleted") << "DELETE FROM Tbl_Clr_ObjectBarCode WHERE Company = 1 AND RecNo = 701"
                                             << "این بارکد در اسناد استفاده شده است";
        QTest::newRow("its barcode renumbered")
            << "UPDATE Tbl_Clr_ObjectBarCode SET RecNo = 703 WHERE Company = 1 AND RecNo = 701"
            << "tbl_clr_detaildocument_barcode";
        QTest::newRow("the barcodes emptied") << "TRUNCATE Tbl_Clr_ObjectBarCode CASCADE"
                                              << "cannot truncate a table referenced in a foreign key constraint";
        // Row 900's place (600).
        const QString placed = QStringLiteral(
            "INSERT INTO Tbl_Clr_DetailDocument (Company, DRecNo, RefRecNo, RNObject, RNScruple, RNPhysical, "
            "PriValue, DIndexDocument, DRNCellar) SELECT 1, 910 + g, 900, 3, 150, CASE WHEN g = %1 THEN 699 "
            "ELSE 600 END, 1, 1002, 500 FROM generate_series(1, %2) g");
        QTest::newRow("a row of no place") << placed.arg(1).arg(1) << "tbl_clr_detaildocument_place";
        QTest::newRow("one row of no place of many") << placed.arg(7).arg(20) << "tbl_clr_detaildocument_place";
        QTest::newRow("a row moved to no place")
            << "UPDATE Tbl_Clr_DetailDocument SET RNPhysical = 699 WHERE DRecNo = 900"
            << "tbl_clr_detaildocument_place";
        QTest::newRow("its place deleted") << "DELETE FROM Tbl_Clr_PhysicalPlace WHERE Company = 1 AND RecNo = 600"
                                           << "این محل فیزیکی در اسناد استفاده شده است";
        QTest::newRow("its place renumbered")
            << "UPDATE Tbl_Clr_PhysicalPlace SET RecNo = 601 WHERE Company = 1 AND RecNo = 600"
            << "tbl_clr_detaildocument_place";
        QTest::newRow("the places emptied") << "TRUNCATE Tbl_Clr_PhysicalPlace CASCADE"
                                            << "cannot truncate a table referenced in a foreign key constraint";
    }
    void rowsHoldTheirKeys()
    {
        QFETCH(QString, sql);
        QFETCH(QString, refusal);
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Clr_DefineScruple (RecNo, Company, NameScruple) VALUES (150, 1, 'واحد آزمون') "
            "ON CONFLICT DO NOTHING;"
            "INSERT INTO Tbl_Clr_PhysicalPlace (RecNo, Company, RNChild, RNCellar, CodePhysical, NamePhysical)"
            " VALUES (600, 1, 0, 500, 'P1', 'قفسه') ON CONFLICT DO NOTHING;"
            "INSERT INTO Tbl_Clr_HeadDocument (Company, RecNo, DocumentNo, FiscalYear, DocumentDate, "
            "IndexDocument, RNCellar) VALUES (1, 900, 1, '1403/01/01', '1403/02/02', 1002, 500);"
            "INSERT INTO Tbl_Clr_ObjectBarCode (RecNo, Company, RNObject, RNScruple, BarCode, Priority) SELECT "
            "CASE o.RecNo WHEN 3 THEN 701 ELSE 702 END, 1, o.RecNo, o.RNScruple, '62607' || o.RecNo, 9 FROM "
            "Tbl_Clr_DefineObject o WHERE o.Company = 1 AND o.RecNo IN (1, 3) ON CONFLICT (Company, RecNo) DO NOTHING;"
            "INSERT INTO Tbl_Clr_DetailDocument (Company, DRecNo, RefRecNo, RNObject, RNScruple, RNBarCode, "
            "RNPhysical, PriValue, DIndexDocument, DRNCellar) VALUES (1, 900, 900, 3, 150, NULL, 600, 1, 1002, "
            "500), (1, 902, 900, 3, 150, 701, NULL, 1, 1002, 500)")));
        const auto cleanup = qScopeGuard([] {
            fRunAsSteps(QStringLiteral(
                "DELETE FROM Tbl_Clr_DetailDocument; DELETE FROM Tbl_Clr_HeadDocument;"
                "DELETE FROM Tbl_Clr_ObjectBarCode WHERE Company = 1 AND RecNo IN (701, 702, 703);"
                "DELETE FROM Tbl_Clr_DefineScruple WHERE Company = 1 AND RecNo IN (150, 151)"));
        });
        const PgResult result = fExecText(QSqlDatabase::database(TestDatabase::Installation, false), sql);
        QVERIFY2(!result.ok(), qPrintable(sql));
        QVERIFY2(result.error().contains(refusal), qPrintable(result.error()));
        QCOMPARE(
            fValue(QStringLiteral("SELECT string_agg(DRecNo || ':' || RefRecNo || ':' || RNObject || ':' "
                                  "|| RNScruple || ':' || coalesce(RNBarCode, 0), ' ' ORDER BY DRecNo) FROM "
                                  "Tbl_Clr_DetailDocument")),
            QStringLiteral("900:900:3:150:0 902:900:3:150:701"));
    }

    // The rows' keys (and the header's warehouse) hold at every isolation level, in both orders. A REPEATABLE READ or SERIALIZABLE
    // transaction would not see a row committed while its deletion waited (also a READ COMMITTED one, as
    // the program's saves are, which SERIALIZABLE's own checks do not watch), so a deletion or renumbering
    // of what rows name is refused there with a serialization failure, as a foreign key's check would be;
    // a row written there fails the same way on what another session deleted meanwhile.
    void rowsHoldTheirKeysAtEveryLevel_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("outcome");
        // Item 40, unit 150, place 600 and header 900 named by no row yet; barcode 701 is item 3's.
        const QString row = QStringLiteral(
            "INSERT INTO Tbl_Clr_DetailDocument (Company, DRecNo, RefRecNo, RNObject, RNScruple, RNBarCode, "
            "RNPhysical, PriValue, DIndexDocument, DRNCellar) VALUES (1, 901, 900, %1, 150, %2, %3, 1, 1002, "
            "500)");
        struct Key
        {
            const char *name;
            QString row;
            QString gone;
        };
        const QList<Key> keys = {
            {"header", row.arg(40).arg(QStringLiteral("NULL"), QStringLiteral("NULL")),
             QStringLiteral("DELETE FROM Tbl_Clr_HeadDocument WHERE Company = 1 AND RecNo = 900")},
            {"header renumbered", row.arg(40).arg(QStringLiteral("NULL"), QStringLiteral("NULL")),
             QStringLiteral("UPDATE Tbl_Clr_HeadDocument SET RecNo = 999 WHERE Company = 1 AND RecNo = 900")},
            {"item", row.arg(40).arg(QStringLiteral("NULL"), QStringLiteral("NULL")),
             QStringLiteral("DELETE FROM Tbl_Clr_DefineObject WHERE Company = 1 AND RecNo = 40")},
            {"unit", row.arg(40).arg(QStringLiteral("NULL"), QStringLiteral("NULL")),
             QStringLiteral("DELETE FROM Tbl_Clr_DefineScruple WHERE Company = 1 AND RecNo = 150")},
            {"place", row.arg(40).arg(QStringLiteral("NULL"), QStringLiteral("600")),
             QStringLiteral("DELETE FROM Tbl_Clr_PhysicalPlace WHERE Company = 1 AND RecNo = 600")},
            {"barcode", row.arg(3).arg(QStringLiteral("701"), QStringLiteral("NULL")),
             QStringLiteral("DELETE FROM Tbl_Clr_ObjectBarCode WHERE Company = 1 AND RecNo = 701")},
            {"barcode renumbered", row.arg(3).arg(QStringLiteral("701"), QStringLiteral("NULL")),
             QStringLiteral("UPDATE Tbl_Clr_ObjectBarCode SET RecNo = 703 WHERE Company = 1 AND RecNo = 701")},
            // A header's warehouse (502, named by nothing yet).
            {"warehouse",
             QStringLiteral("INSERT INTO Tbl_Clr_HeadDocument (Company, RecNo, DocumentNo, FiscalYear, "
                            "DocumentDate, IndexDocument, RNCellar) VALUES (1, 901, 2, '1403/01/01', "
                            "'1403/02/02', 1002, 502)"),
             QStringLiteral("DELETE FROM Tbl_Clr_DefineCellar WHERE Company = 1 AND RecNo = 502")},
        };
        for (const Key &key : keys)
            pAddKeyRaces(key.name, key.row, key.gone);
    }
    void rowsHoldTheirKeysAtEveryLevel()
    {
        QVERIFY(fRunAsSteps(QStringLiteral(
            "INSERT INTO Tbl_Clr_DefineScruple (RecNo, Company, NameScruple) VALUES (150, 1, 'واحد آزمون') "
            "ON CONFLICT DO NOTHING;"
            "INSERT INTO Tbl_Clr_DefineObject (RecNo, Company, CodeObject, NameObject, RNScruple, Each, Equal)"
            " VALUES (40, 1, '1040', 'پرچ', 101, 0, 0) ON CONFLICT DO NOTHING;"
            "INSERT INTO Tbl_Clr_PhysicalPlace (RecNo, Company, RNChild, RNCellar, CodePhysical, NamePhysical)"
            " VALUES (600, 1, 0, 500, 'P1', 'قفسه') ON CONFLICT DO NOTHING;"
            "INSERT INTO Tbl_Clr_HeadDocument (Company, RecNo, DocumentNo, FiscalYear, DocumentDate, "
            "IndexDocument, RNCellar) VALUES (1, 900, 1, '1403/01/01', '1403/02/02', 1002, 500);"
            "INSERT INTO Tbl_Clr_ObjectBarCode (RecNo, Company, RNObject, RNScruple, BarCode, Priority)"
            " VALUES (701, 1, 3, 101, '626073', 9) ON CONFLICT (Company, RecNo) DO NOTHING;"
            "INSERT INTO Tbl_Clr_DefineCellar (RecNo, Company, CodeCellar, NameCellar, CodeFormal)"
            " VALUES (502, 1, '103', 'انبار ج', '003') ON CONFLICT DO NOTHING;"
            // Without its own place, whose use check would refuse first.
            "DELETE FROM Tbl_Clr_PhysicalPlace WHERE Company = 1 AND RNCellar = 502")));
        const auto cleanup = qScopeGuard([] {
            fRunAsSteps(QStringLiteral(
                "DELETE FROM Tbl_Clr_DetailDocument; DELETE FROM Tbl_Clr_HeadDocument;"
                "DELETE FROM Tbl_Clr_ObjectBarCode WHERE Company = 1 AND RecNo IN (701, 703);"
                "DELETE FROM Tbl_Clr_DefineObject WHERE Company = 1 AND RecNo = 40;"
                "DELETE FROM Tbl_Clr_DefineScruple WHERE Company = 1 AND RecNo = 150;"
                "DELETE FROM Tbl_Clr_DefineCellar WHERE Company = 1 AND RecNo = 502"));
        });
        const auto [result, outcome] = fRunKeyRace();
        QVERIFY2(result.contains(outcome), qPrintable(result));
        // No row names what is gone.
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT count(*) FROM Tbl_Clr_DetailDocument d WHERE NOT EXISTS (SELECT 1 FROM "
                     "Tbl_Clr_HeadDocument h WHERE h.Company = d.Company AND h.RecNo = d.RefRecNo) OR NOT EXISTS "
                     "(SELECT 1 FROM Tbl_Clr_DefineObject o WHERE o.Company = d.Company AND o.RecNo = d.RNObject)"
                     " OR NOT EXISTS (SELECT 1 FROM Tbl_Clr_DefineScruple u WHERE u.Company = d.Company AND "
                     "u.RecNo = d.RNScruple) OR d.RNPhysical IS NOT NULL AND NOT EXISTS (SELECT 1 FROM "
                     "Tbl_Clr_PhysicalPlace p WHERE p.Company = d.Company AND p.RecNo = d.RNPhysical) OR "
                     "d.RNBarCode IS NOT NULL AND NOT EXISTS (SELECT 1 FROM Tbl_Clr_ObjectBarCode b WHERE "
                     "b.Company = d.Company AND b.RecNo = d.RNBarCode)")),
                 QStringLiteral("0"));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Clr_HeadDocument h WHERE NOT EXISTS (SELECT 1 "
                                       "FROM Tbl_Clr_DefineCellar c WHERE c.Company = h.Company AND c.RecNo = "
                                       "h.RNCellar)")),
                 QStringLiteral("0"));
    }

    // The installation role's own code may let the stock check pass for its transaction (the rule switch);
    // the stock still moves by delta, and the switch goes with the transaction.
    void trustedCodeSwitchesTheCheck()
    {
        asKeeper();
        CellarDocumentsData::fSave(fHeader(1002, QStringLiteral("1403/02/01")),
                                   QList<QVariantMap>{fLine(1, QStringLiteral("5"))});
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral("BEGIN")));
        QVERIFY(fRun(QStringLiteral("SELECT Main.SP_SwitchRule('Clr.IsDisableTriggers', true)")));
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Clr_DetailDocument SET PriValue = 2 WHERE RNObject = 1")));
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Clr_HeadDocument (Company, RecNo, DocumentNo, FiscalYear, "
            "DocumentDate, IndexDocument, RNCellar) VALUES (1, 900, 1, '1403/01/01', "
            "'1403/02/02', 1122, 500);"
            "INSERT INTO Tbl_Clr_DetailDocument (Company, DRecNo, RefRecNo, RNObject, PriValue, "
            "DIndexDocument, DRNCellar) VALUES (1, 900, 900, 1, 3, 1122, 500)")));
        QVERIFY(fRun(QStringLiteral("COMMIT")));
        QCOMPARE(fStock(Cellar, 1), QStringLiteral("-1"));
        QCOMPARE(fStockDrift(), QString());
        // The next transaction holds the rule again.
        QVERIFY(!fRun(QStringLiteral("UPDATE Tbl_Clr_DetailDocument SET PriValue = 4 WHERE DRecNo = 900")));
    }

    // The edit lock: one holder at a time; a holder whose session is gone holds nothing.
    void editLock()
    {
        // The second user may edit the keeper's documents.
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Main_GroupUser (Company, UserID, UserView, System, "
                                    "AccessView, AccessEdit) VALUES (1, 4, ?, 2500, 1, 1)"),
                     {Keeper}));
        asKeeper();
        const ClrSavedDocument receipt = CellarDocumentsData::fSave(
            fHeader(1002, QStringLiteral("1403/02/01")), QList<QVariantMap>{fLine(1, QStringLiteral("5"))});
        QCOMPARE(CellarDocumentsData::fLock(receipt.RecNo), QString());
        QCOMPARE(CellarDocumentsData::fLock(receipt.RecNo), QString());
        {
            QCOMPARE(fConnectAs(1, 4, Password, QStringLiteral("second")), QString());
            QSqlQuery q(QSqlDatabase::database(QStringLiteral("second")));
            QVERIFY(q.exec(QStringLiteral("SELECT Clr.SP_LockDocument(%1, true)").arg(receipt.RecNo)) &&
                    q.next());
            QCOMPARE(q.value(0).toString(),
                     QStringLiteral("این سند در حال ویرایش توسط کاربر انباردار می باشد"));
            // Nor may the other user save or delete it meanwhile.
            QVERIFY(!q.exec(QStringLiteral("SELECT Clr.SP_DeleteDocument(%1, 1)").arg(receipt.RecNo)));
            QVERIFY(q.lastError().text().contains(QStringLiteral("در حال ویرایش")));
            // The holder's session ends without freeing it (its server process ends a moment after).
            pRestoreInstallation();
            const auto answer = [&q, &receipt] {
                return q.exec(QStringLiteral("SELECT Clr.SP_LockDocument(%1, true)").arg(receipt.RecNo)) &&
                               q.next()
                           ? q.value(0).toString()
                           : q.lastError().text();
            };
            QTRY_COMPARE_WITH_TIMEOUT(answer(), QString(), 10000);
        }
        QSqlDatabase::removeDatabase(QStringLiteral("second"));
    }

    // The lock is taken to edit: a user who may see another's receipts and edit that user's documents, but
    // holds no edit right of the kind, is refused it (and the lock stays free for one who does).
    void editLockNeedsTheKindsEditRight()
    {
        QVERIFY(
            fRun(QStringLiteral("INSERT INTO Tbl_Main_GroupUser (Company, UserID, UserView, System, "
                                "AccessView, AccessEdit) VALUES (1, 6, ?, 2500, 1, 1), (1, 4, ?, 2500, 1, 1) "
                                "ON CONFLICT DO NOTHING"),
                 {Keeper, Keeper}));
        asKeeper();
        const ClrSavedDocument receipt = CellarDocumentsData::fSave(
            fHeader(1002, QStringLiteral("1403/02/01")), QList<QVariantMap>{fLine(1, QStringLiteral("5"))});
        QCOMPARE(fConnectAs(1, 6, Password), QString());
        QCOMPARE(CellarDocumentsData::fLock(receipt.RecNo), QStringLiteral("کاربر اجازه اين عمل را ندارد"));
        QCOMPARE(fValue(QStringLiteral("SELECT coalesce(LockUserID, 0) FROM Tbl_Clr_HeadDocument WHERE "
                                       "Company = 1 AND RecNo = ?"),
                        {receipt.RecNo}),
                 QStringLiteral("0"));
        QCOMPARE(fConnectAs(1, 4, Password), QString());
        QCOMPARE(CellarDocumentsData::fLock(receipt.RecNo), QString());
        CellarDocumentsData::pUnlock(receipt.RecNo);
        pRestoreInstallation();
    }

    // Two users issue the last unit at once: one goes through, the other waits for its lock and is
    // refused; stock never goes below zero.
    void lastUnitTwice()
    {
        asKeeper();
        CellarDocumentsData::fSave(fHeader(1002, QStringLiteral("1403/02/01")),
                                   QList<QVariantMap>{fLine(3, QStringLiteral("1"))});
        const QString issue = QStringLiteral(
            "SELECT "
            "dbo.SP_Clr_SaveDocument('{\"IndexDocument\":1122,\"FiscalYear\":\"1403/01/01\",\"DocumentDate\":"
            "\"1403/02/02\",\"RNCellar\":500,\"RNCostCenter\":8,\"RNProject\":9}', "
            "'[{\"RNObject\":3,\"RNScruple\":101,"
            "\"Value\":\"1\"}]')");
        QSqlDatabase main = QSqlDatabase::database(Connection::Main);
        QVERIFY(main.transaction());
        QSqlQuery first(main);
        QVERIFY2(first.exec(issue), qPrintable(first.lastError().text()));
        QString secondError;
        std::thread second([&] {
            {
                if (!fConnectAs(1, 4, Password, QStringLiteral("racer")).isEmpty()) return;
                QSqlQuery q(QSqlDatabase::database(QStringLiteral("racer")));
                secondError = q.exec(issue) ? QStringLiteral("saved") : q.lastError().text();
            }
            QSqlDatabase::removeDatabase(QStringLiteral("racer"));
        });
        // The second waits for the first's lock on the stock row before the first commits.
        const bool waiting = fAwaitLockWait();
        QVERIFY(waiting);
        QVERIFY(main.commit());
        second.join();
        QVERIFY2(secondError.contains(QStringLiteral("برابر منفی 1 عدد می شود")), qPrintable(secondError));
        QCOMPARE(fStock(Cellar, 3), QStringLiteral("0"));
        QCOMPARE(fStockDrift(), QString());
    }

    // Two users save receipts of one kind and warehouse at once: the second waits for the numbering lock
    // and takes the next number and day sequence, which its rows carry.
    void numbersOfConcurrentSaves()
    {
        asKeeper();
        const QString receipt = QStringLiteral(
            "SELECT dbo.SP_Clr_SaveDocument('{\"IndexDocument\":1002,\"FiscalYear\":\"1403/01/01\","
            "\"DocumentDate\":\"1403/02/01\",\"RNCellar\":500,\"RNFormal\":7}', "
            "'[{\"RNObject\":1,\"RNScruple\":101,\"Value\":\"1\"},{\"RNObject\":2,\"RNScruple\":101,"
            "\"Value\":\"2\",\"DetectNumber\":77}]')");
        QSqlDatabase main = QSqlDatabase::database(Connection::Main);
        QVERIFY(main.transaction());
        QSqlQuery first(main);
        QVERIFY2(first.exec(receipt), qPrintable(first.lastError().text()));
        QString secondError = QStringLiteral("not run");
        std::thread second([&] {
            {
                if (!fConnectAs(1, 4, Password, QStringLiteral("racer")).isEmpty()) return;
                QSqlQuery q(QSqlDatabase::database(QStringLiteral("racer")));
                secondError = q.exec(receipt) ? QString() : q.lastError().text();
            }
            QSqlDatabase::removeDatabase(QStringLiteral("racer"));
        });
        const bool waiting = fAwaitLockWait();
        QVERIFY(main.commit());
        second.join();
        QVERIFY(waiting);
        QCOMPARE(secondError, QString());
        QCOMPARE(
            fValue(QStringLiteral("SELECT string_agg(DocumentNo || '/' || DayNo, ' ' ORDER BY DocumentNo) "
                                  "FROM Tbl_Clr_HeadDocument")),
            QStringLiteral("1/1 2/2"));
        QCOMPARE(
            fValue(QStringLiteral(
                "SELECT string_agg(h.DocumentNo || ':' || d.DetectNumber || '/' || d.DDayNo, ' ' "
                "ORDER BY h.DocumentNo, d.Row) FROM Tbl_Clr_HeadDocument h JOIN Tbl_Clr_DetailDocument d "
                "ON d.Company = h.Company AND d.RefRecNo = h.RecNo")),
            QStringLiteral("1:1/1 1:77/1 2:2/2 2:77/2"));
    }

    // Saves into two warehouses at once by sessions holding key blocks (each saved before): numbers run per
    // kind, year and warehouse, so the second saver does not wait for the first's number; on one date the
    // second claims the date's next day sequence number without waiting either. A user who gives up the
    // claim by hand before the commit does not get the number twice: the later commit is refused.
    void numbersOfOtherWarehouses_data()
    {
        QTest::addColumn<QString>("secondDate");
        QTest::addColumn<bool>("claimGivenUp");
        QTest::addColumn<QString>("numbers");
        QTest::newRow("another date") << "1403/02/02" << false << "500:2/1 501:2/1";
        QTest::newRow("the same date") << "1403/02/01" << false << "500:2/1 501:2/2";
        QTest::newRow("the claim given up") << "1403/02/01" << true << "501:2/1";
    }

    void numbersOfOtherWarehouses()
    {
        QFETCH(QString, secondDate);
        QFETCH(bool, claimGivenUp);
        QFETCH(QString, numbers);
        const auto receipt = [](int cellar, const QString &date) {
            return QStringLiteral("SELECT dbo.SP_Clr_SaveDocument('{\"IndexDocument\":1002,"
                                  "\"FiscalYear\":\"1403/01/01\",\"DocumentDate\":\"%1\","
                                  "\"RNCellar\":%2,\"RNFormal\":7}', "
                                  "'[{\"RNObject\":1,\"RNScruple\":101,\"Value\":\"1\"}]')")
                .arg(date)
                .arg(cellar);
        };
        asKeeper();
        QSqlDatabase main = QSqlDatabase::database(Connection::Main);
        QSqlQuery first(main);
        QVERIFY2(first.exec(receipt(Cellar, QStringLiteral("1403/02/10"))),
                 qPrintable(first.lastError().text()));
        // The racer's connection is its thread's own: it saves once, then again when told to.
        std::atomic<int> step = 0; // 1 warmed up, 2 go, 3 done
        QString secondError = QStringLiteral("not run");
        std::thread second([&] {
            {
                secondError = fConnectAs(1, ConsignmentKeeper, Password, QStringLiteral("racer"));
                QSqlQuery q(QSqlDatabase::database(QStringLiteral("racer"), false));
                if (secondError.isEmpty() && !q.exec(receipt(OtherCellar, QStringLiteral("1403/02/11"))))
                    secondError = q.lastError().text();
                step = 1;
                while (step < 2)
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
                if (secondError.isEmpty() && !q.exec(receipt(OtherCellar, secondDate)))
                    secondError = q.lastError().text();
            }
            QSqlDatabase::removeDatabase(QStringLiteral("racer"));
            step = 3;
        });
        while (step < 1)
            QTest::qWait(10);
        QVERIFY(main.transaction());
        QVERIFY2(first.exec(receipt(Cellar, QStringLiteral("1403/02/01"))),
                 qPrintable(first.lastError().text()));
        if (claimGivenUp) QVERIFY(first.exec(QStringLiteral("SELECT pg_advisory_unlock_all()")));
        step = 2;
        const auto done = [&] { return step == 3; };
        QVERIFY(!fAwaitLockWait(done));
        second.join();
        QCOMPARE(secondError, QString());
        if (claimGivenUp) {
            QVERIFY(!main.commit());
            QVERIFY2(main.lastError().text().contains(QStringLiteral("شماره روزانه سند تکراری است")),
                     qPrintable(main.lastError().text()));
            main.rollback();
        } else {
            QVERIFY(main.commit());
        }
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(RNCellar || ':' || DocumentNo || '/' || DayNo, ' ' "
                                       "ORDER BY RNCellar) FROM Tbl_Clr_HeadDocument "
                                       "WHERE DocumentDate IN ('1403/02/01', '1403/02/02')")),
                 numbers);
        QCOMPARE(fStockDrift(), QString());
    }

    // A save refused after it took its number gives the number back: the next save of the series takes it.
    void numberOfRefusedSave()
    {
        asKeeper();
        // The place is refused by its foreign key, when the rows are written after the number was taken.
        const QString refusal = fRefusal([&] {
            QVariantMap line = fLine(1, QStringLiteral("1"));
            line.insert(QStringLiteral("RNPhysical"), 999);
            CellarDocumentsData::fSave(fHeader(1002, QStringLiteral("1403/02/01")), QList<QVariantMap>{line});
        });
        QVERIFY2(refusal.contains(QStringLiteral("tbl_clr_detaildocument_place")), qPrintable(refusal));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Clr_HeadDocument")), QStringLiteral("0"));
        const ClrSavedDocument saved = CellarDocumentsData::fSave(
            fHeader(1002, QStringLiteral("1403/02/01")), QList<QVariantMap>{fLine(1, QStringLiteral("1"))});
        QCOMPARE(saved.DocumentNo, 1);
        QCOMPARE(fValue(QStringLiteral("SELECT DayNo FROM Tbl_Clr_HeadDocument")), QStringLiteral("1"));
    }

    // A session's key block may lie below the keys of rows another session stored later: an edit adding a
    // row with such a key keeps the stored rows apart from the new one.
    void editWithAnEarlierKeyBlock()
    {
        asKeeper();
        CellarDocumentsData::fSave(fHeader(1002, QStringLiteral("1403/02/01")),
                                   QList<QVariantMap>{fLine(1, QStringLiteral("1"))});
        QCOMPARE(fConnectAs(1, Keeper, Password, QStringLiteral("other")), QString());
        {
            QSqlQuery q(QSqlDatabase::database(QStringLiteral("other")));
            QVERIFY2(q.exec(QStringLiteral(
                         "SELECT dbo.SP_Clr_SaveDocument('{\"IndexDocument\":1002,\"FiscalYear\":"
                         "\"1403/01/01\",\"DocumentDate\":\"1403/02/01\",\"RNCellar\":500,\"RNFormal\":7,"
                         "\"RNCostCenter\":8,\"RNProject\":9}', '[{\"RNObject\":2,\"RNScruple\":101,"
                         "\"Value\":\"2\"}]')")),
                     qPrintable(q.lastError().text()));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("other"));
        const int recNo =
            fValue(QStringLiteral("SELECT RefRecNo FROM Tbl_Clr_DetailDocument WHERE RNObject = 2")).toInt();
        const int stored =
            fValue(QStringLiteral("SELECT DRecNo FROM Tbl_Clr_DetailDocument WHERE RNObject = 2")).toInt();
        const ClrSavedDocument edited = CellarDocumentsData::fSave(
            fHeader(1002, QStringLiteral("1403/02/01"), Cellar, recNo),
            QList<QVariantMap>{fLine(2, QStringLiteral("3"), stored), fLine(3, QStringLiteral("4"))});
        QCOMPARE(edited.RecNo, recNo);
        QVERIFY(fValue(QStringLiteral("SELECT max(DRecNo) FROM Tbl_Clr_DetailDocument WHERE RNObject = 3"))
                    .toInt() < stored);
        QCOMPARE(
            fValue(QStringLiteral("SELECT string_agg(RNObject || ':' || PriValue::numeric(9), ' ' ORDER BY "
                                  "Row) FROM Tbl_Clr_DetailDocument WHERE RefRecNo = ?"),
                   {recNo}),
            QStringLiteral("2:3 3:4"));
        QCOMPARE(fStockDrift(), QString());
    }

    // A random mix of a thousand saves, edits, deletions, confirmations and cancellations, some of them
    // refused: the kept stock equals the documents' after every one.
    void randomMix()
    {
        QRandomGenerator random(20261218);
        QList<QPair<int, int>> documents; // RecNo, kind
        int refused = 0;
        for (int step = 0; step < 1000; ++step) {
            const int operation = documents.isEmpty() ? 0 : random.bounded(6);
            const int pick = documents.isEmpty() ? 0 : random.bounded(int(documents.size()));
            const QString outcome = fRefusal([&] {
                if (operation <= 1) {
                    const int kind = operation == 0 ? 1002 : 1122;
                    QList<QVariantMap> lines;
                    for (int n = 1 + random.bounded(4); n > 0; --n)
                        lines << fLine(1 + random.bounded(3), QString::number(1 + random.bounded(20)));
                    QVariantMap header = fHeader(kind, QStringLiteral("1403/02/01"), 500 + random.bounded(2));
                    documents << qMakePair(CellarDocumentsData::fSave(header, lines).RecNo, kind);
                    return;
                }
                const auto [recNo, kind] = documents.at(pick);
                const int state =
                    fValue(QStringLiteral("SELECT IndexState FROM Tbl_Clr_HeadDocument WHERE RecNo = ?"),
                           {recNo})
                        .toInt();
                if (operation == 2) {
                    // Edit: every stored row's quantity changes, one row goes, one comes.
                    QList<QVariantMap> lines;
                    QSqlQuery q(QSqlDatabase::database(TestDatabase::Installation));
                    q.exec(QStringLiteral(
                               "SELECT DRecNo, RNObject FROM Tbl_Clr_DetailDocument WHERE RefRecNo = %1 "
                               "ORDER BY Row OFFSET 1")
                               .arg(recNo));
                    while (q.next())
                        lines << fLine(q.value(1).toInt(), QString::number(1 + random.bounded(20)),
                                       q.value(0).toInt());
                    lines << fLine(1 + random.bounded(3), QString::number(1 + random.bounded(20)));
                    QVariantMap header =
                        fHeader(kind, QStringLiteral("1403/02/01"), 500 + random.bounded(2), recNo, state);
                    CellarDocumentsData::fSave(header, lines);
                } else if (operation == 3) {
                    CellarDocumentsData::pDelete(recNo, state);
                    documents.removeAt(pick);
                } else if (operation == 4) {
                    CellarDocumentsData::fConfirm(recNo, state);
                } else {
                    CellarDocumentsData::pCancelConfirm(recNo, state);
                }
            });
            if (!outcome.isEmpty()) ++refused;
            QVERIFY2(!outcome.startsWith(QLatin1String("sql:")), qPrintable(outcome));
            const QString drift = fStockDrift();
            QVERIFY2(drift.isEmpty(), qPrintable(QStringLiteral("step %1: %2").arg(step).arg(drift)));
        }
        QVERIFY(fValue(QStringLiteral("SELECT count(*) FROM Clr.Tbl_Stock WHERE Qty < 0")) ==
                QLatin1String("0"));
        QVERIFY(refused > 0 && refused < 900);
    }

    // Another issuer's document is edited (its lock, its long description, a direct save) and deleted only
    // as the warehouse system's group rights let the user; a user without the kind's edit right writes no
    // long description, called directly.
    void otherIssuersDocuments_data()
    {
        QTest::addColumn<QString>("grant");
        QTest::addColumn<QString>("outcome");
        const QString refused = QStringLiteral("شما مجوز دسترسی به این قسمت را ندارید");
        const QString denied = " des:0/0:" + refused + " save:0/0:" + refused + " stock:1";
        QTest::newRow("no group right") << "0,0,0"
                                        << "lock:" + refused + denied + " delete:0/0:" + refused;
        QTest::newRow("view only") << "1,0,0"
                                   << "lock:" + refused + denied + " delete:0/0:" + refused;
        QTest::newRow("edit") << "1,1,0"
                              << "lock: des: save: stock:7 delete:0/0:" + refused;
        QTest::newRow("delete") << "1,0,1"
                                << "lock:" + refused + denied + " delete:";
    }
    void otherIssuersDocuments()
    {
        QFETCH(QString, grant);
        QFETCH(QString, outcome);
        const QStringList flags = grant.split(u',');
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Main_GroupUser WHERE Company = 1")));
        QVERIFY(fRun(
            QStringLiteral("INSERT INTO Tbl_Main_GroupUser (Company, UserID, UserView, System, AccessView, "
                           "AccessEdit, AccessDelete) VALUES (1, ?, 4, 2500, ?, ?, ?)"),
            {Keeper, flags[0].toInt(), flags[1].toInt(), flags[2].toInt()}));
        QCOMPARE(fConnectAs(1, 4, Password), QString());
        Session.UserCode = 4;
        const int recNo = CellarDocumentsData::fSave(fHeader(1002, QStringLiteral("1403/02/01")),
                                                     QList<QVariantMap>{fLine(1, QStringLiteral("1"))})
                              .RecNo;
        asKeeper();
        QStringList seen;
        seen << QStringLiteral("lock:") + CellarDocumentsData::fLock(recNo);
        CellarDocumentsData::pUnlock(recNo);
        seen << QStringLiteral("des:") +
                    fRefusal([&] { CellarDocumentsData::pSetFullDes(recNo, QStringLiteral("شرح")); });
        seen << QStringLiteral("save:") + fRefusal([&] {
                    CellarDocumentsData::fSave(fHeader(1002, QStringLiteral("1403/02/01"), Cellar, recNo),
                                               QList<QVariantMap>{fLine(1, QStringLiteral("7"))});
                });
        seen << QStringLiteral("stock:") + fStock(Cellar, 1);
        seen << QStringLiteral("delete:") + fRefusal([&] { CellarDocumentsData::pDelete(recNo, 1); });
        QCOMPARE(seen.join(u' '), outcome);

        QCOMPARE(fConnectAs(1, NoRights, Password), QString());
        QVERIFY(fRefusal([&] {
                    CellarDocumentsData::pSetFullDes(recNo, QStringLiteral("x"));
                }).startsWith(QLatin1String("0/0:")));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Clr_HeadDocument WHERE RecNo = ? AND "
                                       "FullDes = 'x'"),
                        {recNo}),
                 QStringLiteral("0"));
    }

private:
    static void asKeeper()
    {
        QCOMPARE(fConnectAs(1, Keeper, Password), QString());
        Session.UserCode = Keeper;
    }

    static int fUserCount(const QString &table)
    {
        QSqlQuery q(QSqlDatabase::database(Connection::Main));
        if (!q.exec(QStringLiteral("SELECT count(*) FROM %1").arg(table)) || !q.next()) return -1;
        return q.value(0).toInt();
    }
};

QTEST_MAIN(tst_CellarDocuments)
#include "tst_cellardocuments.moc"
