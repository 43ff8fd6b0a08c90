#include "cheques/Unit_Exr_PrintChequeData.h"

#include "data/Session.h"
#include "data/Unit_Transactions.h"

#include <QSqlQuery>

QStringList fExrPrintOptions(int account)
{
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT CheckBoxNum, FixValue FROM Tbl_Exr_PrintCheque"
                                            " WHERE Company = ? AND UserId = ? AND RNAccountBank = ?"),
                             {Session.CompanyCode, Session.UserCode, account});
    if (!q.next()) return {};
    return {q.value(0).toString(), q.value(1).toString()};
}

void pExrSavePrintOptions(int account, const QString &boxes, const QString &fixValue)
{
    TransactionScope transaction;
    pExecSQL(QStringLiteral(
                 "DELETE FROM Tbl_Exr_PrintCheque WHERE Company = ? AND UserId = ? AND RNAccountBank = ?"),
             {Session.CompanyCode, Session.UserCode, account});
    pExecSQL(QStringLiteral(
                 "INSERT INTO Tbl_Exr_PrintCheque (Company, UserId, RNAccountBank, CheckBoxNum, FixValue)"
                 " VALUES (?, ?, ?, ?, ?)"),
             {Session.CompanyCode, Session.UserCode, account, boxes, fixValue});
    transaction.commit();
}

ExrChequeValuta fExrChequeValuta(int valuta)
{
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT CodeValuta, NameValuta, RecNo = dbo.Fun_Acc_BaseValuta(Company)"
                                  " FROM Tbl_Acc_DefineValuta WHERE Company = ? AND RecNo = ?"),
                   {Session.CompanyCode, valuta});
    if (!q.next()) return {};
    return {true, q.value(0).toInt(), q.value(1).toString(), q.value(2).toBool()};
}

QString fExrChequePayeeLatin(int kind, int accountFormal, int persona, int company)
{
    QSqlQuery q;
    if (kind != 0)
        q = fOpenQuery(
            QStringLiteral(
                "SELECT NumberAccount FROM Tbl_Acc_DefineAccountBank WHERE Company = ? AND RecNo = ?"),
            {Session.CompanyCode, accountFormal});
    else if (persona != 0)
        q = fOpenQuery(
            QStringLiteral(
                "SELECT btrim(coalesce(LatinNamePersona, '') || ' ' || coalesce(LatinFamilyPersona, ''))"
                " FROM Tbl_Acc_DefinePersona WHERE Company = ? AND RecNo = ?"),
            {Session.CompanyCode, persona});
    else
        q = fOpenQuery(
            QStringLiteral(
                "SELECT LatinNameCompany FROM Tbl_Acc_DefineCompany WHERE Company = ? AND RecNo = ?"),
            {Session.CompanyCode, company});
    return q.next() ? q.value(0).toString() : QString();
}

SqlStatement fExrChequeBackRow(const QVariantList &values)
{
    return {
        QStringLiteral("SELECT ?::bigint AS Serial, ?::text AS Series, ?::text AS Date, ?::numeric AS Num,"
                       " ?::numeric AS Rial, ?::text AS Des, ?::text AS NameFormal"),
        values};
}
