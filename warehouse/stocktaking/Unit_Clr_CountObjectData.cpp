#include "stocktaking/Unit_Clr_CountObjectData.h"

#include "data/Session.h"
#include "data/Unit_Transactions.h"
#include "stocktaking/Unit_Clr_BarcodeListData.h"

#include <QJsonObject>
#include <QSqlQuery>

SqlStatement fClrCountTags(int period)
{
    return {QStringLiteral(
                "SELECT t.RecNo, c.CodeCellar, c.NameCellar, f.NamePhysical, m.Name, m.Count, t.Status, "
                "CASE coalesce(t.Status, 0) WHEN 0 THEN 'صادر نشده' WHEN 1 THEN 'صادر شده' ELSE "
                "'بدون مغایرت' END AS NameStatus, e.DocumentNo AS ExcessNo, l.DocumentNo AS LackNo, "
                "t.RNExcess, t.RNLack, t.RNCellar "
                "FROM Tbl_Clr_HeadSupplyTag t JOIN Tbl_Clr_DefineCellar c ON c.Company = t.Company AND "
                "c.RecNo = t.RNCellar JOIN Tbl_Clr_CellarMethod m ON m.Company = t.Company AND m.RecNo = "
                "t.RNMethod LEFT JOIN Tbl_Clr_PhysicalPlace f ON f.Company = t.Company AND f.RecNo = "
                "t.RNPhysical LEFT JOIN Tbl_Clr_HeadDocument e ON e.Company = t.Company AND e.RecNo = "
                "t.RNExcess LEFT JOIN Tbl_Clr_HeadDocument l ON l.Company = t.Company AND l.RecNo = "
                "t.RNLack WHERE t.Company = ? AND t.RefPeriod = ? ORDER BY c.CodeCellar"),
            {Session.CompanyCode, period}};
}

SqlStatement fClrCountRows(int tag, int n, const QString &title)
{
    return {
        QStringLiteral(
            "SELECT s.*, round(coalesce(s.PriValue, 0) + coalesce(s.ForValue, 0) * s.Each / s.Equal, 3) AS "
            "PriValueConv, CASE WHEN coalesce(s.RNSecScruple, 0) = 0 THEN 0 ELSE round(coalesce(s.ForValue, "
            "0) "
            "+ coalesce(s.PriValue, 0) * s.Equal / s.Each, 3) END AS ForValueConv FROM ("
            "SELECT d.DRecNo, d.Tag, d.RNObject, o.CodeObject, o.NameObject, d.SerialObject, o.RNSecScruple, "
            "coalesce(nullif(o.Each, 0), 1) AS Each, coalesce(nullif(o.Equal, 0), 1) AS Equal, "
            "o.TechnicalSpecs, d.PriValue1 AS FirstPri, d.ForValue1 AS FirstFor, (SELECT u.NameScruple FROM "
            "Tbl_Clr_DefineScruple u WHERE u.Company = "
            "o.Company "
            "AND u.RecNo = o.RNScruple) AS NamernScruple, (SELECT u.NameScruple FROM Tbl_Clr_DefineScruple u "
            "WHERE u.Company = o.Company AND u.RecNo = o.RNSecScruple) AS SecNameScruple, "
            "(SELECT b.BarCode FROM Tbl_Clr_ObjectBarCode b WHERE b.Company = o.Company AND "
            "b.RNObject = o.RecNo ORDER BY b.Priority LIMIT 1) AS BarCode, "
            "CASE ?::integer WHEN 1 THEN d.PriValue1 WHEN 2 THEN d.PriValue2 ELSE d.PriValue3 END AS "
            "PriValue, "
            "CASE ?::integer WHEN 1 THEN d.ForValue1 WHEN 2 THEN d.ForValue2 ELSE d.ForValue3 END AS "
            "ForValue, ?::text AS Title "
            "FROM Clr.Fun_TagCountRows(?, ?, ?) r JOIN Tbl_Clr_DetailSupplyTag d ON d.Company = ? AND "
            "d.DRecNo = r.DRecNo JOIN Tbl_Clr_DefineObject o ON o.Company = d.Company AND o.RecNo = "
            "d.RNObject) s ORDER BY s.Tag, s.DRecNo"),
        {n, n, title, Session.CompanyCode, tag, n, Session.CompanyCode}};
}

bool fClrCountTakesAttributes(int tag)
{
    return !fSqlIsEmpty(
        QStringLiteral("SELECT 1 FROM Tbl_Clr_DetailSupplyTag d JOIN Tbl_Clr_GroupObject g ON "
                       "g.Company = d.Company AND g.RNObject = d.RNObject JOIN "
                       "Clr.Tbl_DefineGroupObjectSpec s ON s.Company = g.Company AND s.RNGroup = "
                       "g.RNGroup AND s.SpecType = 2 AND s.IsCompulsory = 1 WHERE d.Company = ? AND "
                       "d.RefRecNo = ?"),
        {Session.CompanyCode, tag});
}

QString fClrItemOfBarcode(const QString &barcode)
{
    return fSqlValue(
        QStringLiteral(
            "SELECT RNObject FROM Tbl_Clr_ObjectBarCode WHERE Company = ? AND BarCode = ? LIMIT 1"),
        {Session.CompanyCode, barcode});
}

void pClrSaveCountRows(int tag, int n, const QString &rows, const QVariant &version)
{
    pExecSQL(QStringLiteral("SELECT Clr.SP_SaveDetailSupplyTag(?, ?, ?::jsonb, false, ?, ?::bigint)"),
             {tag, n, rows, Session.CompanyCode, version});
}

void pClrEraseCount(int tag, int n)
{
    pExecSQL(QStringLiteral("SELECT Clr.SP_EraseCount(?, ?)"), {tag, n});
}

void pClrDeleteCountRow(int tag, int n, int row)
{
    pExecSQL(QStringLiteral("SELECT Clr.SP_DeleteCountRow(?, ?, ?)"), {tag, n, row});
}

void pClrIssueCountDocuments(int tag, int costCenter, int project, const QString &date, int *excess,
                             int *lack)
{
    TransactionScope scope;
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT RNExcess, RNLack FROM Clr.Sp_SaveConflictCellar(?, ?, ?, ?)"),
                   {tag, costCenter, project, date});
    if (q.next()) {
        *excess = q.value(0).toInt();
        *lack = q.value(1).toInt();
    }
    scope.commit();
}

QList<ClrCountedEntry> fClrCountedEntries(int tag, int n, const QString &entries)
{
    QSqlQuery counted = fOpenQuery(
        QStringLiteral(
            "SELECT DRecNo, NameObject, PriValue FROM Clr.Fun_CountEntriesCounted(?, ?, ?::jsonb)"),
        {tag, n, entries});
    QList<ClrCountedEntry> rows;
    while (counted.next())
        rows.append({counted.value(0).toInt(), counted.value(1).toString(), counted.value(2).toString()});
    return rows;
}

QList<QPair<int, QString>> fClrSaveCountEntries(int tag, int n, const QString &entries,
                                                const QList<int> &replaced, const QVariant &version)
{
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT Line, Message FROM Clr.SP_SaveCountEntries(?, ?, ?::jsonb,"
                                            " ?::integer[], NULL, ?::bigint)"),
                             {tag, n, entries, fSqlIntArray(replaced), version});
    QList<QPair<int, QString>> refused;
    while (q.next())
        refused.append({q.value(0).toInt(), q.value(1).toString()});
    return refused;
}

QJsonArray fClrScannedEntries()
{
    QJsonArray rows;
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT ID, Barcode, Amount, PriScruple IS NULL AND ForScruple IS NOT "
                                  "NULL FROM ") +
                       fClrScanSource(true) + QStringLiteral(" WHERE Company = ? ORDER BY DateT, ID"),
                   {Session.CompanyCode});
    while (q.next())
        rows.append(
            QJsonObject{{QStringLiteral("ID"), q.value(0).toInt()},
                        {QStringLiteral("BarCode"), q.value(1).toString()},
                        {q.value(3).toBool() ? QStringLiteral("ForValue") : QStringLiteral("PriValue"),
                         q.value(2).toString()}});
    return rows;
}

SqlStatement fClrCountCompare(int tag, int count)
{
    return {QStringLiteral("SELECT * FROM Clr.Fun_TagCountCompare(?, ?, ?)"),
            {Session.CompanyCode, tag, count}};
}
