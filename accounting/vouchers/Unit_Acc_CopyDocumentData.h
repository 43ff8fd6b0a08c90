#pragma once

// The data layer of copying a voucher of another fiscal year into the session's (TForm_Acc_CopyDocument): the
// years, a year's vouchers (the closing ones, species 200, never) and the copy, one transaction saved through
// dbo.SP_Acc_SaveDocument as a note of today (the year's start outside it). Every call throws SqlError.

#include "data/Unit_Sql.h"

#include <QList>
#include <QString>

struct AccFiscalYear
{
    QString name, start, end;
};
// The company's fiscal years in their order.
QList<AccFiscalYear> fAccFiscalYears();
// A year's vouchers (by its start) in date and number order.
SqlStatement fAccCopyYearVouchers(const QString &fiscalYear);
// Copies the voucher's lines into a new note of the session's year; its RecNo.
int fAccCopyVoucher(int sourceRecNo);
