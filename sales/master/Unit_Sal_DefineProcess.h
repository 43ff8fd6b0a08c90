#pragma once

// Sale processes ("معرفي فرآيند"): a process is a named chain of sale forms of the company, one item of the
// sales menu each. The editor keeps its header (code of SalLenProcess digits, titles, type, start process
// and start form, contract and reservation forms, reservation status, switches, owning server) and its
// chain (the forms ticked in the list, each a step); both are saved together by the server
// (Sal.SP_SaveProcess: new 3077, edit 3078) and a delete takes the steps and the users' access along
// (Sal.SP_DeleteProcess, 3079). A process named by sale documents keeps its code, titles, type, server,
// start and steps: only its reservation, contract and factor settings and its active box stay editable.
// From here open the step window, the icon chooser and the users' access (shown with right 3173).

#include "data/DataSet.h"
#include "forms/FormBase.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class TMain_CheckGrid;
class TMyDBGrid;
class TMyEdit;
class TForm_Sal_ProcessAccess;

class TForm_Sal_DefineProcess : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Sal_DefineProcess(QWidget *parent = nullptr);
    ~TForm_Sal_DefineProcess() override;

    DataSet *ADO_DefineProcess;
    DataSet *ADO_Print;
    TMyDBGrid *MyDBGrid_DefineProcess;
    TMyEdit *MyEdit_ProcessCode;
    TMyEdit *MyEdit_ProcessName;
    TMyEdit *MyEdit_ProcessNameEN;
    TMyEdit *MyEdit_Des;
    QComboBox *ComboBox_TypeProcess;
    QComboBox *ComboBox_StartProcess;
    QComboBox *ComboBox_StartForm;
    QComboBox *ComboBox_FormTreaty;
    QComboBox *ComboBox_FormRsv;
    QComboBox *ComboBox_ReserveStatus;
    QComboBox *ComboBox_Server;
    QLabel *Label_Server;
    QLabel *Label_NoSaleForm = nullptr;  // shown while the company has no sale form of its own
    QLabel *Label_FormsLocked = nullptr; // shown while a process in use is edited
    QCheckBox *CheckBox_IsActive;
    QCheckBox *CheckBox_IsAutoBelong;
    QCheckBox *CheckBox_ShowInvoice;
    // The company's forms: "انتخاب" makes a form a step, "تایید در وصول و تسویه" its settlement switch.
    TMain_CheckGrid *MyDBGrid_Forms;
    TForm_Sal_ProcessAccess *Form_Sal_ProcessAccess;
    QAction *AclPrintPreview;
    QAction *AclPrintSetup;
    QAction *AclSelectAccess;
    QAction *AclPriority;
    QAction *AclSelectIcons;

    // The start-form choices: "بدون مبنا", then the normal forms and return invoices for a sale process, the
    // normal forms and sale invoices for a return process, only the steps of the start process when one is
    // chosen. The choice is kept when it is still offered.
    void pAddForm();
    // The form list ticked for the current process (none for a new one).
    void pFormList(int process);
    // Whether sale documents (1) or only price declarations (2) name the current process.
    int fProcessUse() const;
    // The selected processes of the list (the current one when one or none is selected) with their steps
    // into "Rep_Sal_DefineProcess": 1 print, 2 preview, 3 design.
    void pPrint(int mode);
    int fRecNo() const;

protected:
    void hideEvent(QHideEvent *event) override;
    void AclFetchExecute() override;
    void AclClearExecute() override;
    void AclSearchExecute() override;
    void AclNewExecute() override;
    void AclEditExecute() override;
    void AclPrintingExecute() override { pPrint(1); }
    bool fErrorInsert() override;
    bool fInUse() override;
    void pSave() override;
    void pDelete() override;
    QVariantList fSavedKey() const override;

private:
    void pFillChooser(QComboBox *box, const QString &none, const QList<QPair<int, QString>> &entries,
                      int keep);
    void pSetChooser(QComboBox *box, const QVariant &recNo);
    void pStartProcesses(int except);
    void pLockInUse(bool inUse);
    QList<int> fChosenForms(int flag) const;
    int vSavedRecNo = 0;
    bool vInUse = false; // the process being edited is named by sale documents
};
