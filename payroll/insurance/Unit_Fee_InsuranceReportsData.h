#pragma once

// The data layer of the monthly insurance lists window (TForm_Fee_InsuranceReports): the kinds with their
// branches, the month's lists, the kinds that share a workshop or contract row, the list made and numbered
// by the server in the window's transaction (dbo.SP_Fee_InsuranceReports: a list already there is given
// instead) and deleted (dbo.SP_Fee_DeleteInsuranceReport: a filed list stays), and the prints' rows. Every
// call throws SqlError.

#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

class DataSet;

// Lists: new and delete; the social-security files.
static constexpr int RightInsuranceListNew = 14054, RightInsuranceListDelete = 14055,
                     RightInsuranceListFile = 14056;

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
// The prints' rows (opened by the caller): the social-security list's summary, its rows with the branch's
// address, and another insurer's item values of a contribution (0 retirement, 1 treatment, 2 unemployment,
// 3 compensation).
void pSetInsuranceListSummary(DataSet &rows, int reportNumber);
void pSetInsuranceListPrintRows(DataSet &rows, int reportNumber);
void pSetInsuranceItemValues(DataSet &rows, int code, int contribution, int year, int month,
                             int reportNumber);
