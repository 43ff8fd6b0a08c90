#include "../vouchers/VoucherTestSupport.h"
#include "TestDatabase.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/Unit_FiscalPeriod.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "forms/ScriptedResponder.h"
#include "ledger/Unit_Acc_AnalyticalReport.h"
#include "vouchers/Unit_Acc_DocumentForPrint.h"

#include <QComboBox>
#include <QFile>
#include <QScrollArea>
#include <QScrollBar>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <shapefil.h>

// The analytical trial balance over chosen levels, and the statement of sales file with its work file.
namespace {
using namespace VoucherTest;

const QString LongAddress = QString(300, QChar(0x0627)); // 600 bytes in UTF-8

// A voucher of company 1 in 1403 with the given state and species; lines as
// "moein,debtor,creditor,RNPersona,RNCompany" (empty references for none).
bool voucher(int no, const QString &date, int state, int species, const QStringList &lines)
{
    if (!run(QStringLiteral("INSERT INTO Tbl_Acc_HeadDocumentAccounting (Company, RecNo, FiscalYear, "
                            "DocumentNo, AdvertNo, DocumentDate, DocumentStateNo, SystemDocument, "
                            "CodeDocumentSpecies, BuildID) VALUES (1, ?, ?, ?, ?, ?, 1, 0, ?, 2)"),
             {no, Year, no, no, date, species}))
        return false;
    for (int i = 0; i < lines.size(); ++i) {
        const QStringList l = lines.at(i).split(u',');
        if (!run(QStringLiteral(
                     "INSERT INTO Tbl_Acc_DetailDocumentAccounting (Company, DRecNo, RefRecNo, Row, "
                     "RNMoein, Debtor, Creditor, RNPersona, RNCompany) VALUES (1, ?, ?, ?, ?, ?, ?, "
                     "NULLIF(?, '')::integer, NULLIF(?, '')::integer)"),
                 {no * 100 + i, no, i + 1, l.at(0).toInt(), l.at(1), l.at(2), l.value(3), l.value(4)}))
            return false;
    }
    return state == 1 || run(QStringLiteral("UPDATE Tbl_Acc_HeadDocumentAccounting SET DocumentStateNo = ? "
                                            "WHERE Company = 1 AND RecNo = ?"),
                             {state, no});
}

// Each row as "Code1 Code10 Name10 StartDebtor StartCreditor Debtor Creditor DebrisDebtor DebrisCreditor".
QString reportText(const TAnalyticalOptions &options)
{
    DataSet rows;
    pOpenAnalyticalReport(rows, options);
    QStringList out;
    for (rows.first(); !rows.eof(); rows.next()) {
        QStringList row = {rows.asString(QStringLiteral("Code1")), rows.asString(QStringLiteral("Code10")),
                           rows.asString(QStringLiteral("Name10"))};
        for (const char *amount :
             {"StartDebtor", "StartCreditor", "Debtor", "Creditor", "DebrisDebtor", "DebrisCreditor"})
            row << QString::number(rows.value(QLatin1String(amount)).toString().toDouble());
        out << row.join(u' ');
    }
    return out.join(QStringLiteral(" | "));
}
} // namespace

class tst_AnalyticalReport : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        Session.UserCode = 1;
        Session.FiscalYearStart = Year;
        QVERIFY(fSetUpYear());
        QVERIFY(fSetUpKolChart());
        // Moein 11 takes sales; a person and a company share the code "100" and differ by record.
        QVERIFY(run(
            QStringLiteral("UPDATE Tbl_Acc_DefineMoein SET MoeinType = 4 WHERE Company = 1 AND RecNo = 11")));
        QVERIFY(run(QStringLiteral(
            "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona, FamilyPersona, "
            "Nationality, NationalCode, Address, PostalCode) VALUES "
            "(1, 21, '100', 'علی', 'رضایی', 1, '0012345678', 'تهران', '1111111111'), "
            "(1, 22, '101', 'مینا', 'کاظمی', 1, '0012345679', 'قم', '123')")));
        QVERIFY(
            run(QStringLiteral("INSERT INTO Tbl_Acc_DefineCompany (Company, RecNo, CodeCompany, NameCompany, "
                               "CodeEconomic, NationalCode, Address, PostalCode) VALUES (1, 31, '100', "
                               "'شرکت نمونه', '411111111111', '', ?, '2222222222')"),
                {LongAddress}));
        // Before the period, a voucher to each; inside it a note, a reclassification and a faulty person.
        QVERIFY(voucher(1, QStringLiteral("1403/02/01"), 2, 100, {"10,1000,0", "11,0,1000,21"}));
        QVERIFY(voucher(2, QStringLiteral("1403/03/01"), 4, 100, {"10,500,0", "11,0,500,,31"}));
        QVERIFY(voucher(3, QStringLiteral("1403/03/05"), 1, 100, {"10,700,0", "11,0,700,21"}));
        QVERIFY(voucher(4, QStringLiteral("1403/03/06"), 2, 200, {"10,900,0", "11,0,900,,31"}));
        QVERIFY(voucher(5, QStringLiteral("1403/04/01"), 3, 100, {"10,40,0", "11,0,40,22"}));
    }
    void cleanupTestCase() { TestDatabase::pDrop(); }

    // Notes and reclassifications never count; the last chosen level lands in slot 10; lines without a
    // detail account form their own row; the start balance moves into the two-column turnover.
    void report_data()
    {
        QTest::addColumn<QList<int>>("levels");
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("startRemind");
        QTest::addColumn<QString>("expected");
        QTest::newRow("Kol, six columns")
            << QList<int>{1} << 6 << true
            << " 11 دارایی جاری 1000 0 540 0 1540 0 |  12 بدهی جاری 0 1000 0 540 0 1540";
        QTest::newRow("Kol, two columns with start")
            << QList<int>{1} << 2 << true
            << " 11 دارایی جاری 1000 0 1540 0 1540 0 |  12 بدهی جاری 0 1000 0 1540 0 1540";
        QTest::newRow("Kol, two columns without start")
            << QList<int>{1} << 2 << false
            << " 11 دارایی جاری 1000 0 540 0 540 0 |  12 بدهی جاری 0 1000 0 540 0 540";
        QTest::newRow("Kol then detail account")
            << QList<int>{1, 3} << 6 << true
            << "11  *** فاقد تفضیلی *** 1000 0 540 0 1540 0 | 12 100 علی رضایی 0 1000 0 0 0 1000 | "
               "12 100 شرکت نمونه 0 0 0 500 0 500 | 12 101 مینا کاظمی 0 0 0 40 0 40";
    }

    void report()
    {
        QFETCH(QList<int>, levels);
        QFETCH(int, kind);
        QFETCH(bool, startRemind);
        TAnalyticalOptions options;
        options.levels = levels;
        options.startDate = QStringLiteral("1403/03/01");
        options.endDate = QStringLiteral("1403/12/30");
        options.reportType = kind;
        options.startRemind = startRemind;
        QFETCH(QString, expected);
        QCOMPARE(reportText(options), expected);
    }

    // The special filter narrows the lines summed: picked vouchers, a voucher date, a text of the
    // description, and codes (a code shared by two kinds names both; one that names nothing keeps nothing).
    void specialFilter_data()
    {
        QTest::addColumn<QList<int>>("levels");
        QTest::addColumn<QList<int>>("adverts");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("level");
        QTest::addColumn<QString>("codes");
        QTest::addColumn<QString>("expected");
        QTest::newRow("one picked voucher") << QList<int>{1} << QList<int>{5} << ""
                                            << ""
                                            << ""
                                            << " 11 دارایی جاری 0 0 40 0 40 0 |  12 بدهی جاری 0 0 0 40 0 40";
        QTest::newRow("one voucher date")
            << QList<int>{1} << QList<int>{} << "1403/03/01"
            << ""
            << ""
            << " 11 دارایی جاری 0 0 500 0 500 0 |  12 بدهی جاری 0 0 0 500 0 500";
        QTest::newRow("a detail code of two kinds")
            << QList<int>{3} << QList<int>{} << ""
            << "Formal"
            << "100"
            << " 100 علی رضایی 0 1000 0 0 0 1000 |  100 شرکت نمونه 0 0 0 500 0 500";
        QTest::newRow("a Moein code") << QList<int>{1} << QList<int>{} << ""
                                      << "Moein"
                                      << "1101"
                                      << " 11 دارایی جاری 1000 0 540 0 1540 0";
        QTest::newRow("a code of nothing") << QList<int>{1} << QList<int>{} << ""
                                           << "Moein"
                                           << "9999"
                                           << "";
    }
    void specialFilter()
    {
        QFETCH(QList<int>, levels);
        QFETCH(QList<int>, adverts);
        QFETCH(QString, date);
        QFETCH(QString, level);
        QFETCH(QString, codes);
        QFETCH(QString, expected);
        TAnalyticalOptions options;
        options.levels = levels;
        options.startDate = QStringLiteral("1403/03/01");
        options.endDate = QStringLiteral("1403/12/30");
        options.filter.adverts = adverts;
        options.filter.documentDate = date;
        if (!level.isEmpty()) options.filter.codes.insert(level, codes.split(u','));
        QCOMPARE(reportText(options), expected);
    }

    // The window: its period by fiscal years and months, the voucher numbers only within one year; each
    // level's colour stored for the company and carried with the rows (white where none is set); the
    // filter opens its dialog.
    void windowPeriodColoursAndFilter()
    {
        ScriptedResponder::start();
        pSetRightsLookup([](int, int, int) { return true; });
        {
            auto *form = new TForm_Acc_AnalyticalReport;
            form->setAttribute(Qt::WA_DeleteOnClose, false);
            QVERIFY(form->Period->ComboBox_StartFiscal->count() >= 1);
            QCOMPARE(form->Period->ComboBox_StartMonth->count(), 12);
            QCOMPARE(form->MyEdit_StartDate, form->Period->MyEdit_StartDate);
            QCOMPARE(form->Panel_Color.size(), 10);
            QVERIFY(fStorePrintColour(2, 1, QColor(255, 0, 0)));
            QVERIFY(fStorePrintColour(4, 4, QColor(0, 0, 255)));
            TAnalyticalOptions options;
            options.levels = {1};
            options.startDate = QStringLiteral("1403/03/01");
            options.endDate = QStringLiteral("1403/12/30");
            DataSet rows;
            pOpenAnalyticalReport(rows, options);
            QCOMPARE(rows.recordCount(), 2);
            QCOMPARE(rows.asString(QStringLiteral("Code10")), QStringLiteral("11"));
            QCOMPARE(rows.asString(QStringLiteral("Color1")), QStringLiteral("255"));
            QCOMPARE(rows.asString(QStringLiteral("Color10")), QString::number(255 << 16));
            QCOMPARE(rows.asString(QStringLiteral("Color2")), QStringLiteral("16777215"));
            form->Label_Color->click();
            QVERIFY(!fPrintColour(2, 1).isValid() && !fPrintColour(4, 4).isValid());
            ScriptedResponder::clear();
            form->AclFilter->trigger();
            QCOMPARE(ScriptedResponder::shownSummaries(), QStringList{QStringLiteral("Form: فيلتر خاص")});
            delete form;
        }
        pSetRightsLookup({});
        ScriptedResponder::stop();
    }

    // At a size the smallest screen holds, the rows a run shows take most of the window, the choices
    // scrolling above them.
    void windowRowsReadable()
    {
        ScriptedResponder::start();
        pSetRightsLookup([](int, int, int) { return true; });
        {
            TForm_Acc_AnalyticalReport form;
            form.setAttribute(Qt::WA_DeleteOnClose, false);
            QVERIFY(form.width() <= 1366 && form.height() <= 700);
            form.show();
            QVERIFY(QTest::qWaitForWindowExposed(&form));
            // The choices are whole across at the window's own size.
            const auto *choices = form.findChild<QScrollArea *>(QStringLiteral("ScrollArea_Choices"));
            QVERIFY(choices);
            QVERIFY(!choices->horizontalScrollBar()->isVisible());
            form.MyEdit_StartDate->setText(QStringLiteral("1403/01/01"));
            form.MyEdit_EndDate->setText(QStringLiteral("1403/12/29"));
            for (qsizetype i = 1; i < form.ComboBox_Order.size(); ++i)
                form.ComboBox_Order.at(i)->setCurrentIndex(10); // none: the groups alone
            QVERIFY(form.fConfReport());
            QVERIFY(form.ADO_Report->recordCount() > 0);
            QTRY_VERIFY(form.MyDBGrid_Export->isVisible());
            QVERIFY2(form.MyDBGrid_Export->height() >= form.height() / 2,
                     qPrintable(QString::number(form.MyDBGrid_Export->height())));
        }
        pSetRightsLookup({});
        ScriptedResponder::stop();
    }

    // Each output of the run leaves its own line in the operation log.
    void outputsLogged_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("description");
        QTest::newRow("excel") << "AclExportTo"
                               << "گزارش اکسل"
                               << "گزارش اکسل تراز آزمایشی";
        QTest::newRow("preview") << "AclPrintPreview"
                                 << "گزارش چاپ"
                                 << "گزارش چاپ تراز آزمایشی";
    }

    void outputsLogged()
    {
        QFETCH(QString, action);
        QFETCH(QString, operation);
        QFETCH(QString, description);
        ScriptedResponder::start();
        pSetRightsLookup([](int, int, int) { return true; });
        const auto logged = [&] {
            return value(QStringLiteral("SELECT count(*) FROM Tbl_Main_ControlUsers WHERE Operation = ? "
                                        "AND Description = ?"),
                         {operation, description});
        };
        QCOMPARE(logged(), QStringLiteral("0"));
        {
            TForm_Acc_AnalyticalReport form;
            form.setAttribute(Qt::WA_DeleteOnClose, false);
            form.MyEdit_StartDate->setText(QStringLiteral("1403/01/01"));
            form.MyEdit_EndDate->setText(QStringLiteral("1403/12/29"));
            auto *output = form.findChild<QAction *>(action);
            QVERIFY(output);
            output->trigger();
            QCOMPARE(logged(), QStringLiteral("1"));
        }
        pSetRightsLookup({});
        ScriptedResponder::stop();
    }

    // The level choices: a gap after "none" and a repeated dimension stop the run.
    void levels_data()
    {
        QTest::addColumn<QList<int>>("indexes");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QList<int>>("chosen");
        QTest::newRow("three then none") << QList<int>{2, 0, 5, 10, 10} << QString() << QList<int>{2, 0, 5};
        QTest::newRow("first none") << QList<int>{10, 1} << "اولویت اول را مشخص کنید." << QList<int>{};
        QTest::newRow("after none") << QList<int>{1, 10, 2}
                                    << "در بین اولویت های انتخابی گزینه هیچکدام وجود دارد." << QList<int>{1};
        QTest::newRow("repeated") << QList<int>{1, 3, 1} << "اولویت تکراری وجود دارد." << QList<int>{1, 3};
    }

    void levels()
    {
        QFETCH(QList<int>, indexes);
        QFETCH(QString, error);
        QFETCH(QList<int>, chosen);
        QList<int> got;
        QCOMPARE(fAnalyticalLevelError(indexes, &got), error);
        QCOMPARE(got, chosen);
    }

    // DISK.TXT read back as UTF-16 holds one line per counterparty matched by record, without notes,
    // reclassifications or faulty rows, the address whole; the work file read back holds the same rows,
    // the address cut to the field.
    void reportTask()
    {
        QTemporaryDir dir;
        QString error;
        const QString dbf = dir.filePath(QStringLiteral("Wh2.dbf"));
        const QString text = dir.filePath(QStringLiteral("DISK.TXT"));
        QVERIFY2(fWriteReportTask(fReportTaskRows(QStringLiteral("1403/01/01"), QStringLiteral("1403/12/30")),
                                  dbf, text, &error),
                 qPrintable(error));
        QFile file(text);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY(bytes.startsWith("\xFF\xFE"));
        QStringDecoder utf16(QStringDecoder::Utf16);
        const QStringList expected = {
            "1|411111111111|-----------|شرکت نمونه|" + LongAddress + "|2222222222|500",
            QStringLiteral("2|0012345678|-----------|علی رضایی|تهران|1111111111|1000")};
        QCOMPARE(QString(utf16.decode(bytes)),
                 expected.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));

        DBFHandle h = DBFOpen(QFile::encodeName(dbf).constData(), "rb");
        QVERIFY(h);
        QCOMPARE(DBFGetRecordCount(h), 2);
        QCOMPARE(DBFGetFieldCount(h), 7);
        QStringList rows;
        for (int r = 0; r < 2; ++r) {
            QStringList fields;
            for (int f = 0; f < 6; ++f)
                fields << QString::fromUtf8(DBFReadStringAttribute(h, r, f)).trimmed();
            fields << QString::number(DBFReadDoubleAttribute(h, r, 6));
            rows << fields.join(u'|');
        }
        DBFClose(h);
        QCOMPARE(rows.join(QStringLiteral("\r\n")),
                 QString(expected.join(QStringLiteral("\r\n"))).replace(LongAddress, LongAddress.left(127)));
    }
};

QTEST_MAIN(tst_AnalyticalReport)
#include "tst_analyticalreport.moc"
