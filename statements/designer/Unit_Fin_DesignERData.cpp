#include "designer/Unit_Fin_DesignERData.h"

#include "data/Session.h"
#include "data/Unit_Sql.h"

#include <QSqlQuery>

bool fFinMoeinsWithoutExchangeKind()
{
    return fSqlValue(QStringLiteral("SELECT count(*) FROM Tbl_Acc_DefineMoein WHERE Company = ? AND "
                                    "COALESCE(IndexCash, 0) NOT IN (1, 2)"),
                     {Session.CompanyCode}) != u"0";
}

FinDesignPage fFinDesignPage(int page)
{
    QSqlQuery q = fOpenQuery(
        QStringLiteral(
            "SELECT p.ReportID, p.PageOrientation, COALESCE(p.PageTitle, ''), r.ReportTitle, p.PageNo, "
            "COALESCE(p.DefFontName, ''), COALESCE(p.DefFontSize, 0), COALESCE(p.DefFontColor, 0), "
            "COALESCE(p.DefFontStyle, ''), r.BaseCurrency, r.ReportName FROM Fin_Pages p JOIN "
            "Fin_Reports r ON r.ReportID = p.ReportID WHERE p.PageID = ?"),
        {page});
    if (!q.next()) return {};
    FinDesignPage p;
    p.found = true;
    p.booklet = q.value(0).toInt();
    p.orientation = q.value(1).toString();
    p.pageTitle = q.value(2).toString();
    p.bookletTitle = q.value(3).toString();
    p.pageNo = q.value(4).toString();
    p.fontName = q.value(5).toString();
    p.fontSize = q.value(6).toInt();
    p.fontColor = q.value(7).toInt();
    p.fontStyle = q.value(8).toString();
    p.base = q.value(9).toInt();
    p.bookletName = q.value(10).toString();
    return p;
}

std::optional<QPair<QString, QString>> fFinBookletYearNames(int booklet)
{
    QSqlQuery years =
        fOpenQuery(QStringLiteral("SELECT y.FiscalYear, COALESCE(p.FiscalYear, '') FROM Fin_Reports r "
                                  "JOIN Tbl_Main_DefineFiscalYear y ON y.RecNo = "
                                  "r.CurrentFiscalYear_RecNo LEFT JOIN Tbl_Main_DefineFiscalYear p ON "
                                  "p.RecNo = r.PreviousFiscalYear_RecNo WHERE r.ReportID = ?"),
                   {booklet});
    if (!years.next()) return std::nullopt;
    return QPair<QString, QString>{years.value(0).toString(), years.value(1).toString()};
}

QString fFinBookletName(int booklet)
{
    return fSqlValue(QStringLiteral("SELECT ReportName FROM Fin_Reports WHERE ReportID = ?"), {booklet});
}

QString fFinFiscalYearRefusal(qint64 element)
{
    const QVariantList key{element};
    if (!fSqlIsEmpty(
            QStringLiteral("SELECT 1 FROM Fin_Components WHERE Refrence_cID_Radix > 0 AND ComponentID = ?"),
            key))
        return QStringLiteral("بخاطر داشتن یادداشت قابل تغییر سال مالی نمی باشد");
    const QString reader =
        fSqlValue(QStringLiteral("SELECT p.PageName FROM Fin_Components c JOIN Fin_Pages p ON "
                                 "p.PageID = c.PageID WHERE c.Refrence_cID_Radix = ? ORDER BY "
                                 "c.ComponentID LIMIT 1"),
                  key);
    if (!reader.isEmpty())
        return QStringLiteral("بدلیل یادداشت بودن در گزارش ") + reader +
               QStringLiteral(" قابل تغییر سال مالی نمی باشد ");
    if (!fSqlIsEmpty(QStringLiteral("SELECT 1 FROM Fin_Calculation WHERE ComponentID = ?"), key))
        return QStringLiteral("بخاطر داشتن سر فصل حساب قابل تغییر سال مالی نمی باشد");
    if (!fSqlIsEmpty(QStringLiteral("SELECT 1 FROM Fin_FormSum WHERE cSumResultID = ?"), key))
        return QStringLiteral("بخاطر داشتن فرمول قابل تغییر سال مالی نمی باشد");
    return {};
}

FinBoxYears fFinBoxYears(int element)
{
    QSqlQuery q = fOpenQuery(
        QStringLiteral(
            "SELECT c.IsCompareYear, y.FiscalYear, y.StartFiscalYear, to_char(r.CurrentEndDate, "
            "'FM0000/00/00'), p.FiscalYear, p.StartFiscalYear, p.EndFiscalYear FROM Fin_Components c JOIN "
            "Fin_Pages g ON g.PageID = c.PageID JOIN Fin_Reports r ON r.ReportID = g.ReportID JOIN "
            "Tbl_Main_DefineFiscalYear y ON y.RecNo = r.CurrentFiscalYear_RecNo LEFT JOIN "
            "Tbl_Main_DefineFiscalYear p ON r.PreviousFiscalYear_RecNo <> 0 AND p.RecNo = "
            "r.PreviousFiscalYear_RecNo WHERE c.ComponentID = ? AND r.CompanyID = ?"),
        {element, Session.CompanyCode});
    FinBoxYears years;
    if (q.next()) {
        years.own = {q.value(1).toString(), q.value(2).toString(), q.value(3).toString()};
        years.other = {q.value(4).toString(), q.value(5).toString(), q.value(6).toString()};
        if (q.value(0).toInt() == 1) std::swap(years.own, years.other);
    }
    return years;
}

QString fFinAccountSearchSql()
{
    return QStringLiteral(
        "SELECT p.PageID, p.ReportID, p.PageName, p.NoteNumber, p.PaperKind, CASE WHEN "
        "p.PageOrientation = 'L' THEN 'افقی' ELSE 'عمودی' END AS PageOrientation, "
        "p.PageNo, c.cHint, c.cName FROM Fin_Calculation l JOIN Fin_Components c ON "
        "c.ComponentID = l.ComponentID JOIN Fin_Pages p ON p.PageID = c.PageID WHERE "
        "p.ReportID = ? AND l.CodeMoein = ? AND (COALESCE(?, '') = '' OR l.CodeFormal = ?) AND "
        "c.cClassName = 'THPanel' ORDER BY p.PageNo, l.CalcID");
}

QString fFinMoeinFormalKinds(const QString &moein)
{
    return fSqlValue(
        QStringLiteral("SELECT Formal FROM Tbl_Acc_DefineMoein WHERE Company = ? AND Active = 1 AND "
                       "CodeMoein = ?"),
        {Session.CompanyCode, moein});
}
