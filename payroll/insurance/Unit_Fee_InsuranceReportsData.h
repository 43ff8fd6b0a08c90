#pragma once

// The data layer of the monthly insurance lists window (TForm_Fee_InsuranceReports): the kinds with their
// branches, the month's lists, the kinds that share a workshop or contract row, the list made and numbered
// by the server in the window's transaction (dbo.SP_Fee_InsuranceReports: a list already there is given
// instead) and deleted (dbo.SP_Fee_DeleteInsuranceReport: a filed list stays), and the prints' rows. Every
// call throws SqlError.
//
// Lists: users read them and write none. dbo.SP_Fee_InsuranceReports (14054) takes the kinds, branches and
// contract row as typed values; a list of the month for any of those kinds and the contract row is returned
// as it is; otherwise, under a lock of the company's builds, it is numbered (the company's next number) and
// stored in its one transaction from the main payslips (or supplementary ones) whose decree names the pair
// and the contract row: days by the work period, pro-rating, the years-base pay and spouse allowance, the
// capped total at days x the daily ceiling (a table without a ceiling caps nothing, so the employee's share
// stays), states kept out of the file and kinds without a table of the year left out; a build with nobody to
// list stores nothing. The build holds the month's persons against a removal from the payslip list
// (dbo.SP_Fee_RemovePayslipPersons) at the same moment: a payslip being taken off is not listed, and a listed
// person's payslip is not taken off. dbo.SP_Fee_DeleteInsuranceReport (14055) deletes a list whole unless
// filed; dbo.SP_Fee_FileInsuranceReport (14056) files it.
//
// The list's rows are the records of the persons' insurance form (FeeInsuranceForm, «فرآيند بيمه پرسنل» of
// the system settings; a build without it is refused saying so): each record whose kind (item 171) and branch
// (the form's item with a parent other than the contract row FeePromise) are a pair of the list, whose
// contract row is the list's, whose state (item 69) is not 1247 and not kept out of the file by its rates,
// and whose work period (the form's start and end items, dbo.Fun_Fee_WorkPeriodItems) touches the month, with
// the month's payslip (days or mission days above 0, or an end of work in the month; an end on day 01 is
// listed without a payslip). A person with two such records (two states in the month) has a row for each
// (RowNo), the payslip's amounts pro-rated by each row's days; both then carry the earliest start and no end,
// and a repeated person's rows without days and without an end in the month go. The insurance number, job
// code and title (item 300) come from the payslip's decree (else the latest), the father from the personnel
// file. The work-end item is the work period's end item the forms' saves keep (the form's last date item that
// leads to no decree), not the first such item.

#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

class DataSet;

// A kind with one of its branches (arm 0: the kind without a branch), as the lists' box offers them.
struct InsuranceKindArm
{
    int code = 0, arm = 0;
    QString name;
};
QList<InsuranceKindArm> fInsuranceKindArms();
// The title of the salary item the system settings name for the contract row (FeePromise); empty when none.
QString fInsurancePromiseTitle();
// The month's lists with their kind, branch and whether filed (opened by the caller).
void pSetInsuranceLists(DataSet &lists, int year, int month);
// A kind's workshop number and insurer kind (IndexKind).
struct InsuranceWorkPlace
{
    QString number;
    int indexKind = 0;
};
std::optional<InsuranceWorkPlace> fInsuranceWorkPlace(int code);
// The other kinds with a branch of the same code and the same workshop number (or the contract row), each
// with that branch.
QList<InsuranceKindArm> fInsuranceSameRow(int code, int arm, bool promise, const QString &promiseNo);
// Makes the month's list of the kind and branch (and the kinds and branches joined to it): its number.
struct InsuranceListChoice
{
    int year = 0, month = 0, code = 0, arm = 0;
    bool different = false;
    QString promise; // empty: by the workshop number
    QList<InsuranceKindArm> joined;
};
int fMakeInsuranceList(const InsuranceListChoice &choice);
void pDeleteInsuranceList(int reportNumber);
// The list's rows as the export writes them (opened by the caller).
void pSetInsuranceListExport(DataSet &rows, int reportNumber);
// ItemType of Tbl_Fee_ItemsInsurance: the contribution an insurer's file items are of.
enum class InsuranceContribution
{
    Retirement = 0,
    Treatment = 1, /**< has a list of its own (print code 643) */
    Unemployment = 2,
    Compensation = 3
};
// The prints' rows (opened by the caller): the social-security list's summary, its rows with the branch's
// address, and another insurer's item values of a contribution.
void pSetInsuranceListSummary(DataSet &rows, int reportNumber);
void pSetInsuranceListPrintRows(DataSet &rows, int reportNumber);
void pSetInsuranceItemValues(DataSet &rows, int code, InsuranceContribution contribution, int year, int month,
                             int reportNumber);
