#pragma once

// The data layer of the cheque and note step window (TForm_Exr_Instrument) for its document: the kind's
// list, a document's rows, the header's cash box, party and bank account, the checks before a save or a
// delete, and the prints. The rows' own lookups and the cheques a row may take are in
// Unit_Exr_InstrumentRowsData. Every call throws SqlError.

#include "data/Unit_Sql.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

// The call of a kind's typed server list of the cheques a row may take, with its values.
struct ExrCandidateCall
{
    QString call;
    QVariantList values;
};

// The treasury lines with the names the windows show (d the line, of the header dh); callers add the WHERE.
QString fExrLinesSql();
// A pick list's rows from fixed values: a query of RecNo (the value) and Name, the names bound.
ExrCandidateCall fExrFixedRows(const QList<std::pair<QVariant, QString>> &rows);

// What a kind's list shows: opening documents (of every fiscal year) or the year's others, of the kinds,
// issued by the users (as "1,2"), of one operation (-1 any), between the dates when read by dates; and the
// search's condition (empty: none), over a document's header and line T2 and any line of the same cheque T3,
// or, for a kind's own search, over the header T2, each of its lines T3 and the kind's joins.
struct ExrInstrumentListAsk
{
    bool opening = false;
    QList<int> documents;
    QString users;
    int operation = -1;
    bool dateRange = false;
    QString from, to;
    SqlStatement search;
    bool ownSearch = false;
    QString searchJoins;
};
// The documents of the kind in the session's company and fiscal year that the user may see (their own and
// those the treasury's group rights show), with the names the list and the header show.
SqlStatement fExrInstrumentList(const ExrInstrumentListAsk &ask);
// The issuers whose treasury documents the user may see, as the list asks them.
QString fExrInstrumentIssuers();
// The rows of a document, with the names the grid shows (one value, the company; the document's key after).
SqlStatement fExrInstrumentRows();

// The company's base currency.
int fExrBaseValuta();
// A currency: its key, name and code.
struct ExrValuta
{
    QVariant recNo;
    QString name, code;
};
// The company's default currency (none when it marks none).
std::optional<ExrValuta> fExrDefaultValuta();
// The box's currency a cash document's new rows take: its active one first.
std::optional<ExrValuta> fExrCashValuta(int cash);

// Whether another saved or opening document of the kind holds the number in the session's fiscal year.
bool fExrDocumentNoTaken(int document, int number, int recNo);
// The name of the company's active box of the code (none when there is none).
std::optional<QString> fExrActiveCashName(const QString &code);
// The box of the code that the user keeps as cashier on the date.
struct ExrCashBox
{
    int recNo = 0;
    QString name;
};
std::optional<ExrCashBox> fExrKeptCash(const QString &code, const QString &date);
// The active boxes open on the date that the user's person does not keep then, by name.
QStringList fExrBoxesNotKept(const QString &date);
// The balance of the box at the date, per currency (NameValuta, Stock formatted).
SqlStatement fExrCashRemain(const QString &date, int cash);

// A later document continues one of the document's cheques (a bank advice: is based on the whole advice).
bool fExrAdviceFollowed(int recNo);
bool fExrInstrumentUsedLater(int recNo);
// The same for one of its rows.
bool fExrInstrumentRowUsedLater(int recNo, int dRecNo);

// A detail account of the kind (state): its code, name and group (null for none).
struct ExrFormalNames
{
    QString code, name;
    QVariant group;
};
std::optional<ExrFormalNames> fExrFormalNames(int recNo, int state);
// The header's party among the kinds: its kind, code, name, group and its bank account's currency.
struct ExrParty
{
    int state = 0;
    QString code, name;
    int group = 0;
    QVariant valuta;
};
std::optional<ExrParty> fExrInstrumentParty(int recNo, const QList<int> &kinds);
// The key of the active party of the code among the kinds (0 none).
int fExrPartyByCode(const QString &code, const QList<int> &kinds);

// The print's header: the list's own row of the document, with the weighted due date (rase).
SqlStatement fExrInstrumentPrintHead(const ExrInstrumentListAsk &ask, int recNo, const QString &rase);
// The print's rows, their party the row's drawer or payee (byParty) or the cheque's bank.
SqlStatement fExrInstrumentPrintRows(int recNo, bool byParty, const QString &rase);
// The layout file of the cheque leaf's book (empty when its book names none).
QString fExrLeafLayout(const QString &series, const QVariant &serial);
