#include "../../accounting/vouchers/VoucherTestSupport.h"
#include "../TreasuryEntries.h"
#include "../core/ArticleFixture.h"
#include "FormMessages.h"
#include "InstrumentInput.h"
#include "ModalAction.h"
#include "PdfText.h"
#include "TestDatabase.h"
#include "TwoSessions.h"
#include "UserRoles.h"
#include "cheques/Unit_Exr_ChequeLeaves.h"
#include "cheques/Unit_Exr_DefineCheque.h"
#include "cheques/Unit_Exr_Instrument.h"
#include "cheques/Unit_Exr_PrintCheque.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "core/Unit_Exr_Functions.h"
#include "data/Session.h"
#include "data/Unit_Transactions.h"
#include "data/Unit_XlsxWriter.h"
#include "forms/ScriptedResponder.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_MultiList.h"
#include "report/ReportEngine.h"
#include "session/Unit_DM_Main.h"
#include "text/Unit_Numbers.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
const QString Year = VoucherTest::Year;
// Books, issue, due date, guarantee made ordinary, return and voiding; the export to Excel (30).
// 205: opening issues of cheques.
const QList<int> TreasurerRights{205, 232, 233, 234, 236, 237, 238, 241, 242,
                                 243, 246, 247, 248, 251, 252, 253, 256, 30};
enum User
{
    Treasurer = 2,  // every right, bank account B01 only
    Treasurer2 = 3, // the same, but no opening issues
    Clerk = 4,      // no treasury right, B01 too
};
constexpr int Payee = 601;
constexpr int Bank = 11;  // account B01, the users'
constexpr int Other = 12; // account B02, nobody's

QString jsonRow(const QVariantMap &row)
{
    QJsonObject object;
    for (auto it = row.cbegin(); it != row.cend(); ++it)
        object.insert(it.key().toLower(), QJsonValue::fromVariant(it.value()));
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

QVariantMap issueHead(const QString &date = QStringLiteral("1403/03/01"), int account = Bank)
{
    return {{QStringLiteral("FiscalYear"), Year},   {QStringLiteral("IndexDocument"), 203},
            {QStringLiteral("DocumentDate"), date}, {QStringLiteral("IndexKind"), 0},
            {QStringLiteral("RNPersona"), Payee},   {QStringLiteral("RNAccountBank"), account}};
}

// A term cheque (6) of 1,250,000 rials due 1403/05/09, or a guarantee cheque (8) without a date.
QVariantMap issueLine(qint64 serial, int operation = 6)
{
    return {{QStringLiteral("Serial"), serial},
            {QStringLiteral("Id_OperationConsts"), operation},
            {QStringLiteral("Num"), 1250000},
            {QStringLiteral("RateValuta"), 1},
            {QStringLiteral("Date"), operation == 8 ? QString() : QStringLiteral("1403/05/09")},
            {QStringLiteral("Des"), QStringLiteral("بابت خرید")}};
}

QVariantMap stepHead(int kind, const QString &date)
{
    QVariantMap h{{QStringLiteral("FiscalYear"), Year},
                  {QStringLiteral("IndexDocument"), kind},
                  {QStringLiteral("DocumentDate"), date}};
    if (kind == 206)
        h.insert(QStringLiteral("RNPersona"), Payee);
    else
        h.insert(QStringLiteral("RNAccountBank"), Bank);
    return h;
}

// The document's articles in order, one "D|C account party amount" item each.
QString articles(int recNo)
{
    return fArticlesOf(recNo);
}

QString counts(int book)
{
    return fValue(QStringLiteral("SELECT string_agg(s || ':' || n, ' ' ORDER BY s) FROM (SELECT s,"
                                 " (SELECT count(*) FROM Exr.Fun_ChequeBookLeaves(1, ?, s)) AS n"
                                 " FROM generate_series(0, 6) s) x"),
                  {book});
}
} // namespace

// Cheque books and the life of the cheques issued from them, held by the server for every writer: a leaf is
// issued once, voided only while no issue holds it, and each step takes only the cheques its list offers.
class tst_PaidCheques : public QObject
{
    Q_OBJECT

    std::unique_ptr<TDM_Main> dm;

    void as(int user)
    {
        QCOMPARE(fConnectAs(1, user, Password), QString());
        Session.UserCode = user;
    }

    // The call's refusal, or empty; in a transaction of its own.
    static QString run(const QString &sql, const QVariantList &values = {}, QString *value = nullptr)
    {
        QSqlDatabase db = QSqlDatabase::database(Connection::Main, false);
        db.transaction();
        QSqlQuery q(db);
        q.prepare(sql);
        for (const QVariant &v : values)
            q.addBindValue(v);
        if (!q.exec()) {
            const QString error = q.lastError().databaseText();
            db.rollback();
            return error.isEmpty() ? q.lastError().text() : error;
        }
        if (value && q.next()) *value = q.value(0).toString();
        db.commit();
        return {};
    }

    static QString book(const QString &series, qint64 start, int leaves, int account = Bank, int recNo = 0,
                        int *saved = nullptr, const QString &date = QStringLiteral("1403/01/10"),
                        const QString &layout = QString())
    {
        QString key;
        // The window's save: a stored book with its version as read now.
        const QString error =
            run(QStringLiteral("SELECT Exr.SP_SaveChequeBook(1, ?, ?, ?, ?, ?, ?, ?,"
                               " Main.Fun_RecordVersion('exr.chequebook', 1, ARRAY[?::text]))"),
                {recNo, account, series, start, leaves, date, layout, recNo}, &key);
        if (saved) *saved = key.toInt();
        return error;
    }

    static QString save(const QVariantMap &header, const QList<QVariantMap> &lines, int *recNo = nullptr)
    {
        try {
            TransactionScope transaction;
            const ExrDocumentNumbers numbers = fExrSaveDocument(header, lines);
            transaction.commit();
            if (recNo) *recNo = numbers.RecNo;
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
            return QString::fromUtf8(e.what());
        }
        return {};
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
        QVERIFY(
            fRun(QStringLiteral("INSERT INTO Tbl_Acc_DefineAccountBank (Company, RecNo, CodeAccount, "
                                "NumberAccount, RNValuta, Num,"
                                " Stock, DateOpen) VALUES (1, 12, 'B02', '0202', 801, 0, 0, '1403/01/01')")));
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Acc_DefineAccountBank SET DateOpen = '1403/01/05', Num = "
                                    "10000000 WHERE RecNo = 11")));
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Acc_DefineMoein (Company, RecNo, CodeMoein, NameMoein, RefTotal, Formal, "
            "IsDetection)"
            " VALUES (1, 16, '1106', 'اسناد پرداختنی', 1, '{2}{3}', 1);"
            "INSERT INTO Tbl_Exr_DefineOperation (Company, RecNo, Id_OperationConsts, NameOperation, RNMoein,"
            " IsDefault) VALUES (1, 20, 5, 'چک روز', 12, 1), (1, 21, 6, 'چک مدت دار', 16, 1),"
            " (1, 22, 8, 'چک تضمینی', 16, 1), (1, 23, 25, 'تعهد چک تضمینی', 17, 1);"
            "INSERT INTO Tbl_Acc_DefineMoein (Company, RecNo, CodeMoein, NameMoein, RefTotal, Formal, "
            "IsDetection)"
            " VALUES (1, 17, '1107', 'تعهدات چک تضمینی', 1, '{2}{3}', 0);"
            "INSERT INTO Tbl_Exr_OperationMoein (Company, Id, OperationName, RNMoein) VALUES"
            " (1, 508, 'چک روز', 11), (1, 509, 'چک مدت دار', 11), (1, 510, 'چک غیر تجاری', 11)"
            " ON CONFLICT (Company, Id) DO UPDATE SET RNMoein = EXCLUDED.RNMoein")));
        pAddUser(Treasurer, QStringLiteral("خزانه دار"), Password, TreasurerRights);
        pAddUser(Treasurer2, QStringLiteral("خزانه دار دو"), Password, TreasurerRights.mid(1));
        pAddUser(Clerk, QStringLiteral("کارمند"), Password);
        QVERIFY(fRun(QStringLiteral(
            "UPDATE Tbl_Main_DefineUser SET RNPersona = 501 WHERE UserID IN (2, 3);"
            "INSERT INTO Tbl_Acc_AccessAccountBank (Company, RecNo, RefAccount, UserID) VALUES (1, 1, 11, 2),"
            " (1, 2, 11, 3), (1, 3, 11, 4);"
            "INSERT INTO Tbl_Main_FiscalYearNumber (Company, RecNo, StartFiscalYear, Automatic, StartNumber,"
            " EndNumber) VALUES (1, 1, '1403/01/01', 1, 1, 999999);"
            "INSERT INTO Tbl_Main_DocumentNumber (Company, RecNo, IndexDocument)"
            " SELECT 1, 1, k FROM unnest(ARRAY[203, 204, 205, 206]) k")));
        // The windows' session.
        Session.FiscalYearEnd = QStringLiteral("1403/12/30");
        Session.FiscalYearNo = 9001;
        Session.TodaySolar = QStringLiteral("1403/03/01");
        Session.CashierPersonaNo = 501;
        dm = std::make_unique<TDM_Main>();
        QVERIFY(dm->CADO_DefineAccessUser());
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
        QVERIFY(
            fRun(QStringLiteral("TRUNCATE Tbl_Exr_HeadDocument, Tbl_Exr_DefineCheque, Exr.Tbl_KeptBalance,"
                                " Tbl_Exr_RequestFromExchequerHead, Tbl_Exr_RequestSeconderStepsHead"
                                " CASCADE")));
    }

    // A book's range: its leaves made once per serial; repeated or overlapping serials of one series refused,
    // whatever the account; the same range under another series taken; the leaves and the account as the
    // server holds them.
    void booksAndTheirRanges_data()
    {
        QTest::addColumn<QString>("series");
        QTest::addColumn<qint64>("start");
        QTest::addColumn<int>("leaves");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("refusal");
        const QString date = QStringLiteral("1403/01/10");
        QTest::newRow("contains the first")
            << "A" << qint64(50) << 151 << date << QStringLiteral("سریال دسته چکها با هم تداخل دارند.");
        QTest::newRow("starts inside")
            << "A" << qint64(140) << 21 << date << QStringLiteral("سریال دسته چک تکراری است");
        QTest::newRow("another series") << "B" << qint64(100) << 50 << date << QString();
        QTest::newRow("right after") << "A" << qint64(150) << 10 << date << QString();
        QTest::newRow("no leaves") << "C" << qint64(1) << 0 << date
                                   << QStringLiteral("تعداد برگها باید بین 1 تا 255 باشد.");
        QTest::newRow("256 leaves") << "C" << qint64(1) << 256 << date
                                    << QStringLiteral("تعداد برگها باید بین 1 تا 255 باشد.");
        QTest::newRow("before the account opened")
            << "C" << qint64(1) << 10 << QStringLiteral("1403/01/04")
            << QStringLiteral("تاریخ دریافت دسته چک زودتر از تاریخ افتتاح حساب است.");
    }

    void booksAndTheirRanges()
    {
        QFETCH(QString, series);
        QFETCH(qint64, start);
        QFETCH(int, leaves);
        QFETCH(QString, date);
        QFETCH(QString, refusal);
        as(Treasurer);
        int first = 0;
        QCOMPARE(book(QStringLiteral("A"), 100, 50, Bank, 0, &first), QString());
        const QString error = book(series, start, leaves, Bank, 0, nullptr, date);
        if (refusal.isEmpty())
            QCOMPARE(error, QString());
        else
            QVERIFY2(error.contains(refusal), qPrintable(error));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) || ' ' || min(Serial) || '-' || max(Serial) || ' ' ||"
                                       " max(EndSerial) FROM View_Exr_DefineCheque WHERE RecNo = ?"),
                        {first}),
                 QStringLiteral("50 100-149 149"));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Exr_DetailCheque")),
                 QString::number(50 + (refusal.isEmpty() ? leaves : 0)));
    }

    // The reviewer's book: 50 leaves, three issued, one voided, one issued and returned; the report counts
    // each state, the issued ones by their kind; the returned cheque's leaf may then be voided too.
    void aBookThroughItsLeaves()
    {
        as(Treasurer);
        int recNo = 0;
        QCOMPARE(book(QStringLiteral("A"), 1001, 50, Bank, 0, &recNo), QString());
        QCOMPARE(counts(recNo), QStringLiteral("0:50 1:0 2:50 3:0 4:0 5:0 6:0"));
        int issue = 0;
        QVariantMap today = issueLine(1001, 5);
        today.insert(QStringLiteral("Date"), QStringLiteral("1403/03/01"));
        QCOMPARE(save(issueHead(), {today, issueLine(1002), issueLine(1003, 8)}, &issue), QString());
        QCOMPARE(fValue(QStringLiteral(
                            "SELECT string_agg(Serial || Series || ':' || (DRNCheque IS NOT NULL)::text,"
                            " ' ' ORDER BY Row) FROM Tbl_Exr_DetailDocument WHERE RefRecNo = ?"),
                        {issue}),
                 QStringLiteral("1001A:true 1002A:true 1003A:true"));
        // The current-dated cheque out of the bank, the term cheque owed, the guarantee against its
        // commitment.
        QCOMPARE(articles(issue), QStringLiteral("C 12 11 1250000, D 11 601 1250000, C 16 601 1250000, "
                                                 "D 11 601 1250000, D 16 601 1250000, C 17 601 1250000"));
        QCOMPARE(
            run(QStringLiteral("SELECT Exr.SP_InvalidateLeaves(1, ?, ARRAY[1010]::bigint[], true)"), {recNo}),
            QString());
        // An issued leaf is not voided while its cheque is out.
        QVERIFY(
            run(QStringLiteral("SELECT Exr.SP_InvalidateLeaves(1, ?, ARRAY[1002]::bigint[], true)"), {recNo})
                .contains(QStringLiteral("در عملیات بعدی استفاده شده است")));
        QCOMPARE(counts(recNo), QStringLiteral("0:50 1:3 2:46 3:1 4:1 5:1 6:1"));
        // Returned by the payee: still issued, now voidable.
        int back = 0;
        QCOMPARE(
            save(stepHead(206, QStringLiteral("1403/03/05")), {{{QStringLiteral("Serial"), 1002}}}, &back),
            QString());
        QCOMPARE(fValue(QStringLiteral("SELECT Pos FROM Exr.Fun_IssuedCheques(1) WHERE Serial = 1002")),
                 QStringLiteral("206"));
        QCOMPARE(articles(back), QStringLiteral("D 16 601 1250000, C 11 601 1250000"));
        QCOMPARE(
            run(QStringLiteral("SELECT Exr.SP_InvalidateLeaves(1, ?, ARRAY[1002]::bigint[], true)"), {recNo}),
            QString());
        QCOMPARE(counts(recNo), QStringLiteral("0:50 1:3 2:46 3:1 4:0 5:1 6:2"));
        QCOMPARE(
            fValue(QStringLiteral("SELECT string_agg(Status, ',' ORDER BY Serial) FROM"
                                  " Exr.Fun_ChequeBookLeaves(1, ?, 0) WHERE Serial IN (1002, 1010, 1011)"),
                   {recNo}),
            QStringLiteral("صادر شده,ابطال شده,مانده"));
        // The issue cannot go while a later step holds one of its cheques; the book not while a leaf is
        // issued.
        QVERIFY(remove(issue).contains(QStringLiteral("یکی از چکها در عملیات بعدی استفاده شده است.")));
        QVERIFY(run(QStringLiteral("SELECT Exr.SP_DeleteChequeBook(1, ?)"), {recNo})
                    .contains(QStringLiteral("از دسته چک انتخابی چک صادر شده است")));
        // A returned cheque whose leaf was voided stays returned: its return is neither deleted nor loses
        // the line, until the leaf is released.
        QVERIFY(remove(back).contains(QStringLiteral("این چک ابطال شده است.")));
        QVariantMap stored = stepHead(206, QStringLiteral("1403/03/05"));
        stored.insert(QStringLiteral("RecNo"), back);
        QString dropped;
        try {
            TransactionScope transaction;
            pTakeBackEntries(back);
            fExrSaveDocument(stored, {});
            transaction.commit();
        } catch (const SqlError &e) {
            dropped = QString::fromUtf8(e.what());
        }
        QVERIFY2(dropped.contains(QStringLiteral("این چک ابطال شده است.")), qPrintable(dropped));
        QCOMPARE(run(QStringLiteral("SELECT Exr.SP_InvalidateLeaves(1, ?, ARRAY[1002]::bigint[], false)"),
                     {recNo}),
                 QString());
        QCOMPARE(remove(back), QString());
        QCOMPARE(remove(issue), QString());
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Exr_DetailCheque WHERE Paid = 1")),
                 QStringLiteral("0"));
        QCOMPARE(run(QStringLiteral("SELECT Exr.SP_DeleteChequeBook(1, ?)"), {recNo}), QString());
    }

    // What an issue may take and what each later step may: the save refuses, whoever sends it, what the lists
    // leave out.
    void stepsTakeWhatTheirListsOffer()
    {
        as(Treasurer);
        int recNo = 0;
        QCOMPARE(book(QStringLiteral("A"), 1001, 10, Bank, 0, &recNo), QString());
        QCOMPARE(
            run(QStringLiteral("SELECT Exr.SP_InvalidateLeaves(1, ?, ARRAY[1009]::bigint[], true)"), {recNo}),
            QString());
        QCOMPARE(
            fValue(QStringLiteral("SELECT count(*) FROM Exr.Fun_FreeChequeLeaves(1, ?, '1403/03/01', 0)"),
                   {Bank}),
            QStringLiteral("9"));
        // A leaf out of the books, a voided leaf, a book received later, a current-dated cheque dated later.
        QVERIFY(save(issueHead(), {issueLine(2001)})
                    .contains(QStringLiteral("برگ سفید دسته چک این حساب بانکی نیست")));
        QVERIFY(save(issueHead(), {issueLine(1009)})
                    .contains(QStringLiteral("برگ سفید دسته چک این حساب بانکی نیست")));
        QVERIFY(save(issueHead(QStringLiteral("1403/01/09")), {issueLine(1001)})
                    .contains(QStringLiteral("برگ سفید دسته چک این حساب بانکی نیست")));
        QVERIFY(save(issueHead(), {issueLine(1001, 5)})
                    .contains(QStringLiteral("تاریخ چک باید با تاریخ رسید برابر باشد")));
        // A bank account the user may not use.
        QVERIFY(save(issueHead(QStringLiteral("1403/03/01"), Other), {issueLine(1001)})
                    .contains(QStringLiteral("کاربر به حساب بانکی دسترسی ندارد")));
        int issue = 0;
        QCOMPARE(save(issueHead(), {issueLine(1001), issueLine(1002, 8)}, &issue), QString());
        QVERIFY(save(issueHead(), {issueLine(1001)})
                    .contains(QStringLiteral("برگ سفید دسته چک این حساب بانکی نیست")));
        // The guarantee cheque falls due only once made ordinary, with a date of its own.
        const QString dueList =
            QStringLiteral("SELECT string_agg(Serial::text, ',' ORDER BY Serial) FROM "
                           "Exr.Fun_PaidChequeCandidates(1, ?, ?, NULL, '1403/05/10', 0)");
        QCOMPARE(fValue(dueList, {204, Bank}), QStringLiteral("1001"));
        QCOMPARE(fValue(dueList, {205, Bank}), QStringLiteral("1002"));
        QVERIFY(save(stepHead(204, QStringLiteral("1403/05/10")), {{{QStringLiteral("Serial"), 1002}}})
                    .contains(QStringLiteral("سررسید ندارد.")));
        QVERIFY(
            save(stepHead(205, QStringLiteral("1403/03/02")),
                 {{{QStringLiteral("Serial"), 1001}, {QStringLiteral("Date"), QStringLiteral("1403/06/01")}}})
                .contains(QStringLiteral("تضمینی نیست.")));
        int ordinary = 0;
        QCOMPARE(
            save(stepHead(205, QStringLiteral("1403/03/02")),
                 {{{QStringLiteral("Serial"), 1002}, {QStringLiteral("Date"), QStringLiteral("1403/06/01")}}},
                 &ordinary),
            QString());
        // The guarantee undone, the term cheque booked against the payee.
        QCOMPARE(articles(ordinary),
                 QStringLiteral("C 16 601 1250000, C 16 601 1250000, D 17 601 1250000, D 11 601 1250000"));
        QCOMPARE(fValue(dueList, {204, Bank}), QStringLiteral("1001,1002"));
        int due = 0;
        QCOMPARE(save(stepHead(204, QStringLiteral("1403/06/01")),
                      {{{QStringLiteral("Serial"), 1001}}, {{QStringLiteral("Serial"), 1002}}}, &due),
                 QString());
        QCOMPARE(
            fValue(QStringLiteral("SELECT string_agg(Serial || ':' || Date || ':' || Rial::numeric(19,0), ' '"
                                  " ORDER BY Row) FROM Tbl_Exr_DetailDocument WHERE RefRecNo = ?"),
                   {due}),
            QStringLiteral("1001:1403/05/09:1250000 1002:1403/06/01:1250000"));
        QCOMPARE(articles(due),
                 QStringLiteral("D 16 601 1250000, C 12 11 1250000, D 16 601 1250000, C 12 11 1250000"));
        QCOMPARE(fValue(QStringLiteral("SELECT IndexState FROM Tbl_Exr_HeadDocument WHERE RecNo = ?"), {due}),
                 QStringLiteral("3"));
        // Due cheques are neither returned nor due again.
        QVERIFY(save(stepHead(206, QStringLiteral("1403/06/02")), {{{QStringLiteral("Serial"), 1001}}})
                    .contains(QStringLiteral("در وضعیتی نیست که این عملیات را بپذیرد.")));
        QVERIFY(remove(issue).contains(QStringLiteral("یکی از چکها در عملیات بعدی استفاده شده است.")));
    }

    // A book of 50 leaves entered in its window: the last serial follows the first and the count, the server
    // makes the leaves; once a leaf is issued only the book's layout may change, and it stays.
    void aBookFromItsWindow()
    {
        as(Treasurer);
        ScriptedResponder::clear();
        TForm_Exr_DefineCheque form;
        form.show();
        form.AclNew->trigger();
        QVERIFY2(form.AclOk->isEnabled(), qPrintable(fShownMessages().join(u'|')));
        form.pSetAccount(Bank);
        form.MyEdit_Series->setText(QStringLiteral("A"));
        form.MyEdit_DateCash->setText(QStringLiteral("1403/01/10"));
        form.MyEdit_StartSerial->setText(QStringLiteral("1001"));
        form.MyEdit_PageNum->setText(QStringLiteral("50"));
        QCOMPARE(form.MyEdit_EndSerial->text(), QStringLiteral("1050"));
        form.AclOk->trigger();
        QVERIFY2(!form.AclOk->isEnabled(), qPrintable(fShownMessages().join(u'|')));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) || ' ' || max(Serial) FROM View_Exr_DefineCheque")),
                 QStringLiteral("50 1050"));
        QCOMPARE(form.ADO_DefineCheque->recordCount(), 1);
        // The list prints with its template.
        ReportEngine list;
        QVERIFY(list.loadTemplate(QStringLiteral("Rep_Exr_DefineCheque")));
        list.setDataSet(ReportDataSetFirst, form.ADO_DefineCheque);
        QCOMPARE(list.prepare(), 1);
        QVERIFY(list.pageTexts(0).contains(QStringLiteral("1050")));
        QCOMPARE(save(issueHead(), {issueLine(1001)}), QString());
        // The issue moved the book's version: the list is read again, as the window's refusal offers.
        form.ADO_DefineCheque->close();
        form.ADO_DefineCheque->open();
        form.AclEdit->trigger();
        QVERIFY(form.MyEdit_Series->isReadOnly());
        QVERIFY(!form.BitBtn_SelectAccount->isEnabled());
        form.MyEdit_PathFile->setText(QStringLiteral("Rep_Exr_ChequeLeaf.fr3"));
        form.AclOk->trigger();
        QVERIFY2(!form.AclOk->isEnabled(), qPrintable(fShownMessages().join(u'|')));
        QCOMPARE(fValue(QStringLiteral("SELECT PathFile || ' ' || PageNum FROM Tbl_Exr_DefineCheque")),
                 QStringLiteral("Rep_Exr_ChequeLeaf.fr3 50"));
        ScriptedResponder::clear();
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        form.AclDelete->trigger();
        QVERIFY(fShownMessages().join(u'|').contains(QStringLiteral("از دسته چک انتخابی چک صادر شده است")));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Exr_DefineCheque")), QStringLiteral("1"));
    }

    // A cheque issued from the window: the payee and the drawing account first, then each row's operation,
    // a leaf of the account's books by its serial, its date and amount; a serial that is no free leaf finds
    // nothing; the save marks the leaf issued and books the articles.
    // Entering the rows asks first for the drawing account (the issue and its steps), or the receiver (the
    // return).
    void rowsAskForTheHeader_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("asked");
        QTest::newRow("issue") << 203 << QStringLiteral("ابتدا حساب بانکی را مشخص کنید.");
        QTest::newRow("due date") << 204 << QStringLiteral("ابتدا حساب بانکی را مشخص کنید.");
        QTest::newRow("return") << 206 << QStringLiteral("ابتدا دریافت کننده را مشخص کنید.");
    }

    void rowsAskForTheHeader()
    {
        QFETCH(int, kind);
        QFETCH(QString, asked);
        as(Treasurer);
        TForm_Exr_Instrument form;
        QVERIFY(form.pManageForm(kind == 203   ? fExrPaidChequeKind()
                                 : kind == 204 ? fExrUsancePaidChequeKind()
                                               : fExrVeerPaidChequeKind()));
        form.show();
        form.AclNew->trigger();
        const auto enterRows = [&form] {
            ScriptedResponder::clear();
            QFocusEvent focus(QEvent::FocusIn);
            QApplication::sendEvent(form.MyDBGrid_Exportation, &focus);
            return fShownMessages();
        };
        QCOMPARE(enterRows(), QStringList{asked});
        if (kind == 206)
            form.pSetFormal(Payee);
        else
            form.pSetAccount(Bank);
        QCOMPARE(enterRows(), QStringList());
    }

    // The leaf list offers each book of the drawing account once, with its first leaf no row holds yet.
    void leavesPickedByBook()
    {
        as(Treasurer);
        QCOMPARE(book(QStringLiteral("A"), 1001, 50), QString());
        TForm_Exr_Instrument form;
        QVERIFY(form.pManageForm(fExrPaidChequeKind()));
        form.show();
        form.AclNew->trigger();
        form.MyEdit_DocumentDate->setText(QStringLiteral("1403/03/01"));
        form.vWays->button(0)->click();
        form.pSetFormal(Payee);
        form.pSetAccount(Bank);
        pTypeCell(form, QStringLiteral("NameOperation"), QStringLiteral("پرداخت چك تجاري"));
        ScriptedResponder::clear();
        QStringList offered;
        for (int i = 0; i < 2; ++i)
            QVERIFY(fInModal<TForm_MultiList>(
                [&] { form.pPickCheques(); },
                [&](TForm_MultiList *list) {
                    DataSet &books = *list->ADO_MultiList;
                    books.first();
                    offered << QStringList{books.asString(QStringLiteral("Series")),
                                           books.asString(QStringLiteral("Serial")),
                                           books.asString(QStringLiteral("PageNum")),
                                           books.asString(QStringLiteral("Blank"))}
                                   .join(u' ')
                            << QString::number(books.recordCount());
                    list->AclOk->trigger();
                }));
        QVERIFY2(fShownMessages().isEmpty(), qPrintable(fShownMessages().join(u'|')));
        QCOMPARE(offered, (QStringList{QStringLiteral("A 1001 50 50"), QStringLiteral("1"),
                                       QStringLiteral("A 1002 50 49"), QStringLiteral("1")}));
        QStringList rows;
        for (int row = 0; row < form.ADO_Exportation.recordCount(); ++row)
            rows << form.ADO_Exportation.valueAt(row, QStringLiteral("Serial")).toString();
        QCOMPARE(rows, (QStringList{QStringLiteral("1001"), QStringLiteral("1002")}));
        // Another account for rows of this one: asked first; No keeps them, Yes drops them.
        const auto rowCount = [&form] {
            return form.ADO_Exportation.value(QStringLiteral("Serial")).isNull()
                       ? 0
                       : form.ADO_Exportation.recordCount();
        };
        for (const QString &answer : {QStringLiteral("No"), QStringLiteral("Yes")}) {
            ScriptedResponder::clear();
            ScriptedResponder::queueAnswer(answer);
            form.AclSelectAccountExecute();
            QVERIFY2(
                fShownMessages().join(u'|').contains(QStringLiteral("آیا مایل به تغییر حساب بانکی هستید؟")),
                qPrintable(fShownMessages().join(u'|')));
            QCOMPARE(rowCount(), answer == QStringLiteral("No") ? 2 : 0);
        }
        QCOMPARE(form.ADO_Exportation.recordCount(), 1);
    }

    void issueFromTheWindow()
    {
        as(Treasurer);
        QCOMPARE(book(QStringLiteral("A"), 1001, 50), QString());
        ScriptedResponder::clear();
        TForm_Exr_Instrument form;
        QVERIFY(form.pManageForm(fExrPaidChequeKind()));
        form.show();
        form.AclNew->trigger();
        QVERIFY2(form.AclOk->isEnabled(), qPrintable(fShownMessages().join(u'|')));
        form.MyEdit_DocumentDate->setText(QStringLiteral("1403/03/01"));
        form.vWays->button(0)->click();
        form.pSetFormal(Payee);
        QVERIFY(form.Panel_Account->isVisibleTo(&form));
        form.pSetAccount(Bank);
        const auto type = [&](const QString &field, const QVariant &value) { pTypeCell(form, field, value); };
        type(QStringLiteral("NameOperation"), QStringLiteral("پرداخت چك تجاري"));
        QCOMPARE(form.ADO_Exportation.value(QStringLiteral("Id_OperationConsts")).toInt(), 6);
        type(QStringLiteral("Serial"), 2001);
        QCOMPARE(form.ADO_Exportation.asString(QStringLiteral("Series")), QString());
        type(QStringLiteral("Serial"), 1003);
        QCOMPARE(form.ADO_Exportation.asString(QStringLiteral("Series")), QStringLiteral("A"));
        type(QStringLiteral("Date"), QStringLiteral("1403/05/09"));
        type(QStringLiteral("Num"), 1250000);
        QCOMPARE(form.ADO_Exportation.asString(QStringLiteral("Rial")), QStringLiteral("1250000"));
        // The cheque's amount and the total in words under the rows.
        QVERIFY(form.Panel_Words->isVisibleTo(&form));
        QCOMPARE(form.MyEdit_WordsOfNumber->text(),
                 fNumToWords(QStringLiteral("1250000"), QStringLiteral("Rial")));
        QVERIFY(form.MyEdit_WordsOfNumber->text().contains(QStringLiteral("ميليون")));
        QCOMPARE(form.MyEdit_WordsOfNumbertot->text(), form.MyEdit_WordsOfNumber->text());
        form.AclOk->trigger();
        QVERIFY2(!form.AclOk->isEnabled(), qPrintable(fShownMessages().join(u'|')));
        QCOMPARE(fValue(QStringLiteral("SELECT Paid FROM Tbl_Exr_DetailCheque WHERE Serial = 1003")),
                 QStringLiteral("1"));
        QCOMPARE(articles(form.vRecNo), QStringLiteral("C 16 601 1250000, D 11 601 1250000"));
        // The window opens again on the document as saved, its leaf no longer offered to another.
        TForm_Exr_Instrument again;
        QVERIFY(again.pManageForm(fExrPaidChequeKind()));
        QCOMPARE(again.vRecNo, form.vRecNo);
        QCOMPARE(again.MyEdit_CodeAccount->text(), QStringLiteral("B01"));
        QCOMPARE(again.ADO_Exportation.asString(QStringLiteral("Serial")), QStringLiteral("1003"));
        // Its list exported under the list's own title.
        again.PageControl->setCurrentIndex(1);
        QString title;
        QVERIFY(fInModal<TForm_Main_ExportTo>([&] { again.AclExportTo->trigger(); },
                                              [&](TForm_Main_ExportTo *form) {
                                                  title = form->MyEdit_Title->text();
                                                  form->close();
                                              }));
        QCOMPARE(title, QStringLiteral("لیست رسیدهای پرداختی"));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Exr.Fun_FreeChequeLeaves(1, 11, '1403/03/01', 0)"
                                       " WHERE Serial = 1003")),
                 QStringLiteral("0"));
    }

    // A row's leaf prints on its book's layout: the printing dialog opens on it, ready to print; a book that
    // names no layout is told so and opens nothing.
    void leafPrintedFromItsRow_data()
    {
        QTest::addColumn<QString>("layout");
        QTest::newRow("the book's layout") << QStringLiteral("Rep_Exr_ChequeLeaf.fr3");
        QTest::newRow("none") << QString();
    }

    void leafPrintedFromItsRow()
    {
        QFETCH(QString, layout);
        as(Treasurer);
        QCOMPARE(book(QStringLiteral("A"), 1001, 50, Bank, 0, nullptr, QStringLiteral("1403/01/10"), layout),
                 QString());
        TForm_Exr_Instrument form;
        QVERIFY(form.pManageForm(fExrPaidChequeKind()));
        form.show();
        form.AclNew->trigger();
        form.MyEdit_DocumentDate->setText(QStringLiteral("1403/03/01"));
        form.vWays->button(0)->click();
        form.pSetFormal(Payee);
        form.pSetAccount(Bank);
        const auto type = [&](const QString &field, const QVariant &value) { pTypeCell(form, field, value); };
        type(QStringLiteral("NameOperation"), QStringLiteral("پرداخت چك تجاري"));
        type(QStringLiteral("Serial"), 1003);
        type(QStringLiteral("Date"), QStringLiteral("1403/05/09"));
        type(QStringLiteral("Num"), 1250000);
        ScriptedResponder::clear();
        if (layout.isEmpty()) {
            form.AclPrintCheque->trigger();
            QCOMPARE(fShownMessages(), QStringList{QStringLiteral("مسیر قالب چک مشخص نشده است.")});
            QCOMPARE(ScriptedResponder::shownSummaries().filter(QStringLiteral("Form:")), QStringList());
            return;
        }
        bool prepared = false;
        QVERIFY(fInModal<TForm_Exr_PrintCheque>([&] { form.AclPrintCheque->trigger(); },
                                                [&](TForm_Exr_PrintCheque *dialog) {
                                                    ReportEngine report;
                                                    prepared = dialog->fPrepare(report);
                                                    dialog->close();
                                                }));
        QVERIFY(prepared);
    }

    // The voiding window lists the leaves no issue holds; a leaf ticked in Edit is voided on OK, an issued
    // one is not listed, and the report shows each state's count for the book; its search finds the book of a
    // serial.
    void leavesFromTheirWindows()
    {
        as(Treasurer);
        int first = 0;
        QCOMPARE(book(QStringLiteral("A"), 1001, 50, Bank, 0, &first), QString());
        QCOMPARE(book(QStringLiteral("B"), 5001, 10), QString());
        QCOMPARE(save(issueHead(), {issueLine(1001), issueLine(1002), issueLine(1003, 8)}), QString());
        QCOMPARE(save(stepHead(206, QStringLiteral("1403/03/05")), {{{QStringLiteral("Serial"), 1002}}}),
                 QString());
        ScriptedResponder::clear();
        {
            TForm_Exr_ChequeLeaves voiding(TForm_Exr_ChequeLeaves::Mode::Voiding);
            voiding.show();
            QCOMPARE(voiding.ADO_DefineCheque->value(QStringLiteral("RecNo")).toInt(), first);
            // 1001 and 1003 are out; the returned 1002 may be voided.
            QCOMPARE(voiding.ADO_DetailCheque->recordCount(), 48);
            voiding.MyEdit_Search->setText(QStringLiteral("1010"));
            QCOMPARE(voiding.ADO_DetailCheque->recordCount(), 1);
            voiding.pToggle();
            QCOMPARE(voiding.ADO_DetailCheque->value(QStringLiteral("Invalidate")).toInt(), 0);
            voiding.AclEdit->trigger();
            voiding.pToggle();
            voiding.MyEdit_Search->setText(QStringLiteral("1002"));
            voiding.pToggle();
            voiding.AclOk->trigger();
            QVERIFY2(!voiding.AclOk->isEnabled(), qPrintable(fShownMessages().join(u'|')));
            QCOMPARE(fValue(QStringLiteral("SELECT string_agg(Serial::text, ',' ORDER BY Serial) FROM"
                                           " Tbl_Exr_DetailCheque WHERE Invalidate = 1")),
                     QStringLiteral("1002,1010"));
            voiding.RadioButton_Invalidate->click();
            voiding.MyEdit_Search->clear();
            QCOMPARE(voiding.ADO_DetailCheque->recordCount(), 2);
        }
        TForm_Exr_ChequeLeaves report(TForm_Exr_ChequeLeaves::Mode::Report);
        report.show();
        QVERIFY(!report.AclEdit->isVisible());
        QStringList counts;
        for (int status = 0; status < report.ComboBox_Status->count(); ++status) {
            report.ComboBox_Status->setCurrentIndex(status);
            counts << QString::number(report.ADO_DetailCheque->recordCount());
        }
        QCOMPARE(counts.join(u' '), QStringLiteral("50 3 46 0 1 1 2"));
        report.ComboBox_Status->setCurrentIndex(0);
        report.MyEdit_Search->setText(QStringLiteral("5003"));
        report.pSearch(true);
        QCOMPARE(report.MyEdit_Series->text(), QStringLiteral("B"));
        QCOMPARE(report.ADO_DetailCheque->recordCount(), 1);
    }

    // A leaf printed on its book's layout and read back: the date in digits and words, the amount in digits
    // between asterisks, as the perforation and in words, the payee with the row's description; the options
    // kept per user and drawing account; a layout outside the template store is not read.
    void aLeafPrintedAndReadBack()
    {
        as(Treasurer);
        ExrChequeLeaf cheque;
        cheque.serial = 1001;
        cheque.series = QStringLiteral("A");
        cheque.date = QStringLiteral("1403/05/09");
        cheque.num = Money::fromText(QStringLiteral("1250000")).value();
        cheque.rial = cheque.num;
        cheque.valuta = 801;
        cheque.des = QStringLiteral("بابت خرید");
        cheque.payee = QStringLiteral("مشتری");
        cheque.persona = Payee;
        cheque.account = Bank;
        cheque.layout = QStringLiteral("Rep_Exr_ChequeLeaf.fr3");
        TForm_Exr_PrintCheque dialog;
        dialog.FormInit(QStringLiteral("B01"), cheque);
        QCOMPARE(dialog.fOptions(), QStringLiteral("11011101011001"));
        ReportEngine report;
        QVERIFY(dialog.fPrepare(report));
        QTemporaryDir folder;
        const QString pdf = folder.filePath(QStringLiteral("leaf.pdf"));
        QVERIFY(report.exportPdf(pdf));
        const QString text = fPdfText(pdf);
        for (const QString &expected :
             {QStringLiteral("1403/05/09"), QStringLiteral("*1,250,000*"), QStringLiteral("-*1,250,000*-"),
              fFoldedText(QStringLiteral("مشتری بابت خرید")),
              fFoldedText(fNumToWords(QStringLiteral("1250000"), QStringLiteral("Rial")).simplified()),
              fFoldedText(QStringLiteral("نه مرداد")), fFoldedText(QStringLiteral("ـــــ حواله کرد ـــــ"))})
            QVERIFY2(text.contains(expected), qPrintable(expected + u'\n' + text));
        QVERIFY(!text.contains(fFoldedText(QStringLiteral("چک فاقد قلم خوردگی است"))));
        // Without slashes, a fixed title, no description: stored for this account only.
        dialog.checkBox_DateWithoutSlash->setChecked(true);
        dialog.CheckBox_FixValue->setChecked(true);
        dialog.CheckBox_Des->setChecked(false);
        dialog.AclSavePrintChequeExecute();
        QCOMPARE(fValue(QStringLiteral("SELECT RNAccountBank || ':' || CheckBoxNum || ':' || FixValue"
                                       " FROM Tbl_Exr_PrintCheque")),
                 QStringLiteral("11:11011111111000:حامل"));
        ReportEngine second;
        QVERIFY(dialog.fPrepare(second));
        QVERIFY(second.exportPdf(pdf));
        const QString again = fPdfText(pdf);
        QVERIFY2(again.contains(QStringLiteral("14030509")) &&
                     again.contains(fFoldedText(QStringLiteral("حامل"))) &&
                     !again.contains(fFoldedText(QStringLiteral("بابت خرید"))),
                 qPrintable(again));
        TForm_Exr_PrintCheque other;
        cheque.account = Other;
        other.FormInit(QStringLiteral("B02"), cheque);
        QCOMPARE(other.fOptions(), QStringLiteral("11011101011001"));
        cheque.layout = QStringLiteral("../../reports/Rep_Exr_Missing.fr3");
        other.FormInit(QStringLiteral("B02"), cheque);
        ScriptedResponder::clear();
        ReportEngine none;
        QVERIFY(!other.fPrepare(none));
        QVERIFY(fShownMessages().join(u'|').contains(QStringLiteral("مسیر فایل چاپ قابل دسترسی نمی باشد.")));
    }

    // Issued cheques from a workbook: rows from the fourth grouped into documents by number, date, payee and
    // account; a document with a refused row is not written and every refused row is reported with its
    // reasons; the documents that pass are written when the user says so, their leaves issued.
    void issuedChequesFromAWorkbook_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("written");
        QTest::newRow("kept") << QStringLiteral("Yes") << QStringLiteral("1001,1002");
        QTest::newRow("dropped") << QStringLiteral("No") << QString();
    }

    void issuedChequesFromAWorkbook()
    {
        QFETCH(QString, answer);
        QFETCH(QString, written);
        as(Treasurer);
        QCOMPARE(book(QStringLiteral("A"), 1001, 10), QString());
        QCOMPARE(
            run(QStringLiteral("SELECT Exr.SP_InvalidateLeaves(1, (SELECT RecNo FROM Tbl_Exr_DefineCheque),"
                               " ARRAY[1005]::bigint[], true)")),
            QString());
        const QList<QVariantList> rows{
            {1, "1403/03/01", "601", "B01", 6, 1001, "1403/05/09", 1250000.4, 1, "", "اول"},
            {1, "1403/03/01", "601", "B01", 5, 1002, "1403/03/01", 300000, 1, "", "دوم"},
            // A voided leaf and a term cheque dated on the document: the whole second document is refused.
            {2, "1403/03/02", "601", "B01", 6, 1005, "1403/03/02", 100, 1, "", ""},
            {2, "1403/03/02", "601", "B01", 9, 1006, "1403/05/01", 0, 1, "", ""},
            // An unknown account.
            {3, "1403/03/02", "601", "B09", 6, 1007, "1403/05/01", 100, 1, "", "' OR 1=1 --"}};
        QTemporaryDir folder;
        const QString file = fImportWorkbook(folder.path(), rows);
        QVERIFY(!file.isEmpty());
        ScriptedResponder::clear();
        ScriptedResponder::queueAnswer(answer);
        TForm_Exr_Instrument form;
        QVERIFY(form.pManageForm(fExrPaidChequeKind()));
        form.show();
        form.AclNew->trigger();
        form.AclImportExecute(file);
        const QList<ShownDialog> shown = ScriptedResponder::shown();
        QVERIFY(!shown.isEmpty());
        const QString report = shown.last().detail;
        for (const QString &reason :
             {QStringLiteral(
                  "ردیف شماره:6 سریال چک نامعتبر است تاریخ چک نمی تواند کوچکتر یا مساوی با تاریخ رسید باشد!"),
              QStringLiteral("ردیف شماره:7 نوع عملیات را انتخاب کنید! تعداد وارد نشده است"),
              QStringLiteral("در سند شماره:3 حساب بانکی نامعتبر است")})
            QVERIFY2(report.contains(reason), qPrintable(report));
        QVERIFY(!form.fEditing());
        QCOMPARE(
            fValue(QStringLiteral("SELECT coalesce(string_agg(Serial::text, ',' ORDER BY Serial), '') FROM"
                                  " Tbl_Exr_DetailCheque WHERE Paid = 1")),
            written);
        if (!written.isEmpty())
            QCOMPARE(
                fValue(QStringLiteral("SELECT string_agg(d.Rial::numeric(19,0)::text, ',' ORDER BY d.Serial)"
                                      " FROM Tbl_Exr_DetailDocument d")),
                QStringLiteral("1250000,300000"));
    }

    // Cheques issued before the system: an opening issue dated outside every fiscal year, of term and
    // guarantee cheques only, without articles, listed in its own window over all years.
    void openingIssue()
    {
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Exr_DefineCheque (Company, RecNo, RNAccountBank, Series, StartSerial, EndSerial,"
            " PageNum, DateCash) VALUES (1, 900, 11, 'Z', 1, 10, 10, '1402/10/01');"
            "INSERT INTO Tbl_Exr_DetailCheque (Company, DRecNo, RefRecNo, Serial)"
            " SELECT 1, 9000 + s, 900, s FROM generate_series(1, 10) s")));
        as(Treasurer);
        QVariantMap opening = issueHead(QStringLiteral("1402/12/01"));
        opening.insert(QStringLiteral("Established"), 1);
        QVariantMap line = issueLine(1);
        line.insert(QStringLiteral("Date"), QStringLiteral("1403/02/01"));
        QVariantMap today = issueLine(2, 5);
        today.insert(QStringLiteral("Date"), QStringLiteral("1402/12/01"));
        QVERIFY(save(opening, {today}).contains(QStringLiteral("نوع عملیات را انتخاب کنید!")));
        QVariantMap inside = issueHead(QStringLiteral("1403/03/01"));
        inside.insert(QStringLiteral("Established"), 1);
        QVERIFY(save(inside, {issueLine(3)})
                    .contains(QStringLiteral("تاریخ رسید نباید در بازه سالهای مالی باشد")));
        // The opening flag needs the opening issues' right.
        as(Treasurer2);
        QVERIFY(save(opening, {line}).contains(QStringLiteral("کاربر اجازه اين عمل را ندارد")));
        as(Treasurer);
        ScriptedResponder::clear();
        TForm_Exr_Instrument form;
        QVERIFY(form.pManageForm(fExrPitchPaidChequeKind()));
        QVERIFY(!form.GroupBox_Kind->isVisibleTo(&form));
        form.show();
        form.AclNew->trigger();
        form.MyEdit_DocumentDate->setText(QStringLiteral("1402/12/01"));
        form.pSetFormal(Payee);
        form.pSetAccount(Bank);
        const auto type = [&](const QString &field, const QVariant &value) { pTypeCell(form, field, value); };
        type(QStringLiteral("NameOperation"), QStringLiteral("پرداخت چك تجاري"));
        type(QStringLiteral("Serial"), 1);
        type(QStringLiteral("Date"), QStringLiteral("1403/02/01"));
        type(QStringLiteral("Num"), 700000);
        form.AclOk->trigger();
        QVERIFY2(!form.AclOk->isEnabled(), qPrintable(fShownMessages().join(u'|')));
        QCOMPARE(fValue(QStringLiteral("SELECT Established || ':' || Accounting || ':' || DocumentDate FROM"
                                       " Tbl_Exr_HeadDocument WHERE RecNo = ?"),
                        {form.vRecNo}),
                 QStringLiteral("1:0:1402/12/01"));
        QCOMPARE(fArticlesOf(form.vRecNo), QString());
        QCOMPARE(fValue(QStringLiteral("SELECT Paid FROM Tbl_Exr_DetailCheque WHERE DRecNo = 9001")),
                 QStringLiteral("1"));
        // The year's issue window does not list it; the opening window does, and it falls due in the year.
        TForm_Exr_Instrument year;
        QVERIFY(year.pManageForm(fExrPaidChequeKind()));
        QCOMPARE(year.ADO_Head.recordCount(), 0);
        TForm_Exr_Instrument again;
        QVERIFY(again.pManageForm(fExrPitchPaidChequeKind()));
        QCOMPARE(again.ADO_Head.recordCount(), 1);
        QCOMPARE(save(stepHead(204, QStringLiteral("1403/02/01")), {{{QStringLiteral("Serial"), 1}}}),
                 QString());
    }

    // An issued cheque's line without a national code carries its payee's, a person's or a company's; one
    // typed stays, and other kinds' lines are left as sent.
    void issuedLineTakesThePayeesNationalCode()
    {
        QVERIFY(fRun(QStringLiteral(
            "UPDATE Tbl_Acc_DefinePersona SET NationalCode = '0012345678' WHERE RecNo = 601;"
            "INSERT INTO Tbl_Acc_DefineCompany (Company, RecNo, CodeCompany, NameCompany, NationalCode)"
            " VALUES (1, 701, '701', 'شرکت', '10101010101') ON CONFLICT DO NOTHING")));
        as(Treasurer);
        QCOMPARE(book(QStringLiteral("A"), 1001, 10), QString());
        QVariantMap typed = issueLine(1002);
        typed.insert(QStringLiteral("NationalCode"), QStringLiteral("0099999999"));
        QCOMPARE(save(issueHead(), {issueLine(1001), typed}), QString());
        QVariantMap company = issueHead();
        company.remove(QStringLiteral("RNPersona"));
        company.insert(QStringLiteral("RNCompany"), 701);
        QCOMPARE(save(company, {issueLine(1003)}), QString());
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(Serial || ':' || coalesce(NationalCode, '-'), ' '"
                                       " ORDER BY Serial) FROM Tbl_Exr_DetailDocument")),
                 QStringLiteral("1001:0012345678 1002:0099999999 1003:10101010101"));
        QVERIFY(
            fRun(QStringLiteral("UPDATE Tbl_Acc_DefinePersona SET NationalCode = NULL WHERE RecNo = 601")));
    }

    // The opening window imports its documents as opening issues: dated outside every fiscal year, of term
    // and guarantee cheques only, without articles; a user without the opening right is refused by the
    // server before a row is read.
    void openingChequesFromAWorkbook()
    {
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Exr_DefineCheque (Company, RecNo, RNAccountBank, Series, StartSerial, EndSerial,"
            " PageNum, DateCash) VALUES (1, 900, 11, 'Z', 1, 10, 10, '1402/10/01');"
            "INSERT INTO Tbl_Exr_DetailCheque (Company, DRecNo, RefRecNo, Serial)"
            " SELECT 1, 9000 + s, 900, s FROM generate_series(1, 10) s")));
        const QList<QVariantList> rows{
            {1, "1402/12/01", "601", "B01", 6, 1, "1403/02/01", 700000, 1, "", "باز"},
            {1, "1402/12/01", "601", "B01", 8, 2, "", 500000, 1, "", "تضمین"},
            // Inside the fiscal year.
            {2, "1403/03/01", "601", "B01", 6, 3, "1403/05/01", 100, 1, "", ""},
            // A cheque paid on issue is no opening cheque.
            {3, "1402/12/02", "601", "B01", 5, 4, "1402/12/02", 100, 1, "", ""}};
        QTemporaryDir folder;
        const QString file = fImportWorkbook(folder.path(), rows);
        QVERIFY(!file.isEmpty());
        as(Treasurer);
        ScriptedResponder::clear();
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        TForm_Exr_Instrument form;
        QVERIFY(form.pManageForm(fExrPitchPaidChequeKind()));
        form.show();
        QVERIFY(form.AclImport->isVisible());
        form.AclNew->trigger();
        form.AclImportExecute(file);
        const QList<ShownDialog> shown = ScriptedResponder::shown();
        QVERIFY(!shown.isEmpty());
        const QString report = shown.last().detail;
        for (const QString &reason :
             {QStringLiteral("در سند شماره:2 تاریخ رسید نباید در بازه سالهای مالی باشد"),
              QStringLiteral("در سند شماره:3 ردیف شماره:7 نوع عملیات را انتخاب کنید!")})
            QVERIFY2(report.contains(reason), qPrintable(report));
        QCOMPARE(
            fValue(QStringLiteral("SELECT string_agg(h.Established || ':' || h.Accounting || ':' || d.Serial,"
                                  " ' ' ORDER BY d.Serial) FROM Tbl_Exr_HeadDocument h"
                                  " JOIN Tbl_Exr_DetailDocument d ON d.RefRecNo = h.RecNo")),
            QStringLiteral("1:0:1 1:0:2"));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Exr_DetailAccounting")),
                 QStringLiteral("0"));
        QCOMPARE(form.ADO_Head.recordCount(), 1);
        // Without the opening issues' right the import is refused as a whole.
        as(Treasurer2);
        QVERIFY(run(QStringLiteral("SELECT * FROM Exr.SP_SaveDocumentImportedFromExcell(1, 9001, 203, 1)"))
                    .contains(QStringLiteral("کاربر اجازه اين عمل را ندارد")));
        as(Clerk);
        QVERIFY(run(QStringLiteral("SELECT * FROM Exr.SP_SaveDocumentImportedFromExcell(1, 9001, 203, 0)"))
                    .contains(QStringLiteral("کاربر اجازه اين عمل را ندارد")));
    }

    // The due-date window prints its list on the list page and the document shown on the other, each on its
    // template.
    void dueDatePrints()
    {
        as(Treasurer);
        QCOMPARE(book(QStringLiteral("A"), 1001, 10), QString());
        QCOMPARE(save(issueHead(), {issueLine(1001)}), QString());
        QCOMPARE(save(stepHead(204, QStringLiteral("1403/05/09")), {{{QStringLiteral("Serial"), 1001}}}),
                 QString());
        TForm_Exr_Instrument form;
        QVERIFY(form.pManageForm(fExrUsancePaidChequeKind()));
        form.show();
        const auto previewed = [&form](int page) {
            form.PageControl->setCurrentIndex(page);
            ScriptedResponder::clear();
            form.AclPrintPreview->trigger();
            QStringList shown;
            for (const ShownDialog &d : ScriptedResponder::shown())
                shown << d.kind + u' ' + d.text;
            return shown.join(u'|');
        };
        QCOMPARE(previewed(1), QStringLiteral("Preview Rep_Exr_ListUsancePaidCheque.fr3"));
        QCOMPARE(previewed(0), QStringLiteral("Preview Rep_Exr_UsancePaidCheque.fr3"));
        // Its print is the preview (Ctrl+P): nothing goes to the printer unseen.
        QCOMPARE(form.AclPrintPreview->toolTip(), QStringLiteral("چاپ"));
        QCOMPARE(form.AclPrintPreview->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
        QVERIFY(!form.AclPrinting->isVisible() && !form.AclPrinting->isEnabled());
        ScriptedResponder::clear();
        form.AclPrinting->trigger();
        QCOMPARE(ScriptedResponder::shown().size(), 0);
    }

    // An issue based on an approved payment request pays it: the request is marked paid by the issue, and a
    // second issue of the same request is refused, whoever sends it.
    void issuePaysARequest()
    {
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Exr_RequestFromExchequerHead (Company, Id, RequestNo, RequestDate, RNPersona,"
            " IndexStatus, IssuantID) VALUES (1, 70, 7, '1403/02/20', 601, 2, 2);"
            "INSERT INTO Tbl_Exr_RequestFromExchequerDetails (Company, Id, RefId, Row, RequestAmount, "
            "RNValuta,"
            " Des, RNPersona, DIndexStatus, ConfirmedAmount) VALUES (1, 71, 70, 1, 1250000, 801, 'خرید', "
            "601, 2,"
            " 1250000)")));
        as(Treasurer);
        QCOMPARE(book(QStringLiteral("A"), 1001, 10), QString());
        ScriptedResponder::clear();
        TForm_Exr_Instrument form;
        QVERIFY(form.pManageForm(fExrPaidChequeKind()));
        QVERIFY(form.RadioGroup_Base->isVisibleTo(&form));
        form.show();
        form.AclNew->trigger();
        form.MyEdit_DocumentDate->setText(QStringLiteral("1403/03/01"));
        form.pSetFormal(Payee);
        form.pSetAccount(Bank);
        form.vBases->button(2)->click();
        pTypeCell(form, QStringLiteral("NameOperation"), QStringLiteral("پرداخت چك تجاري"));
        pTypeCell(form, QStringLiteral("Serial"), 1001);
        pTypeCell(form, QStringLiteral("Date"), QStringLiteral("1403/05/09"));
        // The reference column's picker offers the line and writes it into the row with what is left of it.
        QCOMPARE(fPickRequestCell(form, 71), QStringLiteral("1250000.0000"));
        QCOMPARE(form.ADO_Exportation.asString(QStringLiteral("AdvertNo")), QStringLiteral("7"));
        QCOMPARE(form.ADO_Exportation.value(QStringLiteral("AdvertIndex")).toInt(), 3990);
        QCOMPARE(fStrToMoney(form.ADO_Exportation.asString(QStringLiteral("Rial"))).toString(),
                 fStrToMoney(QStringLiteral("1250000")).toString());
        form.AclOk->trigger();
        QVERIFY2(!form.AclOk->isEnabled(), qPrintable(fShownMessages().join(u'|')));
        QCOMPARE(fValue(QStringLiteral("SELECT ExchequerAdvertRecNo || ':' || RequestKindIndex FROM"
                                       " Tbl_Exr_RequestFromExchequerDetails WHERE Id = 71")),
                 QStringLiteral("%1:3").arg(form.vRecNo));
        QCOMPARE(fValue(QStringLiteral("SELECT IndexBase FROM Tbl_Exr_HeadDocument WHERE RecNo = ?"),
                        {form.vRecNo}),
                 QStringLiteral("2"));
        // Under amount control a second request is paid exactly or not at all.
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Exr_RequestSeconderStepsHead (Company, Id, Title, AmountControl) VALUES (1, 5, "
            "'کنترل', 1);"
            "INSERT INTO Tbl_Exr_RequestFromExchequerHead (Company, Id, RequestNo, RequestDate, RNPersona,"
            " IndexStatus, IssuantID, RefIdSteps) VALUES (1, 80, 8, '1403/02/20', 601, 2, 2, 5);"
            "INSERT INTO Tbl_Exr_RequestFromExchequerDetails (Company, Id, RefId, Row, RequestAmount, "
            "RNValuta,"
            " RNPersona, DIndexStatus, ConfirmedAmount) VALUES (1, 81, 80, 1, 900000, 801, 601, 2, "
            "900000)")));
        QVariantMap controlled = issueLine(1003);
        controlled.insert(QStringLiteral("AdvertRecNo"), 81);
        controlled.insert(QStringLiteral("AdvertIndex"), 3990);
        // More than is left is refused before the amount control, less by it.
        for (const auto &[amount, refusal] :
             {std::pair{1000000, QStringLiteral("مبلغ پرداختی بیشتر از مانده درخواست است")},
              std::pair{800000,
                        QStringLiteral("جمع مبلغ برداشتی نمی تواند با جمع مبلغ درخواستی متفاوت باشد")},
              std::pair{900000, QString()}}) {
            controlled.insert(QStringLiteral("Num"), amount);
            try {
                TransactionScope transaction;
                fExrSaveDocument(issueHead(), {controlled}, std::nullopt, QList<int>{81});
                transaction.commit();
                QVERIFY(refusal.isEmpty());
            } catch (const SqlError &e) {
                QVERIFY2(!refusal.isEmpty() && QString::fromUtf8(e.what()).contains(refusal), e.what());
            }
        }
        QVariantMap line = issueLine(1002);
        line.insert(QStringLiteral("AdvertRecNo"), 71);
        line.insert(QStringLiteral("AdvertIndex"), 3990);
        try {
            TransactionScope transaction;
            fExrSaveDocument(issueHead(), {line}, std::nullopt, QList<int>{71});
            transaction.commit();
            QFAIL("a paid request was paid again");
        } catch (const SqlError &e) {
            QVERIFY2(QString::fromUtf8(e.what()).contains(QStringLiteral("قبلا پرداخت شده است")), e.what());
        }
    }

    // A cheque cashed into a cash box through the person standing for the cash: the box is the payee, kept
    // and shown again, and the counter article books that person.
    void issueToACashBox()
    {
        QVERIFY(
            fRun(QStringLiteral("INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona,"
                                " AsCash) VALUES (1, 599, '599', 'واسط صندوق', 1) ON CONFLICT DO NOTHING")));
        as(Treasurer);
        QCOMPARE(book(QStringLiteral("A"), 1001, 10), QString());
        ScriptedResponder::clear();
        TForm_Exr_Instrument form;
        QVERIFY(form.pManageForm(fExrPaidChequeKind()));
        form.show();
        form.AclNew->trigger();
        form.MyEdit_DocumentDate->setText(QStringLiteral("1403/03/01"));
        form.vWays->button(2)->click();
        const int box =
            fValue(QStringLiteral("SELECT RecNo FROM View_Acc_ListFormal WHERE StateFormal = 11 LIMIT 1"))
                .toInt();
        QVERIFY(box > 0);
        form.pSetFormal(box);
        QVERIFY(!form.MyEdit_NameFormal->text().isEmpty());
        form.pSetAccount(Bank);
        pTypeCell(form, QStringLiteral("NameOperation"), QStringLiteral("پرداخت چک روز"));
        pTypeCell(form, QStringLiteral("Serial"), 1001);
        pTypeCell(form, QStringLiteral("Num"), 500000);
        form.AclOk->trigger();
        QVERIFY2(!form.AclOk->isEnabled(), qPrintable(fShownMessages().join(u'|')));
        QCOMPARE(fValue(QStringLiteral(
                            "SELECT IndexKind || ':' || RNCash FROM Tbl_Exr_HeadDocument WHERE RecNo = ?"),
                        {form.vRecNo}),
                 QStringLiteral("2:%1").arg(box));
        QCOMPARE(fArticlesOf(form.vRecNo), QStringLiteral("C 12 11 500000, D 10 599 500000"));
        TForm_Exr_Instrument again;
        QVERIFY(again.pManageForm(fExrPaidChequeKind()));
        QCOMPARE(again.MyEdit_NameFormal->text(), form.MyEdit_NameFormal->text());
    }

    // Every template the paid-cheque windows print with is shipped.
    void templates()
    {
        for (const char *name :
             {"Rep_Exr_DefineCheque", "Rep_Exr_ReportCheque", "Rep_Exr_InvalidateCheque",
              "Rep_Exr_ChequeLeaf", "Rep_Exr_PrintChequeBack", "Rep_Exr_PaidCheque", "Rep_Exr_VeerPaidCheque",
              "Rep_Exr_UsancePaidCheque", "Rep_Exr_ListUsancePaidCheque"}) {
            ReportEngine report;
            QString error;
            QVERIFY2(report.loadTemplate(QLatin1String(name), &error), qPrintable(error));
        }
    }

    // Books, leaves and voiding belong to their functions: a user's direct writes are refused, a user without
    // the rights is refused by the functions, and a bank account the user may not use stays closed to them.
    void theServerHoldsTheRules()
    {
        as(Treasurer);
        int recNo = 0;
        QCOMPARE(book(QStringLiteral("A"), 1, 5, Bank, 0, &recNo), QString());
        QVERIFY(!book(QStringLiteral("Z"), 1, 5, Other).isEmpty());
        for (const QString &write :
             {QStringLiteral("UPDATE Tbl_Exr_DetailCheque SET Paid = 1"),
              QStringLiteral("UPDATE Tbl_Exr_DetailCheque SET Invalidate = 1"),
              QStringLiteral("INSERT INTO Tbl_Exr_DefineCheque (Company, RecNo, RNAccountBank, StartSerial,"
                             " EndSerial, PageNum, DateCash) VALUES (1, 99, 11, 900, 900, 1, '1403/01/10')"),
              QStringLiteral("DELETE FROM Tbl_Exr_DetailCheque")})
            QVERIFY2(!run(write).isEmpty(), qPrintable(write));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Exr_DetailCheque WHERE Paid = 0 AND"
                                       " Invalidate = 0")),
                 QStringLiteral("5"));
        as(Clerk);
        QVERIFY(book(QStringLiteral("B"), 1, 5).contains(QStringLiteral("کاربر اجازه اين عمل را ندارد")));
        QVERIFY(run(QStringLiteral("SELECT Exr.SP_InvalidateLeaves(1, ?, ARRAY[1]::bigint[], true)"), {recNo})
                    .contains(QStringLiteral("کاربر اجازه اين عمل را ندارد")));
        QVERIFY(run(QStringLiteral("SELECT count(*) FROM Exr.Fun_FreeChequeLeaves(1, 11, '1403/03/01', 0)"))
                    .contains(QStringLiteral("کاربر اجازه اين عمل را ندارد")));
        QVERIFY(!save(issueHead(), {issueLine(1)}).isEmpty());
        // Another company's books, and another user's print options, stay out of reach.
        as(Treasurer);
        QVERIFY(!run(QStringLiteral("SELECT Exr.SP_SaveChequeBook(2, 0, 11, 'X', 1, 5, '1403/01/10', '')"))
                     .isEmpty());
        QVERIFY(!run(QStringLiteral(
                         "INSERT INTO Tbl_Exr_PrintCheque (Company, UserId, RNAccountBank, CheckBoxNum)"
                         " VALUES (1, 3, 11, '1')"))
                     .isEmpty());
        QCOMPARE(
            run(QStringLiteral("INSERT INTO Tbl_Exr_PrintCheque (Company, UserId, RNAccountBank, CheckBoxNum)"
                               " VALUES (1, 2, 12, '1')")),
            QString());
        // The layout is a name in the template store, whatever path was given.
        as(Treasurer);
        QCOMPARE(book(QStringLiteral("A"), 1, 5, Bank, recNo, nullptr, QStringLiteral("1403/01/10"),
                      QStringLiteral("../../etc/Rep_Exr_ChequeMellat.fr3")),
                 QString());
        QCOMPARE(fValue(QStringLiteral("SELECT PathFile FROM Tbl_Exr_DefineCheque")),
                 QStringLiteral("Rep_Exr_ChequeMellat.fr3"));
    }

    // A cheque is issued on its account from the day the account was opened on.
    void issuedAfterTheAccountOpened_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("before")
            << QStringLiteral("1403/01/04")
            << QStringLiteral("با توجه به حساب بانکی، تاریخ رسید باید بعد از تاریخ '1403/01/05' باشد.");
        QTest::newRow("on the day") << QStringLiteral("1403/01/05") << QString();
    }

    void issuedAfterTheAccountOpened()
    {
        QFETCH(QString, date);
        QFETCH(QString, refusal);
        as(Treasurer);
        QCOMPARE(book(QStringLiteral("A"), 1, 5, Bank, 0, nullptr, QStringLiteral("1403/01/05")), QString());
        const QString result = save(issueHead(date), {issueLine(1)});
        QVERIFY2(refusal.isEmpty() ? result.isEmpty() : result.contains(refusal), qPrintable(result));
    }

    // A current cheque, paid on issue, cannot spend money that a later return brings back into the account,
    // though the account's total holds it: saved back-dated, moved back by an edit, or left short on its day
    // when that return is deleted, each refused by the server on the lowest balance from the date on, and
    // nothing moved.
    void backDatedChequeRefused_data() { pBackDatedSteps(); }

    void backDatedChequeRefused()
    {
        QFETCH(QString, step);
        QFETCH(QString, refusal);
        as(Treasurer);
        QCOMPARE(book(QStringLiteral("A"), 1001, 10), QString());
        const auto current = [](qint64 serial, const QString &date, int amount) {
            QVariantMap line = issueLine(serial, 5);
            line.insert(QStringLiteral("Date"), date);
            line.insert(QStringLiteral("Num"), amount);
            return QList<QVariantMap>{line};
        };
        const auto returned = [](const QString &date, qint64 serial, int *recNo = nullptr) {
            return save(stepHead(206, date), {{{QStringLiteral("Serial"), serial}}}, recNo);
        };
        // The account's 10,000,000: 4,000,000 out on 03/01 and on 03/02, back on 04/01 and on 06/01.
        const QString early = QStringLiteral("1403/03/15"), late = QStringLiteral("1403/04/15");
        QCOMPARE(save(issueHead(QStringLiteral("1403/03/01")),
                      current(1001, QStringLiteral("1403/03/01"), 4000000)),
                 QString());
        QCOMPARE(save(issueHead(QStringLiteral("1403/03/02")),
                      current(1002, QStringLiteral("1403/03/02"), 4000000)),
                 QString());
        int firstBack = 0;
        QCOMPARE(returned(QStringLiteral("1403/04/01"), 1001, &firstBack), QString());
        QCOMPARE(returned(QStringLiteral("1403/06/01"), 1002), QString());
        int later = 0;
        if (step != QLatin1String("save"))
            QCOMPARE(save(issueHead(late), current(1003, late, 5000000), &later), QString());
        const QString kept = QStringLiteral(
            "SELECT Movement::numeric(19,0) FROM Exr.Tbl_KeptBalance WHERE IsBank = 1 AND RefAccount = 11");
        const QString before = fValue(kept);
        QString outcome;
        if (step == QLatin1String("save")) {
            outcome = save(issueHead(early), current(1003, early, 5000000));
        } else if (step == QLatin1String("edit")) {
            QVariantMap header = issueHead(early);
            header.insert(QStringLiteral("RecNo"), later);
            QList<QVariantMap> lines = current(1003, early, 5000000);
            lines[0].insert(
                QStringLiteral("DRecNo"),
                fValue(QStringLiteral("SELECT DRecNo FROM Tbl_Exr_DetailDocument WHERE RefRecNo = ?"),
                       {later}));
            // An edit as the window makes it: the articles taken back, then the save, in one transaction.
            try {
                TransactionScope transaction;
                pTakeBackEntries(later);
                fExrSaveDocument(header, lines);
                transaction.commit();
            } catch (const SqlError &e) {
                outcome = QString::fromUtf8(e.what());
            }
        } else {
            outcome = remove(firstBack);
        }
        QVERIFY2(outcome.contains(refusal), qPrintable(outcome));
        QCOMPARE(fValue(kept), before);
        // The same cheque dated after the money came back is taken.
        if (step == QLatin1String("save"))
            QCOMPARE(save(issueHead(late), current(1003, late, 5000000)), QString());
    }

    // Two clerks issue the same leaf at the same moment: the second save waits for the first and is refused;
    // the leaf is issued once.
    void twoSessionsIssueOneLeaf()
    {
        as(Treasurer);
        QCOMPARE(book(QStringLiteral("A"), 1001, 5), QString());
        pRestoreInstallation();
        const QString issue =
            QStringLiteral("SELECT RecNo FROM Exr.SP_SaveDocument(1, '%1'::jsonb, '[%2]'::jsonb, NULL)")
                .arg(jsonRow(issueHead()), jsonRow(issueLine(1001)));
        const QString errorB = fSecondOfTwoSessions(issue, issue, Treasurer, Treasurer2, Password);
        QVERIFY2(errorB.contains(QStringLiteral("برگ سفید دسته چک این حساب بانکی نیست")), qPrintable(errorB));
        QCOMPARE(
            fValue(QStringLiteral("SELECT count(*) FROM Tbl_Exr_HeadDocument WHERE IndexDocument = 203")),
            QStringLiteral("1"));
        QCOMPARE(fValue(QStringLiteral("SELECT Paid FROM Tbl_Exr_DetailCheque WHERE Serial = 1001")),
                 QStringLiteral("1"));
    }
};

QTEST_MAIN(tst_PaidCheques)
#include "tst_paidcheques.moc"
