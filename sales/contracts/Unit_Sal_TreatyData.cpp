#include "contracts/Unit_Sal_TreatyData.h"

#include "data/Session.h"

#include <QJsonDocument>
#include <QSqlQuery>

namespace {
// An item row's goods or service, barcode and unit (o the item rows).
const QString SalTreatyItemJoins =
    QStringLiteral(" LEFT JOIN Tbl_Clr_DefineObject g ON o.KindOfService = 1 AND g.Company = o.Company AND "
                   "g.RecNo = o.RefObject"
                   " LEFT JOIN Sal.Tbl_DefineService s ON o.KindOfService = 2 AND s.Company = o.Company AND "
                   "s.RecNo = o.RefObject"
                   " LEFT JOIN Tbl_Clr_ObjectBarCode b ON b.Company = o.Company AND b.RecNo = o.RefBarCode"
                   " LEFT JOIN Tbl_Clr_DefineScruple u ON u.Company = o.Company AND u.RecNo = o.RefScruple");
} // namespace

SqlStatement fSalTreatyList()
{
    return {QStringLiteral(
                "SELECT v.RecNo, v.Company, v.TreatyNo, v.TaxNo, v.Subject, v.IsActive, v.RefProject, "
                "v.RNPersona,"
                " v.RNCompany, v.RefEmployee, v.RNGroupProject, v.TreatyCode, v.TreatyName, v.CodeFormal,"
                " v.NameFormal, v.FullName, v.Status, dbo.Fun_Acc_Router(g.Company, g.Router) AS "
                "GroupProject,"
                " l.RecoupmentNo, l.RecoupmentPeyman, l.DocumentDate, l.StartDate, l.EndDate, "
                "l.RecoupmentDate"
                " FROM Sal.View_DefineTreaty v"
                " LEFT JOIN Tbl_Acc_DefineGroupFormal g ON g.Company = v.Company AND g.RecNo = "
                "v.RNGroupProject"
                " LEFT JOIN LATERAL (SELECT d.* FROM Sal.Tbl_DetailTreaty d WHERE d.Company = v.Company"
                " AND d.RefTreaty = v.RecNo ORDER BY d.Priority DESC LIMIT 1) l ON true"
                " WHERE v.Company = ? ORDER BY v.RecNo"),
            {Session.CompanyCode}};
}

bool fSalTreatyHasLines(int treaty)
{
    return !fSqlIsEmpty(
        QStringLiteral("SELECT 1 FROM Sal.Tbl_DetailTreaty WHERE Company = ? AND RefTreaty = ?"),
        {Session.CompanyCode, treaty});
}

SqlStatement fSalTreatyPartyTerm()
{
    return {QStringLiteral(" And StateFormal In (2,3) And Active = 1 And RecNo In (Select RefFormal "
                           "From Sal.Tbl_DefineCustomer Where Company = ?)"),
            {Session.CompanyCode}};
}

SqlStatement fSalTreatyEmployeesTerm(int company)
{
    return {QStringLiteral(" And RefRecNo = ?"), {company}};
}

bool fSalTreatyNumberHeld(const QString &number, int recNo)
{
    return !fSqlIsEmpty(QStringLiteral("SELECT 1 FROM Sal.Tbl_DefineTreaty WHERE Company = ? AND RecNo <> ? AND "
                                       "TreatyNo = ?"),
                        {Session.CompanyCode, recNo, number});
}

bool fSalTreatyInDocuments(int treaty)
{
    return !fSqlIsEmpty(QStringLiteral("SELECT 1 FROM Sal.Tbl_HeadDocument WHERE Company = ? AND RefTreaty = ?"),
                        {Session.CompanyCode, treaty});
}

std::optional<SalTreatyProject> fSalTreatyProject(const QString &code)
{
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT j.RecNo, j.NameProject, dbo.Fun_Acc_Router(g.Company, g.Router)"
                                  " FROM Tbl_Acc_DefineProject j LEFT JOIN Tbl_Acc_DefineGroupFormal g"
                                  " ON g.Company = j.Company AND g.RecNo = j.RNGroupFormal"
                                  " WHERE j.Company = ? AND j.CodeProject = ? AND j.Active = 1"),
                   {Session.CompanyCode, code.trimmed()});
    if (!q.next()) return std::nullopt;
    return SalTreatyProject{q.value(0).toInt(), q.value(1).toString(), q.value(2).toString()};
}

int fSalSaveTreaty(int recNo, const SalTreaty &treaty)
{
    const QVariantList values{treaty.number,   treaty.taxNo,    treaty.project, treaty.persona,
                              treaty.company,  treaty.employee, treaty.subject, treaty.active};
    if (recNo == 0) {
        QSqlQuery key = fOpenQuery(QStringLiteral("SELECT Main.SP_GeneratePK(?, 'Sal', 'Tbl_DefineTreaty')"),
                                   {Session.CompanyCode});
        const int saved = key.next() ? key.value(0).toInt() : 0;
        pExecSQL(QStringLiteral("INSERT INTO Sal.Tbl_DefineTreaty (Company, RecNo, TreatyNo, TaxNo, RefProject,"
                                " RNPersona, RNCompany, RefEmployee, Subject, IsActive)"
                                " VALUES (?, ?, ?, nullif(?, ''), ?, ?, ?, ?, ?, ?)"),
                 QVariantList{Session.CompanyCode, saved} + values);
        return saved;
    }
    pExecSQL(QStringLiteral("UPDATE Sal.Tbl_DefineTreaty SET TreatyNo = ?, TaxNo = nullif(?, ''),"
                            " RefProject = ?, RNPersona = ?, RNCompany = ?, RefEmployee = ?, Subject = ?,"
                            " IsActive = ? WHERE Company = ? AND RecNo = ?"),
             values + QVariantList{Session.CompanyCode, recNo});
    return recNo;
}

void pSalDeleteTreaty(int treaty)
{
    pExecSQL(QStringLiteral("DELETE FROM Sal.Tbl_DefineTreaty WHERE Company = ? AND RecNo = ?"),
             {Session.CompanyCode, treaty});
}

std::optional<SalTreatyHeading> fSalTreatyHeading(int treaty)
{
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT TreatyNo, FullName, TreatyCode, TreatyName, CodeFormal, NameFormal"
                                  " FROM Sal.View_DefineTreaty WHERE Company = ? AND RecNo = ?"),
                   {Session.CompanyCode, treaty});
    if (!q.next()) return std::nullopt;
    return SalTreatyHeading{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                            q.value(3).toString(), q.value(4).toString(), q.value(5).toString()};
}

SqlStatement fSalTreatyLines(int treaty)
{
    return {QStringLiteral(
                "SELECT d.*, CASE WHEN d.IsActive = 1 THEN 'فعال' ELSE 'غيرفعال' END AS Status,"
                // each line with the version its save sends back (fEditVersion)
                " Main.Fun_RecordVersion('sal.treatyline', d.Company, ARRAY[d.RecNo::text]) AS RecordVersion"
                " FROM Sal.Tbl_DetailTreaty d WHERE d.Company = ? AND d.RefTreaty = ? ORDER BY d.Priority"),
            {Session.CompanyCode, treaty}};
}

bool fSalTreatyLastLine(int treaty, const QVariant &priority)
{
    return fSqlIsEmpty(QStringLiteral("SELECT 1 FROM Sal.Tbl_DetailTreaty WHERE Company = ? AND RefTreaty = ? AND "
                                      "Priority > ?"),
                       {Session.CompanyCode, treaty, priority});
}

bool fSalTreatyCountedInDocuments(int treaty)
{
    return !fSqlIsEmpty(
        QStringLiteral("SELECT 1 FROM Sal.Tbl_HeadDocument h JOIN Sal.Tbl_DefineProcess p"
                       " ON p.Company = h.Company AND p.RecNo = h.RefProcess WHERE h.Company = ?"
                       " AND h.RefTreaty = ? AND h.RefForm = coalesce(p.RefFormTreaty, h.RefForm)"),
        {Session.CompanyCode, treaty});
}

bool fSalTreatyInProduction(int treaty, int item)
{
    if (item == 0)
        return fSqlValue(QStringLiteral("SELECT Sal.Fun_TreatyInProduction(?, ?)"),
                         {Session.CompanyCode, treaty}) == QLatin1String("true");
    return fSqlValue(QStringLiteral("SELECT Sal.Fun_TreatyInProduction(?, ?, ?)"),
                     {Session.CompanyCode, treaty, item}) == QLatin1String("true");
}

bool fSalTreatyItemSold(int treaty, int kind, int item)
{
    return !fSqlIsEmpty(QStringLiteral("SELECT 1 FROM Sal.Fun_TreatySoldItems(?) WHERE KindOfService = ? AND "
                                       "RefObject = ?"),
                        {treaty, kind, item});
}

int fSalSaveTreatyLine(const QJsonObject &line)
{
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT Sal.SP_SaveTreatyLine(?::jsonb)"),
                             {QString::fromUtf8(QJsonDocument(line).toJson(QJsonDocument::Compact))});
    return q.next() ? q.value(0).toInt() : 0;
}

void pSalDeleteTreatyLine(int line)
{
    pExecSQL(QStringLiteral("SELECT Sal.SP_DeleteTreatyLine(?)"), {line});
}

void pSalClearTreatyItems()
{
    pExecSQL(QStringLiteral("DELETE FROM Sal.Tbl_TempExportation WHERE Company = ? AND UserID = ? AND "
                            "AdvertNo = '1'"),
             {Session.CompanyCode, Session.UserCode});
}

void pSalLoadTreatyItems(int line)
{
    pSalClearTreatyItems();
    if (line == 0) return;
    pExecSQL(QStringLiteral(
                 "INSERT INTO Sal.Tbl_TempExportation (Company, UserID, AdvertNo, Row, DRecNo, RNBarCode, "
                 "BarCode,"
                 " RNObject, CodeObject, NameObject, RNScruple, NameScruple, PriScruple, ForScruple, "
                 "Each, Equal,"
                 " Qty, PriQty, ForQty, Rate, RNValuta, NameValuta, CurRate, IsGift, DRefServiceName, "
                 "ServiceName)"
                 " SELECT o.Company, ?, '1', o.Row, o.DRecNo, o.RefBarCode, b.BarCode, o.RefObject,"
                 " coalesce(g.CodeObject, s.ServiceCode), coalesce(g.NameObject, s.ServiceName), "
                 "o.RefScruple,"
                 " u.NameScruple, coalesce(g.RNScruple, s.RNScruple), coalesce(g.RNSecScruple, "
                 "s.RNScruple),"
                 " o.Each, o.Equal, o.Qty, o.PriQty, o.ForQty, o.Rate, o.RNValuta, v.NameValuta, "
                 "o.CurRate, 1,"
                 " o.KindOfService, CASE WHEN o.KindOfService = 2 THEN 'خدمات' ELSE 'کالا' END"
                 " FROM Sal.Tbl_ObjectTreaty o") +
                 SalTreatyItemJoins +
                 QStringLiteral(" LEFT JOIN Tbl_Acc_DefineValuta v ON v.Company = o.Company AND v.RecNo = o.RNValuta"
                                " WHERE o.Company = ? AND o.RefRecNo = ?"),
             {Session.UserCode, Session.CompanyCode, line});
}

SqlStatement fSalTreatyItems()
{
    return {QStringLiteral("SELECT b.* FROM Sal.Fun_RowBuffer() b WHERE b.AdvertNo = '1' ORDER BY "
                           "b.Row, b.AutoNumber"),
            {}};
}

QString fSalTreatyItemsTotal()
{
    return fSqlValue(
        QStringLiteral("SELECT trim_scale(coalesce(sum(Qty * CASE WHEN coalesce(Rate, 0) > 0 THEN Rate"
                       " ELSE coalesce(CurRate, 0) END), 0)) FROM Sal.Fun_RowBuffer() WHERE AdvertNo = "
                       "'1'"));
}

QString fSalTreatyItemCandidates(int kind)
{
    if (kind == 2)
        return QStringLiteral(
            "(SELECT s.RecNo, s.Company, s.ServiceCode AS Code, s.ServiceName AS Name FROM "
            "Sal.Tbl_DefineService s"
            " WHERE coalesce(s.Active, 1) = 1 AND EXISTS (SELECT 1 FROM Sal.Tbl_GroupServiceDetail m"
            " JOIN Sal.Tbl_GroupService g ON g.Company = m.Company AND g.RecNo = m.RefGroup"
            " WHERE m.Company = s.Company AND m.RefService = s.RecNo AND g.KindService = 2)"
            " AND NOT EXISTS (SELECT 1 FROM Sal.Fun_RowBuffer() b WHERE b.AdvertNo = '1'"
            " AND b.DRefServiceName = 2 AND b.RNObject = s.RecNo)) AS T");
    return QStringLiteral(
        "(SELECT o.RecNo, o.Company, o.CodeObject AS Code, o.NameObject AS Name FROM "
        "Tbl_Clr_DefineObject o"
        " WHERE o.Active = 1 AND NOT EXISTS (SELECT 1 FROM Sal.Fun_RowBuffer() b WHERE b.AdvertNo = '1'"
        " AND b.DRefServiceName = 1 AND b.RNObject = o.RecNo)) AS T");
}

IdNames fSalTreatyItemUnits(const QVariant &main, const QVariant &second)
{
    QSqlQuery units =
        fOpenQuery(QStringLiteral("SELECT RecNo, NameScruple FROM Tbl_Clr_DefineScruple WHERE Company = ?"
                                  " AND RecNo IN (?, ?) ORDER BY RecNo = ? DESC"),
                   {Session.CompanyCode, main, second, main});
    IdNames rows;
    while (units.next())
        rows << IdName{units.value(0).toInt(), units.value(1).toString()};
    return rows;
}

void pSalAddTreatyItem(int kind, int item)
{
    pExecSQL(QStringLiteral(
                 "INSERT INTO Sal.Tbl_TempExportation (Company, UserID, AdvertNo, Row, DRecNo, RNObject, "
                 "CodeObject,"
                 " NameObject, RNScruple, NameScruple, PriScruple, ForScruple, Each, Equal, Qty, PriQty, "
                 "ForQty,"
                 " Rate, CurRate, IsGift, IsChange, EditRate, EditCurRate, SaveRecord, DRefServiceName, "
                 "ServiceName)"
                 " SELECT ?, ?, '1', coalesce((SELECT max(b.Row) FROM Sal.Fun_RowBuffer() b WHERE "
                 "b.AdvertNo = "
                 "'1'), 0) + 1, 0, i.RecNo, i.Code, i.Name, i.Unit, u.NameScruple, i.Unit, i.Second, "
                 "i.Each,"
                 " i.Equal, 1, 1, 1, 0, 0, 0, 1, 1, 1, 1, ?, CASE WHEN ? = 2 THEN 'خدمات' ELSE 'کالا' END"
                 " FROM (SELECT o.RecNo, o.CodeObject AS Code, o.NameObject AS Name, o.RNScruple AS Unit,"
                 " coalesce(o.RNSecScruple, o.RNScruple) AS Second, o.Each, o.Equal FROM "
                 "Tbl_Clr_DefineObject o"
                 " WHERE ? = 1 AND o.Company = ? AND o.RecNo = ?"
                 " UNION ALL SELECT s.RecNo, s.ServiceCode, s.ServiceName, s.RNScruple, s.RNScruple, "
                 "NULL, NULL"
                 " FROM Sal.Tbl_DefineService s WHERE ? = 2 AND s.Company = ? AND s.RecNo = ?) i"
                 " LEFT JOIN Tbl_Clr_DefineScruple u ON u.Company = ? AND u.RecNo = i.Unit"),
             {Session.CompanyCode, Session.UserCode, kind, kind, kind, Session.CompanyCode, item, kind,
              Session.CompanyCode, item, Session.CompanyCode});
}

void pSalPostTreatyItem(const SalTreatyItemEntry &entry)
{
    const int unit = entry.unit;
    const int main = entry.mainUnit;
    const QString &qty = entry.qty;
    pExecSQL(QStringLiteral(
                 "UPDATE Sal.Tbl_TempExportation SET RNScruple = ?, NameScruple = ?, Qty = ?::numeric,"
                 " PriQty = CASE WHEN ? = ? OR coalesce(Equal, 0) = 0 THEN ?::numeric"
                 " ELSE round(?::numeric * Each / Equal, 3) END,"
                 " ForQty = CASE WHEN ? <> ? OR coalesce(Each, 0) = 0 THEN ?::numeric"
                 " ELSE round(?::numeric * Equal / Each, 3) END,"
                 " Rate = nullif(?, '')::numeric, CurRate = nullif(?, '')::numeric, SaveRecord = 1"
                 " WHERE AutoNumber = ? AND Company = ? AND AdvertNo = '1'"),
             {unit, entry.unitName, qty, unit, main, qty, qty, unit, main, qty, qty, entry.rate, entry.curRate,
              entry.autoNumber, Session.CompanyCode});
}

void pSalDeleteTreatyItem(const QVariant &autoNumber, int row)
{
    pExecSQL(QStringLiteral("DELETE FROM Sal.Tbl_TempExportation WHERE AutoNumber = ? AND Company = ?"),
             {autoNumber, Session.CompanyCode});
    pExecSQL(QStringLiteral("UPDATE Sal.Tbl_TempExportation SET Row = Row - 1, SaveRecord = 1 WHERE Company = ?"
                            " AND Row > ? AND UserID = ? AND AdvertNo = '1'"),
             {Session.CompanyCode, row, Session.UserCode});
}

SqlStatement fSalTreatyExportRows(const QString &detailTable, const QString &objectTable, int treaty,
                                  bool detailsWithoutItems)
{
    return {QString(QStringLiteral(
                        "SELECT d.DTreatyNo, d.DocumentDate, d.StartDate, d.EndDate, d.TotAmount,"
                        " CASE WHEN d.IsActive = 1 THEN 'فعال' ELSE 'غيرفعال' END AS Status,"
                        " CASE WHEN o.KindOfService = 2 THEN 'خدمات' WHEN o.KindOfService = 1 THEN 'کالا' END AS"
                        " ServiceName, b.BarCode, coalesce(g.CodeObject, s.ServiceCode) AS CodeObject,"
                        " coalesce(g.NameObject, s.ServiceName) AS NameObject, u.NameScruple, o.Qty, o.Rate"
                        " FROM %1 d %3 JOIN %2 o ON o.Company = d.Company AND o.RefRecNo = d.RecNo") +
                    SalTreatyItemJoins +
                    QStringLiteral(" WHERE d.Company = ? AND d.RefTreaty = ? ORDER BY d.Priority, o.Row"))
                .arg(detailTable, objectTable, detailsWithoutItems ? QStringLiteral("LEFT") : QString()),
            {Session.CompanyCode, treaty}};
}
