#include "reports/Unit_Clr_ReportsData.h"

#include "data/Session.h"

#include <QSqlQuery>

QList<ClrReportCellar> fClrUserCellars(const QString &right)
{
    QSqlQuery q = fOpenQuery(
        QStringLiteral("SELECT RecNo, CodeCellar, NameCellar FROM Clr.Fun_UserCellars(?)"), {right});
    QList<ClrReportCellar> cellars;
    while (q.next())
        cellars.append({q.value(0), q.value(1).toString(), q.value(2).toString()});
    return cellars;
}

QString fClrPricingCellarsCondition()
{
    return QStringLiteral(
        " AND Active = 1 AND RecNo IN (SELECT RecNo FROM Clr.Fun_UserCellars('Show_Pricing'))");
}

QString fClrOrderForecastSql()
{
    return QStringLiteral("SELECT * FROM Clr.Fun_OrderForecast(?, ?, ?, ?, ?, ?::int[], ?)");
}

SqlStatement fClrRequestObjectReport(const QString &start, const QString &end)
{
    return {QStringLiteral("SELECT * FROM Clr.Fun_RequestObjectReport(?, ?)"), {start, end}};
}

QString fClrContractorCostsSql()
{
    return QStringLiteral("SELECT * FROM Clr.Fun_ContractorCosts(?, ?, ?, ?)");
}

void pClrPriceContracting(const QStringList &rows)
{
    pExecSQL(QStringLiteral("SELECT Clr.SP_DocumentPrice_Contracting(?::integer[])"), {fSqlTextArray(rows)});
}

bool fClrItemHeading(int object, int cellar, ClrItemHeading *heading)
{
    QSqlQuery name = fOpenQuery(
        QStringLiteral("SELECT o.CodeObject || ' - ' || o.NameObject, (SELECT s.NameScruple FROM "
                       "Tbl_Clr_DefineScruple s WHERE s.Company = o.Company AND s.RecNo = o.RNScruple), "
                       "(SELECT s.NameScruple FROM Tbl_Clr_DefineScruple s WHERE s.Company = o.Company AND "
                       "s.RecNo = o.RNSecScruple), (SELECT c.CodeCellar || ' - ' || c.NameCellar FROM "
                       "Tbl_Clr_DefineCellar c WHERE c.Company = o.Company AND c.RecNo = ?) FROM "
                       "Tbl_Clr_DefineObject o WHERE o.Company = ? AND o.RecNo = ?"),
        {cellar, Session.CompanyCode, object});
    if (!name.next()) return false;
    *heading = {name.value(0).toString(), name.value(1).toString(), name.value(2).toString(),
                name.value(3).toString()};
    return true;
}

QList<ClrItemBalance> fClrItemBalances(int object, int cellar)
{
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT Level, Unit, Start, Import, ImpTrust, Export, ExpTrust FROM "
                                  "Clr.Fun_InfoObject(?, ?, ?)"),
                   {object, cellar, Session.FiscalYearStart});
    QList<ClrItemBalance> rows;
    while (q.next()) {
        ClrItemBalance row{q.value(0).toInt(), q.value(1).toInt(), {}};
        for (int c = 2; c < 7; ++c)
            row.figures << q.value(c).toString();
        rows << row;
    }
    return rows;
}

QString fClrReviewSumsSql(const QStringList &sums, const QString &inner)
{
    return QStringLiteral("SELECT %1 FROM (%2) l").arg(sums.join(u','), inner);
}

QString fClrReviewPrintSql(const QString &inner)
{
    return QStringLiteral("SELECT l.*, ?::text AS Des FROM (%1) l").arg(inner);
}

QString fClrSeveranceSql(const QString &filter)
{
    return QStringLiteral(
               "SELECT RecNo, Code, Name, NameScruple, ColKey, ColTitle, ImportValue::text, "
               "ImportPrice::text, ExportValue::text, ExportPrice::text FROM Clr.Fun_Severance(?, %1, "
               "?, ?, ?, ?, ?)")
        .arg(filter);
}

SqlStatement fClrViewCellarChoices()
{
    return {QStringLiteral("SELECT RecNo, CodeCellar, NameCellar FROM Clr.Fun_UserCellars('ViewDocument')"),
            {}};
}

SqlStatement fClrItemChoices()
{
    return {QStringLiteral(
                "SELECT RecNo, CodeObject, NameObject FROM Tbl_Clr_DefineObject WHERE Company = ? ORDER BY "
                "CodeObject"),
            {Session.CompanyCode}};
}

SqlStatement fClrDocumentKindChoices()
{
    return {
        QStringLiteral("SELECT IndexDocument, IndexDocument, NameDocument FROM Tbl_Main_TableDocument WHERE "
                       "Company = ? AND IndexDocument BETWEEN 1001 AND 1160 ORDER BY IndexDocument"),
        {Session.CompanyCode}};
}

QString fClrObjectCircuitSql()
{
    return QStringLiteral("SELECT * FROM Clr.Fun_ObjectCircuit(?, ?, ?::int[], ?::int[], ?::int[], ?, ?, ?)");
}

QString fClrObjectCircuitPrintSql(const QString &circuit)
{
    return QStringLiteral("SELECT c.*, ?::text AS StartDate, ?::text AS EndDate, ?::text AS NameScrupleKind "
                          "FROM (%1) c")
        .arg(circuit);
}

QString fClrCellarPerusalSql()
{
    return QStringLiteral("SELECT r.*, o.NationalCode FROM Clr.Fun_CellarPerusal(?, %1, ?, ?, ?, ?, ?, "
                          "?::int[], ?) r LEFT JOIN Tbl_Clr_DefineObject o ON o.Company = ? AND "
                          "o.CodeObject = r.Code ORDER BY r.Seq");
}

QString fClrBuyPerusalSql()
{
    return QStringLiteral(
        "SELECT r.*, o.TechnicalSpecs, o.NationalCode FROM Clr.Fun_BuyPerusal(?, %1, ?::int[], "
        "?, ?, ?, ?, ?, ?, ?, ?) r LEFT JOIN Tbl_Clr_DefineObject o ON o.Company = ? AND "
        "o.CodeObject = r.Code ORDER BY r.Seq");
}

QString fClrPerusalSumsSql(const QStringList &sums, const QString &review)
{
    return QStringLiteral("SELECT %1 FROM (%2) p").arg(sums.join(u','), review);
}

QString fClrPerusalChartSql(const QString &review)
{
    return QStringLiteral("SELECT * FROM (%1) p WHERE true").arg(review);
}

QString fClrPerusalPrintSql(const QString &review)
{
    return QStringLiteral(
               "SELECT p.*, ?::text AS Des, ?::text AS StartDate, ?::text AS EndDate FROM (%1) p WHERE "
               "(?::text[] IS NULL OR p.RecNo = ANY (?::text[]))")
        .arg(review);
}

QString fClrCellarCircuitSql()
{
    return QStringLiteral(
        "SELECT * FROM Clr.Fun_CellarCircuit(%1, ?, ?, ?, ?, ?, ?, p_detail => ?, p_opening => ?)");
}

QString fClrBuyCircuitSql()
{
    return QStringLiteral("SELECT * FROM Clr.Fun_BuyCircuit(%1, ?::int[], ?, ?, ?, ?, ?, ?, ?, ?)");
}

QString fClrCarryAnalyzeSql()
{
    return QStringLiteral("SELECT * FROM Clr.Fun_CarryAnalyze(%1, ?::int[], ?, ?, ?)");
}

SqlStatement fClrSeveranceUsedCondition(const QString &column)
{
    QString term;
    if (column == QLatin1String("Kind"))
        term = QStringLiteral(
            " And RecNo In (Select x.RefKind From Tbl_Clr_CellarKind x Where x.Company = ? And "
            "x.RefCellar In (Select h.RNCellar From Tbl_Clr_HeadDocument h Where h.Company = ? "
            "And h.IndexDocument < 1160))");
    else if (column == QLatin1String("Cellar"))
        term = QStringLiteral(
            " And RecNo In (Select h.RNCellar From Tbl_Clr_HeadDocument h Where h.Company = ? And "
            "h.IndexDocument < 1160)");
    else if (column == QLatin1String("Object"))
        term = QStringLiteral(
            " And RecNo In (Select d.RNObject From Tbl_Clr_DetailDocument d Where d.Company = ? "
            "And d.DIndexDocument < 1160)");
    else if (column == QLatin1String("Formal"))
        term = QStringLiteral(
            " And RecNo In (Select d.RNDFormal From Tbl_Clr_DetailDocument d Where d.Company = "
            "? And d.DIndexDocument < 1160)");
    else if (column == QLatin1String("Document"))
        term = QStringLiteral(" And IndexKind In (Select h.IndexDocument From Tbl_Clr_HeadDocument h Where "
                              "h.Company = ? And h.IndexDocument < 1160)");
    return {term, QVariantList(term.count(u'?'), Session.CompanyCode)};
}

KeyNames fClrPivotSources(int from, int to)
{
    return fKeyNames(QStringLiteral("SELECT NoReport, Title FROM Main.Tbl_Main_PivotSource "
                                    "WHERE NoReport BETWEEN ? AND ? ORDER BY NoReport"),
                     {from, to});
}

SqlStatement fClrPivotDocumentsPrint(const QString &start, const QString &end)
{
    return {QStringLiteral("SELECT p.*, ?::text AS StartDate, ?::text AS EndDate FROM "
                           "Sal.Fun_PivotDocuments(?, ?) p ORDER BY p.DocumentDate, p.DocumentNo"),
            {start, end, start, end}};
}
