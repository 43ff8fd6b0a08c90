#include "documents/Unit_Clr_CellarDocumentHeaderData.h"

#include "Unit_Clr_Functions.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "documents/Unit_Clr_CellarDocumentsData.h"
#include "documents/Unit_Clr_DocumentLayout.h"

#include <QSqlQuery>

namespace {
constexpr int ClrHeadWarehouseSystem = 2500;

// A consignment warehouse or one its own server owns: the warehouses other parties' goods, or a branch's,
// are kept in.
QString fClrHeadSpecialCellar(const QString &prefix)
{
    return QStringLiteral("(%1IsAmani = 1 OR %1ServerCodeOwner::text = %1CodeCellar)").arg(prefix);
}

std::optional<IdName> fClrHeadFirstIdName(const QString &sql, const QVariantList &values)
{
    QSqlQuery q = fOpenQuery(sql, values);
    if (!q.next()) return std::nullopt;
    return IdName{q.value(0).toInt(), q.value(1).toString()};
}
} // namespace

SqlStatement fClrHeadList(int kind, const QString &fiscalYear, const QString &condition,
                          const QVariantList &conditionValues)
{
    const QString list =
        QStringLiteral("SELECT * FROM Clr.SP_SQLHeadDocument(?, ?, string_to_array(?, ',')::integer[], ?)");
    QString users = fViewableUsers(ClrHeadWarehouseSystem);
    users.remove(u'(').remove(u')').remove(u' ');
    const QVariantList values{kind, fiscalYear.isEmpty() ? Session.FiscalYearStart : fiscalYear, users,
                              Session.CompanyCode};
    if (condition.trimmed().isEmpty()) return {list, values};
    return {QStringLiteral("SELECT * FROM (%1) h WHERE ")
                .arg(list)
                .append(fClrDocumentFilterExists(QStringLiteral("h.RecNo"), condition)),
            values + QVariantList{Session.CompanyCode} + conditionValues};
}

QString fClrDocumentFilterExists(const QString &recNo, const QString &condition)
{
    return QStringLiteral(
               "EXISTS (SELECT 1 FROM Tbl_Clr_HeadDocument t LEFT JOIN Tbl_Clr_DetailDocument d ON d.Company "
               "= "
               "t.Company AND d.RefRecNo = t.RecNo "
               "LEFT JOIN Tbl_Clr_CellarKind k ON k.Company = t.Company AND k.RefCellar = t.RNCellar "
               "LEFT JOIN Tbl_Clr_InfoCarry c ON c.Company = t.Company AND c.IndexType = 1 AND c.RefRecNo = "
               "t.RecNo "
               "LEFT JOIN Clr.Tbl_DetailWeight w ON w.Company = d.Company AND w.DRecNo = d.RefWeight "
               "LEFT JOIN Clr.Tbl_HeadWeight wh ON wh.Company = w.Company AND wh.RecNo = w.RefRecNo "
               "WHERE t.Company = ? AND t.RecNo = %1 AND (%2))")
        .arg(recNo, condition.trimmed());
}

QString fClrFilterBarcodesSource()
{
    return QStringLiteral("(SELECT b.RecNo, b.BarCode, o.NameObject, b.Company FROM "
                          "Tbl_Clr_ObjectBarCode b JOIN Tbl_Clr_DefineObject o ON o.Company = "
                          "b.Company AND o.RecNo = b.RNObject) AS x");
}

QString fClrCellarKindTerm(int kind, const QString &prefix)
{
    if (kind == 1085 || kind == 1006) return QStringLiteral(" AND ") + fClrHeadSpecialCellar(prefix);
    if (kind == 1007 || kind == 1126 || kind == 1001) return {};
    return QStringLiteral(" AND %1IsAmani = 0").arg(prefix);
}

QString fClrCounterpartCellarTerm(int kind, int rnCellar, const QString &keyColumn, QVariantList &values)
{
    if (kind != 1126 && kind != 1007) return {};
    values << Session.CompanyCode << Session.CompanyCode << rnCellar;
    return QStringLiteral(
               " AND (%1 IN (SELECT RecNo FROM Tbl_Clr_DefineCellar WHERE Company = ? AND %2)) = "
               "coalesce((SELECT %2 FROM Tbl_Clr_DefineCellar WHERE Company = ? AND RecNo = ?), false)")
        .arg(keyColumn, fClrHeadSpecialCellar(QString()));
}

int fClrFirstViewedCellar(const QString &kindCellar)
{
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT RecNo FROM Clr.Fun_UserCellars('ViewDocument') "
                                  "WHERE Clr.Fun_CellarInKinds(?, RecNo, ?) ORDER BY CodeCellar LIMIT 1"),
                   {Session.CompanyCode, kindCellar});
    return q.next() ? q.value(0).toInt() : 0;
}

bool fClrMayIssueIn(int rnCellar)
{
    return !fSqlIsEmpty(
        QStringLiteral("SELECT 1 FROM Clr.Fun_UserCellars('InsertDocument') c WHERE c.RecNo = ?"),
        {rnCellar});
}

QString fClrCellarKindNames(const QString &kindCellar)
{
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT string_agg(NameKind, '، ' ORDER BY CodeKind) FROM "
                                            "Tbl_Clr_DefineCellarKind WHERE Company = ? AND "
                                            "Clr.Fun_CellarCodeListed(?, CodeKind)"),
                             {Session.CompanyCode, kindCellar});
    return q.next() ? q.value(0).toString() : QString();
}

std::optional<ClrCellarOfCode> fClrCellarOfCode(const QString &code, const QString &kindCellar)
{
    QSqlQuery q = fOpenQuery(
        QStringLiteral("SELECT Clr.Fun_CellarInKinds(c.Company, c.RecNo, ?), "
                       "EXISTS (SELECT 1 FROM Clr.Fun_UserCellars('ViewDocument') u WHERE u.RecNo = c.RecNo) "
                       "FROM Tbl_Clr_DefineCellar c WHERE c.Company = ? AND c.CodeCellar = ?"),
        {kindCellar, Session.CompanyCode, code});
    if (!q.next()) return std::nullopt;
    return ClrCellarOfCode{q.value(0).toBool(), q.value(1).toBool()};
}

std::optional<IdName> fClrDocumentCellar(int kind, const QString &code, const QString &kindCellar)
{
    return fClrHeadFirstIdName(
        QStringLiteral("SELECT c.RecNo, c.NameCellar FROM Clr.Fun_UserCellars('ViewDocument') u "
                       "JOIN Tbl_Clr_DefineCellar c ON c.Company = ? AND c.RecNo = u.RecNo "
                       "WHERE c.CodeCellar = ? AND Clr.Fun_CellarInKinds(c.Company, c.RecNo, ?)") +
            fClrCellarKindTerm(kind, QStringLiteral("c.")),
        {Session.CompanyCode, code, kindCellar});
}

IdNames fClrCounterpartsOfCode(int kind, const ClrKindSettings &settings, const QString &code, int rnCellar)
{
    QString sql =
        settings.Cellar
            ? QStringLiteral(
                  "SELECT f.RecNo, f.NameFormal FROM View_Acc_ListFormal f JOIN Tbl_Clr_DefineCellar c "
                  "ON c.Company = f.Company AND c.RecNo = f.RecNo "
                  "WHERE f.Company = ? AND f.Active = 1 AND f.StateFormal = 9 AND c.CodeCellar = ? "
                  "AND Clr.Fun_CellarInKinds(f.Company, f.RecNo, ?)")
            : QStringLiteral("SELECT f.RecNo, f.NameFormal FROM View_Acc_ListFormal f WHERE f.Company = ? "
                             "AND f.Active = 1 AND f.vCodeFormal = ? "
                             "AND f.StateFormal::text = ANY (string_to_array(?, ','))");
    QVariantList values{Session.CompanyCode, code,
                        settings.Cellar ? settings.StateFormal : fCodeList(settings.StateFormal).join(u',')};
    if (settings.Cellar) {
        sql += QStringLiteral(" AND f.RecNo <> ?");
        values << rnCellar;
        sql += fClrCounterpartCellarTerm(kind, rnCellar, QStringLiteral("f.RecNo"), values);
    }
    return fIdNames(sql, values);
}

std::optional<IdName> fClrCostCenterOfCode(const QString &code)
{
    return fClrHeadFirstIdName(QStringLiteral("SELECT RecNo, NameCostCenter FROM Tbl_Acc_DefineCostCenter "
                                              "WHERE Company = ? AND CodeCostCenter = ? AND Active = 1"),
                               {Session.CompanyCode, code});
}

std::optional<IdName> fClrProjectOfCode(const QString &code)
{
    return fClrHeadFirstIdName(QStringLiteral("SELECT RecNo, NameProject FROM Tbl_Acc_DefineProject "
                                              "WHERE Company = ? AND CodeProject = ? AND Active = 1"),
                               {Session.CompanyCode, code});
}

QString fClrIssueCellarsTerm(int kind, const QString &kindCellar, QVariantList &values)
{
    QString term = fUserCellarsCondition(QStringLiteral("InsertDocument"), values);
    term += fClrCellarKindTerm(kind, QString()) + QStringLiteral(" AND Active = 1");
    term += QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM Tbl_Clr_HeadDocument e WHERE e.Company = ? AND "
                           "e.RNCellar = RecNo AND e.IndexDocument = 1160 AND e.FiscalYear = ?)");
    values << Session.CompanyCode << Session.FiscalYearStart;
    term += QStringLiteral(" AND Clr.Fun_CellarInKinds(Company, RecNo, ?)");
    values << kindCellar;
    return term;
}

QString fClrCounterpartCellarsTerm(int kind, int rnCellar, const QString &stateFormal, QVariantList &values)
{
    values << rnCellar << stateFormal;
    return QStringLiteral(" AND Active = 1 AND RecNo <> ? AND Clr.Fun_CellarInKinds(Company, RecNo, ?)") +
           fClrCounterpartCellarTerm(kind, rnCellar, QStringLiteral("RecNo"), values);
}

QString fClrStoredState(int recNo)
{
    return fSqlValue(
        QStringLiteral("SELECT IndexState FROM Tbl_Clr_HeadDocument WHERE Company = ? AND RecNo = ?"),
        {Session.CompanyCode, recNo});
}

QString fClrDocumentYear(int recNo, int kind)
{
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT FiscalYear FROM Tbl_Clr_HeadDocument WHERE Company = ? "
                                            "AND RecNo = ? AND IndexDocument = ?"),
                             {Session.CompanyCode, recNo, kind});
    return q.next() ? q.value(0).toString() : QString();
}

SqlStatement fClrActiveTreaties()
{
    return {QStringLiteral("SELECT RecNo, DTreatyNo AS DocumentNo, DTreatyDate AS DocumentDate, Subject, "
                           "NameFormal, CodeFormal, IsGeneral FROM dbo.Fun_Buy_ActiveTreaties()"),
            {}};
}

QString fClrTreatySupplier(int treaty)
{
    if (treaty == 0) return {};
    return fSqlValue(
        QStringLiteral("SELECT CASE WHEN t.IsGeneral = 1 THEN '' ELSE f.CodeFormal END FROM "
                       "Tbl_Buy_DefineTreaty t LEFT JOIN View_Acc_ListFormal f ON f.Company = "
                       "t.Company AND f.RecNo = coalesce(t.RNPersona, t.RNCompany) WHERE t.Company "
                       "= ? AND t.RecNo = ?"),
        {Session.CompanyCode, treaty});
}

void pClrUpdateOpeningDocuments(const QString &fiscalYear, const QList<int> &documents, bool formal,
                                bool costCenter, bool project, bool deleting)
{
    pExecSQL(QStringLiteral("SELECT dbo.SP_Clr_UpdateingStartYearDocument(?, ?::integer[], ?, ?, ?, ?)"),
             {fiscalYear, fSqlIntArray(documents), formal, costCenter, project, deleting ? 1 : 0});
}

QString fClrCarriersCondition()
{
    return QStringLiteral(" And StateFormal = 3");
}
