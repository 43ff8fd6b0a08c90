#include "chart/Unit_PrnMoeinData.h"

#include "data/Session.h"

namespace {
// The marks by the kind's whole token, braces included, so kind 1 never matches "{10}".
QString fPrnMoeinMarkColumns()
{
    QString columns;
    for (int kind = 1; kind <= 13; ++kind)
        columns += QStringLiteral(", CASE WHEN strpos(m.Formal, '{%1}') > 0 THEN '●' ELSE '' END AS Mark%1")
                       .arg(kind);
    return columns;
}
} // namespace

SqlStatement fAccMoeinPrintRows(const QList<int> &keys)
{
    return {QStringLiteral("SELECT m.RecNo, m.CodeMoein, m.NameMoein, m.EssenceAccount, m.Formal,"
                           " CASE m.EssenceAccount WHEN 0 THEN 'مهم نيست' WHEN 1 THEN 'بدهکار طي دوره'"
                           " WHEN 2 THEN 'بستانکار طي دوره' WHEN 3 THEN 'بدهکار ' WHEN 4 THEN 'بستانکار '"
                           " ELSE 'بستانکار طي دوره' END AS EssenceText") +
                fPrnMoeinMarkColumns() +
                QStringLiteral(" FROM unnest(?::int[]) WITH ORDINALITY k(RecNo, Place)"
                               " JOIN Tbl_Acc_DefineMoein m ON m.Company = ? AND m.RecNo = k.RecNo"
                               " ORDER BY k.Place"),
            {fSqlIntArray(keys), Session.CompanyCode}};
}
