#include "vouchers/Unit_DM_Accountancy.h"

#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_MyMsgDialog.h"
#include "session/Unit_DM_Reopen.h"

#include <memory>

namespace {
TDM_Accountancy *currentAccountancy = nullptr;
// The module of the program's run (its create hook), or the one made at the first use without it.
std::unique_ptr<TDM_Accountancy> owned;

const QString ActiveCaption =
    QStringLiteral("CASE WHEN Active = 1 THEN 'فعال' ELSE 'غير فعال' END AS SActive");

// Every refresh: the follow flag off first, so the rows read never reach the window that follows the list.
bool fRefresh(DataSet &dataSet, const QString &sql, const QVariantList &values,
              const QString &uniqueTable = {})
{
    dataSet.setProperty("Tag", 0);
    return fReopen(dataSet, sql, values, uniqueTable);
}

// " AND <column> = ?" for each condition, the values appended to values; a column the table lacks is
// refused before anything is read.
QString fFilterSql(const QString &table, const ColumnFilter &filter, QVariantList &values)
{
    QString sql;
    for (const auto &[column, value] : filter) {
        if (!fColumnExists(table, column)) throw SqlError(QStringLiteral("ستون نامعتبر: ") + column);
        sql += QStringLiteral(" AND t.") + fQuotedIdent(column.toLower()) + QStringLiteral(" = ?");
        values << value;
    }
    return sql;
}

bool fReopenFiltered(DataSet &dataSet, const QString &table, const QString &select,
                     const ColumnFilter &filter, const QString &order)
{
    QVariantList values{Session.CompanyCode};
    QString where;
    try {
        where = fFilterSql(table, filter, values);
    } catch (const SqlError &e) {
        dataSet.close();
        pMsgSqlError(e);
        return false;
    }
    return fRefresh(dataSet, select + where + order, values, table);
}
// The accounts of one level of the chart (Tbl_Acc_Define<level>, coded Code<level>) whose code begins with
// the code of the level above (its length given); an empty code: every account of the company.
bool fRefreshLevel(DataSet &dataSet, const QString &level, int parentLength, const QString &parentCode)
{
    return fRefresh(dataSet,
                    QStringLiteral("SELECT t.*, %1 FROM Tbl_Acc_Define%2 t WHERE Company = ? "
                                   "AND (? = '' OR left(Code%2, ?) = ?) ORDER BY Code%2")
                        .arg(ActiveCaption, level),
                    {Session.CompanyCode, parentCode, parentLength, parentCode});
}
} // namespace

TDM_Accountancy::TDM_Accountancy()
{
    currentAccountancy = this;
}

TDM_Accountancy::~TDM_Accountancy()
{
    if (currentAccountancy == this) currentAccountancy = nullptr;
}

TDM_Accountancy &DM_Accountancy()
{
    if (!currentAccountancy) owned = std::make_unique<TDM_Accountancy>();
    return *currentAccountancy;
}

bool fHasDM_Accountancy()
{
    return currentAccountancy != nullptr;
}

void pRegisterAccountancyHooks()
{
    Registry::pRegisterHook(QStringLiteral("TDM_Accountancy.Create"), [](const QVariantList &) {
        owned = std::make_unique<TDM_Accountancy>();
        return QVariant();
    });
    Registry::pRegisterHook(QStringLiteral("TDM_Accountancy.Free"), [](const QVariantList &) {
        owned.reset();
        return QVariant();
    });
}

bool TDM_Accountancy::CADO_DefineGroup()
{
    return fRefresh(ADO_DefineGroup,
                    QStringLiteral("SELECT * FROM Tbl_Acc_DefineGroup WHERE Company = ? ORDER BY CodeGroup"),
                    {Session.CompanyCode});
}

bool TDM_Accountancy::CADO_DefineTotal(const QString &vCodeGroup)
{
    return fRefreshLevel(ADO_DefineTotal, QStringLiteral("Total"), Session.AccLenGroup, vCodeGroup);
}

bool TDM_Accountancy::CADO_DefineMoein(const QString &vCodeTotal)
{
    return fRefreshLevel(ADO_DefineMoein, QStringLiteral("Moein"), Session.AccLenTotal, vCodeTotal);
}

bool TDM_Accountancy::CADO_DefineCostCenter()
{
    return fRefresh(
        ADO_DefineCostCenter,
        QStringLiteral(
            "SELECT RecNo, Company, CodeCostCenter, NameCostCenter, NameCostCenterEN, IndexTypeCostCenter, "
            "Active, StateFormal, IndexTypeTask, RefMaster, RegistryKey, RNGroupFormal, RefMasterCompany, "
            "RefMasterKey, (ARRAY['توليدي', 'خدماتي', 'اداري'])[IndexTypeCostCenter + 1] AS TypeCostCenter, "
            "(ARRAY['مراكز هزينه', 'مراكز درآمد', 'مراكز سود', 'مراكز سرمايه گذاري'])[IndexTypeTask + 1] "
            "AS TypeTask, %1 FROM Tbl_Acc_DefineCostCenter WHERE Company = ? ORDER BY CodeCostCenter")
            .arg(ActiveCaption),
        {Session.CompanyCode});
}

bool TDM_Accountancy::CADO_DefineProject()
{
    return fRefresh(
        ADO_DefineProject,
        QStringLiteral("SELECT RecNo, Company, CodeProject, NameProject, NameLatin, StateFormal, Active, "
                       "RefMaster, RegistryKey, RNGroupFormal, RefMasterCompany, RefMasterKey, %1 "
                       "FROM Tbl_Acc_DefineProject WHERE Company = ? ORDER BY CodeProject")
            .arg(ActiveCaption),
        {Session.CompanyCode});
}

bool TDM_Accountancy::CADO_DefineFormal()
{
    return fRefresh(
        ADO_DefineFormal,
        QStringLiteral(
            "SELECT f.*, g.RNGroupFormal AS GroupFormal, d.Name FROM View_Acc_ListFormal f "
            "LEFT JOIN Tbl_Acc_GroupFormal g ON g.Company = f.Company AND coalesce(g.RNOther, g.RNPersona, "
            "g.RNCompany, g.RNCostcenter, g.RNProject, g.RNCredibility, g.RNAccountBank, g.RNValuta, "
            "g.RNCellar, "
            "g.RNAsset, g.RNCash, g.RNSaleGroupObject, g.RNSaleGroupCustomer) = f.RecNo "
            "LEFT JOIN Tbl_Acc_DefineGroupFormal d ON d.Company = g.Company AND d.RecNo = g.RNGroupFormal "
            "WHERE f.Company = ? ORDER BY f.StateFormal, f.CodeFormal"),
        {Session.CompanyCode});
}

bool TDM_Accountancy::CADO_DefineBank()
{
    return fRefresh(
        ADO_DefineBank,
        QStringLiteral("SELECT t.*, f.CodeFormal, f.NameFormal FROM Tbl_Acc_DefineBank t "
                       "LEFT JOIN View_Acc_ListFormal f ON f.Company = t.Company AND f.RefFormal = t.RecNo "
                       "WHERE t.Company = ? ORDER BY t.RecNo"),
        {Session.CompanyCode}, QStringLiteral("Tbl_Acc_DefineBank"));
}

bool TDM_Accountancy::CADO_DefineArm(const ColumnFilter &filter)
{
    return fReopenFiltered(ADO_DefineArm, QStringLiteral("Tbl_Acc_DefineArm"),
                           QStringLiteral("SELECT t.*, b.NameBank FROM Tbl_Acc_DefineArm t "
                                          "LEFT JOIN Tbl_Acc_DefineBank b ON b.Company = t.Company "
                                          "AND b.RecNo = t.RefBank WHERE t.Company = ?"),
                           filter, QStringLiteral(" ORDER BY t.RecNo"));
}

bool TDM_Accountancy::CADO_DefineAccountBank(int refArm)
{
    static const QStringList accounts{"حساب جاري",
                                      "حساب سپرده سرمايه گذاري كوتاه مدت",
                                      "حساب سپرده سرمايه گذاري بلند مدت",
                                      "اعتبار",
                                      "حساب سپرده قرض الحسنه پس انداز",
                                      "عابر بانك",
                                      "سيبا",
                                      "حساب جاري فراگير",
                                      "حساب پشتیبان",
                                      "تجارت ايران و اروپا",
                                      "پاسارگاد",
                                      "پست بانك",
                                      "توسعه صادرات",
                                      "سامان",
                                      "سرمايه",
                                      "صنعت و معدن",
                                      "قرض الحسنه مهر ايران",
                                      "كارآفرين",
                                      "گردشگري",
                                      "مسكن",
                                      "شهر",
                                      "انصار",
                                      "سينا",
                                      "توسعه تعاون",
                                      "تات",
                                      "دي",
                                      "موسسه مالي و اعتباري توسعه",
                                      "موسسه مالي و اعتباري شهر",
                                      "موسسه مالي و اعتباري قوامين",
                                      "موسسه مالي و اعتباري ثامن الائمه",
                                      "موسسه مالي و اعتباري مهر",
                                      "موسسه مالي عسكريه",
                                      "صندوق مهر رضا",
                                      "اقتصاد نوين"};
    const bool opened = fRefresh(
        ADO_DefineAccountBank,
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
        {QString(QStringLiteral("{\"") + accounts.join(QStringLiteral("\",\"")) + QStringLiteral("\"}")),
         Session.CompanyCode, refArm, refArm},
        QStringLiteral("Tbl_Acc_DefineAccountBank"));
    if (opened) ADO_DefineAccountBank.setProperty("Tag", 1);
    return opened;
}

bool TDM_Accountancy::CADO_DefineDocumentSpecies()
{
    const QString mode = Session.VoucherFormMode;
    return fRefresh(ADO_DefineDocumentSpecies,
                    QStringLiteral("SELECT * FROM Tbl_Acc_DefineDocumentSpecies WHERE Company = ? "
                                   "AND ((RecNo = 200 AND ? = '1') OR (RecNo <> 200 AND ? = '0') OR ? = '2') "
                                   "ORDER BY RecNo"),
                    {Session.CompanyCode, mode, mode, mode});
}

bool TDM_Accountancy::CADO_DocumentTotal()
{
    return fRefresh(ADO_DocumentTotal,
                    QStringLiteral("SELECT * FROM Tbl_Acc_DocumentTotal WHERE Company = ? AND FiscalYear = ? "
                                   "ORDER BY DocumentNo"),
                    {Session.CompanyCode, Session.FiscalYearStart});
}

bool TDM_Accountancy::CADO_Arm_DocumentTotal()
{
    return fRefresh(ADO_Arm_DocumentTotal,
                    QStringLiteral("SELECT * FROM Tbl_Arm_DocumentTotal WHERE Company = ? AND FiscalYear = ? "
                                   "ORDER BY DocumentNo"),
                    {Session.CompanyCode, Session.FiscalYearStart});
}

bool TDM_Accountancy::CADO_DefineAsset()
{
    return fRefresh(ADO_DefineAsset,
                    QStringLiteral("SELECT * FROM Tbl_Acc_DefineAsset WHERE Company = ? ORDER BY RecNo"),
                    {Session.CompanyCode});
}

bool TDM_Accountancy::CADO_DefineValuta()
{
    return fRefresh(ADO_DefineValuta,
                    QStringLiteral("SELECT * FROM Tbl_Acc_DefineValuta WHERE Company = ? ORDER BY RecNo"),
                    {Session.CompanyCode});
}

bool TDM_Accountancy::CADO_DefineCash()
{
    return fRefresh(
        ADO_DefineCash,
        QStringLiteral("SELECT t.*, %1 FROM Tbl_Acc_DefineCash t WHERE Company = ? ORDER BY RecNo")
            .arg(ActiveCaption),
        {Session.CompanyCode}, QStringLiteral("Tbl_Acc_DefineCash"));
}

bool TDM_Accountancy::CADO_DefinePortion(const ColumnFilter &filter)
{
    return fReopenFiltered(ADO_DefinePortion, QStringLiteral("Tbl_Acc_DefinePortion"),
                           QStringLiteral("SELECT t.* FROM Tbl_Acc_DefinePortion t WHERE t.Company = ?"),
                           filter, QStringLiteral(" ORDER BY t.RecNo"));
}
