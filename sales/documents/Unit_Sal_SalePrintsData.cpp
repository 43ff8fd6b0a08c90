#include "documents/Unit_Sal_SalePrintsData.h"

#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "text/Unit_Numbers.h"

#include <QSqlQuery>
#include <QStringList>

namespace SalePrints {

QString fSql()
{
    return QStringLiteral(
        "SELECT p.*, f.SellerName, f.SellerAddress, f.SellerTel, f.SellerEconomicCode, f.VatAmount, "
        "f.VatPercent, w.SumTotalWords, r.AddAmount AS RowAdd, r.DeductAmount AS RowDeduct, "
        "r.SpecialBelong2, "
        "r.SpecialBelong3, r.Belong1, r.Belong2, r.Belong3, r.Belong4, r.CurBelong1, r.CurBelong2, "
        "r.CurBelong3, "
        "r.CurBelong4, r.BelongName1, r.BelongName2, r.BelongName3, r.BelongName4 "
        "FROM Sal.SP_PrintDocuments(?::integer[], ?, ?, ?) p "
        "LEFT JOIN Sal.Fun_PrintDocumentFigures(?::integer[], ?, ?) f ON f.RecNo = p.RecNo "
        "LEFT JOIN Sal.Fun_PrintRowFactors(?::integer[], ?, ?, ?) r ON r.RecNo = p.RecNo AND r.\"Row\" = "
        "p.\"Row\" "
        "LEFT JOIN unnest(?::integer[], ?::text[]) AS w(RecNo, SumTotalWords) ON w.RecNo = p.RecNo "
        "ORDER BY p.DocumentNo, p.RecNo, p.\"Row\"");
}

QVariantList fValues(const QList<int> &documents, int process, int form, bool merged)
{
    const QString keys = fSqlIntArray(documents);
    QList<int> worded;
    QStringList words;
    // The total as the print shows it (null without the amounts right, then no words either).
    QSqlQuery totals = fOpenQuery(
        QStringLiteral("SELECT DISTINCT RecNo, round(SumTot)::text FROM Sal.SP_PrintDocuments(?::integer[], "
                       "?, ?, ?) WHERE SumTot IS NOT NULL"),
        {keys, process, form, merged});
    while (totals.next()) {
        worded << totals.value(0).toInt();
        words << fSignedNumToWords(totals.value(1).toString(), QStringLiteral("Rial"));
    }
    return {keys,
            process,
            form,
            merged,
            keys,
            process,
            form,
            keys,
            process,
            form,
            merged,
            fSqlIntArray(worded),
            fSqlTextArray(words)};
}

bool fIsSaleProcess(int process)
{
    return fSqlValue(QStringLiteral("SELECT IndexTypeProcess FROM Sal.Tbl_DefineProcess WHERE Company = ? "
                                    "AND RecNo = ?"),
                     {Session.CompanyCode, process})
               .toInt() != 2;
}

} // namespace SalePrints
