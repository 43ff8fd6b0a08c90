#pragma once

// The reads of a cash payment's requests and a cash receipt's bases (Unit_Exr_CashRequests).

#include "data/Unit_Sql.h"

#include <QStringList>
#include <optional>

// What the payment request lines a document pays leave to pay: those its rows name (named, their ids) and,
// unless picks is -1, those picked for it in the user's scratch rows (picks the document's key), each with
// what the document already pays of it; and whether a line's process asks for equal amounts. None when no
// line is found.
struct ExrRequestedTotal
{
    QString Requested;
    bool EqualAmounts = false;
};
std::optional<ExrRequestedTotal> fExrRequestedTotal(int document, const QStringList &named, int picks);

// Whether the person stands for the cash (AsCash): a receipt from it may take bases.
bool fExrPersonaAsCash(int persona);

// The bases list's source for a cash receipt: bank withdrawals (200) and issued cheques (203) into the box
// by the date, booked to the person, not yet taken by another document's row; one row per document with
// FinalNo, KindName, DocumentDate, RNValuta, NameValuta, Num, Rate, Rial and Des.
SqlStatement fExrReceiptBasesSource(int cash, const QString &date, int persona);
