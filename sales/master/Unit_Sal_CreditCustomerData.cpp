#include "master/Unit_Sal_CreditCustomerData.h"

#include "data/Session.h"

SqlStatement fSalCreditRows(int customer)
{
    return {QStringLiteral("SELECT c.RecNo, c.Company, c.RefCustomer, c.RefValuta, c.IndexKind, c.Date, c.Amount,"
                           " c.Rate, c.Debtor, c.Creditor, v.NameValuta AS ValutaName, v.CodeFormal,"
                           " CASE WHEN c.IndexKind = 0 THEN 'يكبار فروش' ELSE 'دائمي' END AS Kind"
                           " FROM Sal.Tbl_CreditCustomer c LEFT JOIN Tbl_Acc_DefineValuta v ON v.Company = c.Company"
                           " AND v.RecNo = c.RefValuta WHERE c.Company = ? AND c.RefCustomer = ?"
                           " ORDER BY c.Date, c.RecNo"),
            {Session.CompanyCode, customer}};
}

bool fSalCreditOpeningSettled(int customer)
{
    return fSqlValue(QStringLiteral("SELECT Sal.Fun_CreditOpeningSettled(?, ?)"), {Session.CompanyCode, customer}) ==
           QLatin1String("true");
}

bool fSalCreditDateHeld(int customer, int valuta, int kind, const QString &date, int recNo)
{
    return !fSqlIsEmpty(QStringLiteral("SELECT 1 FROM Sal.Tbl_CreditCustomer WHERE Company = ? AND RefCustomer = ?"
                                       " AND RefValuta = ? AND IndexKind = ? AND Date >= ? AND RecNo <> ?"),
                        {Session.CompanyCode, customer, valuta, kind, date, recNo});
}

void pSalInsertCredit(int recNo, int customer, const SalCreditEntry &e)
{
    pExecSQL(QStringLiteral("INSERT INTO Sal.Tbl_CreditCustomer (RecNo, Company, RefCustomer, RefValuta,"
                            " IndexKind, Date, Amount, Debtor, Creditor, Rate) VALUES (?, ?, ?, ?, ?, ?,"
                            " ?::numeric, ?::numeric, ?::numeric, ?::numeric)"),
             {recNo, Session.CompanyCode, customer, e.valuta, e.kind, e.date, e.amount, e.debtor, e.creditor, e.rate});
}

void pSalUpdateCredit(int recNo, const SalCreditEntry &e)
{
    pExecSQL(QStringLiteral("UPDATE Sal.Tbl_CreditCustomer SET RefValuta = ?, IndexKind = ?, Date = ?,"
                            " Amount = ?::numeric, Debtor = ?::numeric, Creditor = ?::numeric,"
                            " Rate = ?::numeric WHERE Company = ? AND RecNo = ?"),
             {e.valuta, e.kind, e.date, e.amount, e.debtor, e.creditor, e.rate, Session.CompanyCode, recNo});
}

void pSalDeleteCredit(const QVariant &recNo)
{
    pExecSQL(QStringLiteral("DELETE FROM Sal.Tbl_CreditCustomer WHERE Company = ? AND RecNo = ?"),
             {Session.CompanyCode, recNo});
}
