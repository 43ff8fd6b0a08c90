#include "../../accounting/vouchers/VoucherTestSupport.h"
#include "PdfText.h"
#include "TestDatabase.h"
#include "UserRoles.h"
#include "controls/MyEdit.h"
#include "core/Unit_Exr_PurchasePurposes.h"
#include "core/Unit_Exr_RequestFromExchequer.h"
#include "core/Unit_Exr_RequestFromExchequerList.h"
#include "data/DataSet.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "forms/ScriptedResponder.h"
#include "forms/Unit_Main_AttachFile.h"
#include "report/ReportEngine.h"
#include "text/Unit_Numbers.h"

#include <QAction>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
constexpr int Issuer = 2;
constexpr int Recipient = 601;

QStringList column(DataSet &rows, const QString &field)
{
    QStringList values;
    for (int row = 1; row <= rows.recordCount(); ++row) {
        rows.setRecNo(row);
        values << rows.asString(field);
    }
    return values;
}
// What the purchase module will offer, as a fixed answer: the picks of a line and what was asked of it.
struct PurchasePurposes : ExrPurchasePurposes
{
    Totals totals;
    QStringList calls;
    void pRead(int request) override { calls << QStringLiteral("read %1").arg(request); }
    Totals fShow(QWidget *, int, bool editable) override
    {
        calls << QStringLiteral("show %1").arg(editable);
        return totals;
    }
    void pDrop(int) override { calls << QStringLiteral("drop"); }
    void pSave(int request) override { calls << QStringLiteral("save %1").arg(request); }
};
} // namespace

// The payment request window as its user records, reads back and abandons requests; the request's number,
// lines and approvers come from the server.
class tst_RequestWindow : public QObject
{
    Q_OBJECT

    // A new request of the window with the requester and the process chosen (its first line comes with the
    // process) and a second line; each line of these amounts for the recipient.
    void record(TForm_Exr_RequestFromExchequer &form, const QStringList &amounts)
    {
        form.AclNew->trigger();
        QVERIFY(form.AclOk->isEnabled());
        form.pSetRequester(Recipient, QStringLiteral("حسن رضایی"));
        form.pSetSteps(1, QStringLiteral("خرید"));
        for (int line = 1; line < amounts.size(); ++line)
            form.AclNewRow->trigger();
        QCOMPARE(form.ADO_Details->recordCount(), amounts.size());
        for (int line = 1; line <= amounts.size(); ++line) {
            form.ADO_Details->setRecNo(line);
            form.ADO_Details->setValue(QStringLiteral("RequestAmount"), amounts[line - 1]);
            form.ADO_Details->setValue(QStringLiteral("Des"), QStringLiteral("بابت %1").arg(line));
            form.ADO_Details->checkBrowseMode();
            form.pSetRecipient(2, Recipient);
        }
    }

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        Session.TodaySolar = QStringLiteral("1403/03/01");
        QVERIFY(VoucherTest::fSetUpYear());
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Acc_DefineValuta (Company, RecNo, CodeFormal, NameValuta, CodeValuta) "
            "VALUES (1, 801, '0001', 'ريال', '1');"
            "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona, FamilyPersona) "
            "VALUES (1, 601, '6001', 'حسن', 'رضایی');")));
        pAddUser(Issuer, QStringLiteral("درخواست کننده"), Password, {120});
        pAddUser(3, QStringLiteral("تایید کننده اول"), Password, {121});
        pAddUser(4, QStringLiteral("تایید کننده نهایی"), Password, {121});
        pAddUser(5, QStringLiteral("غیر فعال"), Password, {121});
        QVERIFY(fRun(
            QStringLiteral("INSERT INTO Tbl_Exr_RequestSeconderStepsHead (Company, Id, Title, IsActive) "
                           "VALUES (1, 1, 'خرید', 1);"
                           "INSERT INTO Tbl_Exr_RequestSeconderStepsDetail (Company, RefId, PriorityNo, "
                           "SencenderID, IsMaster,"
                           " IsActive) VALUES (1, 1, 1, 3, 0, 1), (1, 1, 2, 4, 1, 1), (1, 1, 3, 5, 0, 0);")));
        QCOMPARE(fConnectAs(1, Issuer, Password), QString());
        // The window asks the client's rights; the server holds right 120 itself.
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

    void init() { ScriptedResponder::clear(); }

    void recordsTwoLinesAndReadsThemBack()
    {
        QString id;
        {
            TForm_Exr_RequestFromExchequer form;
            record(form, {QStringLiteral("1500000"), QStringLiteral("250000")});
            form.MyEdit_Des->setText(QStringLiteral("خرید لوازم"));
            form.AclOk->trigger();
            QCOMPARE(ScriptedResponder::shownTexts().filter(QStringLiteral("لطفا")), QStringList());
            QVERIFY(!form.AclOk->isEnabled());
            id = form.vId;
        }
        TForm_Exr_RequestFromExchequer form;
        form.vId = id;
        form.pShowRequest();
        QCOMPARE(form.MyEdit_RequestNo->text(), QStringLiteral("1"));
        QCOMPARE(form.MyEdit_NameFormal->text(), QStringLiteral("حسن رضایی"));
        QCOMPARE(form.MyEdit_StepsTitle->text(), QStringLiteral("خرید"));
        QCOMPARE(form.MyEdit_Des->text(), QStringLiteral("خرید لوازم"));
        QCOMPARE(form.MyEdit_RequestDate->text(), QStringLiteral("1403/03/01"));
        QCOMPARE(column(*form.ADO_Details, QStringLiteral("Row")), (QStringList{"1", "2"}));
        QCOMPARE(column(*form.ADO_Details, QStringLiteral("RequestAmount")),
                 (QStringList{"1500000.0000", "250000.0000"}));
        QCOMPARE(column(*form.ADO_Details, QStringLiteral("Recipient")).count(QStringLiteral("حسن رضایی")),
                 2);
        QCOMPARE(column(*form.ADO_Details, QStringLiteral("NameValuta")), (QStringList{"ريال", "ريال"}));
        QCOMPARE(column(*form.ADO_Details, QStringLiteral("Status")),
                 (QStringList{"در دست بررسی", "در دست بررسی"}));
        // Each line has the process's active approvers in order, the inactive one none.
        for (int line = 1; line <= 2; ++line) {
            form.ADO_Details->setRecNo(line);
            QCOMPARE(column(*form.ADO_Seconders, QStringLiteral("PriorityNo")), (QStringList{"1", "2"}));
            QCOMPARE(column(*form.ADO_Seconders, QStringLiteral("Sencender")),
                     (QStringList{"تایید کننده اول", "تایید کننده نهایی"}));
        }
        QCOMPARE(fValue(QStringLiteral(
                            "SELECT IssuantId || ' ' || IndexStatus FROM Tbl_Exr_RequestFromExchequerHead"
                            " WHERE Id = ?"),
                        {id.toInt()}),
                 QStringLiteral("2 1"));
    }

    // The purchase purposes are offered only while the purchase module registers them; one supplier in
    // one currency makes the line's recipient and amount, two are refused and dropped.
    void purchasePurposes()
    {
        {
            TForm_Exr_RequestFromExchequer form;
            QVERIFY(!form.AclSelectForPayment->isVisible());
        }
        PurchasePurposes purchase;
        Registry::pRegisterService<ExrPurchasePurposes>(&purchase);
        TForm_Exr_RequestFromExchequer form;
        QVERIFY(form.AclSelectForPayment->isVisible());
        record(form, {QStringLiteral("100")});
        purchase.totals = {2, 2, Recipient, QVariant(), Money(), Money()};
        form.AclSelectForPayment->trigger();
        QCOMPARE(ScriptedResponder::shownTexts(),
                 QStringList{
                     QStringLiteral("ردیف های انتخابی نمی تواند  ارز یا دریافت کننده متفاوت داشته باشد.")});
        purchase.totals = {1, 2, Recipient, QVariant(), fStrToMoney(QStringLiteral("7250000")), Money()};
        form.AclSelectForPayment->trigger();
        QCOMPARE(form.ADO_Details->asString(QStringLiteral("RequestAmount")), QStringLiteral("7250000.0000"));
        QCOMPARE(form.ADO_Details->asString(QStringLiteral("Des")), QStringLiteral("خرید کالا / خدمات"));
        form.AclOk->trigger();
        QVERIFY(!form.AclOk->isEnabled());
        // Each reading of the request refreshes the picks; the save stores them.
        QVERIFY(purchase.calls.contains(QStringLiteral("read %1").arg(form.vId)));
        purchase.calls.removeAll(QStringLiteral("read %1").arg(form.vId));
        QCOMPARE(purchase.calls,
                 (QStringList{QStringLiteral("show 1"), QStringLiteral("drop"), QStringLiteral("show 1"),
                              QStringLiteral("save %1").arg(form.vId)}));
        Registry::pUnregisterService<ExrPurchasePurposes>(&purchase);
    }

    // A saved request keeps one attached file: stored with its name, written back under it and opened,
    // and removed again.
    void attachedFile()
    {
        TForm_Exr_RequestFromExchequer form;
        record(form, {QStringLiteral("100")});
        form.AclOk->trigger();
        QVERIFY(form.AclAttachFile->isEnabled());
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("فاکتور خرید.pdf"));
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("%PDF-1.4 test");
        }
        form.pAttachFile(path);
        QCOMPARE(fValue(QStringLiteral("SELECT FileName || '.' || Suffix || ' ' || length(AttachedFile) FROM"
                                       " Tbl_Exr_RequestFromExchequerHead WHERE Id = ?"),
                        {form.vId.toInt()}),
                 QStringLiteral("فاکتور خرید.pdf 13"));
        QString opened;
        Attachment::pSetFileOpener([&opened](const QUrl &url) {
            opened = url.toLocalFile();
            return true;
        });
        form.AclOpenFile->trigger();
        QVERIFY(opened.endsWith(QStringLiteral("/فاکتور خرید.pdf")));
        QFile written(opened);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(written.readAll(), QByteArray("%PDF-1.4 test"));
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        form.AclRemoveFile->trigger();
        QCOMPARE(
            fValue(QStringLiteral("SELECT count(*) FROM Tbl_Exr_RequestFromExchequerHead WHERE Id = ? AND"
                                  " AttachedFile IS NULL AND FileName IS NULL"),
                   {form.vId.toInt()}),
            QStringLiteral("1"));
    }

    // The header's cost centre and project show their groups' names, which the save keeps; a line's currency
    // picked is written at once.
    void groupsAndCurrency()
    {
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Acc_DefineGroupFormal (Company, RecNo, Name)"
            " VALUES (1, 5, 'اداری'), (1, 6, 'عمرانی');"
            "INSERT INTO Tbl_Acc_DefineValuta (Company, RecNo, CodeFormal, NameValuta, CodeValuta)"
            " VALUES (1, 802, '0002', 'دلار', '2')")));
        TForm_Exr_RequestFromExchequer form;
        record(form, {QStringLiteral("100")});
        form.pSetCostCenter(QVariant(), QStringLiteral("مرکز"), 5);
        form.pSetProject(QVariant(), QStringLiteral("فعالیت"), 6);
        QCOMPARE(form.MyEdit_NameGroupCost->text(), QStringLiteral("اداری"));
        QCOMPARE(form.MyEdit_NameGroupProject->text(), QStringLiteral("عمرانی"));
        form.pSetValuta(802);
        QCOMPARE(form.ADO_Details->asString(QStringLiteral("NameValuta")), QStringLiteral("دلار"));
        form.AclOk->trigger();
        QCOMPARE(fValue(QStringLiteral("SELECT concat_ws(' ', h.RNGroupCostFormal, h.RNGroupProjectFormal,"
                                       " d.RNValuta) FROM Tbl_Exr_RequestFromExchequerHead h"
                                       " JOIN Tbl_Exr_RequestFromExchequerDetails d ON d.RefId = h.Id"
                                       " WHERE h.Id = ?"),
                        {form.vId.toInt()}),
                 QStringLiteral("5 6 802"));
        form.pShowRequest();
        QCOMPARE(form.MyEdit_NameGroupProject->text(), QStringLiteral("عمرانی"));
    }

    // The save stops at the first missing value and names it; on a line the grid stays on that line.
    void saveNamesWhatIsMissing()
    {
        TForm_Exr_RequestFromExchequer form;
        record(form, {QStringLiteral("1000"), QStringLiteral("0")});
        form.AclOk->trigger();
        QCOMPARE(ScriptedResponder::shownTexts(),
                 QStringList{QStringLiteral("لطفا مبلغ درخواستی را وارد کنيد.")});
        QVERIFY(form.AclOk->isEnabled());
        QCOMPARE(form.ADO_Details->recNo(), 2);
        // Undo after New removes the request with its lines and approvers.
        const QString id = form.vId;
        form.AclUndo->trigger();
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Exr_RequestFromExchequerHead WHERE Id = ?"),
                        {id.toInt()}),
                 QStringLiteral("0"));
        QCOMPARE(
            fValue(QStringLiteral("SELECT count(*) FROM Tbl_Exr_RequestFromExchequerDetails WHERE RefId = ?"),
                   {id.toInt()}),
            QStringLiteral("0"));
        QVERIFY(form.vId.isEmpty());
        QVERIFY(form.AclNew->isEnabled());
    }

    // An approved line keeps its request; the only line of a request deleted in view state takes the request.
    void deleteKeepsApprovedLines()
    {
        TForm_Exr_RequestFromExchequer form;
        record(form, {QStringLiteral("5000")});
        form.AclOk->trigger();
        const int id = form.vId.toInt();
        const QVariant line = form.ADO_Details->value(QStringLiteral("Id"));
        for (const auto &[user, final] : {std::pair{3, false}, std::pair{4, true}}) {
            QCOMPARE(fConnectAs(1, user, Password), QString());
            QCOMPARE(fSqlValue(QStringLiteral(
                                   "SELECT ErrorCode FROM"
                                   " dbo.Sp_Exr_ConfirmExchequerRequests(1, ?, 2, 5000, '1403/03/02', ?)"),
                               {line, final}),
                     QStringLiteral("0"));
        }
        QCOMPARE(fConnectAs(1, Issuer, Password), QString());
        form.pShowRequest();
        ScriptedResponder::clear();
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        form.AclDelete->trigger();
        QCOMPARE(ScriptedResponder::shownTexts(),
                 QStringList{QStringLiteral("یک یا تعدادی از درخواست ها تایید شده است!")});
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Exr_RequestFromExchequerHead WHERE Id = ?"),
                        {id}),
                 QStringLiteral("1"));

        TForm_Exr_RequestFromExchequer single;
        record(single, {QStringLiteral("700")});
        single.AclOk->trigger();
        const int other = single.vId.toInt();
        ScriptedResponder::clear();
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        single.AclDelRow->trigger();
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Exr_RequestFromExchequerHead WHERE Id = ?"),
                        {other}),
                 QStringLiteral("0"));
        QVERIFY(single.vId.isEmpty());
    }

    // The request's approval opens the request list on its lines; the printed line shows its approvers'
    // decisions and its amount in words.
    void approvalAndPrint()
    {
        TForm_Exr_RequestFromExchequer form;
        record(form, {QStringLiteral("1250000")});
        QVERIFY(!form.AclConfirm->isEnabled());
        form.AclOk->trigger();
        QVERIFY(form.AclConfirm->isEnabled());
        const QVariant line = form.ADO_Details->value(QStringLiteral("Id"));
        QCOMPARE(fConnectAs(1, 3, Password), QString());
        QCOMPARE(fSqlValue(QStringLiteral(
                               "SELECT ErrorCode FROM"
                               " dbo.Sp_Exr_ConfirmExchequerRequests(1, ?, 2, 1250000, '1403/03/02', false)"),
                           {line}),
                 QStringLiteral("0"));
        QCOMPARE(fConnectAs(1, Issuer, Password), QString());
        ScriptedResponder::clear();
        form.AclConfirm->trigger();
        QCOMPARE(ScriptedResponder::shownSummaries(),
                 QStringList{QStringLiteral("Form: لیست درخواست های پرداخت")});
        QCOMPARE(form.ADO_Seconders->asString(QStringLiteral("ConfirmeDate")), QStringLiteral("1403/03/02"));

        DataSet printed;
        pExrRequestPrintRows(printed, form.vId.toInt(), line.toInt());
        QCOMPARE(printed.recordCount(), 1);
        ReportEngine report;
        QString error;
        QVERIFY2(report.loadTemplate(QStringLiteral("Rep_Exr_RequestFromExchequer"), &error),
                 qPrintable(error));
        report.setDataSet(ReportDataSetFirst, &printed);
        report.setDataSet(ReportDataSetSecond, form.ADO_Seconders);
        QVERIFY(report.prepare() >= 1);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("request.pdf"));
        QVERIFY2(report.exportPdf(pdf, &error), qPrintable(error));
        const QString text = fPdfText(pdf);
        for (const QString &shown :
             {QStringLiteral("تایید کننده اول"), QStringLiteral("1403/03/02"), QStringLiteral("1,250,000"),
              printed.asString(QStringLiteral("WordsRequestAmount"))})
            QVERIFY2(text.contains(fFoldedText(shown)), qPrintable(shown + QStringLiteral(" in ") + text));
    }
};

QTEST_MAIN(tst_RequestWindow)
#include "tst_requestwindow.moc"
