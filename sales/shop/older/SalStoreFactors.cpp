// The counter window's factors: the optional discount given or taken off, and a sale's amount and quantity
// factors, each in its factor window.

#include "shop/older/SalStore.h"

#include "data/Registry.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "shop/older/Unit_Store_SaleWindowData.h"

#include <QRadioButton>
#include <QTabWidget>
#include <memory>

namespace {
// A window of another module for the sale: through its class method when it offers one, else created by
// its class name and given the sale through its entry method; shown modally. False when no module offers it.
bool fOpenSaleWindow(const QString &className, const QString &entry, int recNo, QWidget *owner)
{
    const QString show = className + QStringLiteral(".ShowForm");
    if (Registry::fHasHook(show)) {
        Registry::fCallHook(show, {recNo});
        return true;
    }
    if (!Registry::fHasForm(className)) return false;
    const std::unique_ptr<QWidget> form(Registry::fCreateForm(className, owner).form);
    Registry::fCallHook(className + u'.' + entry, {QVariant::fromValue<QObject *>(form.get()), recNo});
    if (auto *dialog = qobject_cast<QDialog *>(form.get())) fShowFormModal(*dialog);
    return true;
}
} // namespace

void TfmSalStore::pDiscount()
{
    if (!StoreSalWindowData::fHasOptionalDiscounts()) {
        pMsgError(QStringLiteral("عامل تخفیفی اختیاری تعریف نشده است."));
        return;
    }
    const QString given = StoreSalWindowData::fGivenDiscount(vRecNo);
    if (given.isEmpty()) {
        if (fRowsOpen() && NoPaied->isChecked() && PageControl->currentWidget() == TabSheet1 && fHasRows()) {
            if (!fOpenSaleWindow(QStringLiteral("TForm_Store_DecBelong"), QStringLiteral("pConfigBelong"),
                                 vRecNo, this))
                return;
        }
    } else if (NoPaied->isChecked() &&
               fMsgYesNo(QStringLiteral("مایلید تخفیف اختصاص یافته را حذف کنید؟")) == mrYes) {
        try {
            StoreSalData::pRemoveDiscount(vRecNo, given.toInt());
        } catch (const SqlError &e) {
            pRefused(e);
        }
    }
    try {
        if (fRowsOpen() && StoreSalData::fStatus(vRecNo) == 1) StoreSalData::pUpdateSum(vRecNo);
    } catch (const SqlError &e) {
        pRefused(e);
    }
    pReadRows();
}

void TfmSalStore::pFactors(bool amounts)
{
    const QString name = amounts ? QStringLiteral("TForm_Sal_StoreDetailBelong")
                                 : QStringLiteral("TForm_Sal_StoreDetailQtyBelong");
    if (!fHasRows() || !fOpenSaleWindow(name, QStringLiteral("pManagerForm"), vRecNo, this)) return;
    if (amounts) {
        try {
            if (StoreSalData::fStatus(vRecNo) == 1) StoreSalData::pUpdateSum(vRecNo);
        } catch (const SqlError &e) {
            pRefused(e);
        }
    }
    pReadRows();
}
