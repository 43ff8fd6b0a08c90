#include "master/Unit_Sal_ProcessPriority.h"

#include "forms/Unit_Messages.h"
#include "master/Unit_Sal_DefineProcessData.h"

#include <QAction>
#include <QBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolBar>

namespace {
constexpr int FormRole = Qt::UserRole + 1;
constexpr int InvoiceRole = Qt::UserRole + 2;

QStandardItem *fCheckItem(bool on, bool editable)
{
    auto *item = new QStandardItem;
    item->setCheckable(true);
    item->setEditable(false);
    item->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    if (!editable) item->setFlags(item->flags() & ~Qt::ItemIsUserCheckable & ~Qt::ItemIsEnabled);
    return item;
}
} // namespace

TForm_Sal_ProcessPriority::TForm_Sal_ProcessPriority(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Sal_ProcessPriority"));
    setWindowTitle(QStringLiteral("عمليات فرآيند"));
    setLayoutDirection(Qt::RightToLeft);
    pNoQuestionOnLeaving();
    for (QAction *edit :
         {AclNew, AclEdit, AclDelete, AclUndo, AclFirst, AclBack, AclNext, AclLast, AclPrinting})
        edit->setVisible(false);
    AclOk->setEnabled(true);
    AclOk->setToolTip(QStringLiteral("تاييد"));
    AclOrderUp = fAddAction("AclOrderUp", QStringLiteral("انتقال به بالا"), [this] { pPriority(-1); });
    AclOrderDown = fAddAction("AclOrderDown", QStringLiteral("انتقال به پايين"), [this] { pPriority(1); });
    auto *toolBar = new QToolBar(this);
    toolBar->addActions({AclOk, AclOrderUp, AclOrderDown, AclExit});
    Label_Process = new QLabel(this);
    ADO_Process = new QStandardItemModel(0, 5, this);
    ADO_Process->setHorizontalHeaderLabels({QStringLiteral("اولويت"), QStringLiteral("عنوان فرم"),
                                            QStringLiteral("تاييد"), QStringLiteral("ابطال"),
                                            QStringLiteral("خاتمه")});
    MyDBGrid_Priority = new QTableView(this);
    MyDBGrid_Priority->setModel(ADO_Process);
    MyDBGrid_Priority->setSelectionBehavior(QAbstractItemView::SelectRows);
    MyDBGrid_Priority->setSelectionMode(QAbstractItemView::SingleSelection);
    MyDBGrid_Priority->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MyDBGrid_Priority->horizontalHeader()->setSectionResizeMode(ColForm, QHeaderView::Stretch);
    MyDBGrid_Priority->verticalHeader()->hide();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addWidget(Label_Process);
    layout->addWidget(MyDBGrid_Priority);
    resize(520, 380);
}

void TForm_Sal_ProcessPriority::pManageForm(int process, const QString &title)
{
    vProcess = process;
    Label_Process->setText(QStringLiteral("عنوان فرآيند : ") + title);
    try {
        vReadOnly = fSalProcessUse(process) == 1;
    } catch (const SqlError &) {
        vReadOnly = false; // the steps' save asks the server again and refuses a process in use
    }
    CADO_Process();
    AclOk->setEnabled(!vReadOnly);
    AclOrderUp->setEnabled(!vReadOnly);
    AclOrderDown->setEnabled(!vReadOnly);
}

void TForm_Sal_ProcessPriority::CADO_Process()
{
    ADO_Process->removeRows(0, ADO_Process->rowCount());
    const SalProcessSteps read = fSalProcessSteps(vProcess);
    vVersion = read.version;
    for (const SalProcessStep &step : read.steps) {
        auto *priority = new QStandardItem;
        priority->setEditable(false);
        auto *form = new QStandardItem(step.title);
        form->setEditable(false);
        form->setData(step.form, FormRole);
        form->setData(step.invoice, InvoiceRole);
        ADO_Process->appendRow({priority, form, fCheckItem(step.conf, !vReadOnly), fCheckItem(step.cancel, !vReadOnly),
                                fCheckItem(!step.invoice && step.finish, !vReadOnly && !step.invoice)});
    }
    pSetPriority();
    if (ADO_Process->rowCount() > 0) pSelectStep(0);
}

void TForm_Sal_ProcessPriority::pSetPriority()
{
    for (int row = 0; row < ADO_Process->rowCount(); ++row)
        ADO_Process->item(row, ColPriority)->setText(QString::number(row + 1));
}

void TForm_Sal_ProcessPriority::pPriority(int direction)
{
    if (vReadOnly) return;
    const int row = MyDBGrid_Priority->currentIndex().row();
    const int other = row + direction;
    if (row < 0 || other < 0 || other >= ADO_Process->rowCount()) return;
    ADO_Process->insertRow(other, ADO_Process->takeRow(row));
    pSetPriority();
    pSelectStep(other);
}

void TForm_Sal_ProcessPriority::pSelectStep(int row)
{
    // Through the selection model: selectRow of a right-to-left view can leave no current row, and the
    // next press would then move nothing.
    MyDBGrid_Priority->selectionModel()->setCurrentIndex(
        ADO_Process->index(row, ColForm), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

QStringList TForm_Sal_ProcessPriority::fSteps() const
{
    QStringList steps;
    for (int row = 0; row < ADO_Process->rowCount(); ++row) {
        QStringList step{ADO_Process->item(row, ColForm)->data(FormRole).toString()};
        for (int column : {ColConf, ColCancel, ColFinish})
            step << QString::number(ADO_Process->item(row, column)->checkState() == Qt::Checked ? 1 : 0);
        steps << step.join(u':');
    }
    return steps;
}

void TForm_Sal_ProcessPriority::AclOkExecute()
{
    if (vReadOnly) return;
    QList<int> forms, conf, cancel, finish;
    for (int row = 0; row < ADO_Process->rowCount(); ++row) {
        const int form = ADO_Process->item(row, ColForm)->data(FormRole).toInt();
        forms << form;
        if (ADO_Process->item(row, ColConf)->checkState() == Qt::Checked) conf << form;
        if (ADO_Process->item(row, ColCancel)->checkState() == Qt::Checked) cancel << form;
        if (ADO_Process->item(row, ColFinish)->checkState() == Qt::Checked) finish << form;
    }
    if (!fInTransaction([&] {
            pSalSaveProcessSteps(vProcess, forms, conf, cancel, finish, vVersion);
        }))
        return;
    pBalloonStatus(1);
    accept();
}
