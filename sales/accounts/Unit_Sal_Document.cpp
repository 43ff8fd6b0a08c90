#include "accounts/Unit_Sal_Document.h"

#include "accounts/Unit_Sal_Accounting.h"
#include "accounts/Unit_Sal_DesAccounting.h"
#include "accounts/Unit_Sal_DocumentData.h"
#include "accounts/Unit_Sal_PostingData.h"
#include "controls/MyDBGrid.h"
#include "controls/Unit_UiHelpers.h"
#include "data/DataSet.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "documents/Unit_Sal_SaleDocumentsData.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_Main_Filter.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "items/Unit_Clr_ObjectBarCodeData.h"
#include "session/Unit_Main_CheckGrid.h"
#include "text/Money.h"
#include "text/Unit_Numbers.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QSplitter>
#include <QVBoxLayout>

TForm_Sal_Document::TForm_Sal_Document(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_Sal_Document"));
    setWindowTitle(QStringLiteral("سند حسابداري فروش"));
    setLayoutDirection(Qt::RightToLeft);
    auto *layout = new QVBoxLayout(this);
    RadioButton_Sale = new QRadioButton(QStringLiteral("فاکتور فروش"), this);
    RadioButton_Sale->setObjectName(QStringLiteral("RadioButton_Sale"));
    RadioButton_Return = new QRadioButton(QStringLiteral("برگشت از فروش"), this);
    RadioButton_Return->setObjectName(QStringLiteral("RadioButton_Return"));
    RadioButton_Sale->setChecked(true);
    RadioButton_Sale->hide();
    RadioButton_Return->hide();

    auto *modes = new QGroupBox(QStringLiteral("نمایش لیست ایناد"), this);
    modes->setObjectName(QStringLiteral("RadioGroup1"));
    auto *modesLayout = new QHBoxLayout(modes);
    const QStringList captions{QStringLiteral("صادر نشده (ریالی)"), QStringLiteral("سند حسابداری (ریالی)"),
                               QStringLiteral("صادر  نشده(ارزی)"), QStringLiteral("سند حسابداری(ارزی)")};
    for (const QString &caption : captions) {
        auto *radio = new QRadioButton(caption, modes);
        radio->setObjectName(QStringLiteral("RadioGroup1_%1").arg(RadioGroup1.size()));
        RadioGroup1 << radio;
        modesLayout->addWidget(radio);
    }
    RadioGroup1.first()->setChecked(true);
    auto *top = new QHBoxLayout;
    top->addWidget(modes);
    top->addStretch();
    layout->addLayout(top);
    auto *actions = new QHBoxLayout;
    BitBtn_Accounting = fNamedButton("BitBtn_Accounting", QStringLiteral("ارسال سند"), this);
    BitBtn_Delete = fNamedButton("BitBtn_Delete", QStringLiteral("حذف سند"), this);
    BitBtn_ShowDocument = fNamedButton("BitBtn_ShowDocument", QStringLiteral("نمایش سند"), this);
    BitBtn_ShowFactor = fNamedButton("BitBtn_ShowFactor", QStringLiteral("نمایش فاکتور"), this);
    BitBtn_DesAccounting = fNamedButton("BitBtn_DesAccounting", QStringLiteral("شرح آرتیکل"), this);
    BitBtn_SumAmount = fNamedButton("BitBtn_SumAmount", QStringLiteral("محاسبه"), this);
    BitBtn_Filter = fNamedButton("BitBtn_Filter", QStringLiteral("فيلتر پيشرفته"), this);
    BitBtn_Excel = fNamedButton("BitBtn_Excel", QStringLiteral("خروجی اکسل"), this);
    for (QPushButton *button : {BitBtn_Accounting, BitBtn_Delete, BitBtn_ShowDocument, BitBtn_ShowFactor,
                                BitBtn_DesAccounting, BitBtn_SumAmount, BitBtn_Filter, BitBtn_Excel})
        actions->addWidget(button);
    actions->addStretch();
    layout->addLayout(actions);

    ADO_HeadDocument = new DataSet(this);
    MyDBGrid_ListDocument = fListGrid(ADO_HeadDocument,
                                      {{QStringLiteral("FinalNo"), QStringLiteral("شماره فاکتور")},
                                       {QStringLiteral("DocumentDate"), QStringLiteral("تاريخ")},
                                       {QStringLiteral("CustomerCode"), QStringLiteral("کد مشتري")},
                                       {QStringLiteral("CustomerName"), QStringLiteral("عنوان مشتري")},
                                       {QStringLiteral("GroupName"), QStringLiteral("گروه مشتري")},
                                       {QStringLiteral("FormalCode"), QStringLiteral("کد مرکز")},
                                       {QStringLiteral("SaleCenterName"), QStringLiteral("عنوان مرکز")},
                                       {QStringLiteral("ProcessName"), QStringLiteral("فرآيند")},
                                       {QStringLiteral("FormName"), QStringLiteral("سند مبنا")},
                                       {QStringLiteral("SaleMethodName"), QStringLiteral("نحوه فروش")},
                                       {QStringLiteral("CodeMoein"), QStringLiteral("معين مشتري")},
                                       {QStringLiteral("AdvertNo"), QStringLiteral("شماره عطف")},
                                       {QStringLiteral("DocumentNo"), QStringLiteral("شماره سند")},
                                       {QStringLiteral("DateDetection"), QStringLiteral("تاريخ پيگيري")},
                                       {QStringLiteral("NoDetection"), QStringLiteral("شماره پيگيري")}},
                                      this);
    MyDBGrid_ListDocument->setObjectName(QStringLiteral("MyDBGrid_ListDocument"));
    MyDBGrid_ListDocument->SetOptions(MyDBGrid_ListDocument->Options() | dgMultiSelect);
    ADO_DetailDocument = new DataSet(this);
    MyDBGrid_Detail = fListGrid(ADO_DetailDocument,
                                {{QStringLiteral("KindOfService"), QStringLiteral("نوع محصول")},
                                 {QStringLiteral("CodeObject"), QStringLiteral("کد محصول")},
                                 {QStringLiteral("NameObject"), QStringLiteral("نام محصول")},
                                 {QStringLiteral("SerialObject"), QStringLiteral("سریال کالا")},
                                 {QStringLiteral("NameScruple"), QStringLiteral("واحد سنجش")},
                                 {QStringLiteral("Qty"), QStringLiteral("مقدار")},
                                 {QStringLiteral("Rate"), QStringLiteral("نرخ")},
                                 {QStringLiteral("Amount"), QStringLiteral("مبلغ")},
                                 {QStringLiteral("AddAmount"), QStringLiteral("اضافات")},
                                 {QStringLiteral("SubAmount"), QStringLiteral("کسور")},
                                 {QStringLiteral("AmountTot"), QStringLiteral("مبلغ خالص")},
                                 {QStringLiteral("SaleMethodName"), QStringLiteral("نحوه فروش")},
                                 {QStringLiteral("RcptMethod"), QStringLiteral("نحوه دريافت")}},
                                this);
    MyDBGrid_Detail->setObjectName(QStringLiteral("MyDBGrid_Detail"));
    auto *detail = new QGroupBox(QStringLiteral("جزئيات اسناد "), this);
    (new QVBoxLayout(detail))->addWidget(MyDBGrid_Detail);
    auto *splitter = new QSplitter(Qt::Vertical, this);
    splitter->addWidget(MyDBGrid_ListDocument);
    splitter->addWidget(detail);
    layout->addWidget(splitter, 1);

    auto *footer = new QGridLayout;
    footer->addWidget(new QLabel(QStringLiteral("معين مشتري :"), this), 0, 0);
    Label_Moein = new QLabel(this);
    Label_Moein->setObjectName(QStringLiteral("Label_Moein"));
    footer->addWidget(Label_Moein, 0, 1);
    const QStringList sums{QStringLiteral("جمع مبلغ"), QStringLiteral("جمع اضافات"),
                           QStringLiteral("جمع کسور"), QStringLiteral("جمع خالص")};
    QList<QLabel **> boxes{&Label_SumAmount, &Label_SumAdd, &Label_SumDeduct, &Label_SumTot};
    for (qsizetype i = 0; i < sums.size(); ++i) {
        footer->addWidget(new QLabel(sums.at(i), this), 1, int(i) * 2);
        *boxes.at(i) = new QLabel(this);
        (*boxes.at(i))->setObjectName(QStringLiteral("Label_Sum%1").arg(i));
        (*boxes.at(i))->setMinimumWidth(120);
        footer->addWidget(*boxes.at(i), 1, int(i) * 2 + 1);
    }
    layout->addLayout(footer);
    resize(1280, 680);

    connect(ADO_HeadDocument, &DataSet::currentChanged, this, &TForm_Sal_Document::pLoadDetail);
    for (QRadioButton *radio : RadioGroup1)
        connect(radio, &QRadioButton::toggled, this, [this](bool on) {
            if (on) CADO_HeadDocument();
        });
    connect(BitBtn_Accounting, &QPushButton::clicked, this, &TForm_Sal_Document::AclAccountingExecute);
    connect(BitBtn_Delete, &QPushButton::clicked, this, &TForm_Sal_Document::AclDeleteExecute);
    connect(BitBtn_ShowDocument, &QPushButton::clicked, this, &TForm_Sal_Document::AclShowDocumentExecute);
    connect(BitBtn_ShowFactor, &QPushButton::clicked, this, &TForm_Sal_Document::pShowFactor);
    connect(BitBtn_DesAccounting, &QPushButton::clicked, this, &TForm_Sal_Document::AclDesAccountingExecute);
    connect(BitBtn_SumAmount, &QPushButton::clicked, this, &TForm_Sal_Document::AclSumAmountExecute);
    connect(BitBtn_Filter, &QPushButton::clicked, this, &TForm_Sal_Document::AclFilterExecute);
    connect(BitBtn_Excel, &QPushButton::clicked, this, &TForm_Sal_Document::AclExcelExecute);
    auto *selectAll = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_A), this);
    connect(selectAll, &QShortcut::activated, MyDBGrid_ListDocument,
            [this] { MyDBGrid_ListDocument->selectAll(); });
    CADO_HeadDocument();
}

void TForm_Sal_Document::pManagerForm(bool sale)
{
    vSale = sale;
    (sale ? RadioButton_Sale : RadioButton_Return)->setChecked(true);
    setWindowTitle(sale ? QStringLiteral("سند حسابداري فروش") : QStringLiteral("سند حسابداري فروش برگشتی"));
    CADO_HeadDocument();
}

int TForm_Sal_Document::fMode() const
{
    for (qsizetype i = 0; i < RadioGroup1.size(); ++i)
        if (RadioGroup1.at(i)->isChecked()) return int(i);
    return 0;
}

void TForm_Sal_Document::CADO_HeadDocument()
{
    const QVariant current = ADO_HeadDocument->isOpen() && !ADO_HeadDocument->isEmpty()
                                 ? ADO_HeadDocument->value(QStringLiteral("RecNo"))
                                 : QVariant();
    const int mode = fMode();
    const bool posted = mode == 1 || mode == 3;
    const bool currency = mode >= 2;
    ADO_HeadDocument->close();
    const SqlStatement documents = fSalVoucherListDocuments(vSale, posted, currency, vFilterTerm);
    ADO_HeadDocument->setSql(documents.sql, documents.values);
    try {
        ADO_HeadDocument->open();
    } catch (const SqlError &e) {
        pMsgSqlError(e);
        return;
    }
    if (current.isValid()) ADO_HeadDocument->locate({QStringLiteral("RecNo")}, {current});
    pLoadDetail();
}

void TForm_Sal_Document::pLoadDetail()
{
    ADO_DetailDocument->close();
    const bool any = ADO_HeadDocument->isOpen() && !ADO_HeadDocument->isEmpty();
    const int document = any ? ADO_HeadDocument->value(QStringLiteral("RecNo")).toInt() : 0;
    Label_Moein->setText(any ? ADO_HeadDocument->value(QStringLiteral("NameMoein")).toString() : QString());
    const SqlStatement rows = fSalVoucherListRows(document);
    ADO_DetailDocument->setSql(rows.sql, rows.values);
    try {
        ADO_DetailDocument->open();
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
    pEnable();
}

void TForm_Sal_Document::pEnable()
{
    const int mode = fMode();
    const bool any = ADO_HeadDocument->isOpen() && !ADO_HeadDocument->isEmpty();
    const bool posted = mode == 1 || mode == 3;
    BitBtn_Accounting->setEnabled(!posted && any);
    BitBtn_Delete->setEnabled(posted && any);
    BitBtn_ShowDocument->setEnabled(posted && any);
    BitBtn_ShowFactor->setEnabled(any);
    BitBtn_SumAmount->setEnabled(any);
}

QList<int> TForm_Sal_Document::fChosenRows() const
{
    QList<int> rows = MyDBGrid_ListDocument->SelectedRows();
    if (rows.size() < 2) {
        rows.clear();
        if (!ADO_HeadDocument->isEmpty()) rows << ADO_HeadDocument->recNo() - 1;
    }
    return rows;
}

void TForm_Sal_Document::AclAccountingExecute()
{
    if (!BitBtn_Accounting->isEnabled()) return;
    QList<int> documents;
    for (int row : fChosenRows())
        documents << ADO_HeadDocument->valueAt(row, QStringLiteral("RecNo")).toInt();
    TForm_Sal_Accounting form(this);
    form.pConfigue(documents, vSale, fMode() == 2 ? 2 : 0,
                   ADO_HeadDocument->value(QStringLiteral("DocumentDate")).toString());
    form.exec();
    if (form.fSendDocument()) CADO_HeadDocument();
}

void TForm_Sal_Document::AclDeleteExecute()
{
    if (!BitBtn_Delete->isEnabled() || ADO_HeadDocument->isEmpty() || ADO_DetailDocument->isEmpty()) return;
    if (fTakeBackPostedVouchers(
            fSalPostingModule().Rights.TakeBack, {ADO_HeadDocument->value(QStringLiteral("RecNo")).toInt()},
            {ADO_HeadDocument->value(QStringLiteral("AdvertNo")).toInt()}, [](int) { return 0; },
            fTakeBackSalePosting))
        CADO_HeadDocument();
}

void TForm_Sal_Document::AclShowDocumentExecute()
{
    if (ADO_HeadDocument->isEmpty()) return;
    pShowPostedVoucher(ADO_HeadDocument->value(QStringLiteral("AdvertNo")).toInt(), this);
}

void TForm_Sal_Document::pShowFactor()
{
    if (ADO_HeadDocument->isEmpty()) return;
    Registry::fCallHook(QStringLiteral("TForm_Sal_SaleDocuments.pShowDocument"),
                        {ADO_HeadDocument->value(QStringLiteral("RefForm")),
                         ADO_HeadDocument->value(QStringLiteral("RefProcess")),
                         ADO_HeadDocument->value(QStringLiteral("RecNo")), Session.FiscalYearStart});
    CADO_HeadDocument();
}

void TForm_Sal_Document::AclDesAccountingExecute()
{
    TForm_Sal_DesAccounting form(this);
    form.exec();
}

void TForm_Sal_Document::AclSumAmountExecute()
{
    Money amount, add, deduct, tot;
    for (int row : fChosenRows()) {
        const auto money = [this, row](const char *field) {
            return Money::fromText(ADO_HeadDocument->valueAt(row, QLatin1String(field)).toString())
                .value_or(Money());
        };
        amount = amount + money("SumAmount");
        add = add + money("SumAdd");
        deduct = deduct + money("SumDeduct");
        tot = tot + money("SumTot");
    }
    Label_SumAmount->setText(fFormatNumber(amount));
    Label_SumAdd->setText(fFormatNumber(add));
    Label_SumDeduct->setText(fFormatNumber(deduct));
    Label_SumTot->setText(fFormatNumber(tot));
}

TForm_Main_Filter *TForm_Sal_Document::fFilter()
{
    if (vFilter) return vFilter;
    auto *filter = new TForm_Main_Filter(this);
    const QString titles = QStringLiteral("کد,عنوان");
    const QString widths = QStringLiteral("80,200");
    filter->pAddItemInt(QStringLiteral("T10.DocumentNo"), QStringLiteral("شماره فاکتور"));
    filter->pAddItemDate(QStringLiteral("T10.DocumentDate"), QStringLiteral("تاریخ فاکتور"));
    filter->pAddItemDBGrid(QStringLiteral("T11.CustomerCode"), QStringLiteral("مشتری"),
                           QStringLiteral("Sal.View_DefineCustomer"), {},
                           QStringLiteral("CustomerCode,CustomerName"), titles, widths);
    filter->pAddItemDBGrid(QStringLiteral("T12.FormalCode"), QStringLiteral("مرکز فروش"),
                           QStringLiteral("Sal.View_DefineSaleCenter"), {},
                           QStringLiteral("FormalCode,SaleCenterName"), titles, widths);
    filter->pAddItemDBGrid(QStringLiteral("T10.RefProcess"), QStringLiteral("فرآیند"),
                           QStringLiteral("Sal.Tbl_DefineProcess"), {}, QStringLiteral("RecNo,ProcessName"),
                           titles, QStringLiteral("0,280"));
    filter->pAddItemDBGrid(QStringLiteral("T10.RefSaleMethod"), QStringLiteral("نحوه فروش"),
                           QStringLiteral("Sal.Tbl_DefineSaleMethod"), {}, QStringLiteral("RecNo,MethodName"),
                           titles, QStringLiteral("0,280"));
    filter->pAddItemDBGrid(QStringLiteral("T13.CodeObject"), QStringLiteral("کالا"),
                           QStringLiteral("Tbl_Clr_DefineObject"), {},
                           QStringLiteral("CodeObject,NameObject"), titles, widths);
    filter->pAddItemDBGrid(
        QStringLiteral("T10.RNBarCode"), QStringLiteral("بارکد"),
        fClrBarcodePickerSource(QStringLiteral("B")), {}, QStringLiteral("RecNo,BarCode,NameObject"), QStringLiteral("ردیف,بارکد کالا,نام کالا"),
        QStringLiteral("30,80,200"));
    filter->pAddItemReal(QStringLiteral("T10.Qty"), QStringLiteral("مقدار"));
    filter->pAddItemInt(QStringLiteral("T14.AdvertNo"), QStringLiteral("عطف حسابداری"));
    filter->pAddItemInt(QStringLiteral("T14.DocumentNo"), QStringLiteral("سند حسابداری"));
    filter->pAddItemCheck(QStringLiteral("T14.DocumentStateNo"), QStringLiteral("وضعیت سند حسابداری"),
                          QStringLiteral("یاداشت,موقت,بررسی شده,دائمی"), QStringLiteral("1,2,3,4"));
    vFilter = filter;
    return vFilter;
}

void TForm_Sal_Document::AclFilterExecute()
{
    try {
        TForm_Main_Filter *filter = fFilter();
        if (filter->exec() != QDialog::Accepted) return;
        vFilterTerm = fSalVoucherListFilter(filter->fSQLTerm());
    } catch (const SqlError &error) {
        pMsgSqlError(error);
        return;
    }
    CADO_HeadDocument();
}

void TForm_Sal_Document::AclExcelExecute()
{
    if (fAccessDenied(QStringLiteral("خروجی اکسل"), 30)) return;
    const QString title = QStringLiteral("لیست ") + windowTitle();
    pExportList(this, ADO_HeadDocument, MyDBGrid_ListDocument, title, title);
}

void pRegisterSalVoucherForms()
{
    Registry::pRegisterFormClass<TForm_Sal_DesAccounting>("TForm_Sal_DesAccounting");
    Registry::pRegisterFormClass<TForm_Sal_Document>("TForm_Sal_Document");
    Registry::pRegisterHook(QStringLiteral("TForm_Sal_Document.pManagerForm"), [](const QVariantList &a) {
        if (auto *form = qobject_cast<TForm_Sal_Document *>(a.value(0).value<QObject *>()))
            form->pManagerForm(a.value(1).toBool());
        return QVariant();
    });
    // The sale document window's voucher issue for its one document: (window, RecNo, sale, kind index,
    // date); true when an issue was attempted.
    Registry::pRegisterHook(QStringLiteral("TForm_Sal_Accounting.pPostDocument"), [](const QVariantList &a) {
        TForm_Sal_Accounting form(qobject_cast<QWidget *>(a.value(0).value<QObject *>()));
        form.pConfigue({a.value(1).toInt()}, a.value(2).toBool(), a.value(3).toInt(), a.value(4).toString());
        form.exec();
        return QVariant(form.fSendDocument());
    });
}
