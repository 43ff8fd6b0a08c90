#include "TestDatabase.h"
#include "TwoSessions.h"
#include "Unit_Clr_ExcelImport.h"
#include "UserRoles.h"
#include "controls/MyEdit.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"
#include "data/Unit_XlsxWriter.h"
#include "documents/Unit_Clr_CellarDocuments.h"
#include "documents/Unit_Clr_CellarDocumentsData.h"
#include "documents/Unit_Clr_SortingProgress.h"
#include "forms/ScriptedResponder.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>

#include <QDir>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
const QString Year = QStringLiteral("1403/01/01");
constexpr int Keeper = 3;
constexpr int Keeper2 = 4;
constexpr int Cellar = 500;

QVariantMap fHeader(int kind, const QString &date, int recNo = 0)
{
    return {{QStringLiteral("RecNo"), recNo},
            {QStringLiteral("IndexDocument"), kind},
            {QStringLiteral("FiscalYear"), Year},
            {QStringLiteral("DocumentDate"), date},
            {QStringLiteral("RNCellar"), Cellar},
            {QStringLiteral("RNFormal"), 7},
            {QStringLiteral("IndexBase"), kind == 1081 ? 1002 : 1000},
            {QStringLiteral("IndexState"), 1}};
}

QVariantMap fLine(const QString &value, int baseRow = 0, int baseKind = 1000, int object = 1)
{
    return {{QStringLiteral("RNObject"), object},     {QStringLiteral("RNScruple"), 101},
            {QStringLiteral("Value"), value},         {QStringLiteral("DRecNo"), 0},
            {QStringLiteral("RecNoAdvert"), baseRow}, {QStringLiteral("IndexAdvert"), baseKind}};
}

QString fRefusal(const std::function<void()> &call)
{
    try {
        call();
    } catch (const CellarDocumentRefused &e) {
        return QStringLiteral("%1/%2:%3").arg(e.Code).arg(e.Line).arg(e.text);
    } catch (const SqlError &e) {
        return QStringLiteral("sql:") + e.text;
    }
    return {};
}

// Imports one workbook row of a document of the kind (3 of item 1001 from P7 into warehouse 101, with the
// columns given), committed; the rows it refused.
QList<QVariantMap> fImported(int kind, const QVariantMap &columns)
{
    QVariantMap row{{QStringLiteral("Row"), 4},
                    {QStringLiteral("DateDetection"), QStringLiteral("1403/02/10")},
                    {QStringLiteral("CodeCellar"), QStringLiteral("101")},
                    {QStringLiteral("SellerCode"), QStringLiteral("P7")},
                    {QStringLiteral("CodeObject"), QStringLiteral("1001")},
                    {QStringLiteral("Qty"), QStringLiteral("3")}};
    row.insert(columns);
    TransactionScope transaction;
    const QList<QVariantMap> refused = CellarDocumentsData::fImportDocuments(kind, 0, {row});
    transaction.commit();
    return refused;
}

// The statement that saves a document as the session's user.
QString fSaveStatement(const QVariantMap &header, const QList<QVariantMap> &lines)
{
    return QStringLiteral("SELECT dbo.SP_Clr_SaveDocument(%1::jsonb, %2::jsonb)")
        .arg(fQuoted(CellarDocumentsData::fJson(header)), fQuoted(CellarDocumentsData::fJson(lines)));
}
} // namespace

// Rows of a warehouse document based on another take only what is left of each base row: the list of base
// rows offers that, and the save holds it again under the base rows' locks, for every writer.
class tst_CellarBases : public QObject
{
    Q_OBJECT

    int vBaseRow = 0;
    int vBaseRecNo = 0;

    // The base's stored row with another quantity or item.
    QVariantMap fBaseLine(const QString &value, int object, int unit = 101) const
    {
        QVariantMap line = fLine(value, 0, 1000, object);
        line[QStringLiteral("DRecNo")] = vBaseRow;
        line[QStringLiteral("RNScruple")] = unit;
        return line;
    }
    void fSaveBase(const QString &value, int object, int unit = 101)
    {
        CellarDocumentsData::fSave(fHeader(1002, QStringLiteral("1403/02/01"), vBaseRecNo),
                                   QList<QVariantMap>{fBaseLine(value, object, unit)});
    }

    // A purchase invoice (kind 1169) of all 10 of the base receipt, as the installation writes it.
    void pInvoiceTheBase()
    {
        QVERIFY(fRunAsSteps(
            QStringLiteral(
                "INSERT INTO Tbl_Clr_HeadDocument (Company, RecNo, DocumentNo, FiscalYear, "
                "DocumentDate, DayNo, IndexDocument, IndexBase, RNCellar, RNFormal, IndexState) VALUES "
                "(1, 9201, 1, '1403/01/01', '1403/02/02', 1, 1169, 1002, 500, 7, 1);"
                "INSERT INTO Tbl_Clr_DetailDocument (Company, DRecNo, RefRecNo, Row, RNObject, "
                "RNScruple, Value, PriValue, DIndexDocument, DRNCellar, DDocumentDate, DFiscalYear, "
                "DIndexState, RecNoAdvert, IndexAdvert) VALUES (1, 9201, 9201, 1, 1, 101, 10, 10, "
                "1169, 500, '1403/02/02', '1403/01/01', 1, %1, 1002)")
                .arg(vBaseRow)));
    }

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'یک');"
            "INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, StartFiscalYear, EndFiscalYear)"
            " VALUES (1, 1, '1402/01/01', '1402/12/29'), (2, 1, '1403/01/01', '1403/12/29');"
            "INSERT INTO Tbl_Clr_DefineObject (RecNo, Company, CodeObject, NameObject, RNScruple, "
            "RNSecScruple, Each, Equal)"
            " VALUES (1, 1, '1001', 'پیچ', 101, NULL, 0, 0), (2, 1, '1002', 'مهره', 101, 107, 1, 12);"
            "INSERT INTO Tbl_Clr_DefineCellar (RecNo, Company, CodeCellar, NameCellar, CodeFormal)"
            " VALUES (500, 1, '101', 'انبار الف', '001');"
            "INSERT INTO Tbl_Clr_DefineCellarKind (RecNo, Company, CodeKind, NameKind, IsAllCellar)"
            " VALUES (2, 1, '2', 'کالا', 0);"
            "INSERT INTO Tbl_Clr_CellarKind (RecNo, Company, RefCellar, RefKind) VALUES (1, 1, 500, 2);"
            "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona) VALUES (1, 7, "
            "'P7', "
            "'فروشنده')")));
        // Two keepers with the rights of purchase receipts (1002) and their returns (1081).
        const QList<int> rights{1059, 1060, 1061, 1062, 1069, 1070, 1071, 1072, 11002, 1246};
        pAddUser(Keeper, QStringLiteral("انباردار"), Password, rights);
        pAddUser(Keeper2, QStringLiteral("انباردار دو"), Password, rights.mid(0, 8));
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Clr_PermissionCellar (RecNo, Company, RNCellar, UserID, "
            "ViewDocument, InsertDocument) VALUES (1, 1, 500, 3, 1, 1), (2, 1, 500, 4, 1, 1)")));
    }

    void cleanupTestCase()
    {
        pRestoreInstallation();
        pDropRoles();
        TestDatabase::pDrop();
    }

    // A receipt of 10 (the base) and one of 100 without a base, so that stock never decides.
    void init()
    {
        pRestoreInstallation();
        QVERIFY(
            fRunAsSteps(QStringLiteral("DELETE FROM Tbl_Clr_DetailDocument; DELETE FROM Tbl_Clr_HeadDocument;"
                                       "DELETE FROM Clr.Tbl_Stock;")));
        QCOMPARE(fConnectAs(1, Keeper, Password), QString());
        Session.UserCode = Keeper;
        vBaseRecNo = CellarDocumentsData::fSave(fHeader(1002, QStringLiteral("1403/02/01")),
                                                QList<QVariantMap>{fLine(QStringLiteral("10"))})
                         .RecNo;
        CellarDocumentsData::fSave(fHeader(1002, QStringLiteral("1403/02/01")),
                                   QList<QVariantMap>{fLine(QStringLiteral("100"))});
        vBaseRow = fValue(QStringLiteral("SELECT DRecNo FROM Tbl_Clr_DetailDocument WHERE RefRecNo = ?"),
                          {vBaseRecNo})
                       .toInt();
        QVERIFY(vBaseRow > 0);
    }

    // What the list of base rows offers after follow-ups took some: the quantity less all of them, from
    // whoever and in any state; a fully taken row is no longer offered.
    void openQuantity_data()
    {
        QTest::addColumn<QStringList>("takes");
        QTest::addColumn<QString>("offered");
        QTest::newRow("untouched") << QStringList() << QStringLiteral("10.000");
        QTest::newRow("3 and 4 taken")
            << QStringList{QStringLiteral("3"), QStringLiteral("4")} << QStringLiteral("3.000");
        QTest::newRow("all taken") << QStringList{QStringLiteral("10")} << QString();
    }
    void openQuantity()
    {
        QFETCH(QStringList, takes);
        QFETCH(QString, offered);
        for (const QString &take : takes)
            CellarDocumentsData::fSave(fHeader(1081, QStringLiteral("1403/02/05")),
                                       QList<QVariantMap>{fLine(take, vBaseRow, 1002)});
        QCOMPARE(fSqlValue(QStringLiteral("SELECT Debris FROM Clr.Fun_DebrisDocument(1002, 1081, 0, ?, "
                                          "'1403/02/10', 500, 0) WHERE DRecNo = ?"),
                           {Year, vBaseRow}),
                 offered);
        // Before the base's date, nothing of it is offered.
        QCOMPARE(fSqlValue(QStringLiteral("SELECT count(*) FROM Clr.Fun_DebrisDocument(1002, 1081, 0, ?, "
                                          "'1403/01/20', 500, 0)"),
                           {Year}),
                 QStringLiteral("0"));
    }

    // The save refuses a row that takes more than is left, whatever the list showed; a document that keeps
    // what it took saves again.
    void saveHoldsTheOpenQuantity_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("within") << QStringLiteral("4") << QStringLiteral("6") << QString();
        QTest::newRow("over") << QStringLiteral("4") << QStringLiteral("6.5")
                              << QStringLiteral("0/1:مقدار کالای \"پیچ\" بیشتر از مانده سند مبنا (6) است.");
        QTest::newRow("in two rows") << QStringLiteral("8") << QStringLiteral("1;2")
                                     << QStringLiteral(
                                            "0/1:مقدار کالای \"پیچ\" بیشتر از مانده سند مبنا (2) است.");
    }
    void saveHoldsTheOpenQuantity()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QString, refusal);
        const ClrSavedDocument kept = CellarDocumentsData::fSave(
            fHeader(1081, QStringLiteral("1403/02/05")), QList<QVariantMap>{fLine(first, vBaseRow, 1002)});
        QList<QVariantMap> lines;
        for (const QString &value : second.split(u';'))
            lines << fLine(value, vBaseRow, 1002);
        QCOMPARE(
            fRefusal([&] { CellarDocumentsData::fSave(fHeader(1081, QStringLiteral("1403/02/05")), lines); }),
            refusal);
        // The first document saved again with what it took.
        QCOMPARE(fRefusal([&] {
                     QVariantMap line = fLine(first, vBaseRow, 1002);
                     line[QStringLiteral("DRecNo")] = fValue(
                         QStringLiteral("SELECT DRecNo FROM Tbl_Clr_DetailDocument WHERE RefRecNo = ?"),
                         {kept.RecNo});
                     CellarDocumentsData::fSave(fHeader(1081, QStringLiteral("1403/02/05"), kept.RecNo),
                                                QList<QVariantMap>{line});
                 }),
                 QString());
    }

    // Rows naming a base row that is not there, dated before their base, or of a base family this
    // server keeps no documents of, are refused.
    void badBases_data()
    {
        QTest::addColumn<int>("baseKind");
        QTest::addColumn<QString>("date");
        QTest::addColumn<bool>("otherRow");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("row of another kind")
            << 1003 << QStringLiteral("1403/02/05") << false << QStringLiteral("0/1:ردیف سند مبنا یافت نشد.");
        QTest::newRow("missing row") << 1002 << QStringLiteral("1403/02/05") << true
                                     << QStringLiteral("0/1:ردیف سند مبنا یافت نشد.");
        QTest::newRow("before its base") << 1002 << QStringLiteral("1403/01/20") << false
                                         << QStringLiteral("0/1:تاریخ سند مبنا بعد از تاریخ سند است.");
        QTest::newRow("no production order")
            << 4001 << QStringLiteral("1403/02/05") << false
            << QStringLiteral("0/1:دستور ساخت مبنا در وضعیت تایید نمی باشد.");
        QTest::newRow("no daily work report")
            << 4002 << QStringLiteral("1403/02/05") << false
            << QStringLiteral("0/1:گزارش کار مبنا در وضعیت تایید نمی باشد یا مصرف آن صادر شده است.");
        QTest::newRow("sale form") << 3001 << QStringLiteral("1403/02/05") << false
                                   << QStringLiteral("0/1:سند مبنای این ردیف در این سیستم ثبت نمی شود.");
    }
    void badBases()
    {
        QFETCH(int, baseKind);
        QFETCH(QString, date);
        QFETCH(bool, otherRow);
        QFETCH(QString, refusal);
        QCOMPARE(fRefusal([&] {
                     CellarDocumentsData::fSave(
                         fHeader(1081, date),
                         QList<QVariantMap>{
                             fLine(QStringLiteral("1"), otherRow ? vBaseRow + 1000 : vBaseRow, baseKind)});
                 }),
                 refusal);
    }

    // A receipt of a purchase order's line is not dated before the order, neither when it is entered nor
    // when a stored one is moved (its quantity taken before, so the open quantity's check passes it).
    void notBeforeItsOrder_data()
    {
        QTest::addColumn<QString>("firstDate");
        QTest::addColumn<QString>("movedTo");
        QTest::addColumn<QString>("refusal");
        const QString refused = QStringLiteral("19/0:تاریخ سند از تاریخ اسناد مبنا کوچکتر است.");
        QTest::newRow("entered before") << QStringLiteral("1403/02/05") << QString() << refused;
        QTest::newRow("entered on its day") << QStringLiteral("1403/02/10") << QString() << QString();
        QTest::newRow("moved before")
            << QStringLiteral("1403/02/12") << QStringLiteral("1403/02/09") << refused;
        QTest::newRow("moved on its day")
            << QStringLiteral("1403/02/12") << QStringLiteral("1403/02/10") << QString();
    }
    void notBeforeItsOrder()
    {
        QFETCH(QString, firstDate);
        QFETCH(QString, movedTo);
        QFETCH(QString, refusal);
        pRestoreInstallation();
        QVERIFY(fRunAsSteps(QStringLiteral(
            "TRUNCATE Clr.Tbl_DetailOrderBuy, Clr.Tbl_HeadOrderBuy;"
            "INSERT INTO Clr.Tbl_HeadOrderBuy (Company, RecNo, IndexDocument, FiscalYear, DocumentNo, "
            "DocumentDate, ConfDate, IndexStatus) VALUES (1, 70, 1166, '1403/01/01', 1, '1403/02/10', "
            "'1403/02/10', 2);"
            "INSERT INTO Clr.Tbl_DetailOrderBuy (DRecNo, Company, RefRecNo, DIndexDocument, Row, RNObject, "
            "RNScruple, PriQty, Qty, DIndexStatus) VALUES (71, 1, 70, 1166, 1, 1, 101, 10, 10, 2)")));
        QCOMPARE(fConnectAs(1, Keeper, Password), QString());
        QVariantMap header = fHeader(1002, firstDate);
        header[QStringLiteral("IndexBase")] = 1166;
        QVariantMap line = fLine(QStringLiteral("4"), 71, 1166);
        int recNo = 0;
        const QString entered =
            fRefusal([&] { recNo = CellarDocumentsData::fSave(header, QList<QVariantMap>{line}).RecNo; });
        if (movedTo.isEmpty()) {
            QCOMPARE(entered, refusal);
            return;
        }
        QCOMPARE(entered, QString());
        header[QStringLiteral("RecNo")] = recNo;
        header[QStringLiteral("DocumentDate")] = movedTo;
        line[QStringLiteral("DRecNo")] =
            fValue(QStringLiteral("SELECT DRecNo FROM Tbl_Clr_DetailDocument WHERE RefRecNo = ?"), {recNo});
        QCOMPARE(fRefusal([&] { CellarDocumentsData::fSave(header, QList<QVariantMap>{line}); }), refusal);
        // Nor by the keeper's own statement.
        QVERIFY(!fExecSQL(QStringLiteral("UPDATE Tbl_Clr_HeadDocument SET DocumentDate = '1403/02/01' "
                                         "WHERE RecNo = ?"),
                          {recNo}));
        QCOMPARE(
            fValue(QStringLiteral("SELECT DocumentDate FROM Tbl_Clr_HeadDocument WHERE RecNo = ?"), {recNo}),
            refusal.isEmpty() ? movedTo : firstDate);
    }

    // Two keepers copy the same base at once, 6 of 10 each: the second waits for the first's lock on the
    // base row and is refused; the base is never over-delivered. Returns compete so for a receipt its
    // purchase invoice priced whole too.
    void twoSessionsCopyOneBase_data()
    {
        QTest::addColumn<bool>("invoiced");
        QTest::newRow("receipt") << false;
        QTest::newRow("invoiced receipt") << true;
    }
    void twoSessionsCopyOneBase()
    {
        QFETCH(bool, invoiced);
        const QString save = fSaveStatement(fHeader(1081, QStringLiteral("1403/02/05")),
                                            {fLine(QStringLiteral("6"), vBaseRow, 1002)});
        pRestoreInstallation();
        if (invoiced) pInvoiceTheBase();
        const QString second = fSecondOfTwoSessions(save, save, Keeper, Keeper2, Password);
        QVERIFY2(second.contains(QStringLiteral("بیشتر از مانده سند مبنا (4)")), qPrintable(second));
        QCOMPARE(
            fValue(QStringLiteral("SELECT sum(PriValue) FROM Tbl_Clr_DetailDocument WHERE RecNoAdvert = ? "
                                  "AND IndexAdvert = 1002 AND DIndexDocument = 1081"),
                   {vBaseRow}),
            QStringLiteral("6.0000"));
    }

    // A purchase invoice on the receipt of 10 prices it and moves no stock: the return to the supplier still
    // finds the receipt's 10 in the list and saves on it, as a keeper, up to the receipt's quantity less the
    // other returns; a second invoice finds nothing left to price; the receipt keeps what the invoice took.
    void invoicedReceiptIsReturned_data()
    {
        QTest::addColumn<QStringList>("returns");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("2 of 10") << QStringList{QStringLiteral("2")} << QString();
        QTest::newRow("all 10") << QStringList{QStringLiteral("10")} << QString();
        QTest::newRow("over the receipt")
            << QStringList{QStringLiteral("11")}
            << QStringLiteral("0/1:مقدار کالای \"پیچ\" بیشتر از مانده سند مبنا (10) است.");
        QTest::newRow("over what other returns left")
            << QStringList{QStringLiteral("2"), QStringLiteral("9")}
            << QStringLiteral("0/1:مقدار کالای \"پیچ\" بیشتر از مانده سند مبنا (8) است.");
    }
    void invoicedReceiptIsReturned()
    {
        QFETCH(QStringList, returns);
        QFETCH(QString, refusal);
        pRestoreInstallation();
        pInvoiceTheBase();
        QCOMPARE(fConnectAs(1, Keeper, Password), QString());
        const auto offered = [&](int taker) {
            return fSqlValue(QStringLiteral("SELECT Debris FROM Clr.Fun_DebrisDocument(1002, ?, 0, ?, "
                                            "'1403/02/10', 500, 0) WHERE DRecNo = ?"),
                             {taker, Year, vBaseRow});
        };
        QCOMPARE(offered(1081), QStringLiteral("10.000"));
        QCOMPARE(offered(1169), QString());
        QString last;
        for (const QString &value : returns)
            last = fRefusal([&] {
                CellarDocumentsData::fSave(fHeader(1081, QStringLiteral("1403/02/05")),
                                           QList<QVariantMap>{fLine(value, vBaseRow, 1002)});
            });
        QCOMPARE(last, refusal);
        // The invoice's 10 stand whatever was returned: the receipt is not shrunk below them.
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral("SELECT Clr.SP_ConfirmDocument(%1, 1, 1); SELECT "
                                    "Clr.SP_CancelConfirmDocument(%1, 2, 1)")
                         .arg(vBaseRecNo)));
        QCOMPARE(fConnectAs(1, Keeper, Password), QString());
        QVERIFY(fRefusal([&] {
                    fSaveBase(QStringLiteral("9.5"), 1);
                }).contains(QStringLiteral("به مقدار 10 در اسناد بعدی")));
    }

    // An inspection is a base from its confirmation date on, as the list offers it: a row taking one of
    // an inspection row without that date is refused, whoever writes; with the date it is taken.
    void inspectionBaseNeedsItsConfirmationDate_data()
    {
        QTest::addColumn<QString>("confDate");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("not confirmed")
            << QString() << QStringLiteral("0/1:ردیف سند کنترل و بازرسی مبنا تایید نشده است.");
        QTest::newRow("empty mask") << QStringLiteral("    /  /  ")
                                    << QStringLiteral("0/1:ردیف سند کنترل و بازرسی مبنا تایید نشده است.");
        QTest::newRow("after the document")
            << QStringLiteral("1403/02/09")
            << QStringLiteral("0/1:تاریخ تایید سند مبنا بعد از تاریخ سند است.");
        QTest::newRow("confirmed") << QStringLiteral("1403/02/03") << QString();
    }
    void inspectionBaseNeedsItsConfirmationDate()
    {
        QFETCH(QString, confDate);
        QFETCH(QString, refusal);
        QVERIFY(fRunAsSteps(
            QStringLiteral("UPDATE Tbl_Clr_HeadDocument SET IndexDocument = 1162 WHERE RecNo = ?;"),
            {vBaseRecNo}));
        QVERIFY(fRunAsSteps(QStringLiteral("UPDATE Tbl_Clr_DetailDocument SET DIndexDocument = 1162, "
                                           "ConfDate = nullif(?, '') WHERE DRecNo = ?"),
                            {confDate, vBaseRow}));
        QCOMPARE(fRefusal([&] {
                     CellarDocumentsData::fSave(
                         fHeader(1002, QStringLiteral("1403/02/05")),
                         QList<QVariantMap>{fLine(QStringLiteral("1"), vBaseRow, 1162)});
                 }),
                 refusal);
        // Nor by the keeper's own statement.
        QCOMPARE(fExecSQL(fSaveStatement(fHeader(1002, QStringLiteral("1403/02/05")),
                                         {fLine(QStringLiteral("1"), vBaseRow, 1162)})),
                 refusal.isEmpty());
    }

    // A keeper's own statements cannot take more either: a direct row insert is not granted, and
    // a setting the role can set does not switch the check off.
    void userRoleCannotGetRound()
    {
        QVERIFY(
            !fExecSQL(QStringLiteral("INSERT INTO Tbl_Clr_DetailDocument (Company, DRecNo, RefRecNo, Row, "
                                     "RNObject, RecNoAdvert, IndexAdvert, PriValue, DIndexDocument) VALUES "
                                     "(1, 99999, ?, 9, 1, ?, 1002, 50, 1081)"),
                      {vBaseRecNo, vBaseRow}));
        QVERIFY(fExecSQL(QStringLiteral("SELECT set_config('Clr.DetailStock', 'off', false), "
                                        "set_config('tarvanel.rules', 'off', false)")));
        QVERIFY(!fRefusal([&] {
                     CellarDocumentsData::fSave(
                         fHeader(1081, QStringLiteral("1403/02/05")),
                         QList<QVariantMap>{fLine(QStringLiteral("11"), vBaseRow, 1002)});
                 }).isEmpty());
    }
    // A base edited after a follow-up took 6 of its row keeps at least those 6, counted in the base row's
    // unit, and its item and unit: shrinking it below is refused by name of the row, down to 6 or up is
    // saved. A base of the second item is in its second unit (107) and taken in it.
    void baseKeepsWhatWasTaken_data()
    {
        QTest::addColumn<int>("baseObject");
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("object");
        QTest::addColumn<int>("unit");
        QTest::addColumn<QString>("refusal");
        const QString below =
            QStringLiteral("0/1:از ردیف 1 (کالای \"%1\") به مقدار 6 در اسناد بعدی برداشته شده "
                           "است؛ مقدار ردیف کمتر از آن نمی تواند باشد.");
        const QString moved =
            QStringLiteral("0/1:اسناد بعدی بر مبنای ردیف 1 (کالای \"%1\") صادر شده اند؛ کالا و "
                           "واحد آن قابل تغییر نیست.");
        QTest::newRow("below what was taken")
            << 1 << QStringLiteral("5.5") << 1 << 101 << below.arg(QStringLiteral("پیچ"));
        QTest::newRow("exactly what was taken") << 1 << QStringLiteral("6") << 1 << 101 << QString();
        QTest::newRow("raised") << 1 << QStringLiteral("12") << 1 << 101 << QString();
        QTest::newRow("another item")
            << 1 << QStringLiteral("10") << 2 << 101 << moved.arg(QStringLiteral("پیچ"));
        QTest::newRow("second unit, below")
            << 2 << QStringLiteral("5") << 2 << 107 << below.arg(QStringLiteral("مهره"));
        QTest::newRow("second unit, exactly") << 2 << QStringLiteral("6") << 2 << 107 << QString();
        QTest::newRow("another unit")
            << 2 << QStringLiteral("10") << 2 << 101 << moved.arg(QStringLiteral("مهره"));
    }
    void baseKeepsWhatWasTaken()
    {
        QFETCH(int, baseObject);
        QFETCH(QString, value);
        QFETCH(int, object);
        QFETCH(int, unit);
        QFETCH(QString, refusal);
        const int baseUnit = baseObject == 1 ? 101 : 107;
        if (baseObject != 1) {
            // Stock of it aside, so that only the base decides.
            CellarDocumentsData::fSave(fHeader(1002, QStringLiteral("1403/02/01")),
                                       QList<QVariantMap>{fLine(QStringLiteral("100"), 0, 1000, baseObject)});
            QVariantMap line = fLine(QStringLiteral("10"), 0, 1000, baseObject);
            line[QStringLiteral("RNScruple")] = baseUnit;
            vBaseRecNo = CellarDocumentsData::fSave(fHeader(1002, QStringLiteral("1403/02/01")),
                                                    QList<QVariantMap>{line})
                             .RecNo;
            vBaseRow = fValue(QStringLiteral("SELECT DRecNo FROM Tbl_Clr_DetailDocument WHERE RefRecNo = ?"),
                              {vBaseRecNo})
                           .toInt();
        }
        QVariantMap take = fLine(QStringLiteral("6"), vBaseRow, 1002, baseObject);
        take[QStringLiteral("RNScruple")] = baseUnit;
        CellarDocumentsData::fSave(fHeader(1081, QStringLiteral("1403/02/05")), QList<QVariantMap>{take});
        // The base confirmed meanwhile and taken back from confirmation to be edited.
        QVERIFY(fRun(QStringLiteral("SELECT Clr.SP_ConfirmDocument(%1, 1, 1); SELECT "
                                    "Clr.SP_CancelConfirmDocument(%1, 2, 1)")
                         .arg(vBaseRecNo)));
        QCOMPARE(fRefusal([&] { fSaveBase(value, object, unit); }), refusal);
        // What the row holds in its own unit.
        QCOMPARE(
            fValue(QStringLiteral("SELECT concat(RNObject, '/', RNScruple, '/', trim_scale(CASE RNScruple "
                                  "WHEN 107 THEN ForValue ELSE PriValue END)) FROM Tbl_Clr_DetailDocument "
                                  "WHERE DRecNo = ?"),
                   {vBaseRow}),
            refusal.isEmpty() ? QStringLiteral("%1/%2/%3").arg(object).arg(unit).arg(value)
                              : QStringLiteral("%1/%2/10").arg(baseObject).arg(baseUnit));
    }

    // A follow-up taking 6 and the base's own save down to 5 (or the base's deletion) at once: whichever
    // locks the base row first goes through, the other waits for it and is refused; the base is never
    // over-delivered nor gone from under its follow-up.
    void twoSessionsTakeAndShrinkTheBase_data()
    {
        QTest::addColumn<bool>("takerFirst");
        QTest::addColumn<bool>("deleted");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("kept");
        QTest::newRow("the taker first")
            << true << false << QStringLiteral("به مقدار 6 در اسناد بعدی برداشته شده است")
            << QStringLiteral("10/6");
        QTest::newRow("the base first")
            << false << false << QStringLiteral("بیشتر از مانده سند مبنا (5)") << QStringLiteral("5/");
        QTest::newRow("the taker first, the base deleted")
            << true << true << QStringLiteral("ردیف قابل حذف نیست") << QStringLiteral("10/6");
    }
    void twoSessionsTakeAndShrinkTheBase()
    {
        QFETCH(bool, takerFirst);
        QFETCH(bool, deleted);
        QFETCH(QString, refusal);
        QFETCH(QString, kept);
        const QString take = fSaveStatement(fHeader(1081, QStringLiteral("1403/02/05")),
                                            {fLine(QStringLiteral("6"), vBaseRow, 1002)});
        const QString base = deleted ? QStringLiteral("SELECT Clr.SP_DeleteDocument(%1, 1)").arg(vBaseRecNo)
                                     : fSaveStatement(fHeader(1002, QStringLiteral("1403/02/01"), vBaseRecNo),
                                                      {fBaseLine(QStringLiteral("5"), 1)});
        pRestoreInstallation();
        // The base is the first keeper's: its save is always theirs.
        const QString second = takerFirst ? fSecondOfTwoSessions(take, base, Keeper2, Keeper, Password)
                                          : fSecondOfTwoSessions(base, take, Keeper, Keeper2, Password);
        QVERIFY2(second.contains(refusal), qPrintable(second));
        QCOMPARE(fValue(QStringLiteral("SELECT concat(trim_scale(b.PriValue), '/', (SELECT "
                                       "trim_scale(sum(t.PriValue)) FROM Tbl_Clr_DetailDocument t WHERE "
                                       "t.RecNoAdvert = b.DRecNo AND t.IndexAdvert = 1002)) FROM "
                                       "Tbl_Clr_DetailDocument b WHERE b.DRecNo = ?"),
                        {vBaseRow}),
                 kept);
    }

    // What only links to a row takes nothing of it: a product receipt's row shrinks below the consumption
    // that names it, by any writer, and is offered whole.
    void linksTakeNothing()
    {
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Clr_HeadDocument (RecNo, Company, DocumentNo, FiscalYear, DocumentDate, "
            "IndexDocument, RNCellar, IndexState) VALUES (9101, 1, 1, '1403/01/01', '1403/02/02', 1004, 500, "
            "1), "
            "(9102, 1, 1, '1403/01/01', '1403/02/02', 1121, 500, 1);"
            "INSERT INTO Tbl_Clr_DetailDocument (DRecNo, Company, RefRecNo, Row, DIndexDocument, DRNCellar, "
            "DFiscalYear, RNObject, RNScruple, Value, PriValue, RecNoAdvert, IndexAdvert) VALUES "
            "(9101, 1, 9101, 1, 1004, 500, '1403/01/01', 1, 101, 10, 10, NULL, 1000), "
            "(9102, 1, 9102, 1, 1121, 500, '1403/01/01', 1, 101, 50, 50, 9101, 1004)")));
        QCOMPARE(
            fValue(QStringLiteral("SELECT count(*) FROM Clr.Fun_BaseTakes(1, 1004, 9101, 1, true, NULL)")),
            QStringLiteral("0"));
        QVERIFY(fRun(
            QStringLiteral("UPDATE Tbl_Clr_DetailDocument SET Value = 5, PriValue = 5 WHERE DRecNo = 9101")));
    }

    // A keeper cannot shrink the taken base row by statements of their own: the row is not theirs to
    // write, and the rule switches a role can set do not turn the check off.
    void userRoleCannotShrinkATakenBase()
    {
        CellarDocumentsData::fSave(fHeader(1081, QStringLiteral("1403/02/05")),
                                   QList<QVariantMap>{fLine(QStringLiteral("6"), vBaseRow, 1002)});
        QVERIFY(!fExecSQL(QStringLiteral("UPDATE Tbl_Clr_DetailDocument SET PriValue = 1, Value = 1 WHERE "
                                         "DRecNo = ?"),
                          {vBaseRow}));
        QVERIFY(fExecSQL(QStringLiteral("SELECT set_config('Clr.IsDisableTriggers', 'on', false), "
                                        "set_config('Clr.DetailStock', 'on', false)")));
        QVERIFY(!fExecSQL(fSaveStatement(fHeader(1002, QStringLiteral("1403/02/01"), vBaseRecNo),
                                         {fBaseLine(QStringLiteral("1"), 1)})));
        QCOMPARE(fValue(QStringLiteral("SELECT trim_scale(PriValue) FROM Tbl_Clr_DetailDocument WHERE DRecNo "
                                       "= ?"),
                        {vBaseRow}),
                 QStringLiteral("10"));
    }

    // Renumbering a kind in a warehouse: numbers in date order from the first, the rows based on them
    // follow, in one transaction under the numbering lock (a save meanwhile waits and takes the next
    // number); refused without the right, without a warehouse and while a document of them is posted.
    void renumbering_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<int>("cellar");
        QTest::addColumn<bool>("posted");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("renumbered") << Keeper << Cellar << false << QString();
        QTest::newRow("without the right")
            << Keeper2 << Cellar << false << QStringLiteral("کاربر اجازه اين عمل را ندارد");
        QTest::newRow("no warehouse") << Keeper << 0 << false << QStringLiteral("انبار انتخاب نشده است");
        QTest::newRow("posted") << Keeper << Cellar << true
                                << QStringLiteral(
                                       " بدلیل صدور سند حسابداری در سال مالی مرتب سازی امکان پذیر نیست !");
    }
    void renumbering()
    {
        QFETCH(int, user);
        QFETCH(int, cellar);
        QFETCH(bool, posted);
        QFETCH(QString, refusal);
        // The base (number 1) is dated after the receipt of 100 (number 2); a third comes between them.
        const int third = CellarDocumentsData::fSave(fHeader(1002, QStringLiteral("1403/01/15")),
                                                     QList<QVariantMap>{fLine(QStringLiteral("1"))})
                              .RecNo;
        CellarDocumentsData::fSave(fHeader(1081, QStringLiteral("1403/02/05")),
                                   QList<QVariantMap>{fLine(QStringLiteral("2"), vBaseRow, 1002)});
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Clr_HeadDocument SET DocumentDate = '1403/01/10' "
                                    "WHERE RecNo <> ? AND RecNo <> ? AND IndexDocument = 1002"),
                     {vBaseRecNo, third}));
        if (posted)
            QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Clr_HeadDocument SET IndexState = 5 WHERE RecNo = ?"),
                         {third}));
        const QString numbers = QStringLiteral(
            "SELECT string_agg(DocumentNo::text, ' ' ORDER BY DocumentDate) FROM Tbl_Clr_HeadDocument WHERE "
            "IndexDocument = 1002");
        const QString before = fValue(numbers);
        QCOMPARE(before, QStringLiteral("2 3 1"));
        const QString sort =
            QStringLiteral("SELECT Clr.SP_SortClrDocumentAndAdverts('%1', 1002, %2)").arg(Year).arg(cellar);
        const QString save =
            fSaveStatement(fHeader(1002, QStringLiteral("1403/03/01")), {fLine(QStringLiteral("1"))});
        const QString second = fSecondOfTwoSessions(sort, save, user, Keeper, Password);
        if (!refusal.isEmpty()) {
            QVERIFY2(second.contains(refusal.trimmed()), qPrintable(second));
            QCOMPARE(fValue(numbers), QStringLiteral("2 3 1 4"));
            return;
        }
        QCOMPARE(second, QStringLiteral("saved"));
        QCOMPARE(fValue(numbers), QStringLiteral("1 2 3 4"));
        QCOMPARE(fValue(QStringLiteral("SELECT AdvertNo FROM Tbl_Clr_DetailDocument WHERE RecNoAdvert = ?"),
                        {vBaseRow}),
                 QStringLiteral("3"));
    }

    // The renumbering window asks before it runs and says how the run ended: the server's refusal in red
    // for a user without the right, and no question while a document of them is posted.
    void renumberingWindow()
    {
        ScriptedResponder::start();
        const auto stop = qScopeGuard([] { ScriptedResponder::stop(); });
        Session.FiscalYearStart = Year;
        TForm_Clr_SortingProgress form;
        QCOMPARE(form.ComboBox_Kind->count(), 1);
        form.AclSort->trigger();
        QCOMPARE(form.Label_Message->text(), QStringLiteral("انبار انتخاب نشده است"));
        QVERIFY(form.AclSort->isEnabled());
        form.vRNCellar = Cellar;
        form.MyEdit_NameCellar->setText(QStringLiteral("انبار الف"));
        ScriptedResponder::queueAnswer(QStringLiteral("No"));
        form.AclSort->trigger();
        QCOMPARE(form.Label_Message->text(), QStringLiteral("عملیات مرتب سازی لغو شد!"));
        const QString numbers = QStringLiteral("SELECT string_agg(DocumentNo::text, ' ' ORDER BY "
                                               "DocumentDate, RecNo) FROM Tbl_Clr_HeadDocument");
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Clr_HeadDocument SET DocumentDate = '1403/01/10' WHERE RecNo "
                                    "<> ?"),
                     {vBaseRecNo}));
        QCOMPARE(fValue(numbers), QStringLiteral("2 1"));
        // Without the right: the server's refusal, nothing renumbered.
        QCOMPARE(fConnectAs(1, Keeper2, Password), QString());
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        form.AclSort->trigger();
        QVERIFY2(
            form.Label_Message->text().startsWith(QStringLiteral("عملیات مرتب سازی بدلیل خطا  متوقف شد")) &&
                form.Label_Message->text().contains(QStringLiteral("کاربر اجازه اين عمل را ندارد")),
            qPrintable(form.Label_Message->text()));
        QVERIFY(form.Label_Message->styleSheet().contains(QStringLiteral("red")));
        QVERIFY(form.AclSort->isEnabled());
        QCOMPARE(fValue(numbers), QStringLiteral("2 1"));
        QCOMPARE(fConnectAs(1, Keeper, Password), QString());
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        form.AclSort->trigger();
        QCOMPARE(form.Label_Message->text(), QStringLiteral("عملیات مرتب سازی با موفقیت انجام شد"));
        QVERIFY(!form.AclSort->isEnabled());
        QCOMPARE(fValue(numbers), QStringLiteral("1 2"));
        QCOMPARE(
            ScriptedResponder::shownTexts().value(0),
            QStringLiteral("در صورت تایید تمامی اسناد \"رسيد خريد داخلي\"  در انبار \"انبار الف\" مطابق با "
                           "شماره گذاری مشخص شده مرتب می شوند?"));
        form.Button_Confirm->click();
        QVERIFY(form.AclSort->isEnabled());
        // A posted document of the kind in the year: refused before the question.
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Clr_HeadDocument SET IndexState = 5 WHERE RecNo = ?"),
                     {vBaseRecNo}));
        const qsizetype asked = ScriptedResponder::shownTexts().size();
        form.AclSort->trigger();
        QCOMPARE(form.Label_Message->text(),
                 QStringLiteral(" بدلیل صدور سند حسابداری در سال مالی مرتب سازی امکان پذیر نیست !"));
        QCOMPARE(ScriptedResponder::shownTexts().size(), asked);
    }
    // A workbook with bad rows: every refused row is reported with all its faults, the valid rows are saved
    // as their documents (one per number, date and tracking number and date), all in one transaction; a
    // document the save refuses is left out whole. Reading stops at the first row without a number or date.
    void workbookWithBadRows()
    {
        // Columns A (number), B (date), C (warehouse), D (counterpart), L (item), M (unit), N (quantity), AF.
        const QList<QStringList> sheetRows{{"1", "1403/02/10", "101", "P7", "1001", "", "3", ""},
                                           {"1", "1403/02/10", "101", "P7", "X9", "", "2", ""},
                                           {"1", "1403/02/10", "999", "P7", "1001", "", "abc", ""},
                                           {"1", "1403/02/10", "101", "P7", "1002", "2", "24", "T-5"},
                                           {"2", "1403/13/10", "101", "P7", "1001", "", "1", ""},
                                           {"3", "1403/02/12", "101", "", "1001", "", "1", ""},
                                           {"", "1403/02/12", "101", "P7", "1001", "", "1", ""},
                                           {"4", "1403/02/12", "101", "P7", "1001", "", "1", ""}};
        XlsxWorkbook book;
        book.sheets.append(XlsxSheet());
        XlsxSheet &sheet = book.sheets.first();
        sheet.name = QStringLiteral("Sheet1");
        sheet.setValue(0, 0, QStringLiteral("رسید"));
        const QList<int> columns{0, 1, 2, 3, 11, 12, 13, 31};
        for (int row = 0; row < sheetRows.size(); ++row)
            for (int c = 0; c < columns.size(); ++c)
                if (!sheetRows[row][c].isEmpty()) sheet.setValue(row + 3, columns[c], sheetRows[row][c]);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("rows.xlsx"));
        QString error;
        QVERIFY2(fWriteXlsx(path, book, error), qPrintable(error));
        ClrExcelImport::Columns layout;
        for (const char *field : {"NoDetection",
                                  "DateDetection",
                                  "CodeCellar",
                                  "SellerCode",
                                  "DRecNo",
                                  "DRefSeller",
                                  "DCodeSaleCenter",
                                  "DRNGroupCostFormal",
                                  "DCodeProject",
                                  "DRNGroupProjectFormal",
                                  "BarCode",
                                  "CodeObject",
                                  "NameScruple",
                                  "Qty",
                                  "Des",
                                  "Rate",
                                  "Amount",
                                  "AAmountBelong",
                                  "DAmountBelong",
                                  "ToleranceQty",
                                  "TotalPureAmount",
                                  "PriTlcQty",
                                  "ForTlcQty",
                                  "CurRate",
                                  "CurAmount",
                                  "CurEqualRate",
                                  "NameValuta",
                                  "CodePhysical",
                                  "AdvertNo",
                                  "Status",
                                  "DRefServiceName",
                                  "SellerName",
                                  "ServiceName"})
            layout << std::pair{QString::fromLatin1(field), QString()};
        QList<QVariantMap> rows;
        QVERIFY2(ClrExcelImport::fReadRows(path, layout, rows, error), qPrintable(error));
        QCOMPARE(rows.size(), 6);
        const int before = fValue(QStringLiteral("SELECT count(*) FROM Tbl_Clr_HeadDocument")).toInt();
        QList<QVariantMap> refused;
        {
            TransactionScope transaction;
            refused = CellarDocumentsData::fImportDocuments(1002, 0, rows);
            transaction.commit();
        }
        QStringList reported;
        for (const QVariantMap &row : refused)
            reported << row.value(QStringLiteral("RNDocument")).toString() + QStringLiteral(": ") +
                            row.value(QStringLiteral("DesError")).toString();
        QCOMPARE(reported.mid(0, 3), (QStringList{QStringLiteral("5: کالا نامعتبر است"),
                                                  QStringLiteral("6: مقدار نامعتبر است انبار نامعتبر است"),
                                                  QStringLiteral("8: تاریخ سند نامعتبر است")}));
        QCOMPARE(reported.size(), 4);
        QVERIFY2(reported[3].startsWith(QStringLiteral("9: ")), qPrintable(reported[3]));
        pRestoreInstallation();
        // Document 1 with its valid row, and its tracked row as a document of its own, in the second unit.
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Clr_HeadDocument")).toInt() - before, 2);
        QCOMPARE(
            fValue(QStringLiteral(
                "SELECT string_agg(concat_ws(' ', o.CodeObject, trim_scale(d.Value), trim_scale(d.PriValue), "
                "h.NoDetection), ', ' ORDER BY d.DRecNo) FROM Tbl_Clr_DetailDocument d JOIN "
                "Tbl_Clr_HeadDocument h "
                "ON h.Company = d.Company AND h.RecNo = d.RefRecNo JOIN Tbl_Clr_DefineObject o ON o.Company "
                "= "
                "d.Company AND o.RecNo = d.RNObject WHERE h.DocumentDate = '1403/02/10'")),
            QStringLiteral("1001 3 3, 1002 24 2 T-5"));
    }
    // A workbook row's place: the one its code names in its warehouse, else the warehouse's root place; where
    // the company keeps items in places, one the item is listed in.
    void workbookPlaces_data()
    {
        QTest::addColumn<bool>("places");
        QTest::addColumn<bool>("listed");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("outcome");
        const QString refused = QStringLiteral("محل فیزیکی کالا نامعتبر است");
        QTest::newRow("no code: the root") << false << false << QString() << QStringLiteral("101");
        QTest::newRow("its code") << false << false << QStringLiteral("101") << QStringLiteral("101");
        QTest::newRow("unknown code") << false << false << QStringLiteral("999") << refused;
        QTest::newRow("kept in places, not listed") << true << false << QString() << refused;
        QTest::newRow("kept in places, listed")
            << true << true << QStringLiteral("101") << QStringLiteral("101");
    }
    void workbookPlaces()
    {
        QFETCH(bool, places);
        QFETCH(bool, listed);
        QFETCH(QString, code);
        QFETCH(QString, outcome);
        QVERIFY(fRun(QStringLiteral("INSERT INTO Main.Tbl_System (Company, UpdateReplication) VALUES (1, %1) "
                                    "ON CONFLICT (Company) DO UPDATE SET UpdateReplication = %1;"
                                    "DELETE FROM Tbl_Clr_PhysicalPlaceObject;")
                         .arg(int(places))));
        const auto restore = qScopeGuard([] {
            fRun(QStringLiteral("UPDATE Main.Tbl_System SET UpdateReplication = 0; "
                                "DELETE FROM Tbl_Clr_PhysicalPlaceObject"));
        });
        if (listed)
            QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Clr_PhysicalPlaceObject (RecNo, Company, RNObject, "
                                        "RNPhysical) SELECT 1, 1, 1, RecNo FROM Tbl_Clr_PhysicalPlace WHERE "
                                        "Company = 1 AND RNCellar = 500 AND RNChild = 0")));
        const QList<QVariantMap> refused =
            fImported(1002, {{QStringLiteral("NoDetection"), QStringLiteral("11")},
                             {QStringLiteral("CodePhysical"), code}});
        if (outcome.startsWith(u'1')) {
            QCOMPARE(refused, QList<QVariantMap>());
            QCOMPARE(fValue(QStringLiteral(
                         "SELECT p.CodePhysical FROM Tbl_Clr_DetailDocument d JOIN "
                         "Tbl_Clr_HeadDocument h ON h.Company = d.Company AND h.RecNo = d.RefRecNo "
                         "JOIN Tbl_Clr_PhysicalPlace p ON p.Company = d.Company AND p.RecNo = "
                         "d.RNPhysical WHERE h.NoDetection IS NULL AND h.DocumentDate = '1403/02/10'")),
                     outcome);
        } else {
            QCOMPARE(refused.size(), 1);
            QCOMPARE(refused.first().value(QStringLiteral("DesError")).toString(), outcome);
        }
    }

    // Every kind that prints has its four templates shipped; the list and the inspection prints too.
    void printsShipTheirTemplates()
    {
        const QDir shipped(qEnvironmentVariable("TARVANEL_REPORTS"));
        QStringList missing;
        for (int kind : fPrintedKinds())
            for (const char *print : {"Qty", "Price", "DuplicateQty", "DuplicatePrice"}) {
                const QString name = fFileCellar(QString::fromLatin1(print), kind);
                if (name.isEmpty() || !shipped.exists(name + QStringLiteral(".fr3")))
                    missing << QString::number(kind) + name;
            }
        for (const char *name : {"Rep_Clr_ListDocuments", "Rep_Clr_QualityDocuments"})
            if (!shipped.exists(QString::fromLatin1(name) + QStringLiteral(".fr3")))
                missing << QString::fromLatin1(name);
        QCOMPARE(missing, QStringList());
        QCOMPARE(fFileCellar(QStringLiteral("Qty"), 1163), QString());
    }
    // How a document is priced, by its kind and base: the save keeps the rule whatever the caller sends.
    void automaticPricing_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("base");
        QTest::addColumn<int>("header");
        QTest::addColumn<int>("wastage");
        QTest::addColumn<QString>("automatic");
        QTest::newRow("purchase") << 1002 << 1000 << 1 << 1 << "0";
        QTest::newRow("return of consignment, any base") << 1085 << 1000 << 0 << 1 << "1";
        QTest::newRow("waste receipt from its issue") << 1011 << 1129 << 0 << 1 << "1";
        QTest::newRow("waste receipt, waste priced by hand") << 1011 << 1129 << 0 << 2 << "0";
        QTest::newRow("product receipt from a service purchase") << 1004 << 1013 << 0 << 1 << "0";
        QTest::newRow("product receipt without base") << 1004 << 1000 << 0 << 1 << "0";
        QTest::newRow("product receipt from a warehouse kind") << 1004 << 1121 << 0 << 1 << "1";
        QTest::newRow("opening without base") << 1001 << 1000 << 0 << 1 << "0";
        QTest::newRow("surplus as its header says") << 1012 << 1000 << 1 << 1 << "1";
        QTest::newRow("surplus by hand") << 1012 << 1000 << 0 << 1 << "0";
        QTest::newRow("an issue") << 1122 << 1000 << 0 << 1 << "1";
    }
    void automaticPricing()
    {
        QFETCH(int, kind);
        QFETCH(int, base);
        QFETCH(int, header);
        QFETCH(int, wastage);
        QFETCH(QString, automatic);
        pRestoreInstallation();
        QVERIFY(
            fRun(QStringLiteral(
                     "INSERT INTO Main.Tbl_SystemManager (Company, ClrIndexImWastage) VALUES (1, ?) "
                     "ON CONFLICT (Company) DO UPDATE SET ClrIndexImWastage = EXCLUDED.ClrIndexImWastage"),
                 {wastage}));
        QCOMPARE(fValue(QStringLiteral("SELECT Clr.Fun_AutoPrice(1, ?, ?, ?)"), {kind, base, header}),
                 automatic);
        // A receipt saved with the opposite flag keeps the rule's.
        QCOMPARE(fConnectAs(1, Keeper, Password), QString());
        const int recNo = CellarDocumentsData::fSave(
                              [] {
                                  QVariantMap h = fHeader(1002, QStringLiteral("1403/02/01"));
                                  h.insert(QStringLiteral("AutoPrice"), 1);
                                  return h;
                              }(),
                              QList<QVariantMap>{fLine(QStringLiteral("1"))})
                              .RecNo;
        QCOMPARE(
            fValue(QStringLiteral("SELECT AutoPrice FROM Tbl_Clr_HeadDocument WHERE RecNo = ?"), {recNo}),
            QStringLiteral("0"));
    }
    // A stored document's rows show their amounts and rates only to a user with the kind's pricing right
    // and the warehouse's price view; the server leaves them empty for any other, and the corrected amounts
    // empty for a user without the corrective pricing right.
    void pricesShownByRight_data()
    {
        QTest::addColumn<bool>("pricer");
        QTest::addColumn<bool>("warehouseView");
        QTest::addColumn<bool>("corrective");
        QTest::addColumn<QString>("shown"); // actual amount/rate/corrected amount
        QTest::newRow("all") << true << true << true << QStringLiteral("3000.0000/300.0000/0.0000");
        QTest::newRow("no corrective right")
            << true << true << false << QStringLiteral("3000.0000/300.0000/");
        QTest::newRow("no pricing right") << false << true << true << QStringLiteral("//");
        QTest::newRow("no price view of the warehouse") << true << false << true << QStringLiteral("//");
    }
    void pricesShownByRight()
    {
        QFETCH(bool, pricer);
        QFETCH(bool, warehouseView);
        QFETCH(bool, corrective);
        QFETCH(QString, shown);
        pRestoreInstallation();
        QVERIFY(fRun(
            QStringLiteral("DELETE FROM Tbl_Clr_DetailPrice; DELETE FROM Tbl_Main_DefineAccessUser WHERE "
                           "UserID = 3 AND StateIndex IN (1063, 1358)")));
        if (corrective)
            QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Main_DefineAccessUser VALUES (1, 3, 1358)")));
        QVERIFY(
            fRun(QStringLiteral("INSERT INTO Tbl_Clr_DetailPrice (RecNo, Company, RefRecNo, IndexKind, Tot) "
                                "VALUES (1, 1, ?, 2, 3000)"),
                 {vBaseRow}));
        if (pricer)
            QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Main_DefineAccessUser VALUES (1, 3, 1063)")));
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Clr_PermissionCellar SET Show_Pricing = ? WHERE UserID = 3"),
                     {warehouseView ? 1 : 0}));
        QCOMPARE(fConnectAs(1, Keeper, Password), QString());
        CellarDocumentsData::fLoad(vBaseRecNo);
        CellarDocumentsData::fCall(QStringLiteral("SELECT Clr.SP_PriceStagingRows(?)"), {vBaseRecNo});
        QCOMPARE(fSqlValue(QStringLiteral("SELECT concat(TotActual, '/', RateActual, '/', TotRepair) FROM "
                                          "Tbl_Clr_TempExportation WHERE DRecNo = ?"),
                           {vBaseRow}),
                 shown);
    }
    // A document priced by hand takes its rows' actual prices from the workbook: a missing rate or amount
    // from the other and the quantity; a price the pricing refuses is reported for its row and the document
    // kept without it; amounts that are not numbers refuse the row.
    void workbookPrices_data()
    {
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<bool>("pricer");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("reported");
        const QString priceRefused = QStringLiteral(" در ردیف 4 خطاهای زیر وجود دارد:");
        QTest::newRow("rate only") << QStringLiteral("1,000") << QString() << true
                                   << QStringLiteral("1000/3000") << QString();
        QTest::newRow("amount only") << QString() << QStringLiteral("3000") << true
                                     << QStringLiteral("1000/3000") << QString();
        QTest::newRow("rate below a rial")
            << QStringLiteral("0.5") << QString() << true << QString() << priceRefused;
        QTest::newRow("no pricing right")
            << QStringLiteral("1000") << QString() << false << QString() << priceRefused;
        QTest::newRow("not a number") << QStringLiteral("abc") << QString() << true << QString()
                                      << QStringLiteral("مبالغ ردیف نامعتبر است");
    }
    void workbookPrices()
    {
        QFETCH(QString, rate);
        QFETCH(QString, amount);
        QFETCH(QString, stored);
        QFETCH(QString, reported);
        QFETCH(bool, pricer);
        pRestoreInstallation();
        QVERIFY(fRun(
            QStringLiteral("DELETE FROM Tbl_Clr_DetailPrice; UPDATE Tbl_Clr_DefineObject SET StylePrice = 1 "
                           "WHERE Company = 1")));
        if (pricer)
            QVERIFY(fRun(
                QStringLiteral("INSERT INTO Tbl_Main_DefineAccessUser VALUES (1, 3, 1063) ON CONFLICT DO "
                               "NOTHING")));
        QCOMPARE(fConnectAs(1, Keeper, Password), QString());
        const QList<QVariantMap> refused =
            fImported(1002, {{QStringLiteral("NoDetection"), QStringLiteral("7")},
                             {QStringLiteral("Rate"), rate},
                             {QStringLiteral("Amount"), amount},
                             {QStringLiteral("AdvertNo"), QStringLiteral("F-12")}});
        QCOMPARE(refused.size(), reported.isEmpty() ? 0 : 1);
        if (!reported.isEmpty())
            QVERIFY2(refused[0].value(QStringLiteral("DesError")).toString().startsWith(reported),
                     qPrintable(refused[0].value(QStringLiteral("DesError")).toString()));
        pRestoreInstallation();
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(concat(trim_scale(p.RateFactor), '/', "
                                       "trim_scale(p.TotFactor)), ',') FROM Tbl_Clr_DetailPrice p WHERE "
                                       "p.IndexKind = 2 AND p.FactorNo = 'F-12'")),
                 stored);
        // The document is kept whenever its row was sound.
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Clr_HeadDocument WHERE DocumentDate = "
                                       "'1403/02/10' AND RNFormal = 7 AND IndexDocument = 1002")),
                 reported.startsWith(QStringLiteral("مبالغ")) ? QStringLiteral("0") : QStringLiteral("1"));
        QVERIFY(fRun(
            QStringLiteral("DELETE FROM Tbl_Main_DefineAccessUser WHERE UserID = 3 AND StateIndex = 1063")));
    }

    // An import purchase priced in a currency: the missing currency rate or amount from the other and the
    // quantity (3), the rial rate from the currency rate at the exchange rate, the currency by its name in
    // either yeh or by its code; an unknown currency refuses the row.
    void workbookCurrencyPrices_data()
    {
        QTest::addColumn<QString>("curRate");
        QTest::addColumn<QString>("curAmount");
        QTest::addColumn<QString>("currency");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("reported");
        QTest::newRow("currency rate, name in Persian letters")
            << QStringLiteral("10") << QString() << QStringLiteral("یورو")
            << QStringLiteral("500000/1500000/30/50000/5") << QString();
        QTest::newRow("currency amount, by code")
            << QString() << QStringLiteral("30") << QStringLiteral("EUR")
            << QStringLiteral("500000/1500000/30/50000/5") << QString();
        QTest::newRow("unknown currency") << QStringLiteral("10") << QString() << QStringLiteral("ین")
                                          << QString() << QStringLiteral("ارز نامعتبر است");
    }
    void workbookCurrencyPrices()
    {
        QFETCH(QString, curRate);
        QFETCH(QString, curAmount);
        QFETCH(QString, currency);
        QFETCH(QString, stored);
        QFETCH(QString, reported);
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral(
            "DELETE FROM Tbl_Clr_DetailPrice; UPDATE Tbl_Clr_DefineObject SET StylePrice = 1 WHERE Company = "
            "1;"
            "INSERT INTO Tbl_Acc_DefineValuta (Company, RecNo, NameValuta, CodeFormal) VALUES (1, 5, 'يورو', "
            "'EUR') ON CONFLICT DO NOTHING;"
            "INSERT INTO Tbl_Main_DefineAccessUser VALUES (1, 3, 1064), (1, 3, 1065), (1, 3, 1068) ON "
            "CONFLICT "
            "DO NOTHING")));
        QCOMPARE(fConnectAs(1, Keeper, Password), QString());
        const QList<QVariantMap> refused =
            fImported(1003, {{QStringLiteral("NoDetection"), QStringLiteral("8")},
                             {QStringLiteral("CurRate"), curRate},
                             {QStringLiteral("CurAmount"), curAmount},
                             {QStringLiteral("CurEqualRate"), QStringLiteral("50,000")},
                             {QStringLiteral("NameValuta"), currency},
                             {QStringLiteral("AdvertNo"), QStringLiteral("F-13")}});
        QCOMPARE(refused.size(), reported.isEmpty() ? 0 : 1);
        if (!reported.isEmpty())
            QVERIFY2(refused[0].value(QStringLiteral("DesError")).toString().contains(reported),
                     qPrintable(refused[0].value(QStringLiteral("DesError")).toString()));
        pRestoreInstallation();
        QCOMPARE(
            fValue(QStringLiteral("SELECT string_agg(concat_ws('/', trim_scale(p.RateFactor), "
                                  "trim_scale(p.TotFactor), trim_scale(p.SumTotValuta), "
                                  "trim_scale(p.Valuta_Rate), p.RefValuta), ',') FROM Tbl_Clr_DetailPrice p "
                                  "WHERE p.IndexKind = 2 AND p.FactorNo = 'F-13'")),
            stored);
        QVERIFY(fRun(QStringLiteral(
            "DELETE FROM Tbl_Main_DefineAccessUser WHERE UserID = 3 AND StateIndex IN (1064, 1065, 1068)")));
    }

    // Giving a base row's quantity back on a date is said to take the item's balance below zero when it
    // would then or on any later date of the year; the document being edited does not count.
    void returnBelowZero_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<bool>("editingTheIssue");
        QTest::addColumn<QString>("answer");
        QTest::newRow("before the issue, within what stays") << "1403/03/01"
                                                             << "5" << false << "0";
        QTest::newRow("before the issue, more than stays") << "1403/03/01"
                                                           << "10" << false << "1";
        QTest::newRow("after the issue") << "1403/05/01"
                                         << "6" << false << "1";
        QTest::newRow("the issue is the document edited") << "1403/03/01"
                                                          << "10" << true << "0";
        QTest::newRow("more than the warehouse ever held") << "1403/02/01"
                                                           << "111" << true << "1";
    }
    void returnBelowZero()
    {
        QFETCH(QString, date);
        QFETCH(QString, quantity);
        QFETCH(bool, editingTheIssue);
        QFETCH(QString, answer);
        pRestoreInstallation();
        // 110 received on 1403/02/01, 105 issued on 1403/04/01.
        QVERIFY(
            fRun(QStringLiteral("INSERT INTO Tbl_Clr_HeadDocument (RecNo, Company, DocumentNo, FiscalYear, "
                                "DocumentDate, IndexDocument, RNCellar, IndexState) VALUES (9001, 1, 1, "
                                "'1403/01/01', '1403/04/01', 1121, 500, 1)")));
        QVERIFY(fRun(
            QStringLiteral("INSERT INTO Tbl_Clr_DetailDocument (DRecNo, Company, RefRecNo, Row, "
                           "DIndexDocument, DRNCellar, DFiscalYear, RNObject, RNScruple, Value, PriValue) "
                           "VALUES (9001, 1, 9001, 1, 1121, 500, '1403/01/01', 1, 101, 105, 105)")));
        QCOMPARE(fConnectAs(1, Keeper, Password), QString());
        QCOMPARE(fSqlValue(QStringLiteral("SELECT Clr.Fun_IsBaseReturnDocumentUsed(?, ?, ?::numeric, ?)"),
                           {vBaseRow, date, quantity, editingTheIssue ? 9001 : 0}),
                 answer);
    }

    // A document's totals in each price view: the actual price rows' invoice and currency amounts, all
    // rows' currency amounts, and the view's discounts (with deductions), added tax and toll and amounts
    // (less deductions); nothing for a user who may not see the prices, nor in the corrected view for one
    // without the corrective pricing right.
    void priceTotals_data()
    {
        QTest::addColumn<int>("view");
        QTest::addColumn<bool>("pricer");
        QTest::addColumn<bool>("corrective");
        QTest::addColumn<QString>("totals");
        QTest::newRow("estimated") << 1 << true << false << QStringLiteral("3300/50/55/0/0/2000");
        QTest::newRow("actual") << 2 << true << false << QStringLiteral("3300/50/55/300/300/2900");
        QTest::newRow("corrected") << 3 << true << true << QStringLiteral("3300/50/55/10/0/500");
        QTest::newRow("corrected without the corrective right") << 3 << true << false << QString();
        QTest::newRow("no pricing right") << 2 << false << true << QString();
    }
    void priceTotals()
    {
        QFETCH(int, view);
        QFETCH(bool, pricer);
        QFETCH(bool, corrective);
        QFETCH(QString, totals);
        pRestoreInstallation();
        QVERIFY(fRun(
            QStringLiteral("DELETE FROM Tbl_Clr_DetailPrice; DELETE FROM Tbl_Main_DefineAccessUser WHERE "
                           "UserID = 3 AND StateIndex IN (1063, 1358);"
                           "UPDATE Tbl_Clr_PermissionCellar SET Show_Pricing = 1 WHERE UserID = 3")));
        if (corrective)
            QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Main_DefineAccessUser VALUES (1, 3, 1358)")));
        QVERIFY(
            fRun(QStringLiteral(
                     "INSERT INTO Tbl_Clr_DetailPrice (RecNo, Company, RefRecNo, IndexKind, Tot, TotFactor, "
                     "RialDiscount, RialDiscountGeneric, RialTax, RialToll, StatutoryDeductions, TotValuta) "
                     "VALUES (1, 1, ?, 1, 2000, NULL, NULL, NULL, NULL, NULL, NULL, NULL),"
                     " (2, 1, ?, 2, 3000, 3300, 200, NULL, 270, 30, 100, 50),"
                     " (3, 1, ?, 3, 500, NULL, NULL, 10, NULL, NULL, NULL, 5)"),
                 {vBaseRow, vBaseRow, vBaseRow}));
        if (pricer)
            QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Main_DefineAccessUser VALUES (1, 3, 1063)")));
        QCOMPARE(fConnectAs(1, Keeper, Password), QString());
        QCOMPARE(fSqlValue(QStringLiteral(
                               "SELECT concat_ws('/', trim_scale(TotFactor), trim_scale(TotValutaActual), "
                               "trim_scale(TotValutaAll), trim_scale(SumDiscount), trim_scale(SumAdd), "
                               "trim_scale(SumTot)) FROM Clr.Fun_DocumentPriceTotals(?, ?)"),
                           {vBaseRecNo, view}),
                 totals);
    }

    // A weighing row is taken by one document row only, of its own item: a second document taking it, or
    // a row of another item, is refused by the save.
    void weighingTakenOnce_data()
    {
        QTest::addColumn<int>("object");
        QTest::addColumn<bool>("takenBefore");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("free") << 1 << false << QString();
        QTest::newRow("taken by another document")
            << 1 << true << QStringLiteral("0/1:این توزین در سند دیگری استفاده شده است.");
        QTest::newRow("another item") << 2 << false << QStringLiteral("0/1:ردیف توزین یافت نشد.");
    }
    void weighingTakenOnce()
    {
        QFETCH(int, object);
        QFETCH(bool, takenBefore);
        QFETCH(QString, refusal);
        pRestoreInstallation();
        QVERIFY(fRun(
            QStringLiteral("DELETE FROM Clr.Tbl_DetailWeight; DELETE FROM Clr.Tbl_HeadWeight;"
                           "INSERT INTO Clr.Tbl_HeadWeight (RecNo, Company, DocumentNo, DocumentDate, "
                           "IndexBase, IndexStatus, "
                           "FiscalYear, RefFormal) VALUES (1, 1, 1, '1403/02/01', 2, 2, '1403/01/01', 7);"
                           "INSERT INTO Clr.Tbl_DetailWeight (DRecNo, RefRecNo, Company, Row, RNObject, "
                           "FinalWeight, PriWeight) "
                           "VALUES (9, 1, 1, 1, 1, 250, 250)")));
        QCOMPARE(fConnectAs(1, Keeper, Password), QString());
        const auto weighed = [](int item) {
            QVariantMap line = fLine(QStringLiteral("250"), 0, 1000, item);
            line.insert(QStringLiteral("RefWeight"), 9);
            return line;
        };
        if (takenBefore)
            CellarDocumentsData::fSave(fHeader(1002, QStringLiteral("1403/02/02")),
                                       QList<QVariantMap>{weighed(1)});
        QCOMPARE(fRefusal([&] {
                     CellarDocumentsData::fSave(fHeader(1002, QStringLiteral("1403/02/02")),
                                                QList<QVariantMap>{weighed(object)});
                 }),
                 refusal);
    }
    // Carriage rows from a workbook: every fault of every row reported and nothing saved while any row is
    // refused; a document row that has its carriage already is passed over.
    void carriageWorkbook()
    {
        const QString number = fValue(
            QStringLiteral("SELECT DocumentNo FROM Tbl_Clr_HeadDocument WHERE RecNo = ?"), {vBaseRecNo});
        const auto row = [&](int sheetRow, const QString &item, const QString &quantity) {
            return QVariantMap{{QStringLiteral("Row"), sheetRow},
                               {QStringLiteral("DocumentNo"), number},
                               {QStringLiteral("DocumentDate"), QStringLiteral("1403/02/01")},
                               {QStringLiteral("CodeCellar"), QStringLiteral("101")},
                               {QStringLiteral("CodeObject"), item},
                               {QStringLiteral("IndexCompany"), QStringLiteral("0")},
                               {QStringLiteral("NameCompany"), QStringLiteral("باربری")},
                               {QStringLiteral("NameEmployee"), QStringLiteral("علی رضایی")},
                               {QStringLiteral("ManifestNo"), QStringLiteral("77")},
                               {QStringLiteral("PriValue"), quantity}};
        };
        const auto import = [](const QList<QVariantMap> &rows) {
            QStringList reported;
            TransactionScope transaction;
            for (const QVariantMap &r : CellarDocumentsData::fImportCarry(1002, rows))
                reported << r.value(QStringLiteral("RNDocument")).toString() + QStringLiteral(": ") +
                                r.value(QStringLiteral("DesError")).toString();
            transaction.commit();
            return reported;
        };
        const QString carried =
            QStringLiteral("SELECT count(*) FROM Tbl_Clr_InfoCarry WHERE RefRecNo = %1").arg(vBaseRecNo);
        QCOMPARE(
            import({row(4, QStringLiteral("1001"), QStringLiteral("4")),
                    row(5, QStringLiteral("1001"), QStringLiteral("50")),
                    row(6, QStringLiteral("X9"), QStringLiteral("1"))}),
            (QStringList{QStringLiteral("5: مقدار نامعتبر است"), QStringLiteral("6: کالا نامعتبر است")}));
        pRestoreInstallation();
        QCOMPARE(fValue(carried), QStringLiteral("0"));
        QCOMPARE(fConnectAs(1, Keeper, Password), QString());
        QCOMPARE(import({row(4, QStringLiteral("1001"), QStringLiteral("4"))}), QStringList());
        QCOMPARE(import({row(4, QStringLiteral("1001"), QStringLiteral("4"))}), QStringList());
        pRestoreInstallation();
        QCOMPARE(fValue(carried), QStringLiteral("1"));
    }
};

QTEST_MAIN(tst_CellarBases)
#include "tst_cellarbases.moc"
