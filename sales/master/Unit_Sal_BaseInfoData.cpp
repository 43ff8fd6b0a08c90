#include "master/Unit_Sal_BaseInfoData.h"

#include "data/Session.h"
#include "data/Unit_RecordVersion.h"

SqlStatement fSalInfoRows(const QString &table, const QString &ownerColumn, int owner)
{
    return {QStringLiteral("SELECT i.*, p.Name AS Province, c.Name AS City,"
                           " coalesce(i.Tel, '') || '-' || coalesce(i.Code, '') AS CodeTel"
                           " FROM %1 i"
                           " LEFT JOIN Tbl_Main_Geography p ON p.Company = i.Company AND p.Parent = i.RefProvince"
                           " LEFT JOIN Tbl_Main_Geography c ON c.Company = i.Company AND c.Parent = i.RefCity"
                           " WHERE i.Company = ? AND i.%2 = ? ORDER BY i.RecNo")
                .arg(table, ownerColumn),
            {Session.CompanyCode, owner}};
}

bool fSalPersonContact(int person, SalPersonContact *contact)
{
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT EMail, Tel, Mobile FROM Tbl_Acc_DefinePersona WHERE Company = ? AND RecNo = ?"),
                             {Session.CompanyCode, person});
    if (!q.next()) return false;
    *contact = {q.value(0).toString(), q.value(1).toString(), q.value(2).toString()};
    return true;
}

QString fSalPlaceName(int place)
{
    return fSqlValue(QStringLiteral("SELECT Name FROM Tbl_Main_Geography WHERE Company = ? AND Parent = ?"),
                     {Session.CompanyCode, place});
}

bool fSalOtherInfoRow(const QString &table, const QString &ownerColumn, int owner, int recNo, const QString &term,
                      const QVariantList &values)
{
    return !fSqlIsEmpty(
        QStringLiteral("SELECT 1 FROM %1 WHERE Company = ? AND %2 = ? AND RecNo <> ? AND ").arg(table, ownerColumn) + term,
        QVariantList{Session.CompanyCode, owner, recNo} + values);
}

void pSalInsertInfoRow(const QString &table, const QString &ownerColumn, int owner, int recNo,
                       const QStringList &columns, const QVariantList &values, const QVariant &id)
{
    QStringList marks(columns.size(), QStringLiteral("?"));
    pExecSQL(QStringLiteral("INSERT INTO %1 (%2, ID, Company, RecNo, %3) VALUES (%4, CAST(? AS bigint), ?, ?, ?)")
                 .arg(table, columns.join(QStringLiteral(", ")), ownerColumn, marks.join(QStringLiteral(", "))),
             values + QVariantList{id, Session.CompanyCode, recNo, owner});
}

void pSalUpdateInfoRow(const QString &table, const QString &ownerColumn, int owner, int recNo,
                       const QStringList &columns, const QVariantList &values, const QVariant &id)
{
    QStringList sets;
    for (const QString &column : columns)
        sets << column + QStringLiteral(" = ?");
    // An empty identity number keeps the stored one.
    pExecSQL(QStringLiteral("UPDATE %1 SET %2, ID = coalesce(CAST(? AS bigint), ID) WHERE Company = ? AND"
                            " RecNo = ? AND %3 = ?")
                 .arg(table, sets.join(QStringLiteral(", ")), ownerColumn),
             values + QVariantList{id, Session.CompanyCode, recNo, owner});
}

void pSalDeleteInfoRow(const QString &table, const QString &ownerColumn, int owner, int recNo)
{
    pExecSQL(QStringLiteral("DELETE FROM %1 WHERE Company = ? AND RecNo = ? AND %2 = ?").arg(table, ownerColumn),
             {Session.CompanyCode, recNo, owner});
}

int fSalCopyCustomerInfo(int customer, int state)
{
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT Sal.SP_SaveInfoCustomer(?, ?, ?)"),
                             {Session.CompanyCode, customer, state});
    return q.next() ? q.value(0).toInt() : 0;
}

bool fSalCustomerHead(int customer, SalCustomerHead *head)
{
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT RecNo, RefFormal, CustomerCode, CustomerName, StateFormal"
                                            " FROM Sal.View_DefineCustomer WHERE Company = ? AND RecNo = ?"),
                             {Session.CompanyCode, customer});
    if (!q.next()) return false;
    *head = {q.value(0).toInt(), q.value(1).toInt(), q.value(4).toInt(), q.value(2).toString(), q.value(3).toString()};
    return true;
}

QVariant fSalOtherAddressVersion(int document)
{
    return fRecordVersion(QStringLiteral("sal.otheraddress"), {QString::number(document)});
}

bool fSalOtherAddress(int document, SalOtherAddress *address)
{
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT o.CustomerName, o.RefCity, g.Name, o.NationalCode, o.EconomicCode,"
                                            " o.Tel, o.Fax, o.Email, o.Address, o.PostalCode FROM Sal.Tbl_OtherAddress o"
                                            " LEFT JOIN Tbl_Main_Geography g ON g.Company = o.Company AND g.Parent = o.RefCity"
                                            " WHERE o.Company = ? AND o.RefRecNo = ?"),
                             {Session.CompanyCode, document});
    if (!q.next()) return false;
    *address = {q.value(0).toString(), q.value(1).isNull() ? QVariant() : QVariant(q.value(1).toInt()),
                q.value(2).toString(), q.value(3).toString(), q.value(4).toString(), q.value(5).toString(),
                q.value(6).toString(), q.value(7).toString(), q.value(8).toString(), q.value(9).toString()};
    return true;
}

void pSalSaveOtherAddress(int document, const SalOtherAddress &a, const QVariant &version)
{
    pExecSQL(QStringLiteral("SELECT Sal.SP_SaveOtherAddress(?, ?, ?, CAST(? AS integer), ?, ?, ?, ?, ?, ?, ?, ?)"),
             {Session.CompanyCode, document, a.name, a.city, a.nationalCode, a.economicCode, a.tel, a.fax, a.email,
              a.address, a.postalCode, version});
}

int fSalOtherAddressNeed(int document)
{
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT Sal.SP_OtherAddressAfterSave(?, ?)"), {Session.CompanyCode, document});
    return q.next() ? q.value(0).toInt() : 0;
}
