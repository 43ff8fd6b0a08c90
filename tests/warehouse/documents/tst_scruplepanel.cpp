#include "FormMessages.h"
#include "TestDatabase.h"
#include "UserRoles.h"
#include "controls/MyEdit.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "documents/Unit_Clr_ScruplePanel.h"
#include "forms/ScriptedResponder.h"

#include <QCheckBox>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

using namespace UserRoles;

// The unit panel of a document row: both quantities of a two-unit item, the switch of the row's unit,
// the tolerance band of an item whose pieces vary, and the row's barcode following its unit.
class tst_ScruplePanel : public QObject
{
    Q_OBJECT

    // One document row of an item in a unit, with its quantity, as the window holds it.
    static void openRow(DataSet &row, const QString &item, int unit, const QString &value,
                        const QString &barcode = {})
    {
        row.setCachedUpdates(true);
        row.setSql(QStringLiteral("SELECT o.RecNo AS RNObject, o.CodeObject, s.RecNo AS RNScruple, "
                                  "s.NameScruple, ?::varchar(50) AS Value, 0::numeric(19,4) AS PriValue, "
                                  "0::numeric(19,4) AS ForValue, ?::varchar(100) AS BarCode, "
                                  "NULL::integer AS RNBarCode FROM Tbl_Clr_DefineObject o "
                                  "JOIN Tbl_Clr_DefineScruple s ON s.Company = o.Company AND s.RecNo = ? "
                                  "WHERE o.Company = 1 AND o.CodeObject = ?"),
                   {value, barcode.isEmpty() ? QVariant() : QVariant(barcode), unit, item});
        row.open();
        QCOMPARE(row.recordCount(), 1);
    }

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        Session.UserCode = 1;
        QVERIFY(fRun(
            QStringLiteral("INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'یک')")));
        // A carton of 12 pieces; goods weighed in kilograms with a second count that may vary by 10%; an
        // item of one unit. Units: 118 carton, 101 piece, 100 kilogram.
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Clr_DefineObject (Company, RecNo, CodeObject, NameObject, RNScruple, "
            "RNSecScruple, "
            "Each, Equal, ActiveTolerance, Tolerance) VALUES "
            "(1, 1, 'C1', 'آب معدنی', 118, 101, 1, 12, 0, 0), (1, 2, 'T1', 'مرغ', 100, 101, 1, 1, 1, 10), "
            "(1, 3, 'S1', 'پیچ', 101, NULL, 0, 0, 0, 0)")));
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Clr_ObjectBarCode (Company, RecNo, RNObject, RNScruple, BarCode, Priority) "
            "VALUES "
            "(1, 1, 1, 118, 'CT-1', 1), (1, 2, 1, 101, 'PC-1', 1), (1, 3, 1, 101, 'PC-2', 2)")));
        ScriptedResponder::start();
    }

    void cleanupTestCase()
    {
        ScriptedResponder::stop();
        TestDatabase::pDrop();
    }

    void init() { ScriptedResponder::clear(); }

    // Which rows open the panel at all.
    void shown_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("fromSpecial");
        QTest::addColumn<bool>("shown");
        QTest::newRow("two units") << "C1" << 1 << false << true;
        QTest::newRow("one unit") << "S1" << 1 << false << false;
        QTest::newRow("confirmed document") << "C1" << 2 << false << false;
        QTest::newRow("quantity from an attribute") << "C1" << 1 << true << false;
    }
    void shown()
    {
        QFETCH(QString, item);
        QFETCH(int, state);
        QFETCH(bool, fromSpecial);
        QFETCH(bool, shown);
        DataSet row;
        openRow(row, item, item == QLatin1String("S1") ? 101 : 118, QStringLiteral("3"));
        QWidget window;
        TClr_ScruplePanel panel(&window);
        QCOMPARE(panel.fManagerPanel_Scruple(&row, state, fromSpecial), shown);
        QCOMPARE(panel.isVisibleTo(&window), shown);
    }

    // Three cartons are 36 pieces; switching the row to pieces writes 36 as its quantity; 25 pieces are
    // 2.083333 cartons.
    void switchUnits()
    {
        DataSet row;
        openRow(row, QStringLiteral("C1"), 118, QStringLiteral("3"));
        TClr_ScruplePanel panel;
        QVERIFY(panel.fManagerPanel_Scruple(&row, 1, false));
        QCOMPARE(panel.Panel_ScrupleMyEdit_OneFix->text(), QStringLiteral("3"));
        QCOMPARE(panel.Panel_ScrupleMyEdit_TwoFix->text(), QStringLiteral("36"));
        QVERIFY(!panel.SpeedButtonMainSC->isEnabled());
        QVERIFY(panel.SpeedButtonSlaveSCR->isEnabled());
        panel.Panel_ScrupleAclTwoExecute();
        QCOMPARE(row.value(QStringLiteral("RNScruple")).toInt(), 101);
        QCOMPARE(row.asString(QStringLiteral("Value")), QStringLiteral("36"));
        QCOMPARE(Decimal::fromText(row.asString(QStringLiteral("PriValue")))->toString(),
                 QStringLiteral("3"));
        QCOMPARE(Decimal::fromText(row.asString(QStringLiteral("ForValue")))->toString(),
                 QStringLiteral("36"));

        DataSet pieces;
        openRow(pieces, QStringLiteral("C1"), 101, QStringLiteral("25"));
        QVERIFY(panel.fManagerPanel_Scruple(&pieces, 1, false));
        QCOMPARE(panel.Panel_ScrupleMyEdit_OneFix->text(), QStringLiteral("2.083333"));
        QCOMPARE(panel.Panel_ScrupleMyEdit_TwoFix->text(), QStringLiteral("25"));
    }

    // 10% on 50 kilograms: the second count may lie between 45 and 55; outside it, or zero, is refused
    // and nothing is written.
    void toleranceBand_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("taken");
        QTest::newRow("upper bound") << "55" << true;
        QTest::newRow("lower bound") << "45" << true;
        QTest::newRow("inside") << "52.5" << true;
        QTest::newRow("below") << "44.9" << false;
        QTest::newRow("above") << "55.01" << false;
        QTest::newRow("zero") << "0" << false;
    }
    void toleranceBand()
    {
        QFETCH(QString, typed);
        QFETCH(bool, taken);
        DataSet row;
        openRow(row, QStringLiteral("T1"), 100, QStringLiteral("50"));
        TClr_ScruplePanel panel;
        QSignalSpy done(&panel, &TClr_ScruplePanel::done);
        QVERIFY(panel.fManagerPanel_Scruple(&row, 1, false));
        QVERIFY(panel.TimerTolerance.isActive());
        QCOMPARE(panel.Panel_ScrupleStaticText_Two->text(), QStringLiteral("(55) .. (45)"));
        QVERIFY(panel.Panel_ScrupleMyEdit_One->isReadOnly());
        QVERIFY(!panel.Panel_ScrupleMyEdit_Two->isReadOnly());
        panel.Panel_ScrupleMyEdit_Two->setText(typed);
        QTest::keyClick(panel.Panel_ScrupleMyEdit_Two, Qt::Key_Return);
        QCOMPARE(done.count(), taken ? 1 : 0);
        QCOMPARE(fShownMessages(),
                 taken ? QStringList() : QStringList{QStringLiteral("مقدار ورودی نا معتبر است.")});
        QCOMPARE(Decimal::fromText(row.asString(QStringLiteral("ForValue")))->toString(),
                 taken ? Decimal::fromText(typed)->toString() : QStringLiteral("0"));
        QCOMPARE(panel.vUpdateTwoFlag, true);
    }

    // A barcode of cartons no longer names a row switched to pieces: the pieces' first barcode does.
    void barcodeFollowsUnit()
    {
        DataSet row;
        openRow(row, QStringLiteral("C1"), 118, QStringLiteral("2"), QStringLiteral("CT-1"));
        TClr_ScruplePanel panel;
        QVERIFY(panel.fManagerPanel_Scruple(&row, 1, false));
        panel.Panel_ScrupleAclTwoExecute();
        panel.Panel_ScrupleAclOkExecute();
        QCOMPARE(row.asString(QStringLiteral("BarCode")), QStringLiteral("PC-1"));
        QCOMPARE(row.value(QStringLiteral("RNBarCode")).toInt(), 2);
        QVERIFY(!panel.isVisible());
    }
};

QTEST_MAIN(tst_ScruplePanel)
#include "tst_scruplepanel.moc"
