#include "stocktaking/Unit_Clr_BarcodeList.h"

#include "controls/MyDBGrid.h"
#include "controls/MyDBGridColumns.h"
#include "data/DataSet.h"
#include "data/Unit_DataSetHelpers.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "stocktaking/Unit_Clr_BarcodeListData.h"
#include "text/Unit_Numbers.h"

#include <QAbstractItemDelegate>
#include <QAction>
#include <QBoxLayout>
#include <QToolBar>

void pCommitGridEditor(QAbstractItemView *grid)
{
    QWidget *editor = grid->indexWidget(grid->currentIndex());
    if (!editor) return;
    Q_EMIT grid->itemDelegate()->commitData(editor);
    Q_EMIT grid->itemDelegate()->closeEditor(editor, QAbstractItemDelegate::NoHint);
}

TForm_BarcodeList::TForm_BarcodeList(QWidget *owner) : TForm_MultiList(owner)
{
    setObjectName(QStringLiteral("Form_BarcodeList"));
    setWindowTitle(QStringLiteral("ليست بارکد"));
    resize(770, 500);
    // Edits stay in the list until confirmed; the record is then written by its key (AclPostExecute).
    ADO_MultiList->setCachedUpdates(true);
    ADO_MultiList->setFetchMode(DataSet::FetchMode::Whole);
    const auto action = [this](const char *name, const QString &caption, void (TForm_BarcodeList::*run)()) {
        auto *a = new QAction(caption, this);
        a->setObjectName(QString::fromLatin1(name));
        a->setToolTip(caption);
        connect(a, &QAction::triggered, this, [this, run] {
            try {
                (this->*run)();
            } catch (const SqlError &e) {
                pMsgSqlError(e);
                pReOpenDataSet(*ADO_MultiList, QStringLiteral("ID"));
            }
        });
        return a;
    };
    AclRefresh = action("AclRefresh", QStringLiteral("بروزرسانی"), &TForm_BarcodeList::AclRefreshExecute);
    AclEdit = action("AclEdit", QStringLiteral("ویرایش"), &TForm_BarcodeList::AclEditExecute);
    AclPost = action("AclPost", QStringLiteral("تایید"), &TForm_BarcodeList::AclPostExecute);
    AclDelete = action("AclDelete", QStringLiteral("حذف"), &TForm_BarcodeList::AclDeleteExecute);
    AclPost->setEnabled(false);
    for (const auto &[move, hint] : {std::pair{AclFirst, "اولین رکورد"}, std::pair{AclBack, "رکورد قبلی"},
                                     std::pair{AclNext, "رکورد بعدی"}, std::pair{AclLast, "آخرین رکورد"}})
        move->setToolTip(QString::fromUtf8(hint));
    auto *bar = new QToolBar(this);
    bar->addActions({AclRefresh, AclEdit, AclPost, AclDelete});
    static_cast<QBoxLayout *>(layout())->insertWidget(1, bar);

    ColumnClear();
    ColumnAdd(QStringLiteral("CodeObject"), QStringLiteral("کد کالا"), QStringLiteral("95"),
              QStringLiteral("Char"), QStringLiteral("edNone"), QStringLiteral("100"));
    ColumnAdd(QStringLiteral("NameObject"), QStringLiteral("نام کالا"), QStringLiteral("200"),
              QStringLiteral("Char"), QStringLiteral("edNone"), QStringLiteral("2000"));
    ColumnAdd(QStringLiteral("Barcode"), QStringLiteral("بارکد"), QStringLiteral("110"),
              QStringLiteral("Char"), QStringLiteral("edNone"), QStringLiteral("100"));
    ColumnAdd(QStringLiteral("Amount"), QStringLiteral("تعداد"), QStringLiteral("60"), QStringLiteral("Int"),
              QStringLiteral("edNone"), QStringLiteral("19"), {}, true);
    ColumnAdd(QStringLiteral("DateFarsi"), QStringLiteral("تاریخ شمسی"), QStringLiteral("120"),
              QStringLiteral("Char"), QStringLiteral("edNone"), QStringLiteral("20"));
    ColumnAdd(QStringLiteral("InsertDate"), QStringLiteral("تاریخ و ساعت"), QStringLiteral("130"),
              QStringLiteral("Char"), QStringLiteral("edNone"), QStringLiteral("30"));
}

void TForm_BarcodeList::AclRefreshExecute()
{
    if (!ADO_MultiList->isOpen()) return;
    ADO_MultiList->cancel();
    pSetEditing(false);
    pReOpenDataSet(*ADO_MultiList, QStringLiteral("Barcode"));
}

void TForm_BarcodeList::pSetEditing(bool editing)
{
    if (editing == AclPost->isEnabled()) return;
    // Editing takes single rows; the marking of several comes back after it.
    TDBGridOptions options = MyDBGrid_ListMulti->Options();
    if (editing) {
        vMultiSelect = options.testFlag(dgMultiSelect);
        options = (options & ~TDBGridOptions(dgMultiSelect)) | dgEditing;
    } else {
        options &= ~TDBGridOptions(dgEditing);
        if (vMultiSelect) options |= dgMultiSelect;
    }
    MyDBGrid_ListMulti->SetOptions(options);
    MyDBGrid_ListMulti->SetReadOnly(!editing);
    for (int i = 0; i < MyDBGrid_ListMulti->Columns().Count(); ++i) {
        TColumn *column = MyDBGrid_ListMulti->Columns().Items(i);
        column->SetReadOnly(!editing || (column->FieldName() != QLatin1String("Barcode") &&
                                         column->FieldName() != QLatin1String("Amount")));
    }
    AclEdit->setEnabled(!editing);
    AclPost->setEnabled(editing);
    AclDelete->setEnabled(!editing);
    AclOk->setEnabled(!editing);
}

void TForm_BarcodeList::AclEditExecute()
{
    if (!ADO_MultiList->isOpen() || ADO_MultiList->isEmpty()) return;
    pSetEditing(true);
    ADO_MultiList->edit();
    MyDBGrid_ListMulti->setFocus();
}

void TForm_BarcodeList::AclPostExecute()
{
    if (!ADO_MultiList->isOpen()) return;
    pCommitGridEditor(MyDBGrid_ListMulti);
    if (ADO_MultiList->state() != DataSet::State::Browse) ADO_MultiList->post();
    const QString barcode = ADO_MultiList->asString(QStringLiteral("Barcode")).trimmed();
    const QString amount = DeleteComma(ADO_MultiList->asString(QStringLiteral("Amount"))).trimmed();
    bool number = false;
    amount.toDouble(&number);
    if (barcode.isEmpty()) {
        pMsgEnter(QStringLiteral("بارکد"));
        return;
    }
    if (!number) {
        pMsgInvalid(QStringLiteral("تعداد"));
        return;
    }
    const bool written = fClrCorrectScan(ADO_MultiList->value(QStringLiteral("ID")), barcode, amount);
    pSetEditing(false);
    pReOpenDataSet(*ADO_MultiList, QStringLiteral("ID"));
    if (!written) pMsgError(QStringLiteral("رکورد بارکدخوان یافت نشد."));
}

void TForm_BarcodeList::AclDeleteExecute()
{
    if (!ADO_MultiList->isOpen() || ADO_MultiList->isEmpty()) return;
    pClrDeleteScan(ADO_MultiList->value(QStringLiteral("ID")));
    ADO_MultiList->deleteRecord();
}
