#pragma once

// The two-unit panel of a document row: switches the row between the item's main and second unit, shows
// the exact conversion of its quantity into the other unit and, for an item with a tolerance, takes a
// figure in the other unit within the allowed range. It works on the current row of the caller's rows and
// writes only that row; every figure is exact and rounded once (Unit_Clr_Quantity).

#include "items/Unit_Clr_Quantity.h"

#include <QDialog>

class DataSet;
class QAction;
class QCheckBox;
class QLabel;
class TMyEdit;

class TForm_Clr_SelectScruple : public QDialog
{
    Q_OBJECT

public:
    explicit TForm_Clr_SelectScruple(QWidget *parent = nullptr);

    TMyEdit *MyEdit_CodeObject;
    TMyEdit *MyEdit_NameObject;
    TMyEdit *MyEdit_Each;
    TMyEdit *MyEdit_Equal;
    QCheckBox *CheckBox_Tolerance;
    TMyEdit *MyEdit_Tolerance;
    QLabel *Label_Pri1;
    QLabel *Label_For1;
    QLabel *StaticText_One;
    QLabel *StaticText_Two;
    TMyEdit *MyEdit_OneFix;
    TMyEdit *MyEdit_TwoFix;
    TMyEdit *MyEdit_One;
    TMyEdit *MyEdit_Two;
    QAction *AclOne;
    QAction *AclTwo;
    QAction *AclOk;

    // Binds the panel to the rows' current row (warehouse rows hold Value, PriValue and ForValue; other
    // rows Qty, PriQty and ForQty) and reads its item; true when the item has a second unit.
    bool fManagerForm(DataSet *rows, bool warehouseRows);
    void AclFormShowExecute();
    void AclOneExecute();
    void AclTwoExecute();
    void AclOkExecute();

    QuantityRange vOneRange;
    QuantityRange vTwoRange;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void pChangeScruple(int unit, const QString &title);
    void pConfNum(const QString &quantity, const QString &primary, const QString &second);
    ItemRatio fRowRatio() const;
    bool fInMainUnit() const;

    DataSet *vRows = nullptr;
    QString vQty, vPriField, vForField;
    int vPriScruple = 0;
    int vForScruple = 0;
    ItemRatio vItemRatio;
};
