#pragma once

// The monthly payslip of one person, the calculation alone: over inputs at hand, or read from the object
// dbo.Fun_Fee_PayslipInputs gives (Inputs::fromJson). It links Qt Core and the evaluator only
// (tarvanel_payslip_calc), so the database's own extension runs the same code; reading and storing on a
// connection is Unit_Fee_PayslipRun's.

#include "formula/Formula.h"
#include "text/Money.h"

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QSet>
#include <QStringList>
#include <optional>

namespace FeePayslip {

// An item of the person's employment type and insurance, with its settings in force on the pay date.
struct Item
{
    int code = 0;
    int kind = 0; // BehoofTypeIndex: 0 decree, 1 computed, 2 work record input
    int inType =
        0; // INTypeIndex: 1 percentage, 2, 3 and 11 whole numbers, 4 hours and minutes, 5 text, 6 rials
    int order = 0; // CalculateNO
    bool sumable = false;
    bool subable = false;
    bool incomeNo = false;
    bool dayCounter = false;
    bool insurable = false;
    bool fishView = false; // shown on the payslip
    QStringList formula;   // token list
    QStringList ceiling;
    QString fund; // a savings fund's share ("D12", "DM12", "DE12"), else empty
    QString name() const { return fund.isEmpty() ? QStringLiteral("P%1").arg(code) : fund; }
};

// The income tax's tables and the year so far.
struct Tax
{
    struct Bracket
    {
        Exact bound; // monthly upper bound
        Exact privateRate;
        Exact stateRate;
    };
    bool byTable = true; // else a percentage of P120
    std::optional<Exact> cent;
    bool privateCompany = true;
    Exact exemption = Exact(Money()); // percent, of the person's tax type
    bool exemptIncome = false;        // the exemption reduces the income before the brackets, else the tax
    QList<Bracket> brackets;          // ascending bounds
    QHash<QString, Exact>
        last; // the last earlier payslip's P139, P141, P30, P31, P32, P35, P36, P37, P119, P140
    Exact earlierTax = Exact(Money());
    std::optional<Exact> earliestP140;
    int status = 0;    // the person's tax status: above 11 exempt from the table tax
    bool first = true; // no other regular payslip of the person at all
    bool none = true;  // no other payslip row of the person at all
    Exact openingIncome = Exact(Money());
    Exact openingTax = Exact(Money());

    // The tax of a year's income by the brackets, less the exemption; income above the highest bound at
    // the highest rate.
    Exact annual(const Exact &income) const;
    Exact bands(const Exact &income) const;
    // P119 of month m from this month's P141, P30, P32, P36 (the amounts paid).
    Exact monthly(int month, const Exact &p141, const Exact &p30, const Exact &p32, const Exact &p36) const;
};

// A yearly insurance table's rates of an insured state, in percent, by operand ("OID" the employee's share,
// "BID" the employer's, ...).
using Rates = QHash<QString, Exact>;

// A decree of the person in force in the payslip's month: its days in the month and its item values
// (empty for the decree paid).
struct MonthDecree
{
    int fiat = 0;
    int days = 0;
    QHash<QString, Exact> items;
};

// A savings fund the person is a member of in the month: its share formulas of the employment type
// (empty when it has none) and the balance of the member's contributions.
struct Fund
{
    int number = 0;
    QStringList employee;           // DE<n>
    QStringList employer;           // D<n>, DM<n>
    Exact balance = Exact(Money()); // of the other months
    // This month's contribution row as it stands (none before the first calculation of the month).
    bool monthRow = false;
    bool monthPriced = false;
    bool monthSystem = false; // made by a calculation: it goes when the payslip no longer writes it
    Exact monthEmployee = Exact(Money());
    Exact monthMaster = Exact(Money());
};

// A payment outside the work record on an item's column: added to what the payslip pays the item, or
// (the bonus and buy-backs) the item's amount unless the payslip values the item itself.
struct OutsidePayment
{
    QString item;
    Exact price = Exact(Money());
    Exact pay = Exact(Money()); // net paid
    bool set = false;
};

struct Inputs
{
    QString person;
    int year = 0;
    int month = 0;
    int fiat = 0; // the decree paid
    int insurance = 0;
    int employee = 0;
    int armInsurance = 0;
    bool noInsurance = false;
    std::optional<int> monthDays;
    std::optional<int> day12;
    QString payDate;
    QString fiscalYear;
    std::optional<Exact> insuranceCap; // the insurable wage's daily cap
    std::optional<Exact> minFee;       // the minimum wage (@MPD)
    std::optional<Rates> rates;        // of the person's insured state; none when the year's table lacks it
    std::optional<Rates> decreeRates;  // of the decree's insured state, for P101
    QHash<QString, Exact> record;      // the work record's numbers by item name
    QHash<QString, QString> recordText;
    QHash<QString, Exact> decree;
    QList<MonthDecree> decrees; // all in force in the month, the decree paid among them
    bool activePerson = false;  // ActivePersonel 1: paid by the decree alone
    QSet<int> fundNumbers;      // the company's funds
    QList<Fund> funds;          // those the person is a member of in the month
    QSet<QString> percentItems; // item names ("P5") of percentage items
    QSet<QString> timeItems;
    QList<Item> items;               // in calculation order
    QMap<int, QStringList> taxLines; // the company's tax-list lines by number, token lists
    std::optional<int> codeTax;
    QString clearingItem; // the item that clears a negative net pay, empty when the setting is off
    bool clearingIncomeNo = false;
    Tax tax;
    QList<OutsidePayment> payments;
    std::optional<Exact> bonusPrice;     // P255
    std::optional<Exact> bonusTax;       // P38
    std::optional<Exact> bonusExemption; // P129
    std::optional<Exact> yearsPrice;     // P130, written as P132
    std::optional<Exact> vacationPrice;  // P134, written as P136 or P137
    bool stipendPaid = false;            // a regular payslip of another month paid by this decree
    std::optional<Exact> stipendDaily;   // the previous decree's daily insurable wage, for P149
    Exact otherSumAdd = Exact(Money());
    QHash<QString, Exact> otherItems; // P128, P152 of the month's other payslip rows

    // Inputs from dbo.Fun_Fee_PayslipInputs's object; nullopt with *error on a value that does not read.
    static std::optional<Inputs> fromJson(const QJsonObject &json, QString *error);
    // The same with what the object leaves to its caller: whose payslip, of which month and decree.
    static std::optional<Inputs> fromJson(const QJsonObject &json, const QString &person, int year, int month,
                                          int fiat, QString *error);
};

// A month's contribution to a savings fund: the sides the payslip values.
struct Contribution
{
    int fund = 0;
    std::optional<Exact> employee;
    std::optional<Exact> master;
};

struct Result
{
    QMap<QString, Exact> amounts;
    QList<Contribution> funds;
    QMap<QString, QString> texts;
    Exact sumAdd = Exact(Money());
    Exact sumUnder = Exact(Money());
    Exact pay = Exact(Money());
    Exact sumIncome = Exact(Money());
};

// The tax-list lines an income-tax item (P141, P30, P32, P36, P120) sums, each with its sign; empty for
// any other item.
QList<std::pair<int, int>> fTaxLineSigns(const QString &item);

// How the formulas valued an item: its tokens in order with their values and the value so far; a tax-list
// line and a ceiling add a row of their own (no position) with the line's signed value or the ceiling.
using Steps = QHash<QString, QList<formula::TokenStep>>;

// The payslip of the inputs, or nullopt with *error (Persian, naming the item) when a formula does not read
// or names what is not known: a calculation never counts what it cannot value as 0. With steps, the steps
// of every item valued by a formula.
std::optional<Result> fCalculate(const Inputs &in, QString *error, Steps *steps = nullptr);

// The decree's item values for the month: with other decrees of the person in force in it, each rial
// decree item is the days-weighted sum of the decree's value and the others' positive values (a month of
// 30 days, 16 of this decree at 30,000,000 and 14 of another at 24,000,000, gives 27,200,000).
QHash<QString, Exact> fDecreeOfMonth(const Inputs &in);

// An amount as the payslip stores it: at most four decimals, without trailing zeros.
QString fAmountText(const Exact &value);

// What dbo.SP_Fee_SavePayslip stores of a payslip: the head (the inputs' codes, the totals and the funds'
// contributions), the items' amounts and the texts, amounts as fAmountText writes them.
struct SaveObjects
{
    QJsonObject head;
    QJsonObject items;
    QJsonObject texts;
};
SaveObjects fSaveObjects(const Inputs &in, const Result &result);

// The steps of each item on the payslip, as the supplements' report keeps them (Tbl_Fee_SupplementSteps):
// {item: [[what, value, value so far], ...]}, where the amount came from (the formula's tokens, the
// decree's value and the days, the work record's value), then the amount paid ("مبلغ فیش"); amounts as
// fAmountText writes them, null where a row has none.
QJsonObject fReportSteps(const Inputs &in, const Result &result, const Steps &steps);

// A whole rial below or at the value (a computed item is never rounded up).
Exact fFloor(const Exact &value);
// A whole rial, halves away from zero.
Exact fRound(const Exact &value);

} // namespace FeePayslip
