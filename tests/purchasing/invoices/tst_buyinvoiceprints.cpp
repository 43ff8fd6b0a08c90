#include "AdministratorSession.h"
#include "FormMessages.h"
#include "PdfText.h"
#include "TestDatabase.h"
#include "Unit_Acc_Module.h"
#include "Unit_Buy_Module.h"
#include "Unit_Clr_Module.h"
#include "Unit_Sal_Module.h"
#include "UserRoles.h"
#include "data/Session.h"
#include "definitions/Unit_Main_Definitions.h"
#include "forms/ScriptedResponder.h"
#include "invoices/Unit_Buy_BuyDailyDocuments.h"
#include "invoices/Unit_Buy_BuyDailyDocumentsData.h"
#include "invoices/Unit_Buy_BuyDailyPrints.h"
#include "session/Unit_Main_Administration.h"
#include "session/Unit_Main_Dictionary.h"
#include "text/Unit_Numbers.h"

#include <QAction>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>

using namespace UserRoles;

namespace {
constexpr int Clerk = 20;    // prints, but neither temporary invoices nor amounts
constexpr int Viewer = 21;   // temporary invoices too, no amounts
constexpr int Pricer = 22;   // temporary invoices and amounts
constexpr int Outsider = 23; // every print right, no right on the invoices' warehouse
const QString Password = QStringLiteral("Pw-1!prints");

QVariantMap fLine(int item, const char *value, const char *amount, int advert)
{
    return {{QStringLiteral("RNObject"), item},
            {QStringLiteral("AdvertNo"), advert},
            {QStringLiteral("RNScruple"), 101},
            {QStringLiteral("Value"), QString::fromLatin1(value)},
            {QStringLiteral("TotRepair"), QString::fromLatin1(amount)},
            {QStringLiteral("DRecNo"), 0}};
}
// A temporary invoice of the supplier in the warehouse, saved with its lines.
int fSaved(const QString &date, const QList<QVariantMap> &lines)
{
    return BuyDailyDocumentsData::fSave({{QStringLiteral("RecNo"), 0},
                                         {QStringLiteral("FiscalYear"), Session.FiscalYearStart},
                                         {QStringLiteral("DocumentDate"), date},
                                         {QStringLiteral("RNCellar"), 500},
                                         {QStringLiteral("RNFormal"), 7},
                                         {QStringLiteral("IndexBase"), 1000},
                                         {QStringLiteral("IndexState"), 1}},
                                        lines)
        .RecNo;
}
} // namespace

// Purchase invoices printed from the invoice window over their shipped templates (quantities, amounts
// grouped with the total in words, repeated items merged), and the print rows read on the server as the
// user: temporary invoices only with their right, amounts only with the prices right, and only invoices
// of warehouses the user may see.
class tst_BuyInvoicePrints : public QObject
{
    Q_OBJECT

    AdministratorSession session;
    int vAdministrator = 0;
    int vRecNo = 0;
    // An invoice of two services, with a carriage record.
    int vServices = 0;

    std::unique_ptr<TForm_Buy_BuyDailyDocuments> open(int recNo)
    {
        auto window = std::make_unique<TForm_Buy_BuyDailyDocuments>(session.mainWindow.get());
        window->pManageForm(1169);
        window->show();
        window->activateWindow();
        [&] { QVERIFY(QTest::qWaitForWindowActive(window.get())); }();
        [&] { QVERIFY(window->width() <= 1366 && window->height() <= 768 - 32); }();
        window->vTag = 1;
        window->ADO_HeadDocument.locate({QStringLiteral("RecNo")}, {recNo});
        window->AclSearchExecute();
        return window;
    }

    void pAs(int user)
    {
        QCOMPARE(fConnectAs(1, user, user == vAdministrator ? AdministratorSession::Password : Password),
                 QString());
        Session.UserCode = user;
    }

    // The print rows as the user sees them: "row:value:amount" per line, or the refusal.
    QString fRows(bool amounts, bool merged)
    {
        QString rows;
        const QString refusal = fUserMessage(
            QStringLiteral("SELECT coalesce(string_agg(coalesce(\"Row\"::text, '-') || ':' || "
                           "coalesce(Value::text, '-') || ':' || coalesce(Tot::text, '-'), ' ' ORDER BY "
                           "\"Row\"), '') FROM dbo.Fun_Buy_PrintInvoices(?::integer[], ?, ?)"),
            {QStringLiteral("{%1}").arg(vRecNo), amounts, merged}, &rows);
        return refusal.isEmpty() ? rows : refusal;
    }

private Q_SLOTS:
    void initTestCase()
    {
        pRegisterAdministrationForms();
        pRegisterDictionaryForms();
        pRegisterDefinitionForms();
        pRegisterAccountingModule();
        pRegisterWarehouseModule();
        pRegisterSalesModule();
        pRegisterPurchasingModule();
        QVERIFY(session.fOpen());
        vAdministrator = Session.UserCode;
        Session.FiscalYearStart = QStringLiteral("1403/01/01");
        Session.FiscalYearEnd = QStringLiteral("1403/12/30");
        Session.TodaySolar = QStringLiteral("1403/05/01");
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, FiscalYear, StartFiscalYear, "
            "EndFiscalYear) VALUES (92, 1, '1403', '1403/01/01', '1403/12/30');"
            "INSERT INTO Tbl_Main_FiscalYearNumber (Company, RecNo, StartFiscalYear, Automatic, StartNumber, "
            "EndNumber) VALUES (1, 91, '1403/01/01', 1, 1, 99999);"
            "INSERT INTO Tbl_Main_DocumentNumber (Company, RecNo, IndexDocument) VALUES (1, 91, 400);"
            "INSERT INTO Tbl_Clr_DefineScruple (RecNo, Company, NameScruple) VALUES (101, 1, 'عدد')"
            " ON CONFLICT DO NOTHING;"
            "INSERT INTO Tbl_Clr_DefineObject (Company, RecNo, CodeObject, NameObject, RNScruple, Each, "
            "Equal, Active, StylePrice) VALUES (1, 3, 'S1', 'پیچ', 101, 0, 0, 1, 1), "
            "(1, 4, 'S2', 'مهره', 101, 0, 0, 1, 1);"
            "INSERT INTO Tbl_Clr_DefineCellar (RecNo, Company, CodeCellar, NameCellar, CodeFormal)"
            " VALUES (500, 1, '500', 'انبار مرکزی', '001');"
            "INSERT INTO Tbl_Clr_DefineCellarKind (RecNo, Company, CodeKind, NameKind, IsAllCellar)"
            " VALUES (2, 1, '2', 'کالا', 0);"
            "INSERT INTO Tbl_Clr_CellarKind (RecNo, Company, RefCellar, RefKind) VALUES (1, 1, 500, 2);"
            "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona)"
            " VALUES (1, 7, 'P7', 'فروشنده');"
            "UPDATE Tbl_Clr_SetupDocuments SET KindCellar = '2', IndexBase = '1000', DefaultBase = '1000',"
            " StateFormal = '0' WHERE Company = 1 AND IndexKind = 1169")));
        QVERIFY(fRun(
            QStringLiteral("INSERT INTO Tbl_Clr_PermissionCellar (RecNo, Company, RNCellar, UserID, "
                           "ViewDocument, InsertDocument, ConfValue, NotConfValue, Show_Pricing, Active) "
                           "VALUES (1, 1, 500, ?, 1, 1, 1, 1, 1, 1), (2, 1, 500, ?, 1, 0, 0, 0, 1, 1), "
                           "(3, 1, 500, ?, 1, 0, 0, 0, 1, 1), (4, 1, 500, ?, 1, 0, 0, 0, 1, 1)"),
            {vAdministrator, Clerk, Viewer, Pricer}));
        pAddUser(Clerk, QStringLiteral("کارمند"), Password, {31, 2147});
        pAddUser(Viewer, QStringLiteral("بیننده"), Password, {31, 2147, 7056});
        pAddUser(Pricer, QStringLiteral("قیمت گذار"), Password, {31, 2147, 7056, 2150});
        pAddUser(Outsider, QStringLiteral("بیگانه"), Password, {31, 2147, 7056, 2150});
        // Each may see the administrator's invoices, but the outsider none of the warehouse's.
        for (int user : {Clerk, Viewer, Pricer, Outsider})
            QVERIFY(
                fRun(QStringLiteral("INSERT INTO Tbl_Main_GroupUser (Company, UserID, UserView, System, "
                                    "AccessView, AccessEdit, AccessDelete) VALUES (1, ?, ?, 2500, 1, 0, 0)"),
                     {user, vAdministrator}));
        vRecNo = fSaved(QStringLiteral("1403/02/01"),
                        {fLine(3, "2", "3000", 1), fLine(4, "4", "4000", 2), fLine(3, "1", "1500", 3)});
        QVERIFY(vRecNo > 0);
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Sal.Tbl_DefineService (Company, RecNo, ServiceCode, ServiceName, RNScruple, Active)"
            " VALUES (1, 7, 'SV1', 'نصب', 101, 1), (1, 8, 'SV2', 'حمل', 101, 1)")));
        QVariantMap install = fLine(7, "1", "500", 0), carry = fLine(8, "2", "700", 0);
        for (QVariantMap *line : {&install, &carry})
            line->insert(QStringLiteral("KindOfService"), 2);
        vServices = fSaved(QStringLiteral("1403/02/02"), {install, carry});
        QVERIFY(vServices > 0);
        QVERIFY(
            fRun(QStringLiteral("INSERT INTO Tbl_Clr_InfoCarry (DRecNo, Company, IndexType, RefRecNo, "
                                "IndexCompany, NameCompany, NameEmployee, CertificateNo, ManifestNo) VALUES "
                                "(1, 1, 1, ?, 0, 'باربری', 'راننده', 'C-9', 'M-1')"),
                 {vServices}));
        // The first row carries a size and a colour, the size first in its group; the supplier is also a
        // customer whose main address is in a city of a province (a place's key is Parent, Child the place
        // above it).
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Clr_DefineGroupObject (RecNo, Company, RNChild, CodeGroup, NameGroup, Router)"
            " VALUES (12, 1, 0, '12', 'پوشاک', '{12}');"
            "INSERT INTO Clr.Tbl_NewDefineSpecial (RecNo, Company, SpecialName, IndexKind, LengthSpecialCode)"
            " VALUES (1, 1, 'رنگ', 1, 2), (2, 1, 'سایز', 1, 2);"
            "INSERT INTO Clr.Tbl_DefineGroupObjectSpec (Company, RNGroup, RNSpecial, SpecType, Priority)"
            " VALUES (1, 12, 1, 2, 2), (1, 12, 2, 2, 1);"
            "INSERT INTO Sal.Tbl_DefineCustomer (Company, RecNo, RefFormal) VALUES (1, 1, 7);"
            "INSERT INTO Tbl_Main_Geography (Company, Child, Parent, Code, Name)"
            " VALUES (1, 0, 990051, NULL, 'فارس'), (1, 990051, 990052, NULL, 'شیراز');"
            "INSERT INTO Sal.Tbl_InfoCustomer (Company, RecNo, RefCustomer, RefProvince, RefCity, Original)"
            " VALUES (1, 1, 1, 990051, 990052, 1)")));
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Clr_DetailDocument SET SerialObject = '<<40>><<آبی>>'"
                                    " WHERE Company = 1 AND RefRecNo = ? AND Row = 1"),
                     {vRecNo}));
        QVERIFY(fRun(QStringLiteral("INSERT INTO Clr.Tbl_DetailDocumentSpecial (RecNo, Company, TagSystem, "
                                    "RefDRecNo, RNGroup, RNObject) SELECT 1, 1, 1, d.DRecNo, 12, 3 FROM "
                                    "Tbl_Clr_DetailDocument d WHERE d.Company = 1 AND d.RefRecNo = ? AND "
                                    "d.Row = 1"),
                     {vRecNo}));
        QVERIFY(fRun(QStringLiteral("INSERT INTO Clr.Tbl_DetailDocumentSpecialAndValue (Company, refRecNo, "
                                    "SpecialID, SpecialValue) VALUES (1, 1, 1, 'آبی'), (1, 1, 2, '40')")));
    }

    void init() { ScriptedResponder::clear(); }

    void cleanupTestCase() { session.pClose(); }

    // The window's print menu offers the five prints, each over its template, and prints to a file: the
    // rows, the amounts grouped, each invoice's total in words; merged, one line per item and unit.
    void printsToPdf_data()
    {
        QTest::addColumn<int>("print");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("hidden");
        const QString words = fNumToWords(QStringLiteral("8500"), QStringLiteral("Rial"));
        QTest::newRow("quantities") << int(BuyInvoicePrints::Quantity)
                                    << QStringList{"پیچ", "مهره", "فروشنده", "انبار مرکزی"}
                                    << QStringList{"3,000", "8,500"};
        QTest::newRow("amounts") << int(BuyInvoicePrints::Rial)
                                 << QStringList{"پیچ", "مهره", "3,000", "4,000", "1,500", "8,500", words}
                                 << QStringList{"4,500"};
        QTest::newRow("merged amounts")
            << int(BuyInvoicePrints::MergedRial) << QStringList{"پیچ", "مهره", "4,500", "4,000", words}
            << QStringList{"3,000"};
    }
    void printsToPdf()
    {
        QFETCH(int, print);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, hidden);
        const auto window = open(vRecNo);
        auto *menu = window->findChild<QMenu *>(QStringLiteral("PopupMenu_Document"));
        QVERIFY(menu);
        for (const char *name : {"N1", "N2", "N3", "N9", "N10"})
            QVERIFY2(window->findChild<QAction *>(QLatin1String(name)), name);
        QAction *preview = window->findChild<QAction *>(QStringLiteral("AclPrintPreview"));
        QVERIFY(preview && preview->isEnabled());
        QCOMPARE(preview->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("invoice.pdf"));
        ScriptedResponder::queueAnswer(pdf);
        BuyInvoicePrints::pConfPrint(window.get(), BuyInvoicePrints::Print(print), 1);
        QCOMPARE(fShownMessages().filter(QStringLiteral("خطا")), QStringList());
        const QString text = fPdfText(pdf).simplified();
        for (const QString &s : shown)
            QVERIFY2(text.contains(fFoldedText(s.simplified())), qPrintable(s + u'\n' + text));
        for (const QString &s : hidden)
            QVERIFY2(!text.contains(fFoldedText(s)), qPrintable(s + u'\n' + text));
    }

    // Each print names its own shipped template.
    void templatesAreShipped()
    {
        for (auto print : {BuyInvoicePrints::Quantity, BuyInvoicePrints::Rial, BuyInvoicePrints::List,
                           BuyInvoicePrints::MergedQuantity, BuyInvoicePrints::MergedRial}) {
            const QString name = BuyInvoicePrints::fTemplate(print);
            QVERIFY2(QFile::exists(qEnvironmentVariable("TARVANEL_REPORTS") + u'/' + name +
                                   QStringLiteral(".fr3")),
                     qPrintable(name));
        }
    }

    // Read by a user's role straight from the server: a temporary invoice only with 7056; amounts
    // only with 2150, asked for or not; nothing of a warehouse the user may not see.
    void serverRows_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<bool>("amounts");
        QTest::addColumn<bool>("merged");
        QTest::addColumn<QString>("rows");
        const QString refused = QStringLiteral("شما مجوز پرینت در وضعیت موقت را ندارید");
        QTest::newRow("no temporary right") << Clerk << false << false << refused;
        QTest::newRow("no temporary right, amounts") << Clerk << true << false << refused;
        QTest::newRow("quantities") << Viewer << false << false << "1:2.0000:- 2:4.0000:- 3:1.0000:-";
        QTest::newRow("amounts without their right")
            << Viewer << true << false << "1:2.0000:- 2:4.0000:- 3:1.0000:-";
        QTest::newRow("amounts") << Pricer << true << false
                                 << "1:2.0000:3000.0000 2:4.0000:4000.0000 3:1.0000:1500.0000";
        QTest::newRow("merged") << Pricer << true << true << "1:3.0000:4500.0000 2:4.0000:4000.0000";
        QTest::newRow("another warehouse's user") << Outsider << true << false << "";
    }
    void serverRows()
    {
        QFETCH(int, user);
        QFETCH(bool, amounts);
        QFETCH(bool, merged);
        QFETCH(QString, rows);
        pAs(user);
        const auto back = qScopeGuard([this] { pAs(vAdministrator); });
        QCOMPARE(fRows(amounts, merged), rows);
        // A session setting changes nothing.
        QVERIFY(fUserMessage(QStringLiteral("SELECT set_config('tarvanel.user', ?, false)"),
                             {QString::number(vAdministrator)})
                    .isEmpty());
        QCOMPARE(fRows(amounts, merged), rows);
    }

    // Service rows print their service, merged only with the same service, and the sale price declared for
    // it (none here); each line carries the header's counterpart caption and record and the invoice's first
    // carriage.
    void serviceRowsAndHeader_data()
    {
        QTest::addColumn<bool>("merged");
        QTest::newRow("rows") << false;
        QTest::newRow("merged") << true;
    }
    void serviceRowsAndHeader()
    {
        QFETCH(bool, merged);
        pAs(Pricer);
        const auto back = qScopeGuard([this] { pAs(vAdministrator); });
        QString rows;
        QCOMPARE(
            fUserMessage(QStringLiteral("SELECT string_agg(concat_ws(':', \"Row\", NameKindOf, CodeObject, "
                                        "NameObject, trim_scale(Value), CaptionFormal, Name_, NameCompany, "
                                        "NameEmployee, MobileEmployee, RealRate), ' ' ORDER BY \"Row\") FROM "
                                        "dbo.Fun_Buy_PrintInvoices(?::integer[], false, ?)"),
                         {QStringLiteral("{%1}").arg(vServices), merged}, &rows),
            QString());
        QCOMPARE(rows, QStringLiteral("1:خدمات:SV1:نصب:1:فروشنده:فروشنده:باربری:راننده:C-9:0 "
                                      "2:خدمات:SV2:حمل:2:فروشنده:فروشنده:باربری:راننده:C-9:0"));
    }

    // A row prints its attribute text and its values in its group's order (a merged line has none of one
    // row); every line the province and city of the supplier's customer address.
    void attributesAndPlaces_data()
    {
        QTest::addColumn<bool>("merged");
        QTest::addColumn<QString>("rows");
        QTest::newRow("rows") << false
                              << QStringLiteral("1:<<40>><<آبی>>:40:آبی:-:فارس:شیراز 2:-:-:-:-:فارس:شیراز "
                                                "3:-:-:-:-:فارس:شیراز");
        QTest::newRow("merged") << true << QStringLiteral("1:-:-:-:-:فارس:شیراز 2:-:-:-:-:فارس:شیراز");
    }
    void attributesAndPlaces()
    {
        QFETCH(bool, merged);
        QFETCH(QString, rows);
        pAs(Pricer);
        const auto back = qScopeGuard([this] { pAs(vAdministrator); });
        QString printed;
        QCOMPARE(fUserMessage(QStringLiteral(
                                  "SELECT string_agg(concat_ws(':', \"Row\", coalesce(SpecialValue, '-'), "
                                  "coalesce(SpecialValue1, '-'), coalesce(SpecialValue2, '-'), "
                                  "coalesce(SpecialValue3, '-'), Province, City), ' ' ORDER BY \"Row\") FROM "
                                  "dbo.Fun_Buy_PrintInvoices(?::integer[], false, ?)"),
                              {QStringLiteral("{%1}").arg(vRecNo), merged}, &printed),
                 QString());
        QCOMPARE(printed, rows);
    }
};

QTEST_MAIN(tst_BuyInvoicePrints)
#include "tst_buyinvoiceprints.moc"
