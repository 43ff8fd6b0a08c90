#pragma once

// Batch voucher issue: the treasury documents of the session's fiscal year of the users whose documents the
// user may see, in a mode: those temporary and in no voucher, of which the user chooses any number and issues
// one voucher (right 323); those in a voucher; or those of one voucher (right 324). The vouchers issued so
// far can be taken back (right 325), their documents becoming temporary again. The server checks the
// rights again and posts and takes back in one transaction each. The chosen documents' articles and lines
// are shown below the lists; a listed document opens in its own window, only to be seen, and the shown
// voucher in the voucher viewer.

#include "data/DataSet.h"
#include "forms/FormBase.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QRadioButton;
class TMyDBGrid;
class TMyEdit;

class TForm_Exr_Documents : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Exr_Documents(QWidget *parent = nullptr);
    ~TForm_Exr_Documents() override;

    DataSet *ADO_Ready;
    DataSet *ADO_Vouchers;
    // The user's article scratch rows: the articles of the documents whose details were loaded.
    DataSet *ADO_Details;
    // The lines of the documents whose details were loaded, numbered over all of them.
    DataSet *ADO_Lines;
    TMyDBGrid *MyDBGrid_Ready;
    TMyDBGrid *MyDBGrid_Vouchers;
    TMyDBGrid *MyDBGrid_Details;
    TMyDBGrid *MyDBGrid_Lines;
    // The voucher shown: its state, issuer, number, confirmer, daily number and reference (empty for a new
    // one).
    QLabel *Label_State;
    QLabel *Label_Issuant;
    QLabel *Label_DocumentNo;
    QLabel *Label_Seconder;
    QLabel *Label_DaysNo;
    QLabel *Label_AdvertNo;
    TMyEdit *MyEdit_DocumentDate;
    TMyEdit *MyEdit_Attach;
    TMyEdit *MyEdit_Des;
    QCheckBox *CheckBox_Sort;
    QCheckBox *CheckBox_Selected;
    // The voucher's branch among those the user may view; hidden when there is none.
    QComboBox *DBLookup_Arm;
    // The mode: documents not yet issued, or issued; neither while one voucher's documents are shown.
    QRadioButton *Radio_NotIssued;
    QRadioButton *Radio_Issued;
    QAction *AclIssue;
    QAction *AclTakeBack;
    QAction *AclSelectAll;
    QAction *AclLView;
    QAction *AclFilter;
    QAction *AclRView;
    QAction *AclAccouting;

    // One voucher for the selected documents (the current one unless two or more are selected).
    void AclIssueExecute();
    // The current voucher taken back after the question.
    void AclTakeBackExecute();
    void AclSelectAllExecute();
    // The articles of the chosen documents (those of the current voucher while its list has the focus).
    void AclLViewExecute();
    // Both lists read again.
    void pRefresh();
    // The filter dialog's condition on the document list.
    void AclFilterExecute();
    // The current document of the list in its own window, only shown.
    void AclRViewExecute();
    // The voucher shown in the voucher viewer.
    void AclAccoutingExecute();
    // The voucher whose documents are listed; 0 in the two modes.
    int fShownVoucher() const { return vVoucher; }

protected:
    // A new voucher header: the options emptied, the documents not yet issued listed.
    void AclNewExecute() override;
    // The current voucher's documents listed.
    void AclEditExecute() override;

private:
    // The user's scratch rows cleared, the document list read for the mode.
    void pModeChanged();
    void pManageButtons();
    // The header of the voucher shown (vVoucher), or an empty one.
    void pShowVoucherHeader();
    // The voucher list's current voucher shown: its documents listed and chosen, their details loaded.
    void pShowVoucher();

    int vVoucher = 0;
    QString vFilterSql;
    QVariantList vFilterValues;
};
