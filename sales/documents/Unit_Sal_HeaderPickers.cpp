#include "documents/Unit_Sal_HeaderPickers.h"

#include "data/DataSet.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MultiList.h"
#include "forms/Unit_MyMsgDialog.h"

namespace SaleHeaderPicks {
QString fKindName(Kind kind)
{
    switch (kind) {
    case Kind::Customer:
        return QStringLiteral("customer");
    case Kind::CostCenter:
        return QStringLiteral("costcenter");
    case Kind::GroupCustomer:
        return QStringLiteral("groupcustomer");
    case Kind::Seller:
        return QStringLiteral("seller");
    case Kind::Cellar:
        return QStringLiteral("cellar");
    case Kind::SaleCenter:
        return QStringLiteral("salecenter");
    case Kind::SaleMethod:
        return QStringLiteral("salemethod");
    case Kind::DeliverySite:
        return QStringLiteral("deliverysite");
    }
    return {};
}

QString fSql()
{
    return QStringLiteral("SELECT RecNo, Code, Name FROM Sal.Fun_HeaderPicks(?, ?, ?, ?)");
}

QVariantList fValues(Kind kind, int process, int form, int customer)
{
    return {fKindName(kind), process, form,
            customer > 0 ? QVariant(customer) : QVariant(QMetaType(QMetaType::Int))};
}

std::optional<Pick> fPick(QWidget *owner, Kind kind, int process, int form, int customer,
                          const QString &caption)
{
    try {
        TForm_MultiList list(owner);
        list.FormInit(QStringLiteral("Sal.Fun_HeaderPicks(?, ?, ?, ?) AS T"), caption, QStringLiteral("Code"),
                      QStringLiteral("کد"), QStringLiteral("Name"), QStringLiteral("عنوان"), QString(),
                      fValues(kind, process, form, customer), false);
        if (list.exec() != QDialog::Accepted) return std::nullopt;
        const QList<int> chosen = list.fChosenRecNos();
        if (chosen.isEmpty()) return std::nullopt;
        DataSet *rows = list.ADO_MultiList;
        rows->setRecNo(chosen.first());
        return Pick{rows->value(QStringLiteral("RecNo")).toInt(),
                    rows->value(QStringLiteral("Code")).toString(),
                    rows->value(QStringLiteral("Name")).toString()};
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
    return std::nullopt;
}
} // namespace SaleHeaderPicks
