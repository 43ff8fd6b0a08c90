#include "Unit_Fee_Module.h"

#include "Unit_DM_SalaryFee.h"
#include "bank/Unit_Fee_BankFiles.h"
#include "calendar/Unit_Fee_DefineVacation.h"
#include "calendar/Unit_Fee_WorkCalendar.h"
#include "decrees/Unit_Fee_FiatList.h"
#include "forms/Unit_Fee_FormCaller.h"
#include "insurance/Unit_Fee_DefineArmInsurance.h"
#include "insurance/Unit_Fee_DefineInsurance.h"
#include "insurance/Unit_Fee_InsuranceReports.h"
#include "insurance/Unit_Fee_InsuranceTable.h"
#include "insurance/Unit_Fee_ItemsInsurance.h"
#include "items/Unit_Fee_BehoofInsurance.h"
#include "items/Unit_Fee_DefineBehoof.h"
#include "items/Unit_Fee_DefineBehoofFormul.h"
#include "items/Unit_Fee_DefineEmployeeType.h"
#include "loanfund/Unit_Loan_Module.h"
#include "loans/Unit_Fee_Depository.h"
#include "loans/Unit_Fee_RequestComIns.h"
#include "loans/Unit_Fee_RequestLoan.h"
#include "month/Unit_Fee_DifferenceMonthFee.h"
#include "month/Unit_Fee_EmployeeDate.h"
#include "month/Unit_Fee_EnterMonthInfo.h"
#include "month/Unit_Fee_SetupTimeCard.h"
#include "payments/Unit_Fee_DefineKinds.h"
#include "payslip/Unit_Fee_PersonelMonthFee.h"
#include "personnel/Unit_Fee_DefinePersonel.h"
#include "personnel/Unit_Fee_ManageGroupActivity.h"
#include "personnel/Unit_Fee_Organization.h"
#include "personnel/Unit_Fee_ViewDocScores.h"
#include "posting/Unit_Fee_Posting.h"
#include "posting/Unit_Fee_SalaryFeePerusal.h"
#include "reports/Unit_Fee_Main.h"
#include "reports/Unit_Fee_PriorityReportFee.h"
#include "reports/Unit_Fee_ReportList.h"
#include "reports/Unit_Fee_ReportPivot.h"
#include "reserves/Unit_Fee_BuyReserves.h"
#include "reserves/Unit_Fee_FeePayType.h"
#include "reserves/Unit_Fee_PayExitMonth.h"
#include "tax/Unit_Fee_TaxModule.h"
#include "timesheets/Unit_Fee_TimeSheets.h"

#include "data/Registry.h"

#include <QApplication>

void pRegisterPayrollModule()
{
    pRegisterSalaryFeeHooks();
    Registry::pRegisterFormClass<TForm_Fee_DefineEmployeeType>("TForm_Fee_DefineEmployeeType");
    Registry::pRegisterFormClass<TForm_Fee_WorkCalendar>("TForm_Fee_WorkCalendar");
    Registry::pRegisterFormClass<TForm_Fee_DefineVacation>("TForm_Fee_DefineVacation");
    Registry::pRegisterFormClass<TForm_Fee_ReportPivot>("TForm_Fee_ReportPivot");
    Registry::pRegisterFormClass<TForm_Fee_ReportList>("TForm_Fee_ReportList");
    Registry::pRegisterFormClass<TForm_Fee_PriorityReportFee>("TForm_Fee_PriorityReportFee");
    // The pick lists' "new item" asks for it by this name.
    Registry::pRegisterForm(QStringLiteral("Fee_DefineEmployeeType"), [](QWidget *owner) {
        return RegisteredForm{new TForm_Fee_DefineEmployeeType(owner), QStringLiteral("انواع استخدامی")};
    });
    Registry::pRegisterFormClass<TForm_Fee_DefineBehoof>("TForm_Fee_DefineBehoof");
    Registry::pRegisterHook(QStringLiteral("TForm_Fee_DefineBehoof.ShowForm"),
                            [](const QVariantList &arguments) {
                                TForm_Fee_DefineBehoof::ShowForm(arguments.value(0).toInt());
                                return QVariant();
                            });
    Registry::pRegisterFormClass<TForm_Fee_BehoofInsurance>("TForm_Fee_BehoofInsurance");
    Registry::pRegisterHook(QStringLiteral("TForm_Fee_BehoofInsurance.ShowForm"), [](const QVariantList &) {
        TForm_Fee_BehoofInsurance::showForm();
        return QVariant();
    });
    // The formula window of the settings window's current item, employment type and insurance.
    Registry::pRegisterForm(QStringLiteral("TForm_Fee_DefineFormul"), [](QWidget *owner) {
        FormulaTarget target;
        QString caption;
        if (auto *settings = qobject_cast<TForm_Fee_BehoofInsurance *>(owner)) {
            target.behoof = settings->ADO_BehoofDetail->value(QStringLiteral("BehoofCode")).toInt();
            target.employee = settings->fEmployeeCode();
            target.insurance = settings->fInsuranceCode();
            caption = QStringLiteral(" تعريف عبارت محاسباتي براي عامل  ") +
                      settings->ADO_BehoofDetail->value(QStringLiteral("FarsiBehoof")).toString() +
                      QStringLiteral(" مرتبط با استخدامي نوع ") + settings->DBLookup_Employee->currentText() +
                      QStringLiteral(" در بیمه ") + settings->DBLookup_Insurance->currentText();
        }
        auto *form = new TForm_Fee_DefineBehoofFormul(target, owner);
        if (!caption.isEmpty()) form->setWindowTitle(caption);
        return RegisteredForm{form, form->windowTitle()};
    });
    // A personnel form's computed item: its key, the form and the caption.
    Registry::pRegisterHook(QStringLiteral("TForm_Fee_DefineBehoofFormul.ShowForm"),
                            [](const QVariantList &arguments) {
                                FormulaTarget target;
                                target.kind = FormulaTarget::FormItem;
                                target.formItem = arguments.value(0).toInt();
                                target.refForm = arguments.value(1).toInt();
                                TForm_Fee_DefineBehoofFormul::ShowForm(target, QApplication::activeWindow(),
                                                                       arguments.value(2).toString());
                                return QVariant();
                            });
    Registry::pRegisterFormClass<TForm_Fee_DefinePersonel>("TForm_Fee_DefinePersonel");
    Registry::pRegisterForm(QStringLiteral("Fee_DefinePersonel"), [](QWidget *owner) {
        return RegisteredForm{new TForm_Fee_DefinePersonel(owner), QStringLiteral("لیست پرسنل")};
    });
    Registry::pRegisterFormClass<TForm_Fee_Organization>("TForm_Fee_Organization");
    Registry::pRegisterFormClass<TForm_Fee_ManageGroupActivity>("TForm_Fee_ManageGroupActivity");
    Registry::pRegisterFormClass<TForm_Fee_ViewDocScores>("TForm_Fee_ViewDocScores");
    Registry::pRegisterFormClass<TForm_Fee_FiatList>("TForm_Fee_FiatList");
    Registry::pRegisterFormClass<TForm_Fee_DefineLoan>("TForm_Fee_DefineLoan");
    Registry::pRegisterFormClass<TForm_Fee_DefineCompleteIns>("TForm_Fee_DefineCompleteIns");
    Registry::pRegisterFormClass<TForm_Fee_RequestLoanList>("TForm_Fee_RequestLoanList");
    Registry::pRegisterFormClass<TForm_Fee_RequestComInsList>("TForm_Fee_RequestComInsList");
    Registry::pRegisterFormClass<TForm_Fee_DefineDepository>("TForm_Fee_DefineDepository");
    Registry::pRegisterFormClass<TForm_Fee_EnrolDepository>("TForm_Fee_EnrolDepository");
    Registry::pRegisterFormClass<TForm_Fee_ReportDepository>("TForm_Fee_ReportDepository");
    Registry::pRegisterHook(QStringLiteral("TForm_Fee_ReportDepository.ShowForm"), [](const QVariantList &) {
        TForm_Fee_ReportDepository::ShowForm(QApplication::activeWindow());
        return QVariant();
    });
    // The kind pick lists' "new item" asks for them by these names.
    Registry::pRegisterForm(QStringLiteral("Fee_DefineLoan"), [](QWidget *owner) {
        return RegisteredForm{new TForm_Fee_DefineLoan(owner), QStringLiteral("انواع وام")};
    });
    Registry::pRegisterForm(QStringLiteral("Fee_DefineCompleteIns"), [](QWidget *owner) {
        return RegisteredForm{new TForm_Fee_DefineCompleteIns(owner), QStringLiteral("انواع بیمه تکمیلی")};
    });
    Registry::pRegisterFormClass<TForm_Fee_DefineInsurance>("TForm_Fee_DefineInsurance");
    Registry::pRegisterFormClass<TForm_Fee_InsuranceTable>("TForm_Fee_InsuranceTable");
    Registry::pRegisterFormClass<TForm_Fee_DefineArmInsurance>("TForm_Fee_DefineArmInsurance");
    Registry::pRegisterFormClass<TForm_Fee_ItemsInsurance>("TForm_Fee_ItemsInsurance");
    Registry::pRegisterFormClass<TForm_Fee_InsuranceReports>("TForm_Fee_InsuranceReports");
    // The pickers' "new item" asks for the kinds and branches windows by these names.
    Registry::pRegisterForm(QStringLiteral("Fee_DefineInsurance"), [](QWidget *owner) {
        return RegisteredForm{new TForm_Fee_DefineInsurance(owner),
                              QStringLiteral("تعريف بيمه و شماره کارگاهي")};
    });
    Registry::pRegisterForm(QStringLiteral("Fee_DefineArmInsurance"), [](QWidget *owner) {
        return RegisteredForm{new TForm_Fee_DefineArmInsurance(owner), QStringLiteral("تعریف شعب بیمه")};
    });
    Registry::pRegisterFormClass<TForm_Fee_EnterMonthInfo>("TForm_Fee_EnterMonthInfo");
    Registry::pRegisterFormClass<TForm_Fee_SetupTimeCard>("TForm_Fee_SetupTimeCard");
    Registry::pRegisterFormClass<TForm_Fee_DifferenceMonthFee>("TForm_Fee_DifferenceMonthFee");
    Registry::pRegisterFormClass<TForm_Fee_EmployeeDate>("TForm_Fee_EmployeeDate");
    Registry::pRegisterFormClass<TForm_Fee_PersonelMonthFee>("TForm_Fee_PersonelMonthFee");
    Registry::pRegisterFormClass<TForm_Fee_PayExitMonth>("TForm_Fee_PayExitMonth");
    Registry::pRegisterFormClass<TForm_Fee_FeePayType>("TForm_Fee_FeePayType");
    // The bonus, years and leave windows are one window of three kinds; the chooser's mode tells reserve
    // from buy-back.
    for (const auto &[name, kind] : {std::pair{"TForm_Fee_BuyTide", FeeReserve::Kind::Tide},
                                     std::pair{"TForm_Fee_BuyYears", FeeReserve::Kind::Years},
                                     std::pair{"TForm_Fee_BuyVacation", FeeReserve::Kind::Vacation}})
        Registry::pRegisterForm(QLatin1String(name), [kind](QWidget *owner) {
            auto *form = new TForm_Fee_BuyReserves(kind, owner);
            return RegisteredForm{form, form->windowTitle()};
        });
    // The menu's monthly items call the chooser by the print hub's name once their windows come; until
    // then it is reached under its own.
    Registry::pRegisterHook(QStringLiteral("TForm_Fee_EmployeeDate.pShowEmployeeDate"),
                            [](const QVariantList &arguments) {
                                pShowEmployeeDate(arguments.value(0).toInt(), arguments.value(1).toBool(),
                                                  arguments.value(2).toBool(), arguments.value(3).toBool());
                                return QVariant();
                            });
    // A standalone coding process of the payroll menu: its records belong to no person ("%%").
    Registry::pRegisterHook(
        QStringLiteral("TForm_Main_FormsCaller.ShowForm"), [](const QVariantList &arguments) {
            TForm_Main_FormsCaller::ShowForm(QApplication::activeWindow(), QStringLiteral("%%"),
                                             arguments.value(0).toInt());
            return QVariant();
        });
    pRegisterTaxWindows();
    pRegisterLoanFundModule();
    pRegisterPayrollPostingForms();
    pRegisterPayrollPerusalForms();
    pRegisterPayrollBankForms();
    pRegisterPayrollTimeSheetForms();
    pRegisterPayrollMain();
}
