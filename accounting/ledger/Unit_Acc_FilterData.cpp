#include "ledger/Unit_Acc_FilterData.h"

#include "data/Session.h"
#include "ledger/Unit_Acc_ReportUnderCollationData.h"

namespace {
const char *const FilterLevelLists[] = {
    "SELECT RecNo, CodeGroup::text AS Code, NameGroup::text AS Name, NULL::text AS Kind FROM "
    "Tbl_Acc_DefineGroup WHERE Company = ?",
    "SELECT RecNo, CodeTotal::text AS Code, NameTotal::text AS Name, NULL::text AS Kind FROM "
    "Tbl_Acc_DefineTotal WHERE Company = ?",
    "SELECT RecNo, CodeMoein::text AS Code, NameMoein::text AS Name, NULL::text AS Kind FROM "
    "Tbl_Acc_DefineMoein WHERE Company = ?",
    "SELECT RecNo, CodeFormal::text AS Code, NameFormal::text AS Name, TypeFormal::text AS Kind FROM "
    "View_Acc_ListFormal WHERE Company = ?",
    "SELECT RecNo, CodeCostCenter::text AS Code, NameCostCenter::text AS Name, NULL::text AS Kind FROM "
    "Tbl_Acc_DefineCostCenter WHERE Company = ?",
    "SELECT RecNo, CodeProject::text AS Code, NameProject::text AS Name, NULL::text AS Kind FROM "
    "Tbl_Acc_DefineProject WHERE Company = ?",
};
} // namespace

SqlStatement fAccFilterUsers()
{
    return {QStringLiteral(
                "SELECT u.UserID AS RecNo, u.UserID::text AS Code, u.UserName::text AS Name, "
                "f.NameFormal::text AS Kind FROM Tbl_Main_DefineUser u LEFT JOIN View_Acc_ListFormal f "
                "ON f.Company = u.Company AND f.RecNo = u.RNPersona WHERE u.Company = ?"),
            {Session.CompanyCode}};
}

SqlStatement fAccFilterLevelList(int level)
{
    return {QString::fromUtf8(FilterLevelLists[level]), {Session.CompanyCode}};
}

SqlStatement fAccFilterChosen(qint64 filterId, int kind)
{
    return {QStringLiteral("SELECT RecNo, Field1, Field2, Field3 FROM Tbl_Main_TempFilter WHERE "
                           "FilterID = ? AND ItemIndex = ? ORDER BY Field1, RecNo"),
            {filterId, kind}};
}

void pAccFilterChoose(qint64 filterId, int kind, const QString &recNo, const QVariant &code,
                      const QVariant &name, const QVariant &kindText)
{
    pExecSQL(QStringLiteral("INSERT INTO Tbl_Main_TempFilter (Company, UserID, FilterID, ItemIndex, RecNo, "
                            "Field1, Field2, Field3) VALUES (?, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT DO NOTHING"),
             {Session.CompanyCode, Session.UserCode, filterId, kind, recNo, code, name, kindText});
}

void pAccFilterUnchoose(qint64 filterId, int kind, const QVariant &recNo)
{
    pExecSQL(
        QStringLiteral("DELETE FROM Tbl_Main_TempFilter WHERE FilterID = ? AND ItemIndex = ? AND RecNo = ?"),
        {filterId, kind, recNo});
}

SqlStatement fAccFilterCollationRows(bool described)
{
    SqlStatement rows;
    rows.sql = QStringLiteral("SELECT * ") + fCollationRows(rows.values);
    if (described) rows.sql += QStringLiteral(" AND COALESCE(Des, '') <> ''");
    return rows;
}
