#include "contracts/Unit_Buy_DefineTreatyData.h"

#include "data/Session.h"
#include "data/Unit_Transactions.h"

#include <QSqlQuery>

SqlStatement fBuyTreatyRows()
{
    return {
        QStringLiteral(
            "SELECT t.RecNo, t.Company, t.TreatyNo, t.RefProject, t.RNGroupProject, t.RNPersona, t.RNCompany,"
            " coalesce(t.RNPersona, t.RNCompany) AS RNFormal, t.RefEmployee, t.Subject, t.IsActive, "
            "t.IsGeneral,"
            " p.CodeProject, p.NameProject, l.CodeFormal, l.NameFormal, e.FullName AS NameEmployee,"
            " g.Name AS GroupName, dbo.Fun_Acc_Router(g.Company, g.Router) AS NameRouter,"
            " CASE WHEN t.IsActive = 1 THEN 'فعال' ELSE 'غيرفعال' END AS Active, r.RecoupmentNo"
            " FROM Tbl_Buy_DefineTreaty t"
            " LEFT JOIN (SELECT DISTINCT Company, RefTreaty, RecoupmentNo FROM Tbl_Buy_DetailTreaty) r"
            "  ON r.Company = t.Company AND r.RefTreaty = t.RecNo"
            " LEFT JOIN Tbl_Acc_DefineProject p ON p.Company = t.Company AND p.RecNo = t.RefProject"
            " LEFT JOIN View_Acc_ListFormal l ON l.Company = t.Company AND l.RecNo = coalesce(t.RNPersona, "
            "t.RNCompany)"
            "  AND l.StateFormal = CASE WHEN t.RNPersona IS NULL THEN 3 ELSE 2 END"
            " LEFT JOIN View_Acc_DefineEmployee e ON e.Company = t.Company AND e.RecNo = t.RefEmployee"
            " LEFT JOIN Tbl_Acc_DefineGroupFormal g ON g.Company = t.Company AND g.RecNo = t.RNGroupProject"
            " WHERE t.Company = ? ORDER BY t.RecNo, r.RecoupmentNo"),
        {Session.CompanyCode}};
}

KeyNames fBuyTreatyProjects()
{
    return fKeyNames(QStringLiteral("SELECT RecNo, CodeProject || ' - ' || NameProject FROM"
                                    " Tbl_Acc_DefineProject WHERE Company = ? AND Active = 1"
                                    " ORDER BY CodeProject"),
                     {Session.CompanyCode});
}

QList<BuyTreatyParty> fBuyTreatyParties()
{
    QList<BuyTreatyParty> parties;
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT RecNo, CodeFormal || ' - ' || NameFormal, StateFormal"
                                            " FROM View_Acc_ListFormal WHERE Company = ? AND Active = 1"
                                            " AND StateFormal IN (2, 3) ORDER BY CodeFormal"),
                             {Session.CompanyCode});
    while (q.next())
        parties.append({q.value(0), q.value(1).toString(), q.value(2).toInt()});
    return parties;
}

KeyNames fBuyTreatyEmployees(const QVariant &company)
{
    return fKeyNames(QStringLiteral("SELECT RecNo, FullName FROM View_Acc_DefineEmployee"
                                    " WHERE Company = ? AND RefRecNo = ? ORDER BY FullName"),
                     {Session.CompanyCode, company});
}

QString fBuyProjectGroupPath(const QVariant &project)
{
    return fSqlValue(
        QStringLiteral("SELECT dbo.Fun_Acc_Router(g.Company, g.Router) FROM Tbl_Acc_DefineProject p"
                       " JOIN Tbl_Acc_DefineGroupFormal g ON g.Company = p.Company"
                       " AND g.RecNo = p.RNGroupFormal WHERE p.Company = ? AND p.RecNo = ?"),
        {Session.CompanyCode, project});
}

bool fBuyTreatyHasDetails(const QVariant &treaty)
{
    return !fSqlIsEmpty(
        QStringLiteral("SELECT 1 FROM Tbl_Buy_DetailTreaty WHERE Company = ? AND RefTreaty = ?"),
        {Session.CompanyCode, treaty});
}

bool fBuyTreatyNumberHeld(const QString &number, int recNo)
{
    return !fSqlIsEmpty(
        QStringLiteral(
            "SELECT 1 FROM Tbl_Buy_DefineTreaty WHERE Company = ? AND TreatyNo = ? AND RecNo <> ?"),
        {Session.CompanyCode, number, recNo});
}

int fBuyNewTreatyKey()
{
    return fGeneratePK(QStringLiteral("dbo"), QStringLiteral("Tbl_Buy_DefineTreaty"));
}

void pBuySaveTreaty(bool isNew, int recNo, const BuyTreatyHeader &header)
{
    const QVariantList values{header.number,   header.project, header.person,         header.company,
                              header.employee, header.subject, header.active ? 1 : 0, header.general ? 1 : 0};
    // The activity's group goes with it; a contract with details keeps both.
    const QString group =
        QStringLiteral("(SELECT p.RNGroupFormal FROM Tbl_Acc_DefineProject p WHERE p.Company"
                       " = Tbl_Buy_DefineTreaty.Company AND p.RecNo = Tbl_Buy_DefineTreaty.RefProject)");
    if (isNew) {
        pExecSQL(QStringLiteral(
                     "INSERT INTO Tbl_Buy_DefineTreaty (RecNo, Company, TreatyNo, RefProject, RNPersona,"
                     " RNCompany, RefEmployee, Subject, IsActive, IsGeneral) VALUES (?, ?, ?, ?, ?, ?, ?, ?, "
                     "?, ?)"),
                 QVariantList{recNo, Session.CompanyCode} + values);
    } else {
        pExecSQL(QStringLiteral("UPDATE Tbl_Buy_DefineTreaty SET TreatyNo = ?, RefProject = ?, RNPersona = ?,"
                                " RNCompany = ?, RefEmployee = ?, Subject = ?, IsActive = ?, IsGeneral = ?"
                                " WHERE Company = ? AND RecNo = ?"),
                 values + QVariantList{Session.CompanyCode, recNo});
    }
    pExecSQL(
        QStringLiteral("UPDATE Tbl_Buy_DefineTreaty SET RNGroupProject = %1 WHERE Company = ? AND RecNo = ?"
                       " AND RNGroupProject IS DISTINCT FROM %1 AND NOT EXISTS (SELECT 1 FROM"
                       " Tbl_Buy_DetailTreaty d WHERE d.Company = Tbl_Buy_DefineTreaty.Company AND"
                       " d.RefTreaty = Tbl_Buy_DefineTreaty.RecNo)")
            .arg(group),
        {Session.CompanyCode, recNo});
}

void pBuyDeleteTreaty(const QVariant &recNo)
{
    pExecSQL(QStringLiteral("DELETE FROM Tbl_Buy_DefineTreaty WHERE Company = ? AND RecNo = ?"),
             {Session.CompanyCode, recNo});
}
