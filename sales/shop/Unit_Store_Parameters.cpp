#include "shop/Unit_Store_Parameters.h"

#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "documents/Unit_Sal_SaleDocuments.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "session/Unit_Main_CheckGrid.h"
#include "shop/Unit_Store_DocumentsData.h"
#include "shop/Unit_Store_Invoice.h"
#include "shop/Unit_Store_Settings.h"

#include <QAction>
#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolBar>

namespace {
const char *const StoreListCustomColumns[] = {"",         "SaleCenterName", "NameProject",
                                              "SiteName", "GroupName",      "SupplierName"};

QButtonGroup *fStoreListOptionGroup(QWidget *parent, QBoxLayout *into, const QString &title)
{
    auto *box = new QGroupBox(title, parent);
    auto *row = new QHBoxLayout(box);
    auto *group = new QButtonGroup(parent);
    int id = 0;
    for (const QString &text :
         {QStringLiteral("همه"), QStringLiteral("صادر شده"), QStringLiteral("صادر نشده")}) {
        auto *button = new QRadioButton(text, box);
        group->addButton(button, id++);
        row->addWidget(button);
    }
    group->button(0)->setChecked(true);
    into->addWidget(box);
    return group;
}
} // namespace

TForm_Store_Parameters::TForm_Store_Parameters(QWidget *parent, bool scoped)
    : TFormBase(parent), ADO_List(this), vScoped(scoped)
{
    setObjectName(QStringLiteral("Form_Store_Parameters"));
    setWindowTitle(QStringLiteral("لیست اسناد فروشگاهی"));
    setLayoutDirection(Qt::RightToLeft);

    // The settings as the list is prepared: the automatic delivery and the custom items' columns.
    StoreSettings settings;
    try {
        settings = StoreSettings::fRead(Session.CompanyCode);
    } catch (const SqlError &) {
    }
    vAutoDeliver = settings.AutoSendDocumentToCellar;

    MyEdit_From = new TMyEdit(this);
    MyEdit_From->SetEditMode(edShamsiDate);
    MyEdit_To = new TMyEdit(this);
    MyEdit_To->SetEditMode(edShamsiDate);
    for (TMyEdit *edit : {MyEdit_From, MyEdit_To})
        connect(edit, &QLineEdit::returnPressed, this, [this] { pRefresh(); });

    auto *statuses = new QGroupBox(QStringLiteral("وضعیت سند"), this);
    auto *statusRow = new QHBoxLayout(statuses);
    const QStringList statusTexts{scoped ? QStringLiteral("یادداشت") : QStringLiteral("معلق"),
                                  QStringLiteral("تایید شده"), QStringLiteral("تسویه شده"),
                                  QStringLiteral("تسویه کمتر"), QStringLiteral("تسویه بیشتر")};
    for (int i = 0; i < 5; ++i) {
        CheckBox_Status[i] = new QCheckBox(statusTexts[i], statuses);
        statusRow->addWidget(CheckBox_Status[i]);
        connect(CheckBox_Status[i], &QCheckBox::clicked, this, [this] { pRefresh(); });
    }

    auto *filters = new QHBoxLayout;
    filters->addWidget(new QLabel(QStringLiteral("از تاریخ:"), this));
    filters->addWidget(MyEdit_From);
    filters->addWidget(new QLabel(QStringLiteral("تا تاریخ:"), this));
    filters->addWidget(MyEdit_To);
    filters->addWidget(statuses);
    Group_Sent = fStoreListOptionGroup(this, filters, QStringLiteral("وضعیت اسناد در سیستم اصلی"));
    Group_Delivered = fStoreListOptionGroup(this, filters, QStringLiteral("وضعیت حواله تحویل کالا"));
    for (QButtonGroup *group : {Group_Sent, Group_Delivered})
        connect(group, &QButtonGroup::idClicked, this, [this] { pRefresh(); });

    QList<QPair<QString, QString>> columns;
    if (scoped) columns << qMakePair(QStringLiteral("ProcessName"), QStringLiteral("فرایند فروش"));
    columns << qMakePair(QStringLiteral("DocumentNo"), QStringLiteral("شماره فاکتور"))
            << qMakePair(QStringLiteral("DocumentDate"), QStringLiteral("تاریخ سند"))
            << qMakePair(QStringLiteral("SaleTime"), QStringLiteral("ساعت"))
            << qMakePair(QStringLiteral("Status"), QStringLiteral("وضعیت"))
            << qMakePair(QStringLiteral("CustomerCode"), QStringLiteral("کد مشتری"))
            << qMakePair(QStringLiteral("CustomerName"), QStringLiteral("نام مشتری"));
    if (scoped) columns << qMakePair(QStringLiteral("SellerName"), QStringLiteral("واسط فروش"));
    columns << qMakePair(QStringLiteral("CellarName"), QStringLiteral("انبار"))
            << qMakePair(QStringLiteral("CodeObject"), QStringLiteral("کد کالا"))
            << qMakePair(QStringLiteral("NameObject"), QStringLiteral("عنوان کالا"))
            << qMakePair(QStringLiteral("SumQty"), QStringLiteral("جمع مقدار فروش"))
            << qMakePair(QStringLiteral("SumAmount"), QStringLiteral("جمع فاکتور"))
            << qMakePair(QStringLiteral("SumDeduct"), QStringLiteral("جمع تخفیفات"))
            << qMakePair(QStringLiteral("SumAdd"), QStringLiteral("ارزش افزوده"))
            << qMakePair(QStringLiteral("TotalAmount"), QStringLiteral("مبلغ خالص"))
            << qMakePair(QStringLiteral("RecieptMethod"), QStringLiteral("نحوه تسویه"))
            << qMakePair(QStringLiteral("NameAccount"), QStringLiteral("نام حساب"))
            << qMakePair(QStringLiteral("NameCashBox"), QStringLiteral("صندوق فروشگاهی"))
            << qMakePair(QStringLiteral("Issuant"), QStringLiteral("صادر کننده"))
            << qMakePair(QStringLiteral("Seconder"), QStringLiteral("تایید کننده"))
            << qMakePair(QStringLiteral("Tell"), QStringLiteral("تلفن"))
            << qMakePair(QStringLiteral("FullDes"), QStringLiteral("شرح"))
            << qMakePair(QStringLiteral("SalDocumentNo"), QStringLiteral("شماره سند سیستم اصلی"));
    // A custom item of the shop shows the header's name of its kind under its caption.
    for (const StoreSettings::CustomItem &item : settings.CustomItems)
        if (item.Index > 0 && item.Index <= 5)
            columns << qMakePair(QString::fromLatin1(StoreListCustomColumns[item.Index]), item.Caption);
    const SqlStatement none = ShopDocumentsData::fNoDocuments();
    ADO_List.setSql(none.sql, none.values);
    MyDBGrid_List = fListGrid(&ADO_List, columns, this);
    MyDBGrid_List->SetOptions(MyDBGrid_List->Options() | dgMultiSelect | dgRowSelect);
    connect(MyDBGrid_List, &QAbstractItemView::doubleClicked, this, [this] { AclChooseExecute(); });

    Memo_Result = new QPlainTextEdit(this);
    Memo_Result->setReadOnly(true);
    Panel_Result = new QGroupBox(QStringLiteral("نتیجه عملیات"), this);
    auto *resultLayout = new QVBoxLayout(Panel_Result);
    resultLayout->addWidget(Memo_Result);
    auto *close = new QPushButton(QStringLiteral("بستن"), Panel_Result);
    connect(close, &QPushButton::clicked, Panel_Result, &QWidget::hide);
    resultLayout->addWidget(close, 0, Qt::AlignLeft);
    Panel_Result->hide();

    AclChoose = fAddAction("AclChoose", QStringLiteral("مشاهده سند"), [this] { AclChooseExecute(); });
    // The selection's steps have keys, for a cashier without a mouse (the status line names them).
    AclSend = fAddAction(
        "AclSend", QStringLiteral("ارسال سند"), [this] { AclSendExecute(); }, QKeySequence(Qt::Key_F5));
    AclTakeBack = fAddAction(
        "AclTakeBack", QStringLiteral("حذف سند"), [this] { AclTakeBackExecute(); }, QKeySequence(Qt::Key_F7));
    AclDeliver = fAddAction(
        "AclDeliver", QStringLiteral("صدور حواله تحویل انبار"), [this] { AclDeliverExecute(); },
        QKeySequence(Qt::Key_F6));
    AclViewSale =
        fAddAction("AclViewSale", QStringLiteral("مشاهده سند ریالی"), [this] { AclViewSaleExecute(); });
    AclViewDelivery = fAddAction("AclViewDelivery", QStringLiteral("مشاهده حواله انبار"),
                                 [this] { AclViewDeliveryExecute(); });
    AclExport = fAddAction("AclExport", QStringLiteral("ارسال به اکسل"), [this] {
        const QString title = QStringLiteral("لیست ") + windowTitle();
        if (!fExcelExportAllowed(this, title)) return;
        TForm_Main_ExportTo window(this);
        window.AddFieldToLisBox(&ADO_List, MyDBGrid_List, title, title);
        fShowFormModal(window);
    });
    AclSelectAll = fAddAction(
        "AclSelectAll", QStringLiteral("انتخاب همه"), [this] { pSelectAllRows(MyDBGrid_List, nullptr); },
        QKeySequence(QStringLiteral("Ctrl+A")));
    AclFilter = fAddAction("AclFilter", QStringLiteral("اعمال فیلتر"), [this] { pRefresh(); });
    for (QAction *hidden : {AclNew, AclEdit, AclDelete, AclOk, AclUndo, AclPrinting})
        hidden->setVisible(false);

    auto *toolBar = new QToolBar(this);
    toolBar->addActions({AclChoose, AclSend, AclTakeBack, AclDeliver, AclViewSale, AclViewDelivery, AclExport,
                         AclFilter, AclFirst, AclBack, AclNext, AclLast, AclExit});
    auto *status = new QLabel(QStringLiteral("انتخاب همه ردیف ها Ctrl + A"), this);
    auto *keys = new QLabel(QStringLiteral("ارسال سند F5   صدور حواله تحویل انبار F6   حذف سند F7"), this);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addLayout(filters);
    layout->addWidget(MyDBGrid_List, 1);
    layout->addWidget(Panel_Result);
    auto *statusLine = new QHBoxLayout;
    statusLine->addWidget(status);
    statusLine->addStretch();
    statusLine->addWidget(keys);
    layout->addLayout(statusLine);
    setDataSet(&ADO_List);
    resize(1200, 640);
}

TForm_Store_Parameters::~TForm_Store_Parameters()
{
    setDataSet(nullptr);
}

void TForm_Store_Parameters::pManageForm(int listTypeIndex, int refProcess, int refCustomer, int rnObject,
                                         const QString &strDate, const QString &endDate)
{
    vListType = listTypeIndex;
    vProcess = refProcess;
    vCustomer = refCustomer;
    vItem = rnObject;
    vOpenerFrom = strDate;
    vOpenerTo = endDate;
}

void TForm_Store_Parameters::showEvent(QShowEvent *event)
{
    TFormBase::showEvent(event);
    vChosenId = 0;
    pRefresh();
    fSetFocus(MyDBGrid_List);
}

void TForm_Store_Parameters::pRefresh()
{
    if (!MyEdit_From->CheckDate() || !MyEdit_To->CheckDate()) {
        const bool opener = !vOpenerFrom.isEmpty() && !vOpenerTo.isEmpty();
        MyEdit_From->setText(opener ? vOpenerFrom : Session.TodaySolar);
        MyEdit_To->setText(opener ? vOpenerTo : Session.TodaySolar);
    }
    vFrom = MyEdit_From->text();
    vTo = MyEdit_To->text();
    QList<int> statuses;
    for (int i = 0; i < 5; ++i)
        if (CheckBox_Status[i]->isChecked()) statuses << i;
    const int id = fCurrentId();
    try {
        ADO_List.close();
        const SqlStatement rows = ShopDocumentsData::fDocumentList({vFrom, vTo, vListType, vScoped, vProcess, vCustomer,
                                                                    vItem, statuses, Group_Sent->checkedId(),
                                                                    Group_Delivered->checkedId()});
        ADO_List.setSql(rows.sql, rows.values);
        ADO_List.open();
    } catch (const SqlError &error) {
        pMsgSqlError(error);
        return;
    }
    if (id == 0 || !ADO_List.locate({QStringLiteral("Id")}, {id})) ADO_List.last();
}

int TForm_Store_Parameters::fCurrentId() const
{
    return ADO_List.isOpen() && !ADO_List.isEmpty() ? ADO_List.value(QStringLiteral("Id")).toInt() : 0;
}

QList<StoreListDocument> TForm_Store_Parameters::fChosen() const
{
    QList<StoreListDocument> documents;
    const QStringList ids = MyDBGrid_List->fChosenValues(QStringLiteral("Id"));
    for (const QString &id : ids) {
        for (int row = 0; row < ADO_List.recordCount(); ++row) {
            if (ADO_List.valueAt(row, QStringLiteral("Id")).toString() != id) continue;
            documents.append({id.toInt(), ADO_List.valueAt(row, QStringLiteral("DocumentNo")).toInt(),
                              ADO_List.valueAt(row, QStringLiteral("AdvertNo")).toInt(),
                              ADO_List.valueAt(row, QStringLiteral("IndexCellar")).toInt(),
                              ADO_List.valueAt(row, QStringLiteral("ProcessName")).toString()});
            break;
        }
    }
    return documents;
}

void TForm_Store_Parameters::pShowOutcomes(const QList<StoreListOutcome> &outcomes)
{
    QStringList lines;
    for (const StoreListOutcome &outcome : outcomes)
        lines << outcome.Message;
    Memo_Result->setPlainText(lines.join(u'\n'));
    Panel_Result->show();
    pRefresh();
}

void TForm_Store_Parameters::AclSendExecute()
{
    if (ADO_List.isEmpty() || fAccessDenied(QStringLiteral("تایید و ارسال"), 3101)) return;
    Memo_Result->clear();
    pShowOutcomes(StoreSendData::fSendMany(fChosen(), vAutoDeliver));
}

void TForm_Store_Parameters::AclTakeBackExecute()
{
    if (ADO_List.isEmpty() || fAccessDenied(QStringLiteral("برگشت سند"), 3103)) return;
    Memo_Result->clear();
    pShowOutcomes(StoreSendData::fTakeBackMany(fChosen()));
}

void TForm_Store_Parameters::AclDeliverExecute()
{
    if (ADO_List.isEmpty() || fAccessDenied(QStringLiteral("صدور سند"), 3104)) return;
    Memo_Result->clear();
    pShowOutcomes(StoreSendData::fDeliverMany(fChosen()));
}

void TForm_Store_Parameters::AclViewSaleExecute()
{
    const int id = fCurrentId();
    if (id == 0 || ADO_List.value(QStringLiteral("AdvertNo")).toInt() == 0) return;
    pShowStoreSaleDocument(this, id);
}

void TForm_Store_Parameters::AclViewDeliveryExecute()
{
    if (fCurrentId()) pShowStoreDelivery(fCurrentId());
}

void TForm_Store_Parameters::AclChooseExecute()
{
    if (vListType != 1 || fCurrentId() == 0) return;
    vChosenId = fCurrentId();
    vFrom = MyEdit_From->text();
    vTo = MyEdit_To->text();
    accept();
}

int TForm_Store_Parameters::fShowList(QWidget *parent, bool scoped, int listTypeIndex, int process,
                                      int customer, int item, QString &from, QString &to)
{
    TForm_Store_Parameters window(parent, scoped);
    window.pManageForm(listTypeIndex, process, customer, item, from, to);
    fShowFormModal(window);
    from = window.vFrom;
    to = window.vTo;
    return window.vChosenId;
}

void pShowStoreSaleDocument(QWidget *parent, int id)
{
    if (id == 0 || fAccessDenied(QStringLiteral("مشاهده سند"), 3102)) return;
    QVariantMap sale;
    try {
        sale = StoreSendData::fLinked(id, 1);
    } catch (const SqlError &error) {
        pMsgSqlError(error);
        return;
    }
    if (sale.isEmpty()) return;
    TForm_Sal_SaleDocuments window(parent);
    window.pManageForm(sale.value(QStringLiteral("refform")).toInt(),
                       sale.value(QStringLiteral("refprocess")).toInt());
    if (window.pShowDocument(sale.value(QStringLiteral("recno")).toInt())) fShowFormModal(window);
}

void pShowStoreDelivery(int id)
{
    if (id == 0 || fAccessDenied(QStringLiteral("مشاهده سند"), 3105)) return;
    QVariantMap note;
    try {
        note = StoreSendData::fLinked(id, 2);
    } catch (const SqlError &error) {
        pMsgSqlError(error);
        return;
    }
    if (note.isEmpty()) return;
    Registry::fCallHook(
        QStringLiteral("TForm_Clr_CellarDocuments.pShowDocument"),
        {note.value(QStringLiteral("indexdocument")).toInt(), note.value(QStringLiteral("recno")).toInt()});
}

namespace {
// The shop document window's lists.
class TfmSalType_Parameters : public TForm_Store_Parameters
{
public:
    explicit TfmSalType_Parameters(QWidget *parent = nullptr) : TForm_Store_Parameters(parent, true) {}
};
} // namespace

void pRegisterStoreFlowForms()
{
    Registry::pRegisterFormClass<TForm_Store_Parameters>("TForm_Store_Parameters");
    Registry::pRegisterFormClass<TfmSalType_Parameters>("TfmSalType_Parameters");
    Registry::pRegisterFormClass<TForm_Store_Invoice>("TForm_Store_Invoice");
}
