#include "reports/Unit_Clr_CardexPriceData.h"

#include "Unit_Clr_Settings.h"
#include "data/Session.h"

namespace CardexPriceData {
bool fHasSerials()
{
    return !fSqlValue(QStringLiteral("SELECT SerialObject FROM Clr.Fun_CardexSerials(NULL, NULL, 1)"))
                .isEmpty();
}

int fRowDocument(int row)
{
    return fSqlValue(QStringLiteral("SELECT RefRecNo FROM Tbl_Clr_DetailDocument WHERE Company = ? "
                                    "AND DRecNo = ?"),
                     {Session.CompanyCode, row})
        .toInt();
}

QSqlQuery fItemByCode(const QString &code)
{
    return fOpenQuery(
        QStringLiteral(
            "SELECT o.RecNo, o.NameObject, coalesce(o.StylePrice, 0), coalesce(o.RNSecScruple, 0), "
            "(SELECT k.NameKind FROM Tbl_Clr_DefineCellarKind k WHERE k.Company = o.Company AND "
            "k.CodeKind = left(o.CodeObject, ?) LIMIT 1), CASE o.StylePrice WHEN 1 THEN 'ميانگين موزون "
            "متحرک' WHEN 2 THEN 'FIFO' WHEN 3 THEN 'شناسايي ويژه' END FROM Tbl_Clr_DefineObject o WHERE "
            "o.Company = ? AND o.CodeObject = ?"),
        {ClrSession.ClrLenKind, Session.CompanyCode, code});
}

QSqlQuery fCellarByCode(const QString &code)
{
    return fOpenQuery(
        QStringLiteral("SELECT c.RecNo, c.NameCellar, (SELECT string_agg(k.NameKind, '، ' ORDER BY "
                       "k.CodeKind) FROM Tbl_Clr_CellarKind x JOIN Tbl_Clr_DefineCellarKind k ON "
                       "k.Company = x.Company AND k.RecNo = x.RefKind WHERE x.Company = c.Company AND "
                       "x.RefCellar = c.RecNo) FROM Tbl_Clr_DefineCellar c WHERE c.Company = ? AND "
                       "c.CodeCellar = ?"),
        {Session.CompanyCode, code});
}

QSqlQuery fPhysicalPlace(int place)
{
    return fOpenQuery(QStringLiteral("SELECT CodePhysical, NamePhysical FROM Tbl_Clr_PhysicalPlace "
                                     "WHERE Company = ? AND RecNo = ?"),
                      {Session.CompanyCode, place});
}

QString fItemCode(int item)
{
    return fSqlValue(QStringLiteral("SELECT CodeObject FROM Tbl_Clr_DefineObject WHERE Company = ? "
                                    "AND RecNo = ?"),
                     {Session.CompanyCode, item});
}

QString fCellarCode(int cellar)
{
    return fSqlValue(QStringLiteral("SELECT CodeCellar FROM Tbl_Clr_DefineCellar WHERE Company = ? "
                                    "AND RecNo = ?"),
                     {Session.CompanyCode, cellar});
}

QSqlQuery fItemUnits(int item)
{
    return fOpenQuery(
        QStringLiteral("SELECT (SELECT s.NameScruple FROM Tbl_Clr_DefineScruple s WHERE s.Company = "
                       "o.Company AND s.RecNo = o.RNScruple), (SELECT s.NameScruple FROM "
                       "Tbl_Clr_DefineScruple s WHERE s.Company = o.Company AND s.RecNo = o.RNSecScruple) "
                       "FROM Tbl_Clr_DefineObject o WHERE o.Company = ? AND o.RecNo = ?"),
        {Session.CompanyCode, item});
}

SqlStatement fCellarList()
{
    return {QStringLiteral("SELECT CodeCellar, NameCellar FROM Clr.Fun_UserCellars('ViewDocument')"), {}};
}

SqlStatement fObjectList(int cellar, int physical)
{
    return {QStringLiteral(
                "SELECT b.BarCode, o.TechnicalSpecs, o.CodeObject, o.NameObject, o.LatinNameObject FROM "
                "Tbl_Clr_DefineObject o LEFT JOIN Tbl_Clr_ObjectBarCode b ON b.Company = o.Company AND "
                "b.RNObject = "
                "o.RecNo WHERE o.Company = ? AND EXISTS (SELECT 1 FROM Tbl_Clr_DetailDocument d WHERE "
                "d.Company = "
                "o.Company AND d.RNObject = o.RecNo AND d.DFiscalYear = ? AND d.DIndexDocument NOT IN (1162, "
                "1163) "
                "AND (? = 0 OR d.DRNCellar = ?) AND (? = 0 OR d.RNPhysical = ?)) ORDER BY o.CodeObject, "
                "b.BarCode"),
            {Session.CompanyCode, Session.FiscalYearStart, cellar, cellar, physical, physical}};
}

SqlStatement fPhysicalList(int cellar)
{
    return {
        QStringLiteral(
            "SELECT p.RecNo AS RNPhysical, p.CodePhysical, p.NamePhysical FROM Tbl_Clr_PhysicalPlace p WHERE "
            "p.Company = ? AND p.RNCellar = ? AND EXISTS (SELECT 1 FROM Tbl_Clr_PhysicalPlaceObject x WHERE "
            "x.Company = p.Company AND x.RNPhysical = p.RecNo) ORDER BY p.CodePhysical"),
        {Session.CompanyCode, cellar}};
}

SqlStatement fMoneyCard(int item, int cellar, const QString &start, const QString &end, bool opening,
                        bool closing, bool valuta, bool analysis, bool layers, const QString &serial,
                        bool rowSerials)
{
    SqlStatement card{QStringLiteral("SELECT * FROM Clr.Fun_CardexPrice(?, ?, ?, ?, ?, ?, NULL, ?, ?, ?, ?)"),
                      {item, cellar, start, end, opening, closing, valuta, analysis, layers, serial}};
    if (!rowSerials) return card;
    // The serial of each line's document row (a layer row has none).
    card.values << item;
    card.sql =
        QStringLiteral("SELECT c.*, s.SerialObject FROM (%1) c LEFT JOIN Clr.Fun_CardexRowSerials(?) s "
                       "ON s.DRecNo = c.DRecNo")
            .arg(card.sql);
    return card;
}

SqlStatement fValueCard(int item, int cellar, int physical, const QString &start, const QString &end,
                        bool opening, bool closing, const QString &serial)
{
    return {QStringLiteral("SELECT * FROM Clr.Fun_CardexValue(?, ?, ?, ?, ?, ?, ?, ?)"),
            {item, cellar, physical, start, end, opening, closing, serial}};
}

SqlStatement fTotals(int item, int cellar, int physical, const QString &start, const QString &end, bool money,
                     const QString &serial, bool opening, bool closing)
{
    return {QStringLiteral("SELECT * FROM Clr.Fun_CardexTotals(?, ?, ?, ?, ?, ?, ?, NULL, ?, ?)"),
            {item, cellar, physical, start, end, money, serial, opening, closing}};
}

int fRoundCandidates(const SqlStatement &card)
{
    return fSqlValue(QStringLiteral("SELECT count(*) FROM (%1) c WHERE coalesce(c.StockPri, 0) = 0 "
                                    "AND coalesce(c.StockPriTot, 0) <> 0")
                         .arg(card.sql),
                     card.values)
        .toInt();
}

QSqlQuery fRound(int item, int cellar, const QString &start, const QString &end)
{
    return fOpenQuery(QStringLiteral("SELECT DocumentNo, DocumentDate, TotBefore::text, TotAfter::text FROM "
                                     "Clr.SP_CardexRound(?, ?, ?, ?)"),
                      {item, cellar, start, end});
}

SqlStatement fProof(int item, int cellar, const QString &start, const QString &end, const QVariant &row)
{
    const QVariantList card{item, cellar, start, end};
    return {
        QStringLiteral(
            "SELECT k.AutoNumber, k.DocumentNo, k.DocumentDate, k.NameKind, k.ImportPriValue, "
            "k.ImportPriTot, "
            "k.ExportPriValue, k.ExportPriTot, p.DocumentNo AS ProofDocumentNo, p.DocumentDate AS "
            "ProofDocumentDate, "
            "p.PriceDate AS ProofPriceDate, p.ImpValue, p.ImpTot, p.ExpValue, p.ExpTot, p.Rate, p.Num, "
            "p.Now, "
            "p.Before, "
            "p.Repair, p.CaptionRepair, ?::text AS NameObject FROM Clr.Fun_CardexPrice(?, ?, ?, ?, ?, ?) k "
            "JOIN Clr.Fun_ProofPrice(?, ?, ?, ?, ?) p ON true WHERE k.AutoNumber < ? ORDER BY k.AutoNumber"),
        card + QVariantList{true, true} + card + QVariantList{row, row}};
}

int fRowCount(const SqlStatement &statement)
{
    return fSqlValue(QStringLiteral("SELECT count(*) FROM (%1) q").arg(statement.sql), statement.values)
        .toInt();
}

SqlStatement fSerials(int item)
{
    return {QStringLiteral("SELECT * FROM Clr.Fun_CardexSerials(?)"), {item}};
}

bool fSerialExists(int item, const QString &serial)
{
    return fSqlValue(QStringLiteral("SELECT count(*) FROM Clr.Fun_CardexSerials(?) WHERE SerialObject = ?"),
                     {item, serial})
               .toInt() > 0;
}

SqlStatement fReserved(int item, int cellar, const QString &start, const QString &end, const QString &serial)
{
    return {QStringLiteral("SELECT * FROM Clr.Fun_CardexReserved(?, ?, ?, ?, ?)"),
            {item, cellar, start, end, serial}};
}

QSqlQuery fReservedTotals(const SqlStatement &reserved, const QString &left)
{
    return fOpenQuery(QStringLiteral("SELECT trim_scale(?::numeric), trim_scale(coalesce(sum(r.RsvExtant), "
                                     "0)), trim_scale(?::numeric - coalesce(sum(r.RsvExtant), 0)) FROM "
                                     "(%1) r")
                          .arg(reserved.sql),
                      QVariantList{left, left} + reserved.values);
}

SqlStatement fPrintRows(const SqlStatement &card, const QVariantList &heads)
{
    return {QStringLiteral("SELECT c.*, ?::text AS CodeObject, ?::text AS NameObject, ?::text AS StartDate, "
                           "?::text AS EndDate, ?::text AS HeadNameCellar, ?::text AS PriScruple, ?::text AS "
                           "ForScruple FROM (%1) c")
                .arg(card.sql),
            heads + card.values};
}
} // namespace CardexPriceData
