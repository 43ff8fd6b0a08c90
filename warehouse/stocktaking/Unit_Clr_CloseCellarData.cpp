#include "stocktaking/Unit_Clr_CloseCellarData.h"

#include "data/Session.h"

SqlStatement fClrClosingCellars(int kind)
{
    return {QStringLiteral(
                "SELECT c.RecNo, c.CodeCellar, c.NameCellar, "
                "Clr.Fun_Clr_GetStatuseCloseDocument(c.Company, c.CodeCellar, ?, 1) AS MyStatChar "
                "FROM Tbl_Clr_DefineCellar c WHERE c.Company = ? AND c.RecNo IN (SELECT k.RefCellar FROM "
                "Tbl_Clr_CellarKind k WHERE k.Company = c.Company AND k.RefKind = ?) ORDER BY c.CodeCellar"),
            {Session.FiscalYearStart, Session.CompanyCode, kind}};
}

SqlStatement fClrOpeningCellars()
{
    return {QStringLiteral("SELECT c.RecNo, c.CodeCellar, c.NameCellar, CASE WHEN "
                           "dbo.Fun_Clr_OpeningDocument(c.Company, ?, c.RecNo) IS NOT NULL THEN "
                           "'سند ابتدای دوره صادر شده است' WHEN NOT EXISTS (SELECT 1 FROM "
                           "Tbl_Clr_DetailDocument d WHERE d.Company = c.Company AND d.DRNCellar = c.RecNo "
                           "AND d.DIndexDocument = 1160 AND d.DFiscalYear = (SELECT max(y.StartFiscalYear) "
                           "FROM Tbl_Main_DefineFiscalYear y WHERE y.Company = c.Company AND "
                           "y.StartFiscalYear < ?)) THEN 'سند پایان دوره سال قبل صادر نشده است.' ELSE "
                           "'عادی' END AS MyStatChar FROM Tbl_Clr_DefineCellar c WHERE c.Company = ? "
                           "ORDER BY c.CodeCellar"),
            {Session.FiscalYearStart, Session.FiscalYearStart, Session.CompanyCode}};
}

SqlStatement fClrClosingKinds()
{
    return {QStringLiteral("SELECT RecNo, CodeKind, NameKind FROM Tbl_Clr_DefineCellarKind WHERE "
                           "Company = ? ORDER BY CodeKind"),
            {Session.CompanyCode}};
}

SqlStatement fClrCellarYearBalances(int cellar, int sign)
{
    return {
        QStringLiteral(
            "SELECT o.CodeObject AS MyCode, o.NameObject AS MyName, b.SerialObject, "
            "sum(b.Remain) AS MyRemain, sum(b.RemainF) AS MyRemainF FROM "
            "Clr.Fun_CellarYearBalances(?, ?, ?) b JOIN Tbl_Clr_DefineObject o ON "
            "o.Company = ? AND o.RecNo = b.RNObject GROUP BY o.CodeObject, o.NameObject, "
            "b.SerialObject HAVING CASE ?::integer WHEN 1 THEN sum(b.Remain) > 0 OR sum(b.RemainF) > 0 WHEN "
            "2 "
            "THEN sum(b.Remain) < 0 OR sum(b.RemainF) < 0 ELSE sum(b.Remain) <> 0 OR sum(b.RemainF) "
            "<> 0 END ORDER BY 1"),
        {Session.CompanyCode, cellar, Session.FiscalYearStart, Session.CompanyCode, sign}};
}

QString fClrClosingState(const QString &codeCellar)
{
    return fSqlValue(QStringLiteral("SELECT Clr.Fun_Clr_GetStatuseCloseDocument(?, ?, ?, 0)"),
                     {Session.CompanyCode, codeCellar, Session.FiscalYearStart});
}

int fClrClosingDocument(const QString &codeCellar)
{
    return fSqlValue(QStringLiteral("SELECT Clr.Fun_Clr_GetStatuseCloseDocument(?, ?, ?, 2)"),
                     {Session.CompanyCode, codeCellar, Session.FiscalYearStart})
        .toInt();
}

QString fClrCellarName(int cellar)
{
    return fSqlValue(
        QStringLiteral("SELECT NameCellar FROM Tbl_Clr_DefineCellar WHERE Company = ? AND RecNo = ?"),
        {Session.CompanyCode, cellar});
}

void pClrCloseYear(int cellar)
{
    pExecSQL(QStringLiteral("SELECT dbo.SP_Clr_CloseYear(?, ?)"), {Session.FiscalYearStart, cellar});
}

void pClrOpenYear(int cellar, bool noBase)
{
    pExecSQL(QStringLiteral("SELECT dbo.SP_Clr_OpenYear(?, ?, ?)"),
             {Session.FiscalYearStart, cellar, noBase});
}

void pClrDeleteYearDocument(int kind, int cellar)
{
    pExecSQL(QStringLiteral("SELECT dbo.SP_Clr_DeleteYearDocument(?, ?, ?)"),
             {kind, Session.FiscalYearStart, cellar});
}
