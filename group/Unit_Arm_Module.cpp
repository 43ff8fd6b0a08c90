#include "Unit_Arm_Module.h"

#include "companies/Unit_Arm_CompanySetting.h"
#include "companies/Unit_Arm_DefineUser.h"
#include "companies/Unit_Arm_Main_DefineAccessUser.h"
#include "companies/Unit_Arm_Main_DefineCompany.h"
#include "companies/Unit_Arm_ManageStandardCoding.h"
#include "companies/Unit_Arm_MultiList.h"
#include "data/Registry.h"
#include "reports/Unit_Arm_AccountCircuit.h"
#include "reports/Unit_Arm_AnalyticalReport.h"
#include "reports/Unit_Arm_AccountPerusal.h"
#include "reports/Unit_Arm_ControlEssenceAccount.h"
#include "reports/Unit_Arm_ReportBookLegal.h"
#include "vouchers/Unit_Arm_AuxilarySystem.h"
#include "vouchers/Unit_Arm_Document.h"
#include "vouchers/Unit_Arm_ExportDocuments.h"
#include "vouchers/Unit_Arm_MemberVouchers.h"
#include "vouchers/Unit_Arm_ShowDocument.h"
#include "yearend/Unit_Arm_CloseAccount.h"
#include "yearend/Unit_Arm_DocumentChecking.h"
#include "yearend/Unit_Arm_DocumentTotal.h"
#include "yearend/Unit_Arm_RelocationDocument.h"
#include "yearend/Unit_Arm_StartAndEndDocument.h"

#include <QObject>

void pRegisterGroupModule()
{
    Registry::pRegisterFormClass<TForm_Arm_Document>("TForm_Arm_Document");
    Registry::pRegisterFormClass<TForm_Arm_Main_DefineCompany>("TForm_Arm_Main_DefineCompany");
    Registry::pRegisterFormClass<TForm_Arm_CompanySetting>("TForm_Arm_CompanySetting");
    Registry::pRegisterFormClass<TForm_Arm_DefineUser>("TForm_Arm_DefineUser");
    Registry::pRegisterFormClass<TForm_Arm_Main_DefineAccessUser>("TForm_Arm_Main_DefineAccessUser");
    Registry::pRegisterFormClass<TForm_Arm_ManageStandardCoding>("TForm_Arm_ManageStandardCoding");
    Registry::pRegisterFormClass<TForm_Arm_MultiList>("TForm_Arm_MultiList");
    Registry::pRegisterFormClass<TForm_Arm_ShowDocument>("TForm_Arm_ShowDocument");
    Registry::pRegisterFormClass<TForm_Arm_AuxilarySystem>("TForm_Arm_AuxilarySystem");
    Registry::pRegisterFormClass<TForm_Arm_ExportDocumentsToExcel>("TForm_Arm_ExportDocumentsToExcel");
    Registry::pRegisterFormClass<TForm_Arm_DocumentChecking>("TForm_Arm_DocumentChecking");
    Registry::pRegisterFormClass<TForm_Arm_DocumentDefinite>("TForm_Arm_DocumentDefinite");
    Registry::pRegisterFormClass<TForm_Arm_DocumentTotal>("TForm_Arm_DocumentTotal");
    Registry::pRegisterFormClass<TForm_Arm_RelocationDocument>("TForm_Arm_RelocationDocument");
    Registry::pRegisterFormClass<TForm_Arm_CloseAccount>("TForm_Arm_CloseAccount");
    Registry::pRegisterFormClass<TForm_Arm_StartAndEndDocument>("TForm_Arm_StartAndEndDocument");
    Registry::pRegisterFormClass<TForm_Arm_ControlEssenceAccount>("TForm_Arm_ControlEssenceAccount");
    Registry::pRegisterFormClass<TForm_Arm_ReportBookLegal>("TForm_Arm_ReportBookLegal");
    Registry::pRegisterFormClass<TForm_Arm_AnalyticalReport>("TForm_Arm_AnalyticalReport");
    Registry::pRegisterHook(QStringLiteral("TForm_Arm_AuxilarySystem.ShowForm"), [](const QVariantList &) {
        TForm_Arm_AuxilarySystem::ShowForm();
        return QVariant();
    });
    pRegisterMemberVoucherForms();
    pRegisterArmAccountCircuit();
    pRegisterGroupReviews();
    // The consolidated fiscal periods item opens the coding window fixed to the fiscal years.
    Registry::pRegisterHook(
        QStringLiteral("TForm_Arm_ManageStandardCoding.pFiscalPeriods"), [](const QVariantList &a) {
            if (auto *form = qobject_cast<TForm_Arm_ManageStandardCoding *>(a.value(0).value<QObject *>()))
                form->pFiscalPeriods();
            return QVariant();
        });
    // The menu's entry call: the window works for the company it is given.
    Registry::pRegisterHook(QStringLiteral("TForm_Arm_Document.pManageForm"), [](const QVariantList &a) {
        if (auto *form = qobject_cast<TForm_Arm_Document *>(a.value(0).value<QObject *>()))
            form->pManageForm(a.value(1).toString());
        return QVariant();
    });
    // The menu renumbers the year without opening the window.
    Registry::pRegisterHook(QStringLiteral("TForm_Arm_Document.SortDocument"), [](const QVariantList &) {
        return QVariant(TForm_Arm_Document::SortDocument());
    });
}
