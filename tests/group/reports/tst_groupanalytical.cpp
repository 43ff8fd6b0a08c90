#include "GroupReportsFixture.h"
#include "TestDatabase.h"
#include "UserRoles.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "reports/Unit_Arm_AnalyticalReport.h"

#include <QFile>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTest>

using namespace UserRoles;
using namespace GroupReportsFixture;

namespace {
const QString Fault = QStringLiteral("*** فاقد پیوند کدینگ استاندارد ***");

// The group's analytical report per Kol as the session's user runs it: "code debit credit" by code, a fault
// row as "*" (its code empty, named as the fault).
QString reportKols()
{
    TAnalyticalOptions options;
    options.levels = {1};
    options.startDate = QStringLiteral("1403/01/01");
    options.endDate = QStringLiteral("1403/12/29");
    options.group = true;
    DataSet rows;
    pOpenAnalyticalReport(rows, options);
    QStringList out;
    // The six-column layout always carries the opening balance, and its title says so.
    if (!rows.isEmpty() &&
        rows.asString(QStringLiteral("Title")) != QStringLiteral("گزارش تحلیلی شش ستونی با ابتدای دوره"))
        return QStringLiteral("title: ") + rows.asString(QStringLiteral("Title"));
    for (rows.first(); !rows.eof(); rows.next()) {
        const QString code = rows.asString(QStringLiteral("Code10"));
        if (code.isEmpty() && rows.asString(QStringLiteral("Name10")) != Fault)
            return QStringLiteral("no fault name");
        out << (code.isEmpty() ? QStringLiteral("*") : code) + u' ' +
                   QString::number(rows.value(QStringLiteral("Debtor")).toDouble(), 'f', 0) + u' ' +
                   QString::number(rows.value(QStringLiteral("Creditor")).toDouble(), 'f', 0);
    }
    std::sort(out.begin(), out.end());
    return out.join(QStringLiteral(" | "));
}

// The hand sum in the same form.
QString handKols(bool hideBranch)
{
    QStringList out = fHandKols(hideBranch).split(QStringLiteral(" | "));
    for (QString &item : out)
        if (item.startsWith(u'*')) item = u'*' + item.mid(item.indexOf(u' '));
    std::sort(out.begin(), out.end());
    return out.join(QStringLiteral(" | "));
}
} // namespace

// The group's analytical report and its statement of sales file: the trial balance over the company and its
// members in the head's chart equals a sum of the lines written apart from it, a member's line without a
// link kept on a fault row, the hidden branch left out; the file's counterparties come from every company
// of the group, the same party of two companies on one line.
class tst_GroupAnalytical : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        pSetUp();
        // The same person in the head and in member 2, credited on each company's own type-4 Moein 12.
        QVERIFY(fRun(QStringLiteral(
            "UPDATE Tbl_Acc_DefineMoein SET MoeinType = 4 WHERE Company IN (1, 2) AND RecNo = 12;"
            "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona, FamilyPersona, "
            "Nationality, NationalCode, Address, PostalCode) VALUES "
            "(1, 21, '100', 'علی', 'رضایی', 1, '0012345678', 'تهران', '1111111111'),"
            "(2, 31, '100', 'علی', 'رضایی', 1, '0012345678', 'تهران', '1111111111'),"
            "(2, 32, '101', 'مینا', 'کاظمی', 1, '0012345679', 'قم', '123')")));
        QVERIFY(fDefinite(2, 5, 5, QStringLiteral("1403/06/01"), {{10, 500, 0}, {12, 0, 500, 31}}));
        QVERIFY(fDefinite(1, 6, 6, QStringLiteral("1403/06/02"), {{10, 300, 0}, {12, 0, 300, 21}}));
        QVERIFY(fDefinite(2, 7, 7, QStringLiteral("1403/06/03"), {{10, 40, 0}, {12, 0, 40, 32}}));
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Acc_DefineMoein SET RefMasterCompany = 1, RefMasterKey = 12 "
                                    "WHERE Company = 2 AND RecNo = 12")));
    }

    void cleanupTestCase() { pTearDown(); }

    void reportEqualsTheLines_data()
    {
        QTest::addColumn<int>("user");
        QTest::newRow("accountant") << Accountant;
        QTest::newRow("branch hidden") << Viewer;
    }

    void reportEqualsTheLines()
    {
        QFETCH(int, user);
        pRestoreInstallation();
        const QString expected = handKols(user == Viewer);
        QVERIFY(expected.contains(u'*'));
        pAs(user);
        QCOMPARE(reportKols(), expected);
    }

    // The file: one line for the person of two companies (300 + 500), none for member 2's person with a
    // short postal code, who stands in the error rows; DISK.TXT read back as UTF-16.
    void statementOfSales()
    {
        pAs(Accountant);
        const QList<TReportTaskRow> rows =
            fReportTaskRows(QStringLiteral("1403/01/01"), QStringLiteral("1403/12/29"),
                            QStringLiteral("dbo.Fun_Arm_ReportTask"));
        QCOMPARE(rows.size(), 1);
        QTemporaryDir dir;
        QString error;
        const QString text = dir.filePath(QStringLiteral("DISK.TXT"));
        QVERIFY2(fWriteReportTask(rows, dir.filePath(QStringLiteral("Wh2.dbf")), text, &error),
                 qPrintable(error));
        QFile file(text);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY(bytes.startsWith("\xFF\xFE"));
        QStringDecoder utf16(QStringDecoder::Utf16);
        QCOMPARE(QString(utf16.decode(bytes)),
                 QStringLiteral("2|0012345678|-----------|علی رضایی|تهران|1111111111|800\r\n"));
        QString faults;
        QCOMPARE(fUserMessage(QStringLiteral(
                                  "SELECT string_agg(CodeCompany || ':' || SumCreditor::numeric(19,0) || ':' "
                                  "|| Fault, ' ') FROM dbo.Fun_Arm_ReportTask(1, '1403/01/01', "
                                  "'1403/12/29') WHERE Fault <> ''"),
                              {}, &faults),
                 QString());
        QCOMPARE(faults, QStringLiteral("101:40:کد پستی"));
        pAs(Viewer);
        QCOMPARE(fUserMessage(QStringLiteral(
                     "SELECT count(*) FROM dbo.Fun_Arm_ReportTask(2, '1403/01/01', '1403/12/29')")),
                 QStringLiteral("کاربر نامعتبر است"));
    }
};

QTEST_MAIN(tst_GroupAnalytical)
#include "tst_groupanalytical.moc"
