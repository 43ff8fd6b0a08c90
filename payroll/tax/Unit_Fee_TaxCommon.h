#pragma once

// What the income-tax windows share: a text read as an exact number (0 when it is none), a bracket's tax
// (halves to the even neighbour, as the decrees' amounts), the employment type a window opened from the
// employment types' window works on, and a list window for rows on the screen.

#include "text/Money.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

class QWidget;

// The plain decimal text as an exact number (thousands separators dropped), 0 when it is not one.
Exact fExactText(const QString &text);
// The tax of a bracket's whole width: (bound - the bound before) x rate / 100, halves to even.
Exact fBracketTax(const QString &bound, const QString &previousBound, const QString &rate);

struct TaxEmployeeType
{
    int code = 0;
    QString name;
};
// The employment type shown by the window that opened this one (the employment types' window), else the
// company's first.
TaxEmployeeType fTaxEmployeeType(QWidget *owner);

// Shows rows of a query in a read-only list window (a report on the screen), with the column captions.
void pShowTaxRows(QWidget *owner, const QString &title, const QString &sql, const QVariantList &values,
                  const QList<QPair<QString, QString>> &columns);
