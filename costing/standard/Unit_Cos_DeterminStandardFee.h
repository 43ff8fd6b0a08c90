#pragma once

// The standard rate of each raw material for a standard period (Tbl_Cos_DeterminStandardFee), in the unit
// chosen with its equivalents in the item's main and second units, edited in the window's working lines
// (form code 16) and saved by the server (rights 402 new, 403 change, 404 delete held by the table). Rates
// can be typed, taken from the last priced purchase receipt or from the standard finished cost of
// semi-finished items, and raised or lowered by a percentage at the save.
// New offers the raw materials of the product trees without a rate, once each in their main unit; "اعمال
// آخرين نرخ خريد" takes the last priced receipt's total over its quantity (a row without a quantity keeps its
// rate); "اعمال نرخ استاندارد نیمه ساخته" the item's standard cost as a station product of the period (form
// code 17). The percentage acts once, at the save that follows it, and is cleared. "ارسال اطلاعات" (right 30)
// exports the working lines.

#include "common/Unit_Cos_StationLines.h"

class QDoubleSpinBox;
class QRadioButton;

class TForm_Cos_DeterminStandardFee : public TForm_Cos_StationLines
{
    Q_OBJECT

public:
    explicit TForm_Cos_DeterminStandardFee(QWidget *parent = nullptr);

    // Adds a line for each item not among the lines yet, in its main unit.
    void pAddItems(const QList<int> &items);
    // The raw materials of the period's product trees that have no rate yet (the New question's Yes).
    void pAddMissingMaterials();
    // "اعمال آخرين نرخ خريد": each line's rate from its item's last priced receipt up to the period's end.
    void pLastPurchaseRates();
    // "اعمال نرخ استاندارد نیمه ساخته": each line's rate from its item's standard finished cost.
    void pSemiFinishedRates();
    // The current line's rate in the item's main (false) or second (true) unit.
    void pSetUnit(bool second);
    // The signed percentage the next save applies (0 for none).
    double fPercent() const;

    QDoubleSpinBox *Edit_Percent;
    QRadioButton *RadioButton_Increase;
    QRadioButton *RadioButton_Decrease;
    QAction *AclAddItem;
    QAction *AclRemoveItem;
    QAction *AclMainUnit;
    QAction *AclSecondUnit;
    QAction *AclCalcFeeStandard;
    QAction *AclSemiFinished;

protected:
    void AclNewExecute() override;
    void AclDeleteExecute() override;
    void pSaveLines() override;
    void pAfterReload() override;
    void pPrepareFetch(CosFetch &fetch) override;

private:
    bool vAddable = false;
};
