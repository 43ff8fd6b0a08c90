#include "OperationTestSupport.h"
#include "data/Registry.h"
#include "operations/Unit_Exr_CashOperation.h"
#include "session/Unit_DM_Main.h"

#include <QAction>
#include <QTemporaryDir>
#include <QTest>

using namespace UserRoles;
using namespace OperationTest;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
constexpr int Holder = 2;
constexpr int NoRight = 3;

QVariantMap imprestHeader(const QVariantMap &more = {})
{
    QVariantMap h{{QStringLiteral("FiscalYear"), VoucherTest::Year},
                  {QStringLiteral("IndexDocument"), 216},
                  {QStringLiteral("DocumentDate"), QStringLiteral("1403/02/01")},
                  {QStringLiteral("CodeCash"), QStringLiteral("C01")},
                  {QStringLiteral("RNPersona"), 601}};
    h.insert(more);
    return h;
}

QList<QVariantMap> rials(const QString &num)
{
    return {{{QStringLiteral("DRNValuta"), 801},
             {QStringLiteral("Num"), num},
             {QStringLiteral("RateValuta"), 1}}};
}

QString kept()
{
    return fValue(QStringLiteral("SELECT string_agg(RefValuta || ':' || Movement::numeric(19,0), ' ') FROM "
                                 "Exr.Tbl_KeptBalance WHERE IsBank = 0"));
}
} // namespace

// Imprest holders' receipts: the holder's box by its cashier, the payer, the rows in the box's currencies;
// the rows leave the box, which may not go below zero; articles typed for one stay when it is saved again.
class tst_ImprestReceipt : public QObject
{
    Q_OBJECT

    std::unique_ptr<TDM_Main> dm;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(fSetUpOperations(QStringLiteral("تنخواه دار"), Password, {215, 216, 217, 218, 220, 221, 222},
                                 {201, 216}));
        pAddUser(NoRight, QStringLiteral("بی حق"), Password, {215});
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Acc_StockCash (Company, RecNo, RefCash, RefValuta, Num, "
                                    "RateValuta, Stock, Active) VALUES (1, 1, 1, 801, 0, 1, 0, 1);"
                                    "UPDATE Tbl_Main_DefineUser SET RNPersona = 501 WHERE UserID = 3")));
        Session.UserCode = Holder;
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
        QVERIFY(fRun(QStringLiteral("TRUNCATE Tbl_Exr_HeadDocument, Exr.Tbl_KeptBalance CASCADE")));
        QCOMPARE(fConnectAs(1, Holder, Password), QString());
    }

    void receiptsLeaveTheHoldersBox()
    {
        QCOMPARE(
            fSave(imprestHeader({{QStringLiteral("IndexDocument"), 201}}), rials(QStringLiteral("1000000"))),
            QString());
        int recNo = 0;
        QCOMPARE(fSave(imprestHeader(), rials(QStringLiteral("600000")), &recNo), QString());
        QCOMPARE(kept(), QStringLiteral("801:400000"));
        QCOMPARE(fSave(imprestHeader(), rials(QStringLiteral("400001"))),
                 QStringLiteral("موجودی صندوق C01 کافی نیست"));
        QCOMPARE(fSave(imprestHeader({{QStringLiteral("CodeCash"), QStringLiteral("C09")}}), rials("5")),
                 QStringLiteral("صندوق نامعتبر است"));
        QCOMPARE(fSave(imprestHeader({{QStringLiteral("RNPersona"), 99999}}), rials("5")),
                 QStringLiteral("line 1: پـرداخـت کــننده نامعتبر مي باشد."));
        QCOMPARE(fValue(QStringLiteral(
                            "SELECT IndexDocument || ':' || DocumentNo || ':' || SumRial::numeric(19,0) "
                            "FROM Tbl_Exr_HeadDocument WHERE RecNo = ?"),
                        {recNo}),
                 QStringLiteral("216:1:600000"));
        QCOMPARE(fDrift(), QStringLiteral("0"));
        // Without the new right the server refuses, whatever the window shows.
        QCOMPARE(fConnectAs(1, NoRight, Password), QString());
        QCOMPARE(fSave(imprestHeader(), rials(QStringLiteral("5"))),
                 QStringLiteral("کاربر اجازه اين عمل را ندارد"));
    }

    // Articles typed for a receipt stay when it is saved again without them.
    void aResaveKeepsTheArticles()
    {
        QCOMPARE(
            fSave(imprestHeader({{QStringLiteral("IndexDocument"), 201}}), rials(QStringLiteral("1000"))),
            QString());
        int recNo = 0;
        QCOMPARE(fSave(imprestHeader(), rials(QStringLiteral("300")), &recNo), QString());
        {
            TransactionScope transaction;
            fExrSaveDocument(imprestHeader({{QStringLiteral("RecNo"), recNo}}), rials(QStringLiteral("300")),
                             QList<QVariantMap>{{{QStringLiteral("RNMoein"), 11},
                                                 {QStringLiteral("RNPersona"), 601},
                                                 {QStringLiteral("Debtor"), QStringLiteral("300")}},
                                                {{QStringLiteral("RNMoein"), 10},
                                                 {QStringLiteral("RNPersona"), 501},
                                                 {QStringLiteral("Creditor"), QStringLiteral("300")}}});
            transaction.commit();
        }
        QCOMPARE(fArticlesOf(recNo), QStringLiteral("D 11 601 300, C 10 501 300"));
        QCOMPARE(fSave(imprestHeader(
                           {{QStringLiteral("RecNo"), recNo}, {QStringLiteral("Des"), QStringLiteral("x")}}),
                       rials(QStringLiteral("300"))),
                 QString());
        QCOMPARE(fArticlesOf(recNo), QStringLiteral("D 11 601 300, C 10 501 300"));
    }

    // The window from the treasury menu's item, and a workbook of receipts with a refused row.
    void windowAndImport()
    {
        RegisteredForm created =
            Registry::fCreateForm(QStringLiteral("TForm_Exr_SupplierOperation"), nullptr);
        std::unique_ptr<QWidget> widget(created.form);
        auto *form = qobject_cast<TForm_Exr_Instrument *>(widget.get());
        QVERIFY(form);
        Registry::fCallHook(QStringLiteral("TForm_Exr_SupplierOperation.pManageForm"),
                            {QVariant::fromValue<QObject *>(form), QStringLiteral("216")});
        QCOMPARE(form->windowTitle(), QStringLiteral("دریافتی تنخواه گردان"));
        QCOMPARE(
            fSave(imprestHeader({{QStringLiteral("IndexDocument"), 201}}), rials(QStringLiteral("1000"))),
            QString());
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("imprest.xlsx"));
        const auto row = [](int number, const char *box, int num) {
            return QJsonArray{number, "1403/02/01", "601",   QString::fromLatin1(box), "0001", num, 1,
                              "",     "",           "تنخواه"};
        };
        QVERIFY(fWriteWorkbook(path, {row(1, "C01", 400), row(2, "C09", 10)}));
        ScriptedResponder::clear();
        ScriptedResponder::queueAnswer(QStringLiteral("No"));
        ScriptedResponder::queueAnswer(path);
        form->AclImportFromExcell->trigger();
        QVERIFY2(fShownDetails().contains(QStringLiteral("شماره ردیف 5")), qPrintable(fShownDetails()));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) || ':' || sum(SumRial)::numeric(19,0) FROM "
                                       "Tbl_Exr_HeadDocument WHERE IndexDocument = 216")),
                 QStringLiteral("1:400"));
        QCOMPARE(kept(), QStringLiteral("801:600"));
    }
};

QTEST_MAIN(tst_ImprestReceipt)
#include "tst_imprestreceipt.moc"
