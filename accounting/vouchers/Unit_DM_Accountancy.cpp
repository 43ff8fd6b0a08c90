#include "vouchers/Unit_DM_Accountancy.h"

#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_MyMsgDialog.h"
#include "session/Unit_DM_Reopen.h"
#include "vouchers/Unit_DM_AccountancyData.h"

#include <functional>
#include <memory>

namespace {
TDM_Accountancy *currentAccountancy = nullptr;
// The module of the program's run (its create hook), or the one made at the first use without it.
std::unique_ptr<TDM_Accountancy> owned;

// Every refresh: the follow flag off first, so the rows read never reach the window that follows the list.
bool fRefresh(DataSet &dataSet, const SqlStatement &statement, const QString &uniqueTable = {})
{
    dataSet.setProperty("Tag", 0);
    return fReopen(dataSet, statement.sql, statement.values, uniqueTable);
}

// A filtered list: a filter the table refuses closes the list with the standard message.
bool fReopenFiltered(DataSet &dataSet, const std::function<SqlStatement()> &statement, const QString &table)
{
    SqlStatement filtered;
    try {
        filtered = statement();
    } catch (const SqlError &e) {
        dataSet.close();
        pMsgSqlError(e);
        return false;
    }
    return fRefresh(dataSet, filtered, table);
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
    return fRefresh(ADO_DefineGroup, fAccListGroups());
}

bool TDM_Accountancy::CADO_DefineTotal(const QString &vCodeGroup)
{
    return fRefresh(ADO_DefineTotal, fAccListTotals(vCodeGroup));
}

bool TDM_Accountancy::CADO_DefineMoein(const QString &vCodeTotal)
{
    return fRefresh(ADO_DefineMoein, fAccListMoeins(vCodeTotal));
}

bool TDM_Accountancy::CADO_DefineCostCenter()
{
    return fRefresh(ADO_DefineCostCenter, fAccListCostCenters());
}

bool TDM_Accountancy::CADO_DefineProject()
{
    return fRefresh(ADO_DefineProject, fAccListProjects());
}

bool TDM_Accountancy::CADO_DefineFormal()
{
    return fRefresh(ADO_DefineFormal, fAccListFormals());
}

bool TDM_Accountancy::CADO_DefineBank()
{
    return fRefresh(ADO_DefineBank, fAccListBanks(), QStringLiteral("Tbl_Acc_DefineBank"));
}

bool TDM_Accountancy::CADO_DefineArm(const ColumnFilter &filter)
{
    return fReopenFiltered(
        ADO_DefineArm, [&filter] { return fAccListArms(filter); }, QStringLiteral("Tbl_Acc_DefineArm"));
}

bool TDM_Accountancy::CADO_DefineAccountBank(int refArm)
{
    const bool opened = fRefresh(ADO_DefineAccountBank, fAccListAccountBanks(refArm),
                                 QStringLiteral("Tbl_Acc_DefineAccountBank"));
    if (opened) ADO_DefineAccountBank.setProperty("Tag", 1);
    return opened;
}

bool TDM_Accountancy::CADO_DefineDocumentSpecies()
{
    return fRefresh(ADO_DefineDocumentSpecies, fAccListDocumentSpecies(Session.VoucherFormMode));
}

bool TDM_Accountancy::CADO_DocumentTotal()
{
    return fRefresh(ADO_DocumentTotal, fAccListDocumentTotals());
}

bool TDM_Accountancy::CADO_Arm_DocumentTotal()
{
    return fRefresh(ADO_Arm_DocumentTotal, fAccListArmDocumentTotals());
}

bool TDM_Accountancy::CADO_DefineAsset()
{
    return fRefresh(ADO_DefineAsset, fAccListAssets());
}

bool TDM_Accountancy::CADO_DefineValuta()
{
    return fRefresh(ADO_DefineValuta, fAccListValutas());
}

bool TDM_Accountancy::CADO_DefineCash()
{
    return fRefresh(ADO_DefineCash, fAccListCashes(), QStringLiteral("Tbl_Acc_DefineCash"));
}

bool TDM_Accountancy::CADO_DefinePortion(const ColumnFilter &filter)
{
    return fReopenFiltered(
        ADO_DefinePortion, [&filter] { return fAccListPortions(filter); },
        QStringLiteral("Tbl_Acc_DefinePortion"));
}
