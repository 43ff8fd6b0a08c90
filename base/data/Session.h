#pragma once

#include <QString>
#include <array>
#include <memory>

class QSqlQuery;

// The modules the session's company has switched on, as the log-in read them.
struct ModuleSwitches
{
    bool ShowExchange = false;
    bool ShowAccounting = false;
    bool ShowSalaryFee = false;
    bool ShowCellar = false;
    bool ShowSale = false;
    bool ShowAsset = false;
    bool ShowFinance = false;
    bool ShowProduction = false;
    bool ShowBudget = false;
    bool ShowCost = false;
    bool ShowBuy = false;
    bool ShowOrder = false;
    bool ShowNewFinance = false;
    bool ShowCar = false;
    bool ShowArmManagement = false;
    bool ShowLoanManagement = false;
    bool ShowStoreSal = false;
    bool UpdateReplication = false;
    bool ShowReplication = false; // the replication menu
};

// The process-wide values of the running session. They are written only by the start-up, the log-in,
// the change of fiscal year and the change of language, and read everywhere.
struct SessionValues
{
    int CompanyCode = 1; // 1 from the main window's creation until the log-in sets it
    QString CompanyTitle;
    bool CompanyIsPrimary = false;
    int MasterCompanyCode = 0;
    int UiLanguageNo = -1; // -1 until the log-in chooses; 0 built-in texts; else a language Recno
    int UserCode = 0;      // 0 until a user has logged in
    QString UserLoginName;
    QString UserFullName;
    int UserPersonaCode = 0;
    QString UserSqlLogin;
    int ConnectionSpid = 0;
    int CashierNo = 0;
    int CashierPersonaNo = 0;
    QString BaseCurrencyName;
    int BaseCurrencyDecimals = 0;
    ModuleSwitches ModuleFlags;
    // ReplicationEnabled: the replication menu is on and the company has an active current server, so
    // new keys and numbers keep to its ranges, access checks ask the server check, and the windows that
    // name servers show them.
    bool MultiServerMode = false;
    QString TransferRegistryKey;
    int RunMode = 0; // 2 in normal use, 5 just before the inactivity close
    QString MainServerName;
    QString MainDatabaseName;
    QString TodaySolar;
    QString TodayGregorian;
    int ReportLanguage = 1; // 1 solar dates and Persian templates, 2 Gregorian and Latin
    QString FiscalYearName;
    int FiscalYearNo = 0;
    QString FiscalYearStart;
    QString FiscalYearEnd;
    QString VoucherFormMode = QStringLiteral("0");
    // Module options that the modules' settings readers copy from Main.Tbl_SystemManager at log-in.
    int AccLenGroup = 0;              // length of the account-group part of an account code
    int AccLenTotal = 0;              // length of the general-account part
    int AccLenMoein = 0;              // full length of a subsidiary-account code
    int AccLenFormal = 0;             // width of code boxes over detail accounts of any kind
    std::array<int, 14> AccLenKind{}; // code length of each detail-account kind 1..13 (index 0 unused)
    // A detail kind's code length while the company sets none: the settings window's first proposal.
    static constexpr int DefaultDetailCodeLength = 6;
    bool PreventDuplicateFormalCode = false; // a detail code may not repeat across kinds
    bool AccCheckNationalCode = false;       // national and postal codes are validated
    bool Clr_RelatedProject = false;         // warehouse documents do not take the item's project
    bool Sal_RelatedProject = false;         // sale documents do not take the item's project
    // The fixed-asset options (the assets module's reader sets them; the defaults of a company without
    // settings): code lengths of rule groups, rules, kinds and places, plaque lengths and numbering styles
    // (1 by hand, 2 over the company, 3 within the asset group).
    int AssLenGEdict = 2;
    int AssLenDEdict = 4;
    int AssLenSpecies = 2;
    int AssLenPlace = 8;
    int AssLenPlaque = 8;
    int AssLenSecPlaque = 1;
    int AssStylePlaque = 2;
    int AssStyleSecPlaque = 1;
    int NavBarViewIndex = 0;       // the visual style remembered for the company and user
    bool SkipShutDownForm = false; // set when the start-up itself closes the main window

    // Ad-hoc queries owned by the main window: SharedQuery on the main connection, KeyQuery on the tunnel.
    std::unique_ptr<QSqlQuery> SharedQuery;
    std::unique_ptr<QSqlQuery> KeyQuery;
};

extern SessionValues Session;
