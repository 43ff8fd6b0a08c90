#include "TestDatabase.h"
#include "UserRoles.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Main_Pivot.h"
#include "text/Unit_Numbers.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
constexpr int Analyst = 3;
constexpr int Other = 4;
constexpr int NoRight = 5;
constexpr int Warehouse = 14;

QString fAsUser(const QString &sql)
{
    QSqlQuery q(QSqlDatabase::database(Connection::Main));
    return q.exec(sql) ? QString() : q.lastError().text();
}
} // namespace

// The shared pivot: sums grouped on the server equal an independent GROUP BY, totals included; fields
// outside the report's catalogue are refused; a saved layout is its user's alone.
class tst_Pivot : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'یک'), (2, 'دو');"
            "INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, StartFiscalYear, EndFiscalYear)"
            " VALUES (1, 1, '1403/01/01', '1403/12/29');"
            "INSERT INTO Tbl_Clr_DefineObject (RecNo, Company, CodeObject, NameObject, RNScruple, StylePrice)"
            " VALUES (1, 1, '1001', 'پیچ', 101, 1), (2, 1, '1002', 'مهره', 101, 1);"
            "INSERT INTO Tbl_Clr_DefineCellar (RecNo, Company, CodeCellar, NameCellar, CodeFormal)"
            " VALUES (500, 1, '101', 'انبار الف', '001'), (501, 1, '102', 'انبار ب', '002');"
            "INSERT INTO Tbl_Clr_HeadDocument (Company, RecNo, DocumentNo, FiscalYear, DocumentDate, DayNo,"
            " IndexDocument, RNCellar, IndexState) SELECT 1, n, n, '1403/01/01', '1403/01/01', 1, 1002, 500, "
            "3"
            " FROM generate_series(1, 40) n;"
            "INSERT INTO Tbl_Clr_DetailDocument (Company, DRecNo, RefRecNo, Row, RNObject, PriValue, "
            "ForValue,"
            " DIndexDocument, DRNCellar, DIndexState, DDocumentDate, DFiscalYear)"
            " SELECT 1, n, n, 1, 1 + n % 2, n * 1.5, 0, CASE WHEN n % 3 = 0 THEN 1081 ELSE 1002 END,"
            " 500 + n % 2, 3, format('1403/%s/10', lpad((1 + n % 6)::text, 2, '0')), '1403/01/01'"
            " FROM generate_series(1, 40) n;")));
        for (int user : {Analyst, Other})
            pAddUser(user, QStringLiteral("تحلیلگر %1").arg(user), Password, {1384});
        pAddUser(NoRight, QStringLiteral("بی حق"), Password);
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Clr_PermissionCellar (RecNo, Company, RNCellar, UserID, "
            "ViewDocument) SELECT row_number() OVER (), 1, c, u, 1 FROM unnest('{500,501}'::int[]) c,"
            " unnest('{3,4,5}'::int[]) u")));
    }

    void cleanupTestCase()
    {
        pRestoreInstallation();
        pDropRoles();
        TestDatabase::pDrop();
    }

    void cleanup() { pRestoreInstallation(); }

    void sumsEqualAGroupBy_data()
    {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QStringList>("columns");
        QTest::newRow("warehouse by direction") << QStringList{"NameCellar"} << QStringList{"Direction"};
        QTest::newRow("warehouse and item, no columns")
            << QStringList{"NameCellar", "NameObject"} << QStringList{};
        QTest::newRow("only columns") << QStringList{} << QStringList{"Month"};
    }

    void sumsEqualAGroupBy()
    {
        QFETCH(QStringList, rows);
        QFETCH(QStringList, columns);
        QCOMPARE(fConnectAs(1, Analyst, Password), QString());
        Session.UserCode = Analyst;
        PivotModel model(Warehouse);
        model.setLayout({rows, columns, {"NetPriValue", "Rows"}});
        model.pRefresh(QStringLiteral("1403/01/01"), QStringLiteral("1403/12/29"));
        // Every cell, and every total, against the rows summed apart.
        QSqlQuery q = fOpenQuery(
            QStringLiteral(
                "SELECT x.NameCellar, o.NameObject, CASE WHEN d.DIndexDocument <= 1080 THEN "
                "'ورودی' ELSE 'خروجی' END,"
                " substr(d.DDocumentDate, 6, 2) || '-' || (ARRAY['فروردین', 'اردیبهشت', 'خرداد', 'تیر', "
                "'مرداد', 'شهریور', 'مهر', 'آبان', 'آذر', 'دی', 'بهمن', 'اسفند'])[substr(d.DDocumentDate, 6, "
                "2)::int], CASE WHEN d.DIndexDocument <= 1080 THEN 1 ELSE -1 END "
                "* d.PriValue"
                " FROM Tbl_Clr_DetailDocument d JOIN Tbl_Clr_DefineCellar x ON x.Company = 1 AND "
                "x.RecNo = d.DRNCellar"
                " JOIN Tbl_Clr_DefineObject o ON o.Company = 1 AND o.RecNo = d.RNObject"),
            {}, QSqlDatabase::database(TestDatabase::Installation));
        QHash<QString, Money> expected;
        const QStringList names{"NameCellar", "NameObject", "Direction", "Month"};
        int lines = 0;
        while (q.next()) {
            ++lines;
            QStringList r, c;
            for (const QString &f : rows)
                r << q.value(int(names.indexOf(f))).toString();
            for (const QString &f : columns)
                c << q.value(int(names.indexOf(f))).toString();
            const Money amount = fStrToMoney(q.value(4).toString());
            for (const QString &key : QSet<QString>{r.join('|') + '#' + c.join('|'), r.join('|') + '#',
                                                    '#' + c.join('|'), QStringLiteral("#")})
                expected[key] += amount;
        }
        QCOMPARE(lines, 40);
        int checked = 0;
        for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
            const QStringList parts = it.key().split('#');
            const QStringList r = parts.at(0).isEmpty() ? QStringList{} : parts.at(0).split('|');
            const QStringList c = parts.at(1).isEmpty() ? QStringList{} : parts.at(1).split('|');
            if ((r.isEmpty() && !rows.isEmpty() && !parts.at(0).isEmpty()) ||
                (c.isEmpty() && !columns.isEmpty() && !parts.at(1).isEmpty()))
                continue;
            QCOMPARE(model.fSum(r, c, 0).toString(), it.value().toString());
            ++checked;
        }
        QVERIFY(checked >= 3);
        QCOMPARE(model.fSum({}, {}, 1).toString(), fStrToMoney(QStringLiteral("40")).toString());
        QCOMPARE(model.rowCount(), int(rows.isEmpty() ? 0 : model.rowKeys().size()) + 1);
    }

    // Names that are not the report's fields never reach the statement.
    void unknownFieldsRefused_data()
    {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QStringList>("values");
        QTest::newRow("a statement as a field")
            << QStringList{"NameCellar) s; DROP TABLE Tbl_Clr_DetailDocument; --"} << QStringList{"Rows"};
        QTest::newRow("a grouping field summed") << QStringList{"NameCellar"} << QStringList{"NameObject"};
        QTest::newRow("a figure grouped") << QStringList{"Rows"} << QStringList{"Rows"};
        QTest::newRow("no figure") << QStringList{"NameCellar"} << QStringList{};
    }

    void unknownFieldsRefused()
    {
        QFETCH(QStringList, rows);
        QFETCH(QStringList, values);
        QCOMPARE(fConnectAs(1, Analyst, Password), QString());
        PivotModel model(Warehouse);
        model.setLayout({rows, {}, values});
        QVERIFY_THROWS_EXCEPTION(SqlError,
                                 model.pRefresh(QStringLiteral("1403/01/01"), QStringLiteral("1403/12/29")));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Clr_DetailDocument")), QStringLiteral("40"));
    }

    void reportNeedsItsRight()
    {
        QCOMPARE(fConnectAs(1, NoRight, Password), QString());
        PivotModel model(Warehouse);
        model.setLayout({{"NameCellar"}, {}, {"Rows"}});
        QVERIFY_THROWS_EXCEPTION(SqlError,
                                 model.pRefresh(QStringLiteral("1403/01/01"), QStringLiteral("1403/12/29")));
        // Nor through the source itself.
        QVERIFY(!fAsUser(QStringLiteral("SELECT * FROM Clr.Fun_PivotMovements('1403/01/01', '1403/12/29')"))
                     .isEmpty());
    }

    // A layout saved by one user reopens for that user and is invisible to another, whatever the other
    // writes to the table directly.
    void layoutIsItsUsersAlone()
    {
        const PivotLayout layout{{"NameCellar"}, {"Direction"}, {"ImportPriValue", "Rows"}};
        QCOMPARE(fConnectAs(1, Analyst, Password), QString());
        Session.UserCode = Analyst;
        {
            PivotModel model(Warehouse);
            model.setLayout(layout);
            model.pSaveLayout(QStringLiteral("ماهانه"));
            model.setLayout({{"NameObject"}, {}, {"Rows"}});
            model.pSaveLayout(QStringLiteral("کالا"));
        }
        {
            PivotModel reopened(Warehouse);
            QCOMPARE(reopened.fSavedLayouts(), QStringList({"کالا", "ماهانه"}));
            QVERIFY(reopened.fLoadLayout(QStringLiteral("ماهانه")));
            QCOMPARE(reopened.layout(), layout);
        }
        QCOMPARE(fConnectAs(1, Other, Password), QString());
        Session.UserCode = Other;
        PivotModel other(Warehouse);
        QCOMPARE(other.fSavedLayouts(), QStringList());
        QVERIFY(!other.fLoadLayout(QStringLiteral("ماهانه")));
        // Claiming to be the first user changes nothing.
        Session.UserCode = Analyst;
        QCOMPARE(other.fSavedLayouts(), QStringList());
        QVERIFY_THROWS_EXCEPTION(SqlError, other.pSaveLayout(QStringLiteral("ماهانه")));
        QCOMPARE(fAsUser(QStringLiteral("UPDATE Tbl_Main_ReportPivotSave SET Layout = '{}'")), QString());
        QCOMPARE(fAsUser(QStringLiteral("DELETE FROM Tbl_Main_ReportPivotSave")), QString());
        QVERIFY(!fAsUser(QStringLiteral("SELECT set_config('tarvanel.user', '3', false)"))
                     .contains("permission"));
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT count(*) FROM Tbl_Main_ReportPivotSave WHERE UserID = 3 AND Layout <> '{}'")),
                 QStringLiteral("2"));
    }
};

QTEST_MAIN(tst_Pivot)
#include "tst_pivot.moc"
