#include "Unit_Clr_FunctionsData.h"

#include "Unit_Clr_Settings.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"

#include <QSqlQuery>

QString fClrActiveRowsCondition()
{
    return QStringLiteral(" AND Active = 1");
}

QString fClrCounterpartsCondition()
{
    return QStringLiteral(" And StateFormal IN (2,3,4,5,9)");
}

QString fClrCellarPlacesCondition()
{
    return QStringLiteral(" AND RNCellar = ?");
}

QString fUserCellarsCondition(const QString &right, QVariantList &values)
{
    // The company counts only for the installation's role; a user's role is kept to its own by the server.
    values << right << Session.CompanyCode;
    return QStringLiteral(" AND RecNo IN (SELECT u.RecNo FROM Clr.Fun_UserCellars(?, ?) u)");
}

ClrCellarsPresence fClrCellarsPresence()
{
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT EXISTS (SELECT 1 FROM Tbl_Clr_DefineCellar WHERE Company = ?), "
                                  "EXISTS (SELECT 1 FROM Clr.Fun_UserCellars('Any', ?))"),
                   {Session.CompanyCode, Session.CompanyCode});
    if (!q.next()) return {true, true};
    return {q.value(0).toBool(), q.value(1).toBool()};
}

std::optional<int> fClrCellarWithRight(const QString &code, const QString &right)
{
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT Clr.SP_RequireCellarRight(c.RecNo, ?) FROM "
                                  "Tbl_Clr_DefineCellar c WHERE c.Company = ? AND c.CodeCellar = ?"),
                   {right, Session.CompanyCode, code.trimmed()});
    if (!q.next()) return std::nullopt;
    return q.value(0).toInt();
}

QString fPhysicalPlaceFilter(const QString &field, const QString &cellarCode, QVariantList &values)
{
    if (cellarCode.isEmpty()) return {};
    values << Session.CompanyCode << ClrSession.ClrLenCellar << cellarCode;
    return QStringLiteral(
               " AND %1 IN (SELECT po.RNObject FROM Tbl_Clr_PhysicalPlaceObject po "
               "JOIN Tbl_Clr_PhysicalPlace p ON p.Company = po.Company AND p.RecNo = po.RNPhysical "
               "WHERE po.Company = ? AND substr(p.CodePhysical, 1, ?) = ?)")
        .arg(field);
}

QString fPhysicalPlaceRecNoFilter(const QString &field, const QString &place, QVariantList &values)
{
    bool number = true;
    const int key = place.isEmpty() ? 0 : place.toInt(&number);
    if (!number) return {};
    if (Session.ModuleFlags.UpdateReplication) {
        values << Session.CompanyCode << key;
        return QStringLiteral(" AND %1 IN (SELECT po.RNObject FROM Tbl_Clr_PhysicalPlaceObject po "
                              "WHERE po.Company = ? AND po.RNPhysical = ?)")
            .arg(field);
    }
    values << ClrSession.ClrLenCellar << Session.CompanyCode << key;
    return QStringLiteral(
               " AND %1 IN (SELECT po.RNObject FROM Tbl_Clr_PhysicalPlaceObject po "
               "JOIN Tbl_Clr_PhysicalPlace p ON p.Company = po.Company AND p.RecNo = po.RNPhysical "
               "JOIN Tbl_Clr_PhysicalPlace t ON t.Company = p.Company AND substr(p.CodePhysical, 1, ?) = "
               "t.CodePhysical WHERE po.Company = ? AND t.RecNo = ?)")
        .arg(field);
}

QString fDocumentKindName(int kind)
{
    return fSqlValue(QStringLiteral("SELECT coalesce((SELECT NameKind FROM Tbl_Clr_SetupDocuments "
                                    "WHERE Company = ? AND IndexKind = ?), (SELECT FormName FROM "
                                    "Sal.Tbl_DefineForm WHERE Company = ? AND IndexKind = ? LIMIT 1), '')"),
                     {Session.CompanyCode, kind, Session.CompanyCode, kind});
}

bool fHasClosingDocument(int rnCellar)
{
    if (rnCellar == 0) return false;
    return !fSqlIsEmpty(QStringLiteral("SELECT 1 FROM Tbl_Clr_HeadDocument WHERE Company = ? AND "
                                       "IndexDocument = 1160 AND RNCellar = ? AND FiscalYear = ? LIMIT 1"),
                        {Session.CompanyCode, rnCellar, Session.FiscalYearStart});
}

int fFirstPhysicalPlace(int rnCellar)
{
    return fSqlValue(QStringLiteral("SELECT coalesce((SELECT RecNo FROM Tbl_Clr_PhysicalPlace WHERE "
                                    "Company = ? AND RNCellar = ? AND RNChild = 0 LIMIT 1), 0)"),
                     {Session.CompanyCode, rnCellar})
        .toInt();
}

bool fClrObjectSpecial()
{
    return fSqlValue(QStringLiteral("SELECT coalesce(ClrObjectSpecial, 0) FROM Main.Tbl_SystemManager "
                                    "WHERE Company = ?"),
                     {Session.CompanyCode})
               .toInt() == 1;
}
