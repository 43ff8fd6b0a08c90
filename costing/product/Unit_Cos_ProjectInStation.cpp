#include "product/Unit_Cos_ProjectInStation.h"
#include "product/Unit_Cos_ProjectInStationData.h"

#include "common/Unit_Cos_Function.h"
#include "controls/MyDBGrid.h"
#include "data/Session.h"
#include "data/Unit_DataSetHelpers.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"

#include <QLabel>
#include <QToolBar>
#include <QVBoxLayout>

TForm_Cos_ProjectInStation::TForm_Cos_ProjectInStation(QWidget *parent)
    : TForm_Cos_StationLines(parent, 18, QStringLiteral("Tbl_Cos_ProjectStation"), QStringLiteral("RecNo"),
                             {QStringLiteral("PeopleAverageCost"), QStringLiteral("PreductionPro")})
{
    setObjectName(QStringLiteral("Form_Cos_ProjectInStation"));
    pVersioned(QStringLiteral("cos.stationactivities"),
               [this] { return QStringList{QString::number(vRNStation)}; });
    pStationList(18);
    setWindowTitle(QStringLiteral("پیش بینی تعداد هر فعالیت"));
    pSetRight(Verb::New, RightNewActivityLine, QStringLiteral("ايجاد"));
    pSetRight(Verb::Edit, RightChangeActivityLine, QStringLiteral("ويرايش"));
    pSetRight(Verb::Delete, RightDeleteActivityLine, QStringLiteral("حذف"));
    Label_Capacity = new QLabel(this);
    Label_Capacity->setObjectName(QStringLiteral("Label_Capacity"));
    fLinesGrid({{QStringLiteral("Row"), QStringLiteral("ردیف")},
                {QStringLiteral("CodeObject"), QStringLiteral("کد فعالیت")},
                {QStringLiteral("NameObject"), QStringLiteral("نام فعالیت")},
                {QStringLiteral("NameMoein"), QStringLiteral("واحد سنجش")},
                {QStringLiteral("PeopleAverageCost"), QStringLiteral("زمان استاندارد یک واحد فعالیت")},
                {QStringLiteral("PreductionPro"), QStringLiteral("مقدار")},
                {QStringLiteral("TotalSum"), QStringLiteral("جمع زمان")}});
    connect(&ADO_TempOperation, &DataSet::currentChanged, this, [this] { pFollowTimes(); });
    AclUnit = fAddAction("AclUnit", QStringLiteral("واحد سنجش"), [this] {
        if (!fEditing() || ADO_TempOperation.isEmpty()) return;
        const QList<QVariantMap> rows =
            fCosPick(this, QStringLiteral("Tbl_Clr_DefineScruple"), QStringLiteral("لیست واحد سنجش "),
                     QStringLiteral("RecNo"), QStringLiteral("کد"), QStringLiteral("NameScruple"),
                     QStringLiteral("نام واحد سنجش"));
        if (!rows.isEmpty()) pSetUnit(rows.first().value(QStringLiteral("recno")).toInt());
    });
    pLayOut({Label_Capacity}, nullptr, {AclUnit});
    resize(1000, 600);
}

void TForm_Cos_ProjectInStation::pSaveLines()
{
    pCosSaveActivities(vRNPeriod, vRNStation, fLinesVersion());
}

void TForm_Cos_ProjectInStation::pSetUnit(int unit)
{
    try {
        ADO_TempOperation.checkBrowseMode();
        pCosSetActivityUnit(Window, ADO_TempOperation.value(QStringLiteral("AutoNumber")), unit);
        pReOpenDataSet(ADO_TempOperation, QStringLiteral("AutoNumber"));
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
}

void TForm_Cos_ProjectInStation::pBeforeSave()
{
    pFollowTimes();
}

// The capacities of the station in hours (kept in minutes) and what its stored activities use of them, an
// activity's time being hours as its rate counts it; a negative idle part is shown.
void TForm_Cos_ProjectInStation::pAfterReload()
{
    if (!vRNPeriod || !vRNStation) {
        Label_Capacity->clear();
        return;
    }
    QString text;
    try {
        const QStringList capacity = fCosActivityCapacity(vRNPeriod, vRNStation);
        if (!capacity.isEmpty())
            text = QStringLiteral(
                       "کل ساعات کار نیروی انسانی: %1    کل ساعات کار ماشین: %2    ظرفیت استفاده شده: "
                       "%3    ظرفیت بلا استفاده: %4")
                       .arg(capacity.at(0), capacity.at(1), capacity.at(2), capacity.at(3));
    } catch (const SqlError &) {
        // The panel is an aid; the lines stand without it.
    }
    Label_Capacity->setText(text);
}

void TForm_Cos_ProjectInStation::pFollowTimes()
{
    if (!ADO_TempOperation.isOpen() || ADO_TempOperation.isEmpty()) return;
    pCosFollowActivityTimes(Window);
}

void TForm_Cos_ProjectInStation::pAddActivities(const QList<int> &activities)
{
    pCosAddActivityLines(Window, fNextRow(), vRNPeriod, vRNStation, activities);
    pReOpenDataSet(ADO_TempOperation, QStringLiteral("AutoNumber"));
}

void TForm_Cos_ProjectInStation::AclNewExecute()
{
    if (fVerbDenied(Verb::New)) return;
    if (vRNPeriod == 0 || vRNStation == 0) {
        pMsgError(QStringLiteral("ابتدا بایستی ایستگاه ودوره استاندارد تعریف شود"));
        return;
    }
    const QList<QVariantMap> rows =
        fCosPick(this, QStringLiteral("Tbl_Acc_DefineProject"), QStringLiteral("لیست پروژه ها"),
                 QStringLiteral("CodeProject"), QStringLiteral("کد"), QStringLiteral("NameProject"),
                 QStringLiteral("عنوان"), QStringLiteral(" And Active = 1"), {}, true);
    QList<int> activities;
    for (const QVariantMap &row : rows)
        activities << row.value(QStringLiteral("recno")).toInt();
    if (activities.isEmpty()) return;
    try {
        pAddActivities(activities);
    } catch (const SqlError &error) {
        pMsgSqlError(error);
        return;
    }
    pUnlock(true);
}
