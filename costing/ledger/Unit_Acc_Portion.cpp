#include "ledger/Unit_Acc_Portion.h"

#include "forms/Unit_Messages.h"
#include "ledger/Unit_Acc_PortionData.h"

#include <QComboBox>
#include <QFormLayout>

TForm_Acc_Portion::TForm_Acc_Portion(QWidget *parent)
    : TForm_Cos_DriverForm(parent, QStringLiteral("RecNo"), 50)
{
    setObjectName(QStringLiteral("Form_Acc_Portion"));
    setWindowTitle(QStringLiteral("محرک بها"));
    vInUseBlocksEdit = true;
    ComboBox_TypePortion = new QComboBox(this);
    ComboBox_TypePortion->setObjectName(QStringLiteral("ComboBox_TypePortion"));
    ComboBox_TypePortion->addItems(
        {QStringLiteral("تعداد محصول توليد شده"), QStringLiteral("تعداد نيمه ساخته توليد شده(واحد اصلی)"),
         QStringLiteral("ساعت کاري"), QStringLiteral("تعداد نفرات"), QStringLiteral("مقدار فروش"),
         QStringLiteral("مواد مصرفي"), QStringLiteral("ساير موارد"), QStringLiteral("تقسيم 100 درصدي"),
         QStringLiteral("تخصيص و کنترل"), QStringLiteral("پیش بینی تعداد تولید ایستگاه"),
         QStringLiteral("ظرفیت دستمزد سالانه"), QStringLiteral("ظرفیت سربار سالانه"),
         QStringLiteral("تعداد نيمه ساخته توليد شده(واحد فرعی)")});
    vFields.bindList(ComboBox_TypePortion, QStringLiteral("TypePortion"), 0, 0);
    vDriverFields->addRow(QStringLiteral("نوع محرک بها :"), ComboBox_TypePortion);
    pOpenAccPortions(ADO_DefinePortion);
    pBuildDriverForm();
}

void TForm_Acc_Portion::AclEditExecute()
{
    vRefusedVerb = QStringLiteral("اصلاح");
    TForm_Cos_DriverForm::AclEditExecute();
}

void TForm_Acc_Portion::AclDeleteExecute()
{
    vRefusedVerb = QStringLiteral("حذف");
    TForm_Cos_DriverForm::AclDeleteExecute();
}

// Told before the server refuses it: a driver of a stored allocation line.
bool TForm_Acc_Portion::fInUse()
{
    if (!fAccPortionInUse(ADO_DefinePortion.value(QStringLiteral("RecNo")))) return false;
    pMsgError(QStringLiteral("اين رکورد قابل ") + vRefusedVerb + QStringLiteral(" نمي باشد."));
    return true;
}
