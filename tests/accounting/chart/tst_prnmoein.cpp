#include "PdfText.h"
#include "TestDatabase.h"
#include "chart/Unit_PrnMoein.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"

#include <QTemporaryDir>
#include <QTest>

class tst_PrnMoein : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        Session.CompanyTitle = QStringLiteral("شرکت نمونه");
    }
    void cleanupTestCase() { TestDatabase::pDrop(); }

    // The mark of a kind follows its whole token: "{1}" is never found inside "{10}".
    void marksAndNature_data()
    {
        QTest::addColumn<QString>("formal");
        QTest::addColumn<int>("essence");
        QTest::addColumn<QList<int>>("marked");
        QTest::addColumn<QString>("nature");
        QTest::newRow("persons and cost centres") << "{2}{4}" << 1 << QList<int>{2, 4} << "بدهکار طي دوره";
        QTest::newRow("assets only") << "{10}" << 0 << QList<int>{10} << "مهم نيست";
        QTest::newRow("other and customers' groups") << "{13}{1}" << 4 << QList<int>{1, 13} << "بستانکار ";
        QTest::newRow("none, unknown nature") << "" << 7 << QList<int>{} << "بستانکار طي دوره";
    }
    void marksAndNature()
    {
        QFETCH(QString, formal);
        QFETCH(int, essence);
        QFETCH(QList<int>, marked);
        QFETCH(QString, nature);
        QVERIFY(fExecSQL(QStringLiteral("DELETE FROM Tbl_Acc_DefineMoein")));
        QVERIFY(fExecSQL(
            QStringLiteral("INSERT INTO Tbl_Acc_DefineMoein (RecNo, Company, CodeMoein, NameMoein, Formal,"
                           " EssenceAccount) VALUES (5, 1, '10101', 'صندوق', ?, ?)"),
            {formal, essence}));
        DataSet list;
        list.setSql(QStringLiteral("SELECT * FROM Tbl_Acc_DefineMoein"));
        list.open();
        TForm_PrnMoein print;
        print.pSetRows(list);
        QCOMPARE(print.ADO_Print->recordCount(), 1);
        QCOMPARE(print.ADO_Print->valueAt(0, QStringLiteral("EssenceText")).toString(), nature);
        QList<int> shown;
        for (int kind = 1; kind <= 13; ++kind)
            if (!print.ADO_Print->valueAt(0, QStringLiteral("Mark%1").arg(kind)).toString().isEmpty())
                shown << kind;
        QCOMPARE(shown, marked);
    }

    // The caller's rows in its order, printed with the company; an empty list still prints its header.
    void printsTheCallersRows_data()
    {
        QTest::addColumn<bool>("empty");
        QTest::newRow("two accounts") << false;
        QTest::newRow("empty list") << true;
    }
    void printsTheCallersRows()
    {
        QFETCH(bool, empty);
        QVERIFY(fExecSQL(QStringLiteral("DELETE FROM Tbl_Acc_DefineMoein")));
        QVERIFY(fExecSQL(
            QStringLiteral("INSERT INTO Tbl_Acc_DefineMoein (RecNo, Company, CodeMoein, NameMoein) VALUES"
                           " (1, 1, '10101', 'صندوق ریالی'), (2, 1, '10102', 'بانک ملت'),"
                           " (3, 2, '10101', 'شرکت دیگر')")));
        DataSet list;
        list.setSql(empty
                        ? QStringLiteral("SELECT * FROM Tbl_Acc_DefineMoein WHERE false")
                        : QStringLiteral(
                              "SELECT * FROM Tbl_Acc_DefineMoein WHERE Company = 1 ORDER BY CodeMoein DESC"));
        list.open();
        TForm_PrnMoein print;
        print.pSetRows(list);
        QVERIFY(print.fPrepare());
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("moein.pdf"));
        QString error;
        QVERIFY2(print.Report.exportPdf(pdf, &error), qPrintable(error));
        const QString text = fPdfText(pdf);
        QVERIFY2(text.contains(fFoldedText(QStringLiteral("شرکت نمونه"))), qPrintable(text));
        QVERIFY(text.contains(fFoldedText(QStringLiteral("اشخاص"))));
        QCOMPARE(text.contains(fFoldedText(QStringLiteral("ملت"))), !empty);
        QVERIFY(!text.contains(fFoldedText(QStringLiteral("شرکت دیگر"))));
        if (!empty)
            QCOMPARE(print.ADO_Print->valueAt(0, QStringLiteral("CodeMoein")).toString(),
                     QStringLiteral("10102"));
    }
};

QTEST_MAIN(tst_PrnMoein)
#include "tst_prnmoein.moc"
