#include "invoices/Unit_Buy_BuyDailyLifecycleData.h"

#include "documents/Unit_Clr_CellarDocumentsData.h"

namespace {
QString fText(const QString &sql, const QVariantList &values)
{
    const PgResult result = CellarDocumentsData::fCall(sql, values);
    return result.rows() > 0 ? result.text(0, 0) : QString();
}
} // namespace

int BuyInvoiceLifecycleData::fCancel(int recNo, int loadedState)
{
    return fText(QStringLiteral("SELECT dbo.SP_Buy_CancelInvoice(?, ?)"), {recNo, loadedState}).toInt();
}

void BuyInvoiceLifecycleData::pDelete(int recNo, int loadedState)
{
    CellarDocumentsData::fCall(QStringLiteral("SELECT dbo.SP_Buy_DeleteInvoice(?, ?)"), {recNo, loadedState});
}

QString BuyInvoiceLifecycleData::fVoucherRefusal(int recNo)
{
    return fText(QStringLiteral("SELECT dbo.Fun_Buy_InvoiceVoucherRefusal(?)"), {recNo});
}

int BuyInvoiceLifecycleData::fRowVoucher(int drecno)
{
    return fText(QStringLiteral("SELECT coalesce(min(c.AdvertNo) FILTER (WHERE c.AdvertNo > 0), 0) "
                                "FROM Tbl_Clr_CardexObject c WHERE c.RefDRecNo = ?"),
                 {drecno})
        .toInt();
}
