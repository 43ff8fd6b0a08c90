#pragma once

// The data layer of the cheque print (TForm_Exr_PrintCheque): the user's print options for a drawing bank
// account (Tbl_Exr_PrintCheque, each user's own), the cheque's currency, the payee's Latin name or account
// number, and the back's one row. Every call throws SqlError.

#include "data/Unit_Sql.h"

#include <QString>
#include <QStringList>

// The user's options (boxes, fixed value) for the drawing account; empty when none.
QStringList fExrPrintOptions(int account);
// Replaces the user's options for the drawing account, in one transaction.
void pExrSavePrintOptions(int account, const QString &boxes, const QString &fixValue);
// The currency's code and name and whether it is the base currency; found false for none.
struct ExrChequeValuta
{
    bool found = false;
    int code = 0;
    QString name;
    bool base = false;
};
ExrChequeValuta fExrChequeValuta(int valuta);
// The receiving bank account's number (kind not 0), else the person's or company's Latin name.
QString fExrChequePayeeLatin(int kind, int accountFormal, int persona, int company);
// The back's row: the cheque's serial, series, date, amount, rial amount, description and payee as columns.
SqlStatement fExrChequeBackRow(const QVariantList &values);
