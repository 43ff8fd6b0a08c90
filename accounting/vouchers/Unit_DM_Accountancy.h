#pragma once

// The accounting data module: the lists of the chart, the detail accounts, banks, cash boxes, currencies,
// voucher species and summary vouchers that the forms of every module show and pick from. Created at start
// with the other data modules (the hooks "TDM_Accountancy.Create" and ".Free"); each list stays closed until
// its CADO_ method reads it for the session's company. A refresh shows the standard SQL-error message on
// failure and returns false, the list then closed.
//
// Each list carries the follow flag of the window that edits it, the property "Tag": that window follows
// the list's current row only while it is 1, and every refresh sets it to 0, so reading rows never reaches
// the window. The lists' statements are the twin's, Unit_DM_AccountancyData.

#include "data/DataSet.h"
#include "vouchers/Unit_DM_AccountancyData.h"

#include <QList>
#include <QPair>
#include <QVariant>

class TDM_Accountancy
{
public:
    // The newest data module becomes the one DM_Accountancy() answers.
    TDM_Accountancy();
    ~TDM_Accountancy();
    TDM_Accountancy(const TDM_Accountancy &) = delete;
    TDM_Accountancy &operator=(const TDM_Accountancy &) = delete;

    DataSet ADO_DefineGroup;
    DataSet ADO_DefineTotal;
    DataSet ADO_DefineMoein;
    DataSet ADO_DefineCostCenter;
    DataSet ADO_DefineProject;
    DataSet ADO_DefineFormal;
    DataSet ADO_DefineBank;
    DataSet ADO_DefineArm;
    DataSet ADO_DefineAccountBank;
    DataSet ADO_DefineDocumentSpecies;
    DataSet ADO_DocumentTotal;
    DataSet ADO_Arm_DocumentTotal;
    DataSet ADO_DefineAsset;
    DataSet ADO_DefineValuta;
    DataSet ADO_DefineCash;
    DataSet ADO_DefinePortion;
    // For callers that set their own query.
    DataSet ADO_Temp1;

    bool CADO_DefineGroup();
    // vCodeGroup: the Kols of that group; empty: every Kol of the company.
    bool CADO_DefineTotal(const QString &vCodeGroup = {});
    // vCodeTotal: the Moeins of that Kol; empty: every Moein of the company.
    bool CADO_DefineMoein(const QString &vCodeTotal = {});
    bool CADO_DefineCostCenter();
    bool CADO_DefineProject();
    bool CADO_DefineFormal();
    bool CADO_DefineBank();
    bool CADO_DefineArm(const ColumnFilter &filter = {});
    // refArm: only the accounts of that bank branch (0: all); the follow flag is 1 after the read.
    bool CADO_DefineAccountBank(int refArm = 0);
    // Follows the session's VoucherFormMode: "0" every species but 200, "1" only 200, "2" all.
    bool CADO_DefineDocumentSpecies();
    bool CADO_DocumentTotal();
    bool CADO_Arm_DocumentTotal();
    bool CADO_DefineAsset();
    bool CADO_DefineValuta();
    bool CADO_DefineCash();
    bool CADO_DefinePortion(const ColumnFilter &filter = {});
};

// The newest data module; one is made at the first use when none exists.
TDM_Accountancy &DM_Accountancy();
// Whether a data module exists.
bool fHasDM_Accountancy();
// The data module's create and free hooks of the program's start.
void pRegisterAccountancyHooks();
