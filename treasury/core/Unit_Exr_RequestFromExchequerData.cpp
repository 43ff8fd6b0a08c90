#include "core/Unit_Exr_RequestFromExchequerData.h"

#include "data/Session.h"

#include <QSqlQuery>

SqlStatement fExrRequestHead(int request)
{
    return {
        QStringLiteral(
            "SELECT h.Id, h.RequestNo, h.RequestDate, h.RNPersona, h.RefIdSteps, h.RNCostcenter, h.RNProject,"
            " h.RNGroupCostFormal, h.RNGroupProjectFormal, h.Des,"
            " (p.NamePersona || ' ' || p.FamilyPersona) AS NameFormal, s.Title AS StepsTitle,"
            " cc.NameCostCenter, gc.Name AS NameGroupCostFormal, pr.NameProject,"
            " gp.Name AS NameGroupProjectFormal"
            " FROM Tbl_Exr_RequestFromExchequerHead h"
            " LEFT JOIN Tbl_Acc_DefinePersona p ON p.Company = h.Company AND p.RecNo = h.RNPersona"
            " LEFT JOIN Tbl_Exr_RequestSeconderStepsHead s ON s.Company = h.Company AND s.Id = h.RefIdSteps"
            " LEFT JOIN Tbl_Acc_DefineCostCenter cc ON cc.Company = h.Company AND cc.RecNo = h.RNCostcenter"
            " LEFT JOIN Tbl_Acc_DefineGroupFormal gc ON gc.Company = h.Company AND gc.RecNo = "
            "h.RNGroupCostFormal"
            " LEFT JOIN Tbl_Acc_DefineProject pr ON pr.Company = h.Company AND pr.RecNo = h.RNProject"
            " LEFT JOIN Tbl_Acc_DefineGroupFormal gp ON gp.Company = h.Company AND gp.RecNo = "
            "h.RNGroupProjectFormal"
            " WHERE h.Company = ? AND h.Id = ?"),
        {Session.CompanyCode, request}};
}

SqlStatement fExrRequestLines(int request)
{
    return {
        QStringLiteral(
            "SELECT d.Company, d.Id, d.Row, d.RequestAmount, v.NameValuta, d.Des, d.NeedDate, r.NameFormal "
            "AS Recipient,"
            " (CASE d.DIndexStatus WHEN 1 THEN 'در دست بررسی' WHEN 2 THEN 'تایید شده' WHEN 3 THEN 'لغو شده' "
            "END)"
            "  AS Status, d.ConfirmedAmount,"
            " (CASE d.RequestKindIndex WHEN 1 THEN 'پرداخت وجه نقد' WHEN 2 THEN 'برداشت از حساب بانکی'"
            "  WHEN 3 THEN 'صدور چک' WHEN 4 THEN 'دریافت چک غیر' END) AS Kind, x.DocumentNo AS AdvertNo,"
            " d.PaidAmount, CASE WHEN d.DIndexStatus = 2 THEN coalesce(d.ConfirmedAmount, 0) - d.PaidAmount "
            "END"
            " AS RemainAmount,"
            " d.DIndexStatus, d.ExchequerAdvertRecNo, d.RNValuta, d.RNPersona, d.RNCompany, d.RNAccountBank, "
            "d.RNCash"
            " FROM Tbl_Exr_RequestFromExchequerDetails d"
            " LEFT JOIN Tbl_Acc_DefineValuta v ON v.Company = d.Company AND v.RecNo = d.RNValuta"
            " LEFT JOIN Tbl_Exr_HeadDocument x ON x.Company = d.Company AND x.RecNo = d.ExchequerAdvertRecNo"
            " LEFT JOIN View_Acc_ListFormal r ON r.Company = d.Company"
            "  AND (r.StateFormal, r.RecNo) = (CASE WHEN d.RNPersona IS NOT NULL THEN 2"
            "   WHEN d.RNCompany IS NOT NULL THEN 3 WHEN d.RNAccountBank IS NOT NULL THEN 7 ELSE 11 END,"
            "   coalesce(d.RNPersona, d.RNCompany, d.RNAccountBank, d.RNCash))"
            " WHERE d.Company = ? AND d.RefId = ? ORDER BY d.Row"),
        {Session.CompanyCode, request}};
}

SqlStatement fExrRequestApprovers(int line)
{
    return {
        QStringLiteral(
            "SELECT a.PriorityNo, u.UserName AS Sencender,"
            " (CASE a.DIndexStatus WHEN 1 THEN 'در دست بررسی' WHEN 2 THEN 'تایید شده' WHEN 3 THEN 'لغو شده' "
            "END)"
            "  AS Status, a.ConfirmeDate, a.ConfirmedAmount"
            " FROM Tbl_Exr_RequestFromExchequerSecondersDetails a"
            " LEFT JOIN Tbl_Main_DefineUser u ON u.Company = a.Company AND u.UserID = a.SencenderID"
            " WHERE a.Company = ? AND a.DRefId = ? ORDER BY a.PriorityNo"),
        {Session.CompanyCode, line}};
}

QVariant fExrNewRequest(const QString &date)
{
    return fSqlValue(QStringLiteral("SELECT Id FROM Exr.SP_NewRequest(?, ?)"), {Session.CompanyCode, date});
}

void pExrDeleteRequest(int request)
{
    pExecSQL(QStringLiteral("SELECT Exr.SP_DeleteRequest(?, ?)"), {Session.CompanyCode, request});
}

void pExrSaveRequestHeader(int request, const ExrRequestHeader &header)
{
    pExecSQL(QStringLiteral("UPDATE Tbl_Exr_RequestFromExchequerHead SET RNPersona = ?, RNCostcenter = ?,"
                            " RNProject = ?, RNGroupCostFormal = ?, RNGroupProjectFormal = ?, RefIdSteps = ?,"
                            " RequestDate = ?, IndexStatus = 1, AdvertNo = NULL, Des = ?"
                            " WHERE Company = ? AND Id = ?"),
             {header.persona, header.costCenter, header.project, header.groupCost, header.groupProject,
              header.steps, header.date, header.des, Session.CompanyCode, request});
}

QVariant fExrNewRequestLine(int request, const QVariant &steps, const QString &date)
{
    return fSqlValue(QStringLiteral("SELECT Exr.SP_NewRequestLine(?, ?, ?, ?)"),
                     {Session.CompanyCode, request, steps, date});
}

void pExrDeleteRequestLine(const QVariant &line)
{
    pExecSQL(QStringLiteral("DELETE FROM Tbl_Exr_RequestFromExchequerDetails WHERE Company = ? AND Id = ?"),
             {Session.CompanyCode, line});
}

void pExrSetLineRecipient(const QVariant &line, int stateFormal, const QVariant &recNo)
{
    auto of = [&](int state) { return stateFormal == state ? recNo : QVariant(); };
    pExecSQL(QStringLiteral("UPDATE Tbl_Exr_RequestFromExchequerDetails SET RNPersona = ?, RNCompany = ?,"
                            " RNAccountBank = ?, RNCash = ? WHERE Company = ? AND Id = ?"),
             {of(2), of(3), of(7), of(11), Session.CompanyCode, line});
}

void pExrSetLineValuta(const QVariant &line, const QVariant &valuta)
{
    pExecSQL(QStringLiteral("UPDATE Tbl_Exr_RequestFromExchequerDetails SET RNValuta = ? WHERE "
                            "Company = ? AND Id = ?"),
             {valuta, Session.CompanyCode, line});
}

void pExrSetLineFromPurposes(const QVariant &line, const QVariant &valuta, const QString &amount,
                             const QVariant &stateFormal, const QVariant &refFormal)
{
    pExecSQL(
        QStringLiteral("UPDATE Tbl_Exr_RequestFromExchequerDetails SET RNValuta = coalesce(?, RNValuta),"
                       " RequestAmount = ?, RNPersona = CASE WHEN ? = 2 THEN ? ELSE RNPersona END,"
                       " RNCompany = CASE WHEN ? = 3 THEN ? ELSE RNCompany END, Des = 'خرید کالا / خدمات'"
                       " WHERE Company = ? AND Id = ?"),
        {valuta, amount, stateFormal, refFormal, stateFormal, refFormal, Session.CompanyCode, line});
}

QString fExrGroupFormalName(const QVariant &group)
{
    return fSqlValue(
        QStringLiteral("SELECT Name FROM Tbl_Acc_DefineGroupFormal WHERE Company = ? AND RecNo = ?"),
        {Session.CompanyCode, group});
}

void pExrAttachRequestFile(int request, const ExrRequestFile &file)
{
    pExecSQL(
        QStringLiteral("UPDATE Tbl_Exr_RequestFromExchequerHead SET FileName = ?, Suffix = ?, AttachedFile ="
                       " ? WHERE Company = ? AND Id = ?"),
        {file.name, file.suffix, file.content, Session.CompanyCode, request});
}

std::optional<ExrRequestFile> fExrRequestFile(int request)
{
    QSqlQuery q = fOpenQuery(
        QStringLiteral("SELECT FileName, Suffix, AttachedFile FROM Tbl_Exr_RequestFromExchequerHead"
                       " WHERE Company = ? AND Id = ? AND FileName IS NOT NULL"),
        {Session.CompanyCode, request});
    if (!q.next()) return std::nullopt;
    return ExrRequestFile{q.value(0).toString(), q.value(1).toString(), q.value(2).toByteArray()};
}

void pExrRemoveRequestFile(int request)
{
    pExecSQL(QStringLiteral("UPDATE Tbl_Exr_RequestFromExchequerHead SET FileName = NULL, Suffix = NULL,"
                            " AttachedFile = NULL WHERE Company = ? AND Id = ?"),
             {Session.CompanyCode, request});
}

SqlStatement fExrRequestProcesses()
{
    return {QStringLiteral("SELECT Id, CreateDate, Title, IsActive, AmountControl"
                           " FROM Tbl_Exr_RequestSeconderStepsHead WHERE Company = ? ORDER BY Id"),
            {Session.CompanyCode}};
}

SqlStatement fExrProcessUsers(int process)
{
    return {QStringLiteral(
                "SELECT d.Company, d.Id, d.RefId, d.PriorityNo, d.SencenderID, u.UserName, d.IsMaster,"
                " d.IsActive FROM Tbl_Exr_RequestSeconderStepsDetail d"
                " LEFT JOIN Tbl_Main_DefineUser u ON u.Company = d.Company AND u.UserID = d.SencenderID"
                " WHERE d.Company = ? AND d.RefId = ? ORDER BY d.PriorityNo, d.Id"),
            {Session.CompanyCode, process}};
}

QVariant fExrNewProcess(const QString &date)
{
    return fSqlValue(QStringLiteral("INSERT INTO Tbl_Exr_RequestSeconderStepsHead (Company, CreateDate,"
                                    " IsActive) VALUES (?, ?, 1) RETURNING Id"),
                     {Session.CompanyCode, date});
}

void pExrSaveProcessHeader(int process, const ExrProcessHeader &header)
{
    pExecSQL(
        QStringLiteral("UPDATE Tbl_Exr_RequestSeconderStepsHead SET CreateDate = ?, Title = ?, IsActive = ?,"
                       " AmountControl = ? WHERE Company = ? AND Id = ?"),
        {header.date, header.title, int(header.active), int(header.amountControl), Session.CompanyCode,
         process});
}

bool fExrProcessUsed(int process)
{
    return !fSqlIsEmpty(QStringLiteral("SELECT 1 FROM Tbl_Exr_RequestFromExchequerHead WHERE Company = ?"
                                       " AND RefIdSteps = ? LIMIT 1"),
                        {Session.CompanyCode, process});
}

bool fExrProcessUserIssued(int process, const QVariant &user)
{
    return !fSqlIsEmpty(QStringLiteral("SELECT 1 FROM Tbl_Exr_RequestFromExchequerHead WHERE Company = ?"
                                       " AND RefIdSteps = ? AND IssuantId = ? LIMIT 1"),
                        {Session.CompanyCode, process, user});
}

void pExrDeleteProcess(int process)
{
    pExecSQL(QStringLiteral("DELETE FROM Tbl_Exr_RequestSeconderStepsHead WHERE Company = ? AND Id = ?"),
             {Session.CompanyCode, process});
}

QVariant fExrNewProcessUser(int process)
{
    return fSqlValue(
        QStringLiteral("INSERT INTO Tbl_Exr_RequestSeconderStepsDetail (Company, RefId, PriorityNo, IsMaster)"
                       " SELECT ?, ?, coalesce(max(PriorityNo), 0) + 1, 0"
                       " FROM Tbl_Exr_RequestSeconderStepsDetail WHERE Company = ? AND RefId = ?"
                       " RETURNING Id"),
        {Session.CompanyCode, process, Session.CompanyCode, process});
}

void pExrDeleteProcessUser(const QVariant &row)
{
    pExecSQL(QStringLiteral("DELETE FROM Tbl_Exr_RequestSeconderStepsDetail WHERE Company = ? AND Id = ?"),
             {Session.CompanyCode, row});
}

void pExrSetProcessUser(const QVariant &row, const QVariant &userId)
{
    pExecSQL(QStringLiteral("UPDATE Tbl_Exr_RequestSeconderStepsDetail SET SencenderID = ?"
                            " WHERE Company = ? AND Id = ?"),
             {userId, Session.CompanyCode, row});
}

SqlStatement fExrProcessUserCandidates(int process)
{
    return {QStringLiteral("(SELECT u.Company, u.UserID, u.UserName, u.Active, f.NameFormal"
                           " FROM Tbl_Main_DefineUser u LEFT JOIN View_Acc_ListFormal f"
                           "  ON f.Company = u.Company AND f.StateFormal = 2 AND f.RecNo = u.RNPersona"
                           " WHERE NOT EXISTS (SELECT 1 FROM Tbl_Exr_RequestSeconderStepsDetail d"
                           "  WHERE d.Company = u.Company AND d.RefId = ? AND d.SencenderID = u.UserID))"
                           " Tbl_Test"),
            {process}};
}

QString fExrRequestersCondition()
{
    return QStringLiteral(" And StateFormal in(2) And Active = 1 ");
}

QString fExrActiveProcessesCondition()
{
    return QStringLiteral(" And IsActive=1");
}

QString fExrActiveValutasCondition()
{
    return QStringLiteral(" And (Active in (1))");
}

QString fExrRecipientsCondition()
{
    return QStringLiteral(" And StateFormal in(2,3,7,11)  And Active = 1 ");
}

QString fExrActiveUsersCondition()
{
    return QStringLiteral(" and Active = 1");
}
