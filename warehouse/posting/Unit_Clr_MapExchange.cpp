#include "posting/Unit_Clr_MapExchange.h"

#include "data/Session.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "text/Unit_Text.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>

void pSendMap(MapKind kind, QWidget *parent)
{
    const QString path = QFileDialog::getSaveFileName(parent, QStringLiteral("ارسال اطلاعات"),
                                                      fMapFileName(kind), QStringLiteral("*.ts"));
    if (path.isEmpty()) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString error = fSendMap(kind, path);
    QApplication::restoreOverrideCursor();
    if (!error.isEmpty())
        pMsgError(error);
    else
        pMsgInfo(QStringLiteral("فایل در مسیر \"%1\" ایجاد شد.").arg(fLtr(QDir::toNativeSeparators(path))));
}

bool pReceiveMap(MapKind kind, QWidget *parent)
{
    const QString path = QFileDialog::getOpenFileName(parent, QStringLiteral("دريافت اطلاعات"),
                                                      fMapFileName(kind), QStringLiteral("*.ts"));
    if (path.isEmpty()) return false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const ExchangeReceipt receipt = fReceiveMap(kind, path);
    QApplication::restoreOverrideCursor();
    if (!receipt.error.isEmpty()) {
        pMsgError(receipt.error);
        return false;
    }
    QStringList lines;
    for (const ExchangeLine &line : receipt.lines)
        lines << line.text;
    Form_MyMsgDialog()->MyDialog(QStringLiteral("فایل از مسیر \"%1\" دریافت شد.").arg(path), {},
                                 QStringLiteral("تراکنش هاي موفق(%1) تراکنش هاي ناموفق(%2)\r\n")
                                         .arg(receipt.success)
                                         .arg(receipt.failure) +
                                     lines.join(QStringLiteral("\r\n")),
                                 QString::number(Session.UserCode), QString::number(Session.CompanyCode),
                                 TypeAlarm::msgInformation, TypeBtn::BtnOk | TypeBtn::BtnMore, false);
    return receipt.success > 0;
}
