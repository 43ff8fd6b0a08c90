#include "AdministratorSession.h"
#include "FormMessages.h"
#include "TestDatabase.h"
#include "Unit_Acc_Module.h"
#include "Unit_Clr_Module.h"
#include "Unit_Sal_Module.h"
#include "controls/MyDBGrid.h"
#include "controls/MyDBGridColumns.h"
#include "controls/MyEdit.h"
#include "controls/NavBar.h"
#include "data/DataSet.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "data/Unit_XlsxWriter.h"
#include "forms/ScriptedResponder.h"
#include "forms/Unit_MultiList.h"
#include "shell/Unit_Main.h"
#include "shell/Unit_Main_MenuFrame.h"
#include "shop/Unit_Store_SalePrice.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace UserRoles;

namespace {
const QSize SmallScreen(1366, 768);

// The rows of the declarations of one kind: "Number|Row:Object:Scruple:Discount-Tax:Rate:Type:Status,...".
const QString Stored = QStringLiteral(
    "SELECT string_agg(h.DocumentNo || '|' || (SELECT string_agg(d.Row || ':' || d.RefObject || ':' || "
    "d.RefScruple || ':' || d.LowQty::float8 || '-' || d.HighQty::float8 || ':' || d.Rate::float8 || ':' || "
    "d.IndexTypePrice || ':' || d.DIndexStatus, ',' ORDER BY d.Row) FROM Sal.Tbl_DetailSalePrice d WHERE "
    "d.Company = h.Company AND d.RefRecNo = h.RecNo), ';' ORDER BY h.DocumentNo) FROM Sal.Tbl_HeadSalePrice "
    "h "
    "WHERE h.Company = ? AND h.IsStore");

void pType(TForm_Sal_SalePrice &form, const QString &code, const QString &discount, const QString &tax,
           const QString &rate, int scruple = 0)
{
    form.MyEdit_ObjectCode->setText(code);
    Q_EMIT form.MyEdit_ObjectCode->editingFinished();
    if (scruple) form.ComboBox_Scruple->setCurrentIndex(form.ComboBox_Scruple->findData(scruple));
    form.MyEdit_LowQty->setText(discount);
    form.MyEdit_HighQty->setText(tax);
    form.MyEdit_Rate->setText(rate);
}

QStringList fColumnTitles(TMyDBGrid *grid)
{
    QStringList titles;
    for (int c = 0; c < grid->Columns().Count(); ++c)
        if (grid->Columns()[c]->Visible()) titles << grid->Columns()[c]->Title().Caption();
    return titles;
}
} // namespace

// The shop's price declaration window as a new installation's first administrator: the shop menu opens it,
// it fits the small screen and keeps to the shop's declarations, rows carry a discount and a tax percentage,
// and what it saves and confirms goes through the server's functions under the administrator's own role.
class tst_StorePriceWindow : public QObject
{
    Q_OBJECT

    AdministratorSession session;

    QString company() const { return QString::number(Session.CompanyCode); }

private Q_SLOTS:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        pRegisterAccountingModule();
        pRegisterWarehouseModule();
        pRegisterSalesModule();
        QVERIFY(session.fOpen());
        // The fiscal year a new installation's first administrator works in.
        if (Session.FiscalYearStart.isEmpty()) {
            QVERIFY(
                fRun(QStringLiteral("INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, StartFiscalYear,"
                                    " EndFiscalYear) VALUES (77, %1, '1405/01/01', '1405/12/29')")
                         .arg(company())));
            Session.FiscalYearStart = QStringLiteral("1405/01/01");
            Session.FiscalYearEnd = QStringLiteral("1405/12/29");
        }
        Session.TodaySolar = Session.FiscalYearStart.left(5) + QStringLiteral("05/01");
        QVERIFY(fRun(
            QStringLiteral(
                "INSERT INTO Tbl_Acc_DefineValuta (Company, RecNo, NameValuta, CodeValuta, CodeFormal)"
                " SELECT %1, 901, 'ریال', 1, '01' WHERE NOT EXISTS (SELECT 1 FROM Tbl_Acc_DefineValuta"
                " WHERE Company = %1 AND CodeValuta = 1);"
                "INSERT INTO Tbl_Clr_DefineScruple (RecNo, Company, NameScruple) VALUES (101, %1, 'عدد'),"
                " (102, %1, 'کارتن') ON CONFLICT DO NOTHING;"
                "INSERT INTO Tbl_Clr_DefineObject (Company, RecNo, CodeObject, NameObject, RNScruple,"
                " RNSecScruple, Each, Equal) VALUES (%1, 10, '1001', 'پیچ', 101, 102, 1, 12),"
                " (%1, 11, '1002', 'مهره', 101, NULL, 1, 1);"
                // a sale declaration, which the shop's window does not list
                "INSERT INTO Sal.Tbl_HeadSalePrice (Company, RecNo, FiscalYear, DocumentNo, StartDate, "
                "RefValuta,"
                " RefIssuant) SELECT %1, 900, '%2', 90, '%3', v.RecNo, 1 FROM Tbl_Acc_DefineValuta v"
                " WHERE v.Company = %1 AND v.CodeValuta = 1;"
                "INSERT INTO Sal.Tbl_DetailSalePrice (Company, DRecNo, RefRecNo, Row, RefObject, RefScruple,"
                " LowQty, HighQty, Rate) VALUES (%1, 90001, 900, 1, 11, 101, 1, 10, 5);")
                .arg(company(), Session.FiscalYearStart, Session.FiscalYearStart)));
    }

    void cleanupTestCase() { session.pClose(); }

    void init() { ScriptedResponder::clear(); }

    void menuItem()
    {
        session.mainWindow->fModuleAction(QStringLiteral("PopupMenu_StoreSal"))->trigger();
        TNavBar *bar = session.mainWindow->fFrame(QStringLiteral("TFrame_Store_Main"))->NavBar;
        auto *link = bar->findChild<TNavBarItem *>(QStringLiteral("NavBar_StoreItem_SalePrice"));
        QVERIFY(link && !link->isHidden() && link->isEnabled());
        ScriptedResponder::clear();
        link->click();
        QCOMPARE(ScriptedResponder::shownSummaries(), QStringList{QStringLiteral("Form: اعلاميه قيمت")});
    }

    // Opened by the menu's class name: the small screen holds it, it shows no currency, centre, process or
    // customer fields, its columns are the shop's; a declaration of two rows (one in the item's second unit,
    // one without a discount) is saved as a shop declaration, numbered after the fiscal year's sale
    // declarations, a discount past 100 is told, the import is offered only while a new one is issued, and
    // the confirmed price shows as the item's last.
    void issuedAndConfirmed()
    {
        const RegisteredForm registered =
            Registry::fCreateForm(QStringLiteral("TForm_Store_SalePrice"), nullptr);
        QVERIFY(registered.form);
        std::unique_ptr<QWidget> owned(registered.form);
        auto *shop = qobject_cast<TForm_Store_SalePrice *>(registered.form);
        QVERIFY(shop && shop->fStore());
        TForm_Sal_SalePrice &form = *shop;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QVERIFY(form.frameGeometry().width() <= SmallScreen.width() &&
                form.frameGeometry().height() <= SmallScreen.height());
        for (QWidget *hidden : std::initializer_list<QWidget *>{
                 form.ComboBox_Valuta, form.ComboBox_SaleCenter, form.ComboBox_Process, form.ComboBox_Group,
                 form.MyEdit_Customer})
            QVERIFY(!hidden->isVisible());
        const QStringList titles = fColumnTitles(form.MyDBGrid_Detail);
        QVERIFY2(
            titles.contains(QStringLiteral("درصد تخفیف")) && titles.contains(QStringLiteral("درصد مالیات")) &&
                !titles.contains(QStringLiteral("از مقدار")) && !titles.contains(QStringLiteral("مشتري")),
            qPrintable(titles.join(u',')));
        QCOMPARE(form.ADO_HeadDocument->recordCount(), 0);
        QVERIFY(!form.AclImportExcel->isEnabled());

        form.AclNew->trigger();
        QVERIFY(form.AclImportExcel->isEnabled());
        pType(form, QStringLiteral("1001"), QStringLiteral("5"), QStringLiteral("9"),
              QStringLiteral("1,000"));
        form.AclInsert->trigger();
        pType(form, QStringLiteral("1001"), QString(), QStringLiteral("9"), QStringLiteral("11000"), 102);
        form.AclInsert->trigger();
        pType(form, QStringLiteral("1002"), QStringLiteral("150"), QString(), QStringLiteral("50"));
        form.AclInsert->trigger();
        QCOMPARE(fShownMessages(), QStringList{QStringLiteral("درصد تخفیف باید بین 0 و 100 باشد.")});
        ScriptedResponder::clear();
        QCOMPARE(form.ADO_Detail->recordCount(), 2);
        form.AclOk->trigger();
        QCOMPARE(fShownMessages(), QStringList());
        // One number series with the sale declarations of the fiscal year.
        QCOMPARE(form.MyEdit_DocumentNo->text(), QStringLiteral("91"));
        QCOMPARE(fValue(Stored, {Session.CompanyCode}),
                 QStringLiteral("91|1:10:101:5-9:1000:1:1,2:10:102:0-9:11000:1:1"));
        QCOMPARE(form.ADO_HeadDocument->recordCount(), 1);

        form.AclConf->trigger();
        QCOMPARE(fShownMessages(), QStringList{QStringLiteral("اسناد انتخابی تایید شدند.")});
        QCOMPARE(fValue(Stored, {Session.CompanyCode}),
                 QStringLiteral("91|1:10:101:5-9:1000:1:2,2:10:102:0-9:11000:1:2"));
        QVERIFY(!form.AclEdit->isEnabled() && !form.AclDelete->isEnabled());
        form.ADO_Detail->first();
        QCOMPARE(form.Label_LastPrice->text(), QStringLiteral("1,000"));
        // The copy is chosen among the shop's own declarations.
        QStringList issued;
        QTimer::singleShot(0, qApp, [&issued] {
            auto *list = qobject_cast<TForm_MultiList *>(QApplication::activeModalWidget());
            if (!list) return;
            for (int row = 1; row <= list->ADO_MultiList->recordCount(); ++row) {
                list->ADO_MultiList->setRecNo(row);
                issued << list->ADO_MultiList->value(QStringLiteral("DocumentNo")).toString();
            }
            list->AclOk->trigger();
        });
        form.AclCopy->trigger();
        QCOMPARE(issued, QStringList{QStringLiteral("91")});
        QVERIFY(form.AclOk->isEnabled() && form.AclImportExcel->isEnabled());
        form.AclUndo->trigger();
        QVERIFY(!form.AclImportExcel->isEnabled());
    }

    // The import button of a new declaration reads the shop's workbook (nine columns, discount and tax in G
    // and H): the rows before are replaced, the one refused is named, and the rows saved are temporary
    // whatever status the sheet gave them.
    void importedThroughTheButton()
    {
        QTemporaryDir dir;
        XlsxWorkbook book;
        XlsxSheet sheet;
        const QList<QStringList> rows{{"", "1002", "", "1", "2", "700", "3", "9", "2"},
                                      {"", "1001", "2", "1", "", "12000", "", "", ""},
                                      {"", "9999", "", "1", "", "5", "", "", ""}};
        for (int r = 0; r < rows.size(); ++r)
            for (int c = 0; c < rows[r].size(); ++c)
                if (!rows[r][c].isEmpty()) sheet.setValue(3 + r, c, rows[r][c]);
        book.sheets << sheet;
        const QString path = dir.filePath(QStringLiteral("shop.xlsx"));
        QString error;
        QVERIFY2(fWriteXlsx(path, book, error), qPrintable(error));

        TForm_Store_SalePrice form;
        form.show();
        form.AclNew->trigger();
        pType(form, QStringLiteral("1001"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"));
        form.AclInsert->trigger();
        QCOMPARE(form.ADO_Detail->recordCount(), 1);
        ScriptedResponder::clear();
        ScriptedResponder::queueAnswer(QStringLiteral("No")); // no guide
        ScriptedResponder::queueAnswer(path);
        ScriptedResponder::queueAnswer(QStringLiteral("Yes")); // go on without the refused row
        form.AclImportExcel->trigger();
        QVERIFY2(
            fShownMessages().join(u'\n').contains(QStringLiteral("در سطر 6 کالا با کد \"9999\" یافت نشد")),
            qPrintable(fShownMessages().join(u'\n')));
        QCOMPARE(form.ADO_Detail->recordCount(), 2);
        ScriptedResponder::clear();
        form.AclOk->trigger();
        QCOMPARE(fShownMessages(), QStringList());
        const QString number = form.MyEdit_DocumentNo->text();
        QCOMPARE(fValue(Stored + QStringLiteral(" AND h.DocumentNo = ?"), {Session.CompanyCode, number}),
                 number + QStringLiteral("|1:11:101:3-9:700:2:1,2:10:102:0-0:12000:1:1"));
    }

    // The sales menu's declaration window lists the sale declaration only and keeps its own fields.
    void saleWindowKeepsItsOwn()
    {
        TForm_Sal_SalePrice form;
        QVERIFY(!form.fStore());
        QCOMPARE(form.ADO_HeadDocument->recordCount(), 1);
        QCOMPARE(form.ADO_HeadDocument->value(QStringLiteral("DocumentNo")).toInt(), 90);
        QVERIFY(form.ComboBox_Valuta->isVisibleTo(&form) && form.ComboBox_Group->isVisibleTo(&form));
    }
};

QTEST_MAIN(tst_StorePriceWindow)
#include "tst_storepricewindow.moc"
