#include "invoices/Unit_Buy_BuyDailyDocumentMoeinData.h"

#include "documents/Unit_Clr_CellarDocumentsData.h"

#include <QStringList>

QList<QVariantMap> BuyInvoiceMoeinData::fAssign(const QList<int> &recNos)
{
    QStringList keys;
    for (int recNo : recNos)
        keys.append(QString::number(recNo));
    const PgResult result = CellarDocumentsData::fCall(
        QStringLiteral("SELECT RecNo, Assigned, Refusal FROM dbo.SP_Buy_AssignInvoiceMoein(?::integer[])"),
        {QStringLiteral("{%1}").arg(keys.join(u','))});
    QList<QVariantMap> rows;
    for (int i = 0; i < result.rows(); ++i)
        rows.append({{QStringLiteral("RecNo"), result.text(i, 0).toInt()},
                     {QStringLiteral("Assigned"), result.text(i, 1).toInt()},
                     {QStringLiteral("Refusal"), result.text(i, 2)}});
    return rows;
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
