#include "export/Unit_Sal_DefineBorder.h"

#include "Unit_Sal_Settings.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "documents/Unit_Sal_SaleStockViews.h"
#include "export/Unit_Sal_DefineBorderData.h"
#include "export/Unit_Sal_ExportInformations.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "master/Unit_Sal_BaseInfo.h"
#include "master/Unit_Sal_BaseInfoData.h"
#include "session/Unit_Main_CheckGrid.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QFormLayout>
#include <QToolBar>
#include <QToolButton>

TForm_Sal_DefineBorder::TForm_Sal_DefineBorder(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Sal_DefineBorder"));
    setWindowTitle(QStringLiteral("تعريف مرز"));
    setLayoutDirection(Qt::RightToLeft);
    vKeyFields = {QStringLiteral("Id")};
    pSetRight(Verb::New, fSaleRight(3265));
    pSetRight(Verb::Edit, fSaleRight(3266));
    pSetRight(Verb::Delete, fSaleRight(3267));

    MyEdit_Name = new TMyEdit(this);
    MyEdit_Name->setMaxLength(30);
    MyEdit_Code = new TMyEdit(this);
    MyEdit_Code->setMaxLength(30);
    CheckBox_IsActive = new QCheckBox(QStringLiteral("فعال"), this);
    MyEdit_City = new TMyEdit(this);
    MyEdit_City->setReadOnly(true);
    MyEdit_Province = new TMyEdit(this);
    MyEdit_Province->setReadOnly(true);
    vFields.bindText(MyEdit_Name, QStringLiteral("Name"));
    vFields.bindText(MyEdit_Code, QStringLiteral("Code"));
    vFields.bindSwitch(CheckBox_IsActive, QStringLiteral("IsActive"), true);
    vFields.bindText(MyEdit_City, QStringLiteral("CityName"));
    vFields.bindText(MyEdit_Province, QStringLiteral("ProvinceName"));

    // A chosen city gives the border its code and its province.
    AclSelectCity = fAddAction("AclSelectCity", QStringLiteral("..."), [this] {
        if (!fEditing()) return;
        const PickedPlace place = fPickPlace(this);
        if (place.key == 0) return;
        vRefCity = place.key;
        MyEdit_Code->setText(place.code);
        MyEdit_City->setText(place.name);
        try {
            MyEdit_Province->setText(fSalPlaceName(place.above));
        } catch (const SqlError &error) {
            pMsgSqlError(error);
        }
    });
    auto *cityButton = new QToolButton(this);
    cityButton->setDefaultAction(AclSelectCity);
    auto *city = new QHBoxLayout;
    city->addWidget(MyEdit_City, 1);
    city->addWidget(cityButton);
    auto *toolBar = new QToolBar(this);
    toolBar->addActions(
        {AclNew, AclEdit, AclDelete, AclOk, AclUndo, AclFirst, AclBack, AclNext, AclLast, AclExit});
    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("عنوان مرز:"), MyEdit_Name);
    fields->addRow(QStringLiteral("کد مرز:"), MyEdit_Code);
    fields->addRow(QString(), CheckBox_IsActive);
    fields->addRow(QStringLiteral("شهر :"), city);
    fields->addRow(QStringLiteral("استان :"), MyEdit_Province);
    MyDBGrid_Border = fListGrid(&ADO_DefineBorder,
                                {{QStringLiteral("Code"), QStringLiteral("کد مرز")},
                                 {QStringLiteral("Name"), QStringLiteral("عنوان مرز")},
                                 {QStringLiteral("CityName"), QStringLiteral("شهر")}},
                                this);
    MyDBGrid_Border->setObjectName(QStringLiteral("MyDBGrid_Border"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addLayout(fields);
    layout->addWidget(MyDBGrid_Border, 1);
    addEditControls({MyEdit_Name, MyEdit_Code, CheckBox_IsActive, cityButton});
    addBrowseControls({MyDBGrid_Border});
    setDataSet(&ADO_DefineBorder);
    const SqlStatement borders = fSalBorderRows();
    ADO_DefineBorder.setSql(borders.sql, borders.values);
    try {
        ADO_DefineBorder.open();
    } catch (const SqlError &error) {
        pMsgError(error.text);
    }
    AclSearchExecute();
    resize(640, 520);
}

void TForm_Sal_DefineBorder::AclNewExecute()
{
    // The code, city and province of the border shown stay; the title is emptied and active ticked.
    const QString code = MyEdit_Code->text();
    const QString cityName = MyEdit_City->text();
    const QString province = MyEdit_Province->text();
    const int cityKey = ADO_DefineBorder.isOpen() && !ADO_DefineBorder.isEmpty()
                            ? ADO_DefineBorder.value(QStringLiteral("RefCity")).toInt()
                            : 0;
    TFormBase::AclNewExecute();
    if (!fEditing()) return;
    vRefCity = cityKey;
    MyEdit_City->setText(cityName);
    MyEdit_Province->setText(province);
    MyEdit_Code->setText(code);
    MyEdit_Name->clear();
    CheckBox_IsActive->setChecked(true);
}

void TForm_Sal_DefineBorder::AclEditExecute()
{
    TFormBase::AclEditExecute();
    if (fEditing()) vRefCity = ADO_DefineBorder.value(QStringLiteral("RefCity")).toInt();
}

bool TForm_Sal_DefineBorder::fErrorInsert()
{
    if (MyEdit_Name->text().trimmed().isEmpty()) {
        pMsgEnter(QStringLiteral("عنوان مرز "));
        MyEdit_Name->setFocus();
        return true;
    }
    return false;
}

void TForm_Sal_DefineBorder::pSave()
{
    vSavedId = fSalSaveBorder({vNew ? 0 : ADO_DefineBorder.value(QStringLiteral("Id")).toInt(), MyEdit_Code->text(),
                               MyEdit_Name->text(), vRefCity ? QVariant(vRefCity) : QVariant(),
                               CheckBox_IsActive->isChecked(), fEditVersion()});
}

void TForm_Sal_DefineBorder::pDelete()
{
    pSalDeleteBorder(ADO_DefineBorder.value(QStringLiteral("Id")));
}

QVariantList TForm_Sal_DefineBorder::fSavedKey() const
{
    return {vSavedId};
}

// The export sales windows and the stock views of the sale window.
void pRegisterSalExportForms()
{
    Registry::pRegisterFormClass<TForm_Sal_DefineBorder>("TForm_Sal_DefineBorder");
    Registry::pRegisterFormClass<TForm_Sal_ExportInformations>("TForm_Sal_ExportInformations");
    Registry::pRegisterFormClass<TForm_Sal_InfoObject>("TForm_Sal_InfoObject");
    Registry::pRegisterFormClass<TForm_Sal_SaleInfoCircuit>("TForm_Sal_SaleInfoCircuit");
}
