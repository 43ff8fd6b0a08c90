#include "master/Unit_Sal_DefineCustomerData.h"

#include "Unit_DM_Sale.h"
#include "data/Session.h"
#include "data/Unit_RecordVersion.h"
#include "data/Unit_Transactions.h"

SqlStatement fSalCustomerRows(const FilterClause &filter)
{
    SqlStatement rows;
    // Each customer with the version its save sends back (fEditVersion).
    rows.sql = QStringLiteral("SELECT l.*, ") +
               fRecordVersionSql(QStringLiteral("sal.customer"), QStringLiteral("l.Company"), {QStringLiteral("l.RecNo")}) +
               QStringLiteral(" FROM (") + fCustomerListSql(filter, rows.values) + QStringLiteral(") l");
    return rows;
}

SqlStatement fSalCustomerExport(const FilterClause &filter)
{
    SqlStatement rows;
    const QString customers = fCustomerListSql(filter, rows.values);
    rows.sql = QStringLiteral("SELECT c.CustomerCode, c.CustomerName, c.CustomerNameEN,"
                              " Sal.Fun_Router(c.Company, mg.Router, 'Customer') AS RouterName, c.NationalCode, "
                              "c.EconomicCode,"
                              " c.Credit,"
                              " c.Kind, c.Class,"
                              " (ARRAY['فروش مستقيم', 'فروش غير مستقيم(مشتري بدهکار)', 'فروش غير مستقيم(واسط "
                              "بدهکار)'])[c.IndexState]"
                              " AS State, (ARRAY['مالک', 'استيجاري', 'سرقفلي', 'نامعلوم'])[c.IndexOwner] AS Owner, c.Active,"
                              " i.MailBox, i.PostalCode, i.Email, i.Code, i.Tel, i.Fax, i.Mobile, i.Tableau, i.Address,"
                              " p.Name AS Province, y.Name AS City, c.Code AS NationalEconomic, k.RegisterNo, k.RegisterDate"
                              " FROM (") +
               customers +
               QStringLiteral(") c LEFT JOIN Sal.Tbl_InfoCustomer i ON i.Company = c.Company AND i.RefCustomer = c.RecNo"
                              " LEFT JOIN LATERAL (SELECT g.Router FROM Sal.Tbl_GroupCustomerDetail d JOIN "
                              "Sal.Tbl_GroupCustomer g"
                              " ON g.Company = d.Company AND g.RecNo = d.RefGroup WHERE d.Company = c.Company AND "
                              "d.RefCustomer ="
                              " c.RecNo AND coalesce(g.IndexKind, 1) = 1 ORDER BY g.RecNo LIMIT 1) mg ON true"
                              " LEFT JOIN Tbl_Acc_DefineCompany k ON c.StateFormal = 3 AND k.Company = c.Company AND "
                              "k.RecNo ="
                              " c.RefFormal"
                              " LEFT JOIN Tbl_Main_Geography p ON p.Company = i.Company AND p.Parent = i.RefProvince"
                              " LEFT JOIN Tbl_Main_Geography y ON y.Company = i.Company AND y.Parent = i.RefCity"
                              " ORDER BY c.CustomerCode, i.RecNo");
    return rows;
}

QString fSalFreeFormalsTerm(bool activeOnly)
{
    // Written so that the server reads the customers' accounts once, not once per account offered.
    return QStringLiteral(" AND StateFormal IN (2, 3)%1 AND (RecNo = ? OR NOT EXISTS (SELECT 1 FROM "
                          "Sal.Tbl_DefineCustomer c"
                          " WHERE c.Company = View_Acc_ListFormal.Company AND c.RefFormal = View_Acc_ListFormal.RecNo))")
        .arg(activeOnly ? QStringLiteral(" AND coalesce(Active, 1) = 1") : QString());
}

QString fSalCustomerUse(int recNo)
{
    return fSqlValue(QStringLiteral("SELECT Sal.Fun_CustomerUse(?, ?)"), {Session.CompanyCode, recNo});
}

int fSalLastCustomer()
{
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT coalesce(max(RecNo), 0) FROM Sal.Tbl_DefineCustomer WHERE "
                                            "Company = ?"),
                             {Session.CompanyCode});
    return q.next() ? q.value(0).toInt() : 0;
}

QString fSalCustomerFormalName(int recNo)
{
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT f.NameFormal FROM Sal.Tbl_DefineCustomer c JOIN "
                                            "View_Acc_ListFormal f ON f.Company = c.Company AND f.RecNo = "
                                            "c.RefFormal WHERE c.Company = ? AND c.RecNo = ?"),
                             {Session.CompanyCode, recNo});
    return q.next() ? q.value(0).toString().trimmed() : QString();
}

bool fSalCustomerFormal(int formal, SalCustomerFormal *account)
{
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT CodeFormal, NameFormal, NameFormalEN, StateFormal"
                                            " FROM View_Acc_ListFormal WHERE Company = ? AND RecNo = ?"
                                            " AND StateFormal IN (2, 3)"),
                             {Session.CompanyCode, formal});
    if (!q.next()) return false;
    *account = {q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toInt()};
    return true;
}

void pSalFormalIdentifiers(int state, int formal, QString *national, QString *economic)
{
    QSqlQuery q = fOpenQuery(state == 2 ? QStringLiteral("SELECT NationalCode, CodeEconomic FROM Tbl_Acc_DefinePersona"
                                                         " WHERE Company = ? AND RecNo = ?")
                                        : QStringLiteral("SELECT NationalCode, CodeEconomic FROM Tbl_Acc_DefineCompany"
                                                         " WHERE Company = ? AND RecNo = ?"),
                             {Session.CompanyCode, formal});
    if (!q.next()) return;
    *national = q.value(0).toString().trimmed();
    *economic = q.value(1).toString().trimmed();
}

QString fSalCustomerCodeError(const QString &code, int state, const QVariant &recNo)
{
    return fSqlValue(QStringLiteral("SELECT Sal.Fun_CustomerCodeError(?, ?, ?, ?)"),
                     {Session.CompanyCode, code, state, recNo});
}

void pSalSetCustomersLists(const QList<int> &customers, const SalCustomerLists &l)
{
    pExecSQL(QStringLiteral("UPDATE Sal.Tbl_DefineCustomer SET IndexCredit = ?, IndexOwner = ?, IndexKind = ?,"
                            " IndexClass = ?, IndexState = ? WHERE Company = ? AND RecNo = ANY(CAST(? AS integer[]))"),
             {l.credit, l.owner, l.kind, l.cls, l.state, Session.CompanyCode, fSqlIntArray(customers)});
}

namespace {
QVariantList fSalCustomerValues(const SalCustomer &c)
{
    return {c.lockNational, c.lockEconomic, c.formal,  c.code,   c.national, c.economic, c.lists.credit,
            c.lists.owner,  c.lists.kind,   c.lists.cls, c.lists.state, c.active};
}
} // namespace

int fSalInsertCustomer(const SalCustomer &customer, int state)
{
    const int recNo = fSqlValue(QStringLiteral("SELECT Main.SP_GeneratePK(?, 'Sal', 'Tbl_DefineCustomer')"),
                                {Session.CompanyCode})
                          .toInt();
    pExecSQL(QStringLiteral("INSERT INTO Sal.Tbl_DefineCustomer (LockNational, LockEconomic, RefFormal,"
                            " CustomerCode, NationalCode, EconomicCode, IndexCredit, IndexOwner, IndexKind,"
                            " IndexClass, IndexState, IsActive, Company, RecNo)"
                            " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             fSalCustomerValues(customer) + QVariantList{Session.CompanyCode, recNo});
    // The account's address data go with the new customer, or neither stays.
    pExecSQL(QStringLiteral("SELECT Sal.SP_SaveInfoCustomer(?, ?, ?)"), {Session.CompanyCode, recNo, state});
    return recNo;
}

void pSalUpdateCustomer(int recNo, const SalCustomer &customer, const QVariant &version)
{
    pExecSQL(QStringLiteral("SELECT Sal.SP_UpdateCustomer(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?::bigint)"),
             QVariantList{Session.CompanyCode, recNo} + fSalCustomerValues(customer) + QVariantList{version});
}

void pSalDeleteCustomer(int recNo)
{
    pExecSQL(QStringLiteral("DELETE FROM Sal.Tbl_DefineCustomer WHERE Company = ? AND RecNo = ?"),
             {Session.CompanyCode, recNo});
}

QList<CustomerRefusal> fSalCreateCustomers(const QList<int> &formals, int *last)
{
    QList<CustomerRefusal> refused;
    *last = 0;
    TransactionScope scope;
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT RefFormal, CodeFormal, NameFormal, RecNo, Message"
                                            " FROM Sal.SP_CreateCustomers(?, CAST(? AS integer[]))"),
                             {Session.CompanyCode, fSqlIntArray(formals)});
    while (q.next()) {
        if (q.value(4).isNull())
            *last = q.value(3).toInt();
        else
            refused << CustomerRefusal{q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(),
                                       q.value(4).toString()};
    }
    scope.commit();
    return refused;
}

int fSalLinkAllSellers(const QVariant &customer)
{
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT Sal.SP_SellerCustomer(?, ?, 0, 'ALL')"), {Session.CompanyCode, customer});
    return q.next() ? q.value(0).toInt() : 0;
}

bool fSalSaleRowBuyer(int saleRow, SalSaleRowBuyer *buyer)
{
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT d.RecNo, c.IndexKind, d.RefAddress, c.RecNo, c.CustomerCode, c.CustomerName "
                                            "FROM Sal.View_AllDocument d JOIN Sal.View_DefineCustomer c ON c.Company = d.Company "
                                            "AND c.RecNo = d.RefCustomer WHERE d.Company = ? AND d.DRecNo = ?"),
                             {Session.CompanyCode, saleRow});
    if (!q.next()) return false;
    *buyer = {q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt(), q.value(3).toString(), q.value(4).toString(),
              q.value(5).toString()};
    return true;
}

QString fSalCustomerMainGroupsTerm()
{
    return QStringLiteral(" And coalesce(IndexKind, 1) = 1");
}
