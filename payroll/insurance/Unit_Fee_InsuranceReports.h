#pragma once

// The monthly insurance lists ("گزارشات بيمه"): a workshop's (or a contract row's) list of a month built
// on the server from the payslips (dbo.SP_Fee_InsuranceReports: kinds, branches and the contract row as
// typed values, numbered and stored in one transaction, a second build of the same list adding nothing),
// printed as the social-security summary or detail, or for other insurers with the kind's file items,
// deleted whole while not filed, and written as the social-security files.
//
// Menu «گزارشات بيمه», right 711: the lists of a month; New, then the kind and branch (one entry a pair),
// workshop or contract row, the kinds sharing them, payslip or supplementary payslip, and OK builds. Prints:
// social security's summary (Rep_Fee_ShortTamin) and detail (Rep_Fee_MonthTamin), other insurers the chosen
// contribution kind's item values (Rep_Fee_Retired, print code 634; the treatment contribution
// Rep_Fee_InsuranceTreatment, 643); «خروجی اکسل»; «ايجاد فايل بيمه» (Ctrl+F) for a social-security list. Not
// built: the retirement organisation's templates per contribution kind beyond Rep_Fee_Retired.

#include "forms/FormBase.h"

class DataSet;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QRadioButton;
class QStackedWidget;
class TMyDBGrid;
class TMyEdit;

// Lists: new and delete; the social-security files.
static constexpr int RightInsuranceListNew = 14054;
static constexpr int RightInsuranceListDelete = 14055;
static constexpr int RightInsuranceListFile = 14056;

class TForm_Fee_InsuranceReports : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Fee_InsuranceReports(QWidget *parent = nullptr);
    ~TForm_Fee_InsuranceReports() override;

    DataSet *ADO_Lists;
    DataSet *ADO_Print;
    TMyDBGrid *MyDBGrid_Lists;
    QComboBox *ComboBox_Insurance; // kind and branch, one entry each pair
    QLineEdit *MyEdit_WorkPlaceNO;
    QRadioButton *RadioButton_WorkPlace;
    QRadioButton *RadioButton_Promise;
    QComboBox *ComboBox_PromiseNO;
    QComboBox *cb_InsuranceType;
    QListWidget *ListBox_SameRow;
    QStackedWidget *PageControl;
    TMyEdit *MyEdit_ListNO;
    QPlainTextEdit *Memo_DISC;
    TMyEdit *MyEdit_PromiseNO;
    TMyEdit *MyEdit_No;
    QPlainTextEdit *Memo_Address;
    TMyEdit *MyEdit_Date;
    TMyEdit *MyEdit_Des;
    QRadioButton *RadioButton_Summary;
    QRadioButton *RadioButton_Detail;
    QComboBox *ComboBox_MonthName;
    QComboBox *ComboBox_MonthNo;
    QRadioButton *RadioButton_Fish;
    QRadioButton *RadioButton_Different;
    QAction *AclFloppy;
    QAction *AclExportTo;
    int Year = 0;
    int MonthNo = 0;
    int vCodeInsurance = 0;
    int vIndexKind = 0;
    int vCodeArm = 0;
    int vReportNumber = 0; // the list shown

    void pReadLists();
    void pChooseInsurance();
    void pFillSameRow();
    // The template of the print asked, with ADO_Print holding its rows; empty when nothing prints.
    QString fPrint();

protected:
    void AclSearchExecute() override;
    void AclFetchExecute() override;
    void AclClearExecute() override;
    void AclNewExecute() override;
    bool fErrorInsert() override;
    void pSave() override;
    void pDelete() override;
    QVariantList fSavedKey() const override;
    void pReadList() override;

private:
    bool fMonthChosen();
};
