#include "../../accounting/vouchers/VoucherTestSupport.h"
#include "TestDatabase.h"
#include "UserRoles.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "designer/Unit_Fin_DefaultBooklet.h"
#include "designer/Unit_Fin_Evaluation.h"
#include "designer/Unit_Fin_PagePrint.h"
#include "report/ReportEngine.h"

#include <QScopeGuard>
#include <QTest>

// The default booklet merged into a fresh company's booklet by an accountant's own role: its balance sheet
// and income statement laid out from the company's chart, reckoned over a small ledger of two years (the
// earlier one closed, the booklet's one not yet) and checked against figures worked out by hand; the sheet
// balances with the year's profit. Its statements headed by their names, its years printed as shown.
namespace {
const QString Password = QStringLiteral("Pass 1234!");
constexpr int Accountant = 5;

int nextVoucher = 1;

struct Line
{
    int moein;
    int person;
    qint64 debtor, creditor;
};

// One voucher written whole, its state set once its lines stand.
bool voucher(const char *year, const char *date, int state, const QList<Line> &lines, int species = 1)
{
    const int recNo = nextVoucher++;
    QString sql =
        QStringLiteral("BEGIN; INSERT INTO Tbl_Acc_HeadDocumentAccounting (Company, RecNo, FiscalYear, "
                       "DocumentNo, AdvertNo, DaysNo, DocumentDate, DocumentStateNo, "
                       "CodeDocumentSpecies, SystemDocument, IssuantID) VALUES (1, %1, '%2', %1, %1, %1, "
                       "'%3', 2, %4, 0, 1);")
            .arg(recNo)
            .arg(QLatin1String(year), QLatin1String(date))
            .arg(species);
    int row = 0;
    for (const Line &l : lines)
        sql +=
            QStringLiteral("INSERT INTO Tbl_Acc_DetailDocumentAccounting (Company, DRecNo, RefRecNo, Row, "
                           "RNMoein, RNPersona, Debtor, Creditor) VALUES (1, %1, %2, %3, %4, NULLIF(%5, 0), "
                           "%6, %7);")
                .arg(recNo * 100 + ++row)
                .arg(recNo)
                .arg(row)
                .arg(l.moein)
                .arg(l.person)
                .arg(l.debtor)
                .arg(l.creditor);
    sql += QStringLiteral(
               "UPDATE Tbl_Acc_HeadDocumentAccounting SET DocumentStateNo = %1 WHERE RecNo = %2; COMMIT;")
               .arg(state)
               .arg(recNo);
    const PgResult r = fExecText(VoucherTest::mainDb(), sql);
    if (!r.ok()) {
        qWarning("%s", qPrintable(r.error()));
        fExecText(VoucherTest::mainDb(), QStringLiteral("ROLLBACK"));
    }
    return r.ok();
}
} // namespace

class tst_DefaultBooklet : public QObject
{
    Q_OBJECT

    int booklet = 0;
    TFinMergeResult merged;

    QString value(const QString &sql, const QVariantList &values = {})
    {
        return UserRoles::fValue(sql, values);
    }

    // The booklet's value box on a page by its description and year.
    int box(int pageNo, const QString &hint, bool compareYear)
    {
        return value(QStringLiteral(
                         "SELECT c.ComponentID FROM Fin_Components c JOIN Fin_Pages p USING (PageID) "
                         "WHERE p.ReportID = ? AND p.PageNo = ? AND c.cHint = ? AND c.IsCompareYear = ?"),
                     {booklet, pageNo, hint, int(compareYear)})
            .toInt();
    }

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        // Groups of each kind (a memorandum one among them), general accounts of each nature, one without
        // Moeins, and receivables that require a person as detail account.
        QVERIFY(
            fExecText(
                VoucherTest::mainDb(),
                QStringLiteral(
                    "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'نمونه') ON "
                    "CONFLICT DO NOTHING;"
                    "INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, FiscalYear, StartFiscalYear, "
                    "EndFiscalYear) VALUES (9000, 1, '1404', '1404/01/01', '1404/12/29'), (9001, 1, "
                    "'1405', '1405/01/01', '1405/12/29');"
                    "DELETE FROM Main.Tbl_SystemManager WHERE Company = 1;"
                    "INSERT INTO Main.Tbl_SystemManager (Company, AccLenGroup, AccLenTotal, AccLenMoein) "
                    "VALUES (1, 1, 2, 4);"
                    "INSERT INTO Tbl_Acc_DefineGroup (Company, RecNo, CodeGroup, NameGroup, TypeAccount) "
                    "VALUES (1, 1, '1', 'دارايي هاي جاري', 0), (1, 2, '2', 'بدهي هاي جاري', 0), (1, 3, "
                    "'3', 'حقوق صاحبان سهام', 0), (1, 4, '4', 'درآمدها', 1), (1, 5, '5', 'هزينه ها', 1), "
                    "(1, 6, '6', 'انتظامي', 2);"
                    "INSERT INTO Tbl_Acc_DefineTotal (Company, RecNo, RefGroup, CodeTotal, NameTotal, "
                    "EssenceAccount) VALUES (1, 11, 1, '11', 'موجودي نقد', 1), (1, 12, 1, '12', "
                    "'حسابهاي دريافتني', 1), (1, 13, 1, '13', 'بي معين', 1), (1, 21, 2, '21', "
                    "'حسابهاي پرداختني', 2), (1, 31, 3, '31', 'سرمايه', 2), (1, 32, 3, '32', 'سود انباشته', "
                    "0), (1, 41, 4, '41', 'فروش', 2), (1, 51, 5, '51', 'هزينه هاي اداري', 1), (1, 61, 6, "
                    "'61', 'حسابهاي انتظامي', 0);"
                    "INSERT INTO Tbl_Acc_DefineMoein (Company, RecNo, RefTotal, CodeMoein, NameMoein, "
                    "Formal) "
                    "VALUES (1, 1101, 11, '1101', 'صندوق', ''), (1, 1102, 11, '1102', 'بانک', ''), (1, 1201, "
                    "12, '1201', 'بدهکاران', '{2}'), (1, 2101, 21, '2101', 'بستانکاران', ''), (1, 3101, 31, "
                    "'3101', 'سرمايه ثبت شده', ''), (1, 3201, 32, '3201', 'سود انباشته', ''), (1, 4101, 41, "
                    "'4101', 'فروش کالا', ''), (1, 5101, 51, '5101', 'حقوق', ''), (1, 6101, 61, '6101', "
                    "'تعهدات', ''), (1, 6102, 61, '6102', 'طرف تعهدات', '');"
                    "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona) VALUES (1, "
                    "501, '501', 'علی'), (1, 502, '502', 'رضا');"))
                .ok());
        // 1404: the capital paid in, a sale on credit, a cost paid; its profit closed into the retained
        // earnings at the year's end.
        QVERIFY(voucher("1404", "1404/01/05", 2, {{1101, 0, 1000000, 0}, {3101, 0, 0, 1000000}}));
        QVERIFY(voucher("1404", "1404/03/01", 2, {{1201, 501, 300000, 0}, {4101, 0, 0, 300000}}));
        QVERIFY(voucher("1404", "1404/06/01", 2, {{5101, 0, 50000, 0}, {1101, 0, 0, 50000}}));
        QVERIFY(voucher("1404", "1404/12/29", 2,
                        {{4101, 0, 300000, 0}, {5101, 0, 0, 50000}, {3201, 0, 0, 250000}}, 101));
        // 1405, not yet closed: a sale on credit, a cost owed, cash received, a memorandum pair and a note.
        QVERIFY(voucher("1405", "1405/02/01", 2, {{1201, 502, 400000, 0}, {4101, 0, 0, 400000}}));
        QVERIFY(voucher("1405", "1405/04/01", 2, {{5101, 0, 120000, 0}, {2101, 0, 0, 120000}}));
        QVERIFY(voucher("1405", "1405/05/01", 2, {{1101, 0, 100000, 0}, {1201, 501, 0, 100000}}));
        QVERIFY(voucher("1405", "1405/06/01", 2, {{6101, 0, 5000, 0}, {6102, 0, 0, 5000}}));
        QVERIFY(voucher("1405", "1405/07/01", 1, {{1101, 0, 777, 0}, {4101, 0, 0, 777}}));

        booklet = VoucherTest::value(
                      QStringLiteral("INSERT INTO Fin_Reports (CompanyID, ReportName, BaseCurrency, "
                                     "CurrentFiscalYear_RecNo, PreviousFiscalYear_RecNo, CurrentEndDate, "
                                     "ReportTitle) VALUES (1, 'صورت هاي مالي 1405', 1, 9001, 9000, 14051229, "
                                     "'شرکت نمونه#یادداشتهای توضیحی صورتهای مالی#سال مالی منتهی به 29 اسفند "
                                     "ماه 1405#') RETURNING ReportID"))
                      .toInt();
        UserRoles::pAddUser(Accountant, QStringLiteral("حسابدار"), Password, {550, 552, 4082});
        QCOMPARE(UserRoles::fConnectAs(1, Accountant, Password), QString());
        Session.UserCode = Accountant;
        QVERIFY2(pCreateDefaultBooklet(booklet, fDefaultBookletTemplate(booklet), &merged),
                 qPrintable(merged.error));
    }

    void cleanupTestCase()
    {
        UserRoles::pRestoreInstallation();
        UserRoles::pDropRoles();
        TestDatabase::pDrop();
    }

    // The chart's groups as the statements read them: the memorandum group and the account without Moeins
    // left out, each balance-sheet group on the side its accounts' natures give.
    void chartRead()
    {
        QStringList groups;
        for (const TFinChartGroup &g : fStatementChart(1)) {
            QStringList accounts;
            for (const TFinChartAccount &a : g.accounts)
                accounts << a.codeTotal + u':' + a.moeins.join(u'+');
            const QChar side = g.profitAndLoss ? u'P' : g.creditSide ? u'C' : u'D';
            groups << QStringLiteral("%1%2 %3").arg(side).arg(g.name, accounts.join(u','));
        }
        QCOMPARE(groups,
                 QStringList({QStringLiteral("Dدارايي هاي جاري 11:1101+1102,12:1201"),
                              QStringLiteral("Cبدهي هاي جاري 21:2101"),
                              QStringLiteral("Cحقوق صاحبان سهام 31:3101,32:3201"),
                              QStringLiteral("Pدرآمدها 41:4101"), QStringLiteral("Pهزينه ها 51:5101")}));
    }

    // A balance-sheet group none of whose accounts has a nature cannot tell its side: the booklet names it
    // (here the liabilities, their general account set to «مهم نيست» for the case), none while all have one.
    void groupsWithoutNatureNamed()
    {
        QCOMPARE(fGroupsWithoutNature(booklet), QStringList());
        const auto nature = [](int essence) {
            return UserRoles::fRun(
                QStringLiteral("UPDATE Tbl_Acc_DefineTotal SET EssenceAccount = ? WHERE Company = 1 AND RecNo = 21"),
                {essence});
        };
        QVERIFY(nature(0));
        const auto restore = qScopeGuard([&] { QVERIFY(nature(2)); });
        QCOMPARE(fGroupsWithoutNature(booklet), QStringList{QStringLiteral("بدهي هاي جاري")});
    }

    // Every figure of the two statements, worked out by hand from the vouchers above. 1405: cash 950,000
    // carried and 100,000 received; receivables 200,000 of Ali and 400,000 of Reza (through their detail
    // lines); profit 400,000 - 120,000. 1404: its closing voucher is not counted in its own year, so its
    // profit stands on the income statement and not yet in the retained earnings.
    void figuresReckoned_data()
    {
        QTest::addColumn<int>("pageNo");
        QTest::addColumn<QString>("hint");
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("compare");
        const auto row = [](int page, const char *hint, const char *current, const char *compare) {
            QTest::newRow(hint) << page << QString::fromUtf8(hint) << QString::fromUtf8(current)
                                << QString::fromUtf8(compare);
        };
        row(2, "موجودي نقد", " 1,050,000", " 950,000");
        row(2, "حسابهاي دريافتني", " 600,000", " 300,000");
        row(2, "جمع دارايي هاي جاري", " 1,650,000", " 1,250,000");
        row(2, "جمع دارايي ها", " 1,650,000", " 1,250,000");
        row(2, "حسابهاي پرداختني", " 120,000", "-");
        row(2, "سرمايه", " 1,000,000", " 1,000,000");
        row(2, "سود انباشته", " 250,000", "-");
        row(2, "جمع حقوق صاحبان سهام", " 1,250,000", " 1,000,000");
        row(2, "سود (زيان) سال", " 280,000", " 250,000");
        row(2, "جمع بدهي ها و حقوق صاحبان سهام", " 1,650,000", " 1,250,000");
        row(3, "فروش", " 400,000", " 300,000");
        row(3, "هزينه هاي اداري", " ( 120,000 )", " ( 50,000 )");
        row(3, "سود (زيان) خالص", " 280,000", " 250,000");
    }
    void figuresReckoned()
    {
        QFETCH(int, pageNo);
        QFETCH(QString, hint);
        QFETCH(QString, current);
        QFETCH(QString, compare);
        TFin_Evaluation evaluation(booklet);
        evaluation.pLoadBalances();
        const int own = box(pageNo, hint, false);
        const int other = box(pageNo, hint + QStringLiteral(" مقايسه اي"), true);
        QVERIFY(own && other);
        QCOMPARE(evaluation.Calculation_Recursive(own), current);
        QCOMPARE(evaluation.Calculation_Recursive(other), compare);
        QCOMPARE(evaluation.errors(), QStringList());
    }

    // The merge: the memorandum accounts have no row, the receivables read their detail accounts, and the
    // statements are headed by their own names; a second merge adds nothing.
    void mergedOnce()
    {
        QCOMPARE(merged.pages, 35);
        QCOMPARE(value(QStringLiteral(
                           "SELECT count(*) FROM Fin_Components c JOIN Fin_Pages p USING (PageID) WHERE "
                           "p.ReportID = ? AND c.cHint LIKE 'حسابهاي انتظامي%'"),
                       {booklet}),
                 QStringLiteral("0"));
        QCOMPARE(
            value(QStringLiteral("SELECT string_agg(DISTINCT COALESCE(l.CodeFormal, ''), ',') FROM "
                                 "Fin_Calculation l JOIN Fin_Components c USING (ComponentID) JOIN Fin_Pages "
                                 "p ON p.PageID = c.PageID WHERE p.ReportID = ? AND l.CodeMoein = '1201' AND "
                                 "c.IsCompareYear = 0"),
                  {booklet}),
            QStringLiteral(",501,502"));
        QCOMPARE(
            value(QStringLiteral("SELECT string_agg(PageNo || ':' || COALESCE(PageTitle, ''), '|' ORDER BY "
                                 "PageNo) FROM Fin_Pages WHERE ReportID = ? AND PageNo IN (1, 2, 3, 6)"),
                  {booklet}),
            QStringLiteral("1:|2:شرکت نمونه#ترازنامه#سال مالی منتهی به 29 اسفند ماه 1405|3:شرکت نمونه#صورت "
                           "سود و زيان#سال مالی منتهی به 29 اسفند ماه 1405|6:"));
        TFinMergeResult again;
        QVERIFY(pCreateDefaultBooklet(booklet, fDefaultBookletTemplate(booklet), &again));
        QCOMPARE(again.pages + again.elements + again.sums + again.lines, 0);
    }

    // A long chart's balance sheet is laid out closer so it stays above the page's foot, down to rows of
    // 22 pixels.
    void longChartCloser_data()
    {
        QTest::addColumn<int>("accounts");
        QTest::addColumn<int>("step");
        QTest::newRow("short") << 5 << 28;
        QTest::newRow("long") << 20 << 23;
        QTest::newRow("too long") << 40 << 22;
    }
    void longChartCloser()
    {
        QFETCH(int, accounts);
        QFETCH(int, step);
        TFinChartGroup group{QStringLiteral("دارايي"), false, false, {}};
        for (int i = 10; i < 10 + accounts; ++i)
            group.accounts << TFinChartAccount{
                QString::number(i), QStringLiteral("حساب %1").arg(i), {QStringLiteral("%101").arg(i)}};
        QList<int> tops;
        for (const TFinComponent &c : fDefaultBookletTemplate({group}, QStringLiteral("الف#ب#ج")).components)
            if (c.PageNo == 2 && c.cCaption.startsWith(QStringLiteral("حساب "))) tops << c.cTop;
        QCOMPARE(tops.size(), accounts);
        QCOMPARE(tops[1] - tops[0], step);
    }

    // The print heads the statements as the designer does, and their year columns with the years.
    void printedAsShown()
    {
        ReportEngine print;
        QString error;
        QVERIFY2(fBuildBookletPrint(print, booklet, &error), qPrintable(error));
        QCOMPARE(print.prepare(), 35);
        const QStringList sheet = print.pageTexts(1);
        QVERIFY(sheet.contains(QStringLiteral("شرکت نمونه\nترازنامه\nسال مالی منتهی به 29 اسفند ماه 1405")));
        QCOMPARE(sheet.count(QStringLiteral("1405")), 2); // one heading a side
        QCOMPARE(sheet.count(QStringLiteral("1404")), 2);
        QVERIFY(!sheet.join(u' ').contains(QStringLiteral("13X")));
        QCOMPARE(sheet.count(QStringLiteral(" 1,650,000")), 3); // the current assets, both sides' totals
        QVERIFY(print.pageTexts(5).contains(QStringLiteral(
            "شرکت نمونه\nیادداشتهای توضیحی صورتهای مالی\nسال مالی منتهی به 29 اسفند ماه 1405\n")));
    }
};

QTEST_MAIN(tst_DefaultBooklet)
#include "tst_defaultbooklet.moc"
