#include "designer/Unit_Fin_FinancialData.h"

#include "data/Session.h"
#include "data/Unit_Sql.h"

#include <QSqlQuery>

SqlStatement fFinPageList(int booklet)
{
    return {QStringLiteral("SELECT PageID, ReportID, PageName, NoteNumber, PaperKind, CASE WHEN "
                           "PageOrientation = 'L' THEN 'افقی' ELSE 'عمودی' END AS PageOrientation, PageNo "
                           "FROM Fin_Pages WHERE ReportID = ? ORDER BY PageNo, PageID"),
            {booklet}};
}

bool fFinPageSummedElsewhere(const QVariant &page)
{
    return fSqlValue(
               QStringLiteral(
                   "SELECT count(*) FROM Fin_FormSum s JOIN Fin_Components i ON i.ComponentID = "
                   "s.cItemID JOIN Fin_Components r ON r.ComponentID = s.cSumResultID WHERE i.PageID = ? "
                   "AND r.PageID <> ?"),
               {page, page}) != u"0";
}

bool fFinDeletePage(const QVariant &page)
{
    return fExecSQL(QStringLiteral("DELETE FROM Fin_Pages WHERE PageID = ?"), {page});
}

bool fFinBringPageOntoSheet(int page)
{
    return fExecSQL(QStringLiteral("WITH m AS (SELECT min(cLeft) AS l, min(cTop) AS t FROM Fin_Components WHERE "
                                   "PageID = ?) UPDATE Fin_Components c SET cLeft = CASE WHEN m.l < 0 THEN "
                                   "c.cLeft - m.l + 10 ELSE c.cLeft END, cTop = CASE WHEN m.t < 0 THEN c.cTop - "
                                   "m.t + 10 ELSE c.cTop END FROM m WHERE c.PageID = ? AND (m.l < 0 OR m.t < 0)"),
                    {page, page});
}

FinBookletHead fFinBookletHead(int booklet)
{
    QSqlQuery r =
        fOpenQuery(QStringLiteral("SELECT y.FiscalYear, y.StartFiscalYear, to_char(r.CurrentEndDate, "
                                  "'FM0000/00/00'), r.BaseCurrency, r.ReportTitle FROM Fin_Reports r JOIN "
                                  "Tbl_Main_DefineFiscalYear y ON y.RecNo = r.CurrentFiscalYear_RecNo "
                                  "WHERE r.ReportID = ? AND r.CompanyID = ?"),
                   {booklet, Session.CompanyCode});
    if (!r.next()) return {};
    return {true,
            r.value(0).toString(),
            r.value(1).toString(),
            r.value(2).toString(),
            r.value(3).toInt(),
            r.value(4).toString()};
}

QString fFinBookletTitles(int booklet)
{
    return fSqlValue(QStringLiteral("SELECT ReportTitle FROM Fin_Reports WHERE ReportID = ?"), {booklet});
}

FinPage fFinPage(int page)
{
    QSqlQuery p =
        fOpenQuery(QStringLiteral("SELECT PageName, NoteNumber, PageOrientation, PageNo, DefFontName, "
                                  "DefFontSize, DefFontColor, DefFontStyle, PageTitle FROM Fin_Pages "
                                  "WHERE PageID = ?"),
                   {page});
    if (!p.next()) return {};
    return {true,
            p.value(0).toString(),
            p.value(1).toString(),
            p.value(2).toString(),
            p.value(3).toInt(),
            p.value(4).toString(),
            p.value(5).toInt(),
            p.value(6).toInt(),
            p.value(7).toString(),
            p.value(8).toString()};
}

int fFinSavePage(int booklet, int page, const QVariantList &values)
{
    QString saved;
    if (page)
        // A blanked note number leaves the stored one.
        saved = fSqlValue(
            QStringLiteral("UPDATE Fin_Pages SET PageName = ?, NoteNumber = COALESCE(NULLIF(?, ''), "
                           "NoteNumber), PageOrientation = ?, PageNo = ?, DefFontName = ?, DefFontSize = ?, "
                           "DefFontColor = ?, DefFontStyle = ?, PageTitle = ? WHERE PageID = ? "
                           "RETURNING PageID"),
            values + QVariantList{page});
    else
        saved = fSqlValue(
            QStringLiteral("INSERT INTO Fin_Pages (PageName, NoteNumber, PageOrientation, PageNo, "
                           "DefFontName, DefFontSize, DefFontColor, DefFontStyle, PageTitle, Company, "
                           "ReportID, PaperKind) VALUES (?, NULLIF(?, ''), ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                           "'A4') RETURNING PageID"),
            values + QVariantList{Session.CompanyCode, booklet});
    return saved.toInt();
}
