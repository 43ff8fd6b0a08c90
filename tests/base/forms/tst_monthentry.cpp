#include "TestDatabase.h"
#include "controls/MyDBGrid.h"
#include "data/DataSet.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "forms/ScriptedResponder.h"
#include "forms/Unit_Main_MonthData.h"
#include "report/ReportEngine.h"

#include <QLabel>
#include <QTest>

namespace {
// The caller's join: a work centre's capacity per month, chosen by a bound station code.
const QString Join = QStringLiteral(" LEFT OUTER JOIN Tbl_Test_Capacity c ON c.Company = T1.Company "
                                    "AND c.MonthNo = T1.Code AND c.Station = ?");
const QString Fields =
    QStringLiteral("COALESCE(c.Capacity, 0) AS Capacity, COALESCE(c.Hours, 0) AS Hours, 0::numeric AS Total");
const QString Calc = QStringLiteral("Total = Capacity * Hours");
} // namespace

class tst_MonthEntry : public QObject
{
    Q_OBJECT

    std::unique_ptr<TForm_Main_MonthData> window;
    QStringList printCalls; // "hook: template, caption" with "<rows>" for the window's data set
    int settingsReloads = 0;

    void open(const QString &station, const QString &calc = Calc)
    {
        window->FormInit(Join, Fields, QString(), QString(), calc, 0, 0, false, {station});
    }
    QVariant stored(const QString &field, int code)
    {
        return fSqlValue(
            QStringLiteral("SELECT %1 FROM %2 WHERE Code = ?").arg(field, TForm_Main_MonthData::fTableName()),
            {code});
    }

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 2;
        Session.UserCode = 7;
        pExecSQL(
            QStringLiteral("CREATE TABLE Tbl_Test_Capacity (Company integer, Station text, MonthNo integer, "
                           "Capacity numeric(19,4), Hours numeric(19,4))"));
        pExecSQL(
            QStringLiteral("INSERT INTO Tbl_Test_Capacity VALUES (2, 'A', 1, 100, 2), (2, 'A', 12, 50, 4), "
                           "(2, 'B', 1, 7, 1), (1, 'A', 2, 999, 9)"));
        // The session layer's print routines and settings, as the program registers them at start-up.
        for (const char *name : {"pReportPrintQuery", "pReportPreviewQuery", "pReportDesignQuery"})
            Registry::pRegisterHook(QLatin1String(name), [this, name](const QVariantList &arguments) {
                QStringList shown;
                for (const QVariant &a : arguments)
                    shown << (a.value<const DataSet *>() == window->ADO_MonthData ? QStringLiteral("<rows>")
                                                                                  : a.toString());
                printCalls << QLatin1String(name) + QStringLiteral(": ") + shown.join(QStringLiteral(", "));
                return QVariant();
            });
        Registry::pRegisterHook(QStringLiteral("TDM_Main.CADO_System"), [this](const QVariantList &) {
            ++settingsReloads;
            return QVariant(true);
        });
    }
    void cleanupTestCase() { TestDatabase::pDrop(); }

    void init()
    {
        ScriptedResponder::start();
        window = std::make_unique<TForm_Main_MonthData>();
        open(QStringLiteral("A"));
    }
    void cleanup()
    {
        window.reset();
        ScriptedResponder::stop();
    }

    void twelveMonthsJoinedToTheCaller()
    {
        QCOMPARE(window->windowTitle(), QStringLiteral("ورود اطلاعات به تفکيک ماه"));
        QCOMPARE(TForm_Main_MonthData::fTableName(), QStringLiteral("TepMonth2_7"));
        DataSet *data = window->ADO_MonthData;
        QCOMPARE(data->recordCount(), 12);
        QCOMPARE(data->valueAt(0, QStringLiteral("NAME")).toString(), QStringLiteral("فروردین"));
        QCOMPARE(data->valueAt(11, QStringLiteral("NAME")).toString(), QStringLiteral("اسفند"));
        QCOMPARE(data->valueAt(0, QStringLiteral("Capacity")).toDouble(), 100.0);
        QCOMPARE(data->valueAt(11, QStringLiteral("Hours")).toDouble(), 4.0);
        // Another company's rows and another station's stay out.
        QCOMPARE(data->valueAt(1, QStringLiteral("Capacity")).toDouble(), 0.0);
        QCOMPARE(data->valueAt(0, QStringLiteral("Company")).toInt(), 2);
    }

    void printsThroughTheSessionLayer()
    {
        const int reloads = settingsReloads;
        TForm_Main_MonthData another;
        QCOMPARE(settingsReloads, reloads + 1); // the company's settings read again on creation
        printCalls.clear();
        window->AclPrinting->trigger();
        window->AclPrintPreview->trigger();
        window->AclPrintSetup->trigger();
        QCOMPARE(printCalls, QStringList({"pReportPrintQuery: Rep_Main_DefineShiftWork, <rows>",
                                          "pReportPreviewQuery: Rep_Main_DefineShiftWork, <rows>",
                                          "pReportDesignQuery: Rep_Main_DefineShiftWork, ورود اطلاعات به "
                                          "تفکيک ماه, <rows>"}));
        // The shipped template lists the twelve months.
        ReportEngine report;
        QString error;
        QVERIFY2(report.loadTemplate(QStringLiteral("Rep_Main_DefineShiftWork"), &error), qPrintable(error));
        report.setDataSet(ReportDataSetFirst, window->ADO_MonthData);
        QCOMPARE(report.prepare(), 1);
        const QStringList texts = report.pageTexts(0);
        QVERIFY2(texts.contains(QStringLiteral("فروردین")) && texts.contains(QStringLiteral("اسفند")),
                 qPrintable(texts.join(u'|')));
    }

    void aSecondInitReplacesTheTable()
    {
        open(QStringLiteral("B"));
        QCOMPARE(window->ADO_MonthData->recordCount(), 12);
        QCOMPARE(stored(QStringLiteral("Capacity"), 1).toDouble(), 7.0);
        QCOMPARE(stored(QStringLiteral("Capacity"), 12).toDouble(), 0.0);
    }

    void aFailedBuildReachesTheCaller()
    {
        QVERIFY_THROWS_EXCEPTION(SqlError,
                                 window->FormInit(QStringLiteral(" JOIN NoSuchTable n ON n.x = T1.Code"),
                                                  Fields, {}, {}, {}, 0, 0, false));
        // A join that repeats a month is refused too: the window holds twelve rows or none.
        QVERIFY_THROWS_EXCEPTION(SqlError,
                                 window->FormInit(QStringLiteral(" CROSS JOIN generate_series(1, 2) g"),
                                                  QStringLiteral("g"), {}, {}, {}, 0, 0, false));
    }

    void newRowsAreDropped()
    {
        DataSet *data = window->ADO_MonthData;
        data->append();
        QTRY_COMPARE(data->state(), DataSet::State::Browse);
        QCOMPARE(data->recordCount(), 12);

        window->ColumnAdd(QStringLiteral("NAME"), QStringLiteral("ماه"), QStringLiteral("80"), {}, {}, {}, {},
                          true);
        window->MyDBGrid_MonthData->setFocus();
        data->last();
        QTest::keyClick(window->MyDBGrid_MonthData, Qt::Key_Down);
        QTest::keyClick(window->MyDBGrid_MonthData, Qt::Key_Insert);
        QTRY_COMPARE(data->state(), DataSet::State::Browse);
        QCOMPARE(data->recordCount(), 12);
        QCOMPARE(fSqlValue(QStringLiteral("SELECT count(*) FROM TepMonth2_7")), QStringLiteral("12"));
    }

    void totalBoxesFollowColumnsTwoToFive()
    {
        const QStringList fields{"NAME", "Capacity", "Hours", "Total", "Code"};
        for (const QString &field : fields)
            window->ColumnAdd(field, field, QStringLiteral("60"), {}, {}, {}, {}, false);
        window->show();
        for (QLabel *box : window->StaticText) {
            QVERIFY(box->isVisible());
            QCOMPARE(box->width(), 63);
        }
        QCOMPARE(window->StaticText[0]->text(), QStringLiteral("150"));
        QCOMPARE(window->StaticText[1]->text(), QStringLiteral("6"));
        QCOMPARE(window->StaticText[3]->text(), QStringLiteral("78"));

        // Without columns of its own the grid shows every field, as any grid does.
        window->ColumnClear();
        QCOMPARE(window->MyDBGrid_MonthData->Columns().State(), TDBGridColumnsState::csDefault);
        for (QLabel *box : window->StaticText)
            QVERIFY(!box->isVisible());
        window->ColumnAdd(QStringLiteral("NAME"), QStringLiteral("ماه"), QStringLiteral("60"), {}, {}, {}, {},
                          true);
        QVERIFY(!window->StaticText[0]->isVisible());
    }

    // An edited row is written to the temporary table, the computed columns follow, and the totals too;
    // the caller reads the values there after the window is gone.
    void editsReachTheTableWithComputedColumns()
    {
        for (const QString &field : QStringList{"NAME", "Capacity", "Total"})
            window->ColumnAdd(field, field, QStringLiteral("60"), {}, {}, {}, {}, false);
        DataSet *data = window->ADO_MonthData;
        QVERIFY(data->locate({QStringLiteral("Code")}, {12}));
        data->setValue(QStringLiteral("Capacity"), 60);
        data->post();
        QTRY_COMPARE(data->value(QStringLiteral("Total")).toDouble(), 240.0);
        QCOMPARE(data->value(QStringLiteral("Code")).toInt(), 12);
        QCOMPARE(window->StaticText[0]->text(), QStringLiteral("160"));
        QCOMPARE(window->StaticText[1]->text(), QStringLiteral("440"));
        window.reset();
        QCOMPARE(stored(QStringLiteral("Total"), 12).toDouble(), 240.0);
        QCOMPARE(stored(QStringLiteral("Capacity"), 1).toDouble(), 100.0);
    }

    void aFailedComputationIsShown()
    {
        open(QStringLiteral("A"), QStringLiteral("Total = NoSuchColumn"));
        DataSet *data = window->ADO_MonthData;
        data->setValue(QStringLiteral("Capacity"), 1);
        data->post();
        QTRY_COMPARE(ScriptedResponder::shown().size(), 1);
        QVERIFY(window->ADO_MonthData->isOpen());
        QCOMPARE(stored(QStringLiteral("Capacity"), 1).toDouble(), 1.0);
    }

    void budgetFrameForRec()
    {
        Registry::pRegisterForm(QStringLiteral("TFrame_Bud_SaleRecovery"), [](QWidget *owner) {
            return RegisteredForm{new QLabel(QStringLiteral("اقساط"), owner), {}};
        });
        window->show();
        QVERIFY(!window->Panel_Top->isVisible());
        QVERIFY(!window->Frame_Bud_SaleRecovery);
        window->hide();
        window->vFormName = QStringLiteral("Rec");
        window->show();
        QVERIFY(window->Panel_Top->isVisible());
        QVERIFY(window->Frame_Bud_SaleRecovery);
        QCOMPARE(window->Frame_Bud_SaleRecovery->parentWidget(), window->Panel_Top);
    }

    void placement()
    {
        window->FormInit({}, {}, {}, {}, {}, 30, 40, true);
        QCOMPARE(window->pos(), QPoint(40, 30));
        QVERIFY(window->AclExportTo->isVisible());
        QCOMPARE(window->ADO_MonthData->recordCount(), 12);
        window->ConfigForm(500);
        QCOMPARE(window->width(), 500);
    }
};

QTEST_MAIN(tst_MonthEntry)
#include "tst_monthentry.moc"
