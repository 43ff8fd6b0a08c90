#include "specials/Unit_Clr_NewDefineSpecial.h"

#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/Registry.h"
#include "data/Services.h"
#include "data/Session.h"
#include "data/Unit_DataSetHelpers.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "specials/Unit_Clr_DefineSpecialFormul.h"
#include "specials/Unit_Clr_NewDefineSpecialData.h"
#include "text/Money.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>

namespace {
bool fMeasuresService(int kind)
{
    return kind == 1 || kind == 2 || kind == 6;
}
} // namespace

TForm_Clr_NewDefineSpecial::TForm_Clr_NewDefineSpecial(QWidget *parent)
    : TForm_Clr_List({"Form_Clr_NewDefineSpecial", QStringLiteral("تعریف ويژگي ها"),
                      QStringLiteral("Tbl_NewDefineSpecial"), 1345, 1346, 1347,
                      QStringLiteral("Rep_Clr_DefineSpecial"), false},
                     parent)
{
    vKeySchema = QStringLiteral("Clr");
    vInUseBlocksEdit = true;
    MyEdit_SpecialName = new TMyEdit(this);
    MyEdit_SpecialName->setMaxLength(100);
    ComboBox_Kind = new QComboBox(this);
    ComboBox_Kind->addItems({QStringLiteral("اعداد صحيح"), QStringLiteral("اعداد اعشاري"),
                             QStringLiteral("تاريخ"), QStringLiteral("رشته"), QStringLiteral("منطقي"),
                             QStringLiteral("محاسباتی"), QStringLiteral("واحد سنجشی"),
                             QStringLiteral("شمارنده")});
    MyEdit_MinValue = new TMyEdit(this);
    MyEdit_MinValue->SetEditMode(edReal);
    MyEdit_MaxValue = new TMyEdit(this);
    MyEdit_MaxValue->SetEditMode(edReal);
    CheckBox_IsActive = new QCheckBox(QStringLiteral("فعال"), this);
    MyEdit_LengthSpecialCode = new TMyEdit(this);
    MyEdit_LengthSpecialCode->SetEditMode(edDigit);
    MyEdit_LengthSpecialCode->setMaxLength(3);
    CheckBox_ShowInRecive = new QCheckBox(QStringLiteral("نمایش در رسید"), this);
    CheckBox_UseClrAmount = new QCheckBox(QStringLiteral("محاسبه مقدار رسید"), this);
    ComboBox_Scruple = new QComboBox(this);
    Button_Formul = new QPushButton(QStringLiteral("فرمول"), this);
    Button_Formul->setObjectName(QStringLiteral("Button_Formul"));
    MyEdit_Service = new TMyEdit(this);
    MyEdit_Service->setObjectName(QStringLiteral("MyEdit_Service"));
    MyEdit_Service->setReadOnly(true);
    Button_Service = new QToolButton(this);
    Button_Service->setObjectName(QStringLiteral("Button_Service"));
    Button_Service->setText(QStringLiteral("..."));
    Button_Service->setToolTip(QStringLiteral("انتخاب خدمت"));
    Button_NoService = new QToolButton(this);
    Button_NoService->setObjectName(QStringLiteral("Button_NoService"));
    Button_NoService->setText(QStringLiteral("×"));
    Button_NoService->setToolTip(QStringLiteral("بدون خدمت"));
    auto *serviceRow = new QHBoxLayout;
    serviceRow->setContentsMargins(0, 0, 0, 0);
    serviceRow->addWidget(MyEdit_Service, 1);
    serviceRow->addWidget(Button_Service);
    serviceRow->addWidget(Button_NoService);

    vFieldsLayout->addRow(QStringLiteral("عــــنــــــوان :"), MyEdit_SpecialName);
    vFieldsLayout->addRow(QStringLiteral("نــوع ويــژگي :"), ComboBox_Kind);
    vFieldsLayout->addRow(QStringLiteral("حداقل مقدار :"), MyEdit_MinValue);
    vFieldsLayout->addRow(QStringLiteral("حداکثر مقدار :"), MyEdit_MaxValue);
    vFieldsLayout->addRow(QStringLiteral("طول کد ویژگی:"), MyEdit_LengthSpecialCode);
    vFieldsLayout->addRow(CheckBox_IsActive);
    vFieldsLayout->addRow(CheckBox_ShowInRecive);
    vFieldsLayout->addRow(CheckBox_UseClrAmount);
    vFieldsLayout->addRow(QStringLiteral("واحد سنجش :"), ComboBox_Scruple);
    vFieldsLayout->addRow(Button_Formul);
    vFieldsLayout->addRow(QStringLiteral("خدمت متناظر :"), serviceRow);
    // Without the sales module no special measures a service here.
    if (!Registry::fService<ISaleServices>()) {
        for (QWidget *w : {static_cast<QWidget *>(MyEdit_Service), static_cast<QWidget *>(Button_Service),
                           static_cast<QWidget *>(Button_NoService)})
            w->setVisible(false);
        if (QWidget *label = vFieldsLayout->labelForField(serviceRow)) label->setVisible(false);
    }

    vFields.bindText(MyEdit_SpecialName, QStringLiteral("SpecialName"));
    vFields.bindList(ComboBox_Kind, QStringLiteral("IndexKind"), 1, 0);
    vFields.bindText(MyEdit_MinValue, QStringLiteral("MinValue"));
    vFields.bindText(MyEdit_MaxValue, QStringLiteral("MaxValue"));
    vFields.bindText(MyEdit_LengthSpecialCode, QStringLiteral("LengthSpecialCode"), QStringLiteral("0"));
    vFields.bindSwitch(CheckBox_IsActive, QStringLiteral("IsActive"), true);
    vFields.bindSwitch(CheckBox_ShowInRecive, QStringLiteral("ShowInRecive"), true);
    vFields.bindSwitch(CheckBox_UseClrAmount, QStringLiteral("UseClrAmount"), true);
    for (const KeyName &unit : fClrSpecialUnits())
        ComboBox_Scruple->addItem(unit.name, unit.key);
    vFields.bindLookup(ComboBox_Scruple, QStringLiteral("RNScruple"));
    vToolBar->addAction(AclExit);

    const SqlStatement specials = fClrSpecialRows();
    pOpenList(specials.sql, specials.values);
    ADO_List->setUniqueTable(QStringLiteral("Clr.Tbl_NewDefineSpecial"));
    pAddGrid({{QStringLiteral("SpecialName"), QStringLiteral("عنوان")},
              {QStringLiteral("Kind"), QStringLiteral("نوع ويژگي")},
              {QStringLiteral("LengthSpecialCode"), QStringLiteral("طول کد ویژگی")},
              {QStringLiteral("MinValue"), QStringLiteral("حداقل مقدار")},
              {QStringLiteral("MaxValue"), QStringLiteral("حداکثر مقدار")},
              {QStringLiteral("Active"), QStringLiteral("وضعيت")},
              {QStringLiteral("SpecialFormulCaption"), QStringLiteral("فرمول")},
              {QStringLiteral("SpecialFormul"), QStringLiteral("نمایش عوامل")},
              {QStringLiteral("RefServiceName"), QStringLiteral("خدمت")}});
    AclExportTo = fAddAction("AclExportTo", QStringLiteral("ارسال به اکسل"), [this] {
        pExportList(this, ADO_List, MyDBGrid_List, ExportTitle, ExportTitle);
    });
    vToolBar->insertAction(AclExit, AclExportTo);
    connect(ComboBox_Kind, &QComboBox::currentIndexChanged, this, [this] { pKindRule(true); });
    connect(Button_Formul, &QPushButton::clicked, this, [this] { pFormulClick(); });
    connect(Button_Service, &QToolButton::clicked, this, [this] { pServiceClick(); });
    connect(Button_NoService, &QToolButton::clicked, this, [this] {
        if (fEditing()) pShowService(0);
    });
}

bool TForm_Clr_NewDefineSpecial::fFoundTable()
{
    return fClrHasSpecials();
}

void TForm_Clr_NewDefineSpecial::pKindRule(bool kindChanged)
{
    const int kind = ComboBox_Kind->currentIndex() + 1;
    const bool numeric = kind == 1 || kind == 2;
    if (kindChanged && fEditing() && (kind == 3 || kind == 4 || kind == 5)) {
        MyEdit_MinValue->clear();
        MyEdit_MaxValue->clear();
    }
    MyEdit_MinValue->setReadOnly(!fEditing() || !numeric);
    MyEdit_MaxValue->setReadOnly(!fEditing() || !numeric);
    ComboBox_Scruple->setVisible(kind == 7);
    if (QWidget *label = vFieldsLayout->labelForField(ComboBox_Scruple)) label->setVisible(kind == 7);
    Button_Formul->setVisible(!fEditing() && !ADO_List->isEmpty() && (kind == 6 || kind == 7));
    if (kindChanged && fEditing() && !fMeasuresService(kind)) pShowService(0);
    Button_Service->setEnabled(fEditing() && fMeasuresService(kind));
    Button_NoService->setEnabled(fEditing() && vService > 0);
}

void TForm_Clr_NewDefineSpecial::pShowService(int service)
{
    vService = service;
    ISaleServices *services = Registry::fService<ISaleServices>();
    try {
        MyEdit_Service->setText(services && service > 0 ? services->fServiceCaption(service) : QString());
    } catch (const SqlError &error) {
        MyEdit_Service->clear();
        pMsgSqlError(error);
    }
    Button_NoService->setEnabled(fEditing() && vService > 0);
}

void TForm_Clr_NewDefineSpecial::pServiceClick()
{
    ISaleServices *services = Registry::fService<ISaleServices>();
    if (!services || !fEditing() || !fMeasuresService(ComboBox_Kind->currentIndex() + 1)) return;
    try {
        if (const int service = services->fPickService(this); service > 0) pShowService(service);
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
}

void TForm_Clr_NewDefineSpecial::AclSearchExecute()
{
    TForm_Clr_List::AclSearchExecute();
    pShowService(ADO_List->isEmpty() ? 0 : ADO_List->value(QStringLiteral("RefService")).toInt());
    pKindRule(false);
}

void TForm_Clr_NewDefineSpecial::AclNewExecute()
{
    TForm_Clr_List::AclNewExecute();
    pShowService(0);
    pKindRule(false);
}

void TForm_Clr_NewDefineSpecial::AclEditExecute()
{
    TForm_Clr_List::AclEditExecute();
    pKindRule(false);
}

bool TForm_Clr_NewDefineSpecial::fRepeatName() const
{
    return fClrSpecialNameHeld(MyEdit_SpecialName->text(), MyEdit_LengthSpecialCode->text().toInt(),
                               vNew ? 0 : fRecNo());
}

bool TForm_Clr_NewDefineSpecial::fErrorChange()
{
    const bool used = fClrSpecialUsedByItems(fRecNo());
    if (used) pMsgError(QStringLiteral("از ویژگی انتخابی در معرفی کالا استفاده شده است."));
    return used;
}

bool TForm_Clr_NewDefineSpecial::fSpecialChangeAllowed()
{
    const QString reason = fClrSpecialChangeRefusal(fRecNo());
    if (reason.isEmpty()) return true;
    pMsgError(reason);
    return false;
}

bool TForm_Clr_NewDefineSpecial::fInUse()
{
    return fErrorChange() || !fSpecialChangeAllowed();
}

bool TForm_Clr_NewDefineSpecial::fErrorInsert()
{
    if (MyEdit_LengthSpecialCode->text().trimmed().isEmpty())
        MyEdit_LengthSpecialCode->setText(QStringLiteral("0"));
    MyEdit_SpecialName->setText(MyEdit_SpecialName->text().trimmed());
    const int length = MyEdit_LengthSpecialCode->text().toInt();
    const Decimal low = Decimal::fromText(MyEdit_MinValue->text()).value_or(Decimal());
    const Decimal high = Decimal::fromText(MyEdit_MaxValue->text()).value_or(Decimal());
    QWidget *focus = nullptr;
    if (length > 200) {
        pMsgError(QStringLiteral("طول کد ویژگی حداکثر می تواند 200 رقمی باشد"));
        focus = MyEdit_LengthSpecialCode;
    } else if (MyEdit_SpecialName->text().isEmpty()) {
        pMsgEnter(QStringLiteral("عنوان"));
        focus = MyEdit_SpecialName;
    } else if (fRepeatName()) {
        pMsgDuplicate(QStringLiteral("عنوان"));
        focus = MyEdit_SpecialName;
    } else if (length == 0) {
        pMsgEnter(QStringLiteral("کد ویژگی"));
        focus = MyEdit_LengthSpecialCode;
    } else if (low > high) {
        pMsgError(QStringLiteral("حداقل مقدار باید کوچکتر از حداکثر مقدار باشد."));
        focus = MyEdit_MinValue;
    }
    if (focus) fSetFocus(focus);
    return focus != nullptr;
}

void TForm_Clr_NewDefineSpecial::pSave()
{
    if (vNew) {
        ADO_List->append();
        pNewRow(*ADO_List);
    }
    vFields.pPost(*ADO_List);
    const auto bound = [](const TMyEdit *edit) {
        const QString text = edit->text().trimmed();
        return text.isEmpty() ? QVariant() : QVariant(text);
    };
    ADO_List->setValue(QStringLiteral("MinValue"), bound(MyEdit_MinValue));
    ADO_List->setValue(QStringLiteral("MaxValue"), bound(MyEdit_MaxValue));
    const QVariant unit = FieldBinder::fLookupKey(ComboBox_Scruple);
    ADO_List->setValue(QStringLiteral("RNScruple"),
                       ComboBox_Kind->currentIndex() == 6 && unit.toInt() > 0 ? unit : QVariant());
    ADO_List->setValue(QStringLiteral("RefService"),
                       vService > 0 && fMeasuresService(ComboBox_Kind->currentIndex() + 1)
                           ? QVariant(vService)
                           : QVariant());
    ADO_List->post();
}

void TForm_Clr_NewDefineSpecial::pFormulClick()
{
    if (ADO_List->isEmpty()) return;
    TForm_Clr_DefineSpecialFormul::ShowForm(
        fRecNo(), ADO_List->value(QStringLiteral("SpecialFormul")).toString(),
        ADO_List->value(QStringLiteral("SpecialFormulCaption")).toString(), this);
    pReOpenDataSet(*ADO_List, QStringLiteral("RecNo"));
    AclSearchExecute();
}
