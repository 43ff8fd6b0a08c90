#include "AdministratorSession.h"
#include "PayrollPostingRows.h"
#include "Unit_Acc_Module.h"
#include "Unit_Fee_Module.h"
#include "UserRoles.h"
#include "XlsxCheck.h"
#include "bank/Unit_Fee_BankFiles.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "forms/ScriptedResponder.h"

#include <QComboBox>
#include <QFile>
#include <QJsonArray>
#include <QLineEdit>
#include <QPlainTextEdit>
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

    void fileWritten()
    {
        TForm_Fee_BankFiles form;
        QCOMPARE(form.fFormat(), 0);
        QCOMPARE(form.ADO_ListPay->recordCount(), 1);
        form.MyEdit_Branch->setText(QStringLiteral("12"));
        form.MyEdit_Organisation->setText(QStringLiteral("345"));
        form.MyEdit_DatePay->setText(QStringLiteral("1403/02/01"));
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
    }

    void workbookWritten()
    {
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Fee_DefineAccount SET IndexAccount = 7")));
        TForm_Fee_BankFiles form;
        QCOMPARE(form.fFormat(), 7);
        const QString path = dir.filePath(QStringLiteral("parsian.xlsx"));
        form.MyEdit_Path->setText(path);
        QVERIFY(form.AclFloppyExecute());
        const QJsonObject cells = XlsxCheck::fReadBack(path)[QStringLiteral("sheets")]
                                      .toArray()
                                      .at(0)[QStringLiteral("cells")]
                                      .toObject();
        QCOMPARE(cells[QStringLiteral("D2")][QStringLiteral("v")].toString(),
                 QStringLiteral("1234567890123"));
        QCOMPARE(cells[QStringLiteral("E2")][QStringLiteral("v")].toDouble(), 900001.0);
    }
};

QTEST_MAIN(tst_BankFilesWindow)
#include "tst_bankfileswindow.moc"
