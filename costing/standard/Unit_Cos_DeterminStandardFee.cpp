#include "standard/Unit_Cos_DeterminStandardFee.h"
#include "standard/Unit_Cos_DeterminStandardFeeData.h"

#include "controls/MyDBGrid.h"
#include "data/Session.h"
#include "data/Unit_DataSetHelpers.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "standard/Unit_Cos_GroupObject.h"

#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QToolBar>
#include <QWidget>
#include <cmath>

TForm_Cos_DeterminStandardFee::TForm_Cos_DeterminStandardFee(QWidget *parent)
    : TForm_Cos_StationLines(parent, 16, QStringLiteral("Tbl_Cos_DeterminStandardFee"),
                             QStringLiteral("RecNo"), {QStringLiteral("FeeObject")})
{
    setObjectName(QStringLiteral("Form_Cos_DeterminStandardFee"));
    pVersioned(QStringLiteral("cos.standardfees"),
               [this] { return QStringList{QString::number(vRNPeriod)}; });
    setWindowTitle(QStringLiteral("تعيين نرخ استاندارد مواد اولیه"));
    pWithoutStation();
    pSetRight(Verb::New, RightNewStandardRate, QStringLiteral("ايجاد"));
    pSetRight(Verb::Edit, RightChangeStandardRate, QStringLiteral("ويرايش"));
    pSetRight(Verb::Delete, RightDeleteStandardRate, QStringLiteral("حذف"));
    fLinesGrid({{QStringLiteral("TypeName"), QStringLiteral("نوع موجودی")},
                {QStringLiteral("CodeObject"), QStringLiteral("کد کالا")},
                {QStringLiteral("NameObject"), QStringLiteral("عنوان کالا")},
                {QStringLiteral("NamePortion"), QStringLiteral("واحد سنجش")},
                {QStringLiteral("FeeObject"), QStringLiteral("نرخ استاندارد")}});
    MyDBGrid_Lines->Columns().Items(4)->SetUseSaparator(true);
    auto entry = [this](const std::function<void()> &work) {
        return [this, work] {
            if (fEditing()) work();
        };
    };
    AclAddItem = fAddAction("AclAddItem", QStringLiteral("کالای جدید"), entry([this] {
                                if (!vAddable) {
                                    pMsgError(QStringLiteral("کالای مورد نظر قابل ویرایش نمی باشد"));
                                    return;
                                }
                                TForm_Cos_GroupObject groups(vRNPeriod, this);
                                if (groups.exec() == QDialog::Accepted && !groups.vList.isEmpty())
                                    pAddItems(groups.vList);
                            }));
    AclRemoveItem = fAddAction("AclRemoveItem", QStringLiteral("حذف سطر"), entry([this] {
                                   if (!ADO_TempOperation.isEmpty()) ADO_TempOperation.deleteRecord();
                               }));
    AclMainUnit =
        fAddAction("AclMainUnit", QStringLiteral("واحد سنجش اصلی"), entry([this] { pSetUnit(false); }));
    AclSecondUnit =
        fAddAction("AclSecondUnit", QStringLiteral("واحد سنجش فرعی"), entry([this] { pSetUnit(true); }));
    AclCalcFeeStandard = fAddAction("AclCalcFeeStandard", QStringLiteral("اعمال آخرين نرخ خريد"),
                                    entry([this] { pLastPurchaseRates(); }));
    AclSemiFinished = fAddAction("AclSemiFinished", QStringLiteral("اعمال نرخ استاندارد نیمه ساخته"),
                                 entry([this] { pSemiFinishedRates(); }));
    Edit_Percent = new QDoubleSpinBox(this);
    Edit_Percent->setObjectName(QStringLiteral("Edit_Percent"));
    Edit_Percent->setRange(0, 1000);
    Edit_Percent->setDecimals(2);
    RadioButton_Increase = new QRadioButton(QStringLiteral("افزايش نرخ"), this);
    RadioButton_Decrease = new QRadioButton(QStringLiteral("کاهش نرخ"), this);
    RadioButton_Increase->setChecked(true);
    auto *percent = new QWidget(this);
    auto *row = new QHBoxLayout(percent);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(QStringLiteral("درصد :"), percent));
    row->addWidget(Edit_Percent);
    row->addWidget(RadioButton_Increase);
    row->addWidget(RadioButton_Decrease);
    row->addStretch();
    addBrowseControls({percent});
    // The lines' own actions, usable only while the rates are entered.
    auto *entryBar = new QToolBar(this);
    entryBar->setObjectName(QStringLiteral("ToolBar_Lines"));
    entryBar->addActions(
        {AclAddItem, AclRemoveItem, AclMainUnit, AclSecondUnit, AclCalcFeeStandard, AclSemiFinished});
    addEditControls({entryBar});
    pLayOut({percent, entryBar}, nullptr, {fExportAction(QStringLiteral("ارسال اطلاعات"))});
    resize(1100, 620);
}

void TForm_Cos_DeterminStandardFee::pPrepareFetch(CosFetch &fetch)
{
    fetch.Tag = 2;
}

void TForm_Cos_DeterminStandardFee::pAfterReload()
{
    vAddable = false;
}

double TForm_Cos_DeterminStandardFee::fPercent() const
{
    return RadioButton_Decrease->isChecked() ? -Edit_Percent->value() : Edit_Percent->value();
}

void TForm_Cos_DeterminStandardFee::pSaveLines()
{
    pCosSaveStandardRates(vRNPeriod, fPercent(), fLinesVersion());
    // The percentage acted on these rates; left in the box it would act again at the next save.
    Edit_Percent->setValue(0);
}

void TForm_Cos_DeterminStandardFee::AclNewExecute()
{
    if (fVerbDenied(Verb::New) || vRNPeriod == 0) return;
    Edit_Percent->setValue(0);
    try {
        if (fMsgYesNo(QStringLiteral("آیا مایلید کلیه ی مواد  اولیه تشکلیل دهنده محصولات انتخاب شوند؟")) ==
            mrYes)
            pAddMissingMaterials();
    } catch (const SqlError &error) {
        pMsgSqlError(error);
        return;
    }
    pUnlock(true);
    vAddable = true;
}

void TForm_Cos_DeterminStandardFee::pAddMissingMaterials()
{
    CosFetch fetch;
    fetch.FormTag = Window;
    fetch.RNPeriod = vRNPeriod;
    fetch.Tag = 1;
    fCosTempOperation(Window, CosOperation::Fetch, fetch);
    pReOpenDataSet(ADO_TempOperation, QStringLiteral("AutoNumber"));
}

void TForm_Cos_DeterminStandardFee::pAddItems(const QList<int> &items)
{
    for (int item : items)
        pCosAddRawMaterial(Window, fNextRow(), vRNPeriod, item);
    pReOpenDataSet(ADO_TempOperation, QStringLiteral("AutoNumber"));
}

void TForm_Cos_DeterminStandardFee::pSetUnit(bool second)
{
    if (ADO_TempOperation.isEmpty()) return;
    ADO_TempOperation.checkBrowseMode();
    const int line = ADO_TempOperation.value(QStringLiteral("AutoNumber")).toInt();
    if (second && ADO_TempOperation.value(QStringLiteral("OverHeadTime1")).isNull()) {
        pMsgError(QStringLiteral("کالا واحد سنجش فرعی ندارد"));
        return;
    }
    pCosSetRateUnit(line, second);
    pReOpenDataSet(ADO_TempOperation, QStringLiteral("AutoNumber"));
}

// A receipt's rate is its priced total over its quantity in the rate's unit; a row with no quantity in
// that unit keeps its rate rather than divide by zero.
void TForm_Cos_DeterminStandardFee::pLastPurchaseRates()
{
    ADO_TempOperation.checkBrowseMode();
    pCosLastPurchaseRates(Window);
    pReOpenDataSet(ADO_TempOperation, QStringLiteral("AutoNumber"));
}

void TForm_Cos_DeterminStandardFee::pSemiFinishedRates()
{
    ADO_TempOperation.checkBrowseMode();
    const int at = ADO_TempOperation.value(QStringLiteral("AutoNumber")).toInt();
    for (int row = 1; row <= ADO_TempOperation.recordCount(); ++row) {
        ADO_TempOperation.setRecNo(row);
        const int item = ADO_TempOperation.value(QStringLiteral("RNObject")).toInt();
        if (!item) continue;
        CosFetch fetch;
        fetch.FormTag = 17;
        fetch.RNPeriod = vRNPeriod;
        fetch.varRecNo = item;
        const double cost =
            fCosTempOperation(Window, CosOperation::Fetch | CosOperation::NotSaveToTemp, fetch);
        if (cost == 0) continue;
        ADO_TempOperation.edit();
        ADO_TempOperation.setValue(QStringLiteral("FeeObject"), std::round(cost * 1000) / 1000);
        ADO_TempOperation.post();
    }
    ADO_TempOperation.locate({QStringLiteral("AutoNumber")}, {at});
}

void TForm_Cos_DeterminStandardFee::AclDeleteExecute()
{
    if (ADO_TempOperation.isEmpty() || fVerbDenied(Verb::Delete)) return;
    if (fMsgDelete() != mrYes) return;
    // The table's delete trigger keeps the rates a station's product uses, with its message.
    if (!fInTransaction([this] { pCosDeleteStandardRates(vRNPeriod); })) return;
    if (fReload()) pBalloonStatus(8);
}
