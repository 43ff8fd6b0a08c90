#pragma once

// The statements of the shared voucher line entry (TAcc_DocumentLines) over a ledger's staging rows of the
// session user: staging names the ledger's staging table, the chart's tables those its codes are looked up
// in (names of the program's own, never user text); every value bound, each row kept to the session's
// company and user. Every call throws SqlError.

#include <QList>
#include <QPair>
#include <QString>
#include <QVariantList>

#include <optional>

struct SqlStatement;

// The detail kinds with a reference column, in the order of the line's references.
const QList<QPair<int, QString>> &fAccLineFormalKinds();

// The user's staging rows in their order, as the lines dataset reads them.
SqlStatement fAccLinesSource(const QString &staging);

// Marks the line of that key as one the save rewrites.
void pAccLineMarkChanged(const QString &staging, int key);
// Empties a column of the line of that key (the other side of an amount typed).
void pAccLineZero(const QString &staging, const QString &column, int key);

// The names, key, tokens and groups of the line's Moein looked up from its code on that chart.
void pAccLineLookupMoein(const QString &staging, const QString &moein, const QString &total,
                         const QString &group, int key);
// What a line's detail account is chosen by: its Moein's tokens and the kind and name it already has.
struct AccLineFormalState
{
    QString ListFormal;
    QVariant StateFormal;
    QString NameFormal;
};
std::optional<AccLineFormalState> fAccLineFormalState(const QString &staging, int key);
// The detail accounts in formals with the line's code, of those kinds ("1,2"), by kind and key.
QList<int> fAccLineFormalMatches(const QString &staging, const QString &formals, int key,
                                 const QString &kinds);
// Writes the detail account of key chosen (its name in the report language, kind, group and reference).
void pAccLineSetFormal(const QString &staging, const QString &formals, int key, int chosen);
// The cost centre's names and keys from the line's code; its branch, matched by the centre's key.
void pAccLineLookupCostCenter(const QString &staging, const QString &costCenter, int key);
void pAccLineArmOfCostCenter(const QString &staging, const QString &armCostCenters, int key);
// The project's and the currency's names and keys from the line's codes.
void pAccLineLookupProject(const QString &staging, const QString &project, int key);
void pAccLineLookupValuta(const QString &staging, const QString &valuta, int key);
// The currency amounts from the rial amounts and the rate, then the rial amounts from the currency ones.
void pAccLineCurrencyAmounts(const QString &staging, int key);
// Empties what the line's Moein does not take (detail account, centre, project, currency, follow-up).
void pAccLineTidy(const QString &staging, int key);

// Empties the user's rows of the ledger's voucher staging.
void pAccLinesDropStaged();
// Copies the lines of voucher recNo into the user's staging rows with their names.
void pAccLinesFetchVoucher(int recNo);

// The next line number of the user's rows.
int fAccLinesNextRow(const QString &staging);
// A new empty line numbered row (with that branch when branches are kept); its key.
int fAccLineInsert(const QString &staging, int row, bool branches, int arm);
// The rows numbered after row moved by delta lines.
void pAccLinesShiftRows(const QString &staging, int row, int delta);
void pAccLineDelete(const QString &staging, int key);
void pAccLineSetRow(const QString &staging, int key, const QVariant &row);
// Copies those columns ("A, B") of the line with that key from the line before it.
void pAccLineCopyAbove(const QString &staging, const QString &columns, int key);
// Moves the line's amount in from to the column to.
void pAccLineSwapSide(const QString &staging, const QString &from, const QString &to, int key);
// Moves the amounts of the lines of those keys to the other side (rial and currency alike).
void pAccLinesSwapSides(const QString &staging, const QList<int> &keys);
// Writes values to those columns of the line with that key.
void pAccLineWrite(const QString &staging, const QStringList &columns, int key, const QVariantList &values);
// The sums of the user's rows: debit and credit rounded to decimals, currency debit and credit.
QVariantList fAccLinesTotals(const QString &staging, int decimals);

// The branch picker's condition: the branches the session user may see.
SqlStatement fAccLineArmPickerTerm();
// The line pickers' conditions: active rows; active detail accounts of the kinds (a comma list of states);
// the voucher's own standard descriptions; the detail accounts among the keys.
QString fAccLineActiveCondition();
SqlStatement fAccLineFormalsCondition(const QString &states);
QString fAccLineDescriptionsCondition();
SqlStatement fAccLineFormalsAmongCondition(const QList<int> &keys);
