#include "GroupReportsFixture.h"
#include "PdfText.h"
#include "TestDatabase.h"
#include "UserRoles.h"
#include "controls/MyEdit.h"
#include "data/Session.h"
#include "reports/Unit_Arm_ReportBookLegal.h"

#include <QComboBox>
#include <QTemporaryDir>
#include <QTest>

using namespace UserRoles;
using namespace GroupReportsFixture;

namespace {
// The book's rows per Kol as the session's user reads them: "code debit credit" by code, the journal's
// lines or the general ledger's total rows.
QString bookKols(int kind)
{
    QString shown;
    const QString error = fUserMessage(
        QStringLiteral(
            "SELECT string_agg(CodeTotal || ' ' || d || ' ' || c, ' | ' ORDER BY CodeTotal COLLATE \"C\") "
            "FROM "
            "(SELECT CodeTotal, sum(Debtor)::numeric(19,0) AS d, sum(Creditor)::numeric(19,0) AS c "
            "FROM dbo.Fun_Arm_BookLegal(1, ?, ?, 2, 26, ?, 0) WHERE IndexKind = ? AND "
            "(CASE WHEN ? = 0 THEN DocumentNo IS NOT NULL ELSE DocumentNo IS NULL END) "
            "GROUP BY CodeTotal) b"),
        {Session.UserCode, Year, kind, kind, kind}, &shown);
    return error.isEmpty() ? shown : error;
}
} // namespace

// The group's legal books: the journal and the general ledger of the group's summary vouchers in the head's
// chart equal a sum of the lines written apart from them; a member's line without a link stands as a fault
// account; a branch hidden from the user leaves its lines out of both books and their print.
class tst_GroupLegalBooks : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { pSetUp(); }

    void cleanupTestCase() { pTearDown(); }

    void booksEqualTheLines_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("expected");
        // Written out once, so that the hand sum itself is seen to be what the fixture means.
        const QString all = QStringLiteral("*3-1102 250 0 | 11 1400 320 | 12 70 1400");
        const QString seen = QStringLiteral("*3-1102 250 0 | 11 1400 250 | 12 0 1400");
        QTest::newRow("journal, accountant") << Accountant << 0 << all;
        QTest::newRow("general ledger, accountant") << Accountant << 1 << all;
        QTest::newRow("journal, branch hidden") << Viewer << 0 << seen;
        QTest::newRow("general ledger, branch hidden") << Viewer << 1 << seen;
    }

    void booksEqualTheLines()
    {
        QFETCH(int, user);
        QFETCH(int, kind);
        QFETCH(QString, expected);
        pRestoreInstallation();
        QCOMPARE(fHandKols(user == Viewer), expected);
        pAs(user);
        QCOMPARE(bookKols(kind), expected);
    }

    // A member's user is not the head's: the head's books are refused.
    void memberRefused()
    {
        pRestoreInstallation();
        pAddUser(7, QStringLiteral("عضو"), Password, {497}, 2);
        pAs(7, 2);
        QCOMPARE(bookKols(0), QStringLiteral("کاربر نامعتبر است"));
    }

    // The printed books read back: the fault account by name, the carried totals of the one page, and no
    // trace of the hidden branch's amount.
    void printedBooks_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<int>("book");
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QStringList>("absent");
        QTest::newRow("journal") << Accountant << 0
                                 << QStringList{QStringLiteral("گزارش دفتر روزنامه"),
                                                QStringLiteral("فاقد پیوند"), QStringLiteral("1102"),
                                                QStringLiteral("1,720")}
                                 << QStringList{};
        QTest::newRow("journal, branch hidden")
            << Viewer << 0 << QStringList{QStringLiteral("1,650")} << QStringList{QStringLiteral("1,720")};
        QTest::newRow("general ledger") << Accountant << 1
                                        << QStringList{QStringLiteral("گزارش دفتر کل"),
                                                       QStringLiteral("فاقد پیوند"), QStringLiteral("1,080")}
                                        << QStringList{};
    }

    void printedBooks()
    {
        QFETCH(int, user);
        QFETCH(int, book);
        QFETCH(QStringList, present);
        QFETCH(QStringList, absent);
        pAs(user);
        Session.FiscalYearStart = Year;
        Session.AccLenTotal = 2;
        TForm_Arm_ReportBookLegal form;
        form.ComboBox_Report->setCurrentIndex(book);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("book.pdf"));
        QString error;
        QVERIFY2(form.fExportPdf(pdf, &error), qPrintable(error));
        const QString text = fPdfText(pdf);
        QVERIFY(!text.isEmpty());
        for (const QString &p : present)
            QVERIFY2(text.contains(fFoldedText(p)), qPrintable(p));
        for (const QString &a : absent)
            QVERIFY2(!text.contains(fFoldedText(a)), qPrintable(a));
    }
};

QTEST_MAIN(tst_GroupLegalBooks)
#include "tst_grouplegalbooks.moc"
