#include "FormMessages.h"
#include "TestDatabase.h"
#include "TwoSessions.h"
#include "UserRoles.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Platform.h"
#include "data/Unit_Sql.h"
#include "documents/Unit_Clr_CellarDocumentsData.h"
#include "forms/Unit_MultiList.h"
#include "formulas/Unit_Clr_RemindOFProduct.h"
#include "requests/Unit_Clr_RqstPickers.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

#include <QTest>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
const QString Year = QStringLiteral("1403/01/01");
constexpr int Planner = 3;
constexpr int Keeper = 4;
constexpr int Keeper2 = 5;
constexpr int Stranger = 6; // a keeper of company 2
constexpr int Cellar = 500;
constexpr int Product = 1;

void pAs(int user, int company = 1)
{
    QCOMPARE(fConnectAs(company, user, Password), QString());
    Session.UserCode = user;
    Session.CompanyCode = company;
}

QVariantMap fHeader(int kind, const QString &date, int base = 4001)
{
    return {{QStringLiteral("RecNo"), 0},         {QStringLiteral("IndexDocument"), kind},
            {QStringLiteral("FiscalYear"), Year}, {QStringLiteral("DocumentDate"), date},
            {QStringLiteral("RNCellar"), Cellar}, {QStringLiteral("IndexBase"), base},
            {QStringLiteral("RNCostCenter"), 71}, {QStringLiteral("RNProject"), 9},
            {QStringLiteral("IndexState"), 1}};
}

QVariantMap fLine(int object, const QString &value, int orderRow)
{
    return {
        {QStringLiteral("RNObject"), object},      {QStringLiteral("RNScruple"), 101},
        {QStringLiteral("Value"), value},          {QStringLiteral("DRecNo"), 0},
        {QStringLiteral("RecNoAdvert"), orderRow}, {QStringLiteral("IndexAdvert"), orderRow ? 4001 : 1000}};
}

// The save's refusal as "code/line:text", or empty when saved.
QString fSave(int kind, const QString &date, const QList<QVariantMap> &lines)
{
    try {
        CellarDocumentsData::fSave(fHeader(kind, date), lines);
    } catch (const CellarDocumentRefused &e) {
        return QStringLiteral("%1/%2:%3").arg(e.Code).arg(e.Line).arg(e.text);
    } catch (const SqlError &e) {
        return QStringLiteral("sql:") + e.text;
    }
    return {};
}

QString fSaveStatement(int kind, const QString &date, const QList<QVariantMap> &lines)
{
    return QStringLiteral("SELECT dbo.SP_Clr_SaveDocument(%1::jsonb, %2::jsonb)")
        .arg(fQuoted(CellarDocumentsData::fJson(fHeader(kind, date))),
             fQuoted(CellarDocumentsData::fJson(lines)));
}

// An order's save (its key first), a stored one with its version as read now.
const QString SaveOrder = QStringLiteral(
    "WITH k(r) AS (SELECT ?::integer) SELECT dbo.SP_Por_SaveRequest(1, k.r, '1403/01/01', ?, '1403/02/01',"
    " 'سفارش', NULL, 1000, ?::jsonb, Main.Fun_RecordVersion('por.request', 1, ARRAY[k.r::text])) FROM k");

QString fOrderRow(int drecno, const QString &confirmed, int status = 3)
{
    return QStringLiteral("[{\"DRecNo\": %1, \"RNObject\": %2, \"MethodsCode\": 1, \"RequestValue\": 4, "
                          "\"ConfirmedValue\": %3, \"ConfirmedDate\": \"1403/02/03\", \"Status\": %4}]")
        .arg(drecno)
        .arg(Product)
        .arg(confirmed)
        .arg(status);
}

// Runs steps on the modal window the next call opens, once it is shown.
void onNextModal(const std::function<void(QWidget *)> &steps)
{
    QTimer::singleShot(0, qApp, [steps] {
        if (QWidget *modal = QApplication::activeModalWidget()) steps(modal);
    });
}

// Confirms the remainders window the next call opens, its materials all chosen: shown is "orders column
// remaining" of its first material, column the one of the grid's required or issued quantities.
void pConfirmRemainders(QString *shown, int column)
{
    onNextModal([shown, column](QWidget *modal) {
        auto *form = qobject_cast<TForm_Clr_RemindOFProduct *>(modal);
        QVERIFY(form);
        *shown = QStringLiteral("%1 %2 %3")
                     .arg(form->MyDBGrid_Head->rowCount())
                     .arg(form->MyDBGrid_Detail->item(0, column)->text(),
                          form->MyDBGrid_Detail->item(0, 5)->text());
        form->Button_Confirm->click();
    });
}

QString fMaterials(int orderRow)
{
    return fValue(QStringLiteral("SELECT string_agg(RNObject || ':' || trim_scale(Required) || '/' || "
                                 "trim_scale(Debris), ' ' ORDER BY RNObject) FROM "
                                 "dbo.Fun_Por_OrderMaterials(1, ?)"),
                  {orderRow});
}
} // namespace

// Warehouse documents based on a production order: a product receipt takes the order's product, any other
// kind the materials of its tree, each only up to what is open of it, counted on the server for every
// writer; the order keeps what was issued against it.
class tst_OrderBases : public QObject
{
    Q_OBJECT

    int vOrder = 0;
    int vRow = 0;

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        Session.FiscalYearStart = Year;
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'یک'), (2, 'دو');"
            "INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, StartFiscalYear, EndFiscalYear)"
            " VALUES (2, 1, '1403/01/01', '1403/12/29');"
            "INSERT INTO Tbl_Clr_DefineObject (RecNo, Company, CodeObject, NameObject, RNScruple, "
            "RNSecScruple, Each, Equal) SELECT g, 1, '100' || g, 'کالا ' || g, 101, NULL, 0, 0 "
            "FROM generate_series(1, 4) g;"
            "INSERT INTO Tbl_Clr_DefineCellar (RecNo, Company, CodeCellar, NameCellar, CodeFormal)"
            " VALUES (500, 1, '101', 'انبار الف', '001');"
            // Each item has a place in the warehouse, as a document's chooser asks.
            "INSERT INTO Tbl_Clr_PhysicalPlace (RecNo, Company, RNCellar, CodePhysical, NamePhysical)"
            " VALUES (700, 1, 500, '10101', 'قفسه');"
            "INSERT INTO Tbl_Clr_PhysicalPlaceObject (RecNo, Company, RNObject, RNPhysical)"
            " SELECT 700 + g, 1, g, 700 FROM generate_series(1, 4) g;"
            "INSERT INTO Tbl_Clr_DefineCellarKind (RecNo, Company, CodeKind, NameKind, IsAllCellar)"
            " VALUES (2, 1, '2', 'کالا', 0), (4, 1, '4', 'محصول', 0);"
            "INSERT INTO Tbl_Clr_CellarKind (RecNo, Company, RefCellar, RefKind) VALUES (1, 1, 500, 2), (2, "
            "1, 500, 4);"
            "INSERT INTO Tbl_Acc_DefineCostCenter (Company, RecNo, CodeCostCenter, NameCostCenter, Active)"
            " VALUES (1, 71, '71', 'ایستگاه یک', 1);"
            "INSERT INTO Tbl_Acc_DefineProject (Company, RecNo, CodeProject, NameProject) VALUES (1, 9, "
            "'09', "
            "'ساخت');"
            // Product 1 by method 1: two of item 2, and half of item 3, itself three of item 4.
            "INSERT INTO Tbl_Por_NewProductTree (Company, id, Parent, patch, RNObject, KindOfService, "
            "RNProduct, MethodsCode, RNScruple, ConSumption) VALUES (1, 1, 0, '1', 1, 1, 1, 1, 101, 0),"
            " (1, 2, 1, '1_2', 2, 1, 1, 1, 101, 2), (1, 3, 1, '1_3', 3, 1, 1, 1, 101, 0.5),"
            " (1, 4, 3, '1_3_4', 4, 1, 1, 1, 101, 3)")));
        pAddUser(Planner, QStringLiteral("برنامه ریز"), Password, {7227, 7264, 7265, 7266, 7267});
        // Keepers of opening stock (1001), product receipts (1005) and production issues (1121).
        const QList<int> rights{1054, 1055, 1056, 1057, 1241, 1242, 1243, 1244, 1079, 1080, 1081, 1082};
        pAddUser(Keeper, QStringLiteral("انباردار"), Password, rights);
        pAddUser(Keeper2, QStringLiteral("انباردار دو"), Password, rights);
        pAddUser(Stranger, QStringLiteral("دیگری"), Password, rights, 2);
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Clr_PermissionCellar (RecNo, Company, RNCellar, UserID, ViewDocument, "
            "InsertDocument) VALUES (1, 1, 500, 4, 1, 1), (2, 1, 500, 5, 1, 1)")));
        pAs(Keeper);
        QCOMPARE(fSave(1001, QStringLiteral("1403/01/01"),
                       {fLine(2, QStringLiteral("100"), 0), fLine(3, QStringLiteral("100"), 0),
                        fLine(4, QStringLiteral("100"), 0)}),
                 QString());
    }

    void cleanupTestCase()
    {
        pRestoreInstallation();
        pDropRoles();
        TestDatabase::pDrop();
    }

    // A fresh order of 4 of the product, confirmed on 1403/02/03, with nothing taken of it yet.
    void init()
    {
        pRestoreInstallation();
        QVERIFY(fRunAsSteps(QStringLiteral(
            "DELETE FROM Tbl_Clr_DetailDocument WHERE IndexAdvert = 4001;"
            "DELETE FROM Tbl_Clr_HeadDocument h WHERE NOT EXISTS (SELECT 1 FROM Tbl_Clr_DetailDocument d "
            "WHERE d.RefRecNo = h.RecNo); DELETE FROM Tbl_Por_HeadRequest;"
            "UPDATE Main.Tbl_SystemManager SET ProductTree = NULL")));
        pAs(Planner);
        QString order;
        QCOMPARE(fUserMessage(SaveOrder, {0, QStringLiteral("7"), fOrderRow(0, QStringLiteral("4"))}, &order),
                 QString());
        vOrder = order.toInt();
        vRow = fValue(QStringLiteral("SELECT DRecNo FROM Tbl_Por_DetailRequest")).toInt();
        pAs(Keeper);
    }

    // The materials an order needs follow the company's choice of tree nodes.
    void materialsByTheSetting_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("materials");
        QTest::newRow("direct children that are leaves") << QStringLiteral("NULL") << QStringLiteral("2:8/8");
        QTest::newRow("leaves at every depth") << QStringLiteral("1") << QStringLiteral("2:8/8 4:6/6");
        QTest::newRow("direct children") << QStringLiteral("2") << QStringLiteral("2:8/8 3:2/2");
    }
    void materialsByTheSetting()
    {
        QFETCH(QString, setting);
        QFETCH(QString, materials);
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral("INSERT INTO Main.Tbl_SystemManager (Company) SELECT 1 WHERE NOT EXISTS "
                                    "(SELECT 1 FROM Main.Tbl_SystemManager WHERE Company = 1);"
                                    "UPDATE Main.Tbl_SystemManager SET ProductTree = %1 WHERE Company = 1")
                         .arg(setting)));
        pAs(Keeper);
        QCOMPARE(fMaterials(vRow), materials);
    }

    // An issue takes the order's materials up to what is open of each; the order's received product is
    // not touched by them; a product receipt takes the product up to its confirmed quantity.
    void takesOnlyWhatIsOpen_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("object");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("over");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("material issue")
            << 1121 << 2 << QStringLiteral("5") << QStringLiteral("4")
            << QStringLiteral("0/1:مقدار کالای \"کالا 2\" بیشتر از مانده سند مبنا (3) است.");
        QTest::newRow("product receipt")
            << 1005 << Product << QStringLiteral("3") << QStringLiteral("2")
            << QStringLiteral("0/1:مقدار کالای \"کالا 1\" بیشتر از مانده سند مبنا (1) است.");
    }
    void takesOnlyWhatIsOpen()
    {
        QFETCH(int, kind);
        QFETCH(int, object);
        QFETCH(QString, first);
        QFETCH(QString, over);
        QFETCH(QString, refusal);
        QCOMPARE(fSave(kind, QStringLiteral("1403/02/05"), {fLine(object, first, vRow)}), QString());
        QCOMPARE(fSave(kind, QStringLiteral("1403/02/05"), {fLine(object, over, vRow)}), refusal);
        QCOMPARE(fValue(QStringLiteral("SELECT trim_scale(ReceivedValue) FROM Tbl_Por_DetailRequest")),
                 kind == 1005 ? first : QStringLiteral("0"));
        QCOMPARE(fMaterials(vRow), kind == 1005 ? QStringLiteral("2:8/8") : QStringLiteral("2:8/3"));
    }

    // A daily report standing on the order row counts for it: its product receipt (on the report's product
    // row) as received, the consumption issued on that receipt's rows as issued, in what is left and in what
    // a document on the order may still take; and the order keeps its confirmation and what came in or went
    // out for it, its kept received figure and the remainders' view counting the same. A report's consumption
    // row of the same key is no receipt.
    void reportsTakeOfTheOrder_data()
    {
        QTest::addColumn<QString>("rows");
        QTest::addColumn<QString>("received");
        QTest::addColumn<QString>("materials");
        QTest::addColumn<QString>("lowered");     // the order's save confirming half a unit
        QTest::addColumn<QString>("unconfirmed"); // and then taking the confirmation back
        const QString received = QStringLiteral("برای این سطر رسید انبار صادر شده است");
        QTest::newRow("the report's receipt") << QStringLiteral("(1, 1005, 1, '1', 4002, 51)") << QStringLiteral("1/3")
                                              << QStringLiteral("2:8/8") << received << received;
        QTest::newRow("its consumption on the receipt")
            << QStringLiteral("(1, 1005, 1, '1', 4002, 51), (2, 1121, 2, '2', 1005, 9601)") << QStringLiteral("1/3")
            << QStringLiteral("2:8/6") << received << received;
        QTest::newRow("a consumption row of the same key")
            << QStringLiteral("(1, 1121, 2, '2', 4002, 51)") << QStringLiteral("0/4") << QStringLiteral("2:8/8")
            << QString() << QString();
    }
    void reportsTakeOfTheOrder()
    {
        QFETCH(QString, rows);
        QFETCH(QString, received);
        QFETCH(QString, materials);
        QFETCH(QString, lowered);
        QFETCH(QString, unconfirmed);
        // The report and its documents, gone before each case and after it.
        const QString clear = QStringLiteral(
            "SELECT Main.SP_SwitchRule('Clr.IsDisableTriggers', true);"
            "DELETE FROM Tbl_Clr_DetailDocument WHERE DRecNo > 9600 AND DRecNo < 9610;"
            "DELETE FROM Tbl_Clr_HeadDocument WHERE RecNo > 9600 AND RecNo < 9610;"
            "DELETE FROM Tbl_Por_DailyReport WHERE RecNo = 50");
        pRestoreInstallation();
        QVERIFY(fRunAsSteps(clear));
        // Report 50's product row 51 names the order row; each warehouse row a document of its own, numbered
        // from 9601 (the stock they move is not what is counted here).
        QVERIFY(fRun(QStringLiteral(
            "SELECT Main.SP_SwitchRule('Clr.IsDisableTriggers', true);"
            "INSERT INTO Tbl_Por_DailyReport (Company, RecNo, ReportDate, ReportNo, FiscalYear, IndexAdvert) "
            "VALUES (1, 50, '1403/02/04', '1', '1403/01/01', 4001);"
            "INSERT INTO Tbl_Por_ProductionObject (Company, DRecNo, RefRecNo, RecNoAdvert, RNObject, RNScruple, "
            "MethodsCode, Value, ConfirmedValue) VALUES (1, 51, 50, %1, 1, 101, 1, 1, 1);"
            "INSERT INTO Tbl_Clr_HeadDocument (Company, RecNo, DocumentNo, FiscalYear, DocumentDate, DayNo, "
            "IndexDocument, RNCellar, IndexState) SELECT 1, 9600 + x.n, 9600 + x.n, '1403/01/01', '1403/02/04', "
            "1, x.k, 500, 1 FROM (VALUES %2) x(n, k, o, v, i, r);"
            "INSERT INTO Tbl_Clr_DetailDocument (Company, DRecNo, RefRecNo, Row, RNObject, RNScruple, Value, "
            "PriValue, ForValue, DIndexDocument, DRNCellar, RNPhysical, DIndexState, DDocumentDate, DFiscalYear, "
            "IndexAdvert, RecNoAdvert) SELECT 1, 9600 + x.n, 9600 + x.n, 1, x.o, 101, x.v::numeric, x.v::numeric, "
            "0, x.k, 500, Clr.Fun_DefaultPlace(1, 500, x.o), 1, '1403/02/04', '1403/01/01', x.i, x.r FROM (VALUES %2) "
            "x(n, k, o, v, i, r)")
                         .arg(vRow)
                         .arg(rows)));
        QCOMPARE(fValue(QStringLiteral("SELECT trim_scale(Received) || '/' || trim_scale(Debris) FROM "
                                       "dbo.Fun_Por_OrderRemainders(1, ?, '', 1121)"),
                        {Year}),
                 received);
        // The order row's kept figure and the remainders' view count the same.
        const QString kept = QStringLiteral(
            "SELECT trim_scale(d.ReceivedValue) || '/' || trim_scale(v.ForDebris) FROM Tbl_Por_DetailRequest d "
            "JOIN View_Por_DebrisRequest v ON v.DRecNo = d.DRecNo AND v.Company = d.Company WHERE d.DRecNo = ?");
        QCOMPARE(fValue(kept, {vRow}), received);
        QCOMPARE(fMaterials(vRow), materials);
        // What is left is all a document on the order itself may take.
        pAs(Keeper);
        const QString product = received.section(u'/', 1);
        const QString material = materials.section(u'/', 1);
        QCOMPARE(fSave(1005, QStringLiteral("1403/02/05"),
                       {fLine(Product, QString::number(product.toInt() + 1), vRow)}),
                 QStringLiteral("0/1:مقدار کالای \"کالا 1\" بیشتر از مانده سند مبنا (%1) است.").arg(product));
        QCOMPARE(fSave(1121, QStringLiteral("1403/02/05"), {fLine(2, QString::number(material.toInt() + 1), vRow)}),
                 QStringLiteral("0/1:مقدار کالای \"کالا 2\" بیشتر از مانده سند مبنا (%1) است.").arg(material));
        pAs(Planner);
        QCOMPARE(fUserMessage(SaveOrder, {vOrder, QStringLiteral("7"), fOrderRow(vRow, QStringLiteral("0.5"))}),
                 lowered);
        QCOMPARE(fUserMessage(SaveOrder, {vOrder, QStringLiteral("7"), fOrderRow(vRow, QStringLiteral("0"), 1)}),
                 unconfirmed);
        pRestoreInstallation();
        QVERIFY(fRunAsSteps(clear));
        QCOMPARE(fValue(QStringLiteral("SELECT trim_scale(ReceivedValue) FROM Tbl_Por_DetailRequest WHERE DRecNo = ?"),
                        {vRow}),
                 QStringLiteral("0"));
    }

    // Rows the order does not give are refused by name: another item, an order not confirmed, a document
    // dated before the order or its confirmation.
    void badBases_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("object");
        QTest::addColumn<QString>("date");
        QTest::addColumn<bool>("unconfirmed");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("not a material") << 1121 << 3 << QStringLiteral("1403/02/05") << false
                                        << QStringLiteral("0/1:کالای ردیف از مواد دستور ساخت مبنا نیست.");
        QTest::newRow("not the product") << 1005 << 2 << QStringLiteral("1403/02/05") << false
                                         << QStringLiteral("0/1:کالای ردیف با کالای سند مبنا یکی نیست.");
        QTest::newRow("not confirmed") << 1121 << 2 << QStringLiteral("1403/02/05") << true
                                       << QStringLiteral("0/1:دستور ساخت مبنا در وضعیت تایید نمی باشد.");
        QTest::newRow("before the confirmation")
            << 1121 << 2 << QStringLiteral("1403/02/02") << false
            << QStringLiteral("0/1:تاریخ تایید سند مبنا بعد از تاریخ سند است.");
        QTest::newRow("before the order") << 1121 << 2 << QStringLiteral("1403/01/20") << false
                                          << QStringLiteral("19/0:تاریخ سند از تاریخ اسناد مبنا کوچکتر است.");
    }
    void badBases()
    {
        QFETCH(int, kind);
        QFETCH(int, object);
        QFETCH(QString, date);
        QFETCH(bool, unconfirmed);
        QFETCH(QString, refusal);
        if (unconfirmed) {
            pAs(Planner);
            QCOMPARE(fUserMessage(SaveOrder,
                                  {vOrder, QStringLiteral("7"), fOrderRow(vRow, QStringLiteral("0"), 1)}),
                     QString());
            pAs(Keeper);
        }
        const QString got = fSave(kind, date, {fLine(object, QStringLiteral("1"), vRow)});
        QVERIFY2(got.endsWith(refusal.section(u':', 1)), qPrintable(got));
        QCOMPARE(
            fValue(QStringLiteral("SELECT count(*) FROM Tbl_Clr_DetailDocument WHERE IndexAdvert = 4001")),
            QStringLiteral("0"));
    }

    // Once materials went out for an order row it keeps its confirmation, product and the quantity they
    // went out for, and the order is not deleted; more than that may still change.
    void orderKeepsWhatWasIssued()
    {
        QCOMPARE(fSave(1121, QStringLiteral("1403/02/05"), {fLine(2, QStringLiteral("5"), vRow)}), QString());
        pAs(Planner);
        const QString issued = QStringLiteral("برای این سطر حواله انبار صادر شده است");
        QCOMPARE(
            fUserMessage(SaveOrder, {vOrder, QStringLiteral("7"), fOrderRow(vRow, QStringLiteral("0"), 1)}),
            issued);
        QCOMPARE(fUserMessage(SaveOrder, {vOrder, QStringLiteral("7"), fOrderRow(vRow, QStringLiteral("2"))}),
                 issued);
        QCOMPARE(fUserMessage(SaveOrder, {vOrder, QStringLiteral("7"), QStringLiteral("[]")}), issued);
        QCOMPARE(fUserMessage(QStringLiteral("SELECT dbo.SP_Por_DeleteRequest(1, ?)"), {vOrder}), issued);
        QCOMPARE(fUserMessage(SaveOrder, {vOrder, QStringLiteral("7"), fOrderRow(vRow, QStringLiteral("3"))}),
                 QString());
        QCOMPARE(fMaterials(vRow), QStringLiteral("2:6/1"));
    }

    // Two keepers issuing the last of a material at once: the second waits for the first and is refused.
    void twoSessionsIssueOneMaterial()
    {
        const QString save =
            fSaveStatement(1121, QStringLiteral("1403/02/05"), {fLine(2, QStringLiteral("5"), vRow)});
        pRestoreInstallation();
        const QString second = fSecondOfTwoSessions(save, save, Keeper, Keeper2, Password);
        QVERIFY2(second.contains(QStringLiteral("بیشتر از مانده سند مبنا (3)")), qPrintable(second));
        QCOMPARE(fMaterials(vRow), QStringLiteral("2:8/3"));
    }

    // The document's chooser offers what the server counts open: an issue the order's materials with what
    // is left of each (all chosen at once), a product receipt the order's product.
    void chooserOffersWhatIsOpen()
    {
        QCOMPARE(fSave(1121, QStringLiteral("1403/02/05"), {fLine(2, QStringLiteral("5"), vRow)}), QString());
        QString shown;
        pConfirmRemainders(&shown, 4);
        const QList<QVariantMap> materials =
            fChooseProductionOrderRows(nullptr, 1121, Cellar, QStringLiteral("1403/02/06"));
        QCOMPARE(shown, QStringLiteral("1 5 3"));
        QCOMPARE(materials.size(), 1);
        QCOMPARE(materials.at(0).value(QStringLiteral("codeobject")).toString(), QStringLiteral("1002"));
        QCOMPARE(materials.at(0).value(QStringLiteral("debris")).toString(), QStringLiteral("3"));
        QCOMPARE(materials.at(0).value(QStringLiteral("drecno")).toInt(), vRow);
        QCOMPARE(materials.at(0).value(QStringLiteral("pridebris")).toString(), QStringLiteral("3"));
        onNextModal([](QWidget *modal) {
            auto *list = qobject_cast<TForm_MultiList *>(modal);
            QVERIFY(list);
            list->AclOk->trigger();
        });
        const QList<QVariantMap> products =
            fChooseProductionOrderRows(nullptr, 1005, Cellar, QStringLiteral("1403/02/06"));
        QCOMPARE(products.size(), 1);
        QCOMPARE(products.at(0).value(QStringLiteral("codeobject")).toString(), QStringLiteral("1001"));
        QCOMPARE(products.at(0).value(QStringLiteral("debris")).toString(), QStringLiteral("4"));
        // Before the order was confirmed nothing is offered.
        int offered = -1;
        onNextModal([&offered](QWidget *modal) {
            auto *list = qobject_cast<TForm_MultiList *>(modal);
            QVERIFY(list);
            offered = list->ADO_MultiList->recordCount();
            list->reject();
        });
        fChooseProductionOrderRows(nullptr, 1005, Cellar, QStringLiteral("1403/02/02"));
        QCOMPARE(offered, 0);
        // Nor are the materials, and confirming the empty window says why instead of doing nothing.
        ScriptedResponder::start();
        int orders = -1;
        onNextModal([&orders](QWidget *modal) {
            if (auto *form = qobject_cast<TForm_Clr_RemindOFProduct *>(modal)) {
                orders = form->MyDBGrid_Head->rowCount();
                form->Button_Confirm->click();
            }
            if (auto *dialog = qobject_cast<QDialog *>(modal)) dialog->reject();
        });
        const bool none =
            fChooseProductionOrderRows(nullptr, 1121, Cellar, QStringLiteral("1403/02/02")).isEmpty();
        const QStringList told = fShownMessages();
        ScriptedResponder::stop();
        QVERIFY(none);
        QCOMPARE(orders, 0);
        QVERIFY2(told.join(u'|').contains(QStringLiteral("«دستور ساخت»")), qPrintable(told.join(u'|')));
    }

    // «بستن فرم پس از تایید» unticked keeps the window open, each confirmation handing its rows to the
    // document at once; ticked, the confirmation closes it with them. The choice is kept for the next
    // opening.
    void closeAfterConfirm_data()
    {
        QTest::addColumn<bool>("close");
        QTest::addColumn<int>("handed");
        QTest::addColumn<int>("returned");
        QTest::newRow("stays open") << false << 2 << 0;
        QTest::newRow("closes") << true << 0 << 1;
    }
    void closeAfterConfirm()
    {
        QFETCH(bool, close);
        QFETCH(int, handed);
        QFETCH(int, returned);
        const QString key = QStringLiteral("Clr_RemindOFProduct_CloseAfterConfirm");
        UserDefaultsSettings().setValue(key, !close);
        bool stayed = false;
        onNextModal([close, &stayed](QWidget *modal) {
            auto *form = qobject_cast<TForm_Clr_RemindOFProduct *>(modal);
            QVERIFY(form);
            QCOMPARE(form->CheckBox_Close->isChecked(), !close);
            form->CheckBox_Close->setChecked(close);
            form->Button_Confirm->click();
            stayed = form->isVisible();
            if (!stayed) return;
            // Enter in the materials confirms as the button does.
            form->MyDBGrid_Detail->setFocus();
            QTest::keyClick(form->MyDBGrid_Detail, Qt::Key_Return);
            form->reject();
        });
        int given = 0;
        const QList<QVariantMap> rows = fChooseProductionOrderRows(
            nullptr, 1121, Cellar, QStringLiteral("1403/02/06"),
            [&given](const QList<QVariantMap> &chosen) { given += chosen.size(); });
        QCOMPARE(stayed, !close);
        QCOMPARE(given, handed);
        QCOMPARE(rows.size(), returned);
        QCOMPARE(UserDefaultsSettings().value(key).toBool(), close);
        TForm_Clr_RemindOFProduct again;
        QCOMPARE(again.CheckBox_Close->isChecked(), close);
    }

    // An order's number typed for the base gives its open materials (or products) without a window, as
    // choosing it does; a number no open order has gives none and says so to the caller.
    void typedOrderNumber_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("known");
        QTest::addColumn<QString>("rows");
        QTest::newRow("materials of the order") << 1121 << true << QStringLiteral("1002:8");
        QTest::newRow("product of the order") << 1005 << true << QStringLiteral("1001:4");
        QTest::newRow("no such order") << 1121 << false << QString();
    }
    void typedOrderNumber()
    {
        QFETCH(int, kind);
        QFETCH(bool, known);
        QFETCH(QString, rows);
        const QString number =
            known ? fValue(QStringLiteral("SELECT RequestNo FROM Tbl_Por_HeadRequest WHERE RecNo = ?"),
                           {vOrder})
                  : QStringLiteral("9999");
        const RqstPickers::TypedDocumentNo typed(number);
        QStringList given;
        for (const QVariantMap &row :
             fChooseProductionOrderRows(nullptr, kind, Cellar, QStringLiteral("1403/02/06")))
            given << row.value(QStringLiteral("codeobject")).toString() + u':' +
                         row.value(QStringLiteral("debris")).toString();
        QVERIFY(typed.fConsulted());
        QCOMPARE(typed.fFound(), known);
        QCOMPARE(given.join(u','), rows);
    }

    // A production formula's base: the materials a product receipt's row needs by its item's tree, less
    // what consumption issues naming the row took.
    void formulaBaseOffersTheReceiptsMaterials()
    {
        QCOMPARE(fSave(1005, QStringLiteral("1403/02/05"), {fLine(Product, QStringLiteral("2"), 0)}),
                 QString());
        const int receiptRow =
            fValue(
                QStringLiteral("SELECT max(DRecNo) FROM Tbl_Clr_DetailDocument WHERE DIndexDocument = 1005"))
                .toInt();
        QVariantMap issue = fLine(2, QStringLiteral("1.5"), receiptRow);
        issue[QStringLiteral("IndexAdvert")] = 1005;
        QCOMPARE(fSave(1121, QStringLiteral("1403/02/06"), {issue}), QString());
        // The receipt's row names its cost centre and project (the header's); the status view hides them.
        QString names;
        onNextModal([&names](QWidget *modal) {
            auto *form = qobject_cast<TForm_Clr_RemindOFProduct *>(modal);
            QVERIFY(form);
            for (int column = 7; column <= 9; ++column)
                names += form->MyDBGrid_Head->horizontalHeaderItem(column)->text() + u'=' +
                         form->MyDBGrid_Head->item(0, column)->text() + u';';
            form->reject();
        });
        fChooseMaterials(nullptr, Cellar, 1005, QStringLiteral("1403/02/06"), false);
        QCOMPARE(names, QStringLiteral("طرف مقابل=;نام مرکز هزینه=ایستگاه یک;نام کد پروژه=ساخت;"));
        TForm_Clr_RemindOFProduct status;
        status.pFormNanage(QStringLiteral("0"), QStringLiteral("4001"), QString(), true);
        QVERIFY(!status.MyDBGrid_Head->isColumnHidden(7));
        QVERIFY(status.MyDBGrid_Head->isColumnHidden(8) && status.MyDBGrid_Head->isColumnHidden(9));
        QVERIFY(!status.CheckBox_Close->isVisibleTo(&status));
        QString shown;
        pConfirmRemainders(&shown, 3);
        const QList<QVariantMap> materials =
            fChooseMaterials(nullptr, Cellar, 1005, QStringLiteral("1403/02/06"), false);
        QCOMPARE(shown, QStringLiteral("1 4 2.5"));
        QCOMPARE(materials.size(), 1);
        QCOMPARE(materials.at(0).value(QStringLiteral("drecno")).toInt(), receiptRow);
        QCOMPARE(materials.at(0).value(QStringLiteral("debris")).toString(), QStringLiteral("2.5"));
        pRestoreInstallation();
        QVERIFY(fRunAsSteps(
            QStringLiteral("DELETE FROM Tbl_Clr_DetailDocument WHERE DIndexDocument IN (1005, 1121);"
                           "DELETE FROM Tbl_Clr_HeadDocument WHERE IndexDocument IN (1005, 1121)")));
        pAs(Keeper);
    }

    // The status view and the chooser each show their title in the window and close by «خروج».
    void titleAndClose_data()
    {
        QTest::addColumn<QString>("cellar");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("title");
        QTest::newRow("the status view") << QStringLiteral("0") << QString() << QStringLiteral("وضعیت دستور ساختها");
        QTest::newRow("the chooser") << QString::number(Cellar) << QStringLiteral("1403/02/06")
                                     << QStringLiteral("مانده دستور ساختها");
    }
    void titleAndClose()
    {
        QFETCH(QString, cellar);
        QFETCH(QString, date);
        QFETCH(QString, title);
        TForm_Clr_RemindOFProduct form;
        form.pFormNanage(cellar, QStringLiteral("4001"), date, true);
        form.show();
        QCOMPARE(form.Label_Title->text(), title);
        QVERIFY(form.Label_Title->isVisible());
        QVERIFY(form.Button_Exit->isVisible());
        form.Button_Exit->click();
        QVERIFY(!form.isVisible());
        QCOMPARE(form.result(), int(QDialog::Rejected));
    }

    // A surplus's (1012) or disassembly's (1134) row gives the materials its tree needs (2 of item 2 for each
    // of the 2 products) to an issue naming it, each up to what is left; an item its tree does not need is
    // refused, and the row counts only takers of its own item.
    void formulaBaseGivesItsMaterials_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("surplus") << 1012;
        QTest::newRow("disassembly") << 1134;
    }
    void formulaBaseGivesItsMaterials()
    {
        QFETCH(int, kind);
        pRestoreInstallation();
        // The two products a disassembly takes apart are in stock.
        QVERIFY(fRunAsSteps(QStringLiteral(
            "INSERT INTO Tbl_Clr_HeadDocument (Company, RecNo, DocumentNo, FiscalYear, DocumentDate, DayNo, "
            "IndexDocument, RNCellar, IndexState) VALUES (1, 9001, 9001, '1403/01/01', '1403/01/01', 1, "
            "1001, "
            "500, 1);"
            "INSERT INTO Tbl_Clr_DetailDocument (Company, DRecNo, RefRecNo, Row, RNObject, RNScruple, Value, "
            "PriValue, ForValue, DIndexDocument, DRNCellar, RNPhysical, DIndexState, DDocumentDate, "
            "DFiscalYear) VALUES (1, 9001, 9001, 1, 1, 101, 2, 2, 0, 1001, 500, Clr.Fun_DefaultPlace(1, 500, "
            "1), 1, '1403/01/01', '1403/01/01')")));
        QVERIFY(fRunAsSteps(
            QStringLiteral(
                "INSERT INTO Tbl_Clr_HeadDocument (Company, RecNo, DocumentNo, FiscalYear, DocumentDate, "
                "DayNo, IndexDocument, RNCellar, IndexState) VALUES (1, 9000, 1, '1403/01/01', "
                "'1403/02/04', 1, %1, 500, 1);"
                "INSERT INTO Tbl_Clr_DetailDocument (Company, DRecNo, RefRecNo, Row, RNObject, RNScruple, "
                "Value, PriValue, ForValue, DIndexDocument, DRNCellar, RNPhysical, DIndexState, "
                "DDocumentDate, DFiscalYear, MethodsCode) VALUES (1, 9000, 9000, 1, 1, 101, 2, 2, 0, %1, "
                "500, Clr.Fun_DefaultPlace(1, 500, 1), 1, '1403/02/04', '1403/01/01', 1)")
                .arg(kind)));
        pAs(Keeper);
        const auto take = [kind](int object, const QString &value) {
            QVariantMap line = fLine(object, value, 9000);
            line[QStringLiteral("IndexAdvert")] = kind;
            return line;
        };
        QCOMPARE(fSave(1121, QStringLiteral("1403/02/05"), {take(2, QStringLiteral("1.5"))}), QString());
        QCOMPARE(fSave(1121, QStringLiteral("1403/02/05"), {take(2, QStringLiteral("3"))}),
                 QStringLiteral("0/1:مقدار کالای \"کالا 2\" بیشتر از مانده سند مبنا (2.5) است."));
        QCOMPARE(fSave(1121, QStringLiteral("1403/02/05"), {take(3, QStringLiteral("1"))}),
                 QStringLiteral("0/1:کالای ردیف با کالای سند مبنا یکی نیست."));
        QCOMPARE(fSave(1121, QStringLiteral("1403/02/05"), {take(2, QStringLiteral("2.5"))}), QString());
        // What was issued of the material does not count against the product row's own quantity.
        QCOMPARE(fValue(QStringLiteral(
                            "SELECT coalesce(sum(Pri), 0) FROM Clr.Fun_BaseTakes(1, ?, 9000, 1, true, 1083)"),
                        {kind}),
                 QStringLiteral("0"));
        pRestoreInstallation();
        QVERIFY(fRunAsSteps(QStringLiteral(
            "DELETE FROM Tbl_Clr_DetailDocument WHERE DIndexDocument IN (1012, 1134, 1121) OR DRecNo = 9001;"
            "DELETE FROM Tbl_Clr_HeadDocument WHERE IndexDocument IN (1012, 1134, 1121) OR RecNo = 9001")));
        pAs(Keeper);
    }

    // Warehouse documents take the goods a service purchase's service consumes (5 services of 2 of item 2
    // each) up to what is left of them, under kind 1013 whichever of its two buttons was chosen; a product
    // receipt does not take them.
    void serviceGoodsBase()
    {
        pRestoreInstallation();
        QVERIFY(fRunAsSteps(QStringLiteral(
            "INSERT INTO Sal.Tbl_DefineService (Company, RecNo, ServiceCode, ServiceName, RNScruple, Active)"
            " VALUES (1, 5, 'S5', 'مونتاژ', 101, 1) ON CONFLICT DO NOTHING;"
            "INSERT INTO Tbl_Por_NewProductTree (Company, id, Parent, RNObject, KindOfService, RNScruple,"
            " ConSumption) VALUES (1, 11, 0, 5, 2, 101, 1), (1, 12, 11, 2, 1, 101, 2) ON CONFLICT DO NOTHING;"
            "SELECT Main.SP_SwitchRule(r, true) FROM unnest(ARRAY['Buy.ServiceStates', "
            "'Buy.SystemDocument']) r;"
            "INSERT INTO Tbl_Buy_HeadDocument (Company, RecNo, FiscalYear, IndexDocument, DocumentNo,"
            " DocumentDate, IndexBase, IndexState, IssuantID) VALUES"
            " (1, 920, '1403/01/01', 1013, 1, '1403/01/20', 1000, 2, 3) ON CONFLICT DO NOTHING;"
            "INSERT INTO Tbl_Buy_DetailDocument (Company, DRecNo, RefRecNo, Row, RNService, RNScruple, Value,"
            " PriValue, DIndexState, DIndexDocument) VALUES (1, 9200, 920, 1, 5, 101, 5, 5, 2, 1013)"
            " ON CONFLICT DO NOTHING")));
        pAs(Keeper);
        QVariantMap take = fLine(2, QStringLiteral("6"), 9200);
        take[QStringLiteral("IndexAdvert")] = 1013;
        QCOMPARE(fSave(1121, QStringLiteral("1403/02/05"), {take}), QString());
        take[QStringLiteral("Value")] = QStringLiteral("5");
        QCOMPARE(fSave(1121, QStringLiteral("1403/02/05"), {take}),
                 QStringLiteral("0/1:مقدار کالای \"کالا 2\" بیشتر از مانده سند مبنا (4) است."));
        take[QStringLiteral("RNObject")] = Product;
        QCOMPARE(fSave(1005, QStringLiteral("1403/02/05"), {take}),
                 QStringLiteral("0/1:سند مبنای این ردیف در این سیستم ثبت نمی شود."));
        pRestoreInstallation();
        QVERIFY(fRunAsSteps(QStringLiteral("DELETE FROM Tbl_Clr_DetailDocument WHERE IndexAdvert = 1013")));
        pAs(Keeper);
    }

    // A keeper's own statements: a row written past the save is not granted, and another company's keeper
    // sees none of the orders' remainders nor takes of them.
    void userRolesCannotGetRound()
    {
        QVERIFY(
            !fExecSQL(QStringLiteral("INSERT INTO Tbl_Clr_DetailDocument (Company, DRecNo, RefRecNo, Row, "
                                     "RNObject, RecNoAdvert, IndexAdvert, PriValue, DIndexDocument) VALUES "
                                     "(1, 99999, 1, 9, 2, ?, 4001, 50, 1121)"),
                      {vRow}));
        pAs(Stranger, 2);
        const QString denied = QStringLiteral("permission denied for company 1");
        QCOMPARE(
            fUserMessage(QStringLiteral("SELECT count(*) FROM dbo.Fun_Por_OrderRemainders(1, ?, '', 1121)"),
                         {Year}),
            denied);
        QCOMPARE(
            fUserMessage(QStringLiteral("SELECT count(*) FROM dbo.Fun_Por_OrderMaterials(1, ?)"), {vRow}),
            denied);
        QString seen;
        pAs(Keeper);
        QCOMPARE(fUserMessage(QStringLiteral("SELECT FilterIndex || ' ' || trim_scale(Debris) FROM "
                                             "dbo.Fun_Por_OrderRemainders(1, ?, '1403/02/05', 1005)"),
                              {Year}, &seen),
                 QString());
        QCOMPARE(seen, QStringLiteral("1 4"));
    }
};

QTEST_MAIN(tst_OrderBases)
#include "tst_orderbases.moc"
