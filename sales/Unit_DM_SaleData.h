#pragma once

// The statements of the sales data module's shared lists (TDM_Sale), each for the session's company and
// handed back with its bound values, and the default forms' put. Every call that runs a statement throws
// SqlError.

#include "data/Unit_Sql.h"
#include "forms/Unit_Main_Filter.h"

#include <QList>

// Which sale forms the forms list holds. Every list leaves out kind 1121.
struct SaleFormFilter
{
    bool returnKinds = false; // leave out the warehouse kinds 1044, 1130 and 1122 as well
    QList<int> specials;      // keep only these roles (IndexSpecial; empty counts as 1); empty: every role
    int process = 0;          // keep only the steps of this process; 0: any
    int exceptProcess = 0;    // leave out the steps of this process; 0: none
};

// A sale form with its structure and inventory kinds (Main.Tbl_RecordFamily).
inline const QString SaleFormFamily = QStringLiteral("sal.form");

// The sale forms with their computed texts Package, Image, Active, Control and ControlTime, and each
// form's record version (SaleFormFamily), in RecNo order.
SqlStatement fSalFormList(const SaleFormFilter &filter);
// The sale centres, one row a centre with its table's columns and the view's names and the computed text
// Active; onlySelf: only the centres of this server (Self = 1), or every centre on the source server.
SqlStatement fSalCentreList(bool onlyActive, bool onlySelf);
// The sale methods and the delivery sites with the computed text Active, in code order.
SqlStatement fSalMethodList(bool onlyActive);
SqlStatement fSalDeliverySiteList(bool onlyActive);
// The goods groups (KindOfService 1, IndexIcon 28) in code order; withServices: the service groups
// (KindOfService 2) beside them, as the sales reports read them.
SqlStatement fSalGoodsGroupList(bool withServices);
// The customer groups of both groupings in code order.
SqlStatement fSalCustomerGroupList();

// The customers list of the company: every column of Sal.View_DefineCustomer and GroupName, the group of
// the main grouping. A filter (bound values
// only) is a condition on the customer's columns as "c.<column>", its supplementary rows' as "i.<column>"
// and its group memberships' as "g.<column>"; a customer is listed when it or any of its rows meets it. Plain
// SELECT without ORDER BY, for paging on demand by RecNo.
QString fCustomerListSql(const FilterClause &filter, QVariantList &values);

// Adds or renames the company's default forms of its warehouse kinds (Sal.SP_PutDefaultForms).
void pSalPutDefaultForms();
