#pragma once

// The estimated yearly capacity of each depreciating asset ("ظرفيت برآوردي"): hours on the time basis, a
// quantity in a unit of measure on the quantity basis. It is the denominator the time sheet's allocation
// of depreciation over activities divides by. One estimate an asset; the server holds the rights
// (3642 edit, 3643 delete), the basis's fields and keeps an estimate whose asset has time-sheet rows.

#include "data/DataSet.h"
#include "forms/FormBase.h"

class QComboBox;
class QRadioButton;
class TMyDBGrid;
class TMyEdit;

class TForm_Ass_CapacityEstimation : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Ass_CapacityEstimation(QWidget *parent = nullptr);
    ~TForm_Ass_CapacityEstimation() override;

    DataSet ADO_Asset;
    TMyDBGrid *MyDBGrid_Asset;
    QComboBox *ComboBox_Capacity;
    QRadioButton *RadioButton_Time;
    QRadioButton *RadioButton_Qty;
    TMyEdit *MyEdit_Hour;
    TMyEdit *MyEdit_Qty;
    QComboBox *ComboBox_Scruple;
    QAction *AclExportTo;

    // The key of the current asset's estimate, 0 when it has none.
    int fEstimate() const { return vEstimate; }

protected:
    void AclSearchExecute() override;
    void AclFetchExecute() override;
    void AclEditExecute() override;
    bool fErrorInsert() override;
    bool fInUse() override;
    void pSave() override;
    void pDelete() override;

private:
    int fAsset() const;
    void pBasisChanged();

    int vEstimate = 0;
};
