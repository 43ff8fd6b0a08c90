#pragma once

// The shop's card-reader terminals, "تعریف دستگاه کارت خوان(POS)": a register of each terminal's bank
// account, card number, serial (unique in the company), terminal number, port and address; the system does
// not talk to the devices. Written by Sal.SP_Store_SavePOS and Sal.SP_Store_DeletePOS under right 3188; a
// terminal that a settlement line names is neither edited nor deleted (Sal.Fun_Store_POSInUse, held by the
// table's trigger for every writer). A terminal whose bank account the user may not see is not listed.

#include "forms/FormBase.h"

class DataSet;
class TMyDBGrid;
class TMyEdit;

class TForm_Store_POS : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Store_POS(QWidget *parent = nullptr);
    ~TForm_Store_POS() override;

    DataSet *ADO_POS;
    TMyDBGrid *MyDBGrid_POS;
    TMyEdit *MyEdit_NameAccount;
    TMyEdit *MyEdit_NumberAccount;
    TMyEdit *MyEdit_BankCardNumber;
    TMyEdit *MyEdit_Serial;
    TMyEdit *MyEdit_Terminal;
    TMyEdit *MyEdit_Port;
    TMyEdit *MyEdit_IP;
    QAction *AclChooseAccount;

    // The bank account of the terminal being edited (after the user picked it): its key, name and number.
    void pSetAccount(int recNo, const QString &name, const QString &number);
    void AclChooseAccountExecute();
    int vRNAccountBank = 0;

protected:
    void AclFetchExecute() override;
    void AclClearExecute() override;
    void AclNewExecute() override;
    void AclEditExecute() override;
    void AclDeleteExecute() override;
    bool fErrorInsert() override;
    void pSave() override;
    void pDelete() override;
    QVariantList fSavedKey() const override;
    void showEvent(QShowEvent *event) override;

private:
    int fId() const;
    // True (refused with the word's message) when a settlement line names the current terminal.
    bool fUsed(const QString &word) const;
    int vSavedId = 0;
};
