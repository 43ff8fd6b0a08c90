#pragma once

// The item view of a document row ("گردش کالا"): the item's opening, receipts, consignments with us,
// issues, consignments with others and what remains, for the year, in the document's warehouse and in every
// warehouse the user may view, in both units (Clr.Fun_InfoObject). A figure opens the stock card of that
// item, warehouse level and unit.

#include "forms/FormBase.h"

class QLabel;
class QPushButton;

class TForm_Clr_InfoObject : public TFormBase
{
    Q_OBJECT

public:
    TForm_Clr_InfoObject(int object, int cellar, QWidget *parent = nullptr);

    // Rows 0-3: the warehouse in the main unit, in the second; every warehouse in the main unit, in the
    // second. Columns 0-5: opening, receipts, consignments with us, issues, consignments with others, left.
    QPushButton *Figures[4][6];
    QLabel *Label_Object;
    QLabel *Label_Cellar;
    // The names of the item's main and secondary units.
    QLabel *Label_Units;

    // The stock card of the figure's item, warehouse level and unit.
    void pShowCardex(int row, int column);

private:
    int vObject;
    int vCellar;
};

// The hook by which the document window opens the view for its current row.
void pRegisterInfoObject();
