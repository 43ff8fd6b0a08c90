#include "specials/Unit_Clr_GroupObjectSpec.h"

#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Messages.h"
#include "session/Unit_Main_CheckGrid.h"
#include "specials/Unit_Clr_DefaultSpecialValue.h"
#include "specials/Unit_Clr_GroupObjectSpecData.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QToolBar>

namespace {
int fCurrentKey(const DataSet *list)
{
    return list->isOpen() && !list->isEmpty() ? list->value(QStringLiteral("AutoNumber")).toInt() : 0;
}

QPushButton *fButton(const QString &caption, const QString &name, QWidget *parent)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    return button;
}
} // namespace

TForm_Clr_GroupObjectSpec::TForm_Clr_GroupObjectSpec(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Clr_GroupObjectSpec"));
    setWindowTitle(QStringLiteral("تعیین ویژگی های گروه کالا"));
    setLayoutDirection(Qt::RightToLeft);
    ADO_Offered = new DataSet(this);
    const SqlStatement offered = fClrOfferedSpecials();
    ADO_Offered->setSql(offered.sql, offered.values);
    ADO_Fixed = new DataSet(this);
    ADO_Row = new DataSet(this);
    MyDBGrid_Offered = fListGrid(ADO_Offered,
                                 {{QStringLiteral("RecNo"), QStringLiteral("کد")},
                                  {QStringLiteral("SpecialName"), QStringLiteral("عنوان")},
                                  {QStringLiteral("Kind"), QStringLiteral("نوع ویژگی")},
                                  {QStringLiteral("LengthSpecialCode"), QStringLiteral("طول کـد")}},
                                 this);
    MyDBGrid_Fixed = fListGrid(ADO_Fixed,
                               {{QStringLiteral("Priority"), QStringLiteral("اولویت")},
                                {QStringLiteral("SpecialName"), QStringLiteral("عنوان ویژگی")},
                                {QStringLiteral("IsCompulsory"), QStringLiteral("اجباری")},
                                {QStringLiteral("ControlStock"), QStringLiteral("اطلاعاتی")},
                                {QStringLiteral("CodeLenght"), QStringLiteral("طول کد ویژگی")},
                                {QStringLiteral("ISCoding"), QStringLiteral("استفاده در کد ویژگی")},
                                {QStringLiteral("IsNameObject"), QStringLiteral("استفاده در نام کالا")},
                                {QStringLiteral("PriorityInName"), QStringLiteral("اولویت در نام کالا")}},
                               this);
    MyDBGrid_Fixed->setObjectName(QStringLiteral("MyDBGrid_Fixed"));
    MyDBGrid_Row = fListGrid(ADO_Row,
                             {{QStringLiteral("Priority"), QStringLiteral("اولویت")},
                              {QStringLiteral("SpecialName"), QStringLiteral("عنوان ویژگی")},
                              {QStringLiteral("IsCompulsory"), QStringLiteral("اجباری")},
                              {QStringLiteral("ControlStock"), QStringLiteral("کنترل موجودی")},
                              {QStringLiteral("IsBarCode"), QStringLiteral("بارکد")},
                              {QStringLiteral("AutoInc"), QStringLiteral("شماره گذاری خودکار")},
                              {QStringLiteral("ValueSorting"), QStringLiteral("مرتب سازی شود")},
                              {QStringLiteral("PrioritySort"), QStringLiteral("اولویت مرتب سازی")},
                              {QStringLiteral("ParameterSort"), QStringLiteral("مرتب سازی صعودی باشد")}},
                             this);
    MyDBGrid_Row->setObjectName(QStringLiteral("MyDBGrid_Row"));
    for (TMyDBGrid *grid : {MyDBGrid_Fixed, MyDBGrid_Row})
        grid->SetShowFilterBar(true);

    const auto digits = [this] {
        auto *edit = new TMyEdit(this);
        edit->SetEditMode(edDigit);
        edit->setMaxLength(4);
        return edit;
    };
    MyEdit_FixedPriority = digits();
    CheckBox_FixedCompulsory = new QCheckBox(QStringLiteral("اجباری"), this);
    CheckBox_Informational = new QCheckBox(QStringLiteral("اطلاعاتی"), this);
    CheckBox_Coding = new QCheckBox(QStringLiteral("استفاده در کد ویژگی"), this);
    CheckBox_NameObject = new QCheckBox(QStringLiteral("استفاده در نام کالا"), this);
    MyEdit_PriorityInName = digits();
    MyEdit_RowPriority = digits();
    CheckBox_RowCompulsory = new QCheckBox(QStringLiteral("اجباری"), this);
    CheckBox_ControlStock = new QCheckBox(QStringLiteral("کنترل موجودی"), this);
    CheckBox_BarCode = new QCheckBox(QStringLiteral("بارکد"), this);
    CheckBox_AutoInc = new QCheckBox(QStringLiteral("شماره گذاری خودکار"), this);
    CheckBox_ValueSorting = new QCheckBox(QStringLiteral("مرتب سازی شود"), this);
    MyEdit_PrioritySort = digits();
    CheckBox_ParameterSort = new QCheckBox(QStringLiteral("مرتب سازی صعودی باشد"), this);
    // The sort switches follow each other.
    connect(CheckBox_ParameterSort, &QCheckBox::toggled, this, [this](bool on) {
        if (on) CheckBox_ValueSorting->setChecked(true);
    });
    connect(CheckBox_ValueSorting, &QCheckBox::toggled, this, [this](bool on) {
        if (!vEditing) return;
        if (!on) {
            MyEdit_PrioritySort->setText(QStringLiteral("0"));
            CheckBox_ParameterSort->setChecked(false);
        } else if (MyEdit_PrioritySort->text().toInt() == 0) {
            MyEdit_PrioritySort->setText(QString::number(fNextPrioritySort()));
        }
    });

    Button_AddFixed = fButton(QStringLiteral("افزودن به ثابت"), QStringLiteral("Button_AddFixed"), this);
    Button_AddRow = fButton(QStringLiteral("افزودن به متغیر"), QStringLiteral("Button_AddRow"), this);
    Button_RemoveFixed = fButton(QStringLiteral("حذف از ثابت"), QStringLiteral("Button_RemoveFixed"), this);
    Button_RemoveRow = fButton(QStringLiteral("حذف از متغیر"), QStringLiteral("Button_RemoveRow"), this);
    Button_DefaultValues =
        fButton(QStringLiteral("مقادیر پیش فرض"), QStringLiteral("Button_DefaultValues"), this);
    connect(Button_AddFixed, &QPushButton::clicked, this, [this] { pAttach(1); });
    connect(Button_AddRow, &QPushButton::clicked, this, [this] { pAttach(2); });
    connect(Button_RemoveFixed, &QPushButton::clicked, this, [this] { pDetach(1); });
    connect(Button_RemoveRow, &QPushButton::clicked, this, [this] { pDetach(2); });
    connect(Button_DefaultValues, &QPushButton::clicked, this, [this] { pDefaultValues(); });
    auto *refresh = fAddAction("AclRefresh", QStringLiteral("بروزرسانی"), [this] { ViewListSpec(); });

    auto *toolBar = new QToolBar(this);
    toolBar->addActions({AclEdit, AclOk, refresh, AclExit});
    toolBar->addWidget(Button_DefaultValues);
    AclEdit->setText(QStringLiteral("ویرایش"));
    AclOk->setText(QStringLiteral("تایید"));

    auto *fixedPanel = new QFormLayout;
    fixedPanel->addRow(QStringLiteral("اولویت :"), MyEdit_FixedPriority);
    fixedPanel->addRow(CheckBox_FixedCompulsory);
    fixedPanel->addRow(CheckBox_Informational);
    fixedPanel->addRow(CheckBox_Coding);
    fixedPanel->addRow(CheckBox_NameObject);
    fixedPanel->addRow(QStringLiteral("اولویت در نام کالا :"), MyEdit_PriorityInName);
    auto *rowPanel = new QFormLayout;
    rowPanel->addRow(QStringLiteral("اولویت :"), MyEdit_RowPriority);
    rowPanel->addRow(CheckBox_RowCompulsory);
    rowPanel->addRow(CheckBox_ControlStock);
    rowPanel->addRow(CheckBox_BarCode);
    rowPanel->addRow(CheckBox_AutoInc);
    rowPanel->addRow(CheckBox_ValueSorting);
    rowPanel->addRow(QStringLiteral("اولویت مرتب سازی :"), MyEdit_PrioritySort);
    rowPanel->addRow(CheckBox_ParameterSort);

    const auto box = [this](const QString &title, const QString &info, TMyDBGrid *grid, QLayout *panel,
                            QPushButton *add, QPushButton *remove) {
        auto *group = new QGroupBox(title, this);
        auto *layout = new QVBoxLayout(group);
        auto *head = new QHBoxLayout;
        auto *infoButton = new QPushButton(QStringLiteral("?"), group);
        connect(infoButton, &QPushButton::clicked, this, [info] { pMsgInfo(info); });
        head->addWidget(add);
        head->addWidget(remove);
        head->addStretch();
        head->addWidget(infoButton);
        layout->addLayout(head);
        auto *body = new QHBoxLayout;
        body->addWidget(grid, 3);
        body->addLayout(panel, 1);
        layout->addLayout(body);
        return group;
    };
    // The two roles side by side, under the offered specials, so the window fits a small screen.
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addWidget(MyDBGrid_Offered, 1);
    auto *roles = new QHBoxLayout;
    roles->addWidget(
        box(QStringLiteral("ویژه گی های ثابت انتخاب شده"),
            QStringLiteral("ویژگی هایی که هنگام تعریف کالا مقداردهی می شوند و مقادیر آنها ثابت است"),
            MyDBGrid_Fixed, fixedPanel, Button_AddFixed, Button_RemoveFixed));
    roles->addWidget(box(QStringLiteral("ویژه گی های متغیر انتخاب شده"),
                         QStringLiteral("ویژگی هایی که هنگام صدور اسناد مقداردهی می شوند"), MyDBGrid_Row,
                         rowPanel, Button_AddRow, Button_RemoveRow));
    layout->addLayout(roles, 2);
    StatusBar = new QLabel(this);
    layout->addWidget(StatusBar);

    connect(ADO_Fixed, &DataSet::currentChanged, this, [this] {
        if (vEditing) fPostFixed();
        pShowFixed();
    });
    connect(ADO_Row, &DataSet::currentChanged, this, [this] {
        if (vEditing) pPostRow();
        pShowRow();
    });
    pSetEditing(false);
    resize(1200, 680);
}

void TForm_Clr_GroupObjectSpec::showEvent(QShowEvent *event)
{
    TFormBase::showEvent(event);
    ViewListSpec();
    pSetEditing(vEditing);
}

void TForm_Clr_GroupObjectSpec::ViewListSpec()
{
    // The offered list keeps its row, so specials are attached one after another.
    const QVariant offered = ADO_Offered->isOpen() && !ADO_Offered->isEmpty()
                                 ? ADO_Offered->value(QStringLiteral("RecNo"))
                                 : QVariant();
    ADO_Offered->close();
    ADO_Offered->open();
    if (offered.isValid()) ADO_Offered->locate({QStringLiteral("RecNo")}, {offered});
    // Reading the lists again is no move away from an edited row.
    vFixedShown = vRowShown = 0;
    for (auto [list, type] : {std::pair{ADO_Fixed, 1}, std::pair{ADO_Row, 2}}) {
        list->close();
        const SqlStatement attached = fClrAttachedSpecials(vGroupObject_RecNo, type);
        list->setSql(attached.sql, attached.values);
        list->open();
    }
    pShowFixed();
    pShowRow();
}

void TForm_Clr_GroupObjectSpec::AclSearchExecute()
{
    pSetEditing(false);
}

void TForm_Clr_GroupObjectSpec::pSetEditing(bool editing)
{
    vEditing = editing;
    AclEdit->setEnabled(!editing);
    AclOk->setEnabled(editing);
    for (QPushButton *button : {Button_AddFixed, Button_AddRow, Button_RemoveFixed, Button_RemoveRow})
        button->setEnabled(editing);
    Button_DefaultValues->setEnabled(!editing);
    for (TMyEdit *edit :
         {MyEdit_FixedPriority, MyEdit_PriorityInName, MyEdit_RowPriority, MyEdit_PrioritySort})
        edit->setReadOnly(!editing);
    for (QCheckBox *check :
         {CheckBox_FixedCompulsory, CheckBox_Informational, CheckBox_Coding, CheckBox_NameObject,
          CheckBox_RowCompulsory, CheckBox_ControlStock, CheckBox_BarCode, CheckBox_AutoInc,
          CheckBox_ValueSorting, CheckBox_ParameterSort})
        check->setEnabled(editing);
}

void TForm_Clr_GroupObjectSpec::AclEditExecute()
{
    if (fGroupSpecialsInDocuments()) return;
    pSetEditing(true);
}

bool TForm_Clr_GroupObjectSpec::fGroupSpecialsInDocuments() const
{
    if (!fClrGroupSpecialsValued(vGroupObject_RecNo)) return false;
    pMsgError(QStringLiteral("از ویژگی های گروه کالای انتخاب شده در اسناد استفاده شده است و امکان تغییر "
                             "تنظیمات وجود ندارد"));
    return true;
}

bool TForm_Clr_GroupObjectSpec::fErrorChangeSpecial() const
{
    if (!fClrGroupSpecialsInDocuments(vGroupObject_RecNo)) return false;
    pMsgError(QStringLiteral("از ویژگی های این گروه در اسناد دیگر استفاده شده است"));
    return true;
}

void TForm_Clr_GroupObjectSpec::AclOkExecute()
{
    if (!fPostFixed()) return;
    pPostRow();
    pSetEditing(false);
    ViewListSpec();
    pMsgInfo(QStringLiteral("اطلاعات با موفقیت ثبت شد."));
}

void TForm_Clr_GroupObjectSpec::pShowFixed()
{
    vFixedShown = fCurrentKey(ADO_Fixed);
    const auto on = [this](const char *field) {
        return vFixedShown && ADO_Fixed->value(QLatin1String(field)).toInt() == 1;
    };
    MyEdit_FixedPriority->setText(vFixedShown ? ADO_Fixed->value(QStringLiteral("Priority")).toString()
                                              : QString());
    CheckBox_FixedCompulsory->setChecked(on("IsCompulsory"));
    CheckBox_Informational->setChecked(on("ControlStock"));
    CheckBox_Coding->setChecked(on("ISCoding"));
    CheckBox_NameObject->setChecked(on("IsNameObject"));
    MyEdit_PriorityInName->setText(vFixedShown ? ADO_Fixed->value(QStringLiteral("PriorityInName")).toString()
                                               : QString());
}

void TForm_Clr_GroupObjectSpec::pShowRow()
{
    const bool editing = vEditing;
    vEditing = false; // showing a row is no change of its switches
    vRowShown = fCurrentKey(ADO_Row);
    const auto on = [this](const char *field) {
        return vRowShown && ADO_Row->value(QLatin1String(field)).toInt() == 1;
    };
    MyEdit_RowPriority->setText(vRowShown ? ADO_Row->value(QStringLiteral("Priority")).toString()
                                          : QString());
    CheckBox_RowCompulsory->setChecked(on("IsCompulsory"));
    CheckBox_ControlStock->setChecked(on("ControlStock"));
    CheckBox_BarCode->setChecked(on("IsBarCode"));
    CheckBox_AutoInc->setChecked(on("AutoInc"));
    CheckBox_ValueSorting->setChecked(on("ValueSorting"));
    CheckBox_ParameterSort->setChecked(on("ParameterSort"));
    MyEdit_PrioritySort->setText(vRowShown ? ADO_Row->value(QStringLiteral("PrioritySort")).toString()
                                           : QString());
    vEditing = editing;
}

bool TForm_Clr_GroupObjectSpec::fPostFixed()
{
    if (!vFixedShown) return true;
    const int length = fClrAttachmentCodeLength(vFixedShown);
    if (length < 1 && CheckBox_Coding->isChecked()) {
        CheckBox_Coding->setChecked(false);
        pMsgError(QStringLiteral("به دلیل صفر بودن کد ویژگی این آیتم نمی تواند فعال شود"));
        return false;
    }
    const int priority = MyEdit_FixedPriority->text().toInt();
    pClrSetFixedSettings(vFixedShown,
                         {priority > 0 ? priority : fPriority(1), CheckBox_FixedCompulsory->isChecked(),
                          CheckBox_Informational->isChecked(), CheckBox_Coding->isChecked(),
                          CheckBox_NameObject->isChecked(), MyEdit_PriorityInName->text().toInt()});
    return true;
}

void TForm_Clr_GroupObjectSpec::pPostRow()
{
    if (!vRowShown) return;
    const int kind = fClrAttachmentKind(vRowShown);
    const auto correct = [](QCheckBox *box, bool wrong, const QString &message) {
        if (!wrong) return;
        box->setChecked(false);
        pMsgError(message);
    };
    const bool compulsory = CheckBox_RowCompulsory->isChecked();
    correct(CheckBox_ControlStock, !compulsory && CheckBox_ControlStock->isChecked(),
            QStringLiteral("برای ویژگی \"اخـــــــــتیاری\" نمی توان کنترل موجودی انجام داد"));
    correct(CheckBox_BarCode, !compulsory && CheckBox_BarCode->isChecked(),
            QStringLiteral("برای ویژگی \"اخـــــــــتیاری\" نمی توان کنترل بارکد بودن را فعال کرد"));
    correct(CheckBox_BarCode, !CheckBox_ControlStock->isChecked() && CheckBox_BarCode->isChecked(),
            QStringLiteral("برای ویژگی \"بدون کنترل موجودی\" نمی توان کنترل بارکد بودن را فعال کرد"));
    correct(CheckBox_AutoInc, CheckBox_BarCode->isChecked() && CheckBox_AutoInc->isChecked(),
            QStringLiteral("برای ویژگی \"بارکد پذیر\" نمی توان شماره گذاری خودکار را فعال کرد!"));
    correct(CheckBox_AutoInc, kind != 1 && kind != 2 && CheckBox_AutoInc->isChecked(),
            QStringLiteral("ویژگی از انواع شمارش پذیر (عددی،اعشاری و ...) نمی باشد"));
    const int priority = MyEdit_RowPriority->text().toInt();
    // A group has one barcode special: ticking it here takes it from the others, in one transaction.
    fInTransaction([&] {
        pClrSetRowSettings(vGroupObject_RecNo, vRowShown,
                           {priority > 0 ? priority : fPriority(2), compulsory,
                            CheckBox_ControlStock->isChecked(), CheckBox_BarCode->isChecked(),
                            CheckBox_AutoInc->isChecked(), CheckBox_ValueSorting->isChecked(),
                            CheckBox_ValueSorting->isChecked() ? MyEdit_PrioritySort->text().toInt() : 0,
                            CheckBox_ParameterSort->isChecked()});
    });
}

int TForm_Clr_GroupObjectSpec::fPriority(int specType) const
{
    return fClrNextSpecialPriority(vGroupObject_RecNo, specType);
}

int TForm_Clr_GroupObjectSpec::fNextPrioritySort() const
{
    return fClrNextPrioritySort(vGroupObject_RecNo);
}

void TForm_Clr_GroupObjectSpec::pAttach(int specType)
{
    if (ADO_Offered->isEmpty() || !fPostFixed()) return;
    pPostRow();
    if (specType == 2 && fErrorChangeSpecial()) return;
    const int special = ADO_Offered->value(QStringLiteral("RecNo")).toInt();
    const int length = ADO_Offered->value(QStringLiteral("LengthSpecialCode")).toInt();
    if (fClrSpecialAttached(vGroupObject_RecNo, specType, special)) {
        pMsgDuplicate(QStringLiteral("ویژگی"));
        return;
    }
    fInTransaction(
        [&] { pClrAttachSpecial(vGroupObject_RecNo, special, fPriority(specType), specType, length); });
    ViewListSpec();
}

void TForm_Clr_GroupObjectSpec::pDetach(int specType)
{
    if (!fPostFixed()) return;
    pPostRow();
    DataSet *list = specType == 1 ? ADO_Fixed : ADO_Row;
    if (list->isEmpty() || (specType == 2 && fErrorChangeSpecial())) return;
    const int special = list->value(QStringLiteral("RNSpecial")).toInt();
    // The special's value list in the group goes with it; items keep their values.
    fInTransaction([&] { pClrDetachSpecial(vGroupObject_RecNo, specType, special); });
    ViewListSpec();
}

void TForm_Clr_GroupObjectSpec::pDefaultValues()
{
    if (vEditing) return;
    DataSet *list = MyDBGrid_Row->hasFocus() ? ADO_Row : ADO_Fixed;
    if (list->isEmpty()) list = list == ADO_Row ? ADO_Fixed : ADO_Row;
    if (list->isEmpty()) return;
    TForm_Clr_DefaultSpecialValue values(this);
    values.pManage(list->value(QStringLiteral("RNSpecial")).toInt(), vGroupObject_RecNo);
    values.pMaintenanceOnly();
    values.EnaDisSpecialCode =
        ADO_Fixed->isEmpty() || ADO_Fixed->value(QStringLiteral("ISCoding")).toInt() != 1;
    fShowFormModal(values);
}
