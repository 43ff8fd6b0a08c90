#pragma once

// What the shop set-up tests share: settlement lines that name a terminal, written as the settlement's own
// table needs them whether or not the settlement has made it yet.

#include "TestDatabase.h"
#include "data/Unit_Connections.h"

#include <QSqlDatabase>
#include <QString>

namespace ShopSetupTestData {
using TestDatabase::fAsSuperuserHere;

// The statements that write the line, for a session that may already be in a transaction; with make,
// first the stand-in table when the settlement's own is not there.
inline QString fSettlementLineSql(int company, int pos, bool make)
{
    const QString table = QStringLiteral(R"(
CREATE TABLE IF NOT EXISTS dbo.Tbl_RecieveAndClearingDetails (Company integer NOT NULL, POS_Id integer);
ALTER TABLE dbo.Tbl_RecieveAndClearingDetails OWNER TO tarvanel_install;)");
    return (make ? table : QString()) + QStringLiteral(R"(
SET LOCAL session_replication_role = replica;
DO $$
DECLARE
    v_cols text;
    v_vals text;
    v_rel regclass := 'dbo.tbl_recieveandclearingdetails';
BEGIN
    SELECT string_agg(quote_ident(a.attname), ', '),
           string_agg(format('%L::%s', CASE WHEN a.attname = 'company' THEN '%1' WHEN a.attname = 'pos_id' THEN '%2'
                                            WHEN y.typcategory IN ('N', 'S') THEN '1'
                                            WHEN y.typcategory = 'D' THEN '2020-01-01'
                                            WHEN y.typcategory = 'B' THEN 'false' END,
                             format_type(a.atttypid, a.atttypmod)), ', ')
      INTO v_cols, v_vals
      FROM pg_attribute a JOIN pg_type y ON y.oid = a.atttypid
     WHERE a.attrelid = v_rel AND a.attnum > 0 AND NOT a.attisdropped
       AND (a.attname IN ('company', 'pos_id')
            OR (a.attnotnull AND NOT a.atthasdef AND a.attidentity = '' AND a.attgenerated = ''));
    EXECUTE format('INSERT INTO %s (%s) VALUES (%s)', v_rel, v_cols, v_vals);
END $$;
SET LOCAL session_replication_role = origin;)")
                                            .arg(company)
                                            .arg(pos);
}

// A row of the settlement lines naming a terminal, whatever else that table requires: its required columns
// get plain values and its keys and triggers are passed over. Where the settlement has not made the table
// yet, a table of the two columns stands for it.
inline bool fSettlementLine(int company, int pos)
{
    return fAsSuperuserHere(QStringLiteral("BEGIN;") + fSettlementLineSql(company, pos, true) +
                            QStringLiteral("COMMIT;"));
}

// The same inside the superuser's open transaction, which stays open (the table made already).
inline bool fSettlementLineInTransaction(int company, int pos)
{
    return fAsSuperuserHere(fSettlementLineSql(company, pos, false));
}

inline bool fSettlementCleared()
{
    return fAsSuperuserHere(QStringLiteral("BEGIN; SET LOCAL session_replication_role = replica;"
                                           "DELETE FROM dbo.Tbl_RecieveAndClearingDetails; COMMIT;"));
}

inline void pDropSuperuser()
{
    QSqlDatabase::removeDatabase(QStringLiteral("Superuser"));
}
} // namespace ShopSetupTestData
