#pragma once

// The company's insurance kinds and their workshops ("تعريف بيمه و شماره کارگاهي"): title, workshop
// number, insurer kind and the health insurance that goes with it; the gate to a kind's yearly tables,
// branches and items of the insurance file, and the copy of a year's table to other kinds. The server
// keeps the code, a unique trimmed title, and a kind in use from a new title, insurer kind or deletion
// (dbo.Trg_Fee_DefineInsurance_Rules).
//
// Menu «تعريف انواع بيمه», right 625; also "Fee_DefineInsurance" for a picker's new item. The insurer kind is
// a code of the coding the setting «جدول نوع بيمه اي» (FeeInsuranceTypes) names, under the coding type's
// title, picked from the box or from «لیست » + that title; 0 to 4 keep their old names where the coding
// lacks them (dbo.Fun_Fee_InsuranceKinds), 0 the social-security organisation. A kind in use
// (dbo.Fun_Fee_InsuranceUse) keeps its title and insurer kind and is not deleted. «جدول بيمه» (633), «شعب
// بيمه» (629) and «اطلاعات پايه» (14050, insurers other than social security; the shared coding list "آیتمهای
// دیسکت بیمه" is made on first use) open the kind's windows; the copy button copies a kind's latest year and
// pastes that year's table with its rates into other kinds, each paste one transaction, until Ctrl+B.

#include "forms/FormBase.h"
#include "insurance/Unit_Fee_DefineInsuranceData.h"

class DataSet;
class QComboBox;
class QLabel;
class QToolButton;
class TMyDBGrid;
class TMyEdit;

// The company detail accounts (kind 3) of the session's company, after an empty choice, each with its
// RecNo: the accounts branches and yearly tables name; only the active ones when asked.
void pFillCompanyAccounts(QComboBox *box, bool activeOnly);

// Kinds: new, edit, delete; the kind's yearly tables, branches and file items; a year's table pasted into
// another kind (a new table there).
static constexpr int RightFeeInsuranceNew = 626;
static constexpr int RightFeeInsuranceEdit = 627;
static constexpr int RightFeeInsuranceDelete = 628;
static constexpr int RightInsuranceTable = 633;
static constexpr int RightInsuranceArms = 629;
static constexpr int RightInsuranceItems = 14050;
static constexpr int RightInsuranceTableCopy = 634;

class TForm_Fee_DefineInsurance : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Fee_DefineInsurance(QWidget *parent = nullptr);
    ~TForm_Fee_DefineInsurance() override;

    DataSet *ADO_List;
    TMyDBGrid *MyDBGrid_ListInsurance;
    TMyEdit *MyEdit_NameInsurance;
    TMyEdit *MyEdit_WorkPlaceNO;
    QComboBox *DBLookupComboBox_IndexKind;
    QLabel *Label_IndexKind;
    QAction *AclSelectInsuranceType;
    QComboBox *ComboBox_TypeInsurance;
    QAction *AclTable;
    QAction *AclDefineArm;
    QAction *AclBaseInfo;
    QAction *AclCancelCopy;
    QToolButton *btn_Copy_Paste;
    int vCodeInsurance = 0;
    QString vInsurerTitle; // the coding type's title, the insurer kind's caption
    // The year and kind of the table copied, while the button pastes.
    QString Copy_Year;
    int Copy_InsuranceCode = 0;

    void pCopyPaste();

protected:
    void AclFetchExecute() override;
    void AclClearExecute() override;
    void AclEditExecute() override;
    bool fErrorInsert() override;
    bool fInUse() override;
    void pSave() override;
    void pDelete() override;
    QVariantList fSavedKey() const override;
    void pDone(Verb verb) override;

private:
    void pShowItems();
    void pSelectInsuranceType();
    template <class Window> void pOpen();
};
