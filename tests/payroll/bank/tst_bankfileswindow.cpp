#include "AdministratorSession.h"
#include "ModalAction.h"
#include "PayrollPostingRows.h"
#include "Unit_Acc_Module.h"
#include "Unit_Fee_Module.h"
#include "UserRoles.h"
#include "XlsxCheck.h"
#include "bank/Unit_Fee_BankFiles.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "forms/ScriptedResponder.h"
#include "forms/Unit_Main_ExportTo.h"
#include "report/ReportEngine.h"

#include <QComboBox>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

using namespace UserRoles;

// The bank windows as a new installation's first administrator uses them: a payroll bank account defined
// with its format, then a bank file of the month's payslips written in it (every line the format's length,
// the header's sum the lines'), kept in the history; Parsian's workbook read back.
class tst_BankFilesWindow : public QObject
{
    Q_OBJECT

    AdministratorSession session;
    QTemporaryDir dir;

private Q_SLOTS:
    void initTestCase()
    {
        pRegisterAccountingModule();
        pRegisterPayrollModule();
        QVERIFY(session.fOpen());
        pPayrollPostingRows();
        pPayrollPostingPayslips();
        Session.FiscalYearStart = QStringLiteral("1403/01/01");
        Session.FiscalYearEnd = QStringLiteral("1403/12/30");
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Acc_DefineBank (Company, RecNo, NameBank) VALUES (1, 1, 'ملی')")));
    }
    void init() { ScriptedResponder::clear(); }
    void cleanupTestCase() { session.pClose(); }

    // Before any account kind is defined the file window says where they are; one not chosen is named as
    // the window labels it.
    void noAccountKind()
    {
        {
            TForm_Fee_BankFiles form;
            QVERIFY(!form.AclFloppyExecute());
            QCOMPARE(ScriptedResponder::shownTexts(),
                     QStringList{
                         QStringLiteral("هیچ نوع حسابی تعریف نشده است؛ انواع حساب در «ارتباط حساب بانکي با "
                                        "ديسکت» تعریف می شوند.")});
        }
        QVERIFY(fRun(
            QStringLiteral("INSERT INTO Tbl_Fee_DefineAccount (Company, RecNo, NameAccount, IndexAccount)"
                           " VALUES (1, 900, 'موقت', 0)")));
        ScriptedResponder::clear();
        TForm_Fee_BankFiles form;
        form.DBLookupComboBox_Account->setCurrentIndex(-1);
        QVERIFY(!form.AclFloppyExecute());
        QCOMPARE(ScriptedResponder::shownTexts(),
                 QStringList{QStringLiteral("لطفا نوع حساب  را وارد کنيد.")});
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Fee_DefineAccount WHERE RecNo = 900")));
    }

    void accountDefined()
    {
        TForm_Fee_DefineAccount form;
        QVERIFY(form.ADO_DefineAccount->isEmpty());
        form.AclNewExecute();
        form.MyEdit_NameAccount->setText(QStringLiteral("حقوق ملی"));
        form.ComboBox_Account->setCurrentIndex(0);
        QVERIFY(form.AclOkExecute());
        QCOMPARE(form.ADO_DefineAccount->value(QStringLiteral("Account")).toString(),
                 QStringLiteral("ملي (سيبا)"));
        QVERIFY(fRun(
            QStringLiteral("INSERT INTO Tbl_Fee_PersonelAccount (Company, PersonelCode, RowNo, RNAccount, "
                           "CodeBank, AccountNumber,"
                           " Active) SELECT 1, p, 1, (SELECT max(RecNo) FROM Tbl_Fee_DefineAccount), 1, a, 1"
                           " FROM (VALUES ('1', '1234567890123'), ('2', '98765')) v(p, a)")));
    }

    // The list names a format as its own texts do (11 «جاري رفاه», where the picker says «رفاه(جاري)»),
    // and «لیست انواع حساب» exports each account's code, title and format.
    void accountKindsExported()
    {
        TForm_Fee_DefineAccount form;
        form.AclNewExecute();
        form.MyEdit_NameAccount->setText(QStringLiteral("حقوق رفاه"));
        form.ComboBox_Account->setCurrentIndex(11);
        QVERIFY(form.AclOkExecute());
        const auto drop = qScopeGuard([] {
            fRun(QStringLiteral("DELETE FROM Tbl_Fee_DefineAccount WHERE NameAccount = 'حقوق رفاه'"));
        });
        QCOMPARE(form.ComboBox_Account->itemText(11), QStringLiteral("رفاه(جاري)"));
        QCOMPARE(form.ADO_DefineAccount->value(QStringLiteral("Account")).toString(),
                 QStringLiteral("جاري رفاه"));
        const QString recNo = form.ADO_DefineAccount->value(QStringLiteral("RecNo")).toString();
        const QString book = dir.filePath(QStringLiteral("accounts.xlsx"));
        QString written;
        QVERIFY(fInModal<TForm_Main_ExportTo>([&] { form.BitBtn_ExportTo->click(); },
                                              [&](TForm_Main_ExportTo *exportTo) {
                                                  exportTo->vShowExcel = false;
                                                  exportTo->MyEdit_PathFileName->setText(book);
                                                  written = exportTo->AclExportToExcelExecute();
                                                  exportTo->reject();
                                              }));
        QCOMPARE(written, book);
        const QJsonObject sheet = XlsxCheck::fSheet(XlsxCheck::fReadBack(book), 0);
        QCOMPARE(sheet.value(QStringLiteral("name")).toString(), QStringLiteral("لیست انواع حساب"));
        QStringList values;
        const QJsonObject cells = sheet.value(QStringLiteral("cells")).toObject();
        for (auto it = cells.begin(); it != cells.end(); ++it)
            values << it.value().toObject().value(QStringLiteral("v")).toVariant().toString();
        for (const QString &text :
             {QStringLiteral("کد حساب"), QStringLiteral("نام حساب"), QStringLiteral("نوع حساب"),
              QStringLiteral("حقوق رفاه"), QStringLiteral("جاري رفاه"), recNo})
            QVERIFY2(values.contains(text), qPrintable(text + u" not in " + values.join(u' ')));
    }

    // A path that names a folder writes nothing, keeps no payment and says which path and why.
    void folderIsNoFile()
    {
        TForm_Fee_BankFiles form;
        form.MyEdit_Branch->setText(QStringLiteral("12"));
        form.MyEdit_Organisation->setText(QStringLiteral("345"));
        form.MyEdit_DatePay->setText(QStringLiteral("1403/02/01"));
        form.MyEdit_Path->setText(dir.path());
        QVERIFY(!form.AclFloppyExecute());
        const QStringList shown = ScriptedResponder::shownTexts();
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown.first().startsWith(QStringLiteral("خطا در ایجاد فایل بانک .دوباره سعی کنید .")) &&
                     shown.first().contains(dir.path()) && shown.first().contains(QStringLiteral("پوشه")),
                 qPrintable(shown.first()));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Fee_BankFiles")), QStringLiteral("0"));
    }

    // A code or date typed after the file was chosen asks for the file again (its proposed name is made of
    // them); a code left short is padded as the file writes it.
    void inputsTidied()
    {
        TForm_Fee_BankFiles form;
        QCOMPARE(form.fFormat(), 0);
        form.MyEdit_Path->setText(dir.filePath(QStringLiteral("34512.02")));
        QTest::keyClicks(form.MyEdit_Branch, QStringLiteral("7"));
        QVERIFY(form.MyEdit_Path->text().isEmpty());
        QTest::keyClick(form.MyEdit_Branch, Qt::Key_Return);
        QCOMPARE(form.MyEdit_Branch->text(), QStringLiteral("0007"));
    }

    void fileWritten()
    {
        TForm_Fee_BankFiles form;
        QCOMPARE(form.fFormat(), 0);
        QCOMPARE(form.ADO_ListPay->recordCount(), 1);
        form.MyEdit_Branch->setText(QStringLiteral("12"));
        form.MyEdit_Organisation->setText(QStringLiteral("345"));
        // Typed as digits alone: the slashes are the box's.
        QTest::keyClicks(form.MyEdit_DatePay, QStringLiteral("14030201"));
        QCOMPARE(form.MyEdit_DatePay->text(), QStringLiteral("1403/02/01"));
        const QString path = dir.filePath(QStringLiteral("34512.02"));
        form.MyEdit_Path->setText(path);
        QVERIFY(form.AclFloppyExecute());
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = file.readAll().split('\n');
        QCOMPARE(lines.size(), 4); // the header, two records, nothing after the last line end
        QCOMPARE(lines.at(0), QByteArray("001203450100030201000000001800002000020000000000\r"));
        for (int i = 0; i < 3; ++i)
            QCOMPARE(lines.at(i).size(), 49);
        QCOMPARE(form.Memo_Lines->toPlainText().count(u'\n'), 2);
        QCOMPARE(
            fValue(QStringLiteral("SELECT count(*) || ' ' || trim_scale(sum(Pay)) FROM Tbl_Fee_BankFiles")),
            QStringLiteral("2 1800002"));
        // The table of the lines is the file's records in their order: each record's account and amount
        // are those of the line of the same number.
        QCOMPARE(form.ADO_Lines->recordCount(), 2);
        for (int i = 0; i < 2; ++i) {
            const QByteArray record = lines.at(i + 1);
            QCOMPARE(form.ADO_Lines->valueAt(i, QStringLiteral("RowNo")).toInt(), i + 1);
            QCOMPARE(record.mid(5, 13).toLongLong(),
                     form.ADO_Lines->valueAt(i, QStringLiteral("AccountNumber")).toLongLong());
            QCOMPARE(record.mid(18, 15).toLongLong(),
                     form.ADO_Lines->valueAt(i, QStringLiteral("Pay")).toLongLong());
        }
        QCOMPARE(form.ADO_Lines->value(QStringLiteral("NameAccount")).toString(), QStringLiteral("حقوق ملی"));
        // The history of the payment shows what the file paid.
        QCOMPARE(form.ADO_History->recordCount(), 2);
        // Its print: the account's title, the lines, their total.
        ReportEngine report;
        QString error;
        QVERIFY2(report.loadTemplate(QStringLiteral("Rep_Fee_BankFiles"), &error), qPrintable(error));
        report.setDataSet(ReportDataSetFirst, form.ADO_Lines);
        QCOMPARE(report.prepare(), 1);
        const QString printed = report.pageTexts(0).join(u'|');
        QVERIFY2(printed.contains(QStringLiteral("نوع حساب : حقوق ملی")), qPrintable(printed));
        QVERIFY2(printed.contains(QStringLiteral("1,800,002")), qPrintable(printed));
        // Cleared: no lines left of the user's, the history kept.
        form.AclClearExecute();
        QVERIFY(form.ADO_Lines->isEmpty());
        QVERIFY(form.Memo_Lines->toPlainText().isEmpty());
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Fee_BankFiles")), QStringLiteral("2"));
        // The payment's history goes only when the question is answered Yes.
        const QString asked = QStringLiteral("آیا گزارش دیسکت بانک در ردیف انتخاب شده حذف شود؟");
        ScriptedResponder::clear();
        ScriptedResponder::queueAnswer(QStringLiteral("No"));
        form.AclDelExecute();
        QCOMPARE(ScriptedResponder::shownTexts(), QStringList{asked});
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Fee_BankFiles")), QStringLiteral("2"));
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        form.AclDelExecute();
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Fee_BankFiles")), QStringLiteral("0"));
    }

    // An account that persons' accounts and a bank file name stays, and the user is told why.
    void usedAccountKept()
    {
        TForm_Fee_DefineAccount form;
        QVERIFY(!form.ADO_DefineAccount->isEmpty());
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        form.AclDeleteExecute();
        const QString shown = ScriptedResponder::shownTexts().join(u'|');
        QVERIFY2(shown.contains(QStringLiteral("قابل حذف نمی باشد")), qPrintable(shown));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Fee_DefineAccount")), QStringLiteral("1"));
    }
};

QTEST_MAIN(tst_BankFilesWindow)
#include "tst_bankfileswindow.moc"
