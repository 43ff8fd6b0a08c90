#include "../../accounting/vouchers/VoucherTestSupport.h"
#include "../core/ArticleFixture.h"
#include "FormMessages.h"
#include "ListAnswer.h"
#include "TestDatabase.h"
#include "TwoSessions.h"
#include "UserRoles.h"
#include "data/Session.h"
#include "forms/ScriptedResponder.h"
#include "notes/Unit_Exr_PitchDraft.h"
#include "session/Unit_DM_Main.h"

#include <QAction>
#include <QComboBox>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QTest>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
const QString Year = VoucherTest::Year;
// Both opening windows and the note books.
const QList<int> TreasurerRights{102, 103, 104, 105, 106, 107, 108, 109, 350, 351, 352};
enum User
{
    Treasurer = 2,
    Treasurer2 = 3,
    Clerk = 4, // the windows' menu rights only
};

QString json(const QVariantMap &row)
{
    return QString::fromUtf8(QJsonDocument(QJsonObject::fromVariantMap(row)).toJson(QJsonDocument::Compact));
}

// An issued note of the book N (leaves 1 to 5, limit 2,000,000, received 1402/01/10) before the year.
QVariantMap issued(const QVariantMap &change = {})
{
    QVariantMap row{{QStringLiteral("fiscalyear"), Year},
                    {QStringLiteral("documentno"), 7},
                    {QStringLiteral("documentdate"), QStringLiteral("1402/11/01")},
                    {QStringLiteral("rnaccountbank"), 11},
                    {QStringLiteral("rnpersona"), 601},
                    {QStringLiteral("id_operationconsts"), 17},
                    {QStringLiteral("rnmoein"), 16},
                    {QStringLiteral("serial"), 2},
                    {QStringLiteral("series"), QStringLiteral("N")},
                    {QStringLiteral("date"), QStringLiteral("1403/02/01")},
                    {QStringLiteral("num"), QStringLiteral("1500000")},
                    {QStringLiteral("des"), QStringLiteral("قبل از سیستم")}};
    for (auto it = change.cbegin(); it != change.cend(); ++it)
        row.insert(it.key(), it.value());
    return row;
}

// A received note in the box 1 from the customer 601.
QVariantMap received(const QVariantMap &change = {})
{
    QVariantMap row{{QStringLiteral("fiscalyear"), Year},
                    {QStringLiteral("documentno"), 3},
                    {QStringLiteral("documentdate"), QStringLiteral("1402/11/01")},
                    {QStringLiteral("indexnow"), 1},
                    {QStringLiteral("rncash"), 1},
                    {QStringLiteral("rnpersona"), 601},
                    {QStringLiteral("drnbank"), 1},
                    {QStringLiteral("namearm"), QStringLiteral("شعبه مرکزی")},
                    {QStringLiteral("id_operationconsts"), 19},
                    {QStringLiteral("rnmoein"), 14},
                    {QStringLiteral("serial"), 7001},
                    {QStringLiteral("series"), QStringLiteral("R")},
                    {QStringLiteral("date"), QStringLiteral("1403/03/01")},
                    {QStringLiteral("num"), QStringLiteral("800000")}};
    for (auto it = change.cbegin(); it != change.cend(); ++it)
        row.insert(it.key(), it.value());
    return row;
}
} // namespace

// Notes the company had issued or received before its first fiscal year: each its own opening document,
// held by the server's one opening save for every writer.
class tst_NoteOpening : public QObject
{
    Q_OBJECT

    std::unique_ptr<TDM_Main> dm;

    void as(int user)
    {
        QCOMPARE(fConnectAs(1, user, Password), QString());
        Session.UserCode = user;
    }

    // The save's refusal with its field ("message|field"), or empty; the document saved into recNo.
    static QString save(int kind, const QVariantMap &row, int *recNo = nullptr)
    {
        const QSqlDatabase db = QSqlDatabase::database(Connection::Main, false);
        const PgResult r = fExecParams(
            db, QStringLiteral("SELECT RecNo FROM Exr.SP_SaveOpening(1, ?, ?::jsonb)"), {kind, json(row)});
        if (!r.ok())
            return r.error().section(u'\n', 0, 0).section(QStringLiteral("ERROR:"), -1).trimmed() + u'|' +
                   r.errorDetail();
        if (recNo) *recNo = r.text(0, 0).toInt();
        return {};
    }

    static QString remove(int kind, int recNo)
    {
        const PgResult r = fExecParams(QSqlDatabase::database(Connection::Main, false),
                                       QStringLiteral("SELECT Exr.SP_DeleteOpening(1, ?, ?)"), {kind, recNo});
        return r.ok() ? QString() : r.error();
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
            "UPDATE Tbl_Acc_DefineAccountBank SET DateOpen = '1400/01/05' WHERE RecNo = 11;"
            "INSERT INTO Tbl_Acc_DefineAccountBank (Company, RecNo, CodeAccount, NumberAccount, RNValuta, "
            "Num,"
            " Stock, DateOpen) VALUES (1, 12, 'B02', '0202', 801, 0, 0, '1402/12/01');"
            "UPDATE Tbl_Acc_DefineCashier SET StartDate = '1400/01/01' WHERE RecNo = 1;"
            "INSERT INTO Tbl_Acc_DefineCompany (Company, RecNo, CodeCompany, NameCompany) VALUES"
            " (1, 701, '701', 'شرکت وکیل');"
            "INSERT INTO Tbl_Acc_DefineMoein (Company, RecNo, CodeMoein, NameMoein, RefTotal, Formal, "
            "IsDetection) VALUES (1, 16, '1106', 'اسناد پرداختنی', 1, '{2}{3}', 1);"
            "INSERT INTO Tbl_Exr_DefineOperation (Company, RecNo, Id_OperationConsts, NameOperation, RNMoein,"
            " IsDefault) VALUES (1, 31, 17, 'سفته مدت دار', 16, 1), (1, 32, 18, 'سفته تضمینی', 16, 1),"
            " (1, 33, 19, 'سفته دریافتی', 14, 1), (1, 34, 20, 'سفته دریافتی تضمینی', 14, 1);"
            "INSERT INTO Tbl_Exr_DefineDraft (Company, RecNo, Series, StartSerial, EndSerial, PageNum, "
            "DateCash,"
            " Amount) VALUES (1, 1, 'N', 1, 5, 5, '1402/01/10', 2000000);"
            "INSERT INTO Tbl_Exr_DetailDraft (Company, DRecNo, RefRecNo, Serial)"
            " SELECT 1, s, 1, s FROM generate_series(1, 5) s")));
        pAddUser(Treasurer, QStringLiteral("خزانه دار"), Password, TreasurerRights);
        pAddUser(Treasurer2, QStringLiteral("خزانه دار دو"), Password, TreasurerRights);
        pAddUser(Clerk, QStringLiteral("کارمند"), Password, {102, 106});
        QVERIFY(fRun(QStringLiteral(
            "UPDATE Tbl_Main_DefineUser SET RNPersona = 501 WHERE UserID IN (2, 3, 4);"
            "INSERT INTO Tbl_Acc_AccessAccountBank (Company, RecNo, RefAccount, UserID) VALUES (1, 1, 11, 2),"
            " (1, 2, 11, 3), (1, 3, 12, 2)")));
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
        QVERIFY(fRun(QStringLiteral("TRUNCATE Tbl_Exr_HeadDocument CASCADE; UPDATE Tbl_Exr_DetailDraft"
                                    " SET Paid = 0, Invalidate = 0")));
        as(Treasurer);
    }

    // An issued note's row: the first rule it breaks is told with the field it names; a row that keeps them
    // all is one opening document on its leaf, the leaf marked issued.
    void issuedNotes_data()
    {
        QTest::addColumn<QVariantMap>("change");
        QTest::addColumn<QString>("refusal");
        const auto v = [](const char *key, const QVariant &value) {
            return QVariantMap{{QLatin1String(key), value}};
        };
        QTest::newRow("taken") << QVariantMap() << QString();
        QTest::newRow("guarantee note, no due date")
            << QVariantMap{{QStringLiteral("id_operationconsts"), 18}, {QStringLiteral("date"), QString()}}
            << QString();
        QTest::newRow("no receipt number")
            << v("documentno", 0) << QStringLiteral("لطفا شماره رسید را وارد کنيد.|documentno");
        QTest::newRow("inside the fiscal year")
            << QVariantMap{{QStringLiteral("documentdate"), QStringLiteral("1403/01/15")},
                           {QStringLiteral("date"), QStringLiteral("1403/02/01")}}
            << QStringLiteral("تاریخ رسید نباید در بازه سالهای مالی باشد|documentdate");
        QTest::newRow("no receiver") << v("rnpersona", QVariant())
                                     << QStringLiteral("دريــافت کــنـنـده نامعتبر مي باشد.|codeformal");
        QTest::newRow("account opened later")
            << v("rnaccountbank", 12) << QStringLiteral("حسـاب بــانـکـي نامعتبر مي باشد.|codeaccount");
        QTest::newRow("a cheque operation")
            << v("id_operationconsts", 9) << QStringLiteral("کد معین را وارد کنید.|operation");
        QTest::newRow("not a leaf") << v("serial", 9)
                                    << QStringLiteral("شماره سریال سفته را وارد کنید.|serial");
        QTest::newRow("due on the receipt date")
            << v("date", QStringLiteral("1402/11/01"))
            << QStringLiteral("تاریخ سفته باید از تاریخ رسید بزرگتر باشد.|date");
        QTest::newRow("due before the receipt")
            << v("date", QStringLiteral("1402/10/01"))
            << QStringLiteral("تاریخ سفته نمی تواند کوچکتر از تاریخ رسید باشد.|date");
        QTest::newRow("negative amount")
            << v("num", QStringLiteral("-5")) << QStringLiteral("مبلغ نمی تواند منفی باشد|num");
        QTest::newRow("above the face limit")
            << v("num", QStringLiteral("2000001"))
            << QStringLiteral("مبلغ سفته نمی تواند بیشتر از سقف مبلغ سفته باشد.|num");
    }

    void issuedNotes()
    {
        QFETCH(QVariantMap, change);
        QFETCH(QString, refusal);
        int recNo = 0;
        QCOMPARE(save(233, issued(change), &recNo), refusal);
        if (!refusal.isEmpty()) {
            QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Exr_HeadDocument")),
                     QStringLiteral("0"));
            return;
        }
        QCOMPARE(
            fValue(QStringLiteral(
                       "SELECT h.Established::text || h.Accounting || h.IndexState || ' ' || h.FiscalYear"
                       " || ' ' || h.RNAccountBank || ' ' || h.RNPersona || ' ' || h.SumRial::bigint"
                       " || ' ' || d.DRNDraft || ' ' || d.Date || ' ' || l.Paid"
                       " FROM Tbl_Exr_HeadDocument h JOIN Tbl_Exr_DetailDocument d ON d.RefRecNo = h.RecNo"
                       " JOIN Tbl_Exr_DetailDraft l ON l.DRecNo = d.DRNDraft WHERE h.RecNo = ?"),
                   {recNo}),
            QStringLiteral("101 %1 11 601 %2 2 %3 1")
                .arg(Year, change.isEmpty() ? QStringLiteral("1500000") : QStringLiteral("1500000"),
                     change.isEmpty() ? QStringLiteral("1403/02/01") : QStringLiteral("    /  /  ")));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Exr_DetailAccounting")),
                 QStringLiteral("0"));
    }

    // Receipt numbers are the kind's own across years; a leaf is one note's; an edit keeps its leaf or moves
    // to another, freeing the first; a delete frees it.
    void issuedNotesOverTime()
    {
        int first = 0;
        QCOMPARE(save(233, issued(), &first), QString());
        QCOMPARE(save(233, issued({{QStringLiteral("serial"), 3}})),
                 QStringLiteral("شماره رسید تکراري مي باشد|documentno"));
        QCOMPARE(save(233, issued({{QStringLiteral("documentno"), 8}})),
                 QStringLiteral("شماره سریال سفته را وارد کنید.|serial"));
        const QString drecno =
            fValue(QStringLiteral("SELECT DRecNo FROM Tbl_Exr_DetailDocument WHERE RefRecNo = ?"), {first});
        QCOMPARE(save(233, issued({{QStringLiteral("recno"), first}, {QStringLiteral("drecno"), drecno}})),
                 QString());
        QCOMPARE(save(233, issued({{QStringLiteral("recno"), first},
                                   {QStringLiteral("drecno"), drecno},
                                   {QStringLiteral("serial"), 4},
                                   {QStringLiteral("num"), QStringLiteral("900000")}})),
                 QString());
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT string_agg(Serial::text, ',' ORDER BY Serial) FROM Tbl_Exr_DetailDraft"
                     " WHERE Paid = 1")),
                 QStringLiteral("4"));
        QCOMPARE(fValue(QStringLiteral("SELECT SumRial::bigint FROM Tbl_Exr_HeadDocument WHERE RecNo = ?"),
                        {first}),
                 QStringLiteral("900000"));
        QCOMPARE(remove(233, first), QString());
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Exr_DetailDraft WHERE Paid = 1")),
                 QStringLiteral("0"));
    }

    // A note a later step took, or whose leaf was voided, stays as it is.
    void usedNotesStay_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("later");
        QTest::addColumn<QString>("refusal");
        const QString used = QStringLiteral("سفته در عملیات بعدی استفاده شده است.");
        QTest::newRow("issued, fell due") << 233 << QStringLiteral("234") << used;
        QTest::newRow("issued, returned") << 233 << QStringLiteral("236") << used;
        QTest::newRow("issued, voided")
            << 233 << QStringLiteral("void") << QStringLiteral("سفته ابطال شده است.");
        QTest::newRow("received, collected") << 237 << QStringLiteral("239") << used;
    }

    void usedNotesStay()
    {
        QFETCH(int, kind);
        QFETCH(QString, later);
        QFETCH(QString, refusal);
        const QVariantMap row = kind == 233 ? issued() : received();
        int recNo = 0;
        QCOMPARE(save(kind, row, &recNo), QString());
        pRestoreInstallation();
        if (later == QLatin1String("void"))
            QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Exr_DetailDraft SET Invalidate = 1 WHERE Serial = 2")));
        else
            QVERIFY(fRun(
                QStringLiteral(
                    "INSERT INTO Tbl_Exr_HeadDocument (Company, RecNo, FiscalYear, IndexDocument,"
                    " DocumentNo, AdvertNo, DayNo, DocumentDate) VALUES (1, 900, '%1', %2, 1, 1, 1,"
                    " '1403/02/01');"
                    "INSERT INTO Tbl_Exr_DetailDocument (Company, DRecNo, RefRecNo, Row, Series, Serial)"
                    " SELECT 1, 900, 900, 1, Series, Serial FROM Tbl_Exr_DetailDocument WHERE RefRecNo = %3")
                    .arg(Year, later)
                    .arg(recNo)));
        as(Treasurer);
        const QString drecno =
            fValue(QStringLiteral("SELECT DRecNo FROM Tbl_Exr_DetailDocument WHERE RefRecNo = ?"), {recNo});
        QVariantMap edit = row;
        edit.insert(QStringLiteral("recno"), recNo);
        edit.insert(QStringLiteral("drecno"), drecno);
        QVERIFY2(save(kind, edit).startsWith(refusal), qPrintable(save(kind, edit)));
        QVERIFY2(remove(kind, recNo).contains(refusal), qPrintable(remove(kind, recNo)));
        QCOMPARE(fValue(QStringLiteral("SELECT Used FROM Exr.Fun_OpeningDrafts(1, ?)"), {kind}), refusal);
    }

    // A received note in the box is one receipt; with a bank or a lawyer it has its opening hand-over too,
    // which an edit rewrites or removes and a delete removes; a second receipt of the same note is refused.
    void receivedNotes()
    {
        int recNo = 0;
        QCOMPARE(save(237,
                      received({{QStringLiteral("indexnow"), 3},
                                {QStringLiteral("rnaccountbank"), 11},
                                {QStringLiteral("transferdate"), QStringLiteral("1402/11/01")}}),
                      &recNo),
                 QString());
        const auto handOver = [] {
            return fValue(QStringLiteral(
                "SELECT string_agg(h.IndexKind || ' ' || coalesce(h.RNAccountBank_Formal,"
                " h.RNPersona, h.RNCompany) || ' ' || h.DocumentDate || ' ' || h.Established"
                " || ' ' || (d.AdvertRecNo = r.DRecNo), ',')"
                " FROM Tbl_Exr_HeadDocument h JOIN Tbl_Exr_DetailDocument d ON d.RefRecNo = h.RecNo"
                " JOIN Tbl_Exr_DetailDocument r ON r.Serial = d.Serial AND r.RefRecNo <> d.RefRecNo"
                " WHERE h.IndexDocument = 238"));
        };
        QCOMPARE(handOver(), QStringLiteral("1 11 1402/11/01 1 true"));
        QCOMPARE(fValue(QStringLiteral("SELECT NameNow || ' ' || CodeAccount || ' ' || TransferDate || ' ' ||"
                                       " coalesce(Used, '-') FROM Exr.Fun_OpeningDrafts(1, 237)")),
                 QStringLiteral("واگذار به بانک B01 1402/11/01 -"));
        const QString drecno =
            fValue(QStringLiteral("SELECT DRecNo FROM Tbl_Exr_DetailDocument WHERE RefRecNo = ?"), {recNo});
        const QVariantMap stored{{QStringLiteral("recno"), recNo}, {QStringLiteral("drecno"), drecno}};
        QVariantMap lawyer = received({{QStringLiteral("indexnow"), 4},
                                       {QStringLiteral("drncompany"), 701},
                                       {QStringLiteral("transferdate"), QStringLiteral("1402/11/20")}});
        lawyer.insert(stored);
        QCOMPARE(save(237, lawyer), QString());
        QCOMPARE(handOver(), QStringLiteral("3 701 1402/11/20 1 true"));
        QVariantMap early = lawyer;
        early.insert(QStringLiteral("transferdate"), QStringLiteral("1402/10/20"));
        QCOMPARE(save(237, early),
                 QStringLiteral("تاریخ واگذاری باید بزرگتر از تاریخ رسید باشد.|transferdate"));
        QVariantMap box = received(stored);
        QCOMPARE(save(237, box), QString());
        QCOMPARE(handOver(), QString());
        QCOMPARE(save(237, received({{QStringLiteral("documentno"), 4}})),
                 QStringLiteral("سفته با شماره سریال,7001 تکراری است|serial"));
        QCOMPARE(save(237, received({{QStringLiteral("documentno"), 4}, {QStringLiteral("rncash"), 9}})),
                 QStringLiteral("صــنــــدوق نامعتبر مي باشد.|codecash"));
        QCOMPARE(save(237, lawyer), QString());
        QCOMPARE(remove(237, recNo), QString());
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Exr_HeadDocument")), QStringLiteral("0"));
    }

    // A user's role without the rights, for another company, or writing the tables itself gets nowhere.
    void theServerHoldsTheRules()
    {
        int recNo = 0;
        QCOMPARE(save(233, issued(), &recNo), QString());
        as(Clerk);
        QVERIFY(save(233, issued({{QStringLiteral("documentno"), 9}, {QStringLiteral("serial"), 3}}))
                    .contains(QStringLiteral("کاربر اجازه اين عمل را ندارد")));
        QVERIFY(remove(233, recNo).contains(QStringLiteral("کاربر اجازه اين عمل را ندارد")));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Exr.Fun_OpeningDrafts(1, 233)")),
                 QStringLiteral("1"));
        as(Treasurer);
        const QSqlDatabase db = QSqlDatabase::database(Connection::Main, false);
        for (const QString &sql :
             {QStringLiteral("SELECT Exr.SP_SaveOpening(2, 233, '{}'::jsonb)"),
              QStringLiteral("SELECT Exr.SP_SaveOpening(1, 207, '{}'::jsonb)"),
              QStringLiteral("SELECT Exr.Fun_OpeningPaidDraft(1, 0, '{}'::jsonb, NULL, NULL)"),
              QStringLiteral("UPDATE Exr.Tbl_OpeningKinds SET NewRight = 350"),
              QStringLiteral("UPDATE Tbl_Exr_HeadDocument SET Established = 0"),
              QStringLiteral("SELECT set_config('tarvanel.trusted', '1', false);"
                             " DELETE FROM Tbl_Exr_HeadDocument")})
            QVERIFY2(!fExecText(db, sql).ok(), qPrintable(sql));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Exr_HeadDocument WHERE Established = 1")),
                 QStringLiteral("1"));
    }

    // Two treasurers enter the same leaf at once: the second waits for the first and is refused.
    void twoSessionsTakeOneLeaf()
    {
        pRestoreInstallation();
        const QString first =
            QStringLiteral("SELECT Exr.SP_SaveOpening(1, 233, '%1'::jsonb)").arg(json(issued()));
        const QString second = QStringLiteral("SELECT Exr.SP_SaveOpening(1, 233, '%1'::jsonb)")
                                   .arg(json(issued({{QStringLiteral("documentno"), 8}})));
        const QString error = fSecondOfTwoSessions(first, second, Treasurer, Treasurer2, Password);
        QVERIFY2(error.contains(QStringLiteral("شماره سریال سفته را وارد کنید.")), qPrintable(error));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Exr_HeadDocument")), QStringLiteral("1"));
    }

    // The window: typed codes find their names and keys, a refusal puts the cursor on its field, a saved row
    // shows in the list with its total.
    void fromTheWindow()
    {
        ScriptedResponder::clear();
        TForm_Exr_Opening form(fExrPitchPaidDraftKind());
        QCOMPARE(form.windowTitle(), QStringLiteral("استقرار سفته هاي پرداختي"));
        form.show();
        form.AclNew->trigger();
        QVERIFY(form.AclOk->isEnabled());
        const auto type = [&form](const char *field, const QString &text) {
            auto *edit = qobject_cast<QLineEdit *>(form.fControl(QLatin1String(field)));
            QVERIFY2(edit && !edit->isReadOnly(), field);
            edit->setText(text);
        };
        type("DocumentNo", QStringLiteral("7"));
        type("DocumentDate", QStringLiteral("1402/11/01"));
        QVERIFY(qobject_cast<QLineEdit *>(form.fControl(QStringLiteral("CodeFormal")))->isReadOnly());
        type("CodeAccount", QStringLiteral("B01"));
        QVERIFY(form.fFound(QStringLiteral("CodeAccount")));
        QVERIFY(qobject_cast<QLineEdit *>(form.fControl(QStringLiteral("DocumentDate")))->isReadOnly());
        type("CodeFormal", QStringLiteral("601"));
        auto *moein = qobject_cast<QComboBox *>(form.fControl(QStringLiteral("Operation")));
        moein->setCurrentIndex(moein->findData(QStringLiteral("17:16")));
        type("Serial", QStringLiteral("3"));
        QCOMPARE(form.fText(QStringLiteral("Series")), QStringLiteral("N"));
        type("Date", QStringLiteral("1402/11/01"));
        type("Num", QStringLiteral("1,200,000"));
        form.AclOk->trigger();
        QVERIFY(form.AclOk->isEnabled());
        QCOMPARE(fShownMessages().join(u'|'), QStringLiteral("تاریخ سفته باید از تاریخ رسید بزرگتر باشد."));
        QCOMPARE(form.focusWidget(), form.fControl(QStringLiteral("Date")));
        ScriptedResponder::clear();
        type("Date", QStringLiteral("1403/04/01"));
        form.AclOk->trigger();
        QVERIFY2(!form.AclOk->isEnabled(), qPrintable(fShownMessages().join(u'|')));
        QCOMPARE(form.ADO_Exportation->recordCount(), 1);
        QCOMPARE(form.ADO_Exportation->asString(QStringLiteral("NameFormal")), QStringLiteral("مشتری"));
        QVERIFY2(form.Label_SumRial->text().endsWith(QStringLiteral("1,200,000")),
                 qPrintable(form.Label_SumRial->text()));
        QCOMPARE(fValue(QStringLiteral("SELECT Paid FROM Tbl_Exr_DetailDraft WHERE Serial = 3")),
                 QStringLiteral("1"));
        // Edited again, it keeps its leaf, which the list of free leaves offers to it alone.
        form.AclEdit->trigger();
        QVERIFY(form.AclOk->isEnabled());
        QVERIFY(form.fFound(QStringLiteral("Serial")));
        type("Num", QStringLiteral("1,100,000"));
        form.AclOk->trigger();
        QVERIFY2(!form.AclOk->isEnabled(), qPrintable(fShownMessages().join(u'|')));
        QCOMPARE(fValue(QStringLiteral("SELECT Num::bigint FROM Tbl_Exr_DetailDocument")),
                 QStringLiteral("1100000"));
        // The serial's picker: a line per book, its first free leaf, its leaves and those left from there.
        const auto pick = [&form, &type](const QString &number, bool take) {
            form.AclNew->trigger();
            type("DocumentNo", number);
            type("DocumentDate", QStringLiteral("1402/11/01"));
            type("CodeAccount", QStringLiteral("B01"));
            type("CodeFormal", QStringLiteral("601"));
            auto *operation = qobject_cast<QComboBox *>(form.fControl(QStringLiteral("Operation")));
            operation->setCurrentIndex(operation->findData(QStringLiteral("17:16")));
            QString offered;
            pAnswerNextList([&offered, take](TForm_MultiList &list) {
                offered = fListShown(list, {QStringLiteral("Code"), QStringLiteral("Name"),
                                            QStringLiteral("PageNum"), QStringLiteral("Blank")});
                return take;
            });
            ScriptedResponder::stop();
            form.AclShowListExecute(QStringLiteral("Serial"));
            ScriptedResponder::start();
            return offered;
        };
        QCOMPARE(pick(QStringLiteral("8"), true), QStringLiteral("لیست سفته:1 N 5 5"));
        QCOMPARE(form.fText(QStringLiteral("Serial")), QStringLiteral("1"));
        type("Date", QStringLiteral("1403/04/01"));
        type("Num", QStringLiteral("1,000,000"));
        form.AclOk->trigger();
        QVERIFY2(!form.AclOk->isEnabled(), qPrintable(fShownMessages().join(u'|')));
        QCOMPARE(pick(QStringLiteral("9"), false), QStringLiteral("لیست سفته:2 N 5 4"));
        form.AclUndo->trigger();
    }

    // A received note's state is picked from its list, as its name and code, and opens the fields it asks.
    void receivedNoteStatePicked()
    {
        ScriptedResponder::clear();
        TForm_Exr_Opening form(fExrPitchReceiptDraftKind());
        form.show();
        form.AclNew->trigger();
        QVERIFY(form.AclOk->isEnabled());
        qobject_cast<QLineEdit *>(form.fControl(QStringLiteral("DocumentDate")))->setText(QStringLiteral("1402/11/01"));
        QVERIFY(qobject_cast<QLineEdit *>(form.fControl(QStringLiteral("CodeAccount")))->isReadOnly());
        QString offered;
        pAnswerNextList([&offered](TForm_MultiList &list) {
            offered = fListShown(list, {QStringLiteral("Name"), QStringLiteral("Code")});
            list.ADO_MultiList->setRecNo(3);
            return true;
        });
        ScriptedResponder::stop();
        form.AclShowListExecute(QStringLiteral("IndexNow"));
        ScriptedResponder::start();
        QCOMPARE(offered, QStringLiteral("لیست وضعیت فعلی:نزد صندوق,واگذار به بانک,واگذار به وکیل 1,3,4"));
        QCOMPARE(form.fValue(QStringLiteral("IndexNow")).toInt(), 4);
        QVERIFY(!qobject_cast<QLineEdit *>(form.fControl(QStringLiteral("CodeAccount")))->isReadOnly());
        QVERIFY(!qobject_cast<QLineEdit *>(form.fControl(QStringLiteral("TransferDate")))->isReadOnly());
        form.AclUndo->trigger();
    }
};

QTEST_MAIN(tst_NoteOpening)
#include "tst_noteopening.moc"
