#include "StoreTestData.h"
#include "TestDatabase.h"
#include "UserRoles.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "shop/Unit_Store_DocumentWindowData.h"
#include "shop/Unit_Store_DocumentsData.h"

#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>

using namespace UserRoles;
using namespace StoreTestData;

namespace {
constexpr int NoRowDelete = 8; // the shop's rights but the row delete, the copy and the print
constexpr int NoAmounts = 9;   // the shop's rights, at box 1, without the amounts right

// The session's buffer rows as "row:amount:deduction:addition:net", in row order.
QString buffer()
{
    return fValue(QStringLiteral(
                      "SELECT string_agg(concat_ws(':', Row, Amount::numeric(19,0),"
                      " coalesce(DAmountBelong, 0)::numeric(19,0), coalesce(AAmountBelong, 0)::numeric(19,0),"
                      " TotalPureAmount::numeric(19,0)), ' ' ORDER BY Row) FROM Sal.Tbl_TempExportation"
                      " WHERE Company = 1 AND UserID = ?"),
                  {Session.UserCode});
}

int autoNumber(int row)
{
    QString out;
    fUserMessage(QStringLiteral("SELECT AutoNumber FROM Sal.Fun_RowBuffer(1) WHERE Row = ?"), {row}, &out);
    return out.toInt();
}

QString outcome(const std::function<void()> &work)
{
    try {
        work();
    } catch (const SqlError &error) {
        return error.text.section(u'\n', 0, 0).remove(QRegularExpression(QStringLiteral("^[A-Z]+:\\s+")));
    }
    return QStringLiteral("done");
}
} // namespace

// The shop document window's server side: its rows written into the session's buffer, the factors over
// them, the copy, the print and the rights each holds for every writer.
class tst_StoreDocumentWindowData : public QObject
{
    Q_OBJECT

    void asUser(int user)
    {
        QCOMPARE(fConnectAs(1, user, Password), QString());
        Session.CompanyCode = 1;
        Session.UserCode = user;
        Session.FiscalYearNo = 1;
        QCOMPARE(fUserMessage(QStringLiteral("SELECT Sal.SP_Store_ManageTempExportation('{DelTemp}', 0)")),
                 QString());
    }

    // Two rows written by the window: 24 of item 1 at 1000 (declared with 9% tax) and a service at 500.
    void twoRows()
    {
        StoreDocumentData::pWriteBuffer({{{"Row", 1},
                                          {"DRefServiceName", 1},
                                          {"RNObject", 1},
                                          {"RNScruple", 101},
                                          {"Qty", "24"},
                                          {"Rate", "1000"},
                                          {"RefSalePrice", 9101},
                                          {"AutoNumber", -1}},
                                         {{"Row", 2},
                                          {"DRefServiceName", 2},
                                          {"RNObject", 5},
                                          {"RNScruple", 101},
                                          {"Qty", "1"},
                                          {"Rate", "500"},
                                          {"AutoNumber", -2}}});
    }

private Q_SLOTS:
    void initTestCase()
    {
        pCreateDatabase();
        UserRoles::pAddUser(NoRowDelete, QStringLiteral("صندوقدار محدود"), Password,
                            {3093, 3094, 3095, 3098});
        UserRoles::pAddUser(NoAmounts, QStringLiteral("صندوقدار بی مبلغ"), Password, ShopRights);
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Sal.Tbl_Store_DefaultInfo (Company, RecNo, IndexTypeProccess, Id_StoreCash, UserId)"
            " VALUES (1, 9, 7, 1, 8), (1, 10, 7, 1, 9);"
            "INSERT INTO Tbl_Clr_PermissionCellar (RecNo, Company, RNCellar, UserID, ViewDocument, "
            "InsertDocument,"
            " ConfValue, NotConfValue, Pricing, Del_Pricing, Show_Pricing, Active) VALUES (9, 1, 500, 8, 1, "
            "1, 0, 0,"
            " 0, 0, 0, 1);"
            "INSERT INTO Tbl_Main_DefineAccessUser (Company, UserID, StateIndex) SELECT 1, u, r FROM"
            " unnest(ARRAY[3, 5]) u, unnest(ARRAY[3232, 3341]) r UNION ALL SELECT 1, 8, 3341;"
            "INSERT INTO Sal.Tbl_Store_Setting (Company, RecNoBelongTax) VALUES (1, 15);"
            "INSERT INTO Sal.Tbl_HeadSalePrice (Company, RecNo, FiscalYear, DocumentNo, StartDate, RefValuta,"
            " RefIssuant, IndexStatus, IsStore) VALUES (1, 91, '1403/01/01', 1, '1403/01/01', 1, 1, 1, true);"
            "INSERT INTO Sal.Tbl_DetailSalePrice (Company, DRecNo, RefRecNo, Row, KindOfService, RefObject,"
            " RefScruple, LowQty, HighQty, Rate, IndexTypePrice) VALUES (1, 9101, 91, 1, 1, 1, 101, 0, 9, "
            "1000, 1);"
            "UPDATE Sal.Tbl_HeadSalePrice SET IndexStatus = 2 WHERE Company = 1 AND RecNo = 91;"
            "UPDATE Sal.Tbl_DefineBelong SET IndexValue = 2 WHERE Company = 1 AND RecNo = 22;")));
    }
    void cleanupTestCase() { pDropDatabase(); }
    void init() { QVERIFY(fRun(ClearDocuments)); }

    // Factors over the rows: a percent on every row, a rial amount shared by the rows' amounts (the rest on
    // the last), the declared tax on the net of a row, and their removal.
    void factors_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("rows");
        QTest::newRow("10% off every row")
            << QStringList{"Save 22 10 all"} << "1:24000:2400:0:21600 2:500:50:0:450";
        QTest::newRow("10% off the first row")
            << QStringList{"Save 22 10 row"} << "1:24000:2400:0:21600 2:500:0:0:500";
        QTest::newRow("tax after the discount") << QStringList{"Save 22 10 all", "SaveTaxAndToll 0 0 all"}
                                                << "1:24000:2400:1944:23544 2:500:50:0:450";
        QTest::newRow("tax removed") << QStringList{"SaveTaxAndToll 0 0 all", "DeleteTaxAndToll 0 0 all"}
                                     << "1:24000:0:0:24000 2:500:0:0:500";
        QTest::newRow("every factor off a row") << QStringList{"Save 22 10 all", "DeleteAllBelongs 0 0 row"}
                                                << "1:24000:0:0:24000 2:500:50:0:450";
        QTest::newRow("a percent over 100")
            << QStringList{"Save 22 101 all"} << "1:24000:0:0:24000 2:500:0:0:500";
        QTest::newRow("an addition as a deduction")
            << QStringList{"Save 15 5 all"} << "1:24000:0:0:24000 2:500:0:0:500";
    }
    void factors()
    {
        QFETCH(QStringList, steps);
        QFETCH(QString, rows);
        asUser(Cashier);
        twoRows();
        for (const QString &step : steps) {
            const QStringList p = step.split(u' ');
            outcome([&] {
                StoreDocumentData::pCalculateBelong(p[1].toInt(), p[2], autoNumber(1),
                                                    p[3] == QLatin1String("all"), p[0],
                                                    p[0].contains(QLatin1String("Tax")) ? 1 : 2);
            });
        }
        QCOMPARE(buffer(), rows);
        // The rows change: the percent follows the new amount.
        if (rows.contains(QLatin1String(":2400:"))) {
            StoreDocumentData::pWriteBuffer({{{"Row", 1},
                                              {"AutoNumber", autoNumber(1)},
                                              {"DRefServiceName", 1},
                                              {"RNObject", 1},
                                              {"RNScruple", 101},
                                              {"Qty", "10"},
                                              {"Rate", "1000"},
                                              {"RefSalePrice", 9101}},
                                             {{"Row", 2},
                                              {"AutoNumber", autoNumber(2)},
                                              {"DRefServiceName", 2},
                                              {"RNObject", 5},
                                              {"RNScruple", 101},
                                              {"Qty", "1"},
                                              {"Rate", "500"}}});
            QVERIFY2(buffer().startsWith(QLatin1String("1:10000:1000:")), qPrintable(buffer()));
        }
    }

    // A scan writes its own row: the other rows and their factors stay as they are, a row named by its key
    // changes, a new one is added at the end, and each comes back with its key; another session's key is a
    // new row there too.
    void scannedRowAlone()
    {
        asUser(Cashier);
        twoRows();
        StoreDocumentData::pCalculateBelong(22, QStringLiteral("10"), autoNumber(1), false, QStringLiteral("Save"),
                                            2);
        const QString first = buffer().section(u' ', 0, 0);
        QVERIFY2(first.startsWith(QLatin1String("1:24000:2400:")), qPrintable(first));
        const int second = autoNumber(2);
        QCOMPARE(StoreDocumentData::fWriteRow({{"Row", 2},
                                               {"AutoNumber", second},
                                               {"DRefServiceName", 2},
                                               {"RNObject", 5},
                                               {"RNScruple", 101},
                                               {"Qty", "3"},
                                               {"Rate", "500"}}),
                 second);
        QCOMPARE(buffer(), first + QStringLiteral(" 2:1500:0:0:1500"));
        const int third = StoreDocumentData::fWriteRow(
            {{"Row", 3}, {"DRefServiceName", 1}, {"RNObject", 1}, {"RNScruple", 101}, {"Qty", "1"}, {"Rate", "1000"}});
        QVERIFY(third != 0 && third != second);
        QCOMPARE(autoNumber(3), third);
        QCOMPARE(buffer(), first + QStringLiteral(" 2:1500:0:0:1500 3:1000:0:0:1000"));
        asUser(Other);
        QVERIFY(StoreDocumentData::fWriteRow({{"Row", 1},
                                              {"AutoNumber", third},
                                              {"DRefServiceName", 1},
                                              {"RNObject", 2},
                                              {"RNScruple", 101},
                                              {"Qty", "1"},
                                              {"Rate", "7"}}) != third);
        QCOMPARE(fValue(QStringLiteral("SELECT concat_ws(':', RNObject, Qty::numeric(19,0)) FROM "
                                       "Sal.Tbl_TempExportation WHERE AutoNumber = ?"),
                        {third}),
                 QStringLiteral("1:1"));
    }

    // A rial discount over every row is shared by the rows' amounts, whole rials, and adds up to the value.
    void sharedRialDiscount()
    {
        asUser(Cashier);
        QVERIFY(fRun(QStringLiteral(
            "UPDATE Sal.Tbl_DefineBelong SET IndexValue = 1 WHERE Company = 1 AND RecNo = 22")));
        twoRows();
        StoreDocumentData::pCalculateBelong(22, QStringLiteral("1001"), 0, true, QStringLiteral("Save"), 2);
        QVERIFY(fRun(QStringLiteral(
            "UPDATE Sal.Tbl_DefineBelong SET IndexValue = 2 WHERE Company = 1 AND RecNo = 22")));
        QCOMPARE(buffer(), QStringLiteral("1:24000:981:0:23019 2:500:20:0:480"));
    }

    // What the window's functions reach is the session's own rows only: a line naming another session's
    // buffer row is a new row, and the factors' valuing is no user's to call.
    void ownRowsOnly()
    {
        asUser(Other);
        twoRows();
        const int others = autoNumber(1);
        asUser(Cashier);
        StoreDocumentData::pWriteBuffer({{{"Row", 1},
                                          {"AutoNumber", others},
                                          {"DRefServiceName", 1},
                                          {"RNObject", 2},
                                          {"RNScruple", 101},
                                          {"Qty", "1"},
                                          {"Rate", "7"}}});
        QCOMPARE(fValue(QStringLiteral("SELECT concat_ws(':', RNObject, Qty::numeric(19,0)) FROM "
                                       "Sal.Tbl_TempExportation WHERE AutoNumber = ?"),
                        {others}),
                 QStringLiteral("1:24"));
        QCOMPARE(buffer(), QStringLiteral("1:7:0:0:7"));
        QVERIFY(fUserMessage(QStringLiteral("SELECT Sal.SP_Store_ValueBelong(1, 5)"))
                    .contains(u"permission denied"));
        // A factor on another session's row is refused; over every row it reaches the session's own only.
        QCOMPARE(outcome([&] {
                     StoreDocumentData::pCalculateBelong(22, QStringLiteral("10"), others, false,
                                                         QStringLiteral("Save"), 2);
                 }),
                 QStringLiteral("ردیفی برای اعمال عامل انتخاب نشده است."));
        StoreDocumentData::pCalculateBelong(22, QStringLiteral("10"), 0, true, QStringLiteral("Save"), 2);
        QCOMPARE(
            fValue(QStringLiteral("SELECT count(*) FROM Sal.Tbl_Store_TempDetailBelong WHERE UserId = 5")),
            QStringLiteral("0"));
        QVERIFY(fUserMessage(
                    QStringLiteral("INSERT INTO Sal.Tbl_Store_TempDetailBelong (Company, UserId, Id_Temp,"
                                   " RecNoBelong, Amount) VALUES (1, 5, ?, 22, 50)"),
                    {others})
                    .contains(u"row-level security"));
    }

    // A cashier who may not see amounts reads the rows without prices and writes them back so: the prices
    // stay the buffer's.
    void hiddenPricesKept()
    {
        asUser(NoAmounts);
        twoRows();
        QString rate;
        QCOMPARE(fUserMessage(QStringLiteral("SELECT count(*) FROM Sal.Fun_RowBuffer(1) WHERE Rate IS NULL"),
                              {}, &rate),
                 QString());
        QCOMPARE(rate, QStringLiteral("2"));
        StoreDocumentData::pWriteBuffer({{{"Row", 1},
                                          {"AutoNumber", autoNumber(1)},
                                          {"DRefServiceName", 1},
                                          {"RNObject", 1},
                                          {"RNScruple", 101},
                                          {"Qty", "2"}},
                                         {{"Row", 2},
                                          {"AutoNumber", autoNumber(2)},
                                          {"DRefServiceName", 2},
                                          {"RNObject", 5},
                                          {"RNScruple", 101},
                                          {"Qty", "1"}}});
        QCOMPARE(buffer(), QStringLiteral("1:2000:0:0:2000 2:500:0:0:500"));
    }

    // Taking a stored row off a document is right 3097's, through the save and whatever the buffer holds.
    void rowDeleteRight_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<bool>("dropRow");
        QTest::addColumn<QString>("expected");
        QTest::newRow("cashier drops a row") << Cashier << true << "saved";
        QTest::newRow("without 3097, drops a row")
            << NoRowDelete << true << "کاربر اجازه حذف ردیف اطلاعات را ندارد.||";
        QTest::newRow("without 3097, keeps the rows") << NoRowDelete << false << "saved";
    }
    void rowDeleteRight()
    {
        QFETCH(int, user);
        QFETCH(bool, dropRow);
        QFETCH(QString, expected);
        asUser(Cashier);
        twoRows();
        StoreSavedDocument saved;
        QVariantMap first = fHeader();
        first.remove(QStringLiteral("RecNo_Cellar"));
        QCOMPARE(fSaveOutcome(first, {}, &saved), QStringLiteral("saved"));
        asUser(user);
        ShopDocumentsData::pManage(QStringLiteral("{DelTemp}{Fetch}"), saved.Id);
        if (dropRow)
            QCOMPARE(fUserMessage(QStringLiteral("DELETE FROM Sal.Tbl_TempExportation WHERE Row = 2")),
                     QString());
        QVariantMap header = fHeader();
        header.insert(QStringLiteral("Id"), saved.Id);
        header.remove(QStringLiteral("RecNo_Cellar"));
        QString result = fSaveOutcome(header);
        result = result.section(u'\n', 0, 0).remove(QRegularExpression(QStringLiteral("ERROR:\\s+")));
        QCOMPARE(result, expected);
    }

    // The copy (right 3232) makes a new pending document with new numbers, with the factor rows or without;
    // the print lines are right 3096's.
    void copyAndPrint_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<bool>("factors");
        QTest::addColumn<QString>("copy");
        QTest::addColumn<QString>("print");
        QTest::newRow("with factors") << Cashier << true << "0 2 2450"
                                      << "2";
        QTest::newRow("without factors") << Cashier << false << "0 2 0"
                                         << "2";
        QTest::newRow("without the rights") << NoRowDelete << true << "شما مجوز دسترسی به این قسمت را ندارید"
                                            << "شما مجوز دسترسی به این قسمت را ندارید";
    }
    void copyAndPrint()
    {
        QFETCH(int, user);
        QFETCH(bool, factors);
        QFETCH(QString, copy);
        QFETCH(QString, print);
        asUser(Cashier);
        twoRows();
        StoreDocumentData::pCalculateBelong(22, QStringLiteral("10"), 0, true, QStringLiteral("Save"), 2);
        StoreSavedDocument saved;
        QCOMPARE(fSaveOutcome(fHeader(), {}, &saved), QStringLiteral("saved"));
        asUser(user);
        int copied = 0;
        const QString made =
            outcome([&] { copied = StoreDocumentData::fCopy(saved.Id, factors, fHeader()).Id; });
        if (copied == 0) {
            QCOMPARE(made, copy);
        } else {
            QCOMPARE(fValue(QStringLiteral(
                                "SELECT concat_ws(' ', IndexStatus, DocumentNo, SumDeduct::numeric(19,0))"
                                " FROM Sal.Tbl_Store_HeadDocument WHERE Id = ?"),
                            {copied}),
                     copy);
        }
        QString lines;
        const QString printed = fUserMessage(
            QStringLiteral("SELECT count(*) FROM Sal.Fun_Store_PrintRows(?)"), {saved.Id}, &lines);
        QCOMPARE(printed.isEmpty() ? lines : printed, print);
    }

    // A stored document's amounts reach a cashier without the amounts right nowhere: not in the print's rows
    // and words, not in the shop's views, not from the tables themselves; the cashier who has the right reads
    // them.
    void storedAmountsHidden()
    {
        asUser(Cashier);
        twoRows();
        StoreSavedDocument saved;
        QCOMPARE(fSaveOutcome(fHeader(), {}, &saved), QStringLiteral("saved"));
        const auto read = [&]() -> QString {
            DataSet rows;
            rows.setSql(StoreDocumentData::fPrintSql(), StoreDocumentData::fPrintValues(saved.Id));
            rows.open();
            QStringList got;
            for (int i = 0; i < rows.recordCount(); ++i)
                got << rows.valueAt(i, QStringLiteral("Rate")).toString() + u'/' +
                           rows.valueAt(i, QStringLiteral("SumTot")).toString() + u'/' +
                           rows.valueAt(i, QStringLiteral("AmountToWords")).toString().left(3);
            QString head;
            fUserMessage(
                QStringLiteral("SELECT concat_ws('/', SumTot, TotalAmount) FROM Sal.View_Store_HeadDocuments"
                               " WHERE Id = ?"),
                {saved.Id}, &head);
            return got.join(u' ') + u'|' + head;
        };
        // The amounts as figures and words: the cashier's hold the document's, the other's none (an empty
        // amount reads as 0).
        static const QRegularExpression figure(QStringLiteral("[1-9]"));
        const QString shown = read();
        QVERIFY2(shown.contains(figure) && !shown.endsWith(u'|'), qPrintable(shown));
        asUser(NoAmounts);
        const QString masked = read();
        QVERIFY2(!masked.contains(figure) && masked.endsWith(u'|'), qPrintable(masked));
        QCOMPARE(masked.section(u'|', 0, 0).count(u'/'), shown.section(u'|', 0, 0).count(u'/'));
        for (const char *sql : {"SELECT SumTot FROM Sal.Tbl_Store_HeadDocument",
                                "SELECT Rate FROM Sal.Tbl_Store_DetailDocument",
                                "SELECT AmountBelong FROM Sal.Tbl_Store_DetailBelong"})
            QVERIFY2(fUserMessage(QLatin1String(sql)).contains(QStringLiteral("permission denied")), sql);
    }

    // The item list of a shop that lists only the chosen warehouse's goods: with a warehouse chosen, the
    // goods placed in its places; without the setting, or without a warehouse, every active item.
    void itemsOfTheChosenWarehouse_data()
    {
        QTest::addColumn<int>("setting");
        QTest::addColumn<int>("cellar");
        QTest::addColumn<QString>("listed");
        QTest::newRow("the warehouse's goods") << 1 << 500 << "1001";
        QTest::newRow("no warehouse chosen") << 1 << 0 << "1001,1002";
        QTest::newRow("setting off") << 0 << 500 << "1001,1002";
    }

    void itemsOfTheChosenWarehouse()
    {
        QFETCH(int, setting);
        QFETCH(int, cellar);
        QFETCH(QString, listed);
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Clr_PhysicalPlaceObject (RecNo, Company, RNObject, "
                                    "RNPhysical) SELECT 9901, 1, 1, RecNo FROM Tbl_Clr_PhysicalPlace WHERE "
                                    "Company = 1 AND RNCellar = 500 ORDER BY RecNo LIMIT 1 ON CONFLICT DO "
                                    "NOTHING")));
        QVERIFY(
            fRun(QStringLiteral(
                     "UPDATE Sal.Tbl_Store_Setting SET FilterObjectsAfterChangeCellar = ? WHERE Company = 1"),
                 {setting}));
        const auto off = qScopeGuard([] {
            fRun(QStringLiteral("UPDATE Sal.Tbl_Store_Setting SET FilterObjectsAfterChangeCellar = 0"));
        });
        QCOMPARE(
            fValue(QStringLiteral("SELECT count(*) FROM Tbl_Clr_PhysicalPlaceObject WHERE RecNo = 9901")),
            QStringLiteral("1"));
        asUser(3);
        QCOMPARE(fSqlValue(QStringLiteral("SELECT string_agg(DISTINCT CodeObject, ',') FROM (%1) i")
                               .arg(StoreDocumentData::fItemsSql()),
                           StoreDocumentData::fItemsValues(1, QString(), cellar, false)),
                 listed);
    }

    // The custom items of a header take only what their kind offers, for every writer of the save.
    void customItems()
    {
        asUser(Cashier);
        twoRows();
        QVariantMap header = fHeader();
        header.insert(QStringLiteral("RecNo_SaleCenter"), 77);
        QCOMPARE(fSaveOutcome(header), QStringLiteral("مقدار اقلام اختصاصی سند نامعتبر است.||"));
        header.remove(QStringLiteral("RecNo_SaleCenter"));
        header.insert(QStringLiteral("RNPersona_Supplier"), 601);
        QCOMPARE(fSaveOutcome(header), QStringLiteral("مقدار اقلام اختصاصی سند نامعتبر است.||"));
    }
};

QTEST_MAIN(tst_StoreDocumentWindowData)
#include "tst_storedocumentwindowdata.moc"
