#include "formulas/Unit_Clr_FormulaData.h"

#include "data/Session.h"
#include "data/Unit_RecordVersion.h"
#include "documents/Unit_Clr_CellarDocumentsData.h"
#include "forms/Unit_Messages.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace FormulaData {
namespace {
const QString OrderRemaindersSql = QStringLiteral(
    "SELECT DRecNo, RequestNo AS DocumentNo, ConfirmedDate, KindOfService, RNObject, CodeObject, NameObject, "
    "TechnicalSpecs, RNScruple, NameScruple, MethodsCode, trim_scale(ConfirmedValue) AS Value, "
    "trim_scale(Debris) AS Debris, FilterIndex, NULL::text AS NameFormal, NULL::text AS NameCostCenter, "
    "NULL::text AS NameProject FROM dbo.Fun_Por_OrderRemainders(?, ?, ?, ?)");
const QString DocumentRemaindersSql = QStringLiteral(
    "SELECT DRecNo, DocumentNo, DocumentDate AS ConfirmedDate, 1 AS KindOfService, RNObject, CodeObject, "
    "NameObject, TechnicalSpecs, RNScruple, NameScruple, MethodsCode, trim_scale(Value) AS Value, "
    "NULL::numeric AS Debris, FilterIndex, NameFormal, NameCostCenter, NameProject "
    "FROM dbo.Fun_Por_DocumentRemainders(?, ?, ?, ?)");

// Every row of the query under its lower-case column names.
QList<QVariantMap> fNamedRows(const QString &sql, const QVariantList &values)
{
    QSqlQuery q = fOpenQuery(sql, values);
    QList<QVariantMap> rows;
    while (q.next()) {
        QVariantMap row;
        const QSqlRecord record = q.record();
        for (int i = 0; i < record.count(); ++i)
            row.insert(record.fieldName(i).toLower(), q.value(i));
        rows << row;
    }
    return rows;
}

int fInt(const PgResult &result)
{
    return result.rows() > 0 ? result.text(0, 0).toInt() : 0;
}
} // namespace

int fSaveFormula(const QVariantMap &formula, const QList<QVariantMap> &rows, const QVariant &version)
{
    return fInt(
        CellarDocumentsData::fCall(QStringLiteral("SELECT Clr.SP_SaveFormula(?::jsonb, ?::jsonb, ?, ?)"),
                                   {CellarDocumentsData::fJson(formula), CellarDocumentsData::fJson(rows),
                                    Session.CompanyCode, version}));
}

void pDeleteFormula(int recNo)
{
    CellarDocumentsData::fCall(QStringLiteral("SELECT Clr.SP_DeleteFormula(?, ?)"),
                               {recNo, Session.CompanyCode});
}

bool fFormulaUsed(int recNo)
{
    return fInt(CellarDocumentsData::fCall(
               QStringLiteral(
                   "SELECT count(*) FROM Clr.Tbl_DetailAutoDocument WHERE Company = ? AND RefFormula = ?"),
               {Session.CompanyCode, recNo})) > 0;
}

int fSaveSetting(const QVariantMap &setting, const QVariant &version)
{
    return fInt(
        CellarDocumentsData::fCall(QStringLiteral("SELECT Clr.SP_SaveDefineAutoDoc(?::jsonb, ?, ?)"),
                                   {CellarDocumentsData::fJson(setting), Session.CompanyCode, version}));
}

void pDeleteSetting(int recNo)
{
    CellarDocumentsData::fCall(QStringLiteral("SELECT Clr.SP_DeleteDefineAutoDoc(?, ?)"),
                               {recNo, Session.CompanyCode});
}

int fIssue(int setting, int base, const QVariantMap &header, const QList<QPair<int, int>> &formulas)
{
    QList<QVariantMap> chosen;
    for (const auto &[row, formula] : formulas)
        chosen << QVariantMap{{QStringLiteral("DRecNo"), row}, {QStringLiteral("RefFormula"), formula}};
    return fInt(CellarDocumentsData::fCall(
        QStringLiteral("SELECT Clr.SP_SaveAutoDocument(?, ?, ?::jsonb, ?::jsonb, ?)"),
        {setting, base, CellarDocumentsData::fJson(header), CellarDocumentsData::fJson(chosen),
         Session.CompanyCode}));
}

QString fIssueContractor(int invoice, const QList<QVariantMap> &products,
                         const QList<QVariantMap> &consumptions)
{
    const PgResult result = CellarDocumentsData::fCall(
        QStringLiteral("SELECT dbo.SP_Clr_SaveDocInCellar(?, ?::jsonb, ?::jsonb, ?)"),
        {invoice, CellarDocumentsData::fJson(products), CellarDocumentsData::fJson(consumptions),
         Session.CompanyCode});
    return result.rows() > 0 ? result.text(0, 0) : QString();
}

void pSaveMasterSemi(int master, const QList<QVariantMap> &rows, const QVariant &version)
{
    CellarDocumentsData::fCall(
        QStringLiteral("SELECT dbo.SP_Clr_SaveDefineMasterSemi(?, ?::jsonb, ?, ?::bigint)"),
        {master, CellarDocumentsData::fJson(rows), Session.CompanyCode, version});
}

bool fShowRefusal(const std::exception &error)
{
    if (const auto *refused = dynamic_cast<const CellarDocumentRefused *>(&error)) {
        pMsgError(refused->text);
        return true;
    }
    return false;
}
} // namespace FormulaData

KeyNames FormulaData::fSettingKinds()
{
    return fKeyNames(
        QStringLiteral("SELECT IndexKind, NameKind FROM Tbl_Clr_SetupDocuments "
                       "WHERE Company = ? AND IndexKind BETWEEN 1001 AND 1160 ORDER BY IndexKind"),
        {Session.CompanyCode});
}

SqlStatement FormulaData::fSettingRows()
{
    return {
        QStringLiteral(
            "SELECT a.*, x.NameKind AS AutoName, b.NameKind AS BaseName, a.RefAuto AS IndexAuto, "
            "a.RefBase AS IndexBase, CASE WHEN a.IndexFormula = 1 THEN 'ترکیب' ELSE 'تجزیه' END AS Formula, "
            "CASE WHEN a.IndexItems = 1 THEN 'از سند مبنا' ELSE 'از فرمول كالا' END AS Items, "
            "(CASE WHEN a.IndexDate = 1 THEN 'تاريخ سند مبنا' ELSE 'دستي' END) || CASE WHEN a.Num > 0 "
            "THEN '+' || a.Num WHEN a.Num < 0 THEN a.Num::text ELSE '' END AS Date, ") +
            fRecordVersionSql(QStringLiteral("clr.autodoc"), QStringLiteral("a.Company"),
                              {QStringLiteral("a.RecNo")}) +
            QStringLiteral(
                " FROM Tbl_Clr_DefineAutoDoc a "
                "LEFT JOIN Tbl_Clr_SetupDocuments x ON x.Company = a.Company AND x.IndexKind = a.RefAuto "
                "LEFT JOIN Tbl_Clr_SetupDocuments b ON b.Company = a.Company AND b.IndexKind = a.RefBase "
                "WHERE a.Company = ? ORDER BY a.RecNo"),
        {Session.CompanyCode}};
}

std::pair<int, QString> FormulaData::fItemByCode(const QString &code)
{
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT RecNo, NameObject FROM Tbl_Clr_DefineObject WHERE Company = ? AND "
                                  "CodeObject = ?"),
                   {Session.CompanyCode, code});
    return q.next() ? std::pair{q.value(0).toInt(), q.value(1).toString()} : std::pair{0, QString()};
}

SqlStatement FormulaData::fMasterRows()
{
    return {
        QStringLiteral("SELECT DISTINCT o.RecNo, o.CodeObject, o.NameObject FROM Tbl_Clr_DefineMasterSemi m "
                       "JOIN Tbl_Clr_DefineObject o ON o.Company = m.Company AND o.RecNo = m.RNGroups "
                       "WHERE m.Company = ? ORDER BY o.CodeObject"),
        {Session.CompanyCode}};
}

QList<FormulaData::MasterComponent> FormulaData::fMasterComponents(int master)
{
    QSqlQuery q = fOpenQuery(
        QStringLiteral("SELECT o.CodeObject, o.NameObject, trim_scale(m.Ratio), m.RNObject, "
                       "trim_scale(m.Overheadtime), trim_scale(m.Timewage) "
                       "FROM Tbl_Clr_DefineMasterSemi m JOIN Tbl_Clr_DefineObject o ON o.Company = "
                       "m.Company AND o.RecNo = m.RNObject WHERE m.Company = ? AND m.RNGroups = ? "
                       "ORDER BY m.RecNo"),
        {Session.CompanyCode, master});
    QList<MasterComponent> rows;
    while (q.next())
        rows.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3),
                     q.value(4).toString(), q.value(5).toString()});
    return rows;
}

SqlStatement FormulaData::fMasterPrintRows()
{
    return {QStringLiteral(
                "SELECT g.CodeObject AS MasterCode, g.NameObject AS MasterName, o.CodeObject, o.NameObject, "
                "m.Ratio, m.Overheadtime, m.Timewage FROM Tbl_Clr_DefineMasterSemi m "
                "JOIN Tbl_Clr_DefineObject g ON g.Company = m.Company AND g.RecNo = m.RNGroups "
                "JOIN Tbl_Clr_DefineObject o ON o.Company = m.Company AND o.RecNo = m.RNObject "
                "WHERE m.Company = ? ORDER BY g.CodeObject, m.RecNo"),
            {Session.CompanyCode}};
}

SqlStatement FormulaData::fMasterTypedRows(const QString &rows)
{
    return {QStringLiteral("SELECT x.r ->> 'CodeObject' AS CodeObject, x.r ->> 'NameObject' AS NameObject, "
                           "Clr.Fun_Number(x.r ->> 'Ratio') AS Ratio, Clr.Fun_Number(x.r ->> 'Overheadtime') "
                           "AS Overheadtime, Clr.Fun_Number(x.r ->> 'Timewage') AS Timewage "
                           "FROM jsonb_array_elements(?::jsonb) WITH ORDINALITY AS x(r, n) ORDER BY x.n"),
            {rows}};
}

SqlStatement FormulaData::fFormulaItems(int onlyWithFormulas, int type)
{
    return {
        QStringLiteral(
            "SELECT o.RecNo, o.CodeObject, o.NameObject, o.RNScruple, o.RNSecScruple, s.NameScruple, "
            "f.NameScruple AS NameSecondScruple, k.NameKind FROM Tbl_Clr_DefineObject o "
            "LEFT JOIN Tbl_Clr_DefineScruple s ON s.Company = o.Company AND s.RecNo = o.RNScruple "
            "LEFT JOIN Tbl_Clr_DefineScruple f ON f.Company = o.Company AND f.RecNo = o.RNSecScruple "
            "LEFT JOIN Tbl_Clr_DefineCellarKind k ON k.Company = o.Company AND k.CodeKind = "
            "left(o.CodeObject, "
            "coalesce((SELECT m.ClrLenKind FROM Main.Tbl_SystemManager m WHERE m.Company = o.Company), 0)) "
            "WHERE o.Company = ? AND (? = 0 OR EXISTS (SELECT 1 FROM Tbl_Clr_HeadFormulaObject h "
            "WHERE h.Company = o.Company AND h.RNObject = o.RecNo AND h.IndexType = ?)) ORDER BY "
            "o.CodeObject"),
        {Session.CompanyCode, onlyWithFormulas, type}};
}

SqlStatement FormulaData::fItemFormulas(int object, int type)
{
    return {
        QStringLiteral(
            "SELECT h.*, s.NameScruple, CASE WHEN h.Active = 0 THEN 'غیر فعال' ELSE 'فعال' END AS SActive, "
            "CASE WHEN h.IsBase = 1 THEN 'فرمول اصلي' ELSE '' END AS Base, ") +
            // Each formula with the version its editor's save sends back.
            fRecordVersionSql(QStringLiteral("clr.formula"), QStringLiteral("h.Company"),
                              {QStringLiteral("h.RecNo")}) +
            QStringLiteral(
                " FROM Tbl_Clr_HeadFormulaObject h "
                "LEFT JOIN Tbl_Clr_DefineScruple s ON s.Company = h.Company AND s.RecNo = h.RNScruple "
                "WHERE h.Company = ? AND h.RNObject = ? AND h.IndexType = ? ORDER BY h.Priority"),
        {Session.CompanyCode, object, type}};
}

SqlStatement FormulaData::fFormulaPrintRows(const QVariant &formula)
{
    return {QStringLiteral(
                "SELECT d.RNObject, o.CodeObject, o.NameObject, d.RNScruple, s.NameScruple, "
                "trim_scale(d.Cent) AS Cent, trim_scale(d.Value) AS Value FROM Tbl_Clr_DetailFormulaObject d "
                "JOIN Tbl_Clr_DefineObject o ON o.Company = d.Company AND o.RecNo = d.RNObject LEFT JOIN "
                "Tbl_Clr_DefineScruple s ON s.Company = d.Company AND s.RecNo = d.RNScruple WHERE "
                "d.Company = ? AND d.RefRecNo = ? ORDER BY d.Row, d.RecNo"),
            {Session.CompanyCode, formula}};
}

QList<FormulaData::FormulaLine> FormulaData::fFormulaTree(int type)
{
    QSqlQuery q = fOpenQuery(
        QStringLiteral(
            "SELECT h.RecNo, trim_scale(h.Value) || coalesce(s.NameScruple, '') || ' ' || o.NameObject, "
            "trim_scale(d.Value) || coalesce(ds.NameScruple, '') || ' ' || c.NameObject "
            "FROM Tbl_Clr_HeadFormulaObject h JOIN Tbl_Clr_DefineObject o ON o.Company = h.Company AND "
            "o.RecNo = h.RNObject LEFT JOIN Tbl_Clr_DefineScruple s ON s.Company = h.Company AND "
            "s.RecNo = h.RNScruple JOIN Tbl_Clr_DetailFormulaObject d ON d.Company = h.Company AND "
            "d.RefRecNo = h.RecNo JOIN Tbl_Clr_DefineObject c ON c.Company = d.Company AND c.RecNo = "
            "d.RNObject LEFT JOIN Tbl_Clr_DefineScruple ds ON ds.Company = d.Company AND ds.RecNo = "
            "d.RNScruple WHERE h.Company = ? AND h.IndexType = ? ORDER BY h.Priority, d.Row"),
        {Session.CompanyCode, type});
    QList<FormulaLine> lines;
    while (q.next())
        lines.append({q.value(0).toInt(), q.value(1).toString(), q.value(2).toString()});
    return lines;
}

QList<FormulaData::FormulaComponent> FormulaData::fFormulaComponents(int formula)
{
    QSqlQuery rows = fOpenQuery(
        QStringLiteral(
            "SELECT o.CodeObject, d.RNScruple, trim_scale(d.Cent), trim_scale(d.Value), d.IsBase "
            "FROM Tbl_Clr_DetailFormulaObject d JOIN Tbl_Clr_DefineObject o ON o.Company = d.Company "
            "AND o.RecNo = d.RNObject WHERE d.Company = ? AND d.RefRecNo = ? ORDER BY d.Row, d.RecNo"),
        {Session.CompanyCode, formula});
    QList<FormulaComponent> components;
    while (rows.next())
        components.append({rows.value(0).toString(), rows.value(1), rows.value(2).toString(),
                           rows.value(3).toString(), rows.value(4).toInt() == 1});
    return components;
}

bool FormulaData::fActiveFormulaItem(const QString &code, FormulaItem *item)
{
    QSqlQuery q = fOpenQuery(
        QStringLiteral(
            "SELECT o.RecNo, o.NameObject, o.RNScruple, s.NameScruple, o.RNSecScruple, f.NameScruple "
            "FROM Tbl_Clr_DefineObject o LEFT JOIN Tbl_Clr_DefineScruple s ON s.Company = o.Company AND "
            "s.RecNo = o.RNScruple LEFT JOIN Tbl_Clr_DefineScruple f ON f.Company = o.Company AND "
            "f.RecNo = o.RNSecScruple WHERE o.Company = ? AND o.CodeObject = ? AND o.Active = 1"),
        {Session.CompanyCode, code});
    if (!q.next()) return false;
    *item = {q.value(0), q.value(1).toString(), q.value(2), q.value(3).toString(),
             q.value(4), q.value(5).toString()};
    return true;
}

QList<QVariantMap> FormulaData::fOrderRemainders(const QString &date, int kind)
{
    return fNamedRows(OrderRemaindersSql, {Session.CompanyCode, Session.FiscalYearStart, date, kind});
}

QList<QVariantMap> FormulaData::fDocumentRemainders(const QString &date, int kind)
{
    return fNamedRows(DocumentRemaindersSql, {Session.CompanyCode, Session.FiscalYearStart, date, kind});
}

SqlStatement FormulaData::fPendingOrderRemainders(const QString &date, int kind)
{
    return {QStringLiteral("SELECT * FROM (%1) r WHERE r.Debris > 0").arg(OrderRemaindersSql),
            {Session.CompanyCode, Session.FiscalYearStart, date, kind}};
}

QList<QVariantMap> FormulaData::fRemainderMaterials(bool order, int kind, const QVariant &row)
{
    return fNamedRows(
        QStringLiteral("SELECT m.RNObject, o.CodeObject, o.NameObject, m.RNScruple, u.NameScruple, "
                       "trim_scale(m.Required) AS Required, trim_scale(m.Issued) AS Issued, "
                       "trim_scale(m.Debris) AS Debris, trim_scale(m.PriDebris) AS PriDebris, "
                       "trim_scale(m.ForDebris) AS ForDebris FROM %1 m "
                       "JOIN Tbl_Clr_DefineObject o ON o.Company = ? AND o.RecNo = m.RNObject "
                       "LEFT JOIN Tbl_Clr_DefineScruple u ON u.Company = o.Company AND u.RecNo = m.RNScruple "
                       "ORDER BY o.CodeObject")
            .arg(order ? QStringLiteral("dbo.Fun_Por_OrderMaterials(?, ?)")
                       : QStringLiteral("dbo.Fun_Por_DocumentMaterials(?, %1, ?)").arg(kind)),
        {Session.CompanyCode, row, Session.CompanyCode});
}

QSet<int> FormulaData::fPlacedItems(int cellar, const QList<int> &items)
{
    QSet<int> placed;
    QSqlQuery q = fOpenQuery(
        QStringLiteral(
            "SELECT DISTINCT po.RNObject FROM Tbl_Clr_PhysicalPlaceObject po JOIN Tbl_Clr_PhysicalPlace p "
            "ON p.Company = po.Company AND p.RecNo = po.RNPhysical "
            "WHERE po.Company = ? AND p.RNCellar = ? AND po.RNObject = ANY (?::integer[])"),
        {Session.CompanyCode, cellar, fSqlIntArray(items)});
    while (q.next())
        placed << q.value(0).toInt();
    return placed;
}
