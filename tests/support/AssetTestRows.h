#pragma once

// What the fixed-assets tests share: a server refusal's text, an asset's threads with their calculation
// rows as one text, for comparing before and after, and an asset in use to depreciate.

#include "UserRoles.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "documents/Unit_Ass_DocumentSave.h"
#include "text/Unit_SolarCalendar.h"

#include <QSqlQuery>

#include <QTest>

template <typename Work> QString fAssRefusal(Work work)
{
    try {
        work();
    } catch (const SqlError &e) {
        return e.text;
    }
    return {};
}

inline QString fAssThreads(int asset)
{
    return UserRoles::fValue(
        QStringLiteral(
            "SELECT string_agg(row_to_json(t)::text || coalesce((SELECT string_agg(row_to_json(c)::text, "
            "'' ORDER BY c.RecNo) FROM Tbl_Ass_CalcAsset c WHERE c.Company = t.Company AND "
            "c.RNThread = t.RecNo), ''), ' ' ORDER BY t.RecNo) FROM Tbl_Ass_CalcThread t WHERE "
            "t.RefAsset = ?"),
        {asset});
}

// An establishment in use, calculated from the date, in the group and place, on cost centre 74 and
// activity 75, with person 72 as custodian and recipient, bought and used from 1402/12/01.
inline QVariantMap fAssTestEstablishment(int group, int place, const QString &name, const QString &total,
                                         const QString &residual,
                                         const QString &calc = QStringLiteral("1403/01/01"))
{
    return {{QStringLiteral("RecNo"), 0},
            {QStringLiteral("RNGroup"), group},
            {QStringLiteral("RNPlace"), place},
            {QStringLiteral("RNCostCenter"), 74},
            {QStringLiteral("RNResponsible"), 72},
            {QStringLiteral("RNGranteePersona"), 72},
            {QStringLiteral("RNInventory"), 1},
            {QStringLiteral("NoDeliver"), 1},
            {QStringLiteral("RNProject"), 75},
            {QStringLiteral("NameAsset"), name},
            {QStringLiteral("ReceiptDate"), QStringLiteral("1402/12/01")},
            {QStringLiteral("IsExploit"), 1},
            {QStringLiteral("ExploitDate"), QStringLiteral("1402/12/01")},
            {QStringLiteral("CalculationDate"), calc},
            {QStringLiteral("Total"), total},
            {QStringLiteral("DepStock"), QStringLiteral("0")},
            {QStringLiteral("MaxPricePaper"), residual}};
}

// An asset established in use from 1403/01/01 in the group and place (as above); its key.
inline int fAssTestAsset(int group, int place, const QString &name, const QString &total,
                         const QString &residual)
{
    return fAssSaveEstablishment(fAssTestEstablishment(group, place, name, total, residual)).asset;
}

struct AssTestBase
{
    QString edict; // the default rule group's key
    int kind = 0;  // the default kind "07"
    int place = 0; // a leaf place on cost centre 74 with custodian 72
};

// What the depreciation tests stand on in company 1: the fiscal year 1403, person 72, cost centre 74 and
// activity 75 (the extra rows given after them), automatic plaques, the default rule groups and kinds, and
// one place with its cost centre and custodian.
inline AssTestBase fAssTestBase(const QString &extraRows = {})
{
    AssTestBase base;
    [&] {
        QVERIFY(UserRoles::fRun(
            QStringLiteral(
                "INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, FiscalYear, StartFiscalYear, "
                "EndFiscalYear) VALUES (1, 1, '1403', '1403/01/01', '1403/12/30');"
                "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona, Active) VALUES"
                " (1, 72, '72', 'جمعدار', 1);"
                "INSERT INTO Tbl_Acc_DefineCostCenter (Company, RecNo, CodeCostCenter, NameCostCenter, "
                "Active) "
                "VALUES (1, 74, '74', 'اداری', 1);"
                "INSERT INTO Tbl_Acc_DefineProject (Company, RecNo, CodeProject, NameProject, Active) VALUES"
                " (1, 75, '75', 'عمومی', 1);"
                "INSERT INTO Main.Tbl_SystemManager (Company, AssStylePlaque, AssStabilizationDate, "
                "AssCalDepStab) VALUES (1, 2, '1402/12/29', 1) ON CONFLICT (Company) DO UPDATE SET "
                "AssStylePlaque = 2, AssStabilizationDate = '1402/12/29', AssCalDepStab = 1;") +
            extraRows));
    }();
    Session.FiscalYearStart = QStringLiteral("1403/01/01");
    Session.FiscalYearEnd = QStringLiteral("1403/12/30");
    pExecSQL(QStringLiteral("SELECT dbo.SP_Ass_DefaultEdict()"));
    base.edict =
        UserRoles::fValue(QStringLiteral("SELECT RecNo FROM Tbl_Ass_DefineEdict WHERE CodeEdict = '05'"));
    pExecSQL(QStringLiteral("SELECT dbo.SP_Ass_DefaultSpecies()"));
    base.kind =
        UserRoles::fValue(QStringLiteral("SELECT RecNo FROM Tbl_Ass_SpeciesAsset WHERE Code = '07'")).toInt();
    const int root = fSqlValue(QStringLiteral("SELECT dbo.SP_Ass_PlaceRoot()")).toInt();
    base.place = fSqlValue(QStringLiteral("SELECT dbo.SP_Ass_SavePlace(0, ?, 'اتاق ۱')"), {root}).toInt();
    [&] {
        QVERIFY(UserRoles::fRun(
            QStringLiteral("INSERT INTO Tbl_Ass_PlaceCostCenter (Company, RecNo, RNPlcAss, RNCostCenter) "
                           "VALUES (1, 1, ?, 74)"),
            {base.place}));
        QVERIFY(UserRoles::fRun(
            QStringLiteral("INSERT INTO Tbl_Ass_ResponsibleAsset (Company, RecNo, RNPlaceCost, RNFormal, "
                           "StartDate) VALUES (1, 1, 1, 72, '1400/01/01')")));
    }();
    return base;
}

// Runs (mode 1) or takes back (2) the month that starts on the date for the assets, as the session's user;
// the rows written or removed, -1 when refused.
inline int fAssDepRun(const QString &first, int mode, const QList<int> &assets)
{
    QStringList keys;
    for (int a : assets)
        keys << QString::number(a);
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT dbo.SP_Ass_CalculationDepreciation(?, ?, ?, '', ?::integer[])"),
                   {first, fMonthEdge(first, QStringLiteral("End")), mode,
                    QString(QStringLiteral("{") + keys.join(u',') + u'}')});
    return q.next() ? q.value(0).toInt() : -1;
}
