#pragma once

// The reads and writes of the vouchers issued from forecast days: the forecast rows of a selection per day
// (dbo.SP_Bud_ListDocuments), the lines chosen days would be issued as (dbo.SP_Bud_ForecastDocumentLines),
// the issue (dbo.SP_Bud_IssueForecastDocument) and the take-back of an issued voucher (the voucher's delete,
// dbo.SP_Bud_DeleteDocument, which clears every forecast mark it set). The server checks the rights, the
// date and the lines again for every writer. Each function throws SqlError.

#include "vouchers/Unit_Bud_DocumentData.h"

#include <QList>
#include <QString>
#include <QVariant>

class DataSet;

// ForecastKind of Tbl_Bud_HeadDocumentAccounting: the forecast a voucher is issued from.
enum class ForecastKind
{
    Sales = 1,
    Purchases = 2,
    Salaries = 3,
    Overheads = 4,
    Resources = 5,
    Uses = 6,
    ShareSales = 7,
};

// Which forecast rows a list shows (p_issued of dbo.SP_Bud_ListDocuments).
enum class ForecastRows
{
    NotIssued = 1,
    Issued = 2,
};

// What a forecast voucher is issued from.
struct BudForecastChoice
{
    int Period = 0;
    int Centre = 0;
    ForecastKind Kind = ForecastKind::Sales;
    BudgetKind Budget = BudgetKind::Approved;
    int Arm = 0;
    QList<int> Days;  // the calendar days chosen, in date order
    QString LastDate; // the latest of their dates
};

// How the lines are grouped: per item or all items together, the increasing and the decreasing factors
// each summed.
struct BudForecastGrouping
{
    bool perItem = false;
    bool sumIncreasing = true;
    bool sumDecreasing = true;
};

// The picker tables of the responsibility centres and of the branches the user works in.
QString fBudCentresTable();
QString fBudUserArmsTable();

// The days of the choice with rows (RecNo, PersianDate, MonthNameFA, DayNameFA), in date order.
void pOpenBudForecastDays(DataSet &days, const BudForecastChoice &choice, ForecastRows rows);
// The rows of one day of the choice.
void pOpenBudForecastRows(DataSet &list, const BudForecastChoice &choice, ForecastRows rows,
                          const QVariant &day);
// The lines the chosen days would be issued as, every line the save would refuse marked ("*" in Error)
// and named (DesError).
void pOpenBudForecastLines(DataSet &lines, const BudForecastChoice &choice,
                           const BudForecastGrouping &grouping);
// Issues the chosen days as one temporary voucher dated date, in one unit of work; its reference number.
QString fBudIssueForecastDocument(const BudForecastChoice &choice, const BudForecastGrouping &grouping,
                                  const QString &date, const QString &description);
// Takes an issued voucher back whole, in one unit of work.
void pBudTakeBackForecastDocument(const QVariant &voucher);
