#include "timesheets/Unit_Fee_TimeSheetsData.h"

#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_DataSetHelpers.h"
#include "data/Unit_RecordVersion.h"
#include "data/Unit_Sql.h"

#include <QJsonDocument>
#include <QSqlQuery>

SqlStatement fFeeProjectKeys()
{
    return {QStringLiteral("SELECT RecNo, CodeProject || ' - ' || NameProject FROM Tbl_Acc_DefineProject"
                           " WHERE Company = ? ORDER BY CodeProject"),
            {Session.CompanyCode}};
}

void pSetFeeSelectablePersons(DataSet &list, int show)
{
    list.setSql(
        QStringLiteral("SELECT p.PersonelCode, btrim(coalesce(a.NamePersona, '') || ' ' ||"
                       " coalesce(a.FamilyPersona, '')) AS PersonelName FROM Tbl_Fee_DefinePersonel p"
                       " JOIN Tbl_Acc_DefinePersona a ON a.Company = p.Company AND a.RecNo = p.RNFormal"
                       " WHERE p.Company = ? AND (? = 2 OR coalesce(p.ActivePersonel, 0) = ?)"
                       " ORDER BY p.PersonelCode"),
        {Session.CompanyCode, show, show});
}

std::optional<FeeTimeSheetSetting> fFeeTimeSheetSetting(int year)
{
    const QString setting = fSqlValue(QStringLiteral("SELECT InputCostProject || ':' || RNProject FROM "
                                                     "Tbl_Fee_SettingFee WHERE Company = ? AND Year = ?"),
                                      {Session.CompanyCode, year});
    if (setting.isEmpty()) return std::nullopt;
    return FeeTimeSheetSetting{setting.startsWith(u'1') ? TimeSheetInput::Percent
                                                        : TimeSheetInput::HoursMinutes,
                               setting.section(u':', 1).toInt()};
}

void pSaveFeeTimeSheetSetting(int year, int input, const QVariant &project)
{
    pExecSQL(QStringLiteral(
                 "INSERT INTO Tbl_Fee_SettingFee (Company, Year, InputCostProject, RNProject) VALUES (?, ?,"
                 " ?, ?) ON CONFLICT (Company, Year) DO UPDATE SET InputCostProject ="
                 " EXCLUDED.InputCostProject, RNProject = EXCLUDED.RNProject"),
             {Session.CompanyCode, year, input, project});
}

void pOpenFeeCostCenters(DataSet &rows, bool inactiveToo)
{
    rows.setSql(QStringLiteral("SELECT RecNo, CodeCostCenter, NameCostCenter, (ARRAY['توليدي', 'خدماتي',"
                               " 'اداري'])[IndexTypeCostCenter + 1] AS TypeCostCenter, Active FROM"
                               " Tbl_Acc_DefineCostCenter WHERE Company = ? AND (Active = 1 OR ?) ORDER BY"
                               " CodeCostCenter"),
                {Session.CompanyCode, inactiveToo});
    pReOpenDataSet(rows, QStringLiteral("RecNo"));
}

void pOpenFeeProjects(DataSet &rows, bool inactiveToo)
{
    rows.setSql(QStringLiteral("SELECT RecNo, CodeProject, NameProject, Active FROM Tbl_Acc_DefineProject"
                               " WHERE Company = ? AND (Active = 1 OR ?) ORDER BY CodeProject"),
                {Session.CompanyCode, inactiveToo});
    pReOpenDataSet(rows, QStringLiteral("RecNo"));
}

void pOpenFeeCostCenterLinks(DataSet &rows, const QVariant &costCenter)
{
    rows.setSql(
        QStringLiteral("SELECT l.AutoNumber, l.RNProject, p.CodeProject, p.NameProject FROM"
                       " Tbl_Fee_CostCenterProject l JOIN Tbl_Acc_DefineProject p ON p.Company = l.Company"
                       " AND p.RecNo = l.RNProject WHERE l.Company = ? AND l.RNCostCenter = ? ORDER BY"
                       " p.CodeProject"),
        {Session.CompanyCode, costCenter});
    pReOpenDataSet(rows, QString());
}

bool fFeeCostCenterLinked(const QVariant &costCenter, const QVariant &project)
{
    return !fSqlIsEmpty(
        QStringLiteral("SELECT 1 FROM Tbl_Fee_CostCenterProject WHERE Company = ? AND RNCostCenter = ?"
                       " AND RNProject = ?"),
        {Session.CompanyCode, costCenter, project});
}

void pAddFeeCostCenterLink(const QVariant &costCenter, const QVariant &project)
{
    pExecSQL(QStringLiteral("INSERT INTO Tbl_Fee_CostCenterProject (Company, RNCostCenter, RNProject)"
                            " VALUES (?, ?, ?)"),
             {Session.CompanyCode, costCenter, project});
}

void pDeleteFeeCostCenterLink(const QVariant &autoNumber)
{
    pExecSQL(QStringLiteral("DELETE FROM Tbl_Fee_CostCenterProject WHERE Company = ? AND AutoNumber = ?"),
             {Session.CompanyCode, autoNumber});
}

void pSetFeeStaffingLinks(DataSet &rows)
{
    rows.setSql(
        QStringLiteral(
            "SELECT l.AutoNumber, l.RNCostCenter, l.RNGroupCostFormal, l.RNProject, l.RNGroupProjectFormal,"
            " c.CodeCostCenter || ' - ' || c.NameCostCenter AS CostCenter, p.CodeProject || ' - ' ||"
            " p.NameProject AS Project FROM Tbl_Fee_CostCenterProject l JOIN Tbl_Acc_DefineCostCenter c"
            " ON c.Company = l.Company AND c.RecNo = l.RNCostCenter JOIN Tbl_Acc_DefineProject p ON"
            " p.Company = l.Company AND p.RecNo = l.RNProject WHERE l.Company = ? ORDER BY"
            " c.CodeCostCenter, p.CodeProject"),
        {Session.CompanyCode});
}

void pOpenFeeStaffedPersons(DataSet &rows, int year, int month, const FeeStaffingLink &link)
{
    rows.setSql(
        QStringLiteral("SELECT pp.PersonelCode, n.PersonelName FROM Tbl_Fee_ProjectPersons pp LEFT JOIN"
                       " dbo.View_Fee_PersonelName n ON n.Company = pp.Company AND n.PersonelCode ="
                       " pp.PersonelCode WHERE pp.Company = ? AND pp.Year = ? AND pp.Month = ? AND"
                       " pp.RNCostCenter = ? AND pp.RNGroupCostFormal = ? AND pp.RNProject = ? AND"
                       " pp.RNGroupProjectFormal = ? ORDER BY pp.PersonelCode"),
        {Session.CompanyCode, year, month, link.costCenter, link.costGroup, link.project, link.projectGroup});
    pReOpenDataSet(rows, QString());
}

bool fFeeStaffed(int year, int month, const FeeStaffingLink &link, const QVariant &person)
{
    return !fSqlIsEmpty(
        QStringLiteral("SELECT 1 FROM Tbl_Fee_ProjectPersons WHERE Company = ? AND Year = ? AND"
                       " Month = ? AND RNCostCenter = ? AND RNGroupCostFormal = ? AND RNProject = ? AND"
                       " RNGroupProjectFormal = ? AND PersonelCode = ?"),
        {Session.CompanyCode, year, month, link.costCenter, link.costGroup, link.project, link.projectGroup,
         person});
}

void pAddFeeStaffedPerson(int year, int month, const FeeStaffingLink &link, const QVariant &person)
{
    pExecSQL(QStringLiteral(
                 "INSERT INTO Tbl_Fee_ProjectPersons (Company, Year, Month, RNCostCenter, RNGroupCostFormal,"
                 " RNProject, RNGroupProjectFormal, PersonelCode) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
             {Session.CompanyCode, year, month, link.costCenter, link.costGroup, link.project,
              link.projectGroup, person});
}

void pDeleteFeeStaffedPerson(int year, int month, const FeeStaffingLink &link, const QVariant &person)
{
    pExecSQL(QStringLiteral(
                 "DELETE FROM Tbl_Fee_ProjectPersons WHERE Company = ? AND Year = ? AND Month = ? AND"
                 " RNCostCenter = ? AND RNGroupCostFormal = ? AND RNProject = ? AND RNGroupProjectFormal = ?"
                 " AND PersonelCode = ?"),
             {Session.CompanyCode, year, month, link.costCenter, link.costGroup, link.project,
              link.projectGroup, person});
}

void pDeleteFeeStaffingNode(int year, int month, StaffingNode kind, const FeeStaffingLink &link,
                            const QString &person)
{
    pExecSQL(
        QStringLiteral("DELETE FROM Tbl_Fee_ProjectPersons WHERE Company = ? AND Year = ? AND Month = ?"
                       " AND RNCostCenter = ? AND (? = 20 OR (RNProject = ? AND (? = 16 OR (RNGroupCostFormal"
                       " = ? AND RNGroupProjectFormal = ? AND PersonelCode = ?))))"),
        {Session.CompanyCode, year, month, link.costCenter, int(kind), link.project, int(kind),
         link.costGroup, link.projectGroup, person});
}

QList<FeeStaffingLink> fFeeCostCenterActivities(const QVariant &costCenter, const QVariant &costGroup)
{
    QList<FeeStaffingLink> links;
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT RNProject, RNGroupProjectFormal FROM Tbl_Fee_CostCenterProject"
                                  " WHERE Company = ? AND RNCostCenter = ? AND RNGroupCostFormal = ?"
                                  " ORDER BY AutoNumber"),
                   {Session.CompanyCode, costCenter, costGroup});
    while (q.next())
        links.append({costCenter, costGroup, q.value(0), q.value(1)});
    return links;
}

void pCopyFeeStaffing(int fromYear, int fromMonth, int toYear, int toMonth, bool withGroups)
{
    pExecSQL(QStringLiteral("SELECT dbo.SP_Fee_CopyProjectPersons(?, ?, ?, ?, ?, ?)"),
             {Session.CompanyCode, fromYear, fromMonth, toYear, toMonth, withGroups});
}

void pAddFeeDefaultStaffing(int year, int month)
{
    pExecSQL(
        QStringLiteral("INSERT INTO Tbl_Fee_ProjectPersons (Company, Year, Month, RNCostCenter, RNProject,"
                       " PersonelCode) SELECT DISTINCT n.Company, ?::smallint, ?::smallint, f.RNCostCenter, "
                       "l.RNProject,"
                       " n.PersonelCode FROM dbo.View_Fee_PersonelName n JOIN Tbl_Fee_FiatMaster f ON"
                       " f.Company = n.Company AND f.PersonelCode = n.PersonelCode JOIN"
                       " Tbl_Fee_CostCenterProject l ON l.Company = n.Company AND l.RNCostCenter ="
                       " f.RNCostCenter JOIN Tbl_Acc_DefineProject j ON j.Company = l.Company AND j.RecNo ="
                       " l.RNProject AND j.Active = 1 WHERE n.Company = ? AND NOT EXISTS (SELECT 1 FROM"
                       " Tbl_Fee_ProjectPersons t WHERE t.Company = n.Company AND t.Year = ? AND t.Month = ?"
                       " AND t.RNCostCenter = f.RNCostCenter AND t.RNProject = l.RNProject AND"
                       " t.PersonelCode = n.PersonelCode)"),
        {year, month, Session.CompanyCode, year, month});
}

QList<FeeStaffingTreeRow> fFeeStaffingTree(const QString &person, bool allCostCenters, int month, int year,
                                           bool personOnly)
{
    QList<FeeStaffingTreeRow> rows;
    QSqlQuery q = fOpenQuery(
        QStringLiteral("SELECT pUniqueRecNo, pUniqueParent, pRecNo, pParent, pName, ttype,"
                       " RNGroupCostFormal, RNGroupProjectFormal FROM dbo.SP_Fee_ListProjects(?, ?,"
                       " ?, ?, ?, ?)"),
        {Session.CompanyCode, person, allCostCenters, month, year, personOnly});
    while (q.next())
        rows.append({q.value(0), q.value(1), q.value(2), q.value(3), q.value(4).toString(),
                     StaffingNode(q.value(5).toInt()), q.value(6), q.value(7)});
    return rows;
}

QString fFeeTimeSheetRefusal(int year, int month, TimeSheetKind kind)
{
    return fSqlValue(QStringLiteral("SELECT dbo.Fun_Fee_TimeSheetRefusal(?, ?, ?, ?)"),
                     {Session.CompanyCode, year, month, int(kind)});
}

bool fFeeTimeSheetInPercent(int year)
{
    return fSqlValue(QStringLiteral("SELECT InputCostProject FROM Tbl_Fee_SettingFee WHERE Company = ? AND"
                                    " Year = ?"),
                     {Session.CompanyCode, year}) != u"0";
}

void pOpenFeeTimeSheetPersons(DataSet &rows, int insurance, int employee, int month, int year,
                              bool defaultOnly, TimeSheetKind kind, const QVariant &entered)
{
    rows.setSql(QStringLiteral("SELECT PersonelCode, PersonelName, CodeFormal, Entered FROM"
                               " dbo.SP_Fee_TimeSheetListPersonels(?, ?, ?, ?, ?, ?, ?, ?)"),
                {Session.CompanyCode, insurance, employee, month, year, defaultOnly, int(kind), entered});
    pReOpenDataSet(rows, QStringLiteral("PersonelCode"));
}

QList<TimeSheetShare> fFeeTimeSheetShares(const QString &person, int year, int month, TimeSheetKind kind)
{
    QList<TimeSheetShare> shares;
    QSqlQuery q = fOpenQuery(
        QStringLiteral(
            "WITH a AS (SELECT ?::integer AS c, ?::varchar AS p, ?::integer AS y, ?::integer AS m,"
            " ?::integer AS k),"
            " staff AS (SELECT DISTINCT pp.RNCostCenter, pp.RNGroupCostFormal, pp.RNProject,"
            " pp.RNGroupProjectFormal FROM a JOIN Tbl_Fee_ProjectPersons pp ON pp.Company = a.c AND"
            " pp.PersonelCode = a.p AND pp.Year = a.y AND (pp.Month = a.m OR (a.k > 1 AND pp.Month < a.m)))"
            " SELECT it.BehoofCode, it.BehoofName, it.Amount::text, it.TimeBase, s.RNCostCenter,"
            " s.RNGroupCostFormal, s.RNProject, s.RNGroupProjectFormal, c.CodeCostCenter, c.NameCostCenter,"
            " j.CodeProject, j.NameProject, trim_scale(coalesce(d.Cent, 0))::text,"
            " trim_scale(round(coalesce(d.Amount, 0)))::text, coalesce(d.Hour, 0), coalesce(d.Minute, 0)"
            " FROM a CROSS JOIN dbo.Fun_Fee_TimeSheetItems(a.c, a.p, a.y, a.m, a.k) it CROSS JOIN staff s"
            " JOIN Tbl_Acc_DefineCostCenter c ON c.Company = a.c AND c.RecNo = s.RNCostCenter"
            " JOIN Tbl_Acc_DefineProject j ON j.Company = a.c AND j.RecNo = s.RNProject"
            " LEFT JOIN Tbl_Fee_HeadCostProject h ON h.Company = a.c AND h.PersonelCode = a.p AND h.Year = "
            "a.y"
            " AND h.Month = a.m AND h.IndexKind = a.k AND h.BehoofCode = it.BehoofCode"
            " LEFT JOIN Tbl_Fee_DetailCostProject d ON d.RefRecNo = h.RecNo AND d.RNCostCenter = "
            "s.RNCostCenter"
            " AND d.RNProject = s.RNProject AND d.RNGroupCostFormal = s.RNGroupCostFormal AND"
            " d.RNGroupProjectFormal = s.RNGroupProjectFormal"
            " ORDER BY it.BehoofCode, c.CodeCostCenter, j.CodeProject"),
        {Session.CompanyCode, person, year, month, int(kind)});
    while (q.next()) {
        TimeSheetShare share;
        share.item = q.value(0).toInt();
        share.itemName = q.value(1).toString();
        share.total = q.value(2).toString();
        share.timeBase = q.value(3).toInt();
        share.costCenter = q.value(4).toInt();
        share.costGroup = q.value(5).toInt();
        share.project = q.value(6).toInt();
        share.projectGroup = q.value(7).toInt();
        share.costCode = q.value(8).toString();
        share.costName = q.value(9).toString();
        share.projectCode = q.value(10).toString();
        share.projectName = q.value(11).toString();
        share.cent = q.value(12).toString();
        share.amount = q.value(13).toString();
        share.hour = q.value(14).toInt();
        share.minute = q.value(15).toInt();
        shares << share;
    }
    return shares;
}

std::optional<FeeShareConversion> fFeeConvertShare(const QString &input, const QString &value,
                                                   const QString &total, int timeBase)
{
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT trim_scale(round(Cent, 4))::text, trim_scale(Amount)::text, Hour,"
                                  " Minute FROM dbo.Fun_Fee_TimeSheetConvert(?, ?::numeric, ?::numeric, ?)"),
                   {input, value, total, timeBase});
    if (!q.next()) return std::nullopt;
    return FeeShareConversion{q.value(0).toString(), q.value(1).toString(), q.value(2).toInt(),
                              q.value(3).toInt()};
}

QList<FeeFixedItem> fFeeTimeSheetFixedItems(const QVariant &person, int year, int month)
{
    QList<FeeFixedItem> items;
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT BehoofName, trunc(Amount)::text FROM"
                                            " dbo.Fun_Fee_TimeSheetBenefits(?, ?, ?, ?) WHERE Fixed ORDER BY"
                                            " BehoofCode"),
                             {Session.CompanyCode, person, year, month});
    while (q.next())
        items.append({q.value(0).toString(), q.value(1).toString()});
    return items;
}

std::optional<FeeMonthWorkTime> fFeeMonthWorkTime(int year, int month, const QVariant &employee,
                                                  const QVariant &person)
{
    QSqlQuery q = fOpenQuery(
        QStringLiteral("SELECT StandardMinutes, ActualMinutes, LeaveDays, LeaveHours, LeaveMinutes,"
                       " OvertimeMinutes, HolidayWorkMinutes, WorkMinutes, trim_scale(DaysWorked),"
                       " WorkDays, Holidays FROM dbo.SP_Fee_MonthWorkTime(?, ?, ?, ?, ?)"),
        {Session.CompanyCode, year, month, employee, person});
    if (!q.next()) return std::nullopt;
    return FeeMonthWorkTime{q.value(0).toLongLong(), q.value(1).toLongLong(), q.value(2).toString(),
                            q.value(3).toString(),   q.value(4).toString(),   q.value(5).toLongLong(),
                            q.value(6).toLongLong(), q.value(7).toLongLong(), q.value(8).toString(),
                            q.value(9).toString(),   q.value(10).toString()};
}

QVariant fFeeTimeSheetVersion(const QString &person, int year, int month, TimeSheetKind kind)
{
    const QVariant version =
        fRecordVersion(QStringLiteral("fee.costproject"),
                       {person, QString::number(year), QString::number(month), QString::number(int(kind))});
    if (fSqlIsEmpty(
            QStringLiteral("SELECT 1 FROM Tbl_Fee_HeadCostProject WHERE Company = ? AND PersonelCode = ?"
                           " AND Year = ? AND Month = ? AND IndexKind = ?"),
            {Session.CompanyCode, person, year, month, int(kind)}))
        return {};
    return version;
}

void pSaveFeeTimeSheet(const QVariant &person, int year, int month, TimeSheetKind kind,
                       const QJsonArray &rows, const QVariant &version)
{
    pExecSQL(QStringLiteral("SELECT dbo.SP_Fee_SaveCostProject(?, ?, ?, ?, ?, ?::jsonb, ?::bigint)"),
             {Session.CompanyCode, person, year, month, int(kind),
              QString::fromUtf8(QJsonDocument(rows).toJson(QJsonDocument::Compact)), version});
}

void pDeleteFeeTimeSheet(const QVariant &person, int year, int month, TimeSheetKind kind)
{
    if (person.isNull())
        pExecSQL(QStringLiteral("SELECT dbo.SP_Fee_DeleteCostProject(?, NULL, ?, ?, ?)"),
                 {Session.CompanyCode, year, month, int(kind)});
    else
        pExecSQL(QStringLiteral("SELECT dbo.SP_Fee_DeleteCostProject(?, ?, ?, ?, ?)"),
                 {Session.CompanyCode, person, year, month, int(kind)});
}

QStringList fFeeDefaultTimeSheets(int year, int month, TimeSheetKind kind, const QVariant &employee,
                                  const QVariant &insurance, bool fromDailyReports)
{
    QStringList refused;
    QSqlQuery q = fOpenQuery(
        QStringLiteral("SELECT PersonelCode, Message FROM dbo.SP_Fee_DefaultTimeSheets(?, ?, ?, ?, ?, ?, ?)"),
        {Session.CompanyCode, year, month, int(kind), employee, insurance, fromDailyReports ? 1 : 0});
    while (q.next())
        if (!q.value(1).isNull())
            refused << QStringLiteral("پرسنل ") + q.value(0).toString() + QStringLiteral(" : ") +
                           q.value(1).toString();
    return refused;
}
