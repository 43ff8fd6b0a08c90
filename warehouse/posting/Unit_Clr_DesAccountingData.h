#pragma once

// The data layer of the warehouse's standard voucher descriptions with their tax section
// (TForm_Clr_DesAccounting): one row per company, system and kind of line. Every call throws SqlError.

#include <QSqlQuery>
#include <QString>

// The stored templates (debtor, creditor, tax; JSON texts), for the shared window to take.
QSqlQuery fClrDesTemplates(int indexItems, int system);
// The shown and stored forms of the three sections.
struct ClrDesTemplates
{
    QString shownDebtor, debtor, shownCreditor, creditor, shownBelong, belong;
};
// Writes the row, replacing the one stored.
void pClrSaveDesTemplates(int system, int indexItems, const ClrDesTemplates &templates);
