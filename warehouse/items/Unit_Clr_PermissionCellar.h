#pragma once

// The users' rights on one warehouse: per user, whether they see, issue, confirm, price or undo its
// documents. The server lets a user pick and use only the warehouses these rows give them
// (Clr.Fun_UserCellars, Clr.SP_RequireCellarRight).

#include "Unit_Clr_ListForm.h"

class DataSet;
class QCheckBox;
class QComboBox;
class TForm_MultiList;
class TMyEdit;

class TForm_Clr_PermissionCellar : public TForm_Clr_List
{
    Q_OBJECT

public:
    // The table of the rights: the warehouses' own, or budget's for its warehouses (same columns).
    explicit TForm_Clr_PermissionCellar(QWidget *parent = nullptr,
                                        const QString &table = QStringLiteral("Tbl_Clr_PermissionCellar"));

    TMyEdit *MyEdit_CodeCellar;
    TMyEdit *MyEdit_NameCellar;
    QComboBox *ComboBox_User;
    QCheckBox *CheckBox_All;
    QList<QCheckBox *> CheckBox_Rights; // the seven rights, in column order
    QCheckBox *CheckBox_Active;

    // The warehouse navigator: first, previous, next and last of the warehouse window's list.
    QAction *AclCellarFirst;
    QAction *AclCellarBack;
    QAction *AclCellarNext;
    QAction *AclCellarLast;
    QAction *AclSelectUser;

    // Shows the rows of one warehouse.
    void CADO_PermissionCellar(int rnCellar, const QString &code, const QString &name);
    // Shows the rows of the warehouse the list stands on; the navigator moves that list.
    void pManageForm(DataSet *cellars);
    // Moves the warehouse list to that row (1-based, kept within it) and shows its warehouse, dropping an
    // edit in progress.
    void pMoveCellar(int recNo);
    // The users of the company without a row for this warehouse.
    void pConfUserList(TForm_MultiList &list) const;
    void AclSelectUserExecute();

protected:
    void AclFetchExecute() override;
    void AclClearExecute() override;
    bool fErrorInsert() override;
    void pNewRow(DataSet &row) override;

private:
    int vRNCellar = 0;
    DataSet *vCellars = nullptr;
};

// The columns of the seven rights, in the order of their boxes.
const QStringList &fCellarRightColumns();
