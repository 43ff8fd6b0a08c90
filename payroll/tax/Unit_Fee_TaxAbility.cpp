#include "tax/Unit_Fee_TaxAbility.h"

#include "tax/Unit_Fee_TaxTablesData.h"

#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/DataSet.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "items/Unit_Fee_Items.h"
#include "session/Unit_Main_CheckGrid.h"
#include "tax/Unit_Fee_TaxCommon.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QRegularExpression>
#include <QToolBar>
#include <QVBoxLayout>

TForm_Fee_TaxAbility::TForm_Fee_TaxAbility(int codeTax, QWidget *parent)
    : TFormBase(parent), vCodeTax(codeTax)
{
    setObjectName(QStringLiteral("Form_Fee_TaxAbility"));
    setWindowTitle(QStringLiteral("معافيتهاي مالياتي"));
    setLayoutDirection(Qt::RightToLeft);
    vKeyFields = {QStringLiteral("TaxTypeCoding"), QStringLiteral("FromDate")};
    vBalloonChanged = 1;
    pSetRight(Verb::New, RightTaxExemptionNew);
    pSetRight(Verb::Edit, RightTaxExemptionEdit);
    pSetRight(Verb::Delete, RightTaxExemptionDelete);

    ADO_TaxAbility = new DataSet(this);
    ComboBox_TaxType = fCombo(this, "ComboBox_TaxType");
    MyEdit_Exemption = new TMyEdit(this);
    MyEdit_Exemption->setObjectName(QStringLiteral("MyEdit_Exemption"));
    MyEdit_Exemption->SetEditMode(edDigit);
    MyEdit_Exemption->setMaxLength(4);
    MyEdit_FromDate = new TMyEdit(this);
    MyEdit_FromDate->setObjectName(QStringLiteral("MyEdit_FromDate"));
    MyEdit_FromDate->setInputMask(QStringLiteral("9999/99/99"));
    CheckBox_isTableTax = new QCheckBox(QStringLiteral("دارای معلولیت"), this);
    CheckBox_isTableTax->setObjectName(QStringLiteral("CheckBox_isTableTax"));
    try {
        ComboBox_TaxType->addItem(QString(), QVariant());
        for (const FeeTaxGroup &g : fFeeTaxGroups(true))
            ComboBox_TaxType->addItem(g.title, g.code);
    } catch (const SqlError &e) {
        pMsgServerRefusal(e);
    }
    vFields.bindLookup(ComboBox_TaxType, QStringLiteral("TaxTypeCoding"));
    vFields.bindText(MyEdit_Exemption, QStringLiteral("Exemption"));
    vFields.bindSwitch(CheckBox_isTableTax, QStringLiteral("isTableTax"));
    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("گروه مالياتي :"), ComboBox_TaxType);
    fields->addRow(QStringLiteral("درصد معافيت :"), MyEdit_Exemption);
    fields->addRow(QStringLiteral("تاريخ اجرا :"), MyEdit_FromDate);
    fields->addRow(QString(), CheckBox_isTableTax);
    MyDBGrid_List = fListGrid(ADO_TaxAbility,
                              {{QStringLiteral("cTitle"), QStringLiteral("گروه مالياتي")},
                               {QStringLiteral("FromDate"), QStringLiteral("اجرا از تاريخ")},
                               {QStringLiteral("Exemption"), QStringLiteral("درصد معافيت")}},
                              this);
    MyDBGrid_List->setObjectName(QStringLiteral("MyDBGrid_List"));
    pLayOutDefinition(this, fields, MyDBGrid_List, vFields.fControls() + QList<QWidget *>{MyEdit_FromDate},
                      {MyDBGrid_List});
    pOpenFeeTaxExemptions(*ADO_TaxAbility, vCodeTax);
    setDataSet(ADO_TaxAbility);
    resize(640, 480);
}

TForm_Fee_TaxAbility::~TForm_Fee_TaxAbility()
{
    setDataSet(nullptr);
}

void TForm_Fee_TaxAbility::ShowForm(int codeTax, QWidget *owner)
{
    TForm_Fee_TaxAbility form(codeTax, owner);
    fShowFormModal(form);
}

// The date keeps the value last shown when a new row is entered.
void TForm_Fee_TaxAbility::AclFetchExecute()
{
    TFormBase::AclFetchExecute();
    vOldType = ADO_TaxAbility->value(QStringLiteral("TaxTypeCoding")).toString();
    vOldDate = ADO_TaxAbility->value(QStringLiteral("FromDate")).toString();
    MyEdit_FromDate->setText(vOldDate);
}

bool TForm_Fee_TaxAbility::fErrorInsert()
{
    if (ComboBox_TaxType->currentData().isNull()) {
        pMsgInfo(QStringLiteral("عنوان گروه را وارد کنید ."));
        fSetFocus(ComboBox_TaxType);
        return true;
    }
    const QString percent = MyEdit_Exemption->text().trimmed();
    if (percent.isEmpty()) {
        pMsgInfo(QStringLiteral("درصد معافیت را وارد نمایید"));
        fSetFocus(MyEdit_Exemption);
        return true;
    }
    // A share of the tax above the whole would turn the tax negative.
    if (percent.toInt() < 1 || percent.toInt() > 100) {
        pMsgError(QStringLiteral("درصد معافیت باید بین 1 تا 100 باشد"));
        fSetFocus(MyEdit_Exemption);
        return true;
    }
    const QString date = MyEdit_FromDate->text();
    if (!QRegularExpression(QStringLiteral("^[0-9]{4}/[0-9]{2}/[0-9]{2}$")).match(date).hasMatch()) {
        pMsgEnter(QStringLiteral("تاريخ اجرا "));
        fSetFocus(MyEdit_FromDate);
        return true;
    }
    if ((vNew || date != vOldDate || ComboBox_TaxType->currentData().toString() != vOldType) &&
        fFeeTaxExemptionExists(vCodeTax, ComboBox_TaxType->currentData(), date)) {
        pMsgDuplicate(QStringLiteral("این گروه مالیاتی در این تاریخ"));
        fSetFocus(ComboBox_TaxType);
        return true;
    }
    return false;
}

void TForm_Fee_TaxAbility::pSave()
{
    pSaveFeeTaxExemption(vCodeTax,
                         {.group = ComboBox_TaxType->currentData(),
                          .percent = MyEdit_Exemption->text().trimmed(),
                          .fromDate = MyEdit_FromDate->text(),
                          .ofIncome = CheckBox_isTableTax->isChecked()},
                         vNew, vOldType, vOldDate);
}

void TForm_Fee_TaxAbility::pDelete()
{
    pDeleteFeeTaxExemption(vCodeTax, vOldType, vOldDate);
}

QVariantList TForm_Fee_TaxAbility::fSavedKey() const
{
    return {ComboBox_TaxType->currentData(), MyEdit_FromDate->text()};
}
