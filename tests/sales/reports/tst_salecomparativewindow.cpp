#include "../documents/SaleWindowSession.h"
#include "AdministratorSession.h"
#include "TestDatabase.h"
#include "UserRoles.h"
#include "XlsxCheck.h"
#include "controls/MyEdit.h"
#include "controls/NavBar.h"
#include "controls/Unit_FiscalPeriod.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "forms/ScriptedResponder.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_Main_ExportToChart.h"
#include "reports/Unit_Sal_Filter.h"
#include "reports/Unit_Sal_ReportCollation.h"
#include "shell/Unit_Main_MenuFrame.h"

#include <QAction>
#include <QCheckBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QListWidget>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

using namespace UserRoles;

// The comparative sales report's two windows as a new installation's first administrator uses them: the
// menu item, the priorities, the filter's pages and choices, and a run whose lines and columns go to the
// export. Company 1: invoice form 3002 and pro-forma 3001, customers 7 and 9, goods 1 and service 1 (one
// number, two kinds), documents 1 (1403/01/10, customer 7, goods 2 x 100) and 2 (1403/02/05, customer 9,
// service 3 x 10) in warehouse 500, which the administrator may view.
class tst_SaleComparativeWindow : public QObject
{
    Q_OBJECT

    AdministratorSession session;

    static QString names(const QListWidget *list)
    {
        QStringList texts;
        for (int row = 0; row < list->count(); ++row)
            texts << QString::number(list->item(row)->data(Qt::UserRole).toInt());
        return texts.join(u',');
    }

    // The report window with the items chosen in that order.
    static void choose(TForm_Sal_ReportCollation &form, const QList<int> &items)
    {
        for (int item : items) {
            for (int row = 0; row < form.CDS_Right->count(); ++row)
                if (form.CDS_Right->item(row)->data(Qt::UserRole).toInt() == item)
                    form.CDS_Right->setCurrentRow(row);
            form.ToolButton_Add->trigger();
        }
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(SaleWindowSession::fOpenAsAdministrator(session));
        QVERIFY(fRunAsSteps(
            QStringLiteral(
                "INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, FiscalYear, StartFiscalYear, "
                "EndFiscalYear)"
                " VALUES (902, 1, '1403', '1403/01/01', '1403/12/30') ON CONFLICT DO NOTHING;"
                "INSERT INTO Sal.Tbl_DefineForm (Company, RecNo, FormCode, FormName, IndexKind, "
                "IndexSpecial, "
                "CostCenter, Cellar, Amount) VALUES (1, 11, '011', 'فاکتور فروش', 3002, 2, 0, 1, 1),"
                " (1, 12, '012', 'پيش فاکتور', 3001, 1, 0, 1, 1);"
                "INSERT INTO Sal.Tbl_DefineProcess (Company, RecNo, ProcessCode, ProcessName, IsActive)"
                " VALUES (1, 1, '001', 'فروش نقدی', 1);"
                "INSERT INTO Sal.Tbl_DefineCustomer (Company, RecNo, CustomerCode, IsActive, IndexClass) "
                "VALUES"
                " (1, 7, '000007', 1, 1), (1, 9, '000009', 1, 1);"
                "INSERT INTO Tbl_Clr_DefineCellar (RecNo, Company, CodeCellar, NameCellar, Active, IsAmani) "
                "VALUES"
                " (500, 1, '500', 'فروش', 1, 0);"
                "INSERT INTO Tbl_Clr_PermissionCellar (RecNo, Company, RNCellar, UserID, ViewDocument, "
                "InsertDocument, Active) VALUES (61, 1, 500, %1, 1, 1, 1);"
                "INSERT INTO Tbl_Clr_DefineObject (RecNo, Company, CodeObject, NameObject, RNScruple) VALUES"
                " (1, 1, '1001', 'پیچ', 101);"
                "INSERT INTO Sal.Tbl_DefineService (Company, RecNo, ServiceCode, ServiceName) VALUES"
                " (1, 1, '2001', 'نصب');"
                "INSERT INTO Sal.Tbl_HeadDocument (Company, RecNo, FiscalYear, DocumentNo, IndexDocument,"
                " DocumentDate, RefForm, RefProcess, RefCustomer, RefCellar, IndexStatus) VALUES"
                " (1, 100, '1403/01/01', 1, 3002, '1403/01/10', 11, 1, 7, 500, 1),"
                " (1, 101, '1403/01/01', 2, 3002, '1403/02/05', 11, 1, 9, 500, 2);"
                "INSERT INTO Sal.Tbl_DetailDocument (Company, DRecNo, RefRecNo, Row, KindOfService, "
                "RNObject, Qty,"
                " PriQty, Rate, DIndexStatus) VALUES (1, 1, 100, 1, 1, 1, 2, 2, 100, 1),"
                " (1, 2, 101, 1, 2, 1, 3, 3, 10, 2);")
                .arg(Session.UserCode)));
        Session.FiscalYearName = QStringLiteral("1403");
    }

    void init() { ScriptedResponder::clear(); }

    void cleanupTestCase() { session.pClose(); }

    void menuItem()
    {
        session.mainWindow->fModuleAction(QStringLiteral("PopupMenu_Sale"))->trigger();
        TNavBar *bar = session.mainWindow->fFrame(QStringLiteral("TFrame_Sal_Main"))->NavBar;
        auto *link = bar->findChild<TNavBarItem *>(QStringLiteral("NavBar_Item_ReportCollection"));
        QVERIFY(link && !link->isHidden());
        link->click();
        QCOMPARE(ScriptedResponder::shownSummaries(),
                 QStringList{QStringLiteral("Form: گزارش مقايسه اي فروش")});
    }

    void windowsFit()
    {
        TForm_Sal_ReportCollation form(session.mainWindow.get());
        form.show();
        QVERIFY(form.width() <= 1366 && form.height() <= 768);
        QCOMPARE(form.MyEdit_StartNo->text(), QStringLiteral("1"));
        QCOMPARE(form.MyEdit_EndNo->text(), QStringLiteral("2"));
        choose(form, {4, 6});
        std::unique_ptr<TForm_Sal_Filter> filter = form.fNewFilter();
        QVERIFY(filter);
        filter->show();
        QVERIFY(filter->width() <= 1366 && filter->height() <= 768);
        QVERIFY(filter->minimumSizeHint().width() <= 1366 && filter->minimumSizeHint().height() <= 768);
    }

    // A chosen value removed goes from its list alone, and the last one gone unmarks the list.
    void chosenRemoved()
    {
        TForm_Sal_ReportCollation form(session.mainWindow.get());
        choose(form, {6});
        std::unique_ptr<TForm_Sal_Filter> filter = form.fNewFilter();
        DataSet *items = filter->fList(8);
        items->first();
        filter->pAdd(8);
        items->last();
        filter->pAdd(8);
        DataSet *chosen = filter->fChosen(8);
        QCOMPARE(chosen->recordCount(), 2);
        // The goods' page is the last node, after the two fixed pages and the users'.
        const int goods = filter->TreeView_ItemsFilter->topLevelItemCount() - 1;
        const QString kept = chosen->valueAt(1, QStringLiteral("RecNo")).toString();
        chosen->first();
        filter->pRemove(8);
        QCOMPARE(chosen->recordCount(), 1);
        QCOMPARE(chosen->value(QStringLiteral("RecNo")).toString(), kept);
        QVERIFY(filter->fMarked(goods));
        filter->pRemove(8);
        QVERIFY(chosen->isEmpty());
        QVERIFY(!filter->fMarked(goods));
        QCOMPARE(ScriptedResponder::shownTexts(), QStringList());
    }

    // The chosen list keeps the order of choice and moves; the other its number order.
    void priorities()
    {
        TForm_Sal_ReportCollation form(session.mainWindow.get());
        choose(form, {12, 1, 7});
        QCOMPARE(names(form.CDS_Left), QStringLiteral("12,1,7"));
        form.CDS_Left->setCurrentRow(0);
        form.ToolButton_MoveUp->trigger();
        QCOMPARE(names(form.CDS_Left), QStringLiteral("12,1,7"));
        form.CDS_Left->setCurrentRow(2);
        form.ToolButton_MoveDown->trigger();
        QCOMPARE(names(form.CDS_Left), QStringLiteral("12,1,7"));
        form.ToolButton_MoveUp->trigger();
        QCOMPARE(names(form.CDS_Left), QStringLiteral("12,7,1"));
        form.CDS_Left->setCurrentRow(0);
        form.ToolButton5->trigger();
        QCOMPARE(names(form.CDS_Left), QStringLiteral("7,1"));
        QVERIFY(names(form.CDS_Right).startsWith(QStringLiteral("2,3,4,5,6,8,9,10,11,12,13")));
        // Items without a value list add no node: the four fixed ones only.
        choose(form, {12});
        std::unique_ptr<TForm_Sal_Filter> filter = form.fNewFilter();
        QVERIFY(filter);
        QCOMPARE(filter->TreeView_ItemsFilter->topLevelItemCount(), 4);
        QCOMPARE(filter->vPriority, QStringLiteral("7,1,12"));
        QCOMPARE(filter->vNamePriority, QStringLiteral("عوامل->مرور فروش->اسناد"));
        form.ToolButton10->trigger();
        QCOMPARE(form.CDS_Left->count(), 0);
        QVERIFY(!form.ToolButton_MoveUp->isEnabled());
        QVERIFY(!form.fNewFilter());
        QCOMPARE(ScriptedResponder::shownTexts(),
                 QStringList{QStringLiteral("لطفا اولویت ها را وارد کنيد.")});
    }

    // Void stands alone; the default page admits temporary and confirmed lines of sale invoices.
    void statusBoxes_data()
    {
        QTest::addColumn<QString>("clicks");
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("marked");
        QTest::newRow("default") << ""
                                 << "[1,2]" << false;
        QTest::newRow("void") << "Void"
                              << "[3]" << true;
        QTest::newRow("void, then closed") << "Void,Closed"
                                           << "[4]" << true;
        QTest::newRow("none") << "Temporary,Confirmed"
                              << "[]" << true;
    }
    void statusBoxes()
    {
        QFETCH(QString, clicks);
        QFETCH(QString, status);
        QFETCH(bool, marked);
        TForm_Sal_ReportCollation form(session.mainWindow.get());
        choose(form, {1});
        std::unique_ptr<TForm_Sal_Filter> filter = form.fNewFilter();
        for (const QString &name : clicks.split(u',', Qt::SkipEmptyParts))
            filter->findChild<QCheckBox *>(QStringLiteral("CheckBox_") + name)->click();
        QCOMPARE(QString::fromUtf8(QJsonDocument(filter->fFilter().value(QStringLiteral("Status")).toArray())
                                       .toJson(QJsonDocument::Compact)),
                 status);
        QCOMPARE(filter->fMarked(0), marked);
        QCOMPARE(filter->fFilter().value(QStringLiteral("Kinds")).toArray(), QJsonArray({3002}));
    }

    // A value chosen twice is kept once; a goods item and a service of one number are two values; the
    // run's lines and period columns are what the export takes.
    void chooseAndRun()
    {
        TForm_Sal_ReportCollation form(session.mainWindow.get());
        choose(form, {4, 6});
        std::unique_ptr<TForm_Sal_Filter> filter = form.fNewFilter();
        QCOMPARE(filter->TreeView_ItemsFilter->topLevelItemCount(), 6);
        DataSet *customers = filter->fList(6);
        QVERIFY(customers && customers->locate({QStringLiteral("Code")}, {QStringLiteral("000007")}));
        filter->pAdd(6);
        filter->pAdd(6);
        QCOMPARE(filter->fChosen(6)->recordCount(), 1);
        DataSet *items = filter->fList(8);
        QCOMPARE(items->recordCount(), 2);
        items->first();
        filter->pAdd(8);
        items->last();
        filter->pAdd(8);
        QCOMPARE(filter->fChosen(8)->recordCount(), 2);
        QVERIFY(filter->fMarked(5));
        QCOMPARE(QString::fromUtf8(QJsonDocument(filter->fFilter()).toJson(QJsonDocument::Compact)),
                 QStringLiteral(
                     "{\"Customers\":[7],\"Items\":[\"1-1\",\"1-2\"],\"Kinds\":[3002],\"Status\":[1,2]}"));
        QVERIFY(filter->fRun());
        DataSet *rows = filter->ADO_ReportCollation;
        QCOMPARE(rows->recordCount(), 2);
        rows->first();
        QCOMPARE(rows->value(QStringLiteral("Depth")).toInt(), 1);
        rows->next();
        QCOMPARE(rows->asString(QStringLiteral("DesField")), QStringLiteral("نامشخص -> پیچ"));
        QCOMPARE(rows->value(QStringLiteral("Col1")).toString().toDouble(), 200.0);
        filter->AclClearExecute();
        QCOMPARE(filter->fChosen(6)->recordCount(), 0);
        QVERIFY(!filter->fMarked(5));
        filter->AclExcelExportExecute();
        QCOMPARE(ScriptedResponder::shownSummaries(), QStringList{QStringLiteral("Form: ارسال اطلاعات به")});
    }

    // The month columns go out under their captions with the lines' figures; openpyxl reads them back.
    void exportWorkbook()
    {
        TForm_Sal_ReportCollation form(session.mainWindow.get());
        choose(form, {4});
        std::unique_ptr<TForm_Sal_Filter> filter = form.fNewFilter();
        filter->vStartDate = QStringLiteral("1403/01/01");
        filter->vEndDate = QStringLiteral("1403/02/31");
        QVERIFY(filter->fRun());
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("collation.xlsx"));
        {
            TForm_Main_ExportTo exporter;
            exporter.vShowExcel = false;
            exporter.AddFieldToLisBox(filter->ADO_ReportCollation, filter->MyDBGrid_ReportUnderCollation,
                                      filter->fTitle(), QStringLiteral("گزارش مقایسه ای"));
            exporter.MyEdit_PathFileName->setText(path);
            QCOMPARE(exporter.AclExportToExcelExecute(), path);
        }
        const QJsonObject sheet = XlsxCheck::fSheet(XlsxCheck::fReadBack(path), 0);
        QCOMPARE(sheet.value(QStringLiteral("name")).toString(), QStringLiteral("گزارش مقایسه ای"));
        QStringList cells;
        const QJsonObject all = sheet.value(QStringLiteral("cells")).toObject();
        for (auto c = all.begin(); c != all.end(); ++c)
            cells << c.value().toObject().value(QStringLiteral("v")).toVariant().toString();
        for (const QString &shown :
             {QStringLiteral("شرح"), QStringLiteral("فروردین1403"), QStringLiteral("اردیبهشت1403"),
              QStringLiteral("200"), QStringLiteral("30"), QStringLiteral("گزارشات مقایسه ای فروش (مشتري)")})
            QVERIFY2(cells.contains(shown), qPrintable(shown));
    }

    // The chart reads the run again; an error of a run is shown.
    void chartAndErrors()
    {
        TForm_Sal_ReportCollation form(session.mainWindow.get());
        choose(form, {1});
        std::unique_ptr<TForm_Sal_Filter> filter = form.fNewFilter();
        filter->AclExportToChartExecute();
        QCOMPARE(ScriptedResponder::shownSummaries().size(), 1);
        QVERIFY(ScriptedResponder::shownSummaries().at(0).startsWith(QStringLiteral("Form: ")));
        ScriptedResponder::clear();
        filter->vEndDate = QStringLiteral("1402/01/01");
        QVERIFY(!filter->fRun());
        QStringList told;
        for (const ShownDialog &dialog : ScriptedResponder::shown())
            told << dialog.text + u' ' + dialog.detail;
        QVERIFY2(told.join(u' ').contains(QStringLiteral("تاریخ شروع از تاریخ پایان بزرگتر است")),
                 qPrintable(told.join(u' ')));
    }

    // By number, the dates handed to the filter are the documents'; by date, the numbers follow the dates.
    void periodByNumber()
    {
        TForm_Sal_ReportCollation form(session.mainWindow.get());
        choose(form, {1});
        form.RadioButton_Number->setChecked(true);
        form.MyEdit_StartNo->setText(QStringLiteral("2"));
        form.MyEdit_EndNo->setText(QStringLiteral("2"));
        std::unique_ptr<TForm_Sal_Filter> filter = form.fNewFilter();
        QCOMPARE(filter->vStartDate, QStringLiteral("1403/02/05"));
        QCOMPARE(filter->vEndDate, QStringLiteral("1403/02/05"));
        form.RadioButton_Date->setChecked(true);
        form.vPeriod->MyEdit_StartDate->setText(QStringLiteral("1403/01/15"));
        form.vPeriod->MyEdit_EndDate->setText(QStringLiteral("1403/03/01"));
        filter = form.fNewFilter();
        QCOMPARE(form.MyEdit_StartNo->text(), QStringLiteral("2"));
        QCOMPARE(form.MyEdit_EndNo->text(), QStringLiteral("2"));
        QCOMPARE(filter->vStartDate, QStringLiteral("1403/01/15"));
    }
};

QTEST_MAIN(tst_SaleComparativeWindow)
#include "tst_salecomparativewindow.moc"
