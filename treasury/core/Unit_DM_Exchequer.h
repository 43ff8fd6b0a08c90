#pragma once

// The treasury data module: the document lists of the bank-advice window and of the guarantee-letter
// windows, each of a kind's documents in the session's fiscal year. Created at start with the other data
// modules (the hooks "TDM_Exchequer.Create" and ".Free"); a list stays closed until its CADO_ routine reads
// it. The lists are read-only: the windows save through fExrSaveDocument. While a list's "Tag" property is
// 1, moving in it runs the search action (AclSearch) of its open window, which loads the current document.
// The lists' statements are in Unit_DM_ExchequerData.

#include "core/Unit_DM_ExchequerData.h"
#include "data/DataSet.h"

class TDM_Exchequer
{
public:
    // The newest data module becomes the one DM_Exchequer() answers.
    TDM_Exchequer();
    ~TDM_Exchequer();
    TDM_Exchequer(const TDM_Exchequer &) = delete;
    TDM_Exchequer &operator=(const TDM_Exchequer &) = delete;

    // Each refreshes its list with the company's documents of the kind in the session's fiscal year, with
    // the issuer's (Issuant) and the state's (State) names and the reference of the voucher each is posted in
    // (AccAdvertNo). vUsers "%%" lists every issuer's; otherwise the user's own and those of users the user
    // may view (system 500). False, the standard SQL message shown and the list closed, on failure.
    // Bank advices, with their counter party (CodeFormal1, NameFormal: the person, company, bank account or
    // cash box), Operation, Kind, Modifier and ModifyTime; vFilter keeps those with a line in its range.
    bool CADO_CommuniqueBank(int indexDocument, const ExrAdviceFilter &vFilter = {},
                             const QString &vUsers = QStringLiteral("%%"));
    // Guarantee letters given (220), extended (221) and returned (222): one row per line, with NameFormal,
    // NameAccount, CodeProject, NameProject, NameRouter, Title and the line's AggreementNumber.
    bool CADO_PaidWarranty(int indexDocument, const QString &vUsers = QStringLiteral("%%"));
    bool CADO_ChangePaidWarranty(int indexDocument, const QString &vUsers = QStringLiteral("%%"));
    bool CADO_VeerPaidWarranty(int indexDocument, const QString &vUsers = QStringLiteral("%%"));
    // Guarantee letters received (225), cashed (226), extended (227) and returned (228), with NameFormal,
    // Title, NameCash and NameCashier, and NameBank (225) or NameAccount (226).
    bool CADO_ReceiptWarranty(int indexDocument, const QString &vUsers = QStringLiteral("%%"));
    bool CADO_RecoveryWarranty(int indexDocument, const QString &vUsers = QStringLiteral("%%"));
    bool CADO_ChangeReceiptWarranty(int indexDocument, const QString &vUsers = QStringLiteral("%%"));
    bool CADO_VeerReceiptWarranty(int indexDocument, const QString &vUsers = QStringLiteral("%%"));

    DataSet ADO_CommuniqueBank;
    DataSet ADO_PaidWarranty;
    DataSet ADO_ChangePaidWarranty;
    DataSet ADO_VeerPaidWarranty;
    DataSet ADO_ReceiptWarranty;
    DataSet ADO_RecoveryWarranty;
    DataSet ADO_ChangeReceiptWarranty;
    DataSet ADO_VeerReceiptWarranty;
};

TDM_Exchequer *DM_Exchequer();
void pRegisterExchequerHooks();
