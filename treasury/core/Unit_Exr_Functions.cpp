#include "core/Unit_Exr_Functions.h"
#include "controls/Unit_UiHelpers.h"

#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"

#include <QFocusEvent>

bool fExrNoPersona()
{
    if (fExrUserHasPersona()) return false;
    // The second line says where a user chooses its own person.
    pMsgError(QStringLiteral("کاربری گرامی نام شخصی خود را در معرفی کاربران انتخاب نکرده اید.\nشخص خود را در "
                             "«تنظيمات سيستم» > «تعريف کاربران» با «تفصيلي مرتبط من» انتخاب کنید."));
    return true;
}

bool fExrRefuseEntry(const QEvent *event, QWidget *choice, const QString &message)
{
    if (event->type() != QEvent::FocusIn) return false;
    const Qt::FocusReason reason = static_cast<const QFocusEvent *>(event)->reason();
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason ||
        reason == Qt::MenuBarFocusReason)
        return false;
    fSetFocus(choice);
    pMsgError(message);
    return true;
}

bool fExrLockDocument(const QString &mode, int recNo)
{
    try {
        const QString refusal = fExrMarkDocument(recNo, mode == QLatin1String("Edit"));
        if (refusal.isEmpty()) return false;
        pMsgError(refusal);
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
    return true;
}

bool fExrTakeBackVoucherShown(int advertNo)
{
    QString message;
    try {
        if (fTakeBackStagedVoucher(fExrPostingModule(), advertNo, &message) == 7) return true;
        pMsgError(message);
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
    return false;
}
