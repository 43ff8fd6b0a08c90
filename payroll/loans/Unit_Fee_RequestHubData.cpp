#include "loans/Unit_Fee_RequestHubData.h"

#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_RecordVersion.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"

#include <QJsonDocument>
#include <QSqlQuery>

namespace {
QString fJson(const QJsonObject &object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

// An enrolment with its kind and what its premiums paid (taken by the work record) and left.
const char *const EnrolmentColumns =
    "r.Company, r.RequestNO, r.CodeComIns, r.PersonelCode, k.FarsiComIns, r.StartDate, r.EndDate,"
    " r.EmployeePrice::bigint AS EmployeePrice, r.MasterPrice::bigint AS MasterPrice,"
    " (r.EmployeePrice + r.MasterPrice)::bigint AS Price,"
    " sum(p.EmployeePrice + p.MasterPrice) FILTER (WHERE p.Status = 1)::bigint AS Pay,"
    " sum(p.EmployeePrice + p.MasterPrice) FILTER (WHERE p.Status = 0)::bigint AS Debris";
const char *const EnrolmentJoins =
    " FROM Tbl_Fee_RequestComIns r"
    " JOIN Tbl_Fee_PaymentComIns p ON p.Company = r.Company AND p.PersonelCode = r.PersonelCode AND "
    "p.RequestNO ="
    " r.RequestNO LEFT JOIN Tbl_Fee_DefineComIns k ON k.Company = r.Company AND k.CodeComIns = r.CodeComIns";

// A loan's fund and what its instalments repaid (taken by the work record or settled by hand).
const char *const LoanFundAndPaid =
    " LEFT JOIN Tbl_Fee_DefineDepository f ON f.Company = r.Company AND f.RecNo = r.RefDepository"
    " LEFT JOIN LATERAL (SELECT sum(d.DebitPrice) FILTER (WHERE d.Status IN (1, 2)) AS Pay FROM "
    "Tbl_Fee_Debit d"
    "  WHERE d.Company = r.Company AND d.PersonelCode = r.PersonelCode AND d.RequestNO = r.RequestNO) p ON "
    "true";

// Each request's version (a loan with its instalments, an enrolment with its premiums), which its save
// sends back.
QString fRequestVersionSql(FeeRequestKind kind)
{
    return fRecordVersionSql(
        kind == FeeRequestKind::Loan ? QStringLiteral("fee.loanrequest") : QStringLiteral("fee.premium"),
        QStringLiteral("r.Company"), {QStringLiteral("r.PersonelCode"), QStringLiteral("r.RequestNO")});
}

QString fRequestSql(FeeRequestKind kind)
{
    if (kind == FeeRequestKind::ComplementaryInsurance)
        return QStringLiteral(
                   "SELECT %1, %2%3 WHERE r.Company = ? AND r.PersonelCode = ? GROUP BY r.Company, "
                   "r.PersonelCode,"
                   " r.RequestNO, k.FarsiComIns ORDER BY r.RequestNO")
            .arg(QLatin1String(EnrolmentColumns), fRequestVersionSql(kind), QLatin1String(EnrolmentJoins));
    return QStringLiteral(
               "SELECT r.*, k.FarsiLoan, k.CeilCredit, k.CeilPersonel,"
               " dbo.Fun_Fee_MonthName(r.FirstMonth + 1) || ' ' || r.FirstYear AS FirstDate, s.PersonelName "
               "AS "
               "SponsorName,"
               " p.Pay, r.PayPrice - coalesce(p.Pay, 0) AS Debris, f.NameDepository, %2"
               " FROM Tbl_Fee_RequestLoan r"
               " LEFT JOIN Tbl_Fee_DefineLoan k ON k.Company = r.Company AND k.CodeLoan = r.CodeLoan"
               " LEFT JOIN View_Fee_PersonelName s ON s.Company = r.Company AND s.PersonelCode = "
               "r.CodeSponsor"
               "%1 WHERE r.Company = ? AND r.PersonelCode = ? ORDER BY r.RequestNO")
        .arg(QLatin1String(LoanFundAndPaid), fRequestVersionSql(kind));
}

QString fExportSql(FeeRequestKind kind)
{
    if (kind == FeeRequestKind::ComplementaryInsurance)
        return QStringLiteral(
                   "SELECT n.NamePersonel, n.FamilyPersonel, n.P_NameCostCenter, n.P_EmployeeName,"
                   " n.P_NameInsurance, %1%2"
                   " JOIN View_Fee_PersonelName n ON n.Company = r.Company AND n.PersonelCode = "
                   "r.PersonelCode"
                   " WHERE r.Company = ? AND r.PersonelCode = ANY (?::text[])"
                   " GROUP BY r.Company, r.PersonelCode, r.RequestNO, k.FarsiComIns, n.NamePersonel,"
                   " n.FamilyPersonel, n.P_NameCostCenter, n.P_EmployeeName, n.P_NameInsurance"
                   " ORDER BY r.PersonelCode, r.RequestNO")
            .arg(QLatin1String(EnrolmentColumns), QLatin1String(EnrolmentJoins));
    return QStringLiteral(
               "SELECT n.PersonelCode, n.NamePersonel, n.FamilyPersonel, n.WorkStart, n.WorkEnd, "
               "r.RequestNO, "
               "k.FarsiLoan,"
               " f.NameDepository, r.RequestDate, dbo.Fun_Fee_MonthName(r.FirstMonth + 1) || ' ' || "
               "r.FirstYear "
               "AS "
               "FirstDate,"
               " r.MonthNumber, r.PayPrice::bigint AS PayPrice, p.Pay::bigint AS Pay,"
               " (r.PayPrice - coalesce(p.Pay, 0))::bigint AS Debris, n.NationalCode, n.P_NameCostCenter, "
               "n.P_EmployeeName,"
               " n.P_NameInsurance"
               " FROM Tbl_Fee_RequestLoan r"
               " JOIN View_Fee_PersonelName n ON n.Company = r.Company AND n.PersonelCode = r.PersonelCode"
               " LEFT JOIN Tbl_Fee_DefineLoan k ON k.Company = r.Company AND k.CodeLoan = r.CodeLoan"
               "%1 WHERE r.Company = ? AND r.PersonelCode = ANY (?::text[]) ORDER BY r.PersonelCode, "
               "r.RequestNO")
        .arg(QLatin1String(LoanFundAndPaid));
}

bool fLoan(FeeRequestKind kind)
{
    return kind == FeeRequestKind::Loan;
}
} // namespace

void pSetRequestPersons(DataSet &persons)
{
    persons.setSql(QStringLiteral("SELECT PersonelCode, NamePersonel, FamilyPersonel, WorkStart, WorkEnd,"
                                  " NationalCode, coalesce(ActivePersonel, 0) AS ActivePersonel"
                                  " FROM View_Fee_PersonelName WHERE Company = ? ORDER BY PersonelCode"),
                   {Session.CompanyCode});
}

void pOpenRequests(DataSet &requests, FeeRequestKind kind, const QString &person)
{
    requests.setSql(fRequestSql(kind), {Session.CompanyCode, person});
    requests.close();
    requests.open();
}

bool fRequestInstalmentTaken(FeeRequestKind kind, const QString &person, int request)
{
    return fFeeAnyRow(
        QStringLiteral("SELECT 1 FROM %1 WHERE Company = ? AND PersonelCode = ? AND RequestNO = ? AND"
                       " Status = %2")
            .arg(fLoan(kind) ? QStringLiteral("Tbl_Fee_Debit") : QStringLiteral("Tbl_Fee_PaymentComIns"))
            .arg(int(FeeScheduleStatus::Taken)),
        {Session.CompanyCode, person, request});
}

void pDeleteRequest(FeeRequestKind kind, const QString &person, int request)
{
    pExecSQL(fLoan(kind) ? QStringLiteral("SELECT dbo.SP_Fee_DeleteRequestLoan(?, ?, ?)")
                         : QStringLiteral("SELECT dbo.SP_Fee_DeleteRequestComIns(?, ?, ?)"),
             {Session.CompanyCode, person, request});
}

void pOpenRequestExport(DataSet &rows, FeeRequestKind kind, const QStringList &persons)
{
    rows.setSql(fExportSql(kind), {Session.CompanyCode, fSqlTextArray(persons)});
    rows.open();
}

QList<FeeRequestRefusal> fImportRequests(FeeRequestKind kind, const QJsonArray &rows)
{
    QList<FeeRequestRefusal> refused;
    TransactionScope transaction;
    QSqlQuery q = fOpenQuery(
        fLoan(kind)
            ? QStringLiteral("SELECT SheetRow, ErrorText FROM dbo.SP_Fee_ImportRequestLoans(?, ?::jsonb)")
            : QStringLiteral("SELECT SheetRow, ErrorText FROM dbo.SP_Fee_ImportRequestComIns(?, ?::jsonb)"),
        {Session.CompanyCode, QString::fromUtf8(QJsonDocument(rows).toJson(QJsonDocument::Compact))});
    while (q.next())
        refused.append({q.value(0).toString(), q.value(1).toString()});
    q.finish();
    transaction.commit();
    return refused;
}

int fSaveRequest(FeeRequestKind kind, const QString &person, int request, const QJsonObject &fields,
                 const QString &schedule, const QVariant &version)
{
    const bool isNew = request == 0;
    return fFeeValue(
               fLoan(kind)
                   ? QStringLiteral(
                         "SELECT dbo.SP_Fee_SaveRequestLoan(?, ?, ?, ?, ?::jsonb, ?::jsonb, ?::bigint)")
                   : QStringLiteral(
                         "SELECT dbo.SP_Fee_SaveRequestComIns(?, ?, ?, ?, ?::jsonb, ?::jsonb, ?::bigint)"),
               {Session.CompanyCode, person, isNew ? QVariant(QMetaType(QMetaType::Int)) : QVariant(request),
                isNew, fJson(fields), schedule, version})
        .toInt();
}

QList<FeeScheduleRow> fRequestSchedule(FeeRequestKind kind, const QString &person, int request)
{
    QList<FeeScheduleRow> rows;
    if (fLoan(kind)) {
        QSqlQuery q = fOpenQuery(
            QStringLiteral("SELECT DebitYear, DebitMonth, DebitPrice::bigint, Status FROM Tbl_Fee_Debit"
                           " WHERE Company = ? AND PersonelCode = ? AND RequestNO = ?"
                           " ORDER BY DebitYear, DebitMonth"),
            {Session.CompanyCode, person, request});
        while (q.next())
            rows << FeeScheduleRow{q.value(0).toInt(), q.value(1).toInt(), q.value(2).toLongLong(), 0,
                                   q.value(3).toInt()};
        return rows;
    }
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT Year, Month, MasterPrice::bigint, EmployeePrice::bigint, Status"
                                  " FROM Tbl_Fee_PaymentComIns WHERE Company = ? AND PersonelCode = ? AND"
                                  " RequestNO = ? ORDER BY Year, Month"),
                   {Session.CompanyCode, person, request});
    while (q.next())
        rows << FeeScheduleRow{q.value(0).toInt(), q.value(1).toInt(), q.value(2).toLongLong(),
                               q.value(3).toLongLong(), q.value(4).toInt()};
    return rows;
}

QList<FeeScheduleRow> fLoanScheduleRows(qint64 total, int months, int year, int month)
{
    QList<FeeScheduleRow> rows;
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT DebitYear, DebitMonth, DebitPrice FROM"
                                            " dbo.Fun_Fee_LoanSchedule(?, ?, ?, ?)"),
                             {total, months, year, month});
    while (q.next())
        rows << FeeScheduleRow{q.value(0).toInt(), q.value(1).toInt(), q.value(2).toLongLong(), 0, 0};
    return rows;
}

QList<FeeScheduleRow> fPremiumScheduleRows(qint64 master, qint64 employee, const QString &from,
                                           const QString &to)
{
    QList<FeeScheduleRow> rows;
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT Year, Month, MasterPrice, EmployeePrice FROM"
                                            " dbo.Fun_Fee_PremiumSchedule(?, ?, ?, ?)"),
                             {employee, master, from, to});
    while (q.next())
        rows << FeeScheduleRow{q.value(0).toInt(), q.value(1).toInt(), q.value(2).toLongLong(),
                               q.value(3).toLongLong(), 0};
    return rows;
}

KeyNames fComInsKinds(int current)
{
    return fKeyNames(QStringLiteral("SELECT CodeComIns, FarsiComIns FROM Tbl_Fee_DefineComIns WHERE"
                                    " Company = ? AND (ON_OFF = 1 OR CodeComIns = ?) ORDER BY CodeComIns"),
                     {Session.CompanyCode, current});
}

KeyNames fLoanKinds(int current)
{
    return fKeyNames(QStringLiteral("SELECT CodeLoan, FarsiLoan FROM Tbl_Fee_DefineLoan WHERE Company = ?"
                                    " AND (ON_OFF = 1 OR CodeLoan = ?) ORDER BY CodeLoan"),
                     {Session.CompanyCode, current});
}

KeyNames fLoanFunds(int current)
{
    return fKeyNames(
        QStringLiteral("SELECT RecNo, NameDepository FROM Tbl_Fee_DefineDepository WHERE Company = ?"
                       " AND (Active = 1 OR RecNo = ?) ORDER BY RecNo"),
        {Session.CompanyCode, current});
}

KeyNames fLoanSponsors(const QString &current)
{
    return fKeyNames(QStringLiteral("SELECT PersonelCode, PersonelName FROM View_Fee_PersonelName WHERE"
                                    " Company = ? AND (coalesce(ActivePersonel, 0) = 0 OR PersonelCode = ?)"
                                    " ORDER BY PersonelCode"),
                     {Session.CompanyCode, current});
}

qint64 fLoanPayPrice(qint64 price, bool lot, const QString &rate, int months)
{
    return fFeeValue(QStringLiteral("SELECT dbo.Fun_Fee_LoanPayPrice(?, ?, ?::numeric, ?)::bigint"),
                     {price, lot ? 1 : 0, lot ? rate : QStringLiteral("0"), months})
        .toLongLong();
}

bool fLoanCeilings(int kind, const QString &person, int request, LoanCeilings &ceilings)
{
    QSqlQuery q = fOpenQuery(
        QStringLiteral("SELECT CeilCredit::bigint, CeilPersonel::bigint, CASE WHEN CeilCredit = 0"
                       " THEN -1 ELSE (CeilCredit - dbo.Fun_Fee_SumRequestPrice(CodeLoan, Company,"
                       " ?, ?))::bigint END FROM Tbl_Fee_DefineLoan WHERE Company = ? AND CodeLoan = ?"),
        {person, request, Session.CompanyCode, kind});
    if (!q.next()) return false;
    ceilings = {q.value(0).toLongLong(), q.value(1).toLongLong(), q.value(2).toLongLong()};
    return true;
}

qint64 fFundBalance(int fund, const QString &person, int request)
{
    return fFeeValue(QStringLiteral("SELECT dbo.Fun_Fee_DepositoryBalance(?, ?, ?, ?)::bigint"),
                     {Session.CompanyCode, fund, person, request})
        .toLongLong();
}

void pOpenLoanPrintRows(DataSet &rows, const QVariant &person, const QVariant &request)
{
    rows.close();
    rows.setSql(
        QStringLiteral("SELECT d.DebitYear, d.DebitMonth, dbo.Fun_Fee_MonthName(d.DebitMonth) AS MonthName,"
                       " round(d.DebitPrice) AS DebitPrice, CASE d.Status WHEN 0 THEN 'مانده' WHEN 1 THEN"
                       " 'کسر از حقوق' ELSE 'تسویه' END AS StatusName FROM Tbl_Fee_Debit d"
                       " WHERE d.Company = ? AND d.PersonelCode = ? AND d.RequestNO = ?"
                       " ORDER BY d.DebitYear, d.DebitMonth"),
        {Session.CompanyCode, person, request});
    rows.open();
}
