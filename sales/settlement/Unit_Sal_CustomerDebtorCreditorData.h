#pragma once

// The data layer of the customer notes window (TForm_Sal_CustomerDebtorCreditor): the fiscal year's notes
// (each with the version its save sends back), a note's lines and documents, the pickers' reads, and the
// server's save, delete, confirmation and posting. Every call throws SqlError.

#include "data/Unit_Sql.h"

#include <optional>

// The session's fiscal year's notes, or the one of id when id is not 0, those whose header, customer or
// lines (as the user reads them, so that a search by amount needs an amounts right) meet condition (the
// advanced search's term over T1, c1 and T2) when it is not empty, in number order.
SqlStatement fSalCustomerNotes(int id, const SqlStatement &condition);
// The note of id with its lines, for its print.
SqlStatement fSalCustomerNotePrint(int id);
// A note's lines and documents (Sal.Fun_CustomerNoteLines, Sal.Fun_CustomerNoteDocuments).
SqlStatement fSalCustomerNoteLines(int id);
SqlStatement fSalCustomerNoteDocuments(int id);
// The customer's confirmed invoices a note may name: all of them (the «اضافه سند» list's source), or those
// of recNos.
SqlStatement fSalCustomerNoteChoices(int customer);
SqlStatement fSalCustomerNoteChosen(int customer, const QList<int> &recNos);

// The company's branches in key order.
KeyNames fSalNoteArms();
// The active customer of a code (of the classes a note takes), none when there is none.
std::optional<IdName> fSalNoteCustomer(const QString &code);
// The company's base currency (CodeValuta 1) and a currency's name; none when missing.
std::optional<KeyName> fSalNoteBaseCurrency();
std::optional<QString> fSalNoteCurrencyName(int currency);
// A sale factor's name and kind as the lines show it (افزاینده, کاهنده or خنثی); none when missing.
struct SalNoteFactor
{
    QVariant name, kind;
};
std::optional<SalNoteFactor> fSalNoteFactor(int factor);

// Saves a note (id 0 for a new one) with its lines and documents as the server's JSON arrays, over the
// version read with it (Sal.SP_SaveCustomerNote); its id, 0 when the server gives none.
int fSalSaveCustomerNote(int id, const QString &date, const QVariant &customer, const QString &lines,
                         const QString &documents, const QVariant &version);
void pSalDeleteCustomerNote(int id);
// Confirms a note (confirm) or returns it from confirmation.
void pSalSetCustomerNoteStatus(int id, bool confirm);
// Posts a confirmed note's voucher (post) with its branch (0 none), cost centre and project, or takes it
// back, in one unit of work; a post that gives no voucher is refused.
void pSalPostCustomerNote(int id, int arm, int costCentre, int project, bool post);
// The agent picker's condition over Sal.Tbl_DefineBelong: the active agents of the first two types.
QString fSalNoteAgentsTerm();
// The currency picker's condition over Tbl_Acc_DefineValuta: the active currencies.
QString fSalNoteCurrenciesTerm();
// The customer pickers' condition over Sal.View_DefineCustomer, here and in the receipt window: the active
// customers of the three classes.
QString fSalSettlementCustomersTerm();
