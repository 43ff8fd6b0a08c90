#pragma once

// The sales data module: the shared lists of the sales master data that the sales, shop, purchasing and
// warehouse windows reopen and read, each for the session's company. Created at start with the other data
// modules (the hooks "TDM_Sale.Create" and ".Free"). A refresh sets the list's "Tag" to 0 while it
// reopens (so it never drives the window that set it), shows the standard SQL-error message on failure and
// returns false, the list then closed. The statements are its twin's (Unit_DM_SaleData.h).

#include "Unit_DM_SaleData.h"
#include "data/DataSet.h"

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
    // The customer groups of both groupings in code order.
    DataSet ADO_GroupCustomer;

    bool CADO_GroupObject(bool saleReportCollation = false);
    bool CADO_GroupCustomer();
};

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
