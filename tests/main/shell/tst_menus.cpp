#include "TestDatabase.h"
#include "controls/NavBar.h"
#include "data/Registry.h"
#include "data/Services.h"
#include "data/Session.h"
#include "data/Unit_Connections.h"
#include "data/Unit_Sql.h"
#include "forms/ScriptedResponder.h"
#include "session/Unit_DM_Main.h"
#include "session/Unit_Main_DefineAccessUser.h"
#include "shell/Unit_Main.h"
#include "shell/Unit_Main_Main.h"
#include "shell/Unit_Main_MenuFrame.h"
#include "shell/menus/Menus.h"

#include <QAction>
#include <QDialog>
#include <QRegularExpression>
#include <QTest>

namespace {
// A window a module would offer under that class name.
void registerForm(const char *className)
{
    Registry::pRegisterForm(QLatin1String(className), [](QWidget *owner) {
        auto *form = new QDialog(owner);
        form->setWindowTitle(QStringLiteral("فرم آزمایشی"));
        return RegisteredForm{form, {}};
    });
}

QStringList shownNames(const TNavBar *bar)
{
    QStringList names;
    for (const TNavBarGroup *group : bar->groups()) {
        if (group->isHidden()) continue;
        names << group->objectName();
        for (const TNavBarItem *item : group->links())
            if (!item->isHidden()) names << item->objectName();
    }
    return names;
}

// The shown links of a bar with their captions.
QStringList shownCaptions(const TNavBar *bar)
{
    QStringList captions;
    for (const TNavBarGroup *group : bar->groups())
        for (const TNavBarItem *item : group->links())
            if (!group->isHidden() && !item->isHidden()) captions << item->objectName() + u'=' + item->text();
    return captions;
}

// What the sales and budget modules would offer the shell.
struct StandInSales : ISalesProcessMenu
{
    QStringList opened;
    QList<SaleProcess> processes{{12, QStringLiteral("فروش نقدی"), 0},
                                 {15, QStringLiteral("فروش اقساطی"), 0}};
    QList<SaleProcess> fViewableProcesses() override { return processes; }
    void pOpenProcess(const QString &Caption, int Process, QWidget *) override
    {
        opened << Caption + u':' + QString::number(Process);
    }
};

struct StandInBudget : IBudgetBasis
{
    bool fAssetsBasis() override { return true; }
};
} // namespace

// The modules' own menus, with a few of their windows offered as a module would offer them.
class tst_Menus : public QObject
{
    Q_OBJECT

    std::unique_ptr<TDM_Main> dm;
    std::unique_ptr<TForm_Main> mainWindow;

    void grant(const QList<int> &rights)
    {
        QVERIFY(fExecSQL(QStringLiteral("DELETE FROM Tbl_Main_DefineAccessUser")));
        for (int right : rights)
            QVERIFY(
                fExecSQL(QStringLiteral("INSERT INTO Tbl_Main_DefineAccessUser VALUES (1, 5, ?)"), {right}));
    }

    TNavBar *open(const char *entry, const char *frameClass)
    {
        mainWindow->fModuleAction(QLatin1String(entry))->trigger();
        return mainWindow->fFrame(QLatin1String(frameClass))->NavBar;
    }

    void click(TNavBar *bar, const char *item)
    {
        bar->findChild<TNavBarItem *>(QLatin1String(item))->click();
    }

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        TForm_Main_Main::pRegister();
        for (const char *form :
             {"TForm_Exr_PaidCheque", "TForm_Exr_UsancePaidCheque", "TForm_Exr_CashOperation",
              "TForm_Main_DefineFiscalYear", "TForm_Car_ReferReason", "TForm_Acc_Document",
              "TForm_Acc_DefineDocumentSpecies", "TForm_Sal_SalePrice", "TForm_Bud_DefineResource",
              "TForm_Bud_EstimateCosts", "TForm_Fee_EnterMonthInfo", "TForm_Exr_Documents",
              "TForm_Acc_CloseAccount", "TForm_Acc_DocumentChecking"})
            registerForm(form);
        for (const char *hook :
             {"TForm_Main_ChangeFiscalYear.ShowForm", "TForm_Fee_EmployeeDate.pShowEmployeeDate"})
            Registry::pRegisterHook(QLatin1String(hook), [](const QVariantList &) { return QVariant(); });
        QVERIFY(fExecSQL(QStringLiteral("INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) "
                                        "VALUES (1, 'شرکت نمونه')")));
    }

    void cleanupTestCase() { TestDatabase::pDrop(); }

    void init()
    {
        ScriptedResponder::start();
        dm = std::make_unique<TDM_Main>();
        mainWindow = std::make_unique<TForm_Main>();
        Session.CompanyCode = 1;
        Session.UserCode = 5;
        grant({});
    }

    void cleanup()
    {
        for (QWidget *window : QApplication::topLevelWidgets())
            if (window->objectName().startsWith(QLatin1String("Form_")) && window != mainWindow.get())
                delete window;
        mainWindow.reset();
        dm.reset();
        QCOMPARE(fOpenConnection(Connection::Main, fConnectionTarget(Connection::AttachLog)), QString());
        pCreateQuery(Session.SharedQuery);
        ScriptedResponder::stop();
    }

    // The rights window opens on the module whose menus are shown (an administrator refused in sales looks
    // there), on the first module when none is.
    void rightsWindowOpensOnShownModule_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("frameClass");
        QTest::addColumn<QString>("module");
        QTest::newRow("none") << QString() << QString() << QStringLiteral("خزانه داري");
        QTest::newRow("sales") << "PopupMenu_Sale"
                               << "TFrame_Sal_Main" << QStringLiteral("فروش و حسابداری فروش");
        QTest::newRow("warehouse") << "PopupMenu_Cellar"
                                   << "TFrame_Clr_Main" << QStringLiteral("انبار و حسابداري انبار");
        QTest::newRow("shop") << "PopupMenu_StoreSal"
                              << "TFrame_Store_Main" << QStringLiteral("فروش فروشگاهی");
        QTest::newRow("loan fund") << "PopupMenu_LoanManagement"
                                   << "TFrame_Loan_Main" << QStringLiteral("تسهیلات");
    }
    void rightsWindowOpensOnShownModule()
    {
        QFETCH(QString, entry);
        QFETCH(QString, frameClass);
        QFETCH(QString, module);
        if (!entry.isEmpty()) {
            open(qPrintable(entry), qPrintable(frameClass));
            QVERIFY(!mainWindow->fFrame(frameClass)->isHidden());
        }
        TForm_Main_DefineAccessUser rights;
        QCOMPARE(rights.ComboBox_System->currentText(), module);
    }

    // Every bar, the car workshop's and payroll's among them, shows exactly the groups and items whose
    // rights the user holds; items whose windows no module offers are not in the bar.
    void rightsPerBar_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("frameClass");
        QTest::addColumn<QList<int>>("rights");
        QTest::addColumn<QStringList>("shown");
        const QStringList fiscalYear{"NavBar_Group_FiscalYear", "NavBar_Item_ChangeFiscalYear",
                                     "NavBar_Item_DefineFiscalYear"};
        QTest::newRow("treasury, none") << "PopupMenu_Treasury"
                                        << "TFrame_Exr_Main" << QList<int>{} << QStringList{};
        QTest::newRow("treasury, fiscal year")
            << "PopupMenu_Treasury"
            << "TFrame_Exr_Main" << QList<int>{473, 474, 476}
            << QStringList{"NavBar_Group_16", "NavBar_Item_ChangeFiscalYear", "NavBar_Item_DefineFiscalYear"};
        QTest::newRow("treasury, cheques") << "PopupMenu_Treasury"
                                           << "TFrame_Exr_Main" << QList<int>{230, 235, 473, 476}
                                           << QStringList{"NavBar_Group_7", "NavBar_Item_PaidCheque",
                                                          "NavBar_Group_16", "NavBar_Item_DefineFiscalYear"};
        QTest::newRow("warehouse, fiscal year")
            << "PopupMenu_Cellar"
            << "TFrame_Clr_Main" << QList<int>{473, 474, 476} << fiscalYear;
        QTest::newRow("payroll, group without items")
            << "PopupMenu_SalaryFee"
            << "TFrame_Fee_Main" << QList<int>{474, 476} << QStringList{};
        // A time-card clerk: the work record without the payslips beside it.
        const QList<int> workRecord{690, 13931, 13932, 13933, 13934, 13935, 13936};
        QTest::newRow("payroll, work record alone")
            << "PopupMenu_SalaryFee"
            << "TFrame_Fee_Main" << workRecord << QStringList{"NavBar_Group_9", "NavBar_Item_EnterMonthInfo"};
        QTest::newRow("payroll, work record and payslips")
            << "PopupMenu_SalaryFee"
            << "TFrame_Fee_Main" << workRecord + QList<int>{698}
            << QStringList{"NavBar_Group_9", "NavBar_Item_EnterMonthInfo", "NavBar_Item_PersonelMonthFee"};
        QTest::newRow("car workshop, none") << "PopupMenu_CarSystem"
                                            << "TFrame_Car_Main" << QList<int>{} << QStringList{};
        QTest::newRow("car workshop, basics")
            << "PopupMenu_CarSystem"
            << "TFrame_Car_Main" << QList<int>{0, 7034}
            << QStringList{"NavBar_Group_1", "NavBar_Item_ReferReason", "NavBar_Group_5",
                           "NavBar_Item_DefineFiscalYear", "NavBar_Item_ChangeFiscalYear"};
        QTest::newRow("accounting, vouchers")
            << "PopupMenu_Accountancy"
            << "TFrame_Acc_Main" << QList<int>{449, 450, 454}
            << QStringList{"NavBar_Group_3", "NavBar_Item_DefineDocumentSpecies", "NavBar_Item_Document",
                           "NavBar_Item_DocumentCorrections"};
    }
    void rightsPerBar()
    {
        QFETCH(QString, entry);
        QFETCH(QString, frameClass);
        QFETCH(QList<int>, rights);
        QFETCH(QStringList, shown);
        grant(rights);
        mainWindow->fModuleAction(entry)->trigger();
        QCOMPARE(shownNames(mainWindow->fFrame(frameClass)->NavBar), shown);
    }

    // A user given one module's tree alone (not the catalogue's root, the administrator's) sees its entries:
    // those with a right of their own, those with none, and the chart's cost centres and activities, whose
    // rights hang under «عمومی» and are given through their twins in the module's tree (so are the
    // production's inventory kinds, whose rights are the warehouse's).
    void moduleTreeShowsItsEntries_data()
    {
        QTest::addColumn<int>("root");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("frameClass");
        QTest::addColumn<QStringList>("items");
        const QStringList chart{"NavBar_Item_CostCenter=مراکز مسئوليت", "NavBar_Item_Project=فعالیت"};
        QTest::newRow("production planner") << -13 << "PopupMenu_Production"
                                            << "TFrame_Por_Main"
                                            << QStringList{"NavBar_Item_DefineProductLine=تعریف خط تولید",
                                                           "NavBar_Item_CellarKind=انواع موجودی",
                                                           "NavBar_Item_Circuit=گزارش تولیدات انجام شده"} +
                                                   chart;
        QTest::newRow("cost accountant")
            << -15 << "PopupMenu_Cost" << "TFrame_Cos_Main"
            << QStringList{"NavBar_Item_DefineMoeinType=تعيين نوع رفتار عوامل هزينه"} + chart;
        QTest::newRow("asset keeper") << -7 << "PopupMenu_Asset"
                                      << "TFrame_Ass_Main" << chart;
    }
    void moduleTreeShowsItsEntries()
    {
        QFETCH(int, root);
        QFETCH(QString, entry);
        QFETCH(QString, frameClass);
        QFETCH(QStringList, items);
        // Offered here only: more windows would change the other bars' tests.
        for (const char *form : {"TForm_Por_ProductLineDefinition", "TForm_Por_ReportProduction",
                                 "TForm_Acc_DefineCostCenter", "TForm_Acc_DefineProject",
                                 "TForm_Clr_DefineCellarKind", "TForm_Acc_DefineActionMoein"})
            registerForm(form);
        const ModuleSwitches switches = Session.ModuleFlags;
        Session.ModuleFlags.ShowProduction = Session.ModuleFlags.ShowCost = Session.ModuleFlags.ShowAsset =
            true;
        // The bars are built with the main window, as after a log-in.
        cleanup();
        init();
        QVERIFY(fExecSQL(QStringLiteral("INSERT INTO Tbl_Main_DefineAccessUser WITH RECURSIVE t AS (SELECT "
                                        "RecNo FROM Main.Tbl_SystemActionForms "
                                        "WHERE RecNo = ? UNION SELECT s.RecNo FROM "
                                        "Main.Tbl_SystemActionForms s JOIN t ON s.acParent = t.RecNo "
                                        "WHERE s.RecNo <> s.acParent) SELECT 1, 5, RecNo FROM t"),
                         {root}));
        QVERIFY(dm->CADO_DefineAccessUser());
        TNavBar *bar = open(qPrintable(entry), qPrintable(frameClass));
        Session.ModuleFlags = switches;
        const QStringList shown = shownCaptions(bar);
        for (const QString &item : items)
            QVERIFY2(shown.contains(item), qPrintable(item + u'\n' + shown.join(u' ')));
        // the production's own entries open (the chart's are the accounting's, opened in its own tests)
        for (const char *item : {"NavBar_Item_DefineProductLine", "NavBar_Item_Circuit"}) {
            if (root != -13) break;
            ScriptedResponder::clear();
            click(bar, item);
            QCOMPARE(ScriptedResponder::shownSummaries(), QStringList{QStringLiteral("Form: فرم آزمایشی")});
        }
    }

    // One locked treasury window at a time: a second is refused, also after a modal window that used to
    // free the lock has closed; once the first closes, the next opens.
    void treasuryLock()
    {
        grant({230, 235, 240, 213, 214, 3238});
        TNavBar *bar = open("PopupMenu_Treasury", "TFrame_Exr_Main");
        const QString refused = QStringLiteral("شما نمی توانید به صورت همزمان روی دو فرم خزانه فعالیت کنید");
        click(bar, "NavBar_Item_PaidCheque");
        QWidget *cheque = fTreasuryLockHolder();
        QVERIFY(cheque);
        ScriptedResponder::clear();
        click(bar, "NavBar_Item_UsancePaidCheque");
        click(bar, "NavBar_Item_PaidCheque");
        QCOMPARE(ScriptedResponder::shownTexts(), (QStringList{refused, refused}));
        // The shop menu's treasury item refuses in its own words.
        ScriptedResponder::clear();
        click(open("PopupMenu_StoreSal", "TFrame_Store_Main"), "NavBar_StoreItem12");
        QCOMPARE(ScriptedResponder::shownTexts(),
                 QStringList{QStringLiteral("شما نمی توانید به صورت همزمان روی دو فرم خزانه داری فعالیت کنید!")});
        bar = open("PopupMenu_Treasury", "TFrame_Exr_Main");
        ScriptedResponder::clear();
        click(bar, "NavBar_Item_ReceiptMoney"); // modal, answered at once
        QCOMPARE(ScriptedResponder::shownSummaries(), QStringList{QStringLiteral("Form: فرم آزمایشی")});
        ScriptedResponder::clear();
        click(bar, "NavBar_Item_UsancePaidCheque");
        QCOMPARE(ScriptedResponder::shownTexts(), QStringList{refused});
        QVERIFY(!fFindForm(QStringLiteral("Form_Exr_UsancePaidCheque")));
        cheque->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!fTreasuryLockHolder());
        click(bar, "NavBar_Item_UsancePaidCheque");
        QVERIFY(fTreasuryLockHolder());
    }

    // The kinds item keeps the voucher mode the user had; the voucher item sets its own and, with a
    // voucher form open, changes nothing else.
    void voucherMode()
    {
        grant({449, 450, 454});
        TNavBar *bar = open("PopupMenu_Accountancy", "TFrame_Acc_Main");
        Session.VoucherFormMode = QStringLiteral("1");
        click(bar, "NavBar_Item_DefineDocumentSpecies");
        QCOMPARE(Session.VoucherFormMode, QStringLiteral("1"));
        QVERIFY(fFindForm(QStringLiteral("Form_Acc_DefineDocumentSpecies")));
        click(bar, "NavBar_Item_Document");
        QCOMPARE(Session.VoucherFormMode, QStringLiteral("0"));
        QWidget *voucher = fFindForm(QStringLiteral("Form_Acc_Document"));
        QVERIFY(voucher && voucher->isVisible());
        voucher->hide();
        click(bar, "NavBar_Item_Document");
        QVERIFY(!voucher->isVisible()); // already open: only the mode is set
    }

    // Closing the year's accounts issues ordinary vouchers, whatever mode was left; the checking list
    // takes the arrow keys from the navigation bar.
    void closingAndCheckingItems()
    {
        grant({449, 460, 477, 486});
        TNavBar *bar = open("PopupMenu_Accountancy", "TFrame_Acc_Main");
        Session.VoucherFormMode = QStringLiteral("1");
        click(bar, "NavBar_Item_CloseAccount");
        QCOMPARE(Session.VoucherFormMode, QStringLiteral("0"));
        QKeyEvent scrollLock(QEvent::KeyPress, Qt::Key_ScrollLock, Qt::NoModifier);
        QApplication::sendEvent(mainWindow.get(), &scrollLock);
        QVERIFY(mainWindow->AclNavBarUp->isEnabled());
        click(bar, "NavBar_Item_DocumentChecking");
        QVERIFY(fFindForm(QStringLiteral("Form_Acc_DocumentChecking")));
        QVERIFY(!mainWindow->AclNavBarUp->isEnabled());
    }

    // The company's standalone coding processes stand under their own group of the payroll bar, once each,
    // shown to a holder of the process records' right; an item opens the process-data window of its type.
    void codingProcesses_data()
    {
        QTest::addColumn<QList<int>>("rights");
        QTest::addColumn<bool>("shown");
        QTest::newRow("without the right") << QList<int>{} << false;
        QTest::newRow("with the right") << QList<int>{692} << true;
    }
    void codingProcesses()
    {
        QFETCH(QList<int>, rights);
        QFETCH(bool, shown);
        static QVariantList opened;
        opened.clear();
        if (!Registry::fHasHook(QStringLiteral("TForm_Main_FormsCaller.ShowForm")))
            Registry::pRegisterHook(QStringLiteral("TForm_Main_FormsCaller.ShowForm"),
                                    [](const QVariantList &arguments) {
                                        opened << arguments.value(0);
                                        return QVariant();
                                    });
        grant(rights);
        TNavBar *bar = open("PopupMenu_SalaryFee", "TFrame_Fee_Main");
        IPayrollNavBar *menu = Registry::fService<IPayrollNavBar>();
        QVERIFY(menu);
        const QList<CodingProcess> processes{{100501, QStringLiteral("ارزیابی"), {}},
                                             {100502, QStringLiteral("مهارت ها"), {}}};
        menu->pAddCodingProcesses(QStringLiteral("فرآیندهای کدینگ"), processes);
        menu->pAddCodingProcesses(QStringLiteral("فرآیندهای کدینگ"), processes); // a second log-in
        auto *group = bar->findChild<TNavBarGroup *>(QStringLiteral("NavBar_Group_CodingProcesses"));
        QVERIFY(group);
        QCOMPARE(group->links().size(), 2);
        QCOMPARE(group->isHidden(), !shown);
        open("PopupMenu_SalaryFee", "TFrame_Fee_Main");
        QCOMPARE(group->isHidden(), !shown);
        click(bar, "NavBar_Item_CodingProcess100502");
        QCOMPARE(opened, QVariantList{100502});
    }

    // The loan fund's codings are those of its own coding system, whatever the company.
    void loanFundCodings()
    {
        static QVariantList shown;
        shown.clear();
        if (!Registry::fHasHook(QStringLiteral("TForm_Main_DefineCodings.ShowForm")))
            Registry::pRegisterHook(QStringLiteral("TForm_Main_DefineCodings.ShowForm"),
                                    [](const QVariantList &arguments) {
                                        shown = arguments;
                                        return QVariant();
                                    });
        cleanup();
        init(); // the bar takes the item once the hook is offered
        grant({1000, 1001});
        click(open("PopupMenu_LoanManagement", "TFrame_Loan_Main"), "NavBar_Item_Codings");
        QCOMPARE(shown, (QVariantList{-1, 3, false}));
    }

    // The group ledger's items that share a caption are told apart by their hints (its two account
    // reviews: the group's and one company's).
    void sameCaptionsToldApart()
    {
        pRegisterModuleMenus();
        QHash<QString, QStringList> hints;
        for (const MenuGroup &group : ModuleMenus::fGroups(QStringLiteral("TFrame_Arm_Main")))
            for (const MenuItem &item : group.items)
                hints[item.caption] << item.hint;
        for (auto it = hints.cbegin(); it != hints.cend(); ++it) {
            if (it.value().size() < 2) continue;
            const QSet<QString> distinct(it.value().cbegin(), it.value().cend());
            QVERIFY2(distinct.size() == it.value().size() && !distinct.contains(QString()),
                     qPrintable(it.key()));
        }
        QCOMPARE(hints.value(QStringLiteral("مرور حسابها")),
                 (QStringList{QStringLiteral("مرور حسابهای گروه (تلفیقی شرکتها)"),
                              QStringLiteral("مرور حسابهای یک شرکت")}));
    }

    // The finalising window opens after the renumbering's question: No opens nothing, Yes passes whether
    // the vouchers were renumbered on to the window.
    void finalisingAfterRenumbering_data()
    {
        QTest::addColumn<QVariant>("answer");
        QTest::newRow("no") << QVariant();
        QTest::newRow("renumbered") << QVariant(true);
        QTest::newRow("not renumbered") << QVariant(false);
    }
    void finalisingAfterRenumbering()
    {
        QFETCH(QVariant, answer);
        Registry::pRegisterHook(QStringLiteral("TForm_Acc_Document.SortDocument"),
                                [answer](const QVariantList &) { return answer; });
        const MenuItem item = fRenumberedFirst(fSingleItem(QStringLiteral("NavBar_Item_DocumentDefinite"),
                                                           QStringLiteral("قطعي کردن اسناد"), 463,
                                                           QStringLiteral("TForm_Acc_DocumentDefinite")));
        QCOMPARE(item.guard(), answer.isValid());
        QWidget form;
        item.prepare(&form);
        QCOMPARE(form.property("Ok_Check").toBool(), answer.toBool());
    }

    // Every caption of every module's menu is text for the user alone: no quotes, no annotation left
    // over from where it came from (a hint's number), no empty caption.
    // The sales bar takes the processes its module offers after the fixed operations, sharing one handler;
    // the budget bar takes its module's captions of the assets basis. Without the modules both stay as
    // designed.
    void moduleAdditions_data()
    {
        QTest::addColumn<bool>("registered");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("frameClass");
        QTest::addColumn<QList<int>>("rights");
        QTest::addColumn<QStringList>("shown");
        const QStringList fixedSales{"NavBar_Item_SalePrice=اعلاميه قيمت"};
        const QList<int> salesRights{3114, 3115};
        QTest::newRow("sales, no module") << false << "PopupMenu_Sale"
                                          << "TFrame_Sal_Main" << salesRights << fixedSales;
        QTest::newRow("sales, processes") << true << "PopupMenu_Sale"
                                          << "TFrame_Sal_Main" << salesRights
                                          << fixedSales + QStringList{"NavBar_Item_Process12=فروش نقدی",
                                                                      "NavBar_Item_Process15=فروش اقساطی"};
        QTest::newRow("sales, processes without the group's right")
            << true << "PopupMenu_Sale"
            << "TFrame_Sal_Main" << QList<int>{3115} << QStringList{};
        const QList<int> budgetRights{7034, 7126, 7038, 7128};
        QTest::newRow("budget, no module")
            << false << "PopupMenu_Budget"
            << "TFrame_Bud_Main" << budgetRights
            << QStringList{"NavBar_Item_Resource=تعریف منابع", "NavBar_Item_EstimateCosts=پیش بینی مصارف"};
        QTest::newRow("budget, assets basis")
            << true << "PopupMenu_Budget"
            << "TFrame_Bud_Main" << budgetRights
            << QStringList{"NavBar_Item_Resource=دارایی ها",
                           "NavBar_Item_EstimateCosts=پیش بینی بدهی و حقوق مالکانه"};
    }
    void moduleAdditions()
    {
        QFETCH(bool, registered);
        QFETCH(QString, entry);
        QFETCH(QString, frameClass);
        QFETCH(QList<int>, rights);
        QFETCH(QStringList, shown);
        StandInSales sales;
        StandInBudget budget;
        if (registered) {
            Registry::pRegisterService<ISalesProcessMenu>(&sales);
            Registry::pRegisterService<IBudgetBasis>(&budget);
        }
        const ModuleSwitches switches = Session.ModuleFlags;
        Session.ModuleFlags.ShowSale = Session.ModuleFlags.ShowBudget = true;
        // The bars are built with the main window, as after a log-in.
        cleanup();
        init();
        grant(rights);
        mainWindow->fModuleAction(entry)->trigger();
        TNavBar *bar = mainWindow->fFrame(frameClass)->NavBar;
        QCOMPARE(shownCaptions(bar), shown);
        if (registered && shown.size() > 2) {
            click(bar, "NavBar_Item_Process15");
            click(bar, "NavBar_Item_Process12");
            QCOMPARE(sales.opened, (QStringList{"فروش اقساطی:15", "فروش نقدی:12"}));
        }
        if (frameClass == QLatin1String("TFrame_Bud_Main")) {
            ScriptedResponder::clear();
            click(bar, "NavBar_Item_Resource");
            QCOMPARE(ScriptedResponder::shown().value(0).caption,
                     registered ? QStringLiteral("تعریف دارایی ها") : QStringLiteral("فرم آزمایشی"));
            // The uses are liabilities and equity on that basis, and their windows say so.
            ScriptedResponder::clear();
            click(bar, "NavBar_Item_EstimateCosts");
            QCOMPARE(ScriptedResponder::shown().value(0).caption,
                     registered ? QStringLiteral("پیش بینی بدهی ها و حقوق مالکانه")
                                : QStringLiteral("فرم آزمایشی"));
        }
        Registry::pUnregisterService<ISalesProcessMenu>(&sales);
        Registry::pUnregisterService<IBudgetBasis>(&budget);
        Session.ModuleFlags = switches;
    }

    // A user with no sale process yet finds in place of the documents where forms, processes and their users
    // are set; the process saved later takes that place.
    void salesWithoutProcess()
    {
        StandInSales sales;
        sales.processes.clear();
        Registry::pRegisterService<ISalesProcessMenu>(&sales);
        const ModuleSwitches switches = Session.ModuleFlags;
        Session.ModuleFlags.ShowSale = true;
        cleanup();
        init();
        grant({3114, 3115});
        mainWindow->fModuleAction(QStringLiteral("PopupMenu_Sale"))->trigger();
        TNavBar *bar = mainWindow->fFrame(QStringLiteral("TFrame_Sal_Main"))->NavBar;
        QCOMPARE(shownCaptions(bar),
                 (QStringList{"NavBar_Item_SalePrice=اعلاميه قيمت", "NavBar_Item_NoProcess=اسناد فروش"}));
        ScriptedResponder::clear();
        click(bar, "NavBar_Item_NoProcess");
        const QString told = ScriptedResponder::shownTexts().value(0);
        for (const char *place : {"«معرفي فرم فروش»", "«معرفي فرآيند»", "«دسترسي کاربران»"})
            QVERIFY2(told.contains(QString::fromUtf8(place)), qPrintable(told));
        sales.processes = {{12, QStringLiteral("فروش نقدی"), 0}};
        pAddSalesProcessItems();
        QCOMPARE(shownCaptions(bar),
                 (QStringList{"NavBar_Item_SalePrice=اعلاميه قيمت", "NavBar_Item_Process12=فروش نقدی"}));
        Registry::pUnregisterService<ISalesProcessMenu>(&sales);
        Session.ModuleFlags = switches;
    }

    // Items that need a warehouse setting first: refused with their message and nothing opened while it is
    // missing, opened once it is set; a company without a settings row works with the defaults.
    void settingGuards_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("frameClass");
        QTest::addColumn<QList<int>>("rights");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("settings"); // columns=values of the company's settings row, or none
        QTest::addColumn<QString>("refusal");  // empty: the form opens
        const QString level = QStringLiteral("لطفاً در تنظیمات سیستم ، قیمت گذاری را در سطح انبار قرار دهید");
        const QList<int> actual{1266, 1270}, standard{1339, 1310};
        for (const auto &[name, item, rights] : {std::tuple{"actual", "NavBar_Item_ConfPriceActual", actual},
                                                 {"standard", "NavBar_Item_ConfPriceStandard", standard}}) {
            const QString tag = QLatin1String(name);
            QTest::newRow(qPrintable(tag + u", company level"))
                << "PopupMenu_Cellar"
                << "TFrame_Clr_Main" << rights << item << "ClrIndexPriceLevel=1" << level;
            QTest::newRow(qPrintable(tag + u", level not set"))
                << "PopupMenu_Cellar"
                << "TFrame_Clr_Main" << rights << item << "ClrIndexPriceLevel=NULL" << level;
            QTest::newRow(qPrintable(tag + u", warehouse level"))
                << "PopupMenu_Cellar"
                << "TFrame_Clr_Main" << rights << item << "ClrIndexPriceLevel=2" << QString();
            QTest::newRow(qPrintable(tag + u", no settings row"))
                << "PopupMenu_Cellar"
                << "TFrame_Clr_Main" << rights << item << QString() << QString();
        }
        const QString object = QStringLiteral("طول کد کالا را مشخص کنید.");
        QTest::newRow("cost item, no length")
            << "PopupMenu_Cost"
            << "TFrame_Cos_Main" << QList<int>{7078, 7062} << "NavBar_Item_DefineObject"
            << "ClrLenObject=0" << object;
        QTest::newRow("cost item, length set")
            << "PopupMenu_Cost"
            << "TFrame_Cos_Main" << QList<int>{7078, 7062} << "NavBar_Item_DefineObject"
            << "ClrLenObject=7" << QString();
        const QString cellar = QStringLiteral("طول کد انبار را مشخص کنید.");
        QTest::newRow("macro warehouse, no length")
            << "PopupMenu_Macro"
            << "TFrame_Mac_Main" << QList<int>{7090, 1022} << "NavBar_Item_DefineCellar"
            << "ClrLenCellar=NULL" << cellar;
        QTest::newRow("macro warehouse, length set")
            << "PopupMenu_Macro"
            << "TFrame_Mac_Main" << QList<int>{7090, 1022} << "NavBar_Item_DefineCellar"
            << "ClrLenCellar=3" << QString();
    }
    void settingGuards()
    {
        QFETCH(QString, entry);
        QFETCH(QString, frameClass);
        QFETCH(QList<int>, rights);
        QFETCH(QString, item);
        QFETCH(QString, settings);
        QFETCH(QString, refusal);
        // Offered here only: more warehouse windows would change the other bars' tests.
        for (const char *form :
             {"TForm_Clr_ConfirmPriceCellar", "TForm_Clr_DefineObject", "TForm_Clr_DefineCellar"})
            registerForm(form);
        QVERIFY(fExecSQL(QStringLiteral("DELETE FROM Main.Tbl_SystemManager")));
        if (!settings.isEmpty()) {
            const QStringList pair = settings.split(u'=');
            QVERIFY(fExecSQL(QStringLiteral("INSERT INTO Main.Tbl_SystemManager (Company, %1) VALUES (1, %2)")
                                 .arg(pair.at(0), pair.at(1))));
        }
        const ModuleSwitches switches = Session.ModuleFlags;
        Session.ModuleFlags.ShowCellar = Session.ModuleFlags.ShowCost = true;
        cleanup();
        init();
        grant(rights);
        TNavBar *bar = open(qPrintable(entry), qPrintable(frameClass));
        ScriptedResponder::clear();
        click(bar, qPrintable(item));
        Session.ModuleFlags = switches;
        QCOMPARE(ScriptedResponder::shownSummaries(),
                 QStringList{refusal.isEmpty() ? QStringLiteral("Form: فرم آزمایشی")
                                               : QStringLiteral("MessageDlg: ") + refusal});
        QVERIFY(fExecSQL(QStringLiteral("DELETE FROM Main.Tbl_SystemManager")));
    }

    // Purchasing's item definition takes the warehouse settings afresh before its guard; the foreign
    // orders' keeps those of the log-in.
    void itemLengthsAfresh_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("frameClass");
        QTest::addColumn<int>("reads");
        QTest::newRow("purchasing") << "PopupMenu_Buy"
                                    << "TFrame_Buy_Main" << 1;
        QTest::newRow("foreign orders") << "PopupMenu_Order"
                                        << "TFrame_Buy_Order" << 0;
    }
    void itemLengthsAfresh()
    {
        QFETCH(QString, entry);
        QFETCH(QString, frameClass);
        QFETCH(int, reads);
        static int settingsRead = 0;
        if (!Registry::fHasHook(QStringLiteral("TForm_Clr_Main.pDefaultValue")))
            Registry::pRegisterHook(QStringLiteral("TForm_Clr_Main.pDefaultValue"), [](const QVariantList &) {
                ++settingsRead;
                return QVariant();
            });
        registerForm("TForm_Clr_DefineObject");
        cleanup();
        init();
        grant({1026, 1031});
        TNavBar *bar = open(qPrintable(entry), qPrintable(frameClass));
        settingsRead = 0;
        ScriptedResponder::clear();
        click(bar, "NavBar_Item_DefineObject");
        QCOMPARE(settingsRead, reads);
        QCOMPARE(ScriptedResponder::shownSummaries(), QStringList{QStringLiteral("Form: فرم آزمایشی")});
    }

    void captionsArePlainText()
    {
        const QRegularExpression annotation(QStringLiteral("[\"<>]|\\(hint|^\\s*$"));
        QStringList offenders;
        const QStringList frames = ModuleMenus::fFrameClasses();
        QVERIFY(frames.size() > 15);
        int captions = 0;
        for (const QString &frame : frames)
            for (const MenuGroup &group : ModuleMenus::fGroups(frame)) {
                QList<QPair<QString, QString>> named{{group.name, group.caption}};
                for (const MenuItem &item : group.items)
                    named.append({item.name, item.caption});
                for (const auto &[name, caption] : named) {
                    ++captions;
                    if (annotation.match(caption).hasMatch())
                        offenders << frame + u'/' + name + u':' + caption;
                }
            }
        QVERIFY(captions > 500);
        QVERIFY2(offenders.isEmpty(), qPrintable(offenders.join(u'\n')));
    }
};

QTEST_MAIN(tst_Menus)
#include "tst_menus.moc"
