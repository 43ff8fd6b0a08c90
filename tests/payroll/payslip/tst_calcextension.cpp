#include "PayslipFixture.h"
#include "TestDatabase.h"
#include "UserRoles.h"
#include "data/Session.h"
#include "formula/Formula.h"
#include "payslip/Unit_Fee_PayslipCalc.h"
#include "payslip/Unit_Fee_PayslipRun.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
constexpr int Officer = 3;

// The operands of the formula table: the text grammar's and the salary items' (P5 a percentage item).
const std::pair<const char *, const char *> Operands[] = {{"@SP12", "7"},
                                                          {"@SP13", "0"},
                                                          {"rate", "2.5"},
                                                          {"@P1", "3"},
                                                          {"@P2", "4"},
                                                          {"@P10", "10"},
                                                          {"@P20", "20"},
                                                          {"@P0", "0"},
                                                          {"@P5", "5"},
                                                          {"@P7", "10000000"},
                                                          {"big", "12345678901234567.12345678"}};

QJsonObject fValues()
{
    QJsonObject values;
    for (const auto &[name, value] : Operands)
        values.insert(QString::fromLatin1(name), QString::fromLatin1(value));
    return values;
}

QString fKind(formula::Error::Kind kind)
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
    return {};
}

std::optional<formula::TokenReading> fReading(const QString &name)
{
    if (name == u"salary") return formula::TokenReading::salary();
    if (name == u"payslip") return formula::TokenReading::payslip();
    if (name == u"leaveReserve") return formula::TokenReading::leaveReserve();
    return std::nullopt;
}

// The program's own evaluation, written as the table writes it: the value at `decimals` places, or
// "!kind@position" with the message after a tab.
QString fProgram(const QString &text, const QString &reading, int decimals)
{
    formula::ValueTable values;
    for (const auto &[name, value] : Operands)
        values.values.insert(QString::fromLatin1(name),
                             Exact(*Decimal::fromText(QString::fromLatin1(value))));
    values.percentNames = {QStringLiteral("@P5")};
    formula::Error error;
    const auto parsed = reading == u"text"
                            ? formula::Formula::parse(text, &error)
                            : formula::Formula::parseTokens(text.split(u'|'), *fReading(reading), &error);
    const auto value = parsed ? parsed->evaluate(values, &error) : std::nullopt;
    if (value) return value->toShortText(decimals);
    return QStringLiteral("!%1@%2\t%3").arg(fKind(error.kind)).arg(error.position).arg(error.message);
}

// The server's reply to a request, as JSON; a statement that failed gives {"sqlError": text}.
QJsonObject fServer(const QString &function, const QJsonObject &request, const QVariantList &more = {})
{
    QSqlQuery q(QSqlDatabase::database(TestDatabase::Installation, false));
    QString marks;
    for (qsizetype i = 0; i < more.size(); ++i)
        marks += QStringLiteral(", ?");
    q.prepare(QStringLiteral("SELECT %1(?::jsonb%2)::text").arg(function, marks));
    q.addBindValue(QString::fromUtf8(QJsonDocument(request).toJson(QJsonDocument::Compact)));
    for (const QVariant &value : more)
        q.addBindValue(value);
    if (!q.exec() || !q.next()) return {{QStringLiteral("sqlError"), q.lastError().databaseText()}};
    return QJsonDocument::fromJson(q.value(0).toString().toUtf8()).object();
}

QString fWritten(const QJsonObject &reply, int decimals)
{
    Q_UNUSED(decimals);
    if (reply.contains(u"value")) return reply.value(u"value").toString();
    const QJsonObject error = reply.value(u"error").toObject();
    if (error.isEmpty()) return QString::fromUtf8(QJsonDocument(reply).toJson(QJsonDocument::Compact));
    return QStringLiteral("!%1@%2\t%3")
        .arg(error.value(u"kind").toString())
        .arg(error.value(u"position").toInt())
        .arg(error.value(u"message").toString());
}

QJsonArray fStepsJson(const QList<formula::TokenStep> &steps, int decimals)
{
    const auto text = [&](const std::optional<Exact> &v) {
        return v ? QJsonValue(v->toShortText(decimals)) : QJsonValue();
    };
    QJsonArray rows;
    for (const formula::TokenStep &step : steps)
        rows.append(QJsonObject{{QStringLiteral("position"), step.position},
                                {QStringLiteral("token"), step.token},
                                {QStringLiteral("value"), text(step.value)},
                                {QStringLiteral("soFar"), text(step.soFar)}});
    return rows;
}

QByteArray fCanonical(const QJsonObject &o)
{
    return QJsonDocument(o).toJson(QJsonDocument::Indented);
}
} // namespace

// The database's own module (database/extension) against the program: one evaluator and one payslip
// calculation in two hosts, so the same formula or payslip inputs give the same value, error, position
// and message through either, and the server's reply carries exact decimals.
class tst_CalcExtension : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, "
                                    "'یک') ON CONFLICT DO NOTHING")));
        pAddUser(Officer, QStringLiteral("حسابدار حقوق"), Password, {698, 699, 700});
    }

    void cleanupTestCase()
    {
        pRestoreInstallation();
        pDropRoles();
        TestDatabase::pDrop();
    }

    // Every reading the evaluator has: the text grammar (precedence, parentheses, functions, DIV, exact
    // fractions) and the token lists' salary, payslip and leave-reserve readings ("|" between tokens);
    // "!kind@position" where the formula is refused.
    void formulas_data()
    {
        QTest::addColumn<QString>("formula");
        QTest::addColumn<QString>("reading");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("expected");
        const auto row = [](const char *name, const char *formula, const char *reading, int decimals,
                            const char *expected) {
            QTest::newRow(name) << QString::fromUtf8(formula) << QString::fromLatin1(reading) << decimals
                                << QString::fromUtf8(expected);
        };
        row("precedence", "2 + 3 * 4", "text", 8, "14");
        row("one third times three", "1/3*3", "text", 8, "1");
        row("two thirds at eight places", "2/3", "text", 8, "0.66666667");
        row("two thirds at thirty places", "2/3", "text", 30, "0.666666666666666666666666666667");
        row("two thirds whole", "2/3", "text", 0, "1");
        row("nested parentheses", "((2 + 3) * (4 - (1 + 1))) / 4", "text", 8, "2.5");
        row("unary minus", "-3 * -(2 - 5)", "text", 8, "-9");
        row("whole quotient", "7 DIV 2 + (-7 div 2)", "text", 8, "0");
        row("max and min", "MAX(1, @SP12, 3) - min(4،2.5)", "text", 8, "4.5");
        row("function in function", "MAX(MIN(5, 9), 2 * 4)", "text", 8, "8");
        row("named operands", "@SP12 * rate", "text", 8, "17.5");
        row("exact beyond a double", "big * 1 + 0.00000001", "text", 8, "12345678901234567.12345679");
        row("text division by zero", "4 + 1 / (2 - 2)", "text", 8, "!divisionByZero@7");
        row("zero operand", "@SP12 / @SP13", "text", 8, "!divisionByZero@7");
        row("whole division by zero", "5 DIV 0", "text", 8, "!divisionByZero@3");
        row("unknown name", "2 * @SP99", "text", 8, "!unknownName@5");
        row("unclosed parenthesis", "(1 + 2", "text", 8, "!syntax@7");
        row("operator without operand", "1 + * 2", "text", 8, "!syntax@5");
        row("empty", "", "text", 8, "!syntax@1");
        row("function without arguments", "MAX()", "text", 8, "!syntax@5");
        row("stray character", "2 $ 3", "text", 8, "!syntax@3");
        row("too large", "99999999999999999999 * 99999999999999999999", "text", 8, "!overflow@22");
        row("salary no precedence", "@P1| + |@P2| * |2", "salary", 8, "14");
        row("salary divided by zero", "10| / |0", "salary", 8, "0");
        row("salary whole division", "7| DIV |2", "salary", 8, "3");
        row("salary group", "(|@P1| + |@P2|)| * |2", "salary", 8, "14");
        row("salary max", "MAX(|@P1|.|@P2|.|5|)", "salary", 8, "5");
        row("salary unclosed group", "(|@P1| + |2", "salary", 8, "!syntax@1");
        row("salary point outside max", "1|.|5", "salary", 8, "!syntax@2");
        row("salary side by side", "2|3", "salary", 8, "!syntax@2");
        row("salary unknown token", "2| + |x", "salary", 8, "!syntax@3");
        row("salary leading minus", " - |@P1", "salary", 8, "-3");
        row("payslip percentage item last", "@P7| * |@P5", "payslip", 8, "500000");
        row("payslip percentage item first", "@P5| * |@P7", "payslip", 8, "50000000");
        row("payslip side by side", "2| + |3|4", "payslip", 8, "9");
        row("payslip whole division refused", "7| DIV |2", "payslip", 8, "!syntax@2");
        row("payslip group refused", "(|5|)", "payslip", 8, "!syntax@1");
        row("payslip trailing operator", "2| + ", "payslip", 8, "!syntax@2");
        row("payslip empty item", "@P10| / |@P0| + |5", "payslip", 8, "5");
        row("leave operands multiply", "2|3", "leaveReserve", 8, "6");
        row("leave leading minus dropped", " - |@P1", "leaveReserve", 8, "3");
        row("leave percentage item stays", "@P7| * |@P5", "leaveReserve", 8, "50000000");
        row("leave max refused", "1| + |MAX(|@P1|.|@P2|)", "leaveReserve", 8, "!syntax@3");
    }
    void formulas()
    {
        QFETCH(QString, formula);
        QFETCH(QString, reading);
        QFETCH(int, decimals);
        QFETCH(QString, expected);
        const QString program = fProgram(formula, reading, decimals);
        QCOMPARE(program.section(u'\t', 0, 0), expected);
        QJsonObject request{{QStringLiteral("values"), fValues()},
                            {QStringLiteral("percent"), QJsonArray{QStringLiteral("@P5")}},
                            {QStringLiteral("decimals"), decimals},
                            {QStringLiteral("reading"), reading}};
        if (reading == u"text")
            request.insert(QStringLiteral("formula"), formula);
        else
            request.insert(QStringLiteral("formula"), QJsonArray::fromStringList(formula.split(u'|')));
        QCOMPARE(fWritten(fServer(QStringLiteral("Calc.Fun_Formula"), request), decimals), program);
        // A token list may come as the stored text too, one token a line.
        if (reading != u"text") {
            request.insert(QStringLiteral("formula"), formula.split(u'|').join(QStringLiteral("\r\n")));
            QCOMPARE(fWritten(fServer(QStringLiteral("Calc.Fun_Formula"), request), decimals), program);
        }
    }

    // Formulas shaped to take the server's stack (a parse, an evaluation and a freeing of the tree, each
    // once recursive), sent by a user's own role: each is refused with its bound's kind and place as the
    // program refuses it, or, just inside the bounds, valued as the program values it; the server lives on
    // (the same postmaster, and a new connection answers). "|" separates a token list's tokens.
    void hostileFormulas_data()
    {
        QTest::addColumn<QString>("reading");
        QTest::addColumn<QString>("formula");
        QTest::addColumn<QString>("expected"); // the value, or "!kind@position"
        const auto times = [](const char *part, int count) {
            return QString::fromLatin1(part).repeated(count);
        };
        const int tokens = formula::MaxTokens, depth = formula::MaxDepth;
        const QString tooLong = QStringLiteral("!tooLong@%1").arg(tokens + 1);
        const auto row = [](const char *name, const char *reading, const QString &formula,
                            const QString &expected) {
            QTest::newRow(name) << QString::fromLatin1(reading) << formula << expected;
        };
        row("30,000 nested parentheses", "text", times("(", 30000) + u'1' + times(")", 30000), tooLong);
        row("1+1+... of 50,000 terms", "text", times("1+", 49999) + u'1', tooLong);
        row("50,000 leading minus signs", "text", times("-", 50000) + u'1', tooLong);
        row("a token list of 100,000", "salary", times("1|+|", 49999) + u'1', tooLong);
        row("a name past the length", "text", times("a", formula::MaxLength + 1),
            QStringLiteral("!tooLong@%1").arg(formula::MaxLength + 1));
        row("parentheses one too deep", "text", times("(", depth + 1) + u'1' + times(")", depth + 1),
            QStringLiteral("!tooDeep@%1").arg(depth + 1));
        row("groups one too deep", "salary", times("(|", depth + 1) + u'1' + times("|)", depth + 1),
            QStringLiteral("!tooDeep@%1").arg(depth + 1));
        row("parentheses at the depth", "text", times("(", depth) + u'1' + times(")", depth), "1");
        row("a sum under the tokens", "text", times("1+", tokens / 2 - 1) + u'1',
            QString::number(tokens / 2));
        row("a payslip list under the tokens", "payslip", times("1|+|", tokens / 2 - 1) + u'1',
            QString::number(tokens / 2));
    }
    void hostileFormulas()
    {
        QFETCH(QString, reading);
        QFETCH(QString, formula);
        QFETCH(QString, expected);
        const QString started = fValue(QStringLiteral("SELECT pg_postmaster_start_time()::text"));
        const QString program = fProgram(formula, reading, 8);
        QCOMPARE(program.section(u'\t', 0, 0), expected);
        const QJsonObject request{
            {QStringLiteral("reading"), reading},
            {QStringLiteral("formula"), reading == u"text"
                                            ? QJsonValue(formula)
                                            : QJsonValue(QJsonArray::fromStringList(formula.split(u'|')))}};
        QCOMPARE(fConnectAs(1, Officer, Password), QString());
        QString reply;
        QCOMPARE(fUserMessage(QStringLiteral("SELECT Calc.Fun_Formula(?::jsonb)::text"),
                              {QString::fromUtf8(QJsonDocument(request).toJson(QJsonDocument::Compact))},
                              &reply),
                 QString());
        QCOMPARE(fWritten(QJsonDocument::fromJson(reply.toUtf8()).object(), 8), program);
        // A loan contract's formula goes through the same evaluator: one it cannot work out has no value.
        if (reading == u"text")
            QCOMPARE(fValue(QStringLiteral("SELECT coalesce(dbo.Fun_Loan_FormulaValue(?, '{}')::text, '-')"),
                            {formula}),
                     expected.startsWith(u'!') ? QStringLiteral("-") : expected);
        pRestoreInstallation();
        QCOMPARE(fValue(QStringLiteral("SELECT pg_postmaster_start_time()::text")), started);
    }

    // A formula at the depth, parsed where the server's stack is nearly spent (a function recursing toward
    // max_stack_depth): the server's own test of its stack, asked inside the module, refuses it as the
    // statement's error once the module's frames are gone, before the server's own checks would, and the
    // backend goes on.
    void serverStackRunsShort()
    {
        const QString started = fValue(QStringLiteral("SELECT pg_postmaster_start_time()::text"));
        QVERIFY(fRun(QStringLiteral(
            "CREATE FUNCTION pg_temp.deep(n integer, r jsonb) RETURNS jsonb LANGUAGE plpgsql AS $$ BEGIN "
            "IF n = 0 THEN RETURN Calc.Fun_Formula(r); END IF; RETURN pg_temp.deep(n - 1, r); END $$")));
        const QString request = QStringLiteral("{\"formula\": \"%1\"}")
                                    .arg(QStringLiteral("(").repeated(formula::MaxDepth) + u'1' +
                                         QStringLiteral(")").repeated(formula::MaxDepth));
        QSqlQuery q(QSqlDatabase::database(TestDatabase::Installation, false));
        QString refusal;
        for (int n = 0; n < 100000 && refusal.isEmpty(); n += 2) {
            q.prepare(QStringLiteral("SELECT pg_temp.deep(?, ?::jsonb) ->> 'value'"));
            q.addBindValue(n);
            q.addBindValue(request);
            if (!q.exec())
                refusal = q.lastError().nativeErrorCode() + u' ' + q.lastError().databaseText();
            else
                QCOMPARE(q.next() ? q.value(0).toString() : QString(), QStringLiteral("1"));
        }
        QVERIFY2(refusal.startsWith(QLatin1String("54001 ")) &&
                     refusal.section(u'\n', 0, 0)
                         .endsWith(QLatin1String("tarvanel_calc: stack depth limit exceeded")),
                 qPrintable(refusal.section(u'\n', 0, 0)));
        QCOMPARE(fValue(QStringLiteral("SELECT pg_temp.deep(3, ?::jsonb) ->> 'value'"), {request}),
                 QStringLiteral("1"));
        QCOMPARE(fValue(QStringLiteral("SELECT pg_postmaster_start_time()::text")), started);
    }

    // A payslip inside the bounds may still take long (here an item naming a fund's share 5,000 times,
    // the share's formula as long, some seconds): the server's time-out stops it as it stops any statement,
    // with its own error, and the session goes on.
    void longCalculationStops()
    {
        const QString started = fValue(QStringLiteral("SELECT pg_postmaster_start_time()::text"));
        QSqlQuery q(QSqlDatabase::database(TestDatabase::Installation, false));
        QVERIFY(q.exec(QStringLiteral("SET statement_timeout = '200ms'")));
        const bool done = q.exec(QStringLiteral(
            "SELECT Calc.Fun_Fee_Payslip(jsonb_build_object('decree', jsonb_build_object('P6', '20000000'), "
            "'items', jsonb_build_array(jsonb_build_object('code', 6, 'kind', 0, 'inType', 6, 'order', 1, "
            "'sumable', 1), jsonb_build_object('code', 30, 'kind', 1, 'inType', 6, 'order', 2, 'subable', 1, "
            "'formula', '@DE1' || repeat(E'\\n+\\n@DE1', 4999))), 'fundNumbers', jsonb_build_array(1), "
            "'funds', jsonb_build_array(jsonb_build_object('fund', 1, 'employee', '@P6' || "
            "repeat(E'\\n+\\n@P6', "
            "4999), 'employer', '', 'balance', '0'))), '101', 1403, 7, 1)"));
        const QString code = q.lastError().nativeErrorCode();
        QVERIFY(q.exec(QStringLiteral("RESET statement_timeout")));
        QVERIFY(!done);
        QCOMPARE(code, QStringLiteral("57014"));
        QCOMPARE(fValue(QStringLiteral("SELECT Calc.Fun_Formula('{\"formula\": \"1 + 1\"}')->>'value'")),
                 QStringLiteral("2"));
        QCOMPARE(fValue(QStringLiteral("SELECT pg_postmaster_start_time()::text")), started);
    }

    // Inputs past what the module reads at all, or past the calculation's bounds, are refused by name
    // before any work is done on them.
    void oversizedRequests_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("refusal");
        const QString inputs = QStringLiteral("dbo.Fun_Fee_PayslipInputs(1, '101', 1403, 7, 1)");
        QTest::newRow("a formula request of 5 MB") << "SELECT Calc.Fun_Formula(jsonb_build_object('formula', "
                                                      "'1', 'pad', repeat('a', 5000000)))::text"
                                                   << "درخواست محاسبه فرمول خوانا نیست: size";
        QTest::newRow("payslip inputs of 5 MB")
            << "SELECT Calc.Fun_Fee_Payslip(jsonb_set(" + inputs +
                   ", '{recordText,X}', to_jsonb(repeat('a', 5000000))), '101', 1403, 7, 1)::text"
            << FeePayslip::fInputsTooLarge(QStringLiteral("size"));
        QTest::newRow("a formula request nested 5,000 deep")
            << "SELECT Calc.Fun_Formula(('{\"formula\": \"1\", \"x\": ' || repeat('[', 5000) || repeat(']', "
               "5000) || '}')::jsonb)::text"
            << "درخواست محاسبه فرمول خوانا نیست";
        QTest::newRow("payslip inputs nested 5,000 deep")
            << "SELECT Calc.Fun_Fee_Payslip(jsonb_set(" + inputs +
                   ", '{x}', (repeat('[', 5000) || repeat(']', 5000))::jsonb), '101', 1403, 7, 1)::text"
            << FeePayslip::fInputsUnreadable(QString());
        QTest::newRow("payslip inputs of 60,000 entries")
            << "SELECT Calc.Fun_Fee_Payslip(jsonb_set(" + inputs +
                   ", '{percentItems}', (SELECT jsonb_agg(g::text) FROM generate_series(1, 60000) g)), "
                   "'101', 1403, "
                   "7, 1)::text"
            << FeePayslip::fInputsTooLarge(QStringLiteral("entries"));
    }
    void oversizedRequests()
    {
        QFETCH(QString, sql);
        QFETCH(QString, refusal);
        QVERIFY(PayslipFixture::fReset());
        const QString reply = fValue(sql);
        QVERIFY2(reply.contains(refusal), qPrintable(reply));
    }

    // The functions run a formula anyone sends: only the users' group and the installation's role may
    // call them, never PUBLIC and so never the log-in role, whose password every client computer holds.
    void onlyUsersAndTheInstallationCall()
    {
        const QString logIn = fValue(QStringLiteral("SELECT LogInRole FROM Main.Tbl_Installation"));
        QVERIFY(!logIn.isEmpty());
        QCOMPARE(
            fValue(
                QStringLiteral(
                    "SELECT string_agg(p.proname || ':' || concat_ws(',', CASE WHEN "
                    "has_function_privilege('public', p.oid, "
                    "'EXECUTE') THEN 'public' END, CASE WHEN has_function_privilege(?, p.oid, 'EXECUTE') "
                    "THEN 'log-in' END, "
                    "CASE WHEN has_function_privilege('tarvanel_user', p.oid, 'EXECUTE') THEN 'users' END, "
                    "CASE WHEN has_function_privilege(current_user, p.oid, 'EXECUTE') THEN 'installation' "
                    "END), ' ' "
                    "ORDER BY p.proname) FROM pg_proc p WHERE p.pronamespace = 'calc'::regnamespace"),
                {logIn}),
            QStringLiteral("fun_fee_payslip:users,installation fun_formula:users,installation "
                           "fun_version:users,installation"));
        // Tried as the log-in role itself, with the password a client computer holds.
        const QString password = QStringLiteral("Log-in pass 7");
        QCOMPARE(TestDatabase::fAsSuperuser(QStringLiteral("ALTER ROLE %1 LOGIN PASSWORD %2")
                                                .arg(fQuotedIdent(logIn), fQuoted(password))),
                 QString());
        ConnectionTarget target = TestDatabase::fInstallationTarget();
        target.UserName = logIn;
        target.Password = password;
        const QString name = QStringLiteral("LogInRole");
        QCOMPARE(fOpenConnection(name, target), QString());
        for (const char *sql :
             {"SELECT Calc.Fun_Formula('{\"formula\": \"1\"}')", "SELECT Calc.Fun_Version()"}) {
            const PgResult r = fExecText(QSqlDatabase::database(name, false), QString::fromLatin1(sql));
            QVERIFY2(!r.ok() && r.error().contains(u"permission denied"), sql);
        }
        pRemoveConnection(name);
    }

    // The steps of a token list, and the names a formula uses, as the program has them; a reading spelt out
    // member by member reads as the named one.
    void stepsAndNames()
    {
        const QStringList tokens{QStringLiteral("@P7"), QStringLiteral(" * "), QStringLiteral("@P5"),
                                 QStringLiteral(" + "), QStringLiteral("@P1")};
        formula::ValueTable values;
        for (const auto &[name, value] : Operands)
            values.values.insert(QString::fromLatin1(name),
                                 Exact(*Decimal::fromText(QString::fromLatin1(value))));
        values.percentNames = {QStringLiteral("@P5")};
        const auto parsed = formula::Formula::parseTokens(tokens, formula::TokenReading::payslip());
        QVERIFY(parsed);
        QList<formula::TokenStep> steps;
        const auto value = parsed->evaluate(values, nullptr, &steps);
        QVERIFY(value);
        const QJsonObject expected{{QStringLiteral("value"), value->toShortText(8)},
                                   {QStringLiteral("names"), QJsonArray::fromStringList(parsed->names())},
                                   {QStringLiteral("steps"), fStepsJson(steps, 8)}};
        QJsonObject request{{QStringLiteral("formula"), QJsonArray::fromStringList(tokens)},
                            {QStringLiteral("reading"), QStringLiteral("payslip")},
                            {QStringLiteral("values"), fValues()},
                            {QStringLiteral("percent"), QJsonArray{QStringLiteral("@P5")}},
                            {QStringLiteral("steps"), true}};
        QCOMPARE(fCanonical(fServer(QStringLiteral("Calc.Fun_Formula"), request)), fCanonical(expected));
        request.insert(QStringLiteral("reading"),
                       QJsonObject{{QStringLiteral("groups"), false},
                                   {QStringLiteral("wholeDivision"), false},
                                   {QStringLiteral("leadingOperatorFromZero"), true},
                                   {QStringLiteral("percentDividesBy100"), true},
                                   {QStringLiteral("adjacent"), QStringLiteral("lastOperator")}});
        QCOMPARE(fCanonical(fServer(QStringLiteral("Calc.Fun_Formula"), request)), fCanonical(expected));
    }

    // Operands written as SQL numerics reach the evaluator exactly (never through a double); a request
    // that does not read is refused by name; a user's role may call the functions (they read nothing).
    void requestsFromSql()
    {
        QCOMPARE(
            fValue(QStringLiteral(
                "SELECT Calc.Fun_Formula(jsonb_build_object('formula', 'a * 3 - b', 'values', "
                "jsonb_build_object('a', 1234567890123456.12345678::numeric, 'b', -0.00000001)))->>'value'")),
            QStringLiteral("3703703670370368.37037035"));
        for (const char *request :
             {R"({"formula": "1", "reading": "another"})", R"({"formula": true, "reading": "salary"})",
              R"({"formula": "a", "values": {"a": "1,5"}})", R"({"formula": "1", "decimals": 31})", "[1]"}) {
            const QString reply = fValue(QStringLiteral("SELECT Calc.Fun_Formula(?::jsonb)::text"),
                                         {QString::fromLatin1(request)});
            QVERIFY2(reply.contains(u"\"kind\": \"request\"") &&
                         reply.contains(u"درخواست محاسبه فرمول خوانا نیست"),
                     qPrintable(reply));
        }
        QCOMPARE(fValue(QStringLiteral("SELECT Calc.Fun_Formula(NULL)")), QString());
        QCOMPARE(fValueAs(1, Officer, Password,
                          QStringLiteral("SELECT Calc.Fun_Formula('{\"formula\": \"2 * 3\"}')->>'value'")),
                 QStringLiteral("6"));
        QCOMPARE(fValueAs(1, Officer, Password, QStringLiteral("SELECT Calc.Fun_Version()")),
                 fValue(QStringLiteral("SELECT Calc.Fun_Version()")));
    }

    // A C++ exception inside the module (here a value whose text at 30 places overflows) is the statement's
    // error, and the session goes on: the next call answers.
    void exceptionIsAnError()
    {
        QSqlQuery q(QSqlDatabase::database(TestDatabase::Installation, false));
        QVERIFY(!q.exec(QStringLiteral(
            "SELECT Calc.Fun_Formula('{\"formula\": \"99999999999999999999\", \"decimals\": 30}')")));
        QVERIFY2(q.lastError().databaseText().contains(u"tarvanel_calc:"), qPrintable(q.lastError().text()));
        QCOMPARE(fValue(QStringLiteral("SELECT Calc.Fun_Formula('{\"formula\": \"1 + 1\"}')->>'value'")),
                 QStringLiteral("2"));
    }

    // The payslip of the month's inputs through the program's fCalculate and through the server, compared
    // whole: the head, items and texts dbo.SP_Fee_SavePayslip stores and every item's report steps (as the
    // supplements keep them); a payslip the calculation refuses gives the program's message as the reply's
    // error.
    void payslip_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("the fixture's month") << QString();
        QTest::newRow("a fraction on an item")
            << QStringLiteral("UPDATE Tbl_Fee_BehoofDetail SET FormulList = E'@P5\\n/\\n7\\n*\\n3' "
                              "WHERE Company = 1 AND BehoofCode = 112");
        QTest::newRow("tax by the brackets")
            << QStringLiteral("UPDATE Tbl_Fee_BehoofDetail SET FormulList = E'@P5\\n*\\n1.5' "
                              "WHERE Company = 1 AND BehoofCode = 141");
        QTest::newRow("a long formula inside the bounds") << QStringLiteral(
            "UPDATE Tbl_Fee_BehoofDetail SET FormulList = '@P5' || repeat(E'\\n*\\n1', 5000) "
            "WHERE Company = 1 AND BehoofCode = 111");
        QTest::newRow("an unknown operand")
            << QStringLiteral("UPDATE Tbl_Fee_BehoofDetail SET FormulList = E'@P5\\n*\\n@ZZ9' "
                              "WHERE Company = 1 AND BehoofCode = 111");
    }
    void payslip()
    {
        QFETCH(QString, change);
        QVERIFY(PayslipFixture::fReset());
        if (!change.isEmpty()) QVERIFY(fRun(change));
        const QString json =
            fValue(QStringLiteral("SELECT dbo.Fun_Fee_PayslipInputs(1, '101', 1403, 7, 1)::text"));
        const QJsonObject inputs = QJsonDocument::fromJson(json.toUtf8()).object();
        QVERIFY2(!inputs.isEmpty(), qPrintable(json));
        QString error;
        const auto in = FeePayslip::Inputs::fromJson(inputs, QStringLiteral("101"), 1403, 7, 1, &error);
        QVERIFY2(in, qPrintable(error));
        FeePayslip::Steps steps;
        const auto result = FeePayslip::fCalculate(*in, &error, &steps);
        QJsonObject expected;
        if (!result) {
            QVERIFY(!error.isEmpty());
            expected.insert(QStringLiteral("error"), error);
        } else {
            const FeePayslip::SaveObjects saved = FeePayslip::fSaveObjects(*in, *result);
            expected = {{QStringLiteral("head"), saved.head},
                        {QStringLiteral("items"), saved.items},
                        {QStringLiteral("texts"), saved.texts},
                        {QStringLiteral("steps"), FeePayslip::fReportSteps(*in, *result, steps)}};
            QVERIFY(!saved.items.isEmpty());
        }
        const QJsonObject server = fServer(QStringLiteral("Calc.Fun_Fee_Payslip"), inputs,
                                           {QStringLiteral("101"), 1403, 7, 1, true});
        QCOMPARE(fCanonical(server), fCanonical(expected));
        // Without the steps the same payslip.
        if (result) {
            expected.remove(QStringLiteral("steps"));
            QCOMPARE(fCanonical(fServer(QStringLiteral("Calc.Fun_Fee_Payslip"), inputs,
                                        {QStringLiteral("101"), 1403, 7, 1, false})),
                     fCanonical(expected));
        }
    }

    // A payslip item's stored formula past the bounds, calculated by a user through the program: the
    // person's payslip is refused, naming the bound, and the server lives on.
    void hostilePayslipFormula()
    {
        QVERIFY(PayslipFixture::fReset());
        const QString started = fValue(QStringLiteral("SELECT pg_postmaster_start_time()::text"));
        QVERIFY(fRun(
            QStringLiteral("UPDATE Tbl_Fee_BehoofDetail SET FormulList = repeat(E'1\\n+\\n', 50000) || '1' "
                           "WHERE Company = 1 AND BehoofCode = 111")));
        QCOMPARE(fConnectAs(1, Officer, Password), QString());
        QString error;
        QVERIFY(!FeePayslip::fCalculatePerson(QSqlDatabase::database(Connection::Main), 1,
                                              QStringLiteral("101"), 1403, 7, 1, &error));
        QVERIFY2(error.contains(FeePayslip::fInputsTooLarge(QStringLiteral("formulas"))), qPrintable(error));
        pRestoreInstallation();
        QCOMPARE(fValue(QStringLiteral("SELECT pg_postmaster_start_time()::text")), started);
    }

    // Amounts given as JSON numbers would reach the calculation through a double: refused, never rounded.
    void payslipNumbersMustBeText()
    {
        QVERIFY(PayslipFixture::fReset());
        const QString reply =
            fValue(QStringLiteral("SELECT Calc.Fun_Fee_Payslip(jsonb_set(i, '{decree,P5}', "
                                  "'30000000.5'::jsonb), '101', 1403, 7, 1)::text"
                                  " FROM dbo.Fun_Fee_PayslipInputs(1, '101', 1403, 7, 1) i"));
        QVERIFY2(reply.contains(u"\"error\"") && reply.contains(u"decree"), qPrintable(reply));
    }
};

QTEST_GUILESS_MAIN(tst_CalcExtension)
#include "tst_calcextension.moc"
