#include "../CostingTestSupport.h"
#include "XlsxCheck.h"
#include "ledger/Unit_Acc_CostPortion.h"
#include "ledger/Unit_Acc_CostSharing.h"
#include "ledger/Unit_Acc_DefineActionMoein.h"
#include "ledger/Unit_Acc_Portion.h"

#include "controls/MyEdit.h"
#include <QAction>
#include <QComboBox>
#include <QSqlDatabase>
#include <QTemporaryDir>

#include <QTest>

using namespace UserRoles;
using namespace CostingTest;

namespace {
constexpr int Allocator = 3; // allocates cost centres and deletes them, sets behaviours
constexpr int Clerk = 4;     // may post nothing here
constexpr int Other = 5;     // of company 2
constexpr int Second = 6;    // a second allocator

const QString NothingToShare = QStringLiteral("سند معتبری برای تسهیم موجود نمی باشد");
const QString NotHundred = QStringLiteral("مجموع نسبت های تسهیم باید برابر 100 باشد!");
const QString NoBranch = QStringLiteral("کاربر به شعبه دسترسی ندارد");

const QString IssueSql = QStringLiteral(
    "SELECT AdvertNo || '/' || DocumentStateNo FROM dbo.SP_Acc_CostSharingSendAndSaveDocument(1, ?, "
    "'1403/01/01', '1403/12/30', '1403/02/01', '1403/02/31', 'تسهیم اردیبهشت', 8, 0, 0, 0)");

// The user's working rows: giving centre 8 on account 20, receiving centres 9, 10 and 11 by the ratios.
void pPrepare(int user, const QStringList &ratios)
{
    QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Acc_CostSharingIssueTemp WHERE UserID = ?;"), {user}));
    QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Acc_CostSharingFormalsTemp WHERE UserID = ?"), {user}));
    QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Acc_CostSharingMoeinsTemp WHERE UserID = ?"), {user}));
    QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Acc_CostSharingFormalsTemp (Company, UserID, RNFormal, "
                                "IsSelected) VALUES (1, ?, 8, 1), (1, ?, 9, 0)"),
                 {user, user}));
    QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Acc_CostSharingMoeinsTemp (Company, UserID, RNMoein, "
                                "IsSelected) VALUES (1, ?, 20, 1)"),
                 {user}));
    for (int i = 0; i < ratios.size(); ++i)
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Acc_CostSharingIssueTemp (Company, UserID, "
                                    "ProjectOrCostCenterRecNo, RNMoein, Formal, RecNoPortion, Cnt) VALUES "
                                    "(1, ?, ?, 21, '{4}', 1, ?::numeric)"),
                     {user, 9 + i, ratios.at(i)}));
}

QString fTableCounts()
{
    return fValue(QStringLiteral(
        "SELECT (SELECT count(*) FROM Tbl_Acc_CostPortion) || '/' || (SELECT count(*) FROM "
        "Tbl_Acc_DetailCostPortion) || '/' || (SELECT count(*) FROM Tbl_Acc_HeadDocumentAccounting)"));
}
} // namespace

// The ledger allocation on the server as users' own roles: shares that add up, the voucher and the
// allocation together, its refusals, its delete, the drivers kept while used, and the accounts' behaviour.
class tst_LedgerAllocation : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        pStartAllocationTest();
        QVERIFY(fRun(
            LedgerYearSql +
            QStringLiteral(
                "INSERT INTO Tbl_Acc_DefineMoein (Company, RecNo, CodeMoein, NameMoein, RefTotal, Formal) "
                "VALUES "
                "(1, 10, '1101', 'صندوق', 1, ''), (1, 20, '6101', 'حقوق', 6, '{4}'), "
                "(1, 21, '6102', 'سربار جذب شده', 6, '{4}');"
                "INSERT INTO Tbl_Acc_DefineCostCenter (Company, RecNo, CodeCostCenter, NameCostCenter, "
                "Active) "
                "VALUES (1, 8, '08', 'تاسیسات', 1), (1, 9, '09', 'برش', 1), (1, 10, '10', 'رنگ', 1), "
                "(1, 11, '11', 'بسته بندی', 1);"
                "INSERT INTO Tbl_Acc_DefinePortion (Company, RecNo, Name_Portion) VALUES (1, 1, 'متراژ'), "
                "(1, 2, 'نفرات');"
                "INSERT INTO Tbl_Acc_DefineTypeMoein (Company, RecNo, TypeName, Kind) VALUES (1, 1, 'سربار', "
                "2);"
                "SELECT Acc.SP_DefinePostingModule(112, 5, 'انبار', 1282, 1280, 'صدور سند')")));
        // The giving centre's cost of the period: 1,000,001 on account 20, and a voucher of the month before
        // the period.
        QVERIFY(fBookCosts(QStringLiteral("(20, 8, NULL::integer, '1403/02/10', 1000001, 1), "
                                          "(20, 8, NULL, '1403/01/10', 5000, 2)")));
        pAddUser(Allocator, QStringLiteral("بهایاب"), Password, {483, 485, 512, 555, 556, 557, 7179, 7180});
        pAddUser(Clerk, QStringLiteral("کارمند"), Password, {555});
        pAddUser(Other, QStringLiteral("دیگری"), Password, {483, 485}, 2);
        pAddUser(Second, QStringLiteral("دومی"), Password, {483});
    }

    void cleanupTestCase() { pEndAllocationTest(); }

    // Whole shares by the ratios, the rounding's rest on the last; the voucher carries the reversed
    // balance and the shares, the allocation its voucher's key and reference; a rerun finds the centre
    // already emptied; the delete takes both away, and a driver in use stays.
    void allocationIssuedAndDeleted()
    {
        pPrepare(Allocator, {"33.33", "33.33", "33.34"});
        pAs(Allocator);
        const QString issued = fSeen(IssueSql, {Allocator});
        QCOMPARE(issued.section(u'/', 1), QStringLiteral("2"));
        const int advert = issued.section(u'/', 0, 0).toInt();
        QVERIFY(advert > 0);
        QCOMPARE(
            fValue(
                QStringLiteral(
                    "SELECT string_agg(d.RNMoein || ':' || coalesce(d.RNCostcenter, 0) || ':' || "
                    "d.Debtor::bigint "
                    "|| ':' || d.Creditor::bigint, ' ' ORDER BY d.Row) FROM Tbl_Acc_DetailDocumentAccounting "
                    "d "
                    "JOIN Tbl_Acc_HeadDocumentAccounting h ON h.Company = d.Company AND h.RecNo = d.RefRecNo "
                    "WHERE h.AdvertNo = ? AND h.CodeDocumentSpecies = 115"),
                {advert}),
            QStringLiteral("20:8:0:1000001 21:9:333300:0 21:10:333300:0 21:11:333401:0"));
        QCOMPARE(
            fValue(
                QStringLiteral(
                    "SELECT c.AdvertNo = h.AdvertNo AND c.RefAccounting = h.RecNo FROM Tbl_Acc_CostPortion c "
                    "JOIN Tbl_Acc_HeadDocumentAccounting h ON h.Company = c.Company AND h.AdvertNo = ?"),
                {advert}),
            QStringLiteral("true"));
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(Value::bigint::text, ',' ORDER BY Code) FROM "
                                       "Tbl_Acc_DetailCostPortion")),
                 QStringLiteral("333300,333300,333401"));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Acc_CostSharingFormals")),
                 QStringLiteral("1"));

        // The window's working rows: the candidates of centre 8, then the issued allocation loaded back.
        QCOMPARE(fSeen(QStringLiteral("SELECT dbo.SP_Acc_CostSharingSelectItems(1, ?, '1403/01/01', 8, 0, 0, "
                                      "'Formals')"),
                       {Allocator}),
                 QStringLiteral("4"));
        QCOMPARE(
            fSeen(QStringLiteral("SELECT string_agg(RNFormal::text, ',') FROM Tbl_Acc_CostSharingFormalsTemp "
                                 "WHERE IsSelected = 1")),
            QStringLiteral("8"));
        QCOMPARE(fSeen(QStringLiteral(
                           "SELECT dbo.SP_Acc_CostSharingTempManager(1, ?, ?, '{DelTemp}{Fetch}')::text"),
                       {Allocator, fValue(QStringLiteral("SELECT RecNo FROM Tbl_Acc_CostPortion"))}),
                 QString());
        QCOMPARE(
            fSeen(QStringLiteral(
                "SELECT string_agg(ProjectOrCostCenterCode || ':' || CodeMoein || ':' || NamePortion || ':' "
                "|| "
                "Cnt::numeric(5,2), ' ' ORDER BY AutoNumber) || ' / ' || (SELECT string_agg(CodeFormal, ',') "
                "FROM Tbl_Acc_CostSharingFormalsTemp) || ' / ' || (SELECT string_agg(CodeMoein, ',') FROM "
                "Tbl_Acc_CostSharingMoeinsTemp) FROM Tbl_Acc_CostSharingIssueTemp")),
            QStringLiteral("09:6102:متراژ:33.33 10:6102:متراژ:33.33 11:6102:متراژ:33.34 / 08 / 6101"));

        // The same allocation again: the centre's balance is already shared.
        QCOMPARE(fSeen(IssueSql, {Allocator}), NothingToShare);
        QCOMPARE(fTableCounts(), QStringLiteral("1/3/3"));

        // A driver an allocation line names is kept, by the table's own rule for every writer.
        QCOMPARE(fSeen(QStringLiteral("UPDATE Tbl_Acc_DefinePortion SET Name_Portion = 'x' WHERE RecNo = 1")),
                 QStringLiteral("اين رکورد قابل اصلاح نمي باشد."));
        QCOMPARE(fSeen(QStringLiteral("DELETE FROM Tbl_Acc_DefinePortion WHERE RecNo = 1")),
                 QStringLiteral("اين رکورد قابل حذف نمي باشد."));
        QCOMPARE(
            fSeen(QStringLiteral("UPDATE Tbl_Acc_DefinePortion SET Name_Portion = 'سطح' WHERE RecNo = 2")),
            QString());

        // Nobody writes an allocation past its functions.
        QVERIFY(
            fSeen(QStringLiteral("DELETE FROM Tbl_Acc_CostPortion")).contains(QLatin1String("permission")));
        QVERIFY(fSeen(QStringLiteral("UPDATE Tbl_Acc_DetailCostPortion SET Value = 1"))
                    .contains(QLatin1String("permission")));

        // Another company's user deletes nothing of this one.
        const QString recno = fValue(QStringLiteral("SELECT RecNo FROM Tbl_Acc_CostPortion"));
        pAs(Other, 2);
        QVERIFY(
            !fSeen(QStringLiteral("SELECT Code FROM dbo.SP_Acc_DeleteCostPortion(1, ?)"), {recno}).isEmpty());
        QCOMPARE(fTableCounts(), QStringLiteral("1/3/3"));

        pAs(Allocator);
        QCOMPARE(fSeen(QStringLiteral("SELECT Code FROM dbo.SP_Acc_DeleteCostPortion(1, ?)"), {recno}),
                 QStringLiteral("7"));
        QCOMPARE(fTableCounts(), QStringLiteral("0/0/2"));
        pRestoreInstallation();
    }

    // Each refusal writes nothing: ratios off 100 or all 0 (no division), a period with nothing to share, a
    // user without the allocation's right, another user's working rows (which a user never sees).
    void refusals_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<QStringList>("ratios");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("message");
        QTest::newRow("99") << Allocator << QStringList{"30", "30", "39"} << IssueSql << NotHundred;
        QTest::newRow("driver total 0") << Allocator << QStringList{"0", "0"} << IssueSql << NotHundred;
        QTest::newRow("no lines") << Allocator << QStringList{} << IssueSql << NotHundred;
        QString empty = IssueSql;
        empty.replace(QStringLiteral("'1403/02/01', '1403/02/31'"),
                      QStringLiteral("'1403/05/01', '1403/05/31'"));
        QTest::newRow("empty period") << Allocator << QStringList{"50", "50"} << empty << NothingToShare;
        QTest::newRow("no right") << Clerk << QStringList{"100"} << IssueSql
                                  << QStringLiteral("شما مجوز انجام این عملیات را ندارید");
    }
    void refusals()
    {
        QFETCH(int, user);
        QFETCH(QStringList, ratios);
        QFETCH(QString, sql);
        QFETCH(QString, message);
        pPrepare(user, ratios);
        pAs(user);
        QCOMPARE(fSeen(sql, {user}), message);
        QCOMPARE(fTableCounts(), QStringLiteral("0/0/2"));
        pRestoreInstallation();
    }

    void ownWorkingRows()
    {
        pPrepare(Allocator, {"100"});
        pPrepare(Clerk, {"100"});
        pAs(Clerk);
        QCOMPARE(fSeen(QStringLiteral("SELECT count(*) FROM Tbl_Acc_CostSharingIssueTemp")),
                 QStringLiteral("1"));
        QVERIFY(
            !fSeen(QStringLiteral("INSERT INTO Tbl_Acc_CostSharingIssueTemp (Company, UserID, Cnt) VALUES "
                                  "(1, 3, 100)"))
                 .isEmpty());
        // Issuing as another user's rows is refused.
        QCOMPARE(fSeen(IssueSql, {Allocator}), QStringLiteral("شما مجوز انجام این عملیات را ندارید"));
        pAs(Allocator);
        QCOMPARE(fSeen(IssueSql, {Clerk}), QStringLiteral("کاربر نامعتبر است"));
        QCOMPARE(fTableCounts(), QStringLiteral("0/0/2"));
        pRestoreInstallation();
    }

    // The cost behaviour of an account: a mixed one needs its fixed percentage up to 100, any other keeps
    // none; only with right 512.
    void moeinBehaviour_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<int>("action");
        QTest::addColumn<QString>("percent");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("stored");
        QTest::newRow("mixed 100") << Allocator << 2 << "100" << QString() << "1/2/100";
        QTest::newRow("mixed 101") << Allocator << 2 << "101"
                                   << "درصد ثابت بیشتراز صد نباید باشد"
                                   << "0/0/";
        QTest::newRow("mixed empty") << Allocator << 2 << ""
                                     << "لطفا درصد ثابت  را وارد کنيد."
                                     << "0/0/";
        QTest::newRow("variable drops the percentage") << Allocator << 1 << "40" << QString() << "1/1/";
        QTest::newRow("no right") << Clerk << 0 << ""
                                  << "شما مجوز انجام این عملیات را ندارید"
                                  << "0/0/";
    }
    void moeinBehaviour()
    {
        QFETCH(int, user);
        QFETCH(int, action);
        QFETCH(QString, percent);
        QFETCH(QString, message);
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Acc_DefineMoein SET RNMoeinType = 0, MoeinAction = 0, "
                                    "PercentAction = NULL WHERE RecNo = 20")));
        pAs(user);
        QCOMPARE(fSeen(QStringLiteral("SELECT dbo.SP_Acc_SaveMoeinAction(1, 20, 1, ?, ?,"
                                      " Main.Fun_RecordVersion('acc.moein', 1, ARRAY['20']))::text"),
                       {action, percent}),
                 message);
        QCOMPARE(fSeen(QStringLiteral("UPDATE Tbl_Acc_DefineMoein SET MoeinAction = 2 WHERE RecNo = 20"))
                     .contains(QLatin1String("permission")),
                 true);
        pRestoreInstallation();
        QTEST(fValue(
                  QStringLiteral("SELECT RNMoeinType || '/' || MoeinAction || '/' || coalesce(PercentAction, "
                                 "'') FROM Tbl_Acc_DefineMoein WHERE RecNo = 20")),
              "stored");
    }
    // A cost-factor type an account of the chart names is kept, as the window and the server both say;
    // once no account names it, it may go.
    void typeKeptByAccount()
    {
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Acc_DefineTypeMoein (Company, RecNo, TypeName, Kind) "
                                    "VALUES (1, 7, 'دستمزد', 1)")));
        pAs(Allocator);
        QCOMPARE(fSeen(QStringLiteral("SELECT dbo.SP_Acc_SaveMoeinAction(1, 21, 7, 0, '',"
                                      " Main.Fun_RecordVersion('acc.moein', 1, ARRAY['21']))::text")),
                 QString());
        QCOMPARE(fSeen(QStringLiteral("SELECT dbo.SP_Acc_DeleteTypeMoein(1, 7)::text")),
                 QStringLiteral("اين رکورد قابل تغییر یا حذف  نمي باشد."));
        pRestoreInstallation();
        const QString inUse = QStringLiteral("SELECT dbo.Fun_Acc_TypeMoeinInUse(1, 7)::text");
        QCOMPARE(fValue(inUse), QStringLiteral("true"));
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Acc_DefineMoein SET RNMoeinType = 0 WHERE RecNo = 21")));
        QCOMPARE(fValue(inUse), QStringLiteral("false"));
        QVERIFY(fRun(QStringLiteral("SELECT dbo.SP_Acc_DeleteTypeMoein(1, 7)")));
    }

    // Two users allocating the same centre at once: the second waits for the first's voucher and then
    // finds the balance shared, so it is never allocated twice.
    void concurrentAllocationsShareOnce()
    {
        pPrepare(Allocator, {"50", "50"});
        pPrepare(Second, {"100"});
        pAs(Allocator);
        QSqlDatabase main = QSqlDatabase::database(Connection::Main);
        QVERIFY(main.transaction());
        QCOMPARE(fSeen(IssueSql, {Allocator}).section(u'/', 1), QStringLiteral("2"));
        QString second = IssueSql;
        second.replace(QStringLiteral("(1, ?,"), QStringLiteral("(1, %1,").arg(Second));
        const QString outcome =
            fSecondSessionAfterWait(1, Second, Password, second, [&main] { return main.commit(); });
        QVERIFY2(outcome.contains(NothingToShare), qPrintable(outcome));
        QCOMPARE(fTableCounts(), QStringLiteral("1/2/3"));
        QCOMPARE(fSeen(QStringLiteral("SELECT Code FROM dbo.SP_Acc_DeleteCostPortion(1, ?)"),
                       {fValue(QStringLiteral("SELECT RecNo FROM Tbl_Acc_CostPortion"))}),
                 QStringLiteral("7"));
        QCOMPARE(fTableCounts(), QStringLiteral("0/0/2"));
        pRestoreInstallation();
    }

    // The window saves through the server: mixed with its percentage, then variable, which drops it.
    void behaviourWindowSaves()
    {
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Acc_DefineMoein SET RNMoeinType = 0, MoeinAction = 0, "
                                    "PercentAction = NULL WHERE RecNo = 20")));
        pAs(Allocator);
        const QString stored = QStringLiteral("SELECT MoeinAction || '/' || coalesce(PercentAction, '') FROM "
                                              "Tbl_Acc_DefineMoein WHERE RecNo = 20");
        {
            TForm_Acc_DefineActionMoein form;
            QVERIFY(form.ADO_DefineActionMoein.locate({QStringLiteral("RecNo")}, {20}));
            form.AclEdit->trigger();
            QVERIFY(form.fEditing());
            form.ComboBox_MoeinAction->setCurrentIndex(2);
            form.MyEdit_PercentAction->setText(QStringLiteral("40"));
            form.AclOk->trigger();
            QVERIFY(!form.fEditing());
            QCOMPARE(fValue(stored), QStringLiteral("2/40"));
            QVERIFY(form.ADO_DefineActionMoein.locate({QStringLiteral("RecNo")}, {20}));
            form.AclEdit->trigger();
            form.ComboBox_MoeinAction->setCurrentIndex(1);
            QCOMPARE(form.MyEdit_PercentAction->text(), QString());
            form.AclOk->trigger();
            QCOMPARE(fValue(stored), QStringLiteral("1/"));
        }
        pRestoreInstallation();
    }

    // The allocation window as a user enters it: the giving centre and its account ticked, three
    // receiving lines by hand (the driver of the first carried to the others), the voucher issued with
    // shares that add up to the source cost to the rial; No to the delete question keeps allocation and
    // voucher, Yes takes both away.
    void windowIssuesAndTakesBack()
    {
        pPrepare(Allocator, {});
        pAs(Allocator);
        ScriptedResponder::clear();
        {
            TForm_Acc_CostPortion form;
            form.pSetKind(0);
            QCOMPARE(form.windowTitle(), QStringLiteral("تسهيم مرکز هزینه"));
            form.AclNew->trigger();
            QVERIFY(form.fEditing());
            QCOMPARE(form.ADO_Exportation.recordCount(), 1);
            form.pSetCostCenter(8, QStringLiteral("08"), QStringLiteral("تاسیسات"), 0);
            QCOMPARE(form.ADO_Formals.recordCount(), 4);
            QCOMPARE(form.ADO_Moeins.recordCount(), 1);
            form.MyEdit_StartDate->setText(QStringLiteral("1403/02/01"));
            form.MyEdit_EndDate->setText(QStringLiteral("1403/02/31"));

            // Ratios short of 100 are refused before the server is asked.
            form.AclOk->trigger();
            QCOMPARE(ScriptedResponder::shownTexts().last(),
                     QStringLiteral("معین های مورد نظر را انتخاب کنید."));
            form.pTickMoeins(true, true);
            const QStringList ratios{"33.33", "33.33", "33.34"};
            for (int i = 0; i < 3; ++i) {
                if (i > 0) form.AclAdd->trigger();
                form.pFillLine(TForm_Acc_CostPortion::ColUnit, {{"recno", 9 + i},
                                                                {"codeformal", QString::number(9 + i)},
                                                                {"nameformal", QStringLiteral("مرکز")},
                                                                {"rngroupformal", 0}});
                form.pFillLine(TForm_Acc_CostPortion::ColMoein, {{"recno", 21},
                                                                 {"codemoein", "6102"},
                                                                 {"namemoein", "سربار جذب شده"},
                                                                 {"formal", "{4}"}});
                if (i == 0)
                    form.pFillLine(TForm_Acc_CostPortion::ColPortion,
                                   {{"recno", 1}, {"name_portion", QStringLiteral("متراژ")}});
                form.pFillLine(TForm_Acc_CostPortion::ColCnt, {{"cnt", i == 2 ? "30" : ratios.at(i)}});
            }
            QCOMPARE(fSeen(QStringLiteral("SELECT string_agg(coalesce(NamePortion, '-'), ',' ORDER BY "
                                          "AutoNumber) FROM Tbl_Acc_CostSharingIssueTemp")),
                     QStringLiteral("متراژ,متراژ,متراژ"));
            form.AclOk->trigger();
            QCOMPARE(ScriptedResponder::shownTexts().last(),
                     QStringLiteral("مجموع نسبت های تسهیم باید برابر 100 باشد!"));
            QCOMPARE(fTableCounts(), QStringLiteral("0/0/2"));
            form.pFillLine(TForm_Acc_CostPortion::ColCnt, {{"cnt", "33.34"}});
            form.AclOk->trigger();
            QVERIFY(!form.fEditing());
            QVERIFY2(ScriptedResponder::shownTexts().join(u'|').contains(QStringLiteral("صادر شد")),
                     qPrintable(ScriptedResponder::shownTexts().join(u'|')));
            QCOMPARE(fTableCounts(), QStringLiteral("1/3/3"));
            // The shares, stored and posted, come to the giving centre's cost of the period exactly.
            QCOMPARE(
                fValue(QStringLiteral(
                    "SELECT (SELECT sum(Value)::bigint FROM Tbl_Acc_DetailCostPortion) || '/' || "
                    "(SELECT sum(d.Debtor)::bigint FROM Tbl_Acc_DetailDocumentAccounting d JOIN "
                    "Tbl_Acc_HeadDocumentAccounting h ON h.Company = d.Company AND h.RecNo = d.RefRecNo "
                    "WHERE h.CodeDocumentSpecies = 115) || '/' || (SELECT c.AdvertNo = h.AdvertNo FROM "
                    "Tbl_Acc_CostPortion c JOIN Tbl_Acc_HeadDocumentAccounting h ON h.Company = c.Company "
                    "AND h.RecNo = c.RefAccounting)")),
                QStringLiteral("1000001/1000001/true"));
            QCOMPARE(form.ADO_CostPortion.recordCount(), 1);
            QCOMPARE(form.ADO_Exportation.recordCount(), 3);

            ScriptedResponder::queueAnswer(QStringLiteral("No"));
            form.AclDelete->trigger();
            QCOMPARE(fTableCounts(), QStringLiteral("1/3/3"));
            ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
            form.AclDelete->trigger();
            QCOMPARE(fTableCounts(), QStringLiteral("0/0/2"));
            QCOMPARE(form.ADO_CostPortion.recordCount(), 0);

            // The other menu item turns the same window to the activities of a cost centre.
            form.setProperty("CostPortionKind", 1);
            QCOMPARE(form.windowTitle(), QStringLiteral("تسهيم فعالیت"));
        }
        pRestoreInstallation();
    }

    // An allocation whose voucher lost its lines in the voucher window is shown with the warning, not hidden.
    void emptiedVoucherTold()
    {
        pPrepare(Allocator, {"50", "50"});
        pAs(Allocator);
        QCOMPARE(fSeen(IssueSql, {Allocator}).section(u'/', 1), QStringLiteral("2"));
        QVERIFY(fRun(
            QStringLiteral("BEGIN; SELECT Main.SP_SwitchRule('posting', true); DELETE FROM "
                           "Tbl_Acc_DetailDocumentAccounting WHERE RefRecNo = (SELECT RefAccounting FROM "
                           "Tbl_Acc_CostPortion); COMMIT")));
        ScriptedResponder::clear();
        {
            TForm_Acc_CostPortion form;
            form.pSetKind(0);
            QVERIFY(ScriptedResponder::shownTexts().contains(
                QStringLiteral("کد واسطه قابل پشتيباني نمي باشد .")));
            QCOMPARE(form.MyEdit_CodeCostCenter->text(), QStringLiteral("08"));
        }
        QCOMPARE(fSeen(QStringLiteral("SELECT Code FROM dbo.SP_Acc_DeleteCostPortion(1, ?)"),
                       {fValue(QStringLiteral("SELECT RecNo FROM Tbl_Acc_CostPortion"))}),
                 QStringLiteral("7"));
        QCOMPARE(fTableCounts(), QStringLiteral("0/0/2"));
        pRestoreInstallation();
    }

    // The receiving lines from a workbook made by another writer: resolved rows become lines, each
    // refused row (unknown centre, account or driver, a ratio that is no number) one message with its
    // sheet row, and the rows below a gap are told as not read.
    void workbookImport()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("lines.xlsx"));
        QVERIFY(XlsxCheck::fRunPython(QStringLiteral(R"PY(
import sys, openpyxl
wb = openpyxl.Workbook(); ws = wb.active
ws['A1'] = 'title'
rows = [('09', '6102', None, None, 1, 50), ('99', '6102', None, None, 1, 10), ('10', '6102', None, None, 7, 25),
        ('10', '9999', None, None, 1, 5), ('11', '6102', None, None, 1, 'abc'), ('10', 6102, None, None, '1', '50')]
for i, r in enumerate(rows):
    for j, v in enumerate(r):
        if v is not None: ws.cell(row=4 + i, column=1 + j, value=v)
ws['A12'] = '11'; ws['B12'] = '6102'; ws['E12'] = 1; ws['F12'] = 10
wb.save(sys.argv[1])
)PY"),
                                      path));
        pPrepare(Allocator, {});
        pAs(Allocator);
        ScriptedResponder::clear();
        {
            TForm_Acc_CostPortion form;
            form.pSetKind(0);
            form.AclNew->trigger();
            form.pImportWorkbook(path);
            QCOMPARE(
                fSeen(QStringLiteral("SELECT string_agg(ProjectOrCostCenterCode || ':' || CodeMoein || ':' "
                                     "|| RNCostCenter || ':' || Cnt::numeric(5,0), ' ' ORDER BY AutoNumber) "
                                     "FROM Tbl_Acc_CostSharingIssueTemp")),
                QStringLiteral("09:6102:9:50 10:6102:10:50"));
            const ShownDialog report = ScriptedResponder::shown().last();
            QCOMPARE(report.text, QStringLiteral("عملیات ورود اطلاعات با خطاهایی همراه بوده است"));
            QCOMPARE(report.detail,
                     QStringLiteral("در سطر 5مرکز مسئولیت\"99\" نامعتبر می باشد!\n"
                                    "در سطر 6محرک بها \"7\" نامعتبر می باشد!\n"
                                    "در سطر 7کد معین \"9999\" نامعتبر می باشد!\n"
                                    "در سطر 8نسبت سهم\"abc\" نامعتبر می باشد!\n"
                                    "از سطر 10 به بعد خوانده نشد: پیش از آن سطری خالی یا ناقص است!\n"));
            QCOMPARE(form.fShareSum(), 100.0);
            form.AclUndo->trigger();
        }
        pRestoreInstallation();
    }

    // The automatic allocation: the centre's cost on the giving account in the period goes to the ticked
    // activities by their forecast times (2:1), whole rials adding up to the source cost, credited back on
    // the giving account; a rerun finds nothing; activity values totalling 0 give a message; a warehouse
    // document's working rows of the same user stay; the delete takes the voucher and the allocation.
    void automaticAllocation()
    {
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Acc_DefineMoein (Company, RecNo, CodeMoein, NameMoein, RefTotal, Formal) VALUES "
            "(1, 22, '6103', 'دستمزد غیرمستقیم', 6, '{4}{5}'), (1, 23, '6104', 'دستمزد فعالیت', 6, '{4}{5}');"
            "INSERT INTO Tbl_Acc_DefineProject (Company, RecNo, CodeProject, NameProject, Active) VALUES "
            "(1, 31, '31', 'نصب', 1), (1, 32, '32', 'تعمیر', 1);"
            "INSERT INTO Tbl_Clr_StandardPeriod (Company, RecNo, FiscalYear, Name, StartDate, EndDate, "
            "IsActive) "
            "VALUES (1, 3, '1403/01/01', 'خرداد', '1403/03/01', '1403/03/31', 1);"
            "INSERT INTO Tbl_Cos_ProjectStation (Company, RNPeriod, RNStation, RNProject, "
            "TotalStandardTimeOfProduction) VALUES (1, 3, 8, 31, 2), (1, 3, 8, 32, 1);"
            "INSERT INTO Tbl_Clr_TempExportation (Company, UserID, Row, RNObject, RNScruple, Value) VALUES "
            "(1, 3, 1, 1, 1, 5);"
            "SELECT Acc.SP_SendAndSaveDocument(1, '1403/01/01', '1403/03/10', 1, 112, 0, 0, 0, 'دستمزد', 1, "
            "jsonb_build_array(jsonb_build_object('RecNo', 3)), jsonb_build_array("
            "jsonb_build_object('RNMoein', 22, 'RNCostcenter', 8, 'RNProject', 31, 'Debtor', 700001, "
            "'Creditor', 0, 'Des', 'دستمزد'), jsonb_build_object('RNMoein', 22, 'RNCostcenter', 8, "
            "'RNProject', 32, 'Debtor', 300000, 'Creditor', 0, 'Des', 'دستمزد'), "
            "jsonb_build_object('RNMoein', 10, 'Debtor', 0, 'Creditor', 1000001, 'Des', 'دستمزد')))")));
        const QString counts = QStringLiteral(
            "SELECT (SELECT count(*) FROM Tbl_Acc_CostPortion WHERE Automatic) || '/' || (SELECT count(*) "
            "FROM "
            "Tbl_Acc_HeadDocumentAccounting WHERE CodeDocumentSpecies = 115) || '/' || (SELECT count(*) FROM "
            "Tbl_Clr_TempExportation WHERE UserID = 3)");
        pAs(Allocator);
        ScriptedResponder::clear();
        {
            TForm_Acc_CostSharing form;
            form.AclNew->trigger();
            QVERIFY(form.fEditing());
            form.pSetPeriod(3, QStringLiteral("خرداد"), QStringLiteral("1403/03/01"),
                            QStringLiteral("1403/03/31"));
            form.pSetAccountKind(1);
            form.pSetCostCenter(QStringLiteral("08"), QStringLiteral("تاسیسات"));
            QCOMPARE(fSeen(QStringLiteral(
                         "SELECT string_agg(CodeProject || ':' || Value::numeric(5,0), ' ' ORDER BY "
                         "AutoNumber) || ' / ' || (SELECT string_agg(TypeName, ',') FROM "
                         "Tbl_Acc_AutoSharingMoeinsTemp) FROM Tbl_Acc_AutoSharingProjectsTemp")),
                     QStringLiteral("31:2 32:1 / سربار"));
            form.pSetPortion(1, QStringLiteral("متراژ"), 0);
            form.MyEdit_Des->setText(QStringLiteral("تسهیم خرداد"));
            form.pSetMoein(false, 22, QStringLiteral("6103"), QString());
            form.pSetMoein(true, 23, QStringLiteral("6104"), QStringLiteral("دستمزد فعالیت"));
            form.AclOk->trigger();
            QCOMPARE(ScriptedResponder::shownTexts().last(), QStringLiteral("فعالیت مورد نظر را مشخص کنيد."));
            QVERIFY(form.fEditing());
            form.pTickProject(true, true);
            form.AclOk->trigger();
            QVERIFY2(!form.fEditing(), qPrintable(ScriptedResponder::shownTexts().join(u'|')));
            QCOMPARE(fValue(counts), QStringLiteral("1/1/1"));
            QCOMPARE(
                fValue(QStringLiteral(
                    "SELECT string_agg(d.RNMoein || ':' || coalesce(d.RNProject, 0) || ':' || "
                    "d.Debtor::bigint "
                    "|| ':' || d.Creditor::bigint, ' ' ORDER BY d.Row) FROM Tbl_Acc_DetailDocumentAccounting "
                    "d "
                    "JOIN Tbl_Acc_HeadDocumentAccounting h ON h.Company = d.Company AND h.RecNo = d.RefRecNo "
                    "WHERE h.CodeDocumentSpecies = 115")),
                QStringLiteral("22:31:0:700001 22:32:0:300000 23:31:666667:0 23:32:333334:0"));
            QCOMPARE(form.ADO_Lines.recordCount(), 2);

            // The same allocation again finds the centre's cost shared; weights of 0 are refused.
            const QString again = QStringLiteral(
                "SELECT AdvertNo::text FROM Acc.SP_SaveDocumentPortion(1, 3, '1403/01/01', '1403/03/01', "
                "'1403/03/31', '1403/03/31', '08', 3, 115, 1, 0, 3, 1, 0, 'دوباره')");
            QVERIFY(fRun(
                QStringLiteral("INSERT INTO Tbl_Acc_AutoSharingProjectsTemp (Company, UserID, RNProject, "
                               "Value, IsSelected) VALUES (1, 3, 31, 1, 1);"
                               "INSERT INTO Tbl_Acc_AutoSharingMoeinsTemp (Company, UserID, RNMoeinType, "
                               "RNMoeinGive, RNMoein) VALUES (1, 3, 1, 22, 23)")));
            QCOMPARE(fSeen(again), NothingToShare);
            QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Acc_AutoSharingProjectsTemp SET Value = 0")));
            QCOMPARE(fSeen(again), QStringLiteral("مجموع مقادیر محرک فعالیت های انتخابی صفر است"));
            // Another user neither sees nor writes these working rows, nor issues or deletes without the
            // rights; another company's user issues nothing for this one.
            pAs(Clerk);
            QCOMPARE(fSeen(QStringLiteral("SELECT count(*) FROM Tbl_Acc_AutoSharingProjectsTemp")),
                     QStringLiteral("0"));
            QVERIFY(!fSeen(QStringLiteral(
                               "INSERT INTO Tbl_Acc_AutoSharingMoeinsTemp (Company, UserID, RNMoeinType) "
                               "VALUES (1, 3, 1)"))
                         .isEmpty());
            QCOMPARE(fSeen(QString(again)
                               .replace(QStringLiteral("(1, 3,"), QStringLiteral("(1, 4,"))
                               .replace(QStringLiteral("'08', 3,"), QStringLiteral("'08', 4,"))),
                     QStringLiteral("شما مجوز انجام این عملیات را ندارید"));
            pAs(Second);
            QCOMPARE(fSeen(QStringLiteral("SELECT Code FROM dbo.SP_Acc_DeleteCostPortion(1, ?)"),
                           {fValue(QStringLiteral("SELECT RecNo FROM Tbl_Acc_CostPortion WHERE Automatic"))}),
                     QStringLiteral("شما مجوز انجام این عملیات را ندارید"));
            QVERIFY(fSeen(QStringLiteral("UPDATE Tbl_Acc_CostPortion SET Automatic = false"))
                        .contains(QLatin1String("permission")));
            pAs(Other, 2);
            QVERIFY(!fSeen(again).startsWith(QLatin1Char('<')) && fSeen(again) != QLatin1String("1"));
            pAs(Allocator);
            QCOMPARE(fValue(counts), QStringLiteral("1/1/1"));

            ScriptedResponder::queueAnswer(QStringLiteral("No"));
            form.AclDelete->trigger();
            QCOMPARE(fValue(counts), QStringLiteral("1/1/1"));
            ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
            form.AclDelete->trigger();
            QCOMPARE(fValue(counts), QStringLiteral("0/0/1"));
        }
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Clr_TempExportation")));
    }

    // A driver an allocation line names: the window says so for edit and delete and changes nothing.
    void driverWindowKeepsUsedDriver()
    {
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Acc_CostPortion (RecNo, Company, RefAccounting, AdvertNo, StatePortion, SDate, "
            "EDate) VALUES (99, 1, 0, 0, 0, '1403/01/01', '1403/01/31');"
            "INSERT INTO Tbl_Acc_DetailCostPortion (Company, RefRecNo, Code, RecPortion, Cnt, Value) VALUES "
            "(1, 99, 1, 2, 100, 0)")));
        pAs(Allocator);
        {
            TForm_Acc_Portion form;
            QVERIFY(form.ADO_DefinePortion.locate({QStringLiteral("RecNo")}, {2}));
            ScriptedResponder::clear();
            form.AclEdit->trigger();
            QVERIFY(!form.fEditing());
            form.AclDelete->trigger();
            QCOMPARE(ScriptedResponder::shownTexts(),
                     QStringList({QStringLiteral("اين رکورد قابل اصلاح نمي باشد."),
                                  QStringLiteral("اين رکورد قابل حذف نمي باشد.")}));
        }
        pRestoreInstallation();
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Acc_DefinePortion WHERE RecNo = 2")),
                 QStringLiteral("1"));
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Acc_CostPortion WHERE RecNo = 99")));
    }

    // The allocation voucher's branch: the server refuses a branch that is not the company's or that the
    // user may not post on (a view alone is not enough), through the allocation and the posting interface
    // alike, and writes nothing; a branch of the user's posts and is taken back. The automatic allocation
    // offers the user's branches and asks for one where the company has branch users, the ledger
    // allocation all of the company's.
    void voucherBranch_data()
    {
        QTest::addColumn<int>("arm");
        QTest::addColumn<QString>("message");
        QTest::newRow("missing branch") << 99 << NoBranch;
        QTest::newRow("view only") << 2 << NoBranch;
        QTest::newRow("no row of the user") << 3 << NoBranch;
        QTest::newRow("the user's") << 1 << QString();
    }
    void voucherBranch()
    {
        QFETCH(int, arm);
        QFETCH(QString, message);
        const QString before = fTableCounts();
        QVERIFY(fRun(QStringLiteral(
            "DELETE FROM Tbl_Main_ArmUsers; DELETE FROM Tbl_Main_DefineArm;"
            "INSERT INTO Tbl_Main_DefineArm (Company, RecNo, Active, NameArm) VALUES (1, 1, 1, 'مرکزی'), "
            "(1, 2, 0, 'شعبه دو'), (1, 3, 0, 'شعبه سه');"
            "INSERT INTO Tbl_Main_ArmUsers (Company, RecNo, UserID, RNArm, AccessView, AccessEdit, "
            "AccessDelete) VALUES (1, 1, 3, 1, 1, 1, 1), (1, 2, 3, 2, 1, 0, 0)")));
        pPrepare(Allocator, {"100"});
        QString issue = IssueSql;
        issue.replace(QStringLiteral(", 8, 0, 0, 0)"), QStringLiteral(", 8, 0, 0, ?)"));
        pAs(Allocator);
        const QString issued = fSeen(issue, {Allocator, arm});
        if (message.isEmpty()) {
            QCOMPARE(issued.section(u'/', 1), QStringLiteral("2"));
            QCOMPARE(fSeen(QStringLiteral("SELECT RNArm FROM Tbl_Acc_HeadDocumentAccounting WHERE "
                                          "CodeDocumentSpecies = 115")),
                     QString::number(arm));
            QCOMPARE(fSeen(QStringLiteral("SELECT Code FROM dbo.SP_Acc_DeleteCostPortion(1, ?)"),
                           {fValue(QStringLiteral("SELECT RecNo FROM Tbl_Acc_CostPortion"))}),
                     QStringLiteral("7"));
        } else {
            QCOMPARE(issued, message);
        }
        // Posted straight through the ledger's posting interface under the allocation's code, a voucher
        // goes on no branch the company lacks nor one the user may not post on.
        if (!message.isEmpty())
            QCOMPARE(
                fSeen(QStringLiteral(
                          "SELECT AdvertNo FROM Acc.SP_SendAndSaveDocument(1, '1403/01/01', '1403/02/10', 3, "
                          "115, 0, 0, ?, 'تسهیم', 1, '[{\"RecNo\": 77}]', jsonb_build_array("
                          "jsonb_build_object('RNMoein', 21, 'RNCostcenter', 9, 'Debtor', 5, 'Creditor', 0, "
                          "'Des', 'x'), jsonb_build_object('RNMoein', 20, 'RNCostcenter', 8, 'Debtor', 0, "
                          "'Creditor', 5, 'Des', 'x')))"),
                      {arm}),
                message);
        pRestoreInstallation();
        QCOMPARE(fTableCounts(), before);

        pAs(Allocator);
        {
            TForm_Acc_CostSharing automatic;
            QCOMPARE(automatic.DBLookup_Arm->count(), 2);
            QCOMPARE(automatic.DBLookup_Arm->currentData().toInt(), 1);
            TForm_Acc_CostPortion ledger;
            QCOMPARE(ledger.DBLookup_Arm->count(), 3);
        }
        pAs(Clerk);
        {
            TForm_Acc_CostSharing automatic;
            QCOMPARE(automatic.DBLookup_Arm->count(), 0);
            ScriptedResponder::clear();
            QVERIFY(fAllocationArmError(automatic.DBLookup_Arm));
            QCOMPARE(ScriptedResponder::shownTexts(), QStringList{QStringLiteral("شعبه نباید خالی باشد")});
        }
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Main_ArmUsers; DELETE FROM Tbl_Main_DefineArm")));
    }
};

QTEST_MAIN(tst_LedgerAllocation)
#include "tst_ledgerallocation.moc"
