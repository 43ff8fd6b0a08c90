#include "../../accounting/vouchers/VoucherTestSupport.h"
#include "../TreasuryEntries.h"
#include "../cheques/InstrumentInput.h"
#include "../core/ArticleFixture.h"
#include "FormMessages.h"
#include "ListAnswer.h"
#include "TestDatabase.h"
#include "TwoSessions.h"
#include "UserRoles.h"
#include "cheques/Unit_Exr_ChequeLeaves.h"
#include "cheques/Unit_Exr_Instrument.h"
#include "controls/MyEdit.h"
#include "core/Unit_Exr_Functions.h"
#include "data/Session.h"
#include "data/Unit_Transactions.h"
#include "forms/ScriptedResponder.h"
#include "notes/Unit_Exr_DefineDraft.h"
#include "notes/Unit_Exr_PaidDraft.h"
#include "session/SchemaPatchRunner.h"
#include "session/Unit_DM_Main.h"
#include <QComboBox>

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <tuple>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
const QString Year = VoucherTest::Year;
// Note books and the note issue.
const QList<int> TreasurerRights{350, 351, 352, 355, 356, 357, 358, 360, 361, 362, 363,
                                 365, 366, 367, 368, 370, 371, 372, 373, 374, 375};
enum User
{
    Treasurer = 2,
    Treasurer2 = 3,
    Clerk = 4, // no treasury right
};
constexpr int Payee = 601;
constexpr int Bank = 11;
constexpr int Other = 12;

QString jsonRow(const QVariantMap &row)
{
    QJsonObject object;
    for (auto it = row.cbegin(); it != row.cend(); ++it)
        object.insert(it.key().toLower(), QJsonValue::fromVariant(it.value()));
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

QVariantMap issueHead(int way = 0)
{
    QVariantMap h{{QStringLiteral("FiscalYear"), Year},
                  {QStringLiteral("IndexDocument"), 233},
                  {QStringLiteral("DocumentDate"), QStringLiteral("1403/03/01")},
                  {QStringLiteral("IndexKind"), way},
                  {QStringLiteral("RNAccountBank"), Bank}};
    if (way == 0)
        h.insert(QStringLiteral("RNPersona"), Payee);
    else
        h.insert(QStringLiteral("RNAccountBank_Formal"), Other);
    return h;
}

QVariantMap issueLine(qint64 serial, int operation, qint64 amount = 1000000,
                      const QString &date = QStringLiteral("1403/05/09"))
{
    return {{QStringLiteral("Serial"), serial},
            {QStringLiteral("Series"), QStringLiteral("N")},
            {QStringLiteral("Id_OperationConsts"), operation ? QVariant(operation) : QVariant()},
            {QStringLiteral("Num"), amount},
            {QStringLiteral("RateValuta"), 1},
            {QStringLiteral("Date"), date}};
}
} // namespace

// Note books and the notes issued from them, held by the server for every writer: a leaf is issued once and
// within its book's face limit, and a book with issued leaves stays as it is.
class tst_Notes : public QObject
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

    static QString book(const QString &series, qint64 start, int leaves, double amount = 2000000,
                        int recNo = 0, int *saved = nullptr)
    {
        QString key;
        // The window's save: a stored book with its version as read now.
        const QString error =
            run(QStringLiteral("SELECT Exr.SP_SaveDraftBook(1, ?, ?, ?, ?, '1403/01/10', ?,"
                               " Main.Fun_RecordVersion('exr.notebook', 1, ARRAY[?::text]))"),
                {recNo, series, start, leaves, amount, recNo}, &key);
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

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        Session.FiscalYearStart = Year;
        QVERIFY(VoucherTest::fSetUpYear());
        QVERIFY(VoucherTest::fSetUpKolChart());
        QVERIFY(fSetUpArticleChart());
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Acc_DefineAccountBank (Company, RecNo, CodeAccount, "
                                    "NumberAccount, RNValuta, Num, Stock, DateOpen)"
                                    " VALUES (1, 12, 'B02', '0202', 801, 0, 0, '1403/01/01')")));
        QVERIFY(fRun(QStringLiteral(
            "UPDATE Tbl_Acc_DefineAccountBank SET DateOpen = '1403/01/05', Num = 10000000 WHERE RecNo = 11;"
            "INSERT INTO Tbl_Acc_DefineMoein (Company, RecNo, CodeMoein, NameMoein, RefTotal, Formal, "
            "IsDetection) VALUES (1, 16, '1106', 'اسناد پرداختنی', 1, '{2}{3}', 1),"
            " (1, 17, '1107', 'تعهدات سفته تضمینی', 1, '{2}{3}', 0);"
            "INSERT INTO Tbl_Exr_DefineOperation (Company, RecNo, Id_OperationConsts, NameOperation, RNMoein,"
            " IsDefault) VALUES (1, 30, 16, 'سفته روز', 12, 1), (1, 31, 17, 'سفته مدت دار', 16, 1),"
            " (1, 32, 18, 'سفته تضمینی', 16, 1), (1, 33, 27, 'تعهد سفته تضمینی', 17, 1)")));
        pAddUser(Treasurer, QStringLiteral("خزانه دار"), Password, TreasurerRights);
        pAddUser(Treasurer2, QStringLiteral("خزانه دار دو"), Password, TreasurerRights);
        pAddUser(Clerk, QStringLiteral("کارمند"), Password);
        QVERIFY(fRun(QStringLiteral(
            "UPDATE Tbl_Main_DefineUser SET RNPersona = 501 WHERE UserID IN (2, 3);"
            "INSERT INTO Tbl_Acc_AccessAccountBank (Company, RecNo, RefAccount, UserID) VALUES (1, 1, 11, 2),"
            " (1, 2, 11, 3), (1, 3, 11, 4), (1, 4, 12, 2);"
            "INSERT INTO Tbl_Main_FiscalYearNumber (Company, RecNo, StartFiscalYear, Automatic, StartNumber,"
            " EndNumber) VALUES (1, 1, '1403/01/01', 1, 1, 999999);"
            "INSERT INTO Tbl_Main_DocumentNumber (Company, RecNo, IndexDocument)"
            " SELECT 1, 1, k FROM generate_series(233, 236) k")));
        Session.FiscalYearEnd = QStringLiteral("1403/12/30");
        Session.FiscalYearNo = 9001;
        Session.TodaySolar = QStringLiteral("1403/03/01");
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
        QVERIFY(fRun(QStringLiteral("TRUNCATE Tbl_Exr_HeadDocument, Tbl_Exr_DefineDraft, Exr.Tbl_KeptBalance"
                                    " CASCADE")));
    }

    // A book's range: one leaf per serial; overlapping serials of one series refused; the same range under
    // another series taken.
    void booksAndTheirRanges_data()
    {
        QTest::addColumn<QString>("series");
        QTest::addColumn<qint64>("start");
        QTest::addColumn<int>("leaves");
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("refusal");
        const QString overlap = QStringLiteral("سریال سفته تکراري مي باشد");
        QTest::newRow("contains the first") << "N" << qint64(50) << 151 << 1e6 << overlap;
        QTest::newRow("starts inside") << "N" << qint64(140) << 21 << 1e6 << overlap;
        QTest::newRow("another series") << "M" << qint64(100) << 50 << 1e6 << QString();
        QTest::newRow("right after") << "N" << qint64(150) << 10 << 1e6 << QString();
        QTest::newRow("256 leaves") << "M" << qint64(1) << 256 << 1e6
                                    << QStringLiteral("تعداد برگها باید بین 1 تا 255 باشد.");
        QTest::newRow("no face limit")
            << "M" << qint64(1) << 10 << 0.0 << QStringLiteral("مبلغ سفته ها را وارد کنید");
    }

    void booksAndTheirRanges()
    {
        QFETCH(QString, series);
        QFETCH(qint64, start);
        QFETCH(int, leaves);
        QFETCH(double, amount);
        QFETCH(QString, refusal);
        as(Treasurer);
        int first = 0;
        QCOMPARE(book(QStringLiteral("N"), 100, 50, 2000000, 0, &first), QString());
        const QString error = book(series, start, leaves, amount);
        if (refusal.isEmpty())
            QCOMPARE(error, QString());
        else
            QVERIFY2(error.contains(refusal), qPrintable(error));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) || ' ' || min(Serial) || '-' || max(Serial) || ' ' ||"
                                       " max(Amount)::bigint FROM View_Exr_DefineDraft WHERE RecNo = ?"),
                        {first}),
                 QStringLiteral("50 100-149 2000000"));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Exr_DetailDraft")),
                 QString::number(50 + (refusal.isEmpty() ? leaves : 0)));
    }

    // The rights tree names the books' menu right alike in a new database and in an older one brought up;
    // a name the administrator gave it stays.
    void booksRightNamedInTheTree_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        const QString name = QStringLiteral("تعریف سفته");
        QTest::newRow("new database") << QString() << name;
        QTest::newRow("older database") << QStringLiteral("معرفي سفته") << name;
        QTest::newRow("administrator's name") << QStringLiteral("دفترچه ها") << QStringLiteral("دفترچه ها");
    }

    void booksRightNamedInTheTree()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);
        if (!before.isEmpty()) {
            QVERIFY(fRun(QStringLiteral("UPDATE Main.Tbl_SystemActionForms SET acName = ? WHERE RecNo = 349"),
                         {before}));
            const QString patch = fDatabaseFileText(QStringLiteral("patches/8900_note_books_right_name.sql"));
            QVERIFY(!patch.isNull());
            QVERIFY(fRun(patch));
        }
        QCOMPARE(fValue(QStringLiteral("SELECT acName FROM Main.Tbl_SystemActionForms WHERE RecNo = 349")), after);
    }

    // The issue's rows as the server holds them, and the articles of those it takes.
    void issueHeldByTheServer_data()
    {
        QTest::addColumn<int>("way");
        QTest::addColumn<int>("operation");
        QTest::addColumn<qint64>("serial");
        QTest::addColumn<qint64>("amount");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("result");
        const QString doc = QStringLiteral("1403/03/01");
        const QString due = QStringLiteral("1403/05/09");
        // Articles: "D|C account party amount".
        QTest::newRow("term note to the payee: its credit only")
            << 0 << 17 << qint64(1) << qint64(1500000) << due << QStringLiteral("C 16 601 1500000");
        QTest::newRow("guarantee note: undated, both sides")
            << 0 << 18 << qint64(1) << qint64(2000000) << QString()
            << QStringLiteral("D 16 601 2000000, C 17 601 2000000");
        QTest::newRow("dated note to another account") << 1 << 16 << qint64(1) << qint64(900000) << doc
                                                       << QStringLiteral("C 12 11 900000, D 12 12 900000");
        QTest::newRow("above the face limit")
            << 0 << 17 << qint64(1) << qint64(2000001) << due
            << QStringLiteral("مبلغ سفته نمی تواند بزرگتر از سقف سفته باشد.");
        QTest::newRow("dated note on another day")
            << 0 << 16 << qint64(1) << qint64(1000) << due
            << QStringLiteral("تاریخ سفته باید با تاریخ رسید برابر باشد");
        QTest::newRow("term note on the document's day")
            << 0 << 17 << qint64(1) << qint64(1000) << doc
            << QStringLiteral("تاریخ سفته باید از تاریخ رسید بزرگتر باشد.");
        QTest::newRow("term note to another account")
            << 1 << 17 << qint64(1) << qint64(1000) << due << QStringLiteral("نوع عملیات را انتخاب کنید!");
        QTest::newRow("not a leaf") << 0 << 17 << qint64(9) << qint64(1000) << due
                                    << QStringLiteral("برگ سفید سفته نیست");
        QTest::newRow("no amount") << 0 << 17 << qint64(1) << qint64(0) << due
                                   << QStringLiteral("مبلغ را وارد کنید.");
        QTest::newRow("no operation") << 0 << 0 << qint64(1) << qint64(1000) << due
                                      << QStringLiteral("نوع عملیات را وارد کنید");
    }

    void issueHeldByTheServer()
    {
        QFETCH(int, way);
        QFETCH(int, operation);
        QFETCH(qint64, serial);
        QFETCH(qint64, amount);
        QFETCH(QString, date);
        QFETCH(QString, result);
        as(Treasurer);
        int bookNo = 0;
        QCOMPARE(book(QStringLiteral("N"), 1, 5, 2000000, 0, &bookNo), QString());
        int recNo = 0;
        const QString error = save(issueHead(way), {issueLine(serial, operation, amount, date)}, &recNo);
        if (!result.startsWith(QLatin1String("C ")) && !result.startsWith(QLatin1String("D "))) {
            QVERIFY2(error.contains(result), qPrintable(error));
            QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Exr_DetailDraft WHERE Paid = 1")),
                     QStringLiteral("0"));
            return;
        }
        QCOMPARE(error, QString());
        QCOMPARE(fArticlesOf(recNo), result);
        QCOMPARE(
            fValue(QStringLiteral("SELECT Paid || ' ' || (SELECT DRNDraft = l.DRecNo FROM"
                                  " Tbl_Exr_DetailDocument) FROM Tbl_Exr_DetailDraft l WHERE Serial = 1")),
            QStringLiteral("1 true"));
        // A book with an issued leaf stays; once the issue goes, the leaf is free and the book may go.
        QVERIFY(book(QStringLiteral("N"), 1, 6, 2000000, bookNo).contains(QStringLiteral("سفته صادر شده")));
        QVERIFY(run(QStringLiteral("SELECT Exr.SP_DeleteDraftBook(1, ?)"), {bookNo})
                    .contains(QStringLiteral("از سفته انتخابی پرداختی صورت گرفته است.")));
        try {
            TransactionScope transaction;
            pTakeBackEntries(recNo);
            pExrDeleteDocument(recNo);
            transaction.commit();
        } catch (const SqlError &e) {
            QFAIL(e.what());
        }
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Exr_DetailDraft WHERE Paid = 1")),
                 QStringLiteral("0"));
        QCOMPARE(run(QStringLiteral("SELECT Exr.SP_DeleteDraftBook(1, ?)"), {bookNo}), QString());
    }

    // An issued note after its issue: falls due from its account, a guarantee note made ordinary first, or
    // comes back from its payee; each step's articles and the note's position, and the refusals of notes
    // a step may not take.
    void issuedNotesAfterTheirIssue_data()
    {
        QTest::addColumn<int>("operation");
        QTest::addColumn<QVariantList>("steps");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("position");
        const auto step = [](int kind, const QString &date, const QString &due = {}) {
            return QVariantList{kind, date, due};
        };
        QTest::newRow("term note falls due") << 17 << QVariantList{step(234, QStringLiteral("1403/05/10"))}
                                             << QStringLiteral("D 16 601 1000000, C 12 11 1000000") << "234";
        QTest::newRow("not before its due date")
            << 17 << QVariantList{step(234, QStringLiteral("1403/05/01"))}
            << QStringLiteral("هنوز سررسید نشده است.") << "233";
        QTest::newRow("guarantee note: no due date")
            << 18 << QVariantList{step(234, QStringLiteral("1403/05/10"))} << QStringLiteral("سررسید ندارد.")
            << "233";
        QTest::newRow("guarantee made ordinary")
            << 18 << QVariantList{step(235, QStringLiteral("1403/03/05"), QStringLiteral("1403/06/01"))}
            << QStringLiteral("C 16 601 1000000, C 16 601 1000000, D 17 601 1000000") << "235";
        QTest::newRow("made ordinary, then falls due")
            << 18
            << QVariantList{step(235, QStringLiteral("1403/03/05"), QStringLiteral("1403/06/01")),
                            step(234, QStringLiteral("1403/06/02"))}
            << QStringLiteral("D 16 601 1000000, C 12 11 1000000") << "234";
        QTest::newRow("term note: not made ordinary")
            << 17 << QVariantList{step(235, QStringLiteral("1403/03/05"), QStringLiteral("1403/06/01"))}
            << QStringLiteral("تضمینی نیست.") << "233";
        QTest::newRow("term note comes back") << 17 << QVariantList{step(236, QStringLiteral("1403/03/10"))}
                                              << QStringLiteral("D 16 601 1000000") << "236";
        QTest::newRow("guarantee note comes back")
            << 18 << QVariantList{step(236, QStringLiteral("1403/03/10"))}
            << QStringLiteral("C 16 601 1000000, D 17 601 1000000") << "236";
    }

    void issuedNotesAfterTheirIssue()
    {
        QFETCH(int, operation);
        QFETCH(QVariantList, steps);
        QFETCH(QString, result);
        QFETCH(QString, position);
        as(Treasurer);
        QCOMPARE(book(QStringLiteral("N"), 1, 5), QString());
        QCOMPARE(save(issueHead(), {issueLine(1, operation, 1000000,
                                              operation == 18 ? QString() : QStringLiteral("1403/05/09"))}),
                 QString());
        QString error;
        int recNo = 0;
        for (const QVariant &s : steps) {
            const QVariantList step = s.toList();
            const int kind = step.at(0).toInt();
            QVariantMap header{{QStringLiteral("FiscalYear"), Year},
                               {QStringLiteral("IndexDocument"), kind},
                               {QStringLiteral("DocumentDate"), step.at(1)}};
            header.insert(kind == 236 ? QStringLiteral("RNPersona") : QStringLiteral("RNAccountBank"),
                          kind == 236 ? Payee : Bank);
            QVariantMap line{{QStringLiteral("Serial"), 1}, {QStringLiteral("Series"), QStringLiteral("N")}};
            if (!step.at(2).toString().isEmpty()) line.insert(QStringLiteral("Date"), step.at(2));
            error = save(header, {line}, &recNo);
            if (!error.isEmpty()) break;
        }
        if (result.startsWith(QLatin1String("C ")) || result.startsWith(QLatin1String("D ")))
            QCOMPARE(fArticlesOf(recNo), result);
        else
            QVERIFY2(error.contains(result), qPrintable(error));
        QCOMPARE(fValue(QStringLiteral("SELECT Pos FROM Exr.Fun_IssuedCheques(1, 0, 233)")), position);
        // The note's leaf stays issued whatever step it took.
        QCOMPARE(fValue(QStringLiteral("SELECT Paid FROM Tbl_Exr_DetailDraft WHERE Serial = 1")),
                 QStringLiteral("1"));
    }

    // A return names the notes it takes back.
    void aReturnNamesItsNotes()
    {
        as(Treasurer);
        QCOMPARE(book(QStringLiteral("N"), 1, 5), QString());
        QCOMPARE(save(issueHead(), {issueLine(1, 17)}), QString());
        QVERIFY(save({{QStringLiteral("FiscalYear"), Year},
                      {QStringLiteral("IndexDocument"), 236},
                      {QStringLiteral("DocumentDate"), QStringLiteral("1403/03/10")},
                      {QStringLiteral("RNPersona"), Payee}},
                     {{{QStringLiteral("Series"), QStringLiteral("N")}}})
                    .contains(QStringLiteral("شماره سفته را مشخص کنید.")));
    }

    // A leaf is voided and released while its note is not out: never issued, or issued and returned; the
    // window lists a book's leaves by the filter chosen.
    void voidingNoteLeaves_data()
    {
        QTest::addColumn<QList<int>>("steps");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("never issued") << QList<int>{} << QString();
        QTest::newRow("issued") << QList<int>{233} << QStringLiteral("در عملیات بعدی استفاده شده است.");
        QTest::newRow("issued and returned") << QList<int>{233, 236} << QString();
    }

    void voidingNoteLeaves()
    {
        QFETCH(QList<int>, steps);
        QFETCH(QString, refusal);
        as(Treasurer);
        int bookNo = 0;
        QCOMPARE(book(QStringLiteral("N"), 1, 5, 2000000, 0, &bookNo), QString());
        for (int kind : steps) {
            QVariantMap header =
                kind == 233 ? issueHead()
                            : QVariantMap{{QStringLiteral("FiscalYear"), Year},
                                          {QStringLiteral("IndexDocument"), 236},
                                          {QStringLiteral("DocumentDate"), QStringLiteral("1403/03/10")},
                                          {QStringLiteral("RNPersona"), Payee}};
            QCOMPARE(
                save(header, {kind == 233 ? issueLine(2, 17)
                                          : QVariantMap{{QStringLiteral("Serial"), 2},
                                                        {QStringLiteral("Series"), QStringLiteral("N")}}}),
                QString());
        }
        const QString voidIt =
            QStringLiteral("SELECT Exr.SP_InvalidateLeaves(1, ?, ARRAY[2]::bigint[], ?, 233)");
        const QString error = run(voidIt, {bookNo, true});
        if (!refusal.isEmpty()) {
            QVERIFY2(error.contains(refusal), qPrintable(error));
            QCOMPARE(
                fValue(QStringLiteral("SELECT Locked FROM Exr.Fun_DraftBookLeaves(1, ?, 0) WHERE Serial = 2"),
                       {bookNo}),
                QStringLiteral("true"));
            return;
        }
        QCOMPARE(error, QString());
        {
            TForm_Exr_ChequeLeaves form(TForm_Exr_ChequeLeaves::Mode::NoteVoiding);
            QCOMPARE(form.windowTitle(), QStringLiteral("ابطال سفته"));
            QCOMPARE(form.ADO_DetailCheque->recordCount(), 5);
            form.ComboBox_Status->setCurrentIndex(3);
            QCOMPARE(form.ADO_DetailCheque->recordCount(), 1);
        }
        // A voided leaf is not issued; released, it is again.
        QVERIFY(save(issueHead(), {issueLine(2, 17)}).contains(QStringLiteral("برگ سفید سفته نیست")) ||
                !steps.isEmpty());
        QCOMPARE(run(voidIt, {bookNo, false}), QString());
        QCOMPARE(fValue(QStringLiteral("SELECT Invalidate FROM Tbl_Exr_DetailDraft WHERE Serial = 2")),
                 QStringLiteral("0"));
        as(Clerk);
        QVERIFY(run(voidIt, {bookNo, true}).contains(QStringLiteral("کاربر اجازه اين عمل را ندارد")));
    }

    // A current note, paid on issue, cannot spend money that a later return brings back into the account,
    // though the account's total holds it: issued back-dated, moved back by an edit, or left short on its day
    // when that return is deleted, each refused by the server on the lowest balance from the date on.
    void backDatedNoteRefused_data() { pBackDatedSteps(); }

    void backDatedNoteRefused()
    {
        QFETCH(QString, step);
        QFETCH(QString, refusal);
        as(Treasurer);
        QCOMPARE(book(QStringLiteral("N"), 1, 5, 6000000), QString());
        const auto issue = [](qint64 serial, const QString &date, qint64 amount) {
            QVariantMap header = issueHead();
            header.insert(QStringLiteral("DocumentDate"), date);
            return std::make_pair(header, QList<QVariantMap>{issueLine(serial, 16, amount, date)});
        };
        const auto returned = [](const QString &date, qint64 serial, int *recNo = nullptr) {
            return save(
                {{QStringLiteral("FiscalYear"), Year},
                 {QStringLiteral("IndexDocument"), 236},
                 {QStringLiteral("DocumentDate"), date},
                 {QStringLiteral("RNPersona"), Payee}},
                {{{QStringLiteral("Serial"), serial}, {QStringLiteral("Series"), QStringLiteral("N")}}},
                recNo);
        };
        // The account's 10,000,000: 5,000,000 out on 03/01 and 4,000,000 on 03/02, back on 04/01 and 06/01.
        const QString early = QStringLiteral("1403/03/15"), late = QStringLiteral("1403/04/15");
        for (const auto &[serial, date, amount] :
             {std::tuple{1, "1403/03/01", 5000000}, std::tuple{2, "1403/03/02", 4000000}}) {
            const auto [header, lines] = issue(serial, QString::fromLatin1(date), amount);
            QCOMPARE(save(header, lines), QString());
        }
        int firstBack = 0;
        QCOMPARE(returned(QStringLiteral("1403/04/01"), 1, &firstBack), QString());
        QCOMPARE(returned(QStringLiteral("1403/06/01"), 2), QString());
        auto [header, lines] = issue(3, step == QLatin1String("save") ? early : late, 3000000);
        int later = 0;
        if (step != QLatin1String("save")) QCOMPARE(save(header, lines, &later), QString());
        const QString kept = QStringLiteral(
            "SELECT Movement::numeric(19,0) FROM Exr.Tbl_KeptBalance WHERE IsBank = 1 AND RefAccount = 11");
        const QString before = fValue(kept);
        QString outcome;
        try {
            TransactionScope transaction;
            if (step == QLatin1String("save")) {
                fExrSaveDocument(header, lines);
            } else if (step == QLatin1String("edit")) {
                std::tie(header, lines) = issue(3, early, 3000000);
                header.insert(QStringLiteral("RecNo"), later);
                lines[0].insert(
                    QStringLiteral("DRecNo"),
                    fValue(QStringLiteral("SELECT DRecNo FROM Tbl_Exr_DetailDocument WHERE RefRecNo = ?"),
                           {later}));
                pTakeBackEntries(later);
                fExrSaveDocument(header, lines);
            } else {
                pTakeBackEntries(firstBack);
                pExrDeleteDocument(firstBack);
            }
            transaction.commit();
        } catch (const SqlError &e) {
            outcome = QString::fromUtf8(e.what());
        }
        QVERIFY2(outcome.contains(refusal) && !outcome.isEmpty(), qPrintable(outcome));
        QCOMPARE(fValue(kept), before);
    }

    // Direct writes, a user without the rights and another company are refused.
    void theServerHoldsTheRules()
    {
        as(Treasurer);
        QCOMPARE(book(QStringLiteral("N"), 1, 5), QString());
        for (const QString &write :
             {QStringLiteral("UPDATE Tbl_Exr_DetailDraft SET Paid = 1"),
              QStringLiteral("UPDATE Tbl_Exr_DefineDraft SET Amount = 1e12"),
              QStringLiteral(
                  "INSERT INTO Tbl_Exr_DefineDraft (Company, RecNo, StartSerial, EndSerial, PageNum,"
                  " DateCash, Amount) VALUES (1, 99, 900, 900, 1, '1403/01/10', 5)"),
              QStringLiteral("DELETE FROM Tbl_Exr_DetailDraft")})
            QVERIFY2(!run(write).isEmpty(), qPrintable(write));
        QVERIFY(
            !run(QStringLiteral("SELECT Exr.SP_SaveDraftBook(2, 0, 'X', 1, 5, '1403/01/10', 5)")).isEmpty());
        as(Clerk);
        QVERIFY(book(QStringLiteral("M"), 1, 5).contains(QStringLiteral("کاربر اجازه اين عمل را ندارد")));
        QVERIFY(run(QStringLiteral("SELECT count(*) FROM Exr.Fun_FreeDraftLeaves(1, '1403/03/01', 0)"))
                    .contains(QStringLiteral("کاربر اجازه اين عمل را ندارد")));
        QVERIFY(!save(issueHead(), {issueLine(1, 17)}).isEmpty());
        // Nor any later step of an issued note, nor its list of notes.
        for (int kind : {234, 235, 236})
            QVERIFY(save({{QStringLiteral("FiscalYear"), Year},
                          {QStringLiteral("IndexDocument"), kind},
                          {QStringLiteral("DocumentDate"), QStringLiteral("1403/05/10")},
                          {QStringLiteral("RNAccountBank"), Bank}},
                         {{{QStringLiteral("Serial"), 1}, {QStringLiteral("Series"), QStringLiteral("N")}}})
                        .contains(QStringLiteral("کاربر اجازه اين عمل را ندارد")));
        QVERIFY(run(QStringLiteral(
                        "SELECT count(*) FROM Exr.Fun_PaidChequeCandidates(1, 234, NULL, NULL, NULL, 0)"))
                    .contains(QStringLiteral("کاربر اجازه اين عمل را ندارد")));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Exr_DetailDraft WHERE Paid = 0")),
                 QStringLiteral("5"));
    }

    // Two treasurers issue the same note at the same moment: the second save waits for the first and is
    // refused; the note is issued once.
    void twoSessionsIssueOneNote()
    {
        as(Treasurer);
        QCOMPARE(book(QStringLiteral("N"), 1, 5), QString());
        pRestoreInstallation();
        const QString issue =
            QStringLiteral("SELECT RecNo FROM Exr.SP_SaveDocument(1, '%1'::jsonb, '[%2]'::jsonb, NULL)")
                .arg(jsonRow(issueHead()), jsonRow(issueLine(1, 17)));
        const QString errorB = fSecondOfTwoSessions(issue, issue, Treasurer, Treasurer2, Password);
        QVERIFY2(errorB.contains(QStringLiteral("برگ سفید سفته نیست")), qPrintable(errorB));
        QCOMPARE(
            fValue(QStringLiteral("SELECT count(*) FROM Tbl_Exr_HeadDocument WHERE IndexDocument = 233")),
            QStringLiteral("1"));
        QCOMPARE(fValue(QStringLiteral("SELECT Paid FROM Tbl_Exr_DetailDraft WHERE Serial = 1")),
                 QStringLiteral("1"));
    }

    // The book window saves through the server; the issue window offers the free leaves with their limit.
    void fromTheWindows()
    {
        as(Treasurer);
        {
            TForm_Exr_DefineDraft form;
            form.AclNew->trigger();
            form.MyEdit_DateCash->setText(QStringLiteral("1403/01/10"));
            form.MyEdit_PageNum->setText(QStringLiteral("10"));
            form.MyEdit_Amount->setText(QStringLiteral("3,000,000"));
            form.MyEdit_Series->setText(QStringLiteral("N"));
            form.MyEdit_StartSerial->setText(QStringLiteral("501"));
            QCOMPARE(form.MyEdit_EndSerial->text(), QStringLiteral("510"));
            form.AclOk->trigger();
            QCOMPARE(form.ADO_DefineDraft->recordCount(), 1);
        }
        QCOMPARE(
            fValue(QStringLiteral("SELECT count(*) || ' ' || max(Amount)::bigint FROM View_Exr_DefineDraft")),
            QStringLiteral("10 3000000"));
        QCOMPARE(fValue(QStringLiteral("SELECT min(Serial) || ' ' || min(Num)::bigint FROM"
                                       " Exr.Fun_FreeDraftLeaves(1, '1403/03/01', 0)")),
                 QStringLiteral("501 3000000"));
        // A leaf fills its row with its book's limit as ceiling and amount; the amount may go lower.
        ScriptedResponder::clear();
        TForm_Exr_Instrument form;
        QVERIFY(form.pManageForm(fExrPaidDraftKind()));
        QCOMPARE(form.windowTitle(), QStringLiteral("صدور سفته"));
        form.show();
        form.AclNew->trigger();
        form.MyEdit_DocumentDate->setText(QStringLiteral("1403/03/01"));
        form.vWays->button(0)->click();
        form.pSetFormal(Payee);
        form.pSetAccount(Bank);
        // The account's balance on the document's date: its opening ten million.
        QCOMPARE(form.MyEdit_AccountStock->text(), QStringLiteral("10,000,000"));
        const auto type = [&](const QString &field, const QVariant &value) { pTypeCell(form, field, value); };
        type(QStringLiteral("NameOperation"), QStringLiteral("صدور سفته مدت دار"));
        QCOMPARE(form.ADO_Exportation.value(QStringLiteral("Id_OperationConsts")).toInt(), 17);
        type(QStringLiteral("Serial"), 503);
        QCOMPARE(form.ADO_Exportation.asString(QStringLiteral("Series")), QStringLiteral("N"));
        QCOMPARE(form.ADO_Exportation.value(QStringLiteral("BeforeNum")).toDouble(), 3000000.0);
        QCOMPARE(form.ADO_Exportation.value(QStringLiteral("Num")).toDouble(), 3000000.0);
        type(QStringLiteral("Date"), QStringLiteral("1403/05/09"));
        type(QStringLiteral("Num"), 2500000);
        // The note list: a line per book, its first leaf no other row holds, the book's leaves and limit.
        form.AclInsert->trigger();
        type(QStringLiteral("NameOperation"), QStringLiteral("صدور سفته مدت دار"));
        QString offered;
        pAnswerNextList([&offered](TForm_MultiList &list) {
            offered = fListShown(list, {QStringLiteral("Series"), QStringLiteral("Serial"),
                                        QStringLiteral("PageNum"), QStringLiteral("Blank")});
            return true;
        });
        // The list itself is shown (the responder stands in for messages only).
        ScriptedResponder::stop();
        form.pPickCheques();
        ScriptedResponder::start();
        QCOMPARE(offered, QStringLiteral("لیست سفته ها:N 501 10 10"));
        QCOMPARE(form.ADO_Exportation.value(QStringLiteral("Serial")).toLongLong(), 501);
        QCOMPARE(form.ADO_Exportation.value(QStringLiteral("BeforeNum")).toDouble(), 3000000.0);
        form.AclInsert->trigger();
        type(QStringLiteral("NameOperation"), QStringLiteral("صدور سفته مدت دار"));
        pAnswerNextList([&offered](TForm_MultiList &list) {
            offered = fListColumn(list, QStringLiteral("Serial")).join(u',');
            return false;
        });
        ScriptedResponder::stop();
        form.pPickCheques();
        ScriptedResponder::start();
        QCOMPARE(offered, QStringLiteral("502"));
        form.AclDel->trigger();
        form.ADO_Exportation.setRecNo(2);
        form.AclDel->trigger();
        QCOMPARE(form.ADO_Exportation.recordCount(), 1);
        form.AclOk->trigger();
        QVERIFY2(!form.AclOk->isEnabled(), qPrintable(fShownMessages().join(u'|')));
        QCOMPARE(fArticlesOf(form.vRecNo), QStringLiteral("C 16 601 2500000"));
        // The list names how the issue paid.
        QCOMPARE(form.ADO_Head.asString(QStringLiteral("PayKind")), QStringLiteral("طرف مقابل"));
        QCOMPARE(fValue(QStringLiteral("SELECT Paid FROM Tbl_Exr_DetailDraft WHERE Serial = 503")),
                 QStringLiteral("1"));
    }
};

QTEST_MAIN(tst_Notes)
#include "tst_notes.moc"
