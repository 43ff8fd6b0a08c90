#pragma once

// The data layer of the guarantee letter windows (TForm_Exr_Warranty): the kind's documents, the letters
// open to a document or stored in it, a document's line, the names of what a document chooses and the
// pickers' conditions. Every call throws SqlError.

#include "data/Unit_Sql.h"

#include <QSqlQuery>
#include <QString>
#include <QVariant>

// The kind's documents of the fiscal year that the user may see, with the names the list and the page show.
SqlStatement fExrWarrantyHeads(int indexDocument);
// The letters open to a document of the kind (recNo 0 a new one) on its date, for its party, bank account
// and cash box (0 any).
SqlStatement fExrWarrantyCandidates(int indexDocument, int recNo, const QString &date, int party,
                                    int accountBank, int cash);
// The letter by its number among the candidates.
QSqlQuery fExrCandidateWarranty(const SqlStatement &candidates, const QString &number);
// The letter by its number as the document (given or received letters) stored it.
QSqlQuery fExrStoredWarranty(bool given, int recNo, const QString &number);
// The document's first line with its currency's name.
QSqlQuery fExrWarrantyFirstLine(int recNo);
// Whether a later operation used the document's letter.
bool fExrWarrantyFollowed(int recNo);
// CodeCash, NameCash of the box.
QSqlQuery fExrWarrantyCash(int recNo);
// CodeFormal, NameFormal, RNGroupFormal, its currency (the base one when it names none) and that currency's
// name, of the bank account.
QSqlQuery fExrWarrantyAccount(int recNo, int baseValuta);
// StateFormal (2 person, 3 company), CodeFormal, NameFormal, RNGroupFormal of the party.
QSqlQuery fExrWarrantyParty(int recNo);
// NameBank of the bank.
QSqlQuery fExrWarrantyBank(int recNo);
// NameValuta of the currency.
QSqlQuery fExrWarrantyValuta(const QVariant &recNo);
// CodeFormal, NameFormal, RNGroupFormal of the project.
QSqlQuery fExrWarrantyProject(int recNo);
// Title of the letter kind.
QSqlQuery fExrWarrantyKindTitle(const QVariant &id);
// The bank accounts' picker condition: those granted to the user, open on the date.
SqlStatement fExrReadableAccountsFilter(const QString &date);
