#include "invoices/Unit_Buy_BuyDailyDocumentMoeinData.h"

#include "documents/Unit_Clr_CellarDocumentsData.h"

QList<QVariantMap> BuyInvoiceMoeinData::fAssign(const QList<int> &recNos)
{
    return fBuyAssignMoeinRows(QStringLiteral("dbo.SP_Buy_AssignInvoiceMoein"), recNos);
}

void BuyInvoiceMoeinData::pSave(int recNo, const QList<QVariantMap> &rows, const QVariant &version)
{
    CellarDocumentsData::fCall(QStringLiteral("SELECT dbo.SP_Buy_SaveInvoiceMoein(?, ?::jsonb, ?)"),
                               {recNo, CellarDocumentsData::fJson(rows), version});
}

BuyMoeinCalls fInvoiceMoeinCalls()
{
    // Read as the user: the stock card's values only with the pricing right (its row policy).
    return {
        BuyInvoiceMoeinData::RightMoein, BuyInvoiceMoeinData::fAssign, BuyInvoiceMoeinData::pSave,
        QStringLiteral(
            "SELECT d.DRecNo, o.CodeObject, o.NameObject, coalesce(c.Tot, 0) AS Tot, CASE WHEN c.Value <> 0 "
            "THEN round(c.Tot / c.Value, 3) ELSE 0 END AS Rate, f.CodeFormal, d.AccRNMoein AS RNMoein, "
            "m.CodeMoein, cc.CodeCostCenter, p.CodeProject, d.AccDes AS Des "
            "FROM Tbl_Clr_DetailDocument d "
            "LEFT JOIN Sal.View_ObjectsAndServices o ON o.Company = d.Company AND o.RecNo = "
            "coalesce(nullif(d.RNObject, 0), d.RNService) AND o.KindOfService = coalesce(d.KindOfService, 1) "
            "LEFT JOIN LATERAL (SELECT sum(x.Tot) AS Tot, sum(x.Value) AS Value FROM Tbl_Clr_CardexObject x "
            "WHERE x.Company = d.Company AND x.RefDRecNo = d.DRecNo AND x.IndexKind <= 3) c ON true "
            "LEFT JOIN View_Acc_ListFormal f ON f.Company = d.Company AND f.RecNo = d.RNDFormal "
            "LEFT JOIN Tbl_Acc_DefineMoein m ON m.Company = d.Company AND m.RecNo = d.AccRNMoein "
            "LEFT JOIN Tbl_Acc_DefineCostCenter cc ON cc.Company = d.Company AND cc.RecNo = d.RNDCostCenter "
            "LEFT JOIN Tbl_Acc_DefineProject p ON p.Company = d.Company AND p.RecNo = d.RNDProject "
            "WHERE d.Company = ? AND d.RefRecNo = ? ORDER BY d.Row"),
        QStringLiteral("clr.document")};
}
