// tarvanel-dbsetup --server <socket folder or host[:port]> --database <name> [--user <role>]
// Brings the database to the program's schema and prints what it applied.

#include "SchemaInstaller.h"
#include "Unit_Connections.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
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
    SchemaInstaller installer(QSqlDatabase::database(name, false));
    const bool ok = installer.fInstall();
    QTextStream out(stdout);
    for (const QString &patch : installer.fApplied())
        out << "applied " << patch << '\n';
    if (!ok) err << "tarvanel-dbsetup: " << installer.fError() << '\n';
    return ok ? 0 : 1;
}
