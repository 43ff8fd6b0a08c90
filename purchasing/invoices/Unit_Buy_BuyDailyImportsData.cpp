#include "invoices/Unit_Buy_BuyDailyImportsData.h"

#include "data/Session.h"
#include "documents/Unit_Clr_CellarDocumentsData.h"
#include "invoices/Unit_Buy_BuyDailyDocumentsData.h"

QList<QVariantMap> BuyInvoiceImports::fImportRows(int cellar, const QList<QVariantMap> &rows)
{
    return CellarDocumentsData::fRefusedRows(CellarDocumentsData::fCall(
        QStringLiteral("SELECT RNDocument, NoDetection, DateDetection, DesError FROM "
                       "dbo.SP_Buy_SaveInvoiceFromExcell(?, ?, ?::jsonb)"),
        {Session.FiscalYearStart, cellar, CellarDocumentsData::fJson(rows)}));
}

QList<QVariantMap> BuyInvoiceImports::fImportCarry(const QList<QVariantMap> &rows)
{
    return CellarDocumentsData::fImportCarry(BuyDailyDocumentsData::Kind, rows);
}

QList<QVariantMap> BuyInvoiceImports::fImportPrices(int recNo, int loadedState,
                                                    const QList<QVariantMap> &rows)
{
    return CellarDocumentsData::fRefusedRows(CellarDocumentsData::fCall(
        QStringLiteral("SELECT RNDocument, NoDetection, DateDetection, DesError FROM "
                       "dbo.SP_Buy_SavePriceFromExcell(?, ?, ?::jsonb)"),
        {recNo, loadedState, CellarDocumentsData::fJson(rows)}));
}
