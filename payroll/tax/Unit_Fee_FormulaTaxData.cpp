#include "tax/Unit_Fee_FormulaTaxData.h"

#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_DataSetHelpers.h"
#include "data/Unit_Sql.h"

#include <QSqlQuery>

void pOpenFeeTaxLines(DataSet &lines)
{
    lines.setSql(
        QStringLiteral(
            "SELECT DISTINCT ON (f.IndexTax) f.RecNo, f.IndexTax, f.TaxName, f.FromDate, f.FormulList,"
            " coalesce(nullif(dbo.Fun_Fee_DeleteEnter(f.FormulDesList), ''),"
            "  chr(8294) || replace(f.FormulList, E'\\n', ' ') || chr(8297))"
            " AS EFormulDesList, t.SystemLine"
            " FROM Tbl_Fee_FormulaTax f JOIN Tbl_Fee_FormulaTaxTitles t ON t.IndexTax = f.IndexTax"
            " WHERE f.Company = ? ORDER BY f.IndexTax, f.FromDate DESC"),
        {Session.CompanyCode});
    pReOpenDataSet(lines, QStringLiteral("IndexTax"));
}

QList<FeeTaxLineVersion> fFeeTaxLineVersions(int indexTax)
{
    QList<FeeTaxLineVersion> versions;
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT FromDate, coalesce(FormulList, '') FROM Tbl_Fee_FormulaTax"
                                  " WHERE Company = ? AND IndexTax = ? ORDER BY FromDate DESC"),
                   {Session.CompanyCode, indexTax});
    while (q.next())
        versions.append({q.value(0).toString(), q.value(1).toString()});
    return versions;
}

QString fFeeItemTitle(const QString &item)
{
    return fSqlValue(QStringLiteral("SELECT FarsiBehoof FROM Tbl_Fee_BehoofMaster WHERE Company = ?"
                                    " AND 'P' || BehoofCode = ?"),
                     {Session.CompanyCode, item});
}

void pSaveFeeTaxLineVersion(int indexTax, const QString &fromDate, const QVariant &list,
                            const QVariant &descriptions, const QVariant &merged)
{
    pExecSQL(QStringLiteral(
                 "INSERT INTO Tbl_Fee_FormulaTax (Company, IndexTax, TaxName, FromDate, FormulList,"
                 " FormulDesList, FormulMerge) SELECT ?, ?, '', ?, ?, ?, ?"
                 " ON CONFLICT (Company, IndexTax, FromDate) DO UPDATE SET FormulList = EXCLUDED.FormulList,"
                 " FormulDesList = EXCLUDED.FormulDesList, FormulMerge = EXCLUDED.FormulMerge"),
             {Session.CompanyCode, indexTax, fromDate, list, descriptions, merged});
}
