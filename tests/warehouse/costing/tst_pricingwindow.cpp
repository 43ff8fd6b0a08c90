#include "FormMessages.h"
#include "TestDatabase.h"
#include "UserRoles.h"
#include "controls/MyDBGrid.h"
#include "costing/Unit_Clr_CalculationPrice.h"
#include "costing/Unit_Clr_ConfirmPriceCellar.h"
#include "costing/Unit_Clr_StylePrice.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "forms/Unit_MultiList.h"
#include "session/Unit_DM_Main.h"
#include <atomic>

#include <QApplication>
#include <QComboBox>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
constexpr int Pricer = 3;

// The states the progress window showed for the items of its last run.
QStringList ShownStates;

// Closes the progress window once its run has ended, as the user would, keeping what its list showed.
void pCloseProgressWhenDone()
{
    ShownStates.clear();
    auto *timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, timer, [timer] {
        if (auto *run = qobject_cast<TForm_Clr_CalculationPrice *>(QApplication::activeModalWidget());
            run && !run->fRunning()) {
            for (int i = 0; i < run->ADO_Calculation->recordCount(); ++i)
                ShownStates
                    << run->ADO_Calculation->valueAt(i, QStringLiteral("Code")).toString() + u':' +
                           run->ADO_Calculation->valueAt(i, QStringLiteral("PriNameScruple")).toString();
            run->close();
            timer->deleteLater();
        }
    });
    timer->start(20);
}

constexpr int FirstItem = 11;
constexpr int Items = 4;

// Four items (or count from first), moving average and FIFO by turns, each with receipts priced by hand at
// different prices and issues priced by the run, in the launcher's warehouse.
void pRunHistory(int first = FirstItem, int count = Items)
{
    const QVariantList items{first, first + count - 1};
    QVERIFY(fRunAsSteps(QStringLiteral(
        "DELETE FROM Tbl_Clr_CardexObject; DELETE FROM Tbl_Clr_DetailPrice; DELETE FROM "
        "Tbl_Clr_DetailDocument; DELETE FROM Tbl_Clr_HeadDocument; DELETE FROM Clr.Tbl_Stock")));
    QVERIFY(fRun(
        QStringLiteral(
            "INSERT INTO Tbl_Clr_DefineObject (RecNo, Company, CodeObject, NameObject, RNScruple, StylePrice)"
            " SELECT i, 1, '20' || i, 'کالای ' || i, 101, 2 - i % 2 FROM generate_series(?::integer, "
            "?::integer) i"
            " ON CONFLICT DO NOTHING"),
        items));
    QVERIFY(fRun(
        QStringLiteral(
            "INSERT INTO Tbl_Clr_HeadDocument (Company, RecNo, DocumentNo, FiscalYear, DocumentDate, DayNo, "
            "IndexDocument, RNCellar, AutoPrice, IndexState)"
            " SELECT 1, i * 10 + j, i * 10 + j, '1403/01/01', '1403/02/0' || j, 1,"
            " CASE WHEN j % 2 = 1 THEN 1002 ELSE 1122 END, 500, 1 - j % 2, 2 + j % 2"
            " FROM generate_series(?::integer, ?::integer) i, generate_series(1, 6) j"),
        items));
    QVERIFY(fRun(QStringLiteral(
        "INSERT INTO Tbl_Clr_DetailDocument (Company, DRecNo, RefRecNo, Row, RNObject, PriValue, Value, "
        "DIndexDocument, DRNCellar, DIndexState)"
        " SELECT 1, RecNo, RecNo, 1, RecNo / 10, 10 - RecNo % 10, 10 - RecNo % 10, IndexDocument, 500, "
        "IndexState FROM Tbl_Clr_HeadDocument WHERE Company = 1")));
    QVERIFY(fRun(QStringLiteral(
        "INSERT INTO Tbl_Clr_DetailPrice (RecNo, Company, RefRecNo, IndexKind, Date, Priority, Tot, SumTot)"
        " SELECT DRecNo, 1, DRecNo, 2, '1403/02/01', 1, PriValue * (90 + DRecNo % 7 * 11),"
        " PriValue * (90 + DRecNo % 7 * 11) FROM Tbl_Clr_DetailDocument WHERE DIndexDocument = 1002")));
}

// What pricing left of an item: its card rows, layer records and row states, keys left out.
QString fPriced(int object)
{
    return fValue(
        QStringLiteral(
            "SELECT coalesce((SELECT string_agg(format('%s/%s/%s', RefDRecNo, IndexKind, trim_scale(Tot)), ' "
            "' "
            "ORDER BY RefDRecNo, IndexKind, Tot) FROM Tbl_Clr_CardexObject WHERE RNObject = ? AND IsPrice = "
            "1), "
            "'') || ' | ' || coalesce((SELECT string_agg(format('%s:%s:%s:%s', x.RefDRecNo, s.RefGroup, "
            "trim_scale(s.PriQty), trim_scale(s.Tot)), ' ' ORDER BY x.RefDRecNo, s.RefGroup, s.Tot) FROM "
            "Tbl_Clr_SubCardex s JOIN Tbl_Clr_CardexObject x ON x.Company = s.Company AND x.RecNo = "
            "s.RefCardex "
            "WHERE x.RNObject = ?), '') || ' | ' || (SELECT string_agg(DIndexState::text, ',' ORDER BY "
            "DRecNo) "
            "FROM Tbl_Clr_DetailDocument WHERE RNObject = ?)"),
        {object, object, object});
}

QList<PricingTask> fRunTasks(int count = Items)
{
    QList<PricingTask> tasks;
    for (int i = 0; i < count; ++i)
        tasks.append({500, FirstItem + i, QStringLiteral("20%1").arg(FirstItem + i), {}});
    return tasks;
}

// One run over the items to its end.
void pRunToTheEnd()
{
    Trd_Clr_CalculationPrice run(fRunTasks(), PricingMode::Price, QStringLiteral("1403/12/29"), true, false);
    run.start();
    QVERIFY(run.wait(60000));
    QVERIFY2(!run.vStopped && run.vMessage.isEmpty(), qPrintable(run.vDes + run.vMessage));
}
} // namespace

// The pricing launcher and its run as a user: the lists of warehouses and items, the ticks, the run in its
// own thread and connection with its result; and the pricing methods window.
class tst_PricingWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'یک');"
            "INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, StartFiscalYear, EndFiscalYear)"
            " VALUES (1, 1, '1403/01/01', '1403/12/29');"
            "INSERT INTO Tbl_Clr_DefineObject (RecNo, Company, CodeObject, NameObject, RNScruple, StylePrice)"
            " VALUES (1, 1, '1001', 'پیچ', 101, 1), (2, 1, '1002', 'مهره', 101, NULL);"
            "INSERT INTO Tbl_Clr_DefineCellar (RecNo, Company, CodeCellar, NameCellar, CodeFormal)"
            " VALUES (500, 1, '101', 'انبار الف', '001');"
            "INSERT INTO Tbl_Clr_DefineCellarKind (RecNo, Company, CodeKind, NameKind, IsAllCellar)"
            " VALUES (1, 1, '1', 'مواد', 0);")));
        pAddUser(Pricer, QStringLiteral("قیمت گذار"), Password, {1271, 1272, 1311, 1048, 31});
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Clr_PermissionCellar (RecNo, Company, RNCellar, UserID, "
                                    "Pricing, Del_Pricing) VALUES (1, 1, 500, ?, 1, 1)"),
                     {Pricer}));
        Session.CompanyCode = 1;
        Session.UserCode = Pricer;
        Session.FiscalYearStart = QStringLiteral("1403/01/01");
        Session.FiscalYearEnd = QStringLiteral("1403/12/29");
        Session.TodaySolar = QStringLiteral("1403/06/01");
        // The rights the windows check on the client, as the log-in reads them.
        pSetRightsLookup([](int userId, int company, int right) {
            return fValue(
                       QStringLiteral("SELECT count(*) FROM Tbl_Main_DefineAccessUser WHERE UserID = ? AND "
                                      "Company = ? AND StateIndex = ?"),
                       {userId, company, right}) == QLatin1String("1");
        });
        ScriptedResponder::start();
    }

    void cleanupTestCase()
    {
        ScriptedResponder::stop();
        pRestoreInstallation();
        pDropRoles();
        TestDatabase::pDrop();
    }

    void init()
    {
        pRestoreInstallation();
        ScriptedResponder::clear();
        QVERIFY(fRunAsSteps(QStringLiteral(
            "DELETE FROM Tbl_Clr_CardexObject; DELETE FROM Tbl_Clr_DetailPrice; DELETE FROM "
            "Tbl_Clr_DetailDocument;"
            "DELETE FROM Tbl_Clr_HeadDocument; DELETE FROM Clr.Tbl_Stock;"
            "DELETE FROM Tbl_Clr_DefineObject WHERE RecNo > 2;"
            "UPDATE Tbl_Clr_DefineObject SET StylePrice = NULL WHERE RecNo = 2;"
            "UPDATE Tbl_Clr_DefineObject SET Standard = 0;"
            "INSERT INTO Tbl_Clr_HeadDocument (Company, RecNo, DocumentNo, FiscalYear, DocumentDate, DayNo, "
            "IndexDocument, RNCellar, AutoPrice, IndexState) VALUES (1, 1, 1, '1403/01/01', '1403/02/01', 1, "
            "1002, "
            "500, 0, 3), (1, 2, 2, '1403/01/01', '1403/02/02', 1, 1122, 500, 1, 2);"
            "INSERT INTO Tbl_Clr_DetailDocument (Company, DRecNo, RefRecNo, Row, RNObject, PriValue, Value, "
            "DIndexDocument, DRNCellar, DIndexState) VALUES (1, 11, 1, 1, 1, 10, 10, 1002, 500, 3), "
            "(1, 12, 1, 2, 2, 10, 10, 1002, 500, 3), (1, 21, 2, 1, 1, 3, 3, 1122, 500, 2);"
            "INSERT INTO Tbl_Clr_DetailPrice (RecNo, Company, RefRecNo, IndexKind, Date, Priority, Tot, "
            "SumTot)"
            " VALUES (11, 1, 11, 2, '1403/02/01', 1, 1000, 1000), (12, 1, 12, 2, '1403/02/01', 1, 500, "
            "500)")));
        QCOMPARE(fConnectAs(1, Pricer, Password), QString());
    }

    // The items ticked are priced by the run; an item the run cannot price (an issue with neither stock nor
    // a value before it) turns the result into the error box that names it, and the others are priced all
    // the same.
    void runFromTheLauncher_data()
    {
        QTest::addColumn<bool>("withUnpriceable");
        QTest::addColumn<QString>("result");
        QTest::newRow("all priced") << false << QStringLiteral("عملیات با موفقیت انجام شد.");
        QTest::newRow("one refused by the run")
            << true << QStringLiteral("انجام عملیات با خطاهایی همراه بوده است!");
    }

    void runFromTheLauncher()
    {
        QFETCH(bool, withUnpriceable);
        QFETCH(QString, result);
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Clr_DefineObject SET StylePrice = 1 WHERE RecNo = 2")));
        // An issue of the second item before any receipt of it: no stock and no value to take.
        if (withUnpriceable)
            QVERIFY(fRun(QStringLiteral(
                "INSERT INTO Tbl_Clr_HeadDocument (Company, RecNo, DocumentNo, FiscalYear, DocumentDate, "
                "DayNo, IndexDocument, RNCellar, AutoPrice, IndexState) VALUES (1, 3, 3, '1403/01/01', "
                "'1403/01/15', 1, 1122, 500, 1, 2);"
                "INSERT INTO Tbl_Clr_DetailDocument (Company, DRecNo, RefRecNo, Row, RNObject, PriValue, "
                "Value, DIndexDocument, DRNCellar, DIndexState) VALUES (1, 31, 3, 1, 2, 5, 5, 1122, 500, "
                "2)")));
        TForm_Clr_ConfirmPriceCellar form;
        form.pManagerForm(true);
        QCOMPARE(form.windowTitle(), QStringLiteral("قیمت گذاری واقعی اسناد"));
        QCOMPARE(form.MyEdit_Date->text(), QStringLiteral("1403/06/01"));
        QCOMPARE(form.ADO_Cellar->recordCount(), 1);
        QCOMPARE(form.ADO_ListDocument->recordCount(), 2);
        form.pSelectAll(true);
        QCOMPARE(form.ADO_Cellar->valueAt(0, QStringLiteral("Election")).toInt(), 1);
        if (!withUnpriceable) {
            // Unticked in the grid: the warehouse stays ticked for its other item.
            form.MyDBGrid_ListDocument->setCurrentIndex(form.MyDBGrid_ListDocument->model()->index(1, 0));
            form.MyDBGrid_ListDocument->ToggleCheckCell();
            QCOMPARE(form.ADO_ListDocument->valueAt(1, QStringLiteral("Election")).toInt(), 0);
            QCOMPARE(form.ADO_Cellar->valueAt(0, QStringLiteral("Election")).toInt(), 1);
        }
        pCloseProgressWhenDone();
        form.AclConfirmExecute();
        const QList<ShownDialog> shown = ScriptedResponder::shown();
        QVERIFY(!shown.isEmpty());
        const ShownDialog last = shown.last();
        QVERIFY2(last.text == result,
                 qPrintable(ScriptedResponder::shownSummaries().join(u'\n') + last.detail));
        if (withUnpriceable) QVERIFY2(last.detail.contains(QStringLiteral("مهره")), qPrintable(last.detail));
        const QStringList states = withUnpriceable ? QStringList{QStringLiteral("1001:اتمام پردازش"),
                                                                 QStringLiteral("1002:قیمت گذاری نشد")}
                                                   : QStringList{QStringLiteral("1001:اتمام پردازش")};
        QCOMPARE(ShownStates, states);
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT trim_scale(sum(Tot)) FROM Tbl_Clr_CardexObject WHERE RefDRecNo = 21")),
                 QStringLiteral("300"));
        // The list shows what was priced.
        QCOMPARE(form.ADO_ListDocument->valueAt(0, QStringLiteral("EndConfirm")).toString(),
                 QStringLiteral("1403/02/02"));
    }

    // Ticking every warehouse ticks, in the lists the grids show, each warehouse with items to price and each
    // such item, whichever warehouse is current when it is asked.
    void selectAllTicksEveryWarehouse()
    {
        QVERIFY(fRunAsSteps(QStringLiteral(
            "INSERT INTO Tbl_Clr_DefineCellar (RecNo, Company, CodeCellar, NameCellar, CodeFormal)"
            " VALUES (501, 1, '102', 'انبار ب', '002'), (502, 1, '103', 'انبار ج', '003');"
            "INSERT INTO Tbl_Clr_PermissionCellar (RecNo, Company, RNCellar, UserID, Pricing, Del_Pricing)"
            " VALUES (2, 1, 501, 3, 1, 1), (3, 1, 502, 3, 1, 1);"
            "INSERT INTO Tbl_Clr_HeadDocument (Company, RecNo, DocumentNo, FiscalYear, DocumentDate, DayNo, "
            "IndexDocument, RNCellar, AutoPrice, IndexState) VALUES (1, 5, 5, '1403/01/01', '1403/02/03', 1, "
            "1012, 501, 1, 2), (1, 6, 6, '1403/01/01', '1403/02/04', 1, 1012, 502, 1, 2);"
            "INSERT INTO Tbl_Clr_DetailDocument (Company, DRecNo, RefRecNo, Row, RNObject, PriValue, Value, "
            "DIndexDocument, DRNCellar, DIndexState) VALUES (1, 51, 5, 1, 1, 1, 1, 1012, 501, 2), "
            "(1, 61, 6, 1, 1, 1, 1, 1012, 502, 2)")));
        TForm_Clr_ConfirmPriceCellar form;
        form.pManagerForm(true);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(form.ADO_Cellar->recordCount(), 3);
        form.MyDBGrid_Cellar->setFocus();
        form.MyDBGrid_Cellar->setCurrentIndex(form.MyDBGrid_Cellar->model()->index(1, 0));
        QCOMPARE(form.ADO_Cellar->recNo(), 2);
        form.pSelectAll(true);
        const QAbstractItemModel *cellars = form.MyDBGrid_Cellar->model();
        for (int row = 0; row < 3; ++row)
            QCOMPARE(cellars->data(cellars->index(row, 0), Qt::EditRole).toInt(), 1);
        QCOMPARE(form.ADO_Cellar->recNo(), 2);
        const QAbstractItemModel *items = form.MyDBGrid_ListDocument->model();
        QCOMPARE(items->rowCount(), 1);
        QCOMPARE(items->data(items->index(0, 0), Qt::EditRole).toInt(), 1);
        form.pSelectAll(false);
        for (int row = 0; row < 3; ++row)
            QCOMPARE(cellars->data(cellars->index(row, 0), Qt::EditRole).toInt(), 0);
    }

    // A receipt priced by hand still without its price stops the launcher before any run: the shared list
    // window names its document, and nothing is priced.
    void unpricedListed()
    {
        QVERIFY(fRunAsSteps(
            QStringLiteral("UPDATE Tbl_Clr_DefineObject SET StylePrice = 1 WHERE RecNo = 2;"
                           "UPDATE Tbl_Clr_DetailDocument SET DIndexState = 2 WHERE DRecNo = 12")));
        TForm_Clr_ConfirmPriceCellar form;
        form.pManagerForm(true);
        form.pSelectAll(true);
        QString listed;
        auto *timer = new QTimer(&form);
        connect(timer, &QTimer::timeout, &form, [&] {
            if (auto *list = qobject_cast<TForm_MultiList *>(QApplication::activeModalWidget())) {
                listed = list->StaticText_Title->text() + u'|';
                for (int i = 0; i < list->ADO_MultiList->recordCount(); ++i)
                    listed += list->ADO_MultiList->valueAt(i, QStringLiteral("DocumentNo")).toString() +
                              u'/' + list->ADO_MultiList->valueAt(i, QStringLiteral("CodeObject")).toString();
                list->reject();
                timer->stop();
            }
        });
        timer->start(20);
        form.AclConfirmExecute();
        QCOMPARE(listed,
                 QStringLiteral("اسناد فاقد قيمت گذاري |1/") +
                     fValue(QStringLiteral("SELECT CodeObject FROM Tbl_Clr_DefineObject WHERE Company = "
                                           "1 AND RecNo = 2")));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Clr_CardexObject")), QStringLiteral("0"));
    }

    // Standard pricing shows the transfers' button, actual pricing does not; the button ticks, besides the
    // present ticks, the items of confirmed transfers (in and out) up to the run date in their warehouses,
    // and those warehouses; a transfer after the date or already valued ticks nothing.
    void transfersTicked()
    {
        QVERIFY(fRunAsSteps(QStringLiteral(
            "UPDATE Tbl_Clr_DefineObject SET Standard = 1 WHERE RecNo IN (1, 2);"
            "INSERT INTO Tbl_Clr_DefineCellar (RecNo, Company, CodeCellar, NameCellar, CodeFormal)"
            " VALUES (501, 1, '102', 'انبار ب', '002') ON CONFLICT DO NOTHING;"
            "INSERT INTO Tbl_Clr_HeadDocument (Company, RecNo, DocumentNo, FiscalYear, DocumentDate, DayNo, "
            "IndexDocument, RNCellar, AutoPrice, IndexState) VALUES (1, 3, 3, '1403/01/01', '1403/03/01', 1, "
            "1007, 501, 1, 2), (1, 4, 4, '1403/01/01', '1403/07/01', 1, 1126, 500, 1, 2),"
            " (1, 5, 5, '1403/01/01', '1403/03/01', 1, 1007, 501, 1, 3);"
            "INSERT INTO Tbl_Clr_DetailDocument (Company, DRecNo, RefRecNo, Row, RNObject, PriValue, Value, "
            "DIndexDocument, DRNCellar, DIndexState) VALUES (1, 31, 3, 1, 1, 2, 2, 1007, 501, 2),"
            " (1, 41, 4, 1, 2, 2, 2, 1126, 500, 2), (1, 51, 5, 1, 2, 2, 2, 1007, 501, 3)")));
        TForm_Clr_ConfirmPriceCellar actual;
        actual.pManagerForm(true);
        QVERIFY(actual.Button1->isHidden());
        TForm_Clr_ConfirmPriceCellar form;
        form.pManagerForm(false);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QVERIFY(form.Button1->isVisible());
        QCOMPARE(form.windowTitle(), QStringLiteral("قیمت گذاری استاندارد اسناد"));
        QVERIFY(form.width() <= 1366 && form.height() <= 768);
        QCOMPARE(form.ADO_Cellar->recordCount(), 2);
        // The issue of the first warehouse ticked by hand stays ticked.
        form.ADO_Cellar->setRecNo(1);
        QCOMPARE(form.ADO_ListDocument->recordCount(), 2);
        QVERIFY(form.ADO_ListDocument->locate({QStringLiteral("CodeObject")}, {QStringLiteral("1001")}));
        form.ADO_ListDocument->setValue(QStringLiteral("Election"), 1);
        form.ADO_ListDocument->post();
        QTest::mouseClick(form.Button1, Qt::LeftButton);
        QStringList ticks;
        for (int c = 1; c <= form.ADO_Cellar->recordCount(); ++c) {
            form.ADO_Cellar->setRecNo(c);
            const QString cellar = form.ADO_Cellar->asString(QStringLiteral("CodeCellar"));
            ticks << cellar + u'=' + form.ADO_Cellar->asString(QStringLiteral("Election"));
            for (int i = 0; i < form.ADO_ListDocument->recordCount(); ++i)
                ticks << cellar + u'/' +
                             form.ADO_ListDocument->valueAt(i, QStringLiteral("CodeObject")).toString() +
                             u'=' + form.ADO_ListDocument->valueAt(i, QStringLiteral("Election")).toString();
        }
        ticks.sort();
        QCOMPARE(ticks.join(u' '), QStringLiteral("101/1001=1 101/1002=0 101=1 102/1001=1 102/1002=0 102=1"));
    }

    // The launcher of product receipts lists only the items of receipts from production, and of the chosen
    // station; a warehouse without them is listed with no items; it has no rounding.
    void productLauncher()
    {
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Clr_DefineCellar (RecNo, Company, CodeCellar, NameCellar, CodeFormal)"
            " VALUES (501, 1, '102', 'انبار ب', '002') ON CONFLICT DO NOTHING;"
            "INSERT INTO Tbl_Clr_HeadDocument (Company, RecNo, DocumentNo, FiscalYear, DocumentDate, DayNo, "
            "IndexDocument, RNCellar, AutoPrice, IndexState) VALUES (1, 3, 3, '1403/01/01', '1403/02/03', 1, "
            "1004, 500, 0, 3), (1, 4, 4, '1403/01/01', '1403/02/03', 1, 1002, 501, 0, 3);"
            "INSERT INTO Tbl_Clr_DetailDocument (Company, DRecNo, RefRecNo, Row, RNObject, PriValue, Value, "
            "DIndexDocument, DRNCellar, DIndexState, RNDCostCenter) VALUES (1, 31, 3, 1, 2, 5, 5, 1004, 500, "
            "3, "
            "7), (1, 41, 4, 1, 1, 5, 5, 1002, 501, 3, NULL)")));
        TForm_Clr_ProductPriceCellar form;
        form.pManagerForm(true);
        QCOMPARE(form.windowTitle(), QStringLiteral("قيمت گذاري رسید محصولات"));
        QVERIFY(form.Button_Round->isHidden());
        QCOMPARE(form.ADO_Cellar->recordCount(), 2);
        QCOMPARE(form.ADO_ListDocument->recordCount(), 1);
        QCOMPARE(form.ADO_ListDocument->valueAt(0, QStringLiteral("CodeObject")).toString(),
                 QStringLiteral("1002"));
        form.ADO_Cellar->setRecNo(2);
        QCOMPARE(form.ADO_ListDocument->recordCount(), 0);
        form.pSetStation(7, QStringLiteral("7"), QStringLiteral("ایستگاه هفت"));
        QCOMPARE(form.ADO_Cellar->recordCount(), 1);
        QCOMPARE(form.ADO_ListDocument->recordCount(), 1);
        form.pSetStation(8, QStringLiteral("8"), QStringLiteral("ایستگاه هشت"));
        QCOMPARE(form.ADO_Cellar->recordCount(), 0);
        form.pSetStation(0, QString(), QString());
        QCOMPARE(form.ADO_Cellar->recordCount(), 2);
    }

    // The carry of last year's values waits for its tick, asks for a ticked warehouse, and prices the
    // ticked warehouse's opening at last year's closing value (10 received at 100, 4 issued: 6 at 600).
    void transferFromLastYear()
    {
        QVERIFY(fRunAsSteps(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, StartFiscalYear, EndFiscalYear) VALUES "
            "(3, 1, '1402/01/01', '1402/12/29');"
            "INSERT INTO Tbl_Clr_HeadDocument (Company, RecNo, DocumentNo, FiscalYear, DocumentDate, DayNo, "
            "IndexDocument, RNCellar, AutoPrice, IndexState, IndexBase) VALUES "
            "(1, 91, 91, '1402/01/01', '1402/05/01', 1, 1002, 500, 0, 3, 0),"
            "(1, 93, 93, '1402/01/01', '1402/07/01', 1, 1122, 500, 1, 2, 0),"
            "(1, 94, 94, '1403/01/01', '1403/01/01', 1, 1001, 500, 0, 2, 1000);"
            "INSERT INTO Tbl_Clr_DetailDocument (Company, DRecNo, RefRecNo, Row, RNObject, PriValue, Value, "
            "DIndexDocument, DRNCellar, DIndexState) VALUES (1, 911, 91, 1, 1, 10, 10, 1002, 500, 3),"
            "(1, 931, 93, 1, 1, 4, 4, 1122, 500, 2), (1, 941, 94, 1, 1, 6, 6, 1001, 500, 2);"
            "INSERT INTO Tbl_Clr_DetailPrice (RecNo, Company, RefRecNo, IndexKind, Date, Priority, Tot, "
            "SumTot)"
            " VALUES (911, 1, 911, 2, '1402/05/01', 1, 1000, 1000);"
            "INSERT INTO Tbl_Main_DefineAccessUser SELECT 1, 3, unnest(ARRAY[ViewRight, PricingRight]) FROM "
            "Clr.Tbl_DocumentKindRights WHERE IndexDocument = 1001 ON CONFLICT DO NOTHING")));
        pRestoreInstallation();
        QCOMPARE(
            fValue(QStringLiteral("SELECT AllMessages FROM Clr.SP_PriceItem(500, 1, '1402/12/29', true, 1)")),
            QString());
        QCOMPARE(fConnectAs(1, Pricer, Password), QString());
        TForm_Clr_ConfirmPriceCellar form;
        form.pManagerForm(true);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QVERIFY(form.width() <= 1366 && form.height() <= 768);
        QVERIFY(!form.btnTransferFromLastYear->isEnabled());
        form.CheckBox1->setChecked(true);
        QVERIFY(form.btnTransferFromLastYear->isEnabled());
        QTest::mouseClick(form.btnTransferFromLastYear, Qt::LeftButton);
        QCOMPARE(fShownMessages().last(), QStringLiteral("انباری انتخاب نشده است!"));
        form.ADO_Cellar->setValue(QStringLiteral("Election"), 1);
        form.ADO_Cellar->post();
        QTest::mouseClick(form.btnTransferFromLastYear, Qt::LeftButton);
        QCOMPARE(
            fShownMessages().last(),
            QStringLiteral("انتقال ريالي پايان دوره سال قبل به ابتداي دوره سال جاري با موفقیت انجام شد  "));
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Main_DefineFiscalYear WHERE RecNo = 3")));
        QCOMPARE(
            fValue(QStringLiteral("SELECT trim_scale(Tot) FROM Tbl_Clr_DetailPrice WHERE RefRecNo = 941")),
            QStringLiteral("600"));
        form.CheckBox1->setChecked(false);
        QVERIFY(!form.btnTransferFromLastYear->isEnabled());
    }

    // The take-back of product receipts is refused while an issue from its date is valued, naming the
    // issue, and takes nothing back; from after the issue it takes the later receipt out of the costing and
    // leaves the issue and the earlier receipt valued.
    void productTakeBack()
    {
        QVERIFY(fRunAsSteps(QStringLiteral(
            "INSERT INTO Tbl_Clr_HeadDocument (Company, RecNo, DocumentNo, FiscalYear, DocumentDate, DayNo, "
            "IndexDocument, RNCellar, AutoPrice, IndexState) VALUES (1, 3, 3, '1403/01/01', '1403/02/03', 1, "
            "1004, 500, 0, 3), (1, 4, 4, '1403/01/01', '1403/03/01', 1, 1122, 500, 1, 2),"
            " (1, 5, 5, '1403/01/01', '1403/03/05', 1, 1004, 500, 0, 3);"
            "INSERT INTO Tbl_Clr_DetailDocument (Company, DRecNo, RefRecNo, Row, RNObject, PriValue, Value, "
            "DIndexDocument, DRNCellar, DIndexState) VALUES (1, 31, 3, 1, 1, 5, 5, 1004, 500, 3),"
            " (1, 41, 4, 1, 1, 2, 2, 1122, 500, 2), (1, 51, 5, 1, 1, 4, 4, 1004, 500, 3);"
            "INSERT INTO Tbl_Clr_DetailPrice (RecNo, Company, RefRecNo, IndexKind, Date, Priority, Tot, "
            "SumTot)"
            " VALUES (31, 1, 31, 2, '1403/02/03', 1, 600, 600), (51, 1, 51, 2, '1403/03/05', 1, 480, 480)")));
        pRestoreInstallation();
        QCOMPARE(
            fValue(QStringLiteral("SELECT AllMessages FROM Clr.SP_PriceItem(500, 1, '1403/12/29', true, 1)")),
            QString());
        QCOMPARE(fConnectAs(1, Pricer, Password), QString());
        const QString valued = QStringLiteral("SELECT string_agg(RefDRecNo || ':' || IsPrice, ' ' ORDER BY "
                                              "RefDRecNo) FROM Tbl_Clr_CardexObject "
                                              "WHERE RefDRecNo IN (31, 41, 51)");
        QCOMPARE(fValue(valued), QStringLiteral("31:1 41:1 51:1"));
        TForm_Clr_ProductPriceCellar form;
        form.pManagerForm(true);
        QCOMPARE(form.ADO_ListDocument->recordCount(), 1);
        form.ADO_ListDocument->setValue(QStringLiteral("Election"), 1);
        form.ADO_ListDocument->post();
        form.MyEdit_Date->setText(QStringLiteral("1403/02/03"));
        form.AclCancelExecute();
        QCOMPARE(fShownMessages().last(),
                 QStringLiteral("برای کالای \"1001\" \"پیچ\" در سند \"حواله مصرف عمومی\" شماره \"4\" انبار "
                                "\"انبار الف\" سند حسابداری صادر شده یا خروجی ها قیمت دارند است."));
        QCOMPARE(fValue(valued), QStringLiteral("31:1 41:1 51:1"));
        form.ADO_ListDocument->setValue(QStringLiteral("Election"), 1);
        form.ADO_ListDocument->post();
        form.MyEdit_Date->setText(QStringLiteral("1403/03/05"));
        pCloseProgressWhenDone();
        form.AclCancelExecute();
        QCOMPARE(ScriptedResponder::shown().last().text, QStringLiteral("عملیات با موفقیت انجام شد."));
        QCOMPARE(fValue(valued), QStringLiteral("31:1 41:1 51:0"));
    }

    // With a station chosen, the launcher's run values that station's product receipts alone: the other
    // station's receipt of the same item and warehouse stays out of the costing; once both are valued, the
    // station's take-back takes back its own receipt alone.
    void productRunByStation()
    {
        QVERIFY(fRunAsSteps(QStringLiteral(
            "INSERT INTO Tbl_Acc_DefineCostCenter (Company, RecNo, CodeCostCenter, NameCostCenter, "
            "IndexTypeCostCenter) VALUES (1, 7, '701', 'خط یک', 0), (1, 8, '702', 'خط دو', 0) ON CONFLICT DO "
            "NOTHING;"
            "INSERT INTO Tbl_Clr_HeadDocument (Company, RecNo, DocumentNo, FiscalYear, DocumentDate, DayNo, "
            "IndexDocument, RNCellar, AutoPrice, IndexState) VALUES (1, 3, 3, '1403/01/01', '1403/02/03', 1, "
            "1004, 500, 0, 3), (1, 5, 5, '1403/01/01', '1403/03/05', 1, 1004, 500, 0, 3);"
            "INSERT INTO Tbl_Clr_DetailDocument (Company, DRecNo, RefRecNo, Row, RNObject, PriValue, Value, "
            "DIndexDocument, DRNCellar, DIndexState, RNDCostCenter) VALUES (1, 31, 3, 1, 1, 5, 5, 1004, 500, "
            "3, "
            "7), (1, 51, 5, 1, 1, 4, 4, 1004, 500, 3, 8);"
            "INSERT INTO Tbl_Clr_DetailPrice (RecNo, Company, RefRecNo, IndexKind, Date, Priority, Tot, "
            "SumTot)"
            " VALUES (31, 1, 31, 2, '1403/02/03', 1, 600, 600), (51, 1, 51, 2, '1403/03/05', 1, 480, 480)")));
        QCOMPARE(fConnectAs(1, Pricer, Password), QString());
        TForm_Clr_ProductPriceCellar form;
        form.pManagerForm(true);
        form.pSetStation(7, QStringLiteral("701"), QStringLiteral("خط یک"));
        QCOMPARE(form.ADO_ListDocument->recordCount(), 1);
        form.ADO_ListDocument->setValue(QStringLiteral("Election"), 1);
        form.ADO_ListDocument->post();
        form.MyEdit_Date->setText(QStringLiteral("1403/12/29"));
        pCloseProgressWhenDone();
        form.AclConfirmExecute();
        QCOMPARE(ScriptedResponder::shown().last().text, QStringLiteral("عملیات با موفقیت انجام شد."));
        const QString valued =
            QStringLiteral("SELECT string_agg(RefDRecNo || ':' || IsPrice, ' ' ORDER BY "
                           "RefDRecNo) FROM Tbl_Clr_CardexObject WHERE RefDRecNo IN (31, 51)");
        QCOMPARE(fValue(valued), QStringLiteral("31:1"));
        // The other station's receipt valued too, then station 7's taken back alone.
        pRestoreInstallation();
        QCOMPARE(
            fValue(QStringLiteral("SELECT AllMessages FROM Clr.SP_PriceItem(500, 1, '1403/12/29', true, 1)")),
            QString());
        QCOMPARE(fConnectAs(1, Pricer, Password), QString());
        QCOMPARE(fValue(valued), QStringLiteral("31:1 51:1"));
        form.ADO_ListDocument->setValue(QStringLiteral("Election"), 1);
        form.ADO_ListDocument->post();
        form.MyEdit_Date->setText(QStringLiteral("1403/02/03"));
        pCloseProgressWhenDone();
        form.AclCancelExecute();
        QCOMPARE(ScriptedResponder::shown().last().text, QStringLiteral("عملیات با موفقیت انجام شد."));
        QCOMPARE(fValue(valued), QStringLiteral("31:0 51:1"));
    }

    // A run of forty items goes in batches of two: every item is reported in its place, the one without a
    // method named and left as it was, the others valued as the run of four values them.
    void runInBatches()
    {
        constexpr int Count = 40;
        constexpr int Unpriced = 19;
        pRunHistory(FirstItem, Count);
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Clr_DefineObject SET StylePrice = NULL WHERE RecNo = ?"),
                     {FirstItem + Unpriced}));
        const QString untouched = fPriced(FirstItem + Unpriced);
        Trd_Clr_CalculationPrice run(fRunTasks(Count), PricingMode::Price, QStringLiteral("1403/12/29"), true,
                                     false);
        QSignalSpy started(&run, &Trd_Clr_CalculationPrice::itemStarted);
        QSignalSpy finished(&run, &Trd_Clr_CalculationPrice::itemFinished);
        run.start();
        QVERIFY(run.wait(120000));
        QVERIFY2(!run.vStopped, qPrintable(run.vDes));
        QVERIFY2(run.vMessage.contains(QStringLiteral("کالای %1").arg(FirstItem + Unpriced)),
                 qPrintable(run.vMessage));
        QCOMPARE(started.size(), Count);
        QCOMPARE(finished.size(), Count);
        for (int i = 0; i < Count; ++i) {
            QCOMPARE(finished.at(i).at(0).toInt(), i);
            QCOMPARE(finished.at(i).at(1).toBool(), i == Unpriced);
        }
        QCOMPARE(fPriced(FirstItem + Unpriced), untouched);
        QStringList batched;
        for (int i = 0; i < Items; ++i)
            batched << fPriced(FirstItem + i);
        pRunHistory();
        pRunToTheEnd();
        for (int i = 0; i < Items; ++i)
            QCOMPARE(batched.at(i), fPriced(FirstItem + i));
    }

    // A run ended halfway, its connection cut while it values the third item or stopped by the user, and
    // started again: the items before are valued, the third either whole (a stop waits for it) or not at
    // all, the rest untouched; the second run ends with the same figures as one clean run.
    void runEndedHalfwayAndStartedAgain_data()
    {
        QTest::addColumn<bool>("terminated");
        QTest::newRow("connection terminated") << true;
        QTest::newRow("stopped") << false;
    }

    void runEndedHalfwayAndStartedAgain()
    {
        QFETCH(bool, terminated);
        pRunHistory();
        pRunToTheEnd();
        QStringList clean;
        for (int i = 0; i < Items; ++i)
            clean << fPriced(FirstItem + i);
        pRunHistory();
        QStringList untouched;
        for (int i = 0; i < Items; ++i)
            untouched << fPriced(FirstItem + i);
        QVERIFY(clean != untouched);

        // A header of the third item held elsewhere: the run waits for it inside that item's transaction, its
        // card rows, layers and row states already written.
        const int third = FirstItem + 2;
        {
            QSqlDatabase holder =
                QSqlDatabase::cloneDatabase(TestDatabase::Installation, QStringLiteral("holder"));
            QVERIFY(holder.open());
            QSqlQuery hold(holder);
            QVERIFY(hold.exec(QStringLiteral("BEGIN")));
            QVERIFY(hold.exec(QStringLiteral("SELECT 1 FROM Tbl_Clr_HeadDocument WHERE RecNo = %1 FOR UPDATE")
                                  .arg(third * 10 + 2)));
            Trd_Clr_CalculationPrice run(fRunTasks(), PricingMode::Price, QStringLiteral("1403/12/29"), true,
                                         false);
            // The wait counted must be the third item's: a busy server can make the run wait briefly earlier
            // (its connection's set-up, an earlier item), and a stop then would come too soon.
            std::atomic<int> started = 0;
            connect(
                &run, &Trd_Clr_CalculationPrice::itemStarted, &run, [&started] { ++started; },
                Qt::DirectConnection);
            run.start();
            QTRY_VERIFY_WITH_TIMEOUT(started >= 3 && fValue(TestDatabase::LocksAwaited) == QLatin1String("1"),
                                     20000);
            if (terminated)
                QCOMPARE(
                    TestDatabase::fAsSuperuser(
                        QStringLiteral("SELECT count(pg_terminate_backend(w.pid)) FROM pg_locks w WHERE NOT "
                                       "w.granted AND w.pid IN (SELECT pid FROM pg_stat_activity WHERE "
                                       "datname = '%1')")
                            .arg(TestDatabase::fName())),
                    QStringLiteral("1"));
            else
                run.requestInterruption();
            QVERIFY(hold.exec(QStringLiteral("ROLLBACK")));
            QVERIFY(run.wait(60000));
            QVERIFY(run.vStopped);
            QCOMPARE(run.vDes.isEmpty(), !terminated);
        }
        QSqlDatabase::removeDatabase(QStringLiteral("holder"));
        for (int i = 0; i < Items; ++i) {
            const bool valued = i < 2 || (i == 2 && !terminated);
            QCOMPARE(fPriced(FirstItem + i), valued ? clean.at(i) : untouched.at(i));
        }

        pRunToTheEnd();
        for (int i = 0; i < Items; ++i)
            QCOMPARE(fPriced(FirstItem + i), clean.at(i));
        QCOMPARE(
            fValue(QStringLiteral(
                "SELECT count(*) FROM ((SELECT RNCellar, RNObject, Qty, Tot FROM Clr.Tbl_StockValue WHERE "
                "Qty <> 0 OR Tot <> 0) EXCEPT (SELECT * FROM Clr.Fun_RecomputeStockValue(1) WHERE Qty <> 0 "
                "OR Tot <> 0)) d")),
            QStringLiteral("0"));
    }

    // The launcher's checks: an item without a method refuses the run before anything is priced; a
    // take-back of rows posted to the ledger is refused, naming the row.
    void launcherChecks()
    {
        TForm_Clr_ConfirmPriceCellar form;
        form.pManagerForm(true);
        form.pSelectAll(true);
        form.AclConfirmExecute();
        QCOMPARE(fShownMessages().last(),
                 QStringLiteral("روش قیمت گذاری کالای \"1002\" \"مهره\" مشخص نشده است."));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Clr_CardexObject WHERE RefDRecNo = 21")),
                 QStringLiteral("0"));

        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Clr_DetailDocument SET DIndexState = 5 WHERE DRecNo = 21")));
        ScriptedResponder::clear();
        form.MyEdit_Date->setText(QStringLiteral("1403/02/02"));
        pCloseProgressWhenDone(); // should the take-back run after all
        form.AclCancelExecute();
        QVERIFY2(fShownMessages().last().startsWith(QStringLiteral("برای کالای \"1001\" \"پیچ\" در سند")) &&
                     fShownMessages().last().endsWith(QStringLiteral("سند حسابداری صادر شده است.")),
                 qPrintable(fShownMessages().join(u'\n')));
    }

    // A warehouse without the user's pricing flag, or its take-back flag, refuses the action before it asks
    // anything, naming the warehouse; nothing is priced.
    void warehouseFlags_data()
    {
        QTest::addColumn<QString>("flag");
        QTest::addColumn<bool>("takeBack");
        QTest::addColumn<QString>("message");
        QTest::newRow("pricing") << QStringLiteral("Pricing") << false
                                 << QStringLiteral(
                                        "کاربر اجازه  قیمت گذاری انبار\"101 انبار الف\" را ندارد.");
        QTest::newRow("take-back")
            << QStringLiteral("Del_Pricing") << true
            << QStringLiteral("کاربر اجازه  برگشت از قیمت گذاری انبار س\"101 انبار الف\" را ندارد.");
    }

    void warehouseFlags()
    {
        QFETCH(QString, flag);
        QFETCH(bool, takeBack);
        QFETCH(QString, message);
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Clr_DefineObject SET StylePrice = 1 WHERE RecNo = 2")));
        if (takeBack) {
            QCOMPARE(
                fValue(QStringLiteral("SELECT AllMessages FROM Clr.SP_PriceItem(500, 1, '1403/12/29', true, "
                                      "1)")),
                QString());
        }
        const QString before = fValue(QStringLiteral("SELECT count(*) FROM Tbl_Clr_CardexObject"));
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Clr_PermissionCellar SET %1 = 0 WHERE UserID = ?").arg(flag),
                     {Pricer}));
        TForm_Clr_ConfirmPriceCellar form;
        form.pManagerForm(true);
        form.pSelectAll(true);
        if (takeBack) {
            form.MyEdit_Date->setText(QStringLiteral("1403/01/01"));
            for (int i = 1; i <= form.ADO_ListDocument->recordCount(); ++i) {
                form.ADO_ListDocument->setRecNo(i);
                form.ADO_ListDocument->setValue(QStringLiteral("Election"), 1);
                form.ADO_ListDocument->post();
            }
            form.AclCancelExecute();
        } else {
            form.AclConfirmExecute();
        }
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Clr_PermissionCellar SET %1 = 1 WHERE UserID = ?").arg(flag),
                     {Pricer}));
        QCOMPARE(ScriptedResponder::shownSummaries().size(), 1);
        QCOMPARE(fShownMessages().last(), message);
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Clr_CardexObject")), before);
    }

    // The method of several items at once; an item with a priced issue is refused at Edit with its line.
    void stylePriceWindow()
    {
        TForm_Clr_StylePrice form;
        QCOMPARE(form.ADO_ListObject->recordCount(), 2);
        QCOMPARE(form.ADO_ListObject->valueAt(0, QStringLiteral("NameStyle")).toString(),
                 QStringLiteral("ميانگين موزون متحرك"));
        form.Button_SelectAll->click();
        QCOMPARE(form.MyDBGrid_ListObject->SelectedRows().size(), 2);
        form.AclEditExecute();
        QVERIFY(form.Button_Ok->isEnabled());
        form.ComboBox_StylePrice->setCurrentIndex(1);
        form.AclOkExecute();
        QVERIFY(!form.Button_Ok->isEnabled());
        QCOMPARE(form.ADO_ListObject->valueAt(1, QStringLiteral("NameStyle")).toString(),
                 QStringLiteral("FIFO"));
        // Editing one item, «انتخاب همه» takes the change to every item.
        form.MyDBGrid_ListObject->clearSelection();
        form.ADO_ListObject->setRecNo(1);
        form.AclEditExecute();
        QVERIFY(form.Button_SelectAll->isEnabled());
        form.Button_SelectAll->click();
        QCOMPARE(form.MyDBGrid_ListObject->SelectedRows().size(), 2);
        form.ComboBox_StylePrice->setCurrentIndex(0);
        form.AclOkExecute();
        QCOMPARE(form.ADO_ListObject->valueAt(0, QStringLiteral("NameStyle")).toString() + u'/' +
                     form.ADO_ListObject->valueAt(1, QStringLiteral("NameStyle")).toString(),
                 QStringLiteral("ميانگين موزون متحرك/ميانگين موزون متحرك"));

        QVERIFY(
            fRun(QStringLiteral("INSERT INTO Tbl_Clr_CardexObject (Company, RecNo, RefDRecNo, RNObject, "
                                "RNCellar, IndexDocument, IndexKind, Tot, IsPrice) VALUES (1, 1, 21, 1, 500, "
                                "1122, 2, 300, 1)")));
        ScriptedResponder::clear();
        form.MyDBGrid_ListObject->clearSelection();
        form.ADO_ListObject->setRecNo(1);
        form.AclEditExecute();
        QVERIFY(!form.Button_Ok->isEnabled());
        QCOMPARE(fShownMessages(), QStringList{QStringLiteral("کالای \"پیچ\" قیمت گذاری شده است.")});

        // The list prints over its shipped template.
        TDM_Main dm;
        QVERIFY(dm.CADO_DefineAccessUser());
        ScriptedResponder::clear();
        form.Button_Print->click();
        QCOMPARE(ScriptedResponder::shownSummaries(),
                 QStringList{QStringLiteral("Preview: Rep_Clr_StylePrice.fr3")});
        ScriptedResponder::clear();
        form.Button_Design->click();
        QCOMPARE(ScriptedResponder::shownSummaries(),
                 QStringList{QStringLiteral("Designer: Rep_Clr_StylePrice.fr3")});
    }
};

QTEST_MAIN(tst_PricingWindow)
#include "tst_pricingwindow.moc"
