#include "FormMessages.h"
#include "TestDatabase.h"
#include "UserRoles.h"
#include "controls/MyEdit.h"
#include "controls/TreeModel.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "forms/ScriptedResponder.h"
#include "master/Unit_Sal_DefineService.h"
#include "master/Unit_Sal_GroupService.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QTest>
#include <QTreeView>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
constexpr int Manager = 2;  // every right of the two windows, company 1
constexpr int Retitler = 3; // those and the right to retitle what is in use (36)
const QList<int> Rights{3051, 3052, 3053, 3054, 3055, 3056, 3057, 3058, 3059, 3262, 3263};

// Units 101 (kind 5) and 102; service codes of six characters.
const QString Base = QStringLiteral(
    "DELETE FROM Sal.Tbl_HeadDocument; TRUNCATE Sal.Tbl_GroupServiceDetail, Sal.Tbl_GroupService;"
    "DELETE FROM Sal.Tbl_DefineService; DELETE FROM Sal.Tbl_DefineForm; DELETE FROM Tbl_Clr_DefineScruple;"
    "INSERT INTO Tbl_Clr_DefineScruple (Company, RecNo, NameScruple, IndexMeasure) VALUES (1, 101, 'عدد', 5),"
    " (1, 102, 'ساعت', 1);"
    "INSERT INTO Sal.Tbl_DefineForm (Company, RecNo, IndexKind, FormCode, FormName, IndexSpecial) VALUES"
    " (1, 11, 3001, '01', 'پیش فاکتور', 1);"
    "DELETE FROM Main.Tbl_SystemManager WHERE Company = 1;"
    "INSERT INTO Main.Tbl_SystemManager (Company, SalLenService) VALUES (1, 6);");

// The tree: root 1 > 10 "1" (provided) > 11 "101" with service 1; 12 "2" (received) with service 3; service
// 4 of kind 1 is in no group.
const QString Services = QStringLiteral(
    "INSERT INTO Sal.Tbl_GroupService (Company, RecNo, RNChild, GroupCode, GroupName, KindService) VALUES"
    " (1, 1, 0, '', 'گروه خدمات', 0), (1, 10, 1, '1', 'نصب', 2), (1, 11, 10, '101', 'نصب شبکه', 2),"
    " (1, 12, 1, '2', 'حمل', 1);"
    "INSERT INTO Sal.Tbl_DefineService (Company, RecNo, ServiceCode, ServiceName, RNScruple, KindService) "
    "VALUES"
    " (1, 1, '101001', 'نصب کابل', 101, 2), (1, 3, '200001', 'حمل بار', 101, 1), (1, 4, '900001', 'بی گروه',"
    " 101, 1);"
    "INSERT INTO Sal.Tbl_GroupServiceDetail (Company, RecNo, RefService, RefGroup) VALUES (1, 1, 1, 11),"
    " (1, 3, 3, 12);"
    "SELECT dbo.ManageDuplicatePK(1, 'Sal', t) FROM unnest(ARRAY['Tbl_GroupService', 'Tbl_DefineService',"
    " 'Tbl_GroupServiceDetail']) t;");

QString fGroups()
{
    return fValue(
        QStringLiteral("SELECT string_agg(concat_ws(':', GroupCode, GroupName, KindService, Base), ' '"
                       " ORDER BY GroupCode) FROM Sal.Tbl_GroupService WHERE Company = 1"));
}

void pFits(QWidget &form)
{
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QVERIFY2(
        form.frameGeometry().width() <= 1366 && form.frameGeometry().height() <= 768,
        qPrintable(
            QStringLiteral("%1x%2").arg(form.frameGeometry().width()).arg(form.frameGeometry().height())));
    form.hide();
}
} // namespace

// The service groups and services windows as a services manager of company 1: codes and kinds of the tree,
// members or sub-groups, the services of one kind with their codes, and what a used service keeps.
class tst_SaleServiceWindows : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        ScriptedResponder::start();
        pSetRightsLookup([](int userId, int company, int right) {
            return fValue(QStringLiteral("SELECT count(*) FROM Tbl_Main_DefineAccessUser WHERE UserID = ? AND"
                                         " Company = ? AND StateIndex = ?"),
                          {userId, company, right}) == QLatin1String("1");
        });
        QVERIFY(
            fRun(QStringLiteral("INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'یک')"
                                " ON CONFLICT DO NOTHING")));
        pAddUser(Manager, QStringLiteral("مدیر خدمات"), Password, Rights);
        pAddUser(Retitler, QStringLiteral("پشتیبان"), Password, Rights + QList<int>{36});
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
        QVERIFY(fRunAsSteps(Base));
        QCOMPARE(fConnectAs(1, Manager, Password), QString());
        Session.CompanyCode = 1;
        Session.UserCode = Manager;
        Session.CompanyIsPrimary = true;
        ScriptedResponder::clear();
    }

    void groupTree()
    {
        TForm_Sal_GroupService form;
        pFits(form);
        QVERIFY(!form.AclPrintPreview->isVisible());
        QVERIFY(form.MyEdit_Code->isReadOnly());
        // The empty tree got its root; the root's children are 1, 2, ... with the kind chosen, none for none.
        QCOMPARE(form.Model->fNodeCount(), 1);
        const int root = form.fSelectedKey();
        const auto add = [&](int parent, const QString &name, int kindEntry) {
            QVERIFY(form.fSelectNode(parent));
            form.AclNew->trigger();
            QVERIFY(form.fEditing());
            QCOMPARE(form.ComboBox_KindService->currentIndex(), -1);
            form.MyEdit_Name->setText(name);
            form.MyEdit_NameEN->setText(name + QStringLiteral(" EN"));
            form.ComboBox_KindService->setCurrentIndex(kindEntry);
            form.AclOk->trigger();
            QCOMPARE(fShownMessages(), QStringList());
        };
        add(root, QStringLiteral("نصب"), 1);
        add(root, QStringLiteral("حمل"), -1);
        const auto key = [](const QString &code) {
            return fValue(QStringLiteral("SELECT RecNo FROM Sal.Tbl_GroupService WHERE GroupCode = ?"),
                          {code})
                .toInt();
        };
        // Below a child of the root the parent's kind holds, whatever the list shows.
        add(key(QStringLiteral("1")), QStringLiteral("نصب شبکه"), 0);
        QCOMPARE(fGroups(), QStringLiteral(":گروه خدمات:0:0 1:نصب:2:0 101:نصب شبکه:2:1 2:حمل:0:1"));
        QCOMPARE(
            fValue(QStringLiteral("SELECT GroupNameEN FROM Sal.Tbl_GroupService WHERE GroupCode = '101'")),
            QStringLiteral("نصب شبکه EN"));
        // The kind of a child of the root changed: its subtree follows.
        QVERIFY(form.fSelectNode(key(QStringLiteral("1"))));
        QCOMPARE(form.ComboBox_KindService->currentIndex(), 1);
        form.AclEdit->trigger();
        form.ComboBox_KindService->setCurrentIndex(0);
        form.AclOk->trigger();
        QCOMPARE(fGroups(), QStringLiteral(":گروه خدمات:0:0 1:نصب:1:0 101:نصب شبکه:1:1 2:حمل:0:1"));
        // A group with services takes no sub-group, and one with sub-groups no services.
        QVERIFY(
            fRun(QStringLiteral("INSERT INTO Sal.Tbl_DefineService (Company, RecNo, ServiceCode, ServiceName,"
                                " RNScruple, KindService) VALUES (1, 50, '101001', 'نصب کابل', 101, 1)")));
        QVERIFY(form.fSelectNode(key(QStringLiteral("101"))));
        QCOMPARE(form.fAddMembers({50}), 1);
        QCOMPARE(form.ADO_Members->asString(QStringLiteral("RouterName")),
                 QStringLiteral("گروه خدمات->نصب->نصب شبکه"));
        form.AclNew->trigger();
        QCOMPARE(fShownMessages(), QStringList{QStringLiteral("برای شاخه انتخابی خدمات معرفی شده است.")});
        QVERIFY(!form.fEditing());
        ScriptedResponder::clear();
        QVERIFY(form.fSelectNode(key(QStringLiteral("1"))));
        QCOMPARE(form.ADO_Members->recordCount(), 1);
        QCOMPARE(form.fAddMembers({50}), 0);
        QCOMPARE(fShownMessages(), QStringList{QStringLiteral("برای شاخه انتخابی زیر شاخه معرفی شده است.")});
        ScriptedResponder::clear();
        // 150 children of one group, each coded by the server: no two alike, all within their parent's.
        const int carry = key(QStringLiteral("2"));
        for (int i = 1; i <= 150; ++i) {
            QVERIFY(form.fSelectNode(carry));
            form.AclNew->trigger();
            form.MyEdit_Name->setText(QStringLiteral("گروه %1").arg(i));
            form.AclOk->trigger();
        }
        QCOMPARE(fShownMessages(), QStringList());
        QCOMPARE(fValue(QStringLiteral("SELECT count(DISTINCT GroupCode) || ':' || count(*) || ':' ||"
                                       " bool_and(GroupCode LIKE '2%' AND length(GroupCode) > 1) FROM"
                                       " Sal.Tbl_GroupService WHERE RNChild = ?"),
                        {carry}),
                 QStringLiteral("150:150:true"));
        QCOMPARE(
            fValue(QStringLiteral("SELECT GroupCode FROM Sal.Tbl_GroupService WHERE GroupName = 'گروه 100'")),
            QStringLiteral("2100"));
        // A leaf without services goes, without a question.
        const int last = key(QStringLiteral("2150"));
        QVERIFY(form.fSelectNode(last));
        QVERIFY(form.AclDelete->isEnabled());
        ScriptedResponder::clear();
        form.AclDelete->trigger();
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Sal.Tbl_GroupService WHERE RecNo = ?"), {last}),
                 QStringLiteral("0"));
        QCOMPARE(fShownMessages(), QStringList());
    }

    void services()
    {
        QVERIFY(fRunAsSteps(Services));
        TForm_Sal_DefineService form;
        form.setProperty("vKindService", 2);
        pFits(form);
        QCOMPARE(form.vKindService, 2);
        // The kind's groups and the services of no group.
        QStringList listed;
        for (int row = 0; row < form.ADO_DefineService->recordCount(); ++row)
            listed << form.ADO_DefineService->valueAt(row, QStringLiteral("ServiceCode")).toString();
        QCOMPARE(listed, (QStringList{QStringLiteral("101001"), QStringLiteral("900001")}));
        QVERIFY(form.ADO_DefineService->locate({QStringLiteral("RecNo")}, {1}));
        QCOMPARE(form.MyEdit_GroupCode->text(), QStringLiteral("101"));
        QCOMPARE(form.MyEdit_Code->text(), QStringLiteral("001"));

        // Without a confirmed group nothing is saved.
        form.AclNew->trigger();
        form.MyEdit_Name->setText(QStringLiteral("نصب سوکت"));
        form.AclOk->trigger();
        QCOMPARE(ScriptedResponder::shownSummaries(),
                 (QStringList{QStringLiteral("Form: گروه بندي خدمات"),
                              QStringLiteral("MessageDlg: لطفا گروه خدمات را وارد کنيد.")}));
        QVERIFY(form.fEditing());
        // The group's next code, a typed code of the wrong width, a name another service has but for spaces.
        QVERIFY(form.fTakeGroup(11));
        QCOMPARE(form.MyEdit_Code->text(), QStringLiteral("002"));
        ScriptedResponder::clear();
        form.MyEdit_Code->setText(QStringLiteral("02"));
        form.AclOk->trigger();
        QCOMPARE(fShownMessages(), QStringList{QStringLiteral("فرمت استاندارد 3 رقمي مي باشد.")});
        ScriptedResponder::clear();
        form.MyEdit_Code->setText(QStringLiteral("002"));
        form.MyEdit_Name->setText(QStringLiteral("نصب  کابل"));
        form.AclOk->trigger();
        QCOMPARE(fShownMessages(), QStringList{QStringLiteral("نام خدمات تکراري مي باشد")});
        ScriptedResponder::clear();
        // Saved with the unit of kind 5, its kind and its membership in one step.
        form.MyEdit_Name->setText(QStringLiteral("نصب سوکت"));
        form.AclOk->trigger();
        QCOMPARE(fShownMessages(), QStringList());
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT concat_ws(':', s.ServiceCode, s.KindService, s.RNScruple, s.Active,"
                     " m.RefGroup) FROM Sal.Tbl_DefineService s JOIN Sal.Tbl_GroupServiceDetail m"
                     " ON m.Company = s.Company AND m.RefService = s.RecNo WHERE s.ServiceName ="
                     " 'نصب سوکت'")),
                 QStringLiteral("101002:2:101:1:11"));

        // Service 4 is of the other kind: this window's edit does not reach it.
        QVERIFY(form.ADO_DefineService->locate({QStringLiteral("RecNo")}, {4}));
        form.AclEdit->trigger();
        form.MyEdit_Name->setText(QStringLiteral("تغییر"));
        form.AclOk->trigger();
        QCOMPARE(fShownMessages().size(), 1);
        QVERIFY(fShownMessages().first().contains(QStringLiteral("خدمت انتخابی یافت نشد.")));
        QCOMPARE(
            fValue(QStringLiteral("SELECT ServiceName || ':' || KindService FROM Sal.Tbl_DefineService WHERE"
                                  " RecNo = 4")),
            QStringLiteral("بی گروه:1"));
        form.AclUndo->trigger();
        ScriptedResponder::clear();

        // Service 1 on a sale document: its code, name and unit stay; its Latin name changes; it stays.
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Sal.Tbl_HeadDocument (Company, RecNo, FiscalYear, DocumentNo, RefForm, RefProcess,"
            " IndexStatus) VALUES (1, 100, '1403/01/01', 1, 11, 1, 1);"
            "INSERT INTO Sal.Tbl_DetailDocument (Company, DRecNo, RefRecNo, Row, KindOfService, RNObject, "
            "Qty)"
            " VALUES (1, 1001, 100, 1, 2, 1, 1)")));
        const QString used =
            QStringLiteral("از خدمت انتخابی در اسناد فروش یا درخواست خدمات استفاده شده است.");
        QVERIFY(form.ADO_DefineService->locate({QStringLiteral("RecNo")}, {1}));
        form.AclEdit->trigger();
        QCOMPARE(fShownMessages(), QStringList{used});
        QVERIFY(form.MyEdit_Code->isReadOnly() && form.MyEdit_Name->isReadOnly());
        QVERIFY(!form.ComboBox_Scruple->isEnabled() && !form.AclSelectGroup->isEnabled());
        QVERIFY(!form.MyEdit_NameEN->isReadOnly());
        form.MyEdit_NameEN->setText(QStringLiteral("Cable"));
        form.AclOk->trigger();
        QCOMPARE(fValue(QStringLiteral("SELECT ServiceNameEN FROM Sal.Tbl_DefineService WHERE RecNo = 1")),
                 QStringLiteral("Cable"));
        ScriptedResponder::clear();
        QVERIFY(form.ADO_DefineService->locate({QStringLiteral("RecNo")}, {1}));
        form.AclDelete->trigger();
        QCOMPARE(fShownMessages(), QStringList{used});
        // An unused one goes with its membership.
        ScriptedResponder::clear();
        QVERIFY(form.ADO_DefineService->locate({QStringLiteral("ServiceCode")}, {QStringLiteral("101002")}));
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        form.AclDelete->trigger();
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Sal.Tbl_DefineService s FULL JOIN"
                                       " Sal.Tbl_GroupServiceDetail m ON m.RefService = s.RecNo WHERE"
                                       " s.ServiceCode = '101002' OR m.RefGroup = 11 AND m.RefService <> 1")),
                 QStringLiteral("0"));
    }

    // A service a sale document names is retitled only by a user holding right 36: Shift+F12 opens its name
    // to that user alone, and the server holds the name for every other writer of the save.
    void retitleUsed_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<bool>("retitled");
        QTest::newRow("without right 36") << Manager << false;
        QTest::newRow("with right 36") << Retitler << true;
    }
    void retitleUsed()
    {
        QFETCH(int, user);
        QFETCH(bool, retitled);
        QVERIFY(fRunAsSteps(
            Services +
            QStringLiteral("INSERT INTO Sal.Tbl_HeadDocument (Company, RecNo, FiscalYear, DocumentNo,"
                           " RefForm, RefProcess, IndexStatus) VALUES (1, 100, '1403/01/01', 1, 11, 1, 1);"
                           "INSERT INTO Sal.Tbl_DetailDocument (Company, DRecNo, RefRecNo, Row,"
                           " KindOfService, RNObject, Qty) VALUES (1, 1001, 100, 1, 2, 1, 1)")));
        pRestoreInstallation();
        QCOMPARE(fConnectAs(1, user, Password), QString());
        Session.UserCode = user;
        TForm_Sal_DefineService form;
        form.setProperty("vKindService", 2);
        QVERIFY(form.ADO_DefineService->locate({QStringLiteral("RecNo")}, {1}));
        form.AclEdit->trigger();
        QVERIFY(form.MyEdit_Name->isReadOnly());
        ScriptedResponder::clear();
        form.Acl_Allow_Edit_For_Supporters->trigger();
        QCOMPARE(form.MyEdit_Name->isReadOnly(), !retitled);
        QCOMPARE(fShownMessages().isEmpty(), retitled);
        // The save as the window sends it, the name changed whether or not the box was opened.
        form.MyEdit_Name->setText(QStringLiteral("نصب کابل شبکه"));
        ScriptedResponder::clear();
        form.AclOk->trigger();
        QCOMPARE(fShownMessages().isEmpty(), retitled);
        QCOMPARE(fValue(QStringLiteral("SELECT ServiceName FROM Sal.Tbl_DefineService WHERE RecNo = 1")),
                 retitled ? QStringLiteral("نصب کابل شبکه") : QStringLiteral("نصب کابل"));
        // Its code stays for every user.
        QVERIFY(
            fUserMessage(QStringLiteral("SELECT Sal.SP_SaveService(1, 1, 2, 11, '101009', 'نصب', NULL, 101,"
                                        " CAST(1 AS smallint), Main.Fun_RecordVersion('sal.service', 1,"
                                        " ARRAY['1']))"))
                .contains(QStringLiteral("قابل تغییر نیست")));
        if (form.fEditing()) form.AclUndo->trigger();
    }

    // The list goes to a workbook only under right 30.
    void exportNeedsItsRight()
    {
        QVERIFY(fRunAsSteps(Services));
        TForm_Sal_DefineService form;
        form.setProperty("vKindService", 2);
        form.AclExportTo->trigger();
        QCOMPARE(ScriptedResponder::shown().size(), 1);
        QVERIFY(ScriptedResponder::shown().first().kind != QLatin1String("Form"));
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Main_DefineAccessUser VALUES (1, ?, 30)"), {Manager}));
        ScriptedResponder::clear();
        form.AclExportTo->trigger();
        QVERIFY(
            fRun(QStringLiteral("DELETE FROM Tbl_Main_DefineAccessUser WHERE UserID = ? AND StateIndex = 30"),
                 {Manager}));
        QCOMPARE(ScriptedResponder::shown().value(0).kind, QStringLiteral("Form"));
    }

    // Opened without a kind, the window proposes no code.
    void noKindNoCode()
    {
        QVERIFY(fRunAsSteps(Services));
        TForm_Sal_DefineService form;
        form.AclNew->trigger();
        form.AclSelectGroup->trigger();
        QCOMPARE(ScriptedResponder::shownSummaries(),
                 QStringList{QStringLiteral("MessageDlg: لطفا نوع خدمات را وارد کنيد.")});
    }
};

QTEST_MAIN(tst_SaleServiceWindows)
#include "tst_saleservicewindows.moc"
