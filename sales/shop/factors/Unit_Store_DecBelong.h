#pragma once

// The cashier's discount on an older shop sale, "تخفيفات فروش فروشگاهي": one value, an amount in rials or a
// percentage, given as the company's shop discount factor (IndexSpecial 4 or 5). The server values and stores
// it and refuses a discount past the sale's total (StoreFactorsData::fDiscount).

#include <QDialog>

class QGroupBox;
class QLabel;
class QToolButton;
class TMyEdit;

class TForm_Store_DecBelong : public QDialog
{
    Q_OBJECT

public:
    explicit TForm_Store_DecBelong(QWidget *parent = nullptr);
    ~TForm_Store_DecBelong() override;

    // The sale; called before the dialog is shown.
    void pConfigBelong(int refRecNo);
    // Creates the dialog for sale refRecNo, shows it modally and releases it: whether a discount was stored.
    static bool ShowForm(int refRecNo);

    QGroupBox *GroupBox_Dec;
    TMyEdit *MyEdit_DecRateAmount;
    TMyEdit *MyEdit_DecCentAmount;
    QLabel *Label_Rial;
    QLabel *Label_Cent;
    QLabel *Label_DecRate;
    QLabel *Label_DecCent;
    QToolButton *ToolButton_Ok;
    QToolButton *ToolButton_Exit;

    bool vStored = false;
    void ToolButton_OkClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    int vRRecNo = 0;
    QString vAmount;
};
