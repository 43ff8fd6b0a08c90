#pragma once

// The amount factors of a sale document ("ريز عوامل ريالي"): additions, deductions, taxes and neutral
// amounts per row. The user adds an optional factor, removes one (a mandatory factor stays), and, for a
// factor that is not definitive, types a row's parameter or one parameter for all its rows ("اعمال"); the
// server values each change (Unit_Sal_DocumentFactors tells how the sale window opens it).

#include "pricing/Unit_Sal_DocumentFactors.h"

class TForm_Sal_DetailBelong : public TForm_Sal_DocumentFactors
{
    Q_OBJECT

public:
    explicit TForm_Sal_DetailBelong(QWidget *parent = nullptr);

    TMyEdit *MyEdit_Amount;
    QLabel *Label_Amount;
    QAction *AclAmount;

    enum Column
    {
        ColRow,
        ColCode,
        ColName,
        ColQty,
        ColSumAmount,
        ColParameter,
        ColAmountBelong
    };

protected:
    void pFillLines(const QList<SaleFactorLine> &lines) override;
    bool fTypedChoices(int belong, QList<SaleFactorChoice> &choices) override;
    bool fMayChange(const SaleFactorLine &factor, bool edit) override;

private:
    // One parameter for all the current factor's rows.
    void AclAmountExecute();
};
