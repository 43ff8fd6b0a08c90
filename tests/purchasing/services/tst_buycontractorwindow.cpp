#include "AdministratorSession.h"
#include "FormMessages.h"
#include "TestDatabase.h"
#include "Unit_Acc_Module.h"
#include "Unit_Buy_Module.h"
#include "Unit_Clr_Module.h"
#include "Unit_Sal_Module.h"
#include "UserRoles.h"
#include "data/Registry.h"
#include "data/Services.h"
#include "data/Session.h"
#include "definitions/Unit_Main_Definitions.h"
#include "documents/Unit_Clr_DocumentBases.h"
#include "forms/ScriptedResponder.h"
#include "forms/Unit_MultiList.h"
#include "formulas/Unit_Clr_DocumentProductAndUse.h"
#include "formulas/Unit_Clr_DocumentProductAndUseData.h"
#include "services/Unit_Buy_BuyDocuments.h"
#include "services/Unit_Buy_BuyDocumentsData.h"
#include "services/Unit_Buy_ContractorProducts.h"
#include "session/Unit_Main_Administration.h"
#include "session/Unit_Main_Dictionary.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

using namespace UserRoles;

namespace {
constexpr int Service = 7;
constexpr int PairService = 8; // its tree counts the assembly in the second unit

// The production module as it will answer: the contractor's service makes one assembly per unit, each of
// two nuts.
class ProductionOrders : public IProductionOrders
{
public:
    QList<ProductionOrderRow> fConfirmedOrders(const QString &, const QString &) override { return {}; }
    QList<ProductTreeNode> fBreakdown(int, int object, int, const QString &quantity) override
    {
        if (object != Service && object != PairService) return {};
        ProductTreeNode product;
        if (object == PairService) product.RNScruple = 190;
        product.RNObject = 11;
        product.CodeObject = QStringLiteral("4011");
        product.Quantity = quantity;
        product.Parent = -1;
        ProductTreeNode nut;
        nut.RNObject = 12;
        nut.RNScruple = 101;
        nut.CodeObject = QStringLiteral("2012");
        nut.Quantity = QString::number(quantity.toInt() * 2);
        nut.Parent = 0;
        return {product, nut};
    }
};

QString fRowTexts(const QTableWidget *grid, int row)
{
    QStringList texts;
    for (int column = 0; column < grid->columnCount(); ++column)
        texts << (grid->item(row, column) ? grid->item(row, column)->text() : QString());
    return texts.join(u'|');
}

bool fFits(const QWidget &window)
{
    return window.width() <= 1366 && window.height() <= 768 - 32;
}
} // namespace

// The contractor's products and consumptions of a service purchase, as the first administrator reaches
// them from the service purchase window: proposed from the service's product tree, issued once as the
// product receipt and the consumption issue, and shown as issued afterwards.
class tst_BuyContractorWindow : public QObject
{
    Q_OBJECT

    AdministratorSession session;
    ProductionOrders production;
    int vRecNo = 0;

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
        Registry::pRegisterService<IProductionOrders>(&production);
        QVERIFY(session.fOpen());
        Session.FiscalYearStart = QStringLiteral("1403/01/01");
        Session.FiscalYearEnd = QStringLiteral("1403/12/30");
        Session.TodaySolar = QStringLiteral("1403/05/01");
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, FiscalYear, StartFiscalYear, "
            "EndFiscalYear) VALUES (92, 1, '1403', '1403/01/01', '1403/12/30');"
            "INSERT INTO Tbl_Clr_DefineScruple (RecNo, Company, NameScruple) VALUES (101, 1, 'عدد'), (190, "
            "1, 'بسته نمونه')"
            " ON CONFLICT DO NOTHING;"
            "INSERT INTO Sal.Tbl_DefineService (Company, RecNo, ServiceCode, ServiceName, RNScruple, "
            "KindService) VALUES (1, 7, 'SV1', 'مونتاژکاری', 101, 1), (1, 8, 'SV2', 'مونتاژ جفتی', 101, 1);"
            "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona)"
            " VALUES (1, 7, 'P7', 'پیمانکار');"
            // A nut is also counted in tenths of a pack, an assembly in pairs of packs.
            "INSERT INTO Tbl_Clr_DefineObject (RecNo, Company, CodeObject, NameObject, RNScruple, "
            "RNSecScruple, "
            "Each, Equal) VALUES (11, 1, '4011', 'مونتاژ', 101, 190, 1, 2), (12, 1, '2012', 'مهره', 101, "
            "190, "
            "10, 1);"
            "INSERT INTO Tbl_Clr_DefineCellarKind (RecNo, Company, CodeKind, NameKind, IsAllCellar)"
            " VALUES (2, 1, '2', 'کالا', 0), (4, 1, '4', 'محصول', 0);"
            "INSERT INTO Main.Tbl_SystemManager (Company, ClrLenKind) VALUES (1, 1)"
            " ON CONFLICT (Company) DO UPDATE SET ClrLenKind = 1;"
            "UPDATE Tbl_Clr_SetupDocuments SET KindCellar = '2,4', StateFormal = NULL, CostCenter = 0, "
            "Project = 0 WHERE Company = 1 AND IndexKind IN (1002, 1004, 1005, 1121);"
            "UPDATE Tbl_Clr_SetupDocuments SET IndexBase = '1000,1014' WHERE Company = 1 AND IndexKind IN "
            "(1004, 1005);"
            "UPDATE Tbl_Clr_SetupDocuments SET IndexBase = '1004,1005' WHERE Company = 1 AND IndexKind = "
            "1121;")));
        // 501 the contractor's warehouse (the supplier's code), 502 the products', 503 closed for the year.
        for (int cellar : {501, 502, 503}) {
            QVERIFY(
                fRun(QStringLiteral("INSERT INTO Tbl_Clr_DefineCellar (RecNo, Company, CodeCellar, "
                                    "NameCellar, CodeFormal, CodeCellarage, AllowNegative) VALUES (?, 1, ?, "
                                    "?, ?, ?, 0)"),
                     {cellar, QString::number(cellar), QStringLiteral("انبار %1").arg(cellar),
                      QString::number(cellar), cellar == 501 ? QVariant(QStringLiteral("P7")) : QVariant()}));
            QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Clr_CellarKind (RecNo, Company, RefCellar, RefKind) "
                                        "VALUES (?, 1, ?, ?)"),
                         {cellar, cellar, cellar == 501 ? 2 : 4}));
            QVERIFY(
                fRun(QStringLiteral("INSERT INTO Tbl_Clr_PermissionCellar (RecNo, Company, RNCellar, UserID, "
                                    "ViewDocument, InsertDocument, ConfValue, NotConfValue) VALUES (?, 1, ?, "
                                    "?, 1, 1, 1, 1)"),
                     {cellar, cellar, Session.UserCode}));
        }
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Clr_HeadDocument (RecNo, Company, DocumentNo, FiscalYear, DocumentDate, DayNo, "
            "IndexDocument, RNCellar, IndexState, IssuantID) VALUES (800, 1, 1, '1403/01/01', '1403/12/29', "
            "1, "
            "1160, 503, 1, 0)")));
        // Ten nuts at the contractor.
        const QString stocked = fValue(QStringLiteral(
            "SELECT dbo.SP_Clr_SaveDocument(jsonb_build_object('Company', 1, 'IndexDocument', 1002, "
            "'FiscalYear', '1403/01/01', 'DocumentDate', '1403/01/15', 'RNCellar', 501), "
            "jsonb_build_array(jsonb_build_object('RNObject', 12, 'RNScruple', 101, 'Value', '10', "
            "'RNPhysical', Clr.Fun_DefaultPlace(1, 501, NULL))))"));
        QVERIFY2(stocked.toInt() > 0, qPrintable(stocked));
        // The contractor's purchase of four units of the service, saved (and so confirmed) by the
        // administrator.
        const QVariantMap header{{QStringLiteral("RecNo"), 0},
                                 {QStringLiteral("IndexDocument"), 1014},
                                 {QStringLiteral("FiscalYear"), Session.FiscalYearStart},
                                 {QStringLiteral("DocumentDate"), QStringLiteral("1403/02/01")},
                                 {QStringLiteral("RNFormal"), 7},
                                 {QStringLiteral("IndexBase"), 1000},
                                 {QStringLiteral("IndexState"), 1}};
        vRecNo = BuyDocumentsData::fSave(header,
                                         QList<QVariantMap>{{{QStringLiteral("RNObject"), Service},
                                                             {QStringLiteral("RNScruple"), 101},
                                                             {QStringLiteral("Value"), QStringLiteral("4")},
                                                             {QStringLiteral("DRecNo"), 0}}})
                     .RecNo;
        QVERIFY(vRecNo > 0);
    }

    void init() { ScriptedResponder::clear(); }

    // A tree that counts its product in the item's second unit proposes the quantity in that unit.
    void proposedInTheTreesUnit()
    {
        const QVariantMap header{{QStringLiteral("RecNo"), 0},
                                 {QStringLiteral("IndexDocument"), 1014},
                                 {QStringLiteral("FiscalYear"), Session.FiscalYearStart},
                                 {QStringLiteral("DocumentDate"), QStringLiteral("1403/02/02")},
                                 {QStringLiteral("RNFormal"), 7},
                                 {QStringLiteral("IndexBase"), 1000},
                                 {QStringLiteral("IndexState"), 1}};
        const int recNo = BuyDocumentsData::fSave(
                              header, QList<QVariantMap>{{{QStringLiteral("RNObject"), PairService},
                                                          {QStringLiteral("RNScruple"), 101},
                                                          {QStringLiteral("Value"), QStringLiteral("4")},
                                                          {QStringLiteral("DRecNo"), 0}}})
                              .RecNo;
        QVERIFY(recNo > 0);
        const auto form = BuyContractorProducts::fForm(recNo, nullptr);
        QCOMPARE(form->MyDBGrid_Exportation->rowCount(), 1);
        auto *unit = qobject_cast<QComboBox *>(
            form->MyDBGrid_Exportation->cellWidget(0, TForm_Clr_DocumentProductAndUse::pcScruple));
        QVERIFY(unit);
        QCOMPARE(unit->currentData().toInt(), 190);
        QCOMPARE(form->MyDBGrid_Exportation->item(0, TForm_Clr_DocumentProductAndUse::pcValue)->text(),
                 QStringLiteral("4"));
        QCOMPARE(form->MyDBGrid_Exportation->item(0, TForm_Clr_DocumentProductAndUse::pcSecValue)->text(),
                 QStringLiteral("4"));
    }

    void cleanupTestCase()
    {
        Registry::pUnregisterService<IProductionOrders>(&production);
        session.pClose();
    }

    // A purchase invoice takes the goods a service purchase consumes as base rows (base 1013 or 1014): the
    // list offers what is left of each purchase dated up to the invoice, and a row chosen carries the
    // purchase's cost centre and project under a base row's own names, kept under the service purchases'
    // kind.
    void serviceGoodsOfferedToTheInvoice()
    {
        QVERIFY(fRunAsSteps(
            QStringLiteral(
                "INSERT INTO Sal.Tbl_DefineService (Company, RecNo, ServiceCode, ServiceName, RNScruple, "
                "KindService) VALUES (1, 9, 'SV3', 'برشکاری', 101, 1);"
                // The cutting of one unit consumes three nuts.
                "INSERT INTO Tbl_Por_NewProductTree (Company, id, Parent, RNObject, KindOfService, RNScruple,"
                " ConSumption) VALUES (1, 901, 0, 9, 2, 101, 1), (1, 902, 901, 12, 1, 101, 3);"
                "INSERT INTO Tbl_Acc_DefineCostCenter (Company, RecNo, CodeCostCenter, NameCostCenter, "
                "Active) VALUES (1, 40, 'CC4', 'برش', 1);"
                "INSERT INTO Tbl_Acc_DefineProject (Company, RecNo, CodeProject, NameProject, Active)"
                " VALUES (1, 45, 'PR4', 'طرح برش', 1);"
                "SELECT Main.SP_SwitchRule(r, true) FROM unnest(ARRAY['Buy.ServiceStates', "
                "'Buy.SystemDocument']) r;"
                "INSERT INTO Tbl_Buy_HeadDocument (Company, RecNo, FiscalYear, IndexDocument, DocumentNo,"
                " DocumentDate, IndexBase, RNFormal, RNCostCenter, RNProject, IndexState, IssuantID) VALUES"
                " (1, 930, '1403/01/01', 1013, 1, '1403/02/05', 1000, 7, 40, 45, 2, %1);"
                "INSERT INTO Tbl_Buy_DetailDocument (Company, DRecNo, RefRecNo, Row, RNService, RNScruple, "
                "Value, PriValue, DIndexState, DIndexDocument) VALUES (1, 9300, 930, 1, 9, 101, 4, 4, 2, "
                "1013)")
                .arg(Session.UserCode)));
        IClrDocumentBases *source = fBaseSource(1013, 1169);
        QVERIFY(source);
        const auto choose = [&](const QString &date, QStringList *offered) {
            QTimer::singleShot(0, qApp, [offered] {
                auto *list = qobject_cast<TForm_MultiList *>(QApplication::activeModalWidget());
                if (!list) return;
                for (int row = 0; row < list->ADO_MultiList->recordCount(); ++row)
                    *offered << list->ADO_MultiList->valueAt(row, QStringLiteral("CodeObject")).toString() +
                                    u':' +
                                    list->ADO_MultiList->valueAt(row, QStringLiteral("Debris")).toString();
                if (list->ADO_MultiList->recordCount() == 0)
                    list->reject();
                else
                    list->AclOk->trigger();
            });
            ClrBaseRequest request;
            request.BaseKind = 1013;
            request.DocumentKind = 1169;
            request.DocumentDate = date;
            return source->fChooseRows(session.mainWindow.get(), request);
        };
        QStringList offered;
        QVERIFY(choose(QStringLiteral("1403/02/04"), &offered).isEmpty());
        QCOMPARE(offered, QStringList());
        const QList<QVariantMap> chosen = choose(QStringLiteral("1403/02/10"), &offered);
        QCOMPARE(offered, QStringList{QStringLiteral("2012:12.000")});
        QCOMPARE(chosen.size(), 1);
        QStringList carried;
        for (const char *field : {"drecno", "rndcostcenter", "dcodecostcenter", "dnamecostcenter",
                                  "rndproject", "dcodeproject", "dnameproject", "indexadvert"})
            carried << chosen.first().value(QLatin1String(field)).toString();
        QCOMPARE(carried.join(u' '), QStringLiteral("9300 40 CC4 برش 45 PR4 طرح برش 1013"));
    }

    // «صدور اسناد انبار» on the confirmed purchase opens the window; the products and the materials are the
    // service tree's, the receipt and the issue are issued once, and the window then shows them issued. A
    // window opened before the issue is refused when it issues again.
    void issuedFromThePurchaseWindow()
    {
        {
            TForm_Buy_BuyDocuments window(session.mainWindow.get());
            QVERIFY(window.pManageForm(1014));
            window.show();
            window.vTag = 1;
            window.ADO_HeadDocument.locate({QStringLiteral("RecNo")}, {vRecNo});
            window.AclSearchExecute();
            QAction *action = window.findChild<QAction *>(QStringLiteral("AclCellarDocuments"));
            QVERIFY(action && action->isVisible() && action->isEnabled());
            action->trigger();
            QCOMPARE(ScriptedResponder::shownSummaries(),
                     QStringList{QStringLiteral("Form: محصولات و مصارف")});
            // Editing, the action is not offered.
            window.AclEdit->trigger();
            QVERIFY(!action->isEnabled());
            window.AclUndo->trigger();
        }
        ScriptedResponder::clear();
        const auto stale = BuyContractorProducts::fForm(vRecNo, nullptr);
        {
            const auto form = BuyContractorProducts::fForm(vRecNo, nullptr);
            form->show();
            QVERIFY(fFits(*form));
            QCOMPARE(fShownMessages(), QStringList());
            QCOMPARE(form->vRNCellar, 501);
            QCOMPARE(form->MyDBGrid_ListCellar->rowCount(), 1);
            QCOMPARE(fRowTexts(form->MyDBGrid_ListCellar, 0),
                     QStringLiteral("2012|مهره|عدد|10|بسته نمونه|1"));
            QCOMPARE(form->MyDBGrid_Exportation->rowCount(), 1);
            QCOMPARE(form->MyDBGrid_Exportation->item(0, TForm_Clr_DocumentProductAndUse::pcCode)->text(),
                     QStringLiteral("4011"));
            QCOMPARE(form->MyDBGrid_Exportation->item(0, TForm_Clr_DocumentProductAndUse::pcValue)->text(),
                     QStringLiteral("4"));
            QCOMPARE(
                form->MyDBGrid_Exportation->item(0, TForm_Clr_DocumentProductAndUse::pcSecScruple)->text(),
                QStringLiteral("بسته نمونه"));
            QCOMPARE(form->MyDBGrid_Exportation->item(0, TForm_Clr_DocumentProductAndUse::pcSecValue)->text(),
                     QStringLiteral("8"));
            // Typed in the second unit, the quantity is its own.
            auto *unit = qobject_cast<QComboBox *>(
                form->MyDBGrid_Exportation->cellWidget(0, TForm_Clr_DocumentProductAndUse::pcScruple));
            QVERIFY(unit && unit->count() == 2);
            unit->setCurrentIndex(1);
            QCOMPARE(form->MyDBGrid_Exportation->item(0, TForm_Clr_DocumentProductAndUse::pcSecValue)->text(),
                     QStringLiteral("4"));
            unit->setCurrentIndex(0);
            QCOMPARE(form->MyDBGrid_WasterContractor->rowCount(), 1);
            QCOMPARE(
                form->MyDBGrid_WasterContractor->item(0, TForm_Clr_DocumentProductAndUse::wcValue)->text(),
                QStringLiteral("8"));
            QCOMPARE(form->ComboBox_CellarPro->findData(503), -1);
            form->ComboBox_CellarPro->setCurrentIndex(form->ComboBox_CellarPro->findData(502));
            form->pApplyCellar();
            QVERIFY(form->AclDocumentExecute());
            QCOMPARE(fShownMessages().value(0).count(QStringLiteral("صادر شد.*")), 2);
        }
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT string_agg(DIndexDocument || '@' || DRNCellar || ':' || RNObject || '=' || "
                     "trim_scale(Value) || '^' || IndexAdvert, ' ' ORDER BY DIndexDocument) FROM "
                     "Tbl_Clr_DetailDocument WHERE DIndexDocument IN (1005, 1121)")),
                 QStringLiteral("1005@502:11=4^1014 1121@501:12=8^1005"));
        const auto again = BuyContractorProducts::fForm(vRecNo, nullptr);
        QVERIFY(again->vIssued);
        QCOMPARE(again->MyDBGrid_Exportation->rowCount(), 1);
        QCOMPARE(
            again->MyDBGrid_Exportation->item(0, TForm_Clr_DocumentProductAndUse::pcDocumentNo)->text(),
            fValue(QStringLiteral("SELECT DocumentNo FROM Tbl_Clr_HeadDocument WHERE IndexDocument = 1005")));
        QCOMPARE(fRowTexts(again->MyDBGrid_ListCellar, 0), QStringLiteral("2012|مهره|عدد|2|بسته نمونه|0.2"));
        QCOMPARE(again->MyDBGrid_WasterContractor->rowCount(), 1);
        QCOMPARE(again->MyDBGrid_WasterContractor->item(0, TForm_Clr_DocumentProductAndUse::wcCellar)->text(),
                 QStringLiteral("انبار 501"));
        QVERIFY(!again->Button_Document->isEnabled());
        // The receipt's attribute text shows with its product; the prints and the export read the products,
        // the comparisons against the stock of their warehouse (the 4 just received).
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Clr_DetailDocument SET SerialObject = 'رنگ: سفید' WHERE "
                                    "DIndexDocument = 1005")));
        const auto shown = BuyContractorProducts::fForm(vRecNo, nullptr);
        QCOMPARE(shown->MyDBGrid_Exportation->item(0, TForm_Clr_DocumentProductAndUse::pcSerial)->text(),
                 QStringLiteral("رنگ: سفید"));
        QCOMPARE(
            fValue(QStringLiteral("SELECT string_agg(concat_ws(':', CodeObject, Value, Stock, SerialObject), "
                                  "' ') ") +
                       ProductAndUseData::fProductsSource(),
                   {shown->fProductsJson(), 1}),
            QStringLiteral("4011:4:4:رنگ: سفید"));
        ScriptedResponder::clear();
        shown->pPrint(2, 0);
        shown->pPrint(2, 1);
        shown->findChild<QPushButton *>(QStringLiteral("AclExport"))->click();
        QCOMPARE(ScriptedResponder::shownSummaries(),
                 (QStringList{QStringLiteral("Preview: Rep_Clr_CountObject.fr3"),
                              QStringLiteral("Preview: Rep_Clr_CountFull.fr3"),
                              QStringLiteral("Form: ارسال اطلاعات به")}));
        ScriptedResponder::clear();
        stale->ComboBox_CellarPro->setCurrentIndex(stale->ComboBox_CellarPro->findData(502));
        stale->pApplyCellar();
        QVERIFY(!stale->AclDocumentExecute());
        QVERIFY2(fShownMessages().value(0).endsWith(QStringLiteral(" براي اين فاکتور قبلا صادر گرديده است.")),
                 qPrintable(fShownMessages().join(u'|')));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Clr_HeadDocument WHERE IndexDocument IN "
                                       "(1004, 1005, 1121)")),
                 QStringLiteral("2"));
    }
};

QTEST_MAIN(tst_BuyContractorWindow)
#include "tst_buycontractorwindow.moc"
