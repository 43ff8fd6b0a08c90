#include "invoices/Unit_Buy_InvoiceAllocationData.h"

#include "documents/Unit_Clr_CellarDocumentsData.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {
Money fAllocationMoney(const QString &text)
{
    return Money::fromText(text).value_or(Money());
}

QVariant fAllocationNull()
{
    return QVariant(QMetaType(QMetaType::QString));
}

QString fAllocationArray(const QJsonArray &array)
{
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
}
} // namespace

InvoiceSpreadRecord BuyInvoiceAllocationData::fRecord(int recNo, InvoiceSpread kind)
{
    const QString sql =
        kind == InvoiceSpread::OrderCosts
            ? QStringLiteral("SELECT sum(SumTot), sum(SumTotValuta), max(IndexCost), count(*) > 0"
                             " FROM Tbl_Buy_CostCarryOrderBuy WHERE RefRecNo = ?")
        : kind == InvoiceSpread::Freight
            ? QStringLiteral("SELECT Tot, NULL, IndexCost, true FROM Tbl_Clr_CostCarry WHERE RefRecNo = ?")
            : QStringLiteral(
                  "SELECT Tot, NULL, IndexCost, true FROM Tbl_Clr_CostDiscount WHERE RefRecNo = ?");
    const PgResult result = CellarDocumentsData::fCall(sql, {recNo});
    InvoiceSpreadRecord record;
    if (result.rows() == 0) return record;
    record.Tot = fAllocationMoney(result.text(0, 0));
    record.TotValuta = fAllocationMoney(result.text(0, 1));
    record.IndexCost = result.text(0, 2).toInt();
    record.Stored = result.text(0, 3) == QLatin1String("t");
    return record;
}

void BuyInvoiceAllocationData::pSpread(int recNo, int loadedState, InvoiceSpread kind, int basis,
                                       const Money &total)
{
    CellarDocumentsData::fCall(
        QStringLiteral("SELECT dbo.SP_Buy_SpreadInvoice(?, ?, ?, ?, ?::numeric, NULL)"),
        {recNo, loadedState, int(kind), basis, total.toString()});
}

void BuyInvoiceAllocationData::pSpreadOrderCosts(int recNo, int loadedState, int basis,
                                                 const QList<InvoiceOrderCost> &costs)
{
    QJsonArray array;
    for (const InvoiceOrderCost &c : costs)
        array.append(QJsonObject{{QStringLiteral("advertrecno"), c.AdvertRecNo},
                                 {QStringLiteral("advertindex"), c.AdvertIndex}});
    CellarDocumentsData::fCall(QStringLiteral("SELECT dbo.SP_Buy_SpreadInvoice(?, ?, 2, ?, NULL, ?::jsonb)"),
                               {recNo, loadedState, basis, fAllocationArray(array)});
}

void BuyInvoiceAllocationData::pApportionOrderCosts(int head, int basis,
                                                    const std::optional<QList<InvoiceOrderCost>> &costs)
{
    QVariant sent = fAllocationNull();
    if (costs) {
        QJsonArray array;
        for (const InvoiceOrderCost &c : *costs)
            array.append(QJsonObject{{QStringLiteral("advertrecno"), c.AdvertRecNo},
                                     {QStringLiteral("advertindex"), c.AdvertIndex}});
        sent = fAllocationArray(array);
    }
    CellarDocumentsData::fCall(QStringLiteral("SELECT dbo.SP_Buy_ApportionOrderCosts(?, ?, ?::jsonb)"),
                               {head, costs ? QVariant(basis) : QVariant(QMetaType(QMetaType::Int)), sent});
}

void BuyInvoiceAllocationData::pTakeBack(int recNo, int loadedState, InvoiceSpread kind)
{
    CellarDocumentsData::fCall(QStringLiteral("SELECT dbo.SP_Buy_SpreadInvoice(?, ?, ?, NULL, NULL, NULL)"),
                               {recNo, loadedState, int(kind)});
}

QList<InvoiceOrderCost> BuyInvoiceAllocationData::fOrderCosts(int recNo)
{
    const PgResult result = CellarDocumentsData::fCall(
        QStringLiteral("SELECT AdvertRecNo, AdvertIndex, DocumentNo, DocumentDate, NameFormal, NoDetection,"
                       " ServiceName, SumTot, SumTotValuta, Charged FROM dbo.Fun_Buy_OrderCostRows(?)"),
        {recNo});
    QList<InvoiceOrderCost> list;
    for (int r = 0; r < result.rows(); ++r) {
        InvoiceOrderCost c;
        c.AdvertRecNo = result.text(r, 0).toInt();
        c.AdvertIndex = result.text(r, 1).toInt();
        c.DocumentNo = result.text(r, 2);
        c.DocumentDate = result.text(r, 3);
        c.NameFormal = result.text(r, 4);
        c.NoDetection = result.text(r, 5);
        c.ServiceName = result.text(r, 6);
        c.SumTot = fAllocationMoney(result.text(r, 7));
        c.SumTotValuta = fAllocationMoney(result.text(r, 8));
        c.Charged = result.text(r, 9) == QLatin1String("t");
        list << c;
    }
    return list;
}

QList<ServiceDeduction> BuyInvoiceAllocationData::fDeductions(int recNo)
{
    return BuyServicePricing::fDeductions(recNo, 1169);
}

Money BuyInvoiceAllocationData::fAllocateDeductions(int recNo, int loadedState,
                                                    const QList<ServiceDeduction> &chosen)
{
    QJsonArray array;
    for (const ServiceDeduction &d : chosen)
        array.append(QJsonObject{{QStringLiteral("advertrecno"), d.AdvertRecNo},
                                 {QStringLiteral("sumdeductions"), d.SumDeductions.toString()}});
    const PgResult result = CellarDocumentsData::fCall(
        QStringLiteral("SELECT dbo.SP_Buy_AllocateInvoiceDeductions(?, ?, ?::jsonb)"),
        {recNo, loadedState, chosen.isEmpty() ? fAllocationNull() : QVariant(fAllocationArray(array))});
    return result.rows() > 0 ? fAllocationMoney(result.text(0, 0)) : Money();
}

void BuyInvoiceAllocationData::pRemoveDeductions(int recNo, int loadedState)
{
    CellarDocumentsData::fCall(QStringLiteral("SELECT dbo.SP_Buy_RemoveInvoiceDeductions(?, ?)"),
                               {recNo, loadedState});
}

SqlStatement BuyInvoiceAllocationData::fOrderCostPick(int recNo, const QStringList &chosen)
{
    return {
        QStringLiteral("SELECT AdvertRecNo, AdvertIndex, DocumentNo, DocumentDate, NameFormal, NoDetection,"
                       " ServiceName, SumTot, SumTotValuta FROM dbo.Fun_Buy_OrderCostRows(?)"
                       " WHERE (AdvertIndex || ':' || AdvertRecNo) <> ALL (string_to_array(?, ','))"),
        {recNo, chosen.join(u',')}};
}

bool BuyInvoiceAllocationData::fIsInvoice(int recNo)
{
    return fSqlValue(QStringLiteral("SELECT IndexDocument FROM Tbl_Clr_HeadDocument WHERE RecNo = ?"),
                     {recNo})
               .toInt() == 1169;
}

bool BuyInvoiceAllocationData::fHasNoRows(int recNo)
{
    return fSqlValue(QStringLiteral("SELECT count(*) FROM Tbl_Clr_DetailDocument WHERE RefRecNo = ?"),
                     {recNo})
               .toInt() == 0;
}

int BuyInvoiceAllocationData::fStoredState(int recNo)
{
    return fSqlValue(QStringLiteral("SELECT IndexState FROM Tbl_Clr_HeadDocument WHERE RecNo = ?"), {recNo})
        .toInt();
}

int BuyInvoiceAllocationData::fRowState(int dRecNo)
{
    return fSqlValue(QStringLiteral("SELECT DIndexState FROM Tbl_Clr_DetailDocument WHERE DRecNo = ?"),
                     {dRecNo})
        .toInt();
}

int BuyInvoiceAllocationData::fUnpricedRows(int recNo)
{
    return fSqlValue(
               QStringLiteral(
                   "SELECT count(*) FROM Tbl_Clr_DetailDocument d WHERE d.RefRecNo = ? AND coalesce((SELECT "
                   "p.SumTot FROM Tbl_Clr_DetailPrice p WHERE p.RefRecNo = d.DRecNo AND p.IndexKind = 2), 0) "
                   "= 0"),
               {recNo})
        .toInt();
}
