#include "services/Unit_Buy_ContractorProductsData.h"

#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "documents/Unit_Clr_CellarDocumentsData.h"
#include "formulas/Unit_Clr_DocumentProductAndUse.h"

#include <QSqlQuery>

namespace BuyContractorProductsData {

int fKind(int recNo)
{
    return fSqlValue(QStringLiteral("SELECT IndexDocument FROM Tbl_Buy_HeadDocument WHERE Company = ? AND "
                                    "RecNo = ?"),
                     {Session.CompanyCode, recNo})
        .toInt();
}

int fContractorCellar(int recNo)
{
    return fSqlValue(QStringLiteral(
                         "SELECT c.RecNo FROM Clr.Fun_UserCellars('InsertDocument') u JOIN "
                         "Tbl_Clr_DefineCellar c "
                         "ON c.Company = ? AND c.RecNo = u.RecNo JOIN Tbl_Buy_HeadDocument h ON h.Company = "
                         "c.Company AND h.RecNo = ? JOIN View_Acc_ListFormal f ON f.Company = h.Company AND "
                         "f.RecNo = h.RNFormal AND f.CodeFormal = c.CodeCellarage ORDER BY c.RecNo LIMIT 1"),
                     {Session.CompanyCode, recNo})
        .toInt();
}

QList<ContractorInvoiceRow> fRows(int recNo)
{
    QList<ContractorInvoiceRow> rows;
    QSqlQuery q = fOpenQuery(
        QStringLiteral("SELECT DRecNo, Row, RNService, coalesce(MethodsCode, 0), trim_scale(Value)::text "
                       "FROM Tbl_Buy_DetailDocument WHERE Company = ? AND RefRecNo = ? ORDER BY Row"),
        {Session.CompanyCode, recNo});
    while (q.next())
        rows << ContractorInvoiceRow{q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt(),
                                     q.value(3).toInt(), q.value(4).toString()};
    return rows;
}

QString fIssue(int recNo, const QList<QVariantMap> &products, const QList<QVariantMap> &consumptions)
{
    const PgResult result = CellarDocumentsData::fCall(
        QStringLiteral("SELECT dbo.SP_Buy_SaveDocInCellar(?, ?::jsonb, ?::jsonb)"),
        {recNo, CellarDocumentsData::fJson(products), CellarDocumentsData::fJson(consumptions)});
    return result.rows() > 0 ? result.text(0, 0) : QString();
}

} // namespace BuyContractorProductsData
