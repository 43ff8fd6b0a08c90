#include "designer/Unit_Fin_Evaluation.h"

#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "designer/Unit_Fin_Elements.h"
#include "formula/Formula.h"
#include "text/Unit_Numbers.h"
#include "text/Unit_SolarCalendar.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>
#include <stdexcept>

namespace {
const QString NoDetail = QStringLiteral("***** فاقد تفضيلي *****");
const QString NoDetailToRefresh = QStringLiteral("***** فاقد تفضيلي ***** جهت بروز رساني");
const QString Other = QStringLiteral("سایر");

QString key(const QString &total, const QString &moein, const QString &formal)
{
    return total + u'\x1f' + moein + u'\x1f' + formal;
}

Money money(const QVariant &v)
{
    return Money::fromText(v.toString()).value_or(Money());
}

// "yyyy/mm/dd" of the number yyyymmdd.
QString dateOf(int number)
{
    const QString digits = QString::number(number);
    return digits.size() == 8 ? digits.left(4) + u'/' + digits.mid(4, 2) + u'/' + digits.mid(6, 2)
                              : QString();
}

// A balance row that does not count in an amount: a Moein that requires detail accounts, on its own (a
// project's lines count without their detail).
bool fToRefresh(const TFin_BalanceRow &row)
{
    return row.formalRequired && row.codeFormal.isEmpty() && row.codeProject.isEmpty();
}
} // namespace

struct TFin_Evaluation::Line
{
    int calcId = 0;
    QString codeTotal, codeMoein, codeFormal;
    int addMinus = 1;
    QString codeCostCenter, codeProject;
    bool byCostProject() const { return !codeCostCenter.isEmpty() && !codeProject.isEmpty(); }
};

struct TFin_Evaluation::Element
{
    int id = 0;
    DataKind kind = DataKind::None;
    qint64 constValue = 0;
    QString percentText;
    int reference = 0;
    bool compareYear = false;
    QList<QPair<int, int>> items; // element, 1 or -1
    QList<Line> lines;
    std::optional<Money> level;
    std::shared_ptr<formula::Formula> formula;
};

namespace {
// A balance row of the statements' balance functions, read by column name: the codes and names, the
// Moein's detail rule, the cost centre and project where the function gives them, the closing balance.
TFin_BalanceRow fBalanceRow(const QSqlQuery &q)
{
    const auto text = [&q](const char *column) {
        const int i = q.record().indexOf(QLatin1String(column));
        return i < 0 ? QString() : q.value(i).toString();
    };
    TFin_BalanceRow r;
    r.codeTotal = text("CodeTotal");
    r.nameTotal = text("NameTotal");
    r.codeMoein = text("CodeMoein");
    r.nameMoein = text("NameMoein");
    r.codeFormal = text("CodeFormal");
    r.nameFormal = text("NameFormal");
    r.formalRequired = q.value(QStringLiteral("FormalRequired")).toBool();
    r.codeCostCenter = text("CodeCostCenter");
    r.codeProject = text("CodeProject");
    r.debit = money(q.value(QStringLiteral("DebrisDebtorFinal")));
    r.credit = money(q.value(QStringLiteral("DebrisCreditorFinal")));
    return r;
}
} // namespace

void TFin_Balances::pLoad(int company, const QString &start, const QString &end,
                          const QStringList &moeinCodes, const QStringList &formalCodes,
                          const QStringList &costProjectMoeins)
{
    m_rows.clear();
    m_index.clear();
    m_costProject.clear();
    if (start.isEmpty() || end.isEmpty()) return;
    if (!costProjectMoeins.isEmpty()) {
        QSqlQuery q = fOpenQuery(
            QStringLiteral(
                "SELECT CodeTotal, NameTotal, CodeMoein, NameMoein, CodeFormal, NameFormal, "
                "FormalRequired, CodeCostCenter, CodeProject, DebrisDebtorFinal, DebrisCreditorFinal "
                "FROM dbo.SP_Fin_CostProjectPerusal(?, ?, ?, ?::text[])"),
            {company, start, end, fSqlTextArray(costProjectMoeins)});
        while (q.next())
            m_costProject << fBalanceRow(q);
    }
    if (moeinCodes.isEmpty()) return;
    const QVariant formals =
        formalCodes.isEmpty() ? QVariant(QStringLiteral("{}")) : fSqlTextArray(formalCodes);
    for (const char *level : {"Moein", "Formal"}) {
        QSqlQuery q = fOpenQuery(
            QStringLiteral(
                "SELECT CodeTotal, NameTotal, CodeMoein, NameMoein, CodeFormal, NameFormal, FormalRequired, "
                "DebrisDebtorFinal, DebrisCreditorFinal FROM dbo.SP_Fin_AccountPerusal(?, ?, ?, ?, "
                "?::text[], "
                "?::text[])"),
            {company, QLatin1String(level), start, end, fSqlTextArray(moeinCodes), formals});
        while (q.next()) {
            const TFin_BalanceRow r = fBalanceRow(q);
            m_index[key(r.codeTotal, r.codeMoein, r.codeFormal)] << int(m_rows.size());
            m_rows << r;
        }
    }
}

QList<const TFin_BalanceRow *> TFin_Balances::fMatch(const QString &total, const QString &moein,
                                                     const QString &formal) const
{
    QList<const TFin_BalanceRow *> rows;
    for (int i : m_index.value(key(total, moein, formal)))
        rows << &m_rows[i];
    return rows;
}

QList<const TFin_BalanceRow *> TFin_Balances::fMatchCostProject(const QString &total, const QString &moein,
                                                                const QString &formal,
                                                                const QString &costCenter,
                                                                const QString &project) const
{
    QList<const TFin_BalanceRow *> rows;
    for (const TFin_BalanceRow &r : m_costProject)
        if (r.codeTotal == total && r.codeMoein == moein && r.codeCostCenter == costCenter &&
            r.codeProject == project && (formal.isEmpty() || r.codeFormal == formal))
            rows << &r;
    return rows;
}

TFin_Evaluation::TFin_Evaluation(int reportId)
{
    QSqlQuery q = fOpenQuery(
        QStringLiteral(
            "SELECT r.CompanyID, r.BaseCurrency, y.FiscalYear, y.StartFiscalYear, y.EndFiscalYear, "
            "r.CurrentEndDate, p.FiscalYear, p.StartFiscalYear, p.EndFiscalYear FROM Fin_Reports r "
            "JOIN Tbl_Main_DefineFiscalYear y ON y.RecNo = r.CurrentFiscalYear_RecNo "
            "LEFT JOIN Tbl_Main_DefineFiscalYear p ON r.PreviousFiscalYear_RecNo <> 0 "
            "AND p.RecNo = r.PreviousFiscalYear_RecNo WHERE r.ReportID = ?"),
        {reportId});
    if (!q.next()) throw SqlError(QStringLiteral("گزارشی تعریف نشده است"));
    m_company = q.value(0).toInt();
    m_base = q.value(1).toInt();
    m_currentYear = q.value(2).toString();
    m_start = q.value(3).toString();
    const QString yearEnd = q.value(4).toString();
    m_end = dateOf(q.value(5).toInt());
    m_previousYear = q.value(6).toString();
    m_compareStart = q.value(7).toString();
    const QString previousEnd = q.value(8).toString();
    if (!m_compareStart.isEmpty()) {
        // A booklet to its year's last month compares with the whole previous year; one that ends earlier,
        // with the previous year up to the same day, within that year.
        m_compareEnd = fComparisonEnd(m_end, yearEnd, previousEnd);
    }
    pReadElements(QStringLiteral("p.ReportID = ?"), {reportId});
}

TFin_Evaluation::~TFin_Evaluation() = default;

void TFin_Evaluation::pReadElements(const QString &where, const QVariantList &values)
{
    const QString from =
        QStringLiteral(" FROM Fin_Components c JOIN Fin_Pages p ON p.PageID = c.PageID WHERE ") + where;
    QSqlQuery q = fOpenQuery(
        QStringLiteral("SELECT c.ComponentID, COALESCE(c.DataKind, ''), COALESCE(c.cConstValue, 0), "
                       "COALESCE(c.cPercentValue, ''), COALESCE(c.Refrence_cID_Radix, 0), "
                       "c.IsCompareYear") +
            from,
        values);
    while (q.next()) {
        auto e = std::make_shared<Element>();
        e->id = q.value(0).toInt();
        e->kind = fDataKind(q.value(1).toString());
        e->constValue = q.value(2).toLongLong();
        e->percentText = q.value(3).toString();
        e->reference = q.value(4).toInt();
        e->compareYear = q.value(5).toInt() == 1;
        m_elements.insert(e->id, e);
    }
    q = fOpenQuery(
        QStringLiteral("SELECT s.cSumResultID, s.cItemID, s.Add_Minus FROM Fin_FormSum s JOIN (SELECT "
                       "c.ComponentID") +
            from + QStringLiteral(") c ON c.ComponentID = s.cSumResultID ORDER BY s.fID"),
        values);
    while (q.next())
        if (auto e = m_elements.value(q.value(0).toInt()))
            e->items << qMakePair(q.value(1).toInt(), q.value(2).toInt());
    q = fOpenQuery(
        QStringLiteral(
            "SELECT l.ComponentID, l.CalcID, l.CodeTotal, l.CodeMoein, COALESCE(l.CodeFormal, ''), "
            "l.Add_Minus, btrim(COALESCE(l.CodeCostCenter, '')), btrim(COALESCE(l.CodeProject, '')) FROM "
            "Fin_Calculation l JOIN (SELECT c.ComponentID") +
            from + QStringLiteral(") c ON c.ComponentID = l.ComponentID ORDER BY l.CalcID"),
        values);
    while (q.next())
        if (auto e = m_elements.value(q.value(0).toInt()))
            e->lines << Line{q.value(1).toInt(),    q.value(2).toString(), q.value(3).toString(),
                             q.value(4).toString(), q.value(5).toInt(),    q.value(6).toString(),
                             q.value(7).toString()};
    q = fOpenQuery(
        QStringLiteral(
            "SELECT r.cParent_ID, r.Base_Amount FROM Fin_CompRelation r JOIN (SELECT c.ComponentID") +
            from + QStringLiteral(") c ON c.ComponentID = r.cParent_ID"),
        values);
    while (q.next())
        if (auto e = m_elements.value(q.value(0).toInt())) e->level = money(q.value(1));
}

const TFin_Evaluation::Element *TFin_Evaluation::fElement(int id)
{
    if (!m_elements.contains(id)) {
        // A base element on another booklet's page, read when first named; a deleted one has no value.
        pReadElements(QStringLiteral("c.ComponentID = ?"), {id});
        if (!m_elements.contains(id)) m_elements.insert(id, nullptr);
        // Its lines may name accounts the balances were not read for.
        if (const auto e = m_elements.value(id); e && m_balances[e->compareYear])
            for (const Line &l : e->lines)
                if (l.byCostProject() ? !m_codes[e->compareYear].contains(u'\x1e' + l.codeMoein)
                                      : !m_codes[e->compareYear].contains(l.codeMoein) ||
                                            !m_codes[e->compareYear].contains(u'\x1f' + l.codeFormal))
                    m_balances[e->compareYear].reset();
    }
    return m_elements.value(id).get();
}

void TFin_Evaluation::pLoadBalances()
{
    for (bool compare : {false, true}) {
        QSet<QString> moeins, formals, costProject;
        m_codes[compare].clear();
        for (const auto &e : std::as_const(m_elements))
            if (e && e->compareYear == compare)
                for (const Line &l : e->lines) {
                    if (l.byCostProject()) {
                        costProject << l.codeMoein;
                        m_codes[compare] << u'\x1e' + l.codeMoein;
                        continue;
                    }
                    moeins << l.codeMoein;
                    if (!l.codeFormal.isEmpty()) formals << l.codeFormal;
                    m_codes[compare] << l.codeMoein << u'\x1f' + l.codeFormal;
                }
        m_balances[compare] = std::make_unique<TFin_Balances>();
        m_balances[compare]->pLoad(m_company, periodStart(compare), periodEnd(compare), moeins.values(),
                                   formals.values(), costProject.values());
    }
}

const TFin_Balances &TFin_Evaluation::fBalances(bool compareYear)
{
    if (!m_balances[compareYear]) pLoadBalances();
    return *m_balances[compareYear];
}

QList<const TFin_BalanceRow *> TFin_Evaluation::fLineRows(const Line &line, bool compareYear)
{
    const TFin_Balances &balances = fBalances(compareYear);
    return line.byCostProject() ? balances.fMatchCostProject(line.codeTotal, line.codeMoein, line.codeFormal,
                                                             line.codeCostCenter, line.codeProject)
                                : balances.fMatch(line.codeTotal, line.codeMoein, line.codeFormal);
}

Money TFin_Evaluation::fLineAmount(const Line &line, bool compareYear)
{
    Money amount;
    for (const TFin_BalanceRow *row : fLineRows(line, compareYear))
        if (!fToRefresh(*row))
            amount += line.addMinus == 1 ? row->debit - row->credit : row->credit - row->debit;
    return amount;
}

namespace {
// The names of a sum or account formula: E<element> its items, L<line> its lines.
class ElementNames : public formula::Resolver
{
public:
    std::function<Exact(int)> element;
    std::function<Exact(int)> line;
    std::optional<Exact> value(const QString &name) const override
    {
        const int id = name.mid(1).toInt();
        if (name.startsWith(u'E')) return element(id);
        if (name.startsWith(u'L')) return line(id);
        return std::nullopt;
    }
};
} // namespace

TBigFloat TFin_Evaluation::ComponentValue(int id)
{
    if (m_values.contains(id)) return m_values.value(id);
    const Element *e = fElement(id);
    if (!e) return {};
    if (m_inProgress.contains(id)) {
        m_errors << QStringLiteral("فرمول %1 به خودش ارجاع می دهد.").arg(id);
        return {};
    }
    m_inProgress.insert(id);
    TBigFloat value;
    try {
        value = fCompute(*e);
    } catch (const std::overflow_error &) {
        m_errors << QStringLiteral("مبلغ فرمول %1 بیش از اندازه بزرگ است.").arg(id);
        value = {};
    } catch (const std::exception &e) {
        m_errors << QStringLiteral("%1 (%2)").arg(QString::fromUtf8(e.what())).arg(id);
        value = {};
    }
    m_inProgress.remove(id);
    m_values.insert(id, value);
    return value;
}

TBigFloat TFin_Evaluation::fCompute(const Element &e)
{
    if (e.kind == DataKind::Constant) return TBigFloat::fromInteger(e.constValue);
    if (e.kind == DataKind::Percent) {
        QString error;
        const std::optional<TBigFloat> v = TBigFloat::StrToBigFloat(e.percentText, &error);
        if (!v) m_errors << QStringLiteral("%1 (%2)").arg(error).arg(e.id);
        return v.value_or(TBigFloat());
    }
    if (e.kind == DataKind::Reference) return e.reference ? ComponentValue(e.reference) : TBigFloat();
    if (e.kind != DataKind::Sum && e.kind != DataKind::Formula) return {};
    if (e.kind == DataKind::Formula && e.lines.isEmpty()) return {};
    if (e.kind == DataKind::Formula &&
        (periodStart(e.compareYear).isEmpty() || periodEnd(e.compareYear).isEmpty()))
        return TBigFloat::CurrToBigFloat(Money());

    Element &element = *m_elements.value(e.id);
    if (!element.formula) {
        QStringList terms;
        if (e.kind == DataKind::Sum) {
            for (const auto &[item, sign] : e.items)
                terms << (sign == -1 ? QStringLiteral("- MAX(E%1, -E%1)").arg(item)
                                     : QStringLiteral("+ E%1").arg(item));
        } else {
            for (const Line &l : e.lines)
                terms << QStringLiteral("+ L%1").arg(l.calcId);
        }
        const QString text = terms.isEmpty() ? QStringLiteral("0") : terms.join(u' ');
        formula::Error error;
        std::optional<formula::Formula> parsed = formula::Formula::parse(text, &error);
        if (!parsed) throw std::runtime_error(error.message.toStdString());
        element.formula = std::make_shared<formula::Formula>(std::move(*parsed));
    }

    bool anyValue = e.kind == DataKind::Formula;
    int decimals = 0;
    ElementNames names;
    names.element = [&](int item) {
        const TBigFloat v = ComponentValue(item);
        if (v.hasValue()) {
            anyValue = true;
            decimals = std::max(decimals, v.decimalCount());
        }
        return v.value();
    };
    names.line = [&](int calcId) {
        for (const Line &l : e.lines)
            if (l.calcId == calcId) return Exact(fLineAmount(l, e.compareYear));
        return Exact(Money());
    };
    formula::Error error;
    const std::optional<Exact> result = element.formula->evaluate(names, &error);
    if (!result) {
        m_errors << QStringLiteral("%1 (%2)").arg(error.message).arg(e.id);
        return {};
    }
    if (!anyValue) return {};
    if (e.kind == DataKind::Formula) return TBigFloat::CurrToBigFloat(result->convert(Money::Decimals));
    return TBigFloat::fromExact(*result, decimals);
}

QString TFin_Evaluation::Calculation_Recursive(int id)
{
    try {
        return fAmountText(ComponentValue(id), m_base);
    } catch (const std::exception &) {
        m_errors << QStringLiteral("مبلغ فرمول %1 بیش از اندازه بزرگ است.").arg(id);
        return QStringLiteral("-");
    }
}

std::optional<Money> TFin_Evaluation::fLevel(int id) const
{
    const auto e = m_elements.value(id);
    return e ? e->level : std::nullopt;
}

QList<TFin_FormulaRow> TFin_Evaluation::fFormulaRows(int id, std::optional<Money> level)
{
    QList<TFin_FormulaRow> rows, gathered;
    const Element *e = fElement(id);
    if (!e) return rows;
    for (const Line &l : e->lines)
        for (const TFin_BalanceRow *b : fLineRows(l, e->compareYear)) {
            TFin_FormulaRow r{l.calcId,
                              l.addMinus,
                              b->codeTotal,
                              b->nameTotal,
                              b->codeMoein,
                              b->nameMoein,
                              b->codeFormal,
                              !b->formalRequired         ? NoDetail
                              : !b->codeFormal.isEmpty() ? b->nameFormal
                              : fToRefresh(*b)           ? NoDetailToRefresh
                                                         : NoDetail,
                              l.addMinus == 1 ? b->debit - b->credit : b->credit - b->debit};
            (level && r.amount <= *level ? gathered : rows) << r;
        }
    if (level && !gathered.isEmpty()) {
        TFin_FormulaRow other{0, 1, Other, Other, Other, Other, Other, Other, Money()};
        for (const TFin_FormulaRow &r : gathered)
            other.amount += r.amount;
        rows << other;
    }
    return rows;
}

QString fPreviousYear(const QString &text)
{
    static const QRegularExpression yearOrDate(QStringLiteral("^[0-9]{4}(/[0-9]{2}/[0-9]{2})?$"));
    if (!yearOrDate.match(text).hasMatch()) return text;
    return QString::number(text.left(4).toInt() - 1).rightJustified(4, u'0') + text.mid(4);
}

QString fComparisonEnd(const QString &end, const QString &yearEnd, const QString &previousEnd)
{
    if (end.mid(5, 2) == u"12" || end == yearEnd) return previousEnd;
    return std::min(fDateAdd(end, QStringLiteral("Year"), QStringLiteral("-"), 1), previousEnd);
}

QPair<QString, QString> fStatementPeriod(bool compareYear, const QString &start, const QString &end,
                                         const QString &fiscalYearName)
{
    QString from = start, to = end;
    if (compareYear) {
        QSqlQuery y =
            fOpenQuery(QStringLiteral("SELECT p.StartFiscalYear, p.EndFiscalYear, c.EndFiscalYear FROM "
                                      "Tbl_Main_DefineFiscalYear p LEFT JOIN Tbl_Main_DefineFiscalYear c ON "
                                      "c.Company = p.Company AND c.FiscalYear = ? WHERE p.Company = ? AND "
                                      "p.FiscalYear = ?"),
                       {fiscalYearName, Session.CompanyCode, fPreviousYear(fiscalYearName)});
        // Without a previous year the comparison period is empty and the table holds no rows.
        from = to = QString();
        if (y.next()) {
            from = y.value(0).toString();
            to = fComparisonEnd(end, y.value(2).toString(), y.value(1).toString());
        }
    }
    return {from, to};
}

QString fFillAccountPerusal(bool compareYear, const QString &start, const QString &end, const QString &level,
                            bool recreate, const QString &fiscalYearName)
{
    const QString table = compareYear ? QStringLiteral("Tbl_Fin_TempAccountPerusalYear")
                                      : QStringLiteral("Tbl_Fin_TempAccountPerusal");
    const auto [from, to] = fStatementPeriod(compareYear, start, end, fiscalYearName);
    pExecSQL(QStringLiteral(
                 "CREATE TEMP TABLE IF NOT EXISTS %1 (AutoNumber integer GENERATED ALWAYS AS IDENTITY "
                 "PRIMARY KEY, CodeTotal varchar(15), NameTotal varchar(200), CodeMoein varchar(15), "
                 "NameMoein varchar(200), CodeFormal varchar(15), NameFormal varchar(200), FormalRequired "
                 "boolean, StartDebtor numeric, StartCreditor numeric, PerusalDebtor numeric, "
                 "PerusalCreditor numeric, DebrisDebtorFinal numeric, DebrisCreditorFinal numeric, "
                 "StartVDebtor numeric, StartVCreditor numeric, PerusalVDebtor numeric, PerusalVCreditor "
                 "numeric, DebrisVDebtor numeric, DebrisVCreditor numeric, UnionDebtor numeric, "
                 "UnionCreditor numeric, UnionVDebtor numeric, UnionVCreditor numeric, UserID integer, "
                 "Company integer, DebrisDebtor numeric, DebrisCreditor numeric, DebrisDebtor2 numeric, "
                 "DebrisCreditor2 numeric)")
                 .arg(table));
    if (recreate) pExecSQL(QStringLiteral("TRUNCATE %1 RESTART IDENTITY").arg(table));
    if (from.isEmpty() || to.isEmpty()) return table;
    pExecSQL(QStringLiteral(
                 "INSERT INTO %1 (CodeTotal, NameTotal, CodeMoein, NameMoein, CodeFormal, NameFormal, "
                 "FormalRequired, StartDebtor, StartCreditor, PerusalDebtor, PerusalCreditor, "
                 "DebrisDebtorFinal, DebrisCreditorFinal, StartVDebtor, StartVCreditor, PerusalVDebtor, "
                 "PerusalVCreditor, DebrisVDebtor, DebrisVCreditor, UnionDebtor, UnionCreditor, "
                 "UnionVDebtor, UnionVCreditor, UserID, Company, DebrisDebtor, DebrisCreditor, "
                 "DebrisDebtor2, DebrisCreditor2) SELECT b.CodeTotal, b.NameTotal, "
                 "b.CodeMoein, b.NameMoein, b.CodeFormal, b.NameFormal, b.FormalRequired, b.StartDebtor, "
                 "b.StartCreditor, b.PerusalDebtor, b.PerusalCreditor, b.DebrisDebtorFinal, "
                 "b.DebrisCreditorFinal, b.StartVDebtor, b.StartVCreditor, b.PerusalVDebtor, "
                 "b.PerusalVCreditor, b.DebrisVDebtor, b.DebrisVCreditor, b.StartDebtor + b.PerusalDebtor, "
                 "b.StartCreditor + b.PerusalCreditor, b.StartVDebtor + b.PerusalVDebtor, "
                 "b.StartVCreditor + b.PerusalVCreditor, ?, ?, b.DebrisDebtor, b.DebrisCreditor, "
                 "b.DebrisDebtor2, b.DebrisCreditor2 FROM dbo.SP_Fin_AccountPerusal(?, ?, ?, ?) b "
                 "ORDER BY b.CodeMoein, b.CodeFormal")
                 .arg(table),
             {Session.UserCode, Session.CompanyCode, Session.CompanyCode, level, from, to});
    return table;
}

QString fAmountText(const TBigFloat &amount, int base)
{
    if (!amount.hasValue()) return QStringLiteral("-");
    const bool negative = amount.isNegative();
    QString text;
    if (amount.decimalCount() == 0) {
        const Exact magnitude = negative ? -amount.value() : amount.value();
        const Exact unit(Money::fromText(QString::number(base)).value());
        if (magnitude < unit) return QStringLiteral("-");
        text = fFormatThousands((magnitude / unit).convert(0));
    } else {
        const QString whole = amount.integerDigits();
        QString decimal = fTrimTrailingZeros(amount.GetBigFloatDecimal());
        if (whole == u"0") decimal.prepend(u'0');
        text = (whole == u"0" ? QString() : fFormatThousands(Money::fromText(whole).value())) + decimal;
    }
    return negative ? QString(QStringLiteral(" ( ") + text + QStringLiteral(" )")) : QString(u' ' + text);
}
