// tarvanel-dbsetup --server <socket folder or host[:port]> --database <name> [--user <role>] [--sslmode <mode>]
//                  [--first-administrator]
// Brings the database to the program's patch level and prints what it applied and what failed. With
// --first-administrator it then makes the built-in administrator of a database that has no user yet, with
// the password read from the first line of standard input (a site's client computers cannot: they work on
// the installation's log-in role).

#include "data/Unit_Access.h"
#include "data/Unit_Connections.h"
#include "session/Unit_DM_Update.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextStream>

namespace {
// The built-in administrator with the password of the input's first line; prints its name, or that the
// database has users already. Returns the exit code.
int fFirstAdministrator(const QString &connection, QTextStream &out, QTextStream &err)
{
    QTextStream in(stdin);
    const QString password = in.readLine();
    if (password.trimmed().isEmpty()) {
        err << "tarvanel-dbsetup: --first-administrator reads the administrator's password from the first line "
               "of standard input, which is empty\n";
        return 2;
    }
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
    for (const QString &applied : runner.fApplied())
        out << "applied " << applied << '\n';
    if (outcome == SchemaPatchRunner::Outcome::Refused)
        err << "tarvanel-dbsetup: the database is at level " << runner.fStartLevel() << ", below "
            << SchemaPatchRunner::BaseLevel << ", and cannot be brought up\n";
    else if (outcome == SchemaPatchRunner::Outcome::NeedsAdministrator)
        err << "tarvanel-dbsetup: the database needs work that only its owner's role may do; connect as that "
               "role\n";
    else if (outcome == SchemaPatchRunner::Outcome::NeedsCalcFunctions)
        err << "tarvanel-dbsetup: the database's calculation functions (schema Calc) do not fit this build: "
            << runner.fCalcFault()
            << ". Run the superuser step database/superuser/calc (tools/calc-setup.sh) as the server's "
               "superuser, with this build's module on the server (README.md)\n";
    else if (outcome == SchemaPatchRunner::Outcome::Done)
        out << "level " << fProgramPatchLevel() << ", schema " << SchemaPatchRunner::fSchemaLevel() << '\n';
    if (outcome != SchemaPatchRunner::Outcome::Done) return 1;
    if (parser.isSet(QStringLiteral("first-administrator"))) return fFirstAdministrator(name, out, err);
    return 0;
}
