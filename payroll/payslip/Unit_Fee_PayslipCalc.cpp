#include "payslip/Unit_Fee_PayslipCalc.h"

#include "formula/Formula.h"
#include "items/Unit_Fee_Formula.h"

#include <QJsonArray>
#include <QRegularExpression>
#include <algorithm>
#include <tuple>
#include <vector>

namespace FeePayslip {
namespace {

const Exact Zero = Exact(Money());

Exact fWhole(qint64 value)
{
    return Exact(*Money::fromText(QString::number(value)));
}

std::optional<Exact> fNumber(const QJsonValue &value)
{
    if (value.isNull() || value.isUndefined()) return std::nullopt;
    const auto decimal = Decimal::fromText(value.toString());
    if (!decimal) return std::nullopt;
    return Exact(*decimal);
}

bool fNumbers(const QJsonObject &object, QHash<QString, Exact> *into)
{
    for (auto it = object.begin(); it != object.end(); ++it) {
        const auto value = fNumber(it.value());
        if (!value) return false;
        into->insert(it.key(), *value);
    }
    return true;
}

constexpr qsizetype MaxEntries = 50000;

// The members and elements of the object at any depth, counted on a stack of its own up to just past
// MaxEntries.
qsizetype fEntries(const QJsonObject &json)
{
    qsizetype count = 0;
    std::vector<QJsonValue> pending{json};
    while (!pending.empty() && count <= MaxEntries) {
        const QJsonValue value = pending.back();
        pending.pop_back();
        if (value.isObject()) {
            const QJsonObject object = value.toObject();
            count += object.size();
            for (auto it = object.begin(); it != object.end() && count <= MaxEntries; ++it)
                pending.push_back(it.value());
        } else if (value.isArray()) {
            const QJsonArray array = value.toArray();
            count += array.size();
            for (qsizetype i = 0; i < array.size() && count <= MaxEntries; ++i)
                pending.push_back(array.at(i));
        }
    }
    return count;
}

// A base row: val the value formulas of ordinary items see (a decree item's full monthly amount), fish the
// amount on the payslip (after the day count).
struct BaseRow
{
    Exact val = Zero;
    Exact fish = Zero;
};

// The income-tax lines and the insurable wage see the amounts paid; every other formula the full values.
bool fSeesPaid(const QString &item)
{
    static const QSet<QString> names{QStringLiteral("P141"), QStringLiteral("P120"), QStringLiteral("P30"),
                                     QStringLiteral("P32"), QStringLiteral("P36")};
    return names.contains(item);
}

} // namespace

QHash<QString, Exact> fDecreeOfMonth(const Inputs &in)
{
    QHash<QString, Exact> values = in.decree;
    if (in.activePerson || !in.monthDays || *in.monthDays <= 0 || in.decrees.size() < 2) return values;
    const auto paid = std::find_if(in.decrees.cbegin(), in.decrees.cend(),
                                   [&](const MonthDecree &d) { return d.fiat == in.fiat; });
    if (paid == in.decrees.cend()) return values;
    const Exact month = fWhole(*in.monthDays);
    for (const Item &item : in.items) {
        const auto value = values.find(item.name());
        if (item.inType != INTypeIndex::Rial || value == values.end()) continue;
        Exact split = *value * fWhole(paid->days) / month;
        for (const MonthDecree &other : in.decrees) {
            if (other.fiat == in.fiat) continue;
            const Exact amount = other.items.value(item.name(), Zero);
            if (amount > Zero) split = split + amount * fWhole(other.days) / month;
        }
        *value = split;
    }
    return values;
}

namespace {

class Calculation
{
public:
    Calculation(const Inputs &in, Steps *steps) : in(in), steps(steps) {}

    std::optional<Result> run(QString *error);

private:
    class Operands : public formula::Resolver
    {
    public:
        Operands(const Calculation &calc, const QString &item) : calc(calc), item(item) {}
        std::optional<Exact> value(const QString &name) const override { return calc.operand(name, item); }
        bool isPercent(const QString &name) const override
        {
            return name.startsWith(u'@') && calc.in.percentItems.contains(name.mid(1));
        }

    private:
        const Calculation &calc;
        QString item;
    };

    std::optional<Exact> operand(const QString &name, const QString &item) const;
    QList<Item> mainPass() const;
    std::optional<Exact> fundShare(const QString &kind, int number, const QString &item) const;
    std::optional<Exact> fundBalance(const Fund &fund) const;
    // Whether an item of the pair writes the month's employee (DE) or employer (DM) side of fund n, or
    // shows its balance (DD): a computed rial item whose formula begins with the fund's operand.
    bool fundSide(const char *kind, int number) const;
    Exact stipend() const;
    std::optional<Exact> evaluate(const Item &item, bool ready, QString *error) const;
    std::optional<Exact> traced(const QString &name, const formula::Formula &parsed, const Operands &operands,
                                formula::Error *fault) const;
    void note(const QString &name, const QString &what, const Exact &value, const Exact &soFar) const
    {
        if (steps) (*steps)[name].append({0, what, value, soFar});
    }
    Exact insurableWage() const;
    std::optional<Exact> taxItem(const QString &name) const;
    Exact paid(const char *name) const
    {
        const auto row = base.constFind(QLatin1String(name));
        return row == base.cend() ? Zero : row->fish;
    }
    Exact recordValue(const QString &name) const { return in.record.value(name, Zero); }
    void total(const Item &item, const Exact &amount)
    {
        if (item.sumable) sumAdd = sumAdd + amount;
        if (item.subable) sumUnder = sumUnder + amount;
        if (item.incomeNo) nonIncome = nonIncome + amount;
    }

    // Why the last operand was refused, when it names what the inputs lack.
    QString reason(const formula::Error &fault) const { return refusal.isEmpty() ? fault.message : refusal; }

    const Inputs &in;
    Steps *steps;
    mutable QString refusal;
    QHash<QString, Exact> decree; // the decree's values, split by days between the month's decrees
    QHash<QString, BaseRow> base;
    Exact days = Zero;                 // P100
    QHash<QString, Exact> outsideBase; // payments outside the work record formulas see on an item
    Exact sumAdd = Zero;
    Exact sumUnder = Zero;
    Exact nonIncome = Zero;
    Result result;
};

std::optional<Exact> Calculation::operand(const QString &name, const QString &item) const
{
    if (name.compare(QLatin1String("@Cld"), Qt::CaseInsensitive) == 0)
        return in.monthDays ? fWhole(*in.monthDays) : Zero;
    if (name.compare(QLatin1String("@MPD"), Qt::CaseInsensitive) == 0) return in.minFee.value_or(Zero);
    static const QStringList rateNames{QStringLiteral("OID"), QStringLiteral("OIB"), QStringLiteral("OIF"),
                                       QStringLiteral("OIT"), QStringLiteral("BID"), QStringLiteral("BIB"),
                                       QStringLiteral("BIF"), QStringLiteral("BIT")};
    if (name.size() == 4 && name.startsWith(u'@') && rateNames.contains(name.mid(1).toUpper())) {
        // A share without its rate would be paid as nothing: the year's table must hold the state.
        const auto &rates = item == QLatin1String("P101") ? in.decreeRates : in.rates;
        if (!rates) {
            refusal = QStringLiteral("جدول بیمه سال %1 نرخ وضعیت بیمه ای پرسنل را ندارد (%2)")
                          .arg(in.year)
                          .arg(name);
            return std::nullopt;
        }
        return rates->value(name.mid(1).toUpper(), Zero) / fWhole(100);
    }
    static const QRegularExpression fundName(QStringLiteral("^@(D|DM|DE|DD)([0-9]+)$"));
    if (const auto fund = fundName.match(name); fund.hasMatch())
        return fundShare(fund.captured(1), fund.captured(2).toInt(), item);
    static const QRegularExpression itemName(QStringLiteral("^@(P[0-9]+)$"));
    const auto match = itemName.match(name);
    if (!match.hasMatch()) return std::nullopt; // not known here: the caller refuses the formula
    const QString named = match.captured(1);
    if (in.timeItems.contains(named))
        return recordValue(QLatin1Char('H') + named) + recordValue(QLatin1Char('S') + named) / fWhole(60);
    const auto row = base.constFind(named);
    if (row == base.cend()) return Zero;
    return fSeesPaid(item) ? row->fish : row->val;
}

// The items of the main pass in calculation order: the pair's, and after them (9990, 9991, 9992) the
// shares of the funds the person is a member of that have their side's formula.
QList<Item> Calculation::mainPass() const
{
    QList<Item> items = in.items;
    for (const Fund &fund : in.funds) {
        const auto add = [&](const char *kind, int order, const QStringList &formula) {
            if (formula.isEmpty()) return;
            Item share;
            share.code = 900 + fund.number;
            share.kind = BehoofTypeIndex::Computed;
            share.inType = INTypeIndex::Rial;
            share.order = order;
            share.fund = QLatin1String(kind) + QString::number(fund.number);
            share.formula = formula;
            items.append(share);
        };
        add("D", 9990, fund.employer);
        add("DM", 9991, fund.employer);
        add("DE", 9992, fund.employee);
    }
    std::stable_sort(items.begin(), items.end(),
                     [](const Item &a, const Item &b) { return a.order < b.order; });
    return items;
}

// A fund's share as an operand: valued already on this payslip, or by the fund's formula; 0 for a fund
// the person is not a member of. A fund the company has not is refused, and so is a share's formula that
// names a fund (its value would depend on the order of the shares).
std::optional<Exact> Calculation::fundShare(const QString &kind, int number, const QString &item) const
{
    const QString name = kind + QString::number(number);
    if (!in.fundNumbers.contains(number)) {
        refusal = QStringLiteral("صندوق پس انداز %1 تعریف نشده است").arg(number);
        return std::nullopt;
    }
    if (item.startsWith(u'D')) {
        refusal = QStringLiteral("فرمول سهم صندوق %1 نباید سهم صندوق دیگری را نام ببرد").arg(item);
        return std::nullopt;
    }
    const auto fund =
        std::find_if(in.funds.cbegin(), in.funds.cend(), [&](const Fund &f) { return f.number == number; });
    if (fund == in.funds.cend()) return Zero;
    if (kind == QLatin1String("DD")) return fundBalance(*fund);
    const auto row = base.constFind(name);
    if (row != base.cend()) return row->val;
    Item share;
    share.fund = name;
    share.formula = kind == QLatin1String("DE") ? fund->employee : fund->employer;
    QString error;
    const auto value = evaluate(share, false, &error);
    if (!value) {
        refusal = error;
        return std::nullopt;
    }
    return fFloor(*value);
}

bool Calculation::fundSide(const char *kind, int number) const
{
    const QString operand = QLatin1Char('@') + QLatin1String(kind) + QString::number(number);
    return std::any_of(in.items.cbegin(), in.items.cend(), [&](const Item &item) {
        return item.kind == BehoofTypeIndex::Computed && item.wholeAmount() && !item.formula.isEmpty() &&
               item.formula.first().compare(operand, Qt::CaseInsensitive) == 0;
    });
}

// The member's balance after this month: the other months' counted rows and this month's row as this
// payslip leaves it (the sides it writes take their shares; a new row counts, a hand row keeps its mark, a
// row an earlier calculation made that this one does not write goes).
std::optional<Exact> Calculation::fundBalance(const Fund &fund) const
{
    const bool employee = fundSide("DE", fund.number);
    const bool master = fundSide("DM", fund.number);
    const bool counted =
        fund.monthRow ? fund.monthPriced && (employee || master || !fund.monthSystem) : (employee || master);
    if (!counted) return fund.balance;
    Exact month = Zero;
    for (const auto &[side, written, stored] :
         {std::tuple{"DE", employee, fund.monthEmployee}, std::tuple{"DM", master, fund.monthMaster}}) {
        if (!written) {
            month = month + stored;
            continue;
        }
        const auto share = fundShare(QLatin1String(side), fund.number, QString());
        if (!share) return std::nullopt;
        month = month + *share;
    }
    return fund.balance + month;
}

// The first month's stipend of a decree: the daily insurable pay of this payslip over the previous
// decree's, for 30 days; none once the decree has paid a month, without a previous decree's payslip, or
// when it is not more.
Exact Calculation::stipend() const
{
    if (in.stipendPaid || !in.stipendDaily || in.stipendDaily->isZero()) return Zero;
    Exact daily = Zero;
    if (!days.isZero())
        for (const Item &item : in.items)
            if (item.insurable && item.fishView)
                daily = daily + result.amounts.value(item.name(), Zero) / days;
    const Exact amount = fRound(daily - *in.stipendDaily) * fWhole(30);
    return amount.isNegative() ? Zero : amount;
}

Exact Calculation::insurableWage() const
{
    if (in.noInsurance) return Zero;
    bool any = false;
    Exact sum = Zero;
    for (const Item &item : in.items)
        if (item.insurable) {
            any = true;
            const auto row = base.constFind(item.name());
            if (row != base.cend()) sum = sum + row->fish;
        }
    if (!any) return Zero;
    if (in.insuranceCap && *in.insuranceCap > Zero) {
        const Exact cap = *in.insuranceCap * days;
        if (sum > cap) return cap;
    }
    return sum;
}

// The year-to-date items and the income tax; nullopt for any other item.
std::optional<Exact> Calculation::taxItem(const QString &name) const
{
    const Tax &tax = in.tax;
    const auto last = [&](const char *item) { return tax.last.value(QLatin1String(item), Zero); };
    if (name == QLatin1String("P139")) return tax.first ? tax.openingIncome : last("P139") + last("P141");
    if (name == QLatin1String("P31")) return tax.first ? Zero : last("P31") + last("P30");
    if (name == QLatin1String("P35")) return tax.first ? Zero : last("P35") + last("P32");
    if (name == QLatin1String("P37")) return tax.first ? Zero : last("P37") + last("P36");
    if (name == QLatin1String("P140"))
        return tax.first ? tax.openingTax : tax.earlierTax + tax.earliestP140.value_or(Zero);
    if (name == QLatin1String("P38")) return in.bonusTax.value_or(Zero);
    if (name == QLatin1String("P129")) return in.bonusExemption.value_or(Zero);
    if (name != QLatin1String("P119")) return std::nullopt;
    if (!tax.byTable) return tax.cent.value_or(Zero) * paid("P120") / fWhole(100);
    if (tax.status > 11) return Zero;
    return tax.monthly(in.month, paid("P141"), paid("P30"), paid("P32"), paid("P36"));
}

std::optional<Exact> Calculation::evaluate(const Item &item, bool ready, QString *error) const
{
    const QString name = item.name();
    refusal.clear();
    if (ready) {
        const auto row = base.constFind(name);
        if (row != base.cend() && !row->val.isZero()) return row->val;
    }
    if (steps) steps->remove(name);
    if (name == QLatin1String("P118")) return insurableWage();
    if (name == QLatin1String("P149")) return stipend();
    if (const auto taxed = taxItem(name)) return taxed;
    const Operands operands(*this, name);
    formula::Error fault;
    // With the company's tax-list lines, the taxable pay is their sum: each line valued on its own, so
    // that one line's operators never reach into the next.
    if (const auto lines = fTaxLineSigns(name); !lines.isEmpty() && !in.taxLines.isEmpty()) {
        Exact sum = Zero;
        for (const auto &[line, sign] : lines) {
            const auto tokens = in.taxLines.constFind(line);
            if (tokens == in.taxLines.cend()) continue;
            const auto parsed =
                formula::Formula::parseTokens(*tokens, formula::TokenReading::payslip(), &fault);
            const auto value = parsed ? traced(name, *parsed, operands, &fault) : std::nullopt;
            if (!value) {
                *error = QStringLiteral("سطر %1 فهرست مالیات (عامل %2) قابل محاسبه نیست: %3")
                             .arg(line)
                             .arg(name, reason(fault));
                return std::nullopt;
            }
            sum = sign < 0 ? sum - *value : sum + *value;
            note(name, QStringLiteral("سطر %1 فهرست مالیات").arg(line), sign < 0 ? -*value : *value, sum);
        }
        return sum;
    }
    if (item.formula.isEmpty() || (item.fund.isEmpty() && FeeFormula::fNamesItself(item.code, item.formula)))
        return Zero;
    const auto parsed = formula::Formula::parseTokens(item.formula, formula::TokenReading::payslip(), &fault);
    auto amount = parsed ? traced(name, *parsed, operands, &fault) : std::nullopt;
    if (!amount) {
        *error = QStringLiteral("فرمول عامل %1 قابل محاسبه نیست: %2").arg(name, reason(fault));
        return std::nullopt;
    }
    // Only the employer's insurance share has a ceiling on the payslip.
    if (name == QLatin1String("P116") && !item.ceiling.isEmpty()) {
        const auto cap =
            formula::Formula::parseTokens(item.ceiling, formula::TokenReading::payslip(), &fault);
        const auto limit = cap ? traced(name, *cap, operands, &fault) : std::nullopt;
        if (!limit) {
            *error = QStringLiteral("سقف عامل %1 قابل محاسبه نیست: %2").arg(name, reason(fault));
            return std::nullopt;
        }
        if (*limit > Zero && *amount > *limit) amount = limit;
        note(name, QStringLiteral("سقف"), *limit, *amount);
    }
    return amount;
}

std::optional<Exact> Calculation::traced(const QString &name, const formula::Formula &parsed,
                                         const Operands &operands, formula::Error *fault) const
{
    if (!steps) return parsed.evaluate(operands, fault);
    QList<formula::TokenStep> read;
    const auto value = parsed.evaluate(operands, fault, &read);
    (*steps)[name] += read;
    return value;
}

std::optional<Result> Calculation::run(QString *error)
{
    const auto rial = [](const Item &item) { return item.wholeAmount(); };
    decree = fDecreeOfMonth(in);
    // The values items refer to: the work record's and the decree's.
    for (auto it = in.record.cbegin(); it != in.record.cend(); ++it)
        base.insert(it.key(), {it.value(), it.value()});
    for (auto it = decree.cbegin(); it != decree.cend(); ++it)
        base.insert(it.key(), {it.value(), it.value()});
    days = recordValue(QStringLiteral("P100"));

    // Payments outside the work record: paid on their items' columns after the pass, outside the totals;
    // formulas see a payment with its item's work-record or decree value. The net paid of a benefit
    // item's payment goes on P126.
    QMap<QString, OutsidePayment> outside;
    Exact net = Zero;
    for (const OutsidePayment &payment : in.payments) {
        if (payment.price.isZero()) continue;
        OutsidePayment &on = outside[payment.item];
        on.item = payment.item;
        on.set = payment.set;
        on.price = on.price + payment.price;
        const auto item = std::find_if(in.items.cbegin(), in.items.cend(),
                                       [&](const Item &i) { return i.name() == payment.item; });
        if (item != in.items.cend() && item->sumable) net = net + payment.pay;
    }
    if (!net.isZero()) outside[QStringLiteral("P126")] = {QStringLiteral("P126"), net, Zero, false};
    for (const OutsidePayment &payment : outside)
        if (base.contains(payment.item)) {
            outsideBase.insert(payment.item, payment.price);
            base[payment.item].val = base[payment.item].val + payment.price;
            base[payment.item].fish = base[payment.item].fish + payment.price;
        }

    // The work record's inputs, then its hours and minutes and texts.
    for (const Item &item : in.items) {
        if (item.kind != BehoofTypeIndex::WorkRecordInput) continue;
        const QString name = item.name();
        if (item.recordNumber()) {
            Exact value = recordValue(name);
            if (value.isZero()) continue;
            if (item.inType != INTypeIndex::Percentage) value = fRound(value);
            const Exact seen = value + outsideBase.value(name, Zero);
            base.insert(name, {seen, seen});
            result.amounts.insert(name, value);
            total(item, value);
        } else if (item.inType == INTypeIndex::HoursMinutes) {
            for (const QString &part : QStringList{QLatin1Char('H') + name, QLatin1Char('S') + name})
                if (in.record.contains(part)) result.amounts.insert(part, in.record.value(part, Zero));
        } else if (item.inType == INTypeIndex::DaysHoursMinutes) {
            if (!in.recordText.value(name).trimmed().isEmpty())
                result.texts.insert(name, in.recordText.value(name));
        }
    }
    // The leave entitlement and the leave balance the work record's save took from the leave ledger.
    for (const QString &name : {QStringLiteral("V1"), QStringLiteral("P124")})
        if (!in.recordText.value(name).trimmed().isEmpty())
            result.texts.insert(name, in.recordText.value(name));
    // Complementary-insurance premiums of the month, deductions.
    for (auto it = in.record.cbegin(); it != in.record.cend(); ++it) {
        static const QRegularExpression premium(QStringLiteral("^C[0-9]+$"));
        if (!premium.match(it.key()).hasMatch() || it.value().isZero()) continue;
        result.amounts.insert(it.key(), it.value());
        sumUnder = sumUnder + it.value();
    }

    // The main pass, in calculation order; every valued item goes back into the base before the next.
    const Item *p101 = nullptr;
    const QList<Item> pass = mainPass(); // p101 points into it
    for (const Item &item : pass) {
        if ((item.kind != BehoofTypeIndex::Decree && item.kind != BehoofTypeIndex::Computed) || !rial(item))
            continue;
        const QString name = item.name();
        if (name == QLatin1String("P101")) {
            p101 = &item;
            continue;
        }
        if (item.kind == BehoofTypeIndex::Decree) {
            const Exact value = decree.value(name, Zero);
            if (value.isZero()) continue;
            const Exact paid = item.dayCounter ? fRound(value / fWhole(30) * days) : fRound(value);
            base[name] = {value + outsideBase.value(name, Zero), paid};
            result.amounts.insert(name, paid);
            total(item, paid);
            continue;
        }
        Exact amount = Zero;
        QString written = name;
        if (name == QLatin1String("P127"))
            amount = in.otherSumAdd;
        else if (name == QLatin1String("P255"))
            amount = in.bonusPrice.value_or(Zero);
        else if (name == QLatin1String("P130")) {
            amount = in.yearsPrice.value_or(Zero);
            written = QStringLiteral("P132");
        } else if (name == QLatin1String("P134")) {
            // A leave bought back is paid as P136; a negative one, taken back, as P137.
            amount = in.vacationPrice.value_or(Zero);
            written = amount.isNegative() ? QStringLiteral("P137") : QStringLiteral("P136");
        } else if (name == QLatin1String("P128") || name == QLatin1String("P152"))
            amount = in.otherItems.value(name, Zero);
        else if (name == QLatin1String("P107"))
            amount = Zero;
        else {
            const auto value = evaluate(item, true, error);
            if (!value) return std::nullopt;
            amount = name == QLatin1String("P103") ? *value : fFloor(*value);
        }
        if (amount.isZero()) continue;
        if (name == QLatin1String("P119") && amount.isNegative()) {
            // A refund of tax: paid through P128, outside the benefits.
            const Exact refund = -amount;
            base[QStringLiteral("P128")] = {refund, refund};
            result.amounts.insert(QStringLiteral("P128"), refund);
            result.amounts.insert(name, Zero);
            const auto p128 =
                std::find_if(in.items.cbegin(), in.items.cend(), [](const Item &i) { return i.code == 128; });
            if (p128 != in.items.cend() && p128->incomeNo) nonIncome = nonIncome + refund;
            continue;
        }
        base[name] = {amount, amount};
        // A leave taken back shows without its sign and lowers the item's total.
        result.amounts.insert(written, written == QLatin1String("P137") ? -amount : amount);
        // A fund's share, or an item that shows one, is written outside the benefits and deductions.
        if (!item.fund.isEmpty() ||
            (!item.formula.isEmpty() && item.formula.first().startsWith(QLatin1String("@D")))) {
            if (item.incomeNo) nonIncome = nonIncome + amount;
            continue;
        }
        total(item, amount);
    }
    // The payments outside the work record on their columns.
    for (const OutsidePayment &payment : outside)
        if (!payment.set)
            result.amounts.insert(payment.item, result.amounts.value(payment.item, Zero) + payment.price);
        else if (!result.amounts.contains(payment.item))
            result.amounts.insert(payment.item, payment.price);
    // The month's contributions to the funds the pair's items take shares of, and the balance shown.
    for (const Fund &fund : in.funds) {
        Contribution contribution{fund.number, std::nullopt, std::nullopt};
        for (const auto &[side, into] :
             {std::pair{"DE", &contribution.employee}, std::pair{"DM", &contribution.master}})
            if (fundSide(side, fund.number)) {
                const auto share = fundShare(QLatin1String(side), fund.number, QString());
                if (!share) {
                    *error = QStringLiteral("سهم صندوق پس انداز %1 قابل محاسبه نیست: %2")
                                 .arg(fund.number)
                                 .arg(refusal);
                    return std::nullopt;
                }
                *into = *share;
            }
        if (contribution.employee || contribution.master) result.funds.append(contribution);
        if (fundSide("DD", fund.number)) {
            const auto balance = fundBalance(fund);
            if (!balance) {
                *error = QStringLiteral("مانده صندوق پس انداز %1 قابل محاسبه نیست: %2")
                             .arg(fund.number)
                             .arg(refusal);
                return std::nullopt;
            }
            if (!balance->isZero())
                result.texts.insert(QStringLiteral("DD%1").arg(fund.number), fAmountText(*balance));
        }
    }
    // Loan instalments of the month, deductions after everything else.
    for (auto it = in.record.cbegin(); it != in.record.cend(); ++it) {
        static const QRegularExpression loan(QStringLiteral("^L[0-9]+$"));
        if (!loan.match(it.key()).hasMatch() || it.value().isZero()) continue;
        result.amounts.insert(it.key(), it.value());
        sumUnder = sumUnder + it.value();
    }

    result.sumAdd = fRound(sumAdd);
    result.sumUnder = fRound(sumUnder);
    result.pay = result.sumAdd - result.sumUnder;
    result.sumIncome = result.sumAdd - fRound(nonIncome);
    // A negative net pay cleared by the company's item: paid as a benefit, so the payslip nets to 0.
    if (!in.clearingItem.isEmpty() && result.pay.isNegative()) {
        const Exact debt = -result.pay;
        result.amounts.insert(in.clearingItem, debt);
        result.sumAdd = result.sumAdd + debt;
        result.pay = Zero;
        if (!in.clearingIncomeNo) result.sumIncome = result.sumIncome + debt;
    }

    // P101 after the totals, outside them; always written.
    if (p101) {
        const auto value = evaluate(*p101, false, error);
        if (!value) return std::nullopt;
        Exact amount = fRound(*value);
        if (p101->dayCounter) amount = amount / fWhole(30) * days;
        result.amounts.insert(QStringLiteral("P101"), amount);
    }
    return result;
}

} // namespace

QList<std::pair<int, int>> fTaxLineSigns(const QString &item)
{
    static const QHash<QString, QList<std::pair<int, int>>> lines{
        {QStringLiteral("P141"), {{1, 1}, {2, 1}, {9, 1}, {10, 1}, {27, -1}, {28, -1}}},
        {QStringLiteral("P30"), {{7, 1}, {8, 1}}},
        {QStringLiteral("P32"), {{25, 1}, {26, 1}}},
        {QStringLiteral("P36"), {{11, 1}, {14, 1}, {15, 1}, {16, 1}, {23, 1}, {24, 1}, {18, 1}, {30, 1}}},
        {QStringLiteral("P120"),
         {{1, 1},
          {2, 1},
          {9, 1},
          {10, 1},
          {7, 1},
          {8, 1},
          {24, 1},
          {25, 1},
          {26, 1},
          {11, 1},
          {14, 1},
          {15, 1},
          {16, 1},
          {17, 1},
          {23, 1}}}};
    return lines.value(item);
}

Exact Tax::annual(const Exact &gross) const
{
    const Exact hundred = fWhole(100);
    const bool exempt = !exemption.isZero();
    const Exact income = exempt && exemptIncome ? gross * (hundred - exemption) / hundred : gross;
    const Exact tax = bands(income);
    return exempt && !exemptIncome ? tax * (hundred - exemption) / hundred : tax;
}

Exact Tax::bands(const Exact &income) const
{
    Exact tax = Zero;
    Exact previous = Zero;
    Exact rate = Zero;
    for (const Bracket &bracket : brackets) {
        const Exact bound = bracket.bound * fWhole(12);
        rate = privateCompany ? bracket.privateRate : bracket.stateRate;
        if (income <= bound) {
            if (income > previous) tax = tax + (income - previous) * rate / fWhole(100);
            return tax;
        }
        tax = tax + (bound - previous) * rate / fWhole(100);
        previous = bound;
    }
    return tax + (income - previous) * rate / fWhole(100);
}

Exact Tax::monthly(int month, const Exact &p141, const Exact &p30, const Exact &p32, const Exact &p36) const
{
    if (brackets.isEmpty() || month < 1 || month > 12) return Zero;
    const auto last = [&](const char *item) { return this->last.value(QLatin1String(item), Zero); };
    Exact a = p141 + last("P139") + last("P141");
    const Exact b = p30 + last("P30") + last("P31");
    const Exact c = p32 + last("P32") + last("P35");
    const Exact d = p36 + last("P36") + last("P37");
    Exact withheld = last("P119") + last("P140");
    if (none) {
        a = a + openingIncome;
        withheld = withheld + openingTax;
    }
    const Exact m = fWhole(month);
    const Exact yearA = a * fWhole(12) / m;
    const Exact yearB = b * fWhole(12) / m;
    Exact exempt = Zero;
    for (const Bracket &bracket : brackets)
        if (bracket.stateRate.isZero()) exempt = bracket.bound;
    const Exact s = yearB - fWhole(2) * exempt;
    Exact h = yearA;
    Exact f = c;
    if (s > Zero)
        h = yearA + s;
    else {
        f = s + c;
        if (f < Zero) f = Zero;
    }
    const Exact g = annual(h + f + d);
    const Exact k = annual(h);
    return k * m / fWhole(12) + (g - k) - withheld;
}

Exact fFloor(const Exact &value)
{
    const Exact whole = value.truncated();
    return value.isNegative() && whole != value ? whole - fWhole(1) : whole;
}

Exact fRound(const Exact &value)
{
    return Exact(value.convert(0));
}

QString fInputsTooLarge(const QString &what)
{
    return QStringLiteral("اطلاعات محاسبه فیش بیش از اندازه بزرگ است: %1").arg(what);
}

QString fInputsUnreadable(const QString &what)
{
    return QStringLiteral("اطلاعات محاسبه فیش خوانا نیست: %1").arg(what);
}

std::optional<Inputs> Inputs::fromJson(const QJsonObject &json, QString *error)
{
    Inputs in;
    const auto fail = [&](const QString &what) {
        *error = fInputsUnreadable(what);
        return std::nullopt;
    };
    if (fEntries(json) > MaxEntries) {
        *error = fInputsTooLarge(QStringLiteral("entries"));
        return std::nullopt;
    }
    in.insurance = json.value(QLatin1String("insurance")).toInt();
    in.employee = json.value(QLatin1String("employee")).toInt();
    in.armInsurance = json.value(QLatin1String("armInsurance")).toInt();
    in.noInsurance = json.value(QLatin1String("noInsurance")).toInt() == 1;
    if (json.value(QLatin1String("monthDays")).isDouble())
        in.monthDays = json.value(QLatin1String("monthDays")).toInt();
    if (json.value(QLatin1String("day12")).isDouble()) in.day12 = json.value(QLatin1String("day12")).toInt();
    in.payDate = json.value(QLatin1String("payDate")).toString();
    in.fiscalYear = json.value(QLatin1String("fiscalYear")).toString();
    in.insuranceCap = fNumber(json.value(QLatin1String("insuranceCap")));
    in.minFee = fNumber(json.value(QLatin1String("minFee")));
    const QJsonObject rates = json.value(QLatin1String("rates")).toObject();
    const auto ratesOf = [&](const char *group, std::optional<Rates> *into) {
        const QJsonValue code = json.value(QLatin1String(group));
        if (!code.isDouble() || !rates.contains(QString::number(code.toInt()))) return true;
        const QJsonObject row = rates.value(QString::number(code.toInt())).toObject();
        Rates read;
        for (auto it = row.begin(); it != row.end(); ++it) {
            const auto rate = fNumber(it.value());
            if (!it.value().isNull() && !rate) return false;
            read.insert(it.key(), rate.value_or(Zero));
        }
        *into = read;
        return true;
    };
    if (!ratesOf("rateGroup", &in.rates) || !ratesOf("decreeRateGroup", &in.decreeRates))
        return fail(QStringLiteral("rates"));
    if (!fNumbers(json.value(QLatin1String("record")).toObject(), &in.record))
        return fail(QStringLiteral("record"));
    if (!fNumbers(json.value(QLatin1String("decree")).toObject(), &in.decree))
        return fail(QStringLiteral("decree"));
    in.activePerson = json.value(QLatin1String("activePerson")).toBool();
    for (const QJsonValue &value : json.value(QLatin1String("decrees")).toArray()) {
        const QJsonObject o = value.toObject();
        MonthDecree one{o.value(QLatin1String("fiat")).toInt(), o.value(QLatin1String("days")).toInt(), {}};
        if (!fNumbers(o.value(QLatin1String("items")).toObject(), &one.items))
            return fail(QStringLiteral("decrees"));
        in.decrees.append(one);
    }
    if (!fNumbers(json.value(QLatin1String("otherItems")).toObject(), &in.otherItems))
        return fail(QStringLiteral("otherItems"));
    const auto texts = json.value(QLatin1String("recordText")).toObject();
    for (auto it = texts.begin(); it != texts.end(); ++it)
        in.recordText.insert(it.key(), it.value().toString());
    in.otherSumAdd = fNumber(json.value(QLatin1String("otherSumAdd"))).value_or(Zero);
    // A payment whose amount does not read refuses the payslip rather than paying nothing.
    const QJsonObject payments = json.value(QLatin1String("payments")).toObject();
    for (const auto &[key, set] : {std::pair{"extended", false}, std::pair{"written", true}}) {
        const QJsonObject rows = payments.value(QLatin1String(key)).toObject();
        for (auto it = rows.begin(); it != rows.end(); ++it) {
            const QJsonObject row = it.value().toObject();
            const auto price = fNumber(row.value(QLatin1String("price")));
            const auto pay = fNumber(row.value(QLatin1String("pay")));
            if (!price || !pay) return fail(QStringLiteral("payments"));
            in.payments.append({it.key(), *price, *pay, set});
        }
    }
    const auto optional = [&](const QJsonValue &value, std::optional<Exact> *into) {
        if (value.isNull() || value.isUndefined()) return true;
        *into = fNumber(value);
        return into->has_value();
    };
    const QJsonObject bonus = payments.value(QLatin1String("bonus")).toObject();
    if (!optional(bonus.value(QLatin1String("price")), &in.bonusPrice) ||
        !optional(bonus.value(QLatin1String("tax")), &in.bonusTax) ||
        !optional(bonus.value(QLatin1String("exemption")), &in.bonusExemption) ||
        !optional(payments.value(QLatin1String("years")), &in.yearsPrice) ||
        !optional(payments.value(QLatin1String("vacation")), &in.vacationPrice))
        return fail(QStringLiteral("payments"));
    const QJsonObject stipend = json.value(QLatin1String("stipend")).toObject();
    in.stipendPaid = stipend.value(QLatin1String("paid")).toBool();
    if (!optional(stipend.value(QLatin1String("daily")), &in.stipendDaily))
        return fail(QStringLiteral("stipend"));
    if (json.value(QLatin1String("codeTax")).isDouble())
        in.codeTax = json.value(QLatin1String("codeTax")).toInt();
    const QJsonObject clearing = json.value(QLatin1String("clearing")).toObject();
    in.clearingItem = clearing.value(QLatin1String("item")).toString();
    in.clearingIncomeNo = clearing.value(QLatin1String("incomeNo")).toInt() == 1;
    const QJsonObject tax = json.value(QLatin1String("tax")).toObject();
    in.tax.byTable = tax.value(QLatin1String("byTable")).toBool(true);
    in.tax.cent = fNumber(tax.value(QLatin1String("cent")));
    in.tax.privateCompany = tax.value(QLatin1String("privateCompany")).toBool(true);
    const QJsonObject exemption = tax.value(QLatin1String("exemption")).toObject();
    if (!exemption.isEmpty()) {
        const auto percent = fNumber(exemption.value(QLatin1String("percent")));
        if (!percent) return fail(QStringLiteral("exemption"));
        in.tax.exemption = *percent;
        in.tax.exemptIncome = exemption.value(QLatin1String("ofIncome")).toBool();
    }
    in.tax.status = tax.value(QLatin1String("status")).toInt();
    in.tax.first = tax.value(QLatin1String("first")).toBool(true);
    in.tax.none = tax.value(QLatin1String("none")).toBool(true);
    in.tax.openingIncome = fNumber(tax.value(QLatin1String("openingIncome"))).value_or(Zero);
    in.tax.openingTax = fNumber(tax.value(QLatin1String("openingTax"))).value_or(Zero);
    in.tax.earlierTax = fNumber(tax.value(QLatin1String("earlierTax"))).value_or(Zero);
    in.tax.earliestP140 = fNumber(tax.value(QLatin1String("earliestP140")));
    if (!fNumbers(tax.value(QLatin1String("last")).toObject(), &in.tax.last))
        return fail(QStringLiteral("last"));
    for (const QJsonValue &row : tax.value(QLatin1String("brackets")).toArray()) {
        const QJsonArray cells = row.toArray();
        const auto bound = fNumber(cells.at(0));
        const auto privateRate = fNumber(cells.at(1));
        const auto stateRate = fNumber(cells.at(2));
        if (!bound || !privateRate || !stateRate) return fail(QStringLiteral("brackets"));
        in.tax.brackets.append({*bound, *privateRate, *stateRate});
    }
    const QJsonObject lines = json.value(QLatin1String("taxLines")).toObject();
    for (auto it = lines.begin(); it != lines.end(); ++it) {
        bool number = false;
        const int line = it.key().toInt(&number);
        if (!number) return fail(QStringLiteral("taxLines"));
        in.taxLines.insert(line, formula::tokenLines(it.value().toString()));
    }
    for (const QJsonValue &number : json.value(QLatin1String("fundNumbers")).toArray())
        in.fundNumbers.insert(number.toInt());
    for (const QJsonValue &value : json.value(QLatin1String("funds")).toArray()) {
        const QJsonObject o = value.toObject();
        Fund fund;
        fund.number = o.value(QLatin1String("fund")).toInt();
        fund.employee = formula::tokenLines(o.value(QLatin1String("employee")).toString());
        fund.employer = formula::tokenLines(o.value(QLatin1String("employer")).toString());
        const auto balance = fNumber(o.value(QLatin1String("balance")));
        if (!balance) return fail(QStringLiteral("funds"));
        fund.balance = *balance;
        const QJsonObject month = o.value(QLatin1String("month")).toObject();
        if (!month.isEmpty()) {
            const auto employee = fNumber(month.value(QLatin1String("employee")));
            const auto master = fNumber(month.value(QLatin1String("master")));
            if (!employee || !master) return fail(QStringLiteral("funds"));
            fund.monthRow = true;
            fund.monthPriced = month.value(QLatin1String("priced")).toBool();
            fund.monthSystem = month.value(QLatin1String("system")).toBool();
            fund.monthEmployee = *employee;
            fund.monthMaster = *master;
        }
        in.funds.append(fund);
    }
    for (const QJsonValue &name : json.value(QLatin1String("percentItems")).toArray())
        in.percentItems.insert(name.toString());
    for (const QJsonValue &name : json.value(QLatin1String("timeItems")).toArray())
        in.timeItems.insert(name.toString());
    for (const QJsonValue &value : json.value(QLatin1String("items")).toArray()) {
        const QJsonObject o = value.toObject();
        Item item;
        item.code = o.value(QLatin1String("code")).toInt();
        item.kind = BehoofTypeIndex(o.value(QLatin1String("kind")).toInt());
        item.inType = INTypeIndex(o.value(QLatin1String("inType")).toInt());
        item.order = o.value(QLatin1String("order")).toInt();
        item.sumable = o.value(QLatin1String("sumable")).toInt() == 1;
        item.subable = o.value(QLatin1String("subable")).toInt() == 1;
        item.incomeNo = o.value(QLatin1String("incomeNo")).toInt() == 1;
        item.dayCounter = o.value(QLatin1String("dayCounter")).toInt() == 1;
        item.insurable = o.value(QLatin1String("insurable")).toInt() == 1;
        item.fishView = o.value(QLatin1String("fishView")).toInt() == 1;
        item.formula = formula::tokenLines(o.value(QLatin1String("formula")).toString());
        item.ceiling = formula::tokenLines(o.value(QLatin1String("ceiling")).toString());
        in.items.append(item);
    }
    qsizetype tokens = 0;
    for (const Item &item : std::as_const(in.items))
        tokens += item.formula.size() + item.ceiling.size();
    for (const Fund &fund : std::as_const(in.funds))
        tokens += fund.employee.size() + fund.employer.size();
    for (const QStringList &line : std::as_const(in.taxLines))
        tokens += line.size();
    if (tokens > formula::MaxTokens) {
        *error = fInputsTooLarge(QStringLiteral("formulas"));
        return std::nullopt;
    }
    return in;
}

QString fAmountText(const Exact &value)
{
    return value.toShortText(4);
}

std::optional<Inputs> Inputs::fromJson(const QJsonObject &json, const QString &person, int year, int month,
                                       int fiat, QString *error)
{
    auto in = fromJson(json, error);
    if (!in) return std::nullopt;
    in->person = person;
    in->year = year;
    in->month = month;
    in->fiat = fiat;
    return in;
}

SaveObjects fSaveObjects(const Inputs &in, const Result &result)
{
    SaveObjects saved;
    saved.head = QJsonObject{{QStringLiteral("fiscalYear"), in.fiscalYear},
                             {QStringLiteral("payDate"), in.payDate},
                             {QStringLiteral("codeTax"), in.codeTax ? QJsonValue(*in.codeTax) : QJsonValue()},
                             {QStringLiteral("employee"), in.employee},
                             {QStringLiteral("insurance"), in.insurance},
                             {QStringLiteral("armInsurance"), in.armInsurance},
                             {QStringLiteral("sumAdd"), fAmountText(result.sumAdd)},
                             {QStringLiteral("sumUnder"), fAmountText(result.sumUnder)},
                             {QStringLiteral("pay"), fAmountText(result.pay)},
                             {QStringLiteral("sumIncome"), fAmountText(result.sumIncome)}};
    QJsonArray funds;
    for (const Contribution &fund : result.funds) {
        QJsonObject row{{QStringLiteral("fund"), fund.fund}};
        if (fund.employee) row.insert(QStringLiteral("employee"), fAmountText(*fund.employee));
        if (fund.master) row.insert(QStringLiteral("master"), fAmountText(*fund.master));
        funds.append(row);
    }
    saved.head.insert(QStringLiteral("funds"), funds);
    for (auto it = result.amounts.cbegin(); it != result.amounts.cend(); ++it)
        saved.items.insert(it.key(), fAmountText(it.value()));
    for (auto it = result.texts.cbegin(); it != result.texts.cend(); ++it)
        saved.texts.insert(it.key(), it.value());
    return saved;
}

QJsonObject fReportSteps(const Inputs &in, const Result &result, const Steps &steps)
{
    const QHash<QString, Exact> decree = fDecreeOfMonth(in);
    const auto text = [](const std::optional<Exact> &value) {
        return value ? QJsonValue(fAmountText(*value)) : QJsonValue();
    };
    const auto row = [&](const QString &what, const std::optional<Exact> &value,
                         const std::optional<Exact> &soFar) {
        return QJsonArray{what, text(value), text(soFar)};
    };
    QJsonObject all;
    for (auto it = result.amounts.cbegin(); it != result.amounts.cend(); ++it) {
        const QString &name = it.key();
        QJsonArray rows;
        const auto item =
            std::find_if(in.items.cbegin(), in.items.cend(), [&](const Item &i) { return i.name() == name; });
        if (const auto formula = steps.constFind(name); formula != steps.cend()) {
            for (const formula::TokenStep &step : *formula)
                rows.append(row(step.token, step.value, step.soFar));
        } else if (item != in.items.cend() && item->kind == BehoofTypeIndex::Decree &&
                   decree.contains(name)) {
            rows.append(row(QStringLiteral("مقدار حکم"), decree.value(name, Zero), decree.value(name, Zero)));
            if (item->dayCounter)
                rows.append(row(QStringLiteral("× روز کارکرد / 30"),
                                in.record.value(QStringLiteral("P100"), Zero), std::nullopt));
        } else if (in.record.contains(name)) {
            rows.append(row(QStringLiteral("اطلاعات ماهانه"), in.record.value(name, Zero),
                            in.record.value(name, Zero)));
        }
        rows.append(row(QStringLiteral("مبلغ فیش"), std::nullopt, it.value()));
        all.insert(name, rows);
    }
    return all;
}

std::optional<Result> fCalculate(const Inputs &in, QString *error, Steps *steps)
{
    if (steps) steps->clear();
    return Calculation(in, steps).run(error);
}

} // namespace FeePayslip
