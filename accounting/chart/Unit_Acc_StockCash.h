#pragma once

// The opening balance of each currency of one cash box. The running balance that the treasury moves is
// changed on the server by the change of the opening amount only, so no movement is lost or carried to
// another currency, and a row whose balance has moved is not deleted.

#include "data/DataSet.h"
#include "forms/FormBase.h"

class QCheckBox;
class QStatusBar;
class TMyDBGrid;
class TMyEdit;

class TForm_Acc_StockCash : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Acc_StockCash(QWidget *parent = nullptr);
    ~TForm_Acc_StockCash() override;

    // The box whose balances are kept and its title; reads its list.
    void pSetCash(int refCash, const QString &nameCash);
    // The currency as if picked from the list (0: none).
    void pChooseValuta(int recNo, const QString &name, const QString &codeValuta);

    DataSet *ADO_StockCash;
    TMyEdit *MyEdit_NameValuta;
    TMyEdit *MyEdit_Num;
    TMyEdit *MyEdit_RateValuta;
    TMyEdit *MyEdit_Rial;
    QCheckBox *CheckBox_Active;
    TMyDBGrid *MyDBGrid_ListStock;
    QStatusBar *StatusBar;
    QAction *AclSelectValuta;

    int vRefCash = 0;
    int vRecNo = 0;
    int vRefValuta = 0;

    void AclNewExecute() override;
    void AclEditExecute() override;
    void AclDeleteExecute() override;
    void AclSelectValutaExecute();

protected:
    void AclFetchExecute() override;
    void AclClearExecute() override;
    bool fErrorInsert() override;
    void pSave() override;
    void pDelete() override;
    void pDone(Verb verb) override;
    QVariantList fSavedKey() const override;

private:
    void pRial();
};
