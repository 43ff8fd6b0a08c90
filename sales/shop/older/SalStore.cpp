#include "shop/older/SalStore.h"

#include "controls/MyDBGrid.h"
#include "controls/MyDBGridColumns.h"
#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/DataSet.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_RecordVersion.h"
#include "data/Unit_Sql.h"
#include "documents/Unit_Sal_SaleDocumentsData.h"
#include "forms/ScriptedResponder.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "session/Unit_Main_CheckGrid.h"
#include "session/Unit_Main_PrintManagement.h"
#include "shop/factors/Unit_Sal_StoreDetailQtyBelong.h"
#include "shop/factors/Unit_Store_FactorsData.h"
#include "shop/older/SalStoreFields.h"
#include "shop/older/Unit_Store_SaleWindowData.h"
#include "text/Unit_SolarCalendar.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QInputDialog>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTime>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

using namespace SalStoreFields;

namespace {
const QString Goods = QStringLiteral("کالا");
const QString Services = QStringLiteral("خدمات");
const QString HasRows = QStringLiteral("این فاکتور دارای کالا یا خدمات می باشد و قابل تغییر نمی باشد");
const QString NotRecorded = QStringLiteral("مشکلی در ثبت بوجود آمده است");
const QString Stop = QStringLiteral("ادامه عملیات مقدور نمی باشد.");
const QString DefaultPath = QStringLiteral("لطفا در \"فرآیند فروش-> تعیین اطلاعات پیش فرض کاربر\" ");

// Returned sales painted light red in the list.
class RejectedRows : public QStyledItemDelegate
{
public:
    RejectedRows(DataSet *data, QObject *parent) : QStyledItemDelegate(parent), m_data(data) {}

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        if (m_data->valueAt(index.row(), QStringLiteral("isReject")).toInt() == 1)
            option->backgroundBrush = QColor(255, 128, 128);
    }

private:
    DataSet *m_data;
};

TMyEdit *fNumberEdit(const char *name, QWidget *parent, TEditMode mode = edDigit)
{
    auto *edit = new TMyEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->SetEditMode(mode);
    edit->SetUseSaparator(true);
    return edit;
}

// One answer to a sale type's parameter; ok false when the user cancelled. Under the test responder the
// answer is the queued text ("Cancel" cancels).
QString fAskParameter(QWidget *parent, const QString &prompt, const QString &value, bool &ok)
{
    const QString title = QStringLiteral("پارامترهای فروش");
    if (ScriptedResponder::active()) {
        ShownDialog shown;
        shown.kind = QStringLiteral("InputBox");
        shown.caption = title;
        shown.text = prompt;
        // Nothing queued: the prefilled value, or a cancel where there is none (never an endless asking).
        const QString answer =
            ScriptedResponder::respond(shown, value.isEmpty() ? QStringLiteral("Cancel") : value);
        ok = answer != QLatin1String("Cancel");
        return ok ? answer : QString();
    }
    return QInputDialog::getText(parent, title, prompt, QLineEdit::Normal, value, &ok);
}

QString fComma(const QVariant &value)
{
    return InsertComma(QString::number(value.toDouble(), 'f', 0));
}
} // namespace

TfmSalStore::TfmSalStore(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmSalStore"));
    setWindowTitle(QStringLiteral("فروش فروشگاهي"));
    setLayoutDirection(Qt::RightToLeft);
    List = new DataSet(this);
    QyAllList = new DataSet(this);

    const auto edit = [this](const char *name, int length = 0) {
        auto *e = new TMyEdit(this);
        e->setObjectName(QLatin1String(name));
        if (length) e->setMaxLength(length);
        return e;
    };
    const auto label = [this](const char *name) {
        auto *l = new QLabel(this);
        l->setObjectName(QLatin1String(name));
        return l;
    };
    const auto action = [this](const char *name, const QString &text, auto slot) {
        auto *a = new QAction(text, this);
        a->setObjectName(QLatin1String(name));
        a->setToolTip(text);
        connect(a, &QAction::triggered, this, slot);
        addAction(a);
        return a;
    };

    // The entry page.
    StaticText_CurrentDate = label("StaticText_CurrentDate");
    Recipt_No = label("Recipt_No");
    MyEdit_CustomerCode = edit("MyEdit_CustomerCode", 30);
    Label_CustomerName = label("Label_CustomerName");
    SalType = fNumberEdit("SalType", this);
    SalType->SetUseSaparator(false);
    Label_NameSalType = label("Label_NameSalType");
    MyEdit_Per1 = label("MyEdit_Per1");
    MyEdit_Per2 = label("MyEdit_Per2");
    customby = edit("customby", 150);
    ItemKind = new QComboBox(this);
    ItemKind->setObjectName(QStringLiteral("ItemKind"));
    ItemKind->addItems({Goods, Services});
    MyEdit_CellarCode = edit("MyEdit_CellarCode", 30);
    Label_NameCellar = label("Label_NameCellar");
    MyEdit_Barcode = edit("MyEdit_Barcode", 100);
    Label_NameObject = label("Label_NameObject");
    Label_CodeObject = label("Label_CodeObject");
    Label_NameScruple = label("Label_NameScruple");
    QtyForSale = label("QtyForSale");
    qty = fNumberEdit("qty", this, edReal);
    MyEdit_Price = fNumberEdit("MyEdit_Price", this);
    MyEdit_Price->setReadOnly(true);
    sal_Price = fNumberEdit("sal_Price", this);
    sal_Price->setMaxLength(13);
    per1 = fNumberEdit("per1", this);
    per2 = fNumberEdit("per2", this);
    ServiceCode = edit("ServiceCode", 30);
    Label_ServiceName = label("Label_ServiceName");
    ServicePrice = fNumberEdit("ServicePrice", this);
    MyComment = edit("MyComment", 150);
    for (QLabel *l : {Label_SumQty = label("Label_SumQty"), Label_SumAll = label("Label_SumAll"),
                     Label_SumCustomer = label("Label_SumCustomer"), Label_SumOrgan = label("Label_SumOrgan"),
                     Label_SumInc = label("Label_SumInc"), Label_SumDec = label("Label_SumDec")})
        l->setMinimumWidth(90);
    Label_SumCustomer->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    BitBtn_Customer = fPickerButton("BitBtn_Customer", this);
    BitBtn_SalType = fPickerButton("BitBtn_SalType", this);
    BitBtn_Cellar = fPickerButton("BitBtn_Cellar", this);
    BitBtn_Barcode = fPickerButton("BitBtn_Barcode", this);
    BitBtn1 = new QToolButton(this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setText(QStringLiteral("ورود اطلاعات"));
    BitBtn3 = new QToolButton(this);
    BitBtn3->setObjectName(QStringLiteral("BitBtn3"));
    BitBtn3->setText(QStringLiteral("سبد"));
    BitBtn3->setToolTip(QStringLiteral("استفاده از سبد"));
    BitBtn_OK = new QToolButton(this);
    BitBtn_OK->setObjectName(QStringLiteral("BitBtn_OK"));
    BitBtn_OK->setText(QStringLiteral("تاييد رديف"));
    XiButton_Complete = new QPushButton(QStringLiteral("تاييد و پرداخت فاکتور"), this);
    XiButton_Complete->setObjectName(QStringLiteral("XiButton_Complete"));
    XiButton_Belong = new QPushButton(QStringLiteral("تخفيفات ريالي - درصدي"), this);
    XiButton_Belong->setObjectName(QStringLiteral("XiButton_Belong"));

    addfactor = action("addfactor", QStringLiteral("فاکتور جديد"), [this] { pNewSale(); });
    deletefactor = action("deletefactor", QStringLiteral("حذف فاکتور"), [this] { pDeleteSale(); });
    deleterow = action("deleterow", QStringLiteral("حذف رديف"), [this] { pDeleteRow(); });
    insertrow = action("insertrow", QStringLiteral("رديف جديد"), [this] {
        MyEdit_Barcode->clear();
        ServiceCode->clear();
        pKindChanged();
    });
    daryaftvajh = action("daryaftvajh", QStringLiteral("کاغذ 8 سانتي"), [this] { pPrintReceipt(false); });
    printgabz = action("printgabz", QStringLiteral("کاغذ A5"), [this] { pPrintReceipt(true); });
    AclDecBelong = action("AclDecBelong", QStringLiteral("تخفيفات ريالي - درصدي"), [this] { pDiscount(); });
    AclDecBelong->setShortcut(Qt::Key_F12);
    AclAmountFactors = action("AclAmountFactors", QStringLiteral("ريالي"), [this] { pFactors(true); });
    AclQtyFactors = action("AclQtyFactors", QStringLiteral("مقداري"), [this] { pFactors(false); });
    AclExit = action("AclExit", QStringLiteral("خروج"), [this] { close(); });
    AclExit->setShortcut(Qt::Key_Escape);

    MyDBGrid_ListArmTax = fListGrid(List,
                                    {{QStringLiteral("MyRow"), QStringLiteral("رديف")},
                                     {QStringLiteral("Name"), QStringLiteral("کالا / خدمات")},
                                     {QStringLiteral("Qty"), QStringLiteral("تعداد")},
                                     {QStringLiteral("Unit"), QStringLiteral("واحد / شرح")},
                                     {QStringLiteral("Rate"), QStringLiteral("في")},
                                     {QStringLiteral("MyFee"), QStringLiteral("مبلغ")},
                                     {QStringLiteral("CustomerFee"), QStringLiteral("سهم مشتري")},
                                     {QStringLiteral("OrganFee"), QStringLiteral("سهم سازمان")},
                                     {QStringLiteral("INC"), QStringLiteral("اضافات")},
                                     {QStringLiteral("DEC"), QStringLiteral("کسورات")},
                                     {QStringLiteral("BarCode"), QStringLiteral("بارکد")}},
                                    this);
    MyDBGrid_ListArmTax->setObjectName(QStringLiteral("MyDBGrid_ListArmTax"));

    auto *entryBar = new QToolBar(this);
    entryBar->addActions({addfactor, deletefactor, insertrow, deleterow, daryaftvajh, printgabz});
    auto *factorMenu = new QMenu(this);
    factorMenu->addActions({AclAmountFactors, AclQtyFactors});
    auto *factorButton = new QToolButton(this);
    factorButton->setObjectName(QStringLiteral("ToolButton_Factors"));
    factorButton->setText(QStringLiteral("عوامل"));
    factorButton->setMenu(factorMenu);
    factorButton->setPopupMode(QToolButton::InstantPopup);
    entryBar->addWidget(factorButton);
    entryBar->addSeparator();
    entryBar->addAction(AclExit);

    const auto row = [](std::initializer_list<QWidget *> widgets) {
        auto *box = new QHBoxLayout;
        for (QWidget *w : widgets)
            box->addWidget(w);
        box->addStretch();
        return box;
    };
    auto *header = new QFormLayout;
    header->addRow(QStringLiteral("تاريخ جاري:"), row({StaticText_CurrentDate}));
    header->addRow(QStringLiteral("شماره فاکتور :"), row({Recipt_No}));
    header->addRow(QStringLiteral("مشتري :"),
                   row({MyEdit_CustomerCode, BitBtn_Customer, Label_CustomerName}));
    header->addRow(QStringLiteral("نوع فروش :"), row({SalType, BitBtn_SalType, Label_NameSalType, BitBtn1}));
    auto *shares = row({MyEdit_Per1, new QLabel(QStringLiteral("درصد سازمان"), this), MyEdit_Per2});
    header->addRow(QStringLiteral("درصد مشتري"), shares);
    header->addRow(QStringLiteral("توسط :"), row({customby}));
    header->addRow(QStringLiteral("نوع :"), row({ItemKind, BitBtn3}));

    auto *objects = new QWidget(this);
    objects->setObjectName(QStringLiteral("objects"));
    auto *goods = new QFormLayout(objects);
    goods->setContentsMargins(0, 0, 0, 0);
    goods->addRow(QStringLiteral("انبار :"), row({MyEdit_CellarCode, BitBtn_Cellar, Label_NameCellar}));
    goods->addRow(QStringLiteral("بارکد :"), row({MyEdit_Barcode, BitBtn_Barcode, Label_NameObject}));
    goods->addRow(QStringLiteral("کد کالا :"), row({Label_CodeObject}));
    goods->addRow(QStringLiteral("واحد سنجش:"), row({Label_NameScruple}));
    goods->addRow(QStringLiteral("قابل فروش:"), row({QtyForSale}));
    goods->addRow(QStringLiteral("تعداد :"), row({qty}));
    goods->addRow(QStringLiteral("في اعلاميه قيمت:"), row({MyEdit_Price}));
    goods->addRow(QStringLiteral("في فروش :"), row({sal_Price}));
    goods->addRow(QStringLiteral("سهم مشتري / سازمان :"), row({per1, per2, BitBtn_OK}));
    auto *services = new QWidget(this);
    services->setObjectName(QStringLiteral("services"));
    auto *serviceForm = new QFormLayout(services);
    serviceForm->setContentsMargins(0, 0, 0, 0);
    serviceForm->addRow(QStringLiteral("کد خدمات :"), row({ServiceCode, Label_ServiceName}));
    serviceForm->addRow(QStringLiteral("مبلغ خدمات :"), row({ServicePrice}));
    serviceForm->addRow(QStringLiteral("شرح  :"), row({MyComment}));
    EntryPages = new QStackedWidget(this);
    EntryPages->addWidget(objects);
    EntryPages->addWidget(services);
    Panel_Entry = new QGroupBox(this);
    Panel_Entry->setObjectName(QStringLiteral("Panel_Entry"));
    auto *panel = new QVBoxLayout(Panel_Entry);
    panel->addWidget(EntryPages);

    auto *totals = new QHBoxLayout;
    totals->addWidget(new QLabel(QStringLiteral("جمع تعداد اقلام:"), this));
    totals->addWidget(Label_SumQty);
    totals->addWidget(new QLabel(QStringLiteral("جمع کل:"), this));
    for (QLabel *l : {Label_SumAll, Label_SumCustomer, Label_SumOrgan, Label_SumInc, Label_SumDec})
        totals->addWidget(l);
    totals->addStretch();
    totals->addWidget(XiButton_Belong);
    totals->addWidget(XiButton_Complete);

    TabSheet1 = new QWidget(this);
    auto *entry = new QVBoxLayout(TabSheet1);
    auto *top = new QHBoxLayout;
    top->addLayout(header, 1);
    top->addWidget(Panel_Entry, 1);
    entry->addWidget(entryBar);
    entry->addLayout(top);
    entry->addWidget(MyDBGrid_ListArmTax, 1);
    entry->addLayout(totals);

    // The list page.
    Paied = new QRadioButton(QStringLiteral("پرداخت شده ها"), this);
    Paied->setObjectName(QStringLiteral("Paied"));
    NoPaied = new QRadioButton(QStringLiteral("پرداخت نشده ها"), this);
    NoPaied->setObjectName(QStringLiteral("NoPaied"));
    RadioButton_Today = new QRadioButton(QStringLiteral("فروش امروز"), this);
    RadioButton_Today->setObjectName(QStringLiteral("RadioButton_Today"));
    RadioButton_DateFrom = new QRadioButton(QStringLiteral("فروش از"), this);
    RadioButton_DateFrom->setObjectName(QStringLiteral("RadioButton_DateFrom"));
    MyEdit_StartDate = edit("MyEdit_StartDate", 10);
    MyEdit_StartDate->setInputMask(QStringLiteral("9999/99/99;_"));
    MyEdit_EndDate = edit("MyEdit_EndDate", 10);
    MyEdit_EndDate->setInputMask(QStringLiteral("9999/99/99;_"));
    auto *states = new QGroupBox(this);
    auto *stateRow = new QHBoxLayout(states);
    stateRow->addWidget(NoPaied);
    stateRow->addWidget(Paied);
    auto *dates = new QGroupBox(this);
    auto *dateRow = new QHBoxLayout(dates);
    dateRow->addWidget(RadioButton_Today);
    dateRow->addWidget(RadioButton_DateFrom);
    dateRow->addWidget(MyEdit_StartDate);
    dateRow->addWidget(new QLabel(QStringLiteral("الي"), this));
    dateRow->addWidget(MyEdit_EndDate);
    NoPaied->setChecked(true);
    RadioButton_Today->setChecked(true);

    const auto combo = [this](const char *name) {
        auto *c = new QComboBox(this);
        c->setObjectName(QLatin1String(name));
        c->setMinimumWidth(150);
        return c;
    };
    ProcessSal = combo("ProcessSal");
    ProcessReject = combo("ProcessReject");
    SaleCenter = combo("SaleCenter");
    SaleMethod = combo("SaleMethod");
    DeliverySite = combo("DeliverySite");
    BitBtn_SaleCenter = fPickerButton("BitBtn_SaleCenter", this);
    const auto labelled = [this](const QString &caption, QWidget *box, QWidget *button = nullptr) {
        auto *w = new QWidget(this);
        auto *l = new QHBoxLayout(w);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(new QLabel(caption, w));
        l->addWidget(box);
        if (button) l->addWidget(button);
        return w;
    };
    Box_ProcessSal = labelled(QStringLiteral("انتخاب فرآيند :"), ProcessSal);
    Box_ProcessReject = labelled(QStringLiteral("فرآيند برگشت:"), ProcessReject);
    auto *references = new QHBoxLayout;
    references->addWidget(Box_ProcessSal);
    references->addWidget(Box_ProcessReject);
    references->addWidget(labelled(QStringLiteral("مرکز فروش :"), SaleCenter, BitBtn_SaleCenter));
    references->addWidget(labelled(QStringLiteral("نحوه فروش :"), SaleMethod));
    references->addWidget(labelled(QStringLiteral("مکان تحويل :"), DeliverySite));
    references->addStretch();

    AclPaied = action("AclPaied", QStringLiteral("پرداخت وجه "), [this] { pPayListed(); });
    aclReject = action("aclReject", QStringLiteral("برگشت از فروش"), [this] { pReturnListed(); });
    AclExportToExcel = action("AclExportToExcel", QStringLiteral("ارسال اطلاعات ليست به Excel"), [this] {
        const QString title = QStringLiteral("لیست ") + (Paied->isChecked() ? Paied : NoPaied)->text() +
                              QStringLiteral(" فروش فروشگاهی مربوط به کاربر: ") + Session.UserLoginName +
                              QStringLiteral(" به تاریخ: ") + Session.TodaySolar;
        pExportList(this, QyAllList, MyDBGrid1, title, title);
    });
    AclExportToExcel->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    AclPrint = action("AclPrint", QStringLiteral("پرينت ليست فروش"), [this] { pPrintList(1); });
    AclPrintPreview = action("AclPrintPreview", QStringLiteral("پيش نمايش"), [this] { pPrintList(2); });
    AclPrintSetup = action("AclPrintSetup", QStringLiteral("طراحي پرينت فايل"), [this] { pPrintList(3); });
    QAction *first = action("ToolButton_First", QStringLiteral("اولين"), [this] { QyAllList->first(); });
    QAction *back = action("ToolButton_Back", QStringLiteral("قبلي"), [this] {
        if (QyAllList->recNo() > 1) QyAllList->setRecNo(QyAllList->recNo() - 1);
    });
    QAction *next = action("ToolButton_Next", QStringLiteral("بعدي"), [this] {
        if (QyAllList->recNo() < QyAllList->recordCount()) QyAllList->setRecNo(QyAllList->recNo() + 1);
    });
    QAction *last = action("ToolButton_Last", QStringLiteral("آخرين"), [this] { QyAllList->last(); });
    auto *listBar = new QToolBar(this);
    listBar->addActions({AclPaied, aclReject, AclExportToExcel, AclPrint, AclPrintPreview, AclPrintSetup});
    listBar->addSeparator();
    listBar->addActions({first, back, next, last});

    MyDBGrid1 = fListGrid(QyAllList,
                          {{QStringLiteral("MyRows"), QStringLiteral("رديف")},
                           {QStringLiteral("no"), QStringLiteral("شماره")},
                           {QStringLiteral("MySumCustomerFee"), QStringLiteral("مبلغ")},
                           {QStringLiteral("PaiedDate"), QStringLiteral("تاريخ پرداخت")},
                           {QStringLiteral("PaiedTime"), QStringLiteral("ساعت پرداخت")},
                           {QStringLiteral("PaiedUserName"), QStringLiteral("کاربر صندوق")},
                           {QStringLiteral("MyDate"), QStringLiteral("تاريخ فروش")},
                           {QStringLiteral("SalTime"), QStringLiteral("ساعت فروش")},
                           {QStringLiteral("UserId"), QStringLiteral("کد کاربر")},
                           {QStringLiteral("MySumCustomerFee"), QStringLiteral("سهم مشتري")},
                           {QStringLiteral("MySumOrganFee"), QStringLiteral("سهم سازمان")},
                           {QStringLiteral("NameSalType"), QStringLiteral("نوع فروش")},
                           {QStringLiteral("CumtomBy"), QStringLiteral("توسط")},
                           {QStringLiteral("MyParam"), QStringLiteral("پارامترها")},
                           {QStringLiteral("RejectDate"), QStringLiteral("تاريخ برگشت")},
                           {QStringLiteral("RejectTime"), QStringLiteral("ساعت برگشت")},
                           {QStringLiteral("RejectUserName"), QStringLiteral("کاربر برگشت")},
                           {QStringLiteral("isReject"), QStringLiteral("برگشت شده")},
                           {QStringLiteral("FinalNo"), QStringLiteral("شماره فروش")}},
                          this);
    MyDBGrid1->setObjectName(QStringLiteral("MyDBGrid1"));
    MyDBGrid1->setItemDelegate(new RejectedRows(QyAllList, MyDBGrid1));
    StaticText_SumAllList = label("StaticText_SumAllList");

    TabSheet2 = new QWidget(this);
    auto *listPage = new QVBoxLayout(TabSheet2);
    auto *filters = new QHBoxLayout;
    filters->addWidget(states);
    filters->addWidget(dates);
    filters->addStretch();
    listPage->addWidget(listBar);
    listPage->addLayout(filters);
    listPage->addLayout(references);
    listPage->addWidget(MyDBGrid1, 1);
    auto *boxTotal = new QHBoxLayout;
    boxTotal->addStretch();
    boxTotal->addWidget(new QLabel(QStringLiteral("جمع کل صندوق:"), this));
    boxTotal->addWidget(StaticText_SumAllList);
    listPage->addLayout(boxTotal);

    PageControl = new QTabWidget(this);
    PageControl->addTab(TabSheet1, QStringLiteral("فاکتور فروش"));
    PageControl->addTab(TabSheet2, QStringLiteral("ليست فروش"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(PageControl, 1);

    // Header and entry.
    connect(MyEdit_CustomerCode, &QLineEdit::textChanged, this, [this] { pCustomerChanged(); });
    connect(SalType, &QLineEdit::textChanged, this, [this] { pSaleTypeChanged(); });
    connect(SalType, &QLineEdit::returnPressed, this, [this] { fSetFocus(customby); });
    for (TMyEdit *box : {MyEdit_CustomerCode, SalType})
        box->installEventFilter(this);
    connect(customby, &QLineEdit::textChanged, this, [this] { vOperation = QStringLiteral("0"); });
    connect(customby, &QLineEdit::returnPressed, this, [this] {
        if (Label_NameSalType->text().isEmpty()) {
            pMsgEnter(QStringLiteral("نوع فروش"));
            fSetFocus(BitBtn_SalType);
            return;
        }
        Panel_Entry->setVisible(true);
        pKindChanged();
    });
    connect(ItemKind, &QComboBox::currentIndexChanged, this, [this] {
        if (!vLoading) pKindChanged();
    });
    connect(MyEdit_CellarCode, &QLineEdit::textChanged, this, [this] { pCellarChanged(); });
    connect(MyEdit_Barcode, &QLineEdit::textChanged, this, [this] {
        vOperation = vLoading ? vOperation : QStringLiteral("0");
        pBarcodeChanged();
    });
    connect(MyEdit_Barcode, &QLineEdit::returnPressed, this, [this] {
        if (MyEdit_Barcode->text().trimmed().isEmpty())
            pPickBarcode();
        else
            fPostGoodsRow();
    });
    connect(qty, &QLineEdit::returnPressed, this, [this] {
        pBarcodeChanged();
        fSetFocus(MyEdit_Barcode->text().trimmed().isEmpty() ? static_cast<QWidget *>(MyEdit_Barcode)
                                                             : sal_Price);
    });
    connect(sal_Price, &QLineEdit::returnPressed, this, [this] {
        if (!fZero(fDigits(sal_Price))) fSetFocus(BitBtn_OK);
    });
    connect(per1, &QLineEdit::textChanged, this, [this] {
        if (vLoading) return;
        const int customer = fDigits(per1).toInt();
        vLoading = true;
        if (customer > 100) {
            per1->setText(QStringLiteral("100"));
            per2->setText(QStringLiteral("0"));
        } else {
            per2->setText(QString::number(100 - customer));
        }
        vLoading = false;
    });
    connect(per1, &QLineEdit::returnPressed, this, [this] { fSetFocus(per2); });
    connect(per2, &QLineEdit::returnPressed, this, [this] { fPostGoodsRow(); });
    connect(BitBtn_OK, &QToolButton::clicked, this, [this] { fPostGoodsRow(); });
    connect(ServiceCode, &QLineEdit::textChanged, this, [this] {
        vOperation = vLoading ? vOperation : QStringLiteral("0");
        pServiceChanged();
    });
    connect(ServiceCode, &QLineEdit::returnPressed, this, [this] {
        if (Label_ServiceName->text().isEmpty())
            ServiceCode->clear();
        else
            fSetFocus(ServicePrice);
    });
    connect(ServicePrice, &QLineEdit::returnPressed, this, [this] {
        if (!fDigits(ServicePrice).isEmpty()) fSetFocus(MyComment);
    });
    connect(MyComment, &QLineEdit::returnPressed, this, [this] { fPostServiceRow(); });
    connect(BitBtn_Customer, &QToolButton::clicked, this, [this] { pPickCustomer(); });
    connect(BitBtn_SalType, &QToolButton::clicked, this, [this] { pPickSaleType(); });
    connect(BitBtn_Cellar, &QToolButton::clicked, this, [this] { pPickCellar(); });
    connect(BitBtn_Barcode, &QToolButton::clicked, this, [this] { pPickBarcode(); });
    connect(BitBtn1, &QToolButton::clicked, this, [this] { pSaleTypeParameters(); });
    connect(BitBtn3, &QToolButton::clicked, this, [this] { pPickBasket(); });
    connect(XiButton_Complete, &QPushButton::clicked, this, [this] { pComplete(); });
    connect(XiButton_Belong, &QPushButton::clicked, this, [this] { pDiscount(); });
    connect(MyDBGrid_ListArmTax, &QAbstractItemView::doubleClicked, this, [this] { pTakeSelectedRow(); });

    // The list.
    for (QRadioButton *filter : {Paied, NoPaied})
        connect(filter, &QRadioButton::toggled, this, [this](bool on) {
            if (on) pRefreshList();
        });
    connect(RadioButton_Today, &QRadioButton::toggled, this, [this](bool on) {
        if (on) pRefreshList();
    });
    connect(RadioButton_DateFrom, &QRadioButton::toggled, this, [this](bool on) {
        if (on) fSetFocus(MyEdit_StartDate);
    });
    connect(MyEdit_StartDate, &QLineEdit::textEdited, this, [this] { MyEdit_EndDate->clear(); });
    connect(MyEdit_StartDate, &QLineEdit::returnPressed, this, [this] {
        if (fValidSolarDate(MyEdit_StartDate->text())) {
            fSetFocus(MyEdit_EndDate);
            return;
        }
        pMsgInvalid(QStringLiteral("تاریخ شروع"));
        MyEdit_StartDate->clear();
        fSetFocus(MyEdit_StartDate);
    });
    connect(MyEdit_EndDate, &QLineEdit::textChanged, this, [this] {
        if (!fValidSolarDate(MyEdit_EndDate->text())) return;
        if (!fValidSolarDate(MyEdit_StartDate->text())) {
            pMsgInvalid(QStringLiteral("تاریخ شروع"));
            MyEdit_StartDate->clear();
            MyEdit_EndDate->clear();
            fSetFocus(MyEdit_StartDate);
        }
        pRefreshList();
    });
    connect(QyAllList, &DataSet::currentChanged, this, [this] {
        if (!vLoading) pEnableListActions();
    });
    connect(MyDBGrid1, &QAbstractItemView::doubleClicked, this, [this] {
        if (vMode != 5) pOpenListed();
    });
    connect(PageControl, &QTabWidget::currentChanged, this, [this] {
        if (vLoading) return;
        pRefreshList();
        pEntryLock();
    });
    connect(BitBtn_SaleCenter, &QToolButton::clicked, this, [this] { pPickSaleCenter(); });

    qty->setText(QStringLiteral("1"));
    per1->setText(QStringLiteral("100"));
    Panel_Entry->setVisible(false);
    for (QAction *a : {AclPrint, AclPrintPreview, AclPrintSetup})
        a->setVisible(false);
    Box_ProcessReject->setVisible(false);
    resize(1280, 680);
}

TfmSalStore::~TfmSalStore() = default;

void TfmSalStore::ShowForm(int mode)
{
    TfmSalStore form(QApplication::activeWindow());
    form.pSetMode(mode);
    if (mode != 5 && !form.fFormShow()) return;
    form.FormShow();
    fShowFormModal(form);
}

void TfmSalStore::pFillCombo(QComboBox *box, const std::function<KeyNames()> &read)
{
    box->clear();
    for (const KeyName &entry : read())
        box->addItem(entry.name, entry.key);
}

void TfmSalStore::pRefreshDate()
{
    const QString today = fServerDate(10, QStringLiteral("FA"));
    if (!today.isEmpty() && today != Session.TodaySolar) {
        Session.TodaySolar = today;
        Session.TodayGregorian = fServerDate(10, QStringLiteral("EN"));
    }
    StaticText_CurrentDate->setText(Session.TodaySolar);
}

bool TfmSalStore::fFormShow()
{
    pRefreshDate();
    XiButton_Complete->setVisible(!fAccessDenied(QString(), 3185));
    vLoading = true;
    NoPaied->setChecked(true);
    if (vMode == 1) {
        Paied->setEnabled(false);
        AclPaied->setEnabled(false);
    } else if (vMode == 2) {
        addfactor->setEnabled(false);
        deletefactor->setEnabled(false);
        Panel_Entry->setEnabled(false);
    } else if (vMode == 4) {
        addfactor->setEnabled(false);
        deletefactor->setEnabled(false);
        AclPaied->setEnabled(false);
        Panel_Entry->setEnabled(false);
        Paied->setChecked(true);
        NoPaied->setEnabled(false);
    }
    vLoading = false;
    if (!StoreSalWindowData::fHasSaleTypes()) {
        pMsgError(QStringLiteral("شما به نوع فروش دسترسی ندارید"));
        return false;
    }
    Box_ProcessReject->setVisible(vMode == 4);
    Box_ProcessSal->setVisible(vMode != 4);
    pFillCombo(ProcessSal, [] { return StoreSalWindowData::fUserProcesses(1); });
    pFillCombo(SaleCenter, StoreSalWindowData::fSaleCenters);
    pFillCombo(SaleMethod, StoreSalWindowData::fSaleMethods);
    pFillCombo(DeliverySite, StoreSalWindowData::fDeliverySites);
    pFillCombo(ProcessReject, [] { return StoreSalWindowData::fUserProcesses(2); });
    if (SaleCenter->count() == 0) {
        pMsgError(QStringLiteral("مرکز فروش تعیین نشده است.") + u'\n' + Stop);
        return false;
    }
    SaleCenter->setCurrentIndex(0);
    if (ProcessSal->count() == 0 && (vMode == 1 || vMode == 3)) {
        pMsgError(QStringLiteral("فرآیند فروش برای شما در این شعبه تعیین نشده است.") + u'\n' + Stop);
        return false;
    }
    // The user's defaults: a user without a row has neither a sale method nor a delivery site.
    const std::optional<StoreSalWindowData::UserDefaults> defaults = StoreSalWindowData::fUserDefaults();
    const bool hasDefaults = defaults.has_value();
    const auto chosen = [hasDefaults](QComboBox *box, int fallback) {
        if (!hasDefaults) return 0;
        if (fallback != 0) {
            const int at = box->findData(fallback);
            if (at >= 0) box->setCurrentIndex(at);
            return at >= 0 ? fallback : 0;
        }
        return box->count() ? box->currentData().toInt() : 0;
    };
    vSaleMethod = chosen(SaleMethod, hasDefaults ? defaults->saleMethod : 0);
    if (vSaleMethod == 0) {
        pMsgError(QStringLiteral("نحوه فروش پیش فرض تعیین نشده است") + u'\n' + DefaultPath +
                  QStringLiteral("نحوه فروش را برای فرآیند جاری تعیین نمایید.") + u'\n' + Stop);
        return false;
    }
    vDeliverySite = chosen(DeliverySite, hasDefaults ? defaults->deliverySite : 0);
    if (vDeliverySite == 0) {
        pMsgError(QStringLiteral("مکان تحویل پیش فرض تعیین نشده است") + u'\n' + DefaultPath +
                  QStringLiteral("مکان تحویل را برای فرآیند جاری تعیین نمایید.") + u'\n' + Stop);
        return false;
    }
    if (ProcessReject->count() == 0 && vMode == 4) {
        pMsgError(QStringLiteral("فرآیند برگشت از فروش برای شما در این شعبه تعیین نشده است.") + u'\n' + Stop);
        return false;
    }
    SalType->setText(StoreSalWindowData::fDefaultSaleType());
    vDefaultCustomer = hasDefaults ? defaults->customerCode : QString();
    vDefaultCellar = hasDefaults ? defaults->cellarCode : QString();
    vLoading = true;
    PageControl->setCurrentWidget(vMode == 2 || vMode == 4 ? TabSheet2 : TabSheet1);
    vLoading = false;
    if (vMode == 2 || vMode == 4) pRefreshList();
    MyEdit_CustomerCode->setText(vDefaultCustomer);
    MyEdit_CellarCode->setText(vDefaultCellar);
    return true;
}

void TfmSalStore::FormShow()
{
    if (vMode == 1 || vMode == 3) pNewSale();
    if (vMode >= 1 && vMode <= 4) {
        const bool lists = !fAccessDenied(QString(), 3189);
        addfactor->setVisible(lists);
        PageControl->setTabVisible(PageControl->indexOf(TabSheet2), lists);
    }
    if (vMode == 5) {
        vLoading = true;
        PageControl->setCurrentWidget(TabSheet2);
        PageControl->setTabVisible(PageControl->indexOf(TabSheet1), false);
        PageControl->setTabText(PageControl->indexOf(TabSheet2), QStringLiteral("گزارش فروش"));
        setWindowTitle(QStringLiteral("گزارش فروش"));
        for (QAction *a : {AclPrint, AclPrintPreview, AclPrintSetup})
            a->setVisible(true);
        Paied->setChecked(true);
        vLoading = false;
        pRefreshDate();
        pRefreshList();
    }
    pEnableListActions();
}

bool TfmSalStore::eventFilter(QObject *watched, QEvent *event)
{
    // The customer and the sale type stay as they are once the sale has a row (the server holds it too).
    if (event->type() == QEvent::FocusIn && (watched == MyEdit_CustomerCode || watched == SalType) &&
        fHasRows() && !MyEdit_CustomerCode->isReadOnly()) {
        QTimer::singleShot(0, this, [this] {
            pMsgError(HasRows);
            fSetFocus(customby);
        });
    }
    return QDialog::eventFilter(watched, event);
}

bool TfmSalStore::fRowsOpen() const
{
    return List->isOpen();
}

bool TfmSalStore::fHasRows() const
{
    return List->isOpen() && !List->isEmpty();
}

bool TfmSalStore::fRefuseWhileRows()
{
    if (!fHasRows()) return false;
    pMsgError(HasRows);
    fSetFocus(customby);
    return true;
}

void TfmSalStore::pNewSale()
{
    List->close();
    pShowTotals();
    vOperation = QStringLiteral("0");
    try {
        vRecNo = StoreSalData::fNewRecNo();
        StoreSaleVersion::pHold(vRecNo, QVariant());
    } catch (const SqlError &e) {
        vRecNo = 0;
        pMsgError(e.text);
    }
    Panel_Entry->setVisible(false);
    qty->setText(QStringLiteral("1"));
    customby->clear();
    Recipt_No->clear();
    MyEdit_CustomerCode->setReadOnly(false);
    MyEdit_CellarCode->setReadOnly(false);
    MyEdit_CustomerCode->setText(vDefaultCustomer);
    MyEdit_CellarCode->setText(vDefaultCellar);
    if (vMode != 5) fSetFocus(customby);
    ItemKind->setCurrentIndex(0);
    pEntryLock();
}

StoreSalPost TfmSalStore::fHeader(const QString &operation) const
{
    StoreSalPost p;
    p.RefRecNo = vRecNo;
    p.RNCellar = vCellar;
    p.UserId = Session.UserCode;
    p.RNCustomer = vCustomer;
    p.CumtomBy = customby->text().trimmed();
    p.FiscalYear = Session.FiscalYearStart;
    p.MyDate = Session.TodaySolar;
    p.MyChang = operation;
    p.RNSalType = vSalType;
    p.Per1 = vSalPer1;
    p.Per2 = vSalPer2;
    p.SalTime = QTime::currentTime().toString(QStringLiteral("HH:mm:ss"));
    p.RefProcess = (vMode == 4 ? ProcessReject : ProcessSal)->currentData().toInt();
    p.RefSaleCenter = SaleCenter->currentData().toInt();
    p.RefSaleMethod = SaleMethod->currentData().toInt();
    p.RefDeliverySite = DeliverySite->currentData().toInt();
    return p;
}

bool TfmSalStore::fPost(const StoreSalPost &post)
{
    try {
        StoreSalData::fPost(post);
    } catch (const SqlError &e) {
        pRefused(e);
        return false;
    }
    // The server valued the gifts again over the changed rows, all but one whose price is still to be asked.
    if (post.MyChang == StoreSalOperation::AddRow || post.MyChang == StoreSalOperation::ChangeRow ||
        post.MyChang == StoreSalOperation::DeleteRow)
        TForm_Sal_StoreDetailQtyBelong::fStoreGifts(this, vRecNo, 0, false, true);
    return true;
}

bool TfmSalStore::fShowNo()
{
    const int no = vRecNo ? StoreSalData::fSaleNo(vRecNo) : 0;
    Recipt_No->setText(no ? QString::number(no) : QString());
    if (no == 0) pMsgError(NotRecorded);
    return no != 0;
}

void TfmSalStore::pReadRows(bool onLast)
{
    vLoading = true;
    List->close();
    const SqlStatement rows = StoreSalWindowData::fSaleRows(vRecNo);
    List->setSql(rows.sql, rows.values);
    try {
        List->open();
        if (onLast) List->last();
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
    vLoading = false;
    pShowTotals();
}

void TfmSalStore::pShowTotals()
{
    double quantity = 0, amount = 0, customer = 0, organ = 0, inc = 0, dec = 0;
    if (List->isOpen())
        for (int row = 0; row < List->recordCount(); ++row) {
            quantity += List->valueAt(row, QStringLiteral("Qty")).toDouble();
            amount += List->valueAt(row, QStringLiteral("MyFee")).toDouble();
            customer += List->valueAt(row, QStringLiteral("CustomerFee")).toDouble();
            organ += List->valueAt(row, QStringLiteral("OrganFee")).toDouble();
            inc += List->valueAt(row, QStringLiteral("INC")).toDouble();
            dec += List->valueAt(row, QStringLiteral("DEC")).toDouble();
        }
    Label_SumQty->setText(QString::number(quantity));
    Label_SumAll->setText(fComma(amount));
    Label_SumCustomer->setText(fComma(customer));
    Label_SumOrgan->setText(fComma(organ));
    Label_SumInc->setText(fComma(inc));
    Label_SumDec->setText(fComma(dec));
}

void TfmSalStore::pCustomerChanged()
{
    vOperation = QStringLiteral("0");
    vCustomer = 0;
    Label_CustomerName->clear();
    const QString code = MyEdit_CustomerCode->text().trimmed();
    if (code.isEmpty()) return;
    const std::optional<IdName> customer = StoreSalWindowData::fCustomerOfCode(code);
    if (!customer) return;
    vCustomer = customer->key;
    Label_CustomerName->setText(customer->name);
}

void TfmSalStore::pSaleTypeChanged()
{
    vSalType = 0;
    vSalPer1 = 100;
    vSalPer2 = 0;
    Label_NameSalType->clear();
    const QString code = SalType->text().trimmed();
    if (!code.isEmpty()) {
        if (const auto type = StoreSalWindowData::fSaleType(code.toInt())) {
            vSalType = type->recNo;
            Label_NameSalType->setText(type->name);
            vSalPer1 = type->per1;
            vSalPer2 = type->per2;
        }
    }
    MyEdit_Per1->setText(QString::number(vSalPer1));
    MyEdit_Per2->setText(QString::number(vSalPer2));
    // Another type: the answers to the former type's parameters go (an opened sale keeps its own).
    if (!vLoading && vRecNo && StoreSalData::fStatus(vRecNo) == 1) {
        try {
            StoreSalData::pPostParameters(vRecNo, 0, 0, QString(), true);
        } catch (const SqlError &e) {
            pRefused(e);
        }
    }
}

void TfmSalStore::pCellarChanged()
{
    vOperation = vLoading ? vOperation : QStringLiteral("0");
    vCellar = 0;
    Label_NameCellar->clear();
    const QString code = MyEdit_CellarCode->text().trimmed();
    if (!code.isEmpty()) {
        if (const std::optional<IdName> cellar = StoreSalWindowData::fCellarOfCode(code)) {
            vCellar = cellar->key;
            Label_NameCellar->setText(cellar->name);
        }
    }
    pBarcodeChanged();
}

void TfmSalStore::pDeleteSale()
{
    if (!MyEdit_Barcode->text().trimmed().isEmpty() && fDigits(sal_Price) == QLatin1String("0"))
        sal_Price->setText(QStringLiteral("1"));
    const int state = StoreSalData::fStatus(vRecNo);
    if (state == 3) {
        pMsgError(QStringLiteral("وجه فاکتور پرداخت شده است و قابل حذف نمی باشد"));
        return;
    }
    if (state == 2) {
        pMsgError(QStringLiteral("وجه فاکتور پرداخت موقت شده است و قابل حذف نمی باشد"));
        return;
    }
    if (fMsgDelete() != mrYes) return;
    StoreSalPost post = fHeader(StoreSalOperation::DeleteSale);
    post.MyRadif = fHasRows() ? List->value(QStringLiteral("Radif")).toInt() : 0;
    try {
        if (state == 1) StoreSalData::pPostParameters(vRecNo, 0, 0, QString(), true);
        StoreSalData::fPost(post);
    } catch (const SqlError &e) {
        pRefused(e);
        return;
    }
    pNewSale();
}

void TfmSalStore::pSaleTypeParameters()
{
    if (vSalType == 0) {
        pMsgEnter(QStringLiteral("نوع فروش"));
        return;
    }
    const bool any = StoreSalWindowData::fSaleTypeHasParameters(vSalType);
    try {
        if (!any) {
            pMsgInfo(QStringLiteral("پارامنری برای این نوع فروش تعریف نشده است"));
            if (StoreSalData::fStatus(vRecNo) == 1)
                StoreSalData::pPostParameters(vRecNo, 0, 0, QString(), true);
            return;
        }
        StoreSalData::fPost(fHeader(StoreSalOperation::StoreHeader));
        StoreSalData::pPostParameters(vRecNo, vSalType, 0, QString(), false);
        fShowNo();
        for (const StoreSalWindowData::ParameterAnswer &parameter : StoreSalWindowData::fParameterAnswers(vRecNo)) {
            QString answer = parameter.value;
            bool ok = false;
            do {
                answer = fAskParameter(this, parameter.name + QStringLiteral(": "), answer, ok);
            } while (ok && answer.trimmed().isEmpty() && parameter.isNull != QLatin1String("0"));
            if (!ok) return;
            StoreSalData::pPostParameters(vRecNo, vSalType, parameter.radif, answer.trimmed());
        }
    } catch (const SqlError &e) {
        pRefused(e);
    }
}

void TfmSalStore::pComplete()
{
    pRefreshDate();
    if (!fHasRows()) return;
    vPrint = true;
    if (ProcessSal->currentData().toInt() == 0) {
        pMsgError(NoProcess);
        return;
    }
    StoreSalStock stock;
    try {
        stock = StoreSalData::fStockCheck(vRecNo, Session.FiscalYearStart);
    } catch (const SqlError &e) {
        pMsgError(e.text);
        return;
    }
    QString operation;
    if (stock.covered()) {
        if (fMsgSave() != mrYes) return;
        operation = StoreSalOperation::Payment;
    } else {
        if (fMsgYesNo(stock.Message + u'\n' + QStringLiteral("آیا مایلید پرداخت موقت شود ؟")) != mrYes)
            return;
        operation = StoreSalOperation::TemporaryPayment;
    }
    StoreSalPost post = fHeader(operation);
    post.PaiedDate = Session.TodaySolar;
    post.PaiedTime = QTime::currentTime().toString(QStringLiteral("HH:mm:ss"));
    post.PaiedUser = Session.UserCode;
    if (!fPost(post)) return;
    pRefreshList();
    pPrintReceipt(true);
    pNewSale();
}

void TfmSalStore::pOpenSale(int sale)
{
    // The version first, then the sale as stored: a change in between refuses the next step.
    std::optional<StoreSalWindowData::SaleHeader> header;
    try {
        StoreSaleVersion::pRead(sale);
        header = StoreSalWindowData::fSaleHeader(sale);
    } catch (const SqlError &e) {
        pMsgSqlError(e);
        return;
    }
    if (!header) {
        pMsgError(NotRecorded);
        return;
    }
    vLoading = true;
    PageControl->setCurrentWidget(TabSheet1);
    ItemKind->setCurrentIndex(0);
    MyEdit_CustomerCode->setText(header->customerCode);
    MyEdit_CellarCode->setText(header->cellarCode);
    MyEdit_CustomerCode->setReadOnly(true);
    MyEdit_CellarCode->setReadOnly(true);
    Panel_Entry->setVisible(true);
    SalType->setText(header->saleType);
    customby->setText(header->customBy);
    vLoading = false;
    vRecNo = sale;
    if (!fShowNo()) return;
    pReadRows();
    qty->setText(QStringLiteral("1"));
    vOperation = QStringLiteral("0");
    MyEdit_Barcode->clear();
    deletefactor->setEnabled(true);
    pEntryLock();
}

void TfmSalStore::pRefused(const SqlError &error)
{
    if (!fChangedElsewhere(error)) {
        pMsgError(error.text);
        return;
    }
    if (!fRefusedReadAgain(error)) return;
    // The sale on screen as stored now (a new one when another cashier deleted it), and the list.
    if (vRecNo && StoreSalData::fSaleNo(vRecNo))
        pOpenSale(vRecNo);
    else
        pNewSale();
    pRefreshList();
}

void TfmSalStore::pEntryLock()
{
    // The current sale decides: one not stored yet or still open may be entered.
    const int state = vRecNo ? StoreSalData::fStatus(vRecNo) : 0;
    const bool open = (state == 0 || state == 1) && vMode != 2 && vMode != 4;
    Panel_Entry->setEnabled(open);
    deletefactor->setEnabled(open);
    BitBtn3->setEnabled(open);
}

void pRegisterStoreOlderSaleForms()
{
    // The receipts and the list under print codes of their own, next to the older shop's rights.
    Registry::pRegisterHook(QStringLiteral("TForm_Sal_Main.ConfigPrintTable"), [](const QVariantList &) {
        pRegisterPrintForm(3393, QStringLiteral("Rep_Store_8CM"),
                           QStringLiteral("قبض فروش فروشگاهی 8 سانتی"));
        pRegisterPrintForm(3394, QStringLiteral("Rep_Store_A5"), QStringLiteral("قبض فروش فروشگاهی A5"));
        pRegisterPrintForm(3395, QStringLiteral("Rep_Sal_StoreSale"), QStringLiteral("پرینت فروش فروشگاهی"));
        return QVariant();
    });
    Registry::pRegisterFormClass<TfmSalStore>("TfmSalStore");
    Registry::pRegisterHook(QStringLiteral("TfmSalStore.ShowForm"), [](const QVariantList &arguments) {
        TfmSalStore::ShowForm(arguments.value(0, 1).toInt());
        return QVariant();
    });
}
