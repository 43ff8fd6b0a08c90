#include "master/Unit_Sal_ServicePicker.h"

#include "data/DataSet.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_MultiList.h"

int SaleServices::fPickService(QWidget *owner)
{
    TForm_MultiList list(owner);
    list.FormInit(QStringLiteral("Sal.Tbl_DefineService"), QStringLiteral("لیست سرویس ها"),
                  QStringLiteral("ServiceCode"), QStringLiteral("کد سرویس"), QStringLiteral("ServiceName"),
                  QStringLiteral("عنوان سرویس"), QStringLiteral(" AND Active = 1"), false);
    if (fShowFormModal(list) != QDialog::Accepted || list.fChosenRecNos().isEmpty()) return 0;
    list.ADO_MultiList->setRecNo(list.fChosenRecNos().first());
    return list.ADO_MultiList->value(QStringLiteral("RecNo")).toInt();
}

QString SaleServices::fServiceCaption(int recNo)
{
    if (recNo <= 0) return {};
    return fSqlValue(QStringLiteral("SELECT ServiceCode || ' - ' || ServiceName FROM Sal.Tbl_DefineService "
                                    "WHERE Company = ? AND RecNo = ?"),
                     {Session.CompanyCode, recNo});
}

void pRegisterSalServicePicker()
{
    static SaleServices service;
    Registry::pRegisterService<ISaleServices>(&service);
}
