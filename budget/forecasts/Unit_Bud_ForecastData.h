#pragma once

// The sales, production, purchase and share-sale forecasts' lists: each session edits its list in a temporary
// table of its own main connection (Tbl_Bud_TempSalObject, Tbl_Bud_TempProObject, Tbl_Bud_TempBuyObject,
// Tbl_Bud_TempSaleStock, and the resources' and uses' Tbl_Bud_TempRecieveResource and
// Tbl_Bud_TempRecieveCosts), which the server's save of the kind reads through the same connection. One
// selection is a period, a responsibility centre, a budget kind (0 approved, 1 amendment) and a branch (0
// none).

#include <QString>
#include <QVariantList>

class QWidget;

// BudgetKind of the forecasts' rows and of the budget voucher lines.
enum class BudgetKind
{
    Approved = 0, /**< "مصوب" */
    Amendment = 1 /**< "اصلاحی" */
};

enum class BudForecast
{
    Sale,
    Production,
    Purchase,
    ShareSale,
    Resource,
    Use
};

struct BudForecastSelection
{
    int Period = 0;
    int Centre = 0;
    int Kind = 0;
    int Arm = 0;
};

// The temporary table of the kind, made on the main connection when it is missing.
QString fBudForecastTable(BudForecast kind);
void pBudCreateForecastScratch(BudForecast kind);
// Empties the session's list and fills it with the saved rows of the selection whose branch the user may
// see, with their names and sums. Throws SqlError.
void pBudLoadForecast(BudForecast kind, const BudForecastSelection &selection);
// The kind's server save of the session's list for the selection (one statement; the caller holds the
// transaction). Throws SqlError.
void pBudSaveForecast(BudForecast kind, const BudForecastSelection &selection);
// Derives the production forecast from the sales forecast, or the purchase forecast from the production
// forecast, for the selection; returns the number of rows derived. Throws SqlError.
int fBudDeriveForecast(BudForecast kind, const BudForecastSelection &selection);
// The next row number of the session's list.
int fBudNextForecastRow(BudForecast kind);
// The goods the sales list's picker offers (as a table for the picker, with its bound values): items with a
// unit that have no sales row of the selection's period, budget kind and branch (in any centre) and are not
// in the list yet. Each branch and kind budgets its own sales, as the derivations do.
QString fBudSaleItemsOffered(const BudForecastSelection &selection, QVariantList &values);
// Whether the company budgets by branch (its rows then carry one). Throws SqlError.
bool fBudArmBudget();
// The branches the user is linked to, as a table for a picker (RecNo, Company, CodeArm, NameArm), with its
// bound values.
QString fBudUserArmsTable(QVariantList &values);
// The branch picker "لیست شعب" over the user's branches: false when none was chosen.
bool fBudPickArm(QWidget *owner, int &arm, QString &name);
