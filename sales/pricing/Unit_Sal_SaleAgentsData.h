#pragma once

// The data layer of the agents' and commission periods' windows (Unit_Sal_SaleAgents): the agents with their
// filter and export, the person or company an agent is, the periods with their agents, factors and
// conditions and their pickers' sources, and a customer's agents. Writes go through the server's functions
// (Sal.SP_SaveSeller, Sal.SP_DeleteSeller, Sal.SP_SellerCommission, Sal.SP_BelongCommission,
// Sal.SP_ConditionCommission), which check rights and rules, or, for a customer's agents, under their
// rights to the table. Every call throws SqlError.

#include "data/Unit_Sql.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

namespace SalAgentsData {
// ---- Agents
// The condition keeping the agents whose own columns or supplementary rows meet the filter (its text and
// values as the filter dialog gives them; empty: all), its values appended to values.
QString fSellerCondition(const QString &filterSql, const QVariantList &filterValues, QVariantList &values);
// The company's agents under condition, each with the version its save sends back; values: the company's,
// then the condition's.
QString fSellerListSql(const QString &condition);
// The agents with their supplementary information for the export; values as fSellerListSql's.
QString fExportSql(const QString &condition = {});
// What holds agent recNo (documents, customers, periods); empty when nothing does.
QString fSellerUse(int recNo);
bool fSellerCodeTaken(const QString &code, int self);
// Agent recNo (0: a new one) saved: its key.
struct Seller
{
    int recNo = 0;
    QString code;
    int stateFormal = 0, refFormal = 0;
    QString nationalCode, economicCode;
    bool lockNational = false, lockEconomic = false;
    int kind = 0;
    bool active = false;
    QString title;
    QVariant version;
};
int fSaveSeller(const Seller &seller);
void pDeleteSeller(int recNo);
// The person (kind 2) or company (3) recNo: code, names and a company's caption.
struct Formal
{
    QString code, name, nameEN, caption;
};
std::optional<Formal> fFormal(int kind, int recNo);
QString fNationalCode(int persona);
QString fEconomicCode(int company);
// The pick list's source of the persons and companies that are no other agent's than self; and the kind (2
// or 3) of the one chosen, 0 for none.
QString fFreeFormalSource(int self);
int fFormalKind(const QVariant &recNo);

// ---- Commission periods
SqlStatement fPeriods();
// Whether a calculation names the period.
bool fPeriodCalculated(int period);
// What the period holds (conditions, agents, factors); empty when nothing.
QString fPeriodLinks(int recNo);
bool fPeriodNameTaken(const QString &name, int self);
// An entry of a period's agents or factors lists: key, text, whether the period holds it and, for a factor,
// its type (1 addition, 2 deduction).
struct Entry
{
    QVariant recNo;
    QString text;
    bool held = false;
    int type = 0;
};
QList<Entry> fPeriodSellers(int period);
QList<Entry> fPeriodFactors(int period);
void pSetPeriodSellers(int period, const QList<int> &sellers);
void pSetPeriodFactors(int period, const QList<int> &factors);
// A period's conditions in their order, each row's columns as the conditions window reads them.
QList<QVariantList> fConditions(int period);
// The period's conditions replaced by rows (JSON), or all removed.
void pSaveConditions(int period, const QString &rowsJson);
void pDeleteConditions(int period);
// The pick lists' sources of a condition's filters and reward: active delivery sites, processes, methods,
// sale centres, customers and items; an item's units.
QString fSiteSource();
QString fProcessSource();
QString fMethodSource();
QString fCentreSource();
QString fCustomerSource();
QString fItemSource();
QString fUnitSource(int object);
// The main unit of an item.
std::optional<IdName> fMainUnit(const QVariant &object);

// ---- A customer's agents
struct Node
{
    QVariant recNo, child, seller;
    QString code, name;
};
// The customer's agents as a tree, a parent before its children.
QList<Node> fCustomerSellers(int customer);
// The pick list's source of the active agents not yet the customer's (but node self's own).
QString fFreeSellerSource(int customer, int self);
int fAddCustomerSeller(int customer, const QVariant &seller, int parent);
void pChangeCustomerSeller(int recNo, const QVariant &seller);
void pDeleteCustomerSeller(int recNo);
// The customer's nodes whose agent's name holds pattern (its % and _ escaped), in the tree's order.
QList<int> fFindCustomerSellers(int customer, const QString &pattern);
// The customer group picker's tail over Sal.Tbl_GroupCustomer: the groups of the first tree.
const char *fFirstCustomerTreeTail();
} // namespace SalAgentsData
