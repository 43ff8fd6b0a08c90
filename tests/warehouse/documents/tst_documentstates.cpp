#include "TestDatabase.h"
#include "UserRoles.h"
#include "costing/Unit_Clr_PriceData.h"
#include "data/Session.h"
#include "data/Unit_RecordVersion.h"
#include "data/Unit_Sql.h"
#include "documents/Unit_Clr_CellarDocumentsData.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QScopeGuard>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
const QString Year = QStringLiteral("1403/01/01");
constexpr int Keeper = 3;
constexpr int Cellar = 500;

// The keeper's receipt: a screw (one unit) and nuts (main unit piece, second unit box of ten).
QVariantMap fHeader(int recNo = 0, int state = 1)
{
    return {
        {QStringLiteral("RecNo"), recNo},     {QStringLiteral("IndexDocument"), 1002},
        {QStringLiteral("FiscalYear"), Year}, {QStringLiteral("DocumentDate"), QStringLiteral("1403/02/01")},
        {QStringLiteral("RNCellar"), Cellar}, {QStringLiteral("RNFormal"), 7},
        {QStringLiteral("IndexState"), state}};
}

// A surplus (1012) of the keeper's rows, without a counterpart.
QVariantMap fSurplusHeader()
{
    QVariantMap header = fHeader();
    header.insert(QStringLiteral("IndexDocument"), 1012);
    header.remove(QStringLiteral("RNFormal"));
    return header;
}

QList<QVariantMap> fLines(int first = 0, int second = 0)
{
    return {{{QStringLiteral("RNObject"), 1},
             {QStringLiteral("RNScruple"), 101},
             {QStringLiteral("Value"), QStringLiteral("10")},
             {QStringLiteral("DRecNo"), first}},
            {{QStringLiteral("RNObject"), 2},
             {QStringLiteral("RNScruple"), 101},
             {QStringLiteral("Value"), QStringLiteral("20")},
             {QStringLiteral("DRecNo"), second}}};
}

// The outcome of a call: empty when it went through, else its message.
template <typename F> QString fRefusal(F &&call)
{
    try {
        call();
    } catch (const CellarDocumentRefused &e) {
        return e.text;
    } catch (const SqlError &e) {
        return e.text;
    }
    return {};
}

// Runs sql as the installation's role: empty when it went through, else the server's message.
QString fInstallationMessage(const QString &sql)
{
    const PgResult result = fExecText(QSqlDatabase::database(TestDatabase::Installation, false), sql);
    return result.ok() ? QString() : result.error();
}

// What the document holds: its header's date, warehouse, state and total, and per row its key, item, unit,
// both quantities, warehouse, date, state and posting reference.
QString fHeld(int recNo)
{
    return fValue(
        QStringLiteral(
            "SELECT concat_ws('|', h.DocumentDate, h.RNCellar, h.IndexState, h.SumPrice, (SELECT string_agg("
            "concat_ws(' ', d.DRecNo, d.RNObject, d.RNScruple, trim_scale(d.PriValue), "
            "trim_scale(d.ForValue), "
            "d.DRNCellar, d.DDocumentDate, d.DIndexState, d.RNAccounting), ', ' ORDER BY d.Row) FROM "
            "Tbl_Clr_DetailDocument d WHERE d.RefRecNo = h.RecNo)) FROM Tbl_Clr_HeadDocument h WHERE h.RecNo "
            "= ?"),
        {recNo});
}

// What a document's rows are priced at: per price row its key, row, kind and amounts, and its stock-card
// row's amount and voucher.
QString fPrices(int recNo)
{
    return fValue(QStringLiteral(
                      "SELECT string_agg(concat_ws(' ', p.RecNo, p.RefRecNo, p.IndexKind, trim_scale(p.Tot), "
                      "trim_scale(p.SumTot), trim_scale(p.CostCarryGeneric), trim_scale(c.Tot), c.AdvertNo), "
                      "', ' ORDER BY p.RecNo) "
                      "FROM Tbl_Clr_DetailPrice p JOIN Tbl_Clr_DetailDocument d ON d.DRecNo = p.RefRecNo "
                      "LEFT JOIN Tbl_Clr_CardexObject c ON c.RefPrice = p.RecNo WHERE d.RefRecNo = ?"),
                  {recNo});
}
} // namespace

// A warehouse document past temporary (confirmed 2, priced 3, part posted 4, posted 5) keeps what it holds
// whoever writes: through the save, by a user's statements, by the installation's own statements, with any
// session setting; its state goes back only through the cancellation of the confirmation, pricing's
// take-back and the posting's take-back. What the system may still change on it does change.
class tst_DocumentStates : public QObject
{
    Q_OBJECT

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
            "INSERT INTO Tbl_Clr_DefineObject (RecNo, Company, CodeObject, NameObject, RNScruple, "
            "RNSecScruple, Each, Equal, StylePrice)"
            " VALUES (1, 1, '1001', 'پیچ', 101, NULL, 0, 0, 1), (2, 1, '1002', 'مهره', 101, 107, 10, 1, 1),"
            " (3, 1, '1003', 'واشر', 101, NULL, 0, 0, 1);"
            "INSERT INTO Tbl_Clr_DefineCellar (RecNo, Company, CodeCellar, NameCellar, CodeFormal)"
            " VALUES (500, 1, '101', 'انبار الف', '001'), (501, 1, '102', 'انبار ب', '002');"
            "INSERT INTO Tbl_Clr_DefineCellarKind (RecNo, Company, CodeKind, NameKind, IsAllCellar)"
            " VALUES (2, 1, '2', 'کالا', 0);"
            "INSERT INTO Tbl_Clr_CellarKind (RecNo, Company, RefCellar, RefKind) VALUES (1, 1, 500, 2), "
            "(2, 1, 501, 2);"
            "UPDATE Tbl_Clr_SetupDocuments SET KindCellar = '2' WHERE IndexKind IN (1002, 1160)")));
        // Every right of purchase receipts (1002: view, insert, edit, delete, pricing, account, the spread
        // and its take-back) and of the period end (1160), the confirmation and its cancellation; every
        // right in both warehouses.
        pAddUser(Keeper, QStringLiteral("انباردار"), Password,
                 {1059, 1060, 1061, 1062, 1063, 4042, 1305, 1306, 1307, 1308, 1309, 4075, 1268, 1269, 1214,
                  1215, 1216, 1218, 1249, 1250, 1254, 1255});
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Clr_PermissionCellar (RecNo, Company, RNCellar, UserID, "
                                    "ViewDocument, InsertDocument, ConfValue, NotConfValue, Active)"
                                    " VALUES (1, 1, 500, 3, 1, 1, 1, 1, 1), (2, 1, 501, 3, 1, 1, 1, 1, 1)")));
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
        QVERIFY(fRunAsSteps(QStringLiteral(
            "DELETE FROM Tbl_Clr_SubCardex; DELETE FROM Tbl_Clr_CardexObject; DELETE FROM "
            "Tbl_Clr_DetailPrice;"
            "DELETE FROM Tbl_Clr_DetailDocument; DELETE FROM Tbl_Clr_HeadDocument; DELETE FROM Clr.Tbl_Stock;"
            "DELETE FROM Tbl_Clr_TempExportation")));
    }

    // Each forbidden change in each state past temporary: through the save by a keeper holding every right
    // of the kind, by the keeper's own statements, and by the installation's statements (also with the
    // old trigger switch set in the session); the document holds what it held.
    void forbiddenChanges_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("saved");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("refusal");
        const struct
        {
            const char *name;
            const char *saved;
            const char *sql;
        } changes[] = {
            {"quantity", "quantity",
             "UPDATE Tbl_Clr_DetailDocument SET Value = 11, PriValue = 11 WHERE RefRecNo = %1 "
             "AND Row = 1"},
            {"quantity in the second unit", "second",
             "UPDATE Tbl_Clr_DetailDocument SET ForValue = ForValue + 1 WHERE RefRecNo = %1 AND Row = 2"},
            {"item", "item",
             "UPDATE Tbl_Clr_DetailDocument SET RNObject = 3 WHERE RefRecNo = %1 AND Row = 1"},
            {"unit", "unit",
             "UPDATE Tbl_Clr_DetailDocument SET RNScruple = 107 WHERE RefRecNo = %1 AND Row = 2"},
            {"warehouse", "warehouse", "UPDATE Tbl_Clr_HeadDocument SET RNCellar = 501 WHERE RecNo = %1"},
            {"row's warehouse", "", "UPDATE Tbl_Clr_DetailDocument SET DRNCellar = 501 WHERE RefRecNo = %1"},
            {"date", "date", "UPDATE Tbl_Clr_HeadDocument SET DocumentDate = '1403/02/05' WHERE RecNo = %1"},
            {"row's date", "",
             "UPDATE Tbl_Clr_DetailDocument SET DDocumentDate = '1403/02/05' WHERE RefRecNo = %1"},
            {"row removed", "removed", "DELETE FROM Tbl_Clr_DetailDocument WHERE RefRecNo = %1 AND Row = 2"},
            {"row added", "added", ""},
            {"document deleted", "",
             "DELETE FROM Tbl_Clr_DetailDocument WHERE RefRecNo = %1; DELETE FROM Tbl_Clr_HeadDocument WHERE "
             "RecNo = %1"},
            {"rows' state back", "", "UPDATE Tbl_Clr_DetailDocument SET DIndexState = 1 WHERE RefRecNo = %1"},
            {"header's state back", "", "UPDATE Tbl_Clr_HeadDocument SET IndexState = 1 WHERE RecNo = %1"},
            {"posting reference", "",
             "UPDATE Tbl_Clr_DetailDocument SET RNAccounting = 99 WHERE RefRecNo = %1"},
        };
        const QStringList states{{},
                                 {},
                                 QStringLiteral("تایید"),
                                 QStringLiteral("قیمت گذاری"),
                                 QStringLiteral("سند تکمیل نشده"),
                                 QStringLiteral("سند حسابداری")};
        for (int state = 2; state <= 5; ++state) {
            for (const auto &change : changes) {
                const QString saved = QString::fromLatin1(change.saved);
                QString refusal;
                if (state >= 4)
                    refusal = QStringLiteral("سند در وضعیت \"%1\" می باشد و قابل ویرایش نیست.")
                                  .arg(states.at(state));
                else if (saved == QLatin1String("warehouse") || saved == QLatin1String("date"))
                    refusal =
                        QStringLiteral("سند در وضعیت \"%1\" می باشد و %2 آن قابل تغییر نیست.")
                            .arg(states.at(state), saved == QLatin1String("date") ? QStringLiteral("تاریخ")
                                                                                  : QStringLiteral("انبار"));
                else if (saved == QLatin1String("removed"))
                    refusal = QStringLiteral("رکورد انتخابی در وضعیت  قیمت گذاری می باشد.");
                else if (saved == QLatin1String("added"))
                    refusal = QStringLiteral(
                                  "سند در وضعیت \"%1\" می باشد و ردیفی به آن افزوده یا از آن حذف نمی شود.")
                                  .arg(states.at(state));
                else
                    refusal = state == 2 ? QStringLiteral("رکورد انتخابی در وضعیت تایید می باشد.")
                                         : QStringLiteral("رکورد انتخابی در وضعیت  قیمت گذاری می باشد.");
                QTest::addRow("%s, state %d", change.name, state)
                    << state << saved << QString::fromLatin1(change.sql) << refusal;
            }
        }
    }
    void forbiddenChanges()
    {
        QFETCH(int, state);
        QFETCH(QString, saved);
        QFETCH(QString, sql);
        QFETCH(QString, refusal);
        const ClrSavedDocument document{fHeldDocument(state)};
        QVERIFY(document.RecNo > 0);
        const QString held = fHeld(document.RecNo);
        const QStringList keys =
            fValue(QStringLiteral("SELECT string_agg(DRecNo::text, ',' ORDER BY Row) FROM "
                                  "Tbl_Clr_DetailDocument WHERE RefRecNo = ?"),
                   {document.RecNo})
                .split(u',');

        asKeeper();
        if (!saved.isEmpty()) {
            QVariantMap header = fHeader(document.RecNo, state);
            QList<QVariantMap> lines = fLines(keys.value(0).toInt(), keys.value(1).toInt());
            if (saved == QLatin1String("quantity"))
                lines[0].insert(QStringLiteral("Value"), QStringLiteral("11"));
            if (saved == QLatin1String("second"))
                lines[1].insert(QStringLiteral("Value"), QStringLiteral("21"));
            if (saved == QLatin1String("item")) lines[0].insert(QStringLiteral("RNObject"), 3);
            if (saved == QLatin1String("unit")) lines[1].insert(QStringLiteral("RNScruple"), 107);
            if (saved == QLatin1String("warehouse")) header.insert(QStringLiteral("RNCellar"), 501);
            if (saved == QLatin1String("date"))
                header.insert(QStringLiteral("DocumentDate"), QStringLiteral("1403/02/05"));
            if (saved == QLatin1String("removed")) lines.removeLast();
            if (saved == QLatin1String("added")) {
                lines.append(fLines().first());
                lines.last().insert(QStringLiteral("RNObject"), 3);
            }
            QCOMPARE(fRefusal([&] { CellarDocumentsData::fSave(header, lines); }), refusal);
            QCOMPARE(fHeld(document.RecNo), held);
        }
        if (sql.isEmpty()) return;
        const QString statement = sql.arg(document.RecNo);
        // A user's role reads the documents only.
        QVERIFY(!fUserMessage(statement).isEmpty());
        QCOMPARE(fHeld(document.RecNo), held);
        // Nor does the installation's own statement get through, a session switch set or not.
        pRestoreInstallation();
        QVERIFY(!fInstallationMessage(statement).isEmpty());
        QVERIFY(!fInstallationMessage(QStringLiteral("SELECT set_config('clr.isdisabletriggers', '1', true), "
                                                     "set_config('app.skip_triggers', 'on', true);") +
                                      statement)
                     .isEmpty());
        QCOMPARE(fHeld(document.RecNo), held);
    }

    // The rule holds a statement's rows together: one statement over an open and a held document's rows, or
    // over a held document's rows with one of them changed where it is frozen, is refused whole (the open
    // document and the held document's other rows keep what they held); one that changes only what stays
    // free on both goes through.
    void oneStatementOverHeldAndOpenRows_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("refused");
        const struct
        {
            const char *name;
            const char *sql;
            bool refused;
        } statements[] = {
            {"description of both documents' rows",
             "UPDATE Tbl_Clr_DetailDocument SET Des = 'تغییر' WHERE RefRecNo IN (%1, %2)", true},
            {"free mark on all rows, frozen description on one",
             "UPDATE Tbl_Clr_DetailDocument SET DRefMaster = 7, Des = CASE WHEN RefRecNo = %2 AND Row = 2 "
             "THEN 'تغییر' ELSE Des END WHERE RefRecNo IN (%1, %2)",
             true},
            {"one held row's state back, the other's kept",
             "UPDATE Tbl_Clr_DetailDocument SET DIndexState = CASE WHEN RefRecNo = %2 AND Row = 2 THEN 1 "
             "ELSE "
             "DIndexState END WHERE RefRecNo IN (%1, %2)",
             true},
            {"posting reference of one held row",
             "UPDATE Tbl_Clr_DetailDocument SET RNAccounting = CASE WHEN RefRecNo = %2 AND Row = 1 THEN 99 "
             "END "
             "WHERE RefRecNo IN (%1, %2)",
             true},
            {"held rows' keys moved",
             "UPDATE Tbl_Clr_DetailDocument SET DRecNo = DRecNo + 100000 WHERE RefRecNo IN (%1, %2)", true},
            {"headers: description of both, warehouse of the held one",
             "UPDATE Tbl_Clr_HeadDocument SET Des = 'تغییر', RNCellar = CASE WHEN RecNo = %2 THEN 501 ELSE "
             "RNCellar END WHERE RecNo IN (%1, %2)",
             true},
            {"only free marks on both",
             "UPDATE Tbl_Clr_DetailDocument SET DRefMaster = 7 WHERE RefRecNo IN (%1, %2)", false},
            {"only free header text on both",
             "UPDATE Tbl_Clr_HeadDocument SET FullDes = 'شرح' WHERE RecNo IN (%1, %2)", false},
        };
        for (int state = 2; state <= 5; ++state)
            for (const auto &statement : statements)
                QTest::addRow("%s, state %d", statement.name, state)
                    << state << QString::fromUtf8(statement.sql) << statement.refused;
    }
    void oneStatementOverHeldAndOpenRows()
    {
        QFETCH(int, state);
        QFETCH(QString, sql);
        QFETCH(bool, refused);
        asKeeper();
        const ClrSavedDocument open = CellarDocumentsData::fSave(fHeader(), fLines());
        const ClrSavedDocument held{fHeldDocument(state)};
        QVERIFY(held.RecNo > 0);
        // Everything either statement may touch, of both documents.
        const auto both = [&] {
            return fValue(
                QStringLiteral(
                    "SELECT (SELECT string_agg(concat_ws(' ', RecNo, IndexState, RNCellar, Des, FullDes), ', "
                    "' "
                    "ORDER BY RecNo) FROM Tbl_Clr_HeadDocument WHERE RecNo IN (?, ?)) || ' | ' || (SELECT "
                    "string_agg(concat_ws(' ', DRecNo, Row, Des, DIndexState, RNAccounting, DRefMaster), ', "
                    "' "
                    "ORDER BY RefRecNo, Row) FROM Tbl_Clr_DetailDocument WHERE RefRecNo IN (?, ?))"),
                {open.RecNo, held.RecNo, open.RecNo, held.RecNo});
        };
        const QString before = both();
        const QString message = fInstallationMessage(sql.arg(open.RecNo).arg(held.RecNo));
        if (refused) {
            QVERIFY2(!message.isEmpty(), qPrintable(sql));
            QCOMPARE(both(), before);
        } else {
            QCOMPARE(message, QString());
            QVERIFY(both() != before);
        }
    }

    // What stays open on a confirmed document: the detection number and date through the save, also from
    // the staging rows as the window saves; pricing its rows by hand, and taking the price back, which
    // confirms the row again.
    void allowedOnAConfirmedDocument()
    {
        asKeeper();
        const ClrSavedDocument document = CellarDocumentsData::fSave(fHeader(), fLines());
        QCOMPARE(CellarDocumentsData::fConfirm(document.RecNo, 1), 2);
        const QStringList keys =
            fValue(QStringLiteral("SELECT string_agg(DRecNo::text, ',' ORDER BY Row) FROM "
                                  "Tbl_Clr_DetailDocument WHERE RefRecNo = ?"),
                   {document.RecNo})
                .split(u',');
        const QString held = fHeld(document.RecNo);
        QVariantMap header = fHeader(document.RecNo, 2);
        header.insert(QStringLiteral("NoDetection"), QStringLiteral("A-77"));
        header.insert(QStringLiteral("DateDetection"), QStringLiteral("1403/01/30"));
        QCOMPARE(fRefusal([&] {
                     CellarDocumentsData::fSave(header, fLines(keys.value(0).toInt(), keys.value(1).toInt()));
                 }),
                 QString());
        QCOMPARE(fHeld(document.RecNo), held);
        QCOMPARE(fValue(QStringLiteral("SELECT NoDetection || ' ' || DateDetection FROM Tbl_Clr_HeadDocument "
                                       "WHERE RecNo = ?"),
                        {document.RecNo}),
                 QStringLiteral("A-77 1403/01/30"));

        // Pricing by hand: the row goes to priced and back when its price goes.
        const auto rowState = [&](int key) {
            return fValue(QStringLiteral("SELECT DIndexState FROM Tbl_Clr_DetailDocument WHERE DRecNo = ?"),
                          {key});
        };
        SavedPrice price;
        QCOMPARE(fRefusal([&] {
                     price = PriceData::fSave(keys.value(0).toInt(), PriceKind::Actual, 0,
                                              {{QStringLiteral("TotFactor"), QStringLiteral("1000")},
                                               {QStringLiteral("RateFactor"), QStringLiteral("1")},
                                               {QStringLiteral("Date"), QStringLiteral("1403/02/01")}});
                 }),
                 QString());
        QCOMPARE(rowState(keys.value(0).toInt()), QStringLiteral("3"));
        QCOMPARE(fRefusal([&] { PriceData::fDelete(price.RecNo); }), QString());
        QCOMPARE(rowState(keys.value(0).toInt()), QStringLiteral("2"));
        QCOMPARE(fHeld(document.RecNo), held);

        // As the window edits it: the stored rows loaded into the staging rows and saved from there.
        CellarDocumentsData::fLoad(document.RecNo);
        header.insert(QStringLiteral("NoDetection"), QStringLiteral("A-78"));
        QCOMPARE(fRefusal([&] { CellarDocumentsData::fSave(header); }), QString());
        QCOMPARE(fHeld(document.RecNo), held);
        QCOMPARE(fValue(QStringLiteral("SELECT NoDetection FROM Tbl_Clr_HeadDocument WHERE RecNo = ?"),
                        {document.RecNo}),
                 QStringLiteral("A-78"));
    }

    // A confirmed surplus' price type is set by its own step with the kind's pricing right, kept by later
    // saves, and no longer changed once a row is priced; not for other kinds, nor from a stale state, nor by
    // the keeper's own statement.
    void priceTypeOfASurplus()
    {
        asKeeper();
        QVariantMap header = fSurplusHeader();
        const ClrSavedDocument surplus = CellarDocumentsData::fSave(header, fLines());
        QCOMPARE(CellarDocumentsData::fConfirm(surplus.RecNo, 1), 2);
        const auto basis = [&] {
            return fValue(QStringLiteral("SELECT AutoPrice || '/' || coalesce(PriceMethod::text, '-') FROM "
                                         "Tbl_Clr_HeadDocument WHERE RecNo = ?"),
                          {surplus.RecNo});
        };
        QCOMPARE(basis(), QStringLiteral("0/-"));
        QCOMPARE(fRefusal([&] { CellarDocumentsData::pSetPriceMethod(surplus.RecNo, 2, 2); }), QString());
        QCOMPARE(basis(), QStringLiteral("1/2"));
        // Saved again as the window saves it, which sends no price type.
        CellarDocumentsData::fLoad(surplus.RecNo);
        header.insert(QStringLiteral("RecNo"), surplus.RecNo);
        header.insert(QStringLiteral("IndexState"), 2);
        QCOMPARE(fRefusal([&] { CellarDocumentsData::fSave(header); }), QString());
        QCOMPARE(basis(), QStringLiteral("1/2"));
        QCOMPARE(fRefusal([&] { CellarDocumentsData::pSetPriceMethod(surplus.RecNo, 0, 1); }),
                 QStringLiteral("این سند در جای دیگر تغییر یافته است و قابل ثبت نمی باشد"));
        const ClrSavedDocument receipt = CellarDocumentsData::fSave(fHeader(), fLines());
        QCOMPARE(fRefusal([&] { CellarDocumentsData::pSetPriceMethod(receipt.RecNo, 1, 1); }),
                 QStringLiteral("مبنای قیمت گذاری این سند قابل تغییر نیست."));
        QVERIFY(!fExecSQL(QStringLiteral("UPDATE Tbl_Clr_HeadDocument SET PriceMethod = 0, AutoPrice = 0 "
                                         "WHERE RecNo = ?"),
                          {surplus.RecNo}));

        pRestoreInstallation();
        QVERIFY(fRunAsSteps(
            QStringLiteral("UPDATE Tbl_Clr_DetailDocument SET DIndexState = 3 WHERE RefRecNo = %1 "
                           "AND Row = 1")
                .arg(surplus.RecNo)));
        asKeeper();
        QCOMPARE(fRefusal([&] { CellarDocumentsData::pSetPriceMethod(surplus.RecNo, 0, 2); }).trimmed(),
                 QStringLiteral("1 ردیف از اقلام این سند قیمت گذاری شده است، در صورت تمایل برای تغییر شرط "
                                "قیمت گذاری برگشت از قیمت گذاری صورت پذیرد"));
        QCOMPARE(basis(), QStringLiteral("1/2"));
    }

    // The pricing of a confirmed surplus' row shows its hand prices or its card values, by its price type,
    // the row's invoice price and an earlier priced purchase of its item.
    void pricingWindowOfASurplus_data()
    {
        QTest::addColumn<int>("method"); // -1: none set
        QTest::addColumn<QString>("purchaseDate");
        QTest::addColumn<bool>("invoice");
        QTest::addColumn<bool>("byHand");
        QTest::newRow("priced by hand") << -1 << QStringLiteral("1403/01/15") << false << true;
        QTest::newRow("by the method, no purchase") << 1 << QString() << false << true;
        QTest::newRow("by the method, an earlier purchase")
            << 1 << QStringLiteral("1403/01/15") << false << false;
        QTest::newRow("by the last rate, a later purchase")
            << 2 << QStringLiteral("1403/03/01") << false << true;
        QTest::newRow("an invoice price") << 1 << QStringLiteral("1403/01/15") << true << true;
    }
    void pricingWindowOfASurplus()
    {
        QFETCH(int, method);
        QFETCH(QString, purchaseDate);
        QFETCH(bool, invoice);
        QFETCH(bool, byHand);
        // The keeper sees the warehouse's prices, as a pricer does.
        const QString shown = fValue(QStringLiteral("SELECT coalesce(Show_Pricing::text, 'NULL') FROM "
                                                    "Tbl_Clr_PermissionCellar WHERE RecNo = 1"));
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Clr_PermissionCellar SET Show_Pricing = 1 WHERE RecNo = 1")));
        const auto restore = qScopeGuard([shown] {
            fRun(QStringLiteral("UPDATE Tbl_Clr_PermissionCellar SET Show_Pricing = %1 WHERE RecNo = 1")
                     .arg(shown));
        });
        asKeeper();
        const ClrSavedDocument surplus = CellarDocumentsData::fSave(fSurplusHeader(), fLines());
        QCOMPARE(CellarDocumentsData::fConfirm(surplus.RecNo, 1), 2);
        if (method >= 0) CellarDocumentsData::pSetPriceMethod(surplus.RecNo, method, 2);
        const int row = fValue(QStringLiteral("SELECT DRecNo FROM Tbl_Clr_DetailDocument WHERE RefRecNo = ? "
                                              "AND Row = 1"),
                               {surplus.RecNo})
                            .toInt();
        pRestoreInstallation();
        if (!purchaseDate.isEmpty())
            QVERIFY(fRunAsSteps(
                QStringLiteral("INSERT INTO Tbl_Clr_CardexObject (Company, RecNo, RefDRecNo, "
                               "IndexDocument, RNCellar, RNObject, Date, DocumentDate, DayNo, IsPrice) "
                               "VALUES (1, 9001, %1, 1002, 500, 1, '%2', '%2', 1, 1)")
                    .arg(row)
                    .arg(purchaseDate)));
        if (invoice)
            QVERIFY(fRunAsSteps(
                QStringLiteral("INSERT INTO Tbl_Clr_DetailPrice (RecNo, Company, RefRecNo, IndexKind, "
                               "RateFactor, TotFactor, Tot) VALUES (9002, 1, %1, 2, 5, 50, 50)")
                    .arg(row)));
        asKeeper();
        QCOMPARE(CellarDocumentsData::fPricedByHand(surplus.RecNo, row), byHand);
    }

    // A posted (5) or part posted (4) document's prices: its rows' price rows and their stock-card rows
    // change neither through pricing's save, removal or spread by a keeper holding every right, nor by the
    // keeper's statements, nor by the installation's own (with the old trigger switches set in the session
    // too); a posted price not even under pricing's own rule, switched by hand as a definer function would.
    // Its card rows still move in the item's ranking.
    void postedPrices_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("step");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("underRule");
        const QString rows =
            QStringLiteral("(SELECT DRecNo FROM Tbl_Clr_DetailDocument WHERE RefRecNo = %1)");
        for (int state = 4; state <= 5; ++state) {
            const QString name =
                state == 5 ? QStringLiteral("سند حسابداری") : QStringLiteral("سند تکمیل نشده");
            // After the row the statement reaches first.
            const QString held =
                QStringLiteral("در وضعیت \"%1\" می باشد و قیمت آن جز با قیمت گذاری تغییر نمی کند.").arg(name);
            QTest::addRow("edited through the save, state %d", state)
                << state << QStringLiteral("save") << QString()
                << QStringLiteral("امکان ويرايش به دلیل صدور سند حسابداری وجود ندارد.") << QString();
            QTest::addRow("removed through the removal, state %d", state)
                << state << QStringLiteral("delete") << QString()
                << QStringLiteral("امکان حذف به دلیل صدور سند حسابداری وجود ندارد.") << QString();
            QTest::addRow("spread, state %d", state)
                << state << QStringLiteral("spread") << QString()
                << (state == 5 ? QStringLiteral("ردیف سند در وضعیت حسابداری است و قابل تسهیم نمی باشد")
                               : QStringLiteral("کالای \"1001 پیچ\" قیمت گذاری شده است."))
                << QString();
            QTest::addRow("imported from a workbook, state %d", state)
                << state << QStringLiteral("import") << QString()
                << QStringLiteral("ردیف سند قیمت واقعی دارد.") << QString();
            QTest::addRow("amount, state %d", state)
                << state << QString()
                << QStringLiteral("UPDATE Tbl_Clr_DetailPrice SET Tot = Tot + 1, SumTot = SumTot + 1 WHERE "
                                  "RefRecNo IN ") +
                       rows
                << held << QStringLiteral("امکان ويرايش به دلیل صدور سند حسابداری وجود ندارد.");
            QTest::addRow("moved to another row, state %d", state)
                << state << QString()
                << QStringLiteral(
                       "UPDATE Tbl_Clr_DetailPrice SET RefRecNo = RefRecNo + 100000 WHERE RefRecNo IN ") +
                       rows
                << held << QStringLiteral("امکان ويرايش به دلیل صدور سند حسابداری وجود ندارد.");
            QTest::addRow("removed, state %d", state)
                << state << QString()
                << QStringLiteral("DELETE FROM Tbl_Clr_DetailPrice WHERE RefRecNo IN ") + rows << held
                << QStringLiteral("امکان حذف به دلیل صدور سند حسابداری وجود ندارد.");
            const QString edit = QStringLiteral("امکان ويرايش به دلیل صدور سند حسابداری وجود ندارد.");
            QTest::addRow("card's value, state %d", state)
                << state << QString()
                << QStringLiteral("UPDATE Tbl_Clr_CardexObject SET Tot = Tot + 1 WHERE RefDRecNo IN ") + rows
                << edit << edit;
            QTest::addRow("card's voucher, state %d", state)
                << state << QString()
                << QStringLiteral("UPDATE Tbl_Clr_CardexObject SET AdvertNo = NULL WHERE RefDRecNo IN ") +
                       rows
                << edit << edit;
            QTest::addRow("card removed, state %d", state)
                << state << QString()
                << QStringLiteral("DELETE FROM Tbl_Clr_CardexObject WHERE RefDRecNo IN ") + rows
                << QStringLiteral("امکان حذف به دلیل صدور سند حسابداری وجود ندارد.")
                << QStringLiteral("امکان حذف به دلیل صدور سند حسابداری وجود ندارد.");
            QTest::addRow("added, state %d", state)
                << state << QString()
                << QStringLiteral(
                       "INSERT INTO Tbl_Clr_DetailPrice (RecNo, Company, RefRecNo, IndexKind, Tot, "
                       "SumTot) SELECT 9000 + Row, Company, DRecNo, 3, 5, 5 FROM Tbl_Clr_DetailDocument "
                       "WHERE RefRecNo = %1")
                << held << QString();
        }
    }
    void postedPrices()
    {
        QFETCH(int, state);
        QFETCH(QString, step);
        QFETCH(QString, sql);
        QFETCH(QString, refusal);
        QFETCH(QString, underRule);
        const int document = fPostedDocument(state);
        const QString prices = fPrices(document);
        const int price = fValue(QStringLiteral("SELECT min(p.RecNo) FROM Tbl_Clr_DetailPrice p JOIN "
                                                "Tbl_Clr_DetailDocument d ON d.DRecNo = p.RefRecNo WHERE "
                                                "d.RefRecNo = ? AND d.Row = 1"),
                                 {document})
                              .toInt();
        const int drecno =
            fValue(QStringLiteral("SELECT DRecNo FROM Tbl_Clr_DetailDocument WHERE RefRecNo = ? AND Row = 1"),
                   {document})
                .toInt();
        asKeeper();
        if (step == QLatin1String("save"))
            QCOMPARE(fRefusal([&] {
                         PriceData::fSave(
                             drecno, PriceKind::Actual, price,
                             {{QStringLiteral("TotFactor"), QStringLiteral("1500")},
                              {QStringLiteral("RateFactor"), QStringLiteral("1")},
                              {QStringLiteral("Date"), QStringLiteral("1403/02/01")}},
                             fRecordVersion(QStringLiteral("clr.price"), {QString::number(price)}));
                     }),
                     refusal);
        if (step == QLatin1String("delete")) QCOMPARE(fRefusal([&] { PriceData::fDelete(price); }), refusal);
        if (step == QLatin1String("spread"))
            QCOMPARE(fRefusal([&] {
                         PriceData::fSpread(document, SpreadMode::Freight, SpreadBasis::Quantity,
                                            QStringLiteral("300"));
                     }),
                     refusal);
        if (step == QLatin1String("import")) {
            QSqlQuery q(QSqlDatabase::database(Connection::Main));
            q.prepare(
                QStringLiteral("SELECT string_agg(DesError, ' ') FROM dbo.SP_Clr_SavePriceFromExcell(?, "
                               "?::jsonb)"));
            q.addBindValue(document);
            q.addBindValue(QStringLiteral("[{\"Row\": 1, \"NoDetection\": \"1\", \"DateDetection\": "
                                          "\"1403/02/01\", \"CodeObject\": \"1001\", \"Qty\": \"10\", "
                                          "\"Amount\": \"1500\"}]"));
            QVERIFY2(q.exec() && q.next(), qPrintable(q.lastError().text()));
            QVERIFY2(q.value(0).toString().contains(refusal), qPrintable(q.value(0).toString()));
        }
        QCOMPARE(fPrices(document), prices);
        if (sql.isEmpty()) return;
        const QString statement = sql.arg(document);
        // A user's role reads the prices only.
        QVERIFY(!fUserMessage(statement).isEmpty());
        pRestoreInstallation();
        QVERIFY2(fInstallationMessage(statement).contains(refusal),
                 qPrintable(fInstallationMessage(statement)));
        QVERIFY(fInstallationMessage(QStringLiteral("SELECT set_config('clr.isdisabletriggers', '1', true), "
                                                    "set_config('app.skip_triggers', 'on', true);") +
                                     statement)
                    .contains(refusal));
        QCOMPARE(fPrices(document), prices);
        QCOMPARE(
            fInstallationMessage(
                QStringLiteral("UPDATE Tbl_Clr_CardexObject SET Ranking = Ranking + 1 WHERE RefDRecNo IN ") +
                QStringLiteral("(SELECT DRecNo FROM Tbl_Clr_DetailDocument WHERE RefRecNo = %1)")
                    .arg(document)),
            QString());
        if (underRule.isEmpty()) return;
        QVERIFY(fInstallationMessage(QStringLiteral("SELECT Main.SP_SwitchRule('Clr.PricingState', true);") +
                                     statement)
                    .contains(underRule));
        QCOMPARE(fPrices(document), prices);
    }

    // A price row of a temporary document's row moved onto a part posted or posted row is held as one
    // changed there.
    void priceMovedOntoPostedRow_data()
    {
        QTest::addColumn<int>("state");
        QTest::newRow("part posted") << 4;
        QTest::newRow("posted") << 5;
    }
    void priceMovedOntoPostedRow()
    {
        QFETCH(int, state);
        const int document = fPostedDocument(state);
        asKeeper();
        const ClrSavedDocument free = CellarDocumentsData::fSave(fSurplusHeader(), fLines());
        const QString row =
            QStringLiteral("SELECT DRecNo FROM Tbl_Clr_DetailDocument WHERE RefRecNo = ? AND Row = 1");
        pRestoreInstallation();
        QVERIFY(fRunAsSteps(
            QStringLiteral("INSERT INTO Tbl_Clr_DetailPrice (RecNo, Company, RefRecNo, IndexKind, "
                           "Tot, SumTot) VALUES (9500, 1, %1, 3, 5, 5)")
                .arg(fValue(row, {free.RecNo}))));
        const QString moved = fInstallationMessage(
            QStringLiteral("UPDATE Tbl_Clr_DetailPrice SET RefRecNo = %1 WHERE RecNo = 9500")
                .arg(fValue(row, {document})));
        QVERIFY2(moved.contains(QStringLiteral("می باشد و قیمت آن جز با قیمت گذاری تغییر نمی کند.")),
                 qPrintable(moved));
    }

    // What pricing may still do on a posted document, and on a priced one: a correction of a posted row,
    // which takes it and its header to part posted, and its removal, which takes them back; a priced row's
    // price changed again.
    void pricingAfterPosting()
    {
        const int document = fPostedDocument(5);
        const int drecno =
            fValue(QStringLiteral("SELECT DRecNo FROM Tbl_Clr_DetailDocument WHERE RefRecNo = ? AND Row = 1"),
                   {document})
                .toInt();
        const auto states = [&] {
            return fValue(QStringLiteral("SELECT h.IndexState || ':' || string_agg(d.DIndexState::text, ' ' "
                                         "ORDER BY d.Row) FROM Tbl_Clr_HeadDocument h JOIN "
                                         "Tbl_Clr_DetailDocument d ON d.RefRecNo = h.RecNo WHERE h.RecNo = ? "
                                         "GROUP BY h.IndexState"),
                          {document});
        };
        asKeeper();
        SavedPrice repair;
        QCOMPARE(fRefusal([&] {
                     repair = PriceData::fSave(drecno, PriceKind::Repair, 0,
                                               {{QStringLiteral("TotFactor"), QStringLiteral("1500")},
                                                {QStringLiteral("RateFactor"), QStringLiteral("150")},
                                                {QStringLiteral("Date"), QStringLiteral("1403/02/01")},
                                                {QStringLiteral("Des"), QStringLiteral("اصلاح")}});
                 }),
                 QString());
        QCOMPARE(states(), QStringLiteral("4:4 5"));
        QCOMPARE(fRefusal([&] {
                     PriceData::fSave(
                         drecno, PriceKind::Repair, repair.RecNo,
                         {{QStringLiteral("TotFactor"), QStringLiteral("1600")},
                          {QStringLiteral("RateFactor"), QStringLiteral("160")},
                          {QStringLiteral("Date"), QStringLiteral("1403/02/01")},
                          {QStringLiteral("Des"), QStringLiteral("اصلاح")}},
                         fRecordVersion(QStringLiteral("clr.price"), {QString::number(repair.RecNo)}));
                 }),
                 QString());
        QCOMPARE(fValue(QStringLiteral("SELECT trim_scale(SumTot) FROM Tbl_Clr_DetailPrice WHERE RecNo = ?"),
                        {repair.RecNo}),
                 QStringLiteral("1600"));
        QCOMPARE(fRefusal([&] { PriceData::fDelete(repair.RecNo); }), QString());
        QCOMPARE(states(), QStringLiteral("5:5 5"));

        // A priced row's price changed again by its save.
        init();
        asKeeper();
        const ClrSavedDocument priced = CellarDocumentsData::fSave(fHeader(), fLines());
        QCOMPARE(CellarDocumentsData::fConfirm(priced.RecNo, 1), 2);
        const int row =
            fValue(QStringLiteral("SELECT DRecNo FROM Tbl_Clr_DetailDocument WHERE RefRecNo = ? AND Row = 1"),
                   {priced.RecNo})
                .toInt();
        const QVariantMap actual{{QStringLiteral("TotFactor"), QStringLiteral("1000")},
                                 {QStringLiteral("RateFactor"), QStringLiteral("100")},
                                 {QStringLiteral("Date"), QStringLiteral("1403/02/01")}};
        const SavedPrice first = PriceData::fSave(row, PriceKind::Actual, 0, actual);
        QVariantMap again = actual;
        again.insert(QStringLiteral("TotFactor"), QStringLiteral("1200"));
        QCOMPARE(fRefusal([&] {
                     PriceData::fSave(
                         row, PriceKind::Actual, first.RecNo, again,
                         fRecordVersion(QStringLiteral("clr.price"), {QString::number(first.RecNo)}));
                 }),
                 QString());
        QCOMPARE(fValue(QStringLiteral("SELECT trim_scale(SumTot) FROM Tbl_Clr_DetailPrice WHERE RecNo = ?"),
                        {first.RecNo}),
                 QStringLiteral("1200"));
    }

    // The way back: the keeper's cancellation returns the receipt to temporary, which the save then
    // changes as any temporary document, stock following.
    void cancellationThenEdit()
    {
        asKeeper();
        const ClrSavedDocument document = CellarDocumentsData::fSave(fHeader(), fLines());
        QCOMPARE(CellarDocumentsData::fConfirm(document.RecNo, 1), 2);
        const QStringList keys =
            fValue(QStringLiteral("SELECT string_agg(DRecNo::text, ',' ORDER BY Row) FROM "
                                  "Tbl_Clr_DetailDocument WHERE RefRecNo = ?"),
                   {document.RecNo})
                .split(u',');
        QList<QVariantMap> lines = fLines(keys.value(0).toInt(), keys.value(1).toInt());
        lines[0].insert(QStringLiteral("Value"), QStringLiteral("15"));
        QVERIFY(!fRefusal([&] { CellarDocumentsData::fSave(fHeader(document.RecNo, 2), lines); }).isEmpty());
        QCOMPARE(fRefusal([&] { CellarDocumentsData::pCancelConfirm(document.RecNo, 2); }), QString());
        QCOMPARE(fRefusal([&] { CellarDocumentsData::fSave(fHeader(document.RecNo, 1), lines); }), QString());
        QCOMPARE(CellarDocumentsData::fOnHand(Cellar, 1).toString(), QStringLiteral("15"));
        QCOMPARE(CellarDocumentsData::fConfirm(document.RecNo, 1), 2);
    }

    // The period-end document is the year closing's alone: neither a keeper with every right of the kind
    // nor the installation's own call of the save issues one, a session setting set or not.
    void periodEndNotByHand()
    {
        QVariantMap header = fHeader();
        header.insert(QStringLiteral("IndexDocument"), 1160);
        header.insert(QStringLiteral("DocumentDate"), QStringLiteral("1403/12/29"));
        const QString refused = QStringLiteral("امکان صدور سند پایان دوره توسط کاربر وجود ندارد.");
        asKeeper();
        QCOMPARE(fRefusal([&] { CellarDocumentsData::fSave(header, QList<QVariantMap>{fLines().first()}); }),
                 refused);
        QVERIFY(fUserMessage(QStringLiteral("SELECT Main.SP_SwitchRule('Clr.CloseYear', true)"))
                    .contains(QStringLiteral("permission denied")));
        pRestoreInstallation();
        header.insert(QStringLiteral("Company"), 1);
        QVERIFY(
            fInstallationMessage(
                QStringLiteral("SELECT set_config('clr.closeyear', '1', true);"
                               "SELECT dbo.SP_Clr_SaveDocument('%1'::jsonb, '[{\"RNObject\": 1, "
                               "\"RNScruple\": 101, \"Value\": \"1\"}]'::jsonb)")
                    .arg(QString::fromUtf8(
                        QJsonDocument(QJsonObject::fromVariantMap(header)).toJson(QJsonDocument::Compact))))
                .contains(refused));
        QCOMPARE(
            fValue(QStringLiteral("SELECT count(*) FROM Tbl_Clr_HeadDocument WHERE IndexDocument = 1160")),
            QStringLiteral("0"));
    }

    // Cancelling a confirmation deletes the warehouse's later system counts only for a keeper who holds their
    // kind's delete right: without it nothing moves.
    void cancellationNeedsTheCountsDeleteRight()
    {
        asKeeper();
        const ClrSavedDocument document = CellarDocumentsData::fSave(fHeader(), fLines());
        QCOMPARE(CellarDocumentsData::fConfirm(document.RecNo, 1), 2);
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Clr_HeadDocument (Company, RecNo, DocumentNo, FiscalYear, DocumentDate, DayNo, "
            "IndexDocument, RNCellar, IndexState, System) VALUES (1, 9001, 5, '1403/01/01', '1403/03/01', 1, "
            "1133, 500, 2, 1)")));
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(DocumentNo || ' ' || DocumentDate, ',') FROM "
                                       "Clr.Fun_CancelCountDocuments(?, 1)"),
                        {document.RecNo}),
                 QStringLiteral("5 1403/03/01"));
        asKeeper();
        QCOMPARE(fRefusal([&] { CellarDocumentsData::pCancelConfirm(document.RecNo, 2); }),
                 QStringLiteral("کاربر اجازه اين عمل را ندارد"));
        const auto left = [&] {
            return fValue(
                QStringLiteral("SELECT string_agg(RecNo || ':' || IndexState, ' ' ORDER BY RecNo) FROM "
                               "Tbl_Clr_HeadDocument"));
        };
        QCOMPARE(left(), QStringLiteral("9001:2 %1:2").arg(document.RecNo));
        // Shortage counts' delete right.
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Main_DefineAccessUser VALUES (1, 3, 1222)")));
        QCOMPARE(fRefusal([&] { CellarDocumentsData::pCancelConfirm(document.RecNo, 2); }), QString());
        QCOMPARE(left(), QStringLiteral("%1:1").arg(document.RecNo));
        QVERIFY(fRun(
            QStringLiteral("DELETE FROM Tbl_Main_DefineAccessUser WHERE UserID = 3 AND StateIndex = 1222")));
    }

private:
    static void asKeeper()
    {
        QCOMPARE(fConnectAs(1, Keeper, Password), QString());
        Session.UserCode = Keeper;
    }

    // The keeper's receipt, confirmed and then put in the given state by the installation's statements (2
    // to 5; 0 when that failed), the installation's session left on.
    static int fHeldDocument(int state)
    {
        asKeeper();
        const ClrSavedDocument document = CellarDocumentsData::fSave(fHeader(), fLines());
        if (CellarDocumentsData::fConfirm(document.RecNo, 1) != 2) return 0;
        pRestoreInstallation();
        if (state > 2 &&
            !fRun(QStringLiteral("UPDATE Tbl_Clr_DetailDocument SET DIndexState = %2 WHERE RefRecNo = %1;"
                                 "UPDATE Tbl_Clr_HeadDocument SET IndexState = %2 WHERE RecNo = %1")
                      .arg(document.RecNo)
                      .arg(state)))
            return 0;
        return document.RecNo;
    }

    // The keeper's receipt, confirmed and priced by hand (both rows), then posted as the posting leaves it:
    // its stock-card rows priced and carrying the voucher, rows and header at state (5; 4: part posted).
    static int fPostedDocument(int state)
    {
        asKeeper();
        const ClrSavedDocument document = CellarDocumentsData::fSave(fHeader(), fLines());
        if (CellarDocumentsData::fConfirm(document.RecNo, 1) != 2) return 0;
        int amount = 1000;
        for (const QString &key :
             fValue(QStringLiteral("SELECT string_agg(DRecNo::text, ',' ORDER BY Row) FROM "
                                   "Tbl_Clr_DetailDocument WHERE RefRecNo = ?"),
                    {document.RecNo})
                 .split(u',')) {
            PriceData::fSave(key.toInt(), PriceKind::Actual, 0,
                             {{QStringLiteral("TotFactor"), QString::number(amount)},
                              {QStringLiteral("RateFactor"), QStringLiteral("100")},
                              {QStringLiteral("Date"), QStringLiteral("1403/02/01")}});
            amount += 1000;
        }
        pRestoreInstallation();
        fRun(QStringLiteral("UPDATE Tbl_Clr_CardexObject SET IsPrice = 1, AdvertNo = 77 WHERE RefDRecNo IN "
                            "(SELECT DRecNo FROM Tbl_Clr_DetailDocument WHERE RefRecNo = %1);"
                            "UPDATE Tbl_Clr_DetailDocument SET DIndexState = %2 WHERE RefRecNo = %1;"
                            "UPDATE Tbl_Clr_HeadDocument SET IndexState = %2 WHERE RecNo = %1")
                 .arg(document.RecNo)
                 .arg(state));
        return document.RecNo;
    }
};

QTEST_MAIN(tst_DocumentStates)
#include "tst_documentstates.moc"
