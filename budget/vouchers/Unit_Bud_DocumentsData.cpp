#include "vouchers/Unit_Bud_DocumentsData.h"

#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"

#include <QSqlQuery>
#include <QStringList>

namespace {
const QString ListCall = QStringLiteral("dbo.SP_Bud_ListDocuments(?, ?, ?, ?, ?, ?, ?)");

QVariantList fListValues(const BudForecastChoice &choice, ForecastRows rows)
{
    return {Session.CompanyCode, choice.Period,      choice.Centre, int(choice.Kind),
            int(rows),           int(choice.Budget), choice.Arm};
}

// The days as the server's integer array.
QString fDayArray(const QList<int> &days)
{
    QStringList keys;
    for (int day : days)
        keys << QString::number(day);
    return QStringLiteral("{") + keys.join(u',') + u'}';
}
} // namespace

QString fBudCentresTable()
{
    return QStringLiteral(
        "(SELECT RecNo, Company, CodeCostCenter, NameCostCenter FROM Tbl_Bud_DefineCostCenter) AS T");
}

QString fBudUserArmsTable()
{
    return QStringLiteral("(SELECT a.RecNo, a.Company, a.CodeArm, a.NameArm FROM Tbl_Main_DefineArm a "
                          "WHERE EXISTS (SELECT 1 FROM Tbl_Main_ArmUsers u WHERE u.Company = a.Company "
                          "AND u.RNArm = a.RecNo AND u.UserID = ?)) AS T");
}

void pOpenBudForecastDays(DataSet &days, const BudForecastChoice &choice, ForecastRows rows)
{
    days.setSql(
        QStringLiteral("SELECT RecNo, max(PersianDate) AS PersianDate, max(MonthNameFA) AS MonthNameFA, "
                       "max(DayNameFA) AS DayNameFA FROM ") +
            ListCall + QStringLiteral(" GROUP BY RecNo ORDER BY 2, 1"),
        fListValues(choice, rows));
    days.setFetchMode(DataSet::FetchMode::Whole);
    days.open();
}

void pOpenBudForecastRows(DataSet &list, const BudForecastChoice &choice, ForecastRows rows,
                          const QVariant &day)
{
    list.setSql(QStringLiteral("SELECT * FROM ") + ListCall + QStringLiteral(" WHERE RecNo = ?"),
                fListValues(choice, rows) << day);
    list.setFetchMode(DataSet::FetchMode::Whole);
    list.open();
}

void pOpenBudForecastLines(DataSet &lines, const BudForecastChoice &choice,
                           const BudForecastGrouping &grouping)
{
    lines.setSql(QStringLiteral("SELECT * FROM dbo.SP_Bud_ForecastDocumentLines(?, ?, ?, ?, ?, ?, "
                                "?::integer[], ?, ?, ?)"),
                 {Session.CompanyCode, choice.Period, choice.Centre, int(choice.Kind), int(choice.Budget),
                  choice.Arm, fDayArray(choice.Days), grouping.perItem, grouping.sumIncreasing,
                  grouping.sumDecreasing});
    lines.setFetchMode(DataSet::FetchMode::Whole);
    lines.open();
}

QString fBudIssueForecastDocument(const BudForecastChoice &choice, const BudForecastGrouping &grouping,
                                  const QString &date, const QString &description)
{
    QString advert;
    TransactionScope work;
    QSqlQuery q = fOpenQuery(
        QStringLiteral(
            "SELECT AdvertNo FROM dbo.SP_Bud_IssueForecastDocument(?, ?, ?, ?, ?, ?, ?, ?::integer[], "
            "?, ?, ?, ?, ?)"),
        {Session.CompanyCode, Session.FiscalYearStart, choice.Period, choice.Centre, int(choice.Kind),
         int(choice.Budget), choice.Arm, fDayArray(choice.Days), date, description, grouping.perItem,
         grouping.sumIncreasing, grouping.sumDecreasing});
    if (q.next()) advert = q.value(0).toString();
    work.commit();
    return advert;
}

void pBudTakeBackForecastDocument(const QVariant &voucher)
{
    TransactionScope work;
    pExecSQL(QStringLiteral("SELECT dbo.SP_Bud_DeleteDocument(?, ?)"), {Session.CompanyCode, voucher});
    work.commit();
}
