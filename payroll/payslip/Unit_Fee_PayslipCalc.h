#pragma once

// The monthly payslip of one person, the calculation alone: over inputs at hand, or read from the object
// dbo.Fun_Fee_PayslipInputs gives (Inputs::fromJson). It links Qt Core and the evaluator only
// (tarvanel_payslip_calc), so the database's own extension runs the same code; reading and storing on a
// connection is Unit_Fee_PayslipRun's.
//
// A person's regular payslip (OrderCode 0) of a month and decree, the calculation alone (library
// tarvanel_payslip_calc, which the database's module database/extension runs too) on the project's one
// evaluator (payroll's payslip reading: left to right, "/" by 0 gives 0, a percentage item as the last
// operand divides the result by 100; FeeFormula for an item naming itself); no formula text reaches SQL.
// fCalculate over Inputs::fromJson (with Steps, also each formula's tokens with their values and the value so
// far); fReportSteps the supplements' report steps of every item. The library (payroll/CMakeLists.txt:
// static, Qt Core and tarvanel_calc alone, no SQL) is built without the rest of payroll by the database's
// module and the sanitizer run; its cases run without the server (tests/payroll/payslip/tst_payslipcore.cpp).
//
// The order of the calculation: the work record's inputs (percentage items as typed, the others whole rials;
// hours and minutes and texts carried), its premiums C<n> as deductions; then the decree and computed rial
// items in CalculateNO order, each put back into the values before the next (formulas of ordinary items see a
// decree item's full monthly value, the tax-list items the amounts paid); the loan instalments L<n> as
// deductions; the totals; P101 after them, outside them.
//
// Rounding, one rule a figure:
//
// - a day-counted decree item: value / 30 x P100, to the nearest rial (halves away from zero); any other
// decree item its value to the nearest rial;
//
// - a computed item: down to a whole rial (1234.9 gives 1234); P103 is kept as it comes;
//
// - SumAdd, SumUnder and the non-income total: to the nearest rial; Pay = SumAdd - SumUnder, SumIncome =
// SumAdd - the non-income total;
//
// - P101: its formula's value to the nearest rial, then / 30 x P100 when day-counted.
//
// Special items: P118 the insurable wage (0 with the decree's NoInsurance, or without insurable items; else
// the paid amounts of the insurable items, capped at the insurance table's daily PriceInsurance x P100); the
// income tax P119 (below); P116's ceiling (its own token list, read by the same evaluator); a negative P119
// is a refund written to P128 outside the totals; P127 the SumAdd of the supplement issued with the month
// (its calculated total, OrderCode and Month both the month), P128 and P152 that total's own; the differences
// and new payslips that supplements issued later keep under the month (OrderCode M', M' + 100) are paid with
// their own month and read by no payslip. A negative net pay, with the company's FishNegativebalanceClearing
// on and its item set for the pair, is cleared: the item takes |Pay|, SumAdd grows by it (and SumIncome
// unless the item is outside income) and Pay becomes 0.
//
// Several decrees in one month (FeePayslip::fDecreeOfMonth): when other decrees of the person are in force in
// the month too (their ExecuteDate .. EXPDate meets day 1 .. the calendar's last day), each rial decree item
// (INTypeIndex 6) of the decree paid is its value x its days in the month / the month's days, plus each other
// decree's positive value of the item x that decree's days / the month's days; the days are each decree's own
// in the month, counted from its dates (not the chain of differences the old procedure walked in decree
// order, which gives the same days only for decrees that follow one another). A person marked ActivePersonel
// 1, or a month without its calendar, is paid by the one decree. Formulas see the split value whole, the
// payslip pays it by P100.
//
// Income tax: by the employment type's method, a percentage (Tbl_Fee_CentTax, the row of the person's tax
// group, else the type's first) of P120 paid, or the table in force (the highest CodeTax of the company, year
// and type): the year's pay so far from this month's P141, P30, P32, P36 and the last earlier regular payslip
// of a table-taxed type (P139, P31, P35, P37, and the opening balances on a person's first payslip),
// annualised x 12 / month, taxed band by band (private or state rates by the company's kind; income above the
// highest bound at the highest rate), none for a person whose tax status (dbo.Fun_Fee_FindPersonelTax: the
// decree's tax group, the value the exemptions are kept by) is above 11, settled cumulatively: the tax due so
// far less P119 + P140 withheld; rounded down, a negative one refunded through P128. P139, P31, P35, P37,
// P140 are valued as the year so far.
//
// Insurance rates: @OID, @OIB, @OIF, @OIT (the employee's share, unemployment, fine, treatment) and @BID,
// @BIB, @BIF, @BIT (the employer's) are the rate / 100 of the yearly table of the person's insurance and the
// payslip's year (Tbl_Fee_InsuranceTableDetail) for the person's insured state: the cCode of the
// FeeInsuranceCode coding's row the latest record of the company's insurance form names (FeeInsuranceForm,
// field 69), or the code the decree's item of that coding keeps where the form has none; P101 reads the
// decree's state. A rate left empty in the row is 0; a year's
// table without the state refuses the payslip ("جدول بیمه سال ... نرخ وضعیت بیمه ای پرسنل را ندارد"), since a
// share without its rate would be paid as nothing.
//
// Savings funds (patch 3972_payslip_funds.sql: Tbl_Fee_DefineDepository, Tbl_Fee_DetailDepository,
// Tbl_Fee_EnrolDepository, Tbl_Fee_PaymentDepository, the columns the calculation reads; users read them and
// write none but through the funds' own functions, loans/README.md): for each fund n the person is a member
// of in the month (begun on or before it, not settled before it), D<n> and DM<n> (by the employer's formula
// of the employment type in force on the pay date, orders 9990 and 9991) and DE<n> (the employee's, 9992) are
// computed items written outside the benefits and deductions; an item whose formula begins with a fund
// operand is written outside them too. The operands @D<n>, @DM<n>, @DE<n> are the share (valued already, or
// by its formula), @DD<n> the member's balance (the money rows, IsPrice 1, of the covering enrolments); the
// number is every digit after the prefix, so fund 12 is not fund 1. A fund without the person is 0; a fund
// the company has not, or a share's formula that names a fund, refuses. The month's contributions (patch
// 3973_payslip_fund_rows_web.sql adds Count, System and one row a membership and month): a computed rial item
// whose formula begins with @DE<n> (@DM<n>) makes the payslip write the employee's (employer's) share into
// the month's row of the person's latest enrolment covering the month, also when the share is 0;
// dbo.SP_Fee_SavePayslip updates that row in place (a hand row keeps its IsPrice) or adds one (IsPrice 1,
// Count 1, System 1), refuses a fund the person is not a member of, and takes away a row an earlier
// calculation made (System 1) that this one no longer writes. The balance @DD<n> counts this month's row as
// the payslip leaves it; an item beginning with @DD<n> also writes the balance as the text item DD<n> (whole
// rials, when not 0). Taking a person off the list (dbo.SP_Fee_RemovePayslipPersons) deletes the month's rows
// the calculation made and marks the others IsPrice 0.
//
// Payments outside the work record (dbo.Fun_Fee_PayslipPayments, read with the inputs): the month's payments
// of the employment type and insurance (Tbl_Fee_HeaderExtendedPay dated in the month) add their gross to
// their item's column after the item is valued, outside the totals (formulas see it on a decree or
// work-record item's value); the net paid of a benefit item's payment goes on P126. The bonus paid with the
// payslip (CalculateType 0) is P255, the years-of-service and leave buy-backs of kind 1 P132 and P136, unless
// the pair's computed P255, P130 (written as P132) or P134 (as P136, or without its sign as P137 when
// negative, lowering the item's total) value them from the month's rows of kind 1 or 2. P38 is the month's
// bonus tax, P129 its exempt part. P149, the first month's stipend of a decree: 0 once a regular payslip of
// another month was paid by the decree, or without a regular payslip of the decree before it (the latest
// executed of the lower numbers) with days; otherwise this payslip's insurable items shown on it, each over
// P100, less that payslip's P118 / P100, rounded, x 30, and 0 when negative.
//
// Fails closed: an operand the calculation does not know or a list that does not read refuses the person's
// payslip with the item's name; it never counts as 0.
//
// The taxable pay P141, P30, P32, P36 and P120 is the sum of the company's tax-list lines
// (Tbl_Fee_FormulaTax, patch 3971_payslip_tax_lines.sql, the version in force on the pay date; written by the
// tax file's window under right 753, tax/README.md), each line a token list valued on its own over the
// amounts paid (joining the lines into one left-to-right expression would let a line's "*" or "/" reach into
// the next), lines 27 and 28 taken off P141; a company without lines keeps the items' own formulas. The leave
// entitlement V1 and the leave balance P124 come as the work record's save took them from the leave ledger.
//
// The exemption of the person's tax type (the decree's value of the item linked to the company's tax coding
// table FeeTaxCode) is the tax table's tbl_fee_taxAbility row of that type with the latest FromDate on or
// before the pay date (patch 3971; written by the exemptions' window under rights 673-675): a percentage of
// the income before the brackets (isTableTax 1) or of the tax after them, in both annual taxes.
//
// Not here yet: the fund-linked items (code 400 + a fund item's) read from the month's other rows.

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

// BehoofTypeIndex of Tbl_Fee_BehoofMaster: where an item's value comes from.
enum class BehoofTypeIndex
{
    Decree = 0,
    Computed = 1,
    WorkRecordInput = 2,
    PersonnelFile = 3
};
// INTypeIndex of Tbl_Fee_BehoofMaster: how an item's value is typed and stored.
enum class INTypeIndex
{
    Percentage = 1,       /**< kept as typed */
    Count = 2,            /**< a whole number */
    Hours = 3,            /**< a whole number */
    HoursMinutes = 4,     /**< H<item> and S<item> */
    DaysHoursMinutes = 5, /**< "d:h:m", carried as text */
    Rial = 6,
    Coded = 7,
    Text = 8,
    Date = 9,
    Choice = 10,
    Score = 11, /**< a whole number */
    Tree = 12
};

// An item of the person's employment type and insurance, with its settings in force on the pay date.
struct Item
{
    int code = 0;
    BehoofTypeIndex kind = BehoofTypeIndex::Decree;
    INTypeIndex inType{}; // 0 as stored for an item without one
    int order = 0;        // CalculateNO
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
    // Valued as a whole amount by its decree or formula: rials, counts and scores.
    bool wholeAmount() const
    {
        return inType == INTypeIndex::Rial || inType == INTypeIndex::Count || inType == INTypeIndex::Score;
    }
    // A work record's input the payslip takes as a number: a percentage as typed, the others whole.
    bool recordNumber() const
    {
        return inType == INTypeIndex::Percentage || inType == INTypeIndex::Count ||
               inType == INTypeIndex::Hours || inType == INTypeIndex::Rial;
    }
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

    // Inputs from dbo.Fun_Fee_PayslipInputs's object; nullopt with *error on a value that does not read,
    // or on an object past the bounds (fInputsTooLarge).
    static std::optional<Inputs> fromJson(const QJsonObject &json, QString *error);
    // The same with what the object leaves to its caller: whose payslip, of which month and decree.
    static std::optional<Inputs> fromJson(const QJsonObject &json, const QString &person, int year, int month,
                                          int fiat, QString *error);
};

// The refusal of inputs past the calculation's bounds, so that the server's module, which cannot stop a
// calculation half-way, ends soon on any object it is given: 50,000 members and elements at any depth, the
// formulas' tokens together formula::MaxTokens; a company's own are far inside them. `what` names the
// bound.
QString fInputsTooLarge(const QString &what);
// The refusal of inputs that do not read; `what` names the part.
QString fInputsUnreadable(const QString &what);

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
