#include "costing/Unit_Clr_ConfirmPriceCellar.h"

#include "chart/Unit_Acc_SelectFormal.h"
#include "controls/MyDBGrid.h"
#include "costing/Unit_Clr_CalculationPrice.h"
#include "costing/Unit_Clr_ConfirmPriceCellarData.h"
#include "costing/Unit_Clr_PriceData.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "documents/Unit_Clr_CellarDocumentsData.h"
#include "documents/Unit_Clr_ListDocuments.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MultiList.h"
#include "forms/Unit_MyMsgDialog.h"
#include "session/Unit_Main_CheckGrid.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>

namespace {
// The server's checks answer with this title when rows priced by hand are still without their price.
const QString UnpricedTitle = QStringLiteral("اسناد فاقد قيمت گذاري ");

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

// A list with its tick column first (the only one the user changes).
TMyDBGrid *fTickGrid(DataSet *dataSet, const QString &name, const QList<QPair<QString, QString>> &columns,
                     QWidget *parent)
{
    TMyDBGrid *grid = fListGrid(dataSet, columns, parent);
    grid->setObjectName(name);
    grid->SetOptions((grid->Options() & ~TDBGridOptions(dgRowSelect)) | dgEditing);
    grid->SetReadOnly(false);
    grid->SetShowFilterBar(false);
    for (int i = 0; i < grid->Columns().Count(); ++i)
        grid->Columns().Items(i)->SetReadOnly(i != 0);
    grid->Columns().Items(0)->SetUseCheckBox(true);
    grid->Columns().Items(0)->SetWidth(50);
    return grid;
}

TForm_Clr_ConfirmPriceCellar::TForm_Clr_ConfirmPriceCellar(QWidget *parent)
    : TForm_Clr_ConfirmPriceCellar(parent, false)
{
}

TForm_Clr_ConfirmPriceCellar::TForm_Clr_ConfirmPriceCellar(QWidget *parent, bool products, bool quantities)
    : QDialog(parent), vProducts(products), vQuantities(quantities)
{
    setObjectName(vQuantities ? QStringLiteral("Form_Clr_ConfirmValue")
                  : vProducts ? QStringLiteral("Form_Clr_ProductPriceCellar")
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
    Button_ListDocument = new QPushButton(QStringLiteral("نمايش همه اسناد "), this);
    Button_ListDocument->setObjectName(QStringLiteral("Button_ListDocument"));
    head->addWidget(Button_ListDocument);
    Button_Cancel = new QPushButton(QStringLiteral("برگشت از قيمت گذاري"), this);
    Button_Cancel->setObjectName(QStringLiteral("Button_Cancel"));
    Button_Confirm = new QPushButton(QStringLiteral("قيمت گذاري اسناد انتخابي"), this);
    Button_Confirm->setObjectName(QStringLiteral("Button_Confirm"));
    Button_Round = new QPushButton(QStringLiteral("اصلاح روندينگ"), this);
    Button_Round->setObjectName(QStringLiteral("Button_Round"));
    head->addWidget(Button_Cancel);
    head->addWidget(Button_Confirm);
    head->addWidget(Button_Round);
    Button1 = new QPushButton(QStringLiteral("انتخاب رسيد و حواله انتقالي"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setVisible(false);
    head->addWidget(Button1);
    layout->addLayout(head);
    if (!vProducts && !vQuantities) {
        // Last year's closing values into this year's openings, armed by its own tick.
        auto *carry = new QHBoxLayout;
        CheckBox1 = new QCheckBox(QStringLiteral("فعال"), this);
        CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
        btnTransferFromLastYear =
            new QPushButton(QStringLiteral("انتقال ريالي پايان دوره سال قبل به ابتداي دوره سال جاري"), this);
        btnTransferFromLastYear->setObjectName(QStringLiteral("btnTransferFromLastYear"));
        btnTransferFromLastYear->setEnabled(false);
        carry->addWidget(CheckBox1);
        carry->addWidget(btnTransferFromLastYear);
        carry->addStretch();
        layout->addLayout(carry);
        connect(CheckBox1, &QCheckBox::toggled, btnTransferFromLastYear, &QPushButton::setEnabled);
        connect(btnTransferFromLastYear, &QPushButton::clicked, this,
                &TForm_Clr_ConfirmPriceCellar::btnTransferFromLastYearClick);
    }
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
    ADO_Cellar = new DataSet(this);
    ADO_Cellar->setCachedUpdates(true);
    MyDBGrid_Cellar = fTickGrid(ADO_Cellar, QStringLiteral("MyDBGrid_Cellar"),
                                {{QStringLiteral("Election"), QStringLiteral("انتخاب")},
                                 {QStringLiteral("CodeCellar"), QStringLiteral("کد")},
                                 {QStringLiteral("NameCellar"), QStringLiteral("عنوان")}},
                                this);
    MyDBGrid_Cellar->Columns().Items(1)->SetWidth(60);
    cellars->addWidget(MyDBGrid_Cellar);
    auto *items = new QVBoxLayout;
    items->addWidget(new QLabel(QStringLiteral("لــيــســــت کـــــالاهــا"), this));
    ADO_ListDocument = new DataSet(this);
    ADO_ListDocument->setCachedUpdates(true);
    MyDBGrid_ListDocument = fTickGrid(ADO_ListDocument, QStringLiteral("MyDBGrid_ListDocument"),
                                      {{QStringLiteral("Election"), QStringLiteral("انتخاب")},
                                       {QStringLiteral("NameKind"), QStringLiteral("نوع موجودی")},
                                       {QStringLiteral("CodeObject"), QStringLiteral("کد کالا")},
                                       {QStringLiteral("NameObject"), QStringLiteral("عنوان کالا")},
                                       {QStringLiteral("EndDocument"), QStringLiteral("آخرين سند")},
                                       {QStringLiteral("EndConfirm"), QStringLiteral("آخرين قيمت گذاري")},
                                       {QStringLiteral("TechnicalSpecs"), QStringLiteral("شماره فني")}},
                                      this);
    // Product receipts have no inventory-kind column.
    if (vProducts) MyDBGrid_ListDocument->Columns().Items(1)->SetVisible(false);
    if (vQuantities) {
        // Document kinds in place of items.
        items->itemAt(0)->widget()->setProperty("text", QStringLiteral("لــيــســــت اســنـــــــاد"));
        TDBGridColumns &c = MyDBGrid_ListDocument->Columns();
        for (int i : {1, 2, 6})
            c.Items(i)->SetVisible(false);
        c.Items(3)->Title().SetCaption(QStringLiteral("نوع سند"));
        c.Items(5)->Title().SetCaption(QStringLiteral("آخرين تاييد"));
        Button_Round->hide();
        Button_Cancel->setText(QStringLiteral("برگشت از تاييد"));
        Button_Confirm->setText(QStringLiteral("تاييد اسناد انتخابي"));
    }
    items->addWidget(MyDBGrid_ListDocument);
    grids->addLayout(cellars, 2);
    grids->addLayout(items, 5);
    layout->addLayout(grids);
    resize(1000, 560);

    connect(ADO_Cellar, &DataSet::currentChanged, this, [this] { pShowItems(); });
    // A tick posted: the warehouse's ticks its items, an item's the warehouse's.
    connect(ADO_Cellar, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex &from) {
        if (!vFilling && from.column() == 0 && ADO_Cellar->state() == DataSet::State::Browse) pCellarTicked();
    });
    connect(ADO_ListDocument, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex &from) {
        if (!vFilling && from.column() == 0 && ADO_ListDocument->state() == DataSet::State::Browse)
            pItemTicked();
    });
    connect(Label_SelectAll, &QPushButton::clicked, this, [this] { pSelectAll(true); });
    // Pricing ticks what has documents not priced before the run date: the link says so.
    if (!vQuantities)
        connect(MyEdit_Date, &QLineEdit::textChanged, this, [this](const QString &date) {
            Label_SelectAll->setToolTip(QStringLiteral(" انتخاب کالاهایی که قبل از تاریخ ") + date +
                                        QStringLiteral(" سند قیمت گذاری نشده دارند"));
        });
    connect(Label_DeSelectAll, &QPushButton::clicked, this, [this] { pSelectAll(false); });
    connect(Button_Confirm, &QPushButton::clicked, this, &TForm_Clr_ConfirmPriceCellar::AclConfirmExecute);
    connect(Button_Cancel, &QPushButton::clicked, this, &TForm_Clr_ConfirmPriceCellar::AclCancelExecute);
    connect(Button_Round, &QPushButton::clicked, this, &TForm_Clr_ConfirmPriceCellar::AclRoundExecute);
    connect(Button1, &QPushButton::clicked, this, &TForm_Clr_ConfirmPriceCellar::Button1Click);
    connect(Button_ListDocument, &QPushButton::clicked, this,
            &TForm_Clr_ConfirmPriceCellar::AclListDocumentExecute);
}

void TForm_Clr_ConfirmPriceCellar::pManagerForm(bool vParam)
{
    vActual = vParam;
    setWindowTitle(vQuantities ? QStringLiteral("تاييد اسناد تعدادي")
                   : !vActual  ? QStringLiteral("قیمت گذاری استاندارد اسناد")
                   : vProducts ? QStringLiteral("قيمت گذاري رسید محصولات")
                               : QStringLiteral("قیمت گذاری واقعی اسناد"));
    // Standard pricing of warehouses only: the transfers' items ticked in one go.
    Button1->setVisible(!vActual && !vProducts && !vQuantities);
    // Today, or the fiscal year's end when today is later.
    const QString today = Session.TodaySolar;
    MyEdit_Date->setText(
        !Session.FiscalYearEnd.isEmpty() && today > Session.FiscalYearEnd ? Session.FiscalYearEnd : today);
    pLoadTable();
}

void TForm_Clr_ConfirmPriceCellar::pLoadTable()
{
    vFilling = true;
    ADO_ListDocument->close();
    ADO_ListDocument->clearFilter();
    const SqlStatement rows =
        vQuantities ? fClrQuantityKindRows() : fClrPricingItemRows(vActual, vProducts, vStation);
    ADO_ListDocument->setSql(rows.sql, rows.values);
    ADO_ListDocument->open();
    ADO_Cellar->close();
    const SqlStatement cellars = fClrPricingCellarRows(vQuantities, vActual, vProducts, vStation);
    ADO_Cellar->setSql(cellars.sql, cellars.values);
    ADO_Cellar->open();
    vFilling = false;
    pShowItems();
}

void TForm_Clr_ConfirmPriceCellar::pShowItems()
{
    const int cellar = ADO_Cellar->isOpen() && !ADO_Cellar->isEmpty()
                           ? ADO_Cellar->value(QStringLiteral("RNCellar")).toInt()
                           : 0;
    const int field = ADO_ListDocument->fieldIndex(QStringLiteral("RNCellar"));
    ADO_ListDocument->setFilter(
        [cellar, field](const QVariantList &row) { return row.at(field).toInt() == cellar; });
}

void TForm_Clr_ConfirmPriceCellar::pEachItem(const std::function<void()> &work)
{
    vFilling = true;
    ADO_ListDocument->clearFilter();
    for (int i = 1; i <= ADO_ListDocument->recordCount(); ++i) {
        ADO_ListDocument->setRecNo(i);
        work();
    }
    vFilling = false;
    pShowItems();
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

void TForm_Clr_ConfirmPriceCellar::pCellarTicked()
{
    const int ticked = ADO_Cellar->value(QStringLiteral("Election")).toInt();
    vFilling = true;
    for (int i = 1; i <= ADO_ListDocument->recordCount(); ++i) {
        ADO_ListDocument->setRecNo(i);
        ADO_ListDocument->setValue(QStringLiteral("Election"), ticked);
        ADO_ListDocument->post();
    }
    if (!ADO_ListDocument->isEmpty()) ADO_ListDocument->first();
    vFilling = false;
}

void TForm_Clr_ConfirmPriceCellar::pItemTicked()
{
    bool any = false;
    for (int i = 0; i < ADO_ListDocument->recordCount(); ++i)
        any = any || ADO_ListDocument->valueAt(i, QStringLiteral("Election")).toInt() == 1;
    vFilling = true;
    ADO_Cellar->setValue(QStringLiteral("Election"), any ? 1 : 0);
    ADO_Cellar->post();
    vFilling = false;
}

void TForm_Clr_ConfirmPriceCellar::pSelectAll(bool select)
{
    const QString date = MyEdit_Date->text();
    QSet<int> ticked;
    pEachItem([&] {
        const QString last = ADO_ListDocument->asString(QStringLiteral("EndConfirm"));
        const QString confirmed = last.isEmpty() ? Session.FiscalYearStart : last;
        // The quantity confirmation ticks every kind; pricing what has documents since its last run.
        const bool tick =
            select &&
            (vQuantities ||
             (ADO_ListDocument->asString(QStringLiteral("EndDocument")) > confirmed && confirmed < date));
        ADO_ListDocument->setValue(QStringLiteral("Election"), tick ? 1 : 0);
        ADO_ListDocument->post();
        if (tick) ticked.insert(ADO_ListDocument->value(QStringLiteral("RNCellar")).toInt());
    });
    pTickCellars(ticked, !select);
}

void TForm_Clr_ConfirmPriceCellar::pTickCellars(const QSet<int> &ticked, bool untickOthers)
{
    const int current = ADO_Cellar->recNo();
    vFilling = true;
    for (int i = 1; i <= ADO_Cellar->recordCount(); ++i) {
        ADO_Cellar->setRecNo(i);
        const bool any = ticked.contains(ADO_Cellar->value(QStringLiteral("RNCellar")).toInt());
        if (untickOthers || any) {
            ADO_Cellar->setValue(QStringLiteral("Election"), any ? 1 : 0);
            ADO_Cellar->post();
        }
    }
    if (current > 0) ADO_Cellar->setRecNo(current);
    vFilling = false;
    pShowItems();
}

void TForm_Clr_ConfirmPriceCellar::btnTransferFromLastYearClick()
{
    // The ticked warehouses are the ones carried.
    QStringList cellars;
    for (int i = 0; i < ADO_Cellar->recordCount(); ++i)
        if (ADO_Cellar->valueAt(i, QStringLiteral("Election")).toInt() == 1)
            cellars << ADO_Cellar->valueAt(i, QStringLiteral("RNCellar")).toString();
    if (cellars.isEmpty()) {
        pMsgError(QStringLiteral("انباری انتخاب نشده است!"));
        return;
    }
    const QString start = Session.FiscalYearStart;
    const QString lastYear = QString::number(start.left(4).toInt() - 1) + start.mid(4);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        pClrTransferPriceFromLastYear(start, lastYear, cellars);
    } catch (const SqlError &e) {
        QApplication::restoreOverrideCursor();
        pMsgError(QStringLiteral("عملیات انتقال بدلیل خطا انجام نشد    پیغام خطا:") + e.text);
        return;
    }
    QApplication::restoreOverrideCursor();
    pMsgInfo(QStringLiteral("انتقال ريالي پايان دوره سال قبل به ابتداي دوره سال جاري با موفقیت انجام شد  "));
    pLoadTable();
}

void TForm_Clr_ConfirmPriceCellar::Button1Click()
{
    // Transfers in (1007) and out (1126) confirmed but not yet valued, up to the run date: their items are
    // valued at standard in the transfers' warehouses too.
    QSet<QPair<int, int>> pairs;
    try {
        pairs = fClrPricingTransfers(MyEdit_Date->text());
    } catch (const SqlError &e) {
        pMsgSqlError(e);
        return;
    }
    QSet<int> ticked;
    pEachItem([&] {
        const int cellar = ADO_ListDocument->value(QStringLiteral("RNCellar")).toInt();
        if (pairs.contains({cellar, ADO_ListDocument->value(QStringLiteral("RNObject")).toInt()})) {
            ADO_ListDocument->setValue(QStringLiteral("Election"), 1);
            ADO_ListDocument->post();
        }
        if (ADO_ListDocument->value(QStringLiteral("Election")).toInt() == 1) ticked.insert(cellar);
    });
    pTickCellars(ticked, false);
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
    pEachItem([&] {
        if (ADO_ListDocument->value(QStringLiteral("Election")).toInt() == 1)
            tasks.append({ADO_ListDocument->value(QStringLiteral("RNCellar")).toInt(),
                          ADO_ListDocument->value(QStringLiteral("RNObject")).toInt(),
                          ADO_ListDocument->asString(QStringLiteral("CodeObject")),
                          ADO_ListDocument->asString(QStringLiteral("NameObject"))});
    });
    if (tasks.isEmpty()) {
        pMsgSelect(QStringLiteral("کالا"));
        return;
    }
    // The user's warehouse flags, before anything is asked; the server asks them again for each item.
    QStringList ticked;
    for (const PricingTask &task : tasks)
        if (!ticked.contains(QString::number(task.RNCellar))) ticked << QString::number(task.RNCellar);
    try {
        const QString refused = fClrPricingCellarRefusal(ticked, mode == PricingMode::TakeBack);
        if (!refused.isNull()) {
            pMsgError(refused);
            return;
        }
    } catch (const SqlError &e) {
        pMsgSqlError(e);
        return;
    }
    if (mode != PricingMode::Round) {
        if (fMsgYesNo(QStringLiteral("اسناد تا تاریخ ") + date +
                      (mode == PricingMode::Price ? QStringLiteral(" قیمت گذاری شود؟")
                                                  : QStringLiteral(" برگشت از قیمت گذاری شود؟"))) != mrYes)
            return;
        QStringList cellars, objects;
        for (const PricingTask &task : tasks) {
            cellars << QString::number(task.RNCellar);
            objects << QString::number(task.RNObject);
        }
        const QString cellarList = u'{' + cellars.join(u',') + u'}';
        const QString objectList = u'{' + objects.join(u',') + u'}';
        QString refusal;
        try {
            refusal = fClrPricingChecks(cellarList, objectList, date, vActual, mode == PricingMode::TakeBack,
                                        vProducts);
        } catch (const SqlError &e) {
            refusal = e.text;
        }
        if (refusal == UnpricedTitle.trimmed()) {
            pShowUnpriced(cellarList, objectList, date);
            return;
        }
        if (!refusal.isEmpty()) {
            pMsgError(refusal);
            return;
        }
    }
    ReturnFirst = mode == PricingMode::TakeBack && date == Session.FiscalYearStart &&
                  fMsgYesNo(QStringLiteral("آیا اسناد ابتدای دوره هم برگشت از قیمت گذاری شود؟"),
                            MsgDlgBtn::No) == mrYes;
    TForm_Clr_CalculationPrice run(this);
    run.pManagerForm(caption, date, vActual, mode, tasks, ReturnFirst);
    // The product receipts' run of one station values and takes back that station's receipts alone.
    if (vProducts) run.vStation = vStation;
    run.exec();
    pLoadTable();
}

void TForm_Clr_ConfirmPriceCellar::pShowUnpriced(const QString &cellars, const QString &objects,
                                                 const QString &date)
{
    TForm_MultiList list(this);
    list.ColumnClear();
    for (const auto &[field, caption] :
         {std::pair{"NameKind", "نوع سند"}, std::pair{"DocumentNo", "شماره سند"},
          std::pair{"DocumentDate", "تاریخ سند"}, std::pair{"NameCellar", "عنوان انبار"},
          std::pair{"CodeObject", "کد کالا"}, std::pair{"NameObject", "نام کالا"}})
        list.ColumnAdd(QString::fromUtf8(field), QString::fromUtf8(caption), QStringLiteral("120"),
                       QStringLiteral("Char"), QStringLiteral("edNone"), QStringLiteral("100"));
    const SqlStatement unpriced = fClrUnpricedRows(cellars, objects, date);
    list.FormInit(unpriced.sql, UnpricedTitle, QString(), unpriced.values, false, 0, 0, false, true);
    list.ConfigForm(800);
    list.exec();
}

void TForm_Clr_ConfirmPriceCellar::pConfirmValue(bool cancel)
{
    const QString date = MyEdit_Date->text();
    if (date.size() != 10) {
        pMsgInvalid(QStringLiteral("تاريخ اجرا"));
        return;
    }
    QList<QPair<int, int>> pairs;
    QStringList countCellars;
    pEachItem([&] {
        if (ADO_ListDocument->value(QStringLiteral("Election")).toInt() != 1) return;
        const int cellar = ADO_ListDocument->value(QStringLiteral("RNCellar")).toInt();
        const int kind = ADO_ListDocument->value(QStringLiteral("RNObject")).toInt();
        pairs.append({cellar, kind});
        if (kind == 1012 || kind == 1133) countCellars << QString::number(cellar);
    });
    if (pairs.isEmpty()) {
        pMsgError(QStringLiteral("هیچ سندی انتخاب نشده است."));
        return;
    }
    try {
        if (cancel && !countCellars.isEmpty()) {
            // The system's count documents the reversal removes, asked about first.
            const QString dates = fClrCountDocumentDates(date, countCellars);
            if (!dates.isEmpty() &&
                fMsgYesNo(
                    QStringLiteral("اسناد انبارگردانی تاریخ های ") + dates +
                    QStringLiteral(" با برگشت از تایید حذف میگردد\n\nآیا مطمئن هستید که برگشت از تایید می "
                                   "کنید؟")) != mrYes)
                return;
        }
        if (fMsgYesNo(QStringLiteral("اسناد تا تاریخ ") + date +
                      (cancel ? QStringLiteral(" لغو شود؟") : QStringLiteral(" تایید شود؟"))) != mrYes)
            return;
        PriceData::fConfirmValue(date, pairs, cancel);
    } catch (const CellarDocumentRefused &e) {
        pMsgError(e.text);
        return;
    } catch (const SqlError &e) {
        pMsgSqlError(e);
        return;
    }
    pLoadTable();
    pMsgInfo(cancel ? QStringLiteral("اسناد انتخابی لغو شد.") : QStringLiteral("اسناد انتخابی تایید شد."));
}

void TForm_Clr_ConfirmPriceCellar::AclConfirmExecute()
{
    if (vQuantities) {
        pConfirmValue(false);
        return;
    }
    pRun(PricingMode::Price, Button_Confirm->text(), vActual ? 1271 : 1311, QStringLiteral("تایید"));
}

void TForm_Clr_ConfirmPriceCellar::AclCancelExecute()
{
    if (vQuantities) {
        pConfirmValue(true);
        return;
    }
    pRun(PricingMode::TakeBack, Button_Cancel->text(), vActual ? 1272 : 1312, QStringLiteral("لغو"));
}

void TForm_Clr_ConfirmPriceCellar::AclRoundExecute()
{
    pRun(PricingMode::Round, Button_Confirm->text(), vActual ? 1271 : 1311, QStringLiteral("تایید"));
}

void TForm_Clr_ConfirmPriceCellar::AclListDocumentExecute()
{
    if (ADO_ListDocument->isEmpty()) return;
    // The quantity confirmation's ticked warehouse and kind pairs; the pricing's ticked items and their
    // warehouses.
    QList<int> cellars, keys;
    pEachItem([&] {
        if (ADO_ListDocument->value(QStringLiteral("Election")).toInt() != 1) return;
        cellars << ADO_ListDocument->value(QStringLiteral("RNCellar")).toInt();
        keys << ADO_ListDocument->value(QStringLiteral("RNObject")).toInt();
    });
    TForm_Clr_ListDocuments list(this);
    list.pManagerForm(vQuantities ? 1 : 2, MyEdit_Date->text(), cellars, keys);
    list.exec();
}
