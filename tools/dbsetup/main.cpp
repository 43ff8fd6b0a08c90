// tarvanel-dbsetup --server <socket folder or host[:port]> --database <name> [--user <role>] [--sslmode <mode>]
//                  [--first-administrator] [--log-in-password]
// Brings the database to the program's patch level and prints what it applied and what failed. With
// --first-administrator it then makes the built-in administrator of a database that has no user yet, with
// the password read from the first line of standard input (a site's client computers cannot: they work on
// the installation's log-in role). With --log-in-password it gives that log-in role the log-in and the
// password of the input's next line (the installation role makes and changes no role itself: the superuser
// step's definer does).

#include "data/Unit_Access.h"
#include "data/Unit_Connections.h"
#include "session/Unit_DM_Update.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextStream>

namespace {
// The next line of the input as a password; empty, with the complaint said, when there is none.
QString fReadPassword(QTextStream &in, QTextStream &err, const char *option, const char *whose)
{
    const QString password = in.readLine();
    if (password.trimmed().isEmpty())
        err << "tarvanel-dbsetup: " << option << " reads " << whose
            << " password from a line of standard input, which is empty\n";
    return password;
}

// The built-in administrator with the password of the input's line; prints its name, or that the database
// has users already. Returns the exit code.
int fFirstAdministrator(const QString &connection, QTextStream &in, QTextStream &out, QTextStream &err)
{
    const QString password = fReadPassword(in, err, "--first-administrator", "the administrator's");
    if (password.trimmed().isEmpty()) return 2;
    const QString verifier = fPasswordVerifier(connection, password);
    const QString hash = fPasswordHash(password);
    if (verifier.isEmpty() || hash.isEmpty()) {
        err << "tarvanel-dbsetup: the password could not be prepared\n";
        return 1;
    }
    QSqlQuery q(QSqlDatabase::database(connection, false));
    q.prepare(QStringLiteral("SELECT Main.SP_DefineFirstAdministrator(?, ?)"));
    q.addBindValue(verifier);
    q.addBindValue(hash);
    if (!q.exec() || !q.next()) {
        err << "tarvanel-dbsetup: the first administrator was not made: " << q.lastError().text() << '\n';
        return 1;
    }
    if (q.isNull(0))
        out << "the database has users already: no administrator was made\n";
    else
        out << "first administrator: " << q.value(0).toString() << '\n';
    return 0;
}

// The installation's log-in role with the log-in and the password of the input's line, as its SCRAM
// verifier. Returns the exit code.
int fLogInPassword(const QString &connection, QTextStream &in, QTextStream &out, QTextStream &err)
{
    const QString password = fReadPassword(in, err, "--log-in-password", "the log-in role's");
    if (password.trimmed().isEmpty()) return 2;
    const QString verifier = fPasswordVerifier(connection, password);
    if (verifier.isEmpty()) {
        err << "tarvanel-dbsetup: the password could not be prepared\n";
        return 1;
    }
    QSqlQuery q(QSqlDatabase::database(connection, false));
    q.prepare(QStringLiteral("SELECT Roles.SP_WriteLogInRole(true, ?)"));
    q.addBindValue(verifier);
    if (!q.exec() || !q.next()) {
        err << "tarvanel-dbsetup: the log-in role was not given its password: " << q.lastError().text()
            << '\n';
        return 1;
    }
    out << "log-in role: " << q.value(0).toString() << '\n';
    return 0;
}
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("tarvanel-dbsetup"));
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOption({QStringLiteral("server"), QStringLiteral("Socket folder or host[:port]."),
                      QStringLiteral("server")});
    parser.addOption(
        {QStringLiteral("database"), QStringLiteral("Database name."), QStringLiteral("database")});
    parser.addOption({QStringLiteral("user"), QStringLiteral("Role to connect as."), QStringLiteral("user")});
    parser.addOption({QStringLiteral("sslmode"),
                      QStringLiteral("TLS over TCP, as libpq's sslmode: verify-full (the default), verify-ca "
                                     "or require."),
                      QStringLiteral("mode")});
    parser.addOption({QStringLiteral("first-administrator"),
                      QStringLiteral("Then make the first administrator, its password read from standard "
                                     "input's first line.")});
    parser.addOption(
        {QStringLiteral("log-in-password"),
         QStringLiteral("Then give the installation's log-in role the log-in and a password, read "
                        "from standard input's next line.")});
    parser.process(app);
    QTextStream err(stderr);
    QTextStream out(stdout);
    if (!parser.isSet(QStringLiteral("database"))) {
        err << "tarvanel-dbsetup: --database is required\n";
        return 2;
    }
    ConnectionTarget target;
    target.ServerName = parser.value(QStringLiteral("server"));
    target.DataBaseName = parser.value(QStringLiteral("database"));
    target.UserName = parser.value(QStringLiteral("user"));
    target.SslMode = parser.value(QStringLiteral("sslmode")).toLower();
    const QString name = QStringLiteral("Install");
    if (const QString error = fOpenConnection(name, target); !error.isEmpty()) {
        err << "tarvanel-dbsetup: " << error << '\n';
        return 1;
    }
    // Before anything is written: the log-in would refuse a database without the Persian collation.
    if (!fPersianCollation(QSqlDatabase::database(name, false))) {
        err << "tarvanel-dbsetup: the database " << target.DataBaseName
            << " is not a UTF-8 database with the Persian collation; make it anew with\n"
               "  createdb --locale-provider=icu --icu-locale=fa-IR -E UTF8 -T template0 -O <installation role> "
            << target.DataBaseName << '\n';
        return 1;
    }
    SchemaPatchRunner runner(QSqlDatabase::database(name, false), fPatchSets(),
                             {{}, [&err](const QList<PatchFailure> &failures) {
                                  for (const PatchFailure &f : failures)
                                      err << "tarvanel-dbsetup: " << f.ScriptsName << ": " << f.DescError
                                          << '\n';
                              }});
    const SchemaPatchRunner::Outcome outcome = runner.fRun();
    // What an installation role must not hold: the server's administrator takes it away.
    for (const QString &statement : runner.fInstallationRoleExcess())
        err << "tarvanel-dbsetup: warning: the installation role holds more than it needs; as the server's "
               "superuser: "
            << statement << '\n';
    for (const QString &applied : runner.fApplied())
        out << "applied " << applied << '\n';
    if (outcome == SchemaPatchRunner::Outcome::Refused)
        err << "tarvanel-dbsetup: the database is at level " << runner.fStartLevel() << ", below "
            << SchemaPatchRunner::BaseLevel << ", and cannot be brought up\n";
    else if (outcome == SchemaPatchRunner::Outcome::NeedsAdministrator)
        err << "tarvanel-dbsetup: the database needs work that only its owner's role may do; connect as that "
               "role\n";
    else if (outcome == SchemaPatchRunner::Outcome::NeedsCalcFunctions)
        err << "tarvanel-dbsetup: the database's calculation and rule switch functions (schemas Calc and "
               "RuleSwitch) do not fit this build: "
            << runner.fCalcFault()
            << ". Run the superuser's steps (tools/superuser-setup.sh) as the server's superuser, with this "
               "build's module on the server (README.md)\n";
    else if (outcome == SchemaPatchRunner::Outcome::NeedsRoleFunctions)
        err << "tarvanel-dbsetup: the database lacks the definers that make its users' roles: "
            << runner.fCalcFault()
            << ". Run the superuser's steps (tools/superuser-setup.sh) as the server's superuser before the "
               "installer (README.md)\n";
    else if (outcome == SchemaPatchRunner::Outcome::Newer)
        err << "tarvanel-dbsetup: a newer program brought the database up (its patch " << runner.fCalcFault()
            << "); this installer would put its older server objects back: run the newer one\n";
    else if (outcome == SchemaPatchRunner::Outcome::Done)
        out << "level " << fProgramPatchLevel() << ", schema " << SchemaPatchRunner::fSchemaLevel() << '\n';
    if (outcome != SchemaPatchRunner::Outcome::Done) return 1;
    QTextStream in(stdin);
    if (parser.isSet(QStringLiteral("first-administrator")))
        if (const int code = fFirstAdministrator(name, in, out, err); code != 0) return code;
    if (parser.isSet(QStringLiteral("log-in-password"))) return fLogInPassword(name, in, out, err);
    return 0;
}
