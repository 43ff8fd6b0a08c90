#pragma once

// The data layer of the voucher review windows (VoucherReviewForm: checking and finalising): the check run
// (Acc.SP_CheckDocuments re-reads states and visibility under row locks; rights 461 and 462 decide), the
// ledger's list and lines a review window reads, and the count of vouchers whose issuer the user may not see.

#include <QList>
#include <QString>
#include <QStringList>

// Checks (temporary to checked) or unchecks the vouchers; with run, recNos holds the selected voucher and
// the run is every voucher the user may see up to it (checking) or from it on (unchecking), by date and
// daily number. Returns the number changed and the number of the run left out for a hidden issuer; throws
// SqlError with the server's refusal, nothing changed.
struct CheckResult
{
    int changed = 0;
    int hidden = 0;
};
CheckResult fCheckDocuments(const QList<int> &recNos, bool checked, bool run = false);

// Where a review window reads its ledger: the list (binding company, fiscal year and state), the lines of
// the listed voucher (binding the list fields named), and whether the issuers hidden from the user are
// counted under the list. The group ledger's windows read theirs.
struct VoucherReviewSource
{
    QString headSql;
    QString linesSql;
    QStringList masterFields;
    bool hiddenIssuersNote = true;
};
VoucherReviewSource fAccountingReviewSource();

// The session year's vouchers in the state whose issuer the user may not see; 0 when the count could not be
// read.
int fAccHiddenIssuerVouchers(int state);
