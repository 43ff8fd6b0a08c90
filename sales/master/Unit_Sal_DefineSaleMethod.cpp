#include "master/Unit_Sal_DefineSaleMethod.h"

#include "Unit_DM_Sale.h"
#include "Unit_Sal_Settings.h"
#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/Registry.h"
#include "forms/Unit_Messages.h"

#include <QFormLayout>

TForm_Sal_DefineSaleMethod::TForm_Sal_DefineSaleMethod(QWidget *parent)
    : TForm_Sal_MasterList(
          {{"Form_Sal_DefineSaleMethod", QStringLiteral("نحوه فروش"),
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
          parent)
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
    vFields.bindText(MyEdit_Name, QStringLiteral("MethodName"));
    vFields.bindText(MyEdit_NameEN, QStringLiteral("MethodNameEN"));
    vKeptFields = {MyEdit_Name, MyEdit_NameEN};
    pFinish({{QStringLiteral("MethodCode"), QStringLiteral("کد")},
             {QStringLiteral("MethodName"), QStringLiteral("عنوان")},
             {QStringLiteral("MethodNameEN"), QStringLiteral("عنوان لاتين")}});
    resize(620, 480);
}

bool TForm_Sal_DefineSaleMethod::fErrorFields()
{
    MyEdit_Name->setText(MyEdit_Name->text().trimmed());
    if (!MyEdit_Name->text().isEmpty()) return false;
    pMsgEnter(QStringLiteral("عنوان"));
    fSetFocus(MyEdit_Name);
    return true;
}
