#include "invoices/Unit_Buy_InfoObjectData.h"

#include "data/Session.h"
#include "data/Unit_Sql.h"

#include <QSqlQuery>

BuyInfoNames fBuyInfoNames(int priScruple, int forScruple, int cellar)
{
    QSqlQuery q = fOpenQuery(
        QStringLiteral(
            "SELECT (SELECT NameScruple FROM Tbl_Clr_DefineScruple WHERE Company = ? AND RecNo = ?),"
            " (SELECT NameScruple FROM Tbl_Clr_DefineScruple WHERE Company = ? AND RecNo = ?),"
            " (SELECT CodeCellar FROM Tbl_Clr_DefineCellar WHERE Company = ? AND RecNo = ?),"
            " (SELECT NameCellar FROM Tbl_Clr_DefineCellar WHERE Company = ? AND RecNo = ?)"),
        {Session.CompanyCode, priScruple, Session.CompanyCode, forScruple, Session.CompanyCode, cellar,
         Session.CompanyCode, cellar});
    if (!q.next()) return {};
    return {q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString()};
}

QList<BuyItemFlowLine> fBuyItemFlow(int object, int cellar)
{
    QList<BuyItemFlowLine> lines;
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT Line, Opening, Receipts, TrustIn, Issues, TrustOut, Closing "
                                  "FROM dbo.Fun_Buy_ItemFlow(?, ?, ?) ORDER BY Line"),
                   {object, cellar, Session.FiscalYearStart});
    while (q.next()) {
        BuyItemFlowLine line{q.value(0).toInt(), {}};
        for (int c = 1; c <= 6; ++c)
            line.figures << q.value(c);
        lines << line;
    }
    return lines;
}
