#include "material/Unit_Cos_SetCellarPriceData.h"

#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"

#include <QSqlQuery>

void pOpenCosCellarPricings(DataSet &list)
{
    list.setSql(
        QStringLiteral(
            "SELECT c.RecNo, c.RefAccounting, c.RNCostCenter, c.RNPeriod, c.SDate, c.EDate, "
            "cc.CodeCostCenter AS CostCenter, cc.NameCostCenter, sp.Name AS NamePeriod, h.AdvertNo, "
            "h.DocumentDate, h.DocumentNo, h.DocumentDes AS Des FROM Tbl_Acc_CostPortion c JOIN "
            "Tbl_Acc_HeadDocumentAccounting h "
            "ON h.Company = c.Company AND h.RecNo = c.RefAccounting LEFT JOIN Tbl_Acc_DefineCostCenter cc ON "
            "cc.Company = c.Company AND cc.RecNo = c.RNCostCenter LEFT JOIN Tbl_Clr_StandardPeriod sp ON "
            "sp.Company = c.Company AND sp.RecNo = c.RNPeriod WHERE c.Company = ? AND h.FiscalYear = ? AND "
            "c.Automatic ORDER BY c.RecNo"),
        {Session.CompanyCode, Session.FiscalYearStart});
    list.open();
}

void pSetCosCellarValuePrices(DataSet &rows, int period, int centre, int portion)
{
    rows.setSql(
        QStringLiteral("SELECT CodeObject, NameObject, CodeProject, NameProject, Value, Debtor, reat FROM "
                       "dbo.Fun_Cos_ValueCellarAndPrice(?, ?, ?, ?)"),
        {Session.CompanyCode, period, centre, portion});
}

QList<QStringList> fCosStoppingRows(const QString &sql, const QVariantList &values)
{
    QSqlQuery q = fOpenQuery(sql, values);
    QList<QStringList> problems;
    while (q.next())
        problems.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toString()});
    return problems;
}

QList<QStringList> fCosPriceCentreReceipts(int period, int centre, int portion)
{
    return fCosStoppingRows(QStringLiteral("SELECT * FROM dbo.SP_Cos_SetCellarPriceOfCentre(?, ?, ?, ?)"),
                            {Session.CompanyCode, period, centre, portion});
}
