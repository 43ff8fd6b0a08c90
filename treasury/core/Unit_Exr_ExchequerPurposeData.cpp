#include "core/Unit_Exr_ExchequerPurposeData.h"

#include "data/Session.h"

#include <QSqlQuery>

namespace {
// What is left of a line for this document: its remainder and what the document paid of it before.
const QString ExrPickedPurposesSql = QStringLiteral(
    "SELECT t.AutoNumber, v.DId, v.RequestNo AS AdvertNo, v.RequestDate, v.ConfirmedAmount,"
    " v.DRemainAmount + coalesce((SELECT p.PaidAmount FROM Tbl_Exr_ExchequerPurpose p WHERE p.Company ="
    " t.Company AND p.RefRecNo = t.RefRecNo AND p.AdvertIndex = 3990 AND p.AdvertRecNo = t.AdvertRecNo), 0)"
    " AS RemainAmount, v.RNValuta, v.NameValuta, v.Recipient, v.RecipientCodeFormal, v.RNPersona, "
    "v.RNCompany,"
    " v.RNAccountBank, v.RNCash, v.Des FROM Tbl_Exr_TempExchequerPurpose t JOIN "
    "View_Exr_RequestFromExchequer v ON v.Company = t.Company"
    " AND v.DId = t.AdvertRecNo WHERE t.Company = ? AND t.UserID = ? AND t.RefRecNo = ? ORDER BY "
    "t.AutoNumber");

// The request lines a statement lists, in its order.
QList<int> fExrPurposeLineList(const QString &sql, const QVariantList &values)
{
    QList<int> lines;
    QSqlQuery q = fOpenQuery(sql, values);
    while (q.next())
        lines << q.value(0).toInt();
    return lines;
}
} // namespace

SqlStatement fExrRequestLinesSource(const ExrRequestLines &lines)
{
    return {
        QStringLiteral(
            "(SELECT v.Company, v.DId, v.RequestNo, v.RequestDate, v.DRemainAmount + coalesce(p.PaidAmount, "
            "0)"
            " AS RemainAmount, v.RNValuta, v.CodeValuta, v.NameValuta, v.Recipient, v.RecipientCodeFormal,"
            " v.RNPersona, v.RNCompany, v.RNAccountBank, v.RNCash, v.Des FROM View_Exr_RequestFromExchequer v"
            " LEFT JOIN Tbl_Exr_ExchequerPurpose p ON p.Company = v.Company AND p.RefRecNo = ?"
            " AND p.AdvertIndex = 3990 AND p.AdvertRecNo = v.DId WHERE v.DIndexStatus = 2"
            " AND v.DRemainAmount + coalesce(p.PaidAmount, 0) > 0"
            " AND v.DId <> ALL (string_to_array(coalesce(?, ''), ',')::integer[]) AND NOT EXISTS (SELECT 1"
            " FROM Tbl_Exr_TempExchequerPurpose t WHERE t.Company = v.Company AND t.UserID = ?"
            " AND t.RefRecNo = ? AND t.AdvertRecNo = v.DId) AND (?::integer = 0 OR v.RNPersona = ?)"
            " AND (?::integer = 0 OR v.RNCompany = ?) AND (?::integer = 0 OR v.RNAccountBank = ?)"
            " AND (?::integer = 0 OR v.RNCash = ?) AND (?::integer = 0 OR v.RNValuta IN (SELECT s.RefValuta"
            " FROM Tbl_Acc_StockCash s WHERE s.Company = v.Company AND s.RefCash = ?)) AND (?::integer = 0"
            " OR coalesce(v.RNValuta, dbo.Fun_Acc_BaseValuta(v.Company)) = ?)) Tbl_Test"),
        {lines.refRecNo, lines.named, Session.UserCode, lines.picksOf, lines.persona, lines.persona,
         lines.company, lines.company, lines.account, lines.account, lines.recipientCash, lines.recipientCash,
         lines.stockCash, lines.stockCash, lines.valuta, lines.valuta}};
}

SqlStatement fExrPickedPurposes(int refRecNo)
{
    return {ExrPickedPurposesSql, {Session.CompanyCode, Session.UserCode, refRecNo}};
}

bool fExrPicksRecipient(int refRecNo, const QString &recipient)
{
    return !fSqlIsEmpty(
        QStringLiteral("SELECT 1 FROM Tbl_Exr_TempExchequerPurpose t JOIN View_Exr_RequestFromExchequer v"
                       " ON v.Company = t.Company AND v.DId = t.AdvertRecNo WHERE t.Company = ? AND"
                       " t.UserID = ? AND t.RefRecNo = ? AND v.RecipientCodeFormal = ?"),
        {Session.CompanyCode, Session.UserCode, refRecNo, recipient});
}

void pExrPickPurpose(int refRecNo, const QVariant &line)
{
    pExecSQL(QStringLiteral("INSERT INTO Tbl_Exr_TempExchequerPurpose (Company, UserID, RefRecNo,"
                            " AdvertRecNo) VALUES (?, ?, ?, ?) ON CONFLICT DO NOTHING"),
             {Session.CompanyCode, Session.UserCode, refRecNo, line});
}

void pExrDropPurpose(const QVariant &autoNumber)
{
    pExecSQL(QStringLiteral("DELETE FROM Tbl_Exr_TempExchequerPurpose WHERE AutoNumber = ? AND Company = ?"
                            " AND UserID = ?"),
             {autoNumber, Session.CompanyCode, Session.UserCode});
}

QList<int> fExrPurposeLines(int refRecNo)
{
    return fExrPurposeLineList(
        QStringLiteral("SELECT AdvertRecNo FROM Tbl_Exr_TempExchequerPurpose WHERE Company = ?"
                       " AND UserID = ? AND RefRecNo = ? ORDER BY AutoNumber"),
        {Session.CompanyCode, Session.UserCode, refRecNo});
}

void pExrClearPurposes(int refRecNo)
{
    pExecSQL(QStringLiteral("DELETE FROM Tbl_Exr_TempExchequerPurpose WHERE Company = ? AND UserID = ?"
                            " AND RefRecNo = ?"),
             {Session.CompanyCode, Session.UserCode, refRecNo});
}

namespace {
// The stored purposes of a document picked from its request list: those none of its stored rows names.
const QString ExrListedPurposesSql = QStringLiteral(
    " FROM Tbl_Exr_ExchequerPurpose p WHERE p.Company = ? AND p.RefRecNo = ? AND p.AdvertIndex = 3990"
    " AND NOT EXISTS (SELECT 1 FROM Tbl_Exr_DetailDocument d WHERE d.Company = p.Company AND d.RefRecNo ="
    " p.RefRecNo AND d.AdvertIndex = 3990 AND d.AdvertRecNo = p.AdvertRecNo) ORDER BY p.Id");
} // namespace

QList<int> fExrListedPurposes(int refRecNo)
{
    return fExrPurposeLineList(QStringLiteral("SELECT p.AdvertRecNo") + ExrListedPurposesSql,
                               {Session.CompanyCode, refRecNo});
}

void pExrResetPurposes(int refRecNo)
{
    pExrClearPurposes(refRecNo);
    if (refRecNo == 0) return;
    pExecSQL(
        QStringLiteral("INSERT INTO Tbl_Exr_TempExchequerPurpose (Company, UserID, RefRecNo, AdvertRecNo)"
                       " SELECT p.Company, ?, p.RefRecNo, p.AdvertRecNo") +
            ExrListedPurposesSql,
        {Session.UserCode, Session.CompanyCode, refRecNo});
}

QString fExrRequestLinesOrder()
{
    return QStringLiteral(" Order By RequestNo");
}
