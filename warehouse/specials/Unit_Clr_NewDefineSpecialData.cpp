#include "specials/Unit_Clr_NewDefineSpecialData.h"

#include "data/Session.h"

#include <QSqlQuery>

SqlStatement fClrSpecialRows()
{
    return {QStringLiteral("SELECT s.*, Clr.Fun_SpecialKindName(s.IndexKind) AS Kind, "
                           "CASE WHEN s.IsActive = 1 THEN 'فعال' ELSE 'غیر فعال' END AS Active, "
                           "v.ServiceCode AS RefServiceCode, v.ServiceName AS RefServiceName "
                           "FROM Clr.Tbl_NewDefineSpecial s LEFT JOIN Sal.Tbl_DefineService v ON "
                           "v.Company = s.Company AND v.RecNo = s.RefService WHERE s.Company = ? "
                           "ORDER BY s.RecNo"),
            {Session.CompanyCode}};
}

KeyNames fClrSpecialUnits()
{
    return fKeyNames(QStringLiteral("SELECT RecNo, NameScruple FROM Tbl_Clr_DefineScruple WHERE Company = ? "
                                    "ORDER BY NameScruple"),
                     {Session.CompanyCode});
}

bool fClrHasSpecials()
{
    return !fSqlIsEmpty(QStringLiteral("SELECT 1 FROM Clr.Tbl_NewDefineSpecial WHERE Company = ? LIMIT 1"),
                        {Session.CompanyCode});
}

bool fClrSpecialNameHeld(const QString &name, int codeLength, int recNo)
{
    return !fSqlIsEmpty(
        QStringLiteral("SELECT 1 FROM Clr.Tbl_NewDefineSpecial WHERE Company = ? AND RecNo <> ? "
                       "AND replace(SpecialName, ' ', '') = replace(?, ' ', '') "
                       "AND LengthSpecialCode = ?"),
        {Session.CompanyCode, recNo, name, codeLength});
}

bool fClrSpecialUsedByItems(int special)
{
    return !fSqlIsEmpty(
        QStringLiteral("SELECT 1 FROM Clr.Tbl_NewObjectSpecial v JOIN Tbl_Clr_DefineObject o "
                       "ON o.Company = v.Company AND o.RecNo = v.RNObject WHERE v.Company = ? AND "
                       "v.RNSpecial = ? LIMIT 1"),
        {Session.CompanyCode, special});
}

QString fClrSpecialChangeRefusal(int special)
{
    return fSqlValue(QStringLiteral("SELECT Clr.Fun_CheckForDeleteObjSpecial(?, ?)"),
                     {special, Session.CompanyCode});
}

SqlStatement fClrFormulaOperands()
{
    return {QStringLiteral("SELECT * FROM Clr.SP_GetSpecialList(?)"), {Session.CompanyCode}};
}

void pClrSetSpecialFormula(int special, const QString &formula, const QString &caption)
{
    pExecSQL(QStringLiteral("UPDATE Clr.Tbl_NewDefineSpecial SET SpecialFormul = ?, SpecialFormulCaption = ? "
                            "WHERE Company = ? AND RecNo = ?"),
             {formula, caption, Session.CompanyCode, special});
}

SqlStatement fClrSpecialValueRows(int special, int group)
{
    return {
        QStringLiteral("SELECT * FROM Clr.Tbl_DefaultValueSpecial WHERE Company = ? AND RNSpecial = ? AND "
                       "RNGroup = ? ORDER BY CodeSpecial, SpecialValue"),
        {Session.CompanyCode, special, group}};
}

bool fClrSpecialAttachment(int group, int special, ClrSpecialAttachment *attachment)
{
    QSqlQuery q = fOpenQuery(
        QStringLiteral(
            "SELECT a.CodeLenght, a.ISCoding, s.SpecialName FROM Clr.Tbl_DefineGroupObjectSpec a "
            "JOIN Clr.Tbl_NewDefineSpecial s ON s.Company = a.Company AND s.RecNo = a.RNSpecial "
            "WHERE a.Company = ? AND a.RNGroup = ? AND a.RNSpecial = ? ORDER BY a.SpecType LIMIT 1"),
        {Session.CompanyCode, group, special});
    if (!q.next()) return false;
    *attachment = {q.value(0).toInt(), q.value(1).toInt() == 1, q.value(2).toString()};
    return true;
}

bool fClrSpecialValueHeld(int special, int group, bool code, const QString &value, int own)
{
    // Only the two known columns reach the statement.
    return !fSqlIsEmpty(
        QStringLiteral("SELECT 1 FROM Clr.Tbl_DefaultValueSpecial WHERE Company = ? AND RNSpecial = ? "
                       "AND RNGroup = ? AND AutoNumber <> ? AND %1 = ?")
            .arg(code ? QStringLiteral("CodeSpecial") : QStringLiteral("SpecialValue")),
        {Session.CompanyCode, special, group, own, value});
}

int fClrInsertSpecialValue(int special, int group, const QString &value, const QString &code)
{
    return fSqlValue(QStringLiteral("INSERT INTO Clr.Tbl_DefaultValueSpecial (SpecialValue, CodeSpecial, "
                                    "UserID, Company, RNSpecial, RNGroup, RNObject, DRecNo) "
                                    "VALUES (?, ?, ?, ?, ?, ?, 0, 0) RETURNING AutoNumber"),
                     {value, code, Session.UserCode, Session.CompanyCode, special, group})
        .toInt();
}

void pClrUpdateSpecialValue(int key, const QString &value, const QString &code)
{
    pExecSQL(QStringLiteral("UPDATE Clr.Tbl_DefaultValueSpecial SET SpecialValue = ?, CodeSpecial = ?, "
                            "UserID = ?, RNObject = 0, DRecNo = 0 WHERE Company = ? AND AutoNumber = ?"),
             {value, code, Session.UserCode, Session.CompanyCode, key});
}
