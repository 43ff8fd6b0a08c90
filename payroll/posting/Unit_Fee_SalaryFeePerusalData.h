#pragma once

// The data layer of the payroll review ("مرور حقوق و دستمزد", TForm_Fee_SalaryFeePerusal) and its turnover
// (TForm_Fee_SalaryFeeCircuit). Each call throws SqlError. The server's dbo.SP_Fee_SalaryFeePerusal and
// dbo.SP_Fee_SalaryFeeCircuit (right 717) are the ledger's review and turnover over the vouchers payroll
// posted, so the ledger's rules of what the user sees hold; at the cost centre and activity levels each row
// carries its person-hours (the salary time sheets' hours of the period).

#include "data/Unit_Sql.h"

#include <QString>
#include <QVariant>

class DataSet;

// What a review reads: a level over the period (or the number range: fiscal year, first and last number;
// nulls by date), each level's restriction from the drill path (integer arrays or nulls), and the
// description its print carries.
struct FeePerusalRequest
{
    QString level, startDate, endDate, description;
    QVariantList restrictions, numberRange;
    bool balanceOnly = false;
};
// The review's rows with the period, the description and the rows' person-hours' total ("hours:minutes").
SqlStatement fFeePerusalStatement(const FeePerusalRequest &request);
void pOpenFeePerusal(DataSet &rows, const FeePerusalRequest &request);
// The same rows as the chart's reader filters them.
SqlStatement fFeePerusalChartStatement(const FeePerusalRequest &request);

// The first and last voucher dates of the fiscal year's saved vouchers numbered from first / up to last.
// The detail kinds a Moein of the company requires, as its "{n}" markers (empty when there is none).
QString fFeeMoeinFormal(int moein);
QString fFeeVoucherFirstDate(int first);
QString fFeeVoucherLastDate(int last);
// The first and last voucher numbers of the fiscal year's saved vouchers dated from start / up to end.
QString fFeeVoucherFirstNo(const QString &start);
QString fFeeVoucherLastNo(const QString &end);

// Writes the turnover of a row (its level's restriction among the others) into the user's turnover table.
void pWriteFeeCircuit(const FeePerusalRequest &request);
// The user's turnover lines, each carrying the account's description.
void pSetFeeCircuitRows(DataSet &rows, const QString &account);
