#include "weighbridge/Unit_Clr_SelectBascule.h"

#include "data/Unit_Sql.h"
#include "forms/Unit_Messages.h"
#include "text/Unit_Numbers.h"
#include "weighbridge/Unit_Clr_DefineBasculeData.h"

#include <QAction>
#include <QBoxLayout>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QTableView>
#include <QToolBar>

namespace {
enum Column
{
    ColName,
    ColPort,
    ColQty
};
constexpr int RecNoRole = Qt::UserRole + 1;
constexpr int UnitRole = Qt::UserRole + 2;
} // namespace

TForm_Clr_SelectBascule::TForm_Clr_SelectBascule(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Clr_SelectBascule"));
    setWindowTitle(QStringLiteral("انتخاب باسکول"));
    setLayoutDirection(Qt::RightToLeft);
    pNoQuestionOnLeaving();
    for (QAction *edit : {AclNew, AclEdit, AclDelete, AclUndo, AclFirst, AclBack, AclNext, AclLast})
        edit->setVisible(false);
    AclOk->setEnabled(true);
    AclOk->setToolTip(QStringLiteral("تاييد"));
    AclClear = fAddAction("AclClear", QStringLiteral("پاک کردن اطلاعات"), [this] { pClearReadings(); });
    auto *toolBar = new QToolBar(this);
    toolBar->addActions({AclOk, AclClear, AclExit});

    ADO_Bascule = new QStandardItemModel(0, 3, this);
    ADO_Bascule->setHorizontalHeaderLabels(
        {QStringLiteral("عنوان باسکول"), QStringLiteral("پورت"), QStringLiteral("مقدار")});
    MyDBGrid_Bascule = new QTableView(this);
    MyDBGrid_Bascule->setModel(ADO_Bascule);
    MyDBGrid_Bascule->setSelectionBehavior(QAbstractItemView::SelectRows);
    MyDBGrid_Bascule->setSelectionMode(QAbstractItemView::SingleSelection);
    MyDBGrid_Bascule->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MyDBGrid_Bascule->horizontalHeader()->setStretchLastSection(true);
    connect(MyDBGrid_Bascule, &QTableView::clicked, this,
            [this](const QModelIndex &i) { pShowRow(i.row()); });

    MyEdit_BasculeName = new QLineEdit(this);
    MyEdit_BasculeName->setReadOnly(true);
    MyEdit_PortName = new QLineEdit(this);
    MyEdit_PortName->setReadOnly(true);
    MyEdit_Qty = new QLineEdit(this);
    QFont big = MyEdit_Qty->font();
    big.setPointSize(big.pointSize() * 2);
    MyEdit_Qty->setFont(big);
    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("عنوان باسکول :"), MyEdit_BasculeName);
    fields->addRow(QStringLiteral("پورت :"), MyEdit_PortName);
    fields->addRow(QStringLiteral("مقدار :"), MyEdit_Qty);
    StatusBar = new QStatusBar(this);
    StatusBar->setSizeGripEnabled(false);
    StatusBar->addWidget(new QLabel(StatusBar), 1);
    for (QLabel **panel : {&Panel_CTS, &Panel_DSR, &Panel_Ring, &Panel_RLSD}) {
        *panel = new QLabel(StatusBar);
        (*panel)->setMinimumWidth(70);
        StatusBar->addPermanentWidget(*panel);
    }
    pShowLines(0, std::nullopt);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addLayout(fields);
    layout->addWidget(MyDBGrid_Bascule);
    layout->addWidget(StatusBar);
    resize(520, 380);
}

void TForm_Clr_SelectBascule::showEvent(QShowEvent *event)
{
    TFormBase::showEvent(event);
    pOpenPorts();
}

void TForm_Clr_SelectBascule::pOpenPorts()
{
    QStringList refusals;
    for (const BasculeDefinition &d : fClrActiveBascules()) {
        TBasculeReader *reader = vReaders.value(d.RecNo);
        if (reader && reader->fReading()) continue;
        delete reader;
        reader = new TBasculeReader(d, this);
        vReaders.insert(d.RecNo, reader);
        connect(reader, &TBasculeReader::weightRead, this, &TForm_Clr_SelectBascule::pWeightRead);
        connect(reader, &TBasculeReader::failed, this,
                [](int, const QString &message) { pMsgError(message); });
        connect(reader, &TBasculeReader::modemLinesChanged, this,
                [this](int recNo, const BasculePort::ModemLines &lines) { pShowLines(recNo, lines); });
        connect(reader, &TBasculeReader::closed, this, [this](int recNo) {
            if (recNo == vLinesOf) pShowLines(0, std::nullopt);
        });
        if (!reader->fStart()) refusals << reader->fError();
    }
    if (!refusals.isEmpty()) pMsgError(refusals.join(u'\n'));
}

int TForm_Clr_SelectBascule::fRowOf(int recNo) const
{
    for (int row = 0; row < ADO_Bascule->rowCount(); ++row)
        if (ADO_Bascule->item(row, ColName)->data(RecNoRole).toInt() == recNo) return row;
    return -1;
}

void TForm_Clr_SelectBascule::pWeightRead(int recNo, const Money &weight)
{
    const TBasculeReader *reader = vReaders.value(recNo);
    if (!reader) return;
    const BasculeDefinition &d = reader->fDefinition();
    int row = fRowOf(recNo);
    if (row < 0) {
        row = ADO_Bascule->rowCount();
        ADO_Bascule->appendRow({new QStandardItem, new QStandardItem, new QStandardItem});
    }
    ADO_Bascule->item(row, ColName)->setText(d.BasculeName);
    ADO_Bascule->item(row, ColName)->setData(recNo, RecNoRole);
    ADO_Bascule->item(row, ColName)->setData(d.IndexUnit, UnitRole);
    ADO_Bascule->item(row, ColPort)->setText(d.PortName);
    ADO_Bascule->item(row, ColQty)->setText(fFormatThousands(weight));
    ADO_Bascule->item(row, ColQty)->setData(weight.toString(), Qt::UserRole);
    // The row the user was on stays; its boxes show the new weight when it is the one read.
    if (vShownRow < 0) vShownRow = 0;
    if (vShownRow == row || vShownRow == 0) pShowRow(vShownRow);
}

void TForm_Clr_SelectBascule::pShowLines(int recNo, const std::optional<BasculePort::ModemLines> &lines)
{
    vLinesOf = recNo;
    const auto text = [&](const char *line, bool on) -> QString {
        return QLatin1String(line) +
               (lines ? (on ? QStringLiteral(" On") : QStringLiteral(" Off")) : QString());
    };
    Panel_CTS->setText(text("CTS:", lines && lines->CTS));
    Panel_DSR->setText(text("DSR:", lines && lines->DSR));
    Panel_Ring->setText(text("Ring:", lines && lines->Ring));
    Panel_RLSD->setText(text("RLSD:", lines && lines->RLSD));
}

void TForm_Clr_SelectBascule::pShowRow(int row)
{
    vShownRow = row;
    if (row < 0 || row >= ADO_Bascule->rowCount()) {
        MyEdit_BasculeName->clear();
        MyEdit_PortName->clear();
        MyEdit_Qty->clear();
        return;
    }
    MyDBGrid_Bascule->selectRow(row);
    MyEdit_BasculeName->setText(ADO_Bascule->item(row, ColName)->text());
    MyEdit_PortName->setText(ADO_Bascule->item(row, ColPort)->text());
    MyEdit_Qty->setText(ADO_Bascule->item(row, ColQty)->text());
}

void TForm_Clr_SelectBascule::pClearReadings()
{
    ADO_Bascule->removeRows(0, ADO_Bascule->rowCount());
    vShownRow = -1;
    pShowRow(-1);
}

void TForm_Clr_SelectBascule::AclOkExecute()
{
    int unit = 100;
    if (vShownRow >= 0 && vShownRow < ADO_Bascule->rowCount() &&
        ADO_Bascule->item(vShownRow, ColName)->data(UnitRole).toInt() == 2)
        unit = fClrTonUnit();
    Q_EMIT weightAccepted(fStrToMoney(MyEdit_Qty->text()), unit);
    accept();
}
