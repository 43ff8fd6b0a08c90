#include "activities/Unit_Ass_CapacityEstimation.h"

#include "activities/Unit_Ass_ActivitiesData.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_Messages.h"
#include "session/Unit_Main_CheckGrid.h"

#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
QRegularExpressionValidator *fWholeNumber(QObject *parent)
{
    return new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,9}")), parent);
}
} // namespace

TForm_Ass_CapacityEstimation::TForm_Ass_CapacityEstimation(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Ass_CapacityEstimation"));
    setWindowTitle(QStringLiteral("ظرفيت برآوردي"));
    setLayoutDirection(Qt::RightToLeft);
    vKeyFields = {QStringLiteral("DRecNo")};
    vBalloonNew = vBalloonChanged = 1;
    pSetRight(Verb::Edit, RightEditCapacity, QStringLiteral("ويرايش"));
    pSetRight(Verb::Delete, RightDeleteCapacity, QStringLiteral("حذف"));
    AclNew->setVisible(false);
    AclExportTo = fAddAction("AclExportTo", QStringLiteral("خروجی اکسل"), [this] {
        pExportList(this, &ADO_Asset, MyDBGrid_Asset, windowTitle(), windowTitle());
    });
    auto *toolBar = new QToolBar(this);
    toolBar->addActions(
        {AclEdit, AclOk, AclDelete, AclUndo, AclFirst, AclBack, AclNext, AclLast, AclExportTo, AclExit});

    ComboBox_Capacity = new QComboBox(this);
    ComboBox_Capacity->setObjectName(QStringLiteral("ComboBox_Capacity"));
    ComboBox_Capacity->addItems({QStringLiteral("ظرفيت نظري يا ايده ال"), QStringLiteral("ظرفيت عملي"),
                                 QStringLiteral("ظرفيت عادي(بلند مدت)"),
                                 QStringLiteral("ظرفيت واقعي مورد انتظار(کوتاه مدت)")});
    RadioButton_Time = new QRadioButton(QStringLiteral("زمان"), this);
    RadioButton_Time->setObjectName(QStringLiteral("RadioButton_Time"));
    RadioButton_Qty = new QRadioButton(QStringLiteral("مقدار"), this);
    RadioButton_Qty->setObjectName(QStringLiteral("RadioButton_Qty"));
    auto *basisGroup = new QButtonGroup(this);
    basisGroup->addButton(RadioButton_Time);
    basisGroup->addButton(RadioButton_Qty);
    auto *basis = new QGroupBox(QStringLiteral("مبناي تخصيص"), this);
    auto *basisLayout = new QHBoxLayout(basis);
    basisLayout->addWidget(RadioButton_Time);
    basisLayout->addWidget(RadioButton_Qty);
    MyEdit_Hour = new TMyEdit(this);
    MyEdit_Hour->setObjectName(QStringLiteral("MyEdit_Hour"));
    MyEdit_Hour->setValidator(fWholeNumber(MyEdit_Hour));
    MyEdit_Qty = new TMyEdit(this);
    MyEdit_Qty->setObjectName(QStringLiteral("MyEdit_Qty"));
    MyEdit_Qty->setValidator(fWholeNumber(MyEdit_Qty));
    ComboBox_Scruple = new QComboBox(this);
    ComboBox_Scruple->setObjectName(QStringLiteral("ComboBox_Scruple"));
    for (const auto &[key, name] : fAssScrupleChoices())
        ComboBox_Scruple->addItem(name, key);
    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("ظرفیت برآورد :"), ComboBox_Capacity);
    fields->addRow(basis);
    fields->addRow(QStringLiteral("زمان فعاليت سالانه :"), MyEdit_Hour);
    fields->addRow(QStringLiteral("ظرفيت توليد سالانه :"), MyEdit_Qty);
    fields->addRow(QStringLiteral("واحد سنجش :"), ComboBox_Scruple);

    pOpenAssCapacityAssets(ADO_Asset);
    MyDBGrid_Asset = fListGrid(&ADO_Asset,
                               {{QStringLiteral("NameGroup"), QStringLiteral("گروه دارايي")},
                                {QStringLiteral("NoPlaque"), QStringLiteral("شماره پلاک")},
                                {QStringLiteral("NameAsset"), QStringLiteral("عنوان دارايي")}},
                               this);
    MyDBGrid_Asset->setObjectName(QStringLiteral("MyDBGrid_Asset"));
    auto *body = new QHBoxLayout;
    body->addWidget(MyDBGrid_Asset, 3);
    body->addLayout(fields, 2);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addLayout(body);
    addEditControls(
        {ComboBox_Capacity, RadioButton_Time, RadioButton_Qty, MyEdit_Hour, MyEdit_Qty, ComboBox_Scruple});
    addBrowseControls({MyDBGrid_Asset});
    // Choosing a basis clears what the other one holds.
    connect(RadioButton_Time, &QRadioButton::toggled, this, [this](bool on) {
        if (!fEditing()) return;
        if (on) {
            ComboBox_Scruple->setCurrentIndex(-1);
            MyEdit_Qty->clear();
        } else {
            MyEdit_Hour->clear();
        }
        pBasisChanged();
    });
    setDataSet(&ADO_Asset);
    resize(980, 560);
}

TForm_Ass_CapacityEstimation::~TForm_Ass_CapacityEstimation()
{
    setDataSet(nullptr);
}

int TForm_Ass_CapacityEstimation::fAsset() const
{
    return ADO_Asset.isEmpty() ? 0 : ADO_Asset.value(QStringLiteral("DRecNo")).toInt();
}

// The current asset's estimate, or empty fields on the time basis.
void TForm_Ass_CapacityEstimation::AclFetchExecute()
{
    vEstimate = 0;
    ComboBox_Capacity->setCurrentIndex(-1);
    MyEdit_Hour->clear();
    MyEdit_Qty->clear();
    RadioButton_Time->setChecked(true);
    ComboBox_Scruple->setCurrentIndex(-1);
    const AssCapacity capacity = fAssCapacity(fAsset());
    if (!capacity.recNo) return;
    vEstimate = capacity.recNo;
    ComboBox_Capacity->setCurrentIndex(static_cast<int>(capacity.kind) - 1);
    (capacity.base == CapacityBase::Time ? RadioButton_Time : RadioButton_Qty)->setChecked(true);
    MyEdit_Hour->setText(capacity.hour.isNull() ? QString() : capacity.hour.toString());
    MyEdit_Qty->setText(capacity.qty.isNull() ? QString() : capacity.qty.toString());
    ComboBox_Scruple->setCurrentIndex(
        capacity.unit.isNull() ? -1 : ComboBox_Scruple->findData(capacity.unit.toInt()));
}

void TForm_Ass_CapacityEstimation::AclSearchExecute()
{
    if (ADO_Asset.isEmpty()) vEstimate = 0;
    TFormBase::AclSearchExecute();
    AclDelete->setEnabled(vEstimate > 0);
    AclExportTo->setEnabled(true);
}

void TForm_Ass_CapacityEstimation::AclEditExecute()
{
    TFormBase::AclEditExecute();
    if (!fEditing()) return;
    AclExportTo->setEnabled(false);
    pBasisChanged();
}

// The time edit only on the time basis, the quantity and its unit only on the quantity basis.
void TForm_Ass_CapacityEstimation::pBasisChanged()
{
    const bool time = RadioButton_Time->isChecked();
    MyEdit_Hour->setReadOnly(!time);
    MyEdit_Qty->setReadOnly(time);
    ComboBox_Scruple->setEnabled(!time);
}

bool TForm_Ass_CapacityEstimation::fErrorInsert()
{
    const bool time = RadioButton_Time->isChecked();
    if (ComboBox_Capacity->currentIndex() < 0) {
        pMsgSelect(QStringLiteral("ظرفیت برآورد"));
        fSetFocus(ComboBox_Capacity);
    } else if (time && MyEdit_Hour->text().toLongLong() == 0) {
        pMsgEnter(QStringLiteral("زمان فعالیت سالانه"));
        fSetFocus(MyEdit_Hour);
    } else if (!time && MyEdit_Qty->text().toLongLong() == 0) {
        pMsgEnter(QStringLiteral("ظرفیت تولید سالانه"));
        fSetFocus(MyEdit_Qty);
    } else if (!time && ComboBox_Scruple->currentIndex() < 0) {
        pMsgSelect(QStringLiteral("واحد سنجش"));
        fSetFocus(ComboBox_Scruple);
    } else {
        return false;
    }
    return true;
}

void TForm_Ass_CapacityEstimation::pSave()
{
    const bool time = RadioButton_Time->isChecked();
    AssCapacity capacity;
    capacity.recNo = vEstimate;
    capacity.kind = static_cast<IndexCapacity>(ComboBox_Capacity->currentIndex() + 1);
    capacity.base = time ? CapacityBase::Time : CapacityBase::Quantity;
    capacity.hour = time ? QVariant(MyEdit_Hour->text().toLongLong()) : QVariant();
    capacity.qty = time ? QVariant() : QVariant(MyEdit_Qty->text());
    capacity.unit = time ? QVariant() : ComboBox_Scruple->currentData();
    pAssSaveCapacity(fAsset(), capacity);
}

bool TForm_Ass_CapacityEstimation::fInUse()
{
    if (!fAssHasTimeSheet(fAsset())) return false;
    pMsgError(QStringLiteral("برای دارایی انتخابی تایم شیت وارد شده است."));
    return true;
}

void TForm_Ass_CapacityEstimation::pDelete()
{
    pAssDeleteCapacity(vEstimate);
}
