#include "pricing/Unit_Sal_FactorEvaluationData.h"

#include "data/Session.h"
#include "data/Unit_Sql.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlQuery>
#include <QVariant>

namespace {
// Exact numbers travel as texts: a JSON number would pass through a double.
template <int Places> QJsonValue fSalFactorExact(const FixedDecimal<Places> &value)
{
    return value.toString();
}

void pSalFactorKey(QJsonObject &object, const char *name, int value)
{
    if (value != 0) object.insert(QLatin1String(name), value);
}

template <int Places> FixedDecimal<Places> fSalFactorNumber(const QVariant &value)
{
    return FixedDecimal<Places>::fromText(value.toString()).value_or(FixedDecimal<Places>());
}
} // namespace

QString fSaleFactorDocumentJson(const SaleFactorDocument &document)
{
    QJsonObject object{{QStringLiteral("Date"), document.Date}};
    pSalFactorKey(object, "Customer", document.Customer);
    pSalFactorKey(object, "SaleCenter", document.SaleCenter);
    pSalFactorKey(object, "SaleMethod", document.SaleMethod);
    pSalFactorKey(object, "DeliverySite", document.DeliverySite);
    pSalFactorKey(object, "Process", document.Process);
    pSalFactorKey(object, "CustomerGroup", document.CustomerGroup);
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

QString fSaleFactorRowsJson(const QList<SaleFactorRow> &rows)
{
    QJsonArray array;
    for (const SaleFactorRow &row : rows) {
        QJsonObject object{{QStringLiteral("Key"), row.Key},
                           {QStringLiteral("Kind"), row.Kind},
                           {QStringLiteral("Qty"), fSalFactorExact(row.Qty)},
                           {QStringLiteral("Rate"), fSalFactorExact(row.Rate)},
                           {QStringLiteral("CurEqualRate"), fSalFactorExact(row.CurEqualRate)}};
        pSalFactorKey(object, "Row", row.Row);
        pSalFactorKey(object, "Object", row.Object);
        pSalFactorKey(object, "Scruple", row.Scruple);
        pSalFactorKey(object, "PriScruple", row.PriScruple);
        pSalFactorKey(object, "ForScruple", row.ForScruple);
        pSalFactorKey(object, "SaleCenter", row.SaleCenter);
        pSalFactorKey(object, "SaleMethod", row.SaleMethod);
        pSalFactorKey(object, "DeliverySite", row.DeliverySite);
        pSalFactorKey(object, "DRecNo", row.DRecNo);
        if (row.PriQty) object.insert(QStringLiteral("PriQty"), fSalFactorExact(*row.PriQty));
        if (row.ForQty) object.insert(QStringLiteral("ForQty"), fSalFactorExact(*row.ForQty));
        if (row.Amount) object.insert(QStringLiteral("Amount"), fSalFactorExact(*row.Amount));
        array.append(object);
    }
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
}

QString fSaleFactorChoicesJson(const QList<SaleFactorChoice> &choices)
{
    QJsonArray array;
    for (const SaleFactorChoice &choice : choices) {
        QJsonObject object{{QStringLiteral("Belong"), choice.Belong}};
        pSalFactorKey(object, "Key", choice.Key);
        pSalFactorKey(object, "Gift", choice.Gift);
        pSalFactorKey(object, "Cellar", choice.Cellar);
        pSalFactorKey(object, "Object", choice.Object);
        pSalFactorKey(object, "Scruple", choice.Scruple);
        if (choice.Parameter) object.insert(QStringLiteral("Parameter"), fSalFactorExact(*choice.Parameter));
        if (choice.Qty) object.insert(QStringLiteral("Qty"), fSalFactorExact(*choice.Qty));
        if (choice.Rate) object.insert(QStringLiteral("Rate"), fSalFactorExact(*choice.Rate));
        array.append(object);
    }
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
}

QList<SaleFactorLine> fEvaluateSaleFactors(const SaleFactorDocument &document,
                                           const QList<SaleFactorRow> &rows,
                                           const QList<SaleFactorChoice> &choices)
{
    QSqlQuery q = fOpenQuery(
        QStringLiteral(
            "SELECT LineKind, RowKey, RefBelong, BelongCode, BelongName, IndexType, IndexDocumentUse,"
            " IndexAmountType, IndexValue, CalOrdering, SumAmount, Amount, AmountBelong,"
            " CurAmountBelong, IsChange, Gift, RefCellar, RefObject, KindOfService, RefScruple,"
            " PriScruple, ForScruple, Qty, PriQty, ForQty, RateGift, IsLock"
            " FROM Sal.SP_BelongTODetailDocument(?, ?::jsonb, ?::jsonb, ?::jsonb)"),
        {Session.CompanyCode, fSaleFactorDocumentJson(document), fSaleFactorRowsJson(rows),
         fSaleFactorChoicesJson(choices)});
    QList<SaleFactorLine> lines;
    while (q.next()) {
        SaleFactorLine line;
        line.LineKind = q.value(0).toInt();
        line.RowKey = q.value(1).toInt();
        line.RefBelong = q.value(2).toInt();
        line.BelongCode = q.value(3).toString();
        line.BelongName = q.value(4).toString();
        line.IndexType = q.value(5).toInt();
        line.IndexDocumentUse = q.value(6).toInt();
        line.IndexAmountType = q.value(7).toInt();
        line.IndexValue = q.value(8).toInt();
        line.CalOrdering = q.value(9).toInt();
        line.SumAmount = fSalFactorNumber<4>(q.value(10));
        line.Amount = fSalFactorNumber<8>(q.value(11));
        line.AmountBelong = fSalFactorNumber<4>(q.value(12));
        line.CurAmountBelong = fSalFactorNumber<4>(q.value(13));
        line.IsChange = q.value(14).toInt() == 1;
        line.Gift = q.value(15).toInt();
        line.RefCellar = q.value(16).toInt();
        line.RefObject = q.value(17).toInt();
        line.KindOfService = q.value(18).toInt();
        line.RefScruple = q.value(19).toInt();
        line.PriScruple = q.value(20).toInt();
        line.ForScruple = q.value(21).toInt();
        line.Qty = fSalFactorNumber<4>(q.value(22));
        line.PriQty = fSalFactorNumber<4>(q.value(23));
        line.ForQty = fSalFactorNumber<4>(q.value(24));
        if (!q.value(25).isNull()) line.RateGift = fSalFactorNumber<4>(q.value(25));
        line.IsLock = q.value(26).toInt() == 1;
        lines << line;
    }
    return lines;
}

Money fSaleFactorsSum(const QList<SaleFactorLine> &lines, int indexType)
{
    Money sum;
    for (const SaleFactorLine &line : lines)
        if (line.LineKind != 0 && line.IndexType == indexType) sum += line.AmountBelong;
    return sum;
}

Money fSaleFactorsNet(const QList<SaleFactorLine> &lines)
{
    return fSaleFactorsSum(lines, 1) - fSaleFactorsSum(lines, 2);
}

// The list's query: kind, warehouse and company are whole numbers the program gives (the company counts only
// for the installation's role).
QString fGiftItemsSource(int kind, int cellar)
{
    return QStringLiteral("(SELECT g.*, %1 AS Company FROM Sal.Fun_GiftItems(%2, %3, %1) g) AS Tbl")
        .arg(Session.CompanyCode)
        .arg(kind == 2 ? 2 : 1)
        .arg(cellar > 0 ? QString::number(cellar) : QStringLiteral("NULL"));
}

int fGiftCellar(const QString &code)
{
    QSqlQuery q = fOpenQuery(
        QStringLiteral("SELECT RecNo FROM Tbl_Clr_DefineCellar WHERE Company = ? AND CodeCellar = ?"),
        {Session.CompanyCode, code});
    return q.next() ? q.value(0).toInt() : 0;
}

std::optional<SaleGiftItem> fGiftItem(int kind, int cellar, const QString &code)
{
    QSqlQuery q = fOpenQuery(
        QStringLiteral("SELECT RecNo, Code, Name, RNScruple, RNSecScruple FROM Sal.Fun_GiftItems(?, ?, ?)"
                       " WHERE Code = ?"),
        {kind == 2 ? 2 : 1, cellar > 0 ? QVariant(cellar) : QVariant(QMetaType(QMetaType::Int)),
         Session.CompanyCode, code.trimmed()});
    if (!q.next()) return std::nullopt;
    return SaleGiftItem{q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(), q.value(3).toInt(),
                        q.value(4).toInt()};
}
