#pragma once

// Subsidiary (Moein) accounts of the company: code, titles, the detail kinds their voucher lines take,
// nature and flags; protected while vouchers or other systems use them; imported from a workbook and
// exported; printed as a list. Opened for one Kol through pManagerForm, or for every Kol.

#include "chart/Unit_Acc_DefineMoeinData.h"
#include "data/DataSet.h"
#include "forms/FormBase.h"

class QAction;
class QButtonGroup;
class QCheckBox;
class QListWidget;
class QPlainTextEdit;
class TMyDBGrid;
class TMyEdit;

class TForm_Acc_DefineMoein : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Acc_DefineMoein(QWidget *parent = nullptr);
    ~TForm_Acc_DefineMoein() override;

    // Limits the window to one Kol (vCode its code, vName its title, RefTotal its RecNo); an empty code
    // and 0 list every Moein of the company.
    void pManagerForm(const QString &vCode, const QString &vName, int RefTotal);

    DataSet *ADO_DefineMoein;
    TMyDBGrid *MyDBGrid_ListMoein;
    TMyEdit *MyEdit_CodeTotal;
    TMyEdit *MyEdit_NameTotal;
    TMyEdit *MyEdit_CodeMoein;
    TMyEdit *MyEdit_NameMoein;
    TMyEdit *MyEdit_NameMoeinEN;
    QButtonGroup *RadioGroup_EssenceAccount;
    QButtonGroup *RadioGroup_MoeinType;
    QListWidget *CheckListBox_Formal;
    QCheckBox *CheckBox_Active;
    QCheckBox *CheckBox_IsDetection;
    QCheckBox *CheckBox_BudgetReporting;
    QCheckBox *CheckBox_COG;
    QPlainTextEdit *Memo_Help;
    QAction *AclSelectTotalList;
    QAction *AclFlagsEdit;
    QAction *AclFlagsOk;
    QAction *AclFlagsUndo;
    QAction *AclExportExcel;
    QAction *AclImportExcel;
    QAction *AclPrintPreview;
    QAction *AclDeleteSelected;
    // Shift+F12 (right 36): the title of a Moein locked by other years' vouchers writable again.
    QAction *Acl_Allow_Edit_For_Supporters;
    QAction *AclExportData;
    QAction *AclImportData;

    int vRecNo = 0;
    int vRefTotal = 0;
    QString vCodeTotal = QStringLiteral("%%");
    // The Kol the window was opened for: a new Moein starts under it, whatever row was shown before.
    QString vNameTotal;
    int vOpenedTotal = 0;
    bool vCalledFromTotal = false;
    QString vFormal;
    // The record version of the Moein whose flags are being edited.
    QVariant vFlagsVersion;
    QVariant vRNGroupMoein;
    QVariant vRNMoeinType;
    bool vLockBox = false;

    void AclNewExecute() override;
    void AclEditExecute() override;
    void AclDeleteExecute() override;
    void AclSelectTotalListExecute();
    void AclFlagsEditExecute();
    void AclFlagsOkExecute();
    void AclFlagsUndoExecute();
    void AclExportExcelExecute();
    // Imports the workbook; the file dialog asks for it when path is empty.
    void AclImportExcelExecute(const QString &path = {});
    void AclPrintPreviewExecute();
    void AclDeleteSelectedExecute();
    void Acl_Allow_Edit_For_SupportersExecute();

protected:
    void AclFetchExecute() override;
    void AclClearExecute() override;
    bool fErrorInsert() override;
    bool fInUse() override;
    void pSave() override;
    void pDelete() override;
    void pDone(Verb verb) override;
    QVariantList fSavedKey() const override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // True (told) when another system uses the Moein of that row.
    bool fUsedElsewhere(int recNo, const QString &name);
    void pOpenList();
    void pFlagsEditing(bool editing);
    // The flags as the boxes show them.
    AccMoein fShownFlags() const;
    QWidget *vFlags = nullptr;
    // The window is an application-wide filter too: the Kol's boxes are watched once they all exist.
    bool vKolBoxesWatched = false;
};
