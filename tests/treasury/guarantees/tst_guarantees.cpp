#include "../../accounting/vouchers/VoucherTestSupport.h"
#include "../TreasuryEntries.h"
#include "../core/ArticleFixture.h"
#include "FormMessages.h"
#include "TestDatabase.h"
#include "TwoSessions.h"
#include "UserRoles.h"
#include "controls/MyEdit.h"
#include "core/Unit_Exr_ExchequerCircuit.h"
#include "core/Unit_Exr_Functions.h"
#include "data/Session.h"
#include "data/Unit_Transactions.h"
#include "forms/ScriptedResponder.h"
#include "guarantees/Unit_Exr_Guarantees.h"
#include "guarantees/Unit_Exr_Warranty.h"
#include "guarantees/Unit_Exr_WarrantyKind.h"
#include "session/Unit_DM_Main.h"

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRadioButton>
#include <QTest>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
const QString Year = VoucherTest::Year;
const QList<int> LetterRights{285, 286, 287, 288, 290, 291, 292, 294, 295, 296, 297, 300, 301, 302, 303,
                              305, 306, 307, 308, 310, 311, 312, 315, 316, 317, 318, 764, 765, 767};
enum User
{
    Treasurer = 2,
    Treasurer2 = 3,
    Clerk = 4,     // no treasury right
    Outsider = 5,  // the letters' rights, but neither the bank account nor a cash box
    Opener = 6,    // only the opening balances' rights
    OpenerOut = 7, // the opening balances' rights, but not the bank account
};
constexpr int Party = 601;
constexpr int Bank = 11;
constexpr int Box = 1;
constexpr int IssuingBank = 1;

QString jsonRow(const QVariantMap &row)
{
    QJsonObject object;
    for (auto it = row.cbegin(); it != row.cend(); ++it)
        object.insert(it.key().toLower(), QJsonValue::fromVariant(it.value()));
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

QVariantMap head(int kind, const QString &date = QStringLiteral("1403/03/01"))
{
    QVariantMap h{{QStringLiteral("FiscalYear"), Year},
                  {QStringLiteral("IndexDocument"), kind},
                  {QStringLiteral("DocumentDate"), date}};
    if (kind != 229) h.insert(QStringLiteral("RNPersona"), Party);
    if (kind == 220 || kind == 226 || kind == 229) h.insert(QStringLiteral("RNAccountBank"), Bank);
    if (kind >= 225 && kind <= 228) h.insert(QStringLiteral("RNCash"), Box);
    if (kind == 225) h.insert(QStringLiteral("RNBank"), IssuingBank);
    return h;
}

// A letter given or received: 5,000,000 rials, 10 % blocked when given.
QVariantMap letter(const QString &number, qint64 amount = 5000000, double percent = 10, qint64 block = 500000)
{
    return {{QStringLiteral("AggreementNumber"), number},
            {QStringLiteral("AgreementDate"), QStringLiteral("1403/03/01")},
            {QStringLiteral("ExpirationDate"), QStringLiteral("1403/09/01")},
            {QStringLiteral("Num"), amount},
            {QStringLiteral("RateValuta"), 1},
            {QStringLiteral("DRNValuta"), 801},
            {QStringLiteral("BlockedPrecent"), percent},
            {QStringLiteral("PriceBlock"), block}};
}

// A follow-up of a letter: its number and description; an extension's change (index 1 date, 2 amount,
// 3 both; direction 1 up, 2 down).
QVariantMap followUp(const QString &number, int index = 0, int direction = 0, qint64 amount = 0,
                     qint64 block = 0, const QString &expiry = {})
{
    QVariantMap line{{QStringLiteral("AggreementNumber"), number},
                     {QStringLiteral("Des"), QStringLiteral("شرح")}};
    if (index) {
        line.insert(QStringLiteral("AdvertIndex"), index);
        line.insert(QStringLiteral("AdvertNo"), direction);
        line.insert(QStringLiteral("Num"), amount);
        line.insert(QStringLiteral("PriceBlock"), block);
        line.insert(QStringLiteral("ExpirationDateReNew"), expiry);
    }
    return line;
}

// The bank account's free balance, as the database keeps it (opening amount included).
QString freeBalance()
{
    return fValue(QStringLiteral("SELECT (Exr.Fun_OpeningBalance(1, 1::smallint, 11, 801)"
                                 " + coalesce((SELECT Movement FROM Exr.Tbl_KeptBalance WHERE Company = 1"
                                 " AND IsBank = 1 AND RefAccount = 11), 0))::numeric(19,0)"));
}

QString unbalancedKept()
{
    return fValue(QStringLiteral("SELECT count(*) FROM Exr.Fun_RecomputeBalances(1) WHERE Kept <> Computed"));
}

QString position(const QString &number, const QString &side)
{
    return fValue(QStringLiteral("SELECT coalesce(dbo.Fun_Exr_PosWarranty(1, ?, 0, ?)::text, '-')"),
                  {number, side});
}

// Whether a document's articles balance (debits equal credits, each on an account) and its state.
QString balanced(int recNo)
{
    return fValue(
        QStringLiteral("SELECT (sum(Debtor) = sum(Creditor) AND bool_and(RNMoein IS NOT NULL))::text"
                       " || ' ' || (SELECT IndexState FROM Tbl_Exr_HeadDocument WHERE RecNo = ?)"
                       " FROM Tbl_Exr_DetailAccounting WHERE RefRecNo = ?"),
        {recNo, recNo});
}
} // namespace

// Guarantee letters along their life, held by the server for every writer: a letter is known by company,
// side and number; a given letter's blocked deposit leaves the bank account's kept balance and comes back
// by its return or due, in the same save; a follow-up takes only a letter its list offers, checked again
// under the letter's lock.
class tst_Guarantees : public QObject
{
    Q_OBJECT

    std::unique_ptr<TDM_Main> dm;

    void as(int user)
    {
        QCOMPARE(fConnectAs(1, user, Password), QString());
        Session.UserCode = user;
    }

    static QString save(const QVariantMap &header, const QVariantMap &line, int *recNo = nullptr,
                        int company = 1)
    {
        try {
            TransactionScope transaction;
            QSqlQuery q(QSqlDatabase::database(Connection::Main, false));
            q.prepare(QStringLiteral("SELECT RecNo FROM Exr.SP_SaveDocument(?, ?::jsonb, ?::jsonb, NULL)"));
            q.addBindValue(company);
            q.addBindValue(jsonRow(header));
            q.addBindValue(QString(u'[' + jsonRow(line) + u']'));
            if (!q.exec()) return message(q.lastError());
            q.next();
            if (recNo) *recNo = q.value(0).toInt();
            transaction.commit();
        } catch (const SqlError &e) {
            return QString::fromUtf8(e.what());
        }
        return {};
    }

    // A call of the opening-balance window's save or delete, its refusal or empty.
    static QString opening(const QString &sql, const QVariantList &values, QString *value = nullptr)
    {
        try {
            TransactionScope transaction;
            QSqlQuery q(QSqlDatabase::database(Connection::Main, false));
            q.prepare(sql);
            for (const QVariant &v : values)
                q.addBindValue(v);
            if (!q.exec()) return message(q.lastError());
            if (value && q.next()) *value = q.value(0).toString();
            transaction.commit();
        } catch (const SqlError &e) {
            return QString::fromUtf8(e.what());
        }
        return {};
    }

    static QString remove(int recNo)
    {
        try {
            TransactionScope transaction;
            pTakeBackEntries(recNo);
            pExrDeleteDocument(recNo);
            transaction.commit();
        } catch (const SqlError &e) {
            QString text = QString::fromUtf8(e.what());
            if (text.startsWith(QStringLiteral("ERROR:"))) text = text.mid(6).trimmed();
            return text.section(u'\n', 0, 0).trimmed();
        }
        return {};
    }

    // The server's message alone, without its level and context.
    static QString message(const QSqlError &error)
    {
        QString text = error.databaseText().isEmpty() ? error.text() : error.databaseText();
        if (text.startsWith(QStringLiteral("ERROR:"))) text = text.mid(6).trimmed();
        return text.section(u'\n', 0, 0).trimmed();
    }

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        Session.FiscalYearStart = Year;
        QVERIFY(VoucherTest::fSetUpYear());
        QVERIFY(VoucherTest::fSetUpKolChart());
        QVERIFY(fSetUpArticleChart());
        QVERIFY(fRun(QStringLiteral(
            "UPDATE Tbl_Acc_DefineAccountBank SET DateOpen = '1403/01/05', Num = 10000000 WHERE RecNo = 11;"
            "INSERT INTO Tbl_Acc_StockCash (Company, RecNo, RefCash, RefValuta, Num, RateValuta, Stock, "
            "Active)"
            " VALUES (1, 1, 1, 801, 0, 1, 0, 1);"
            "INSERT INTO Tbl_Acc_DefineMoein (Company, RecNo, CodeMoein, NameMoein, RefTotal, Formal, "
            "IsDetection) VALUES (1, 18, '1108', 'سپرده ضمانت نامه', 1, '', 0),"
            " (1, 19, '1109', 'ضمانت نامه های پرداختی', 1, '{2}{3}', 0),"
            " (1, 20, '1110', 'طرف ضمانت نامه های پرداختی', 1, '{2}{3}', 0),"
            " (1, 21, '1111', 'ضمانت نامه های دریافتی', 1, '{2}{3}', 0),"
            " (1, 22, '1112', 'طرف ضمانت نامه های دریافتی', 1, '{2}{3}', 0);"
            "INSERT INTO Tbl_Exr_DefineOperation (Company, RecNo, Id_OperationConsts, NameOperation, RNMoein,"
            " IsDefault) VALUES (1, 40, 29, 'سپرده', 18, 1), (1, 41, 30, 'ضمانت نامه پرداختی', 19, 1),"
            " (1, 42, 31, 'طرف', 20, 1), (1, 43, 32, 'ضمانت نامه دریافتی', 21, 1), (1, 44, 33, 'طرف', 22, "
            "1)")));
        pAddUser(Treasurer, QStringLiteral("خزانه دار"), Password, LetterRights);
        pAddUser(Treasurer2, QStringLiteral("خزانه دار دو"), Password, LetterRights);
        pAddUser(Clerk, QStringLiteral("کارمند"), Password);
        pAddUser(Outsider, QStringLiteral("بیرونی"), Password, LetterRights);
        pAddUser(Opener, QStringLiteral("استقرار"), Password, {112, 113, 114, 116, 117, 118});
        pAddUser(OpenerOut, QStringLiteral("استقرار دو"), Password, {112, 113, 114});
        QVERIFY(fRun(QStringLiteral(
            "UPDATE Tbl_Main_DefineUser SET RNPersona = 501 WHERE UserID IN (2, 3, 6);"
            "UPDATE Tbl_Acc_DefineCashier SET StartDate = '1400/01/01';"
            "INSERT INTO Tbl_Acc_DefineCash (Company, RecNo, CodeCash, NameCash) VALUES (1, 2, 'C02', 'دو');"
            "INSERT INTO Tbl_Acc_StockCash (Company, RecNo, RefCash, RefValuta, Num, RateValuta, Stock, "
            "Active)"
            " VALUES (1, 2, 2, 801, 0, 1, 0, 1);"
            "INSERT INTO Tbl_Acc_AccessAccountBank (Company, RecNo, RefAccount, UserID) VALUES (1, 1, 11, 2),"
            " (1, 2, 11, 3), (1, 3, 11, 6);"
            "INSERT INTO Tbl_Main_FiscalYearNumber (Company, RecNo, StartFiscalYear, Automatic, StartNumber,"
            " EndNumber) VALUES (1, 1, '1403/01/01', 1, 1, 999999);"
            "INSERT INTO Tbl_Main_DocumentNumber (Company, RecNo, IndexDocument) VALUES (1, 1, 220), (1, 1, "
            "222)")));
        Session.FiscalYearEnd = QStringLiteral("1403/12/30");
        Session.FiscalYearNo = 9001;
        Session.TodaySolar = QStringLiteral("1403/03/01");
        dm = std::make_unique<TDM_Main>();
        ScriptedResponder::start();
    }

    void cleanupTestCase()
    {
        dm.reset();
        pRestoreInstallation();
        pDropRoles();
        TestDatabase::pDrop();
    }

    void init()
    {
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral("TRUNCATE Tbl_Exr_HeadDocument, Exr.Tbl_KeptBalance CASCADE;"
                                    "DELETE FROM Tbl_Exr_WarrantyKind")));
    }

    // A letter given with a 10 % deposit, extended by 2,000,000 with 200,000 more blocked, then closed by
    // its return or its due: the bank's free balance at each step, the letter's position and balanced
    // articles; deleting the closing document blocks the deposit again.
    void aGivenLetterThroughItsLife_data()
    {
        QTest::addColumn<int>("closing");
        // The closing document's articles: the deposit back into the account, the memorandum pair reversed.
        QTest::addColumn<QString>("articles");
        const QString back = QStringLiteral("C 18 0 700000, D 12 11 700000, C 19 601 7000000, D 20 601 7000000");
        QTest::newRow("returned") << 222 << back;
        QTest::newRow("fallen due") << 229 << back;
    }
    void aGivenLetterThroughItsLife()
    {
        QFETCH(int, closing);
        QFETCH(QString, articles);
        as(Treasurer);
        QCOMPARE(freeBalance(), QStringLiteral("10000000"));
        int given = 0, extended = 0, closed = 0;
        QCOMPARE(save(head(220), letter(QStringLiteral("G-1")), &given), QString());
        QCOMPARE(freeBalance(), QStringLiteral("9500000"));
        QCOMPARE(balanced(given), QStringLiteral("true 3"));
        QCOMPARE(fArticlesOf(given),
                 QStringLiteral("D 18 0 500000, C 12 11 500000, D 19 601 5000000, C 20 601 5000000"));
        QCOMPARE(save(head(221, QStringLiteral("1403/04/01")),
                      followUp(QStringLiteral("G-1"), 3, 1, 2000000, 200000, QStringLiteral("1403/12/01")),
                      &extended),
                 QString());
        QCOMPARE(freeBalance(), QStringLiteral("9300000"));
        QCOMPARE(balanced(extended), QStringLiteral("true 3"));
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT Num::numeric(19,0) || ' ' || PriceBlock::numeric(19,0) || ' ' || Date1"
                     " FROM Exr.Fun_Warranties(1, 'PW') WHERE AggreementNumber = 'G-1'")),
                 QStringLiteral("7000000 700000 1403/12/01"));
        QCOMPARE(position(QStringLiteral("G-1"), QStringLiteral("PW")), QStringLiteral("221"));
        QCOMPARE(save(head(closing, QStringLiteral("1403/05/01")), followUp(QStringLiteral("G-1")), &closed),
                 QString());
        QCOMPARE(freeBalance(), QStringLiteral("10000000"));
        QCOMPARE(balanced(closed), QStringLiteral("true 3"));
        QCOMPARE(fArticlesOf(closed), articles);
        // The closing line carries the letter as the server found it, whatever the writer sent.
        QCOMPARE(fValue(QStringLiteral("SELECT Num::numeric(19,0) || ' ' || PriceBlock::numeric(19,0)"
                                       " FROM Tbl_Exr_DetailDocument WHERE RefRecNo = ?"),
                        {closed}),
                 QStringLiteral("7000000 700000"));
        QCOMPARE(position(QStringLiteral("G-1"), QStringLiteral("PW")), QString::number(closing));
        QCOMPARE(unbalancedKept(), QStringLiteral("0"));
        // Closed: no further step takes it; the earlier documents stay as they are.
        QVERIFY(!save(head(221, QStringLiteral("1403/06/01")),
                      followUp(QStringLiteral("G-1"), 1, 0, 0, 0, QStringLiteral("1404/01/01")))
                     .isEmpty());
        QCOMPARE(remove(extended), QStringLiteral("ضمانت نامه در عملیات بعدی استفاده شده است."));
        QCOMPARE(remove(given), QStringLiteral("ضمانت نامه در عملیات بعدی استفاده شده است."));
        // Taking the closing document back blocks the deposit again.
        QCOMPARE(remove(closed), QString());
        QCOMPARE(freeBalance(), QStringLiteral("9300000"));
        QCOMPARE(unbalancedKept(), QStringLiteral("0"));
    }

    // The giving and extension rules, whoever writes.
    void givenLetterRules_data()
    {
        QTest::addColumn<QVariantMap>("line");
        QTest::addColumn<QString>("refusal");
        QVariantMap l = letter(QStringLiteral("G-2"));
        QTest::newRow("fine") << l << QString();
        QTest::newRow("number taken on this side")
            << letter(QStringLiteral("G-1")) << "شماره ضمانت نامه تکراری می باشد.";
        QTest::newRow("number of a received letter") << letter(QStringLiteral("R-1")) << QString();
        QTest::newRow("percentage 100") << letter(QStringLiteral("G-2"), 5000000, 100, 5000000) << QString();
        QTest::newRow("percentage 100.5")
            << letter(QStringLiteral("G-2"), 5000000, 100.5, 500000) << "درصد بلوکه نامعتبر مي باشد.";
        QTest::newRow("more blocked than the bank holds")
            << letter(QStringLiteral("G-2"), 200000000, 100, 200000000) << "موجودی حساب بانکی B01 کافی نیست";
        l.insert(QStringLiteral("AgreementDate"), QStringLiteral("1403/02/31"));
        QTest::newRow("contract before the document")
            << l << "تاریخ قرارداد نمی تواند کوچکتر از تاریخ رسید باشد.";
        l = letter(QStringLiteral("G-2"));
        l.insert(QStringLiteral("ExpirationDate"), QStringLiteral("1403/02/31"));
        QTest::newRow("expiry before the contract")
            << l << "تاریخ انقضاء نمی تواند کوچکتر از تاریخ قرار داد باشد.";
        QTest::newRow("no amount") << letter(QStringLiteral("G-2"), 0) << "تعداد ارز نامعتبر مي باشد.";
        l = letter(QStringLiteral("G-2"));
        l.insert(QStringLiteral("AggreementNumber"), QStringLiteral("  "));
        QTest::newRow("no number") << l << "شماره ضمانت نامه نامعتبر مي باشد.";
    }
    void givenLetterRules()
    {
        QFETCH(QVariantMap, line);
        QFETCH(QString, refusal);
        as(Treasurer);
        QCOMPARE(save(head(220), letter(QStringLiteral("G-1"))), QString());
        QCOMPARE(save(head(225), letter(QStringLiteral("R-1"), 1000000, 0, 0)), QString());
        QCOMPARE(save(head(220), line), refusal);
    }

    void extensionRules_data()
    {
        QTest::addColumn<QVariantMap>("line");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("articles");
        const QString g = QStringLiteral("G-1");
        QTest::newRow("neither date nor amount") << followUp(g) << QString() << QString();
        QTest::newRow("same expiry") << followUp(g, 1, 0, 0, 0, QStringLiteral("1403/09/01"))
                                     << "تاریخ انقضاء جدید باید از تاریخ قبلی بزرگتر باشد." << QString();
        QTest::newRow("one day later")
            << followUp(g, 1, 0, 0, 0, QStringLiteral("1403/09/02")) << QString() << QString();
        QTest::newRow("no direction")
            << followUp(g, 2, 0, 100, 0) << "نوع تغییر مبلغ را مشخص کنید." << QString();
        QTest::newRow("nothing changed")
            << followUp(g, 2, 1, 0, 0) << "مبلغ تغییر یافته را وارد کنید." << QString();
        QTest::newRow("lower the deposit by more than it holds")
            << followUp(g, 2, 2, 0, 500001) << "مبلغ بلوکه کاهنده بیشتر از مبلغ بلوکه ضمانت نامه می باشد."
            << QString();
        QTest::newRow("lower the deposit to nothing")
            << followUp(g, 2, 2, 0, 500000) << QString() << "C 18 0 500000, D 12 11 500000";
        QTest::newRow("lower the amount by more than the letter")
            << followUp(g, 2, 2, 5000001, 0)
            << "مبلغ ریالی تا قبل از این تمدید 5,000,000 ریال می باشد، مبلغ کاهنده وارد شده بیشتر از مبلغ "
               "ضمانت نامه می باشد."
            << QString();
        QTest::newRow("raise the amount only")
            << followUp(g, 2, 1, 1000000, 0) << QString() << "D 19 601 1000000, C 20 601 1000000";
        QVariantMap other = followUp(QStringLiteral("G-9"), 1, 0, 0, 0, QStringLiteral("1403/10/01"));
        QTest::newRow("a letter never given")
            << other << "ضمانت نامه انتخاب شده برای این عملیات قابل انتخاب نیست" << QString();
        QVariantMap noDes = followUp(g, 1, 0, 0, 0, QStringLiteral("1403/10/01"));
        noDes.insert(QStringLiteral("Des"), QString());
        QTest::newRow("no description") << noDes << "شرح نامعتبر مي باشد." << QString();
    }
    void extensionRules()
    {
        QFETCH(QVariantMap, line);
        QFETCH(QString, refusal);
        QFETCH(QString, articles);
        as(Treasurer);
        QCOMPARE(save(head(220), letter(QStringLiteral("G-1"))), QString());
        int recNo = 0;
        QCOMPARE(save(head(221, QStringLiteral("1403/04/01")), line, &recNo), refusal);
        if (refusal.isEmpty()) QCOMPARE(fArticlesOf(recNo), articles);
        QCOMPARE(unbalancedKept(), QStringLiteral("0"));
    }

    // A received letter lies in the cashier's box: extended up and down, its current amount is what the
    // cash-in brings into the bank account; the cash-in's articles balance with the party's credit.
    void aReceivedLetterCashedIn()
    {
        as(Treasurer);
        int received = 0, cashed = 0;
        QCOMPARE(save(head(225), letter(QStringLiteral("R-1"), 1000000, 0, 0), &received), QString());
        QCOMPARE(fArticlesOf(received), QStringLiteral("D 21 601 1000000, C 22 601 1000000"));
        QCOMPARE(save(head(227, QStringLiteral("1403/04/01")), followUp(QStringLiteral("R-1"), 2, 1, 200000)),
                 QString());
        QCOMPARE(save(head(227, QStringLiteral("1403/04/02")), followUp(QStringLiteral("R-1"), 2, 2, 50000)),
                 QString());
        // A date-only extension keeps the amount and sets the expiry in force.
        QCOMPARE(save(head(227, QStringLiteral("1403/04/03")),
                      followUp(QStringLiteral("R-1"), 1, 0, 0, 0, QStringLiteral("1403/09/10"))),
                 QString());
        // Not cashable before its expiry in force.
        QCOMPARE(save(head(226, QStringLiteral("1403/09/05")), followUp(QStringLiteral("R-1"))),
                 QStringLiteral("ضمانت نامه انتخاب شده برای این عملیات قابل انتخاب نیست"));
        QCOMPARE(save(head(226, QStringLiteral("1403/09/10")), followUp(QStringLiteral("R-1")), &cashed),
                 QString());
        QCOMPARE(freeBalance(), QStringLiteral("11150000"));
        QCOMPARE(balanced(cashed), QStringLiteral("true 3"));
        QCOMPARE(fArticlesOf(cashed),
                 QStringLiteral("C 21 601 1150000, D 22 601 1150000, D 12 11 1150000, C 11 601 1150000"));
        QCOMPARE(position(QStringLiteral("R-1"), QStringLiteral("RW")), QStringLiteral("226"));
        // Cashed: not returned afterwards, and its receipt stays as it is.
        QVERIFY(!save(head(228, QStringLiteral("1403/09/11")), followUp(QStringLiteral("R-1"))).isEmpty());
        QCOMPARE(remove(received), QStringLiteral("ضمانت نامه در عملیات بعدی استفاده شده است."));
        QCOMPARE(unbalancedKept(), QStringLiteral("0"));
        // The same number given is another letter.
        QCOMPARE(position(QStringLiteral("R-1"), QStringLiteral("PW")), QStringLiteral("-"));
    }

    // A received letter extended up goes back to its giver: the extension books its raise, the return the
    // memorandum pair of what the letter holds then; a returned letter takes no further step.
    void aReceivedLetterReturned()
    {
        as(Treasurer);
        int extended = 0, returned = 0;
        QCOMPARE(save(head(225), letter(QStringLiteral("R-2"), 1000000, 0, 0)), QString());
        QCOMPARE(save(head(227, QStringLiteral("1403/04/01")), followUp(QStringLiteral("R-2"), 2, 1, 200000),
                      &extended),
                 QString());
        QCOMPARE(fArticlesOf(extended), QStringLiteral("D 21 601 200000, C 22 601 200000"));
        QCOMPARE(save(head(228, QStringLiteral("1403/04/05")), followUp(QStringLiteral("R-2")), &returned),
                 QString());
        QCOMPARE(fArticlesOf(returned), QStringLiteral("C 21 601 1200000, D 22 601 1200000"));
        QCOMPARE(position(QStringLiteral("R-2"), QStringLiteral("RW")), QStringLiteral("228"));
        QVERIFY(!save(head(226, QStringLiteral("1403/09/10")), followUp(QStringLiteral("R-2"))).isEmpty());
        QCOMPARE(remove(extended), QStringLiteral("ضمانت نامه در عملیات بعدی استفاده شده است."));
        QCOMPARE(unbalancedKept(), QStringLiteral("0"));
    }

    // Rights, bank accounts and cash boxes held by the server: a user without the kind's right, one who may
    // not use the bank account or keep the box, another company, direct writes.
    void theServerHoldsRightsAndAccess_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("company");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("no right to give") << int(Clerk) << 220 << 1 << "کاربر اجازه اين عمل را ندارد";
        QTest::newRow("no right to receive") << int(Clerk) << 225 << 1 << "کاربر اجازه اين عمل را ندارد";
        QTest::newRow("a bank account not the user's")
            << int(Outsider) << 220 << 1 << "کاربر به حساب بانکی دسترسی ندارد";
        QTest::newRow("a box the user does not keep")
            << int(Outsider) << 225 << 1 << "کاربر صندوقدار این صندوق نیست";
        QTest::newRow("only opening rights") << int(Opener) << 220 << 1 << "کاربر اجازه اين عمل را ندارد";
        QTest::newRow("another company") << int(Treasurer) << 220 << 2 << "کاربر نامعتبر است";
    }
    void theServerHoldsRightsAndAccess()
    {
        QFETCH(int, user);
        QFETCH(int, kind);
        QFETCH(int, company);
        QFETCH(QString, refusal);
        as(user);
        QCOMPARE(save(head(kind), letter(QStringLiteral("X-1"), 1000000, 0, 0), nullptr, company), refusal);
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Exr_HeadDocument")), QStringLiteral("0"));
    }

    // A letter's extension or return moves its bank account's deposit: a user who may not use the account
    // can do neither, though they hold the window's rights.
    void followUpsNeedTheLettersAccount_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QVariantMap>("line");
        QTest::newRow("extend") << 221 << followUp(QStringLiteral("G-1"), 2, 1, 0, 100000);
        QTest::newRow("return") << 222 << followUp(QStringLiteral("G-1"));
    }
    void followUpsNeedTheLettersAccount()
    {
        QFETCH(int, kind);
        QFETCH(QVariantMap, line);
        as(Treasurer);
        QCOMPARE(save(head(220), letter(QStringLiteral("G-1"))), QString());
        as(Outsider);
        QCOMPARE(save(head(kind, QStringLiteral("1403/04/01")), line),
                 QStringLiteral("کاربر به حساب بانکی دسترسی ندارد"));
        QCOMPARE(freeBalance(), QStringLiteral("9500000"));
    }

    // Writing the tables by hand, or setting a session switch first, does not get round the save.
    void directWritesAreRefused()
    {
        as(Treasurer);
        QSqlQuery q(QSqlDatabase::database(Connection::Main, false));
        QVERIFY(!q.exec(
            QStringLiteral("INSERT INTO Tbl_Exr_HeadDocument (Company, RecNo, IndexDocument, FiscalYear,"
                           " DocumentDate, RNAccountBank, Accounting) VALUES (1, 99, 220, '1403/01/01',"
                           " '1403/03/01', 11, 1)")));
        QVERIFY(!q.exec(QStringLiteral("UPDATE Exr.Tbl_KeptBalance SET Movement = 1000")));
        QVERIFY(q.exec(QStringLiteral("SELECT set_config('tarvanel.trusted', '1', false)")));
        QVERIFY(!save(head(220), letter(QStringLiteral("G-1"), 200000000, 100, 200000000)).isEmpty());
        QCOMPARE(freeBalance(), QStringLiteral("10000000"));
    }

    // One treasurer extends a letter while another returns it: the return waits for the extension's lock
    // and is refused only if the letter is no longer open; here both are done in order, each on the letter
    // as the other left it, so the returned amounts are the extended ones.
    void twoSessionsOnOneLetter()
    {
        as(Treasurer);
        QCOMPARE(save(head(220), letter(QStringLiteral("G-1"))), QString());
        pRestoreInstallation();
        const auto call = [](const QVariantMap &h, const QVariantMap &l) {
            return QStringLiteral(
                       "SELECT RecNo FROM Exr.SP_SaveDocument(1, '%1'::jsonb, '[%2]'::jsonb, NULL)")
                .arg(jsonRow(h), jsonRow(l));
        };
        const QString extend = call(head(221, QStringLiteral("1403/04/01")),
                                    followUp(QStringLiteral("G-1"), 2, 1, 1000000, 100000));
        const QString ret = call(head(222, QStringLiteral("1403/04/01")), followUp(QStringLiteral("G-1")));
        QCOMPARE(fSecondOfTwoSessions(extend, ret, Treasurer, Treasurer2, Password), QStringLiteral("saved"));
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT d.Num::numeric(19,0) || ' ' || d.PriceBlock::numeric(19,0)"
                     " FROM Tbl_Exr_DetailDocument d JOIN Tbl_Exr_HeadDocument h"
                     " ON h.Company = d.Company AND h.RecNo = d.RefRecNo WHERE h.IndexDocument = 222")),
                 QStringLiteral("6000000 600000"));
        QCOMPARE(freeBalance(), QStringLiteral("10000000"));
        // Two returns of one letter at once: the second waits and is refused.
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral("TRUNCATE Tbl_Exr_HeadDocument, Exr.Tbl_KeptBalance CASCADE")));
        as(Treasurer);
        QCOMPARE(save(head(220), letter(QStringLiteral("G-1"))), QString());
        pRestoreInstallation();
        const QString errorB = fSecondOfTwoSessions(ret, ret, Treasurer, Treasurer2, Password);
        QVERIFY2(errorB.contains(QStringLiteral("ضمانت نامه انتخاب شده برای این عملیات قابل انتخاب نیست")),
                 qPrintable(errorB));
        QCOMPARE(
            fValue(QStringLiteral("SELECT count(*) FROM Tbl_Exr_HeadDocument WHERE IndexDocument = 222")),
            QStringLiteral("1"));
        QCOMPARE(freeBalance(), QStringLiteral("10000000"));
        QCOMPARE(unbalancedKept(), QStringLiteral("0"));
    }

    // Opening letters, in the opening-balance window's one save: dated before the fiscal years, under the
    // opening rights and the user's bank accounts, without articles or deposit taken, the blocked amount
    // worked out by the server; later operations find them like any other letter and then keep them.
    void openingLetters_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("before the years") << int(Opener) << "1402/05/01"
                                          << "O-1" << QString();
        QTest::newRow("inside a year") << int(Opener) << "1403/05/01"
                                       << "O-1"
                                       << "تاریخ رسید نباید در بازه سالهای مالی باشد";
        QTest::newRow("without the opening right") << int(Treasurer) << "1402/05/01"
                                                   << "O-1"
                                                   << "کاربر اجازه اين عمل را ندارد";
        QTest::newRow("a bank account not the user's") << int(OpenerOut) << "1402/05/01"
                                                       << "O-1"
                                                       << "حسـاب بــانـکـي نامعتبر مي باشد.";
        QTest::newRow("a number given in the system") << int(Opener) << "1402/05/01"
                                                      << "G-1"
                                                      << "شماره ضمانت نامه تکراری می باشد.";
    }
    void openingLetters()
    {
        QFETCH(int, user);
        QFETCH(QString, date);
        QFETCH(QString, number);
        QFETCH(QString, refusal);
        as(Treasurer);
        QCOMPARE(save(head(220), letter(QStringLiteral("G-1"))), QString());
        pRestoreInstallation();
        QVERIFY(fRun(
            QStringLiteral("UPDATE Tbl_Acc_DefineAccountBank SET DateOpen = '1402/01/01' WHERE RecNo = 11")));
        as(user);
        const QVariantMap row{{QStringLiteral("fiscalyear"), Year},
                              {QStringLiteral("documentno"), 900},
                              {QStringLiteral("documentdate"), date},
                              {QStringLiteral("rnaccountbank"), Bank},
                              {QStringLiteral("rnpersona"), Party},
                              {QStringLiteral("aggreementnumber"), number},
                              {QStringLiteral("agreementdate"), date},
                              {QStringLiteral("expirationdate"), QStringLiteral("1403/09/01")},
                              {QStringLiteral("num"), 1234567},
                              {QStringLiteral("ratevaluta"), 1},
                              {QStringLiteral("blockedprecent"), 10},
                              {QStringLiteral("des"), QStringLiteral("استقرار")}};
        QString recNo;
        const QString error = opening(
            QStringLiteral("SELECT RecNo FROM Exr.SP_SaveOpening(1, 220, ?::jsonb)"), {jsonRow(row)}, &recNo);
        pRestoreInstallation();
        QVERIFY(fRun(
            QStringLiteral("UPDATE Tbl_Acc_DefineAccountBank SET DateOpen = '1403/01/05' WHERE RecNo = 11")));
        QCOMPARE(error, refusal);
        if (!refusal.isEmpty()) return;
        QCOMPARE(
            fValue(QStringLiteral(
                       "SELECT h.Accounting || ' ' || h.SumRial::numeric(19,0) || ' ' ||"
                       " d.PriceBlock::numeric(19,0) || ' ' || (SELECT count(*) FROM"
                       " Tbl_Exr_DetailAccounting a WHERE a.RefRecNo = h.RecNo)"
                       " FROM Tbl_Exr_HeadDocument h JOIN Tbl_Exr_DetailDocument d ON d.RefRecNo = h.RecNo"
                       " WHERE h.RecNo = ?"),
                   {recNo.toInt()}),
            QStringLiteral("0 1234567 123457 0"));
        QCOMPARE(freeBalance(), QStringLiteral("9500000"));
        // Its return frees its deposit into the account; the opening letter stays as it is from then on.
        as(Treasurer);
        QCOMPARE(save(head(222), followUp(QStringLiteral("O-1"))), QString());
        QCOMPARE(freeBalance(), QStringLiteral("9623457"));
        as(Opener);
        QCOMPARE(opening(QStringLiteral("SELECT Exr.SP_DeleteOpening(1, 220, ?)"), {recNo.toInt()}),
                 QStringLiteral("ضمانت نامه در عملیات بعدی استفاده شده است."));
        // The ordinary save does not write opening letters.
        as(Treasurer);
        QVariantMap h = head(220, QStringLiteral("1402/05/01"));
        h.insert(QStringLiteral("Established"), 1);
        QVERIFY(!save(h, letter(QStringLiteral("O-2"))).isEmpty());
    }

    // An opening received letter lies in a box the user kept as cashier on its date, in a currency the box
    // holds.
    void openingReceivedLetter_data()
    {
        QTest::addColumn<int>("box");
        QTest::addColumn<int>("valuta");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("the cashier's box") << Box << 801 << QString();
        QTest::newRow("a currency the box lacks") << Box << 802 << "نوع ارز را وارد کنید.";
        QTest::newRow("another box") << 2 << 801 << "صــنــــدوق نامعتبر مي باشد.";
    }
    void openingReceivedLetter()
    {
        QFETCH(int, box);
        QFETCH(int, valuta);
        QFETCH(QString, refusal);
        as(Opener);
        const QVariantMap row{{QStringLiteral("fiscalyear"), Year},
                              {QStringLiteral("documentno"), 900},
                              {QStringLiteral("documentdate"), QStringLiteral("1402/05/01")},
                              {QStringLiteral("rncash"), box},
                              {QStringLiteral("rnvaluta"), valuta},
                              {QStringLiteral("rnpersona"), Party},
                              {QStringLiteral("drnbank"), IssuingBank},
                              {QStringLiteral("aggreementnumber"), QStringLiteral("RO-1")},
                              {QStringLiteral("agreementdate"), QStringLiteral("1402/05/01")},
                              {QStringLiteral("expirationdate"), QStringLiteral("1403/05/01")},
                              {QStringLiteral("num"), 700000},
                              {QStringLiteral("ratevaluta"), 1}};
        QCOMPARE(
            opening(QStringLiteral("SELECT RecNo FROM Exr.SP_SaveOpening(1, 225, ?::jsonb)"), {jsonRow(row)}),
            refusal);
        if (!refusal.isEmpty()) return;
        // Cashed in the system like any received letter.
        as(Treasurer);
        QCOMPARE(save(head(226, QStringLiteral("1403/05/01")), followUp(QStringLiteral("RO-1"))), QString());
        QCOMPARE(freeBalance(), QStringLiteral("10700000"));
    }

    // The dates of an opening letter, given or received, each side with its own order and words.
    void openingLetterDates_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("agreement");
        QTest::addColumn<QString>("expiry");
        QTest::addColumn<QString>("refusal");
        const QString late = QStringLiteral("تاریخ انقضاء قرارداد را وارد کنید.");
        QTest::newRow("given: expiry read first") << 220 << "1402/04/01" << "" << late;
        QTest::newRow("given: agreement before the document")
            << 220 << "1402/04/01" << "1403/05/01" << "تاریخ قرارداد نمی تواند کوچکتر از تاریخ سند باشد.";
        QTest::newRow("given: expiry before the agreement")
            << 220 << "1402/06/01" << "1402/05/20"
            << "تاریخ انقضاء قرارداد نمی تواند کوچکتر از تاریخ قرارداد باشد.";
        QTest::newRow("received: agreement read first")
            << 225 << "1402/04/01" << "" << "تاریخ قرارداد نمی تواند کوچکتر از تاریخ رسید باشد.";
        QTest::newRow("received: expiry before the agreement")
            << 225 << "1402/06/01" << "1402/05/20"
            << "تاریخ انتضاء قرارداد نمی تواند کوچکتر از تاریخ قرارداد باشد.";
        QTest::newRow("received: agreement on the receipt day") << 225 << "1402/05/01" << "1402/05/01" << "";
    }
    void openingLetterDates()
    {
        QFETCH(int, kind);
        QFETCH(QString, agreement);
        QFETCH(QString, expiry);
        QFETCH(QString, refusal);
        pRestoreInstallation();
        QVERIFY(fRun(
            QStringLiteral("UPDATE Tbl_Acc_DefineAccountBank SET DateOpen = '1402/01/01' WHERE RecNo = 11")));
        as(Opener);
        QVariantMap row{{QStringLiteral("fiscalyear"), Year},
                        {QStringLiteral("documentno"), 900},
                        {QStringLiteral("documentdate"), QStringLiteral("1402/05/01")},
                        {QStringLiteral("rnpersona"), Party},
                        {QStringLiteral("aggreementnumber"), QStringLiteral("OD-1")},
                        {QStringLiteral("agreementdate"), agreement},
                        {QStringLiteral("expirationdate"), expiry},
                        {QStringLiteral("num"), 700000},
                        {QStringLiteral("ratevaluta"), 1}};
        if (kind == 220)
            row.insert(QStringLiteral("rnaccountbank"), Bank);
        else
            row.insert({{QStringLiteral("rncash"), Box},
                        {QStringLiteral("rnvaluta"), 801},
                        {QStringLiteral("drnbank"), IssuingBank}});
        const QString error =
            opening(QStringLiteral("SELECT RecNo FROM Exr.SP_SaveOpening(1, ?, ?::jsonb)"), {kind, jsonRow(row)});
        pRestoreInstallation();
        QVERIFY(fRun(
            QStringLiteral("UPDATE Tbl_Acc_DefineAccountBank SET DateOpen = '1403/01/05' WHERE RecNo = 11")));
        QCOMPARE(error, refusal);
    }

    // Guarantee kinds: the database gives the code; a title over 50 characters or empty is refused; a kind a
    // letter names (given or received) stays; only holders of the kinds' rights write them.
    void guaranteeKinds()
    {
        as(Treasurer);
        QSqlQuery q(QSqlDatabase::database(Connection::Main, false));
        QVERIFY2(q.exec(QStringLiteral(
                     "INSERT INTO Tbl_Exr_WarrantyKind (Company, Title) VALUES (1, 'حسن انجام کار')"
                     " RETURNING Id")),
                 qPrintable(q.lastError().text()));
        QVERIFY(q.next());
        const int id = q.value(0).toInt();
        QVERIFY(id > 0);
        QVERIFY(!q.exec(
            QStringLiteral("INSERT INTO Tbl_Exr_WarrantyKind (Company, Title) VALUES (1, repeat('ا', 51))")));
        QVERIFY(!q.exec(QStringLiteral("INSERT INTO Tbl_Exr_WarrantyKind (Company, Title) VALUES (1, ' ')")));
        QVariantMap h = head(225);
        h.insert(QStringLiteral("WarrantyKindId"), id);
        QCOMPARE(save(h, letter(QStringLiteral("R-1"), 1000000, 0, 0)), QString());
        QVERIFY(!q.exec(QStringLiteral("DELETE FROM Tbl_Exr_WarrantyKind WHERE Id = %1").arg(id)));
        // The kinds' window lists the kind and says it stays while a letter names it.
        {
            QVERIFY(dm->CADO_DefineAccessUser());
            ScriptedResponder::clear();
            TForm_Exr_WarrantyKind kinds;
            QVERIFY(kinds.ADO_Warrantykind.locate({QStringLiteral("Id")}, {id}));
            QCOMPARE(kinds.ADO_Warrantykind.value(QStringLiteral("Title")).toString(),
                     QStringLiteral("حسن انجام کار"));
            kinds.AclDelete->trigger();
            QCOMPARE(fShownMessages(), QStringList{QStringLiteral("اين رکورد قابل حذف نمي باشد.")});
        }
        as(Clerk);
        QSqlQuery c(QSqlDatabase::database(Connection::Main, false));
        QVERIFY(!c.exec(
            QStringLiteral("INSERT INTO Tbl_Exr_WarrantyKind (Company, Title) VALUES (1, 'پیش پرداخت')")));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Exr_WarrantyKind")), QStringLiteral("1"));
    }

    // The windows: a letter given with 10 % of 1,234,567 blocked (123,457), then returned through the
    // letter the return's list offers.
    void fromTheWindows()
    {
        as(Treasurer);
        QVERIFY(dm->CADO_DefineAccessUser());
        ScriptedResponder::clear();
        TForm_Exr_Warranty give;
        QVERIFY(give.pManageForm(fExrWarrantyKind(220)));
        QCOMPARE(give.windowTitle(), QStringLiteral("پرداخت ضمانت نامه"));
        give.show();
        give.AclNew->trigger();
        QVERIFY2(give.AclOk->isEnabled(), qPrintable(fShownMessages().join(u'|')));
        give.MyEdit_DocumentDate->setText(QStringLiteral("1403/03/01"));
        give.pSetAccount(Bank);
        QCOMPARE(give.MyEdit_RateValuta->text(), QStringLiteral("1"));
        give.pSetFormal(Party);
        give.MyEdit_WarrantyNo->setText(QStringLiteral("W-1"));
        give.MyEdit_StartDate->setText(QStringLiteral("1403/03/01"));
        give.MyEdit_Date->setText(QStringLiteral("1403/09/01"));
        give.MyEdit_Num->setText(QStringLiteral("1234567"));
        give.MyEdit_CentBlock->setText(QStringLiteral("10"));
        give.pComputeAmounts();
        QCOMPARE(give.MyEdit_PriceBlock->text(), QStringLiteral("123,457"));
        give.AclOk->trigger();
        QVERIFY2(!give.AclOk->isEnabled(), qPrintable(fShownMessages().join(u'|')));
        QCOMPARE(freeBalance(), QStringLiteral("9876543"));

        TForm_Exr_Warranty ret;
        QVERIFY(ret.pManageForm(fExrWarrantyKind(222)));
        ret.show();
        ret.AclNew->trigger();
        ret.MyEdit_DocumentDate->setText(QStringLiteral("1403/04/01"));
        ret.pSetFormal(Party);
        QVERIFY(ret.fLoadWarranty(QStringLiteral("W-1")));
        QCOMPARE(ret.MyEdit_PriceBlock->text(), QStringLiteral("123,457"));
        QCOMPARE(ret.MyEdit_NameAccount->text().isEmpty(), false);
        ret.MyEdit_Des->setText(QStringLiteral("استرداد"));
        ret.AclOk->trigger();
        QVERIFY2(!ret.AclOk->isEnabled(), qPrintable(fShownMessages().join(u'|')));
        QCOMPARE(freeBalance(), QStringLiteral("10000000"));
        // A stored return still shows its letter; the letter is no longer offered.
        QCOMPARE(ret.MyEdit_WarrantyNo->text(), QStringLiteral("W-1"));
        QCOMPARE(ret.MyEdit_PriceBlock->text(), QStringLiteral("123,457"));
        ret.AclNew->trigger();
        ret.pSetFormal(Party);
        QVERIFY(!ret.fLoadWarranty(QStringLiteral("W-1")));
        ret.AclUndo->trigger();

        // Its articles are complete and balanced: the giving is temporary (3), no longer edited here.
        QCOMPARE(give.StaticText_DocumentState->text(), QStringLiteral("موقت"));
        QVERIFY(!give.AclEdit->isEnabled());
        QVERIFY(!give.AclDelete->isEnabled());
    }

    // A letter's document opens from the lists that name it (the batch voucher issue, the treasury
    // circuit) in the window of its kind; a kind without a window opens nothing.
    void openedFromTheLists()
    {
        as(Treasurer);
        QVERIFY(dm->CADO_DefineAccessUser());
        pRegisterGuarantees();
        int given = 0;
        QCOMPARE(save(head(220), letter(QStringLiteral("G-5")), &given), QString());
        ScriptedResponder::clear();
        QVERIFY(fExrShowDocument(nullptr, given, 220, true));
        QCOMPARE(ScriptedResponder::shownSummaries(), QStringList{QStringLiteral("Form: پرداخت ضمانت نامه")});
        // Not in the kind's list: nothing opens.
        QVERIFY(!fExrShowDocument(nullptr, given + 1000, 220, true));
        QVERIFY(!fExrShowDocument(nullptr, given, 216, true));
    }

    // A letter received from the window into the cashier's box, then cashed in through the letter the
    // cash-in's list offers: the bank account gains the letter's amount.
    void receiveFromTheWindows()
    {
        as(Treasurer);
        QVERIFY(dm->CADO_DefineAccessUser());
        Session.CashierPersonaNo = 501;
        ScriptedResponder::clear();
        TForm_Exr_Warranty receive;
        QVERIFY(receive.pManageForm(fExrWarrantyKind(225)));
        receive.show();
        receive.AclNew->trigger();
        QVERIFY2(receive.AclOk->isEnabled(), qPrintable(fShownMessages().join(u'|')));
        receive.MyEdit_DocumentDate->setText(QStringLiteral("1403/03/01"));
        receive.pSetCash(Box);
        receive.pSetBank(IssuingBank);
        receive.pSetValuta(801);
        receive.pSetFormal(Party);
        receive.MyEdit_WarrantyNo->setText(QStringLiteral("RW-1"));
        receive.MyEdit_StartDate->setText(QStringLiteral("1403/03/01"));
        receive.MyEdit_Date->setText(QStringLiteral("1403/03/10"));
        receive.MyEdit_Num->setText(QStringLiteral("300000"));
        receive.pComputeAmounts();
        QCOMPARE(receive.MyEdit_Rial->text(), QStringLiteral("300,000"));
        receive.AclOk->trigger();
        QVERIFY2(!receive.AclOk->isEnabled(), qPrintable(fShownMessages().join(u'|')));

        TForm_Exr_Warranty cash;
        QVERIFY(cash.pManageForm(fExrWarrantyKind(226)));
        cash.show();
        cash.AclNew->trigger();
        cash.MyEdit_DocumentDate->setText(QStringLiteral("1403/03/10"));
        cash.pSetCash(Box);
        cash.pSetFormal(Party);
        cash.pSetAccount(Bank);
        QVERIFY(cash.fLoadWarranty(QStringLiteral("RW-1")));
        QCOMPARE(cash.MyEdit_NameBank->text(), QStringLiteral("ملت"));
        cash.AclOk->trigger();
        QVERIFY2(!cash.AclOk->isEnabled(), qPrintable(fShownMessages().join(u'|')));
        QCOMPARE(freeBalance(), QStringLiteral("10300000"));
    }

    // Entering a letter's field before what it needs: the window says what comes first and goes there.
    void enteringBeforeItsTurn_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("chosen");
        QTest::addColumn<QString>("message");
        QTest::newRow("giving, no bank account") << 220 << 0 << "حساب بانکی را مشخص کنید.";
        QTest::newRow("giving, no party") << 220 << 1 << "دریافت کننده را مشخص کنید.";
        QTest::newRow("giving, both chosen") << 220 << 2 << "";
        QTest::newRow("extending, no letter") << 221 << 1 << "شماره ضمانت نامه را مشخص کنید.";
        QTest::newRow("extending, the letter chosen") << 221 << 2 << "";
    }
    void enteringBeforeItsTurn()
    {
        QFETCH(int, kind);
        QFETCH(int, chosen);
        QFETCH(QString, message);
        as(Treasurer);
        QVERIFY(dm->CADO_DefineAccessUser());
        QCOMPARE(save(head(220), letter(QStringLiteral("G-1"))), QString());
        ScriptedResponder::clear();
        TForm_Exr_Warranty form;
        QVERIFY(form.pManageForm(fExrWarrantyKind(kind)));
        form.show();
        form.AclNew->trigger();
        form.MyEdit_DocumentDate->setText(QStringLiteral("1403/04/01"));
        if (kind == 220 && chosen >= 1) form.pSetAccount(Bank);
        if (kind == 221 ? chosen >= 1 : chosen >= 2) form.pSetFormal(Party);
        if (kind == 221 && chosen >= 2) QVERIFY(form.fLoadWarranty(QStringLiteral("G-1")));
        ScriptedResponder::clear();
        QFocusEvent entering(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(kind == 220 ? form.MyEdit_Num : form.MyEdit_Des, &entering);
        QCOMPARE(fShownMessages().join(u'|'), message);
        // The window's own focusing tells nothing.
        ScriptedResponder::clear();
        QFocusEvent focused(QEvent::FocusIn, Qt::OtherFocusReason);
        QApplication::sendEvent(form.MyEdit_Des, &focused);
        QCOMPARE(fShownMessages(), QStringList());
    }

    // The extension window: a raised amount and deposit on the letter its list offers, shown again as stored
    // with its change; the due window takes the letter through its bank account and frees the deposit.
    void extendAndFallDueFromTheWindows()
    {
        as(Treasurer);
        QVERIFY(dm->CADO_DefineAccessUser());
        QCOMPARE(save(head(220), letter(QStringLiteral("G-1"))), QString());
        ScriptedResponder::clear();
        TForm_Exr_Warranty extend;
        QVERIFY(extend.pManageForm(fExrWarrantyKind(221)));
        extend.show();
        extend.AclNew->trigger();
        QVERIFY2(extend.AclOk->isEnabled(), qPrintable(fShownMessages().join(u'|')));
        extend.MyEdit_DocumentDate->setText(QStringLiteral("1403/04/01"));
        extend.pSetFormal(Party);
        QVERIFY(extend.fLoadWarranty(QStringLiteral("G-1")));
        QCOMPARE(extend.MyEdit_Date->text(), QStringLiteral("1403/09/01"));
        extend.CheckBox_Date->setChecked(true);
        extend.MyEdit_DateNew->setText(QStringLiteral("1403/12/01"));
        extend.CheckBox_Price->setChecked(true);
        extend.RadioButton_Add->setChecked(true);
        extend.MyEdit_NumNew->setText(QStringLiteral("1000000"));
        extend.MyEdit_PriceBlockNew->setText(QStringLiteral("100000"));
        extend.MyEdit_Des->setText(QStringLiteral("تمدید"));
        extend.AclOk->trigger();
        QVERIFY2(!extend.AclOk->isEnabled(), qPrintable(fShownMessages().join(u'|')));
        QCOMPARE(freeBalance(), QStringLiteral("9400000"));
        QVERIFY(extend.CheckBox_Price->isChecked());
        QCOMPARE(extend.MyEdit_PriceBlockNew->text(), QStringLiteral("100,000"));

        TForm_Exr_Warranty due;
        QVERIFY(due.pManageForm(fExrWarrantyKind(229)));
        due.show();
        due.AclNew->trigger();
        due.MyEdit_DocumentDate->setText(QStringLiteral("1403/05/01"));
        due.pSetAccount(Bank);
        QVERIFY(due.fLoadWarranty(QStringLiteral("G-1")));
        QCOMPARE(due.MyEdit_PriceBlock->text(), QStringLiteral("600,000"));
        QCOMPARE(due.MyEdit_Date->text(), QStringLiteral("1403/12/01"));
        QCOMPARE(due.MyEdit_NameFormal->text().isEmpty(), false);
        due.MyEdit_Des->setText(QStringLiteral("سررسید"));
        due.AclOk->trigger();
        QVERIFY2(!due.AclOk->isEnabled(), qPrintable(fShownMessages().join(u'|')));
        QCOMPARE(freeBalance(), QStringLiteral("10000000"));
    }
};

QTEST_MAIN(tst_Guarantees)
#include "tst_guarantees.moc"
