#include "Unit_Acc_Module.h"

#include "chart/Unit_Acc_Chart.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "ledger/Unit_Acc_BookLegal.h"
#include "vouchers/Unit_Acc_Vouchers.h"

#include <QSqlQuery>
#include <QVariant>

namespace {
// The code-length column of each detail-account kind, in kind order 1..13.
const char *const KindLengthColumns[] = {
    "AccLenOther",       "AccLenPersona",        "AccLenCompany",         "AccLenCostCenter", "AccLenProject",
    "AccLenCredibility", "AccLenAccountBank",    "AccLenValuta",          "AccLenCellar",     "AccLenAsset",
    "AccLenCash",        "AccLenSalGroupObject", "AccLenSalGroupCustomer"};
} // namespace

void pReadAccountingOptions()
{
    QStringList columns{QStringLiteral("AccLenGroup"),
                        QStringLiteral("AccLenTotal"),
                        QStringLiteral("AccLenMoein"),
                        QStringLiteral("AccLenFormal"),
                        QStringLiteral("PreventDuplicateFormalCode"),
                        QStringLiteral("AccCheckNationalCode")};
    for (const char *column : KindLengthColumns)
        columns << QLatin1String(column);
    QStringList read;
    for (const QString &column : columns)
        read << QStringLiteral("COALESCE(%1, 0)").arg(column);
    QSqlQuery q = fOpenQuery(
        QStringLiteral("SELECT %1 FROM Main.Tbl_SystemManager WHERE Company = ?").arg(read.join(u',')),
        {Session.CompanyCode});
    const bool found = q.next();
    auto value = [&](int i) { return found ? q.value(i).toInt() : 0; };
    Session.AccLenGroup = value(0);
    Session.AccLenTotal = value(1);
    Session.AccLenMoein = value(2);
    Session.AccLenFormal = value(3);
    Session.PreventDuplicateFormalCode = value(4) != 0;
    Session.AccCheckNationalCode = value(5) != 0;
    // A kind with no length set takes the one the settings window proposes, so that a fresh company's
    // first person or cash box is made with the codes the window would later keep.
    for (int kind = 1; kind <= 13; ++kind)
        Session.AccLenKind[kind] =
            value(5 + kind) > 0 ? value(5 + kind) : SessionValues::DefaultDetailCodeLength;
}

void pRegisterAccountingModule()
{
    Registry::pRegisterHook(QStringLiteral("TForm_Acc_Main.pDefaultValue"), [](const QVariantList &) {
        pReadAccountingOptions();
        return QVariant();
    });
    pRegisterChartForms();
    // After the chart: the pick lists' short names lead to the windows registered so far.
    pRegisterVoucherForms();
    pRegisterLedgerForms();
}
