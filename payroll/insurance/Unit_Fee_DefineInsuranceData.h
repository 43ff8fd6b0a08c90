#pragma once

// The data layer of the insurance kinds window (TForm_Fee_DefineInsurance) and the reads the kinds' other
// windows share: a kind, the company accounts branches and tables name. Every call throws SqlError. The
// server keeps the code, a unique trimmed title, and a kind in use (dbo.Fun_Fee_InsuranceUse) from a new
// title, insurer kind or deletion (dbo.Trg_Fee_DefineInsurance_Rules).
//
// What the server holds for every user's writer (database/objects/payroll/; the installation's role, upgrades
// and maintenance, passes the use and payslip rules): kinds (dbo.Trg_Fee_DefineInsurance_Rules): rights
// 626-628, the code kept, the title trimmed and unique, a kind in use keeps title and insurer kind and stays.

#include "data/Unit_Sql.h"
#include "month/Unit_Fee_MonthChoicesData.h"

#include <QList>
#include <QString>

class DataSet;

// IndexKind of Tbl_Fee_DefineInsurance: the insurer, a code of the user coding the setting
// FeeInsuranceTypes names; 0 to 4 keep the meaning they had before the coding.
enum class InsuranceIndexKind
{
    SocialSecurity = 0, /**< بيمه تامين اجتماعي: its files have fixed layouts, no items */
    Retirement = 1,
    Agriculture = 2,
    Copper = 3,
    Steel = 4
};

// An insurance kind of the session's company: the one of the code, or the company's first when the code is
// 0 (the kinds' own windows opened by themselves work on it).
struct InsuranceKind
{
    int code = 0;
    QString title;
    int listItems = 0; // the coding type of the file's items
};
InsuranceKind fInsuranceKind(int code);

// The company detail accounts (kind 3) of the session's company, each with its RecNo: the accounts branches
// and yearly tables name; only the active ones when asked.
KeyNames fCompanyAccounts(bool activeOnly);

// The kinds with their insurer's name, for the list.
void pOpenInsuranceKinds(DataSet &kinds);
// The insurers a kind chooses from (dbo.Fun_Fee_InsuranceKinds) and the title of the coding type the
// setting FeeInsuranceTypes names (empty when none).
struct InsurerKinds
{
    KeyNames codes;
    QString title;
};
InsurerKinds fInsurerKinds();
// Why the kind is in use (empty when it is not).
QString fInsuranceUse(int code);
// Whether another kind (not code; 0 for none) holds the title.
bool fInsuranceTitleTaken(const QString &title, int code);
struct InsuranceKindFields
{
    QString title, workPlace;
    int indexKind = 0, healthInsurance = 0;
};
// A new kind's code, the kind saved under it.
int fNewInsuranceKind(const InsuranceKindFields &fields);
void pSaveInsuranceKind(int code, const InsuranceKindFields &fields);
void pDeleteInsuranceKind(int code);
// Links the kind to the coding list of the file's items (made on first use, one for all kinds, titled
// title), as one unit of work.
void pLinkInsuranceItems(int code, const QString &title);
// The kind's latest year with a table; empty when none.
QString fLatestInsuranceYear(int code);
bool fInsuranceYearExists(int code, int year);
// Copies the year's table and rates of one kind to another, as one unit of work.
void pCopyInsuranceYear(int from, int to, int year);
