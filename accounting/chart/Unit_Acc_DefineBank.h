#pragma once

// The company's banks, each with an optional detail account of kind 3 (companies) that stands for it, and
// the entry to its branches (TForm_Acc_DefineArm). A bank with branches is not deleted.

#include "data/DataSet.h"
#include "forms/FormBase.h"

class TMyDBGrid;
class TMyEdit;

class TForm_Acc_DefineBank : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Acc_DefineBank(QWidget *parent = nullptr);
    ~TForm_Acc_DefineBank() override;

    // The company's banks with the code and title of their detail account.
    DataSet *ADO_DefineBank;
    TMyEdit *MyEdit_NameBank;
    TMyEdit *MyEdit_NameLatinBank;
    TMyEdit *MyEdit_CodeFormal;
    TMyEdit *MyEdit_NameFormal;
    TMyDBGrid *MyDBGrid_DefineBank;
    QAction *AclSelectFormal;
    QAction *AclDefineArm;
    QAction *AclExportTo;

    int vRecNo = 0;
    // The chosen detail account's RecNo; 0 when none is chosen.
    int vRefFormal = 0;

    void AclSelectFormalExecute();
    void AclDefineArmExecute();
    void AclExportToExecute();
    // The detail account as if picked from the list.
    void pChooseFormal(int recNo, const QString &code, const QString &name);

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
    TMyDBGrid *vExportGrid;
};
