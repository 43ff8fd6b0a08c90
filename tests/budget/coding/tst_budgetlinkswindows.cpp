#include "PdfText.h"
#include "TestDatabase.h"
#include "Unit_Bud_Main.h"
#include "coding/Unit_Bud_CodingForms.h"
#include "coding/Unit_Bud_FormalBrowser.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/TreeModel.h"
#include "data/DataSet.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "forecasts/Unit_Bud_BudgetMoeinAccount.h"
#include "forms/ScriptedResponder.h"
#include "links/Unit_Bud_Links.h"
#include "report/ReportEngine.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>

namespace {
bool run(const QString &sql, const QVariantList &values = {})
{
    if (fExecSQL(sql, values)) return true;
    qWarning("%s: %s", qPrintable(sql), qPrintable(fLastSqlError()));
    return false;
}

QString rows(const QString &sql)
{
    return fSqlValue(
        QStringLiteral("SELECT coalesce(string_agg(x, ',' ORDER BY x), '') FROM (%1) s").arg(sql));
}

// Selects the grid's rows whose field holds the values (all of them the rows an action then takes).
void pSelectRows(TMyDBGrid *grid, DataSet *data, const QString &field, const QStringList &values)
{
    grid->clearSelection();
    for (int row = 0; row < data->recordCount(); ++row)
        if (values.contains(data->valueAt(row, field).toString()))
            grid->selectionModel()->select(grid->model()->index(row, 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

bool pLocate(DataSet *data, const QString &field, const QString &value)
{
    return data->locate({field}, {value});
}
} // namespace

// The detail kinds of persons, companies and warehouses, the browser's groups, the picker and the link
// windows as a budget officer uses them.
class tst_BudgetLinksWindows : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        pSetRightsLookup([](int, int, int) { return true; });
        Session.CompanyCode = 1;
        Session.UserCode = 1;
        Session.CompanyIsPrimary = true;
        QVERIFY(run(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany, IsPrimary) VALUES (1, 'یک', 1);"
            "INSERT INTO Main.Tbl_SystemManager (Company, BudLenGroup, BudLenTotal, BudLenMoein, "
            "BudLenPersona,"
            " BudLenCompany, BudLenCellar, BudLenCostCenter, ClrLenKind, AccLenGroup, AccLenTotal, "
            "AccLenMoein)"
            " VALUES (1, 1, 3, 5, 4, 2, 5, 2, 2, 1, 3, 5)"
            " ON CONFLICT (Company) DO UPDATE SET BudLenGroup = 1, BudLenTotal = 3, BudLenMoein = 5,"
            " BudLenPersona = 4, BudLenCompany = 2, BudLenCellar = 5, BudLenCostCenter = 2, ClrLenKind = 2,"
            " AccLenGroup = 1, AccLenTotal = 3, AccLenMoein = 5;"
            "INSERT INTO Tbl_Clr_DefineCellarKind (Company, RecNo, CodeKind, NameKind) VALUES (1, 1, '12', "
            "'مواد');"
            "INSERT INTO Tbl_Clr_DefineObject (Company, RecNo, CodeObject, NameObject, RNScruple)"
            " SELECT 1, 51, '12001', 'ورق', min(RecNo) FROM Tbl_Clr_DefineScruple WHERE Company = 1;"
            "INSERT INTO Tbl_Bud_DefineGroup (RecNo, Company, CodeGroup, NameGroup) VALUES (4, 1, '1', "
            "'دارایی');"
            "INSERT INTO Tbl_Bud_DefineTotal (RecNo, Company, CodeTotal, NameTotal, RefGroup) VALUES"
            " (5, 1, '101', 'نقد', 4);"
            "INSERT INTO Tbl_Bud_DefineCostCenter (RecNo, Company, CodeCostCenter, NameCostCenter) VALUES"
            " (2, 1, '01', 'ایستگاه برش'), (3, 1, '02', 'ایستگاه رنگ');"
            "INSERT INTO Tbl_Bud_DefineProject (RecNo, Company, CodeProject, NameProject) VALUES (6, 1, "
            "'01', 'تولید');"
            "INSERT INTO Tbl_Acc_DefineGroup (Company, RecNo, CodeGroup, NameGroup) VALUES (1, 1, '1', "
            "'دارایی');"
            "INSERT INTO Tbl_Acc_DefineTotal (Company, RecNo, CodeTotal, NameTotal, RefGroup) VALUES"
            " (1, 11, '101', 'نقد', 1), (1, 12, '102', 'بانک', 1), (1, 13, '103', 'تنخواه', 1);"
            "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona, FamilyPersona) "
            "VALUES"
            " (1, 41, '0001', 'مینا', 'کریمی')")));
        pBudDefaultValue();
        QCOMPARE(Budget().BudLenPersona, 4);
    }
    void cleanupTestCase() { TestDatabase::pDrop(); }
    void init() { ScriptedResponder::start(); }
    void cleanup() { ScriptedResponder::stop(); }

    // A person typed in its window: the family is asked for, an Iranian's national code is at most 10
    // digits, a name and family another kind has as one name is refused, and New proposes the next code.
    void person()
    {
        TForm_Bud_DefinePersona form;
        form.AclNew->trigger();
        QCOMPARE(form.MyEdit_Code->text(), QStringLiteral("0000"));
        form.MyEdit_Code->setText(QStringLiteral("0001"));
        QCOMPARE(form.ComboBox_Nationality->currentIndex(), 1);
        QCOMPARE(form.ComboBox_KindPersona->currentIndex(), 1);
        form.MyEdit_Name->setText(QStringLiteral("مینا"));
        form.AclOk->trigger();
        QVERIFY(ScriptedResponder::shownTexts().last().contains(QStringLiteral("نام خانوادگي شخص")));
        form.MyEdit_Family->setText(QStringLiteral("کریمی"));
        form.MyEdit_NationalCode->setText(QStringLiteral("00123456789"));
        form.AclOk->trigger();
        QVERIFY(ScriptedResponder::shownTexts().last().contains(QStringLiteral("طول کد ملی 10")));
        form.MyEdit_NationalCode->setText(QStringLiteral("0012345678"));
        form.AclOk->trigger();
        QVERIFY(!form.fEditing());
        QCOMPARE(
            rows(QStringLiteral(
                "SELECT CodePersona || ':' || NamePersona || ' ' || FamilyPersona || ':' ||"
                " NationalCode || ':' || Nationality || ':' || KindPersona x FROM Tbl_Bud_DefinePersona")),
            QStringLiteral("0001:مینا کریمی:0012345678:1:1"));
        QVERIFY(run(QStringLiteral("INSERT INTO Tbl_Bud_DefineOther (RecNo, Company, CodeOther, NameOther) "
                                   "VALUES (90, 1, '001', 'علیرضایی')")));
        form.AclNew->trigger();
        QCOMPARE(form.MyEdit_Code->text(), QStringLiteral("0002"));
        form.MyEdit_Name->setText(QStringLiteral("علی"));
        form.MyEdit_Family->setText(QStringLiteral("رضایی"));
        form.AclOk->trigger();
        QVERIFY(ScriptedResponder::shownTexts().last().contains(QStringLiteral("نام تفضیلی")));
        form.MyEdit_Name->setText(QStringLiteral("رضا"));
        form.MyEdit_Family->setText(QStringLiteral("نوری"));
        form.AclOk->trigger();
        QVERIFY(!form.fEditing());
    }

    // A person's tax domain: the domains offered are the chosen province's, the choice is kept as
    // RefDomain and shown again with its province; a new person starts with neither. The person the
    // window opens on shows every field of its own (its family too), so an edit keeps them.
    void personTaxDomain()
    {
        QVERIFY(
            run(QStringLiteral("INSERT INTO Acc.Tbl_DefineFiscalDomain (ID, Name, Code, OstanCode) VALUES"
                               " (9100, 'استان یک', 9100000, 91), (9101, 'حوزه الف', 9100001, 91),"
                               " (9200, 'استان دو', 9200000, 92), (9201, 'حوزه ب', 9200001, 92);"
                               "UPDATE Tbl_Bud_DefinePersona SET Tel = '021-1' WHERE CodePersona = '0001'")));
        TForm_Bud_DefinePersona form;
        QVERIFY(pLocate(form.ADO_List, QStringLiteral("CodePersona"), QStringLiteral("0001")));
        QCOMPARE(form.MyEdit_Family->text(), QStringLiteral("کریمی"));
        form.AclEdit->trigger();
        QVERIFY(form.fEditing());
        QComboBox *province = form.Domains->ComboBox_Ostan, *domain = form.Domains->ComboBox_Domain;
        province->setCurrentIndex(province->findData(92));
        QCOMPARE(domain->count(), 2); // none and the province's one domain
        domain->setCurrentIndex(domain->findData(9201));
        ScriptedResponder::clear();
        form.AclOk->trigger();
        QVERIFY2(!form.fEditing(), qPrintable(ScriptedResponder::shownTexts().join(u'|')));
        QCOMPARE(rows(QStringLiteral("SELECT RefDomain || ':' || FamilyPersona || ':' || Tel x FROM"
                                     " Tbl_Bud_DefinePersona WHERE CodePersona = '0001'")),
                 QStringLiteral("9201:کریمی:021-1"));
        QVERIFY(pLocate(form.ADO_List, QStringLiteral("CodePersona"), QStringLiteral("0002")));
        QCOMPARE(domain->currentData().toInt(), 0);
        QVERIFY(pLocate(form.ADO_List, QStringLiteral("CodePersona"), QStringLiteral("0001")));
        QCOMPARE(province->currentData().toInt(), 92);
        QCOMPARE(domain->currentText(), QStringLiteral("حوزه ب"));
        form.AclNew->trigger();
        QCOMPARE(province->currentData().toInt(), 0);
        QCOMPARE(domain->currentData().toInt(), 0);
        form.AclUndo->trigger();
    }

    // A warehouse needs its inventory kind chosen first; its code then starts with the kind's.
    void warehouse()
    {
        TForm_Bud_DefineCellar form;
        form.AclNew->trigger();
        QCOMPARE(ScriptedResponder::shownTexts().last(), QStringLiteral("نوع انبار را مشخص کنید."));
        QVERIFY(!form.fEditing());
        form.ComboBox_Filter->setCurrentIndex(1);
        form.AclNew->trigger();
        QCOMPARE(form.MyEdit_Code->text(), QStringLiteral("12"));
        form.MyEdit_Code->setText(QStringLiteral("12034"));
        form.MyEdit_Name->setText(QStringLiteral("مرکزی"));
        form.ComboBox_Cellarage->setCurrentIndex(form.ComboBox_Cellarage->findData(QStringLiteral("0001")));
        form.AclOk->trigger();
        QVERIFY(!form.fEditing());
        QCOMPARE(rows(QStringLiteral("SELECT CodeCellar || ':' || NameCellar || ':' || CodeCellarage x FROM "
                                     "Tbl_Bud_DefineCellar")),
                 QStringLiteral("12034:مرکزی:0001"));
        QCOMPARE(form.ADO_List->asString(QStringLiteral("NameKind")), QStringLiteral("مواد"));
        // A warehouse whose users' rights are set is kept, in the warehouse's words.
        QVERIFY(run(QStringLiteral("INSERT INTO Tbl_Bud_PermissionCellar (RecNo, Company, RNCellar, UserID)"
                                   " SELECT 1, 1, RecNo, 1 FROM Tbl_Bud_DefineCellar WHERE CodeCellar = '12034'")));
        form.AclDelete->trigger();
        QCOMPARE(ScriptedResponder::shownTexts().last(), QStringLiteral("برای انبار حقوق دسترسی مشخص شده است."));
        QVERIFY(run(QStringLiteral("DELETE FROM Tbl_Bud_PermissionCellar")));
        QCOMPARE(rows(QStringLiteral("SELECT CodeCellar x FROM Tbl_Bud_DefineCellar")), QStringLiteral("12034"));
    }

    // The browser's group tree of persons: a group, a branch under it, persons put into the leaf (one
    // already there reported), a move of the group under its own branch refused, the group filter showing
    // the branch's members.
    void browserGroups()
    {
        TForm_Bud_DefineFormal browser;
        browser.ComboBox_Kind->setCurrentIndex(browser.ComboBox_Kind->findData(2));
        QCOMPARE(browser.ADO_DefineFormal->recordCount(), 2);
        browser.AclNewGroup->trigger();
        browser.MyEdit_GroupName->setText(QStringLiteral("کارکنان"));
        browser.AclOkGroup->trigger();
        const int top = browser.Tree->fCurrent();
        QVERIFY(top > 0);
        browser.AclNewGroup->trigger();
        browser.MyEdit_GroupName->setText(QStringLiteral("تولید"));
        browser.AclOkGroup->trigger();
        const int leaf = browser.Tree->fCurrent();
        QVERIFY(leaf != top);
        QCOMPARE(fSqlValue(QStringLiteral(
                               "SELECT dbo.Fun_Bud_Router(Company, Router) FROM Tbl_Bud_DefineGroupFormal"
                               " WHERE RecNo = ?"),
                           {leaf}),
                 QStringLiteral("کارکنان / تولید"));
        // A group above a leaf takes no member.
        browser.Tree->pSelect(top);
        browser.AclAddToGroup->trigger();
        QCOMPARE(ScriptedResponder::shownTexts().last(), QStringLiteral("فقط آخرین لایه قابل انتخاب است"));
        browser.Tree->pSelect(leaf);
        pSelectRows(browser.MyDBGrid_DefineFormal, browser.ADO_DefineFormal, QStringLiteral("CodeFormal"),
                    {QStringLiteral("0001")});
        browser.AclAddToGroup->trigger();
        QCOMPARE(rows(QStringLiteral("SELECT count(*)::text x FROM Tbl_Bud_GroupFormal")),
                 QStringLiteral("1"));
        ScriptedResponder::clear();
        pSelectRows(browser.MyDBGrid_DefineFormal, browser.ADO_DefineFormal, QStringLiteral("CodeFormal"),
                    {QStringLiteral("0001"), QStringLiteral("0002")});
        browser.AclAddToGroup->trigger();
        QCOMPARE(rows(QStringLiteral("SELECT count(*)::text x FROM Tbl_Bud_GroupFormal")),
                 QStringLiteral("2"));
        QVERIFY(ScriptedResponder::shownTexts().join(u' ').contains(
            QStringLiteral("عملیات ورود اطلاعات با خطاهایی همراه بوده است")));
        // The top group cut and pasted under its own leaf stays where it is, with the server's reason.
        browser.Tree->pSelect(top);
        browser.AclCut->trigger();
        browser.Tree->pSelect(leaf);
        ScriptedResponder::clear();
        browser.AclPaste->trigger();
        QVERIFY(!ScriptedResponder::shownTexts().isEmpty());
        QCOMPARE(
            fSqlValue(QStringLiteral("SELECT Parent FROM Tbl_Bud_DefineGroupFormal WHERE RecNo = ?"), {top}),
            QStringLiteral("0"));
        // The filter on the top group shows the members of the branch below it.
        browser.Tree->pSelect(top);
        browser.AclGroupFilter->trigger();
        QCOMPARE(browser.ADO_DefineFormal->recordCount(), 2);
        QCOMPARE(browser.Label_Status->text(), QStringLiteral("کارکنان"));
        browser.AclGroupFilter->trigger();
        QCOMPARE(browser.ADO_DefineFormal->recordCount(), 2);
    }

    // The browser prints its list through templates of its own: each kind under its heading, the group's
    // path beside each account; the Persian and the Latin one render to a PDF another reader reads.
    void browserPrint_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("Persian") << QStringLiteral("Rep_Bud_DefineFormal");
        QTest::newRow("Latin") << QStringLiteral("Rep_Bud_DefineFormalLatin");
    }

    void browserPrint()
    {
        QFETCH(QString, name);
        TForm_Bud_DefineFormal browser;
        QVERIFY(browser.findChild<QAction *>(QStringLiteral("AclPrintPreview")));
        QVERIFY(browser.ADO_DefineFormal->recordCount() > 0);
        ReportEngine report;
        QString error;
        QVERIFY2(report.loadTemplate(name, &error), qPrintable(error));
        report.setDataSet(ReportDataSetFirst, browser.ADO_DefineFormal);
        QVERIFY(report.prepare() >= 1);
        QTemporaryDir files;
        const QString pdf = files.filePath(name + QStringLiteral(".pdf"));
        QVERIFY2(report.exportPdf(pdf, &error), qPrintable(error));
        const QString text = fPdfText(pdf);
        // The names on the path of a member's group (a reader puts the blanks round the separator by its
        // own rule).
        QString path;
        for (int row = 0; row < browser.ADO_DefineFormal->recordCount() && path.isEmpty(); ++row)
            path = browser.ADO_DefineFormal->valueAt(row, QStringLiteral("NameRouter")).toString();
        QStringList shown{QStringLiteral("مینا کریمی"), QStringLiteral("اشخاص")};
        shown << path.split(QStringLiteral(" / "));
        QVERIFY(shown.size() > 3);
        for (const QString &one : std::as_const(shown))
            QVERIFY2(text.contains(fFoldedText(one)), qPrintable(one + u'\n' + text));
    }

    // The picker: the kinds asked for only, the grouped ones only for a station; a group narrows the
    // list to its branch; the choice carries the account, its kind and its group; Exit picks nothing.
    void picker()
    {
        QVERIFY(run(QStringLiteral(
            "INSERT INTO Tbl_Bud_DefineGroupFormal (RecNo, Company, Name, Parent, FormalType) VALUES"
            " (900, 1, 'ایستگاه ها', 0, 4);"
            "INSERT INTO Tbl_Bud_GroupFormal (RecNo, Company, RNFormal, RNGroupFormal) VALUES (900, 1, 2, "
            "900)")));
        {
            TForm_Bud_SelectFormal picker;
            BudSelectFormalOptions options;
            options.tableName = QStringLiteral("Tbl_Bud_DefineCostCenter");
            options.caption = QStringLiteral("لیست ایستگاه ها");
            options.kinds = {4};
            options.groupedOnly = true;
            picker.pManageForm(options);
            QCOMPARE(picker.ADO_ListFormals->recordCount(), 1);
            QCOMPARE(picker.Tree->Model->fNodeCount(), 1);
            picker.AclChooseExecute();
            QCOMPARE(picker.vChoice.CodeFormal, QStringLiteral("01"));
            QCOMPARE(picker.vChoice.RNFormal, 2);
            QCOMPARE(picker.vChoice.RNGroupFormal, 900);
            QCOMPARE(picker.vChoice.NameRouter, QStringLiteral("ایستگاه ها"));
            QCOMPARE(picker.vChoice.StateFormal, 4);
        }
        {
            TForm_Bud_SelectFormal picker;
            BudSelectFormalOptions options;
            options.kinds = {2, 4, 9};
            picker.pManageForm(options);
            QStringList listed;
            for (int row = 0; row < picker.ADO_ListFormals->recordCount(); ++row)
                listed << picker.ADO_ListFormals->valueAt(row, QStringLiteral("StateFormal")).toString() +
                              u':' +
                              picker.ADO_ListFormals->valueAt(row, QStringLiteral("CodeFormal")).toString();
            listed.sort();
            // Each person once per membership, both centres, the warehouse.
            QCOMPARE(listed.join(u','), QStringLiteral("2:0001,2:0002,4:01,4:02,9:12034"));
            const int leaf =
                fSqlValue(QStringLiteral("SELECT RecNo FROM Tbl_Bud_DefineGroupFormal WHERE Name = 'تولید'"))
                    .toInt();
            const int top =
                fSqlValue(
                    QStringLiteral("SELECT RecNo FROM Tbl_Bud_DefineGroupFormal WHERE Name = 'کارکنان'"))
                    .toInt();
            picker.Tree->pSelect(top);
            QCOMPARE(picker.ADO_ListFormals->recordCount(), 2);
            picker.Tree->pSelect(leaf);
            QCOMPARE(picker.ADO_ListFormals->recordCount(), 2);
            picker.AclCancelFilter->trigger();
            QCOMPARE(picker.ADO_ListFormals->recordCount(), 5);
        }
        // Exit leaves no choice; the hook other modules call answers the same way.
        QTimer::singleShot(0, [] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *picker = qobject_cast<TForm_Bud_SelectFormal *>(w)) picker->AclExit->trigger();
        });
        const QVariantMap none =
            Registry::fCallHook(QStringLiteral("TForm_Bud_SelectFormal.pManageForm"),
                                {QVariant(), QVariantMap{{QStringLiteral("Kinds"), QVariantList{4}}}})
                .toMap();
        QVERIFY(none.isEmpty());
        // No kinds, nothing listed.
        TForm_Bud_SelectFormal empty;
        empty.pManageForm({});
        QCOMPARE(empty.ADO_ListFormals->recordCount(), 0);
    }

    // Links made level by level: a Kol to two accounting Kols, a station and a person; a linked code is no
    // longer offered; removing all asks first.
    void linkWindow()
    {
        QVERIFY(run(QStringLiteral(
            "INSERT INTO Tbl_Acc_DefineCostCenter (Company, RecNo, CodeCostCenter, NameCostCenter) VALUES"
            " (1, 31, '01', 'برش')")));
        TForm_Bud_SetBudAndAcc form;
        form.RadioGroup_Level->button(10)->click();
        QCOMPARE(form.ADO_Acc->recordCount(), 3);
        // Each list shows its code and title (the model's fields); a centre's kind only at the centres'
        // level.
        for (TMyDBGrid *grid : {form.MyDBGrid_Bud, form.MyDBGrid_Acc}) {
            QStringList shown;
            for (int c = 0; c < grid->model()->columnCount(); ++c)
                if (!grid->isColumnHidden(c))
                    shown << grid->model()->headerData(c, Qt::Horizontal).toString();
            QVERIFY2(shown.contains(QStringLiteral("name"), Qt::CaseInsensitive) &&
                         !shown.contains(QStringLiteral("type"), Qt::CaseInsensitive),
                     qPrintable(shown.join(u',')));
        }
        pSelectRows(form.MyDBGrid_Acc, form.ADO_Acc, QStringLiteral("Code"),
                    {QStringLiteral("101"), QStringLiteral("103")});
        form.AclLinkChosen->trigger();
        QCOMPARE(form.ADO_Acc->recordCount(), 1);
        QCOMPARE(form.ADO_Links->recordCount(), 2);
        form.RadioGroup_Level->button(2)->click();
        QVERIFY(pLocate(form.ADO_Bud, QStringLiteral("Code"), QStringLiteral("02")));
        // Linking all says first how many codes go to which budget code; No writes nothing.
        const QString before = rows(QStringLiteral("SELECT count(*)::text x FROM Tbl_Bud_LinkBudAndAcc"));
        ScriptedResponder::clear();
        ScriptedResponder::queueAnswer(QStringLiteral("No"));
        form.AclLinkAll->trigger();
        QCOMPARE(rows(QStringLiteral("SELECT count(*)::text x FROM Tbl_Bud_LinkBudAndAcc")), before);
        QCOMPARE(ScriptedResponder::shownTexts().size(), 1);
        QVERIFY2(ScriptedResponder::shownTexts().first().startsWith(
                     QStringLiteral("همه 1 کد حسابداری بدون ارتباط این سطح")) &&
                     ScriptedResponder::shownTexts().first().contains(QStringLiteral("«02 ")),
                 qPrintable(ScriptedResponder::shownTexts().first()));
        form.AclLinkAll->trigger();
        form.RadioGroup_Level->button(5)->click();
        QVERIFY(pLocate(form.ADO_Bud, QStringLiteral("Code"), QStringLiteral("0002")));
        form.AclLinkChosen->trigger();
        QCOMPARE(rows(QStringLiteral(
                     "SELECT TypeCoding || ':' || BudRecNo || ':' || AccRecNo x FROM Tbl_Bud_LinkBudAndAcc")),
                 QStringLiteral("10:5:11,10:5:13,2:3:31,5:") +
                     fSqlValue(QStringLiteral(
                         "SELECT RecNo FROM Tbl_Bud_DefinePersona WHERE CodePersona = '0002'")) +
                     QStringLiteral(":41"));
        QCOMPARE(form.ADO_Acc->recordCount(), 0);
        form.RadioGroup_Level->button(10)->click();
        ScriptedResponder::queueAnswer(QStringLiteral("No"));
        form.AclRemoveLink->trigger();
        QCOMPARE(form.ADO_Links->recordCount(), 2);
        ScriptedResponder::queueAnswer(QStringLiteral("No"));
        form.AclRemoveAll->trigger();
        QCOMPARE(form.ADO_Links->recordCount(), 2);
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        form.AclRemoveAll->trigger();
        QCOMPARE(form.ADO_Links->recordCount(), 0);
        QCOMPARE(form.ADO_Acc->recordCount(), 3);
    }

    // Items linked to an activity leave the list offered; removed after the question they come back.
    void activityLinks()
    {
        TForm_Bud_ProjectRelatedObjects form;
        form.pManageForm(1);
        QCOMPARE(ScriptedResponder::shownSummaries().join(u'|'), QString());
        QCOMPARE(form.ADO_Products->recordCount(), 1);
        form.AclLinkExecute();
        QCOMPARE(form.ADO_Products->recordCount(), 0);
        QCOMPARE(form.ADO_Links->recordCount(), 1);
        QCOMPARE(form.ADO_Links->asString(QStringLiteral("CodeProject")), QStringLiteral("01"));
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        form.AclUnlinkExecute();
        QCOMPARE(form.ADO_Products->recordCount(), 1);
        QCOMPARE(form.ADO_Links->recordCount(), 0);
    }

    // A posting row typed for a period names the Moeins chosen (none left empty); copied into another
    // period after the question, that period holds the same rows.
    void postingAccounts()
    {
        QVERIFY(run(QStringLiteral(
            "INSERT INTO Tbl_Bud_DefineMoein (RecNo, Company, CodeMoein, NameMoein, RefTotal) VALUES"
            " (7, 1, '10101', 'صندوق', 5);"
            "INSERT INTO Tbl_Clr_StandardPeriod (Company, RecNo, FiscalYear, Name, StartDate) VALUES"
            " (1, 80, '1403/01/01', 'بهار', '1403/01/01'), (1, 81, '1403/01/01', 'تابستان', '1403/04/01')")));
        TForm_Bud_BudgetMoeinAccount form;
        QCOMPARE(form.fPeriod(), 80);
        form.AclNew->trigger();
        QVERIFY(form.fEditing());
        form.ComboBox_Kind->setCurrentIndex(1);
        QComboBox *received = form.vAccounts.value(QStringLiteral("Sal_DRNMoein1"));
        received->setCurrentIndex(received->findData(7));
        form.AclOk->trigger();
        QVERIFY(!form.fEditing());
        QCOMPARE(rows(QStringLiteral(
                     "SELECT RNPeriod || ':' || KindOfService || ':' || coalesce(Sal_DRNMoein1, 0) || ':'"
                     " || coalesce(Sal_CRNMoein1, 0) x FROM Tbl_Bud_BudgetMoeinAccount")),
                 QStringLiteral("80:2:7:0"));
        QCOMPARE(form.ADO_BudgetMoeinAccount->asString(QStringLiteral("Sal_DRNMoein1Name")),
                 QStringLiteral("10101 صندوق"));
        form.ComboBox_Period->setCurrentIndex(form.ComboBox_Period->findData(81));
        form.ComboBox_CopyFrom->setCurrentIndex(form.ComboBox_CopyFrom->findData(80));
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        form.AclCopy->trigger();
        QCOMPARE(form.ADO_BudgetMoeinAccount->recordCount(), 1);
        QCOMPARE(
            rows(QStringLiteral("SELECT RNPeriod || ':' || KindOfService x FROM Tbl_Bud_BudgetMoeinAccount")),
            QStringLiteral("80:2,81:2"));
        // A goods row covers the items moved to the chosen list once saved.
        QVERIFY(run(QStringLiteral("UPDATE Tbl_Bud_BudgetMoeinAccount SET KindOfService = 1")));
        TForm_Bud_SelectBudgetMoeinObjects objects;
        objects.pManageForm(form.ADO_BudgetMoeinAccount->value(QStringLiteral("RecNo")).toInt(),
                            BudKindOfService::Goods);
        QCOMPARE(objects.ADO_Available->recordCount(), 1);
        objects.AclAddAll->trigger();
        QCOMPARE(objects.ADO_Available->recordCount(), 0);
        QCOMPARE(objects.ADO_Chosen->asString(QStringLiteral("NameKind")), QStringLiteral("مواد"));
        objects.AclSave->trigger();
        QCOMPARE(rows(QStringLiteral("SELECT RNPeriod || ':' || RNObject x FROM Tbl_Bud_CellarKindMoein")),
                 QStringLiteral("81:51"));
        // «لغو» drops the moves since and shows what is stored.
        objects.AclRemoveAll->trigger();
        QCOMPARE(objects.ADO_Chosen->recordCount(), 0);
        objects.AclRestore->trigger();
        QCOMPARE(objects.ADO_Chosen->recordCount(), 1);
        QCOMPARE(objects.Label_Chosen->text(), QStringLiteral("کالاهاي انتخابي"));
        TForm_Bud_SelectBudgetMoeinObjects services;
        services.pManageForm(form.ADO_BudgetMoeinAccount->value(QStringLiteral("RecNo")).toInt(),
                             BudKindOfService::Service);
        QCOMPARE(services.Label_Available->text(), QStringLiteral("ليست خدمات"));
        QCOMPARE(services.Label_Chosen->text(), QStringLiteral("خدمت های انتخابي"));
        // The group window: a branch without a choice is refused; with "all" each bottom group once.
        QVERIFY(run(QStringLiteral(
            "INSERT INTO Tbl_Clr_DefineGroupObject (Company, RecNo, RNChild, CodeGroup, NameGroup) VALUES"
            " (1, 300, 0, '91', 'مواد'), (1, 301, 300, '9101', 'فلزات'), (1, 302, 300, '9102', 'رنگ')")));
        TForm_Bud_CellarKindMoein groups;
        groups.pManageForm(81, form.ADO_BudgetMoeinAccount->value(QStringLiteral("RecNo")).toInt());
        groups.TreeView->setCurrentIndex(groups.Model->fIndexOfKey(300));
        groups.AclNew->trigger();
        QVERIFY(groups.fEditing());
        ScriptedResponder::clear();
        groups.AclOk->trigger();
        QVERIFY(groups.fEditing());
        QVERIFY(ScriptedResponder::shownTexts().join(u'|').contains(
            QStringLiteral("برای شاخه انتخابی زیر شاخه معرفی شده است.")));
        groups.CheckBox_All->click();
        groups.AclOk->trigger();
        QVERIFY(!groups.fEditing());
        QCOMPARE(groups.ADO_Groups->recordCount(), 2);
        QCOMPARE(rows(QStringLiteral(
                     "SELECT RNGroup::text x FROM Tbl_Bud_CellarKindMoein WHERE RNGroup IS NOT NULL")),
                 QStringLiteral("301,302"));
    }
};

QTEST_MAIN(tst_BudgetLinksWindows)
#include "tst_budgetlinkswindows.moc"
