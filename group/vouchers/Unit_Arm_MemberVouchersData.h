#pragma once

// The data layer of the vouchers between the companies of a group (Unit_Arm_MemberVouchers): a member's
// accounting vouchers not yet sent to its main company and those sent, a subsidiary's group vouchers, and
// the one server call per voucher that sends, confirms or returns it. Each function throws SqlError. Each
// step is its own unit of work, so that a refused voucher leaves the others; the server decides every right,
// company and state (Acc.Sp_TransferDocuments, Acc.Sp_ManageRecieveDocuments).

#include "companies/Unit_Arm_CompanyData.h"

#include <QList>
#include <QPair>
#include <QString>

class DataSet;

// The operation of Acc.Sp_ManageRecieveDocuments.
enum class ReceivedVoucherStep
{
    Confirm = 1, /**< «صدور و تایید»: confirmed with one of the working company's branches */
    Return = 2   /**< «برگشت سند»: deleted from the subsidiary's ledger */
};

// DocumentStateNo of a voucher.
enum class DocumentStateNo
{
    Note = 1,      /**< «یادداشت» */
    Temporary = 2, /**< «موقت» */
    Checked = 3,   /**< «بررسی» */
    Final = 4      /**< «دائمی» */
};

// The session company's temporary, checked and final vouchers of the period: those not yet sent to master
// (sent false) or those sent there.
void pOpenArmMemberVouchers(DataSet &vouchers, const QString &start, const QString &end, int master,
                            bool sent);
// A member's voucher sent to master in its own unit of work: the server's refusal, empty when sent.
QString fArmSendToMaster(int recNo, int master, const QString &fiscalYear);

// The group vouchers of subsidiary over the period, confirmed (a branch of the working company) or not, of
// one state when given.
void pOpenArmReceivedVouchers(DataSet &vouchers, int subsidiary, const QString &start, const QString &end,
                              bool confirmed, int state);
// One received voucher confirmed with branch, or returned, in its own unit of work: the server's refusal,
// empty when done.
QString fArmReceivedVoucherStep(int recNo, int subsidiary, ReceivedVoucherStep step, int branch);
