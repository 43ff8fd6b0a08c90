#include "AdministratorSession.h"
#include "FormMessages.h"
#include "PdfText.h"
#include "TestDatabase.h"
#include "Unit_Acc_Module.h"
#include "Unit_Buy_Module.h"
#include "Unit_Clr_Module.h"
#include "Unit_Sal_Module.h"
#include "UserRoles.h"
#include "XlsxCheck.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/NavBar.h"
#include "controls/Unit_FiscalPeriod.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "definitions/Unit_Main_Definitions.h"
#include "forms/ScriptedResponder.h"
#include "forms/Unit_Main_ExportTo.h"
#include "reports/Unit_Buy_BuyPerusal.h"
#include "services/Unit_Buy_BuyDocuments.h"
#include "session/Unit_Main_Administration.h"
#include "session/Unit_Main_Dictionary.h"
#include "shell/Unit_Main.h"
#include "shell/Unit_Main_MenuFrame.h"
#include "trade/Unit_Sal_TradeRows.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace UserRoles;

namespace {

// A column of the review's rows as the grid shows them.
QString fReviewText(const TForm_Buy_BuyPerusal &review, const QString &field)
{
    QStringList rows;
    for (int r = 0; r < review.ADO_Report->recordCount(); ++r)
        rows << review.ADO_Report->valueAt(r, field).toString().remove(
            QRegularExpression(QStringLiteral("\\.0+$")));
    return rows.join(u',');
}

void pSelectRows(TForm_Buy_BuyPerusal &review, const QList<int> &rows)
{
    QItemSelectionModel *selection = review.MyDBGrid_Perusal->selectionModel();
    selection->clearSelection();
    for (int row : rows)
        selection->select(review.ADO_Report->index(row, 0),
                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
}
} // namespace

// The purchase review window for the first administrator: from the purchasing menu, its levels, drill and
// back, and the circulation of the chosen rows.
class tst_BuyReviewWindow : public QObject
{
    Q_OBJECT

    AdministratorSession session;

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
        Session.FiscalYearStart = QStringLiteral("1403/01/01");
        Session.FiscalYearEnd = QStringLiteral("1403/12/29");
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Sal.Tbl_DefineService (Company, RecNo, ServiceCode, ServiceName, RNScruple, Active)"
            " VALUES (1, 1, 'S1', 'نقاشی', 101, 1);"
            "INSERT INTO Tbl_Clr_DefineObject (RecNo, Company, CodeObject, NameObject, RNScruple, "
            "RNSecScruple,"
            " Each, Equal, TechnicalSpecs, NationalCode) VALUES (1, 1, 'G1', 'پیچ', 101, NULL, 0, 0, "
            "'فولادی', 'IR-77');"
            // Goods group 5 with the subgroup 6 of G1.
            "INSERT INTO Tbl_Clr_DefineGroupObject (RecNo, Company, RNChild, CodeGroup, NameGroup) VALUES"
            " (5, 1, 0, '1', 'ابزار'), (6, 1, 5, '11', 'پیچ ها');"
            "INSERT INTO Tbl_Clr_GroupObject (Company, RNObject, RNGroup) VALUES (1, 1, 6);"
            "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona)"
            " VALUES (1, 7, '7', 'فروشنده'), (1, 8, '8', 'فروشنده دیگر');")));
        QVERIFY(fRunAsSteps(QStringLiteral(
            "INSERT INTO Tbl_Clr_HeadDocument (Company, RecNo, DocumentNo, FiscalYear, DocumentDate, DayNo,"
            " IndexDocument, AutoPrice, IndexState, System, IndexBase, RNFormal) VALUES"
            " (1, 20, 1, '1403/01/01', '1403/03/01', 1, 1169, 0, 2, 0, 1000, 8);"
            "INSERT INTO Tbl_Clr_DetailDocument (Company, DRecNo, RefRecNo, Row, RNObject, KindOfService, "
            "PriValue,"
            " Value, DIndexDocument, DIndexState, RNDFormal) VALUES (1, 100, 20, 1, 1, 1, 4, 4, 1169, 2, 7),"
            " (1, 101, 20, 2, 1, 2, 1, 1, 1169, 2, 8);"
            "INSERT INTO Tbl_Clr_DetailPrice (Company, RecNo, RefRecNo, IndexKind, Tot, TotFactor) VALUES"
            " (1, 1000, 100, 2, 800, 800), (1, 1010, 101, 2, 300, 300);")));
        // A service purchase of S1 by the administrator.
        QVERIFY(
            fRun(QStringLiteral(
                     "SELECT Main.SP_SwitchRule(r, true) FROM unnest(ARRAY['Buy.Pricing', 'Buy.Posting', "
                     "'Buy.SystemDocument', 'Buy.ServiceStates', 'Buy.ServiceCancelConfirm']) r;"
                     "INSERT INTO Tbl_Buy_HeadDocument (Company, RecNo, FiscalYear, IndexDocument, "
                     "DocumentNo, DocumentDate,"
                     " IndexBase, RNFormal, IndexState, IssuantID, Selected) VALUES"
                     " (1, 10, '1403/01/01', 1013, 1, '1403/02/01', 1000, 8, 3, %1, 0);"
                     "INSERT INTO Tbl_Buy_DetailDocument (Company, DRecNo, RefRecNo, Row, RNService, Value, "
                     "PriValue,"
                     " RNDFormal, DIndexState, DIndexDocument) VALUES (1, 500, 10, 1, 1, 2, 2, 7, 3, 1013);"
                     "INSERT INTO Tbl_Buy_DetailPrice (Company, RecNo, RefRecNo, IndexKind, TotFactor) VALUES"
                     " (1, 5000, 500, 2, 450)")
                     .arg(Session.UserCode)));
    }

    void init() { ScriptedResponder::clear(); }

    void cleanupTestCase() { session.pClose(); }

    // The menu's item opens the review; it fits a small screen, the circulation too.
    void openedFromTheMenu()
    {
        session.mainWindow->fModuleAction(QStringLiteral("PopupMenu_Buy"))->trigger();
        TNavBar *bar = session.mainWindow->fFrame(QStringLiteral("TFrame_Buy_Main"))->NavBar;
        auto *link = bar->findChild<TNavBarItem *>(QStringLiteral("NavBar_Item_BuyPerusalService"));
        QVERIFY(link && !link->isHidden());
        link->click();
        QCOMPARE(ScriptedResponder::shownSummaries(), QStringList{QStringLiteral("Form: مرور خريد ")});
        TForm_Buy_BuyPerusal review;
        QVERIFY(review.width() <= 1366 && review.height() <= 768 - 32);
        // An opener that sets no mode (the pricing window) reviews the kinds ticked, as the foreign orders'
        // menu does; the purchasing menu's mode the purchase invoices whatever the boxes say.
        review.CheckBox_ReBuy->setChecked(false);
        QCOMPARE(review.fKinds(), (QList<int>{0, 1013, 1167, 1014, 1168, 1092}));
        review.vSystem = 1;
        QCOMPARE(review.fKinds(), (QList<int>{0, 1169, 1170}));
        TForm_Buy_BuyCircuit circuit;
        QVERIFY(circuit.width() <= 1366 && circuit.height() <= 768 - 32);
    }

    // The item review on show, a drill into sellers from the goods row, back to the items on that row, the
    // circulation of a row adding up to it; the totals line sums the rows shown.
    void drillAndBack()
    {
        TForm_Buy_BuyPerusal review(session.mainWindow.get());
        review.setProperty("vSystem", 1);
        review.setProperty("vNoModal", true);
        review.show();
        QVERIFY(review.GroupBox2->isHidden());
        QCOMPARE(fReviewText(review, QStringLiteral("Code")), QStringLiteral("G1,S1"));
        QCOMPARE(fReviewText(review, QStringLiteral("Amount")), QStringLiteral("800,300"));
        QVERIFY2(review.Label_Sums->text().contains(QStringLiteral("جمع مبلغ: 1,100")),
                 qPrintable(review.Label_Sums->text()));
        QVERIFY(!review.AclBackDetail->isEnabled());
        QVERIFY(!review.vDetailActions.value(QStringLiteral("Object"))->isEnabled());
        review.ADO_Report->first();
        review.vDetailActions.value(QStringLiteral("DFormal"))->trigger();
        QCOMPARE(fReviewText(review, QStringLiteral("Code")), QStringLiteral("7"));
        QCOMPARE(review.Label_Des->text(), QStringLiteral("اقلام:G1 - پیچ/"));
        QCOMPARE(review.MyDBGrid_Perusal->Columns().Items(1)->Title().Caption(),
                 QStringLiteral("کد فروشنده"));
        QVERIFY(review.AclBackDetail->isEnabled());
        review.ADO_Report->last();
        review.AclBackDetail->trigger();
        QCOMPARE(fReviewText(review, QStringLiteral("Code")), QStringLiteral("G1,S1"));
        QCOMPARE(review.ADO_Report->asString(QStringLiteral("Code")), QStringLiteral("G1"));
        // The grid's filter bar narrows the totals too.
        const int code = review.ADO_Report->fieldIndex(QStringLiteral("Code"));
        review.ADO_Report->setFilter(
            [code](const QVariantList &row) { return row.value(code).toString() == "S1"; });
        QVERIFY2(review.Label_Sums->text().contains(QStringLiteral("جمع مبلغ: 300")),
                 qPrintable(review.Label_Sums->text()));
        review.ADO_Report->clearFilter();
        review.ADO_Report->last();
        TForm_Buy_BuyCircuit circuit;
        SaleReviewPath path{{QStringLiteral("Object"), 1, 2}};
        circuit.pFetch(path, review.fKinds(), review.MyEdit_StartDate->text(), review.MyEdit_EndDate->text(),
                       0, 0);
        QCOMPARE(circuit.ADO_List->recordCount(), 1);
        QCOMPARE(circuit.ADO_List->asString(QStringLiteral("Amount")).toDouble(), 300.0);
        QVERIFY2(circuit.Label_Sum->text().contains(QStringLiteral("مبلغ: 300")),
                 qPrintable(circuit.Label_Sum->text()));
        QCOMPARE(fShownMessages(), QStringList());
    }

    // The period's boxes: years, months and dates, the fiscal year's start to the report's end date; a
    // changed date narrows the review once the filter is applied again, and the window warns till then.
    void periodBoxes()
    {
        TForm_Buy_BuyPerusal review(session.mainWindow.get());
        review.vSystem = 1;
        review.show();
        QCOMPARE(review.MyEdit_StartDate->text(), QStringLiteral("1403/01/01"));
        QCOMPARE(review.Period->ComboBox_StartMonth->count(), 12);
        QVERIFY(review.Period->ComboBox_StartFiscal->isVisibleTo(&review));
        QVERIFY(review.Label_Warning->isHidden());
        review.MyEdit_StartDate->setText(QStringLiteral("1403/04/01"));
        Q_EMIT review.MyEdit_StartDate->editingFinished();
        QVERIFY(!review.Label_Warning->isHidden());
        QCOMPARE(fReviewText(review, QStringLiteral("Code")), QStringLiteral("G1,S1"));
        review.AclApplicatorFilter->trigger();
        QVERIFY(review.Label_Warning->isHidden());
        QCOMPARE(fReviewText(review, QStringLiteral("Code")), QString());
    }

    // The group review asks for a group in the tree picker; a chosen group lists its subgroups, and a drill
    // from a subgroup lists its items.
    void groups()
    {
        TForm_Buy_BuyPerusal review(session.mainWindow.get());
        review.setProperty("vSystem", 1);
        review.show();
        ScriptedResponder::clear();
        review.vViewActions.value(QStringLiteral("GObject"))->trigger();
        QCOMPARE(ScriptedResponder::shownSummaries(), QStringList{QStringLiteral("Form: گروه بندي اقلام")});
        QCOMPARE(fReviewText(review, QStringLiteral("Code")), QStringLiteral("11,"));
        review.pGroupFetch(1, 5);
        QCOMPARE(fReviewText(review, QStringLiteral("Code")), QStringLiteral("11"));
        QCOMPARE(fReviewText(review, QStringLiteral("Amount")), QStringLiteral("800"));
        review.vDetailActions.value(QStringLiteral("Object"))->trigger();
        QCOMPARE(fReviewText(review, QStringLiteral("Code")), QStringLiteral("G1"));
    }

    // One chosen row prints every row, two chosen rows print alone; the export at the item level carries
    // the goods' technical specifications and national code, read back by openpyxl; the chart takes the rows.
    void printExportChart()
    {
        TForm_Buy_BuyPerusal review(session.mainWindow.get());
        review.setProperty("vSystem", 1);
        review.show();
        QTemporaryDir dir;
        const auto print = [&dir](QAction *action, const QString &name) {
            const QString pdf = dir.filePath(name);
            ScriptedResponder::clear();
            ScriptedResponder::queueAnswer(pdf);
            action->trigger();
            return fPdfText(pdf).simplified();
        };
        pSelectRows(review, {1});
        QString text = print(review.AclPrinting, QStringLiteral("all.pdf"));
        QCOMPARE(ScriptedResponder::shownSummaries(),
                 QStringList{QStringLiteral("PrintDialog: Rep_Buy_BuyPerusal.fr3")});
        for (const char *shown : {"مرور خريد", "G1", "S1", "1,100"})
            QVERIFY2(text.contains(fFoldedText(QString::fromUtf8(shown)).simplified()), qPrintable(text));
        review.vViewActions.value(QStringLiteral("DFormal"))->trigger();
        QCOMPARE(fReviewText(review, QStringLiteral("Code")), QStringLiteral("7,8"));
        pSelectRows(review, {0, 1});
        text = print(review.AclPrinting, QStringLiteral("two.pdf"));
        QVERIFY2(text.contains(fFoldedText(QStringLiteral("فروشنده دیگر"))), qPrintable(text));
        review.vViewActions.value(QStringLiteral("Object"))->trigger();
        pSelectRows(review, {0});

        const QString path = dir.filePath(QStringLiteral("review.xlsx"));
        {
            TForm_Main_ExportTo exporter;
            exporter.vShowExcel = false;
            QVERIFY(review.fConfExport(exporter));
            exporter.MyEdit_PathFileName->setText(path);
            exporter.AclAddAllExecute();
            QCOMPARE(exporter.AclExportToExcelExecute(), path);
        }
        const QJsonObject sheet = XlsxCheck::fSheet(XlsxCheck::fReadBack(path), 0);
        QCOMPARE(sheet.value(QStringLiteral("name")).toString(), QStringLiteral("مرور خرید"));
        QStringList cells;
        const QJsonObject all = sheet.value(QStringLiteral("cells")).toObject();
        for (auto c = all.begin(); c != all.end(); ++c)
            cells << c.value().toObject().value(QStringLiteral("v")).toVariant().toString();
        for (const QString &shown :
             {QStringLiteral("تراز اقلام"), QStringLiteral("مشخصات فنی"), QStringLiteral("ایران کد"),
              QStringLiteral("فولادی"), QStringLiteral("IR-77"), QStringLiteral("G1"), QStringLiteral("800"),
              QStringLiteral("کد اقلام")})
            QVERIFY2(cells.contains(shown), qPrintable(shown + u' ' + cells.join(u',')));
        ScriptedResponder::clear();
        review.AclExportTo->trigger();
        QCOMPARE(ScriptedResponder::shownSummaries(), QStringList{QStringLiteral("Form: ارسال اطلاعات به")});

        ScriptedResponder::clear();
        review.AclExportToChar->trigger();
        QCOMPARE(ScriptedResponder::shownSummaries(), QStringList{QStringLiteral("Form: رسم نمودار")});

        // The circulation prints its lines under the path over the goods purchase circulation's template.
        TForm_Buy_BuyCircuit circuit;
        circuit.Label_Des->setText(QStringLiteral("اقلام:G1 - پیچ"));
        circuit.pFetch({{QStringLiteral("Object"), 1, 1}}, review.fKinds(), review.MyEdit_StartDate->text(),
                       review.MyEdit_EndDate->text(), 0, 0);
        text = print(circuit.AclPrinting, QStringLiteral("circuit.pdf"));
        QCOMPARE(ScriptedResponder::shownSummaries(),
                 QStringList{QStringLiteral("PrintDialog: Rep_Clr_BuyCircuit.fr3")});
        for (const char *shown : {"G1", "800"})
            QVERIFY2(text.contains(QString::fromUtf8(shown)), qPrintable(text));
        ScriptedResponder::clear();
        circuit.AclExportTo->trigger();
        QCOMPARE(ScriptedResponder::shownSummaries(), QStringList{QStringLiteral("Form: ارسال اطلاعات به")});
    }

    // A service purchase line opens its document in the service purchase window, on its row.
    void showsTheDocument()
    {
        TForm_Buy_BuyCircuit circuit;
        circuit.pFetch({{QStringLiteral("Object"), 1, 2}}, {0, 1013}, QStringLiteral("1403/01/01"),
                       QStringLiteral("1403/12/29"), 0, 0);
        QCOMPARE(circuit.ADO_List->recordCount(), 1);
        circuit.AclShowDocument->trigger();
        TForm_Buy_BuyDocuments *window = nullptr;
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (auto *open = qobject_cast<TForm_Buy_BuyDocuments *>(widget)) window = open;
        QVERIFY(window);
        QCOMPARE(window->ADO_HeadDocument.value(QStringLiteral("RecNo")).toInt(), 10);
        QCOMPARE(window->Rows->ADO_Exportation.value(QStringLiteral("DRecNo")).toInt(), 500);
        delete window;
        QCOMPARE(fShownMessages(), QStringList());
    }
};

QTEST_MAIN(tst_BuyReviewWindow)
#include "tst_buyreviewwindow.moc"
