#pragma once

// The data layer of the sale processes: the processes window (TForm_Sal_DefineProcess), its steps
// (TForm_Sal_ProcessPriority), icons (TForm_Sal_SelectIcons), users' rights (TForm_Sal_ProcessAccess) and the
// process window that opens a step's sale documents (TForm_Sal_TableDocuments). The rules are the server's:
// Sal.SP_SaveProcess, Sal.SP_DeleteProcess, Sal.SP_SaveProcessSteps, Sal.SP_SetImageIndex and
// Sal.SP_SaveProcessAccess, each checking the rights and the record version it is sent. Every call throws
// SqlError unless it says otherwise.

#include "data/Services.h"
#include "data/Unit_Sql.h"

#include <QList>
#include <QString>
#include <QVariant>

// The processes with their type's title, their server's description and the version each one's save sends
// back (RecordVersion).
SqlStatement fSalProcessRows();
// A process's steps: each form with its settlement switch (ShowInRecieveAndRefind).
QList<QPair<int, int>> fSalProcessFormSwitches(int process);
// True when the company has no sale form (of kinds 3000..3499); false also when the check could not be made.
bool fSalNoSaleForm();
// What names the process: 0 nothing, 1 sale documents, 2 price declarations (Sal.Fun_ProcessUse); 1 when
// the server answered no row.
int fSalProcessUse(int process);
// True when another process (RecNo other than recNo) has the code, the name; and when the check could not
// be made.
bool fSalProcessCodeHeld(const QString &code, int recNo);
bool fSalProcessNameHeld(const QString &name, int recNo);
struct SalProcess
{
    int recNo = 0; // 0 for a new process
    QVariant code, name, nameEn, des, type, startForm, startProcess;
    int formTreaty = 0, formReserve = 0, reserveStatus = 1, active = 1, autoFactors = 1;
    QVariant showInvoice, server;
    QList<int> forms, settledForms;
    QVariant version;
};
// Saves the process with its chain of forms; the saved process's RecNo (0 when the server gave none).
int fSalSaveProcess(const SalProcess &process);
void pSalDeleteProcess(int process);
// The print of the chosen processes with their steps, in code and step order.
SqlStatement fSalProcessPrint(const QList<int> &processes);

// A step of the process, in step order: its form, title and operations, and whether the form is an invoice
// or a return (IndexSpecial 2 or 3), which never closes.
struct SalProcessStep
{
    int form = 0;
    QString title;
    bool conf = false, cancel = false, finish = false, invoice = false;
};
struct SalProcessSteps
{
    QVariant version; // sal.process, read before the steps
    QList<SalProcessStep> steps;
};
SalProcessSteps fSalProcessSteps(int process);
// Saves the order of the forms and the forms each operation is on.
void pSalSaveProcessSteps(int process, const QList<int> &forms, const QList<int> &conf, const QList<int> &cancel,
                          const QList<int> &finish, const QVariant &version);

// The icon (21..45) of a sale form (form true) or process; empty when none or unread.
QString fSalImageIndex(bool form, int recNo);
// table: SalIcons::FormTable or ProcessTable, as Sal.SP_SetImageIndex reads it.
void pSalSetImageIndex(const QString &table, int recNo, int icon);

// A process's forms, in step order, with their code and title (the access window's list).
SqlStatement fSalProcessFormRows(int process);
// Each listed user's rights on one step (Sal.Fun_ProcessAccessList): the flags in the window's order
// (IsView, IsInsert, IsEdit, IsDelete, ShowDoc, IsOK, IsNotOK).
struct SalProcessAccess
{
    int user = 0;
    QString name;
    QList<bool> flags;
};
struct SalProcessAccessList
{
    QVariant version; // sal.processaccess, read before the rows
    QList<SalProcessAccess> users;
};
SalProcessAccessList fSalProcessAccess(int process, int form);
// rows: the users' flags as Sal.SP_SaveProcessAccess reads them (a JSON array of RefUser and the flags).
void pSalSaveProcessAccess(int process, int form, const QString &rows, const QVariant &version);

// The sale forms (kinds 3000..3499) of a process's steps, in step order: RecNo, title and icon.
struct SalProcessDocument
{
    int form = 0;
    QString title;
    int icon = 0;
};
QList<SalProcessDocument> fSalProcessDocuments(int process);
// The sales menu's processes: those whose documents the session's user may view (all but
// Sal.Fun_HiddenProcesses), in code order.
QList<SaleProcess> fSalViewableProcesses();
