#include "FormMessages.h"
#include "GridTyping.h"
#include "ListAnswer.h"
#include "PdfText.h"
#include "TestDatabase.h"
#include "UserRoles.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "documents/Unit_Clr_FullDes.h"
#include "forms/ScriptedResponder.h"
#include "forms/Unit_MultiList.h"
#include "report/ReportEngine.h"
#include "requests/Unit_Clr_OrderBuy.h"
#include "session/Unit_DM_Main.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
constexpr int Buyer = 6;
constexpr int BuyConfirmer = 7;

QString fStored()
{
    return fValue(
        QStringLiteral("SELECT concat_ws('/', h.IndexStatus, h.ConfDate, h.RefCostCenter, h.RefProject, "
                       "string_agg(concat_ws(' ', "
                       "d.RNObject, d.RqstQty::float8, d.Qty::float8, d.DIndexStatus, d.DRefCostCenter), ', "
                       "' ORDER BY d.Row)) "
                       "FROM Clr.Tbl_HeadOrderBuy h JOIN Clr.Tbl_DetailOrderBuy d ON d.RefRecNo = h.RecNo "
                       "GROUP BY h.Company, h.RecNo"));
}
} // namespace

// The purchase request window as its users work it: a buyer enters a request by keyboard, with the stock
// situation of the line's item under the lines; a confirmer, who first sees the temporary requests,
// confirms every line at once.
class tst_OrderBuyWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<TDM_Main> dm;

    void pAs(int user)
    {
        QCOMPARE(fConnectAs(1, user, Password), QString());
        Session.UserCode = user;
        QVERIFY(dm->CADO_DefineAccessUser());
    }

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        dm = std::make_unique<TDM_Main>();
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'یک');"
            "INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, StartFiscalYear, EndFiscalYear)"
            " VALUES (1, 1, '1403/01/01', '1403/12/29');"
            "INSERT INTO Tbl_Clr_DefineObject (RecNo, Company, CodeObject, NameObject, RNScruple, "
            "RNSecScruple, "
            "Each, Equal) VALUES (1, 1, '1001', 'پیچ', 101, NULL, 0, 0);"
            "INSERT INTO Tbl_Clr_DefineCellar (RecNo, Company, CodeCellar, NameCellar, CodeFormal)"
            " VALUES (500, 1, '101', 'انبار مرکزی', '001');"
            "INSERT INTO Clr.Tbl_Stock (Company, RNCellar, RNObject, RNPhysical, Qty) VALUES (1, 500, 1, 0, "
            "12);"
            "INSERT INTO Tbl_Acc_DefineCostCenter (Company, RecNo, CodeCostCenter, NameCostCenter, Active)"
            " VALUES (1, 8, '08', 'تولید', 1);"
            "INSERT INTO Tbl_Acc_DefineProject (Company, RecNo, CodeProject, NameProject, Active)"
            " VALUES (1, 9, '09', 'طرح', 1)")));
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Clr_DefineScruple (RecNo, Company, NameScruple) VALUES (101, 1, 'عدد')"
            " ON CONFLICT DO NOTHING;"
            "INSERT INTO Tbl_Clr_ObjectBarCode (RecNo, Company, RNObject, RNScruple, BarCode, Priority)"
            " VALUES (1, 1, 1, 101, '6260001', 1);"
            "INSERT INTO Sal.Tbl_DefineService (Company, RecNo, ServiceCode, ServiceName, RNScruple, Active)"
            " VALUES (1, 50, 'S1', 'نصب', 101, 1), (1, 51, 'S2', 'حمل', 101, 0)")));
        pAddUser(Buyer, QStringLiteral("خریدار"), Password, {1340, 1341, 1342, 1343});
        pAddUser(BuyConfirmer, QStringLiteral("تایید خرید"), Password, {1348, 1374, 1375, 1376});
        // The stock the buyer is shown is that of the warehouses it may view.
        QVERIFY(
            fRun(QStringLiteral("INSERT INTO Tbl_Clr_PermissionCellar (RecNo, Company, RNCellar, UserID, "
                                "ViewDocument) SELECT RecNo, Company, RecNo, ?, 1 FROM Tbl_Clr_DefineCellar"),
                 {Buyer}));
        Session.CompanyCode = 1;
        Session.FiscalYearStart = QStringLiteral("1403/01/01");
        Session.FiscalYearEnd = QStringLiteral("1403/12/29");
        Session.TodaySolar = QStringLiteral("1403/02/10");
        ScriptedResponder::start();
    }

    void cleanupTestCase()
    {
        ScriptedResponder::stop();
        dm.reset();
        pRestoreInstallation();
        pDropRoles();
        TestDatabase::pDrop();
    }

    // A barcode fills the line's item and unit; Enter moves to the next editable column, stays on a barcode
    // that found nothing, and from the last column of the last line opens a new line.
    void barcodeAndEnter()
    {
        pAs(Buyer);
        TForm_Clr_OrderBuy form;
        form.pManagerForm(true, QStringLiteral("1165"));
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        form.AclNew->trigger();
        TMyDBGrid *grid = form.MyDBGrid_Exportation;
        DataSet &rows = form.ADO_Exportation;
        const auto current = [&] { return grid->Columns().Items(grid->SelectedIndex())->FieldName(); };
        pTypeCell(grid, rows, 0, QStringLiteral("BarCode"), QStringLiteral("999"));
        QCOMPARE(current(), QStringLiteral("BarCode"));
        QCOMPARE(rows.asString(QStringLiteral("NameObject")), QString());
        pTypeCell(grid, rows, 0, QStringLiteral("BarCode"), QStringLiteral("6260001"));
        QCOMPARE(rows.asString(QStringLiteral("NameObject")), QStringLiteral("پیچ"));
        QCOMPARE(rows.asString(QStringLiteral("NameScruple")), QStringLiteral("عدد"));
        QCOMPARE(rows.value(QStringLiteral("RNBarCode")).toInt(), 1);
        QCOMPARE(current(), QStringLiteral("RqstQty"));
        pTypeCell(grid, rows, 0, QStringLiteral("RqstQty"), QStringLiteral("3"));
        QCOMPARE(current(), QStringLiteral("CodeCostCenter"));
        grid->setCurrentIndex(rows.index(0, rows.fieldIndex(QStringLiteral("Des"))));
        QTest::keyClick(grid, Qt::Key_Return);
        QCOMPARE(rows.recordCount(), 2);
        QCOMPARE(rows.recNo(), 2);
        QCOMPARE(grid->Columns().Items(1)->FieldName(), QStringLiteral("KindOfName"));
        QCOMPARE(rows.valueAt(1, QStringLiteral("KindOfName")).toString(), QStringLiteral("کالا"));
        // The barcode list offers the active items' barcodes; a chosen one fills the line as if typed.
        grid->setCurrentIndex(rows.index(1, rows.fieldIndex(QStringLiteral("BarCode"))));
        int offered = 0;
        QTimer::singleShot(0, [&offered] {
            auto *list = qobject_cast<TForm_MultiList *>(QApplication::activeModalWidget());
            if (!list) return;
            offered = list->ADO_MultiList->recordCount();
            list->MyDBGrid_ListMulti->selectionModel()->select(
                list->ADO_MultiList->index(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
            list->AclOk->trigger();
        });
        form.AclShowList->trigger();
        QCOMPARE(offered, 1);
        QCOMPARE(rows.valueAt(1, QStringLiteral("BarCode")).toString(), QStringLiteral("6260001"));
        QCOMPARE(rows.valueAt(1, QStringLiteral("NameObject")).toString(), QStringLiteral("پیچ"));
        form.AclUndo->trigger();
    }

    void enteredThenConfirmed()
    {
        pAs(Buyer);
        {
            TForm_Clr_OrderBuy form;
            form.pManagerForm(true, QStringLiteral("1165"));
            form.show();
            QVERIFY(QTest::qWaitForWindowActive(&form));
            QCOMPARE(form.windowTitle(), QStringLiteral("درخواست خرید"));
            QVERIFY(!form.AclConfirmAll->isVisible());
            QVERIFY(!form.AclClose->isVisible());
            form.AclNew->trigger();
            QVERIFY(form.AclOk->isEnabled());
            QTest::keyClicks(form.MyEdit_CodeCostCenter, QStringLiteral("08"));
            QCOMPARE(form.MyEdit_NameCostCenter->text(), QStringLiteral("تولید"));
            QTest::keyClicks(form.MyEdit_CodeProject, QStringLiteral("09"));
            QCOMPARE(form.MyEdit_NameProject->text(), QStringLiteral("طرح"));
            pTypeCell(form.MyDBGrid_Exportation, form.ADO_Exportation, 0, QStringLiteral("CodeObject"),
                      QStringLiteral("1001"));
            QCOMPARE(form.ADO_Exportation.asString(QStringLiteral("NameObject")), QStringLiteral("پیچ"));
            // The line takes the header's cost centre; the panel shows the item's stock situation.
            QCOMPARE(form.ADO_Exportation.asString(QStringLiteral("CodeCostCenter")), QStringLiteral("08"));
            QCOMPARE(form.Label_StockQty->text(), QStringLiteral("12"));
            pTypeCell(form.MyDBGrid_Exportation, form.ADO_Exportation, 0, QStringLiteral("RqstQty"),
                      QStringLiteral("1250"));
            QCOMPARE(form.ADO_Exportation.asString(QStringLiteral("RqstQty")), QStringLiteral("1,250"));
            // The long description is typed while issuing and saved with the document.
            QVERIFY(!form.AclAttach->isEnabled());
            QTimer::singleShot(0, [] {
                auto *des = qobject_cast<TForm_Clr_FullDes *>(QApplication::activeModalWidget());
                if (!des) return;
                des->Memo_FullDes->setPlainText(QStringLiteral("برای تعمیرات"));
                des->AclOk->trigger();
            });
            form.AclFullDes->trigger();
            form.AclOk->trigger();
            QCOMPARE(fShownMessages(), QStringList());
            QVERIFY(!form.AclOk->isEnabled());
            QCOMPARE(fStored(), QStringLiteral("1/8/9/1 1250 1 8"));
            QCOMPARE(fValue(QStringLiteral("SELECT FullDes FROM Clr.Tbl_HeadOrderBuy")),
                     QStringLiteral("برای تعمیرات"));
            QVERIFY(form.AclAttach->isEnabled());
            QVERIFY(form.AclFullDes->isEnabled());
            QCOMPARE(form.StaticText_State->text(), QStringLiteral("موقت"));
        }

        pAs(BuyConfirmer);
        TForm_Clr_OrderBuy form;
        form.pManagerForm(false, QStringLiteral("1165"));
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QVERIFY(!form.AclNew->isVisible());
        QVERIFY(!form.CheckBox_Conf->isChecked());
        QCOMPARE(form.ADO_Head.recordCount(), 1);
        form.AclEdit->trigger();
        QVERIFY(form.AclOk->isEnabled());
        QCOMPARE(form.MyEdit_ConfDate->text(), QStringLiteral("1403/02/10"));
        // A line's state is chosen from confirmed and cancelled; a cancelled line has no quantity.
        form.MyDBGrid_Exportation->setCurrentIndex(
            form.ADO_Exportation.index(0, form.ADO_Exportation.fieldIndex(QStringLiteral("Status"))));
        QStringList states;
        QTimer::singleShot(0, [&states] {
            auto *list = qobject_cast<TForm_MultiList *>(QApplication::activeModalWidget());
            if (!list) return;
            for (int row = 0; row < list->ADO_MultiList->recordCount(); ++row)
                states << list->ADO_MultiList->valueAt(row, QStringLiteral("Status")).toString();
            list->ADO_MultiList->setRecNo(int(states.indexOf(QStringLiteral("ابطال"))) + 1);
            list->AclOk->trigger();
        });
        form.AclShowList->trigger();
        states.sort();
        QCOMPARE(states, (QStringList{QStringLiteral("ابطال"), QStringLiteral("تاييد")}));
        QCOMPARE(form.ADO_Exportation.value(QStringLiteral("DIndexStatus")).toInt(), 3);
        QCOMPARE(form.ADO_Exportation.asString(QStringLiteral("Status")), QStringLiteral("ابطال"));
        QVERIFY(form.ADO_Exportation.value(QStringLiteral("Qty")).isNull());
        form.AclConfirmAll->trigger();
        QTest::keyClick(&form, Qt::Key_F2);
        QCOMPARE(fShownMessages(), QStringList());
        QCOMPARE(fStored(), QStringLiteral("2/1403/02/10/8/9/1 1250 1250 2 8"));
        // Confirmed, it leaves the list of temporary documents until its state is ticked.
        QCOMPARE(form.ADO_Head.recordCount(), 0);
        form.CheckBox_Conf->setChecked(true);
        QCOMPARE(form.ADO_Head.recordCount(), 1);
        QCOMPARE(form.StaticText_State->text(), QStringLiteral("تایید"));

        // The confirmation's print: the document with its line, from its shipped template.
        DataSet rows;
        rows.setSql(QStringLiteral("SELECT * FROM Clr.Fun_OrderBuyPrint(ARRAY[?]::integer[])"),
                    {form.vRecNo});
        rows.open();
        QCOMPARE(rows.recordCount(), 1);
        ReportEngine report;
        QString error;
        QVERIFY2(report.loadTemplate(QStringLiteral("Rep_Clr_ConfRqstBuy"), &error), qPrintable(error));
        report.setDataSet(ReportDataSetFirst, &rows);
        QVERIFY(report.prepare() >= 1);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("request.pdf"));
        QVERIFY2(report.exportPdf(pdf, &error), qPrintable(error));
        const QString text = fPdfText(pdf);
        for (const QString &shown : {QStringLiteral("تایید درخواست خرید"), QStringLiteral("پیچ"),
                                     QStringLiteral("1,250"), QStringLiteral("طرح")})
            QVERIFY2(text.contains(fFoldedText(shown)), qPrintable(text));
    }

    // A line turned into a service's takes a service's code (not an item's, nor one out of use), has no
    // barcode, one unit and no stock situation, and is saved as the service's; turned back, it is a goods
    // line again.
    void serviceLine()
    {
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral("TRUNCATE Clr.Tbl_DetailOrderBuy, Clr.Tbl_HeadOrderBuy")));
        pAs(Buyer);
        TForm_Clr_OrderBuy form;
        form.pManagerForm(true, QStringLiteral("1165"));
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        form.AclNew->trigger();
        QTest::keyClicks(form.MyEdit_CodeCostCenter, QStringLiteral("08"));
        QTest::keyClicks(form.MyEdit_CodeProject, QStringLiteral("09"));
        TMyDBGrid *grid = form.MyDBGrid_Exportation;
        DataSet &rows = form.ADO_Exportation;
        const auto readOnly = [&](const char *field) {
            for (int i = 0; i < grid->Columns().Count(); ++i)
                if (grid->Columns().Items(i)->FieldName() == QLatin1String(field))
                    return grid->Columns().Items(i)->ReadOnly();
            return true;
        };
        QVERIFY(!readOnly("KindOfName"));
        pTypeCell(grid, rows, 0, QStringLiteral("KindOfName"), QStringLiteral("2"));
        QCOMPARE(rows.asString(QStringLiteral("KindOfName")), QStringLiteral("خدمات"));
        QVERIFY(readOnly("BarCode"));
        for (const QString &code : {QStringLiteral("1001"), QStringLiteral("S2")}) {
            pTypeCell(grid, rows, 0, QStringLiteral("CodeObject"), code);
            QCOMPARE(rows.asString(QStringLiteral("NameObject")), QString());
        }
        // The list offers the services in use; the one chosen fills the line as if its code were typed.
        grid->setCurrentIndex(rows.index(0, rows.fieldIndex(QStringLiteral("CodeObject"))));
        int offered = 0;
        QTimer::singleShot(0, [&offered] {
            auto *list = qobject_cast<TForm_MultiList *>(QApplication::activeModalWidget());
            if (!list) return;
            offered = list->ADO_MultiList->recordCount();
            list->MyDBGrid_ListMulti->selectionModel()->select(
                list->ADO_MultiList->index(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
            list->AclOk->trigger();
        });
        form.AclShowList->trigger();
        QCOMPARE(offered, 1);
        QCOMPARE(rows.asString(QStringLiteral("CodeObject")), QStringLiteral("S1"));
        QCOMPARE(rows.asString(QStringLiteral("NameObject")), QStringLiteral("نصب"));
        QCOMPARE(rows.asString(QStringLiteral("NameScruple")), QStringLiteral("عدد"));
        QVERIFY(readOnly("NameScruple"));
        QCOMPARE(form.Label_StockQty->text(), QString());
        pTypeCell(grid, rows, 0, QStringLiteral("RqstQty"), QStringLiteral("4"));
        form.AclOk->trigger();
        QCOMPARE(fShownMessages(), QStringList());
        QCOMPARE(fValue(QStringLiteral("SELECT concat_ws('/', KindOfService, RNObject IS NULL, RNService, "
                                       "RqstQty::float8) FROM Clr.Tbl_DetailOrderBuy")),
                 QStringLiteral("2/t/50/4"));
        // Loaded again it shows the service; a new line turned to goods and back loses what it held.
        QCOMPARE(rows.asString(QStringLiteral("CodeObject")), QStringLiteral("S1"));
        form.AclEdit->trigger();
        pTypeCell(grid, rows, 0, QStringLiteral("KindOfName"), QStringLiteral("1"));
        QCOMPARE(rows.asString(QStringLiteral("NameObject")), QString());
        QVERIFY(!readOnly("BarCode"));
        pTypeCell(grid, rows, 0, QStringLiteral("CodeObject"), QStringLiteral("1001"));
        QCOMPARE(rows.asString(QStringLiteral("NameObject")), QStringLiteral("پیچ"));
        form.AclUndo->trigger();
    }

    // The header's lists: the cost centres' and activities' offer the active ones alone, the detail
    // accounts' the active persons and companies; each choice fills the header's code and name.
    void headerPickers()
    {
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Acc_DefineCostCenter (Company, RecNo, CodeCostCenter, NameCostCenter, Active)"
            " VALUES (1, 30, '30', 'بسته', 0), (1, 31, '31', 'بسته بندی', 1);"
            "INSERT INTO Tbl_Acc_DefineProject (Company, RecNo, CodeProject, NameProject, Active)"
            " VALUES (1, 32, '32', 'قدیم', 0);"
            "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona, Active)"
            " VALUES (1, 33, '33', 'احمد', 1), (1, 34, '34', 'رفته', 0);"
            "INSERT INTO Tbl_Acc_DefineCompany (Company, RecNo, CodeCompany, NameCompany, Active)"
            " VALUES (1, 35, '35', 'پخش البرز', 1)")));
        pAs(Buyer);
        TForm_Clr_OrderBuy form;
        form.pManagerForm(true, QStringLiteral("1165"));
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        form.AclNew->trigger();
        const auto sorted = [](QStringList names) {
            names.sort();
            return names;
        };
        QCOMPARE(fPickFromList([&] { form.BitBtn_CostCenter->click(); }, QStringLiteral("NameCostCenter"),
                               QStringLiteral("بسته بندی")),
                 sorted({QStringLiteral("تولید"), QStringLiteral("بسته بندی")}));
        QCOMPARE(form.MyEdit_CodeCostCenter->text() + u'/' + form.MyEdit_NameCostCenter->text(),
                 QStringLiteral("31/بسته بندی"));
        QCOMPARE(fPickFromList([&] { form.BitBtn_Project->click(); }, QStringLiteral("NameProject"),
                               QStringLiteral("طرح")),
                 QStringList{QStringLiteral("طرح")});
        QCOMPARE(form.MyEdit_CodeProject->text() + u'/' + form.MyEdit_NameProject->text(),
                 QStringLiteral("09/طرح"));
        QCOMPARE(fPickFromList([&] { form.BitBtn_Formal->click(); }, QStringLiteral("NameFormal"),
                               QStringLiteral("پخش البرز")),
                 sorted({QStringLiteral("احمد"), QStringLiteral("پخش البرز")}));
        QCOMPARE(form.MyEdit_CodeFormal->text() + u'/' + form.MyEdit_NameFormal->text(),
                 QStringLiteral("35/پخش البرز"));
        form.AclUndo->trigger();
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Acc_DefineCostCenter WHERE RecNo IN (30, 31);"
                                    "DELETE FROM Tbl_Acc_DefineProject WHERE RecNo = 32;"
                                    "DELETE FROM Tbl_Acc_DefinePersona WHERE RecNo IN (33, 34);"
                                    "DELETE FROM Tbl_Acc_DefineCompany WHERE RecNo = 35")));
    }
};

QTEST_MAIN(tst_OrderBuyWindow)
#include "tst_orderbuywindow.moc"
