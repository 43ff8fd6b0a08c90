#pragma once

// The loan fund's members ("معرفي پرسنل"): a person of the company with a personnel code (unique as a
// number), identity data, relatives and employment records; imported from workbooks as well. A member is
// active while one of its employment records is (the server holds it).
//
// The person is picked from the list or the detail-account picker, one member a person; birth place, place
// of issue and country are the company's geography rows, the places also through the geography picker
// (fPickPlace), a birth place chosen being the place of issue too while none is chosen. The panel holds the
// blood group, education and status (none until chosen, education "زیر دیپلم"). The list shows the places
// by name, the military service and the active record's bank account, filtered by the active state and by
// «پرسنلی که اطلاعات استخدامی آنها وارد شده است» and «پرسنلی که اطلاعات بستگان آنها تعریف شده». The print
// menu names «محاسبه و چاپ کارت مرخصی» and «کارت سنوات خدمت», which print nothing. A relative may link its
// own person («لیست اشخاص», the person's names taken); «فعال» is ticked for a new one. A member still named
// elsewhere is not deleted: «امکان حذف پرسنل وجود ندارد. از اطلاعات پرسنل در عملیات بعدی استفاده شده !».

#include "loanfund/Unit_Loan_Record.h"

class QCheckBox;
class QLabel;

// A person's statuses (Status_Index 0-41), in order.
const QStringList &fLoanMemberStatuses();

class TForm_Loan_DefinePersonnel : public TLoanRecordForm
{
    Q_OBJECT

public:
    explicit TForm_Loan_DefinePersonnel(QWidget *parent = nullptr);

    TMyEdit *MyEdit_PersonelCode;
    QComboBox *ComboBox_Persona;
    QComboBox *ComboBox_ShowList;
    QCheckBox *CheckBox_Employment;
    QCheckBox *CheckBox_Relatives;
    QComboBox *ComboBox_DutyState;
    QAction *AclFamilyForm;
    QAction *AclCompleteInfo;
    QAction *AclImportFromExcel;
    QAction *AclNameOther;
    QAction *AclBirthPlaceOther;
    QAction *AclEmissionPlaceOther;
    QAction *AclViewImage;
    QAction *AclCancelImage;
    QAction *AclViewSign;
    QAction *AclCancelSign;
    QComboBox *ComboBox_BirthPlace;
    QComboBox *ComboBox_EmissionPlace;
    QComboBox *ComboBox_Countery;
    QLabel *Image_Picture;
    QLabel *Image_Sign;
    // The photograph and signature shown (JPEG), kept with the window until saved.
    QByteArray vPicture;
    QByteArray vSign;

    // The next personnel code: the largest of the company plus one, five digits at least.
    static QString fNextCode();
    void AclFamilyFormExecute();
    void AclCompleteInfoExecute();
    void AclImportFromExcelExecute();
    // The person chosen in the detail-account picker, refused when already a member.
    void AclNameOtherExecute();
    // A place picked in the geography window as the birth place (then the place of issue too, while none is
    // chosen) or the place of issue.
    void pChoosePlace(bool emission, int parent);
    // A JPEG file's bytes as the photograph (or the signature); false when none was chosen or it is no image.
    bool fTakeImage(bool sign, const QString &path);

protected:
    void AclNewExecute() override;
    void AclFetchExecute() override;
    void AclClearExecute() override;
    bool fErrorInsert() override;
    QVariantMap fExtraValues() const override;
    QVariant fBoundValue(const QString &column) const override;
    void pDelete() override;
    void pReadPersons();
    // The list read again under its filters.
    void pFilterList();
    void pShowImages();
    void pChooseImage(bool sign);
    void pPickPlace(bool emission);
    void pTakeBirthPlace();
};

// A member's relatives (Index_Relation 0 father ... 7 other; one father).
class TForm_Loan_PersonnelRelatives : public TLoanRecordForm
{
    Q_OBJECT

public:
    TForm_Loan_PersonnelRelatives(int member, const QString &title, QWidget *parent = nullptr);

    QLineEdit *MyEdit_Name;
    QLineEdit *MyEdit_Family;
    QLineEdit *MyEdit_NationalCode;
    QComboBox *ComboBox_Relation;
    // The relative's own person (none: no link).
    QComboBox *ComboBox_Persona;
    QAction *AclPersona;
    // The person picked in "لیست اشخاص"; the names are the person's.
    void AclPersonaExecute();
    void pTakePerson(int person);

protected:
    QVariantMap fExtraValues() const override;
    bool fErrorInsert() override;
    QVariant fBoundValue(const QString &column) const override;
    int vMember;
};

// A member's employment records; one of them at most active (the server holds it).
class TForm_Loan_PersonnelEmployment : public TLoanRecordForm
{
    Q_OBJECT

public:
    TForm_Loan_PersonnelEmployment(int member, const QString &title, QWidget *parent = nullptr);

    // "نوع ورود اطلاعات": new records (0) or the members' statuses only (1).
    QComboBox *ComboBox_ImportMode;
    QComboBox *ComboBox_Province, *ComboBox_City;
    // The post box lists the unit box's unit's posts; its button asks for the unit first.
    QComboBox *ComboBox_Unit, *ComboBox_Post;
    // A city chosen (its geography key) with the place above it as the province.
    void pTakeCity(int city, int province);

protected:
    QVariantMap fExtraValues() const override;
    int vMember;
};
