#include "vouchers/Unit_DM_AccountancyData.h"

#include "chart/Unit_Acc_DefineAccountBankData.h"
#include "data/Session.h"

namespace {
const QString DmActiveCaption =
    QStringLiteral("CASE WHEN Active = 1 THEN 'فعال' ELSE 'غير فعال' END AS SActive");

// " AND <column> = ?" for each condition, the values appended to values; a column the table lacks is
// refused before anything is read.
QString fDmFilterSql(const QString &table, const ColumnFilter &filter, QVariantList &values)
{
    QString sql;
    for (const auto &[column, value] : filter) {
        if (!fColumnExists(table, column)) throw SqlError(QStringLiteral("ستون نامعتبر: ") + column);
        sql += QStringLiteral(" AND t.") + fQuotedIdent(column.toLower()) + QStringLiteral(" = ?");
        values << value;
    }
    return sql;
}

SqlStatement fDmFiltered(const QString &table, const QString &select, const ColumnFilter &filter,
                         const QString &order)
{
    QVariantList values{Session.CompanyCode};
    const QString where = fDmFilterSql(table, filter, values);
    return {select + where + order, values};
}

// The accounts of one level of the chart (Tbl_Acc_Define<level>, coded Code<level>) whose code begins with
// the code of the level above (its length given); an empty code: every account of the company.
SqlStatement fDmLevel(const QString &level, int parentLength, const QString &parentCode)
{
    return {QStringLiteral("SELECT t.*, %1 FROM Tbl_Acc_Define%2 t WHERE Company = ? "
                           "AND (? = '' OR left(Code%2, ?) = ?) ORDER BY Code%2")
                .arg(DmActiveCaption, level),
            {Session.CompanyCode, parentCode, parentLength, parentCode}};
}
} // namespace

SqlStatement fAccListGroups()
{
    return {QStringLiteral("SELECT * FROM Tbl_Acc_DefineGroup WHERE Company = ? ORDER BY CodeGroup"),
            {Session.CompanyCode}};
}

SqlStatement fAccListTotals(const QString &groupCode)
{
    return fDmLevel(QStringLiteral("Total"), Session.AccLenGroup, groupCode);
}

SqlStatement fAccListMoeins(const QString &totalCode)
{
    return fDmLevel(QStringLiteral("Moein"), Session.AccLenTotal, totalCode);
}

SqlStatement fAccListCostCenters()
{
    return {
        QStringLiteral(
            "SELECT RecNo, Company, CodeCostCenter, NameCostCenter, NameCostCenterEN, IndexTypeCostCenter, "
            "Active, StateFormal, IndexTypeTask, RefMaster, RegistryKey, RNGroupFormal, RefMasterCompany, "
            "RefMasterKey, (ARRAY['توليدي', 'خدماتي', 'اداري'])[IndexTypeCostCenter + 1] AS TypeCostCenter, "
            "(ARRAY['مراكز هزينه', 'مراكز درآمد', 'مراكز سود', 'مراكز سرمايه گذاري'])[IndexTypeTask + 1] "
            "AS TypeTask, %1 FROM Tbl_Acc_DefineCostCenter WHERE Company = ? ORDER BY CodeCostCenter")
            .arg(DmActiveCaption),
        {Session.CompanyCode}};
}

SqlStatement fAccListProjects()
{
    return {QStringLiteral("SELECT RecNo, Company, CodeProject, NameProject, NameLatin, StateFormal, Active, "
                           "RefMaster, RegistryKey, RNGroupFormal, RefMasterCompany, RefMasterKey, %1 "
                           "FROM Tbl_Acc_DefineProject WHERE Company = ? ORDER BY CodeProject")
                .arg(DmActiveCaption),
            {Session.CompanyCode}};
}

SqlStatement fAccListFormals()
{
    return {
        QStringLiteral(
            "SELECT f.*, g.RNGroupFormal AS GroupFormal, d.Name FROM View_Acc_ListFormal f "
            "LEFT JOIN Tbl_Acc_GroupFormal g ON g.Company = f.Company AND coalesce(g.RNOther, g.RNPersona, "
            "g.RNCompany, g.RNCostcenter, g.RNProject, g.RNCredibility, g.RNAccountBank, g.RNValuta, "
            "g.RNCellar, "
            "g.RNAsset, g.RNCash, g.RNSaleGroupObject, g.RNSaleGroupCustomer) = f.RecNo "
            "LEFT JOIN Tbl_Acc_DefineGroupFormal d ON d.Company = g.Company AND d.RecNo = g.RNGroupFormal "
            "WHERE f.Company = ? ORDER BY f.StateFormal, f.CodeFormal"),
        {Session.CompanyCode}};
}

SqlStatement fAccListBanks()
{
    return {
        QStringLiteral("SELECT t.*, f.CodeFormal, f.NameFormal FROM Tbl_Acc_DefineBank t "
                       "LEFT JOIN View_Acc_ListFormal f ON f.Company = t.Company AND f.RefFormal = t.RecNo "
                       "WHERE t.Company = ? ORDER BY t.RecNo"),
        {Session.CompanyCode}};
}

SqlStatement fAccListArms(const ColumnFilter &filter)
{
    return fDmFiltered(QStringLiteral("Tbl_Acc_DefineArm"),
                       QStringLiteral("SELECT t.*, b.NameBank FROM Tbl_Acc_DefineArm t "
                                      "LEFT JOIN Tbl_Acc_DefineBank b ON b.Company = t.Company "
                                      "AND b.RecNo = t.RefBank WHERE t.Company = ?"),
                       filter, QStringLiteral(" ORDER BY t.RecNo"));
}

SqlStatement fAccListAccountBanks(int refArm)
{
    return {
        QStringLiteral(
            "SELECT t.*, v.NameValuta, (?::text[])[t.TypeAccount + 1] AS Account, "
            "CASE WHEN t.Active = 1 THEN 'فعال' ELSE 'غير فعال' END AS SActive, g.Name AS NameGroup, "
            "b.NameBank, "
            "a.NameArm FROM Tbl_Acc_DefineAccountBank t "
            "JOIN Tbl_Acc_DefineArm a ON a.Company = t.Company AND a.RecNo = t.RefArm "
            "JOIN Tbl_Acc_DefineBank b ON b.Company = a.Company AND b.RecNo = a.RefBank "
            "LEFT JOIN Tbl_Acc_DefineValuta v ON v.Company = t.Company AND v.RecNo = t.RNValuta "
            "LEFT JOIN Tbl_Acc_DefineGroupFormal g ON g.Company = t.Company AND g.RecNo = t.RNGroupFormal "
            "WHERE t.Company = ? AND (? = 0 OR t.RefArm = ?) ORDER BY t.RecNo"),
        {fSqlTextArray(fAccBankAccountTypes()), Session.CompanyCode, refArm, refArm}};
}

SqlStatement fAccListDocumentSpecies(const QString &mode)
{
    return {QStringLiteral("SELECT * FROM Tbl_Acc_DefineDocumentSpecies WHERE Company = ? "
                           "AND ((RecNo = 200 AND ? = '1') OR (RecNo <> 200 AND ? = '0') OR ? = '2') "
                           "ORDER BY RecNo"),
            {Session.CompanyCode, mode, mode, mode}};
}

SqlStatement fAccListDocumentTotals()
{
    return {QStringLiteral("SELECT * FROM Tbl_Acc_DocumentTotal WHERE Company = ? AND FiscalYear = ? "
                           "ORDER BY DocumentNo"),
            {Session.CompanyCode, Session.FiscalYearStart}};
}

SqlStatement fAccListArmDocumentTotals()
{
    return {QStringLiteral("SELECT * FROM Tbl_Arm_DocumentTotal WHERE Company = ? AND FiscalYear = ? "
                           "ORDER BY DocumentNo"),
            {Session.CompanyCode, Session.FiscalYearStart}};
}

SqlStatement fAccListAssets()
{
    return {QStringLiteral("SELECT * FROM Tbl_Acc_DefineAsset WHERE Company = ? ORDER BY RecNo"),
            {Session.CompanyCode}};
}

SqlStatement fAccListValutas()
{
    return {QStringLiteral("SELECT * FROM Tbl_Acc_DefineValuta WHERE Company = ? ORDER BY RecNo"),
            {Session.CompanyCode}};
}

SqlStatement fAccListCashes()
{
    return {QStringLiteral("SELECT t.*, %1 FROM Tbl_Acc_DefineCash t WHERE Company = ? ORDER BY RecNo")
                .arg(DmActiveCaption),
            {Session.CompanyCode}};
}

SqlStatement fAccListPortions(const ColumnFilter &filter)
{
    return fDmFiltered(QStringLiteral("Tbl_Acc_DefinePortion"),
                       QStringLiteral("SELECT t.* FROM Tbl_Acc_DefinePortion t WHERE t.Company = ?"), filter,
                       QStringLiteral(" ORDER BY t.RecNo"));
}
