#include "PdfText.h"
#include "TestDatabase.h"
#include "UserRoles.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "core/Unit_Exr_RequestFromExchequerList.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "forms/ScriptedResponder.h"
#include "report/ReportEngine.h"

#include <QAction>
#include <QCheckBox>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
constexpr int Issuer = 2;
constexpr int First = 3;
constexpr int Final = 4;
constexpr int Outsider = 5;

QStringList column(DataSet &rows, const QString &field)
{
    QStringList values;
    for (int row = 1; row <= rows.recordCount(); ++row)
        values << rows.valueAt(row - 1, field).toString();
    return values;
}
} // namespace

// The request list as approvers decide on chosen lines through the server and as users look for requests:
// the filters, who sees which lines, and the printed request.
class tst_RequestList : public QObject
{
    Q_OBJECT

    void as(int user)
    {
        QCOMPARE(fConnectAs(1, user, Password), QString());
        Session.UserCode = user;
    }

    // A request of the issuer dated today with lines of these amounts; returns the lines' Ids.
    QList<int> request(const QList<int> &amounts)
    {
        as(Issuer);
        QList<int> lines;
        const int id = fSqlValue(QStringLiteral("SELECT Id FROM Exr.SP_NewRequest(1, '1403/03/01')")).toInt();
        for (int amount : amounts) {
            const int line =
                fSqlValue(QStringLiteral("SELECT Exr.SP_NewRequestLine(1, ?, 1, '1403/03/10')"), {id})
                    .toInt();
            pExecSQL(
                QStringLiteral("UPDATE Tbl_Exr_RequestFromExchequerDetails SET RequestAmount = ?, Des = ?"
                               " WHERE Company = 1 AND Id = ?"),
                {amount, QStringLiteral("بابت %1").arg(amount), line});
            lines << line;
        }
        pExecSQL(QStringLiteral("UPDATE Tbl_Exr_RequestFromExchequerHead SET RNPersona = 601, RefIdSteps = 1,"
                                " IndexStatus = 1, Des = 'خرید' WHERE Company = 1 AND Id = ?"),
                 {id});
        return lines;
    }

    QString decisions(const QList<int> &lines)
    {
        QStringList rows;
        for (int line : lines)
            rows << fValue(
                QStringLiteral(
                    "SELECT concat_ws(' ', DIndexStatus, ConfirmeDate, ConfirmedAmount::numeric(19,0))"
                    " FROM Tbl_Exr_RequestFromExchequerSecondersDetails"
                    " WHERE DRefId = ? AND SencenderID = ?"),
                {line, Final});
        return rows.join(QStringLiteral("; "));
    }

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        Session.TodaySolar = QStringLiteral("1403/03/01");
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineFiscalYear (Company, RecNo, StartFiscalYear, EndFiscalYear) VALUES"
            " (1, 1, '1403/01/01', '1403/12/30');"
            "INSERT INTO Tbl_Acc_DefineValuta (Company, RecNo, CodeFormal, NameValuta, CodeValuta) "
            "VALUES (1, 801, '0001', 'ريال', '1');"
            "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona, FamilyPersona) "
            "VALUES (1, 601, '6001', 'حسن', 'رضایی');")));
        pAddUser(Issuer, QStringLiteral("درخواست کننده"), Password, {120});
        pAddUser(First, QStringLiteral("تایید کننده اول"), Password, {121});
        pAddUser(Final, QStringLiteral("تایید کننده نهایی"), Password, {121});
        pAddUser(Outsider, QStringLiteral("بیرونی"), Password, {121});
        QVERIFY(fRun(
            QStringLiteral("INSERT INTO Tbl_Exr_RequestSeconderStepsHead (Company, Id, Title, IsActive) "
                           "VALUES (1, 1, 'خرید', 1);"
                           "INSERT INTO Tbl_Exr_RequestSeconderStepsDetail (Company, RefId, PriorityNo, "
                           "SencenderID, IsMaster,"
                           " IsActive) VALUES (1, 1, 1, 3, 0, 1), (1, 1, 2, 4, 1, 1), (1, 1, 3, 5, 0, 0);")));
        pSetRightsLookup([](int, int, int) { return true; });
        ScriptedResponder::start();
    }

    void cleanupTestCase()
    {
        ScriptedResponder::stop();
        pRestoreInstallation();
        pDropRoles();
        TestDatabase::pDrop();
    }

    void init()
    {
        ScriptedResponder::clear();
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Exr_RequestFromExchequerHead")));
    }

    // Three chosen lines get one decision each with the same amount and date, in the list's order; the
    // server's refusal on the second stops there, the first staying decided.
    void decisionStopsAtRefusal()
    {
        const QList<int> lines = request({1000, 2000, 3000});
        as(First);
        QCOMPARE(fSqlValue(
                     QStringLiteral("SELECT ErrorCode FROM dbo.Sp_Exr_ConfirmExchequerRequests(1, ?, 2, 1000,"
                                    " '1403/03/01', false)"),
                     {lines[0]}),
                 QStringLiteral("0"));
        as(Final);
        TForm_Exr_RequestFromExchequerList form;
        form.pManageForm(2, 0);
        form.pReadList();
        QCOMPARE(column(*form.ADO_List, QStringLiteral("Row")), (QStringList{"1", "2", "3"}));
        // The current row is the last: its requested amount stands in the box.
        QCOMPARE(form.MyEdit_Amount->text(), QStringLiteral("3,000"));
        form.MyEdit_Amount->setText(QStringLiteral("900"));
        form.MyEdit_ConfirmDate->setText(QStringLiteral("1403/03/02"));
        form.AclSelectAll->trigger();
        form.pDecide(2, false);
        QCOMPARE(ScriptedResponder::shownTexts(),
                 (QStringList{QStringLiteral("تایید کنندگان با اولویت بالاتر هنوز تایید نکرده اند"),
                              QStringLiteral("اطلاعات با موفقیت وارد سیستم شد")}));
        QCOMPARE(decisions(lines), QStringLiteral("2 1403/03/02 900; 1; 1"));
        // Reading again shows what the server holds; without a date nothing is sent.
        QCOMPARE(column(*form.ADO_List, QStringLiteral("RequestNo")).size(), 3);
        form.MyEdit_ConfirmDate->clear();
        ScriptedResponder::clear();
        form.pDecide(1, false);
        QCOMPARE(ScriptedResponder::shownTexts(), QStringList{QStringLiteral("تاریخ را مشخص کنید")});
        QCOMPARE(decisions(lines), QStringLiteral("2 1403/03/02 900; 1; 1"));
    }

    // Which lines each user sees under the status, payment and date filters.
    void filters_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("ticked");
        QTest::addColumn<QString>("rows");
        QTest::newRow("no status ticked: all") << int(Issuer) << 1 << ""
                                               << "1000 2000";
        QTest::newRow("approved only") << int(Issuer) << 1 << "confirmed"
                                       << "1000";
        QTest::newRow("under review, approval mode") << int(Final) << 2 << ""
                                                     << "2000";
        QTest::newRow("not paid") << int(Issuer) << 1 << "notpaid"
                                  << "1000 2000";
        QTest::newRow("paid") << int(Issuer) << 1 << "paid"
                              << "";
        QTest::newRow("all dates, empty picker") << int(Issuer) << 1 << "alldates"
                                                 << "1000 2000 500";
        QTest::newRow("inactive in the process") << int(Outsider) << 1 << ""
                                                 << "";
        QTest::newRow("list mode, issuer's requests not viewable") << int(First) << 1 << ""
                                                                   << "";
    }
    void filters()
    {
        QFETCH(int, user);
        QFETCH(int, mode);
        QFETCH(QString, ticked);
        QFETCH(QString, rows);
        const QList<int> lines = request({1000, 2000});
        const int older = request({500}).first();
        QVERIFY(
            fRun(QStringLiteral("UPDATE Tbl_Exr_RequestFromExchequerHead SET RequestDate = '1403/02/01' WHERE"
                                " Id = (SELECT RefId FROM Tbl_Exr_RequestFromExchequerDetails WHERE Id = ?)"),
                 {older}));
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Exr_RequestFromExchequerDetails SET DIndexStatus = 2,"
                                    " ConfirmedAmount = 1000 WHERE Id = ?"),
                     {lines[0]}));
        as(user);
        TForm_Exr_RequestFromExchequerList form;
        form.pManageForm(mode, 0);
        form.CheckBox_Confirmed->setChecked(ticked == QLatin1String("confirmed"));
        form.RadioButton_Paid->setChecked(ticked == QLatin1String("paid"));
        form.RadioButton_NotPaid->setChecked(ticked == QLatin1String("notpaid"));
        if (ticked == QLatin1String("alldates")) {
            form.RadioButton_All->setChecked(true);
            form.MyEdit_ToDate->clear();
        }
        form.pReadList();
        QStringList amounts;
        for (const QString &amount : column(*form.ADO_List, QStringLiteral("RequestAmount")))
            amounts << QString::number(amount.toDouble());
        amounts.sort();
        QCOMPARE(amounts.join(u' '), rows);
    }

    // In list mode showing a line returns its request and closes the list.
    void listModeReturnsRequest()
    {
        const QList<int> lines = request({700});
        TForm_Exr_RequestFromExchequerList form;
        form.pManageForm(1, 0);
        QVERIFY(form.RadioButton_Today->isChecked());
        QVERIFY(form.RadioButton_AllPaid->isChecked());
        form.show();
        QVERIFY(!form.ADO_List->isEmpty());
        form.AclShowDocument->trigger();
        QCOMPARE(form.vIdToShow,
                 fValue(QStringLiteral("SELECT RefId FROM Tbl_Exr_RequestFromExchequerDetails WHERE Id = ?"),
                        {lines[0]})
                     .toInt());
        QVERIFY(!form.isVisible());
    }

    // The printed request: its lines, the requested sum and that sum in words.
    void printedRequest()
    {
        const QList<int> lines = request({1500000, 250000});
        DataSet rows;
        pExrRequestPrintRows(rows,
                             fValue(QStringLiteral("SELECT RefId FROM Tbl_Exr_RequestFromExchequerDetails"
                                                   " WHERE Id = ?"),
                                    {lines[0]})
                                 .toInt());
        QCOMPARE(rows.recordCount(), 2);
        QVERIFY2(fFoldedText(rows.asString(QStringLiteral("WordsSumRequestAmount")))
                     .contains(QStringLiteral("میلیون")),
                 qPrintable(rows.asString(QStringLiteral("WordsSumRequestAmount"))));
        ReportEngine report;
        QString error;
        QVERIFY2(report.loadTemplate(QStringLiteral("Rep_Exr_RequestFromExchequerList"), &error),
                 qPrintable(error));
        report.setDataSet(ReportDataSetFirst, &rows);
        QVERIFY(report.prepare() >= 1);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("request.pdf"));
        QVERIFY2(report.exportPdf(pdf, &error), qPrintable(error));
        const QString text = fPdfText(pdf);
        for (const QString &shown :
             {QStringLiteral("درخواست پرداخت"), QStringLiteral("خرید"), QStringLiteral("1,750,000"),
              rows.asString(QStringLiteral("WordsSumRequestAmount"))})
            QVERIFY2(text.contains(fFoldedText(shown)), qPrintable(text));
    }
};

QTEST_MAIN(tst_RequestList)
#include "tst_requestlist.moc"
