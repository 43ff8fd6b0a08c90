#include "shop/Unit_Store_Invoice.h"

#include "Unit_Sal_Settings.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_RecordVersion.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "requests/Unit_Clr_RqstPickers.h"
#include "session/Unit_Main_CheckGrid.h"
#include "session/Unit_Main_PrintSetup.h"
#include "settlement/Unit_Sal_InvoiceSettlement.h"
#include "shop/Unit_Store_DocumentWindowData.h"
#include "shop/Unit_Store_DocumentsData.h"
#include "shop/Unit_Store_Parameters.h"
#include "shop/Unit_Store_Settings.h"
#include "text/Unit_Numbers.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolBar>

namespace {
TMyEdit *fInvoiceNumberBox(QWidget *parent, bool real = true)
{
    auto *edit = new TMyEdit(parent);
    edit->SetEditMode(real ? edReal : edDigit);
    edit->setAlignment(Qt::AlignLeft);
    return edit;
}

QString fInvoiceText(const TMyEdit *edit)
{
    const QString text = edit->MainValue().trimmed();
    return text.isEmpty() ? QStringLiteral("0") : text;
}

// What the row editor holds.
StoreInvoiceData::RowFigures fInvoiceFigures(const TForm_Store_Invoice &w)
{
    return {fInvoiceText(w.MyEdit_Qty),      fInvoiceText(w.MyEdit_Rate),    fInvoiceText(w.MyEdit_DPBelong),
            fInvoiceText(w.MyEdit_DBelong),  fInvoiceText(w.MyEdit_APBelong), fInvoiceText(w.MyEdit_ABelong),
            fInvoiceText(w.MyEdit_Amount),   w.MyEdit_Des->text()};
}

// The "+" / "-" label that shows and hides the customer panel.
class InvoiceClickLabel : public QLabel
{
public:
    InvoiceClickLabel(const QString &text, QWidget *parent, std::function<void()> click)
        : QLabel(text, parent), vClick(std::move(click))
    {
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        QLabel::mousePressEvent(event);
        vClick();
    }

private:
    std::function<void()> vClick;
};
} // namespace

TForm_Store_Invoice::TForm_Store_Invoice(QWidget *parent) : TFormBase(parent), ADO_Rows(this)
{
    setObjectName(QStringLiteral("Form_Store_Invoice"));
    setWindowTitle(QStringLiteral("فاکتور سریع"));
    setLayoutDirection(Qt::RightToLeft);

    MyEdit_DocumentNo = new TMyEdit(this);
    MyEdit_DocumentNo->setReadOnly(true);
    MyEdit_DocumentDate = new TMyEdit(this);
    MyEdit_DocumentDate->SetEditMode(edShamsiDate);
    MyEdit_Customer = new TMyEdit(this);
    MyEdit_CustomerName = new TMyEdit(this);
    Label_CustomerName = new QLabel(this);
    Label_CustomerPanel =
        new InvoiceClickLabel(QStringLiteral("+"), this, [this] { pToggleCustomerPanel(); });
    MyEdit_Tell = new TMyEdit(this);
    MyEdit_Tell->setMaxLength(50);
    MyEdit_Des = new TMyEdit(this);
    MyEdit_Des->setMaxLength(300);
    MyEdit_NationalCode = new TMyEdit(this);
    MyEdit_NationalCode->setMaxLength(15);
    MyEdit_EconomicCode = new TMyEdit(this);
    MyEdit_EconomicCode->setMaxLength(50);
    ComboBox_SaleMethod = new QComboBox(this);
    CheckBox_SaveCustomer = new QCheckBox(QStringLiteral("ذخیره در مشتریان"), this);
    for (auto signal : {&QLineEdit::editingFinished, &QLineEdit::returnPressed})
        connect(MyEdit_Customer, signal, this, [this] {
            if (fEditing() && !CheckBox_SaveCustomer->isChecked()) pFindCustomer();
        });

    Panel_Customer = new QGroupBox(this);
    auto *customer = new QGridLayout(Panel_Customer);
    customer->addWidget(new QLabel(QStringLiteral("کد ملی :"), this), 0, 0);
    customer->addWidget(MyEdit_NationalCode, 0, 1);
    customer->addWidget(new QLabel(QStringLiteral("شماره اقتصلدی :"), this), 0, 2);
    customer->addWidget(MyEdit_EconomicCode, 0, 3);
    customer->addWidget(new QLabel(QStringLiteral("نحوه فروش :"), this), 0, 4);
    customer->addWidget(ComboBox_SaleMethod, 0, 5);
    customer->addWidget(CheckBox_SaveCustomer, 0, 6);
    Panel_Customer->hide();

    Edit_ObjectService = new TMyEdit(this);
    Edit_Barcode = new TMyEdit(this);
    Label_NameObject = new QLabel(this);
    Label_NameObject->setMinimumWidth(200);
    Label_Scruple = new QLabel(this);
    MyEdit_Qty = fInvoiceNumberBox(this);
    MyEdit_Rate = fInvoiceNumberBox(this);
    MyEdit_DPBelong = fInvoiceNumberBox(this);
    MyEdit_DPBelong->SetMaxValue(100);
    MyEdit_DBelong = fInvoiceNumberBox(this);
    MyEdit_APBelong = fInvoiceNumberBox(this);
    MyEdit_APBelong->SetMaxValue(100);
    MyEdit_ABelong = fInvoiceNumberBox(this);
    MyEdit_Amount = fInvoiceNumberBox(this);
    MyEdit_Amount->setReadOnly(true);
    connect(Edit_ObjectService, &QLineEdit::returnPressed, this, [this] { pLookUp(false); });
    connect(Edit_Barcode, &QLineEdit::returnPressed, this, [this] { pLookUp(true); });
    for (TMyEdit *edit :
         {MyEdit_Qty, MyEdit_Rate, MyEdit_DPBelong, MyEdit_DBelong, MyEdit_APBelong, MyEdit_ABelong})
        connect(edit, &QLineEdit::textEdited, this, [this] { pCalculate(); });

    Panel_Price = new QGroupBox(this);
    auto *price = new QHBoxLayout(Panel_Price);
    const QList<QPair<QString, TMyEdit *>> priceBoxes{
        {QStringLiteral("نرخ"), MyEdit_Rate},       {QStringLiteral("درصد تخفیف"), MyEdit_DPBelong},
        {QStringLiteral("تخفیف"), MyEdit_DBelong},  {QStringLiteral("درصد مالیات"), MyEdit_APBelong},
        {QStringLiteral("مالیات"), MyEdit_ABelong}, {QStringLiteral("مبلغ خالص"), MyEdit_Amount}};
    for (const auto &[caption, edit] : priceBoxes) {
        price->addWidget(new QLabel(caption, Panel_Price));
        price->addWidget(edit);
    }

    AclNote = fAddAction("AclNote", QStringLiteral("معلق"), [this] { pSaveDocument(0); });
    AclOkRow = fAddAction(
        "AclOkRow", QStringLiteral("ثبت ردیف F6"), [this] { AclOkRowExecute(); }, QKeySequence(Qt::Key_F6));
    AclAddQty = fAddAction("AclAddQty", QStringLiteral("+"), [this] {
        if (!fEditing()) return;
        bool ok = false;
        const double qty = fInvoiceText(MyEdit_Qty).toDouble(&ok);
        MyEdit_Qty->setText(QString::number((ok ? qty : 0) + 1));
        pCalculate();
    });
    AclSelectCustomer = fAddAction(
        "AclSelectCustomer", QStringLiteral("جستجوی مشتری(F5)"), [this] { pSelectCustomer(); },
        QKeySequence(Qt::Key_F5));
    AclDelRow = fAddAction("AclDelRow", QStringLiteral("حذف ردیف"), [this] { pDeleteRow(); });
    AclPrintPreview = fAddAction(
        "AclPrintPreview", QStringLiteral("پیش نمایش F10"), [this] { pPrint(2); }, QKeySequence(Qt::Key_F10));
    AclList = fAddAction(
        "AclList", QStringLiteral("لیست اسناد"), [this] { AclListExecute(); },
        QKeySequence(QStringLiteral("Ctrl+D")));
    AclSelectObjectService = fAddAction("AclSelectObjectService", QStringLiteral("لیست کالا و خدمات"),
                                        [this] { pSelectObjectService(); });
    AclSelectScruple =
        fAddAction("AclSelectScruple", QStringLiteral("ليست واحد سنجش"), [this] { pSelectScruple(); });
    AclOk->setText(QStringLiteral("ثبت F2"));
    AclPrinting->setText(QStringLiteral("چاپ F9"));
    AclPrinting->setShortcut(QKeySequence(Qt::Key_F9));
    // No settlement at the cash box here.
    fAddAction(
        "AclRecieve", QString(), [] {}, QKeySequence(Qt::Key_F12))
        ->setVisible(false);

    const SqlStatement rows = StoreInvoiceData::fRows();
    ADO_Rows.setSql(rows.sql, rows.values);
    // The session's few rows, read whole.
    ADO_Rows.setFetchMode(DataSet::FetchMode::Whole);
    MyDBGrid_Rows = fListGrid(&ADO_Rows,
                              {{QStringLiteral("Row"), QStringLiteral("ردیف")},
                               {QStringLiteral("CodeObject"), QStringLiteral("کد")},
                               {QStringLiteral("NameObject"), QStringLiteral("عنوان")},
                               {QStringLiteral("NameScruple"), QStringLiteral("واحد")},
                               {QStringLiteral("Qty"), QStringLiteral("مقدار")},
                               {QStringLiteral("Rate"), QStringLiteral("نرخ")},
                               {QStringLiteral("Amount"), QStringLiteral("مبلغ")},
                               {QStringLiteral("DPBelong"), QStringLiteral("درصد تخفیف")},
                               {QStringLiteral("DAmountBelong"), QStringLiteral("تخفیف")},
                               {QStringLiteral("APBelong"), QStringLiteral("درصد مالیات")},
                               {QStringLiteral("AAmountBelong"), QStringLiteral("مالیات")},
                               {QStringLiteral("TotalPureAmount"), QStringLiteral("مبلغ خالص")},
                               {QStringLiteral("Des"), QStringLiteral("شرح")}},
                              this);
    connect(MyDBGrid_Rows->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { pEditorFromRow(); });
    Label_Totals = new QLabel(this);

    auto *toolBar = new QToolBar(this);
    toolBar->addActions({AclNew, AclOk, AclNote, AclEdit, AclDelete, AclUndo, AclDelRow, AclPrinting,
                         AclPrintPreview, AclList, AclExit});

    auto *header = new QHBoxLayout;
    header->addWidget(new QLabel(QStringLiteral("شماره:"), this));
    header->addWidget(MyEdit_DocumentNo);
    header->addWidget(new QLabel(QStringLiteral("تاریخ:"), this));
    header->addWidget(MyEdit_DocumentDate);
    header->addWidget(new QLabel(QStringLiteral("مشتری:"), this));
    header->addWidget(MyEdit_Customer);
    header->addWidget(MyEdit_CustomerName, 1);
    auto *customerBar = new QToolBar(this);
    customerBar->addAction(AclSelectCustomer);
    header->addWidget(customerBar);
    header->addWidget(Label_CustomerPanel);
    header->addWidget(new QLabel(QStringLiteral("موبایل"), this));
    header->addWidget(MyEdit_Tell);

    auto *editor = new QHBoxLayout;
    editor->addWidget(new QLabel(QStringLiteral("کد کالا:"), this));
    editor->addWidget(Edit_ObjectService);
    editor->addWidget(new QLabel(QStringLiteral("بارکد:"), this));
    editor->addWidget(Edit_Barcode);
    editor->addWidget(Label_NameObject, 1);
    editor->addWidget(Label_Scruple);
    editor->addWidget(new QLabel(QStringLiteral("مقدار:"), this));
    editor->addWidget(MyEdit_Qty);
    auto *editorBar = new QToolBar(this);
    editorBar->addActions({AclSelectObjectService, AclSelectScruple, AclAddQty, AclOkRow});
    editor->addWidget(editorBar);

    auto *des = new QHBoxLayout;
    des->addWidget(new QLabel(QStringLiteral("توضیحات/آدرس:"), this));
    des->addWidget(MyEdit_Des, 1);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addLayout(header);
    layout->addWidget(Label_CustomerName);
    layout->addWidget(Panel_Customer);
    layout->addLayout(editor);
    layout->addWidget(Panel_Price);
    layout->addWidget(MyDBGrid_Rows, 1);
    layout->addLayout(des);
    layout->addWidget(Label_Totals);

    addEditControls({MyEdit_DocumentDate, MyEdit_Customer, MyEdit_CustomerName, MyEdit_Tell, MyEdit_Des,
                     MyEdit_NationalCode, MyEdit_EconomicCode, ComboBox_SaleMethod, CheckBox_SaveCustomer,
                     Edit_ObjectService, Edit_Barcode, MyEdit_Qty, Panel_Price, editorBar, customerBar});
    pLock(true);
    resize(1180, 640);
}

TForm_Store_Invoice::~TForm_Store_Invoice() = default;

void TForm_Store_Invoice::showEvent(QShowEvent *event)
{
    TFormBase::showEvent(event);
    if (vShown) return;
    vShown = true;
    AclFormShowExecute();
}

void TForm_Store_Invoice::AclFormShowExecute()
{
    try {
        vSettings = StoreSettings::fRead(Session.CompanyCode);
        vDefaults = StoreInvoiceData::fDefaults();
        ComboBox_SaleMethod->clear();
        ComboBox_SaleMethod->addItem(QString(), 0);
        for (const IdName &method : StoreInvoiceData::fSaleMethods())
            ComboBox_SaleMethod->addItem(method.name, method.key);
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
    pShowDocument(vID);
    if (vSettings.ShowCellarInRows) AclNewExecute();
}

bool TForm_Store_Invoice::fPrintable() const
{
    return !vEditingDocument && vID != 0 && (vIndexStatus >= 1 || vSettings.PrintDraftDocument);
}

QWidget *TForm_Store_Invoice::fEntryBox() const
{
    return vSettings.UseWireLessBarcodeReader ? static_cast<QWidget *>(Edit_Barcode) : Edit_ObjectService;
}

void TForm_Store_Invoice::pClear()
{
    vID = 0;
    vVersion = 0;
    vIndexStatus = -1;
    vRefCustomer = 0;
    vRefSeller = 0;
    vItem = {};
    vRow = 0;
    vPriceRow = 0;
    for (TMyEdit *edit :
         {MyEdit_DocumentNo, MyEdit_Customer, MyEdit_CustomerName, MyEdit_Tell, MyEdit_Des,
          MyEdit_NationalCode, MyEdit_EconomicCode, Edit_ObjectService, Edit_Barcode, MyEdit_Qty, MyEdit_Rate,
          MyEdit_DPBelong, MyEdit_DBelong, MyEdit_APBelong, MyEdit_ABelong, MyEdit_Amount})
        edit->clear();
    Label_CustomerName->clear();
    Label_NameObject->clear();
    Label_Scruple->clear();
    CheckBox_SaveCustomer->setChecked(false);
    Panel_Customer->hide();
    Label_CustomerPanel->setText(QStringLiteral("+"));
    MyEdit_DocumentDate->setText(Session.TodaySolar);
}

void TForm_Store_Invoice::pShowDocument(int id)
{
    pClear();
    try {
        if (id)
            vVersion = fRecordVersion(QStringLiteral("sal.shopdocument"), {QString::number(id)}).toLongLong();
        ShopDocumentsData::pManage(id ? QStringLiteral("{DelTemp}{Fetch}") : QStringLiteral("{DelTemp}"), id);
        if (id) {
            if (const std::optional<StoreInvoiceData::Head> head = StoreInvoiceData::fHead(id)) {
                vID = id;
                MyEdit_DocumentNo->setText(head->documentNo);
                MyEdit_DocumentDate->setText(head->documentDate);
                vRefCustomer = head->customer;
                MyEdit_Customer->setText(head->customerCode);
                MyEdit_CustomerName->setText(head->customerName);
                Label_CustomerName->setText(head->customerName);
                MyEdit_Des->setText(head->fullDes);
                MyEdit_Tell->setText(head->tell);
                vIndexStatus = head->indexStatus;
                vRefSeller = head->seller;
            }
        }
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
    pReadRows();
    pSetEditing(false);
}

void TForm_Store_Invoice::pSetEditing(bool editing)
{
    vEditingDocument = editing;
    vRefreshAMyEdit = editing;
    pLock(!editing);
    AclNote->setEnabled(editing);
    AclDelRow->setEnabled(editing);
    AclEdit->setEnabled(!editing && vID != 0);
    AclDelete->setEnabled(!editing && vID != 0);
    AclPrinting->setEnabled(fPrintable());
    AclPrintPreview->setEnabled(fPrintable());
}

void TForm_Store_Invoice::pReadRows(int autoNumber)
{
    try {
        ADO_Rows.close();
        ADO_Rows.open();
    } catch (const SqlError &error) {
        pMsgSqlError(error);
        return;
    }
    if (autoNumber) ADO_Rows.locate({QStringLiteral("AutoNumber")}, {autoNumber});
    double amount = 0, deduct = 0, add = 0, net = 0;
    for (int row = 0; row < ADO_Rows.recordCount(); ++row) {
        amount += ADO_Rows.valueAt(row, QStringLiteral("Amount")).toDouble();
        deduct += ADO_Rows.valueAt(row, QStringLiteral("DAmountBelong")).toDouble();
        add += ADO_Rows.valueAt(row, QStringLiteral("AAmountBelong")).toDouble();
        net += ADO_Rows.valueAt(row, QStringLiteral("TotalPureAmount")).toDouble();
    }
    Label_Totals->setText(
        QStringLiteral("جمع: %1    تخفیف: %2    مالیات: %3    مبلغ قابل پرداخت: %4")
            .arg(fFormatNumber(amount), fFormatNumber(deduct), fFormatNumber(add), fFormatNumber(net)));
}

void TForm_Store_Invoice::pSetEditor(const QString &qty, const QString &rate, const QString &dp,
                                     const QString &ap, bool priceOpen)
{
    const bool refresh = vRefreshAMyEdit;
    vRefreshAMyEdit = false;
    MyEdit_Qty->setText(qty);
    MyEdit_Rate->setText(rate);
    MyEdit_DPBelong->setText(dp == QLatin1String("0") ? QString() : dp);
    MyEdit_APBelong->setText(ap == QLatin1String("0") ? QString() : ap);
    MyEdit_DBelong->clear();
    MyEdit_ABelong->clear();
    Panel_Price->setEnabled(priceOpen && fEditing());
    vRefreshAMyEdit = refresh;
    pCalculate();
}

void TForm_Store_Invoice::pCalculate()
{
    if (!vRefreshAMyEdit) return;
    try {
        const StoreInvoiceData::Figures f = StoreInvoiceData::fFigures(
            fInvoiceText(MyEdit_Qty), fInvoiceText(MyEdit_Rate), fInvoiceText(MyEdit_DPBelong),
            fInvoiceText(MyEdit_DBelong), fInvoiceText(MyEdit_APBelong), fInvoiceText(MyEdit_ABelong));
        vRefreshAMyEdit = false;
        MyEdit_DBelong->setText(f.Discount);
        MyEdit_ABelong->setText(f.Tax);
        MyEdit_Amount->setText(f.Net);
        vRefreshAMyEdit = true;
    } catch (const SqlError &) {
        vRefreshAMyEdit = true;
    }
}

void TForm_Store_Invoice::pLookUp(bool byBarcode)
{
    if (!fEditing()) return;
    const QString text = byBarcode ? Edit_Barcode->text().trimmed() : Edit_ObjectService->text().trimmed();
    if (text.isEmpty()) return;
    try {
        const StoreInvoiceData::Item item =
            byBarcode ? StoreInvoiceData::fByBarcode(text) : StoreInvoiceData::fByCode(text);
        if (item.RecNo == 0) return;
        // The row on screen takes what the editor holds before the next item is shown.
        if (vRow) AclOkRowExecute();
        const int method = ComboBox_SaleMethod->currentData().toInt();
        const StoreInvoiceData::Price price = StoreInvoiceData::fPrice(
            item.Kind, item.RecNo, byBarcode ? item.Scruple : vScruple, MyEdit_DocumentDate->text(), method);
        vScruple = 0;
        // The same item again adds its default quantity to its row.
        const int same = StoreInvoiceData::fItemRow(item.RecNo, item.Kind);
        vItem = item;
        Label_NameObject->setText(item.Name);
        Edit_ObjectService->clear();
        Edit_Barcode->clear();
        if (same != 0) {
            vRow = same;
            pReadRows(vRow);
            pEditorFromRow();
            const double qty = fInvoiceText(MyEdit_Qty).toDouble() +
                               (item.DefaultQty.toDouble() > 0 ? item.DefaultQty.toDouble() : 1);
            MyEdit_Qty->setText(QString::number(qty));
            pCalculate();
            AclOkRowExecute();
            return;
        }
        vPriceRow = price.Found ? price.DRecNo : 0;
        const int scruple = price.Found ? price.Scruple : item.Scruple;
        Label_Scruple->setText(price.Found ? price.ScrupleName : item.ScrupleName);
        pSetEditor(item.DefaultQty.toDouble() > 0 ? item.DefaultQty : QStringLiteral("1"),
                   price.Found ? price.Rate : QStringLiteral("0"),
                   price.Found ? price.Discount : QStringLiteral("0"),
                   price.Found ? price.Tax : QStringLiteral("0"), !price.Found || price.IndexTypePrice == 2);
        vRow = StoreInvoiceData::fAddRow(item, scruple, Label_Scruple->text(), fInvoiceFigures(*this),
                                         vDefaults.value(QStringLiteral("recno_cellar")).toInt(),
                                         Panel_Price->isEnabled(), vPriceRow);
        pReadRows(vRow);
        fSetFocus(fInvoiceText(MyEdit_Rate).toDouble() < 1 ? static_cast<QWidget *>(MyEdit_Rate)
                                                           : Edit_Barcode);
    } catch (const SqlError &) {
        // A code that cannot be read adds nothing.
    }
}

void TForm_Store_Invoice::pEditorFromRow()
{
    if (ADO_Rows.isEmpty() || !ADO_Rows.isOpen()) return;
    const bool refresh = vRefreshAMyEdit;
    vRefreshAMyEdit = false;
    vRow = ADO_Rows.value(QStringLiteral("AutoNumber")).toInt();
    vItem.RecNo = ADO_Rows.value(QStringLiteral("RNObject")).toInt();
    vItem.Kind = ADO_Rows.value(QStringLiteral("DRefServiceName")).toInt();
    vItem.Name = ADO_Rows.asString(QStringLiteral("NameObject"));
    Label_NameObject->setText(vItem.Name);
    Label_Scruple->setText(ADO_Rows.asString(QStringLiteral("NameScruple")));
    const auto number = [this](const char *field) {
        const QString text = ADO_Rows.asString(QLatin1String(field));
        return text.contains(u'.') ? QString(text).remove(QRegularExpression(QStringLiteral("\\.?0+$")))
                                   : text;
    };
    MyEdit_Qty->setText(number("Qty"));
    MyEdit_Rate->setText(number("Rate"));
    MyEdit_DPBelong->setText(number("DPBelong"));
    MyEdit_DBelong->setText(number("DAmountBelong"));
    MyEdit_APBelong->setText(number("APBelong"));
    MyEdit_ABelong->setText(number("AAmountBelong"));
    MyEdit_Amount->setText(number("TotalPureAmount"));
    MyEdit_Des->setText(ADO_Rows.asString(QStringLiteral("Des")));
    Panel_Price->setEnabled(fEditing() && ADO_Rows.value(QStringLiteral("EditRate")).toInt() == 1);
    vRefreshAMyEdit = refresh;
}

void TForm_Store_Invoice::AclOkRowExecute()
{
    if (!fEditing() || vRow == 0) return;
    pCalculate();
    try {
        // A user who may not see amounts was shown none: the row keeps its own and takes the quantity.
        if (!fShowsSaleAmounts()) {
            StoreInvoiceData::pWriteRowQty(vRow, fInvoiceFigures(*this));
            pReadRows(vRow);
            return;
        }
        StoreInvoiceData::pWriteRow(vRow, fInvoiceFigures(*this));
    } catch (const SqlError &error) {
        pMsgSqlError(error);
        return;
    }
    pReadRows(vRow);
}

void TForm_Store_Invoice::pDeleteRow()
{
    if (!fEditing() || ADO_Rows.isEmpty()) return;
    try {
        StoreInvoiceData::pDeleteRow(ADO_Rows.value(QStringLiteral("AutoNumber")));
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
    vRow = 0;
    vItem = {};
    pReadRows();
}

void TForm_Store_Invoice::pToggleCustomerPanel()
{
    if (Panel_Customer->isVisible()) {
        Panel_Customer->hide();
        Label_CustomerPanel->setText(QStringLiteral("+"));
        return;
    }
    Panel_Customer->show();
    Label_CustomerPanel->setText(QStringLiteral("-"));
    if (fEditing()) {
        MyEdit_Customer->clear();
        MyEdit_CustomerName->clear();
        vRefCustomer = 0;
        fSetFocus(MyEdit_Customer);
    }
}

void TForm_Store_Invoice::pFindCustomer()
{
    const QString code = MyEdit_Customer->text().trimmed();
    if (code.isEmpty()) return;
    try {
        const StoreDocumentData::Choice c = StoreDocumentData::fCustomer(code);
        vRefCustomer = c.key;
        MyEdit_CustomerName->setText(c.name);
        Label_CustomerName->setText(c.name);
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
}

void TForm_Store_Invoice::pSelectCustomer()
{
    if (!fEditing()) return;
    QList<QVariantMap> chosen;
    try {
        chosen = RqstPickers::fPickQueryRows(this, StoreDocumentData::fCustomersSql(), {Session.CompanyCode},
                                             QStringLiteral("لیست مشتریان"),
                                             {{QStringLiteral("Code"), QStringLiteral("کد")},
                                              {QStringLiteral("Name"), QStringLiteral("عنوان")}},
                                             500);
    } catch (const SqlError &error) {
        pMsgSqlError(error);
        return;
    }
    if (chosen.isEmpty()) {
        fSetFocus(MyEdit_Tell);
        return;
    }
    MyEdit_Customer->setText(chosen.first().value(QStringLiteral("code")).toString());
    pFindCustomer();
    fSetFocus(fEntryBox());
}

void TForm_Store_Invoice::AclNewExecute()
{
    if (fEditing()) return;
    if (fAccessDenied(QStringLiteral("ايجاد"), StoreDocumentData::RightNew)) return;
    pShowDocument(0);
    pSetEditing(true);
    Panel_Price->setEnabled(true);
    if (vDefaults.value(QStringLiteral("recno_customer")).toInt()) {
        vRefCustomer = vDefaults.value(QStringLiteral("recno_customer")).toInt();
        MyEdit_Customer->setText(vDefaults.value(QStringLiteral("customercode")).toString());
        MyEdit_CustomerName->setText(vDefaults.value(QStringLiteral("customername")).toString());
        Label_CustomerName->setText(MyEdit_CustomerName->text());
    }
    const int method =
        ComboBox_SaleMethod->findData(vDefaults.value(QStringLiteral("recno_salemethod")).toInt());
    ComboBox_SaleMethod->setCurrentIndex(method < 0 ? 0 : method);
    fSetFocus(fEntryBox());
}

void TForm_Store_Invoice::AclEditExecute()
{
    if (fEditing() || vID == 0) return;
    if (fAccessDenied(QStringLiteral("ویرایش"), StoreDocumentData::RightEdit)) return;
    pSetEditing(true);
    fSetFocus(fEntryBox());
}

void TForm_Store_Invoice::AclOkExecute()
{
    pSaveDocument(1);
}

void TForm_Store_Invoice::AclUndoExecute()
{
    if (!fEditing()) return;
    pShowDocument(vID);
}

void TForm_Store_Invoice::AclDeleteExecute()
{
    if (fEditing() || vID == 0) return;
    if (fAccessDenied(QStringLiteral("حذف"), StoreDocumentData::RightDelete)) return;
    if (fMsgDelete() != 6) return;
    try {
        TransactionScope transaction;
        ShopDocumentsData::pManage(QStringLiteral("{Delete}"), vID, vVersion);
        transaction.commit();
    } catch (const SqlError &error) {
        // Changed elsewhere since it was read: the user may have the document read again.
        if (fChangedElsewhere(error)) {
            if (fRefusedReadAgain(error)) pShowDocument(vID);
        } else {
            pMsgError(error.text);
        }
        return;
    }
    pShowDocument(0);
}

bool TForm_Store_Invoice::pSaveDocument(int status)
{
    if (!fEditing()) return false;
    AclOkRowExecute();
    if (CheckBox_SaveCustomer->isChecked()) {
        try {
            TransactionScope transaction;
            vRefCustomer = StoreInvoiceData::fNewCustomer(
                MyEdit_Customer->text(), MyEdit_CustomerName->text(), MyEdit_NationalCode->text(),
                MyEdit_EconomicCode->text(), MyEdit_Tell->text(), MyEdit_Des->text());
            transaction.commit();
        } catch (const SqlError &error) {
            pMsgError(error.text);
            return false;
        }
        CheckBox_SaveCustomer->setChecked(false);
    }
    if (status == 1 && vRefCustomer == 0) {
        // A new company has no customers yet: the window itself can make one.
        pMsgError(
            QStringLiteral("مشتری وارد نشده است: کد مشتری را وارد کنید یا با «جستجوی مشتری(F5)» بیابید؛ "
                           "مشتری تازه با «+» کنار «موبایل» و علامت «ذخیره در مشتریان» همراه فاکتور ثبت می "
                           "شود."));
        fSetFocus(MyEdit_Customer);
        return false;
    }
    QVariantMap header{
        {QStringLiteral("Id"), vID},
        {QStringLiteral("RecNo_FiscalYear"), Session.FiscalYearNo},
        {QStringLiteral("DocumentDate"), MyEdit_DocumentDate->text()},
        {QStringLiteral("RecNo_Customer"), vRefCustomer},
        {QStringLiteral("RecNo_Seller"), vRefSeller},
        {QStringLiteral("RecNo_Process"), vDefaults.value(QStringLiteral("recno_process"))},
        {QStringLiteral("Id_StoreCashBox"), vDefaults.value(QStringLiteral("id_storecashbox"))},
        {QStringLiteral("RecNo_Cellar"), vDefaults.value(QStringLiteral("recno_cellar"))},
        {QStringLiteral("FullDes"), MyEdit_Des->text()},
        {QStringLiteral("Tell"), MyEdit_Tell->text()},
        {QStringLiteral("IndexStatus"), status},
        {QStringLiteral("RecordVersion"), vVersion}};
    QStringList accept;
    StoreSavedDocument saved;
    for (;;) {
        try {
            TransactionScope transaction;
            saved = ShopDocumentsData::fSave(header, accept);
            transaction.commit();
            break;
        } catch (const SaleDocumentRefused &refused) {
            if (!refused.Question.isEmpty() && !accept.contains(refused.Question) &&
                fMsgYesNo(refused.text) == 6) {
                accept << refused.Question;
                continue;
            }
            pMsgError(refused.text);
            return false;
        } catch (const SqlError &error) {
            // Changed by another user meanwhile: the document as stored now, on the user's word.
            if (fRefusedReadAgain(error)) pShowDocument(vID);
            return false;
        }
    }
    if (vSettings.AutoSendInformationToExr) {
        TForm_Sal_InvoiceSettlement settlement(this);
        settlement.pManageForm(saved.Id, 2);
        fShowFormModal(settlement);
    }
    pShowDocument(saved.Id);
    if (vSettings.ShowCellarInRows) AclNewExecute();
    return true;
}

void TForm_Store_Invoice::AclListExecute()
{
    if (fEditing()) return;
    const int id = TForm_Store_Parameters::fShowList(this, false, 1, 0, 0, 0, vStartDate, vEndDate);
    if (id) pShowDocument(id);
}

void TForm_Store_Invoice::pPrint(int mode)
{
    if (!fPrintable()) return;
    if (fAccessDenied(QStringLiteral("چاپ"), StoreDocumentData::RightPrint)) return;
    QVariantList values;
    try {
        values = StoreDocumentData::fPrintValues(vID);
    } catch (const SqlError &error) {
        pMsgSqlError(error);
        return;
    }
    pReportRows(this, mode, StoreDocumentData::fPrintTemplate(0, 1), windowTitle(),
                StoreDocumentData::fPrintSql(), values, false);
}

void TForm_Store_Invoice::pSelectObjectService()
{
    if (!fEditing()) return;
    QList<QVariantMap> chosen;
    try {
        const SqlStatement items = StoreInvoiceData::fItemCandidates();
        chosen = RqstPickers::fPickQueryRows(
            this, items.sql, items.values, QStringLiteral("لیست کالا و خدمات"),
            {{QStringLiteral("Name"), QStringLiteral("عنوان")},
             {QStringLiteral("Code"), QStringLiteral("کد ")}},
            500);
    } catch (const SqlError &error) {
        pMsgSqlError(error);
        return;
    }
    if (!chosen.isEmpty())
        Edit_ObjectService->setText(chosen.first().value(QStringLiteral("code")).toString());
    pLookUp(false);
}

void TForm_Store_Invoice::pSelectScruple()
{
    if (!fEditing() || vItem.RecNo == 0) return;
    QList<QVariantMap> chosen;
    try {
        const SqlStatement units = StoreInvoiceData::fItemUnits(vItem.RecNo, vItem.Kind);
        chosen = RqstPickers::fPickQueryRows(
            this, units.sql, units.values, QStringLiteral("ليست واحد سنجش"),
            {{QStringLiteral("Name"), QStringLiteral("عنوان")},
             {QStringLiteral("Code"), QStringLiteral("کد")}},
            300);
    } catch (const SqlError &error) {
        pMsgSqlError(error);
        return;
    }
    if (chosen.isEmpty()) return;
    vScruple = chosen.first().value(QStringLiteral("recno")).toInt();
    Label_Scruple->setText(chosen.first().value(QStringLiteral("name")).toString());
}
