#include "Unit_Buy_HeaderAccounts.h"

#include "chart/Unit_Acc_SelectFormal.h"
#include "common/Unit_Buy_DocumentWindowData.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_MyMsgDialog.h"

namespace BuyHeaderAccounts {

Found fFind(int kind, const QString &code)
{
    Found found;
    if (code.isEmpty()) return found;
    try {
        if (const std::optional<BuyFormalFound> formal = fBuyFormalByCode(code, {kind}))
            found = {formal->RecNo, formal->NameFormal, formal->RNGroupFormal};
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
