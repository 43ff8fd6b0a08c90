#include "holding/Unit_Fin_ShareHolderCompanies.h"

#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Messages.h"

#include <QAction>
#include <QCheckBox>
#include <QFormLayout>
#include <QToolBar>

TForm_Fin_ShareHolderCompanies::TForm_Fin_ShareHolderCompanies(bool DefineParentCompany, QWidget *parent)
    : TForm_Fin_Record("Form_Fin_ShareHolderCompanies",
                       DefineParentCompany ? QStringLiteral("شرکتهای اصلی")
                                           : QStringLiteral("شرکتهاي سهامدار"),
                       QStringLiteral("Fin.Tbl_ShareHolderCompanies"), DefineParentCompany ? 5002 : 5050,
                       DefineParentCompany ? 5003 : 5051, DefineParentCompany ? 5004 : 5052, parent),
      LocalDefineParentCompany(DefineParentCompany)
{
    const auto edit = [this](const char *name, int length) {
        auto *e = new TMyEdit(this);
        e->setObjectName(QLatin1String(name));
        e->setMaxLength(length);
        return e;
    };
    MyEdit_CompanyName = edit("MyEdit_CompanyName", 250);
    MyEdit_Address = edit("MyEdit_Address", 800);
    MyEdit_PhoneNumbers = edit("MyEdit_PhoneNumbers", 500);
    CheckBox_isParentCompany = new QCheckBox(QStringLiteral("شرکت اصلي"), this);
    CheckBox_isParentCompany->setObjectName(QStringLiteral("CheckBox_isParentCompany"));
    ComboBox_Month = new QComboBox(this);
    ComboBox_Month->setObjectName(QStringLiteral("ComboBox_Month"));
    ComboBox_Month->addItems(fFinMonthNames());
    vFieldsLayout->addRow(QStringLiteral("نام شرکت :"), MyEdit_CompanyName);
    vFieldsLayout->addRow(QStringLiteral("نشاني :"), MyEdit_Address);
    vFieldsLayout->addRow(QStringLiteral("شماره تماس :"), MyEdit_PhoneNumbers);
    vFieldsLayout->addRow(QStringLiteral("ماه شروع سال مالي"), ComboBox_Month);
    vFieldsLayout->addRow(QString(), CheckBox_isParentCompany);
    vFields.bindText(MyEdit_CompanyName, QStringLiteral("CompanyName"));
    vFields.bindText(MyEdit_Address, QStringLiteral("Address"));
    vFields.bindText(MyEdit_PhoneNumbers, QStringLiteral("PhoneNumbers"));
    vFields.bindList(ComboBox_Month, QStringLiteral("StartFiscalYearMonth"), 1, QVariant());
    // In the main companies' mode every row saved is a main company.
    vFields.bindSwitch(CheckBox_isParentCompany, QStringLiteral("isParentCompany"),
                       DefineParentCompany ? QVariant(true) : QVariant(false));
    CheckBox_isParentCompany->setVisible(!DefineParentCompany);
    vKeptFields = {MyEdit_CompanyName};
    if (!DefineParentCompany) {
        AclPersons = fAddAction("AclPersons", QStringLiteral("نمايندگان شرکت"), [this] {
            if (fEditing() || ADO_List->isEmpty()) return;
            if (fAccessDenied(QStringLiteral("نمایندگان"), RightRepresentatives)) return;
            TForm_Fin_ShareHolderPersons::ShowForm(fRecNo());
        });
        vToolBar->insertAction(AclExit, AclPersons);
    }
    ComboBox_Month->setCurrentIndex(0);
    pReadList();
    pAddGrid({{QStringLiteral("CompanyName"), QStringLiteral("نام شرکت سهامدار")},
              {QStringLiteral("StartFiscalYearMonthName"), QStringLiteral("ماه شروع سال مالي")}});
    pAddListPrint(QStringLiteral("Fin_ShareHolderCompanies"), ADO_List);
    AclSearchExecute();
}

void TForm_Fin_ShareHolderCompanies::ShowForm(bool DefineParentCompany)
{
    TForm_Fin_ShareHolderCompanies form(DefineParentCompany);
    fShowFormModal(form);
}

void TForm_Fin_ShareHolderCompanies::pReadList()
{
    pFinOpenList(fFinShareHolderCompanyList(LocalDefineParentCompany, fFinMonthNames()));
}

void TForm_Fin_ShareHolderCompanies::AclNewExecute()
{
    TForm_Fin_Record::AclNewExecute();
    if (fEditing()) CheckBox_isParentCompany->setChecked(LocalDefineParentCompany);
}

bool TForm_Fin_ShareHolderCompanies::fErrorInsert()
{
    return fMissing(MyEdit_CompanyName, QStringLiteral("نام شرکت")) ||
           fDuplicateName(MyEdit_CompanyName, QStringLiteral("CompanyName"), QStringLiteral("نام شرکت"));
}

bool TForm_Fin_ShareHolderCompanies::fUsed() const
{
    return fFinShareHolderCompanyUsed(fRecNo());
}

bool TForm_Fin_ShareHolderCompanies::fInUse()
{
    if (!fUsed()) return false;
    pMsgNotAllowed(QStringLiteral("حذف"));
    return true;
}

void TForm_Fin_ShareHolderCompanies::pNewRow(DataSet &row)
{
    TForm_Fin_Record::pNewRow(row);
    if (LocalDefineParentCompany) row.setValue(QStringLiteral("isParentCompany"), 1);
}

TForm_Fin_ShareHolderPersons::TForm_Fin_ShareHolderPersons(int RefShareHolderCompany, QWidget *parent)
    : TForm_Fin_Record("Form_Fin_ShareHolderPersons", QStringLiteral("نمايندگان شرکت اصلي در شرکتهاي فرعي"),
                       QStringLiteral("Fin.Tbl_ShareHolderPersons"), 5054, 5055, 5056, parent),
      LocalRefShareHolderCompany(RefShareHolderCompany)
{
    MyEdit_FirstName = new TMyEdit(this);
    MyEdit_FirstName->setObjectName(QStringLiteral("MyEdit_FirstName"));
    MyEdit_FirstName->setMaxLength(25);
    MyEdit_Lastname = new TMyEdit(this);
    MyEdit_Lastname->setObjectName(QStringLiteral("MyEdit_Lastname"));
    MyEdit_Lastname->setMaxLength(30);
    vFieldsLayout->addRow(QStringLiteral("نام :"), MyEdit_FirstName);
    vFieldsLayout->addRow(QStringLiteral("نام خانوادگي :"), MyEdit_Lastname);
    vFields.bindText(MyEdit_FirstName, QStringLiteral("FirstName"));
    vFields.bindText(MyEdit_Lastname, QStringLiteral("Lastname"));
    vKeptFields = {MyEdit_FirstName, MyEdit_Lastname};
    pReadList();
    pAddGrid({{QStringLiteral("FirstName"), QStringLiteral("نام")},
              {QStringLiteral("Lastname"), QStringLiteral("نام خانوادگي")}});
    AclSearchExecute();
}

void TForm_Fin_ShareHolderPersons::ShowForm(int RefShareHolderCompany)
{
    TForm_Fin_ShareHolderPersons form(RefShareHolderCompany);
    fShowFormModal(form);
}

void TForm_Fin_ShareHolderPersons::pReadList()
{
    pFinOpenList(fFinShareHolderPersonList(LocalRefShareHolderCompany));
}

bool TForm_Fin_ShareHolderPersons::fErrorInsert()
{
    if (fMissing(MyEdit_Lastname, QStringLiteral("نام خانوادگی")) ||
        fMissing(MyEdit_FirstName, QStringLiteral("نام")))
        return true;
    const bool taken = fFinShareHolderPersonTaken(LocalRefShareHolderCompany, vNew ? 0 : fRecNo(),
                                                  fFinNoSpaces(MyEdit_Lastname->text()) +
                                                      fFinNoSpaces(MyEdit_FirstName->text()));
    if (!taken) return false;
    pMsgDuplicate(QStringLiteral("نام خانوادگی"));
    fSetFocus(MyEdit_Lastname);
    return true;
}

bool TForm_Fin_ShareHolderPersons::fUsed() const
{
    return fFinShareHolderPersonUsed(fRecNo());
}

bool TForm_Fin_ShareHolderPersons::fInUse()
{
    if (!fUsed()) return false;
    pMsgNotAllowed(QStringLiteral("حذف"));
    return true;
}

void TForm_Fin_ShareHolderPersons::pNewRow(DataSet &row)
{
    TForm_Fin_Record::pNewRow(row);
    row.setValue(QStringLiteral("RefShareHolderCompany"), LocalRefShareHolderCompany);
}
