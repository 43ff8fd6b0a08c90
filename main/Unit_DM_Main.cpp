#include "Unit_DM_Main.h"

#include "MyMsgDlg.h"
#include "Session.h"
#include "Unit_Connections.h"
#include "Unit_DM_Access.h"
#include "Unit_Platform.h"
#include "Unit_Sql.h"

namespace {
void pMsgError(const QString &text)
{
    fMyMessageDlg(text, MsgDlgType::Error, {MsgDlgBtn::OK});
}
} // namespace

ConnectionTarget TDM_Main::fTarget(const ConnectionRow &row)
{
    ConnectionTarget t;
    t.ServerName = row.ServerName;
    t.DataBaseName = row.DataBaseName;
    t.UserName = row.UserName;
    t.TrustServerCertificate = row.TrustServerCertificate;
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

    if (const auto mainRow = access.fRow(QStringLiteral("Main"))) {
        Session.MainDatabaseName = mainRow->DataBaseName;
        Session.MainServerName = mainRow->ServerName;
        if (!fCheckServer(*mainRow)) return false;
    }

    if (const auto row = access.fRow(QStringLiteral("Attach_Log"))) {
        AttachLogServerName = row->ServerName;
        AttachLogDatabaseName = row->DataBaseName;
        ConnectionLogin = row->UserName;
        if (!fOpenConnection(Connection::AttachLog, fTarget(*row)).isEmpty())
            pMsgError(QStringLiteral("کد 105:خطای ارتباط با بانک اطلاعاتی ضمائم!"));
    }

    if (const auto row = access.fRow(QStringLiteral("Report"))) {
        Session.MainDatabaseName = row->DataBaseName;
        Session.MainServerName = row->ServerName;
        ConnectionLogin = row->UserName;
        if (!fOpenConnection(Connection::Report, fTarget(*row)).isEmpty())
            pMsgError(QStringLiteral("کد 106:خطای ارتباط با بانک اطلاعاتی گزارشات!"));
    }

    const auto mainRow = access.fRow(QStringLiteral("Main"));
    if (mainRow) {
        Session.MainDatabaseName = mainRow->DataBaseName;
        Session.MainServerName = mainRow->ServerName;
        ConnectionLogin = mainRow->UserName;
        const bool opened = fOpenConnection(Connection::Main, fTarget(*mainRow)).isEmpty() &&
                            fOpenConnection(Connection::Tunnel, fTarget(*mainRow)).isEmpty();
        if (!opened || !fMaintainConnectionTable())
            pMsgError(QStringLiteral("کد 104:خطای ارتباط با بانک اطلاعاتی اصلی!"));
    }

    // The one further connection of a report that uses its own; then the server's maintenance database.
    // Failures of these two are silent, as before.
    const ConnectionRow *current =
        mainRow ? &*mainRow : (access.rows().isEmpty() ? nullptr : &access.rows().last());
    if (current && fOpenConnection(Connection::FireDac, fTarget(*current)).isEmpty())
        if (const auto row = access.fRow(QStringLiteral("Master")))
            fOpenConnection(Connection::Master, fTarget(*row));
    return true;
}

// Tbl_Main_Connection tells the server's own code where the attachments-and-log database lies when it is
// on another server. No password is written: that server's credentials live in its own password file.
bool TDM_Main::fMaintainConnectionTable()
{
    if (AttachLogServerName.isEmpty() || AttachLogServerName == Session.MainServerName)
        return fExecSQL(QStringLiteral("DELETE FROM Tbl_Main_Connection"));
    return fExecSQL(QStringLiteral("WITH cleared AS (DELETE FROM Tbl_Main_Connection) "
                                   "INSERT INTO Tbl_Main_Connection (DataBaseName, ServerName, UserName) "
                                   "VALUES (?, ?, ?)"),
                    {AttachLogDatabaseName, AttachLogServerName, ConnectionLogin});
}
