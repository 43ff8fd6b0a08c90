#include "contracts/Unit_Sal_TreatyPicker.h"

#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "documents/Unit_Sal_SaleDocumentsData.h"
#include "forms/Unit_MultiList.h"
#include "forms/Unit_MyMsgDialog.h"

#include <QSqlQuery>
#include <QVariantList>

namespace SaleTreaty {
namespace {
// The condition on Sal.View_DefineTreaty of the contracts offered, and its values.
const QString Offered = QStringLiteral(
    " And IsActive = 1 And HasLines And RefFormal = (SELECT c.RefFormal FROM Sal.Tbl_DefineCustomer c"
    " WHERE c.Company = ? AND c.RecNo = ?) And (? = 0 OR RefProject = ?)");

QVariantList fValues(int customer, int project)
{
    return {Session.CompanyCode, customer, project, project};
}
} // namespace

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
        list.FormInit(QStringLiteral("Sal.View_DefineTreaty"), QStringLiteral("ليست قرادادها"), Offered,
                      fValues(customer, project), false, 0, 0, false);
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

std::optional<Pick> fFind(const QString &number, int customer, int project)
{
    if (number.trimmed().isEmpty()) return std::nullopt;
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT RecNo, TreatyNo, TreatyName FROM Sal.View_DefineTreaty WHERE "
                                  "Company = ? AND TreatyNo = ?") +
                       Offered,
                   QVariantList{Session.CompanyCode, number.trimmed()} + fValues(customer, project));
    if (!q.next()) return std::nullopt;
    return Pick{q.value(0).toInt(), q.value(1).toString(), q.value(2).toString()};
}

int fFillRows(int process, int form, int treaty, int recNo)
{
    const PgResult result =
        SaleDocumentsData::fCall(QStringLiteral("SELECT Sal.SP_TreatyIntoBuffer(?, ?, ?, ?, ?)"),
                                 QVariantList{process, form, treaty, recNo, Session.CompanyCode});
    return result.text(0, 0).toInt();
}
} // namespace SaleTreaty
