#pragma once

// The users' rights on one warehouse: per user, whether they see, issue, confirm, price or undo its
// documents. The server lets a user pick and use only the warehouses these rows give them
// (Clr.Fun_UserCellars, Clr.SP_RequireCellarRight).

#include "Unit_Clr_ListForm.h"

class QCheckBox;
class QComboBox;
class TMyEdit;

class TForm_Clr_PermissionCellar : public TForm_Clr_List
{
    Q_OBJECT

public:
    explicit TForm_Clr_PermissionCellar(QWidget *parent = nullptr);

    TMyEdit *MyEdit_CodeCellar;
    TMyEdit *MyEdit_NameCellar;
    QComboBox *ComboBox_User;
    QCheckBox *CheckBox_All;
    QList<QCheckBox *> CheckBox_Rights; // the seven rights, in column order
    QCheckBox *CheckBox_Active;

    // Shows the rows of one warehouse.
    void CADO_PermissionCellar(int rnCellar, const QString &code, const QString &name);

protected:
    void AclFetchExecute() override;
    bool fErrorInsert() override;
    void pNewRow(DataSet &row) override;

private:
    int vRNCellar = 0;
};

// The columns of the seven rights, in the order of their boxes.
const QStringList &fCellarRightColumns();
