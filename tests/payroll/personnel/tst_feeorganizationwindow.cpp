#include "../PayrollPrinting.h"
#include "FormMessages.h"
#include "TestDatabase.h"
#include "WindowPrint.h"
#include "controls/MyEdit.h"
#include "controls/TreeModel.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "forms/ScriptedResponder.h"
#include "personnel/Unit_Fee_Organization.h"
#include "session/Unit_DM_Main.h"

#include <QAction>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include <memory>

namespace {
QString chart()
{
    return UserRoles::fValue(QStringLiteral(
        "SELECT coalesce(string_agg(Name || ':' || Router || ':' || coalesce(Flag::text, '-') || ':' ||"
        " coalesce(SumPost::text, '-'), ' ' ORDER BY Router), '') FROM Tbl_Fee_Organization WHERE Company = "
        "1"));
}

int nodeOf(const QString &name)
{
    return UserRoles::fValue(
               QStringLiteral("SELECT Parent FROM Tbl_Fee_Organization WHERE Company = 1 AND Name = ?"),
               {name})
        .toInt();
}
} // namespace

// The officer's paths through the organisation chart: units and posts added and edited under the node
// chosen, the entries each node allows, a named post kept, the search both ways, and the choice of a
// unit or post for a decree.
class tst_FeeOrganizationWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<TDM_Main> dm;

    static void add(TForm_Fee_Organization &form, QAction *action, const QString &name,
                    const QString &count = {})
    {
        action->trigger();
        form.MyEdit_Name->setText(name);
        form.MyEdit_SumPost->setText(count);
        form.AclOk->trigger();
    }

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        Session.UserCode = 1;
        QVERIFY(UserRoles::fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany, Active) VALUES (1, 'شرکت نمونه', 1)"
            " ON CONFLICT (CompanyID) DO UPDATE SET NameCompany = EXCLUDED.NameCompany, Active = 1")));
    }

    void cleanupTestCase()
    {
        UserRoles::pRestoreInstallation();
        UserRoles::pDropRoles();
        TestDatabase::pDrop();
    }

    void init()
    {
        ScriptedResponder::start();
        QVERIFY(UserRoles::fRun(
            QStringLiteral("DROP TABLE IF EXISTS Tbl_Fee_FiatMaster; TRUNCATE Tbl_Fee_Organization")));
        QVERIFY(fGrantOnly({605, 606, 607, 608}));
        dm = std::make_unique<TDM_Main>();
        QVERIFY(dm->CADO_DefineAccessUser());
    }

    void cleanup()
    {
        dm.reset();
        ScriptedResponder::stop();
    }

    // Opening makes the root after the company; a unit goes under the node chosen, a post under a unit,
    // with their paths; a post needs its count; an edit keeps the place; each node offers its own entries.
    void unitsAndPosts()
    {
        TForm_Fee_Organization form;
        QCOMPARE(chart(), QStringLiteral("شرکت نمونه:{1}:-:-"));
        QCOMPARE(form.fCurrentNode(), 1);
        QVERIFY(!form.AclEditUnit->isEnabled());
        QVERIFY(!form.AclDeleteUnit->isEnabled());
        QVERIFY(!form.AclEditPost->isEnabled());
        add(form, form.AclNewUnit, QStringLiteral(" مالی "));
        const int unit = nodeOf(QStringLiteral("مالی"));
        QCOMPARE(form.fCurrentNode(), unit);
        add(form, form.AclNewPost, QStringLiteral("حسابدار"));
        QCOMPARE(fShownMessages().size(), 1);
        QVERIFY(form.AclOk->isEnabled());
        form.MyEdit_SumPost->setText(QStringLiteral("3"));
        form.AclOk->trigger();
        QVERIFY(!form.AclOk->isEnabled());
        const int post = nodeOf(QStringLiteral("حسابدار"));
        QCOMPARE(chart(), QStringLiteral("شرکت نمونه:{1}:-:- مالی:{1}{%1}:0:- حسابدار:{1}{%1}{%2}:1:3")
                              .arg(unit)
                              .arg(post));

        // On a post only its own edit and delete; on a unit with a post no delete, by key either.
        QCOMPARE(form.fCurrentNode(), post);
        QVERIFY(!form.AclNewUnit->isEnabled() && !form.AclNewPost->isEnabled() &&
                !form.AclEditUnit->isEnabled());
        QVERIFY(form.AclEditPost->isEnabled() && form.AclDeletePost->isEnabled());
        QVERIFY(form.fSelectNode(unit));
        QVERIFY(form.AclEditUnit->isEnabled() && !form.AclDeleteUnit->isEnabled());

        form.AclEditUnit->trigger();
        QCOMPARE(form.MyEdit_Name->text(), QStringLiteral("مالی"));
        form.MyEdit_Name->setText(QStringLiteral("امور مالی"));
        form.AclOk->trigger();
        QCOMPARE(nodeOf(QStringLiteral("امور مالی")), unit);
        QCOMPARE(form.fCurrentNode(), unit);

        // Without the right to add, nothing is entered.
        QVERIFY(fGrantOnly({605}));
        QVERIFY(dm->CADO_DefineAccessUser());
        ScriptedResponder::clear();
        form.AclNewUnit->trigger();
        QVERIFY(!form.AclOk->isEnabled());
        QCOMPARE(fShownMessages().size(), 1);
    }

    // A post a decree names is not deleted; once free it is, and the unit above is selected.
    void deleteRefusedWhenNamed()
    {
        TForm_Fee_Organization form;
        add(form, form.AclNewUnit, QStringLiteral("فروش"));
        add(form, form.AclNewPost, QStringLiteral("فروشنده"), QStringLiteral("2"));
        const int unit = nodeOf(QStringLiteral("فروش"));
        const int post = nodeOf(QStringLiteral("فروشنده"));
        QVERIFY(UserRoles::fRun(
            QStringLiteral("CREATE TABLE Tbl_Fee_FiatMaster (Company integer, PersonelCode varchar(20),"
                           " FiatCode integer, UnitCode smallint, PostCode smallint)")));
        QVERIFY(UserRoles::fRun(QStringLiteral("INSERT INTO Tbl_Fee_FiatMaster VALUES (1, '001', 1, ?, ?)"),
                                {unit, post}));
        ScriptedResponder::clear();
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        form.AclDeletePost->trigger();
        QVERIFY(fShownMessages().contains(QStringLiteral("این رکورد قابل حذف نمیباشد .")));
        QCOMPARE(nodeOf(QStringLiteral("فروشنده")), post);
        QCOMPARE(form.fCurrentNode(), post);

        QVERIFY(UserRoles::fRun(QStringLiteral("UPDATE Tbl_Fee_FiatMaster SET PostCode = NULL")));
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        form.AclDeletePost->trigger();
        QCOMPARE(nodeOf(QStringLiteral("فروشنده")), 0);
        QCOMPARE(form.fCurrentNode(), unit);
        // The unit, now a leaf, is still named by the decree.
        QVERIFY(form.AclDeleteUnit->isEnabled());
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        form.AclDeleteUnit->trigger();
        QCOMPARE(nodeOf(QStringLiteral("فروش")), unit);
    }

    // Next goes to the following hit and back to the preceding one, each round the ends.
    void searchBothWays()
    {
        TForm_Fee_Organization form;
        for (const char *name : {"اداره الف", "اداره ب", "اداره ج"}) {
            QVERIFY(form.fSelectNode(1));
            add(form, form.AclNewUnit, QString::fromUtf8(name));
        }
        QVERIFY(form.fSelectNode(1));
        form.MyEdit_Search->setText(QStringLiteral("اداره"));
        QVERIFY(form.AclFind->isEnabled());
        form.AclFind->trigger();
        const auto at = [&] { return form.fCurrentName(); };
        QCOMPARE(at(), QStringLiteral("اداره الف"));
        form.AclNextFind->trigger();
        QCOMPARE(at(), QStringLiteral("اداره ب"));
        form.AclNextFind->trigger();
        QCOMPARE(at(), QStringLiteral("اداره ج"));
        form.AclNextFind->trigger();
        QCOMPARE(at(), QStringLiteral("اداره الف"));
        form.AclBackFind->trigger();
        QCOMPARE(at(), QStringLiteral("اداره ج"));
        form.AclBackFind->trigger();
        QCOMPARE(at(), QStringLiteral("اداره ب"));
    }

    // Choosing for a decree takes a unit where a unit is wanted and a post where a post is.
    void choice()
    {
        {
            TForm_Fee_Organization form;
            add(form, form.AclNewUnit, QStringLiteral("تولید"));
            add(form, form.AclNewPost, QStringLiteral("سرپرست"), QStringLiteral("1"));
        }
        const int unit = nodeOf(QStringLiteral("تولید"));
        const int post = nodeOf(QStringLiteral("سرپرست"));
        TForm_Fee_Organization form;
        QVERIFY(!form.AclAddChild->isEnabled());
        form.pChoose(true, QStringLiteral("علی رضایی"), unit);
        QVERIFY(form.MyEdit_ViewName->isVisibleTo(&form));
        form.AclAddChild->trigger();
        QCOMPARE(form.result(), 0);
        QVERIFY(form.fSelectNode(post));
        form.AclAddChild->trigger();
        QCOMPARE(form.result(), 3);
        QCOMPARE(form.property("Tag").toInt(), 3);
        QCOMPARE(form.fCurrentNode(), post);

        TForm_Fee_Organization units;
        units.pChoose(false, {}, post);
        units.AclAddChild->trigger();
        QCOMPARE(units.result(), 0);
        QVERIFY(units.fSelectNode(unit));
        Q_EMIT units.TreeView->doubleClicked(units.TreeView->currentIndex());
        QCOMPARE(units.result(), 2);
        QCOMPARE(units.fCurrentName(), QStringLiteral("تولید"));
    }

    // With decrees, a node lists each person whose latest decree has a post in its branch.
    void personnelOfANode()
    {
        {
            TForm_Fee_Organization form;
            QVERIFY(!form.V_CreateFiat);
            add(form, form.AclNewUnit, QStringLiteral("فنی"));
            add(form, form.AclNewPost, QStringLiteral("تکنسین"), QStringLiteral("2"));
            QVERIFY(form.fSelectNode(1));
            add(form, form.AclNewPost, QStringLiteral("مدیر"), QStringLiteral("1"));
        }
        const int unit = nodeOf(QStringLiteral("فنی"));
        const int post = nodeOf(QStringLiteral("تکنسین"));
        const int manager = nodeOf(QStringLiteral("مدیر"));
        // Stand-ins for the personnel view and the decrees, where their subsystems have not made them.
        QVERIFY(UserRoles::fRun(QStringLiteral(
            "DO $$ BEGIN IF to_regclass('view_fee_personelname') IS NULL THEN"
            " CREATE VIEW View_Fee_PersonelName AS SELECT p.Company, p.PersonelCode, p.PersonelCode::text AS"
            " PersonelName, 0 AS ActivePersonel FROM Tbl_Fee_DefinePersonel p; END IF; END $$")));
        QVERIFY(UserRoles::fRun(QStringLiteral(
            "CREATE TABLE Tbl_Fee_FiatMaster (Company integer, PersonelCode "
            "varchar(20), FiatCode integer, UnitCode smallint, PostCode smallint, EmployeeCode integer,"
            " CodeInsurance integer, RNCostCenter integer)")));
        QVERIFY(UserRoles::fRun(QStringLiteral("TRUNCATE Tbl_Fee_DefinePersonel CASCADE")));
        QVERIFY(UserRoles::fRun(QStringLiteral(
            "DELETE FROM Tbl_Acc_DefinePersona WHERE Company = 1 AND RecNo IN (901, 902);"
            "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona, FamilyPersona, "
            "Active)"
            " VALUES (1, 901, '901', 'نام', 'یک', 1), (1, 902, '902', 'نام', 'دو', 1);"
            "INSERT INTO Tbl_Fee_DefinePersonel (Company, PersonelCode, RNFormal) VALUES (1, '001', 901),"
            " (1, '002', 902)")));
        // 001 now on the technician's post; 002 moved from it to the manager's.
        QVERIFY(UserRoles::fRun(QStringLiteral("INSERT INTO Tbl_Fee_FiatMaster VALUES (1, '001', 1, ?, ?),"
                                               " (1, '002', 1, ?, ?), (1, '002', 2, 1, ?)"),
                                {unit, post, unit, post, manager}));
        TForm_Fee_Organization form;
        QVERIFY(form.V_CreateFiat);
        const auto listed = [&] {
            QStringList codes;
            for (form.ADO_PersonelList->first(); !form.ADO_PersonelList->eof(); form.ADO_PersonelList->next())
                codes << form.ADO_PersonelList->asString(QStringLiteral("PersonelCode"));
            return codes.join(u',');
        };
        QCOMPARE(listed(), QStringLiteral("001,002"));
        QVERIFY(form.fSelectNode(unit));
        QCOMPARE(listed(), QStringLiteral("001"));
        {
            // The unit's staff printed, titled with the unit.
            dm.reset();
            const auto printing = fPayrollPrinting();
            QTemporaryDir folder;
            const QString pdf = folder.filePath(QStringLiteral("print.pdf"));
            ScriptedResponder::queueAnswer(pdf);
            const QString text = fWindowPrintText(&form, pdf);
            const QString missing =
                fMissingTexts(text, {QStringLiteral("لیست پرسنل واحد سازمانی"),
                                     QStringLiteral("فنی"), QStringLiteral("001")});
            QVERIFY2(missing.isEmpty(),
                     qPrintable(missing + ScriptedResponder::shownSummaries().join(u'\n')));
            QVERIFY2(!text.contains(QStringLiteral("002")), qPrintable(text));
            // The chart as the tree shows it, through print code 600's template.
            form.TreeView->expandAll();
            const QString chart = folder.filePath(QStringLiteral("chart.pdf"));
            ScriptedResponder::clear();
            ScriptedResponder::queueAnswer(chart);
            form.pPrintChart(ListPrint::Print);
            const QString printed = fPdfText(chart).simplified();
            const QString absent = fMissingTexts(
                printed, {QStringLiteral("فنی"), QStringLiteral("تکنسین"), QStringLiteral("مدیر")});
            QVERIFY2(absent.isEmpty(),
                     qPrintable(absent + printed + ScriptedResponder::shownSummaries().join(u'\n')));
            QCOMPARE(form.ADO_PrintTree->recordCount(), 4);
            form.ADO_PrintTree->setRecNo(2);
            QCOMPARE(form.ADO_PrintTree->asString(QStringLiteral("Name")), QStringLiteral("     فنی"));
            // The staff's designer has its own caption, not the window's (the hook outlives the test).
            const auto designed = std::make_shared<QString>();
            Registry::pRegisterHook(QStringLiteral("pReportDesignQuery"), [designed](const QVariantList &arguments) {
                *designed = arguments.value(0).toString() + u'|' + arguments.value(1).toString();
                return QVariant();
            });
            form.findChild<QAction *>(QStringLiteral("AclPrintSetup"))->trigger();
            QCOMPARE(*designed, QStringLiteral("Rep_Fee_PersonelOrganization|چاپ پرسنل واحد سازمانی"));
        }
        QVERIFY(form.fSelectNode(manager));
        QCOMPARE(listed(), QStringLiteral("002"));
    }

    // A fresh installation's first administrator keeps the chart under its own role: the rights come from
    // the administrator's making alone.
    void firstAdministrator()
    {
        const QString password = QStringLiteral("Pass 1234!");
        QVERIFY(UserRoles::fRun(QStringLiteral("TRUNCATE Tbl_Main_DefineUser, Tbl_Main_DefineAccessUser")));
        QCOMPARE(UserRoles::fValue(QStringLiteral("SELECT Main.SP_DefineFirstAdministrator("
                                                  "'SCRAM-SHA-256$4096:c2FsdA==$YQ==:Yg==', '$argon2id$x')")),
                 QStringLiteral("ادمين تاروانل"));
        QVERIFY(UserRoles::fWriteRole(UserRoles::fRoleName(1, 1), password));
        QCOMPARE(UserRoles::fConnectAs(1, 1, password), QString());
        QVERIFY(dm->CADO_DefineAccessUser());
        {
            TForm_Fee_Organization form;
            add(form, form.AclNewUnit, QStringLiteral("اداری"));
            add(form, form.AclNewPost, QStringLiteral("منشی"), QStringLiteral("1"));
            ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
            form.AclDeletePost->trigger();
            form.AclEditUnit->trigger();
            form.MyEdit_Name->setText(QStringLiteral("امور اداری"));
            form.AclOk->trigger();
        }
        UserRoles::pRestoreInstallation();
        QCOMPARE(fShownMessages().size(), 1); // the delete's question only
        QCOMPARE(chart().section(QStringLiteral(":-:- "), 1),
                 QStringLiteral("امور اداری:{1}{%1}:0:-").arg(nodeOf(QStringLiteral("امور اداری"))));
    }
};

QTEST_MAIN(tst_FeeOrganizationWindow)
#include "tst_feeorganizationwindow.moc"
