#include "Unit_Sal_ReceiptAndRefined.h"
#include "settlement/Unit_Sal_ReceiptAndRefinedData.h"
#include "settlement/Unit_Sal_CustomerDebtorCreditorData.h"
#include "settlement/Unit_Sal_ReceiptTreasury.h"

#include "controls/MyDBGrid.h"
#include "controls/MyDBGridColumns.h"
#include "controls/MyEdit.h"
#include "data/DataSet.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_DataSetHelpers.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Main_Filter.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MultiList.h"
#include "text/Money.h"
#include "text/Unit_Numbers.h"
#include "text/Unit_SolarDate.h"

#include <QAction>
#include <QBoxLayout>
#include <QCoreApplication>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

namespace {
const QString ReceiptHeld = QStringLiteral("یکی از چکها در خزانه استفاده شده است.");
const QString ReceiptNoInvoiceForKind8 = QStringLiteral("در این نوع دریافت نباید هیچ فاکتوری انتخاب شود!");

// The rows grid: field, title, and whether the cell is typed (the others are chosen from their lists or
// are the server's).
struct ReceiptRowColumn
{
    QString field;
    QString title;
    bool typed;
    bool list;
};
const QList<ReceiptRowColumn> &fReceiptRowColumns()
{
    static const QList<ReceiptRowColumn> columns{
        {QStringLiteral("Kind"), QStringLiteral("نوع دريافت"), false, true},
        {QStringLiteral("NameBank"), QStringLiteral("عنوان بانک"), true, true},
        {QStringLiteral("Serial"), QStringLiteral("سريال"), true, false},
        {QStringLiteral("Series"), QStringLiteral("سري"), true, false},
        {QStringLiteral("RefAccount"), QStringLiteral("تفضيلي بانک"), true, true},
        {QStringLiteral("ArmName"), QStringLiteral("نام شعبه و شماره حساب"), true, false},
        {QStringLiteral("NameCash"), QStringLiteral("نام صندوق"), false, true},
        {QStringLiteral("Date"), QStringLiteral("تاريخ سررسيد"), true, false},
        {QStringLiteral("NameValuta"), QStringLiteral("نوع ارز"), true, true},
        {QStringLiteral("Num"), QStringLiteral("مبلغ/تعدادارز"), true, false},
        {QStringLiteral("Rate"), QStringLiteral("نرخ ارز"), true, false},
        {QStringLiteral("Rial"), QStringLiteral("ريال"), true, false},
        {QStringLiteral("XDocuemntNo"), QStringLiteral("شماره سند خزانه داری"), false, false},
        {QStringLiteral("Des"), QStringLiteral("توضيحات"), true, false}};
    return columns;
}
// The documents grid, in order.
const QList<QPair<QString, QString>> ReceiptDocumentColumns{
    {QStringLiteral("DocumentNo"), QStringLiteral("شماره سند")},
    {QStringLiteral("Status"), QStringLiteral("وضعیت")},
    {QStringLiteral("ProcessName"), QStringLiteral("نام فرایند")},
    {QStringLiteral("FormName"), QStringLiteral("نام فرم")},
    {QStringLiteral("DocumentDate"), QStringLiteral("تاریخ سند")},
    {QStringLiteral("SumTotDoc"), QStringLiteral("مبلغ تسویه شده")},
    {QStringLiteral("SumTot"), QStringLiteral("مبلغ پرداختی")},
    {QStringLiteral("SumRemind"), QStringLiteral("مانده در خط")},
    {QStringLiteral("NameValuta"), QStringLiteral("ارز")},
    {QStringLiteral("SumCur"), QStringLiteral("مبلغ ارزی")},
    {QStringLiteral("SumTotRefined"), QStringLiteral("جمع مبلغ تسویه شده")},
    {QStringLiteral("SumTotRemind"), QStringLiteral("جمع مبلغ مانده")}};

QString fReceiptAmount(const QVariant &value)
{
    if (value.isNull()) return {};
    return fFormatNumber(Money::fromText(value.toString()).value_or(Money()));
}

// The receipt functions' refusals are shown in the server's words and abort the action; a row's refusal
// names the row, which becomes current.
[[noreturn]] void pShowReceiptRefusal(const SalReceiptRefusal &refusal, DataSet *rows = nullptr)
{
    if (rows && refusal.row > 0) rows->setRecNo(std::min(refusal.row, rows->recordCount()));
    pMsgError(refusal.text);
    throw ActionAborted();
}

QToolButton *fReceiptButton(QWidget *parent, QAction *action)
{
    auto *button = new QToolButton(parent);
    button->setDefaultAction(action);
    return button;
}
} // namespace

const QStringList &TForm_Sal_ReceiptAndRefined::fKindNames()
{
    static const QStringList names{QStringLiteral("اسناد برگشتی فروش"),
                                   QStringLiteral("چک"),
                                   QStringLiteral("اعلاميه بانکي"),
                                   QStringLiteral("صندوق"),
                                   QStringLiteral("سفته"),
                                   QStringLiteral("مطالبات"),
                                   QStringLiteral("مطالبات ابتدای دوره"),
                                   QStringLiteral("اعلامیه بدهکار/بستانکار مشتری"),
                                   QStringLiteral("تسویه مطالبات")};
    return names;
}

TForm_Sal_ReceiptAndRefined::TForm_Sal_ReceiptAndRefined(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Sal_ReceiptAndRefined"));
    setWindowTitle(QStringLiteral("اطلاعات وصول وتسويه"));
    setLayoutDirection(Qt::RightToLeft);
    pSetRight(Verb::New, 3197, QStringLiteral("ايجاد"));
    pSetRight(Verb::Edit, 3198, QStringLiteral("ويرايش"));
    pSetRight(Verb::Delete, 3199, QStringLiteral("حذف"));
    vInUseBlocksEdit = true;
    vKeyFields = {QStringLiteral("RecNo")};
    AclPrinting->setVisible(false);

    // The default currency of new rows: the company's default one, else its base currency.
    if (const std::optional<KeyName> currency = fSalReceiptDefaultCurrency()) {
        vCodeIran = currency->key.toString();
        vNameIran = currency->name;
    }

    ADO_HeadRecieveInfo = new DataSet(this);
    ADO_RecieveInfo = new DataSet(this);
    const SqlStatement scratchRows = fSalReceiptScratchRows();
    ADO_RecieveInfo->setSql(scratchRows.sql, scratchRows.values);
    ADO_RecieveInfo->setUniqueTable(QStringLiteral("Sal.Tbl_TempRecieveInfo"));
    ADO_RecieveInfo->setKeyFields({QStringLiteral("AutoNumber")});
    ADO_Document = new DataSet(this);
    const SqlStatement scratchDocuments = fSalReceiptScratchDocuments();
    ADO_Document->setSql(scratchDocuments.sql, scratchDocuments.values);
    ADO_Document->setUniqueTable(QStringLiteral("Sal.Tbl_TempDocumentRefined"));
    ADO_Document->setKeyFields({QStringLiteral("AutoNumber")});

    // The header.
    MyEdit_CustomerCode = new TMyEdit(this);
    MyEdit_CustomerName = new TMyEdit(this);
    MyEdit_CustomerName->setReadOnly(true);
    MyEdit_DocumentNo = new TMyEdit(this);
    MyEdit_DocumentNo->setReadOnly(true);
    MyEdit_DocumentDate = new TMyEdit(this);
    MyEdit_DocumentDate->SetDateMode(dmYear4Digit);
    MyEdit_Status = new TMyEdit(this);
    MyEdit_Status->setReadOnly(true);
    MyEdit_GroupCode = new TMyEdit(this);
    MyEdit_GroupCode->setReadOnly(true);
    MyEdit_GroupName = new TMyEdit(this);
    MyEdit_GroupName->setReadOnly(true);
    connect(MyEdit_CustomerCode, &QLineEdit::editingFinished, this, [this] {
        if (fEditing()) pSetCustomerCode(MyEdit_CustomerCode->text());
    });
    AclSelectCustomer =
        fAddAction("AclSelectCustomer", QStringLiteral("انتخاب مشتري"), [this] { pChooseCustomer(); });
    AclSelectGroupObject =
        fAddAction("AclSelectGroupObject", QStringLiteral("گروه کالا"), [this] { pChooseGroup(); });
    ToolButton_Customer = fReceiptButton(this, AclSelectCustomer);
    ToolButton_Group = fReceiptButton(this, AclSelectGroupObject);
    auto *header = new QGridLayout;
    header->addWidget(new QLabel(QStringLiteral("مشتري :"), this), 0, 0);
    header->addWidget(MyEdit_CustomerCode, 0, 1);
    header->addWidget(MyEdit_CustomerName, 0, 2, 1, 3);
    header->addWidget(ToolButton_Customer, 0, 5);
    header->addWidget(new QLabel(QStringLiteral("شـمـاره :"), this), 0, 6);
    header->addWidget(MyEdit_DocumentNo, 0, 7);
    header->addWidget(new QLabel(QStringLiteral("تـاريـــخ :"), this), 1, 0);
    header->addWidget(MyEdit_DocumentDate, 1, 1);
    header->addWidget(new QLabel(QStringLiteral("گروه کالا :"), this), 1, 2);
    header->addWidget(MyEdit_GroupCode, 1, 3);
    header->addWidget(MyEdit_GroupName, 1, 4);
    header->addWidget(ToolButton_Group, 1, 5);
    header->addWidget(new QLabel(QStringLiteral("وضعیت:"), this), 1, 6);
    header->addWidget(MyEdit_Status, 1, 7);
    header->setColumnStretch(2, 1);
    header->setColumnStretch(4, 1);

    const auto label = [this] {
        auto *l = new QLabel(this);
        l->setMinimumWidth(90);
        return l;
    };
    Label_Debt = label();
    Label_Claims = label();
    Label_OpeningDebt = label();
    Label_OpeningClaims = label();
    auto *summary = new QGroupBox(QStringLiteral("خلاصه وضعيت مشتري"), this);
    auto *summaryLayout = new QGridLayout(summary);
    summaryLayout->addWidget(new QLabel(QStringLiteral("جمع بدهي :"), this), 0, 0);
    summaryLayout->addWidget(Label_Debt, 0, 1);
    summaryLayout->addWidget(new QLabel(QStringLiteral("جمع مطالبات :"), this), 0, 2);
    summaryLayout->addWidget(Label_Claims, 0, 3);
    summaryLayout->addWidget(new QLabel(QStringLiteral("بدهي ابتداي دوره :"), this), 1, 0);
    summaryLayout->addWidget(Label_OpeningDebt, 1, 1);
    summaryLayout->addWidget(new QLabel(QStringLiteral("مطالبات ابتداي دوره :"), this), 1, 2);
    summaryLayout->addWidget(Label_OpeningClaims, 1, 3);
    Label_SumInvoices = label();
    Label_Bank = label();
    Label_Cash = label();
    Label_Cheque = label();
    Label_Note = label();
    Label_Receivables = label();
    Label_Notes = label();
    Label_Returned = label();
    Label_Unallocated = label();
    auto *totals = new QGroupBox(this);
    auto *totalsLayout = new QGridLayout(totals);
    const QList<QPair<QString, QLabel *>> totalRows{
        {QStringLiteral("جمع فاکتورها:"), Label_SumInvoices},
        {QStringLiteral("واريزي به بانک:"), Label_Bank},
        {QStringLiteral("واريزي به صندوق:"), Label_Cash},
        {QStringLiteral("چک دريافتي:"), Label_Cheque},
        {QStringLiteral("سفته دريافتي:"), Label_Note},
        {QStringLiteral("مطالبات:"), Label_Receivables},
        {QStringLiteral("اعلامیه بدهکار/بستانکار:"), Label_Notes},
        {QStringLiteral("اسناد برگشتي:"), Label_Returned},
        {QStringLiteral("= مبلغ تخصيص نيافته:"), Label_Unallocated}};
    for (int i = 0; i < totalRows.size(); ++i) {
        totalsLayout->addWidget(new QLabel(totalRows[i].first, this), i / 5, (i % 5) * 2);
        totalsLayout->addWidget(totalRows[i].second, i / 5, (i % 5) * 2 + 1);
    }

    // The rows.
    AclInsert = fAddAction(
        "AclInsert", QStringLiteral("جديد"), [this] { pInsertRow(); }, Qt::ALT | Qt::Key_Insert);
    AclRowDelete = fAddAction(
        "AclRowDelete", QStringLiteral("حذف"),
        [this] {
            if (ADO_RecieveInfo->isEmpty()) return;
            ADO_RecieveInfo->deleteRecord();
            pSumTitle();
            pApplyMode();
        },
        Qt::ALT | Qt::Key_Delete);
    AclShowList = fAddAction(
        "AclShowList", QStringLiteral("لیست"),
        [this] { pChooseFromList(MyDBGrid_RecieveInfo->SelectedField()); }, Qt::Key_F7);
    MyDBGrid_RecieveInfo = new TMyDBGrid(this);
    MyDBGrid_RecieveInfo->SetDataSource(ADO_RecieveInfo);
    for (const ReceiptRowColumn &c : fReceiptRowColumns()) {
        TColumn *column = MyDBGrid_RecieveInfo->Columns().Add();
        column->SetFieldName(c.field);
        column->Title().SetCaption(c.title);
        column->SetReadOnly(!c.typed);
        column->SetWidth(c.field == QLatin1String("Kind") || c.field == QLatin1String("ArmName") ? 120 : 82);
        if (c.list) column->SetButtonStyle(TColumnButtonStyle::cbsEllipsis);
    }
    connect(MyDBGrid_RecieveInfo, &TMyDBGrid::OnEditButtonClick, this,
            [this] { pChooseFromList(MyDBGrid_RecieveInfo->SelectedField()); });
    // A typed cell is weighed as soon as its row is written: an amount, rate or rial amount, and the first
    // bank, bank account or currency that starts with what was typed.
    connect(ADO_RecieveInfo, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex &index) {
        const QString field = ADO_RecieveInfo->fieldNames().value(index.column());
        for (const char *weighed : {"Num", "Rate", "Rial", "NameBank", "RefAccount", "NameValuta"})
            if (field.compare(QLatin1String(weighed), Qt::CaseInsensitive) == 0) vEditedField = field;
    });
    connect(ADO_RecieveInfo, &DataSet::stateChanged, this, [this](DataSet::State state) {
        const QString field = vEditedField;
        if (state != DataSet::State::Browse || field.isEmpty()) return;
        vEditedField.clear();
        QMetaObject::invokeMethod(
            this, [this, field] { pManageData(field); }, Qt::QueuedConnection);
    });
    connect(ADO_RecieveInfo, &DataSet::currentChanged, this, [this] { pColumnTitles(); });
    auto *rowsBar = new QToolBar(this);
    rowsBar->addActions({AclInsert, AclRowDelete, AclShowList});

    // The documents it settles.
    AclSelectDocument = fAddAction(
        "AclSelectDocument", QStringLiteral("انتخاب اسناد"), [this] { pChooseDocuments(); }, Qt::Key_F9);
    AclDocDelete = fAddAction("AclDocDelete", QStringLiteral("حذف سند"), [this] {
        if (ADO_Document->isEmpty()) return;
        ADO_Document->deleteRecord();
        pSumTitle();
        pApplyMode();
    });
    MyDBGrid_DocumentRefined = new TMyDBGrid(this);
    MyDBGrid_DocumentRefined->SetDataSource(ADO_Document);
    for (const auto &[field, title] : ReceiptDocumentColumns) {
        TColumn *column = MyDBGrid_DocumentRefined->Columns().Add();
        column->SetFieldName(field);
        column->Title().SetCaption(title);
        column->SetReadOnly(true);
        column->SetWidth(92);
    }
    MyDBGrid_DocumentRefined->Columns()[0]->SetButtonStyle(TColumnButtonStyle::cbsEllipsis);
    connect(MyDBGrid_DocumentRefined, &TMyDBGrid::OnEditButtonClick, AclSelectDocument, &QAction::trigger);
    auto *documentsBar = new QToolBar(this);
    documentsBar->addActions({AclSelectDocument, AclDocDelete});

    // The list of the fiscal year's receipts.
    MyDBGrid_ListHead = new TMyDBGrid(this);
    MyDBGrid_ListHead->SetDataSource(ADO_HeadRecieveInfo);
    MyDBGrid_ListHead->SetReadOnly(true);
    for (const auto &[field, title] :
         QList<QPair<QString, QString>>{{QStringLiteral("DocumentDate"), QStringLiteral("تاريخ دريافتي")},
                                        {QStringLiteral("DocumentNo"), QStringLiteral("شماره دريافتي")},
                                        {QStringLiteral("CustomerCode"), QStringLiteral("کد مشتري")},
                                        {QStringLiteral("CustomerName"), QStringLiteral("مشتري")},
                                        {QStringLiteral("UserName"), QStringLiteral("صادر کننده")},
                                        {QStringLiteral("Status"), QStringLiteral("وضعيت")},
                                        {QStringLiteral("SumNum"), QStringLiteral("جمع دريافتي")}}) {
        TColumn *column = MyDBGrid_ListHead->Columns().Add();
        column->SetFieldName(field);
        column->Title().SetCaption(title);
    }
    connect(MyDBGrid_ListHead, &QAbstractItemView::doubleClicked, this,
            [this] { PageControl->setCurrentIndex(0); });

    auto *receipt = new QWidget(this);
    auto *receiptLayout = new QVBoxLayout(receipt);
    auto *top = new QHBoxLayout;
    top->addLayout(header, 1);
    top->addWidget(summary);
    receiptLayout->addLayout(top);
    receiptLayout->addWidget(rowsBar);
    receiptLayout->addWidget(MyDBGrid_RecieveInfo, 3);
    MyDBGrid_RecieveInfo->setMinimumHeight(150);
    MyDBGrid_DocumentRefined->setMinimumHeight(110);
    receiptLayout->addWidget(documentsBar);
    receiptLayout->addWidget(MyDBGrid_DocumentRefined, 2);
    receiptLayout->addWidget(totals);
    PageControl = new QTabWidget(this);
    PageControl->addTab(receipt, QStringLiteral("وصول و تسويه"));
    PageControl->addTab(MyDBGrid_ListHead, QStringLiteral("ليست وصول و تسويه"));

    Treasury = new TSal_ReceiptTreasury(this);
    auto *toolBar = new QToolBar(this);
    toolBar->addActions({AclNew, AclEdit, AclDelete, AclOk, AclUndo, AclFirst, AclBack, AclNext, AclLast});
    toolBar->addActions(Treasury->fActions());
    toolBar->addAction(AclExit);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addWidget(PageControl, 1);
    resize(1200, 680);

    AclFilter = fAddAction("AclFilter", QStringLiteral("جستجوي پيشرفته"), [this] { AclFilterExecute(); });
    toolBar->insertAction(AclExit, AclFilter);
    addEditControls({MyEdit_DocumentDate});
    addBrowseControls({MyDBGrid_ListHead});
    CADO_RecieveInfo({});
    ADO_HeadRecieveInfo->last();
    setDataSet(ADO_HeadRecieveInfo);
}

void TForm_Sal_ReceiptAndRefined::CADO_RecieveInfo(const FilterClause &condition)
{
    const SqlStatement receipts = fSalReceipts({condition.sql, condition.values});
    ADO_HeadRecieveInfo->close();
    ADO_HeadRecieveInfo->setSql(receipts.sql, receipts.values);
    ADO_HeadRecieveInfo->open();
}

void TForm_Sal_ReceiptAndRefined::AclFilterExecute()
{
    if (fEditing()) return;
    if (!Form_Filter) {
        Form_Filter = new TForm_Main_Filter(this);
        Form_Filter->pClearItems();
        Form_Filter->pAddItemInt(QStringLiteral("T1.DocumentNo"), QStringLiteral("شماره دریافتی"));
        Form_Filter->pAddItemDate(QStringLiteral("T1.DocumentDate"), QStringLiteral("تاریخ دریافتی"));
        Form_Filter->pAddItemDBGrid(QStringLiteral("CustomerCode;CustomerCode"), QStringLiteral("مشتری"),
                                    QStringLiteral("Sal.View_DefineCustomer"), QString(),
                                    QStringLiteral("CustomerCode,CustomerName"), QStringLiteral("کد,عنوان"),
                                    QStringLiteral("80,200"));
        Form_Filter->pAddItemInt(QStringLiteral("T5.DocumentNo"), QStringLiteral("شماره فاکتور"));
        Form_Filter->pAddItemDBGrid(
            QStringLiteral("T3.RefBank;RecNo"), QStringLiteral("بانک"), QStringLiteral("Tbl_Acc_DefineBank"),
            QString(), QStringLiteral("RecNo,NameBank"), QStringLiteral("کد,عنوان"), QStringLiteral("0,280"));
        Form_Filter->pAddItemFixStr(QStringLiteral("T3.Serial"), QStringLiteral("شماره سریال چک"),
                                    TEditMode::edDigit, 10);
        Form_Filter->pAddItemFixStr(QStringLiteral("T3.Series"), QStringLiteral("سری چک"), TEditMode::edNone,
                                    10);
        Form_Filter->pAddItemDate(QStringLiteral("T3.Date"), QStringLiteral("تاریخ چک"));
        Form_Filter->pAddItemReal(QStringLiteral("T3.Num"), QStringLiteral("مبلغ / تعداد ارز"));
        Form_Filter->pAddItemStr(QStringLiteral("T3.Des"), QStringLiteral("شرح"));
        Form_Filter->pAddItemCheck(QStringLiteral("T3.IndexKind"), QStringLiteral("نوع پرداخت"),
                                   QStringLiteral("چک,اعلامیه بانکی,صندوق,سفته,مطالبات,مطالبات ابتدای دوره"),
                                   QStringLiteral("1,2,3,4,5,6"));
        Form_Filter->pSetProcedure([this] {
            CADO_RecieveInfo(Form_Filter->fSQLTerm());
            AclSearchExecute();
            Form_Filter->accept();
        });
    }
    fShowFormModal(*Form_Filter);
}

void TForm_Sal_ReceiptAndRefined::pOperation(const QString &tags)
{
    try {
        pSalReceiptOperation(vRecNo, tags);
    } catch (const SalReceiptRefusal &refusal) {
        pShowReceiptRefusal(refusal);
    }
}

void TForm_Sal_ReceiptAndRefined::pReopenRows()
{
    const QVariant row = ADO_RecieveInfo->isOpen() && !ADO_RecieveInfo->isEmpty()
                             ? ADO_RecieveInfo->value(QStringLiteral("AutoNumber"))
                             : QVariant();
    ADO_RecieveInfo->close();
    ADO_RecieveInfo->open();
    if (row.isValid()) ADO_RecieveInfo->locate({QStringLiteral("AutoNumber")}, {row});
    ADO_Document->close();
    ADO_Document->open();
}

void TForm_Sal_ReceiptAndRefined::AclSearchExecute()
{
    TFormBase::AclSearchExecute();
    pApplyMode();
}

void TForm_Sal_ReceiptAndRefined::AclFetchExecute()
{
    vRecNo = ADO_HeadRecieveInfo->value(QStringLiteral("RecNo")).toInt();
    vRefGroup = ADO_HeadRecieveInfo->value(QStringLiteral("RefGroup")).toInt();
    vCustomer = ADO_HeadRecieveInfo->value(QStringLiteral("RefCustomer")).toInt();
    MyEdit_CustomerCode->setText(ADO_HeadRecieveInfo->value(QStringLiteral("CustomerCode")).toString());
    MyEdit_CustomerName->setText(ADO_HeadRecieveInfo->value(QStringLiteral("CustomerName")).toString());
    MyEdit_DocumentNo->setText(ADO_HeadRecieveInfo->value(QStringLiteral("DocumentNo")).toString());
    MyEdit_DocumentDate->setText(ADO_HeadRecieveInfo->value(QStringLiteral("DocumentDate")).toString());
    MyEdit_Status->setText(ADO_HeadRecieveInfo->value(QStringLiteral("Status")).toString());
    MyEdit_GroupCode->setText(ADO_HeadRecieveInfo->value(QStringLiteral("GroupCode")).toString());
    MyEdit_GroupName->setText(ADO_HeadRecieveInfo->value(QStringLiteral("GroupName")).toString());
    pOperation(QStringLiteral("{DelTemp}{Fetch}"));
    pReopenRows();
    pSumTitle();
}

void TForm_Sal_ReceiptAndRefined::AclClearExecute()
{
    vRecNo = 0;
    vRefGroup = 0;
    vCustomer = 0;
    for (TMyEdit *edit : {MyEdit_CustomerCode, MyEdit_CustomerName, MyEdit_DocumentNo, MyEdit_Status,
                          MyEdit_GroupCode, MyEdit_GroupName})
        edit->clear();
    MyEdit_DocumentDate->setText(Session.TodaySolar);
    pOperation(QStringLiteral("{DelTemp}"));
    pReopenRows();
    pSumTitle();
}

void TForm_Sal_ReceiptAndRefined::AclNewExecute()
{
    if (fVerbDenied(Verb::New)) return;
    PageControl->setCurrentIndex(0);
    TFormBase::AclNewExecute();
    pInsertRow();
    MyDBGrid_DocumentRefined->Columns()[5]->Title().SetCaption(QStringLiteral("مبلغ تسویه نشده"));
    pApplyMode();
}

void TForm_Sal_ReceiptAndRefined::AclEditExecute()
{
    TFormBase::AclEditExecute();
    pApplyMode();
}

void TForm_Sal_ReceiptAndRefined::AclUndoExecute()
{
    ADO_RecieveInfo->cancel();
    TFormBase::AclUndoExecute();
    MyDBGrid_DocumentRefined->Columns()[5]->Title().SetCaption(QStringLiteral("مبلغ تسویه شده"));
}

bool TForm_Sal_ReceiptAndRefined::fInUse()
{
    if (fSalReceiptHeld(vRecNo)) {
        pMsgError(ReceiptHeld);
        return true;
    }
    return false;
}

bool TForm_Sal_ReceiptAndRefined::fErrorInsert()
{
    const QString date = MyEdit_DocumentDate->text();
    if (!fValidSolarDate(date)) {
        pMsgEnter(QStringLiteral("تاریخ رسید"));
        return true;
    }
    if (date < Session.FiscalYearStart || date > Session.FiscalYearEnd) {
        pMsgError(QStringLiteral("تاریخ ورودی باید در محدوده سال مالی باشد."));
        return true;
    }
    if (vCustomer <= 0) {
        pMsgError(QStringLiteral("مشتری مشخص نشده است."));
        return true;
    }
    ADO_RecieveInfo->checkBrowseMode();
    // A typed cell just written is weighed now, before the save's transaction: weighed during its refusal
    // message it would be rolled back under rows that still show it.
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
    return false;
}

void TForm_Sal_ReceiptAndRefined::AclOkExecute()
{
    TFormBase::AclOkExecute();
    // A refused save rolled back whatever reached the rows in its transaction: show them as the server
    // has them, so that the next edit finds its row.
    if (fEditing()) {
        pReopenRows();
        pSumTitle();
        pApplyMode();
    }
}

void TForm_Sal_ReceiptAndRefined::pSave()
{
    QJsonObject header{{QStringLiteral("RecNo"), vNew ? 0 : vRecNo},
                       {QStringLiteral("FiscalYear"), Session.FiscalYearStart},
                       {QStringLiteral("DocumentDate"), MyEdit_DocumentDate->text()},
                       {QStringLiteral("RefCustomer"), vCustomer},
                       {QStringLiteral("RefGroup"), vRefGroup}};
    // A stored receipt goes back with the version its list read: one changed since is refused.
    if (!vNew) header.insert(QStringLiteral("RecordVersion"), QJsonValue::fromVariant(fEditVersion()));
    try {
        vRecNo = fSalSaveReceipt(QString::fromUtf8(QJsonDocument(header).toJson(QJsonDocument::Compact)));
    } catch (const SalReceiptRefusal &refusal) {
        pShowReceiptRefusal(refusal, ADO_RecieveInfo);
    }
}

void TForm_Sal_ReceiptAndRefined::pDelete()
{
    pOperation(QStringLiteral("{Del}{DelTemp}"));
}

QVariantList TForm_Sal_ReceiptAndRefined::fSavedKey() const
{
    return {vRecNo};
}

void TForm_Sal_ReceiptAndRefined::pReadList()
{
    pReOpenDataSet(*ADO_HeadRecieveInfo, QString());
}

void TForm_Sal_ReceiptAndRefined::pApplyMode()
{
    const bool editing = fEditing();
    if (Treasury) Treasury->pManageState();
    const bool hasRows = !ADO_RecieveInfo->isEmpty();
    const bool hasDocuments = !ADO_Document->isEmpty();
    MyDBGrid_RecieveInfo->SetReadOnly(!editing);
    MyDBGrid_DocumentRefined->SetReadOnly(!editing);
    const bool headerFree = editing && !hasDocuments;
    MyEdit_CustomerCode->setReadOnly(!headerFree);
    AclSelectCustomer->setEnabled(headerFree);
    AclSelectGroupObject->setEnabled(headerFree);
    AclInsert->setEnabled(editing);
    AclShowList->setEnabled(editing);
    AclRowDelete->setEnabled(editing && hasRows);
    AclSelectDocument->setEnabled(editing);
    AclDocDelete->setEnabled(editing && hasDocuments);
    AclEdit->setEnabled(!editing && vRecNo > 0 && hasRows);
    AclDelete->setEnabled(!editing && vRecNo > 0 && hasRows);
    PageControl->setTabEnabled(1, !editing);
    pColumnTitles();
}

void TForm_Sal_ReceiptAndRefined::pColumnTitles()
{
    const int kind =
        ADO_RecieveInfo->isEmpty() ? 1 : ADO_RecieveInfo->value(QStringLiteral("IndexKind")).toInt();
    const bool returned = !ADO_RecieveInfo->isEmpty() && kind == 0;
    TDBGridColumns &columns = MyDBGrid_RecieveInfo->Columns();
    if (kind != 2) {
        columns[5]->Title().SetCaption(returned ? QStringLiteral("نوع سند")
                                                : QStringLiteral("نام شعبه و شماره حساب"));
        columns[2]->Title().SetCaption(returned ? QStringLiteral("شماره سند") : QStringLiteral("سريال"));
        columns[7]->Title().SetCaption(returned ? QStringLiteral("تاریخ سند")
                                                : QStringLiteral("تاريخ سررسيد"));
    }
    columns[3]->SetVisible(!returned);
    // Serials of cheques, advices and notes, series and branches of cheques and notes are typed.
    columns[1]->SetReadOnly(!(kind == 1 || kind == 4));
    columns[4]->SetReadOnly(kind != 2);
    columns[2]->SetReadOnly(!(kind == 1 || kind == 2 || kind == 4));
    columns[3]->SetReadOnly(!(kind == 1 || kind == 4));
    columns[5]->SetReadOnly(!(kind == 1 || kind == 4));
}

void TForm_Sal_ReceiptAndRefined::pInsertRow()
{
    if (!fEditing()) return;
    ADO_RecieveInfo->checkBrowseMode();
    ADO_RecieveInfo->append();
    ADO_RecieveInfo->setValue(QStringLiteral("Company"), Session.CompanyCode);
    ADO_RecieveInfo->setValue(QStringLiteral("UserID"), Session.UserCode);
    ADO_RecieveInfo->setValue(QStringLiteral("IndexKind"), 1);
    ADO_RecieveInfo->setValue(QStringLiteral("Kind"), fKindNames()[1]);
    ADO_RecieveInfo->setValue(QStringLiteral("Rate"), 1);
    if (!vCodeIran.isEmpty()) ADO_RecieveInfo->setValue(QStringLiteral("CodeValuta"), vCodeIran);
    ADO_RecieveInfo->setValue(QStringLiteral("NameValuta"), vNameIran);
    ADO_RecieveInfo->setValue(QStringLiteral("Date"), MyEdit_DocumentDate->text());
    ADO_RecieveInfo->post();
    pApplyMode();
}

bool TForm_Sal_ReceiptAndRefined::fSetKind(int kind)
{
    if (!fEditing() || ADO_RecieveInfo->isEmpty() || kind < 0 || kind >= fKindNames().size()) return false;
    if (kind == 8 && !ADO_Document->isEmpty()) {
        pMsgError(ReceiptNoInvoiceForKind8);
        return false;
    }
    ADO_RecieveInfo->checkBrowseMode();
    const QVariant row = ADO_RecieveInfo->value(QStringLiteral("AutoNumber"));
    pSalReceiptRowKind(row, kind, fKindNames()[kind], vCustomer, vRefGroup);
    pManageData(QStringLiteral("Num"));
    if (kind == 0) pChooseReturned();
    if (kind == 7) pChooseNoteLines();
    return true;
}

void TForm_Sal_ReceiptAndRefined::pManageData(const QString &field)
{
    if (ADO_RecieveInfo->isEmpty()) return;
    ADO_RecieveInfo->checkBrowseMode();
    const QVariant row = ADO_RecieveInfo->value(QStringLiteral("AutoNumber"));
    // A typed name or code takes the first of the company's that starts with it (what the user may read);
    // nothing typed, or no match, empties the cells.
    pSalReceiptRowTyped(row, field);
    // Rials are the amount at its rate; typed rials give the amount, never through a rate of zero.
    pSalReceiptRowAmounts(row, field.compare(QLatin1String("Rial"), Qt::CaseInsensitive) == 0);
    pReopenRows();
    pSumTitle();
}

void TForm_Sal_ReceiptAndRefined::pSumTitle()
{
    for (QLabel *l : {Label_Debt, Label_Claims, Label_OpeningDebt, Label_OpeningClaims})
        l->clear();
    if (vCustomer > 0) {
        if (const std::optional<QVariantList> summary = fSalReceiptSummary(vCustomer, vRefGroup)) {
            Label_Debt->setText(fReceiptAmount(summary->at(0)));
            Label_Claims->setText(fReceiptAmount(summary->at(1)));
            Label_OpeningDebt->setText(fReceiptAmount(summary->at(2)));
            Label_OpeningClaims->setText(fReceiptAmount(summary->at(3)));
        }
    }
    const QVariantList sums = fSalReceiptScratchSums();
    if (sums.isEmpty()) return;
    const auto money = [&sums](int i) { return Money::fromText(sums[i].toString()).value_or(Money()); };
    Label_Bank->setText(fFormatNumber(money(0)));
    Label_Cash->setText(fFormatNumber(money(1)));
    Label_Cheque->setText(fFormatNumber(money(2)));
    Label_Note->setText(fFormatNumber(money(3)));
    Label_Receivables->setText(fFormatNumber(money(4)));
    Label_Notes->setText(fFormatNumber(money(5)));
    Label_Returned->setText(fFormatNumber(money(6)));
    Label_SumInvoices->setText(fFormatNumber(money(8)));
    // What the invoices ask beyond what was paid: every row that pays counts, the notes' lines and the
    // opening receivable too, as the save spreads them all.
    Label_Unallocated->setText(fFormatNumber(money(8) - money(0) - money(1) - money(2) - money(3) - money(4) -
                                             money(5) - money(6) - money(7)));
}

void TForm_Sal_ReceiptAndRefined::pSetCustomerCode(const QString &code)
{
    vCustomer = 0;
    MyEdit_CustomerName->clear();
    if (const std::optional<IdName> customer = fSalReceiptCustomer(code.trimmed())) {
        vCustomer = customer->key;
        MyEdit_CustomerName->setText(customer->name);
    }
    pSumTitle();
}

void TForm_Sal_ReceiptAndRefined::pChooseCustomer()
{
    if (!fEditing() || !ADO_Document->isEmpty()) return;
    TForm_MultiList list(this);
    list.pPopupForm(QStringLiteral("Sal.View_DefineCustomer"));
    list.ColumnClear();
    list.ColumnAdd(QStringLiteral("CustomerName"), QStringLiteral("عنوان"), QStringLiteral("250"),
                   QStringLiteral("Char"), QStringLiteral("edNone"), QStringLiteral("200"));
    list.ColumnAdd(QStringLiteral("CustomerCode"), QStringLiteral("کد"), QStringLiteral("90"),
                   QStringLiteral("Char"), QStringLiteral("edNone"), QStringLiteral("30"));
    list.FormInit(QStringLiteral("Sal.View_DefineCustomer"), QStringLiteral("لیست مشتریان"),
                  fSalSettlementCustomersTerm(), false, 0, 0, false);
    if (list.exec() != QDialog::Accepted || list.ADO_MultiList->isEmpty()) return;
    MyEdit_CustomerCode->setText(list.ADO_MultiList->value(QStringLiteral("CustomerCode")).toString());
    pSetCustomerCode(MyEdit_CustomerCode->text());
}

void TForm_Sal_ReceiptAndRefined::pChooseGroup()
{
    if (!fEditing() || !ADO_Document->isEmpty()) return;
    TForm_MultiList list(this);
    list.ColumnClear();
    list.ColumnAdd(QStringLiteral("GroupCode"), QStringLiteral("کد"), QStringLiteral("90"),
                   QStringLiteral("Char"), QStringLiteral("edNone"), QStringLiteral("40"));
    list.ColumnAdd(QStringLiteral("GroupName"), QStringLiteral("عنوان"), QStringLiteral("250"),
                   QStringLiteral("Char"), QStringLiteral("edNone"), QStringLiteral("100"));
    list.FormInit(QStringLiteral("Sal.Tbl_GroupObject"), QStringLiteral("گروه کالا"),
                  fSalReceiptGroupsOrder(), false, 0, 0, false);
    if (list.exec() == QDialog::Accepted && !list.ADO_MultiList->isEmpty()) {
        vRefGroup = list.ADO_MultiList->value(QStringLiteral("RecNo")).toInt();
        MyEdit_GroupCode->setText(list.ADO_MultiList->value(QStringLiteral("GroupCode")).toString());
        MyEdit_GroupName->setText(list.ADO_MultiList->value(QStringLiteral("GroupName")).toString());
    }
    pSumTitle();
}

void TForm_Sal_ReceiptAndRefined::pChooseFromList(const QString &field)
{
    if (!fEditing() || ADO_RecieveInfo->isEmpty()) return;
    ADO_RecieveInfo->checkBrowseMode();
    const int kind = ADO_RecieveInfo->value(QStringLiteral("IndexKind")).toInt();
    const QVariant row = ADO_RecieveInfo->value(QStringLiteral("AutoNumber"));
    TForm_MultiList list(this);
    list.ColumnClear();
    if (field.compare(QLatin1String("Kind"), Qt::CaseInsensitive) == 0) {
        list.ColumnAdd(QStringLiteral("KindName"), QStringLiteral("عنوان"), QStringLiteral("250"),
                       QStringLiteral("Char"), QStringLiteral("edNone"), QStringLiteral("50"));
        list.FormInit(fSalReceiptKindsSource(), QStringLiteral("انواع دریافتی"), QString(), false, 0, 0, false,
                      true);
        if (list.exec() == QDialog::Accepted && !list.ADO_MultiList->isEmpty())
            fSetKind(list.ADO_MultiList->value(QStringLiteral("RecNo")).toInt());
        return;
    }
    if (field.compare(QLatin1String("NameBank"), Qt::CaseInsensitive) == 0 && (kind == 1 || kind == 4)) {
        list.pPopupForm(QStringLiteral("Acc_DefineBank"));
        list.ColumnAdd(QStringLiteral("NameBank"), QStringLiteral("عنوان"), QStringLiteral("250"),
                       QStringLiteral("Char"), QStringLiteral("edNone"), QStringLiteral("50"));
        list.FormInit(QStringLiteral("Tbl_Acc_DefineBank"), QStringLiteral("لیست بانک ها"), QString(), false,
                      0, 0, false);
        if (list.exec() != QDialog::Accepted || list.ADO_MultiList->isEmpty()) return;
        pSalReceiptRowBank(row, list.ADO_MultiList->value(QStringLiteral("RecNo")),
                           list.ADO_MultiList->value(QStringLiteral("NameBank")));
    } else if (field.compare(QLatin1String("RefAccount"), Qt::CaseInsensitive) == 0 && kind == 2) {
        list.pPopupForm(QStringLiteral("Acc_DefineAccountBank"));
        list.ColumnAdd(QStringLiteral("NameFormal"), QStringLiteral("عنوان"), QStringLiteral("250"),
                       QStringLiteral("Char"), QStringLiteral("edNone"), QStringLiteral("100"));
        list.ColumnAdd(QStringLiteral("CodeFormal"), QStringLiteral("کد"), QStringLiteral("90"),
                       QStringLiteral("Char"), QStringLiteral("edNone"), QStringLiteral("30"));
        list.FormInit(fSalReceiptAccountsSource(), QStringLiteral("لیست حسابهای بانکی"), QString(), false, 0, 0,
                      false, true);
        if (list.exec() != QDialog::Accepted || list.ADO_MultiList->isEmpty()) return;
        pSalReceiptRowAccount(row, list.ADO_MultiList->value(QStringLiteral("CodeFormal")),
                              list.ADO_MultiList->value(QStringLiteral("RecNo")),
                              list.ADO_MultiList->value(QStringLiteral("NameFormal")),
                              list.ADO_MultiList->value(QStringLiteral("RNValuta")));
    } else if (field.compare(QLatin1String("NameCash"), Qt::CaseInsensitive) == 0 &&
               (kind == 1 || kind == 3 || kind == 4)) {
        list.pPopupForm(QStringLiteral("Acc_DefineCash"));
        list.ColumnAdd(QStringLiteral("NameCash"), QStringLiteral("عنوان"), QStringLiteral("250"),
                       QStringLiteral("Char"), QStringLiteral("edNone"), QStringLiteral("50"));
        list.ColumnAdd(QStringLiteral("CodeCash"), QStringLiteral("کد"), QStringLiteral("90"),
                       QStringLiteral("Char"), QStringLiteral("edNone"), QStringLiteral("15"));
        // Only the boxes of which the user is a cashier.
        const SqlStatement cashier = fSalReceiptCashCondition();
        list.FormInit(QStringLiteral("Tbl_Acc_DefineCash"), QStringLiteral("لیست صندوق"), cashier.sql, cashier.values,
                      false, 0, 0, false);
        if (list.exec() != QDialog::Accepted || list.ADO_MultiList->isEmpty()) return;
        pSalReceiptRowCash(row, list.ADO_MultiList->value(QStringLiteral("RecNo")),
                           list.ADO_MultiList->value(QStringLiteral("NameCash")));
    } else if (field.compare(QLatin1String("NameValuta"), Qt::CaseInsensitive) == 0) {
        list.ColumnAdd(QStringLiteral("CodeFormal"), QStringLiteral("کد"), QStringLiteral("60"),
                       QStringLiteral("Char"), QStringLiteral("edNone"), QStringLiteral("30"));
        list.ColumnAdd(QStringLiteral("NameValuta"), QStringLiteral("عنوان"), QStringLiteral("160"),
                       QStringLiteral("Char"), QStringLiteral("edNone"), QStringLiteral("50"));
        list.ColumnAdd(QStringLiteral("NameLatin"), QStringLiteral("عنوان لاتین"), QStringLiteral("140"),
                       QStringLiteral("Char"), QStringLiteral("edNone"), QStringLiteral("50"));
        list.ColumnAdd(QStringLiteral("Country"), QStringLiteral("کشور"), QStringLiteral("120"),
                       QStringLiteral("Char"), QStringLiteral("edNone"), QStringLiteral("50"));
        const SqlStatement currencies =
            fSalReceiptCurrencyCondition(kind, ADO_RecieveInfo->value(QStringLiteral("RefCash")),
                                         ADO_RecieveInfo->value(QStringLiteral("RNValuta")));
        list.FormInit(QStringLiteral("Tbl_Acc_DefineValuta"), QStringLiteral("لیست ارزها"), currencies.sql,
                      currencies.values, false, 0, 0, false);
        list.ConfigForm(496);
        if (list.exec() != QDialog::Accepted || list.ADO_MultiList->isEmpty()) return;
        pSalReceiptRowCurrency(row, list.ADO_MultiList->value(QStringLiteral("CodeValuta")),
                               list.ADO_MultiList->value(QStringLiteral("NameValuta")),
                               list.ADO_MultiList->value(QStringLiteral("RecNo")));
    } else {
        return;
    }
    pManageData(QStringLiteral("Num"));
}

void TForm_Sal_ReceiptAndRefined::pChooseReturned()
{
    if (!fEditing() || vCustomer <= 0) return;
    TForm_MultiList list(this);
    list.ColumnClear();
    list.ColumnAdd(QStringLiteral("FormName"), QStringLiteral("نوع سند"), QStringLiteral("200"),
                   QStringLiteral("Char"), QStringLiteral("edNone"), QStringLiteral("150"));
    list.ColumnAdd(QStringLiteral("DocumentNo"), QStringLiteral("شماره سند"), QStringLiteral("90"),
                   QStringLiteral("Char"), QStringLiteral("edNone"), QStringLiteral("15"));
    list.ColumnAdd(QStringLiteral("DocumentDate"), QStringLiteral("تاریخ سند"), QStringLiteral("90"),
                   QStringLiteral("Char"), QStringLiteral("edNone"), QStringLiteral("10"));
    list.ColumnAdd(QStringLiteral("SumTot"), QStringLiteral("مبلغ سند"), QStringLiteral("120"),
                   QStringLiteral("Float"), QStringLiteral("edNone"), QStringLiteral("20"), {}, true);
    const SqlStatement source = fSalReceiptReturnedSource(vCustomer);
    list.FormInit(source.sql, QStringLiteral("لیست اسناد برگشتی"), QString(), source.values, true, 0, 0, false, true);
    list.ConfigForm(700);
    if (list.exec() != QDialog::Accepted) return;
    bool first = true;
    for (int recNo : list.fChosenRecNos()) {
        list.ADO_MultiList->setRecNo(recNo);
        if (!first) pInsertRow();
        first = false;
        pSalReceiptRowReturned(ADO_RecieveInfo->value(QStringLiteral("AutoNumber")),
                               {list.ADO_MultiList->value(QStringLiteral("DocumentDate")), fKindNames()[0],
                                list.ADO_MultiList->value(QStringLiteral("DocumentNo")),
                                list.ADO_MultiList->value(QStringLiteral("RecNo")).toString(),
                                list.ADO_MultiList->value(QStringLiteral("FormName")),
                                list.ADO_MultiList->value(QStringLiteral("SumTot")), vCodeIran, vNameIran});
        pManageData(QStringLiteral("Num"));
    }
}

void TForm_Sal_ReceiptAndRefined::pChooseNoteLines()
{
    if (!fEditing() || vCustomer <= 0) return;
    TForm_MultiList list(this);
    list.ColumnClear();
    list.ColumnAdd(QStringLiteral("NoteId"), QStringLiteral("شماره سند"), QStringLiteral("80"),
                   QStringLiteral("Int"), QStringLiteral("edNone"), QStringLiteral("10"));
    list.ColumnAdd(QStringLiteral("Date"), QStringLiteral("تاریخ سند"), QStringLiteral("90"),
                   QStringLiteral("Char"), QStringLiteral("edNone"), QStringLiteral("10"));
    list.ColumnAdd(QStringLiteral("BelongType"), QStringLiteral("نوع عامل"), QStringLiteral("90"),
                   QStringLiteral("Char"), QStringLiteral("edNone"), QStringLiteral("20"));
    list.ColumnAdd(QStringLiteral("BelongName"), QStringLiteral("عنوان عامل"), QStringLiteral("220"),
                   QStringLiteral("Char"), QStringLiteral("edNone"), QStringLiteral("100"));
    list.ColumnAdd(QStringLiteral("Amount"), QStringLiteral("مبلغ"), QStringLiteral("120"),
                   QStringLiteral("Float"), QStringLiteral("edNone"), QStringLiteral("20"), {}, true);
    const SqlStatement source = fSalReceiptNoteLinesSource(vCustomer);
    list.FormInit(source.sql, QStringLiteral("لیست اسناد برگشتی"), QString(), source.values, true, 0, 0, false, true);
    list.ConfigForm(700);
    if (list.exec() != QDialog::Accepted) return;
    bool first = true;
    for (int recNo : list.fChosenRecNos()) {
        list.ADO_MultiList->setRecNo(recNo);
        if (!first) pInsertRow();
        first = false;
        pSalReceiptRowNoteLine(ADO_RecieveInfo->value(QStringLiteral("AutoNumber")),
                               {list.ADO_MultiList->value(QStringLiteral("Date")), fKindNames()[7],
                                list.ADO_MultiList->value(QStringLiteral("NoteId")).toString(),
                                list.ADO_MultiList->value(QStringLiteral("RecNo")),
                                list.ADO_MultiList->value(QStringLiteral("BelongName")),
                                list.ADO_MultiList->value(QStringLiteral("Amount")), vCodeIran, vNameIran});
        pManageData(QStringLiteral("Num"));
    }
}

void TForm_Sal_ReceiptAndRefined::pChooseDocuments()
{
    if (!fEditing() || vCustomer <= 0) return;
    // A receipt that clears receivables settles no invoice.
    if (fSalReceiptClearsReceivables()) return;
    TForm_MultiList list(this);
    list.ColumnClear();
    for (const auto &[field, title, width, amount] : QList<std::tuple<QString, QString, QString, bool>>{
             {QStringLiteral("ProcessName"), QStringLiteral("نام فرایند"), QStringLiteral("120"), false},
             {QStringLiteral("MethodName"), QStringLiteral("نحوه فروش"), QStringLiteral("90"), false},
             {QStringLiteral("FormName"), QStringLiteral("نوع سند"), QStringLiteral("120"), false},
             {QStringLiteral("DocumentNo"), QStringLiteral("شماره سند"), QStringLiteral("70"), false},
             {QStringLiteral("Status"), QStringLiteral("وضعیت سند"), QStringLiteral("90"), false},
             {QStringLiteral("DocumentDate"), QStringLiteral("تاریخ سند"), QStringLiteral("80"), false},
             {QStringLiteral("SumTotDoc"), QStringLiteral("مبلغ سند"), QStringLiteral("110"), true},
             {QStringLiteral("SumTot"), QStringLiteral("مبلغ تسویه شده"), QStringLiteral("110"), true},
             {QStringLiteral("NameValuta"), QStringLiteral("ارز"), QStringLiteral("60"), false},
             {QStringLiteral("SumCur"), QStringLiteral("مبلغ ارزی سند"), QStringLiteral("100"), true},
             {QStringLiteral("SumCurNum"), QStringLiteral("مبلغ تسویه شده ارزی"), QStringLiteral("100"),
              true}})
        list.ColumnAdd(field, title, width, amount ? QStringLiteral("Float") : QStringLiteral("Char"),
                       QStringLiteral("edNone"), QStringLiteral("30"), {}, amount);
    const SqlStatement source = fSalReceiptDocumentsSource(vCustomer);
    list.FormInit(source.sql, QStringLiteral("لیست اسناد"), QString(), source.values, true, 0, 0, false, true);
    // A sale form left «عادي» settles nothing: say which documents come here (Sal.Fun_ReceiptDebts).
    list.pSetEmptyReason(QStringLiteral(
        "سند تسویه نشده ای از این مشتری نیست؛ فاکتورهای فروش تایید شده (فرم از نوع «فاکتور فروش» در «معرفی "
        "فرم فروش») و فرمهایی که فرآیند برای وصول و تسویه مشخص کرده است در این فهرست می آیند."));
    list.ConfigForm(1000);
    if (list.exec() != QDialog::Accepted) return;
    for (int recNo : list.fChosenRecNos()) {
        list.ADO_MultiList->setRecNo(recNo);
        pSalReceiptAddDocument(
            [&list](const char *field) { return list.ADO_MultiList->value(QLatin1String(field)); });
    }
    pReopenRows();
    pSumTitle();
    pApplyMode();
}

void pRegisterSalReceiptForms()
{
    Registry::pRegisterFormClass<TForm_Sal_ReceiptAndRefined>("TForm_Sal_ReceiptAndRefined");
}
