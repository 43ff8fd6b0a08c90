// The counter window's prints: a sale's receipt (A5 or 8 cm) and the list of sales.

#include "shop/older/SalStore.h"

#include "controls/MyDBGrid.h"
#include "data/DataSet.h"
#include "data/Unit_Access.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "session/Unit_Main_PrintManagement.h"
#include "session/Unit_Main_PrintSetup.h"
#include "shop/older/Unit_Store_SaleWindowData.h"

#include <QLabel>

namespace {
const QString OnlyPaidPrint = QStringLiteral("فقط فاکتورهای پرداخت شده قابلیت پرینت دارند.");
} // namespace

void TfmSalStore::pPrintReceipt(bool a5)
{
    if (a5) {
        if (Recipt_No->text().isEmpty() || !fHasRows()) return;
        if (StoreSalData::fStatus(vRecNo) == 2 &&
            fMsgYesNo(QStringLiteral("این قبض پرداخت موقت شده است  !!")) != mrYes)
            return;
    }
    DataSet receipt;
    const SqlStatement receiptRows = StoreSalWindowData::fReceipt(vRecNo);
    receipt.setSql(receiptRows.sql, receiptRows.values);
    try {
        receipt.open();
    } catch (const SqlError &e) {
        pMsgSqlError(e);
        return;
    }
    if (receipt.isEmpty()) {
        pMsgError(OnlyPaidPrint);
        return;
    }
    if (a5)
        pReportQuery(vPrint ? 1 : 2, QStringLiteral("Rep_Store_A5"), QString(), receipt);
    else
        pReportQuery(2, QStringLiteral("Rep_Store_8CM"), QString(), receipt);
}

void TfmSalStore::pPrintList(int mode)
{
    if (!QyAllList->isOpen() || QyAllList->isEmpty()) return;
    if (mode != 3 && fAccessDenied(QStringLiteral("چاپ"), ReportRight::Print)) return;
    pReportQuery(mode, QStringLiteral("Rep_Sal_StoreSale"), QStringLiteral("پرینت فروش فروشگاهی"),
                 *QyAllList);
}
