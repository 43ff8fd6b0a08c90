#include "reports/Unit_Buy_BuyPerusalData.h"

SqlStatement fBuyReviewRows(const QString &level, const SaleReviewPath &path, const BuyReviewAsk &ask,
                            bool currency)
{
    QVariantList values = QVariantList{level} + fSaleReviewPathValues(path);
    values << fSqlIntArray(ask.kinds) << ask.start << ask.end << ask.selected << ask.tax << currency;
    return {
        QStringLiteral("SELECT * FROM dbo.SP_Buy_BuyPerusal(?, %1, ?::int[], ?, ?, ?, ?, ?) WITH ORDINALITY")
            .arg(fSaleReviewPathSql()),
        values};
}

SqlStatement fBuyReviewPrint(const SqlStatement &review, const QVariant &start, const QVariant &end,
                             const QString &description, const QString &level, const QStringList &keys)
{
    return {QStringLiteral(
                "SELECT p.*, o.TechnicalSpecs, o.NationalCode, ?::text AS StartDate, ?::text AS EndDate,"
                " ?::text AS Des FROM (SELECT ?::text AS Level) l CROSS JOIN (%1) p"
                " LEFT JOIN Tbl_Clr_DefineObject o ON l.Level = 'Object' AND p.KindOfService = 1"
                " AND o.Company = (SELECT Main.Fun_SessionCompany()) AND o.RecNo = p.RecNo"
                " WHERE (?::text[] IS NULL OR p.KindOfService || '_' || p.RecNo = ANY (?::text[]))"
                " ORDER BY p.ordinality")
                .arg(review.sql),
            QVariantList{start, end, description, level} + review.values +
                QVariantList{fSqlTextArray(keys), fSqlTextArray(keys)}};
}

SqlStatement fBuyCircuitRows(const SaleReviewPath &path, const BuyReviewAsk &ask)
{
    QVariantList values = fSaleReviewPathValues(path);
    values << fSqlIntArray(ask.kinds) << ask.start << ask.end << ask.selected << ask.tax;
    return {QStringLiteral("SELECT * FROM dbo.SP_Buy_BuyCircuit(%1, ?::int[], ?, ?, ?, ?)")
                .arg(fSaleReviewPathSql()),
            values};
}

SqlStatement fBuyCircuitPrint(const SqlStatement &circuit, const QString &description)
{
    return {QStringLiteral("SELECT c.NameDocument, c.DocumentNo, c.DocumentDate, c.CodeObject, c.NameObject,"
                           " CASE WHEN c.IndexDocument IN (1091, 1092) THEN 0 ELSE c.PriQty END AS PriQty,"
                           " CASE WHEN c.IndexDocument IN (1091, 1092) THEN c.PriQty ELSE 0 END AS RePriQty,"
                           " c.Amount, c.Discount, c.Tax, c.Toll, c.ReAmount, c.Total, ?::text AS Des"
                           " FROM (%1) c")
                .arg(circuit.sql),
            QVariantList{description} + circuit.values};
}
