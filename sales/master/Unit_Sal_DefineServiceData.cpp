#include "master/Unit_Sal_DefineServiceData.h"

#include "data/Session.h"
#include "data/Unit_RecordVersion.h"

IdNames fSalServiceUnits()
{
    return fIdNames(QStringLiteral("SELECT RecNo, NameScruple FROM Tbl_Clr_DefineScruple WHERE Company = ? ORDER BY RecNo"),
                    {Session.CompanyCode});
}

SqlStatement fSalServiceRows(int kind)
{
    return {QStringLiteral("SELECT s.RecNo, s.Company, s.ServiceCode, s.ServiceName, s.ServiceNameEN, s.RNScruple,"
                           " s.Active, s.KindService, u.NameScruple, m.RefGroup, g.GroupName, g.GroupCode,"
                           " CASE WHEN s.KindService = 1 THEN 'خدمات دریافتی' ELSE 'خدمات ارائه شده' END AS "
                           "KindServiceName, ") +
                fRecordVersionSql(QStringLiteral("sal.service"), QStringLiteral("s.Company"), {QStringLiteral("s.RecNo")}) +
                QStringLiteral(" FROM Sal.Tbl_DefineService s"
                               " LEFT JOIN Tbl_Clr_DefineScruple u ON u.Company = s.Company AND u.RecNo = s.RNScruple"
                               " LEFT JOIN Sal.Tbl_GroupServiceDetail m ON m.Company = s.Company AND m.RefService = "
                               "s.RecNo"
                               " LEFT JOIN Sal.Tbl_GroupService g ON g.Company = m.Company AND g.RecNo = m.RefGroup"
                               " WHERE s.Company = ? AND coalesce(nullif(g.KindService, 0), ?) = ? ORDER BY "
                               "s.ServiceCode"),
            {Session.CompanyCode, kind, kind}};
}

int fSalServiceCodeLength(const QString &groupCode)
{
    return fSqlValue(QStringLiteral("SELECT Sal.Fun_ServiceCodeLength(?, ?)"), {Session.CompanyCode, groupCode})
        .toInt();
}

bool fSalServiceGroupCode(int group, SalServiceGroupCode *code)
{
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT g.GroupCode, Sal.Fun_NextServiceCode(g.Company, g.RecNo)"
                                            " FROM Sal.Tbl_GroupService g WHERE g.Company = ? AND g.RecNo = ?"),
                             {Session.CompanyCode, group});
    if (!q.next()) return false;
    *code = {q.value(0).toString(), q.value(1)};
    return true;
}

QString fSalDefaultServiceUnit()
{
    return fSqlValue(QStringLiteral("SELECT RecNo FROM Tbl_Clr_DefineScruple WHERE Company = ? AND IndexMeasure = 5"
                                    " ORDER BY RecNo LIMIT 1"),
                     {Session.CompanyCode});
}

int fSalSaveService(const SalService &s)
{
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT Sal.SP_SaveService(?, ?, ?, ?, ?, ?, ?, ?, CAST(? AS smallint), ?::bigint)"),
                   {Session.CompanyCode, s.recNo, s.kind, s.group, s.code, s.name, s.nameEn, s.unit, s.active,
                    s.version});
    return q.next() ? q.value(0).toInt() : 0;
}

void pSalDeleteService(int recNo)
{
    pExecSQL(QStringLiteral("DELETE FROM Sal.Tbl_DefineService WHERE Company = ? AND RecNo = ?"),
             {Session.CompanyCode, recNo});
}

const char *fSalServiceGroupsTail()
{
    return " AND (K1.KindService = ? OR K1.RNChild = 0)";
}

QString fSalServiceCaption(int recNo)
{
    return fSqlValue(QStringLiteral("SELECT ServiceCode || ' - ' || ServiceName FROM Sal.Tbl_DefineService "
                                    "WHERE Company = ? AND RecNo = ?"),
                     {Session.CompanyCode, recNo});
}
