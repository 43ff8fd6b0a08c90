#include "PdfText.h"
#include "TestDatabase.h"
#include "UserRoles.h"
#include "VoucherTestSupport.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "forms/ScriptedResponder.h"
#include "text/Unit_Numbers.h"
#include "vouchers/Unit_Acc_DocumentForPrint.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QToolButton>

// The voucher print: the rows by the chosen levels and order, the run totals, and the printed voucher.
namespace {
using namespace VoucherTest;

// "DocumentNo/Code1/Debtor1/Creditor1" per print row.
QString fSummary(const DataSet &rows)
{
    QStringList lines;
    for (int row = 0; row < rows.recordCount(); ++row)
        lines << QStringList{rows.valueAt(row, "DocumentNo").toString(),
                             rows.valueAt(row, "Code1").toString(), rows.valueAt(row, "Debtor1").toString(),
                             rows.valueAt(row, "Creditor1").toString()}
                     .join(u'/');
    return lines.join(u';');
}

VoucherPrintOptions fOptions(const QList<int> &positions, int order)
{
    VoucherPrintOptions o;
    for (int level = 0; level < 5; ++level)
        o.position[level] = positions.value(level);
    o.order = VoucherPrintOptions::Order(order);
    return o;
}
} // namespace

class tst_DocumentPrint : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        Session.CompanyTitle = QStringLiteral("شرکت نمونه");
        pSetRightsLookup([](int, int, int) { return true; });
        QVERIFY(fSetUpYear());
        QVERIFY(fSetUpKolChart());
        // Voucher 7 of 1403: two debit lines of one Kol, a line whose Moein is gone, two credit lines;
        // voucher 8 of 1403; and a voucher of 1402 with the same reference number 7.
        const QString head = QStringLiteral(
            "INSERT INTO Tbl_Acc_HeadDocumentAccounting (Company, RecNo, FiscalYear, DocumentNo, AdvertNo, "
            "DaysNo, DocumentDate, DocumentStateNo, IssuantID, CodeDocumentSpecies) VALUES (1, %1, '%2', %3, "
            "%4, "
            "1, '%5', 1, 1, 100)");
        const QString line =
            QStringLiteral("INSERT INTO Tbl_Acc_DetailDocumentAccounting (Company, DRecNo, RefRecNo, Row, "
                           "RNMoein, CodeMoein, "
                           "Des, Debtor, Creditor) VALUES (1, %1, %2, %3, %4, '%5', 'شرح %3', %6, %7)");
        QVERIFY(run(head.arg(1).arg(Year).arg(7).arg(7).arg("1403/02/01")));
        QVERIFY(run(head.arg(2).arg(Year).arg(8).arg(8).arg("1403/02/02")));
        QVERIFY(run(head.arg(3).arg("1402/01/01").arg(3).arg(7).arg("1402/05/01")));
        QVERIFY(run(line.arg(1).arg(1).arg(1).arg(10).arg("1101").arg("333333.333").arg(0)));
        QVERIFY(run(line.arg(2).arg(1).arg(2).arg(10).arg("1101").arg(1000).arg(0)));
        QVERIFY(run(line.arg(3).arg(1).arg(3).arg(11).arg("1201").arg(0).arg("334333.333")));
        QVERIFY(run(line.arg(4).arg(1).arg(4).arg(999).arg("9999").arg(5).arg(0)));
        QVERIFY(run(line.arg(5).arg(1).arg(5).arg(11).arg("1201").arg(0).arg(5)));
        QVERIFY(run(line.arg(6).arg(2).arg(1).arg(10).arg("1101").arg(50).arg(0)));
        QVERIFY(run(line.arg(7).arg(2).arg(2).arg(11).arg("1201").arg(0).arg(50)));
        QVERIFY(run(line.arg(8).arg(3).arg(1).arg(10).arg("1101").arg(111).arg(0)));
        QVERIFY(run(line.arg(9).arg(3).arg(2).arg(11).arg("1201").arg(0).arg(111)));
        ScriptedResponder::start();
    }
    void cleanupTestCase()
    {
        ScriptedResponder::stop();
        UserRoles::pDropRoles();
        TestDatabase::pDrop();
    }

    // Priorities become dense ranks in position order; two levels at one position are refused.
    void ranks_data()
    {
        QTest::addColumn<QList<int>>("positions");
        QTest::addColumn<QList<int>>("ranks");
        QTest::newRow("defaults") << QList<int>{1, 2, 3, 4, 5} << QList<int>{0, 1, 2, 3, 4};
        QTest::newRow("detail second, Moein third") << QList<int>{1, 3, 2, 0, 0} << QList<int>{0, 2, 1};
        QTest::newRow("gaps close up") << QList<int>{1, 0, 3, 0, 5} << QList<int>{0, 2, 4};
        QTest::newRow("duplicate") << QList<int>{1, 1, 3, 4, 5} << QList<int>{-1};
    }
    void ranks()
    {
        QFETCH(QList<int>, positions);
        QFETCH(QList<int>, ranks);
        QList<VoucherPrintLevel> found;
        const bool ok = fVoucherPrintRanks(fOptions(positions, 0), &found);
        QCOMPARE(ok, ranks != QList<int>{-1});
        if (!ok) return;
        QList<int> levels;
        for (VoucherPrintLevel level : found)
            levels << int(level);
        QCOMPARE(levels, ranks);
    }

    // Rows of the vouchers of the year asked for, in voucher order; the first row of each run of one
    // voucher, side and Kol holds the run's total, and a line without its Moein is printed.
    void printRows_data()
    {
        QTest::addColumn<QString>("fiscalYear");
        QTest::addColumn<QList<int>>("advertNos");
        QTest::addColumn<QList<int>>("positions");
        QTest::addColumn<int>("order");
        QTest::addColumn<QString>("summary");
        const QList<int> all{1, 2, 3, 4, 5};
        QTest::newRow("every line, line order")
            << Year << QList<int>{7} << all << 0
            << "7/11/334333.333/0;7/11/1000/0;7/12/0/334333.333;7//5/0;7/12/0/5";
        QTest::newRow("Kol summary by account") << Year << QList<int>{7} << QList<int>{1, 0, 0, 0, 0} << 1
                                                << "7/11/334333.333/0;7//5/0;7/12/0/334338.333";
        QTest::newRow("credit ascending") << Year << QList<int>{7} << QList<int>{1, 2, 0, 0, 0} << 3
                                          << "7/12/0/334338.333;7//5/0;7/11/334333.333/0";
        QTest::newRow("two vouchers by number")
            << Year << QList<int>{8, 7} << QList<int>{1, 0, 0, 0, 0} << 1
            << "7/11/334333.333/0;7//5/0;7/12/0/334338.333;8/11/50/0;8/12/0/50";
        QTest::newRow("the other year's voucher")
            << "1402/01/01" << QList<int>{7} << all << 0 << "3/11/111/0;3/12/0/111";
        QTest::newRow("no such voucher") << Year << QList<int>{99} << all << 0 << "";
    }
    void printRows()
    {
        QFETCH(QString, fiscalYear);
        QFETCH(QList<int>, advertNos);
        QFETCH(QList<int>, positions);
        QFETCH(int, order);
        QFETCH(QString, summary);
        DataSet rows;
        QVERIFY(fOpenVoucherPrintRows(rows, fiscalYear, advertNos, fOptions(positions, order)));
        QCOMPARE(fSummary(rows), summary);
        // The run totals agree with the server's own sums per voucher, side and Kol.
        Money runs, lines;
        for (int row = 0; row < rows.recordCount(); ++row)
            runs += fStrToMoney(rows.valueAt(row, "KolDebtor").toString()) +
                    fStrToMoney(rows.valueAt(row, "KolCreditor").toString());
        for (int advertNo : advertNos)
            lines +=
                fStrToMoney(value(QStringLiteral("SELECT COALESCE(sum(d.Debtor + d.Creditor), 0) FROM "
                                                 "Tbl_Acc_DetailDocumentAccounting d JOIN "
                                                 "Tbl_Acc_HeadDocumentAccounting h ON h.Company = d.Company "
                                                 "AND h.RecNo = d.RefRecNo WHERE h.FiscalYear = ? AND "
                                                 "h.AdvertNo = ?"),
                                  {fiscalYear, advertNo}));
        QCOMPARE(runs, lines);
    }

    // The company's voucher colours reach each print row: the rank-1 level's, the row's deepest level's and
    // the lines'; a summary voucher takes the colours of its own kind.
    void printRowsCarryColours_data()
    {
        QTest::addColumn<QList<int>>("positions");
        QTest::addColumn<int>("summaryNo");
        QTest::addColumn<QString>("colours");
        QTest::newRow("Kol and Moein") << QList<int>{1, 2, 0, 0, 0} << 0 << "101/102/106";
        QTest::newRow("Moein first") << QList<int>{2, 1, 0, 0, 0} << 0 << "102/101/106";
        QTest::newRow("summary") << QList<int>{1, 0, 0, 0, 0} << 5 << "301/301/";
    }
    void printRowsCarryColours()
    {
        QFETCH(QList<int>, positions);
        QFETCH(int, summaryNo);
        QFETCH(QString, colours);
        QVERIFY(run(QStringLiteral("DELETE FROM Acc.Tbl_ColorDocument")));
        QVERIFY(run(
            QStringLiteral("INSERT INTO Acc.Tbl_ColorDocument (Company, IndexKind, Color1, Color2, Color6)"
                           " VALUES (1, 1, 101, 102, 106), (1, 3, 301, 302, NULL)")));
        VoucherPrintOptions options = fOptions(positions, 1);
        options.summaryNo = summaryNo;
        options.summaryDate = QStringLiteral("1403/01/01");
        DataSet rows;
        QVERIFY(fOpenVoucherPrintRows(rows, Year, {7}, options));
        QVERIFY(rows.recordCount() > 0);
        QCOMPARE(QStringList({rows.asString(QStringLiteral("KolColor")),
                              rows.asString(QStringLiteral("LevelColor")),
                              rows.asString(QStringLiteral("LineColor"))})
                     .join(u'/'),
                 colours);
        QVERIFY(run(QStringLiteral("DELETE FROM Acc.Tbl_ColorDocument")));
    }

    // The voucher shown is the voucher printed: its amounts with their decimals and its total in words.
    void printsToPdf_data()
    {
        QTest::addColumn<QString>("fiscalYear");
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QStringList>("absent");
        QTest::newRow("portrait") << Year << false
                                  << QStringList{"333,333.333", "334,338.333", fNumToWords("334338", "Rial"),
                                                 "شرکت نمونه", "شرح 4"}
                                  << QStringList{"111"};
        QTest::newRow("landscape, earlier year")
            << "1402/01/01" << true << QStringList{"111", fNumToWords("111", "Rial")}
            << QStringList{"333333"};
    }
    void printsToPdf()
    {
        QFETCH(QString, fiscalYear);
        QFETCH(bool, landscape);
        QFETCH(QStringList, texts);
        QFETCH(QStringList, absent);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("voucher.pdf"));
        TForm_Acc_DocumentForPrint form;
        form.pManagerForm(fiscalYear, {7});
        (landscape ? form.RadioButton_Landscape : form.RadioButton_Portrait)->setChecked(true);
        ScriptedResponder::clear();
        ScriptedResponder::queueAnswer(pdf);
        form.pConfPrint(1);
        QCOMPARE(ScriptedResponder::shownSummaries().value(0).section(u':', 0, 0),
                 QStringLiteral("PrintDialog"));
        const QString text = fPdfText(pdf).simplified();
        for (const QString &shown : texts)
            QVERIFY2(text.contains(fFoldedText(shown).simplified()), qPrintable(shown + u'\n' + text));
        for (const QString &other : absent)
            QVERIFY2(!text.contains(other), qPrintable(other));
    }

    // Options the window enforces: no line order without the detail level, the summary keeps the Kol
    // only, duplicate priorities stop the print with their message.
    void windowOptions()
    {
        TForm_Acc_DocumentForPrint form;
        form.pManagerForm(Year, {7});
        form.CheckBox_Level[2]->click();
        QVERIFY(!form.RadioButton_Row->isEnabled());
        QVERIFY(form.RadioButton_Account->isChecked());
        form.CheckBox_Brief->click();
        const VoucherPrintOptions brief = form.fOptions();
        QCOMPARE(brief.position, (std::array<int, 5>{1, 0, 0, 0, 0}));
        form.CheckBox_Brief->click();
        form.RadioButton_Priority[1][0]->setChecked(true);
        ScriptedResponder::clear();
        form.pConfPrint(2);
        QCOMPARE(ScriptedResponder::shownTexts(),
                 QStringList{QStringLiteral("الویت تکراری  انتخاب شده است.")});
    }

    // The colour boxes keep the company's colours per print kind: a chosen colour is shown again by the
    // next window of that kind only, a cancelled choice keeps the old one, and "رنگ" clears them.
    void colourBoxes()
    {
        QVERIFY(run(QStringLiteral("DELETE FROM Acc.Tbl_ColorDocument")));
        {
            TForm_Acc_DocumentForPrint form;
            form.pManagerForm(Year, {7});
            for (const auto &[box, answer] : {std::pair{2, "#ff8040"}, {6, "#008080"}, {6, ""}}) {
                ScriptedResponder::queueAnswer(QLatin1String(answer));
                form.Shape_Color[box - 1]->click();
            }
        }
        TForm_Acc_DocumentForPrint voucher;
        voucher.pManagerForm(Year, {7});
        QCOMPARE(voucher.fColor(2), QColor(QStringLiteral("#ff8040")));
        QCOMPARE(voucher.fColor(6), QColor(QStringLiteral("#008080")));
        QVERIFY(!voucher.fColor(1).isValid());
        QVERIFY(voucher.Shape_Color[1]->styleSheet().contains(QStringLiteral("#ff8040")));
        TForm_Acc_DocumentForPrint summary;
        summary.pManagerSummary(Year, {7}, 1, QStringLiteral("1403/02/01"));
        QVERIFY(!summary.fColor(2).isValid());
        voucher.Label_Color->click();
        QVERIFY(!voucher.fColor(2).isValid());
        QVERIFY(voucher.Shape_Color[1]->styleSheet().isEmpty());
    }

    // As users' own roles: colours need the print right, and stay within the user's company.
    void coloursAsUsers_data()
    {
        QTest::addColumn<int>("company");
        QTest::addColumn<QList<int>>("rights");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("allowed");
        const QString insert =
            QStringLiteral("INSERT INTO Acc.Tbl_ColorDocument (Company, IndexKind, Color1) "
                           "VALUES (1, 1, 255) ON CONFLICT (Company, IndexKind) DO UPDATE SET "
                           "Color1 = 255");
        QTest::newRow("printer") << 1 << QList<int>{31} << insert << true;
        QTest::newRow("no print right") << 1 << QList<int>{} << insert << false;
        QTest::newRow("another company's row") << 2 << QList<int>{31} << insert << false;
        QTest::newRow("delete") << 1 << QList<int>{31} << QStringLiteral("DELETE FROM Acc.Tbl_ColorDocument")
                                << false;
    }
    void coloursAsUsers()
    {
        QFETCH(int, company);
        QFETCH(QList<int>, rights);
        QFETCH(QString, sql);
        QFETCH(bool, allowed);
        static int user = 40;
        ++user;
        const QString password = QStringLiteral("Pass 1234!");
        QVERIFY(UserRoles::fRun(QStringLiteral("INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) "
                                               "VALUES (1, 'a'), (2, 'b') ON CONFLICT DO NOTHING")));
        QVERIFY(run(
            QStringLiteral("INSERT INTO Acc.Tbl_ColorDocument (Company, IndexKind, Color1) VALUES (1, 1, 7) "
                           "ON CONFLICT (Company, IndexKind) DO UPDATE SET Color1 = 7")));
        UserRoles::pAddUser(user, QStringLiteral("User %1").arg(user), password, rights, company);
        QCOMPARE(UserRoles::fConnectAs(company, user, password), QString());
        const bool ran = run(sql);
        UserRoles::pRestoreInstallation();
        const QString stored =
            value(QStringLiteral("SELECT Color1 FROM Acc.Tbl_ColorDocument WHERE Company = 1"));
        QCOMPARE(ran && stored == QLatin1String("255"), allowed);
        QCOMPARE(stored, allowed ? QStringLiteral("255") : QStringLiteral("7"));
    }
};

QTEST_MAIN(tst_DocumentPrint)
#include "tst_documentprint.moc"
