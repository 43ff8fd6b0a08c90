#include "rates/Unit_Cos_StandardRateOfOneProject.h"

#include "controls/MyDBGrid.h"
#include "controls/MyDBGridColumns.h"
#include "data/Unit_Sql.h"
#include "rates/Unit_Cos_StandardRateOfOneProjectData.h"

#include <QLabel>

TForm_Cos_StandardRateOfOnePrject::TForm_Cos_StandardRateOfOnePrject(QWidget *parent)
    : TForm_Cos_RateLines(parent)
{
    setObjectName(QStringLiteral("Form_Cos_StandardRateOfOnePrject"));
    pStationList(19);
    setWindowTitle(QStringLiteral("نرخ هزینه هر فعالیت در هر ایستگاه کاری"));
    pSetRight(Verb::Delete, RightDeleteActivityRates, QStringLiteral("حذف"));
    fLinesGrid({{QStringLiteral("Row"), QStringLiteral("ردیف")},
                {QStringLiteral("CodeObject"), QStringLiteral("کد فعالیت")},
                {QStringLiteral("NameObject"), QStringLiteral("نام فعالیت")},
                {QStringLiteral("NameMoein"), QStringLiteral("واحد سنجش")},
                {QStringLiteral("PreductionPro"), QStringLiteral("مقدار")},
                {QStringLiteral("PeopleAverageCost"), QStringLiteral("زمان استاندارد")},
                {QStringLiteral("TotalSum"), QStringLiteral("جمع کل زمان یک فعالیت")},
                {QStringLiteral("ScaleCost"), QStringLiteral("نرخ استاندارد دستمزد یک واحد")},
                {QStringLiteral("ScaleObject"), QStringLiteral(" هزینه دستمزد بودجه شده محصول")}});
    for (int i = 4; i < 9; ++i)
        MyDBGrid_Lines->Columns().Items(i)->SetUseSaparator(true);
    MyDBGrid_Lines->setObjectName(QStringLiteral("MyDBGrid_DefineObject"));
    Edit_StationCost = fAddTotal(QStringLiteral("هزینه بودجه شده ایستگاه:"));
    Edit_Hours = fAddTotal(QStringLiteral("کل زمان  بودجه شده ایستگاه:"));
    Edit_Rate = fAddTotal(QStringLiteral("نرخ هزینه فعالیت:"));
    pLayOutRates({});
    resize(1200, 620);
}

void TForm_Cos_StandardRateOfOnePrject::pManageForm(int tag, bool actual)
{
    vTag = tag;
    vActual = actual;
    fReload();
}

void TForm_Cos_StandardRateOfOnePrject::pPrepareFetch(CosFetch &fetch)
{
    fetch.FormTag = 19;
    fetch.varRecNo = vTag;
    fetch.Actual = vActual;
}

void TForm_Cos_StandardRateOfOnePrject::pSaveLines()
{
    pCosSaveProjectRates(vRNPeriod, vRNStation, false);
}

bool TForm_Cos_StandardRateOfOnePrject::fHasKeptRates()
{
    if (fVerbDenied(Verb::Delete)) return false;
    return fCosHasKeptProjectRates(vRNPeriod, vRNStation);
}

// The kept rates of all the station's activities are emptied; the activity rows stay.
void TForm_Cos_StandardRateOfOnePrject::pDeleteRates()
{
    pCosSaveProjectRates(vRNPeriod, vRNStation, true);
}

void TForm_Cos_StandardRateOfOnePrject::pShowTotals()
{
    for (QLabel *total : {Edit_StationCost, Edit_Hours, Edit_Rate})
        total->clear();
    if (!vRNPeriod || !vRNStation) return;
    try {
        ProjectStationRate rate;
        if (!fCosProjectStationRate(vRNPeriod, vRNStation, rate)) return;
        Edit_StationCost->setText(InsertComma(rate.Cost));
        Edit_Hours->setText(InsertComma(rate.Hours));
        // No rate is shown while the hours or the cost are 0.
        if (rate.Cost.toDouble() != 0 && rate.Hours.toDouble() != 0)
            Edit_Rate->setText(InsertComma(rate.Rate));
    } catch (const SqlError &) {
        // The totals are an aid; the lines stand without them.
    }
}
