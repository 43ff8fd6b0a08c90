#include "tax/Unit_Fee_TaxModule.h"

#include "data/DataSet.h"
#include "data/Registry.h"
#include "month/Unit_Fee_EmployeeDate.h"
#include "tax/Unit_Fee_CentTax.h"
#include "tax/Unit_Fee_DefineArmTax.h"
#include "tax/Unit_Fee_DefineHeaderTax.h"
#include "tax/Unit_Fee_FormulaTax.h"
#include "tax/Unit_Fee_SelectBehoof.h"
#include "tax/Unit_Fee_ShortReportTaxFee.h"
#include "tax/Unit_Fee_TaxReports.h"

void pRegisterTaxWindows()
{
    Registry::pRegisterFormClass<TForm_Fee_DefineArmTax>("TForm_Fee_DefineArmTax");
    Registry::pRegisterFormClass<TForm_Fee_DefineHeaderTax>("TForm_Fee_DefineHeaderTax");
    Registry::pRegisterFormClass<TForm_Fee_CentTax>("TForm_Fee_CentTax");
    Registry::pRegisterFormClass<TForm_Fee_FormulaTax>("TForm_Fee_FormulaTax");
    Registry::pRegisterFormClass<TForm_Fee_SelectBehoof>("TForm_Fee_SelectBehoof");
    Registry::pRegisterFormClass<TForm_Fee_TaxReports>("TForm_Fee_TaxReports");
    // The summary of the payroll period the chooser or the tax menu set.
    Registry::pRegisterForm(QStringLiteral("TForm_Fee_ShortReportTaxFee"), [](QWidget *owner) {
        auto *form = new TForm_Fee_ShortReportTaxFee(PayrollPeriod().Year, PayrollPeriod().Month, owner);
        return RegisteredForm{form, form->windowTitle()};
    });
    Registry::pRegisterForm(QStringLiteral("Fee_DefineArmTax"), [](QWidget *owner) {
        return RegisteredForm{new TForm_Fee_DefineArmTax(owner), QStringLiteral("واحدهای مالیاتی شرکت ها")};
    });
    Registry::pRegisterForm(QStringLiteral("Fee_FormulaTax"), [](QWidget *owner) {
        return RegisteredForm{new TForm_Fee_FormulaTax(owner), QStringLiteral("عوامل محاسباتي فايل ماليات")};
    });
}
