#include "costing/Unit_Clr_ConfirmPriceCellar.h"

#include "chart/Unit_Acc_SelectFormal.h"
#include "costing/Unit_Clr_CalculationPrice.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "forms/Unit_Messages.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
QTableWidget *fGrid(QWidget *parent, const QString &name, const QStringList &columns)
{
    auto *grid = new QTableWidget(0, int(columns.size()), parent);
    grid->setObjectName(name);
    grid->setHorizontalHeaderLabels(columns);
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return grid;
}

QTableWidgetItem *fTick(bool ticked)
{
    auto *item = new QTableWidgetItem;
    item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    item->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
    return item;
}

// The links that tick or untick everything: flat buttons, in the link colour.
QPushButton *fLink(QWidget *parent, const QString &name, const QString &text)
{
    auto *link = new QPushButton(text, parent);
    link->setObjectName(name);
    link->setFlat(true);
    link->setCursor(Qt::PointingHandCursor);
    link->setStyleSheet(QStringLiteral("color: blue; text-decoration: underline"));
    return link;
}
} // namespace

TForm_Clr_ConfirmPriceCellar::TForm_Clr_ConfirmPriceCellar(QWidget *parent)
    : TForm_Clr_ConfirmPriceCellar(parent, false)
{
}

TForm_Clr_ConfirmPriceCellar::TForm_Clr_ConfirmPriceCellar(QWidget *parent, bool products)
    : QDialog(parent), vProducts(products)
{
    setObjectName(vProducts ? QStringLiteral("Form_Clr_ProductPriceCellar")
                            : QStringLiteral("Form_Clr_ConfirmPriceCellar"));
    setWindowTitle(QStringLiteral("قيمت گذاري"));
    setLayoutDirection(Qt::RightToLeft);
    auto *layout = new QVBoxLayout(this);
    auto *head = new QHBoxLayout;
    head->addWidget(new QLabel(QStringLiteral("تاريخ اجرا :"), this));
    MyEdit_Date = new QLineEdit(this);
    MyEdit_Date->setObjectName(QStringLiteral("MyEdit_Date"));
    MyEdit_Date->setInputMask(QStringLiteral("9999/99/99"));
    MyEdit_Date->setLayoutDirection(Qt::LeftToRight);
    MyEdit_Date->setMaximumWidth(110);
    head->addWidget(MyEdit_Date);
    Label_SelectAll = fLink(this, QStringLiteral("Label_SelectAll"), QStringLiteral("انتخاب همه انبارها"));
    Label_DeSelectAll =
        fLink(this, QStringLiteral("Label_DeSelectAll"), QStringLiteral("عدم انتخاب همه انبارها"));
    head->addWidget(Label_SelectAll);
    head->addWidget(Label_DeSelectAll);
    head->addStretch();
    Button_Cancel = new QPushButton(QStringLiteral("برگشت از قيمت گذاري"), this);
    Button_Cancel->setObjectName(QStringLiteral("Button_Cancel"));
    Button_Confirm = new QPushButton(QStringLiteral("قيمت گذاري اسناد انتخابي"), this);
    Button_Confirm->setObjectName(QStringLiteral("Button_Confirm"));
    Button_Round = new QPushButton(QStringLiteral("اصلاح روندينگ"), this);
    Button_Round->setObjectName(QStringLiteral("Button_Round"));
    head->addWidget(Button_Cancel);
    head->addWidget(Button_Confirm);
    head->addWidget(Button_Round);
    layout->addLayout(head);
    if (vProducts) {
        // No rounding for product receipts; the station instead.
        Button_Round->hide();
        auto *station = new QHBoxLayout;
        station->addWidget(new QLabel(QStringLiteral("ايستگاه:"), this));
        MyEdit_CodeStation = new QLineEdit(this);
        MyEdit_CodeStation->setObjectName(QStringLiteral("MyEdit_CodeStation"));
        MyEdit_CodeStation->setReadOnly(true);
        MyEdit_CodeStation->setMaximumWidth(110);
        btnSelectCostCenter1 = new QPushButton(QStringLiteral("..."), this);
        btnSelectCostCenter1->setObjectName(QStringLiteral("btnSelectCostCenter1"));
        btnSelectCostCenter1->setFixedWidth(40);
        MyEdit_NameCostCenter = new QLineEdit(this);
        MyEdit_NameCostCenter->setObjectName(QStringLiteral("MyEdit_NameCostCenter"));
        MyEdit_NameCostCenter->setReadOnly(true);
        MyEdit_NameCostCenter->setMaximumWidth(260);
        station->addWidget(MyEdit_CodeStation);
        station->addWidget(btnSelectCostCenter1);
        station->addWidget(MyEdit_NameCostCenter);
        station->addStretch();
        layout->addLayout(station);
        connect(btnSelectCostCenter1, &QPushButton::clicked, this,
                &TForm_Clr_ConfirmPriceCellar::AclSelectCostCenterExecute);
    }
    auto *grids = new QHBoxLayout;
    auto *cellars = new QVBoxLayout;
    cellars->addWidget(new QLabel(QStringLiteral("لــيـسـت انــــبـارهـا"), this));
    MyDBGrid_Cellar = fGrid(this, QStringLiteral("MyDBGrid_Cellar"),
                            {QStringLiteral("انتخاب"), QStringLiteral("کد"), QStringLiteral("عنوان")});
    cellars->addWidget(MyDBGrid_Cellar);
    auto *items = new QVBoxLayout;
    items->addWidget(new QLabel(QStringLiteral("لــيــســــت کـــــالاهــا"), this));
    MyDBGrid_ListDocument =
        fGrid(this, QStringLiteral("MyDBGrid_ListDocument"),
              {QStringLiteral("انتخاب"), QStringLiteral("نوع موجودی"), QStringLiteral("کد کالا"),
               QStringLiteral("عنوان کالا"), QStringLiteral("آخرين سند"), QStringLiteral("آخرين قيمت گذاري"),
               QStringLiteral("شماره فني")});
    items->addWidget(MyDBGrid_ListDocument);
    // The ticks and codes narrow, so that the warehouse's name shows without scrolling.
    MyDBGrid_Cellar->setColumnWidth(0, 50);
    MyDBGrid_Cellar->setColumnWidth(1, 60);
    MyDBGrid_ListDocument->setColumnWidth(0, 50);
    grids->addLayout(cellars, 1);
    grids->addLayout(items, 3);
    layout->addLayout(grids);
    resize(1000, 560);

    connect(MyDBGrid_Cellar, &QTableWidget::currentCellChanged, this, [this] { pShowItems(); });
    connect(MyDBGrid_Cellar, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *item) {
        if (!vFilling && item->column() == 0) pCellarTicked(item->row());
    });
    connect(MyDBGrid_ListDocument, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *item) {
        if (!vFilling && item->column() == 0) pItemTicked(item->row());
    });
    connect(Label_SelectAll, &QPushButton::clicked, this, [this] { pSelectAll(true); });
    connect(Label_DeSelectAll, &QPushButton::clicked, this, [this] { pSelectAll(false); });
    connect(Button_Confirm, &QPushButton::clicked, this, &TForm_Clr_ConfirmPriceCellar::AclConfirmExecute);
    connect(Button_Cancel, &QPushButton::clicked, this, &TForm_Clr_ConfirmPriceCellar::AclCancelExecute);
    connect(Button_Round, &QPushButton::clicked, this, &TForm_Clr_ConfirmPriceCellar::AclRoundExecute);
}

void TForm_Clr_ConfirmPriceCellar::pManagerForm(bool vParam)
{
    vActual = vParam;
    setWindowTitle(!vActual    ? QStringLiteral("قیمت گذاری استاندارد اسناد")
                   : vProducts ? QStringLiteral("قيمت گذاري رسید محصولات")
                               : QStringLiteral("قیمت گذاری واقعی اسناد"));
    // Today, or the fiscal year's end when today is later.
    const QString today = Session.TodaySolar;
    MyEdit_Date->setText(
        !Session.FiscalYearEnd.isEmpty() && today > Session.FiscalYearEnd ? Session.FiscalYearEnd : today);
    pLoadTable();
}

void TForm_Clr_ConfirmPriceCellar::pLoadTable()
{
    vItems = PricingData::fItems(Session.FiscalYearStart, !vActual, vProducts, vStation);
    vCellars = PricingData::fCellars(vItems);
    // A warehouse listed without items comes as a row of item 0.
    vItems.removeIf([](const PricingItem &item) { return item.RNObject == 0; });
    vFilling = true;
    MyDBGrid_Cellar->setRowCount(int(vCellars.size()));
    for (int i = 0; i < vCellars.size(); ++i) {
        MyDBGrid_Cellar->setItem(i, 0, fTick(false));
        MyDBGrid_Cellar->setItem(i, 1, new QTableWidgetItem(vCellars.at(i).CodeCellar));
        MyDBGrid_Cellar->setItem(i, 2, new QTableWidgetItem(vCellars.at(i).NameCellar));
    }
    vFilling = false;
    if (!vCellars.isEmpty()) MyDBGrid_Cellar->setCurrentCell(0, 1);
    pShowItems();
}

void TForm_Clr_ConfirmPriceCellar::pShowItems()
{
    const int row = MyDBGrid_Cellar->currentRow();
    const int cellar = row >= 0 && row < vCellars.size() ? vCellars.at(row).RNCellar : 0;
    vFilling = true;
    MyDBGrid_ListDocument->setRowCount(0);
    for (int i = 0; i < vItems.size(); ++i) {
        const PricingItem &item = vItems.at(i);
        if (item.RNCellar != cellar) continue;
        const int r = MyDBGrid_ListDocument->rowCount();
        MyDBGrid_ListDocument->insertRow(r);
        QTableWidgetItem *tick = fTick(item.Election);
        tick->setData(Qt::UserRole, i);
        MyDBGrid_ListDocument->setItem(r, 0, tick);
        const QStringList texts{item.NameKind,    item.CodeObject, item.NameObject,
                                item.EndDocument, item.EndConfirm, item.TechnicalSpecs};
        for (int c = 0; c < texts.size(); ++c)
            MyDBGrid_ListDocument->setItem(r, c + 1, new QTableWidgetItem(texts.at(c)));
    }
    vFilling = false;
}

void TForm_Clr_ConfirmPriceCellar::pSetStation(int recNo, const QString &code, const QString &name)
{
    vStation = recNo;
    MyEdit_CodeStation->setText(code);
    MyEdit_NameCostCenter->setText(name);
    pLoadTable();
}

void TForm_Clr_ConfirmPriceCellar::AclSelectCostCenterExecute()
{
    TForm_Acc_SelectFormal picker(this);
    SelectFormalFilter filter;
    filter.kinds = {4};
    picker.pManageForm(QStringLiteral("Tbl_Acc_DefineCostCenter"), QStringLiteral("لیست مراکز مسئولیت"),
                       filter, false);
    if (picker.exec() == QDialog::Accepted && !picker.vCodeFormal.isEmpty())
        pSetStation(picker.vRNFormal.toInt(), picker.vCodeFormal, picker.vNameFormal);
    else
        pSetStation(0, QString(), QString());
}

void TForm_Clr_ConfirmPriceCellar::pCellarTicked(int row)
{
    const bool ticked = MyDBGrid_Cellar->item(row, 0)->checkState() == Qt::Checked;
    for (PricingItem &item : vItems)
        if (item.RNCellar == vCellars.at(row).RNCellar) item.Election = ticked;
    if (MyDBGrid_Cellar->currentRow() == row) pShowItems();
}

void TForm_Clr_ConfirmPriceCellar::pItemTicked(int row)
{
    QTableWidgetItem *tick = MyDBGrid_ListDocument->item(row, 0);
    PricingItem &item = vItems[tick->data(Qt::UserRole).toInt()];
    item.Election = tick->checkState() == Qt::Checked;
    bool any = false;
    for (const PricingItem &other : vItems)
        any = any || (other.RNCellar == item.RNCellar && other.Election);
    const int cellarRow = MyDBGrid_Cellar->currentRow();
    vFilling = true;
    if (cellarRow >= 0) MyDBGrid_Cellar->item(cellarRow, 0)->setCheckState(any ? Qt::Checked : Qt::Unchecked);
    vFilling = false;
}

void TForm_Clr_ConfirmPriceCellar::pSelectAll(bool select)
{
    const QString date = MyEdit_Date->text();
    for (PricingItem &item : vItems) {
        const QString confirmed = item.EndConfirm.isEmpty() ? Session.FiscalYearStart : item.EndConfirm;
        item.Election = select && item.EndDocument > confirmed && confirmed < date;
    }
    vFilling = true;
    for (int i = 0; i < vCellars.size(); ++i) {
        bool any = false;
        for (const PricingItem &item : vItems)
            any = any || (item.RNCellar == vCellars.at(i).RNCellar && item.Election);
        if (!select || any) MyDBGrid_Cellar->item(i, 0)->setCheckState(any ? Qt::Checked : Qt::Unchecked);
    }
    vFilling = false;
    pShowItems();
}

void TForm_Clr_ConfirmPriceCellar::pRun(PricingMode mode, const QString &caption, int right,
                                        const QString &actionText)
{
    if (fAccessDenied(actionText, right)) return;
    const QString date = MyEdit_Date->text();
    if (date.size() != 10 || date < Session.FiscalYearStart || date > Session.FiscalYearEnd) {
        pMsgInvalid(QStringLiteral("تاريخ اجرا"));
        return;
    }
    QList<PricingTask> tasks;
    for (const PricingItem &item : vItems)
        if (item.Election) tasks.append({item.RNCellar, item.RNObject, item.CodeObject, item.NameObject});
    if (tasks.isEmpty()) {
        pMsgSelect(QStringLiteral("کالا"));
        return;
    }
    ReturnFirst = mode == PricingMode::TakeBack && date == Session.FiscalYearStart &&
                  fMsgYesNo(QStringLiteral("اسناد ابتدای دوره نیز برگشت داده شود؟"), MsgDlgBtn::No) == mrYes;
    TForm_Clr_CalculationPrice run(this);
    run.pManagerForm(caption, date, vActual, mode, tasks, ReturnFirst);
    run.exec();
    pLoadTable();
}

void TForm_Clr_ConfirmPriceCellar::AclConfirmExecute()
{
    pRun(PricingMode::Price, Button_Confirm->text(), vActual ? 1271 : 1311, QStringLiteral("تایید"));
}

void TForm_Clr_ConfirmPriceCellar::AclCancelExecute()
{
    pRun(PricingMode::TakeBack, Button_Cancel->text(), vActual ? 1272 : 1312, QStringLiteral("لغو"));
}

void TForm_Clr_ConfirmPriceCellar::AclRoundExecute()
{
    pRun(PricingMode::Round, Button_Confirm->text(), vActual ? 1271 : 1311, QStringLiteral("تایید"));
}
