#pragma once

// The predefined values of one special within one item group, each with its code (the pieces of an item's
// special code), and the pick of one of them for a value box. Values and codes are unique per special and
// group; the server's indexes decide when two users add one at once.

#include "Unit_Clr_ListForm.h"

class TMyEdit;

class TForm_Clr_DefaultSpecialValue : public TForm_Clr_List
{
    Q_OBJECT

public:
    explicit TForm_Clr_DefaultSpecialValue(QWidget *parent = nullptr);

    // The special and group whose list is shown; read again when the window is shown.
    void pManage(int rnSpecial, int rnGroup);
    // Maintenance only: no select action, no pick by double-click or Enter.
    void pMaintenanceOnly();

    TMyEdit *MyEdit_SpecialValue;
    TMyEdit *MyEdit_CodeSpecial;
    QAction *AclSelect;
    // The code box's read-only state while a value is added or changed.
    bool EnaDisSpecialCode = false;
    // The value picked, empty when none.
    QString vSpecialValue;

    void AclSelectExecute();
    // The checks of a save; true when there is an error, its message shown.
    bool fErrorValue();
    // Enter in the list picks, as the select action does.
    bool eventFilter(QObject *watched, QEvent *event) override;

protected:
    void showEvent(QShowEvent *event) override;
    void AclSearchExecute() override;
    void AclNewExecute() override;
    void AclEditExecute() override;
    bool fErrorInsert() override { return fErrorValue(); }
    void pSave() override;
    QVariantList fSavedKey() const override;

private:
    bool fTaken(const QString &column, const QString &value) const;

    int vRNSpecial = 0;
    int vRNGroup = 0;
    int vCodeLenght = 0;
    bool vCoding = false;
    int vSavedKey = 0;
};
