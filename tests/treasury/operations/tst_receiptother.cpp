#include "../../accounting/vouchers/VoucherTestSupport.h"
#include "../core/ArticleFixture.h"
#include "OperationTestSupport.h"
#include "TestDatabase.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "operations/Unit_Exr_ReceiptOther.h"
#include "session/Unit_DM_Main.h"

#include <QAction>
#include <QTest>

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
        form->pSetFormal(Payer);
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
        pType(*form, QStringLiteral("TypeStatus"), QStringLiteral("پاس"));
        QCOMPARE(form->ADO_Exportation.value(QStringLiteral("DIndexKind")).toInt(), 1);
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
};

QTEST_MAIN(tst_ReceiptOther)
#include "tst_receiptother.moc"
