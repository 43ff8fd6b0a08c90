#pragma once

// The data layer of what the two request windows share (TLoanRequestForm, TLoanRequestMembers): the
// applicants and the fund's member list by the active state and by requests of the window's own table.
// Reads throw SqlError.

#include "data/Unit_Sql.h"
#include "loanfund/Unit_Loan_RecordData.h"

// The fund's members as applicants, by code.
SqlStatement fLoanApplicantKeys();
// The members by the active state (0 active, 1 inactive, 2 all) and by requests in the table (0 with one,
// 1 without, 2 all); the table is the window's own, never typed.
SqlStatement fLoanRequestMembers(const QString &requestTable, int active, int requests);
// A member's active employment record: none found, or the member left on workEnd.
struct LoanMemberEmployment
{
    bool employed = false, active = false;
    QString workEnd;
};
LoanMemberEmployment fLoanMemberEmployment(int persona);
