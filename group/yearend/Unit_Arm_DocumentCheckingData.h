#pragma once

// The data layer of checking and making definitive the group ledger's vouchers (Unit_Arm_DocumentChecking):
// the group's vouchers and lines the accounting ledger's review windows read, and one call of the group's
// server function per step, which holds the rules and rights for every writer. Each call throws SqlError.

#include "vouchers/Unit_Acc_DocumentChecking.h"

#include <QVariant>

// The group's vouchers of the year in a state (the company and its direct members, what the user's read
// policy lets it see; the corrections species left out) and their lines in the head company's chart, the
// members' lines through their links (dbo.Fun_Arm_PrintLines, the print's reading of them).
VoucherReviewSource fGroupReviewSource();

// One voucher of voucherCompany (or, with run, the run up to it by date and daily number) checked or its
// check taken back (dbo.SP_Arm_CheckDocuments, refused while another live session holds an edit mark in
// it): how many changed.
int fArmCheckVouchers(const QVariant &voucherCompany, int recNo, bool checked, bool run);

// A run made definitive in number order over the group's numbering scope, or one taken back with those
// after it (dbo.SP_Arm_DefiniteDocuments, refused inside a summary voucher's period): how many changed.
// Without agreed the server refuses, naming them, when other vouchers would go with it.
int fArmDefiniteVouchers(const QVariant &voucherCompany, int recNo, bool definite, bool agreed);
