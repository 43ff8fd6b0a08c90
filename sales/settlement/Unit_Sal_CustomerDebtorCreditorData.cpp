#include "settlement/Unit_Sal_CustomerDebtorCreditorData.h"

#include "data/Session.h"
#include "data/Unit_Transactions.h"

#include <QSqlQuery>

namespace {
// Each note with the version its save sends back (fEditVersion).
const QString CustomerNoteHeads = QStringLiteral(
    "SELECT Cdc.Id, Cdc.StatusIndex, Cdc.Date, Cdc.RefCustomer, Cdc.AdvertNo, Cdc.IssuantId, Cdc.SeconderId,"
    " Main.Fun_RecordVersion('sal.customernote', Cdc.Company, ARRAY[Cdc.Id::text]) AS RecordVersion,"
    " c.CustomerCode, c.CustomerName, u1.UserName AS IssuantName, u2.UserName AS SeconderName,"
    " (CASE Cdc.StatusIndex WHEN 1 THEN 'موقت' WHEN 2 THEN 'تایید' WHEN 3 THEN 'حسابداری' ELSE 'یادداشت' END)"
    " AS DocumentStatus"
    " FROM Sal.Tbl_CustomerDebtorCreditor Cdc"
    " LEFT JOIN Sal.View_DefineCustomer c ON c.Company = Cdc.Company AND c.RecNo = Cdc.RefCustomer"
    " LEFT JOIN Tbl_Main_DefineUser u1 ON u1.Company = Cdc.Company AND u1.UserID = Cdc.IssuantId"
    " LEFT JOIN Tbl_Main_DefineUser u2 ON u2.Company = Cdc.Company AND u2.UserID = Cdc.SeconderId"
    " WHERE Cdc.Company = ? AND Cdc.FiscalYear = ? AND (? = 0 OR Cdc.Id = ?)");
} // namespace

SqlStatement fSalCustomerNotes(int id, const SqlStatement &condition)
{
    QString sql = CustomerNoteHeads;
    QVariantList values{Session.CompanyCode, Session.FiscalYearStart, id, id};
    if (!condition.sql.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND Cdc.Id IN (SELECT T1.Id FROM Sal.Tbl_CustomerDebtorCreditor T1"
                              " LEFT JOIN Sal.View_DefineCustomer c1 ON c1.Company = T1.Company"
                              " AND c1.RecNo = T1.RefCustomer"
                              " LEFT JOIN LATERAL Sal.Fun_CustomerNoteLines(T1.Company, T1.Id) T2 ON true"
                              " WHERE T1.Company = Cdc.Company AND (") +
               condition.sql + QStringLiteral("))");
        values += condition.values;
    }
    return {sql + QStringLiteral(" ORDER BY Cdc.Id"), values};
}

SqlStatement fSalCustomerNotePrint(int id)
{
    return {QStringLiteral("SELECT h.Id, h.Date, h.CustomerCode, h.CustomerName, h.DocumentStatus,"
                           " h.IssuantName, h.SeconderName, h.AdvertNo, l.BelongCode, l.BelongName,"
                           " l.KindBelong, l.NameValuta, l.Amount, l.CurrencyAmount, l.Des FROM (") +
                CustomerNoteHeads +
                QStringLiteral(") h LEFT JOIN LATERAL Sal.Fun_CustomerNoteLines(?, h.Id) l ON true ORDER BY l.Id"),
            {Session.CompanyCode, Session.FiscalYearStart, id, id, Session.CompanyCode}};
}

SqlStatement fSalCustomerNoteLines(int id)
{
    return {QStringLiteral("SELECT * FROM Sal.Fun_CustomerNoteLines(?, ?)"), {Session.CompanyCode, id}};
}

SqlStatement fSalCustomerNoteDocuments(int id)
{
    return {QStringLiteral("SELECT * FROM Sal.Fun_CustomerNoteDocuments(?, ?, NULL)"), {Session.CompanyCode, id}};
}

SqlStatement fSalCustomerNoteChoices(int customer)
{
    return {QStringLiteral("(SELECT * FROM Sal.Fun_CustomerNoteDocuments(?, 0, ?)) AS Tbl"),
            {Session.CompanyCode, customer}};
}

SqlStatement fSalCustomerNoteChosen(int customer, const QList<int> &recNos)
{
    return {QStringLiteral("SELECT * FROM Sal.Fun_CustomerNoteDocuments(?, 0, ?) WHERE RecNo = ANY (?::integer[])"),
            {Session.CompanyCode, customer, fSqlIntArray(recNos)}};
}

KeyNames fSalNoteArms()
{
    return fKeyNames(QStringLiteral("SELECT RecNo, NameArm FROM Tbl_Main_DefineArm WHERE Company = ? ORDER BY RecNo"),
                     {Session.CompanyCode});
}

std::optional<IdName> fSalNoteCustomer(const QString &code)
{
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT RecNo, CustomerName FROM Sal.View_DefineCustomer WHERE Company = ?"
                                            " AND CustomerCode = ? AND IsActive = 1 AND IndexClass IN (1, 2, 3)"),
                             {Session.CompanyCode, code});
    if (!q.next()) return std::nullopt;
    return IdName{q.value(0).toInt(), q.value(1).toString()};
}

std::optional<KeyName> fSalNoteBaseCurrency()
{
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT RecNo, NameValuta FROM Tbl_Acc_DefineValuta WHERE Company = ?"
                                            " AND CodeValuta = 1"),
                             {Session.CompanyCode});
    if (!q.next()) return std::nullopt;
    return KeyName{q.value(0), q.value(1).toString()};
}

std::optional<QString> fSalNoteCurrencyName(int currency)
{
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT NameValuta FROM Tbl_Acc_DefineValuta WHERE Company = ? AND RecNo = ?"),
                   {Session.CompanyCode, currency});
    if (!q.next()) return std::nullopt;
    return q.value(0).toString();
}

std::optional<SalNoteFactor> fSalNoteFactor(int factor)
{
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT BelongName, CASE IndexBelongType WHEN 2 THEN 'کاهنده' WHEN 1 THEN"
                                            " 'افزاینده' ELSE 'خنثی' END FROM Sal.Tbl_DefineBelong WHERE Company = ?"
                                            " AND RecNo = ?"),
                             {Session.CompanyCode, factor});
    if (!q.next()) return std::nullopt;
    return SalNoteFactor{q.value(0), q.value(1)};
}

int fSalSaveCustomerNote(int id, const QString &date, const QVariant &customer, const QString &lines,
                         const QString &documents, const QVariant &version)
{
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT Sal.SP_SaveCustomerNote(?, ?, ?, ?, ?, ?::jsonb, ?::jsonb, ?)"),
                             {Session.CompanyCode, id, Session.FiscalYearStart, date, customer, lines, documents,
                              version});
    return q.next() ? q.value(0).toInt() : 0;
}

void pSalDeleteCustomerNote(int id)
{
    pExecSQL(QStringLiteral("SELECT Sal.SP_DeleteCustomerNote(?, ?)"), {Session.CompanyCode, id});
}

void pSalSetCustomerNoteStatus(int id, bool confirm)
{
    pExecSQL(QStringLiteral("SELECT Sal.SP_SetCustomerNoteStatus(?, ?, ?)"), {Session.CompanyCode, id, confirm});
}

void pSalPostCustomerNote(int id, int arm, int costCentre, int project, bool post)
{
    // A key the voucher counter lost is repaired before the unit of work takes one.
    pManageDuplicatePK(QStringLiteral("dbo"), QStringLiteral("Tbl_Acc_HeadDocumentAccounting"));
    TransactionScope work;
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT RecNo FROM Sal.SP_CustomerDebtorCreditorAccounting(?, ?, ?, ?, ?, ?, ?)"),
                   {Session.CompanyCode, Session.FiscalYearStart, id, arm, costCentre, project,
                    post ? QStringLiteral("Save") : QStringLiteral("Delete")});
    if (post && !(q.next() && q.value(0).toInt() > 0)) throw SqlError(QStringLiteral("سند حسابداری صادر نشد"));
    work.commit();
}

QString fSalNoteAgentsTerm()
{
    return QStringLiteral(" And IsActive=1 And IndexBelongType in(1,2)");
}

QString fSalNoteCurrenciesTerm()
{
    return QStringLiteral(" And Active=1");
}

QString fSalSettlementCustomersTerm()
{
    return QStringLiteral(" And IsActive=1 And IndexClass In (3,1,2)");
}
