#include "export/Unit_Sal_ExportInformationsData.h"

#include "data/Session.h"

#include <QSqlQuery>

int fSalExportAdvert(int document)
{
    return fSqlValue(QStringLiteral("SELECT Sal.Fun_ExportAdvert(?)"), {document}).toInt();
}

SqlStatement fSalExportRecord(int advert)
{
    // The version is the one its save sends back (fEditVersion).
    return {QStringLiteral("SELECT e.*, u1.UserName AS UserName1, u2.UserName AS UserName2,"
                           " Main.Fun_RecordVersion('sal.exportinformation', e.Company, ARRAY[e.ID::text]) AS"
                           " RecordVersion,"
                           " to_char(e.IssuantDate1, 'YYYY-MM-DD HH24:MI') AS Date1, to_char(e.IssuantDate2, "
                           "'YYYY-MM-DD HH24:MI') AS Date2"
                           " FROM Sal.Tbl_ExportInformations e"
                           " LEFT JOIN Tbl_Main_DefineUser u1 ON u1.Company = e.Company AND u1.UserID = e.IssuantId1"
                           " LEFT JOIN Tbl_Main_DefineUser u2 ON u2.Company = e.Company AND u2.UserID = e.IssuantId2"
                           " WHERE e.Company = ? AND e.SalAdvert = ?"),
            {Session.CompanyCode, advert}};
}

SqlStatement fSalExportDocument(int advert)
{
    return {QStringLiteral("SELECT * FROM Sal.Fun_ExportDocument(?)"), {advert}};
}

SqlStatement fSalExportStaff(const QVariant &formal)
{
    return {QStringLiteral("SELECT RecNo, FullName FROM View_Acc_DefineEmployee WHERE Company = ? AND RefRecNo "
                           "= ? ORDER BY FullName"),
            {Session.CompanyCode, formal}};
}

SqlStatement fSalExportBorders(int advert)
{
    return {QStringLiteral(
                "SELECT b.Id, b.Code || ' - ' || b.Name AS Title, p.Name AS Province FROM Sal.Tbl_DefineBorder b"
                " LEFT JOIN Tbl_Main_Geography c ON c.Company = b.Company AND c.Parent = b.RefCity"
                " LEFT JOIN Tbl_Main_Geography p ON p.Company = c.Company AND p.Parent = c.Child WHERE "
                "b.Company = ? AND (b.IsActive OR EXISTS (SELECT 1 FROM Sal.Tbl_ExportInformations "
                "e WHERE e.Company = b.Company AND e.SalAdvert = ? AND e.RNBorder = b.Id)) "
                "ORDER BY b.Code"),
            {Session.CompanyCode, advert}};
}

SqlStatement fSalExportFormal(int formal)
{
    return {QStringLiteral("SELECT CodeFormal, NameFormal FROM View_Acc_ListFormal WHERE Company = ? "
                           "AND RecNo = ?"),
            {Session.CompanyCode, formal}};
}

QByteArray fSalEmployeePassport(const QVariant &employee)
{
    QSqlQuery q = fOpenQuery(
        QStringLiteral("SELECT PassportFile FROM Tbl_Acc_DefineEmployee WHERE Company = ? AND RecNo = ?"),
        {Session.CompanyCode, employee});
    return q.next() ? q.value(0).toByteArray() : QByteArray();
}

int fSalSaveExport(const SalExportEntry &entry)
{
    return fSqlValue(
               QStringLiteral("SELECT Sal.SP_SaveExportInformation(?, ?, ?, ?, ?, ?, ?, ?, ?::numeric, ?, ?, ?, ?)"),
               {Session.CompanyCode, entry.id, entry.advert, entry.employee, entry.border, entry.delivery, entry.pay,
                entry.contractNumber, entry.commission, entry.expiration, entry.personaClearance,
                entry.companyClearance, entry.version})
        .toInt();
}

void pSalDeleteExport(const QVariant &id)
{
    pExecSQL(QStringLiteral("SELECT Sal.SP_DeleteExportInformation(?, ?)"), {Session.CompanyCode, id});
}

void pSalApproveExport(int id, int kind, bool approve)
{
    pExecSQL(QStringLiteral("SELECT Sal.SP_ApproveExportInformation(?, ?, ?, ?)"),
             {Session.CompanyCode, id, kind, approve});
}

SqlStatement fSalExportPrintRows(int advert, const QStringList &deliveryTerms, const QStringList &payTerms)
{
    return {QStringLiteral("SELECT p.*, (?::text[])[p.DeliveryIndex + 1] AS DeliveryTerm, "
                           "(?::text[])[p.PayInbdex + 1] AS PayTerm FROM Sal.Fun_PrintExportInformation(?) p"),
            {fSqlTextArray(deliveryTerms), fSqlTextArray(payTerms), advert}};
}

QString fSalExportClearanceTerm()
{
    return QStringLiteral(" And StateFormal IN (2, 3)");
}
