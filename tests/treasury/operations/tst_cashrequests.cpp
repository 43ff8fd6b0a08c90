#include "../../accounting/vouchers/VoucherTestSupport.h"
#include "../cheques/InstrumentInput.h"
#include "FormMessages.h"
#include "TestDatabase.h"
#include "UserRoles.h"
#include "cheques/Unit_Exr_Instrument.h"
#include "controls/MyEdit.h"
#include "core/Unit_Exr_ExchequerPurpose.h"
#include "core/Unit_Exr_Functions.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"
#include "forms/ScriptedResponder.h"
#include "forms/Unit_MultiList.h"
#include "operations/Unit_Exr_CashOperation.h"
#include "text/Unit_Numbers.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>
#include <functional>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
const QString Year = VoucherTest::Year;
constexpr int Issuer = 2;
constexpr int Approver = 3;
constexpr int Cashier = 4;
constexpr int Recipient = 601;

// The main connection's (the user's) answer to a statement.
QString mine(const QString &sql, const QVariantList &values = {})
{
    QSqlQuery q = fOpenQuery(sql, values);
    return q.next() ? q.value(0).toString() : QString();
}
} // namespace

// A cash payment paying an approved payment request line from the window: the request list, or the row's
// reference column, fills the row with what is left of the line, a payment of less pays the line in part
// after asking, and a second one pays the rest; the line shows what is left each time.
class tst_CashRequests : public QObject
{
    Q_OBJECT

    int vLine = 0;

    QString remain()
    {
        return fValue(
            QStringLiteral("SELECT concat_ws(' ', DPaidAmount::numeric(19,0), DRemainAmount::numeric(19,0))"
                           " FROM View_Exr_RequestFromExchequer WHERE DId = ?"),
            {vLine});
    }

    // A payment window of box C01 that picks the line, from its request list or in its row's reference
    // column; the row it fills, the answer to the save's question, and what is done after the save.
    void pay(const QString &rial, const QString &answer, const QString &paid, bool column = false,
             const std::function<void(TForm_Exr_Instrument &)> &then = {})
    {
        QCOMPARE(fConnectAs(1, Cashier, Password), QString());
        Session.UserCode = Cashier;
        TForm_Exr_Instrument form;
        QVERIFY(form.pManageForm(fExrCashKind(202)));
        form.show();
        form.AclNew->trigger();
        QVERIFY2(form.AclOk->isEnabled(), qPrintable(fShownMessages().join(u'|')));
        form.MyEdit_DocumentDate->setText(QStringLiteral("1403/03/05"));
        form.MyEdit_CodeCash->setText(QStringLiteral("C01"));
        form.pFindCash();
        QAction *requests = nullptr;
        for (QAction *action : form.vKindActions)
            if (action->text() == QStringLiteral("لیست درخواست پرداخت")) requests = action;
        QVERIFY(requests);
        QVERIFY(!requests->isVisible());
        // The reference column picks nothing on a payment based on nothing.
        form.pPickRequest();
        QVERIFY(form.ADO_Exportation.value(QStringLiteral("AdvertRecNo")).isNull());
        form.vBases->button(2)->click();
        QVERIFY(requests->isVisible());
        if (column) {
            QCOMPARE(fPickRequestCell(form, vLine), paid + QStringLiteral(".0000"));
        } else {
            // The purposes window: the line picked, then confirmed.
            QTimer::singleShot(0, this, [this] {
                auto *purposes =
                    qobject_cast<TForm_Exr_ExchequerPurpose *>(QApplication::activeModalWidget());
                if (!purposes) return;
                pExecSQL(
                    QStringLiteral(
                        "INSERT INTO Tbl_Exr_TempExchequerPurpose (Company, UserID, RefRecNo, AdvertRecNo)"
                        " VALUES (1, ?, 0, ?)"),
                    {Cashier, vLine});
                purposes->pReadList();
                purposes->AclOk->trigger();
            });
            requests->trigger();
        }
        QVERIFY2(form.vRNCash > 0, qPrintable(fShownMessages().join(u'|')));
        QCOMPARE(form.vRNPersona, Recipient);
        QCOMPARE(fStrToMoney(form.ADO_Exportation.asString(QStringLiteral("Num"))).toString(),
                 fStrToMoney(paid).toString());
        form.ADO_Exportation.edit();
        form.ADO_Exportation.setValue(QStringLiteral("Num"), rial);
        form.ADO_Exportation.setValue(QStringLiteral("Rial"), rial);
        form.ADO_Exportation.post();
        ScriptedResponder::clear();
        if (!answer.isEmpty()) ScriptedResponder::queueAnswer(answer);
        form.AclOk->trigger();
        QVERIFY2(!form.AclOk->isEnabled(), qPrintable(fShownMessages().join(u'|')));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Exr_TempExchequerPurpose")),
                 QStringLiteral("0"));
        if (then) then(form);
        pRestoreInstallation();
    }

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        Session.FiscalYearStart = Year;
        Session.FiscalYearEnd = QStringLiteral("1403/12/30");
        Session.TodaySolar = QStringLiteral("1403/03/05");
        Session.CashierPersonaNo = 501;
        QVERIFY(VoucherTest::fSetUpYear());
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Acc_DefineValuta (Company, RecNo, CodeFormal, "
            "NameValuta, CodeValuta, DefaultValue) "
            "VALUES (1, 801, '0001', 'ريال', '1', 1);"
            "INSERT INTO Tbl_Acc_DefineCash (Company, RecNo, CodeCash, NameCash) "
            "VALUES (1, 1, 'C01', 'صندوق');"
            "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, "
            "NamePersona, FamilyPersona) VALUES"
            " (1, 501, '5001', 'صندوقدار', 'یک'), (1, 601, '6001', 'حسن', 'رضایی');"
            "INSERT INTO Tbl_Acc_DefineCashier (Company, RecNo, RNPersona, RefCash, "
            "NoOrder, StartDate, EndDate)"
            " VALUES (1, 1, 501, 1, 1, '1403/01/01', '1403/12/30');"
            "INSERT INTO Tbl_Acc_StockCash (Company, RecNo, RefCash, RefValuta, Num, "
            "RateValuta, Stock, Active)"
            " VALUES (1, 1, 1, 801, 100000000, 1, 100000000, 1);"
            "INSERT INTO Tbl_Exr_RequestSeconderStepsHead (Company, Id, Title, "
            "IsActive) VALUES (1, 1, 'خرید', 1);"
            "INSERT INTO Tbl_Exr_RequestSeconderStepsDetail (Company, RefId, "
            "PriorityNo, SencenderID, IsMaster,"
            " IsActive) VALUES (1, 1, 1, 3, 1, 1);"
            "INSERT INTO Tbl_Main_FiscalYearNumber (Company, RecNo, StartFiscalYear, Automatic, StartNumber,"
            " EndNumber) VALUES (1, 1, '1403/01/01', 1, 1, 999999);"
            "INSERT INTO Tbl_Main_DocumentNumber (Company, RecNo, IndexDocument) VALUES (1, 1, 202), (1, 1, "
            "201);"
            // A bank withdrawal of 2,000,000 into the box, booked to the person standing for the cash.
            "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona, FamilyPersona, "
            "AsCash)"
            " VALUES (1, 701, '7001', 'صندوق', 'شرکت', 1);"
            "INSERT INTO Tbl_Exr_HeadDocument (Company, RecNo, FiscalYear, IndexDocument, DocumentNo, "
            "AdvertNo,"
            " DayNo, DocumentDate, IndexKind, RNCash) VALUES (1, 9901, '1403/01/01', 200, 9901, 9901, 91,"
            " '1403/03/01', 1, 1);"
            "INSERT INTO Tbl_Exr_DetailDocument (Company, DRecNo, RefRecNo, Row, Series, Num, RateValuta, "
            "Rial,"
            " DRNValuta, Des) VALUES (1, 9911, 9901, 1, '', 2000000, 1, 2000000, 801, 'برداشت برای صندوق');"
            "INSERT INTO Tbl_Exr_DetailAccounting (Company, DRecNo, RefRecNo, Row, RNPersona, Debtor) VALUES"
            " (1, 99001, 9901, 1, 701, 2000000);")));
        pAddUser(Issuer, QStringLiteral("درخواست کننده"), Password, {120});
        pAddUser(Approver, QStringLiteral("تایید کننده"), Password, {121});
        pAddUser(Cashier, QStringLiteral("صندوقدار"), Password, {215, 216, 220, 221, 222, 320});
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Main_DefineUser SET RNPersona = 501 WHERE UserID = 4")));
        // A request line of 5,000,000 approved for 4,000,000.
        QCOMPARE(fConnectAs(1, Issuer, Password), QString());
        const int id = mine(QStringLiteral("SELECT Id FROM Exr.SP_NewRequest(1, '1403/03/01')")).toInt();
        vLine = mine(QStringLiteral("SELECT Exr.SP_NewRequestLine(1, ?, 1, '1403/03/10')"), {id}).toInt();
        QVERIFY(vLine > 0);
        pExecSQL(QStringLiteral(
                     "UPDATE Tbl_Exr_RequestFromExchequerDetails SET RequestAmount = 5000000, RNPersona ="
                     " ?, Des = 'خرید لوازم' WHERE Id = ?"),
                 {Recipient, vLine});
        pExecSQL(QStringLiteral("UPDATE Tbl_Exr_RequestFromExchequerHead SET RNPersona = ?, RefIdSteps = 1,"
                                " IndexStatus = 1 WHERE Id = ?"),
                 {Recipient, id});
        QCOMPARE(fConnectAs(1, Approver, Password), QString());
        QCOMPARE(
            mine(QStringLiteral(
                     "SELECT ErrorMsg || ErrorCode FROM dbo.Sp_Exr_ConfirmExchequerRequests(1, ?, 2, 4000000,"
                     " '1403/03/02', true)"),
                 {vLine}),
            QStringLiteral("0"));
        pRestoreInstallation();
        pRegisterCashOperation();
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

    // The purposes window offers the approved line with what is left of it, and takes the one chosen.
    void purposesOffered()
    {
        QCOMPARE(fConnectAs(1, Cashier, Password), QString());
        Session.UserCode = Cashier;
        TForm_Exr_ExchequerPurpose purposes;
        purposes.vStatusExr = true;
        purposes.vRNCash = 1;
        purposes.show();
        QString offered;
        QTimer::singleShot(0, this, [&offered] {
            auto *list = qobject_cast<TForm_MultiList *>(QApplication::activeModalWidget());
            if (!list) return;
            offered = list->ADO_MultiList->asString(QStringLiteral("RemainAmount"));
            list->ADO_MultiList->first();
            list->AclOk->trigger();
        });
        // The picker is the one modal window shown for real, answered by the timer.
        ScriptedResponder::stop();
        purposes.AclNewExecute();
        ScriptedResponder::start();
        QCOMPARE(offered, QStringLiteral("4000000.0000"));
        QCOMPARE(purposes.ADO_Purpose->recordCount(), 1);
        pExrClearPurposes(0);
        pRestoreInstallation();
    }

    // A receipt from the person standing for the cash takes the withdrawal as its base: the row gets its
    // amount and link, the save keeps it, and the base is not offered again.
    void receiptTakesItsBase()
    {
        QCOMPARE(fConnectAs(1, Cashier, Password), QString());
        Session.UserCode = Cashier;
        TForm_Exr_Instrument form;
        QVERIFY(form.pManageForm(fExrCashKind(201)));
        form.show();
        form.AclNew->trigger();
        form.MyEdit_DocumentDate->setText(QStringLiteral("1403/03/05"));
        form.MyEdit_CodeCash->setText(QStringLiteral("C01"));
        form.pFindCash();
        form.pSetFormal(701);
        QAction *bases = nullptr;
        for (QAction *action : form.vKindActions)
            if (action->text() == QStringLiteral("اسناد مبنا")) bases = action;
        QVERIFY(bases);
        int offered = -1;
        QTimer::singleShot(0, this, [&offered] {
            auto *list = qobject_cast<TForm_MultiList *>(QApplication::activeModalWidget());
            if (!list) return;
            offered = list->ADO_MultiList->recordCount();
            list->AclOk->trigger();
        });
        ScriptedResponder::stop();
        bases->trigger();
        ScriptedResponder::start();
        QCOMPARE(offered, 1);
        QCOMPARE(form.ADO_Exportation.value(QStringLiteral("AdvertRecNo")).toInt(), 9901);
        QCOMPARE(form.ADO_Exportation.asString(QStringLiteral("Rial")), QStringLiteral("2000000.0000"));
        ScriptedResponder::clear();
        form.AclOk->trigger();
        QVERIFY2(!form.AclOk->isEnabled(), qPrintable(fShownMessages().join(u'|')));
        QCOMPARE(
            fValue(QStringLiteral("SELECT count(*) FROM Tbl_Exr_DetailDocument WHERE AdvertIndex = 200 AND"
                                  " AdvertRecNo = 9901")),
            QStringLiteral("1"));
        // Saved as based on a bank advice, which its accounting reads.
        QCOMPARE(fValue(QStringLiteral("SELECT h.IndexBase FROM Tbl_Exr_HeadDocument h JOIN"
                                       " Tbl_Exr_DetailDocument d ON d.Company = h.Company AND d.RefRecNo = h.RecNo"
                                       " WHERE d.AdvertIndex = 200 AND d.AdvertRecNo = 9901")),
                 QStringLiteral("4"));
        pRestoreInstallation();
    }

    // The base kind a receipt is stored with follows its rows for every writer, whatever the caller claims:
    // a bank withdrawal 4, an issued cheque 5, none 1.
    void receiptBaseKind_data()
    {
        QTest::addColumn<int>("base");
        QTest::addColumn<int>("baseKind");
        QTest::addColumn<int>("claimed");
        QTest::addColumn<QString>("stored");
        QTest::newRow("bank withdrawal") << 9921 << 200 << 1 << "4";
        QTest::newRow("issued cheque") << 9922 << 203 << 1 << "5";
        QTest::newRow("none, claimed a cheque") << 0 << 0 << 5 << "1";
        QTest::newRow("none") << 0 << 0 << 1 << "1";
    }
    void receiptBaseKind()
    {
        QFETCH(int, base);
        QFETCH(int, baseKind);
        QFETCH(int, claimed);
        QFETCH(QString, stored);
        if (base > 0)
            QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Exr_HeadDocument (Company, RecNo, FiscalYear, IndexDocument,"
                                        " DocumentNo, AdvertNo, DayNo, DocumentDate, IndexKind, RNCash) VALUES"
                                        " (1, %1, '1403/01/01', %2, %1, %1, %1, '1403/03/01', 1, 1);"
                                        "INSERT INTO Tbl_Exr_DetailAccounting (Company, DRecNo, RefRecNo, Row,"
                                        " RNPersona, Debtor) VALUES (1, %1 * 10, %1, 1, 701, 1000);")
                             .arg(base)
                             .arg(baseKind)));
        QCOMPARE(fConnectAs(1, Cashier, Password), QString());
        Session.UserCode = Cashier;
        QVariantMap line{{QStringLiteral("Num"), 1000}, {QStringLiteral("DRNValuta"), 801}};
        if (base > 0) {
            line.insert(QStringLiteral("AdvertIndex"), baseKind);
            line.insert(QStringLiteral("AdvertRecNo"), base);
        }
        int recNo = 0;
        try {
            TransactionScope transaction;
            recNo = fExrSaveDocument({{QStringLiteral("FiscalYear"), Year},
                                      {QStringLiteral("IndexDocument"), 201},
                                      {QStringLiteral("DocumentDate"), QStringLiteral("1403/03/05")},
                                      {QStringLiteral("CodeCash"), QStringLiteral("C01")},
                                      {QStringLiteral("RNCash"), 1},
                                      {QStringLiteral("RNPersona"), 701},
                                      {QStringLiteral("IndexBase"), claimed}},
                                     {line})
                        .RecNo;
            transaction.commit();
        } catch (const SqlError &e) {
            QFAIL(qPrintable(e.text));
        }
        QCOMPARE(fValue(QStringLiteral("SELECT IndexBase FROM Tbl_Exr_HeadDocument WHERE RecNo = ?"), {recNo}),
                 stored);
        pRestoreInstallation();
    }

    void paidInPartFromTheWindow()
    {
        pay(QStringLiteral("1500000"), QStringLiteral("Yes"), QStringLiteral("4000000"));
        QCOMPARE(remain(), QStringLiteral("1500000 2500000"));
        // The second payment picks the line in its row's reference column: it is offered only what is left,
        // and pays it in full without a question. Its row deleted and typed again, it pays the line no more.
        pay(QStringLiteral("2500000"), QString(), QStringLiteral("2500000"), true,
            [this](TForm_Exr_Instrument &form) {
                QCOMPARE(remain(), QStringLiteral("4000000 0"));
                QCOMPARE(form.ADO_Exportation.asString(QStringLiteral("AdvertNo")).isEmpty(), false);
                form.AclEdit->trigger();
                QVERIFY2(form.AclOk->isEnabled(), qPrintable(fShownMessages().join(u'|')));
                // A stored payment keeps its date.
                QVERIFY(form.MyEdit_DocumentDate->isReadOnly());
                // Saved again as it is, it pays what it paid.
                ScriptedResponder::clear();
                form.AclOk->trigger();
                QVERIFY2(!form.AclOk->isEnabled(), qPrintable(fShownMessages().join(u'|')));
                QCOMPARE(remain(), QStringLiteral("4000000 0"));
                form.AclEdit->trigger();
                form.AclDel->trigger();
                QCOMPARE(form.ADO_Exportation.recordCount(), 1);
                QVERIFY(form.ADO_Exportation.value(QStringLiteral("AdvertRecNo")).isNull());
                pTypeCell(form, QStringLiteral("Rial"), QStringLiteral("2500000"));
                form.AclOk->trigger();
                QVERIFY2(!form.AclOk->isEnabled(), qPrintable(fShownMessages().join(u'|')));
                QCOMPARE(remain(), QStringLiteral("1500000 2500000"));
            });
        pay(QStringLiteral("2500000"), QString(), QStringLiteral("2500000"), true);
        QCOMPARE(remain(), QStringLiteral("4000000 0"));
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT count(*) FROM Exr.Fun_RecomputeRequestPayments(1) WHERE Kept <> Computed")),
                 QStringLiteral("0"));
    }
};

QTEST_MAIN(tst_CashRequests)
#include "tst_cashrequests.moc"
