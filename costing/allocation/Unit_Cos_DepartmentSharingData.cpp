#include "allocation/Unit_Cos_DepartmentSharingData.h"

#include "common/Unit_Cos_Function.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"

#include <QSqlQuery>
#include <QStringList>

KeyNames fCosAccountChoices()
{
    return fKeyNames(QStringLiteral("SELECT RecNo, CodeMoein || ' - ' || NameMoein FROM Tbl_Acc_DefineMoein "
                                    "WHERE Company = ? ORDER BY CodeMoein"),
                     {Session.CompanyCode});
}

void pOpenCosCenterSharings(DataSet &list, bool actual)
{
    list.close();
    list.setSql(
        QStringLiteral(
            "SELECT h.RecNo, h.RNStation, h.RNPeriod, h.RNPortion, h.TypeAccount, h.generative, h.Services, "
            "h.Office, "
            "h.AdvertNo, c.CodeCostCenter, c.NameCostCenter, sp.Name AS NamePeriod, dp.Name_Portion, "
            "CASE WHEN h.AdvertNo IS NULL THEN '' ELSE 'سند ' || h.AdvertNo END AS KindName "
            "FROM Tbl_Cos_HeadSharingCenter h "
            "JOIN Tbl_Acc_DefineCostCenter c ON c.Company = h.Company AND c.RecNo = h.RNStation "
            "JOIN Tbl_Clr_StandardPeriod sp ON sp.Company = h.Company AND sp.RecNo = h.RNPeriod "
            "JOIN Tbl_Cos_DefinePortion dp ON dp.Company = h.Company AND dp.Id = h.RNPortion "
            "WHERE h.Company = ? AND h.FiscalYear = ? AND h.TypeSharing = ? ORDER BY h.RecNo"),
        {Session.CompanyCode, Session.FiscalYearStart, actual ? 1 : 0});
    list.open();
}

SqlStatement fCosCenterShareLines(const CosCenterSharing &s)
{
    return {QStringLiteral("SELECT RNCostCenter, CodeCostCenter, NameCostCenter, Value, Col, RNTypeMoein, "
                           "TypeName, SumCost, Share FROM dbo.Fun_Cos_CenterShares(?, ?, ?, ?, ?::smallint, "
                           "?::integer[], ?::integer[], ?::smallint)"),
            {Session.CompanyCode, s.period, s.station, s.portion, s.typeAccount, fSqlIntArray(s.kinds),
             fSqlIntArray(s.types), s.actual ? 1 : 0}};
}

SqlStatement fCosSavedCenterShareLines(const QVariant &recNo)
{
    return {
        QStringLiteral(
            "SELECT d.RNCostCenter, c.CodeCostCenter, c.NameCostCenter, d.ValuePortion, t.Drecno, "
            "t.RNTypeMoein, y.TypeName, t.SumCost, CASE t.Drecno WHEN 1 THEN d.Filde1 WHEN 2 THEN d.Filde2 "
            "WHEN 3 THEN d.Filde3 WHEN 4 THEN d.Filde4 WHEN 5 THEN d.Filde5 WHEN 6 THEN d.Filde6 END "
            "FROM Tbl_Cos_DetailSharingCenter d "
            "JOIN Tbl_Acc_DefineCostCenter c ON c.Company = d.Company AND c.RecNo = d.RNCostCenter "
            "LEFT JOIN Tbl_Cos_TypeMoeinSumCost t ON t.Company = d.Company AND t.RefRecno = d.RefRecno AND "
            "t.Drecno > 0 "
            "LEFT JOIN Tbl_Acc_DefineTypeMoein y ON y.Company = t.Company AND y.RecNo = t.RNTypeMoein "
            "WHERE d.Company = ? AND d.RefRecno = ? ORDER BY c.CodeCostCenter, d.RNCostCenter, t.Drecno"),
        {Session.CompanyCode, recNo}};
}

IssuedPortion fCosSaveCostSharingCenter(const CosCenterSharing &s, const QList<int> &accounts, int arm,
                                        const QString &des)
{
    QSqlQuery q = fOpenQuery(
        QStringLiteral("SELECT RecNo, AdvertNo, DocumentStateNo FROM dbo.SP_Cos_SaveCostSharingCenter(?, "
                       "?, ?, ?, ?::smallint, ?::integer[], ?::integer[], ?::integer[], ?::smallint, ?, ?)"),
        {Session.CompanyCode, s.period, s.station, s.portion, s.typeAccount, fSqlIntArray(s.kinds),
         fSqlIntArray(s.types), fSqlIntArray(accounts), s.actual ? 1 : 0, arm, des});
    IssuedPortion issued;
    if (q.next()) issued = {q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt()};
    return issued;
}

PortionDeleteOutcome fCosDeleteCostSharingCenter(const QVariant &recNo)
{
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT Code, Message FROM dbo.SP_Cos_DeleteCostSharingCenter(?, ?)"),
                   {Session.CompanyCode, recNo});
    if (!q.next()) return {};
    return {true, q.value(0).toInt() == 7, q.value(1).toString()};
}

int fCosProjectByCode(const QVariant &code)
{
    return fSqlValue(QStringLiteral(
                         "SELECT RecNo FROM Tbl_Acc_DefineProject WHERE Company = ? AND CodeProject = ?"),
                     {Session.CompanyCode, code})
        .toInt();
}

void pOpenCosDepartmentProjectSharings(DataSet &list)
{
    list.setSql(
        QStringLiteral(
            "SELECT h.RecNo, h.RNStation, h.RNPeriod, h.RNPortion, h.RNProject, h.TypeAccount, "
            "h.TypeSharing, "
            "c.CodeCostCenter, c.NameCostCenter, sp.Name AS NamePeriod, dp.Name_Portion, j.CodeProject, "
            "j.NameProject, "
            "CASE h.TypeSharing WHEN 1 THEN 'تسهیم سهم بری' WHEN 2 THEN 'تسهیم هزینه های عمومی' WHEN 3 THEN "
            "'تخصيص هزينه هاي مستقيم' ELSE 'تخصيص هزينه هاي ابتداي دوره' END AS KindName "
            "FROM Tbl_Cos_HeadSharingProject h "
            "JOIN Tbl_Acc_DefineCostCenter c ON c.Company = h.Company AND c.RecNo = h.RNStation "
            "JOIN Tbl_Clr_StandardPeriod sp ON sp.Company = h.Company AND sp.RecNo = h.RNPeriod "
            "JOIN Tbl_Acc_DefinePortion dp ON dp.Company = h.Company AND dp.RecNo = h.RNPortion "
            "JOIN Tbl_Acc_DefineProject j ON j.Company = h.Company AND j.RecNo = h.RNProject "
            "WHERE h.Company = ? AND h.FiscalYear = ? ORDER BY h.RecNo"),
        {Session.CompanyCode, Session.FiscalYearStart});
    list.open();
}

namespace {
QVariantList fDepartmentProjectValues(const CosProjectSharing &s)
{
    return {Session.CompanyCode,
            s.period,
            s.station,
            s.portion,
            s.project,
            s.typeAccount,
            s.typeSharing,
            fSqlIntArray(s.types),
            fSqlIntArray(s.accounts)};
}
} // namespace

SqlStatement fCosProjectShareLines(const CosProjectSharing &s)
{
    return {QStringLiteral(
                "SELECT RNProject, CodeProject, NameProject, Value, Col, RNTypeMoein, TypeName, "
                "SumCost, Share FROM dbo.Fun_Cos_ProjectShares(?, ?, ?, ?, ?, ?::smallint, ?::smallint, "
                "?::integer[], ?::integer[])"),
            fDepartmentProjectValues(s)};
}

SqlStatement fCosSavedProjectShareLines(const QVariant &recNo)
{
    return {
        QStringLiteral(
            "SELECT d.RNProject, j.CodeProject, j.NameProject, d.ValuePortion, t.Drecno, t.RNTypeMoein, "
            "y.TypeName, t.SumCost, CASE t.Drecno WHEN 1 THEN d.Filde1 WHEN 2 THEN d.Filde2 WHEN 3 THEN "
            "d.Filde3 WHEN 4 THEN d.Filde4 WHEN 5 THEN d.Filde5 WHEN 6 THEN d.Filde6 END "
            "FROM Tbl_Cos_DetailSharingProject d "
            "JOIN Tbl_Acc_DefineProject j ON j.Company = d.Company AND j.RecNo = d.RNProject "
            "LEFT JOIN Tbl_Cos_SharingProjectSumCost t ON t.Company = d.Company AND t.RefRecno = d.RefRecno "
            "AND t.Drecno > 0 "
            "LEFT JOIN Tbl_Acc_DefineTypeMoein y ON y.Company = t.Company AND y.RecNo = t.RNTypeMoein "
            "WHERE d.Company = ? AND d.RefRecno = ? ORDER BY j.CodeProject, d.RNProject, t.Drecno"),
        {Session.CompanyCode, recNo}};
}

int fCosSaveCostSharingProject(const CosProjectSharing &s)
{
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT dbo.SP_Cos_SaveCostSharingProject(?, ?, ?, ?, ?, ?::smallint, "
                                  "?::smallint, ?::integer[], ?::integer[])"),
                   fDepartmentProjectValues(s));
    return q.next() ? q.value(0).toInt() : 0;
}

void pCosDeleteCostSharingProject(const QVariant &recNo)
{
    fOpenQuery(QStringLiteral("SELECT dbo.SP_Cos_DeleteCostSharingProject(?, ?)"),
               {Session.CompanyCode, recNo});
}
