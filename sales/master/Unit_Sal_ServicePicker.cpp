#include "master/Unit_Sal_ServicePicker.h"

#include "Unit_Sal_PickTerms.h"
#include "data/DataSet.h"
#include "data/Registry.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_MultiList.h"
#include "master/Unit_Sal_DefineServiceData.h"

int SaleServices::fPickService(QWidget *owner)
{
    TForm_MultiList list(owner);
    list.FormInit(QStringLiteral("Sal.Tbl_DefineService"), QStringLiteral("لیست سرویس ها"),
                  QStringLiteral("ServiceCode"), QStringLiteral("کد سرویس"), QStringLiteral("ServiceName"),
                  QStringLiteral("عنوان سرویس"), fSalActiveTerm(), false);
    if (fShowFormModal(list) != QDialog::Accepted || list.fChosenRecNos().isEmpty()) return 0;
    list.ADO_MultiList->setRecNo(list.fChosenRecNos().first());
    return list.ADO_MultiList->value(QStringLiteral("RecNo")).toInt();
}

QString SaleServices::fServiceCaption(int recNo)
{
    if (recNo <= 0) return {};
    return fSalServiceCaption(recNo);
}

void pRegisterSalServicePicker()
{
    static SaleServices service;
    Registry::pRegisterService<ISaleServices>(&service);
}
