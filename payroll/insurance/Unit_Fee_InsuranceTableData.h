#pragma once

// The data layer of the yearly insurance tables window (TForm_Fee_InsuranceTable): a kind's years with the
// daily cap, minimum wage, children's limit, year coefficient and the three parties' accounts, and each
// insured state's rates. Every call throws SqlError. The server refuses the change of a year's rates once
// payslips of the kind exist in it (dbo.Fun_Fee_PayslipsExist) and a year in use
// (dbo.Fun_Fee_InsuranceTableUse); a year's rates go with it (the server's cascade).
//
// What the server holds (dbo.Trg_Fee_InsuranceTable_Rules): rights 634-636, years 1370 on, a minimum wage and
// child limit above 0 when given, rates 0 to 100, the three counterparties company detail accounts of the
// company; a table in use (dbo.Fun_Fee_InsuranceTableUse: payslips of the year and kind, score-table values
// under the year, or, once it has rates, an insured state a decree of the year holds, the decree storing the
// coding's key; asked of the session's company only) neither changes nor goes; once the year has payslips of
// the kind its rates do not change either (but the file flag; a state without rates may get its own); rates
// follow their table's year and go with it.

#include "data/Unit_Sql.h"
#include "insurance/Unit_Fee_DefineInsuranceData.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <optional>

class DataSet;

// The rate columns of Tbl_Fee_InsuranceTableDetail in the window's order: the employee's share,
// treatment, unemployment and fine, then the employer's.
QStringList fInsuranceRateColumns();

// The insured states: the codes of the coding the system settings name (FeeInsuranceCode; 0 when none).
struct InsuranceStates
{
    int coding = 0;
    QString title; // the coding type's
    KeyNames codes;
};
InsuranceStates fInsuranceStates();

// The kind's years, those the fiscal year starts and ends in unless allYears (opened by the caller).
void pSetInsuranceYears(DataSet &years, int insurance, bool allYears);
// A state's rates of the year in fInsuranceRateColumns order, then NoDisket; none when not stored.
std::optional<QVariantList> fInsuranceRates(int insurance, int year, const QVariant &state);
// Whether payslips of the kind exist in the year.
bool fPayslipsOfInsuranceYear(int insurance, int year);
// Saves a state's rates (each a number as text, or null) and whether it is left out of the file.
void pSaveInsuranceRates(int insurance, int year, const QVariant &state, const QVariantList &rates,
                         bool noDisket);
// Whether another year of the kind (not year; 0 for none) is the one given.
bool fInsuranceYearTaken(int insurance, int year, int except);
// Why the year is in use (empty when it is not).
QString fInsuranceYearUse(int insurance, int year);
struct InsuranceYearFields
{
    int year = 0;
    QString cap, minimumWage;
    int childLimit = 0;
    QString coefficient;
    QVariant treatment, idle, fine; // the parties' company accounts
};
// Saves a year (a new one when old is 0, else the year old with its year changed).
void pSaveInsuranceYear(int insurance, int old, const InsuranceYearFields &fields);
void pDeleteInsuranceYear(int insurance, int year);
