#pragma once

// The data layer of the operation codes' accounts (TForm_Exr_DefineOperation): the accounts of each
// operation code, the counter-side accounts, the codes and the checks and writes of a save or delete. Every
// call throws SqlError.

#include "data/Unit_Sql.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <utility>

// An operation account as the window saves it.
struct ExrOperationAccount
{
    int code = 0; // Id_OperationConsts
    QString name;
    int moein = 0;
    bool valuta = false;
    bool byDefault = false;
};

// The company's operation accounts by code.
SqlStatement fExrDefinedOperations();
// A company made after the treasury's set-up gets its counter-side rows.
void pExrEnsureOperationMoeinRows();
// The counter-side rows with their accounts.
SqlStatement fExrOperationMoeinRows();
// The operation codes (Id, OperationName) by Id.
QString fExrOperationCodesSql();
QList<std::pair<int, QString>> fExrOperationCodes();
// The active account of the code: its name (empty none) and RecNo (0 none).
QString fExrActiveMoeinName(const QString &code);
int fExrActiveMoeinRecNo(const QString &code);
// Whether another row (recNo 0 a new one) gives the code the account already.
bool fExrOperationDuplicate(int moein, int code, int recNo);
// Whether the row's account and code, changed to these, were used in treasury documents.
bool fExrOperationChangeUsed(int recNo, int moein, int code);
// Whether the row's account and code are used in treasury documents.
bool fExrOperationUsed(int recNo);
// The accounts' picker source, with the detail levels each takes and whether it takes a currency.
QString fExrMoeinPickerSource();
// A new row's key.
int fExrNewOperationKey();
void pExrInsertOperation(const ExrOperationAccount &account, int recNo);
void pExrUpdateOperation(const ExrOperationAccount &account, int recNo);
void pExrDeleteOperation(int recNo);
// The counter-side row's account (null clears it).
void pExrSetSideMoein(int id, const QVariant &moein);
// The account picker's condition: active accounts.
QString fExrActiveMoeinsCondition();
