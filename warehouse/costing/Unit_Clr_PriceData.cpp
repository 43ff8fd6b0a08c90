#include "costing/Unit_Clr_PriceData.h"

#include "data/Session.h"
#include "documents/Unit_Clr_CellarDocumentsData.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {
// The figures of a JSON object the server returned, as texts.
QVariantMap fFigures(const PgResult &r)
{
    QVariantMap figures;
    if (r.rows() == 0) return figures;
    const QJsonObject o = QJsonDocument::fromJson(r.text(0, 0).toUtf8()).object();
    for (auto it = o.begin(); it != o.end(); ++it)
        figures.insert(it.key(), it.value().toVariant().toString());
    return figures;
}
} // namespace

QVariantMap PriceData::fTotals(const QVariantMap &values)
{
    return fFigures(CellarDocumentsData::fCall(QStringLiteral("SELECT Clr.Fun_PriceTotals(?::jsonb, ?)"),
                                               {CellarDocumentsData::fJson(values), Session.CompanyCode}));
}

QVariantMap PriceData::fRepairTotals(int drecno, int price, const QVariantMap &values)
{
    return fFigures(
        CellarDocumentsData::fCall(QStringLiteral("SELECT Clr.Fun_RepairPreview(?, ?, ?::jsonb, ?)"),
                                   {drecno, price, CellarDocumentsData::fJson(values), Session.CompanyCode}));
}

SavedPrice PriceData::fSave(int drecno, PriceKind kind, int price, const QVariantMap &values,
                            const QVariant &version)
{
    const PgResult r = CellarDocumentsData::fCall(
        QStringLiteral(
            "SELECT RecNo, trim_scale(SumTot), trim_scale(Tot), trim_scale(RialTax), "
            "trim_scale(RialToll), RowState FROM Clr.SP_SavePrice(?, ?, ?, ?::jsonb, ?, ?::bigint)"),
        {drecno, int(kind), price, CellarDocumentsData::fJson(values), Session.CompanyCode, version});
    SavedPrice saved;
    if (r.rows() == 0) return saved;
    saved.RecNo = r.text(0, 0).toInt();
    saved.SumTot = r.text(0, 1);
    saved.Tot = r.text(0, 2);
    saved.RialTax = r.text(0, 3);
    saved.RialToll = r.text(0, 4);
    saved.RowState = r.text(0, 5).toInt();
    return saved;
}

QString PriceData::fEditRefusal(int drecno, PriceKind kind, int price)
{
    const PgResult r =
        CellarDocumentsData::fCall(QStringLiteral("SELECT Clr.Fun_PriceEditRefusal(?, ?, ?, ?)"),
                                   {drecno, int(kind), price, Session.CompanyCode});
    return r.rows() > 0 ? r.text(0, 0) : QString();
}

QStringList PriceData::fReference(int drecno)
{
    const PgResult r = CellarDocumentsData::fCall(
        QStringLiteral("SELECT trim_scale(RateBuy), trim_scale(EXRateBuy), coalesce(ValutaName, ''), "
                       "trim_scale(RateFinal), trim_scale(RateExport), trim_scale(RateSurvey), "
                       "coalesce(trim_scale(SalePrice)::text, '') FROM Clr.Fun_PriceReference(?)"),
        {drecno});
    QStringList figures;
    for (int c = 0; c < 7; ++c)
        figures << (r.rows() > 0 ? r.text(0, c) : QString());
    return figures;
}

int PriceData::fDelete(int price)
{
    const PgResult r = CellarDocumentsData::fCall(QStringLiteral("SELECT Clr.SP_DeletePrice(?, ?)"),
                                                  {price, Session.CompanyCode});
    return r.rows() > 0 ? r.text(0, 0).toInt() : 0;
}

QStringList PriceData::fSpread(int head, SpreadMode mode, SpreadBasis basis, const QString &total)
{
    const QString amount = QString(total).remove(u',').trimmed();
    const PgResult r = CellarDocumentsData::fCall(
        QStringLiteral("SELECT string_agg(trim_scale(s)::text, ' ' ORDER BY i) FROM "
                       "unnest(Clr.SP_Apportion(?, ?, ?, ?::numeric, ?)) WITH ORDINALITY AS u(s, i)"),
        {head, int(mode), int(basis), amount.isEmpty() ? QVariant() : QVariant(amount), Session.CompanyCode});
    return r.rows() > 0 ? r.text(0, 0).split(u' ', Qt::SkipEmptyParts) : QStringList();
}

int PriceData::fConfirmValue(const QString &date, const QList<QPair<int, int>> &pairs, bool cancel)
{
    QJsonArray list;
    for (const auto &[cellar, kind] : pairs)
        list.append(
            QJsonObject{{QStringLiteral("RNCellar"), cellar}, {QStringLiteral("IndexDocument"), kind}});
    const PgResult r = CellarDocumentsData::fCall(
        cancel ? QStringLiteral("SELECT Clr.SP_CancelConfirmValue(?, ?, ?::jsonb, ?)")
               : QStringLiteral("SELECT Clr.SP_ConfirmValue(?, ?, ?::jsonb, ?)"),
        {date, Session.FiscalYearStart, QString::fromUtf8(QJsonDocument(list).toJson(QJsonDocument::Compact)),
         Session.CompanyCode});
    return r.rows() > 0 ? r.text(0, 0).toInt() : 0;
}
