#include "Unit_Clr_Functions.h"

#include "Unit_Clr_Settings.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MultiList.h"
#include "forms/Unit_MyMsgDialog.h"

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

QString fCellarsEmptyReason()
{
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT EXISTS (SELECT 1 FROM Tbl_Clr_DefineCellar WHERE Company = ?), "
                                  "EXISTS (SELECT 1 FROM Clr.Fun_UserCellars('Any', ?))"),
                   {Session.CompanyCode, Session.CompanyCode});
    if (!q.next()) return {};
    // Said to users of every module (a sales clerk picking a sale's warehouse, a planner his production
    // warehouse, cannot open the warehouse window): what is lacking, where it is given, and by whom.
    if (!q.value(0).toBool())
        return QStringLiteral(
            "انباری تعریف نشده است؛ انبارها در «انبار و حسابداري انبار» → «انبار» → «انبار» "
            "تعریف می شوند: اگر این پنجره در دسترس شما نیست، از مدیر سیستم بخواهید آن را "
            "تعریف کند.");
    if (!q.value(1).toBool())
        return QStringLiteral(
            "شما به هیچ انباری دسترسی ندارید؛ این دسترسی در «انبار و حسابداري انبار» → «انبار» "
            "→ «انبار» با «حقوق دسترسي» داده می شود: از مدیر سیستم بخواهید آن را به شما "
            "بدهد.");
    return {};
}

int fCellarByCode(const QString &code, const QString &right)
{
    try {
        QSqlQuery q =
            fOpenQuery(QStringLiteral("SELECT Clr.SP_RequireCellarRight(c.RecNo, ?) FROM "
                                      "Tbl_Clr_DefineCellar c WHERE c.Company = ? AND c.CodeCellar = ?"),
                       {right, Session.CompanyCode, code.trimmed()});
        if (q.next()) return q.value(0).toInt();
        pMsgInvalid(QStringLiteral("کد انبار"));
    } catch (const SqlError &e) {
        pMsgServerRefusal(e);
    }
    return 0;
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

int fItemPickColumns(TForm_MultiList &list, bool withKind)
{
    const bool specials = fClrObjectSpecial();
    list.ColumnClear();
    list.ColumnAdd(QStringLiteral("CodeObject"), QStringLiteral("کد کالا"), QStringLiteral("95"),
                   QStringLiteral("Char"), QStringLiteral("edNone"), QStringLiteral("100"));
    list.ColumnAdd(QStringLiteral("TechnicalSpecs"), QStringLiteral("کد فنی کالا"), QStringLiteral("95"),
                   QStringLiteral("Char"), QStringLiteral("edNone"), QStringLiteral("100"));
    list.ColumnAdd(QStringLiteral("NameObject"), QStringLiteral("عنوان کالا"), QStringLiteral("258"),
                   QStringLiteral("Char"), QStringLiteral("edNone"), QStringLiteral("2000"));
    if (withKind)
        list.ColumnAdd(QStringLiteral("NameKind"), QStringLiteral("نوع موجودی"), QStringLiteral("150"),
                       QStringLiteral("Char"), QStringLiteral("edNone"), QStringLiteral("300"));
    if (specials)
        list.ColumnAdd(QStringLiteral("DesObject"), QStringLiteral("ویژگی ها"), QStringLiteral("258"),
                       QStringLiteral("Char"), QStringLiteral("edNone"), QStringLiteral("2000"));
    return specials ? 770 : 500;
}
