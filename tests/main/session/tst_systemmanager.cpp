#include "TestDatabase.h"
#include "UserRoles.h"
#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/DataSet.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Connections.h"
#include "data/Unit_Sql.h"
#include "forms/ScriptedResponder.h"
#include "forms/Unit_MultiList.h"
#include "session/Unit_DM_Main.h"
#include "session/Unit_Main_SystemManager.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QRadioButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <optional>

namespace {
const QString SavedMessage = QStringLiteral("جهت اعمال تغییرات از سیستم خارج شوید.");

bool run(const QString &sql, const QVariantList &values = {})
{
    if (fExecSQL(sql, values)) return true;
    qWarning("%s: %s", qPrintable(sql), qPrintable(fLastSqlError()));
    return false;
}

// A column of the company's settings row as text; "<null>" for null, "<none>" without a row.
QString stored(const QString &column, int company = 1)
{
    QSqlQuery q = fOpenQuery(
        QStringLiteral("SELECT %1::text FROM Main.Tbl_SystemManager WHERE Company = ?").arg(column),
        {company});
    if (!q.next()) return QStringLiteral("<none>");
    return q.value(0).isNull() ? QStringLiteral("<null>") : q.value(0).toString();
}

// Answers the next modal window the program opens with the given steps, once it is shown.
void onNextModal(const std::function<void(QWidget *)> &steps)
{
    QTimer::singleShot(0, qApp, [steps] {
        if (QWidget *modal = QApplication::activeModalWidget()) steps(modal);
    });
}

// Whether the control itself takes input; a tab locked while another is edited does not count.
bool writable(QWidget *control)
{
    if (control->testAttribute(Qt::WA_ForceDisabled)) return false;
    auto *edit = qobject_cast<QLineEdit *>(control);
    return !edit || !edit->isReadOnly();
}

// A settings row every check accepts, with the payroll lookups pointing at existing rows.
const QString ValidRow = QStringLiteral(
    "INSERT INTO Main.Tbl_SystemManager (Company, AccLenGroup, AccLenTotal, AccLenMoein, AccLenOther, "
    "AccLenPersona, AccLenCompany, AccLenCostCenter, AccLenProject, AccLenCredibility, AccLenAccountBank, "
    "AccLenValuta, AccLenCellar, AccLenAsset, AccLenCash, AccLenSalGroupObject, AccLenSalGroupCustomer, "
    "MainComputerName, MainRSName, MainPortNumber, PasswordSettings, ClrLenKind, ClrLenCellar, ClrLenObject, "
    "ClrLenBarCode, ClrIndexPriceLevel, SalTitleSeller, SalLenSeller, SalLenCustomer, SalLenCustomerCompany, "
    "SalLenService, SalLenForm, FeeLenPersonel, FeePost, FeeInsuranceCode, FeeTaxCode, FeeInsuranceTypes, "
    "FeeTaxForm, FeeFamilyForm, FeeInsuranceForm, FeeEmployeeForm, FishNegativebalanceClearing, "
    "AssStabilizationDate, AssLenGEdict, AssLenDEdict, AssLenSpecies, AssLenPlace, AssLenPlaque, "
    "AssLenSecPlaque, BudLenGroup, BudLenTotal, BudLenMoein, BudLenOther, BudLenPersona, BudLenCompany, "
    "BudLenCostCenter, BudLenProject, BudLenCredibility, BudLenAccountBank, BudLenValuta, BudLenCellar, "
    "BudLenAsset, BudLenCash, BudLenSalGroupObject, BudLenSalGroupCustomer) VALUES (1, 1, 2, 4, 6, 6, 6, 6, "
    "6, 6, 6, 6, 6, 6, 6, 6, 6, 'srv', 'rs', 81, '000006', 1, 3, 7, 6, 2, 'فروشنده', 6, 6, 6, 2, 3, 6, 11, "
    "1, 1, 2, 3, 3, 4, 4, 0, '1400/01/01', 2, 4, 2, 2, 8, 8, 2, 4, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, "
    "6)");
} // namespace

class tst_SystemManager : public QObject
{
    Q_OBJECT

    std::unique_ptr<TDM_Main> dm;
    std::unique_ptr<TForm_Main_SystemManager> form;

    void openForm()
    {
        form = std::make_unique<TForm_Main_SystemManager>();
        form->setAttribute(Qt::WA_DontShowOnScreen);
        form->show();
        ScriptedResponder::clear();
    }

    QWidget *control(const QString &column) const
    {
        QWidget *c = form->fControl(column);
        if (!c) qWarning("no control for %s", qPrintable(column));
        return c;
    }
    TMyEdit *edit(const QString &column) const { return qobject_cast<TMyEdit *>(control(column)); }
    QComboBox *list(const QString &column) const { return qobject_cast<QComboBox *>(control(column)); }
    QCheckBox *box(const QString &column) const { return qobject_cast<QCheckBox *>(control(column)); }

    void startEdit(int tab)
    {
        form->PageControl1->setCurrentIndex(tab);
        form->AclEdit->trigger();
    }

    // Runs sql as the role of user 5 of company 1, made for the call: whether it went, with the server's
    // error; nothing when the role could not be made or reached.
    std::optional<bool> fRunAsUser(const QString &sql, QString &error)
    {
        const QString role = TestDatabase::fName() + QStringLiteral("_ts_1_5");
        const QString password = QStringLiteral("Pass 1234!");
        const QString connection = QStringLiteral("SystemManagerUser");
        if (!UserRoles::fWriteRole(role, password) ||
            !run(QStringLiteral("INSERT INTO Tbl_Main_DefineUser (UserID, Company, UserName, PassWord, "
                                "Active, SQLUserName) VALUES (5, 1, 'علی', '$argon2id$old', 1, ?)"),
                 {role}))
            return std::nullopt;
        ConnectionTarget target = fConnectionTarget(Connection::Main);
        target.UserName = role;
        target.Password = password;
        std::optional<bool> went;
        error = fOpenConnection(connection, target);
        if (error.isEmpty()) {
            QSqlQuery q(QSqlDatabase::database(connection, false));
            went = q.exec(sql);
            error = q.lastError().text();
        }
        pRemoveConnection(connection);
        if (!UserRoles::fDropRole(role)) return std::nullopt;
        return went;
    }

    void setRights(const QList<int> &rights)
    {
        QVERIFY(run(QStringLiteral("DELETE FROM Tbl_Main_DefineAccessUser")));
        for (int right : rights)
            QVERIFY(run(QStringLiteral("INSERT INTO Tbl_Main_DefineAccessUser VALUES (1, 5, ?)"), {right}));
        QVERIFY(dm->CADO_DefineAccessUser());
    }

private Q_SLOTS:
    void initTestCase() { TestDatabase::pCreate(); }
    void cleanupTestCase() { TestDatabase::pDrop(); }

    void init()
    {
        ScriptedResponder::start();
        QVERIFY(run(QStringLiteral(
            "TRUNCATE Main.Tbl_SystemManager, Tbl_Main_DefineAccessUser, Tbl_Main_DefineFiscalYear, "
            "Tbl_Acc_DefineGroup, Tbl_Clr_DefineCellarKind, Tbl_Clr_CardexObject, Tbl_Fee_DefinePersonel, "
            "Tbl_Ass_HeadAsset, Tbl_Ass_CalcAsset, Sal.Tbl_DefineCustomer, Tbl_Acc_DefineFormal, "
            "Main.Tbl_CodingTypes, Tbl_Fee_BehoofMaster, Sal.Tbl_DefineForm, Sal.Tbl_ProcessForm, "
            "Tbl_Clr_SetupDocuments, Tbl_Clr_TempExportation, Tbl_Main_DefineUser CASCADE")));
        QVERIFY(run(QStringLiteral("DROP VIEW IF EXISTS View_Acc_ListFormal CASCADE")));
        QVERIFY(
            run(QStringLiteral("INSERT INTO Main.Tbl_CodingTypes (ID, ctTitle, ctSystem, ctType) VALUES "
                               "(1, 'گروه بیمه', 1, 0), (2, 'گروه مالیات', 1, 0), (3, 'فرم مالیات', 1, 1), "
                               "(4, 'فرم استخدام', 1, 1), (5, 'دیگر شرکت', 2, 0)")));
        QVERIFY(
            run(QStringLiteral("INSERT INTO Tbl_Fee_BehoofMaster (Company, BehoofCode, FarsiBehoof, "
                               "LatinBehoof, BehoofTypeIndex, "
                               "AgentTypeIndex, INTypeIndex) VALUES (1, 11, 'پست', 'Post', 1, 0, 1), "
                               "(1, 12, 'تعدیل', 'Balance', 2, 0, 6), (1, 13, 'پاداش', 'Bonus', 2, 0, 6)")));
        Session.CompanyCode = 1;
        Session.UserCode = 5;
        Session.ModuleFlags = ModuleSwitches{};
        for (bool *on :
             {&Session.ModuleFlags.ShowAccounting, &Session.ModuleFlags.ShowSalaryFee,
              &Session.ModuleFlags.ShowCellar, &Session.ModuleFlags.ShowSale, &Session.ModuleFlags.ShowAsset,
              &Session.ModuleFlags.ShowBudget, &Session.ModuleFlags.ShowExchange})
            *on = true;
        dm = std::make_unique<TDM_Main>();
        setRights({27, 28});
    }

    void cleanup()
    {
        form.reset();
        dm.reset();
        ScriptedResponder::stop();
    }

    // A company without a row sees the defaults in view mode; the first save inserts the row, and the
    // columns of modules that are off stay null.
    void firstSaveInsertsTheDefaults()
    {
        Session.ModuleFlags.ShowCellar = false;
        Session.ModuleFlags.ShowAsset = false;
        openForm();
        QCOMPARE(edit(QStringLiteral("AccLenMoein"))->text(), QStringLiteral("4"));
        QCOMPARE(edit(QStringLiteral("MainComputerName"))->text(), QStringLiteral("localhost"));
        QVERIFY(!writable(edit(QStringLiteral("AccLenGroup"))));
        QVERIFY(!form->PageControl1->isTabVisible(TForm_Main_SystemManager::TabCellar));
        startEdit(TForm_Main_SystemManager::TabSalaryFee);
        QVERIFY(writable(edit(QStringLiteral("AccLenGroup"))));
        for (const char *column : {"FeePost", "FeeInsuranceCode", "FeeTaxCode", "FeeInsuranceTypes",
                                   "FeeTaxForm", "FeeFamilyForm", "FeeInsuranceForm", "FeeEmployeeForm"})
            list(QLatin1String(column))->setCurrentIndex(0);
        edit(QStringLiteral("MainPortNumber"))->setText(QStringLiteral("abc"));
        form->AclOk->trigger();
        QCOMPARE(ScriptedResponder::shownTexts(), QStringList{SavedMessage});
        QVERIFY(!form->fEditing());
        const std::pair<const char *, const char *> expected[] = {
            {"AccLenGroup", "1"},
            {"AccLenTotal", "2"},
            {"AccLenMoein", "4"},
            {"AccLenCash", "6"},
            {"MainRSName", "report"},
            {"MainPortNumber", "80"},
            {"FeeLenPersonel", "6"},
            {"FeePost", "11"},
            {"FeeTaxForm", "4"},
            {"FeeBaseDate", "0"},
            {"FeeDocShowType", "-1"},
            {"BudLenTotal", "4"},
            {"BudgetBase", "0"},
            {"SalTitleSeller", "عامل فروش"},
            {"SalLenForm", "3"},
            {"SalIndexFormal", "1"},
            {"Exr_Access", "0"},
            {"Lang", "-1"},
            {"BaseValuta", "0"},
            {"ClrLenKind", "<null>"},
            {"ClrObjectSpecial", "<null>"},
            {"AssLenPlaque", "<null>"},
            {"FishNegativebalanceClearingBehoofCode", "<null>"},
        };
        for (const auto &[column, value] : expected)
            QCOMPARE(stored(QLatin1String(column)), QString::fromUtf8(value));
    }

    void savedValuesOfEveryModule()
    {
        QVERIFY(run(ValidRow));
        QVERIFY(run(QStringLiteral("UPDATE Main.Tbl_SystemManager SET ClrIndexWeight = 3, DScruple = 2")));
        openForm();
        QCOMPARE(edit(QStringLiteral("MainComputerName"))->text(), QStringLiteral("srv"));
        QCOMPARE(list(QStringLiteral("ClrIndexWeight"))->currentIndex(), 2);
        QCOMPARE(list(QStringLiteral("DScruple"))->currentIndex(), 2);
        QCOMPARE(list(QStringLiteral("FeeInsuranceCode"))->currentText(), QStringLiteral("گروه بیمه"));
        // A new settings row numbers plaques over the company (2); the style 4 it had numbered none.
        QCOMPARE(list(QStringLiteral("AssStylePlaque"))->currentIndex(), 1);
        startEdit(TForm_Main_SystemManager::TabAsset);
        list(QStringLiteral("AssStylePlaque"))->setCurrentIndex(2);
        list(QStringLiteral("AssCalDepImport"))->setCurrentIndex(0);
        list(QStringLiteral("ProductTree"))->setCurrentIndex(1);
        list(QStringLiteral("FeeBaseDate"))->setCurrentIndex(2);
        box(QStringLiteral("Fee_Acc_Tax"))->setChecked(true);
        form->RadioButton_BudgetBalance->setChecked(true);
        form->AclOk->trigger();
        QCOMPARE(ScriptedResponder::shownTexts(), QStringList{SavedMessage});
        const std::pair<const char *, const char *> expected[] = {
            {"AssStylePlaque", "3"},     {"AssCalDepImport", "1"}, {"ProductTree", "2"},
            {"FeeBaseDate", "13"},       {"Fee_Acc_Tax", "1"},     {"BudgetBase", "1"},
            {"ClrIndexWeight", "3"},     {"DScruple", "2"},        {"ClrObjectSpecial", "1"},
            {"ClrIndexPriceLevel", "2"}, {"MainPortNumber", "81"},
        };
        for (const auto &[column, value] : expected)
            QCOMPARE(stored(QLatin1String(column)), QString::fromUtf8(value));
    }

    // Each check of every tab; the tab shown when editing began is Accounting, so a wrong value on another
    // tab is found all the same and that tab is brought forward.
    void everyTabIsChecked_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("message");
        using F = TForm_Main_SystemManager;
        QTest::newRow("moein not above total")
            << "AccLenMoein"
            << "2" << int(F::TabAccounting) << "طول کد معین باید بزرگتر از طول کد کل می باشد.";
        QTest::newRow("detail length 0") << "AccLenCash"
                                         << "0" << int(F::TabAccounting) << "طول کد تفضیلی را مشخص کنید.";
        QTest::newRow("warehouse not above kind")
            << "ClrLenCellar"
            << "1" << int(F::TabCellar) << "طول کد انبار باید بزرگتر از طول کد نوع می باشد.";
        QTest::newRow("item not above kind")
            << "ClrLenObject"
            << "1" << int(F::TabCellar) << "طول کد کالا باید بزرگتر از طول کد نوع می باشد.";
        QTest::newRow("customers") << "SalLenCustomerCompany"
                                   << "" << int(F::TabSale) << "طول کد مشتری را مشخص کنید.";
        QTest::newRow("services") << "SalLenService"
                                  << "0" << int(F::TabSale) << "طول کد خدمات را مشخص کنید";
        QTest::newRow("personnel") << "FeeLenPersonel"
                                   << "" << int(F::TabSalaryFee) << "طول کد پرسنلی را مشخص کنید.";
        QTest::newRow("invalid date") << "AssStabilizationDate"
                                      << "1400/13/01" << int(F::TabAsset) << "تاریخ استقرار را وارد کنید.";
        QTest::newRow("depreciation rules")
            << "AssLenDEdict"
            << "2" << int(F::TabAsset) << "طول کد قانون استهلاک باید بزرگتر از طول کد گروه قوانین می باشد.";
        QTest::newRow("budget total")
            << "BudLenTotal"
            << "1" << int(F::TabBudget) << "طول کد کل باید بزرگتر از طول کد گروه می باشد.";
    }
    void everyTabIsChecked()
    {
        QFETCH(QString, column);
        QFETCH(QString, value);
        QFETCH(int, tab);
        QFETCH(QString, message);
        QVERIFY(run(ValidRow));
        QVERIFY(run(QStringLiteral("UPDATE Main.Tbl_SystemManager SET BudLenGroup = 1, BudLenTotal = 2")));
        openForm();
        startEdit(TForm_Main_SystemManager::TabAccounting);
        edit(column)->setText(value);
        form->AclOk->trigger();
        QCOMPARE(ScriptedResponder::shownTexts(), QStringList{message});
        QVERIFY(form->fEditing());
        QCOMPARE(form->PageControl1->currentIndex(), tab);
        QCOMPARE(edit(column)->text(), value);
        QCOMPARE(stored(QStringLiteral("MainComputerName")), QStringLiteral("srv"));
    }

    // A new company has only the system salary items and no forms yet: its settings save without them
    // (no system item is offered as a post or a record's item), and what payroll lists offer is still
    // demanded.
    void payrollNotSetUpYet()
    {
        QVERIFY(run(QStringLiteral("DELETE FROM Tbl_Fee_BehoofMaster; DELETE FROM Main.Tbl_CodingTypes "
                                   "WHERE ctType = 1; SELECT dbo.SP_Fee_SeedSystemItems(1)")));
        Session.ModuleFlags.ShowAsset = false;
        openForm();
        startEdit(TForm_Main_SystemManager::TabAccounting);
        for (const char *column : {"FeeInsuranceCode", "FeeTaxCode", "FeeInsuranceTypes"})
            list(QLatin1String(column))->setCurrentIndex(0);
        form->AclOk->trigger();
        QCOMPARE(ScriptedResponder::shownTexts(), QStringList{SavedMessage});
        QCOMPARE(stored(QStringLiteral("AccLenMoein")), QStringLiteral("4"));
        QVERIFY(run(QStringLiteral("DELETE FROM Main.Tbl_SystemManager")));
        form.reset();
        openForm();
        startEdit(TForm_Main_SystemManager::TabSalaryFee);
        ScriptedResponder::clear();
        form->AclOk->trigger();
        QCOMPARE(ScriptedResponder::shownTexts(),
                 QStringList{QStringLiteral("لطفاً جدول گروه بیمه ای را انتخاب نمایید")});
    }

    // A new company with payroll and assets on, before any salary item, coding table or start date
    // exists: the accounting tab is saved, and saved again, while the payroll and asset tabs stay as they
    // were; each of those is checked when it is the one edited.
    void untouchedTabsDoNotBlockASave()
    {
        QVERIFY(run(QStringLiteral("TRUNCATE Main.Tbl_CodingTypes, Tbl_Fee_BehoofMaster CASCADE")));
        openForm();
        startEdit(TForm_Main_SystemManager::TabAccounting);
        list(QStringLiteral("Lang"))->setCurrentIndex(1);
        form->AclOk->trigger();
        QCOMPARE(ScriptedResponder::shownTexts(), QStringList{SavedMessage});
        QCOMPARE(stored(QStringLiteral("Lang")), QStringLiteral("1"));
        QCOMPARE(stored(QStringLiteral("AccLenCostCenter")), QStringLiteral("6"));
        ScriptedResponder::clear();
        startEdit(TForm_Main_SystemManager::TabAccounting);
        edit(QStringLiteral("AccLenCash"))->setText(QStringLiteral("7"));
        form->AclOk->trigger();
        QCOMPARE(ScriptedResponder::shownTexts(), QStringList{SavedMessage});
        QCOMPARE(stored(QStringLiteral("AccLenCash")), QStringLiteral("7"));
        // The asset tab edited is checked; the payroll tab, whose lists offer nothing yet, demands none of
        // them (payrollNotSetUpYet holds what it demands once they do).
        ScriptedResponder::clear();
        form->AclUndo->trigger();
        startEdit(TForm_Main_SystemManager::TabAsset);
        form->AclOk->trigger();
        QCOMPARE(ScriptedResponder::shownTexts(), QStringList{QStringLiteral("تاریخ استقرار را وارد کنید.")});
        QVERIFY(form->fEditing());
        ScriptedResponder::clear();
        form->AclUndo->trigger();
        startEdit(TForm_Main_SystemManager::TabSalaryFee);
        form->AclOk->trigger();
        QVERIFY(!form->fEditing());
    }

    // The payroll lookups and the negative-balance item.
    void payrollChoices()
    {
        QVERIFY(run(ValidRow));
        openForm();
        startEdit(TForm_Main_SystemManager::TabSalaryFee);
        list(QStringLiteral("FeeFamilyForm"))->setCurrentIndex(-1);
        form->AclOk->trigger();
        QCOMPARE(ScriptedResponder::shownTexts(),
                 QStringList{QStringLiteral("لطفاً فرآیند بستگان پرسنل را انتخاب نمایید")});
        list(QStringLiteral("FeeFamilyForm"))->setCurrentIndex(0);

        // Switched on without an item: refused; the chooser offers benefit items of input type 6.
        form->CheckBox_FishNegativebalanceClearing->setChecked(true);
        ScriptedResponder::clear();
        form->AclOk->trigger();
        QCOMPARE(ScriptedResponder::shownTexts(),
                 QStringList{QStringLiteral("لطفاً عامل خنثی کننده مانده منفی فیش را وارد کنید")});
        int offered = 0;
        onNextModal([&](QWidget *modal) {
            auto *picker = qobject_cast<TForm_MultiList *>(modal);
            QVERIFY(picker);
            offered = picker->ADO_MultiList->recordCount();
            picker->ADO_MultiList->last();
            picker->AclOk->trigger();
        });
        form->ToolButton_FishNegativebalanceClearingBehoof->click();
        QCOMPARE(offered, 2);
        QCOMPARE(form->ButtonedEdit_FishNegativebalanceClearingBehoof->text(), QStringLiteral("پاداش"));
        // Unticking and ticking again empties the item.
        form->CheckBox_FishNegativebalanceClearing->setChecked(false);
        form->CheckBox_FishNegativebalanceClearing->setChecked(true);
        QVERIFY(form->ButtonedEdit_FishNegativebalanceClearingBehoof->text().isEmpty());
        onNextModal([](QWidget *modal) { qobject_cast<TForm_MultiList *>(modal)->AclOk->trigger(); });
        form->ToolButton_FishNegativebalanceClearingBehoof->click();
        ScriptedResponder::clear();
        form->AclOk->trigger();
        QCOMPARE(ScriptedResponder::shownTexts(), QStringList{SavedMessage});
        QCOMPARE(stored(QStringLiteral("FishNegativebalanceClearingBehoofCode")), QStringLiteral("12"));
        QCOMPARE(stored(QStringLiteral("FeeFamilyForm")), QStringLiteral("4"));
        // Loading shows the item's name; switched off, the item is saved as null.
        QCOMPARE(form->ButtonedEdit_FishNegativebalanceClearingBehoof->text(), QStringLiteral("تعدیل"));
        startEdit(TForm_Main_SystemManager::TabSalaryFee);
        form->CheckBox_FishNegativebalanceClearing->setChecked(false);
        form->AclOk->trigger();
        QCOMPARE(stored(QStringLiteral("FishNegativebalanceClearingBehoofCode")), QStringLiteral("<null>"));
    }

    // The settings that govern nothing are stored as they are, say so, and no save insists on one: the
    // payroll tab saves without a post item.
    void keptOnlySettings()
    {
        QVERIFY(run(ValidRow));
        openForm();
        for (const char *column :
             {"ShowFormalCaptions", "ClrLenBarCode", "ClrIndexWeight", "SalDepreciate", "FeePost"})
            QCOMPARE(control(QLatin1String(column))->toolTip(), fKeptOnlyText());
        QVERIFY(control(QStringLiteral("FeeTaxCode"))->toolTip().isEmpty());
        startEdit(TForm_Main_SystemManager::TabSalaryFee);
        list(QStringLiteral("FeePost"))->setCurrentIndex(-1);
        box(QStringLiteral("ShowFormalCaptions"))->setChecked(true);
        form->AclOk->trigger();
        QCOMPARE(ScriptedResponder::shownTexts(), QStringList{SavedMessage});
        QCOMPARE(stored(QStringLiteral("ShowFormalCaptions")), QStringLiteral("1"));
    }

    void passwordRules_data()
    {
        QTest::addColumn<QList<bool>>("required");
        QTest::addColumn<QString>("length");
        QTest::addColumn<QString>("expected");
        QTest::newRow("digits and upper case, 8") << QList<bool>{true, false, true, false} << "8"
                                                  << "101008";
        QTest::newRow("all, 12") << QList<bool>{true, true, true, true} << "12"
                                 << "111112";
        QTest::newRow("none, empty") << QList<bool>{false, false, false, false} << ""
                                     << "000000";
    }
    void passwordRules()
    {
        QFETCH(QList<bool>, required);
        QFETCH(QString, length);
        QFETCH(QString, expected);
        QVERIFY(run(ValidRow));
        openForm();
        startEdit(TForm_Main_SystemManager::TabMain);
        const QList<QCheckBox *> boxes = {form->CheckBox_PasswordDigit, form->CheckBox_PasswordLower,
                                          form->CheckBox_PasswordUpper, form->CheckBox_PasswordSpecial};
        for (int i = 0; i < 4; ++i)
            boxes[i]->setChecked(required[i]);
        form->MyEdit_PasswordLength->setText(length);
        form->AclOk->trigger();
        QCOMPARE(stored(QStringLiteral("PasswordSettings")), expected);
        QCOMPARE(form->CheckBox_PasswordUpper->isChecked(), required[2]);
        QCOMPARE(form->MyEdit_PasswordLength->text(), expected.right(2));
    }

    // Without the payroll module the rules cannot be edited, and a save leaves them as they were.
    void passwordRulesNeedThePayrollModule()
    {
        QVERIFY(run(ValidRow));
        QVERIFY(run(QStringLiteral("UPDATE Main.Tbl_SystemManager SET PasswordSettings = '101008'")));
        Session.ModuleFlags.ShowSalaryFee = false;
        openForm();
        startEdit(TForm_Main_SystemManager::TabMain);
        QVERIFY(!form->CheckBox_PasswordDigit->isChecked());
        QVERIFY(!writable(form->CheckBox_PasswordDigit));
        QVERIFY(!writable(form->MyEdit_PasswordLength));
        form->AclOk->trigger();
        QCOMPARE(ScriptedResponder::shownTexts(), QStringList{SavedMessage});
        QCOMPARE(stored(QStringLiteral("PasswordSettings")), QStringLiteral("101008"));
    }

    // Lengths freeze once the company has records coded with them; another company's records do not count,
    // and a check that cannot run freezes the setting as well.
    void frozenSettings_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QStringList>("frozen");
        QTest::addColumn<QStringList>("open");
        QTest::newRow("account group")
            << "INSERT INTO Tbl_Acc_DefineGroup (Company, RecNo, CodeGroup, NameGroup) VALUES (1, 1, '1', "
               "'دارایی')"
            << QStringList{"AccLenGroup"} << QStringList{"AccLenTotal", "AccLenMoein"};
        QTest::newRow("another company's group")
            << "INSERT INTO Main.Tbl_SystemManager (Company, AccLenGroup) VALUES (2, 1);"
               " INSERT INTO Tbl_Acc_DefineGroup (Company, RecNo, CodeGroup, NameGroup) VALUES (2, 1, '1', "
               "'دارایی')"
            << QStringList{} << QStringList{"AccLenGroup"};
        QTest::newRow("inventory kind") << "INSERT INTO Tbl_Clr_DefineCellarKind (Company, RecNo, CodeKind, "
                                           "NameKind) VALUES (1, 1, '1', 'مواد')"
                                        << QStringList{"ClrLenKind"} << QStringList{"ClrLenCellar"};
        QTest::newRow("priced wastage") << "INSERT INTO Tbl_Clr_CardexObject (Company, RecNo, IsPrice, "
                                           "IndexDocument) VALUES (1, 1, 1, 1011)"
                                        << QStringList{"ClrIndexImWastage"} << QStringList{"ClrIndexWeight"};
        QTest::newRow("unpriced wastage") << "INSERT INTO Tbl_Clr_CardexObject (Company, RecNo, IsPrice, "
                                             "IndexDocument) VALUES (1, 1, 0, 1011)"
                                          << QStringList{} << QStringList{"ClrIndexImWastage"};
        QTest::newRow("personnel record")
            << "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo) VALUES (1, 9) ON CONFLICT DO NOTHING;"
               " INSERT INTO Tbl_Fee_DefinePersonel (Company, PersonelCode, RNFormal) VALUES (1, '1', 9)"
            << QStringList{"FeeLenPersonel"}
            << QStringList{"FeePost", "FeeTaxCode", "FishNegativebalanceClearing"};
        QTest::newRow("establishment document")
            << "INSERT INTO Tbl_Ass_HeadAsset (Company, RecNo, IndexDocument) VALUES (1, 1, 3500)"
            << QStringList{"AssStabilizationDate"} << QStringList{"AssLenGEdict"};
        // A thread's calculation rows hang on the thread of an asset.
        const QString thread = QStringLiteral(
            "INSERT INTO Tbl_Ass_DetailAsset (Company, DRecNo) VALUES (1, 1) ON CONFLICT DO NOTHING; "
            "INSERT INTO Tbl_Ass_CalcThread (Company, RecNo, RefAsset, IndexImport) VALUES (1, 1, 1, 1) "
            "ON CONFLICT DO NOTHING; INSERT INTO Tbl_Ass_CalcAsset (Company, RecNo, RNThread, Ranking) ");
        QTest::newRow("second depreciation run") << thread + QStringLiteral("VALUES (1, 1, 1, 2)")
                                                 << QStringList{"AssStyleSecPlaque", "AssCalDepImport"}
                                                 << QStringList{"AssCalDepStab", "AssStylePlaque"};
        QTest::newRow("first depreciation run")
            << thread + QStringLiteral("VALUES (1, 1, 1, 1)") << QStringList{}
            << QStringList{"AssStyleSecPlaque", "AssCalDepImport"};
        QTest::newRow("fiscal year") << "INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company) VALUES (1, 1)"
                                     << QStringList{"Lang"} << QStringList{"BaseValuta"};
        QTest::newRow("detail accounts and customers")
            << "CREATE VIEW View_Acc_ListFormal AS SELECT Company, RecNo, CodeFormal, 2 AS StateFormal FROM "
               "Tbl_Acc_DefineFormal; INSERT INTO Tbl_Acc_DefineFormal VALUES (1, 7, '100'); "
               "INSERT INTO Sal.Tbl_DefineCustomer VALUES (1, 7)"
            << QStringList{"AccLenPersona", "SalLenCustomer"}
            << QStringList{"AccLenOther", "AccLenCompany", "SalLenCustomerCompany"};
        QTest::newRow("unreadable detail accounts")
            << "CREATE VIEW View_Acc_ListFormal AS SELECT Company, RecNo, CodeFormal, 1 / 0 AS StateFormal "
               "FROM "
               "Tbl_Acc_DefineFormal; INSERT INTO Tbl_Acc_DefineFormal VALUES (1, 7, '100')"
            << QStringList{"AccLenOther", "AccLenCash", "SalLenCustomer"} << QStringList{"AccLenGroup"};
    }
    void frozenSettings()
    {
        QFETCH(QString, setup);
        QFETCH(QStringList, frozen);
        QFETCH(QStringList, open);
        QVERIFY(run(ValidRow));
        QVERIFY(run(setup));
        openForm();
        startEdit(TForm_Main_SystemManager::TabAccounting);
        for (const QString &column : frozen)
            QVERIFY2(!writable(control(column)), qPrintable(column));
        for (const QString &column : open)
            QVERIFY2(writable(control(column)), qPrintable(column));
    }

    void editNeedsRight28()
    {
        QVERIFY(run(ValidRow));
        setRights({27});
        openForm();
        form->AclEdit->trigger();
        QVERIFY(!form->fEditing());
        QVERIFY(!writable(edit(QStringLiteral("AccLenTotal"))));
        QCOMPARE(ScriptedResponder::shown().size(), 1);
    }

    void priceLevelAtCompanyLevelIsMoved()
    {
        QVERIFY(run(ValidRow));
        QVERIFY(run(QStringLiteral("UPDATE Main.Tbl_SystemManager SET ClrIndexPriceLevel = 1")));
        form = std::make_unique<TForm_Main_SystemManager>();
        QCOMPARE(ScriptedResponder::shown().size(), 1);
        QVERIFY(ScriptedResponder::shownTexts().first().contains(QStringLiteral("\"در سطح انبار\"")));
        ScriptedResponder::clear();
        startEdit(TForm_Main_SystemManager::TabCellar);
        form->AclOk->trigger();
        QCOMPARE(stored(QStringLiteral("ClrIndexPriceLevel")), QStringLiteral("2"));
    }

    void toleranceNeedsConfirmation_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("ticked");
        QTest::newRow("yes") << "Yes" << true;
        QTest::newRow("no") << "No" << false;
    }
    void toleranceNeedsConfirmation()
    {
        QFETCH(QString, answer);
        QFETCH(bool, ticked);
        QVERIFY(run(ValidRow));
        openForm();
        startEdit(TForm_Main_SystemManager::TabCellar);
        ScriptedResponder::queueAnswer(answer);
        form->CheckBox_ClrUseTolerance->click();
        QCOMPARE(ScriptedResponder::shown().size(), 1);
        QCOMPARE(form->CheckBox_ClrUseTolerance->isChecked(), ticked);
    }

    void saleIssueKinds()
    {
        QVERIFY(run(ValidRow));
        QVERIFY(run(QStringLiteral("UPDATE Main.Tbl_SystemManager SET ClrSaleCode = '1102'")));
        QVERIFY(run(QStringLiteral(
            "INSERT INTO Sal.Tbl_DefineForm (Company, RecNo, IndexKind, FormCode, FormName) VALUES "
            "(1, 1, 1101, '1', 'حواله فروش'), (1, 2, 1102, '2', 'حواله امانی'), (1, 3, 1121, '3', 'فاکتور'), "
            "(2, 4, 1103, '1', 'دیگر')")));
        openForm();
        QVERIFY(!form->AclClrSaleCode->isEnabled());
        startEdit(TForm_Main_SystemManager::TabCellar);
        QStringList offered;
        onNextModal([&](QWidget *modal) {
            auto *items = modal->findChild<QListWidget *>();
            for (int i = 0; i < items->count(); ++i)
                offered << items->item(i)->text() + (items->item(i)->checkState() ? "+" : "");
            items->item(0)->setCheckState(Qt::Checked);
            qobject_cast<QDialog *>(modal)->accept();
        });
        form->AclClrSaleCode->trigger();
        QCOMPARE(offered, (QStringList{"حواله فروش", "حواله امانی+"}));
        QCOMPARE(form->MyEdit_ClrSaleCode->text(), QStringLiteral("1101,1102"));
        form->AclOk->trigger();
        QCOMPARE(stored(QStringLiteral("ClrSaleCode")), QStringLiteral("1101,1102"));
    }

    // Warehouse kinds become sale forms at once, numbered after the company's highest form code to the
    // stored length; a form a process uses stays. Both need the edit right of the settings.
    void saleFormsOfWarehouseKinds()
    {
        QVERIFY(run(ValidRow));
        QVERIFY(run(QStringLiteral("INSERT INTO Tbl_Clr_SetupDocuments VALUES (1, 1001, 'رسید خرید'), "
                                   "(1, 1002, 'رسید تولید'), (1, 1003, 'حواله'), (2, 1004, 'دیگر')")));
        QVERIFY(run(
            QStringLiteral("INSERT INTO Sal.Tbl_DefineForm (Company, RecNo, IndexKind, FormCode, FormName) "
                           "VALUES (1, 50, 1003, '7', 'حواله'), (2, 51, 1004, '20', 'دیگر')")));
        QVERIFY(run(QStringLiteral("INSERT INTO Sal.Tbl_ProcessForm VALUES (1, 1, 50)")));
        openForm();
        QCOMPARE(form->ADO_CellarKind->recordCount(), 1);
        int offered = 0;
        onNextModal([&](QWidget *modal) {
            auto *picker = qobject_cast<TForm_MultiList *>(modal);
            offered = picker->ADO_MultiList->recordCount();
            picker->AclSelectAll->trigger();
            picker->AclOk->trigger();
        });
        form->SpeedButton_AddKind->click();
        QCOMPARE(offered, 2);
        QSqlQuery forms = fOpenQuery(
            QStringLiteral("SELECT IndexKind, FormCode, FormName, coalesce(IsActive::text, '-') FROM "
                           "Sal.Tbl_DefineForm WHERE Company = 1 ORDER BY FormCode"));
        QStringList rows;
        while (forms.next())
            rows << QStringLiteral("%1 %2 %3 %4")
                        .arg(forms.value(0).toString(), forms.value(1).toString(), forms.value(2).toString(),
                             forms.value(3).toString());
        QCOMPARE(rows, (QStringList{"1001 008 رسید خرید 1", "1002 009 رسید تولید 1", "1003 7 حواله -"}));
        QCOMPARE(form->ADO_CellarKind->recordCount(), 3);

        // The form in use is refused; an unused one goes without a save of the settings.
        QVERIFY(form->ADO_CellarKind->locate({QStringLiteral("RecNo")}, {50}));
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        form->SpeedButton_DelKind->click();
        QCOMPARE(ScriptedResponder::shownTexts().last(),
                 QStringLiteral("ازاین فرم در معرفی فرایندها استفاده شده است."));
        QCOMPARE(fSqlValue(QStringLiteral("SELECT count(*) FROM Sal.Tbl_DefineForm WHERE Company = 1")),
                 QStringLiteral("3"));
        QVERIFY(form->ADO_CellarKind->locate({QStringLiteral("FormCode")}, {QStringLiteral("008")}));
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        form->SpeedButton_DelKind->click();
        QCOMPARE(fSqlValue(QStringLiteral("SELECT count(*) FROM Sal.Tbl_DefineForm WHERE Company = 1")),
                 QStringLiteral("2"));
        QCOMPARE(form->ADO_CellarKind->recordCount(), 2);

        // Without the right nothing is offered and nothing deleted.
        setRights({27});
        ScriptedResponder::clear();
        form->SpeedButton_DelKind->click();
        form->SpeedButton_AddKind->click();
        QCOMPARE(ScriptedResponder::shown().size(), 2);
        QCOMPARE(fSqlValue(QStringLiteral("SELECT count(*) FROM Sal.Tbl_DefineForm WHERE Company = 1")),
                 QStringLiteral("2"));
    }

    // The server asks for the edit right of the settings as well, of the user whose role writes.
    void serverRefusesSettingsWithoutRight28()
    {
        const QString role = TestDatabase::fName() + QStringLiteral("_ts_1_5");
        const QString password = QStringLiteral("Pass 1234!");
        const QString connection = QStringLiteral("SystemManagerUser");
        QVERIFY(run(ValidRow));
        QVERIFY(UserRoles::fWriteRole(role, password));
        QVERIFY(run(
            QStringLiteral("INSERT INTO Tbl_Main_DefineUser (UserID, Company, UserName, PassWord, Active, "
                           "SQLUserName) VALUES (5, 1, 'علی', '$argon2id$old', 1, ?)"),
            {role}));
        ConnectionTarget target = fConnectionTarget(Connection::Main);
        target.UserName = role;
        target.Password = password;
        QVERIFY(fOpenConnection(connection, target).isEmpty());
        const auto update = [&connection] {
            QSqlQuery q(QSqlDatabase::database(connection, false));
            return q.exec(
                QStringLiteral("UPDATE Main.Tbl_SystemManager SET MainRSName = 'user' WHERE Company = 1"));
        };
        setRights({27});
        const bool refused = !update();
        setRights({27, 28});
        const bool allowed = update();
        pRemoveConnection(connection);
        QVERIFY(UserRoles::fDropRole(role));
        QVERIFY(refused);
        QVERIFY(allowed);
        QCOMPARE(stored(QStringLiteral("MainRSName")), QStringLiteral("user"));
    }

    // The physical-place switch is a column of the module switches, read and written with the warehouse tab.
    void physicalPlaceSwitch()
    {
        QVERIFY(run(ValidRow));
        QVERIFY(run(QStringLiteral("DELETE FROM Main.Tbl_System WHERE Company = 1")));
        openForm();
        QVERIFY(!box(QStringLiteral("UpdateReplication"))->isChecked());
        startEdit(TForm_Main_SystemManager::TabCellar);
        box(QStringLiteral("UpdateReplication"))->setChecked(true);
        form->AclOk->trigger();
        QCOMPARE(ScriptedResponder::shownTexts(), QStringList{SavedMessage});
        QCOMPARE(fSqlValue(QStringLiteral("SELECT UpdateReplication FROM Main.Tbl_System WHERE Company = 1")),
                 QStringLiteral("1"));
        openForm();
        QVERIFY(box(QStringLiteral("UpdateReplication"))->isChecked());
        QVERIFY(!writable(box(QStringLiteral("UpdateReplication"))));
    }

    // A user changes the switch only through its function, with right 28 and for the session's company.
    void physicalPlaceSwitchOnTheServer_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QList<int>>("rights");
        QTest::addColumn<bool>("done");
        const QString call = QStringLiteral("SELECT Main.SP_SetPhysicalPlaces(%1, true)");
        QTest::newRow("function") << call.arg(1) << QList<int>{27, 28} << true;
        QTest::newRow("function without right 28") << call.arg(1) << QList<int>{27} << false;
        QTest::newRow("function for another company") << call.arg(2) << QList<int>{27, 28} << false;
        QTest::newRow("direct update") << "UPDATE Main.Tbl_System SET UpdateReplication = 1 WHERE Company = 1"
                                       << QList<int>{27, 28} << false;
        QTest::newRow("direct insert")
            << "INSERT INTO Main.Tbl_System (Company, UpdateReplication) VALUES (2, 1)" << QList<int>{27, 28}
            << false;
        QTest::newRow("session setting")
            << "SELECT set_config('tarvanel.company', '2', false), Main.SP_SetPhysicalPlaces(2, true)"
            << QList<int>{27, 28} << false;
    }
    void physicalPlaceSwitchOnTheServer()
    {
        QFETCH(QString, sql);
        QFETCH(QList<int>, rights);
        QFETCH(bool, done);
        QVERIFY(run(QStringLiteral("DELETE FROM Main.Tbl_System WHERE Company IN (1, 2)")));
        QVERIFY(run(QStringLiteral("INSERT INTO Main.Tbl_System (Company) VALUES (1), (2)")));
        setRights(rights);
        QString error;
        const std::optional<bool> went = fRunAsUser(sql, error);
        QVERIFY(went);
        QVERIFY2(*went == done, qPrintable(error));
        QCOMPARE(
            fSqlValue(QStringLiteral("SELECT string_agg(Company || ':' || UpdateReplication, ' ' ORDER BY "
                                     "Company) FROM Main.Tbl_System WHERE Company IN (1, 2)")),
            done ? QStringLiteral("1:1 2:0") : QStringLiteral("1:0 2:0"));
    }

    // What the window shows read-only holds for a user role writing the row itself; the installation's
    // role (upgrades, repairs) may still change it.
    void frozenOnTheServer_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("done");
        const QString group = QStringLiteral("INSERT INTO Tbl_Acc_DefineGroup (Company, RecNo, CodeGroup, "
                                             "NameGroup, TypeAccount) VALUES (1, 9, '9', 'دارایی', 0)");
        const QString year = QStringLiteral("UPDATE Main.Tbl_SystemManager SET Lang = 1; INSERT INTO "
                                            "Tbl_Main_DefineFiscalYear (RecNo, Company) VALUES (40, 1)");
        QTest::newRow("used group length") << group << "SET AccLenGroup = 2" << false;
        QTest::newRow("unused group length") << QString() << "SET AccLenGroup = 2" << true;
        QTest::newRow("used length written unchanged") << group << "SET AccLenGroup = 1" << true;
        QTest::newRow("other setting beside a used length") << group << "SET MainPortNumber = 90" << true;
        QTest::newRow("date basis with a fiscal year") << year << "SET Lang = 2" << false;
        QTest::newRow("date basis without one")
            << QStringLiteral("UPDATE Main.Tbl_SystemManager SET Lang = 1") << "SET Lang = 2" << true;
        QTest::newRow("empty date basis given with a fiscal year")
            << QStringLiteral("INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company) VALUES (40, 1)")
            << "SET Lang = 1" << true;
    }
    void frozenOnTheServer()
    {
        QFETCH(QString, setup);
        QFETCH(QString, change);
        QFETCH(bool, done);
        QVERIFY(run(ValidRow));
        if (!setup.isEmpty()) QVERIFY(run(setup));
        const QString before = stored(QStringLiteral("AccLenGroup")) + u'/' + stored(QStringLiteral("Lang"));
        const QString update =
            QStringLiteral("UPDATE Main.Tbl_SystemManager ") + change + QStringLiteral(" WHERE Company = 1");
        QString error;
        const std::optional<bool> went = fRunAsUser(update, error);
        QVERIFY(went);
        QVERIFY2(*went == done, qPrintable(error));
        if (!done) {
            QVERIFY2(error.contains(QStringLiteral("پس از ثبت اطلاعات با آن قابل تغییر نیست")),
                     qPrintable(error));
            QCOMPARE(stored(QStringLiteral("AccLenGroup")) + u'/' + stored(QStringLiteral("Lang")), before);
            QVERIFY(run(update)); // the installation's role
        }
    }

    void registeredForTheShell()
    {
        TForm_Main_SystemManager::pRegister();
        std::unique_ptr<QWidget> opened(
            Registry::fCreateForm(QStringLiteral("TForm_Main_SystemManager"), nullptr).form);
        QVERIFY(qobject_cast<TForm_Main_SystemManager *>(opened.get()));
    }

    void scratchRowsOfTheUserAreReleased()
    {
        QVERIFY(run(QStringLiteral("INSERT INTO Tbl_Clr_TempExportation VALUES (1, 5), (1, 6), (2, 5)")));
        openForm();
        QCOMPARE(form->aclDeleteTempCellar->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Delete));
        form->aclDeleteTempCellar->trigger();
        QCOMPARE(fSqlValue(QStringLiteral("SELECT string_agg(Company || '/' || UserID, ' ' ORDER BY Company, "
                                          "UserID) FROM Tbl_Clr_TempExportation")),
                 QStringLiteral("1/6 2/5"));
    }
};

QTEST_MAIN(tst_SystemManager)
#include "tst_systemmanager.moc"
