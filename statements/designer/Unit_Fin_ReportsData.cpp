#include "designer/Unit_Fin_ReportsData.h"

#include "data/Session.h"
#include "data/Unit_Sql.h"

#include <QSqlQuery>

SqlStatement fFinBookletList()
{
    return {
        QStringLiteral(
            "SELECT r.ReportID, r.ReportName, y.FiscalYear AS CurrentFiscalYear, y.StartFiscalYear AS "
            "StartCurrentFiscalYear, to_char(r.CurrentEndDate, 'FM0000/00/00') AS EndCurrentFiscalYear, "
            "p.FiscalYear AS PreviousFiscalYear, p.StartFiscalYear AS StartPreviousFiscalYear, "
            "p.EndFiscalYear AS "
            "EndPreviousFiscalYear, CASE WHEN r.BaseCurrency = 1 THEN 'ریالی' ELSE 'میلیون ریالی' END AS "
            "BaseCurrencyStr FROM Fin_Reports r JOIN Tbl_Main_DefineFiscalYear y ON y.RecNo = "
            "r.CurrentFiscalYear_RecNo AND y.Company = r.CompanyID LEFT JOIN Tbl_Main_DefineFiscalYear p ON "
            "p.RecNo = r.PreviousFiscalYear_RecNo AND p.Company = r.CompanyID WHERE r.CompanyID = ? AND "
            "y.FiscalYear = ? ORDER BY r.ReportID"),
        {Session.CompanyCode, Session.FiscalYearName}};
}

bool fFinBookletHasPages(int booklet)
{
    return fSqlValue(QStringLiteral("SELECT count(*) FROM Fin_Pages WHERE ReportID = ?"), {booklet}) != u"0";
}

bool fFinBookletSummedElsewhere(int booklet)
{
    return fSqlValue(QStringLiteral(
                         "SELECT count(*) FROM Fin_FormSum s JOIN Fin_Components i ON i.ComponentID = "
                         "s.cItemID JOIN Fin_Pages ip ON ip.PageID = i.PageID JOIN Fin_Components r ON "
                         "r.ComponentID = s.cSumResultID JOIN Fin_Pages rp ON rp.PageID = r.PageID WHERE "
                         "ip.ReportID = ? AND rp.ReportID <> ?"),
                     {booklet, booklet}) != u"0";
}

bool fFinDeleteBooklet(int booklet)
{
    return fExecSQL(QStringLiteral("DELETE FROM Fin_Reports WHERE ReportID = ?"), {booklet});
}

bool fFinRefreshBookletDetailLines(int booklet)
{
    return !fSqlValue(QStringLiteral("SELECT dbo.SP_Fin_RefreshDetailLines(?)"), {booklet}).isEmpty();
}

QList<FinFiscalYear> fFinFiscalYears()
{
    QList<FinFiscalYear> years;
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT RecNo, FiscalYear, StartFiscalYear, EndFiscalYear FROM "
                                            "Tbl_Main_DefineFiscalYear WHERE Company = ? ORDER BY "
                                            "StartFiscalYear DESC"),
                             {Session.CompanyCode});
    while (q.next())
        years.append(
            {q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString()});
    return years;
}

FinBooklet fFinBooklet(int booklet)
{
    QSqlQuery r = fOpenQuery(QStringLiteral("SELECT ReportName, BaseCurrency, CurrentFiscalYear_RecNo, "
                                            "to_char(CurrentEndDate, 'FM0000/00/00'), ReportTitle FROM "
                                            "Fin_Reports WHERE ReportID = ?"),
                             {booklet});
    if (!r.next()) return {};
    return {true,
            r.value(0).toString(),
            r.value(1).toInt(),
            r.value(2).toInt(),
            r.value(3).toString(),
            r.value(4).toString()};
}

int fFinSaveBooklet(int booklet, bool copy, const QVariantList &values)
{
    QString saved;
    if (copy)
        saved = fSqlValue(QStringLiteral("SELECT dbo.SP_Fin_CopyReport(?, ?, ?, ?, ?, ?, ?)"),
                          {booklet, values[0], values[1], values[2], values[3], values[4], values[5]});
    else if (booklet)
        saved = fSqlValue(
            QStringLiteral("UPDATE Fin_Reports SET ReportName = ?, BaseCurrency = ?, "
                           "CurrentFiscalYear_RecNo = ?, PreviousFiscalYear_RecNo = ?, CurrentEndDate = ?, "
                           "ReportTitle = ? WHERE ReportID = ? RETURNING ReportID"),
            values + QVariantList{booklet});
    else
        saved = fSqlValue(
            QStringLiteral("INSERT INTO Fin_Reports (ReportName, BaseCurrency, CurrentFiscalYear_RecNo, "
                           "PreviousFiscalYear_RecNo, CurrentEndDate, ReportTitle, CompanyID) VALUES "
                           "(?, ?, ?, ?, ?, ?, ?) RETURNING ReportID"),
            values + QVariantList{Session.CompanyCode});
    return saved.toInt();
}
