#include "../../accounting/vouchers/VoucherTestSupport.h"
#include "../TreasuryEntries.h"
#include "../core/ArticleFixture.h"
#include "OperationTestSupport.h"
#include "PdfText.h"
#include "TestDatabase.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "core/Unit_Exr_Functions.h"
#include "data/DataSet.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"
#include "forms/ScriptedResponder.h"
#include "operations/Unit_Exr_CashOperation.h"
#include "session/Unit_DM_Main.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace UserRoles;
using namespace OperationTest;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
const QString Year = VoucherTest::Year;
// Receipts 215-218, payments 220-223.
const QList<int> CashRights{215, 216, 217, 218, 220, 221, 222, 223};
enum User
{
    Cashier = 2, // cashier of box C01 (person 501)
};
constexpr int Box = 1;
constexpr int Payer = 601;
constexpr int Rial = 801;
constexpr int Dollar = 802;
constexpr int Euro = 803; // the box does not keep it

QVariantMap cashHeader(int kind, const QVariantMap &more = {})
{
    QVariantMap h{{QStringLiteral("FiscalYear"), Year},
                  {QStringLiteral("IndexDocument"), kind},
                  {QStringLiteral("DocumentDate"), QStringLiteral("1403/02/01")},
                  {QStringLiteral("CodeCash"), QStringLiteral("C01")},
                  {QStringLiteral("RNPersona"), Payer}};
    h.insert(more);
    return h;
}

QVariantMap cashLine(int valuta, const QString &num, const QString &rate)
{
    return {{QStringLiteral("DRNValuta"), valuta},
            {QStringLiteral("Num"), num},
            {QStringLiteral("RateValuta"), rate}};
}

// The document's articles: side, account, rials and currency amount, in order.
QString articles(int recNo)
{
    return fValue(
        QStringLiteral(
            "SELECT string_agg(CASE WHEN Debtor > 0 THEN 'D' ELSE 'C' END || ' ' || "
            "coalesce(RNMoein::text, '-') || ' ' || (Debtor + Creditor)::numeric(19,0) || ' ' || "
            "(VDebtor + VCreditor)::numeric(19,1), ', ' ORDER BY Row) FROM Tbl_Exr_DetailAccounting "
            "WHERE RefRecNo = ?"),
        {recNo});
}

// The box's kept balance per currency, and whether every kept figure matches its recompute.
QString kept()
{
    return fValue(
        QStringLiteral("SELECT string_agg(RefValuta || ':' || Movement::numeric(19,1), ' ' ORDER BY "
                       "RefValuta) FROM Exr.Tbl_KeptBalance WHERE IsBank = 0 AND RefAccount = 1"));
}

} // namespace

// Cash receipts and payments in the line-grid window: rows in any currency the box keeps, the rial amount
// worked once, the box's kept balance moved by the save and never below zero, the articles built in the
// same transaction and posted to the rial.
class tst_CashOperation : public QObject
{
    Q_OBJECT

    std::unique_ptr<TDM_Main> dm;

    void open(TForm_Exr_Instrument &form, int kind)
    {
        QCOMPARE(fConnectAs(1, Cashier, Password), QString());
        Session.UserCode = Cashier;
        QVERIFY(form.pManageForm(fExrCashKind(kind)));
        form.show();
    }

    // A new document of box C01, with the payer as its party unless it is a revaluation.
    void start(TForm_Exr_Instrument &form, bool party = true)
    {
        form.AclNew->trigger();
        QVERIFY2(form.AclOk->isEnabled(), qPrintable(fShownMessages().join(u'|')));
        form.MyEdit_DocumentDate->setText(QStringLiteral("1403/02/01"));
        form.MyEdit_CodeCash->setText(QStringLiteral("C01"));
        form.pFindCash();
        if (party) form.pSetFormal(Payer);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(fSetUpOperations(QStringLiteral("صندوقدار"), Password, CashRights, {201, 202}));
        for (const char *sql :
             {"INSERT INTO Tbl_Acc_DefineValuta (Company, RecNo, CodeFormal, NameValuta, CodeValuta)"
              " VALUES (1, 803, '0003', 'یورو', '3')",
              "INSERT INTO Tbl_Acc_StockCash (Company, RecNo, RefCash, RefValuta, Num, RateValuta, Stock, "
              "Active)"
              " VALUES (1, 1, 1, 801, 0, 1, 0, 1), (1, 2, 1, 802, 0, 1, 0, 0)",
              // Foreign-currency counter accounts and the revaluation's operation.
              "INSERT INTO Tbl_Exr_OperationMoein (Company, Id, OperationName, RNMoein) VALUES"
              " (1, 501, 'دریافت ارزی', 11), (1, 503, 'پرداخت ارزی', 11)"
              " ON CONFLICT (Company, Id) DO UPDATE SET RNMoein = 11",
              "INSERT INTO Tbl_Acc_DefineMoein (Company, RecNo, CodeMoein, NameMoein, RefTotal, Formal, "
              "IsDetection)"
              " VALUES (1, 16, '1106', 'صندوق ارزی', 1, '{2}{8}', 0)",
              "INSERT INTO Tbl_Exr_DefineOperation (Company, RecNo, Id_OperationConsts, NameOperation, "
              "RNMoein, IsDefault,"
              " IsValuta) VALUES (1, 30, 35, 'تسعیر ارز', 13, 1, 1), (1, 31, 0, 'دریافت ارزی', 16, 1, 1),"
              " (1, 32, 1, 'پرداخت ارزی', 16, 1, 1)"})
            QVERIFY2(fRun(QString::fromUtf8(sql)), sql);
        dm = std::make_unique<TDM_Main>();
        QVERIFY(dm->CADO_DefineAccessUser());
        pRegisterCashOperation();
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
        QVERIFY(
            fRun(QStringLiteral("TRUNCATE Tbl_Exr_HeadDocument, Tbl_Exr_HeadDocuments, Exr.Tbl_KeptBalance, "
                                "Tbl_Acc_HeadDocumentAccounting, Acc.Tbl_PostedDocuments CASCADE")));
        ScriptedResponder::clear();
    }

    // A receipt of rials and dollars, then a payment of 120.5 dollars at 42,000: the rial amount is worked
    // once, the box keeps what came in less what went out, and the payment's voucher carries its rials.
    void foreignCurrencyPayment()
    {
        {
            TForm_Exr_Instrument form;
            open(form, 201);
            QCOMPARE(form.windowTitle(), QStringLiteral("دریافت وجه نقد"));
            start(form);
            // The box's first currency: rials, typed as a rial amount that is also their count.
            QCOMPARE(form.ADO_Exportation.value(QStringLiteral("DRNValuta")).toInt(), Rial);
            QVERIFY(!fEditable(form, "Num"));
            QVERIFY(!fEditable(form, "RateValuta"));
            QVERIFY(fEditable(form, "Rial"));
            pType(form, QStringLiteral("Rial"), QStringLiteral("1250000"));
            QCOMPARE(form.ADO_Exportation.asString(QStringLiteral("Num")), QStringLiteral("1250000"));
            QCOMPARE(form.ADO_Exportation.value(QStringLiteral("RateValuta")).toInt(), 1);
            form.AclInsert->trigger();
            pType(form, QStringLiteral("NameValuta"), QStringLiteral("دل"));
            QVERIFY(fEditable(form, "Num"));
            QVERIFY(fEditable(form, "RateValuta"));
            pType(form, QStringLiteral("Num"), QStringLiteral("200"));
            pType(form, QStringLiteral("RateValuta"), QStringLiteral("42000"));
            QCOMPARE(form.MyEdit_SumRial->text(), QStringLiteral("9,650,000"));
            // The box and the party stay once a row holds an amount.
            QVERIFY(!form.BitBtn_SelectCash->isEnabled());
            QVERIFY(!form.BitBtn_SelectFormal->isEnabled());
            form.AclOk->trigger();
            QVERIFY2(!form.AclOk->isEnabled(), qPrintable(fShownDetails()));
            QCOMPARE(form.StaticText_DocumentState->text(), QStringLiteral("موقت"));
            // The box's balance beside the document, per currency.
            QCOMPARE(form.ADO_Remain.recordCount(), 2);
            QCOMPARE(form.ADO_Remain.valueAt(0, QStringLiteral("Stock")).toString(), QStringLiteral("200"));
            QCOMPARE(form.ADO_Remain.valueAt(1, QStringLiteral("Stock")).toString(),
                     QStringLiteral("1,250,000"));
        }
        QCOMPARE(kept(), QStringLiteral("801:1250000.0 802:200.0"));

        TForm_Exr_Instrument form;
        open(form, 202);
        start(form);
        pType(form, QStringLiteral("NameValuta"), QStringLiteral("دل"));
        pType(form, QStringLiteral("Num"), QStringLiteral("120.5"));
        pType(form, QStringLiteral("RateValuta"), QStringLiteral("42000"));
        QCOMPARE(form.ADO_Exportation.asString(QStringLiteral("Rial")), QStringLiteral("5061000"));
        // A rial amount typed afterwards keeps count and rate.
        pType(form, QStringLiteral("Rial"), QStringLiteral("5061001"));
        QCOMPARE(form.ADO_Exportation.asString(QStringLiteral("Num")), QStringLiteral("120.5"));
        pType(form, QStringLiteral("Rial"), QStringLiteral("5061000"));
        form.AclOk->trigger();
        QVERIFY2(!form.AclOk->isEnabled(), qPrintable(fShownDetails()));
        const int recNo = form.vRecNo;
        QCOMPARE(
            fValue(QStringLiteral("SELECT Num::numeric(19,1) || ' ' || RateValuta::numeric(19,0) || ' ' || "
                                  "Rial::numeric(19,0) FROM Tbl_Exr_DetailDocument WHERE RefRecNo = ?"),
                   {recNo}),
            QStringLiteral("120.5 42000 5061000"));
        QCOMPARE(articles(recNo), QStringLiteral("C 16 5061000 120.5, D 11 5061000 0.0"));
        // The payment's print carries its rows.
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("payment.pdf"));
        ScriptedResponder::clear();
        ScriptedResponder::queueAnswer(pdf);
        form.AclPrinting->trigger();
        const QString printed = fPdfText(pdf).simplified();
        for (const QString &text : {QStringLiteral("دلار"), QStringLiteral("120.5"), QStringLiteral("42,000"),
                                    QStringLiteral("5,061,000")})
            QVERIFY2(printed.contains(fFoldedText(text)), qPrintable(text + u'\n' + printed));
        QCOMPARE(kept(), QStringLiteral("801:1250000.0 802:79.5"));
        QCOMPARE(fDrift(), QStringLiteral("0"));

        pRestoreInstallation();
        int advertNo = 0;
        {
            TransactionScope transaction;
            ExrPostOptions options;
            options.DocumentDate = QStringLiteral("1403/02/01");
            advertNo = fExrPostDocuments({recNo}, options);
            transaction.commit();
        }
        QCOMPARE(
            fValue(QStringLiteral(
                       "SELECT string_agg(d.RNMoein || ':' || d.Debtor::numeric(19,0) || ':' || "
                       "d.Creditor::numeric(19,0), ', ' ORDER BY d.Row) FROM Tbl_Acc_HeadDocumentAccounting h"
                       " JOIN Tbl_Acc_DetailDocumentAccounting d ON d.Company = h.Company AND d.RefRecNo = "
                       "h.RecNo WHERE h.AdvertNo = ?"),
                   {advertNo}),
            QStringLiteral("11:5061000:0, 16:0:5061000"));
    }

    // Typing goes into the cell clicked: the rial amount of a rial row, then a dollar row's count, rate and
    // rial amount, each clicked and typed as a user does, Enter ending each cell.
    void typedIntoTheCellClicked()
    {
        TForm_Exr_Instrument form;
        open(form, 201);
        start(form);
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        TMyDBGrid *grid = form.MyDBGrid_Exportation;
        const auto typeInto = [&](const char *field, const QString &text) {
            const QModelIndex cell = form.ADO_Exportation.index(
                form.ADO_Exportation.recNo() - 1, form.ADO_Exportation.fieldIndex(QLatin1String(field)));
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
            QCOMPARE(grid->SelectedField(), QLatin1String(field));
            // Each key goes where the keyboard is, as the window system sends it.
            for (QChar c : text)
                QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key(c.toUpper().unicode()),
                                    QString(c), Qt::NoModifier);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        };
        typeInto("Rial", QStringLiteral("1250000"));
        QCOMPARE(form.ADO_Exportation.asString(QStringLiteral("Rial")), QStringLiteral("1250000"));
        QCOMPARE(form.ADO_Exportation.asString(QStringLiteral("Num")), QStringLiteral("1250000"));
        form.AclInsert->trigger();
        // Each cell after the currency is the one Enter moved to: clicked while current.
        typeInto("NameValuta", QStringLiteral("دل"));
        QCOMPARE(form.ADO_Exportation.value(QStringLiteral("DRNValuta")).toInt(), Dollar);
        typeInto("Num", QStringLiteral("200"));
        QCOMPARE(form.ADO_Exportation.asString(QStringLiteral("Num")), QStringLiteral("200"));
        typeInto("RateValuta", QStringLiteral("42000"));
        QCOMPARE(form.ADO_Exportation.asString(QStringLiteral("Rial")), QStringLiteral("8400000"));
        typeInto("Rial", QStringLiteral("8400001"));
        QCOMPARE(form.ADO_Exportation.asString(QStringLiteral("Rial")), QStringLiteral("8400001"));
        QCOMPARE(form.ADO_Exportation.asString(QStringLiteral("Num")), QStringLiteral("200"));
        QCOMPARE(form.MyEdit_SumRial->text(), QStringLiteral("9,650,001"));
        // A cell other than the current one.
        typeInto("Num", QStringLiteral("300"));
        QCOMPARE(form.ADO_Exportation.asString(QStringLiteral("Num")), QStringLiteral("300"));
        QCOMPARE(form.ADO_Exportation.asString(QStringLiteral("Rial")), QStringLiteral("12600000"));
        form.AclOk->trigger();
        QVERIFY2(!form.AclOk->isEnabled(), qPrintable(fShownDetails()));
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(DRNValuta || ':' || Num::numeric(19,0) || '@' || "
                                       "RateValuta::numeric(19,0) || '=' || Rial::numeric(19,0), ' ' ORDER "
                                       "BY Row) FROM Tbl_Exr_DetailDocument WHERE RefRecNo = ?"),
                        {form.vRecNo}),
                 QStringLiteral("801:1250000@1=1250000 802:300@42000=12600000"));
    }

    // A payer code typed in the header is taken as the picker's choice is; a code of no payer is refused
    // by name and leaves no payer.
    void payerTypedByCode()
    {
        TForm_Exr_Instrument form;
        open(form, 201);
        start(form, false);
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        const auto typeCode = [&](const QString &code) {
            QTest::mouseClick(form.MyEdit_CodeFormal, Qt::LeftButton);
            QVERIFY(!form.MyEdit_CodeFormal->isReadOnly());
            form.MyEdit_CodeFormal->selectAll();
            QTest::keyClicks(form.MyEdit_CodeFormal, code);
            QTest::keyClick(form.MyEdit_CodeFormal, Qt::Key_Return);
        };
        // The rows wait for the payer.
        ScriptedResponder::clear();
        QFocusEvent focus(QEvent::FocusIn);
        QApplication::sendEvent(form.MyDBGrid_Exportation, &focus);
        QCOMPARE(ScriptedResponder::shownTexts(),
                 QStringList{QStringLiteral("پـرداخـت کــننده  را مشخص کنید.")});
        QCOMPARE(QApplication::focusWidget(), form.BitBtn_SelectFormal);
        // The window's return to the rows after a message asks nothing.
        ScriptedResponder::clear();
        QFocusEvent back(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
        QApplication::sendEvent(form.MyDBGrid_Exportation, &back);
        QCOMPARE(ScriptedResponder::shownTexts(), QStringList());
        ScriptedResponder::clear();
        typeCode(QStringLiteral("999"));
        QVERIFY2(
            fShownDetails().contains(QStringLiteral("کدی برابر «999» در «لیست اشخاص و شرکت ها» یافت نشد.")),
            qPrintable(fShownDetails()));
        QCOMPARE(form.MyEdit_NameFormal->text(), QString());
        typeCode(QStringLiteral("601"));
        QCOMPARE(form.MyEdit_CodeFormal->text(), QStringLiteral("601"));
        QCOMPARE(form.MyEdit_NameFormal->text(), QStringLiteral("مشتری"));
        pType(form, QStringLiteral("Rial"), QStringLiteral("1000"));
        form.AclOk->trigger();
        QVERIFY2(!form.AclOk->isEnabled(), qPrintable(fShownDetails()));
        QCOMPARE(fValue(QStringLiteral("SELECT RNPersona FROM Tbl_Exr_HeadDocument WHERE RecNo = ?"),
                        {form.vRecNo}),
                 QStringLiteral("601"));
    }

    // More paid out than the box holds is refused and nothing is kept; a receipt whose money has gone out
    // cannot be deleted; the kept balance never leaves its recompute.
    void balanceNeverBelowZero()
    {
        QCOMPARE(fConnectAs(1, Cashier, Password), QString());
        QCOMPARE(fSave(cashHeader(201), {cashLine(Rial, QStringLiteral("1000000"), QStringLiteral("1"))}),
                 QString());
        TForm_Exr_Instrument form;
        open(form, 202);
        start(form);
        pType(form, QStringLiteral("Rial"), QStringLiteral("1000001"));
        ScriptedResponder::clear();
        form.AclOk->trigger();
        QVERIFY(form.AclOk->isEnabled());
        QVERIFY2(fShownDetails().contains(QStringLiteral("موجودی صندوق C01 کافی نیست")),
                 qPrintable(fShownDetails()));
        QCOMPARE(
            fValue(QStringLiteral("SELECT count(*) FROM Tbl_Exr_HeadDocument WHERE IndexDocument = 202")),
            QStringLiteral("0"));
        pType(form, QStringLiteral("Rial"), QStringLiteral("600000"));
        form.AclOk->trigger();
        QVERIFY2(!form.AclOk->isEnabled(), qPrintable(fShownDetails()));
        QCOMPARE(kept(), QStringLiteral("801:400000.0"));

        // The receipt's million has partly gone out: deleting it is refused.
        const int receipt =
            fValue(QStringLiteral("SELECT RecNo FROM Tbl_Exr_HeadDocument WHERE IndexDocument = 201"))
                .toInt();
        try {
            TransactionScope transaction;
            pTakeBackEntries(receipt);
            pExrDeleteDocument(receipt);
            transaction.commit();
            QFAIL("deleted");
        } catch (const SqlError &e) {
            QVERIFY2(e.text.contains(QStringLiteral("کافی نیست")), qPrintable(e.text));
        }
        // Nor may its row go while it is edited: the row stays.
        {
            TransactionScope transaction;
            pTakeBackEntries(receipt);
            transaction.commit();
        }
        TForm_Exr_Instrument edited;
        open(edited, 201);
        QCOMPARE(edited.vRecNo, receipt);
        edited.AclEdit->trigger();
        QVERIFY2(edited.AclOk->isEnabled(), qPrintable(fShownDetails()));
        ScriptedResponder::clear();
        edited.AclDel->trigger();
        QCOMPARE(ScriptedResponder::shownTexts(),
                 QStringList{QStringLiteral("با حذف این رکورد موجودی صندوق منفی می شود.")});
        QCOMPARE(edited.ADO_Exportation.recordCount(), 1);
        QCOMPARE(edited.ADO_Exportation.value(QStringLiteral("DRecNo")).toInt() > 0, true);
        QCOMPARE(kept(), QStringLiteral("801:400000.0"));
        QCOMPARE(fDrift(), QStringLiteral("0"));
    }

    // A back-dated payment cannot spend money that came in later, though the box's total holds it; nor can
    // deleting a receipt leave a later payment short on its day.
    void balanceOnEveryDay()
    {
        QCOMPARE(fConnectAs(1, Cashier, Password), QString());
        const auto dated = [](int kind, const char *date) {
            return cashHeader(kind, {{QStringLiteral("DocumentDate"), QString::fromLatin1(date)}});
        };
        const QVariantMap million = cashLine(Rial, QStringLiteral("1000000"), QStringLiteral("1"));
        int first = 0;
        QCOMPARE(fSave(dated(201, "1403/03/01"), {million}, &first), QString());
        QCOMPARE(
            fSave(dated(202, "1403/02/01"), {cashLine(Rial, QStringLiteral("500000"), QStringLiteral("1"))}),
            QStringLiteral("با ذخیره این رکورد موجودی صندوق منفی می شود."));
        QCOMPARE(
            fSave(dated(202, "1403/04/01"), {cashLine(Rial, QStringLiteral("800000"), QStringLiteral("1"))}),
            QString());
        QCOMPARE(fSave(dated(201, "1403/05/01"), {million}), QString());
        QCOMPARE(kept(), QStringLiteral("801:1200000.0"));
        try {
            TransactionScope transaction;
            pTakeBackEntries(first);
            pExrDeleteDocument(first);
            transaction.commit();
            QFAIL("deleted");
        } catch (const SqlError &e) {
            QCOMPARE(e.text, QStringLiteral("با حذف این رکورد موجودی صندوق منفی می شود."));
        }
        QCOMPARE(kept(), QStringLiteral("801:1200000.0"));
        QCOMPARE(fDrift(), QStringLiteral("0"));
    }

    // Cash receipts and payments from workbooks with bad rows: the rows of one number, date, box and party
    // are one document saved under every rule of the cash save, a document with a refused row keeps
    // nothing, and every refused row is told with its sheet row and reason.
    void importedFromWorkbook()
    {
        const auto row = [](int number, const char *party, const char *box, const char *valuta,
                            const QJsonValue &num, const QJsonValue &rate, const char *date = "1403/02/01") {
            return QJsonArray{number,
                              QString::fromLatin1(date),
                              QString::fromLatin1(party),
                              QString::fromLatin1(box),
                              QString::fromLatin1(valuta),
                              num,
                              rate,
                              QString(),
                              QString(),
                              QStringLiteral("بابت")};
        };
        QTemporaryDir folder;
        const QString receipts = folder.filePath(QStringLiteral("receipts.xlsx"));
        QVERIFY(fWriteWorkbook(
            receipts,
            {// 4, 5: one receipt of rials and dollars; 6: the same number from another party, another
             // receipt.
             row(1, "601", "C01", "0001", 1000000, 1), row(1, "601", "C01", "0002", 10, 42000),
             row(1, "501", "C01", "0001", 5000, 1),
             // 7: a box that does not exist; 8: a currency the box does not keep; 9: no such currency.
             row(2, "601", "C09", "0001", 1000, 1), row(3, "601", "C01", "0003", 10, 50000),
             row(4, "601", "C01", "9999", 10, 1),
             // 10: no date, so reading stops; 11 is not read.
             row(5, "601", "C01", "0001", 1000, 1, ""), row(6, "601", "C01", "0001", 1000, 1)}));
        const QString payments = folder.filePath(QStringLiteral("payments.xlsx"));
        QVERIFY(fWriteWorkbook(
            payments, {row(1, "601", "C01", "0001", 2000000, 1), row(2, "601", "C01", "0001", 5000, 1)}));

        const auto import = [](int kind, const QString &path) {
            TForm_Exr_Instrument form;
            QCOMPARE(fConnectAs(1, Cashier, Password), QString());
            QVERIFY(form.pManageForm(fExrCashKind(kind)));
            ScriptedResponder::clear();
            ScriptedResponder::queueAnswer(QStringLiteral("No"));
            ScriptedResponder::queueAnswer(path);
            form.AclImportFromExcell->trigger();
        };
        const QString date = QStringLiteral("، تاریخ سند 1403/02/01: ");
        import(201, receipts);
        QCOMPARE(
            ScriptedResponder::shown().last().detail,
            QStringLiteral("\nشماره ردیف 7، شماره سند 2") + date +
                QStringLiteral("تفصیلی صندوق صحیح نمی باشد") + QStringLiteral("\nشماره ردیف 8، شماره سند 3") +
                date +
                QStringLiteral("صندوق «صندوق یک» ارز «یورو» را ندارد؛ ارز را در «تعریف صندوق» با «موجودي "
                               "اوليه» به صندوق بدهید.") +
                QStringLiteral("\nشماره ردیف 9، شماره سند 4") + date +
                QStringLiteral("نوع ارز درست انتخاب نشده"));
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT string_agg(h.IndexDocument || ':' || coalesce(h.RNPersona, 0) || ':' || "
                     "d.DRNValuta || ':' || d.Num::numeric(19,0) || '@' || "
                     "d.RateValuta::numeric(19,0), ' ' ORDER BY h.RecNo, d.Row) FROM "
                     "Tbl_Exr_HeadDocument h JOIN Tbl_Exr_DetailDocument d ON d.RefRecNo = h.RecNo")),
                 QStringLiteral("201:601:801:1000000@1 201:601:802:10@42000 201:501:801:5000@1"));
        QCOMPARE(kept(), QStringLiteral("801:1005000.0 802:10.0"));

        import(202, payments);
        QCOMPARE(ScriptedResponder::shown().last().detail,
                 QStringLiteral("\nشماره ردیف 4، شماره سند 1") + date +
                     QStringLiteral(" با ثبت این رکورد موجودی صندوق منفی می شود"));
        QCOMPARE(kept(), QStringLiteral("801:1000000.0 802:10.0"));
        QCOMPARE(fDrift(), QStringLiteral("0"));
    }

    // A revaluation names no party, carries rials only and books them to the revaluation's account.
    void revaluation()
    {
        TForm_Exr_Instrument form;
        open(form, 201);
        start(form, false);
        form.checkBox_Converstion->click();
        QVERIFY(form.checkBox_Converstion->isChecked());
        QVERIFY(!form.BitBtn_SelectFormal->isEnabled());
        // Rials have nothing to revalue.
        QVERIFY(!fEditable(form, "Rial"));
        pType(form, QStringLiteral("NameValuta"), QStringLiteral("دل"));
        QVERIFY(!fEditable(form, "Num"));
        QVERIFY(fEditable(form, "Rial"));
        pType(form, QStringLiteral("Rial"), QStringLiteral("300000"));
        form.AclOk->trigger();
        QVERIFY2(!form.AclOk->isEnabled(), qPrintable(fShownDetails()));
        QCOMPARE(fValue(QStringLiteral(
                            "SELECT h.IndexKind1 || ' ' || d.DIndexKind1 || ' ' || d.Num::numeric(19,0) "
                            "|| ' ' || d.RateValuta::numeric(19,0) || ' ' || d.Rial::numeric(19,0) FROM "
                            "Tbl_Exr_HeadDocument h JOIN Tbl_Exr_DetailDocument d ON d.RefRecNo = h.RecNo"
                            " WHERE h.RecNo = ?"),
                        {form.vRecNo}),
                 QStringLiteral("4 4 0 300000 300000"));
        QCOMPARE(articles(form.vRecNo), QStringLiteral("D 16 300000 0.0, C 13 300000 0.0"));
        // No dollar came in.
        QCOMPARE(kept(), QString());
    }

    // The server holds the cash rules for every writer, the window's save included.
    void refusals_data()
    {
        QTest::addColumn<QVariantMap>("head");
        QTest::addColumn<QVariantMap>("line");
        QTest::addColumn<QString>("refusal");
        const QVariantMap dollars = cashLine(Dollar, QStringLiteral("10"), QStringLiteral("42000"));
        QVariantMap ownParty = dollars;
        ownParty.insert(QStringLiteral("DRNCompany"), Payer);
        QTest::newRow("a person named as a company")
            << cashHeader(201, {{QStringLiteral("RNPersona"), QVariant()}}) << ownParty
            << QStringLiteral("line 1: پـرداخـت کــننده نامعتبر مي باشد.");
        QTest::newRow("two parties") << cashHeader(201, {{QStringLiteral("RNCompany"), Payer}}) << dollars
                                     << QStringLiteral("پـرداخـت کــننده نامعتبر مي باشد.");
        QTest::newRow("a revaluation with a party")
            << cashHeader(201, {{QStringLiteral("IndexKind1"), 4}}) << dollars
            << QStringLiteral("پـرداخـت کــننده نامعتبر مي باشد.");
        QTest::newRow("a currency the box does not keep")
            << cashHeader(201) << cashLine(Euro, QStringLiteral("10"), QStringLiteral("50000"))
            << QStringLiteral("line 1: صندوق «صندوق یک» ارز «یورو» را ندارد؛ ارز را در «تعریف صندوق» با "
                              "«موجودي اوليه» به صندوق بدهید.");
        QTest::newRow("no count") << cashHeader(201)
                                  << cashLine(Dollar, QStringLiteral("0"), QStringLiteral("42000"))
                                  << QStringLiteral("line 1: تعداد را وارد کنید.");
        QTest::newRow("no rate") << cashHeader(201)
                                 << cashLine(Dollar, QStringLiteral("10"), QStringLiteral("0"))
                                 << QStringLiteral("line 1: نرخ ارز را مشخص کنید.");
        QTest::newRow("a box of no cashier")
            << cashHeader(201, {{QStringLiteral("CodeCash"), QStringLiteral("C09")}}) << dollars
            << QStringLiteral("صندوق نامعتبر است");
    }

    void refusals()
    {
        QFETCH(QVariantMap, head);
        QFETCH(QVariantMap, line);
        QFETCH(QString, refusal);
        QCOMPARE(fConnectAs(1, Cashier, Password), QString());
        QCOMPARE(fSave(head, {line}), refusal);
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Exr_HeadDocument")), QStringLiteral("0"));
    }

    // A number typed is the kind's own in the year: another receipt cannot take it, a payment may.
    void numberTypedTwiceRefused()
    {
        QCOMPARE(fConnectAs(1, Cashier, Password), QString());
        const QVariantMap numbered{{QStringLiteral("DocumentNo"), 7}};
        const QVariantMap rials = cashLine(Rial, QStringLiteral("1000"), QStringLiteral("1"));
        QCOMPARE(fSave(cashHeader(201, numbered), {rials}), QString());
        QCOMPARE(fSave(cashHeader(201, numbered), {rials}), QStringLiteral("شماره رسید تکراري مي باشد"));
        QCOMPARE(fSave(cashHeader(202, numbered), {rials}), QString());
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(IndexDocument || '/' || DocumentNo, ',' ORDER BY "
                                       "IndexDocument) FROM Tbl_Exr_HeadDocument")),
                 QStringLiteral("201/7,202/7"));
    }

    // The cashier cannot get round the save: the rule's own function, a stored line rewritten to a currency
    // the box does not keep, the kept balance written, or a line of another company.
    void userWritesRefused_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::newRow("the rule's function")
            << QStringLiteral("SELECT Exr.SP_CheckCashDocument(1, h) FROM Tbl_Exr_HeadDocument h LIMIT 1");
        QTest::newRow("a line's currency")
            << QStringLiteral("UPDATE Tbl_Exr_DetailDocument SET DRNValuta = 803");
        QTest::newRow("a line's amount")
            << QStringLiteral("UPDATE Tbl_Exr_DetailDocument SET Num = 1, Rial = 1");
        QTest::newRow("the kept balance") << QStringLiteral("UPDATE Exr.Tbl_KeptBalance SET Movement = 1e9");
        QTest::newRow("a line inserted") << QStringLiteral(
            "INSERT INTO Tbl_Exr_DetailDocument (Company, DRecNo, RefRecNo, Row, DRNValuta, Num, RateValuta, "
            "Rial)"
            " SELECT 1, 999999, RecNo, 9, 802, 1000, 1, 1000 FROM Tbl_Exr_HeadDocument LIMIT 1");
    }

    void userWritesRefused()
    {
        QFETCH(QString, sql);
        QCOMPARE(fConnectAs(1, Cashier, Password), QString());
        QCOMPARE(fSave(cashHeader(201), {cashLine(Dollar, QStringLiteral("10"), QStringLiteral("42000"))}),
                 QString());
        const QString before = kept();
        QVERIFY(!fExecSQL(sql));
        pRestoreInstallation();
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(DRNValuta || ':' || Num::numeric(19,0), ' ') FROM "
                                       "Tbl_Exr_DetailDocument")),
                 QStringLiteral("802:10"));
        QCOMPARE(kept(), before);
    }

    // «لغو» on a new receipt with a row typed asks once: answered no, the row stays and the document is
    // still being entered; answered yes, the entry goes and the footer shows the stored document's total.
    void undoAsksFirst()
    {
        TForm_Exr_Instrument form;
        open(form, 201);
        start(form);
        pType(form, QStringLiteral("Rial"), QStringLiteral("400000"));
        form.AclOk->trigger();
        QVERIFY2(!form.AclOk->isEnabled(), qPrintable(fShownDetails()));
        QCOMPARE(form.MyEdit_SumRial->text(), QStringLiteral("400,000"));
        start(form);
        pType(form, QStringLiteral("Rial"), QStringLiteral("1250000"));
        QCOMPARE(form.MyEdit_SumRial->text(), QStringLiteral("1,250,000"));
        const QStringList asked{QStringLiteral("آیا تغییرات لغو شود؟")};
        ScriptedResponder::clear();
        ScriptedResponder::queueAnswer(QStringLiteral("No"));
        form.AclUndo->trigger();
        QCOMPARE(fShownMessages(), asked);
        QVERIFY(form.AclOk->isEnabled());
        QCOMPARE(form.ADO_Exportation.asString(QStringLiteral("Rial")), QStringLiteral("1250000"));
        ScriptedResponder::clear();
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        form.AclUndo->trigger();
        QCOMPARE(fShownMessages(), asked);
        QVERIFY(!form.AclOk->isEnabled());
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Exr_HeadDocument")), QStringLiteral("1"));
        QCOMPARE(form.MyEdit_SumRial->text(), QStringLiteral("400,000"));
    }

    // The treasury menu's entry lays the registered window out for its kind.
    void openedAsTheMenuDoes_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("caption");
        QTest::newRow("receipt") << QStringLiteral("201") << QStringLiteral("دریافت وجه نقد");
        QTest::newRow("payment") << QStringLiteral("202") << QStringLiteral("پرداخت وجه نقد");
    }

    void openedAsTheMenuDoes()
    {
        QFETCH(QString, kind);
        QFETCH(QString, caption);
        QCOMPARE(fConnectAs(1, Cashier, Password), QString());
        std::unique_ptr<QWidget> form(
            Registry::fCreateForm(QStringLiteral("TForm_Exr_CashOperation"), nullptr).form);
        QVERIFY(form);
        Registry::fCallHook(QStringLiteral("TForm_Exr_CashOperation.pManageForm"),
                            {QVariant::fromValue<QObject *>(form.get()), kind});
        QCOMPARE(form->windowTitle(), caption);
        QCOMPARE(form->objectName(), QStringLiteral("Form_Exr_CashOperation"));
        // A cash document keeps attached files.
        const QAction *attach = qobject_cast<TForm_Exr_Instrument *>(form.get())->AclAttach;
        QVERIFY(attach->isVisible());
        QCOMPARE(attach->text(), QStringLiteral("فایل ضمیمه"));
    }
};

QTEST_MAIN(tst_CashOperation)
#include "tst_cashoperation.moc"
