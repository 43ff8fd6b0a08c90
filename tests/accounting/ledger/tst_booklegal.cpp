#include "../vouchers/SummaryTestSupport.h"
#include "FormMessages.h"
#include "PdfText.h"
#include "TestDatabase.h"
#include "controls/MyEdit.h"
#include "data/Session.h"
#include "forms/ScriptedResponder.h"
#include "ledger/Unit_Acc_BookLegal.h"
#include "text/Money.h"
#include "vouchers/Unit_Acc_DocumentTotal.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

// The legal books: the journal against a trial balance written apart from it, the page references, the
// general ledger's totals, and the printed journal's carried totals read back from the PDF.
namespace {
using namespace SummaryTest;

// The book's rows of one kind as "DocumentNo Kol Debtor Creditor PageNo DOCKind" lines.
QString book(int kind, int rowsPerPage)
{
    return value(
        QStringLiteral(
            "SELECT string_agg(concat_ws(' ', coalesce(DocumentNo, '-'), coalesce(CodeTotal, '-'), "
            "Debtor::numeric(19,2), Creditor::numeric(19,2), coalesce(PageNo, '-'), coalesce(DOCKind, 0)), "
            "' | ' ORDER BY AutoNumber) FROM dbo.Fun_Acc_BookLegal(1, 1, ?, 2, ?, ?, 0) WHERE IndexKind = ?"),
        {Year, rowsPerPage, kind, kind});
}

// Per Kol "code debit credit" of the journal, and of the final vouchers straight from their lines.
const QString JournalPerKol = QStringLiteral(
    "SELECT string_agg(CodeTotal || ' ' || d || ' ' || c, ' | ' ORDER BY CodeTotal) FROM (SELECT CodeTotal, "
    "sum(Debtor)::numeric(19,4) AS d, sum(Creditor)::numeric(19,4) AS c FROM dbo.Fun_Acc_BookLegal(1, 1, ?, "
    "2, "
    "26, 0, 0) WHERE IndexKind = 0 AND DocumentNo IS NOT NULL GROUP BY CodeTotal) b");
const QString TrialBalance = QStringLiteral(
    "SELECT string_agg(CodeTotal || ' ' || d || ' ' || c, ' | ' ORDER BY CodeTotal) FROM (SELECT "
    "k.CodeTotal, "
    "sum(l.Debtor)::numeric(19,4) AS d, sum(l.Creditor)::numeric(19,4) AS c FROM "
    "Tbl_Acc_HeadDocumentAccounting h "
    "JOIN Tbl_Acc_DetailDocumentAccounting l ON l.Company = h.Company AND l.RefRecNo = h.RecNo "
    "JOIN Tbl_Acc_DefineMoein m ON m.Company = l.Company AND m.RecNo = l.RNMoein "
    "JOIN Tbl_Acc_DefineTotal k ON k.Company = m.Company AND k.RecNo = m.RefTotal "
    "WHERE h.Company = 1 AND h.FiscalYear = ? AND h.DocumentStateNo = 4 GROUP BY k.CodeTotal) t");

// The netted form: per Kol "code balance".
QString netted(const QString &perKol)
{
    QStringList out;
    for (const QString &item : perKol.split(QStringLiteral(" | "))) {
        const QStringList p = item.split(u' ');
        out << p.value(0) + u' ' +
                   value(QStringLiteral("SELECT (?::numeric - ?::numeric)::text"), {p.value(1), p.value(2)});
    }
    return out.join(QStringLiteral(" | "));
}

// A busy year: 30 days of three vouchers each, amounts with decimals, summarised day by day.
bool fBusyYear()
{
    int no = 0;
    for (int day = 1; day <= 30; ++day)
        for (int i = 0; i < 3; ++i) {
            const QString amount = QStringLiteral("%1.%2").arg(1000 * day + 7 * i).arg(i * 25);
            const QString date = QStringLiteral("1403/01/%1").arg(day, 2, 10, QLatin1Char('0'));
            if (!fFinalVoucher(++no, date, 100, 0,
                               {{1 + i % 3, amount, "0"}, {1 + (i + 1) % 3, "0", amount}}))
                return false;
        }
    return fIssueDocumentTotal(2, 0, 1, no, {}, nullptr) == 30;
}

// The amounts of the printed lines that carry totals in (or out), each line's sorted.
QList<QList<Money>> carried(const QStringList &lines, bool in)
{
    static const QRegularExpression number(QStringLiteral("[0-9][0-9,]*(\\.[0-9]+)?"));
    const QString carriedIn = fFoldedText(QStringLiteral("منقول"));
    const QString carriedOut = fFoldedText(QStringLiteral("نقل"));
    const QString separator = fFoldedText(QStringLiteral("اسناد"));
    QList<QList<Money>> found;
    for (const QString &line : lines) {
        const bool isIn = line.contains(carriedIn);
        const bool isOut = !isIn && line.contains(carriedOut) && !line.contains(separator);
        if (in ? !isIn : !isOut) continue;
        QList<Money> amounts;
        for (auto m = number.globalMatch(line); m.hasNext();)
            amounts << Money::fromText(m.next().captured(0).remove(u',')).value_or(Money());
        std::sort(amounts.begin(), amounts.end());
        found << amounts;
    }
    return found;
}
} // namespace

class tst_BookLegal : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(fSetUp()); }
    void cleanupTestCase() { TestDatabase::pDrop(); }
    void init() { QVERIFY(fEmpty()); }

    // Ordinary vouchers: the journal's sides per Kol equal the trial balance; with the opening and closing
    // vouchers netted, the balances per Kol still do.
    void journalMatchesTrialBalance_data()
    {
        QTest::addColumn<bool>("openingAndClosing");
        QTest::newRow("ordinary vouchers") << false;
        QTest::newRow("opening and closing vouchers") << true;
    }

    void journalMatchesTrialBalance()
    {
        QFETCH(bool, openingAndClosing);
        QVERIFY(fBusyYear());
        if (openingAndClosing) {
            QVERIFY(fFinalVoucher(91, "1403/12/29", 103, 0,
                                  {{1, "500.75", "0"}, {1, "0", "100"}, {2, "0", "400.75"}}));
            QVERIFY(fFinalVoucher(92, "1403/12/29", 102, 2, {{2, "400.75", "0"}, {1, "0", "400.75"}}));
            QVERIFY(
                run(QStringLiteral("INSERT INTO Tbl_Acc_DocumentTotal (RecNo, Company, FiscalYear, "
                                   "DocumentNo, DocumentDate, StartNo, EndNo, CountDocument, SystemDocument) "
                                   "VALUES (101, 1, ?, 31, '1403/12/29', 91, 91, 1, 0), (102, 1, ?, 32, "
                                   "'1403/12/29', 92, 92, 1, 2)"),
                    {Year, Year}));
        }
        const QString journal = value(JournalPerKol, {Year});
        const QString trial = value(TrialBalance, {Year});
        QVERIFY(!trial.isEmpty());
        QCOMPARE(openingAndClosing ? netted(journal) : journal, openingAndClosing ? netted(trial) : trial);
    }

    // The rows of a small year: sides, the opening net, separators counted in the pages, the closing
    // summary netted at the end without the separator before it; the ledger's rows and totals per Kol.
    void bookRows()
    {
        QVERIFY(fFinalVoucher(1, "1403/01/01", 103, 0, {{1, "1000", "0"}, {2, "0", "1000"}}));
        QVERIFY(fFinalVoucher(2, "1403/01/05", 100, 0, {{1, "100.5", "0"}, {3, "0", "100.5"}}));
        QVERIFY(fFinalVoucher(3, "1403/12/29", 102, 2,
                              {{2, "1000", "0"}, {3, "100.5", "0"}, {1, "0", "1100.5"}}));
        QCOMPARE(fIssueDocumentTotal(3, 0, 1, 3, {}, nullptr), 3);
        QCOMPARE(book(0, 3),
                 QStringLiteral("1 11 1000.00 0.00 1 1 | 1 21 0.00 1000.00 1 1 | - - 0.00 0.00 - 0 | "
                                "2 11 100.50 0.00 2 1 | 2 31 0.00 100.50 2 1 | - - 0.00 0.00 - 0 | "
                                "3 21 1000.00 0.00 3 2 | 3 31 100.50 0.00 3 2 | 3 11 0.00 1100.50 3 2"));
        QCOMPARE(book(1, 3),
                 QStringLiteral("1 11 1000.00 0.00 1 0 | 2 11 100.50 0.00 2 0 | 3 11 0.00 1100.50 3 0 | "
                                "- 11 1100.50 1100.50 - 0 | 1 21 0.00 1000.00 1 0 | "
                                "3 21 1000.00 0.00 3 0 | - 21 1000.00 1000.00 - 0 | "
                                "2 31 0.00 100.50 2 0 | 3 31 100.50 0.00 3 0 | - 31 100.50 100.50 - 0"));
    }

    // A year without summary vouchers has empty books; the printed journal is its headers alone.
    void emptyYear()
    {
        QVERIFY(fFinalVoucher(1, "1403/01/05", 100, 0, {{1, "5", "0"}, {3, "0", "5"}}));
        QCOMPARE(book(0, 26), QString());
        QCOMPARE(book(1, 26), QString());
        TForm_Acc_ReportBookLegal form;
        QTemporaryDir dir;
        QString error;
        QVERIFY2(form.fExportPdf(dir.filePath(QStringLiteral("empty.pdf")), &error), qPrintable(error));
        const QString text = fPdfText(dir.filePath(QStringLiteral("empty.pdf")));
        QVERIFY(text.contains(fFoldedText(QStringLiteral("گزارش دفتر روزنامه"))));
        QVERIFY(!text.contains(fFoldedText(QStringLiteral("منقول"))));
    }

    // The rows-per-page check of the window.
    void rowsPerPage_data()
    {
        QTest::addColumn<QString>("rows");
        QTest::addColumn<QString>("message");
        const QString range = QStringLiteral("تعداد سطرها بايد بزرگتر از 22 و کوچکتر از 30 باشد.");
        QTest::newRow("22") << "22" << QString();
        QTest::newRow("30") << "30" << QString();
        QTest::newRow("21") << "21" << range;
        QTest::newRow("31") << "31" << range;
        QTest::newRow("empty") << "" << QStringLiteral("لطفا تعداد سطرها را وارد کنيد.");
    }

    void rowsPerPage()
    {
        QFETCH(QString, rows);
        QFETCH(QString, message);
        ScriptedResponder::start();
        QCOMPARE(fRowsPerPageError(rows), !message.isEmpty());
        QCOMPARE(fShownMessages().join(u'|'), message);
        ScriptedResponder::stop();
    }

    // The printed books read back: every page carries in what the pages before it hold (in the general
    // ledger, of its account) and carries out that plus its own rows, whose sums come from the function apart
    // from the print; a general-ledger page that ends its account shows the balance instead.
    void printedBookCarriesTotals_data()
    {
        QTest::addColumn<int>("book");
        QTest::addColumn<QString>("pagesSql"); // per page "account debit credit ends"
        QTest::newRow("journal")
            << 0
            << "SELECT string_agg('-' || ' ' || d || ' ' || c || ' false', '|' ORDER BY pg) "
               "FROM (SELECT pg, sum(Debtor) AS d, sum(Creditor) AS c FROM (SELECT "
               "(row_number() OVER (ORDER BY coalesce(DOCKind, 1), AutoNumber) - 1) / ? AS "
               "pg, Debtor, Creditor FROM dbo.Fun_Acc_BookLegal(1, 1, ?, 2, ?, 0, 0) WHERE "
               "IndexKind = 0) r GROUP BY pg) s";
        QTest::newRow("general ledger")
            << 1
            << "SELECT string_agg(CodeTotal || ' ' || d || ' ' || c || ' ' || ends, '|' ORDER BY CodeTotal, "
               "kp) "
               "FROM (SELECT CodeTotal, kp, coalesce(sum(Debtor) FILTER (WHERE NOT total), 0) AS d, "
               "coalesce(sum(Creditor) FILTER (WHERE NOT total), 0) AS c, bool_or(total) AS ends FROM "
               "(SELECT "
               "CodeTotal, DocumentNo IS NULL AS total, Debtor, Creditor, (row_number() OVER (PARTITION BY "
               "CodeTotal ORDER BY DocumentNo IS NULL, DocumentDate, DocumentNo::integer, AutoNumber) - 1) / "
               "? "
               "AS kp FROM dbo.Fun_Acc_BookLegal(1, 1, ?, 2, ?, 1, 0) WHERE IndexKind = 1) r "
               "GROUP BY CodeTotal, kp) s";
    }

    void printedBookCarriesTotals()
    {
        QFETCH(int, book);
        QFETCH(QString, pagesSql);
        QVERIFY(fBusyYear());
        const int rows = 22;
        TForm_Acc_ReportBookLegal form;
        form.ComboBox_Report->setCurrentIndex(book);
        form.MyEdit_Row->setText(QString::number(rows));
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("book.pdf"));
        QString error;
        QVERIFY2(form.fExportPdf(pdf, &error), qPrintable(error));
        QProcess reader;
        reader.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-enc"),
                                                   QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
        QVERIFY(reader.waitForFinished(30000) && reader.exitCode() == 0);
        const QStringList pages =
            QString::fromUtf8(reader.readAllStandardOutput()).split(u'\f', Qt::SkipEmptyParts);
        const QStringList expectedPages = value(pagesSql, {rows, Year, rows}).split(u'|');
        QCOMPARE(pages.size(), expectedPages.size());
        QVERIFY(pages.size() > 3);
        Money debit, credit;
        QString account;
        auto expected = [&] {
            QList<Money> amounts;
            for (const Money &m : {debit, credit})
                if (!m.isZero()) amounts << m;
            std::sort(amounts.begin(), amounts.end());
            return amounts;
        };
        for (int i = 0; i < pages.size(); ++i) {
            const QStringList page = expectedPages.at(i).split(u' ');
            if (page.at(0) != account) debit = credit = Money();
            account = page.at(0);
            const QStringList lines = fFoldedText(pages.at(i)).split(u'\n');
            const QList<QList<Money>> in = carried(lines, true);
            QCOMPARE(in.size(), 1);
            QCOMPARE(in.first(), expected());
            debit += *Money::fromText(page.at(1));
            credit += *Money::fromText(page.at(2));
            const QList<QList<Money>> out = carried(lines, false);
            if (page.at(3) == QLatin1String("true")) {
                QCOMPARE(out.size(), 0);
                continue;
            }
            QCOMPARE(out.size(), 1);
            QCOMPARE(out.first(), expected());
        }
    }
};

QTEST_MAIN(tst_BookLegal)
#include "tst_booklegal.moc"
