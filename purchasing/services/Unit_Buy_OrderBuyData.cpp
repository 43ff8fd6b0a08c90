#include "services/Unit_Buy_OrderBuyData.h"

#include "data/Session.h"

namespace {
BuyOrderBuyData::Saved fSaved(const PgResult &result)
{
    if (result.rows() == 0) return {};
    return {result.text(0, 0).toInt(), result.text(0, 1).toInt(), result.text(0, 2).toInt()};
}

const QString SaveSql = QStringLiteral(
    "SELECT RecNo, DocumentNo, IndexStatus FROM dbo.SP_Buy_SaveOrderBuy(?::jsonb, ?::jsonb, ?)");
} // namespace

BuyOrderBuyData::Saved BuyOrderBuyData::fSave(const QVariantMap &header, const QList<QVariantMap> &lines,
                                              const QVariant &version)
{
    QVariantMap h = header;
    h.insert(QStringLiteral("Company"), Session.CompanyCode);
    return fSaved(CellarDocumentsData::fCall(
        QStringLiteral(
            "SELECT RecNo, DocumentNo, IndexStatus FROM dbo.SP_Buy_SaveOrderBuy(?::jsonb, ?::jsonb, NULL, ?)"),
        {CellarDocumentsData::fJson(h), CellarDocumentsData::fJson(lines), version}));
}

BuyOrderBuyData::Saved BuyOrderBuyData::fDecide(int recNo, const QString &confDate, const QString &action,
                                                const QList<QVariantMap> &rows)
{
    const QVariantMap header{{QStringLiteral("RecNo"), recNo},
                             {QStringLiteral("Company"), Session.CompanyCode},
                             {QStringLiteral("ConfDate"), confDate}};
    const QString h = CellarDocumentsData::fJson(header);
    Saved saved;
    if (!action.isEmpty())
        saved = fSaved(CellarDocumentsData::fCall(SaveSql, {h, QStringLiteral("[]"), action}));
    // Without a whole-request action the rows' call writes the date and the confirmer all the same.
    if (action.isEmpty() || !rows.isEmpty())
        saved = fSaved(CellarDocumentsData::fCall(
            SaveSql, {h, CellarDocumentsData::fJson(rows), QStringLiteral("rows")}));
    return saved;
}

void BuyOrderBuyData::pDelete(int recNo)
{
    CellarDocumentsData::fCall(QStringLiteral("SELECT dbo.SP_Buy_DeleteOrderBuy(?)"), {recNo});
}

void BuyOrderBuyData::pReopenRow(int drecNo)
{
    CellarDocumentsData::fCall(QStringLiteral("SELECT dbo.SP_Buy_ReopenOrderBuyRow(?)"), {drecNo});
}
