#pragma once

// The data layer of the comparative reports (TForm_Acc_ReportUnderCollation and the filter window beside
// it): a run's statement (dbo.SP_Acc_ReportUnderCollationAmounts), the user's rows it fills, the fiscal
// years between two, the session year's voucher numbers and the period's other form. Every call throws
// SqlError unless it says otherwise.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

// One run: the options of the window and the choices of the filter.
struct TCollationRequest
{
    bool yearly = false;
    QList<int> levels; // 0 group, 1 Kol, 2 Moein, 3 detail account, 4 cost centre, 5 activity
    QString startYear; // the StartFiscalYear of the start and end fiscal years
    QString endYear;
    QString startDate;
    QString endDate;
    bool allMonths = false;
    bool cumulative = false;
    bool turnover = false;
    bool debtor = true;
    bool openings = true;
    bool closings = false;
    bool closeAccount = false;

    QList<int> states;                                   // empty: every state
    QVariant advertFrom, advertTo, numberFrom, numberTo; // null: open
    QString des;
    int desMode = 0; // 0 contains, 1 equals, 2 starts with, 3 ends with
    QList<int> issuers, approvers;
    QList<int> items[6]; // chosen record numbers per level kind
    // The bounds on each row's debit turnover, credit turnover, debit balance and credit balance, each at
    // least, at most and exactly (dbo.SP_Acc_ReportUnderCollationAmounts); 0 for none.
    qint64 amounts[4][3] = {};
};

// The statement of a run and its values.
QString fCollationSql(const TCollationRequest &request, QVariantList &values);
// The user's rows of the comparison table: its FROM clause with the values it takes.
QString fCollationRows(QVariantList &values);
// The names of the company's fiscal years starting between two starts, in their order.
QStringList fAccCollationYears(const QString &startYear, const QString &endYear);
// The session year's first or last voucher number, the classification corrections (species 200) left out;
// "0" when unreadable.
QString fAccCollationFirstNo();
QString fAccCollationLastNo();
// The first voucher number from a date in one year and the last up to a date in another; the first date
// from a number and the last up to a number (of the vouchers in state 1 or above, species 200 left out);
// empty when none.
QString fAccCollationNoFrom(const QVariant &year, const QString &date);
QString fAccCollationNoTo(const QVariant &year, const QString &date);
QString fAccCollationDateFrom(const QVariant &year, int number);
QString fAccCollationDateTo(const QVariant &year, int number);
