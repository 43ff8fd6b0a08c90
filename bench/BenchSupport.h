#pragma once

// What every benchmark needs: the server from the environment (PGHOST, PGPORT, PGDATABASE, PGUSER, as libpq
// reads them) and a temporary table of generated rows that the session drops.

#include "data/Unit_Connections.h"
#include "data/Unit_Sql.h"

#include <cstdio>

inline bool fOpenBenchDatabase()
{
    ConnectionTarget target;
    target.ServerName = qEnvironmentVariable("PGHOST");
    target.DataBaseName = qEnvironmentVariable("PGDATABASE");
    target.UserName = qEnvironmentVariable("PGUSER");
    if (const QString error = fOpenConnection(Connection::Main, target); !error.isEmpty()) {
        std::fprintf(stderr, "no server: %s\n", qPrintable(error));
        return false;
    }
    return true;
}

// bench_rows (Code key, Name a Persian text, Amount money, Grp, Made) with the given number of rows.
inline void pCreateBenchRows(int rows)
{
    pExecSQL(
        QStringLiteral(
            "CREATE TEMP TABLE bench_rows AS SELECT g AS Code, 'کالای ' || (g::bigint * 7919 % %1) AS Name, "
            "(g::bigint * 37 % 100000) / 100.0::numeric(19,4) AS Amount, g % 50 AS Grp, "
            "localtimestamp AS Made FROM generate_series(1, %1) g")
            .arg(rows));
    pExecSQL(QStringLiteral("ALTER TABLE bench_rows ADD PRIMARY KEY (Code)"));
}
