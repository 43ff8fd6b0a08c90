#pragma once

// The data layer of the formula window (TForm_Fee_DefineBehoofFormul): the operands offered, the stored
// formula of each kind of target and its save. The saves go to server functions (dbo.SP_Fee_SaveItemFormula,
// dbo.SP_Fee_SaveFormItemFormula, dbo.SP_Fee_SaveDepositoryFormula) that keep the tokens as text that is
// never run and refuse a ring of items; an insurance file item's formula is checked by the table's trigger.
// Every call throws SqlError.

#include "data/Unit_Sql.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

// A salary item's formula; a savings fund's share; an insurance file item's formula.
static constexpr int RightItemFormula = 656;
static constexpr int RightFundFormula = 14120;
static constexpr int RightInsuranceItemFormula = 14052;

// What a formula window edits.
struct FormulaTarget
{
    enum Kind
    {
        ItemSettings, // dated rows of Tbl_Fee_BehoofDetail of an item, employment type and insurance
        FormItem,     // one computed item of a personnel form (Main.Tbl_FormItems)
        FundShare,    // a savings fund's share of an employment type (Tbl_Fee_DetailDepository)
        InsuranceItem // an item of a kind's insurance file (Tbl_Fee_ItemsInsurance), over salary items alone
    };
    Kind kind = ItemSettings;
    int behoof = 0;
    int employee = 0;
    int insurance = 0;
    bool ceiling = false; // the ceiling of the latest dated row
    int formItem = 0;     // Main.Tbl_FormItems.ID
    int refForm = 0;
    int fund = 0;     // the savings fund, with employee the employment type
    int side = 0;     // 1 the employee's share, 2 the employer's
    int itemType = 0; // with insurance and codeItem: the file item's contribution kind
    int codeItem = 0;
};

// The right a target's save asks.
int fFormulaRight(const FormulaTarget &target);

// A dated row of an item's settings: its date and the formula's description as stored.
struct FeeFormulaDate
{
    QString fromDate, description;
};
// The item settings' dated rows of the target, latest first.
QList<FeeFormulaDate> fFeeFormulaDates(const FormulaTarget &target);

// An operand the list offers: its description, its group's caption and its parameter (@P<code>, @D<fund>).
struct FeeFormulaOperand
{
    QString description, group, param;
};
// The salary items the target's formula may name: a form's computed item those of its form, an insurance file
// item any item, a fund share the items switched on for the employment type, else those switched on for the
// pair; the item itself only when it is the system's 101.
QList<FeeFormulaOperand> fFeeFormulaItemOperands(const FormulaTarget &target);
// The active savings funds (key, name), whose shares and balance a formula may name.
KeyNames fFeeActiveFunds();

// A stored formula: the token and description lines (one a line), for an item's settings the date of the
// row (found false when the pair has no row at that place), and the version of its record where it is one
// (a form's item, a stored fund share, an item's stored settings), read before the formula, for the save
// to send back.
struct FeeStoredFormula
{
    bool found = false;
    QString fromDate, tokens, descriptions;
    QVariant version;
};
// The target's formula; for an item's settings the row at that place of the dated rows (latest first), or
// the ceiling of the latest row.
FeeStoredFormula fFeeStoredFormula(const FormulaTarget &target, int row);

// The formula to store: tokens, descriptions and the merged lines, each one a line (empty to clear).
struct FeeFormulaText
{
    QString tokens, descriptions, merged;
    bool empty = false; // no token at all
};
// Saves the target's formula, with the version it was read at (FeeStoredFormula). An item's settings: on
// the row of fromDate, or a new row dated newDate (the other null).
void pFeeSaveFormula(const FormulaTarget &target, const FeeFormulaText &text, const QVariant &fromDate,
                     const QVariant &newDate, const QVariant &version);
