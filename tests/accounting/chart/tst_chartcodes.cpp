#include "TestDatabase.h"
#include "TwoSessions.h"
#include "chart/Unit_Acc_ChartCodes.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "data/Unit_XlsxReader.h"
#include "forms/ScriptedResponder.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {
bool run(const QString &sql, const QVariantList &values = {})
{
    if (fExecSQL(sql, values)) return true;
    qWarning("%s: %s", qPrintable(sql), qPrintable(fLastSqlError()));
    return false;
}

// A workbook written by openpyxl, an independent writer: rows of cells from row 3 (titles) on.
bool writeWorkbook(const QString &path, const QJsonArray &rows)
{
    static const char *script = R"PY(
import json, sys, openpyxl
wb = openpyxl.Workbook()
ws = wb.active
for r, row in enumerate(json.loads(sys.argv[2])):
    for c, v in enumerate(row):
        if v is not None:
            ws.cell(row=3 + r, column=1 + c, value=v)
wb.save(sys.argv[1])
)PY";
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"), QString::fromLatin1(script), path,
                  QString::fromUtf8(QJsonDocument(rows).toJson(QJsonDocument::Compact))});
    return python.waitForFinished(60000) && python.exitCode() == 0;
}

QString rowsOf(const QString &sql)
{
    return fSqlValue(
        QStringLiteral("SELECT coalesce(string_agg(r, ';' ORDER BY r), '') FROM (%1) q(r)").arg(sql), {});
}

const QString Totals = QStringLiteral(
    "SELECT CodeTotal || '/' || NameTotal || '/' || coalesce(NameTotalEN, '') || '/' || Active || '/'"
    " || EssenceAccount || '/' || RefGroup FROM Tbl_Acc_DefineTotal WHERE Company = 1");
const QString Moeins = QStringLiteral(
    "SELECT CodeMoein || '/' || NameMoein || '/' || coalesce(NameMoeinEN, '') || '/' || EssenceAccount || '/'"
    " || Formal || '/' || Active || IsDetection || BudgetReporting || '/' || IndexCash || MoeinType || '/'"
    " || RefTotal FROM Tbl_Acc_DefineMoein WHERE Company = 1");
} // namespace

class tst_ChartCodes : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    void pCleanChart()
    {
        QVERIFY(run(QStringLiteral("DELETE FROM Tbl_Acc_DefineMoein")));
        QVERIFY(run(QStringLiteral("DELETE FROM Tbl_Acc_DefineTotal")));
    }

    // The list rows written as the window's export writes them, read back by the import.
    void pRoundTrip(const QString &listSql, const QList<ExportColumn> &columns, bool moein)
    {
        DataSet list;
        list.setSql(listSql, {1, 0, 0});
        list.open();
        XlsxWorkbook book;
        book.sheets.append(XlsxSheet());
        QString error;
        QVERIFY2(fBuildPlainSheet(list, columns, QStringLiteral("لیست"), book.sheets[0], error),
                 qPrintable(error));
        const QString path =
            m_dir.filePath(moein ? QStringLiteral("moein.xlsx") : QStringLiteral("total.xlsx"));
        QVERIFY2(fWriteXlsx(path, book, error), qPrintable(error));
        const QString before = rowsOf(moein ? Moeins : Totals);
        if (moein)
            QVERIFY(run(QStringLiteral("DELETE FROM Tbl_Acc_DefineMoein")));
        else
            pCleanChart();
        XlsxWorkbook read;
        QVERIFY2(fReadXlsx(path, read, error), qPrintable(error));
        bool layoutOk = false;
        const ChartImportResult result = moein ? fImportMoeins(read.sheets.first(), QString(), layoutOk)
                                               : fImportTotals(read.sheets.first());
        QVERIFY(result.committed);
        QCOMPARE(result.errors, QStringList());
        // Keys are new; groups and, for Moeins, Kols stay, so their references compare as they are.
        QCOMPARE(rowsOf(moein ? Moeins : Totals), before);
    }

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        ScriptedResponder::start();
        Session.CompanyCode = 1;
        Session.AccLenGroup = 1;
        Session.AccLenTotal = 2;
        Session.AccLenMoein = 4;
        QVERIFY(run(QStringLiteral("DELETE FROM Main.Tbl_SystemManager WHERE Company = 1")));
        QVERIFY(run(QStringLiteral("INSERT INTO Main.Tbl_SystemManager (Company, AccLenGroup, AccLenTotal,"
                                   " AccLenMoein) VALUES (1, 1, 2, 4)")));
        QVERIFY(run(QStringLiteral("INSERT INTO Tbl_Acc_DefineGroup (Company, RecNo, CodeGroup, NameGroup)"
                                   " VALUES (1, 1, '1', 'دارایی'), (1, 2, '2', 'بدهی')")));
    }

    void cleanupTestCase()
    {
        ScriptedResponder::stop();
        TestDatabase::pDrop();
    }

    void init()
    {
        ScriptedResponder::clear();
        pCleanChart();
    }

    // Every writer meets the code rules: lengths 1, 2, 4, each code beginning with its parent's.
    void serverHoldsTheCodeRules_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("taken");
        const QString kol =
            QStringLiteral("INSERT INTO Tbl_Acc_DefineTotal (Company, RecNo, RefGroup, CodeTotal, NameTotal)"
                           " VALUES (1, 20, %1, '%2', 'کل')");
        QTest::newRow("Kol 15 of group 1") << kol.arg(1).arg(QStringLiteral("15")) << true;
        QTest::newRow("Kol 25 of group 1") << kol.arg(1).arg(QStringLiteral("25")) << false;
        QTest::newRow("Kol 1 of group 1") << kol.arg(1).arg(QStringLiteral("1")) << false;
        QTest::newRow("Kol 155 of group 1") << kol.arg(1).arg(QStringLiteral("155")) << false;
        QTest::newRow("Kol of no group") << kol.arg(9).arg(QStringLiteral("15")) << false;
        QTest::newRow("Kol letters") << kol.arg(1).arg(QStringLiteral("1a")) << false;
        const QString moein =
            QStringLiteral("INSERT INTO Tbl_Acc_DefineMoein (Company, RecNo, RefTotal, CodeMoein, NameMoein)"
                           " VALUES (1, 30, 10, '%1', 'معین')");
        QTest::newRow("Moein 1101 of Kol 11") << moein.arg(QStringLiteral("1101")) << true;
        QTest::newRow("Moein 1201 of Kol 11") << moein.arg(QStringLiteral("1201")) << false;
        QTest::newRow("Moein 110 of Kol 11") << moein.arg(QStringLiteral("110")) << false;
        QTest::newRow("Moein 11011 of Kol 11") << moein.arg(QStringLiteral("11011")) << false;
        QTest::newRow("duplicate Moein") << moein.arg(QStringLiteral("1100")) << false;
        QTest::newRow("duplicate Kol code")
            << QStringLiteral(
                   "INSERT INTO Tbl_Acc_DefineTotal (Company, RecNo, RefGroup, CodeTotal, NameTotal)"
                   " VALUES (1, 21, 1, '11', 'دیگر')")
            << false;
        QTest::newRow("duplicate Kol title")
            << QStringLiteral(
                   "INSERT INTO Tbl_Acc_DefineTotal (Company, RecNo, RefGroup, CodeTotal, NameTotal)"
                   " VALUES (1, 21, 1, '12', 'صندوق')")
            << false;
        QTest::newRow("second cash Kol")
            << QStringLiteral(
                   "INSERT INTO Tbl_Acc_DefineTotal (Company, RecNo, RefGroup, CodeTotal, NameTotal,"
                   " IsCash) VALUES (1, 21, 1, '12', 'بانک', 1)")
            << false;
        QTest::newRow("Kol code change under Moeins")
            << QStringLiteral("UPDATE Tbl_Acc_DefineTotal SET CodeTotal = '13' WHERE RecNo = 10") << false;
        QTest::newRow("Kol with Moeins deleted")
            << QStringLiteral("DELETE FROM Tbl_Acc_DefineTotal WHERE RecNo = 10") << false;
    }
    void serverHoldsTheCodeRules()
    {
        QFETCH(QString, sql);
        QFETCH(bool, taken);
        QVERIFY(run(QStringLiteral("INSERT INTO Tbl_Acc_DefineTotal (Company, RecNo, RefGroup, CodeTotal,"
                                   " NameTotal, IsCash) VALUES (1, 10, 1, '11', 'صندوق', 1)")));
        QVERIFY(run(QStringLiteral("INSERT INTO Tbl_Acc_DefineMoein (Company, RecNo, RefTotal, CodeMoein,"
                                   " NameMoein) VALUES (1, 11, 10, '1100', 'صندوق ریالی')")));
        QCOMPARE(fExecSQL(sql), taken);
    }

    // A Moein added under a Kol while the Kol's code changes, at every isolation level and in both orders:
    // the Moein holds its Kol by its key, and a REPEATABLE READ or SERIALIZABLE change would not see it after
    // the wait, so there the change is refused with a serialization failure (a delete is the key's to refuse).
    // No Moein is left outside its Kol's code.
    void moeinAddedWhileKolChangesAtEveryLevel_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("outcome");
        const QString moein = QStringLiteral("INSERT INTO Tbl_Acc_DefineMoein (Company, RecNo, RefTotal, "
                                             "CodeMoein, NameMoein) VALUES (1, 30, 10, '1101', 'معین')");
        pAddKeyRaces("a new code", moein,
                     QStringLiteral(
                         "UPDATE Tbl_Acc_DefineTotal SET CodeTotal = '13' WHERE Company = 1 AND RecNo = 10"));
    }
    void moeinAddedWhileKolChangesAtEveryLevel()
    {
        QVERIFY(run(QStringLiteral("INSERT INTO Tbl_Acc_DefineTotal (Company, RecNo, RefGroup, CodeTotal,"
                                   " NameTotal) VALUES (1, 10, 1, '11', 'صندوق')")));
        const auto [result, outcome] = fRunKeyRace();
        QVERIFY2(result.contains(outcome), qPrintable(result));
        QCOMPARE(UserRoles::fValue(QStringLiteral("SELECT count(*) FROM Tbl_Acc_DefineMoein m WHERE m.Company = 1 AND NOT "
                                       "EXISTS (SELECT 1 FROM Tbl_Acc_DefineTotal t WHERE t.Company = m.Company "
                                       "AND t.RecNo = m.RefTotal AND left(m.CodeMoein, length(t.CodeTotal)) = "
                                       "t.CodeTotal)")),
                 QStringLiteral("0"));
    }

    // Tokens are found with both braces, and stored in kind order.
    void tokensKeepTheirBraces_data()
    {
        QTest::addColumn<QString>("formal");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("kinds");
        QTest::newRow("{10} is not {1}") << "{10}"
                                         << "{10}"
                                         << "اموال و دارايي ثابت";
        QTest::newRow("{13} alone") << "{13}"
                                    << "{13}"
                                    << "مشتري";
        QTest::newRow("{1} and {11}") << "{11}{1}"
                                      << "{1}{11}"
                                      << "ساير، صندوق";
        QTest::newRow("out of order") << "{8}{2}{4}"
                                      << "{2}{4}{8}"
                                      << "اشخاص، مراکز هزينه، ارز";
        QTest::newRow("none") << ""
                              << ""
                              << "";
    }
    void tokensKeepTheirBraces()
    {
        QFETCH(QString, formal);
        QFETCH(QString, stored);
        QFETCH(QString, kinds);
        QVERIFY(run(QStringLiteral("INSERT INTO Tbl_Acc_DefineTotal (Company, RecNo, RefGroup, CodeTotal,"
                                   " NameTotal) VALUES (1, 10, 1, '11', 'صندوق')")));
        QVERIFY(run(QStringLiteral("INSERT INTO Tbl_Acc_DefineMoein (Company, RecNo, RefTotal, CodeMoein,"
                                   " NameMoein, Formal) VALUES (1, 11, 10, '1100', 'صندوق ریالی', ?)"),
                    {formal}));
        QCOMPARE(fSqlValue(QStringLiteral("SELECT Formal FROM Tbl_Acc_DefineMoein WHERE RecNo = 11")),
                 stored);
        QCOMPARE(fSqlValue(QStringLiteral("SELECT Acc.Fun_FormalsMoein(1, 11)")), kinds);
    }

    // A Moein used by another system is neither deleted nor recoded; the treasury's operation codes also
    // keep its detail kinds.
    void usedMoeinStays()
    {
        QVERIFY(run(QStringLiteral("INSERT INTO Tbl_Acc_DefineTotal (Company, RecNo, RefGroup, CodeTotal,"
                                   " NameTotal) VALUES (1, 10, 1, '11', 'صندوق')")));
        QVERIFY(run(QStringLiteral("INSERT INTO Tbl_Acc_DefineMoein (Company, RecNo, RefTotal, CodeMoein,"
                                   " NameMoein, Formal) VALUES (1, 11, 10, '1100', 'صندوق ریالی', '{2}'),"
                                   " (1, 12, 10, '1101', 'صندوق ارزی', '{2}')")));
        // A note voucher of company 1 on Moein 11, and one of company 2 on the other company's key 12.
        QVERIFY(run(QStringLiteral(
            "INSERT INTO Tbl_Acc_HeadDocumentAccounting (Company, RecNo, FiscalYear, DocumentNo, AdvertNo, "
            "DocumentDate)"
            " VALUES (1, 1, '1403/01/01', 1, 1, '1403/01/02'), (2, 1, '1403/01/01', 1, 1, '1403/01/02');"
            " INSERT INTO Tbl_Acc_DetailDocumentAccounting (Company, DRecNo, RefRecNo, RNMoein)"
            " VALUES (1, 1, 1, 11), (2, 1, 1, 12);"
            " INSERT INTO Tbl_Exr_OperationMoein (Company, Id, OperationName, RNMoein) VALUES (1, 500, "
            "'نقد', 11)")));
        QCOMPARE(rowsOf(QStringLiteral("SELECT SystemNo::text FROM Acc.Fun_ErrorChangeMoien(1, 11)")),
                 QStringLiteral("1;2"));
        QCOMPARE(rowsOf(QStringLiteral("SELECT SystemNo::text FROM Acc.Fun_ErrorChangeMoien(1, 12)")),
                 QString());
        QVERIFY(!fExecSQL(QStringLiteral("DELETE FROM Tbl_Acc_DefineMoein WHERE RecNo = 11")));
        QVERIFY(
            !fExecSQL(QStringLiteral("UPDATE Tbl_Acc_DefineMoein SET CodeMoein = '1102' WHERE RecNo = 11")));
        QVERIFY(!fExecSQL(QStringLiteral("UPDATE Tbl_Acc_DefineMoein SET Formal = '{3}' WHERE RecNo = 11")));
        QVERIFY(fLastSqlError().contains(QStringLiteral("Tr_Tbl_Acc_DefineMoein_CheckOnFormalChange")));
        QVERIFY(run(QStringLiteral("UPDATE Tbl_Acc_DefineMoein SET NameMoein = 'صندوق' WHERE RecNo = 11")));
        QVERIFY(run(QStringLiteral("UPDATE Tbl_Acc_DefineMoein SET Formal = '{3}' WHERE RecNo = 12")));
        QVERIFY(run(QStringLiteral("DELETE FROM Tbl_Acc_DefineMoein WHERE RecNo = 12")));
        QVERIFY(run(
            QStringLiteral("DELETE FROM Tbl_Exr_OperationMoein; DELETE FROM Tbl_Acc_DetailDocumentAccounting;"
                           " DELETE FROM Tbl_Acc_HeadDocumentAccounting")));
    }

    // A workbook of another writer: the valid rows are taken, every other row reported by its number.
    void kolWorkbookTakesTheValidRows()
    {
        const QString path = m_dir.filePath(QStringLiteral("kol.xlsx"));
        QVERIFY(writeWorkbook(
            path,
            QJsonArray{QJsonArray{"کد گروه", "کد کل", "عنوان", "لاتین", "فعال", "ماهیت"},
                       QJsonArray{1, 11, "صندوق", "Cash", "1", 1}, QJsonArray{1, 11, "بانک", "", "1", 0},
                       QJsonArray{1, 155, "تنخواه", "", "1", 0}, QJsonArray{1, 12, "", "", "1", 0},
                       QJsonArray{2, 21, "O'Brien", "O'Brien", "0", 2},
                       QJsonArray{1, 25, "دیگر", "", "*", 0}}));
        XlsxWorkbook book;
        QString error;
        QVERIFY2(fReadXlsx(path, book, error), qPrintable(error));
        const ChartImportResult result = fImportTotals(book.sheets.first());
        QVERIFY(result.committed);
        QCOMPARE(result.taken, 2);
        QCOMPARE(rowsOf(QStringLiteral("SELECT CodeTotal || '/' || NameTotal || '/' || Active FROM"
                                       " Tbl_Acc_DefineTotal")),
                 QStringLiteral("11/صندوق/1;21/O'Brien/0"));
        QCOMPARE(result.errors,
                 QStringList({QStringLiteral("در سطر 5  کد حساب کل \" 11 \" قبلا در سیستم وارد شده"),
                              QStringLiteral("در سطر 6 فرمت استاندارد کد کل 2 رقمي مي باشد."),
                              QStringLiteral("در سطر 7 عنوان حساب کل وارد نشده است"),
                              QStringLiteral("در سطر 9 کد گروه باید \"1\" باشد.")}));
    }

    // A row the checks let through but the server refuses (a Latin title past its column) asks whether to
    // go on: yes takes the other rows and names the refused one, no leaves the whole workbook unwritten.
    void serverRefusalAsksToGoOn_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("committed");
        QTest::addColumn<QString>("stored");
        QTest::newRow("go on") << "Yes" << true << "11/صندوق;13/تنخواه";
        QTest::newRow("stop") << "No" << false << "";
    }
    void serverRefusalAsksToGoOn()
    {
        QFETCH(QString, answer);
        QFETCH(bool, committed);
        QFETCH(QString, stored);
        const QString path = m_dir.filePath(QStringLiteral("refused.xlsx"));
        QVERIFY(
            writeWorkbook(path, QJsonArray{QJsonArray{"کد گروه", "کد کل", "عنوان", "لاتین", "فعال", "ماهیت"},
                                           QJsonArray{1, 11, "صندوق", "Cash", "1", 1},
                                           QJsonArray{1, 12, "بانک", QString(60, u'B'), "1", 0},
                                           QJsonArray{1, 13, "تنخواه", "", "1", 0}}));
        XlsxWorkbook book;
        QString error;
        QVERIFY2(fReadXlsx(path, book, error), qPrintable(error));
        ScriptedResponder::queueAnswer(answer);
        const ChartImportResult result = fImportTotals(book.sheets.first());
        QCOMPARE(ScriptedResponder::shown().size(), 1);
        QVERIFY(ScriptedResponder::shown().first().buttons.contains(QStringLiteral("No")));
        QCOMPARE(result.committed, committed);
        QCOMPARE(result.taken, committed ? 2 : 0);
        QCOMPARE(result.errors.size(), 1);
        QVERIFY2(result.errors.first().startsWith(QStringLiteral("در سطر 5 ")),
                 qPrintable(result.errors.first()));
        QCOMPARE(rowsOf(QStringLiteral("SELECT CodeTotal || '/' || NameTotal FROM Tbl_Acc_DefineTotal")),
                 stored);
    }

    void exportReadsBackEqual()
    {
        QVERIFY(run(QStringLiteral("INSERT INTO Tbl_Acc_DefineTotal (Company, RecNo, RefGroup, CodeTotal, "
                                   "NameTotal, NameTotalEN, Active,"
                                   " EssenceAccount) VALUES (1, 10, 1, '11', 'صندوق', 'Cash', 1, 1), (1, 11, "
                                   "2, '21', 'O''Brien', NULL, 0, 2)")));
        pRoundTrip(fTotalListSql(), fTotalExportColumns(), false);
        QVERIFY(run(QStringLiteral(
            "INSERT INTO Tbl_Acc_DefineMoein (Company, RecNo, RefTotal, CodeMoein, NameMoein, NameMoeinEN,"
            " EssenceAccount, Formal, Active, IsDetection, BudgetReporting, IndexCash, MoeinType)"
            " SELECT 1, 40 + RecNo, RecNo, CodeTotal || '01', 'معین ' || NameTotal, 'M', 3, '{1}{10}{13}', "
            "1, 1, 0,"
            " 2, 4 FROM Tbl_Acc_DefineTotal;"
            " INSERT INTO Tbl_Acc_DefineMoein (Company, RecNo, RefTotal, CodeMoein, NameMoein)"
            " SELECT 1, 60 + RecNo, RecNo, CodeTotal || '02', 'دوم ' || NameTotal FROM "
            "Tbl_Acc_DefineTotal")));
        pRoundTrip(fMoeinListSql(), fMoeinExportColumns(), true);
    }

    void moeinWorkbookOfAnotherLayoutRefused()
    {
        XlsxSheet sheet;
        sheet.setValue(2, 0, QStringLiteral("کد گروه"));
        bool layoutOk = true;
        const ChartImportResult result = fImportMoeins(sheet, QString(), layoutOk);
        QVERIFY(!layoutOk);
        QVERIFY(!result.committed);
    }
};

QTEST_MAIN(tst_ChartCodes)
#include "tst_chartcodes.moc"
