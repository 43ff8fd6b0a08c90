#include "Unit_Store_FactorsData.h"

#include "data/Session.h"
#include "data/Unit_RecordVersion.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"
#include "documents/Unit_Sal_SaleDocumentsData.h"

#include <QHash>
#include <QSqlQuery>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {
QVariant numberOrNull(const QString &text)
{
    const QString plain = QString(text).remove(u',').trimmed();
    return plain.isEmpty() ? QVariant() : QVariant(plain);
}

QVariant parametersJson(const QList<StoreFactorParameter> &rows)
{
    if (rows.isEmpty()) return {};
    QJsonArray array;
    for (const StoreFactorParameter &row : rows)
        array.append(
            QJsonObject{{QStringLiteral("Radif"), row.Radif},
                        {QStringLiteral("Parameter"), QString(row.Parameter).remove(u',').trimmed()}});
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
}

QHash<int, QVariant> &heldVersions()
{
    static QHash<int, QVariant> held;
    return held;
}
} // namespace

void StoreSaleVersion::pHold(int recNo, const QVariant &version)
{
    heldVersions().insert(recNo, version);
}

void StoreSaleVersion::pRead(int recNo)
{
    // Null for a sale not stored (yet, or any more), which a step may make anew.
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT %1 FROM Sal.Tbl_StoreSal s WHERE s.Company = ? AND s.RecNo = ?")
                       .arg(fRecordVersionSql(QStringLiteral("sal.storesal"), QStringLiteral("s.Company"),
                                              {QStringLiteral("s.RecNo")})),
                   {Session.CompanyCode, recNo});
    pHold(recNo, q.next() ? q.value(0) : QVariant());
}

PgResult StoreSaleVersion::fStep(int recNo, const QString &sql, QVariantList values)
{
    // The step's own version lock keeps every other writer out until the version after it is read.
    TransactionScope transaction;
    values.append(heldVersions().value(recNo));
    PgResult result = SaleDocumentsData::fCall(sql, values);
    pRead(recNo);
    transaction.commit();
    return result;
}

QList<StoreFactorRow> StoreFactorsData::fValued(int recNo, int belong, const QString &parameter,
                                                const QList<StoreFactorParameter> &rows)
{
    const PgResult result = SaleDocumentsData::fCall(
        QStringLiteral(
            "SELECT Radif, RefBelong, IndexType, SumAmount, Amount, AmountBelong, IsChange"
            " FROM Sal.Fun_StoreSal_Factors(?, ?, ?::numeric, ?::jsonb, false, ?) WHERE RefBelong = ?"),
        {recNo, belong, numberOrNull(parameter), parametersJson(rows), Session.CompanyCode, belong});
    QList<StoreFactorRow> list;
    for (int i = 0; i < result.rows(); ++i)
        list.append({result.text(i, 0).toInt(), result.text(i, 1).toInt(), result.text(i, 2).toInt(),
                     result.text(i, 3), result.text(i, 4), result.text(i, 5), result.text(i, 6) == u'1'});
    return list;
}

int StoreFactorsData::fSave(int recNo, int belong, const QString &parameter,
                            const QList<StoreFactorParameter> &rows)
{
    return StoreSaleVersion::fStep(
               recNo,
               QStringLiteral(
                   "SELECT Sal.SP_Tbl_StoreSal_OptionalAvamel_Post(?, ?, ?::numeric, ?::jsonb, ?, ?)"),
               {recNo, belong, numberOrNull(parameter), parametersJson(rows), Session.CompanyCode})
        .text(0, 0)
        .toInt();
}

bool StoreFactorsData::fDelete(int recNo, int belong)
{
    return StoreSaleVersion::fStep(recNo, QStringLiteral("SELECT Sal.SP_StoreSal_DeleteAvamel(?, ?, ?, ?)"),
                                   {recNo, belong, Session.CompanyCode})
               .text(0, 0) == u't';
}

int StoreFactorsData::fDiscount(int recNo, const QString &amount, const QString &percent)
{
    return StoreSaleVersion::fStep(
               recNo, QStringLiteral("SELECT Sal.SP_StoreSal_Discount(?, ?::numeric, ?::numeric, ?, ?)"),
               {recNo, numberOrNull(amount), numberOrNull(percent), Session.CompanyCode})
        .text(0, 0)
        .toInt();
}

int StoreFactorsData::fSaveGifts(int recNo, int belong, bool drop, const QList<StoreUnpricedGift> &rates)
{
    QJsonArray typed;
    for (const StoreUnpricedGift &gift : rates)
        typed.append(QJsonObject{{QStringLiteral("Sold"), gift.Sold},
                                 {QStringLiteral("Belong"), gift.Belong},
                                 {QStringLiteral("Gift"), gift.Gift},
                                 {QStringLiteral("Rate"), QString(gift.Rate).remove(u',')}});
    return StoreSaleVersion::fStep(
               recNo, QStringLiteral("SELECT Sal.SP_StoreSal_SaveQtyAvamel_Post(?, ?, ?, ?, ?::jsonb, ?)"),
               {recNo, belong > 0 ? QVariant(belong) : QVariant(), drop, Session.CompanyCode,
                QString::fromUtf8(QJsonDocument(typed).toJson(QJsonDocument::Compact))})
        .text(0, 0)
        .toInt();
}

int StoreFactorsData::fChangeGift(int recNo, int giftRadif, int cellar, int object, int scruple,
                                  const QString &qty, const QString &rate)
{
    return StoreSaleVersion::fStep(
               recNo,
               QStringLiteral(
                   "SELECT Sal.SP_StoreSal_ChangeGift(?, ?, ?, ?, ?, ?::numeric, ?::numeric, ?, ?)"),
               {recNo, giftRadif, cellar > 0 ? QVariant(cellar) : QVariant(),
                object > 0 ? QVariant(object) : QVariant(), scruple > 0 ? QVariant(scruple) : QVariant(),
                numberOrNull(qty), numberOrNull(rate), Session.CompanyCode})
        .text(0, 0)
        .toInt();
}

QList<StoreUnpricedGift> StoreFactorsData::fUnpricedGifts(int recNo, int belong, bool drop)
{
    const PgResult result = SaleDocumentsData::fCall(
        QStringLiteral("SELECT Sold, Belong, Gift, Name FROM Sal.Fun_StoreSal_UnpricedGifts(?, ?, ?, ?)"),
        {recNo, belong > 0 ? QVariant(belong) : QVariant(), drop, Session.CompanyCode});
    QList<StoreUnpricedGift> gifts;
    for (int i = 0; i < result.rows(); ++i)
        gifts.append({result.text(i, 0).toInt(),
                      result.text(i, 1).toInt(),
                      result.text(i, 2).toInt(),
                      result.text(i, 3),
                      {}});
    return gifts;
}

void StoreFactorsData::pDiscountNames(QString *amount, QString *percent)
{
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT IndexSpecial, BelongName FROM Sal.Tbl_DefineBelong"
                                            " WHERE Company = ? AND IndexSpecial IN (4, 5) AND IsActive = 1"
                                            " ORDER BY IndexSpecial, RecNo"),
                             {Session.CompanyCode});
    while (q.next()) {
        QString &name = q.value(0).toInt() == 4 ? *amount : *percent;
        if (name.isEmpty()) name = q.value(1).toString();
    }
}

std::optional<StoreFactorsData::FactorDefinition> StoreFactorsData::fDefinition(int belong)
{
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT BelongCode, BelongName, IndexValue, IndexDocumentUse,"
                                            " IndexAmountType FROM Sal.Tbl_DefineBelong"
                                            " WHERE Company = ? AND RecNo = ?"),
                             {Session.CompanyCode, belong});
    if (!q.next()) return std::nullopt;
    return FactorDefinition{q.value(0).toString(), q.value(1).toString(), q.value(2).toInt(), q.value(3).toInt(),
                            q.value(4).toInt()};
}

SqlStatement StoreFactorsData::fAmountFactors(int recNo)
{
    return {QStringLiteral(
                "SELECT a.RefBelong, b.BelongCode, b.BelongName, b.CalOrdering, b.IndexDocumentUse, b.IndexAmountType,"
                " b.IndexValue, sum(a.AmountBelong) AS SumAmountBelong,"
                " CASE b.IndexDocumentUse WHEN 1 THEN 'اجباري' ELSE 'اختياري' END AS DocumentUse,"
                " CASE b.IndexAmountType WHEN 1 THEN 'قطعي' ELSE 'غيرقطعي' END AS AmountType,"
                " CASE a.IndexType WHEN 1 THEN 'افزاينده' WHEN 2 THEN 'كاهنده' ELSE 'خنثي' END AS BelongType"
                " FROM Sal.Tbl_StoreSal_Avamel a"
                " JOIN Sal.Tbl_DefineBelong b ON b.Company = a.Company AND b.RecNo = a.RefBelong"
                " WHERE a.Company = ? AND a.RefRecNo = ?"
                " GROUP BY a.RefBelong, a.IndexType, b.BelongCode, b.BelongName, b.CalOrdering, b.IndexDocumentUse,"
                " b.IndexAmountType, b.IndexValue ORDER BY b.CalOrdering, b.BelongCode"),
            {Session.CompanyCode, recNo}};
}

SqlStatement StoreFactorsData::fAmountRows(int recNo, int belong, const QVariant &parameter, const QVariant &rowsJson)
{
    return {QStringLiteral(
                "SELECT f.Radif AS Row, o.CodeObject AS ObjectCode, coalesce(o.NameObject, v.ServiceName) AS ObjectName,"
                " l.Qty, f.SumAmount, f.Amount, f.AmountBelong, f.IsChange"
                " FROM Sal.Fun_StoreSal_Factors(?, ?, ?::numeric, ?::jsonb, false, ?) f"
                " JOIN Sal.Tbl_StoreSal_List l ON l.Company = ? AND l.RefRecNo = ? AND l.Radif = f.Radif"
                " LEFT JOIN Tbl_Clr_DefineObject o ON l.ItemKind = 0 AND o.Company = l.Company AND o.RecNo = l.RNObject"
                " LEFT JOIN Sal.Tbl_DefineService v ON l.ItemKind = 1 AND v.Company = l.Company AND v.RecNo = l.RNObject"
                " WHERE f.RefBelong = ? ORDER BY f.Radif"),
            {recNo, belong, parameter, rowsJson, Session.CompanyCode, Session.CompanyCode, recNo, belong}};
}

namespace {
// The optional factors of one effect (1 gifts, 2 amounts) sale recNo may take; held names the table of the
// sale's factors of that effect.
SqlStatement fStoreFactorChoices(int recNo, int effect, const QString &held)
{
    return {QStringLiteral(
                "SELECT b.RecNo, b.BelongCode, b.BelongName FROM Sal.Tbl_DefineBelong b"
                " JOIN Sal.Tbl_DefineGroupBelong g ON g.Company = b.Company AND g.RecNo = b.RefGroup"
                " JOIN Sal.Tbl_StoreSal s ON s.Company = b.Company AND s.RecNo = ?"
                " WHERE b.Company = ? AND b.IsActive = 1 AND b.IndexDocumentUse = 2 AND g.IndexEffectType = %1"
                " AND EXISTS (SELECT 1 FROM Sal.Tbl_HeadClause h WHERE h.Company = b.Company AND h.RefBelong = b.RecNo"
                " AND h.StartDate COLLATE \"C\" <= s.MyDate COLLATE \"C\" AND h.EndDate COLLATE \"C\" >= s.MyDate "
                "COLLATE \"C\")"
                " AND NOT EXISTS (SELECT 1 FROM %2 q WHERE q.Company = b.Company"
                " AND q.RefRecNo = s.RecNo AND q.RefBelong = b.RecNo) ORDER BY b.BelongCode")
                .arg(effect)
                .arg(held),
            {recNo, Session.CompanyCode}};
}
} // namespace

SqlStatement StoreFactorsData::fAmountChoices(int recNo)
{
    return fStoreFactorChoices(recNo, 2, QStringLiteral("Sal.Tbl_StoreSal_Avamel"));
}

SqlStatement StoreFactorsData::fGiftFactors(int recNo)
{
    return {QStringLiteral("SELECT q.RefBelong, b.BelongCode, b.BelongName, b.CalOrdering, b.IndexDocumentUse,"
                           " CASE b.IndexDocumentUse WHEN 1 THEN 'اجباري' ELSE 'اختياري' END AS DocumentUse,"
                           " CASE b.IndexAmountType WHEN 1 THEN 'قطعي' ELSE 'غيرقطعي' END AS AmountType,"
                           " CASE b.IndexBelongType WHEN 1 THEN 'افزاينده' WHEN 2 THEN 'كاهنده' ELSE 'خنثي' END AS "
                           "BelongType"
                           " FROM (SELECT DISTINCT Company, RefBelong FROM Sal.Tbl_StoreSal_DetailQtyBelong"
                           " WHERE Company = ? AND RefRecNo = ?) q"
                           " JOIN Sal.Tbl_DefineBelong b ON b.Company = q.Company AND b.RecNo = q.RefBelong"
                           " ORDER BY b.CalOrdering, b.BelongCode"),
            {Session.CompanyCode, recNo}};
}

SqlStatement StoreFactorsData::fGiftRows(int recNo, int belong)
{
    return {QStringLiteral(
                "SELECT q.RefBaseRadif AS Row, so.CodeObject AS vObjectCode, so.NameObject AS vObjectName, l.Qty AS vQty,"
                " l.Qty * l.Rate AS Amount, c.CodeCellar AS CellarCode, o.CodeObject AS ObjectCode,"
                " o.NameObject AS ObjectName, u.NameScruple AS ScrupleName, q.Qty, q.RateGift, q.GiftRadif, q.RefCellar,"
                " q.RefObject, q.RefScruple, gl.ItemKind"
                " FROM Sal.Tbl_StoreSal_DetailQtyBelong q"
                " JOIN Sal.Tbl_StoreSal_List l ON l.Company = q.Company AND l.RefRecNo = q.RefRecNo AND l.Radif = "
                "q.RefBaseRadif"
                " JOIN Sal.Tbl_StoreSal_List gl ON gl.Company = q.Company AND gl.RefRecNo = q.RefRecNo AND gl.Radif = "
                "q.GiftRadif"
                " LEFT JOIN Tbl_Clr_DefineObject so ON so.Company = l.Company AND so.RecNo = l.RNObject"
                " LEFT JOIN Tbl_Clr_DefineObject o ON o.Company = q.Company AND o.RecNo = q.RefObject"
                " LEFT JOIN Tbl_Clr_DefineCellar c ON c.Company = q.Company AND c.RecNo = q.RefCellar"
                " LEFT JOIN Tbl_Clr_DefineScruple u ON u.Company = q.Company AND u.RecNo = q.RefScruple"
                " WHERE q.Company = ? AND q.RefRecNo = ? AND q.RefBelong = ? ORDER BY q.GiftRadif"),
            {Session.CompanyCode, recNo, belong}};
}

SqlStatement StoreFactorsData::fGiftChoices(int recNo)
{
    return fStoreFactorChoices(recNo, 1, QStringLiteral("Sal.Tbl_StoreSal_DetailQtyBelong"));
}

IdNames StoreFactorsData::fGiftUnits(int object, int kind)
{
    return fIdNames(QStringLiteral("SELECT u.RecNo, u.NameScruple FROM Tbl_Clr_DefineScruple u"
                                   " JOIN (SELECT RNScruple AS a, RNSecScruple AS b FROM Tbl_Clr_DefineObject"
                                   " WHERE ? = 0 AND Company = ? AND RecNo = ? UNION ALL SELECT RNScruple, NULL"
                                   " FROM Sal.Tbl_DefineService WHERE ? = 1 AND Company = ? AND RecNo = ?) k"
                                   " ON u.RecNo IN (k.a, k.b) WHERE u.Company = ? ORDER BY u.RecNo = k.a DESC"),
                    {kind, Session.CompanyCode, object, kind, Session.CompanyCode, object, Session.CompanyCode});
}
