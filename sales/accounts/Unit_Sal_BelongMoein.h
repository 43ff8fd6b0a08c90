#pragma once

// The factors' accounts: for each sale factor of the company its Moein account, an optional counter-party
// Moein account and the detail account its voucher lines carry. It neither makes nor deletes factors;
// editing asks right 3134, here and in Sal.SP_SaveBelongMoein, whatever the user's rights on the factors.

#include "data/DataSet.h"
#include "forms/FormBase.h"

class QButtonGroup;
class QPushButton;
class QLabel;
class QRadioButton;
class TMyDBGrid;
class TMyEdit;
class TSal_MoeinBox;

class TForm_Sal_BelongMoein : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Sal_BelongMoein(QWidget *parent = nullptr);

    DataSet ADO_DefineBelong;
    TMyEdit *MyEdit_BelongCode;
    TMyEdit *MyEdit_BelongName;
    TSal_MoeinBox *MoeinBox_Moein;
    TSal_MoeinBox *MoeinBox_DMoein;
    // Shows the counter-party account's editors while editing.
    QPushButton *Label_DMoein;
    QButtonGroup *RadioGroup_Formal;
    TMyDBGrid *MyDBGrid_ListBelong;
    int vRecNo = 0;

    // The texts of the detail-account kinds 1 to 5.
    static QStringList fFormalKinds();

protected:
    void AclFetchExecute() override;
    void AclClearExecute() override;
    void AclUndoExecute() override;
    void pSave() override;
    void pDone(Verb verb) override;

private:
    void pShowCounterParty(bool show);
};
