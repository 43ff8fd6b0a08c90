#pragma once

// The register a fixed-assets test starts from, as the first administrator's session makes it: fiscal year
// 1403, persons 71 (seller) and 72 (custodian), cost centres 74 (production) and 76 (service), activities
// 75, 77 and 78, one straight-line group of a three-year rule, one place with cost centre 74 and its
// custodian; and establishments of 1,000,000 rials in that group and place.

#include "AdministratorSession.h"
#include "Unit_Acc_Module.h"
#include "Unit_Ass_Module.h"
#include "Unit_Clr_Module.h"
#include "UserRoles.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "definitions/Unit_Main_Definitions.h"
#include "documents/Unit_Ass_DocumentSave.h"

#include "session/Unit_Main_Administration.h"
#include "session/Unit_Main_Dictionary.h"
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

struct AssTestRegister
{
    int group = 0, place = 0;

    // The modules a fixed-assets window reaches, the first administrator logged in, and the register.
    bool fOpen(AdministratorSession &session)
    {
        pRegisterAdministrationForms();
        pRegisterDictionaryForms();
        pRegisterDefinitionForms();
        pRegisterAccountingModule();
        pRegisterWarehouseModule();
        pRegisterAssetsModule();
        return session.fOpen() && fSeed();
    }

    bool fSeed()
    {
        if (!UserRoles::fRun(QStringLiteral(
                "INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, FiscalYear, StartFiscalYear, "
                "EndFiscalYear) "
                "VALUES (1, 1, '1403', '1403/01/01', '1403/12/30');"
                "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona, Active) VALUES"
                " (1, 71, '71', 'فروشنده', 1), (1, 72, '72', 'جمعدار', 1);"
                "INSERT INTO Tbl_Acc_DefineCostCenter (Company, RecNo, CodeCostCenter, NameCostCenter, "
                "Active, "
                "IndexTypeCostCenter) VALUES (1, 74, '74', 'تولید', 1, 0), (1, 76, '76', 'خدمات', 1, 1), "
                "(2, 80, '80', 'دیگر', 1, 0);"
                "INSERT INTO Tbl_Acc_DefineProject (Company, RecNo, CodeProject, NameProject, Active) VALUES"
                " (1, 75, '75', 'عمومی', 1), (1, 77, '77', 'پروژه الف', 1), (1, 78, '78', 'پروژه ب', 1),"
                " (2, 81, '81', 'دیگر', 1);"
                "INSERT INTO Main.Tbl_SystemManager (Company, AssStylePlaque, AssStabilizationDate, "
                "AssCalDepStab, "
                "AssCalDepImport) VALUES (1, 2, '1402/12/29', 1, 4) ON CONFLICT (Company) DO UPDATE SET "
                "AssStylePlaque = 2, AssStabilizationDate = '1402/12/29', AssCalDepStab = 1, AssCalDepImport "
                "= 4")))
            return false;
        Session.FiscalYearStart = QStringLiteral("1403/01/01");
        Session.FiscalYearEnd = QStringLiteral("1403/12/30");
        pExecSQL(QStringLiteral("SELECT dbo.SP_Ass_DefaultEdict()"));
        const QString edict =
            UserRoles::fValue(QStringLiteral("SELECT RecNo FROM Tbl_Ass_DefineEdict WHERE CodeEdict = '05'"));
        if (!UserRoles::fRun(
                QStringLiteral("INSERT INTO Tbl_Ass_DefineDepreciation (Company, RecNo, CodeDep, "
                               "NameDep, StyleDep, Value, RNEdict) VALUES (1, 1, '0501', 'سه ساله', 1, "
                               "3, ?)"),
                {edict}))
            return false;
        pExecSQL(QStringLiteral("SELECT dbo.SP_Ass_DefaultSpecies()"));
        const int kind =
            UserRoles::fValue(QStringLiteral("SELECT RecNo FROM Tbl_Ass_SpeciesAsset WHERE Code = '07'"))
                .toInt();
        group = fSqlValue(QStringLiteral("SELECT dbo.SP_Ass_SaveSpecies(0, ?, 'مستقیم', 1, NULL)"), {kind})
                    .toInt();
        const int root = fSqlValue(QStringLiteral("SELECT dbo.SP_Ass_PlaceRoot()")).toInt();
        place = fSqlValue(QStringLiteral("SELECT dbo.SP_Ass_SavePlace(0, ?, 'اتاق ۱')"), {root}).toInt();
        return UserRoles::fRun(
            QStringLiteral("INSERT INTO Tbl_Ass_PlaceCostCenter (Company, RecNo, RNPlcAss, "
                           "RNCostCenter) VALUES (1, 1, %1, 74); INSERT INTO "
                           "Tbl_Ass_ResponsibleAsset (Company, RecNo, RNPlaceCost, RNFormal, "
                           "StartDate) VALUES (1, 1, 1, 72, '1400/01/01')")
                .arg(place));
    }

    // An establishment bought on 1402/12/01, in use from then (depreciated from 1403/01/01) or not in use.
    int fEstablishment(const QString &name, bool inUse = true, int atPlace = 0) const
    {
        return fAssSaveEstablishment({{QStringLiteral("RecNo"), 0},
                                      {QStringLiteral("RNGroup"), group},
                                      {QStringLiteral("RNPlace"), atPlace ? atPlace : place},
                                      {QStringLiteral("RNCostCenter"), 74},
                                      {QStringLiteral("RNResponsible"), 72},
                                      {QStringLiteral("RNGranteePersona"), 72},
                                      {QStringLiteral("RNInventory"), 1},
                                      {QStringLiteral("NoDeliver"), 1},
                                      {QStringLiteral("RNProject"), 75},
                                      {QStringLiteral("NameAsset"), name},
                                      {QStringLiteral("ReceiptDate"), QStringLiteral("1402/12/01")},
                                      {QStringLiteral("IsExploit"), inUse ? 1 : 0},
                                      {QStringLiteral("ExploitDate"), QStringLiteral("1402/12/01")},
                                      {QStringLiteral("CalculationDate"), QStringLiteral("1403/01/01")},
                                      {QStringLiteral("Total"), QStringLiteral("1000000")},
                                      {QStringLiteral("DepStock"), QStringLiteral("0")},
                                      {QStringLiteral("MaxPricePaper"), QStringLiteral("1")}})
            .asset;
    }
};

// Runs sql as a user of the company on a connection of its own (the window's session stays the
// administrator's): empty when it went through, else the server's message; the first value through value.
inline QString fAssAs(int company, int user, const QString &sql, const QVariantList &values = {},
                      QString *value = nullptr)
{
    const QString name = QStringLiteral("as_%1_%2").arg(company).arg(user);
    if (!QSqlDatabase::contains(name) &&
        !UserRoles::fConnectAs(company, user, AdministratorSession::Password, name).isEmpty())
        return QStringLiteral("no session");
    QSqlQuery q(QSqlDatabase::database(name));
    q.prepare(sql);
    for (const QVariant &v : values)
        q.addBindValue(v);
    if (!q.exec()) {
        QString text = q.lastError().databaseText().section(u'\n', 0, 0);
        text.remove(QRegularExpression(QStringLiteral("^[A-Z]+:\\s+")));
        return text.isEmpty() ? QStringLiteral("refused") : text;
    }
    if (value) *value = q.next() ? q.value(0).toString() : QString();
    return {};
}
