#include "holding/Unit_Fin_HoldingModule.h"

#include "data/Registry.h"
#include "forms/Unit_Application.h"
#include "holding/Unit_Cash_CashReportCalculation.h"
#include "holding/Unit_Fin_AllowanceMember.h"
#include "holding/Unit_Fin_CompanyGroups.h"
#include "holding/Unit_Fin_Inspectors.h"
#include "holding/Unit_Fin_MainCompany.h"
#include "holding/Unit_Fin_Ratios.h"
#include "holding/Unit_Fin_Report.h"
#include "holding/Unit_Fin_ReportData.h"
#include "holding/Unit_Fin_ReportTemplate.h"
#include "holding/Unit_Fin_Reporting.h"
#include "holding/Unit_Fin_ShareHolderCompanies.h"

namespace {
template <typename Form> void pShowHook(const char *className, std::function<void(const QVariantList &)> show)
{
    Registry::pRegisterHook(QLatin1String(className) + QStringLiteral(".ShowForm"),
                            [show](const QVariantList &args) {
                                show(args);
                                return QVariant();
                            });
}

template <typename Form> void pFormOf(const char *className, std::function<Form *(QWidget *)> make)
{
    Registry::pRegisterForm(QLatin1String(className), [make](QWidget *owner) {
        Form *form = make(owner);
        return RegisteredForm{form, form->windowTitle()};
    });
}
} // namespace

void pRegisterHoldingWindows()
{
    Registry::pRegisterFormClass<TForm_Fin_MainCompany>("TForm_Fin_MainCompany");
    pShowHook<TForm_Fin_MainCompany>("TForm_Fin_MainCompany",
                                     [](const QVariantList &) { TForm_Fin_MainCompany::ShowForm(); });
    pFormOf<TForm_Fin_ShareHolderCompanies>("TForm_Fin_ShareHolderCompanies", [](QWidget *owner) {
        return new TForm_Fin_ShareHolderCompanies(true, owner);
    });
    pShowHook<TForm_Fin_ShareHolderCompanies>("TForm_Fin_ShareHolderCompanies", [](const QVariantList &args) {
        TForm_Fin_ShareHolderCompanies::ShowForm(args.value(0, true).toBool());
    });
    pFormOf<TForm_Fin_ShareHolderPersons>("TForm_Fin_ShareHolderPersons", [](QWidget *owner) {
        return new TForm_Fin_ShareHolderPersons(0, owner);
    });
    Registry::pRegisterFormClass<TForm_Fin_CompanyGroups>("TForm_Fin_CompanyGroups");
    pShowHook<TForm_Fin_CompanyGroups>("TForm_Fin_CompanyGroups",
                                       [](const QVariantList &) { TForm_Fin_CompanyGroups::ShowForm(); });
    pFormOf<TForm_Fin_GroupMembers>("TForm_Fin_GroupMembers", [](QWidget *owner) {
        return new TForm_Fin_GroupMembers(0, QString(), owner);
    });
    Registry::pRegisterFormClass<TForm_Fin_UserCompanyAccess>("TForm_Fin_UserCompanyAccess");
    pShowHook<TForm_Fin_UserCompanyAccess>(
        "TForm_Fin_UserCompanyAccess", [](const QVariantList &) { TForm_Fin_UserCompanyAccess::ShowForm(); });
    pFormOf<TForm_Fin_AllowanceMember>("TForm_Fin_AllowanceMember", [](QWidget *owner) {
        return new TForm_Fin_AllowanceMember(0, QString(), owner);
    });
    pFormOf<TForm_Fin_AddAllowanceMember>("TForm_Fin_AddAllowanceMember", [](QWidget *owner) {
        return new TForm_Fin_AddAllowanceMember(QString(), QString(), 0, 0, AllowanceValues(), 0, owner);
    });
    pFormOf<TForm_Fin_ReportTemplate>("TForm_Fin_ReportTemplate", [](QWidget *owner) {
        return new TForm_Fin_ReportTemplate(FinTreeKind::Template, 0, owner);
    });
    pShowHook<TForm_Fin_ReportTemplate>("TForm_Fin_ReportTemplate",
                                        [](const QVariantList &) { TForm_Fin_ReportTemplate::ShowForm(); });
    pFormOf<TForm_Fin_ReportTemplate>("TForm_Cash_ReportTemplate", [](QWidget *owner) {
        return new TForm_Fin_ReportTemplate(FinTreeKind::Cash, 0, owner);
    });
    pShowHook<TForm_Fin_ReportTemplate>("TForm_Cash_ReportTemplate", [](const QVariantList &) {
        TForm_Fin_ReportTemplate form(FinTreeKind::Cash);
        form.setWindowTitle(QStringLiteral(" ساختار صورت مالي "));
        fShowFormModal(form);
    });
    pFormOf<TForm_Fin_ReportItems>("TForm_Fin_ReportItems", [](QWidget *owner) {
        return new TForm_Fin_ReportItems(0, QString(), 0, owner);
    });
    Registry::pRegisterFormClass<TForm_Fin_Report>("TForm_Fin_Report");
    pShowHook<TForm_Fin_Report>("TForm_Fin_Report",
                                [](const QVariantList &) { TForm_Fin_Report::ShowForm(); });
    pFormOf<TForm_Fin_ReportData>("TForm_Fin_ReportData",
                                  [](QWidget *owner) { return new TForm_Fin_ReportData(false, 0, owner); });
    pShowHook<TForm_Fin_ReportData>("TForm_Fin_ReportData", [](const QVariantList &args) {
        TForm_Fin_ReportData::ShowForm(args.value(0).toBool(), args.value(1).toInt());
    });
    pFormOf<TForm_Fin_NoteData>("TForm_Fin_NoteData", [](QWidget *owner) {
        return new TForm_Fin_NoteData(0, QString(), QStringLiteral("0"), owner);
    });
    Registry::pRegisterForm(QStringLiteral("TForm_Fin_RatioGroups"), [](QWidget *owner) {
        auto *form = new TForm_Fin_RatioGroups(fFinHoldingRatios(), owner);
        return RegisteredForm{form, form->windowTitle()};
    });
    pShowHook<TForm_Fin_RatioGroups>("TForm_Fin_RatioGroups",
                                     [](const QVariantList &) { TForm_Fin_RatioGroups::ShowForm(); });
    // The statement designer's own groups: one window, shown again while it lives (closing hides it).
    Registry::pRegisterForm(QStringLiteral("TForm_NewFin_RatioGroups"), [](QWidget *owner) {
        auto *form = new TForm_Fin_RatioGroups(fFinModuleRatios(), owner);
        return RegisteredForm{form, form->windowTitle()};
    });
    pFormOf<TForm_Fin_Ratios>("TForm_Fin_Ratios", [](QWidget *owner) {
        return new TForm_Fin_Ratios(0, QString(), fFinHoldingRatios(), owner);
    });
    pFormOf<TForm_Fin_Ratios>("TForm_NewFin_Ratios", [](QWidget *owner) {
        return new TForm_Fin_Ratios(0, QString(), fFinModuleRatios(), owner);
    });
    pFormOf<TForm_Fin_FormulaSelect>("TForm_Fin_FormulaSelect", [](QWidget *owner) {
        return new TForm_Fin_FormulaSelect(QString(), QString(), owner);
    });
    pFormOf<TForm_Fin_Reporting>("TForm_Fin_Reporting",
                                 [](QWidget *owner) { return new TForm_Fin_Reporting(false, owner); });
    pShowHook<TForm_Fin_Reporting>("TForm_Fin_Reporting", [](const QVariantList &args) {
        TForm_Fin_Reporting::ShowForm(args.value(0).toBool());
    });
    Registry::pRegisterFormClass<TForm_Cash_CashReportCalculation>("TForm_Cash_CashReportCalculation");
    pFormOf<TForm_Cash_CashReportCircuit>("TForm_Cash_CashReportCircuit", [](QWidget *owner) {
        return new TForm_Cash_CashReportCircuit(0, QString(), QString(), owner);
    });
    Registry::pRegisterFormClass<TForm_Fin_Inspectors>("TForm_Fin_Inspectors");
    pShowHook<TForm_Fin_Inspectors>("TForm_Fin_Inspectors",
                                    [](const QVariantList &) { TForm_Fin_Inspectors::ShowForm(); });
    pFormOf<TForm_Fin_InspectorDetails>("TForm_Fin_InspectorDetails", [](QWidget *owner) {
        return new TForm_Fin_InspectorDetails(0, QString(), QString(), owner);
    });
    Registry::pRegisterFormClass<TForm_Fin_InspectorTypes>("TForm_Fin_InspectorTypes");
}
