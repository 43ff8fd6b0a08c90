#pragma once

// The data layer of the bank statements (TForm_Loan_HeadFiles, TForm_Loan_HeadFilesIns), which the
// statement windows call. Every write is one server function, and each throws SqlError:
// dbo.SP_Loan_InsertBankFile keeps a workbook's rows that read as the loading user's unattached rows;
// dbo.SP_Loan_SaveDetailFiles saves the edited rows (only the user's own unattached ones or the saved
// statement's, never a confirmed one; a refused row keeps the whole statement unsaved);
// dbo.SP_Loan_SaveHeadFiles saves the statement with that user's rows, numbered and totalled;
// dbo.SP_Loan_ConfirmBankFile confirms or cancels rows one by one through the requests' own operations.
// A refused row comes back as «در سطر <sheet row> <reason>».

#include "data/Unit_Sql.h"
#include "loanfund/Unit_Loan_Record.h"

#include <QJsonArray>
#include <QList>
#include <QString>
#include <QStringList>

// IndexType of Tbl_Loan_HeadFiles: the fund's part the statement belongs to.
enum class BankFileDomain
{
    Loan = 1,
    Insurance = 2
};
// The step dbo.SP_Loan_ConfirmBankFile takes.
enum class BankFileStep
{
    Confirm = 1,
    Cancel = 2
};

// Statements: new, change, delete; confirming and cancelling their rows.
static constexpr int RightBankFileNew = 14070, RightBankFileEdit = 14071, RightBankFileDelete = 14072;
static constexpr int RightBankFileConfirm = 14073, RightBankFileCancel = 14074;

// The statements of the domain and kind (IndexState) in the session's fiscal year or kept without one.
SqlStatement fLoanHeadFiles(BankFileDomain domain, int kind);
// The statement's rows, or for none (head 0) the session's user's loaded unattached rows.
SqlStatement fLoanBankFileRows(int head);
// A loans statement's differences from the fund's instalments (dbo.Fun_Loan_CompareBankFile).
SqlStatement fLoanCompareBankFile(int head, const QString &from, const QString &to);

// The first and last date the statement's rows carry (empty for none).
struct LoanDateRange
{
    QString from, to;
};
LoanDateRange fLoanBankFileDates(int head);

// The workbook's rows (JSON objects of cell texts) loaded as its own unit of work: the refused rows.
QStringList fLoanInsertBankFile(BankFileDomain domain, int kind, const QJsonArray &rows);
// The rows confirmed or cancelled as one unit of work (fresh: a second pass making an insurance
// statement's new requests): the refused rows.
QStringList fLoanConfirmBankFile(int head, BankFileStep step, const QList<int> &rows, int fresh);
// The edited rows saved with the statement, inside the caller's save, a stored statement's with the version
// read with it (refused, SQLSTATE TV001, when it changed since): the refused rows.
QStringList fLoanSaveDetailFiles(BankFileDomain domain, int kind, int head, const QJsonArray &rows,
                                 const QVariant &version);
// The statement saved (head 0: a new one), inside the caller's save, a stored one with its version as
// fLoanSaveDetailFiles: its key.
int fLoanSaveHeadFiles(int head, const QString &date, int kind, BankFileDomain domain,
                       const QVariant &version);
