#pragma once

// The data layer of the comprehensive report (TForm_Acc_ReportAccounts): the call of Acc.Sp_ReportAccounts,
// which writes the user's rows, for a filter given as typed values, and the rows searched.

#include "data/Unit_Sql.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

// One run of the report: the date range and the filter's choices; empty lists and invalid values do not
// filter.
struct TReportAccountsFilter
{
    QString beginDate;
    QString endDate;
    QList<int> advertNos;
    QList<int> states;
    QList<int> species;
    QVariant documentFrom;
    QVariant documentTo;
    QString des;
    QVariant debtorFrom;
    QVariant debtorTo;
    QVariant creditorFrom;
    QVariant creditorTo;
    QStringList groups;
    QStringList totals;
    QStringList moeins;
    QStringList formals;
    QStringList costCentres;
    QStringList projects;
};

// The call of Acc.Sp_ReportAccounts for the filter, its values in values.
QString fReportAccountsCall(const TReportAccountsFilter &filter, QVariantList *values);

// The user's rows whose shown columns hold the search (empty: all), in their order; the source alone
// ("FROM …") for a statement that picks its own columns.
SqlStatement fAccReportAccountsRows(const QString &search);
SqlStatement fAccReportAccountsSource(const QString &search);
// The voucher pickers' conditions, vouchers past temporary only: of the fiscal year (one value), or dated
// between (two values).
QString fAccReportYearVouchersCondition();
QString fAccReportPeriodVouchersCondition();
