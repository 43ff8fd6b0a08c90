#include "FormMessages.h"
#include "TestDatabase.h"
#include "Unit_Clr_Functions.h"
#include "UserRoles.h"
#include "data/Session.h"
#include "items/Unit_Clr_Quantity.h"

#include <QFile>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <thread>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");

// Runs a statement on the main connection (the user's role after fConnectAs); the error text, empty when
// it went through.
QString fAsUser(const QString &sql)
{
    QSqlQuery q(QSqlDatabase::database(Connection::Main));
    return q.exec(sql) ? QString() : q.lastError().text();
}

// Runs the statement as the user of company 1, in a transaction rolled back after it; the error text, empty
// when it went through.
QString fTriedAsUser(int user, const QString &sql)
{
    const QString connected = UserRoles::fConnectAs(1, user, Password);
    if (!connected.isEmpty()) return connected;
    fAsUser(QStringLiteral("BEGIN"));
    const QString error = fAsUser(sql);
    fAsUser(QStringLiteral("ROLLBACK"));
    return error;
}

// The statement went through when no refusal is expected, else the server's message holds the refusal.
void pExpectRefusal(const QString &error, const QString &refusal)
{
    if (refusal.isEmpty())
        QCOMPARE(error, QString());
    else
        QVERIFY2(error.contains(refusal), qPrintable(error));
}

QString fUserValue(const QString &sql)
{
    QSqlQuery q(QSqlDatabase::database(Connection::Main));
    if (!q.exec(sql)) return QStringLiteral("<%1>").arg(q.lastError().text());
    return q.next() ? q.value(0).toString() : QString();
}
} // namespace

// What the server holds for the warehouse's master data, whoever writes: rights per table, reads of the
// company only, items and units kept while in use, default units of every company, the users' warehouse
// rights, and the quantity conversion.
class tst_WarehouseServer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany, IsPrimary) VALUES (1, 'یک', 1), "
            "(2, 'دو', 0)")));
        // One row of every table, as the installation writes them; the triggers add the kind's root group and
        // the warehouse's root place.
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Clr_DefineCellarKind (RecNo, Company, CodeKind, NameKind) VALUES (1, 1, '1', "
            "'مواد');"
            "INSERT INTO Tbl_Clr_DefineObject (RecNo, Company, CodeObject, NameObject, RNScruple)"
            " VALUES (1, 1, '1000001', 'پیچ', 101), (2, 1, '1000002', 'مهره', 101);"
            "INSERT INTO Tbl_Clr_ObjectBarCode (RecNo, Company, RNObject, RNScruple, BarCode, Priority)"
            " VALUES (1, 1, 1, 101, '6260001', 1);"
            "INSERT INTO Tbl_Clr_PictureObject (RecNo, Company, RNObject) VALUES (1, 1, 2);"
            "INSERT INTO Tbl_Clr_DefineCellar (RecNo, Company, CodeCellar, NameCellar, CodeFormal)"
            " VALUES (500, 1, '101', 'انبار الف', '001'), (501, 1, '102', 'انبار ب', '002');"
            "INSERT INTO Tbl_Clr_CellarKind (RecNo, Company, RefCellar, RefKind) VALUES (1, 1, 500, 1);"
            "INSERT INTO Tbl_Clr_DefineGroupObject (RecNo, Company, RNChild, CodeGroup, NameGroup, Router)"
            " SELECT 900, 1, RecNo, '101', 'پیچ ها', Router || '{900}' FROM Tbl_Clr_DefineGroupObject"
            " WHERE Company = 1 AND CodeGroup = '1';"
            "INSERT INTO Tbl_Clr_DefineGroupObject (RecNo, Company, RNChild, CodeGroup, NameGroup, Router)"
            " SELECT 902, 1, RecNo, '102', 'خالی', Router || '{902}' FROM Tbl_Clr_DefineGroupObject"
            " WHERE Company = 1 AND CodeGroup = '1';"
            "INSERT INTO Tbl_Clr_GroupObject (RecNo, Company, RNObject, RNGroup) VALUES (1, 1, 2, 900);"
            "INSERT INTO Tbl_Clr_PhysicalPlaceObject (RecNo, Company, RNObject, RNPhysical)"
            " SELECT 1, 1, 2, RecNo FROM Tbl_Clr_PhysicalPlace WHERE Company = 1 AND RNCellar = 500;"
            "INSERT INTO Main.Tbl_System (Company, UpdateReplication) VALUES (1, 1);"
            // Rows nothing holds, for the deletes.
            "INSERT INTO Tbl_Clr_DefineCellarKind (RecNo, Company, CodeKind, NameKind) VALUES (3, 1, '4', "
            "'یدکی');"
            "INSERT INTO Tbl_Clr_DefineObject (RecNo, Company, CodeObject, NameObject, RNScruple) VALUES (4, "
            "1, '1000004', 'واشر', 101);"
            "INSERT INTO Tbl_Clr_DefineCellar (RecNo, Company, CodeCellar, NameCellar, CodeFormal) VALUES "
            "(503, 1, '103', 'انبار ج', '003');"
            "INSERT INTO Tbl_Clr_PhysicalPlace (RecNo, Company, RNChild, RNCellar, CodePhysical, "
            "NamePhysical, Router)"
            " SELECT 5001, 1, RecNo, 500, '10101', 'قفسه', Router || '{5001}' FROM Tbl_Clr_PhysicalPlace"
            " WHERE Company = 1 AND RNCellar = 500 AND RNChild = 0;")));
        pAddUser(2, QStringLiteral("بی حق"), Password);
        pAddUser(3, QStringLiteral("انباردار"), Password);
        pAddUser(4, QStringLiteral("دیگری"), Password, {}, 2);
        pAddUser(5, QStringLiteral("مدیر کالا"), Password, {1024, 1032, 1033, 1037, 1045, 1370});
        // The production planner: the kinds' rights through his own tree's twins, none of the groups'.
        pAddUser(7, QStringLiteral("برنامه ریز"), Password, {21651, 21652, 21653, 21654});
        // Every right of the warehouse's master data.
        pAddUser(6, QStringLiteral("مدیر انبار"), Password);
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Main_DefineAccessUser SELECT 1, 6, RecNo FROM "
                                    "Main.Tbl_SystemActionForms WHERE RecNo BETWEEN 1017 AND 1372")));
        // Detail accounts a keeper may be (a person, a company) and may not (a cost centre, another
        // company's person); a warehouse of before whose keeper is a cost centre.
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona) VALUES"
            " (1, 700, '2001', 'رضا'), (2, 703, '2002', 'علی');"
            "INSERT INTO Tbl_Acc_DefineCompany (Company, RecNo, CodeCompany, NameCompany) VALUES"
            " (1, 701, '3001', 'پخش');"
            "INSERT INTO Tbl_Acc_DefineCostCenter (Company, RecNo, CodeCostCenter, NameCostCenter) VALUES"
            " (1, 702, '4001', 'تولید');"
            "UPDATE Tbl_Clr_DefineCellar SET CodeCellarage = '4001' WHERE Company = 1 AND RecNo = 501")));
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Clr_PermissionCellar (RecNo, Company, RNCellar, UserID, "
                                    "ViewDocument, InsertDocument)"
                                    " VALUES (1, 1, 500, 3, 1, 1), (2, 1, 501, 3, 1, 0)")));
    }

    void cleanupTestCase()
    {
        pRestoreInstallation();
        pDropRoles();
        TestDatabase::pDrop();
    }

    void cleanup() { pRestoreInstallation(); }

    // The default units with their fixed keys, in the companies there were and in a new one.
    void defaultUnits_data()
    {
        QTest::addColumn<int>("company");
        QTest::newRow("company of the patch's time") << 1;
        QTest::newRow("new company") << 3;
    }
    void defaultUnits()
    {
        QFETCH(int, company);
        if (company == 3)
            QVERIFY(fRun(QStringLiteral(
                "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (3, 'سه')")));
        QCOMPARE(
            fValue(QStringLiteral(
                       "SELECT count(*) || ':' || min(RecNo) || ':' || max(RecNo) || ':' || "
                       "count(*) FILTER (WHERE RecNo = 105) FROM Tbl_Clr_DefineScruple WHERE Company = ?"),
                   {company}),
            QStringLiteral("24:99:123:0"));
        QCOMPARE(fValue(QStringLiteral("SELECT NameScruple || ':' || IndexMeasure || ':' || LatinNameScruple "
                                       "FROM Tbl_Clr_DefineScruple WHERE Company = ? AND RecNo = 123"),
                        {company}),
                 QStringLiteral("فاقد واحد:5:Don't have unit!"));
        // Keys drawn later stay clear of the fixed ones.
        QVERIFY(
            fValue(QStringLiteral("SELECT Main.SP_GeneratePK(?, 'dbo', 'Tbl_Clr_DefineScruple')"), {company})
                .toInt() > 123);
    }

    // A user without the rights writes none of the tables: each statement below is valid but for the right.
    void writesNeedRights_data()
    {
        QTest::addColumn<QString>("sql");
        const struct
        {
            const char *table;
            const char *insert;
            const char *deleted; // the row a delete takes, one nothing else holds
        } tables[] = {
            {"Tbl_Clr_DefineScruple", "(RecNo, Company, NameScruple) VALUES (700, 1, 'بشکه')", "RecNo = 99"},
            {"Tbl_Clr_DefineCellarKind", "(RecNo, Company, CodeKind, NameKind) VALUES (5, 1, '5', 'تازه')",
             "RecNo = 3"},
            // A group that lists items takes no sub-group and is not deleted: the root takes one, and the
            // empty group goes.
            {"Tbl_Clr_DefineGroupObject",
             "(RecNo, Company, RNChild, CodeGroup, NameGroup) SELECT 901, 1, RecNo, '103', 'ریز' FROM "
             "Tbl_Clr_DefineGroupObject WHERE Company = 1 AND CodeGroup = '1'",
             "RecNo = 902"},
            {"Tbl_Clr_GroupObject", "(RecNo, Company, RNObject, RNGroup) VALUES (2, 1, 1, 900)", "RecNo = 1"},
            {"Tbl_Clr_DefineObject",
             "(RecNo, Company, CodeObject, NameObject, RNScruple) VALUES (9, 1, '1000009', 'تازه', 101)",
             "RecNo = 4"},
            {"Tbl_Clr_PictureObject", "(RecNo, Company, RNObject) VALUES (2, 1, 1)", "RecNo = 1"},
            {"Tbl_Clr_ObjectBarCode",
             "(RecNo, Company, RNObject, RNScruple, BarCode, Priority) VALUES (2, 1, 1, 101, '62699', 2)",
             "RecNo = 1"},
            {"Tbl_Clr_DefineCellar",
             "(RecNo, Company, CodeCellar, NameCellar, CodeFormal) VALUES (509, 1, '109', 'تازه', '009')",
             "RecNo = 503"},
            {"Tbl_Clr_CellarKind", "(RecNo, Company, RefCellar, RefKind) VALUES (2, 1, 501, 1)", "RecNo = 1"},
            {"Tbl_Clr_PhysicalPlace",
             "(RecNo, Company, RNChild, RNCellar, CodePhysical, NamePhysical) VALUES (5009, 1, 5001, 500, "
             "'1010101', 'تازه')",
             "RecNo = 5001"},
            {"Tbl_Clr_PhysicalPlaceObject", "(RecNo, Company, RNObject, RNPhysical) VALUES (2, 1, 1, 5001)",
             "RecNo = 1"},
            {"Tbl_Clr_PermissionCellar",
             "(RecNo, Company, RNCellar, UserID, InsertDocument) VALUES (9, 1, 501, 2, 1)", "RecNo = 2"},
        };
        for (const auto &t : tables) {
            QTest::addRow("%s insert", t.table)
                << QStringLiteral("INSERT INTO %1 %2")
                       .arg(QLatin1String(t.table), QString::fromUtf8(t.insert));
            QTest::addRow("%s update", t.table)
                << QStringLiteral("UPDATE %1 SET Company = Company WHERE Company = 1")
                       .arg(QLatin1String(t.table));
            QTest::addRow("%s delete", t.table) << QStringLiteral("DELETE FROM %1 WHERE Company = 1 AND %2")
                                                       .arg(QLatin1String(t.table), QLatin1String(t.deleted));
        }
    }
    void writesNeedRights()
    {
        QFETCH(QString, sql);
        // Valid as it stands: the installation's role may run it.
        const bool valid = fRun(QStringLiteral("BEGIN; %1; ROLLBACK").arg(sql));
        if (!valid) fRun(QStringLiteral("ROLLBACK"));
        QVERIFY(valid);
        QCOMPARE(fConnectAs(1, 2, Password), QString());
        const QString error = fAsUser(sql);
        QVERIFY2(error.contains(QLatin1String("permission denied")), qPrintable(error));
    }

    // Another company's user sees none of company 1's master data, and writes none of it with every right.
    void otherCompany()
    {
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Main_DefineAccessUser SELECT 2, 4, RecNo FROM "
                                    "Main.Tbl_SystemActionForms WHERE RecNo BETWEEN 1017 AND 1372")));
        QCOMPARE(fConnectAs(2, 4, Password), QString());
        QCOMPARE(fUserValue(QStringLiteral("SELECT count(*) FROM Tbl_Clr_DefineObject")),
                 QStringLiteral("0"));
        QCOMPARE(fUserValue(QStringLiteral("SELECT count(*) FROM Tbl_Clr_DefineScruple WHERE Company = 1")),
                 QStringLiteral("0"));
        QCOMPARE(fUserValue(QStringLiteral("SELECT count(*) FROM Tbl_Clr_DefineScruple")),
                 QStringLiteral("24"));
        QVERIFY(!fAsUser(QStringLiteral("INSERT INTO Tbl_Clr_DefineScruple (RecNo, Company, NameScruple) "
                                        "VALUES (700, 1, 'بشکه')"))
                     .isEmpty());
        QVERIFY(!fAsUser(QStringLiteral("SELECT * FROM dbo.Fun_Clr_ObjectUse(1, 1, true)")).isEmpty());
    }

    // Whatever holds an item keeps it, for every writer, inside the deleting statement; a used unit keeps its
    // title; an item's picture goes with it.
    void itemsInUse()
    {
        QString error;
        QVERIFY(!fRun(QStringLiteral("DELETE FROM Tbl_Clr_DefineObject WHERE Company = 1 AND RecNo = 1")));
        QCOMPARE(
            fValue(QStringLiteral("SELECT string_agg(Message, '|') FROM dbo.Fun_Clr_ObjectUse(1, 1, true)")),
            QStringLiteral("برای کالای انتخابی بارکد تعریف شده است."));
        QCOMPARE(
            fValue(QStringLiteral("SELECT string_agg(Message, '|') FROM dbo.Fun_Clr_ObjectUse(1, 2, true)")),
            QStringLiteral("کالا انتخابی به دلیل اختصاص به محل فیزیکی قابل حذف نمی باشد."));
        // Memberships do not keep the code; documents would.
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM dbo.Fun_Clr_ObjectUse(1, 1, false)")),
                 QStringLiteral("0"));
        QVERIFY(!fRun(QStringLiteral(
            "UPDATE Tbl_Clr_DefineScruple SET NameScruple = 'عدد ها' WHERE Company = 1 AND RecNo = 101")));
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Clr_DefineScruple SET LatinNameScruple = 'Piece' WHERE "
                                    "Company = 1 AND RecNo = 101")));
        QVERIFY(!fRun(QStringLiteral("DELETE FROM Tbl_Clr_DefineScruple WHERE Company = 1 AND RecNo = 101")));
        QVERIFY(fRun(
            QStringLiteral("BEGIN; DELETE FROM Tbl_Clr_PhysicalPlaceObject WHERE Company = 1; "
                           "DELETE FROM Tbl_Clr_GroupObject WHERE Company = 1; "
                           "DELETE FROM Tbl_Clr_DefineObject WHERE Company = 1 AND RecNo = 2; ROLLBACK")));
        Q_UNUSED(error)
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Clr_DefineObject WHERE Company = 1")),
                 QStringLiteral("3"));
    }

    // What sales, the shop and purchasing keep of an item holds it for every writer: a user with every right
    // of the master data deletes it only when nothing does, and changes its unit only when no row counts in
    // it. A sale row of a service whose key is the item's holds nothing of the item.
    void itemsHeldBySalesAndPurchases_data()
    {
        QTest::addColumn<QString>("holder");
        QTest::addColumn<QString>("deleteRefusal");
        QTest::addColumn<bool>("unitKept");
        QTest::newRow("sale document row")
            << QStringLiteral("INSERT INTO Sal.Tbl_HeadDocument (Company, RecNo) VALUES (1, 70);"
                              "INSERT INTO Sal.Tbl_DetailDocument (Company, DRecNo, RefRecNo, KindOfService, "
                              "RNObject, RNScruple) VALUES (1, 71, 70, 1, 4, 101)")
            << QStringLiteral("کالای انتخابی در اسناد فروش استفاده شده است.") << true;
        QTest::newRow("sale row of a service of the same key")
            << QStringLiteral("INSERT INTO Sal.Tbl_HeadDocument (Company, RecNo) VALUES (1, 70);"
                              "INSERT INTO Sal.Tbl_DetailDocument (Company, DRecNo, RefRecNo, KindOfService, "
                              "RNObject, RNScruple) VALUES (1, 71, 70, 2, 4, 101)")
            << QString() << false;
        QTest::newRow("goods a service purchase names")
            << QStringLiteral(
                   "INSERT INTO dbo.Tbl_Buy_HeadDocument (RecNo, Company, FiscalYear, IndexDocument, "
                   "DocumentDate, IssuantID, IndexState, DocumentNo) VALUES (70, 1, '1403/01/01', 1013, "
                   "'1403/02/01', 1, 2, 1);"
                   "INSERT INTO dbo.Tbl_Buy_DetailBuy (DRecNo, Company, RefRecNo, RNObject, RNScruple) "
                   "VALUES (71, 1, 70, 4, 101)")
            << QStringLiteral("این کالا در اسناد خرید دیگر سیستم استفاد شده است.") << true;
        QTest::newRow("shop sale type")
            << QStringLiteral(
                   "INSERT INTO Sal.Tbl_SalType (Company, RecNo, NameSalType) VALUES (1, 70, 'ویژه');"
                   "INSERT INTO Sal.Tbl_SalType_Objects (Company, RefRecNo, RNObject) VALUES (1, 70, 4)")
            << QStringLiteral("کالای انتخابی در انواع فروش فروشگاه استفاده شده است.") << false;
        QTest::newRow("shop basket")
            << QStringLiteral(
                   "INSERT INTO Sal.Tbl_StoreSal_Basket (Company, RecNo, BasketName, RNCellar) VALUES "
                   "(1, 70, 'سبد', 500);"
                   "INSERT INTO Sal.Tbl_StoreSal_Basket_List (Company, RefRecNo, Radif, RNObject, "
                   "RNScruple, Qty, Rate) VALUES (1, 70, 1, 4, 101, 1, 10)")
            << QStringLiteral("کالای انتخابی در سبد کالای فروشگاه استفاده شده است.") << true;
        const QString report = QStringLiteral(
            "INSERT INTO Tbl_Por_DailyReport (Company, RecNo, ReportDate, ReportNo, FiscalYear, Status) VALUES"
            " (1, 70, '1403/02/01', '1', '1403/01/01', 1);"
            "INSERT INTO Tbl_Por_ProductionObject (Company, DRecNo, RefRecNo, Row, RNObject, RNScruple) VALUES ");
        QTest::newRow("daily report product")
            << report + QStringLiteral("(1, 71, 70, 1, 4, 101)")
            << QStringLiteral("کالای انتخابی در گزارش کار روزانه تولید استفاده شده است.") << true;
        QTest::newRow("daily report consumption")
            << report + QStringLiteral("(1, 71, 70, 1, 1, 101); INSERT INTO Tbl_Por_WasterObject (Company, "
                                       "RowID, RefDRecNo, Row, RNObject, RNScruple) VALUES (1, 72, 71, 1, 4, 101)")
            << QStringLiteral("کالای انتخابی در گزارش کار روزانه تولید استفاده شده است.") << true;
    }
    void itemsHeldBySalesAndPurchases()
    {
        QFETCH(QString, holder);
        QFETCH(QString, deleteRefusal);
        QFETCH(bool, unitKept);
        QVERIFY(fRun(holder));
        const auto drop = qScopeGuard([] {
            pRestoreInstallation();
            for (const char *sql :
                 {"DELETE FROM Sal.Tbl_DetailDocument WHERE DRecNo = 71",
                  "DELETE FROM Sal.Tbl_HeadDocument WHERE RecNo = 70",
                  "BEGIN; SELECT Main.SP_SwitchRule('Buy.ServiceCancelConfirm', true); UPDATE "
                  "dbo.Tbl_Buy_HeadDocument SET IndexState = 1 WHERE RecNo = 70; COMMIT",
                  "DELETE FROM dbo.Tbl_Buy_HeadDocument WHERE RecNo = 70",
                  "DELETE FROM Sal.Tbl_SalType_Objects WHERE RefRecNo = 70",
                  "DELETE FROM Sal.Tbl_SalType WHERE RecNo = 70",
                  "DELETE FROM Sal.Tbl_StoreSal_Basket_List WHERE RefRecNo = 70",
                  "DELETE FROM Sal.Tbl_StoreSal_Basket WHERE RecNo = 70",
                  "DELETE FROM Tbl_Por_DailyReport WHERE RecNo = 70"})
                QVERIFY(fRun(QString::fromLatin1(sql)));
        });
        pExpectRefusal(
            fTriedAsUser(6, QStringLiteral("DELETE FROM Tbl_Clr_DefineObject WHERE Company = 1 AND "
                                           "RecNo = 4")),
            deleteRefusal);
        pExpectRefusal(fTriedAsUser(6, QStringLiteral("UPDATE Tbl_Clr_DefineObject SET RNScruple = 102 WHERE "
                                                      "Company = 1 AND RecNo = 4")),
                       unitKept ? QStringLiteral("واحد سنجش اصلی") : QString());
    }

    // Every table and column the in-use checks probe exists (but the purchase view, which names no unit), so
    // that no check is passed over by a misspelt name: the item's probes are static and planned as one, so
    // an unused item asked of them all, for a delete and for a change, runs without an error; the units'
    // probes are named in a list.
    void inUseProbesNameWhatExists()
    {
        for (const char *deleting : {"true", "false"})
            QVERIFY(fRun(QStringLiteral("SELECT * FROM dbo.Fun_Clr_ObjectUse(1, 999999, %1)")
                             .arg(QLatin1String(deleting))));
        const QRegularExpression probe(QStringLiteral(R"(\['(\w+)', '(\w+)', '(\w+)', '(\w+)')"));
        QFile file(qEnvironmentVariable("TARVANEL_SOURCE_DIR") +
                   QStringLiteral("/database/objects/warehouse/dbo.Fun_Clr_ScrupleInUse.sql"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        int probes = 0;
        for (auto m = probe.globalMatch(QString::fromUtf8(file.readAll())); m.hasNext();) {
            const auto match = m.next();
            const QString table = match.captured(1) + u'.' + match.captured(2);
            if (match.captured(2) == QLatin1String("view_buy_alldocument")) continue;
            for (const QString &column : {match.captured(3), match.captured(4)})
                QVERIFY2(fValue(QStringLiteral("SELECT count(*) FROM pg_attribute WHERE attrelid = "
                                               "to_regclass(?) AND attname = ? AND NOT attisdropped"),
                                {table, column}) == QLatin1String("1"),
                         qPrintable(table + u' ' + column));
            ++probes;
        }
        QVERIFY(probes > 15);
    }

    // Codes of places and titles of items are unique in the company by index, whatever writes them.
    void uniqueByIndex_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("taken");
        QTest::newRow("place code")
            << "INSERT INTO Tbl_Clr_PhysicalPlace (RecNo, Company, RNChild, RNCellar, "
               "CodePhysical, NamePhysical) VALUES (5002, 1, 5001, 500, '10101', 'دو')"
            << true;
        QTest::newRow("item title, other spaces") << "INSERT INTO Tbl_Clr_DefineObject (RecNo, Company, "
                                                     "CodeObject, NameObject, RNScruple) VALUES (7, "
                                                     "1, '1000007', ' پ یچ ', 101)"
                                                  << true;
        QTest::newRow("item title, other attributes") << "INSERT INTO Tbl_Clr_DefineObject (RecNo, Company, "
                                                         "CodeObject, NameObject, DesObject, RNScruple) "
                                                         "VALUES (7, 1, '1000007', 'پیچ', 'قرمز', 101)"
                                                      << false;
        QTest::newRow("item title, other company") << "INSERT INTO Tbl_Clr_DefineObject (RecNo, Company, "
                                                      "CodeObject, NameObject, RNScruple) VALUES (7, "
                                                      "2, '1000007', 'پیچ', 101)"
                                                   << false;
    }
    void uniqueByIndex()
    {
        QFETCH(QString, sql);
        QFETCH(bool, taken);
        QSqlQuery q(QSqlDatabase::database(TestDatabase::Installation, false));
        QVERIFY(q.exec(QStringLiteral("BEGIN")));
        const bool done = q.exec(sql);
        const QString error = q.lastError().text();
        QVERIFY(q.exec(QStringLiteral("ROLLBACK")));
        QCOMPARE(done, !taken);
        if (taken) QVERIFY2(error.contains(QLatin1String("duplicate key")), qPrintable(error));
    }

    // A kind's root group and a warehouse's root place follow them in their own transaction.
    void rootsFollow()
    {
        QVERIFY(fRun(
            QStringLiteral("INSERT INTO Tbl_Clr_DefineCellarKind (RecNo, Company, CodeKind, NameKind) "
                           "VALUES (2, 1, '2', 'قطعات'); UPDATE Tbl_Clr_DefineCellarKind SET CodeKind = '3', "
                           "NameKind = 'قطعات یدکی' WHERE Company = 1 AND RecNo = 2")));
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT string_agg(CodeGroup || ':' || NameGroup, ' ' ORDER BY CodeGroup) FROM "
                     "Tbl_Clr_DefineGroupObject WHERE Company = 1 AND RNChild = 0")),
                 QStringLiteral("1:مواد 3:قطعات یدکی 4:یدکی"));
        // A root with specials keeps its kind; without them the kind goes with its root.
        QVERIFY(fRun(
            QStringLiteral("INSERT INTO Clr.Tbl_NewDefineSpecial (RecNo, Company, SpecialName, IndexKind, "
                           "LengthSpecialCode) VALUES (9901, 1, 'رنگ آزمون', 4, 2)")));
        QVERIFY(fRun(QStringLiteral("INSERT INTO Clr.Tbl_DefineGroupObjectSpec (Company, RNGroup, RNSpecial, "
                                    "SpecType) SELECT 1, RecNo, 9901, 1 FROM Tbl_Clr_DefineGroupObject WHERE "
                                    "Company = 1 AND RNChild = 0 AND CodeGroup = '3'")));
        QVERIFY(
            !fRun(QStringLiteral("DELETE FROM Tbl_Clr_DefineCellarKind WHERE Company = 1 AND RecNo = 2")));
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT count(*) FROM Tbl_Clr_DefineCellarKind WHERE Company = 1 AND RecNo = 2")),
                 QStringLiteral("1"));
        QVERIFY(fRun(
            QStringLiteral("DELETE FROM Clr.Tbl_DefineGroupObjectSpec WHERE Company = 1 AND RNGroup = "
                           "(SELECT RecNo FROM Tbl_Clr_DefineGroupObject WHERE Company = 1 AND RNChild = 0 "
                           "AND CodeGroup = '3')")));
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Clr_DefineCellarKind WHERE Company = 1 AND RecNo = 2")));
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT count(*) FROM Tbl_Clr_DefineGroupObject WHERE Company = 1 AND RNChild = 0")),
                 QStringLiteral("2"));
        // Kind 1 begins item and warehouse codes: it is neither deleted nor changed.
        QVERIFY(
            !fRun(QStringLiteral("DELETE FROM Tbl_Clr_DefineCellarKind WHERE Company = 1 AND RecNo = 1")));
        QVERIFY(!fRun(QStringLiteral(
            "UPDATE Tbl_Clr_DefineCellarKind SET NameKind = 'مواد دیگر' WHERE Company = 1 AND RecNo = 1")));
        QVERIFY(!fRun(QStringLiteral(
            "UPDATE Tbl_Clr_DefineCellarKind SET IsAsset = 1 WHERE Company = 1 AND RecNo = 1")));
        QVERIFY(fRun(QStringLiteral(
            "UPDATE Tbl_Clr_DefineCellar SET NameCellar = 'انبار ب ۲' WHERE Company = 1 AND RecNo = 501")));
        QCOMPARE(
            fValue(QStringLiteral("SELECT CodePhysical || ':' || NamePhysical FROM Tbl_Clr_PhysicalPlace "
                                  "WHERE Company = 1 AND RNCellar = 501 AND RNChild = 0")),
            QStringLiteral("102:انبار ب ۲"));
    }

    // A user with the kinds' rights but not the groups' (the production planner) makes, renames and deletes a
    // kind, and its root follows; the groups themselves stay his only with their own rights, and a kind's
    // statement refused for its right leaves no root behind.
    void kindRootPastTheGroupsRight()
    {
        const QString roots = QStringLiteral("SELECT coalesce(string_agg(CodeGroup || ':' || NameGroup, ' ' "
                                             "ORDER BY CodeGroup), '') FROM Tbl_Clr_DefineGroupObject "
                                             "WHERE Company = 1 AND RNChild = 0 AND CodeGroup IN ('6', '7')");
        QCOMPARE(fConnectAs(1, 7, Password), QString());
        QCOMPARE(fAsUser(QStringLiteral("INSERT INTO Tbl_Clr_DefineCellarKind (RecNo, Company, CodeKind, "
                                        "NameKind) VALUES (6, 1, '6', 'محصول')")),
                 QString());
        QCOMPARE(fValue(roots), QStringLiteral("6:محصول"));
        QCOMPARE(fAsUser(QStringLiteral("UPDATE Tbl_Clr_DefineCellarKind SET CodeKind = '7', NameKind = "
                                        "'محصول نهایی' WHERE Company = 1 AND RecNo = 6")),
                 QString());
        QCOMPARE(fValue(roots), QStringLiteral("7:محصول نهایی"));
        const QString group = fAsUser(QStringLiteral(
            "INSERT INTO Tbl_Clr_DefineGroupObject (RecNo, Company, RNChild, CodeGroup, NameGroup) SELECT 905, "
            "1, RecNo, '701', 'زیر گروه' FROM Tbl_Clr_DefineGroupObject WHERE Company = 1 AND CodeGroup = '7'"));
        QVERIFY2(group.contains(QLatin1String("needs right 1042")), qPrintable(group));
        QCOMPARE(fAsUser(QStringLiteral("DELETE FROM Tbl_Clr_DefineCellarKind WHERE Company = 1 AND RecNo = 6")),
                 QString());
        QCOMPARE(fValue(roots), QString());
        // Without the kinds' rights the kind and its root are refused together.
        QCOMPARE(fConnectAs(1, 2, Password), QString());
        const QString kind = fAsUser(QStringLiteral("INSERT INTO Tbl_Clr_DefineCellarKind (RecNo, Company, "
                                                    "CodeKind, NameKind) VALUES (6, 1, '6', 'محصول')"));
        QVERIFY2(kind.contains(QLatin1String("needs right 1019")), qPrintable(kind));
        QCOMPARE(fValue(roots), QString());
    }

    // A user picks and uses only the warehouses the rights give them: the list and the check inside a
    // writer's transaction both come from the session's own role, not from anything the client sends.
    void warehouseRights()
    {
        QCOMPARE(fConnectAs(1, 3, Password), QString());
        QCOMPARE(fUserValue(QStringLiteral(
                     "SELECT string_agg(CodeCellar, ',') FROM Clr.Fun_UserCellars('InsertDocument')")),
                 QStringLiteral("101"));
        QCOMPARE(fUserValue(QStringLiteral(
                     "SELECT string_agg(CodeCellar, ',') FROM Clr.Fun_UserCellars('ViewDocument', 2)")),
                 QStringLiteral("101,102"));
        QCOMPARE(
            fUserValue(QStringLiteral("SELECT string_agg(CodeCellar, ',') FROM Clr.Fun_UserCellars('any')")),
            QStringLiteral("101,102"));
        // Each right reads its own tick: the user's rows tick none of these.
        for (const char *right : {"ConfValue", "NotConfValue", "Pricing", "Del_Pricing", "Show_Pricing"})
            QCOMPARE(fUserValue(QStringLiteral("SELECT count(*) FROM Clr.Fun_UserCellars('%1')")
                                    .arg(QLatin1String(right))),
                     QStringLiteral("0"));
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Clr_PermissionCellar SET Show_Pricing = 1 WHERE RecNo = 2")));
        QCOMPARE(fConnectAs(1, 3, Password), QString());
        QCOMPARE(fUserValue(QStringLiteral(
                     "SELECT string_agg(CodeCellar, ',') FROM Clr.Fun_UserCellars('Show_Pricing')")),
                 QStringLiteral("102"));
        QCOMPARE(fUserValue(QStringLiteral("SELECT count(*) FROM Clr.Fun_UserCellars('Pricing')")),
                 QStringLiteral("0"));
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Clr_PermissionCellar SET Show_Pricing = 0 WHERE RecNo = 2")));
        QCOMPARE(fConnectAs(1, 3, Password), QString());
        QCOMPARE(fUserValue(QStringLiteral("SELECT Clr.SP_RequireCellarRight(500, 'InsertDocument')")),
                 QStringLiteral("500"));
        // The second warehouse typed by its key: refused.
        QVERIFY(fUserValue(QStringLiteral("SELECT Clr.SP_RequireCellarRight(501, 'InsertDocument')"))
                    .contains(QStringLiteral("برای انبار انتخابی دسترسی ندارید.")));
        QVERIFY(
            fUserValue(QStringLiteral(
                           "SELECT count(*) FROM Clr.Fun_UserCellars('x; DROP TABLE Tbl_Clr_DefineCellar')"))
                .startsWith(u'<'));
        // Nor may the user widen the rights.
        QVERIFY(!fAsUser(QStringLiteral(
                             "UPDATE Tbl_Clr_PermissionCellar SET InsertDocument = 1 WHERE UserID = 3"))
                     .isEmpty());
        // Rows of users no longer in force give nothing.
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Clr_PermissionCellar SET Active = 0 WHERE RecNo = 1")));
        QCOMPARE(fConnectAs(1, 3, Password), QString());
        QCOMPARE(fUserValue(QStringLiteral("SELECT count(*) FROM Clr.Fun_UserCellars('InsertDocument')")),
                 QStringLiteral("0"));
        QCOMPARE(fConnectAs(1, 2, Password), QString());
        QCOMPARE(fUserValue(QStringLiteral("SELECT count(*) FROM Clr.Fun_UserCellars('Any')")),
                 QStringLiteral("0"));
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Clr_PermissionCellar SET Active = 1 WHERE RecNo = 1")));
        // A warehouse with rights is not deleted.
        QVERIFY(!fRun(QStringLiteral("DELETE FROM Tbl_Clr_DefineCellar WHERE Company = 1 AND RecNo = 500")));
    }

    // An item's code of its kind and length, a barcode in one of its item's units, the second unit its
    // barcodes count in kept, items listed in groups without sub-groups, a warehouse's code of digits and
    // its length, and warehouse rights of the company's users: the server holds them for a user's role
    // writing the tables itself.
    void itemRulesForEveryWriter_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("refusal"); // a part of the server's message; empty: let through
        QTest::newRow("barcode in another unit")
            << QStringLiteral(
                   "INSERT INTO Tbl_Clr_ObjectBarCode (RecNo, Company, RNObject, RNScruple, BarCode, "
                   "Priority) VALUES (61, 1, 6, 103, '6260061', 1)")
            << QStringLiteral("واحد سنجش بارکد");
        QTest::newRow("barcode in the second unit")
            << QStringLiteral(
                   "INSERT INTO Tbl_Clr_ObjectBarCode (RecNo, Company, RNObject, RNScruple, BarCode, "
                   "Priority) VALUES (61, 1, 6, 102, '6260061', 2)")
            << QString();
        QTest::newRow("barcode moved to another unit")
            << QStringLiteral(
                   "UPDATE Tbl_Clr_ObjectBarCode SET RNScruple = 103 WHERE Company = 1 AND RecNo = 60")
            << QStringLiteral("واحد سنجش بارکد");
        QTest::newRow("second unit changed")
            << QStringLiteral(
                   "UPDATE Tbl_Clr_DefineObject SET RNSecScruple = 103 WHERE Company = 1 AND RecNo = 6")
            << QStringLiteral("واحد سنجش فرعی");
        QTest::newRow("second unit dropped")
            << QStringLiteral(
                   "UPDATE Tbl_Clr_DefineObject SET RNSecScruple = NULL, Each = 0, Equal = 0 WHERE "
                   "Company = 1 AND RecNo = 6")
            << QStringLiteral("واحد سنجش فرعی");
        QTest::newRow("second unit of a serial-numbered item")
            << QStringLiteral("UPDATE Tbl_Clr_DefineObject SET Serial = 1 WHERE Company = 1 AND RecNo = 6")
            << QStringLiteral("کالای سریال پذیر");
        QTest::newRow("serial-numbered item of one unit")
            << QStringLiteral("UPDATE Tbl_Clr_DefineObject SET Serial = 1 WHERE Company = 1 AND RecNo = 4")
            << QString();
        QTest::newRow("other columns of the item")
            << QStringLiteral(
                   "UPDATE Tbl_Clr_DefineObject SET LatinNameObject = 'Nail' WHERE Company = 1 AND RecNo = 6")
            << QString();
        QTest::newRow("item code of no kind")
            << QStringLiteral(
                   "INSERT INTO Tbl_Clr_DefineObject (RecNo, Company, CodeObject, NameObject, RNScruple) "
                   "VALUES (61, 1, '9000061', 'پرچ', 101)")
            << QStringLiteral("نوع موجودی");
        QTest::newRow("item code too short")
            << QStringLiteral(
                   "INSERT INTO Tbl_Clr_DefineObject (RecNo, Company, CodeObject, NameObject, RNScruple) "
                   "VALUES (61, 1, '100061', 'پرچ', 101)")
            << QStringLiteral("کاراکتر");
        QTest::newRow("item code of its kind and length")
            << QStringLiteral(
                   "INSERT INTO Tbl_Clr_DefineObject (RecNo, Company, CodeObject, NameObject, RNScruple) "
                   "VALUES (61, 1, '4000061', 'پرچ', 101)")
            << QString();
        QTest::newRow("item code made longer")
            << QStringLiteral(
                   "UPDATE Tbl_Clr_DefineObject SET CodeObject = '10000061' WHERE Company = 1 AND RecNo = 6")
            << QStringLiteral("کاراکتر");
        QTest::newRow("warehouse code of letters")
            << QStringLiteral(
                   "UPDATE Tbl_Clr_DefineCellar SET CodeCellar = '1A3' WHERE Company = 1 AND RecNo = 503")
            << QStringLiteral("کد انبار");
        QTest::newRow("warehouse code too long")
            << QStringLiteral(
                   "UPDATE Tbl_Clr_DefineCellar SET CodeCellar = '1033' WHERE Company = 1 AND RecNo = 503")
            << QStringLiteral("کد انبار");
        QTest::newRow("warehouse code of digits and length")
            << QStringLiteral(
                   "UPDATE Tbl_Clr_DefineCellar SET CodeCellar = '109' WHERE Company = 1 AND RecNo = 503")
            << QString();
        // A warehouse whose places hold items or places keeps its code, title and active flag.
        const QString cellar =
            QStringLiteral("UPDATE Tbl_Clr_DefineCellar SET %1 WHERE Company = 1 AND RecNo = %2");
        QTest::newRow("code of a warehouse in use")
            << cellar.arg(QStringLiteral("CodeCellar = '108'"), QStringLiteral("500"))
            << QStringLiteral("انبار انتخابی");
        QTest::newRow("title of a warehouse in use")
            << cellar.arg(QStringLiteral("NameCellar = 'انبار نو'"), QStringLiteral("500"))
            << QStringLiteral("انبار انتخابی");
        QTest::newRow("active flag of a warehouse in use")
            << cellar.arg(QStringLiteral("Active = 0"), QStringLiteral("500"))
            << QStringLiteral("انبار انتخابی");
        QTest::newRow("other columns of a warehouse in use")
            << cellar.arg(QStringLiteral("NameCellar = NameCellar, Tel = '021'"), QStringLiteral("500"))
            << QString();
        QTest::newRow("title of a warehouse not in use")
            << cellar.arg(QStringLiteral("NameCellar = 'انبار نو'"), QStringLiteral("503")) << QString();
        const QString root = QStringLiteral(
            "(SELECT RecNo FROM Tbl_Clr_DefineGroupObject WHERE Company = 1 AND CodeGroup = '1')");
        QTest::newRow("group with sub-groups")
            << QStringLiteral(
                   "INSERT INTO Tbl_Clr_GroupObject (RecNo, Company, RNObject, RNGroup) VALUES (60, 1, 6, ") +
                   root + u')'
            << QStringLiteral("زیر شاخه");
        QTest::newRow("group without sub-groups")
            << QStringLiteral("INSERT INTO Tbl_Clr_GroupObject (RecNo, Company, RNObject, RNGroup) VALUES "
                              "(60, 1, 6, 900)")
            << QString();
        QTest::newRow("moved to a group with sub-groups")
            << QStringLiteral("UPDATE Tbl_Clr_GroupObject SET RNGroup = ") + root +
                   QStringLiteral(" WHERE Company = 1 AND RecNo = 1")
            << QStringLiteral("زیر شاخه");
        QTest::newRow("warehouse rights of another company's user")
            << QStringLiteral("INSERT INTO Tbl_Clr_PermissionCellar (RecNo, Company, RNCellar, UserID) "
                              "VALUES (60, 1, 503, 4)")
            << QStringLiteral("نام کاربر");
        QTest::newRow("warehouse rights of no user")
            << QStringLiteral("INSERT INTO Tbl_Clr_PermissionCellar (RecNo, Company, RNCellar, UserID) "
                              "VALUES (60, 1, 503, 99)")
            << QStringLiteral("نام کاربر");
        QTest::newRow("warehouse rights of a user of the company")
            << QStringLiteral("INSERT INTO Tbl_Clr_PermissionCellar (RecNo, Company, RNCellar, UserID) "
                              "VALUES (60, 1, 503, 2)")
            << QString();
    }
    void itemRulesForEveryWriter()
    {
        QFETCH(QString, sql);
        QFETCH(QString, refusal);
        // An item with a second unit its barcode counts in, for this case alone.
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Clr_DefineObject (RecNo, Company, CodeObject, NameObject, RNScruple, "
            "RNSecScruple, "
            "Each, Equal) VALUES (6, 1, '1000006', 'میخ', 101, 102, 1, 12);"
            "INSERT INTO Tbl_Clr_ObjectBarCode (RecNo, Company, RNObject, RNScruple, BarCode, Priority)"
            " VALUES (60, 1, 6, 102, '6260060', 1)")));
        const auto drop = qScopeGuard([] {
            pRestoreInstallation();
            fRun(QStringLiteral("DELETE FROM Tbl_Clr_ObjectBarCode WHERE RecNo = 60; "
                                "DELETE FROM Tbl_Clr_DefineObject WHERE RecNo = 6"));
        });
        pExpectRefusal(fTriedAsUser(5, sql), refusal);
    }

    // Only the primary company makes and deletes items, barcodes, warehouses, units and inventory kinds; the
    // others edit them and receive them from the head office their transfer settings name (the sender's key
    // in RefMaster).
    // Tried as a user of a company that is not the primary one, holding every right of the master data.
    void primaryCompanyOnly_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("branch");     // the company's transfer settings name its head office
        QTest::addColumn<QString>("refusal"); // a part of the server's message; empty: let through
        const QString item = QStringLiteral(
            "INSERT INTO Tbl_Clr_DefineObject (RecNo, Company, CodeObject, NameObject, RNScruple%1) "
            "VALUES (62, 1, '4000062', 'پرچ', 101%2)");
        const QString barcode = QStringLiteral(
            "INSERT INTO Tbl_Clr_ObjectBarCode (RecNo, Company, RNObject, RNScruple, BarCode, Priority%1) "
            "VALUES (62, 1, 4, 101, '6260062', 1%2)");
        const QString cellar = QStringLiteral(
            "INSERT INTO Tbl_Clr_DefineCellar (RecNo, Company, CodeCellar, NameCellar, CodeFormal%1) "
            "VALUES (509, 1, '109', 'تازه', '009'%2)");
        const QString received = QStringLiteral(", RefMaster"), sender = QStringLiteral(", 77");
        QTest::newRow("new item") << item.arg(QString(), QString()) << true << "ایجاد کالا تنها در شرکت اصلی";
        QTest::newRow("received item") << item.arg(received, sender) << true << "";
        QTest::newRow("received item, no head office")
            << item.arg(received, sender) << false << "ایجاد کالا تنها در شرکت اصلی";
        QTest::newRow("item edited")
            << "UPDATE Tbl_Clr_DefineObject SET LatinNameObject = 'Washer' WHERE Company = 1 AND RecNo = 4"
            << false << "";
        QTest::newRow("item deleted") << "DELETE FROM Tbl_Clr_DefineObject WHERE Company = 1 AND RecNo = 4"
                                      << true << "حذف کالا تنها در شرکت اصلی";
        QTest::newRow("new barcode") << barcode.arg(QString(), QString()) << true
                                     << "ایجاد بارکد تنها در شرکت اصلی";
        QTest::newRow("received barcode") << barcode.arg(received, sender) << true << "";
        QTest::newRow("barcode deleted")
            << "DELETE FROM Tbl_Clr_ObjectBarCode WHERE Company = 1 AND RecNo = 1" << true
            << "حذف بارکد تنها در شرکت اصلی";
        QTest::newRow("new warehouse")
            << cellar.arg(QString(), QString()) << true << "ایجاد انبار تنها در شرکت اصلی";
        QTest::newRow("received warehouse") << cellar.arg(received, sender) << true << "";
        QTest::newRow("warehouse edited")
            << "UPDATE Tbl_Clr_DefineCellar SET Tel = '021' WHERE Company = 1 AND RecNo = 503" << false << "";
        QTest::newRow("warehouse deleted")
            << "DELETE FROM Tbl_Clr_DefineCellar WHERE Company = 1 AND RecNo = 503" << true
            << "حذف انبار تنها در شرکت اصلی";
        QTest::newRow("new unit")
            << "INSERT INTO Tbl_Clr_DefineScruple (RecNo, Company, NameScruple) VALUES (700, 1, 'بشکه')"
            << true << "ایجاد واحد سنجش تنها در شرکت اصلی";
        QTest::newRow("received unit") << "INSERT INTO Tbl_Clr_DefineScruple (RecNo, Company, NameScruple, "
                                          "RefMaster) VALUES (700, 1, 'بشکه', "
                                          "77)"
                                       << true << "";
        QTest::newRow("unit deleted") << "DELETE FROM Tbl_Clr_DefineScruple WHERE Company = 1 AND RecNo = 99"
                                      << true << "حذف واحد سنجش تنها در شرکت اصلی";
        QTest::newRow("new inventory kind") << "INSERT INTO Tbl_Clr_DefineCellarKind (RecNo, Company, "
                                               "CodeKind, NameKind) VALUES (5, 1, '5', 'تازه')"
                                            << true << "ایجاد نوع موجودی تنها در شرکت اصلی";
        QTest::newRow("inventory kind deleted")
            << "DELETE FROM Tbl_Clr_DefineCellarKind WHERE Company = 1 AND RecNo = 3" << true
            << "حذف نوع موجودی تنها در شرکت اصلی";
        // Nor does the user make its company the primary one.
        QTest::newRow("company made primary")
            << "UPDATE Tbl_Main_DefineCompany SET IsPrimary = 1 WHERE CompanyID = 1" << true
            << "permission denied";
    }
    void primaryCompanyOnly()
    {
        QFETCH(QString, sql);
        QFETCH(bool, branch);
        QFETCH(QString, refusal);
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Main_DefineCompany SET IsPrimary = 0 WHERE CompanyID = 1")));
        if (branch)
            QVERIFY(
                fRun(QStringLiteral("INSERT INTO Clr.Tbl_TransferData (RecNo, Company, IsMaster) VALUES (1, "
                                    "1, 0)")));
        const auto restore = qScopeGuard([] {
            pRestoreInstallation();
            fRun(QStringLiteral("UPDATE Tbl_Main_DefineCompany SET IsPrimary = 1 WHERE CompanyID = 1;"
                                "DELETE FROM Clr.Tbl_TransferData WHERE Company = 1"));
        });
        pExpectRefusal(fTriedAsUser(6, sql), refusal);
    }

    // A warehouse's keeper is one of the company's persons or companies, or none; a keeper written before
    // stays while it is left as it was. Tried as a user's role with the warehouses' rights.
    void cellarKeeper_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("refused");
        const QString keeper = QStringLiteral(
            "UPDATE Tbl_Clr_DefineCellar SET CodeCellarage = '%1' WHERE Company = 1 AND RecNo = 503");
        QTest::newRow("a person") << keeper.arg(QStringLiteral("2001")) << false;
        QTest::newRow("a company") << keeper.arg(QStringLiteral("3001")) << false;
        QTest::newRow("none") << keeper.arg(QString()) << false;
        QTest::newRow("a cost centre") << keeper.arg(QStringLiteral("4001")) << true;
        QTest::newRow("another company's person") << keeper.arg(QStringLiteral("2002")) << true;
        QTest::newRow("no account") << keeper.arg(QStringLiteral("9999")) << true;
        QTest::newRow("new warehouse kept by a cost centre")
            << QStringLiteral(
                   "INSERT INTO Tbl_Clr_DefineCellar (RecNo, Company, CodeCellar, NameCellar, CodeFormal, "
                   "CodeCellarage) VALUES (509, 1, '109', 'تازه', '009', '4001')")
            << true;
        // As the window saves it: every column written again.
        QTest::newRow("a keeper of before left as it was")
            << QStringLiteral("UPDATE Tbl_Clr_DefineCellar SET CodeCellarage = CodeCellarage, Tel = '021' "
                              "WHERE Company = 1 AND RecNo = 501")
            << false;
    }
    void cellarKeeper()
    {
        QFETCH(QString, sql);
        QFETCH(bool, refused);
        pExpectRefusal(fTriedAsUser(6, sql), refused ? QStringLiteral("نام مسئول انبار نامعتبر") : QString());
    }

    // A user's new group is coded as its parent's code and a segment of its siblings' length (a first child
    // up to the item code length); a new place as its parent's code and two digits; an item joins a group
    // of its kind and a place whose warehouse holds its kind.
    void treeCodes_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("refusal"); // a part of the server's message; empty: let through
        const QString group = QStringLiteral(
            "INSERT INTO Tbl_Clr_DefineGroupObject (RecNo, Company, RNChild, CodeGroup, NameGroup) SELECT "
            "903, "
            "1, RecNo, '%1', 'تازه' FROM Tbl_Clr_DefineGroupObject WHERE Company = 1 AND CodeGroup = '%2'");
        const QString place = QStringLiteral("INSERT INTO Tbl_Clr_PhysicalPlace (RecNo, Company, RNChild, "
                                             "RNCellar, CodePhysical, NamePhysical) "
                                             "VALUES (5009, 1, 5001, 500, '%1', 'تازه')");
        QTest::newRow("group of its siblings' length")
            << group.arg(QStringLiteral("103"), QStringLiteral("1")) << "";
        QTest::newRow("group longer than its siblings")
            << group.arg(QStringLiteral("1003"), QStringLiteral("1")) << "فرمت استاندارد کد گروه 2";
        QTest::newRow("group shorter than its siblings")
            << group.arg(QStringLiteral("13"), QStringLiteral("1")) << "فرمت استاندارد کد گروه 2";
        QTest::newRow("group under another code")
            << group.arg(QStringLiteral("203"), QStringLiteral("1")) << "کد شاخه بالاتر";
        QTest::newRow("group of its parent's code")
            << group.arg(QStringLiteral("102"), QStringLiteral("102")) << "کد شاخه بالاتر";
        QTest::newRow("first child of one character")
            << group.arg(QStringLiteral("1025"), QStringLiteral("102")) << "";
        QTest::newRow("first child of the item code length")
            << group.arg(QStringLiteral("1021234567"), QStringLiteral("102")) << "";
        QTest::newRow("first child longer than the item code")
            << group.arg(QStringLiteral("10212345678"), QStringLiteral("102")) << "حداکثر 7";
        QTest::newRow("place of two digits") << place.arg(QStringLiteral("1010101")) << "";
        QTest::newRow("place of three digits")
            << place.arg(QStringLiteral("10101100")) << "فرمت استاندارد کد محل فیزیکی 2";
        QTest::newRow("place of one digit")
            << place.arg(QStringLiteral("101011")) << "فرمت استاندارد کد محل فیزیکی 2";
        QTest::newRow("place of letters")
            << place.arg(QStringLiteral("101010A")) << "فرمت استاندارد کد محل فیزیکی 2";
        QTest::newRow("place under another code") << place.arg(QStringLiteral("1020101")) << "کد شاخه بالاتر";
        // Items join groups of their kind and places whose warehouse holds it (item 63 is of kind 4).
        const QString member =
            QStringLiteral("INSERT INTO %1 (RecNo, Company, RNObject, %2) VALUES (60, 1, %3)");
        const QString groups = QStringLiteral("Tbl_Clr_GroupObject"), inGroup = QStringLiteral("RNGroup");
        const QString places = QStringLiteral("Tbl_Clr_PhysicalPlaceObject"),
                      inPlace = QStringLiteral("RNPhysical");
        QTest::newRow("item in a group of its kind")
            << member.arg(groups, inGroup, QStringLiteral("4, 902")) << "";
        QTest::newRow("item in a group of another kind")
            << member.arg(groups, inGroup, QStringLiteral("63, 902")) << "از نوع موجودی این گروه نیست";
        QTest::newRow("item in a place of a warehouse of its kind")
            << member.arg(places, inPlace, QStringLiteral("4, 5001")) << "";
        QTest::newRow("item in a place of a warehouse of another kind")
            << member.arg(places, inPlace, QStringLiteral("63, 5001")) << "کالای این نوع را نمی پذیرد";
        QTest::newRow("place's item changed for another kind's")
            << QStringLiteral(
                   "UPDATE Tbl_Clr_PhysicalPlaceObject SET RNObject = 63 WHERE Company = 1 AND RecNo = 1")
            << "کالای این نوع را نمی پذیرد";
    }
    void treeCodes()
    {
        QFETCH(QString, sql);
        QFETCH(QString, refusal);
        QVERIFY(
            fRun(QStringLiteral("INSERT INTO Tbl_Clr_DefineObject (RecNo, Company, CodeObject, NameObject, "
                                "RNScruple) VALUES (63, 1, '4000063', 'پرچ', 101) ON CONFLICT DO NOTHING")));
        const auto drop = qScopeGuard([] {
            pRestoreInstallation();
            fRun(QStringLiteral("DELETE FROM Tbl_Clr_DefineObject WHERE Company = 1 AND RecNo = 63"));
        });
        pExpectRefusal(fTriedAsUser(6, sql), refusal);
    }

    // The routines of the windows that pick or type a warehouse ask the server: a typed code the rights do
    // not give is refused as a picked one would be, and the pick list holds only what the rights give.
    void warehouseByCode()
    {
        QCOMPARE(fConnectAs(1, 3, Password), QString());
        ScriptedResponder::start();
        QCOMPARE(fCellarByCode(QStringLiteral("101"), QStringLiteral("InsertDocument")), 500);
        QCOMPARE(fShownMessages(), QStringList());
        QCOMPARE(fCellarByCode(QStringLiteral("102"), QStringLiteral("InsertDocument")), 0);
        QCOMPARE(fCellarByCode(QStringLiteral("109"), QStringLiteral("InsertDocument")), 0);
        const QStringList shown = fShownMessages();
        ScriptedResponder::stop();
        QCOMPARE(shown.size(), 2);
        QVERIFY2(shown[0].contains(QStringLiteral("برای انبار انتخابی دسترسی ندارید.")),
                 qPrintable(shown[0]));
        QVariantList values{Session.CompanyCode};
        const QString condition = fUserCellarsCondition(QStringLiteral("InsertDocument"), values);
        QSqlQuery q(QSqlDatabase::database(Connection::Main));
        q.prepare(QStringLiteral("SELECT string_agg(CodeCellar, ',' ORDER BY CodeCellar) FROM "
                                 "Tbl_Clr_DefineCellar WHERE Company = ?") +
                  condition);
        for (const QVariant &v : values)
            q.addBindValue(v);
        QVERIFY2(q.exec() && q.next(), qPrintable(q.lastError().text()));
        QCOMPARE(q.value(0).toString(), QStringLiteral("101"));
    }

    // An empty warehouse picker names the window that mends it: the warehouse window when the company has
    // none, its access rights when the user holds none; a user with a warehouse is told nothing.
    void emptyWarehousePickersSayWhy_data()
    {
        QTest::addColumn<int>("company");
        QTest::addColumn<int>("user");
        QTest::addColumn<QString>("reason");
        QTest::newRow("a user with warehouses") << 1 << 3 << "";
        QTest::newRow("a user without rights")
            << 1 << 2
            << "شما به هیچ انباری دسترسی ندارید؛ این دسترسی در «انبار و حسابداري انبار» → «انبار» → «انبار» "
               "با "
               "«حقوق دسترسي» داده می شود: از مدیر سیستم بخواهید آن را به شما بدهد.";
        QTest::newRow("a company without warehouses")
            << 2 << 4
            << "انباری تعریف نشده است؛ انبارها در «انبار و حسابداري انبار» → «انبار» → «انبار» تعریف می شوند: "
               "اگر این پنجره در دسترس شما نیست، از مدیر سیستم بخواهید آن را تعریف کند.";
    }
    void emptyWarehousePickersSayWhy()
    {
        QFETCH(int, company);
        QFETCH(int, user);
        QFETCH(QString, reason);
        QCOMPARE(fConnectAs(company, user, Password), QString());
        Session.CompanyCode = company;
        const QString given = fCellarsEmptyReason();
        Session.CompanyCode = 1;
        QCOMPARE(given, reason);
    }

    // Document rows that name a barcode or a physical place keep it, for every writer and inside the
    // deleting statement, also when the place would go with its warehouse or the barcode with others of
    // one statement; tables come into the check as soon as they exist.
    void keysInUse_data()
    {
        QTest::addColumn<QString>("remove");
        QTest::addColumn<QString>("use"); // the document row of company 1: barcode, place, warehouse
        QTest::addColumn<QString>("message");
        const QString root503 = QStringLiteral(
            "(SELECT RecNo FROM Tbl_Clr_PhysicalPlace WHERE Company = 1 AND RNCellar = 503 AND RNChild = 0)");
        QTest::newRow("barcode") << "DELETE FROM Tbl_Clr_ObjectBarCode WHERE Company = 1 AND RecNo = 1"
                                 << "1, NULL, NULL"
                                 << "این بارکد در اسناد استفاده شده است";
        QTest::newRow("barcodes in one statement")
            << "DELETE FROM Tbl_Clr_ObjectBarCode WHERE Company = 1"
            << "1, NULL, NULL"
            << "این بارکد در اسناد استفاده شده است";
        QTest::newRow("place") << "DELETE FROM Tbl_Clr_PhysicalPlace WHERE Company = 1 AND RecNo = 5001"
                               << "NULL, 5001, NULL"
                               << "این محل فیزیکی در اسناد استفاده شده است";
        QTest::newRow("place with its warehouse")
            << "DELETE FROM Tbl_Clr_DefineCellar WHERE Company = 1 AND RecNo = 503"
            << "NULL, " + root503 + ", NULL"
            << "این محل فیزیکی در اسناد استفاده شده است";
        QTest::newRow("warehouse") << "DELETE FROM Tbl_Clr_DefineCellar WHERE Company = 1 AND RecNo = 503"
                                   << "NULL, NULL, 503"
                                   << "انبار انتخابی در عملیات انبار استفاده شده است.";
    }
    void keysInUse()
    {
        QFETCH(QString, remove);
        QFETCH(QString, use);
        QFETCH(QString, message);
        struct Drop
        {
            ~Drop() { fRun(QStringLiteral("DROP TABLE IF EXISTS Clr.Tbl_DetailProbe")); }
        } drop;
        const auto removable = [&] {
            const bool done = fRun(QStringLiteral("BEGIN; %1; ROLLBACK").arg(remove));
            if (!done) fRun(QStringLiteral("ROLLBACK"));
            return done;
        };
        // Free before any document names them.
        QVERIFY(removable());
        QVERIFY(fRun(QStringLiteral(
            "CREATE TABLE Clr.Tbl_DetailProbe (Company integer, RNBarcode integer, DRNPhysical integer, "
            "RNCellar integer); INSERT INTO Clr.Tbl_DetailProbe VALUES (2, 1, 5001, 503)")));
        // Another company's rows do not count.
        QVERIFY(removable());
        QVERIFY(fRun(QStringLiteral("INSERT INTO Clr.Tbl_DetailProbe VALUES (1, %1)").arg(use)));
        QSqlQuery q(QSqlDatabase::database(TestDatabase::Installation, false));
        QVERIFY(!q.exec(remove));
        QVERIFY2(q.lastError().text().contains(message), qPrintable(q.lastError().text()));
    }

    // One table of quantities, run through the panel's routine and the server's: the same figures.
    void quantities_data()
    {
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<bool>("inMain");
        QTest::addColumn<QString>("each");
        QTest::addColumn<QString>("equal");
        QTest::addColumn<bool>("hasSecond");
        QTest::addColumn<QString>("primary");
        QTest::addColumn<QString>("second");
        QTest::newRow("dozens, main unit") << "24" << true << "12"
                                           << "1" << true << "24"
                                           << "2";
        QTest::newRow("dozens, second unit") << "24" << false << "12"
                                             << "1" << true << "288"
                                             << "24";
        QTest::newRow("one third") << "1" << false << "1"
                                   << "3" << true << "0.333333"
                                   << "1";
        QTest::newRow("two thirds, half up") << "2" << false << "1"
                                             << "3" << true << "0.666667"
                                             << "2";
        QTest::newRow("no second unit") << "5" << true << "0"
                                        << "0" << false << "5"
                                        << "0";
        QTest::newRow("second with Equal 0") << "3" << false << "2.5"
                                             << "0" << true << "7.5"
                                             << "3";
        QTest::newRow("half at the seventh place") << "0.0000005" << true << "1"
                                                   << "1" << true << "0.000001"
                                                   << "0.000001";
        QTest::newRow("negative half") << "-0.0000005" << true << "1"
                                       << "1" << true << "-0.000001"
                                       << "-0.000001";
        QTest::newRow("large") << "123456789.123456" << false << "7"
                               << "3" << true << "288065841.288064"
                               << "123456789.123456";
    }
    void quantities()
    {
        QFETCH(QString, quantity);
        QFETCH(bool, inMain);
        QFETCH(QString, each);
        QFETCH(QString, equal);
        QFETCH(bool, hasSecond);
        QFETCH(QString, primary);
        QFETCH(QString, second);
        const UnitQuantities panel =
            fConvertQuantity(*Decimal::fromText(quantity), inMain,
                             {*Decimal::fromText(each), *Decimal::fromText(equal), hasSecond});
        QCOMPARE(panel.primary.toString(), primary);
        QCOMPARE(panel.second.toString(), second);
        const QString server =
            fValue(QStringLiteral("SELECT trim_scale(PriValue) || '|' || trim_scale(ForValue) FROM "
                                  "dbo.Fun_Clr_ConvertQuantity(?::numeric, ?, ?::numeric, ?::numeric, ?)"),
                   {quantity, inMain, each, equal, hasSecond});
        QCOMPARE(server, primary + u'|' + second);
    }

    // The tolerance range: both ends included, each rounded once.
    void toleranceRange()
    {
        const QuantityRange range = fToleranceRange(*Decimal::fromText(u"24"), 5);
        QCOMPARE(range.upper.toString(), QStringLiteral("25.2"));
        QCOMPARE(range.lower.toString(), QStringLiteral("22.8"));
        QVERIFY(range.contains(*Decimal::fromText(u"25.2")));
        QVERIFY(range.contains(*Decimal::fromText(u"22.8")));
        QVERIFY(!range.contains(*Decimal::fromText(u"25.21")));
        QCOMPARE(fQuantityFromText(QStringLiteral("1,250")).toString(), QStringLiteral("1250"));
    }

    // A warehouse a user makes or keeps holds an inventory kind when its transaction commits; a received
    // one may come without. Warehouse 510 holds two kinds (1 and 3).
    void cellarHoldsKind_data()
    {
        QTest::addColumn<QString>("sql"); // committed
        QTest::addColumn<bool>("refused");
        const QString cellar = QStringLiteral(
            "INSERT INTO Tbl_Clr_DefineCellar (RecNo, Company, CodeCellar, NameCellar, CodeFormal%1) VALUES "
            "(509, 1, '109', 'تازه', '009'%2);");
        const QString kind = QStringLiteral(
            "INSERT INTO Tbl_Clr_CellarKind (RecNo, Company, RefCellar, RefKind) VALUES (30, 1, 509, 1);");
        QTest::newRow("new warehouse without a kind") << cellar.arg(QString(), QString()) << true;
        QTest::newRow("new warehouse with a kind") << cellar.arg(QString(), QString()) + kind << false;
        QTest::newRow("received warehouse without a kind")
            << cellar.arg(QStringLiteral(", RefMaster"), QStringLiteral(", 77")) << false;
        QTest::newRow("one of two kinds taken off")
            << QStringLiteral("DELETE FROM Tbl_Clr_CellarKind WHERE Company = 1 AND RecNo = 31;") << false;
        QTest::newRow("every kind taken off")
            << QStringLiteral("DELETE FROM Tbl_Clr_CellarKind WHERE Company = 1 AND RefCellar = 510;")
            << true;
        QTest::newRow("the kinds moved to another warehouse")
            << QStringLiteral(
                   "UPDATE Tbl_Clr_CellarKind SET RefCellar = 501 WHERE Company = 1 AND RefCellar = 510;")
            << true;
        QTest::newRow("warehouse deleted with its kinds")
            << QStringLiteral("DELETE FROM Tbl_Clr_CellarKind WHERE Company = 1 AND RefCellar = 510;"
                              "DELETE FROM Tbl_Clr_PhysicalPlace WHERE Company = 1 AND RNCellar = 510;"
                              "DELETE FROM Tbl_Clr_DefineCellar WHERE Company = 1 AND RecNo = 510;")
            << false;
    }
    void cellarHoldsKind()
    {
        QFETCH(QString, sql);
        QFETCH(bool, refused);
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Clr_DefineCellar (RecNo, Company, CodeCellar, "
                                    "NameCellar, CodeFormal) VALUES (510, 1, "
                                    "'110', 'انبار د', '010');"
                                    "INSERT INTO Tbl_Clr_CellarKind (RecNo, Company, RefCellar, RefKind) "
                                    "VALUES (31, 1, 510, 1), (32, 1, "
                                    "510, 3)")));
        const auto drop = qScopeGuard([] {
            pRestoreInstallation();
            fRun(QStringLiteral(
                "DELETE FROM Tbl_Clr_CellarKind WHERE Company = 1 AND RefCellar IN (501, 509, 510);"
                "DELETE FROM Tbl_Clr_PhysicalPlace WHERE Company = 1 AND RNCellar IN (509, 510);"
                "DELETE FROM Tbl_Clr_DefineCellar WHERE Company = 1 AND RecNo IN (509, 510)"));
        });
        QCOMPARE(fConnectAs(1, 6, Password), QString());
        QCOMPARE(fAsUser(QStringLiteral("BEGIN")), QString());
        for (const QString &statement : sql.split(u';', Qt::SkipEmptyParts))
            QCOMPARE(fAsUser(statement), QString());
        const QString error = fAsUser(QStringLiteral("COMMIT"));
        pExpectRefusal(error, refused ? QStringLiteral("نوع موجودی نامعتبر") : QString());
    }

    // Warehouses that share an inventory kind have different titles, spaces ignored, whoever writes: when a
    // warehouse takes a kind and when its title changes. In another kind the title may stand again.
    void cellarTitleWithinKind_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("asUser");
        QTest::addColumn<bool>("refused");
        const QString takeKind = QStringLiteral(
            "INSERT INTO Tbl_Clr_CellarKind (RecNo, Company, RefCellar, RefKind) VALUES (9, 1, 503, %1)");
        const QString rename = QStringLiteral(
            "UPDATE Tbl_Clr_DefineCellar SET NameCellar = '%1' WHERE Company = 1 AND RecNo = 503");
        for (const bool asUser : {false, true}) {
            const char *who = asUser ? "user" : "installation";
            QTest::addRow("%s: takes a kind whose warehouse has the title", who)
                << rename.arg(QStringLiteral("انبارالف")) + u';' + takeKind.arg(1) << asUser << true;
            QTest::addRow("%s: renamed to a title of its kind", who)
                << takeKind.arg(1) + u';' + rename.arg(QStringLiteral(" انبار  الف")) << asUser << true;
            QTest::addRow("%s: the title in another kind", who)
                << rename.arg(QStringLiteral("انبار الف")) + u';' + takeKind.arg(3) << asUser << false;
        }
    }
    void cellarTitleWithinKind()
    {
        QFETCH(QString, sql);
        QFETCH(bool, asUser);
        QFETCH(bool, refused);
        QVERIFY(fRun(
            QStringLiteral("INSERT INTO Tbl_Main_DefineAccessUser SELECT 1, 3, r FROM unnest(ARRAY[1023, "
                           "1024, 1037]) r ON CONFLICT DO NOTHING")));
        if (asUser) QCOMPARE(fConnectAs(1, 3, Password), QString());
        QSqlQuery q(asUser ? QSqlDatabase::database(Connection::Main)
                           : QSqlDatabase::database(TestDatabase::Installation, false));
        QVERIFY(q.exec(QStringLiteral("BEGIN")));
        bool done = true;
        for (const QString &statement : sql.split(u';'))
            done = done && q.exec(statement);
        const QString error = q.lastError().text();
        QVERIFY(q.exec(QStringLiteral("ROLLBACK")));
        QVERIFY2(done == !refused, qPrintable(error));
        if (refused) QVERIFY2(error.contains(QStringLiteral("نام انبار تکراري مي باشد")), qPrintable(error));
    }

    // A warehouse keeps an inventory kind that its documents' kinds take (a purchase receipt in 500, a
    // transfer from 501), as its own warehouse or as the counterpart, for a keeper with the warehouse rights
    // and for the installation alike; a kind no document's kind takes goes.
    void kindLinkInUse_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("asUser");
        QTest::addColumn<bool>("refused");
        for (const bool asUser : {false, true}) {
            const char *who = asUser ? "user" : "installation";
            QTest::addRow("%s: the kind its document's kind takes", who)
                << "DELETE FROM Tbl_Clr_CellarKind WHERE RefCellar = 500 AND RefKind = 1" << asUser << true;
            QTest::addRow("%s: every kind of the warehouse", who)
                << "DELETE FROM Tbl_Clr_CellarKind WHERE RefCellar = 500" << asUser << true;
            QTest::addRow("%s: the link moved to another warehouse", who)
                << "UPDATE Tbl_Clr_CellarKind SET RefCellar = 503 WHERE RefCellar = 500 AND RefKind = 1"
                << asUser << true;
            QTest::addRow("%s: the counterpart warehouse's kind", who)
                << "DELETE FROM Tbl_Clr_CellarKind WHERE RefCellar = 501 AND RefKind = 1" << asUser << true;
            QTest::addRow("%s: a kind no document's kind takes", who)
                << "DELETE FROM Tbl_Clr_CellarKind WHERE RefCellar = 500 AND RefKind = 9" << asUser << false;
        }
    }
    void kindLinkInUse()
    {
        QFETCH(QString, sql);
        QFETCH(bool, asUser);
        QFETCH(bool, refused);
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineAccessUser SELECT 1, 3, r FROM unnest(ARRAY[1023, 1024]) r "
            "ON CONFLICT DO NOTHING;"
            "INSERT INTO Tbl_Clr_DefineCellarKind (RecNo, Company, CodeKind, NameKind) VALUES (9, 1, '9', "
            "'امانی');"
            "INSERT INTO Tbl_Clr_CellarKind (RecNo, Company, RefCellar, RefKind) VALUES (20, 1, 500, 9), "
            "(21, 1, 501, 1);"
            "INSERT INTO Tbl_Clr_HeadDocument (Company, RecNo, FiscalYear, IndexDocument, DocumentNo, "
            "DocumentDate, RNCellar, RNFormal) VALUES (1, 7000, '1403/01/01', 1002, 1, '1403/01/05', 500, "
            "NULL), (1, 7001, '1403/01/01', 1007, 2, '1403/01/05', 503, 501)")));
        if (asUser) QCOMPARE(fConnectAs(1, 3, Password), QString());
        QSqlQuery q(asUser ? QSqlDatabase::database(Connection::Main)
                           : QSqlDatabase::database(TestDatabase::Installation, false));
        QVERIFY(q.exec(QStringLiteral("BEGIN")));
        const bool done = q.exec(sql);
        const QString error = q.lastError().text();
        const int rows = q.numRowsAffected();
        QVERIFY(q.exec(QStringLiteral("ROLLBACK")));
        QVERIFY(fRun(
            QStringLiteral("DELETE FROM Tbl_Clr_HeadDocument WHERE Company = 1 AND RecNo IN (7000, 7001);"
                           "DELETE FROM Tbl_Clr_CellarKind WHERE Company = 1 AND RecNo IN (20, 21);"
                           "DELETE FROM Tbl_Clr_DefineCellarKind WHERE Company = 1 AND RecNo = 9")));
        QVERIFY2(done == !refused, qPrintable(error));
        if (refused)
            QVERIFY2(error.contains(QStringLiteral("در اسناد این انبار استفاده شده است.")),
                     qPrintable(error));
        else
            QCOMPARE(rows, 1);
    }

    // A warehouse's detail code that a voucher line carries (naming the warehouse, or by the code) is not
    // changed by anyone; one no voucher carries is.
    void detailCodeInVouchers_data()
    {
        QTest::addColumn<int>("warehouse");
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("asUser");
        QTest::addColumn<bool>("refused");
        const QString formal = QStringLiteral("CodeFormal = '0099'");
        for (const bool asUser : {false, true}) {
            const char *who = asUser ? "user" : "installation";
            QTest::addRow("%s: a line names the warehouse", who) << 500 << formal << asUser << true;
            QTest::addRow("%s: a line carries the code", who) << 501 << formal << asUser << true;
            // A warehouse without a detail code of its own is known in the ledger by its warehouse code.
            QTest::addRow("%s: a line carries the warehouse code", who)
                << 504 << QStringLiteral("CodeCellar = '0104'") << asUser << true;
            QTest::addRow("%s: no line", who) << 503 << formal << asUser << false;
        }
    }
    void detailCodeInVouchers()
    {
        QFETCH(int, warehouse);
        QFETCH(QString, change);
        QFETCH(bool, asUser);
        QFETCH(bool, refused);
        for (const char *statement :
             {"INSERT INTO Tbl_Main_DefineAccessUser SELECT 1, 3, 1024 ON CONFLICT DO NOTHING",
              "INSERT INTO Tbl_Clr_DefineCellar (RecNo, Company, CodeCellar, NameCellar) VALUES "
              "(504, 1, '104', 'انبار ه') ON CONFLICT DO NOTHING",
              "DELETE FROM Tbl_Acc_DetailDocumentAccounting", "DELETE FROM Tbl_Acc_HeadDocumentAccounting",
              "INSERT INTO Tbl_Acc_HeadDocumentAccounting (Company, RecNo, FiscalYear, DocumentNo, AdvertNo, "
              "DocumentDate) VALUES (1, 1, '1403/01/01', 1, 1, '1403/01/02')",
              "INSERT INTO Tbl_Acc_DetailDocumentAccounting (Company, DRecNo, RefRecNo, RNCellar, CodeFormal)"
              " VALUES (1, 1, 1, 500, '001'), (1, 2, 1, NULL, '002'), (1, 3, 1, NULL, '104')"})
            QVERIFY(fRun(QString::fromUtf8(statement)));
        if (asUser) QCOMPARE(fConnectAs(1, 3, Password), QString());
        QSqlQuery q(asUser ? QSqlDatabase::database(Connection::Main)
                           : QSqlDatabase::database(TestDatabase::Installation, false));
        QVERIFY(q.exec(QStringLiteral("BEGIN")));
        const bool done =
            q.exec(QStringLiteral("UPDATE Tbl_Clr_DefineCellar SET %1 WHERE Company = 1 AND RecNo = %2")
                       .arg(change)
                       .arg(warehouse));
        const QString error = q.lastError().text();
        const int changed = q.numRowsAffected();
        QVERIFY(q.exec(QStringLiteral("ROLLBACK")));
        QCOMPARE(done, !refused);
        if (refused)
            QVERIFY2(error.contains(QStringLiteral("کد تفضیلی در اسناد حسابداری استفاده شده است.")),
                     qPrintable(error));
        else
            QCOMPARE(changed, 1);
    }

    // Below the warehouses' roots places change only while the company keeps them, whoever writes; the roots
    // follow their warehouses whatever the switch.
    void placesNeedTheSwitch_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("asUser");
        QTest::addColumn<bool>("refused");
        const char *statements[][2] = {
            {"new place",
             "INSERT INTO Tbl_Clr_PhysicalPlace (RecNo, Company, RNChild, RNCellar, CodePhysical, "
             "NamePhysical, Router) VALUES (5002, 1, 5001, 500, '1010101', 'طبقه', '{5002}')"},
            {"renamed place", "UPDATE Tbl_Clr_PhysicalPlace SET NamePhysical = 'قفسه نو' WHERE RecNo = 5001"},
            {"deleted place", "DELETE FROM Tbl_Clr_PhysicalPlace WHERE RecNo = 5001"},
            // One not in use: a used warehouse keeps its title.
            {"warehouse renamed with its root",
             "UPDATE Tbl_Clr_DefineCellar SET NameCellar = 'انبار ج نو' WHERE Company = 1 AND RecNo = 503"},
        };
        for (const bool asUser : {false, true})
            for (const auto &[name, sql] : statements)
                QTest::addRow("%s: %s", asUser ? "user" : "installation", name)
                    << QString::fromUtf8(sql) << asUser << !QByteArray(name).startsWith("warehouse");
    }
    void placesNeedTheSwitch()
    {
        QFETCH(QString, sql);
        QFETCH(bool, asUser);
        QFETCH(bool, refused);
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineAccessUser SELECT 1, 3, r FROM unnest(ARRAY[1024, 1036, "
            "1037, 1038]) r ON CONFLICT DO NOTHING;"
            "UPDATE Main.Tbl_System SET UpdateReplication = 0 WHERE Company = 1")));
        if (asUser) QCOMPARE(fConnectAs(1, 3, Password), QString());
        QSqlQuery q(asUser ? QSqlDatabase::database(Connection::Main)
                           : QSqlDatabase::database(TestDatabase::Installation, false));
        QVERIFY(q.exec(QStringLiteral("BEGIN")));
        const bool done = q.exec(sql);
        const QString error = q.lastError().text();
        QVERIFY(q.exec(QStringLiteral("ROLLBACK")));
        QVERIFY(fRun(QStringLiteral("UPDATE Main.Tbl_System SET UpdateReplication = 1 WHERE Company = 1")));
        QVERIFY2(done == !refused, qPrintable(error));
        if (refused)
            QVERIFY2(error.contains(QStringLiteral("محل فیزیکی برای شما فعال نیست")), qPrintable(error));
    }

    // Two sessions at once: the first's statements run in its open transaction, the second's wait for it and
    // are refused once it commits. Both run under the installation role: the rules hold for every writer.
    void concurrentSaves_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("refusal");
        const QString title =
            QStringLiteral("UPDATE Tbl_Clr_DefineCellar SET NameCellar = 'انبار د' WHERE "
                           "Company = 1 AND RecNo = %1;"
                           "INSERT INTO Tbl_Clr_CellarKind (RecNo, Company, RefCellar, RefKind) "
                           "VALUES (%2, 1, %1, 1)");
        QTest::newRow("one warehouse title")
            << title.arg(503).arg(9) << title.arg(501).arg(10) << "نام انبار تکراري مي باشد";
        const QString line = QStringLiteral(
            "INSERT INTO Tbl_Acc_HeadDocumentAccounting (Company, RecNo, FiscalYear, DocumentNo, AdvertNo, "
            "DocumentDate) VALUES (1, 1, '1403/01/01', 1, 1, '1403/01/02');"
            "INSERT INTO Tbl_Acc_DetailDocumentAccounting (Company, DRecNo, RefRecNo, RNCellar, CodeFormal) "
            "VALUES (1, 1, 1, 503, '003')");
        const QString code = QStringLiteral(
            "UPDATE Tbl_Clr_DefineCellar SET CodeFormal = '0099' WHERE Company = 1 AND RecNo = 503");
        QTest::newRow("voucher, then the detail code")
            << line << code << "کد تفضیلی در اسناد حسابداری استفاده شده است.";
        QTest::newRow("detail code, then the voucher") << code << line << "کد تفضیلی انبار تغییر کرده است";
        // A line that names the warehouse by its detail code alone holds it all the same.
        QString byCode = line;
        byCode.replace(QStringLiteral("RNCellar, CodeFormal) VALUES (1, 1, 1, 503, '003')"),
                       QStringLiteral("CodeFormal) VALUES (1, 1, 1, '003')"));
        QTest::newRow("voucher by the code, then the detail code")
            << byCode << code << "کد تفضیلی در اسناد حسابداری استفاده شده است.";
        // A barcode deleted while a document row naming it is saved: whichever comes second waits for the
        // first and is refused, the deletion by the barcode's use check, the row by its barcode's key.
        const QString row = QStringLiteral(
            "INSERT INTO Tbl_Clr_HeadDocument (Company, RecNo, DocumentNo, FiscalYear, DocumentDate, "
            "IndexDocument, RNCellar) VALUES (1, 70, 70, '1403/01/01', '1403/01/01', 1002, 500);"
            "INSERT INTO Tbl_Clr_DetailDocument (Company, DRecNo, RefRecNo, DIndexDocument, RNObject, RNScruple, "
            "RNBarCode, PriValue, DRNCellar) VALUES (1, 70, 70, 1002, 1, 101, 70, 1, 500)");
        const QString barcode = QStringLiteral("DELETE FROM Tbl_Clr_ObjectBarCode WHERE Company = 1 AND RecNo = 70");
        QTest::newRow("document row, then its barcode deleted")
            << row << barcode << "این بارکد در اسناد استفاده شده است";
        QTest::newRow("barcode deleted, then a document row naming it")
            << barcode << row << "tbl_clr_detaildocument_barcode";
        // The same for a place: its deletion by its use check, the row by its place's key.
        QString placed = row;
        placed.replace(QStringLiteral("RNBarCode, PriValue, DRNCellar) VALUES (1, 70, 70, 1002, 1, 101, 70,"),
                       QStringLiteral("RNPhysical, PriValue, DRNCellar) VALUES (1, 70, 70, 1002, 1, 101, 70,"));
        const QString place = QStringLiteral("DELETE FROM Tbl_Clr_PhysicalPlace WHERE Company = 1 AND RecNo = 70");
        QTest::newRow("document row, then its place deleted")
            << placed << place << "این محل فیزیکی در اسناد استفاده شده است";
        QTest::newRow("place deleted, then a document row naming it")
            << place << placed << "tbl_clr_detaildocument_place";
    }
    void concurrentSaves()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QString, refusal);
        const auto reset = [] {
            return fRun(QStringLiteral(
                "DELETE FROM Tbl_Acc_DetailDocumentAccounting; DELETE FROM Tbl_Acc_HeadDocumentAccounting;"
                "DELETE FROM Tbl_Clr_CellarKind WHERE RecNo IN (9, 10);"
                "UPDATE Tbl_Clr_DefineCellar SET CodeFormal = '003', NameCellar = 'انبار ج' WHERE RecNo = "
                "503;"
                "UPDATE Tbl_Clr_DefineCellar SET NameCellar = 'انبار ب' WHERE RecNo = 501;"
                "DELETE FROM Tbl_Clr_DetailDocument WHERE Company = 1 AND DRecNo = 70;"
                "DELETE FROM Tbl_Clr_HeadDocument WHERE Company = 1 AND RecNo = 70;"
                "DELETE FROM Clr.Tbl_Stock WHERE Company = 1 AND RNPhysical = 70;"
                "INSERT INTO Tbl_Clr_ObjectBarCode (RecNo, Company, RNObject, RNScruple, BarCode, Priority) "
                "VALUES (70, 1, 1, 101, '6260070', 9) ON CONFLICT (Company, RecNo) DO NOTHING;"
                "INSERT INTO Tbl_Clr_PhysicalPlace (RecNo, Company, RNChild, RNCellar, CodePhysical, NamePhysical, "
                "Router) SELECT 70, 1, RecNo, 500, '10170', 'قفسه ۷۰', Router || '{70}' FROM Tbl_Clr_PhysicalPlace "
                "WHERE Company = 1 AND RNCellar = 500 AND RNChild = 0 ON CONFLICT (Company, RecNo) DO NOTHING"));
        };
        QVERIFY(reset());
        QSqlQuery q(QSqlDatabase::database(TestDatabase::Installation, false));
        QVERIFY(q.exec(QStringLiteral("BEGIN")));
        for (const QString &statement : first.split(u';'))
            QVERIFY2(q.exec(statement), qPrintable(q.lastError().text()));
        QString secondError = QStringLiteral("not run");
        std::thread other([&] {
            {
                if (!fOpenConnection(QStringLiteral("second"), TestDatabase::fInstallationTarget()).isEmpty())
                    return;
                QSqlQuery q2(QSqlDatabase::database(QStringLiteral("second")));
                q2.exec(QStringLiteral("BEGIN"));
                secondError.clear();
                for (const QString &statement : second.split(u';'))
                    if (!q2.exec(statement)) {
                        secondError = q2.lastError().text();
                        break;
                    }
                q2.exec(QStringLiteral("ROLLBACK"));
            }
            QSqlDatabase::removeDatabase(QStringLiteral("second"));
        });
        const bool waiting = fAwaitLockWait();
        QVERIFY(q.exec(QStringLiteral("COMMIT")));
        other.join();
        // Nothing names a barcode or a place that is gone.
        QVERIFY(q.exec(QStringLiteral("SELECT count(*) FROM Tbl_Clr_DetailDocument d WHERE (d.RNBarCode IS NOT NULL "
                                      "AND NOT EXISTS (SELECT 1 FROM Tbl_Clr_ObjectBarCode b WHERE b.Company = "
                                      "d.Company AND b.RecNo = d.RNBarCode)) OR (d.RNPhysical IS NOT NULL AND NOT "
                                      "EXISTS (SELECT 1 FROM Tbl_Clr_PhysicalPlace p WHERE p.Company = d.Company "
                                      "AND p.RecNo = d.RNPhysical))")));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 0);
        QVERIFY(reset());
        QVERIFY2(waiting, qPrintable(secondError));
        QVERIFY2(secondError.contains(refusal), qPrintable(secondError));
    }

    // The item list function: the session's company only, the barcodes of the priority asked, the first
    // place and the group path, and, while the user has items picked for printing, only those.
    void itemList_data()
    {
        QTest::addColumn<int>("user"); // 0: the installation's role
        QTest::addColumn<int>("company");
        QTest::addColumn<int>("priority");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("expected");
        QTest::newRow("every kind") << 0 << 1 << 1 << "%%"
                                    << "1000001:6260001:: 1000002::انبار الف:مواد->پیچ ها 1000004:::";
        QTest::newRow("another priority") << 0 << 1 << 2 << ""
                                          << "1000001::: 1000002::انبار الف:مواد->پیچ ها 1000004:::";
        QTest::newRow("a kind with no items") << 0 << 1 << 1 << "4"
                                              << "";
        QTest::newRow("picked for printing") << 3 << 1 << 1 << "%%"
                                             << "1000002::انبار الف:مواد->پیچ ها";
        QTest::newRow("another user of the company") << 2 << 1 << 1 << "%%"
                                                     << "1000001:6260001:: 1000002::انبار الف:مواد->پیچ ها "
                                                        "1000004:::";
        QTest::newRow("another company's user naming company 1") << 4 << 1 << 1 << "%%"
                                                                 << "";
    }
    void itemList()
    {
        QFETCH(int, user);
        QFETCH(int, company);
        QFETCH(int, priority);
        QFETCH(QString, kind);
        QFETCH(QString, expected);
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Clr_TempListRecNo; INSERT INTO Tbl_Clr_TempListRecNo "
                                    "(Company, UserID, RecNo) VALUES (1, 3, 2)")));
        const QString sql =
            QStringLiteral("SELECT coalesce(string_agg(CodeObject || ':' || coalesce(BarCode, '') || ':' || "
                           "coalesce(NamePhysical, '') || ':' || coalesce(RouterObject, ''), ' ' ORDER BY "
                           "CodeObject), '') FROM Clr.SP_Objects(%1, 1, %2, '%3')")
                .arg(company)
                .arg(priority)
                .arg(kind);
        if (user == 0) {
            QCOMPARE(fValue(sql), expected);
            return;
        }
        QCOMPARE(fConnectAs(user == 4 ? 2 : 1, user, Password), QString());
        QCOMPARE(fUserValue(sql), expected);
    }

    // While documents use an item its title stays unless the user holds right 36; the main unit it is counted
    // in (barcodes, document rows) stays for everyone. Tried as a user with the item's edit right.
    void usedItemKeeps_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("retitleRight");
        QTest::addColumn<QString>("refusal"); // empty: allowed
        const QString unit = QStringLiteral(
            "UPDATE Tbl_Clr_DefineObject SET RNScruple = 118 WHERE Company = 1 AND RecNo = %1");
        const QString title = QStringLiteral(
            "UPDATE Tbl_Clr_DefineObject SET NameObject = '%1' WHERE Company = 1 AND RecNo = 2");
        QTest::newRow("main unit with barcodes")
            << unit.arg(1) << true << "واحد سنجش اصلی این کالا استفاده شده است و قابل تغییر نیست.";
        QTest::newRow("main unit in document rows")
            << unit.arg(2) << true << "واحد سنجش اصلی این کالا استفاده شده است و قابل تغییر نیست.";
        QTest::newRow("main unit of an unused item") << unit.arg(4) << false << "";
        QTest::newRow("title of a used item") << title.arg(QStringLiteral("مهره نو")) << false
                                              << "این کالا در اسناد دیگر سیستم استفاد شده است.";
        QTest::newRow("title of a used item, right 36") << title.arg(QStringLiteral("مهره نو")) << true << "";
        QTest::newRow("title's spaces of a used item") << title.arg(QStringLiteral(" مهره")) << false << "";
    }
    void usedItemKeeps()
    {
        QFETCH(QString, sql);
        QFETCH(bool, retitleRight);
        QFETCH(QString, refusal);
        for (const char *statement :
             {"DELETE FROM Tbl_Main_DefineAccessUser WHERE Company = 1 AND UserID = 3 AND StateIndex IN (36, "
              "1033)",
              "INSERT INTO Tbl_Main_DefineAccessUser SELECT 1, 3, 1033",
              "INSERT INTO Tbl_Clr_HeadDocument (Company, RecNo, DocumentNo, FiscalYear, DocumentDate, "
              "IndexDocument, RNCellar) VALUES (1, 1, 1, '1403/01/01', '1403/01/01', 1002, 500) ON CONFLICT "
              "DO NOTHING",
              "INSERT INTO Tbl_Clr_DetailDocument (Company, DRecNo, RefRecNo, DIndexDocument, RNObject, "
              "RNScruple, "
              "PriValue, DRNCellar) VALUES (1, 1, 1, 1002, 2, 101, 1, 500) ON CONFLICT DO NOTHING"})
            QVERIFY(fRun(QString::fromUtf8(statement)));
        if (retitleRight)
            QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Main_DefineAccessUser SELECT 1, 3, 36")));
        QCOMPARE(fConnectAs(1, 3, Password), QString());
        QSqlQuery q(QSqlDatabase::database(Connection::Main));
        QVERIFY(q.exec(QStringLiteral("BEGIN")));
        const bool done = q.exec(sql);
        const QString error = q.lastError().text();
        const int changed = q.numRowsAffected();
        QVERIFY(q.exec(QStringLiteral("ROLLBACK")));
        QVERIFY2(done == refusal.isEmpty(), qPrintable(error));
        if (refusal.isEmpty())
            QCOMPARE(changed, 1);
        else
            QVERIFY2(error.contains(refusal), qPrintable(error));
    }
};

QTEST_MAIN(tst_WarehouseServer)
#include "tst_warehouseserver.moc"
