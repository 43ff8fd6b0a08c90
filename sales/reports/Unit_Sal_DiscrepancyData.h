#pragma once

// The data layer of the sales discrepancy windows (TForm_Sal_Reports) and the adjusted profit and loss
// (TForm_Sal_CostAndBenefitOFAlternativeValue): their calls, the process and form lists and the footer's
// sums. Every call throws SqlError.

#include "data/Unit_Sql.h"

// The company's active processes in code order.
KeyNames fSalDiscrepancyProcesses();
// A process's forms (its start form among them) with the smallest priority each takes in it, in priority
// order.
struct SalProcessForm
{
    QVariant recNo;
    QString name;
    QVariant priority;
};
QList<SalProcessForm> fSalDiscrepancyForms(const QVariant &process);

// Sales against the warehouse (Sal.SP_SaleStockDiscrepancy) of a period, and what is left open of the rows
// of a process's forms (Sal.SP_RemindOfForms), each row numbered.
SqlStatement fSalStockDiscrepancy(const QString &start, const QString &end);
SqlStatement fSalRemindOfForms(const QString &start, const QString &end, const QVariant &process, int form,
                               qint64 documentNo, bool openOnly);

// The adjusted profit and loss (Sal.SP_CostAndBenefitOFAlternativeValue) of a period and process (0 every
// one), only items with a replacement value when valuedOnly; its footer's count and sums of quantity,
// amount, replacement value and profit or loss over the same call.
SqlStatement fSalAlternativeValue(const QString &start, const QString &end, int process, bool valuedOnly);
QVariantList fSalAlternativeValueSums(const SqlStatement &report);
