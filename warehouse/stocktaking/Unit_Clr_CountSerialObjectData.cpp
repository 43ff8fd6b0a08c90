#include "stocktaking/Unit_Clr_CountSerialObjectData.h"

#include "data/Session.h"

#include <QSqlQuery>

SqlStatement fClrSerialCountTags(int period)
{
    return {
        QStringLiteral(
            "SELECT t.RecNo, t.Status1, t.RNExcess1 AS RNExcess, t.RNLack1 AS RNLack, t.RNCellar, "
            "c.CodeCellar, "
            "c.NameCellar, m.Name, CASE coalesce(t.Status1, 0) WHEN 0 THEN 'صادر نشده' ELSE 'صادر شده' END "
            "AS NameStatus, e.DocumentNo AS ExcessNo, l.DocumentNo AS LackNo FROM Tbl_Clr_HeadSupplyTag t "
            "JOIN Tbl_Clr_DefineCellar c ON c.Company = t.Company AND c.RecNo = t.RNCellar "
            "JOIN Tbl_Clr_CellarMethod m ON m.Company = t.Company AND m.RecNo = t.RNMethod "
            "LEFT JOIN Tbl_Clr_HeadDocument e ON e.Company = t.Company AND e.RecNo = t.RNExcess1 "
            "LEFT JOIN Tbl_Clr_HeadDocument l ON l.Company = t.Company AND l.RecNo = t.RNLack1 "
            "WHERE t.Company = ? AND t.RefPeriod = ? ORDER BY c.NameCellar, t.RecNo"),
        {Session.CompanyCode, period}};
}

SqlStatement fClrSerialCountItems(int tag)
{
    return {QStringLiteral("SELECT DISTINCT o.RecNo AS RNObject, o.CodeObject, o.NameObject FROM "
                           "Tbl_Clr_DetailSupplyTag d JOIN Tbl_Clr_DefineObject o ON o.Company = "
                           "d.Company AND o.RecNo = d.RNObject WHERE d.Company = ? AND d.RefRecNo = ? "
                           "AND o.Serial = 1 ORDER BY o.CodeObject"),
            {Session.CompanyCode, tag}};
}

SqlStatement fClrSerialsInStock(const QVariant &cellar, int item)
{
    return {QStringLiteral("SELECT SerialObject FROM Clr.View_InventorySerialObject WHERE Company = ? AND "
                           "RNCellar = ? AND RNObject = ? AND PriValue = 1 ORDER BY SerialObject"),
            {Session.CompanyCode, cellar, item}};
}

SqlStatement fClrCountedSerials(int tag, int item, int level)
{
    return {QStringLiteral("SELECT SerialNumber FROM Tbl_Clr_CountSerialObject WHERE Company = ? AND "
                           "RefRecNo = ? AND RNObject = ? AND CountLevel = ? ORDER BY SerialNumber"),
            {Session.CompanyCode, tag, item, level}};
}

void pClrSaveCountSerial(int tag, int item, int level, const QString &serial, const QVariant &old,
                         const QVariant &version)
{
    pExecSQL(QStringLiteral("SELECT Clr.SP_SaveCountSerial(?, ?, ?, ?, ?, ?::bigint)"),
             {tag, item, level, serial, old, version});
}

void pClrDeleteCountSerial(int tag, int level, const QString &serial)
{
    pExecSQL(QStringLiteral("SELECT Clr.SP_DeleteCountSerial(?, ?, ?)"), {tag, level, serial});
}

void pClrIssueSerialCountDocuments(int tag, int cellar, const QString &date, int *excess, int *lack)
{
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT RNExcess, RNLack FROM "
                                  "Clr.Sp_SaveConflictCellarSerial(?, ?, ?, ?, ?, ?)"),
                   {tag, Session.CompanyCode, Session.UserCode, cellar, Session.FiscalYearStart, date});
    if (q.next()) {
        *excess = q.value(0).toInt();
        *lack = q.value(1).toInt();
    }
}

void pClrDeleteSerialCountDocument(int tag, int kind)
{
    pExecSQL(QStringLiteral("SELECT Clr.SP_DeleteCountSerialDocument(?, ?)"), {tag, kind});
}
