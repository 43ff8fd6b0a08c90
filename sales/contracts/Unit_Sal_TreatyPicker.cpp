#include "contracts/Unit_Sal_TreatyPicker.h"

#include "data/DataSet.h"
#include "forms/Unit_MultiList.h"
#include "forms/Unit_MyMsgDialog.h"

namespace SaleTreaty {
std::optional<Pick> fPick(QWidget *owner, int customer, int project)
{
    try {
        TForm_MultiList list(owner);
        list.ColumnClear();
        list.ColumnAdd(QStringLiteral("TreatyCode"), QStringLiteral("کد فعالیت"), QStringLiteral("100"),
                       QStringLiteral("Char"), QStringLiteral("edNone"), QStringLiteral("30"));
        list.ColumnAdd(QStringLiteral("TreatyName"), QStringLiteral("عنوان قرارداد"), QStringLiteral("250"),
                       QStringLiteral("Char"), QStringLiteral("edNone"), QStringLiteral("200"));
        list.ColumnAdd(QStringLiteral("TreatyNo"), QStringLiteral("شماره قرارداد"), QStringLiteral("120"),
                       QStringLiteral("Char"), QStringLiteral("edNone"), QStringLiteral("30"));
        const SqlStatement offered = fOfferedTerm(customer, project);
        list.FormInit(QStringLiteral("Sal.View_DefineTreaty"), QStringLiteral("ليست قرادادها"), offered.sql,
                      offered.values, false, 0, 0, false);
        if (list.exec() != QDialog::Accepted) return std::nullopt;
        const QList<int> chosen = list.fChosenRecNos();
        if (chosen.isEmpty()) return std::nullopt;
        DataSet *rows = list.ADO_MultiList;
        rows->setRecNo(chosen.first());
        return Pick{rows->value(QStringLiteral("RecNo")).toInt(),
                    rows->value(QStringLiteral("TreatyNo")).toString(),
                    rows->value(QStringLiteral("TreatyName")).toString()};
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
    return std::nullopt;
}
} // namespace SaleTreaty
