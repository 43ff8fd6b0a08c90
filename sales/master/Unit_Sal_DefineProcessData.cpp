#include "master/Unit_Sal_DefineProcessData.h"

#include "data/Session.h"
#include "data/Unit_RecordVersion.h"

SqlStatement fSalProcessRows()
{
    return {QStringLiteral(
                "SELECT p.*, CASE WHEN p.IndexTypeProcess = 2 THEN 'برگشت از فروش' ELSE 'فروش' END"
                " AS TypeProcess, s.ServerDes,"
                // each process with the version its save sends back (fEditVersion)
                " Main.Fun_RecordVersion('sal.process', p.Company, ARRAY[p.RecNo::text]) AS RecordVersion"
                " FROM Sal.Tbl_DefineProcess p LEFT JOIN Rep.Tbl_DefineServer s"
                " ON s.Company = p.Company AND s.ServerCode = p.ServerCodeOwner WHERE p.Company = ?"
                " ORDER BY p.ProcessCode, p.RecNo"),
            {Session.CompanyCode}};
}

QList<QPair<int, int>> fSalProcessFormSwitches(int process)
{
    QList<QPair<int, int>> steps;
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT RefForm, ShowInRecieveAndRefind FROM Sal.Tbl_ProcessForm"
                                            " WHERE Company = ? AND RefProcess = ?"),
                             {Session.CompanyCode, process});
    while (q.next())
        steps.append({q.value(0).toInt(), q.value(1).toInt()});
    return steps;
}

bool fSalNoSaleForm()
{
    return fSqlValue(QStringLiteral("SELECT NOT EXISTS (SELECT 1 FROM Sal.Tbl_DefineForm WHERE Company = ? AND "
                                    "IndexKind BETWEEN 3000 AND 3499)"),
                     {Session.CompanyCode}) == QLatin1String("true");
}

int fSalProcessUse(int process)
{
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT Sal.Fun_ProcessUse(?, ?)"), {Session.CompanyCode, process});
    return q.next() ? q.value(0).toInt() : 1;
}

bool fSalProcessCodeHeld(const QString &code, int recNo)
{
    return !fSqlIsEmpty(QStringLiteral("SELECT 1 FROM Sal.Tbl_DefineProcess WHERE Company = ? AND ProcessCode = ?"
                                       " AND RecNo <> ?"),
                        {Session.CompanyCode, code, recNo});
}

bool fSalProcessNameHeld(const QString &name, int recNo)
{
    return !fSqlIsEmpty(QStringLiteral("SELECT 1 FROM Sal.Tbl_DefineProcess WHERE Company = ? AND ProcessName = ?"
                                       " AND RecNo <> ?"),
                        {Session.CompanyCode, name, recNo});
}

int fSalSaveProcess(const SalProcess &p)
{
    QSqlQuery q = fOpenQuery(
        QStringLiteral("SELECT Sal.SP_SaveProcess(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?::integer[],"
                       " ?::integer[], ?)"),
        {Session.CompanyCode, p.recNo, p.code, p.name, p.nameEn, p.des, p.type, p.startForm, p.startProcess,
         p.formTreaty, p.formReserve, p.reserveStatus, p.active, p.autoFactors, p.showInvoice, p.server,
         fSqlIntArray(p.forms), fSqlIntArray(p.settledForms), p.version});
    return q.next() ? q.value(0).toInt() : 0;
}

void pSalDeleteProcess(int process)
{
    pExecSQL(QStringLiteral("SELECT Sal.SP_DeleteProcess(?, ?)"), {Session.CompanyCode, process});
}

SqlStatement fSalProcessPrint(const QList<int> &processes)
{
    return {QStringLiteral(
                "SELECT p.ProcessCode, p.ProcessName, CASE WHEN p.IndexTypeProcess = 2 THEN 'برگشت از فروش' ELSE"
                " 'فروش' END AS TypeProcess, s.Priority, f.FormCode, f.FormName,"
                " CASE WHEN p.IndexTypeProcess = 2 THEN coalesce(b.FormName, 'بدون مبنا') END AS FormBase,"
                " CASE WHEN p.IndexTypeProcess = 2 THEN coalesce(sp.ProcessName, 'تمام فرآيندها') END AS "
                "ProcessBase"
                " FROM Sal.Tbl_DefineProcess p"
                " LEFT JOIN Sal.Tbl_ProcessForm s ON s.Company = p.Company AND s.RefProcess = p.RecNo"
                " LEFT JOIN Sal.Tbl_DefineForm f ON f.Company = s.Company AND f.RecNo = s.RefForm"
                " LEFT JOIN Sal.Tbl_DefineForm b ON b.Company = p.Company AND b.RecNo = p.RefStartForm"
                " LEFT JOIN Sal.Tbl_DefineProcess sp ON sp.Company = p.Company AND sp.RecNo = p.RefStartProcess"
                " WHERE p.Company = ? AND p.RecNo = ANY (?::integer[]) ORDER BY p.ProcessCode, s.Priority"),
            {Session.CompanyCode, fSqlIntArray(processes)}};
}

SalProcessSteps fSalProcessSteps(int process)
{
    SalProcessSteps read;
    read.version = fRecordVersion(QStringLiteral("sal.process"), {QString::number(process)});
    QSqlQuery q = fOpenQuery(
        QStringLiteral("SELECT s.RefForm, f.FormName, s.Conf, s.Cancel, s.Finish, coalesce(f.IndexSpecial, 1)"
                       " FROM Sal.Tbl_ProcessForm s JOIN Sal.Tbl_DefineForm f ON f.Company = s.Company"
                       " AND f.RecNo = s.RefForm WHERE s.Company = ? AND s.RefProcess = ?"
                       " ORDER BY s.Priority, s.RecNo"),
        {Session.CompanyCode, process});
    while (q.next()) {
        const int special = q.value(5).toInt();
        read.steps.append({q.value(0).toInt(), q.value(1).toString(), q.value(2).toInt() == 1,
                           q.value(3).toInt() == 1, q.value(4).toInt() == 1, special == 2 || special == 3});
    }
    return read;
}

void pSalSaveProcessSteps(int process, const QList<int> &forms, const QList<int> &conf, const QList<int> &cancel,
                          const QList<int> &finish, const QVariant &version)
{
    pExecSQL(QStringLiteral("SELECT Sal.SP_SaveProcessSteps(?, ?, ?::integer[], ?::integer[],"
                            " ?::integer[], ?::integer[], ?)"),
             {Session.CompanyCode, process, fSqlIntArray(forms), fSqlIntArray(conf), fSqlIntArray(cancel),
              fSqlIntArray(finish), version});
}

QString fSalImageIndex(bool form, int recNo)
{
    return fSqlValue(
        form
            ? QStringLiteral("SELECT ImageIndex FROM Sal.Tbl_DefineForm WHERE Company = ? AND RecNo = ?")
            : QStringLiteral("SELECT ImageIndex FROM Sal.Tbl_DefineProcess WHERE Company = ? AND RecNo = ?"),
        {Session.CompanyCode, recNo});
}

void pSalSetImageIndex(const QString &table, int recNo, int icon)
{
    pExecSQL(QStringLiteral("SELECT Sal.SP_SetImageIndex(?, ?, ?, ?)"), {Session.CompanyCode, table, recNo, icon});
}

SqlStatement fSalProcessFormRows(int process)
{
    return {QStringLiteral("SELECT f.RecNo, f.FormCode, f.FormName FROM Sal.Tbl_ProcessForm s"
                           " JOIN Sal.Tbl_DefineForm f ON f.Company = s.Company AND f.RecNo = s.RefForm"
                           " WHERE s.Company = ? AND s.RefProcess = ? ORDER BY s.Priority, s.RecNo"),
            {Session.CompanyCode, process}};
}

SalProcessAccessList fSalProcessAccess(int process, int form)
{
    SalProcessAccessList read;
    read.version = fRecordVersion(QStringLiteral("sal.processaccess"),
                                  {QString::number(process), QString::number(form)});
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT RefUser, UserName, IsView, IsInsert, IsEdit, IsDelete, ShowDoc,"
                                            " IsOK, IsNotOK FROM Sal.Fun_ProcessAccessList(?, ?, ?)"),
                             {Session.CompanyCode, process, form});
    while (q.next()) {
        SalProcessAccess user{q.value(0).toInt(), q.value(1).toString(), {}};
        for (int i = 2; i < 9; ++i)
            user.flags << (q.value(i).toInt() == 1);
        read.users << user;
    }
    return read;
}

void pSalSaveProcessAccess(int process, int form, const QString &rows, const QVariant &version)
{
    pExecSQL(QStringLiteral("SELECT Sal.SP_SaveProcessAccess(?, ?, ?, ?::jsonb, ?)"),
             {Session.CompanyCode, process, form, rows, version});
}

QList<SalProcessDocument> fSalProcessDocuments(int process)
{
    QList<SalProcessDocument> forms;
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT s.RefForm, f.FormName, f.ImageIndex FROM Sal.Tbl_ProcessForm s"
                                            " JOIN Sal.Tbl_DefineForm f ON f.Company = s.Company AND f.RecNo = s.RefForm"
                                            " WHERE s.Company = ? AND s.RefProcess = ? AND f.IndexKind BETWEEN 3000 AND 3499"
                                            " ORDER BY s.Priority, s.RecNo"),
                             {Session.CompanyCode, process});
    while (q.next())
        forms.append({q.value(0).toInt(), q.value(1).toString(), q.value(2).toInt()});
    return forms;
}

QList<SaleProcess> fSalViewableProcesses()
{
    QList<SaleProcess> processes;
    QSqlQuery q = fOpenQuery(
        QStringLiteral("SELECT RecNo, ProcessName, coalesce(ImageIndex, 0) FROM Sal.Tbl_DefineProcess"
                       " WHERE Company = ? AND RecNo <> ALL (Sal.Fun_HiddenProcesses())"
                       " ORDER BY ProcessCode, RecNo"),
        {Session.CompanyCode});
    while (q.next())
        processes << SaleProcess{q.value(0).toInt(), q.value(1).toString(), q.value(2).toInt()};
    return processes;
}
