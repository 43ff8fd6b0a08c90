#include "FormMessages.h"
#include "TestDatabase.h"
#include "UserRoles.h"
#include "controls/MyDBGrid.h"
#include "costing/Unit_Clr_CostRate.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_XlsxWriter.h"
#include "forms/ScriptedResponder.h"
#include "session/Unit_DM_Main.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
constexpr int Costing = 3;
const QSize SmallScreen(1366, 768);
} // namespace

// The actual and real rates walked through their window: a rate typed with the second unit's worked out,
// the transfer refused with its problems and then done, the real rates read from a workbook's fourth and
// fifth columns; and the transfer's outcome code read as a number.
class tst_CostRateWindows : public QObject
{
    Q_OBJECT

    std::unique_ptr<TDM_Main> dm;

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        dm = std::make_unique<TDM_Main>();
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'یک');"
            "INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, StartFiscalYear, EndFiscalYear)"
            " VALUES (1, 1, '1403/01/01', '1403/12/30');"
            "INSERT INTO Tbl_Clr_DefineCellarKind (Company, RecNo, CodeKind, NameKind) VALUES (1, 5, '5', "
            "'محصول');"
            "INSERT INTO Tbl_Clr_DefineCellar (RecNo, Company, CodeCellar, NameCellar, CodeFormal)"
            " VALUES (500, 1, '101', 'انبار محصول', '001');"
            "INSERT INTO Tbl_Clr_CellarKind (RecNo, Company, RefCellar, RefKind) VALUES (1, 1, 500, 5);"
            "INSERT INTO Tbl_Acc_DefineCostCenter (Company, RecNo, CodeCostCenter, NameCostCenter, Active)"
            " VALUES (1, 71, '71', 'ایستگاه یک', 1);"
            "INSERT INTO Tbl_Clr_DefineObject (RecNo, Company, CodeObject, NameObject, RNScruple, Each, "
            "Equal,"
            " Standard, StylePrice) VALUES (1, 1, '5001', 'میز', 101, 1, 12, 0, 1);"
            "INSERT INTO Tbl_Clr_StandardPeriod (RecNo, Company, FiscalYear, Name, StartDate, EndDate, "
            "IsActive)"
            " VALUES (900, 1, '1403/01/01', 'بهار', '1403/01/01', '1403/03/31', 0);"
            "INSERT INTO Tbl_Clr_HeadDocument (Company, RecNo, DocumentNo, FiscalYear, DocumentDate, DayNo,"
            " IndexDocument, RNCellar, AutoPrice, IndexState, System)"
            " VALUES (1, 1, 1, '1403/01/01', '1403/02/01', 1, 1005, 500, 0, 2, 0);"
            "INSERT INTO Tbl_Clr_DetailDocument (Company, DRecNo, RefRecNo, Row, RNObject, PriValue, Value,"
            " DIndexDocument, DRNCellar, DIndexState, DDocumentDate, RNDCostCenter)"
            " VALUES (1, 11, 1, 1, 1, 10, 10, 1005, 500, 2, '1403/02/01', 71)")));
        pAddUser(Costing, QStringLiteral("بهای تمام شده"), Password, {1266, 1398, 1399});
        QCOMPARE(fConnectAs(1, Costing, Password), QString());
        Session.CompanyCode = 1;
        Session.UserCode = Costing;
        Session.FiscalYearStart = QStringLiteral("1403/01/01");
        Session.FiscalYearEnd = QStringLiteral("1403/12/30");
        QVERIFY(dm->CADO_DefineAccessUser());
        ScriptedResponder::start();
    }

    void cleanupTestCase()
    {
        ScriptedResponder::stop();
        dm.reset();
        pRestoreInstallation();
        pDropRoles();
        TestDatabase::pDrop();
    }

    void transferCode_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("succeeded");
        QTest::newRow("zero") << "0" << true;
        QTest::newRow("one") << "1" << true;
        QTest::newRow("empty") << "" << true;
        QTest::newRow("two, below ten as a number") << "2" << true;
        QTest::newRow("nine") << "9" << true;
        QTest::newRow("ten") << "10" << false;
        QTest::newRow("a hundred") << "100" << false;
        QTest::newRow("no number") << "x" << false;
    }

    void transferCode()
    {
        QFETCH(QString, code);
        QFETCH(bool, succeeded);
        QCOMPARE(fCostTransferSucceeded(code), succeeded);
    }

    void ratesThroughTheWindows()
    {
        {
            TForm_Clr_RealRate form;
            form.show();
            QVERIFY(form.width() <= SmallScreen.width() && form.height() <= SmallScreen.height());
            QCOMPARE(form.ADO_Exportation->recordCount(), 1);
            QCOMPARE(form.ADO_Exportation->value(QStringLiteral("NameCostCenter")).toString(),
                     QStringLiteral("ایستگاه یک"));
            XlsxSheet sheet;
            sheet.name = QStringLiteral("Sheet1");
            for (const auto &[row, code, rate] : {std::tuple{4, "5001", "۱۲۰۰"}, {5, "9999", "1"}}) {
                sheet.setValue(row, 0, QLatin1String(code));
                sheet.setValue(row, 1, QStringLiteral("نام"));
                sheet.setValue(row, 2, QStringLiteral("بی اثر"));
                sheet.setValue(row, 3, QString::fromUtf8(rate));
                sheet.setValue(row, 4, QStringLiteral("100"));
            }
            XlsxWorkbook book;
            book.sheets << sheet;
            QTemporaryDir folder;
            const QString path = folder.filePath(QStringLiteral("rates.xlsx"));
            QString error;
            QVERIFY2(fWriteXlsx(path, book, error), qPrintable(error));
            ScriptedResponder::clear();
            ScriptedResponder::queueAnswer(QStringLiteral("No"));
            ScriptedResponder::queueAnswer(path);
            form.AclImportFromExcel->trigger();
            const QString shown = ScriptedResponder::shown().value(2).detail;
            QVERIFY2(
                shown.contains(QStringLiteral("شماره ردیف: 6  شرح خطا: کد کالا \"9999\" تعریف نشده است.")),
                qPrintable(shown));
            ScriptedResponder::clear();
            QCOMPARE(fValue(QStringLiteral("SELECT PriRealRate || '/' || ForRealRate FROM Tbl_Clr_RealRate")),
                     QStringLiteral("1200.000/100.000"));
        }
        TForm_Clr_ActualRate form;
        form.show();
        QVERIFY(form.width() <= SmallScreen.width() && form.height() <= SmallScreen.height());
        QCOMPARE(form.ADO_Exportation->recordCount(), 1);
        // A sheet that cannot be read opens the actual rates' own guide: titles in the third row, four
        // columns.
        {
            QTemporaryDir folder;
            const QString broken = folder.filePath(QStringLiteral("broken.xlsx"));
            QFile junk(broken);
            QVERIFY(junk.open(QIODevice::WriteOnly) && junk.write("no workbook") > 0);
            junk.close();
            ScriptedResponder::clear();
            ScriptedResponder::queueAnswer(QStringLiteral("No"));
            ScriptedResponder::queueAnswer(broken);
            form.AclImportFromExcel->trigger();
            QCOMPARE(ScriptedResponder::shown().value(2).text, QStringLiteral("خطا در خواندن فایل اکسل"));
            QFile guide(ScriptedResponder::shown().value(3).text);
            QVERIFY2(guide.open(QIODevice::ReadOnly), qPrintable(guide.fileName()));
            const QString text = QString::fromUtf8(guide.readAll());
            for (const QString &line :
                 {QStringLiteral("شماره سطر عناوین ستون ها : 3"),
                  QStringLiteral("عنوان ستون ها : کد کالا ، عنوان کالا ، واقعی اصلی ، واقعی فرعی"),
                  QStringLiteral("شماره اولین سطر داده ها : 4"), QStringLiteral("تعداد ستون ها : 4")})
                QVERIFY2(text.contains(line), qPrintable(text));
            ScriptedResponder::clear();
        }
        // Without a kind the transfer asks for one and runs nothing.
        QVERIFY(!form.pRunCostMode(1));
        QCOMPARE(fShownMessages().size(), 1);
        ScriptedResponder::clear();
        form.pSetKind(5, QStringLiteral("محصول"));
        QCOMPARE(form.MyEdit_Kind->text(), QStringLiteral("محصول"));
        QCOMPARE(form.ADO_Cellar->recordCount(), 1);
        QVERIFY(form.BitBtnAclSetCellarPrice->isVisibleTo(&form));
        QVERIFY(form.pRunCostMode(1));
        QCOMPARE(
            fValue(QStringLiteral("SELECT PriActualRate || '/' || ForActualRate FROM Tbl_Clr_ActualRate")),
            QStringLiteral("1200.000/100.000"));
        ScriptedResponder::clear();
        form.AclEdit->trigger();
        form.ADO_Exportation->setValue(QStringLiteral("Value"), QStringLiteral("2,400"));
        form.ADO_Exportation->post();
        form.AclOk->trigger();
        QCOMPARE(fShownMessages(), QStringList());
        QCOMPARE(
            fValue(QStringLiteral("SELECT PriActualRate || '/' || ForActualRate FROM Tbl_Clr_ActualRate")),
            QStringLiteral("2400.000/200.000"));
        // A receipt without a real rate: the transfer is refused with its problem, the rate kept.
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Clr_RealRate SET PriRealRate = 0")));
        QVERIFY(!form.pRunCostMode(1));
        QVERIFY2(ScriptedResponder::shown().value(0).detail.contains(QStringLiteral("5001")),
                 qPrintable(ScriptedResponder::shown().value(0).detail));
        ScriptedResponder::clear();
        QCOMPARE(fValue(QStringLiteral("SELECT PriActualRate FROM Tbl_Clr_ActualRate")),
                 QStringLiteral("2400.000"));
    }

    // «انتقال نرخ از سيستم بهاي تمام شده» of the real rates: the marked rows take cost accounting's actual
    // cost of one unit of the period at their product, method and station, the second unit's rate through
    // the units' conversion; unmarked rows and rows of another station keep theirs. A user without right
    // 1399 is refused on the server.
    void realRatesFromCosts()
    {
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Clr_RealRate (RecNo, Company, RNPeriod, RNObject, MethodsCode, RNStation) "
            "VALUES (9901, 1, 900, 1, 0, 72);"
            "UPDATE Tbl_Clr_RealRate SET PriRealRate = 5, ForRealRate = 1;"
            "INSERT INTO Tbl_Cos_DefineObjectStation (RecNo, Company, RNPeriod, RNStation, Stat, RNProduct, "
            "MethodCode, ActualProduction, ActualProductionOwner, ActualCostofProduction) VALUES "
            "(901, 1, 900, 71, 1, 1, 0, 10, 10, 120)")));
        const QString rates = QStringLiteral("SELECT string_agg(RNStation || '=' || trim_scale(PriRealRate) || '/' "
                                             "|| trim_scale(ForRealRate), ' ' ORDER BY RNStation) FROM "
                                             "Tbl_Clr_RealRate");
        TForm_Clr_RealRate form;
        form.show();
        QVERIFY(form.Button1 && form.Button1->isVisible());
        QCOMPARE(form.Button1->text(), QStringLiteral("انتقال نرخ از سيستم بهاي تمام شده"));
        ScriptedResponder::clear();
        form.Button1->click();
        QCOMPARE(fShownMessages().join(u'|'), QString());
        QCOMPARE(fValue(rates), QStringLiteral("71=5/1 72=5/1"));
        for (form.ADO_Exportation->first(); !form.ADO_Exportation->eof(); form.ADO_Exportation->next()) {
            form.ADO_Exportation->edit();
            form.ADO_Exportation->setValue(QStringLiteral("Mark"), 1);
            form.ADO_Exportation->post();
        }
        QCOMPARE(form.fMarkedRates().size(), 2);
        form.Button1->click();
        QCOMPARE(fShownMessages(), QStringList());
        QCOMPARE(fValue(rates), QStringLiteral("71=120/10 72=5/1"));

        pAddUser(Costing + 1, QStringLiteral("انباردار"), Password, {1266, 1398});
        const QString refused = fValueAs(1, Costing + 1, Password,
                                         QStringLiteral("SELECT Clr.SP_RealRateFromCosts(900, ARRAY[%1])")
                                             .arg(form.fMarkedRates().value(0)));
        QVERIFY2(refused.startsWith(u'!'), qPrintable(refused));
        QCOMPARE(fConnectAs(1, Costing, Password), QString());
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Cos_DefineObjectStation WHERE RecNo = 901;"
                                    "DELETE FROM Tbl_Clr_RealRate WHERE RecNo = 9901")));
    }
};

QTEST_MAIN(tst_CostRateWindows)
#include "tst_costratewindows.moc"
