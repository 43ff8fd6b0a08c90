#include "TestDatabase.h"
#include "UserRoles.h"
#include "controls/MyDBGrid.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "documents/Unit_Clr_ListDocuments.h"

#include <QAction>
#include <QDir>
#include <QTest>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
constexpr int Keeper = 3;
constexpr int Narrow = 4;
constexpr int Other = 5;

// The document numbers the list gives, in its order.
QString fListed(int mode, const QString &date, const QList<int> &cellars, const QList<int> &keys, int row = 0)
{
    QSqlQuery q = fOpenQuery(
        QStringLiteral("SELECT DocumentNo, coalesce(NameFormal, '-'), coalesce(UserName, '-') FROM "
                       "Clr.Fun_ListDocuments(?, '1403/01/01', ?, ?::integer[], ?::integer[], ?)"),
        {mode, date, fSqlIntArray(cellars), fSqlIntArray(keys), row});
    QStringList numbers;
    while (q.next())
        numbers << q.value(0).toString();
    return numbers.join(u',');
}
} // namespace

// The documents a quantity confirmation, a pricing run or a goods request row covers, read as the user reads
// documents: the company's, of the kinds the user may see.
class tst_ListDocuments : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        Session.FiscalYearStart = QStringLiteral("1403/01/01");
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'یک'), (2, 'دو');"
            "INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, StartFiscalYear, EndFiscalYear)"
            " VALUES (1, 1, '1403/01/01', '1403/12/29'), (2, 2, '1403/01/01', '1403/12/29');"
            "INSERT INTO Tbl_Clr_DefineObject (RecNo, Company, CodeObject, NameObject, RNScruple, Each, "
            "Equal)"
            " VALUES (1, 1, '1001', 'پیچ', 101, 0, 0), (2, 1, '1002', 'مهره', 101, 0, 0),"
            " (1, 2, '1001', 'پیچ', 101, 0, 0);"
            "INSERT INTO Tbl_Clr_DefineCellar (RecNo, Company, CodeCellar, NameCellar, CodeFormal)"
            " VALUES (500, 1, '101', 'انبار الف', '001'), (501, 1, '102', 'انبار ب', '002'),"
            " (502, 1, '103', 'انبار ج', '003'), (500, 2, '101', 'انبار دو', '001');"
            "INSERT INTO Tbl_Clr_DefineCellarKind (RecNo, Company, CodeKind, NameKind, IsAllCellar)"
            " VALUES (2, 1, '2', 'کالا', 0), (3, 1, '3', 'ضایعات', 0), (2, 2, '2', 'کالا', 0);"
            "INSERT INTO Tbl_Clr_CellarKind (RecNo, Company, RefCellar, RefKind)"
            " VALUES (1, 1, 500, 2), (2, 1, 501, 2), (3, 1, 502, 3), (1, 2, 500, 2);"
            "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona)"
            " VALUES (1, 7, 'P7', 'فروشنده')")));
        // The keeper sees product and purchase receipts (1001, 1002); the narrow one only purchase receipts.
        pAddUser(Keeper, QStringLiteral("انباردار"), Password, {1054, 1059});
        pAddUser(Narrow, QStringLiteral("محدود"), Password, {1059});
        pAddUser(Other, QStringLiteral("دیگری"), Password, {1054, 1059}, 2);
        // Each confirms and prices every warehouse of its company: the lists name the warehouses themselves.
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Clr_PermissionCellar (RecNo, Company, RNCellar, UserID, ConfValue, Pricing)"
            " SELECT row_number() OVER (), u.Company, c.RecNo, u.UserID, 1, 1 FROM Tbl_Main_DefineUser u"
            " JOIN Tbl_Clr_DefineCellar c ON c.Company = u.Company")));
        // Documents: number, company, kind, warehouse, date, counterpart, item, goods request row.
        const QList<QVariantList> documents{
            {1, 1, 1002, 500, "1403/02/01", 7, 1, 0}, {2, 1, 1002, 500, "1403/03/01", 7, 2, 0},
            {3, 1, 1001, 500, "1403/02/05", 0, 1, 0}, {4, 1, 1002, 501, "1403/02/10", 7, 1, 77},
            {5, 1, 1002, 502, "1403/02/10", 7, 1, 0}, {6, 2, 1002, 500, "1403/02/01", 0, 1, 77}};
        for (const QVariantList &d : documents) {
            const int no = d.at(0).toInt();
            QVERIFY(fRun(
                QStringLiteral("INSERT INTO Tbl_Clr_HeadDocument (RecNo, Company, DocumentNo, FiscalYear, "
                               "DocumentDate, IndexDocument, RNCellar, RNFormal, IndexState, IssuantID) "
                               "VALUES (?, ?, ?, '1403/01/01', ?, ?, ?, nullif(?, 0), 2, 3)"),
                {no, d.at(1), no, d.at(4), d.at(2), d.at(3), d.at(5)}));
            QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Clr_DetailDocument (DRecNo, Company, RefRecNo, Row, "
                                        "DIndexDocument, DRNCellar, DFiscalYear, RNObject, RNScruple, Value, "
                                        "PriValue, RecNoAdvert, IndexAdvert) VALUES (?, ?, ?, 1, ?, ?, "
                                        "'1403/01/01', ?, 101, 5, 5, nullif(?, 0), CASE WHEN ? = 0 THEN NULL "
                                        "ELSE 1163 END)"),
                         {no, d.at(1), no, d.at(2), d.at(3), d.at(6), d.at(7), d.at(7)}));
        }
        // A row of another kind with the same link number is not a goods request row.
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Clr_DetailDocument SET RecNoAdvert = 77, IndexAdvert = 1002 "
                                    "WHERE Company = 1 AND DRecNo = 1")));
    }

    void cleanupTestCase()
    {
        pRestoreInstallation();
        pDropRoles();
        TestDatabase::pDrop();
    }

    void listed_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QList<int>>("cellars");
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<QString>("expected");
        const QString end = QStringLiteral("1403/12/29");
        QTest::newRow("confirmation of one pair")
            << Keeper << 1 << end << QList<int>{500} << QList<int>{1002} << QStringLiteral("1,2");
        QTest::newRow("confirmation up to its date")
            << Keeper << 1 << QStringLiteral("1403/02/15") << QList<int>{500} << QList<int>{1002}
            << QStringLiteral("1");
        // Pairs, not every warehouse with every kind; a document without a counterpart is listed too.
        QTest::newRow("confirmation of two pairs")
            << Keeper << 1 << end << QList<int>{500, 501} << QList<int>{1001, 1002} << QStringLiteral("3,4");
        QTest::newRow("confirmation with nothing ticked")
            << Keeper << 1 << end << QList<int>{} << QList<int>{} << QString();
        QTest::newRow("confirmation of a kind the user may not see")
            << Narrow << 1 << end << QList<int>{500, 500} << QList<int>{1001, 1002} << QStringLiteral("1,2");
        // Warehouses sharing an inventory kind with a ticked one; not the scrap warehouse.
        QTest::newRow("pricing of an item")
            << Keeper << 2 << end << QList<int>{500} << QList<int>{1} << QStringLiteral("1,3,4");
        QTest::newRow("pricing in a warehouse of another inventory kind")
            << Keeper << 2 << end << QList<int>{502} << QList<int>{2} << QString();
        QTest::newRow("pricing up to its date") << Keeper << 2 << QStringLiteral("1403/02/03")
                                                << QList<int>{501} << QList<int>{1, 2} << QStringLiteral("1");
        QTest::newRow("the other company's user")
            << Other << 1 << end << QList<int>{500} << QList<int>{1002} << QStringLiteral("6");
    }
    void listed()
    {
        QFETCH(int, user);
        QFETCH(int, mode);
        QFETCH(QString, date);
        QFETCH(QList<int>, cellars);
        QFETCH(QList<int>, keys);
        QFETCH(QString, expected);
        QCOMPARE(fConnectAs(user == Other ? 2 : 1, user, Password), QString());
        QCOMPARE(fListed(mode, date, cellars, keys), expected);
        pRestoreInstallation();
    }

    // The rows taken from a goods request row, whatever their date, of the user's company only; the window
    // shows the row's quantity and unit and offers no print.
    void deliveredRows()
    {
        QCOMPARE(fConnectAs(1, Keeper, Password), QString());
        Session.UserCode = Keeper;
        QCOMPARE(fListed(3, QString(), {}, {}, 77), QStringLiteral("4"));
        // A company setting of the session's own is no authority over which company is read.
        fSqlValue(QStringLiteral("SELECT set_config('tarvanel.company', '2', false)"));
        QCOMPARE(fListed(3, QString(), {}, {}, 77), QStringLiteral("4"));
        TForm_Clr_ListDocuments list;
        list.pManagerForm(3, QString(), {}, {}, 77);
        QCOMPARE(list.ADO_ListDocuments.recordCount(), 1);
        QCOMPARE(list.ADO_ListDocuments.value(QStringLiteral("Value")).toDouble(), 5.0);
        QCOMPARE(list.MyDBGrid_ListDocuments->Columns().Count(), 9);
        QVERIFY(!list.AclPrint->isVisible() && !list.AclPreview->isVisible() && !list.AclDesign->isVisible());
        list.pManagerForm(1, QStringLiteral("1403/12/29"), {500}, {1002});
        QCOMPARE(list.MyDBGrid_ListDocuments->Columns().Count(), 8);
        QCOMPARE(list.ADO_ListDocuments.recordCount(), 2);
        QCOMPARE(list.ADO_ListDocuments.value(QStringLiteral("State")).toString(), QStringLiteral("تایید"));
        pRestoreInstallation();
    }

    void templatesShip()
    {
        const QDir shipped(qEnvironmentVariable("TARVANEL_REPORTS"));
        for (const char *name : {"Rep_Clr_ConfValue", "Rep_Clr_ConfPrice"})
            QVERIFY2(shipped.exists(QLatin1String(name) + QStringLiteral(".fr3")), name);
    }
};

QTEST_MAIN(tst_ListDocuments)
#include "tst_listdocuments.moc"
