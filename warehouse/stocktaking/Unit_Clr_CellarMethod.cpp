#include "stocktaking/Unit_Clr_CellarMethod.h"

#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/Registry.h"
#include "data/Unit_Access.h"
#include "data/Unit_RecordVersion.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Messages.h"
#include "stocktaking/Unit_Clr_CellarMethodData.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QToolBar>
#include <QVBoxLayout>

TForm_Clr_CellarMethod::TForm_Clr_CellarMethod(QWidget *parent)
    : TForm_Clr_List({"Form_Clr_CellarMethod", QStringLiteral("روش انبارگرداني"),
                      QStringLiteral("Tbl_Clr_CellarMethod"), 1290, 1291, 1292, QString(), false},
                     parent)
{
    vInUseBlocksEdit = true;
    MyEdit_Name = new TMyEdit(this);
    MyEdit_Name->setMaxLength(50);
    ComboBox_Count = new QComboBox(this);
    ComboBox_Count->addItems({QStringLiteral("يک"), QStringLiteral("دو"), QStringLiteral("سه")});
    vFieldsLayout->addRow(QStringLiteral("عنوان روش انبارگرداني: "), MyEdit_Name);
    vFieldsLayout->addRow(QStringLiteral("دفعات شمارش"), ComboBox_Count);

    auto *first = new QGroupBox(QStringLiteral("ليست کالاهاي شمارش اول"), this);
    auto *firstLayout = new QFormLayout(first);
    const auto condition = [&](QCheckBox *&box, TMyEdit *&edit, const QString &caption) {
        box = new QCheckBox(caption, first);
        edit = new TMyEdit(first);
        edit->setMaxLength(15);
        firstLayout->addRow(box, edit);
    };
    condition(CheckBox_MinValue, MyEdit_MinValue, QStringLiteral("حداقل مقدار موجودي :"));
    condition(CheckBox_MinPrice, MyEdit_MinPrice, QStringLiteral("حداقل مانده ريالي :"));
    condition(CheckBox_MinCircuit, MyEdit_MinCircuit, QStringLiteral("حداقل گردش موجودي :"));
    ComboBox_AndOr = new QComboBox(first);
    ComboBox_AndOr->addItems({QStringLiteral("و"), QStringLiteral("يا")});
    firstLayout->addRow(QString(), ComboBox_AndOr);

    auto *second = new QGroupBox(QStringLiteral("ليست کالاهاي شمارش دوم"), this);
    auto *secondLayout = new QVBoxLayout(second);
    ComboBox_Two = new QComboBox(second);
    ComboBox_Two->addItems(
        {QStringLiteral("کليه کالاهاي شمارش اول"), QStringLiteral("کالاي مغايرت دار شمارش اول و موجودي")});
    secondLayout->addWidget(ComboBox_Two);

    auto *third = new QGroupBox(QStringLiteral("ليست کالاهاي شمارش سوم"), this);
    auto *thirdLayout = new QVBoxLayout(third);
    CheckBox_ThreeVarianceOne = new QCheckBox(QStringLiteral("کالاهاي مغايرت دار شمارش اول و موجودي"), third);
    CheckBox_ThreeVarianceTwo = new QCheckBox(QStringLiteral("کالاهاي مغايرت دار شمارش دوم و موجودي"), third);
    CheckBox_ThreeVariance = new QCheckBox(QStringLiteral("کالاهاي مغايرت دار شمارش اول و دوم"), third);
    ComboBox_JoinProviso = new QComboBox(third);
    ComboBox_JoinProviso->addItems({QStringLiteral("يا"), QStringLiteral("و")});
    for (QWidget *w :
         {static_cast<QWidget *>(CheckBox_ThreeVarianceOne),
          static_cast<QWidget *>(CheckBox_ThreeVarianceTwo), static_cast<QWidget *>(CheckBox_ThreeVariance),
          static_cast<QWidget *>(ComboBox_JoinProviso)})
        thirdLayout->addWidget(w);
    // The three lists side by side, so that the window stays low.
    auto *lists = new QHBoxLayout;
    lists->addWidget(first);
    lists->addWidget(second);
    lists->addWidget(third);
    vFieldsLayout->addRow(lists);

    vFields.bindText(MyEdit_Name, QStringLiteral("Name"));
    vFields.bindList(ComboBox_Count, QStringLiteral("Count"), 1, 0);
    vFields.bindSwitch(CheckBox_MinValue, QStringLiteral("MinValueChecked"), QVariant());
    vFields.bindText(MyEdit_MinValue, QStringLiteral("MinValue"), QStringLiteral("1"));
    vFields.bindSwitch(CheckBox_MinPrice, QStringLiteral("MinPriceChecked"), QVariant());
    vFields.bindText(MyEdit_MinPrice, QStringLiteral("MinPrice"), QStringLiteral("0"));
    vFields.bindSwitch(CheckBox_MinCircuit, QStringLiteral("MinCircuitChecked"), QVariant());
    vFields.bindText(MyEdit_MinCircuit, QStringLiteral("MinCircuit"), QStringLiteral("0"));
    vFields.bindList(ComboBox_AndOr, QStringLiteral("ListKala_ShomareshAval_AndOr"), 1, QVariant());
    vFields.bindList(ComboBox_Two, QStringLiteral("TwoVarianceOne"), 0, 0);
    vFields.bindSwitch(CheckBox_ThreeVarianceOne, QStringLiteral("ThreeVarianceOne"));
    vFields.bindSwitch(CheckBox_ThreeVarianceTwo, QStringLiteral("ThreeVarianceTwo"));
    vFields.bindSwitch(CheckBox_ThreeVariance, QStringLiteral("ThreeVariance"));
    vFields.bindList(ComboBox_JoinProviso, QStringLiteral("JoinProviso"), 0, 1);

    AclSelectCellar = fAddAction(
        "AclSelectCellar", QStringLiteral("انتخاب انبار"), [this] { AclSelectCellarExecute(); },
        QKeySequence(Qt::CTRL | Qt::Key_I));
    vToolBar->addActions({AclSelectCellar, AclExit});
    const SqlStatement methods = fClrCellarMethodRows();
    pOpenList(methods.sql, methods.values);
    pAddGrid({{QStringLiteral("Name"), QStringLiteral("عنوان")},
              {QStringLiteral("Count"), QStringLiteral("دفعات شمارش")}});
    connect(AclEdit, &QAction::enabledChanged, AclSelectCellar, &QAction::setEnabled);
}

bool TForm_Clr_CellarMethod::fErrorInsert()
{
    if (MyEdit_Name->text().trimmed().isEmpty()) {
        pMsgEnter(QStringLiteral("عنوان"));
        fSetFocus(MyEdit_Name);
        return true;
    }
    MyEdit_Name->setText(MyEdit_Name->text().trimmed());
    for (TMyEdit *edit : {MyEdit_MinValue, MyEdit_MinPrice, MyEdit_MinCircuit}) {
        bool ok = false;
        edit->text().remove(u',').toDouble(&ok);
        edit->setText(ok ? edit->text().remove(u',') : QStringLiteral("0"));
    }
    return false;
}

bool TForm_Clr_CellarMethod::fInUse()
{
    if (!fClrCellarMethodInUse(fRecNo())) return false;
    pMsgError(QStringLiteral("برای روش انبارگردانی انبار تخصیص داده شده است."));
    return true;
}

void TForm_Clr_CellarMethod::AclSelectCellarExecute()
{
    if (ADO_List->isEmpty() || fEditing()) return;
    if (fAccessDenied(QStringLiteral("انتخاب انبار"), 1293, fRecNo(), true)) return;
    QDialog dialog(this);
    dialog.setObjectName(QStringLiteral("Form_Clr_SelectCellar"));
    dialog.setWindowTitle(QStringLiteral("تخصيص انبار به روش هاي انبارگرداني"));
    auto *layout = new QVBoxLayout(&dialog);
    auto *list = new QListWidget(&dialog);
    list->setObjectName(QStringLiteral("ListBox_Cellar"));
    layout->addWidget(list);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    // The company's warehouses, the method's ticked; a warehouse with a count still open in the year is
    // not offered to another method. The version is read first, for the save to send back.
    const QVariant version = fRecordVersion(QStringLiteral("clr.methodcellars"), {QString::number(fRecNo())});
    for (const ClrMethodCellar &cellar : fClrMethodCellars(fRecNo())) {
        auto *item = new QListWidgetItem(cellar.name, list);
        item->setData(Qt::UserRole, cellar.recNo);
        item->setCheckState(cellar.chosen ? Qt::Checked : Qt::Unchecked);
    }
    if (fShowFormModal(dialog) != QDialog::Accepted) return;
    QStringList chosen;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->checkState() == Qt::Checked)
            chosen << list->item(i)->data(Qt::UserRole).toString();
    const int method = fRecNo();
    if (fInTransaction([&] { pClrSaveMethodCellars(method, chosen, version); })) pBalloonStatus(1);
}

void pRegisterCellarMethodForm()
{
    Registry::pRegisterFormClass<TForm_Clr_CellarMethod>("TForm_Clr_CellarMethod");
}
