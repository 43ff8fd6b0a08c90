#include "pricing/Unit_Sal_SaleAgentsData.h"

#include "data/Session.h"
#include "data/Unit_RecordVersion.h"

#include <QSqlQuery>

namespace SalAgentsData {
namespace {
// The pick list's source of a table's active rows of the company: key, company, code and name.
QString fAgentsActiveSource(const QString &columns, const QString &table, const QString &active)
{
    return QStringLiteral("(SELECT RecNo, Company, %1 FROM %2 WHERE Company = %3 AND %4 = 1) AS Tbl")
        .arg(columns, table)
        .arg(Session.CompanyCode)
        .arg(active);
}
} // namespace

QString fSellerCondition(const QString &filterSql, const QVariantList &filterValues, QVariantList &values)
{
    if (filterSql.isEmpty()) return {};
    values << Session.CompanyCode;
    values += filterValues;
    return QStringLiteral(" AND s.RecNo IN (SELECT s.RecNo FROM Sal.View_DefineSeller s"
                          " LEFT JOIN Sal.Tbl_InfoSeller i ON i.Company = s.Company AND i.RefSeller = s.RecNo"
                          " WHERE s.Company = ? AND (") +
           filterSql + QStringLiteral("))");
}

QString fSellerListSql(const QString &condition)
{
    return QStringLiteral("SELECT *, CASE WHEN IsActive = 1 THEN 'فعال' ELSE 'غيرفعال' END AS Active, ") +
           fRecordVersionSql(QStringLiteral("sal.seller"), QStringLiteral("s.Company"), {QStringLiteral("s.RecNo")}) +
           QStringLiteral(" FROM Sal.View_DefineSeller s WHERE Company = ?") + condition +
           QStringLiteral(" ORDER BY SellerCode");
}

QString fExportSql(const QString &condition)
{
    return QStringLiteral(
               "SELECT s.SellerCode, s.SellerName, s.SellerNameEN, s.Kind, s.NationalCode, s.EconomicCode,"
               " CASE WHEN s.IsActive = 1 THEN 'فعال' ELSE 'غيرفعال' END AS Active, i.MailBox, i.PostalCode, "
               "i.Email,"
               " i.Code, i.Tel, i.Fax, i.Mobile, i.Address, y.Name AS City, p.Name AS Province"
               " FROM Sal.View_DefineSeller s"
               " LEFT JOIN Sal.Tbl_InfoSeller i ON i.Company = s.Company AND i.RefSeller = s.RecNo"
               " LEFT JOIN Tbl_Main_Geography p ON p.Company = i.Company AND p.Parent = i.RefProvince"
               " LEFT JOIN Tbl_Main_Geography y ON y.Company = i.Company AND y.Parent = i.RefCity"
               " WHERE s.Company = ?") +
           condition + QStringLiteral(" ORDER BY s.SellerCode, i.RecNo");
}

QString fSellerUse(int recNo)
{
    return fSqlValue(QStringLiteral("SELECT Sal.Fun_SellerUse(?, ?)"), {Session.CompanyCode, recNo});
}

bool fSellerCodeTaken(const QString &code, int self)
{
    return !fSqlIsEmpty(QStringLiteral("SELECT 1 FROM Sal.Tbl_DefineSeller WHERE Company = ? AND SellerCode = ?"
                                       " AND RecNo <> ?"),
                        {Session.CompanyCode, code, self});
}

int fSaveSeller(const Seller &seller)
{
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT Sal.SP_SaveSeller(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                             {Session.CompanyCode, seller.recNo, seller.code, seller.stateFormal, seller.refFormal,
                              seller.nationalCode, seller.economicCode, seller.lockNational, seller.lockEconomic,
                              seller.kind, seller.active, seller.title, seller.version});
    return q.next() ? q.value(0).toInt() : 0;
}

void pDeleteSeller(int recNo)
{
    pExecSQL(QStringLiteral("SELECT Sal.SP_DeleteSeller(?, ?)"), {Session.CompanyCode, recNo});
}

std::optional<Formal> fFormal(int kind, int recNo)
{
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT CodeFormal, NameFormal, NameFormalEN, Caption FROM"
                                            " View_Acc_ListFormal WHERE Company = ? AND RecNo = ? AND StateFormal = ?"),
                             {Session.CompanyCode, recNo, kind});
    if (!q.next()) return std::nullopt;
    return Formal{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString()};
}

QString fNationalCode(int persona)
{
    return fSqlValue(QStringLiteral("SELECT coalesce(NationalCode, '') FROM Tbl_Acc_DefinePersona WHERE "
                                    "Company = ? AND RecNo = ?"),
                     {Session.CompanyCode, persona});
}

QString fEconomicCode(int company)
{
    return fSqlValue(QStringLiteral("SELECT coalesce(CodeEconomic, '') FROM Tbl_Acc_DefineCompany WHERE "
                                    "Company = ? AND RecNo = ?"),
                     {Session.CompanyCode, company});
}

QString fFreeFormalSource(int self)
{
    return QStringLiteral(
               "(SELECT f.RecNo, f.Company, f.CodeFormal, f.NameFormal, f.StateFormal FROM View_Acc_ListFormal f"
               " WHERE f.Company = %1 AND f.StateFormal IN (2, 3) AND NOT EXISTS (SELECT 1 FROM"
               " Sal.Tbl_DefineSeller s WHERE s.Company = f.Company AND coalesce(s.RNPersona, s.RNCompany) ="
               " f.RecNo AND s.RecNo <> %2)) AS Tbl")
        .arg(Session.CompanyCode)
        .arg(self);
}

int fFormalKind(const QVariant &recNo)
{
    return fSqlValue(QStringLiteral("SELECT StateFormal FROM View_Acc_ListFormal WHERE Company = ? AND RecNo = ?"
                                    " AND StateFormal IN (2, 3)"),
                     {Session.CompanyCode, recNo})
        .toInt();
}

SqlStatement fPeriods()
{
    return {QStringLiteral("SELECT * FROM Sal.Tbl_DefineCommission WHERE Company = ? ORDER BY StartDate, RecNo"),
            {Session.CompanyCode}};
}

bool fPeriodCalculated(int period)
{
    return !fSqlIsEmpty(QStringLiteral("SELECT 1 FROM Sal.Tbl_HeadCommission WHERE Company = ? AND RefCommission = ?"),
                        {Session.CompanyCode, period});
}

QString fPeriodLinks(int recNo)
{
    return fSqlValue(QStringLiteral("SELECT Sal.Fun_CommissionLinks(?, ?)"), {Session.CompanyCode, recNo});
}

bool fPeriodNameTaken(const QString &name, int self)
{
    return !fSqlIsEmpty(QStringLiteral("SELECT 1 FROM Sal.Tbl_DefineCommission WHERE Company = ? AND CourseName = ?"
                                       " AND RecNo <> ?"),
                        {Session.CompanyCode, name, self});
}

QList<Entry> fPeriodSellers(int period)
{
    QList<Entry> entries;
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT s.RecNo, s.SellerCode || ' - ' || coalesce(s.SellerName, ''),"
                                            " EXISTS (SELECT 1 FROM Sal.Tbl_SellerCommission c WHERE c.Company = s.Company"
                                            " AND c.RefRecNo = ? AND c.RefSeller = s.RecNo)"
                                            " FROM Sal.View_DefineSeller s WHERE s.Company = ? AND s.SellerCode IS NOT NULL"
                                            " ORDER BY s.SellerCode"),
                             {period, Session.CompanyCode});
    while (q.next())
        entries.append({q.value(0), q.value(1).toString(), q.value(2).toBool(), 0});
    return entries;
}

QList<Entry> fPeriodFactors(int period)
{
    QList<Entry> entries;
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT b.RecNo, b.BelongName, b.IndexBelongType, EXISTS (SELECT 1 FROM"
                                            " Sal.Tbl_BelongCommission c WHERE c.Company = b.Company AND c.RefRecNo = ?"
                                            " AND c.RefBelong = b.RecNo) FROM Sal.Tbl_DefineBelong b WHERE b.Company = ?"
                                            " AND b.IsActive = 1 AND b.IndexBelongType IN (1, 2) ORDER BY b.CalOrdering, "
                                            "b.RecNo"),
                             {period, Session.CompanyCode});
    while (q.next())
        entries.append({q.value(0), q.value(1).toString(), q.value(3).toBool(), q.value(2).toInt()});
    return entries;
}

void pSetPeriodSellers(int period, const QList<int> &sellers)
{
    pExecSQL(QStringLiteral("SELECT Sal.SP_SellerCommission(?, ?, ?::integer[])"),
             {Session.CompanyCode, period, fSqlIntArray(sellers)});
}

void pSetPeriodFactors(int period, const QList<int> &factors)
{
    pExecSQL(QStringLiteral("SELECT Sal.SP_BelongCommission(?, ?, ?::integer[])"),
             {Session.CompanyCode, period, fSqlIntArray(factors)});
}

QList<QVariantList> fConditions(int period)
{
    QSqlQuery q = fOpenQuery(
        QStringLiteral(
            "SELECT c.DRecNo, c.Row, c.RefSaleCenter, sc.SaleCenterName, c.RefCustomer, cu.CustomerName,"
            " c.RefObject, o.NameObject, c.Low::float8, c.High::float8, c.RefObjectA, oa.NameObject,"
            " c.RefScrupleA, s.NameScruple, c.Amount::float8, c.RefDeliverySite, ds.SiteName, c.RefCity,"
            " ci.Name, c.RefProcess, pr.ProcessName, c.RefSaleMethod, sm.MethodName, c.RefGroupCustomer,"
            " gc.GroupName, c.RefGroupObject, go.GroupName, c.RefScruple, u.NameScruple"
            " FROM Sal.Tbl_ConditionCommission c"
            " LEFT JOIN Sal.Tbl_DefineDeliverySite ds ON ds.Company = c.Company AND ds.RecNo = "
            "c.RefDeliverySite"
            " LEFT JOIN Tbl_Main_Geography ci ON ci.Company = c.Company AND ci.Parent = c.RefCity"
            " LEFT JOIN Sal.Tbl_DefineProcess pr ON pr.Company = c.Company AND pr.RecNo = c.RefProcess"
            " LEFT JOIN Sal.Tbl_DefineSaleMethod sm ON sm.Company = c.Company AND sm.RecNo = c.RefSaleMethod"
            " LEFT JOIN Sal.Tbl_GroupCustomer gc ON gc.Company = c.Company AND gc.RecNo = c.RefGroupCustomer"
            " LEFT JOIN Sal.Tbl_GroupObject go ON go.Company = c.Company AND go.RecNo = c.RefGroupObject"
            " LEFT JOIN Tbl_Clr_DefineScruple u ON u.Company = c.Company AND u.RecNo = c.RefScruple"
            " LEFT JOIN Sal.View_DefineSaleCenter sc ON sc.Company = c.Company AND sc.RecNo = c.RefSaleCenter"
            " LEFT JOIN Sal.View_DefineCustomer cu ON cu.Company = c.Company AND cu.RecNo = c.RefCustomer"
            " LEFT JOIN Tbl_Clr_DefineObject o ON o.Company = c.Company AND o.RecNo = c.RefObject"
            " LEFT JOIN Tbl_Clr_DefineObject oa ON oa.Company = c.Company AND oa.RecNo = c.RefObjectA"
            " LEFT JOIN Tbl_Clr_DefineScruple s ON s.Company = c.Company AND s.RecNo = c.RefScrupleA"
            " WHERE c.Company = ? AND c.RefRecNo = ? ORDER BY c.Row"),
        {Session.CompanyCode, period});
    QList<QVariantList> rows;
    while (q.next()) {
        QVariantList row;
        for (int i = 0; i < 29; ++i)
            row << q.value(i);
        rows << row;
    }
    return rows;
}

void pSaveConditions(int period, const QString &rowsJson)
{
    pExecSQL(QStringLiteral("SELECT Sal.SP_ConditionCommission(?, ?, ?::jsonb)"),
             {Session.CompanyCode, period, rowsJson});
}

void pDeleteConditions(int period)
{
    pExecSQL(QStringLiteral("SELECT Sal.SP_ConditionCommission(?, ?, '[]'::jsonb)"), {Session.CompanyCode, period});
}

QString fSiteSource()
{
    return fAgentsActiveSource(QStringLiteral("SiteCode, SiteName"), QStringLiteral("Sal.Tbl_DefineDeliverySite"),
                               QStringLiteral("IsActive"));
}

QString fProcessSource()
{
    return fAgentsActiveSource(QStringLiteral("ProcessCode, ProcessName"), QStringLiteral("Sal.Tbl_DefineProcess"),
                               QStringLiteral("IsActive"));
}

QString fMethodSource()
{
    return fAgentsActiveSource(QStringLiteral("MethodCode, MethodName"), QStringLiteral("Sal.Tbl_DefineSaleMethod"),
                               QStringLiteral("IsActive"));
}

QString fCentreSource()
{
    return fAgentsActiveSource(QStringLiteral("SaleCenterCode, SaleCenterName"),
                               QStringLiteral("Sal.View_DefineSaleCenter"), QStringLiteral("IsActive"));
}

QString fCustomerSource()
{
    return fAgentsActiveSource(QStringLiteral("CustomerCode, CustomerName"), QStringLiteral("Sal.View_DefineCustomer"),
                               QStringLiteral("IsActive"));
}

QString fItemSource()
{
    return fAgentsActiveSource(QStringLiteral("CodeObject, NameObject"), QStringLiteral("Tbl_Clr_DefineObject"),
                               QStringLiteral("Active"));
}

QString fUnitSource(int object)
{
    return QStringLiteral("(SELECT s.RecNo, s.Company, s.RecNo::text AS Code, s.NameScruple FROM"
                          " Tbl_Clr_DefineScruple s JOIN Tbl_Clr_DefineObject o ON o.Company = %1"
                          " AND o.RecNo = %2 AND s.RecNo IN (o.RNScruple, o.RNSecScruple)) AS Tbl")
        .arg(Session.CompanyCode)
        .arg(object);
}

std::optional<IdName> fMainUnit(const QVariant &object)
{
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT s.RecNo, s.NameScruple FROM Tbl_Clr_DefineObject o JOIN "
                                            "Tbl_Clr_DefineScruple s ON s.Company = o.Company AND s.RecNo = o.RNScruple "
                                            "WHERE o.Company = ? AND o.RecNo = ?"),
                             {Session.CompanyCode, object});
    if (!q.next()) return std::nullopt;
    return IdName{q.value(0).toInt(), q.value(1).toString()};
}

QList<Node> fCustomerSellers(int customer)
{
    QList<Node> nodes;
    QSqlQuery q = fOpenQuery(
        QStringLiteral("SELECT c.RecNo, c.RNChild, c.RefSeller, s.SellerCode, s.SellerName FROM Sal.Tbl_SellerCustomer c"
                       " JOIN Sal.View_DefineSeller s ON s.Company = c.Company AND s.RecNo = c.RefSeller"
                       " WHERE c.Company = ? AND c.RefCustomer = ? ORDER BY c.Router"),
        {Session.CompanyCode, customer});
    while (q.next())
        nodes.append({q.value(0), q.value(1), q.value(2), q.value(3).toString(), q.value(4).toString()});
    return nodes;
}

QString fFreeSellerSource(int customer, int self)
{
    return QStringLiteral("(SELECT s.RecNo, s.Company, s.SellerCode, s.SellerName FROM Sal.View_DefineSeller s"
                          " WHERE s.Company = %1 AND s.IsActive = 1 AND s.SellerCode IS NOT NULL AND NOT EXISTS (SELECT 1"
                          " FROM Sal.Tbl_SellerCustomer c WHERE c.Company = s.Company AND c.RefCustomer = %2"
                          " AND c.RefSeller = s.RecNo AND c.RecNo <> %3)) AS Tbl")
        .arg(Session.CompanyCode)
        .arg(customer)
        .arg(self);
}

int fAddCustomerSeller(int customer, const QVariant &seller, int parent)
{
    QSqlQuery q = fOpenQuery(QStringLiteral("INSERT INTO Sal.Tbl_SellerCustomer (Company, RecNo, RefCustomer, RefSeller, "
                                            "RNChild) VALUES (?, Main.SP_GeneratePK(?, 'Sal', 'Tbl_SellerCustomer'), ?, ?, ?)"
                                            " RETURNING RecNo"),
                             {Session.CompanyCode, Session.CompanyCode, customer, seller, parent});
    return q.next() ? q.value(0).toInt() : 0;
}

void pChangeCustomerSeller(int recNo, const QVariant &seller)
{
    pExecSQL(QStringLiteral("UPDATE Sal.Tbl_SellerCustomer SET RefSeller = ? WHERE Company = ? AND RecNo = ?"),
             {seller, Session.CompanyCode, recNo});
}

void pDeleteCustomerSeller(int recNo)
{
    pExecSQL(QStringLiteral("DELETE FROM Sal.Tbl_SellerCustomer WHERE Company = ? AND RecNo = ?"),
             {Session.CompanyCode, recNo});
}

QList<int> fFindCustomerSellers(int customer, const QString &pattern)
{
    QList<int> found;
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT c.RecNo FROM Sal.Tbl_SellerCustomer c JOIN Sal.View_DefineSeller s "
                                            "ON s.Company = c.Company"
                                            " AND s.RecNo = c.RefSeller WHERE c.Company = ? AND c.RefCustomer = ?"
                                            " AND s.SellerName LIKE '%' || ? || '%' ORDER BY c.Router"),
                             {Session.CompanyCode, customer, pattern});
    while (q.next())
        found << q.value(0).toInt();
    return found;
}

const char *fFirstCustomerTreeTail()
{
    return " AND K1.IndexKind = 1";
}
} // namespace SalAgentsData
