#pragma once

// The data layer of the holding's company windows (subsidiaries, main and shareholder companies and their
// representatives, company groups and their members, users' access to companies, shareholdings), which
// those windows and their shared record window call; nothing else of them touches the database. Reads and
// writes throw SqlError. A record window's own row is saved by the shared list window; the memberships,
// accesses and holdings are written here. The 100 per cent of a subsidiary is the server's
// (Fin.Trg_Fin_AllowanceMember, Fin.Fun_AllowanceRemaining).

#include "data/Unit_Sql.h"
#include "text/Money.h"

#include <QList>
#include <QString>
#include <QVariantList>

// The holding's companies (RecNo, CompanyName, StartFiscalYearMonth, monthCode) ordered by name; with
// seenOnly only those of the session's user. Values to bind are appended to values.
QString fFinCompanyListSql(bool seenOnly, QVariantList &values);
IdNames fFinCompanies(bool seenOnly);
// The SQL expression of a stored column without its spaces.
QString fFinNoSpacesSql(const QString &column);
// PeriodType of Fin.Tbl_Report: a statement's length, the position of the window's list.
enum class PeriodType
{
    ThreeMonths = 0, /**< «سه ماهه» */
    SixMonths = 1,   /**< «شش ماهه» */
    NineMonths = 2,  /**< «نه ماهه» */
    Year = 3         /**< «سالانه» */
};
// baseType of Fin.Tbl_Report: the unit its amounts are shown in.
enum class BaseType
{
    Rial = 0,        /**< «ريالي» */
    MillionRial = 1, /**< «ميليون ريالي» */
    BillionRial = 2  /**< «ميليارد ريالي» */
};
// " سه ماهه " ... + year + "(" + start + " - " + end + ") " and the unit texts of a statement.
QString fFinPeriodNameSql(const QString &alias);
QString fFinBaseNameSql(const QString &alias);
// Whether another row of the table than recNo (among those condition, SQL text of the program starting
// with " AND", selects with its values) has the name once spaces are removed on both sides.
bool fFinNameTaken(const QString &table, const QString &column, const QString &name, int recNo,
                   const QString &condition, const QVariantList &values);

// Subsidiaries of a main company; main companies (isParentCompany = 1).
SqlStatement fFinSubsidiaryList(int mainCompany);
IdNames fFinMainCompanies();
// A subsidiary with statements.
bool fFinSubsidiaryUsed(int subsidiary);

// Shareholder companies, with their month's name and kind; main companies only with parentsOnly.
SqlStatement fFinShareHolderCompanyList(bool parentsOnly, const QStringList &monthNames);
// The shareholder companies by name, and by key (the holdings window's left list).
IdNames fFinShareHolderCompanies();
SqlStatement fFinShareHolderCompaniesByKey();
// A shareholder company holding, held as a main company or represented.
bool fFinShareHolderCompanyUsed(int company);
// The representatives of a shareholder company (0: those of none), and as "last - first" names.
SqlStatement fFinShareHolderPersonList(int company);
IdNames fFinShareHolderPersons(int company);
int fFinShareHolderPersonCompany(int person);
bool fFinShareHolderPersonTaken(int company, int recNo, const QString &lastAndFirstNoSpaces);
bool fFinShareHolderPersonUsed(int person);

// Company groups, every group's members (the print), the members of one group.
SqlStatement fFinCompanyGroupList();
SqlStatement fFinCompanyGroupPrint();
bool fFinCompanyGroupUsed(int group);
SqlStatement fFinSubsidiariesByName();
SqlStatement fFinGroupMemberList(int group);
// False when the company is a member already (nothing written).
bool fFinAddGroupMember(int group, int company, const QString &date);
void pFinRemoveGroupMember(int group, int company);

// Users' access to a company of the holding.
SqlStatement fFinCompanyUserList();
SqlStatement fFinCompanyAccessList(int company);
// False when the user has the access already (nothing written).
bool fFinAddCompanyAccess(int company, const QVariant &user);
void pFinRemoveCompanyAccess(int company, const QVariant &user);

// The full shareholder report of a main company ("گزارش سهامداران"): the active holdings of its
// subsidiaries, each with the subsidiary's columns, the holder and its representative, and the holder's
// sum of percentages in that subsidiary. Bound values: the main company's name as shown (the column
// Company), its key.
QString fFullAllowanceMemberSql();

struct AllowanceValues
{
    Decimal vPercent;
    QString vDate;
    qint64 vCount = 0;
    qint64 vCountV = 0;
    int vRefShareHolderPerson = 0;
    QString vWorkStartDate;
    QString vFiatNumber;
    bool visTask = false;
    bool vPostManager = false;
    bool vPostViceChairman = false;
    bool vPostBoardDirector = false;
    bool vPostBoardMember = false;
    bool vInactive = false;
    QString vActionDate;
};

// What of a subsidiary's 100 per cent is not held by its other holdings than recNo.
Decimal fFinAllowanceRemaining(int subsidiary, int recNo);
// A subsidiary's active holdings (holder's name, percentage) in entry order.
QList<QPair<QString, Decimal>> fFinActiveHoldings(int subsidiary);
// The subsidiary's holdings, active or ended, with the shown texts; the column Company is subsidiaryName.
SqlStatement fFinHoldingList(int subsidiary, const QString &subsidiaryName, bool ended);
// A new holding of holder (recNo 0, its key taken here) or the holding recNo changed.
void pFinSaveHolding(int subsidiary, int recNo, int holder, const AllowanceValues &v);
void pFinRemoveHolding(int subsidiary, const QVariant &recNo);
