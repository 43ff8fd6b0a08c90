#include "tax/Unit_Fee_CentTax.h"

#include "tax/Unit_Fee_TaxTablesData.h"

#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/DataSet.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "items/Unit_Fee_Items.h"
#include "session/Unit_Main_CheckGrid.h"
#include "tax/Unit_Fee_TaxCommon.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QToolBar>
#include <QVBoxLayout>

TForm_Fee_CentTax::TForm_Fee_CentTax(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Fee_CentTax"));
    setWindowTitle(QStringLiteral("ماليات درصدي"));
    setLayoutDirection(Qt::RightToLeft);
    vKeyFields = {QStringLiteral("Year"), QStringLiteral("OrderCode")};
    vBalloonChanged = 1;
    pSetRight(Verb::New, RightCentTaxNew);
    pSetRight(Verb::Edit, RightCentTaxEdit);
    pSetRight(Verb::Delete, RightCentTaxDelete);
    const TaxEmployeeType type = fTaxEmployeeType(parent);
    vEmployeeCode = type.code;
    vEmployeeName = type.name;

    ADO_CentTax = new DataSet(this);
    MyEdit_Cent = new TMyEdit(this);
    MyEdit_Cent->setObjectName(QStringLiteral("MyEdit_Cent"));
    MyEdit_Cent->SetEditMode(edDigit);
    MyEdit_Cent->setMaxLength(3);
    MyEdit_Year = new TMyEdit(this);
    MyEdit_Year->setObjectName(QStringLiteral("MyEdit_Year"));
    MyEdit_Year->SetEditMode(edDigit);
    MyEdit_Year->setMaxLength(4);
    ComboBox_TaxType = fCombo(this, "ComboBox_TaxType");
    CheckBox_AllYears = new QCheckBox(QStringLiteral("جداول همه سالها"), this);
    CheckBox_AllYears->setObjectName(QStringLiteral("CheckBox_AllYears"));
    connect(CheckBox_AllYears, &QCheckBox::toggled, this, [this] { pReadRows(); });
    try {
        ComboBox_TaxType->addItem(QString(), QVariant());
        for (const FeeTaxGroup &g : fFeeTaxGroups(false))
            ComboBox_TaxType->addItem(g.title, g.code);
    } catch (const SqlError &e) {
        pMsgServerRefusal(e);
    }
    vFields.bindText(MyEdit_Cent, QStringLiteral("Cent"));
    vFields.bindText(MyEdit_Year, QStringLiteral("Year"));
    vFields.bindLookup(ComboBox_TaxType, QStringLiteral("TaxTypeCoding"));
    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("نوع استخدامي :"), new QLabel(vEmployeeName, this));
    fields->addRow(QStringLiteral("درصد ماليات:"), MyEdit_Cent);
    fields->addRow(QStringLiteral("سال موثر :"), MyEdit_Year);
    fields->addRow(QStringLiteral("گروه مالياتي :"), ComboBox_TaxType);
    fields->addRow(QString(), CheckBox_AllYears);
    MyDBGrid_List = fListGrid(ADO_CentTax,
                              {{QStringLiteral("OrderCode"), QStringLiteral("اولويت")},
                               {QStringLiteral("cTitle"), QStringLiteral("گروه مالياتي")},
                               {QStringLiteral("Cent"), QStringLiteral("درصد مالياتي")},
                               {QStringLiteral("Year"), QStringLiteral("سال موثر")}},
                              this);
    MyDBGrid_List->setObjectName(QStringLiteral("MyDBGrid_List"));
    auto *toolBar = new QToolBar(this);
    toolBar->addActions({AclNew, AclEdit, AclDelete, AclOk, AclUndo});
    toolBar->addActions(fTaxPrintActions(
        this, QStringLiteral("Rep_Fee_CentTax"), ADO_CentTax,
        [this](bool design) { return design || fTaxPrintHasRows(*ADO_CentTax); }, AclPrinting));
    toolBar->addActions({AclFirst, AclBack, AclNext, AclLast, AclExit});
    toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addLayout(fields);
    layout->addWidget(MyDBGrid_List, 1);
    addEditControls(vFields.fControls());
    addBrowseControls({MyDBGrid_List, CheckBox_AllYears});
    pReadRows();
    setDataSet(ADO_CentTax);
    resize(680, 480);
}

TForm_Fee_CentTax::~TForm_Fee_CentTax()
{
    setDataSet(nullptr);
}

void TForm_Fee_CentTax::pReadRows()
{
    pOpenFeeCentTaxes(*ADO_CentTax, vEmployeeCode, CheckBox_AllYears->isChecked(),
                      QStringLiteral("مالیات درصدی نوع استخدامی ") + vEmployeeName);
    AclSearchExecute();
}

void TForm_Fee_CentTax::AclFetchExecute()
{
    TFormBase::AclFetchExecute();
    vYear = ADO_CentTax->value(QStringLiteral("Year")).toInt();
    vOrderCode = ADO_CentTax->value(QStringLiteral("OrderCode")).toInt();
}

bool TForm_Fee_CentTax::fErrorInsert()
{
    const int cent = MyEdit_Cent->text().trimmed().toInt();
    const QString year = MyEdit_Year->text().trimmed();
    if (cent < 1 || cent > 100) {
        pMsgEnter(QStringLiteral("درصد مالیات "));
        fSetFocus(MyEdit_Cent);
        return true;
    }
    if (year.isEmpty()) {
        pMsgEnter(QStringLiteral("سال "));
        fSetFocus(MyEdit_Year);
        return true;
    }
    if (year.toInt() < 1370 || year.toInt() > 9999) {
        pMsgError(QStringLiteral("سال وارد شده نامعتبر میباشد ."));
        fSetFocus(MyEdit_Year);
        return true;
    }
    if (ComboBox_TaxType->currentData().isNull()) {
        pMsgInfo(QStringLiteral("عنوان گروه را وارد کنید ."));
        fSetFocus(ComboBox_TaxType);
        return true;
    }
    if (fFeeCentTaxTaken(vEmployeeCode, year.toInt(), cent, !vNew, vYear, vOrderCode)) {
        pMsgError(QStringLiteral("برای سال ") + year + QStringLiteral(" با نوع استخدامی ") + vEmployeeName +
                  QStringLiteral(" قبلاً با ") + QString::number(cent) +
                  QStringLiteral(" درصد مالیاتی تعریف شده است."));
        fSetFocus(MyEdit_Year);
        return true;
    }
    return false;
}

void TForm_Fee_CentTax::pSave()
{
    const int cent = MyEdit_Cent->text().trimmed().toInt();
    const int year = MyEdit_Year->text().trimmed().toInt();
    if (vNew) {
        vOrderCode = fSaveFeeCentTax(true, vEmployeeCode, year, 0, cent, ComboBox_TaxType->currentData());
        vYear = year;
        return;
    }
    fSaveFeeCentTax(false, vEmployeeCode, vYear, vOrderCode, cent, ComboBox_TaxType->currentData());
}

void TForm_Fee_CentTax::pDelete()
{
    pDeleteFeeCentTax(vYear, vOrderCode);
}

QVariantList TForm_Fee_CentTax::fSavedKey() const
{
    return {vYear, vOrderCode};
}
