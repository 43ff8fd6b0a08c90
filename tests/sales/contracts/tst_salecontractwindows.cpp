#include "../documents/SaleDocumentTestData.h"
#include "FormMessages.h"
#include "ListAnswer.h"
#include "TestDatabase.h"
#include "UserRoles.h"
#include "contracts/Unit_Sal_DefineTreaty.h"
#include "contracts/Unit_Sal_DetailTreaty.h"
#include "contracts/Unit_Sal_TreatyPicker.h"
#include "controls/MyEdit.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "forms/ScriptedResponder.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QTest>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
constexpr int Clerk = 3;
const QList<int> Rights{3169, 3170, 3171, 3172, 3190, 3191, 3192, 3193, 3183, 3186, 3341, 30, 31};

// Company 1: the person 300 (customer 100) and the company 301 (customer 101); activity 600; item 1 and item
// 2 counted by the unit and by the box of 12 (unit 107); the invoice form 20 of process 1, counted against
// contracts; contract 700 of customer 100 without lines.
const QString Fixture = QStringLiteral(
    "INSERT INTO Tbl_Acc_DefineValuta (Company, RecNo, NameValuta, CodeValuta, CodeFormal) VALUES (1, 1, "
    "'ریال', "
    "1, '01');"
    "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona, FamilyPersona, Active) "
    "VALUES"
    " (1, 300, '300', 'علی', 'رضایی', 1);"
    "INSERT INTO Tbl_Acc_DefineCompany (Company, RecNo, CodeCompany, NameCompany) VALUES (1, 301, '301', "
    "'پارس');"
    "INSERT INTO Tbl_Acc_DefineProject (Company, RecNo, CodeProject, NameProject, Active) VALUES"
    " (1, 600, '600', 'ساخت پل', 1);"
    "INSERT INTO Tbl_Clr_DefineObject (RecNo, Company, CodeObject, NameObject, RNScruple, StylePrice) VALUES"
    " (1, 1, '1001', 'پیچ', 101, 1);"
    "INSERT INTO Tbl_Clr_DefineObject (RecNo, Company, CodeObject, NameObject, RNScruple, RNSecScruple, Each,"
    " Equal, StylePrice) VALUES (2, 1, '1002', 'مهره', 101, 107, 1, 12, 1);"
    "INSERT INTO Tbl_Clr_DefineCellar (RecNo, Company, CodeCellar, NameCellar, CodeFormal, Active, IsAmani)"
    " VALUES (500, 1, '101', 'انبار الف', '001', 1, 0);"
    "INSERT INTO Sal.Tbl_DefineCustomer (Company, RecNo, CustomerCode, IsActive, RefFormal) VALUES"
    " (1, 100, '100', 1, 300), (1, 101, '101', 1, 301);"
    "INSERT INTO Sal.Tbl_GroupCustomerDetail (Company, RecNo, RefGroup, RefCustomer) VALUES (1, 1, 2, 100),"
    " (1, 2, 2, 101);"
    "INSERT INTO Sal.Tbl_DefineForm (Company, RecNo, FormCode, FormName, IndexKind, IndexSpecial, Cellar,"
    " ReceiptMethod) VALUES (1, 20, '20', 'فاکتور', 3001, 2, 1, 1);"
    "INSERT INTO Sal.Tbl_DefineProcess (Company, RecNo, ProcessCode, ProcessName, IsActive, RefFormTreaty)"
    " VALUES (1, 1, 'P1', 'فروش', 1, 20);"
    "INSERT INTO Sal.Tbl_ProcessForm (Company, RecNo, RefProcess, RefForm, Priority, Conf) VALUES (1, 1, 1, "
    "20, 1, "
    "1);"
    "INSERT INTO Sal.Tbl_DocumentNo (Company, RecNo, RefForm, StartFiscalYear, MinNo, MaxNo, Automatic, Date)"
    " VALUES (1, 1, 20, '1403/01/01', 1, 99999, 1, 0);"
    "INSERT INTO Sal.Tbl_ProcessAccess (Company, RecNo, RefProcess, RefForm, RefUser, IsView, IsInsert, "
    "IsEdit, IsDelete, ShowDoc, IsOK, IsNotOK) VALUES (1, 1, 1, 20, 3, 1, 1, 1, 1, 1, 1, 1);"
    "INSERT INTO Tbl_Clr_PermissionCellar (RecNo, Company, RNCellar, UserID, ViewDocument, InsertDocument,"
    " ConfValue, NotConfValue, Pricing, Del_Pricing, Show_Pricing, Active) VALUES (1, 1, 500, 3, 1, 1, 0, 0, "
    "0, "
    "0, 0, 1);");

const QString Contract = QStringLiteral(
    "DO $$ DECLARE r record; BEGIN FOR r IN SELECT Company, RecNo FROM Sal.Tbl_DetailTreaty ORDER BY "
    "Priority "
    "DESC LOOP DELETE FROM Sal.Tbl_DetailTreaty WHERE Company = r.Company AND RecNo = r.RecNo; END LOOP; END "
    "$$;"
    "DELETE FROM Sal.Tbl_DefineTreaty;"
    "INSERT INTO Sal.Tbl_DefineTreaty (Company, RecNo, TreatyNo, RefProject, RNPersona, IsActive)"
    " VALUES (1, 700, 'T-700', 600, 300, 1);"
    "SELECT dbo.ManageDuplicatePK(1, 'Sal', t) FROM unnest(ARRAY['Tbl_DefineTreaty', 'Tbl_DetailTreaty',"
    " 'Tbl_ObjectTreaty']) t;");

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

// A new line of the lines window over its contract: dates, the items given as (item, unit, quantity, rate).
void pNewLine(TForm_Sal_DetailTreaty &form, const QList<std::tuple<int, int, QString, QString>> &items,
              bool decrease = false)
{
    form.AclNew->trigger();
    QVERIFY(form.AclOk->isEnabled());
    form.MyEdit_StartDate->setText(QStringLiteral("1403/01/10"));
    form.MyEdit_EndDate->setText(QStringLiteral("1403/12/29"));
    form.MyEdit_DocumentDate->setText(QStringLiteral("1403/01/10"));
    (decrease ? form.RadioButton_Decrease : form.RadioButton_Increase)->setChecked(true);
    for (const auto &[item, unit, qty, rate] : items) {
        form.pAddItems(1, {item});
        form.ADO_Object->last();
        form.ComboBox_Scruple->setCurrentIndex(form.ComboBox_Scruple->findData(unit));
        form.MyEdit_Qty->setText(qty);
        form.MyEdit_Rate->setText(rate);
        QVERIFY(form.fPostItem());
    }
    form.AclOk->trigger();
}

QString fLines()
{
    return fValue(QStringLiteral(
        "SELECT string_agg(concat_ws(' ', d.Priority, d.IndexKind, d.DTreatyNo, trim_scale(d.TotAmount), "
        "(SELECT"
        " string_agg(concat_ws(':', o.RefObject, o.RefScruple, trim_scale(o.Qty), trim_scale(o.PriQty)), ';' "
        "ORDER BY"
        " o.Row) FROM Sal.Tbl_ObjectTreaty o WHERE o.RefRecNo = d.RecNo)), ', ' ORDER BY d.Priority) FROM"
        " Sal.Tbl_DetailTreaty d"));
}
} // namespace

// The contracts window and its lines as a sales clerk of company 1 holding their rights.
class tst_SaleContractWindows : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        SaleDocumentTestData::pCreateDatabase();
        ScriptedResponder::start();
        pSetRightsLookup([](int userId, int company, int right) {
            return fValue(QStringLiteral("SELECT count(*) FROM Tbl_Main_DefineAccessUser WHERE UserID = ? AND"
                                         " Company = ? AND StateIndex = ?"),
                          {userId, company, right}) == QLatin1String("1");
        });
        QVERIFY(fRun(SaleDocumentTestData::TwoCompanies + SaleDocumentTestData::CentreMethodSite +
                     SaleDocumentTestData::CustomerGroups + Fixture));
        pAddUser(Clerk, QStringLiteral("فروشنده"), Password, Rights);
    }

    void cleanupTestCase()
    {
        ScriptedResponder::stop();
        SaleDocumentTestData::pDropDatabase();
    }

    void init()
    {
        pRestoreInstallation();
        QVERIFY(fRunAsSteps(SaleDocumentTestData::ClearDocuments + Contract));
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        Session.CompanyCode = 1;
        Session.UserCode = Clerk;
        Session.TodaySolar = QStringLiteral("1403/02/05");
        ScriptedResponder::clear();
    }

    // A new contract: its number stored trimmed, its counterparty and activity from the pickers' choices; a
    // number another contract holds is refused; a contract with lines is not deleted and keeps its parties.
    void contracts()
    {
        TForm_Sal_DefineTreaty form;
        pFits(form);
        QCOMPARE(form.ADO_DefineTreaty->recordCount(), 1);
        form.AclNew->trigger();
        QVERIFY(form.AclOk->isEnabled());
        QVERIFY(form.AclSelectFormal->isEnabled() && form.AclSelectProject->isEnabled());
        QVERIFY(!form.MyEdit_TreatyNo->isReadOnly());
        form.MyEdit_TreatyNo->setText(QStringLiteral(" T-700 "));
        form.pTakeFormal(301, 3, QStringLiteral("301"), QStringLiteral("پارس"));
        form.MyEdit_ProjectCode->setText(QStringLiteral("600"));
        QVERIFY(form.fTakeProject(QStringLiteral("600")));
        form.AclOk->trigger();
        QCOMPARE(fShownMessages().size(), 1);
        QVERIFY(form.AclOk->isEnabled());
        ScriptedResponder::clear();
        form.MyEdit_TreatyNo->setText(QStringLiteral(" T-701 "));
        form.AclOk->trigger();
        QCOMPARE(fShownMessages(), QStringList());
        QCOMPARE(
            fValue(QStringLiteral("SELECT concat_ws(' ', TreatyNo, RNCompany, RefProject, IsActive) FROM "
                                  "Sal.Tbl_DefineTreaty WHERE RecNo <> 700")),
            QStringLiteral("T-701 301 600 1"));
        QCOMPARE(form.ADO_DefineTreaty->value(QStringLiteral("TreatyNo")).toString(),
                 QStringLiteral("T-701"));

        // Contract 700 with a line: its delete is refused, an edit leaves its parties locked.
        QVERIFY(form.ADO_DefineTreaty->locate({QStringLiteral("RecNo")}, {700}));
        {
            TForm_Sal_DetailTreaty lines(&form);
            lines.pManagerForm(700);
            pNewLine(lines, {{1, 101, QStringLiteral("5"), QStringLiteral("100")}});
        }
        QCOMPARE(fShownMessages(), QStringList());
        form.AclDelete->trigger();
        QCOMPARE(fShownMessages(), QStringList{QStringLiteral("جزئیات قرارداد وارد شده است.")});
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Sal.Tbl_DefineTreaty")), QStringLiteral("2"));
        form.AclEdit->trigger();
        QVERIFY(form.MyEdit_TreatyNo->isReadOnly());
        QVERIFY(form.MyEdit_ProjectCode->isReadOnly());
        QVERIFY(!form.MyEdit_Subject->isReadOnly());
        QVERIFY(!form.AclSelectFormal->isEnabled());
        form.AclUndo->trigger();
    }

    // «طرف قرارداد» offers the company's active persons and companies that are customers; the chosen one
    // becomes the counterparty.
    void counterpartyPicker()
    {
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona,"
                                    " FamilyPersona, Active) VALUES (1, 302, '302', 'رضا', 'کریمی', 1)"
                                    " ON CONFLICT DO NOTHING")));
        TForm_Sal_DefineTreaty form;
        form.AclNew->trigger();
        QVERIFY(form.AclSelectFormal->isEnabled());
        QStringList offered;
        pAnswerNextList([&offered](TForm_MultiList &list) {
            offered = fListColumn(list, QStringLiteral("CodeFormal"));
            const int at = int(offered.indexOf(QStringLiteral("301")));
            if (at < 0) return false;
            list.ADO_MultiList->setRecNo(at + 1);
            return true;
        });
        form.AclSelectFormal->trigger();
        offered.sort();
        QCOMPARE(offered, (QStringList{QStringLiteral("300"), QStringLiteral("301")}));
        QCOMPARE(form.MyEdit_FormalCode->text(), QStringLiteral("301"));
        QCOMPARE(form.MyEdit_FormalName->text(), QStringLiteral("پارس"));
        form.AclUndo->trigger();
        QCOMPARE(fShownMessages(), QStringList());
    }

    // Lines in order: the proposed number and date, items in the item's second unit counted in its main
    // unit by the server, the total; an earlier line is not edited; the last one goes with its items; once a
    // counted invoice names the contract the line stays and the server's refusal is shown.
    void lines()
    {
        TForm_Sal_DetailTreaty form;
        form.pManagerForm(700);
        pFits(form);
        pNewLine(form, {{2, 107, QStringLiteral("10"), QStringLiteral("100")},
                        {1, 101, QStringLiteral("4"), QStringLiteral("50")}});
        QCOMPARE(fShownMessages(), QStringList());
        QCOMPARE(fLines(), QStringLiteral("1 1 T-700 1200 2:107:10:0.833;1:101:4:4"));
        QCOMPARE(form.MyEdit_TotAmount->text(), QStringLiteral("1200"));
        pNewLine(form, {{1, 101, QStringLiteral("2"), QStringLiteral("50")}}, true);
        QCOMPARE(fLines(),
                 QStringLiteral("1 1 T-700 1200 2:107:10:0.833;1:101:4:4, 2 -1 T-700 100 1:101:2:2"));

        form.AclFirst->trigger();
        QCOMPARE(form.ADO_Object->recordCount(), 2);
        form.AclEdit->trigger();
        QCOMPARE(fShownMessages(),
                 QStringList{QStringLiteral("بعد از قرارداد انتخابی ، قرارداد دیگری تعریف شده است.")});
        QVERIFY(!form.AclOk->isEnabled());
        ScriptedResponder::clear();

        form.AclLast->trigger();
        form.AclDelete->trigger();
        QCOMPARE(fShownMessages(), QStringList{QStringLiteral("آيا اطلاعات حذف شود؟")});
        QCOMPARE(fLines(), QStringLiteral("1 1 T-700 1200 2:107:10:0.833;1:101:4:4"));
        ScriptedResponder::clear();

        // An invoice of 3 of item 1 under the contract: the line stays, and item 1 neither goes nor falls
        // below 3.
        QCOMPARE(SaleDocumentTestData::fSaveOutcome(
                     SaleDocumentTestData::fHeader({{QStringLiteral("RefTreaty"), 700}}),
                     QList<QVariantMap>{
                         SaleDocumentTestData::fLine(1, 1, QStringLiteral("3"), QStringLiteral("50"))}),
                 QStringLiteral("saved"));
        form.AclDelete->trigger();
        QCOMPARE(fShownMessages(),
                 QStringList{QStringLiteral("از قرارداد انتخابی در اسناد فروش استفاده شده است.")});
        ScriptedResponder::clear();
        form.AclEdit->trigger();
        QVERIFY(form.AclOk->isEnabled());
        QVERIFY(form.ADO_Object->locate({QStringLiteral("RNObject")}, {1}));
        QVERIFY(!form.fDeleteItem());
        QCOMPARE(fShownMessages(),
                 QStringList{QStringLiteral("از رکورد انتخابی در اسناد فروش استفاده شده است.")});
        ScriptedResponder::clear();
        form.MyEdit_Qty->setText(QStringLiteral("2"));
        QVERIFY(form.fPostItem());
        form.AclOk->trigger();
        QCOMPARE(fShownMessages(),
                 QStringList{QStringLiteral("مقدار وارده کمتر از مقدار فروش رفته میباشد.")});
        QVERIFY(form.AclOk->isEnabled());
        form.AclUndo->trigger();
        QCOMPARE(fLines(), QStringLiteral("1 1 T-700 1200 2:107:10:0.833;1:101:4:4"));
    }

    // «افزودن محصول» offers the active goods, or the active services of a sale service group, that the line
    // does not hold yet; the chosen one becomes a row of one in its main unit.
    void itemPicker()
    {
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Clr_DefineObject (RecNo, Company, CodeObject, NameObject, RNScruple, Active)"
            " VALUES (3, 1, '1003', 'واشر', 101, 0) ON CONFLICT DO NOTHING;"
            "INSERT INTO Sal.Tbl_GroupService (Company, RecNo, RNChild, GroupCode, GroupName, KindService)"
            " VALUES (1, 89, 0, '', 'گروه خدمات', 0), (1, 90, 89, '9', 'نصب', 2), (1, 91, 89, '8', 'حمل', 1)"
            " ON CONFLICT DO NOTHING;"
            "INSERT INTO Sal.Tbl_DefineService (Company, RecNo, ServiceCode, ServiceName, RNScruple, Active)"
            " VALUES (1, 80, 'S80', 'نصب', 101, 1), (1, 81, 'S81', 'حمل', 101, 1), (1, 82, 'S82', 'تعمیر',"
            " 101, 0) ON CONFLICT DO NOTHING;"
            "INSERT INTO Sal.Tbl_GroupServiceDetail (Company, RecNo, RefService, RefGroup) VALUES"
            " (1, 80, 80, 90), (1, 81, 81, 91), (1, 82, 82, 90) ON CONFLICT DO NOTHING")));
        TForm_Sal_DetailTreaty form;
        form.pManagerForm(700);
        form.AclNew->trigger();
        QVERIFY(form.AclOk->isEnabled());
        form.pAddItems(1, {1});

        QStringList offered;
        const auto choose = [&offered](const QString &code) {
            pAnswerNextList([&offered, code](TForm_MultiList &list) {
                offered = fListColumn(list, QStringLiteral("Code"));
                const int at = int(offered.indexOf(code));
                if (at < 0) return false;
                list.ADO_MultiList->setRecNo(at + 1);
                return true;
            });
        };
        form.ComboBox_Kind->setCurrentIndex(form.ComboBox_Kind->findData(1));
        choose(QStringLiteral("1002"));
        form.AclOInsert->trigger();
        offered.sort();
        QCOMPARE(offered, QStringList{QStringLiteral("1002")});
        QCOMPARE(form.ADO_Object->recordCount(), 2);
        QCOMPARE(form.ADO_Object->value(QStringLiteral("RNObject")).toInt(), 2);
        QCOMPARE(form.ADO_Object->value(QStringLiteral("RNScruple")).toInt(), 101);
        QCOMPARE(form.MyEdit_Qty->text(), QStringLiteral("1"));

        form.ComboBox_Kind->setCurrentIndex(form.ComboBox_Kind->findData(2));
        choose(QStringLiteral("S80"));
        form.AclOInsert->trigger();
        QCOMPARE(offered, QStringList{QStringLiteral("S80")});
        QCOMPARE(form.ADO_Object->value(QStringLiteral("DRefServiceName")).toInt(), 2);
        QCOMPARE(form.ADO_Object->value(QStringLiteral("RNObject")).toInt(), 80);
        choose(QString());
        form.AclOInsert->trigger();
        QCOMPARE(offered, QStringList());
        QCOMPARE(form.ADO_Object->recordCount(), 3);
        form.AclUndo->trigger();
        QCOMPARE(fShownMessages(), QStringList());
    }

    // What the sale header offers as the document's contract: an active one with lines, of the document's
    // customer and, with a project, of that project.
    void documentContract_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<int>("customer");
        QTest::addColumn<int>("project");
        QTest::addColumn<bool>("active");
        QTest::addColumn<int>("found");
        QTest::newRow("the customer's") << QStringLiteral(" T-700") << 100 << 0 << true << 700;
        QTest::newRow("for its project") << QStringLiteral("T-700") << 100 << 600 << true << 700;
        QTest::newRow("another project") << QStringLiteral("T-700") << 100 << 601 << true << 0;
        QTest::newRow("another customer") << QStringLiteral("T-700") << 101 << 0 << true << 0;
        QTest::newRow("inactive") << QStringLiteral("T-700") << 100 << 0 << false << 0;
        QTest::newRow("no such number") << QStringLiteral("T-7") << 100 << 0 << true << 0;
    }
    void documentContract()
    {
        QFETCH(QString, number);
        QFETCH(int, customer);
        QFETCH(int, project);
        QFETCH(bool, active);
        QFETCH(int, found);
        QVERIFY(
            fRun(QStringLiteral("INSERT INTO Sal.Tbl_DetailTreaty (Company, RecNo, RefTreaty, DTreatyNo, "
                                "DocumentDate, StartDate, EndDate, Priority) VALUES (1, 90, 700, 'T-700', "
                                "'1403/01/01', '1403/01/01', '1403/12/29', 1);"
                                "UPDATE Sal.Tbl_DefineTreaty SET IsActive = %1 WHERE RecNo = 700")
                     .arg(active ? 1 : 0)));
        const auto pick = SaleTreaty::fFind(number, customer, project);
        QCOMPARE(pick ? pick->recNo : 0, found);
        if (pick) QCOMPARE(pick->name, QStringLiteral("ساخت پل"));
    }

    // The header's pick list offers the same contracts; the row chosen is the document's contract, none
    // when the list is left.
    void documentContractList_data()
    {
        QTest::addColumn<int>("customer");
        QTest::addColumn<int>("project");
        QTest::addColumn<bool>("take");
        QTest::addColumn<QStringList>("offered");
        QTest::addColumn<int>("picked");
        QTest::newRow("the customer's") << 100 << 0 << true << QStringList{QStringLiteral("T-700")} << 700;
        QTest::newRow("left") << 100 << 600 << false << QStringList{QStringLiteral("T-700")} << 0;
        QTest::newRow("another project") << 100 << 601 << true << QStringList() << 0;
        QTest::newRow("another customer") << 101 << 0 << true << QStringList() << 0;
    }
    void documentContractList()
    {
        QFETCH(int, customer);
        QFETCH(int, project);
        QFETCH(bool, take);
        QFETCH(QStringList, offered);
        QFETCH(int, picked);
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Sal.Tbl_DetailTreaty (Company, RecNo, RefTreaty, DTreatyNo, DocumentDate, StartDate,"
            " EndDate, Priority) VALUES (1, 90, 700, 'T-700', '1403/01/01', '1403/01/01', '1403/12/29', 1);"
            "INSERT INTO Sal.Tbl_DefineTreaty (Company, RecNo, TreatyNo, RefProject, RNPersona, IsActive)"
            " VALUES (1, 701, 'T-701', 600, 300, 0);"
            "INSERT INTO Sal.Tbl_DetailTreaty (Company, RecNo, RefTreaty, DTreatyNo, DocumentDate, StartDate,"
            " EndDate, Priority) VALUES (1, 91, 701, 'T-701', '1403/01/01', '1403/01/01', '1403/12/29',"
            " 1)")));
        QStringList shown;
        pAnswerNextList([&shown, take](TForm_MultiList &list) {
            shown = fListColumn(list, QStringLiteral("TreatyNo"));
            return take;
        });
        const auto pick = SaleTreaty::fPick(nullptr, customer, project);
        QCOMPARE(shown, offered);
        QCOMPARE(pick ? pick->recNo : 0, picked);
        if (pick) QCOMPARE(pick->number, QStringLiteral("T-700"));
        QCOMPARE(fShownMessages(), QStringList());
    }
};

QTEST_MAIN(tst_SaleContractWindows)
#include "tst_salecontractwindows.moc"
