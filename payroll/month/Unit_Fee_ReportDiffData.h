#pragma once

// The data layer of the supplement's detail report (TForm__Fee_ReportDiff): one person's supplement of an
// issue month and decree, item by item (dbo.SP_Fee_CalcMotamam_Initial), and how an item's value was
// reckoned (dbo.SP_Fee_GetAmount_Initial). Every call throws SqlError.

#include <QString>
#include <QVariant>

class DataSet;

// The supplement's rows, item by item with the old, summed, new and final amounts.
void pOpenSupplementDetail(DataSet &rows, int year, int month, const QString &person, int fiat);
// The supplement's net pay (its payslip row's Pay); empty when there is none.
QString fSupplementPay(int year, int month, const QString &person, int fiat);
// The reckoning of an item of a month of the supplement: each formula token with its value.
struct FeeSupplementItem
{
    QString item, person;
    int insurance = 0, fiat = 0, employee = 0, year = 0, month = 0;
};
void pOpenSupplementItemSteps(DataSet &steps, const FeeSupplementItem &item);
