#include "guarantees/Unit_Exr_Warranty.h"
#include "guarantees/Unit_Exr_WarrantyData.h"

#include "chart/Unit_Acc_SelectFormal.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/Unit_Numbering.h"
#include "controls/Unit_UiHelpers.h"
#include "core/Unit_Exr_Accounting.h"
#include "core/Unit_Exr_Functions.h"
#include "core/Unit_Exr_Stock.h"
#include "core/Unit_Exr_Usance.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Lookups.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MultiList.h"
#include "forms/Unit_MyMsgDialog.h"
#include "report/ReportEditor.h"
#include "report/ReportEngine.h"
#include "text/Money.h"
#include "text/Unit_Numbers.h"
#include "text/Unit_SolarDate.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
constexpr int TreasurySystem = 500;
const QString Followed = QStringLiteral("ضمانت نامه در عملیات بعدی استفاده شده است.");

TMyEdit *fEdit(QWidget *parent, const char *name, bool readOnly = false)
{
    auto *edit = new TMyEdit(parent);
    edit->setObjectName(QLatin1String(name));
    if (readOnly) {
        edit->setReadOnly(true);
        edit->setFocusPolicy(Qt::NoFocus);
    }
    return edit;
}

Money fMoney(const QString &text)
{
    return fStrToMoney(text);
}

const Money Hundred = Money::fromText(u"100").value_or(Money());

QString fAmountText(const QVariant &value)
{
    return fFormatNumber(Money::fromText(value.toString().trimmed()).value_or(Money()));
}

QList<std::pair<QString, QString>>
fColumns(std::initializer_list<std::pair<const char *, const char *>> columns)
{
    QList<std::pair<QString, QString>> list;
    for (const auto &[field, title] : columns)
        list << std::pair{QString::fromLatin1(field), QString::fromUtf8(title)};
    return list;
}

// The due-date list's view of a letter window: the letters still open to its kind.
class TWarrantyLetters : public TExrUsanceSource
{
public:
    explicit TWarrantyLetters(const TForm_Exr_Warranty *form) : vForm(form) {}
    SqlStatement fUsanceQuery(int) const override
    {
        return fExrWarrantyCandidates(vForm->vKind.IndexDocument, 0, Session.FiscalYearEnd, 0, 0, 0);
    }
    bool fUsanceHasLine(const QVariant &, const QVariant &) const override { return false; }
    void pUsanceAddLine(const QVariantMap &) override {}

private:
    const TForm_Exr_Warranty *vForm;
};
} // namespace

ExrWarrantyKind fExrWarrantyKind(int document)
{
    ExrWarrantyKind k;
    k.IndexDocument = document;
    const auto given = fColumns({{"AdvertNo", "عطف خزانه"},
                                 {"DocumentNo", "شماره رسيد"},
                                 {"DocumentDate", "تاريخ"},
                                 {"NameFormal", "دريافت کننده"},
                                 {"State", "وضعيت"},
                                 {"AccAdvertNo", "عطف حسابداري"},
                                 {"AggreementNumber", "شماره ضمانت نامه"},
                                 {"Title", "نوع ضمانت نامه"}});
    const auto received = fColumns({{"AdvertNo", "عطف خزانه"},
                                    {"DocumentNo", "شماره رسيد"},
                                    {"DocumentDate", "تاريخ"},
                                    {"NameFormal", "دريافت کننده"},
                                    {"State", "وضعيت"},
                                    {"AccAdvertNo", "عطف حسابداري"}});
    k.listColumns = given;
    switch (document) {
    case 220:
        k.objectName = QStringLiteral("Form_Exr_PaidWarranty");
        k.caption = QStringLiteral("پرداخت ضمانت نامه");
        k.rightNew = 285;
        k.rightArticles = 288;
        k.typed = k.account = k.project = true;
        k.printTemplate = QStringLiteral("Rep_Exr_PaidWarranty");
        k.listColumns = fColumns({{"AdvertNo", "عطف خزانه"},
                                  {"DocumentNo", "شماره رسيد"},
                                  {"DocumentDate", "تاريخ"},
                                  {"NameFormal", "دريافت کننده"},
                                  {"NameAccount", "حساب بانکي"},
                                  {"State", "وضعيت"},
                                  {"AccAdvertNo", "عطف حسابداري"},
                                  {"Issuant", "صادر کننده"},
                                  {"AggreementNumber", "شماره ضمانت نامه"},
                                  {"Title", "نوع ضمانت نامه"}});
        break;
    case 221:
        k.objectName = QStringLiteral("Form_Exr_ChangePaidWarranty");
        k.caption = QStringLiteral("تمديد ضمانت نامه پرداختي");
        k.rightNew = 290;
        k.extension = true;
        k.usanceList = 11;
        k.printTemplate = QStringLiteral("Rep_Exr_ChangePaidWarranty");
        break;
    case 222:
        k.objectName = QStringLiteral("Form_Exr_VeerPaidWarranty");
        k.caption = QStringLiteral("استرداد ضمانت نامه پرداختي");
        k.rightNew = 294;
        k.rightArticles = 297;
        k.usanceList = 10;
        k.printTemplate = QStringLiteral("Rep_Exr_VeerPaidWarranty");
        k.letterCaption = QStringLiteral("اطلاعات تکميلي ضمانت نامه");
        break;
    case 229:
        k.objectName = QStringLiteral("Form_Exr_UsancePaidWarranty");
        k.caption = QStringLiteral("سررسید ضمانتنامه پرداختی");
        k.rightNew = 294;
        k.rightArticles = 297;
        k.account = true;
        k.party = false;
        k.usanceList = 10;
        k.printTemplate = QStringLiteral("Rep_Exr_VeerPaidWarranty");
        k.listColumns = fColumns({{"AdvertNo", "عطف خزانه"},
                                  {"DocumentNo", "شماره رسيد"},
                                  {"DocumentDate", "تاريخ"},
                                  {"NameAccount", "حساب بانکی"},
                                  {"State", "وضعيت"},
                                  {"AccAdvertNo", "عطف حسابداري"},
                                  {"AggreementNumber", "شماره ضمانت نامه"},
                                  {"Title", "نوع ضمانت نامه"}});
        break;
    case 225:
        k.objectName = QStringLiteral("Form_Exr_ReceiptWarranty");
        k.caption = QStringLiteral("دريافت ضمانت نامه");
        k.rightNew = 300;
        k.rightArticles = 303;
        k.given = false;
        k.typed = k.cash = k.bank = true;
        k.partyCaption = QStringLiteral("پرداخـت کــنـنـده :");
        k.printTemplate = QStringLiteral("Rep_Exr_ReceiptWarranty");
        k.listColumns = fColumns({{"AdvertNo", "عطف خزانه"},
                                  {"DocumentNo", "شماره رسيد"},
                                  {"DocumentDate", "تاريخ"},
                                  {"NameFormal", "دريافت کننده"},
                                  {"NameBank", "نام بانک"},
                                  {"State", "وضعيت"},
                                  {"AccAdvertNo", "عطف حسابداري"},
                                  {"Issuant", "صادر کننده"}});
        k.letterCaption = QStringLiteral("اطلاعات تکميلي ضمانت نامه");
        break;
    case 226:
        k.objectName = QStringLiteral("Form_Exr_RecoveryWarranty");
        k.caption = QStringLiteral("وصول ضمانت نامه دريافتي");
        k.rightNew = 305;
        k.rightArticles = 308;
        k.given = false;
        k.cash = k.account = true;
        k.partyCaption = QStringLiteral("پـرداخت کـنـنـده :");
        k.usanceList = 13;
        k.printTemplate = QStringLiteral("Rep_Exr_RecoveryWarranty");
        k.listColumns = received;
        k.letterCaption = QStringLiteral("انتخاب ضمانت نامه");
        break;
    case 227:
        k.objectName = QStringLiteral("Form_Exr_ChangeReceiptWarranty");
        k.caption = QStringLiteral("تمديد ضمانت نامه دريافتي");
        k.rightNew = 310;
        k.given = false;
        k.cash = k.extension = true;
        k.partyCaption = QStringLiteral("پـرداخت کـنـنـده :");
        k.usanceList = 12;
        k.printTemplate = QStringLiteral("Rep_Exr_ChangeReceiptWarranty");
        k.listColumns = received;
        k.letterCaption = QStringLiteral("انتخاب ضمانت نامه");
        break;
    case 228:
        k.objectName = QStringLiteral("Form_Exr_VeerReceiptWarranty");
        k.caption = QStringLiteral("استرداد ضمانت نامه دريافتي");
        k.rightNew = 315;
        k.rightArticles = 318;
        k.given = false;
        k.cash = true;
        k.partyCaption = QStringLiteral("پـرداخت کـنـنـده :");
        k.usanceList = 14;
        k.printTemplate = QStringLiteral("Rep_Exr_VeerReceiptWarranty");
        k.listColumns = received;
        break;
    default:
        break;
    }
    return k;
}

TForm_Exr_Warranty::TForm_Exr_Warranty(QWidget *parent) : TFormBase(parent)
{
    setLayoutDirection(Qt::RightToLeft);
    PageControl = new QTabWidget(this);
    auto *entry = new QWidget(PageControl);
    auto *list = new QWidget(PageControl);
    PageControl->addTab(entry, QStringLiteral("صدور سند"));
    PageControl->addTab(list, QStringLiteral("ليست اسناد"));

    MyEdit_AdvertNo = fEdit(entry, "MyEdit_AdvertNo", true);
    MyEdit_AdvertNo->setStyleSheet(QStringLiteral("color: red"));
    MyEdit_DocumentNo = fEdit(entry, "MyEdit_DocumentNo");
    MyEdit_DocumentNo->SetEditMode(edDigit);
    MyEdit_DocumentDate = fEdit(entry, "MyEdit_DocumentDate");
    MyEdit_DocumentDate->SetEditMode(edShamsiDate);
    StaticText_DocumentState = new QLabel(entry);
    StaticText_DocumentState->setObjectName(QStringLiteral("StaticText_DocumentState"));
    StaticText_Issuant = new QLabel(entry);
    StaticText_Issuant->setObjectName(QStringLiteral("StaticText_Issuant"));
    StaticText_Cashier = new QLabel(entry);
    StaticText_Cashier->setObjectName(QStringLiteral("StaticText_Cashier"));

    // A row of the header: its caption, its editors and its picker.
    const auto panel = [entry](QWidget *&widget, const QString &caption, QList<QWidget *> editors,
                               QToolButton *&button, const char *buttonName, QLabel **label = nullptr) {
        widget = new QWidget(entry);
        auto *row = new QHBoxLayout(widget);
        row->setContentsMargins(0, 0, 0, 0);
        auto *title = new QLabel(caption, widget);
        title->setMinimumWidth(110);
        if (label) *label = title;
        row->addWidget(title);
        for (int i = 0; i < editors.size(); ++i) {
            editors[i]->setParent(widget);
            row->addWidget(editors[i], i == 1 ? 1 : 0);
        }
        button = fPickerButton(buttonName, widget);
        row->addWidget(button);
        row->addStretch();
    };
    MyEdit_CodeCash = fEdit(entry, "MyEdit_CodeCash", true);
    MyEdit_NameCash = fEdit(entry, "MyEdit_NameCash", true);
    panel(Panel_Cash, QStringLiteral("صـــنــــــــــدوق :"), {MyEdit_CodeCash, MyEdit_NameCash},
          BitBtn_SelectCash, "BitBtn_SelectCash");
    MyEdit_CodeAccount = fEdit(entry, "MyEdit_CodeAccount", true);
    MyEdit_NameAccount = fEdit(entry, "MyEdit_NameAccount", true);
    MyEdit_NameValuta1 = fEdit(entry, "MyEdit_NameValuta1", true);
    MyEdit_Stock = fEdit(entry, "MyEdit_Stock", true);
    panel(Panel_Account, QStringLiteral("حسـاب بــانـکـي :"),
          {MyEdit_CodeAccount, MyEdit_NameAccount, MyEdit_NameValuta1, MyEdit_Stock}, BitBtn_SelectAccount,
          "BitBtn_SelectAccount");
    MyEdit_NameBank = fEdit(entry, "MyEdit_NameBank", true);
    MyEdit_NameValuta = fEdit(entry, "MyEdit_NameValuta", true);
    panel(Panel_Bank, QStringLiteral("نـــــام بــــــانــک :"), {MyEdit_NameBank}, BitBtn_SelectBank,
          "BitBtn_SelectBank");
    BitBtn_SelectValuta = fPickerButton("BitBtn_SelectValuta", Panel_Bank);
    auto *bankRow = static_cast<QHBoxLayout *>(Panel_Bank->layout());
    bankRow->insertWidget(bankRow->count() - 1,
                          new QLabel(QStringLiteral("نـــــــــــوع ارز :"), Panel_Bank));
    bankRow->insertWidget(bankRow->count() - 1, MyEdit_NameValuta);
    bankRow->insertWidget(bankRow->count() - 1, BitBtn_SelectValuta);
    MyEdit_CodeFormal = fEdit(entry, "MyEdit_CodeFormal", true);
    MyEdit_NameFormal = fEdit(entry, "MyEdit_NameFormal", true);
    panel(Panel_Formal, QString(), {MyEdit_CodeFormal, MyEdit_NameFormal}, BitBtn_SelectFormal,
          "BitBtn_SelectFormal", &Label_Formal);
    MyEdit_CodeProject = fEdit(entry, "MyEdit_CodeProject", true);
    MyEdit_NameProject = fEdit(entry, "MyEdit_NameProject", true);
    MyEdit_Kind = fEdit(entry, "MyEdit_Kind", true);
    panel(Panel_Project, QStringLiteral("پروژه :"), {MyEdit_CodeProject, MyEdit_NameProject},
          BitBtn_SelectProject, "BitBtn_SelectProject");
    QWidget *kindPanel = nullptr;
    panel(kindPanel, QStringLiteral("نوع ضمانت نامه:"), {MyEdit_Kind}, BitBtnSelectFormal,
          "BitBtnSelectFormal");

    GroupBox_Warranty = new QGroupBox(QStringLiteral("اطلاعات ضمانت نامه"), entry);
    GroupBox_Warranty->setObjectName(QStringLiteral("GroupBox_Warranty"));
    MyEdit_WarrantyNo = fEdit(GroupBox_Warranty, "MyEdit_WarrantyNo");
    BitBtn_SelectWaranty = fPickerButton("BitBtn_SelectWaranty", GroupBox_Warranty);
    MyEdit_StartDate = fEdit(GroupBox_Warranty, "MyEdit_StartDate");
    MyEdit_StartDate->SetEditMode(edShamsiDate);
    MyEdit_Date = fEdit(GroupBox_Warranty, "MyEdit_Date");
    MyEdit_Date->SetEditMode(edShamsiDate);
    MyEdit_Num = fEdit(GroupBox_Warranty, "MyEdit_Num");
    MyEdit_RateValuta = fEdit(GroupBox_Warranty, "MyEdit_RateValuta");
    MyEdit_Rial = fEdit(GroupBox_Warranty, "MyEdit_Rial", true);
    MyEdit_CentBlock = fEdit(GroupBox_Warranty, "MyEdit_CentBlock");
    MyEdit_PriceBlock = fEdit(GroupBox_Warranty, "MyEdit_PriceBlock");
    for (TMyEdit *amount : {MyEdit_Num, MyEdit_RateValuta, MyEdit_Rial, MyEdit_PriceBlock}) {
        amount->SetEditMode(edReal);
        amount->SetUseSaparator(true);
    }
    MyEdit_CentBlock->SetEditMode(edReal);
    auto *letter = new QGridLayout(GroupBox_Warranty);
    const auto cell = [letter, this](int row, int column, const QString &caption, QWidget *editor) {
        letter->addWidget(new QLabel(caption, GroupBox_Warranty), row, column * 2);
        letter->addWidget(editor, row, column * 2 + 1);
    };
    auto *number = new QWidget(GroupBox_Warranty);
    auto *numberRow = new QHBoxLayout(number);
    numberRow->setContentsMargins(0, 0, 0, 0);
    numberRow->addWidget(MyEdit_WarrantyNo, 1);
    numberRow->addWidget(BitBtn_SelectWaranty);
    cell(0, 0, QStringLiteral("شماره ضمانت نامه :"), number);
    cell(0, 1, QStringLiteral("تــاريـــخ قـرارداد :"), MyEdit_StartDate);
    cell(0, 2, QStringLiteral("تـاريــــخ انـقضـاء :"), MyEdit_Date);
    cell(1, 0, QStringLiteral("مبلغ/تعداد ارز :"), MyEdit_Num);
    cell(1, 1, QStringLiteral("نــــــرخ ارز :"), MyEdit_RateValuta);
    cell(1, 2, QStringLiteral("مــــبــلـــغ ريـــالــي :"), MyEdit_Rial);
    Label_Block = new QLabel(QStringLiteral("درصد بلوکه :"), GroupBox_Warranty);
    letter->addWidget(Label_Block, 2, 0);
    letter->addWidget(MyEdit_CentBlock, 2, 1);
    Label_PriceBlock = new QLabel(QStringLiteral("مبلغ بلوکه :"), GroupBox_Warranty);
    letter->addWidget(Label_PriceBlock, 2, 2);
    letter->addWidget(MyEdit_PriceBlock, 2, 3);

    GroupBox_Change = new QGroupBox(QStringLiteral("تمديد ضمانت نامه"), entry);
    GroupBox_Change->setObjectName(QStringLiteral("GroupBox_Change"));
    CheckBox_Date = new QCheckBox(QStringLiteral("تاريخ"), GroupBox_Change);
    CheckBox_Date->setObjectName(QStringLiteral("CheckBox_Date"));
    MyEdit_DateNew = fEdit(GroupBox_Change, "MyEdit_DateNew");
    MyEdit_DateNew->SetEditMode(edShamsiDate);
    CheckBox_Price = new QCheckBox(QStringLiteral("مبلغ"), GroupBox_Change);
    CheckBox_Price->setObjectName(QStringLiteral("CheckBox_Price"));
    RadioButton_Add = new QRadioButton(QStringLiteral("افزايش"), GroupBox_Change);
    RadioButton_Add->setObjectName(QStringLiteral("RadioButton_Add"));
    RadioButton_Deduct = new QRadioButton(QStringLiteral("کاهش"), GroupBox_Change);
    RadioButton_Deduct->setObjectName(QStringLiteral("RadioButton_Deduct"));
    MyEdit_NumNew = fEdit(GroupBox_Change, "MyEdit_NumNew");
    MyEdit_PriceBlockNew = fEdit(GroupBox_Change, "MyEdit_PriceBlockNew");
    for (TMyEdit *amount : {MyEdit_NumNew, MyEdit_PriceBlockNew}) {
        amount->SetEditMode(edReal);
        amount->SetUseSaparator(true);
    }
    auto *change = new QGridLayout(GroupBox_Change);
    change->addWidget(CheckBox_Date, 0, 0);
    change->addWidget(new QLabel(QStringLiteral("تـاريــــخ انـقضـاء :"), GroupBox_Change), 0, 1);
    change->addWidget(MyEdit_DateNew, 0, 2);
    change->addWidget(CheckBox_Price, 1, 0);
    change->addWidget(RadioButton_Add, 1, 1);
    change->addWidget(RadioButton_Deduct, 1, 2);
    change->addWidget(new QLabel(QStringLiteral("مبلغ/تعداد ارز :"), GroupBox_Change), 1, 3);
    change->addWidget(MyEdit_NumNew, 1, 4);
    Label_PriceBlockNew = new QLabel(QStringLiteral("مبلغ بلوکه :"), GroupBox_Change);
    change->addWidget(Label_PriceBlockNew, 1, 5);
    change->addWidget(MyEdit_PriceBlockNew, 1, 6);
    for (QCheckBox *box : {CheckBox_Date, CheckBox_Price})
        connect(box, &QCheckBox::toggled, this, [this] { pManageLock(); });

    MyEdit_Des = fEdit(entry, "MyEdit_Des");
    auto *header = new QGridLayout;
    header->addWidget(new QLabel(QStringLiteral("شـمـاره عـطـف :"), entry), 0, 0);
    header->addWidget(MyEdit_AdvertNo, 0, 1);
    header->addWidget(new QLabel(QStringLiteral("شـمـاره رسـيــد :"), entry), 0, 2);
    header->addWidget(MyEdit_DocumentNo, 0, 3);
    header->addWidget(new QLabel(QStringLiteral("تـــاريـــخ رسـيـد :"), entry), 0, 4);
    header->addWidget(MyEdit_DocumentDate, 0, 5);
    header->addWidget(StaticText_DocumentState, 0, 6);
    header->addWidget(new QLabel(QStringLiteral("صادر کننده :"), entry), 1, 0);
    header->addWidget(StaticText_Issuant, 1, 1);
    Label_Cashier = new QLabel(QStringLiteral("صندوقدار :"), entry);
    header->addWidget(Label_Cashier, 1, 2);
    header->addWidget(StaticText_Cashier, 1, 3);
    auto *des = new QHBoxLayout;
    des->addWidget(new QLabel(QStringLiteral("شـــــــرح :"), entry));
    des->addWidget(MyEdit_Des, 1);
    for (TMyEdit *edit : {MyEdit_WarrantyNo, MyEdit_StartDate, MyEdit_Date, MyEdit_Num, MyEdit_RateValuta,
                          MyEdit_CentBlock, MyEdit_PriceBlock, MyEdit_DateNew, MyEdit_Des})
        edit->installEventFilter(this);
    auto *entryLayout = new QVBoxLayout(entry);
    entryLayout->addLayout(header);
    for (QWidget *row : {Panel_Cash, Panel_Account, Panel_Bank, Panel_Formal, Panel_Project, kindPanel})
        entryLayout->addWidget(row);
    entryLayout->addWidget(GroupBox_Warranty);
    entryLayout->addWidget(GroupBox_Change);
    entryLayout->addLayout(des);
    entryLayout->addStretch();

    MyDBGrid_ListDocument = new TMyDBGrid(list);
    MyDBGrid_ListDocument->setObjectName(QStringLiteral("MyDBGrid_ListDocument"));
    MyDBGrid_ListDocument->SetReadOnly(true);
    (new QVBoxLayout(list))->addWidget(MyDBGrid_ListDocument);
    MyDBGrid_ListDocument->SetDataSource(&ADO_Head);
    connect(MyDBGrid_ListDocument, &QAbstractItemView::doubleClicked, this,
            [this] { PageControl->setCurrentIndex(0); });

    AclAccounting =
        fAddAction("AclAccounting", QStringLiteral("صدور سند"), [this] { AclAccountingExecute(); });
    AclPrintPreview = fAddAction(
        "AclPrintPreview", QStringLiteral("پيش نمايش"), [this] { pPrint(2); },
        QKeySequence(Qt::CTRL | Qt::Key_P));
    AclPrintSetup = fAddAction("AclPrintSetup", QStringLiteral("طراحي"), [this] { pPrint(3); });
    AclExportTo = fAddAction("AclExportTo", QStringLiteral("خروجي به"), [this] { AclExportToExecute(); });
    AclListWarranty = fAddAction("AclListWarranty", QStringLiteral("ليست ضمانت نامه ها"),
                                 [this] { AclListWarrantyExecute(); });
    auto *toolBar = new QToolBar(this);
    toolBar->addActions({AclNew, AclEdit, AclOk, AclUndo, AclDelete, AclAccounting, AclListWarranty,
                         AclPrintPreview, AclPrintSetup, AclExportTo, AclFirst, AclBack, AclNext, AclLast,
                         AclExit});
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addWidget(PageControl);

    const std::pair<QToolButton *, void (TForm_Exr_Warranty::*)()> pickers[] = {
        {BitBtn_SelectCash, &TForm_Exr_Warranty::AclSelectCashExecute},
        {BitBtn_SelectAccount, &TForm_Exr_Warranty::AclSelectAccountExecute},
        {BitBtn_SelectBank, &TForm_Exr_Warranty::AclSelectBankExecute},
        {BitBtn_SelectValuta, &TForm_Exr_Warranty::AclSelectValutaExecute},
        {BitBtn_SelectFormal, &TForm_Exr_Warranty::AclSelectFormalExecute},
        {BitBtn_SelectProject, &TForm_Exr_Warranty::AclSelectProjectExecute},
        {BitBtnSelectFormal, &TForm_Exr_Warranty::AclSelectKindExecute},
        {BitBtn_SelectWaranty, &TForm_Exr_Warranty::AclSelectWarrantyExecute}};
    for (const auto &[button, picker] : pickers)
        connect(button, &QToolButton::clicked, this,
                [this, picker = picker] { pRunPicker([this, picker] { (this->*picker)(); }); });
    for (TMyEdit *amount : {MyEdit_Num, MyEdit_RateValuta, MyEdit_CentBlock})
        connect(amount, &QLineEdit::textEdited, this, [this] { pComputeAmounts(); });

    addEditControls({MyEdit_DocumentNo,   MyEdit_DocumentDate, MyEdit_WarrantyNo,    MyEdit_StartDate,
                     MyEdit_Date,         MyEdit_Num,          MyEdit_RateValuta,    MyEdit_CentBlock,
                     MyEdit_PriceBlock,   CheckBox_Date,       MyEdit_DateNew,       CheckBox_Price,
                     RadioButton_Add,     RadioButton_Deduct,  MyEdit_NumNew,        MyEdit_PriceBlockNew,
                     MyEdit_Des,          BitBtn_SelectCash,   BitBtn_SelectAccount, BitBtn_SelectBank,
                     BitBtn_SelectValuta, BitBtn_SelectFormal, BitBtn_SelectProject, BitBtnSelectFormal,
                     BitBtn_SelectWaranty});
    addBrowseControls({MyDBGrid_ListDocument});
    vKeyFields = QStringList{QStringLiteral("RecNo")};
    setDataSet(&ADO_Head);
    connect(AclOk, &QAction::enabledChanged, this, [this](bool) { pManageLock(); });
    resize(1000, 660);
}

TForm_Exr_Warranty::~TForm_Exr_Warranty()
{
    pReleaseLock();
}

bool TForm_Exr_Warranty::pManageForm(const ExrWarrantyKind &kind)
{
    vKind = kind;
    setObjectName(kind.objectName);
    setWindowTitle(kind.caption);
    pSetRight(Verb::New, kind.rightNew);
    pSetRight(Verb::Edit, kind.rightNew + 1);
    pSetRight(Verb::Delete, kind.rightNew + 2);
    AclAccounting->setVisible(!kind.rightArticles || !fAccessDenied(QString(), kind.rightArticles));
    AclListWarranty->setVisible(kind.usanceList != 0);
    Panel_Cash->setVisible(kind.cash);
    StaticText_Cashier->setVisible(kind.cash);
    // A follow-up shows its letter's bank account or issuing bank, chosen only where the header names one.
    Panel_Account->setVisible(kind.account || kind.given);
    BitBtn_SelectAccount->setVisible(kind.account);
    Panel_Bank->setVisible(!kind.given);
    BitBtn_SelectBank->setVisible(kind.bank);
    BitBtn_SelectValuta->setVisible(kind.bank);
    Label_Cashier->setVisible(kind.cash);
    Panel_Formal->setVisible(kind.party);
    Label_Formal->setText(kind.partyCaption);
    Panel_Project->setVisible(kind.project);
    MyEdit_Kind->parentWidget()->setVisible(kind.typed);
    BitBtn_SelectWaranty->setVisible(!kind.typed);
    GroupBox_Warranty->setTitle(kind.letterCaption);
    GroupBox_Change->setVisible(kind.extension);
    Label_PriceBlockNew->setVisible(kind.given);
    MyEdit_PriceBlockNew->setVisible(kind.given);
    Label_Block->setVisible(kind.given);
    MyEdit_CentBlock->setVisible(kind.given);
    MyEdit_PriceBlock->setVisible(kind.given);
    Label_PriceBlock->setVisible(kind.given);
    TDBGridColumns &columns = MyDBGrid_ListDocument->Columns();
    columns.Clear();
    for (const auto &[field, title] : kind.listColumns) {
        TColumn *column = columns.Add();
        column->SetFieldName(field);
        column->Title().SetCaption(title);
    }
    try {
        vBaseValuta = fBaseValutaRecNo();
        const SqlStatement heads = fExrWarrantyHeads(kind.IndexDocument);
        vHeadValues = heads.values;
        ADO_Head.setSql(heads.sql, vHeadValues);
        ADO_Head.open();
        ADO_Head.last();
    } catch (const SqlError &error) {
        pMsgSqlError(error);
        return false;
    }
    AclSearchExecute();
    return true;
}

void TForm_Exr_Warranty::pRunPicker(const std::function<void()> &picker)
{
    try {
        picker();
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
    pManageLock();
}

void TForm_Exr_Warranty::pManageLock()
{
    const bool editing = fEditing();
    const bool chosen = !MyEdit_WarrantyNo->text().trimmed().isEmpty();
    // A follow-up's letter comes from its list: its own fields are never typed.
    for (TMyEdit *edit :
         {MyEdit_WarrantyNo, MyEdit_StartDate, MyEdit_Date, MyEdit_Num, MyEdit_CentBlock, MyEdit_PriceBlock})
        edit->setReadOnly(!editing || !vKind.typed);
    MyEdit_RateValuta->setReadOnly(!editing || !vKind.typed || vRNValuta.toInt() == vBaseValuta);
    MyEdit_DocumentNo->setReadOnly(!editing || vAutoNumber);
    // A stored giving, return, cash-in or due keeps its date.
    MyEdit_DocumentDate->setReadOnly(!editing ||
                                     (!vNew && QList<int>{220, 222, 226, 229}.contains(vKind.IndexDocument)));
    // The header is fixed once a letter is chosen: its party, account and box name it.
    const bool header = editing && (vKind.typed || !chosen);
    for (QToolButton *button : {BitBtn_SelectCash, BitBtn_SelectAccount, BitBtn_SelectFormal,
                                BitBtn_SelectBank, BitBtn_SelectValuta})
        button->setEnabled(header);
    BitBtn_SelectProject->setEnabled(editing);
    BitBtnSelectFormal->setEnabled(editing);
    BitBtn_SelectWaranty->setEnabled(editing &&
                                     (vKind.party ? (vRNPersona || vRNCompany) : vRNAccountBank != 0));
    MyEdit_DateNew->setReadOnly(!editing || !CheckBox_Date->isChecked());
    for (QWidget *w : std::initializer_list<QWidget *>{RadioButton_Add, RadioButton_Deduct})
        w->setEnabled(editing && CheckBox_Price->isChecked());
    for (TMyEdit *edit : {MyEdit_NumNew, MyEdit_PriceBlockNew})
        edit->setReadOnly(!editing || !CheckBox_Price->isChecked());
    const bool shown = !editing && vRecNo != 0;
    AclAccounting->setEnabled(shown);
    AclPrintPreview->setEnabled(shown);
    AclPrintSetup->setEnabled(shown);
    AclExportTo->setEnabled(!editing);
    if (shown) {
        const QString issuer = ADO_Head.asString(QStringLiteral("IssuantID"));
        const bool confirmed = ADO_Head.value(QStringLiteral("IndexState")).toInt() == 1;
        AclEdit->setEnabled(confirmed && fGroupUserAccess(issuer, QStringLiteral("Edit"), TreasurySystem));
        AclDelete->setEnabled(confirmed &&
                              fGroupUserAccess(issuer, QStringLiteral("Delete"), TreasurySystem));
    }
}

bool TForm_Exr_Warranty::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::FocusIn || !fEditing()) return TFormBase::eventFilter(watched, event);
    // Only the user's own entering: a field the window focuses itself tells nothing.
    const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
    if (reason != Qt::MouseFocusReason && reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason)
        return TFormBase::eventFilter(watched, event);
    QWidget *first = nullptr;
    QString text;
    if (vKind.typed && vKind.given && !vRNAccountBank) {
        first = BitBtn_SelectAccount;
        text = QStringLiteral("حساب بانکی را مشخص کنید.");
    } else if (vKind.typed && vKind.given && !vRNPersona && !vRNCompany) {
        first = BitBtn_SelectFormal;
        text = QStringLiteral("دریافت کننده را مشخص کنید.");
    } else if (!vKind.typed && (watched == MyEdit_DateNew || watched == MyEdit_Des) &&
               MyEdit_WarrantyNo->text().trimmed().isEmpty()) {
        first = BitBtn_SelectWaranty;
        text = QStringLiteral("شماره ضمانت نامه را مشخص کنید.");
    }
    if (!first) return TFormBase::eventFilter(watched, event);
    first->setFocus();
    pMsgError(text);
    return true;
}

void TForm_Exr_Warranty::pComputeAmounts()
{
    if (!vKind.typed) return;
    const Money rial =
        (Exact(fMoney(MyEdit_Num->text())) * Exact(fMoney(MyEdit_RateValuta->text()))).convert(0);
    MyEdit_Rial->setText(fFormatNumber(rial));
    const QString percent = MyEdit_CentBlock->text().trimmed();
    if (vKind.given && !percent.isEmpty())
        MyEdit_PriceBlock->setText(
            fFormatNumber((Exact(rial) * Exact(fMoney(percent)) / Exact(Hundred)).convert(0)));
}

void TForm_Exr_Warranty::AclSearchExecute()
{
    TFormBase::AclSearchExecute();
    pManageLock();
}

void TForm_Exr_Warranty::pClearWarranty()
{
    for (TMyEdit *edit :
         {MyEdit_WarrantyNo, MyEdit_StartDate, MyEdit_Date, MyEdit_Num, MyEdit_RateValuta, MyEdit_Rial,
          MyEdit_CentBlock, MyEdit_PriceBlock, MyEdit_DateNew, MyEdit_NumNew, MyEdit_PriceBlockNew})
        edit->clear();
    if (!vKind.typed) {
        MyEdit_NameBank->clear();
        MyEdit_NameValuta->clear();
        MyEdit_Kind->clear();
        MyEdit_NameProject->clear();
    }
    CheckBox_Date->setChecked(false);
    CheckBox_Price->setChecked(false);
    for (QRadioButton *button : {RadioButton_Add, RadioButton_Deduct}) {
        button->setAutoExclusive(false);
        button->setChecked(false);
        button->setAutoExclusive(true);
    }
}

void TForm_Exr_Warranty::AclClearExecute()
{
    vRecNo = 0;
    for (TMyEdit *edit : {MyEdit_AdvertNo, MyEdit_DocumentNo, MyEdit_CodeCash, MyEdit_NameCash,
                          MyEdit_CodeAccount, MyEdit_NameAccount, MyEdit_NameValuta1, MyEdit_Stock,
                          MyEdit_NameBank, MyEdit_NameValuta, MyEdit_CodeFormal, MyEdit_NameFormal,
                          MyEdit_CodeProject, MyEdit_NameProject, MyEdit_Kind, MyEdit_Des})
        edit->clear();
    vRNCash = vRNPersona = vRNCompany = vRNGroupFormal = vRNAccountBank = vRNGroupAccount = vRNBank = 0;
    vRNProject = vRNGroupProject = 0;
    vRNValuta = QVariant();
    vWarrantyKindId = QVariant();
    pClearWarranty();
    MyEdit_DocumentDate->setText(Session.TodaySolar);
    StaticText_DocumentState->clear();
    StaticText_Issuant->setText(Session.UserLoginName);
    StaticText_Cashier->setText(Session.UserFullName);
}

void TForm_Exr_Warranty::AclFetchExecute()
{
    const DataSet &h = ADO_Head;
    vRecNo = h.value(QStringLiteral("RecNo")).toInt();
    MyEdit_AdvertNo->setText(h.asString(QStringLiteral("AdvertNo")));
    MyEdit_DocumentNo->setText(h.asString(QStringLiteral("DocumentNo")));
    MyEdit_DocumentDate->setText(h.asString(QStringLiteral("DocumentDate")));
    StaticText_DocumentState->setText(h.asString(QStringLiteral("State")));
    StaticText_Issuant->setText(h.asString(QStringLiteral("Issuant")));
    StaticText_Cashier->setText(h.asString(QStringLiteral("NameCashier")));
    vRNCash = h.value(QStringLiteral("RNCash")).toInt();
    MyEdit_CodeCash->setText(h.asString(QStringLiteral("CodeCashBox")));
    MyEdit_NameCash->setText(h.asString(QStringLiteral("NameCash")));
    vRNPersona = h.value(QStringLiteral("RNPersona")).toInt();
    vRNCompany = h.value(QStringLiteral("RNCompany")).toInt();
    vRNGroupFormal = h.value(QStringLiteral("RNGroupFormal")).toInt();
    MyEdit_CodeFormal->setText(h.asString(QStringLiteral("CodeFormal2")));
    MyEdit_NameFormal->setText(h.asString(QStringLiteral("NameFormal")));
    vRNAccountBank = h.value(QStringLiteral("RNAccountBank")).toInt();
    vRNGroupAccount = h.value(QStringLiteral("RNGroupFormal1")).toInt();
    pSetAccount(vRNAccountBank);
    vRNGroupAccount = h.value(QStringLiteral("RNGroupFormal1")).toInt();
    vRNBank = h.value(QStringLiteral("RNBank")).toInt();
    MyEdit_NameBank->setText(h.asString(QStringLiteral("NameBank")));
    vRNProject = h.value(QStringLiteral("RNProject")).toInt();
    vRNGroupProject = h.value(QStringLiteral("RNGroupProjectFormal")).toInt();
    MyEdit_CodeProject->setText(h.asString(QStringLiteral("CodeProject")));
    MyEdit_NameProject->setText(h.asString(QStringLiteral("NameProject")));
    vWarrantyKindId = h.value(QStringLiteral("WarrantyKindId"));
    MyEdit_Kind->setText(h.asString(QStringLiteral("Title")));
    pClearWarranty();
    QSqlQuery line = fExrWarrantyFirstLine(vRecNo);
    if (!line.next()) return;
    const auto field = [&line](const char *name) { return line.value(QLatin1String(name)); };
    MyEdit_Des->setText(field("Des").toString());
    if (vKind.typed) {
        MyEdit_WarrantyNo->setText(field("AggreementNumber").toString());
        MyEdit_StartDate->setText(field("AgreementDate").toString());
        MyEdit_Date->setText(field("ExpirationDate").toString());
        MyEdit_Num->setText(fAmountText(field("Num")));
        MyEdit_RateValuta->setText(fAmountText(field("RateValuta")));
        MyEdit_CentBlock->setText(field("BlockedPrecent").isNull() ? QString()
                                                                   : fAmountText(field("BlockedPrecent")));
        MyEdit_PriceBlock->setText(fAmountText(field("PriceBlock")));
        vRNValuta = field("DRNValuta");
        MyEdit_NameValuta->setText(field("NameValuta").toString());
        pComputeAmounts();
        MyEdit_PriceBlock->setText(fAmountText(field("PriceBlock")));
        return;
    }
    // The letter as it stood before this document; a stored extension shows its change.
    fLoadWarranty(field("AggreementNumber").toString(), false);
    if (vKind.extension) {
        const int index = field("AdvertIndex").toInt();
        CheckBox_Date->setChecked(index == 1 || index == 3);
        CheckBox_Price->setChecked(index == 2 || index == 3);
        if (index == 1 || index == 3) MyEdit_DateNew->setText(field("ExpirationDateReNew").toString());
        if (index == 2 || index == 3) {
            (field("AdvertNo").toInt() == 2 ? RadioButton_Deduct : RadioButton_Add)->setChecked(true);
            MyEdit_NumNew->setText(fAmountText(field("Num")));
            MyEdit_PriceBlockNew->setText(fAmountText(field("PriceBlock")));
        }
    }
}

std::pair<QString, QVariantList> TForm_Exr_Warranty::fCandidatesCall() const
{
    const SqlStatement candidates =
        fExrWarrantyCandidates(vKind.IndexDocument, vNew ? 0 : vRecNo, MyEdit_DocumentDate->text(),
                               vRNPersona + vRNCompany, vRNAccountBank, vRNCash);
    return {candidates.sql, candidates.values};
}

bool TForm_Exr_Warranty::fLoadWarranty(const QString &number, bool offered)
{
    pClearWarranty();
    MyEdit_WarrantyNo->setText(number);
    // A stored document shows its letter whatever happened to it since; a new one only a letter open to it.
    QSqlQuery q;
    if (offered) {
        const auto [call, values] = fCandidatesCall();
        q = fExrCandidateWarranty({call, values}, number);
    } else {
        q = fExrStoredWarranty(vKind.given, vRecNo, number);
    }
    if (!q.next()) {
        pManageLock();
        return false;
    }
    const auto field = [&q](const char *name) { return q.value(QLatin1String(name)); };
    MyEdit_StartDate->setText(field("AgreementDate").toString());
    MyEdit_Date->setText(field("Date1").toString());
    MyEdit_Num->setText(fAmountText(field("Num")));
    MyEdit_RateValuta->setText(fAmountText(field("RateValuta")));
    MyEdit_Rial->setText(fAmountText(field("Rial")));
    MyEdit_CentBlock->setText(fAmountText(field("BlockedPrecent")));
    MyEdit_PriceBlock->setText(fAmountText(field("PriceBlock")));
    MyEdit_NameBank->setText(field("NameBank").toString());
    MyEdit_NameValuta->setText(field("NameValuta").toString());
    MyEdit_Kind->setText(field("Title").toString());
    MyEdit_NameProject->setText(field("NameProject").toString());
    vRNValuta = field("DRNValuta");
    // A due names its letter's party; a return its letter's bank account.
    if (!vKind.party) {
        MyEdit_CodeFormal->setText(field("CodeFormal").toString());
        MyEdit_NameFormal->setText(field("NameFormal").toString());
    }
    if (vKind.given && !vKind.account) {
        MyEdit_CodeAccount->setText(field("CodeAccount").toString());
        MyEdit_NameAccount->setText(field("NameAccount").toString());
        MyEdit_NameValuta1->setText(field("NameValuta").toString());
    }
    pManageLock();
    return true;
}

void TForm_Exr_Warranty::pSetCash(int recNo)
{
    vRNCash = 0;
    MyEdit_CodeCash->clear();
    MyEdit_NameCash->clear();
    QSqlQuery q = fExrWarrantyCash(recNo);
    if (q.next()) {
        vRNCash = recNo;
        MyEdit_CodeCash->setText(q.value(0).toString());
        MyEdit_NameCash->setText(q.value(1).toString());
    }
    if (vKind.bank) pSetValuta(QVariant());
}

void TForm_Exr_Warranty::pSetAccount(int recNo)
{
    vRNAccountBank = vRNGroupAccount = 0;
    for (TMyEdit *edit : {MyEdit_CodeAccount, MyEdit_NameAccount, MyEdit_NameValuta1, MyEdit_Stock})
        edit->clear();
    if (vKind.account && vKind.given) vRNValuta = QVariant();
    QSqlQuery q = fExrWarrantyAccount(recNo, vBaseValuta);
    if (!q.next()) return;
    vRNAccountBank = recNo;
    MyEdit_CodeAccount->setText(q.value(0).toString());
    MyEdit_NameAccount->setText(q.value(1).toString());
    vRNGroupAccount = q.value(2).toInt();
    MyEdit_NameValuta1->setText(q.value(4).toString());
    if (vKind.given) {
        vRNValuta = q.value(3);
        if (vKind.typed && vRNValuta.toInt() == vBaseValuta) MyEdit_RateValuta->setText(QStringLiteral("1"));
    }
    MyEdit_Stock->setText(fFormatNumber(fExrStockAccount(recNo, MyEdit_DocumentDate->text())));
}

void TForm_Exr_Warranty::pSetFormal(int recNo)
{
    vRNPersona = vRNCompany = vRNGroupFormal = 0;
    MyEdit_CodeFormal->clear();
    MyEdit_NameFormal->clear();
    QSqlQuery q = fExrWarrantyParty(recNo);
    if (!q.next()) return;
    (q.value(0).toInt() == 2 ? vRNPersona : vRNCompany) = recNo;
    MyEdit_CodeFormal->setText(q.value(1).toString());
    MyEdit_NameFormal->setText(q.value(2).toString());
    vRNGroupFormal = q.value(3).toInt();
}

void TForm_Exr_Warranty::pSetBank(int recNo)
{
    vRNBank = 0;
    MyEdit_NameBank->clear();
    QSqlQuery q = fExrWarrantyBank(recNo);
    if (!q.next()) return;
    vRNBank = recNo;
    MyEdit_NameBank->setText(q.value(0).toString());
}

void TForm_Exr_Warranty::pSetValuta(const QVariant &recNo)
{
    vRNValuta = QVariant();
    MyEdit_NameValuta->clear();
    if (recNo.isNull()) return;
    QSqlQuery q = fExrWarrantyValuta(recNo);
    if (!q.next()) return;
    vRNValuta = recNo;
    MyEdit_NameValuta->setText(q.value(0).toString());
    if (recNo.toInt() == vBaseValuta) MyEdit_RateValuta->setText(QStringLiteral("1"));
    pComputeAmounts();
}

void TForm_Exr_Warranty::pSetProject(int recNo)
{
    vRNProject = vRNGroupProject = 0;
    MyEdit_CodeProject->clear();
    MyEdit_NameProject->clear();
    QSqlQuery q = fExrWarrantyProject(recNo);
    if (!q.next()) return;
    vRNProject = recNo;
    MyEdit_CodeProject->setText(q.value(0).toString());
    MyEdit_NameProject->setText(q.value(1).toString());
    vRNGroupProject = q.value(2).toInt();
}

void TForm_Exr_Warranty::pSetWarrantyKind(const QVariant &id)
{
    vWarrantyKindId = QVariant();
    MyEdit_Kind->clear();
    if (id.isNull()) return;
    QSqlQuery q = fExrWarrantyKindTitle(id);
    if (!q.next()) return;
    vWarrantyKindId = id;
    MyEdit_Kind->setText(q.value(0).toString());
}

void TForm_Exr_Warranty::AclSelectCashExecute()
{
    if (!fEditing()) return;
    // The boxes the user keeps as cashier on the document's date.
    const QString date = MyEdit_DocumentDate->text();
    TForm_MultiList list(this);
    const SqlStatement boxes = fExrCashierBoxesFilter(date);
    list.FormInit(QStringLiteral("Tbl_Acc_DefineCash"), QStringLiteral("لیست صندوق ها"),
                  QStringLiteral("NameCash"), QStringLiteral("عنوان"), QStringLiteral("CodeCash"),
                  QStringLiteral("کد"), boxes.sql, boxes.values, false);
    fShowFormModal(list);
    const QList<int> chosen = list.fChosenRecNos();
    if (chosen.isEmpty()) return;
    list.ADO_MultiList->setRecNo(chosen.first());
    pSetCash(list.ADO_MultiList->value(QStringLiteral("RecNo")).toInt());
}

void TForm_Exr_Warranty::AclSelectAccountExecute()
{
    if (!fEditing()) return;
    TForm_MultiList list(this);
    // The bank accounts granted to the user, open on the document's date.
    const SqlStatement accounts = fExrReadableAccountsFilter(MyEdit_DocumentDate->text());
    list.FormInit(QStringLiteral("View_Acc_ListFormal"), QStringLiteral("لیست حسابهای بانکی"),
                  QStringLiteral("NameFormal"), QStringLiteral("عنوان"), QStringLiteral("CodeFormal"),
                  QStringLiteral("کد"), accounts.sql, accounts.values, false);
    fShowFormModal(list);
    const QList<int> chosen = list.fChosenRecNos();
    if (chosen.isEmpty()) return;
    list.ADO_MultiList->setRecNo(chosen.first());
    pSetAccount(list.ADO_MultiList->value(QStringLiteral("RecNo")).toInt());
    if (!vKind.typed) pClearWarranty();
}

void TForm_Exr_Warranty::AclSelectFormalExecute()
{
    if (!fEditing()) return;
    TForm_Acc_SelectFormal picker(this);
    SelectFormalFilter filter;
    filter.kinds = {2, 3};
    picker.pManageForm(QStringLiteral("View_Acc_ListFormal"), QStringLiteral("لیست تفضیلی ها"), filter,
                       false);
    fShowFormModal(picker);
    if (picker.vCodeFormal.isEmpty()) return;
    pSetFormal(picker.vRNFormal.toInt());
    if (!vKind.typed) pClearWarranty();
}

void TForm_Exr_Warranty::AclSelectBankExecute()
{
    if (!fEditing()) return;
    TForm_MultiList list(this);
    list.pPopupForm(QStringLiteral("Acc_DefineBank"));
    list.FormInit(QStringLiteral("Tbl_Acc_DefineBank"), QStringLiteral("لیست بانک ها"),
                  QStringLiteral("NameBank"), QStringLiteral("عنوان"), QStringLiteral("RecNo"),
                  QStringLiteral("کد"), QString(), false);
    fShowFormModal(list);
    const QList<int> chosen = list.fChosenRecNos();
    if (chosen.isEmpty()) return;
    list.ADO_MultiList->setRecNo(chosen.first());
    pSetBank(list.ADO_MultiList->value(QStringLiteral("RecNo")).toInt());
}

void TForm_Exr_Warranty::AclSelectValutaExecute()
{
    if (!fEditing()) return;
    if (vRNCash == 0) return pMsgError(QStringLiteral("صندوق را مشخص کنید."));
    TForm_MultiList list(this);
    // The currencies the chosen box holds.
    const SqlStatement currencies = fExrCashCurrenciesFilter(vRNCash);
    list.FormInit(QStringLiteral("Tbl_Acc_DefineValuta"), QStringLiteral("لیست ارزها"),
                  QStringLiteral("NameValuta"), QStringLiteral("عنوان"), QStringLiteral("CodeFormal"),
                  QStringLiteral("کد"), currencies.sql, currencies.values, false);
    fShowFormModal(list);
    const QList<int> chosen = list.fChosenRecNos();
    if (chosen.isEmpty()) return;
    list.ADO_MultiList->setRecNo(chosen.first());
    pSetValuta(list.ADO_MultiList->value(QStringLiteral("RecNo")));
}

void TForm_Exr_Warranty::AclSelectProjectExecute()
{
    if (!fEditing()) return;
    TForm_Acc_SelectFormal picker(this);
    SelectFormalFilter filter;
    filter.kinds = {5};
    picker.pManageForm(QStringLiteral("Tbl_Acc_DefineProject"), QStringLiteral("لیست فعالیت"), filter, false);
    fShowFormModal(picker);
    if (!picker.vCodeFormal.isEmpty()) pSetProject(picker.vRNFormal.toInt());
}

void TForm_Exr_Warranty::AclSelectKindExecute()
{
    if (!fEditing()) return;
    TForm_MultiList list(this);
    list.FormInit(QStringLiteral("Tbl_Exr_WarrantyKind"), QStringLiteral("انواع ضمانت نامه"),
                  QStringLiteral("Title"), QStringLiteral("عنوان"), QStringLiteral("Id"),
                  QStringLiteral("کد"), QString(), false);
    fShowFormModal(list);
    const QList<int> chosen = list.fChosenRecNos();
    if (chosen.isEmpty()) return;
    list.ADO_MultiList->setRecNo(chosen.first());
    pSetWarrantyKind(list.ADO_MultiList->value(QStringLiteral("Id")));
}

void TForm_Exr_Warranty::AclSelectWarrantyExecute()
{
    if (!fEditing() || vKind.typed) return;
    if (vKind.party && !vRNPersona && !vRNCompany)
        return pMsgError(QStringLiteral("دریافت کننده را مشخص کنید."));
    if (!vKind.party && !vRNAccountBank) return pMsgError(QStringLiteral("ابتدا حساب بانکی را انتخاب کنید"));
    if (vKind.cash && !vRNCash) return pMsgError(QStringLiteral("صندوق را مشخص کنید."));
    const auto [call, values] = fCandidatesCall();
    TForm_MultiList list(this);
    list.ColumnClear();
    list.ColumnAdd(vKind.party ? (vKind.given ? QStringLiteral("NameAccount") : QStringLiteral("NameBank"))
                               : QStringLiteral("NameFormal"),
                   vKind.party ? (vKind.given ? QStringLiteral("حساب بانکی") : QStringLiteral("نام بانک"))
                               : QStringLiteral("دریافت گننده"),
                   QStringLiteral("150"), QStringLiteral("Char"), QStringLiteral("edNone"),
                   QStringLiteral("30"));
    list.ColumnAdd(QStringLiteral("AggreementNumber"), QStringLiteral("شماره ضمانت نامه"),
                   QStringLiteral("120"), QStringLiteral("Char"), QStringLiteral("edNone"),
                   QStringLiteral("30"));
    list.ColumnAdd(QStringLiteral("Date1"), QStringLiteral("تاریخ انقضاء"), QStringLiteral("130"),
                   QStringLiteral("Char"), QStringLiteral("edNone"), QStringLiteral("30"));
    list.FormInit(QStringLiteral("(%1) q").arg(call), QStringLiteral("لیست ضمانت نامه ها"), QString(), values,
                  false, 0, 0, false);
    list.ConfigForm(496);
    fShowFormModal(list);
    const QList<int> chosen = list.fChosenRecNos();
    if (chosen.isEmpty()) return;
    list.ADO_MultiList->setRecNo(chosen.first());
    fLoadWarranty(list.ADO_MultiList->asString(QStringLiteral("AggreementNumber")));
}

void TForm_Exr_Warranty::AclNewExecute()
{
    if (fVerbDenied(Verb::New) || fExrNoPersona()) return;
    pReleaseLock();
    TFormBase::AclNewExecute();
    if (!fEditing()) return;
    AclClearExecute();
    pDocumentNumberSetupInt(vKind.IndexDocument, vAutoNumber, MyEdit_DocumentNo);
    PageControl->setCurrentIndex(0);
    pManageLock();
    fSetFocus(vAutoNumber ? MyEdit_DocumentDate : MyEdit_DocumentNo);
}

bool TForm_Exr_Warranty::fInUse()
{
    if (vRecNo == 0) return false;
    if (!fExrWarrantyFollowed(vRecNo)) return false;
    pMsgError(Followed);
    return true;
}

void TForm_Exr_Warranty::AclEditExecute()
{
    if (vRecNo == 0 || fVerbDenied(Verb::Edit) || fExrNoPersona()) return;
    if (fInUse()) return;
    if (fExrLockDocument(QStringLiteral("Edit"), vRecNo)) return;
    vLockedRecNo = vRecNo;
    TFormBase::AclEditExecute();
    if (!fEditing()) return pReleaseLock();
    pDocumentNumberSetupInt(vKind.IndexDocument, vAutoNumber, MyEdit_DocumentNo);
    vAutoNumber = false;
    PageControl->setCurrentIndex(0);
    pManageLock();
}

void TForm_Exr_Warranty::AclUndoExecute()
{
    TFormBase::AclUndoExecute();
    if (!fEditing()) pReleaseLock();
}

void TForm_Exr_Warranty::AclOkExecute()
{
    TFormBase::AclOkExecute();
    if (!fEditing()) pReleaseLock();
}

void TForm_Exr_Warranty::pReleaseLock()
{
    if (vLockedRecNo == 0) return;
    fExrLockDocument(QString(), vLockedRecNo);
    vLockedRecNo = 0;
}

void TForm_Exr_Warranty::closeEvent(QCloseEvent *event)
{
    TFormBase::closeEvent(event);
    if (event->isAccepted()) pReleaseLock();
}

bool TForm_Exr_Warranty::fErrorInsert()
{
    const auto refuse = [this](const QString &message, QWidget *focus) {
        pMsgError(message);
        fSetFocus(focus);
        return true;
    };
    const auto invalid = [this](const QString &word, QWidget *focus) {
        pMsgInvalid(word);
        fSetFocus(focus);
        return true;
    };
    if (!vAutoNumber) {
        if (MyEdit_DocumentNo->MainValue().toInt() <= 0) {
            pMsgEnter(QStringLiteral("شماره رسید"));
            fSetFocus(MyEdit_DocumentNo);
            return true;
        }
        if (fOutOfRange(MyEdit_DocumentNo, true, QStringLiteral("شماره رسید")))
            return fSetFocus(MyEdit_DocumentNo), true;
    }
    const QString date = MyEdit_DocumentDate->text();
    if (!fValidSolarDate(date)) return invalid(QStringLiteral("تاریخ"), MyEdit_DocumentDate);
    if (date < Session.FiscalYearStart || date > Session.FiscalYearEnd)
        return refuse(QStringLiteral("تاريخ وارد شده در محدوده سال مالي نمي باشد."), MyEdit_DocumentDate);
    if (vKind.cash && !vRNCash) return invalid(QStringLiteral("صـــنــــــــــدوق"), BitBtn_SelectCash);
    if (vKind.party && !vRNPersona && !vRNCompany)
        return invalid(vKind.given ? QStringLiteral("دريــافت کــنـنـده")
                                   : QStringLiteral("پرداخـت کــنـنـده"),
                       BitBtn_SelectFormal);
    if (vKind.account && !vRNAccountBank)
        return invalid(QStringLiteral("حسـاب بــانـکـي"), BitBtn_SelectAccount);
    if (vKind.bank && !vRNBank) return invalid(QStringLiteral("نـــــام بــــــانــک"), BitBtn_SelectBank);
    if (vKind.bank && vRNValuta.isNull())
        return invalid(QStringLiteral("نـــــــــــوع ارز"), BitBtn_SelectValuta);
    if (MyEdit_WarrantyNo->text().trimmed().isEmpty())
        return invalid(QStringLiteral("شماره ضمانت نامه"),
                       vKind.typed ? static_cast<QWidget *>(MyEdit_WarrantyNo) : BitBtn_SelectWaranty);
    if (vKind.typed) {
        const QString start = MyEdit_StartDate->text();
        const QString expiry = MyEdit_Date->text();
        if (!fValidSolarDate(start)) return invalid(QStringLiteral("تاریخ قرارداد"), MyEdit_StartDate);
        if (start < date)
            return refuse(QStringLiteral("تاریخ قرارداد نمی تواند کوچکتر از تاریخ رسید باشد."),
                          MyEdit_StartDate);
        if (!fValidSolarDate(expiry)) return invalid(QStringLiteral("تاریخ انقضاء"), MyEdit_Date);
        if (expiry < start)
            return refuse(QStringLiteral("تاریخ انقضاء نمی تواند کوچکتر از تاریخ قرار داد باشد."),
                          MyEdit_StartDate);
        if (fMoney(MyEdit_Num->text()) <= Money()) return invalid(QStringLiteral("تعداد ارز"), MyEdit_Num);
        if (fMoney(MyEdit_RateValuta->text()) <= Money())
            return invalid(QStringLiteral("نرخ ارز"), MyEdit_RateValuta);
        if (vKind.given) {
            const Money percent = fMoney(MyEdit_CentBlock->text());
            if (percent < Money() || percent > Hundred)
                return invalid(QStringLiteral("درصد بلوکه"), MyEdit_CentBlock);
            const Money block = fMoney(MyEdit_PriceBlock->text());
            if (block < Money()) return invalid(QStringLiteral("مبلغ بلوکه"), MyEdit_PriceBlock);
            if (vNew && block > Money() && fExrStockAccount(vRNAccountBank, date) < block)
                return refuse(QStringLiteral("با ثبت عملیات فوق وجودی بانک منفی می شود."), MyEdit_PriceBlock);
        }
    }
    if (vKind.extension) {
        if (CheckBox_Date->isChecked()) {
            if (!fValidSolarDate(MyEdit_DateNew->text()))
                return invalid(QStringLiteral("تاریخ انقضاء"), MyEdit_DateNew);
            if (MyEdit_DateNew->text() <= MyEdit_Date->text())
                return refuse(QStringLiteral("تاریخ انقضاء جدید باید از تاریخ قبلی بزرگتر باشد."),
                              MyEdit_DateNew);
        }
        if (CheckBox_Price->isChecked()) {
            if (!RadioButton_Add->isChecked() && !RadioButton_Deduct->isChecked())
                return refuse(QStringLiteral("نوع تغییر مبلغ را مشخص کنید."), RadioButton_Add);
            if (fMoney(MyEdit_NumNew->text()).isZero() &&
                (!vKind.given || fMoney(MyEdit_PriceBlockNew->text()).isZero()))
                return refuse(QStringLiteral("مبلغ تغییر یافته را وارد کنید."), MyEdit_NumNew);
            if (RadioButton_Deduct->isChecked() && vKind.given &&
                fMoney(MyEdit_PriceBlockNew->text()) > fMoney(MyEdit_PriceBlock->text()))
                return refuse(QStringLiteral("مبلغ بلوکه کاهنده بیشتر از مبلغ بلوکه ضمانت نامه می باشد."),
                              MyEdit_PriceBlockNew);
        }
    }
    if (vKind.given && !vKind.typed && MyEdit_Des->text().trimmed().isEmpty())
        return invalid(QStringLiteral("شرح"), MyEdit_Des);
    return false;
}

void TForm_Exr_Warranty::pSave()
{
    const auto key = [](int value) { return value == 0 ? QVariant() : QVariant(value); };
    QVariantMap header{
        {QStringLiteral("RecNo"), vNew ? 0 : vRecNo},
        {QStringLiteral("IndexDocument"), vKind.IndexDocument},
        {QStringLiteral("FiscalYear"), Session.FiscalYearStart},
        {QStringLiteral("DocumentNo"), vAutoNumber && vNew ? 0 : MyEdit_DocumentNo->MainValue().toInt()},
        {QStringLiteral("DocumentDate"), MyEdit_DocumentDate->text()},
        {QStringLiteral("RNPersona"), key(vRNPersona)},
        {QStringLiteral("RNCompany"), key(vRNCompany)},
        {QStringLiteral("RNGroupFormal"), key(vKind.party ? vRNGroupFormal : vRNGroupAccount)},
        {QStringLiteral("IndexBase"), 1},
        {QStringLiteral("IndexState"), 1},
        {QStringLiteral("Accounting"), 1},
        {QStringLiteral("Established"), 0}};
    if (vKind.cash) {
        header.insert(QStringLiteral("RNCash"), key(vRNCash));
        header.insert(QStringLiteral("RNCashier"), key(Session.CashierNo));
    }
    if (vKind.account) {
        header.insert(QStringLiteral("RNAccountBank"), key(vRNAccountBank));
        if (vKind.party) header.insert(QStringLiteral("RNGroupFormal1"), key(vRNGroupAccount));
    }
    if (vKind.bank) header.insert(QStringLiteral("RNBank"), key(vRNBank));
    if (vKind.typed) header.insert(QStringLiteral("WarrantyKindId"), vWarrantyKindId);
    if (vKind.project) {
        header.insert(QStringLiteral("RNProject"), key(vRNProject));
        header.insert(QStringLiteral("RNGroupProjectFormal"), key(vRNGroupProject));
    }
    QVariantMap line{
        {QStringLiteral("DRecNo"), QVariant(vNew ? 0 : ADO_Head.value(QStringLiteral("LineRecNo")).toInt())},
        {QStringLiteral("AggreementNumber"), QVariant(MyEdit_WarrantyNo->text().trimmed())},
        {QStringLiteral("Des"), QVariant(MyEdit_Des->text().trimmed())}};
    const auto amount = [](TMyEdit *edit) { return fMoney(edit->text()).toString(); };
    if (vKind.typed) {
        line.insert(QStringLiteral("AgreementDate"), MyEdit_StartDate->text());
        line.insert(QStringLiteral("ExpirationDate"), MyEdit_Date->text());
        line.insert(QStringLiteral("Num"), amount(MyEdit_Num));
        line.insert(QStringLiteral("RateValuta"), amount(MyEdit_RateValuta));
        line.insert(QStringLiteral("DRNValuta"), vRNValuta);
        if (vKind.given) {
            line.insert(QStringLiteral("BlockedPrecent"), amount(MyEdit_CentBlock));
            line.insert(QStringLiteral("PriceBlock"), amount(MyEdit_PriceBlock));
        }
    }
    if (vKind.extension) {
        const bool date = CheckBox_Date->isChecked();
        const bool price = CheckBox_Price->isChecked();
        line.insert(QStringLiteral("AdvertIndex"), (date ? 1 : 0) + (price ? 2 : 0));
        line.insert(QStringLiteral("AdvertNo"), !price ? 0 : RadioButton_Add->isChecked() ? 1 : 2);
        line.insert(QStringLiteral("ExpirationDateReNew"), date ? MyEdit_DateNew->text() : QString());
        line.insert(QStringLiteral("Num"), price ? amount(MyEdit_NumNew) : QStringLiteral("0"));
        line.insert(QStringLiteral("PriceBlock"),
                    price && vKind.given ? amount(MyEdit_PriceBlockNew) : QStringLiteral("0"));
    }
    const ExrDocumentNumbers saved = fExrSaveDocument(header, {line});
    vRecNo = saved.RecNo;
}

QVariantList TForm_Exr_Warranty::fSavedKey() const
{
    return {vRecNo};
}

void TForm_Exr_Warranty::pDelete()
{
    pExrDeleteDocument(vRecNo);
}

void TForm_Exr_Warranty::AclAccountingExecute()
{
    if (vRecNo == 0 || fEditing()) return;
    pExrEditArticles(this, &ADO_Head, vRecNo);
    AclSearchExecute();
}

void TForm_Exr_Warranty::AclExportToExecute()
{
    if (fEditing() || fAccessDenied(QStringLiteral("خروجی اکسل"), ReportRight::Excel)) return;
    if (!ADO_Head.isOpen() || ADO_Head.isEmpty()) return;
    TForm_Main_ExportTo form(this);
    form.AddFieldToLisBox(&ADO_Head, MyDBGrid_ListDocument, windowTitle(), windowTitle());
    fShowFormModal(form);
}

void TForm_Exr_Warranty::AclListWarrantyExecute()
{
    if (!vKind.usanceList) return;
    TWarrantyLetters source(this);
    TForm_Exr_Usance list(&source, this);
    list.pManagerForm(vKind.usanceList);
    fShowFormModal(list);
}

QVariantMap TForm_Exr_Warranty::fPrintValues() const
{
    QVariantMap values;
    for (TMyEdit *edit : findChildren<TMyEdit *>())
        values.insert(edit->objectName(), edit->text());
    for (QLabel *label : {StaticText_Issuant, StaticText_Cashier, StaticText_DocumentState})
        values.insert(label->objectName(), label->text());
    return values;
}

void TForm_Exr_Warranty::pPrint(int mode)
{
    if (vRecNo == 0 || fEditing() || vKind.printTemplate.isEmpty()) return;
    const QString file = fReportFilePath(vKind.printTemplate + QStringLiteral(".fr3"));
    ReportEngine report;
    if (file.isEmpty() || !report.loadTemplate(QFileInfo(file).fileName())) {
        pMsgError(
            QStringLiteral("فایل چاپ \"%1\" وجود ندارد و یا قابل دسترسی نمی باشد.").arg(vKind.printTemplate));
        return;
    }
    if (mode == 3) return pDesignReport(report.fileName(), this);
    // The company's name and the date, then each memo from the window's editor of the same name.
    const int code = vKind.IndexDocument == 220   ? 223
                     : vKind.IndexDocument == 225 ? 224
                     : vKind.IndexDocument == 222 ? 225
                     : vKind.IndexDocument == 228 ? 226
                                                  : 0;
    TForm_Exr_Main::ConfingPrint(report, code);
    const QVariantMap values = fPrintValues();
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        QString memo = it.key();
        memo.replace(QStringLiteral("MyEdit_"), QStringLiteral("Memo_"))
            .replace(QStringLiteral("StaticText_"), QStringLiteral("Memo_"));
        if (code == 0 || memo == QLatin1String("Memo_NameAccount"))
            fReportMemoText(report, memo, it.value().toString());
    }
    fReportMemoText(report, QStringLiteral("Memo_Caption"), windowTitle());
    report.preview(this);
}
