#pragma once

// The wage (kind 1) or overhead (kind 2) rate of one unit of each product and service of a station in a
// standard period, standard or actual by pManageForm: the station's cost over the base of the rate method
// (form code 11), kept as the station's rate sheet by the server (rights 7420-7427), its method fixed once
// kept.
// A kept sheet shows its kept figures and the station's new products after them; the actual figures are
// computed while a mode has none kept. Each mode's columns stand beside the other's; the delete (7421, 7423,
// 7425, 7427) takes the whole sheet.

#include "rates/Unit_Cos_RateLines.h"

class QComboBox;

class TForm_Cos_StandardRateOfOneProduct : public TForm_Cos_RateLines
{
    Q_OBJECT

public:
    explicit TForm_Cos_StandardRateOfOneProduct(QWidget *parent = nullptr);

    void pManageForm(int kind, bool actual);

    QComboBox *RadioGroup1;
    QLabel *Edit_StationCost;
    QLabel *Edit_Hours;
    QLabel *Edit_Quantity;
    QLabel *Edit_Material;
    QLabel *Edit_Wage;
    int vKind = 1;
    bool vActual = false;
    // The kept sheet of the period, station and kind: its key (0 when none) and method.
    int vRecNo = 0;

protected:
    void pPrepareFetch(CosFetch &fetch) override;
    void pSaveLines() override;
    void pAfterReload() override;
    bool fHasKeptRates() override;
    void pDeleteRates() override;
    void pShowTotals() override;

private:
    void pReadSheet();
    void pSetTitles();
    bool vReading = false;
};
