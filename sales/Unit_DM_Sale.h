#pragma once

// The sales data module: the shared lists of the sales master data that the sales, shop, purchasing and
// warehouse windows reopen and read, each for the session's company. Created at start with the other data
// modules (the hooks "TDM_Sale.Create" and ".Free"). A refresh sets the list's "Tag" to 0 while it
// reopens (so it never drives the window that set it), shows the standard SQL-error message on failure and
// returns false, the list then closed.

#include "data/DataSet.h"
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

class TDM_Sale
{
public:
    TDM_Sale();
    ~TDM_Sale();
    TDM_Sale(const TDM_Sale &) = delete;
    TDM_Sale &operator=(const TDM_Sale &) = delete;

    // The sale forms with their computed texts Package, Image, Active, Control and ControlTime, and each
    // form's record version (SaleFormFamily) for the form window's save.
    DataSet ADO_DefineForm;

    // The sale centres (Sal.View_DefineSaleCenter) with the computed text Active; posts to the centres.
    DataSet ADO_DefineSaleCenter;
    // The sale methods and the delivery sites with the computed text Active.
    DataSet ADO_DefineSaleMethod;
    DataSet ADO_DefineDeliverySite;

    bool CADO_DefineForm(const SaleFormFilter &filter = {});

    // The customers (Sal.View_DefineCustomer) read on demand, first screen at once, in key order.
    DataSet ADO_DefineCustomer;

    // An empty filter lists every customer; see fCustomerListSql.
    bool CADO_DefineCustomer(const FilterClause &filter = {});
    // onlySelf: only the centres of this server (Self = 1), or every centre on the source server.
    bool CADO_DefineSaleCenter(bool onlyActive, bool onlySelf);
    bool CADO_DefineSaleMethod(bool onlyActive);
    bool CADO_DefineDeliverySite(bool onlyActive);
    // The goods groups (KindOfService 1, IndexIcon 28) in code order; the service groups join them for the
    // sales filter once they exist.
    DataSet ADO_GroupObject;
    // The customer groups of both groupings in code order, and their members with their group's name.
    DataSet ADO_GroupCustomer;
    DataSet ADO_GroupCustomerDetail;

    bool CADO_GroupObject(bool saleReportCollation = false);
    bool CADO_GroupCustomer();
    bool CADO_GroupCustomerDetail();
};

// The customers list of the company: every column of Sal.View_DefineCustomer and GroupName, the group of
// the main grouping. A filter (bound values
// only) is a condition on the customer's columns as "c.<column>", its supplementary rows' as "i.<column>"
// and its group memberships' as "g.<column>"; a customer is listed when it or any of its rows meets it. Plain
// SELECT without ORDER BY, for paging on demand by RecNo.
QString fCustomerListSql(const FilterClause &filter, QVariantList &values);
// A list of customers (Sal.View_DefineCustomer) or of detail accounts (View_Acc_ListFormal), whose RecNo
// names one row, read on demand in pages by RecNo: the lists and the pickers (TForm_MultiList's
// ADO_MultiList, set before FormInit) over these views, which have no key of their own.
void pSetCustomerPaging(DataSet &list);
// The company's default forms of its warehouse kinds, added or renamed after them (Sal.SP_PutDefaultForms)
// by every window that lists sale forms; a refusal is told and the list goes on without them.
void pPutDefaultSaleForms();

// The newest data module; one is made at the first use when none exists.
TDM_Sale &DM_Sale();
void pRegisterSaleHooks();
