#include "AdministratorSession.h"
#include "FormMessages.h"
#include "TestDatabase.h"
#include "Unit_Acc_Module.h"
#include "Unit_Clr_Module.h"
#include "Unit_Sal_Module.h"
#include "UserRoles.h"
#include "controls/MyEdit.h"
#include "controls/NavBar.h"
#include "data/DataSet.h"
#include "data/Registry.h"
#include "data/Services.h"
#include "data/Session.h"
#include "definitions/Unit_Main_Definitions.h"
#include "forms/ScriptedResponder.h"
#include "master/Unit_Sal_DefineProcess.h"
#include "master/Unit_Sal_ProcessAccess.h"
#include "master/Unit_Sal_ProcessPriority.h"
#include "master/Unit_Sal_SelectIcons.h"
#include "master/Unit_Sal_TableDocuments.h"
#include "session/Unit_Main_Administration.h"
#include "session/Unit_Main_CheckGrid.h"
#include "session/Unit_Main_Dictionary.h"
#include "shell/Unit_Main_MenuFrame.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QScopeGuard>
#include <QStandardItemModel>
#include <QTest>

using namespace UserRoles;

namespace {
// The sale document window as the process window finds it by name: it records what it was asked for and
// always finds an error, so it is never shown.
class StandInSaleDocuments : public QDialog
{
    Q_OBJECT

public:
    using QDialog::QDialog;
    static inline QStringList asked;
    Q_INVOKABLE void pManageForm(int form, int process)
    {
        asked << QStringLiteral("%1:%2").arg(form).arg(process);
    }
    Q_INVOKABLE bool fErrorProcess() { return true; }
};
} // namespace

// The windows of sale processes as a new installation's first administrator uses them: the editor saves a
// process with its chain and keeps one in use, the step window orders the steps, the access window gives
// the users their rights, the icon chooser sets an icon, and the sales menu and the process window show
// the processes a user may view. Forms of company 1: 10 normal, 11 sale invoice, 12 return invoice (all
// user sale forms), 13 a warehouse form.
class tst_ProcessWindows : public QObject
{
    Q_OBJECT

    AdministratorSession session;
    static constexpr int Clerk = 4, Outsider = 5;
    const QString Password = QStringLiteral("Pass 1234!");

    static QString value(const QString &sql, const QVariantList &values = {}) { return fValue(sql, values); }

    // A process of the installation role with its chain.
    static int process(const QString &code, const QString &name, const QString &forms)
    {
        return fValue(QStringLiteral(
                          "SELECT Sal.SP_SaveProcess(1, 0, ?, ?, NULL, NULL, 1, NULL, NULL, NULL, NULL,"
                          " 1, 1, 1, 0, NULL, ?::integer[], '{}')"),
                      {code, name, forms})
            .toInt();
    }

    static int row(const TMain_CheckGrid *grid, int id)
    {
        for (int r = 0; r < grid->fRowCount(); ++r)
            if (grid->fUserId(r) == id) return r;
        return -1;
    }

private Q_SLOTS:
    void initTestCase()
    {
        pRegisterAdministrationForms();
        pRegisterDictionaryForms();
        pRegisterDefinitionForms();
        pRegisterAccountingModule();
        pRegisterWarehouseModule();
        pRegisterSalesModule();
        QVERIFY(session.fOpen());
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Sal.Tbl_DefineForm (Company, RecNo, FormCode, FormName, IndexKind, IndexSpecial, "
            "ImageIndex)"
            " VALUES (1, 10, '010', 'پیش فاکتور', 3001, 1, 22), (1, 11, '011', 'فاکتور فروش', 3002, 2, 23),"
            " (1, 12, '012', 'فاکتور برگشت', 3003, 3, NULL), (1, 13, '013', 'حواله انبار', 1101, NULL, "
            "NULL)")));
        // The company's warehouse kinds are left out: their forms would join every list of forms here.
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Clr_SetupDocuments WHERE Company = 1")));
        pAddUser(Clerk, QStringLiteral("فروشنده"), Password);
        pAddUser(Outsider, QStringLiteral("مدیر"), Password);
    }

    void init()
    {
        ScriptedResponder::clear();
        QVERIFY(fRun(QStringLiteral("DELETE FROM Sal.Tbl_HeadDocument; DELETE FROM Sal.Tbl_ProcessAccess;"
                                    " DELETE FROM Sal.Tbl_ProcessForm; DELETE FROM Sal.Tbl_DefineProcess")));
    }

    void cleanupTestCase() { session.pClose(); }

    // The editor opens from the sales menu of a fresh administrator, and saves a new process with the
    // forms ticked as its steps, in the list's order; the administrator holds every right of it.
    void editorSavesAProcess()
    {
        session.mainWindow->fModuleAction(QStringLiteral("PopupMenu_Sale"))->trigger();
        TNavBar *bar = session.mainWindow->fFrame(QStringLiteral("TFrame_Sal_Main"))->NavBar;
        TNavBarItem *link = bar->findChild<TNavBarItem *>(QStringLiteral("NavBar_Item_DefineProcess"));
        QVERIFY(link && !link->isHidden());
        link->click();
        QCOMPARE(ScriptedResponder::shownSummaries(), QStringList{QStringLiteral("Form: معرفي فرآيند")});

        TForm_Sal_DefineProcess editor(session.mainWindow.get());
        QVERIFY(editor.AclSelectAccess->isVisible());
        editor.AclNew->trigger();
        QVERIFY(editor.Label_FormsLocked->isHidden());
        QVERIFY(editor.AclOk->isEnabled());
        editor.MyEdit_ProcessCode->setText(QStringLiteral("001"));
        editor.MyEdit_ProcessName->setText(QStringLiteral("فروش نقدی"));
        for (int form : {13, 10})
            editor.MyDBGrid_Forms->pSetFlag(row(editor.MyDBGrid_Forms, form), 0, true);
        ScriptedResponder::clear();
        editor.AclOk->trigger();
        QCOMPARE(fShownMessages(), QStringList());
        const QString recNo =
            value(QStringLiteral("SELECT RecNo FROM Sal.Tbl_DefineProcess WHERE ProcessCode = '001'"));
        QVERIFY(!recNo.isEmpty());
        QCOMPARE(value(QStringLiteral("SELECT string_agg(RefForm || ':' || Priority, ' ' ORDER BY Priority)"
                                      " FROM Sal.Tbl_ProcessForm WHERE RefProcess = ?"),
                       {recNo}),
                 QStringLiteral("10:1 13:2"));
        QCOMPARE(editor.ADO_DefineProcess->asString(QStringLiteral("RecNo")), recNo);

        // Closed, the editor leaves the new process in the sales bar without a new log-in.
        QVERIFY(!bar->findChild<TNavBarItem *>(QStringLiteral("NavBar_Item_Process") + recNo));
        editor.setAttribute(Qt::WA_DontShowOnScreen);
        editor.show();
        editor.close();
        QVERIFY(bar->findChild<TNavBarItem *>(QStringLiteral("NavBar_Item_Process") + recNo));

        ISalesProcessMenu *menu = Registry::fService<ISalesProcessMenu>();
        QVERIFY(menu);
        const QList<SaleProcess> processes = menu->fViewableProcesses();
        QCOMPARE(processes.size(), 1);
        QCOMPARE(processes.first().ProcessName, QStringLiteral("فروش نقدی"));
    }

    // After the next log-in the process is an item of the sales operations, which opens its window (the
    // sales module switched on in the company's settings, as the system settings window does).
    void processItemAfterLogIn()
    {
        const int p = process(QStringLiteral("001"), QStringLiteral("فروش نقدی"), QStringLiteral("{10}"));
        QVERIFY(fRun(QStringLiteral("UPDATE Main.Tbl_System SET ShowSale = 1 WHERE Company = 1")));
        // A new start: the program's connections under the installation role again, a new main window.
        session.mainWindow.reset();
        TestDatabase::pReconnectInstallation();
        session.mainWindow = std::make_unique<TForm_Main>();
        ScriptedResponder::clear();
        QVERIFY2(
            session.mainWindow->fStartUp({QStringLiteral("ادمين تاروانل"), AdministratorSession::Password}),
            qPrintable(ScriptedResponder::shownSummaries().join(u'\n')));
        session.mainWindow->fModuleAction(QStringLiteral("PopupMenu_Sale"))->trigger();
        TNavBar *bar = session.mainWindow->fFrame(QStringLiteral("TFrame_Sal_Main"))->NavBar;
        auto *item = bar->findChild<TNavBarItem *>(QStringLiteral("NavBar_Item_Process%1").arg(p));
        QVERIFY(item && !item->isHidden());
        QCOMPARE(item->text(), QStringLiteral("فروش نقدی"));
        item->click();
        TForm_Sal_TableDocuments *window = TForm_Sal_TableDocuments::pCreateForm(session.mainWindow.get());
        QCOMPARE(window->fProcess(), p);
        window->close();
    }

    // The code must have the process-code length of the settings (3 without a settings row).
    void editorRefusesAShortCode()
    {
        TForm_Sal_DefineProcess editor(session.mainWindow.get());
        editor.AclNew->trigger();
        editor.MyEdit_ProcessCode->setText(QStringLiteral("12"));
        editor.MyEdit_ProcessName->setText(QStringLiteral("فروش"));
        editor.AclOk->trigger();
        QCOMPARE(fShownMessages(), QStringList{QStringLiteral("فرمت استاندارد کد 3 رقمي مي باشد.")});
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM Sal.Tbl_DefineProcess")), QStringLiteral("0"));
    }

    // A sale process starts from normal forms or return invoices, a return process from normal forms or sale
    // invoices (a form without a role counts as normal), only from the start process's steps when one is
    // chosen; the server field is hidden and not asked for outside the multi-server mode.
    void startFormChoices()
    {
        const int start = process(QStringLiteral("001"), QStringLiteral("فروش"), QStringLiteral("{11,13}"));
        TForm_Sal_DefineProcess editor(session.mainWindow.get());
        editor.AclNew->trigger();
        QVERIFY(!editor.ComboBox_Server->isVisibleTo(&editor));
        const auto choices = [&] {
            QList<int> forms;
            for (int i = 0; i < editor.ComboBox_StartForm->count(); ++i)
                forms << editor.ComboBox_StartForm->itemData(i).toInt();
            return forms;
        };
        QCOMPARE(choices(), (QList<int>{0, 10, 12, 13}));
        editor.ComboBox_TypeProcess->setCurrentIndex(1);
        editor.pAddForm();
        QCOMPARE(choices(), (QList<int>{0, 10, 11, 13}));
        editor.ComboBox_StartProcess->setCurrentIndex(editor.ComboBox_StartProcess->findData(start));
        editor.pAddForm();
        QCOMPARE(choices(), (QList<int>{0, 11, 13}));
        editor.ComboBox_StartForm->setCurrentIndex(1);
        editor.MyEdit_ProcessCode->setText(QStringLiteral("002"));
        editor.MyEdit_ProcessName->setText(QStringLiteral("برگشت"));
        editor.AclOk->trigger();
        QCOMPARE(fShownMessages(), QStringList());
        QCOMPARE(value(QStringLiteral("SELECT concat_ws('/', IndexTypeProcess, RefStartProcess, RefStartForm)"
                                      " FROM Sal.Tbl_DefineProcess WHERE ProcessCode = '002'")),
                 QStringLiteral("2/%1/11").arg(start));
    }

    // A fresh company's process window lists the forms of its warehouse kinds, though the sale forms'
    // window, which used to make them, was never opened.
    void warehouseKindsForms()
    {
        QVERIFY(fRun(QStringLiteral("SELECT dbo.SP_Clr_DefaultSetupDocuments(1)")));
        {
            TForm_Sal_DefineProcess editor(session.mainWindow.get());
            QStringList ids;
            for (int id : editor.MyDBGrid_Forms->fUserIds())
                ids << QString::number(id);
            const QString kinds =
                value(QStringLiteral("SELECT string_agg(IndexKind::text, ',' ORDER BY IndexKind) FROM "
                                     "Sal.Tbl_DefineForm WHERE Company = 1 AND RecNo = ANY(?::integer[])"),
                      {QVariant(u'{' + ids.join(u',') + u'}')});
            QCOMPARE(kinds, QStringLiteral("1044,1101,1122,1124,1130,3001,3002,3003"));
        }
        QVERIFY(
            fRun(QStringLiteral("DELETE FROM Sal.Tbl_DefineForm WHERE Company = 1 AND IndexKind IN (1044, "
                                "1122, 1124, 1130); DELETE FROM Tbl_Clr_SetupDocuments WHERE Company = 1")));
    }

    // Until the company has a sale form of its own the window says where one is defined: its warehouse
    // forms alone make no sale document.
    void noSaleFormSaid()
    {
        const auto shown = [this] {
            TForm_Sal_DefineProcess editor(session.mainWindow.get());
            return editor.Label_NoSaleForm->isVisibleTo(&editor) ? editor.Label_NoSaleForm->text()
                                                                 : QString();
        };
        QCOMPARE(shown(), QString());
        QVERIFY(
            fRun(QStringLiteral("UPDATE Sal.Tbl_DefineForm SET Company = 9 WHERE Company = 1 AND RecNo IN "
                                "(10, 11, 12)")));
        const auto restore = qScopeGuard(
            [] { fRun(QStringLiteral("UPDATE Sal.Tbl_DefineForm SET Company = 1 WHERE Company = 9")); });
        QCOMPARE(shown(),
                 QStringLiteral("فرم فروشی (پیش فاکتور، فاکتور، برگشت) تعریف نشده است و فرمهای انبار به "
                                "تنهایی سند فروش نمی سازند؛ فرم را در «فروش» → «فرآيند فروش» → «معرفي "
                                "فرم فروش» تعریف کنید."));
    }

    // A process named by a sale document opens for edit with its code, titles, type, start and chain locked,
    // its reservation open, and is not deleted.
    void editorKeepsAProcessInUse()
    {
        const int p = process(QStringLiteral("001"), QStringLiteral("فروش"), QStringLiteral("{10,11}"));
        // A start form the choices no longer offer stays as it was.
        QVERIFY(
            fRun(QStringLiteral("UPDATE Sal.Tbl_DefineProcess SET RefStartForm = 11 WHERE RecNo = ?"), {p}));
        QVERIFY(fRun(
            QStringLiteral("INSERT INTO Sal.Tbl_HeadDocument (Company, RecNo, RefProcess) VALUES (1, 1, ?)"),
            {p}));
        TForm_Sal_DefineProcess editor(session.mainWindow.get());
        editor.AclEdit->trigger();
        QVERIFY(editor.AclOk->isEnabled());
        QVERIFY(editor.MyEdit_ProcessCode->isReadOnly());
        QVERIFY(editor.MyEdit_ProcessName->isReadOnly());
        QVERIFY(!editor.ComboBox_TypeProcess->isEnabled());
        QVERIFY(!editor.ComboBox_StartForm->isEnabled());
        QVERIFY(editor.ComboBox_FormRsv->isEnabled());
        QVERIFY(editor.ComboBox_ReserveStatus->isEnabled());
        QVERIFY(editor.CheckBox_IsActive->isEnabled());
        QVERIFY(!(editor.MyDBGrid_Forms->fModel()->item(0, 1)->flags() & Qt::ItemIsUserCheckable));
        // The locked forms say so, not only refuse the tick; out of edit mode the words go.
        QVERIFY(!editor.Label_FormsLocked->isHidden());
        QVERIFY(editor.Label_FormsLocked->text().contains(QStringLiteral("فرمهای آن تغییر نمی کند")));
        editor.CheckBox_IsActive->setChecked(false);
        editor.ComboBox_FormRsv->setCurrentIndex(editor.ComboBox_FormRsv->findData(10));
        editor.AclOk->trigger();
        QCOMPARE(fShownMessages().join(u'\n'), QString());
        QCOMPARE(value(QStringLiteral("SELECT concat_ws('/', IsActive, RefFormRsv, RefStartForm) FROM"
                                      " Sal.Tbl_DefineProcess WHERE RecNo = ?"),
                       {p}),
                 QStringLiteral("0/10/11"));
        QVERIFY(editor.Label_FormsLocked->isHidden());
        ScriptedResponder::clear();
        editor.AclDelete->trigger();
        QCOMPARE(fShownMessages(),
                 QStringList{QStringLiteral("از فرآیند انتخابی در اسناد فروش استفاده شده است.")});
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM Sal.Tbl_DefineProcess")), QStringLiteral("1"));
    }

    // The step window shows the steps renumbered, moves one, keeps close off on invoices and saves at once;
    // a process in use is shown read-only.
    void stepWindow()
    {
        const int p = process(QStringLiteral("001"), QStringLiteral("فروش"), QStringLiteral("{10,11,12}"));
        TForm_Sal_ProcessPriority steps(session.mainWindow.get());
        steps.pManageForm(p, QStringLiteral("فروش"));
        QCOMPARE(steps.fSteps(), (QStringList{"10:0:0:0", "11:0:0:0", "12:0:0:0"}));
        QStandardItemModel *model = steps.ADO_Process;
        QVERIFY(model->item(0, TForm_Sal_ProcessPriority::ColFinish)->flags() & Qt::ItemIsUserCheckable);
        QVERIFY(!(model->item(1, TForm_Sal_ProcessPriority::ColFinish)->flags() & Qt::ItemIsUserCheckable));
        model->item(0, TForm_Sal_ProcessPriority::ColFinish)->setCheckState(Qt::Checked);
        model->item(1, TForm_Sal_ProcessPriority::ColConf)->setCheckState(Qt::Checked);
        steps.MyDBGrid_Priority->selectRow(2);
        steps.pPriority(-1);
        QCOMPARE(steps.MyDBGrid_Priority->currentIndex().row(), 1);
        QCOMPARE(model->item(1, TForm_Sal_ProcessPriority::ColPriority)->text(), QStringLiteral("2"));
        // The next presses move the same step on, up and back down.
        steps.show();
        steps.AclOrderUp->trigger();
        QCOMPARE(steps.fSteps(), (QStringList{"12:0:0:0", "10:0:0:1", "11:1:0:0"}));
        steps.AclOrderDown->trigger();
        QCOMPARE(steps.fSteps(), (QStringList{"10:0:0:1", "12:0:0:0", "11:1:0:0"}));
        steps.AclOk->trigger();
        QCOMPARE(fShownMessages(), QStringList());
        QCOMPARE(value(QStringLiteral("SELECT string_agg(concat_ws(':', RefForm, Priority, Conf, Finish), ' '"
                                      " ORDER BY Priority) FROM Sal.Tbl_ProcessForm WHERE RefProcess = ?"),
                       {p}),
                 QStringLiteral("10:1:0:1 12:2:0:0 11:3:1:0"));

        QVERIFY(fRun(
            QStringLiteral("INSERT INTO Sal.Tbl_HeadDocument (Company, RecNo, RefProcess) VALUES (1, 1, ?)"),
            {p}));
        TForm_Sal_ProcessPriority used(session.mainWindow.get());
        used.pManageForm(p, QStringLiteral("فروش"));
        QVERIFY(used.fReadOnly());
        QVERIFY(!used.AclOk->isEnabled());
        QVERIFY(!used.AclOrderUp->isEnabled());
    }

    // The access window lists the company's active users but the administrator, each once, ticks one flag
    // for all listed users of the shown form only, and writes the shown form's rows on OK.
    void accessWindow()
    {
        const int p = process(QStringLiteral("001"), QStringLiteral("فروش"), QStringLiteral("{10,11}"));
        TForm_Sal_DefineProcess editor(session.mainWindow.get());
        TForm_Sal_ProcessAccess *access = editor.Form_Sal_ProcessAccess;
        access->pManageForm(editor.ADO_DefineProcess);
        QCOMPARE(access->fCurrentForm(), 10);
        QCOMPARE(access->MyDBGrid_Access->fUserIds(), (QList<int>{Clerk, Outsider}));
        // The administrator left out is accounted for under the list.
        QVERIFY(access->Label_NotListed->text().contains(QStringLiteral("مدیران فرآیند")));
        QVERIFY(!access->Label_NotListed->isHidden());
        access->pCheckAll(0, true);
        access->AclOk->trigger();
        QCOMPARE(fShownMessages(), QStringList{QStringLiteral("اطلاعات ثبت شد.")});
        QCOMPARE(value(QStringLiteral(
                           "SELECT string_agg(RefForm || ':' || RefUser || ':' || IsView, ' '"
                           " ORDER BY RefForm, RefUser) FROM Sal.Tbl_ProcessAccess WHERE RefProcess = ?"),
                       {p}),
                 QStringLiteral("10:4:1 10:5:1"));
        // Unsaved ticks go with an undo.
        access->pCheckAll(1, true);
        ScriptedResponder::clear();
        access->AclUndo->trigger();
        QCOMPARE(access->MyDBGrid_Access->fFlags(1), (QList<int>{0, 0}));
        QCOMPARE(access->MyDBGrid_Access->fFlags(0), (QList<int>{1, 1}));
        // And with a move to another form, which shows that form's own rights.
        access->pCheckAll(1, true);
        access->ADO_ProcessForms->next();
        QCOMPARE(access->fCurrentForm(), 11);
        QCOMPARE(access->MyDBGrid_Access->fFlags(0), (QList<int>{0, 0}));
        access->ADO_ProcessForms->first();
        QCOMPARE(access->MyDBGrid_Access->fFlags(1), (QList<int>{0, 0}));
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM Sal.Tbl_ProcessAccess WHERE IsInsert = 1")),
                 QStringLiteral("0"));
    }

    // The icon chooser shows the row's icon and writes the chosen one.
    void iconChooser()
    {
        const int p = process(QStringLiteral("001"), QStringLiteral("فروش"), QStringLiteral("{10}"));
        QVERIFY(
            fRun(QStringLiteral("UPDATE Sal.Tbl_DefineProcess SET ImageIndex = 30 WHERE RecNo = ?"), {p}));
        TForm_Sal_SelectIcons chooser(session.mainWindow.get());
        QCOMPARE(chooser.ListView_Icons->count(), 25);
        chooser.pManageForm(SalIcons::ProcessTable, p, QStringLiteral("فروش"));
        QCOMPARE(chooser.fSelectedIcon(), 30);
        chooser.ListView_Icons->setCurrentRow(44 - SalIcons::First);
        chooser.AclOk->trigger();
        QCOMPARE(value(QStringLiteral("SELECT ImageIndex FROM Sal.Tbl_DefineProcess WHERE RecNo = ?"), {p}),
                 QStringLiteral("44"));
        TForm_Sal_SelectIcons forms(session.mainWindow.get());
        forms.pManageForm(SalIcons::FormTable, 10, QStringLiteral("پیش فاکتور"));
        QCOMPARE(forms.fSelectedIcon(), 22);
        // The administrator holds the sale forms' icon right as well.
        forms.ListView_Icons->setCurrentRow(25 - SalIcons::First);
        forms.AclOk->trigger();
        QCOMPARE(fShownMessages(), QStringList());
        QCOMPARE(value(QStringLiteral(
                     "SELECT ImageIndex FROM Sal.Tbl_DefineForm WHERE Company = 1 AND RecNo = 10")),
                 QStringLiteral("25"));
        QVERIFY(fSalIcon(21).cacheKey() != 0 && fSalIcon(46).isNull());
    }

    // The menu lists a process with several viewable forms once, and nothing for a user without a view.
    void menuOfAUser_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("viewer of two forms") << int(Clerk) << QStringList{"فروش"};
        QTest::newRow("named manager, no view") << int(Outsider) << QStringList{};
    }

    void menuOfAUser()
    {
        QFETCH(int, user);
        QFETCH(QStringList, shown);
        const int p = process(QStringLiteral("001"), QStringLiteral("فروش"), QStringLiteral("{10,11}"));
        process(QStringLiteral("002"), QStringLiteral("برگشت"), QStringLiteral("{12}"));
        QVERIFY(
            fRun(QStringLiteral("SELECT Sal.SP_SaveProcessAccess(1, ?, 10, '[{\"RefUser\": 4, \"IsView\": 1},"
                                " {\"RefUser\": 5, \"IsInsert\": 1}]', Main.Fun_RecordVersion("
                                "'sal.processaccess', 1, ARRAY[?::text, '10']))"),
                 {p, p}));
        QVERIFY(fRun(
            QStringLiteral("SELECT Sal.SP_SaveProcessAccess(1, ?, 11, '[{\"RefUser\": 4, \"IsView\": 1}]',"
                           " Main.Fun_RecordVersion('sal.processaccess', 1, ARRAY[?::text, '11']))"),
            {p, p}));
        QCOMPARE(fConnectAs(1, user, Password), QString());
        QStringList names;
        for (const SaleProcess &process : Registry::fService<ISalesProcessMenu>()->fViewableProcesses())
            names << process.ProcessName;
        QCOMPARE(fConnectAs(1, 1, AdministratorSession::Password), QString());
        QCOMPARE(names, shown);
    }

    // The process window shows the user sale forms of the chain in order, 90 pixels each and 50; it is one
    // window for every process item. Enter on a form asks the sale document window for the form and the
    // process.
    void processWindow()
    {
        const int p = process(QStringLiteral("001"), QStringLiteral("فروش"), QStringLiteral("{11,13,10}"));
        const int q = process(QStringLiteral("002"), QStringLiteral("انبار"), QStringLiteral("{13}"));
        Registry::fService<ISalesProcessMenu>()->pOpenProcess(QStringLiteral("فروش"), p,
                                                              session.mainWindow.get());
        TForm_Sal_TableDocuments *window = TForm_Sal_TableDocuments::pCreateForm(session.mainWindow.get());
        QVERIFY(window->isVisible());
        QCOMPARE(window->windowTitle(), QStringLiteral("فروش"));
        QStringList icons;
        for (int i = 0; i < window->ListView_Documents->count(); ++i)
            icons << window->ListView_Documents->item(i)->text();
        QCOMPARE(icons, (QStringList{"فاکتور فروش", "پیش فاکتور"}));
        QCOMPARE(window->height(), 230);
        window->ListView_Documents->setCurrentRow(1);
        ScriptedResponder::clear();
        // The sale document window in its place answers through the registry; one that finds an error is
        // never shown. Enter opens the chosen form as a double click does.
        Registry::pRegisterFormClass<StandInSaleDocuments>("TForm_Sal_SaleDocuments");
        QTest::keyClick(window->ListView_Documents, Qt::Key_Return);
        QCOMPARE(StandInSaleDocuments::asked, QStringList{QStringLiteral("10:%1").arg(p)});
        QVERIFY(!TForm_Sal_TableDocuments::fSaleWindow());

        Registry::fService<ISalesProcessMenu>()->pOpenProcess(QStringLiteral("انبار"), q,
                                                              session.mainWindow.get());
        QCOMPARE(TForm_Sal_TableDocuments::pCreateForm(session.mainWindow.get()), window);
        QCOMPARE(window->ListView_Documents->count(), 0);
        QCOMPARE(window->height(), 50);
        window->close();
    }
};

QTEST_MAIN(tst_ProcessWindows)
#include "tst_processwindows.moc"
