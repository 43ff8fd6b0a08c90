#include "documents/Unit_Sal_FunctionsData.h"

#include "data/Session.h"
#include "data/Unit_Sql.h"

#include <QSqlQuery>

namespace {
// The table (and the key column) of a reference; names written here only.
QString fSalReferenceTable(SaleReference kind)
{
    switch (kind) {
    case SaleReference::Customer:
        return QStringLiteral("Sal.Tbl_DefineCustomer");
    case SaleReference::SaleCenter:
        return QStringLiteral("Sal.Tbl_DefineSaleCenter");
    case SaleReference::Seller:
        return QStringLiteral("Sal.Tbl_DefineSeller");
    case SaleReference::SaleMethod:
        return QStringLiteral("Sal.Tbl_DefineSaleMethod");
    case SaleReference::DeliverySite:
        return QStringLiteral("Sal.Tbl_DefineDeliverySite");
    case SaleReference::Project:
        return QStringLiteral("Tbl_Acc_DefineProject");
    case SaleReference::Cellar:
        return QStringLiteral("Tbl_Clr_DefineCellar");
    case SaleReference::Object:
        return QStringLiteral("Tbl_Clr_DefineObject");
    case SaleReference::Service:
        return QStringLiteral("Sal.Tbl_DefineService");
    case SaleReference::Scruple:
        return QStringLiteral("Tbl_Clr_DefineScruple");
    case SaleReference::Valuta:
        return QStringLiteral("Tbl_Acc_DefineValuta");
    case SaleReference::BarCode:
        return QStringLiteral("Tbl_Clr_ObjectBarCode");
    case SaleReference::CostCenter:
        return QStringLiteral("Tbl_Acc_DefineCostCenter");
    }
    return {};
}

// No row of the company's in the table keeps the column at the value; a failed query counts as none.
bool fSalNoCompanyRows(const QString &table, const QString &column, const QVariant &value)
{
    try {
        QSqlQuery q = fOpenQuery(
            QStringLiteral("SELECT 1 FROM %1 WHERE Company = ? AND %2 = ? LIMIT 1").arg(table, column),
            {Session.CompanyCode, value});
        return !q.next();
    } catch (const SqlError &) {
        return true;
    }
}
} // namespace

QList<int> fObjectScruples(const QString &codeObject)
{
    const QString code = codeObject.trimmed().isEmpty() ? QStringLiteral("0") : codeObject.trimmed();
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT RNScruple, RNSecScruple FROM Tbl_Clr_DefineObject"
                                            " WHERE Company = ? AND CodeObject = ? LIMIT 1"),
                             {Session.CompanyCode, code});
    if (!q.next()) return {};
    QList<int> units{q.value(0).toInt()};
    if (!q.value(1).isNull() && q.value(1).toInt() != 0 && q.value(1).toInt() != units[0])
        units << q.value(1).toInt();
    return units;
}

QList<int> fSaleFormsOfSpecial(const QList<int> &specials)
{
    QList<int> kinds;
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT DISTINCT IndexKind FROM Sal.Tbl_DefineForm"
                                            " WHERE Company = ? AND IndexSpecial = ANY(?::integer[])"
                                            " AND IndexKind BETWEEN 3000 AND 3499 ORDER BY IndexKind"),
                             {Session.CompanyCode, fSqlIntArray(specials)});
    while (q.next())
        kinds << q.value(0).toInt();
    return kinds;
}

bool fMissingReference(SaleReference kind, int key)
{
    if (key == 0 && kind != SaleReference::Object && kind != SaleReference::Service) return false;
    return fSalNoCompanyRows(fSalReferenceTable(kind), QStringLiteral("RecNo"), key);
}

bool fEmptyCustomerGroup(int group)
{
    return fSalNoCompanyRows(QStringLiteral("Sal.Tbl_GroupCustomerDetail"), QStringLiteral("RefGroup"),
                             group);
}

qint64 fSalNextSerialOfForm(int process, int form)
{
    return fSqlValue(
               QStringLiteral("SELECT coalesce(max(SerialNo), 0) + 1 FROM Sal.Tbl_HeadDocument"
                              " WHERE Company = ? AND FiscalYear = ? AND RefProcess = ? AND RefForm = ?"),
               {Session.CompanyCode, Session.FiscalYearStart, process, form})
        .toLongLong();
}

int fSalFormKind(int form)
{
    return fSqlValue(
               QStringLiteral("SELECT IndexKind FROM Sal.Tbl_DefineForm WHERE Company = ? AND RecNo = ?"),
               {Session.CompanyCode, form})
        .toInt();
}
