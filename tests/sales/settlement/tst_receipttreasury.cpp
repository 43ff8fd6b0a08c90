#include "FormMessages.h"
#include "SettlementTestData.h"
#include "TestDatabase.h"
#include "TreasuryKindRights.h"
#include "TwoSessions.h"
#include "UserRoles.h"
#include "controls/MyDBGrid.h"
#include "data/DataSet.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"
#include "forms/ScriptedResponder.h"
#include "settlement/Unit_Sal_ReceiptAndRefined.h"
#include "settlement/Unit_Sal_ReceiptTreasury.h"

#include <QAction>
#include <QItemSelectionModel>
#include <QTabWidget>
#include <QTest>

using namespace UserRoles;
using namespace SettlementTestData;

namespace {
// Receipt 500 of customer 100 (number 7, 1403/02/05): cash 300 into box 901, a bank advice of 200 into
// account 701, a cheque of 100 on bank 40 due 1403/03/01, and 50 of the customer's receivables; receipt 501:
// cash 80.
const QString Receipts = QStringLiteral(
    "INSERT INTO Sal.Tbl_HeadRecieveInfo (Company, RecNo, RefCustomer, FiscalYear, DocumentNo, DocumentDate,"
    " IssuantID) VALUES (1, 500, 100, '1403/01/01', 7, '1403/02/05', 3), (1, 501, 100, '1403/01/01', 8,"
    " '1403/02/06', 3);"
    "INSERT INTO Sal.Tbl_RecieveInfo (Company, RecNo, RefRecNo, Row, IndexKind, Date, Serial, Series, "
    "RefBank,"
    " RNAccountBank, RefCash, RefValuta, Num, Rate) VALUES"
    " (1, 5001, 500, 1, 3, '1403/02/05', NULL, NULL, NULL, NULL, 901, 1, 300, 1),"
    " (1, 5002, 500, 2, 2, '1403/02/05', '8801', NULL, NULL, 701, NULL, 1, 200, 1),"
    " (1, 5003, 500, 3, 1, '1403/03/01', '123456', 'A', 40, NULL, 901, 1, 100, 1),"
    " (1, 5004, 500, 4, 5, NULL, NULL, NULL, NULL, NULL, NULL, 1, 50, 1),"
    " (1, 5011, 501, 1, 3, '1403/02/06', NULL, NULL, NULL, NULL, 901, 1, 80, 1);");

QString exported(const QList<int> &receipts, const QList<int> &rows)
{
    try {
        TransactionScope transaction;
        const int count = ReceiptTreasury::fExport(receipts, rows);
        transaction.commit();
        return QString::number(count);
    } catch (const SqlError &error) {
        return error.text;
    }
}

// Each row of the receipts: "row:kind of its treasury document:amount of the line based on it", in order.
QString rows()
{
    return fValue(QStringLiteral(
        "SELECT string_agg(concat(r.RecNo, ':', h.IndexDocument, ':', trim_scale(e.Rial)), ' ' ORDER BY "
        "r.RecNo)"
        " FROM Sal.Tbl_RecieveInfo r LEFT JOIN Tbl_Exr_HeadDocument h ON h.Company = r.Company AND h.RecNo ="
        " r.RefExchange LEFT JOIN Tbl_Exr_DetailDocument e ON e.Company = h.Company AND e.RefRecNo = h.RecNo"
        " AND e.AdvertIndex = 3999 AND e.AdvertRecNo = r.RecNo WHERE r.Company = 1"));
}

QString states()
{
    return fValue(QStringLiteral("SELECT string_agg(IndexStatus::text, ' ' ORDER BY RecNo) FROM "
                                 "Sal.Tbl_HeadRecieveInfo WHERE Company = 1"));
}
} // namespace

// Receipts sent to the treasury: a document of the treasury's own kind for each money row, based on the
// row, once also for two sessions at once; the receipt then held and complete; the rights and what is no
// money refused; the treasury deleting its document opens the row again.
class tst_ReceiptTreasury : public QObject
{
    Q_OBJECT

    static bool fHeld(int user, int company, int right)
    {
        return fValue(QStringLiteral("SELECT count(*) FROM Tbl_Main_DefineAccessUser WHERE UserID = ? AND "
                                     "Company = ? AND StateIndex = ?"),
                      {user, company, right}) == QLatin1String("1");
    }

    void asUser(int user, int company = 1)
    {
        QCOMPARE(fConnectAs(company, user, Password), QString());
        Session.CompanyCode = company;
        Session.UserCode = user;
    }

private Q_SLOTS:
    void initTestCase()
    {
        ScriptedResponder::start();
        TestDatabase::pCreate();
        Session.FiscalYearStart = QStringLiteral("1403/01/01");
        Session.ModuleFlags.ShowExchange = true;
        QVERIFY(fRun(Fixture));
        pAddUsers();
    }
    void cleanupTestCase()
    {
        pRestoreInstallation();
        pDropRoles();
        TestDatabase::pDrop();
    }
    void init()
    {
        // The window's own checks read the user's rights as the server holds them.
        pSetRightsLookup([](int user, int company, int right) { return fHeld(user, company, right); });
        pRestoreInstallation();
        Session.CompanyCode = 1;
        ScriptedResponder::clear();
        QVERIFY(fRunAsSteps(Clear +
                            QStringLiteral("SELECT Main.SP_SwitchRule('Sal.ReceiptTreasury', true);"
                                           "DELETE FROM Sal.Tbl_RecieveInfo; DELETE FROM "
                                           "Sal.Tbl_HeadRecieveInfo;") +
                            Receipts));
    }

    // The chosen rows become a cash receipt, a deposit advice and a cheque receipt, each line based on its
    // row with its amount; the receipt is complete once its money rows are all sent (the receivables are
    // no money) and is held then; a row sent is refused again; the treasury deleting a document opens its
    // row and the receipt, and the row is sent again.
    void sendsRows()
    {
        asUser(Clerk);
        QCOMPARE(exported({500}, {5001, 5002}), QStringLiteral("2"));
        QCOMPARE(states(), QStringLiteral("1 1"));
        QCOMPARE(exported({500}, {5003}), QStringLiteral("1"));
        QCOMPARE(rows(), QStringLiteral("5001:201:300 5002:200:200 5003:207:100 5004:: 5011::"));
        QCOMPARE(states(), QStringLiteral("2 1"));
        QCOMPARE(exported({500}, {5002}), QStringLiteral("ردیف 2 قبلا به خزانه داری ارسال شده است."));
        QCOMPARE(exported({500}, {}), QStringLiteral("ردیفی برای صدور سند خزانه داری وجود ندارد."));
        // Held for every writer while the treasury holds it.
        QVERIFY(!fUserMessage(QStringLiteral("UPDATE Sal.Tbl_RecieveInfo SET RefExchange = NULL")).isEmpty());
        QVERIFY(!fUserMessage(QStringLiteral("SELECT Main.SP_SwitchRule('Sal.ReceiptTreasury', true)"))
                     .isEmpty());
        pRestoreInstallation();
        QVERIFY(!fRun(QStringLiteral("UPDATE Sal.Tbl_RecieveInfo SET Num = 1 WHERE RecNo = 5001")));
        QVERIFY(
            !fRun(QStringLiteral("UPDATE Sal.Tbl_RecieveInfo SET RefExchange = NULL WHERE RecNo = 5001")));
        // The treasury's line keeps the row's amount and base while the row names it.
        QVERIFY(!fRun(
            QStringLiteral("UPDATE Tbl_Exr_DetailDocument SET Num = 1, Rial = 1 WHERE AdvertIndex = 3999 "
                           "AND AdvertRecNo = 5002")));
        QVERIFY(!fRun(
            QStringLiteral("UPDATE Tbl_Exr_DetailDocument SET AdvertRecNo = 5004 WHERE AdvertIndex = 3999 "
                           "AND AdvertRecNo = 5002")));
        QVERIFY(
            fRun(QStringLiteral("UPDATE Tbl_Exr_DetailDocument SET Des = 'x' WHERE AdvertIndex = 3999 AND "
                                "AdvertRecNo = 5002")));
        const QString cash =
            fValue(QStringLiteral("SELECT RefExchange FROM Sal.Tbl_RecieveInfo WHERE RecNo = 5001"));
        asUser(Clerk);
        QCOMPARE(fUserMessage(QStringLiteral("SELECT Exr.SP_DeleteDocument(1, %1)").arg(cash)), QString());
        QCOMPARE(rows(), QStringLiteral("5001:: 5002:200:200 5003:207:100 5004:: 5011::"));
        QCOMPARE(states(), QStringLiteral("1 1"));
        QCOMPARE(exported({500}, {}), QStringLiteral("1"));
        QCOMPARE(states(), QStringLiteral("2 1"));
    }

    // Two or more receipts whole: every money row not sent yet, one document each.
    void sendsReceipts()
    {
        asUser(Clerk);
        QCOMPARE(exported({500, 501}, {}), QStringLiteral("4"));
        QCOMPARE(rows(), QStringLiteral("5001:201:300 5002:200:200 5003:207:100 5004:: 5011:201:80"));
        QCOMPARE(states(), QStringLiteral("2 2"));
    }

    void refusals_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<QList<int>>("receipts");
        QTest::addColumn<QList<int>>("chosen");
        QTest::addColumn<QString>("message");
        QTest::newRow("no money") << Clerk << QList<int>{500} << QList<int>{5004}
                                  << "ردیف 4 از نوعی است که به خزانه داری ارسال نمی شود.";
        QTest::newRow("a row of another receipt")
            << Clerk << QList<int>{500} << QList<int>{5011} << "ردیف دریافت مورد نظر یافت نشد";
        QTest::newRow("no such receipt")
            << Clerk << QList<int>{500, 502} << QList<int>{} << "دریافت مورد نظر یافت نشد";
        QTest::newRow("another company's")
            << Stranger << QList<int>{500} << QList<int>{} << "دریافت مورد نظر یافت نشد";
        QTest::newRow("without right 3230")
            << Viewer << QList<int>{500} << QList<int>{5001}
            << QStringLiteral("شما مجوز دسترسی به این قسمت را ندارید. ") +
                   fValue(QStringLiteral("SELECT Main.Fun_RightPlace(3230)")) +
                   QStringLiteral(" از مدیر سیستم بخواهید آن را به شما بدهد.");
        // The treasury's own rights: no cashier of the box, no use of the bank account.
        QTest::newRow("not the box's cashier") << Second << QList<int>{500} << QList<int>{5001} << "";
        QTest::newRow("bank account hidden") << Second << QList<int>{500} << QList<int>{5002} << "";
    }
    void refusals()
    {
        QFETCH(int, user);
        QFETCH(QList<int>, receipts);
        QFETCH(QList<int>, chosen);
        QFETCH(QString, message);
        const bool noRight = user == Viewer;
        if (noRight)
            QVERIFY(
                fRun(QStringLiteral("DELETE FROM Tbl_Main_DefineAccessUser WHERE Company = 1 AND UserID = 6 "
                                    "AND StateIndex = 3230")));
        asUser(user, user == Stranger ? 2 : 1);
        const QString outcome = exported(receipts, chosen);
        if (message.isEmpty())
            QVERIFY2(outcome.toInt() == 0 && !outcome.isEmpty(), qPrintable(outcome));
        else
            QCOMPARE(outcome, message);
        pRestoreInstallation();
        if (noRight)
            QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Main_DefineAccessUser VALUES (1, 6, 3230)")));
        QCOMPARE(rows(), QStringLiteral("5001:: 5002:: 5003:: 5004:: 5011::"));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Exr_HeadDocument")), QStringLiteral("0"));
    }

    void missingTreasuryRights_data()
    {
        QTest::addColumn<QList<int>>("lacking");
        QTest::addColumn<QList<int>>("chosen");
        QTest::addColumn<QList<int>>("named");
        QTest::newRow("cash and cheque")
            << QList<int>{215, 259} << QList<int>{5001, 5003} << QList<int>{215, 259};
        QTest::newRow("the cheque's only") << QList<int>{259} << QList<int>{5001, 5003} << QList<int>{259};
        QTest::newRow("the bank advice's") << QList<int>{226, 259} << QList<int>{5002} << QList<int>{226};
        QTest::newRow("a right the rows do not need") << QList<int>{259} << QList<int>{5001} << QList<int>{};
    }
    // A clerk without the treasury's new right of a kind the rows need is told, before anything is
    // written, every one missing and where the administrator gives it; given them by another session,
    // the same session sends at once (the server reads the rights as they are).
    void missingTreasuryRights()
    {
        QFETCH(QList<int>, lacking);
        QFETCH(QList<int>, chosen);
        QFETCH(QList<int>, named);
        QVERIFY(TreasuryKindRights::fTake(Clerk, lacking));
        asUser(Clerk);
        const QString refused = exported({500}, chosen);
        if (named.isEmpty()) {
            QCOMPARE(refused, QString::number(chosen.size()));
        } else {
            QCOMPARE(TreasuryKindRights::fRefusalFault(refused, named), QString());
            QCOMPARE(rows(), QStringLiteral("5001:: 5002:: 5003:: 5004:: 5011::"));
        }
        QVERIFY(TreasuryKindRights::fGive(Clerk, lacking));
        if (!named.isEmpty()) QCOMPARE(exported({500}, chosen), QString::number(chosen.size()));
    }

    // Two clerks send the same row at once: the second waits for the first and is refused.
    void twoSessions()
    {
        QVERIFY(fRun(QStringLiteral(
            "UPDATE Tbl_Main_DefineUser SET RNPersona = 610 WHERE Company = 1 AND UserID = 5")));
        const QString sql = QStringLiteral("SELECT Sal.SP_ExportReceipts(ARRAY[500], ARRAY[5001])");
        const QString second = fSecondOfTwoSessions(sql, sql, Clerk, Second, Password);
        QVERIFY(fRun(QStringLiteral(
            "UPDATE Tbl_Main_DefineUser SET RNPersona = NULL WHERE Company = 1 AND UserID = 5")));
        QVERIFY2(second.contains(QStringLiteral("ردیف 1 قبلا به خزانه داری ارسال شده است.")),
                 qPrintable(second));
        QCOMPARE(
            fValue(QStringLiteral("SELECT count(*) FROM Tbl_Exr_DetailDocument WHERE AdvertIndex = 3999")),
            QStringLiteral("1"));
    }

    // The print lists the receipts' rows in date and number order with their kinds and rials, read as the
    // user: another company's user gets none of them.
    void printRows()
    {
        asUser(Clerk);
        QString printed;
        QCOMPARE(fUserMessage(QStringLiteral(
                                  "SELECT string_agg(concat(DocumentNo, ':', RowNo, ':', RecieveInfo, ':',"
                                  " trim_scale(Rial)), ' ' ORDER BY DocumentDate, DocumentNo, RowNo) FROM ") +
                                  ReceiptTreasury::fPrintSql()
                                      .section(QStringLiteral(" FROM "), 1)
                                      .section(QStringLiteral(" ORDER BY"), 0, 0),
                              {QStringLiteral("{501,500}")}, &printed),
                 QString());
        QCOMPARE(printed, QStringLiteral(
                              "7:1:صندوق:300 7:2:اعلاميه بانکي:200 7:3:چک:100 7:4:مطالبات:50 8:1:صندوق:80"));
        asUser(Stranger, 2);
        QCOMPARE(fUserMessage(QStringLiteral("SELECT count(*) FROM Sal.Fun_PrintReceipts(ARRAY[500, 501])"),
                              {}, &printed),
                 QString());
        QCOMPARE(printed, QStringLiteral("0"));
    }

    // The window: the list page sends two receipts or more, the receipt page the rows chosen; a row without
    // a treasury document has none to show.
    void window()
    {
        asUser(Clerk);
        TForm_Sal_ReceiptAndRefined form;
        QVERIFY(form.width() <= 1366 && form.height() <= 768);
        form.PageControl->setCurrentIndex(1);
        form.MyDBGrid_ListHead->selectRow(0);
        form.Treasury->AdvGBtn_Ok->trigger();
        QCOMPARE(fShownMessages(), QStringList{QStringLiteral("ردیف انتخابی باید بیشتر از یکی باشد")});
        QCOMPARE(rows(), QStringLiteral("5001:: 5002:: 5003:: 5004:: 5011::"));
        ScriptedResponder::clear();
        form.MyDBGrid_ListHead->selectRow(0);
        form.MyDBGrid_ListHead->selectionModel()->select(form.MyDBGrid_ListHead->model()->index(1, 0),
                                                         QItemSelectionModel::Select |
                                                             QItemSelectionModel::Rows);
        form.Treasury->AdvGBtn_Ok->trigger();
        QCOMPARE(fShownMessages(), QStringList{QStringLiteral("اسناد خزانه داری صادر شد")});
        QCOMPARE(states(), QStringLiteral("2 2"));
        ScriptedResponder::clear();
        form.PageControl->setCurrentIndex(0);
        form.Treasury->AdvGBtn_Ok->trigger();
        QCOMPARE(fShownMessages(), QStringList{QStringLiteral("ردیفی انتخاب نشده")});
    }

    void showsDocument_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("kind");
        QTest::newRow("cash") << 5001 << 201;
        QTest::newRow("bank advice") << 5002 << 200;
        QTest::newRow("cheque") << 5003 << 207;
        QTest::newRow("not sent") << 5004 << 0;
    }
    // «مشاهده سند خزانه داری» opens the treasury's window on the row's document with its kind; a row that
    // names none is told so.
    void showsDocument()
    {
        QFETCH(int, row);
        QFETCH(int, kind);
        static QVariantList shown;
        static bool registered = false;
        if (!registered) {
            const auto open = [](const QVariantList &a) {
                shown = {a.value(1), a.value(2)};
                return QVariant(true);
            };
            Registry::pRegisterHook(QStringLiteral("TForm_Exr_Main.pShowDocument"), open);
            registered = true;
        }
        shown.clear();
        asUser(Clerk);
        QCOMPARE(exported({500}, {5001, 5002, 5003}), QStringLiteral("3"));
        TForm_Sal_ReceiptAndRefined form;
        QVERIFY(form.ADO_HeadRecieveInfo->locate({QStringLiteral("RecNo")}, {500}));
        QVERIFY(form.ADO_RecieveInfo->locate({QStringLiteral("RecNo")}, {row}));
        form.Treasury->AdvGBtn_Del->trigger();
        if (kind == 0) {
            QCOMPARE(fShownMessages(), QStringList{QStringLiteral("سند خزانه داری یافت نشد")});
            QCOMPARE(shown, QVariantList());
        } else {
            QCOMPARE(fShownMessages(), QStringList());
            QCOMPARE(shown, (QVariantList{fValue(QStringLiteral("SELECT RefExchange FROM Sal.Tbl_RecieveInfo"
                                                                " WHERE RecNo = ?"),
                                                 {row})
                                              .toInt(),
                                          kind}));
        }
    }

    void sendRightChangedWhileOpen_data()
    {
        QTest::addColumn<bool>("givenLater");
        QTest::newRow("given after the log-in") << true;
        QTest::newRow("taken after the log-in") << false;
    }
    // The rights the program keeps from the log-in do not decide the send: given since, it sends at once;
    // taken since, the server refuses and names where the right is given.
    void sendRightChangedWhileOpen()
    {
        QFETCH(bool, givenLater);
        const QString take = QStringLiteral(
            "DELETE FROM Tbl_Main_DefineAccessUser WHERE Company = 1 AND UserID = 3 AND StateIndex = 3230");
        const QString give = QStringLiteral("INSERT INTO Tbl_Main_DefineAccessUser VALUES (1, 3, 3230)");
        if (givenLater) QVERIFY(fRun(take));
        const bool atLogIn = fHeld(Clerk, 1, 3230);
        pSetRightsLookup([atLogIn](int user, int company, int right) {
            return right == 3230 ? atLogIn : fHeld(user, company, right);
        });
        QVERIFY(fRun(givenLater ? give : take));
        asUser(Clerk);
        TForm_Sal_ReceiptAndRefined form;
        form.PageControl->setCurrentIndex(1);
        form.MyDBGrid_ListHead->selectAll();
        form.Treasury->AdvGBtn_Ok->trigger();
        if (givenLater) {
            QCOMPARE(fShownMessages(), QStringList{QStringLiteral("اسناد خزانه داری صادر شد")});
            QCOMPARE(states(), QStringLiteral("2 2"));
        } else {
            QCOMPARE(fShownMessages(),
                     QStringList{
                         QStringLiteral("سند خزانه داری صادر نشد: شما مجوز دسترسی به این قسمت را ندارید. ") +
                         fValue(QStringLiteral("SELECT Main.Fun_RightPlace(3230)")) +
                         QStringLiteral(" از مدیر سیستم بخواهید آن را به شما بدهد.")});
            QCOMPARE(states(), QStringLiteral("1 1"));
            QVERIFY(fRun(give));
        }
    }

    // The window tells a clerk without the cash and cheque rights which are missing and where they are
    // given, no server detail; once the administrator gives them, the window open all along sends.
    void windowWithoutTreasuryRights()
    {
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Main_DefineAccessUser WHERE Company = 1 AND UserID = ? "
                                    "AND StateIndex IN (215, 259)"),
                     {Clerk}));
        asUser(Clerk);
        TForm_Sal_ReceiptAndRefined form;
        form.PageControl->setCurrentIndex(1);
        form.MyDBGrid_ListHead->selectAll();
        form.Treasury->AdvGBtn_Ok->trigger();
        const QStringList shown = fShownMessages();
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown.first().startsWith(QStringLiteral("سند خزانه داری صادر نشد: اجازه ثبت «")),
                 qPrintable(shown.first()));
        for (int right : {215, 259})
            QVERIFY(shown.first().contains(fValue(QStringLiteral("SELECT Main.Fun_RightPlace(?)"), {right})));
        QVERIFY(!shown.first().contains(QStringLiteral("right")));
        QCOMPARE(states(), QStringLiteral("1 1"));
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Main_DefineAccessUser VALUES (1, ?, 215), (1, ?, 259)"),
                     {Clerk, Clerk}));
        ScriptedResponder::clear();
        form.MyDBGrid_ListHead->selectAll();
        form.Treasury->AdvGBtn_Ok->trigger();
        QCOMPARE(fShownMessages(), QStringList{QStringLiteral("اسناد خزانه داری صادر شد")});
        QCOMPARE(states(), QStringLiteral("2 2"));
    }
};

QTEST_MAIN(tst_ReceiptTreasury)
#include "tst_receipttreasury.moc"
