#pragma once

// What the budget module keeps for all its windows: the code lengths of its chart and detail kinds and its
// basis, copied from the company's settings at log-in (pBudDefaultValue), the active budget period of the
// current fiscal year (pActiveBudget), and the copy of one level of the accounting chart into an empty
// budget table (fImportFromAcc).

#include <QString>

struct BudgetSettings
{
    int BudLenGroup = 0;
    int BudLenTotal = 0;
    int BudLenMoein = 0;
    int BudLenOther = 0;
    int BudLenPersona = 0;
    int BudLenCompany = 0;
    int BudLenCostCenter = 0;
    int BudLenProject = 0;
    int BudLenCredibility = 0;
    int BudLenAccountBank = 0;
    int BudLenValuta = 0;
    int BudLenCellar = 0;
    int BudLenAsset = 0;
    int BudLenCash = 0;
    int BudLenSalGroupObject = 0;
    int BudLenSalGroupCustomer = 0;
    int ClrLenKind = 0;
    bool BudgetBase = false; // assets against liabilities and equity
    int ActiveBudgetRecNo = 0;
    QString ActiveBudgetStart;
    QString ActiveBudgetEnd;
};

// The module's values; written only by the routines below.
BudgetSettings &Budget();

// Reads the company's lengths and basis from Main.Tbl_SystemManager (an empty column gives 0).
void pBudDefaultValue();
// The first active standard period of the company in the fiscal year that starts on that date, or none.
void pActiveBudget(const QString &fiscalYearStart);
// Offers to copy the accounting chart's rows of one level (the kind word of SP_Bud_ImportCodingDataFromAcc)
// into the budget chart and copies them when the user agrees; the refused rows are listed in the end.
// False when nothing was copied (refused, failed).
bool fImportFromAcc(const QString &kindWord);
