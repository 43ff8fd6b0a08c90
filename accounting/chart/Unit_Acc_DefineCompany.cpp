#include "chart/Unit_Acc_DefineCompany.h"

#include "chart/Unit_Acc_DefineCompanyData.h"
#include "chart/Unit_Acc_DefineEmployee.h"
#include "chart/Unit_Acc_DetailKindFormData.h"
#include "chart/Unit_Acc_TaxLists.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_ControlUsers.h"
#include "data/Unit_Lookups.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QRadioButton>
#include <QToolBar>

namespace {
TForm_Acc_DetailKind::Texts fCompanyTexts()
{
    TForm_Acc_DetailKind::Texts texts{QStringLiteral("معرفي شرکت ها"),
                                      QStringLiteral("نام موسسه :"),
                                      QStringLiteral("نام موسسه"),
                                      QString(),
                                      QStringLiteral("LatinNameCompany"),
                                      100,
                                      416,
                                      417,
                                      418,
                                      419};
    texts.primaryOnly = true;
    return texts;
}
} // namespace

TForm_Acc_DefineCompany::TForm_Acc_DefineCompany(QWidget *parent)
    : TForm_Acc_DetailKind(fKind(3), fCompanyTexts(), parent)
{
    setObjectName(QStringLiteral("Form_Acc_DefineCompany"));
    auto *second = new QFormLayout;
    auto *third = new QFormLayout;
    vFieldsRow->addLayout(second);
    vFieldsRow->addLayout(third);
    QFormLayout *column = vFieldsLayout;
    auto edit = [this, &column](TMyEdit *&box, const char *name, const char *field, int length,
                                const QString &label) {
        box = new TMyEdit(this);
        box->setObjectName(QLatin1String(name));
        box->setMaxLength(length);
        vFields.bindText(box, QLatin1String(field));
        vTexts << qMakePair(box, QString::fromLatin1(field));
        column->addRow(label, box);
    };
    edit(MyEdit_Caption, "MyEdit_Caption", "Caption", 50, QStringLiteral("عنوان :"));
    edit(MyEdit_NationalCode, "MyEdit_NationalCode", "NationalCode", 11, QStringLiteral("شناسه ملی :"));
    edit(MyEdit_CodeEconomic, "MyEdit_CodeEconomic", "CodeEconomic", 14, QStringLiteral("کد اقتصادی :"));
    edit(MyEdit_RegisterNo, "MyEdit_RegisterNo", "RegisterNo", 50, QStringLiteral("شماره ثبت :"));
    edit(MyEdit_RegisterDate, "MyEdit_RegisterDate", "RegisterDate", 10, QStringLiteral("تاریخ ثبت :"));
    column = second;
    edit(MyEdit_NameSummary, "MyEdit_NameSummary", "NameSummary", 50, QStringLiteral("نام اختصاری :"));
    edit(MyEdit_Tel, "MyEdit_Tel", "Tel", 50, QStringLiteral("تلفن ثابت :"));
    edit(MyEdit_Mobile, "MyEdit_Mobile", "Mobile", 50, QStringLiteral("تلفن همراه :"));
    edit(MyEdit_EMail, "MyEdit_EMail", "EMail", 50, QStringLiteral("ایمیل :"));
    edit(MyEdit_AccountNumber, "MyEdit_AccountNumber", "AccountNumber", 50, QStringLiteral("شماره حساب :"));
    edit(MyEdit_LatinCaption, "MyEdit_LatinCaption", "LatinCaption", 50, QStringLiteral("عنوان لاتين :"));
    edit(MyEdit_Address, "MyEdit_Address", "Address", 300, QStringLiteral("نشانی :"));
    edit(MyEdit_PostalCode, "MyEdit_PostalCode", "PostalCode", 10, QStringLiteral("کد پستی :"));
    MyEdit_EMail->setLayoutDirection(Qt::LeftToRight);
    // An economic code shorter than 12 digits and a national id of other than 11 digits show red.
    const auto mark = [](TMyEdit *box, bool wrong) {
        box->setStyleSheet(wrong ? QStringLiteral("color: red") : QString());
    };
    connect(MyEdit_CodeEconomic, &QLineEdit::textChanged, this,
            [this, mark](const QString &text) { mark(MyEdit_CodeEconomic, text.size() < 12); });
    connect(MyEdit_NationalCode, &QLineEdit::textChanged, this,
            [this, mark](const QString &text) { mark(MyEdit_NationalCode, text.size() != 11); });
    MyEdit_LatinCaption->setLayoutDirection(Qt::LeftToRight);

    ComboBox_TypeCompany = new QComboBox(this);
    ComboBox_TypeCompany->setObjectName(QStringLiteral("ComboBox_TypeCompany"));
    ComboBox_TypeCompany->addItems(fAccCompanyTypes());
    vFields.bindList(ComboBox_TypeCompany, QStringLiteral("TypeCompany"), 0, 1);
    third->addRow(QStringLiteral("نوع موسسه :"), ComboBox_TypeCompany);
    ComboBox_KindPersona = new QComboBox(this);
    ComboBox_KindPersona->setObjectName(QStringLiteral("ComboBox_KindPersona"));
    ComboBox_KindPersona->addItems(TaxLists::fKindPersonaCaptions());
    vFields.bindList(ComboBox_KindPersona, QStringLiteral("KindPersona"), 0, 0);
    third->addRow(QStringLiteral("نوع(خریدار/فروشنده):"), ComboBox_KindPersona);
    Tax = new TaxLists(this, vFields);
    third->addRow(QStringLiteral("نوع شخص:"), Tax->ComboBox_KindId);
    third->addRow(QStringLiteral("طبقه بندی:"), Tax->ComboBox_CategoryId);
    third->addRow(QStringLiteral("استان حوزه مالياتي:"), Tax->ComboBox_Ostan);
    third->addRow(QStringLiteral("حوزه مالياتي:"), Tax->ComboBox_Domain);
    third->addRow(QStringLiteral("استان :"), Tax->ComboBox_TTMSOstan);
    third->addRow(QStringLiteral("شهر :"), Tax->ComboBox_TTMSShahr);

    auto *nationality = new QWidget(this);
    RadioButton_Iranian = new QRadioButton(QStringLiteral("ايراني"), nationality);
    RadioButton_Iranian->setObjectName(QStringLiteral("RadioButton_Iranian"));
    RadioButton_Foreign = new QRadioButton(QStringLiteral("غير ايراني"), nationality);
    RadioButton_Foreign->setObjectName(QStringLiteral("RadioButton_Foreign"));
    auto *nationalityLayout = new QHBoxLayout(nationality);
    nationalityLayout->addWidget(RadioButton_Iranian);
    nationalityLayout->addWidget(RadioButton_Foreign);
    RadioButton_Iranian->setChecked(true);
    second->addRow(QStringLiteral("تابعیت :"), nationality);

    GroupBox_OtherEntities = new QGroupBox(QStringLiteral("سایر تعاریف وابسته"), this);
    CheckBox_Customer = new QCheckBox(QStringLiteral("معرفی به عنوان مشتری"), GroupBox_OtherEntities);
    CheckBox_Customer->setObjectName(QStringLiteral("CheckBox_Customer"));
    CheckBox_Seller = new QCheckBox(QStringLiteral("معرفی به عنوان واسط فروش"), GroupBox_OtherEntities);
    CheckBox_Seller->setObjectName(QStringLiteral("CheckBox_Seller"));
    auto *entities = new QHBoxLayout(GroupBox_OtherEntities);
    entities->addWidget(CheckBox_Customer);
    entities->addWidget(CheckBox_Seller);
    second->addRow(GroupBox_OtherEntities);

    QList<QWidget *> editable;
    for (const auto &[box, column] : std::as_const(vTexts))
        editable << box;
    editable << ComboBox_TypeCompany << ComboBox_KindPersona << RadioButton_Iranian << RadioButton_Foreign
             << Tax->ComboBox_KindId << Tax->ComboBox_CategoryId << Tax->ComboBox_Ostan
             << Tax->ComboBox_Domain;
    addEditControls(editable);
    Tax->pOpen();

    AclShowEmployee = fAddAction("AclShowEmployee", QStringLiteral("معرفي پرسنل شرکت"),
                                 [this] { AclShowEmployeeExecute(); });
    Acl_Allow_Edit_For_Supporters = fAddAction(
        "Acl_Allow_Edit_For_Supporters", QStringLiteral("ویرایش عنوان"),
        [this] { Acl_Allow_Edit_For_SupportersExecute(); }, QKeySequence(Qt::SHIFT | Qt::Key_F12));
    connect(AclEdit, &QAction::enabledChanged, AclShowEmployee, &QAction::setEnabled);
    connect(AclOk, &QAction::enabledChanged, Acl_Allow_Edit_For_Supporters, &QAction::setEnabled);
    connect(AclOk, &QAction::enabledChanged, GroupBox_OtherEntities, [this](bool editing) {
        GroupBox_OtherEntities->setEnabled(editing && Session.CompanyIsPrimary);
    });
    AclFilter = fAddAction("AclFilter", QStringLiteral("جستجوي پيشرفته"), [this] { AclFilterExecute(); });
    connect(AclNew, &QAction::enabledChanged, AclFilter, &QAction::setEnabled);
    vToolBar->addActions({AclShowEmployee, AclFilter});
    MyDBGrid_List->setMinimumHeight(120);
    // The shared window showed the first row before this form's own fields existed.
    AclSearchExecute();
}

void TForm_Acc_DefineCompany::AclFetchExecute()
{
    TForm_Acc_DetailKind::AclFetchExecute();
    const QVariant nationality = ADO_List->value(QStringLiteral("Nationality"));
    (nationality.isNull() || nationality.toInt() != 0 ? RadioButton_Iranian : RadioButton_Foreign)
        ->setChecked(true);
    Tax->pShowDomain(ADO_List->value(QStringLiteral("RefDomain")).toInt());
    // The boxes show what the company already is, so a save never carries another row's choice.
    CheckBox_Customer->setChecked(fAccCompanyIsCustomer(vRecNo));
    CheckBox_Seller->setChecked(fAccCompanyIsSeller(vRecNo));
}

void TForm_Acc_DefineCompany::AclClearExecute()
{
    TForm_Acc_DetailKind::AclClearExecute();
    Tax->pShowDomain(0);
    RadioButton_Iranian->setChecked(true);
    CheckBox_Customer->setChecked(false);
    CheckBox_Seller->setChecked(false);
}

void TForm_Acc_DefineCompany::AclNewExecute()
{
    if (fNotPrimary() || fVerbDenied(Verb::New)) return;
    // The new company goes into the group of the row that was current, numbered among its members.
    const int group = vGroup;
    TForm_Acc_DetailKind::AclNewExecute();
    if (!fEditing()) return;
    CheckBox_Customer->setChecked(false);
    CheckBox_Seller->setChecked(false);
    if (group == 0) return;
    vGroup = group;
    MyEdit_Code->setText(fProposedCode(vKind, group));
}

bool TForm_Acc_DefineCompany::fErrorOwn()
{
    auto refuse = [](QWidget *control) {
        fSetFocus(control);
        return true;
    };
    MyEdit_Caption->setText(MyEdit_Caption->text().trimmed());
    if (MyEdit_Caption->text().isEmpty()) {
        pMsgEnter(QStringLiteral("عنوان"));
        return refuse(MyEdit_Caption);
    }
    if (!Session.AccCheckNationalCode) return false;
    const QString nationalCode = MyEdit_NationalCode->text().trimmed();
    if (RadioButton_Iranian->isChecked()) {
        if (!fCheckNationalCode(2, nationalCode, true)) {
            pMsgError(QStringLiteral("شناسه ملی وارد شده صحیح نمی باشد"));
            return refuse(MyEdit_NationalCode);
        }
        if (fAccCompanyNationalCodeHeld(nationalCode, vNew ? 0 : vRecNo)) {
            pMsgDuplicate(QStringLiteral("شناسه ملی"));
            return refuse(MyEdit_NationalCode);
        }
    }
    if (!fCheckPostalCode(MyEdit_PostalCode->text().trimmed(), true)) {
        pMsgError(QStringLiteral("کد پستی وارد شده صحیح نمی باشد"));
        return refuse(MyEdit_PostalCode);
    }
    return false;
}

void TForm_Acc_DefineCompany::pOwnValues(QStringList &columns, QVariantList &values) const
{
    for (const auto &[box, column] : vTexts) {
        columns << column;
        values << box->text().trimmed();
    }
    columns << QStringLiteral("TypeCompany") << QStringLiteral("KindPersona")
            << QStringLiteral("Nationality");
    values << qMax(0, ComboBox_TypeCompany->currentIndex()) << qMax(0, ComboBox_KindPersona->currentIndex())
           << (RadioButton_Iranian->isChecked() ? 1 : 0);
    Tax->pValues(columns, values);
}

void TForm_Acc_DefineCompany::pApplyLockBox()
{
    TForm_Acc_DetailKind::pApplyLockBox();
    MyEdit_Caption->setReadOnly(vLockBox);
}

void TForm_Acc_DefineCompany::CADO_DefineCampany(const QList<QPair<QString, QString>> &filter)
{
    // The list's own statement, without an earlier search.
    SqlStatement condition;
    condition.sql = fEmployeeCondition(QStringLiteral("Tbl_Acc_DefineEmployee"), filter, condition.values);
    const SqlStatement rows = fAccDetailKindRows(vKind, TForm_Acc_DetailKind::vTexts.group, condition);
    ADO_List->close();
    ADO_List->setSql(rows.sql, rows.values);
    ADO_List->open();
    AclSearchExecute();
}

void TForm_Acc_DefineCompany::AclFilterExecute()
{
    if (fEditing() || !fEmployeeSearchDialog(this, vEmployeeFilter)) return;
    CADO_DefineCampany(vEmployeeFilter);
}

void TForm_Acc_DefineCompany::Acl_Allow_Edit_For_SupportersExecute()
{
    if (!fEditing() || fAccessDenied(QStringLiteral("ویرایش عنوان"), 36)) return;
    MyEdit_Caption->setReadOnly(false);
    MyEdit_Name->setReadOnly(false);
}

// After a save or delete that went through: the log line, then the sale links, which never undo the save.
void TForm_Acc_DefineCompany::pDone(Verb verb)
{
    pControlUsers(this, fDoneOperation(verb), vRecNo, MyEdit_Code->text(), MyEdit_Name->text(), QString());
    if (verb == Verb::Delete || (!CheckBox_Customer->isChecked() && !CheckBox_Seller->isChecked())) return;
    try {
        pAccCompanyAsOtherEntities(vRecNo, CheckBox_Customer->isChecked(), CheckBox_Seller->isChecked());
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
}

void TForm_Acc_DefineCompany::AclShowEmployeeExecute()
{
    if (ADO_List->isEmpty() || fEditing()) return;
    TForm_Acc_DefineEmployee employees(this);
    employees.pManagerForm(vRecNo, MyEdit_Name->text());
    fShowFormModal(employees);
}
