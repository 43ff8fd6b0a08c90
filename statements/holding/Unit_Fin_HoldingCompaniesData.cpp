#include "holding/Unit_Fin_HoldingCompaniesData.h"

#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"

#include <QSqlQuery>
#include <QStringList>

namespace {
// The holdings' shown texts: the representative's name, posts and company, salaried or not.
const QString HoldingColumns = QStringLiteral(
    "a.*, h.CompanyName AS CompanyShareHolder, btrim(coalesce(p.FirstName, '') || ' ' || "
    "coalesce(p.Lastname, ''))"
    " AS FullName, (CASE WHEN a.Post_Manager = 1 THEN 'مدیر عامل - ' ELSE '' END || CASE WHEN "
    "a.Post_ViceChairman"
    " = 1 THEN 'نایب رئیس - ' ELSE '' END || CASE WHEN a.Post_BoardDirector = 1 THEN 'رئیس هیأت مدیره - ' "
    "ELSE ''"
    " END || CASE WHEN a.Post_BoardMember = 1 THEN 'عضو هیأت مدیره - ' ELSE '' END) AS post,"
    " coalesce(pc.CompanyName, '') AS CandidateCompanyName, CASE a.IsTask WHEN 0 THEN 'غیر موظف' WHEN 1 THEN"
    " 'موظف' ELSE '' END AS Movazaf");
const QString HoldingJoins = QStringLiteral(
    " FROM Fin.Tbl_AllowanceMember a JOIN Fin.Tbl_ShareHolderCompanies h ON h.RecNo = a.RefShareHolderCompany"
    " LEFT JOIN Fin.Tbl_ShareHolderPersons p ON p.RecNo = a.RefShareHolderPerson"
    " LEFT JOIN Fin.Tbl_ShareHolderCompanies pc ON pc.RecNo = p.RefShareHolderCompany");
} // namespace

QString fFinCompanyListSql(bool seenOnly, QVariantList &values)
{
    QString sql = QStringLiteral("SELECT c.RecNo, c.CompanyName, c.StartFiscalYearMonth,"
                                 " lpad(c.StartFiscalYearMonth::text, 2, '0') AS monthCode"
                                 " FROM Fin.View_Companies c");
    if (seenOnly) {
        sql +=
            QStringLiteral(" WHERE EXISTS (SELECT 1 FROM Fin.Tbl_UserCompanyAccess a WHERE a.RefMainCompany ="
                           " c.RecNo AND a.Company = ? AND a.RefUser = ?)");
        values << Session.CompanyCode << Session.UserCode;
    }
    return sql + QStringLiteral(" ORDER BY c.CompanyName, c.RecNo");
}

IdNames fFinCompanies(bool seenOnly)
{
    QVariantList values;
    const QString sql = fFinCompanyListSql(seenOnly, values);
    return fIdNames(sql, values);
}

QString fFinNoSpacesSql(const QString &column)
{
    return QStringLiteral("replace(%1, ' ', '')").arg(column);
}

QString fFinPeriodNameSql(const QString &a)
{
    return QStringLiteral("(CASE %1.PeriodType WHEN 0 THEN ' سه ماهه ' WHEN 1 THEN ' شش ماهه ' WHEN 2 THEN"
                          " ' نه ماهه ' ELSE ' یک ساله ' END || %1.FiscalYear || '(' || %1.StartPeriodDate ||"
                          " ' - ' || %1.EndPeriodDate || ') ')")
        .arg(a);
}

QString fFinBaseNameSql(const QString &a)
{
    return QStringLiteral("(CASE %1.baseType WHEN 0 THEN 'ريالي' WHEN 1 THEN 'ميليون ريالي' ELSE 'ميليارد"
                          " ريالي' END)")
        .arg(a);
}

bool fFinNameTaken(const QString &table, const QString &column, const QString &name, int recNo,
                   const QString &condition, const QVariantList &values)
{
    QVariantList all{name, recNo};
    all << values;
    return !fSqlIsEmpty(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ? AND RecNo <> ?%3")
                            .arg(table, fFinNoSpacesSql(column), condition),
                        all);
}

SqlStatement fFinSubsidiaryList(int mainCompany)
{
    return {QStringLiteral("SELECT RecNo, CompanyName, StartFiscalYearMonth, RefParentCompany FROM"
                           " Fin.Tbl_MainCompanies WHERE RefParentCompany = ? ORDER BY CompanyName"),
            {mainCompany}};
}

IdNames fFinMainCompanies()
{
    return fIdNames(QStringLiteral("SELECT RecNo, CompanyName FROM Fin.Tbl_ShareHolderCompanies"
                                   " WHERE isParentCompany = 1 ORDER BY CompanyName"));
}

bool fFinSubsidiaryUsed(int subsidiary)
{
    return !fSqlIsEmpty(QStringLiteral("SELECT 1 FROM Fin.Tbl_Report WHERE RefMainCompany = ?"),
                        {subsidiary});
}

SqlStatement fFinShareHolderCompanyList(bool parentsOnly, const QStringList &monthNames)
{
    QString months;
    for (int i = 0; i < monthNames.size(); ++i)
        months += QStringLiteral(" WHEN %1 THEN '%2'").arg(i + 1).arg(monthNames.at(i));
    return {QStringLiteral(
                "SELECT RecNo, CompanyName, Address, PhoneNumbers, isParentCompany, StartFiscalYearMonth,"
                " CASE StartFiscalYearMonth%1 END AS StartFiscalYearMonthName,"
                " CASE WHEN isParentCompany = 1 THEN 'شرکتهای اصلی' ELSE 'شرکتها' END AS KindName"
                " FROM Fin.Tbl_ShareHolderCompanies WHERE isParentCompany = 1 OR NOT ?"
                " ORDER BY CompanyName")
                .arg(months),
            {parentsOnly}};
}

IdNames fFinShareHolderCompanies()
{
    return fIdNames(
        QStringLiteral("SELECT RecNo, CompanyName FROM Fin.Tbl_ShareHolderCompanies ORDER BY CompanyName"));
}

SqlStatement fFinShareHolderCompaniesByKey()
{
    return {QStringLiteral("SELECT RecNo, CompanyName FROM Fin.Tbl_ShareHolderCompanies ORDER BY RecNo"), {}};
}

bool fFinShareHolderCompanyUsed(int company)
{
    return !fSqlIsEmpty(
        QStringLiteral("SELECT 1 FROM Fin.Tbl_AllowanceMember WHERE RefShareHolderCompany = ?"
                       " UNION ALL SELECT 1 FROM Fin.Tbl_MainCompanies WHERE RefParentCompany = ?"
                       " UNION ALL SELECT 1 FROM Fin.Tbl_AllowanceMember a JOIN Fin.Tbl_ShareHolderPersons p"
                       " ON p.RecNo = a.RefShareHolderPerson WHERE p.RefShareHolderCompany = ?"),
        {company, company, company});
}

SqlStatement fFinShareHolderPersonList(int company)
{
    return {QStringLiteral(
                "SELECT RecNo, FirstName, Lastname, RefShareHolderCompany FROM Fin.Tbl_ShareHolderPersons"
                " WHERE coalesce(RefShareHolderCompany, 0) = ? ORDER BY Lastname"),
            {company}};
}

IdNames fFinShareHolderPersons(int company)
{
    return fIdNames(
        QStringLiteral("SELECT RecNo, Lastname || ' - ' || FirstName FROM Fin.Tbl_ShareHolderPersons"
                       " WHERE RefShareHolderCompany = ? ORDER BY Lastname"),
        {company});
}

int fFinShareHolderPersonCompany(int person)
{
    return fSqlValue(
               QStringLiteral("SELECT RefShareHolderCompany FROM Fin.Tbl_ShareHolderPersons WHERE RecNo = ?"),
               {person})
        .toInt();
}

bool fFinShareHolderPersonTaken(int company, int recNo, const QString &lastAndFirstNoSpaces)
{
    return !fSqlIsEmpty(
        QStringLiteral("SELECT 1 FROM Fin.Tbl_ShareHolderPersons WHERE coalesce(RefShareHolderCompany, 0) = ?"
                       " AND RecNo <> ? AND replace(Lastname, ' ', '') || replace(FirstName, ' ', '') = ?"),
        {company, recNo, lastAndFirstNoSpaces});
}

bool fFinShareHolderPersonUsed(int person)
{
    return !fSqlIsEmpty(
        QStringLiteral("SELECT 1 FROM Fin.Tbl_AllowanceMember WHERE RefShareHolderPerson = ?"), {person});
}

SqlStatement fFinCompanyGroupList()
{
    return {QStringLiteral("SELECT RecNo, GroupName FROM Fin.Tbl_CompanyGroups ORDER BY GroupName"), {}};
}

SqlStatement fFinCompanyGroupPrint()
{
    return {QStringLiteral("SELECT c.GroupName, g.MemberanceDate, m.CompanyName FROM"
                           " Fin.Tbl_CompanyGroups c JOIN Fin.Tbl_GroupMembers g ON g.RefCompanyGroup ="
                           " c.RecNo JOIN Fin.Tbl_MainCompanies m ON m.RecNo = g.RefMainCompany"
                           " ORDER BY c.GroupName, m.CompanyName"),
            {}};
}

bool fFinCompanyGroupUsed(int group)
{
    return !fSqlIsEmpty(QStringLiteral("SELECT 1 FROM Fin.Tbl_GroupMembers WHERE RefCompanyGroup = ?"),
                        {group});
}

SqlStatement fFinSubsidiariesByName()
{
    return {QStringLiteral("SELECT RecNo, CompanyName FROM Fin.Tbl_MainCompanies ORDER BY CompanyName"), {}};
}

SqlStatement fFinGroupMemberList(int group)
{
    return {QStringLiteral("SELECT g.RecNo, g.RefMainCompany, m.CompanyName, g.MemberanceDate"
                           " FROM Fin.Tbl_GroupMembers g JOIN Fin.Tbl_MainCompanies m ON m.RecNo ="
                           " g.RefMainCompany WHERE g.RefCompanyGroup = ?"
                           " ORDER BY m.CompanyName, g.MemberanceDate"),
            {group}};
}

bool fFinAddGroupMember(int group, int company, const QString &date)
{
    QSqlQuery q =
        fOpenQuery(QStringLiteral("INSERT INTO Fin.Tbl_GroupMembers (RefCompanyGroup, RefMainCompany,"
                                  " MemberanceDate) VALUES (?, ?, ?) ON CONFLICT DO NOTHING RETURNING 1"),
                   {group, company, date});
    return q.next();
}

void pFinRemoveGroupMember(int group, int company)
{
    pExecSQL(
        QStringLiteral("DELETE FROM Fin.Tbl_GroupMembers WHERE RefCompanyGroup = ? AND RefMainCompany = ?"),
        {group, company});
}

SqlStatement fFinCompanyUserList()
{
    return {QStringLiteral("SELECT UserID, Company, UserName FROM Tbl_Main_DefineUser WHERE Active = 1"
                           " AND Company = ? ORDER BY UserName"),
            {Session.CompanyCode}};
}

SqlStatement fFinCompanyAccessList(int company)
{
    return {QStringLiteral("SELECT a.RefUser, a.Company, a.RefMainCompany, u.UserName"
                           " FROM Fin.Tbl_UserCompanyAccess a JOIN Tbl_Main_DefineUser u ON u.UserID ="
                           " a.RefUser AND u.Company = a.Company WHERE a.RefMainCompany = ?"
                           " ORDER BY u.UserName"),
            {company}};
}

bool fFinAddCompanyAccess(int company, const QVariant &user)
{
    QSqlQuery q =
        fOpenQuery(QStringLiteral("INSERT INTO Fin.Tbl_UserCompanyAccess (RefMainCompany, RefUser, Company)"
                                  " VALUES (?, ?, ?) ON CONFLICT DO NOTHING RETURNING 1"),
                   {company, user, Session.CompanyCode});
    return q.next();
}

void pFinRemoveCompanyAccess(int company, const QVariant &user)
{
    pExecSQL(QStringLiteral("DELETE FROM Fin.Tbl_UserCompanyAccess WHERE RefUser = ? AND RefMainCompany = ?"
                            " AND Company = ?"),
             {user, company, Session.CompanyCode});
}

QString fFullAllowanceMemberSql()
{
    return QStringLiteral(
               "SELECT m.CompanyName, m.StartFiscalYearMonth, m.RefParentCompany, ?::varchar AS Company, ") +
           HoldingColumns +
           QStringLiteral(
               ", sum(a.AllowancePercent) OVER (PARTITION BY a.RefMainCompany, a.RefShareHolderCompany) AS "
               "sumAllowancePercent") +
           HoldingJoins +
           QStringLiteral(
               " JOIN Fin.Tbl_MainCompanies m ON m.RecNo = a.RefMainCompany WHERE m.RefParentCompany = ? "
               "AND a.Inactive = 0 ORDER BY m.CompanyName, h.CompanyName, a.AllowancePercent DESC");
}

Decimal fFinAllowanceRemaining(int subsidiary, int recNo)
{
    return Decimal::fromText(
               fSqlValue(QStringLiteral("SELECT Fin.Fun_AllowanceRemaining(?, ?)"), {subsidiary, recNo}))
        .value_or(Decimal());
}

QList<QPair<QString, Decimal>> fFinActiveHoldings(int subsidiary)
{
    QList<QPair<QString, Decimal>> rows;
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT h.CompanyName, a.AllowancePercent FROM Fin.Tbl_AllowanceMember a"
                                  " JOIN Fin.Tbl_ShareHolderCompanies h ON h.RecNo = a.RefShareHolderCompany"
                                  " WHERE a.RefMainCompany = ? AND a.Inactive = 0 ORDER BY a.RecNo"),
                   {subsidiary});
    while (q.next())
        rows.append(
            {q.value(0).toString(), Decimal::fromText(q.value(1).toString().trimmed()).value_or(Decimal())});
    return rows;
}

SqlStatement fFinHoldingList(int subsidiary, const QString &subsidiaryName, bool ended)
{
    return {QStringLiteral("SELECT ") + HoldingColumns + QStringLiteral(", ? AS Company") + HoldingJoins +
                QStringLiteral(" WHERE a.RefMainCompany = ? AND a.Inactive = ?"
                               " ORDER BY h.CompanyName, a.Inactive, a.AllowancePercent DESC"),
            {subsidiaryName, subsidiary, ended ? 1 : 0}};
}

void pFinSaveHolding(int subsidiary, int recNo, int holder, const AllowanceValues &v)
{
    const QVariant person = v.vRefShareHolderPerson > 0 ? QVariant(v.vRefShareHolderPerson) : QVariant();
    QVariantList values{v.vPercent.toString(),
                        v.vDate,
                        v.vCount,
                        v.vCountV,
                        person,
                        v.vWorkStartDate,
                        v.vFiatNumber,
                        int(v.visTask),
                        int(v.vPostManager),
                        int(v.vPostViceChairman),
                        int(v.vPostBoardDirector),
                        int(v.vPostBoardMember),
                        int(v.vInactive),
                        v.vActionDate};
    if (recNo == 0) {
        const int key = fGeneratePK(QStringLiteral("Fin"), QStringLiteral("Tbl_AllowanceMember"));
        pExecSQL(QStringLiteral(
                     "INSERT INTO Fin.Tbl_AllowanceMember (AllowancePercent, MemberanceDate,"
                     " AllowanceCount, AllowanceCountV, RefShareHolderPerson, WorkStartDate, FiatNumber,"
                     " IsTask, Post_Manager, Post_ViceChairman, Post_BoardDirector, Post_BoardMember,"
                     " Inactive, ActionDate, RecNo, RefMainCompany, RefShareHolderCompany)"
                     " VALUES (?::numeric, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 values << key << subsidiary << holder);
    } else {
        pExecSQL(QStringLiteral(
                     "UPDATE Fin.Tbl_AllowanceMember SET AllowancePercent = ?::numeric, MemberanceDate ="
                     " ?, AllowanceCount = ?, AllowanceCountV = ?, RefShareHolderPerson = ?,"
                     " WorkStartDate = ?, FiatNumber = ?, IsTask = ?, Post_Manager = ?,"
                     " Post_ViceChairman = ?, Post_BoardDirector = ?, Post_BoardMember = ?, Inactive ="
                     " ?, ActionDate = ? WHERE RecNo = ? AND RefMainCompany = ?"),
                 values << recNo << subsidiary);
    }
}

void pFinRemoveHolding(int subsidiary, const QVariant &recNo)
{
    pExecSQL(QStringLiteral("DELETE FROM Fin.Tbl_AllowanceMember WHERE RefMainCompany = ? AND RecNo = ?"),
             {subsidiary, recNo});
}
