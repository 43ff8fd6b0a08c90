#include "items/Unit_Fee_BehoofSettingsData.h"

#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_RecordVersion.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"

#include <QSqlQuery>

namespace {
QVariantList fPairKey(int behoofCode, const BehoofPair &pair)
{
    return {Session.CompanyCode, behoofCode, pair.employee, pair.insurance};
}
QString fOrderColumn(BehoofOrder order)
{
    switch (order) {
    case BehoofOrder::Calculation:
        return QStringLiteral("CalculateNO");
    case BehoofOrder::Display:
        return QStringLiteral("FormViewNO");
    case BehoofOrder::Payslip:
        break;
    }
    return QStringLiteral("FishViewNO");
}

// The list's condition over View_Fee_ListBehoof, besides the pair and ON_OFF.
QString fOrderListCondition(BehoofOrderList list)
{
    switch (list) {
    case BehoofOrderList::Calculated:
        return QStringLiteral("BehoofTypeIndex < 3");
    case BehoofOrderList::DecreeItems:
        return QStringLiteral("BehoofTypeIndex = 0");
    case BehoofOrderList::MonthlyItems:
        return QStringLiteral("BehoofTypeIndex = 2");
    case BehoofOrderList::PayslipBenefits:
        return QStringLiteral("FishView = 1 AND AgentTypeIndex = 0");
    case BehoofOrderList::PayslipDeductions:
        return QStringLiteral("FishView = 1 AND AgentTypeIndex = 1");
    case BehoofOrderList::PayslipInformation:
        break;
    }
    return QStringLiteral("FishView = 1 AND AgentTypeIndex = 2");
}
} // namespace

QString fFeeDetachRefusal(int behoofCode, const BehoofPair &pair)
{
    return fSqlValue(QStringLiteral("SELECT dbo.Fun_Fee_DetachRefusal(?, ?, ?, ?)"),
                     fPairKey(behoofCode, pair));
}

bool fFeeBehoofAttached(int behoofCode, const BehoofPair &pair)
{
    return !fSqlIsEmpty(
        QStringLiteral("SELECT 1 FROM Tbl_Fee_BehoofDetail WHERE Company = ? AND BehoofCode = ?"
                       " AND EmployeeCode = ? AND CodeInsurance = ?"),
        fPairKey(behoofCode, pair));
}

void pFeeAttachBehoof(int behoofCode, FeeBehoof::AgentTypeIndex group, const BehoofPair &pair)
{
    pExecSQL(QStringLiteral(
                 "INSERT INTO Tbl_Fee_BehoofDetail (Company, BehoofCode, EmployeeCode, CodeInsurance, "
                 "FromDate,"
                 " FormViewNO, FishViewNO, CalculateNO, ON_OFF)"
                 " SELECT ?, ?, ?, ?, '1370/01/01', coalesce(max(d.FormViewNO) + 1, 0),"
                 " coalesce(max(d.FishViewNO) + 1, 0), -1, 1"
                 " FROM Tbl_Fee_BehoofDetail d JOIN Tbl_Fee_BehoofMaster m"
                 "  ON m.Company = d.Company AND m.BehoofCode = d.BehoofCode AND m.AgentTypeIndex = ?"
                 " WHERE d.Company = ? AND d.EmployeeCode = ? AND d.CodeInsurance = ? AND d.ON_OFF = 1"),
             fPairKey(behoofCode, pair) +
                 QVariantList{static_cast<int>(group), Session.CompanyCode, pair.employee, pair.insurance});
}

void pFeeDetachBehoof(int behoofCode, const BehoofPair &pair)
{
    pExecSQL(QStringLiteral("DELETE FROM Tbl_Fee_BehoofDetail WHERE Company = ? AND BehoofCode = ?"
                            " AND EmployeeCode = ? AND CodeInsurance = ?"),
             fPairKey(behoofCode, pair));
}

bool fFeePairHasBehoofs(const BehoofPair &pair)
{
    return !fSqlIsEmpty(
        QStringLiteral("SELECT 1 FROM Tbl_Fee_BehoofDetail WHERE Company = ? AND EmployeeCode = ?"
                       " AND CodeInsurance = ?"),
        {Session.CompanyCode, pair.employee, pair.insurance});
}

void pFeeCopyBehoofs(const BehoofPair &from, const BehoofPair &to)
{
    pExecSQL(
        QStringLiteral(
            "INSERT INTO Tbl_Fee_BehoofDetail (BehoofCode, Company, FromDate, FormViewNO, CalculateNO, "
            "FishViewNO,"
            " ON_OFF, FishView, DayCounter, Insurancable, Taxable, Sumable, Subable, Aggregation, FormulList,"
            " FormulDesList, FormulMerge, FormulCeil, FormulCeilDes, FormulCeilMerge, FiatView, "
            "FiatPrintView,"
            " HasCoef, AggregationScore, FixCostProject, SelectAccount, Depository, NotCash, Timeshit, "
            "IncomeNo,"
            " EmployeeCode, CodeInsurance)"
            " SELECT BehoofCode, Company, FromDate, FormViewNO, CalculateNO, FishViewNO, ON_OFF, FishView,"
            " DayCounter, Insurancable, Taxable, Sumable, Subable, Aggregation, FormulList, FormulDesList,"
            " FormulMerge, FormulCeil, FormulCeilDes, FormulCeilMerge, FiatView, FiatPrintView, HasCoef,"
            " AggregationScore, FixCostProject, SelectAccount, Depository, NotCash, Timeshit, IncomeNo, ?, ?"
            " FROM Tbl_Fee_BehoofDetail WHERE Company = ? AND EmployeeCode = ? AND CodeInsurance = ?"),
        {to.employee, to.insurance, Session.CompanyCode, from.employee, from.insurance});
}

void pOpenFeePairBehoofs(DataSet &list, const BehoofPair &pair)
{
    list.setSql(QStringLiteral("SELECT * FROM View_Fee_ListBehoof WHERE Company = ? AND EmployeeCode = ?"
                               " AND CodeInsurance = ? ORDER BY BehoofCode, FromDate"),
                {Session.CompanyCode, pair.employee, pair.insurance});
    list.open();
}

QList<FeeOrderedBehoof> fFeeOrderedBehoofs(const BehoofPair &pair, BehoofOrder order, BehoofOrderList list)
{
    QSqlQuery q = fOpenQuery(
        QStringLiteral(
            "SELECT BehoofCode, FarsiBehoof, AgentTypeIndex FROM (SELECT DISTINCT ON (BehoofCode) *"
            " FROM View_Fee_ListBehoof WHERE Company = ? AND EmployeeCode = ? AND CodeInsurance = ?"
            " AND FromDate <= ? ORDER BY BehoofCode, FromDate DESC) v WHERE ON_OFF = 1 AND %1"
            " ORDER BY %2, BehoofCode")
            .arg(fOrderListCondition(list), fOrderColumn(order)),
        {Session.CompanyCode, pair.employee, pair.insurance, Session.TodaySolar});
    QList<FeeOrderedBehoof> items;
    while (q.next())
        items.append({q.value(0).toInt(), q.value(1).toString(),
                      static_cast<FeeBehoof::AgentTypeIndex>(q.value(2).toInt())});
    return items;
}

void pFeeSaveOrder(const BehoofPair &pair, BehoofOrder order, int first, const QList<QList<int>> &lists)
{
    TransactionScope work;
    for (int i = lists.size() - 1; i >= 0; --i) {
        const QList<int> &codes = lists[i];
        for (int position = 0; position < codes.size(); ++position)
            pExecSQL(
                QStringLiteral("UPDATE Tbl_Fee_BehoofDetail SET %1 = ? WHERE Company = ? AND BehoofCode = ?"
                               " AND EmployeeCode = ? AND CodeInsurance = ?")
                    .arg(fOrderColumn(order)),
                {first + position, Session.CompanyCode, codes[position], pair.employee, pair.insurance});
    }
    work.commit();
}

FeeBehoofProperties fFeeBehoofProperties(int behoofCode, const BehoofPair &pair, const QStringList &columns)
{
    QStringList selected;
    for (const QString &column : columns)
        selected << QStringLiteral("d.") + column;
    QSqlQuery q = fOpenQuery(
        QStringLiteral(
            "SELECT m.AgentTypeIndex, m.BehoofTypeIndex, m.INTypeIndex, d.FromDate, %1"
            " FROM Tbl_Fee_BehoofMaster m LEFT JOIN LATERAL (SELECT * FROM Tbl_Fee_BehoofDetail x"
            "  WHERE x.Company = m.Company AND x.BehoofCode = m.BehoofCode AND x.EmployeeCode = ?"
            "  AND x.CodeInsurance = ? AND x.FromDate <= ? ORDER BY x.FromDate DESC LIMIT 1) d ON true"
            " WHERE m.Company = ? AND m.BehoofCode = ?")
            .arg(selected.join(QStringLiteral(", "))),
        {pair.employee, pair.insurance, Session.TodaySolar, Session.CompanyCode, behoofCode});
    FeeBehoofProperties item;
    const bool found = q.next();
    if (found) {
        item.group = static_cast<FeeBehoof::AgentTypeIndex>(q.value(0).toInt());
        item.kind = static_cast<FeeBehoof::BehoofTypeIndex>(q.value(1).toInt());
        item.inType = static_cast<FeeBehoof::INTypeIndex>(q.value(2).toInt());
        item.hasRow = !q.value(3).isNull();
        item.fromDate = q.value(3).toString();
    }
    for (int i = 0; i < columns.size(); ++i)
        item.flags << (item.hasRow && q.value(4 + i).toInt() == 1);
    return item;
}

bool fFeeBehoofTimeSheetUse(int behoofCode, const BehoofPair &pair)
{
    // A table the project time sheets keep comes with them; until then no item has time-sheet use.
    if (!fColumnExists(QStringLiteral("Tbl_Fee_HeadCostProject"))) return false;
    return fOpenQuery(
               QStringLiteral(
                   "SELECT 1 FROM Tbl_Fee_HeadCostProject h WHERE h.Company = ? AND h.BehoofCode = ?"
                   " AND dbo.Fun_Fee_PayslipsExist(h.Company, NULL, h.Year, h.Month, ?, ?, h.PersonelCode)"
                   " LIMIT 1"),
               {Session.CompanyCode, behoofCode, pair.insurance, pair.employee})
        .next();
}

QVariant fFeeItemSettingsVersion(int behoofCode, const BehoofPair &pair)
{
    const QVariant version = fRecordVersion(
        QStringLiteral("fee.itemsettings"),
        {QString::number(behoofCode), QString::number(pair.employee), QString::number(pair.insurance)});
    if (fSqlIsEmpty(QStringLiteral("SELECT 1 FROM Tbl_Fee_BehoofDetail WHERE Company = ? AND BehoofCode = ?"
                                   " AND EmployeeCode = ? AND CodeInsurance = ?"),
                    {Session.CompanyCode, behoofCode, pair.employee, pair.insurance}))
        return {};
    return version;
}

QVariant fFeeSaveBehoofFlags(int behoofCode, const BehoofPair &pair, const QVariant &fromDate,
                             const QStringList &columns, const QVariantList &values, const QVariant &version)
{
    QList<int> flags;
    for (const QVariant &value : values)
        flags << value.toInt();
    QSqlQuery q = fOpenQuery(
        QStringLiteral("SELECT dbo.SP_Fee_SaveItemFlags(?, ?, ?, ?, ?, ?::text[], ?::integer[], ?::bigint)"),
        {Session.CompanyCode, behoofCode, pair.employee, pair.insurance, fromDate, fSqlTextArray(columns),
         fSqlIntArray(flags), version});
    return q.next() ? q.value(0) : QVariant();
}

void pOpenFeeAllBehoofRows(DataSet &list, int company, int employee, int insurance)
{
    list.setSql(
        QStringLiteral("SELECT d.Company, d.BehoofCode, d.EmployeeCode, d.CodeInsurance, d.FromDate,"
                       " m.FarsiBehoof, %1, d.ON_OFF, d.Sumable, d.Subable, d.SelectAccount, d.Timeshit,"
                       " d.FixCostProject, d.FishView, d.Insurancable, d.Taxable, d.NotCash, d.Depository,"
                       " d.DayCounter, %2 FROM Tbl_Fee_BehoofDetail d JOIN Tbl_Fee_BehoofMaster m"
                       " ON m.Company = d.Company AND m.BehoofCode = d.BehoofCode"
                       " WHERE d.Company = ? AND d.EmployeeCode = ? AND d.CodeInsurance = ?"
                       " ORDER BY d.BehoofCode, d.FromDate")
            .arg(fBehoofCaptionColumns(),
                 fRecordVersionSql(QStringLiteral("fee.itemsettings"), QStringLiteral("d.Company"),
                                   {QStringLiteral("d.BehoofCode"), QStringLiteral("d.EmployeeCode"),
                                    QStringLiteral("d.CodeInsurance")})),
        {company, employee, insurance});
    list.close();
    list.open();
}
