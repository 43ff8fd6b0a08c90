#include "costing/Unit_Clr_PriceData.h"

#include "costing/Unit_Clr_StandardRateData.h"
#include "data/Session.h"
#include "data/Unit_RecordVersion.h"
#include "documents/Unit_Clr_CellarDocumentsData.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlQuery>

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

SqlStatement PriceData::fRows(int head)
{
    return {
        QStringLiteral(
            "SELECT d.DRecNo, o.CodeObject, o.NameObject, coalesce(d.Value, d.PriValue) AS Value, "
            "d.DIndexState, "
            "coalesce(o.StylePrice, 0) AS StylePrice, coalesce(o.Standard, 0) AS Standard, "
            "coalesce(d.IndexAdvert, 0) AS IndexAdvert, pu.NameScruple AS PriScrupleName, fu.NameScruple AS "
            "ForScrupleName, du.NameScruple AS NameScruple FROM Tbl_Clr_DetailDocument d "
            "LEFT JOIN Tbl_Clr_DefineObject o ON o.Company = d.Company AND o.RecNo = d.RNObject "
            "LEFT JOIN Tbl_Clr_DefineScruple pu ON pu.Company = o.Company AND pu.RecNo = o.RNScruple "
            "LEFT JOIN Tbl_Clr_DefineScruple fu ON fu.Company = o.Company AND fu.RecNo = o.RNSecScruple "
            "LEFT JOIN Tbl_Clr_DefineScruple du ON du.Company = d.Company AND du.RecNo = d.RNScruple "
            "WHERE d.Company = ? AND d.RefRecNo = ? ORDER BY d.Row, d.DRecNo"),
        {Session.CompanyCode, head}};
}

KeyNames PriceData::fCurrencies()
{
    return fKeyNames(
        QStringLiteral(
            "SELECT RecNo, NameValuta FROM Tbl_Acc_DefineValuta WHERE Company = ? ORDER BY NameValuta"),
        {Session.CompanyCode});
}

int PriceData::fDocumentKind(int head)
{
    return fSqlValue(QStringLiteral(
                         "SELECT IndexDocument FROM Tbl_Clr_HeadDocument WHERE Company = ? AND RecNo = ?"),
                     {Session.CompanyCode, head})
        .toInt();
}

QString PriceData::fDocumentDate(int head)
{
    return fSqlValue(
        QStringLiteral("SELECT DocumentDate FROM Tbl_Clr_HeadDocument WHERE Company = ? AND RecNo = ?"),
        {Session.CompanyCode, head});
}

QList<QSqlRecord> PriceData::fStoredPrices(const QVariant &drecno)
{
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT *, ") +
                                 fRecordVersionSql(QStringLiteral("clr.price"), QStringLiteral("Company"),
                                                   {QStringLiteral("RecNo")}) +
                                 QStringLiteral(" FROM Tbl_Clr_DetailPrice WHERE Company = ? AND "
                                                "RefRecNo = ? ORDER BY IndexKind, Priority"),
                             {Session.CompanyCode, drecno});
    QList<QSqlRecord> rows;
    while (q.next())
        rows << q.record();
    return rows;
}

QString PriceData::fDetailCode(int recNo)
{
    return fSqlValue(
        QStringLiteral("SELECT CodeFormal FROM View_Acc_ListFormal WHERE Company = ? AND RecNo = ?"),
        {Session.CompanyCode, recNo});
}

QString PriceData::fLastPriceDate(const QVariant &drecno)
{
    return fSqlValue(QStringLiteral("SELECT left(Clr.Fun_PriceLastDate(?, ?), 10)"),
                     {drecno, Session.CompanyCode});
}

QString PriceData::fContractRate(const QVariant &drecno)
{
    return fSqlValue(QStringLiteral("SELECT trim_scale(Clr.Fun_PriceContractRate(?, ?))"),
                     {drecno, Session.CompanyCode});
}

bool PriceData::fStoredSpread(int head, SpreadMode mode, QString *total, int *basis)
{
    QSqlQuery q = fOpenQuery(
        QStringLiteral("SELECT trim_scale(Tot), IndexCost FROM %1 WHERE Company = ? AND RefRecNo = ?")
            .arg(mode == SpreadMode::Freight ? QStringLiteral("Tbl_Clr_CostCarry")
                                             : QStringLiteral("Tbl_Clr_CostDiscount")),
        {Session.CompanyCode, head});
    if (!q.next()) return false;
    *total = q.value(0).toString();
    *basis = q.value(1).toInt();
    return true;
}

SqlStatement PriceData::fCardexRows(const QVariant &drecno)
{
    return {QStringLiteral(
                "SELECT CASE IndexKind WHEN 1 THEN 'برآوردی' WHEN 2 THEN 'واقعی' ELSE CASE WHEN Tot >= 0 "
                "THEN 'اصلاح افزاینده' ELSE 'اصلاح کاهنده' END END AS Status, Date, trim_scale(Value) AS "
                "Value, "
                "CASE WHEN Value > 0 THEN round(Tot / Value, 3) ELSE 0 END AS Rate, trim_scale(Tot) AS Tot "
                "FROM Tbl_Clr_CardexObject WHERE Company = ? AND RefDRecNo = ? ORDER BY Date, Ranking, "
                "RecNo"),
            {Session.CompanyCode, drecno}};
}

QList<QVariantMap> PriceData::fImportPrices(int head, const QList<QVariantMap> &rows)
{
    return ClrRates::fImport(QStringLiteral("SELECT RNDocument, NoDetection, DateDetection, DesError "
                                            "FROM dbo.SP_Clr_SavePriceFromExcell(?, ?::jsonb)"),
                             {head}, rows);
}
