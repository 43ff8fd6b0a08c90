#include "stocktaking/Unit_Clr_InCountObjectData.h"

#include "data/Session.h"

#include <QJsonDocument>
#include <QSqlQuery>

QString fClrCountLinesSql()
{
    return QStringLiteral(
        "SELECT 0::integer AS AutoNumber, 0::integer AS RNObject, 0::integer AS Row, ''::varchar AS "
        "CodeObject, "
        "''::varchar AS NameObject, 0::integer AS PriScruple, 0::integer AS ForScruple, ''::varchar AS "
        "PriValue, "
        "''::varchar AS ForValue, ''::varchar AS BarCode, ''::varchar AS Special1, ''::varchar AS Special2, "
        "''::varchar AS Special3, ''::varchar AS Special4, ''::varchar AS Special5, ''::varchar AS "
        "SerialObject, "
        "0::smallint AS SpecialScruple, 0::integer AS ID, ''::varchar AS TechnicalSpecs WHERE false");
}

bool fClrCountItem(const QString &code, const QList<int> &free, ClrCountItem *item)
{
    QSqlQuery q = fOpenQuery(
        QStringLiteral("SELECT RecNo, NameObject, coalesce(RNScruple, 0), coalesce(RNSecScruple, 0), "
                       "TechnicalSpecs FROM Tbl_Clr_DefineObject WHERE Company = ? AND CodeObject = ? "
                       "AND RecNo = ANY (?::integer[])"),
        {Session.CompanyCode, code, fSqlIntArray(free)});
    if (!q.next()) return false;
    *item = {q.value(0).toInt(),   code, q.value(1).toString(), q.value(2).toInt(), q.value(3).toInt(),
             q.value(4).toString()};
    return true;
}

bool fClrActiveCountItem(const QString &code, const QString &sheetItems, ClrCountItem *item)
{
    QSqlQuery q = fOpenQuery(
        QStringLiteral("SELECT RecNo, CodeObject, NameObject, coalesce(RNScruple, 0), "
                       "coalesce(RNSecScruple, 0), TechnicalSpecs FROM Tbl_Clr_DefineObject WHERE "
                       "Company = ? AND CodeObject = ? AND Active = 1 AND RecNo = ANY (?::integer[])"),
        {Session.CompanyCode, code, sheetItems});
    if (!q.next()) return false;
    *item = {q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(),
             q.value(3).toInt(), q.value(4).toInt(),    q.value(5).toString()};
    return true;
}

QList<ClrCountLineSpecials> fClrCountEntrySpecials(const QJsonArray &rows)
{
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT Line, SerialObject, SpecialScruple, Refusal FROM "
                                            "Clr.Fun_CountEntrySpecials(?::jsonb)"),
                             {QString::fromUtf8(QJsonDocument(rows).toJson(QJsonDocument::Compact))});
    QList<ClrCountLineSpecials> lines;
    while (q.next())
        lines.append({q.value(0).toInt(), q.value(1).toString(), q.value(2).toInt(), q.value(3)});
    return lines;
}

QString fClrItemTechnicalSpecs(const QVariant &item)
{
    return fSqlValue(
        QStringLiteral("SELECT TechnicalSpecs FROM Tbl_Clr_DefineObject WHERE Company = ? AND RecNo = ?"),
        {Session.CompanyCode, item});
}

QString fClrItemCodeByBarcode(const QString &barcode)
{
    return fSqlValue(QStringLiteral("SELECT o.CodeObject FROM Tbl_Clr_ObjectBarCode b JOIN "
                                    "Tbl_Clr_DefineObject o ON o.Company = b.Company AND o.RecNo = "
                                    "b.RNObject WHERE b.Company = ? AND b.BarCode = ? ORDER BY "
                                    "b.Priority, b.RecNo LIMIT 1"),
                     {Session.CompanyCode, barcode});
}

QString fClrItemCodeByTechnicalSpecs(const QString &specs)
{
    return fSqlValue(QStringLiteral("SELECT CodeObject FROM Tbl_Clr_DefineObject WHERE Company = ? "
                                    "AND TechnicalSpecs = ? ORDER BY RecNo LIMIT 1"),
                     {Session.CompanyCode, specs});
}

QString fClrListedItemsCondition()
{
    return QStringLiteral(" AND Active = 1 AND RecNo = ANY (?::integer[])");
}

QString fClrScansNotListedCondition()
{
    return QStringLiteral(" AND NOT (ID = ANY (?::integer[]))");
}

QString fClrScansOfItemsCondition()
{
    return QStringLiteral(" AND RNObject IS NOT NULL");
}
