#include "insurance/Unit_Fee_DefineArmInsuranceData.h"

#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"

#include <QSqlQuery>

QList<FeeCity> fFeeCities()
{
    QList<FeeCity> cities;
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT Parent, Name, Code FROM Tbl_Main_Geography WHERE Company = ?"
                                  " AND Parent IS NOT NULL ORDER BY Name"),
                   {Session.CompanyCode});
    while (q.next())
        cities.append({q.value(0), q.value(1).toString(), q.value(2)});
    return cities;
}

void pDeleteArm(const QString &table, int code)
{
    pExecSQL(QStringLiteral("DELETE FROM %1 WHERE Company = ? AND CodeArm = ?").arg(table),
             {Session.CompanyCode, code});
}

void pSetInsuranceArms(DataSet &arms, int insurance)
{
    arms.setSql(
        QStringLiteral(
            "SELECT a.CodeArm, a.NameArm, a.NoArm, a.CityCode, a.TeleArm, a.AddressArm, a.Acc_RNCompany,"
            " g.Name AS NameCity, g.Code AS PreNumber, p.NameCompany"
            " FROM Tbl_Fee_DefineArmInsurance a"
            " LEFT JOIN Tbl_Main_Geography g ON g.Company = a.Company AND g.Parent = a.CityCode"
            " LEFT JOIN Tbl_Acc_DefineCompany p ON p.Company = a.Company AND p.RecNo = a.Acc_RNCompany"
            " WHERE a.Company = ? AND a.CodeInsurance = ? ORDER BY a.CodeArm"),
        {Session.CompanyCode, insurance});
}

QStringList fArmPromises(int arm)
{
    QStringList rows;
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT PromiseNO FROM Tbl_Fee_DefinePromiseNO WHERE Company = ? AND"
                                  " CodeArm = ? ORDER BY PromiseNO"),
                   {Session.CompanyCode, arm});
    while (q.next())
        rows << q.value(0).toString();
    return rows;
}

bool fInsuranceArmTaken(int insurance, const QString &name, const QVariant &city, int arm)
{
    QSqlQuery q = fOpenQuery(
        QStringLiteral("SELECT 1 FROM Tbl_Fee_DefineArmInsurance WHERE Company = ? AND CodeInsurance = ?"
                       " AND NameArm = ? AND CityCode = ? AND NOT (? AND CodeArm = ?)"),
        {Session.CompanyCode, insurance, name, city, arm != 0, arm});
    return q.next();
}

int fSaveInsuranceArm(int insurance, int arm, const InsuranceArmFields &fields, const QStringList &promises)
{
    const bool isNew = arm == 0;
    const int code =
        isNew ? fGeneratePK(QStringLiteral("dbo"), QStringLiteral("Tbl_Fee_DefineArmInsurance")) : arm;
    const QVariantList values{fields.name,    fields.number,  fields.city,         fields.phone,
                              fields.address, fields.account, Session.CompanyCode, code};
    if (isNew)
        pExecSQL(QStringLiteral("INSERT INTO Tbl_Fee_DefineArmInsurance (NameArm, NoArm, CityCode, TeleArm,"
                                " AddressArm, Acc_RNCompany, Company, CodeArm, CodeInsurance) VALUES"
                                " (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 values + QVariantList{insurance});
    else
        pExecSQL(QStringLiteral(
                     "UPDATE Tbl_Fee_DefineArmInsurance SET NameArm = ?, NoArm = ?, CityCode = ?,"
                     " TeleArm = ?, AddressArm = ?, Acc_RNCompany = ? WHERE Company = ? AND CodeArm = ?"),
                 values);
    pExecSQL(QStringLiteral("DELETE FROM Tbl_Fee_DefinePromiseNO WHERE Company = ? AND CodeArm = ?"),
             {Session.CompanyCode, code});
    for (const QString &row : promises)
        pExecSQL(QStringLiteral(
                     "INSERT INTO Tbl_Fee_DefinePromiseNO (Company, CodeArm, PromiseNO) VALUES (?, ?, ?)"),
                 {Session.CompanyCode, code, row});
    return code;
}
