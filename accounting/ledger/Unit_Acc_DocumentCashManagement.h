#pragma once

// The cash-flow classification of one cash line: the lines on the other side of its voucher, each given
// the part of the cash amount that belongs to it. The rows live in the user's rows of
// Tbl_Acc_TempDocumentCashManagement until the split is saved whole (dbo.SP_Acc_SaveCashManagement).

#include "forms/FormBase.h"
#include "text/Money.h"

class DataSet;
class QLabel;
class TMyDBGrid;

class TForm_Acc_DocumentCashManagement : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Acc_DocumentCashManagement(QWidget *parent = nullptr);

    // Loads the voucher of the cash line and the rows to split it among.
    void pManagerForm(int cashLine);
    // Double click on a row: an assigned row is cleared, any other row takes the most it may (the cash
    // line's own row never takes an amount).
    void pAssignValue(int row);
    // Assigns or clears every row.
    void AclAssignAllExecute();
    // What is left of the cash line to assign.
    Money fRemainder() const;
    void AclOkExecute() override;
    void AclDeleteExecute() override;
    void AclRefreshExecute();

    int vDocument_Recno = 0;
    QLabel *Label_DocumentDate;
    QLabel *Label_DocumentNo;
    QLabel *Label_AdvertNo;
    QLabel *Label_Species;
    QLabel *Label_DaysNo;
    QLabel *Label_State;
    QLabel *Label_Attach;
    QLabel *Label_Build;
    QLabel *Label_Issuant;
    QLabel *Label_Seconder;
    QLabel *Label_Accounts;
    QLabel *Label_Tot;
    QLabel *Label_Debris;
    TMyDBGrid *MyDBGrid_Document;
    DataSet *ADO_TempDocumentCashManagement;
    QAction *AclRefresh;
    QAction *AclAssignAll;

protected:
    void AclPrintingExecute() override;

private:
    void pLoad();
    void pOpen();
    // Writes a row's amount; an amount above what is left of the line is refused and cleared.
    void pSetValue(int row, const Money &amount);
    void pSumColumn();
    void pAccounts();

    int vVoucher = 0;
    int vAdvertNo = 0;
    QString vReadSplit; // the split as read, {"DRecNo": amount}, sent back with the save
};

void pRegisterDocumentCashManagement();
