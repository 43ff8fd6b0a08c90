#include "core/Unit_Exr_Stock.h"

#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Lookups.h"
#include "data/Unit_Sql.h"
#include "text/Unit_Numbers.h"

#include <QSqlQuery>

namespace {
Money fMoney(QSqlQuery query)
{
    return query.next() ? fStrToMoney(query.value(0).toString()) : Money();
}

// A field of the current line, or nothing when the lines have no such field.
QVariant fLineValue(const DataSet &lines, const char *field)
{
    const QString name = QLatin1String(field);
    return lines.fieldIndex(name) >= 0 && !lines.isEmpty() ? lines.value(name) : QVariant();
}

Money fLineMoney(const DataSet &lines, const char *field)
{
    return fStrToMoney(fLineValue(lines, field).toString());
}
} // namespace

Money fExrStockAccount(int account, const QString &date, int valuta)
{
    return fMoney(fOpenQuery(QStringLiteral("SELECT Exr.SP_Stock(?, ?, ?, ?)"),
                             {Session.CompanyCode, date, account, valuta}));
}

Money ExrStockCash(int box, const QString &date, int valuta)
{
    return fMoney(fOpenQuery(QStringLiteral("SELECT Stock FROM Exr.Fun_StockCash(?, ?, ?, false, ?)"),
                             {Session.CompanyCode, date, box, valuta}));
}

bool fExrErrorStock(int account, int valuta, const DataSet &lines, bool increase, bool bank,
                    const QString &mode, const QString &date, int lineRecNo)
{
    const int base = fBaseValutaRecNo();
    if (valuta <= 0) valuta = fLineValue(lines, "RNValuta").toInt();
    if (valuta <= 0) valuta = base;
    const bool editing = mode == QStringLiteral("ويرايش");
    const bool deleting = mode == QStringLiteral("حذف");
    if (lineRecNo <= 0 && (editing || deleting)) lineRecNo = fLineValue(lines, "DRecNo").toInt();

    Money amount;
    if (!deleting) {
        const Money blocked = fLineMoney(lines, "BlockedValue");
        if (valuta == base) {
            Money rial = fLineMoney(lines, "Rial");
            if (rial.isZero()) {
                Decimal rate =
                    Decimal::fromText(fLineValue(lines, "RateValuta").toString()).value_or(Decimal());
                if (rate.isZero()) rate = Decimal::fromText(u"1").value();
                amount = (Exact(fLineMoney(lines, "Num") + blocked) * Exact(rate)).convert(0);
            } else {
                amount = Exact(rial + blocked).convert(0);
            }
        } else {
            amount = fLineMoney(lines, "Num") + blocked;
        }
    }
    // The stored line counts with its new amount (nothing when deleted) instead of its stored one.
    QSqlQuery lowest =
        bank
            ? fOpenQuery(QStringLiteral("SELECT Exr.Fun_StockBank(?, ?, ?, ?::numeric, ?, ?)"),
                         {Session.CompanyCode, date, account, amount.toString(), increase ? 1 : 0, lineRecNo})
            : fOpenQuery(QStringLiteral("SELECT Exr.Fun_StockLowest(?, 0::smallint, ?, ?, ?, ?::numeric, ?)"),
                         {Session.CompanyCode, account, valuta, date,
                          (increase ? amount : -amount).toString(), lineRecNo});
    return fMoney(std::move(lowest)).isNegative();
}
