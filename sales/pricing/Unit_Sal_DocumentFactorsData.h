#pragma once

// The data layer of a sale document's factor windows (TForm_Sal_DocumentFactors and its amount and quantity
// windows) beside the evaluation (Unit_Sal_FactorEvaluation.h), which values the factors: the optional
// factors «جدید» offers, whether a form and process let gifts change, the names of the gifts' items, units
// and warehouses and the list a sold row's gifts are chosen from. Every call throws SqlError.

#include "data/Unit_Sql.h"

#include <QList>
#include <QString>

namespace SalDocumentFactorsData {
// The «جدید» list: the table it reads (alias T1) and its condition, the active optional factors of the
// effect (1 quantity, 2 amount) with a condition on date, none of held.
struct NewFactors
{
    QString table;
    SqlStatement condition;
};
NewFactors fNewFactors(const QList<int> &held, int effect, const QString &date);
// Whether gifts may change on documents of the process and form (Sal.Fun_PermissionsAddBelong: 1 and 2 yes,
// 0 no, 3 no quantity factors on the form).
int fGiftPermission(int process, int form);

// A name read for a gift line: kind "o" an item or service, "u" a unit, "c" a warehouse.
struct Name
{
    QString kind;
    int recNo = 0;
    QString code, name;
};
QList<Name> fGiftNames(const QList<int> &goods, const QList<int> &services, const QList<int> &units,
                       const QList<int> &cellars);
// The source of the list a sold row's gifts are chosen from: each gift (its line's key) with its item's code
// and name.
struct Gift
{
    int gift = 0;
    QString code, name;
};
QString fGiftsSource(const QList<Gift> &gifts);
} // namespace SalDocumentFactorsData
