#include "Unit_Store_FactorsData.h"

#include "data/Session.h"
#include "data/Unit_RecordVersion.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"
#include "documents/Unit_Sal_SaleDocumentsData.h"

#include <QHash>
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
