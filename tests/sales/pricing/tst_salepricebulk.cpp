#include "TestDatabase.h"
#include "UserRoles.h"
#include "controls/MyEdit.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "forms/ScriptedResponder.h"
#include "pricing/Unit_Sal_PriceToolsData.h"
#include "pricing/Unit_Sal_SetPrice.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

using namespace UserRoles;
using namespace SalePriceTools;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
constexpr int Clerk = 2;    // new, edit and delete of declarations, company 1
constexpr int Viewer = 3;   // the menu item only
constexpr int Stranger = 4; // the same rights in company 2
constexpr int Second = 5;   // another clerk of company 1

// Company 1: items 10 (unit 101, second unit 102), 11 and 12; rial (1, the base currency) and dollar (2).
const QString Masters = QStringLiteral(
    "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'یک'), (2, 'دو');"
    "INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, StartFiscalYear, EndFiscalYear) VALUES"
    " (1, 1, '1402/01/01', '1402/12/29'), (2, 2, '1402/01/01', '1402/12/29');"
    "INSERT INTO Tbl_Acc_DefineValuta (Company, RecNo, NameValuta, CodeValuta, CodeFormal) VALUES"
    " (1, 1, 'ریال', 1, '01'), (1, 2, 'دلار', 2, '02'), (2, 1, 'ریال', 1, '01');"
    "INSERT INTO Tbl_Clr_DefineScruple (RecNo, Company, NameScruple) VALUES (101, 1, 'عدد'), (102, 1, "
    "'کارتن'),"
    " (101, 2, 'عدد') ON CONFLICT DO NOTHING;"
    "INSERT INTO Tbl_Clr_DefineObject (Company, RecNo, CodeObject, NameObject, RNScruple, RNSecScruple, Each,"
    " Equal) VALUES (1, 10, '1001', 'پیچ', 101, 102, 1, 12), (1, 11, '1002', 'مهره', 101, NULL, 1, 1),"
    " (1, 12, '1003', 'واشر', 101, NULL, 1, 1), (2, 10, '1001', 'دیگر', 101, NULL, 1, 1);");

// In the order of their start dates, as later declarations hold earlier ones:
// 1 (1402/02/01, confirmed): item 10 in unit 101 at 1,234,567, item 11 at 800,000;
// 4 (1402/02/15, confirmed, in dollars): item 10 at 99;
// 5 (1402/03/01, confirmed): item 10 at 7, the same day as 2;
// 2 (1402/03/01, temporary): rows 1 item 10/101 at 900,000, 2 item 11 at 800,000, 3 item 12 at 500 (a sale
//   row names it), 4 item 10 in its second unit at 50;
// 3 (1402/04/01, temporary): item 11, which holds row 2 of declaration 2.
// Company 2's declaration 9 has a row of its own.
const QString Head = QStringLiteral("INSERT INTO Sal.Tbl_HeadSalePrice (Company, RecNo, FiscalYear, "
                                    "DocumentNo, StartDate, RefValuta, RefIssuant,"
                                    " IndexStatus) VALUES (%1, %2, '1402/01/01', %3, '%4', %5, 1, 1);");
const QString Rows = QStringLiteral("INSERT INTO Sal.Tbl_DetailSalePrice (Company, DRecNo, RefRecNo, Row, "
                                    "KindOfService, RefObject, RefScruple,"
                                    " LowQty, HighQty, Rate, IndexTypePrice) VALUES %1;");
const QString Confirm =
    QStringLiteral("UPDATE Sal.Tbl_HeadSalePrice SET IndexStatus = 2 WHERE Company = %1 AND RecNo = %2;");
const QString Declarations =
    Head.arg(1).arg(1).arg(1).arg(QStringLiteral("1402/02/01")).arg(1) +
    Rows.arg(
        QStringLiteral("(1, 101, 1, 1, 1, 10, 101, 1, 1000, 1234567, 1), (1, 102, 1, 2, 1, 11, 101, 1, 1000, "
                       "800000, 1)")) +
    Confirm.arg(1).arg(1) + Head.arg(1).arg(4).arg(4).arg(QStringLiteral("1402/02/15")).arg(2) +
    Rows.arg(QStringLiteral("(1, 401, 4, 1, 1, 10, 101, 1, 1000, 99, 1)")) + Confirm.arg(1).arg(4) +
    Head.arg(1).arg(5).arg(5).arg(QStringLiteral("1402/03/01")).arg(1) +
    Rows.arg(QStringLiteral("(1, 501, 5, 1, 1, 10, 101, 1, 1000, 7, 1)")) + Confirm.arg(1).arg(5) +
    Head.arg(1).arg(2).arg(2).arg(QStringLiteral("1402/03/01")).arg(1) +
    Rows.arg(QStringLiteral(
        "(1, 201, 2, 1, 1, 10, 101, 1, 1000, 900000, 1), (1, 202, 2, 2, 1, 11, 101, 1, 1000, "
        "800000, 1), (1, 203, 2, 3, 1, 12, 101, 1, 1000, 500, 1), (1, 204, 2, 4, 1, 10, 102, 1, "
        "1000, 50, 1)")) +
    Head.arg(2).arg(9).arg(1).arg(QStringLiteral("1402/03/01")).arg(1) +
    Rows.arg(QStringLiteral("(2, 901, 9, 1, 1, 10, 101, 1, 1000, 300, 1)")) +
    Head.arg(1).arg(3).arg(3).arg(QStringLiteral("1402/04/01")).arg(1) +
    Rows.arg(QStringLiteral("(1, 301, 3, 1, 1, 11, 101, 1, 1000, 810000, 1)"));

// A sale row of 1402/02/20 (before declaration 2) priced from row 3 of declaration 2.
const QString Sale = QStringLiteral(
    "INSERT INTO Sal.Tbl_HeadDocument (Company, RecNo, FiscalYear, DocumentNo, IndexDocument, DocumentDate,"
    " RefForm, RefProcess, RefCustomer, IndexStatus) VALUES (1, 700, '1402/01/01', 1, 3002, '1402/02/20', "
    "11, 1,"
    " 1, 1);"
    "INSERT INTO Sal.Tbl_DetailDocument (Company, DRecNo, RefRecNo, Row, KindOfService, RNObject, RNScruple, "
    "Qty,"
    " PriQty, Rate, DIndexStatus, RefSalePrice) VALUES (1, 7001, 700, 1, 1, 12, 101, 1, 1, 500, 1, 203);");

const QString Used = QStringLiteral("رکورد انتخابی استفاده شده است.");
const QString NotAbove = QStringLiteral("فی جدید باید بیشتر از صفر باشد.");
const QString Later = QStringLiteral("برای کالای \"1002 مهره\" اعلامیه قیمت به شماره \"3\" صادر شده است.");

// The rates of a declaration's rows, "row:rate" in row order.
QString fRates(int recNo, int company = 1)
{
    return fValue(QStringLiteral("SELECT string_agg(Row || ':' || Rate::float8, ' ' ORDER BY Row) FROM "
                                 "Sal.Tbl_DetailSalePrice WHERE Company = ? AND RefRecNo = ?"),
                  {company, recNo});
}

// The outcome as lines "row:old>new:changed:reason", or the refusal's message.
QString fOutcome(const BulkTarget &target, const BulkChange &change, bool apply)
{
    try {
        QStringList lines;
        for (const BulkLine &line : fBulkChange(target, change, apply))
            lines << QStringLiteral("%1:%2>%3:%4:%5")
                         .arg(line.row)
                         .arg(line.oldRate.toString(), line.newRate.toString())
                         .arg(line.changed ? 1 : 0)
                         .arg(line.reason);
        return lines.join(u'|');
    } catch (const SqlError &e) {
        return e.text.section(u'\n', 0, 0).section(QStringLiteral("ERROR:"), -1).trimmed();
    }
}

Money fM(const char *text)
{
    return Money::fromText(QString::fromLatin1(text)).value();
}

BulkChange fPercentOfLast(const char *percent, int mode = 1)
{
    BulkChange change;
    change.percent = true;
    change.basis = BulkBasis::LastPrice;
    change.amount = fM(percent);
    change.round = true;
    change.roundBase = fM("10000");
    change.roundMode = mode;
    return change;
}

BulkTarget fStored(int recNo)
{
    BulkTarget target;
    target.recNo = recNo;
    return target;
}
} // namespace

// The bulk price change: what it computes (the worked cases, the last price of the same unit and currency
// only, strictly earlier), which rows it leaves and why (not temporary, used by a sale, held by a later
// declaration, a price that would not be above zero), that the preview writes nothing and the change writes
// what the preview showed in one statement, into the row history; rights and companies as the server holds
// them; the window's question before anything is written.
class tst_SalePriceBulk : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        QVERIFY(fRun(Masters));
        pAddUser(Clerk, QStringLiteral("فروشنده"), Password, {3115, 3116, 3117, 3181});
        pAddUser(Viewer, QStringLiteral("بیننده"), Password, {3115});
        pAddUser(Stranger, QStringLiteral("غریبه"), Password, {3115, 3116, 3117, 3181}, 2);
        pAddUser(Second, QStringLiteral("فروشنده دوم"), Password, {3115, 3116, 3117, 3181});
        ScriptedResponder::start();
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
        QVERIFY(fRunAsSteps(
            QStringLiteral("DELETE FROM Sal.Tbl_DetailDocument; DELETE FROM Sal.Tbl_HeadDocument;")));
        QVERIFY(fRun(QStringLiteral("TRUNCATE Sal.Tbl_HeadSalePrice, Sal.Tbl_DetailSalePrice, "
                                    "Sal.Tbl_DetailSalePrice_Object, Sal.Tbl_TempSalePrice CASCADE;")));
        QVERIFY(fRun(Declarations));
        QVERIFY(fRunAsSteps(Sale));
        Session.CompanyCode = 1;
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        ScriptedResponder::clear();
    }

    // The worked cases on one scratch row of item 10 in unit 101 dated 1402/03/01 (its current price 800,000,
    // the last confirmed price before that day 1,234,567: not declaration 5's of the same day, nor the dollar
    // one).
    void computed_data()
    {
        QTest::addColumn<bool>("decrease");
        QTest::addColumn<int>("kind"); // 1 amount, 2 percent
        QTest::addColumn<int>("basis");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<int>("mode"); // -1 no rounding
        QTest::addColumn<QString>("base");
        QTest::addColumn<int>("valuta");
        QTest::addColumn<QString>("expected");
        QTest::newRow("10% of the last price") << false << 2 << 1 << "10" << -1 << "" << 1 << "1358023.7";
        QTest::newRow("and rounded up") << false << 2 << 1 << "10" << 1 << "10000" << 1 << "1360000";
        QTest::newRow("and rounded down") << false << 2 << 1 << "10" << 2 << "10000" << 1 << "1350000";
        QTest::newRow("and rounded to the nearest")
            << false << 2 << 1 << "10" << 0 << "10000" << 1 << "1360000";
        QTest::newRow("an amount off the current price")
            << true << 1 << 2 << "50000" << -1 << "" << 1 << "750000";
        QTest::newRow("a fixed price rounded up")
            << false << 1 << 3 << "99999" << 1 << "10000" << 1 << "100000";
        QTest::newRow("a fixed price whatever the direction")
            << true << 1 << 3 << "99999" << -1 << "" << 1 << "99999";
        QTest::newRow("a fixed price even as a percentage")
            << false << 2 << 3 << "99999" << -1 << "" << 1 << "99999";
        QTest::newRow("no amount only rounds") << false << 2 << 1 << "" << 2 << "300000" << 1 << "600000";
        QTest::newRow("a half base rounds away from zero")
            << false << 1 << 2 << "50000" << 0 << "100000" << 1 << "900000";
        QTest::newRow("rounding without a base rounds to a whole")
            << false << 1 << 2 << "0.6" << 0 << "" << 1 << "800001";
        QTest::newRow("the last dollar price in dollars")
            << false << 2 << 1 << "10" << -1 << "" << 2 << "108.9";
    }
    void computed()
    {
        QFETCH(bool, decrease);
        QFETCH(int, kind);
        QFETCH(int, basis);
        QFETCH(QString, amount);
        QFETCH(int, mode);
        QFETCH(QString, base);
        QFETCH(int, valuta);
        QFETCH(QString, expected);
        QCOMPARE(fUserMessage(QStringLiteral("INSERT INTO Sal.Tbl_TempSalePrice (Company, UserID, Row, "
                                             "DRecNo, KindOfService, RefObject,"
                                             " RefScruple, LowQty, HighQty, Rate, IndexTypePrice) VALUES (1, "
                                             "?, 1, 0, 1, 10, 101, 1, 10,"
                                             " 800000, 1)"),
                              {Clerk}),
                 QString());
        BulkTarget target;
        target.scratch = true;
        target.startDate = QStringLiteral("1402/03/01");
        target.valuta = valuta;
        BulkChange change;
        change.decrease = decrease;
        change.percent = kind == 2;
        change.basis = BulkBasis(basis);
        change.amount = amount.isEmpty() ? Money() : Money::fromText(amount).value();
        change.round = mode >= 0;
        change.roundMode = qMax(mode, 0);
        change.roundBase = base.isEmpty() ? Money() : Money::fromText(base).value();
        const QList<BulkLine> lines = fBulkChange(target, change, true);
        QCOMPARE(lines.size(), 1);
        QCOMPARE(lines[0].newRate.toString(), expected);
        QCOMPARE(lines[0].reason, QString());
        QCOMPARE(
            fValue(QStringLiteral("SELECT Rate::text FROM Sal.Tbl_TempSalePrice WHERE UserID = ?"), {Clerk}),
            Money::fromText(expected).value().toString() == expected
                ? fValue(QStringLiteral("SELECT ?::numeric(19,4)::text"), {expected})
                : QString());
    }

    // The stored declaration: only the row that may change does; each other says why; the preview writes
    // nothing, the change writes exactly what the preview showed, and the row history keeps the price before.
    void storedRows()
    {
        const QString expected =
            QStringLiteral("1:900000>1360000:1:|2:800000>880000:0:%1|3:500>0:0:%2|4:50>0:0:%3")
                .arg(Later, Used, NotAbove);
        const QString before = fRates(2);
        const QString history =
            fValue(QStringLiteral("SELECT coalesce(max(id_no), 0) FROM Tbl_Main_HistoryLog"));
        QCOMPARE(fOutcome(fStored(2), fPercentOfLast("10"), false), expected);
        QCOMPARE(fRates(2), before);
        QCOMPARE(fOutcome(fStored(2), fPercentOfLast("10"), true), expected);
        QCOMPARE(fRates(2), QStringLiteral("1:1360000 2:800000 3:500 4:50"));
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(sql_user || ' ' || (row_value -> 0 ->> 'rate'), "
                                       "',') FROM Tbl_Main_HistoryLog "
                                       "WHERE id_no > ? AND table_name = 'sal.tbl_detailsaleprice' AND "
                                       "action_type = 2 AND row_keys @> "
                                       "'[{\"company\": 1, \"drecno\": 201}]'"),
                        {history}),
                 fRoleName(1, Clerk) + QStringLiteral(" 900000.0000"));
        // Only the changed row was written.
        QCOMPARE(
            fValue(QStringLiteral("SELECT count(*) FROM Tbl_Main_HistoryLog WHERE id_no > ? AND table_name = "
                                  "'sal.tbl_detailsaleprice'"),
                   {history}),
            QStringLiteral("1"));
    }

    // A confirmed declaration keeps every price; so does a decrease to nothing.
    void rowsLeft_data()
    {
        QTest::addColumn<int>("recNo");
        QTest::addColumn<int>("basis");
        QTest::addColumn<bool>("decrease");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("expected");
        QTest::newRow("confirmed") << 1 << 2 << false << "10"
                                   << QStringLiteral(
                                          "1:1234567>1358023.7:0:ردیف در وضعیت \"تایید\" است و تغییر نمی "
                                          "کند.|2:800000>880000:0:ردیف در وضعیت \"تایید\" است و تغییر نمی "
                                          "کند.");
        QTest::newRow("a hundred percent off")
            << 3 << 2 << true << "100" << QStringLiteral("1:810000>0:0:") + NotAbove;
    }
    void rowsLeft()
    {
        QFETCH(int, recNo);
        QFETCH(int, basis);
        QFETCH(bool, decrease);
        QFETCH(QString, amount);
        QFETCH(QString, expected);
        BulkChange change;
        change.basis = BulkBasis(basis);
        change.decrease = decrease;
        change.amount = Money::fromText(amount).value();
        const QString before = fRates(recNo);
        QCOMPARE(fOutcome(fStored(recNo), change, true), expected);
        QCOMPARE(fRates(recNo), before);
    }

    // Refused whole, nothing written: a percentage over 100, a base of rounding not above zero, a user
    // without the edit right, another company named by its own user or a declaration of another company, no
    // declaration at all.
    void refused_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<int>("company");
        QTest::addColumn<int>("recNo");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("over 100 percent") << Clerk << 1 << 2 << "100.5"
                                          << ""
                                          << "مقدار درصد بیش از 100 است.";
        QTest::newRow("a negative base") << Clerk << 1 << 2 << "10"
                                         << "-5"
                                         << "مبنای گرد کردن باید بیشتر از صفر باشد.";
        QTest::newRow("without the edit right") << Viewer << 1 << 2 << "10"
                                                << ""
                                                << "permission denied: right 3117 of company 1 is not held";
        QTest::newRow("another company's declaration") << Stranger << 2 << 2 << "10"
                                                       << ""
                                                       << "اعلامیه قیمت یافت نشد.";
        QTest::newRow("naming another company") << Stranger << 1 << 2 << "10"
                                                << ""
                                                << "permission denied: company 1 is not the session's";
        QTest::newRow("no such declaration") << Clerk << 1 << 77 << "10"
                                             << ""
                                             << "اعلامیه قیمت یافت نشد.";
    }
    void refused()
    {
        QFETCH(int, user);
        QFETCH(int, company);
        QFETCH(int, recNo);
        QFETCH(QString, amount);
        QFETCH(QString, base);
        QFETCH(QString, refusal);
        QCOMPARE(fConnectAs(user == Stranger ? 2 : 1, user, Password), QString());
        Session.CompanyCode = company;
        BulkChange change = fPercentOfLast(amount.toLatin1().constData());
        if (!base.isEmpty()) change.roundBase = Money::fromText(base).value();
        const QString before = fRates(2) + fRates(9, 2);
        QCOMPARE(fOutcome(fStored(recNo), change, true), refusal);
        Session.CompanyCode = 1;
        QCOMPARE(fRates(2) + fRates(9, 2), before);
    }

    // The rows stay the server's: a user's role writes them neither directly nor with a rule switched off by
    // hand, and the installation role's direct change of a used row is refused by the row's own rule.
    void heldForEveryWriter()
    {
        QCOMPARE(fUserMessage(QStringLiteral(
                     "SELECT set_config('main.rules_off', 'TableRights.sal.tbl_detailsaleprice', "
                     "false)")),
                 QString());
        QCOMPARE(
            fUserMessage(QStringLiteral("UPDATE Sal.Tbl_DetailSalePrice SET Rate = 1 WHERE DRecNo = 201")),
            QStringLiteral("permission denied for table tbl_detailsaleprice"));
        QCOMPARE(fUserMessage(QStringLiteral(
                     "SELECT Main.SP_SwitchRule('TableRights.sal.tbl_detailsaleprice', true)")),
                 QStringLiteral("permission denied for function sp_switchrule"));
        pRestoreInstallation();
        QVERIFY(!fRun(QStringLiteral(
            "UPDATE Sal.Tbl_DetailSalePrice SET Rate = 1 WHERE Company = 1 AND DRecNo = 203")));
        QCOMPARE(fRates(2), QStringLiteral("1:900000 2:800000 3:500 4:50"));
    }

    // Scratch rows: only the session user's own, and of them not a confirmed one nor one a sale row names;
    // the other clerk's rows stay as they are.
    void scratchRows()
    {
        const QString insert = QStringLiteral("INSERT INTO Sal.Tbl_TempSalePrice (Company, UserID, Row, "
                                              "DRecNo, KindOfService, RefObject, RefScruple,"
                                              " LowQty, HighQty, Rate, IndexTypePrice, DIndexStatus) VALUES "
                                              "(1, %1, 1, 0, 1, 10, 101, 1, 10, 1000, 1,"
                                              " 1), (1, %1, 2, 0, 1, 11, 101, 1, 10, 2000, 1, 2), (1, %1, 3, "
                                              "203, 1, 12, 101, 1, 10, 500, 1, 1)");
        QCOMPARE(fConnectAs(1, Second, Password), QString());
        QCOMPARE(fUserMessage(insert.arg(Second)), QString());
        // Scratch rows are the session's: the clerk's are written in the session that changes them.
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        QCOMPARE(fUserMessage(insert.arg(Clerk)), QString());
        BulkTarget target;
        target.scratch = true;
        target.startDate = QStringLiteral("1402/05/01");
        target.valuta = 1;
        BulkChange change;
        change.percent = false;
        change.basis = BulkBasis::CurrentPrice;
        change.amount = fM("50000");
        QCOMPARE(fOutcome(target, change, true),
                 QStringLiteral("1:1000>51000:1:|2:2000>52000:0:ردیف در وضعیت \"تایید\" است و تغییر نمی کند.|"
                                "3:500>50500:0:") +
                     Used);
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT string_agg(UserID || ':' || Row || ':' || Rate::float8, ' ' ORDER BY "
                     "UserID, Row) FROM Sal.Tbl_TempSalePrice")),
                 QStringLiteral("2:1:51000 2:2:2000 2:3:500 5:1:1000 5:2:2000 5:3:500"));
    }

    // Two writers at once: a change of the declaration's rows holds its lock, and the bulk change waits for
    // it and then works on the price that writer left, not on the one it read before.
    void twoWriters()
    {
        const QSqlDatabase db = QSqlDatabase::database(TestDatabase::Installation, false);
        QVERIFY(fExecText(db, QStringLiteral("BEGIN; UPDATE Sal.Tbl_DetailSalePrice SET Rate = 1000000 WHERE "
                                             "Company = 1 AND DRecNo = 201;"))
                    .ok());
        const QString outcome = fSecondSessionAfterWait(
            1, Second, Password,
            QStringLiteral(
                "SELECT count(*) FROM Sal.SP_BulkSalePrice(1, 2, false, NULL, 0, 0, 0, 0, false, true, 2, "
                "10, false, NULL, 0, true)"),
            [&] { return fExecText(db, QStringLiteral("COMMIT")).ok(); });
        QCOMPARE(outcome, QStringLiteral("done"));
        QCOMPARE(fRates(2), QStringLiteral("1:1100000 2:800000 3:500 4:55"));
    }

    // The window: a percentage over 100 is refused at the field; OK shows the preview and asks, and only a
    // yes writes.
    void window()
    {
        TForm_Sal_SetPrice form;
        BulkTarget target = fStored(2);
        form.pSetTarget(target, QStringLiteral("ریال"));
        QVERIFY(!form.ComboBox_Declaration->isVisibleTo(&form));
        form.MyEdit_Amount->setText(QStringLiteral("120"));
        form.AclOk->trigger();
        QCOMPARE(ScriptedResponder::shownTexts().join(u'|'), QStringLiteral("مقدار درصد بیش از 100 است."));
        form.MyEdit_Amount->setText(QStringLiteral("10"));
        form.CheckBox_Round->setChecked(true);
        QCOMPARE(form.MyEdit_Base->text(), QStringLiteral("10,000"));
        form.ComboBox_RoundMode->setCurrentIndex(1);
        ScriptedResponder::clear();
        ScriptedResponder::queueAnswer(QStringLiteral("No"));
        form.AclOk->trigger();
        QCOMPARE(form.ADO_Preview->rowCount(), 4);
        QVERIFY2(ScriptedResponder::shownTexts().join(u'|').contains(QStringLiteral("قیمت 1 سطر از 4 سطر")),
                 qPrintable(ScriptedResponder::shownTexts().join(u'|')));
        QCOMPARE(fRates(2), QStringLiteral("1:900000 2:800000 3:500 4:50"));
        ScriptedResponder::clear();
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        form.AclOk->trigger();
        QCOMPARE(form.fChangedCount(), 1);
        QCOMPARE(fRates(2), QStringLiteral("1:1360000 2:800000 3:500 4:50"));

        // A fixed price takes an amount, never a percentage.
        TForm_Sal_SetPrice other;
        other.RadioButton_FixedPrice->setChecked(true);
        QVERIFY(other.RadioButton_Amount->isChecked());
        QVERIFY(!other.RadioButton_Percent->isEnabled());
        // Opened alone, it offers the temporary declarations of the company.
        QCOMPARE(other.ComboBox_Declaration->count(), 2);
    }
};

QTEST_MAIN(tst_SalePriceBulk)
#include "tst_salepricebulk.moc"
