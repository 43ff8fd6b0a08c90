#pragma once

// The group account turnover ("گردش حساب"): the accounting ledger's turnover window over the group ledger's
// lines behind one entry of a group review, written by dbo.SP_Arm_TurnoverRows into the user's rows of
// Tbl_Arm_TempAccountCircuit (each line with its member company; a member's line without a standard link
// shows its own Moein and the fault). A line opens its voucher in the group voucher window.
// TForm_Arm_AccountCircuit serves the consolidated review (its print "گردش" on Rep_Arm_AccountCircuit),
// TForm_Arm_AccountCircuitOneArm the one-company review: the session's company alone, with the
// accounting ledger's turnover print and its three notices. A review opens them through the hooks
// "TForm_Arm_AccountCircuit.ShowTurnover" (print code 442) and "TForm_Arm_AccountCircuitOneArm.ShowTurnover"
// with the accounting turnover's request map plus Company, Aggregate and OneArm; a right click on a column
// sorts the rows (dbo.SP_Arm_TurnoverSort), and the turnover is read again when a voucher opened from it was
// edited. The one-company review's "آنالیز حساب" ("TForm_Arm_AccountPerusalOneArm.ShowDecomposition") opens
// the accounting analysis window over the company's own lines, listed, printed and exported but not matched
// (the group's lines are numbered apart from the accounting ones), so its matching actions are hidden.

#include "ledger/Unit_Acc_AccountCircuit.h"
#include "ledger/Unit_Acc_Decomposition.h"

const TCircuitLedger &fArmCircuitLedger();

class TForm_Arm_AccountCircuit : public TForm_Acc_AccountCircuit
{
    Q_OBJECT

public:
    explicit TForm_Arm_AccountCircuit(QWidget *parent = nullptr);
    // The review's request (see TForm_Acc_AccountCircuit::pShowTurnover) with the arguments the group's
    // engine takes.
    bool pShowTurnover(QVariantMap request);
};

class TForm_Arm_AccountCircuitOneArm : public TForm_Acc_AccountCircuit
{
    Q_OBJECT

public:
    explicit TForm_Arm_AccountCircuitOneArm(QWidget *parent = nullptr);
    // The review's request (see TForm_Acc_AccountCircuit::pShowTurnover), kept to the session's company.
    bool pShowTurnover(QVariantMap request);
};

// Opens the group voucher numbered documentNo of company's group in the fiscal year, at its line row, in
// the group voucher window; true when the user opened it for editing or deleting (the caller then reads
// its rows again). The session's fiscal year and voucher mode are restored afterwards.
bool fShowGroupVoucher(const QString &fiscalYear, int company, int documentNo, int row, QWidget *parent);

// The hooks the group reviews open their turnover through, "TForm_Arm_AccountCircuit.ShowTurnover" and
// "TForm_Arm_AccountCircuitOneArm.ShowTurnover" (one request map each), and the voucher hook of the lines.
// The account analysis of the one-company review's request ("آنالیز حساب"): the analysis window over the
// session's company's group lines of the chosen rows (dbo.SP_Arm_TurnoverRows with p_analysis), listed but
// never matched, shown modally; false when the server refused.
const TDecompositionLedger &fArmDecompositionLedger();
// The review's request as the analysis takes it: the session's company's lines, p_analysis set.
QVariantMap fGroupAnalysisRequest(const QVariantMap &request);
bool fShowGroupAnalysis(const QVariantMap &request, QWidget *parent);
void pRegisterArmAccountCircuit();
