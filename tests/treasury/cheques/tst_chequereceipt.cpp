#include "../../accounting/vouchers/VoucherTestSupport.h"
#include "../core/ArticleFixture.h"
#include "../core/SaleReceiptPicker.h"
#include "FormMessages.h"
#include "InstrumentInput.h"
#include "TestDatabase.h"
#include "cheques/Unit_Exr_BaseInfoCheque.h"
#include "cheques/Unit_Exr_Instrument.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "core/Unit_Exr_Functions.h"
#include "data/DataSet.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Transactions.h"
#include "forms/ScriptedResponder.h"
#include "session/Unit_DM_Main.h"

#include <QAction>
#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <thread>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
const QString Year = VoucherTest::Year;
// The receipt's rights and the hand-over's.
const QList<int> ReceiptRights{259, 260, 261, 262, 264, 265, 266, 267, 323, 325};
enum User
{
    Cashier = 2,    // cashier of box C01 (person 501)
    NotCashier = 3, // holds the rights, keeps no box
    NoRights = 4    // keeps box C01, holds no receipt right
};
constexpr int Box = 1;
constexpr int Payer = 601;
constexpr int Bank = 1;
constexpr int Rial = 801;
constexpr int Dollar = 802;

QVariantMap receipt(const QVariantMap &more = {})
{
    QVariantMap h{{QStringLiteral("FiscalYear"), Year},
                  {QStringLiteral("IndexDocument"), 207},
                  {QStringLiteral("DocumentDate"), QStringLiteral("1403/02/01")},
                  {QStringLiteral("RNCash"), Box},
                  {QStringLiteral("RNPersona"), Payer}};
    h.insert(more);
    return h;
}

// A commercial cheque of 40000 rials on bank 1, due 1403/05/01.
QVariantMap cheque(qint64 serial, const QVariantMap &more = {})
{
    QVariantMap l{{QStringLiteral("Id_OperationConsts"), 9},
                  {QStringLiteral("RNMoein"), 14},
                  {QStringLiteral("DRNBank"), Bank},
                  {QStringLiteral("Serial"), serial},
                  {QStringLiteral("Series"), QStringLiteral("الف")},
                  {QStringLiteral("Date"), QStringLiteral("1403/05/01")},
                  {QStringLiteral("DRNValuta"), Rial},
                  {QStringLiteral("Num"), 40000},
                  {QStringLiteral("RateValuta"), 1}};
    l.insert(more);
    return l;
}

// Saves in a transaction of its own; the refusal ("line n: message" for a line), or empty.
QString save(const QVariantMap &header, const QList<QVariantMap> &lines, int *recNo = nullptr)
{
    try {
        TransactionScope transaction;
        const ExrDocumentNumbers numbers = fExrSaveDocument(header, lines);
        transaction.commit();
        if (recNo) *recNo = numbers.RecNo;
    } catch (const ExrLineRefused &e) {
        return QStringLiteral("line %1: %2").arg(e.Line).arg(e.text);
    } catch (const SqlError &e) {
        return e.text;
    }
    return {};
}

// Until the guard ends, commercial cheques' payer side has no account, so receipts stay confirmed (their
// articles one-sided) and may be edited again.
auto fReceiptsStayConfirmed()
{
    fRun(QStringLiteral("UPDATE Tbl_Exr_OperationMoein SET RNMoein = NULL WHERE Company = 1 AND Id = 511"));
    return qScopeGuard([] {
        fRun(QStringLiteral("UPDATE Tbl_Exr_OperationMoein SET RNMoein = 11 WHERE Company = 1 AND Id = 511"));
    });
}

QString articles(int recNo)
{
    return fValue(
        QStringLiteral("SELECT string_agg(CASE WHEN Debtor > 0 THEN 'D' ELSE 'C' END || ' ' || "
                       "coalesce(RNMoein::text, '-') || ' ' || (Debtor + Creditor)::numeric(19,0), ', ' "
                       "ORDER BY Row) FROM Tbl_Exr_DetailAccounting WHERE RefRecNo = ?"),
        {recNo});
}

// Every message shown, with its detail.
QString fShownDetails()
{
    QStringList texts;
    for (const ShownDialog &d : ScriptedResponder::shown())
        texts << d.text + u' ' + d.detail;
    return texts.join(u'|');
}

} // namespace

// The cheque receipt: the instrument window laid out for kind 207 saves a receipt with its cheques and its
// articles in one transaction, posts it, and the server refuses a cheque received twice, a box the user does
// not keep and the user's own writes around the save.
class tst_ChequeReceipt : public QObject
{
    Q_OBJECT

    std::unique_ptr<TDM_Main> dm;

    void as(int user)
    {
        QCOMPARE(fConnectAs(1, user, Password), QString());
        Session.UserCode = user;
    }

    // The window on an empty document, as the cashier.
    void open(TForm_Exr_Instrument &form, const ExrInstrumentKind &kind = fExrReceiptChequeKind())
    {
        as(Cashier);
        QVERIFY(form.pManageForm(kind));
        form.show();
    }

    // Types a value into the current row's column as the user does, leaving the cell.
    void type(TForm_Exr_Instrument &form, const QString &field, const QVariant &value)
    {
        form.ADO_Exportation.edit();
        form.ADO_Exportation.setValue(field, value);
        form.ADO_Exportation.post();
        for (int i = 0; i < form.vKind.columns.size(); ++i)
            if (form.vKind.columns[i].field == field) form.pManageData(i);
    }

    // A new receipt from the payer into box C01, one row per cheque (serial, amount, due date).
    void enterReceipt(TForm_Exr_Instrument &form, const QList<std::tuple<qint64, int, QString>> &cheques)
    {
        form.AclNew->trigger();
        QVERIFY2(form.AclOk->isEnabled(), qPrintable(fShownMessages().join(u'|')));
        form.MyEdit_DocumentDate->setText(QStringLiteral("1403/02/01"));
        form.MyEdit_CodeCash->setText(QStringLiteral("C01"));
        form.pFindCash();
        form.pSetFormal(Payer);
        bool first = true;
        for (const auto &[serial, amount, date] : cheques) {
            if (!first) form.AclInsert->trigger();
            first = false;
            type(form, QStringLiteral("NameOperation"), QStringLiteral("دریافت چک تج"));
            type(form, QStringLiteral("NameBank"), QStringLiteral("مل"));
            type(form, QStringLiteral("Serial"), serial);
            type(form, QStringLiteral("Date"), date);
            type(form, QStringLiteral("Num"), amount);
        }
    }

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        Session.FiscalYearStart = Year;
        Session.FiscalYearEnd = QStringLiteral("1403/12/30");
        Session.FiscalYearNo = 9001;
        Session.TodaySolar = QStringLiteral("1403/02/01");
        Session.CashierPersonaNo = 501;
        QVERIFY(VoucherTest::fSetUpYear());
        QVERIFY(VoucherTest::fSetUpKolChart());
        QVERIFY(fSetUpArticleChart());
        pAddUser(Cashier, QStringLiteral("صندوقدار"), Password, ReceiptRights);
        pAddUser(NotCashier, QStringLiteral("حسابدار"), Password, ReceiptRights);
        pAddUser(NoRights, QStringLiteral("بدون دسترسی"), Password);
        for (const char *sql :
             {"UPDATE Tbl_Main_DefineUser SET RNPersona = 501 WHERE UserID IN (2, 4)",
              "UPDATE Tbl_Main_DefineUser SET RNPersona = 601 WHERE UserID = 3",
              "UPDATE Tbl_Main_ArmUsers SET AccessEdit = 1, AccessDelete = 1 WHERE UserID = 2",
              "INSERT INTO Tbl_Acc_DefineBank (Company, RecNo, NameBank) VALUES (1, 2, 'صادرات')",
              // Cheques handed to a bank account go through the account of operation 12.
              "INSERT INTO Tbl_Exr_DefineOperation (Company, RecNo, Id_OperationConsts, NameOperation, "
              "RNMoein,"
              " IsDefault) VALUES (1, 21, 12, 'در جریان وصول', 12, 1)",
              "INSERT INTO Tbl_Acc_AccessAccountBank (Company, RecNo, RefAccount, UserID) VALUES (1, 1, 11, "
              "2)",
              "UPDATE Tbl_Acc_DefineValuta SET DefaultValue = CASE RecNo WHEN 801 THEN 1 ELSE 0 END",
              "INSERT INTO Tbl_Acc_StockCash (Company, RecNo, RefCash, RefValuta, Num, RateValuta, Stock, "
              "Active)"
              " VALUES (1, 1, 1, 801, 0, 1, 0, 1), (1, 2, 1, 802, 0, 1, 0, 0)",
              "INSERT INTO Tbl_Main_FiscalYearNumber (Company, RecNo, StartFiscalYear, Automatic, "
              "StartNumber,"
              " EndNumber) VALUES (1, 1, '1403/01/01', 1, 1, 999999)",
              "INSERT INTO Tbl_Main_DocumentNumber (Company, RecNo, IndexDocument) VALUES (1, 1, 207), (1, "
              "1, 208)",
              // A box of another company.
              "INSERT INTO Tbl_Acc_DefineCash (Company, RecNo, CodeCash, NameCash) VALUES (2, 2, 'C01', "
              "'دیگر')"})
            QVERIFY2(fRun(QString::fromUtf8(sql)), sql);
        dm = std::make_unique<TDM_Main>();
        QVERIFY(dm->CADO_DefineAccessUser());
        ScriptedResponder::start();
    }

    void cleanupTestCase()
    {
        dm.reset();
        pRestoreInstallation();
        pDropRoles();
        TestDatabase::pDrop();
    }

    void init()
    {
        pRestoreInstallation();
        QVERIFY(
            fRun(QStringLiteral("TRUNCATE Tbl_Exr_HeadDocument, Tbl_Exr_HeadDocuments, Exr.Tbl_KeptBalance, "
                                "Tbl_Acc_HeadDocumentAccounting, Acc.Tbl_PostedDocuments CASCADE")));
        ScriptedResponder::clear();
    }

    // The payer's cheques received in sales as the receipt's bases, once the sales module is there: one
    // on an account hidden from the user is not offered; the chosen one fills a row with its bank, branch,
    // numbers and due date, the operation chosen by hand, and the save settles it.
    void salesReceiptCheques()
    {
        QVERIFY(fRun(QStringLiteral(
            "SELECT Main.SP_SwitchRule('Sal.ReceiptTreasury', true);"
            "INSERT INTO Tbl_Acc_DefineAccountBank (Company, RecNo, CodeAccount, NumberAccount, RNValuta, Num,"
            " Stock) VALUES (1, 12, 'B02', '0202', 801, 0, 0) ON CONFLICT DO NOTHING;"
            "INSERT INTO Sal.Tbl_DefineCustomer (Company, RecNo, CustomerCode, IsActive, RefFormal)"
            " VALUES (1, 100, '100', 1, 601) ON CONFLICT DO NOTHING;"
            "DELETE FROM Sal.Tbl_RecieveInfo; DELETE FROM Sal.Tbl_HeadRecieveInfo;"
            "INSERT INTO Sal.Tbl_HeadRecieveInfo (Company, RecNo, RefCustomer, FiscalYear, DocumentNo,"
            " DocumentDate, IssuantID) VALUES (1, 500, 100, '1403/01/01', 7, '1403/01/20', 2);"
            "INSERT INTO Sal.Tbl_RecieveInfo (Company, RecNo, RefRecNo, Row, IndexKind, Date, Serial, Series,"
            " RefBank, ArmName, RNAccountBank, RefValuta, Num, Rate, Des) VALUES"
            " (1, 5003, 500, 1, 1, '1403/03/01', '123456', 'A', 1, 'مرکزی', NULL, 1, 40000, 1, 'چک مشتری'),"
            " (1, 5004, 500, 2, 1, '1403/03/01', '123457', 'A', 1, NULL, 12, 1, 50000, 1, NULL),"
            " (1, 5005, 500, 3, 3, '1403/01/20', NULL, NULL, NULL, NULL, NULL, 1, 70000, 1, NULL)")));
        Registry::pRegisterHook(QStringLiteral("Sal.CustomerReceipts"), [](const QVariantList &) { return true; });
        Session.ModuleFlags.ShowSale = true;
        const auto restore = qScopeGuard([] { Session.ModuleFlags.ShowSale = false; });
        TForm_Exr_Instrument form;
        open(form);
        QAction *list = SaleReceiptPicker::fOffered(form);
        QVERIFY(list);
        SaleReceiptPicker::pStart(form, Payer);
        type(form, QStringLiteral("NameOperation"), QStringLiteral("دریافت چک تج"));
        // The cheque on the hidden account is not offered.
        QCOMPARE(SaleReceiptPicker::fPick(list, QStringLiteral("Serial")), QStringList{QStringLiteral("123456")});
        QCOMPARE(form.ADO_Exportation.recordCount(), 1);
        // The row keeps the receipt's cheque: its operation and descriptions stay open.
        QCOMPARE(form.fEditableColumns(), (QSet<int>{1, 11, 12}));
        form.AclOk->trigger();
        QVERIFY2(!form.AclOk->isEnabled(), qPrintable(fShownDetails()));
        QCOMPARE(fValue(QStringLiteral(
                            "SELECT concat_ws('/', AdvertIndex, AdvertRecNo, AdvertNo, Id_OperationConsts, DRNBank,"
                            " NameArm, Serial, Series, Date, DRNValuta, trim_scale(Num), trim_scale(Rial), Des)"
                            " FROM Tbl_Exr_DetailDocument WHERE RefRecNo = ?"),
                        {form.vRecNo}),
                     QStringLiteral("3999/5003/7/9/1/مرکزی/123456/A/1403/03/01/801/40000/40000/چک مشتری"));
        QCOMPARE(fValue(QStringLiteral("SELECT trim_scale(Settled) || ':' || r.RefExchange FROM"
                                       " Tbl_Exr_SaleReceiptSettled s JOIN Sal.Tbl_RecieveInfo r ON r.Company ="
                                       " s.Company AND r.RecNo = s.RefRecieve WHERE s.RefRecieve = 5003")),
                 QStringLiteral("40000:%1").arg(form.vRecNo));
    }

    // Two cheques typed in the window: saved with their articles (each cheque on its account against the
    // payer) in one go, the receipt temporary and no longer editable; posted, its voucher carries them.
    void receiptWithArticlesAndVoucher()
    {
        TForm_Exr_Instrument form;
        open(form);
        enterReceipt(form, {{1001, 1000000, QStringLiteral("1403/03/01")},
                            {1002, 3000000, QStringLiteral("1403/02/11")}});
        QCOMPARE(form.MyEdit_SumRial->text(), QStringLiteral("4,000,000"));
        // A commercial cheque in rials: its rate is fixed, its due date open.
        QCOMPARE(form.fEditableColumns().contains(9), false);
        QCOMPARE(form.fEditableColumns().contains(6), true);
        form.AclOk->trigger();
        QVERIFY2(!form.AclOk->isEnabled(), qPrintable(fShownDetails()));
        const int recNo = form.vRecNo;
        QCOMPARE(articles(recNo), QStringLiteral("D 14 1000000, C 11 1000000, D 14 3000000, C 11 3000000"));
        QCOMPARE(form.StaticText_DocumentState->text(), QStringLiteral("موقت"));
        QVERIFY(!form.AclEdit->isEnabled());
        QVERIFY(!form.AclDelete->isEnabled());
        QCOMPARE(form.ADO_Exportation.recordCount(), 2);
        // Its receipt previewed over its template.
        ScriptedResponder::clear();
        form.AclPrintPreview->trigger();
        bool previewed = false;
        for (const ShownDialog &shown : ScriptedResponder::shown())
            previewed = previewed || (shown.kind == QLatin1String("Preview") &&
                                      shown.text.endsWith(QStringLiteral("Rep_Exr_ReceiptCheque.fr3")));
        QVERIFY2(previewed, qPrintable(fShownDetails()));

        // The weighted due date: 1,000,000 for 30 days and 3,000,000 for 10 give 15.
        QMouseEvent click(QEvent::MouseButtonRelease, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(form.Label_Rase, &click);
        QCOMPARE(form.MyEdit_Rase->text(), QStringLiteral("15"));

        int advertNo = 0;
        {
            TransactionScope transaction;
            ExrPostOptions options;
            options.DocumentDate = QStringLiteral("1403/02/01");
            advertNo = fExrPostDocuments({recNo}, options);
            transaction.commit();
        }
        QCOMPARE(
            fValue(
                QStringLiteral(
                    "SELECT string_agg(d.RNMoein || ':' || (d.Debtor + d.Creditor)::numeric(19,0), ', ' "
                    "ORDER BY "
                    "d.Row) FROM Tbl_Acc_HeadDocumentAccounting h JOIN Tbl_Acc_DetailDocumentAccounting d ON "
                    "d.Company = h.Company AND d.RefRecNo = h.RecNo WHERE h.AdvertNo = ?"),
                {advertNo}),
            QStringLiteral("14:1000000, 14:3000000, 11:1000000, 11:3000000"));
        QCOMPARE(
            fValue(QStringLiteral("SELECT IndexState FROM Tbl_Exr_HeadDocument WHERE RecNo = ?"), {recNo}),
            QStringLiteral("4"));
    }

    // The same window laid out for the hand-over: a typed serial fills its row from the cheques the server
    // offers, the saved document moves the cheque to the bank while the other stays in the box, and a cheque
    // handed over is no longer offered.
    void handOverToABank()
    {
        as(Cashier);
        QCOMPARE(save(receipt(), {cheque(3001), cheque(3002, {{QStringLiteral("Num"), 70000}})}), QString());
        TForm_Exr_Instrument form;
        open(form, fExrTransferChequeKind());
        QCOMPARE(form.windowTitle(), QStringLiteral("سررسید و واگذاري چکهاي دريافتي"));
        form.AclNew->trigger();
        QVERIFY2(form.AclOk->isEnabled(), qPrintable(fShownDetails()));
        form.MyEdit_DocumentDate->setText(QStringLiteral("1403/02/05"));
        QCOMPARE(form.vWays->checkedId(), 1);
        form.pSetFormal(11);
        QCOMPARE(form.MyEdit_CodeFormal->text(), QStringLiteral("B01"));
        // A person is not a bank's party.
        form.pSetFormal(Payer);
        QCOMPARE(form.MyEdit_CodeFormal->text(), QString());
        form.pSetFormal(11);
        QVERIFY(!form.GroupBox_Kind->isEnabled());
        type(form, QStringLiteral("Serial"), 9999);
        QCOMPARE(form.ADO_Exportation.asString(QStringLiteral("Rial")), QString());
        type(form, QStringLiteral("Serial"), 3001);
        QCOMPARE(form.ADO_Exportation.value(QStringLiteral("Rial")).toDouble(), 40000.0);
        QCOMPARE(form.ADO_Exportation.asString(QStringLiteral("Series")), QStringLiteral("الف"));
        QCOMPARE(form.ADO_Exportation.asString(QStringLiteral("Date")), QStringLiteral("1403/05/01"));
        QVERIFY(form.fEditableColumns().contains(form.vKind.columns.size() - 1));
        QCOMPARE(form.MyEdit_SumRial->text(), QStringLiteral("40,000"));
        // The receipt gave the cheque no description: the hand-over needs its own.
        ScriptedResponder::clear();
        form.AclOk->trigger();
        QVERIFY(form.AclOk->isEnabled());
        QCOMPARE(fShownMessages(), QStringList{QStringLiteral("شرح را وارد کنید.")});
        type(form, QStringLiteral("Des"), QStringLiteral("واگذاری به بانک"));
        form.AclOk->trigger();
        QVERIFY2(!form.AclOk->isEnabled(), qPrintable(fShownDetails()));
        const int recNo = form.vRecNo;
        QCOMPARE(fValue(QStringLiteral("SELECT IndexKind || ' ' || RNAccountBank_Formal FROM "
                                       "Tbl_Exr_HeadDocument WHERE RecNo = ?"),
                        {recNo}),
                 QStringLiteral("1 11"));
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(Serial || ':' || Pos, ' ' ORDER BY Serial) FROM "
                                       "Exr.Fun_ReceivedCheques(1, 0)")),
                 QStringLiteral("3001:208 3002:207"));
        QCOMPARE(articles(recNo), QStringLiteral("D 12 40000, C 14 40000"));
        // The saved row shows its drawer and the date of its receipt.
        QCOMPARE(form.ADO_Exportation.asString(QStringLiteral("DocumentDate")), QStringLiteral("1403/02/01"));
        QVERIFY(!form.ADO_Exportation.asString(QStringLiteral("NameFormal")).isEmpty());

        form.AclNew->trigger();
        form.MyEdit_DocumentDate->setText(QStringLiteral("1403/02/06"));
        form.pSetFormal(11);
        type(form, QStringLiteral("Serial"), 3001);
        QCOMPARE(form.ADO_Exportation.asString(QStringLiteral("Rial")), QString());
        type(form, QStringLiteral("Serial"), 3002);
        QCOMPARE(form.ADO_Exportation.value(QStringLiteral("Rial")).toDouble(), 70000.0);
        form.AclUndo->trigger();
    }

    // Row rules as the window applies them: a guarantee cheque loses its due date and the column closes;
    // a foreign currency opens the rate and the rial amount follows amount times rate; the drawer's details
    // travel with the row.
    void rowsAsTyped()
    {
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Exr_DefineOperation (Company, RecNo, Id_OperationConsts, NameOperation, RNMoein,"
            " IsDefault) VALUES (1, 20, 11, 'تضمینی', 14, 1) ON CONFLICT DO NOTHING")));
        TForm_Exr_Instrument form;
        open(form);
        enterReceipt(form, {{2001, 500, QStringLiteral("1403/04/01")}});
        type(form, QStringLiteral("NameOperation"), QStringLiteral("دریافت چک تضمینی"));
        QCOMPARE(form.ADO_Exportation.value(QStringLiteral("Id_OperationConsts")).toInt(), 11);
        QCOMPARE(form.ADO_Exportation.asString(QStringLiteral("Date")), QString());
        QVERIFY(!form.fEditableColumns().contains(6));
        type(form, QStringLiteral("NameOperation"), QStringLiteral("دریافت چک تج"));
        type(form, QStringLiteral("NameValuta"), QStringLiteral("دل"));
        QVERIFY(form.fEditableColumns().contains(9));
        type(form, QStringLiteral("RateValuta"), QStringLiteral("420000.5"));
        QCOMPARE(form.ADO_Exportation.asString(QStringLiteral("Rial")), QStringLiteral("210000250"));
        type(form, QStringLiteral("Date"), QStringLiteral("1403/04/01"));

        // The details dialog the window opens on the row (AclBaseInfo) while editing.
        TForm_Exr_BaseInfoCheque &details = *form.Form_BaseInfoCheque;
        details.pMAnagerForm(true, &form.ADO_Exportation);
        details.MyEdit_Name->setText(QStringLiteral("رضا احمدی"));
        details.MyEdit_NationalCode->setText(QStringLiteral("0012345678"));
        details.AclOk->trigger();
        form.AclOk->trigger();
        QVERIFY2(!form.AclOk->isEnabled(), qPrintable(fShownDetails()));
        QCOMPARE(
            fValue(QStringLiteral("SELECT Name || ' ' || NationalCode || ' ' || Num::numeric(19,4) || ' ' || "
                                  "Rial::numeric(19,0) FROM Tbl_Exr_DetailDocument WHERE RefRecNo = ?"),
                   {form.vRecNo}),
            QStringLiteral("رضا احمدی 0012345678 500.0000 210000250"));
    }

    // A receipt refused for its header or one of its cheques; the refused line is named.
    void refusals_data()
    {
        QTest::addColumn<QVariantMap>("head");
        QTest::addColumn<QVariantList>("lines");
        QTest::addColumn<QString>("refusal");
        auto lines = [](std::initializer_list<QVariantMap> l) {
            QVariantList v;
            for (const QVariantMap &m : l)
                v << m;
            return v;
        };
        QTest::newRow("no payer") << receipt({{QStringLiteral("RNPersona"), QVariant()}})
                                  << lines({cheque(1)})
                                  << QStringLiteral("پـرداخـت کـنـنـده نامعتبر مي باشد.");
        QTest::newRow("a bank account as a person")
            << receipt({{QStringLiteral("RNPersona"), 11}}) << lines({cheque(1)})
            << QStringLiteral("پـرداخـت کـنـنـده نامعتبر مي باشد.");
        QTest::newRow("no box") << receipt({{QStringLiteral("RNCash"), QVariant()}}) << lines({cheque(1)})
                                << QStringLiteral("صـــــــنـــــدوق نامعتبر مي باشد.");
        QTest::newRow("another operation")
            << receipt() << lines({cheque(1), cheque(2, {{QStringLiteral("Id_OperationConsts"), 5}})})
            << QStringLiteral("line 2: نوع عملیات را انتخاب کنید!");
        QTest::newRow("no bank") << receipt() << lines({cheque(1, {{QStringLiteral("DRNBank"), QVariant()}})})
                                 << QStringLiteral("line 1: عنوان بانک را وارد کنید.");
        QTest::newRow("no serial") << receipt() << lines({cheque(0)})
                                   << QStringLiteral("line 1: شماره سریال چک را وارد کنید.");
        QTest::newRow("no due date") << receipt() << lines({cheque(1, {{QStringLiteral("Date"), QString()}})})
                                     << QStringLiteral("line 1: تاریخ را وارد کنید.");
        QTest::newRow("no amount") << receipt() << lines({cheque(1, {{QStringLiteral("Num"), 0}})})
                                   << QStringLiteral("line 1: تعداد را وارد کنید.");
        QTest::newRow("twice in the receipt") << receipt() << lines({cheque(100), cheque(7), cheque(100)})
                                              << QStringLiteral("چکهای با شماره سریال ,100 تکراری است");
        QTest::newRow("received before")
            << receipt() << lines({cheque(2), cheque(500)}) << QStringLiteral("line 2: چک تکراری وجود دارد.");
        QTest::newRow("another series is another cheque")
            << receipt() << lines({cheque(500, {{QStringLiteral("Series"), QStringLiteral("ب")}})})
            << QString();
        QTest::newRow("a guarantee cheque needs no date")
            << receipt()
            << lines({cheque(
                   3, {{QStringLiteral("Id_OperationConsts"), 11}, {QStringLiteral("Date"), QString()}})})
            << QString();
    }

    void refusals()
    {
        QFETCH(QVariantMap, head);
        QFETCH(QVariantList, lines);
        QFETCH(QString, refusal);
        QCOMPARE(save(receipt(), {cheque(500)}), QString());
        as(Cashier);
        QList<QVariantMap> rows;
        for (const QVariant &line : lines)
            rows << line.toMap();
        QCOMPARE(save(head, rows), refusal);
        pRestoreInstallation();
    }

    // The window moves its grid to the refused cheque and stays editing with what was typed.
    void windowShowsTheRefusedCheque()
    {
        QCOMPARE(save(receipt(), {cheque(1002, {{QStringLiteral("Series"), QString()}})}), QString());
        TForm_Exr_Instrument form;
        open(form);
        enterReceipt(
            form, {{1001, 1000, QStringLiteral("1403/03/01")}, {1002, 2000, QStringLiteral("1403/03/01")}});
        form.ADO_Exportation.first();
        form.AclOk->trigger();
        QVERIFY(form.AclOk->isEnabled());
        QCOMPARE(form.ADO_Exportation.recNo(), 2);
        QCOMPARE(fShownMessages().last(), QStringLiteral("چک تکراری وجود دارد."));
    }

    // A box the user does not keep is named, with where its keeper is set; a code of no box is invalid.
    void boxNotKeptNamed_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("message");
        QTest::newRow("kept by another") << "C01"
                                         << "صندوقدار صندوق «صندوق یک» در این تاریخ شخص شما نیست.\nصندوقدار "
                                            "را در «تعریف صندوق» با «صندوق دار» معرفی کنید.";
        QTest::newRow("no such box") << "C99"
                                     << "صـــــــنـــــدوق نامعتبر مي باشد.";
    }
    void boxNotKeptNamed()
    {
        QFETCH(QString, code);
        QFETCH(QString, message);
        TForm_Exr_Instrument form;
        open(form);
        Session.CashierPersonaNo = 502;
        const auto restore = qScopeGuard([] { Session.CashierPersonaNo = 501; });
        enterReceipt(form, {{1001, 1000, QStringLiteral("1403/03/01")}});
        form.MyEdit_CodeCash->setText(code);
        form.pFindCash();
        form.AclOk->trigger();
        QVERIFY(form.AclOk->isEnabled());
        QCOMPARE(fShownMessages().last(), message);
        // The box picker's empty list names the box the user does not keep, and where that is set.
        QCOMPARE(TForm_Exr_Instrument::fCashEmptyReason(QStringLiteral("1403/03/01")),
                 QStringLiteral("صندوقدار صندوق «صندوق یک» در این تاریخ شخص شما نیست؛ صندوقدار را در «تعریف "
                                "صندوق» با «صندوق دار» معرفی کنید."));
    }

    // A payer and a cheque entered before the box: the box is still typed and the receipt saves with it;
    // once chosen it stays with the rows, and a date on which the user keeps no box drops the one shown
    // rather than leaving it for the save to refuse.
    void boxAfterPayerAndRows()
    {
        TForm_Exr_Instrument form;
        open(form);
        form.AclNew->trigger();
        form.MyEdit_DocumentDate->setText(QStringLiteral("1403/02/01"));
        form.pSetFormal(Payer);
        type(form, QStringLiteral("NameOperation"), QStringLiteral("دریافت چک تج"));
        type(form, QStringLiteral("NameBank"), QStringLiteral("مل"));
        type(form, QStringLiteral("Serial"), 3001);
        type(form, QStringLiteral("Date"), QStringLiteral("1403/03/01"));
        type(form, QStringLiteral("Num"), 5000);
        QVERIFY(form.BitBtn_SelectCash->isEnabled());
        QTest::keyClicks(form.MyEdit_CodeCash, QStringLiteral("C01"));
        QCOMPARE(form.vRNCash, Box);
        QCOMPARE(form.MyEdit_NameCash->text(), QStringLiteral("صندوق یک"));
        QVERIFY(form.MyEdit_CodeCash->isReadOnly());
        QVERIFY(!form.BitBtn_SelectCash->isEnabled());

        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Acc_DefineCashier SET StartDate = '1403/01/15' WHERE RecNo = 1")));
        const auto restore = qScopeGuard(
            [] { fRun(QStringLiteral("UPDATE Tbl_Acc_DefineCashier SET StartDate = '1403/01/01' WHERE RecNo = 1")); });
        const auto date = [&form](const QString &text) {
            form.MyEdit_DocumentDate->setText(text);
            Q_EMIT form.MyEdit_DocumentDate->textEdited(text);
        };
        date(QStringLiteral("1403/01/10"));
        QCOMPARE(form.vRNCash, 0);
        QVERIFY(form.MyEdit_NameCash->text().isEmpty());
        QVERIFY(form.BitBtn_SelectCash->isEnabled());
        ScriptedResponder::clear();
        form.AclOk->trigger();
        QVERIFY(form.AclOk->isEnabled());
        QVERIFY2(fShownMessages().join(u'|').startsWith(QStringLiteral("صندوقدار صندوق «صندوق یک»")),
                 qPrintable(fShownDetails()));

        date(QStringLiteral("1403/02/01"));
        QCOMPARE(form.vRNCash, Box);
        form.AclOk->trigger();
        QVERIFY2(!form.AclOk->isEnabled(), qPrintable(fShownDetails()));
        QCOMPARE(fValue(QStringLiteral("SELECT RNCash FROM Tbl_Exr_HeadDocument WHERE RecNo = ?"), {form.vRecNo}),
                 QString::number(Box));
    }

    // Entering the rows asks first for the box, then for the payer.
    void rowsAfterBoxAndPayer()
    {
        TForm_Exr_Instrument form;
        open(form);
        form.AclNew->trigger();
        form.MyEdit_DocumentDate->setText(QStringLiteral("1403/02/01"));
        const auto enterRows = [&form] {
            ScriptedResponder::clear();
            QFocusEvent focus(QEvent::FocusIn);
            QApplication::sendEvent(form.MyDBGrid_Exportation, &focus);
            return fShownMessages();
        };
        QCOMPARE(enterRows(), QStringList{QStringLiteral("ابتدا صندوق را مشخص کنید.")});
        form.MyEdit_CodeCash->setText(QStringLiteral("C01"));
        form.pFindCash();
        QCOMPARE(enterRows(), QStringList{QStringLiteral("ابتدا پرداخت کننده را مشخص کنید.")});
        form.pSetFormal(Payer);
        QCOMPARE(enterRows(), QStringList());
    }

    // Amounts as the server stores them: whole rials always, a currency amount whole only in the base
    // currency, the rial amount the server's own.
    void amountsRounded_data()
    {
        QTest::addColumn<int>("valuta");
        QTest::addColumn<QString>("num");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QVariant>("rial");
        QTest::addColumn<QString>("stored");
        QTest::newRow("base currency") << Rial << QStringLiteral("1234.6") << QStringLiteral("1")
                                       << QVariant() << QStringLiteral("1235.0000 1235");
        QTest::newRow("foreign currency") << Dollar << QStringLiteral("10.25") << QStringLiteral("3")
                                          << QVariant() << QStringLiteral("10.2500 31");
        QTest::newRow("another rial amount sent") << Dollar << QStringLiteral("10") << QStringLiteral("3")
                                                  << QVariant(99) << QStringLiteral("10.0000 30");
    }

    void amountsRounded()
    {
        QFETCH(int, valuta);
        QFETCH(QString, num);
        QFETCH(QString, rate);
        QFETCH(QVariant, rial);
        QFETCH(QString, stored);
        int recNo = 0;
        QVariantMap line = cheque(4101, {{QStringLiteral("DRNValuta"), valuta},
                                         {QStringLiteral("Num"), num},
                                         {QStringLiteral("RateValuta"), rate}});
        if (rial.isValid()) line.insert(QStringLiteral("Rial"), rial);
        QCOMPARE(save(receipt(), {line}, &recNo), QString());
        QCOMPARE(fValue(QStringLiteral("SELECT Num::numeric(19,4) || ' ' || Rial::numeric(19,0)"
                                       " FROM Tbl_Exr_DetailDocument WHERE RefRecNo = ?"),
                        {recNo}),
                 stored);
    }

    // Dropping the middle of three rows numbers the others 1 and 2; each keeps its key.
    void rowsRenumbered()
    {
        const auto oneSided = fReceiptsStayConfirmed();
        int recNo = 0;
        QCOMPARE(save(receipt(), {cheque(4201), cheque(4202), cheque(4203)}, &recNo), QString());
        const QString keys = QStringLiteral("SELECT string_agg(Row || ':' || DRecNo, ' ' ORDER BY Row)"
                                            " FROM Tbl_Exr_DetailDocument WHERE RefRecNo = ?");
        const QStringList before = fValue(keys, {recNo}).split(u' ');
        QCOMPARE(before.size(), 3);
        const auto key = [](const QString &rowKey) { return rowKey.section(u':', 1).toInt(); };
        QCOMPARE(save(receipt({{QStringLiteral("RecNo"), recNo}}),
                      {cheque(4201, {{QStringLiteral("DRecNo"), key(before[0])}}),
                       cheque(4203, {{QStringLiteral("DRecNo"), key(before[2])}})}),
                 QString());
        QCOMPARE(fValue(keys, {recNo}), QStringLiteral("1:%1 2:%2").arg(key(before[0])).arg(key(before[2])));
    }

    // Typed numbers: one another receipt of the year holds is refused before the save, the receipt's own
    // number is kept when it is saved again.
    void typedNumberHeldByAnother()
    {
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Main_FiscalYearNumber SET Automatic = 0")));
        const auto restore =
            qScopeGuard([] { fRun(QStringLiteral("UPDATE Tbl_Main_FiscalYearNumber SET Automatic = 1")); });
        const auto oneSided = fReceiptsStayConfirmed();
        QCOMPARE(save(receipt({{QStringLiteral("DocumentNo"), 5}}), {cheque(4001)}), QString());
        TForm_Exr_Instrument form;
        open(form);
        enterReceipt(form, {{4002, 1000, QStringLiteral("1403/03/01")}});
        QVERIFY(!form.MyEdit_DocumentNo->isReadOnly());
        form.MyEdit_DocumentNo->setText(QStringLiteral("5"));
        ScriptedResponder::clear();
        form.AclOk->trigger();
        QVERIFY(form.AclOk->isEnabled());
        QCOMPARE(fShownMessages(), QStringList{QStringLiteral("شماره رسید تکراري مي باشد")});
        form.MyEdit_DocumentNo->setText(QStringLiteral("6"));
        form.AclOk->trigger();
        QVERIFY2(!form.AclOk->isEnabled(), qPrintable(fShownDetails()));
        QVERIFY(form.AclEdit->isEnabled());
        form.AclEdit->trigger();
        QVERIFY(form.AclOk->isEnabled());
        form.AclOk->trigger();
        QVERIFY2(!form.AclOk->isEnabled(), qPrintable(fShownDetails()));
        QCOMPARE(fValue(QStringLiteral("SELECT DocumentNo FROM Tbl_Exr_HeadDocument WHERE RecNo = ?"),
                        {form.vRecNo}),
                 QStringLiteral("6"));
    }

    // The payer's counter account of received cheques not set: the receipt saves with its debit side alone,
    // stays confirmed and out of the voucher issue, and the save names the missing operation; the window
    // says so after saving.
    void oneSidedReceiptNamed()
    {
        const auto oneSided = fReceiptsStayConfirmed();
        const QString missing =
            QStringLiteral("سند یک طرفه است؛ کد معین عملیات 511 «چک» در «کدهاي عملياتي» مشخص نشده");
        as(Cashier);
        ExrDocumentNumbers saved;
        {
            TransactionScope transaction;
            saved = fExrSaveDocument(receipt(), {cheque(4001)});
            transaction.commit();
        }
        QCOMPARE(saved.ArticleMessage, QStringLiteral("{کد1}خطای ثبت سند حسابداری: ") + missing);
        QCOMPARE(articles(saved.RecNo), QStringLiteral("D 14 40000"));
        QCOMPARE(fValue(QStringLiteral("SELECT IndexState FROM Tbl_Exr_HeadDocument WHERE RecNo = ?"),
                        {saved.RecNo}),
                 QStringLiteral("1"));
        // Nor can the user post it.
        QString refused;
        try {
            TransactionScope transaction;
            ExrPostOptions options;
            options.DocumentDate = QStringLiteral("1403/02/01");
            fExrPostDocuments({saved.RecNo}, options);
            transaction.commit();
        } catch (const SqlError &e) {
            refused = e.text;
        }
        QVERIFY2(refused.contains(QStringLiteral("اسناد انتخابی وضعیت صدور سند را ندارند")), qPrintable(refused));
        // Nor mark it temporary by hand.
        QVERIFY(!fExecSQL(QStringLiteral("UPDATE Tbl_Exr_HeadDocument SET IndexState = 3 WHERE RecNo = ?"),
                          {saved.RecNo}));

        TForm_Exr_Instrument form;
        open(form);
        enterReceipt(form, {{4002, 1000, QStringLiteral("1403/03/01")}});
        ScriptedResponder::clear();
        form.AclOk->trigger();
        QVERIFY(!form.AclOk->isEnabled());
        QVERIFY2(fShownMessages().join(u'|').contains(missing), qPrintable(fShownDetails()));
        QCOMPARE(form.StaticText_DocumentState->text(), QStringLiteral("تایید شده"));
    }

    // One cheque received by two receipts saved at the same moment: the second waits for the first and is
    // refused.
    void twoReceiptsOfOneCheque()
    {
        const ConnectionTarget base = TestDatabase::fInstallationTarget();
        const QString call =
            QStringLiteral(
                "SELECT RecNo FROM Exr.SP_SaveDocument(1, '{\"fiscalyear\": \"%1\", \"indexdocument\": 207,"
                " \"documentdate\": \"1403/02/01\", \"rncash\": 1, \"rnpersona\": 601}'::jsonb,"
                " '[{\"id_operationconsts\": 9, \"rnmoein\": 14, \"drnbank\": 1, \"serial\": 77,"
                " \"series\": \"الف\", \"date\": \"1403/05/01\", \"drnvaluta\": 801, \"num\": 40000,"
                " \"ratevaluta\": 1}]'::jsonb, NULL)")
                .arg(Year);
        ConnectionTarget first = base;
        first.UserName = fRoleName(1, Cashier);
        first.Password = Password;
        QCOMPARE(fOpenConnection(QStringLiteral("First"), first), QString());
        QSqlDatabase a = QSqlDatabase::database(QStringLiteral("First"), false);
        QVERIFY(fExecText(a, QStringLiteral("BEGIN")).ok());
        {
            const PgResult saved = fExecText(a, call);
            QVERIFY2(saved.ok(), qPrintable(saved.error()));
        }
        std::atomic<bool> finished = false;
        QString secondError;
        std::thread other([&] {
            ConnectionTarget second = base;
            second.UserName = fRoleName(1, Cashier);
            second.Password = Password;
            secondError = fOpenConnection(QStringLiteral("Second"), second);
            if (secondError.isEmpty()) {
                const QSqlDatabase b = QSqlDatabase::database(QStringLiteral("Second"), false);
                fExecText(b, QStringLiteral("BEGIN"));
                const PgResult saved = fExecText(b, call);
                secondError = saved.ok() ? QStringLiteral("saved") : saved.error();
                fExecText(b, saved.ok() ? QStringLiteral("COMMIT") : QStringLiteral("ROLLBACK"));
            }
            pRemoveConnection(QStringLiteral("Second"));
            finished = true;
        });
        QTest::qWait(500);
        QVERIFY(!finished);
        QVERIFY(fExecText(a, QStringLiteral("COMMIT")).ok());
        other.join();
        a = QSqlDatabase();
        pRemoveConnection(QStringLiteral("First"));
        QVERIFY2(secondError.contains(QStringLiteral("چک تکراری وجود دارد.")), qPrintable(secondError));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Exr_DetailDocument WHERE Serial = 77")),
                 QStringLiteral("1"));
    }

    // Receipts from a workbook, read while browsing: rows from the fourth up to the first without a number
    // or a serial, grouped by number, date, box, currency and payer; a receipt with a refused row is not
    // written and each refused row is named; the others are kept when the user says so. Without the
    // receipt's new right the window refuses, and so does the server to a direct call.
    void receiptsFromAWorkbook_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("written");
        QTest::newRow("kept") << QStringLiteral("Yes") << QStringLiteral("1:2001,2002");
        QTest::newRow("dropped") << QStringLiteral("No") << QString();
    }

    void receiptsFromAWorkbook()
    {
        QFETCH(QString, answer);
        QFETCH(QString, written);
        const QList<QVariantList> rows{
            {1, "1403/02/01", "C01", "0001", "601", "ملت", "مرکزی", 9, 2001, "الف", "1403/05/01", 40000, 1, "اول"},
            {1, "1403/02/01", "C01", "0001", "601", "ملت", "", 9, 2002, "الف", "1403/06/01", 60000, 1,
             "'); DROP TABLE x; --"},
            // An operation of issued cheques and no amount: the whole second receipt is refused.
            {2, "1403/02/02", "C01", "0001", "601", "ملت", "", 9, 2003, "الف", "1403/05/01", 100, 1, ""},
            {2, "1403/02/02", "C01", "0001", "601", "ملت", "", 5, 2004, "الف", "1403/05/01", 0, 1, ""},
            // No serial: the sheet ends here.
            {3, "1403/02/02", "C01", "0001", "601", "ملت", "", 9, "", "الف", "1403/05/01", 100, 1, ""},
            {4, "1403/02/02", "C01", "0001", "601", "ملت", "", 9, 2005, "الف", "1403/05/01", 100, 1, ""}};
        QTemporaryDir folder;
        const QString file = fImportWorkbook(folder.path(), rows);
        QVERIFY(!file.isEmpty());

        TForm_Exr_Instrument form;
        open(form);
        QVERIFY(form.AclImport->isVisible());
        QVERIFY(form.AclImport->isEnabled());
        ScriptedResponder::queueAnswer(answer);
        form.AclImportExecute(file);
        const QList<ShownDialog> shown = ScriptedResponder::shown();
        QVERIFY(!shown.isEmpty());
        const QString report = shown.last().detail;
        QVERIFY2(report.contains(QStringLiteral("در سند شماره:2 ردیف شماره:7 نوع عملیات را انتخاب کنید! تعداد"
                                                " وارد نشده است")),
                 qPrintable(report));
        QVERIFY2(!report.contains(QStringLiteral("در سند شماره:1 ")), qPrintable(report));
        QCOMPARE(fValue(QStringLiteral("SELECT coalesce(string_agg(h.DocumentNo || ':' || s, ' '), '') FROM"
                                       " Tbl_Exr_HeadDocument h CROSS JOIN LATERAL (SELECT string_agg(d.Serial::text,"
                                       " ',' ORDER BY d.Row) s FROM Tbl_Exr_DetailDocument d"
                                       " WHERE d.RefRecNo = h.RecNo) x")),
                 written);
        if (!written.isEmpty()) {
            QCOMPARE(form.ADO_Head.recordCount(), 1);
            QCOMPARE(fValue(QStringLiteral("SELECT string_agg(Des, '|' ORDER BY Row) FROM Tbl_Exr_DetailDocument")),
                     QStringLiteral("اول|'); DROP TABLE x; --"));
        }
        // While a receipt is entered the workbook waits.
        form.AclNew->trigger();
        QVERIFY(!form.AclImport->isEnabled());
        form.AclUndo->trigger();

        as(NoRights);
        ScriptedResponder::clear();
        TForm_Exr_Instrument other;
        QVERIFY(other.pManageForm(fExrReceiptChequeKind()));
        other.AclImportExecute(file);
        QVERIFY(fShownMessages().join(u'|').contains(QStringLiteral("اجازه")));
        QVERIFY(!fExecSQL(QStringLiteral("SELECT * FROM Exr.SP_SaveDocumentImportedFromExcell(1, 9001, 207, 0)")));
        as(Cashier);
    }

    // What a user's own role tries around the window: a box the user does not keep, another company's box,
    // no right, writing the rows or the articles directly, and a setting that claims to switch a rule off.
    void userRoleAttempts()
    {
        QCOMPARE(save(receipt(), {cheque(900)}), QString());
        const int stored = fValue(QStringLiteral("SELECT RecNo FROM Tbl_Exr_HeadDocument")).toInt();
        as(NotCashier);
        QCOMPARE(save(receipt(), {cheque(1)}), QStringLiteral("صـــــــنـــــدوق نامعتبر مي باشد."));
        as(NoRights);
        QVERIFY(save(receipt(), {cheque(1)}).contains(QStringLiteral("کاربر اجازه اين عمل را ندارد")));
        as(Cashier);
        // Company 2's box of the same code is not the session company's.
        QCOMPARE(save(receipt({{QStringLiteral("RNCash"), 2}}), {cheque(1)}),
                 QStringLiteral("صـــــــنـــــدوق نامعتبر مي باشد."));
        QVERIFY(!fExecSQL(
            QStringLiteral("INSERT INTO Tbl_Exr_DetailDocument (Company, DRecNo, RefRecNo, Row, Serial, "
                           "Series) VALUES (1, 99999, ?, 2, 900, 'الف')"),
            {stored}));
        QVERIFY(!fExecSQL(QStringLiteral("UPDATE Tbl_Exr_DetailDocument SET Serial = 901 WHERE RefRecNo = ?"),
                          {stored}));
        QVERIFY(
            !fExecSQL(QStringLiteral("DELETE FROM Tbl_Exr_DetailAccounting WHERE RefRecNo = ?"), {stored}));
        QVERIFY(fExecSQL(QStringLiteral("SELECT set_config('tarvanel.rules_off', '1', false),"
                                        " set_config('tarvanel.cheque_check', 'off', false)")));
        QCOMPARE(save(receipt(), {cheque(900)}), QStringLiteral("line 1: چک تکراری وجود دارد."));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) || ' ' || max(Serial) FROM Tbl_Exr_DetailDocument")),
                 QStringLiteral("1 900"));
        pRestoreInstallation();
    }
};

QTEST_MAIN(tst_ChequeReceipt)
#include "tst_chequereceipt.moc"
