#pragma once

// The data layer of the customers window (TForm_Sal_DefineCustomer). A new customer is inserted with its
// account's address data (Sal.SP_SaveInfoCustomer) in the save's transaction; a stored one is written back
// through Sal.SP_UpdateCustomer, which runs as the caller and checks the record version (sal.customer); the
// bulk creation is Sal.SP_CreateCustomers and the agents' link Sal.SP_SellerCustomer. Sal.Fun_CustomerUse says
// why a customer is in use. Every call throws SqlError unless it says otherwise.

#include "data/Unit_Sql.h"
#include "forms/Unit_Main_Filter.h"

#include <QList>
#include <QString>
#include <QVariant>

// The customers under the filter (the list of the sales data module), each with the version its save sends back.
SqlStatement fSalCustomerRows(const FilterClause &filter);
// The export's and print's rows: a customer per supplementary row, under the filter.
SqlStatement fSalCustomerExport(const FilterClause &filter);
// The pickers' condition on View_Acc_ListFormal: the persons and companies of no customer, and the account its
// one value names (the edited customer's own, 0 for none); with activeOnly active accounts only.
QString fSalFreeFormalsTerm(bool activeOnly);
// Why the customer is in use, empty when it is free or the check could not be made.
QString fSalCustomerUse(int recNo);
// The company's last customer made (0 none), and a customer's detail account's name (empty when none).
int fSalLastCustomer();
QString fSalCustomerFormalName(int recNo);
// A person's or company's detail account (StateFormal 2 or 3): code, names and kind; false when there is none.
struct SalCustomerFormal
{
    QString code, name, nameEn;
    int state = 0;
};
bool fSalCustomerFormal(int formal, SalCustomerFormal *account);
// The national and economic codes of the person (state 2) or company of the detail account, trimmed; empty
// when none.
void pSalFormalIdentifiers(int state, int formal, QString *national, QString *economic);
// The refusal of a customer code for the account kind (Sal.Fun_CustomerCodeError), empty when it is good or the
// check could not be made; recNo null for a new customer.
QString fSalCustomerCodeError(const QString &code, int state, const QVariant &recNo);
// The five lists, as stored (1..n): credit control, ownership, kind, class, sale state.
struct SalCustomerLists
{
    int credit = 1, owner = 1, kind = 1, cls = 1, state = 1;
};
// Writes only the lists of the customers.
void pSalSetCustomersLists(const QList<int> &customers, const SalCustomerLists &lists);
struct SalCustomer
{
    int lockNational = 0, lockEconomic = 0, formal = 0;
    QString code;
    QVariant national, economic; // null for none
    SalCustomerLists lists;
    int active = 1;
};
// Inserts the customer with its account's address data (state: the account's kind); its RecNo.
int fSalInsertCustomer(const SalCustomer &customer, int state);
void pSalUpdateCustomer(int recNo, const SalCustomer &customer, const QVariant &version);
void pSalDeleteCustomer(int recNo);
// An account the bulk creation passed over, with the reason.
struct CustomerRefusal
{
    int recNo = 0;
    QString code;
    QString name;
    QString reason;
};
// Makes customers of the accounts in one transaction; the accounts passed over, and the last customer made (0
// none).
QList<CustomerRefusal> fSalCreateCustomers(const QList<int> &formals, int *last);
// Links every active agent to the customer; how many were linked.
int fSalLinkAllSellers(const QVariant &customer);
// The buyer of the sale document a warehouse row was taken from (the sale row's key); false when none.
struct SalSaleRowBuyer
{
    int document = 0, kind = 0, address = 0;
    QString customer, code, name;
};
bool fSalSaleRowBuyer(int saleRow, SalSaleRowBuyer *buyer);
// The filter's main group picker's condition over Sal.Tbl_GroupCustomer: the groups of the first tree.
QString fSalCustomerMainGroupsTerm();
