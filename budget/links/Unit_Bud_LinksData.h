#pragma once

// The reads and writes of the budget's links: budget codes to the accounting codes they stand for, level by
// level, and items and services to budget activities. Every link is one row the server checks for every
// writer: dbo.Trg_Bud_LinkBudAndAcc (a link names codes of its level and company; one per accounting code of
// a level and per accounting centre by the table's unique keys) and dbo.Trg_Bud_ProjectRelatedObjects (an
// activity link names the company's item or service and a group of the activity; one per product). Each
// function throws SqlError.

#include <QList>
#include <QString>
#include <QVariant>

class DataSet;

// TypeCoding of Tbl_Bud_LinkBudAndAcc: the level a link joins (dbo.Fun_Bud_LinkLevel).
enum class LinkLevel
{
    Moein = 1,
    CostCenter = 2,
    Project = 3,
    Other = 4,
    Persona = 5,
    Company = 6,
    Credibility = 7,
    Cellar = 8,
    Group = 9,
    Total = 10,
};

// The lists of a level's link window (p_side of dbo.Fun_Bud_LinkCodes): the budget codes, the accounting
// codes not linked yet, the accounting centres (the Moein level) and the links.
enum class LinkSide
{
    Budget,
    Accounting,
    Centres,
    Links,
};

// What an activity link joins: items of an inventory kind or services (the window's mode).
enum class LinkProducts
{
    Items = 1,
    Services = 2,
};

struct BudLinkLevel
{
    LinkLevel level = LinkLevel::Group;
    QString caption;
};

// The link levels in the server's order.
QList<BudLinkLevel> fBudLinkLevels();
// One list of a level, opened.
void pOpenBudLinkCodes(DataSet &list, LinkLevel level, LinkSide side);
// Links the accounting code acc (and, at the Moein level, the accounting centre when not null) to the budget
// code, under the active budget period when not null.
void pBudLinkCode(LinkLevel level, int budget, int acc, const QVariant &centre, const QVariant &period);
void pBudUnlinkCode(int link);

// The activities, once per group they are in and without a group once (GroupFormal, Name, NameRouter).
void pOpenBudLinkProjects(DataSet &list);
// The items of the inventory kind (their code begins with the kind's; none for an empty kind), or every
// service, that no activity link names yet.
void pOpenBudUnlinkedProducts(DataSet &list, LinkProducts products, const QString &kind);
// The activity links of the items of the kind, or of the services.
void pOpenBudProductLinks(DataSet &list, LinkProducts products, const QString &kind);
void pBudLinkProduct(LinkProducts products, int product, const QVariant &project, const QVariant &group);
void pBudUnlinkProduct(int link);
