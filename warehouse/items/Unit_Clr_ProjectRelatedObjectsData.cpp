#include "items/Unit_Clr_ProjectRelatedObjectsData.h"

#include "Unit_Clr_Settings.h"
#include "data/Session.h"

SqlStatement fClrProjectRows()
{
    return {
        QStringLiteral(
            "SELECT p.RecNo, p.CodeProject, p.NameProject, g.RecNo AS RNGroup, g.Name AS NameGroup, "
            "dbo.Fun_Acc_Router(g.Company, g.Router) AS NameRouter FROM Tbl_Acc_DefineProject p "
            "LEFT JOIN Tbl_Acc_GroupFormal m ON m.Company = p.Company AND m.RNProject = p.RecNo "
            "LEFT JOIN Tbl_Acc_DefineGroupFormal g ON g.Company = m.Company AND g.RecNo = m.RNGroupFormal "
            "WHERE p.Company = ? ORDER BY p.CodeProject, g.Name"),
        {Session.CompanyCode}};
}

SqlStatement fClrUnlinkedRows(bool services, const QString &kind)
{
    if (services)
        return {
            QStringLiteral(
                "SELECT s.RecNo, s.ServiceCode AS Code, s.ServiceName AS Name FROM Sal.Tbl_DefineService s "
                "WHERE s.Company = ? AND NOT EXISTS (SELECT 1 FROM Tbl_Clr_ProjectRelatedObjects l WHERE "
                "l.Company = s.Company AND l.RNService = s.RecNo) ORDER BY s.ServiceCode"),
            {Session.CompanyCode}};
    return {QStringLiteral(
                "SELECT o.RecNo, o.CodeObject AS Code, o.NameObject AS Name FROM Tbl_Clr_DefineObject o "
                "WHERE o.Company = ? AND left(o.CodeObject, ?) = ? AND NOT EXISTS (SELECT 1 FROM "
                "Tbl_Clr_ProjectRelatedObjects l WHERE l.Company = o.Company AND l.RNObject = o.RecNo) "
                "ORDER BY o.CodeObject"),
            {Session.CompanyCode, ClrSession.ClrLenKind, kind}};
}

SqlStatement fClrLinkRows(bool services, const QString &kind)
{
    if (services)
        return {QStringLiteral(
                    "SELECT l.Id, s.ServiceCode AS Code, s.ServiceName AS Name, g.Name AS NameGroup, "
                    "p.CodeProject, p.NameProject, dbo.Fun_Acc_Router(g.Company, g.Router) AS NameRouter "
                    "FROM Tbl_Clr_ProjectRelatedObjects l "
                    "JOIN Sal.Tbl_DefineService s ON s.Company = l.Company AND s.RecNo = l.RNService "
                    "JOIN Tbl_Acc_DefineProject p ON p.Company = l.Company AND p.RecNo = l.RNProject "
                    "LEFT JOIN Tbl_Acc_DefineGroupFormal g ON g.Company = l.Company AND g.RecNo = "
                    "l.RNGroupProject "
                    "WHERE l.Company = ? ORDER BY s.ServiceCode"),
                {Session.CompanyCode}};
    return {
        QStringLiteral("SELECT l.Id, o.CodeObject AS Code, o.NameObject AS Name, g.Name AS NameGroup, "
                       "p.CodeProject, p.NameProject, dbo.Fun_Acc_Router(g.Company, g.Router) AS NameRouter "
                       "FROM Tbl_Clr_ProjectRelatedObjects l "
                       "JOIN Tbl_Clr_DefineObject o ON o.Company = l.Company AND o.RecNo = l.RNObject "
                       "JOIN Tbl_Acc_DefineProject p ON p.Company = l.Company AND p.RecNo = l.RNProject "
                       "LEFT JOIN Tbl_Acc_DefineGroupFormal g ON g.Company = l.Company AND g.RecNo = "
                       "l.RNGroupProject "
                       "WHERE l.Company = ? AND left(o.CodeObject, ?) = ? ORDER BY o.CodeObject"),
        {Session.CompanyCode, ClrSession.ClrLenKind, kind}};
}

void pClrLinkProject(bool services, const QList<int> &items, const QVariant &project, const QVariant &group)
{
    const QVariant none(QMetaType(QMetaType::Int));
    for (int item : items)
        pExecSQL(QStringLiteral("INSERT INTO Tbl_Clr_ProjectRelatedObjects (Company, %1, RNProject, "
                                "RNGroupProject) VALUES (?, ?, ?, ?)")
                     .arg(services ? QStringLiteral("RNService") : QStringLiteral("RNObject")),
                 {Session.CompanyCode, item, project, group.isNull() ? none : group});
}

void pClrUnlinkProjects(const QList<int> &links)
{
    for (int link : links)
        pExecSQL(QStringLiteral("DELETE FROM Tbl_Clr_ProjectRelatedObjects WHERE Company = ? AND Id = ?"),
                 {Session.CompanyCode, link});
}
