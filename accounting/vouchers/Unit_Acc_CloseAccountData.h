#pragma once

// The data layer of closing profit-and-loss accounts and converting Moeins (TForm_Acc_CloseAccount and
// TForm_Acc_ConvertMoein): the branches, the issued vouchers, the accounts with a balance and the notes in
// a scope, the setting row (the intermediary account a voucher is issued against) and its writes, and the
// issue (dbo.SP_Acc_CloseAccount, or another ledger's function). The step and head tables are the ledger's
// (names written by the program). Every call throws SqlError unless it says otherwise.

#include "data/Unit_Sql.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

#include <optional>

// A row of the accounts with a balance to close: the Moein's code and key, the detail, cost centre and
// project codes, in the order the tree nests them.
struct CloseBalanceRow
{
    QString moein;
    QVariant moeinKey;
    QString formal, costCenter, project;
};

// What a closing covers: the period, the branch and the three kinds of account (TypeAccount) it closes.
struct AccCloseScope
{
    QString start, end;
    int branch = 0;
    int typeAcc1 = 1, typeAcc2 = 1, typeAcc3 = 1;
};

// The detail kinds a line names in its ten detail columns, in the columns' order.
QList<int> fAccCloseDetailKinds();
// The company's branches (RecNo, name) in their order.
QList<QPair<int, QString>> fAccCloseBranches();
// Drops the session year's setting rows of the tool (indexType) that never issued a voucher.
void pAccCloseDropDrafts(const QString &stepTable, int indexType);
// The tool's issued vouchers of the session's year with their setting, in reference order.
SqlStatement fAccCloseIssued(const QString &stepTable, const QString &headTable, int indexType);
// Whether a note voucher of the session's year lies in the scope.
bool fAccCloseHasNotes(const AccCloseScope &scope);
// The accounts with a balance in the scope (closing vouchers left out), by Moein, detail, cost centre and
// project.
QList<CloseBalanceRow> fAccCloseBalances(const AccCloseScope &scope);
// A detail account's and a Moein's name by code; empty when none.
QString fAccCloseDetailName(const QString &code);
QString fAccCloseMoeinName(const QString &code);
// A setting row as the form shows it: its description, the codes and names of its Moein, detail account,
// cost centre and project, and the Moein's tokens.
struct AccCloseSetting
{
    QString des;
    QPair<QString, QString> moein, formal, costCenter, project;
    QString tokens;
};
std::optional<AccCloseSetting> fAccCloseSetting(const QString &stepTable, int setting);
// Writes of a setting row: its description; a new Moein (its detail levels cleared); the detail account of
// a kind (false when the kind has no detail column); part 4 the cost centre, 5 the project.
void pAccCloseSetDes(const QString &stepTable, int setting, const QString &des);
void pAccCloseSetMoein(const QString &stepTable, int setting, const QVariant &moein);
bool fAccCloseSetDetail(const QString &stepTable, int setting, int kind, int key, const QVariant &group);
void pAccCloseSetLevel(const QString &stepTable, int setting, int part, int key, const QVariant &group);
// A new setting row of the tool in the session's year; its key.
int fAccNewCloseSetting(const QString &stepTable, int indexType);
// The issue through the ledger's function, which returns the voucher's reference number (none: 0 rows or 0).
SqlStatement fAccCloseIssue(const QString &closeFunction, const AccCloseScope &scope, int setting,
                            const QStringList &moeins, int indexType);
// The account picker's condition: active accounts.
QString fAccCloseActiveMoeinsCondition();
