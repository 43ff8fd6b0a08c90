#pragma once

// The payment request lines as a list, filtered by status, payment and date: in list mode the user picks a
// request (vIdToShow); in approval mode the approvers record their decisions on the chosen lines through
// dbo.Sp_Exr_ConfirmExchequerRequests, which holds every rule of the decision.

#include "forms/FormBase.h"

class QCheckBox;
class QGroupBox;
class QRadioButton;
class TMyDBGrid;
class TMyEdit;

class TForm_Exr_RequestFromExchequerList : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Exr_RequestFromExchequerList(QWidget *parent = nullptr);
    ~TForm_Exr_RequestFromExchequerList() override;

    // ListTypeIndex 1 lists requests to pick one, 2 decides on lines; Id (not 0) keeps to that request.
    void pManageForm(int ListTypeIndex, int Id);
    // Reads the list again with the filters shown.
    void pReadList() override;
    // A decision on the chosen lines: status 1 back to review, 2 approve, 3 cancel; final the overall one.
    void pDecide(int status, bool final);

    int vListTypeIndex = 1;
    int vDId = 0;
    int vIdToShow = 0;
    int vId = 0;
    int vRecNo = 0;

    TMyDBGrid *MyDBGrid_List;
    DataSet *ADO_List;
    QRadioButton *RadioButton_Today;
    QRadioButton *RadioButton_All;
    TMyEdit *MyEdit_FromDate;
    TMyEdit *MyEdit_ToDate;
    QCheckBox *CheckBox_Review;
    QCheckBox *CheckBox_Confirmed;
    QCheckBox *CheckBox_Cancelled;
    QRadioButton *RadioButton_Paid;
    QRadioButton *RadioButton_NotPaid;
    QRadioButton *RadioButton_AllPaid;
    TMyEdit *MyEdit_ConfirmDate;
    TMyEdit *MyEdit_Amount;
    QGroupBox *GroupBox_DateAmount;
    QGroupBox *GroupBox_Approver;
    QGroupBox *GroupBox_Final;
    QAction *AclShowDocument;
    QAction *AclSelectAll;
    QAction *AclPrintPreview;
    QAction *AclPrintSetup;
    QAction *AclExportToExcell;

protected:
    void showEvent(QShowEvent *event) override;
    void AclPrintingExecute() override { pPrint(1); }

private:
    void pCurrentRow();
    void pShowRequest();
    void pPrint(int mode);
};

// The print rows of a request (of one line when line is not 0): its lines from the request view with the
// paying document's instrument and account and the four amounts in words.
void pExrRequestPrintRows(DataSet &rows, int request, int line = 0);
