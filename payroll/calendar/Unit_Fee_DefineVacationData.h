#pragma once

// The data layer of the leave kinds per employment type (TForm_Fee_DefineVacation, Tbl_Fee_DefineVacation):
// the use check, the duplicate check, the save and the delete. The table's triggers ask the rights below
// and refuse to change or delete a kind a leave record uses (dbo.Fun_Fee_VacationUses). Every call throws
// SqlError.

#include <QVariant>

// New, change and delete of a leave kind.
static constexpr int RightVacationNew = 646, RightVacationEdit = 647, RightVacationDelete = 648;

// TypeVacation of Tbl_Fee_DefineVacation; its CodeVacation is one more, its LatinVacation "V" and that code.
enum class TypeVacation
{
    Entitled = 0, /**< استحقاقي */
    Sick = 1,     /**< استعلاجي */
    Unpaid = 2    /**< بدون حقوق */
};

struct FeeVacationKind
{
    int employee = 0;
    TypeVacation kind = TypeVacation::Entitled;
    QString farsiName;
    int dayMonth = 0, hourMonth = 0, minuteMonth = 0; // the month's ceiling
    bool fixed = true;                                // Transfer: 1 a fixed carry-over, 0 the amount below
    int dayT = 0, hourT = 0, minuteT = 0;             // what carries over to the next year
    bool on = true, holyDay = false, preUse = false, buyVacation = false, viewInFish = false;
};

// True when a leave record uses the kind (of any employment type when employee is null; the check that
// cannot run throws, it never counts as no use).
bool fFeeVacationUsed(int codeVacation, const QVariant &employee);
// True when the employment type has the kind already, other than the row being changed (when editing, of
// that type and kind).
bool fFeeVacationTaken(int employee, TypeVacation kind, bool editing, int oldEmployee, TypeVacation oldKind);
// Saves the kind: a new row, or the one of the old type and kind.
void pFeeSaveVacation(const FeeVacationKind &vacation, bool isNew, int oldEmployee, TypeVacation oldKind);
void pFeeDeleteVacation(int employee, TypeVacation kind);
