#pragma once

// The company's bank accounts (detail accounts of kind 7), each under a bank branch, with a currency, an
// opening amount and the running balance the treasury moves. The balance changes on the server by the
// change of the opening amount only; a balance that has moved keeps its currency and its row.

#include "data/DataSet.h"
#include "forms/FormBase.h"

class QCheckBox;
class QComboBox;
class TMyDBGrid;
class TMyEdit;

class TForm_Acc_DefineAccountBank : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Acc_DefineAccountBank(QWidget *parent = nullptr);
    ~TForm_Acc_DefineAccountBank() override;

    DataSet *ADO_DefineAccountBank;
    QComboBox *DBLookupComboBox_ListBank;
    QCheckBox *CheckBox_BankArm;
    TMyEdit *MyEdit_CodeAccount;
    TMyEdit *MyEdit_NumberAccount;
    QComboBox *ComboBox_TypeAccount;
    TMyEdit *MyEdit_TermRemoval;
    TMyEdit *MyEdit_DateOpen;
    TMyEdit *MyEdit_DateVariance;
    TMyEdit *MyEdit_NameValuta;
    TMyEdit *MyEdit_Num;
    TMyEdit *MyEdit_RateValuta;
    TMyEdit *MyEdit_Rial;
    QComboBox *ComboBox_IndexInvoice;
    TMyEdit *MyEdit_NameGroup;
    QCheckBox *CheckBox_Active;
    QCheckBox *CheckBox_AttachedPos;
    TMyDBGrid *MyDBGrid_ListAccountBank;
    QAction *AclSelectValuta;
    QAction *AclSelectGroupFormal;
    QAction *AclAccessAccountBank;

    int vRecNo = 0;
    int vRNValuta = 0;
    QString vCodeValuta;
    int vGroup = 0;
    bool vLockBox = false;

    void AclNewExecute() override;
    void AclEditExecute() override;
    void AclDeleteExecute() override;
    void AclSelectValutaExecute();
    void AclSelectGroupFormalExecute();
    void AclAccessAccountBankExecute();
    // The currency as if picked from the list (0: none).
    void pChooseValuta(int recNo, const QString &code, const QString &name);
    // Reads the list again for the branch chosen (all branches when the box is unticked).
    void pReadBranch();

protected:
    void AclSearchExecute() override;
    void AclFetchExecute() override;
    void AclClearExecute() override;
    bool fErrorInsert() override;
    void pSave() override;
    void pDelete() override;
    void pDone(Verb verb) override;
    QVariantList fSavedKey() const override;
    void showEvent(QShowEvent *event) override;

private:
    void pRial();
    // The captions of the systems that use the shown account; withNotes counts note vouchers.
    QStringList fUse(bool withNotes) const;
};
