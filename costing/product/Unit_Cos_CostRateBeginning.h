#pragma once

// The opening rates of a station's product line: the quantity and the material, wage and overhead rates it
// carries in from before its period, one row per line (dbo.SP_Cos_SaveRatesBeginning, under the line's
// change right held by the table).
// The row goes with its line. The line's change right is 7177 (new 7176, delete 7178 hold on the product
// lines themselves).

#include <QDialog>

class TMyEdit;

class TForm_Cos_CostRateBeginning : public QDialog
{
    Q_OBJECT

public:
    explicit TForm_Cos_CostRateBeginning(QWidget *parent = nullptr);

    // Shows the rates of line (Tbl_Cos_DefineObjectStation.RecNo) modally.
    static void ShowForm(QWidget *parent, int line);
    // Fills the boxes from the line's row (zeros without one).
    void pLoad(int line);
    // Saves the boxes for the line; an empty or invalid box counts as 0. True when saved.
    bool fSave();

    int vRecNo = 0;
    // The line's version, read with its rates: the save sends it back.
    QVariant vVersion;
    // In the order of dbo.SP_Cos_SaveRatesBeginning's rates.
    QList<TMyEdit *> vEdits;
};
