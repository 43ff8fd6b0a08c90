#include "AdministratorSession.h"
#include "FormMessages.h"
#include "ListAnswer.h"
#include "ReportWindowYear.h"
#include "Unit_Acc_Module.h"
#include "Unit_Buy_Module.h"
#include "Unit_Clr_Module.h"
#include "Unit_Por_Module.h"
#include "Unit_Sal_Module.h"
#include "UserRoles.h"
#include "controls/MyDBGrid.h"
#include "dailyreports/Unit_Por_DailyReport.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "definitions/Unit_Main_Definitions.h"
#include "session/Unit_Main_Administration.h"
#include "session/Unit_Main_Dictionary.h"
#include "shell/Unit_Main_MenuFrame.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

using namespace UserRoles;

// A project's production report as a new installation's first administrator enters it: the station's
// products, each bringing the station's project as its activity row, saved with no times, confirmed and
// turned into the warehouse's receipt, which the stock card then shows; the daily report window keeps to
// its own reports.
class tst_ProjectReportWindow : public QObject
{
    Q_OBJECT

    AdministratorSession session;

    static void pChoose(QComboBox *box, int key)
    {
        const int index = box->findData(key);
        QVERIFY2(index >= 0, qPrintable(box->objectName()));
        box->setCurrentIndex(index);
    }

    static int fListRows(TForm_Por_DailyReport &form)
    {
        form.PageControl->setCurrentIndex(1);
        form.PageControl->setCurrentIndex(0);
        return form.ADO_List.recordCount();
    }

private Q_SLOTS:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        pRegisterAdministrationForms();
        pRegisterDictionaryForms();
        pRegisterDefinitionForms();
        pRegisterAccountingModule();
        pRegisterWarehouseModule();
        pRegisterSalesModule();
        pRegisterPurchasingModule();
        pRegisterProductionModule();
        QVERIFY(session.fOpen());
        pReportWindowYear();
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Main.Tbl_SystemManager (Company, ClrLenKind) VALUES (1, 1)"
            " ON CONFLICT (Company) DO UPDATE SET ClrLenKind = 1;"
            "INSERT INTO Tbl_Clr_DefineObject (RecNo, Company, CodeObject, NameObject, RNScruple)"
            " VALUES (40, 1, '4040', 'تیر', 101), (41, 1, '4041', 'ستون', 101);"
            "INSERT INTO Tbl_Clr_DefineCellarKind (RecNo, Company, CodeKind, NameKind, IsAllCellar)"
            " VALUES (4, 1, '4', 'محصول', 0);"
            "INSERT INTO Tbl_Acc_DefineCostCenter (Company, RecNo, CodeCostCenter, NameCostCenter, "
            "IndexTypeCostCenter) VALUES (1, 4, '401', 'قالب بندی', 0), (1, 5, '402', 'بتن ریزی', 0);"
            "INSERT INTO Tbl_Acc_DefineProject (Company, RecNo, CodeProject, NameProject) VALUES"
            " (1, 12, '612', 'پل'), (1, 15, '615', 'سد');"
            "INSERT INTO Tbl_Por_ProductionActivity (RecNo, Company, CodeActivity, NameActivity, RNObject, "
            "KindOfService) VALUES (70, 1, '1', 'قطعات بتنی', 40, 1);"
            "INSERT INTO Tbl_Por_ProductionLineStation (RowID, Company, ParentKind, RefDRecNo, RNCostCenter)"
            " VALUES (80, 1, 2, 70, 4), (81, 1, 2, 70, 5);"
            "INSERT INTO Tbl_Por_StationProducts (Company, RefDRecNo, ProductType, RNProduct) VALUES"
            " (1, 80, 1, 40), (1, 81, 1, 41);"
            "INSERT INTO Tbl_Por_ProjectObjectStandard (Company, RefRecNo, Row, RNProject) VALUES"
            " (1, 80, 1, 12), (1, 80, 2, 15);"
            "INSERT INTO Tbl_Clr_DefineCellar (RecNo, Company, CodeCellar, NameCellar, CodeFormal, "
            "AllowNegative) VALUES (502, 1, '502', 'انبار قطعات', '502', 0);"
            "INSERT INTO Tbl_Clr_CellarKind (RecNo, Company, RefCellar, RefKind) VALUES (502, 1, 502, 4);"
            "INSERT INTO Tbl_Clr_PermissionCellar (RecNo, Company, RNCellar, UserID, ViewDocument, "
            "InsertDocument, ConfValue, NotConfValue) VALUES (502, 1, 502, 1, 1, 1, 1, 1);"
            "UPDATE Tbl_Clr_SetupDocuments SET KindCellar = '1,2,3,4,5,6,7,8' WHERE Company = 1"
            " AND IndexKind = 1005;")));
    }

    void cleanupTestCase() { session.pClose(); }

    // The production menu offers the window to the first administrator, who holds every right of its steps.
    void menuOpensTheWindow()
    {
        QString target;
        for (const MenuGroup &group : ModuleMenus::fGroups(QStringLiteral("TFrame_Por_Main")))
            for (const MenuItem &item : group.items)
                if (item.target == QLatin1String("TForm_Por_DailyReportProject") && fMenuItemAvailable(item))
                    target = item.target;
        QCOMPARE(target, QStringLiteral("TForm_Por_DailyReportProject"));
        const RegisteredForm made = Registry::fCreateForm(target, nullptr);
        QVERIFY(made.form);
        QCOMPARE(made.caption, QStringLiteral("گزارش کارکرد تولید پروژه ای"));
        delete made.form;
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(StateIndex::text, ' ' ORDER BY StateIndex) FROM "
                                       "Tbl_Main_DefineAccessUser WHERE Company = 1 AND UserID = 1 AND "
                                       "StateIndex BETWEEN 7245 AND 7251")),
                 QStringLiteral("7245 7246 7247 7248 7249 7250 7251"));
    }

    // No shift, times or consumption; the products' grid without a method, the activities shown only; the
    // window fits a 1366x768 screen, and there its products' grid shows several rows.
    void layoutOfAProjectReport()
    {
        // In the program's own font.
        const QFont font = QApplication::font();
        const auto restore = qScopeGuard([&] { QApplication::setFont(font); });
        QApplication::setFont(QFont(QStringLiteral("Noto Sans Arabic"), 10));
        TForm_Por_DailyReportProject form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        for (QWidget *hidden : std::initializer_list<QWidget *>{
                 form.Combo_Shift, form.Combo_CellarUse, form.Combo_CellarService, form.Label_Times,
                 form.Grid_Waster, form.Combo_Material, form.Combo_Project, form.Combo_Product})
            QVERIFY2(!hidden->isVisible(), qPrintable(hidden->metaObject()->className()));
        QVERIFY(form.Grid_Activities->isVisible() && form.Combo_CellarPro->isVisible());
        QVERIFY(form.Grid_Products->isColumnHidden(1));
        QVERIFY(form.frameGeometry().width() <= 1366 && form.frameGeometry().height() <= 768);
        QVERIFY(form.minimumSizeHint().width() <= 1366 && form.minimumSizeHint().height() <= 736);
        const int rowHeight = form.Grid_Products->verticalHeader()->defaultSectionSize();
        QVERIFY2(form.Grid_Products->viewport()->height() >= 5 * rowHeight,
                 qPrintable(QStringLiteral("%1 of rows %2 high")
                                .arg(form.Grid_Products->viewport()->height())
                                .arg(rowHeight)));
    }

    // A product of the station whose standard activities are projects 12 and 15 comes with one activity row
    // of project 15; a station without standard activities lists its products with no project.
    void productBringsItsStationsProject()
    {
        TForm_Por_DailyReportProject form;
        pChoose(form.Combo_Activity, 70);
        pChoose(form.Combo_Station, 4);
        QStringList offered;
        pAnswerNextList([&offered](TForm_MultiList &list) {
            offered << list.StaticText_Title->text() << fListColumn(list, QStringLiteral("CodeObject"))
                    << fListColumn(list, QStringLiteral("CodeProject"));
            return true;
        });
        form.pAddProduct();
        QCOMPARE(offered, (QStringList{QStringLiteral("لیست محصولات"), QStringLiteral("4040"),
                                       QStringLiteral("615")}));
        QCOMPARE(form.Grid_Activities->rowCount(), 1);
        QCOMPARE(form.Grid_Activities->item(0, 0)->text(), QStringLiteral("615 - سد"));
        pChoose(form.Combo_Station, 5);
        pAnswerNextList([](TForm_MultiList &) { return true; });
        form.pAddProduct();
        QCOMPARE(form.Grid_Products->rowCount(), 2);
        QCOMPARE(form.Grid_Products->item(1, 0)->text(), QStringLiteral("4041 - ستون"));
        form.Grid_Products->setCurrentCell(1, 2);
        QCOMPARE(form.Grid_Activities->rowCount(), 0);
        // Leaving the list takes nothing.
        pAnswerNextList([](TForm_MultiList &) { return false; });
        form.pAddProduct();
        QCOMPARE(form.Grid_Products->rowCount(), 2);
    }

    // Several products marked in the list are taken at once, each with its own activity row of the
    // station's project.
    void severalProductsTakenAtOnce()
    {
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Por_StationProducts (Company, RefDRecNo, ProductType, "
                                    "RNProduct) VALUES (1, 80, 1, 41)")));
        TForm_Por_DailyReportProject form;
        pChoose(form.Combo_Activity, 70);
        pChoose(form.Combo_Station, 4);
        pAnswerNextList([](TForm_MultiList &list) {
            list.AclSelectAll->trigger();
            return true;
        });
        form.pAddProduct();
        QVERIFY(
            fRun(QStringLiteral("DELETE FROM Tbl_Por_StationProducts WHERE Company = 1 AND RefDRecNo = 80 "
                                "AND RNProduct = 41")));
        QCOMPARE(form.Grid_Products->rowCount(), 2);
        for (int row = 0; row < 2; ++row) {
            form.Grid_Products->setCurrentCell(row, 2);
            QCOMPARE(form.Grid_Activities->rowCount(), 1);
            QCOMPARE(form.Grid_Activities->item(0, 0)->text(), QStringLiteral("615 - سد"));
        }
    }

    // Entered, saved without any time, confirmed and issued: the report shows as confirmed, the stock card
    // holds the receipt, a second press issues and says nothing, and the daily report window does not list
    // it.
    void aProjectReportReachesTheStockCard()
    {
        TForm_Por_DailyReportProject form;
        form.Edit_ReportDate->setText(QStringLiteral("1403/02/10"));
        pChoose(form.Combo_Activity, 70);
        pChoose(form.Combo_Station, 4);
        pAnswerNextList([](TForm_MultiList &) { return true; });
        form.pAddProduct();
        form.Grid_Products->item(0, 2)->setText(QStringLiteral("10"));
        form.Grid_Products->item(0, 3)->setText(QStringLiteral("8"));
        QVERIFY2(form.fSave(), qPrintable(fShownMessages().join(u'|')));
        QCOMPARE(form.Edit_ReportNo->text(), QStringLiteral("1"));
        QCOMPARE(form.Grid_Activities->rowCount(), 1);
        QVERIFY(form.fConfirm(true));
        QCOMPARE(form.vStatus, 2);
        pChoose(form.Combo_CellarPro, 502);
        QVERIFY2(form.fWarehouseDocuments(), qPrintable(fShownMessages().join(u'|')));
        QVERIFY(fShownMessages().last().contains(QStringLiteral("سند رسید محصول انبار با شماره")));
        QString card;
        QCOMPARE(fUserMessage(QStringLiteral("SELECT string_agg(IndexKind || ':' || "
                                             "trim_scale(coalesce(ImportPriValue, 0)), ' ') FROM "
                                             "Clr.Fun_CardexValue(40, 0, 0, ?, ?)"),
                              {Session.FiscalYearStart, Session.FiscalYearEnd}, &card),
                 QString());
        QCOMPARE(card, QStringLiteral("1005:8"));
        const qsizetype shown = fShownMessages().size();
        QVERIFY(!form.fWarehouseDocuments());
        QCOMPARE(fShownMessages().size(), shown);
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Clr_HeadDocument")), QStringLiteral("1"));
        QCOMPARE(fListRows(form), 1);
        TForm_Por_DailyReport daily;
        QCOMPARE(fListRows(daily), 0);
        // The daily window does not show the project report by its key either.
        daily.pManageForm(form.vRecNo);
        QCOMPARE(daily.vRecNo, 0);
    }
};

QTEST_MAIN(tst_ProjectReportWindow)
#include "tst_projectreportwindow.moc"
