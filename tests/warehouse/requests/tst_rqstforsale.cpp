#include "TestDatabase.h"
#include "UserRoles.h"
#include "data/Registry.h"
#include "data/Services.h"
#include "data/Session.h"
#include "requests/Unit_Clr_RqstForSale.h"
#include "requests/Unit_Clr_RqstObjectData.h"

#include <QSqlQuery>
#include <QTest>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
constexpr int Seller = 3;
constexpr int NoRights = 2;

template <typename F> QString fRefusal(F &&call)
{
    try {
        call();
    } catch (const SqlError &e) {
        return e.text;
    }
    return {};
}

void pAs(int user)
{
    QCOMPARE(fConnectAs(1, user, Password), QString());
    Session.CompanyCode = 1;
    Session.UserCode = user;
    Session.FiscalYearStart = QStringLiteral("1403/01/01");
}
} // namespace

// The goods request a sale document asks for through the warehouse's service: made from its goods rows with
// the customer as requester and the sale centre as cost centre, once per sale document (also for two users
// at once), only for a confirmed one and by a user who may enter requests.
class tst_RqstForSale : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        pRegisterRqstForSale();
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'یک');"
            "INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, StartFiscalYear, EndFiscalYear)"
            " VALUES (1, 1, '1403/01/01', '1403/12/29');"
            "INSERT INTO Tbl_Clr_DefineObject (RecNo, Company, CodeObject, NameObject, RNScruple, "
            "RNSecScruple, Each, Equal) VALUES (1, 1, '1001', 'پیچ', 101, NULL, 0, 0),"
            " (2, 1, '1002', 'مهره', 101, NULL, 0, 0);"
            "INSERT INTO Tbl_Acc_DefineCostCenter (Company, RecNo, CodeCostCenter, NameCostCenter, Active,"
            " IndexTypeTask) VALUES (1, 8, '08', 'فروش', 1, 1);"
            "INSERT INTO Sal.Tbl_DefineSaleCenter (Company, RecNo, RefFormal, SaleCenterCode) VALUES (1, 1, "
            "8, "
            "'01')")));
        // The customer, a person's detail account.
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona, Active)"
            " VALUES (1, 30, '3001', 'مشتری', 1);"
            "INSERT INTO Sal.Tbl_DefineCustomer (Company, RecNo, RefFormal) VALUES (1, 1, 30)")));
        pAddUser(Seller, QStringLiteral("فروشنده"), Password, {1229, 1231});
        pAddUser(NoRights, QStringLiteral("بی حق"), Password);
    }

    void cleanupTestCase()
    {
        pRestoreInstallation();
        pDropRoles();
        TestDatabase::pDrop();
    }

    void init()
    {
        pRestoreInstallation();
        // The last case's confirmed sale document goes as only a clearing step may take it.
        QVERIFY(fRunAsSteps(QStringLiteral(
            "DELETE FROM Tbl_Clr_DetailDocument; DELETE FROM Tbl_Clr_HeadDocument;"
            "DELETE FROM Sal.Tbl_DetailDocument; DELETE FROM Sal.Tbl_HeadDocument;"
            "INSERT INTO Sal.Tbl_HeadDocument (Company, RecNo, DocumentNo, DocumentDate, IndexStatus, "
            "RefCustomer,"
            " RefSaleCenter, ReqstedObject) VALUES (1, 70, 5, '1403/03/01', 2, 1, 1, 0),"
            " (1, 71, 6, '1403/03/01', 1, 1, 1, 0);"
            "INSERT INTO Sal.Tbl_DetailDocument (Company, DRecNo, RefRecNo, Row, KindOfService, RNObject, "
            "RNScruple,"
            " Qty, Des) VALUES (1, 1, 70, 1, 1, 1, 101, 3, 'الف'), (1, 2, 70, 2, 2, NULL, NULL, 1, 'خدمت'),"
            " (1, 3, 70, 3, 1, 2, 101, 7.5, NULL), (1, 4, 71, 1, 1, 1, 101, 1, NULL)")));
    }

    // A sale document of a process whose documents the user may not view is not found, through the service
    // or the request window's save.
    void hiddenProcessNotRequested()
    {
        QVERIFY(fRunAsSteps(QStringLiteral(
            "INSERT INTO Sal.Tbl_DefineProcess (Company, RecNo, ProcessCode, ProcessName)"
            " VALUES (1, 1, '001', 'فروش') ON CONFLICT DO NOTHING;"
            "DELETE FROM Sal.Tbl_DetailDocument WHERE RefRecNo = 70;"
            "DELETE FROM Sal.Tbl_HeadDocument WHERE RecNo = 70;"
            "INSERT INTO Sal.Tbl_HeadDocument (Company, RecNo, DocumentNo, DocumentDate, IndexStatus,"
            " RefCustomer, RefSaleCenter, ReqstedObject, RefProcess)"
            " VALUES (1, 70, 5, '1403/03/01', 2, 1, 1, 0, 1);"
            "INSERT INTO Sal.Tbl_DetailDocument (Company, DRecNo, RefRecNo, Row, KindOfService, RNObject,"
            " RNScruple, Qty) VALUES (1, 1, 70, 1, 1, 1, 101, 3)")));
        pAs(Seller);
        QCOMPARE(fRefusal([&] {
                     Registry::fService<ISaleGoodsRequest>()->fRequestForSale(
                         70, 0, QStringLiteral("1403/03/02"), 0);
                 }),
                 QStringLiteral("سند فروش تایید شده ای انتخاب نشده است"));
        const QVariantMap header{{QStringLiteral("RecNo"), 0},
                                 {QStringLiteral("IndexState"), 1},
                                 {QStringLiteral("FiscalYear"), QStringLiteral("1403/01/01")},
                                 {QStringLiteral("RqstDate"), QStringLiteral("1403/03/02")},
                                 {QStringLiteral("IndexBase"), 3},
                                 {QStringLiteral("RNCellar"), 30},
                                 {QStringLiteral("RNCostCenter"), 8},
                                 {QStringLiteral("RefIndexBase"), 70}};
        const QList<QVariantMap> lines{{{QStringLiteral("RNObject"), 1},
                                        {QStringLiteral("RNScruple"), 101},
                                        {QStringLiteral("ValueTotal"), QStringLiteral("2")}}};
        QCOMPARE(fRefusal([&] { RqstObjectData::fSave(header, lines); }),
                 QStringLiteral("سند فروش تایید شده ای انتخاب نشده است"));
        pRestoreInstallation();
        QVERIFY(fRun(
            QStringLiteral("INSERT INTO Sal.Tbl_ProcessAccess (Company, RecNo, RefProcess, RefForm, RefUser,"
                           " IsView) VALUES (1, 1, 1, 10, 3, 1)")));
        pAs(Seller);
        QCOMPARE(fRefusal([&] {
                     Registry::fService<ISaleGoodsRequest>()->fRequestForSale(
                         70, 0, QStringLiteral("1403/03/02"), 0);
                 }),
                 QString());
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral("DELETE FROM Sal.Tbl_ProcessAccess")));
    }

    void requestedOnce()
    {
        ISaleGoodsRequest *service = Registry::fService<ISaleGoodsRequest>();
        QVERIFY(service);
        pAs(NoRights);
        QCOMPARE(fRefusal([&] { service->fRequestForSale(70, 0, QStringLiteral("1403/03/02"), 0); }),
                 QStringLiteral("کاربر اجازه اين عمل را ندارد"));
        pAs(Seller);
        QCOMPARE(fRefusal([&] { service->fRequestForSale(71, 0, QStringLiteral("1403/03/02"), 0); }),
                 QStringLiteral("سند فروش تایید شده ای انتخاب نشده است"));
        QCOMPARE(service->fRequestProgress(70), QString());
        int number = 0;
        QCOMPARE(fRefusal([&] { number = service->fRequestForSale(70, 0, QStringLiteral("1403/03/02"), 0); }),
                 QString());
        QCOMPARE(number, 1);
        QCOMPARE(service->fRequestProgress(70), QStringLiteral("اقدام نشده"));
        QCOMPARE(fRefusal([&] { service->fRequestForSale(70, 0, QStringLiteral("1403/03/02"), 0); }),
                 QStringLiteral("از درخواست مورد نظر در عملیاتهای بعدی استفاده شده است."));
        pRestoreInstallation();
        QCOMPARE(
            fValue(QStringLiteral(
                "SELECT concat_ws('/', h.IndexBase, h.RefIndexBase, h.RNCostCenter, h.IndexState, "
                "string_agg(concat_ws(' ', d.RNObject, d.ValueTotal::float8, d.Des), ', ' ORDER BY d.Row), "
                "(SELECT ReqstedObject FROM Sal.Tbl_HeadDocument WHERE RecNo = 70)) "
                "FROM Tbl_Clr_HeadDocument h JOIN Tbl_Clr_DetailDocument d ON d.RefRecNo = h.RecNo "
                "GROUP BY h.Company, h.RecNo")),
            QStringLiteral("3/70/8/1/1 3 الف, 2 7.5/1"));
    }

    // A sale request entered in the request window names its sale document: it is marked requested in the
    // same save, and the service then refuses it; a sale document not confirmed is refused.
    void namedInEntry()
    {
        pAs(Seller);
        QVariantMap header{{QStringLiteral("RecNo"), 0},
                           {QStringLiteral("IndexState"), 1},
                           {QStringLiteral("FiscalYear"), QStringLiteral("1403/01/01")},
                           {QStringLiteral("RqstDate"), QStringLiteral("1403/03/02")},
                           {QStringLiteral("IndexBase"), 3},
                           {QStringLiteral("RNCellar"), 30},
                           {QStringLiteral("RNCostCenter"), 8},
                           {QStringLiteral("RefIndexBase"), 71}};
        const QList<QVariantMap> lines{{{QStringLiteral("RNObject"), 1},
                                        {QStringLiteral("RNScruple"), 101},
                                        {QStringLiteral("ValueTotal"), QStringLiteral("2")}}};
        QCOMPARE(fRefusal([&] { RqstObjectData::fSave(header, lines); }),
                 QStringLiteral("سند فروش تایید شده ای انتخاب نشده است"));
        header.insert(QStringLiteral("RefIndexBase"), 70);
        QCOMPARE(fRefusal([&] { RqstObjectData::fSave(header, lines); }), QString());
        QCOMPARE(fRefusal([&] {
                     Registry::fService<ISaleGoodsRequest>()->fRequestForSale(
                         70, 0, QStringLiteral("1403/03/02"), 0);
                 }),
                 QStringLiteral("از درخواست مورد نظر در عملیاتهای بعدی استفاده شده است."));
        pRestoreInstallation();
        QCOMPARE(fValue(QStringLiteral("SELECT concat_ws('/', h.RefIndexBase, s.ReqstedObject) FROM "
                                       "Tbl_Clr_HeadDocument h, Sal.Tbl_HeadDocument s WHERE s.RecNo = 70")),
                 QStringLiteral("70/1"));
    }

    // Two users ask for the same sale document's request at once: the second waits for the first's lock on
    // the sale document and is refused.
    void twoAtOnce()
    {
        pAs(Seller);
        QSqlDatabase main = QSqlDatabase::database(Connection::Main);
        QVERIFY(main.transaction());
        Registry::fService<ISaleGoodsRequest>()->fRequestForSale(70, 0, QStringLiteral("1403/03/02"), 0);
        const QString second = fSecondSessionAfterWait(
            1, Seller, Password,
            QStringLiteral("SELECT Clr.SP_SaveRqstForSale(70, 0, '1403/01/01', '1403/03/02')"),
            [&] { return main.commit(); });
        QVERIFY2(second.contains(QStringLiteral("از درخواست مورد نظر در عملیاتهای بعدی استفاده شده است.")),
                 qPrintable(second));
        pRestoreInstallation();
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Clr_HeadDocument")), QStringLiteral("1"));
    }
};

QTEST_MAIN(tst_RqstForSale)
#include "tst_rqstforsale.moc"
