#pragma once

// The personnel file: the company's persons, each tied to a detail account of a person, with identity
// data, places, pictures, the web password (right 689), the base information with the opening balances,
// and the sub-records on pages of their own. A person is saved and deleted with all of them by one server
// call (dbo.SP_Fee_SavePersonel, dbo.SP_Fee_DeletePersonel), which holds every rule for every writer.
// Menu «معرفي کارکنان» (right 663; new 664, edit 665, delete 666). The places of birth and of issue are
// picked from the company's geography (a birth place chosen is the place of issue too); the countries are
// the places right under the tree's root, and a company with no places is given the delivered tree first
// (pEnsurePlaces). An account's branch is one of its bank's branches (the server refuses another bank's).
// «ضمائم» keeps the person's files (kind 3 of the shared attachments; adding, replacing and removing need
// 665, dbo.Trg_Fee_PersonelAttachment_Rules asks it of every writer). The list prints through
// "Rep_Fee_DefinePersonel" (right 31) and exports as «لیست پرسنل» (right 30). The sub-records stay in the
// window while the person is entered or changed; the web password leaves it only as its Argon2id hash.
// Codes take the module option FeeLenPersonel as the log-in read it; the server pads them the same way.
// Paid at the end of an activity, the opening service years show read-only (dbo.Fun_Fee_OpeningYearsPaid).

#include "data/DataSet.h"
#include "forms/FormBase.h"
#include "forms/Unit_ListPrint.h"

#include <QByteArray>

// The military-service states by the person's IndexDutyState.
const QStringList &fDutyStates();

class QAction;
class QComboBox;
class QLabel;
class QTabWidget;
class QToolBar;
class TFee_SubRecords;
class TMyDBGrid;
class TMyEdit;

class TForm_Fee_DefinePersonel : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Fee_DefinePersonel(QWidget *parent = nullptr);
    ~TForm_Fee_DefinePersonel() override;

    DataSet *ADO_DefinePersonel;
    QComboBox *ComboBox_Filter;
    TMyEdit *MyEdit_PersonelCode;
    QComboBox *ComboBox_PersonelName;
    TMyEdit *MyEdit_NationalCode;
    TMyEdit *MyEdit_Certificate;
    TMyEdit *MyEdit_CertificateSerial;
    TMyEdit *MyEdit_BirthDate;
    QComboBox *ComboBox_BirthPlace;
    QComboBox *ComboBox_EmissionPlace;
    QComboBox *ComboBox_Countery;
    QComboBox *ComboBox_Sex;
    QComboBox *ComboBox_Single;
    QComboBox *ComboBox_Iranian;
    TMyEdit *MyEdit_MachineCode;
    TMyEdit *MyEdit_WebPassword;
    QLabel *Label_WebPassword;
    QLabel *Image_Picture;
    QLabel *Image_Sign;
    // The workbook imports of persons and of their bank accounts.
    QAction *AclImportFromExcel;
    QAction *AclImportAccounts;
    QAction *AclImportRecords;
    QAction *AclImportFormRecords;
    QAction *AclFormsCaller; // the person's personnel forms (right 692)
    QToolBar *ToolBar_Forms; // one of them each
    QAction *AclDocChanges;  // the person's file values that lead to decrees, at a date
    QAction *AclViewScores;  // the person's scores at a date
    QAction *AclViewImage;
    QAction *AclCancelImage;
    QAction *AclViewSign;
    QAction *AclCancelSign;
    // The list's print, preview and design through its template, and its export to a workbook.
    QAction *AclPrintPreview;
    QAction *AclPrintSetup;
    QAction *AclExportTo;
    // The person's attached files (kind 3 of the shared attachments; adding and removing them needs 665).
    QAction *AclAttach;
    // The geography window to pick the places of birth and of issue.
    QAction *AclNameOther; // the persons' list, which can make a person
    QAction *AclBirthPlaceOther;
    QAction *AclEmissionPlaceOther;
    // The bank definitions, to add a bank or branch the accounts page lacks.
    QAction *AclDefineBank;
    QTabWidget *PageControl;
    // Base information.
    QComboBox *ComboBox_DutyState;
    QComboBox *ComboBox_BloodGroup;
    TMyEdit *MyEdit_DVacation;
    TMyEdit *MyEdit_HVacation;
    TMyEdit *MyEdit_MVacation;
    TMyEdit *MyEdit_YearsY;
    TMyEdit *MyEdit_YearsM;
    TMyEdit *MyEdit_YearsD;
    TMyEdit *MyEdit_Years;
    TMyEdit *MyEdit_Tide;
    TMyEdit *MyEdit_TotDaysCurrentYear;
    TMyEdit *MyEdit_TotMonthCurrentYear;
    TMyEdit *MyEdit_TotSumContainTax;
    TMyEdit *MyEdit_TotContainTax;
    TMyEdit *MyEdit_TotVacation;
    TMyEdit *MyEdit_TotYears;
    TFee_SubRecords *Page_Address;
    TFee_SubRecords *Page_Family;
    TFee_SubRecords *Page_WorkHistory;
    TFee_SubRecords *Page_StudyLevel;
    TFee_SubRecords *Page_Account;
    TMyDBGrid *MyDBGrid_DefinePersonel;

    // The code of the person loaded from the list (before any edit).
    QString V_PersonelCode;
    // The picture and signature to be saved (JPEG bytes; empty: none).
    QByteArray vPicture;
    QByteArray vSign;

    // The reason the loaded person is in use (a decree, a loan-fund membership), empty when none.
    QString fPersonelUse() const;
    void pChoosePicture(bool sign, const QString &fileName);
    // A place the geography window chose: a birth place is the place of issue too.
    void pChoosePlace(bool emission, int parent);
    // The bank lists read again (a bank or branch added meanwhile).
    void pReloadBanks();

protected:
    void AclFetchExecute() override;
    void AclClearExecute() override;
    void AclNewExecute() override;
    void AclEditExecute() override;
    bool fErrorInsert() override;
    bool fInUse() override;
    void pSave() override;
    void pDelete() override;
    QVariantList fSavedKey() const override;
    void pDone(Verb verb) override;
    void showEvent(QShowEvent *event) override;
    void AclPrintingExecute() override;

private:
    QString vSavedCode;
    bool vWebRight = false;
    void pShowPictures();
    void pLockPages();
    void pPrint(ListPrint kind);
    void pPickPlace(bool emission);
    void AclNameOtherExecute();
    void pReloadPersons();
};
