#include "session/Unit_DM_Main.h"
#include "session/Unit_DM_Reopen.h"

#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Connections.h"
#include "data/Unit_ControlUsers.h"
#include "data/Unit_DataSetHelpers.h"
#include "data/Unit_Platform.h"
#include "data/Unit_RecordVersion.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "session/Unit_DM_Access.h"
#include "session/Unit_DM_Update.h"

#include <utility>

namespace {
TDM_Main *current = nullptr;
} // namespace

bool fReopen(DataSet &dataSet, const QString &sql, const QVariantList &values, const QString &uniqueTable)
{
    dataSet.close();
    dataSet.clearFilter();
    dataSet.setSql(sql, values);
    try {
        dataSet.open();
    } catch (const SqlError &e) {
        pMsgSqlError(e);
        return false;
    }
    pUpdateCriteriaKey(dataSet);
    if (!uniqueTable.isEmpty()) pUniqueTable(dataSet, uniqueTable);
    return true;
}

namespace {
// In date order: the last row is the latest year, whatever order the keys were given in.
const QString FiscalYearSql = QStringLiteral(
    "SELECT * FROM Tbl_Main_DefineFiscalYear WHERE Company = ? ORDER BY StartFiscalYear, RecNo");
// vIndex 1: the months only.
QString fStaticValueSql(int vIndex = 0)
{
    return QStringLiteral(
               "SELECT Number, Active, Type, 'گروه ' || TypeFormal AS TypeFormal, TypeCompany, Month "
               "FROM Tbl_Main_StaticValue %1 ORDER BY Number")
        .arg(vIndex == 1 ? QStringLiteral("WHERE Number BETWEEN 1 AND 12") : QString());
}
} // namespace

TDM_Main::TDM_Main() : ADO_ControlUsers(nullptr, Connection::AttachLog)
{
    current = this;
    pSetRightsLookup([this](int user, int company, int right) { return fHasRight(user, company, right); },
                     [this] { return fReadChangedRights(); });
    pSetLogCompanySource([this] { return fLogCompany(); });
    pWatchUserInput();
}

TDM_Main::~TDM_Main()
{
    if (current != this) return;
    current = nullptr;
    pSetRightsLookup({});
    pSetLogCompanySource({});
}

TDM_Main &DM_Main()
{
    Q_ASSERT_X(current, "DM_Main", "the central data module has not been created");
    return *current;
}

void pRegisterDataModuleHooks()
{
    static bool registered = false;
    if (std::exchange(registered, true)) return;
    Registry::pRegisterHook(QStringLiteral("TDM_Main.CADO_System"), [](const QVariantList &) {
        return QVariant(DM_Main().CADO_System(Session.CompanyCode));
    });
}

ConnectionTarget TDM_Main::fTarget(const ConnectionRow &row)
{
    ConnectionTarget t;
    t.ServerName = row.ServerName;
    t.DataBaseName = row.DataBaseName;
    t.UserName = row.UserName;
    t.SslMode = row.SslMode;
    return t;
}

// The main server must answer and tell its date before anything else runs; without it the program ends.
bool TDM_Main::fCheckServer(const ConnectionRow &mainRow)
{
    if (!fOpenConnection(Connection::Default, fTarget(mainRow)).isEmpty()) {
        pMsgError(QStringLiteral("لطفا IP سیستم را چک کنید") + u'\n' + QStringLiteral("IP قبلی") + u' ' +
                  Session.MainServerName + u'\n' + QStringLiteral("IP جدید") + u' ' + fLocalHost());
        pMsgError(QStringLiteral("کد 101: خطای دسترسی به اطلاعات!"));
        return false;
    }
    QSqlQuery q(QSqlDatabase::database(Connection::Default, false));
    if (!q.exec(QStringLiteral("SELECT to_char(localtimestamp, 'YYYY/MM/DD')")) || !q.next()) {
        pMsgError(QStringLiteral("خطا در تعیین تاریخ سیستم"));
        return false;
    }
    return true;
}

bool TDM_Main::DataModuleCreate(const TDM_Access &access)
{
    Session.RunMode = 2;

    // The row the lookups last found (the settings' first row before any): the extra connection below
    // follows it when there is no "Main" row.
    std::optional<ConnectionRow> current =
        access.rows().isEmpty() ? std::nullopt : std::optional(access.rows().first());
    const auto lookUp = [&](const QString &role) {
        auto row = access.fRow(role);
        if (row) current = row;
        return row;
    };

    if (const auto mainRow = lookUp(QStringLiteral("Main"))) {
        Session.MainDatabaseName = mainRow->DataBaseName;
        Session.MainServerName = mainRow->ServerName;
        if (!fCheckServer(*mainRow)) return false;
    }

    // The role connections open together, each on a thread of its own; their messages then come in the
    // order of the roles.
    QList<std::pair<QString, ConnectionTarget>> opening;
    const auto open = [&](const QString &name, const ConnectionRow &row) {
        opening.append({name, fTarget(row)});
        return opening.size() - 1;
    };
    qsizetype attachLog = -1, report = -1, mainAt = -1, fireDac = -1, master = -1;
    if (const auto row = lookUp(QStringLiteral("Attach_Log"))) {
        AttachLogServerName = row->ServerName;
        AttachLogDatabaseName = row->DataBaseName;
        ConnectionLogin = row->UserName;
        attachLog = open(Connection::AttachLog, *row);
    }

    if (const auto row = lookUp(QStringLiteral("Report"))) {
        Session.MainDatabaseName = row->DataBaseName;
        Session.MainServerName = row->ServerName;
        ConnectionLogin = row->UserName;
        report = open(Connection::Report, *row);
    }

    if (const auto mainRow = lookUp(QStringLiteral("Main"))) {
        Session.MainDatabaseName = mainRow->DataBaseName;
        Session.MainServerName = mainRow->ServerName;
        ConnectionLogin = mainRow->UserName;
        mainAt = open(Connection::Main, *mainRow);
        open(Connection::Tunnel, *mainRow);
    }

    // The one further connection of a report that uses its own; then the server's maintenance database,
    // kept only when that one opened. Failures of these two are silent, as before.
    if (current) {
        fireDac = open(Connection::FireDac, *current);
        if (const auto row = access.fRow(QStringLiteral("Master"))) master = open(Connection::Master, *row);
    }

    const QStringList errors = fOpenConnections(opening);
    if (attachLog >= 0 && !errors.at(attachLog).isEmpty())
        pMsgError(QStringLiteral("کد 105:خطای ارتباط با بانک اطلاعاتی ضمائم!"));
    if (report >= 0 && !errors.at(report).isEmpty())
        pMsgError(QStringLiteral("کد 106:خطای ارتباط با بانک اطلاعاتی گزارشات!"));
    if (mainAt >= 0 &&
        (!errors.at(mainAt).isEmpty() || !errors.at(mainAt + 1).isEmpty() || !fMaintainConnectionTable()))
        pMsgError(QStringLiteral("کد 104:خطای ارتباط با بانک اطلاعاتی اصلی!"));
    if (master >= 0 && !errors.at(fireDac).isEmpty()) pRemoveConnection(Connection::Master);
    return true;
}

// Tbl_Main_Connection tells the server's own code where the attachments-and-log database lies when it is
// on another server. No password is written: that server's credentials live in its own password file.
bool TDM_Main::fMaintainConnectionTable()
{
    // A site's client computer, on the log-in role, leaves it to the installation's own role.
    if (fOnLogInRole()) return true;
    if (AttachLogServerName.isEmpty() || AttachLogServerName == Session.MainServerName)
        return fExecSQL(QStringLiteral("DELETE FROM Tbl_Main_Connection"));
    return fExecSQL(QStringLiteral("WITH cleared AS (DELETE FROM Tbl_Main_Connection) "
                                   "INSERT INTO Tbl_Main_Connection (DataBaseName, ServerName, UserName) "
                                   "VALUES (?, ?, ?)"),
                    {AttachLogDatabaseName, AttachLogServerName, ConnectionLogin});
}

qint64 TDM_Main::ChangePassword_UserName(const QString &connection, int company, int userId,
                                         const QString &password)
{
    const QString verifier = fPasswordVerifier(connection, password);
    const QString hash = fPasswordHash(password);
    if (verifier.isEmpty() || hash.isEmpty())
        throw SqlError(QStringLiteral("the password could not be prepared"));
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT dbo.SP_AlterLogin_UserName(?, ?, ?, ?)"),
                             {company, userId, verifier, hash}, QSqlDatabase::database(connection, false));
    q.next();
    return q.value(0).toLongLong();
}

// The person a user stands for is one of the persons (the detail accounts of kind 2), by its key; a person
// with a first name only keeps it.
bool TDM_Main::CADO_DefineUser(const QString &typeShow)
{
    QString sql = QStringLiteral(
        "SELECT DUser.UserID, DUser.Company, DUser.UserName, Formal.CodePersona, DUser.Active, "
        "DUser.SQLUserName, DUser.WebUserName, DUser.WebServer, DUser.RNPersona, DUser.PictureNo, "
        "NULLIF(TRIM(COALESCE(Formal.NamePersona, '') || ' ' || COALESCE(Formal.FamilyPersona, '')), '') "
        "AS NameFormal "
        "FROM Tbl_Main_DefineUser DUser "
        "LEFT JOIN Tbl_Acc_DefinePersona Formal "
        "ON DUser.Company = Formal.Company AND DUser.RNPersona = Formal.RecNo");
    if (typeShow == QLatin1String("Filter"))
        sql += QStringLiteral(" WHERE DUser.Company = ?");
    else if (typeShow == QLatin1String("FilterActive"))
        sql += QStringLiteral(" WHERE DUser.Active = 1 AND DUser.Company = ?");
    else if (typeShow == QLatin1String("FilterAdmin"))
        sql += QStringLiteral(
            " WHERE NOT Main.Fun_IsBuiltInAdministrator(DUser.UserName) AND DUser.Company = ?");
    const QVariantList values = sql.endsWith(u'?') ? QVariantList{Session.CompanyCode} : QVariantList();
    sql += QLatin1String(" ORDER BY DUser.Company, DUser.UserID");
    return fReopen(ADO_DefineUser, sql, values, QStringLiteral("Tbl_Main_DefineUser"));
}

bool TDM_Main::CADO_SystemOptions(int systemId)
{
    return fReopen(
        ADO_SystemOptions,
        QStringLiteral("SELECT Company, RecNo, SystemID, OptionsName, OptionsTitle, OptionsValue "
                       "FROM Tbl_Main_SystemOptions WHERE Company = ? AND SystemID = ? ORDER BY RecNo"),
        {Session.CompanyCode, systemId}, QStringLiteral("Tbl_Main_SystemOptions"));
}

bool TDM_Main::CADO_DefineFiscalYear()
{
    return fReopen(ADO_DefineFiscalYear, FiscalYearSql, {Session.CompanyCode});
}

bool TDM_Main::CADO_StartFiscalYear()
{
    return fReopen(ADO_StartFiscalYear, FiscalYearSql, {Session.CompanyCode});
}

bool TDM_Main::CADO_EndFiscalYear()
{
    return fReopen(ADO_EndFiscalYear, FiscalYearSql, {Session.CompanyCode});
}

bool TDM_Main::CADO_StaticValue()
{
    return fReopen(ADO_StaticValue, fStaticValueSql());
}

bool TDM_Main::CADO_StartStaticValue(int vIndex)
{
    return fReopen(ADO_StartStaticValue, fStaticValueSql(vIndex));
}

bool TDM_Main::CADO_EndStaticValue(int vIndex)
{
    return fReopen(ADO_EndStaticValue, fStaticValueSql(vIndex));
}

// The rights are also kept aside as a set, so that a form filtering the dataset never hides one.
bool TDM_Main::CADO_DefineAccessUser()
{
    m_rights.clear();
    m_rightsCompany = -1;
    // Read first: a change committed in between makes the next comparison read the rights once more.
    m_rightsStamp = fRightsStamp();
    m_rightsUser = Session.UserCode;
    if (!fReopen(ADO_DefineAccessUser,
                 QStringLiteral("SELECT * FROM Tbl_Main_DefineAccessUser WHERE Company = ? "
                                "ORDER BY UserID, StateIndex"),
                 {Session.CompanyCode}))
        return false;
    for (int row = 0; row < ADO_DefineAccessUser.recordCount(); ++row)
        m_rights.insert({ADO_DefineAccessUser.valueAt(row, QStringLiteral("UserID")).toInt(),
                         ADO_DefineAccessUser.valueAt(row, QStringLiteral("StateIndex")).toInt()});
    // A twin that stands in for its right everywhere gives the right too (Main.Tbl_RightTwins).
    try {
        QSqlQuery twins = fOpenQuery(
            QStringLiteral("SELECT RightNo, Twin FROM Main.Tbl_RightTwins WHERE DocumentKind IS NULL"));
        const QSet<std::pair<int, int>> held = m_rights;
        while (twins.next())
            for (const auto &[user, right] : held)
                if (right == twins.value(1).toInt()) m_rights.insert({user, twins.value(0).toInt()});
    } catch (const SqlError &) {
    }
    m_rightsCompany = Session.CompanyCode;
    return true;
}

bool TDM_Main::fHasRight(int userId, int company, int stateIndex) const
{
    return company == m_rightsCompany && m_rights.contains({userId, stateIndex});
}

std::optional<qint64> TDM_Main::fRightsStamp() const
{
    try {
        QSqlQuery q = fOpenQuery(QStringLiteral("SELECT COALESCE((SELECT Stamp FROM Main.Tbl_RightsStamp "
                                                "WHERE Company = ? AND UserID = ?), 0)"),
                                 {Session.CompanyCode, Session.UserCode});
        if (q.next()) return q.value(0).toLongLong();
    } catch (const SqlError &) {
    }
    return std::nullopt;
}

bool TDM_Main::fReadChangedRights()
{
    const std::optional<qint64> stamp = fRightsStamp();
    if (!stamp) return false;
    if (m_rightsCompany == Session.CompanyCode && m_rightsUser == Session.UserCode && m_rightsStamp == stamp)
        return false;
    return CADO_DefineAccessUser();
}

bool TDM_Main::CADO_Systemlanguage()
{
    return fReopen(ADO_Systemlanguage,
                   QStringLiteral("SELECT * FROM Tbl_Main_Systemlanguage ORDER BY Recno"));
}

bool TDM_Main::CADO_Company(const QString &)
{
    if (fOnLogInRole())
        return fReopen(ADO_DefineCompany, QStringLiteral("SELECT * FROM Main.Fun_LogInCompanies()"));
    return fReopen(
        ADO_DefineCompany,
        QStringLiteral("SELECT * FROM Tbl_Main_DefineCompany WHERE Active = 1 ORDER BY CompanyID"));
}

bool TDM_Main::CADO_BackUpAndRestore()
{
    // With the settings' version, which their window's save sends back.
    return fReopen(ADO_BackUpAndRestore,
                   QStringLiteral("SELECT *, ") +
                       fRecordVersionSql(QStringLiteral("main.backup"), QStringLiteral("Company"),
                                         {QStringLiteral("Company")}) +
                       QStringLiteral(" FROM Tbl_Main_BackUpAndRestore WHERE Company = ?"),
                   {Session.CompanyCode});
}

bool TDM_Main::CADO_ControlUsers()
{
    return fReopen(ADO_ControlUsers,
                   QStringLiteral("SELECT * FROM Tbl_Main_ControlUsers WHERE Company = ? ORDER BY RecNo"),
                   {Session.CompanyCode});
}

bool TDM_Main::CADO_SystemManager()
{
    return fReopen(ADO_SystemManager,
                   QStringLiteral("SELECT * FROM Main.Tbl_SystemManager WHERE Company = ?"),
                   {Session.CompanyCode}, QStringLiteral("Main.Tbl_SystemManager"));
}

bool TDM_Main::CADO_System(int vCompany)
{
    return fReopen(ADO_System,
                   fOnLogInRole() ? QStringLiteral("SELECT * FROM Main.Fun_LogInSystems() WHERE Company = ?")
                                  : QStringLiteral("SELECT * FROM Main.Tbl_System WHERE Company = ?"),
                   {vCompany});
}

bool TDM_Main::fOnLogInRole()
{
    const QSqlDatabase db = QSqlDatabase::database(Connection::Main, false);
    return db.isOpen() && fIsLogInRole(db);
}

bool TDM_Main::CADO_PrintManagement()
{
    return fReopen(ADO_PrintManagement,
                   QStringLiteral("SELECT * FROM Tbl_Main_PrintManagement WHERE Company = ? ORDER BY Code"),
                   {Session.CompanyCode});
}

bool TDM_Main::CADO_DetailPrintManagement(int codeManagement)
{
    return fReopen(
        ADO_DetailPrintManagement,
        QStringLiteral("SELECT *, CASE WHEN PrintDefault = 1 THEN 'پیش فرض' ELSE '' END AS CalPrintDefault "
                       "FROM Tbl_Main_DetailPrintManagement WHERE Company = ? AND CodeManagement = ? "
                       "ORDER BY RecNo"),
        {Session.CompanyCode, codeManagement});
}

bool TDM_Main::CADO_Geography()
{
    const QString sql = QStringLiteral(
        "SELECT *, CASE WHEN COALESCE(Code, '') <> '' THEN '( ' || Code || ' )' || Name ELSE Name END AS Pre "
        "FROM Tbl_Main_Geography WHERE Company = ? ORDER BY Name ASC");
    if (!fReopen(ADO_Geography, sql, {Session.CompanyCode})) return false;
    if (!ADO_Geography.isEmpty()) return true;
    // One statement, so the copy is whole or absent; a second client seeding at once adds nothing.
    try {
        pExecSQL(
            QStringLiteral("INSERT INTO Tbl_Main_Geography (Parent, Company, Child, IconField, Code, Name, "
                           "NoDelete) SELECT Parent, ?, Child, 10, Code, Name, 1 FROM Tbl_Main_FixGeography "
                           "ON CONFLICT DO NOTHING"),
            {Session.CompanyCode});
    } catch (const SqlError &e) {
        pMsgSqlError(e);
        return false;
    }
    return fReopen(ADO_Geography, sql, {Session.CompanyCode});
}

bool TDM_Main::CADO_DefineArm(bool vFilter)
{
    // Each branch with the version the branch window's save sends back (fEditVersion).
    QString sql = QStringLiteral("SELECT *, CASE WHEN Active = 1 THEN 'پیش فرض' ELSE '' END AS SActive, ") +
                  fRecordVersionSql(QStringLiteral("main.branch"), QStringLiteral("Company"),
                                    {QStringLiteral("RecNo")}) +
                  QStringLiteral(" FROM Tbl_Main_DefineArm WHERE Company = ?");
    QVariantList values{Session.CompanyCode};
    if (vFilter) {
        sql += QLatin1String(" AND RecNo IN (SELECT RNArm FROM Tbl_Main_ArmUsers "
                             "WHERE Company = ? AND UserID = ? AND AccessView = 1)");
        values << Session.CompanyCode << Session.UserCode;
    }
    return fReopen(ADO_DefineArm, sql + QLatin1String(" ORDER BY RecNo"), values);
}

bool TDM_Main::CADO_DefineTopic()
{
    return fReopen(ADO_Definetopic,
                   QStringLiteral("SELECT * FROM Tbl_Main_DefineTopic WHERE Company = ? ORDER BY RecNo"),
                   {Session.CompanyCode}, QStringLiteral("Tbl_Main_DefineTopic"));
}

bool TDM_Main::CADO_StandardDes(int systemCode)
{
    return fReopen(ADO_StandardDes,
                   QStringLiteral("SELECT * FROM Tbl_Main_StandardDes WHERE Company = ? AND SystemCode = ? "
                                  "ORDER BY RecNo"),
                   {Session.CompanyCode, systemCode});
}

int TDM_Main::fFirstArm(bool armVisible)
{
    if (!armVisible) return 0;
    ADO_DefineArm.first();
    return ADO_DefineArm.value(QStringLiteral("RecNo")).toInt();
}

// A company that has branch users needs a branch; a check that cannot read them refuses.
bool TDM_Main::fErrorArm(int armNo)
{
    if (armNo > 0) return false;
    QSqlQuery q;
    try {
        q = fOpenQuery(
            QStringLiteral("SELECT 1 FROM Tbl_Main_ArmUsers WHERE Company = ? AND RecNo > 0 LIMIT 1"),
            {Session.CompanyCode});
    } catch (const SqlError &e) {
        pMsgSqlError(e);
        return true;
    }
    if (!q.next()) return false;
    pMsgError(QStringLiteral("شعبه نباید خالی باشد"));
    return true;
}

// Before anyone has logged in, the company of the log-in's current companies row; afterwards the session's.
int TDM_Main::fLogCompany() const
{
    if (Session.UserCode == 0 && ADO_DefineCompany.recNo() > 0)
        return ADO_DefineCompany.value(QStringLiteral("CompanyID")).toInt();
    return Session.CompanyCode;
}
