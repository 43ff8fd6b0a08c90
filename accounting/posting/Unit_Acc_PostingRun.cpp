#include "posting/Unit_Acc_PostingRun.h"

#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "vouchers/Unit_Acc_ShowDocument.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QItemSelectionModel>

void pShowPostingRefusal(const SqlError &error)
{
    const QString message = fServerRefusalText(error);
    Form_MyMsgDialog()->MyDialog(QStringLiteral("سند حسابداري صادر نشد."),
                                 message.isEmpty() ? error.text : message, error.text,
                                 QString::number(Session.UserCode), QString::number(Session.CompanyCode),
                                 TypeAlarm::msgError, TypeBtn::BtnOk, false);
}

int fRunPostingSend(const std::function<int()> &send)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        const int advert = send();
        QApplication::restoreOverrideCursor();
        return advert;
    } catch (const SqlError &e) {
        QApplication::restoreOverrideCursor();
        pShowPostingRefusal(e);
        return 0;
    }
}

void pMsgVoucherIssued(int advertNo)
{
    pMsgInfo(QStringLiteral("سند حسابداری با شماره عطف ") + QString::number(advertNo) +
             QStringLiteral(" صادر شد."));
}

void pFillPostingArms(QComboBox *box)
{
    for (const KeyName &arm : fPostingArms())
        box->addItem(arm.name, arm.key);
}

void pShowPostedVoucher(int advertNo, QWidget *parent)
{
    if (advertNo <= 0) return;
    TForm_Acc_ShowDocument form(parent);
    form.pManagerForm(advertNo, Session.FiscalYearStart, 1);
    form.exec();
}

bool fPostingDenied(const QString &actionText, int right)
{
    try {
        if (fPostingRightTwinHeld(right)) return false;
    } catch (const SqlError &) {
    }
    return fAccessDenied(actionText, right);
}

bool fTakeBackPostedVouchers(int right, const QList<int> &documents, const QList<int> &advertNos,
                             const std::function<int(int)> &firstVoucher,
                             const std::function<int(int, QString *)> &takeBack)
{
    if (fPostingDenied(QStringLiteral("حذف"), right) || fMsgDelete() != mrYes) return false;
    bool any = false;
    for (qsizetype i = 0; i < documents.size(); ++i) {
        int advert = advertNos.value(i);
        if (advert <= 0) advert = firstVoucher(documents.at(i));
        if (advert <= 0) continue;
        QString message;
        try {
            if (takeBack(advert, &message) == 7) {
                any = true;
                continue;
            }
        } catch (const SqlError &e) {
            message = e.text.contains(QStringLiteral("FK_"))
                          ? QStringLiteral("از اطلاعات سند حسابداری استفاده شده است!")
                          : e.text;
        }
        // One document's refusal does not stop the others.
        pMsgError(message);
    }
    if (any) pBalloonStatus(8);
    return any;
}

bool fTakeBackModuleVoucher(const PostingModule &module, int advertNo)
{
    if (advertNo <= 0) return false;
    return fTakeBackPostedVouchers(
        module.Rights.TakeBack, {advertNo}, {advertNo}, [](int) { return 0; },
        [&module](int advert, QString *message) { return fTakeBackStagedVoucher(module, advert, message); });
}

QList<int> fMarkedRows(const QAbstractItemView *grid, const DataSet *list)
{
    QList<int> rows;
    const QModelIndexList selected = grid->selectionModel()->selectedRows();
    if (selected.size() > 1)
        for (const QModelIndex &index : selected)
            rows << index.row();
    else if (!list->isEmpty())
        rows << list->recNo() - 1;
    return rows;
}
