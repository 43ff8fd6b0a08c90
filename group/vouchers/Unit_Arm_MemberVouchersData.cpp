#include "vouchers/Unit_Arm_MemberVouchersData.h"

#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"

#include <QSqlQuery>

namespace {
// The member's own vouchers with the names the lists show, of the period; sent or not by the copy's mark,
// which only the server's sending writes.
const QString MemberVouchers = QStringLiteral(
    "SELECT h.RecNo, h.Company, h.FiscalYear, h.DocumentNo, h.DocumentDate, h.AdvertNo, h.DaysNo, "
    "h.NameDocumentSpecies, h.DocumentStateNo, h.DocumentState, h.Build, h.Attach, h.Tot, h.Issuant, "
    "h.Seconder, "
    "h.DocumentDes, h.TransferRecNo, a.NameArm FROM VIEW_Acc_HeadDocumentAccounting h "
    "LEFT JOIN Tbl_Main_DefineArm a ON a.Company = h.Company AND a.RecNo = coalesce(h.RNArm, 0) "
    "WHERE h.Company = ? AND h.DocumentDate BETWEEN ? AND ? AND h.DocumentStateNo >= ? AND ");

void pOpen(DataSet &data, const QString &sql, const QVariantList &values)
{
    data.close();
    data.setSql(sql, values);
    data.open();
}
} // namespace

void pOpenArmMemberVouchers(DataSet &vouchers, const QString &start, const QString &end, int master,
                            bool sent)
{
    const QVariantList values{Session.CompanyCode, start, end, int(DocumentStateNo::Temporary), master};
    pOpen(vouchers,
          MemberVouchers + (sent
                                ? QStringLiteral("h.TransferCompany = ? AND coalesce(h.TransferRecNo, 0) > 0 "
                                                 "ORDER BY h.DocumentDate, h.DocumentNo")
                                : QStringLiteral("coalesce(h.TransferCompany, 0) <> ? ORDER BY "
                                                 "h.DocumentDate, h.DocumentNo")),
          values);
}

QString fArmSendToMaster(int recNo, int master, const QString &fiscalYear)
{
    TransactionScope transaction;
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT TransferRecNo, Error FROM Acc.Sp_TransferDocuments(?, ?, ?, ?, 1)"),
                   {recNo, Session.CompanyCode, master, fiscalYear});
    const QString refusal = q.next() ? q.value(1).toString() : QString();
    transaction.commit();
    return refusal;
}

void pOpenArmReceivedVouchers(DataSet &vouchers, int subsidiary, const QString &start, const QString &end,
                              bool confirmed, int state)
{
    QString sql = QStringLiteral(
        "SELECT h.RecNo, h.Company, h.FiscalYear, h.DocumentNo, h.DocumentDate, h.AdvertNo, h.DaysNo, "
        "h.NameDocumentSpecies, h.DocumentStateNo, h.DocumentState, h.Build, h.Attach, h.Tot, h.Issuant, "
        "h.Seconder, h.DocumentDes, h.RNArm, a.NameArm FROM View_Arm_HeadDocumentAccounting h "
        "LEFT JOIN Tbl_Main_DefineArm a ON a.Company = ? AND a.RecNo = coalesce(h.RNArm, 0) "
        "WHERE h.Company = ? AND h.DocumentDate BETWEEN ? AND ? AND (a.RecNo IS NOT NULL) = ?");
    QVariantList values{Session.CompanyCode, subsidiary, start, end, confirmed};
    if (state > 0) {
        sql += QStringLiteral(" AND h.DocumentStateNo = ?");
        values << state;
    }
    pOpen(vouchers, sql + QStringLiteral(" ORDER BY h.DocumentDate, h.DaysNo"), values);
}

QString fArmReceivedVoucherStep(int recNo, int subsidiary, ReceivedVoucherStep step, int branch)
{
    TransactionScope transaction;
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT Error FROM Acc.Sp_ManageRecieveDocuments(?, ?, ?, ?, ?, ?)"),
                   {recNo, subsidiary, subsidiary, Session.UserCode,
                    step == ReceivedVoucherStep::Confirm ? branch : 0, int(step)});
    const QString refusal = q.next() ? q.value(0).toString() : QString();
    transaction.commit();
    return refusal;
}
