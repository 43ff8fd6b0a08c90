#pragma once

// The data layer of a payment request (TForm_Exr_RequestFromExchequer) and of the approval processes it goes
// through (TForm_Exr_RequestFromExchequerSteps): the request's header, lines and approvers, a request and a
// line made and deleted by the server (Exr.SP_NewRequest, Exr.SP_NewRequestLine, Exr.SP_DeleteRequest), the
// header's and lines' fields, the attached file; a process's header and users. The windows keep their
// transactions (fInTransaction) around these calls. Every call throws SqlError.

#include "data/Unit_Sql.h"

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <optional>

// The request (0 none) with the names its header shows.
SqlStatement fExrRequestHead(int request);
// The request's lines in row order, with the names, state, kind, paying document and amounts the grid shows.
SqlStatement fExrRequestLines(int request);
// The line's approvers (0 none) in priority order, with their decisions.
SqlStatement fExrRequestApprovers(int line);
// A new request of the date, numbered by the server: its Id.
QVariant fExrNewRequest(const QString &date);
// The request with its lines.
void pExrDeleteRequest(int request);
// The header's fields as the save completes them (state back to «در دست بررسی», no paying document).
struct ExrRequestHeader
{
    QVariant persona, costCenter, project, groupCost, groupProject, steps;
    QString date, des;
};
void pExrSaveRequestHeader(int request, const ExrRequestHeader &header);
// A new line of the request under the process, with the process's approvers: its Id.
QVariant fExrNewRequestLine(int request, const QVariant &steps, const QString &date);
void pExrDeleteRequestLine(const QVariant &line);
// The line's recipient: a person (2), company (3), bank account (7) or cash box (11), the others cleared.
void pExrSetLineRecipient(const QVariant &line, int stateFormal, const QVariant &recNo);
void pExrSetLineValuta(const QVariant &line, const QVariant &valuta);
// The line made of its purchase purposes: their currency (null keeps the line's), amount and the one
// supplier (a person, 2, or a company, 3).
void pExrSetLineFromPurposes(const QVariant &line, const QVariant &valuta, const QString &amount,
                             const QVariant &stateFormal, const QVariant &refFormal);
// Name of the detail-account group.
QString fExrGroupFormalName(const QVariant &group);
// The request's attached file.
struct ExrRequestFile
{
    QString name, suffix;
    QByteArray content;
};
void pExrAttachRequestFile(int request, const ExrRequestFile &file);
// None while the request has no file.
std::optional<ExrRequestFile> fExrRequestFile(int request);
void pExrRemoveRequestFile(int request);

// The company's approval processes in Id order.
SqlStatement fExrRequestProcesses();
// The process's users in priority order, with their names.
SqlStatement fExrProcessUsers(int process);
// A new active process of the date: its Id.
QVariant fExrNewProcess(const QString &date);
struct ExrProcessHeader
{
    QString date, title;
    bool active = false, amountControl = false;
};
void pExrSaveProcessHeader(int process, const ExrProcessHeader &header);
// Whether a request goes through the process; one the user issued.
bool fExrProcessUsed(int process);
bool fExrProcessUserIssued(int process, const QVariant &user);
// The process with its users.
void pExrDeleteProcess(int process);
// A new user row of the process, after its last priority: its Id.
QVariant fExrNewProcessUser(int process);
void pExrDeleteProcessUser(const QVariant &row);
void pExrSetProcessUser(const QVariant &row, const QVariant &userId);
// The user picker's source (one value, the process): the company's users not yet in the process, with the
// person each stands for.
SqlStatement fExrProcessUserCandidates(int process);
// The pickers' conditions: active requesters, active approval processes, active currencies, active
// recipients (persons, companies, bank accounts and others), and a process's candidate users that are active.
QString fExrRequestersCondition();
QString fExrActiveProcessesCondition();
QString fExrActiveValutasCondition();
QString fExrRecipientsCondition();
QString fExrActiveUsersCondition();
