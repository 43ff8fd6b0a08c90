#include "stocktaking/Unit_Clr_PeriodInventory.h"

#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "forms/FieldBinder.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Messages.h"
#include "stocktaking/Unit_Clr_CountObject.h"
#include "stocktaking/Unit_Clr_CountSerialObject.h"
#include "stocktaking/Unit_Clr_PeriodInventoryData.h"
#include "stocktaking/Unit_Clr_SupplyTag.h"
#include "text/Unit_SolarDate.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QToolBar>

namespace {
void pFillBox(QComboBox *box, const IdNames &rows)
{
    box->addItem(QString(), 0);
    for (const IdName &row : rows)
        box->addItem(row.name, row.key);
}
} // namespace

TForm_Clr_PeriodInventory::TForm_Clr_PeriodInventory(QWidget *parent)
    : TForm_Clr_List({"Form_Clr_PeriodInventory", QStringLiteral("دوره انبارگرداني"),
                      QStringLiteral("Tbl_Clr_PeriodInventory"), 1295, 1296, 1297,
                      QStringLiteral("Rep_Clr_PeriodInventory"), false},
                     parent)
{
    vInUseBlocksEdit = true;
    MyEdit_NamePeriod = new TMyEdit(this);
    MyEdit_NamePeriod->setMaxLength(100);
    MyEdit_DatePeriod = new TMyEdit(this);
    MyEdit_DatePeriod->SetEditMode(edShamsiDate);
    ComboBox_Formal = new QComboBox(this);
    pFillBox(ComboBox_Formal, fClrPeriodOfficers());
    ComboBox_Method = new QComboBox(this);
    pFillBox(ComboBox_Method, fClrPeriodMethods());
    vFieldsLayout->addRow(QStringLiteral("عنوان دوره :"), MyEdit_NamePeriod);
    vFieldsLayout->addRow(QStringLiteral("مبنای تاريخ انبارگرداني:"), MyEdit_DatePeriod);
    vFieldsLayout->addRow(QStringLiteral("مسئول دوره :"), ComboBox_Formal);
    vFieldsLayout->addRow(QStringLiteral("روش انبار گرداني :"), ComboBox_Method);
    vFields.bindText(MyEdit_NamePeriod, QStringLiteral("NamePeriod"));
    vFields.bindText(MyEdit_DatePeriod, QStringLiteral("DatePeriod"));
    vFields.bindLookup(ComboBox_Formal, QStringLiteral("RNFormal"));
    vFields.bindLookup(ComboBox_Method, QStringLiteral("RNMethod"));

    AclTag = fAddAction("AclTag", QStringLiteral("تهيه تگ هاي کالا"), [this] { AclTagExecute(); });
    AclCount = fAddAction("AclCount", QStringLiteral("شمارش انبارگرداني"), [this] { AclCountExecute(); });
    AclCountSerial = fAddAction("AclCountSerial", QStringLiteral("شمارش انبارگردانی سریالی"),
                                [this] { AclCountSerialExecute(); });
    vToolBar->addActions({AclTag, AclCount, AclCountSerial, AclExit});
    const SqlStatement periods = fClrPeriodInventoryRows();
    pOpenList(periods.sql, periods.values);
    pAddGrid({{QStringLiteral("NamePeriod"), QStringLiteral("عنوان دوره")},
              {QStringLiteral("NameFormal"), QStringLiteral("مسئول دوره")},
              {QStringLiteral("DatePeriod"), QStringLiteral("تاريخ")}});
    connect(AclEdit, &QAction::enabledChanged, AclTag, &QAction::setEnabled);
    connect(AclEdit, &QAction::enabledChanged, AclCount, &QAction::setEnabled);
    connect(AclEdit, &QAction::enabledChanged, AclCountSerial, &QAction::setEnabled);
}

bool TForm_Clr_PeriodInventory::fErrorInsert()
{
    const QString date = MyEdit_DatePeriod->text();
    QWidget *focus = nullptr;
    if (MyEdit_NamePeriod->text().trimmed().isEmpty()) {
        pMsgEnter(QStringLiteral("عنوان دوره"));
        focus = MyEdit_NamePeriod;
    } else if (FieldBinder::fLookupKey(ComboBox_Method).toInt() <= 0) {
        pMsgEnter(QStringLiteral("روش انبارگردانی"));
        focus = ComboBox_Method;
    } else if (!fValidSolarDate(date)) {
        pMsgEnter(QStringLiteral("تاریخ"));
        focus = MyEdit_DatePeriod;
    } else if (date < Session.FiscalYearStart || date > Session.FiscalYearEnd) {
        pMsgError(QStringLiteral("تاریخ باید در بازه سال مالی باشد."));
        focus = MyEdit_DatePeriod;
    } else {
        MyEdit_NamePeriod->setText(MyEdit_NamePeriod->text().trimmed());
        if (FieldBinder::fLookupKey(ComboBox_Formal).toInt() <= 0)
            FieldBinder::pSetLookupKey(ComboBox_Formal, QVariant());
        return false;
    }
    fSetFocus(focus);
    return true;
}

bool TForm_Clr_PeriodInventory::fInUse()
{
    if (!fClrPeriodInventoryInUse(fRecNo())) return false;
    pMsgError(QStringLiteral("به دلیل تخصیص کالا امکان تغییر وجود ندارد."));
    return true;
}

void TForm_Clr_PeriodInventory::pNewRow(DataSet &row)
{
    TForm_Clr_List::pNewRow(row);
    row.setValue(QStringLiteral("FiscalYear"), Session.FiscalYearStart);
}

void TForm_Clr_PeriodInventory::AclTagExecute()
{
    if (ADO_List->isEmpty() || fEditing()) return;
    TForm_Clr_SupplyTag form(fRecNo(), this);
    fShowFormModal(form);
}

void TForm_Clr_PeriodInventory::AclCountExecute()
{
    if (ADO_List->isEmpty() || fEditing()) return;
    TForm_Clr_CountObject form(fRecNo(), this);
    fShowFormModal(form);
}

void TForm_Clr_PeriodInventory::AclCountSerialExecute()
{
    if (ADO_List->isEmpty() || fEditing()) return;
    TForm_Clr_CountSerialObject form(fRecNo(), this);
    fShowFormModal(form);
}

void pRegisterPeriodInventoryForm()
{
    Registry::pRegisterFormClass<TForm_Clr_PeriodInventory>("TForm_Clr_PeriodInventory");
}
