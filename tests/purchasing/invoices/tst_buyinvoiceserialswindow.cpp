#include "../PurchaseWindowSession.h"
#include "AdministratorSession.h"
#include "FormMessages.h"
#include "TestDatabase.h"
#include "Unit_Acc_Module.h"
#include "Unit_Buy_Module.h"
#include "Unit_Clr_Module.h"
#include "Unit_Sal_Module.h"
#include "UserRoles.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "data/Session.h"
#include "definitions/Unit_Main_Definitions.h"
#include "forms/ScriptedResponder.h"
#include "invoices/Unit_Buy_BuyDailyDocuments.h"
#include "invoices/Unit_Buy_BuyDailyDocumentsData.h"
#include "session/Unit_Main_Administration.h"
#include "session/Unit_Main_Dictionary.h"
#include "trade/Unit_Sal_TradeRows.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

using namespace UserRoles;

namespace {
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

} // namespace

// The attributes of purchase invoice rows as a fresh first administrator reaches them from the purchase
// invoice window: the rows' «ویژگی ها» opens the warehouse's attribute window on the current row, and the
// invoice's save keeps what the server holds: a row whose barcodes are fewer than its quantity is refused,
// told, and the window stays editing; as many as its quantity are stored with the row.
class tst_BuyInvoiceSerialsWindow : public QObject
{
    Q_OBJECT

    AdministratorSession session;

    // A barcode set attached to the current row, as the attribute window leaves it.
    void pAttach(TSal_TradeRows *rows, const QString &barcode)
    {
        const int autoNumber = rows->ADO_Exportation.value(QStringLiteral("AutoNumber")).toInt();
        QVERIFY(autoNumber > 0);
        const QString set = fValue(
            QStringLiteral("INSERT INTO Clr.Tbl_DetailTempSpecial (Company, UserID, TagSystem, Row, RNGroup, "
                           "RNObject, RNCellar, RefDRecNo, Selected) VALUES (1, ?, 1, 1, 20, 3, 500, ?, 1) "
                           "RETURNING AutoNumber"),
            {Session.UserCode, autoNumber});
        QVERIFY(
            fRun(QStringLiteral("INSERT INTO Clr.Tbl_DetailTempSpecialAndValue (Company, UserID, refRecNo, "
                                "SpecialID, SpecialValue) VALUES (1, ?, ?, 2, ?)"),
                 {Session.UserCode, set.toInt(), barcode}));
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(PurchaseWindowSession::fOpenAsAdministrator(session));
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, FiscalYear, StartFiscalYear, "
            "EndFiscalYear) VALUES (92, 1, '1403', '1403/01/01', '1403/12/30');"
            "INSERT INTO Tbl_Clr_DefineScruple (RecNo, Company, NameScruple) VALUES (101, 1, 'عدد')"
            " ON CONFLICT DO NOTHING;"
            "INSERT INTO Tbl_Clr_DefineObject (Company, RecNo, CodeObject, NameObject, RNScruple, Each, "
            "Equal, "
            "Active, StylePrice) VALUES (1, 3, 'S1', 'پیچ', 101, 0, 0, 1, 1), (1, 4, 'S2', 'مهره', 101, 0, "
            "0, "
            "1, 1);"
            "INSERT INTO Tbl_Clr_DefineCellar (RecNo, Company, CodeCellar, NameCellar, CodeFormal)"
            " VALUES (500, 1, '500', 'انبار مرکزی', '001');"
            "INSERT INTO Tbl_Clr_DefineCellarKind (RecNo, Company, CodeKind, NameKind, IsAllCellar)"
            " VALUES (2, 1, '2', 'کالا', 0);"
            "INSERT INTO Tbl_Clr_CellarKind (RecNo, Company, RefCellar, RefKind) VALUES (1, 1, 500, 2);"
            "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona)"
            " VALUES (1, 7, 'P7', 'فروشنده');"
            "UPDATE Tbl_Clr_SetupDocuments SET KindCellar = '2', IndexBase = '1000', DefaultBase = '1000',"
            " StateFormal = '0' WHERE Company = 1 AND IndexKind = 1169;"
            // The first item's group keeps a barcode attribute.
            "INSERT INTO Tbl_Clr_DefineGroupObject (RecNo, Company, CodeGroup, NameGroup, RNChild)"
            " VALUES (20, 1, '20', 'گوشی ها', 0);"
            "INSERT INTO Tbl_Clr_GroupObject (Company, RecNo, RNObject, RNGroup) VALUES (1, 1, 3, 20);"
            "INSERT INTO Clr.Tbl_NewDefineSpecial (RecNo, Company, SpecialName, IndexKind, LengthSpecialCode)"
            " VALUES (2, 1, 'سریال', 4, 10);"
            "INSERT INTO Clr.Tbl_DefineGroupObjectSpec (Company, RNGroup, SpecType, RNSpecial, IsCompulsory, "
            "ControlStock, IsBarCode) VALUES (1, 20, 2, 2, 1, 1, 1)")));
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Clr_PermissionCellar (RecNo, Company, RNCellar, UserID, "
                                    "ViewDocument, InsertDocument) VALUES (1, 1, 500, %1, 1, 1)")
                         .arg(Session.UserCode)));
    }

    void init() { ScriptedResponder::clear(); }

    void cleanupTestCase() { session.pClose(); }

    void attributesThroughTheWindow()
    {
        auto window = std::make_unique<TForm_Buy_BuyDailyDocuments>(session.mainWindow.get());
        window->pManageForm(1169);
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QVERIFY(window->width() <= 1366 && window->height() <= 768);
        window->AclNew->trigger();
        QVERIFY(window->AclOk->isEnabled());
        window->MyEdit_CodeFormal->setText(QStringLiteral("P7"));
        Q_EMIT window->MyEdit_CodeFormal->returnPressed();
        pType(window->Rows, tcCodeObject, QStringLiteral("S1"));
        pType(window->Rows, tcQty, QStringLiteral("2"));
        QToolButton *specials = window->Rows->findChild<QToolButton *>(QStringLiteral("ToolButton_Specials"));
        QVERIFY(specials && specials->isVisibleTo(window.get()));
        ScriptedResponder::clear();
        specials->click();
        QVERIFY(ScriptedResponder::shownSummaries().contains(QStringLiteral("Form: ثبت ویژگی های کالا")));
        pAttach(window->Rows, QStringLiteral("B1"));
        ScriptedResponder::clear();
        window->AclOk->trigger();
        QVERIFY2(ScriptedResponder::shownTexts().join(u'|').contains(
                     QStringLiteral("تعداد بارکدهای ردیف 1 (1) با مقدار آن برابر نیست.")),
                 qPrintable(ScriptedResponder::shownTexts().join(u'|')));
        QVERIFY(window->AclOk->isEnabled());
        pAttach(window->Rows, QStringLiteral("B2"));
        ScriptedResponder::clear();
        window->AclOk->trigger();
        QVERIFY2(!window->AclOk->isEnabled(), qPrintable(ScriptedResponder::shownTexts().join(u'|')));
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT string_agg(v.SpecialValue, ' ' ORDER BY v.SpecialValue) FROM "
                     "Clr.Tbl_DetailDocumentSpecial s JOIN Clr.Tbl_DetailDocumentSpecialAndValue v "
                     "ON v.Company = s.Company AND v.refRecNo = s.RecNo")),
                 QStringLiteral("B1 B2"));
    }
};

QTEST_MAIN(tst_BuyInvoiceSerialsWindow)
#include "tst_buyinvoiceserialswindow.moc"
