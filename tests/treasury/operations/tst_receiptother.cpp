#include "../../accounting/vouchers/VoucherTestSupport.h"
#include "../core/ArticleFixture.h"
#include "OperationTestSupport.h"
#include "TestDatabase.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "operations/Unit_Exr_CashOperation.h"
#include "operations/Unit_Exr_CommuniqueBank.h"
#include "operations/Unit_Exr_ReceiptOther.h"
#include "operations/Unit_Exr_ReportReceiptOther.h"
#include "session/Unit_DM_Main.h"

#include "forms/Unit_MultiList.h"
#include <QAction>
#include <QApplication>
#include <QFocusEvent>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace UserRoles;
using namespace OperationTest;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
const QString Year = VoucherTest::Year;
constexpr int Treasurer = 2;
constexpr int Payer = 601;
constexpr int Receiver = 501;

QVariantMap otherHeader(const QVariantMap &more = {})
{
    QVariantMap h{{QStringLiteral("FiscalYear"), Year},
                  {QStringLiteral("IndexDocument"), 250},
                  {QStringLiteral("DocumentDate"), QStringLiteral("1403/02/01")},
                  {QStringLiteral("RNPersona"), Payer},
                  {QStringLiteral("Guarantee"), 1000000},
                  {QStringLiteral("TransferDate"), QStringLiteral("1403/06/01")}};
    h.insert(more);
    return h;
}

QVariantMap otherLine(int operation, qint64 rials, const QVariantMap &more = {})
{
    QVariantMap l{{QStringLiteral("Id_OperationConsts"), operation},
                  {QStringLiteral("DRNPersona"), Receiver},
                  {QStringLiteral("Date"), QStringLiteral("1403/03/01")},
                  {QStringLiteral("DRNValuta"), 801},
                  {QStringLiteral("Num"), rials},
                  {QStringLiteral("RateValuta"), 1}};
    l.insert(more);
    return l;
}
} // namespace

// Other receipts: a payer's commitment paid to third parties in cash or by cheque, its rows never above the
// commitment, every row naming its receiver, held by the server for every writer.
class tst_ReceiptOther : public QObject
{
    Q_OBJECT

    std::unique_ptr<TDM_Main> dm;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(fSetUpOperations(QStringLiteral("خزانه دار"), Password, {11035, 11036, 11037}, {250}));
        dm = std::make_unique<TDM_Main>();
        QVERIFY(dm->CADO_DefineAccessUser());
        pRegisterReceiptOther();
        ScriptedResponder::start();
    }

    void cleanupTestCase()
    {
        dm.reset();
        pTearDownOperations();
    }

    void init()
    {
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral("TRUNCATE Tbl_Exr_HeadDocument CASCADE")));
        ScriptedResponder::clear();
    }

    // A payer's commitment of a million paid in cash and by a cleared cheque; a row more than the commitment
    // is refused in the window, and the commitment's remainder is what the rows leave.
    void commitmentPaidToOthers()
    {
        QCOMPARE(fConnectAs(1, Treasurer, Password), QString());
        Session.UserCode = Treasurer;
        std::unique_ptr<QWidget> widget(
            Registry::fCreateForm(QStringLiteral("TForm_Exr_ReceiptOther"), nullptr).form);
        auto *form = qobject_cast<TForm_Exr_Instrument *>(widget.get());
        QVERIFY(form);
        QCOMPARE(form->windowTitle(), QStringLiteral("سایر دریافتی ها"));
        form->AclNew->trigger();
        QVERIFY2(form->AclOk->isEnabled(), qPrintable(fShownDetails()));
        form->MyEdit_DocumentDate->setText(QStringLiteral("1403/02/01"));
        // The rows wait for the payer.
        ScriptedResponder::clear();
        QFocusEvent focus(QEvent::FocusIn);
        QApplication::sendEvent(form->MyDBGrid_Exportation, &focus);
        QCOMPARE(ScriptedResponder::shownTexts(),
                 QStringList{QStringLiteral("ابتدا پرداخت کننده را مشخص کنید.")});
        form->pSetFormal(Payer);
        ScriptedResponder::clear();
        QApplication::sendEvent(form->MyDBGrid_Exportation, &focus);
        QCOMPARE(ScriptedResponder::shownTexts(), QStringList());
        form->MyEdit_Guarantee->setText(QStringLiteral("1000000"));
        form->MyEdit_GuaranteeDate->setText(QStringLiteral("1403/06/01"));
        // Nothing but the operation is typed before it.
        QVERIFY(!fEditable(*form, "Num"));
        pType(*form, QStringLiteral("NameOperation"), QStringLiteral("پرداخت وجه"));
        QCOMPARE(form->ADO_Exportation.value(QStringLiteral("Id_OperationConsts")).toInt(), 1);
        QVERIFY(!fEditable(*form, "TypeStatus"));
        pType(*form, QStringLiteral("CodeFormal"), QStringLiteral("501"));
        QCOMPARE(form->ADO_Exportation.value(QStringLiteral("DRNPersona")).toInt(), Receiver);
        QCOMPARE(form->ADO_Exportation.asString(QStringLiteral("Des")), QStringLiteral("صندوقدار"));
        pType(*form, QStringLiteral("Num"), QStringLiteral("600000"));
        form->AclInsert->trigger();
        pType(*form, QStringLiteral("NameOperation"), QStringLiteral("پرداخت چك"));
        QCOMPARE(form->ADO_Exportation.value(QStringLiteral("Id_OperationConsts")).toInt(), 6);
        QVERIFY(fEditable(*form, "TypeStatus"));
        pType(*form, QStringLiteral("CodeFormal"), QStringLiteral("501"));
        pType(*form, QStringLiteral("Serial"), QStringLiteral("123456"));
        pType(*form, QStringLiteral("Date"), QStringLiteral("1403/04/01"));
        pType(*form, QStringLiteral("TypeStatus"), QStringLiteral("برگشتی تحویل"));
        QCOMPARE(form->ADO_Exportation.value(QStringLiteral("DIndexKind")).toInt(), 3);
        // Or picked from the statuses' list.
        {
            QStringList offered;
            QTimer answer;
            answer.setSingleShot(true);
            QObject::connect(&answer, &QTimer::timeout, [&offered] {
                auto *list = qobject_cast<TForm_MultiList *>(QApplication::activeModalWidget());
                if (!list) return;
                DataSet &rows = *list->ADO_MultiList;
                int cleared = 0;
                for (int row = 1; row <= rows.recordCount(); ++row) {
                    rows.setRecNo(row);
                    offered << rows.asString(QStringLiteral("Name"));
                    if (offered.last() == QStringLiteral("پاس شده")) cleared = row;
                }
                offered.sort();
                rows.setRecNo(cleared);
                list->AclOk->trigger();
            });
            answer.start(0);
            form->MyDBGrid_Exportation->SetSelectedIndex(fColumn(*form, QStringLiteral("TypeStatus")));
            ScriptedResponder::stop();
            form->AclShowListExecute();
            ScriptedResponder::start();
            QCOMPARE(offered, (QStringList{QStringLiteral("برگشتی تحویل داده شده"),
                                           QStringLiteral("برگشتی در صندق"), QStringLiteral("پاس شده")}));
        }
        QCOMPARE(form->ADO_Exportation.value(QStringLiteral("DIndexKind")).toInt(), 1);
        QCOMPARE(form->ADO_Exportation.asString(QStringLiteral("TypeStatus")), QStringLiteral("پاس شده"));
        pType(*form, QStringLiteral("Num"), QStringLiteral("400001"));
        ScriptedResponder::clear();
        form->AclOk->trigger();
        QVERIFY(form->AclOk->isEnabled());
        QCOMPARE(ScriptedResponder::shownTexts().value(0),
                 QStringLiteral("مبلغ پرداختی به دیگران نمیتواند از مبلغ تعهد بیشتر باشد!!"));
        pType(*form, QStringLiteral("Num"), QStringLiteral("400000"));
        form->AclOk->trigger();
        QVERIFY2(!form->AclOk->isEnabled(), qPrintable(fShownDetails()));
        QCOMPARE(
            fValue(QStringLiteral("SELECT Guarantee::numeric(19,0) || ' ' || TransferDate || ' ' || "
                                  "SumRial::numeric(19,0) || ' ' || IndexState FROM Tbl_Exr_HeadDocument")),
            QStringLiteral("1000000 1403/06/01 1000000 1"));
        QCOMPARE(
            fValue(QStringLiteral("SELECT string_agg(concat_ws('/', Id_OperationConsts, DRNPersona, "
                                  "coalesce(DIndexKind, 0), Rial::numeric(19,0)), ' ' ORDER BY Row) FROM "
                                  "Tbl_Exr_DetailDocument")),
            QStringLiteral("1/501/0/600000 6/501/1/400000"));
        // The list tells what is left of the commitment.
        QCOMPARE(form->MyDBGrid_ListDocument->Columns().Items(6)->FieldName(),
                 QStringLiteral("DebrisGuarantee"));
        QCOMPARE(form->ADO_Head.value(QStringLiteral("DebrisGuarantee")).toString().section(u'.', 0, 0),
                 QStringLiteral("0"));
        // Its articles are entered by hand.
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Exr_DetailAccounting")),
                 QStringLiteral("0"));
    }

    // The rows' due-date average in days from the receipt date, weighted by their rials, its half going to
    // the even neighbour; a row dated before the receipt counts one day less than none.
    void dueDateAverage_data()
    {
        QTest::addColumn<QStringList>("dates");
        QTest::addColumn<QVariantList>("amounts");
        QTest::addColumn<QString>("average");
        QTest::newRow("on the receipt date") << QStringList{"1403/02/01"} << QVariantList{1000} << "0";
        QTest::newRow("before the receipt date") << QStringList{"1403/01/20"} << QVariantList{1000} << "-1";
        QTest::newRow("2.5 to 2") << QStringList{"1403/02/11", "1403/02/01"} << QVariantList{1000, 3000}
                                  << "2";
        QTest::newRow("5.5 to 6") << QStringList{"1403/02/12", "1403/02/01"} << QVariantList{1000, 1000}
                                  << "6";
    }

    void dueDateAverage()
    {
        QFETCH(QStringList, dates);
        QFETCH(QVariantList, amounts);
        QFETCH(QString, average);
        QCOMPARE(fConnectAs(1, Treasurer, Password), QString());
        Session.UserCode = Treasurer;
        QList<QVariantMap> lines;
        for (int i = 0; i < dates.size(); ++i)
            lines << otherLine(1, amounts[i].toLongLong(), {{QStringLiteral("Date"), dates[i]}});
        QCOMPARE(fSave(otherHeader(), lines), QString());
        std::unique_ptr<QWidget> widget(
            Registry::fCreateForm(QStringLiteral("TForm_Exr_ReceiptOther"), nullptr).form);
        auto *form = qobject_cast<TForm_Exr_Instrument *>(widget.get());
        QVERIFY(form);
        QCOMPARE(form->ADO_Exportation.recordCount(), int(dates.size()));
        form->pRase();
        QCOMPARE(form->MyEdit_Rase->text(), average);
    }

    // Other receipts from a workbook with bad rows: the rows of one number, date, box and payer are one
    // document saved under every rule of the save, each row paying the receiver of its last column; a
    // document with a refused row keeps nothing and every refused row is told with its sheet row and reason.
    void importedFromWorkbook()
    {
        const auto row = [](int number, const char *payer, const QJsonValue &operation, const char *date,
                            qint64 amount, const char *receiver) {
            return QJsonArray{number,
                              QStringLiteral("1403/02/01"),
                              QStringLiteral("C01"),
                              QStringLiteral("0001"),
                              QString::fromLatin1(payer),
                              QStringLiteral("ملت"),
                              QStringLiteral("شعبه مرکزی 12"),
                              operation,
                              123456,
                              QStringLiteral("الف"),
                              QString::fromLatin1(date),
                              amount,
                              1,
                              QStringLiteral("بابت قرارداد"),
                              QString::fromLatin1(receiver)};
        };
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("others.xlsx"));
        QJsonArray stop = row(6, "601", 1, "", 1000, "501");
        stop[8] = QString();
        QVERIFY(fWriteWorkbook(
            path, {// 4, 5: one receipt, a cheque and a cash payment dated on the receipt.
                   row(1, "601", 6, "1403/04/01", 400000, "501"), row(1, "601", 1, "", 600000, "501"),
                   // 6: a cheque receipt's code; 7: no such receiver; 8: no such date; 9: no such payer.
                   row(2, "601", 9, "", 1000, "501"), row(3, "601", 1, "", 1000, "999"),
                   row(4, "601", 6, "1403/13/01", 1000, "501"), row(5, "999", 1, "", 1000, "501"),
                   // 10: no serial, so reading stops; 11 is not read.
                   stop, row(7, "601", 1, "", 1000, "501")}));
        QCOMPARE(fConnectAs(1, Treasurer, Password), QString());
        Session.UserCode = Treasurer;
        TForm_Exr_Instrument form;
        QVERIFY(form.pManageForm(fExrReceiptOtherKind()));
        ScriptedResponder::clear();
        ScriptedResponder::queueAnswer(QStringLiteral("No"));
        ScriptedResponder::queueAnswer(path);
        form.AclImportFromExcell->trigger();
        const auto refused = [](int row, int number, const char *reason) -> QString {
            return QStringLiteral("\nشماره ردیف %1، شماره سند %2، تاریخ سند 1403/02/01: ")
                       .arg(row)
                       .arg(number) +
                   QString::fromUtf8(reason);
        };
        QCOMPARE(
            ScriptedResponder::shown().last().detail,
            refused(6, 2, "نوع عملیات صحیح نمی باشد") + refused(7, 3, "تفصیلی دریافت کننده صحیح نمی باشد") +
                refused(8, 4, "تاریخ را وارد کنید.") + refused(9, 5, "تفصیلی پرداخت کننده صحیح نمی باشد"));
        QCOMPARE(
            fValue(QStringLiteral(
                "SELECT string_agg(concat_ws('/', h.RNPersona, c.CodeCash, h.Guarantee::numeric(19,0), "
                "d.Id_OperationConsts, d.DRNPersona, d.CodeFormal, d.DRNBank, d.NameArm, d.Serial, "
                "d.Series, d.Date, d.Rial::numeric(19,0), d.Des), ' | ' ORDER BY d.Row) FROM "
                "Tbl_Exr_HeadDocument h JOIN Tbl_Exr_DetailDocument d ON d.RefRecNo = h.RecNo "
                "JOIN Tbl_Acc_DefineCash c ON c.RecNo = h.RNCash")),
            QStringLiteral("601/C01/0/6/501/501/1/شعبه مرکزی 12/123456/الف/1403/04/01/400000/بابت قرارداد | "
                           "601/C01/0/1/501/501/1/شعبه مرکزی 12/123456/الف/1403/02/01/600000/بابت قرارداد"));
        // The list shows the receipt saved.
        QCOMPARE(form.ADO_Head.recordCount(), 1);
        // The advanced search finds it by its payer, box and a row's cheque, and not by another payer.
        form.pSetListFilter({QStringLiteral("LF.CodeFormal = ? AND DCH.CodeCash = ? AND T3.Serial = ?"),
                             {QStringLiteral("601"), QStringLiteral("C01"), 123456}});
        QCOMPARE(form.ADO_Head.recordCount(), 1);
        form.pSetListFilter({QStringLiteral("LF.CodeFormal = ?"), {QStringLiteral("501")}});
        QCOMPARE(form.ADO_Head.recordCount(), 0);
        form.pSetListFilter({});
        QCOMPARE(form.ADO_Head.recordCount(), 1);
    }

    // Each kind's advanced search: its items read their lists and its names stand in the list's query.
    void searches_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("term");
        QTest::newRow("cash receipts") << 201 << QStringLiteral("LF.CodeFormal = ? OR DCH.CodeCash = ?");
        QTest::newRow("bank advices") << 200 << QStringLiteral("LF.CodeFormal = ? OR DAB.CodeAccount = ?");
        QTest::newRow("other receipts") << 250 << QStringLiteral("DP.CodePersona = ? OR DCH.CodeCash = ?");
    }

    void searches()
    {
        QFETCH(int, kind);
        QFETCH(QString, term);
        QCOMPARE(fConnectAs(1, Treasurer, Password), QString());
        TForm_Exr_Instrument form;
        QVERIFY(form.pManageForm(kind == 200   ? fExrCommuniqueBankKind(1)
                                 : kind == 250 ? fExrReceiptOtherKind()
                                               : fExrCashKind(kind)));
        TForm_Main_Filter filter;
        QVERIFY(form.vKind.filterItems);
        form.vKind.filterItems(filter);
        ScriptedResponder::clear();
        form.pSetListFilter({term + QStringLiteral(" OR T2.DocumentNo = ? OR T3.Num > ?"),
                             {QStringLiteral("601"), QStringLiteral("C01"), 1, 0}});
        QVERIFY2(ScriptedResponder::shown().isEmpty(), qPrintable(fShownDetails()));
    }

    // What the server refuses whatever the window did; nothing is written.
    void refusals_data()
    {
        QTest::addColumn<QVariantMap>("head");
        QTest::addColumn<QVariantMap>("line");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("a typed code naming no one")
            << otherHeader() << otherLine(1, 1000, {{QStringLiteral("DRNPersona"), QVariant()}})
            << QStringLiteral("line 1: دریافت کننده را وارد کنید.");
        QTest::newRow("another operation")
            << otherHeader() << otherLine(5, 1000) << QStringLiteral("line 1: نوع عملیات را انتخاب کنید!");
        QTest::newRow("a cash row with a cheque status")
            << otherHeader() << otherLine(1, 1000, {{QStringLiteral("DIndexKind"), 1}})
            << QStringLiteral("line 1: وضعیت چک نامعتبر است");
        QTest::newRow("a row of nothing")
            << otherHeader() << otherLine(1, 0) << QStringLiteral("line 1: مبلغ/تعداد ارز صحیح نمی باشد");
        QTest::newRow("no payment date")
            << otherHeader() << otherLine(6, 1000, {{QStringLiteral("Date"), QStringLiteral("    /  /  ")}})
            << QStringLiteral("line 1: تاریخ را وارد کنید.");
        QTest::newRow("more than the commitment")
            << otherHeader() << otherLine(1, 1000001)
            << QStringLiteral("مبلغ پرداختی به دیگران نمیتواند از مبلغ تعهد بیشتر باشد!!");
        QTest::newRow("a commitment without its date")
            << otherHeader({{QStringLiteral("TransferDate"), QStringLiteral("    /  /  ")}})
            << otherLine(1, 1000) << QStringLiteral("تاریخ تعهد نامعتبر مي باشد.");
        QTest::newRow("no payer") << otherHeader({{QStringLiteral("RNPersona"), QVariant()}})
                                  << otherLine(1, 1000)
                                  << QStringLiteral("پـرداخـت کـنـنـده نامعتبر مي باشد.");
    }

    void refusals()
    {
        QFETCH(QVariantMap, head);
        QFETCH(QVariantMap, line);
        QFETCH(QString, refusal);
        QCOMPARE(fConnectAs(1, Treasurer, Password), QString());
        QCOMPARE(fSave(head, {line}), refusal);
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Exr_HeadDocument")), QStringLiteral("0"));
    }

    // The commitments report: per commitment of the period what its rows paid and what is left.
    void commitmentsReport()
    {
        QCOMPARE(fSave(otherHeader(), {otherLine(1, 600000)}), QString());
        QCOMPARE(fSave(otherHeader({{QStringLiteral("DocumentDate"), QStringLiteral("1403/03/01")},
                                    {QStringLiteral("Guarantee"), 500000}}),
                       {otherLine(1, 500000)}),
                 QString());
        QCOMPARE(fConnectAs(1, Treasurer, Password), QString());
        TForm_Exr_ReportReceiptOther report;
        QCOMPARE(report.windowTitle(), QStringLiteral("گزارش سایر دریافتی ها"));
        const auto rows = [&report] {
            QStringList items;
            for (int row = 0; row < report.ADO_Report.recordCount(); ++row)
                items << QStringLiteral("%1 %2 %3 %4")
                             .arg(report.ADO_Report.valueAt(row, QStringLiteral("Commitment"))
                                      .toString()
                                      .section(u'.', 0, 0),
                                  report.ADO_Report.valueAt(row, QStringLiteral("Paid"))
                                      .toString()
                                      .section(u'.', 0, 0),
                                  report.ADO_Report.valueAt(row, QStringLiteral("Remaining"))
                                      .toString()
                                      .section(u'.', 0, 0),
                                  report.ADO_Report.valueAt(row, QStringLiteral("Status")).toString());
            return items.join(QStringLiteral(" | "));
        };
        report.MyEdit_EndDate->setText(QStringLiteral("1403/12/30"));
        report.AclApplicatorFilter->trigger();
        QCOMPARE(rows(), QStringLiteral("1000000 600000 400000 باز | 500000 500000 0 تسویه شده"));
        // The period applies.
        report.MyEdit_StartDate->setText(QStringLiteral("1403/02/15"));
        report.AclApplicatorFilter->trigger();
        QCOMPARE(rows(), QStringLiteral("500000 500000 0 تسویه شده"));
        // Folding the period box keeps its values.
        report.AclMinus->trigger();
        report.AclPlus->trigger();
        QCOMPARE(report.MyEdit_StartDate->text(), QStringLiteral("1403/02/15"));

        // Printed on its own template under right 31, also its design.
        const auto previewed = [] {
            QString pages;
            for (const ShownDialog &shown : ScriptedResponder::shown())
                if (shown.kind == QLatin1String("Preview") &&
                    shown.text == QLatin1String("Rep_Exr_ReportReceiptOther.fr3"))
                    pages = shown.detail;
            return pages;
        };
        ScriptedResponder::clear();
        report.AclPrintPreview->trigger();
        report.AclPrintSetup->trigger();
        QCOMPARE(previewed(), QString());
        QCOMPARE(ScriptedResponder::shown().size(), 2);
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Main_DefineAccessUser (Company, UserID, StateIndex)"
                                    " VALUES (1, 2, 31)")));
        QVERIFY(dm->CADO_DefineAccessUser());
        ScriptedResponder::clear();
        report.AclPrintPreview->trigger();
        QCOMPARE(previewed(), QStringLiteral("1"));

        // A commitment paid into a bank account hidden from the user is left out, of the list and the print.
        QVERIFY(fRun(
            QStringLiteral("UPDATE Tbl_Exr_DetailDocument SET DRNBankAccount = 11"
                           " WHERE RefRecNo = (SELECT max(RecNo) FROM Tbl_Exr_HeadDocument);"
                           "DELETE FROM Tbl_Acc_AccessAccountBank WHERE UserID = 2 AND RefAccount = 11")));
        report.AclApplicatorFilter->trigger();
        QCOMPARE(rows(), QString());
    }
};

QTEST_MAIN(tst_ReceiptOther)
#include "tst_receiptother.moc"
