#pragma once

// The operation log of users: who did what, from which computer, when (Tbl_Main_ControlUsers in the
// attachments-and-log database), and the small platform services it needs.

#include <QFlags>
#include <QString>
#include <functional>

class QWidget;

enum class TOperationType
{
    OpInsert = 1,
    OpEdit = 2,
    OpDelete = 4,
    OpLogIn = 8,
    OpLogOff = 16,
    OpPrintReport = 32,
    OpExcellRepor = 64,
    OpLogOut = 128, // a failed log-in
    OpAttachFile = 256
};
Q_DECLARE_FLAGS(TOperation, TOperationType)
Q_DECLARE_OPERATORS_FOR_FLAGS(TOperation)

// The text a log row stores for an operation of exactly one member; empty for any other set.
QString fOperationText(TOperation operation);

// Where a log row's company comes from; the central data module registers it. Without one, CompanyCode.
void pSetLogCompanySource(std::function<int()> source);

// Appends one row for form (its caption is stored) on the attachments-and-log connection, so it stays even
// when the caller's own transaction is rolled back. Failures show the standard SQL-error message; the
// caller's work goes on.
void pControlUsers(const QWidget *form, TOperation operation, int primaryKey, const QString &code,
                   const QString &name, const QString &description);

// This computer's host name and IPv4 address; false (with the reason) when the host name is unknown.
bool fLocalHost(QString &hostName, QString &ipAddress, QString &errorText);
// The name of the operating-system account running the program.
QString fWindowsUser();

// Starts watching keyboard and mouse input of the whole application (once; later calls do nothing).
void pWatchUserInput();
// Whole seconds since the last keyboard or mouse input (since the watch started when there was none).
int fIdleSeconds();
