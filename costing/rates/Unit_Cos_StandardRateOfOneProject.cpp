#include "rates/Unit_Cos_StandardRateOfOneProject.h"

#include "controls/MyDBGrid.h"
#include "controls/MyDBGridColumns.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"

#include <QLabel>
#include <QSqlQuery>

TForm_Cos_StandardRateOfOnePrject::TForm_Cos_StandardRateOfOnePrject(QWidget *parent)
    : TForm_Cos_RateLines(parent)
{
    setObjectName(QStringLiteral("Form_Cos_StandardRateOfOnePrject"));
    pStationList(19);
    setWindowTitle(QStringLiteral("نرخ هزینه هر فعالیت در هر ایستگاه کاری"));
    pSetRight(Verb::Delete, 403, QStringLiteral("حذف"));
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
    pExecSQL(QStringLiteral("SELECT dbo.SP_Cos_SaveProjectRates(?, ?, ?, false)"),
             {Session.CompanyCode, vRNPeriod, vRNStation});
}

bool TForm_Cos_StandardRateOfOnePrject::fHasKeptRates()
{
    if (fVerbDenied(Verb::Delete)) return false;
    return fSqlValue(QStringLiteral(
                         "SELECT count(*) FROM Tbl_Cos_ProjectStation WHERE Company = ? AND RNPeriod = ? "
                         "AND RNStation = ? AND StandardCostOfProduction <> 0"),
                     {Session.CompanyCode, vRNPeriod, vRNStation})
               .toInt() > 0;
}

// The kept rates of all the station's activities are emptied; the activity rows stay.
void TForm_Cos_StandardRateOfOnePrject::pDeleteRates()
{
    pExecSQL(QStringLiteral("SELECT dbo.SP_Cos_SaveProjectRates(?, ?, ?, true)"),
             {Session.CompanyCode, vRNPeriod, vRNStation});
}

void TForm_Cos_StandardRateOfOnePrject::pShowTotals()
{
    for (QLabel *total : {Edit_StationCost, Edit_Hours, Edit_Rate})
        total->clear();
    if (!vRNPeriod || !vRNStation) return;
    try {
        QSqlQuery q = fOpenQuery(
            QStringLiteral("SELECT trim_scale(round(cost, 0))::text, trim_scale(round(hours, 2))::text, "
                           "trim_scale(rate)::text FROM dbo.Fun_Cos_ProjectStationRate(?, ?, ?)"),
            {Session.CompanyCode, vRNPeriod, vRNStation});
        if (!q.next()) return;
        Edit_StationCost->setText(InsertComma(q.value(0).toString()));
        Edit_Hours->setText(InsertComma(q.value(1).toString()));
        // No rate is shown while the hours or the cost are 0.
        if (q.value(0).toDouble() != 0 && q.value(1).toDouble() != 0)
            Edit_Rate->setText(InsertComma(q.value(2).toString()));
    } catch (const SqlError &) {
        // The totals are an aid; the lines stand without them.
    }
}
