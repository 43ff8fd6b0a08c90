#include "documents/Unit_Sal_HeaderPickers.h"

#include "Unit_Clr_Functions.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MultiList.h"
#include "forms/Unit_MyMsgDialog.h"

#include <QSqlQuery>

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
    case Kind::Project:
        return QStringLiteral("project");
    case Kind::Supplier:
        return QStringLiteral("supplier");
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

QString fFormCellarsEmptyReason(int form)
{
    if (const QString reason = fCellarsEmptyReason(); !reason.isEmpty()) return reason;
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT EXISTS (SELECT 1 FROM Sal.Tbl_DetailForm WHERE Company = ? "
                                            "AND RefRecNo = ?)"),
                             {Session.CompanyCode, form});
    if (q.next() && !q.value(0).toBool())
        return QStringLiteral("برای این فرم نوع انباری برگزیده نشده است؛ نوع انبارهای فرم را در «فروش» → "
                              "«معرفي فرم فروش» → «تنظیمات» تیک بزنید.");
    return QStringLiteral("انبار فعالی از نوع های این فرم نیست که شما در آن سند صادر کنید؛ نوع های فرم در "
                          "«فروش» → «معرفي فرم فروش» → «تنظیمات» و نوع هر انبار در تعریف انبار تعیین می شود.");
}

std::optional<Pick> fPick(QWidget *owner, Kind kind, int process, int form, int customer,
                          const QString &caption)
{
    try {
        TForm_MultiList list(owner);
        // What an empty list lacks, where it is known.
        if (kind == Kind::Customer)
            list.pSetEmptyReason(QStringLiteral("مشتری فعالی در گروه مشتریان نیست؛ مشتری را در «گروه بندي "
                                                "اصلي مشتريان» به گروهی بیفزایید."));
        else if (kind == Kind::Cellar)
            list.pSetEmptyReason(fFormCellarsEmptyReason(form));
        else if (kind == Kind::SaleCenter)
            list.pSetEmptyReason(QStringLiteral("مرکز فروش فعالی تعریف نشده است؛ مراکز فروش را در «فروش» → "
                                                "«مراکز و نحوه فروش» → «مراکز فروش» تعریف کنید."));
        else if (kind == Kind::SaleMethod)
            list.pSetEmptyReason(QStringLiteral("نحوه فروش فعالی تعریف نشده است؛ آن را در «فروش» → «مراکز و "
                                                "نحوه فروش» → «نحوه فروش» تعریف کنید."));
        else if (kind == Kind::DeliverySite)
            list.pSetEmptyReason(QStringLiteral("مکان تحویل فعالی تعریف نشده است؛ آن را در «فروش» → «مراکز و "
                                                "نحوه فروش» → «مکانهاي تحويل» تعریف کنید."));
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
std::optional<Pick> fFind(Kind kind, int process, int form, const QString &code)
{
    if (code.trimmed().isEmpty()) return std::nullopt;
    QSqlQuery q = fOpenQuery(u"SELECT RecNo, Code, Name FROM (" + fSql() + u") p WHERE Code = ?",
                             fValues(kind, process, form) << code.trimmed());
    if (!q.next()) return std::nullopt;
    return Pick{q.value(0).toInt(), q.value(1).toString(), q.value(2).toString()};
}

SupplierKeys fSupplierKeys(int supplier)
{
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT RNPersona, RNCompany FROM Sal.Tbl_DefineSupplier "
                                            "WHERE Company = ? AND RecNo = ?"),
                             {Session.CompanyCode, supplier});
    if (!q.next()) return {};
    return {q.value(0), q.value(1)};
}
} // namespace SaleHeaderPicks
