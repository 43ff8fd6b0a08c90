#include "weighbridge/Unit_Clr_Carrier.h"

#include "data/DataSet.h"
#include "forms/Unit_MultiList.h"
#include "weighbridge/Unit_Clr_WeightData.h"

namespace Carrier {
QString fPickCompany(QWidget *parent, int top, int left)
{
    TForm_MultiList list(parent);
    list.pPopupForm(QStringLiteral("Acc_DefineCompany"));
    list.ColumnClear();
    list.ColumnAdd(QStringLiteral("NameFormal"), QStringLiteral("عنوان"), QStringLiteral("250"),
                   QStringLiteral("Char"), QStringLiteral("edNone"), QStringLiteral("100"));
    list.ColumnAdd(QStringLiteral("CodeFormal"), QStringLiteral("کد"), QStringLiteral("100"),
                   QStringLiteral("Char"), QStringLiteral("edNone"), QStringLiteral("30"));
    list.FormInit(QStringLiteral("View_Acc_ListFormal"), QStringLiteral("ليست شرکتها"),
                  fClrCarrierCompaniesCondition(), false, top, left, false);
    list.ConfigForm(450);
    if (list.exec() != QDialog::Accepted || list.fChosenRecNos().isEmpty()) return {};
    list.ADO_MultiList->setRecNo(list.fChosenRecNos().first());
    return list.ADO_MultiList->asString(QStringLiteral("NameFormal"));
}

QString fPickEmployee(QWidget *parent, int company, const QString &title, int top, int left)
{
    TForm_MultiList list(parent);
    list.ColumnClear();
    list.ColumnAdd(QStringLiteral("FullName"), QStringLiteral("نام و نام خانوادگي"), QStringLiteral("250"),
                   QStringLiteral("Char"), QStringLiteral("edNone"), QStringLiteral("100"));
    list.FormInit(QStringLiteral("View_Acc_DefineEmployee"), title, fEmployeesCondition(),
                  QVariantList{company}, false, top, left, false);
    list.ConfigForm(350);
    if (list.exec() != QDialog::Accepted || list.fChosenRecNos().isEmpty()) return {};
    list.ADO_MultiList->setRecNo(list.fChosenRecNos().first());
    return list.ADO_MultiList->asString(QStringLiteral("FullName"));
}
} // namespace Carrier
