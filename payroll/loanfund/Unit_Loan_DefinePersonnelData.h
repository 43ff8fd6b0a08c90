#pragma once

// The data layer of the fund's members (TForm_Loan_DefinePersonnel), their relatives
// (TForm_Loan_PersonnelRelatives) and employment records (TForm_Loan_PersonnelEmployment), which those
// windows call. Reads throw SqlError. The rows are written by the record form's bound save; the server holds
// the rules for every writer: member codes unique as numbers, a member's places and country the company's
// geography rows, a man's military service given, at most one active employment record a member (the
// member's IsActive following it), a record's dates overlapping no other's, one father a member.
//
// In full: a member's places and country given and geography rows of its company (the country a top one;
// «شهر محل تولد نامعتبر میباشد .», «شهر محل صدور نامعتبر میباشد .»), a man's military service given (a
// member kept from before without them still follows its employment records and status changes, but any
// other change must give them); a relative's person one of the company's; one employment record saved
// active makes the others inactive, and when the active one is deleted the latest other takes over; a
// record's type, start, end after the start and cost centre of the company, its province and city
// geography rows of the company and its bank account one of the company's bank accounts the writer may read
// («استان نامعتبر میباشد .», «شهر نامعتبر میباشد .», «حساب بانکی نامعتبر میباشد .»; 0 is none; the texts
// kept from before the keys are never written again); a new record starting no earlier than the end of
// every other record of the member and an edit of its dates overlapping none (the member's row locked
// first, so two sessions are checked one after the other; a record kept from before without an end date
// holds no period); a relative's relation and national code, and one father a member («برای پرسنل مورد
// نظر پدر معرفی شده است.»). A member still named elsewhere is not deleted. The photograph and signature
// stay with the window until saved, not in a work folder.

#include "data/Unit_Sql.h"
#include "loanfund/Unit_Loan_Record.h"

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <optional>

// IndexSex of Tbl_Loan_DefinePersonnel.
enum class MemberSex
{
    Woman = 0,
    Man = 1 /**< needs IndexDutyState */
};
// Members: new, change (their relatives and employment records too), delete.
static constexpr int RightMemberNew = 14001, RightMemberEdit = 14002, RightMemberDelete = 14003;

// The members by the active state (0 active, 1 inactive, 2 all), with employment records and with relatives
// when asked, each with its military service and places by name.
SqlStatement fLoanMembers(int shown, bool withEmployment, bool withRelatives);
// A member's relatives, with their relation's title.
SqlStatement fLoanRelatives(int member);
// A member's employment records.
SqlStatement fLoanEmploymentRecords(int member);

// Keys and texts of the list boxes.
SqlStatement fLoanNoKeys();
// Places: the company's geography rows by their keys; countries: those at the top.
SqlStatement fLoanPlaceKeys();
SqlStatement fLoanCountryKeys();
// The company's persons, by name and code.
SqlStatement fLoanPersonKeys();
SqlStatement fLoanEmployeeTypeKeys();
SqlStatement fLoanCostCenterKeys();
// The chart's units (Flag 0), and the posts (Flag 1) under a unit (none under 0).
SqlStatement fLoanUnitKeys();
SqlStatement fLoanPostKeys(int unit);
// A detail account of the bank-account kind the user may read.
SqlStatement fLoanBankAccountKeys();

// The company's next member code (a number, as text).
QString fLoanNextMemberCode();
// Whether another member (not id) is the person.
bool fLoanPersonIsMember(int person, int id);
// Whether the person's detail account is inactive (a new member is refused).
bool fLoanPersonInactive(int person);
// Whether another member (not id) holds the code as a number.
bool fLoanMemberCodeTaken(const QString &code, int id);
// Whether the key is a geography row of the company.
bool fLoanIsPlace(int key);

// A member's photograph and signature (JPEG bytes; empty for none).
struct LoanMemberImages
{
    QByteArray picture, sign;
};
LoanMemberImages fLoanMemberImages(int member);
// A person's names, for one found.
struct LoanPersonNames
{
    QString name, family;
};
std::optional<LoanPersonNames> fLoanPersonNames(const QVariant &person);
