#pragma once

// General (Kol) accounts of the company: list, create, change, delete, activate them with their Moeins,
// import them from a workbook and export them, print the list with or without Moeins, and open the
// Moein window for one Kol. Opened for one group through pManagerForm, or for every group.

#include "data/DataSet.h"
#include "forms/FormBase.h"

class QAction;
class QButtonGroup;
class QCheckBox;
class QLabel;
class TMyDBGrid;
class TMyEdit;

class TForm_Acc_DefineTotal : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Acc_DefineTotal(QWidget *parent = nullptr);
    ~TForm_Acc_DefineTotal() override;

    // Limits the window to one group (vCode its code, vName its title, RefGroup its RecNo); an empty code
    // and 0 list every Kol of the company.
    void pManagerForm(const QString &vCode, const QString &vName, int RefGroup);

    DataSet *ADO_DefineTotal;
    TMyDBGrid *MyDBGrid_ListTotal;
    TMyEdit *MyEdit_CodeTotal;
    TMyEdit *MyEdit_NameTotal;
    TMyEdit *MyEdit_NameTotalEN;
    QButtonGroup *RadioGroup_EssenceAccount;
    QCheckBox *CheckBox_Active;
    QCheckBox *CheckBox_IsCash;
    QCheckBox *CheckBox_PrintMoein;
    QLabel *Label_Group;
    QAction *AclSelectGroup;
    QAction *AclMoein;
    QAction *Acl_GroupMoein;
    QAction *AclExportExcel;
    QAction *AclImportExcel;
    QAction *AclPrintPreview;
    QAction *AclPrintDesign;
    QAction *AclDeleteSelected;
    QAction *AclExportData;
    QAction *AclImportData;

    int vRecNo = 0;
    int vRefGroup = 0;
    QString vCodeGroup = QStringLiteral("%%");
    bool vLockBox = false;

    void AclNewExecute() override;
    void AclEditExecute() override;
    void AclDeleteExecute() override;
    void AclSelectGroupExecute();
    void AclMoeinExecute();
    void Acl_GroupMoeinExecute();
    void AclExportExcelExecute();
    // Imports the workbook; the file dialog asks for it when path is empty.
    void AclImportExcelExecute(const QString &path = {});
    void AclPrintingExecute() override;
    void AclPrintPreviewExecute();
    void AclPrintDesignExecute();
    void AclDeleteSelectedExecute();

protected:
    void AclFetchExecute() override;
    void AclClearExecute() override;
    bool fErrorInsert() override;
    bool fInUse() override;
    void pSave() override;
    void pDelete() override;
    void pDone(Verb verb) override;
    QVariantList fSavedKey() const override;

private:
    bool fHasMoeins(const QString &code) const;
    void pOpenList();
    void pLockBox();
    // The group whose code the typed Kol code begins with, unless the form was opened for one group.
    void pGroupFromCode();
    // The Kols with their Moeins when the box asks for them, else the list; with its template name.
    void pPrint(int action);
    QString vOpenedFor;
    int vOpenedRefGroup = 0;
    QString vNewGroupPart; // the group digits New filled in, while a new Kol is typed
};
