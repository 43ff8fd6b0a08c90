#pragma once

// What the income-tax windows share: a text read as an exact number (0 when it is none), a bracket's tax
// (halves to the even neighbour, as the decrees' amounts), the employment type a window opened from the
// employment types' window works on, and the tax reports' print actions.

#include "text/Money.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <functional>

class DataSet;
class QAction;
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

// The print, preview and design actions (AclPrinting, AclPrintPreview, AclPrintSetup) of a tax report whose
// rows are read anew at each use by prepare, which says why when there is nothing to print (false); the
// form's own print action serves when given, and preview and design are enabled whenever it is; context,
// when given, is what the print request hands to the report's fill.
QList<QAction *> fTaxPrintActions(QWidget *window, const QString &templateName, DataSet *rows,
                                  std::function<bool(bool design)> prepare, QAction *printing = nullptr,
                                  std::function<QVariantMap()> context = {});
// Opens the rows of a print through open (a data twin's reader, which throws SqlError); false (the
// server's reason shown) when they cannot be read.
bool fOpenTaxPrint(const std::function<void()> &open);
// True when the rows hold one; else says there is nothing to print.
bool fTaxPrintHasRows(const DataSet &rows);
// The month as the tax prints title it: "<month name> ماه / <year>".
QString fTaxMonthTitle(int year, int month);
