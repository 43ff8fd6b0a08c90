#include "loanfund/Unit_Loan_Module.h"

#include "data/Registry.h"
#include "loanfund/Unit_Loan_Compare.h"
#include "loanfund/Unit_Loan_DefineLoan.h"
#include "loanfund/Unit_Loan_DefinePersonnel.h"
#include "loanfund/Unit_Loan_Document.h"
#include "loanfund/Unit_Loan_HeadFiles.h"
#include "loanfund/Unit_Loan_Insurance.h"
#include "loanfund/Unit_Loan_Organization.h"
#include "loanfund/Unit_Loan_Perusal.h"
#include "loanfund/Unit_Loan_PriorityReportFee.h"
#include "loanfund/Unit_Loan_RequestLoanList.h"

void pRegisterLoanFundModule()
{
    Registry::pRegisterFormClass<TForm_Loan_DefinePersonnel>("TForm_Loan_DefinePersonnel");
    Registry::pRegisterFormClass<TForm_Loan_DefineLoan>("TForm_Loan_DefineLoan");
    Registry::pRegisterFormClass<TForm_Loan_Debit>("TForm_Loan_Debit");
    Registry::pRegisterFormClass<TForm_Loan_DefineDepositoryCash>("TForm_Loan_DefineDepositoryCash");
    Registry::pRegisterFormClass<TForm_Loan_RequestLoanList>("TForm_Loan_RequestLoanList");
    Registry::pRegisterFormClass<TForm_Loan_Document>("TForm_Loan_Document");
    Registry::pRegisterFormClass<TForm_Fee_ArmCostCentersLoan>("TForm_Fee_ArmCostCentersLoan");
    Registry::pRegisterForm(QStringLiteral("TForm_Loan_Circuit"), [](QWidget *owner) {
        auto *form = new TForm_Loan_Circuit({}, owner);
        return RegisteredForm{form, form->windowTitle()};
    });
    Registry::pRegisterFormClass<TForm_Loan_Organization>("TForm_Loan_Organization");
    Registry::pRegisterFormClass<TForm_Loan_DefineInsurance>("TForm_Loan_DefineInsurance");
    Registry::pRegisterFormClass<TForm_Loan_InsuranceTreaty>("TForm_Loan_InsuranceTreaty");
    Registry::pRegisterFormClass<TForm_Loan_InsuranceDeclineReason>("TForm_Loan_InsuranceDeclineReason");
    Registry::pRegisterFormClass<TForm_Loan_RequestInsurance>("TForm_Loan_RequestInsurance");
    Registry::pRegisterForm(QStringLiteral("TForm_Loan_HeadFiles"), [](QWidget *owner) {
        auto *form = new TForm_Loan_HeadFiles(1, owner);
        return RegisteredForm{form, form->windowTitle()};
    });
    Registry::pRegisterFormClass<TForm_Loan_HeadFilesIns>("TForm_Loan_HeadFilesIns");
    Registry::pRegisterFormClass<TForm_Loan_Perusal>("TForm_Loan_Perusal");
    Registry::pRegisterFormClass<TForm_Loan_PriorityReportFee>("TForm_Loan_PriorityReportFee");
    Registry::pRegisterFormClass<TForm_Loan_Compare>("TForm_Loan_Compare");
}
