#pragma once

// The data layer of the payroll bank accounts window and the bank file window (Unit_Fee_BankFiles). Every
// call throws SqlError. An account that a person's account or a bank file names is not deleted
// (dbo.Trg_Fee_DefineAccount_Used). A bank file is one unit of work: the chosen payments' net pay of each
// person with an account under the payroll bank account (the default account only when asked,
// dbo.SP_Fee_BankFilesSelectToSave) goes to the user's scratch rows, the server checks every account number
// and keeps the history (dbo.SP_Fee_SaveBankFile: a Sheba number by its mod-97 check,
// dbo.Fun_Fee_BankAccountValid), and the file is written before the commit, so a refused number writes no
// file and a file not written keeps no history.

#include "bank/Unit_Fee_BankFormats.h"
#include "data/Unit_Sql.h"
#include "month/Unit_Fee_MonthChoicesData.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

class DataSet;

// KindIndex of dbo.SP_FeeBankFilesListPay: the payroll document a payment is (the history keeps it less 1).
enum class BankPaymentKind
{
    Payslip = 1, /**< paid by month: no pay date of its own */
    OutsideWorkRecord = 2,
    Bonus = 3
};

// The accounts with their format's name (Account), for the accounts window's list (opened by the caller).
void pSetBankAccountList(DataSet &list);
// A new account's key; the account's title and format (IndexAccount) saved under it.
int fNewBankAccount(const QString &name, int format);
void pSaveBankAccount(int recNo, const QString &name, int format);
void pDeleteBankAccount(int recNo);

// The accounts, for the bank file window's box.
KeyNames fBankAccounts();
// The account's format (IndexAccount); -1 for an account not found.
int fBankAccountFormat(const QVariant &account);

// The fiscal year's payments a bank file can carry, one row per employment type and insurance with split;
// the user's scratch lines of the last file with their total; the history of a payment (opened by the
// caller).
void pSetBankPayments(DataSet &list, bool split);
void pSetBankFileLines(DataSet &lines);
// One payment as the list gives it.
struct BankPayment
{
    QVariant kindIndex, year, month, payDate, orderCode, employeeCode, codeInsurance;
};
BankPayment fBankPayment(const DataSet &list, int row);
// The rows the history keeps of the payment (of its employment type and insurance when split), none for no
// payment.
void pSetBankHistory(DataSet &history, const BankPayment *payment, bool split);

// The file's choices: the payroll bank account, the default account only, split by employment type.
struct BankFileChoice
{
    QVariant account;
    bool defaultOnly = true, split = false;
    QList<BankPayment> payments;
};
// Makes the file's lines and history and hands the lines to write, all in one unit of work: committed only
// when write returns true; whether it was.
bool fMakeBankFile(const BankFileChoice &choice, const std::function<bool(const QList<BankLine> &)> &write);
void pClearBankFileLines();
// Deletes the history of a payment (every pay date of a payslip month).
void pDeleteBankHistory(const BankPayment &payment);
