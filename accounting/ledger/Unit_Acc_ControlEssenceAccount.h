#pragma once

// The account nature control: the accounts of the current fiscal year whose balance runs against their
// nature, per Moein with detail account, cost centre and activity (dbo.Fun_Acc_ControlEssenceAccount), or
// per Kol when no Moein does (dbo.Fun_Acc_ControlEssenceTotal); from a row the account review drilled down
// to it, or the chart definition of its Moein or Kol; print and Excel. The group ledger's check is the
// same window over the group's lines (the functions' group switch).

#include "forms/FormBase.h"

class DataSet;
class QLabel;
class TForm_Acc_AccountPerusal;
class TMyDBGrid;

class TForm_Acc_ControlEssenceAccount : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Acc_ControlEssenceAccount(QWidget *parent = nullptr);
    // With group, over the group ledger of the company's group, in the company's chart.
    TForm_Acc_ControlEssenceAccount(QWidget *parent, bool group);

    // Builds both lists: the Moein list, or the Kol list when the Moein list is empty.
    void CADO_EssenceAccount();
    // True while the Kol list is the one shown.
    bool fKolShown() const;
    // The account review, shown, drilled down to the current Moein row's activity, cost centre, detail
    // account and Moein; null without a row. The caller owns it.
    TForm_Acc_AccountPerusal *fOpenPerusal();
    void AclAccountPerusalExecute();
    void AclShowTotalExecute();
    void AclExportToExecute();
    // preview 2, design 3
    void pPrint(int mode);

    DataSet *ADO_EssenceAccount;
    DataSet *ADO_EssenceTotal;
    TMyDBGrid *MyDBGrid_EssenceAccount;
    TMyDBGrid *MyDBGrid_Total;
    QList<QLabel *> Label_Names;
    QAction *AclShowTotal;
    QAction *AclAccountPerusal;
    QAction *AclPrintPreview;
    QAction *AclPrintSetup;
    QAction *AclExportTo;

protected:
    void AclPrintingExecute() override { pPrint(2); }

private:
    void pFooter();

    bool vGroup = false;
};

void pRegisterControlEssenceAccount();
