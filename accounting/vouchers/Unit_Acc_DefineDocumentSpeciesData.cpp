#include "vouchers/Unit_Acc_DefineDocumentSpeciesData.h"

#include "data/Session.h"
#include "data/Unit_Sql.h"

bool fSpeciesNameHeld(const QString &table, const QString &column, const QString &name, int recNo)
{
    return !fSqlIsEmpty(
        QStringLiteral("SELECT 1 FROM %2 WHERE Company = ? AND RecNo <> ? AND rtrim(%1) = rtrim(?)")
            .arg(column, table),
        {Session.CompanyCode, recNo, name});
}

int fSpeciesNextNumber(const QString &nextFunction)
{
    return fSqlValue(QStringLiteral("SELECT %1(?)").arg(nextFunction), {Session.CompanyCode}).toInt();
}

void pSpeciesInsert(const QString &table, int recNo, const QString &name, const QString &latinName)
{
    pExecSQL(QStringLiteral("INSERT INTO %1 (Company, RecNo, NameDocumentSpecies, "
                            "NameDocumentSpeciesLatin, NoDelete) VALUES (?, ?, ?, ?, 0)")
                 .arg(table),
             {Session.CompanyCode, recNo, name, latinName});
}

void pSpeciesUpdate(const QString &table, int recNo, const QString &name, const QString &latinName)
{
    pExecSQL(QStringLiteral(
                 "UPDATE %1 SET NameDocumentSpecies = ?, NameDocumentSpeciesLatin = ? WHERE Company = ? "
                 "AND RecNo = ?")
                 .arg(table),
             {name, latinName, Session.CompanyCode, recNo});
}

bool fSpeciesUsed(const QString &voucherTable, int recNo)
{
    return !fSqlIsEmpty(
        QStringLiteral("SELECT 1 FROM %1 WHERE Company = ? AND CodeDocumentSpecies = ? LIMIT 1")
            .arg(voucherTable),
        {Session.CompanyCode, recNo});
}

void pSpeciesDelete(const QString &table, int recNo)
{
    pExecSQL(QStringLiteral("DELETE FROM %1 WHERE Company = ? AND RecNo = ? AND NoDelete = 0").arg(table),
             {Session.CompanyCode, recNo});
}
