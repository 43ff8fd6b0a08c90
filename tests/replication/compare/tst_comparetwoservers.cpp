#include "compare/Unit_Rep_Compare.h"

#include "../TwoServerTest.h"

#include <QCoreApplication>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

namespace {
// Two servers of one company with the same schema and seeds, made apart in a few tables by hand.
const QString Folder = QStringLiteral("/tmp/rc-%1").arg(QCoreApplication::applicationPid());
const QString Main = QStringLiteral("main"), Branch = QStringLiteral("branch");

QSqlDatabase fDb(const QString &server)
{
    return TwoServerTest::fDb(Folder, server);
}
QString fRun(const QString &server, const QString &sql)
{
    return TwoServerTest::fRun(Folder, server, sql);
}

// The tables apart as "table same/different/missing/additional", in table order.
QString fApart(const QList<RepTableSummary> &summary)
{
    QStringList apart;
    for (const RepTableSummary &t : summary)
        if (t.differs() || t.structure != RepStatus::Same || !t.error.isEmpty())
            apart << QStringLiteral("%1 %2/%3/%4/%5%6")
                         .arg(t.name)
                         .arg(t.same)
                         .arg(t.different)
                         .arg(t.missing)
                         .arg(t.additional)
                         .arg(t.structure == RepStatus::Same ? QString() : QStringLiteral(" structure"));
    return apart.join(QStringLiteral(", "));
}

const QString Shared = QStringLiteral(
    "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany, Active) VALUES (1, 'یک', 1), (2, 'دو', 1);"
    "INSERT INTO Tbl_Acc_DefineCostCenter (Company, RecNo, CodeCostCenter, NameCostCenter, Active) VALUES "
    "(1, 21, '21', 'برش', 1), (1, 22, '22', 'رنگ', 1), (1, 23, '23', 'مونتاژ', 1), (2, 24, '24', 'دیگر', 1);"
    "INSERT INTO Tbl_Acc_DefineProject VALUES (1, 31, '31', 'سد');"
    "INSERT INTO Tbl_Clr_DefineObject (Company, RecNo, CodeObject, NameObject, RNScruple) VALUES "
    "(1, 13, 'C1', 'میز', 101), (1, 14, 'C2', 'صندلی', 101)");
} // namespace

// The comparison over every comparable table of two servers: the structure of each table, then its rows
// counted by key as the same, different, missing on the other server and additional there. Another
// company's rows never count; mending from the summary brings the other server level, kind by kind.
class tst_CompareTwoServers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        const QString dbsetup =
            QCoreApplication::applicationDirPath() + QStringLiteral("/../tools/tarvanel-dbsetup");
        QVERIFY(TwoServerTest::fServers({QStringLiteral("start"), Folder, dbsetup}));
        for (const QString &server : {Main, Branch})
            QCOMPARE(fRun(server, Shared), QString());
    }
    void cleanupTestCase()
    {
        for (const QString &server : {Main, Branch, QString(Branch + u'!')})
            QSqlDatabase::removeDatabase(server);
        QVERIFY(TwoServerTest::fServers({QStringLiteral("stop"), Folder}));
    }

    // Three tables made apart name exactly those three with their counts; the same data compares equal.
    void everyTableNamesTheThreeApart()
    {
        QString error;
        QList<RepTableSummary> summary = fCompareTables(Main, Branch, 1, {}, &error);
        QCOMPARE(error, QString());
        QVERIFY2(summary.size() > 15, qPrintable(QString::number(summary.size())));
        QCOMPARE(fApart(summary), QString());
        // A row changed, a row gone and a row of another company changed (which does not count); a row
        // added and one of another company; a NULL against a value (a difference).
        QCOMPARE(
            fRun(Branch,
                 QStringLiteral(
                     "UPDATE Tbl_Acc_DefineCostCenter SET NameCostCenter = 'برش دو' WHERE RecNo = 21;"
                     "DELETE FROM Tbl_Acc_DefineCostCenter WHERE RecNo = 23;"
                     "UPDATE Tbl_Acc_DefineCostCenter SET NameCostCenter = 'سایر' WHERE RecNo = 24;"
                     "INSERT INTO Tbl_Acc_DefineProject VALUES (1, 32, '32', 'پل'), (2, 33, '33', 'راه');"
                     "UPDATE Tbl_Clr_DefineObject SET CodeSpecialObject = 'x' WHERE RecNo = 13")),
            QString());
        summary = fCompareTables(Main, Branch, 1, {}, &error);
        QCOMPARE(error, QString());
        QCOMPARE(fApart(summary),
                 QStringLiteral("tbl_acc_definecostcenter 1/1/1/0, tbl_acc_defineproject 1/0/0/1, "
                                "tbl_clr_defineobject 1/1/0/0"));
        // The chooser's tables only.
        QCOMPARE(fApart(fCompareTables(Main, Branch, 1, {1009}, &error)),
                 QStringLiteral("tbl_acc_definecostcenter 1/1/1/0"));
        QCOMPARE(fCompareTables(Main, Branch, 1, {1009}, &error).size(), 1);
    }

    // A column only on one side: the table's structure differs, its rows are not compared.
    void structureApartIsNotComparedByRows()
    {
        QCOMPARE(fRun(QString(Branch + u'!'),
                      QStringLiteral("ALTER TABLE Tbl_Acc_DefineProject ADD COLUMN Extra numeric(18,3)")),
                 QString());
        QString error;
        const QList<RepTableSummary> summary = fCompareTables(Main, Branch, 1, {1016}, &error);
        QCOMPARE(error, QString());
        QCOMPARE(summary.size(), 1);
        QCOMPARE(summary.first().structure, RepStatus::Different);
        QVERIFY(!summary.first().compared);
        QStringList columns;
        for (const RepColumnPair &c : summary.first().columns)
            if (c.status != RepStatus::Same)
                columns << QStringLiteral("%1 %2 %3").arg(int(c.status)).arg(c.second.name, c.second.type);
        QCOMPARE(columns.join(u','), QStringLiteral("3 extra numeric(18,3)"));
        QCOMPARE(fRun(QString(Branch + u'!'),
                      QStringLiteral("ALTER TABLE Tbl_Acc_DefineProject DROP COLUMN Extra")),
                 QString());
        QCOMPARE(fCompareTables(Main, Branch, 1, {1016}, &error).value(0).structure, RepStatus::Same);
    }

    // Mending the kinds chosen: the different and missing cost centres, not the additional project.
    void mendingFromTheSummary()
    {
        QString error;
        const QList<RepTableSummary> summary = fCompareTables(Main, Branch, 1, {}, &error);
        int mended = 0;
        for (const RepTableSummary &t : summary) {
            QList<RepDifference> chosen;
            for (const RepDifference &d : t.differences)
                if (d.side != RepDifference::OnlySecond) chosen << d;
            if (!chosen.isEmpty()) mended += fMendTable(Main, Branch, 1, t.table, chosen, &error);
            QCOMPARE(error, QString());
        }
        QCOMPARE(mended, 3);
        QCOMPARE(fApart(fCompareTables(Main, Branch, 1, {}, &error)),
                 QStringLiteral("tbl_acc_defineproject 1/0/0/1"));
        // Company 2's row stays as the branch had it.
        QSqlQuery q(fDb(Branch));
        QVERIFY(
            q.exec(QStringLiteral("SELECT NameCostCenter FROM Tbl_Acc_DefineCostCenter WHERE RecNo = 24")));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("سایر"));
    }
};

QTEST_MAIN(tst_CompareTwoServers)
#include "tst_comparetwoservers.moc"
