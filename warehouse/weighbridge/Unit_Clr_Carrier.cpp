#include "weighbridge/Unit_Clr_Carrier.h"

#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_MultiList.h"

namespace Carrier {
int fCompanyKey(const QString &name)
{
    return fSqlValue(
               QStringLiteral("SELECT RecNo FROM View_Acc_ListFormal WHERE Company = ? AND Active = 1 AND "
                              "StateFormal = 3 AND NameFormal = ? ORDER BY RecNo LIMIT 1"),
               {Session.CompanyCode, name.trimmed()})
        .toInt();
}

int fEmployeeKey(int company, const QString &name)
{
    return fSqlValue(
               QStringLiteral("SELECT RecNo FROM View_Acc_DefineEmployee WHERE Company = ? AND RefRecNo = ? "
                              "AND FullName = ? ORDER BY RecNo LIMIT 1"),
               {Session.CompanyCode, company, name.trimmed()})
        .toInt();
}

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
                  QStringLiteral(" And Active = 1 And StateFormal = 3"), false, top, left, false);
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
    list.FormInit(QStringLiteral("View_Acc_DefineEmployee"), title, QStringLiteral(" And RefRecNo = ?"),
                  QVariantList{company}, false, top, left, false);
    list.ConfigForm(350);
    if (list.exec() != QDialog::Accepted || list.fChosenRecNos().isEmpty()) return {};
    list.ADO_MultiList->setRecNo(list.fChosenRecNos().first());
    return list.ADO_MultiList->asString(QStringLiteral("FullName"));
}
} // namespace Carrier
