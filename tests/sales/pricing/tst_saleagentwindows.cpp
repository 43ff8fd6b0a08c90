#include "FormMessages.h"
#include "ListAnswer.h"
#include "PdfText.h"
#include "TestDatabase.h"
#include "Unit_Sal_Settings.h"
#include "UserRoles.h"
#include "controls/MyEdit.h"
#include "data/DataSet.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "forms/ScriptedResponder.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_Main_Filter.h"
#include "forms/Unit_MultiList.h"
#include "pricing/Unit_Sal_SaleAgents.h"
#include "pricing/Unit_Sal_SaleAgentsData.h"
#include "session/Unit_DM_Main.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QListWidget>
#include <QScopeGuard>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
constexpr int Clerk = 3; // a sales clerk of company 1
} // namespace

// The agents and commission period windows walked as a fresh first administrator: an agent made from a
// person with the codes of its record, an agent in use opening only its active flag, a period saved and,
// once linked, opening only its active flag, and its agents, factors and conditions saved whole; each
// window fits a 1366x768 screen.
class tst_SaleAgentWindows : public QObject
{
    Q_OBJECT

    std::unique_ptr<TDM_Main> dm;

    static void pFits(QWidget &form)
    {
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QTest::qWait(20);
        QVERIFY2(form.frameGeometry().width() <= 1366 && form.frameGeometry().height() <= 768,
                 qPrintable(QStringLiteral("%1x%2")
                                .arg(form.frameGeometry().width())
                                .arg(form.frameGeometry().height())));
    }

    static void pSetCell(QTableWidget *grid, int row, int column, const QString &text)
    {
        grid->setItem(row, column, new QTableWidgetItem(text));
    }

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        Session.UserCode = 1;
        Session.CompanyIsPrimary = true;
        QVERIFY(fRun(
            QStringLiteral("INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany, IsPrimary) VALUES"
                           " (1, 'یک', 1) ON CONFLICT (CompanyID) DO UPDATE SET IsPrimary = 1")));
        pRegisterSalAgentForms();
    }

    void cleanupTestCase() { TestDatabase::pDrop(); }

    void init()
    {
        ScriptedResponder::start();
        QVERIFY(fRunAsSteps(QStringLiteral(
            "DELETE FROM Sal.Tbl_HeadCommission; DELETE FROM Sal.Tbl_ConditionCommission;"
            " DELETE FROM Sal.Tbl_SellerCommission; DELETE FROM Sal.Tbl_BelongCommission;"
            " DELETE FROM Sal.Tbl_DefineCommission; DELETE FROM Sal.Tbl_HeadDocument; DELETE FROM "
            "Sal.Tbl_DefineSeller;"
            " DELETE FROM Sal.Tbl_DefineBelong; DELETE FROM Sal.Tbl_DefineGroupBelong;"
            " DELETE FROM Tbl_Acc_DefinePersona WHERE RecNo IN (11, 12); TRUNCATE Tbl_Main_DefineAccessUser;"
            "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona, FamilyPersona, "
            "NationalCode)"
            " VALUES (1, 11, '11', 'علی', 'رضایی', '0012345678'), (1, 12, '12', 'مینا', 'کریمی', NULL);"
            "INSERT INTO Sal.Tbl_DefineGroupBelong (Company, RecNo, GroupCode, GroupName) VALUES (1, 1, '1', "
            "'اضافات');"
            "INSERT INTO Sal.Tbl_DefineBelong (Company, RecNo, RefGroup, BelongCode, BelongName, CalOrdering,"
            " IndexBelongType) VALUES (1, 1, 1, '101', 'حمل', 1, 1), (1, 2, 1, '102', 'تخفیف', 2, 2);"
            "INSERT INTO Tbl_Main_DefineAccessUser SELECT 1, 1, RecNo FROM Main.Tbl_SystemActionForms WHERE "
            "RecNo > 0;"
            "SELECT dbo.ManageDuplicatePK(1, 'Sal', t) FROM unnest(ARRAY['Tbl_DefineSeller', "
            "'Tbl_DefineCommission',"
            " 'Tbl_ConditionCommission', 'Tbl_BelongCommission']) t")));
        dm = std::make_unique<TDM_Main>();
        QVERIFY(dm->CADO_DefineAccessUser());
    }

    void cleanup()
    {
        dm.reset();
        ScriptedResponder::stop();
    }

    // The sales menu opens both windows by the names it asks, and the rights it shows them under are the
    // first administrator's.
    void reachableFromMenu()
    {
        QVERIFY(Registry::fHasForm(QStringLiteral("TForm_Sal_DefineSeller")));
        QVERIFY(Registry::fHasForm(QStringLiteral("TForm_Sal_DefineCommission")));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Main.Tbl_SystemActionForms WHERE RecNo IN"
                                       " (3153, 3001, 3154, 3002, 3155, 3162, 3165, 3167)")),
                 QStringLiteral("8"));
    }

    // An agent is made from a person: the person's national code comes and locks; a code of the wrong
    // length is refused; the company's word for an agent is the caption.
    void sellerWindow()
    {
        SalSession.SalTitleSeller = QStringLiteral("بازاریاب");
        TForm_Sal_DefineSeller form;
        pFits(form);
        QCOMPARE(form.windowTitle(), QStringLiteral("معرفي بازاریاب"));
        form.AclNew->trigger();
        QVERIFY(form.fEditing());
        form.MyEdit_SellerCode->setText(QStringLiteral("000001"));
        form.AclOk->trigger();
        QCOMPARE(fShownMessages(), QStringList{QStringLiteral("بازاریاب را انتخاب کنيد.")});
        ScriptedResponder::clear();
        form.pSetFormal(2, 11);
        QCOMPARE(form.MyEdit_Name->text(), QStringLiteral("علی رضایی"));
        QCOMPARE(form.MyEdit_NationalCode->text(), QStringLiteral("0012345678"));
        QVERIFY(form.MyEdit_NationalCode->isReadOnly());
        form.MyEdit_SellerCode->setText(QStringLiteral("00001"));
        form.AclOk->trigger();
        QCOMPARE(fShownMessages(), QStringList{QStringLiteral("فرمت استاندارد کد 6 رقمي مي باشد.")});
        ScriptedResponder::clear();
        form.MyEdit_SellerCode->setText(QStringLiteral("000001"));
        form.AclOk->trigger();
        QCOMPARE(fShownMessages(), QStringList());
        QVERIFY(!form.fEditing());
        QCOMPARE(
            fValue(QStringLiteral("SELECT SellerCode || ':' || RNPersona || ':' || NationalCode || ':' ||"
                                  " LockNational FROM Sal.Tbl_DefineSeller")),
            QStringLiteral("000001:11:0012345678:1"));

        // In use by a period, only the active flag opens; the server keeps the rest as well.
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Sal.Tbl_DefineCommission (Company, RecNo, CourseName, StartDate, EndDate) VALUES"
            " (1, 90, 'آزمون', '1403/01/01', '1403/12/29');"
            "INSERT INTO Sal.Tbl_SellerCommission (Company, RefRecNo, RefSeller) SELECT 1, 90, RecNo FROM"
            " Sal.Tbl_DefineSeller")));
        form.AclEdit->trigger();
        QVERIFY(form.fEditing());
        QVERIFY(form.MyEdit_SellerCode->isReadOnly());
        QVERIFY(!form.ComboBox_Kind->isEnabled());
        QVERIFY(form.CheckBox_IsActive->isEnabled());
        form.CheckBox_IsActive->setChecked(false);
        form.AclOk->trigger();
        QCOMPARE(fShownMessages(), QStringList());
        QCOMPARE(fValue(QStringLiteral("SELECT IsActive FROM Sal.Tbl_DefineSeller")), QStringLiteral("0"));
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        form.AclDelete->trigger();
        QCOMPARE(fShownMessages().value(0), QStringLiteral("واسط انتخابی در دوره پورسانت استفاده شده است."));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Sal.Tbl_DefineSeller")), QStringLiteral("1"));
        SalSession.SalTitleSeller = QStringLiteral("عامل فروش");
    }

    // The agent's person picker offers «افزودن آیتم جدید به لیست» (the persons window) to a user who may
    // make a person, as the customer's does: a workshop's contractor is often a person not yet made.
    void sellerPersonPickerOffersAdd_data()
    {
        QTest::addColumn<bool>("mayAdd");
        QTest::newRow("may add persons") << true;
        QTest::newRow("may not") << false;
    }
    void sellerPersonPickerOffersAdd()
    {
        QFETCH(bool, mayAdd);
        if (!mayAdd) {
            // The right with its twins (the budget tree's), each of which gives it.
            QVERIFY(fRun(
                QStringLiteral("DELETE FROM Tbl_Main_DefineAccessUser WHERE StateIndex = 416 OR "
                               "StateIndex IN (SELECT Twin FROM Main.Tbl_RightTwins WHERE RightNo = 416)")));
            QVERIFY(dm->CADO_DefineAccessUser());
        }
        TForm_Sal_DefineSeller form;
        form.show();
        form.AclNew->trigger();
        bool offered = !mayAdd;
        int listed = -1;
        pAnswerNextList([&](TForm_MultiList &list) {
            offered = list.AclAdd->isVisible();
            listed = list.ADO_MultiList->recordCount();
            return false;
        });
        ScriptedResponder::stop();
        form.AclSelectFormal->trigger();
        ScriptedResponder::start();
        QCOMPARE(offered, mayAdd);
        QCOMPARE(listed, 2);
        form.AclUndo->trigger();
    }

    // Every filter the server keeps shows in the conditions window under its own column, and a save from
    // the window keeps them all (an edit of the range alone takes none away).
    void conditionFilters()
    {
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Sal.Tbl_DefineDeliverySite (Company, RecNo, SiteCode, SiteName) VALUES (1, 31, "
            "'31', 'انبار"
            " شرق') ON CONFLICT DO NOTHING;"
            "INSERT INTO Tbl_Main_Geography (Company, Child, Parent, Name) VALUES (1, 932, 32, 'تبریز')"
            " ON CONFLICT DO NOTHING;"
            "INSERT INTO Sal.Tbl_DefineProcess (Company, RecNo, ProcessCode, ProcessName) VALUES (1, 33, "
            "'33',"
            " 'پخش') ON CONFLICT DO NOTHING;"
            "INSERT INTO Sal.Tbl_DefineSaleMethod (Company, RecNo, MethodCode, MethodName) VALUES (1, 34, "
            "'34',"
            " 'نقدی') ON CONFLICT DO NOTHING;"
            "INSERT INTO Sal.Tbl_GroupCustomer (Company, RecNo, IndexKind, RNChild, GroupCode, GroupName) "
            "VALUES"
            " (1, 35, 1, 0, '', 'عمده') ON CONFLICT DO NOTHING;"
            "INSERT INTO Sal.Tbl_GroupObject (Company, RecNo, RNChild, GroupCode, GroupName) VALUES (1, 36, "
            "0,"
            " '', 'لوازم') ON CONFLICT DO NOTHING;"
            "INSERT INTO Tbl_Clr_DefineScruple (RecNo, Company, NameScruple) VALUES (137, 1, 'جعبه بزرگ')"
            " ON CONFLICT DO NOTHING;"
            "INSERT INTO Tbl_Clr_DefineObject (Company, RecNo, CodeObject, NameObject, RNScruple, Each, "
            "Equal)"
            " VALUES (1, 38, '38', 'لامپ', 137, 1, 1) ON CONFLICT DO NOTHING;"
            "INSERT INTO Sal.Tbl_DefineCommission (Company, RecNo, CourseName, StartDate, EndDate) VALUES"
            " (1, 91, 'پاییز', '1403/07/01', '1403/09/30');"
            "INSERT INTO Sal.Tbl_ConditionCommission (Company, DRecNo, RefRecNo, Row, RefDeliverySite, "
            "RefCity,"
            " RefProcess, RefSaleMethod, RefGroupCustomer, RefGroupObject, RefObject, RefScruple, Low, High, "
            "Amount)"
            " VALUES (1, 9101, 91, 1, 31, 32, 33, 34, 35, 36, 38, 137, 0, 500, 2)")));
        TForm_Sal_ConditionCommission conditions(91, 1, QStringLiteral("پاییز"), 2, 2);
        pFits(conditions);
        using C = TForm_Sal_ConditionCommission;
        QCOMPARE(conditions.Grid_Condition->columnCount(), 16);
        QStringList shown;
        for (int column : {C::ColDeliverySite, C::ColCity, C::ColProcess, C::ColSaleMethod,
                           C::ColGroupCustomer, C::ColGroupObject, C::ColScruple})
            shown << conditions.Grid_Condition->horizontalHeaderItem(column)->text() + u'=' +
                         conditions.Grid_Condition->item(0, column)->text();
        QCOMPARE(
            shown.join(u','),
            QStringLiteral("محل تحويل=انبار شرق,شهر=تبریز,عنوان فرايند=پخش,نحوه فروش=نقدی,گروه مشتري=عمده,"
                           "گروه کالا=لوازم,واحد سنجش=جعبه بزرگ"));
        conditions.AclEdit->trigger();
        pSetCell(conditions.Grid_Condition, 0, C::ColHigh, QStringLiteral("600"));
        conditions.AclOk->trigger();
        QCOMPARE(fShownMessages(), QStringList());
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT concat_ws(',', DRecNo, RefDeliverySite, RefCity, RefProcess, RefSaleMethod,"
                     " RefGroupCustomer, RefGroupObject, RefScruple, High::float8) FROM "
                     "Sal.Tbl_ConditionCommission"
                     " WHERE RefRecNo = 91")),
                 QStringLiteral("9101,31,32,33,34,35,36,137,600"));
    }

    // «لیست» (F7) on a condition's cell, as a clerk: the list offers the company's active rows of the column
    // (an item's units for a unit column), the row chosen fills the cell, and an item brings its main unit.
    void conditionPickers_data()
    {
        using C = TForm_Sal_ConditionCommission;
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("inactive");
        QTest::newRow("delivery site") << int(C::ColDeliverySite) << QStringLiteral("SiteName") << QStringLiteral("انبار غرب")
                                       << QStringLiteral("انبار بسته");
        QTest::newRow("process") << int(C::ColProcess) << QStringLiteral("ProcessName") << QStringLiteral("پخش غرب") << QStringLiteral("پخش بسته");
        QTest::newRow("sale method") << int(C::ColSaleMethod) << QStringLiteral("MethodName") << QStringLiteral("اقساطی")
                                     << QStringLiteral("امانی");
        QTest::newRow("sale centre") << int(C::ColSaleCenter) << QStringLiteral("SaleCenterName")
                                     << QStringLiteral("مرکز غرب") << QString();
        QTest::newRow("customer") << int(C::ColCustomer) << QStringLiteral("CustomerName") << QStringLiteral("سارا احمدی") << QString();
        QTest::newRow("item") << int(C::ColObject) << QStringLiteral("NameObject") << QStringLiteral("لامپ بزرگ") << QStringLiteral("لامپ کهنه");
        QTest::newRow("reward item") << int(C::ColObjectA) << QStringLiteral("NameObject") << QStringLiteral("لامپ بزرگ")
                                     << QStringLiteral("لامپ کهنه");
        QTest::newRow("unit") << int(C::ColScruple) << QStringLiteral("NameScruple") << QStringLiteral("کارتن لامپ") << QString();
        QTest::newRow("reward unit") << int(C::ColScrupleA) << QStringLiteral("NameScruple") << QStringLiteral("کارتن لامپ") << QString();
    }

    void conditionPickers()
    {
        using C = TForm_Sal_ConditionCommission;
        QFETCH(int, column);
        QFETCH(QString, field);
        QFETCH(QString, chosen);
        QFETCH(QString, inactive);
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Sal.Tbl_DefineDeliverySite (Company, RecNo, SiteCode, SiteName, IsActive) VALUES"
            " (1, 41, '41', 'انبار غرب', 1), (1, 42, '42', 'انبار بسته', 0) ON CONFLICT DO NOTHING;"
            "INSERT INTO Sal.Tbl_DefineProcess (Company, RecNo, ProcessCode, ProcessName, IsActive) VALUES"
            " (1, 43, '43', 'پخش غرب', 1), (1, 44, '44', 'پخش بسته', 0) ON CONFLICT DO NOTHING;"
            "INSERT INTO Sal.Tbl_DefineSaleMethod (Company, RecNo, MethodCode, MethodName, IsActive) VALUES"
            " (1, 45, '45', 'اقساطی', 1), (1, 46, '46', 'امانی', 0) ON CONFLICT DO NOTHING;"
            "INSERT INTO Tbl_Acc_DefineCostCenter (Company, RecNo, CodeCostCenter, NameCostCenter, IndexTypeTask)"
            " VALUES (1, 470, '47', 'مرکز غرب', 1) ON CONFLICT DO NOTHING;"
            "INSERT INTO Sal.Tbl_DefineSaleCenter (Company, RecNo, RefFormal, SaleCenterCode) VALUES"
            " (1, 47, 470, '47') ON CONFLICT DO NOTHING;"
            "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona, FamilyPersona) VALUES"
            " (1, 13, '13', 'سارا', 'احمدی') ON CONFLICT DO NOTHING;"
            "INSERT INTO Sal.Tbl_DefineCustomer (Company, RecNo, RefFormal, CustomerCode) VALUES"
            " (1, 48, 13, '000048') ON CONFLICT DO NOTHING;"
            "INSERT INTO Tbl_Clr_DefineScruple (RecNo, Company, NameScruple) VALUES (9149, 1, 'عدد لامپ'),"
            " (9150, 1, 'کارتن لامپ') ON CONFLICT DO NOTHING;"
            "INSERT INTO Tbl_Clr_DefineObject (Company, RecNo, CodeObject, NameObject, RNScruple, RNSecScruple,"
            " Each, Equal, Active) VALUES (1, 51, '51', 'لامپ بزرگ', 9149, 9150, 1, 10, 1),"
            " (1, 52, '52', 'لامپ کهنه', 9149, NULL, 0, 0, 0) ON CONFLICT DO NOTHING;"
            "INSERT INTO Sal.Tbl_DefineCommission (Company, RecNo, CourseName, StartDate, EndDate) VALUES"
            " (1, 92, 'زمستان', '1403/10/01', '1403/12/29')")));
        pAddUser(Clerk, QStringLiteral("فروشنده"), Password);
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        pSetRightsLookup([](int, int, int) { return true; });
        const auto restore = qScopeGuard([] {
            pSetRightsLookup({});
            pRestoreInstallation();
            QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Main_DefineUser WHERE UserID = ?"), {Clerk}));
            pDropRoles();
        });
        TForm_Sal_ConditionCommission conditions(92, 3, QStringLiteral("زمستان"), 2, 2);
        conditions.AclEdit->trigger();
        QVERIFY(conditions.fEditing());
        // Chooses name in the list a column's F7 opens; what the list offered, by name.
        const auto pick = [&conditions](int at, const QString &field, const QString &name) {
            QStringList offered;
            QTimer::singleShot(0, qApp, [&offered, field, name] {
                auto *list = qobject_cast<TForm_MultiList *>(QApplication::activeModalWidget());
                if (!list) return;
                for (int row = 0; row < list->ADO_MultiList->recordCount(); ++row)
                    offered << list->ADO_MultiList->valueAt(row, field).toString();
                list->ADO_MultiList->locate({field}, {name}) ? list->AclOk->trigger() : list->reject();
            });
            conditions.Grid_Condition->setCurrentCell(0, at);
            conditions.AclShowList->trigger();
            return offered;
        };
        // A unit column lists the units of its row's item.
        if (column == C::ColScruple) pick(C::ColObject, QStringLiteral("NameObject"), QStringLiteral("لامپ بزرگ"));
        if (column == C::ColScrupleA) pick(C::ColObjectA, QStringLiteral("NameObject"), QStringLiteral("لامپ بزرگ"));
        const QStringList offered = pick(column, field, chosen);
        QVERIFY2(offered.contains(chosen), qPrintable(offered.join(u',')));
        if (!inactive.isEmpty()) QVERIFY2(!offered.contains(inactive), qPrintable(offered.join(u',')));
        QVERIFY(conditions.Grid_Condition->item(0, column));
        QCOMPARE(conditions.Grid_Condition->item(0, column)->text(), chosen);
        if (column == C::ColObject)
            QCOMPARE(conditions.Grid_Condition->item(0, C::ColScruple)->text(), QStringLiteral("عدد لامپ"));
        QCOMPARE(fShownMessages(), QStringList());
        conditions.AclUndo->trigger();
    }

    // The agents list prints over its shipped template, under its own print code, and goes to a workbook
    // with each agent's address.
    void sellerPrintAndExport()
    {
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Sal.Tbl_DefineSeller (Company, RecNo, SellerCode, RNPersona) VALUES (1, 1, "
            "'000001', 11);"
            "INSERT INTO Tbl_Main_Geography (Company, Child, Parent, Name) VALUES (1, 932, 32, 'تبریز')"
            " ON CONFLICT DO NOTHING;"
            "INSERT INTO Sal.Tbl_InfoSeller (Company, RecNo, RefSeller, Tel, RefCity, Address) VALUES"
            " (1, 1, 1, '0411', 32, 'خیابان امام')")));
        Registry::fCallHook(QStringLiteral("TForm_Sal_Main.ConfigPrintTable"));
        const QString name = fValue(QStringLiteral(
            "SELECT FormName FROM Tbl_Main_PrintManagement WHERE Company = 1 AND Code = 3028"));
        QCOMPARE(name, QStringLiteral("Rep_Sal_DefineSeller"));
        QVERIFY(QDir(qEnvironmentVariable("TARVANEL_REPORTS")).exists(name + QStringLiteral(".fr3")));
        TForm_Sal_DefineSeller form;
        pFits(form);
        QVERIFY(form.AclPrintPreview && form.AclExportTo);
        QCOMPARE(fValue(QStringLiteral(
                            "SELECT string_agg(concat_ws('|', SellerCode, SellerName, Active, Tel, City,"
                            " Address), ';') FROM (") +
                            SalAgentsData::fExportSql() + QStringLiteral(") e"),
                        {1}),
                 QStringLiteral("000001|علی رضایی|فعال|0411|تبریز|خیابان امام"));
        // Printed over the shipped template.
        {
            QTemporaryDir dir;
            const QString pdf = dir.filePath(QStringLiteral("agents.pdf"));
            ScriptedResponder::clear();
            ScriptedResponder::queueAnswer(pdf);
            form.AclPrinting->trigger();
            const QString text = fPdfText(pdf).simplified();
            for (const QString &shown : QStringList{"معرفي واسط فروش", "000001", "علی رضایی", "فعال"})
                QVERIFY2(text.contains(fFoldedText(shown)), qPrintable(shown + u'\n' + text));
        }
        // The export window opens over those rows (the responder notes it instead of showing it).
        ScriptedResponder::clear();
        form.AclExportTo->trigger();
        QStringList shown;
        for (const ShownDialog &d : ScriptedResponder::shown())
            shown << d.kind + u':' + d.caption;
        QCOMPARE(shown, QStringList{QStringLiteral("Form:ارسال اطلاعات به")});
    }

    // The advanced search keeps the agents whose name or supplementary rows meet it, bound as typed.
    void sellerSearch()
    {
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Sal.Tbl_DefineSeller (Company, RecNo, SellerCode, RNPersona) VALUES (1, 1, '000001',"
            " 11), (1, 2, '000002', 12);"
            "INSERT INTO Sal.Tbl_InfoSeller (Company, RecNo, RefSeller, Tel) VALUES (1, 1, 2, '0411')")));
        TForm_Sal_DefineSeller form;
        QCOMPARE(form.ADO_List->recordCount(), 2);
        const auto search = [&form](const QString &typed) {
            TForm_Main_Filter &dialog = form.fFilterDialog();
            auto *name = dialog.findChild<TMyEdit *>(QStringLiteral("MyEdit_Des1"));
            if (!name) return QStringLiteral("no name item");
            name->setText(typed);
            dialog.AclOk->trigger();
            QStringList codes;
            for (int row = 0; row < form.ADO_List->recordCount(); ++row)
                codes << form.ADO_List->valueAt(row, QStringLiteral("SellerCode")).toString();
            return codes.join(u' ');
        };
        QCOMPARE(search(QStringLiteral("کریمی")), QStringLiteral("000002"));
        QCOMPARE(search(QStringLiteral("x' OR '1'='1")), QString());
        QCOMPARE(fShownMessages(), QStringList());
    }

    // A period is saved; with agents it opens only its active flag; its agents, factors and conditions are
    // saved from their windows, and refused once a calculation exists.
    void periodWindows()
    {
        QVERIFY(fRun(QStringLiteral("INSERT INTO Sal.Tbl_DefineSeller (Company, RecNo, SellerCode, RNPersona)"
                                    " VALUES (1, 1, '000001', 11), (1, 2, '000002', 12)")));
        TForm_Sal_DefineCommission form;
        pFits(form);
        form.AclNew->trigger();
        form.MyEdit_CourseName->setText(QStringLiteral("بهار"));
        form.MyEdit_StartDate->setText(QStringLiteral("1403/03/01"));
        form.MyEdit_EndDate->setText(QStringLiteral("1403/01/01"));
        form.AclOk->trigger();
        QCOMPARE(fShownMessages(),
                 QStringList{QStringLiteral("تاریخ پایان باید بزرگتر از تاریخ شروع باشد.")});
        ScriptedResponder::clear();
        form.MyEdit_EndDate->setText(QStringLiteral("1403/03/31"));
        form.ComboBox_Calculation->setCurrentIndex(0);
        form.AclOk->trigger();
        QCOMPARE(fShownMessages(), QStringList());
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT CourseName || StartDate || EndDate || IsActive || IsTerminate ||"
                     " IsDisproof || IndexPeriod || IndexCalculation FROM Sal.Tbl_DefineCommission")),
                 QStringLiteral("بهار1403/03/011403/03/3111111"));
        const int period = fValue(QStringLiteral("SELECT RecNo FROM Sal.Tbl_DefineCommission")).toInt();

        {
            TForm_Sal_SellerCommission agents(period, QStringLiteral("بهار"), &form);
            pFits(agents);
            QCOMPARE(agents.windowTitle(), QStringLiteral("واسط های مرتبط با دوره بهار"));
            QCOMPARE(agents.ListBox_All->count(), 2);
            agents.AclEdit->trigger();
            agents.AclSelectAll->trigger();
            agents.AclOk->trigger();
            QCOMPARE(fShownMessages(), QStringList());
            QCOMPARE(agents.ListBox_Chosen->count(), 2);
        }
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Sal.Tbl_SellerCommission")),
                 QStringLiteral("2"));
        {
            TForm_Sal_BelongCommission factors(period, &form);
            pFits(factors);
            QCOMPARE(factors.CheckListBox_Add->count(), 1);
            QCOMPARE(factors.CheckListBox_Sub->count(), 1);
            factors.AclEdit->trigger();
            factors.CheckListBox_Sub->item(0)->setCheckState(Qt::Checked);
            factors.AclOk->trigger();
            QCOMPARE(fShownMessages(), QStringList());
        }
        QCOMPARE(
            fValue(QStringLiteral("SELECT string_agg(RefBelong::text, ',') FROM Sal.Tbl_BelongCommission")),
            QStringLiteral("2"));
        {
            TForm_Sal_ConditionCommission conditions(period, 1, QStringLiteral("بهار"), 2, 1, &form);
            pFits(conditions);
            conditions.AclEdit->trigger();
            QCOMPARE(conditions.Grid_Condition->rowCount(), 1);
            pSetCell(conditions.Grid_Condition, 0, TForm_Sal_ConditionCommission::ColLow,
                     QStringLiteral("0"));
            pSetCell(conditions.Grid_Condition, 0, TForm_Sal_ConditionCommission::ColHigh,
                     QStringLiteral("1,000,000"));
            pSetCell(conditions.Grid_Condition, 0, TForm_Sal_ConditionCommission::ColAmount,
                     QStringLiteral("2"));
            conditions.AclAdd->trigger();
            QCOMPARE(conditions.Grid_Condition->item(1, TForm_Sal_ConditionCommission::ColHigh)->text(),
                     QStringLiteral("1,000,000"));
            QCOMPARE(conditions.Grid_Condition->item(1, TForm_Sal_ConditionCommission::ColRow)->text(),
                     QStringLiteral("2"));
            pSetCell(conditions.Grid_Condition, 1, TForm_Sal_ConditionCommission::ColAmount,
                     QStringLiteral("100.5"));
            conditions.AclOk->trigger();
            QCOMPARE(fShownMessages().value(0), QStringLiteral("درصد نمی تواند بزرگتر از 100 باشد."));
            ScriptedResponder::clear();
            QVERIFY(conditions.fEditing());
            pSetCell(conditions.Grid_Condition, 1, TForm_Sal_ConditionCommission::ColAmount,
                     QStringLiteral("3"));
            conditions.AclOk->trigger();
            QCOMPARE(fShownMessages(), QStringList());
            QCOMPARE(conditions.Grid_Condition->rowCount(), 2);
        }
        QCOMPARE(
            fValue(QStringLiteral("SELECT string_agg(Row || ':' || High::float8 || ':' || Amount::float8, ','"
                                  " ORDER BY Row) FROM Sal.Tbl_ConditionCommission")),
            QStringLiteral("1:1000000:2,2:1000000:3"));

        // Linked, the period opens only its active flag, and stays.
        form.AclEdit->trigger();
        QVERIFY(form.fEditing());
        QVERIFY(form.MyEdit_CourseName->isReadOnly());
        QVERIFY(!form.ComboBox_Period->isEnabled());
        form.AclUndo->trigger();
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        form.AclDelete->trigger();
        QCOMPARE(fShownMessages().value(0), QStringLiteral("اطلاعات آیتم برای دوره پورسانت وارد شده است."));
        ScriptedResponder::clear();

        // Calculated, its agents and conditions refuse an edit.
        QVERIFY(fRun(
            QStringLiteral("INSERT INTO Sal.Tbl_HeadCommission (Company, RecNo, FiscalYear, RefCommission,"
                           " StartDate, EndDate) VALUES (1, 1, '1403/01/01', %1, '1403/03/01', '1403/03/31')")
                .arg(period)));
        TForm_Sal_SellerCommission agents(period, QStringLiteral("بهار"), &form);
        agents.AclEdit->trigger();
        QCOMPARE(fShownMessages(),
                 QStringList{QStringLiteral("از دوره انتخابی در محاسبه پورسانت استفاده شده است.")});
        QVERIFY(!agents.fEditing());
    }

    // A customer's agent is chosen in «لیست واسط فروش»: the company's active agents not yet the customer's,
    // a node's own agent offered again when it is edited; an edit puts the one chosen in the node.
    void customerAgentPicked()
    {
        QVERIFY(fRun(QStringLiteral(
            "DELETE FROM Sal.Tbl_SellerCustomer; DELETE FROM Sal.Tbl_DefineCustomer WHERE RecNo = 21;"
            "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona, FamilyPersona) VALUES"
            " (1, 14, '14', 'رضا', 'نوری') ON CONFLICT DO NOTHING;"
            "INSERT INTO Sal.Tbl_DefineSeller (Company, RecNo, SellerCode, RNPersona, IsActive) VALUES"
            " (1, 1, '000001', 11, 1), (1, 2, '000002', 12, 1), (1, 3, '000003', 14, 0);"
            "INSERT INTO Sal.Tbl_DefineCustomer (Company, RecNo, CustomerCode, RefFormal) VALUES (1, 21, "
            "'000021', 12);"
            "SELECT dbo.ManageDuplicatePK(1, 'Sal', 'Tbl_SellerCustomer')")));
        // The next case's set-up removes the agents the nodes name.
        const auto undo = qScopeGuard([] { QVERIFY(fRun(QStringLiteral("DELETE FROM Sal.Tbl_SellerCustomer"))); });
        TForm_Sal_SellerCustomer form;
        form.pManagerForm(21, QStringLiteral("مینا کریمی"));
        // Chooses the agent of that code; what the list offered, by code.
        const auto pick = [&form](const QString &code) {
            QStringList offered;
            QTimer::singleShot(0, qApp, [&offered, code] {
                auto *list = qobject_cast<TForm_MultiList *>(QApplication::activeModalWidget());
                if (!list) return;
                for (int row = 0; row < list->ADO_MultiList->recordCount(); ++row)
                    offered << list->ADO_MultiList->valueAt(row, QStringLiteral("SellerCode")).toString();
                list->ADO_MultiList->locate({QStringLiteral("SellerCode")}, {code}) ? list->AclOk->trigger()
                                                                                    : list->reject();
            });
            form.AclSelectSeller->trigger();
            offered.sort();
            return offered.join(u' ');
        };
        form.AclNew->trigger();
        QCOMPARE(pick(QStringLiteral("000002")), QStringLiteral("000001 000002"));
        QCOMPARE(form.MyEdit_SellerCode->text(), QStringLiteral("000002"));
        form.AclOk->trigger();
        QCOMPARE(fShownMessages(), QStringList());
        form.AclNew->trigger();
        QCOMPARE(pick(QString()), QStringLiteral("000001"));
        form.AclUndo->trigger();
        form.TreeView->setCurrentItem(form.TreeView->topLevelItem(0));
        form.AclEdit->trigger();
        QCOMPARE(pick(QStringLiteral("000001")), QStringLiteral("000001 000002"));
        form.AclOk->trigger();
        QCOMPARE(fShownMessages(), QStringList());
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(RefSeller::text, ',') FROM Sal.Tbl_SellerCustomer")),
                 QStringLiteral("1"));
        QCOMPARE(form.TreeView->topLevelItem(0)->text(0), QStringLiteral("علی رضایی"));
    }

    // A customer's agents: a main agent and a sub-agent under it; the main one cannot go while the sub-agent
    // is there; the search takes "%" as a letter.
    void customerTree()
    {
        QVERIFY(fRun(QStringLiteral(
            "DELETE FROM Sal.Tbl_SellerCustomer; DELETE FROM Sal.Tbl_DefineCustomer WHERE RecNo = 21;"
            "INSERT INTO Sal.Tbl_DefineSeller (Company, RecNo, SellerCode, RNPersona) VALUES (1, 1, "
            "'000001', 11),"
            " (1, 2, '000002', 12);"
            "INSERT INTO Sal.Tbl_DefineCustomer (Company, RecNo, CustomerCode, RefFormal) VALUES (1, 21, "
            "'000021', 12);"
            "SELECT dbo.ManageDuplicatePK(1, 'Sal', 'Tbl_SellerCustomer')")));
        QVERIFY(Registry::fHasHook(QStringLiteral("TForm_Sal_SellerCustomer.pManagerForm")));
        TForm_Sal_SellerCustomer form;
        form.pManagerForm(21, QStringLiteral("مینا کریمی"));
        pFits(form);
        QCOMPARE(form.windowTitle(), QStringLiteral("واسط های فروش به مینا کریمی"));
        form.AclNewSec->trigger();
        QCOMPARE(fShownMessages(), QStringList{QStringLiteral("ابتدا واسط اصلی را معرفی کنید.")});
        ScriptedResponder::clear();
        form.AclNew->trigger();
        QVERIFY(form.fEditing());
        form.AclOk->trigger();
        QCOMPARE(fShownMessages(), QStringList{QStringLiteral("لطفا واسط فروش را وارد کنيد.")});
        ScriptedResponder::clear();
        form.MyEdit_SellerCode->setProperty("seller", 1);
        form.AclOk->trigger();
        QCOMPARE(fShownMessages(), QStringList());
        QCOMPARE(form.TreeView->topLevelItemCount(), 1);
        form.AclNewSec->trigger();
        form.MyEdit_SellerCode->setProperty("seller", 2);
        form.AclOk->trigger();
        QCOMPARE(fShownMessages(), QStringList());
        QCOMPARE(form.TreeView->topLevelItem(0)->childCount(), 1);
        // The tree's menu folds and opens it whole.
        QCOMPARE(form.TreeView->actions().size(), 2);
        form.TreeView->actions().at(1)->trigger();
        QVERIFY(!form.TreeView->topLevelItem(0)->isExpanded());
        form.TreeView->actions().at(0)->trigger();
        QVERIFY(form.TreeView->topLevelItem(0)->isExpanded());
        QCOMPARE(
            fValue(QStringLiteral("SELECT string_agg(RefSeller || '=' || (Router = '{' || RecNo || '}'), ','"
                                  " ORDER BY Router) FROM Sal.Tbl_SellerCustomer")),
            QStringLiteral("1=true,2=false"));
        form.TreeView->setCurrentItem(form.TreeView->topLevelItem(0));
        QVERIFY(!form.AclDelete->isEnabled());
        QVERIFY(form.fFind(QStringLiteral("کریمی")));
        QCOMPARE(form.TreeView->currentItem()->text(0), QStringLiteral("مینا کریمی"));
        QVERIFY(!form.fFind(QStringLiteral("%")));
        form.AclDelete->trigger();
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Sal.Tbl_SellerCustomer")), QStringLiteral("1"));
    }
};

QTEST_MAIN(tst_SaleAgentWindows)
#include "tst_saleagentwindows.moc"
