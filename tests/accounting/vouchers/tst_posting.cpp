#include "TestDatabase.h"
#include "UserRoles.h"
#include "VoucherTestSupport.h"
#include "forms/ScriptedResponder.h"
#include "posting/Unit_Acc_PostingRun.h"

#include <QScopeGuard>

// Other modules' door to the ledger: posting a voucher and taking it back.
namespace {
using namespace VoucherTest;

const QString Selection = QStringLiteral("اسناد انتخابی وضعیت صدور سند را ندارند");

// One line as the posting takes it; amounts are written as exact decimal text.
QString line(int moein, const QString &debtor, const QString &creditor, const QString &des = "شرح",
             const QString &extra = {})
{
    return QStringLiteral(R"({"RNMoein":%1,"Debtor":%2,"Creditor":%3,"Des":"%4"%5})")
        .arg(moein)
        .arg(debtor, creditor, des, extra.isEmpty() ? QString() : u',' + extra);
}

// A fixture's statements, several in one text.
bool script(const QString &sql)
{
    const PgResult r = fExecText(mainDb(), sql);
    if (!r.ok()) qWarning("%s: %s", qPrintable(sql), qPrintable(r.error()));
    return r.ok();
}

QString lines(const QStringList &items)
{
    return u'[' + items.join(u',') + u']';
}

QString balanced()
{
    return lines({line(10, "1000", "0"), line(10, "0", "1000")});
}

QString documents(const QList<int> &keys)
{
    QStringList items;
    for (int key : keys)
        items << QStringLiteral(R"({"RecNo":%1})").arg(key);
    return u'[' + items.join(u',') + u']';
}

struct Posted
{
    QString error;
    int recNo = 0;
    int documentNo = 0;
    int advertNo = 0;
};

const QString PostSql = QStringLiteral(
    "SELECT RecNo, DocumentNo, AdvertNo FROM Acc.SP_SendAndSaveDocument(1, ?, ?, ?, ?, ?, ?, 0, 'سند', 1, "
    "?::jsonb, ?::jsonb)");

Posted post(int code, const QString &lineList, const QString &documentList,
            const QString &date = QStringLiteral("1403/02/01"), int sort = 0,
            const QSqlDatabase &db = mainDb(), int user = 1)
{
    const PgResult r = fExecParams(db, PostSql, {Year, date, user, code, 3, sort, documentList, lineList});
    Posted p;
    if (!r.ok()) {
        p.error = r.error();
        return p;
    }
    p.recNo = r.text(0, 0).toInt();
    p.documentNo = r.text(0, 1).toInt();
    p.advertNo = r.text(0, 2).toInt();
    return p;
}

// Voucher headers, lines, posted documents, attachments and analysis rows.
QString rowCounts()
{
    return value(QStringLiteral("SELECT (SELECT count(*) FROM Tbl_Acc_HeadDocumentAccounting) || '/' || "
                                "(SELECT count(*) FROM Tbl_Acc_DetailDocumentAccounting) || '/' || "
                                "(SELECT count(*) FROM Acc.Tbl_PostedDocuments) || '/' || "
                                "(SELECT count(*) FROM Acc.Tbl_AttachFileDocument) || '/' || (SELECT "
                                "count(*) FROM Tbl_Acc_Decomposition)"));
}

// A module's staged lines posted in a transaction that is rolled back, by the staged form (straight from the
// table) or by the json of the same lines: the voucher's lines and head without their keys, or the refusal.
QString postStaged(const QString &table, int code, int sort, int moein, const QString &des, bool asJson)
{
    const QString rows = QStringLiteral(
        "INSERT INTO %1 (AutoNumber, Company, UserID, RNMoein, RNProject, Debtor, Creditor, VDebtor, VCreditor, "
        "CurEqualRate, Des, CompleteDes, DateDetection, NoDetection, SessionKey) VALUES "
        "(5, 1, 1, 10, NULL, 100.5, 0, 0, 0, 0, 'الف', '  تکمیلی  ', NULL, NULL, Main.Fun_SessionKey()), "
        "(2, 1, 1, 14, 5, 0, 100.5, 0, 0, 0, NULL, 'فقط تکمیلی', NULL, NULL, Main.Fun_SessionKey()), "
        "(9, 1, 1, 10, NULL, 0.1234, 0, 3.5, 0, 1.12345678, repeat('ب', 495), 'پایان دراز', '1403/02/01', "
        "'77', Main.Fun_SessionKey()), "
        "(7, 1, 1, %2, NULL, 0, 0.1234, 0, 0, 0, %3, '   ', NULL, NULL, Main.Fun_SessionKey()), "
        "(8, 2, 1, 10, NULL, 9, 0, 0, 0, 0, 'دیگری', NULL, NULL, NULL, Main.Fun_SessionKey()), "
        "(6, 1, 2, 10, NULL, 9, 0, 0, 0, 0, 'دیگری', NULL, NULL, NULL, Main.Fun_SessionKey()), "
        "(4, 1, 1, 10, NULL, 9, 0, 0, 0, 0, 'دیگری', NULL, NULL, NULL, '1@2000-01-01 00:00:00')")
                             .arg(table)
                             .arg(moein)
                             .arg(fQuoted(des));
    const QString lines = asJson ? QStringLiteral("Acc.Fun_StagedVoucherLines('%1', 1, 1)").arg(table)
                                 : QStringLiteral("'%1', 1, 1").arg(table);
    QString outcome;
    if (!run(QStringLiteral("BEGIN")) || !run(rows)) return QStringLiteral("<fixture>");
    const PgResult r =
        fExecText(mainDb(), QStringLiteral("SELECT RecNo FROM Acc.SP_SendAndSaveDocument(1, '1403/01/01', "
                                           "'1403/02/01', 1, %1, 0, %2, 0, 'مرحله', 1, '[{\"RecNo\": 7}]', %3)")
                                .arg(code)
                                .arg(sort)
                                .arg(lines));
    outcome = r.ok() ? value(QStringLiteral(
                           "SELECT (SELECT jsonb_agg(to_jsonb(d) - 'drecno' - 'refrecno' ORDER BY d.Row) FROM "
                           "Tbl_Acc_DetailDocumentAccounting d)::text || (SELECT to_jsonb(h) - 'recno' - "
                           "'documentno' - 'advertno' - 'daysno' FROM Tbl_Acc_HeadDocumentAccounting h)::text"))
                     : r.error();
    if (!run(QStringLiteral("ROLLBACK"))) return QStringLiteral("<rollback>");
    return outcome;
}
} // namespace

class tst_Posting : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        QVERIFY(fSetUpYear());
        // Moeins by their tokens: 10 none, 11 persons, 14 project.
        QVERIFY(run(QStringLiteral(
            "INSERT INTO Tbl_Acc_DefineMoein (Company, RecNo, CodeMoein, NameMoein, Formal) VALUES "
            "(1, 10, '1101', 'صندوق', ''), (1, 11, '1102', 'اشخاص', '{2}'), (1, 14, '1105', 'فعالیت', "
            "'{5}')")));
        QVERIFY(run(QStringLiteral(
            "INSERT INTO Tbl_Acc_DefineProject (Company, RecNo, CodeProject, NameProject) VALUES (1, 5, "
            "'5001', 'پروژه')")));
        QVERIFY(
            run(QStringLiteral("INSERT INTO Tbl_Main_DefineArm (Company, RecNo, Active) VALUES (1, 3, 1)")));
        // The posting codes of the modules these tests stand in for, as each module's patch adds them.
        QVERIFY(run(QStringLiteral(
            "SELECT Acc.SP_DefinePostingModule(c, b, 'ماژول', r, 0, 'صدور سند') FROM (VALUES (105, 6, 9105), "
            "(106, 3, 9106), (112, 5, 9112), (113, 7, 9113)) AS m(c, b, r)")));
    }
    void cleanupTestCase()
    {
        UserRoles::pDropRoles();
        TestDatabase::pDrop();
    }

    void init()
    {
        // Checked and final vouchers cannot be deleted: the fixture empties the tables past the triggers.
        QVERIFY(run(QStringLiteral(
            "TRUNCATE Tbl_Acc_DetailDocumentAccounting, Tbl_Acc_HeadDocumentAccounting, "
            "Acc.Tbl_PostedDocuments, "
            "Acc.Tbl_AttachFileDocument, Tbl_Acc_Decomposition, Tbl_Main_GroupUser, Tbl_Main_ArmUsers")));
        QVERIFY(
            run(QStringLiteral("UPDATE Tbl_Main_FiscalYearNumber SET StartNumber = 1, EndNumber = 9999")));
        QVERIFY(run(QStringLiteral("UPDATE Tbl_Main_DocumentNumber SET IndexDocument = 400")));
        QVERIFY(run(QStringLiteral("UPDATE Tbl_Acc_DefineMoein SET Active = 1")));
    }

    // Each refusal leaves every table as it was.
    void refusalsWriteNothing_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("lineList");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("message");
        const QString date = QStringLiteral("1403/02/01");
        const QString header = QStringLiteral(
            "INSERT INTO Tbl_Acc_HeadDocumentAccounting (Company, RecNo, FiscalYear, DocumentNo, AdvertNo, "
            "DocumentDate, DocumentStateNo, SystemDocument, CodeDocumentSpecies, BuildID) VALUES ");
        QTest::newRow("closing voucher")
            << header + "(1, 900, '1403/01/01', 50, 50, '1403/12/29', 1, 2, 102, 2)" << 112 << balanced()
            << date << "سند اختتامیه در سال جاری صادر شده امکان صدور سند نیست";
        QTest::newRow("later final voucher")
            << header + "(1, 900, '1403/01/01', 50, 50, '1403/02/02', 4, 0, 100, 2)" << 112 << balanced()
            << date << "در اين تاريخ اسناد قطعي شده است و امکان اضافه کردن نيست";
        QTest::newRow("renumbering lock")
            << "" << 112 << balanced() << date << "اسناد در حال شماره گذاری می باشند";
        QTest::newRow("no range of voucher numbers")
            << "UPDATE Tbl_Main_DocumentNumber SET IndexDocument = 401" << 112 << balanced() << date
            << "نوع شماره گذاری سند مشخص نشده است.\nدر «تنظيمات سيستم» > «مبناي شماره گذاري عطف اسناد» با "
               "«جديد» و «انتخاب سيستم» سیستم اسناد (برای اسناد حسابداری، از هر سیستمی که صادر شوند، "
               "«حسابداري») را ثبت کنید، سند را به اسناد انتخابی بیفزایید و با «مبناي شماره گذاري» مبنای آن "
               "را "
               "برای سال مالی تعریف کنید.";
        QTest::newRow("range used up") << "UPDATE Tbl_Main_FiscalYearNumber SET EndNumber = 2; " + header +
                                              "(1, 900, '1403/01/01', 2, 2, '1403/01/05', 1, 0, 100, 2)"
                                       << 112 << balanced() << date << "خطا در شماره گذاری عطف سند";
        QTest::newRow("unbalanced") << "" << 112 << lines({line(10, "1000", "0"), line(10, "0", "999.9999")})
                                    << date << Selection;
        QTest::newRow("payroll one rial apart")
            << "" << 106 << lines({line(10, "1000", "0"), line(10, "0", "999")}) << date
            << "سناد انتخابی تراز نمی باشند";
        QTest::newRow("no lines") << "" << 105 << "[]" << date << Selection;
        QTest::newRow("document already posted")
            << QStringLiteral(
                   "SELECT * FROM Acc.SP_SendAndSaveDocument(1, '1403/01/01', '1403/02/01', 1, 106, 0, "
                   "0, 0, 'x', 1, '%1', '%2')")
                   .arg(documents({7}), balanced())
            << 106 << balanced() << date << Selection;
        QTest::newRow("line against its Moein")
            << "" << 112 << lines({line(11, "1000", "0"), line(10, "0", "1000")}) << date
            << "در ردیف(1) کد تفضیلی وارد نشده یا نامعتبر است";
        QTest::newRow("posting code of no module")
            << "" << 150 << balanced() << date << "سیستم ارسال کننده سند تعریف نشده است";
        QTest::newRow("date outside the year") << "" << 112 << balanced() << "1404/01/05"
                                               << "تاريخ وارد شده در محدوده سال مالي نمي باشد";
    }
    void refusalsWriteNothing()
    {
        QFETCH(QString, setup);
        QFETCH(int, code);
        QFETCH(QString, lineList);
        QFETCH(QString, date);
        QFETCH(QString, message);
        if (!setup.isEmpty()) QVERIFY(script(setup));
        const QString before = rowCounts();

        const bool renumbering = QByteArray(QTest::currentDataTag()) == "renumbering lock";
        const QString other = QStringLiteral("Renumbering");
        if (renumbering) {
            QVERIFY(fOpenConnection(other, fConnectionTarget(Connection::Tunnel)).isEmpty());
            QVERIFY(run(QStringLiteral("SELECT pg_advisory_lock(1, hashtext('tbl_acc_ha_transaction'))"), {},
                        QSqlDatabase::database(other, false)));
        }
        const Posted p = post(code, lineList, documents({7}), date);
        if (renumbering) pRemoveConnection(other);

        QVERIFY2(p.error.contains(message), qPrintable(p.error));
        QCOMPARE(p.advertNo, 0);
        QCOMPARE(rowCounts(), before);
    }

    // A posted voucher: temporary, numbered as the voucher save numbers, its lines carrying their codes, in
    // the order the code asks for.
    void postedVoucher_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("sort");
        QTest::addColumn<QString>("order");
        QTest::addColumn<QString>("tot");
        QTest::newRow("sales, sorted") << 105 << 1 << "b,d,c,a"
                                       << "500.5000";
        QTest::newRow("warehouse, in sent order") << 112 << 0 << "a,b,c,d"
                                                  << "500.5000";
        QTest::newRow("assets keep their order") << 113 << 1 << "a,b,c,d"
                                                 << "500.5000";
    }
    void postedVoucher()
    {
        QFETCH(int, code);
        QFETCH(int, sort);
        QFETCH(QString, order);
        QFETCH(QString, tot);
        const QString sent =
            lines({line(10, "0", "300.5", "a"), line(10, "100", "0", "b"),
                   line(14, "0", "200", "c", R"("RNProject":5)"), line(10, "400.5", "0", "d")});
        const Posted p = post(code, sent, documents({7, 8, 0}), QStringLiteral("1403/02/01"), sort);
        QVERIFY2(p.error.isEmpty(), qPrintable(p.error));
        QCOMPARE(p.documentNo, 1); // the range's start, as the voucher save numbers
        QCOMPARE(p.advertNo, 1);
        QCOMPARE(
            value(QStringLiteral("SELECT DocumentStateNo || '/' || CodeDocumentSpecies || '/' || Tot || '/' "
                                 "|| RNArm || '/' || Attach FROM Tbl_Acc_HeadDocumentAccounting")),
            QStringLiteral("2/%1/%2/3/0").arg(code).arg(tot));
        QCOMPARE(value(QStringLiteral("SELECT string_agg(Des, ',' ORDER BY Row) FROM "
                                      "Tbl_Acc_DetailDocumentAccounting")),
                 order);
        QCOMPARE(
            value(QStringLiteral("SELECT string_agg(DISTINCT CodeMoein || ':' || coalesce(CodeProject, '-') "
                                 "|| ':' || DRNArm, ',') FROM Tbl_Acc_DetailDocumentAccounting")),
            QStringLiteral("1101:-:3,1105:5001:3"));
        QCOMPARE(value(QStringLiteral("SELECT string_agg(RNDocument::text, ',' ORDER BY RNDocument) FROM "
                                      "Acc.Tbl_PostedDocuments WHERE RefRecNo = ?"),
                       {p.recNo}),
                 QStringLiteral("7,8"));
    }

    // A line's detail code is its detail account's of that account's own kind, and its cost centre's code
    // comes with it, though a key of a person is also a key of another account and of a cost centre: a
    // few lines look them up one by one, a large send joins the lists, as jsonb or staged (the staged rows
    // counted first, the planner's settings given back to the caller's transaction).
    void detailCodesOfTheirOwnKind_data()
    {
        QTest::addColumn<int>("pairs");
        QTest::addColumn<bool>("staged");
        QTest::newRow("a few lines") << 1 << false;
        QTest::newRow("a large send") << 200 << false;
        QTest::newRow("a few staged lines") << 1 << true;
        QTest::newRow("a large staged send") << 200 << true;
    }
    void detailCodesOfTheirOwnKind()
    {
        QFETCH(int, pairs);
        QFETCH(bool, staged);
        QVERIFY(script(QStringLiteral(
            "INSERT INTO Tbl_Acc_DefineMoein (Company, RecNo, CodeMoein, NameMoein, Formal) VALUES "
            "(1, 15, '1106', 'اشخاص و مراکز', '{2}{4}'), (1, 16, '1107', 'سایر', '{1}') ON CONFLICT DO NOTHING;"
            "INSERT INTO Tbl_Acc_DefineOther (Company, RecNo, CodeOther, NameOther) VALUES "
            "(1, 60, 'O60', 'سایر') ON CONFLICT DO NOTHING;"
            "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona, FamilyPersona) "
            "VALUES (1, 60, 'P60', 'نام', 'خانواده') ON CONFLICT DO NOTHING;"
            "INSERT INTO Tbl_Acc_DefineCostCenter (Company, RecNo, CodeCostCenter, NameCostCenter) VALUES "
            "(1, 60, 'C60', 'مرکز'), (1, 61, 'C61', 'مرکز دوم') ON CONFLICT DO NOTHING")));
        const auto rollback = qScopeGuard([staged] {
            if (staged) run(QStringLiteral("ROLLBACK"));
        });
        if (staged) {
            QVERIFY(run(QStringLiteral("BEGIN")));
            // Another session's rows of the same user are not this send's.
            QVERIFY(script(QStringLiteral(
                "INSERT INTO Tbl_Clr_TempAccounting (AutoNumber, Company, UserID, RNMoein, RNPersona, RNOther, "
                "RNCostcenter, Debtor, Creditor, VDebtor, VCreditor, Des, SessionKey) "
                "SELECT 2 * g - 1 + k, 1, 1, 15 + k, CASE k WHEN 0 THEN 60 END, CASE k WHEN 1 THEN 60 END, "
                "CASE k WHEN 0 THEN 61 END, 100 * (1 - k), 100 * k, 0, 0, CASE k WHEN 0 THEN 'a' ELSE 'b' END, "
                "Main.Fun_SessionKey() FROM generate_series(1, %1) g, generate_series(0, 1) k; "
                "INSERT INTO Tbl_Clr_TempAccounting (AutoNumber, Company, UserID, RNMoein, Debtor, Creditor, "
                "VDebtor, VCreditor, Des, SessionKey) SELECT 1000 + g, 1, 1, 16, 1, 0, 0, 0, 'دیگری', "
                "'1@2000-01-01 00:00:00' FROM generate_series(1, 150) g")
                               .arg(pairs)));
            const PgResult r = fExecText(
                mainDb(), QStringLiteral("SELECT RecNo FROM Acc.SP_SendAndSaveDocument(1, '1403/01/01', "
                                         "'1403/02/01', 1, 112, 0, 0, 0, 'مرحله', 1, '[{\"RecNo\": 7}]', "
                                         "'Tbl_Clr_TempAccounting', 1, 1)"));
            QVERIFY2(r.ok(), qPrintable(r.error()));
            QCOMPARE(value(QStringLiteral("SELECT current_setting('enable_nestloop') || current_setting("
                                          "'enable_hashjoin') || current_setting('enable_mergejoin')")),
                     QStringLiteral("ononon"));
        } else {
            QStringList sent;
            for (int i = 0; i < pairs; ++i)
                sent << line(15, "100", "0", "a", R"("RNPersona":60,"RNCostcenter":61)")
                     << line(16, "0", "100", "b", R"("RNOther":60)");
            const Posted p = post(112, lines(sent), documents({7}));
            QVERIFY2(p.error.isEmpty(), qPrintable(p.error));
        }
        QCOMPARE(value(QStringLiteral("SELECT string_agg(Des || ':' || coalesce(CodeFormal, '-') || ':' || "
                                      "coalesce(CodeCostCenter, '-'), ',' ORDER BY Row) FROM "
                                      "Tbl_Acc_DetailDocumentAccounting")),
                 QStringList(pairs, QStringLiteral("a:P60:C61,b:O60:-")).join(u','));
    }

    // Each detail kind is read from its own column: taken by a Moein of that kind alone, refused by one of
    // every other kind, and asked for by its own kind's Moein when missing; the first failing line is named.
    void eachDetailKindFromItsColumn_data() { pDetailKindRows(); }
    void eachDetailKindFromItsColumn()
    {
        QFETCH(QString, column);
        QFETCH(int, kind);
        QVERIFY(fSetUpDetailKindMoeins());
        const QString detail = QStringLiteral(R"("%1":8)").arg(column);
        Posted p = post(112, lines({line(10, "1000", "0"), line(100 + kind, "0", "500"),
                                    line(200 + kind, "0", "500", "شرح", detail)}),
                        documents({7}));
        QVERIFY2(p.error.contains(QStringLiteral("در ردیف(2) کد تفضیلی وارد نشده یا نامعتبر است")),
                 qPrintable(p.error));
        p = post(112, lines({line(10, "1000", "0"), line(200 + kind, "0", "500", "شرح", detail),
                             line(100 + kind, "0", "500")}),
                 documents({7}));
        QVERIFY2(p.error.contains(QStringLiteral("در ردیف(2) کد تفضیلی  نامعتبر است")), qPrintable(p.error));
        p = post(112, lines({line(10, "1000", "0"), line(100 + kind, "0", "1000", "شرح", detail)}),
                 documents({7}));
        QVERIFY2(p.error.isEmpty(), qPrintable(p.error));
    }

    // Payroll balances exactly and keeps whole rials in the total.
    void payrollTotal()
    {
        const Posted p =
            post(106, lines({line(10, "1000000.4", "0"), line(10, "0", "1000000.4")}), documents({1}));
        QVERIFY2(p.error.isEmpty(), qPrintable(p.error));
        QCOMPARE(value(QStringLiteral("SELECT Tot FROM Tbl_Acc_HeadDocumentAccounting")),
                 QStringLiteral("1000000.0000"));
        QCOMPARE(value(QStringLiteral("SELECT sum(Debtor) FROM Tbl_Acc_DetailDocumentAccounting")),
                 QStringLiteral("1000000.4000"));
    }

    void takeBack_data()
    {
        QTest::addColumn<int>("build");
        QTest::addColumn<QString>("setup");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("message");
        QTest::newRow("own module") << 5 << "" << 7 << "";
        QTest::newRow("another module") << 6 << "" << 0 << "وجود ندارد یا در دسترس کاربر نیست";
        QTest::newRow("another issuer")
            << 5 << "UPDATE Tbl_Acc_HeadDocumentAccounting SET IssuantID = 77" << 0 << "وجود ندارد";
        QTest::newRow("another issuer, may delete their vouchers")
            << 5
            << "UPDATE Tbl_Acc_HeadDocumentAccounting SET IssuantID = 77; INSERT INTO Tbl_Main_GroupUser "
               "(Company, UserID, UserView, System, AccessDelete) VALUES (1, 1, 77, 1000, 1)"
            << 7 << "";
        QTest::newRow("checked")
            << 5 << "UPDATE Tbl_Acc_HeadDocumentAccounting SET DocumentStateNo = 3, SeconderID = 2" << 1
            << "به دلیل تاییدامکان حذف سند وجود ندارد";
        QTest::newRow("inactive Moein") << 5 << "UPDATE Tbl_Acc_DefineMoein SET Active = 0 WHERE RecNo = 10"
                                        << 2 << "کد معین غیر فعال شده";
        // The first line in order with an inactive account decides; within a line, the Moein, then the
        // detail account, the cost centre and the project. Another company's inactive account is not ours.
        QTest::newRow("inactive detail account")
            << 5
            << "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona, Active) VALUES "
               "(1, 40, '40', 'شخص', 0); UPDATE Tbl_Acc_DetailDocumentAccounting SET RNPersona = 40 WHERE "
               "Row = 2"
            << 3 << "کد تفضیلی غیر فعال شده";
        QTest::newRow("inactive cost centre") << 5
                                              << "INSERT INTO Tbl_Acc_DefineCostCenter (Company, RecNo, "
                                                 "CodeCostCenter, NameCostCenter, Active) "
                                                 "VALUES (1, 41, '41', 'مرکز', 0); UPDATE "
                                                 "Tbl_Acc_DetailDocumentAccounting SET RNCostcenter = 41"
                                                 " WHERE Row = 2"
                                              << 4 << "کد مرکز هزینه غیر فعال شده";
        QTest::newRow("inactive project")
            << 5
            << "INSERT INTO Tbl_Acc_DefineProject (Company, RecNo, CodeProject, NameProject, Active) VALUES "
               "(1, 42, '42', 'پروژه', 0); UPDATE Tbl_Acc_DetailDocumentAccounting SET RNProject = 42 WHERE "
               "Row = 1"
            << 5 << "کد فعالیت غیر فعال شده";
        QTest::newRow("first line decides, not the first check")
            << 5
            << "INSERT INTO Tbl_Acc_DefineCostCenter (Company, RecNo, CodeCostCenter, NameCostCenter, "
               "Active) "
               "VALUES (1, 43, '43', 'مرکز', 0); UPDATE Tbl_Acc_DetailDocumentAccounting SET RNCostcenter = "
               "43"
               " WHERE Row = 1; UPDATE Tbl_Acc_DetailDocumentAccounting SET RNMoein = 11 WHERE Row = 2; "
               "UPDATE Tbl_Acc_DefineMoein SET Active = 0 WHERE RecNo = 11"
            << 4 << "کد مرکز هزینه غیر فعال شده";
        QTest::newRow("a line's Moein before its project")
            << 5
            << "INSERT INTO Tbl_Acc_DefineProject (Company, RecNo, CodeProject, NameProject, Active) VALUES "
               "(1, 44, '44', 'پروژه', 0); UPDATE Tbl_Acc_DetailDocumentAccounting SET RNProject = 44, "
               "RNMoein = 11 WHERE Row = 2; UPDATE Tbl_Acc_DefineMoein SET Active = 0 WHERE RecNo = 11"
            << 2 << "کد معین غیر فعال شده";
        QTest::newRow("another company's inactive project")
            << 5
            << "INSERT INTO Tbl_Acc_DefineProject (Company, RecNo, CodeProject, NameProject, Active) VALUES "
               "(1, 45, '45', 'پروژه', 1), (2, 45, '45', 'پروژه', 0); UPDATE "
               "Tbl_Acc_DetailDocumentAccounting "
               "SET RNProject = 45"
            << 7 << "";
        QTest::newRow("branch without the delete right")
            << 5 << "UPDATE Tbl_Acc_HeadDocumentAccounting SET RNArm = 3" << 6
            << "کاربر به شعبه دسترسی ندارد";
        QTest::newRow("checked, in a branch without the right")
            << 5 << "UPDATE Tbl_Acc_HeadDocumentAccounting SET RNArm = 3, DocumentStateNo = 3, SeconderID = 2"
            << 6 << "کاربر به شعبه دسترسی ندارد";
        QTest::newRow("branch with the delete right")
            << 5
            << "UPDATE Tbl_Acc_HeadDocumentAccounting SET RNArm = 3; INSERT INTO Tbl_Main_ArmUsers (Company, "
               "RecNo, UserID, RNArm, AccessDelete) VALUES (1, 1, 1, 3, 1)"
            << 7 << "";
        QTest::newRow("closing voucher of its branch")
            << 5
            << "INSERT INTO Tbl_Acc_HeadDocumentAccounting (Company, RecNo, FiscalYear, DocumentNo, "
               "AdvertNo, DocumentDate, "
               "SystemDocument, CodeDocumentSpecies) VALUES (1, 900, '1403/01/01', 50, 50, '1403/12/29', 2, "
               "102)"
            << -1 << "امکان صدور یا حذف سند به علت وجود سند اختتاميه در سال مالي جاري وجود ندارد.";
    }
    void takeBack()
    {
        QFETCH(int, build);
        QFETCH(QString, setup);
        QFETCH(int, code);
        QFETCH(QString, message);
        const Posted p = post(112, balanced(), documents({7}));
        QVERIFY2(p.error.isEmpty(), qPrintable(p.error));
        QVERIFY(
            run(QStringLiteral(
                    "INSERT INTO Acc.Tbl_AttachFileDocument (RecNo, Company, RefDocument, Suffix, FileName, "
                    "FileStock) VALUES (1, 1, ?, 'pdf', 'a.pdf', '\\x00')"),
                {p.recNo}));
        QVERIFY(run(QStringLiteral("INSERT INTO Tbl_Acc_Decomposition (Company, DRecNo) "
                                   "SELECT Company, DRecNo FROM Tbl_Acc_DetailDocumentAccounting")));
        // The company's active branch went onto the voucher; the cases about branches put it back.
        // A posted voucher changes only through the posting interface: the fixture stands in for it as the
        // installation role's own code does.
        QVERIFY(script(QStringLiteral("BEGIN; SELECT Main.SP_SwitchRule('posting', true); "
                                      "UPDATE Tbl_Acc_HeadDocumentAccounting SET RNArm = NULL; %1; COMMIT")
                           .arg(setup.isEmpty() ? QStringLiteral("SELECT 1") : setup)));
        const QString before = rowCounts();

        const PgResult r = fExecParams(
            mainDb(),
            QStringLiteral("SELECT DAdvertNo, Message FROM Acc.SP_DeleteDocumentAccounting(1, 1, ?, ?, ?)"),
            {p.advertNo, Year, build});
        if (code < 0) {
            QVERIFY2(r.error().contains(message), qPrintable(r.error()));
            QCOMPARE(rowCounts(), before);
            return;
        }
        QVERIFY2(r.ok(), qPrintable(r.error()));
        QCOMPARE(r.text(0, 0).toInt(), code);
        QVERIFY2(r.text(0, 1).contains(message), qPrintable(r.text(0, 1)));
        if (code != 7) {
            QCOMPARE(rowCounts(), before);
            return;
        }
        QCOMPARE(rowCounts(), QStringLiteral("0/0/0/0/0"));
        // The documents are free to be posted again.
        QVERIFY(post(112, balanced(), documents({7})).error.isEmpty());
    }

    // A voucher another live session holds for editing is not taken back; once that session has ended, it
    // is, whatever mark it left.
    void takeBackOfHeldVoucher()
    {
        const Posted p = post(112, balanced(), documents({7}));
        QVERIFY2(p.error.isEmpty(), qPrintable(p.error));
        // (the branch the posting gave it, as in takeBack, is not the case here)
        QVERIFY(script(QStringLiteral("BEGIN; SELECT Main.SP_SwitchRule('posting', true); "
                                      "UPDATE Tbl_Acc_HeadDocumentAccounting SET RNArm = NULL; COMMIT")));
        const QString holder = QStringLiteral("EditHolder");
        QCOMPARE(fOpenConnection(holder, TestDatabase::fInstallationTarget()), QString());
        const PgResult taken =
            fExecParams(QSqlDatabase::database(holder, false),
                        QStringLiteral("SELECT dbo.SP_Acc_TakeVoucher(1, ?, 1)"), {p.recNo});
        QVERIFY2(taken.ok(), qPrintable(taken.error()));
        const QString takeBack =
            QStringLiteral("SELECT DAdvertNo, Message FROM Acc.SP_DeleteDocumentAccounting(1, 1, ?, ?, 5)");
        const PgResult held = fExecParams(mainDb(), takeBack, {p.advertNo, Year});
        QVERIFY2(held.ok(), qPrintable(held.error()));
        QCOMPARE(held.text(0, 0).toInt(), 8);
        QVERIFY2(held.text(0, 1).startsWith(QStringLiteral("این سند در حال ویرایش توسط کاربر ")),
                 qPrintable(held.text(0, 1)));
        const QString pid =
            fExecText(QSqlDatabase::database(holder, false), QStringLiteral("SELECT pg_backend_pid()"))
                .text(0, 0);
        pRemoveConnection(holder);
        // The server lets go of a closed session's locks once its backend has gone.
        QTRY_COMPARE(
            value(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE pid = %1").arg(pid.toInt())),
            QStringLiteral("0"));
        const PgResult free = fExecParams(mainDb(), takeBack, {p.advertNo, Year});
        QVERIFY2(free.ok(), qPrintable(free.error()));
        QCOMPARE(free.text(0, 0).toInt(), 7);
        QCOMPARE(rowCounts(), QStringLiteral("0/0/0/0/0"));
    }

    // Every module's staging table posted straight from the table gives the voucher its json gives, to the
    // digit: the lines' order by AutoNumber (or the sales order), only the session's rows of the company, the
    // description with the supplementary one trimmed and appended within 500 characters, the amounts, the
    // codes; a line its Moein refuses is refused with the same message.
    void stagedLinesAsTheirJson_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("sort");
        QTest::addColumn<int>("moein");  // the third line's Moein
        QTest::addColumn<QString>("des"); // and its description (its supplementary one is blank)
        QTest::addColumn<QString>("refusal");
        QTest::newRow("warehouse") << "Tbl_Clr_TempAccounting" << 112 << 0 << 10 << "د" << "";
        QTest::newRow("sales, sorted") << "Sal.Tbl_TempAccounting" << 105 << 1 << 10 << "د" << "";
        QTest::newRow("assets") << "Tbl_Ass_TempAccounting" << 113 << 1 << 10 << "د" << "";
        QTest::newRow("loans") << "Tbl_Loan_TempAccounting" << 112 << 1 << 10 << "د" << "";
        QTest::newRow("payroll") << "Tbl_Fee_TempAccounting" << 106 << 0 << 10 << "د" << "";
        QTest::newRow("a line its Moein refuses")
            << "Tbl_Fee_TempAccounting" << 106 << 0 << 11 << "د" << "در ردیف(3) کد تفضیلی وارد نشده یا نامعتبر است";
        QTest::newRow("a line without a description")
            << "Tbl_Clr_TempAccounting" << 112 << 0 << 10 << "" << "در ردیف(3) شرح وارد نشده یا نامعتبر است";
    }
    void stagedLinesAsTheirJson()
    {
        QFETCH(QString, table);
        QFETCH(int, code);
        QFETCH(int, sort);
        QFETCH(int, moein);
        QFETCH(QString, des);
        QFETCH(QString, refusal);
        const QString staged = postStaged(table, code, sort, moein, des, false);
        QCOMPARE(staged, postStaged(table, code, sort, moein, des, true));
        if (!refusal.isEmpty()) {
            QVERIFY2(staged.contains(refusal), qPrintable(staged));
            return;
        }
        for (const QString &part : {QStringLiteral("\"des\": \"الف تکمیلی\""),
                                    QStringLiteral("\"des\": \"فقط تکمیلی\""), QStringLiteral("\"des\": \"د\""),
                                    QStringLiteral("\"debtor\": 0.1234"),
                                    QStringLiteral("\"curequalrate\": 1.12345678"), QStringLiteral(" پایا\""),
                                    QStringLiteral("\"codeproject\": \"5001\"")})
            QVERIFY2(staged.contains(part), qPrintable(part + u": " + staged));
        QVERIFY2(!staged.contains(QStringLiteral("دیگری")), qPrintable(staged));
    }

    // The staged form reads a table by its columns' names under the owner's rights: no user role may call
    // it, nor the body both forms share, whatever rights the user holds.
    void stagedFormIsTheOwnersOnly()
    {
        UserRoles::pAddUser(40, QStringLiteral("ارسال"), QStringLiteral("Staged pass 1"), {9112});
        const QString staged = QStringLiteral(
            "SELECT RecNo FROM Acc.SP_SendAndSaveDocument(1, '1403/01/01', '1403/02/01', 40, 112, 0, 0, 0, "
            "'x', 1, '[{\"RecNo\": 7}]', 'Tbl_Clr_TempAccounting', 1, 40)");
        const QString body = QStringLiteral(
            "SELECT RecNo FROM Acc.SP_SendAndSaveLines(1, '1403/01/01', '1403/02/01', 40, 112, 0, 0, 0, 'x', 1, "
            "'[{\"RecNo\": 7}]', '[{\"RNMoein\": 10, \"Debtor\": 1}, {\"RNMoein\": 10, \"Creditor\": 1}]', "
            "NULL, NULL, NULL)");
        const QString before = rowCounts();
        for (const QString &sql : {staged, body}) {
            const QString outcome = UserRoles::fValueAs(1, 40, QStringLiteral("Staged pass 1"), sql);
            QVERIFY2(outcome.startsWith(QStringLiteral("!permission denied for function")), qPrintable(outcome));
        }
        UserRoles::pRestoreInstallation();
        QCOMPARE(rowCounts(), before);
    }

    // Eight modules' users post at once, each on a connection of their own: every voucher gets its own
    // numbers and line keys.
    void parallelPostingsTakeDistinctNumbers()
    {
        const std::vector<QString> errors =
            fRunTogether(8, 5, [](const QSqlDatabase &db, int client, int call) {
                return post(112, balanced(), documents({100 * client + call + 1}),
                            QStringLiteral("1403/02/01"), 0, db, 10 + client)
                    .error;
            });
        for (const QString &error : errors)
            QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(value(QStringLiteral(
                     "SELECT count(DISTINCT DocumentNo) || '/' || count(DISTINCT AdvertNo) || '/' || "
                     "count(DISTINCT DaysNo) || '/' || max(AdvertNo) FROM Tbl_Acc_HeadDocumentAccounting")),
                 QStringLiteral("40/40/40/40"));
    }
    // The issue's check of a posting right, as a clerk without the right itself: a twin of it bound to a
    // document kind (purchasing's of the warehouse's issue, for purchase invoices) lets the issue through
    // to the server, which checks each document's kind; without one the standard refusal is shown.
    void postingRightTwinOfAKind_data()
    {
        QTest::addColumn<QList<int>>("rights");
        QTest::addColumn<bool>("denied");
        QTest::newRow("twin for purchase invoices") << QList<int>{2171} << false;
        QTest::newRow("no twin") << QList<int>{} << true;
    }
    void postingRightTwinOfAKind()
    {
        QFETCH(QList<int>, rights);
        QFETCH(bool, denied);
        static int user = 70;
        ++user;
        const QString password = QStringLiteral("Twin pass %1").arg(user);
        UserRoles::pAddUser(user, QStringLiteral("خرید %1").arg(user), password, rights);
        QCOMPARE(UserRoles::fConnectAs(1, user, password), QString());
        ScriptedResponder::start();
        const auto restore = qScopeGuard([] {
            ScriptedResponder::stop();
            UserRoles::pRestoreInstallation();
        });
        QCOMPARE(fPostingDenied(QStringLiteral("صدور سند"), 1282), denied);
        QCOMPARE(ScriptedResponder::shown().size(), denied ? 1 : 0);
    }
};

QTEST_MAIN(tst_Posting)
#include "tst_posting.moc"
