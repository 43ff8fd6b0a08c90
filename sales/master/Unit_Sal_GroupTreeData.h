#pragma once

// The data layer of the sales group trees (TForm_Sal_GroupTree: goods groups TForm_Sal_GroupObject, customer
// groups TForm_Sal_GroupCustomer with their ledger accounts, service groups TForm_Sal_GroupService). A tree's
// tables and the word its server functions take come from the window's spec, never from a user. The rules
// are the server's: codes by Sal.Fun_NextGroupCode, the kind and the carry of a subtree by
// Sal.Trg_GroupTree_Rules and Sal.Trg_GroupTree_Carry, the names and members of an issued group by
// Sal.Fun_GroupIssued. Every call throws SqlError unless it says otherwise.

#include "data/Unit_Sql.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

// The member list before a group is chosen: no rows.
SqlStatement fSalNoGroupMembers();
// Makes the tree's root (kind: "Object", "Customer", "Service"; tree: the customer groups' kind, 0 none), a
// root another user made meanwhile standing.
void pSalEnsureGroupRoot(const QString &kind, int tree);
// The group's code; empty when none or unread.
QString fSalGroupCode(const QString &groupTable, int group);
// True when the group has a sub-group, a member; and when the check could not be made.
bool fSalGroupHasChildren(const QString &groupTable, int group);
bool fSalGroupHasMembers(const QString &memberTable, int group);
// Why the group (or its member, 0 any) is issued on a sale document (only posted ones with postedOnly), empty
// when it is not or the check could not be made.
QString fSalGroupIssued(const QString &kind, int group, int member, bool postedOnly);
// Deletes a group other than the root.
void pSalDeleteGroup(const QString &groupTable, int group);
// Writes the columns (names written by the program) of the group, only when one of them changed, so that an
// unchanged code asks nothing of the subtree.
void pSalUpdateGroup(const QString &groupTable, int group, const QStringList &columns, const QVariantList &values);
// The server's proposal of the next code under the parent (Sal.Fun_NextGroupCode), empty when none.
QString fSalNextGroupCode(const QString &kind, int parent);
void pSalInsertGroup(const QString &groupTable, const QStringList &columns, const QVariantList &values);
// Adds the members to the group, each with a new key; a member the tree holds already is passed over by the
// tree's unique index. How many were added.
int fSalAddGroupMembers(const QString &memberTable, const QString &memberColumn, int group,
                        const QList<int> &members);
// Deletes the memberships (member rows' RecNo).
void pSalRemoveGroupMembers(const QString &memberTable, const QList<int> &memberRecNos);

// The goods groups: the items of the group's branch (of one item, 0 all), the group holding an item (0 none),
// whether the company keeps item attributes, and the picker's source: the items in no goods group.
SqlStatement fSalObjectGroupMembers(int group, int item);
int fSalObjectGroupOf(int item);
bool fSalItemAttributesKept();
QString fSalUngroupedItems();

// The service groups: the services of the group's branch; the picker's condition and its values: the services
// in no service group.
SqlStatement fSalServiceGroupMembers(int group);
SqlStatement fSalUngroupedServices();

// The customer groups: whether the customers' list is there yet; the memberships of the group's branch (of one
// customer, 0 all); the first group of the kind holding the customer (0 none); the picker's condition and its
// values: the customers not in the group.
bool fSalCustomerListPresent();
SqlStatement fSalCustomerGroupMembers(int group, int customer, bool customers);
int fSalCustomerGroupOf(int customer, int kind);
SqlStatement fSalCustomersOutsideGroup(int group);
// The group's five ledger accounts (RefMoein1..5) as code and name, empty where none or not active.
struct SalGroupMoein
{
    QString code, name;
};
QList<SalGroupMoein> fSalCustomerGroupMoeins(int group);
// Writes the five accounts by their codes; a code not among the active accounts leaves its reference empty.
void pSalSetCustomerGroupMoeins(int group, const QStringList &codes);
// Copies the group's accounts to its sub-groups (Sal.SP_CopyGroupMoein).
void pSalCopyCustomerGroupMoeins(int group);
// The customer tree's tail over Sal.Tbl_GroupCustomer (its value the tree's kind): the groups of one tree.
const char *fSalCustomerGroupsOfTreeTail();
