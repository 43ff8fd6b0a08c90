#pragma once

// The sales module's session values, read from the company's settings at each log-in
// (pReadSalesOptions, the hook "TForm_Sal_Main.pDefaultValue") and read by the sales windows.
// Without a settings row of the company they keep these defaults.

#include <QString>

struct SalesSettings
{
    int SalLenSeller = 6;                                 // code lengths: sellers,
    int SalLenCustomer = 6;                               // customers that are persons,
    int SalLenCustomerCompany = 6;                        // customers that are companies,
    QString SalTitleSeller = QStringLiteral("عامل فروش"); // the company's word for a seller
    int SalLenSite = 2;                                   // delivery sites,
    int SalLenCenter = 2;                                 // sale centres,
    int SalLenMethod = 2;                                 // sale methods,
    int SalLenService = 2;                                // services,
    int SalLenGBelong = 1;                                // factor groups,
    int SalLenBelong = 3;                                 // factors,
    int SalLenForm = 3;                                   // sale forms,
    int SalLenProcess = 3;                                // sale processes
    int SalDelivery = 0;
    bool SalDepreciate = false;
    bool UseInstantSettlement = false; // a saved invoice is settled and confirmed at once
    bool TransferHasMaster = false;    // this system sends master data to branches
    bool TransferHasSlave = false;     // this system is a branch that receives them
};

extern SalesSettings SalSession;

void pReadSalesOptions();

// Whether the session's user sees the amounts of sale documents (either amounts right, asked of the server by
// Sal.Fun_ShowsSaleAmounts); false when the server cannot be asked.
bool fShowsSaleAmounts();
// The line a window shows where it hides the amounts for want of that right (made hidden).
class QLabel;
class QWidget;
QLabel *fHiddenAmountsLine(QWidget *parent);

// The right a sale document check asks of the session's user: a right of the shop's sale forms stands twice
// (Sal.Fun_SaleRightTwins), so the shop's when the user holds it, else its twin under the sales processes,
// whose place a refusal names; any other right as it is.
int fSaleRight(int right);
