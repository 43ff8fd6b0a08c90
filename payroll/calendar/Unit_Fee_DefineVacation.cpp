#include "calendar/Unit_Fee_DefineVacation.h"

#include "Unit_DM_SalaryFee.h"
#include "calendar/Unit_Fee_DefineVacationData.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_ControlUsers.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_Messages.h"
#include "items/Unit_Fee_Items.h"
#include "session/Unit_Main_CheckGrid.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QToolBar>

namespace {
const QStringList Kinds{QStringLiteral("استحقاقي"), QStringLiteral("استعلاجي"), QStringLiteral("بدون حقوق")};

// Days, hours and minutes in one row.
QHBoxLayout *fTimeRow(TMyEdit *days, TMyEdit *hours, TMyEdit *minutes)
{
    auto *row = new QHBoxLayout;
    for (auto [edit, unit] : {std::pair{days, "روز"}, {hours, "ساعت"}, {minutes, "دقيقه"}}) {
        edit->setMaximumWidth(60);
        row->addWidget(edit);
        row->addWidget(new QLabel(QString::fromUtf8(unit)));
    }
    row->addStretch();
    return row;
}
} // namespace

TForm_Fee_DefineVacation::TForm_Fee_DefineVacation(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Fee_DefineVacation"));
    setWindowTitle(QStringLiteral(" تعريف انواع مرخصي"));
    setLayoutDirection(Qt::RightToLeft);
    vKeyFields = {QStringLiteral("EmployeeCode"), QStringLiteral("TypeVacation")};
    pSetRight(Verb::New, RightVacationNew);
    pSetRight(Verb::Edit, RightVacationEdit);
    pSetRight(Verb::Delete, RightVacationDelete);

    ADO_DefineVacation = &DM_SalaryFee().ADO_DefineVacation;
    DM_SalaryFee().CADO_DefineVacation();
    DM_SalaryFee().CADO_DefineEmployeeType();

    ComboBox_Employee = fCombo(this, "ComboBox_Employee");
    pFillCombo(ComboBox_Employee, DM_SalaryFee().ADO_DefineEmployeeType, QStringLiteral("EmployeeCode"),
               QStringLiteral("EmployeeName"));
    ComboBox_TypeVacation = fCombo(this, "ComboBox_TypeVacation", Kinds);
    const auto number = [this](const char *name) {
        auto *edit = new TMyEdit(this);
        edit->setObjectName(QLatin1String(name));
        edit->SetEditMode(edDigit);
        edit->setMaxLength(2);
        return edit;
    };
    MyEdit_DayMonth = number("MyEdit_DayMonth");
    MyEdit_HourMonth = number("MyEdit_HourMonth");
    MyEdit_MinuteMonth = number("MyEdit_MinuteMonth");
    MyEdit_DayT = number("MyEdit_DayT");
    MyEdit_HourT = number("MyEdit_HourT");
    MyEdit_MinuteT = number("MyEdit_MinuteT");
    RadioButton_Dynamic = new QRadioButton(QStringLiteral("به سال بعد:"), this);
    RadioButton_Dynamic->setObjectName(QStringLiteral("RadioButton_Dynamic"));
    RadioButton_Static = new QRadioButton(QStringLiteral("مانده ثابت"), this);
    RadioButton_Static->setObjectName(QStringLiteral("RadioButton_Static"));
    const auto check = [this](const char *name, const char *caption) {
        auto *box = new QCheckBox(QString::fromUtf8(caption), this);
        box->setObjectName(QLatin1String(name));
        return box;
    };
    CheckBox_HolyDay = check("CheckBox_HolyDay", "با احتساب تعطيلات");
    CheckBox_PreUse = check("CheckBox_PreUse", "اجازه پيش خور");
    CheckBox_BuyVacation = check("CheckBox_BuyVacation", "موثر در بازخريد مرخصي");
    CheckBox_ONOFF = check("CheckBox_ONOFF", "فعال");
    CheckBox_ViewInFish = check("CheckBox_ViewInFish", "نمایش در فیش حقوقی");
    AclExportTo = fAddAction("AclExportTo", QStringLiteral("ارسال به اکسل"), [this] {
        if (fAccessDenied(QStringLiteral("خروجی اکسل"), ReportRight::Excel)) return;
        const QString title = QStringLiteral(" تعريف انواع مرخصي");
        pExportList(this, ADO_DefineVacation, MyDBGrid_ListVacation, title, title);
    });
    AclExportTo->setToolTip(QStringLiteral("خروجي به"));

    MyDBGrid_ListVacation = fListGrid(ADO_DefineVacation,
                                      {{QStringLiteral("EmployeeName"), QStringLiteral("عنوان استخدامي")},
                                       {QStringLiteral("FarsiVacation"), QStringLiteral("نوع مرخصي")}},
                                      this);
    MyDBGrid_ListVacation->setObjectName(QStringLiteral("MyDBGrid_ListVacation"));
    auto *toolBar = new QToolBar(this);
    toolBar->addActions({AclNew, AclEdit, AclDelete, AclOk, AclUndo, AclFirst, AclBack, AclNext, AclLast,
                         AclExportTo, AclExit});
    auto *transfer = new QGroupBox(QStringLiteral("  انتقال مرخصي  "), this);
    auto *transferLayout = new QVBoxLayout(transfer);
    transferLayout->addWidget(RadioButton_Static);
    auto *carried = fTimeRow(MyEdit_DayT, MyEdit_HourT, MyEdit_MinuteT);
    carried->insertWidget(0, RadioButton_Dynamic);
    transferLayout->addLayout(carried);
    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("نوع استخدامی :"), ComboBox_Employee);
    fields->addRow(QStringLiteral("نوع مرخصي :"), ComboBox_TypeVacation);
    fields->addRow(QStringLiteral("سقف مرخصي در ماه:"),
                   fTimeRow(MyEdit_DayMonth, MyEdit_HourMonth, MyEdit_MinuteMonth));
    fields->addRow(transfer);
    auto *checks = new QHBoxLayout;
    for (QCheckBox *box :
         {CheckBox_ONOFF, CheckBox_HolyDay, CheckBox_PreUse, CheckBox_BuyVacation, CheckBox_ViewInFish})
        checks->addWidget(box);
    fields->addRow(checks);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addLayout(fields);
    layout->addWidget(MyDBGrid_ListVacation, 1);

    vFields.bindLookup(ComboBox_Employee, QStringLiteral("EmployeeCode"));
    vFields.bindList(ComboBox_TypeVacation, QStringLiteral("TypeVacation"), 0, 0);
    for (auto [edit, column] : {std::pair{MyEdit_DayMonth, "DayMonth"},
                                {MyEdit_HourMonth, "HourMonth"},
                                {MyEdit_MinuteMonth, "MinuteMonth"},
                                {MyEdit_DayT, "DayT"},
                                {MyEdit_HourT, "HourT"},
                                {MyEdit_MinuteT, "MinuteT"}})
        vFields.bindNumber(edit, QLatin1String(column));
    vFields.bindSwitch(CheckBox_ONOFF, QStringLiteral("ON_OFF"), true);
    vFields.bindSwitch(CheckBox_HolyDay, QStringLiteral("HolyDay"), false);
    vFields.bindSwitch(CheckBox_PreUse, QStringLiteral("PreUse"), true);
    vFields.bindSwitch(CheckBox_BuyVacation, QStringLiteral("BuyVacation"), true);
    vFields.bindSwitch(CheckBox_ViewInFish, QStringLiteral("ViewInFish"), true);
    addEditControls(vFields.fControls() + QList<QWidget *>{RadioButton_Dynamic, RadioButton_Static});
    addBrowseControls({MyDBGrid_ListVacation});
    setDataSet(ADO_DefineVacation);
    pFollowList(this, ADO_DefineVacation);
    connect(AclOk, &QAction::enabledChanged, this,
            [this](bool editing) { AclExportTo->setEnabled(!editing); });
    resize(760, 560);
}

TForm_Fee_DefineVacation::~TForm_Fee_DefineVacation()
{
    setDataSet(nullptr);
}

void TForm_Fee_DefineVacation::AclFetchExecute()
{
    V_CodeVacation = ADO_DefineVacation->value(QStringLiteral("CodeVacation")).toInt();
    m_employee = ADO_DefineVacation->value(QStringLiteral("EmployeeCode")).toInt();
    m_kind = ADO_DefineVacation->value(QStringLiteral("TypeVacation")).toInt();
    const bool fixed = ADO_DefineVacation->value(QStringLiteral("Transfer")).toInt() == 1;
    RadioButton_Static->setChecked(fixed);
    RadioButton_Dynamic->setChecked(!fixed);
    TFormBase::AclFetchExecute();
}

void TForm_Fee_DefineVacation::AclClearExecute()
{
    V_CodeVacation = 0;
    RadioButton_Static->setChecked(true);
    TFormBase::AclClearExecute();
}

bool TForm_Fee_DefineVacation::fUsed(bool forEdit) const
{
    // A check that cannot run throws: it never counts as no use.
    return fFeeVacationUsed(V_CodeVacation, forEdit ? QVariant(m_employee) : QVariant());
}

void TForm_Fee_DefineVacation::AclEditExecute()
{
    if (fVerbDenied(Verb::Edit) || ADO_DefineVacation->isEmpty()) return;
    if (fUsed(true)) return pMsgError(QStringLiteral("از این نوع مرخصی در مراحل بعدی استفاده شده است"));
    TFormBase::AclEditExecute();
}

bool TForm_Fee_DefineVacation::fInUse()
{
    if (!fUsed(false)) return false;
    pMsgError(QStringLiteral("از این نوع مرخصی در مراحل بعدی استفاده شده است و قابل حذف نمی باشد"));
    return true;
}

bool TForm_Fee_DefineVacation::fErrorInsert()
{
    const auto value = [](const TMyEdit *e) { return e->text().trimmed().toInt(); };
    const auto refuse = [](QWidget *focus, const QString &message) {
        pMsgError(message);
        fSetFocus(focus);
        return true;
    };
    if (FieldBinder::fLookupKey(ComboBox_Employee).toInt() <= 0)
        return refuse(ComboBox_Employee, QStringLiteral("نوع استخدامی نامعتبر می باشد ."));
    struct Range
    {
        TMyEdit *edit;
        int most;
        const char *message;
    };
    const Range ranges[] = {
        {MyEdit_DayMonth, 31, "تعداد روز برای سقف مرخصی در ماه نامعتبر می باشد ."},
        {MyEdit_HourMonth, 23, "تعداد ساعات  برای سقف مرخصی در ماه نامعتبر می باشد ."},
        {MyEdit_MinuteMonth, 59, "تعداد دقیقه ها  برای سقف مرخصی در ماه نامعتبر می باشد ."}};
    for (const Range &r : ranges)
        if (value(r.edit) < 0 || value(r.edit) > r.most) return refuse(r.edit, QString::fromUtf8(r.message));
    if (value(MyEdit_DayMonth) + value(MyEdit_HourMonth) + value(MyEdit_MinuteMonth) == 0)
        return refuse(MyEdit_DayMonth, QStringLiteral("سقف مرخصی در ماه را وارد کنید ."));
    if (RadioButton_Dynamic->isChecked()) {
        const bool inRange = value(MyEdit_DayT) >= 0 && value(MyEdit_DayT) <= 31 &&
                             value(MyEdit_HourT) >= 0 && value(MyEdit_HourT) <= 23 &&
                             value(MyEdit_MinuteT) >= 0 && value(MyEdit_MinuteT) <= 59;
        if (!inRange || value(MyEdit_DayT) + value(MyEdit_HourT) + value(MyEdit_MinuteT) == 0)
            return refuse(MyEdit_DayT, QStringLiteral("مقدار مرخصی قابل انتقال را وارد کنید ."));
    }
    const int employee = FieldBinder::fLookupKey(ComboBox_Employee).toInt();
    const int kind = ComboBox_TypeVacation->currentIndex();
    if (fFeeVacationTaken(employee, static_cast<TypeVacation>(kind), !vNew, m_employee,
                          static_cast<TypeVacation>(m_kind)))
        return refuse(ComboBox_TypeVacation, QStringLiteral("نوع مرخصی ") + Kinds.value(kind) +
                                                 QStringLiteral(" قبلاً تعریف شده است ."));
    return false;
}

void TForm_Fee_DefineVacation::pSave()
{
    const auto value = [](const TMyEdit *e) { return e->text().trimmed().toInt(); };
    const int employee = FieldBinder::fLookupKey(ComboBox_Employee).toInt();
    const int kind = ComboBox_TypeVacation->currentIndex();
    const FeeVacationKind vacation{.employee = employee,
                                   .kind = static_cast<TypeVacation>(kind),
                                   .farsiName = QStringLiteral("مرخصی ") + Kinds.value(kind),
                                   .dayMonth = value(MyEdit_DayMonth),
                                   .hourMonth = value(MyEdit_HourMonth),
                                   .minuteMonth = value(MyEdit_MinuteMonth),
                                   .fixed = RadioButton_Static->isChecked(),
                                   .dayT = value(MyEdit_DayT),
                                   .hourT = value(MyEdit_HourT),
                                   .minuteT = value(MyEdit_MinuteT),
                                   .on = CheckBox_ONOFF->isChecked(),
                                   .holyDay = CheckBox_HolyDay->isChecked(),
                                   .preUse = CheckBox_PreUse->isChecked(),
                                   .buyVacation = CheckBox_BuyVacation->isChecked(),
                                   .viewInFish = CheckBox_ViewInFish->isChecked()};
    pFeeSaveVacation(vacation, vNew, m_employee, static_cast<TypeVacation>(m_kind));
    m_employee = employee;
    m_kind = kind;
    V_CodeVacation = kind + 1;
}

void TForm_Fee_DefineVacation::pDelete()
{
    pFeeDeleteVacation(m_employee, static_cast<TypeVacation>(m_kind));
}

QVariantList TForm_Fee_DefineVacation::fSavedKey() const
{
    return {m_employee, m_kind};
}

void TForm_Fee_DefineVacation::pDone(Verb verb)
{
    pControlUsers(this, fDoneOperation(verb), V_CodeVacation, QString::number(V_CodeVacation),
                  QStringLiteral("مرخصی ") + Kinds.value(m_kind), QString());
}
