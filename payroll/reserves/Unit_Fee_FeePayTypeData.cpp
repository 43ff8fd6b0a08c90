#include "reserves/Unit_Fee_FeePayTypeData.h"

#include "reserves/Unit_Fee_Reserves.h"

#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Connections.h"
#include "data/Unit_Sql.h"

#include <QSqlQuery>

namespace {
// How the run is named to dbo.SP_Fee_UpdatePayType.
QString fPayTypeRunName(PayTypeSource source)
{
    switch (source) {
    case PayTypeSource::ExtendedPay:
        return QStringLiteral("Extended");
    case PayTypeSource::Tide:
        return QStringLiteral("Tide");
    case PayTypeSource::Years:
        return QStringLiteral("Years");
    case PayTypeSource::Vacation:
        return QStringLiteral("Vacation");
    case PayTypeSource::Payslip:
        break;
    }
    return QStringLiteral("Fee");
}

QVariantList fPayTypeScopeValues(const FeePayTypeScope &scope)
{
    return {Session.CompanyCode, int(scope.source), scope.year,     scope.month,
            scope.insurance,     scope.employee,    scope.orderCode};
}
} // namespace

QList<FeePayTypeRow> fFeePayTypeRows(const FeePayTypeScope &scope)
{
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT PersonelCode, FirstName, LastName, Pay, PayType, NamePayType,"
                                  " IndexKind, NameBank, NameArm, Account"
                                  " FROM dbo.Fun_Fee_PayTypeList(?, ?, ?, ?, ?, ?, ?, true)"),
                   fPayTypeScopeValues(scope));
    QList<FeePayTypeRow> rows;
    while (q.next())
        rows.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                     q.value(3).toString(), q.value(4).toInt(), q.value(5).toString(), q.value(6).toInt(),
                     q.value(7).toString(), q.value(8).toString(), q.value(9).toString()});
    return rows;
}

void pSetFeePayType(const FeePayTypeScope &scope, int indexKind, const QStringList &persons, int payType,
                    const QString &date)
{
    FeeReserve::fServerCall(
        QStringLiteral("SELECT dbo.SP_Fee_UpdatePayType(?, ?, ?, ?, ?, ?::varchar[], ?, ?)"),
        {fPayTypeRunName(scope.source), Session.CompanyCode, scope.year, scope.month, indexKind,
         fSqlTextArray(persons), payType, date});
}

void pOpenFeePayTypeReport(DataSet &rows, const FeePayTypeScope &scope, int payType, int bank,
                           const QString &arm, bool preferred)
{
    rows.close();
    rows.setSql(
        QStringLiteral(
            "SELECT PersonelCode, FirstName, LastName, NameBank AS Bank, NameArm AS Arm, Account, Pay%1 "
            "FROM dbo.Fun_Fee_PayTypeList(?, ?, ?, ?, ?, ?, ?, ?::boolean) WHERE CASE WHEN ?::integer = %2 "
            "THEN PayType <> 0 ELSE PayType = ?::integer END AND (?::integer = 0 OR CodeBank = "
            "?::integer) AND (coalesce(?::varchar, '') = '' OR CodeArm = ?::varchar) ORDER BY PersonelCode")
            .arg(payType == int(PayTypeIndex::AnyMethod) ? QStringLiteral(", NamePayType") : QString())
            .arg(int(PayTypeIndex::AnyMethod)),
        fPayTypeScopeValues(scope) + QVariantList{preferred, payType, payType, bank, bank, arm, arm});
    rows.open();
}

QString fFeeExtendedPayItemName(int orderCode)
{
    return fSqlValue(QStringLiteral("SELECT m.FarsiBehoof FROM Tbl_Fee_HeaderExtendedPay h JOIN"
                                    " Tbl_Fee_BehoofMaster m ON m.Company = h.Company AND"
                                    " m.BehoofCode = h.BehoofCode WHERE h.Company = ? AND"
                                    " h.OrderCode = ?"),
                     {Session.CompanyCode, orderCode});
}

KeyNames fFeeBanks()
{
    return fKeyNames(
        QStringLiteral("SELECT RecNo, NameBank FROM Tbl_Acc_DefineBank WHERE Company = ? ORDER BY RecNo"),
        {Session.CompanyCode});
}

KeyNames fFeeBankArms(int bank)
{
    return fKeyNames(QStringLiteral("SELECT CodeArm, NameArm FROM Tbl_Acc_DefineArm WHERE "
                                    "Company = ? AND RefBank = ? ORDER BY RecNo"),
                     {Session.CompanyCode, bank});
}
