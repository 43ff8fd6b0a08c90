#include "AdministratorSession.h"
#include "AssetTestRows.h"
#include "TemplatePdf.h"
#include "TestDatabase.h"
#include "Unit_Acc_Module.h"
#include "Unit_Ass_Module.h"
#include "Unit_Clr_Module.h"
#include "UserRoles.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "definitions/Unit_Main_Definitions.h"
#include "forms/ScriptedResponder.h"
#include "forms/Unit_Main_Pivot.h"
#include "reports/Unit_Ass_ReportMonth.h"
#include "session/Unit_Main_Administration.h"
#include "session/Unit_Main_Dictionary.h"
#include "text/Unit_SolarDate.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

using namespace UserRoles;

namespace {
void pDepRun(const QString &first, int mode, const QList<int> &assets)
{
    fOpenQuery(QStringLiteral("SELECT dbo.SP_Ass_CalculationDepreciation(?, ?, ?, '', ?::integer[])"),
               {first, fMonthEdge(first, QStringLiteral("End")), mode, fSqlIntArray(assets)});
}

// An asset's report row, "start m1 m2 m3 m4 sum end", for the filter, months and plaques shown.
QString fLine(int asset, int filter, int from, int to, int show)
{
    return fValue(
        QStringLiteral("SELECT concat_ws(' ', StartMonth::bigint, Month1::bigint, Month2::bigint, "
                       "Month3::bigint, Month4::bigint, SumMonth::bigint, EndMonth::bigint) FROM "
                       "dbo.Fun_Ass_ReportMonth(1, '1403/01/01', '1403/12/30', ?, ?, ?, ?, 0) WHERE "
                       "RefAsset = ?"),
        {from, to, show, filter, asset});
}
// An asset's depreciation rows of the first three months.
QStringList fFirstMonths(int asset)
{
    QStringList m;
    for (int month = 1; month <= 3; ++month)
        m << fValue(
            QStringLiteral("SELECT c.DepStock::bigint FROM Tbl_Ass_CalcAsset c JOIN Tbl_Ass_CalcThread t "
                           "ON t.RecNo = c.RNThread WHERE t.RefAsset = ? AND c.Month = ? AND "
                           "c.IndexKind = 11"),
            {asset, month});
    return m;
}
} // namespace

// The depreciation report: months in the fiscal year's order with the period's and the accumulated
// amounts, the months chosen, the plaques computed or not, the window's rows and group sums, and both
// templates printed to PDF with the month titles in fiscal order.
class tst_ReportMonth : public QObject
{
    Q_OBJECT

    AdministratorSession session;
    int group = 0, place = 0, a = 0, b = 0;

private Q_SLOTS:
    void initTestCase()
    {
        pRegisterAdministrationForms();
        pRegisterDictionaryForms();
        pRegisterDefinitionForms();
        pRegisterAccountingModule();
        pRegisterWarehouseModule();
        pRegisterAssetsModule();
        QVERIFY(session.fOpen());
        const AssTestBase base = fAssTestBase();
        place = base.place;
        QVERIFY(
            fRun(QStringLiteral("INSERT INTO Tbl_Ass_DefineDepreciation (Company, RecNo, CodeDep, NameDep, "
                                "StyleDep, Value, RNEdict) VALUES (1, 1, '0501', 'ده ساله', 1, 10, ?)"),
                 {base.edict}));
        group = fSqlValue(QStringLiteral("SELECT dbo.SP_Ass_SaveSpecies(0, ?, 'اثاثه اداری', 1, NULL)"),
                          {base.kind})
                    .toInt();
        a = fAssTestAsset(group, place, QStringLiteral("میز"), QStringLiteral("3650000"),
                          QStringLiteral("1"));
        b = fAssTestAsset(group, place, QStringLiteral("صندلی"), QStringLiteral("730000"),
                          QStringLiteral("1"));
        for (const char *month : {"1403/01/01", "1403/02/01", "1403/03/01"})
            pDepRun(QString::fromLatin1(month), 1, {a});
    }

    void init() { ScriptedResponder::clear(); }
    void cleanupTestCase() { session.pClose(); }

    // The year's months, the chosen months with the months before counted into the start, and the plaques
    // shown; the amounts are the monthly rows'.
    void amounts()
    {
        const QStringList m = fFirstMonths(a);
        const qint64 sum = m[0].toLongLong() + m[1].toLongLong() + m[2].toLongLong();
        QCOMPARE(fLine(a, 2, 1, 12, 1), QStringLiteral("0 %1 %2 %3 0 %4 %4").arg(m[0], m[1], m[2]).arg(sum));
        QCOMPARE(fLine(a, 1, 2, 3, 1), QStringLiteral("%1 0 %2 %3 0 %4 %5")
                                           .arg(m[0], m[1], m[2])
                                           .arg(m[1].toLongLong() + m[2].toLongLong())
                                           .arg(sum));
        QCOMPARE(fLine(b, 2, 1, 12, 1), QStringLiteral("0 0 0 0 0 0 0"));
        QCOMPARE(fLine(b, 2, 1, 12, 2), QString());
        QCOMPARE(fLine(a, 2, 1, 12, 3), QString());
        QCOMPARE(fLine(b, 2, 1, 12, 3), QStringLiteral("0 0 0 0 0 0 0"));
        // Months chosen after the computed ones show the plaque as not computed.
        QCOMPARE(fLine(a, 1, 4, 6, 3), QStringLiteral("%1 0 0 0 0 0 %1").arg(sum));
    }

    // The pivot of a period from the second month: each month under its own name (Farvardin before the
    // period, in the start), the period's sum and the end; the window's pivot page sums the same; more
    // than twelve months is refused; the report's right is asked of a user role, by the pivot and directly.
    void pivot()
    {
        const QStringList m = fFirstMonths(a);
        const qint64 sum = m[0].toLongLong() + m[1].toLongLong() + m[2].toLongLong();
        const QString plaque =
            fValue(QStringLiteral("SELECT NoPlaque FROM Tbl_Ass_AssetModify WHERE RefRecNo = ?"), {a});
        const QString line =
            QStringLiteral("SELECT concat_ws(' ', StartMonth::bigint, Farvardin::bigint, "
                           "Ordibehesht::bigint, Khordad::bigint, "
                           "Tir::bigint, Esfand::bigint, SumMonth::bigint, EndMonth::bigint) FROM "
                           "dbo.Fun_Ass_PivotDepreciation(?, ?) WHERE NoPlaque = ?");
        QCOMPARE(fSqlValue(line, {QStringLiteral("1403/02/01"), QStringLiteral("1403/12/30"), plaque}),
                 QStringLiteral("%1 0 %2 %3 0 0 %4 %5")
                     .arg(m[0], m[1], m[2])
                     .arg(m[1].toLongLong() + m[2].toLongLong())
                     .arg(sum));
        QVERIFY(!fAssRefusal([&] {
                     fOpenQuery(line, {QStringLiteral("1403/01/01"), QStringLiteral("1404/01/31"), plaque});
                 }).isEmpty());

        TForm_Ass_ReportMonth form;
        QCOMPARE(form.Model_Pivot->rowKeys().size(), 2);
        QCOMPARE(form.Model_Pivot->fSum({}, {}, 0).toString(), m[0]);
        QCOMPARE(form.Model_Pivot->fSum({}, {}, 12).toString(), QString::number(sum));
        form.RadioGroup_Filter->button(1)->click();
        form.ComboBox_StartMonth->setCurrentIndex(1);
        form.ComboBox_EndMonth->setCurrentIndex(2);
        QCOMPARE(form.fPeriod(), qMakePair(QStringLiteral("1403/02/01"), QStringLiteral("1403/03/31")));
        form.AclReportExecute();
        QCOMPARE(form.Model_Pivot->fSum({}, {}, 0).toString(), QStringLiteral("0"));
        QCOMPARE(form.Model_Pivot->fSum({}, {}, 12).toString(),
                 QString::number(m[1].toLongLong() + m[2].toLongLong()));

        const QString sums =
            QStringLiteral("SELECT count(*) FROM Main.Fun_PivotSums(3637, '{NameGroup}', '{}', "
                           "'{SumMonth}', '1403/01/01', '1403/12/30')");
        const QString direct =
            QStringLiteral("SELECT count(*) FROM dbo.Fun_Ass_PivotDepreciation('1403/01/01', '1403/12/30')");
        pAddUser(91, QStringLiteral("بی حق"), QStringLiteral("Strong1!pass"), {});
        pAddUser(92, QStringLiteral("گزارش"), QStringLiteral("Strong1!pass"), {3637});
        QCOMPARE(fConnectAs(1, 91, QStringLiteral("Strong1!pass")), QString());
        QVERIFY(!fUserMessage(sums).isEmpty());
        QVERIFY(!fUserMessage(direct).isEmpty());
        QCOMPARE(fConnectAs(1, 92, QStringLiteral("Strong1!pass")), QString());
        QCOMPARE(fUserMessage(sums), QString());
        QCOMPARE(fUserMessage(direct), QString());
        pRestoreInstallation();
    }

    // The window reads both plaques, sums them by group, and prints either way; the month titles follow
    // the fiscal year, also one that starts in the fourth month.
    void windowAndPrints()
    {
        TForm_Ass_ReportMonth form;
        QCOMPARE(form.ADO_Report->recordCount(), 2);
        form.RadioGroup_Show->button(2)->click();
        QVERIFY(form.Label_Changed->isVisibleTo(&form));
        form.AclReportExecute();
        QCOMPARE(form.ADO_Report->recordCount(), 1);
        form.RadioGroup_Show->button(1)->click();
        form.AclReportExecute();
        form.pOpenGroups();
        QCOMPARE(form.ADO_Group->recordCount(), 1);
        QCOMPARE(form.ADO_Group->value(QStringLiteral("SumMonth")).toString().section(u'.', 0, 0),
                 fValue(QStringLiteral(
                     "SELECT sum(DepStock)::bigint FROM Tbl_Ass_CalcAsset WHERE IndexKind = 11")));
        const QVariantMap memos = form.fPrintMemos();
        const auto print = [&](const QString &name, const DataSet &rows) -> QString {
            ReportEngine report;
            QString error;
            if (!report.loadTemplate(name, &error)) return u'!' + error;
            for (auto m = memos.cbegin(); m != memos.cend(); ++m)
                fReportMemoText(report, m.key(), m.value().toString());
            report.setDataSet(ReportDataSetFirst, &rows);
            if (report.prepare() < 1) return QStringLiteral("!no page");
            QTemporaryDir folder;
            const QString pdf = folder.filePath(QStringLiteral("print.pdf"));
            if (!report.exportPdf(pdf, &error)) return u'!' + error;
            return fPdfText(pdf);
        };
        const QString plaques = print(QStringLiteral("Rep_Ass_ReportMonth"), *form.ADO_Report);
        QVERIFY2(plaques.contains(fFoldedText(QStringLiteral("صندلی"))) &&
                     plaques.contains(fFoldedText(QStringLiteral("فروردین"))) &&
                     plaques.contains(fFoldedText(QStringLiteral("اسفند"))),
                 qPrintable(plaques));
        const QString groups = print(QStringLiteral("Rep_Ass_ReportMonth_Group"), *form.ADO_Group);
        QVERIFY2(groups.contains(fFoldedText(QStringLiteral("اثاثه اداری"))), qPrintable(groups));
        QCOMPARE(TForm_Ass_ReportMonth::fFiscalMonths().first(), QStringLiteral("فروردین"));
        Session.FiscalYearStart = QStringLiteral("1403/04/01");
        const QStringList shifted = TForm_Ass_ReportMonth::fFiscalMonths();
        Session.FiscalYearStart = QStringLiteral("1403/01/01");
        QCOMPARE(shifted.first(), QStringLiteral("تیر"));
        QCOMPARE(shifted.last(), QStringLiteral("خرداد"));
    }
};

QTEST_MAIN(tst_ReportMonth)
#include "tst_reportmonth.moc"
