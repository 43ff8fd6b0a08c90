#include "AdministratorSession.h"
#include "FormMessages.h"
#include "GridTyping.h"
#include "TestDatabase.h"
#include "Unit_Acc_Module.h"
#include "Unit_Buy_Module.h"
#include "Unit_Clr_Functions.h"
#include "Unit_Clr_Module.h"
#include "Unit_Clr_Settings.h"
#include "Unit_Sal_Module.h"
#include "UserRoles.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/NavBar.h"
#include "data/DataSet.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "definitions/Unit_Main_Definitions.h"
#include "documents/Unit_Clr_BarcodeBox.h"
#include "documents/Unit_Clr_CellarDocuments.h"
#include "documents/Unit_Clr_CellarDocumentsData.h"
#include "documents/Unit_Clr_FullDes.h"
#include "documents/Unit_Clr_ScruplePanel.h"
#include "documents/Unit_Clr_TableDocuments.h"
#include "forms/FormBase.h"
#include "forms/ScriptedResponder.h"
#include "forms/Unit_MultiList.h"
#include "invoices/Unit_Buy_BuyDailyDocuments.h"
#include "invoices/Unit_Buy_BuyDailyDocumentsData.h"
#include "invoices/Unit_Buy_SelectObjectService.h"
#include "items/Unit_Clr_Quantity.h"
#include "master/Unit_Sal_CustomerAddress.h"
#include "session/Unit_Main_Administration.h"
#include "session/Unit_Main_Dictionary.h"
#include "shell/Unit_Main.h"
#include "shell/Unit_Main_MenuFrame.h"
#include "text/Money.h"
#include "trade/Unit_Sal_TradeFigures.h"
#include "trade/Unit_Sal_TradeRows.h"
#include "trade/Unit_Sal_TradeRowsData.h"

#include <QAbstractButton>
#include <QAbstractItemDelegate>
#include <QApplication>
#include <QButtonGroup>
#include <QGroupBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
// A purchasing clerk with the invoice's rights (view, insert, edit, pricing), the confirmation of
// quantities and the purchasing menu's item; another without the pricing right.
constexpr int Clerk = 6;
constexpr int Blind = 7;
const QList<int> ClerkRights{2146, 2147, 2148, 2150, 1268, 2160};

// What the window told the user, with the detail of each message.
QString fTold()
{
    QStringList told;
    for (const ShownDialog &d : ScriptedResponder::shown())
        if (d.kind != QLatin1String("Balloon"))
            told << (d.detail.isEmpty() ? d.text : d.text + u' ' + d.detail);
    return told.join(u'|');
}

QString fQty(const DataSet &rows, const char *field)
{
    return fQuantityFromText(rows.asString(QLatin1String(field))).toString();
}

QString fMoneyText(const DataSet &rows, const char *field)
{
    return Money::fromText(rows.asString(QLatin1String(field)).remove(u',')).value_or(Money()).toString();
}

// Types a value into a cell of the current row as the grid does, and closes its editor.
void pType(TSal_TradeRows *rows, int column, const QString &text)
{
    TMyDBGrid *grid = rows->MyDBGrid_Exportation;
    grid->setFocus();
    grid->SetSelectedIndex(column);
    const QModelIndex cell = grid->currentIndex();
    QVERIFY(cell.isValid());
    static_cast<QAbstractItemView *>(grid)->edit(cell);
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    QVERIFY2(editor, qPrintable(QStringLiteral("no cell editor in ") + fTradeColumnField(column)));
    editor->selectAll();
    if (text.toLatin1() == text.toUtf8())
        QTest::keyClicks(editor, text);
    else
        editor->insert(text);
    Q_EMIT grid->itemDelegate()->commitData(editor);
    Q_EMIT grid->itemDelegate()->closeEditor(editor, QAbstractItemDelegate::NoHint);
}

// Types into the grid's current cell by keys, as a user does, and presses Enter.
void pKeys(TSal_TradeRows *rows, const QString &text)
{
    TMyDBGrid *grid = rows->MyDBGrid_Exportation;
    grid->setFocus();
    static_cast<QAbstractItemView *>(grid)->edit(grid->currentIndex());
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    QVERIFY2(editor,
             qPrintable(QStringLiteral("no cell editor in ") + fTradeColumnField(grid->SelectedIndex())));
    editor->selectAll();
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
}

// Chooses, in the next pick list, the rows whose field holds one of the texts, and confirms.
void pPick(const QString &field, const QStringList &texts, QStringList *offered = nullptr)
{
    QTimer::singleShot(0, qApp, [=] {
        auto *list = qobject_cast<TForm_MultiList *>(QApplication::activeModalWidget());
        QVERIFY(list);
        QList<int> chosen;
        for (int r = 0; r < list->ADO_MultiList->recordCount(); ++r) {
            const QString value = list->ADO_MultiList->valueAt(r, field).toString();
            if (offered) *offered << value;
            if (texts.contains(value)) chosen << r;
        }
        QVERIFY(!chosen.isEmpty());
        list->ADO_MultiList->setRecNo(chosen.first() + 1);
        list->AclOk->trigger();
    });
}
} // namespace

// The purchase invoice window as a purchasing clerk works it: opened from the purchasing menu on kind
// 1169, rows typed by code and scanned, in two units and exact quantities, taken from a receipt and a
// purchase order with what is open of each; without the pricing right no rate, amount or total shows.
class tst_BuyInvoiceWindow : public QObject
{
    Q_OBJECT

    AdministratorSession session;
    int vAdministrator = 0;
    int vReceipt = 0;

    std::unique_ptr<TForm_Buy_BuyDailyDocuments> open()
    {
        auto window = std::make_unique<TForm_Buy_BuyDailyDocuments>(session.mainWindow.get());
        window->pManageForm(1169);
        window->show();
        window->activateWindow();
        [&] { QVERIFY(QTest::qWaitForWindowActive(window.get())); }();
        return window;
    }

    void pAs(int user)
    {
        QCOMPARE(fConnectAs(1, user, Password), QString());
        Session.UserCode = user;
        QVERIFY(session.dm->CADO_DefineAccessUser());
    }

    void pAsAdministrator()
    {
        QCOMPARE(fConnectAs(1, vAdministrator, AdministratorSession::Password), QString());
        Session.UserCode = vAdministrator;
        QVERIFY(session.dm->CADO_DefineAccessUser());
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
        // Cartons of 12 pieces (118, 101), goods weighed in kilograms (100), a screw by the piece; a
        // warehouse of the goods kind; the invoice on no base, a receipt or an order.
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, FiscalYear, StartFiscalYear, "
            "EndFiscalYear)"
            " VALUES (92, 1, '1403', '1403/01/01', '1403/12/30');"
            "INSERT INTO Tbl_Clr_DefineScruple (RecNo, Company, NameScruple) VALUES (100, 1, 'کیلوگرم'),"
            " (101, 1, 'عدد'), (118, 1, 'کارتن') ON CONFLICT DO NOTHING;"
            "INSERT INTO Tbl_Clr_DefineObject (Company, RecNo, CodeObject, NameObject, RNScruple, "
            "RNSecScruple,"
            " Each, Equal, Active) VALUES (1, 1, 'C1', 'آب معدنی', 118, 101, 1, 12, 1),"
            " (1, 2, 'K1', 'برنج', 100, NULL, 0, 0, 1), (1, 3, 'S1', 'پیچ', 101, NULL, 0, 0, 1);"
            "UPDATE Tbl_Clr_DefineObject SET StylePrice = 1 WHERE Company = 1;"
            // Goods in one group, a bought and a provided service.
            "INSERT INTO Tbl_Clr_DefineGroupObject (RecNo, Company, RNChild, CodeGroup, NameGroup, Router)"
            " VALUES (10, 1, 0, '1', 'مواد', '{10}');"
            "INSERT INTO Tbl_Clr_GroupObject (Company, RNObject, RNGroup) VALUES (1, 1, 10), (1, 2, 10), (1, "
            "3, 10);"
            "INSERT INTO Sal.Tbl_GroupService (Company, RecNo, RNChild, GroupCode, GroupName, KindService)"
            " VALUES (1, 20, 0, '', 'خدمات', 0);"
            "INSERT INTO Sal.Tbl_GroupService (Company, RecNo, RNChild, GroupCode, GroupName, KindService)"
            " VALUES (1, 21, 20, '01', 'خدمات خرید', 1), (1, 22, 20, '02', 'خدمات فروش', 2);"
            "INSERT INTO Sal.Tbl_DefineService (Company, RecNo, ServiceCode, ServiceName, RNScruple, "
            "KindService)"
            " VALUES (1, 7, 'SV1', 'نصب', 101, 1), (1, 8, 'SV2', 'حمل', 101, 2);"
            "INSERT INTO Sal.Tbl_GroupServiceDetail (Company, RecNo, RefService, RefGroup) VALUES (1, 1, 7, "
            "21),"
            " (1, 2, 8, 22);"
            "INSERT INTO Tbl_Clr_ObjectBarCode (Company, RecNo, RNObject, RNScruple, BarCode, Priority)"
            " VALUES (1, 1, 1, 118, 'CT-1', 1);"
            "INSERT INTO Tbl_Clr_DefineCellar (RecNo, Company, CodeCellar, NameCellar, CodeFormal)"
            " VALUES (500, 1, '500', 'انبار مرکزی', '001');"
            "INSERT INTO Tbl_Clr_DefineCellarKind (RecNo, Company, CodeKind, NameKind, IsAllCellar)"
            " VALUES (2, 1, '2', 'کالا', 0);"
            "INSERT INTO Tbl_Clr_CellarKind (RecNo, Company, RefCellar, RefKind) VALUES (1, 1, 500, 2);"
            "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona)"
            " VALUES (1, 7, 'P7', 'فروشنده');"
            "UPDATE Tbl_Clr_SetupDocuments SET KindCellar = '2', IndexBase = '1000,1002,1166',"
            " DefaultBase = '1000', StateFormal = '0' WHERE Company = 1 AND IndexKind IN (1169, 1002)")));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Clr_SetupDocuments WHERE Company = 1 AND "
                                       "IndexKind = 1169")),
                 QStringLiteral("1"));
        pAddUser(Clerk, QStringLiteral("کارپرداز"), Password, ClerkRights);
        pAddUser(Blind, QStringLiteral("کارپرداز دوم"), Password, {2146, 2147, 2148, 2160});
        QVERIFY(
            fRun(QStringLiteral(
                     "INSERT INTO Tbl_Clr_PermissionCellar (RecNo, Company, RNCellar, UserID, ViewDocument,"
                     " InsertDocument) VALUES (1, 1, 500, %1, 1, 1), (2, 1, 500, %2, 1, 1),"
                     " (3, 1, 500, %3, 1, 1)")
                     .arg(Clerk)
                     .arg(Blind)
                     .arg(vAdministrator)));
        // A receipt of 10 screws and 24 cartons, and a confirmed order of 100 kg of rice.
        vReceipt =
            CellarDocumentsData::fSave({{QStringLiteral("RecNo"), 0},
                                        {QStringLiteral("IndexDocument"), 1002},
                                        {QStringLiteral("FiscalYear"), Session.FiscalYearStart},
                                        {QStringLiteral("DocumentDate"), QStringLiteral("1403/04/01")},
                                        {QStringLiteral("RNCellar"), 500},
                                        {QStringLiteral("IndexBase"), 1000},
                                        {QStringLiteral("IndexState"), 1}},
                                       QList<QVariantMap>{{{QStringLiteral("RNObject"), 3},
                                                           {QStringLiteral("RNScruple"), 101},
                                                           {QStringLiteral("Value"), QStringLiteral("10")},
                                                           {QStringLiteral("DRecNo"), 0}}})
                .RecNo;
        QVERIFY(vReceipt > 0);
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Clr.Tbl_HeadOrderBuy (Company, FiscalYear, RecNo, IndexDocument, DocumentNo,"
            " DocumentDate, ConfDate, IndexStatus) VALUES (1, '1403/01/01', 1, 1166, 31, '1403/03/01',"
            " '1403/03/02', 2);"
            "INSERT INTO Clr.Tbl_DetailOrderBuy (DRecNo, Company, RefRecNo, DIndexDocument, Row, RNObject,"
            " RNScruple, RqstQty, PriRqstQty, Qty, PriQty, ForQty, DIndexStatus)"
            " VALUES (41, 1, 1, 1166, 1, 2, 100, 100, 100, 100, 100, 0, 2)")));
    }

    void init() { ScriptedResponder::clear(); }

    void cleanupTestCase() { session.pClose(); }

    // The purchasing menu's item opens the invoice window on kind 1169 for a new installation's first
    // administrator, once; it fits a small screen.
    void openedFromTheMenu()
    {
        session.mainWindow->fModuleAction(QStringLiteral("PopupMenu_Buy"))->trigger();
        TNavBar *bar = session.mainWindow->fFrame(QStringLiteral("TFrame_Buy_Main"))->NavBar;
        auto *link = bar->findChild<TNavBarItem *>(QStringLiteral("NavBar_Item_InvoiceBuy"));
        QVERIFY(link && !link->isHidden());
        link->click();
        link->click();
        QStringList details;
        for (const ShownDialog &d : ScriptedResponder::shown())
            details << d.text + u' ' + d.detail;
        QCOMPARE(details.join(u'\n'), QString());
        const auto windows = session.mainWindow->findChildren<TForm_Buy_BuyDailyDocuments *>();
        QCOMPARE(windows.size(), 1);
        TForm_Buy_BuyDailyDocuments *window = windows.first();
        const auto closed = qScopeGuard([window] { delete window; });
        QVERIFY(window->vManaged);
        QCOMPARE(window->vIndexDocument, QStringLiteral("1169"));
        QCOMPARE(window->vBaseButtons->buttons().size(), 3);
        QCOMPARE(window->fBaseKind(), 1000);
        QVERIFY(window->width() <= 1366 && window->height() <= 768 - 32);
        // At that size the rows' grid shows several rows, not one.
        QApplication::processEvents();
        TMyDBGrid *grid = window->MyDBGrid_Exportation;
        const int rows = grid->viewport()->height() / grid->verticalHeader()->defaultSectionSize();
        QVERIFY2(rows >= 4, qPrintable(QStringLiteral("%1 rows").arg(rows)));
    }

    // While the user's buffer holds the rows of a warehouse document open elsewhere, the window is not
    // prepared and the rows stay.
    void bufferInUse()
    {
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Clr_TempExportation (Company, UserID, Row, RNObject)"
                                    " VALUES (1, %1, 1, 3)")
                         .arg(vAdministrator)));
        const auto cleared =
            qScopeGuard([] { QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Clr_TempExportation"))); });
        // Made and prepared, as the menu does; one refused and gone takes nothing with it.
        {
            TForm_Buy_BuyDailyDocuments refused(session.mainWindow.get());
            QVERIFY(!refused.pManageForm(1169));
        }
        TForm_Buy_BuyDailyDocuments window(session.mainWindow.get());
        QVERIFY(!window.pManageForm(1169));
        QCOMPARE(fShownMessages(),
                 QStringList(
                     2, QStringLiteral(
                            " یکی از فرمهای اسناد انبار باز است، لطفاً از آن خارج شده و مجدداً تلاش فرمایید")));
        QVERIFY(!window.vManaged);
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Clr_TempExportation")), QStringLiteral("1"));
        // Rows a session left when it ended hold nothing: they are dropped and the window is prepared.
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Clr_TempExportation SET SessionPid = -1")));
        ScriptedResponder::clear();
        QVERIFY(window.pManageForm(1169));
        QCOMPARE(fShownMessages(), QStringList());
    }

    // The purchasing menu's invoice item opens the invoice window; the foreign orders' invoices and the
    // warehouse's purchase documents stay with the warehouse's kind chooser and their kinds.
    void menuItems_data()
    {
        QTest::addColumn<QString>("frame");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("kinds");
        QTest::newRow("purchasing") << "TFrame_Buy_Main"
                                    << "NavBar_Item_InvoiceBuy"
                                    << "TForm_Buy_BuyDailyDocuments" << QString();
        QTest::newRow("foreign orders") << "TFrame_Buy_Order"
                                        << "NavBar_Item_InvoiceBuy"
                                        << "TForm_Clr_TableDocuments.pManagerForm"
                                        << "{1168}";
        QTest::newRow("warehouse") << "TFrame_Clr_Main"
                                   << "NavBar_Item_Buy"
                                   << "TForm_Clr_TableDocuments.pManagerForm"
                                   << "{1002}{1003}{1081}{1082}";
    }
    void menuItems()
    {
        QFETCH(QString, frame);
        QFETCH(QString, item);
        QFETCH(QString, target);
        QFETCH(QString, kinds);
        for (const MenuGroup &group : ModuleMenus::fGroups(frame))
            for (const MenuItem &entry : group.items) {
                if (entry.name != item) continue;
                QCOMPARE(entry.target, target);
                QCOMPARE(entry.arguments.value(1).toString(), kinds);
                QVERIFY(fMenuItemAvailable(entry));
                return;
            }
        QFAIL("no such item");
    }

    // Rows typed by code, scanned and in the second unit: exact quantities, a fraction of a kilogram
    // priced, a typed amount's rate at three decimals, both units' quantities.
    void typedAndScanned()
    {
        pAs(Clerk);
        const auto back = qScopeGuard([this] { pAsAdministrator(); });
        const auto window = open();
        window->AclNew->trigger();
        QVERIFY(window->AclOk->isEnabled());
        DataSet &r = window->Rows->ADO_Exportation;
        pType(window->Rows, tcCodeObject, QStringLiteral("K1"));
        QCOMPARE(r.asString(QStringLiteral("NameObject")), QStringLiteral("برنج"));
        pType(window->Rows, tcQty, QStringLiteral("0.4"));
        pType(window->Rows, tcAmount, QStringLiteral("1000"));
        QCOMPARE(fMoneyText(r, "Rate"), QStringLiteral("2500"));
        pType(window->Rows, tcRate, QStringLiteral("2600"));
        QCOMPARE(fMoneyText(r, "Amount"), QStringLiteral("1040"));
        window->Rows->AclInsertExecute();
        pType(window->Rows, tcCodeObject, QStringLiteral("S1"));
        pType(window->Rows, tcQty, QStringLiteral("3"));
        pType(window->Rows, tcAmount, QStringLiteral("1000000"));
        QCOMPARE(fMoneyText(r, "Rate"), QStringLiteral("333333.333"));
        // The row's stock on hand when asked: the receipt's ten screws; none reserved by a purchase.
        QVERIFY(window->Panel_Stock->MyEdit_CountCompanyP->text().isEmpty());
        Q_EMIT window->Panel_Stock->refreshAsked();
        QCOMPARE(window->Panel_Stock->MyEdit_CountCompanyP->text(), QStringLiteral("10"));
        QCOMPARE(window->Panel_Stock->MyEdit_CountCellarP->text(), QStringLiteral("10"));
        QVERIFY(!window->Panel_Stock->MyEdit_RsvInv->isVisibleTo(window.get()));
        // A scanned carton: its own row, one carton of 12 pieces.
        window->Rows->Edit_Barcode->setFocus();
        QTest::keyClicks(window->Rows->Edit_Barcode, QStringLiteral("CT-1"));
        QTest::keyClick(window->Rows->Edit_Barcode, Qt::Key_Return);
        QCOMPARE(r.recordCount(), 3);
        QCOMPARE(r.value(QStringLiteral("RNObject")).toInt(), 1);
        QCOMPARE(r.value(QStringLiteral("RNScruple")).toInt(), 118);
        QCOMPARE(fQty(r, "PriQty"), QStringLiteral("1"));
        QCOMPARE(fQty(r, "ForQty"), QStringLiteral("12"));
        pType(window->Rows, tcQty, QStringLiteral("2.5"));
        QCOMPARE(fQty(r, "ForQty"), QStringLiteral("30"));
        QCOMPARE(window->MyEdit_SumPrice->text(), QStringLiteral("1,001,040"));
        // The product kinds offer no fixed asset, and the columns speak of the invoice.
        QCOMPARE(window->MyDBGrid_Exportation->Columns()[tcRate]->Title().Caption(),
                 QStringLiteral("نرخ فاکتور"));
        QVERIFY(window->MyDBGrid_Exportation->Columns()[tcRate]->Visible());
        QVERIFY(!window->Rows->fSettings().assets);
        // The barcodes' list opens on the item barcodes, its query read without a fault.
        QStringList barcodes;
        QTimer::singleShot(0, qApp, [&barcodes] {
            auto *list = qobject_cast<TForm_MultiList *>(QApplication::activeModalWidget());
            if (!list) return;
            for (int i = 0; i < list->ADO_MultiList->recordCount(); ++i)
                barcodes << list->ADO_MultiList->valueAt(i, QStringLiteral("BarCode")).toString();
            list->reject();
        });
        window->toolButton_Barcode->trigger();
        QCOMPARE(barcodes, QStringList{QStringLiteral("CT-1")});
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        window->AclUndo->trigger();
    }

    // An invoice typed by the clerk is saved through the data layer, and shows again as saved when the
    // window is opened anew; a change of a row is saved too.
    void typedSavedReopened()
    {
        pAs(Clerk);
        const auto back = qScopeGuard([this] { pAsAdministrator(); });
        {
            const auto window = open();
            const int before = window->ADO_HeadDocument.recordCount();
            window->AclNew->trigger();
            window->MyEdit_DocumentDate->setText(QStringLiteral("1403/05/01"));
            window->MyEdit_NoDetection->setText(QStringLiteral("F-12"));
            pType(window->Rows, tcCodeObject, QStringLiteral("K1"));
            pType(window->Rows, tcQty, QStringLiteral("0.4"));
            pType(window->Rows, tcAmount, QStringLiteral("1000"));
            window->Rows->Edit_Barcode->setFocus();
            QTest::keyClicks(window->Rows->Edit_Barcode, QStringLiteral("CT-1"));
            QTest::keyClick(window->Rows->Edit_Barcode, Qt::Key_Return);
            pType(window->Rows, tcRate, QStringLiteral("120000"));
            ScriptedResponder::clear();
            window->AclOk->trigger();
            QCOMPARE(fTold(), QString());
            QVERIFY(!window->AclOk->isEnabled());
            QCOMPARE(window->ADO_HeadDocument.recordCount(), before + 1);
            QVERIFY(window->vRecNo > 0);
            QCOMPARE(window->MyEdit_SumPrice->text(), QStringLiteral("121,000"));
            window->close();
        }
        QCOMPARE(
            fValue(QStringLiteral(
                "SELECT string_agg(concat_ws('/', d.Row, d.RNObject, d.RNScruple, d.PriValue::numeric(19,2),"
                " d.ForValue::numeric(19,2)), ',' ORDER BY d.Row) FROM Tbl_Clr_DetailDocument d"
                " JOIN Tbl_Clr_HeadDocument h ON h.Company = d.Company AND h.RecNo = d.RefRecNo"
                " WHERE h.Company = 1 AND h.IndexDocument = 1169 AND h.NoDetection = 'F-12'")),
            QStringLiteral("1/2/100/0.40/0.00,2/1/118/1.00/12.00"));
        // The supplier's tax percent on the first row's price.
        QVERIFY(fRun(QStringLiteral(
            "UPDATE Tbl_Clr_DetailPrice p SET Tax = 9 FROM Tbl_Clr_DetailDocument d JOIN "
            "Tbl_Clr_HeadDocument h"
            " ON h.Company = d.Company AND h.RecNo = d.RefRecNo WHERE p.Company = d.Company AND p.RefRecNo ="
            " d.DRecNo AND p.IndexKind = 2 AND d.Row = 1 AND h.NoDetection = 'F-12'")));
        const auto again = open();
        QVERIFY(again->ADO_HeadDocument.locate({QStringLiteral("NoDetection")}, {QStringLiteral("F-12")}));
        again->vTag = 1;
        again->AclSearchExecute();
        const DataSet &r = again->Rows->ADO_Exportation;
        QCOMPARE(r.recordCount(), 2);
        QCOMPARE(fQty(r, "Qty"), QStringLiteral("0.4"));
        QCOMPARE(fMoneyText(r, "Amount"), QStringLiteral("1000"));
        QCOMPARE(fMoneyText(r, "Rate"), QStringLiteral("2500"));
        // The row's cost beside its invoice amount, shown only.
        QCOMPARE(again->MyDBGrid_Exportation->Columns()[tcTotalPureAmount]->Title().Caption(),
                 QStringLiteral("مبلغ کلی"));
        QVERIFY(again->MyDBGrid_Exportation->Columns()[tcTotalPureAmount]->Visible());
        QCOMPARE(fMoneyText(r, "TotalPureAmount"), QStringLiteral("1000"));
        // Its tax percent, shown only.
        QCOMPARE(again->MyDBGrid_Exportation->Columns()[tcAAmountBelong]->Title().Caption(),
                 QStringLiteral("ضریب مالیات"));
        QVERIFY(again->MyDBGrid_Exportation->Columns()[tcAAmountBelong]->Visible());
        QCOMPARE(fMoneyText(r, "AAmountBelong"), QStringLiteral("9"));
        QCOMPARE(again->MyEdit_NoDetection->text(), QStringLiteral("F-12"));
        QCOMPARE(again->StaticText_DocumentState->text(), QStringLiteral("موقت"));
        QCOMPARE(again->MyEdit_SumPrice->text(), QStringLiteral("121,000"));
        // Under the rows: the quantities summed, and for the carton row its other unit.
        QCOMPARE(again->MyEdit_SumAmount->text(), QStringLiteral("1.4"));
        again->Rows->ADO_Exportation.setRecNo(2);
        QCOMPARE(again->Label_OtherUnit->text(), QStringLiteral("واحـد سـنـجـش  فرعی:"));
        QCOMPARE(again->MyEdit_OtherUnit->text(), QStringLiteral("عدد"));
        // A change of the first row's quantity is saved with the invoice.
        QVERIFY(again->AclEdit->isEnabled());
        again->AclEdit->trigger();
        QVERIFY(again->AclOk->isEnabled());
        again->Rows->ADO_Exportation.setRecNo(1);
        pType(again->Rows, tcQty, QStringLiteral("0.5"));
        ScriptedResponder::clear();
        again->AclOk->trigger();
        QCOMPARE(fTold(), QString());
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT d.PriValue::numeric(19,2) FROM Tbl_Clr_DetailDocument d"
                     " JOIN Tbl_Clr_HeadDocument h ON h.Company = d.Company AND h.RecNo = d.RefRecNo"
                     " WHERE h.NoDetection = 'F-12' AND d.Row = 1")),
                 QStringLiteral("0.50"));
        // Once a fixed asset is made from one of its rows the invoice is no longer opened for a change, and
        // the user is told why.
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Ass_HeadAsset (Company, RecNo, RNInventory) SELECT 1, 1,"
            " min(d.DRecNo) FROM Tbl_Clr_DetailDocument d JOIN Tbl_Clr_HeadDocument h"
            " ON h.Company = d.Company AND h.RecNo = d.RefRecNo WHERE h.NoDetection = 'F-12'")));
        ScriptedResponder::clear();
        again->AclEdit->trigger();
        QCOMPARE(fShownMessages(),
                 QStringList{QStringLiteral("از سند فوق در عملیات های بعدی استفاده شده است.")});
        QVERIFY(!again->AclOk->isEnabled());
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Ass_HeadAsset")));
    }

    // The invoice's long description is typed with it and saved by its save; a stored invoice's is written
    // by the description window after its edit. A row's description column offers the warehouse's
    // standard descriptions, not the sale's.
    void descriptions()
    {
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_StandardDes (Company, RecNo, SystemCode, DesName, Description) VALUES "
            "(1, 51, 5, 'انبار', 'تحویل در انبار'), (1, 61, 6, 'فروش', 'تحویل به مشتری')")));
        const auto dropped = qScopeGuard([] {
            QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Main_StandardDes WHERE RecNo IN (51, 61)")));
        });
        pAs(Clerk);
        const auto back = qScopeGuard([this] { pAsAdministrator(); });
        const auto window = open();
        window->AclNew->trigger();
        window->MyEdit_DocumentDate->setText(QStringLiteral("1403/05/01"));
        window->MyEdit_NoDetection->setText(QStringLiteral("F-DES"));
        pType(window->Rows, tcCodeObject, QStringLiteral("S1"));
        pType(window->Rows, tcQty, QStringLiteral("2"));
        pType(window->Rows, tcAmount, QStringLiteral("500"));
        window->MyDBGrid_Exportation->SetSelectedIndex(tcDes);
        QStringList offered;
        pPick(QStringLiteral("Description"), {QStringLiteral("تحویل در انبار")}, &offered);
        ScriptedResponder::stop();
        window->Rows->AclShowListExecute();
        ScriptedResponder::start();
        QCOMPARE(offered, QStringList{QStringLiteral("تحویل در انبار")});
        QCOMPARE(window->Rows->ADO_Exportation.value(QStringLiteral("Des")).toString(),
                 QStringLiteral("تحویل در انبار"));
        // The description window is shown for real; what it and the invoice window tell afterwards is
        // answered again.
        const auto typeDescription = [](const QString &text, bool edit) {
            ScriptedResponder::stop();
            QTimer::singleShot(0, qApp, [=] {
                ScriptedResponder::start();
                auto *form = qobject_cast<TForm_Clr_FullDes *>(QApplication::activeModalWidget());
                QVERIFY(form);
                QCOMPARE(form->windowTitle(), QStringLiteral("توضیحات سند انبار"));
                if (edit) form->AclEdit->trigger();
                form->Memo_FullDes->setPlainText(text);
                form->AclOk->trigger();
                // A refused write keeps the window open: closed, the refusal is the test's.
                if (form->isVisible()) form->reject();
            });
        };
        QVERIFY(window->AclFullDes->isEnabled());
        typeDescription(QStringLiteral("فوری"), false);
        window->AclFullDes->trigger();
        ScriptedResponder::clear();
        window->AclOk->trigger();
        QCOMPARE(fTold(), QString());
        const QString stored = QStringLiteral(
            "SELECT concat(h.FullDes, '/', d.Des) FROM Tbl_Clr_HeadDocument h JOIN Tbl_Clr_DetailDocument d"
            " ON d.Company = h.Company AND d.RefRecNo = h.RecNo WHERE h.NoDetection = 'F-DES'");
        QCOMPARE(fValue(stored), QStringLiteral("فوری/تحویل در انبار"));
        QVERIFY(window->AclFullDes->isEnabled());
        typeDescription(QStringLiteral("فوری تر"), true);
        window->AclFullDes->trigger();
        QCOMPARE(fTold(), QString());
        QCOMPARE(fValue(stored), QStringLiteral("فوری تر/تحویل در انبار"));
        // Shown again as stored: the next opening starts from the new text.
        ScriptedResponder::stop();
        QTimer::singleShot(0, qApp, [] {
            ScriptedResponder::start();
            auto *form = qobject_cast<TForm_Clr_FullDes *>(QApplication::activeModalWidget());
            QVERIFY(form);
            QCOMPARE(form->Memo_FullDes->toPlainText(), QStringLiteral("فوری تر"));
            form->reject();
        });
        window->AclFullDes->trigger();
    }

    // A row by the keyboard alone: Enter after the code goes to the quantity, after the quantity of an item
    // with two units to the unit panel, whose Enter confirms and goes on to the rate; after the amount a new
    // row is added at the code.
    void keyboardEntry()
    {
        pAs(Clerk);
        const auto back = qScopeGuard([this] { pAsAdministrator(); });
        const auto window = open();
        window->AclNew->trigger();
        TSal_TradeRows *rows = window->Rows;
        TMyDBGrid *grid = window->MyDBGrid_Exportation;
        grid->SetSelectedIndex(tcCodeObject);
        pKeys(rows, QStringLiteral("C1"));
        QCOMPARE(grid->SelectedIndex(), int(tcQty));
        pKeys(rows, QStringLiteral("5"));
        QVERIFY(rows->Panel_SelectScruple->isVisible());
        QTest::keyClick(rows->Panel_SelectScruple->Panel_ScrupleMyEdit_One, Qt::Key_Return);
        QVERIFY(!rows->Panel_SelectScruple->isVisible());
        const DataSet &r = rows->ADO_Exportation;
        QCOMPARE(fQty(r, "PriQty"), QStringLiteral("5"));
        QCOMPARE(fQty(r, "ForQty"), QStringLiteral("60"));
        QCOMPARE(grid->SelectedIndex(), int(tcRate));
        pKeys(rows, QStringLiteral("1200.5"));
        QCOMPARE(fMoneyText(r, "Amount"), QStringLiteral("6003"));
        QCOMPARE(grid->SelectedIndex(), int(tcAmount));
        pKeys(rows, QStringLiteral("6000"));
        QCOMPARE(fMoneyText(r, "Rate"), QStringLiteral("1200"));
        QCOMPARE(grid->SelectedIndex(), int(tcDes));
        pKeys(rows, QStringLiteral("x"));
        QCOMPARE(r.recordCount(), 2);
        QCOMPARE(grid->SelectedIndex(), int(tcCodeObject));
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        window->AclUndo->trigger();
    }

    // The system's unit settings on the unit panel of each kind of row, for cartons of 12 pieces: a new
    // warehouse or purchase row takes the second unit where the system's default unit (DScruple) is the
    // second one (a sale row goes by its form, here the main unit); the row is then put in the other unit
    // and its quantity typed. A key typed in the panel holds «تاييد» until the unit is switched unless the
    // system allows tolerances (Clr_UseTolerance); Enter in the second unit's box takes the main unit
    // (1) or the second (2) and confirms, or (0) only confirms, which a held «تاييد» refuses.
    void unitPanelSettings_data()
    {
        QTest::addColumn<QString>("rows");
        QTest::addColumn<int>("dScruple");
        QTest::addColumn<bool>("tolerance");
        QTest::addColumn<int>("newUnit");
        QTest::addColumn<bool>("held");
        QTest::addColumn<int>("unitAfterEnter");
        QTest::addColumn<bool>("confirmed");
        const int carton = 118, piece = 101;
        for (const char *rows : {"warehouse", "purchase"}) {
            const QByteArray r(rows);
            QTest::newRow(QByteArray(r + ", main unit, no tolerance").constData())
                << QString(r) << 0 << false << carton << true << piece << false;
            QTest::newRow(QByteArray(r + ", main unit, tolerance").constData())
                << QString(r) << 0 << true << carton << false << piece << true;
            QTest::newRow(QByteArray(r + ", Enter takes the main unit").constData())
                << QString(r) << 1 << false << carton << true << carton << true;
            QTest::newRow(QByteArray(r + ", second unit").constData())
                << QString(r) << 2 << false << piece << true << piece << true;
        }
        QTest::newRow("sale, second unit in the system")
            << QStringLiteral("sale") << 2 << false << carton << true << piece << false;
        QTest::newRow("sale, tolerance")
            << QStringLiteral("sale") << 2 << true << carton << false << piece << true;
    }

    void unitPanelSettings()
    {
        QFETCH(QString, rows);
        QFETCH(int, dScruple);
        QFETCH(bool, tolerance);
        QFETCH(int, newUnit);
        QFETCH(bool, held);
        QFETCH(int, unitAfterEnter);
        QFETCH(bool, confirmed);
        QVERIFY(
            fRun(QStringLiteral("INSERT INTO Main.Tbl_SystemManager (Company, DScruple, Clr_UseTolerance) "
                                "VALUES (1, ?, ?) ON CONFLICT (Company) DO UPDATE SET DScruple = "
                                "EXCLUDED.DScruple, Clr_UseTolerance = EXCLUDED.Clr_UseTolerance"),
                 {dScruple, tolerance ? 1 : 0}));
        const auto reset = qScopeGuard([] {
            fRun(QStringLiteral("UPDATE Main.Tbl_SystemManager SET DScruple = 0, Clr_UseTolerance = 0"));
            pReadWarehouseOptions();
        });
        // As the log-in reads them.
        pReadWarehouseOptions();

        std::unique_ptr<QWidget> window;
        DataSet *data = nullptr;
        TClr_ScruplePanel *panel = nullptr;
        // The item typed, then the row in the other unit and its quantity typed.
        std::function<void()> typeQuantity;
        if (rows == QLatin1String("warehouse")) {
            auto form = std::make_unique<TForm_Clr_CellarDocuments>();
            TForm_Clr_TableDocuments::pPermissionOperation(1002, form.get());
            QVERIFY(form->pManageForm(1002));
            form->show();
            form->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(form.get()));
            form->AclNew->trigger();
            form->AclInsert->trigger();
            data = &form->ADO_Exportation;
            panel = form->Panel_SelectScruple;
            TMyDBGrid *grid = form->MyDBGrid_Exportation;
            pTypeCell(grid, *data, QStringLiteral("CodeObject"), QStringLiteral("C1"));
            typeQuantity = [grid, data] {
                pTypeCell(grid, *data, QStringLiteral("Value"), QStringLiteral("5"));
            };
            window = std::move(form);
        } else {
            TSal_TradeRows *tradeRows = nullptr;
            if (rows == QLatin1String("purchase")) {
                auto form = open();
                form->AclNew->trigger();
                tradeRows = form->Rows;
                window = std::move(form);
            } else {
                // A sale form's rows, over the session's sale buffer, in the unit of its own choice.
                auto sale = std::make_unique<TSal_TradeRows>();
                TradeRowSettings settings;
                settings.startColumn = tcCodeObject;
                sale->pSetSettings(settings);
                sale->ADO_Exportation.setCachedUpdates(true);
                sale->ADO_Exportation.setSql(
                    TradeRowsData::fRowsSql(
                        QStringLiteral("SELECT * FROM Sal.Fun_RowBuffer(1) WHERE ?::integer IS NOT NULL")),
                    {QVariant(QMetaType(QMetaType::Int))});
                sale->ADO_Exportation.open();
                sale->MyDBGrid_Exportation->SetDataSource(&sale->ADO_Exportation);
                sale->MyDBGrid_Exportation->SetReadOnly(false);
                sale->AclInsertExecute();
                sale->show();
                sale->activateWindow();
                QVERIFY(QTest::qWaitForWindowActive(sale.get()));
                tradeRows = sale.get();
                window = std::move(sale);
            }
            data = &tradeRows->ADO_Exportation;
            panel = tradeRows->Panel_SelectScruple;
            tradeRows->MyDBGrid_Exportation->SetSelectedIndex(tcCodeObject);
            pKeys(tradeRows, QStringLiteral("C1"));
            typeQuantity = [tradeRows] { pKeys(tradeRows, QStringLiteral("5")); };
        }
        QCOMPARE(data->value(QStringLiteral("RNScruple")).toInt(), newUnit);
        data->edit();
        data->setValue(QStringLiteral("RNScruple"), newUnit == 118 ? 101 : 118);
        data->post();
        typeQuantity();
        QVERIFY2(panel->isVisible(), qPrintable(fTold()));

        QTest::keyClick(panel->Panel_ScrupleMyEdit_Two, Qt::Key_7);
        QCOMPARE(!panel->SpeedButton1->isEnabled(), held);
        QTest::keyClick(panel->Panel_ScrupleMyEdit_Two, Qt::Key_Return);
        QCOMPARE(!panel->isVisible(), confirmed);
        QCOMPARE(data->value(QStringLiteral("RNScruple")).toInt(), unitAfterEnter);
        if (auto *document = qobject_cast<TFormBase *>(window.get())) {
            ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
            document->AclUndo->trigger();
        }
    }

    // The product columns' button opens the goods-and-services picker: goods and bought services only; the
    // products chosen become rows of their kinds.
    void pickedGoodsAndServices()
    {
        pAs(Clerk);
        const auto back = qScopeGuard([this] { pAsAdministrator(); });
        const auto window = open();
        window->AclNew->trigger();
        QStringList offered;
        QTimer::singleShot(0, qApp, [&offered] {
            auto *picker = qobject_cast<TForm_Buy_SelectObjectService *>(QApplication::activeModalWidget());
            QVERIFY(picker);
            const DataSet &list = *picker->ADO_ListFormals;
            QItemSelectionModel *selection = picker->MyDBGrid_ListFormal->selectionModel();
            for (int r = 0; r < list.recordCount(); ++r) {
                const QString code = list.valueAt(r, QStringLiteral("CodeObject")).toString();
                offered << code;
                if (code == QLatin1String("S1") || code == QLatin1String("SV1"))
                    selection->select(picker->MyDBGrid_ListFormal->model()->index(r, 0),
                                      QItemSelectionModel::Select | QItemSelectionModel::Rows);
            }
            picker->AclOkExecute();
        });
        window->MyDBGrid_Exportation->SetSelectedIndex(tcCodeObject);
        ScriptedResponder::stop();
        window->Rows->AclShowListExecute();
        ScriptedResponder::start();
        QCOMPARE(offered.join(u','), QStringLiteral("C1,K1,S1,SV1"));
        const DataSet &r = window->Rows->ADO_Exportation;
        QCOMPARE(r.recordCount(), 2);
        QCOMPARE(r.valueAt(0, QStringLiteral("CodeObject")).toString(), QStringLiteral("S1"));
        QCOMPARE(r.valueAt(0, QStringLiteral("DRefServiceName")).toInt(), 1);
        QCOMPARE(r.valueAt(1, QStringLiteral("NameObject")).toString(), QStringLiteral("نصب"));
        QCOMPARE(r.valueAt(1, QStringLiteral("ServiceName")).toString(), QStringLiteral("خدمات"));
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        window->AclUndo->trigger();
    }

    // Without the pricing right no rate, amount or total is shown, in the rows or the list.
    void withoutPricingRight()
    {
        pAs(Blind);
        const auto back = qScopeGuard([this] { pAsAdministrator(); });
        const auto window = open();
        QVERIFY(!window->vShowPrice);
        for (int c : {tcRate, tcAmount})
            QVERIFY(!window->MyDBGrid_Exportation->Columns()[c]->Visible());
        QVERIFY(window->Panel_Price->isHidden());
        TDBGridColumns &list = window->MyDBGrid_ListDocument->Columns();
        for (int c = 0; c < list.Count(); ++c)
            if (list[c]->FieldName() == QLatin1String("Tot")) QVERIFY(!list[c]->Visible());
        window->AclNew->trigger();
        pType(window->Rows, tcCodeObject, QStringLiteral("S1"));
        pType(window->Rows, tcQty, QStringLiteral("2"));
        QVERIFY(window->MyEdit_SumPrice->text().isEmpty());
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        window->AclUndo->trigger();
    }

    // Rows taken from a receipt and from a purchase order, with what is open of each; the base kind stays
    // once a row names an item.
    void rowsFromBases()
    {
        pAs(Clerk);
        const auto back = qScopeGuard([this] { pAsAdministrator(); });
        // The base lists are shown for real, so that their rows are read and chosen.
        const auto showList = [](TForm_Buy_BuyDailyDocuments *window) {
            ScriptedResponder::stop();
            window->Rows->AclShowListExecute();
            ScriptedResponder::start();
        };
        {
            const auto window = open();
            window->AclNew->trigger();
            window->vBaseButtons->button(1002)->click();
            QCOMPARE(window->fBaseKind(), 1002);
            DataSet &r = window->Rows->ADO_Exportation;
            window->MyDBGrid_Exportation->SetSelectedIndex(tcAdvertNo);
            QStringList offered;
            pPick(QStringLiteral("CodeObject"), {QStringLiteral("S1")}, &offered);
            showList(window.get());
            QCOMPARE(offered, QStringList{QStringLiteral("S1")});
            QCOMPARE(r.recordCount(), 1);
            QCOMPARE(r.value(QStringLiteral("IndexAdvert")).toInt(), 1002);
            QVERIFY(r.value(QStringLiteral("RecNoAdvert")).toInt() > 0);
            QCOMPARE(fQty(r, "Qty"), QStringLiteral("10"));
            QCOMPARE(fQty(r, "PriQty"), QStringLiteral("10"));
            QCOMPARE(r.value(QStringLiteral("RNCellar")).toInt(), 500);
            // Another base kind is refused once a row names an item.
            window->vBaseButtons->button(1166)->click();
            QCOMPARE(window->fBaseKind(), 1002);
            QVERIFY(window->vBaseButtons->button(1002)->isChecked());
            ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
            window->AclUndo->trigger();
        }
        const auto window = open();
        window->AclNew->trigger();
        window->vBaseButtons->button(1166)->click();
        QCOMPARE(window->MyDBGrid_Exportation->Columns()[tcAdvertNo]->Title().Caption(),
                 window->vBaseButtons->button(1166)->text());
        window->MyDBGrid_Exportation->SetSelectedIndex(tcAdvertNo);
        pPick(QStringLiteral("CodeObject"), {QStringLiteral("K1")});
        showList(window.get());
        const DataSet &r = window->Rows->ADO_Exportation;
        QCOMPARE(r.value(QStringLiteral("RecNoAdvert")).toInt(), 41);
        QCOMPARE(r.value(QStringLiteral("IndexAdvert")).toInt(), 1166);
        QCOMPARE(r.value(QStringLiteral("RNScruple")).toInt(), 100);
        QCOMPARE(fQty(r, "Qty"), QStringLiteral("100"));
        QCOMPARE(r.asString(QStringLiteral("AdvertNo")), QStringLiteral("31"));
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        window->AclUndo->trigger();
    }

    // A sale form (3001) as the invoice's base: its button while sales are there, the confirmed rows of the
    // process where the invoice follows the form with what is left of each (its cost centre and project
    // into the empty header), «اطلاعات خریدار» shown only for it; the buyer's addresses shown read-only to a
    // user who may edit the sale document (3183), refused to one who may not.
    void saleBaseAndBuyer()
    {
        QVERIFY(fRun(
            QStringLiteral(
                "UPDATE Tbl_Clr_SetupDocuments SET IndexBase = '1000,1002,1166,3001', CostCenter = 1, "
                "Project = 1"
                " WHERE Company = 1 AND IndexKind = 1169;"
                "INSERT INTO Main.Tbl_SystemManager (Company, SalDelivery) VALUES (1, 1) ON CONFLICT "
                "(Company) "
                "DO UPDATE SET SalDelivery = 1;"
                "INSERT INTO Tbl_Acc_DefineCostCenter (Company, RecNo, CodeCostCenter, NameCostCenter, "
                "Active)"
                " VALUES (1, 40, '40', 'تولید', 1);"
                "INSERT INTO Tbl_Acc_DefineProject (Company, RecNo, CodeProject, NameProject, Active)"
                " VALUES (1, 50, '50', 'طرح', 1);"
                "INSERT INTO Sal.Tbl_DefineCustomer (Company, RecNo, CustomerCode, IsActive, RefFormal, "
                "IndexKind)"
                " VALUES (1, 100, '100', 1, 7, 1);"
                "INSERT INTO Sal.Tbl_InfoCustomer (Company, RecNo, RefCustomer, Address, Transport) VALUES"
                " (1, 1, 100, 'دفتر', 0), (1, 2, 100, 'انبار خریدار', 1);"
                "INSERT INTO Sal.Tbl_DefineForm (Company, RecNo, FormCode, FormName, IndexKind) VALUES"
                " (1, 20, '20', 'پیش فاکتور', 3001), (1, 21, '21', 'فاکتور خرید', 1169);"
                "INSERT INTO Sal.Tbl_DefineProcess (Company, RecNo, ProcessCode, ProcessName, IsActive)"
                " VALUES (1, 1, 'P1', 'خرید برای فروش', 1);"
                "INSERT INTO Sal.Tbl_ProcessForm (Company, RecNo, RefProcess, RefForm, Priority, Conf) VALUES"
                " (1, 1, 1, 20, 1, 1), (1, 2, 1, 21, 2, 1);"
                "INSERT INTO Sal.Tbl_ProcessAccess (Company, RecNo, RefProcess, RefForm, RefUser, IsView, "
                "IsInsert,"
                " IsEdit, IsDelete, ShowDoc, IsOK, IsNotOK) VALUES (1, 1, 1, 20, %1, 1, 0, 0, 0, 1, 0, 0),"
                " (1, 2, 1, 20, %2, 1, 0, 0, 0, 1, 0, 0);"
                "INSERT INTO Sal.Tbl_HeadDocument (Company, RecNo, FiscalYear, IndexDocument, DocumentNo, "
                "DocumentDate, RefForm, RefProcess, RefCustomer, RefCostCenter, IndexStatus) VALUES"
                " (1, 9920, '1403/01/01', 3001, 12, '1403/04/20', 20, 1, 100, 40, 1);"
                "INSERT INTO Sal.Tbl_DetailDocument (Company, DRecNo, RefRecNo, Row, KindOfService, "
                "RNObject, "
                "RNScruple, Qty, PriQty, DRefProject, DCodeProject, DIndexStatus) VALUES"
                " (1, 9921, 9920, 1, 1, 3, 101, 7, 7, 50, '50', 2);"
                "UPDATE Sal.Tbl_HeadDocument SET IndexStatus = 2 WHERE RecNo = 9920")
                .arg(Clerk)
                .arg(Blind)));
        const auto restore = qScopeGuard([] {
            QVERIFY(fRunAsSteps(QStringLiteral(
                "UPDATE Tbl_Clr_SetupDocuments SET IndexBase = '1000,1002,1166', CostCenter = 0, Project = 0"
                " WHERE Company = 1 AND IndexKind = 1169;"
                "DELETE FROM Tbl_Clr_TempExportation; DELETE FROM Sal.Tbl_DetailDocument WHERE RefRecNo = "
                "9920;"
                "DELETE FROM Sal.Tbl_HeadDocument WHERE RecNo = 9920; DELETE FROM Sal.Tbl_ProcessAccess;"
                "DELETE FROM Sal.Tbl_ProcessForm; DELETE FROM Sal.Tbl_DefineProcess; DELETE FROM "
                "Sal.Tbl_DefineForm; DELETE FROM Sal.Tbl_InfoCustomer; DELETE FROM Sal.Tbl_DefineCustomer;"
                "DELETE FROM Tbl_Acc_DefineCostCenter WHERE RecNo = 40; DELETE FROM Tbl_Acc_DefineProject "
                "WHERE "
                "RecNo = 50")));
        });
        const auto showList = [](TForm_Buy_BuyDailyDocuments *window) {
            ScriptedResponder::stop();
            window->Rows->AclShowListExecute();
            ScriptedResponder::start();
        };
        pAs(Clerk);
        const auto back = qScopeGuard([this] { pAsAdministrator(); });
        {
            const auto window = open();
            window->AclNew->trigger();
            QVERIFY(window->vBaseButtons->button(3001));
            window->vBaseButtons->button(1002)->click();
            QVERIFY(!window->ToolButton_TransAddress->isVisible());
            window->vBaseButtons->button(3001)->click();
            QCOMPARE(window->fBaseKind(), 3001);
            QVERIFY(window->ToolButton_TransAddress->isVisible());
            window->MyDBGrid_Exportation->SetSelectedIndex(tcAdvertNo);
            pPick(QStringLiteral("CodeObject"), {QStringLiteral("S1")});
            showList(window.get());
            const DataSet &r = window->Rows->ADO_Exportation;
            QCOMPARE(r.recordCount(), 1);
            QCOMPARE(r.value(QStringLiteral("RecNoAdvert")).toInt(), 9921);
            QCOMPARE(r.value(QStringLiteral("IndexAdvert")).toInt(), 3001);
            QCOMPARE(r.asString(QStringLiteral("AdvertNo")), QStringLiteral("12"));
            QCOMPARE(fQty(r, "Qty"), QStringLiteral("7"));
            QCOMPARE(fQty(r, "PriQty"), QStringLiteral("7"));
            QCOMPARE(window->MyEdit_CodeCostCenter->text(), QStringLiteral("40"));
            QCOMPARE(window->MyEdit_CodeProject->text(), QStringLiteral("50"));
            // The clerk may not edit the sale document.
            window->ToolButton_TransAddress->trigger();
            QVERIFY2(fTold().contains(QStringLiteral("کاربر اجازه ويرايش اطلاعات را ندارد.")),
                     qPrintable(fTold()));
            ScriptedResponder::clear();
            ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
            window->AclUndo->trigger();
        }
        pAsAdministrator();
        const auto window = open();
        window->AclNew->trigger();
        window->vBaseButtons->button(3001)->click();
        QCOMPARE(window->pAddBaseRows(3001, {{{QStringLiteral("drecno"), 9921},
                                              {QStringLiteral("documentno"), 12},
                                              {QStringLiteral("rnobject"), 3},
                                              {QStringLiteral("codeobject"), QStringLiteral("S1")},
                                              {QStringLiteral("nameobject"), QStringLiteral("پیچ")},
                                              {QStringLiteral("rnscruple"), 101},
                                              {QStringLiteral("debris"), QStringLiteral("7")},
                                              {QStringLiteral("pridebris"), QStringLiteral("7")}}}),
                 1);
        QString shown;
        QTimer::singleShot(0, qApp, [&shown] {
            auto *addresses = qobject_cast<TForm_Sal_CustomerAddress *>(QApplication::activeModalWidget());
            if (!addresses) return;
            shown = QStringLiteral("%1 %2 %3")
                        .arg(addresses->vCustomerCode)
                        .arg(addresses->ADO_BaseInfo->recordCount())
                        .arg(addresses->AclOk->isEnabled());
            addresses->reject();
        });
        // The buyer's delivery address, shown and left as it is.
        ScriptedResponder::stop();
        window->ToolButton_TransAddress->trigger();
        ScriptedResponder::start();
        QCOMPARE(shown, QStringLiteral("100 1 0"));
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        window->AclUndo->trigger();
    }

    // The formula base: no automatic-document setting can name the invoice (they take warehouse kinds up to
    // 1160), so the formula entry is not offered; a stored invoice on no base whose rows were taken from a
    // receipt keeps that kind as its formula base, which titles the reference column and holds the base kind.
    void formulaBase()
    {
        QVERIFY(!fRun(QStringLiteral("INSERT INTO Tbl_Clr_DefineAutoDoc (RecNo, Company, RefAuto, RefBase) "
                                     "VALUES (1, 1, 1169, 1002)")));
        const QString receiptRow = fValue(
            QStringLiteral("SELECT DRecNo FROM Tbl_Clr_DetailDocument WHERE RefRecNo = ?"), {vReceipt});
        const int recNo = BuyDailyDocumentsData::fSave(
                              {{QStringLiteral("RecNo"), 0},
                               {QStringLiteral("FiscalYear"), Session.FiscalYearStart},
                               {QStringLiteral("DocumentDate"), QStringLiteral("1403/04/05")},
                               {QStringLiteral("RNCellar"), 500},
                               {QStringLiteral("IndexBase"), 1000},
                               {QStringLiteral("IndexState"), 1}},
                              QList<QVariantMap>{{{QStringLiteral("RNObject"), 3},
                                                  {QStringLiteral("RNScruple"), 101},
                                                  {QStringLiteral("Value"), QStringLiteral("1")},
                                                  {QStringLiteral("RecNoAdvert"), receiptRow.toInt()},
                                                  {QStringLiteral("IndexAdvert"), 1002},
                                                  {QStringLiteral("DRecNo"), 0}}})
                              .RecNo;
        const auto remove = qScopeGuard([recNo] {
            QVERIFY(
                fRunAsSteps(QStringLiteral("DELETE FROM Tbl_Clr_DetailPrice WHERE RefRecNo IN (SELECT DRecNo "
                                           "FROM Tbl_Clr_DetailDocument WHERE RefRecNo = %1);"
                                           "DELETE FROM Tbl_Clr_DetailDocument WHERE RefRecNo = %1;"
                                           "DELETE FROM Tbl_Clr_HeadDocument WHERE RecNo = %1")
                                .arg(recNo)));
        });
        const auto window = open();
        QVERIFY(!window->AclFormula->isVisible());
        window->CADO_HeadDocument();
        window->vTag = window->ADO_HeadDocument.locate({QStringLiteral("RecNo")}, {recNo}) ? 1 : 0;
        QCOMPARE(window->vTag, 1);
        window->AclSearchExecute();
        QCOMPARE(window->vFormulaindex, 1002);
        QCOMPARE(window->MyDBGrid_Exportation->Columns()[tcAdvertNo]->Title().Caption(),
                 fDocumentKindName(1002));
        window->AclEdit->trigger();
        window->vBaseButtons->button(1166)->click();
        QCOMPARE(window->fBaseKind(), 1000);
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        window->AclUndo->trigger();
        window->AclNew->trigger();
        QCOMPARE(window->vFormulaindex, 0);
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        window->AclUndo->trigger();
    }

    // Two base rows chosen on the new invoice's first, empty row come in as two rows, each once.
    void twoBaseRowsTakeTwoRows()
    {
        const auto window = open();
        window->AclNew->trigger();
        window->vBaseButtons->button(1002)->click();
        const auto baseRow = [](int dRecNo, const QString &barcode) {
            return QVariantMap{{QStringLiteral("drecno"), dRecNo},
                               {QStringLiteral("documentno"), 5},
                               {QStringLiteral("rnobject"), 3},
                               {QStringLiteral("codeobject"), QStringLiteral("S1")},
                               {QStringLiteral("nameobject"), QStringLiteral("پیچ")},
                               {QStringLiteral("rnscruple"), 101},
                               {QStringLiteral("barcode"), barcode},
                               {QStringLiteral("debris"), QStringLiteral("2")},
                               {QStringLiteral("pridebris"), QStringLiteral("2")}};
        };
        QCOMPARE(window->pAddBaseRows(
                     1002, {baseRow(9001, QStringLiteral("111")), baseRow(9002, QStringLiteral("222"))}),
                 2);
        const DataSet &r = window->Rows->ADO_Exportation;
        QStringList taken;
        for (int row = 0; row < r.recordCount(); ++row)
            taken << r.valueAt(row, QStringLiteral("RecNoAdvert")).toString();
        QCOMPARE(taken, (QStringList{QStringLiteral("9001"), QStringLiteral("9002")}));
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        window->AclUndo->trigger();
    }

    // Where the kind keeps the requester on the header, a base row of another counterpart is not taken and
    // the user is told which; a row of the header's requester is.
    void baseRowAgainstTheHeader()
    {
        QVERIFY(fRun(QStringLiteral(
            "UPDATE Tbl_Clr_SetupDocuments SET StateFormal = '2' WHERE Company = 1 AND IndexKind = 1169")));
        const auto restore = qScopeGuard([] {
            QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Clr_SetupDocuments SET StateFormal = '0' WHERE Company = "
                                        "1 AND IndexKind = 1169")));
        });
        pAs(Clerk);
        const auto back = qScopeGuard([this] { pAsAdministrator(); });
        const auto window = open();
        QVERIFY(window->MyEdit_CodeFormal->isVisibleTo(window.get()));
        // The counterpart as the kind names it.
        QCOMPARE(window->Label_NameFormal->text(), QStringLiteral("فروشنده:"));
        window->AclNew->trigger();
        window->vBaseButtons->button(1002)->click();
        // Enter on a code naming no account opens the picker, titled as the kind names the counterpart.
        window->MyEdit_CodeFormal->setText(QStringLiteral("P0"));
        Q_EMIT window->MyEdit_CodeFormal->textEdited(QStringLiteral("P0"));
        ScriptedResponder::clear();
        Q_EMIT window->MyEdit_CodeFormal->returnPressed();
        QCOMPARE(ScriptedResponder::shownSummaries(), QStringList{QStringLiteral("Form: انتخاب فروشنده")});
        window->MyEdit_CodeFormal->setText(QStringLiteral("P7"));
        Q_EMIT window->MyEdit_CodeFormal->textEdited(QStringLiteral("P7"));
        QCOMPARE(window->MyEdit_NameFormal->text(), QStringLiteral("فروشنده"));
        // On a code that named its account Enter goes on, without the picker.
        ScriptedResponder::clear();
        Q_EMIT window->MyEdit_CodeFormal->returnPressed();
        QCOMPARE(ScriptedResponder::shownSummaries(), QStringList());
        const auto baseRow = [](const QString &formal) {
            return QVariantMap{{QStringLiteral("drecno"), 9001},
                               {QStringLiteral("documentno"), 5},
                               {QStringLiteral("rnobject"), 3},
                               {QStringLiteral("codeobject"), QStringLiteral("S1")},
                               {QStringLiteral("nameobject"), QStringLiteral("پیچ")},
                               {QStringLiteral("rnscruple"), 101},
                               {QStringLiteral("debris"), QStringLiteral("2")},
                               {QStringLiteral("pridebris"), QStringLiteral("2")},
                               {QStringLiteral("dcodeformal"), formal}};
        };
        ScriptedResponder::clear();
        QCOMPARE(window->pAddBaseRows(1002, {baseRow(QStringLiteral("P9")), baseRow(QStringLiteral("P7"))}),
                 1);
        QCOMPARE(fShownMessages(), QStringList{QStringLiteral(
                                       "ردیف کالای S1 سند مبنای شماره 5 با فروشنده فاکتور یکسان نیست.")});
        const DataSet &r = window->Rows->ADO_Exportation;
        QCOMPARE(r.recordCount(), 1);
        QCOMPARE(r.value(QStringLiteral("RecNoAdvert")).toInt(), 9001);
        QCOMPARE(r.value(QStringLiteral("CodeFormal")).toString(), QStringLiteral("P7"));
        // With the receipt's rows in, the header's counterpart, cost centre and project take no typing.
        for (TMyEdit *code :
             {window->MyEdit_CodeFormal, window->MyEdit_CodeCostCenter, window->MyEdit_CodeProject})
            QVERIFY2(code->isReadOnly(), qPrintable(code->objectName()));
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        window->AclUndo->trigger();
    }

    // Where the kind keeps a cost centre and a project on the header and a cost centre per row, the clerk
    // types or picks them among the company's active ones (a closed one names nothing), and the invoice is
    // saved and shown again with them.
    void accountsSavedReopened()
    {
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Acc_DefineCostCenter (Company, RecNo, CodeCostCenter, NameCostCenter, Active)"
            " VALUES (1, 30, 'CC1', 'تولید', 1), (1, 31, 'CC2', 'بسته', 0) ON CONFLICT DO NOTHING;"
            "INSERT INTO Tbl_Acc_DefineProject (Company, RecNo, CodeProject, NameProject, Active)"
            " VALUES (1, 35, 'PR1', 'طرح', 1) ON CONFLICT DO NOTHING;"
            "UPDATE Tbl_Clr_SetupDocuments SET CostCenter = 1, Project = 1, RowCostCenter = 1, RowFormal = 1,"
            " StateFormal = '2' WHERE Company = 1 AND IndexKind = 1169")));
        const auto restore = qScopeGuard([] {
            QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Clr_SetupDocuments SET CostCenter = 0, Project = 0,"
                                        " RowCostCenter = 0, RowFormal = 0, StateFormal = '0'"
                                        " WHERE Company = 1 AND IndexKind = 1169")));
        });
        pAs(Clerk);
        const auto back = qScopeGuard([this] { pAsAdministrator(); });
        {
            const auto window = open();
            QVERIFY(window->MyEdit_CodeCostCenter->isVisibleTo(window.get()));
            QVERIFY(window->MyEdit_CodeProject->isVisibleTo(window.get()));
            QVERIFY(fTradeColumnShown(window->Rows->fSettings(), tcCodeCostCenter));
            window->AclNew->trigger();
            window->MyEdit_NoDetection->setText(QStringLiteral("F-CC"));
            const auto typeHeader = [](TMyEdit *edit, const QString &code) {
                edit->setText(code);
                Q_EMIT edit->textEdited(code);
            };
            typeHeader(window->MyEdit_CodeCostCenter, QStringLiteral("CC2"));
            QCOMPARE(window->MyEdit_NameCostCenter->text(), QString());
            typeHeader(window->MyEdit_CodeCostCenter, QStringLiteral("CC1"));
            QCOMPARE(window->MyEdit_NameCostCenter->text(), QStringLiteral("تولید"));
            typeHeader(window->MyEdit_CodeProject, QStringLiteral("PR1"));
            QCOMPARE(window->MyEdit_NameProject->text(), QStringLiteral("طرح"));
            pType(window->Rows, tcCodeObject, QStringLiteral("S1"));
            pType(window->Rows, tcQty, QStringLiteral("3"));
            pType(window->Rows, tcAmount, QStringLiteral("3000"));
            const DataSet &rows = window->Rows->ADO_Exportation;
            // The row's own counterpart, of the kind's detail kinds.
            pType(window->Rows, tcCodeFormal, QStringLiteral("P7"));
            QCOMPARE(rows.value(QStringLiteral("NameFormal")).toString(), QStringLiteral("فروشنده"));
            pType(window->Rows, tcCodeCostCenter, QStringLiteral("CC2"));
            QCOMPARE(rows.value(QStringLiteral("RNCostCenter")).toInt(), 0);
            // The row's picker offers the company's active cost centres only.
            QStringList offered;
            {
                // The list itself is read, so it is shown for real.
                ScriptedResponder::stop();
                const auto responder = qScopeGuard([] { ScriptedResponder::start(); });
                pPick(QStringLiteral("CodeFormal"), {QStringLiteral("CC1")}, &offered);
                window->MyDBGrid_Exportation->SetSelectedIndex(tcCodeCostCenter);
                window->Rows->AclShowListExecute();
            }
            QCOMPARE(offered, QStringList{QStringLiteral("CC1")});
            // The pick fills the row and Enter goes on to a new row.
            QCOMPARE(rows.valueAt(0, QStringLiteral("RNCostCenter")).toInt(), 30);
            QCOMPARE(rows.valueAt(0, QStringLiteral("NameCostCenter")).toString(), QStringLiteral("تولید"));
            ScriptedResponder::clear();
            window->AclOk->trigger();
            QCOMPARE(fTold(), QString());
            QVERIFY(!window->AclOk->isEnabled());
            window->close();
        }
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT concat_ws('/', h.RNCostCenter, h.RNProject, d.RNDCostCenter, d.RNDFormal) FROM "
                     "Tbl_Clr_HeadDocument h"
                     " JOIN Tbl_Clr_DetailDocument d ON d.Company = h.Company AND d.RefRecNo = h.RecNo"
                     " WHERE h.NoDetection = 'F-CC'")),
                 QStringLiteral("30/35/30/7"));
        const auto again = open();
        QVERIFY(again->ADO_HeadDocument.locate({QStringLiteral("NoDetection")}, {QStringLiteral("F-CC")}));
        again->vTag = 1;
        again->AclSearchExecute();
        QCOMPARE(again->MyEdit_CodeCostCenter->text(), QStringLiteral("CC1"));
        QCOMPARE(again->MyEdit_NameCostCenter->text(), QStringLiteral("تولید"));
        QCOMPARE(again->MyEdit_NameProject->text(), QStringLiteral("طرح"));
        const DataSet &r = again->Rows->ADO_Exportation;
        QCOMPARE(r.recordCount(), 1);
        QCOMPARE(r.value(QStringLiteral("CodeCostCenter")).toString(), QStringLiteral("CC1"));
        QCOMPARE(r.value(QStringLiteral("NameCostCenter")).toString(), QStringLiteral("تولید"));
    }

    // An invoice on the receipt, priced as typed, is confirmed (its priced rows make it priced at once) and
    // passes its prices to the receipt it was taken from.
    void confirmedAndReceiptPriced()
    {
        pAs(Clerk);
        const auto back = qScopeGuard([this] { pAsAdministrator(); });
        const auto window = open();
        window->AclNew->trigger();
        window->MyEdit_NoDetection->setText(QStringLiteral("R-1"));
        window->vBaseButtons->button(1002)->click();
        window->MyDBGrid_Exportation->SetSelectedIndex(tcAdvertNo);
        pPick(QStringLiteral("CodeObject"), {QStringLiteral("S1")});
        ScriptedResponder::stop();
        window->Rows->AclShowListExecute();
        ScriptedResponder::start();
        QCOMPARE(fQty(window->Rows->ADO_Exportation, "Qty"), QStringLiteral("10"));
        pType(window->Rows, tcRate, QStringLiteral("5000"));
        window->AclOk->trigger();
        QCOMPARE(fTold(), QString());
        QVERIFY(!window->AclOk->isEnabled());
        QVERIFY(window->Acl_Ok_value->isEnabled());
        QVERIFY(window->CheckBox_AutomaticPriceBuy->isHidden());
        // The rows' accounts show once the invoice is past temporary (the kind keeps none per row).
        TDBGridColumns &columns = window->MyDBGrid_Exportation->Columns();
        QVERIFY(!columns[tcCodeMoein]->Visible());
        window->Acl_Ok_value->trigger();
        QCOMPARE(fTold(), QString());
        QCOMPARE(window->ADO_HeadDocument.value(QStringLiteral("IndexState")).toInt(), 3);
        QVERIFY(columns[tcCodeMoein]->Visible());
        QCOMPARE(columns[tcCodeMoein]->Title().Caption(), QStringLiteral("کد معين"));
        QCOMPARE(window->StaticText_DocumentState->text(),
                 window->ADO_HeadDocument.asString(QStringLiteral("State")));
        QVERIFY(!window->Acl_Ok_value->isEnabled());
        QVERIFY(!window->CheckBox_AutomaticPriceBuy->isHidden());
        // No changes the user does not confirm.
        ScriptedResponder::queueAnswer(QStringLiteral("No"));
        window->CheckBox_AutomaticPriceBuy->click();
        QCOMPARE(
            fValue(QStringLiteral("SELECT count(*) FROM Tbl_Clr_DetailPrice p JOIN Tbl_Clr_DetailDocument d"
                                  " ON d.Company = p.Company AND d.DRecNo = p.RefRecNo WHERE d.RefRecNo = ?"),
                   {vReceipt}),
            QStringLiteral("0"));
        // Pricing the receipt is the costing's: it asks the receipt kind's view and pricing rights.
        ScriptedResponder::clear();
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        window->CheckBox_AutomaticPriceBuy->click();
        QCOMPARE(fShownMessages().size(), 2);
        QCOMPARE(
            fValue(QStringLiteral("SELECT count(*) FROM Tbl_Clr_DetailPrice p JOIN Tbl_Clr_DetailDocument d"
                                  " ON d.Company = p.Company AND d.DRecNo = p.RefRecNo WHERE d.RefRecNo = ?"),
                   {vReceipt}),
            QStringLiteral("0"));
        QVERIFY(
            fRun(QStringLiteral("INSERT INTO Tbl_Main_DefineAccessUser VALUES (1, %1, 1059), (1, %1, 1063)")
                     .arg(Clerk)));
        const auto revoke = qScopeGuard([] {
            QVERIFY(fRun(
                QStringLiteral("DELETE FROM Tbl_Main_DefineAccessUser WHERE UserID = %1 AND StateIndex IN"
                               " (1059, 1063)")
                    .arg(Clerk)));
        });
        QVERIFY(session.dm->CADO_DefineAccessUser());
        QVERIFY(!window->CheckBox_AutomaticPriceBuy->isHidden());
        QCOMPARE(window->MyEdit_NoDetection->text(), QStringLiteral("R-1"));
        ScriptedResponder::clear();
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        window->CheckBox_AutomaticPriceBuy->click();
        QVERIFY2(fShownMessages().size() == 2, qPrintable(fTold().replace(u'\n', u' ')));
        QCOMPARE(
            fValue(QStringLiteral("SELECT string_agg(p.IndexKind || '/' || p.Tot::numeric(19,0), ',')"
                                  " FROM Tbl_Clr_DetailPrice p JOIN Tbl_Clr_DetailDocument d"
                                  " ON d.Company = p.Company AND d.DRecNo = p.RefRecNo WHERE d.RefRecNo = ?"),
                   {vReceipt}),
            QStringLiteral("2/50000"));
    }

    // Closing the window gives back the buffer holding the rows of the document shown, so the warehouse
    // windows open; the window opened again is prepared again.
    void closingGivesTheBufferBack()
    {
        const auto window = open();
        window->AclNew->trigger();
        window->MyEdit_DocumentDate->setText(QStringLiteral("1403/05/02"));
        pType(window->Rows, tcCodeObject, QStringLiteral("K1"));
        pType(window->Rows, tcQty, QStringLiteral("1"));
        pType(window->Rows, tcAmount, QStringLiteral("1000"));
        window->AclOk->trigger();
        QVERIFY2(!window->AclOk->isEnabled(), qPrintable(fTold()));
        // Without a base its confirmation asks first, saying the goods do not reach the warehouse's stock;
        // answered no, nothing is confirmed.
        const int state = window->ADO_HeadDocument.value(QStringLiteral("IndexState")).toInt();
        ScriptedResponder::clear();
        ScriptedResponder::queueAnswer(QStringLiteral("No"));
        window->Acl_Ok_value->trigger();
        QCOMPARE(fShownMessages().size(), 1);
        QVERIFY(fShownMessages().first().contains(QStringLiteral("به موجودی انبار افزوده نمی شود")));
        QCOMPARE(window->ADO_HeadDocument.value(QStringLiteral("IndexState")).toInt(), state);
        const QString rows = QStringLiteral("SELECT count(*) FROM Tbl_Clr_TempExportation WHERE UserID = ?");
        QVERIFY(fValue(rows, {vAdministrator}).toInt() > 0);
        window->close();
        QCOMPARE(fValue(rows, {vAdministrator}), QStringLiteral("0"));
        // Shown again, as the menu shows it, it reads its document back.
        ScriptedResponder::clear();
        window->show();
        QVERIFY(!window->fEditing());
        QVERIFY(fValue(rows, {vAdministrator}).toInt() > 0);
        QCOMPARE(fShownMessages(), QStringList());
        window->close();
        QCOMPARE(fValue(rows, {vAdministrator}), QStringLiteral("0"));
        // While another warehouse window holds the buffer it says so and closes, leaving that window's rows.
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Clr_TempExportation (Company, UserID, Row, RNObject)"
                                    " VALUES (1, %1, 1, 3)")
                         .arg(vAdministrator)));
        const auto cleared =
            qScopeGuard([] { QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Clr_TempExportation"))); });
        window->show();
        QCOMPARE(fShownMessages(), QStringList{CellarDocumentsData::fStagingInUseText()});
        QTRY_VERIFY(window->isHidden());
        QCOMPARE(fValue(rows, {vAdministrator}), QStringLiteral("1"));
    }
};

QTEST_MAIN(tst_BuyInvoiceWindow)
#include "tst_buyinvoicewindow.moc"
