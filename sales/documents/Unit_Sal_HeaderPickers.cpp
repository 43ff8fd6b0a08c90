#include "documents/Unit_Sal_HeaderPickers.h"

#include "Unit_Clr_Functions.h"
#include "data/DataSet.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MultiList.h"
#include "forms/Unit_MyMsgDialog.h"

namespace SaleHeaderPicks {
QString fFormCellarsEmptyReason(int form)
{
    if (const QString reason = fCellarsEmptyReason(); !reason.isEmpty()) return reason;
    if (!fFormHasCellarKinds(form))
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
        list.FormInit(fPickSource(), caption, QStringLiteral("Code"), QStringLiteral("کد"),
                      QStringLiteral("Name"), QStringLiteral("عنوان"), QString(),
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
