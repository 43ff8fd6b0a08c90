#pragma once

// Warehouses: each is also a detail account (kind 9) with a key from the detail accounts' key space, holds
// the inventory kinds ticked for it, and is the root of its physical places (kept in step by the server).
// A warehouse with users' rights, documents, child places or listed items keeps its code, title and active
// flag and is not deleted.

#include "Unit_Clr_ListForm.h"

class QCheckBox;
class QComboBox;
class QListWidget;
class TForm_Main_ExportTo;
class TForm_MultiList;
class TMyEdit;

// The code length of warehouses' detail accounts (kind 9).
int fAccLenCellar();
// The detail code proposed for a new warehouse: the greatest of the company's warehouses plus one, padded
// to its length.
QString fProposedCellarFormal();

class TForm_Clr_DefineCellar : public TForm_Clr_List
{
    Q_OBJECT

public:
    explicit TForm_Clr_DefineCellar(QWidget *parent = nullptr);

    QComboBox *ComboBox_Filter;
    TMyEdit *MyEdit_CodeCellar;
    TMyEdit *MyEdit_NameCellar;
    TMyEdit *MyEdit_LatinName;
    TMyEdit *MyEdit_CodeCellarage;
    TMyEdit *MyEdit_NameCellarage; // the keeper's title, shown
    TMyEdit *MyEdit_Tel;
    TMyEdit *MyEdit_Address;
    TMyEdit *MyEdit_Des;
    TMyEdit *MyEdit_CodeFormal;
    QCheckBox *CheckBox_Active;
    QCheckBox *CheckBox_IsAmani;
    // The company's inventory kinds, ticked for those the warehouse holds.
    QListWidget *ListBox_Kinds;
    QAction *AclPermission;
    // The keeper picked from the persons' and companies' detail accounts.
    QAction *AclSelectCellarage;
    QAction *AclExportTo;
    QAction *AclPrintSetup; // the list's template in the designer

    // Lists the warehouses of one kind (its code), the filter then fixed; empty: every warehouse.
    void pManageForm(const QString &codeKind);
    void AclPermissionExecute();
    void AclSelectCellarageExecute();
    void pConfCellarageList(TForm_MultiList &list) const;
    // Takes the keeper of that detail code (empty: none); false when no person or company has it.
    bool fTakeCellarage(const QString &code);
    // The warehouse list through the export window, titled "لیست انبارها".
    void AclExportToExecute();
    void pConfExport(TForm_Main_ExportTo &window);
    // The in-use test: true when the warehouse has rights (only when show), documents, child places or
    // listed items; the message is shown when show is set.
    bool fErrorChange(bool show);

protected:
    void AclFetchExecute() override;
    void AclClearExecute() override;
    void AclNewExecute() override;
    void AclEditExecute() override;
    bool fErrorInsert() override;
    bool fInUse() override { return fErrorChange(true); }
    void pSave() override;
    void pDelete() override;
    QVariantList fSavedKey() const override;

private:
    void pOpenKind();
    void pFillKinds(int recNo);
    int vRecNo = 0;
    QString vCodeKind;
};
