// tarvanel-dbsetup --server <socket folder or host[:port]> --database <name> [--user <role>]
// Brings the database to the program's patch level and prints what it applied and what failed.

#include "data/Unit_Connections.h"
#include "session/Unit_DM_Update.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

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
    parser.process(app);
    QTextStream err(stderr);
    if (!parser.isSet(QStringLiteral("database"))) {
        err << "tarvanel-dbsetup: --database is required\n";
        return 2;
    }
    ConnectionTarget target;
    target.ServerName = parser.value(QStringLiteral("server"));
    target.DataBaseName = parser.value(QStringLiteral("database"));
    target.UserName = parser.value(QStringLiteral("user"));
    const QString name = QStringLiteral("Install");
    if (const QString error = fOpenConnection(name, target); !error.isEmpty()) {
        err << "tarvanel-dbsetup: " << error << '\n';
        return 1;
    }
    SchemaPatchRunner runner(QSqlDatabase::database(name, false), fPatchSets(),
                             {{}, [&err](const QList<PatchFailure> &failures) {
                                  for (const PatchFailure &f : failures)
                                      err << "tarvanel-dbsetup: " << f.ScriptsName << ": " << f.DescError
                                          << '\n';
                              }});
    const SchemaPatchRunner::Outcome outcome = runner.fRun();
    QTextStream out(stdout);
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
    return outcome == SchemaPatchRunner::Outcome::Done ? 0 : 1;
}
