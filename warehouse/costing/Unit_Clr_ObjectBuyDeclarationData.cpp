#include "costing/Unit_Clr_ObjectBuyDeclarationData.h"

#include "Unit_Clr_Settings.h"
#include "data/Session.h"
#include "data/Unit_RecordVersion.h"

#include <QJsonDocument>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {
QString fBuyDeclarationJson(const QJsonArray &rows)
{
    return QString::fromUtf8(QJsonDocument(rows).toJson(QJsonDocument::Compact));
}
} // namespace

SqlStatement fClrBuyDeclarationRows(const SqlStatement &filter)
{
    QString sql = QStringLiteral(
        "SELECT h.RecNo, h.Company, h.DocumentNo, h.DayNo, h.StartDate, h.FullDes, h.IndexStatus, "
        "h.RNValuta, "
        "v.NameValuta AS ValutaName, i.UserName AS IssuantName, s.UserName AS SeconderName, "
        "CASE h.IndexStatus WHEN 1 THEN 'موقت' WHEN 2 THEN 'تایید' WHEN 3 THEN 'ابطال' END AS Status, ");
    // Each declaration with the version its save sends back (fEditVersion).
    sql +=
        fRecordVersionSql(QStringLiteral("clr.buydeclaration"), QStringLiteral("h.Company"),
                          {QStringLiteral("h.RecNo")}) +
        QStringLiteral(" FROM Tbl_Clr_HeadObjectBuyDeclaration h JOIN Tbl_Main_DefineFiscalYear y ON "
                       "y.Company = h.Company AND y.RecNo = h.RNFiscalYear "
                       "LEFT JOIN Tbl_Acc_DefineValuta v ON v.Company = h.Company AND v.RecNo = h.RNValuta "
                       "LEFT JOIN Tbl_Main_DefineUser i ON i.Company = h.Company AND i.UserID = h.IssuantId "
                       "LEFT JOIN Tbl_Main_DefineUser s ON s.Company = h.Company AND s.UserID = h.SeconderId "
                       "WHERE h.Company = ? AND y.StartFiscalYear = ?");
    if (!filter.sql.trimmed().isEmpty())
        sql +=
            QStringLiteral(
                " AND h.RecNo IN (SELECT T20.RecNo FROM Tbl_Clr_HeadObjectBuyDeclaration T20 "
                "LEFT JOIN Tbl_Clr_DetailObjectBuyDeclaration T21 ON T21.Company = T20.Company AND "
                "T21.RefRecNo = T20.RecNo LEFT JOIN Tbl_Clr_DefineObject T22 ON T21.KindOfService = 1 AND "
                "T22.Company = T21.Company AND T22.RecNo = T21.RefObject LEFT JOIN Tbl_Clr_ObjectBarCode T23 "
                "ON T23.Company = T21.Company AND T23.RecNo = T21.RefBarCode WHERE T20.Company = h.Company "
                "AND T20.RNFiscalYear = h.RNFiscalYear AND (%1))")
                .arg(filter.sql.trimmed());
    return {sql + QStringLiteral(" ORDER BY h.DocumentNo"),
            QVariantList{Session.CompanyCode, Session.FiscalYearStart} + filter.values};
}

SqlStatement fClrBuyDeclarationLines(int recNo)
{
    return {
        QStringLiteral(
            "SELECT r.Row, r.KindOfService, CASE WHEN r.KindOfService = 1 THEN 'کالا' ELSE 'خدمات' END AS "
            "Kind, "
            "r.RefObject, r.RefScruple, r.RefBarCode, b.BarCode, coalesce(o.CodeObject, sv.ServiceCode) AS "
            "CodeObject, "
            "coalesce(o.NameObject, sv.ServiceName) AS NameObject, s.NameScruple, r.RefGroup, g.Name AS "
            "GroupName, "
            "r.RefPersona, r.RefCompany, f.CodeFormal, f.NameFormal, r.LowQty, r.HighQty, r.Rate, "
            "r.IndexTypePrice, "
            "CASE r.IndexTypePrice WHEN 1 THEN 'قطعي' ELSE 'غير قطعي' END AS TypePrice, "
            "(SELECT d.Rate FROM Tbl_Clr_DetailObjectBuyDeclaration d JOIN Tbl_Clr_HeadObjectBuyDeclaration "
            "e ON "
            "e.Company = d.Company AND e.RecNo = d.RefRecNo WHERE d.Company = r.Company AND d.DRecNo <> "
            "r.DRecNo AND "
            "d.KindOfService = r.KindOfService AND d.RefObject = r.RefObject AND e.StartDate <= h.StartDate "
            "ORDER BY e.StartDate DESC, e.DayNo DESC, d.DRecNo DESC LIMIT 1) AS LastRate "
            "FROM Tbl_Clr_DetailObjectBuyDeclaration r JOIN Tbl_Clr_HeadObjectBuyDeclaration h ON "
            "h.Company = r.Company AND h.RecNo = r.RefRecNo "
            "LEFT JOIN Tbl_Clr_DefineObject o ON r.KindOfService = 1 AND o.Company = r.Company AND o.RecNo = "
            "r.RefObject "
            "LEFT JOIN Sal.Tbl_DefineService sv ON r.KindOfService <> 1 AND sv.Company = r.Company AND "
            "sv.RecNo = r.RefObject "
            "LEFT JOIN Tbl_Clr_DefineScruple s ON s.Company = r.Company AND s.RecNo = r.RefScruple "
            "LEFT JOIN Tbl_Clr_ObjectBarCode b ON b.Company = r.Company AND b.RecNo = r.RefBarCode "
            "LEFT JOIN Tbl_Acc_DefineGroupFormal g ON g.Company = r.Company AND g.RecNo = r.RefGroup "
            "LEFT JOIN View_Acc_ListFormal f ON f.Company = r.Company AND f.RecNo = coalesce(r.RefPersona, "
            "r.RefCompany) "
            "AND f.StateFormal IN (2, 3) "
            "WHERE r.Company = ? AND r.RefRecNo = ? ORDER BY r.Row"),
        {Session.CompanyCode, recNo}};
}

SqlStatement fClrBuyDeclarationPrintRows(const QStringList &keys)
{
    return {
        QStringLiteral(
            "SELECT h.RecNo, h.DocumentNo, h.StartDate, v.NameValuta, v.NameValuta AS ValutaName, "
            "i.UserName AS IssuantName, s.UserName AS SeconderName, CASE h.IndexStatus WHEN 1 THEN 'موقت' "
            "WHEN 2 THEN 'تایید' WHEN 3 THEN 'ابطال' END AS Status, r.Row, h.ChangeValuta, h.FullDes, "
            "b.BarCode, coalesce(o.CodeObject, sv.ServiceCode) AS CodeObject, coalesce(o.NameObject, "
            "sv.ServiceName) AS NameObject, o.TechnicalSpecs, u.NameScruple, r.LowQty, r.HighQty, r.Rate, "
            "CASE r.IndexTypePrice WHEN 1 THEN 'قطعي' ELSE 'غير قطعي' END AS TypePrice, g.Name AS GroupName, "
            "p.CodePersona, f.NameFormal, f.NameFormal AS NameCustomer, r.KindOfService "
            "FROM Tbl_Clr_HeadObjectBuyDeclaration h JOIN Tbl_Clr_DetailObjectBuyDeclaration r ON "
            "r.Company = h.Company AND r.RefRecNo = h.RecNo "
            "LEFT JOIN Tbl_Acc_DefineValuta v ON v.Company = h.Company AND v.RecNo = h.RNValuta "
            "LEFT JOIN Tbl_Main_DefineUser i ON i.Company = h.Company AND i.UserID = h.IssuantId "
            "LEFT JOIN Tbl_Main_DefineUser s ON s.Company = h.Company AND s.UserID = h.SeconderId "
            "LEFT JOIN Tbl_Clr_DefineObject o ON r.KindOfService = 1 AND o.Company = r.Company AND "
            "o.RecNo = r.RefObject LEFT JOIN Sal.Tbl_DefineService sv ON r.KindOfService <> 1 AND "
            "sv.Company = r.Company AND sv.RecNo = r.RefObject "
            "LEFT JOIN Tbl_Clr_DefineScruple u ON u.Company = r.Company AND u.RecNo = r.RefScruple "
            "LEFT JOIN Tbl_Clr_ObjectBarCode b ON b.Company = r.Company AND b.RecNo = r.RefBarCode "
            "LEFT JOIN Tbl_Acc_DefineGroupFormal g ON g.Company = r.Company AND g.RecNo = r.RefGroup "
            "LEFT JOIN Tbl_Acc_DefinePersona p ON p.Company = r.Company AND p.RecNo = r.RefPersona "
            "LEFT JOIN View_Acc_ListFormal f ON f.Company = r.Company AND f.RecNo = coalesce(r.RefPersona, "
            "r.RefCompany) AND f.StateFormal IN (2, 3) "
            "WHERE h.Company = ? AND h.RecNo = ANY (?::integer[]) ORDER BY h.DocumentNo, r.Row"),
        {Session.CompanyCode, QString(QStringLiteral("{") + keys.join(u',') + u'}')}};
}

QList<QVariantMap> fClrResolveBuyDeclarationRows(const QJsonArray &rows, const QString &start)
{
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT * FROM Clr.Fun_BuyDeclarationSheetRows(?::jsonb, ?)"),
                             {fBuyDeclarationJson(rows), start});
    QList<QVariantMap> resolved;
    while (q.next()) {
        QVariantMap row;
        for (int i = 0; i < q.record().count(); ++i)
            row.insert(q.record().fieldName(i).toLower(), q.value(i));
        resolved << row;
    }
    return resolved;
}

KeyNames fClrBuyDeclarationKinds()
{
    return fKeyNames(
        QStringLiteral(
            "SELECT CodeKind, NameKind FROM Tbl_Clr_DefineCellarKind WHERE Company = ? ORDER BY CodeKind"),
        {Session.CompanyCode});
}

QString fClrLastSalePrice(int kind, int object, int unit)
{
    return fSqlValue(QStringLiteral("SELECT Rate FROM Sal.Fun_LastSalePrice(?, ?, ?, NULL, ?)"),
                     {kind, object, unit, Session.TodaySolar});
}

QString fClrTechnicalSpecs(int object)
{
    return fSqlValue(
        QStringLiteral("SELECT TechnicalSpecs FROM Tbl_Clr_DefineObject WHERE Company = ? AND RecNo = ?"),
        {Session.CompanyCode, object});
}

SqlStatement fClrActiveServicePicks()
{
    return {QStringLiteral("SELECT ServiceCode, ServiceName FROM Sal.Tbl_DefineService WHERE Company = ? "
                           "AND Active = 1 ORDER BY ServiceCode"),
            {Session.CompanyCode}};
}

SqlStatement fClrPersonGroupPicks()
{
    return {QStringLiteral("SELECT RecNo, Name FROM Tbl_Acc_DefineGroupFormal WHERE Company = ? AND "
                           "FormalType IN (2, 3) ORDER BY Name"),
            {Session.CompanyCode}};
}

SqlStatement fClrActiveItemPicks(const QString &kind)
{
    return {
        QStringLiteral("SELECT 'کالا' AS Kind, CodeObject, TechnicalSpecs, NameObject, DesObject FROM "
                       "Tbl_Clr_DefineObject WHERE Company = ? AND Active = 1 AND left(CodeObject, ?) LIKE "
                       "coalesce(nullif(?, ''), '%') ORDER BY CodeObject"),
        {Session.CompanyCode, ClrSession.ClrLenKind, kind}};
}

int fClrItemByCode(const QString &code)
{
    return fSqlValue(
               QStringLiteral("SELECT RecNo FROM Tbl_Clr_DefineObject WHERE Company = ? AND CodeObject = ?"),
               {Session.CompanyCode, code})
        .toInt();
}

bool fClrKeepsItemSpecials()
{
    return fSqlValue(
               QStringLiteral(
                   "SELECT coalesce(ClrObjectSpecial, 0) FROM Main.Tbl_SystemManager WHERE Company = ?"),
               {Session.CompanyCode})
               .toInt() == 1;
}

QString fClrBuyDeclarationLocked(int recNo)
{
    return fSqlValue(QStringLiteral("SELECT Clr.Fun_BuyDeclarationLocked(?)"), {recNo});
}

bool fClrBuyDeclarationNumberHeld(int number, int recNo)
{
    return !fSqlIsEmpty(
        QStringLiteral("SELECT 1 FROM Tbl_Clr_HeadObjectBuyDeclaration h JOIN "
                       "Tbl_Main_DefineFiscalYear y ON y.Company = h.Company AND "
                       "y.RecNo = h.RNFiscalYear WHERE h.Company = ? AND y.StartFiscalYear = ? "
                       "AND h.DocumentNo = ? AND h.RecNo <> ?"),
        {Session.CompanyCode, Session.FiscalYearStart, number, recNo});
}

int fClrSaveBuyDeclaration(int recNo, int number, const QString &start, const QString &des,
                           const QJsonArray &rows, const QVariant &version)
{
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT Clr.SP_SaveBuyDeclaration(?, ?, ?, ?, ?, ?::jsonb, NULL, ?)"),
                   {recNo, Session.FiscalYearStart, number, start, des, fBuyDeclarationJson(rows), version});
    return q.next() ? q.value(0).toInt() : 0;
}

void pClrDeleteBuyDeclaration(int recNo)
{
    fOpenQuery(QStringLiteral("SELECT Clr.SP_SetBuyDeclarationStatus(?, 'delete')"), {recNo});
}

int fClrStepBuyDeclaration(int recNo, const QString &action, int shown)
{
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT Clr.SP_SetBuyDeclarationStatus(?, ?, ?)"),
                             {recNo, action, Session.TodaySolar});
    return q.next() ? q.value(0).toInt() : shown;
}
