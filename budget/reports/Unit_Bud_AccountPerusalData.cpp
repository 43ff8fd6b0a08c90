#include "reports/Unit_Bud_AccountPerusalData.h"

#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"

#include <QSqlQuery>
#include <QStringList>
#include <QVariantList>

QList<BudStandardPeriod> fBudFiscalStandardPeriods()
{
    QList<BudStandardPeriod> periods;
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT RecNo, Name, StartDate, EndDate FROM Tbl_Clr_StandardPeriod "
                                  "WHERE Company = ? AND FiscalYear = ? ORDER BY RecNo"),
                   {Session.CompanyCode, Session.FiscalYearStart});
    while (q.next())
        periods.append(
            {q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString()});
    return periods;
}

bool fBudHasBranches()
{
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT EXISTS (SELECT 1 FROM Tbl_Main_DefineArm WHERE Company = ?)"),
                   {Session.CompanyCode});
    return q.next() && q.value(0).toBool();
}

bool fBudHasCurrencyMoeins()
{
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT EXISTS (SELECT 1 FROM Tbl_Bud_DefineMoein WHERE Company = ? "
                                  "AND Active = 1 AND position('{8}' IN Formal) > 0)"),
                   {Session.CompanyCode});
    return q.next() && q.value(0).toBool();
}

QHash<QString, QString> fBudMoeinFormals()
{
    QHash<QString, QString> formals;
    QSqlQuery q = fOpenQuery(
        QStringLiteral("SELECT CodeMoein, coalesce(Formal, '') FROM Tbl_Bud_DefineMoein WHERE Company = ?"),
        {Session.CompanyCode});
    while (q.next())
        formals.insert(q.value(0).toString(), q.value(1).toString());
    return formals;
}

const QStringList &fBudReviewChoiceLevels()
{
    static const QStringList Levels{QStringLiteral("Group"),      QStringLiteral("Total"),
                                    QStringLiteral("Moein"),      QStringLiteral("Formal"),
                                    QStringLiteral("CostCenter"), QStringLiteral("Project"),
                                    QStringLiteral("Valuta"),     QStringLiteral("Arm")};
    return Levels;
}

QString fBudAccountPerusalSql(const QString &level, int start, int end,
                              const QHash<QString, QList<int>> &choices, QVariantList &values)
{
    values = {Session.CompanyCode, Session.FiscalYearStart, level, start, end};
    for (const QString &choiceLevel : fBudReviewChoiceLevels())
        values << fSqlIntArray(choices.value(choiceLevel));
    return QStringLiteral(
        "SELECT * FROM dbo.SP_Bud_AccountPerusal(?, ?, ?, ?, ?, ?::integer[], ?::integer[], "
        "?::integer[], ?::integer[], ?::integer[], ?::integer[], ?::integer[], ?::integer[])");
}

void pOpenBudAccountPerusal(DataSet &review, const QString &level, int start, int end,
                            const QHash<QString, QList<int>> &choices)
{
    QVariantList values;
    const QString sql = fBudAccountPerusalSql(level, start, end, choices, values);
    review.close();
    review.setSql(sql, values);
    review.setFetchMode(DataSet::FetchMode::Whole);
    review.open();
}

void pOpenBudComparedWithAccounting(DataSet &budget, DataSet &accounting, const QString &level, int start,
                                    int end, int arm)
{
    QHash<QString, QList<int>> choices;
    if (arm) choices.insert(QStringLiteral("Arm"), {arm});
    pOpenBudAccountPerusal(budget, level, start, end, choices);
    accounting.close();
    accounting.setSql(QStringLiteral("SELECT * FROM dbo.SP_Bud_AccountPerusalAcc(?, ?, ?, ?, ?, ?)"),
                      {Session.CompanyCode, Session.FiscalYearStart, level, start, end, arm});
    accounting.setFetchMode(DataSet::FetchMode::Whole);
    accounting.open();
}

QString fBudFiscalYearsTable()
{
    return QStringLiteral("(SELECT y.RecNo, y.Company, y.FiscalYear, y.StartFiscalYear FROM "
                          "Tbl_Main_DefineFiscalYear y WHERE EXISTS (SELECT 1 FROM Tbl_Clr_StandardPeriod p "
                          "WHERE p.Company = y.Company AND p.FiscalYear = y.StartFiscalYear)) AS T");
}

QList<BudFiscalYear> fBudFiscalYearsBetween(const QString &from, const QString &to)
{
    QList<BudFiscalYear> years;
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT y.FiscalYear, y.StartFiscalYear FROM Tbl_Main_DefineFiscalYear y "
                                  "WHERE y.Company = ? AND y.FiscalYear >= ? AND y.FiscalYear <= ? AND "
                                  "EXISTS (SELECT 1 FROM Tbl_Clr_StandardPeriod p WHERE p.Company = "
                                  "y.Company AND p.FiscalYear = y.StartFiscalYear) ORDER BY "
                                  "y.StartFiscalYear"),
                   {Session.CompanyCode, from, to});
    while (q.next())
        years.append({q.value(0).toString(), q.value(1).toString()});
    return years;
}

void pOpenBudYearsPerusal(DataSet &years, const QString &level, const QString &from, const QString &to,
                          const QList<BudFiscalYear> &columns)
{
    // One column pair per year: the aliases are numbered, the years' values bound.
    QString sql = QStringLiteral("SELECT RecNo, max(Code) AS Code, max(Name) AS Name");
    QVariantList values;
    for (int i = 0; i < columns.size(); ++i) {
        sql += QStringLiteral(", sum(Debtor) FILTER (WHERE StartFiscalYear = ?) AS Y%1_Debtor, sum(Creditor) "
                              "FILTER (WHERE StartFiscalYear = ?) AS Y%1_Creditor")
                   .arg(i + 1);
        values << columns.at(i).start << columns.at(i).start;
    }
    values << Session.CompanyCode << level << from << to;
    years.close();
    years.setSql(sql +
                     QStringLiteral(" FROM dbo.SP_Bud_YearsPerusal(?, ?, ?, ?) GROUP BY RecNo ORDER BY 2, 1"),
                 values);
    years.setFetchMode(DataSet::FetchMode::Whole);
    years.open();
}
