#pragma once

// The standard cost rate of each activity of a station in a standard period: the station's forecast cost
// over its hours, times the activity's standard time (form code 19), kept on the station's activity rows
// under their change right (403).

#include "rates/Unit_Cos_RateLines.h"

class TForm_Cos_StandardRateOfOnePrject : public TForm_Cos_RateLines
{
    Q_OBJECT

public:
    explicit TForm_Cos_StandardRateOfOnePrject(QWidget *parent = nullptr);

    void pManageForm(int tag, bool actual);

    QLabel *Edit_StationCost;
    QLabel *Edit_Hours;
    QLabel *Edit_Rate;
    int vTag = 1;
    bool vActual = false;

protected:
    void pPrepareFetch(CosFetch &fetch) override;
    void pSaveLines() override;
    bool fHasKeptRates() override;
    void pDeleteRates() override;
    void pShowTotals() override;
};
