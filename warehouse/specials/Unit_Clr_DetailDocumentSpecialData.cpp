#include "specials/Unit_Clr_DetailDocumentSpecialData.h"

#include "data/Session.h"
#include "data/Unit_Transactions.h"

#include <QSqlQuery>

namespace {
// A count sheet's row (tag 4) links its sets by RefDRecNoTag, a weighing ticket's row (3) and a sale row (2)
// by RefDRecNoSale, a daily work report's product row (5) by RefProdObject and its consumption row (6) by
// RefWasterObject, a warehouse staging row by RefDRecNo.
QString fRowSpecialLink(int tagSystem)
{
    return tagSystem == 4                     ? QStringLiteral("RefDRecNoTag")
           : tagSystem == 3 || tagSystem == 2 ? QStringLiteral("RefDRecNoSale")
           : tagSystem == 5                   ? QStringLiteral("RefProdObject")
           : tagSystem == 6                   ? QStringLiteral("RefWasterObject")
                                              : QStringLiteral("RefDRecNo");
}

// A statement over a staging row's sets (tag 1, RefDRecNo) made the caller's: its tag and its link column.
QString fRowSpecialScratch(int tagSystem, QString sql)
{
    if (tagSystem < 2 || tagSystem > 6) return sql;
    const QString tag = QString::number(tagSystem);
    return sql.replace(QLatin1String("TagSystem = 1"), QStringLiteral("TagSystem = ") + tag)
        .replace(QLatin1String("SELECT ?, ?, 1, coalesce"),
                 QStringLiteral("SELECT ?, ?, %1, coalesce").arg(tag))
        .replace(QLatin1String("RefDRecNo"), fRowSpecialLink(tagSystem));
}

QString fRowSpecialNewSet()
{
    return QStringLiteral(
        "INSERT INTO Clr.Tbl_DetailTempSpecial (Company, UserID, TagSystem, Row, RNGroup, RNObject, "
        "RNCellar, "
        "RefDRecNo, Selected) SELECT ?, ?, 1, coalesce(max(Row), 0) + 1, ?, ?, ?, 0, 1 FROM "
        "Clr.Tbl_DetailTempSpecial WHERE Company = ? AND UserID = ? AND TagSystem = 1 AND RNObject = ? "
        "RETURNING AutoNumber");
}
} // namespace

int fClrRowItemGroup(int rnObject)
{
    return fSqlValue(
               QStringLiteral("SELECT RNGroup FROM Tbl_Clr_GroupObject WHERE Company = ? AND RNObject = ? "
                              "LIMIT 1"),
               {Session.CompanyCode, rnObject})
        .toInt();
}

QString fClrRowCellarName(int rnCellar)
{
    return fSqlValue(
        QStringLiteral("SELECT NameCellar FROM Tbl_Clr_DefineCellar WHERE Company = ? AND RecNo = ?"),
        {Session.CompanyCode, rnCellar});
}

bool fClrSaleFormIssues(int indexKind)
{
    return !fSqlIsEmpty(QStringLiteral("SELECT 1 FROM Sal.Tbl_DefineForm WHERE Company = ? AND IndexKind = ? "
                                       "AND IndexSpecial IN (2, 3)"),
                        {Session.CompanyCode, indexKind});
}

void pClrDropLeftSaleSets(int rnObject)
{
    fExecSQL(
        QStringLiteral("DELETE FROM Clr.Tbl_DetailTempSpecial t WHERE t.Company = ? AND t.UserID = ? AND "
                       "t.TagSystem = 2 AND t.RNObject = ? AND (t.RefDRecNoSale = 0 OR NOT EXISTS (SELECT 1 "
                       "FROM Sal.Tbl_TempExportation e WHERE e.Company = t.Company AND e.UserID = t.UserID "
                       "AND e.AutoNumber = t.RefDRecNoSale))"),
        {Session.CompanyCode, Session.UserCode, rnObject});
}

void pClrDropLeftSets(int rnObject)
{
    fExecSQL(
        QStringLiteral("DELETE FROM Clr.Tbl_DetailTempSpecial t WHERE t.Company = ? AND t.UserID = ? AND "
                       "t.TagSystem = 1 AND t.RNObject = ? AND (t.RefDRecNo = 0 OR NOT EXISTS (SELECT 1 FROM "
                       "Tbl_Clr_TempExportation e WHERE e.Company = t.Company AND e.UserID = t.UserID AND "
                       "e.AutoNumber = t.RefDRecNo))"),
        {Session.CompanyCode, Session.UserCode, rnObject});
}

void pClrDropCountSets(int rnObject)
{
    fExecSQL(QStringLiteral("DELETE FROM Clr.Tbl_DetailTempSpecial WHERE Company = ? AND UserID = ? AND "
                            "TagSystem = 4 AND RNObject = ?"),
             {Session.CompanyCode, Session.UserCode, rnObject});
}

bool fClrRowHasSets(int tagSystem, int link)
{
    return !fSqlIsEmpty(QStringLiteral("SELECT 1 FROM Clr.Tbl_DetailTempSpecial WHERE Company = ? AND "
                                       "UserID = ? AND TagSystem = ? AND %1 = ?")
                            .arg(fRowSpecialLink(tagSystem)),
                        {Session.CompanyCode, Session.UserCode, tagSystem, link});
}

QString fClrStoredRowSet(int tagSystem, int stored, int rnObject)
{
    return fSqlValue(QStringLiteral("SELECT RecNo FROM Clr.Tbl_DetailDocumentSpecial WHERE Company = ? AND "
                                    "TagSystem = ? AND %1 = ? AND RNObject = ? ORDER BY RecNo LIMIT 1")
                         .arg(fRowSpecialLink(tagSystem)),
                     {Session.CompanyCode, tagSystem, stored, rnObject});
}

void pClrCopyStoredSet(int tagSystem, int rnGroup, int rnObject, int rnCellar, int link, int storedSet)
{
    TransactionScope scope;
    QSqlQuery set = fOpenQuery(
        QStringLiteral("INSERT INTO Clr.Tbl_DetailTempSpecial (Company, UserID, TagSystem, Row, RNGroup, "
                       "RNObject, RNCellar, %1, Selected) VALUES (?, ?, ?, 1, ?, ?, ?, ?, 1) RETURNING "
                       "AutoNumber")
            .arg(fRowSpecialLink(tagSystem)),
        {Session.CompanyCode, Session.UserCode, tagSystem, rnGroup, rnObject, rnCellar, link});
    if (!set.next()) throw SqlError(fLastSqlError());
    pExecSQL(QStringLiteral("INSERT INTO Clr.Tbl_DetailTempSpecialAndValue (Company, UserID, refRecNo, "
                            "SpecialID, SpecialValue) SELECT DISTINCT ON (v.SpecialID) v.Company, ?, ?, "
                            "v.SpecialID, v.SpecialValue FROM Clr.Tbl_DetailDocumentSpecialAndValue v WHERE "
                            "v.Company = ? AND v.refRecNo = ? ORDER BY v.SpecialID, v.SpecialValue"),
             {Session.UserCode, set.value(0), Session.CompanyCode, storedSet});
    scope.commit();
}

int fClrAttachedSets(int tagSystem, int link)
{
    return fSqlValue(
               fRowSpecialScratch(tagSystem, QStringLiteral("SELECT count(*) FROM Clr.Tbl_DetailTempSpecial "
                                                            "WHERE Company = ? AND UserID = ? AND "
                                                            "TagSystem = 1 AND RefDRecNo = ?")),
               {Session.CompanyCode, Session.UserCode, link})
        .toInt();
}

void pClrFetchRowSets(int link, int stored, int rnObject, int rnCellar)
{
    pExecSQL(QStringLiteral("SELECT Clr.SP_FetchSpecial(?, ?, ?, ?)"), {link, stored, rnObject, rnCellar});
}

void pClrListVariants(int link, int stored, int rnObject, int rnCellar, int indexDoc, int recNoAdvert,
                      const QString &fiscalYear, int saleSide)
{
    pExecSQL(QStringLiteral("SELECT Clr.SP_SearchSpecial(?, ?, ?, ?, ?, ?, ?, ?)"),
             {link, stored, rnObject, rnCellar, indexDoc, recNoAdvert, fiscalYear, saleSide});
}

QList<ClrRowSpecial> fClrRowSpecials(int rnGroup, bool all)
{
    QSqlQuery q = fOpenQuery(
        QStringLiteral(
            "SELECT s.RecNo, s.SpecialName, s.IndexKind, s.SpecialFormul, g.IsCompulsory, g.ControlStock, "
            "g.IsBarCode, g.AutoInc FROM Clr.Tbl_DefineGroupObjectSpec g JOIN Clr.Tbl_NewDefineSpecial s ON "
            "s.Company = g.Company AND s.RecNo = g.RNSpecial WHERE g.Company = ? AND g.RNGroup = ? AND "
            "g.SpecType = 2 AND (? OR s.ShowInRecive = 1) ORDER BY g.Priority, g.RNSpecial"),
        {Session.CompanyCode, rnGroup, all});
    QList<ClrRowSpecial> specials;
    while (q.next())
        specials.append({q.value(0).toInt(), q.value(1).toString(), q.value(2).toInt(), q.value(3).toString(),
                         q.value(4).toInt() == 1, q.value(5).toInt() == 1, q.value(6).toInt() == 1,
                         q.value(7).toInt() == 1});
    return specials;
}

QList<QPair<QString, QString>> fClrFixedSpecialValues(int rnObject, int rnGroup)
{
    QSqlQuery f = fOpenQuery(
        QStringLiteral(
            "SELECT s.SpecialName, v.Value FROM Clr.Tbl_DefineGroupObjectSpec g JOIN "
            "Clr.Tbl_NewDefineSpecial "
            "s ON s.Company = g.Company AND s.RecNo = g.RNSpecial LEFT JOIN Clr.Tbl_NewObjectSpecial v ON "
            "v.Company = g.Company AND v.RNGroup = g.RNGroup AND v.RNSpecial = g.RNSpecial AND "
            "v.RNObject = ? WHERE g.Company = ? AND g.RNGroup = ? AND g.SpecType = 1 ORDER BY g.Priority"),
        {rnObject, Session.CompanyCode, rnGroup});
    QList<QPair<QString, QString>> values;
    while (f.next())
        values.append({f.value(0).toString(), f.value(1).toString()});
    return values;
}

SqlStatement fClrRowSetsGrid(int tagSystem, const QList<int> &specials, int rnObject, int link)
{
    QString sql = QStringLiteral("SELECT t.AutoNumber, t.Row, t.Selected, t.Value, t.RefDRecNo");
    QVariantList values;
    for (qsizetype k = 0; k < specials.size(); ++k) {
        sql += QStringLiteral(
                   ", (SELECT v.SpecialValue FROM Clr.Tbl_DetailTempSpecialAndValue v WHERE v.refRecNo = "
                   "t.AutoNumber AND v.SpecialID = ?) AS SpecialValue%1")
                   .arg(k + 1);
        values << specials[k];
    }
    sql += QStringLiteral(
        " FROM Clr.Tbl_DetailTempSpecial t WHERE t.Company = ? AND t.UserID = ? AND t.TagSystem = 1 "
        "AND t.RNObject = ? AND t.RefDRecNo IN (0, ?) ORDER BY t.Row, t.AutoNumber");
    values << Session.CompanyCode << Session.UserCode << rnObject << link;
    return {fRowSpecialScratch(tagSystem, sql), values};
}

bool fClrVariantIssued(int rnObject, const QString &serial, const QString &fiscalYear)
{
    return !fSqlIsEmpty(QStringLiteral("SELECT 1 FROM Tbl_Clr_DetailDocument d WHERE d.Company = ? AND "
                                       "d.RNObject = ? AND btrim(d.SerialObject) = ? AND d.DIndexDocument "
                                       "BETWEEN 1081 AND 1160 AND d.DFiscalYear = ?"),
                        {Session.CompanyCode, rnObject, serial, fiscalYear});
}

bool fClrBarcodeValueHeld(int rnGroup, int special, const QString &value, int stored, int changing)
{
    return !fSqlIsEmpty(
        QStringLiteral(
            "SELECT 1 FROM Clr.Tbl_DetailDocumentSpecialAndValue v JOIN Clr.Tbl_DetailDocumentSpecial d ON "
            "d.Company = v.Company AND d.RecNo = v.refRecNo WHERE v.Company = ? AND d.RNGroup = ? AND "
            "v.SpecialID = ? AND v.SpecialValue = ? AND d.RefDRecNo IS DISTINCT FROM ? UNION ALL SELECT 1 "
            "FROM "
            "Clr.Tbl_DetailTempSpecialAndValue v JOIN Clr.Tbl_DetailTempSpecial t ON t.AutoNumber = "
            "v.refRecNo "
            "WHERE t.Company = ? AND t.RNGroup = ? AND v.SpecialID = ? AND v.SpecialValue = ? AND "
            "t.AutoNumber <> ?"),
        {Session.CompanyCode, rnGroup, special, value, stored, Session.CompanyCode, rnGroup, special, value,
         changing});
}

int fClrAddRowSet(int tagSystem, int rnGroup, int rnObject, int rnCellar)
{
    const int set = fSqlValue(fRowSpecialScratch(tagSystem, fRowSpecialNewSet()),
                              {Session.CompanyCode, Session.UserCode, rnGroup, rnObject, rnCellar,
                               Session.CompanyCode, Session.UserCode, rnObject})
                        .toInt();
    if (set == 0) throw SqlError(fLastSqlError());
    return set;
}

void pClrPutSetValue(int set, int special, const QString &value)
{
    pExecSQL(
        QStringLiteral("INSERT INTO Clr.Tbl_DetailTempSpecialAndValue (Company, UserID, refRecNo, "
                       "SpecialID, SpecialValue) VALUES (?, ?, ?, ?, ?) ON CONFLICT (refRecNo, SpecialID) "
                       "DO UPDATE SET SpecialValue = EXCLUDED.SpecialValue"),
        {Session.CompanyCode, Session.UserCode, set, special, value});
}

bool fClrAddRangeSets(int tagSystem, int rnGroup, int rnObject, int rnCellar, const QList<int> &specials,
                      const QList<QVariantList> &sets, int barcodeSpecial)
{
    TransactionScope scope;
    int created = 0;
    for (const QVariantList &setValues : sets) {
        QSqlQuery inserted = fOpenQuery(fRowSpecialScratch(tagSystem, fRowSpecialNewSet()),
                                        {Session.CompanyCode, Session.UserCode, rnGroup, rnObject, rnCellar,
                                         Session.CompanyCode, Session.UserCode, rnObject});
        inserted.next();
        const int set = inserted.value(0).toInt();
        if (created == 0) created = set;
        QString sql =
            QStringLiteral("INSERT INTO Clr.Tbl_DetailTempSpecialAndValue (Company, UserID, refRecNo, "
                           "SpecialID, SpecialValue) VALUES ");
        QVariantList values;
        for (qsizetype k = 0; k < specials.size(); ++k) {
            sql += (k ? QStringLiteral(", ") : QString()) + QStringLiteral("(?, ?, ?, ?, ?)");
            values << Session.CompanyCode << Session.UserCode << set << specials[k] << setValues[k];
        }
        pExecSQL(sql, values);
    }
    // A barcode value is never given twice in the group: not by this range, nor before it.
    if (!fSqlIsEmpty(
            QStringLiteral(
                "SELECT 1 FROM Clr.Tbl_DetailTempSpecialAndValue n JOIN Clr.Tbl_DetailTempSpecial t ON "
                "t.AutoNumber = n.refRecNo WHERE t.Company = ? AND t.UserID = ? AND t.AutoNumber >= ? AND "
                "n.SpecialID = ? AND (EXISTS (SELECT 1 FROM Clr.Tbl_DetailTempSpecialAndValue o JOIN "
                "Clr.Tbl_DetailTempSpecial u ON u.AutoNumber = o.refRecNo WHERE u.Company = t.Company AND "
                "u.RNGroup = t.RNGroup AND o.SpecialID = n.SpecialID AND o.SpecialValue = n.SpecialValue "
                "AND o.refRecNo <> n.refRecNo) OR EXISTS (SELECT 1 FROM "
                "Clr.Tbl_DetailDocumentSpecialAndValue o JOIN Clr.Tbl_DetailDocumentSpecial d ON "
                "d.Company = o.Company AND d.RecNo = o.refRecNo WHERE o.Company = t.Company AND d.RNGroup "
                "= t.RNGroup AND o.SpecialID = n.SpecialID AND o.SpecialValue = n.SpecialValue))"),
            {Session.CompanyCode, Session.UserCode, created, barcodeSpecial}))
        return false;
    scope.commit();
    return true;
}

QString fClrNextRangeNumber(int rnGroup, int special)
{
    return fSqlValue(
        QStringLiteral(
            "SELECT (coalesce(max(x.v::numeric), 0) + 1)::text FROM (SELECT btrim(v.SpecialValue) AS v FROM "
            "Clr.Tbl_DetailDocumentSpecialAndValue v JOIN Clr.Tbl_DetailDocumentSpecial d ON d.Company = "
            "v.Company AND d.RecNo = v.refRecNo WHERE v.Company = ? AND d.RNGroup = ? AND v.SpecialID = ? "
            "UNION ALL SELECT btrim(v.SpecialValue) FROM Clr.Tbl_DetailTempSpecialAndValue v JOIN "
            "Clr.Tbl_DetailTempSpecial t ON t.AutoNumber = v.refRecNo WHERE t.Company = ? AND t.RNGroup = ? "
            "AND v.SpecialID = ?) x WHERE x.v ~ '^[0-9]{1,15}$'"),
        {Session.CompanyCode, rnGroup, special, Session.CompanyCode, rnGroup, special});
}

void pClrDropRowSet(int set)
{
    fExecSQL(QStringLiteral("DELETE FROM Clr.Tbl_DetailTempSpecial WHERE AutoNumber = ? AND UserID = ?"),
             {set, Session.UserCode});
}

void pClrDropRowSets(int tagSystem, int rnObject, int link)
{
    fExecSQL(fRowSpecialScratch(tagSystem,
                                QStringLiteral("DELETE FROM Clr.Tbl_DetailTempSpecial WHERE Company = ? "
                                               "AND UserID = ? AND TagSystem = 1 AND RNObject = ? AND "
                                               "RefDRecNo IN (0, ?)")),
             {Session.CompanyCode, Session.UserCode, rnObject, link});
}

void pClrTickOnlySet(int tagSystem, int set, int rnObject, int link)
{
    fExecSQL(
        fRowSpecialScratch(tagSystem,
                           QStringLiteral("UPDATE Clr.Tbl_DetailTempSpecial SET Selected = CASE WHEN "
                                          "AutoNumber = ? THEN 1 - Selected ELSE 0 END WHERE Company = ? AND "
                                          "UserID = ? AND TagSystem = 1 AND RNObject = ? AND RefDRecNo IN "
                                          "(0, ?)")),
        {set, Session.CompanyCode, Session.UserCode, rnObject, link});
}

void pClrToggleSets(const QVariantList &sets)
{
    QStringList marks;
    for (qsizetype k = 0; k < sets.size(); ++k)
        marks << QStringLiteral("?");
    fExecSQL(
        QStringLiteral("UPDATE Clr.Tbl_DetailTempSpecial SET Selected = 1 - Selected WHERE UserID = ? AND "
                       "AutoNumber IN (") +
            marks.join(u',') + u')',
        QVariantList{Session.UserCode} + sets);
}

QString fClrAttachSets(int tagSystem, int countHeader, int countNo, int link, int rnObject)
{
    // Thrown by the call itself: the session's last error may be an earlier statement's.
    QSqlQuery q = tagSystem == 4 ? fOpenQuery(QStringLiteral("SELECT Clr.SP_PostCountSpecial(?, ?, ?, ?)"),
                                              {countHeader, countNo, link, rnObject})
                                 : fOpenQuery(QStringLiteral("SELECT Clr.SP_PostDocumentSpecial(?, ?, ?)"),
                                              {link, rnObject, tagSystem});
    return q.next() && !q.value(0).isNull() ? q.value(0).toString() : QString();
}

void pClrDropUnattachedSets(int tagSystem, int rnObject)
{
    fExecSQL(fRowSpecialScratch(tagSystem,
                                QStringLiteral("DELETE FROM Clr.Tbl_DetailTempSpecial WHERE Company = ? "
                                               "AND UserID = ? AND TagSystem = 1 AND RNObject = ? AND "
                                               "RefDRecNo = 0")),
             {Session.CompanyCode, Session.UserCode, rnObject});
}

void pClrDropLinkedSets(int tagSystem, int link)
{
    fExecSQL(QStringLiteral("DELETE FROM Clr.Tbl_DetailTempSpecial WHERE Company = ? AND UserID = ? AND "
                            "TagSystem = ? AND %1 = ?")
                 .arg(fRowSpecialLink(tagSystem)),
             {Session.CompanyCode, Session.UserCode, tagSystem, link});
}
