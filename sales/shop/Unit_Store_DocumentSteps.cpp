// The shop document window's steps past the save: the settlement, sending the document to sales and taking
// it back, its warehouse delivery, its sale document and the process's confirmed sale documents.

#include "shop/Unit_Store_Document.h"

#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "documents/Unit_Sal_SaleDocuments.h"
#include "documents/Unit_Sal_SaleDocumentsData.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "shop/Unit_RecieveAndClearing.h"
#include "shop/Unit_Store_DocumentsData.h"
#include "shop/Unit_Store_SendToSaleData.h"

#include <QComboBox>

void TForm_Store_Document::AclRecieveExecute()
{
    if (fEditing() || vID == 0 || vIndexStatus < 1) return;
    if (fAccessDenied(QStringLiteral("تسویه حساب"), StoreDocumentData::RightSettle)) return;
    const int id = vID;
    try {
        TForm_RecieveAndClearing window(this);
        if (!window.pManageForm(id, vRefCustomer, ComboBox_ReceiptMethod->currentData().toInt(),
                                ShopSettlementData::fAutoExport(), vIndexStatus < 2))
            return;
        fShowFormModal(window);
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
    pShowDocument(id);
}

void TForm_Store_Document::pRunSaleStep(const std::function<StoreStepOutcome(int)> &step)
{
    const int id = vID;
    try {
        const StoreStepOutcome outcome = step(id);
        if (outcome.Ok)
            pMsgInfo(outcome.Message);
        else
            pMsgError(outcome.Message);
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
    pShowDocument(id);
}

void TForm_Store_Document::AclSendDocToSaleExecute()
{
    if (fEditing() || vID == 0 || vIndexStatus >= 2) return;
    pRunSaleStep([](int id) { return StoreSendData::fSend(id, StoreSendData::fAutoDeliver()); });
}

void TForm_Store_Document::AclDeleteSaleDocExecute()
{
    if (fEditing() || vID == 0 || vIndexStatus >= 2 || vAdvertNo == 0) return;
    pRunSaleStep([](int id) { return StoreSendData::fTakeBack(id); });
}

// The sent document's warehouse delivery; with the shop's automatic delivery the sending issues it.
void TForm_Store_Document::AclSendDocCellarExecute()
{
    if (fEditing() || vID == 0) return;
    if (vAdvertNo == 0) {
        pMsgError(QStringLiteral("فاکتور انتخابی در وضعیت تایید قرار ندارد!"));
        return;
    }
    if (StoreSendData::fAutoDeliver() || fAccessDenied(QStringLiteral("صدور سند"), 3104)) return;
    pRunSaleStep([](int id) { return StoreSendData::fDeliver(id); });
}

void TForm_Store_Document::AclShowSaleDocExecute()
{
    if (vID == 0 || vAdvertNo == 0) return;
    try {
        const QVariantMap sale = StoreSendData::fLinked(vID, 1);
        if (sale.isEmpty()) return;
        const QString hook = QStringLiteral("TForm_Sal_SaleDocuments.pShowDocument");
        if (!Registry::fHasHook(hook)) return;
        Registry::fCallHook(hook,
                            {sale.value(QStringLiteral("RefForm")), sale.value(QStringLiteral("RefProcess")),
                             sale.value(QStringLiteral("RecNo")), Session.FiscalYearStart});
    } catch (const SaleDocumentRefused &refused) {
        pMsgError(refused.text);
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
}

void TForm_Store_Document::AclConfirmedListExecute()
{
    const int process = ComboBox_Process->currentData().toInt();
    if (ComboBox_Process->count() == 0 || process == 0) return;
    try {
        const int form = StoreDocumentData::fProcessForm(process);
        if (form == 0) return;
        TForm_Sal_SaleDocuments window(this);
        window.pManageForm(form, process);
        if (window.fErrorProcess()) return;
        fShowFormModal(window);
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
}
