#include "vouchers/Unit_Acc_TransferDocument.h"

#include "data/Unit_Sql.h"
#include "forms/Unit_FileDialogs.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

TForm_Acc_TransferDocument::TForm_Acc_TransferDocument(QWidget *parent, const QList<int> &recNos,
                                                       TransferLedger ledger)
    : TFormBase(parent), m_recNos(recNos), m_ledger(ledger), m_files(fEmptyTransferFiles(ledger))
{
    setLayoutDirection(Qt::RightToLeft);
    setWindowTitle(QStringLiteral("انتقال اطلاعات"));
    PageControl = new QTabWidget(this);

    auto *create = new QWidget(PageControl);
    auto *exportBar = new QToolBar(create);
    QAction *exportAction = exportBar->addAction(QStringLiteral("آدرس ايجاد فايل"));
    connect(exportAction, &QAction::triggered, this, [this] { AclExportExecute(); });
    TreeView_Create = new QTreeWidget(create);
    TreeView_Create->setHeaderHidden(true);
    auto *createLayout = new QVBoxLayout(create);
    createLayout->addWidget(exportBar);
    createLayout->addWidget(TreeView_Create, 1);
    PageControl->addTab(create, QStringLiteral("ايجاد فايل"));

    auto *receipt = new QWidget(PageControl);
    auto *importBar = new QToolBar(receipt);
    QAction *importAction = importBar->addAction(QStringLiteral("مسير فايلها"));
    connect(importAction, &QAction::triggered, this, [this] { AclImportExecute(); });
    btnRun = new QPushButton(QStringLiteral("انتقال "), receipt);
    btnRun->setVisible(false);
    connect(btnRun, &QPushButton::clicked, this, &TForm_Acc_TransferDocument::btnRunClick);
    importBar->addWidget(btnRun);
    m_list = new QStandardItemModel(0, 5, this);
    m_list->setHorizontalHeaderLabels({QStringLiteral("داراي سابقه"), QStringLiteral("شماره سند"),
                                       QStringLiteral("شماره عطف"), QStringLiteral("سال مالي"),
                                       QStringLiteral("جمع")});
    MyDBGrid_Reciept = new QTableView(receipt);
    MyDBGrid_Reciept->setModel(m_list);
    MyDBGrid_Reciept->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MyDBGrid_Reciept->setSelectionBehavior(QAbstractItemView::SelectRows);
    MyDBGrid_Reciept->setSelectionMode(QAbstractItemView::ExtendedSelection);
    MyDBGrid_Reciept->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    TreeView_Receipt = new QTreeWidget(receipt);
    TreeView_Receipt->setHeaderHidden(true);
    auto *receiptLayout = new QVBoxLayout(receipt);
    receiptLayout->addWidget(importBar);
    receiptLayout->addWidget(MyDBGrid_Reciept, 2);
    receiptLayout->addWidget(TreeView_Receipt, 1);
    PageControl->addTab(receipt, QStringLiteral("دريافت فايل"));

    Gauge_Transfer = new QProgressBar(this);
    Gauge_Transfer->setValue(0);
    StaticText_Message = new QLabel(this);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(PageControl, 1);
    layout->addWidget(StaticText_Message);
    layout->addWidget(Gauge_Transfer);
    resize(640, 480);
}

void TForm_Acc_TransferDocument::pAddMsg(QTreeWidget *tree, const QString &text)
{
    tree->addTopLevelItem(new QTreeWidgetItem(QStringList{text}));
    Gauge_Transfer->setValue(Gauge_Transfer->value() + 1);
}

void TForm_Acc_TransferDocument::AclExportExecute(const QString &given)
{
    QString folder = given;
    if (folder.isEmpty()) {
        const QString path = fSaveFileDialog(
            this, QStringLiteral("مسیر ایجاد فایل های انتقالی"),
            FileFilter::fEntry(QStringLiteral("Transfer Files (Head.cds, Detail.cds, Formal.cds)"),
                               QStringLiteral("*.cds")),
            QStringLiteral("Transfer"));
        if (path.isEmpty()) return;
        folder = QFileInfo(path).absolutePath();
    }
    TreeView_Create->clear();
    QStringList log;
    const QString error = fWriteTransferFiles(folder, m_recNos, &log, m_ledger);
    if (!error.isEmpty()) {
        pMsgError(error);
        return;
    }
    Gauge_Transfer->setMaximum(int(log.size()));
    Gauge_Transfer->setValue(0);
    for (const QString &line : std::as_const(log))
        pAddMsg(TreeView_Create, line);
    Gauge_Transfer->setValue(0);
    pMsgInfo(QStringLiteral("فایل با موفقیت ایجاد شد."));
}

void TForm_Acc_TransferDocument::AclImportExecute(const QString &given)
{
    QString folder = given;
    if (folder.isEmpty()) {
        const QString path = fOpenFileDialog(
            this, QStringLiteral("مسير فايلها"),
            FileFilter::fEntry(QStringLiteral("Head.cds"), QStringLiteral("*.cds")), TransferHeadFile);
        if (path.isEmpty()) return;
        folder = QFileInfo(path).absolutePath();
    }
    m_ready = false;
    btnRun->setVisible(false);
    m_list->removeRows(0, m_list->rowCount());
    const QString error = fReadTransferFiles(folder, m_files, m_ledger);
    if (!error.isEmpty()) {
        pMsgError(error);
        return;
    }
    pShowList();
    m_ready = true;
    btnRun->setVisible(true);
}

void TForm_Acc_TransferDocument::pShowList()
{
    const TransferTable &head = m_files.Head;
    for (const QVariantList &h : head.rows) {
        const int key = fTransferIntAt(head, h, "RecNo");
        QList<QStandardItem *> row;
        row << new QStandardItem(fTransferExists(m_files, key) ? QStringLiteral("بلی")
                                                               : QStringLiteral("خیر"))
            << new QStandardItem(fTransferAt(head, h, "DocumentNo"))
            << new QStandardItem(fTransferAt(head, h, "AdvertNo"))
            << new QStandardItem(fTransferAt(head, h, "FiscalYear"))
            << new QStandardItem(fTransferAt(head, h, "Tot"));
        row.first()->setData(key, Qt::UserRole);
        m_list->appendRow(row);
    }
}

void TForm_Acc_TransferDocument::btnRunClick()
{
    if (!m_ready) return;
    bool before = false;
    for (int r = 0; r < m_list->rowCount(); ++r)
        before = before || m_list->item(r, 0)->text() == QStringLiteral("بلی");
    if (before && fMsgYesNo(QStringLiteral("تعدادی از این اسناد قبلا ارسال شده اند") + u'\r' +
                            QStringLiteral("    ") + QStringLiteral("آیا ادامه میدهید؟")) != mrYes)
        return;
    // One reading serves one transfer.
    m_ready = false;
    btnRun->setVisible(false);
    TreeView_Receipt->clear();
    QList<int> chosen;
    for (const QModelIndex &index : MyDBGrid_Reciept->selectionModel()->selectedRows())
        chosen << m_list->item(index.row(), 0)->data(Qt::UserRole).toInt();
    Gauge_Transfer->setMaximum(chosen.isEmpty() ? m_list->rowCount() : int(chosen.size()));
    Gauge_Transfer->setValue(0);
    TransferOutcome outcome;
    try {
        outcome = fReceiveTransfer(m_files, chosen);
    } catch (const SqlError &e) {
        pMsgSqlError(e.text);
        return;
    }
    m_received = outcome.Vouchers > 0 || m_received;
    for (const QString &line : std::as_const(outcome.Log))
        pAddMsg(TreeView_Receipt, line);
    for (const QString &line : std::as_const(outcome.NotTaken))
        pAddMsg(TreeView_Receipt, line);
    Gauge_Transfer->setValue(0);
    StaticText_Message->clear();
    if (outcome.NotTaken.isEmpty())
        pMsgInfo(QStringLiteral("دریافت اطلاعات با موفقیت انجام شد."));
    else
        pMsgError(QStringLiteral("تعدادی از اطلاعات دریافت نشد:") + u'\n' + outcome.NotTaken.join(u'\n'));
}
