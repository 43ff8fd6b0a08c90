#pragma once

// The actual finished-cost rates of product items and the real rates of product receipts, one standard
// period at a time: one window for both, configured by its family. Rates are typed in the grid (the
// second-unit rate worked out from the units' conversion) and saved row by row by the server, which refuses
// rates the stock card already uses; items taken out of a period while their rates are zero; the rates of a
// period, or of every period of the year, imported from a workbook. The actual rates are also taken from the
// receipts' real rates, cleared, and used to price the receipts of a chosen kind in chosen warehouses.

#include "costing/Unit_Clr_StandardRate.h"

#include <QSet>

class DataSet;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TMyDBGrid;

class TForm_Clr_CostRate : public TForm_Clr_RateForm
{
    Q_OBJECT

public:
    // Family 1: actual finished-cost rates; 2: real rates of product receipts.
    TForm_Clr_CostRate(int family, QWidget *parent);

    QCheckBox *CheckBox_Select = nullptr;
    QLineEdit *MyEdit_Kind = nullptr;
    QPushButton *BitBtnSelectPeriod = nullptr;
    DataSet *ADO_Cellar = nullptr;
    TMyDBGrid *MyDBGrid_TypeMoein = nullptr;
    QPushButton *BitBtnAclSetCellarPrice = nullptr;
    QPushButton *BitBtn1 = nullptr;
    QPushButton *BitBtn2 = nullptr;
    QPushButton *BitBtn3 = nullptr;
    // The real rates of the marked rows from cost accounting (family 2).
    QPushButton *Button1 = nullptr;
    // The chosen inventory kind's key, 0 for none.
    int fKind() const { return vkind; }
    // The rate rows marked, and the warehouses ticked.
    QList<int> fMarkedRates() const;
    QList<int> fTickedCellars() const;

    void ComboBox_RateChange();
    void AclImportFromExcelExecute() override;
    // Chooses the kind (a RecNo of Tbl_Clr_DefineCellarKind, 0 for none) and lists its warehouses.
    void pSetKind(int kind, const QString &name);
    void BitBtnSelectPeriodClick();
    void CheckBox_SelectClick();
    // Runs one mode of the actual rates' work (1 take, 2 clear, 3 price, 4 take the prices back) after its
    // preconditions and question; false when it did not run or failed.
    bool pRunCostMode(int mode, bool ask = true);
    void Button1Click();

protected:
    void pReadRates() override;
    void pSetEditing(bool editing) override;
    void pSaveRates(const QVariant &key, const QString &value, const QString &total) override;
    void pRemoveItem(const QVariant &object) override;
    bool fOtherChange(const QModelIndex &at) override;

private:
    const int vFamily;
    int vkind = 0;
    int vRateColumn = 0;
    QSet<int> vMarked;
};

class TForm_Clr_ActualRate : public TForm_Clr_CostRate
{
    Q_OBJECT

public:
    explicit TForm_Clr_ActualRate(QWidget *parent = nullptr) : TForm_Clr_CostRate(1, parent) {}
};

class TForm_Clr_RealRate : public TForm_Clr_CostRate
{
    Q_OBJECT

public:
    explicit TForm_Clr_RealRate(QWidget *parent = nullptr) : TForm_Clr_CostRate(2, parent) {}
};

// Whether the code the actual rates' transfer returns tells success: a number below 10 (an empty code is
// 0), compared as a number.
bool fCostTransferSucceeded(const QString &code);
