#include "chart/Unit_Acc_DefinePersona.h"
#include "chart/Unit_Acc_DefinePersonaData.h"
#include "chart/Unit_Acc_FormalKinds.h"
#include "chart/Unit_Acc_TaxLists.h"

#include "chart/Unit_Acc_ExcelFormals.h"
#include "chart/Unit_Acc_ExchangeForms.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/DataSet.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_ControlUsers.h"
#include "data/Unit_DataSetHelpers.h"
#include "data/Unit_Lookups.h"
#include "data/Unit_RecordVersion.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"
#include "definitions/Unit_Main_Geography.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_FileDialogs.h"
#include "forms/Unit_ListPrint.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "session/Unit_Main_CheckGrid.h"
#include "text/Unit_SolarDate.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QProgressBar>
#include <QRadioButton>
#include <QScopeGuard>
#include <QToolBar>
#include <memory>

namespace {
const QString PersonaTable = QStringLiteral("[dbo].[Tbl_Acc_DefinePersona]");
const QString CodeWord = QStringLiteral("کد تفضیلی");
constexpr int KindPersona = 2;

int fLenPersona()
{
    return Session.AccLenKind[KindPersona];
}

TMyEdit *fEdit(QWidget *parent, const char *name, int maxLength)
{
    auto *edit = new TMyEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setMaxLength(maxLength);
    return edit;
}

} // namespace

TForm_Acc_DefinePersona::TForm_Acc_DefinePersona(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Acc_DefinePersona"));
    setWindowTitle(QStringLiteral("معرفي اشخاص"));
    setLayoutDirection(Qt::RightToLeft);
    vKeyTable = QStringLiteral("View_Acc_ListFormal");
    vKeyFields = {QStringLiteral("RecNo")};
    pSetRight(Verb::New, RightNewPersona, QStringLiteral("ايجاد"));
    pSetRight(Verb::Edit, 417, QStringLiteral("ويرايش"));
    pSetRight(Verb::Delete, 418, QStringLiteral("حذف"));

    ADO_DefinePersona = new DataSet(this);
    const SqlStatement rows = fAccPersonaRows();
    ADO_DefinePersona->setSql(rows.sql, rows.values);
    ADO_DefinePersona->open();
    pUniqueTable(*ADO_DefinePersona, QStringLiteral("Tbl_Acc_DefinePersona"));
    pUpdateCriteriaKey(*ADO_DefinePersona);

    MyEdit_CodePersona = fEdit(this, "MyEdit_CodePersona", std::max(1, fLenPersona()));
    MyEdit_CodePersona->SetEditMode(edDigit);
    MyEdit_Caption = fEdit(this, "MyEdit_Caption", 50);
    MyEdit_NamePersona = fEdit(this, "MyEdit_NamePersona", 50);
    MyEdit_FamilyPersona = fEdit(this, "MyEdit_FamilyPersona", 50);
    MyEdit_NationalCode = fEdit(this, "MyEdit_NationalCode", 10);
    MyEdit_CodeEconomic = fEdit(this, "MyEdit_CodeEconomic", 14);
    MyEdit_CodeEconomic->SetEditMode(edDigit);
    MyEdit_Tel = fEdit(this, "MyEdit_Tel", 50);
    MyEdit_Mobile = fEdit(this, "MyEdit_Mobile", 50);
    MyEdit_EMail = fEdit(this, "MyEdit_EMail", 50);
    MyEdit_AccountNumber = fEdit(this, "MyEdit_AccountNumber", 50);
    MyEdit_LatinCaption = fEdit(this, "MyEdit_LatinCaption", 50);
    MyEdit_LatinNamePersona = fEdit(this, "MyEdit_LatinNamePersona", 50);
    MyEdit_LatinFamilyPersona = fEdit(this, "MyEdit_LatinFamilyPersona", 50);
    for (TMyEdit *latin :
         {MyEdit_EMail, MyEdit_LatinCaption, MyEdit_LatinNamePersona, MyEdit_LatinFamilyPersona})
        latin->SetEnterLanguage(TLanguage::EN);
    MyEdit_Address = fEdit(this, "MyEdit_Address", 300);
    MyEdit_PostalCode = fEdit(this, "MyEdit_PostalCode", 10);
    MyEdit_PostalCode->SetEditMode(edDigit);
    MyEdit_formalType = fEdit(this, "MyEdit_formalType", 100);
    MyEdit_formalType->setReadOnly(true);
    CheckBox_Active = new QCheckBox(QStringLiteral("فعال"), this);
    CheckBox_Active->setObjectName(QStringLiteral("CheckBox_Active"));
    CheckBox_AsCash = new QCheckBox(QStringLiteral("واسط صندوق"), this);
    CheckBox_AsCash->setObjectName(QStringLiteral("CheckBox_AsCash"));
    RadioButton_Iranian = new QRadioButton(QStringLiteral("ايراني"), this);
    RadioButton_Iranian->setObjectName(QStringLiteral("RadioButton_Iranian"));
    RadioButton_Foreign = new QRadioButton(QStringLiteral("غير ايراني"), this);
    RadioButton_Foreign->setObjectName(QStringLiteral("RadioButton_Foreign"));
    ComboBox_KindPersona = new QComboBox(this);
    ComboBox_KindPersona->setObjectName(QStringLiteral("ComboBox_KindPersona"));
    ComboBox_KindPersona->addItems(TaxLists::fKindPersonaCaptions());
    Tax = new TaxLists(this, vFields);

    GroupBox_OtherEntities = new QGroupBox(QStringLiteral("سایر تعاریف وابسته"), this);
    CheckBox_Customer = new QCheckBox(QStringLiteral("معرفی به عنوان مشتری"), GroupBox_OtherEntities);
    CheckBox_Customer->setObjectName(QStringLiteral("CheckBox_Customer"));
    CheckBox_Seller = new QCheckBox(QStringLiteral("معرفی به عنوان واسط فروش"), GroupBox_OtherEntities);
    CheckBox_Seller->setObjectName(QStringLiteral("CheckBox_Seller"));
    CheckBox_Personel = new QCheckBox(QStringLiteral("معرفی به عنوان پرسنل"), GroupBox_OtherEntities);
    CheckBox_Personel->setObjectName(QStringLiteral("CheckBox_Personel"));
    Panel_Personel = new QWidget(GroupBox_OtherEntities);
    MyEdit_BirthDate = fEdit(Panel_Personel, "MyEdit_BirthDate", 10);
    MyEdit_BirthDate->SetEditMode(edShamsiDate);
    MyEdit_Certificate = fEdit(Panel_Personel, "MyEdit_Certificate", 20);
    MyEdit_Certificate->SetEditMode(edDigit);
    MyEdit_CertificateSerial = fEdit(Panel_Personel, "MyEdit_CertificateSerial", 20);
    MyEdit_BirthPlace = fEdit(Panel_Personel, "MyEdit_BirthPlace", 20);
    MyEdit_BirthPlace->setReadOnly(true);
    CheckBox_Single = new QCheckBox(QStringLiteral("مجرد"), Panel_Personel);
    CheckBox_Single->setChecked(true);
    RadioButton_Male = new QRadioButton(QStringLiteral("مرد"), Panel_Personel);
    RadioButton_Male->setChecked(true);
    RadioButton_Female = new QRadioButton(QStringLiteral("زن"), Panel_Personel);
    auto *birthPlacePicker = new QToolBar(Panel_Personel);
    birthPlacePicker->addAction(QStringLiteral("..."), this, [this] {
        if (const PickedPlace place = fPickPlace(this); place.key) {
            MyEdit_BirthPlace->setText(place.name);
            vBirthPlaceCode = place.key;
        }
    });
    auto *personelLayout = new QFormLayout(Panel_Personel);
    personelLayout->addRow(QStringLiteral("تاریخ تولد :"), MyEdit_BirthDate);
    personelLayout->addRow(QStringLiteral("شماره شناسنامه :"), MyEdit_Certificate);
    personelLayout->addRow(QStringLiteral("سریال شناسنامه :"), MyEdit_CertificateSerial);
    auto *birthRow = new QHBoxLayout;
    birthRow->addWidget(MyEdit_BirthPlace);
    birthRow->addWidget(birthPlacePicker);
    personelLayout->addRow(QStringLiteral("محل تولد :"), birthRow);
    auto *personRow = new QHBoxLayout;
    personRow->addWidget(CheckBox_Single);
    personRow->addWidget(RadioButton_Male);
    personRow->addWidget(RadioButton_Female);
    personelLayout->addRow(personRow);
    // The panel keeps its room while hidden, so that ticking the personnel role moves no other field.
    QSizePolicy keepRoom = Panel_Personel->sizePolicy();
    keepRoom.setRetainSizeWhenHidden(true);
    Panel_Personel->setSizePolicy(keepRoom);
    Panel_Personel->hide();
    // Only a new personnel role asks for these.
    connect(CheckBox_Personel, &QCheckBox::toggled, this,
            [this] { Panel_Personel->setVisible(fNewRole(CheckBox_Personel)); });
    auto *otherLayout = new QVBoxLayout(GroupBox_OtherEntities);
    for (QWidget *w :
         {static_cast<QWidget *>(CheckBox_Customer), static_cast<QWidget *>(CheckBox_Seller),
          static_cast<QWidget *>(CheckBox_Personel), static_cast<QWidget *>(CheckBox_AsCash), Panel_Personel})
        otherLayout->addWidget(w);

    AclDeleteSelected = fAddAction("AclDeleteSelected", QStringLiteral("حذف انتخاب شده ها"),
                                   [this] { AclDeleteSelectedExecute(); });
    AclSelectGroupFormal = fAddAction("AclSelectGroupFormal", QStringLiteral("گروه تفضیلی"),
                                      [this] { AclSelectGroupFormalExecute(); });
    Acl_Allow_Edit_For_Supporters = fAddAction(
        "Acl_Allow_Edit_For_Supporters", QStringLiteral("ویرایش عنوان"),
        [this] { Acl_Allow_Edit_For_SupportersExecute(); }, QKeySequence(Qt::SHIFT | Qt::Key_F12));

    vFields.bindText(MyEdit_CodePersona, QStringLiteral("CodePersona"));
    vFields.bindText(MyEdit_Caption, QStringLiteral("Caption"));
    vFields.bindText(MyEdit_NamePersona, QStringLiteral("NamePersona"));
    vFields.bindText(MyEdit_FamilyPersona, QStringLiteral("FamilyPersona"));
    vFields.bindText(MyEdit_NationalCode, QStringLiteral("NationalCode"));
    vFields.bindText(MyEdit_CodeEconomic, QStringLiteral("CodeEconomic"));
    vFields.bindText(MyEdit_Tel, QStringLiteral("Tel"));
    vFields.bindText(MyEdit_AccountNumber, QStringLiteral("AccountNumber"));
    vFields.bindText(MyEdit_Mobile, QStringLiteral("Mobile"));
    vFields.bindText(MyEdit_EMail, QStringLiteral("EMail"));
    vFields.bindText(MyEdit_LatinCaption, QStringLiteral("LatinCaption"));
    vFields.bindText(MyEdit_LatinNamePersona, QStringLiteral("LatinNamePersona"));
    vFields.bindText(MyEdit_LatinFamilyPersona, QStringLiteral("LatinFamilyPersona"));
    vFields.bindText(MyEdit_Address, QStringLiteral("Address"));
    vFields.bindText(MyEdit_PostalCode, QStringLiteral("PostalCode"));
    vFields.bindSwitch(CheckBox_Active, QStringLiteral("Active"), true);
    vFields.bindSwitch(CheckBox_AsCash, QStringLiteral("AsCash"), false);
    vFields.bindList(ComboBox_KindPersona, QStringLiteral("KindPersona"), 0, 0);

    // The name and the typed title under the names the detail-account pickers give them, so that a
    // person reads alike in the list and wherever it is chosen (its title field is "عنوان" too).
    MyDBGrid_ListPersona = fListGrid(ADO_DefinePersona,
                                     {{QStringLiteral("CodePersona"), QStringLiteral("کد تفصيلي")},
                                      {QStringLiteral("NameAndFamily"), QStringLiteral("نام تفصیلی")},
                                      {QStringLiteral("Caption"), QStringLiteral("عنوان")},
                                      {QStringLiteral("SActive"), QStringLiteral("وضعيت")}},
                                     this);
    MyDBGrid_ListPersona->setObjectName(QStringLiteral("MyDBGrid_ListPersona"));
    MyDBGrid_ListPersona->SetOptions(MyDBGrid_ListPersona->Options() | dgMultiSelect);
    MyDBGrid_Export = fListGrid(ADO_DefinePersona, fExchangeColumns(fKind(2)), this);
    MyDBGrid_Export->setObjectName(QStringLiteral("MyDBGrid_Export"));
    MyDBGrid_Export->hide();
    AclExportTo =
        fAddAction("AclExportTo", QStringLiteral("خروجي به اکسل"), [this] { AclExportToExecute(); });
    AclImportFromExcel = fAddAction("AclImportFromExcel", QStringLiteral("ورودي از اکسل"),
                                    [this] { AclImportFromExcelExecute(); });
    AclImportFromExcel->setVisible(Session.CompanyIsPrimary);
    AclSelectAll = fAddAction(
        "AclSelectAll", QStringLiteral("انتخاب همه"), [this] { AclSelectAllExecute(); },
        QKeySequence(Qt::CTRL | Qt::Key_A));
    for (QAction *browse : {AclExportTo, AclImportFromExcel, AclSelectAll})
        connect(AclNew, &QAction::enabledChanged, browse, &QAction::setEnabled);

    auto *toolBar = new QToolBar(this);
    toolBar->addActions({AclOk, AclDelete, AclDeleteSelected, AclEdit, AclUndo, AclNew, AclFirst, AclBack,
                         AclNext, AclLast, AclSelectGroupFormal, AclExit});
    toolBar->addActions(fListPrintActions(
        this, [] { return QStringLiteral("Rep_Acc_DefinePersona"); }, ADO_DefinePersona, AclPrinting));
    for (const bool send : {true, false}) {
        QAction *action = fAddAction(
            send ? "AclExportData" : "AclImportData",
            send ? QStringLiteral("ارسال اطلاعات") : QStringLiteral("دريافت اطلاعات"), [this, send] {
                pOpenExchangeForm(this, QStringLiteral("DefinePersona"), send);
                pReadList();
            });
        action->setVisible(send ? fTransferMaster() : fTransferBranch());
        toolBar->addAction(action);
    }
    auto *nationality = new QHBoxLayout;
    nationality->addWidget(RadioButton_Iranian);
    nationality->addWidget(RadioButton_Foreign);
    nationality->addWidget(CheckBox_Active);
    // Three columns of fields, so that the list below keeps a few rows in sight on a 768-pixel screen.
    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("کد تفضیلی :"), MyEdit_CodePersona);
    fields->addRow(QStringLiteral("عنوان :"), MyEdit_Caption);
    fields->addRow(QStringLiteral("نام :"), MyEdit_NamePersona);
    fields->addRow(QStringLiteral("نام خانوادگی :"), MyEdit_FamilyPersona);
    fields->addRow(QStringLiteral("ملیت :"), nationality);
    fields->addRow(QStringLiteral("کد ملی :"), MyEdit_NationalCode);
    fields->addRow(QStringLiteral("کد اقتصادی :"), MyEdit_CodeEconomic);
    fields->addRow(QStringLiteral("گروه تفضیلی :"), MyEdit_formalType);
    auto *more = new QFormLayout;
    more->addRow(QStringLiteral("تلفن :"), MyEdit_Tel);
    more->addRow(QStringLiteral("موبایل :"), MyEdit_Mobile);
    more->addRow(QStringLiteral("پست الکترونیک :"), MyEdit_EMail);
    more->addRow(QStringLiteral("شماره حساب :"), MyEdit_AccountNumber);
    more->addRow(QStringLiteral("عنوان لاتین :"), MyEdit_LatinCaption);
    more->addRow(QStringLiteral("نام لاتین :"), MyEdit_LatinNamePersona);
    more->addRow(QStringLiteral("نام خانوادگی لاتین :"), MyEdit_LatinFamilyPersona);
    more->addRow(QStringLiteral("آدرس :"), MyEdit_Address);
    more->addRow(QStringLiteral("کد پستی :"), MyEdit_PostalCode);
    auto *tax = new QFormLayout;
    tax->addRow(QStringLiteral("نوع مودی :"), ComboBox_KindPersona);
    tax->addRow(QStringLiteral("نوع شخص :"), Tax->ComboBox_KindId);
    tax->addRow(QStringLiteral("طبقه بندی :"), Tax->ComboBox_CategoryId);
    tax->addRow(QStringLiteral("استان :"), Tax->ComboBox_Ostan);
    tax->addRow(QStringLiteral("حوزه مالیاتی :"), Tax->ComboBox_Domain);
    tax->addRow(QStringLiteral("استان سامانه مودیان :"), Tax->ComboBox_TTMSOstan);
    tax->addRow(QStringLiteral("شهر سامانه مودیان :"), Tax->ComboBox_TTMSShahr);
    auto *columns = new QHBoxLayout;
    columns->addLayout(fields);
    columns->addLayout(more);
    columns->addLayout(tax);
    columns->addWidget(GroupBox_OtherEntities);
    // The list's own actions above it, so the title bar keeps the window's width.
    auto *listBar = new QToolBar(this);
    listBar->addActions({AclExportTo, AclImportFromExcel, AclSelectAll});
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addLayout(columns);
    layout->addWidget(listBar);
    layout->addWidget(MyDBGrid_ListPersona, 1);

    addEditControls({MyEdit_CodePersona,
                     MyEdit_Caption,
                     MyEdit_NamePersona,
                     MyEdit_FamilyPersona,
                     MyEdit_NationalCode,
                     MyEdit_CodeEconomic,
                     MyEdit_Tel,
                     MyEdit_AccountNumber,
                     MyEdit_Mobile,
                     MyEdit_EMail,
                     MyEdit_LatinCaption,
                     MyEdit_LatinNamePersona,
                     MyEdit_LatinFamilyPersona,
                     MyEdit_Address,
                     MyEdit_PostalCode,
                     CheckBox_Active,
                     RadioButton_Iranian,
                     RadioButton_Foreign,
                     ComboBox_KindPersona,
                     Tax->ComboBox_KindId,
                     Tax->ComboBox_CategoryId,
                     Tax->ComboBox_Ostan,
                     Tax->ComboBox_Domain,
                     Tax->ComboBox_TTMSOstan,
                     Tax->ComboBox_TTMSShahr});
    addBrowseControls({MyDBGrid_ListPersona});
    connect(RadioButton_Iranian, &QRadioButton::toggled, this, [this] { pNationalityChanged(); });
    // Only users with right 419 see the active box at all.
    CheckBox_Active->setVisible(!fAccessDenied(QString(), 419));
    Tax->pOpen();
    setDataSet(ADO_DefinePersona);
    resize(1340, 700);
}

TForm_Acc_DefinePersona::~TForm_Acc_DefinePersona()
{
    setDataSet(nullptr);
}

void TForm_Acc_DefinePersona::showEvent(QShowEvent *event)
{
    TFormBase::showEvent(event);
    fSetFocus(MyDBGrid_ListPersona);
}

void TForm_Acc_DefinePersona::pNationalityChanged()
{
    MyEdit_NationalCode->setMaxLength(RadioButton_Iranian->isChecked() ? 10 : 12);
}

void TForm_Acc_DefinePersona::AclSearchExecute()
{
    TFormBase::AclSearchExecute();
    pLockPersona();
}

// What browse and edit mode of the base leave to this form: the kept code and names of a used person,
// and what only a primary company may do.
void TForm_Acc_DefinePersona::pLockPersona()
{
    const bool browse = !fEditing();
    const bool hasRow = !ADO_DefinePersona->isEmpty();
    if (!browse && vLockBox) {
        for (TMyEdit *kept : {MyEdit_CodePersona, MyEdit_Caption, MyEdit_NamePersona, MyEdit_FamilyPersona})
            kept->setReadOnly(true);
    }
    AclNew->setEnabled(browse && Session.CompanyIsPrimary);
    AclDelete->setEnabled(browse && hasRow && Session.CompanyIsPrimary);
    AclDeleteSelected->setEnabled(browse && hasRow && Session.CompanyIsPrimary);
    AclSelectGroupFormal->setEnabled(browse && hasRow);
    Acl_Allow_Edit_For_Supporters->setEnabled(!browse);
    GroupBox_OtherEntities->setEnabled(!browse && Session.CompanyIsPrimary);
    vLockBox = false;
}

void TForm_Acc_DefinePersona::AclFetchExecute()
{
    TFormBase::AclFetchExecute();
    vRecNo = ADO_DefinePersona->value(QStringLiteral("RecNo")).toInt();
    vRNGroupFormal = ADO_DefinePersona->value(QStringLiteral("RNGroupFormal")).toInt();
    MyEdit_formalType->setText(ADO_DefinePersona->asString(QStringLiteral("NameGroup")));
    const QVariant nationality = ADO_DefinePersona->value(QStringLiteral("Nationality"));
    (nationality.isNull() || nationality.toInt() != 0 ? RadioButton_Iranian : RadioButton_Foreign)
        ->setChecked(true);
    Tax->pShowDomain(ADO_DefinePersona->value(QStringLiteral("RefDomain")).toInt());
    pShowRoles();
}

void TForm_Acc_DefinePersona::AclClearExecute()
{
    TFormBase::AclClearExecute();
    vRecNo = 0;
    Tax->pShowDomain(0);
    RadioButton_Iranian->setChecked(true);
    pShowRoles();
}

void TForm_Acc_DefinePersona::AclNewExecute()
{
    if (!Session.CompanyIsPrimary) return;
    TFormBase::AclNewExecute();
    if (!fEditing()) return;
    // A new person is filed into no group: the group of the row shown before is not the user's choice.
    vRNGroupFormal = 0;
    MyEdit_formalType->clear();
    MyEdit_CodePersona->setText(fProposedCode(*fFormalKind(KindPersona)));
    pLockPersona();
    fSetFocus(MyEdit_CodePersona);
}

void TForm_Acc_DefinePersona::AclEditExecute()
{
    if (ADO_DefinePersona->isEmpty()) return;
    TFormBase::AclEditExecute();
    if (!fEditing()) return;
    // Used beyond a note voucher or anywhere else: the code and names stay as they are.
    vLockBox = fErrorChange(false, false);
    pLockPersona();
    fSetFocus(MyEdit_CodePersona);
}

void TForm_Acc_DefinePersona::Acl_Allow_Edit_For_SupportersExecute()
{
    if (!fEditing() || fAccessDenied(QStringLiteral("ویرایش عنوان"), 36)) return;
    for (TMyEdit *name : {MyEdit_Caption, MyEdit_NamePersona, MyEdit_FamilyPersona})
        name->setReadOnly(false);
}

void TForm_Acc_DefinePersona::AclUndoExecute()
{
    TFormBase::AclUndoExecute();
    pShowRoles();
}

bool TForm_Acc_DefinePersona::fErrorChange(bool vShow, bool NotesCount)
{
    bool used = true;
    try {
        used = fAccPersonaInUse(vRecNo, NotesCount);
    } catch (const SqlError &e) {
        // A check that cannot run refuses: a person still in use is never deleted on a failure.
        if (vShow) pMsgSqlError(e);
        return true;
    }
    if (used && vShow) pMsgUsedIn(QStringLiteral(" عملیات بعدی "));
    return used;
}

bool TForm_Acc_DefinePersona::fInUse()
{
    return fErrorChange(true);
}

bool TForm_Acc_DefinePersona::fRepeatCode(const QString &CodePersona)
{
    return fAccPersonaCodeHeld(CodePersona, vRecNo, Session.PreventDuplicateFormalCode);
}

bool TForm_Acc_DefinePersona::fRepeatName(const QString &NamePersona, const QString &FamilyPersona,
                                          bool ShowErrMessage)
{
    const bool repeated = fAccFormalNameHeld(NamePersona + FamilyPersona, vRecNo);
    if (!repeated || !ShowErrMessage) return repeated;
    return fMsgYesNo(QStringLiteral("نام تفضیلی تکرار می باشد.") + QLatin1Char('\r') +
                     QString(8, QLatin1Char(' ')) + QStringLiteral("آیا اطلاعات ذخیره شود؟")) != mrYes;
}

bool TForm_Acc_DefinePersona::fCheckPersonel()
{
    if (!fValidSolarDate(MyEdit_BirthDate->text())) {
        pMsgError(QStringLiteral("تاریخ تولد نامعتبر میباشد ."));
        fSetFocus(MyEdit_BirthDate);
        return false;
    }
    if (MyEdit_Certificate->text().isEmpty()) {
        pMsgEnter(QStringLiteral("شماره شناسنامه "));
        fSetFocus(MyEdit_Certificate);
        return false;
    }
    if (MyEdit_BirthPlace->text().trimmed().isEmpty()) {
        pMsgEnter(QStringLiteral("شهر محل تولد "));
        fSetFocus(MyEdit_BirthPlace);
        return false;
    }
    return true;
}

bool TForm_Acc_DefinePersona::fErrorInsert()
{
    auto refuse = [](QWidget *control) {
        fSetFocus(control);
        return true;
    };
    MyEdit_NamePersona->setText(MyEdit_NamePersona->text().trimmed());
    MyEdit_FamilyPersona->setText(MyEdit_FamilyPersona->text().trimmed());
    const QString code = MyEdit_CodePersona->text();
    const QString nationalCode = MyEdit_NationalCode->text().trimmed();
    const bool iranian = RadioButton_Iranian->isChecked();
    if (code.isEmpty()) {
        pMsgEnter(CodeWord);
        return refuse(MyEdit_CodePersona);
    }
    if (code.length() != fLenPersona()) {
        pMsgDigitFormat(CodeWord + QLatin1Char(' ') + QString::number(fLenPersona()));
        return refuse(MyEdit_CodePersona);
    }
    if (MyEdit_NamePersona->text().isEmpty()) {
        // A title typed alone is taken for a name: say which field the name goes in, and where a company is
        // defined.
        if (!MyEdit_Caption->text().trimmed().isEmpty())
            pMsgError(QStringLiteral("نام شخص در «نام» وارد نشده است؛ «عنوان» پیشوند نام است (مانند آقای یا "
                                     "خانم). شرکت در «شرکت ها» تعریف می شود."));
        else
            pMsgEnter(QStringLiteral("نام شخص"));
        return refuse(MyEdit_NamePersona);
    }
    if (MyEdit_FamilyPersona->text().isEmpty()) {
        pMsgEnter(QStringLiteral("نام خانوادگي شخص"));
        return refuse(MyEdit_FamilyPersona);
    }
    if (fRepeatCode(code)) {
        pMsgDuplicate(CodeWord);
        return refuse(MyEdit_CodePersona);
    }
    if (fRepeatName(MyEdit_NamePersona->text(), MyEdit_FamilyPersona->text(), true))
        return refuse(MyEdit_NamePersona);
    if (Session.AccCheckNationalCode && !fCheckNationalCode(1, nationalCode, iranian)) {
        pMsgError(QStringLiteral("کد ملی وارد شده صحیح نمی باشد"));
        return refuse(MyEdit_NationalCode);
    }
    if (CheckBox_AsCash->isChecked() && fAccOtherCashPersona(vRecNo)) {
        pMsgDuplicate(QStringLiteral("واسط ارزی"));
        return refuse(CheckBox_AsCash);
    }
    if (Session.AccCheckNationalCode && fAccPersonaNationalCodeHeld(nationalCode, vRecNo)) {
        pMsgDuplicate(QStringLiteral("کد ملی"));
        return refuse(MyEdit_NationalCode);
    }
    if (Session.AccCheckNationalCode && !fCheckPostalCode(MyEdit_PostalCode->text(), iranian)) {
        pMsgError(QStringLiteral("کد پستی وارد شده صحیح نمی باشد"));
        return refuse(MyEdit_PostalCode);
    }
    if (iranian && nationalCode.length() > 10) {
        pMsgDigitFormat(QStringLiteral("طول کد ملی 10"));
        return refuse(MyEdit_NationalCode);
    }
    return false;
}

void TForm_Acc_DefinePersona::pSave()
{
    if (vNew) vRecNo = fGeneratePK(QStringLiteral("dbo"), vKeyTable);
    const QStringList texts{QStringLiteral("CodePersona"),
                            QStringLiteral("Caption"),
                            QStringLiteral("NamePersona"),
                            QStringLiteral("FamilyPersona"),
                            QStringLiteral("NationalCode"),
                            QStringLiteral("CodeEconomic"),
                            QStringLiteral("Tel"),
                            QStringLiteral("AccountNumber"),
                            QStringLiteral("Mobile"),
                            QStringLiteral("EMail"),
                            QStringLiteral("LatinCaption"),
                            QStringLiteral("LatinNamePersona"),
                            QStringLiteral("LatinFamilyPersona"),
                            QStringLiteral("Address"),
                            QStringLiteral("PostalCode"),
                            QStringLiteral("Active"),
                            QStringLiteral("AsCash"),
                            QStringLiteral("KindPersona")};
    QStringList columns = texts;
    QVariantList values;
    for (const QString &column : texts)
        values << vFields.fValue(column);
    columns << QStringLiteral("Nationality") << QStringLiteral("RNGroupFormal");
    values << (RadioButton_Iranian->isChecked() ? 1 : 0) << vRNGroupFormal;
    Tax->pValues(columns, values);
    // A stored person as the list read it (fEditVersion): the server refuses one changed since.
    pAccSavePersona(vRecNo, vNew, columns, values, fEditVersion());
}

void TForm_Acc_DefinePersona::pDelete()
{
    pAccDeletePersona(vRecNo);
}

QVariantList TForm_Acc_DefinePersona::fSavedKey() const
{
    return {vRecNo};
}

void TForm_Acc_DefinePersona::pDone(Verb verb)
{
    const QString code = MyEdit_CodePersona->text();
    const QString name = MyEdit_NamePersona->text();
    pControlUsers(this, fDoneOperation(verb), vRecNo, code, name, QString());
    if (verb != Verb::Delete) pDefineAsOtherEntities();
}

// After a save that went through: the person stays saved whatever happens here.
void TForm_Acc_DefinePersona::pDefineAsOtherEntities()
{
    const bool customer = fNewRole(CheckBox_Customer);
    const bool seller = fNewRole(CheckBox_Seller);
    const bool personnel = fNewRole(CheckBox_Personel);
    if (!customer && !seller && !personnel) return;
    // Refused or done, the ticks then show what the person holds: none is left for the next one.
    const auto shown = qScopeGuard([this] { pShowRoles(); });
    if (personnel && !fCheckPersonel()) return;
    try {
        pAccPersonaAsOtherEntities(vRecNo, KindPersona, customer, seller, personnel,
                                   {.certificate = MyEdit_Certificate->text(),
                                    .certificateSerial = MyEdit_CertificateSerial->text(),
                                    .birthDate = MyEdit_BirthDate->text(),
                                    .birthPlace = vBirthPlaceCode,
                                    .male = RadioButton_Male->isChecked(),
                                    .single = CheckBox_Single->isChecked()});
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
}

void TForm_Acc_DefinePersona::pShowRoles()
{
    // Each role read on its own: one the user may not read shows as not held, the others still show.
    const auto held = [this](AccPersonaRole role) {
        if (vRecNo <= 0) return false;
        try {
            return fAccPersonaHasRole(vRecNo, role);
        } catch (const SqlError &) {
            return false;
        }
    };
    const std::pair<QCheckBox *, AccPersonaRole> roles[] = {{CheckBox_Customer, AccPersonaRole::Customer},
                                                            {CheckBox_Seller, AccPersonaRole::Seller},
                                                            {CheckBox_Personel, AccPersonaRole::Personnel}};
    vHeldRoles.clear();
    for (const auto &[box, role] : roles)
        if (held(role)) vHeldRoles << box;
    for (const auto &[box, role] : roles) {
        box->setEnabled(!vHeldRoles.contains(box));
        box->setChecked(vHeldRoles.contains(box));
    }
    Panel_Personel->setVisible(fNewRole(CheckBox_Personel));
}

bool TForm_Acc_DefinePersona::fNewRole(const QCheckBox *role) const
{
    return role->isChecked() && !vHeldRoles.contains(role);
}

void TForm_Acc_DefinePersona::AclDeleteSelectedExecute()
{
    const QList<int> rows = MyDBGrid_ListPersona->SelectedRows();
    if (rows.isEmpty() || ADO_DefinePersona->isEmpty() || !Session.CompanyIsPrimary || fMsgDelete() != mrYes)
        return;
    QList<int> keys;
    for (int row : rows)
        keys << ADO_DefinePersona->valueAt(row, QStringLiteral("RecNo")).toInt();
    for (int key : std::as_const(keys)) {
        vRecNo = key;
        if (fAccessDenied(QStringLiteral("حذف"), 418, key, true, PersonaTable) || fErrorChange(true)) break;
        if (!fInTransaction([this] { pDelete(); })) break;
    }
    pReOpenDataSet(*ADO_DefinePersona, QStringLiteral("RecNo"));
    AclSearchExecute();
    pBalloonStatus(8);
}

void TForm_Acc_DefinePersona::AclExportToExecute()
{
    pExportList(this, ADO_DefinePersona, MyDBGrid_Export, QStringLiteral("لیست تفضیلی اشخاص"),
                QStringLiteral("لیست تفضیلی اشخاص"));
}

void TForm_Acc_DefinePersona::AclImportFromExcelExecute()
{
    if (fEditing() || !Session.CompanyIsPrimary || fVerbDenied(Verb::New)) return;
    const QString path = fOpenFileDialog(this, windowTitle(), QStringLiteral("|*.xlsx"));
    if (!path.isEmpty()) fImportFile(path);
}

bool TForm_Acc_DefinePersona::fImportFile(const QString &path)
{
    const bool read = fImportFormalFile(fKind(2), path, nullptr);
    pReOpenDataSet(*ADO_DefinePersona, QStringLiteral("RecNo"));
    AclSearchExecute();
    return read;
}

void TForm_Acc_DefinePersona::AclSelectAllExecute()
{
    if (fEditing()) return;
    pScreenCursor(Qt::WaitCursor);
    pSelectAllRows(MyDBGrid_ListPersona, nullptr);
    pScreenCursor(Qt::ArrowCursor);
}

void TForm_Acc_DefinePersona::AclSelectGroupFormalExecute()
{
    if (ADO_DefinePersona->isEmpty() || fEditing()) return;
    const std::unique_ptr<QWidget> made(
        Registry::fCreateForm(QStringLiteral("TForm_Acc_DefineGroupFormal"), this).form);
    auto *membership = qobject_cast<QDialog *>(made.get());
    if (!membership) return;
    membership->setProperty("vRNFormal", vRecNo);
    fShowFormModal(*membership);
    const int recNo = vRecNo;
    pReOpenDataSet(*ADO_DefinePersona, QStringLiteral("RecNo"));
    ADO_DefinePersona->locate({QStringLiteral("RecNo")}, {recNo});
    AclSearchExecute();
}
