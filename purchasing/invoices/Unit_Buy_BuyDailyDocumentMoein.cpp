#include "invoices/Unit_Buy_BuyDailyDocumentMoein.h"

#include "data/Registry.h"
#include "invoices/Unit_Buy_BuyDailyDocuments.h"

#include <QAction>
#include <QToolBar>

TForm_Buy_BuyDailyDocumentMoein::TForm_Buy_BuyDailyDocumentMoein(TForm_Buy_BuyDailyDocuments *owner)
    : TForm_Buy_DocumentMoein(owner, fInvoiceMoeinCalls())
{
    setObjectName(QStringLiteral("Form_Buy_BuyDailyDocumentMoein"));
}

namespace {
void pAttachMoein(TForm_Buy_BuyDailyDocuments *window)
{
    auto *moein = new QAction(QStringLiteral("معين گذاري سند"), window);
    moein->setObjectName(QStringLiteral("AclDocumentMoein"));
    moein->setToolTip(QStringLiteral("معين گذاري سند"));
    if (QToolBar *bar = window->findChild<QToolBar *>()) bar->addAction(moein);
    pAttachDocumentMoein(window, moein, fInvoiceMoeinCalls(), [](TBuy_DocumentWindow *owner) {
        return new TForm_Buy_BuyDailyDocumentMoein(static_cast<TForm_Buy_BuyDailyDocuments *>(owner));
    });
}
} // namespace

void pRegisterBuyInvoiceAccountForms()
{
    Registry::pRegisterHook(QStringLiteral("TForm_Buy_BuyDailyDocuments.pAttachCompanions"),
                            [](const QVariantList &arguments) {
                                if (TForm_Buy_BuyDailyDocuments *window = fInvoiceWindowOf(arguments))
                                    pAttachMoein(window);
                                return QVariant();
                            });
}
