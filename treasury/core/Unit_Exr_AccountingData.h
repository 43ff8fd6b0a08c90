#pragma once

// The data layer of a treasury document's articles (TForm_Exr_Accounting): the user's staged articles
// (Tbl_Exr_TempDetailAccounting) with their totals, codes resolved to what they name, rows added, moved,
// copied and deleted, and the document's state and voucher. Every call throws SqlError.

#include "data/Unit_Sql.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

// The user's staged articles by row.
SqlStatement fExrStagedArticles();
// The document's state.
int fExrDocumentState(int recNo);
// The staged articles' rial debit, credit and balance, each a whole number, joined by ';'.
QString fExrStagedTotals();
// Whether the staged articles' rial sides are equal.
bool fExrStagedBalanced();
// Typed codes become the accounts, detail accounts, cost centres, projects and currencies they name, with
// their names; a code that names nothing empties its reference. The document (recNo) names the bank
// account of a returned issued cheque.
void pExrResolveStagedCodes(int recNo);
// The default account of the bank advice's operation (34), 0 none.
int fExrBankAdviceAccount();
// Whether the account asks for a follow-up date and number.
bool fExrAccountFollowsUp(const QVariant &moein);
// The detail account (recNo of View_Acc_ListFormal) into the staged row, with its kind's reference.
void pExrSetStagedFormal(int recNo, const QVariant &autoNumber);
// The detail accounts, comma separated, that the row's typed code names in its account's kinds, unless the
// row holds one of them already.
QString fExrStagedFormalMatches(const QVariant &autoNumber);
// A code into the staged row's field.
void pExrSetStagedCode(const QString &field, const QVariant &code, const QVariant &autoNumber);
// The branches' picker condition: those the user may see.
SqlStatement fExrViewableBranchesFilter();
// The rows after the given one move down (by 1) or up (by -1).
void pExrShiftStagedRows(int after, int by);
// A manual row at the position, in the branch (null none).
void pExrInsertStagedRow(int row, const QVariant &arm, const QVariant &armName);
void pExrDeleteStagedRow(const QVariant &autoNumber);
// Another row's content into a manual row.
void pExrPasteStagedRow(const QVariant &autoNumber, const QVariant &source);
// The fields of another row into the row.
void pExrCopyStagedFields(const QStringList &fields, const QVariant &autoNumber, const QVariant &source);
// The branch into the rows that have none.
void pExrFillStagedBranch(const QVariant &arm, const QVariant &armName);
// The manual rows' debit and credit, rial and currency, change sides.
void pExrSwapStagedSides(const QList<int> &autoNumbers);
// The reference of the voucher the document is in, 0 none.
int fExrVoucherAdvertNo(int recNo);
// The pickers' conditions: the detail accounts among the matches (a comma list), an automatic article's other
// accounts of its operation in its currency kind (isValuta 1 or 0), active rows, the system's own standard
// descriptions.
SqlStatement fExrFormalsAmongCondition(const QString &matches);
SqlStatement fExrOperationAccountsCondition(const QVariant &operation, int isValuta);
QString fExrActiveRowsCondition();
QString fExrSystemDescriptionsCondition();
