#include "basedata/Unit_Cos_Portion.h"

#include "basedata/Unit_Cos_PortionData.h"
#include "forms/Unit_Messages.h"

TForm_Cos_Portion::TForm_Cos_Portion(QWidget *parent)
    : TForm_Cos_DriverForm(parent, QStringLiteral("Id"), 100)
{
    setObjectName(QStringLiteral("Form_Cos_Portion"));
    setWindowTitle(QStringLiteral("تعریف محرک بها"));
    pOpenCosPortions(ADO_DefinePortion);
    pBuildDriverForm();
}

// Only the delete asks: a driver supplied with the system stays.
bool TForm_Cos_Portion::fInUse()
{
    if (ADO_DefinePortion.value(QStringLiteral("IsDefault")).toInt() != 1) return false;
    pMsgError(QStringLiteral("اطلاعات انتخابی پیش فرض سیستم بوده و قابل حذف نمی باشد"));
    return true;
}
