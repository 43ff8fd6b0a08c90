#include "items/Unit_Clr_DefineScrupleData.h"

#include "data/Session.h"

#include <QSqlQuery>

SqlStatement fClrScrupleRows()
{
    return {QStringLiteral("SELECT s.*, (ARRAY['متراژ', 'شمارش', 'حجم', 'وزن', 'سایر'])[s.IndexMeasure + 1]"
                           " AS Measure FROM Tbl_Clr_DefineScruple s WHERE s.Company = ? ORDER BY s.RecNo"),
            {Session.CompanyCode}};
}

IdNames fClrScrupleNames()
{
    return fIdNames(
        QStringLiteral(
            "SELECT RecNo, NameScruple FROM Tbl_Clr_DefineScruple WHERE Company = ? ORDER BY RecNo"),
        {Session.CompanyCode});
}

bool fClrScrupleInUse(int recNo)
{
    return !fSqlIsEmpty(QStringLiteral("SELECT 1 FROM Tbl_Clr_DefineObject WHERE Company = ? AND "
                                       "(RNScruple = ? OR RNSecScruple = ?) LIMIT 1"),
                        {Session.CompanyCode, recNo, recNo});
}

bool fClrScrupleNameHeld(const QString &name, int recNo)
{
    return !fSqlIsEmpty(QStringLiteral("SELECT 1 FROM Tbl_Clr_DefineScruple WHERE Company = ? AND RecNo <> ? "
                                       "AND replace(NameScruple, ' ', '') = replace(?, ' ', '')"),
                        {Session.CompanyCode, recNo, name});
}

bool fClrHasScruples()
{
    return !fSqlIsEmpty(QStringLiteral("SELECT 1 FROM Tbl_Clr_DefineScruple WHERE Company = ? LIMIT 1"),
                        {Session.CompanyCode});
}

void pClrDefaultScruples()
{
    pExecSQL(QStringLiteral("SELECT dbo.SP_Clr_DefaultScruples(?)"), {Session.CompanyCode});
}

ClrItemUnits fClrItemUnits(const QString &codeObject)
{
    QSqlQuery q = fOpenQuery(
        QStringLiteral(
            "SELECT o.CodeObject, o.NameObject, o.RNScruple, coalesce(o.RNSecScruple, 0), s1.NameScruple,"
            " s2.NameScruple, o.Each, o.Equal, o.ActiveTolerance, o.Tolerance FROM Tbl_Clr_DefineObject o"
            " LEFT JOIN Tbl_Clr_DefineScruple s1 ON s1.Company = o.Company AND s1.RecNo = o.RNScruple"
            " LEFT JOIN Tbl_Clr_DefineScruple s2 ON s2.Company = o.Company AND s2.RecNo = o.RNSecScruple"
            " WHERE o.Company = ? AND o.CodeObject = ?"),
        {Session.CompanyCode, codeObject});
    ClrItemUnits units;
    if (!q.next()) return units;
    units.found = true;
    units.code = q.value(0).toString();
    units.name = q.value(1).toString();
    units.mainUnit = q.value(2).toInt();
    units.secondUnit = q.value(3).toInt();
    units.mainName = q.value(4).toString();
    units.secondName = q.value(5).toString();
    units.each = q.value(6).toString();
    units.equal = q.value(7).toString();
    units.activeTolerance = q.value(8).toInt() == 1;
    units.tolerance = q.value(9).toString();
    return units;
}
