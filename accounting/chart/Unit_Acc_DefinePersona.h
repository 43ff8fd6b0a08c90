#pragma once

// Persons, the detail accounts of kind 2 (customers, suppliers, staff, every counterparty). Keys come from
// the one key series of every detail account; a person used anywhere is not deleted, and keeps its code and
// names unless the right to change titles unlocks the names. After a save the person can be made into a
// customer, a sale intermediary and an employee in one server call.

#include "data/DataSet.h"
#include "forms/FormBase.h"

// The right to make a person, which the pickers' «افزودن آیتم جدید به لیست» of this window asks.
static constexpr int RightNewPersona = 416;

class QCheckBox;
class QComboBox;
class QGroupBox;
class QRadioButton;
class TMyDBGrid;
class TMyEdit;
class TaxLists;

class TForm_Acc_DefinePersona : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Acc_DefinePersona(QWidget *parent = nullptr);
    ~TForm_Acc_DefinePersona() override;

    DataSet *ADO_DefinePersona;
    TMyDBGrid *MyDBGrid_ListPersona;
    TMyEdit *MyEdit_CodePersona;
    TMyEdit *MyEdit_Caption;
    TMyEdit *MyEdit_NamePersona;
    TMyEdit *MyEdit_FamilyPersona;
    TMyEdit *MyEdit_NationalCode;
    TMyEdit *MyEdit_CodeEconomic;
    TMyEdit *MyEdit_Tel;
    TMyEdit *MyEdit_Mobile;
    TMyEdit *MyEdit_EMail;
    TMyEdit *MyEdit_AccountNumber;
    TMyEdit *MyEdit_LatinCaption;
    TMyEdit *MyEdit_LatinNamePersona;
    TMyEdit *MyEdit_LatinFamilyPersona;
    TMyEdit *MyEdit_Address;
    TMyEdit *MyEdit_PostalCode;
    // The person's own detail-account group: its name, with its RecNo carried in vRNGroupFormal.
    TMyEdit *MyEdit_formalType;
    QCheckBox *CheckBox_Active;
    QCheckBox *CheckBox_AsCash;
    QRadioButton *RadioButton_Iranian;
    QRadioButton *RadioButton_Foreign;
    QComboBox *ComboBox_KindPersona;
    TaxLists *Tax;
    // "سایر تعاریف وابسته": define as customer, sale intermediary, personnel (with the personnel panel).
    QGroupBox *GroupBox_OtherEntities;
    QCheckBox *CheckBox_Customer;
    QCheckBox *CheckBox_Seller;
    QCheckBox *CheckBox_Personel;
    QWidget *Panel_Personel;
    TMyEdit *MyEdit_BirthDate;
    TMyEdit *MyEdit_Certificate;
    TMyEdit *MyEdit_CertificateSerial;
    TMyEdit *MyEdit_BirthPlace;
    QCheckBox *CheckBox_Single;
    QRadioButton *RadioButton_Male;
    QRadioButton *RadioButton_Female;

    QAction *AclDeleteSelected;
    QAction *AclSelectGroupFormal;
    QAction *AclExportTo;
    QAction *AclImportFromExcel;
    QAction *AclSelectAll;
    TMyDBGrid *MyDBGrid_Export; // hidden: the exchange layout
    QAction *Acl_Allow_Edit_For_Supporters;

    int vRecNo = 0;
    int vRNGroupFormal = 0;
    // The birth place's key, chosen in the geography window.
    int vBirthPlaceCode = 0;
    // Set by Edit when the person is used: code, title and names stay read-only.
    bool vLockBox = false;

    void AclNewExecute() override;
    void AclEditExecute() override;
    void AclDeleteSelectedExecute();
    void AclSelectGroupFormalExecute();
    // The list in the exchange layout to Excel; the import of a workbook in it (the file dialog's choice,
    // or path), new persons only.
    void AclExportToExecute();
    void AclImportFromExcelExecute();
    bool fImportFile(const QString &path);
    void AclSelectAllExecute();
    void Acl_Allow_Edit_For_SupportersExecute();

    // True when the person vRecNo is used anywhere (with vShow the used-in message is shown); with
    // NotesCount false vouchers in note status do not count. A check that cannot run counts as used.
    bool fErrorChange(bool vShow, bool NotesCount = true);
    // True when another detail account (of kind 2, or of any kind when codes may not repeat) has the code.
    bool fRepeatCode(const QString &CodePersona);
    // True when another detail account of any kind has the name, blanks ignored; with ShowErrMessage the
    // user may save anyway.
    bool fRepeatName(const QString &NamePersona, const QString &FamilyPersona, bool ShowErrMessage);
    bool fCheckPersonel();

protected:
    void AclSearchExecute() override;
    void AclFetchExecute() override;
    void AclClearExecute() override;
    void AclUndoExecute() override;
    bool fErrorInsert() override;
    bool fInUse() override;
    void pSave() override;
    void pDelete() override;
    void pDone(Verb verb) override;
    QVariantList fSavedKey() const override;
    void showEvent(QShowEvent *event) override;

private:
    void pLockPersona();
    void pDefineAsOtherEntities();
    // Ticks the roles the shown person holds, which stay ticked (an untick here removes nothing), and
    // leaves the others free; with no person shown, none is ticked.
    void pShowRoles();
    bool fNewRole(const QCheckBox *role) const;
    void pNationalityChanged();

    QList<const QCheckBox *> vHeldRoles;
};
