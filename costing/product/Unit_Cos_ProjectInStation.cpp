#include "product/Unit_Cos_ProjectInStation.h"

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
    pStationList(18);
    setWindowTitle(QStringLiteral("پیش بینی تعداد هر فعالیت"));
    pSetRight(Verb::New, 402, QStringLiteral("ايجاد"));
    pSetRight(Verb::Edit, 403, QStringLiteral("ويرايش"));
    pSetRight(Verb::Delete, 404, QStringLiteral("حذف"));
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
    pExecSQL(QStringLiteral("SELECT dbo.Sp_SaveDefineProjectStation(?, ?, ?, ?)"),
             {Session.CompanyCode, Session.UserCode, vRNStation, vRNPeriod});
}

void TForm_Cos_ProjectInStation::pSetUnit(int unit)
{
    try {
        ADO_TempOperation.checkBrowseMode();
        pExecSQL(QStringLiteral(
                     "UPDATE Tbl_Cos_TempOperation t SET RNPortion = u.RecNo, NameMoein = u.NameScruple "
                     "FROM Tbl_Clr_DefineScruple u WHERE u.Company = t.Company AND u.RecNo = ? AND "
                     "t.AutoNumber = ? AND t.UserID = ? AND t.WindowTag = ?"),
                 {unit, ADO_TempOperation.value(QStringLiteral("AutoNumber")), Session.UserCode, Window});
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
        QSqlQuery q = fOpenQuery(
            QStringLiteral(
                "SELECT trim_scale(c.wages)::text, trim_scale(c.machine)::text, trim_scale(u.used)::text, "
                "trim_scale(CASE WHEN c.basis <> 0 THEN c.machine ELSE c.wages END - u.used)::text FROM "
                "(SELECT round(coalesce(sum(WagesCapcity), 0) / 60.0, 2) AS wages, "
                "round(coalesce(sum(OverLoadCapcity), 0) / 60.0, 2) AS machine, "
                "coalesce(max(ActivityBasisIndex), 0) AS basis FROM Tbl_Main_StationSpecifications WHERE "
                "Company = ? AND RNPeriod = ? AND RNStation = ?) c, (SELECT "
                "coalesce(sum(TotalStandardTimeOfProduction), 0) AS used FROM Tbl_Cos_ProjectStation WHERE "
                "Company = ? AND RNPeriod = ? AND RNStation = ?) u"),
            {Session.CompanyCode, vRNPeriod, vRNStation, Session.CompanyCode, vRNPeriod, vRNStation});
        if (q.next())
            text = QStringLiteral(
                       "کل ساعات کار نیروی انسانی: %1    کل ساعات کار ماشین: %2    ظرفیت استفاده شده: "
                       "%3    ظرفیت بلا استفاده: %4")
                       .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                            q.value(3).toString());
    } catch (const SqlError &) {
        // The panel is an aid; the lines stand without it.
    }
    Label_Capacity->setText(text);
}

void TForm_Cos_ProjectInStation::pFollowTimes()
{
    if (!ADO_TempOperation.isOpen() || ADO_TempOperation.isEmpty()) return;
    pExecSQL(QStringLiteral(
                 "UPDATE Tbl_Cos_TempOperation SET TotalSum = coalesce(PeopleAverageCost, 0) * "
                 "coalesce(PreductionPro, 0) WHERE Company = ? AND UserID = ? AND WindowTag = ? AND "
                 "TotalSum IS DISTINCT FROM coalesce(PeopleAverageCost, 0) * coalesce(PreductionPro, 0)"),
             {Session.CompanyCode, Session.UserCode, Window});
}

void TForm_Cos_ProjectInStation::pAddActivities(const QList<int> &activities)
{
    for (int activity : activities)
        pExecSQL(
            QStringLiteral("INSERT INTO Tbl_Cos_TempOperation (Company, UserID, WindowTag, RecNo, Row, "
                           "RNPeriod, RNStation, RNProduct, CodeObject, NameObject, RNPortion) SELECT "
                           "p.Company, ?, ?, 0, ?, ?, ?, p.RecNo, p.CodeProject, p.NameProject, 0 FROM "
                           "Tbl_Acc_DefineProject p WHERE p.Company = ? AND p.RecNo = ?"),
            {Session.UserCode, Window, fNextRow(), vRNPeriod, vRNStation, Session.CompanyCode, activity});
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
