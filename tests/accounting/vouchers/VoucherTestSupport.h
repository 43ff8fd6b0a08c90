#pragma once

// What the voucher tests share: the fiscal year 1403 with its numbering range, and clients that write at
// the same time on connections of their own.

#include "data/Unit_Connections.h"
#include "data/Unit_Sql.h"

#include <QTest>
#include <functional>
#include <latch>
#include <thread>
#include <utility>
#include <vector>

namespace VoucherTest {
inline const QString Year = QStringLiteral("1403/01/01");

inline QSqlDatabase mainDb()
{
    return QSqlDatabase::database(Connection::Main, false);
}

inline bool run(const QString &sql, const QVariantList &values = {}, const QSqlDatabase &db = mainDb())
{
    const PgResult r = fExecParams(db, sql, values);
    if (!r.ok()) qWarning("%s: %s", qPrintable(sql), qPrintable(r.error()));
    return r.ok();
}

inline QString value(const QString &sql, const QVariantList &values = {})
{
    return fSqlValue(sql, values);
}

// The year 1403 of company 1 with vouchers numbered 1..9999.
inline bool fSetUpYear()
{
    return run(QStringLiteral("INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, FiscalYear, "
                              "StartFiscalYear, EndFiscalYear) VALUES (9001, 1, '1403', ?, '1403/12/30')"),
               {Year}) &&
           run(QStringLiteral(
                   "INSERT INTO Tbl_Main_FiscalYearNumber (Company, RecNo, StartFiscalYear, Automatic, "
                   "StartNumber, EndNumber) VALUES (1, 9001, ?, 1, 1, 9999)"),
               {Year}) &&
           run(QStringLiteral(
               "INSERT INTO Tbl_Main_DocumentNumber (Company, RecNo, IndexDocument) VALUES (1, 9001, 400)"));
}

// Group 1 with the Kol accounts 11 and 12 and their Moeins 10 ("1101", cash) and 11 ("1201", persons), the
// code lengths set to match.
inline bool fSetUpKolChart()
{
    const PgResult r = fExecText(
        mainDb(),
        QStringLiteral(
            "INSERT INTO Main.Tbl_SystemManager (Company, AccLenGroup, AccLenTotal, AccLenMoein) VALUES "
            "(1, 1, 2, 4) ON CONFLICT (Company) DO UPDATE SET AccLenGroup = 1, AccLenTotal = 2, AccLenMoein "
            "= 4;"
            "INSERT INTO Tbl_Acc_DefineGroup (Company, RecNo, CodeGroup, NameGroup) VALUES (1, 1, '1', "
            "'دارایی');"
            "INSERT INTO Tbl_Acc_DefineTotal (Company, RecNo, RefGroup, CodeTotal, NameTotal) VALUES "
            "(1, 1, 1, '11', 'دارایی جاری'), (1, 2, 1, '12', 'بدهی جاری');"
            "INSERT INTO Tbl_Acc_DefineMoein (Company, RecNo, CodeMoein, NameMoein, RefTotal, Formal) VALUES "
            "(1, 10, '1101', 'صندوق', 1, ''), (1, 11, '1201', 'اشخاص', 2, '')"));
    if (!r.ok()) qWarning("%s", qPrintable(r.error()));
    return r.ok();
}

// The ten detail kinds, each by the line's column that holds it: rows of the columns "column" and "kind".
inline void pDetailKindRows()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<int>("kind");
    const std::pair<const char *, int> kinds[] = {
        {"RNOther", 1},       {"RNPersona", 2}, {"RNCompany", 3}, {"RNCredibility", 6},
        {"RNAccountBank", 7}, {"RNCellar", 9},  {"RNAsset", 10},  {"RNCash", 11},
        {"RNSaleGroupObject", 12}, {"RNSaleGroupCustomer", 13}};
    for (const auto &[column, kind] : kinds)
        QTest::newRow(column) << QString::fromLatin1(column) << kind;
}

// For each detail kind k, Moein 100 + k takes that kind alone and Moein 200 + k every other kind.
inline bool fSetUpDetailKindMoeins()
{
    return run(QStringLiteral(
        "WITH k(Kind) AS (SELECT unnest(ARRAY[1, 2, 3, 6, 7, 9, 10, 11, 12, 13])) "
        "INSERT INTO Tbl_Acc_DefineMoein (Company, RecNo, CodeMoein, NameMoein, Formal) "
        "SELECT 1, 100 + k.Kind, '31' || lpad(k.Kind::text, 2, '0'), 'تفضیلی ' || k.Kind, '{' || k.Kind || '}' "
        "FROM k UNION ALL "
        "SELECT 1, 200 + k.Kind, '32' || lpad(k.Kind::text, 2, '0'), 'جز تفضیلی ' || k.Kind, "
        "(SELECT string_agg('{' || o.Kind || '}', '') FROM k o WHERE o.Kind <> k.Kind) FROM k "
        "ON CONFLICT DO NOTHING"));
}

// Runs work(connection, client, call) calls times for each client, all clients starting together, each on a
// connection of its own; returns each client's first error (empty when all went well).
inline std::vector<QString> fRunTogether(int clients, int calls,
                                         const std::function<QString(const QSqlDatabase &, int, int)> &work)
{
    const ConnectionTarget target = fConnectionTarget(Connection::Tunnel);
    std::latch ready(clients);
    std::vector<QString> errors(clients);
    std::vector<std::thread> threads;
    for (int i = 0; i < clients; ++i)
        threads.emplace_back([&, i] {
            const QString name = QStringLiteral("Client%1").arg(i);
            errors[i] = fOpenConnection(name, target);
            ready.arrive_and_wait();
            {
                const QSqlDatabase db = QSqlDatabase::database(name, false);
                for (int call = 0; call < calls && errors[i].isEmpty(); ++call)
                    errors[i] = work(db, i, call);
            }
            pRemoveConnection(name);
        });
    for (std::thread &t : threads)
        t.join();
    return errors;
}
} // namespace VoucherTest
