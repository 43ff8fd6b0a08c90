#include "FormMessages.h"
#include "PostingFixture.h"
#include "TestDatabase.h"
#include "UserRoles.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "costing/Unit_Clr_Costing.h"
#include "costing/Unit_Clr_Price.h"
#include "data/DataSet.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "documents/Unit_Clr_CellarDocuments.h"
#include "documents/Unit_Clr_TableDocuments.h"
#include "forms/ScriptedResponder.h"
#include "forms/Unit_Main_Filter.h"
#include "forms/Unit_MultiList.h"
#include "posting/Unit_Clr_AccountMaps.h"
#include "posting/Unit_Clr_Accounting.h"
#include "posting/Unit_Clr_DesAccounting.h"
#include "posting/Unit_Clr_Document.h"
#include "posting/Unit_Clr_DocumentMoein.h"
#include "posting/Unit_Clr_WasterMoein.h"
#include "posting/Unit_Clr_WasterMoeinData.h"
#include "session/Unit_DM_Main.h"

#include <QApplication>
#include <QComboBox>
#include <QJsonObject>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>

using namespace UserRoles;
using namespace PostingFixture;

namespace {
constexpr int Poster = 3;
// Pricers of purchase receipts, one who may issue their vouchers and one who may not.
constexpr int Pricer = 4;
constexpr int PricerOnly = 5;

QString fStates()
{
    return fValue(QStringLiteral("SELECT string_agg(RecNo || ':' || IndexState, ',' ORDER BY RecNo) FROM "
                                 "Tbl_Clr_HeadDocument"));
}

// Chooses the row of the next pick list whose field holds the text, and confirms.
void pPick(const QString &field, const QString &text)
{
    QTimer::singleShot(0, qApp, [=] {
        auto *list = qobject_cast<TForm_MultiList *>(QApplication::activeModalWidget());
        QVERIFY(list);
        QVERIFY(list->ADO_MultiList->locate({field}, {text}));
        list->AclOk->trigger();
    });
}

// The document window on a stored document of a kind, closed when the scope ends.
struct ShownDocument
{
    QPointer<TForm_Clr_CellarDocuments> window;
    ShownDocument(int kind, int recNo)
    {
        if (Registry::fCallHook(QStringLiteral("TForm_Clr_CellarDocuments.pShowDocument"), {kind, recNo})
                .toBool())
            window = TForm_Clr_CellarDocuments::fOpenWindow();
    }
    ~ShownDocument()
    {
        if (window) window->close();
        QTRY_VERIFY(window.isNull());
    }
};

QStringList fTexts(const QList<QLabel *> &labels)
{
    QStringList texts;
    for (const QLabel *label : labels)
        texts << label->text();
    return texts;
}
} // namespace

// The posting window and the voucher list as a user works them: the lines built and shown, the date
// checked, the voucher sent and its reference written back, then taken back from the list.
class tst_PostingWindow : public QObject
{
    Q_OBJECT

    // The prints read the session's print tables through it.
    std::unique_ptr<TDM_Main> dm;

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        dm = std::make_unique<TDM_Main>();
        pSetUpPosting();
        const QString view = fValue(
            QStringLiteral("SELECT ViewRight FROM Clr.Tbl_DocumentKindRights WHERE IndexDocument = 1122"));
        pAddUser(Poster, QStringLiteral("صادر کننده"), Password,
                 {1280, 1282, 1283, 1284, 1285, 1313, 1314, view.toInt()});
        const QString receipt =
            fValue(QStringLiteral("SELECT ViewRight || ',' || PricingRight FROM "
                                  "Clr.Tbl_DocumentKindRights WHERE IndexDocument = 1002"));
        const QList<int> pricing{receipt.section(',', 0, 0).toInt(), receipt.section(',', 1, 1).toInt()};
        pAddUser(Pricer, QStringLiteral("قیمت گذار"), Password, pricing + QList<int>{1282, 1283});
        pAddUser(PricerOnly, QStringLiteral("فقط قیمت گذار"), Password, pricing);
        // The documents the users list, with their priced figures, are those of the warehouses they may see.
        for (int user : {Poster, Pricer, PricerOnly})
            QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Clr_PermissionCellar (RecNo, Company, RNCellar, "
                                        "UserID, ViewDocument, Show_Pricing) SELECT RecNo * 10 + ?, Company, "
                                        "RecNo, ?, 1, 1 FROM Tbl_Clr_DefineCellar"),
                         {user, user}));
        Session.CompanyCode = 1;
        Session.UserCode = Poster;
        Session.FiscalYearStart = Year;
        Session.FiscalYearEnd = QStringLiteral("1403/12/29");
        // The rights the windows check on the client, as the log-in reads them.
        pSetRightsLookup([](int userId, int company, int right) {
            return fValue(
                       QStringLiteral("SELECT count(*) FROM Tbl_Main_DefineAccessUser WHERE UserID = ? AND "
                                      "Company = ? AND StateIndex = ?"),
                       {userId, company, right}) == QLatin1String("1");
        });
        // The document window's voucher and account actions reach the posting through their hook (hooks
        // add up: registered once).
        pRegisterPostingForms();
        pRegisterKindChooser();
        // The pricing action opens its windows through the costing's hook.
        pRegisterCostingForms();
        ScriptedResponder::start();
    }

    void cleanupTestCase()
    {
        ScriptedResponder::stop();
        dm.reset();
        pRestoreInstallation();
        pDropRoles();
        TestDatabase::pDrop();
    }

    void init()
    {
        pRestoreInstallation();
        pClearPosting();

        pDocument(1, 1122, {{1, QStringLiteral("300")}, {2, QStringLiteral("200")}}, Usage);
        QCOMPARE(fConnectAs(1, Poster, Password), QString());
        ScriptedResponder::clear();
    }

    // A date the voucher may not take is refused before anything is sent; the lines stay for another try.
    void dateRefused_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("message");
        QTest::newRow("before the document") << "1403/02/09"
                                             << "تاریخ سند نمی تواند کوچکتر از 1403/02/10 باشد.";
        QTest::newRow("outside the year") << "1404/01/05"
                                          << "تاريخ وارد شده در محدوده سال مالي نمي باشد.";
        QTest::newRow("no such day") << "1403/13/01"
                                     << "تاریخ سند نامعتبر می باشد.";
    }
    void dateRefused()
    {
        QFETCH(QString, date);
        QFETCH(QString, message);
        TForm_Clr_Accounting form;
        form.pConfigue({1}, QStringLiteral("1403/02/10"));
        QVERIFY(form.pBuild());
        QCOMPARE(form.CADO_Accounting->recordCount(), 4);
        form.MyEdit_DocumentDate->setText(date);
        form.AclAccountingExecute();
        QVERIFY2(ScriptedResponder::shownTexts().contains(message),
                 qPrintable(ScriptedResponder::shownSummaries().join(u'\n')));
        QVERIFY(!form.fSendDocument());
        QCOMPARE(fStates(), QStringLiteral("1:3"));
    }

    // A run with a line in error shows its errors at once, on the first line in error, both when the lines
    // are built and when the voucher is refused over them; the grid's current row is that line.
    void errorsShownAtOnce_data()
    {
        QTest::addColumn<bool>("send");
        QTest::newRow("built") << false;
        QTest::newRow("send refused") << true;
    }
    void errorsShownAtOnce()
    {
        QFETCH(bool, send);
        // A receipt's row without its own account: its line comes after the stock line.
        QVERIFY(fRun(
            QStringLiteral("INSERT INTO Tbl_Main_DefineAccessUser (Company, UserID, StateIndex) SELECT 1, "
                           "?, ViewRight FROM Clr.Tbl_DocumentKindRights WHERE IndexDocument = 1002"),
            {Poster}));
        auto restore = qScopeGuard([] {
            fRun(QStringLiteral(
                     "DELETE FROM Tbl_Main_DefineAccessUser WHERE UserID = ? AND StateIndex = (SELECT "
                     "ViewRight FROM Clr.Tbl_DocumentKindRights WHERE IndexDocument = 1002)"),
                 {Poster});
        });
        pDocument(5, 1002, {{1, QStringLiteral("100")}, {2, QStringLiteral("40")}}, 0);
        TForm_Clr_Accounting form;
        form.pConfigue({5}, QStringLiteral("1403/02/10"));
        QVERIFY(form.pBuild());
        const auto errorShown = [&form] {
            QCOMPARE(form.ADO_Lines->value(QStringLiteral("Error")).toString(), QStringLiteral("*"));
            QVERIFY2(form.Label_Des->text().startsWith(QStringLiteral("لیست خطاها : سند 5 ردیف ")),
                     qPrintable(form.Label_Des->text()));
            QCOMPARE(form.MyDBGrid_ListDetail->currentIndex().row(), form.ADO_Lines->recNo() - 1);
        };
        errorShown();
        if (send) {
            // A line without error chosen before the send.
            form.ADO_Lines->first();
            while (form.ADO_Lines->value(QStringLiteral("Error")).toString() == QStringLiteral("*"))
                form.ADO_Lines->next();
            QVERIFY(!form.ADO_Lines->eof());
            QVERIFY(form.Label_Des->text().isEmpty());
            form.AclAccountingExecute();
            QVERIFY(ScriptedResponder::shownTexts().contains(
                QStringLiteral("امکان صدور سند به دلیل خطا وجود ندارد.")));
            errorShown();
        }
        QCOMPARE(fStates(), QStringLiteral("1:3,5:3"));
    }

    // A template made in the window is a list of texts and fields: a text that names a field stays text,
    // the field takes the row's value in the lines the run builds; without the right the table refuses it.
    void templatesRendered()
    {
        TForm_Clr_DesAccounting form;
        form.setProperty("vRefSystem", 5);
        form.ComboBox_Operation->setCurrentIndex(1);
        form.AclEditExecute();
        QVERIFY(form.AclOk->isEnabled());
        form.RadioButton_Creditor->setChecked(true);
        form.MyEdit_Literal->setText(QStringLiteral("Date'); DROP TABLE x; --"));
        form.AclAddExecute();
        QVERIFY(form.ADO_Fields->locate({QStringLiteral("ENName")}, {QStringLiteral("NameObject")}));
        form.AclAddExecute();
        QVERIFY(
            form.ADO_Fields->locate({QStringLiteral("FAName")}, {QStringLiteral("@شماره سند مبنا(عطف)")}));
        form.AclAddExecute();
        form.AclOk->trigger();
        QVERIFY2(!form.AclOk->isEnabled(), qPrintable(ScriptedResponder::shownSummaries().join(u'\n')));
        QVERIFY(fRunReshaping(
            QStringLiteral("UPDATE Tbl_Clr_DetailDocument SET AdvertNo = 77 WHERE RefRecNo = 1")));
        TForm_Clr_Accounting posting;
        posting.pConfigue({1}, QStringLiteral("1403/02/10"));
        QVERIFY(posting.pBuild());
        QCOMPARE(
            fValue(QStringLiteral("SELECT string_agg(DISTINCT Des, ' | ') FROM Tbl_Clr_TempAccounting WHERE "
                                  "Creditor > 0")),
            QStringLiteral("Date'); DROP TABLE x; -- پیچ 77 | Date'); DROP TABLE x; -- مهره 77"));
        // The side without a template names the document instead.
        const QString debit = fValue(QStringLiteral(
            "SELECT string_agg(DISTINCT Des, ' | ') FROM Tbl_Clr_TempAccounting WHERE Debtor > 0"));
        QVERIFY2(debit.endsWith(QStringLiteral(" شماره 1")) && !debit.contains(u'|'), qPrintable(debit));
        QVERIFY(fRun(
            QStringLiteral("DELETE FROM Tbl_Main_DefineAccessUser WHERE UserID = 3 AND StateIndex = 1314")));
        QSqlQuery q(QSqlDatabase::database(Connection::Main));
        QVERIFY(
            !q.exec(QStringLiteral("UPDATE Tbl_Main_DesAccounting SET ENDebtor = '[]' WHERE RefSystem = 5")));
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Main_DefineAccessUser VALUES (1, 3, 1314);"
                                    "DELETE FROM Tbl_Main_DesAccounting")));
    }

    // The consumption window completes the kind rules, saves each change alone, copies a kind's account
    // down to its cost centres, and refuses a change over one another user made meanwhile.
    void consumptionRules()
    {
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Clr_WasterMoein")));
        TForm_Clr_WasterMoein form;
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Clr_WasterMoein WHERE IndexLevel = 1")),
                 QStringLiteral("5"));
        form.ComboBox_TypeWaster->setCurrentIndex(2);
        QCOMPARE(form.ADO_Kinds->recordCount(), 1);
        const int kind = form.ADO_Kinds->value(QStringLiteral("RecNo")).toInt();
        QVERIFY(form.fSave({QJsonObject{{QStringLiteral("RecNo"), 0},
                                        {QStringLiteral("RNKind"), 1},
                                        {QStringLiteral("RNCostCenter"), 4},
                                        {QStringLiteral("IndexLevel"), 2},
                                        {QStringLiteral("TypeWaster"), 2}},
                            QJsonObject{{QStringLiteral("RecNo"), kind},
                                        {QStringLiteral("Old"), QJsonValue()},
                                        {QStringLiteral("RNMoein"), 20}}}));
        QCOMPARE(form.ADO_CostCenters->recordCount(), 1);
        form.AclCopyExecute(false);
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT string_agg(IndexLevel || ':' || RNMoein, ' ' ORDER BY IndexLevel) FROM "
                     "Tbl_Clr_WasterMoein WHERE TypeWaster = 2")),
                 QStringLiteral("1:20 2:20"));
        // Another user sets the kind's account after the window read it.
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Clr_WasterMoein SET RNMoein = 30 WHERE RecNo = ?"), {kind}));
        ScriptedResponder::clear();
        QVERIFY(!form.fSave({QJsonObject{
            {QStringLiteral("RecNo"), kind}, {QStringLiteral("Old"), 20}, {QStringLiteral("RNMoein"), 40}}}));
        QVERIFY(ScriptedResponder::shownTexts().join(u' ').contains(QStringLiteral("کاربر دیگری")));
        QCOMPARE(fValue(QStringLiteral("SELECT RNMoein FROM Tbl_Clr_WasterMoein WHERE RecNo = ?"), {kind}),
                 QStringLiteral("30"));
    }

    // Ctrl+A chooses every document of the list, for posting them together.
    void allDocumentsChosen()
    {
        pDocument(2, 1122, {{1, QStringLiteral("40")}}, Usage);
        TForm_Clr_Document list;
        QCOMPARE(list.ADO_HeadDocument->recordCount(), 2);
        list.AclSelectAll->trigger();
        QStringList chosen = list.MyDBGrid_ListDocument->fChosenValues(QStringLiteral("RecNo"));
        chosen.sort();
        QCOMPARE(chosen, (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    }

    // An issue whose quantity differs from what its card values is not posted: the message, then the list of
    // its items in the shared list window.
    void discrepancyStopsPosting()
    {
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Clr_CardexObject SET PriValue = 1.5 WHERE RecNo = 101")));
        QStringList listed;
        QTimer::singleShot(0, qApp, [&listed] {
            auto *list = qobject_cast<TForm_MultiList *>(QApplication::activeModalWidget());
            QVERIFY(list);
            listed << list->windowTitle();
            for (int row = 0; row < list->ADO_MultiList->recordCount(); ++row)
                listed << list->ADO_MultiList->valueAt(row, QStringLiteral("CodeObject")).toString() + u':' +
                              list->ADO_MultiList->valueAt(row, QStringLiteral("Enheraf")).toString();
            list->reject();
        });
        QVERIFY(!Registry::fCallHook(QStringLiteral("TForm_Clr_Accounting.pDocumentVoucher"),
                                     {QVariant::fromValue<QObject *>(nullptr), 1, QVariantList{1},
                                      QStringLiteral("1403/02/10")})
                     .toBool());
        QCOMPARE(fShownMessages(), QStringList{QStringLiteral(
                                       "به دلیل وجود مغایرت در مقدار ریالی و مقدار اسناد در کالاهای زیر  "
                                       "صدور سند امکانپذیر نیست!")});
        QCOMPARE(listed.mid(1), QStringList{QStringLiteral("1001:0.5000")});
        QCOMPARE(fStates(), QStringLiteral("1:3"));
    }

    // Group rules are made only for the kind's groups without sub-groups; a group's rule is then narrowed
    // to a cost centre, and that one to an activity of it.
    void consumptionPlaces()
    {
        QVERIFY(
            fRun(QStringLiteral("DELETE FROM Tbl_Clr_WasterMoein;"
                                "INSERT INTO Tbl_Clr_DefineGroupObject (RecNo, Company, RNChild, CodeGroup, "
                                "NameGroup) VALUES (29, 1, 7, '10102', 'مهره ها')")));
        const auto dropLeaf = qScopeGuard(
            [] { fRun(QStringLiteral("DELETE FROM Tbl_Clr_DefineGroupObject WHERE RecNo = 29")); });
        TForm_Clr_WasterMoein form;
        form.ComboBox_TypeWaster->setCurrentIndex(2);
        QStringList offered;
        QTimer::singleShot(0, qApp, [&offered] {
            auto *list = qobject_cast<TForm_MultiList *>(QApplication::activeModalWidget());
            QVERIFY(list);
            for (int row = 0; row < list->ADO_MultiList->recordCount(); ++row)
                offered << list->ADO_MultiList->valueAt(row, QStringLiteral("CodeGroup")).toString();
            QVERIFY(list->ADO_MultiList->locate({QStringLiteral("CodeGroup")}, {QStringLiteral("102")}));
            list->AclOk->trigger();
        });
        form.AclAddExecute(3);
        // (the branch 101 is not offered, its leaf and the other root are)
        QVERIFY2(!offered.contains(QStringLiteral("101")) && offered.contains(QStringLiteral("10102")) &&
                     offered.contains(QStringLiteral("102")),
                 qPrintable(offered.join(u' ')));
        QVERIFY(form.ADO_Objects->locate({QStringLiteral("RNGroup")}, {8}));
        pPick(QStringLiteral("CodeCostCenter"), QStringLiteral("401"));
        form.AclAddExecute(5);
        QVERIFY(form.ADO_Objects->locate({QStringLiteral("RNCostCenter")}, {4}));
        pPick(QStringLiteral("CodeProject"), QStringLiteral("601"));
        form.AclAddExecute(6);
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(IndexLevel || ':' || RNGroup || ':' || "
                                       "coalesce(RNCostCenter, 0) || ':' || "
                                       "coalesce(RNProject, 0), ' ' ORDER BY IndexLevel) FROM "
                                       "Tbl_Clr_WasterMoein WHERE TypeWaster = "
                                       "2 AND RNGroup IS NOT NULL")),
                 QStringLiteral("2:8:4:0 3:8:4:6 4:8:0:0"));
    }

    // The current line's names stand below the list; its complementary description is chosen from the
    // warehouse's standard descriptions or copied from the line before with F4.
    void lineNamesAndDescriptions()
    {
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_StandardDes (Company, RecNo, SystemCode, DesName, Description) VALUES "
            "(1, 1, 5, 'انبار', 'مصرف کارگاه'), (1, 2, 1, 'حسابداری', 'شرح دیگر')")));
        TForm_Clr_Accounting form;
        form.pConfigue({1}, QStringLiteral("1403/02/10"));
        QVERIFY(form.pBuild());
        QVERIFY(form.BitBtn_Des->isEnabled() && form.BitBtn_CompleteDes->isEnabled());
        form.show();
        QVERIFY(form.CADO_Accounting->locate({QStringLiteral("CodeMoein")}, {QStringLiteral("8101")}));
        const QStringList names = fTexts(form.Label_Names);
        QCOMPARE(names.value(2), QStringLiteral("مصرف"));
        // A warehouse's detail account is named as the warehouse, not as a company of the same code.
        const QString cellar =
            fValue(QStringLiteral("SELECT RecNo FROM Tbl_Clr_DefineCellar ORDER BY RecNo LIMIT 1"));
        QVERIFY(fRun(QStringLiteral(
                         "INSERT INTO Tbl_Acc_DefineCompany (Company, RecNo, CodeCompany, NameCompany) "
                         "SELECT 1, 990, CodeFormal, 'شرکت همنام' FROM Tbl_Clr_DefineCellar WHERE RecNo = ?"),
                     {cellar}));
        QVERIFY(fRun(
            QStringLiteral("UPDATE Tbl_Clr_TempAccounting SET RNFCellar = ?, CodeFormal = (SELECT CodeFormal "
                           "FROM Tbl_Clr_DefineCellar WHERE RecNo = ?) WHERE CodeMoein = '8101'"),
            {cellar, cellar}));
        const auto namesake =
            qScopeGuard([] { fRun(QStringLiteral("DELETE FROM Tbl_Acc_DefineCompany WHERE RecNo = 990")); });
        form.AclCompleteDesExecute();
        QVERIFY(form.CADO_Accounting->locate({QStringLiteral("CodeMoein")}, {QStringLiteral("8101")}));
        form.AclCompleteDesExecute();
        QCOMPARE(
            fTexts(form.Label_Names).value(3),
            fValue(QStringLiteral("SELECT NameCellar FROM Tbl_Clr_DefineCellar WHERE RecNo = ?"), {cellar}));
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Clr_TempAccounting SET RNFCellar = NULL, CodeFormal = NULL "
                                    "WHERE CodeMoein = '8101'")));
        form.CADO_Accounting->first();
        pPick(QStringLiteral("DesName"), QStringLiteral("انبار"));
        form.BitBtn_Des->click();
        QCOMPARE(form.CADO_Accounting->value(QStringLiteral("CompleteDes")).toString(),
                 QStringLiteral("مصرف کارگاه"));
        form.CADO_Accounting->next();
        form.AclCopyColumnExecute();
        QCOMPARE(
            fValue(QStringLiteral("SELECT string_agg(coalesce(CompleteDes, '-'), ',' ORDER BY AutoNumber) "
                                  "FROM Tbl_Clr_TempAccounting")),
            QStringLiteral("مصرف کارگاه,مصرف کارگاه,-,-"));
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Main_StandardDes")));
    }

    // Each map prints its rows through the template of its code and logs the print; the kinds' map needs
    // no right for it, the others right 31.
    void mapPrints_data()
    {
        QTest::addColumn<int>("window");
        QTest::addColumn<QString>("report");
        QTest::addColumn<bool>("needsRight");
        QTest::newRow("fixed accounts") << 0 << "Rep_Clr_DefineFixMoein" << true;
        QTest::newRow("accounts by kind and group") << 1 << "Rep_Clr_CellarKindMoein" << false;
        QTest::newRow("consumption accounts") << 2 << "Rep_Clr_WasterMoein" << true;
    }
    void mapPrints()
    {
        QFETCH(int, window);
        QFETCH(QString, report);
        QFETCH(bool, needsRight);
        pRegisterPostingPrints();
        QVERIFY(fRun(
            QStringLiteral("DELETE FROM Tbl_Main_DefineAccessUser WHERE UserID = 3 AND StateIndex = 31")));
        std::unique_ptr<QDialog> form;
        if (window == 0) form = std::make_unique<TForm_Clr_DefineFixMoein>();
        if (window == 1) form = std::make_unique<TForm_Clr_CellarKindMoein>();
        if (window == 2) form = std::make_unique<TForm_Clr_WasterMoein>();
        auto *preview = form->findChild<QPushButton *>(QStringLiteral("AclPrintPreview"));
        QVERIFY(preview);
        const QString shown = QStringLiteral("Preview: ") + report + QStringLiteral(".fr3");
        const auto logged = [] {
            return fValue(QStringLiteral("SELECT count(*) FROM Tbl_Main_ControlUsers WHERE Operation = ?"),
                          {QStringLiteral("گزارش چاپ")});
        };
        const QString before = logged();
        preview->click();
        QCOMPARE(ScriptedResponder::shownSummaries().contains(shown), !needsRight);
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Main_DefineAccessUser VALUES (1, 3, 31)")));
        ScriptedResponder::clear();
        preview->click();
        QVERIFY2(ScriptedResponder::shownSummaries().contains(shown),
                 qPrintable(ScriptedResponder::shownSummaries().join(u'\n')));
        QCOMPARE(logged().toInt(), before.toInt() + (needsRight ? 1 : 2));
        // Each map window has its way out on its bar.
        form->show();
        auto *close = form->findChild<QPushButton *>(QStringLiteral("AclClose"));
        QVERIFY(close);
        QCOMPARE(close->text(), QStringLiteral("خروج"));
        close->click();
        QVERIFY(!form->isVisible());
    }

    // The fixed accounts window's default roles are the seventeen, role 17 the purchase-return difference,
    // the roles already there kept; the default action a second time adds none; role 17 takes its account
    // in the window like any other role.
    void fixedRolesWithReturnDifference()
    {
        const auto restore = qScopeGuard([] {
            fRun(QStringLiteral(
                "DELETE FROM Tbl_Clr_DefineFixMoein WHERE Company = 1 AND RecNo NOT IN (5, 6); "
                "DELETE FROM Tbl_Main_DefineAccessUser WHERE UserID = 3 AND StateIndex = 1277"));
        });
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Main_DefineAccessUser VALUES (1, 3, 1277)")));
        TForm_Clr_DefineFixMoein form;
        const auto roles = [] {
            return fValue(QStringLiteral(
                "SELECT count(*) || ' ' || max(NameFix) FILTER (WHERE RecNo = 17) || ' ' || "
                "max(NameFix) FILTER (WHERE RecNo = 5) || ' ' || coalesce(max(RNMoein) "
                "FILTER (WHERE RecNo = 17), 0) FROM Tbl_Clr_DefineFixMoein WHERE Company = 1"));
        };
        form.BitBtn_DefaultValue->click();
        QCOMPARE(form.ADO_List->recordCount(), 17);
        QCOMPARE(roles(), QStringLiteral("17 تفاوت بهای برگشت از خرید مالیات 0"));
        form.BitBtn_DefaultValue->click();
        QCOMPARE(form.ADO_List->recordCount(), 17);
        QVERIFY(form.ADO_List->locate({QStringLiteral("RecNo")}, {17}));
        pPick(QStringLiteral("CodeMoein"), QStringLiteral("1103"));
        form.BitBtn_SelectMoein->click();
        QCOMPARE(roles(), QStringLiteral("17 تفاوت بهای برگشت از خرید مالیات 70"));
    }

    // A group is found by a part of its name; a text no group holds leaves the current group.
    void groupFound()
    {
        TForm_Clr_CellarKindMoein form;
        const auto current = [&form] {
            return form.ADO_Groups->value(QStringLiteral("NameGroup")).toString();
        };
        QVERIFY(current() != QStringLiteral("بی معین"));
        form.MyEdit_SearchPhysical->setText(QStringLiteral("معین"));
        form.AclFindExecute();
        QCOMPARE(current(), QStringLiteral("بی معین"));
        form.MyEdit_SearchPhysical->setText(QStringLiteral("هیچ"));
        form.AclFindExecute();
        QCOMPARE(current(), QStringLiteral("بی معین"));
    }

    // The consumption listing gives each item every rule reaching it: its own, its group's, its kind's;
    // a rule without an account is left out.
    void consumptionListing()
    {
        QVERIFY(fRun(QStringLiteral(
            "DELETE FROM Tbl_Clr_WasterMoein;"
            "INSERT INTO Tbl_Clr_WasterMoein (RecNo, Company, RNKind, RNCostCenter, RNGroup, RNObject, "
            "RNMoein, "
            "IndexLevel, TypeWaster) VALUES (1, 1, 1, NULL, NULL, NULL, 20, 1, 1), (2, 1, 1, NULL, 8, NULL, "
            "30, 4, 1), (3, 1, 1, NULL, 7, 1, 40, 5, 1), (4, 1, 1, 4, NULL, NULL, 50, 2, 2), (5, 1, 1, NULL, "
            "NULL, 2, NULL, 5, 1)")));
        QCOMPARE(
            fValue(QStringLiteral("SELECT string_agg(CodeObject || ':' || coalesce(CodeCostCenter, '') || "
                                  "':' || CodeMoein, ' ' ORDER BY CodeObject, CodeCostCenter NULLS FIRST, "
                                  "CodeMoein) FROM (") +
                       fClrWasterListing().sql + QStringLiteral(") l"),
                   {1, 1, 1, 1}),
            QStringLiteral("1001::3201 1001::8101 1001:401:3301 1002::8101 1002:401:3301 1003::3101 "
                           "1003::8101 1003:401:3301"));
    }

    // Sent from the window, listed as posted with its reference, taken back from the list.
    void postedAndTakenBack()
    {
        {
            TForm_Clr_Accounting form;
            form.pConfigue({1}, QStringLiteral("1403/02/10"));
            QVERIFY(form.pBuild());
            form.MyEdit_CompleteDes->setText(QStringLiteral("O'Reilly"));
            form.AclCompleteDesExecute();
            form.MyEdit_DocumentDate->setText(QStringLiteral("1403/02/10"));
            form.AclAccountingExecute();
            QVERIFY2(form.fSendDocument(), qPrintable(ScriptedResponder::shownSummaries().join(u'\n')));
            QVERIFY(ScriptedResponder::shownTexts().contains(
                QStringLiteral("سند حسابداری با شماره عطف %1 صادر شد.").arg(form.SAdvertNO)));
            QVERIFY(!form.BitBtn_Accounting->isEnabled() && !form.BitBtn_Refresh->isEnabled());
            // «خروج» leaves the window after the voucher, as before it.
            QVERIFY(form.BitBtn_Exit && form.BitBtn_Exit->isEnabled());
            form.show();
            form.BitBtn_Exit->click();
            QVERIFY(!form.isVisible());
        }
        QCOMPARE(fStates(), QStringLiteral("1:5"));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Acc_DetailDocumentAccounting WHERE Des LIKE "
                                       "'%O''Reilly'")),
                 QStringLiteral("1"));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Clr.Tbl_TempAccountingCardex")),
                 QStringLiteral("0"));

        TForm_Clr_Document list;
        list.RadioButton_Document->setChecked(true);
        QCOMPARE(list.ADO_HeadDocument->recordCount(), 1);
        QVERIFY(list.ADO_HeadDocument->value(QStringLiteral("AdvertNo")).toInt() > 0);
        QCOMPARE(list.ADO_DetailDocument->recordCount(), 2);
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        list.AclDDeleteExecute();
        QCOMPARE(fStates(), QStringLiteral("1:3"));
        QCOMPARE(list.ADO_HeadDocument->recordCount(), 0);
        list.RadioButton_NoDocument->setChecked(true);
        QCOMPARE(list.ADO_HeadDocument->recordCount(), 1);
        // Its way out is on the window, as on the map windows.
        list.show();
        QCOMPARE(list.BitBtn_Exit->text(), QStringLiteral("خروج"));
        list.BitBtn_Exit->click();
        QVERIFY(!list.isVisible());
    }

    // The document window's account actions: the rows' accounts open on the shown document with its rows,
    // and the automatic assignment asks first and assigns; neither looks for a voucher.
    void documentWindowAccounts()
    {
        const QString account = fValue(
            QStringLiteral("SELECT AccountRight FROM Clr.Tbl_DocumentKindRights WHERE IndexDocument = 1122"));
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Main_DefineAccessUser VALUES (1, ?, ?)"),
                     {Poster, account}));
        const auto revoke = qScopeGuard([&account] {
            fRun(QStringLiteral("DELETE FROM Tbl_Main_DefineAccessUser WHERE UserID = ? AND StateIndex = ?"),
                 {Poster, account});
        });
        // (the window lists the documents of the users whose documents its user may see: its own)
        QVERIFY(fRunReshaping(QStringLiteral("UPDATE Tbl_Clr_HeadDocument SET IssuantID = %1").arg(Poster)));
        const ShownDocument shown(1122, 1);
        TForm_Clr_CellarDocuments *window = shown.window;
        QVERIFY2(window, qPrintable(ScriptedResponder::shownSummaries().join(u'\n')));
        QVERIFY2(window->ADO_HeadDocument.value(QStringLiteral("RecNo")).toInt() == 1,
                 qPrintable(ScriptedResponder::shownSummaries().join(u'\n')));
        QVERIFY(window->AclDocumentMoeinRows->isEnabled() && window->AclDocumentMoein->isEnabled());

        int shownDocument = 0;
        bool sameBoxes = true;
        QStringList items;
        QTimer::singleShot(0, qApp, [&] {
            auto *form = qobject_cast<TForm_Clr_DocumentMoein *>(QApplication::activeModalWidget());
            if (!form) return;
            shownDocument = form->vRecNo;
            // the header as the document window shows it: its number and its issuer
            if (auto *number = form->findChild<QLabel *>(QStringLiteral("Label_Head0")))
                items << QStringLiteral("no:") + number->text();
            if (auto *issuer = form->findChild<QLabel *>(QStringLiteral("Label_Head6")))
                items << QStringLiteral("by:") +
                             (issuer->text().isEmpty() ? QString() : QStringLiteral("set"));
            // the counterparty, cost centre and project show as the document window shows them
            for (const auto &[head, box] : {std::pair{"Label_Head3", "MyEdit_CodeFormal"},
                                            std::pair{"Label_Head4", "MyEdit_CodeCostCenter"},
                                            std::pair{"Label_Head5", "MyEdit_CodeProject"}})
                sameBoxes = sameBoxes && form->findChild<QLabel *>(QLatin1String(head))->isHidden() ==
                                             window->findChild<QWidget *>(QLatin1String(box))->isHidden();
            for (int row = 0; row < form->ADO_Rows->recordCount(); ++row)
                items << form->ADO_Rows->valueAt(row, QStringLiteral("CodeObject")).toString() + u':' +
                             form->ADO_Rows->valueAt(row, QStringLiteral("CodeMoein")).toString();
            form->reject();
        });
        window->AclDocumentMoeinRows->trigger();
        QCOMPARE(shownDocument, 1);
        QVERIFY(sameBoxes);
        QCOMPARE(items, (QStringList{QStringLiteral("no:%1").arg(fValue(QStringLiteral(
                                         "SELECT DocumentNo FROM Tbl_Clr_HeadDocument WHERE RecNo = 1"))),
                                     QStringLiteral("by:set"), QStringLiteral("1001:8101"),
                                     QStringLiteral("1002:8101")}));

        ScriptedResponder::clear();
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        window->AclDocumentMoein->trigger();
        QCOMPARE(fShownMessages(), (QStringList{QStringLiteral("آیا معین گذاری اتوماتیک اعمال شود؟"),
                                                QStringLiteral("معین گذاری اتوماتیک انجام شد")}));
        QCOMPARE(window->ADO_HeadDocument.value(QStringLiteral("RecNo")).toInt(), 1);
    }

    // The rows' accounts by hand: edit mode first (not on a posted document), a code typed in the account
    // column takes the company's account of that code or none, the row's titles follow it, undo drops the
    // typing and the confirmation writes the rows' accounts.
    void rowsAccountsByHand_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("undo");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QStringList>("messages");
        const QString posted = QStringLiteral("به علت صدور سند حسابداری امکان تغییر معین ها وجود ندارد.");
        QTest::newRow("code of an account")
            << 3 << QStringLiteral("1101") << false << QStringLiteral("11:10 12:20") << QStringList{};
        QTest::newRow("code of none")
            << 3 << QStringLiteral("9999") << false << QStringLiteral("11:0 12:20") << QStringList{};
        QTest::newRow("undone") << 3 << QStringLiteral("1101") << true << QStringLiteral("11:20 12:20")
                                << QStringList{};
        QTest::newRow("posted") << 5 << QStringLiteral("1101") << false << QStringLiteral("11:20 12:20")
                                << QStringList{posted};
    }

    void rowsAccountsByHand()
    {
        QFETCH(int, state);
        QFETCH(QString, code);
        QFETCH(bool, undo);
        QFETCH(QString, stored);
        QFETCH(QStringList, messages);
        const QString account = fValue(
            QStringLiteral("SELECT AccountRight FROM Clr.Tbl_DocumentKindRights WHERE IndexDocument = 1122"));
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Main_DefineAccessUser VALUES (1, ?, ?)"),
                     {Poster, account}));
        const auto revoke = qScopeGuard([&account] {
            fRun(QStringLiteral("DELETE FROM Tbl_Main_DefineAccessUser WHERE UserID = ? AND StateIndex = ?"),
                 {Poster, account});
        });
        if (state != 3)
            QVERIFY(
                fRunReshaping(QStringLiteral("UPDATE Tbl_Clr_HeadDocument SET IndexState = %1").arg(state)));
        TForm_Clr_DocumentMoein form(1);
        QCOMPARE(fTexts(form.vRowTitles).at(2), QStringLiteral("مصرف"));
        form.AclEdit->trigger();
        QCOMPARE(form.fEditing(), state < 5);
        if (form.fEditing()) {
            form.ADO_Rows->setValue(QStringLiteral("CodeMoein"), code);
            form.ADO_Rows->post();
            QCOMPARE(form.ADO_Rows->value(QStringLiteral("CodeMoein")).toString(),
                     code == QLatin1String("1101") ? code : QString());
            QCOMPARE(fTexts(form.vRowTitles).at(2),
                     code == QLatin1String("1101") ? QStringLiteral("موجودی") : QString());
            if (undo)
                form.AclUndo->trigger();
            else
                form.AclOk->trigger();
            QVERIFY(!form.fEditing());
        }
        QCOMPARE(fShownMessages(), messages);
        QCOMPARE(
            fValue(QStringLiteral("SELECT string_agg(DRecNo || ':' || coalesce(AccRNMoein, 0), ' ' ORDER "
                                  "BY DRecNo) FROM Tbl_Clr_DetailDocument")),
            stored);
        QCOMPARE(form.ADO_Rows->value(QStringLiteral("CodeMoein")).toString(),
                 stored.startsWith(QLatin1String("11:10"))  ? QStringLiteral("1101")
                 : stored.startsWith(QLatin1String("11:0")) ? QString()
                                                            : QStringLiteral("8101"));
    }

    // Enter walks the account column while editing: from another column to the row's account, from an
    // account to the next row's.
    void enterWalksAccounts()
    {
        const QString account = fValue(
            QStringLiteral("SELECT AccountRight FROM Clr.Tbl_DocumentKindRights WHERE IndexDocument = 1122"));
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Main_DefineAccessUser VALUES (1, ?, ?)"),
                     {Poster, account}));
        const auto revoke = qScopeGuard([&account] {
            fRun(QStringLiteral("DELETE FROM Tbl_Main_DefineAccessUser WHERE UserID = ? AND StateIndex = ?"),
                 {Poster, account});
        });
        TForm_Clr_DocumentMoein form(1);
        form.AclEdit->trigger();
        QVERIFY(form.fEditing());
        form.MyDBGrid_Rows->SetSelectedIndex(0);
        QTest::keyClick(form.MyDBGrid_Rows, Qt::Key_Return);
        QCOMPARE(form.MyDBGrid_Rows->SelectedField(), QStringLiteral("CodeMoein"));
        QCOMPARE(form.ADO_Rows->recNo(), 1);
        QTest::keyClick(form.MyDBGrid_Rows, Qt::Key_Return);
        QCOMPARE(form.MyDBGrid_Rows->SelectedField(), QStringLiteral("CodeMoein"));
        QCOMPARE(form.ADO_Rows->recNo(), 2);
    }

    // A purchase receipt priced by hand takes its voucher as the pricing window closes, where the company
    // posts automatically and the user may issue; otherwise, and for a document changed since it was shown
    // (no pricing window then), it stays priced.
    void voucherAfterHandPricing_data()
    {
        QTest::addColumn<int>("automatic");
        QTest::addColumn<int>("user");
        QTest::addColumn<bool>("changedElsewhere");
        QTest::addColumn<QString>("states");
        QTest::addColumn<QString>("message");
        QTest::newRow("posts automatically, may issue") << 1 << Pricer << false << "2:5"
                                                        << "سند حسابداری با شماره عطف %1 صادر شد.";
        QTest::newRow("does not post automatically") << 0 << Pricer << false << "2:3"
                                                     << "";
        QTest::newRow("may not issue") << 1 << PricerOnly << false << "2:3"
                                       << "کاربر اجازه ذخیره اطلاعات را ندارد.";
        QTest::newRow("changed since shown") << 1 << Pricer << true << "2:2"
                                             << "این سند در جای دیگر تغییر یافته است و قابل ثبت نمی باشد";
    }

    void voucherAfterHandPricing()
    {
        QFETCH(int, automatic);
        QFETCH(int, user);
        QFETCH(bool, changedElsewhere);
        QFETCH(QString, states);
        QFETCH(QString, message);
        pClearPosting();
        pDocument(2, 1002, {{1, QStringLiteral("100")}}, Supplier);
        QVERIFY(fRunReshaping(QStringLiteral("UPDATE Tbl_Clr_HeadDocument SET IssuantID = %1").arg(user)));
        QVERIFY(fRun(QStringLiteral("INSERT INTO Main.Tbl_SystemManager (Company, Clr_AutomaticAccounting) "
                                    "VALUES (1, ?) ON CONFLICT (Company) DO UPDATE SET "
                                    "Clr_AutomaticAccounting = EXCLUDED.Clr_AutomaticAccounting"),
                     {automatic}));
        const auto off = qScopeGuard(
            [] { fRun(QStringLiteral("UPDATE Main.Tbl_SystemManager SET Clr_AutomaticAccounting = 0")); });
        QCOMPARE(fConnectAs(1, user, Password), QString());
        Session.UserCode = user;
        const auto poster = qScopeGuard([] { Session.UserCode = Poster; });
        const ShownDocument shown(1002, 2);
        TForm_Clr_CellarDocuments *window = shown.window;
        QVERIFY2(window, qPrintable(ScriptedResponder::shownSummaries().join(u'\n')));
        QVERIFY2(window->ADO_HeadDocument.value(QStringLiteral("RecNo")).toInt() == 2,
                 qPrintable(ScriptedResponder::shownSummaries().join(u'\n')));
        QVERIFY(window->AclPrice->isEnabled());
        if (changedElsewhere)
            QVERIFY(
                fRunReshaping(QStringLiteral("UPDATE Tbl_Clr_HeadDocument SET IndexState = 2 WHERE RecNo = "
                                             "2; UPDATE Tbl_Clr_DetailDocument SET DIndexState = 2")));
        ScriptedResponder::clear();
        bool priced = false;
        QTimer::singleShot(0, qApp, [&priced] {
            if (auto *form = qobject_cast<TForm_Clr_Price *>(QApplication::activeModalWidget())) {
                priced = true;
                static_cast<QDialog *>(form)->reject();
            }
        });
        window->AclPrice->trigger();
        QCOMPARE(priced, !changedElsewhere);
        QCOMPARE(fStates(), states);
        const int advert =
            fValue(QStringLiteral("SELECT coalesce(max(AdvertNo), 0) FROM Tbl_Clr_CardexObject")).toInt();
        QCOMPARE(advert > 0, states == QLatin1String("2:5"));
        QCOMPARE(fShownMessages(), message.isEmpty()
                                       ? QStringList()
                                       : QStringList{message.contains(u'%') ? message.arg(advert) : message});
        if (!changedElsewhere)
            QCOMPARE(window->ADO_HeadDocument.value(QStringLiteral("IndexState")).toString(), states.mid(2));
    }

    // The voucher list offers the priced documents of the kinds between the opening and the closing of a
    // period, not those two, and their own document window offers neither their voucher nor their rows'
    // accounts: they take no warehouse voucher (the server's refusal is the posting server's test).
    void periodEndsLeftOut_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("opening") << 1001;
        QTest::newRow("closing") << 1160;
    }
    void periodEndsLeftOut()
    {
        QFETCH(int, kind);
        const QString view =
            fValue(QStringLiteral("SELECT ViewRight FROM Clr.Tbl_DocumentKindRights WHERE IndexDocument = ?"),
                   {kind});
        QVERIFY(
            fRun(QStringLiteral("INSERT INTO Tbl_Main_DefineAccessUser VALUES (1, ?, ?)"), {Poster, view}));
        const auto revoke = qScopeGuard([&view] {
            fRun(QStringLiteral("DELETE FROM Tbl_Main_DefineAccessUser WHERE UserID = ? AND StateIndex = ?"),
                 {Poster, view});
        });
        pDocument(2, kind, {{1, QStringLiteral("400")}}, Supplier);
        {
            TForm_Clr_Document list;
            QCOMPARE(list.ADO_HeadDocument->recordCount(), 1);
            QCOMPARE(list.ADO_HeadDocument->value(QStringLiteral("RecNo")).toInt(), 1);
        }

        QVERIFY(fRunReshaping(QStringLiteral("UPDATE Tbl_Clr_HeadDocument SET IssuantID = %1").arg(Poster)));
        const ShownDocument shown(kind, 2);
        TForm_Clr_CellarDocuments *window = shown.window;
        QVERIFY2(window, qPrintable(ScriptedResponder::shownSummaries().join(u'\n')));
        QVERIFY2(window->ADO_HeadDocument.value(QStringLiteral("RecNo")).toInt() == 2,
                 qPrintable(ScriptedResponder::shownSummaries().join(u'\n')));
        QVERIFY(!window->AclAccounting->isEnabled());
        QVERIFY(!window->AclDocumentMoein->isVisible() && !window->AclDocumentMoeinRows->isVisible());
    }

    // The advanced filter keeps the documents with a row meeting it, also after a change of mode; the
    // current document opens in the document window of its kind.
    void filteredAndOpened()
    {
        pDocument(2, 1122, {{1, QStringLiteral("100")}}, Usage);
        TForm_Clr_Document list;
        QCOMPARE(list.ADO_HeadDocument->recordCount(), 2);
        TForm_Main_Filter *filter = list.fFilter();
        QTimer::singleShot(0, filter, [filter] {
            filter->findChild<TMyEdit *>(QStringLiteral("MyEdit_Equal0"))->setText(QStringLiteral("2"));
            filter->AclOk->trigger();
        });
        list.AclFilterExecute();
        QCOMPARE(list.ADO_HeadDocument->recordCount(), 1);
        QCOMPARE(list.ADO_HeadDocument->value(QStringLiteral("RecNo")).toInt(), 2);
        list.RadioButton_Repair->setChecked(true);
        QCOMPARE(list.ADO_HeadDocument->recordCount(), 0);
        list.RadioButton_NoDocument->setChecked(true);
        QCOMPARE(list.ADO_HeadDocument->recordCount(), 1);

        QVariantList opened;
        Registry::pRegisterHook(QStringLiteral("TForm_Clr_CellarDocuments.pShowDocument"),
                                [&opened](const QVariantList &arguments) {
                                    opened = arguments;
                                    return QVariant(true);
                                });
        list.pShowCellarDocument();
        QCOMPARE(opened, (QVariantList{1122, 2}));
        QCOMPARE(list.ADO_HeadDocument->value(QStringLiteral("RecNo")).toInt(), 2);
    }
};

QTEST_MAIN(tst_PostingWindow)
#include "tst_postingwindow.moc"
