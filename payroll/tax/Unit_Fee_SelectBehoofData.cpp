#include "tax/Unit_Fee_SelectBehoofData.h"

#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"

#include <QSqlQuery>

QList<FeeListItem> fFeeTwelveMonthItems()
{
    QList<FeeListItem> items;
    QSqlQuery q = fOpenQuery(
        QStringLiteral(
            "SELECT 'P' || m.BehoofCode, m.FarsiBehoof || ' (' ||"
            " CASE m.AgentTypeIndex WHEN 0 THEN 'مزايا' WHEN 1 THEN 'كسورات' ELSE 'اطلاعاتي' END || '، ' ||"
            " CASE m.BehoofTypeIndex WHEN 0 THEN 'آيتمهاي حكم' WHEN 1 THEN 'محاسباتي' ELSE 'فرم ورودي' END"
            " || ')' FROM Tbl_Fee_BehoofMaster m WHERE m.Company = ? AND m.INTypeIndex IN (0, -1, 6)"
            " AND m.AgentTypeIndex IN (0, 2) AND m.BehoofCode NOT IN (103, 113, 114, 117, 118)"
            " ORDER BY m.BehoofCode"),
        {Session.CompanyCode});
    while (q.next())
        items.append({q.value(0).toString(), q.value(1).toString()});
    return items;
}

QList<FeeListItem> fFeeTwelveMonthChosen(TwelveMonthTax tax)
{
    QList<FeeListItem> items;
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT 'P' || s.BehoofCode, m.FarsiBehoof FROM Tbl_Fee_SelectBehoof s"
                                  " JOIN Tbl_Fee_BehoofMaster m ON m.Company = s.Company"
                                  "  AND m.BehoofCode = s.BehoofCode"
                                  " WHERE s.Company = ? AND s.Tax = ? ORDER BY s.Sort"),
                   {Session.CompanyCode, int(tax)});
    while (q.next())
        items.append({q.value(0).toString(), q.value(1).toString()});
    return items;
}

void pSaveFeeTwelveMonthChosen(TwelveMonthTax tax, const QStringList &items)
{
    TransactionScope work;
    pExecSQL(QStringLiteral("DELETE FROM Tbl_Fee_SelectBehoof WHERE Company = ? AND Tax = ?"),
             {Session.CompanyCode, int(tax)});
    for (int i = 0; i < items.size(); ++i)
        pExecSQL(QStringLiteral("INSERT INTO Tbl_Fee_SelectBehoof (Company, Tax, BehoofCode, Sort) VALUES"
                                " (?, ?, ?, ?)"),
                 {Session.CompanyCode, int(tax), items.at(i).mid(1).toInt(), i + 1});
    work.commit();
}

void pOpenFeeTwelveMonthList(DataSet &rows, int year, TwelveMonthTax tax, const QStringList &items,
                             const QString &title)
{
    // A row a month, a column an item named as the item; the tax columns after them unless chosen.
    QString select = QStringLiteral("SELECT l.Month, l.MonthName, ?::text AS Title");
    QVariantList values{title};
    for (const QString &item : items) {
        select += QStringLiteral(", (l.Items ->> ?)::numeric AS ") + fQuotedIdent(item);
        values << item;
    }
    if (!items.contains(QStringLiteral("P119"))) select += QStringLiteral(", l.P119");
    if (!items.contains(QStringLiteral("P120")))
        select += QStringLiteral(", (l.Items ->> 'P120')::numeric AS P120");
    values << Session.CompanyCode << year << int(tax) << QStringLiteral("{%1}").arg(items.join(u','));
    rows.close();
    rows.setSql(select +
                    QStringLiteral(
                        ", l.BAdd, l.PayPrice, l.NoRegister, l.DateRegister, l.TotalPersonel"
                        " FROM dbo.Fun_Fee_TwelveMonthList(?, ?, ?::smallint, ?::text[]) l ORDER BY l.Month"),
                values);
    rows.open();
}
