#pragma once

// The budget's cash report (TForm_Bud_CashReport, "مديريت وجه نقدي"): the ledger's cash report
// (TForm_Acc_CashReport, dbo.SP_Acc_CashReport) over the dates of a budget period of the fiscal year, chosen
// in "دوره بودجه:" (the first period when it opens); a changed period takes effect with "اعمال فيلتر".

// The ledger's window keeps a guarded pointer to its data set, which needs the whole class.
#include "data/DataSet.h"
#include "ledger/Unit_Acc_CashReport.h"

class QComboBox;

class TForm_Bud_CashReport : public TForm_Acc_CashReport
{
    Q_OBJECT

public:
    explicit TForm_Bud_CashReport(QWidget *parent = nullptr);

    // The range becomes the dates of the period at index of the combo box.
    void pSetPeriod(int index);

    QComboBox *DBLookup_DefineBudget;
};
