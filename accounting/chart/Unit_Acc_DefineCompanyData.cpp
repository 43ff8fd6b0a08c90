#include "chart/Unit_Acc_DefineCompanyData.h"

#include "data/Session.h"

#include <QSqlQuery>

QStringList fAccCompanyTypes()
{
    QSqlQuery q = fOpenQuery(
        QStringLiteral("SELECT TypeCompany FROM Tbl_Main_StaticValue WHERE Number <= 10 ORDER BY Number"));
    QStringList types;
    while (q.next())
        types << q.value(0).toString();
    return types;
}

bool fAccCompanyIsCustomer(int company)
{
    return !fSqlIsEmpty(
        QStringLiteral("SELECT 1 FROM Sal.Tbl_DefineCustomer WHERE Company = ? AND RefFormal = ?"),
        {Session.CompanyCode, company});
}

bool fAccCompanyIsSeller(int company)
{
    return !fSqlIsEmpty(
        QStringLiteral("SELECT 1 FROM Sal.Tbl_DefineSeller WHERE Company = ? AND RNPersona = ?"),
        {Session.CompanyCode, company});
}

bool fAccCompanyNationalCodeHeld(const QString &nationalCode, int recNo)
{
    return !fSqlIsEmpty(QStringLiteral("SELECT 1 FROM Tbl_Acc_DefineCompany WHERE Company = ? AND RecNo <> ?"
                                       " AND NationalCode = ?"),
                        {Session.CompanyCode, recNo, nationalCode});
}

void pAccCompanyAsOtherEntities(int company, bool customer, bool seller)
{
    pExecSQL(QStringLiteral("SELECT dbo.Sp_Acc_DefineFormalAsOtherEntities(?, ?, 3, ?, ?, false, '', '', "
                            "'', 0, false, false)"),
             {Session.CompanyCode, company, customer, seller});
}

const QList<QPair<const char *, const char *>> &fAccEmployeeSearchFields()
{
    static const QList<QPair<const char *, const char *>> fields{
        {"NameEmployee", "نام"}, {"FamilyEmployee", "نام خانوادگی"}, {"NationalCode", "کد ملی"},
        {"Tel", "تلفن ثابت"},    {"Mobile", "تلفن همراه"},           {"Email", "Email"},
        {"Job", "سمت"}};
    return fields;
}

QString fEmployeeCondition(const QString &view, const QList<QPair<QString, QString>> &filter,
                           QVariantList &values)
{
    QStringList conditions;
    for (const auto &[column, text] : filter) {
        // Only the offered columns are named; the texts are bound patterns.
        bool offered = false;
        for (const auto &field : fAccEmployeeSearchFields())
            offered = offered || column == QLatin1String(field.first);
        if (!offered || text.trimmed().isEmpty()) continue;
        conditions << QStringLiteral("e.%1 ILIKE ? ESCAPE '!'").arg(column);
        values << fContainsPattern(text.trimmed());
    }
    if (conditions.isEmpty()) return {};
    return QStringLiteral(
               " AND T1.RecNo IN (SELECT e.RefRecNo FROM %1 e WHERE e.Company = T1.Company AND %2)")
        .arg(view, conditions.join(QStringLiteral(" AND ")));
}

SqlStatement fAccEmployeeRows(const QString &view, int company)
{
    return {QStringLiteral(
                "SELECT RecNo, RefRecNo, Company, NameEmployee, FamilyEmployee, FullName, NationalCode,"
                " IndexJob, Job, Tel, Mobile, Email, PassportCode FROM %1"
                " WHERE Company = ? AND RefRecNo = ? ORDER BY RecNo")
                .arg(view),
            {Session.CompanyCode, company}};
}

QByteArray fAccEmployeePicture(const QString &table, int recNo)
{
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT PassportFile FROM %1 WHERE Company = ? AND RecNo = ?").arg(table),
                   {Session.CompanyCode, recNo});
    return q.next() ? q.value(0).toByteArray() : QByteArray();
}

bool fAccEmployeeNameHeld(const QString &view, int company, int recNo, const QString &fullName)
{
    return !fSqlIsEmpty(QStringLiteral("SELECT 1 FROM %1 WHERE Company = ? AND RefRecNo = ?"
                                       " AND RecNo <> ? AND replace(FullName, ' ', '') = replace(?, ' ', '')")
                            .arg(view),
                        {Session.CompanyCode, company, recNo, fullName});
}

void pAccInsertEmployee(const QString &table, int recNo, int company, const QStringList &columns,
                        const QVariantList &values)
{
    pExecSQL(QStringLiteral("INSERT INTO %1 (%2, Company, RecNo, RefRecNo) VALUES (%3?, ?, ?)")
                 .arg(table, columns.join(u','), QStringLiteral("?, ").repeated(columns.size())),
             values + QVariantList{Session.CompanyCode, recNo, company});
}

void pAccUpdateEmployee(const QString &table, int recNo, const QStringList &columns,
                        const QVariantList &values)
{
    QStringList sets;
    for (const QString &c : columns)
        sets << c + QStringLiteral(" = ?");
    pExecSQL(QStringLiteral("UPDATE %1 SET %2 WHERE Company = ? AND RecNo = ?").arg(table, sets.join(u',')),
             values + QVariantList{Session.CompanyCode, recNo});
}

void pAccSetEmployeePicture(const QString &table, int recNo, const QByteArray &picture)
{
    pExecSQL(QStringLiteral("UPDATE %1 SET PassportFile = ? WHERE Company = ? AND RecNo = ?").arg(table),
             {picture, Session.CompanyCode, recNo});
}

void pAccDeleteEmployee(const QString &table, int recNo)
{
    pExecSQL(QStringLiteral("DELETE FROM %1 WHERE Company = ? AND RecNo = ?").arg(table),
             {Session.CompanyCode, recNo});
}
