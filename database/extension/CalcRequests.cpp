// The calculation side of the database's module: JSON text in, JSON text out, over the program's own
// evaluator and payslip calculation. Nothing here calls PostgreSQL, and no exception leaves it.

#include "CalcBridge.h"
#include "CalcModuleVersion.h"

#include "formula/Formula.h"
#include "payslip/Unit_Fee_PayslipCalc.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdlib>
#include <cstring>
#include <exception>

namespace {

// A request's text at most: a formula's own bounds (formula::MaxLength) and a company's payslip inputs
// are far inside it, and nothing larger is read at all.
constexpr size_t MaxRequestBytes = 4 << 20;

int (*serverStackTooDeep)(void) = nullptr;
int (*serverInterrupted)(void) = nullptr;

// Every bare number of a JSON text as a string: Qt's reader would take it through a double, and the
// evaluator's operands are exact decimals ("12.5", "1e3" is refused by the decimal reader, not rounded).
QByteArray fNumbersQuoted(const char *json)
{
    QByteArray out;
    const qsizetype length = qsizetype(std::strlen(json));
    out.reserve(length + 64);
    bool inString = false;
    for (qsizetype i = 0; i < length; ++i) {
        const char c = json[i];
        if (inString) {
            out += c;
            if (c == '\\' && i + 1 < length)
                out += json[++i];
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
            out += c;
        } else if (c == '-' || (c >= '0' && c <= '9')) {
            out += '"';
            while (i < length && std::strchr("+-.0123456789eE", json[i]) && json[i] != '\0')
                out += json[i++];
            out += '"';
            --i;
        } else {
            out += c;
        }
    }
    return out;
}

QJsonValue fOptionalText(const std::optional<Exact> &value, int decimals)
{
    return value ? QJsonValue(value->toShortText(decimals)) : QJsonValue();
}

QJsonArray fStepsJson(const QList<formula::TokenStep> &steps, int decimals)
{
    QJsonArray rows;
    for (const formula::TokenStep &step : steps)
        rows.append(QJsonObject{{QStringLiteral("position"), step.position},
                                {QStringLiteral("token"), step.token},
                                {QStringLiteral("value"), fOptionalText(step.value, decimals)},
                                {QStringLiteral("soFar"), fOptionalText(step.soFar, decimals)}});
    return rows;
}

QString fKindName(formula::Error::Kind kind)
{
    switch (kind) {
    case formula::Error::Syntax:
        return QStringLiteral("syntax");
    case formula::Error::UnknownName:
        return QStringLiteral("unknownName");
    case formula::Error::DivisionByZero:
        return QStringLiteral("divisionByZero");
    case formula::Error::Overflow:
        return QStringLiteral("overflow");
    case formula::Error::TooLong:
        return QStringLiteral("tooLong");
    case formula::Error::TooDeep:
        return QStringLiteral("tooDeep");
    }
    return QStringLiteral("syntax");
}

QJsonObject fErrorReply(const QString &kind, int position, const QString &message)
{
    return QJsonObject{{QStringLiteral("error"), QJsonObject{{QStringLiteral("kind"), kind},
                                                             {QStringLiteral("position"), position},
                                                             {QStringLiteral("message"), message}}}};
}

QJsonObject fRequestRefused(const QString &what)
{
    return fErrorReply(QStringLiteral("request"), 0,
                       QStringLiteral("درخواست محاسبه فرمول خوانا نیست: %1").arg(what));
}

// A reading by its name, or spelt out member by member over the salary evaluator's defaults.
std::optional<formula::TokenReading> fReading(const QJsonValue &value)
{
    if (value.isString()) {
        const QString name = value.toString();
        if (name == QLatin1String("salary")) return formula::TokenReading::salary();
        if (name == QLatin1String("payslip")) return formula::TokenReading::payslip();
        if (name == QLatin1String("leaveReserve")) return formula::TokenReading::leaveReserve();
        return std::nullopt;
    }
    if (!value.isObject()) return std::nullopt;
    const QJsonObject o = value.toObject();
    formula::TokenReading reading;
    const auto flag = [&](const char *name, bool *into) {
        const QJsonValue member = o.value(QLatin1String(name));
        if (member.isUndefined()) return true;
        if (!member.isBool()) return false;
        *into = member.toBool();
        return true;
    };
    if (!flag("groups", &reading.groups) || !flag("wholeDivision", &reading.wholeDivision) ||
        !flag("leadingOperatorFromZero", &reading.leadingOperatorFromZero) ||
        !flag("percentDividesBy100", &reading.percentDividesBy100))
        return std::nullopt;
    const QJsonValue adjacent = o.value(QLatin1String("adjacent"));
    if (adjacent.isUndefined() || adjacent == QLatin1String("refused"))
        reading.adjacent = formula::TokenReading::Adjacent::Refused;
    else if (adjacent == QLatin1String("lastOperator"))
        reading.adjacent = formula::TokenReading::Adjacent::LastOperator;
    else if (adjacent == QLatin1String("multiplyUntilOperator"))
        reading.adjacent = formula::TokenReading::Adjacent::MultiplyUntilOperator;
    else
        return std::nullopt;
    return reading;
}

QJsonObject fFormula(const QJsonObject &request)
{
    int decimals = 8;
    if (const QJsonValue given = request.value(QLatin1String("decimals")); !given.isUndefined()) {
        bool whole = false;
        decimals = given.toString().toInt(&whole);
        if (!whole || decimals < 0 || decimals > 30) return fRequestRefused(QStringLiteral("decimals"));
    }
    formula::ValueTable values;
    const QJsonObject given = request.value(QLatin1String("values")).toObject();
    for (auto it = given.begin(); it != given.end(); ++it) {
        const auto value = Decimal::fromText(it.value().toString());
        if (!value) return fRequestRefused(it.key());
        values.values.insert(it.key(), Exact(*value));
    }
    for (const QJsonValue &name : request.value(QLatin1String("percent")).toArray())
        values.percentNames << name.toString();

    const QJsonValue text = request.value(QLatin1String("formula"));
    const QJsonValue readingValue = request.value(QLatin1String("reading"));
    formula::Error error;
    std::optional<formula::Formula> parsed;
    if (readingValue.isUndefined() || readingValue == QLatin1String("text")) {
        if (!text.isString()) return fRequestRefused(QStringLiteral("formula"));
        parsed = formula::Formula::parse(text.toString(), &error);
    } else {
        const auto reading = fReading(readingValue);
        if (!reading) return fRequestRefused(QStringLiteral("reading"));
        QStringList tokens;
        if (text.isString()) {
            tokens = formula::tokenLines(text.toString());
        } else if (text.isArray()) {
            for (const QJsonValue &token : text.toArray()) {
                if (!token.isString()) return fRequestRefused(QStringLiteral("formula"));
                tokens << token.toString();
            }
        } else {
            return fRequestRefused(QStringLiteral("formula"));
        }
        parsed = formula::Formula::parseTokens(tokens, *reading, &error);
    }
    if (!parsed) return fErrorReply(fKindName(error.kind), error.position, error.message);
    QJsonObject reply{{QStringLiteral("names"), QJsonArray::fromStringList(parsed->names())}};
    QList<formula::TokenStep> steps;
    const bool traced = request.value(QLatin1String("steps")).toBool();
    const auto value = parsed->evaluate(values, &error, traced ? &steps : nullptr);
    if (!value) {
        QJsonObject refused = fErrorReply(fKindName(error.kind), error.position, error.message);
        refused.insert(QStringLiteral("names"), reply.value(QLatin1String("names")));
        return refused;
    }
    reply.insert(QStringLiteral("value"), value->toShortText(decimals));
    if (traced) reply.insert(QStringLiteral("steps"), fStepsJson(steps, decimals));
    return reply;
}

QJsonObject fPayslip(const QJsonObject &json, const QString &person, int year, int month, int fiat,
                     bool withSteps)
{
    QString error;
    const auto in = FeePayslip::Inputs::fromJson(json, person, year, month, fiat, &error);
    if (!in) return QJsonObject{{QStringLiteral("error"), error}};
    FeePayslip::Steps steps;
    const auto result = FeePayslip::fCalculate(*in, &error, withSteps ? &steps : nullptr);
    if (!result) return QJsonObject{{QStringLiteral("error"), error}};
    const FeePayslip::SaveObjects saved = FeePayslip::fSaveObjects(*in, *result);
    QJsonObject reply{{QStringLiteral("head"), saved.head},
                      {QStringLiteral("items"), saved.items},
                      {QStringLiteral("texts"), saved.texts}};
    if (withSteps) reply.insert(QStringLiteral("steps"), FeePayslip::fReportSteps(*in, *result, steps));
    return reply;
}

char *fCopy(const QByteArray &text)
{
    char *copy = static_cast<char *>(std::malloc(size_t(text.size()) + 1));
    if (copy) std::memcpy(copy, text.constData(), size_t(text.size()) + 1);
    return copy;
}

template <typename Work> CalcReply fReplyOf(Work work)
{
    CalcReply reply{nullptr, nullptr, CalcFaultOther};
    try {
        reply.json = fCopy(QJsonDocument(work()).toJson(QJsonDocument::Compact));
    } catch (const formula::StackExhausted &e) {
        reply.error = fCopy(QByteArray("tarvanel_calc: ") + e.what());
        reply.fault = CalcFaultStack;
    } catch (const formula::Interrupted &e) {
        reply.error = fCopy(QByteArray("tarvanel_calc: ") + e.what());
        reply.fault = CalcFaultInterrupted;
    } catch (const std::exception &e) {
        reply.error = fCopy(QByteArray("tarvanel_calc: ") + e.what());
    } catch (...) {
        reply.error = fCopy(QByteArray("tarvanel_calc: unknown failure"));
    }
    return reply;
}

} // namespace

extern "C" {

const char *tarvanel_calc_module_version(void)
{
    return TARVANEL_CALC_VERSION;
}

void tarvanel_calc_set_host_checks(int (*stack_too_deep)(void), int (*interrupted)(void))
{
    serverStackTooDeep = stack_too_deep;
    serverInterrupted = interrupted;
    formula::setHostChecks(
        {[] { return serverStackTooDeep() != 0; }, [] { return serverInterrupted() != 0; }});
}

CalcReply tarvanel_calc_formula_reply(const char *request)
{
    return fReplyOf([&] {
        if (std::strlen(request) > MaxRequestBytes) return fRequestRefused(QStringLiteral("size"));
        QJsonParseError fault;
        const QJsonDocument document = QJsonDocument::fromJson(fNumbersQuoted(request), &fault);
        if (!document.isObject()) return fRequestRefused(fault.errorString());
        return fFormula(document.object());
    });
}

CalcReply tarvanel_calc_payslip_reply(const char *inputs, const char *person, int year, int month, int fiat,
                                      int steps)
{
    return fReplyOf([&] {
        if (std::strlen(inputs) > MaxRequestBytes)
            return QJsonObject{
                {QStringLiteral("error"), FeePayslip::fInputsTooLarge(QStringLiteral("size"))}};
        QJsonParseError fault;
        const QJsonDocument document = QJsonDocument::fromJson(QByteArray(inputs), &fault);
        if (!document.isObject())
            return QJsonObject{{QStringLiteral("error"), FeePayslip::fInputsUnreadable(fault.errorString())}};
        return fPayslip(document.object(), QString::fromUtf8(person), year, month, fiat, steps != 0);
    });
}

void tarvanel_calc_free(CalcReply reply)
{
    std::free(reply.json);
    std::free(reply.error);
}
}
