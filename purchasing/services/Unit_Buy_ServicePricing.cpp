#include "services/Unit_Buy_ServicePricing.h"

#include "data/Registry.h"
#include "data/Unit_Access.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Messages.h"
#include "services/Unit_Buy_Accounting.h"
#include "services/Unit_Buy_BuyDocuments.h"
#include "services/Unit_Buy_BuyDocumentsData.h"
#include "services/Unit_Buy_CostCarryGeneric.h"
#include "services/Unit_Buy_Price.h"
#include "services/Unit_Buy_ServicePricingData.h"
#include "services/Unit_Buy_ServiceRows.h"
#include "trade/Unit_Sal_TradeRows.h"

#include <QAction>

namespace {
QAction *fCompanion(TForm_Buy_BuyDocuments *window, const char *name)
{
    return window->findChild<QAction *>(QLatin1String(name));
}

TForm_Buy_BuyDocuments *fWindow(const QVariantList &arguments)
{
    return arguments.isEmpty() ? nullptr
                               : qobject_cast<TForm_Buy_BuyDocuments *>(arguments.first().value<QObject *>());
}

// A stored document shown on the entry page, while browsing.
bool fShown(TForm_Buy_BuyDocuments *window)
{
    return !window->fEditing() && window->vTag == 1 && !window->ADO_HeadDocument.isEmpty() &&
           window->vRecNo != 0;
}

int fShownState(TForm_Buy_BuyDocuments *window)
{
    return window->ADO_HeadDocument.value(QStringLiteral("IndexState")).toInt();
}
} // namespace

void BuyServicePricingActions::pAttach(TForm_Buy_BuyDocuments *window)
{
    if (QAction *price = fCompanion(window, "AclPrice")) {
        price->setVisible(true);
        QObject::connect(price, &QAction::triggered, window, [window] { AclPriceExecute(window); });
    }
    if (QAction *allocation = fCompanion(window, "AclCostCarry")) {
        allocation->setVisible(true);
        QObject::connect(allocation, &QAction::triggered, window, [window] { AclCostCarryExecute(window); });
    }
    pManage(window);
}

void BuyServicePricingActions::pManage(TForm_Buy_BuyDocuments *window)
{
    const bool shown = fShown(window);
    const int state = shown ? fShownState(window) : 0;
    const DataSet &rows = window->Rows->ADO_Exportation;
    const bool storedRow =
        rows.isOpen() && !rows.isEmpty() && rows.value(QStringLiteral("DRecNo")).toInt() != 0;
    if (QAction *price = fCompanion(window, "AclPrice"))
        price->setEnabled(shown && storedRow && state >= 2 && state <= 4);
    if (QAction *allocation = fCompanion(window, "AclCostCarry"))
        allocation->setEnabled(shown && storedRow && (state == 2 || state == 3) &&
                               window->ADO_HeadDocument.value(QStringLiteral("TypeBase")).toInt() == 1);
}

bool BuyServicePricingActions::fErrorConcurrency(TForm_Buy_BuyDocuments *window)
{
    if (!window->isActiveWindow() || window->vRecNo == 0) return false;
    if (BuyServicePricing::fStoredState(window->vRecNo) == fShownState(window)) return false;
    pMsgError(QStringLiteral("این سند در جای دیگر تغییر یافته است و قابل ثبت نمی باشد"));
    return true;
}

void BuyServicePricingActions::pShowAgain(TForm_Buy_BuyDocuments *window, int recNo)
{
    window->pShowAgain(recNo);
}

void BuyServicePricingActions::AclPriceExecute(TForm_Buy_BuyDocuments *window)
{
    if (!fShown(window)) return;
    const int drecno = window->Rows->ADO_Exportation.value(QStringLiteral("DRecNo")).toInt();
    if (fAccessDenied(QStringLiteral("قیمت گذاری"), BuyDocumentsData::RightPricing, drecno)) return;
    if (fErrorConcurrency(window)) return;
    const int recNo = window->vRecNo;
    {
        TForm_Buy_Price price(window);
        fShowFormModal(price);
    }
    // The document as pricing left it, and its voucher at once when the company posts automatically.
    window->pShowAgain(recNo);
    fBuyVoucherAfterPricing(window);
}

void BuyServicePricingActions::AclCostCarryExecute(TForm_Buy_BuyDocuments *window)
{
    if (!fShown(window)) return;
    if (fErrorConcurrency(window)) return;
    const int recNo = window->vRecNo;
    {
        TForm_Buy_CostCarryGeneric allocation(window);
        fShowFormModal(allocation);
    }
    window->pShowAgain(recNo);
}

void pRegisterBuyServicePricingForms()
{
    Registry::pRegisterHook(QStringLiteral("TForm_Buy_BuyDocuments.pAttachCompanions"),
                            [](const QVariantList &arguments) {
                                if (TForm_Buy_BuyDocuments *window = fWindow(arguments)) {
                                    BuyServicePricingActions::pAttach(window);
                                    BuyServiceRowActions::pAttach(window);
                                }
                                return QVariant();
                            });
    Registry::pRegisterHook(QStringLiteral("TForm_Buy_BuyDocuments.pManageCompanions"),
                            [](const QVariantList &arguments) {
                                if (TForm_Buy_BuyDocuments *window = fWindow(arguments))
                                    BuyServicePricingActions::pManage(window);
                                return QVariant();
                            });
}
