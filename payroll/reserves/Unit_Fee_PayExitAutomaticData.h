#pragma once

// The data layer of a payment's automatic amounts (TForm_Fee_PayExitAutomatic). Each call throws SqlError.

#include "text/Money.h"

#include <QList>
#include <QString>
#include <QStringList>

// A decree item of the type and insurance that a person's share may be taken from (active items of
// the decree, in the decree window's order).
struct FeeDecreeItem
{
    int code = 0;
    QString name;
};
QList<FeeDecreeItem> fFeeAutomaticDecreeItems(int employee, int insurance);

// A person's share S, the ticked items (items, "P<code>") of the latest decree of the type and insurance
// in the fiscal year, and the bonus days (TideTotal); persons without such a decree are not given.
struct FeeAutomaticBase
{
    QString person;
    Money share, days;
};
QList<FeeAutomaticBase> fFeeAutomaticBases(int employee, int insurance, const QStringList &items,
                                           const QStringList &persons);
