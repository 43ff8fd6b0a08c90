#include "chart/Unit_Acc_DefineCostCenter.h"

#include "chart/Unit_Acc_ExcelFormals.h"
#include "chart/Unit_Main_DetailStation.h"
#include "data/DataSet.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Main_ExportTo.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QToolBar>

QStringList fTypeCostCenterCaptions()
{
    return {QStringLiteral("توليدي"), QStringLiteral("خدماتي"), QStringLiteral("اداري")};
}

QStringList fTypeTaskCaptions()
{
    return {QStringLiteral("مراکز هزينه"), QStringLiteral("مراکز درآمد"), QStringLiteral("مراکز سود"),
            QStringLiteral("مراکز سرمايه گذاري")};
}

TForm_Acc_DefineCostCenter::TForm_Acc_DefineCostCenter(QWidget *parent)
    : TForm_Acc_DetailKind(fKind(4),
                           {QStringLiteral("معرفي مراکز مسئوليت"), QStringLiteral("عنوان :"),
                            QStringLiteral("عنوان مرکز مسئولیت"), QStringLiteral("مرکز هزینه"),
                            QStringLiteral("NameCostCenterEN"), 100, 421, 422, 423, 424},
                           parent)
{
    setObjectName(QStringLiteral("Form_Acc_DefineCostCenter"));
    ComboBox_TypeCostCenter = new QComboBox(this);
    ComboBox_TypeCostCenter->setObjectName(QStringLiteral("ComboBox_TypeCostCenter"));
    ComboBox_TypeCostCenter->addItems(fTypeCostCenterCaptions());
    ComboBox_TypeTask = new QComboBox(this);
    ComboBox_TypeTask->setObjectName(QStringLiteral("ComboBox_TypeTask"));
    ComboBox_TypeTask->addItems(fTypeTaskCaptions());
    vFields.bindList(ComboBox_TypeCostCenter, QStringLiteral("IndexTypeCostCenter"), 0, 0);
    vFields.bindList(ComboBox_TypeTask, QStringLiteral("IndexTypeTask"), 0, 0);
    vFieldsLayout->insertRow(3, QStringLiteral("نوع فعاليت :"), ComboBox_TypeCostCenter);
    vFieldsLayout->insertRow(4, QStringLiteral("نوع مسئوليت :"), ComboBox_TypeTask);
    addEditControls({ComboBox_TypeCostCenter, ComboBox_TypeTask});

    Acl_SelectStation = fAddAction("Acl_SelectStation", QStringLiteral("تعريف ايستگاه"),
                                   [this] { Acl_SelectStationExecute(); });
    Acl_SelectStation->setToolTip(QStringLiteral("تعيين مشخصات ايستگاه"));
    Acl_SelectStation->setEnabled(AclEdit->isEnabled());
    connect(AclEdit, &QAction::enabledChanged, Acl_SelectStation, &QAction::setEnabled);
    vToolBar->addAction(Acl_SelectStation);
    pLock(true);
}

void TForm_Acc_DefineCostCenter::pOwnValues(QStringList &columns, QVariantList &values) const
{
    columns << QStringLiteral("IndexTypeCostCenter") << QStringLiteral("IndexTypeTask");
    values << qMax(0, ComboBox_TypeCostCenter->currentIndex()) << qMax(0, ComboBox_TypeTask->currentIndex());
}

void TForm_Acc_DefineCostCenter::pApplyLockBox()
{
    TForm_Acc_DetailKind::pApplyLockBox();
    ComboBox_TypeCostCenter->setEnabled(!vLockBox);
    ComboBox_TypeTask->setEnabled(!vLockBox);
}

void TForm_Acc_DefineCostCenter::AclExportToExecute()
{
    TForm_Acc_DetailKind::AclExportToExecute();
    const QStringList guides = fWriteCostCenterGuides();
    if (guides.size() == 2) TForm_Main_ExportTo::ShowEXCEL(guides[0], guides[1]);
}

void TForm_Acc_DefineCostCenter::Acl_SelectStationExecute()
{
    if (ADO_List->isEmpty() || fEditing()) return;
    TForm_Main_DetailStation station(this);
    station.vRefRecNo = QString::number(vRecNo);
    station.cType = ADO_List->value(QStringLiteral("IndexTypeCostCenter")).toInt() == 0 ? 0 : 1;
    fShowFormModal(station);
}
