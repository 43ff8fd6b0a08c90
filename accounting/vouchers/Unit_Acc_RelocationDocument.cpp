#include "vouchers/Unit_Acc_RelocationDocument.h"

#include "controls/MyDBGrid.h"
#include "controls/Unit_UiHelpers.h"
#include "controls/Unit_WindowAction.h"
#include "data/Session.h"
#include "data/Unit_DataSetHelpers.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "session/Unit_Main_CheckGrid.h"
#include "vouchers/Unit_Acc_RelocationDocumentData.h"

#include <QAction>
#include <QBoxLayout>
#include <QHash>
#include <QToolBar>

TForm_Acc_RelocationDocument::TForm_Acc_RelocationDocument(QWidget *parent, const QString &listSql)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_Acc_RelocationDocument"));
    setWindowTitle(QStringLiteral("جابجايي اسناد"));
    setLayoutDirection(Qt::RightToLeft);

    const SqlStatement list = fAccRelocationList();
    ADO_ListHead.setSql(!listSql.isEmpty() ? listSql : list.sql, list.values);
    QList<QPair<QString, QString>> columns{
        {QStringLiteral("DocumentDate"), QStringLiteral("تاريخ")},
        {QStringLiteral("DocumentNo"), QStringLiteral("شماره سند")},
        {QStringLiteral("DaysNo"), QStringLiteral("شماره روزانه")},
        {QStringLiteral("AdvertNo"), QStringLiteral("شماره عطف")},
        {QStringLiteral("NameDocumentSpecies"), QStringLiteral("نوع سند")}};
    if (fAccCompanyHasBranches())
        columns.append({QStringLiteral("NameArmAccounting"), QStringLiteral("شعبه")});
    columns.append({{QStringLiteral("DocumentState"), QStringLiteral("وضعيت")},
                    {QStringLiteral("Tot"), QStringLiteral("جمع")}});
    try {
        ADO_ListHead.open();
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
    MyDBGrid_ListHead = fListGrid(&ADO_ListHead, columns, this);
    MyDBGrid_ListHead->setObjectName(QStringLiteral("MyDBGrid_ListHead"));

    AclUp = fWindowAction(this, "AclUp", QStringLiteral("انتقال به بالا"), {}, [this] { AclUpExecute(); });
    AclDown =
        fWindowAction(this, "AclDown", QStringLiteral("انتقال به پایین"), {}, [this] { AclDownExecute(); });
    AclFirst =
        fWindowAction(this, "AclFirst", QStringLiteral("سطر اول"), {}, [this] { ADO_ListHead.first(); });
    AclBack = fWindowAction(this, "AclBack", QStringLiteral("سطر قبل"), {}, [this] { ADO_ListHead.prior(); });
    AclNext = fWindowAction(this, "AclNext", QStringLiteral("سطر بعد"), {}, [this] { ADO_ListHead.next(); });
    AclLast = fWindowAction(this, "AclLast", QStringLiteral("سطر آخر"), {}, [this] { ADO_ListHead.last(); });
    AclHelp = fWindowAction(this, "AclHelp", QStringLiteral("راهنما"), Qt::Key_F1,
                            [] { pShowHelp(QStringLiteral("196557054"), QStringLiteral("Acc")); });
    AclExit = fWindowAction(this, "AclExit", QStringLiteral("خروج"), Qt::Key_Escape, [this] { close(); });
    connect(&ADO_ListHead, &DataSet::currentChanged, this, [this] { pNavigation(); });
    pNavigation();

    auto *order = new QToolBar(this);
    order->addActions({AclUp, AclDown});
    auto *toolBar = new QToolBar(this);
    toolBar->addActions({AclFirst, AclBack, AclNext, AclLast, AclHelp, AclExit});
    auto *bars = new QHBoxLayout;
    bars->addWidget(toolBar);
    bars->addWidget(order);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(bars);
    layout->addWidget(MyDBGrid_ListHead);
    resize(760, 480);
}

void TForm_Acc_RelocationDocument::pNavigation()
{
    pNavigationButtons(ADO_ListHead, AclFirst, AclBack, AclLast, AclNext);
    AclUp->setEnabled(!ADO_ListHead.isEmpty());
    AclDown->setEnabled(!ADO_ListHead.isEmpty());
}

void TForm_Acc_RelocationDocument::AclUpExecute()
{
    pMove(-1);
}

void TForm_Acc_RelocationDocument::AclDownExecute()
{
    pMove(1);
}

QHash<int, QString> TForm_Acc_RelocationDocument::fRelocation() const
{
    return fAccRelocationDates();
}

void TForm_Acc_RelocationDocument::fErrorChange(int sourceRecNo, int targetRecNo) const
{
    pAccSwapDaysNo(sourceRecNo, targetRecNo);
}

void TForm_Acc_RelocationDocument::pMove(int step)
{
    if (ADO_ListHead.isEmpty()) return;
    const int sourcePosition = ADO_ListHead.recNo();
    const int targetPosition = qBound(1, sourcePosition + step, ADO_ListHead.recordCount());
    const int sourceRecNo = ADO_ListHead.value(QStringLiteral("RecNo")).toInt();
    const int targetRecNo = ADO_ListHead.valueAt(targetPosition - 1, QStringLiteral("RecNo")).toInt();
    try {
        const QHash<int, QString> vouchers = fRelocation();
        if (!vouchers.contains(sourceRecNo)) {
            pMsgError(QStringLiteral("شماره سند مبدا نامعتبر می باشد."));
            return;
        }
        if (!vouchers.contains(targetRecNo)) {
            pMsgError(QStringLiteral("شماره سند مقصد نامعتبر می باشد."));
            return;
        }
        const QString sourceDate = vouchers.value(sourceRecNo);
        const QString targetDate = vouchers.value(targetRecNo);
        if (sourceDate != targetDate) {
            pMsgError(QStringLiteral("تاریخ سند مبدا \"") + sourceDate +
                      QStringLiteral("\" و تاریخ سند مقصد \"") + targetDate + QStringLiteral("\" می باشد."));
            return;
        }
        if (sourceRecNo != targetRecNo) fErrorChange(sourceRecNo, targetRecNo);
        pReOpenDataSet(ADO_ListHead, QStringLiteral("RecNo"));
    } catch (const SqlError &e) {
        pMsgSqlError(e);
        return;
    }
    // In a list ordered by daily number the moved voucher now stands on its neighbour's place.
    ADO_ListHead.setRecNo(targetPosition);
}
