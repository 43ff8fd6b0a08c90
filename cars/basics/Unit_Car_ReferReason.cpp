#include "basics/Unit_Car_ReferReason.h"

#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Messages.h"
#include "session/Unit_Main_CheckGrid.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolBar>
#include <QVBoxLayout>

TForm_Car_ReferReason::TForm_Car_ReferReason(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Car_ReferReason"));
    setWindowTitle(QStringLiteral("تعریف علت های مراجعه"));
    setLayoutDirection(Qt::RightToLeft);
    vKeyFields = {QStringLiteral("RecNo")};
    vInUseBlocksEdit = true;
    pSetRight(Verb::New, 7502);
    pSetRight(Verb::Edit, 7503);
    pSetRight(Verb::Delete, 7504);
    auto *toolBar = new QToolBar(this);
    toolBar->addActions(
        {AclOk, AclDelete, AclEdit, AclUndo, AclNew, AclFirst, AclBack, AclNext, AclLast, AclExit});

    MyEdit_ReferDes = new TMyEdit(this);
    MyEdit_ReferDes->setObjectName(QStringLiteral("MyEdit_ReferDes"));
    MyEdit_ReferDes->setMaxLength(500);
    CheckBox_SCheck = new QCheckBox(QStringLiteral("نمایش هوشمند بر اساس:"), this);
    CheckBox_SCheck->setObjectName(QStringLiteral("CheckBox_SCheck"));
    GroupBox_Smart = new QGroupBox(QStringLiteral("نمایش هوشمند"), this);
    ComboBox_TypeDes = new QComboBox(GroupBox_Smart);
    ComboBox_TypeDes->setObjectName(QStringLiteral("ComboBox_TypeDes"));
    ComboBox_TypeDes->addItems({QStringLiteral("تاریخ آخرین پذیرش"), QStringLiteral("کیلومتر")});
    MyEdit_AfterShow = new TMyEdit(GroupBox_Smart);
    MyEdit_AfterShow->setObjectName(QStringLiteral("MyEdit_AfterShow"));
    MyEdit_AfterShow->setMaxLength(50);
    MyEdit_AfterShow->SetEditMode(edDigit);
    Label_Unit = new QLabel(GroupBox_Smart);
    auto *smart = new QHBoxLayout(GroupBox_Smart);
    smart->addWidget(ComboBox_TypeDes);
    smart->addWidget(new QLabel(QStringLiteral("پس از:"), GroupBox_Smart));
    smart->addWidget(MyEdit_AfterShow);
    smart->addWidget(Label_Unit);
    vFields.bindText(MyEdit_ReferDes, QStringLiteral("ReferDes"));
    vFields.bindSwitch(CheckBox_SCheck, QStringLiteral("SCheck"));
    vFields.bindList(ComboBox_TypeDes, QStringLiteral("TypeDes"), 1);
    vFields.bindNumber(MyEdit_AfterShow, QStringLiteral("AfterShow"));
    connect(CheckBox_SCheck, &QCheckBox::toggled, GroupBox_Smart, &QWidget::setEnabled);
    connect(ComboBox_TypeDes, &QComboBox::currentIndexChanged, this, [this] { pShowUnit(); });
    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("شرح علت مراجعه: *"), MyEdit_ReferDes);
    fields->addRow(CheckBox_SCheck, GroupBox_Smart);

    ADO_ReferReason.setSql(
        QStringLiteral("SELECT RecNo, ReferDes, TypeDes, NULLIF(AfterShow, 0) AS AfterShow, SCheck, CASE "
                       "TypeDes WHEN 1 THEN 'تاریخ آخرین پذیرش' "
                       "WHEN 2 THEN 'کیلومتر' END AS TypeDesName FROM Car.Tbl_ReferReason ORDER BY RecNo"));
    ADO_ReferReason.setUniqueTable(QStringLiteral("Car.Tbl_ReferReason"));
    ADO_ReferReason.open();
    MyDBGrid_List = fListGrid(&ADO_ReferReason,
                              {{QStringLiteral("ReferDes"), QStringLiteral("علت مراجعه")},
                               {QStringLiteral("AfterShow"), QStringLiteral("نمایش پس از")}},
                              this);
    MyDBGrid_List->setObjectName(QStringLiteral("MyDBGrid_List"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addLayout(fields);
    layout->addWidget(MyDBGrid_List);
    addEditControls(vFields.fControls());
    addBrowseControls({MyDBGrid_List});
    setDataSet(&ADO_ReferReason);
    resize(620, 500);
}

TForm_Car_ReferReason::~TForm_Car_ReferReason()
{
    setDataSet(nullptr);
}

void TForm_Car_ReferReason::pShowUnit()
{
    const int basis = ComboBox_TypeDes->currentIndex();
    Label_Unit->setText(basis == 0   ? QStringLiteral("روز")
                        : basis == 1 ? QStringLiteral("کیلومتر")
                                     : QString());
}

void TForm_Car_ReferReason::AclSearchExecute()
{
    TFormBase::AclSearchExecute();
    GroupBox_Smart->setEnabled(CheckBox_SCheck->isChecked());
    pShowUnit();
}

bool TForm_Car_ReferReason::fErrorInsert()
{
    MyEdit_ReferDes->setText(MyEdit_ReferDes->text().trimmed());
    if (MyEdit_ReferDes->text().isEmpty()) {
        pMsgEnter(QStringLiteral("شرح علت مراجعه"));
        fSetFocus(MyEdit_ReferDes);
        return true;
    }
    if (!CheckBox_SCheck->isChecked()) {
        // Without smart display neither the basis nor the period is kept.
        ComboBox_TypeDes->setCurrentIndex(-1);
        MyEdit_AfterShow->clear();
        return false;
    }
    if (ComboBox_TypeDes->currentIndex() < 0) {
        pMsgEnter(QStringLiteral("نوع نمایش"));
        fSetFocus(ComboBox_TypeDes);
        return true;
    }
    if (MyEdit_AfterShow->text().trimmed().toInt() <= 0) {
        pMsgEnter(QStringLiteral("دوره نمایش"));
        fSetFocus(MyEdit_AfterShow);
        return true;
    }
    return false;
}

bool TForm_Car_ReferReason::fInUse()
{
    if (fSqlIsEmpty(QStringLiteral("SELECT 1 FROM Car.Tbl_DetailReferReasonAO WHERE RefreferDes = ?"),
                    {ADO_ReferReason.value(QStringLiteral("RecNo"))}))
        return false;
    pMsgError(QStringLiteral("از این مورد در عملیات بعدی استفاده شده است"));
    return true;
}
