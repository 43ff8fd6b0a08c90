#include "FormMessages.h"
#include "TestDatabase.h"
#include "UserRoles.h"
#include "costing/Unit_Clr_CalculationPrice.h"
#include "costing/Unit_Clr_ConfirmPriceCellar.h"
#include "costing/Unit_Clr_StylePrice.h"
#include "data/Session.h"
#include "data/Unit_Access.h"

#include <QApplication>
#include <QComboBox>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
constexpr int Pricer = 3;

// Closes the progress window once its run has ended, as the user would.
void pCloseProgressWhenDone()
{
    auto *timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, timer, [timer] {
        if (auto *run = qobject_cast<TForm_Clr_CalculationPrice *>(QApplication::activeModalWidget());
            run && !run->fRunning()) {
            run->close();
            timer->deleteLater();
        }
    });
    timer->start(20);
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
        pAddUser(Pricer, QStringLiteral("قیمت گذار"), Password, {1271, 1272, 1048});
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
        QVERIFY(fRun(QStringLiteral(
            "DELETE FROM Tbl_Clr_CardexObject; DELETE FROM Tbl_Clr_DetailPrice; DELETE FROM "
            "Tbl_Clr_DetailDocument;"
            "DELETE FROM Tbl_Clr_HeadDocument; DELETE FROM Clr.Tbl_Stock;"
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

    // The items ticked are priced by the run; an item that cannot be priced (no method) turns the result
    // into the error box that names it, and the others are priced all the same.
    void runFromTheLauncher_data()
    {
        QTest::addColumn<bool>("withUnpriceable");
        QTest::addColumn<QString>("result");
        QTest::newRow("all priced") << false << QStringLiteral("عملیات با موفقیت انجام شد.");
        QTest::newRow("one without method")
            << true << QStringLiteral("انجام عملیات با خطاهایی همراه بوده است!");
    }

    void runFromTheLauncher()
    {
        QFETCH(bool, withUnpriceable);
        QFETCH(QString, result);
        TForm_Clr_ConfirmPriceCellar form;
        form.pManagerForm(true);
        QCOMPARE(form.windowTitle(), QStringLiteral("قیمت گذاری واقعی اسناد"));
        QCOMPARE(form.MyEdit_Date->text(), QStringLiteral("1403/06/01"));
        QCOMPARE(form.MyDBGrid_Cellar->rowCount(), 1);
        QCOMPARE(form.MyDBGrid_ListDocument->rowCount(), 2);
        form.pSelectAll(true);
        QCOMPARE(form.MyDBGrid_Cellar->item(0, 0)->checkState(), Qt::Checked);
        if (!withUnpriceable) form.MyDBGrid_ListDocument->item(1, 0)->setCheckState(Qt::Unchecked);
        pCloseProgressWhenDone();
        form.AclConfirmExecute();
        const QList<ShownDialog> shown = ScriptedResponder::shown();
        QVERIFY(!shown.isEmpty());
        const ShownDialog last = shown.last();
        QVERIFY2(last.text == result,
                 qPrintable(ScriptedResponder::shownSummaries().join(u'\n') + last.detail));
        if (withUnpriceable) QVERIFY2(last.detail.contains(QStringLiteral("مهره")), qPrintable(last.detail));
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT trim_scale(sum(Tot)) FROM Tbl_Clr_CardexObject WHERE RefDRecNo = 21")),
                 QStringLiteral("300"));
        // The list shows what was priced.
        QCOMPARE(form.MyDBGrid_ListDocument->item(0, 5)->text(), QStringLiteral("1403/02/02"));
    }

    // The method of several items at once; an item with a priced issue is refused at Edit with its line.
    void stylePriceWindow()
    {
        TForm_Clr_StylePrice form;
        QCOMPARE(form.MyDBGrid_ListObject->rowCount(), 2);
        QCOMPARE(form.MyDBGrid_ListObject->item(0, 3)->text(), QStringLiteral("ميانگين موزون متحرك"));
        form.MyDBGrid_ListObject->selectAll();
        form.AclEditExecute();
        QVERIFY(form.Button_Ok->isEnabled());
        form.ComboBox_StylePrice->setCurrentIndex(1);
        form.AclOkExecute();
        QVERIFY(!form.Button_Ok->isEnabled());
        QCOMPARE(form.MyDBGrid_ListObject->item(1, 3)->text(), QStringLiteral("FIFO"));

        QVERIFY(
            fRun(QStringLiteral("INSERT INTO Tbl_Clr_CardexObject (Company, RecNo, RefDRecNo, RNObject, "
                                "RNCellar, IndexDocument, IndexKind, Tot, IsPrice) VALUES (1, 1, 21, 1, 500, "
                                "1122, 2, 300, 1)")));
        ScriptedResponder::clear();
        form.MyDBGrid_ListObject->clearSelection();
        form.MyDBGrid_ListObject->setCurrentCell(0, 0);
        form.AclEditExecute();
        QVERIFY(!form.Button_Ok->isEnabled());
        QCOMPARE(fShownMessages(), QStringList{QStringLiteral("کالای \"پیچ\" قیمت گذاری شده است.")});
    }
};

QTEST_MAIN(tst_PricingWindow)
#include "tst_pricingwindow.moc"
