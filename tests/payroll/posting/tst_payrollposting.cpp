#include "KeptBalancesDrift.h"
#include "PayrollPostingRows.h"
#include "PostingSessions.h"
#include "TestDatabase.h"
#include "UserRoles.h"
#include "data/Session.h"
#include "data/Unit_Connections.h"
#include "forms/Unit_Fee_FormCaller.h"

#include <QComboBox>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QTest>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
constexpr int Poster = 3;   // posts and takes back payroll vouchers, calculates payslips
constexpr int Viewer = 4;   // opens the voucher list only
constexpr int Poster2 = 5;  // a second poster
constexpr int Stranger = 7; // the poster's rights in the second company
constexpr int Reserver = 9; // calculates the years-of-service reserve
constexpr int Writer = 11;  // writes the payslips' table directly (granted in the test that needs it)
const QList<int> PosterRights{729, 730, 731, 732, 734, 735, 699, 717};

const QString Month1 = QStringLiteral("[{\"Kind\": 1, \"Year\": 1403, \"Month\": 1, \"PayDate\": \"\","
                                      " \"BehoofCode\": 0, \"FiatValue\": \"0\"}]");
const QString Build = QStringLiteral("SELECT SumDebtor || '/' || SumCreditor FROM dbo.SP_Fee_BuildPosting(1,"
                                     " '1403/01/01', ?::jsonb)");
const QString Send =
    QStringLiteral("SELECT AdvertNo FROM dbo.SP_Fee_SendPosting(1, '1403/01/01', '1403/01/31',"
                   " 'حقوق فروردین', 0, 0, 1)");
const QString TakeBack = QStringLiteral("SELECT Code FROM dbo.SP_Fee_TakeBackPosting(1, '1403/01/01', ?)");
const QString SavePayslip = QStringLiteral(
    "SELECT dbo.SP_Fee_SavePayslip(1, '2', 1403, 1, 1, '{\"fiscalYear\": \"1403/01/01\", \"employee\": 1,"
    " \"insurance\": 1, \"sumAdd\": 1000001, \"sumUnder\": 100000, \"pay\": 900001}'::jsonb,"
    " '{\"P101\": \"1000001\", \"P201\": \"100000\"}'::jsonb, '{}'::jsonb)");
} // namespace

// What the server holds for payroll vouchers, whoever calls: the rights 734 and 735 and the session's own
// company, lines that balance with spreads summing exactly, one live session's hold on a payroll document,
// the voucher and its reference written in one transaction, a posted month kept until its voucher is taken
// back, and a take-back that clears only its own reference.
class tst_PayrollPosting : public QObject
{
    Q_OBJECT

    static QString as(int user, const QString &sql, const QVariantList &values = {}, QString *value = nullptr,
                      int company = 1)
    {
        const QString error = fConnectAs(company, user, Password);
        if (!error.isEmpty()) return QStringLiteral("<connect: %1>").arg(error);
        const QString message = fUserMessage(sql, values, value);
        pRestoreInstallation();
        return message;
    }

    // A session of the poster's own, "Holder", that builds the document and stays open, holding it; the
    // build's refusal, or empty.
    static QString holdDocument(const QString &document)
    {
        ConnectionTarget holder = TestDatabase::fInstallationTarget();
        holder.UserName = fRoleName(1, Poster);
        holder.Password = Password;
        if (const QString error = fOpenConnection(QStringLiteral("Holder"), holder); !error.isEmpty())
            return error;
        QSqlQuery q(QSqlDatabase::database(QStringLiteral("Holder")));
        q.prepare(Build);
        q.addBindValue(document);
        return q.exec() ? QString() : q.lastError().text();
    }

    // No rows of the other kinds, and the links their items need.
    static QString otherKindsLinks()
    {
        return QStringLiteral("DELETE FROM Tbl_Fee_BuyYears; DELETE FROM Tbl_Fee_BuyVacation; DELETE "
                              "FROM Tbl_Fee_DetailExtendedPay;"
                              " DELETE FROM Tbl_Fee_HeaderExtendedPay;"
                              // The reserves' items, which a link must name.
                              "INSERT INTO Tbl_Fee_BehoofMaster (Company, BehoofCode, FarsiBehoof,"
                              " LatinBehoof, AgentTypeIndex) SELECT 1, c, 'عامل ' || c, 'P' || c, 0"
                              " FROM unnest(ARRAY[109, 131, 132, 133, 135, 136, 137]) c WHERE NOT EXISTS"
                              " (SELECT 1 FROM Tbl_Fee_BehoofMaster b WHERE b.Company = 1 AND"
                              " b.BehoofCode = c);"
                              "INSERT INTO Tbl_Fee_OperatorMoein (Company, EmployeeCode, "
                              "CodeInsurance, CodeOperator, LatinOperator,"
                              " IndexTypeCostCenter, CodeOrder, CodeMoein, RNMoein) SELECT 1, 1, 1, "
                              "substr(l, 2)::integer, l, 0, 1,"
                              " m.CodeMoein, m.RecNo FROM (VALUES ('P131', 10), ('P133', 11), ('P132', "
                              "10), ('P135', 10), ('P137', 11),"
                              " ('P136', 10), ('P109', 10)) v(l, r) JOIN Tbl_Acc_DefineMoein m ON "
                              "m.Company = 1 AND m.RecNo = v.r"
                              " ON CONFLICT DO NOTHING;");
    }

    // Build and send in one session, as the issue window does: the voucher's reference, or the refusal.
    static QString post(int user = Poster)
    {
        if (const QString error = fConnectAs(1, user, Password); !error.isEmpty()) return error;
        QString value;
        QString message = fUserMessage(Build, {Month1}, &value);
        if (message.isEmpty()) message = fUserMessage(Send, {}, &value);
        pRestoreInstallation();
        return message.isEmpty() ? value : QStringLiteral("<%1>").arg(message);
    }

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'یک'), (2, 'دو')"
            " ON CONFLICT DO NOTHING")));
        pAddUser(Poster, QStringLiteral("حسابدار حقوق"), Password, PosterRights);
        pAddUser(Viewer, QStringLiteral("بیننده"), Password, {729, 732});
        pAddUser(Poster2, QStringLiteral("حسابدار دوم"), Password, PosterRights);
        pAddUser(Stranger, QStringLiteral("غریبه"), Password, PosterRights, 2);
        pAddUser(Reserver, QStringLiteral("ذخیره ساز"), Password, {737});
        pAddUser(Writer, QStringLiteral("نویسنده"), Password, {732});
        pPayrollPostingRows();
    }

    void cleanupTestCase()
    {
        pRestoreInstallation();
        pDropRoles();
        TestDatabase::pDrop();
    }

    void init()
    {
        pRestoreInstallation();
        pPayrollPostingPayslips();
    }

    // The rights are the server's: the voucher list's right alone neither builds nor takes back, and a
    // poster of another company reaches nothing of this one.
    void rights()
    {
        QVERIFY(!as(Viewer, Build, {Month1}).isEmpty());
        QVERIFY(!as(Viewer, TakeBack, {1}).isEmpty());
        QVERIFY(!as(Stranger, Build, {Month1}, nullptr, 2).isEmpty());
        QVERIFY(
            !as(Poster, QStringLiteral(
                            "INSERT INTO Tbl_Fee_TempAccountingSimultaneous (Company, DocumentType,"
                            " Year, Month, PayDate, BehoofCode, FiatValue, UserID, SessionKey) VALUES (1, 1,"
                            " 1403, 2, '', 0, '0', 3, Main.Fun_SessionKey())"))
                 .isEmpty());
        QVERIFY(!as(Poster, QStringLiteral("UPDATE Tbl_Fee_MonthFee SET AdvertNo = 5")).isEmpty());
        QCOMPARE(fValue(QStringLiteral("SELECT sum(AdvertNo) FROM Tbl_Fee_MonthFee")), QStringLiteral("0"));
    }

    // The staged lines are the build's alone: the session that built them inserts none, deletes none and
    // changes nothing of them but their description, though its row policy shows them to it.
    void stagedLinesWrittenByTheBuildAlone_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::newRow("insert") << QStringLiteral(
            "INSERT INTO Tbl_Fee_TempAccounting (Company, UserID, SessionKey, RNMoein, Debtor)"
            " VALUES (1, 3, Main.Fun_SessionKey(), 1, 5)");
        QTest::newRow("amount") << QStringLiteral("UPDATE Tbl_Fee_TempAccounting SET Debtor = Debtor + 1");
        QTest::newRow("account") << QStringLiteral("UPDATE Tbl_Fee_TempAccounting SET RNMoein = 1");
        QTest::newRow("delete") << QStringLiteral("DELETE FROM Tbl_Fee_TempAccounting");
        QTest::newRow("truncate") << QStringLiteral("TRUNCATE Tbl_Fee_TempAccounting");
    }

    void stagedLinesWrittenByTheBuildAlone()
    {
        QFETCH(QString, sql);
        const QString lines = QStringLiteral(
            "SELECT count(*) || '/' || sum(Debtor) || '/' || sum(RNMoein) FROM Tbl_Fee_TempAccounting");
        QCOMPARE(fConnectAs(1, Poster, Password), QString());
        QString staged;
        QCOMPARE(fUserMessage(Build, {Month1}, &staged), QString());
        const QString before = fValue(lines);
        QVERIFY(!fUserMessage(sql).isEmpty());
        QCOMPARE(fUserMessage(QStringLiteral("UPDATE Tbl_Fee_TempAccounting SET CompleteDes = 'x'")), QString());
        pRestoreInstallation();
        QCOMPARE(fValue(lines), before);
        QVERIFY(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Fee_TempAccounting WHERE CompleteDes = 'x'"))
                    .toInt() > 0);
    }

    // The staged lines, holds and posted marks of one company stay out of another company's reads, as its
    // payslips' amounts do.
    void stagingReadOnlyInItsCompany()
    {
        const auto strangerSees = [](const char *table) {
            QString seen;
            const QString message = as(
                Stranger, QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(table)), {}, &seen, 2);
            return message.isEmpty() ? seen : message;
        };
        QCOMPARE(fConnectAs(1, Poster, Password), QString());
        QString staged;
        QCOMPARE(fUserMessage(Build, {Month1}, &staged), QString());
        pRestoreInstallation();
        QVERIFY(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Fee_TempAccounting")).toInt() > 0);
        for (const char *table :
             {"Tbl_Fee_TempAccounting", "Tbl_Fee_TempAccountingSimultaneous", "Tbl_Fee_TempBankFiles"})
            QCOMPARE(strangerSees(table), QStringLiteral("0"));
        QVERIFY(post().toInt() > 0);
        QVERIFY(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Fee_PostedDocuments")).toInt() > 0);
        QCOMPARE(strangerSees("Tbl_Fee_PostedDocuments"), QStringLiteral("0"));
    }

    // The month's staged lines in full, merged and apart: each line's Moein, detail account, cost centre,
    // activity, side, amount and description, in the build's order (the time sheet's shares included).
    void stagedLinesInFull_data()
    {
        QTest::addColumn<bool>("merge");
        QTest::addColumn<QString>("lines");
        const QString salary = QStringLiteral(" حقوق پایه فروردین ماه");
        const QString pay = QStringLiteral(" خالص پرداختی فروردین ماه");
        const QString insurance = QStringLiteral(" بیمه سهم کارمند فروردین ماه");
        const QStringList first{QStringLiteral("8101 - 101 A D 300000") + salary,
                                QStringLiteral("8101 - 101 B D 300000") + salary,
                                QStringLiteral("8101 - 101 C D 400001") + salary,
                                QStringLiteral("2102 1001 - - C 900001") + pay};
        const QStringList second{QStringLiteral("8101 - 101 Z D 1000001") + salary,
                                 QStringLiteral("2102 1002 - - C 900001") + pay};
        const QString each = QStringLiteral("2101 - - - C 100000") + insurance;
        // Merged, both persons' insurance is one line, placed by the first person's.
        QTest::newRow("merged") << true
                                << (first + QStringList{QStringLiteral("2101 - - - C 200000") + insurance} +
                                    second)
                                       .join(QStringLiteral(" | "));
        QTest::newRow("apart")
            << false << (first + QStringList{each} + second + QStringList{each}).join(QStringLiteral(" | "));
    }

    void stagedLinesInFull()
    {
        QFETCH(bool, merge);
        QFETCH(QString, lines);
        QCOMPARE(fConnectAs(1, Poster, Password), QString());
        QCOMPARE(fUserMessage(QStringLiteral("SELECT SumDebtor FROM dbo.SP_Fee_BuildPosting(1, '1403/01/01',"
                                             " ?::jsonb, ?)"),
                              {Month1, merge}),
                 QString());
        QString staged;
        QCOMPARE(
            fUserMessage(
                QStringLiteral("SELECT string_agg(concat_ws(' ', CodeMoein, coalesce(CodeFormal, '-'),"
                               " coalesce(CodeCostCenter, '-'), coalesce(CodeProject, '-'), CASE WHEN"
                               " Debtor > 0 THEN 'D' ELSE 'C' END, trim_scale(Debtor + Creditor), Des), ' | '"
                               " ORDER BY AutoNumber) FROM Tbl_Fee_TempAccounting"),
                {}, &staged),
            QString());
        pRestoreInstallation();
        QCOMPARE(staged, lines);
    }

    // Months held beside the posted one, before it, after it and in the year before: a range of dates reads
    // the payslips of its payroll months only (a bound not written as a date bounds nothing), the build
    // stages the chosen month's lines alone, the send marks its payslips alone and only that month refuses
    // a change.
    void monthsHeldBeside_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("months");
        QTest::newRow("fiscal year") << "1403/01/01" << "1403/12/30" << "1403/1 1403/2 1403/12";
        QTest::newRow("one month") << "1403/02/00" << "1403/02/99" << "1403/2";
        QTest::newRow("across years") << "1402/12/01" << "1403/01/31" << "1402/12 1403/1";
        QTest::newRow("every date") << "0000/00/00" << "9999/99/99" << "1402/12 1403/1 1403/2 1403/12";
        QTest::newRow("from no date") << "" << "1403/01/31" << "1402/12 1403/1";
        QTest::newRow("to no date") << "1403/02/01" << "x" << "1403/2 1403/12";
    }

    void monthsHeldBeside()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, months);
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Fee_MonthFee (Company, PersonelCode, Year, Month, OrderCode, FiscalYear, FiatCode,"
            " EmployeeCode, CodeInsurance, ISFee, SumAdd, SumUnder, Pay, AdvertNo) SELECT f.Company,"
            " f.PersonelCode, m.y, m.m, 0, f.FiscalYear, f.FiatCode, f.EmployeeCode, f.CodeInsurance, 1, f.SumAdd,"
            " f.SumUnder, f.Pay, 0 FROM Tbl_Fee_MonthFee f, (VALUES (1402, 12), (1403, 2), (1403, 12)) m(y, m);"
            "INSERT INTO Tbl_Fee_MonthFeeItems (Company, PersonelCode, Year, Month, OrderCode, ItemName, Amount)"
            " SELECT i.Company, i.PersonelCode, m.y, m.m, 0, i.ItemName, i.Amount FROM Tbl_Fee_MonthFeeItems i,"
            " (VALUES (1402, 12), (1403, 2), (1403, 12)) m(y, m)")));
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(Year || '/' || Month, ' ' ORDER BY Year, Month) FROM"
                                       " (SELECT DISTINCT Year, Month FROM dbo.Fun_Fee_PayrollRows(1, '%1', '%2')) r")
                            .arg(from, to)),
                 months);
        QCOMPARE(fConnectAs(1, Poster, Password), QString());
        QString totals;
        QCOMPARE(fUserMessage(Build, {Month1}, &totals), QString());
        QCOMPARE(totals, QStringLiteral("2000002.0000/2000002.0000"));
        QString advert;
        QCOMPARE(fUserMessage(Send, {}, &advert), QString());
        pRestoreInstallation();
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(Year || '/' || Month || ':' || (AdvertNo > 0), ' '"
                                       " ORDER BY Year, Month, PersonelCode) FROM Tbl_Fee_MonthFee")),
                 QStringLiteral("1402/12:false 1402/12:false 1403/1:true 1403/1:true 1403/2:false 1403/2:false"
                                " 1403/12:false 1403/12:false"));
        // Only the posted month keeps its payslips; a payslip without a reference is not posted.
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Fee_MonthFee SET AdvertNo = NULL WHERE Month = 2")));
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(y || '/' || m, ' ' ORDER BY y, m) FROM (VALUES (1402, 12),"
                                       " (1403, 1), (1403, 2), (1403, 12)) v(y, m)"
                                       " WHERE dbo.Fun_Fee_MonthPostingRefusal(1, y, m) IS NOT NULL")),
                 QStringLiteral("1403/1"));
    }

    // The month's lines balance; the salary spread 30/30/40 over three activities gives 300,000, 300,000 and
    // 400,001; the voucher (code 106, mark 3) and the references come together, the kept balances with its
    // lines; the posted month keeps its payslips; the take-back clears only its own reference and the
    // voucher's balances, and the month posts again.
    void postAndTakeBack()
    {
        QCOMPARE(fConnectAs(1, Poster, Password), QString());
        QString totals;
        QCOMPARE(fUserMessage(Build, {Month1}, &totals), QString());
        QCOMPARE(totals, QStringLiteral("2000002.0000/2000002.0000"));
        QString spread;
        QCOMPARE(fUserMessage(QStringLiteral(
                                  "SELECT string_agg(trim_scale(Debtor) || ' ' || coalesce(CodeProject, '-'),"
                                  " ', ' ORDER BY AutoNumber) FROM Tbl_Fee_TempAccounting WHERE Debtor > 0"),
                              {}, &spread),
                 QString());
        QCOMPARE(spread, QStringLiteral("300000 A, 300000 B, 400001 C, 1000001 Z"));
        QString advert;
        QCOMPARE(fUserMessage(Send, {}, &advert), QString());
        pRestoreInstallation();
        QVERIFY(advert.toInt() > 0);
        QCOMPARE(
            fValue(QStringLiteral("SELECT string_agg(DISTINCT AdvertNo::text, ',') FROM Tbl_Fee_MonthFee")),
            advert);
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT CodeDocumentSpecies || '/' || BuildID FROM Tbl_Acc_HeadDocumentAccounting")),
                 QStringLiteral("106/3"));
        QCOMPARE(fValue(QStringLiteral("SELECT trim_scale(sum(Debtor)) || '/' || trim_scale(sum(Creditor))"
                                       " FROM Tbl_Acc_DetailDocumentAccounting")),
                 QStringLiteral("2000002/2000002"));
        const QString drift = QStringLiteral("SELECT concat_ws(' ', %1)").arg(fLedgerDriftCases(1));
        QCOMPARE(fValue(drift), QString());
        QCOMPARE(fValue(QStringLiteral("SELECT trim_scale(sum(Debtor)) FROM Acc.Fun_Acc_KeptBalances(1)")),
                 QStringLiteral("2000002"));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Fee_TempAccountingSimultaneous")),
                 QStringLiteral("0"));
        // The list shows it posted, not new; the month refuses a new calculation and a second voucher.
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM dbo.SP_GetDocumentsForSendToAccountancy(1,"
                                       " '1403/01/01', '1403/12/30', '=')")),
                 QStringLiteral("0"));
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT AdvertNo || ' ' || Persons FROM dbo.SP_GetDocumentsForSendToAccountancy(1,"
                     " '1403/01/01', '1403/12/30', '>')")),
                 advert + QStringLiteral(" 2"));
        // A person of the month without a payslip yet gets none while the month is posted.
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona, FamilyPersona) "
            "VALUES"
            " (1, 3, '1003', 'سارا', 'سوم');"
            "INSERT INTO Tbl_Fee_DefinePersonel (Company, PersonelCode, RNFormal) VALUES (1, '3', 3);")));
        // The payslip's store is the server calculation's alone (no user calls it); its refusals hold for it.
        QVERIFY(as(Poster, SavePayslip).contains(u"permission denied"));
        QVERIFY(fValue(QString(SavePayslip).replace(QStringLiteral("(1, '2',"), QStringLiteral("(1, '3',")))
                    .contains(QStringLiteral("برای ماه فروردین سند حسابداری صادره شده است.")));
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Fee_DefinePersonel WHERE PersonelCode = '3';"
                                    "DELETE FROM Tbl_Acc_DefinePersona WHERE RecNo = 3")));
        QVERIFY(fValue(SavePayslip).contains(QStringLiteral("صادر شده است")));
        QVERIFY(post().startsWith(u'<'));
        // Another voucher's reference on a row of the month stays when this one is taken back.
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Fee_MonthFee SET AdvertNo"
                                    " = 777 WHERE PersonelCode = '2'")));
        // A build of the month posted meanwhile names the vouchers that hold it.
        const QString again = as(Poster, Build, {Month1});
        QVERIFY2(again.contains(
                     QStringLiteral("این اطلاعات با عطفهای %1 , 777 ,  در حسابداری موجود است.").arg(advert)),
                 qPrintable(again));
        QString code;
        QCOMPARE(as(Poster, TakeBack, {advert}, &code), QString());
        QCOMPARE(code, QStringLiteral("7"));
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT string_agg(PersonelCode || ':' || AdvertNo, ' ' ORDER BY PersonelCode)"
                     " FROM Tbl_Fee_MonthFee")),
                 QStringLiteral("1:0 2:777"));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Acc_HeadDocumentAccounting")),
                 QStringLiteral("0"));
        QCOMPARE(fValue(drift), QString());
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Fee_MonthFee SET AdvertNo"
                                    " = 0")));
        QVERIFY(fRun(SavePayslip));
        QVERIFY(post().toInt() > 0);
    }

    // The send marks the rows its build read, by their keys, each only while it is still unposted: a
    // payslip another voucher took or that is gone since the build refuses the send, which leaves neither
    // voucher nor reference, though the month's other payslip is still unposted.
    void rowsChangedSinceTheBuild_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("payslips");
        QTest::newRow("posted by another voucher")
            << QStringLiteral("UPDATE Tbl_Fee_MonthFee SET AdvertNo = 777 WHERE PersonelCode = '2'")
            << QStringLiteral("1:0 2:777");
        QTest::newRow("gone") << QStringLiteral("DELETE FROM Tbl_Fee_MonthFeeItems WHERE PersonelCode = '2';"
                                                "DELETE FROM Tbl_Fee_MonthFee WHERE PersonelCode = '2'")
                              << QStringLiteral("1:0");
    }

    void rowsChangedSinceTheBuild()
    {
        QFETCH(QString, change);
        QFETCH(QString, payslips);
        const auto close = qScopeGuard([] { pRemoveConnection(QStringLiteral("Holder")); });
        QCOMPARE(holdDocument(Month1), QString());
        QVERIFY(fRun(change));
        const QString sent = fValueOn(QStringLiteral("Holder"), Send);
        QVERIFY2(sent.contains(QStringLiteral("اسناد انتخابی پس از ساخت آرتیکل ها تغییر کرده اند")),
                 qPrintable(sent));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Acc_HeadDocumentAccounting")),
                 QStringLiteral("0"));
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT string_agg(PersonelCode || ':' || AdvertNo, ' ' ORDER BY PersonelCode)"
                     " FROM Tbl_Fee_MonthFee")),
                 payslips);
    }

    // A posted payslip, and an issued one, change for a writer other than the installation only in the
    // payment method, voucher number and message: every other column of the table (as the catalogue lists
    // them, so a column added later is tried too) and a delete are refused by the payslips' own rule; a
    // payslip neither issued nor posted takes any change.
    void keptPayslipsColumns()
    {
        const QString role = fQuotedIdent(fRoleName(1, Writer));
        QVERIFY(fRun(QStringLiteral("GRANT UPDATE, DELETE ON Tbl_Fee_MonthFee TO %1").arg(role)));
        // Taken back however the test ends: the role is dropped at the end of the run.
        const auto revoke = qScopeGuard(
            [&] { fRun(QStringLiteral("REVOKE UPDATE, DELETE ON Tbl_Fee_MonthFee FROM %1").arg(role)); });
        QSqlQuery columns(QSqlDatabase::database(TestDatabase::Installation, false));
        QVERIFY(columns.exec(QStringLiteral(
            "SELECT column_name, data_type FROM information_schema.columns WHERE table_schema = 'dbo'"
            " AND table_name = 'tbl_fee_monthfee' AND column_name NOT IN ('advertno', 'paytype', 'massage')"
            " ORDER BY ordinal_position")));
        QStringList changes;
        while (columns.next()) {
            const QString column = columns.value(0).toString();
            const bool text =
                columns.value(1).toString().contains(u"char") || columns.value(1).toString() == u"text";
            changes << (text ? QStringLiteral(
                                   "%1 = CASE WHEN coalesce(%1, '') = '' THEN '1' ELSE left(%1, -1) END")
                             : QStringLiteral("%1 = coalesce(%1, 0) + 1"))
                           .arg(column);
        }
        QVERIFY(changes.contains(QStringLiteral("pay = coalesce(pay, 0) + 1")));
        const QString refused = QStringLiteral("فیش حقوقی پرسنل 1 صادر شده است و قابل تغییر نمیباشد .");
        const QString rows =
            QStringLiteral("SELECT md5(string_agg(to_jsonb(f)::text, ',' ORDER BY PersonelCode))"
                           " FROM Tbl_Fee_MonthFee f");
        const QString advert = post();
        QVERIFY2(advert.toInt() > 0, qPrintable(advert));
        for (const QString &state : {QStringLiteral("posted"), QStringLiteral("issued")}) {
            if (state == u"issued")
                QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Fee_MonthFee SET AdvertNo = 0, Issued = 1")));
            const QString before = fValue(rows);
            for (const QString &change : changes) {
                const QString outcome =
                    as(Writer,
                       QStringLiteral("UPDATE Tbl_Fee_MonthFee SET %1 WHERE PersonelCode = '1'").arg(change));
                QVERIFY2(outcome == refused, qPrintable(state + u": " + change + u": " + outcome));
            }
            QCOMPARE(as(Writer, QStringLiteral("DELETE FROM Tbl_Fee_MonthFee WHERE PersonelCode = '1'")),
                     refused);
            QCOMPARE(fValue(rows), before);
            QCOMPARE(
                as(Writer, QStringLiteral("UPDATE Tbl_Fee_MonthFee SET PayType = coalesce(PayType, 0) + 1,"
                                          " Massage = 'پیام', AdvertNo = AdvertNo")),
                QString());
            QCOMPARE(fValue(QStringLiteral("SELECT string_agg(DISTINCT Massage, ',') FROM Tbl_Fee_MonthFee")),
                     QStringLiteral("پیام"));
        }
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Fee_MonthFee SET Issued = 0")));
        QCOMPARE(
            as(Writer, QStringLiteral("UPDATE Tbl_Fee_MonthFee SET Pay = Pay + 1 WHERE PersonelCode = '1'")),
            QString());
        QCOMPARE(
            fValue(QStringLiteral("SELECT trim_scale(Pay) FROM Tbl_Fee_MonthFee WHERE PersonelCode = '1'")),
            QStringLiteral("900002"));
    }

    // One live session holds a payroll document: a second session's build is refused, and so is a payslip of
    // the month; a hold naming a session that ended frees it, also while a live backend has its process
    // number; when the holding session is gone the document is free again.
    void holdBetweenSessions()
    {
        QCOMPARE(holdDocument(Month1), QString());
        QCOMPARE(as(Poster2, Build, {Month1}),
                 QStringLiteral("سند حقوق در جای دیگر درحال صدور به حسابداری می باشد"));
        QVERIFY(fValue(SavePayslip)
                    .contains(QStringLiteral("سند حقوق در جای دیگر درحال صدور به حسابداری می باشد")));
        // A crashed session's hold whose process number a live backend (the holder's) has since been given,
        // with that backend's process number and an older start, holds nothing.
        QVERIFY(
            !fValue(QStringLiteral("UPDATE Tbl_Fee_TempAccountingSimultaneous SET SessionKey = "
                                   "split_part(SessionKey, '@', 1) || '@20000101000000000000' RETURNING 1"))
                 .isEmpty());
        QCOMPARE(as(Poster2, Build, {Month1}), QString());
        TestDatabase::fAsSuperuser(
            QStringLiteral("SELECT pg_terminate_backend(pid, 10000) FROM pg_stat_activity"
                           " WHERE usename = '%1'")
                .arg(fRoleName(1, Poster)));
        QSqlDatabase::removeDatabase(QStringLiteral("Holder"));
        QVERIFY(post(Poster2).toInt() > 0);
    }

    // Two sessions of one user building the same documents at once, and each posting what its own build
    // chose (the shared two-session runs): months 1 to 6, each month's payslips a multiple of the first's.
    void sessionsOfOneUserPostTheirOwn()
    {
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Fee_MonthFee (Company, PersonelCode, Year, Month, OrderCode, FiscalYear,"
            " FiatCode, EmployeeCode, CodeInsurance, ISFee, SumAdd, SumUnder, Pay, AdvertNo)"
            " SELECT Company, PersonelCode, Year, m, OrderCode, FiscalYear, FiatCode, EmployeeCode,"
            " CodeInsurance, ISFee, SumAdd * m, SumUnder * m, Pay * m, 0"
            " FROM Tbl_Fee_MonthFee, generate_series(2, 6) m WHERE Month = 1;"
            "INSERT INTO Tbl_Fee_MonthFeeItems (Company, PersonelCode, Year, Month, OrderCode, ItemName,"
            " Amount) SELECT Company, PersonelCode, Year, m, OrderCode, ItemName, Amount * m"
            " FROM Tbl_Fee_MonthFeeItems, generate_series(2, 6) m WHERE Month = 1")));
        const SessionPosting posting{
            .Build =
                [](const QList<int> &months) {
                    QStringList documents;
                    for (int m : months)
                        documents << QStringLiteral(
                                         "{\"Kind\": 1, \"Year\": 1403, \"Month\": %1, \"PayDate\": "
                                         "\"\", \"BehoofCode\": 0, \"FiatValue\": \"0\"}")
                                         .arg(m);
                    return QStringLiteral(
                               "SELECT trim_scale(SumDebtor) || '/' || trim_scale(SumCreditor) FROM "
                               "dbo.SP_Fee_BuildPosting(1, '1403/01/01', '[%1]'::jsonb)")
                        .arg(documents.join(QStringLiteral(", ")));
                },
            .Send = Send,
            .Staged = QStringLiteral("Tbl_Fee_TempAccounting"),
            // the months whose payslips carry the reference
            .Documents = QStringLiteral(
                "SELECT string_agg(DISTINCT Month::text, ',') FROM Tbl_Fee_MonthFee WHERE AdvertNo = $1"),
            .Held = QStringLiteral("سند حقوق در جای دیگر درحال صدور به حسابداری می باشد")};
        pSameDocumentsBuiltAtOnce(posting, Poster, Password, {1, 2, 3});
        pTwoSessionsPostTheirOwn(posting, 1, Poster, Password, {1, 2, 3}, {4, 5}, 6);
    }

    // A write-back that fails takes the voucher with it; a line without its Moein stops the send, and the
    // month's check names the item that lacks a link.
    void failures()
    {
        QVERIFY(fRun(
            QStringLiteral("CREATE FUNCTION dbo.tst_refuse() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN"
                           " RAISE EXCEPTION 'forced write-back failure'; END $$;"
                           "CREATE TRIGGER tst_refuse BEFORE UPDATE OF AdvertNo ON Tbl_Fee_MonthFee"
                           " FOR EACH ROW EXECUTE FUNCTION dbo.tst_refuse()")));
        QVERIFY(post().contains(QStringLiteral("forced write-back failure")));
        QVERIFY(fRun(
            QStringLiteral("DROP TRIGGER tst_refuse ON Tbl_Fee_MonthFee; DROP FUNCTION dbo.tst_refuse()")));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Acc_HeadDocumentAccounting")),
                 QStringLiteral("0"));
        QCOMPARE(fValue(QStringLiteral("SELECT sum(AdvertNo) FROM Tbl_Fee_MonthFee")), QStringLiteral("0"));

        QCOMPARE(fValue(QStringLiteral("SELECT dbo.SP_Fee_CheckMonthFeeMoein(1, 1403, 1, 3)")), QString());
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Fee_OperatorMoein WHERE LatinOperator = 'Pay'")));
        QCOMPARE(fValue(QStringLiteral("SELECT dbo.SP_Fee_CheckMonthFeeMoein(1, 1403, 1, 3)")),
                 QStringLiteral("خالص پرداختی (Pay)"));
        QVERIFY(post().contains(QStringLiteral("امکان صدور سند به دلیل خطا وجود ندارد.")));
        QVERIFY(fRun(
            QStringLiteral("INSERT INTO Tbl_Fee_OperatorMoein (Company, EmployeeCode, CodeInsurance,"
                           " CodeOperator, LatinOperator, IndexTypeCostCenter, CodeOrder, CodeMoein, RNMoein)"
                           " VALUES (1, 1, 1, 1, 'Pay', 0, 1, '2102', 12)")));
    }

    // A bonus of 1,000,001 rials spread 30/30/40 over the bonus time sheet: 300,000, 300,000 and 400,001
    // against the net pay; posted, the bonus row carries the reference and the payslips do not.
    void bonusSpread()
    {
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Fee_BehoofMaster (Company, BehoofCode, FarsiBehoof, LatinBehoof, AgentTypeIndex)"
            " VALUES (1, 255, 'عیدی', 'P255', 0) ON CONFLICT DO NOTHING;"
            "INSERT INTO Tbl_Fee_OperatorMoein (Company, EmployeeCode, CodeInsurance, CodeOperator, "
            "LatinOperator,"
            " IndexTypeCostCenter, CodeOrder, CodeMoein, RNMoein) VALUES (1, 1, 1, 255, 'P255', 0, 1, "
            "'8101', 10)"
            " ON CONFLICT DO NOTHING;"
            "DELETE FROM Tbl_Fee_BuyTide;"
            "INSERT INTO Tbl_Fee_BuyTide (Company, PersonelCode, Year, Month, CalculateType, Price, "
            "PriceTax, Pay,"
            " FiatCode, EmployeeCode, CodeInsurance, PayDate) VALUES (1, '1', 1403, 1, 2, 1000001, 0, "
            "1000001, 1, 1,"
            " 1, '1403/01/31');"
            "INSERT INTO Tbl_Fee_HeadCostProject (RecNo, Company, PersonelCode, Year, Month, IndexKind, "
            "BehoofCode)"
            " VALUES (2, 1, '1', 1403, 1, 2, 255) ON CONFLICT DO NOTHING;"
            "INSERT INTO Tbl_Fee_DetailCostProject (Company, RefRecNo, RNCostCenter, RNProject, Cent)"
            " SELECT 1, 2, 20, p, c FROM (VALUES (30, 30), (31, 30), (32, 40)) v(p, c)"
            " WHERE NOT EXISTS (SELECT 1 FROM Tbl_Fee_DetailCostProject WHERE RefRecNo = 2);")));
        const QString bonus = QStringLiteral("[{\"Kind\": 3, \"Year\": 1403, \"Month\": 1, \"PayDate\":"
                                             " \"1403/01/31\", \"BehoofCode\": 0, \"FiatValue\": \"0\"}]");
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT KindIndex || ' ' || Persons FROM dbo.SP_GetDocumentsForSendToAccountancy(1,"
                     " '1403/01/01', '1403/12/30', '=') WHERE KindIndex = 3")),
                 QStringLiteral("3 1"));
        QCOMPARE(fConnectAs(1, Poster, Password), QString());
        QString totals;
        QCOMPARE(fUserMessage(Build, {bonus}, &totals), QString());
        QCOMPARE(totals, QStringLiteral("1000001.0000/1000001.0000"));
        QString lines;
        QCOMPARE(fUserMessage(QStringLiteral(
                                  "SELECT string_agg(trim_scale(Debtor + Creditor) || ' ' || CodeMoein || ' '"
                                  " || coalesce(CodeProject, '-'), ', ' ORDER BY AutoNumber) FROM"
                                  " Tbl_Fee_TempAccounting"),
                              {}, &lines),
                 QString());
        QCOMPARE(lines, QStringLiteral("300000 8101 A, 300000 8101 B, 400001 8101 C, 1000001 2102 -"));
        QString advert;
        QCOMPARE(fUserMessage(Send, {}, &advert), QString());
        pRestoreInstallation();
        QCOMPARE(fValue(QStringLiteral("SELECT AdvertNo FROM Tbl_Fee_BuyTide")), advert);
        QCOMPARE(fValue(QStringLiteral("SELECT sum(AdvertNo) FROM Tbl_Fee_MonthFee")), QStringLiteral("0"));
        QCOMPARE(as(Poster, TakeBack, {advert}), QString());
        QCOMPARE(fValue(QStringLiteral("SELECT AdvertNo FROM Tbl_Fee_BuyTide")), QStringLiteral("0"));
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Fee_BuyTide")));
    }

    // Each person's salary spreads over his own sheet, the last of his shares taking his rest, though the
    // month is built at once: person 2's 25 % on a service cost centre, which has no link of the salary,
    // gives no line and goes to his last share (1,000,001 - 250,000 = 750,001 on B); alike lines of both
    // persons then merge.
    void monthSpreadsPerPerson()
    {
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Acc_DefineCostCenter (Company, RecNo, CodeCostCenter, NameCostCenter,"
            " IndexTypeCostCenter) VALUES (1, 21, '201', 'خدمات', 1);"
            "INSERT INTO Tbl_Fee_HeadCostProject (RecNo, Company, PersonelCode, Year, Month, IndexKind,"
            " BehoofCode) VALUES (3, 1, '2', 1403, 1, 1, 101);"
            "INSERT INTO Tbl_Fee_DetailCostProject (Company, RefRecNo, RNCostCenter, RNProject, Cent) VALUES"
            " (1, 3, 20, 30, 25), (1, 3, 21, 32, 25), (1, 3, 20, 31, 50);")));
        QCOMPARE(fConnectAs(1, Poster, Password), QString());
        QString totals;
        QCOMPARE(fUserMessage(Build, {Month1}, &totals), QString());
        QString lines;
        QCOMPARE(fUserMessage(
                     QStringLiteral("SELECT string_agg(trim_scale(Debtor) || ' ' || CodeProject, ', '"
                                    " ORDER BY CodeProject) FROM Tbl_Fee_TempAccounting WHERE Debtor > 0"),
                     {}, &lines),
                 QString());
        pRestoreInstallation();
        QVERIFY(
            fRun(QStringLiteral("DELETE FROM Tbl_Fee_DetailCostProject WHERE RefRecNo = 3;"
                                "DELETE FROM Tbl_Fee_HeadCostProject WHERE RecNo = 3;"
                                "DELETE FROM Tbl_Acc_DefineCostCenter WHERE Company = 1 AND RecNo = 21")));
        QCOMPARE(totals, QStringLiteral("2000002.0000/2000002.0000"));
        QCOMPARE(lines, QStringLiteral("550000 A, 1050001 B, 400001 C"));
    }

    // A savings fund's employer share posts as its pair (D1 a debit, merged here with the salary on the
    // decree's cost centre, DM1 a credit of the same amount) once both sides have links, and not at all while
    // one lacks it; the employee's share (DE1), which the net pay does not withhold, and the deduction that
    // shows it (outside the payslip's totals) stay out though linked, so the voucher balances either way.
    void savingsFundShares_data()
    {
        QTest::addColumn<bool>("bothLinked");
        QTest::addColumn<QString>("totals");
        QTest::addColumn<QString>("fundLines");
        QTest::newRow("both sides linked")
            << true << QStringLiteral("2050002.0000/2050002.0000") << QStringLiteral("C 50000 2109 -");
        QTest::newRow("employer's deduction unlinked")
            << false << QStringLiteral("2000002.0000/2000002.0000") << QString();
    }

    void savingsFundShares()
    {
        QFETCH(bool, bothLinked);
        QFETCH(QString, totals);
        QFETCH(QString, fundLines);
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Acc_DefineMoein (Company, RecNo, RefTotal, CodeMoein, NameMoein, Formal, Active)"
            " VALUES (1, 19, 21, '2109', 'صندوق پس انداز', '', 1) ON CONFLICT DO NOTHING;"
            "INSERT INTO Tbl_Fee_DefineDepository (Company, RecNo, NameDepository) VALUES (1, 1, 'صندوق') ON "
            "CONFLICT DO NOTHING;"
            "INSERT INTO Tbl_Fee_BehoofMaster (Company, BehoofCode, FarsiBehoof, LatinBehoof, AgentTypeIndex)"
            " SELECT 1, 250, 'پس انداز', 'P250', 1 WHERE NOT EXISTS (SELECT 1 FROM Tbl_Fee_BehoofMaster"
            " WHERE BehoofCode = 250);"
            "INSERT INTO Tbl_Fee_BehoofDetail (Company, BehoofCode, EmployeeCode, CodeInsurance, "
            "SelectAccount,"
            " FormulList) SELECT 1, 250, 1, 1, 1, '@DE1' WHERE NOT EXISTS (SELECT 1 FROM Tbl_Fee_BehoofDetail"
            " WHERE BehoofCode = 250);"
            "INSERT INTO Tbl_Fee_OperatorMoein (Company, EmployeeCode, CodeInsurance, CodeOperator, "
            "LatinOperator,"
            " IndexTypeCostCenter, CodeOrder, CodeMoein, RNMoein) VALUES (1, 1, 1, 901, 'D1', 0, 1, '8101', "
            "10),"
            " (1, 1, 1, 250, 'P250', 0, 1, '2109', 19), (1, 1, 1, 901, 'DE1', 0, 1, '2109', 19);"
            "INSERT INTO Tbl_Fee_MonthFeeItems (Company, PersonelCode, Year, Month, OrderCode, ItemName, "
            "Amount)"
            " VALUES (1, '2', 1403, 1, 0, 'D1', 50000), (1, '2', 1403, 1, 0, 'DM1', 50000),"
            " (1, '2', 1403, 1, 0, 'DE1', 30000), (1, '2', 1403, 1, 0, 'P250', 30000)")));
        if (bothLinked)
            QVERIFY(fRun(QStringLiteral(
                "INSERT INTO Tbl_Fee_OperatorMoein (Company, EmployeeCode, CodeInsurance, CodeOperator,"
                " LatinOperator, IndexTypeCostCenter, CodeOrder, CodeMoein, RNMoein) VALUES (1, 1, 1, 901, "
                "'DM1',"
                " 0, 1, '2109', 19)")));
        QCOMPARE(fConnectAs(1, Poster, Password), QString());
        QString built;
        const QString message = fUserMessage(Build, {Month1}, &built);
        QString lines;
        if (message.isEmpty())
            fUserMessage(QStringLiteral("SELECT string_agg(CASE WHEN Debtor > 0 THEN 'D ' ELSE 'C ' END"
                                        " || trim_scale(Debtor + Creditor) || ' ' || CodeMoein || ' '"
                                        " || coalesce(CodeProject, '-'), ', ' ORDER BY AutoNumber)"
                                        " FROM Tbl_Fee_TempAccounting WHERE CodeMoein = '2109'"),
                         {}, &lines);
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral(
            "DELETE FROM Tbl_Fee_OperatorMoein WHERE LatinOperator IN ('D1', 'DM1', 'DE1', 'P250')")));
        QCOMPARE(message, QString());
        QCOMPARE(built, totals);
        QCOMPARE(lines, fundLines);
    }

    // The other documents' pairs of lines, each on its elements' links: the reserves and buy-backs of
    // person 2 (no time sheet: the decree's cost centre and the year's unabsorbed activity) and a payment
    // outside the work record, each posted with its rows' reference and taken back.
    void otherKinds_data()
    {
        QTest::addColumn<QString>("rows");
        QTest::addColumn<QString>("document");
        QTest::addColumn<QString>("lines");
        QTest::addColumn<QString>("posted");
        const QString years =
            QStringLiteral("INSERT INTO Tbl_Fee_BuyYears (Company, PersonelCode, Year, Month, IndexKind,"
                           " SaveYears, Price, Pay, FiatCode, EmployeeCode, CodeInsurance, PayDate)"
                           " VALUES (1, '2', 1403, 1, %1, %2, 500000, 500000, 1, 1, 1, '1403/01/31')");
        const QString leave =
            QStringLiteral("INSERT INTO Tbl_Fee_BuyVacation (Company, PersonelCode, Year, Month,"
                           " IndexKind, Price, Pay, FiatCode, EmployeeCode, CodeInsurance, PayDate)"
                           " VALUES (1, '2', 1403, 1, %1, 70000, 70000, 1, 1, 1, '1403/01/31')");
        const auto doc = [](int kind, const QString &payDate = QStringLiteral("1403/01/31"), int item = 0) {
            return QStringLiteral("[{\"Kind\": %1, \"Year\": 1403, \"Month\": 1, \"PayDate\": \"%2\","
                                  " \"BehoofCode\": %3, \"FiatValue\": \"0\"}]")
                .arg(kind)
                .arg(payDate)
                .arg(item);
        };
        const QString years0 = QStringLiteral("SELECT AdvertNo FROM Tbl_Fee_BuyYears");
        const QString leave0 = QStringLiteral("SELECT AdvertNo FROM Tbl_Fee_BuyVacation");
        QTest::newRow("4 years reserve")
            << years.arg(0).arg(0) << doc(4) << QStringLiteral("D 500000 8101 Z, C 500000 2101 -") << years0;
        QTest::newRow("5 years beyond the reserve")
            << years.arg(2).arg(200000) << doc(5) << QStringLiteral("D 300000 8101 Z, C 300000 2101 -")
            << years0;
        QTest::newRow("8 years at the end")
            << years.arg(3).arg(0) << doc(8) << QStringLiteral("D 500000 8101 Z, C 500000 2102 -") << years0;
        QTest::newRow("6 leave reserve")
            << leave.arg(0) << doc(6) << QStringLiteral("D 70000 8101 Z, C 70000 2101 -") << leave0;
        QTest::newRow("10 leave with the month")
            << leave.arg(1) << doc(10) << QStringLiteral("D 70000 8101 Z, C 70000 2102 -") << leave0;
        QTest::newRow("2 payment outside the work record")
            << QStringLiteral(
                   "INSERT INTO Tbl_Fee_HeaderExtendedPay (Company, OrderCode, EmployeeCode, CodeInsurance,"
                   " PayDate, Year, BehoofCode) VALUES (1, 1, 1, 1, '1403/02/05', 1403, 101);"
                   "INSERT INTO Tbl_Fee_DetailExtendedPay (Company, OrderCode, PersonelCode, Price, Pay)"
                   " VALUES (1, 1, '2', 40000, 40000)")
            << doc(2, QStringLiteral("1403/02/05"), 101)
                   .replace(QStringLiteral("\"Month\": 1"), QStringLiteral("\"Month\": 2"))
            << QStringLiteral("D 40000 8101 Z, C 40000 2102 -")
            << QStringLiteral("SELECT AdvertNo FROM Tbl_Fee_DetailExtendedPay");
    }

    void otherKinds()
    {
        QFETCH(QString, rows);
        QFETCH(QString, document);
        QFETCH(QString, lines);
        QFETCH(QString, posted);
        QVERIFY(fRun(otherKindsLinks() + rows));
        QCOMPARE(fConnectAs(1, Poster, Password), QString());
        QString totals;
        QCOMPARE(fUserMessage(Build, {document}, &totals), QString());
        QString staged;
        QCOMPARE(
            fUserMessage(QStringLiteral("SELECT string_agg(CASE WHEN Debtor > 0 THEN 'D ' ELSE 'C ' END ||"
                                        " trim_scale(Debtor + Creditor) || ' ' || CodeMoein || ' ' ||"
                                        " coalesce(CodeProject, '-'), ', ' ORDER BY AutoNumber) FROM"
                                        " Tbl_Fee_TempAccounting"),
                         {}, &staged),
            QString());
        QCOMPARE(staged, lines);
        QString advert;
        QCOMPARE(fUserMessage(Send, {}, &advert), QString());
        pRestoreInstallation();
        QCOMPARE(fValue(posted), advert);
        QCOMPARE(as(Poster, TakeBack, {advert}), QString());
        QCOMPARE(fValue(posted), QStringLiteral("0"));
    }

    // One voucher of several documents marks the rows of each and no other: payslips of two months (the
    // mark reads them by their months), and a month's payslips with its years-of-service reserve (the
    // reserve's rows marked by key beside them); the take-back clears them all.
    void severalDocuments_data()
    {
        QTest::addColumn<QString>("documents");
        QTest::addColumn<QString>("posted");
        const auto doc = [](int kind, int month, const QString &payDate) {
            return QStringLiteral("{\"Kind\": %1, \"Year\": 1403, \"Month\": %2, \"PayDate\": \"%3\","
                                  " \"BehoofCode\": 0, \"FiatValue\": \"0\"}")
                .arg(kind)
                .arg(month)
                .arg(payDate);
        };
        QTest::newRow("two months") << "[" + doc(1, 1, {}) + ", " + doc(1, 2, {}) + "]"
                                    << "1403/1 1403/1 1403/2 1403/2 | -";
        QTest::newRow("a month and its reserve")
            << "[" + doc(1, 1, {}) + ", " + doc(4, 1, QStringLiteral("1403/01/31")) + "]"
            << "1403/1 1403/1 | 1403/1";
    }

    void severalDocuments()
    {
        QFETCH(QString, documents);
        QFETCH(QString, posted);
        QVERIFY(fRun(
            otherKindsLinks() +
            QStringLiteral(
                "INSERT INTO Tbl_Fee_MonthFee (Company, PersonelCode, Year, Month, OrderCode, FiscalYear,"
                " FiatCode, EmployeeCode, CodeInsurance, ISFee, SumAdd, SumUnder, Pay, AdvertNo) SELECT"
                " f.Company, f.PersonelCode, 1403, m, 0, f.FiscalYear, f.FiatCode, f.EmployeeCode,"
                " f.CodeInsurance, 1, f.SumAdd, f.SumUnder, f.Pay, 0 FROM Tbl_Fee_MonthFee f,"
                " unnest(ARRAY[2, 12]) m;"
                "INSERT INTO Tbl_Fee_MonthFeeItems (Company, PersonelCode, Year, Month, OrderCode, ItemName,"
                " Amount) SELECT i.Company, i.PersonelCode, 1403, m, 0, i.ItemName, i.Amount FROM"
                " Tbl_Fee_MonthFeeItems i, unnest(ARRAY[2, 12]) m;"
                "INSERT INTO Tbl_Fee_BuyYears (Company, PersonelCode, Year, Month, IndexKind, SaveYears,"
                " Price, Pay, FiatCode, EmployeeCode, CodeInsurance, PayDate) VALUES (1, '2', 1403, 1, 0, 0,"
                " 500000, 500000, 1, 1, 1, '1403/01/31'), (1, '2', 1403, 2, 0, 0, 500000, 500000, 1, 1, 1,"
                " '1403/02/31')")));
        const QString marks = QStringLiteral(
            "SELECT coalesce((SELECT string_agg(Year || '/' || Month, ' ' ORDER BY Year, Month, PersonelCode)"
            " FROM Tbl_Fee_MonthFee WHERE AdvertNo > 0), '-') || ' | ' || coalesce((SELECT string_agg(Year ||"
            " '/' || Month, ' ' ORDER BY Year, Month) FROM Tbl_Fee_BuyYears WHERE AdvertNo > 0), '-')");
        QCOMPARE(fConnectAs(1, Poster, Password), QString());
        QString totals;
        QCOMPARE(fUserMessage(Build, {documents}, &totals), QString());
        QString advert;
        QCOMPARE(fUserMessage(Send, {}, &advert), QString());
        pRestoreInstallation();
        QCOMPARE(fValue(marks), posted);
        QCOMPARE(as(Poster, TakeBack, {advert}), QString());
        QCOMPARE(fValue(marks), QStringLiteral("- | -"));
    }

    // The build's temporary tables stay for the session: each build of one session, and each of one
    // transaction, stages its own documents' lines alone, descriptions included, as in a session of its own,
    // also where the documents window made the tables and planned the lines' statement first, which stages
    // nothing, not even inside a transaction after a build; a table of such a name that the user made first
    // is refused, by the window's making and by the build.
    void buildsOfOneSession()
    {
        QVERIFY(fRun(otherKindsLinks() +
                     QStringLiteral("INSERT INTO Tbl_Fee_BuyYears (Company, PersonelCode, Year, Month, IndexKind,"
                                    " SaveYears, Price, Pay, FiatCode, EmployeeCode, CodeInsurance, PayDate)"
                                    " VALUES (1, '2', 1403, 1, 0, 0, 500000, 500000, 1, 1, 1, '1403/01/31')")));
        const QString reserve = QStringLiteral("[{\"Kind\": 4, \"Year\": 1403, \"Month\": 1, \"PayDate\":"
                                               " \"1403/01/31\", \"BehoofCode\": 0, \"FiatValue\": \"0\"}]");
        // The documents window's calls: the tables, then the lines' statement planned on them.
        const QString prepare = QStringLiteral("SELECT dbo.SP_Fee_PreparePosting(1, true)");
        const QString staged = QStringLiteral(
            "SELECT string_agg(CASE WHEN Debtor > 0 THEN 'D ' ELSE 'C ' END || trim_scale(Debtor + Creditor) || ' '"
            " || CodeMoein || ' ' || coalesce(CodeFormal, '-') || ' ' || Des, ', ' ORDER BY AutoNumber)"
            " FROM Tbl_Fee_TempAccounting");
        const auto built = [&](const QString &document) {
            QString value;
            const QString refusal = fUserMessage(Build, {document}, &value);
            if (refusal.isEmpty()) fUserMessage(staged, {}, &value);
            return refusal.isEmpty() ? value : u'!' + refusal;
        };
        QCOMPARE(fConnectAs(1, Poster, Password), QString());
        const QString month = built(Month1);
        QCOMPARE(fConnectAs(1, Poster, Password), QString());
        const QString reserveLines = built(reserve);
        QVERIFY2(!month.startsWith(u'!') && !reserveLines.startsWith(u'!'), qPrintable(month + reserveLines));
        QVERIFY(reserveLines.contains(QStringLiteral("C 500000 2101")));

        QCOMPARE(built(Month1), month);
        QCOMPARE(built(reserve), reserveLines);
        QSqlDatabase db = QSqlDatabase::database(Connection::Main);
        QVERIFY(db.transaction());
        QCOMPARE(built(reserve), reserveLines);
        QCOMPARE(built(Month1), month);
        QString lines;
        QCOMPARE(fUserMessage(prepare), QString());
        QCOMPARE(fUserMessage(staged, {}, &lines), QString());
        QCOMPARE(lines, month);
        QVERIFY(db.commit());
        QCOMPARE(built(reserve), reserveLines);

        QCOMPARE(fConnectAs(1, Poster, Password), QString());
        QCOMPARE(fUserMessage(prepare), QString());
        QCOMPARE(fUserMessage(prepare), QString());
        QCOMPARE(fUserMessage(staged, {}, &lines), QString());
        QVERIFY2(lines.isEmpty(), qPrintable(lines));
        QCOMPARE(built(Month1), month);
        QCOMPARE(built(reserve), reserveLines);
        // A user who may not build opens the window too: the tables, no plan.
        QCOMPARE(fConnectAs(1, Reserver, Password), QString());
        QCOMPARE(fUserMessage(prepare), QString());
        QCOMPARE(fUserMessage(prepare), QString());

        QCOMPARE(fConnectAs(1, Poster, Password), QString());
        db = QSqlDatabase::database(Connection::Main);
        QVERIFY(QSqlQuery(db).exec(QStringLiteral("CREATE TEMP TABLE Tmp_Fee_Lines (Ord bigint, Des text)")));
        QVERIFY(fUserMessage(prepare).contains(QStringLiteral("بیرون از برنامه")));
        QVERIFY(built(Month1).contains(QStringLiteral("بیرون از برنامه")));
        pRestoreInstallation();
    }

    // The voucher window's lock between a reserve's writer and the build, both ways: while a live session
    // builds the month's years-reserve voucher, the reserve may not be removed; a removal in progress makes
    // the build wait for it, and the build then finds nothing left to post.
    void reserveHeldByTheBuild()
    {
        const QString reserve = QStringLiteral(
            "DELETE FROM Tbl_Fee_BuyYears; INSERT INTO Tbl_Fee_BuyYears (Company, PersonelCode, "
            "Year, Month, IndexKind, BuyYears, Price, Pay, FiatCode, EmployeeCode, CodeInsurance, "
            "PayDate) VALUES (1, '2', 1403, 1, 0, 30, 500000, 500000, 1, 1, 1, '1403/01/31')");
        const QString document = QStringLiteral("[{\"Kind\": 4, \"Year\": 1403, \"Month\": 1, \"PayDate\": "
                                                "\"1403/01/31\", \"BehoofCode\": 0, \"FiatValue\": \"0\"}]");
        const QString remove = QStringLiteral("SELECT dbo.SP_Fee_DeleteReserve('Years', 1, '2', 1403, 1, 0)");
        QVERIFY(fRun(reserve));
        QCOMPARE(holdDocument(document), QString());
        QVERIFY(as(Reserver, remove).contains(QStringLiteral("در فرم صدور سند حسابداري باز است.")));
        TestDatabase::fAsSuperuser(
            QStringLiteral("SELECT pg_terminate_backend(pid, 10000) FROM pg_stat_activity"
                           " WHERE usename = '%1'")
                .arg(fRoleName(1, Poster)));
        QSqlDatabase::removeDatabase(QStringLiteral("Holder"));
        QCOMPARE(as(Reserver, remove), QString());

        pRestoreInstallation();
        QVERIFY(fRun(reserve));
        QCOMPARE(fConnectAs(1, Reserver, Password), QString());
        const QSqlDatabase main = QSqlDatabase::database(Connection::Main);
        QVERIFY(fExecText(main, QStringLiteral("BEGIN")).ok());
        QVERIFY(fExecText(main, remove).ok());
        const QString outcome = fSecondSessionAfterWait(
            1, Poster, Password, QString(Build).replace(u'?', u'\'' + document + u'\''),
            [&] { return fExecText(main, QStringLiteral("COMMIT")).ok(); });
        QVERIFY2(outcome.contains(QStringLiteral("اسناد انتخابی وضعیت صدور سند را ندارند")),
                 qPrintable(outcome));
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Fee_BuyYears")));
    }

    // The payroll review and turnover read the payroll's vouchers under right 717: the month's voucher by
    // Moein, and the salary expense's lines one by one.
    void review()
    {
        const QString advert = post();
        QVERIFY(advert.toInt() > 0);
        QCOMPARE(fConnectAs(1, Poster, Password), QString());
        QString rows;
        QCOMPARE(fUserMessage(
                     QStringLiteral("SELECT string_agg(Code || ':' || trim_scale(PerusalDebtor) || '/' ||"
                                    " trim_scale(PerusalCreditor), ' ' ORDER BY Code) FROM"
                                    " dbo.SP_Fee_SalaryFeePerusal(1, 'Moein', '1403/01/01', '1403/12/30')"),
                     {}, &rows),
                 QString());
        QCOMPARE(rows, QStringLiteral("2101:0/200000 2102:0/1800002 8101:2000002/0"));
        QString lines;
        QCOMPARE(fUserMessage(QStringLiteral("SELECT dbo.SP_Fee_SalaryFeeCircuit(1, 'Moein', '1403/01/01',"
                                             " '1403/12/30', p_moeins => ARRAY[10])"),
                              {}, &lines),
                 QString());
        QVERIFY(lines.toInt() >= 4);
        pRestoreInstallation();
        QVERIFY(!as(Viewer, QStringLiteral(
                                "SELECT count(*) FROM dbo.SP_Fee_SalaryFeePerusal(1, 'Moein', '1403/01/01',"
                                " '1403/12/30')"))
                     .isEmpty());
        QCOMPARE(as(Poster, TakeBack, {advert}), QString());
    }

    // A payslip's income tax and loan instalments are lines too, so the month balances: the tax on the
    // tax office's company account when the setting asks for it (one line a company), the loan kind's
    // instalments on its link; each amount is the payslips' own, summed apart.
    void taxOfficeAndLoans()
    {
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Acc_DefineMoein (Company, RecNo, RefTotal, CodeMoein, NameMoein, Formal, Active)"
            " VALUES (1, 13, 21, '2103', 'مالیات پرداختنی', '{3}', 1), (1, 14, 21, '2104', 'وام پرداختنی', "
            "'', 1)"
            " ON CONFLICT DO NOTHING;"
            "INSERT INTO Tbl_Fee_BehoofMaster (Company, BehoofCode, FarsiBehoof, LatinBehoof, AgentTypeIndex)"
            " VALUES (1, 119, 'مالیات', 'P119', 1) ON CONFLICT DO NOTHING;"
            "INSERT INTO Tbl_Fee_BehoofDetail (Company, BehoofCode, EmployeeCode, CodeInsurance, "
            "SelectAccount)"
            " VALUES (1, 119, 1, 1, 1) ON CONFLICT DO NOTHING;"
            "INSERT INTO Tbl_Fee_DefineLoan (Company, CodeLoan, FarsiLoan, LatinLoan) VALUES (1, 1, 'وام "
            "ضروری',"
            " 'L1') ON CONFLICT DO NOTHING;"
            "INSERT INTO Tbl_Fee_OperatorMoein (Company, EmployeeCode, CodeInsurance, CodeOperator, "
            "LatinOperator,"
            " IndexTypeCostCenter, CodeOrder, CodeMoein, RNMoein) VALUES (1, 1, 1, 119, 'P119', 0, 1, "
            "'2103', 13),"
            " (1, 1, 1, 1, 'L1', 0, 1, '2104', 14) ON CONFLICT DO NOTHING;"
            // The office's account is the detail account 5; a person's of that key exists too, with
            // another code, so the line shows which one it took.
            "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona) VALUES (1, 5, "
            "'1005',"
            " 'همنام') ON CONFLICT DO NOTHING;"
            "INSERT INTO Tbl_Acc_DefineCompany (Company, RecNo, CodeCompany, NameCompany) VALUES (1, 5, "
            "'5001',"
            " 'اداره مالیات') ON CONFLICT DO NOTHING;"
            "INSERT INTO Tbl_Main_Geography (Company, Child, Parent, Code, Name) VALUES (1, 11, 11, '021',"
            " 'تهران') ON CONFLICT DO NOTHING;"
            "INSERT INTO Tbl_Fee_DefineArmTax (Company, CodeArm, NoArm, NameArm, CityCode, FileNO,"
            " Acc_RNCompany) VALUES (1, 7, '70', 'اداره هفت', 11, '111111111111', 5) ON CONFLICT DO NOTHING;"
            "DELETE FROM Main.Tbl_FormsObjectData WHERE RefBehoof = 285;"
            "INSERT INTO Main.Tbl_FormsObjectData (Company, RefForm, RefBehoof, RefRecNo, RecGroup, Data) "
            "VALUES"
            " (1, 100045, 285, '1', 9501, '7'), (1, 100045, 285, '2', 9502, '7');"
            "INSERT INTO Tbl_Fee_MonthFeeItems (Company, PersonelCode, Year, Month, OrderCode, ItemName, "
            "Amount)"
            " SELECT 1, p, 1403, 1, 0, i, a FROM (VALUES ('1', 'P119', 50001), ('2', 'P119', 40000),"
            " ('1', 'L1', 30000), ('2', 'L1', 25000)) v(p, i, a);"
            "UPDATE Tbl_Fee_MonthFee m SET SumUnder = SumUnder + s.Under, Pay = Pay - s.Under FROM (SELECT"
            " PersonelCode, sum(Amount) AS Under FROM Tbl_Fee_MonthFeeItems WHERE ItemName IN ('P119', 'L1')"
            " GROUP BY PersonelCode) s WHERE s.PersonelCode = m.PersonelCode;")));
        const QString lines = QStringLiteral(
            "SELECT string_agg(CodeMoein || ' ' || coalesce(CodeFormal, '-') || ' ' || "
            "coalesce(RNCompany::text,"
            " '-') || ' ' || trim_scale(Creditor), ', ' ORDER BY CodeMoein) FROM Tbl_Fee_TempAccounting"
            " WHERE CodeMoein IN ('2103', '2104')");
        const QString apart = QStringLiteral(
            "SELECT '2103 5001 5 ' || sum(Amount) FILTER (WHERE ItemName = 'P119') || ', 2104 - - ' ||"
            " sum(Amount) FILTER (WHERE ItemName = 'L1') FROM Tbl_Fee_MonthFeeItems");
        for (int office : {1, 0}) {
            QVERIFY(fRun(QStringLiteral("UPDATE Main.Tbl_SystemManager SET Fee_Acc_Tax = ?"), {office}));
            QCOMPARE(fConnectAs(1, Poster, Password), QString());
            QString totals;
            QCOMPARE(fUserMessage(Build, {Month1}, &totals), QString());
            QCOMPARE(totals.section(u'/', 0, 0), totals.section(u'/', 1, 1));
            QString shown;
            QCOMPARE(fUserMessage(lines, {}, &shown), QString());
            QString errors;
            QCOMPARE(
                fUserMessage(QStringLiteral("SELECT count(*) FROM Tbl_Fee_TempAccounting WHERE Error = '*'"),
                             {}, &errors),
                QString());
            pRestoreInstallation();
            QCOMPARE(errors, QStringLiteral("0"));
            const QString expected = fValue(apart);
            QCOMPARE(shown, office
                                ? expected
                                : QString(expected).replace(QStringLiteral("5001 5"), QStringLiteral("- -")));
        }
        // Without its link the loan kind is named before the issue.
        QCOMPARE(fValue(QStringLiteral("SELECT dbo.SP_Fee_CheckMonthFeeMoein(1, 1403, 1, 3)")), QString());
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Fee_OperatorMoein WHERE LatinOperator = 'L1'")));
        QCOMPARE(fValue(QStringLiteral("SELECT dbo.SP_Fee_CheckMonthFeeMoein(1, 1403, 1, 3)")),
                 QStringLiteral("وام ضروری (L1)"));
        QVERIFY(fRun(QStringLiteral("DELETE FROM Main.Tbl_FormsObjectData WHERE RefBehoof = 285;"
                                    "UPDATE Main.Tbl_SystemManager SET Fee_Acc_Tax = 0")));
    }

    // The year's unabsorbed activity is not deleted while the payroll settings name it, by any user's role
    // (the ledger's use check of activities reads the settings); an activity nothing names goes.
    void settingsActivityKept()
    {
        constexpr int Keeper = 8; // keeps the chart's activities
        if (!fRoleExists(1, Keeper))
            pAddUser(Keeper, QStringLiteral("حسابدار"), Password, {425, 426, 427, 428});
        QVERIFY(
            fRun(QStringLiteral("INSERT INTO Tbl_Acc_DefineProject (Company, RecNo, CodeProject, NameProject)"
                                " VALUES (1, 34, 'Y', 'آزاد')")));
        const QString refusal =
            as(Keeper, QStringLiteral("DELETE FROM Tbl_Acc_DefineProject WHERE RecNo = 33"));
        QVERIFY2(refusal.contains(QStringLiteral("حقوق و دستمزد")), qPrintable(refusal));
        QVERIFY(!as(Keeper, QStringLiteral("UPDATE Tbl_Acc_DefineProject SET Active = 1 WHERE RecNo = 33;"
                                           " DELETE FROM Tbl_Acc_DefineProject WHERE RecNo IN (33, 34)"))
                     .isEmpty());
        QCOMPARE(as(Keeper, QStringLiteral("DELETE FROM Tbl_Acc_DefineProject WHERE RecNo = 34")), QString());
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(RecNo::text, ' ' ORDER BY RecNo) FROM"
                                       " Tbl_Acc_DefineProject WHERE RecNo >= 33")),
                 QStringLiteral("33"));
    }

    // A person whose decree names no cost centre is left out of the voucher and listed with the reason; the
    // list follows the voucher's right and the session's company.
    void leftOutPersons()
    {
        const QString leftOut = QStringLiteral(
            "SELECT coalesce(string_agg(PersonelCode || ' ' || coalesce(PersonName, '-') || ': ' || Reason, "
            "' | '"
            " ORDER BY PersonelCode), '') FROM dbo.Fun_Fee_PostingLeftOut(1, '1403/01/01', ?::jsonb)");
        QString listed;
        QCOMPARE(as(Poster, leftOut, {Month1}, &listed), QString());
        QCOMPARE(listed, QString());
        QVERIFY(fRun(
            QStringLiteral("UPDATE Tbl_Fee_FiatMaster SET RNCostCenter = NULL WHERE PersonelCode = '2'")));
        QCOMPARE(as(Viewer, leftOut, {Month1}, &listed), QString());
        QVERIFY2(listed.startsWith(QStringLiteral("2 رضا دوم: حکم کارگزینی مرکز هزینه ندارد")),
                 qPrintable(listed));
        QString totals;
        QCOMPARE(as(Poster, Build, {Month1}, &totals), QString());
        QCOMPARE(totals, QStringLiteral("1000001.0000/1000001.0000"));
        QVERIFY(fRun(
            QStringLiteral("UPDATE Tbl_Fee_FiatMaster SET RNCostCenter = NULL WHERE PersonelCode = '1'")));
        QCOMPARE(as(Poster, leftOut, {Month1}, &listed), QString());
        QVERIFY2(listed.startsWith(QStringLiteral("1 علی یکم: حکم کارگزینی مرکز هزینه ندارد")),
                 qPrintable(listed));
        QVERIFY(listed.contains(QStringLiteral(" | 2 رضا دوم: ")));
        QCOMPARE(as(Poster, Build, {Month1}, &totals), QString());
        QCOMPARE(totals, QStringLiteral("0/0"));
        // Without the voucher's right nothing is read; another company's poster sees none of this one.
        QVERIFY(!as(Reserver, leftOut, {Month1}).isEmpty());
        QCOMPARE(as(Stranger, leftOut, {Month1}, &listed, 2), QString());
        QCOMPARE(listed, QString());
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Fee_FiatMaster SET RNCostCenter = 20")));
    }

    // A fresh company's delivered personnel form carries a person's cost centre and insurance into the next
    // decree, through the calls the records page and the decree window make, and the voucher then takes the
    // person; until then the left-out reason names where it is mended. Only the installation delivers it, the
    // company gets it once, and the second company none of it.
    void deliveredPersonnelForm()
    {
        constexpr int Officer = 12; // the payroll officer: personnel records and decrees
        if (!fRoleExists(1, Officer))
            pAddUser(Officer, QStringLiteral("کارگزين"), Password, {663, 692, 693, 694, 668, 669, 729, 732});
        const QString leftOut =
            QStringLiteral("SELECT coalesce(string_agg(Reason, ' | '), '') FROM dbo.Fun_Fee_PostingLeftOut(1,"
                           " '1403/01/01', ?::jsonb)");
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Fee_FiatMaster SET RNCostCenter = NULL WHERE PersonelCode = '2'")));
        QString listed;
        QCOMPARE(as(Officer, leftOut, {Month1}, &listed), QString());
        QCOMPARE(listed, QStringLiteral("حکم کارگزینی مرکز هزینه ندارد: «عامل مرکز هزينه» در «تنظیمات سیستم»"
                                        " انتخاب نشده است (کار مدیر سیستم)"));

        QVERIFY(as(Officer, QStringLiteral("SELECT dbo.SP_Fee_SeedPersonnelForm(1)")).contains(u"permission denied"));
        QVERIFY(fRun(QStringLiteral("SELECT dbo.SP_Fee_SeedPersonnelForm(1); SELECT dbo.SP_Fee_SeedPersonnelForm(1)")));
        const QString delivered = QStringLiteral(
            "SELECT (SELECT count(*) FROM Main.Tbl_CodingTypes WHERE ctSystem = ? AND ctType = 1) || '/' ||"
            " (SELECT count(*) FROM Main.Tbl_FormItems WHERE Company = ? AND fLeadToFiat = 1) || '/' ||"
            " coalesce((SELECT string_agg(BehoofCode || ':' || FarsiBehoof || ':' || INTypeIndex, ' '"
            " ORDER BY BehoofCode) FROM Tbl_Fee_BehoofMaster WHERE Company = ? AND AgentTypeIndex = 2), '')");
        QCOMPARE(fValue(delivered, {1, 1, 1}), QStringLiteral("1/3/252:مرکز هزينه:7 253:نوع بيمه:7 254:تاريخ اجرا:9"));
        QCOMPARE(fValue(delivered, {2, 2, 2}), QStringLiteral("0/0/"));
        // A company whose settings row comes later has it name its own delivered form when first written,
        // also by the settings window, which writes its three lists left empty as 0, 0 and -1.
        for (const char *first : {"(Company, AccLenGroup) VALUES (2, 1)",
                                  "(Company, AccLenGroup, FeeBaseDate, FeeCostCenter, FeeInsuranceForm)"
                                  " VALUES (2, 1, 0, 0, -1)"}) {
            QVERIFY(fRun(QStringLiteral("DELETE FROM Main.Tbl_SystemManager WHERE Company = 2;"
                                        " SELECT dbo.SP_Fee_SeedPersonnelForm(2);"
                                        " INSERT INTO Main.Tbl_SystemManager ") +
                         QLatin1String(first)));
            QCOMPARE(fValue(QStringLiteral(
                         "SELECT (s.FeeInsuranceForm = t.ID) || '/' || s.FeeBaseDate || '/' || s.FeeCostCenter || '/' ||"
                         " (SELECT count(*) FROM Main.Tbl_FormItems i WHERE i.RefForm = t.ID AND i.Company = 2)"
                         " FROM Main.Tbl_SystemManager s JOIN Main.Tbl_CodingTypes t ON t.ctSystem = 2 AND t.ctType = 1"
                         " WHERE s.Company = 2")),
                     QStringLiteral("true/255/253/3"));
        }
        QCOMPARE(fValue(QStringLiteral("SELECT FeeBaseDate || '/' || FeeCostCenter || '/' || (FeeInsuranceForm ="
                                       " (SELECT ID FROM Main.Tbl_CodingTypes WHERE ctSystem = 1 AND ctType = 1))"
                                       " FROM Main.Tbl_SystemManager WHERE Company = 1")),
                 QStringLiteral("254/252/true"));
        QCOMPARE(as(Officer, leftOut, {Month1}, &listed), QString());
        QVERIFY2(listed.contains(QStringLiteral("«سوابق پرسنلي»")), qPrintable(listed));

        // The records page offers the company's insurances and cost centres and saves the person's record;
        // the decree window reads the insurance and saves.
        const QString form = fValue(QStringLiteral("SELECT FeeInsuranceForm FROM Main.Tbl_SystemManager WHERE Company = 1"));
        {
            TFrame_Fee_FormCaller page(form.toInt(), QStringLiteral("2"));
            QStringList offered;
            for (const TFrame_Fee_FormCaller::Item &item : page.Items)
                if (const auto *combo = qobject_cast<const QComboBox *>(item.Control))
                    for (int i = 1; i < combo->count(); ++i)
                        offered << QString::number(item.Behoof) + u'=' + combo->itemData(i).toString() + u':' +
                                       combo->itemText(i);
            QCOMPARE(offered.join(u' '), QStringLiteral("253=1:تامین 252=20:تولید"));
        }
        const QString unknown =
            as(Officer, QStringLiteral("SELECT dbo.SP_Fee_SaveFormRecord(1, ?, '2', NULL, ?::jsonb)"),
               {form.toInt(), QStringLiteral("{\"254\": \"1403/01/01\", \"253\": \"1\", \"252\": \"99\"}")});
        QVERIFY2(unknown.contains(QStringLiteral("گزینه انتخاب شده برای مرکز هزينه وجود ندارد")), qPrintable(unknown));
        QCOMPARE(as(Officer, QStringLiteral("SELECT dbo.SP_Fee_SaveFormRecord(1, ?, '2', NULL, ?::jsonb)"),
                    {form.toInt(), QStringLiteral("{\"254\": \"1403/01/01\", \"253\": \"1\", \"252\": \"20\"}")}),
                 QString());
        // The records grid names the chosen insurance and cost centre, not their keys.
        QString cells;
        QCOMPARE(as(Officer, QStringLiteral("SELECT string_agg(RefBehoof || ':' || CellText, ' ' ORDER BY RefBehoof)"
                                            " FROM dbo.Fun_Fee_FormCells(1, ?, '2')"),
                    {form.toInt()}, &cells),
                 QString());
        QCOMPARE(cells, QStringLiteral("252:تولید 253:تامین 254:1403/01/01"));
        // The decree window shows the cost centre the save will take: the file's at the execution date.
        QString centre;
        QCOMPARE(as(Officer, QStringLiteral("SELECT coalesce(dbo.Fun_Fee_FileCostCenter(1, '2', '1402/12/29')::text,"
                                            " '-') || '/' || dbo.Fun_Fee_FileCostCenter(1, '2', '1403/01/15')"),
                    {}, &centre),
                 QString());
        QCOMPARE(centre, QStringLiteral("-/20"));
        QString status;
        QCOMPARE(as(Officer, QStringLiteral("SELECT CodeInsurance FROM dbo.Fun_Fee_LastStatus(1, '2', '1403/01/15')"),
                    {}, &status),
                 QString());
        QCOMPARE(status, QStringLiteral("1"));
        QString fiat;
        QCOMPARE(as(Officer,
                    QStringLiteral("SELECT dbo.SP_Fee_SaveFiat(1, false, '2', NULL, ?::jsonb, '[]', '[]', '[]')"),
                    {QStringLiteral("{\"exportdate\": \"1403/01/01\", \"executedate\": \"1403/01/15\","
                                    " \"expdate\": \"1403/12/30\", \"employeecode\": 1, \"codeinsurance\": 1}")},
                    &fiat),
                 QString());
        QCOMPARE(fValue(QStringLiteral("SELECT RNCostCenter || '/' || CodeInsurance FROM Tbl_Fee_FiatMaster"
                                       " WHERE Company = 1 AND PersonelCode = '2' AND FiatCode = ?"),
                        {fiat.toInt()}),
                 QStringLiteral("20/1"));
        // The month's payslip stands on the new decree; the voucher takes both persons.
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Fee_MonthFee SET FiatCode = ? WHERE PersonelCode = '2'"),
                     {fiat.toInt()}));
        QCOMPARE(as(Officer, leftOut, {Month1}, &listed), QString());
        QCOMPARE(listed, QString());
        QString totals;
        QCOMPARE(as(Poster, Build, {Month1}, &totals), QString());
        QCOMPARE(totals, QStringLiteral("2000002.0000/2000002.0000"));
        // Another company's poster reads none of it.
        QCOMPARE(as(Stranger, QStringLiteral("SELECT count(*) FROM Main.Tbl_FormsObjectData"), {}, &listed, 2),
                 QString());
        QCOMPARE(listed, QStringLiteral("0"));
    }

    // The links are written by holders of right 731 only, within their company.
    void links()
    {
        const QString link =
            QStringLiteral("INSERT INTO Tbl_Fee_OperatorMoein (Company, EmployeeCode, CodeInsurance,"
                           " CodeOperator, LatinOperator, IndexTypeCostCenter, CodeOrder, CodeMoein,"
                           " RNMoein) VALUES (%1, 1, 1, 101, 'P101', 0, 2, '2101', 11)");
        QVERIFY(!as(Viewer, link.arg(1)).isEmpty());
        QVERIFY(!as(Stranger, link.arg(1), {}, nullptr, 2).isEmpty());
        QCOMPARE(as(Poster, link.arg(1)), QString());
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Fee_OperatorMoein WHERE CodeOrder = 2")));
    }

    // A link names a real employment type, insurance kind, item and Moein of its company, whoever writes it:
    // a holder of right 731 writing directly is refused a made-up one, inserted or edited into one.
    void madeUpLinks_data()
    {
        QTest::addColumn<QString>("values");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("employment type") << QStringLiteral("9, 1, 101, 'P101', '8101', 10")
                                         << QStringLiteral("نوع استخدامی 9 تعریف نشده است");
        QTest::newRow("insurance kind")
            << QStringLiteral("1, 9, 101, 'P101', '8101', 10") << QStringLiteral("نوع بیمه 9 تعریف نشده است");
        QTest::newRow("salary item") << QStringLiteral("1, 1, 177, 'P177', '8101', 10")
                                     << QStringLiteral("عامل حقوقی P177 تعریف نشده است");
        QTest::newRow("item code of another item") << QStringLiteral("1, 1, 201, 'P101', '8101', 10")
                                                   << QStringLiteral("عامل حقوقی P101 تعریف نشده است");
        QTest::newRow("loan kind") << QStringLiteral("1, 1, 9, 'L9', '2101', 11")
                                   << QStringLiteral("عامل حقوقی L9 تعریف نشده است");
        QTest::newRow("savings fund") << QStringLiteral("1, 1, 909, 'D9', '8101', 10")
                                      << QStringLiteral("عامل حقوقی D9 تعریف نشده است");
        QTest::newRow("net pay's code") << QStringLiteral("1, 1, 2, 'Pay', '2102', 12")
                                        << QStringLiteral("عامل حقوقی Pay تعریف نشده است");
        QTest::newRow("Moein") << QStringLiteral("1, 1, 101, 'P101', '8199', 99")
                               << QStringLiteral("کد معین 8199 تعریف نشده است");
        QTest::newRow("Moein code of another Moein") << QStringLiteral("1, 1, 101, 'P101', '8101', 11")
                                                     << QStringLiteral("کد معین 8101 تعریف نشده است");
    }
    void madeUpLinks()
    {
        QFETCH(QString, values);
        QFETCH(QString, refusal);
        const QStringList v = values.split(QStringLiteral(", "));
        const QString insert = QStringLiteral(
            "INSERT INTO Tbl_Fee_OperatorMoein (Company, EmployeeCode, CodeInsurance, CodeOperator, "
            "LatinOperator,"
            " IndexTypeCostCenter, CodeOrder, CodeMoein, RNMoein) VALUES (1, %1, %2, %3, %4, 1, 3, %5, %6)");
        QString refused = as(Poster, insert.arg(v[0], v[1], v[2], v[3], v[4], v[5]));
        QVERIFY2(refused.contains(refusal), qPrintable(refused));
        // The same made-up names written over a real link.
        QCOMPARE(
            as(Poster, insert.arg(QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("101"),
                                  QStringLiteral("'P101'"), QStringLiteral("'8101'"), QStringLiteral("10"))),
            QString());
        refused = as(Poster,
                     QStringLiteral("UPDATE Tbl_Fee_OperatorMoein SET EmployeeCode = %1, CodeInsurance = %2,"
                                    " CodeOperator = %3, LatinOperator = %4, CodeMoein = %5, RNMoein = %6"
                                    " WHERE IndexTypeCostCenter = 1 AND CodeOrder = 3")
                         .arg(v[0], v[1], v[2], v[3], v[4], v[5]));
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Fee_OperatorMoein WHERE CodeOrder = 3")));
        QVERIFY2(refused.contains(refusal), qPrintable(refused));
        // A real loan kind and a fund's shares are linked alike.
        if (QTest::currentDataTag() == QLatin1String("savings fund")) {
            QVERIFY(
                fRun(QStringLiteral("INSERT INTO Tbl_Fee_DefineDepository (Company, RecNo, NameDepository)"
                                    " VALUES (1, 9, 'صندوق نه') ON CONFLICT DO NOTHING")));
            QCOMPARE(as(Poster, insert.arg(v[0], v[1], v[2], v[3], v[4], v[5])), QString());
            QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Fee_OperatorMoein WHERE CodeOrder = 3;"
                                        "DELETE FROM Tbl_Fee_DefineDepository WHERE RecNo = 9")));
        }
    }
};

QTEST_MAIN(tst_PayrollPosting)
#include "tst_payrollposting.moc"
