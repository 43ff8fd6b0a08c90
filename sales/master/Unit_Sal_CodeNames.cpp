#include "master/Unit_Sal_CodeNames.h"

#include "Unit_DM_Sale.h"
#include "Unit_Sal_Settings.h"
#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "forms/Unit_Messages.h"

#include <QFormLayout>

SalCodeNamesKind fSalDeliverySiteKind()
{
    return {{{"Form_Sal_DefineDeliverySite", QStringLiteral("مکانهاي تحويل"),
              QStringLiteral("Sal.Tbl_DefineDeliverySite"), 3044, 3045, 3046,
              QStringLiteral("Rep_Sal_DefineDeliverySite"), true},
             QStringLiteral("DeliverySite"),
             &DM_Sale().ADO_DefineDeliverySite,
             [] { DM_Sale().CADO_DefineDeliverySite(false); },
             SalSession.SalLenSite,
             QStringLiteral("SiteCode"),
             QStringLiteral("کد"),
             {{"tbl_definedeliverysite_code", QStringLiteral("کد"), QStringLiteral("MyEdit_Code")},
              {"tbl_definedeliverysite_name", QStringLiteral("عنوان"), QStringLiteral("MyEdit_Name")}}},
            QStringLiteral("SiteName"),
            QStringLiteral("SiteNameEN")};
}

SalCodeNamesKind fSalSaleMethodKind()
{
    return {{{"Form_Sal_DefineSaleMethod", QStringLiteral("نحوه فروش"),
              QStringLiteral("Sal.Tbl_DefineSaleMethod"), 3048, 3049, 3050,
              QStringLiteral("Rep_Sal_DefineSaleMethod"), true},
             QStringLiteral("SaleMethod"),
             &DM_Sale().ADO_DefineSaleMethod,
             [] { DM_Sale().CADO_DefineSaleMethod(false); },
             SalSession.SalLenMethod,
             QStringLiteral("MethodCode"),
             QStringLiteral("کد"),
             {{"tbl_definesalemethod_code", QStringLiteral("کد"), QStringLiteral("MyEdit_Code")},
              {"tbl_definesalemethod_name", QStringLiteral("عنوان"), QStringLiteral("MyEdit_Name")}}},
            QStringLiteral("MethodName"),
            QStringLiteral("MethodNameEN")};
}

TForm_Sal_CodeNames::TForm_Sal_CodeNames(const SalCodeNamesKind &kind, QWidget *parent)
    : TForm_Sal_MasterList(kind.list, parent)
{
    MyEdit_Name = new TMyEdit(this);
    MyEdit_Name->setObjectName(QStringLiteral("MyEdit_Name"));
    MyEdit_Name->setMaxLength(50);
    MyEdit_NameEN = new TMyEdit(this);
    MyEdit_NameEN->setMaxLength(50);
    MyEdit_NameEN->SetEnterLanguage(TLanguage::EN);
    vFieldsLayout->addRow(QStringLiteral("کـــــــــــد :"), MyEdit_Code);
    vFieldsLayout->addRow(QStringLiteral("عــنــــــوان :"), MyEdit_Name);
    vFieldsLayout->addRow(QStringLiteral("عنوان لاتين :"), MyEdit_NameEN);
    vFields.bindText(MyEdit_Name, kind.nameField);
    vFields.bindText(MyEdit_NameEN, kind.nameENField);
    vKeptFields = {MyEdit_Name, MyEdit_NameEN};
    pFinish({{kind.list.codeField, QStringLiteral("کد")},
             {kind.nameField, QStringLiteral("عنوان")},
             {kind.nameENField, QStringLiteral("عنوان لاتين")}});
    resize(620, 480);
}

bool TForm_Sal_CodeNames::fErrorFields()
{
    MyEdit_Name->setText(MyEdit_Name->text().trimmed());
    if (!MyEdit_Name->text().isEmpty()) return false;
    pMsgEnter(QStringLiteral("عنوان"));
    fSetFocus(MyEdit_Name);
    return true;
}
