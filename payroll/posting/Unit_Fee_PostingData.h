#pragma once

// The data layer of the payroll's vouchers (posting code 106, the payroll's mark 3 in the ledger): the links
// of salary items to Moein accounts (TForm_Fee_OperatorMoein), the list of payroll documents
// (TForm_Fee_Document) and the issue window's build (TForm_Fee_Accounting). Each call throws SqlError.
// - A link names a real employment type, insurance kind, item and Moein of its company, for every writer,
//   under right 731 (dbo.Trg_Fee_OperatorMoein_Rules and the table's own rights).
// - A payroll document is (kind 1-10, payroll year and month, pay date, item, group value):
//   dbo.Fun_Fee_PayrollRows gives every posted row of a fiscal year with its document. Kinds: 1 payslips, 2
//   a payment outside the work record, 3 bonus, 4 and 6 years and leave reserves, 5 years beyond the reserve
//   (IndexKind 2), 7 and 8 leave and years bought back at the end of employment (3), 9 and 10 bought back
//   with the month (1). With the setting FeeMember the group value is that decree item's value and is part
//   of the document (two group values are two documents).
// - dbo.SP_Fee_BuildPosting (right 734) holds the documents in Tbl_Fee_TempAccountingSimultaneous (a row per
//   document naming its session: a second live session is refused, a session gone holds nothing) and
//   stages the lines: the months of payslips (kind 1) from their items to the staged lines in one statement
//   (dbo.SP_Fee_StageVoucherLines), with the lines dbo.SP_Fee_DocumentLines made of the others, each in one
//   pass over the document's rows (dbo.SP_Fee_StageDocumentRows: the unposted rows with their decrees);
//   expenses spread over the persons' time sheets all at once (the payslips' in that statement, the others'
//   by dbo.Fun_Fee_ExpenseSpread; every amount a request, each share in whole rials with halves to even,
//   the last line the rest; dbo.Fun_Fee_ExpenseLines is one request, for costing) or on the decree's cost
//   centre and the year's unabsorbed activity; a payslip's loan instalments (L<n>) are credits on their loan
//   kind's link; a savings fund's employer share is a debit of D<n> and a credit of DM<n> (the same amount,
//   on the decree's cost centre), posted only when both have the decree's link so the voucher balances,
//   while the employee's share (DE<n>) and any item whose formula begins with a fund operand are not posted
//   (the payslip keeps them out of its totals and does not withhold the employee's share from the net pay
//   the bank file transfers, so there is no counter-line for it); its income tax (P119) is a tax line: with
//   the setting Fee_Acc_Tax and a Moein asking for companies ({3}) a tax line's detail account is the
//   company account of the person's tax office (item 285, Tbl_Fee_DefineArmTax.Acc_RNCompany read in
//   Tbl_Acc_DefineCompany), merging only with its own company's lines.
// - dbo.SP_Fee_SendPosting (734) sends through Acc.SP_SendAndSaveDocument and writes the reference back
//   (dbo.SP_Fee_SetAdvertNo) in the same transaction; dbo.SP_Fee_TakeBackPosting (735) deletes the voucher
//   and clears only that reference from the documents the ledger recorded against it.
// - A month being posted or posted keeps its payslips (dbo.Fun_Fee_MonthPostingRefusal, asked by
//   dbo.SP_Fee_SavePayslip) until the voucher is taken back.

#include "data/Unit_Sql.h"
#include "loanfund/Unit_Loan_RecordData.h"
#include "posting/Unit_Acc_PostingRunData.h"

#include <QJsonArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>

class DataSet;

static constexpr int RightOperatorMoeinEdit = 731, RightPayrollPostingIssue = 734,
                     RightPayrollPostingTakeBack = 735;

// IndexTypeCostCenter of Tbl_Fee_OperatorMoein.
enum class OperatorMoeinKind
{
    Production = 0,
    Service = 1,
    Administrative = 2,
    OutsideDebit = 4, /**< the single debit Moein of payments outside the work record */
    OutsideCredit = 5 /**< and its credit */
};

// The company's active Moein accounts ("code - name"), employment types and insurance kinds, as key lists.
SqlStatement fFeeMoeinKeys();
SqlStatement fFeeEmployeeTypeKeys();
SqlStatement fFeeInsuranceKeys();

// The fiscal year's payroll documents, new (not posted) or posted, grouped by the company's FeeMember item.
void pOpenFeePostingDocuments(DataSet &documents, bool newDocuments);
// The items of the month's payslips that lack a Moein link, as the server lists them; empty when none.
QString fFeeUnlinkedItems(const QVariant &year, const QVariant &month);
// Makes the build's work tables for the session or, when it has them, plans the build's lines' statement on
// them, each in a transaction before the session's first build (a commit that makes the tables throws away
// the plans made before it).
void pFeePreparePosting();
// Stages the chosen documents' lines (alike lines merged when merge) and gives their totals.
PostingTotals fFeeBuildPosting(const QJsonArray &documents, bool merge);
// The persons whose rows of the chosen documents a voucher leaves out, each "code name : reason".
QStringList fFeePostingLeftOut(const QJsonArray &documents);

// The pair's items (salary items by their newest setting, loan kinds, the active funds' employer shares, the
// net pay "Pay") with whether they affect the voucher; filter 0 all, 1 affecting, 2 not affecting.
void pOpenFeeOperatorItems(DataSet &items, const QVariant &employee, const QVariant &insurance, int filter);
// The pair's items with a link of each cost-centre kind, the lowest Moein of each kind and its name.
void pOpenFeeOperatorReport(DataSet &rows, const QVariant &employee, const QVariant &insurance);
// An item's stored links in their order.
struct FeeMoeinLink
{
    OperatorMoeinKind kind = OperatorMoeinKind::Production;
    QVariant moein; // RNMoein
    QString text;   // "code - name"
};
QList<FeeMoeinLink> fFeeOperatorLinks(const QVariant &employee, const QVariant &insurance,
                                      const QVariant &latin);
// Replaces the item's links as one unit of work: the ordered Moeins of the three cost-centre kinds, then the
// outside payments' debit and credit Moein (none when invalid).
void pSaveFeeOperatorLinks(const QVariant &employee, const QVariant &insurance, const QVariant &code,
                           const QVariant &latin, const std::array<QVariantList, 3> &byKind,
                           const QVariant &debit, const QVariant &credit);
// The source pair's links replace the target pair's, of this company only, as one unit of work.
void pCopyFeeOperatorLinks(const QVariant &fromEmployee, const QVariant &fromInsurance,
                           const QVariant &toEmployee, const QVariant &toInsurance);
