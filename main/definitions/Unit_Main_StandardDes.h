#pragma once

// Standard descriptions: texts of one company and system that document and voucher lines pick instead of
// typing. The systems offered are those whose module the company has switched on.

#include "forms/FormBase.h"

class QAction;
class QComboBox;
class TMyDBGrid;
class TMyEdit;

class TForm_Main_StandardDes : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Main_StandardDes(QWidget *parent = nullptr);
    ~TForm_Main_StandardDes() override;

    QComboBox *ComboBox_System;
    TMyEdit *MyEdit_DesName;
    TMyEdit *MyEdit_Description;
    TMyDBGrid *MyDBGrid_StandardDes;
    QAction *AclPrintPreview;
    QAction *AclPrintSetup;

    int vRecNo = 0;

    void ComboBox_SystemChange();
    void AclPrintingExecute() override;
    void AclPrintPreviewExecute();
    void AclPrintSetupExecute();

protected:
    void AclFetchExecute() override;
    void AclClearExecute() override;
    bool fErrorInsert() override;
    void pSave() override;
    void pDelete() override;
    QVariantList fSavedKey() const override;
    void pReadList() override;
    void showEvent(QShowEvent *event) override;

private:
    int fSystemCode() const;
};
