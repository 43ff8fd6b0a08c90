#pragma once

// The data layer of the opening windows (TForm_Exr_Opening): a kind's rows, the candidates of its code fields
// and their pickers' sources, and the server's save and delete. Every call throws SqlError unless it says
// otherwise.

#include "cheques/Unit_Exr_InstrumentData.h"
#include "data/Unit_Connections.h"
#include "data/Unit_Sql.h"

#include <QSqlQuery>
#include <QString>
#include <QStringList>

// The kind's rows from its list function (called with the company and the kind).
SqlStatement fExrOpeningRows(const QString &listCall, int indexDocument);
// The candidate whose code is typed: its Name and Value (a JSON object as text).
QSqlQuery fExrOpeningCandidate(const ExrCandidateCall &call, const QString &typed);
// A choice's fixed rows as candidates (Code, Name).
ExrCandidateCall fExrOpeningChoiceRows(const QList<std::pair<QVariant, QString>> &choices);
// The picker's source over the candidates: Code as text, Name and the extra columns, by code.
QString fExrOpeningPickSource(const ExrCandidateCall &call, const QStringList &columns);
// The row (the server's JSON) saved under a savepoint; the result carries a refusal (TF001 names its field).
PgResult fExrSaveOpening(int indexDocument, const QString &json);
void pExrDeleteOpening(int indexDocument, int recNo);
// The lists of code fields the kinds share: persons and companies, active (their key under the names given
// for each); the company's bank accounts the user may use, opened by the date; the boxes of the user's
// cashier definitions in force on the date.
ExrCandidateCall fExrOpeningParties(const QString &person, const QString &company);
ExrCandidateCall fExrOpeningAccounts(const QString &date);
ExrCandidateCall fExrOpeningCashBoxes(const QString &date);
