#pragma once

// The cashiers of one cash box, one after another, each for a period of days; a box never has two
// cashiers on one day (the server holds that too). Only the last cashier may be deleted.

#include "data/DataSet.h"
#include "forms/FormBase.h"

class QStatusBar;
class TMyDBGrid;
class TMyEdit;

class TForm_Acc_DefineCashier : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Acc_DefineCashier(QWidget *parent = nullptr);
    ~TForm_Acc_DefineCashier() override;

    // The box whose cashiers are kept, its title and its opening date; reads its list.
    void pSetCash(int refCash, const QString &nameCash, const QString &dateOpen);
    // The person as if picked from the list (0: none).
    void pChoosePersona(int recNo, const QString &name, int group = 0);

    DataSet *ADO_DefineCashier;
    TMyEdit *MyEdit_NamePersona;
    TMyEdit *MyEdit_StartDate;
    TMyEdit *MyEdit_EndDate;
    TMyDBGrid *MyDBGrid_ListCashier;
    QStatusBar *StatusBar;
    QAction *AclSelectPersona;

    int vRefCash = 0;
    int vRecNo = 0;
    int vRNPersona = 0;
    int vNoOrder = 0;
    int vGroup = 0;
    QString vDateOpen;

    void AclNewExecute() override;
    void AclEditExecute() override;
    void AclSelectPersonaExecute();

protected:
    void AclFetchExecute() override;
    void AclClearExecute() override;
    bool fErrorInsert() override;
    bool fInUse() override;
    void pSave() override;
    void pDelete() override;
    void pDone(Verb verb) override;
    QVariantList fSavedKey() const override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool fErrorChange() const;
};
