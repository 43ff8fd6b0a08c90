#include "AdministratorSession.h"
#include "FormMessages.h"
#include "PdfText.h"
#include "Unit_Acc_Module.h"
#include "Unit_Buy_Module.h"
#include "Unit_Clr_Module.h"
#include "Unit_Por_Module.h"
#include "Unit_Sal_Module.h"
#include "UserRoles.h"
#include "XlsxCheck.h"
#include "controls/MyDBGrid.h"
#include "data/DataSet.h"
#include "data/Registry.h"
#include "data/Services.h"
#include "data/Session.h"
#include "data/Unit_DataSetHelpers.h"
#include "definitions/Unit_Main_Definitions.h"
#include "forms/Unit_MultiList.h"
#include "lines/Unit_Por_Pickers.h"
#include "lines/Unit_Por_ProductLineDefinition.h"
#include "lines/Unit_Por_ProductLineDefinitionData.h"
#include "orders/Unit_Por_ProductionRequest.h"
#include "orders/Unit_Por_SumConSumption.h"
#include "process/Unit_Por_ActivityStandard.h"
#include "product/Unit_Cos_ProductInStation.h"
#include "report/ReportEngine.h"
#include "report/ReportTemplate.h"
#include "session/Unit_Main_Administration.h"
#include "session/Unit_Main_Dictionary.h"
#include "shell/Unit_Main_MenuFrame.h"
#include "text/Unit_Numbers.h"
#include "trees/Unit_Por_ProductTree.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QScopeGuard>
#include <QScreen>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

using namespace UserRoles;
using namespace XlsxCheck;

// A production planner, a new installation's first administrator, at work: a three-level product tree built,
// copied to another product and exported; a line with its stations; an order issued and confirmed; its
// consumption forecast read. Every window fits a 1366x768 screen; with TARVANEL_SHOTS set to a folder each
// window is saved there as it stands.
class tst_ProductionPlanner : public QObject
{
    Q_OBJECT

    AdministratorSession session;

    static void pChoose(QComboBox *box, const QString &code)
    {
        for (int i = 0; i < box->count(); ++i)
            if (box->itemText(i).startsWith(code + QStringLiteral(" - "))) {
                box->setCurrentIndex(i);
                return;
            }
        QFAIL(qPrintable(code));
    }

    // The first column's texts of a grid, top down.
    static QStringList fColumn(const QTableWidget *grid)
    {
        QStringList texts;
        for (int row = 0; row < grid->rowCount(); ++row)
            texts << grid->item(row, 0)->text();
        return texts;
    }

    static void pShow(QWidget *window, const QString &name)
    {
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        const QRect frame = window->frameGeometry();
        QVERIFY2(frame.width() <= 1366 && frame.height() <= 768, qPrintable(name));
        const QString folder = qEnvironmentVariable("TARVANEL_SHOTS");
        if (!folder.isEmpty()) {
            QTest::qWait(200);
            QVERIFY(window->grab().save(folder + u'/' + name + QStringLiteral(".png")));
        }
    }

    // The component row of the tree window: item, consumption, waste %, its own method.
    static void pComponent(TForm_Por_ProductTree &tree, const QString &code, const QString &qty,
                           int waste = 0, int method = 0)
    {
        pChoose(tree.Combo_Component, code);
        tree.Edit_ConSumption->setText(qty);
        tree.Spin_Overhead->setValue(waste);
        tree.Spin_ComponentMethod->setValue(method);
        QVERIFY2(tree.fAddComponent(), qPrintable(fShownMessages().join(u'\n')));
    }

private Q_SLOTS:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        pRegisterAdministrationForms();
        pRegisterDictionaryForms();
        pRegisterDefinitionForms();
        pRegisterAccountingModule();
        pRegisterWarehouseModule();
        pRegisterSalesModule();
        pRegisterPurchasingModule();
        pRegisterProductionModule();
        QVERIFY(session.fOpen());
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Clr_DefineScruple (Company, RecNo, NameScruple, IndexMeasure) VALUES (1, 501, "
            "'عدد تولید', 1);"
            "INSERT INTO Tbl_Clr_DefineObject (Company, RecNo, CodeObject, NameObject, RNScruple) VALUES "
            "(1, 1, '100', 'میز تحریر', 501), (1, 2, '200', 'پایه میز', 501), (1, 3, '300', 'پیچ', 501), "
            "(1, 4, '400', 'صفحه چوبی', 501), (1, 5, '500', 'رنگ', 501), (1, 6, '600', 'میز ناهار', 501);"
            "INSERT INTO Tbl_Acc_DefineCostCenter (Company, RecNo, CodeCostCenter, NameCostCenter, Active) "
            "VALUES "
            "(1, 8, '08', 'برش', 1), (1, 9, '09', 'مونتاژ', 1), (1, 10, '10', 'رنگ کاری', 1);"
            "INSERT INTO Tbl_Acc_DefineProject (Company, RecNo, CodeProject, NameProject, Active) VALUES "
            "(1, 7, '07', 'برش کاری', 1)")));
    }

    void cleanupTestCase() { session.pClose(); }

    // The production menu offers each window to the first administrator.
    void menuReachesTheWindows()
    {
        QStringList targets;
        for (const MenuGroup &group : ModuleMenus::fGroups(QStringLiteral("TFrame_Por_Main")))
            for (const MenuItem &item : group.items)
                if (fMenuItemAvailable(item)) targets << item.target;
        for (const char *name :
             {"TForm_Por_ProductTree", "TForm_Por_DefineMachine", "TForm_Por_ProductLineDefinition",
              "TForm_Por_ProductionRequest", "TForm_Por_SumConSumption"})
            QVERIFY2(targets.contains(QLatin1String(name)), name);
    }

    // Desk 100 of legs 200 (screws 300 under them) and a top 400, painted with 500: three levels, the legs'
    // breakdown kept in step; copied to desk 600 and exported.
    void buildCopyAndExportATree()
    {
        TForm_Por_ProductTree tree;
        pChoose(tree.Combo_Product, QStringLiteral("200"));
        tree.Spin_Method->setValue(1);
        tree.Edit_MethodTitle->setText(QStringLiteral("پایه فلزی"));
        pComponent(tree, QStringLiteral("300"), QStringLiteral("4"));
        pChoose(tree.Combo_Product, QStringLiteral("100"));
        tree.Edit_MethodTitle->setText(QStringLiteral("میز استاندارد"));
        pComponent(tree, QStringLiteral("200"), QStringLiteral("4"), 0, 1);
        pComponent(tree, QStringLiteral("400"), QStringLiteral("1"), 5);
        // A later change of the legs reaches the desk's tree.
        pChoose(tree.Combo_Product, QStringLiteral("200"));
        pComponent(tree, QStringLiteral("500"), QStringLiteral("0.25"));
        pChoose(tree.Combo_Product, QStringLiteral("100"));
        QCOMPARE(tree.ADO_Base.recordCount(), 2);
        QTreeWidgetItem *root = tree.Tree_Product->topLevelItem(0);
        QVERIFY(root);
        QCOMPARE(root->text(0), QStringLiteral("میز تحریر"));
        QCOMPARE(root->child(0)->text(0), QStringLiteral("پایه میز"));
        QCOMPARE(root->child(0)->childCount(), 2);
        // The desk itself may not enter the legs' breakdown.
        ScriptedResponder::clear();
        pChoose(tree.Combo_Product, QStringLiteral("200"));
        pChoose(tree.Combo_Component, QStringLiteral("100"));
        tree.Edit_ConSumption->setText(QStringLiteral("1"));
        QVERIFY(!tree.fAddComponent());
        QCOMPARE(fShownMessages().value(0), QStringLiteral("کالا نمی تواند زیر مجموعه خودش باشد"));
        pChoose(tree.Combo_Product, QStringLiteral("100"));
        tree.Spin_CopyMethod->setValue(1);
        QVERIFY(tree.fCopyTo(6, 1));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Por_NewProductTree WHERE RNProduct = 6")),
                 QStringLiteral("5"));
        // The list's filters: each method of a product, the breakdowns the screws stand in, services none.
        const auto listed = [&] {
            QStringList codes;
            for (int row = 0; row < tree.ADO_Object.recordCount(); ++row)
                codes << tree.ADO_Object.valueAt(row, QStringLiteral("CodeObject")).toString();
            return codes.join(u' ');
        };
        tree.Combo_Filter->setCurrentIndex(1);
        QCOMPARE(listed(), QStringLiteral("100 200 600"));
        tree.pSearchItem(3, 1, QStringLiteral("پیچ"));
        QCOMPARE(listed(), QStringLiteral("100 200 600"));
        tree.pSearchItem(4, 1, QStringLiteral("صفحه چوبی"));
        QCOMPARE(listed(), QStringLiteral("100 600"));
        tree.Group_Kind->button(2)->click();
        QCOMPARE(listed(), QString());
        tree.Group_Kind->button(0)->click();
        tree.Combo_Filter->setCurrentIndex(2);
        QCOMPARE(listed(), QStringLiteral("300 400 500"));
        // Choosing the legs in the list shows their breakdown; the component list then offers neither the
        // legs, their screws and paint, nor the desks that hold them.
        tree.Combo_Filter->setCurrentIndex(1);
        tree.ADO_Object.setRecNo(2);
        QCOMPARE(tree.Combo_Product->currentText().left(3), QStringLiteral("200"));
        QCOMPARE(tree.ADO_Base.recordCount(), 2);
        QString offered;
        QTimer timer;
        connect(&timer, &QTimer::timeout, &tree, [&] {
            if (auto *list = qobject_cast<TForm_MultiList *>(QApplication::activeModalWidget())) {
                for (int i = 0; i < list->ADO_MultiList->recordCount(); ++i)
                    offered +=
                        list->ADO_MultiList->valueAt(i, QStringLiteral("CodeObject")).toString() + u' ';
                list->reject();
            }
        });
        timer.start(20);
        QVERIFY(!tree.fPickComponent());
        timer.stop();
        QCOMPARE(offered, QStringLiteral("400 "));
        // A copy under the filter of breakdowns keeps the product shown current and lists the new method.
        tree.Combo_Filter->setCurrentIndex(1);
        tree.ADO_Object.setRecNo(2);
        tree.Spin_CopyMethod->setValue(2);
        QVERIFY(tree.fCopyTo(6, 1));
        QCOMPARE(listed(), QStringLiteral("100 200 600 600"));
        QCOMPARE(tree.Combo_Product->currentText().left(3), QStringLiteral("200"));
        QCOMPARE(tree.ADO_Object.recNo(), 2);
        pChoose(tree.Combo_Product, QStringLiteral("600"));
        tree.Spin_Method->setValue(2);
        // Each delete asks first; answered No, the breakdown keeps its components.
        const int components = tree.ADO_Base.recordCount();
        QVERIFY(components > 0);
        ScriptedResponder::clear();
        ScriptedResponder::queueAnswer(QStringLiteral("No"));
        QVERIFY(!tree.fRemoveComponent());
        ScriptedResponder::queueAnswer(QStringLiteral("No"));
        QVERIFY(!tree.fRemoveBreakdown());
        QCOMPARE(ScriptedResponder::shownTexts(), (QStringList{QStringLiteral("آیا از حذف رکورد مطمئن هستید"),
                                                               QStringLiteral("آيا اطلاعات حذف شود؟")}));
        tree.pOpenBreakdown();
        QCOMPARE(tree.ADO_Base.recordCount(), components);
        QVERIFY(tree.fRemoveBreakdown());
        // The activity chosen for a new method is its level's.
        pChoose(tree.Combo_Product, QStringLiteral("500"));
        tree.vRNProject = 7;
        tree.Spin_Method->setValue(1);
        QVERIFY(tree.fNewMethod());
        QCOMPARE(fValue(QStringLiteral("SELECT RNProject FROM Tbl_Por_NewProductTree WHERE Parent = 0 AND "
                                       "RNObject = 5")),
                 QStringLiteral("7"));
        QVERIFY(tree.fRemoveBreakdown());
        // A component with one method takes it as its own.
        QVERIFY(tree.fChooseComponent(2, 1));
        QCOMPARE(tree.Spin_ComponentMethod->value(), 1);
        QVERIFY(tree.fChooseComponent(4, 1));
        QCOMPARE(tree.Spin_ComponentMethod->value(), 0);
        pShow(&tree, QStringLiteral("product-tree"));
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("tree.xlsx"));
        QVERIFY(tree.fExport(path, {{1, 1}, {6, 1}}));
        const QJsonObject sheet = fSheet(fReadBack(path), 0);
        QCOMPARE(fCell(sheet, QStringLiteral("A4")).value(QStringLiteral("v")).toVariant().toString(),
                 QStringLiteral("100"));
        QCOMPARE(fCell(sheet, QStringLiteral("E4")).value(QStringLiteral("v")).toVariant().toString(),
                 QStringLiteral("200"));
        QCOMPARE(fCell(sheet, QStringLiteral("D5")).value(QStringLiteral("v")).toVariant().toInt(), 2);
        QCOMPARE(fCell(sheet, QStringLiteral("A8")).value(QStringLiteral("v")).toVariant().toString(),
                 QStringLiteral("600"));
    }

    // The desk's method data typed in the window: the waste shown as it is typed, the times and title saved
    // by an edit and shown again; a copy to a new method carries the times, a second copy to that method is
    // refused; a new method of a product that has others is asked for first.
    void methodTimesAndCopies()
    {
        TForm_Por_ProductTree tree;
        pChoose(tree.Combo_Product, QStringLiteral("100"));
        tree.Spin_Method->setValue(1);
        QCOMPARE(tree.Edit_MethodTitle->text(), QStringLiteral("میز استاندارد"));
        pChoose(tree.Combo_Component, QStringLiteral("400"));
        tree.Edit_ConSumption->setText(QStringLiteral("2"));
        tree.Spin_Overhead->setValue(5);
        QCOMPARE(tree.Edit_WasteValue->text() + u'/' + tree.Edit_TotalConSumption->text(),
                 QStringLiteral("0.1/2.1"));
        tree.Edit_ConSumption->setText(QStringLiteral("0"));
        QCOMPARE(tree.Edit_WasteValue->text() + tree.Edit_TotalConSumption->text(), QString());
        tree.Edit_ConSumption->setText(QStringLiteral("1"));
        tree.Spin_TimewageH->setValue(1);
        tree.Spin_TimewageM->setValue(30);
        tree.Spin_TimeMachineS->setValue(45);
        tree.Edit_MethodTitle->setText(QStringLiteral("میز 'نو'"));
        tree.Check_Active->setChecked(false);
        ScriptedResponder::clear();
        QVERIFY2(tree.fChangeComponent(), qPrintable(fShownMessages().join(u'\n')));
        const QString root = QStringLiteral(
            "SELECT coalesce(MethodsTitle, '') || '|' || ProductStatus || '|' || trim_scale(Timewage) || ':' "
            "|| "
            "trim_scale(TimewageMin) || ':' || trim_scale(TimewageSec) || '|' || trim_scale(TimeMachine) || "
            "':' || trim_scale(TimeMachineMin) || ':' || trim_scale(TimeMachineSec) FROM "
            "Tbl_Por_NewProductTree WHERE Parent = 0 AND RNObject = 1 AND MethodsCode = ?");
        QCOMPARE(fValue(root, {1}), QStringLiteral("میز 'نو'|0|1:30:0|0:0:45"));
        QCOMPARE(fValue(QStringLiteral("SELECT trim_scale(ConSumption) || '/' || Overheadtime FROM "
                                       "Tbl_Por_NewProductTree WHERE RNProduct = 1 AND RNObject = 4")),
                 QStringLiteral("1/5"));
        TForm_Por_ProductTree again;
        pChoose(again.Combo_Product, QStringLiteral("100"));
        again.Spin_Method->setValue(1);
        QCOMPARE(QStringLiteral("%1:%2:%3")
                     .arg(again.Spin_TimewageH->value())
                     .arg(again.Spin_TimewageM->value())
                     .arg(again.Spin_TimeMachineS->value()),
                 QStringLiteral("1:30:45"));
        QVERIFY(!again.Check_Active->isChecked());
        tree.Spin_CopyMethod->setValue(3);
        QVERIFY(tree.fCopyNewMethod());
        QCOMPARE(fValue(root, {3}).section(u'|', 2), QStringLiteral("1:30:0|0:0:45"));
        ScriptedResponder::clear();
        QVERIFY(!tree.fCopyNewMethod());
        QCOMPARE(fShownMessages().value(0), QStringLiteral("روش ساخت تکراری می باشد"));
        tree.Spin_CopyMethod->setValue(0);
        ScriptedResponder::clear();
        QVERIFY(!tree.fCopyNewMethod());
        QVERIFY(fShownMessages().value(0).contains(QStringLiteral("روش ساخت کپی")));
        // Method 4 of the desk, under the filter of breakdowns: asked, and No adds nothing.
        tree.Combo_Filter->setCurrentIndex(1);
        pChoose(tree.Combo_Product, QStringLiteral("100"));
        tree.Spin_Method->setValue(4);
        pChoose(tree.Combo_Component, QStringLiteral("500"));
        tree.Edit_ConSumption->setText(QStringLiteral("1"));
        ScriptedResponder::clear();
        ScriptedResponder::queueAnswer(QStringLiteral("No"));
        QVERIFY(!tree.fAddComponent());
        QCOMPARE(fShownMessages().value(0),
                 QStringLiteral("قبلا برای این کالا زیر مجموعه تعریف شده آیا مایل به تعریف روش جدیدی هستید"));
        QCOMPARE(fValue(root, {4}), QString());
        QVERIFY(fRun(QStringLiteral(
            "UPDATE Tbl_Por_NewProductTree SET ProductStatus = 1 WHERE RNProduct = 1; "
            "DELETE FROM Tbl_Por_NewProductTree WHERE RNProduct = 1 AND split_part(patch, '_', 1) = "
            "(SELECT id::text FROM Tbl_Por_NewProductTree WHERE Parent = 0 AND "
            "RNObject = 1 AND MethodsCode = 3)")));
    }

    // The tree entered above through its window reaches cost accounting: the desk, method 1, forecast at
    // station 8 in the cost accounting window, saves with the tree root's standard time (1 h 30 min a unit,
    // kept as 1.5 hours, not the whole hours alone), and the station's labour time shows what the line
    // takes of its capacity.
    void treeReachesAStationLine()
    {
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Clr_StandardPeriod (Company, RecNo, FiscalYear, Name, "
                                    "StartDate, EndDate, IsActive) VALUES (1, 71, ?, 'بهار', ?, ?, 1)"),
                     {Session.FiscalYearStart, Session.FiscalYearStart, Session.FiscalYearStart}));
        QVERIFY(
            fRun(QStringLiteral("INSERT INTO Tbl_Main_StationSpecifications (Company, RNPeriod, RNStation, "
                                "ActivityBasisIndex, WagesCapcity, OverLoadCapcity) VALUES (1, 71, 8, 0, "
                                "100000, 0), (1, 71, 8, 1, 0, 100000)")));
        {
            TForm_Cos_ProductInStation form;
            form.pManagerForm(1, 1, false);
            form.show();
            form.pSetPeriod(71, QStringLiteral("بهار"));
            form.pSetStation(8, QStringLiteral("برش"));
            form.pAddItems({{{QStringLiteral("recno"), 1},
                             {QStringLiteral("codeobject"), QStringLiteral("100")},
                             {QStringLiteral("nameobject"), QStringLiteral("میز تحریر")},
                             {QStringLiteral("methodscode"), 1}}});
            QVERIFY(fRun(
                QStringLiteral("UPDATE Tbl_Cos_TempOperation SET PreductionPro = 10 WHERE RNProduct = 1")));
            pReOpenDataSet(form.ADO_TempOperation, QStringLiteral("AutoNumber"));
            ScriptedResponder::clear();
            form.AclEdit->trigger();
            form.AclOk->trigger();
            QVERIFY2(!form.fEditing(), qPrintable(fShownMessages().join(u'\n')));
            QCOMPARE(fValue(QStringLiteral(
                         "SELECT trim_scale(PreductionPor) || '/' || "
                         "trim_scale(TotalStandardTimeOfProduction) || '/' || trim_scale(TimeWage) FROM "
                         "Tbl_Cos_DefineObjectStation WHERE RNPeriod = 71 AND RNProduct = 1")),
                     QStringLiteral("10/15/1.5"));
            QCOMPARE(form.Label_LabourUnabsorbed->text(), fFormatNumber(Money::fromText(u"99100").value()));
        }
        QVERIFY(
            fRun(QStringLiteral("DELETE FROM Tbl_Cos_DefineObjectStation WHERE RNPeriod = 71; DELETE FROM "
                                "Tbl_Main_StationSpecifications WHERE RNPeriod = 71; DELETE FROM "
                                "Tbl_Clr_StandardPeriod WHERE RecNo = 71")));
    }

    // The pickers cost accounting shares: the company's active stations, the fiscal year's periods.
    void pickersListTheCompanysOwn()
    {
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Acc_DefineCostCenter (Company, RecNo, CodeCostCenter, "
                                    "NameCostCenter, Active) VALUES "
                                    "(1, 11, '11', 'بسته شده', 0);"
                                    "INSERT INTO Tbl_Clr_StandardPeriod (Company, RecNo, FiscalYear, Name, "
                                    "StartDate, EndDate, IsActive) "
                                    "VALUES (1, 1, '1403/01/01', 'بهار', '1403/01/01', '1403/03/31', 1), (1, "
                                    "2, '1402/01/01', 'گذشته', "
                                    "'1402/01/01', '1402/03/31', 1)")));
        std::unique_ptr<TForm_Por_Picker> stations(TForm_Por_Picker::fStations(nullptr));
        QCOMPARE(stations->ADO_List.recordCount(), 3);
        QCOMPARE(stations->fChosen(), 8);
        std::unique_ptr<TForm_Por_Picker> periods(
            TForm_Por_Picker::fPeriods(nullptr, QStringLiteral("1403/01/01")));
        QCOMPARE(periods->ADO_List.recordCount(), 1);
        QCOMPARE(periods->fChosen(), 1);
    }

    void defineALine()
    {
        TForm_Por_ProductLineDefinition line;
        line.MyEdit_NameProductLine->setText(QStringLiteral("خط میز"));
        for (const auto &[centre, priority] : {std::pair{0, 1}, std::pair{1, 2}, std::pair{2, 3}}) {
            line.Combo_Station->setCurrentIndex(centre);
            line.Spin_Priority->setValue(priority);
            line.pInsertStation();
        }
        const QStringList typed = fColumn(line.Grid_Stations);
        QVERIFY2(line.fSave(), qPrintable(fShownMessages().join(u'\n')));
        QCOMPARE(line.Combo_Lines->currentText(), QStringLiteral("خط میز"));
        QCOMPARE(line.Grid_Stations->rowCount(), 3);
        // Read back, the stations keep their codes as they were inserted.
        QCOMPARE(fColumn(line.Grid_Stations), typed);
        // Its delete answered No keeps it.
        ScriptedResponder::clear();
        ScriptedResponder::queueAnswer(QStringLiteral("No"));
        QVERIFY(!line.fDelete());
        QCOMPARE(fShownMessages().value(0), QStringLiteral("آيا اطلاعات حذف شود؟"));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Por_ProductionLineStation s JOIN "
                                       "Tbl_Por_DefineProductLine l ON l.RowId = s.RefDRecNo AND l.Company = "
                                       "s.Company WHERE l.NameProductLine = 'خط میز'")),
                 QStringLiteral("3"));
        pShow(&line, QStringLiteral("production-line"));
        // Its print: the line and its stations in order of priority, right to left.
        DataSet rows;
        const SqlStatement print = fPorProductLinesPrint();
        rows.setSql(print.sql, print.values);
        rows.open();
        QCOMPARE(rows.recordCount(), 3);
        ReportEngine report;
        QString error;
        QVERIFY2(report.loadTemplate(QStringLiteral("Rep_Por_ProductLineDefinition"), &error),
                 qPrintable(error));
        report.setDataSet(ReportDataSetFirst, &rows);
        QVERIFY(report.prepare() >= 1);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("lines.pdf"));
        QVERIFY2(report.exportPdf(pdf, &error), qPrintable(error));
        const QString text = fPdfText(pdf);
        for (const QString &expected : {QStringLiteral("خطوط تولید و ایستگاه ها"), QStringLiteral("خط میز"),
                                        QStringLiteral("مونتاژ"), QStringLiteral("رنگ کاری")})
            QVERIFY2(text.contains(fFoldedText(expected)), qPrintable(expected + u'\n' + text));
    }

    // A station or an activity asked for with none in its list: the window says none is defined and where.
    void emptyListsSayWhere_data()
    {
        QTest::addColumn<int>("list");
        QTest::addColumn<QString>("expected");
        const QString station = QStringLiteral(
            "ایستگاهی تعریف نشده است؛ آن را در «سرفصل حسابها» > «مراکز مسئولیت» تعریف کنید.");
        QTest::newRow("a line's station") << 0 << station;
        QTest::newRow("a process's station") << 1 << station;
        QTest::newRow("a process's activity")
            << 2 << QStringLiteral("فعالیتی تعریف نشده است؛ آن را در «سرفصل حسابها» > «فعالیت» تعریف کنید.");
    }
    void emptyListsSayWhere()
    {
        QFETCH(int, list);
        QFETCH(QString, expected);
        TForm_Por_ProductLineDefinition line;
        TForm_Por_ActivityStandard process;
        ScriptedResponder::clear();
        if (list == 0) {
            line.Combo_Station->clear();
            line.pInsertStation();
            QCOMPARE(line.Grid_Stations->rowCount(), 0);
        } else if (list == 1) {
            process.Combo_Station->clear();
            process.pInsertStation();
            QCOMPARE(process.Grid_Stations->rowCount(), 0);
        } else {
            process.pInsertStation();
            QCOMPARE(process.Grid_Stations->rowCount(), 1);
            process.Combo_Project->clear();
            process.Edit_TimeProject->setText(QStringLiteral("00:30"));
            process.pInsertActivity();
            QCOMPARE(process.Grid_Activities->rowCount(), 0);
        }
        QCOMPARE(fShownMessages().value(0), expected);
    }

    // Escape on a process typed and not saved asks whether to save it: No leaves it, Cancel stays, Yes stays
    // while the save is refused (a process without a station's activity); an untouched one closes at once.
    void escapeAsksBeforeLosingTheProcess_data()
    {
        QTest::addColumn<bool>("typed");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("closed");
        QTest::newRow("nothing typed") << false << QString() << true;
        QTest::newRow("typed, left unsaved") << true << QStringLiteral("No") << true;
        QTest::newRow("typed, stays") << true << QStringLiteral("Cancel") << false;
        QTest::newRow("typed, its save refused") << true << QStringLiteral("Yes") << false;
    }
    void escapeAsksBeforeLosingTheProcess()
    {
        QFETCH(bool, typed);
        QFETCH(QString, answer);
        QFETCH(bool, closed);
        TForm_Por_ActivityStandard process;
        process.setAttribute(Qt::WA_DontShowOnScreen);
        process.show();
        if (typed) {
            process.MyEdit_NameActivity->setText(QStringLiteral("مونتاژ آزمایشی"));
            pChoose(process.Combo_Product, QStringLiteral("100"));
        }
        ScriptedResponder::clear();
        if (!answer.isEmpty()) ScriptedResponder::queueAnswer(answer);
        QTest::keyClick(&process, Qt::Key_Escape);
        QCOMPARE(fShownMessages().value(0), typed ? QStringLiteral("آيا اطلاعات ذخيره شود؟") : QString());
        QCOMPARE(process.isVisible(), !closed);
        QCOMPARE(process.MyEdit_NameActivity->text().isEmpty(), !typed);
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Por_ProductionActivity WHERE NameActivity = "
                                       "'مونتاژ آزمایشی'")),
                 QStringLiteral("0"));
    }

    // The desk's process through two stations; a second process deleted takes its stations with it.
    void designAProcess()
    {
        for (const QString &name : {QStringLiteral("ساخت میز"), QStringLiteral("آزمایشی")}) {
            TForm_Por_ActivityStandard process;
            process.MyEdit_NameActivity->setText(name);
            pChoose(process.Combo_Product, QStringLiteral("100"));
            process.Spin_Method->setValue(1);
            for (int centre : {1, 2}) {
                process.Combo_Station->setCurrentIndex(centre);
                process.Spin_Priority->setValue(centre);
                process.pInsertStation();
                // Each station puts out the desk, which its main product's picker offers first.
                QCOMPARE(process.Combo_StationProduct->currentData(), process.Combo_Product->currentData());
                QCOMPARE(process.Spin_StationMethod->value(), 1);
                pChoose(process.Combo_StationProduct, QStringLiteral("100"));
                process.Spin_StationMethod->setValue(1);
                process.pInsertProduct();
                QCOMPARE(process.Grid_Products->rowCount(), 1);
                QCOMPARE(process.Grid_Products->item(0, 1)->text(), QStringLiteral("100"));
            }
            // A station that puts out something stays.
            ScriptedResponder::clear();
            QVERIFY(!process.fDeleteStation());
            QCOMPARE(fShownMessages().value(0), QStringLiteral("برای ایستگاه محصول مشخص شده"));
            QCOMPARE(process.Grid_Stations->rowCount(), 2);
            // The first station's standard activity: a time is asked for, then the row goes with it.
            process.Grid_Stations->setCurrentCell(0, 0);
            process.Spin_Value->setValue(2);
            process.Spin_RateProject->setValue(150000);
            ScriptedResponder::clear();
            process.pInsertActivity();
            QCOMPARE(fShownMessages().value(0), QStringLiteral("مشخصات فعالیت ایستگاه را  کامل کنید."));
            QCOMPARE(process.Grid_Activities->rowCount(), 0);
            ScriptedResponder::clear();
            // A time is hours and minutes: minutes past 59 are refused, digits typed in a row take the colon.
            process.Edit_TimeProject->setText(QStringLiteral("0075"));
            process.pInsertActivity();
            QCOMPARE(fShownMessages().value(0), QStringLiteral("مشخصات فعالیت ایستگاه را  کامل کنید."));
            QCOMPARE(process.Grid_Activities->rowCount(), 0);
            ScriptedResponder::clear();
            process.Edit_TimeProject->setText(QStringLiteral("0030"));
            QCOMPARE(process.Edit_TimeProject->text(), QStringLiteral("00:30"));
            process.pInsertActivity();
            QCOMPARE(process.Grid_Activities->rowCount(), 1);
            // A project's code read into the barcode box adds its activity; a code of another length than
            // the projects' or that no project has adds nothing; the count and the cost of a unit are summed
            // under the grid.
            const int projectLength = Session.AccLenKind[5];
            Session.AccLenKind[5] = 2;
            for (const QString &code : {QStringLiteral("7"), QStringLiteral("99"), QStringLiteral("07")}) {
                process.Edit_ProjectBarcode->setText(code);
                process.pInsertScannedActivity();
                QVERIFY(process.Edit_ProjectBarcode->text().isEmpty());
            }
            Session.AccLenKind[5] = projectLength;
            QCOMPARE(process.Grid_Activities->rowCount(), 2);
            QCOMPARE(process.Grid_Activities->item(1, 1)->text(), QStringLiteral("07"));
            QCOMPARE(process.Label_ActivityTotals->text(),
                     QStringLiteral("تعداد: 4    هزینه یک واحد: 300,000"));
            process.Grid_Activities->setCurrentCell(1, 0);
            process.pDeleteActivity();
            QCOMPARE(process.Grid_Activities->rowCount(), 1);
            process.Grid_Stations->setCurrentCell(1, 0);
            QCOMPARE(process.Grid_Activities->rowCount(), 0);
            const QStringList typed = fColumn(process.Grid_Stations);
            QVERIFY2(process.fSave(), qPrintable(fShownMessages().join(u'\n')));
            // The delete answered No leaves the process with its stations.
            const QString stations =
                QStringLiteral("SELECT count(*) FROM Tbl_Por_ProductionLineStation WHERE RefDRecNo = ?");
            const QVariantList key{process.Combo_Process->currentData()};
            const QString before = fValue(stations, key);
            ScriptedResponder::clear();
            ScriptedResponder::queueAnswer(QStringLiteral("No"));
            QVERIFY(!process.fDelete());
            QCOMPARE(ScriptedResponder::shownTexts(), QStringList{QStringLiteral("آيا اطلاعات حذف شود؟")});
            QVERIFY(before.toInt() > 0);
            QCOMPARE(fValue(stations, key), before);
            QCOMPARE(process.Grid_Stations->rowCount(), 2);
            QCOMPARE(fColumn(process.Grid_Stations), typed);
            QVERIFY(typed.value(0).contains(QStringLiteral(" - ")));
            if (name == QStringLiteral("ساخت میز")) {
                // Opened again, each station shows its own activities as stored.
                TForm_Por_ActivityStandard again;
                again.Combo_Process->setCurrentIndex(
                    again.Combo_Process->findData(process.Combo_Process->currentData()));
                QCOMPARE(again.Grid_Activities->rowCount(), 1);
                QCOMPARE(again.Grid_Activities->item(0, 1)->text(), QStringLiteral("07"));
                QCOMPARE(again.Grid_Activities->item(0, 2)->text(), QStringLiteral("برش کاری"));
                QCOMPARE(again.Grid_Activities->item(0, 4)->text(), QStringLiteral("00:30"));
                again.Grid_Stations->setCurrentCell(1, 0);
                QCOMPARE(again.Grid_Activities->rowCount(), 0);
                again.Grid_Stations->setCurrentCell(0, 0);
                pShow(&again, QStringLiteral("process-design"));
                // Its preview goes to the process's template.
                ScriptedResponder::clear();
                again.pPrint(2);
                QStringList previewed;
                for (const ShownDialog &shown : ScriptedResponder::shown()) {
                    QVERIFY2(!shown.text.contains(QStringLiteral("فایل چاپ")), qPrintable(shown.text));
                    if (shown.kind == QLatin1String("Preview")) previewed << QFileInfo(shown.text).fileName();
                }
                QCOMPARE(previewed, QStringList{QStringLiteral("Rep_Por_ProductionActivity.fr3")});
                continue;
            }
            ScriptedResponder::clear();
            QVERIFY(process.fDelete());
        }
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT count(*) FROM Tbl_Por_ProductionLineStation s WHERE s.ParentKind = 2 "
                     "AND NOT EXISTS (SELECT 1 FROM Tbl_Por_ProductionActivity a WHERE a.RecNo = "
                     "s.RefDRecNo)")),
                 QStringLiteral("0"));
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT count(*) || '/' || (SELECT count(*) FROM Tbl_Por_StationProducts) FROM "
                     "Tbl_Por_ProductionLineStation WHERE ParentKind = 2")),
                 QStringLiteral("2/2"));
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(RNProject || ':' || trim_scale(Value) || ':' || "
                                       "TimeProject || ':' || trim_scale(RateProject), ' ') FROM "
                                       "Tbl_Por_ProjectObjectStandard")),
                 QStringLiteral("7:2:00:30:150000"));
    }

    // At 1366x768 in the program's own font the process window fits, each field stays in sight at a usable
    // width and each of its grids shows three rows at least without a scroll.
    void processLayoutAtTheSmallScreen()
    {
        const QFont font = QApplication::font();
        const auto restore = qScopeGuard([&] { QApplication::setFont(font); });
        QApplication::setFont(QFont(QStringLiteral("Noto Sans Arabic"), 10));
        TForm_Por_ActivityStandard process;
        process.Combo_Process->setCurrentIndex(
            process.Combo_Process->findText(QStringLiteral("ساخت میز"), Qt::MatchEndsWith));
        QCOMPARE(process.Grid_Activities->rowCount(), 1);
        pShow(&process, QStringLiteral("process-design-small"));
        QVERIFY(process.minimumSizeHint().width() <= 1366 && process.minimumSizeHint().height() <= 736);
        for (QWidget *field : std::initializer_list<QWidget *>{
                 process.Combo_Process, process.Edit_Code, process.MyEdit_NameActivity, process.Edit_Treaty,
                 process.Combo_Product, process.Spin_Method, process.Combo_Station, process.Spin_Priority,
                 process.Combo_ProductType, process.Combo_StationProduct, process.Spin_StationMethod,
                 process.Combo_Project, process.Spin_Value, process.Edit_TimeProject,
                 process.Spin_RateProject, process.Edit_ActivityDes})
            // A three-digit method or priority needs less.
            QVERIFY2(field->isVisible() && field->width() >= qMin(60, field->sizeHint().width()),
                     qPrintable(field->metaObject()->className()));
        QVERIFY(process.Check_Active->isVisible() && process.Button_Copy->isVisible());
        for (QTableWidget *grid : {process.Grid_Stations, process.Grid_Products, process.Grid_Activities}) {
            const int rowHeight = grid->verticalHeader()->defaultSectionSize();
            QVERIFY2(grid->isVisible() && grid->viewport()->height() >= 3 * rowHeight,
                     qPrintable(QStringLiteral("%1: %2 of rows %3 high")
                                    .arg(grid->horizontalHeaderItem(0)->text())
                                    .arg(grid->viewport()->height())
                                    .arg(rowHeight)));
        }
    }

    // The desk's stations and activities copied into a new process: new stations of their own, the desk's
    // process as it was; a process without activities is not copied from.
    void copyAProcesssStations()
    {
        TForm_Por_ActivityStandard process;
        ScriptedResponder::clear();
        process.pCopyOrPaste();
        QCOMPARE(process.vCopyFrom, 0);
        process.Combo_Process->setCurrentIndex(
            process.Combo_Process->findText(QStringLiteral("ساخت میز"), Qt::MatchEndsWith));
        const int source = process.Combo_Process->currentData().toInt();
        QVERIFY(source > 0);
        process.pCopyOrPaste();
        QCOMPARE(process.Button_Copy->text(), QStringLiteral("چسباندن"));
        process.Combo_Process->setCurrentIndex(0);
        QCOMPARE(process.Grid_Stations->rowCount(), 0);
        process.pCopyOrPaste();
        QCOMPARE(process.Button_Copy->text(), QStringLiteral("کپی"));
        QCOMPARE(process.Grid_Stations->rowCount(), 2);
        QCOMPARE(process.Grid_Activities->rowCount(), 1);
        // The products are the new process's own.
        QCOMPARE(process.Grid_Products->rowCount(), 0);
        pChoose(process.Combo_StationProduct, QStringLiteral("600"));
        process.pInsertProduct();
        process.MyEdit_NameActivity->setText(QStringLiteral("ساخت میز ناهار"));
        pChoose(process.Combo_Product, QStringLiteral("600"));
        process.Spin_Method->setValue(1);
        QVERIFY2(process.fSave(), qPrintable(fShownMessages().join(u'\n')));
        const int copy = process.Combo_Process->currentData().toInt();
        QVERIFY(copy != source);
        const QString stations = QStringLiteral(
            "SELECT count(DISTINCT s.RowID) || '/' || count(t.RowID) || '/' || string_agg(DISTINCT "
            "s.RNCostCenter::text, ',') FROM Tbl_Por_ProductionLineStation s LEFT JOIN "
            "Tbl_Por_ProjectObjectStandard t ON t.RefRecNo = s.RowID WHERE s.ParentKind = 2 AND s.RefDRecNo "
            "= ?");
        QVERIFY2(fValue(stations, {source}).startsWith(QStringLiteral("2/1/")),
                 qPrintable(fValue(stations, {source})));
        QCOMPARE(fValue(stations, {copy}), fValue(stations, {source}));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Por_ProductionLineStation a JOIN "
                                       "Tbl_Por_ProductionLineStation b ON a.RowID = b.RowID WHERE "
                                       "a.RefDRecNo = ? AND b.RefDRecNo = ?"),
                        {copy, source}),
                 QStringLiteral("0"));
        QVERIFY(process.fDelete());
    }

    // Every report the module registers ships its template, and the template reads.
    void printTemplates()
    {
        Registry::fCallHook(QStringLiteral("TForm_Por_Main.ConfigPrintTable"));
        const QDir shipped(qEnvironmentVariable("TARVANEL_REPORTS"));
        const QStringList registered =
            fValue(
                QStringLiteral("SELECT string_agg(Code || ':' || FormName, ' ' ORDER BY Code) FROM "
                               "Tbl_Main_PrintManagement WHERE Company = 1 AND Code BETWEEN 4100 AND 4199"))
                .split(u' ');
        QCOMPARE(registered, (QStringList{QStringLiteral("4100:Rep_Por_ProductionActivity"),
                                          QStringLiteral("4101:Rep_Por_ProductLineDefinition"),
                                          QStringLiteral("4102:Rep_Por_ReportFunctionCalculation"),
                                          QStringLiteral("4103:Rep_Por_ReportStatusDailyReport")}));
        for (const QString &code : registered) {
            ReportTemplate layout;
            QString error;
            const QString file = shipped.filePath(code.section(u':', 1) + QStringLiteral(".fr3"));
            QVERIFY2(layout.loadFile(file, &error), qPrintable(file + u": " + error));
        }
    }

    // «درج و تایید» with no confirmation date typed asks before it confirms the row with today's date; a
    // No adds no row. A date typed is taken without a question.
    void insertConfirmedAsksForToday_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("confirmed");
        QTest::newRow("today, agreed") << QString() << QStringLiteral("Yes") << QStringLiteral("today");
        QTest::newRow("today, refused") << QString() << QStringLiteral("No") << QString();
        QTest::newRow("a date typed") << QStringLiteral("1403/02/05") << QString() << QStringLiteral("1403/02/05");
    }
    void insertConfirmedAsksForToday()
    {
        QFETCH(QString, date);
        QFETCH(QString, answer);
        QFETCH(QString, confirmed);
        ScriptedResponder::clear();
        const QString today = std::exchange(Session.TodaySolar, QStringLiteral("1403/02/20"));
        TForm_Por_ProductionRequest order;
        order.Edit_RequestDate->setText(QStringLiteral("1403/02/01"));
        pChoose(order.Combo_Product, QStringLiteral("100"));
        order.Edit_Value->setText(QStringLiteral("10"));
        order.Edit_ConfirmDate->setText(date);
        if (!answer.isEmpty()) ScriptedResponder::queueAnswer(answer);
        order.pAddRow(true);
        Session.TodaySolar = today;
        QCOMPARE(ScriptedResponder::shownTexts(),
                 date.isEmpty() ? QStringList{QStringLiteral(
                                      "تاریخ تایید وارد نشده است؛ با تاریخ امروز (1403/02/20) تایید شود؟")}
                                : QStringList());
        QCOMPARE(order.Grid_Rows->rowCount(), confirmed.isEmpty() ? 0 : 1);
        const QString shown = confirmed.isEmpty() ? QString() : order.Grid_Rows->item(0, 5)->text();
        QCOMPARE(shown, confirmed == QLatin1String("today") ? QStringLiteral("1403/02/20") : confirmed);
    }

    // An order of 10 desks confirmed: the forecast explodes it to the screws, the top and the paint.
    void issueAnOrderAndReadItsForecast()
    {
        ScriptedResponder::clear();
        // The fiscal year the planner works in.
        Session.FiscalYearName = QStringLiteral("1403");
        Session.FiscalYearStart = QStringLiteral("1403/01/01");
        TForm_Por_ProductionRequest order;
        order.Edit_RequestNo->setText(QStringLiteral("1"));
        order.Edit_RequestDate->setText(QStringLiteral("1403/02/01"));
        order.Edit_RequestTitle->setText(QStringLiteral("سفارش میز"));
        pChoose(order.Combo_Product, QStringLiteral("100"));
        order.Spin_Method->setValue(1);
        order.Edit_Value->setText(QStringLiteral("10"));
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        order.pAddRow(true);
        QVERIFY2(order.fSave(), qPrintable(ScriptedResponder::shownSummaries().join(u'\n')));
        // An order with rows is not deleted; a row's delete answered No keeps the row.
        ScriptedResponder::clear();
        QVERIFY(!order.fDelete());
        order.Grid_Rows->setCurrentCell(0, 0);
        ScriptedResponder::queueAnswer(QStringLiteral("No"));
        QVERIFY(!order.fRemoveRow());
        QCOMPARE(ScriptedResponder::shownTexts(),
                 (QStringList{QStringLiteral("ابتدا محصولهای انتخاب شده را حذف کنید"),
                              QStringLiteral("آيا از حذف رکورد مطمئن هستيد")}));
        QCOMPARE(order.Grid_Rows->rowCount(), 1);
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Por_DetailRequest")), QStringLiteral("1"));
        pShow(&order, QStringLiteral("production-order"));

        TForm_Por_SumConSumption forecast;
        forecast.Check_Exploded->setChecked(true);
        forecast.pCompute();
        QStringList needs;
        for (int i = 0; i < forecast.ADO_TempSumConSumption.recordCount(); ++i)
            needs << forecast.ADO_TempSumConSumption.valueAt(i, QStringLiteral("CodeObject")).toString() +
                         u':' +
                         fValue(QStringLiteral("SELECT trim_scale(?::numeric)"),
                                {forecast.ADO_TempSumConSumption.valueAt(i, QStringLiteral("Need"))});
        // The top's 5% normal waste is not in its need.
        QCOMPARE(needs.join(u' '), QStringLiteral("300:160 400:10 500:10"));
        QCOMPARE(forecast.ADO_TempSumConSumption.valueAt(0, QStringLiteral("RequestRecNo")).toString(),
                 QStringLiteral("1"));
        pShow(&forecast, QStringLiteral("consumption-forecast"));

        // The warehouse reads the same order and tree through the registry.
        IProductionOrders *orders = Registry::fService<IProductionOrders>();
        QVERIFY(orders);
        const QList<ProductionOrderRow> confirmed =
            orders->fConfirmedOrders(Session.FiscalYearStart, QString());
        QCOMPARE(confirmed.size(), 1);
        QCOMPARE(confirmed.at(0).ConfirmedValue, QStringLiteral("10"));
        QStringList nodes;
        for (const ProductTreeNode &node : orders->fBreakdown(1, 1, 1, confirmed.at(0).ConfirmedValue))
            nodes << QStringLiteral("%1/%2/%3=%4")
                         .arg(node.Level)
                         .arg(node.Parent)
                         .arg(node.CodeObject, node.Quantity);
        QCOMPARE(nodes.join(u' '), QStringLiteral("2/-1/200=40 3/0/300=160 3/0/500=10 2/-1/400=10.5"));
        QVERIFY(Registry::fHasForm(QStringLiteral("TForm_Clr_RemindOFProduct")));
    }

    // An order on the desk's production programme: each station product offers the desk once, the second
    // is refused as a repeat; the base stays while the order has rows; the process's code is kept.
    void issueAnOrderOnAProgramme()
    {
        TForm_Por_ProductionRequest order;
        QVERIFY(order.Group_Base->button(1000) && order.Group_Base->button(4003));
        QVERIFY(!order.Button_BaseRows->isEnabled());
        QVERIFY(order.fSetBase(4003));
        QVERIFY(order.Button_BaseRows->isEnabled());
        // The next number of the year is proposed.
        QCOMPARE(order.Edit_RequestNo->text(), QStringLiteral("2"));
        order.Edit_RequestDate->setText(QStringLiteral("1403/02/05"));
        order.Edit_RequestTitle->setText(QStringLiteral("برنامه میز"));
        DataSet offered;
        offered.setSql(QStringLiteral("SELECT * FROM dbo.Fun_Por_BaseRows(?, 4003)"), {Session.CompanyCode});
        offered.open();
        QCOMPARE(offered.recordCount(), 2);
        const auto row = [&](int i) {
            QVariantMap map;
            for (const QString &field : offered.fieldNames())
                map.insert(field.toLower(), offered.valueAt(i, field));
            return map;
        };
        QVERIFY(order.fAddBaseRow(row(0)));
        ScriptedResponder::clear();
        QVERIFY(!order.fAddBaseRow(row(1)));
        QCOMPARE(fShownMessages().value(0), QStringLiteral("محصول انتخاب شده تکراری است"));
        ScriptedResponder::clear();
        QVERIFY(!order.fSetBase(1000));
        QCOMPARE(fShownMessages().value(0), QStringLiteral("ابتدا محصولهای انتخاب شده را حذف کنید"));
        QCOMPARE(order.vIndexAdvert, 4003);
        QVERIFY2(order.fSave(), qPrintable(ScriptedResponder::shownSummaries().join(u'\n')));
        QCOMPARE(fValue(QStringLiteral(
                            "SELECT h.IndexAdvert || ':' || d.AdvertNo || ':' || trim_scale(d.RequestValue) "
                            "|| ':' || (d.RecNoAdvert = ?) FROM Tbl_Por_HeadRequest h JOIN "
                            "Tbl_Por_DetailRequest d ON d.RefRecNo = h.RecNo WHERE h.RequestNo = '2'"),
                        {offered.valueAt(0, QStringLiteral("RecNoAdvert"))}),
                 fValue(QStringLiteral("SELECT '4003:' || CodeActivity || ':1:true' FROM "
                                       "Tbl_Por_ProductionActivity WHERE NameActivity = 'ساخت میز'")));
        // Opened again from the list, the row is confirmed with its requested quantity, then returned; its
        // base stays.
        TForm_Por_ProductionRequest again;
        again.pLoad(order.vRecNo);
        QCOMPARE(again.vIndexAdvert, 4003);
        QCOMPARE(again.Grid_Rows->rowCount(), 1);
        again.Grid_Rows->setCurrentCell(0, 0);
        // Confirmed on a typed date, never before the request's.
        again.Edit_ConfirmDate->setText(QStringLiteral("1403/02/04"));
        ScriptedResponder::clear();
        QVERIFY(!again.fConfirmRows(true));
        QCOMPARE(fShownMessages().value(0), QStringLiteral("تاریخ تایید نمیتواند کوچکتر از درخواست باشد."));
        again.Edit_ConfirmDate->setText(QStringLiteral("1403/02/10"));
        QVERIFY2(again.fConfirmRows(true), qPrintable(ScriptedResponder::shownSummaries().join(u'\n')));
        QCOMPARE(
            fValue(QStringLiteral("SELECT d.ConfirmedDate FROM Tbl_Por_DetailRequest d JOIN "
                                  "Tbl_Por_HeadRequest h ON h.RecNo = d.RefRecNo WHERE h.RequestNo = '2'")),
            QStringLiteral("1403/02/10"));
        const QString stored =
            QStringLiteral("SELECT d.Status || ':' || trim_scale(d.ConfirmedValue) || ':' || "
                           "d.AdvertNo || ':' || h.Status FROM Tbl_Por_DetailRequest d JOIN "
                           "Tbl_Por_HeadRequest h ON h.RecNo = d.RefRecNo WHERE h.RequestNo = '2'");
        const QString code = fValue(QStringLiteral(
            "SELECT CodeActivity FROM Tbl_Por_ProductionActivity WHERE NameActivity = 'ساخت میز'"));
        QCOMPARE(fValue(stored), QStringLiteral("3:1:%1:3").arg(code));
        again.Grid_Rows->setCurrentCell(0, 0);
        QVERIFY(again.fConfirmRows(false));
        QCOMPARE(fValue(stored), QStringLiteral("1:0:%1:1").arg(code));
    }

    // The list of orders by number as a number, when asked and every number is one; «اضافه محصول» adds the
    // active trees' products; an order left with no rows is deleted when the user says so.
    void orderListAndRows()
    {
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Por_HeadRequest (RecNo, Company, RequestNo, RequestDate, FiscalYear, "
            "RequestTitle) "
            "VALUES (900, 1, '10', '1403/03/01', '1403/01/01', 'ده'), (901, 1, '9', '1403/03/01', "
            "'1403/01/01', 'نه')")));
        TForm_Por_ProductionRequest order;
        const auto numbers = [&] {
            QStringList list;
            for (int row = 0; row < order.ADO_HeadRequest.recordCount(); ++row)
                list << order.ADO_HeadRequest.valueAt(row, QStringLiteral("RequestNo")).toString();
            return list.join(u' ');
        };
        order.Check_SortNumeric->setChecked(true);
        QCOMPARE(numbers(), QStringLiteral("1 2 9 10"));
        order.Check_SortNumeric->setChecked(false);
        QCOMPARE(numbers(), QStringLiteral("1 10 2 9"));
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Por_HeadRequest SET RequestNo = '9الف' WHERE RecNo = 901")));
        ScriptedResponder::clear();
        order.Check_SortNumeric->setChecked(true);
        QCOMPARE(fShownMessages().value(0),
                 QStringLiteral("امکان مرتبسازی عددی به دلیل وجود کاراکتر غیر عددی در "
                                "شماره درخواست وجود ندارد"));
        QVERIFY(!order.Check_SortNumeric->isChecked());
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Por_HeadRequest WHERE RecNo IN (900, 901)")));
        // The products of the active trees, one by one; a second time the same is refused.
        order.pNew();
        order.Edit_RequestTitle->setText(QStringLiteral("سفارش دوم"));
        order.Edit_RequestDate->setText(QStringLiteral("1403/03/01"));
        const QVariantMap desk{{QStringLiteral("rnobject"), 1},
                               {QStringLiteral("kindofservice"), 1},
                               {QStringLiteral("methodscode"), 1},
                               {QStringLiteral("codeobject"), QStringLiteral("100")},
                               {QStringLiteral("nameobject"), QStringLiteral("میز تحریر")}};
        QVERIFY(order.fAddProductRow(desk));
        ScriptedResponder::clear();
        QVERIFY(!order.fAddProductRow(desk));
        QCOMPARE(fShownMessages().value(0), QStringLiteral("محصول انتخاب شده تکراری است"));
        order.Grid_Rows->item(0, 2)->setText(QStringLiteral("3"));
        QVERIFY2(order.fSave(), qPrintable(ScriptedResponder::shownSummaries().join(u'\n')));
        const int saved = order.vRecNo;
        // The list's highlight moves to the order saved, below the earlier ones.
        QVERIFY(order.ADO_HeadRequest.recordCount() > 1);
        QCOMPARE(order.ADO_HeadRequest.value(QStringLiteral("RecNo")).toInt(), saved);
        QCOMPARE(order.MyDBGrid_List->currentIndex().row(), order.ADO_HeadRequest.recNo() - 1);
        QVERIFY(order.ADO_HeadRequest.recNo() > 1);
        order.Grid_Rows->removeRow(0);
        ScriptedResponder::clear();
        ScriptedResponder::queueAnswer(QStringLiteral("No"));
        QVERIFY(!order.fSave());
        QCOMPARE(fShownMessages().value(0),
                 QStringLiteral("محصولی انتخاب نشده آیا مایل به حذف تمام اطلاعات هستید"));
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        QVERIFY(order.fSave());
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Por_HeadRequest WHERE RecNo = ?"), {saved}),
                 QStringLiteral("0"));
        // Esc with a change asks to save it; No reads the order again and the window stays.
        order.Edit_RequestTitle->setText(QStringLiteral("x"));
        order.vChanged = true;
        ScriptedResponder::clear();
        ScriptedResponder::queueAnswer(QStringLiteral("No"));
        order.reject();
        QCOMPARE(fShownMessages().value(0), QStringLiteral("آیا مایل به ذخیره اطلاعات هستید؟"));
        QVERIFY(!order.vChanged);
        QCOMPARE(order.result(), 0);
    }

    // A new order on screen is confirmed as it is saved: a refused save leaves its rows as they were, a
    // saved one stores the typed confirmation date, which the rows show beside an empty base number.
    void confirmANewOrder()
    {
        TForm_Por_ProductionRequest order;
        order.Edit_RequestDate->setText(QStringLiteral("1403/04/01"));
        pChoose(order.Combo_Product, QStringLiteral("100"));
        order.Spin_Method->setValue(1);
        order.Edit_Value->setText(QStringLiteral("4"));
        order.pAddRow(false);
        order.Grid_Rows->setCurrentCell(0, 0);
        order.Edit_ConfirmDate->setText(QStringLiteral("1403/04/03"));
        ScriptedResponder::clear();
        QVERIFY(!order.fConfirmRows(true));
        QCOMPARE(fShownMessages().value(0), QStringLiteral("عنوان درخواست را وارد کنید"));
        QCOMPARE(order.vRecNo, 0);
        QCOMPARE(order.Grid_Rows->item(0, 3)->text(), QStringLiteral("0"));
        QCOMPARE(order.Grid_Rows->item(0, 5)->text(), QString());
        order.Edit_RequestTitle->setText(QStringLiteral("سفارش تایید شده"));
        ScriptedResponder::clear();
        QVERIFY2(order.fConfirmRows(true), qPrintable(ScriptedResponder::shownSummaries().join(u'\n')));
        QVERIFY(order.vRecNo > 0);
        QCOMPARE(fValue(QStringLiteral("SELECT d.Status || ':' || trim_scale(d.ConfirmedValue) || ':' || "
                                       "d.ConfirmedDate FROM Tbl_Por_DetailRequest d WHERE d.RefRecNo = ?"),
                        {order.vRecNo}),
                 QStringLiteral("3:4:1403/04/03"));
        QCOMPARE(order.Grid_Rows->item(0, 5)->text(), QStringLiteral("1403/04/03"));
        QCOMPARE(order.Grid_Rows->item(0, 4)->text(), QString());
    }
};

QTEST_MAIN(tst_ProductionPlanner)
#include "tst_productionplanner.moc"
