#include "AdministratorSession.h"
#include "AssetTestRows.h"
#include "ModalAction.h"
#include "TestDatabase.h"
#include "Unit_Acc_Module.h"
#include "Unit_Ass_Module.h"
#include "Unit_Clr_Module.h"
#include "UserRoles.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "definitions/Unit_Main_Definitions.h"
#include "depreciation/Unit_Ass_CalculationDep.h"
#include "documents/Unit_Ass_DocumentSave.h"
#include "forms/ScriptedResponder.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_MultiList.h"
#include "forms/Unit_Progress.h"
#include "session/Unit_Main_Administration.h"
#include "session/Unit_Main_Dictionary.h"
#include "text/Unit_SolarCalendar.h"
#include "text/Unit_SolarDate.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Strong1!pass");

AssMonth fMonth(const QString &first)
{
    return {first, fMonthEdge(first, QStringLiteral("End")), {}};
}

// Half a rial and above rounds up (amounts are never negative here).
qint64 fRound(qint64 num, qint64 den)
{
    return (2 * num + den) / (2 * den);
}

// The month's rows of an asset, "yyyy/mm days amount" in order.
QStringList fRows(int asset)
{
    return fValue(QStringLiteral("SELECT string_agg(c.Year || '/' || lpad(c.Month::text, 2, '0') || ' ' || "
                                 "c.Days || ' ' || c.DepStock::bigint, ',' ORDER BY c.Year, c.Month) FROM "
                                 "Tbl_Ass_CalcAsset c JOIN Tbl_Ass_CalcThread t ON t.Company = c.Company AND "
                                 "t.RecNo = c.RNThread WHERE t.RefAsset = ? AND c.IndexKind = 11"),
                  {asset})
        .split(u',', Qt::SkipEmptyParts);
}
} // namespace

// The monthly depreciation run through its server function and its window: amounts over three years
// against a recomputation of their own, the month order, taking a month back, exits and rights.
class tst_DepreciationRun : public QObject
{
    Q_OBJECT

    AdministratorSession session;
    int straight = 0, declining = 0, place = 0;
    int counter = 0;

    int fAsset(int group, const QString &total)
    {
        ++counter;
        return fAssTestAsset(group, place, QStringLiteral("دارایی %1").arg(counter), total,
                             group == declining ? QStringLiteral("1000") : QStringLiteral("1"));
    }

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
        QVERIFY(UserRoles::fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, FiscalYear, StartFiscalYear, "
            "EndFiscalYear) VALUES (1, 1, '1403', '1403/01/01', '1403/12/30'), (2, 1, '1404', '1404/01/01', "
            "'1404/12/29'), (3, 1, '1405', '1405/01/01', '1405/12/29'), "
            "(4, 1, '1406', '1406/01/01', '1406/12/29');"
            "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona, Active) VALUES"
            " (1, 72, '72', 'جمعدار', 1);"
            "INSERT INTO Tbl_Acc_DefineCostCenter (Company, RecNo, CodeCostCenter, NameCostCenter, Active) "
            "VALUES (1, 74, '74', 'اداری', 1);"
            "INSERT INTO Tbl_Acc_DefineProject (Company, RecNo, CodeProject, NameProject, Active) VALUES"
            " (1, 75, '75', 'عمومی', 1);"
            "INSERT INTO Main.Tbl_SystemManager (Company, AssStylePlaque, AssStabilizationDate, "
            "AssCalDepStab) VALUES (1, 2, '1402/12/29', 1) ON CONFLICT (Company) DO UPDATE SET "
            "AssStylePlaque = 2, AssStabilizationDate = '1402/12/29', AssCalDepStab = 1")));
        Session.FiscalYearStart = QStringLiteral("1403/01/01");
        Session.FiscalYearEnd = QStringLiteral("1403/12/30");
        pExecSQL(QStringLiteral("SELECT dbo.SP_Ass_DefaultEdict()"));
        const QString edict =
            fValue(QStringLiteral("SELECT RecNo FROM Tbl_Ass_DefineEdict WHERE CodeEdict = '05'"));
        QVERIFY(UserRoles::fRun(
            QStringLiteral("INSERT INTO Tbl_Ass_DefineDepreciation (Company, RecNo, CodeDep, NameDep, "
                           "StyleDep, Value, RNEdict) VALUES (1, 1, '0501', 'سه ساله', 1, 3, ?), "
                           "(1, 2, '0502', 'نزولی', 2, 12.5, ?)"),
            {edict, edict}));
        pExecSQL(QStringLiteral("SELECT dbo.SP_Ass_DefaultSpecies()"));
        const int kind =
            fValue(QStringLiteral("SELECT RecNo FROM Tbl_Ass_SpeciesAsset WHERE Code = '07'")).toInt();
        straight = fSqlValue(QStringLiteral("SELECT dbo.SP_Ass_SaveSpecies(0, ?, 'مستقیم', 1, NULL)"), {kind})
                       .toInt();
        declining = fSqlValue(QStringLiteral("SELECT dbo.SP_Ass_SaveSpecies(0, ?, 'نزولی', 2, NULL)"), {kind})
                        .toInt();
        const int root = fSqlValue(QStringLiteral("SELECT dbo.SP_Ass_PlaceRoot()")).toInt();
        place = fSqlValue(QStringLiteral("SELECT dbo.SP_Ass_SavePlace(0, ?, 'اتاق ۱')"), {root}).toInt();
        QVERIFY(
            UserRoles::fRun(QStringLiteral("INSERT INTO Tbl_Ass_PlaceCostCenter (Company, RecNo, RNPlcAss, "
                                           "RNCostCenter) VALUES (1, 1, ?, 74)"),
                            {place}));
        QVERIFY(UserRoles::fRun(
            QStringLiteral("INSERT INTO Tbl_Ass_ResponsibleAsset (Company, RecNo, RNPlaceCost, RNFormal, "
                           "StartDate) VALUES (1, 1, 1, 72, '1400/01/01')")));
    }

    void init() { ScriptedResponder::clear(); }
    void cleanupTestCase() { session.pClose(); }

    // Thirty-six months of a straight-line asset (three years, to its residual value exactly) and of a
    // declining one at 12.5 % (residual 1000), against the amounts worked out here month by month.
    void thirtySixMonths()
    {
        const int a = fAsset(straight, QStringLiteral("1000000"));
        const int b = fAsset(declining, QStringLiteral("1234567890"));
        QCOMPARE(
            fValue(QStringLiteral("SELECT Value::text FROM Tbl_Ass_AssetModify WHERE RefRecNo = ?"), {b}),
            QStringLiteral("12.5"));
        const int completeA =
            fValue(QStringLiteral("SELECT CompleteDay FROM Tbl_Ass_CalcThread WHERE RefAsset = ?"), {a})
                .toInt();
        const int completeB =
            fValue(QStringLiteral("SELECT CompleteDay FROM Tbl_Ass_CalcThread WHERE RefAsset = ?"), {b})
                .toInt();
        QCOMPARE(completeA, fDayCount(QStringLiteral("1403/01/01"), QStringLiteral("1405/12/29")));
        QVERIFY(completeB > 36 * 31);

        QStringList expectA, expectB;
        qint64 bookA = 1000000, bookB = 1234567890, yearBook = bookB;
        int counterA = 0, counterB = 0;
        QString first = QStringLiteral("1403/01/01");
        for (int m = 0; m < 36; ++m) {
            const int days = fMonthEdge(first, QStringLiteral("End")).right(2).toInt();
            const QString key = first.left(7);
            if (first.mid(5, 2) == QLatin1String("01")) yearBook = bookB;
            const int dA = qMin(days, completeA - counterA);
            if (dA > 0) {
                const qint64 amount =
                    dA == completeA - counterA ? bookA - 1 : fRound((bookA - 1) * dA, completeA - counterA);
                bookA -= amount;
                counterA += dA;
                expectA << key + QStringLiteral(" %1 %2").arg(dA).arg(amount);
            }
            const qint64 amountB = qMin(bookB - 1000, fRound(yearBook * 125 * days, 365000));
            bookB -= amountB;
            counterB += days;
            expectB << key + QStringLiteral(" %1 %2").arg(days).arg(amountB);
            QCOMPARE(fAssDepRun(first, 1, {a, b}), dA > 0 ? 2 : 1);
            first = fDateAdd(first, QStringLiteral("Month"), QStringLiteral("+"), 1);
        }
        QCOMPARE(fRows(a), expectA);
        QCOMPARE(fRows(b), expectB);
        QCOMPARE(bookA, qint64(1));
        QCOMPARE(
            fValue(QStringLiteral("SELECT PricePaper::bigint || ' ' || CounterDay FROM Tbl_Ass_CalcThread "
                                  "WHERE RefAsset = ?"),
                   {a}),
            QStringLiteral("1 %1").arg(completeA));
        QCOMPARE(
            fValue(QStringLiteral("SELECT PricePaper::bigint || ' ' || CounterDay FROM Tbl_Ass_CalcThread "
                                  "WHERE RefAsset = ?"),
                   {b}),
            QStringLiteral("%1 %2").arg(bookB).arg(counterB));
        // A finished thread writes no more rows.
        QCOMPARE(fAssDepRun(QStringLiteral("1406/01/01"), 1, {a}), 0);
    }

    // A month whose month before is missing is refused with the plaque listed, and writes nothing; the
    // first month of a thread needs none.
    void previousMonthMissing()
    {
        const int a = fAsset(straight, QStringLiteral("600000"));
        const QList<AssDepFinding> findings =
            fAssDepreciationFindings(fMonth(QStringLiteral("1403/03/01")), DepRun::Calculate, {}, {a});
        QCOMPARE(findings.size(), 1);
        QCOMPARE(findings.first().errorNo, 1);
        QCOMPARE(findings.first().text, QStringLiteral("استهلاک ماه قبل دارایی محاسبه نشده است."));
        QVERIFY(fAssRefusal([&] {
                    fAssDepRun(QStringLiteral("1403/03/01"), 1, {a});
                }).contains(QStringLiteral("استهلاک ماه قبل دارایی محاسبه نشده است.")));
        QCOMPARE(fRows(a), QStringList());
        QVERIFY(fAssDepreciationFindings(fMonth(QStringLiteral("1403/01/01")), DepRun::Calculate, {}, {a})
                    .isEmpty());
        QCOMPARE(fAssDepRun(QStringLiteral("1403/01/01"), 1, {a}), 1);
        // Computing a month again writes nothing more.
        QCOMPARE(fAssDepRun(QStringLiteral("1403/01/01"), 1, {a}), 0);
    }

    // Taking a month back gives the threads back exactly; it is refused while the next month is
    // computed or a voucher refers to the month.
    void takeBack()
    {
        const int a = fAsset(declining, QStringLiteral("987654321"));
        fAssDepRun(QStringLiteral("1403/01/01"), 1, {a});
        fAssDepRun(QStringLiteral("1403/02/01"), 1, {a});
        const QString before = fAssThreads(a);
        QCOMPARE(fAssDepRun(QStringLiteral("1403/03/01"), 1, {a}), 1);
        QVERIFY(fAssThreads(a) != before);
        QVERIFY(fAssRefusal([&] {
                    fAssDepRun(QStringLiteral("1403/02/01"), 2, {a});
                }).contains(QStringLiteral("استهلاک ماه بعد دارایی محاسبه شده است")));
        QCOMPARE(fAssDepRun(QStringLiteral("1403/03/01"), 2, {a}), 1);
        QCOMPARE(fAssThreads(a), before);
        // Computed again after taking back, the month is what it was.
        fAssDepRun(QStringLiteral("1403/03/01"), 1, {a});
        const QStringList rows = fRows(a);
        fAssDepRun(QStringLiteral("1403/03/01"), 2, {a});
        QVERIFY(UserRoles::fRun(
            QStringLiteral("UPDATE Tbl_Ass_CalcAsset c SET AdvertNo = 7 FROM Tbl_Ass_CalcThread t "
                           "WHERE t.RecNo = c.RNThread AND t.RefAsset = ? AND c.Month = 2"),
            {a}));
        const QList<AssDepFinding> findings =
            fAssDepreciationFindings(fMonth(QStringLiteral("1403/02/01")), DepRun::TakeBack, {}, {a});
        QCOMPARE(findings.size(), 1);
        QCOMPARE(findings.first().errorNo, 2);
        QVERIFY(fAssRefusal([&] {
                    fAssDepRun(QStringLiteral("1403/02/01"), 2, {a});
                }).contains(QStringLiteral("برای پلاک دارایی سند حسابداری صادر شده است")));
        fAssDepRun(QStringLiteral("1403/03/01"), 1, {a});
        QCOMPARE(fRows(a), rows);
    }

    // A sold asset depreciates up to the day before the sale and not after it.
    void exitStops()
    {
        const int a = fAsset(straight, QStringLiteral("3600000"));
        for (const char *m : {"1403/01/01", "1403/02/01", "1403/03/01", "1403/04/01"})
            fAssDepRun(QLatin1String(m), 1, {a});
        fAssSaveExport({{QStringLiteral("RecNo"), 0},
                        {QStringLiteral("IndexDocument"), 3521},
                        {QStringLiteral("DocumentDate"), QStringLiteral("1403/05/10")},
                        {QStringLiteral("OperativeDate"), QStringLiteral("1403/05/10")},
                        {QStringLiteral("Rows"), QVariantList{QVariantMap{{QStringLiteral("RNAsset"), a}}}}});
        QCOMPARE(fAssDepRun(QStringLiteral("1403/05/01"), 1, {a}), 1);
        QCOMPARE(fRows(a).last().section(u' ', 0, 1), QStringLiteral("1403/05 9"));
        QCOMPARE(fAssDepRun(QStringLiteral("1403/06/01"), 1, {a}), 0);
        QCOMPARE(fRows(a).size(), 5);
    }

    // A run stopped while it waits on another session's lock leaves no part of the month; the other
    // session, once done, sees the threads as they were.
    void stopLeavesNothing()
    {
        const int a = fAsset(straight, QStringLiteral("700000"));
        const QString before = fAssThreads(a);
        QSqlDatabase other = QSqlDatabase::database(TestDatabase::Installation);
        QVERIFY(other.transaction());
        QSqlQuery lock(other);
        QVERIFY(lock.exec(
            QStringLiteral("SELECT 1 FROM Tbl_Ass_CalcThread WHERE RefAsset = %1 FOR UPDATE").arg(a)));
        ProgressQuery run;
        QSignalSpy finished(&run, &ProgressQuery::finished);
        QVERIFY(run.start(
            QStringLiteral("SELECT dbo.SP_Ass_CalculationDepreciation('1403/01/01', '1403/01/31', 1, "
                           "'', ARRAY[%1])")
                .arg(a)));
        QVERIFY(fAwaitLockWait());
        run.cancel();
        QVERIFY(finished.wait(30000) || !finished.isEmpty());
        QVERIFY(!run.succeeded());
        QVERIFY(other.rollback());
        QCOMPARE(fAssThreads(a), before);
        QCOMPARE(fRows(a), QStringList());
    }

    // The run asks its right on the server, and the rows are the run's alone.
    void rights()
    {
        const int a = fAsset(straight, QStringLiteral("100000"));
        const QString sql =
            QStringLiteral(
                "SELECT dbo.SP_Ass_CalculationDepreciation('1403/01/01', '1403/01/31', 1, '', ARRAY[%1])")
                .arg(a);
        pAddUser(41, QStringLiteral("dep41"), Password, {});
        QVERIFY(fConnectAs(1, 41, Password, QStringLiteral("dep41")).isEmpty());
        {
            QSqlQuery q(QSqlDatabase::database(QStringLiteral("dep41")));
            QVERIFY(!q.exec(sql));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("dep41"));
        pAddUser(42, QStringLiteral("dep42"), Password, {3627});
        QVERIFY(fConnectAs(1, 42, Password, QStringLiteral("dep42")).isEmpty());
        {
            QSqlQuery q(QSqlDatabase::database(QStringLiteral("dep42")));
            QVERIFY2(q.exec(sql), qPrintable(q.lastError().text()));
            QVERIFY(!q.exec(QStringLiteral("UPDATE Tbl_Ass_CalcAsset SET DepStock = 0")));
            QVERIFY(!q.exec(QStringLiteral("UPDATE Tbl_Ass_CalcThread SET CounterDay = 0")));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("dep42"));
        QCOMPARE(fRows(a).size(), 1);
        // Another company's run, naming this company's asset, neither takes it back nor computes it.
        QVERIFY(UserRoles::fRun(
            QStringLiteral("INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, FiscalYear, "
                           "StartFiscalYear, EndFiscalYear) VALUES (9, 2, '1403', "
                           "'1403/01/01', '1403/12/30')")));
        pAddUser(43, QStringLiteral("dep43"), Password, {3627}, 2);
        QVERIFY(fConnectAs(2, 43, Password, QStringLiteral("dep43")).isEmpty());
        {
            QSqlQuery q(QSqlDatabase::database(QStringLiteral("dep43")));
            QVERIFY2(q.exec(QString(sql).replace(QStringLiteral(", 1, ''"), QStringLiteral(", 2, ''"))),
                     qPrintable(q.lastError().text()));
            QVERIFY(q.next());
            QCOMPARE(q.value(0).toInt(), 0);
            QVERIFY(q.exec(QStringLiteral("SELECT count(*) FROM Tbl_Ass_CalcThread")));
            QVERIFY(q.next());
            QCOMPARE(q.value(0).toInt(), 0);
        }
        QSqlDatabase::removeDatabase(QStringLiteral("dep43"));
        QCOMPARE(fRows(a).size(), 1);
    }

    // The window: the months of the fiscal year, a refused run listing its findings, a run on the worker
    // connection that reports its end, and no closing while it runs.
    void window()
    {
        const QList<AssMonth> months =
            fAssFiscalMonths(QStringLiteral("1403/01/15"), QStringLiteral("1404/01/14"));
        QCOMPARE(months.size(), 12);
        QCOMPARE(months.first().first + months.first().last, QStringLiteral("1403/01/151403/01/31"));
        QCOMPARE(months.at(1).first, QStringLiteral("1403/02/01"));

        const int a = fAsset(straight, QStringLiteral("1200000"));
        TForm_Ass_CalculationDep form;
        QCOMPARE(form.ComboBox_MonthName->count(), 12);
        // It opens on the run over every group, whose code (the groups' common prefix) is empty.
        QCOMPARE(form.Tree_Species->currentItem()->text(0), QStringLiteral("همه گروه ها"));
        QCOMPARE(form.fCurrentCode(), QString());
        const QString code =
            fValue(QStringLiteral("SELECT Code FROM Tbl_Ass_SpeciesAsset WHERE RecNo = ?"), {straight});
        for (QTreeWidgetItemIterator it(form.Tree_Species); *it; ++it)
            if ((*it)->data(0, Qt::UserRole).toString() == code) form.Tree_Species->setCurrentItem(*it);
        QCOMPARE(form.fCurrentCode(), code);
        form.PageControl->setCurrentIndex(1);
        form.List_Plaque->clearSelection();
        for (int i = 0; i < form.List_Plaque->topLevelItemCount(); ++i)
            if (form.List_Plaque->topLevelItem(i)->data(0, Qt::UserRole).toInt() == a)
                form.List_Plaque->setCurrentItem(form.List_Plaque->topLevelItem(i), 0,
                                                 QItemSelectionModel::ClearAndSelect);
        QCOMPARE(form.fChosenAssets(), QList<int>{a});
        form.ComboBox_MonthName->setCurrentIndex(1);
        // The refusal lists its findings: number, plaque and reason.
        bool started = true;
        QString listed;
        QVERIFY(fInModal<TForm_MultiList>(
            [&] { started = form.fStartRun(DepRun::Calculate); },
            [&](TForm_MultiList *list) {
                listed = list->StaticText_Title->text() + u'|' +
                         list->ADO_MultiList->asString(QStringLiteral("ErrorNo")) + u'|' +
                         list->ADO_MultiList->asString(QStringLiteral("NoPlaque")) + u'|' +
                         list->ADO_MultiList->asString(QStringLiteral("DesError"));
                list->reject();
            }));
        QVERIFY(!started);
        QCOMPARE(
            listed,
            QStringLiteral(
                "عملیات ورود اطلاعات با خطاهایی همراه بوده است|1|%1|استهلاک ماه قبل دارایی محاسبه نشده است.")
                .arg(fValue(QStringLiteral("SELECT NoPlaque FROM Tbl_Ass_AssetModify WHERE RefRecNo = ?"),
                            {a})));
        form.ComboBox_MonthName->setCurrentIndex(0);
        QSignalSpy ended(&form, &TForm_Ass_CalculationDep::runEnded);
        QVERIFY(form.fStartRun(DepRun::Calculate));
        QVERIFY(!form.AclCalculate->isEnabled());
        form.reject();
        QVERIFY(ScriptedResponder::shownTexts().contains(
                    QStringLiteral("برنامه در حال محاسبه استهلاک می باشد")) ||
                !ended.isEmpty());
        QVERIFY(ended.wait(60000) || !ended.isEmpty());
        QCOMPARE(ended.first().first().toBool(), true);
        QVERIFY(form.AclCalculate->isEnabled());
        QCOMPARE(fRows(a).size(), 1);
    }

    // The window's tools: the group tree's search with its next and previous wrapping round, the group
    // filter of the plaque page and its last-depreciation column, Ctrl+A, the asset card of the plaque
    // page, and the export of the year's depreciation table (the start, each month, the period, the end and
    // the book value, one row per asset of the groups shown).
    void windowTools()
    {
        const int a = fAsset(straight, QStringLiteral("1200000"));
        const int b = fAsset(declining, QStringLiteral("5000000"));
        for (const char *m : {"1403/01/01", "1403/02/01"})
            fAssDepRun(QLatin1String(m), 1, {a, b});
        TForm_Ass_CalculationDep form;
        QCOMPARE(form.AclSelectAll->shortcut(), QKeySequence(QStringLiteral("Ctrl+A")));
        form.Edit_Search->setText(QStringLiteral("نزولی"));
        form.AclFind->trigger();
        QCOMPARE(form.Tree_Species->currentItem()->text(0), QStringLiteral("نزولی"));
        form.Edit_Search->setText(QStringLiteral("ی"));
        form.AclFind->trigger();
        const QString first = form.Tree_Species->currentItem()->text(0);
        form.AclBackFind->trigger();
        const QString last = form.Tree_Species->currentItem()->text(0);
        form.AclNextFind->trigger();
        QCOMPARE(form.Tree_Species->currentItem()->text(0), first);
        QVERIFY(last != first);

        form.Edit_Search->setText(QStringLiteral("نزولی"));
        form.AclFind->trigger();
        QVERIFY(!form.AclCardAsset->isEnabled());
        form.PageControl->setCurrentIndex(1);
        QVERIFY(form.AclCardAsset->isEnabled());
        QCOMPARE(form.List_Plaque->headerItem()->text(2), QStringLiteral("تاريخ آخرين استهلاک"));
        const auto shown = [&] {
            QMap<int, QString> rows;
            for (int i = 0; i < form.List_Plaque->topLevelItemCount(); ++i)
                rows.insert(form.List_Plaque->topLevelItem(i)->data(0, Qt::UserRole).toInt(),
                            form.List_Plaque->topLevelItem(i)->text(2));
            return rows;
        };
        QCOMPARE(shown().value(b), QStringLiteral("1403/02/31"));
        QVERIFY(!shown().contains(a));
        form.CheckBox_GroupFilter->setChecked(false);
        QVERIFY2(shown().contains(a), qPrintable(QString::number(form.List_Plaque->topLevelItemCount())));
        QCOMPARE(shown().value(a), QStringLiteral("1403/02/31"));
        form.AclSelectAll->trigger();
        QCOMPARE(form.fChosenAssets().size(), form.List_Plaque->topLevelItemCount());
        QVERIFY(form.fChosenAssets().size() > 2);

        DataSet table;
        form.pOpenDepreciationTable(table);
        QVERIFY(table.locate(
            {QStringLiteral("NoPlaque")},
            {fValue(QStringLiteral("SELECT NoPlaque FROM Tbl_Ass_AssetModify WHERE RefRecNo = ?"), {b})}));
        const QString months = fValue(
            QStringLiteral(
                "SELECT string_agg(c.DepStock::bigint::text, ' ' ORDER BY c.Month) FROM Tbl_Ass_CalcAsset c "
                "JOIN Tbl_Ass_CalcThread t ON t.RecNo = c.RNThread WHERE t.RefAsset = ? AND c.IndexKind = 11 "
                "AND c.Year = 1403"),
            {b});
        const qint64 m1 = months.section(u' ', 0, 0).toLongLong(),
                     m2 = months.section(u' ', 1, 1).toLongLong();
        const auto amount = [&](const char *field) {
            return qRound64(table.value(QLatin1String(field)).toDouble());
        };
        QCOMPARE(amount("StartDep"), 0);
        QCOMPARE(amount("Month1"), m1);
        QCOMPARE(amount("Month2"), m2);
        QCOMPARE(amount("MonthsDep"), m1 + m2);
        QCOMPARE(amount("PricePaper"), 5000000 - m1 - m2);
        QCOMPARE(table.value(QStringLiteral("Des")).toString(), QStringLiteral("نزولی 12.5 %"));
        QStringList titles;
        QVERIFY(
            fInModal<TForm_Main_ExportTo>([&] { form.AclExportTo->trigger(); },
                                          [&](TForm_Main_ExportTo *exportTo) {
                                              for (int i = 0; i < exportTo->ListBox_SelectItems->count(); ++i)
                                                  titles << exportTo->ListBox_SelectItems->item(i)->text();
                                              exportTo->reject();
                                          }));
        for (const QString &title : {QStringLiteral("استهلاک انباشته ابتدای دوره"), QStringLiteral("فروردین"),
                                     QStringLiteral("استهلاک طی دوره"), QStringLiteral("ارزش دفتری")})
            QVERIFY2(titles.contains(title), qPrintable(titles.join(u',')));
        for (const char *m : {"1403/02/01", "1403/01/01"})
            fAssDepRun(QLatin1String(m), 2, {a, b});
    }
};

QTEST_MAIN(tst_DepreciationRun)
#include "tst_depreciationrun.moc"
