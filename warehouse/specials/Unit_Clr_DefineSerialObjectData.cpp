#include "specials/Unit_Clr_DefineSerialObjectData.h"

#include "data/Session.h"

#include <QSqlQuery>
#include <QStringList>

namespace {
constexpr int SerialDataLettersPart = 10;
constexpr int SerialDataCounterPart = 12;

// 1 + the highest counter of stored serials (and the users' scratch ones when scratch) matching a term.
qlonglong fSerialDataNextCounter(const QString &term, const QVariantList &values, bool scratch)
{
    QString sql =
        QStringLiteral("SELECT coalesce(max(s.SerialCounter), 0) + 1 FROM (SELECT SerialCounter, "
                       "RNObject, SerialFix, RNSerialBarcode FROM Tbl_Clr_SerialObject WHERE Company = ?");
    QVariantList all{Session.CompanyCode};
    if (scratch) {
        sql += QStringLiteral(" UNION ALL SELECT SerialCounter, RNObject, SerialFix, RNSerialBarcode FROM "
                              "Tbl_Clr_TempSerialObject WHERE Company = ? AND UserID = ?");
        all << Session.CompanyCode << Session.UserCode;
    }
    return fSqlValue(sql + QStringLiteral(") s WHERE ") + term, all + values).toLongLong();
}
} // namespace

ClrSerialStructure fClrSerialStructure(int rnObject, const QString &date)
{
    QSqlQuery q = fOpenQuery(
        QStringLiteral("SELECT b.RowId, b.Kind, b.RNGroup, d.IdComponents, d.lenComponents "
                       "FROM (SELECT b.RowId, b.Kind, b.RNGroup FROM Tbl_Clr_DefineSerialBarcode b "
                       "JOIN Tbl_Clr_GroupObject g ON g.Company = b.Company AND g.RNGroup = b.RNGroup "
                       "WHERE b.Company = ? AND g.RNObject = ? AND b.IsActive = 1 AND b.CreateDate <= ? "
                       "ORDER BY b.CreateDate DESC, b.RowId DESC LIMIT 1) b "
                       "LEFT JOIN Tbl_Clr_DefineSerialBarcodeDetail d ON d.RefId = b.RowId"),
        {Session.CompanyCode, rnObject, date});
    ClrSerialStructure found;
    while (q.next()) {
        found.structure = q.value(0).toInt();
        found.kind = q.value(1).toInt();
        found.group = q.value(2).toInt();
        if (q.value(3).toInt() == SerialDataLettersPart) found.lettersLength = q.value(4).toInt();
        if (q.value(3).toInt() == SerialDataCounterPart) found.counterLength = q.value(4).toInt();
    }
    return found;
}

QString fClrSerialFixedPart(const QString &date, int indexDoc, int rnCostCenter, int rnProject, int rnObject,
                            int rnFormal, const QString &letters)
{
    return fSqlValue(
        QStringLiteral("SELECT Clr.Fun_GetSerialBarCodeObject(?, ?, ?, ?, ?, ?, ?, ?, 0, 0)"),
        {Session.CompanyCode, date, indexDoc, rnCostCenter, rnProject, rnObject, rnFormal, letters});
}

qlonglong fClrNextItemCounter(int rnObject)
{
    return fSerialDataNextCounter(QStringLiteral("s.RNObject = ?"), {rnObject}, false);
}

qlonglong fClrNextGroupCounter(int group, bool scratch)
{
    return fSerialDataNextCounter(
        QStringLiteral("s.RNSerialBarcode IN (SELECT RowId FROM "
                       "Tbl_Clr_DefineSerialBarcode WHERE Company = ? AND RNGroup = ?)"),
        {Session.CompanyCode, group}, scratch);
}

qlonglong fClrNextItemFixCounter(int rnObject, const QString &fixed)
{
    return fSerialDataNextCounter(QStringLiteral("s.RNObject = ? AND s.SerialFix = ?"), {rnObject, fixed},
                                  false);
}

qlonglong fClrNextFixCounter(const QString &fixed)
{
    return fSerialDataNextCounter(QStringLiteral("s.SerialFix = ?"), {fixed}, true);
}

SqlStatement fClrRowSerials(int tagSystem, int staging)
{
    return {
        QStringLiteral(
            "SELECT t.AutoNumber, t.SerialFix, t.SerialCounter, t.Selected, t.SerialFix || CASE WHEN "
            "t.SerialCounter = 0 THEN '' ELSE lpad(t.SerialCounter::text, greatest(coalesce((SELECT "
            "d.lenComponents FROM Tbl_Clr_DefineSerialBarcodeDetail d WHERE d.RefId = t.RNSerialBarcode AND "
            "d.IdComponents = 12), 0), length(t.SerialCounter::text)), '0') END AS Serialcomplete, "
            "t.RNObject, o.CodeObject, o.NameObject FROM Tbl_Clr_TempSerialObject t LEFT JOIN "
            "Tbl_Clr_DefineObject o ON o.Company = t.Company AND o.RecNo = t.RNObject WHERE t.Company = ? "
            "AND t.UserID = ? AND t.TagSystem = ? AND t.RefDRecNo = ? ORDER BY t.SerialFix, "
            "t.SerialCounter, t.AutoNumber"),
        {Session.CompanyCode, Session.UserCode, tagSystem, staging}};
}

void pClrDropOtherItemSerials(int tagSystem, int staging, int rnObject)
{
    fExecSQL(QStringLiteral("DELETE FROM Tbl_Clr_TempSerialObject WHERE Company = ? AND UserID = ? AND "
                            "TagSystem = ? AND RefDRecNo = ? AND RNObject IS DISTINCT FROM ?"),
             {Session.CompanyCode, Session.UserCode, tagSystem, staging, rnObject});
}

void pClrFetchRowSerials(int staging, int rnObject, int rnCellar, int indexDoc, int recNoAdvert,
                         int statusForm)
{
    const int dRecNo =
        fSqlValue(QStringLiteral("SELECT DRecNo FROM Tbl_Clr_TempExportation WHERE AutoNumber = ?"),
                  {staging})
            .toInt();
    pExecSQL(QStringLiteral("SELECT Clr.SP_FetchSerial(?, ?, ?, ?, ?, ?, ?)"),
             {staging, dRecNo, rnObject, rnCellar, indexDoc, recNoAdvert, statusForm});
}

QList<qlonglong> fClrUnusedCounters(qlonglong start, int rnObject, const QString &fixed, qlonglong count)
{
    QSqlQuery q = fOpenQuery(
        QStringLiteral("SELECT n FROM generate_series(1, ?::bigint - 1) n WHERE NOT EXISTS (SELECT 1 FROM "
                       "Tbl_Clr_SerialObject s WHERE s.Company = ? AND s.TagSystem = 1 AND s.RNObject = ? "
                       "AND s.SerialFix = ? AND s.SerialCounter = n) ORDER BY n LIMIT ?"),
        {start, Session.CompanyCode, rnObject, fixed, count});
    QList<qlonglong> counters;
    while (q.next())
        counters << q.value(0).toLongLong();
    return counters;
}

void pClrDropRowSerials(int tagSystem, int staging)
{
    pExecSQL(QStringLiteral("DELETE FROM Tbl_Clr_TempSerialObject WHERE Company = ? AND UserID = ? AND "
                            "TagSystem = ? AND RefDRecNo = ?"),
             {Session.CompanyCode, Session.UserCode, tagSystem, staging});
}

void pClrAddRowSerials(int tagSystem, int structure, int rnObject, int staging, const QString &fixed,
                       const QList<qlonglong> &counters)
{
    QStringList texts;
    for (qlonglong n : counters)
        texts << QString::number(n);
    pExecSQL(
        QStringLiteral("INSERT INTO Tbl_Clr_TempSerialObject (Company, UserID, RowID, TagSystem, "
                       "RNSerialBarcode, RNObject, RefDRecNo, SerialFix, SerialCounter, Selected) SELECT ?, "
                       "?, 0, ?, ?, ?, ?, ?, n, 1 FROM unnest(?::bigint[]) n"),
        {Session.CompanyCode, Session.UserCode, tagSystem, structure, rnObject, staging, fixed,
         QStringLiteral("{%1}").arg(texts.join(u','))});
}

bool fClrSerialsOffStructure(int tagSystem, int staging)
{
    return !fSqlIsEmpty(
        QStringLiteral(
            "SELECT 1 FROM Tbl_Clr_TempSerialObject t WHERE t.Company = ? AND t.UserID = ? AND t.TagSystem = "
            "? "
            "AND t.RefDRecNo = ? AND t.RNSerialBarcode IS NOT NULL AND length(t.SerialFix) + CASE WHEN "
            "t.SerialCounter = 0 THEN 0 ELSE greatest(coalesce((SELECT d.lenComponents FROM "
            "Tbl_Clr_DefineSerialBarcodeDetail d WHERE d.RefId = t.RNSerialBarcode AND d.IdComponents = 12), "
            "0), "
            "length(t.SerialCounter::text)) END <> (SELECT coalesce(sum(d.lenComponents), 0) FROM "
            "Tbl_Clr_DefineSerialBarcodeDetail d WHERE d.RefId = t.RNSerialBarcode)"),
        {Session.CompanyCode, Session.UserCode, tagSystem, staging});
}

void pClrDropUntickedSerials(int tagSystem, int staging, int rnObject)
{
    fExecSQL(QStringLiteral("DELETE FROM Tbl_Clr_TempSerialObject WHERE Company = ? AND UserID = ? AND "
                            "TagSystem = ? AND RefDRecNo = ? AND RNObject = ? AND Selected <> 1"),
             {Session.CompanyCode, Session.UserCode, tagSystem, staging, rnObject});
}

void pClrDropSerial(const QVariant &serial)
{
    fExecSQL(QStringLiteral("DELETE FROM Tbl_Clr_TempSerialObject WHERE AutoNumber = ? AND UserID = ?"),
             {serial, Session.UserCode});
}

void pClrToggleSerial(const QVariant &serial)
{
    fExecSQL(
        QStringLiteral("UPDATE Tbl_Clr_TempSerialObject SET Selected = 1 - Selected WHERE AutoNumber = ? "
                       "AND UserID = ?"),
        {serial, Session.UserCode});
}
