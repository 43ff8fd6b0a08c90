#pragma once

// The central data module: it opens one connection per database role of the settings, the tunnel beside
// the main connection and the program's own extra connections; and it keeps the datasets many forms
// share, each refreshed for the session's company by its CADO_ method. A form that follows a dataset's
// current row connects to its currentChanged() signal while it is open.

#include "data/DataSet.h"

#include <QPair>
#include <QSet>
#include <QString>
#include <optional>

class TDM_Access;
struct ConnectionRow;
struct ConnectionTarget;

class TDM_Main
{
public:
    // The newest data module becomes the one DM_Main() answers, and registers the session's rights and
    // log company with the shared routines.
    TDM_Main();
    ~TDM_Main();
    TDM_Main(const TDM_Main &) = delete;
    TDM_Main &operator=(const TDM_Main &) = delete;

    // The start-up sequence; false when the program must end (the message has been shown).
    bool DataModuleCreate(const TDM_Access &access);

    QString AttachLogServerName;
    QString AttachLogDatabaseName;
    QString ConnectionLogin; // the login of the last role connection opened

    // Each refresh shows the standard SQL-error message on failure and returns false; the dataset is
    // then closed.
    // TypeShow "Filter": the company's users; "FilterActive": its active ones; "FilterAdmin": all but the
    // built-in administrator; anything else: the users of every company. No password column is read.
    bool CADO_DefineUser(const QString &typeShow);
    bool CADO_SystemOptions(int systemId);
    bool CADO_DefineFiscalYear();
    bool CADO_StartFiscalYear();
    bool CADO_EndFiscalYear();
    bool CADO_StaticValue();
    // vIndex 1 lists the months (numbers 1 to 12) only.
    bool CADO_StartStaticValue(int vIndex);
    bool CADO_EndStaticValue(int vIndex);
    bool CADO_DefineAccessUser();
    bool CADO_Systemlanguage();
    bool CADO_Company(const QString &ignored = {});
    bool CADO_BackUpAndRestore();
    bool CADO_ControlUsers();
    bool CADO_SystemManager();
    bool CADO_System(int vCompany);
    // Whether the main connection runs, before a user has logged in, as a role other than the installation's:
    // a site's client computer on the installation's log-in role, which reads through the log-in's functions
    // only (their companies, module switches, the typed user's row).
    bool fOnLogInRole();
    bool CADO_PrintManagement();
    bool CADO_DetailPrintManagement(int codeManagement);
    // A company without geography rows gets a copy of the fixed geography first.
    bool CADO_Geography();
    // vFilter: only the branches the session's user may see.
    bool CADO_DefineArm(bool vFilter);
    bool CADO_DefineTopic();
    bool CADO_StandardDes(int systemCode);

    // 0 without visible branches, else the RecNo of the first branch (which becomes current).
    int fFirstArm(bool armVisible);
    // True (with a message) when no branch is given although the company has branch users.
    bool fErrorArm(int armNo);
    QString fADO_FilterSystemOptions(int systemId, const QString &optionsName) const { return {}; }

    // Gives the user's own role the password and keeps its Argon2id hash (dbo.SP_AlterLogin_UserName),
    // on the named connection, whose role the server checks. The password leaves the program only as the
    // role's SCRAM verifier. Returns the check number kept with the hash; throws SqlError.
    qint64 ChangePassword_UserName(const QString &connection, int company, int userId,
                                   const QString &password);

    // Whether the user held the right at the last CADO_DefineAccessUser of the company.
    bool fHasRight(int userId, int company, int stateIndex) const;
    // Reads the rights again (CADO_DefineAccessUser) when the server's stamp of the session user's rights
    // (Main.Tbl_RightsStamp) is not the one read with them; true when it did. A stamp that cannot be read
    // leaves the kept rights as they are.
    bool fReadChangedRights();

    DataSet ADO_DefineUser;
    DataSet ADO_SystemOptions;
    DataSet ADO_DefineFiscalYear;
    DataSet ADO_StartFiscalYear;
    DataSet ADO_EndFiscalYear;
    DataSet ADO_StaticValue;
    DataSet ADO_StartStaticValue;
    DataSet ADO_EndStaticValue;
    DataSet ADO_DefineAccessUser;
    DataSet ADO_Systemlanguage;
    DataSet ADO_DefineCompany;
    DataSet ADO_BackUpAndRestore;
    DataSet ADO_ControlUsers;
    DataSet ADO_SystemManager;
    DataSet ADO_System;
    DataSet ADO_PrintManagement;
    DataSet ADO_DetailPrintManagement;
    DataSet ADO_Geography;
    DataSet ADO_DefineArm;
    DataSet ADO_Definetopic;
    DataSet ADO_StandardDes;

private:
    static ConnectionTarget fTarget(const ConnectionRow &row);
    bool fCheckServer(const ConnectionRow &mainRow);
    bool fMaintainConnectionTable();
    int fLogCompany() const;

    std::optional<qint64> fRightsStamp() const;

    int m_rightsCompany = -1;
    int m_rightsUser = -1;
    std::optional<qint64> m_rightsStamp; // of m_rightsUser in m_rightsCompany, read before the rights
    QSet<QPair<int, int>> m_rights;      // (user, right) of m_rightsCompany
};

// The data module of the running program.
TDM_Main &DM_Main();

// Offers the refresh of the company's system settings to the layers below ("TDM_Main.CADO_System").
void pRegisterDataModuleHooks();
