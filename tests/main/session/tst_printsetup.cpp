#include "PdfText.h"
#include "TestDatabase.h"
#include "data/DataSet.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "forms/ScriptedResponder.h"
#include "session/Unit_DM_Main.h"
#include "session/Unit_Main_PrintManagement.h"
#include "session/Unit_Main_PrintSetup.h"
#include "text/Unit_SolarDate.h"
#include "text/Unit_Text.h"

#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

bool run(const QString &sql, const QVariantList &values = {})
{
    if (fExecSQL(sql, values)) return true;
    qWarning("%s: %s", qPrintable(sql), qPrintable(fLastSqlError()));
    return false;
}

QByteArray fTemplate(const QString &title)
{
    return QStringLiteral(R"(<TfrxReport><TfrxReportPage Name="Page1"><TfrxReportTitle Name="T" Height="20">
<TfrxMemoView Name="Memo_CompanyName" Width="300" Height="20" Text="%1"/>
<TfrxMemoView Name="Memo_DayDate" Left="300" Width="100" Height="20" Text=""/>
</TfrxReportTitle></TfrxReportPage></TfrxReport>)")
        .arg(title)
        .toUtf8();
}

} // namespace

class tst_PrintSetup : public QObject
{
    Q_OBJECT

    std::unique_ptr<TDM_Main> dm;
    QTemporaryDir folder;
    QString shippedFolder;
    DataSet rows;
    QVariantList feeArguments;
    QStringList calledHooks;

    void writeTemplate(const QString &name)
    {
        QFile file(folder.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(fTemplate(name));
    }

    void addTemplateRow(int code, const QString &des, const QString &path, int isDefault)
    {
        QVERIFY(
            run(QStringLiteral("INSERT INTO Tbl_Main_DetailPrintManagement (Company, CodeManagement, Des, "
                               "PathFile, PrintDefault) VALUES (1, ?, ?, ?, ?)"),
                {code, des, path, isDefault}));
    }

    // The file the preview showed, or what was said instead.
    QString preview(const QString &formName)
    {
        ScriptedResponder::clear();
        pReportPreviewQuery(formName, rows);
        const QList<ShownDialog> shown = ScriptedResponder::shown();
        if (shown.size() != 1)
            return QStringLiteral("<%1>").arg(ScriptedResponder::shownSummaries().join(u'|'));
        return shown[0].kind == QLatin1String("Preview") ? shown[0].text
                                                         : shown[0].kind + u':' + shown[0].text;
    }

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        dm = std::make_unique<TDM_Main>();
        shippedFolder = qEnvironmentVariable("TARVANEL_REPORTS");
        qputenv("TARVANEL_REPORTS", folder.path().toLocal8Bit());
        rows.setSql(QStringLiteral("SELECT n AS Code FROM generate_series(1, 3) n"));
        rows.open();
        for (const char *module : {"TForm_Exr_Main", "TForm_Fee_Main", "TForm_Acc_Main"})
            Registry::pRegisterHook(QLatin1String(module) + QStringLiteral(".ConfingPrint"),
                                    [this, module](const QVariantList &arguments) {
                                        calledHooks << QLatin1String(module);
                                        if (qstrcmp(module, "TForm_Fee_Main") == 0) feeArguments = arguments;
                                        return QVariant();
                                    });
        Registry::pRegisterHook(QStringLiteral("TForm_Exr_Main.ConfigPrintTable"), [](const QVariantList &) {
            pRegisterPrintForm(200, QStringLiteral("Rep_Exr_ReceiptCash"),
                               QStringLiteral("رسید دریافت وجه صندوق"));
            return QVariant();
        });
        pRegisterPrintForm(5, QStringLiteral("Rep_Main_Two"), QStringLiteral("دو قالب"));
        pRegisterPrintForm(6, QStringLiteral("Rep_Main_None"), QStringLiteral("بی قالب"));
        pRegisterPrintForm(7, QStringLiteral("Rep_Main_Choose"), QStringLiteral("بدون پیش فرض"));
        addTemplateRow(5, QStringLiteral("اول"), QStringLiteral("first.fr3"), 0);
        addTemplateRow(5, QStringLiteral("دوم"), QStringLiteral(R"(C:\Old\Reports\second.fr3)"), 1);
        addTemplateRow(7, QStringLiteral("یک"), QStringLiteral("first.fr3"), 0);
        for (const char *name : {"first.fr3", "second.fr3", "Rep_Main_None.fr3", "Rep_Main_Two.fr3",
                                 "Rep_Exr_ReceiptCash.fr3", "Rep_Fee_Slip.fr3", "Rep_Main_Code.fr3"})
            writeTemplate(QLatin1String(name));
        Session.CompanyTitle = QStringLiteral("شرکت آزمایشی");
        Session.TodaySolar = QStringLiteral("1405/09/25");
        ScriptedResponder::start();
    }

    void cleanupTestCase()
    {
        ScriptedResponder::stop();
        rows.close();
        dm.reset();
        TestDatabase::pDrop();
    }

    void choosesTheTemplate_data()
    {
        QTest::addColumn<QString>("formName");
        QTest::addColumn<QString>("shown");
        QTest::newRow("the default of two, by file name only") << "Rep_Main_Two"
                                                               << "second.fr3";
        QTest::newRow("registered without templates") << "Rep_Main_None"
                                                      << "Rep_Main_None.fr3";
        QTest::newRow("registered by its module first") << "Rep_Exr_ReceiptCash"
                                                        << "Rep_Exr_ReceiptCash.fr3";
        QTest::newRow("registered by no module") << "Rep_Fee_Slip"
                                                 << "Rep_Fee_Slip.fr3";
        QTest::newRow("nothing chosen") << "Rep_Main_Choose"
                                        << "MessageDlg:فرم چاپ مورد نظر را انتخاب کنید.";
        QTest::newRow("no file") << "Rep_Main_Missing"
                                 << QStringLiteral(
                                        "MessageDlg:فایل چاپ \"%1\" وجود ندارد و یا قابل دسترسی نمی باشد.")
                                        .arg(fLtr(folder.filePath(QStringLiteral("Rep_Main_Missing.fr3"))));
    }
    void choosesTheTemplate()
    {
        QFETCH(QString, formName);
        QFETCH(QString, shown);
        QCOMPARE(preview(formName), shown);
    }

    void theDefaultTemplateIsPreselected()
    {
        TForm_Main_PrintSetup form;
        form.FormInit(QStringLiteral("Rep_Main_Two"), QStringLiteral("گزارش"), &rows);
        QCOMPARE(form.ComboBox_SelectReport->count(), 2);
        QCOMPARE(form.ComboBox_SelectReport->currentText(), QStringLiteral("دوم"));
        QCOMPARE(form.Label_Code->text(), QStringLiteral("5"));
        QCOMPARE(form.StatusBar->text(), QStringLiteral("لیست گزارشات مربوط به : گزارش"));
        QVERIFY(fSqlValue(QStringLiteral("SELECT FormName FROM Tbl_Main_PrintManagement WHERE Code = 200")) ==
                QStringLiteral("Rep_Exr_ReceiptCash"));
    }

    void handsTheReportToItsModule_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QStringList>("hooks");
        QTest::addColumn<bool>("shellFills");
        QTest::newRow("shell") << 150 << QStringList() << true;
        QTest::newRow("treasury") << 250 << QStringList{"TForm_Exr_Main"} << false;
        QTest::newRow("accounting") << 599 << QStringList{"TForm_Acc_Main"} << false;
        QTest::newRow("payroll") << 650 << QStringList{"TForm_Fee_Main"} << false;
        QTest::newRow("no module") << 900 << QStringList() << false;
    }
    void handsTheReportToItsModule()
    {
        QFETCH(int, code);
        QFETCH(QStringList, hooks);
        QFETCH(bool, shellFills);
        pRegisterPrintForm(code, QStringLiteral("Rep_Main_Code"), QStringLiteral("کد"));
        TForm_Main_PrintSetup form;
        form.FormInit(QStringLiteral("Rep_Main_Code"), {}, &rows);
        QCOMPARE(form.Label_Code->text(), QString::number(code));
        QVERIFY(form.OpenFile());
        calledHooks.clear();
        feeArguments.clear();
        form.CallFunction(&rows);
        QCOMPARE(calledHooks, hooks);
        if (code == 650) {
            QCOMPARE(feeArguments.size(), 3);
            QCOMPARE(feeArguments[0].value<ReportEngine *>(), &form.frxReport_ShowModal);
            QCOMPARE(feeArguments[1].toString(), QStringLiteral("650"));
            QCOMPARE(feeArguments[2].value<const DataSet *>(), &rows);
        }
        form.frxReport_ShowModal.prepare();
        const QString company = form.frxReport_ShowModal.pageTexts(0).value(0);
        QCOMPARE(company, shellFills ? Session.CompanyTitle : QStringLiteral("Rep_Main_Code.fr3"));
        QVERIFY(run(QStringLiteral("DELETE FROM Tbl_Main_PrintManagement WHERE Code = ?"), {code}));
    }

    void designOpensTheEditor()
    {
        ScriptedResponder::clear();
        pReportDesignQuery(QStringLiteral("Rep_Main_Two"), QStringLiteral("گزارش"), rows);
        QCOMPARE(ScriptedResponder::shownSummaries(), QStringList{QStringLiteral("Designer: second.fr3")});
    }

    // The layers below print through the registry, under the routines' own names.
    void routinesReachedThroughTheRegistry_data()
    {
        QTest::addColumn<QString>("hook");
        QTest::addColumn<QVariantList>("leading");
        QTest::addColumn<bool>("two");
        QTest::addColumn<QString>("shown");
        const QString name = QStringLiteral("Rep_Main_Two");
        const QString caption = QStringLiteral("گزارش");
        QTest::newRow("design table")
            << "pReportDesignTable" << QVariantList{name, caption} << false << "Designer: second.fr3";
        QTest::newRow("design queries")
            << "pReportDesignQueries" << QVariantList{name, caption} << true << "Designer: second.fr3";
        QTest::newRow("preview client data set")
            << "pReportPreviewCDS" << QVariantList{name} << false << "Preview: second.fr3";
        QTest::newRow("preview two client data sets")
            << "pReportPreviewCDSs" << QVariantList{name} << true << "Preview: second.fr3";
        QTest::newRow("print tables")
            << "pReportPrintTables" << QVariantList{name} << true << "PrintDialog: second.fr3";
    }
    void routinesReachedThroughTheRegistry()
    {
        QFETCH(QString, hook);
        QFETCH(QVariantList, leading);
        QFETCH(bool, two);
        QFETCH(QString, shown);
        pRegisterPrintHooks();
        pRegisterPrintHooks(); // once only, however often the start-up asks
        QVariantList arguments = leading;
        arguments << QVariant::fromValue<const DataSet *>(&rows);
        if (two) arguments << QVariant::fromValue<const DataSet *>(&rows);
        ScriptedResponder::clear();
        Registry::fCallHook(hook, arguments);
        QCOMPARE(ScriptedResponder::shownSummaries(), QStringList{shown});
    }

    void callersKeepTheirRows()
    {
        DataSet second;
        second.setSql(QStringLiteral("SELECT 'سر' AS Title"));
        second.open();
        rows.setRecNo(2);
        ScriptedResponder::clear();
        pReportPreviewQueries(QStringLiteral("Rep_Main_Two"), rows, second);
        QCOMPARE(ScriptedResponder::shown().size(), 1);
        QCOMPARE(rows.recNo(), 2);
    }

    // The shipped template, printed through the shell's registration into a PDF file and read back.
    void printsTheGeographyList()
    {
        qputenv("TARVANEL_REPORTS", shippedFolder.toLocal8Bit());
        Session.TodaySolar = fGregorianToSolar(QDate::currentDate());
        pMainConfigPrintTable();
        QVERIFY(run(QStringLiteral("INSERT INTO Tbl_Main_Geography (Company, Child, Parent, Code, Name) "
                                   "VALUES (1, 1, 0, '01', 'تهران'), (1, 2, 1, '02', 'اصفهان')")));
        QVERIFY(DM_Main().CADO_Geography());
        const QString pdf = folder.filePath(QStringLiteral("geography.pdf"));
        ScriptedResponder::clear();
        ScriptedResponder::queueAnswer(pdf);
        pReportPrintQuery(QStringLiteral("Form_Main_Geography"), DM_Main().ADO_Geography);
        qputenv("TARVANEL_REPORTS", folder.path().toLocal8Bit());
        QCOMPARE(ScriptedResponder::shownSummaries(),
                 QStringList{QStringLiteral("PrintDialog: Form_Main_Geography.fr3")});
        const QString text = fPdfText(pdf);
        for (const QString &shown : {Session.CompanyTitle, Session.TodaySolar,
                                     QStringLiteral("موقعيت هاي جغرافيايي"), QStringLiteral("اصفهان")})
            QVERIFY2(text.contains(fFoldedText(shown)), qPrintable(text));
    }
};

QTEST_MAIN(tst_PrintSetup)
#include "tst_printsetup.moc"
