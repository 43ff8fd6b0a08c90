#include "invoices/Unit_Buy_BuyDailyPrintsData.h"

#include "text/Unit_Numbers.h"

#include <QSqlQuery>
#include <QStringList>

namespace BuyInvoicePrintsData {

SqlStatement fRows(const QList<int> &invoices, bool amounts, bool merged)
{
    const QString keys = fSqlIntArray(invoices);
    QList<int> worded;
    QStringList words;
    if (amounts) {
        // The totals as the print shows them: none where the user may not see amounts, then no words.
        QSqlQuery totals = fOpenQuery(
            QStringLiteral("SELECT DISTINCT RecNo, round(SumTot)::text FROM dbo.Fun_Buy_PrintInvoices("
                           "?::integer[], true, false) WHERE SumTot IS NOT NULL"),
            {keys});
        while (totals.next()) {
            worded << totals.value(0).toInt();
            words << fSignedNumToWords(totals.value(1).toString(), QStringLiteral("Rial"));
        }
    }
    return {
        QStringLiteral("SELECT p.*, w.SumTotWords FROM dbo.Fun_Buy_PrintInvoices(?::integer[], ?, ?) p "
                       "LEFT JOIN unnest(?::integer[], ?::text[]) AS w(WRecNo, SumTotWords) ON w.WRecNo = "
                       "p.RecNo ORDER BY p.RecNo, p.\"Row\""),
        {keys, amounts, merged, fSqlIntArray(worded), fSqlTextArray(words)}};
}

} // namespace BuyInvoicePrintsData
