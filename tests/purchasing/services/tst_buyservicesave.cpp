#include "TestDatabase.h"
#include "UserRoles.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "services/Unit_Buy_BuyDocumentsData.h"

#include <QSqlQuery>
#include <QTest>

using namespace UserRoles;
using Lines = QList<QVariantMap>;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
const QString Year = QStringLiteral("1403/01/01");
constexpr int Kind = 1014;
constexpr int Buyer = 3;    // every right of the documents
constexpr int Clerk = 4;    // new and edit, no amounts; sees and edits the buyer's documents by group rights
constexpr int Viewer = 5;   // may only look at documents, and has no group right
constexpr int Other = 6;    // every right, but no group right over the buyer
constexpr int Supplier = 7;
constexpr int Painting = 1; // services
constexpr int Cleaning = 2;

QVariantMap fHeader(int recNo = 0, int state = 1)
{
    return {{QStringLiteral("RecNo"), recNo},
            {QStringLiteral("IndexDocument"), Kind},
            {QStringLiteral("FiscalYear"), Year},
            {QStringLiteral("DocumentDate"), QStringLiteral("1403/02/01")},
            {QStringLiteral("RNFormal"), Supplier},
            {QStringLiteral("IndexBase"), 1000},
            {QStringLiteral("IndexState"), state}};
}

// A service row with its quantity and invoice price (rate, amount).
QVariantMap fLine(int service, const QString &value, const QVariant &rate = {}, const QVariant &amount = {},
                  int drecno = 0)
{
    QVariantMap line{{QStringLiteral("RNObject"), service},
                     {QStringLiteral("RNScruple"), 101},
                     {QStringLiteral("Value"), value},
                     {QStringLiteral("DRecNo"), drecno}};
    if (rate.isValid()) line.insert(QStringLiteral("RateActual"), rate);
    if (amount.isValid()) line.insert(QStringLiteral("TotRepair"), amount);
    return line;
}

// The outcome of a call: empty when it went through, else its code, row and message.
template <typename F> QString fRefusal(F &&call)
{
    try {
        call();
    } catch (const CellarDocumentRefused &e) {
        return QStringLiteral("%1/%2:%3").arg(e.Code).arg(e.Line).arg(e.text);
    } catch (const SqlError &e) {
        return e.text;
    }
    return {};
}

// Runs sql as the installation's role: empty when it went through, else the server's message.
QString fInstallationMessage(const QString &sql)
{
    const PgResult result = fExecText(QSqlDatabase::database(TestDatabase::Installation, false), sql);
    return result.ok() ? QString() : result.error().section(u'\n', 0, 0).remove(QRegularExpression(
                                                                               QStringLiteral("^[A-Z]+:\\s+")));
}

// Fixture statements as the system's own steps run them: pricing, posting and system documents switched
// on for the one transaction.
bool fRunAsBuySteps(const QString &sql)
{
    return fRun(QStringLiteral("SELECT Main.SP_SwitchRule(r, true) FROM unnest(ARRAY['Buy.Pricing', "
                               "'Buy.Posting', 'Buy.SystemDocument', 'Buy.CancelConfirm']) r;") +
                sql);
}

// What a document holds: state, pricer, number; per row service, quantity, state and actual amount.
QString fHeld(int recNo)
{
    return fValue(
        QStringLiteral(
            "SELECT concat_ws('|', h.IndexState, h.PricerID, h.DocumentNo, (SELECT string_agg(concat_ws(' ', "
            "d.RNService, trim_scale(d.Value), d.DIndexState, (SELECT trim_scale(sum(p.Tot)) FROM "
            "Tbl_Buy_DetailPrice p WHERE p.RefRecNo = d.DRecNo AND p.IndexKind = 2)), ', ' ORDER BY d.Row) "
            "FROM Tbl_Buy_DetailDocument d WHERE d.RefRecNo = h.RecNo)) FROM Tbl_Buy_HeadDocument h "
            "WHERE h.RecNo = ?"),
        {recNo});
}

QString fFirstRow(int recNo)
{
    return fValue(QStringLiteral("SELECT min(DRecNo) FROM Tbl_Buy_DetailDocument WHERE RefRecNo = ?"), {recNo});
}

void pAs(int user)
{
    QCOMPARE(fConnectAs(1, user, Password), QString());
    Session.UserCode = user;
}
} // namespace

// The service purchase document's save, delete and state rules, held by the server for every writer:
// through the save, by a user's own statements and by the installation's statements.
class tst_BuyServiceSave : public QObject
{
    Q_OBJECT

    int fSaved(const Lines &lines, const QVariantMap &header = fHeader())
    {
        return BuyDocumentsData::fSave(header, lines).RecNo;
    }

    // A stored document of the buyer with one priced row, taken to a state (and System) by the steps.
    int fStoredAt(int state, bool system = false)
    {
        pAs(Buyer);
        const int recNo = fSaved({fLine(Painting, QStringLiteral("2"), QStringLiteral("500"))});
        pRestoreInstallation();
        if (!fRunAsBuySteps(QStringLiteral("UPDATE Tbl_Buy_HeadDocument SET IndexState = %1, System = %2 "
                                           "WHERE RecNo = %3;")
                                .arg(state)
                                .arg(system ? 1 : 0)
                                .arg(recNo)))
            return 0;
        return recNo;
    }

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        Session.FiscalYearStart = Year;
        Session.FiscalYearEnd = QStringLiteral("1403/12/29");
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'یک');"
            "INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, StartFiscalYear, EndFiscalYear)"
            " VALUES (1, 1, '1403/01/01', '1403/12/29');"
            "INSERT INTO Sal.Tbl_DefineService (Company, RecNo, ServiceCode, ServiceName, RNScruple, Active)"
            " VALUES (1, 1, 'S1', 'نقاشی', 101, 1), (1, 2, 'S2', 'نظافت', 101, 1), (1, 3, 'S3', 'بسته', 101, 0);"
            "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona)"
            " VALUES (1, 7, '7', 'پیمانکار'), (1, 8, '8', 'پیمانکار دیگر');"
            "INSERT INTO Tbl_Acc_DefineCostCenter (Company, RecNo, CodeCostCenter, NameCostCenter, Active)"
            " VALUES (1, 40, '40', 'تولید', 1), (1, 41, '41', 'اداری', 1);"
            // Goods purchase orders: a confirmed one and one still temporary.
            "INSERT INTO Clr.Tbl_HeadOrderBuy (Company, RecNo, IndexDocument, FiscalYear, DocumentNo, "
            "DocumentDate, IndexStatus) VALUES (1, 900, 1166, '1403/01/01', 1, '1403/01/10', 2),"
            " (1, 901, 1166, '1403/01/01', 2, '1403/01/10', 1);")));
        pAddUser(Buyer, QStringLiteral("کارپرداز"), Password, {2101, 2102, 2103, 2104, 2107, 1063});
        pAddUser(Clerk, QStringLiteral("منشی خرید"), Password, {2101, 2102, 2103});
        pAddUser(Viewer, QStringLiteral("بیننده"), Password, {2101});
        pAddUser(Other, QStringLiteral("کارپرداز دیگر"), Password, {2101, 2102, 2103, 2104, 2107, 1063});
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Main_GroupUser (Company, UserID, UserView, System, "
                                    "AccessView, AccessEdit, AccessDelete) VALUES (1, 4, 3, 2500, 1, 1, 0)")));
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
        Session.UserCode = 0;
        QVERIFY(fRunAsBuySteps(QStringLiteral(
            "UPDATE Tbl_Buy_HeadDocument SET IndexState = 1, System = 0; DELETE FROM Tbl_Buy_HeadDocument;"
            "DELETE FROM Tbl_Buy_HeadOrderBuy; DELETE FROM Tbl_Clr_TempExportation;"
            "DELETE FROM Tbl_Buy_SelectDocumentsBuy; DELETE FROM Tbl_Main_DocumentNumber;"
            "DELETE FROM Tbl_Main_FiscalYearNumber;")));
    }

    // Every save leaves the document at 2 or 3, worked out from its rows, never at 1: priced rows (an
    // invoice rate) are 3, the others 1; the document is 3 with the saving user as pricer when every row is
    // priced (a document without rows too), else 2 without a pricer. Saved again after its confirmation was
    // cancelled, the same.
    void states_data()
    {
        QTest::addColumn<Lines>("lines");
        QTest::addColumn<QString>("held");
        QTest::newRow("all priced") << Lines{fLine(Painting, "2", "500"), fLine(Cleaning, "3", {}, "900")}
                                    << "3|3|1|1 2 3 1000, 2 3 3 900";
        QTest::newRow("one unpriced") << Lines{fLine(Painting, "2", "500"), fLine(Cleaning, "3")}
                                      << "2|0|1|1 2 3 1000, 2 3 1";
        QTest::newRow("no rows") << Lines{} << "3|3|1";
    }
    void states()
    {
        QFETCH(Lines, lines);
        QFETCH(QString, held);
        pAs(Buyer);
        const ClrSavedDocument saved = BuyDocumentsData::fSave(fHeader(), lines);
        QCOMPARE(saved.IndexState, held.section(u'|', 0, 0).toInt());
        pRestoreInstallation();
        QCOMPARE(fHeld(saved.RecNo), held);
        pAs(Buyer);
        QCOMPARE(BuyDocumentsData::fCancelConfirm(saved.RecNo, saved.IndexState), 1);
        const ClrSavedDocument again = BuyDocumentsData::fSave(fHeader(saved.RecNo, 1), lines);
        pRestoreInstallation();
        QCOMPARE(fHeld(again.RecNo), held);
    }

    // What the state table forbids, refused through the save and the delete, by the user's own statements and
    // by the installation's (also after a session setting a trigger switch might be read from): editing a
    // document past priced or made by the system, deleting one past temporary or made by the system, storing
    // one at 1 or taking one back to 1 but by the cancellation of its confirmation.
    void forbidden_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("system");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("message");
        const QString incomplete = QStringLiteral("سند در وضعیت \"سند تکمیل نشده\" می باشد و قابل ویرایش نیست.");
        const QString posted = QStringLiteral("سند در وضعیت \"سند حسابداری\" می باشد و قابل ویرایش نیست.");
        const QString systemEdit = QStringLiteral("این سند توسط سیستم صادر شده است و قابل ویرایش نمی باشد.");
        const QString systemDelete = QStringLiteral("این سند توسط سیستم صادر شده است و قابل حذف نمی باشد.");
        const QString confirmedDelete = QStringLiteral("سند در وضعیت \"تایید\" می باشد و قابل حذف نیست.");
        const QString pricedDelete = QStringLiteral("سند در وضعیت \"قیمت گذاری\" می باشد و قابل حذف نیست.");
        const QString toTemporary = QStringLiteral("سند تنها با لغو تایید به وضعیت \"موقت\" برمی گردد.");
        QTest::newRow("save at 4") << 4 << false << "save" << incomplete;
        QTest::newRow("save at 5") << 5 << false << "save" << posted;
        QTest::newRow("save system") << 2 << true << "save" << systemEdit;
        QTest::newRow("header sql at 4") << 4 << false << "header" << incomplete;
        QTest::newRow("header sql at 5") << 5 << false << "header" << posted;
        QTest::newRow("header sql system") << 3 << true << "header" << systemEdit;
        QTest::newRow("row sql at 5") << 5 << false << "row"
                                      << "سند در وضعیت \"سند حسابداری\" می باشد و قابل ویرایش نیست.";
        QTest::newRow("row sql system") << 2 << true << "row" << systemEdit;
        QTest::newRow("add row at 4") << 4 << false << "addrow"
                                      << "سند در وضعیت \"سند تکمیل نشده\" می باشد و ردیفی به آن افزوده نمی شود.";
        QTest::newRow("delete at 2") << 2 << false << "delete" << confirmedDelete;
        QTest::newRow("delete at 3") << 3 << false << "delete" << pricedDelete;
        QTest::newRow("delete system") << 1 << true << "delete" << systemDelete;
        QTest::newRow("sql delete at 3") << 3 << false << "sqldelete" << pricedDelete;
        QTest::newRow("sql delete system") << 1 << true << "sqldelete" << systemDelete;
        QTest::newRow("back to 1") << 3 << false << "totemporary" << toTemporary;
        QTest::newRow("made system") << 2 << false << "makesystem" << "سند سیستمی را تنها خود سیستم صادر می کند.";
    }
    void forbidden()
    {
        QFETCH(int, state);
        QFETCH(bool, system);
        QFETCH(QString, action);
        QFETCH(QString, message);
        const int recNo = fStoredAt(state, system);
        QVERIFY(recNo > 0);
        const QString before = fHeld(recNo);
        const QString drecno = fFirstRow(recNo);
        QString sql;
        if (action == QLatin1String("save") || action == QLatin1String("delete")) {
            pAs(Buyer);
            const QString refusal = fRefusal([&] {
                if (action == QLatin1String("save"))
                    BuyDocumentsData::fSave(fHeader(recNo, state),
                                            Lines{fLine(Painting, "5", "500", {}, drecno.toInt())});
                else
                    BuyDocumentsData::pDelete(recNo, state);
            });
            QVERIFY2(refusal.endsWith(message), qPrintable(refusal));
        } else {
            if (action == QLatin1String("header"))
                sql = QStringLiteral("UPDATE Tbl_Buy_HeadDocument SET NoDetection = 'x' WHERE RecNo = %1").arg(recNo);
            else if (action == QLatin1String("row"))
                sql = QStringLiteral("UPDATE Tbl_Buy_DetailDocument SET Value = 9 WHERE DRecNo = %1").arg(drecno);
            else if (action == QLatin1String("addrow"))
                sql = QStringLiteral("INSERT INTO Tbl_Buy_DetailDocument (DRecNo, RefRecNo, Company, Row, "
                                     "RNService, Value, DIndexDocument) VALUES (99999, %1, 1, 2, 1, 1, 1014)")
                          .arg(recNo);
            else if (action == QLatin1String("sqldelete"))
                sql = QStringLiteral("DELETE FROM Tbl_Buy_HeadDocument WHERE RecNo = %1").arg(recNo);
            else if (action == QLatin1String("totemporary"))
                sql = QStringLiteral("UPDATE Tbl_Buy_HeadDocument SET IndexState = 1 WHERE RecNo = %1").arg(recNo);
            else
                sql = QStringLiteral("UPDATE Tbl_Buy_HeadDocument SET System = 1 WHERE RecNo = %1").arg(recNo);
            // A user's role writes none of the tables; the installation's statements meet the state rules,
            // whatever the session set.
            pAs(Buyer);
            QVERIFY(fUserMessage(sql).startsWith(QLatin1String("permission denied")));
            QCOMPARE(fUserMessage(QStringLiteral("SELECT set_config('app.skip_doc_triggers', 'on', false), "
                                                 "set_config('tarvanel.rule_off', 'Buy.Posting', false)")),
                     QString());
            QVERIFY(fUserMessage(sql).startsWith(QLatin1String("permission denied")));
            pRestoreInstallation();
            QCOMPARE(fInstallationMessage(QStringLiteral("SELECT set_config('app.skip_doc_triggers', 'on', "
                                                         "false);") +
                                          sql),
                     message);
        }
        pRestoreInstallation();
        QCOMPARE(fHeld(recNo), before);
    }

    // Delete at 1 takes the document whole: rows, price rows, order links and withheld deductions.
    void deleteWhole()
    {
        pAs(Buyer);
        QVariantMap header = fHeader();
        header.insert(QStringLiteral("orders"), QVariantList{900});
        const ClrSavedDocument saved =
            BuyDocumentsData::fSave(header, Lines{fLine(Painting, "2", "500"), fLine(Cleaning, "1")});
        QCOMPARE(BuyDocumentsData::fCancelConfirm(saved.RecNo, saved.IndexState), 1);
        QCOMPARE(fRefusal([&] { BuyDocumentsData::pDelete(saved.RecNo, 2); }),
                 QStringLiteral("0/0:این سند در جای دیگر تغییر یافته است و قابل حذف نمی باشد"));
        QCOMPARE(fRefusal([&] { BuyDocumentsData::pDelete(saved.RecNo, 1); }), QString());
        pRestoreInstallation();
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT (SELECT count(*) FROM Tbl_Buy_HeadDocument) + (SELECT count(*) FROM "
                     "Tbl_Buy_DetailDocument) + (SELECT count(*) FROM Tbl_Buy_DetailPrice) + (SELECT count(*) "
                     "FROM Tbl_Buy_DocumentsOrderBuy)")),
                 QStringLiteral("0"));
    }

    // A failure after the header was written leaves the stored document as it was, rows and all: a row
    // insert that fails late in the save, a row delete that fails inside the document's delete.
    void lateFailureLeavesNothing()
    {
        pAs(Buyer);
        const ClrSavedDocument saved = BuyDocumentsData::fSave(fHeader(), Lines{fLine(Painting, "2", "500")});
        QCOMPARE(BuyDocumentsData::fCancelConfirm(saved.RecNo, saved.IndexState), 1);
        pRestoreInstallation();
        const QString before = fHeld(saved.RecNo);
        QVERIFY(fRun(QStringLiteral("CREATE FUNCTION public.buy_test_fail() RETURNS trigger LANGUAGE plpgsql AS "
                                    "$$ BEGIN IF (CASE TG_OP WHEN 'DELETE' THEN OLD.Des ELSE NEW.Des END) = 'fail' "
                                    "THEN RAISE EXCEPTION 'late failure'; END IF; RETURN NULL; END $$;"
                                    "CREATE TRIGGER buy_test_fail AFTER INSERT OR DELETE ON "
                                    "Tbl_Buy_DetailDocument FOR EACH ROW EXECUTE FUNCTION public.buy_test_fail()")));
        pAs(Buyer);
        QVariantMap failing = fLine(Cleaning, "1", "10");
        failing.insert(QStringLiteral("Des"), QStringLiteral("fail"));
        QVariantMap header = fHeader(saved.RecNo, 1);
        header.insert(QStringLiteral("NoDetection"), QStringLiteral("changed"));
        QVERIFY(fRefusal([&] { BuyDocumentsData::fSave(header, Lines{failing}); }).contains("late failure"));
        pRestoreInstallation();
        QCOMPARE(fHeld(saved.RecNo), before);
        QCOMPARE(fValue(QStringLiteral("SELECT coalesce(NoDetection, '') FROM Tbl_Buy_HeadDocument")), QString());
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Buy_DetailDocument SET Des = 'fail'")));
        pAs(Buyer);
        QVERIFY(fRefusal([&] { BuyDocumentsData::pDelete(saved.RecNo, 1); }).contains("late failure"));
        pRestoreInstallation();
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Buy_HeadDocument")), QStringLiteral("1"));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Buy_DetailDocument")), QStringLiteral("1"));
        QVERIFY(fRun(QStringLiteral("DROP TRIGGER buy_test_fail ON Tbl_Buy_DetailDocument; DROP FUNCTION "
                                    "public.buy_test_fail()")));
    }
};

QTEST_GUILESS_MAIN(tst_BuyServiceSave)
#include "tst_buyservicesave.moc"
