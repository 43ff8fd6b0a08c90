#include "documents/Unit_Sal_BasisDocumentsData.h"

#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "documents/Unit_Sal_SaleDocumentsData.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlQuery>

QString SaleBasisFilter::fJson() const
{
    QJsonObject o;
    if (!date.isEmpty()) o.insert(QStringLiteral("Date"), date);
    if (party != 0) o.insert(costCenter ? QStringLiteral("CostCenter") : QStringLiteral("Customer"), party);
    if (cellar != 0) o.insert(QStringLiteral("Cellar"), cellar);
    if (seller) o.insert(QStringLiteral("Seller"), *seller);
    if (treaty) o.insert(QStringLiteral("Treaty"), *treaty);
    if (basis != 0) o.insert(QStringLiteral("Basis"), basis);
    if (recNo != 0) o.insert(QStringLiteral("RecNo"), recNo);
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

QString SaleBasis::fRowsSql()
{
    return QStringLiteral("SELECT * FROM Sal.Fun_BasisRows(?, ?, ?::jsonb, ?)");
}

QVariantList SaleBasis::fRowsValues(int process, int form, const SaleBasisFilter &filter)
{
    return {process, form, filter.fJson(), Session.CompanyCode};
}

QString SaleBasis::fDocumentsSql()
{
    return QStringLiteral("SELECT RecNo, min(BasisNo) AS BasisNo, min(DocumentDate) AS DocumentDate,"
                          " min(CodeFormal) AS CodeFormal, min(NameFormal) AS NameFormal,"
                          " min(SaleCenterCode) AS SaleCenterCode FROM (") +
           fRowsSql() + QStringLiteral(") b GROUP BY RecNo ORDER BY min(DocumentDate), RecNo");
}

bool SaleBasis::fHasDocuments(int process, int form, const SaleBasisFilter &filter)
{
    return !fSqlIsEmpty(fDocumentsSql(), fRowsValues(process, form, filter));
}

QList<int> SaleBasis::fOpenRows(int process, int form, const SaleBasisFilter &filter)
{
    QList<int> rows;
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT DRecNo FROM (") + fRowsSql() + QStringLiteral(") b"),
                             fRowsValues(process, form, filter));
    while (q.next())
        rows << q.value(0).toInt();
    return rows;
}

int SaleBasis::fTakeRows(int process, int form, const QList<int> &rows, const SaleBasisFilter &filter)
{
    const PgResult result = SaleDocumentsData::fCall(
        QStringLiteral("SELECT Sal.SP_BasisIntoBuffer(?, ?, ?::integer[], ?::jsonb, ?)"),
        QVariantList{process, form, fSqlIntArray(rows), filter.fJson(),
                     Session.CompanyCode});
    return result.text(0, 0).toInt();
}

QString SaleBasis::fAdvertNo(int recNo)
{
    if (recNo == 0) return {};
    try {
        return fSqlValue(
            QStringLiteral("SELECT FinalNo FROM Sal.Tbl_HeadDocument WHERE Company = ? AND RecNo = ?"),
            {Session.CompanyCode, recNo});
    } catch (const SqlError &) {
        return {};
    }
}

std::optional<SaleBasisHeader> SaleBasis::fHeader(int basis)
{
    QSqlQuery q = fOpenQuery(
        QStringLiteral(
            "SELECT coalesce(c.CustomerCode, cc.CodeCostCenter), h.RefSeller, h.RefTreaty,"
            " h.RefSaleCenter, h.RefSaleMethod, h.RefDeliverySite, h.IndexRcptMethod,"
            " ce.CodeCellar, h.RefGroupCustomer, h.TreatyNo, h.FullDes, h.RecieptClause, h.DeliveryDate,"
            " h.RefProject, pr.CodeProject, h.RNPersona_Supplier, h.RNCompany_Supplier,"
            " coalesce(su.CodePersona, sk.CodeCompany),"
            " coalesce(nullif(trim(coalesce(su.NamePersona, '') || ' ' || coalesce(su.FamilyPersona, "
            "'')),"
            " ''), sk.NameCompany),"
            // The advance payment as the user may see it.
            " Sal.Fun_DocumentHeader(h.RecNo) ->> 'preamount'"
            " FROM Sal.Tbl_HeadDocument h"
            " LEFT JOIN Tbl_Acc_DefineProject pr ON pr.Company = h.Company AND pr.RecNo = h.RefProject"
            " LEFT JOIN Tbl_Acc_DefinePersona su ON su.Company = h.Company AND su.RecNo = "
            "h.RNPersona_Supplier"
            " LEFT JOIN Tbl_Acc_DefineCompany sk ON sk.Company = h.Company AND sk.RecNo = "
            "h.RNCompany_Supplier"
            " LEFT JOIN Sal.Tbl_DefineCustomer c ON c.Company = h.Company AND c.RecNo = h.RefCustomer"
            " LEFT JOIN Tbl_Acc_DefineCostCenter cc ON cc.Company = h.Company"
            " AND cc.RecNo = h.RefCostCenter"
            " LEFT JOIN Tbl_Clr_DefineCellar ce ON ce.Company = h.Company AND ce.RecNo = h.RefCellar"
            " WHERE h.Company = ? AND h.RecNo = ?"),
        {Session.CompanyCode, basis});
    if (!q.next()) return std::nullopt;
    SaleBasisHeader header;
    header.partyCode = q.value(0).toString();
    header.seller = q.value(1).toInt();
    header.treaty = q.value(2).toInt();
    header.saleCenter = q.value(3).toInt();
    header.saleMethod = q.value(4).toInt();
    header.deliverySite = q.value(5).toInt();
    header.rcptMethod = q.value(6).toInt();
    header.cellarCode = q.value(7).toString();
    header.customerGroup = q.value(8).toInt();
    header.treatyNo = q.value(9).toString();
    header.fullDes = q.value(10).toString();
    header.recieptClause = q.value(11).toString();
    header.deliveryDate = q.value(12).toString();
    header.project = q.value(13).toInt();
    header.projectCode = q.value(14).toString();
    header.supplierPersona = q.value(15);
    header.supplierCompany = q.value(16);
    header.supplierCode = q.value(17).toString();
    header.supplierName = q.value(18).toString();
    header.preAmount = q.value(19).toString();
    return header;
}
