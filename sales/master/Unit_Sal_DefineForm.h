#pragma once

// Sale forms: the company's kinds of sale document. The list is the sales data module's forms list; the
// default forms of the warehouse kinds 1124, 1044, 1130 and 1122 are brought up to date as the window
// opens. Saves and deletes go through the server (Sal.SP_SaveDefineForm, Sal.SP_DeleteDefineForm), which
// holds the rights (3073 new, 3074 edit, 3075 delete), allocates the kind number and keeps a form in use.

#include "data/DataSet.h"
#include "forms/FormBase.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QToolButton;
class TMyDBGrid;
class TMyEdit;

class TForm_Sal_DefineForm : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Sal_DefineForm(QWidget *parent = nullptr);
    ~TForm_Sal_DefineForm() override;

    TMyDBGrid *MyDBGrid_DefineForm;
    TMyEdit *MyEdit_FormCode;
    TMyEdit *MyEdit_FormName;
    TMyEdit *MyEdit_FormNameEN;
    QCheckBox *CheckBox_IsActive;
    QLineEdit *Edit_IndexKind; // the system code, never editable
    QComboBox *ComboBox_IndexSpecial;
    TMyEdit *MyEdit_PrintFile1;
    TMyEdit *MyEdit_PrintFile2;
    TMyEdit *MyEdit_PrintFile3;
    QAction *AclSetupForm;
    QAction *AclSelectIcons;
    QAction *AclPrintPreview;
    QAction *AclPrintSetup;
    QAction *AclPrintSettings; // "چاپ تنظيمات": the forms' settings
    // Print (1), preview (2) or design (3) of a template over the forms list, with right 31.
    void pPrint(int mode, const QString &templateName);
    QAction *AclPrintFile1;
    QAction *AclPrintFile2;
    QAction *AclPrintFile3;

    // The structure window of the current form, for a user's sale form only.
    void AclSetupFormExecute();
    void AclSelectIconsExecute();

    // A default form (a warehouse kind mirrored): IndexKind 1000..1160.
    static bool fDefaultForm(int indexKind) { return indexKind >= 1000 && indexKind <= 1160; }

protected:
    void AclPrintingExecute() override { pPrint(1, QStringLiteral("Rep_Sal_DefineForm")); }
    void AclFetchExecute() override;
    void AclClearExecute() override;
    void AclEditExecute() override;
    bool fErrorInsert() override;
    bool fInUse() override;
    void pSave() override;
    void pDelete() override;
    QVariantList fSavedKey() const override;
    void pReadList() override;

private:
    void pLockInUse(bool locked);
    void pChoosePrintFile(TMyEdit *edit);
    int vRecNo = 0;
    int vSavedRecNo = 0;
};

void pRegisterSalSaleForms();
