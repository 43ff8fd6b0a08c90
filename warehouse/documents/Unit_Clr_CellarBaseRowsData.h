#pragma once

// The data layer of the document window's rows taken from a base (Unit_Clr_CellarBaseRows): the open rows
// the lists offer and what a chosen row brings with it. The save holds what is open of each base row again
// under its lock (Clr.SP_CheckBaseTakes). Every call throws SqlError.

#include "data/Unit_Sql.h"

#include <QVariant>
#include <optional>

// The rows of warehouse documents of the base kind with what is left of each (Clr.Fun_DebrisDocument) and
// their item's attribute code, for a document of the kind (lockedRecNo: the stored document edited, else 0)
// dated date in the warehouse; rnFormal 0 for every counterpart.
SqlStatement fClrDebrisRows(int base, int kind, int lockedRecNo, const QString &fiscalYear,
                            const QString &date, int rnCellar, int rnFormal);
// A confirmed purchase request's or order's lines still to be received (Clr.Fun_BaseOpenRows), with the
// order's title and whether a line is goods or a service.
SqlStatement fClrOrderOpenRows(int base, int kind, const QString &date);
// A sale row's attribute set as the user's set of the staging row (Clr.SP_SendSpecialToCellar).
void pClrSendSaleSpecials(const QVariant &saleRow, const QVariant &stagingKey, int rnCellar);
// True when giving priQuantity of base row baseRow back on date would take its item's balance below zero
// on that date or later in the year (Clr.Fun_IsBaseReturnDocumentUsed; lockedRecNo: the stored document).
bool fClrBaseReturnGoesNegative(const QVariant &baseRow, const QString &date, const QString &priQuantity,
                                int lockedRecNo);
// The purchase contract of the document a purchase invoice row belongs to; none when it names none.
struct ClrRowTreaty
{
    int recNo = 0;
    QString number, subject;
};
std::optional<ClrRowTreaty> fClrInvoiceRowTreaty(const QVariant &drecNo);
// The kinds whose automatic documents the document kind is made from (a formula base), as the shared list's
// source (IndexKind, NameKind).
QString fClrFormulaBasesSource(int documentKind);
