#include "loans/Unit_Fee_DepositoryData.h"

#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_RecordVersion.h"
#include "data/Unit_Sql.h"

#include <QJsonDocument>
#include <QSqlQuery>

namespace {
QVariant fKeyOrNew(int recNo)
{
    return recNo > 0 ? QVariant(recNo) : QVariant(QMetaType(QMetaType::Int));
}
} // namespace

void pOpenNoRows(DataSet &rows)
{
    rows.setSql(QStringLiteral("SELECT 1 AS RecNo WHERE false"));
    rows.open();
}

KeyNames fFeeFunds()
{
    return fKeyNames(QStringLiteral("SELECT RecNo, NameDepository FROM Tbl_Fee_DefineDepository WHERE"
                                    " Company = ? ORDER BY RecNo"),
                     {Session.CompanyCode});
}

bool fAnyFund()
{
    return fFeeAnyRow(QStringLiteral("SELECT 1 FROM Tbl_Fee_DefineDepository WHERE Company = ?"),
                      {Session.CompanyCode});
}

void pOpenFunds(DataSet &funds)
{
    funds.setSql(QStringLiteral("SELECT RecNo, NameDepository, nullif(Pay, 0)::bigint AS Pay, Active, ") +
                     fRecordVersionSql(QStringLiteral("fee.depository"), QStringLiteral("Company"),
                                       {QStringLiteral("RecNo")}) +
                     QStringLiteral(" FROM Tbl_Fee_DefineDepository WHERE Company = ? ORDER BY RecNo"),
                 {Session.CompanyCode});
    funds.open();
}

int fSaveFund(int recNo, const QString &name, qint64 pay, bool active, const QVariant &version)
{
    return fFeeValue(QStringLiteral("SELECT dbo.SP_Fee_SaveDepository(?, ?, ?, ?, ?, ?::bigint)"),
                     {Session.CompanyCode, fKeyOrNew(recNo), name, pay, active ? 1 : 0, version})
        .toInt();
}

void pDeleteFund(int recNo)
{
    pExecSQL(QStringLiteral("SELECT dbo.SP_Fee_DeleteDepository(?, ?)"), {Session.CompanyCode, recNo});
}

KeyNames fFeePersons()
{
    return fKeyNames(QStringLiteral("SELECT PersonelCode, PersonelName FROM View_Fee_PersonelName WHERE"
                                    " Company = ? ORDER BY PersonelCode"),
                     {Session.CompanyCode});
}

void pOpenFundMembers(DataSet &members, int fund, FundMemberDefray state)
{
    const int defray = int(state);
    members.setSql(
        QStringLiteral(
            "SELECT e.RecNo, e.PersonelCode, n.PersonelName, d.NameDepository,"
            " CASE e.Defray WHEN 1 THEN 'تسویه شد' ELSE 'فعال' END AS NameDefray, e.AmountEmployee::bigint "
            "AS AmountEmployee,"
            " e.AmountMaster::bigint AS AmountMaster, e.AmountStart::bigint AS AmountStart, e.CountStart, "
            "e.StartYear,"
            " e.StartMonth, e.EndYear, e.EndMonth, e.Defray, coalesce(s.AmountSave, 0)::bigint AS AmountSave,"
            " coalesce(s.Counter, 0) AS Counter, ") +
            fRecordVersionSql(QStringLiteral("fee.fundmember"), QStringLiteral("e.Company"),
                              {QStringLiteral("e.RecNo")}) +
            QStringLiteral(
                " FROM Tbl_Fee_EnrolDepository e"
                " JOIN View_Fee_PersonelName n ON n.Company = e.Company AND n.PersonelCode = e.PersonelCode"
                " JOIN Tbl_Fee_DefineDepository d ON d.Company = e.Company AND d.RecNo = e.RefDepository"
                " LEFT JOIN LATERAL (SELECT sum(p.AmountEmployee + p.AmountMaster) AS AmountSave, "
                "sum(p.Count) "
                "AS Counter"
                "  FROM Tbl_Fee_PaymentDepository p WHERE p.Company = e.Company AND p.RefEnrol = e.RecNo AND "
                "p.IsPrice = 1) s"
                "  ON true"
                " WHERE e.Company = ? AND (? = 0 OR e.RefDepository = ?) AND (? < 0 OR e.Defray = ?)"
                " ORDER BY e.PersonelCode, e.RecNo"),
        {Session.CompanyCode, fund, fund, defray, defray});
    members.close();
    members.open();
}

std::optional<FundSums> fFundSums(int fund, FundMemberDefray state)
{
    const int defray = int(state);
    QSqlQuery q = fOpenQuery(
        QStringLiteral(
            "SELECT coalesce(sum(p.AmountEmployee + p.AmountMaster), 0)::bigint,"
            " coalesce(sum(p.AmountEmployee + p.AmountMaster) FILTER (WHERE e.Defray = 1), 0)::bigint,"
            " (SELECT coalesce(sum(d.DebitPrice), 0)::bigint FROM Tbl_Fee_RequestLoan r JOIN Tbl_Fee_Debit d"
            "  ON d.Company = r.Company AND d.PersonelCode = r.PersonelCode AND d.RequestNO = r.RequestNO"
            "  WHERE r.Company = ? AND r.RefDepository > 0 AND (? = 0 OR r.RefDepository = ?)),"
            " (SELECT coalesce(sum(d.DebitPrice) FILTER (WHERE d.Status <> 0), 0)::bigint FROM "
            "Tbl_Fee_RequestLoan r"
            "  JOIN Tbl_Fee_Debit d ON d.Company = r.Company AND d.PersonelCode = r.PersonelCode AND "
            "d.RequestNO ="
            "  r.RequestNO WHERE r.Company = ? AND r.RefDepository > 0 AND (? = 0 OR r.RefDepository = ?))"
            " FROM Tbl_Fee_EnrolDepository e JOIN Tbl_Fee_PaymentDepository p ON p.Company = e.Company AND"
            " p.RefEnrol = e.RecNo AND p.IsPrice = 1"
            " WHERE e.Company = ? AND (? = 0 OR e.RefDepository = ?) AND (? < 0 OR e.Defray = ?)"),
        {Session.CompanyCode, fund, fund, Session.CompanyCode, fund, fund, Session.CompanyCode, fund, fund,
         defray, defray});
    if (!q.next()) return std::nullopt;
    return FundSums{q.value(0).toLongLong(), q.value(1).toLongLong(), q.value(2).toLongLong(),
                    q.value(3).toLongLong()};
}

int fSaveFundMember(int recNo, int fund, const QJsonObject &fields, const QVariant &version)
{
    return fFeeValue(QStringLiteral("SELECT dbo.SP_Fee_SaveEnrolDepository(?, ?, ?, ?::jsonb, ?::bigint)"),
                     {Session.CompanyCode, fKeyOrNew(recNo), fund,
                      QString::fromUtf8(QJsonDocument(fields).toJson(QJsonDocument::Compact)), version})
        .toInt();
}

void pDeleteFundMember(int recNo)
{
    pExecSQL(QStringLiteral("SELECT dbo.SP_Fee_DeleteEnrolDepository(?, ?)"), {Session.CompanyCode, recNo});
}

void pOpenMemberPayments(DataSet &payments, int enrol)
{
    payments.setSql(
        QStringLiteral("SELECT RecNo, AmountEmployee::bigint AS AmountEmployee, AmountMaster::bigint AS"
                       " AmountMaster, Count, CASE Month WHEN 0 THEN 'ابتدای دوره' ELSE"
                       " dbo.Fun_Fee_MonthName(Month) END AS NameMonth, Year, Month, System, IsPrice, ") +
            fRecordVersionSql(QStringLiteral("fee.fundpayment"), QStringLiteral("Company"),
                              {QStringLiteral("RecNo")}) +
            QStringLiteral(" FROM Tbl_Fee_PaymentDepository WHERE Company = ? AND RefEnrol = ?"
                           " ORDER BY Year, Month"),
        {Session.CompanyCode, enrol});
    payments.close();
    payments.open();
}

int fSaveMemberPayment(const FundPayment &p)
{
    return fFeeValue(
               QStringLiteral("SELECT dbo.SP_Fee_SavePaymentDepository(?, ?, ?, ?, ?, ?, ?, ?, ?::bigint)"),
               {Session.CompanyCode, p.enrol, fKeyOrNew(p.recNo), p.year, p.month, p.employee, p.master,
                p.count, p.version})
        .toInt();
}

void pDeleteMemberPayment(int recNo)
{
    pExecSQL(QStringLiteral("SELECT dbo.SP_Fee_DeletePaymentDepository(?, ?)"), {Session.CompanyCode, recNo});
}

void pOpenFundReport(DataSet &report, int fund, int year, int month)
{
    report.setSql(
        QStringLiteral("SELECT PersonelCode, PersonelName, NameCostCenter, Master::bigint AS Master,"
                       " Employee::bigint AS Employee FROM dbo.Fun_Fee_DepositoryReport(?, ?, ?, ?)"),
        {Session.CompanyCode, fund, year, month});
    report.close();
    report.open();
}
