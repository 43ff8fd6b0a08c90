#include "Unit_Buy_HeaderAccounts.h"

#include "chart/Unit_Acc_SelectFormal.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_MyMsgDialog.h"

#include <QSqlQuery>

namespace BuyHeaderAccounts {

Found fFind(int kind, const QString &code)
{
    Found found;
    if (code.isEmpty()) return found;
    try {
        QSqlQuery q = fOpenQuery(
            QStringLiteral("SELECT RecNo, NameFormal, coalesce(RNGroupFormal, 0) FROM View_Acc_ListFormal "
                           "WHERE Company = ? AND CodeFormal = ? AND Active = 1 AND StateFormal = ? "
                           "ORDER BY RecNo LIMIT 1"),
            {Session.CompanyCode, code, kind});
        if (q.next()) found = {q.value(0).toInt(), q.value(1).toString(), q.value(2).toInt()};
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
    return found;
}

QString fPick(QWidget *owner, int kind)
{
    TForm_Acc_SelectFormal picker(owner);
    SelectFormalFilter filter;
    filter.kinds << kind;
    picker.pManageForm(QString(),
                       kind == 4 ? QStringLiteral("لیست مراکز مسئولیت") : QStringLiteral("لیست فعالیت"),
                       filter, false);
    if (fShowFormModal(picker) != QDialog::Accepted) return {};
    return picker.vCodeFormal;
}

} // namespace BuyHeaderAccounts
