#include "posting/Unit_Acc_PostingRun.h"

#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "vouchers/Unit_Acc_ShowDocument.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QSqlQuery>

QList<PostingField> fStandardPostingColumns()
{
    return {{QStringLiteral("Error"), QStringLiteral("خطا")},
            {QStringLiteral("CodeMoein"), QStringLiteral("معين")},
            {QStringLiteral("CodeFormal"), QStringLiteral("تفضيلي")},
            {QStringLiteral("CodeCostCenter"), QStringLiteral("مرکز مسئوليت")},
            {QStringLiteral("CodeProject"), QStringLiteral("فعالیت")},
            {QStringLiteral("Des"), QStringLiteral("شرح سند")},
            {QStringLiteral("CompleteDes"), QStringLiteral("شرح تکميلي")},
            {QStringLiteral("Debtor"), QStringLiteral("بدهکار")},
            {QStringLiteral("Creditor"), QStringLiteral("بستانکار")},
            {QStringLiteral("NameValuta"), QStringLiteral("عنوان ارز")},
            {QStringLiteral("CurEqualRate"), QStringLiteral("نرخ برابری ارز")},
            {QStringLiteral("VDebtor"), QStringLiteral("بدهکار ارزی")},
            {QStringLiteral("VCreditor"), QStringLiteral("بستانکار ارزی")},
            {QStringLiteral("DateDetection"), QStringLiteral("تاريخ پيگيري")},
            {QStringLiteral("NoDetection"), QStringLiteral("شماره پيگيري")}};
}

PostingTotals fPostingTotals(QSqlQuery &query)
{
    PostingTotals totals;
    if (query.next()) {
        totals.Debtor = Money::fromText(query.value(0).toString()).value_or(Money());
        totals.Creditor = Money::fromText(query.value(1).toString()).value_or(Money());
    }
    return totals;
}

int fSendStagedLines(const PostingModule &module, const PostingVoucher &voucher)
{
    QVariantList values{Session.CompanyCode};
    if (module.SendTakesFiscalYear) values << Session.FiscalYearStart;
    values << voucher.Date << voucher.Des << voucher.Arm << (voucher.Sort ? 1 : 0)
           << (voucher.Selected ? 1 : 0);
    QStringList marks;
    for (qsizetype i = 0; i < values.size(); ++i)
        marks << QStringLiteral("?");
    TransactionScope scope;
    // The function's name is the module's configuration, never data.
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT AdvertNo FROM %1(%2)")
                                 .arg(module.SendFunction, marks.join(QStringLiteral(", "))),
                             values);
    const int advert = q.next() ? q.value(0).toInt() : 0;
    if (advert <= 0) throw SqlError(QStringLiteral("سند حسابداري صادر نشد."));
    scope.commit();
    return advert;
}

int fTakeBackStagedVoucher(const PostingModule &module, int advertNo, QString *message)
{
    TransactionScope scope;
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT Code, Message FROM %1(?, ?, ?)").arg(module.TakeBackFunction),
                   {Session.CompanyCode, Session.FiscalYearStart, advertNo});
    const int code = q.next() ? q.value(0).toInt() : 0;
    if (message) *message = q.value(1).toString();
    if (code == 7) scope.commit();
    return code;
}

void pReleaseStagedLines(const PostingModule &module)
{
    if (module.ReleaseFunction.isEmpty()) return;
    fExecSQL(QStringLiteral("SELECT %1(?)").arg(module.ReleaseFunction), {Session.CompanyCode});
}

void pSetStagedCompleteDes(const PostingModule &module, const QVariant &autoNumber, const QString &text)
{
    pExecSQL(QStringLiteral("UPDATE %1 SET CompleteDes = nullif(btrim(?), '') "
                            "WHERE Company = ? AND UserID = ? AND AutoNumber = ?")
                 .arg(module.StagingTable),
             {text.left(150), Session.CompanyCode, Session.UserCode, autoNumber});
}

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
    QSqlQuery arms =
        fOpenQuery(QStringLiteral("SELECT RecNo, coalesce(NameArm, RecNo::text) FROM Tbl_Main_DefineArm "
                                  "WHERE Company = ? AND Active = 1 ORDER BY RecNo"),
                   {Session.CompanyCode});
    while (arms.next())
        box->addItem(arms.value(1).toString(), arms.value(0));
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
        if (fSqlValue(QStringLiteral("SELECT EXISTS (SELECT 1 FROM Main.Tbl_RightTwins t WHERE t.RightNo = ? "
                                     "AND t.DocumentKind IS NOT NULL AND Main.Fun_HasRight(t.Twin))::int"),
                      {right}) == QLatin1String("1"))
            return false;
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
