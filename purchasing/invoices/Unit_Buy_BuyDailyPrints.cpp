#include "invoices/Unit_Buy_BuyDailyPrints.h"

#include "controls/MyDBGrid.h"
#include "data/DataSet.h"
#include "data/Registry.h"
#include "data/Unit_Access.h"
#include "data/Unit_ControlUsers.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "invoices/Unit_Buy_BuyDailyDocuments.h"
#include "invoices/Unit_Buy_BuyDailyPrintsData.h"
#include "invoices/Unit_Buy_InfoObject.h"
#include "session/Unit_Main_PrintManagement.h"
#include "session/Unit_Main_PrintSetup.h"

#include <QAction>
#include <QMenu>
#include <QTabWidget>
#include <QToolBar>

namespace BuyInvoicePrints {

namespace {

constexpr int PrintRight = 31;
constexpr int TemporaryPrintRight = 7056;
constexpr int PricesRight = 2150;

const struct
{
    int code;
    Print print;
    const char *name;
    const char *caption;
} Templates[] = {
    {2210, Quantity, "Rep_Clr_QtynObjectService", "چاپ تعدادی فاکتور خرید"},
    {2211, Rial, "Rep_Clr_PricenObjectService", "چاپ ریالی فاکتور خرید"},
    {2212, List, "Rep_Clr_ListDocuments", "لیست فاکتورهای خرید"},
    {2213, MergedQuantity, "Rep_Clr_DuplicateQtynObjectService", "چاپ تعدادی تجمیعی فاکتور خرید"},
    {2214, MergedRial, "Rep_Clr_DuplicatePricenObjectService", "چاپ ریالی تجمیعی فاکتور خرید"}};

} // namespace

QString fTemplate(Print print)
{
    for (const auto &t : Templates)
        if (t.print == print) return QLatin1String(t.name);
    return {};
}

QList<int> fChosen(const TForm_Buy_BuyDailyDocuments *window, Print print)
{
    QList<int> keys;
    const bool merged = print == MergedQuantity || print == MergedRial;
    const QList<int> marked = window->MyDBGrid_ListDocument->SelectedRows();
    if (marked.size() > 1 && (merged || window->PageControl_Main->currentWidget() == window->TabSheet_Head))
        for (int r : marked)
            keys << window->ADO_HeadDocument.valueAt(r, QStringLiteral("RecNo")).toInt();
    else if (!window->ADO_HeadDocument.isEmpty())
        keys << window->ADO_HeadDocument.value(QStringLiteral("RecNo")).toInt();
    return keys;
}

void pConfPrint(TForm_Buy_BuyDailyDocuments *window, Print print, int mode)
{
    const QString logText = QStringLiteral("گزارش چاپ ") + window->windowTitle() +
                            QStringLiteral(" شماره سند:") + window->MyEdit_DocumentNo->text();
    if (print == List) {
        pControlUsers(window, TOperationType::OpPrintReport, 0, {}, {}, logText);
        pReportQuery(mode, fTemplate(List), window->windowTitle(), window->ADO_HeadDocument);
        return;
    }
    const bool rial = print == Rial || print == MergedRial;
    if (rial && fAccessDenied(QStringLiteral("مشاهده"), PricesRight)) return;
    if ((print == Quantity || print == Rial) && !window->ADO_HeadDocument.isEmpty() &&
        window->ADO_HeadDocument.value(QStringLiteral("IndexState")).toInt() <= 1 &&
        fAccessDenied(QStringLiteral("پرینت در وضعیت موقت"), TemporaryPrintRight))
        return;
    const QList<int> invoices = fChosen(window, print);
    if (invoices.isEmpty()) return;
    SqlStatement rows;
    try {
        rows = BuyInvoicePrintsData::fRows(invoices, rial, print == MergedQuantity || print == MergedRial);
    } catch (const SqlError &error) {
        pMsgSqlError(error);
        return;
    }
    pReportRows(window, mode, fTemplate(print), logText, rows.sql, rows.values, false);
}

} // namespace BuyInvoicePrints

namespace {

void pAttachPrints(TForm_Buy_BuyDailyDocuments *window)
{
    using namespace BuyInvoicePrints;
    auto *menu = new QMenu(window);
    menu->setObjectName(QStringLiteral("PopupMenu_Document"));
    // Which action opened the menu: 1 preview, 2 design.
    menu->setProperty("Tag", 1);
    const auto item = [window, menu](QMenu *to, const char *name, const QString &caption, Print print) {
        QAction *a = to->addAction(caption);
        a->setObjectName(QLatin1String(name));
        QObject::connect(a, &QAction::triggered, window, [window, menu, print] {
            pConfPrint(window, print, menu->property("Tag").toInt() == 2 ? 3 : 2);
        });
    };
    item(menu, "N1", QStringLiteral("چاپ اسناد تعدادي"), Quantity);
    item(menu, "N2", QStringLiteral("چاپ اسناد ريالي"), Rial);
    item(menu, "N3", QStringLiteral("چاپ ليست اسناد"), List);
    QMenu *merged = menu->addMenu(QStringLiteral("تجمیع کالاهای تکراری"));
    merged->setObjectName(QStringLiteral("N8"));
    item(merged, "N9", QStringLiteral("چاپ اسناد تعدادی"), MergedQuantity);
    item(merged, "N10", QStringLiteral("چاپ اسناد ریالی"), MergedRial);

    auto *preview = new QAction(QStringLiteral("چاپ"), window);
    preview->setObjectName(QStringLiteral("AclPrintPreview"));
    preview->setShortcut(Qt::CTRL | Qt::Key_P);
    auto *design = new QAction(QStringLiteral("طراحي"), window);
    design->setObjectName(QStringLiteral("AclPrintSetup"));
    window->addActions({preview, design});
    QToolBar *bar = window->findChild<QToolBar *>();
    if (bar) bar->addActions({preview, design});
    const auto open = [window, menu, bar](QAction *action, int tag) {
        if (fAccessDenied(QStringLiteral("خروجی پرینت"), PrintRight)) return;
        menu->setProperty("Tag", tag);
        const QWidget *button = bar ? bar->widgetForAction(action) : nullptr;
        menu->popup(button ? button->mapToGlobal(QPoint(7, button->height()))
                           : window->mapToGlobal(QPoint(7, 35)));
    };
    QObject::connect(preview, &QAction::triggered, window, [open, preview] { open(preview, 1); });
    QObject::connect(design, &QAction::triggered, window, [open, design] { open(design, 2); });
    // Only while browsing.
    const auto manage = [window, preview, design] {
        const bool browse = !window->fEditing();
        preview->setEnabled(browse);
        design->setEnabled(browse);
    };
    QObject::connect(window->AclOk, &QAction::enabledChanged, preview, manage);
    QObject::connect(&window->ADO_HeadDocument, &DataSet::currentChanged, preview, manage);
    manage();
}

} // namespace

void pRegisterBuyInvoiceExtraForms()
{
    Registry::pRegisterHook(QStringLiteral("TForm_Buy_BuyDailyDocuments.pAttachCompanions"),
                            [](const QVariantList &arguments) {
                                if (auto *window = fInvoiceWindowOf(arguments)) {
                                    pAttachPrints(window);
                                    pAttachInfoObject(window);
                                }
                                return QVariant();
                            });
    Registry::pRegisterHook(QStringLiteral("TForm_Buy_Main.ConfigPrintTable"), [](const QVariantList &) {
        for (const auto &t : BuyInvoicePrints::Templates)
            pRegisterPrintForm(t.code, QLatin1String(t.name), QString::fromUtf8(t.caption));
        return QVariant();
    });
}
