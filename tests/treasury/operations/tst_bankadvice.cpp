#include "../../accounting/vouchers/VoucherTestSupport.h"
#include "../TreasuryEntries.h"
#include "../core/ArticleFixture.h"
#include "../core/SaleReceiptPicker.h"
#include "OperationTestSupport.h"
#include "TestDatabase.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "core/Unit_Exr_ExchequerCircuit.h"
#include "core/Unit_Exr_ExchequerPurpose.h"
#include "core/Unit_Exr_Functions.h"
#include "data/DataSet.h"
#include "data/Registry.h"
#include "data/Services.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"
#include "forms/ScriptedResponder.h"
#include "forms/Unit_MultiList.h"
#include "operations/Unit_Exr_BaseInfoQuitsBank.h"
#include "operations/Unit_Exr_CommuniqueBank.h"
#include "session/Unit_DM_Main.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace UserRoles;
using namespace OperationTest;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
const QString Year = VoucherTest::Year;
enum User
{
    Treasurer = 2, // cashier of box C01 (person 501), user of accounts B01 and B02
};
constexpr int Person = 601;
constexpr int RialBank = 11;   // B01, in rials
constexpr int DollarBank = 12; // B02, in dollars
constexpr int OtherBank = 13;  // B03, not open to the treasurer

QVariantMap adviceHeader(int operation, int kind = 0)
{
    return {{QStringLiteral("FiscalYear"), Year},
            {QStringLiteral("IndexDocument"), 200},
            {QStringLiteral("DocumentDate"), QStringLiteral("1403/02/01")},
            {QStringLiteral("IndexKind"), operation},
            {QStringLiteral("IndexKind1"), kind}};
}

QVariantMap adviceLine(int account, const QString &num, const QVariantMap &more = {})
{
    QVariantMap l{{QStringLiteral("DRNAccountBank"), account},
                  {QStringLiteral("Num"), num},
                  {QStringLiteral("RateValuta"), 1}};
    l.insert(more);
    return l;
}

// The advice's articles: side, account, party or bank, rials and currency amount, in order.
QString articles(int recNo)
{
    return fValue(
        QStringLiteral(
            "SELECT string_agg(CASE WHEN Debtor > 0 THEN 'D' ELSE 'C' END || ' ' || coalesce(RNMoein::text, "
            "'-') || ' ' || coalesce(RNPersona, RNCompany, RNAccountBank, 0) || ' ' || "
            "(Debtor + Creditor)::numeric(19,0) || ' ' || (VDebtor + VCreditor)::numeric(19,1), ', ' ORDER "
            "BY "
            "Row) FROM Tbl_Exr_DetailAccounting WHERE RefRecNo = ?"),
        {recNo});
}

QString state(int recNo)
{
    return fValue(QStringLiteral("SELECT IndexState FROM Tbl_Exr_HeadDocument WHERE RecNo = ?"), {recNo});
}

// The kept bank balances, and whether every kept figure matches its recompute.
QString kept()
{
    return fValue(
        QStringLiteral("SELECT string_agg(RefAccount || ':' || Movement::numeric(19,1), ' ' ORDER BY "
                       "RefAccount) FROM Exr.Tbl_KeptBalance WHERE IsBank = 1"));
}

} // namespace

// Bank deposit and withdrawal advices in the line-grid window: each row an account of the company with its
// own counter party or a fee, the save holding their rules, their articles built in the same transaction,
// and the kept bank balances never below zero.
class tst_BankAdvice : public QObject
{
    Q_OBJECT

    std::unique_ptr<TDM_Main> dm;

    void open(TForm_Exr_Instrument &form, int mode)
    {
        QCOMPARE(fConnectAs(1, Treasurer, Password), QString());
        Session.UserCode = Treasurer;
        QVERIFY(form.pManageForm(fExrCommuniqueBankKind(mode)));
        form.show();
    }

    void start(TForm_Exr_Instrument &form)
    {
        form.AclNew->trigger();
        QVERIFY2(form.AclOk->isEnabled(), qPrintable(fShownMessages().join(u'|')));
        form.MyEdit_DocumentDate->setText(QStringLiteral("1403/02/01"));
    }

    static constexpr int Issuer = 3, Approver = 5;

    // A request line of 5 000 000 to the recipient of the assignments given, approved for 4 000 000.
    int approvedLine(const QString &recipient)
    {
        const auto answer = [](const QString &sql, const QVariantList &values) {
            QSqlQuery q = fOpenQuery(sql, values);
            return q.next() ? q.value(0).toString() : QString();
        };
        if (!fConnectAs(1, Issuer, Password).isEmpty()) return 0;
        const QString head = answer(QStringLiteral("SELECT Id FROM Exr.SP_NewRequest(1, '1403/01/20')"), {});
        const int line =
            answer(QStringLiteral("SELECT Exr.SP_NewRequestLine(1, ?, 1, '1403/02/10')"), {head}).toInt();
        pExecSQL(QStringLiteral("UPDATE Tbl_Exr_RequestFromExchequerDetails SET RequestAmount = 5000000,"
                                " Des = 'خرید لوازم', %1 WHERE Id = ?")
                     .arg(recipient),
                 {line});
        pExecSQL(QStringLiteral("UPDATE Tbl_Exr_RequestFromExchequerHead SET RNPersona = ?, RefIdSteps = 1,"
                                " IndexStatus = 1 WHERE Id = ?"),
                 {Person, head});
        if (!fConnectAs(1, Approver, Password).isEmpty()) return 0;
        const QString confirmed =
            answer(QStringLiteral("SELECT ErrorMsg || ErrorCode FROM dbo.Sp_Exr_ConfirmExchequerRequests(1,"
                                  " ?, 2, 4000000, '1403/01/21', true)"),
                   {line});
        return confirmed == QStringLiteral("0") ? line : 0;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(fSetUpOperations(QStringLiteral("خزانه دار"), Password, {30, 226, 227, 228, 229}, {200}));
        for (const char *sql :
             {"INSERT INTO Tbl_Acc_DefineCash (Company, RecNo, CodeCash, NameCash) VALUES (1, 2, 'C02', "
              "'دو')",
              "INSERT INTO Tbl_Acc_DefineAccountBank (Company, RecNo, CodeAccount, NumberAccount, RNValuta, "
              "RateValuta)"
              " VALUES (1, 12, 'B02', '0202', 802, 42000), (1, 13, 'B03', '0303', 801, 0)",
              "INSERT INTO Tbl_Acc_AccessAccountBank (Company, RecNo, RefAccount, UserID) VALUES (1, 1, 11, "
              "2), (1, 2, 12, 2)",
              // Interest, the currency revaluation and the dollar account's side.
              "INSERT INTO Tbl_Acc_DefineMoein (Company, RecNo, CodeMoein, NameMoein, RefTotal, Formal, "
              "IsDetection)"
              " VALUES (1, 17, '1107', 'سود بانکی', 1, '', 0), (1, 18, '1108', 'تسعیر', 1, '', 0),"
              " (1, 19, '1109', 'بانک ارزی', 1, '{7}{8}', 0)",
              "INSERT INTO Tbl_Exr_DefineOperation (Company, RecNo, Id_OperationConsts, NameOperation, "
              "RNMoein, IsDefault,"
              " IsValuta) VALUES (1, 30, 34, 'سود بانکی', 17, 1, 0), (1, 31, 35, 'تسعیر', 18, 1, 1),"
              " (1, 32, 2, 'واریز ارزی', 19, 1, 1), (1, 33, 3, 'برداشت ارزی', 19, 1, 1)",
              "INSERT INTO Tbl_Exr_OperationMoein (Company, Id, OperationName, RNMoein) VALUES (1, 505, "
              "'ارزی', 11),"
              " (1, 507, 'ارزی', 11) ON CONFLICT (Company, Id) DO UPDATE SET RNMoein = 11"})
            QVERIFY2(fRun(QString::fromUtf8(sql)), sql);
        dm = std::make_unique<TDM_Main>();
        QVERIFY(dm->CADO_DefineAccessUser());
        pRegisterCommuniqueBank();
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
            fRun(QStringLiteral("TRUNCATE Tbl_Exr_HeadDocument, Tbl_Exr_HeadDocuments, Exr.Tbl_KeptBalance "
                                "CASCADE")));
        ScriptedResponder::clear();
    }

    // A deposit of a million rials from a person: the row's account gives its currency, the save books the
    // bank's debit and the person's credit and moves the account's kept balance.
    void depositFromPerson()
    {
        TForm_Exr_Instrument form;
        open(form, 1);
        QCOMPARE(form.windowTitle(), QStringLiteral("اعلاميه بانکي"));
        QCOMPARE(form.vKind.columns.at(fColumn(form, QStringLiteral("WageNum"))).title,
                 QStringLiteral("سود بانکی"));
        start(form);
        pType(form, QStringLiteral("CodeFormal"), QStringLiteral("601"));
        QCOMPARE(form.ADO_Exportation.value(QStringLiteral("DRNPersona")).toInt(), Person);
        QCOMPARE(form.ADO_Exportation.asString(QStringLiteral("NameFormal")), QStringLiteral("مشتری"));
        // Interest comes only without a depositor; the count of a rial account follows its rials.
        QVERIFY(!fEditable(form, "WageNum"));
        pType(form, QStringLiteral("CodeAccount"), QStringLiteral("B01"));
        QCOMPARE(form.ADO_Exportation.value(QStringLiteral("DRNAccountBank")).toInt(), RialBank);
        QCOMPARE(form.ADO_Exportation.asString(QStringLiteral("NameValuta")), QStringLiteral("ريال"));
        QVERIFY(!fEditable(form, "Num"));
        QVERIFY(fEditable(form, "Rial"));
        pType(form, QStringLiteral("Rial"), QStringLiteral("1000000"));
        QCOMPARE(form.ADO_Exportation.asString(QStringLiteral("Num")), QStringLiteral("1000000"));
        QCOMPARE(form.MyEdit_SumRial->text(), QStringLiteral("1,000,000"));
        // The bank details of the row, once its account was looked up: the receipt number is the row's.
        ScriptedResponder::clear();
        form.AclBaseInfo->trigger();
        QCOMPARE(ScriptedResponder::shownSummaries(), QStringList{QStringLiteral("Form: اطلاعات تکميلي")});
        {
            TForm_Exr_BaseInfoQuitsBank details;
            details.pManageForm(true, &form.ADO_Exportation);
            details.vCodeBank = 1;
            details.MyEdit_NameBank->setText(QStringLiteral("ملت"));
            details.MyEdit_CodeArm->setText(QStringLiteral("0125"));
            details.MyEdit_NameArm->setText(QStringLiteral("مرکزی"));
            details.MyEdit_DocumentNo->setText(QStringLiteral("778899"));
            details.AclOk->trigger();
        }
        QCOMPARE(form.ADO_Exportation.asString(QStringLiteral("NumberAccount")), QStringLiteral("778899"));
        // The kind stays once a row names its account.
        QVERIFY(!form.GroupBox_Kind1->isEnabled());
        form.AclOk->trigger();
        QVERIFY2(!form.AclOk->isEnabled(), qPrintable(fShownDetails()));
        QCOMPARE(form.StaticText_DocumentState->text(), QStringLiteral("موقت"));
        QCOMPARE(
            fValue(QStringLiteral("SELECT IndexKind || ' ' || IndexKind1 FROM Tbl_Exr_HeadDocument WHERE "
                                  "RecNo = ?"),
                   {form.vRecNo}),
            QStringLiteral("0 0"));
        QCOMPARE(articles(form.vRecNo), QStringLiteral("D 12 11 1000000 0.0, C 11 601 1000000 0.0"));
        QCOMPARE(kept(), QStringLiteral("11:1000000.0"));
        QCOMPARE(fValue(QStringLiteral(
                            "SELECT CodeCity || ' ' || CodeArm || ' ' || NameArm || ' ' || NumberAccount"
                            " FROM Tbl_Exr_DetailDocument WHERE RefRecNo = ?"),
                        {form.vRecNo}),
                 QStringLiteral("1 0125 مرکزی 778899"));
        QCOMPARE(form.ADO_Exportation.asString(QStringLiteral("NameCity")), QStringLiteral("ملت"));
        // A temporary advice is only shown; its articles still open.
        QVERIFY(!form.AclEdit->isEnabled());
        QVERIFY(form.AclAccounting->isEnabled());
    }

    // F4 fills the current cell from the row above, as typing it would (the count follows the rials); a
    // column it does not copy keeps its value.
    void columnCopiedFromAbove()
    {
        TForm_Exr_Instrument form;
        open(form, 1);
        start(form);
        QVERIFY(form.AclCopyColumn->isVisible());
        pType(form, QStringLiteral("CodeFormal"), QStringLiteral("601"));
        pType(form, QStringLiteral("CodeAccount"), QStringLiteral("B01"));
        pType(form, QStringLiteral("Rial"), QStringLiteral("1000000"));
        pType(form, QStringLiteral("Des"), QStringLiteral("واریز نقدی"));
        form.AclInsert->trigger();
        const auto copy = [&form](const char *field) {
            form.MyDBGrid_Exportation->SetSelectedIndex(fColumn(form, QLatin1String(field)));
            form.AclCopyColumn->trigger();
        };
        copy("CodeFormal");
        QVERIFY(form.ADO_Exportation.value(QStringLiteral("DRNPersona")).isNull());
        pType(form, QStringLiteral("CodeAccount"), QStringLiteral("B01"));
        copy("Rial");
        QCOMPARE(form.ADO_Exportation.asString(QStringLiteral("Num")), QStringLiteral("1000000"));
        copy("Des");
        QCOMPARE(form.ADO_Exportation.asString(QStringLiteral("Des")), QStringLiteral("واریز نقدی"));
        QCOMPARE(form.MyEdit_SumRial->text(), QStringLiteral("2,000,000"));
    }

    // Asked for, the balance of the current row's account at the document's date shows under the rows; a row
    // without an account shows none.
    void rowAccountBalance()
    {
        QCOMPARE(fConnectAs(1, Treasurer, Password), QString());
        const QVariantMap person{{QStringLiteral("DRNPersona"), Person}};
        QCOMPARE(fSave(adviceHeader(0), {adviceLine(RialBank, QStringLiteral("1000000"), person)}),
                 QString());
        QCOMPARE(fSave(adviceHeader(1), {adviceLine(RialBank, QStringLiteral("250000"), person)}), QString());
        TForm_Exr_Instrument form;
        open(form, 1);
        start(form);
        form.MyEdit_DocumentDate->setText(QStringLiteral("1403/02/01"));
        pType(form, QStringLiteral("CodeAccount"), QStringLiteral("B01"));
        QVERIFY(form.MyEdit_Stock->text().isEmpty());
        form.CheckBox_ShowStock->setChecked(true);
        QVERIFY(!form.MyEdit_NameAccountBank->text().isEmpty());
        QCOMPARE(form.MyEdit_Stock->text(), QStringLiteral("750,000"));
        pType(form, QStringLiteral("CodeAccount"), QString());
        QVERIFY(form.MyEdit_Stock->text().isEmpty());
    }

    // A stored deposit whose money has partly gone out keeps its row while it is edited.
    void depositRowKeptWhileSpent()
    {
        QCOMPARE(fConnectAs(1, Treasurer, Password), QString());
        const QVariantMap person{{QStringLiteral("DRNPersona"), Person}};
        int deposit = 0;
        QCOMPARE(fSave(adviceHeader(0), {adviceLine(RialBank, QStringLiteral("1000000"), person)}, &deposit),
                 QString());
        QCOMPARE(fSave(adviceHeader(1), {adviceLine(RialBank, QStringLiteral("600000"), person)}), QString());
        {
            TransactionScope transaction;
            pTakeBackEntries(deposit);
            transaction.commit();
        }
        TForm_Exr_Instrument form;
        open(form, 1);
        QCOMPARE(form.vRecNo, deposit);
        form.AclEdit->trigger();
        QVERIFY2(form.AclOk->isEnabled(), qPrintable(fShownDetails()));
        ScriptedResponder::clear();
        form.AclDel->trigger();
        QCOMPARE(ScriptedResponder::shownTexts(),
                 QStringList{QStringLiteral("با ويرايش این رکورد موجودی بانک  B01 منفی می شود.")});
        QCOMPARE(form.ADO_Exportation.recordCount(), 1);
        QCOMPARE(kept(), QStringLiteral("11:400000.0"));
    }

    // A withdrawal to a person with a fee takes the rials and the fee out of the account; more than the
    // account holds is refused with nothing kept.
    void withdrawalWithFee()
    {
        QCOMPARE(fConnectAs(1, Treasurer, Password), QString());
        QCOMPARE(fSave(adviceHeader(0), {adviceLine(RialBank, QStringLiteral("1005000"),
                                                    {{QStringLiteral("DRNPersona"), Person}})}),
                 QString());
        TForm_Exr_Instrument form;
        open(form, 2);
        QCOMPARE(form.vKind.columns.at(fColumn(form, QStringLiteral("WageNum"))).title,
                 QStringLiteral("مبلغ کارمزد"));
        start(form);
        // A withdrawal has no bank details.
        ScriptedResponder::clear();
        form.AclBaseInfo->trigger();
        QVERIFY(ScriptedResponder::shownSummaries().isEmpty());
        pType(form, QStringLiteral("CodeFormal"), QStringLiteral("601"));
        pType(form, QStringLiteral("CodeAccount"), QStringLiteral("B01"));
        pType(form, QStringLiteral("Rial"), QStringLiteral("1000001"));
        pType(form, QStringLiteral("WageNum"), QStringLiteral("5000"));
        ScriptedResponder::clear();
        form.AclOk->trigger();
        QVERIFY(form.AclOk->isEnabled());
        QVERIFY2(fShownDetails().contains(QStringLiteral("موجودی حساب بانکی B01 کافی نیست")),
                 qPrintable(fShownDetails()));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Exr_HeadDocument WHERE IndexKind = 1")),
                 QStringLiteral("0"));
        pType(form, QStringLiteral("Rial"), QStringLiteral("1000000"));
        form.AclOk->trigger();
        QVERIFY2(!form.AclOk->isEnabled(), qPrintable(fShownDetails()));
        QCOMPARE(articles(form.vRecNo),
                 QStringLiteral("C 12 11 1005000 0.0, D 11 601 1000000 0.0, D 13 0 5000 0.0"));
        QCOMPARE(state(form.vRecNo), QStringLiteral("3"));
        QCOMPARE(kept(), QStringLiteral("11:0.0"));
        QCOMPARE(fDrift(), QStringLiteral("0"));
    }

    // A deposit's customer receipts from the sales module: offered only while the module is there, the
    // current row's customer asked for, each chosen receipt a row of that customer with its account, amount
    // and bank number, saved as the row's base.
    void customerReceipts()
    {
        // The receipts the service offers, as the sales module keeps them (the save holds its lines to them).
        QVERIFY(fRunAsSteps(QStringLiteral(
            "SELECT Main.SP_SwitchRule('Sal.ReceiptTreasury', true);"
            "INSERT INTO Sal.Tbl_DefineCustomer (Company, RecNo, CustomerCode, IsActive, RefFormal)"
            " VALUES (1, 100, '100', 1, 601) ON CONFLICT DO NOTHING;"
            "INSERT INTO Sal.Tbl_HeadRecieveInfo (Company, RecNo, RefCustomer, FiscalYear, DocumentNo,"
            " DocumentDate, IssuantID) VALUES (1, 700, 100, '1403/01/01', 51, '1403/01/20', 2),"
            " (1, 701, 100, '1403/01/01', 52, '1403/01/20', 2);"
            "INSERT INTO Sal.Tbl_RecieveInfo (Company, RecNo, RefRecNo, Row, IndexKind, Date, Serial,"
            " RNAccountBank, RefValuta, Num, Rate) VALUES (1, 7001, 700, 1, 2, '1403/01/20', 'BN-1', 11, 1,"
            " 300000, 1), (1, 7002, 701, 1, 2, '1403/01/20', 'BN-2', 11, 1, 200000, 1)")));
        struct Receipts : ISaleCustomerReceipts
        {
            QString asked;
            QList<SaleCustomerReceipt> fCustomerReceipts(int, const QString &codeFormal, const QString &,
                                                         const QList<int> &) override
            {
                asked = codeFormal;
                return {{7001, QStringLiteral("51"), QStringLiteral("BN-1"), QString(), RialBank,
                         QStringLiteral("300000"), QStringLiteral("1"), QStringLiteral("وصول یک")},
                        {7002, QStringLiteral("52"), QStringLiteral("BN-2"), QString(), RialBank,
                         QStringLiteral("200000"), QStringLiteral("1"), QStringLiteral("وصول دو")}};
            }
        } receipts;
        using SaleReceiptPicker::fOffered;
        Session.ModuleFlags.ShowSale = true;
        {
            TForm_Exr_Instrument form;
            open(form, 1);
            QVERIFY(!fOffered(form));
        }
        Registry::pRegisterService<ISaleCustomerReceipts>(&receipts);
        const auto restore = qScopeGuard([&receipts] {
            Registry::pUnregisterService<ISaleCustomerReceipts>(&receipts);
            Session.ModuleFlags.ShowSale = false;
        });
        TForm_Exr_Instrument form;
        open(form, 1);
        QAction *list = fOffered(form);
        QVERIFY(list);
        start(form);
        pType(form, QStringLiteral("CodeFormal"), QStringLiteral("601"));
        // Every receipt chosen.
        QCOMPARE(SaleReceiptPicker::fPick(list, QStringLiteral("Serial")).join(u' '), QStringLiteral("BN-1 BN-2"));
        QCOMPARE(receipts.asked, QStringLiteral("601"));
        QCOMPARE(form.ADO_Exportation.recordCount(), 2);
        ScriptedResponder::clear();
        form.AclOk->trigger();
        QVERIFY2(!form.AclOk->isEnabled(), qPrintable(fShownDetails()));
        QCOMPARE(
            fValue(QStringLiteral(
                       "SELECT string_agg(concat_ws('/', AdvertIndex, AdvertRecNo, AdvertNo, DRNPersona,"
                       " DRNAccountBank, NumberAccount, Rial::numeric(19,0), Des), ' | ' ORDER BY Row) FROM"
                       " Tbl_Exr_DetailDocument WHERE RefRecNo = ?"),
                   {form.vRecNo}),
            QStringLiteral(
                "3999/7001/51/601/11/BN-1/300000/وصول یک | 3999/7002/52/601/11/BN-2/200000/وصول دو"));
        QCOMPARE(kept(), QStringLiteral("11:500000.0"));
        // A receipt taken is the base of no other line, however written.
        QCOMPARE(fSave(adviceHeader(0), {adviceLine(RialBank, QStringLiteral("1000"),
                                                    {{QStringLiteral("DRNPersona"), Person},
                                                     {QStringLiteral("AdvertIndex"), 3999},
                                                     {QStringLiteral("AdvertRecNo"), 7001}})}),
                 QStringLiteral("line 1: این وصولی مبنای سند دیگری است"));
        QCOMPARE(kept(), QStringLiteral("11:500000.0"));
    }

    // A withdrawal paying an approved payment request line: the request list gives a row without a party
    // the line's recipient and what is left of it, and the save pays the line.
    void withdrawalPaysRequest()
    {
        QCOMPARE(fConnectAs(1, Treasurer, Password), QString());
        QCOMPARE(fSave(adviceHeader(0), {adviceLine(RialBank, QStringLiteral("5000000"),
                                                    {{QStringLiteral("DRNPersona"), Person}})}),
                 QString());
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Exr_RequestSeconderStepsHead (Company, Id, Title, "
                                    "IsActive) VALUES (1, 1, 'خرید', 1);"
                                    "INSERT INTO Tbl_Exr_RequestSeconderStepsDetail (Company, RefId, "
                                    "PriorityNo, SencenderID, IsMaster,"
                                    " IsActive) VALUES (1, 1, 1, 5, 1, 1)")));
        pAddUser(Issuer, QStringLiteral("درخواست کننده"), Password, {120});
        pAddUser(Approver, QStringLiteral("تایید کننده"), Password, {121});
        const int line = approvedLine(QStringLiteral("RNPersona = %1").arg(Person));
        QVERIFY(line > 0);

        TForm_Exr_Instrument form;
        open(form, 2);
        start(form);
        QAction *requests = nullptr;
        for (QAction *action : form.vKindActions)
            if (action->text() == QStringLiteral("لیست درخواست پرداخت")) requests = action;
        QVERIFY(requests);
        // The request list belongs to a withdrawal based on payment requests.
        QVERIFY(form.RadioGroup_Base->isVisible());
        QVERIFY(!requests->isVisible());
        form.vBases->button(2)->click();
        QVERIFY(requests->isVisible());
        pType(form, QStringLiteral("CodeAccount"), QStringLiteral("B01"));
        QTimer::singleShot(0, this, [line] {
            auto *purposes = qobject_cast<TForm_Exr_ExchequerPurpose *>(QApplication::activeModalWidget());
            if (!purposes) return;
            pExecSQL(QStringLiteral("INSERT INTO Tbl_Exr_TempExchequerPurpose (Company, UserID, RefRecNo,"
                                    " AdvertRecNo) VALUES (1, ?, 0, ?)"),
                     {int(Treasurer), line});
            purposes->pReadList();
            purposes->AclOk->trigger();
        });
        requests->trigger();
        QCOMPARE(form.ADO_Exportation.value(QStringLiteral("DRNPersona")).toInt(), Person);
        QCOMPARE(form.ADO_Exportation.asString(QStringLiteral("Num")), QStringLiteral("4000000"));
        ScriptedResponder::clear();
        form.AclOk->trigger();
        QVERIFY2(!form.AclOk->isEnabled(), qPrintable(fShownDetails()));
        QCOMPARE(fValue(QStringLiteral("SELECT concat_ws(' ', DPaidAmount::numeric(19,0),"
                                       " DRemainAmount::numeric(19,0)) FROM View_Exr_RequestFromExchequer"
                                       " WHERE DId = ?"),
                        {line}),
                 QStringLiteral("4000000 0"));
        QCOMPARE(kept(), QStringLiteral("11:1000000.0"));
        QCOMPARE(fValue(QStringLiteral("SELECT IndexBase FROM Tbl_Exr_HeadDocument WHERE IndexKind = 1")),
                 QStringLiteral("2"));
        // A withdrawal marked as based on nothing pays no request, whoever writes it.
        QVariantMap based = adviceHeader(1);
        based.insert(QStringLiteral("IndexBase"), 1);
        try {
            TransactionScope transaction;
            fExrSaveDocument(
                based,
                {adviceLine(RialBank, QStringLiteral("100"), {{QStringLiteral("DRNPersona"), Person}})},
                std::nullopt, QList<int>{line});
            QFAIL("saved");
        } catch (const SqlError &e) {
            QCOMPARE(e.text, QStringLiteral("سند بدون مبنا بابت درخواست پرداخت نمی پذیرد"));
        }
        // One naming no base is stored as based on requests, so that its window keeps what it pays.
        const int other = approvedLine(QStringLiteral("RNPersona = %1").arg(Person));
        QCOMPARE(fConnectAs(1, Treasurer, Password), QString());
        int recNo = 0;
        QCOMPARE(
            fSave(adviceHeader(1),
                  {adviceLine(RialBank, QStringLiteral("100"), {{QStringLiteral("DRNPersona"), Person}})},
                  &recNo, QList<int>{other}),
            QString());
        QCOMPARE(
            fValue(QStringLiteral("SELECT IndexBase FROM Tbl_Exr_HeadDocument WHERE RecNo = ?"), {recNo}),
            QStringLiteral("2"));
        // Only the rows to the line's recipient pay it: not a bank fee beside them, nor a fee alone.
        const int fee = approvedLine(QStringLiteral("RNPersona = %1").arg(Person));
        QCOMPARE(fConnectAs(1, Treasurer, Password), QString());
        const QVariantMap feeRow =
            adviceLine(RialBank, QStringLiteral("50"), {{QStringLiteral("WageNum"), 50}});
        QCOMPARE(fSave(adviceHeader(1), {feeRow}, nullptr, QList<int>{fee}),
                 QStringLiteral("دریافت کننده درخواست پرداخت با طرف مقابل سند یکسان نیست"));
        QCOMPARE(fSave(adviceHeader(1),
                       {adviceLine(RialBank, QStringLiteral("300"), {{QStringLiteral("DRNPersona"), Person}}),
                        feeRow},
                       nullptr, QList<int>{fee}),
                 QString());
        QCOMPARE(fValue(QStringLiteral("SELECT DPaidAmount::numeric(19,0) FROM View_Exr_RequestFromExchequer"
                                       " WHERE DId = ?"),
                        {fee}),
                 QStringLiteral("300"));
    }

    // A withdrawal row's request list offers the lines of its counter party (a person, an account, a box)
    // in its account's currency; a row without one, every line in that currency.
    void requestListNarrowed_data()
    {
        QTest::addColumn<QString>("account");
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("party");
        QTest::addColumn<QStringList>("offered");
        const QString toBank = QStringLiteral("to the dollar account"), toBox = QStringLiteral("to box 1"),
                      toPerson = QStringLiteral("to the person in dollars");
        QTest::newRow("a box, rials") << QStringLiteral("B01") << 11 << 1 << QStringList{toBox};
        QTest::newRow("an account, in another currency")
            << QStringLiteral("B01") << 7 << DollarBank << QStringList{};
        QTest::newRow("a person, dollars") << QStringLiteral("B02") << 2 << Person << QStringList{toPerson};
        QTest::newRow("no party, dollars")
            << QStringLiteral("B02") << 0 << 0 << QStringList{toBank, toPerson};
    }

    void requestListNarrowed()
    {
        QFETCH(QString, account);
        QFETCH(int, state);
        QFETCH(int, party);
        QFETCH(QStringList, offered);
        // A requester names only a bank account given to the requester.
        QVERIFY(
            fRun(QStringLiteral("INSERT INTO Tbl_Acc_AccessAccountBank (Company, RecNo, RefAccount, UserID)"
                                " VALUES (1, 3, 12, ?) ON CONFLICT DO NOTHING"),
                 {Issuer}));
        QMap<int, QString> lines;
        lines.insert(approvedLine(QStringLiteral("RNAccountBank = 12, RNValuta = 802")),
                     QStringLiteral("to the dollar account"));
        lines.insert(approvedLine(QStringLiteral("RNCash = 1")), QStringLiteral("to box 1"));
        lines.insert(approvedLine(QStringLiteral("RNPersona = %1, RNValuta = 802").arg(Person)),
                     QStringLiteral("to the person in dollars"));
        QVERIFY(!lines.contains(0));
        TForm_Exr_Instrument form;
        open(form, 2);
        start(form);
        form.vBases->button(2)->click();
        pType(form, QStringLiteral("CodeAccount"), account);
        if (state != 0) form.pSetRowFormal(state, party);
        QAction *requests = nullptr;
        for (QAction *action : form.vKindActions)
            if (action->text() == QStringLiteral("لیست درخواست پرداخت")) requests = action;
        QStringList shown;
        QTimer::singleShot(0, this, [this, &shown, &lines] {
            auto *purposes = qobject_cast<TForm_Exr_ExchequerPurpose *>(QApplication::activeModalWidget());
            if (!purposes) return;
            QTimer::singleShot(0, this, [&shown, &lines] {
                auto *list = qobject_cast<TForm_MultiList *>(QApplication::activeModalWidget());
                if (!list) return;
                for (int row = 0; row < list->ADO_MultiList->recordCount(); ++row)
                    shown << lines.value(list->ADO_MultiList->valueAt(row, QStringLiteral("DId")).toInt());
                list->reject();
            });
            ScriptedResponder::stop();
            purposes->AclNewExecute();
            ScriptedResponder::start();
            purposes->reject();
        });
        requests->trigger();
        shown.sort();
        offered.sort();
        QCOMPARE(shown, offered);
    }

    // The bank's fee article stems from its line: a deposit's (which balances a person's credit of the whole
    // amount) as a transfer's does, so the article editor keeps it as a system article.
    void feeArticleTiedToItsLine_data()
    {
        QTest::addColumn<QVariantMap>("head");
        QTest::addColumn<QVariantMap>("line");
        QTest::newRow("deposit from a person")
            << adviceHeader(0)
            << adviceLine(RialBank, QStringLiteral("100000"),
                          {{QStringLiteral("DRNPersona"), Person}, {QStringLiteral("WageNum"), 2000}});
        QTest::newRow("transfer to another account")
            << adviceHeader(1)
            << adviceLine(
                   RialBank, QStringLiteral("10000"),
                   {{QStringLiteral("DRNBankAccount"), DollarBank}, {QStringLiteral("WageNum"), 2000}});
    }

    void feeArticleTiedToItsLine()
    {
        QFETCH(QVariantMap, head);
        QFETCH(QVariantMap, line);
        QCOMPARE(fConnectAs(1, Treasurer, Password), QString());
        QCOMPARE(fSave(adviceHeader(0), {adviceLine(RialBank, QStringLiteral("50000"),
                                                    {{QStringLiteral("DRNPersona"), Person}})}),
                 QString());
        int recNo = 0;
        QCOMPARE(fSave(head, {line}, &recNo), QString());
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg((a.RefDRecNo = d.DRecNo)::text || ' ' ||"
                                       " (a.Debtor)::numeric(19,0), ',')"
                                       " FROM Tbl_Exr_DetailAccounting a JOIN Tbl_Exr_DetailDocument d"
                                       " ON d.Company = a.Company AND d.RefRecNo = a.RefRecNo"
                                       " WHERE a.RefRecNo = ? AND a.Id_OperationConsts = 4"),
                        {recNo}),
                 QStringLiteral("true 2000"));
        QCOMPARE(state(recNo), QStringLiteral("3"));
        QCOMPARE(fDrift(), QStringLiteral("0"));
    }

    // Rows without a counter party: interest, a fee, a revaluation; each gets its counter article.
    void rowsWithoutParty_data()
    {
        QTest::addColumn<QVariantMap>("head");
        QTest::addColumn<QVariantMap>("line");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("balance");
        QTest::newRow("interest") << adviceHeader(0, 3)
                                  << adviceLine(RialBank, QStringLiteral("20000"),
                                                {{QStringLiteral("WageNum"), 20000}})
                                  << QStringLiteral("D 12 11 20000 0.0, C 17 0 20000 0.0")
                                  << QStringLiteral("11:70000.0");
        QTest::newRow("a fee alone") << adviceHeader(1, 3)
                                     << adviceLine(RialBank, QStringLiteral("5000"),
                                                   {{QStringLiteral("WageNum"), 5000}})
                                     << QStringLiteral("C 12 11 5000 0.0, D 13 0 5000 0.0")
                                     << QStringLiteral("11:45000.0");
        // The revaluation's rials are credited to the revaluation's account; the dollars do not move.
        QTest::newRow("a deposit revaluation")
            << adviceHeader(0, 4)
            << adviceLine(DollarBank, QStringLiteral("0"), {{QStringLiteral("Rial"), 300000}})
            << QStringLiteral("D 19 12 300000 0.0, C 18 0 300000 0.0") << QStringLiteral("11:50000.0");
        QTest::newRow("dollars in at 42,000")
            << adviceHeader(0)
            << adviceLine(DollarBank, QStringLiteral("10.5"),
                          {{QStringLiteral("RateValuta"), 42000}, {QStringLiteral("DRNPersona"), Person}})
            << QStringLiteral("D 19 12 441000 10.5, C 11 601 441000 0.0")
            << QStringLiteral("11:50000.0 12:10.5");
    }

    void rowsWithoutParty()
    {
        QFETCH(QVariantMap, head);
        QFETCH(QVariantMap, line);
        QFETCH(QString, expected);
        QFETCH(QString, balance);
        QCOMPARE(fConnectAs(1, Treasurer, Password), QString());
        QCOMPARE(fSave(adviceHeader(0), {adviceLine(RialBank, QStringLiteral("50000"),
                                                    {{QStringLiteral("DRNPersona"), Person}})}),
                 QString());
        int recNo = 0;
        QCOMPARE(fSave(head, {line}, &recNo), QString());
        QCOMPARE(articles(recNo), expected);
        QCOMPARE(state(recNo), QStringLiteral("3"));
        QCOMPARE(kept(), balance);
        QCOMPARE(fDrift(), QStringLiteral("0"));
    }

    // A fee is in rials: out of a dollar account it takes its worth in dollars, beside the dollars paid.
    void feeOutOfForeignAccount()
    {
        QCOMPARE(fConnectAs(1, Treasurer, Password), QString());
        const QVariantMap person{{QStringLiteral("DRNPersona"), Person},
                                 {QStringLiteral("RateValuta"), 42000}};
        QCOMPARE(fSave(adviceHeader(0), {adviceLine(DollarBank, QStringLiteral("20"), person)}), QString());
        QVariantMap fee = person;
        fee.insert(QStringLiteral("WageNum"), 42000);
        int recNo = 0;
        QCOMPARE(fSave(adviceHeader(1), {adviceLine(DollarBank, QStringLiteral("10"), fee)}, &recNo),
                 QString());
        QCOMPARE(articles(recNo),
                 QStringLiteral("C 19 12 462000 11.0, D 11 601 420000 0.0, D 13 0 42000 0.0"));
        QCOMPARE(kept(), QStringLiteral("12:9.0"));
        QCOMPARE(fDrift(), QStringLiteral("0"));
    }

    // A line from the window keeps its branch's code where an imported line names its project: only the
    // imported one books a project.
    void branchCodeIsNoProject()
    {
        QVERIFY(
            fRun(QStringLiteral("INSERT INTO Tbl_Acc_DefineProject (Company, RecNo, CodeProject, NameProject)"
                                " VALUES (1, 1, '0125', 'پروژه')")));
        // The dollar account's deposits booked, for the while, to an account that takes a project.
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Acc_DefineMoein (Company, RecNo, CodeMoein, NameMoein, RefTotal,"
            " Formal, IsDetection) VALUES (1, 20, '1110', 'بانک ارزی پروژه', 1, '{5}{7}{8}', 0)")));
        QVERIFY(fRun(QStringLiteral(
            "UPDATE Tbl_Exr_DefineOperation SET RNMoein = 20 WHERE Company = 1 AND RecNo = 32")));
        QCOMPARE(fConnectAs(1, Treasurer, Password), QString());
        const QVariantMap branch{{QStringLiteral("DRNPersona"), Person},
                                 {QStringLiteral("RateValuta"), 42000},
                                 {QStringLiteral("CodeArm"), QStringLiteral("0125")}};
        QVariantMap imported = branch;
        imported.insert(QStringLiteral("Id_OperationConsts"), 2);
        int window = 0;
        int workbook = 0;
        QCOMPARE(fSave(adviceHeader(0), {adviceLine(DollarBank, QStringLiteral("1"), branch)}, &window),
                 QString());
        QCOMPARE(fSave(adviceHeader(0), {adviceLine(DollarBank, QStringLiteral("1"), imported)}, &workbook),
                 QString());
        const QString projects = QStringLiteral(
            "SELECT coalesce(a.RNProject, 0) FROM Tbl_Exr_HeadDocument h JOIN "
            "Tbl_Exr_DetailAccounting a ON a.RefRecNo = h.RecNo AND a.Row = 1 WHERE h.RecNo = ?");
        QCOMPARE(fValue(projects, {window}), QStringLiteral("0"));
        QCOMPARE(fValue(projects, {workbook}), QStringLiteral("1"));
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral("TRUNCATE Tbl_Exr_HeadDocument CASCADE")));
        QVERIFY(fRun(QStringLiteral(
            "UPDATE Tbl_Exr_DefineOperation SET RNMoein = 19 WHERE Company = 1 AND RecNo = 32")));
    }

    // The server holds the advice's rules for every writer.
    void refusals_data()
    {
        QTest::addColumn<QVariantMap>("head");
        QTest::addColumn<QVariantMap>("line");
        QTest::addColumn<QString>("refusal");
        const QVariantMap person{{QStringLiteral("DRNPersona"), Person}};
        QTest::newRow("no bank account")
            << adviceHeader(0)
            << QVariantMap{{QStringLiteral("Num"), 100}, {QStringLiteral("DRNPersona"), Person}}
            << QStringLiteral("line 1: تفضیلی بانک را مشخص کنید.");
        QTest::newRow("an account the user may not use")
            << adviceHeader(0) << adviceLine(OtherBank, QStringLiteral("100"), person)
            << QStringLiteral("کاربر به حساب بانکی دسترسی ندارد");
        QTest::newRow("a deposit from a bank account")
            << adviceHeader(0)
            << adviceLine(RialBank, QStringLiteral("100"), {{QStringLiteral("DRNBankAccount"), DollarBank}})
            << QStringLiteral("line 1: تفصیلی واریزه صحیح نمی باشد");
        QTest::newRow("two counter parties")
            << adviceHeader(1)
            << adviceLine(RialBank, QStringLiteral("100"),
                          {{QStringLiteral("DRNPersona"), Person}, {QStringLiteral("DRNCash"), 1}})
            << QStringLiteral("line 1: تفصیلی واریز/برداشت کننده صحیح نمی باشد");
        QTest::newRow("a box of another cashier")
            << adviceHeader(1)
            << adviceLine(RialBank, QStringLiteral("100"), {{QStringLiteral("DRNCash"), 2}})
            << QStringLiteral("line 1: تفصیلی واریز/برداشت کننده صحیح نمی باشد");
        QTest::newRow("a revaluation with a party")
            << adviceHeader(0, 4) << adviceLine(RialBank, QStringLiteral("100"), person)
            << QStringLiteral("line 1: تفصیلی واریز/برداشت کننده صحیح نمی باشد");
        QTest::newRow("neither party nor fee")
            << adviceHeader(0) << adviceLine(RialBank, QStringLiteral("100"))
            << QStringLiteral("line 1: طرف مقابل مشخص را مشخص کنید.");
        QTest::newRow("no count") << adviceHeader(0) << adviceLine(RialBank, QStringLiteral("0"), person)
                                  << QStringLiteral("line 1: تعداد را وارد کنید.");
        QVariantMap noRate = adviceLine(DollarBank, QStringLiteral("10"), person);
        noRate.insert(QStringLiteral("RateValuta"), 0);
        QTest::newRow("no rate") << adviceHeader(0) << noRate
                                 << QStringLiteral("line 1: نرخ ارز را مشخص کنید.");
        QVariantMap kind = adviceHeader(2);
        QTest::newRow("an unknown operation") << kind << adviceLine(RialBank, QStringLiteral("100"), person)
                                              << QStringLiteral("نوع عملیات صحیح نمی باشد");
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

    // The treasurer cannot get round the save: the rule's own function, a stored line moved to an account
    // he may not use or to another currency, the kept balance written.
    void userWritesRefused_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::newRow("the rule's function")
            << QStringLiteral("SELECT Exr.SP_CheckBankAdvice(1, h, 2) FROM Tbl_Exr_HeadDocument h LIMIT 1");
        QTest::newRow("a line's account")
            << QStringLiteral("UPDATE Tbl_Exr_DetailDocument SET DRNAccountBank = 13");
        QTest::newRow("a line's currency")
            << QStringLiteral("UPDATE Tbl_Exr_DetailDocument SET DRNValuta = 802");
        QTest::newRow("the kept balance") << QStringLiteral("UPDATE Exr.Tbl_KeptBalance SET Movement = 1e9");
    }

    void userWritesRefused()
    {
        QFETCH(QString, sql);
        QCOMPARE(fConnectAs(1, Treasurer, Password), QString());
        QCOMPARE(fSave(adviceHeader(0), {adviceLine(RialBank, QStringLiteral("1000"),
                                                    {{QStringLiteral("DRNPersona"), Person}})}),
                 QString());
        QVERIFY(!fExecSQL(sql));
        pRestoreInstallation();
        QCOMPARE(
            fValue(QStringLiteral("SELECT DRNAccountBank || ':' || DRNValuta FROM Tbl_Exr_DetailDocument")),
            QStringLiteral("11:801"));
        QCOMPARE(kept(), QStringLiteral("11:1000.0"));
    }

    // A workbook of advices with bad rows: each advice whose rows pass is saved with its lines and articles,
    // one with a refused row keeps nothing, and every refused row is told with its sheet row and reason.
    // Reading stops at the first row without a number, date or operation; values stay values.
    void importedFromWorkbook()
    {
        QCOMPARE(fConnectAs(1, Treasurer, Password), QString());
        const QString injected = QStringLiteral("x'); DELETE FROM Tbl_Exr_HeadDocument;--");
        const auto row = [](const QJsonValue &number, const char *operation, const char *kind,
                            const char *party, const char *account, const QJsonValue &num,
                            const QJsonValue &rate, const QString &des = QStringLiteral("بابت")) {
            return QJsonArray{number,
                              QStringLiteral("1403/02/01"),
                              QString::fromUtf8(operation),
                              QString::fromUtf8(kind),
                              QString::fromUtf8(party),
                              QStringLiteral("77"),
                              QString::fromUtf8(account),
                              num,
                              rate,
                              0,
                              QString(),
                              QString(),
                              QString(),
                              des};
        };
        const QJsonArray rows{
            // 4, 5: one deposit of rials and dollars (10.6 at 42,000 is 445,200 rials), spaces in its code.
            row(1, "واریز", "طرف مقابل", "6 01", "B01", 1000000, 1, injected),
            row(1, "0", "0", "601", "B02", 10.6, 42000),
            // 6, 7: a withdrawal beyond the account, and its other row.
            row(2, "برداشت", "طرف مقابل", "601", "B01", 5000000, 1),
            row(2, "برداشت", "طرف مقابل", "601", "B01", 1000, 1),
            // 8, 9: a deposit from a bank account, and one into an account the user may not use.
            row(3, "واریز", "طرف مقابل", "B02", "B01", 1000, 1),
            row(3, "واریز", "طرف مقابل", "601", "B03", 1000, 1),
            // 10: a bank fee without a counter party.
            row(4, "1", "3", "", "B01", 5000, 1),
            // 11, 12: deposits and withdrawals mixed in one advice.
            row(5, "واریز", "طرف مقابل", "601", "B01", 1000, 1),
            row(5, "برداشت", "طرف مقابل", "601", "B01", 1000, 1),
            // 13: no operation, so reading stops; 14 is not read.
            row(6, "", "طرف مقابل", "601", "B01", 1000, 1),
            row(7, "واریز", "طرف مقابل", "601", "B01", 1000, 1)};
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("advices.xlsx"));
        QVERIFY(fWriteWorkbook(path, rows));

        TForm_Exr_Instrument form;
        open(form, 1);
        QVERIFY(form.AclImportFromExcell->isVisible());
        ScriptedResponder::clear();
        ScriptedResponder::queueAnswer(QStringLiteral("No"));
        ScriptedResponder::queueAnswer(path);
        form.AclImportFromExcell->trigger();
        const QString shown = fShownDetails();
        QVERIFY2(shown.contains(QStringLiteral("عملیات ورود اطلاعات با خطاهایی همراه بوده است")),
                 qPrintable(shown));
        const QString date = QStringLiteral("، تاریخ سند 1403/02/01: ");
        const QString overdrawn = QStringLiteral(" با ثبت این رکورد موجودی بانک منفی می شود");
        const QString mixed = QStringLiteral("نوع عملیات صحیح نمی باشد");
        const QStringList refused{QStringLiteral("شماره ردیف 6، شماره سند 2") + date + overdrawn,
                                  QStringLiteral("شماره ردیف 7، شماره سند 2") + date + overdrawn,
                                  QStringLiteral("شماره ردیف 8، شماره سند 3") + date +
                                      QStringLiteral("تفصیلی واریزه صحیح نمی باشد"),
                                  QStringLiteral("شماره ردیف 9، شماره سند 3") + date +
                                      QStringLiteral("کاربر به حساب بانکی دسترسی ندارد"),
                                  QStringLiteral("شماره ردیف 11، شماره سند 5") + date + mixed,
                                  QStringLiteral("شماره ردیف 12، شماره سند 5") + date + mixed};
        QCOMPARE(ScriptedResponder::shown().last().detail, QStringLiteral("\n") + refused.join(u'\n'));

        // Advices 1 and 4 are kept, with their lines as read and their articles.
        QCOMPARE(
            fValue(QStringLiteral(
                "SELECT string_agg(h.IndexKind || '/' || h.IndexKind1 || '/' || h.IndexState || ':' || "
                "d.Num::numeric(19,1) || '@' || d.RateValuta::numeric(19,0) || '=' || d.Rial::numeric(19,0) "
                "|| "
                "'+' || d.WageNum::numeric(19,0), ' ' ORDER BY h.RecNo, d.Row) FROM Tbl_Exr_HeadDocument h "
                "JOIN Tbl_Exr_DetailDocument d ON d.RefRecNo = h.RecNo")),
            QStringLiteral("0/0/3:1000000.0@1=1000000+0 0/0/3:10.6@42000=445200+0 1/3/3:5000.0@1=5000+5000"));
        QCOMPARE(fValue(QStringLiteral("SELECT Des FROM Tbl_Exr_DetailDocument WHERE Num = 1000000")),
                 injected);
        QCOMPARE(kept(), QStringLiteral("11:995000.0 12:10.6"));
        QCOMPARE(fDrift(), QStringLiteral("0"));
        // The list shows the deposit that came in.
        QCOMPARE(form.ADO_Head.recordCount(), 1);
    }

    // The deposit window lists today's deposits until its dates are widened, never a withdrawal; its list
    // goes to the export window.
    void listedByDates()
    {
        QCOMPARE(fConnectAs(1, Treasurer, Password), QString());
        const QVariantMap person{{QStringLiteral("DRNPersona"), Person}};
        QVariantMap later = adviceHeader(0);
        later.insert(QStringLiteral("DocumentDate"), QStringLiteral("1403/03/01"));
        for (const QVariantMap &header : {adviceHeader(0), later, adviceHeader(1)})
            QCOMPARE(fSave(header, {adviceLine(RialBank, QStringLiteral("1000"), person)}), QString());
        TForm_Exr_Instrument form;
        open(form, 1);
        QCOMPARE(form.ADO_Head.recordCount(), 1);
        form.DatePicker_2->setText(QStringLiteral("1403/12/30"));
        form.AclFilterDate->trigger();
        QCOMPARE(form.ADO_Head.recordCount(), 2);
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Exr_HeadDocument WHERE IndexKind = 1")),
                 QStringLiteral("1"));
        form.PageControl->setCurrentIndex(1);
        ScriptedResponder::clear();
        form.AclExportTo->trigger();
        QCOMPARE(ScriptedResponder::shownSummaries().size(), 1);
        QVERIFY(ScriptedResponder::shownSummaries().first().startsWith(QStringLiteral("Form:")));
    }

    // Another window shows an advice of either operation and of any date in the fiscal year (a withdrawal
    // dated after today here).
    void shownFromOtherWindows()
    {
        QCOMPARE(fConnectAs(1, Treasurer, Password), QString());
        const QVariantMap person{{QStringLiteral("DRNPersona"), Person}};
        QVariantMap later = adviceHeader(1);
        later.insert(QStringLiteral("DocumentDate"), QStringLiteral("1403/03/01"));
        for (const QVariantMap &header : {adviceHeader(0), later})
            QCOMPARE(fSave(header, {adviceLine(RialBank, QStringLiteral("1000"), person)}), QString());
        QWidget owner;
        ScriptedResponder::clear();
        for (int operation : {0, 1}) {
            const int recNo = fValue(QStringLiteral("SELECT RecNo FROM Tbl_Exr_HeadDocument WHERE IndexKind = ?"),
                                     {operation})
                                  .toInt();
            QVERIFY2(fExrShowDocument(&owner, recNo, 200), qPrintable(QString::number(operation)));
        }
        QCOMPARE(ScriptedResponder::shownSummaries().size(), 2);
    }

    // The treasury menu's two entries lay the registered window out for deposits and withdrawals.
    void openedAsTheMenuDoes_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("party");
        QTest::newRow("deposits") << 1 << QStringLiteral("واریز کننده");
        QTest::newRow("withdrawals") << 2 << QStringLiteral("دریافت کننده");
    }

    void openedAsTheMenuDoes()
    {
        QFETCH(int, mode);
        QFETCH(QString, party);
        QCOMPARE(fConnectAs(1, Treasurer, Password), QString());
        std::unique_ptr<QWidget> widget(
            Registry::fCreateForm(QStringLiteral("TForm_Exr_CommuniqueBank"), nullptr).form);
        QVERIFY(widget);
        Registry::fCallHook(QStringLiteral("TForm_Exr_CommuniqueBank.pManageFormType"),
                            {QVariant::fromValue<QObject *>(widget.get()), mode});
        auto *form = qobject_cast<TForm_Exr_Instrument *>(widget.get());
        QVERIFY(form);
        QCOMPARE(form->objectName(), QStringLiteral("Form_Exr_CommuniqueBank"));
        QCOMPARE(form->vKind.operation, mode == 1 ? 0 : 1);
        QVERIFY(form->AclAttach->isVisible());
        QCOMPARE(form->vKind.columns.at(fColumn(*form, QStringLiteral("NameFormal"))).title, party);
    }
};

QTEST_MAIN(tst_BankAdvice)
#include "tst_bankadvice.moc"
