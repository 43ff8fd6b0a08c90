#include "core/Unit_Exr_ExchequerPurpose.h"

#include "controls/MyDBGrid.h"
#include "data/DataSet.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MultiList.h"
#include "forms/Unit_MyMsgDialog.h"

#include <QAction>
#include <QBoxLayout>
#include <QToolBar>

QToolBar *fExrPickActions(TFormBase &form, const std::function<void()> &onNew,
                          const std::function<void()> &onDelete)
{
    form.AclNew->setText(QStringLiteral("جديد"));
    form.AclNew->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Insert));
    form.AclDelete->setText(QStringLiteral("حذف"));
    form.AclDelete->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
    form.AclOk->setText(QStringLiteral("تاييد"));
    form.AclOk->setShortcut(Qt::Key_F2);
    form.AclExit->setText(QStringLiteral("خروج"));
    for (QAction *action : {form.AclNew, form.AclDelete, form.AclOk}) {
        QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
        action->setVisible(true);
    }
    QObject::connect(form.AclNew, &QAction::triggered, &form, onNew);
    QObject::connect(form.AclDelete, &QAction::triggered, &form, onDelete);
    QObject::connect(form.AclOk, &QAction::triggered, &form, &QDialog::accept);
    auto *toolBar = new QToolBar(&form);
    toolBar->setObjectName(QStringLiteral("ToolBar_Main"));
    toolBar->addActions({form.AclNew, form.AclDelete, form.AclOk, form.AclExit});
    return toolBar;
}

void pExrGridColumns(TMyDBGrid &grid, std::initializer_list<ExrGridColumn> columns)
{
    grid.SetReadOnly(true);
    for (const ExrGridColumn &c : columns) {
        TColumn *column = grid.Columns().Add();
        column->SetFieldName(QLatin1String(c.field));
        column->Title().SetCaption(QString::fromUtf8(c.title));
        if (c.amount) column->SetUseSaparator(true);
    }
}

void pExrRequestColumns(TForm_MultiList &list)
{
    list.ColumnClear();
    list.ColumnAdd(QStringLiteral("RequestNo"), QStringLiteral("شماره درخواست"), QStringLiteral("100"),
                   QStringLiteral("Int"), QStringLiteral("edDigit"), QStringLiteral("10"));
    list.ColumnAdd(QStringLiteral("RequestDate"), QStringLiteral("تاریخ درخواست"), QStringLiteral("100"),
                   QStringLiteral("Char"), QStringLiteral("edNone"), QStringLiteral("10"));
    list.ColumnAdd(QStringLiteral("RemainAmount"), QStringLiteral("مانده قابل پرداخت"), QStringLiteral("100"),
                   QStringLiteral("Int"), QStringLiteral("edDigit"), QStringLiteral("20"), {}, true);
    list.ColumnAdd(QStringLiteral("NameValuta"), QStringLiteral("عنوان ارز"), QStringLiteral("100"),
                   QStringLiteral("Char"), QStringLiteral("edNone"), QStringLiteral("30"));
    list.ColumnAdd(QStringLiteral("Recipient"), QStringLiteral("دریافت کننده"), QStringLiteral("145"),
                   QStringLiteral("Char"), QStringLiteral("edNone"), QStringLiteral("100"));
    list.ColumnAdd(QStringLiteral("Des"), QStringLiteral("شرح"), QStringLiteral("145"),
                   QStringLiteral("Char"), QStringLiteral("edNone"), QStringLiteral("100"));
    list.ConfigForm(700);
}

void pExrOpenRequestLines(TForm_MultiList &list, const QString &caption, const ExrRequestLines &lines,
                          bool multi)
{
    pExrRequestColumns(list);
    const SqlStatement source = fExrRequestLinesSource(lines);
    list.FormInit(source.sql, caption, fExrRequestLinesOrder(), source.values, multi, 0, 0, false);
}

TForm_Exr_ExchequerPurpose::TForm_Exr_ExchequerPurpose(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Exr_ExchequerPurpose"));
    setWindowTitle(QStringLiteral("انتخاب بابت جهت خزانه"));
    setLayoutDirection(Qt::RightToLeft);
    pBrowseOnly();

    ADO_Purpose = new DataSet(this);
    MyDBGrid_Purpose = new TMyDBGrid(this);
    MyDBGrid_Purpose->setObjectName(QStringLiteral("MyDBGrid_Purpose"));
    MyDBGrid_Purpose->SetDataSource(ADO_Purpose);
    pExrGridColumns(*MyDBGrid_Purpose, {{"AdvertNo", "شماره درخواست", false},
                                        {"RequestDate", "تاریخ درخواست", false},
                                        {"ConfirmedAmount", "مبلغ تایید شده", true},
                                        {"RemainAmount", "مانده قابل پرداخت", true},
                                        {"NameValuta", "عنوان ارز", false},
                                        {"Recipient", "دریافت کننده", false},
                                        {"Des", "شرح", false}});

    QToolBar *toolBar = fExrPickActions(
        *this, [this] { AclNewExecute(); }, [this] { AclDeleteExecute(); });
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addWidget(MyDBGrid_Purpose, 1);
    setDataSet(ADO_Purpose);
    resize(900, 420);
}

TForm_Exr_ExchequerPurpose::~TForm_Exr_ExchequerPurpose()
{
    setDataSet(nullptr);
}

void TForm_Exr_ExchequerPurpose::showEvent(QShowEvent *event)
{
    pReadList();
    TFormBase::showEvent(event);
}

void TForm_Exr_ExchequerPurpose::pReadList()
{
    ADO_Purpose->close();
    const SqlStatement picks = fExrPickedPurposes(vRefRecNo);
    ADO_Purpose->setSql(picks.sql, picks.values);
    try {
        ADO_Purpose->open();
    } catch (const SqlError &e) {
        pMsgServerRefusal(e);
    }
    AclNew->setEnabled(vStatusExr);
    AclOk->setEnabled(vStatusExr);
    AclDelete->setEnabled(vStatusExr && ADO_Purpose->isOpen() && !ADO_Purpose->isEmpty());
}

void TForm_Exr_ExchequerPurpose::AclNewExecute()
{
    if (!vStatusExr) return;
    TForm_MultiList list(this);
    pExrOpenRequestLines(list, QStringLiteral("لیست درخواست ها"),
                         {vRefRecNo,
                          vRefRecNo,
                          {},
                          vRNPersona,
                          vRNCompany,
                          vRNAccountBank,
                          vRNRecipientCash,
                          vRNCash,
                          vRNValuta},
                         true);
    fShowFormModal(list);
    const QList<int> chosen = list.fChosenRecNos();
    if (chosen.isEmpty()) return;
    try {
        for (int recNo : chosen) {
            list.ADO_MultiList->setRecNo(recNo);
            const QString recipient = list.ADO_MultiList->asString(QStringLiteral("RecipientCodeFormal"));
            // Every purpose of one payment is for one recipient.
            if (!ADO_Purpose->isEmpty() || recNo != chosen.first()) {
                const bool same = fExrPicksRecipient(vRefRecNo, recipient);
                if (!same) {
                    pMsgError(QStringLiteral("در خواستهای انتخابی باید برای یک شخص باشد."));
                    continue;
                }
            }
            pExrPickPurpose(vRefRecNo, list.ADO_MultiList->value(QStringLiteral("DId")));
        }
    } catch (const SqlError &e) {
        pMsgServerRefusal(e);
    }
    pReadList();
    ADO_Purpose->last();
}

void TForm_Exr_ExchequerPurpose::AclDeleteExecute()
{
    if (!vStatusExr || ADO_Purpose->isEmpty()) return;
    if (fMsgDelete() != mrYes) return;
    try {
        pExrDropPurpose(ADO_Purpose->value(QStringLiteral("AutoNumber")));
        pBalloonStatus(8);
    } catch (const SqlError &e) {
        pMsgServerRefusal(e);
    }
    pReadList();
}
