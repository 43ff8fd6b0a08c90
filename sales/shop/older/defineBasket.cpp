#include "shop/older/defineBasket.h"

#include "controls/MyDBGrid.h"
#include "controls/MyDBGridColumns.h"
#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_RecordVersion.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "session/Unit_Main_CheckGrid.h"
#include "shop/older/Unit_Store_SaleData.h"
#include "shop/older/Unit_Store_SalePickLists.h"
#include "shop/older/Unit_Store_SaleWindowData.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QShortcut>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

namespace {

QString fQuantity(const TMyEdit *edit)
{
    const QString value = edit->MainValue().trimmed();
    return value.isEmpty() ? QStringLiteral("1") : value;
}
} // namespace

TfmdefineBasket::TfmdefineBasket(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmdefineBasket"));
    setWindowTitle(QStringLiteral("معرفي سبد کالا"));
    setLayoutDirection(Qt::RightToLeft);

    qyBasket = new DataSet(this);
    qyAllBaskets = new DataSet(this);

    Basket_Name = new TMyEdit(this);
    Basket_Name->setObjectName(QStringLiteral("Basket_Name"));
    Basket_Name->setMaxLength(150);
    MyEdit_CellarCode = new TMyEdit(this);
    MyEdit_CellarCode->setObjectName(QStringLiteral("MyEdit_CellarCode"));
    MyEdit_Barcode = new TMyEdit(this);
    MyEdit_Barcode->setObjectName(QStringLiteral("MyEdit_Barcode"));
    MyEdit_Barcode->setMaxLength(100);
    qty = new TMyEdit(this);
    qty->setObjectName(QStringLiteral("qty"));
    qty->SetEditMode(edReal);
    qty->SetUseSaparator(true);
    MyEdit_Price = new TMyEdit(this);
    MyEdit_Price->setObjectName(QStringLiteral("MyEdit_Price"));
    MyEdit_Price->SetEditMode(edDigit);
    MyEdit_Price->SetUseSaparator(true);
    MyEdit_Price->setReadOnly(true);
    sal_Price = new TMyEdit(this);
    sal_Price->setObjectName(QStringLiteral("sal_Price"));
    sal_Price->SetEditMode(edDigit);
    sal_Price->SetUseSaparator(true);
    Label_NameCellar = new QLabel(this);
    Label_NameObject = new QLabel(this);
    Label_CodeObject = new QLabel(this);
    Label_NameScruple = new QLabel(this);
    Label_BasketNo = new QLabel(this);
    CheckBox_ActiveBasket = new QCheckBox(QStringLiteral("فعال"), this);
    CheckBox_ActiveBasket->setChecked(true);
    BitBtn_Cellar = fPickerButton("BitBtn_Cellar", this);
    BitBtn_Barcode = fPickerButton("BitBtn_Barcode", this);

    const auto action = [this](const char *name, const QString &text, auto slot) {
        auto *a = new QAction(text, this);
        a->setObjectName(QLatin1String(name));
        a->setToolTip(text);
        connect(a, &QAction::triggered, this, slot);
        addAction(a);
        return a;
    };
    AclNewBasket = action("AclNewBasket", QStringLiteral("سبد جديد"), [this] { NewBasket(); });
    Basket_addRow = action("Basket_addRow", QStringLiteral("ثبت رديف"), [this] { fStoreRow(); });
    Basket_insertRow = action("Basket_insertRow", QStringLiteral("جديد"), [this] { pInsertRow(); });
    ToolButton20 = action("ToolButton20", QStringLiteral("حذف رديف"), [this] { pDeleteRow(); });
    ToolButton22 = action("ToolButton22", QStringLiteral("بازخوانی"), [this] { pReadRows(); });
    DelBasket = action("DelBasket", QStringLiteral("حذف سبد"), [this] { pDeleteBasket(); });
    AclExit = action("AclExit", QStringLiteral("خروج"), [this] { close(); });
    AclExit->setShortcut(Qt::Key_Escape);

    qyBasket_dbGrid = fListGrid(qyBasket,
                                {{QStringLiteral("Radif"), QStringLiteral("رديف")},
                                 {QStringLiteral("NameCellar"), QStringLiteral("انبار")},
                                 {QStringLiteral("NameObject"), QStringLiteral("نام کالا ")},
                                 {QStringLiteral("NameScruple"), QStringLiteral("واحد سنجش")},
                                 {QStringLiteral("Qty"), QStringLiteral("مقدار")},
                                 {QStringLiteral("MyRate"), QStringLiteral("في")},
                                 {QStringLiteral("MyFee"), QStringLiteral("جمع کل")}},
                                this);
    qyBasket_dbGrid->setObjectName(QStringLiteral("qyBasket_dbGrid"));
    MyDBGrid2 = fListGrid(qyAllBaskets,
                          {{QStringLiteral("MyRow"), QStringLiteral("رديف")},
                           {QStringLiteral("RecNo"), QStringLiteral("کد سبد")},
                           {QStringLiteral("BasketName"), QStringLiteral("نام سبد")},
                           {QStringLiteral("CountList"), QStringLiteral("تعداد اجزاء")},
                           {QStringLiteral("SumList"), QStringLiteral("مبلغ کل سبد")}},
                          this);
    MyDBGrid2->setObjectName(QStringLiteral("MyDBGrid2"));
    // Prices and sums with thousands separators.
    for (int column : {5, 6})
        qyBasket_dbGrid->Columns()[column]->SetUseSaparator(true);
    MyDBGrid2->Columns()[4]->SetUseSaparator(true);

    auto *toolBar = new QToolBar(this);
    toolBar->addActions(
        {AclNewBasket, Basket_addRow, Basket_insertRow, ToolButton20, ToolButton22, DelBasket});
    toolBar->addSeparator();
    toolBar->addAction(AclExit);

    const auto withButton = [this](QWidget *edit, QToolButton *button, QLabel *label) {
        auto *row = new QHBoxLayout;
        row->addWidget(edit, 1);
        row->addWidget(button);
        if (label) row->addWidget(label, 2);
        return row;
    };
    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("شماره سبد :"), Label_BasketNo);
    fields->addRow(QStringLiteral("عنوان سبد :"), Basket_Name);
    fields->addRow(QStringLiteral("انبار:"), withButton(MyEdit_CellarCode, BitBtn_Cellar, Label_NameCellar));
    fields->addRow(QStringLiteral("بارکد کالا :"),
                   withButton(MyEdit_Barcode, BitBtn_Barcode, Label_NameObject));
    fields->addRow(QStringLiteral("کد کالا :"), Label_CodeObject);
    fields->addRow(QStringLiteral("واحد سنجش:"), Label_NameScruple);
    fields->addRow(QStringLiteral("مقدار :"), qty);
    fields->addRow(QStringLiteral("في اعلاميه قيمت:"), MyEdit_Price);
    fields->addRow(QStringLiteral("في فروش :"), sal_Price);
    fields->addRow(QString(), CheckBox_ActiveBasket);

    TabSheet5 = new QWidget(this);
    auto *edit = new QHBoxLayout(TabSheet5);
    edit->addLayout(fields, 2);
    edit->addWidget(qyBasket_dbGrid, 3);
    TabSheet6 = new QWidget(this);
    auto *list = new QVBoxLayout(TabSheet6);
    list->addWidget(MyDBGrid2);
    PageControl = new QTabWidget(this);
    PageControl->addTab(TabSheet5, QStringLiteral("معرفي سبد "));
    PageControl->addTab(TabSheet6, QStringLiteral("ليست "));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addWidget(PageControl, 1);

    connect(Basket_Name, &QLineEdit::returnPressed, this, [this] { fSetFocus(MyEdit_CellarCode); });
    connect(MyEdit_CellarCode, &QLineEdit::textChanged, this, [this] { pCellarChanged(); });
    connect(MyEdit_CellarCode, &QLineEdit::returnPressed, this, [this] {
        if (!MyEdit_CellarCode->text().trimmed().isEmpty()) fSetFocus(MyEdit_Barcode);
    });
    connect(MyEdit_Barcode, &QLineEdit::textChanged, this, [this] { pBarcodeChanged(); });
    connect(MyEdit_Barcode, &QLineEdit::returnPressed, this, [this] { fSetFocus(qty); });
    connect(qty, &QLineEdit::returnPressed, this, [this] {
        pBarcodeChanged();
        fSetFocus(sal_Price);
    });
    connect(sal_Price, &QLineEdit::returnPressed, this, [this] {
        if (fStoreRow()) pInsertRow();
    });
    connect(BitBtn_Cellar, &QToolButton::clicked, this, [this] { pPickCellar(); });
    connect(BitBtn_Barcode, &QToolButton::clicked, this, [this] { pPickBarcode(); });
    connect(CheckBox_ActiveBasket, &QCheckBox::clicked, this, [this](bool on) {
        if (vLoading || !BasketData::fExists(vBasketNo)) return;
        try {
            BasketData::pSetActive(vBasketNo, on, vVersion);
        } catch (const SqlError &e) {
            pRefused(e);
        }
    });
    connect(qyBasket, &DataSet::currentChanged, this, [this] {
        if (!vLoading) pTakeSelectedRow();
    });
    connect(qyAllBaskets, &DataSet::currentChanged, this, [this] {
        if (!vLoading) pTakeListedBasket();
    });
    connect(MyDBGrid2, &QAbstractItemView::doubleClicked, this, [this] {
        pTakeListedBasket();
        PageControl->setCurrentWidget(TabSheet5);
        fSetFocus(MyEdit_Barcode);
    });
    connect(PageControl, &QTabWidget::currentChanged, this, [this] { pReadList(); });

    qty->setText(QStringLiteral("1"));
    // A new basket is started and the list shown, read at once (not only after the first change of page).
    NewBasket();
    PageControl->setCurrentWidget(TabSheet6);
    pReadList();
    resize(980, 560);
}

TfmdefineBasket::~TfmdefineBasket() = default;

void TfmdefineBasket::ShowForm()
{
    TfmdefineBasket form(QApplication::activeWindow());
    form.exec();
}

void TfmdefineBasket::NewBasket()
{
    MyEdit_Barcode->clear();
    MyEdit_CellarCode->clear();
    qty->setText(QStringLiteral("1"));
    qyBasket->close();
    vOperation = QStringLiteral("0");
    vVersion = QVariant();
    try {
        vBasketNo = BasketData::fNewBasket();
    } catch (const SqlError &e) {
        vBasketNo = 0;
        pMsgError(e.text);
    }
    Label_BasketNo->setText(vBasketNo ? QString::number(vBasketNo) : QString());
    Basket_Name->clear();
    vLoading = true;
    CheckBox_ActiveBasket->setChecked(true);
    vLoading = false;
    fSetFocus(Basket_Name);
}

void TfmdefineBasket::pCellarChanged()
{
    // Another warehouse: the row being entered loses its barcode and item.
    MyEdit_Barcode->clear();
    vObject = 0;
    vCellar = 0;
    Label_NameCellar->clear();
    const QString code = MyEdit_CellarCode->text().trimmed();
    if (code.isEmpty()) return;
    if (const std::optional<IdName> cellar = StoreSalWindowData::fCellarOfCode(code)) {
        vCellar = cellar->key;
        Label_NameCellar->setText(cellar->name);
    }
}

void TfmdefineBasket::pBarcodeChanged()
{
    vObject = vScruple = vBarcode = 0;
    for (QLabel *label : {Label_NameObject, Label_CodeObject, Label_NameScruple})
        label->clear();
    MyEdit_Price->clear();
    const QString code = MyEdit_Barcode->text().trimmed();
    if (code.isEmpty() || vCellar == 0) return;
    const std::optional<QSqlRecord> q = StoreSalWindowData::fBarcodeOfCode(fQuantity(qty), vCellar, code);
    if (!q) {
        sal_Price->setReadOnly(false);
        return;
    }
    vBarcode = q->value(QStringLiteral("RecNo")).toInt();
    vObject = q->value(QStringLiteral("RNObject")).toInt();
    vScruple = q->value(QStringLiteral("RNScruple")).toInt();
    Label_CodeObject->setText(q->value(QStringLiteral("CodeObject")).toString());
    Label_NameObject->setText(q->value(QStringLiteral("NameObject")).toString());
    Label_NameScruple->setText(q->value(QStringLiteral("NameScruple")).toString());
    const QString price = q->value(QStringLiteral("Price")).toString();
    MyEdit_Price->setText(price);
    if (!vLoading) sal_Price->setText(price);
    sal_Price->setReadOnly(q->value(QStringLiteral("TypePrice")).toInt() == 1);
}

void TfmdefineBasket::pPickCellar()
{
    const std::optional<QString> code = StoreSalePickLists::fPickCellar(this);
    if (!code) return;
    MyEdit_CellarCode->setText(*code);
    fSetFocus(MyEdit_Barcode);
}

void TfmdefineBasket::pPickBarcode()
{
    if (vCellar == 0) {
        pMsgEnter(QStringLiteral("انبار"));
        fSetFocus(MyEdit_CellarCode);
        return;
    }
    // Only a row chosen is taken: closing the list leaves the barcode as it was.
    const std::optional<QString> barcode = StoreSalePickLists::fPickBarcode(this, fQuantity(qty), 1, vCellar);
    if (!barcode) return;
    MyEdit_Barcode->setText(*barcode);
    fSetFocus(qty);
}

bool TfmdefineBasket::fStoreRow()
{
    const QString price = sal_Price->MainValue().trimmed();
    const QString quantity = qty->MainValue().trimmed();
    if (Basket_Name->text().trimmed().isEmpty()) {
        pMsgError(QStringLiteral("نام را پر کنید"));
        fSetFocus(Basket_Name);
        return false;
    }
    if (vCellar == 0) {
        pMsgEnter(QStringLiteral("انبار"));
        fSetFocus(MyEdit_CellarCode);
        return false;
    }
    if (price.isEmpty() || price.toDouble() == 0) {
        fSetFocus(sal_Price);
        return false;
    }
    if (quantity.isEmpty() || quantity.toDouble() == 0) {
        fSetFocus(qty);
        return false;
    }
    if (vObject == 0) return false;
    BasketPost post;
    post.Basket = vBasketNo;
    post.RNObject = vObject;
    post.RNScruple = vScruple;
    post.Qty = quantity;
    post.Rate = price;
    post.RNBarCode = vBarcode;
    post.RNCellar = vCellar;
    post.Name = Basket_Name->text().trimmed();
    post.Operation = vOperation;
    post.Radif = vOperation == QLatin1String("1") && !qyBasket->isEmpty()
                     ? qyBasket->value(QStringLiteral("Radif")).toInt()
                     : 0;
    int radif = 0;
    try {
        radif = BasketData::fPost(post, vVersion);
    } catch (const SqlError &e) {
        pRefused(e);
        return false;
    }
    if (!BasketData::fExists(vBasketNo)) {
        pMsgError(QStringLiteral("مشکلی در ثبت بوجود آمده است"));
        return false;
    }
    if (!CheckBox_ActiveBasket->isChecked()) BasketData::pSetActive(vBasketNo, false, vVersion);
    pReadRows(radif);
    // The next store is a new row again, until a row is chosen for a change.
    vOperation = QStringLiteral("0");
    fSetFocus(MyEdit_CellarCode);
    return true;
}

void TfmdefineBasket::pInsertRow()
{
    vOperation = QStringLiteral("0");
    MyEdit_Barcode->clear();
    fSetFocus(MyEdit_Barcode);
}

void TfmdefineBasket::pDeleteRow()
{
    if (!qyBasket->isOpen() || qyBasket->isEmpty() || fMsgDelete() != mrYes) return;
    BasketPost post;
    post.Basket = vBasketNo;
    post.Operation = QStringLiteral("3");
    post.Radif = qyBasket->value(QStringLiteral("Radif")).toInt();
    try {
        BasketData::fPost(post, vVersion);
    } catch (const SqlError &e) {
        pRefused(e);
    }
    pReadRows();
    pInsertRow();
}

void TfmdefineBasket::pDeleteBasket()
{
    if (fMsgDelete() != mrYes) return;
    BasketPost post;
    post.Basket = vBasketNo;
    post.Operation = QStringLiteral("4");
    try {
        BasketData::fPost(post, vVersion);
    } catch (const SqlError &e) {
        pRefused(e);
        return;
    }
    NewBasket();
    pReadList();
}

void TfmdefineBasket::pReadList()
{
    vLoading = true;
    qyAllBaskets->close();
    const SqlStatement baskets = StoreSalWindowData::fBasketsList();
    qyAllBaskets->setSql(baskets.sql, baskets.values);
    try {
        qyAllBaskets->open();
        qyAllBaskets->locate({QStringLiteral("RecNo")}, {vBasketNo});
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
    vLoading = false;
}

void TfmdefineBasket::pReadRows(int radif)
{
    vLoading = true;
    qyBasket->close();
    const SqlStatement rows = StoreSalWindowData::fBasketRows(vBasketNo);
    qyBasket->setSql(rows.sql, rows.values);
    try {
        qyBasket->open();
        if (radif) qyBasket->locate({QStringLiteral("Radif")}, {radif});
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
    vLoading = false;
}

void TfmdefineBasket::pTakeListedBasket()
{
    if (!qyAllBaskets->isOpen() || qyAllBaskets->isEmpty()) return;
    vLoading = true;
    vBasketNo = qyAllBaskets->value(QStringLiteral("RecNo")).toInt();
    vVersion = qyAllBaskets->value(RecordVersionColumn);
    Label_BasketNo->setText(QString::number(vBasketNo));
    Basket_Name->setText(qyAllBaskets->asString(QStringLiteral("BasketName")));
    MyEdit_CellarCode->setText(qyAllBaskets->asString(QStringLiteral("CodeCellar")));
    CheckBox_ActiveBasket->setChecked(qyAllBaskets->value(QStringLiteral("IsActive")).toInt() != 0);
    vLoading = false;
    pReadRows();
    vOperation = QStringLiteral("0");
}

void TfmdefineBasket::pRefused(const SqlError &error)
{
    if (!fChangedElsewhere(error)) {
        pMsgError(error.text);
        return;
    }
    if (!fRefusedReadAgain(error)) return;
    const int basket = vBasketNo;
    pReadList();
    if (qyAllBaskets->locate({QStringLiteral("RecNo")}, {basket}))
        pTakeListedBasket();
    else
        NewBasket();
}

void TfmdefineBasket::pTakeSelectedRow()
{
    if (!qyBasket->isOpen() || qyBasket->isEmpty()) return;
    vLoading = true;
    MyEdit_Barcode->setText(qyBasket->asString(QStringLiteral("BarCode")));
    qty->setText(qyBasket->asString(QStringLiteral("Qty")));
    sal_Price->setText(qyBasket->asString(QStringLiteral("MyRate")));
    // The row keeps its own price; the declaration's is shown beside it.
    pBarcodeChanged();
    vLoading = false;
    vOperation = QStringLiteral("1");
}
