#include "cheques/Unit_Exr_Instrument.h"

#include "chart/Unit_Acc_ChartCodes.h"
#include "chart/Unit_Acc_SelectFormal.h"
#include "cheques/Unit_Exr_BaseInfoCheque.h"
#include "cheques/Unit_Exr_InstrumentRowsData.h"
#include "cheques/Unit_Exr_PrintCheque.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/Unit_Numbering.h"
#include "controls/Unit_UiHelpers.h"
#include "core/Unit_Exr_Accounting.h"
#include "core/Unit_Exr_ExchequerPurpose.h"
#include "core/Unit_Exr_Functions.h"
#include "core/Unit_Exr_Stock.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_DataSetHelpers.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Main_AttachFile.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MultiList.h"
#include "forms/Unit_MyMsgDialog.h"
#include "session/Unit_Main_PrintSetup.h"
#include "text/Money.h"
#include "text/Unit_Numbers.h"
#include "text/Unit_SolarCalendar.h"
#include "text/Unit_SolarDate.h"

#include <QAbstractItemDelegate>
#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
constexpr int TreasurySystem = 500;

// The fields of a row the save keeps.
const QStringList SavedFields{"DRecNo",
                              "Id_OperationConsts",
                              "RNMoein",
                              "DRNBank",
                              "NameArm",
                              "Serial",
                              "Series",
                              "Date",
                              "DRNValuta",
                              "Num",
                              "RateValuta",
                              "Rial",
                              "Des",
                              "FullDes",
                              "CodeArm",
                              "NumberAccount",
                              "CodeCity",
                              "Name",
                              "Tel",
                              "Address",
                              "BaseInfoDate",
                              "NationalCode",
                              "InferiorNo",
                              "AdvertRecNo",
                              "AdvertIndex",
                              "AdvertNo",
                              "DIndexKind1",
                              "DRNPersona",
                              "DRNCompany",
                              "DRNBankAccount",
                              "DRNCash",
                              "DRNAccountBank",
                              "DRNGroupFormal",
                              "WageNum",
                              "DIndexKind"};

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

} // namespace

bool TForm_Exr_Instrument::fOperationChosen(const DataSet &row)
{
    return row.value(QStringLiteral("Id_OperationConsts")).toInt() > 0;
}

Money TForm_Exr_Instrument::fMoney(const QVariant &value)
{
    return Money::fromText(value.toString().trimmed()).value_or(Money());
}

QString TForm_Exr_Instrument::fWhole(const Money &amount)
{
    return amount.toString().section(u'.', 0, 0);
}

const QStringList &TForm_Exr_Instrument::fChequeStatuses()
{
    static const QStringList statuses{QStringLiteral("پاس شده"), QStringLiteral("برگشتی در صندق"),
                                      QStringLiteral("برگشتی تحویل داده شده")};
    return statuses;
}



TForm_Exr_Instrument::TForm_Exr_Instrument(QWidget *parent) : TDocumentFormBase(parent)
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

    Panel_Cash = new QWidget(entry);
    MyEdit_CodeCash = fEdit(Panel_Cash, "MyEdit_CodeCash");
    MyEdit_NameCash = fEdit(Panel_Cash, "MyEdit_NameCash", true);
    BitBtn_SelectCash = fPickerButton("BitBtn_SelectCash", Panel_Cash);
    auto *cash = new QHBoxLayout(Panel_Cash);
    cash->setContentsMargins(0, 0, 0, 0);
    Label_NameCash = new QLabel(Panel_Cash);
    cash->addWidget(Label_NameCash);
    cash->addWidget(MyEdit_CodeCash);
    cash->addWidget(MyEdit_NameCash, 1);
    cash->addWidget(BitBtn_SelectCash);
    connect(MyEdit_CodeCash, &QLineEdit::textEdited, this, &TForm_Exr_Instrument::pFindCash);
    // The box found is held once its code is left.
    connect(MyEdit_CodeCash, &QLineEdit::editingFinished, this, &TForm_Exr_Instrument::pManageLock);
    // The box is the user's on the document's date: another date looks it up again, so that the box shown
    // is one the save takes.
    connect(MyEdit_DocumentDate, &QLineEdit::textEdited, this, [this] {
        if (fEditing() && Panel_Cash->isVisibleTo(this) && !MyEdit_CodeCash->text().trimmed().isEmpty())
            pRunPicker([this] { pFindCash(); });
        if (fEditing() && vRNAccountBank != 0) pRunPicker([this] { pAccountStock(); });
    });
    connect(BitBtn_SelectCash, &QToolButton::clicked, this,
            [this] { pRunPicker([this] { AclSelectCashExecute(); }); });

    Panel_Formal = new QWidget(entry);
    MyEdit_CodeFormal = fEdit(Panel_Formal, "MyEdit_CodeFormal");
    MyEdit_CodeFormal->setReadOnly(true);
    MyEdit_NameFormal = fEdit(Panel_Formal, "MyEdit_NameFormal");
    MyEdit_NameFormal->installEventFilter(this);
    BitBtn_SelectFormal = fPickerButton("BitBtn_SelectFormal", Panel_Formal);
    auto *formal = new QHBoxLayout(Panel_Formal);
    formal->setContentsMargins(0, 0, 0, 0);
    Label_Formal = new QLabel(Panel_Formal);
    formal->addWidget(Label_Formal);
    formal->addWidget(MyEdit_CodeFormal);
    formal->addWidget(MyEdit_NameFormal, 1);
    formal->addWidget(BitBtn_SelectFormal);
    connect(BitBtn_SelectFormal, &QToolButton::clicked, this,
            [this] { pRunPicker([this] { AclSelectFormalExecute(); }); });
    connect(MyEdit_CodeFormal, &QLineEdit::editingFinished, this,
            [this] { pRunPicker([this] { pFindFormal(); }); });

    GroupBox_Kind = new QGroupBox(entry);
    GroupBox_Kind->setObjectName(QStringLiteral("GroupBox_Kind"));
    new QHBoxLayout(GroupBox_Kind);
    vWays = new QButtonGroup(this);
    connect(vWays, &QButtonGroup::idClicked, this, [this] {
        pRunPicker([this] {
            pSetFormal(0);
            pManageChoice();
        });
    });
    GroupBox_Kind1 = new QGroupBox(entry);
    GroupBox_Kind1->setObjectName(QStringLiteral("GroupBox_Kind1"));
    new QHBoxLayout(GroupBox_Kind1);
    vOutcomes = new QButtonGroup(this);
    connect(vOutcomes, &QButtonGroup::idClicked, this, [this] {
        pRunPicker([this] {
            // A bank advice's rows follow its kind while they hold nothing; a revaluation's name no party.
            if (vKind.bankAdvice && fEditing()) {
                ADO_Exportation.checkBrowseMode();
                const QScopedValueRollback<bool> completing(vCompleting, true);
                for (int row = 1; row <= ADO_Exportation.recordCount(); ++row) {
                    ADO_Exportation.setRecNo(row);
                    if (fRevaluation()) pSetRowFormal(0, 0);
                    ADO_Exportation.edit();
                    ADO_Exportation.setValue(QStringLiteral("DIndexKind1"), fRevaluation() ? 4 : 0);
                    ADO_Exportation.post();
                }
                MyDBGrid_Exportation->SetSelectedIndex(0);
            }
            pManageChoice();
        });
    });

    Panel_Account = new QWidget(entry);
    MyEdit_CodeAccount = fEdit(Panel_Account, "MyEdit_CodeAccount", true);
    MyEdit_NameAccount = fEdit(Panel_Account, "MyEdit_NameAccount", true);
    BitBtn_SelectAccount = fPickerButton("BitBtn_SelectAccount", Panel_Account);
    auto *account = new QHBoxLayout(Panel_Account);
    account->setContentsMargins(0, 0, 0, 0);
    account->addWidget(new QLabel(QStringLiteral("حـسـاب بـانـکي :"), Panel_Account));
    account->addWidget(MyEdit_CodeAccount);
    account->addWidget(MyEdit_NameAccount, 1);
    account->addWidget(BitBtn_SelectAccount);
    Label_AccountStock = new QLabel(Panel_Account);
    MyEdit_AccountStock = fEdit(Panel_Account, "MyEdit_AccountStock", true);
    MyEdit_AccountStock->setLayoutDirection(Qt::LeftToRight);
    account->addWidget(Label_AccountStock);
    account->addWidget(MyEdit_AccountStock);
    connect(BitBtn_SelectAccount, &QToolButton::clicked, this,
            [this] { pRunPicker([this] { AclSelectAccountExecute(); }); });
    Panel_Guarantee = new QWidget(entry);
    MyEdit_GuaranteeDate = fEdit(Panel_Guarantee, "MyEdit_GuaranteeDate");
    MyEdit_GuaranteeDate->SetEditMode(edShamsiDate);
    MyEdit_Guarantee = fEdit(Panel_Guarantee, "MyEdit_Guarantee");
    MyEdit_Guarantee->SetEditMode(edDigit);
    MyEdit_Guarantee->SetUseSaparator(true);
    auto *guarantee = new QHBoxLayout(Panel_Guarantee);
    guarantee->setContentsMargins(0, 0, 0, 0);
    guarantee->addWidget(new QLabel(QStringLiteral("تـــاريـــخ تعهد :"), Panel_Guarantee));
    guarantee->addWidget(MyEdit_GuaranteeDate);
    guarantee->addWidget(new QLabel(QStringLiteral("مبلغ تعهد :"), Panel_Guarantee));
    guarantee->addWidget(MyEdit_Guarantee);
    guarantee->addStretch();
    checkBox_Converstion = new QCheckBox(QStringLiteral("تسعير ارز"), GroupBox_Kind);
    checkBox_Converstion->setObjectName(QStringLiteral("checkBox_Converstion"));
    GroupBox_Kind->layout()->addWidget(checkBox_Converstion);
    connect(checkBox_Converstion, &QCheckBox::clicked, this,
            [this](bool checked) { pSetRevaluation(checked); });

    RadioGroup_Base = new QGroupBox(QStringLiteral(" نوع سند مبنا "), entry);
    RadioGroup_Base->setObjectName(QStringLiteral("RadioGroup_Base"));
    auto *bases = new QHBoxLayout(RadioGroup_Base);
    vBases = new QButtonGroup(this);
    for (const auto &[id, caption] :
         {std::pair{1, QStringLiteral("بدون مبنا")}, std::pair{2, QStringLiteral("درخواست های پرداخت")}}) {
        auto *button = new QRadioButton(caption, RadioGroup_Base);
        bases->addWidget(button);
        vBases->addButton(button, id);
    }
    vBases->button(1)->setChecked(true);
    connect(vBases, &QButtonGroup::idClicked, this, [this] { pManageLock(); });
    GroupBox_Remain = new QGroupBox(QStringLiteral("موجودی صندوق"), entry);
    GroupBox_Remain->setObjectName(QStringLiteral("GroupBox_Remain"));
    MyDBGrid_Remain = new TMyDBGrid(GroupBox_Remain);
    MyDBGrid_Remain->setObjectName(QStringLiteral("MyDBGrid_Remain"));
    MyDBGrid_Remain->SetReadOnly(true);
    for (const auto &[field, title] :
         {std::pair{"NameValuta", QStringLiteral("نوع ارز")}, std::pair{"Stock", QStringLiteral("موجودي")}}) {
        TColumn *column = MyDBGrid_Remain->Columns().Add();
        column->SetFieldName(QLatin1String(field));
        column->Title().SetCaption(title);
    }
    (new QVBoxLayout(GroupBox_Remain))->addWidget(MyDBGrid_Remain);
    // The balances take the height the header's rows need, so that the rows' grid keeps the rest.
    GroupBox_Remain->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
    MyDBGrid_Remain->SetDataSource(&ADO_Remain);

    StaticText_DocumentState = new QLabel(entry);
    StaticText_DocumentState->setObjectName(QStringLiteral("StaticText_DocumentState"));
    StaticText_Issuant = new QLabel(entry);
    StaticText_Issuant->setObjectName(QStringLiteral("StaticText_Issuant"));
    StaticText_Cashier = new QLabel(entry);
    StaticText_Cashier->setObjectName(QStringLiteral("StaticText_Cashier"));
    Label_Rase = new QLabel(QStringLiteral("راس چکهای دریافتی :"), entry);
    Label_Rase->setObjectName(QStringLiteral("Label_Rase"));
    Label_Rase->setCursor(Qt::PointingHandCursor);
    Label_Rase->installEventFilter(this);
    MyEdit_Rase = fEdit(entry, "MyEdit_Rase", true);

    auto *header = new QGridLayout;
    header->addWidget(new QLabel(QStringLiteral("شماره عطف :"), entry), 0, 0);
    header->addWidget(MyEdit_AdvertNo, 0, 1);
    header->addWidget(new QLabel(QStringLiteral("شـمـاره رسـيــد :"), entry), 0, 2);
    header->addWidget(MyEdit_DocumentNo, 0, 3);
    header->addWidget(new QLabel(QStringLiteral("تـــاريـــخ رسـيـد :"), entry), 0, 4);
    header->addWidget(MyEdit_DocumentDate, 0, 5);
    header->addWidget(Panel_Cash, 1, 0, 1, 6);
    header->addWidget(Panel_Formal, 2, 0, 1, 6);
    auto *choices = new QHBoxLayout;
    choices->addWidget(GroupBox_Kind, 2);
    choices->addWidget(GroupBox_Kind1, 1);
    choices->addWidget(RadioGroup_Base, 1);
    header->addLayout(choices, 3, 0, 1, 6);
    header->addWidget(Panel_Account, 4, 0, 1, 6);
    header->addWidget(Panel_Guarantee, 5, 0, 1, 6);
    header->addWidget(new QLabel(QStringLiteral("وضــعـيـت :"), entry), 0, 6);
    header->addWidget(StaticText_DocumentState, 0, 7);
    header->addWidget(new QLabel(QStringLiteral("صادر کننده :"), entry), 1, 6);
    header->addWidget(StaticText_Issuant, 1, 7);
    Label_Cashier = new QLabel(QStringLiteral("صندوقدار :"), entry);
    header->addWidget(Label_Cashier, 2, 6);
    header->addWidget(StaticText_Cashier, 2, 7);
    header->addWidget(GroupBox_Remain, 0, 8, 4, 1);
    header->setColumnStretch(7, 1);

    MyDBGrid_Exportation = new TMyDBGrid(entry);
    MyDBGrid_Exportation->setObjectName(QStringLiteral("MyDBGrid_Exportation"));
    MyEdit_SumRial = fEdit(entry, "MyEdit_SumRial", true);
    Panel_Rase = new QWidget(entry);
    auto *rase = new QHBoxLayout(Panel_Rase);
    rase->setContentsMargins(0, 0, 0, 0);
    Label_Rase->setParent(Panel_Rase);
    MyEdit_Rase->setParent(Panel_Rase);
    rase->addWidget(Label_Rase);
    rase->addWidget(MyEdit_Rase);
    rase->addWidget(new QLabel(QStringLiteral("روز"), Panel_Rase));
    Panel_BankStock = new QWidget(entry);
    MyEdit_NameAccountBank = fEdit(Panel_BankStock, "MyEdit_NameAccountBank", true);
    MyEdit_Stock = fEdit(Panel_BankStock, "MyEdit_Stock", true);
    MyEdit_Stock->setLayoutDirection(Qt::LeftToRight);
    CheckBox_ShowStock = new QCheckBox(QStringLiteral("نمایش موجودی بانک"), Panel_BankStock);
    CheckBox_ShowStock->setObjectName(QStringLiteral("CheckBox_ShowStock"));
    auto *bankStock = new QHBoxLayout(Panel_BankStock);
    bankStock->setContentsMargins(0, 0, 0, 0);
    bankStock->addWidget(new QLabel(QStringLiteral("عنوان حساب بانکي :"), Panel_BankStock));
    bankStock->addWidget(MyEdit_NameAccountBank, 1);
    bankStock->addWidget(new QLabel(QStringLiteral("موجودی:"), Panel_BankStock));
    bankStock->addWidget(MyEdit_Stock);
    bankStock->addWidget(CheckBox_ShowStock);
    connect(CheckBox_ShowStock, &QCheckBox::toggled, this, [this] { pRunPicker([this] { pBankStock(); }); });
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(Panel_BankStock, 2);
    bottom->addWidget(Panel_Rase);
    bottom->addStretch();
    bottom->addWidget(new QLabel(QStringLiteral("جمع ريالي :"), entry));
    bottom->addWidget(MyEdit_SumRial);
    Panel_Words = new QWidget(entry);
    MyEdit_WordsOfNumber = fEdit(Panel_Words, "MyEdit_WordsOfNumber", true);
    MyEdit_WordsOfNumbertot = fEdit(Panel_Words, "MyEdit_WordsOfNumbertot", true);
    auto *words = new QHBoxLayout(Panel_Words);
    words->setContentsMargins(0, 0, 0, 0);
    words->addWidget(new QLabel(QStringLiteral("مبلغ چک به حروف:"), Panel_Words));
    words->addWidget(MyEdit_WordsOfNumber, 1);
    words->addWidget(new QLabel(QStringLiteral("جمع کل به حروف:"), Panel_Words));
    words->addWidget(MyEdit_WordsOfNumbertot, 1);
    auto *entryLayout = new QVBoxLayout(entry);
    entryLayout->addLayout(header);
    entryLayout->addWidget(MyDBGrid_Exportation, 1);
    entryLayout->addLayout(bottom);
    entryLayout->addWidget(Panel_Words);

    MyDBGrid_ListDocument = new TMyDBGrid(list);
    MyDBGrid_ListDocument->setObjectName(QStringLiteral("MyDBGrid_ListDocument"));
    MyDBGrid_ListDocument->SetReadOnly(true);
    const std::pair<const char *, QString> listColumns[] = {
        {"AdvertNo", QStringLiteral("شماره عطف")},
        {"DocumentNo", QStringLiteral("شماره رسید")},
        {"DocumentDate", QStringLiteral("تاریخ")},
        {"NameCash", QStringLiteral("صندوق")},
        {"NameFormal", QStringLiteral("پرداخت کننده")},
        {"SumRial", QStringLiteral("جمع ريالي")},
        {"State", QStringLiteral("وضعیت")},
        {"AccAdvertNo", QStringLiteral("شماره سند حسابداری")},
        {"Issuant", QStringLiteral("صادر کننده")},
        {"NameCashier", QStringLiteral("صندوقدار")},
        {"Modifier", QStringLiteral("ویرایش کننده")}};
    for (const auto &[field, title] : listColumns)
        vListColumns << std::pair{QString::fromLatin1(field), title};
    Panel_DateRange = new QWidget(list);
    DatePicker_1 = fEdit(Panel_DateRange, "DatePicker_1");
    DatePicker_1->SetEditMode(edShamsiDate);
    DatePicker_2 = fEdit(Panel_DateRange, "DatePicker_2");
    DatePicker_2->SetEditMode(edShamsiDate);
    // A date box keeps to the width of a date.
    for (TMyEdit *picker : {DatePicker_1, DatePicker_2})
        picker->setMaximumWidth(picker->fontMetrics().horizontalAdvance(QStringLiteral("0000/00/00")) + 24);
    auto *dates = new QHBoxLayout(Panel_DateRange);
    dates->setContentsMargins(0, 0, 0, 0);
    dates->addWidget(new QLabel(QStringLiteral("از تاریخ:"), Panel_DateRange));
    dates->addWidget(DatePicker_1);
    dates->addWidget(new QLabel(QStringLiteral("تا تاریخ:"), Panel_DateRange));
    dates->addWidget(DatePicker_2);
    dates->addStretch();
    auto *listLayout = new QVBoxLayout(list);
    listLayout->addWidget(Panel_DateRange);
    listLayout->addWidget(MyDBGrid_ListDocument);

    AclInsert = fAddAction("AclInsert", QStringLiteral("درج سطر"), [this] { pAppendRow(); });
    AclDel = fAddAction("AclDel", QStringLiteral("حذف سطر"), [this] { pDeleteRow(); });
    AclShowList = fAddAction(
        "AclShowList", QStringLiteral("نمايش فرم انتخاب"),
        [this] { pRunPicker([this] { AclShowListExecute(); }); }, Qt::Key_F7);
    AclCopyRow = fAddAction(
        "AclCopyRow", QStringLiteral("کپی سطر"), [this] { AclCopyRowExecute(); }, Qt::Key_F5);
    AclCopyColumn = fAddAction(
        "AclCopyColumn", QStringLiteral("کپي کردن ستون بالا"), [this] { AclCopyColumnExecute(); },
        Qt::Key_F4);
    AclBaseInfo =
        fAddAction("AclBaseInfo", QStringLiteral("اطلاعات تکميلي"), [this] { AclBaseInfoExecute(); });
    AclAccounting =
        fAddAction("AclAccounting", QStringLiteral("صدور سند"), [this] { AclAccountingExecute(); });
    AclPrintPreview = fAddAction(
        "AclPrintPreview", QStringLiteral("پيش نمايش"), [this] { pPrint(2); },
        QKeySequence(Qt::CTRL | Qt::Key_P));
    AclPrintSetup = fAddAction("AclPrintSetup", QStringLiteral("طراحي"), [this] { pPrint(3); });
    AclAttach = fAddAction("AclAttach", QStringLiteral("ضمايم"), [this] { AclAttachExecute(); });
    AclAttach->setToolTip(QStringLiteral("نمايش ضمايم"));
    AclFilter = fAddAction("AclFilter", QStringLiteral("جستجوي پيشرفته"), [this] { AclFilterExecute(); });
    AclListCheque =
        fAddAction("AclListCheque", QStringLiteral("ليست چکها"), [this] { AclListChequeExecute(); });
    AclShowCheques =
        fAddAction("AclShowCheques", QStringLiteral("نمايش چک ها"), [this] { AclListChequeExecute(false); });
    AclExportTo = fAddAction("AclExportTo", QStringLiteral("خروجي به"), [this] { AclExportToExecute(); });
    AclImport = fAddAction("AclImport", QStringLiteral("ورود از اکسل"), [this] { AclImportExecute(); });
    AclPrintCheque =
        fAddAction("AclPrintCheque", QStringLiteral("   چاپ چک"), [this] { AclPrintChequeExecute(); });
    AclFilterDate = fAddAction("AclFilterDate", QStringLiteral("فیلتر تاریخ"), [this] {
        if (fEditing()) return;
        vListAsk.from = DatePicker_1->text();
        vListAsk.to = DatePicker_2->text();
        const SqlStatement list = fExrInstrumentList(vListAsk);
        ADO_Head.setSql(list.sql, list.values);
        pRunPicker([this] { pReopenList(); });
    });
    // Enter in either date reads the list for the dates.
    for (TMyEdit *picker : {DatePicker_1, DatePicker_2})
        connect(picker, &QLineEdit::returnPressed, AclFilterDate, &QAction::trigger);
    AclImportFromExcell = fAddAction("AclImportFromExcell", QStringLiteral("ورود اطلاعات از اکسل"), [this] {
        if (vKind.import && !fEditing()) pRunPicker([this] { vKind.import(*this); });
    });
    connect(AclPrinting, &QAction::triggered, this, [this] {
        if (vKind.directPrint) pPrint(1);
    });
    Form_BaseInfoCheque = new TForm_Exr_BaseInfoCheque(this);
    connect(MyDBGrid_Exportation, &TMyDBGrid::OnEditButtonClick, this,
            [this] { pRunPicker([this] { AclShowListExecute(); }); });

    // Two rows, so that every step's actions fit the screen; a kind's own actions end the first.
    ToolBar_Main = new QToolBar(this);
    ToolBar_Main->addActions({AclNew, AclEdit, AclOk, AclUndo, AclDelete, AclInsert, AclDel, AclCopyRow,
                              AclCopyColumn, AclBaseInfo, AclAccounting, AclAttach, AclListCheque,
                              AclShowCheques,
                              AclPrintCheque, AclImport, AclImportFromExcell});
    auto *toolBar2 = new QToolBar(this);
    toolBar2->addActions({AclPrinting, AclPrintPreview, AclPrintSetup, AclExportTo, AclFilter, AclFirst,
                          AclBack, AclNext, AclLast, AclExit});
    // A new document, or one left unsaved, starts its payment request picks afresh.
    connect(AclNew, &QAction::triggered, this, [this] { vPurposesOf = -1; });
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ToolBar_Main);
    layout->addWidget(toolBar2);
    layout->addWidget(PageControl);

    const SqlStatement rows = fExrInstrumentRows();
    ADO_Exportation.setSql(rows.sql, rows.values);
    connect(&ADO_Exportation, &DataSet::currentChanged, this, [this] {
        // The account shown is the one last looked up on the current row.
        if (!vCompleting) {
            MyEdit_NameAccountBank->clear();
            MyEdit_Stock->clear();
        }
        pApplyEditable();
        pSumRial();
    });
    connect(MyDBGrid_Exportation->itemDelegate(), &QAbstractItemDelegate::closeEditor, this,
            [this](QWidget *, QAbstractItemDelegate::EndEditHint hint) {
                pManageData(MyDBGrid_Exportation->SelectedIndex());
                if (hint == QAbstractItemDelegate::SubmitModelCache) pJumpNextColumn();
            });
    MyDBGrid_Exportation->installEventFilter(this);

    addEditControls({MyEdit_DocumentNo, MyEdit_DocumentDate, MyEdit_CodeCash, MyEdit_NameFormal,
                     MyEdit_GuaranteeDate, MyEdit_Guarantee, BitBtn_SelectCash, BitBtn_SelectFormal,
                     BitBtn_SelectAccount});
    addBrowseControls({MyDBGrid_ListDocument});
    vKeyFields = QStringList{QStringLiteral("RecNo")};
    setDocument(&ADO_Head, &ADO_Exportation, MyDBGrid_Exportation, QStringLiteral("RecNo"), QString());
    MyDBGrid_ListDocument->SetDataSource(&ADO_Head);
    connect(MyDBGrid_ListDocument, &QAbstractItemView::doubleClicked, this,
            [this] { PageControl->setCurrentIndex(0); });
    connect(AclOk, &QAction::enabledChanged, this, [this](bool) { pManageLock(); });
    connect(&ADO_Head, &DataSet::currentChanged, this, [this] { pManageLock(); });
    resize(1200, 700);
}

TForm_Exr_Instrument::~TForm_Exr_Instrument()
{
    pReleaseLock();
}

bool TForm_Exr_Instrument::pManageForm(const ExrInstrumentKind &kind)
{
    vKind = kind;
    // A kind without a template prints nothing.
    const bool prints = !kind.printTemplate.isEmpty() || !kind.listPrintTemplate.isEmpty();
    AclPrinting->setVisible(prints && kind.directPrint);
    AclPrintPreview->setVisible(prints);
    AclPrintSetup->setVisible(prints);
    AclPrintPreview->setToolTip(kind.directPrint ? AclPrintPreview->text() : QStringLiteral("چاپ"));
    qDeleteAll(vKindActions);
    vKindActions.clear();
    for (const auto &[caption, run] : kind.actions) {
        auto *action = new QAction(caption, this);
        connect(action, &QAction::triggered, this, [this, run = run] { run(*this); });
        ToolBar_Main->addAction(action);
        vKindActions << action;
    }
    setObjectName(kind.objectName);
    setWindowTitle(kind.caption);
    pSetRight(Verb::New, kind.rightNew);
    pSetRight(Verb::Edit, kind.rightNew + 1);
    pSetRight(Verb::Delete, kind.rightDelete ? kind.rightDelete : kind.rightNew + 2);
    AclAccounting->setVisible(
        !fAccessDenied(QString(), kind.rightArticles ? kind.rightArticles : kind.rightNew + 3));
    Panel_Guarantee->setVisible(kind.commitment);
    Panel_Formal->setVisible(kind.payer);
    Label_Formal->setText(kind.partyCaption);
    Label_NameCash->setText(kind.cashCaption);
    GroupBox_Kind->setTitle(kind.waysCaption);
    GroupBox_Kind->setVisible(!kind.ways.isEmpty());
    for (QAbstractButton *button : vWays->buttons())
        delete button;
    for (const ExrInstrumentWay &way : kind.ways) {
        auto *button = new QRadioButton(way.caption, GroupBox_Kind);
        GroupBox_Kind->layout()->addWidget(button);
        vWays->addButton(button, way.value);
    }
    GroupBox_Kind1->setTitle(kind.outcomesCaption);
    GroupBox_Kind1->setVisible(!kind.outcomes.isEmpty());
    for (QAbstractButton *button : vOutcomes->buttons())
        delete button;
    for (const ExrInstrumentWay &outcome : kind.outcomes) {
        auto *button = new QRadioButton(outcome.caption, GroupBox_Kind1);
        GroupBox_Kind1->layout()->addWidget(button);
        vOutcomes->addButton(button, outcome.value);
    }
    StaticText_Cashier->setVisible(!kind.boxKinds.isEmpty());
    Label_Cashier->setVisible(!kind.boxKinds.isEmpty());
    checkBox_Converstion->setVisible(kind.cashDocument);
    if (kind.cashDocument) {
        GroupBox_Kind->setTitle(QStringLiteral("نـــــوع"));
        GroupBox_Kind->setVisible(true);
    }
    GroupBox_Remain->setVisible(kind.cashDocument);
    Panel_BankStock->setVisible(kind.bankAdvice);
    Label_AccountStock->setText(kind.accountStockCaption);
    Label_AccountStock->setVisible(!kind.accountStockCaption.isEmpty());
    MyEdit_AccountStock->setVisible(!kind.accountStockCaption.isEmpty());
    Panel_Words->setVisible(kind.amountsInWords);
    AclExportTo->setVisible(kind.exports != ExrInstrumentKind::Export::None);
    RadioGroup_Base->setVisible(kind.requests);
    bool dated = false;
    for (const ExrInstrumentColumn &c : kind.columns)
        dated = dated || c.date;
    // The weighted due date belongs to instruments with due dates, the drawer details to cheques.
    Panel_Rase->setVisible((dated || !kind.raseCaption.isEmpty()) && !kind.noRase);
    Label_Rase->setText(!kind.raseCaption.isEmpty() ? kind.raseCaption
                        : kind.issued               ? QStringLiteral("راس چکهای صادره :")
                                                    : QStringLiteral("راس چکهای دریافتی :"));
    AclBaseInfo->setVisible((fColumn(QStringLiteral("Serial")) >= 0 && !kind.issued) || bool(kind.baseInfo));
    AclImport->setVisible(kind.importSheet.has_value());
    AclImportFromExcell->setVisible(bool(kind.import));
    AclPrintCheque->setVisible(kind.printLeaf);
    AclCopyColumn->setVisible(!kind.copyColumns.isEmpty());
    AclListCheque->setVisible(kind.chequeList != 0 && bool(kind.candidates));
    AclShowCheques->setVisible(AclListCheque->isVisible() && kind.chequesShown);
    AclAttach->setVisible(kind.attachments);
    AclAttach->setText(kind.attachCaption);
    Panel_DateRange->setVisible(kind.dateRange);
    vLineFields = SavedFields;
    TDBGridColumns &list = MyDBGrid_ListDocument->Columns();
    list.Clear();
    for (const auto &[field, title] : kind.listColumns.isEmpty() ? vListColumns : kind.listColumns) {
        // A step's documents name no cash box of their own.
        if (field == QLatin1String("NameCash") && kind.candidates) continue;
        TColumn *column = list.Add();
        column->SetFieldName(field);
        column->Title().SetCaption(title);
        for (const auto &[titled, caption] : kind.listTitles)
            if (field == titled) column->Title().SetCaption(caption);
    }
    for (const auto &[field, title] : kind.listExtra) {
        TColumn *column = list.Add();
        column->SetFieldName(field);
        column->Title().SetCaption(title);
    }
    TDBGridColumns &columns = MyDBGrid_Exportation->Columns();
    columns.Clear();
    for (const ExrInstrumentColumn &c : kind.columns) {
        TColumn *column = columns.Add();
        column->SetFieldName(c.field);
        column->Title().SetCaption(c.title);
        if (c.picker != ExrInstrumentColumn::Picker::None)
            column->SetButtonStyle(TColumnButtonStyle::cbsEllipsis);
        // Wide enough for the base's caption it takes.
        if (c.picker == ExrInstrumentColumn::Picker::Request) column->SetWidth(140);
        if (c.field == QLatin1String("Rial")) column->SetColor(Qt::red);
    }
    try {
        vBaseValuta = fExrBaseValuta();
        if (const std::optional<ExrValuta> valuta = fExrDefaultValuta()) {
            vRNValuta = valuta->recNo;
            vNameValuta = valuta->name;
            vCodeValuta = valuta->code;
        }
        // A kind read by dates starts on today's documents; the others list every date.
        DatePicker_1->setText(kind.dateRange ? Session.TodaySolar : Session.FiscalYearStart);
        DatePicker_2->setText(kind.dateRange ? Session.TodaySolar : Session.FiscalYearEnd);
        vListAsk.opening = kind.opening;
        vListAsk.documents = kind.documents.isEmpty() ? QList<int>{kind.IndexDocument} : kind.documents;
        vListAsk.users = fExrInstrumentIssuers();
        vListAsk.operation = kind.operation;
        vListAsk.dateRange = kind.dateRange;
        vListAsk.from = DatePicker_1->text();
        vListAsk.to = DatePicker_2->text();
        vListAsk.ownSearch = bool(kind.filterItems);
        vListAsk.searchJoins = kind.filterJoins;
        const SqlStatement list = fExrInstrumentList(vListAsk);
        ADO_Head.setSql(list.sql, list.values);
        ADO_Head.open();
        ADO_Head.last();
    } catch (const SqlError &error) {
        pMsgSqlError(error);
        return false;
    }
    // The window opens on the kind's latest document, its rows beside it.
    AclSearchExecute();
    return true;
}

void TForm_Exr_Instrument::AclExportToExecute()
{
    if (fEditing() || vKind.exports == ExrInstrumentKind::Export::None ||
        fAccessDenied(QStringLiteral("خروجی اکسل"), ReportRight::Excel))
        return;
    const bool list = PageControl->currentIndex() == 1 || vKind.exports == ExrInstrumentKind::Export::List;
    DataSet &data = list ? ADO_Head : ADO_Exportation;
    if (!data.isOpen() || data.isEmpty()) return;
    const QString given = list ? vKind.exportListTitle : vKind.exportDocumentTitle;
    const QString title = !given.isEmpty() ? given
                          : list           ? QStringLiteral("لیست ") + windowTitle()
                                           : windowTitle();
    TForm_Main_ExportTo form(this);
    form.AddFieldToLisBox(&data, list ? MyDBGrid_ListDocument : MyDBGrid_Exportation, title, title);
    fShowFormModal(form);
}

void TForm_Exr_Instrument::pReopenList()
{
    ADO_Head.close();
    ADO_Head.open();
    ADO_Head.last();
    AclSearchExecute();
}

int TForm_Exr_Instrument::fColumn(const QString &field) const
{
    for (int i = 0; i < vKind.columns.size(); ++i)
        if (vKind.columns[i].field.compare(field, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

void TForm_Exr_Instrument::AclSearchExecute()
{
    TDocumentFormBase::AclSearchExecute();
    pManageLock();
}

void TForm_Exr_Instrument::AclFetchExecute()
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
    vRNAccountBank_Formal = h.value(QStringLiteral("RNAccountBank_Formal")).toInt();
    vRNPartyValuta = QVariant();
    vRNGroupFormal = h.value(QStringLiteral("RNGroupFormal")).toInt();
    if (QAbstractButton *way = vWays->button(h.value(QStringLiteral("IndexKind")).toInt()))
        way->setChecked(true);
    if (QAbstractButton *outcome = vOutcomes->button(h.value(QStringLiteral("IndexKind1")).toInt()))
        outcome->setChecked(true);
    vRNAccountBank = h.value(QStringLiteral("RNAccountBank")).toInt();
    vRNGroupAccount = h.value(QStringLiteral("RNGroupFormal1")).toInt();
    MyEdit_CodeAccount->setText(h.asString(QStringLiteral("CodeAccount")));
    MyEdit_NameAccount->setText(h.asString(QStringLiteral("NameAccount")));
    pAccountStock();
    MyEdit_CodeFormal->setText(h.asString(QStringLiteral("CodeFormal2")));
    vCodeFormal = MyEdit_CodeFormal->text();
    MyEdit_NameFormal->setText(h.asString(QStringLiteral("NameFormal")));
    MyEdit_Rase->clear();
    MyEdit_GuaranteeDate->setText(h.asString(QStringLiteral("TransferDate")));
    MyEdit_Guarantee->setText(fWhole(fMoney(h.value(QStringLiteral("Guarantee")))));
    checkBox_Converstion->setChecked(h.value(QStringLiteral("IndexKind1")).toInt() == 4);
    vBases->button(h.value(QStringLiteral("IndexBase")).toInt() == 2 ? 2 : 1)->setChecked(true);
    pSumRial();
    pManageChoice();
    pRemain();
}

void TForm_Exr_Instrument::AclClearExecute()
{
    vRecNo = 0;
    for (TMyEdit *edit : {MyEdit_AdvertNo, MyEdit_DocumentNo, MyEdit_CodeCash, MyEdit_NameCash,
                          MyEdit_CodeFormal, MyEdit_NameFormal, MyEdit_CodeAccount, MyEdit_NameAccount,
                          MyEdit_Rase, MyEdit_SumRial, MyEdit_GuaranteeDate, MyEdit_Guarantee, MyEdit_AccountStock})
        edit->clear();
    vRNCash = vRNPersona = vRNCompany = vRNAccountBank_Formal = vRNGroupFormal = 0;
    vRNAccountBank = vRNGroupAccount = 0;
    vCodeFormal.clear();
    vRNPartyValuta = QVariant();
    if (!vKind.ways.isEmpty()) vWays->button(vKind.ways.first().value)->setChecked(true);
    if (!vKind.outcomes.isEmpty()) vOutcomes->button(vKind.outcomes.first().value)->setChecked(true);
    checkBox_Converstion->setChecked(false);
    vBases->button(1)->setChecked(true);
    MyEdit_DocumentDate->setText(Session.TodaySolar);
    StaticText_DocumentState->clear();
    StaticText_Issuant->setText(Session.UserLoginName);
    StaticText_Cashier->setText(Session.UserFullName);
    pManageChoice();
}

int TForm_Exr_Instrument::fIndexDocument() const
{
    return vKind.document ? vKind.document(vWays->checkedId(), vOutcomes->checkedId()) : vKind.IndexDocument;
}

void TForm_Exr_Instrument::pManageChoice()
{
    // A way may allow only some outcomes: the first of them is taken.
    QList<int> allowed;
    for (const ExrInstrumentWay &way : vKind.ways)
        if (way.value == vWays->checkedId()) allowed = way.outcomes;
    for (QAbstractButton *button : vOutcomes->buttons())
        button->setEnabled(allowed.isEmpty() || allowed.contains(vOutcomes->id(button)));
    if (!allowed.isEmpty() && !allowed.contains(vOutcomes->checkedId()))
        vOutcomes->button(allowed.first())->setChecked(true);
    const int document = fIndexDocument();
    Panel_Cash->setVisible(vKind.boxKinds.contains(document));
    Panel_Account->setVisible(vKind.accountKinds.contains(document));
    // Each kind has its own numbering.
    if (fEditing() && vNew) pDocumentNumberSetupInt(document, vAutoNumber, MyEdit_DocumentNo);
    pManageLock();
}

void TForm_Exr_Instrument::pManageLock()
{
    const bool editing = fEditing();
    // The list is closed while it is read again.
    const bool shown = !editing && vRecNo != 0 && ADO_Head.isOpen() && !ADO_Head.isEmpty();
    const int state = shown ? ADO_Head.value(QStringLiteral("IndexState")).toInt() : 0;
    const int issuer = shown ? ADO_Head.value(QStringLiteral("IssuantID")).toInt() : 0;
    const auto mayChange = [&](const char *action) {
        return issuer == Session.UserCode ||
               fGroupUserAccess(QString::number(issuer), QLatin1String(action), TreasurySystem);
    };
    AclEdit->setEnabled(shown && state == 1 && mayChange("Edit"));
    AclDelete->setEnabled(shown && state == 1 && mayChange("Delete"));
    AclAccounting->setEnabled(shown);
    AclAttach->setEnabled(shown);
    const bool listPrint =
        !editing && !vKind.listPrintTemplate.isEmpty() && ADO_Head.isOpen() && !ADO_Head.isEmpty();
    for (QAction *action : {AclPrinting, AclPrintPreview, AclPrintSetup})
        action->setEnabled((shown && !vKind.printTemplate.isEmpty()) || listPrint);
    if (!vKind.directPrint) AclPrinting->setEnabled(false);
    for (QAction *action : {AclInsert, AclDel, AclCopyRow, AclCopyColumn})
        action->setEnabled(editing);
    AclImport->setEnabled(vKind.importSheet && vKind.importSheet->browsing != editing);
    AclImportFromExcell->setEnabled(!editing);
    AclExportTo->setEnabled(!editing && AclExportTo->isVisible());
    AclFilterDate->setEnabled(!editing);
    // The header's cash box and payer stay once the document holds rows, and all of it while a later step
    // uses one of its cheques. A box not yet found stays open: the save needs one, and rows or a payer
    // entered first must not leave the document unsavable.
    const bool header = editing && !fLockBox() && !vHeaderFrozen;
    const bool box = header || (editing && !vHeaderFrozen && vRNCash == 0);
    // Typing stops once a payer is chosen, after the code being typed is done with.
    MyEdit_CodeCash->setReadOnly(
        !box || (vRNCash != 0 && (vRNPersona != 0 || vRNCompany != 0) && !MyEdit_CodeCash->hasFocus()));
    BitBtn_SelectCash->setEnabled(box);
    BitBtn_SelectAccount->setEnabled(header || (vKind.accountChangeAsks && editing && !vHeaderFrozen));
    BitBtn_SelectFormal->setEnabled(header && !checkBox_Converstion->isChecked());
    MyEdit_CodeFormal->setReadOnly(!BitBtn_SelectFormal->isEnabled());
    // The way is chosen before its party.
    GroupBox_Kind->setEnabled(header && !fPartyChosen());
    GroupBox_Kind1->setEnabled(header);
    RadioGroup_Base->setEnabled(header);
    const bool requests = fPaysRequests();
    for (QAction *action : vKindActions)
        if (vKind.requestActions.contains(action->text())) action->setVisible(requests);
    // The reference column picks the request a row pays only on a document based on requests.
    for (int i = 0; i < vKind.columns.size() && i < MyDBGrid_Exportation->Columns().Count(); ++i)
        if (vKind.columns[i].picker == ExrInstrumentColumn::Picker::Request) {
            TColumn *column = MyDBGrid_Exportation->Columns().Items(i);
            column->Title().SetCaption(requests ? QStringLiteral("درخواست های پرداخت")
                                                : vKind.columns[i].title);
            column->SetButtonStyle(requests ? TColumnButtonStyle::cbsEllipsis : TColumnButtonStyle::cbsNone);
        }
    // A stored cash document keeps its date: its box and rows were taken for that day.
    MyEdit_DocumentDate->setReadOnly(!editing || vHeaderFrozen || (vKind.cashDocument && !vNew));
    MyEdit_DocumentNo->setReadOnly(!editing || vAutoNumber);
    pApplyEditable();
}

bool TForm_Exr_Instrument::fLockBox() const
{
    return ADO_Exportation.isOpen() && (ADO_Exportation.recordCount() > 1 ||
                                        (!ADO_Exportation.isEmpty() &&
                                         (fOperationChosen(ADO_Exportation) ||
                                          !ADO_Exportation.value(QStringLiteral("Serial")).isNull() ||
                                          !ADO_Exportation.value(QStringLiteral("DRNAccountBank")).isNull() ||
                                          !fMoney(ADO_Exportation.value(QStringLiteral("Rial"))).isZero())));
}

bool TForm_Exr_Instrument::fPaysRequests() const
{
    return vKind.requests && vBases->checkedId() == 2 &&
           (vKind.requestWays.isEmpty() || vKind.requestWays.contains(vWays->checkedId()));
}

int TForm_Exr_Instrument::fPayeeCash() const
{
    return fPartyKinds().contains(11) ? vRNCash : 0;
}

void TForm_Exr_Instrument::pTakePayee(const DataSet &line)
{
    if (fPartyChosen()) return;
    for (const char *field : {"RNPersona", "RNCompany", "RNAccountBank", "RNCash"})
        if (const int recNo = line.value(QLatin1String(field)).toInt(); recNo != 0) {
            pSetFormal(recNo);
            return;
        }
}

bool TForm_Exr_Instrument::fPartyChosen() const
{
    return vRNPersona != 0 || vRNCompany != 0 || vRNAccountBank_Formal != 0 ||
           (fPartyKinds().contains(11) && vRNCash != 0);
}

QList<int> TForm_Exr_Instrument::fPartyKinds() const
{
    for (const ExrInstrumentWay &way : vKind.ways)
        if (way.value == vWays->checkedId()) return way.kinds;
    return vKind.partyKinds;
}

QSet<int> TForm_Exr_Instrument::fEditableColumns() const
{
    QSet<int> editable;
    if (!fEditing() || !ADO_Exportation.isOpen() || ADO_Exportation.isEmpty()) return editable;
    for (int i = 0; i < vKind.columns.size(); ++i)
        if (vKind.columns[i].editable(ADO_Exportation, fIndexDocument())) editable << i;
    return editable;
}

void TForm_Exr_Instrument::pApplyEditable()
{
    const QSet<int> editable = fEditableColumns();
    TDBGridColumns &columns = MyDBGrid_Exportation->Columns();
    for (int i = 0; i < columns.Count(); ++i)
        columns.Items(i)->SetReadOnly(!editable.contains(i));
}

void TForm_Exr_Instrument::pSumRial()
{
    Money sum;
    for (int row = 0; ADO_Exportation.isOpen() && row < ADO_Exportation.recordCount(); ++row)
        sum += fMoney(ADO_Exportation.valueAt(row, QStringLiteral("Rial")));
    MyEdit_SumRial->setText(fFormatNumber(sum));
    if (!vKind.amountsInWords) return;
    const bool row = ADO_Exportation.isOpen() && !ADO_Exportation.isEmpty();
    MyEdit_WordsOfNumber->setText(
        row ? fNumToWords(fMoney(ADO_Exportation.value(QStringLiteral("Rial"))).toString(),
                          QStringLiteral("Rial"))
            : QString());
    MyEdit_WordsOfNumbertot->setText(fNumToWords(sum.toString(), QStringLiteral("Rial")));
}

void TForm_Exr_Instrument::AclNewExecute()
{
    if (fVerbDenied(Verb::New) || fExrNoPersona()) return;
    pReleaseLock();
    vHeaderFrozen = false;
    TDocumentFormBase::AclNewExecute();
    if (!fEditing()) return;
    // Clearing sets up the kind's numbering in the fiscal year, read for each new document.
    AclClearExecute();
    PageControl->setCurrentIndex(0);
    pAppendRow();
    pManageLock();
    fSetFocus(vAutoNumber ? static_cast<QWidget *>(MyEdit_DocumentDate) : MyEdit_DocumentNo);
}

void TForm_Exr_Instrument::AclEditExecute()
{
    if (vRecNo == 0 || fVerbDenied(Verb::Edit) || fExrNoPersona()) return;
    if ((vKind.bankAdvice || !vKind.usedLater.isEmpty()) && fInUse()) return;
    // Another session editing the document holds its mark (the refusal names its user).
    if (fExrLockDocument(QStringLiteral("Edit"), vRecNo)) return;
    vLockedRecNo = vRecNo;
    vHeaderFrozen = fUsedLater();
    TDocumentFormBase::AclEditExecute();
    if (!fEditing()) return pReleaseLock();
    PageControl->setCurrentIndex(0);
    pManageLock();
}

void TForm_Exr_Instrument::AclUndoExecute()
{
    if (!fUndoConfirmed()) return;
    vPurposesOf = -1;
    TDocumentFormBase::AclUndoExecute();
    if (!fEditing()) pReleaseLock();
    // The lines are read again once the edit ends, after the header was shown: the total follows them.
    pSumRial();
}

void TForm_Exr_Instrument::AclOkExecute()
{
    vArticleMessage.clear();
    TDocumentFormBase::AclOkExecute();
    if (fEditing()) return;
    pReleaseLock();
    // A document saved with articles that cannot be posted stays confirmed: the user is told why.
    if (!vArticleMessage.isEmpty())
        pMsgError(QString(vArticleMessage).remove(QStringLiteral("{کد1}")) +
                  QStringLiteral("\nتا کامل شدن آرتیکل های آن در «صدور سند»، سند حسابداری آن صادر نمی شود."));
}

void TForm_Exr_Instrument::pReleaseLock()
{
    if (vLockedRecNo == 0) return;
    fExrLockDocument(QString(), vLockedRecNo);
    vLockedRecNo = 0;
}

void TForm_Exr_Instrument::closeEvent(QCloseEvent *event)
{
    TDocumentFormBase::closeEvent(event);
    if (event->isAccepted()) pReleaseLock();
}

QVariantMap TForm_Exr_Instrument::fHeaderValues()
{
    const auto key = [](int value) { return value == 0 ? QVariant() : QVariant(value); };
    QVariantMap values{
        {QStringLiteral("IndexDocument"), fIndexDocument()},
        {QStringLiteral("FiscalYear"), Session.FiscalYearStart},
        {QStringLiteral("DocumentNo"), vAutoNumber && vNew ? 0 : MyEdit_DocumentNo->MainValue().toInt()},
        {QStringLiteral("DocumentDate"), MyEdit_DocumentDate->text()},
        {QStringLiteral("RNCash"),
         key(Panel_Cash->isVisibleTo(this) || fPartyKinds().contains(11) ? vRNCash : 0)},
        {QStringLiteral("RNPersona"), key(vRNPersona)},
        {QStringLiteral("RNCompany"), key(vRNCompany)},
        {QStringLiteral("RNGroupFormal"), key(vRNGroupFormal)},
        {QStringLiteral("RNCashier"), key(Session.CashierNo)},
        {QStringLiteral("IndexBase"), vKind.requests ? vBases->checkedId() : 1},
        {QStringLiteral("IndexNow"), 1},
        {QStringLiteral("IndexState"), 1},
        {QStringLiteral("Accounting"), vKind.opening ? 0 : 1},
        {QStringLiteral("Established"), vKind.opening ? 1 : 0}};
    if (vKind.cashDocument) {
        values.insert(QStringLiteral("CodeCash"), MyEdit_CodeCash->text().trimmed());
        values.insert(QStringLiteral("IndexKind1"), checkBox_Converstion->isChecked() ? 4 : 0);
    }
    if (!vKind.ways.isEmpty()) values.insert(QStringLiteral("IndexKind"), vWays->checkedId());
    if (!vKind.ways.isEmpty() || vKind.partyKinds.contains(7))
        values.insert(QStringLiteral("RNAccountBank_Formal"), key(vRNAccountBank_Formal));
    if (!vKind.outcomes.isEmpty()) values.insert(QStringLiteral("IndexKind1"), vOutcomes->checkedId());
    if (vKind.operation >= 0) values.insert(QStringLiteral("IndexKind"), vKind.operation);
    if (vKind.commitment) {
        const QString date = MyEdit_GuaranteeDate->text();
        values.insert(QStringLiteral("Guarantee"), fMoney(MyEdit_Guarantee->MainValue()).toString());
        values.insert(QStringLiteral("TransferDate"),
                      fValidSolarDate(date) ? date : QStringLiteral("    /  /  "));
    }
    if (Panel_Account->isVisibleTo(this)) {
        values.insert(QStringLiteral("RNAccountBank"), key(vRNAccountBank));
        values.insert(QStringLiteral("RNGroupFormal1"), key(vRNGroupAccount));
    }
    return values;
}

bool TForm_Exr_Instrument::fErrorInsert()
{
    const QString word = QStringLiteral("شماره رسید");
    if (!vAutoNumber) {
        if (MyEdit_DocumentNo->MainValue().trimmed().isEmpty()) {
            pMsgEnter(word);
            fSetFocus(MyEdit_DocumentNo);
            return true;
        }
        // The save refuses it too; here the user is told which field before anything is sent.
        if (fExrDocumentNoTaken(fIndexDocument(), MyEdit_DocumentNo->MainValue().toInt(), vRecNo)) {
            pMsgDuplicate(word);
            fSetFocus(MyEdit_DocumentNo);
            return true;
        }
        if (fOutOfRange(MyEdit_DocumentNo, true, word)) return fSetFocus(MyEdit_DocumentNo), true;
    }
    const QString date = MyEdit_DocumentDate->text();
    if (!fValidSolarDate(date)) {
        pMsgInvalid(QStringLiteral("تاریخ"));
        fSetFocus(MyEdit_DocumentDate);
        return true;
    }
    // An opening document lies before the system's fiscal years (the server checks every year).
    if (!vKind.opening && (date < Session.FiscalYearStart || date > Session.FiscalYearEnd)) {
        pMsgError(QStringLiteral("تاريخ وارد شده در محدوده سال مالي نمي باشد."));
        fSetFocus(MyEdit_DocumentDate);
        return true;
    }
    if (Panel_Cash->isVisibleTo(this) && vRNCash == 0) {
        // A box of the company that the user does not keep on that date is named with where that is set.
        if (const std::optional<QString> box = fExrActiveCashName(MyEdit_CodeCash->text().trimmed()))
            pMsgError(
                QStringLiteral("صندوقدار صندوق «") + *box +
                QStringLiteral("» در این تاریخ شخص شما نیست.\nصندوقدار را در «تعریف صندوق» با «صندوق دار» "
                               "معرفی کنید."));
        else
            pMsgInvalid(QStringLiteral("صـــــــنـــــدوق"));
        fSetFocus(MyEdit_CodeCash);
        return true;
    }
    if (vKind.payer && !checkBox_Converstion->isChecked() && !fPartyChosen()) {
        pMsgInvalid(vKind.partyCaption.section(u':', 0, 0).trimmed());
        fSetFocus(MyEdit_NameFormal);
        return true;
    }
    if (vKind.commitment) {
        // A commitment of 0 typed allows no payment; one left empty sets no bound.
        const QString guarantee = MyEdit_Guarantee->MainValue().trimmed();
        if (fMoney(guarantee) > Money() && !fValidSolarDate(MyEdit_GuaranteeDate->text())) {
            pMsgInvalid(QStringLiteral("تاریخ تعهد"));
            fSetFocus(MyEdit_GuaranteeDate);
            return true;
        }
        pSumRial();
        if (!guarantee.isEmpty() && fMoney(MyEdit_SumRial->MainValue()) > fMoney(guarantee)) {
            pMsgError(QStringLiteral("مبلغ پرداختی به دیگران نمیتواند از مبلغ تعهد بیشتر باشد!!"));
            fSetFocus(MyEdit_Guarantee);
            return true;
        }
    }
    if (Panel_Account->isVisibleTo(this) && vRNAccountBank == 0) {
        pMsgInvalid(QStringLiteral("حـسـاب بـانـکي"));
        fSetFocus(BitBtn_SelectAccount);
        return true;
    }
    // A last row left empty by Enter is not a cheque.
    ADO_Exportation.checkBrowseMode();
    if (ADO_Exportation.recordCount() > 1) {
        ADO_Exportation.last();
        if (!fOperationChosen(ADO_Exportation) && ADO_Exportation.value(QStringLiteral("Serial")).isNull() &&
            fMoney(ADO_Exportation.value(QStringLiteral("Num"))).isZero())
            ADO_Exportation.deleteRecord();
    }
    if (vKind.refused && vKind.refused(*this)) return true;
    return false;
}

int TForm_Exr_Instrument::fDocumentKey() const
{
    // A new document just saved is shown by its key, though the form still counts the edit as new.
    return fEditing() && vNew ? 0 : vRecNo;
}

void TForm_Exr_Instrument::pSave()
{
    QVariantMap header = fHeaderValues();
    header.insert(QStringLiteral("RecNo"), vNew ? 0 : vRecNo);
    QList<QVariantMap> lines;
    for (int row = 0; row < ADO_Exportation.recordCount(); ++row) {
        QVariantMap line;
        for (const QString &field : SavedFields)
            line.insert(field, ADO_Exportation.valueAt(row, field));
        if (line.value(QStringLiteral("DRecNo")).isNull()) line.insert(QStringLiteral("DRecNo"), 0);
        line.insert(QStringLiteral("Series"), line.value(QStringLiteral("Series")).toString().trimmed());
        lines << line;
    }
    // The requests the rows pay, when the kind pays requests.
    std::optional<QList<int>> purposes;
    if (vKind.requests) {
        purposes = QList<int>();
        for (const QVariantMap &line : lines)
            if (line.value(QStringLiteral("AdvertIndex")).toInt() == 3990)
                purposes->append(line.value(QStringLiteral("AdvertRecNo")).toInt());
    }
    try {
        // The kind's own picks of requests, else the requests its rows name.
        const ExrDocumentNumbers saved =
            fExrSaveDocument(header, lines, std::nullopt, vKind.purposes ? vKind.purposes(*this) : purposes);
        vRecNo = saved.RecNo;
        vArticleMessage = saved.ArticleMessage;
        pSetSavedKey(saved.RecNo);
        if (vKind.saved) vKind.saved(*this);
    } catch (const ExrLineRefused &refused) {
        throw LineRefused{refused.Line, refused.text};
    }
}

bool TForm_Exr_Instrument::fUsedLater()
{
    if (vRecNo == 0) return false;
    // A bank advice is also the base of a later document as a whole.
    if (vKind.bankAdvice && fExrAdviceFollowed(vRecNo)) return true;
    return fExrInstrumentUsedLater(vRecNo);
}

bool TForm_Exr_Instrument::fInUse()
{
    if (!fUsedLater()) return false;
    pMsgError(vKind.bankAdvice                ? QStringLiteral("یکی از  ردیفها در عملیات بعدی استفاده شده است.")
              : !vKind.usedLater.isEmpty() ? vKind.usedLater
                                           : QStringLiteral("یکی از چکها در عملیات بعدی استفاده شده است."));
    return true;
}

void TForm_Exr_Instrument::pDelete()
{
    pExrDeleteDocument(vRecNo);
}


bool TForm_Exr_Instrument::eventFilter(QObject *watched, QEvent *event)
{
    // A cash document's or an other receipt's rows are entered once its box and its payer are chosen.
    if (watched == MyDBGrid_Exportation && event->type() == QEvent::FocusIn && fEditing() &&
        (vKind.cashDocument || vKind.commitment)) {
        const bool noBox = Panel_Cash->isVisibleTo(this) && vRNCash == 0;
        const bool noPayer = vKind.payer && !checkBox_Converstion->isChecked() && !fPartyChosen();
        if (noBox && fExrRefuseEntry(event, BitBtn_SelectCash, QStringLiteral("صندوق را مشخص کنید.")))
            return true;
        if (!noBox && noPayer &&
            fExrRefuseEntry(event, BitBtn_SelectFormal,
                            vKind.commitment
                                ? QStringLiteral("ابتدا پرداخت کننده را مشخص کنید.")
                                : vKind.partyCaption.chopped(1) + QStringLiteral(" را مشخص کنید.")))
            return true;
    }
    if (watched == MyDBGrid_Exportation && event->type() == QEvent::KeyPress && fEditing()) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            pJumpNextColumn();
            return true;
        }
    }
    if (watched == MyEdit_NameFormal && event->type() == QEvent::KeyPress && fEditing()) {
        // A key in the name opens the picker (a code is typed beside it); Backspace clears the party while
        // the rows hold nothing.
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) return false;
        if (!fLockBox() && BitBtn_SelectFormal->isEnabled()) {
            if (key->key() == Qt::Key_Backspace) {
                pRunPicker([this] { pSetFormal(0); });
            } else if (!key->text().isEmpty()) {
                pRunPicker([this] { AclSelectFormalExecute(); });
            }
        }
        return true;
    }
    if (watched == MyDBGrid_Exportation && event->type() == QEvent::FocusIn && fEditing()) {
        using Part = ExrInstrumentKind::HeaderPart;
        for (const auto &[part, message] : vKind.rowsNeed) {
            QWidget *panel = part == Part::Box       ? Panel_Cash
                             : part == Part::Account ? Panel_Account
                                                     : Panel_Formal;
            const bool empty = part == Part::Box       ? vRNCash == 0
                               : part == Part::Account ? vRNAccountBank == 0
                                                       : !fPartyChosen();
            if (!panel->isVisibleTo(this) || !empty) continue;
            // The focus moves to the button before the message, so closing it does not enter the grid again.
            (part == Part::Box       ? BitBtn_SelectCash
             : part == Part::Account ? BitBtn_SelectAccount
                                     : BitBtn_SelectFormal)
                ->setFocus();
            pMsgError(message);
            return true;
        }
    }
    if (watched == Label_Rase && event->type() == QEvent::MouseButtonRelease && !fEditing()) pRase();
    return TDocumentFormBase::eventFilter(watched, event);
}

void TForm_Exr_Instrument::pRunPicker(const std::function<void()> &picker)
{
    try {
        picker();
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
}

void TForm_Exr_Instrument::pFindCash()
{
    vRNCash = 0;
    MyEdit_NameCash->clear();
    const QString code = MyEdit_CodeCash->text().trimmed();
    if (code.isEmpty()) return;
    const QString date = MyEdit_DocumentDate->text();
    if (const std::optional<ExrCashBox> box = fExrKeptCash(code, date)) {
        vRNCash = box->recNo;
        MyEdit_NameCash->setText(box->name);
    }
    pCashChosen();
}

QString TForm_Exr_Instrument::fCashEmptyReason(const QString &date)
{
    QStringList notKept;
    for (const QString &box : fExrBoxesNotKept(date))
        notKept << QStringLiteral("«") + box + QStringLiteral("»");
    if (!notKept.isEmpty())
        return QStringLiteral("صندوقدار صندوق ") + notKept.join(QStringLiteral("، ")) +
               QStringLiteral(" در این تاریخ شخص شما نیست؛ صندوقدار را در «تعریف صندوق» با «صندوق دار» معرفی "
                              "کنید.");
    return QStringLiteral("صندوق فعالی که تا این تاریخ افتتاح شده باشد نیست؛ صندوق را در «خزانه» → «اطلاعات "
                          "پايه» → «تعريف صندوق» تعریف کنید.");
}

void TForm_Exr_Instrument::AclSelectCashExecute()
{
    if (!fEditing()) return;
    const QString date = MyEdit_DocumentDate->text();
    TForm_MultiList list(this);
    list.pPopupForm(QStringLiteral("Acc_DefineCash"));
    list.pSetEmptyReason(fCashEmptyReason(date));
    const SqlStatement boxes = fExrCashierBoxesFilter(date);
    list.FormInit(QStringLiteral("Tbl_Acc_DefineCash"), QStringLiteral("لیست صندوق ها"),
                  QStringLiteral("NameCash"), QStringLiteral("عنوان"), QStringLiteral("CodeCash"),
                  QStringLiteral("کد"), boxes.sql, boxes.values, false);
    fShowFormModal(list);
    const QList<int> chosen = list.fChosenRecNos();
    if (chosen.isEmpty()) return;
    list.ADO_MultiList->setRecNo(chosen.first());
    vRNCash = list.ADO_MultiList->value(QStringLiteral("RecNo")).toInt();
    MyEdit_CodeCash->setText(list.ADO_MultiList->asString(QStringLiteral("CodeCash")));
    MyEdit_NameCash->setText(list.ADO_MultiList->asString(QStringLiteral("NameCash")));
    pCashChosen();
}

void TForm_Exr_Instrument::pCashChosen()
{
    pRemain();
    if (!vKind.cashDocument || vRNCash == 0) return pManageLock();
    const std::optional<ExrValuta> valuta = fExrCashValuta(vRNCash);
    if (!valuta) return pManageLock();
    vRNValuta = valuta->recNo;
    vNameValuta = valuta->name;
    vCodeValuta = valuta->code;
    // The row being entered takes it while it holds nothing.
    if (fEditing() && !ADO_Exportation.isEmpty() &&
        fMoney(ADO_Exportation.value(QStringLiteral("Rial"))).isZero()) {
        pSetValuta(vRNValuta, vNameValuta, vCodeValuta);
        ADO_Exportation.post();
    }
    pManageLock();
}

void TForm_Exr_Instrument::pRemain()
{
    ADO_Remain.close();
    if (!vKind.cashDocument || vRNCash == 0 || !fValidSolarDate(MyEdit_DocumentDate->text())) return;
    const SqlStatement remain = fExrCashRemain(MyEdit_DocumentDate->text(), vRNCash);
    ADO_Remain.setSql(remain.sql, remain.values);
    try {
        ADO_Remain.open();
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
}

void TForm_Exr_Instrument::pSetRevaluation(bool revaluation)
{
    // Only a document without a party whose rows hold nothing changes its nature.
    if (!fEditing() || fLockBox() || vRNPersona != 0 || vRNCompany != 0) {
        checkBox_Converstion->setChecked(!revaluation);
        return;
    }
    checkBox_Converstion->setChecked(revaluation);
    ADO_Exportation.checkBrowseMode();
    for (int row = 1; row <= ADO_Exportation.recordCount(); ++row) {
        ADO_Exportation.setRecNo(row);
        ADO_Exportation.edit();
        ADO_Exportation.setValue(QStringLiteral("DIndexKind1"), revaluation ? 4 : 0);
        ADO_Exportation.post();
    }
    MyDBGrid_Exportation->SetSelectedIndex(0);
    pManageLock();
}

bool TForm_Exr_Instrument::fRevaluation() const
{
    return checkBox_Converstion->isChecked() || (vKind.bankAdvice && vOutcomes->checkedId() == 4);
}


void TForm_Exr_Instrument::AclSelectFormalExecute()
{
    if (!fEditing()) return;
    TForm_Acc_SelectFormal picker(this);
    SelectFormalFilter filter;
    filter.kinds = fPartyKinds();
    picker.pManageForm(QStringLiteral("View_Acc_ListFormal"), fFormalListCaption(), filter, false);
    fShowFormModal(picker);
    if (!picker.vCodeFormal.isEmpty()) pSetFormal(picker.vRNFormal.toInt());
}

QString TForm_Exr_Instrument::fFormalListCaption() const
{
    return fPartyKinds() == QList<int>{7} ? QStringLiteral("لیست تفضیلی ها")
                                          : QStringLiteral("لیست اشخاص و شرکت ها");
}

void TForm_Exr_Instrument::pFindFormal()
{
    const QString code = MyEdit_CodeFormal->text().trimmed();
    if (!fEditing() || MyEdit_CodeFormal->isReadOnly() || code == vCodeFormal) return;
    if (code.isEmpty()) return pSetFormal(0);
    // A typed code takes what the picker offers under it: an active account of the party's kinds.
    if (const int found = fExrPartyByCode(code, fPartyKinds())) return pSetFormal(found);
    pSetFormal(0);
    pMsgError(QStringLiteral("کدی برابر «%1» در «%2» یافت نشد.").arg(code, fFormalListCaption()));
    fSetFocus(MyEdit_CodeFormal);
}

void TForm_Exr_Instrument::pSetFormal(int recNo)
{
    vRNPersona = vRNCompany = vRNAccountBank_Formal = vRNGroupFormal = 0;
    // A cash box as the party (a cheque cashed into it) is the header's box.
    if (!Panel_Cash->isVisibleTo(this)) vRNCash = 0;
    vRNPartyValuta = QVariant();
    vCodeFormal.clear();
    MyEdit_CodeFormal->clear();
    MyEdit_NameFormal->clear();
    if (const std::optional<ExrParty> party = fExrInstrumentParty(recNo, fPartyKinds())) {
        const int state = party->state;
        (state == 2    ? vRNPersona
         : state == 3  ? vRNCompany
         : state == 11 ? vRNCash
                       : vRNAccountBank_Formal) = recNo;
        MyEdit_CodeFormal->setText(party->code);
        vCodeFormal = MyEdit_CodeFormal->text();
        MyEdit_NameFormal->setText(party->name);
        vRNGroupFormal = party->group;
        vRNPartyValuta = party->valuta;
    }
    pManageLock();
}

void TForm_Exr_Instrument::AclSelectAccountExecute()
{
    if (!fEditing() || !BitBtn_SelectAccount->isEnabled()) return;
    if (vKind.accountChangeAsks && fLockBox()) {
        if (fMsgYesNo(QStringLiteral("با تغییر حساب بانکی جزئیات رسید حذف خواهد شد.\r         آیا مایل به "
                                     "تغییر حساب بانکی هستید؟")) != mrYes)
            return;
        MyEdit_DocumentDate->setText(Session.TodaySolar);
        while (!ADO_Exportation.isEmpty()) {
            ADO_Exportation.first();
            ADO_Exportation.deleteRecord();
        }
        pAppendRow();
        pSumRial();
        pManageLock();
    }
    TForm_Acc_SelectFormal picker(this);
    SelectFormalFilter filter;
    filter.kinds = {7};
    picker.pManageForm(QStringLiteral("View_Acc_ListFormal"), QStringLiteral("لیست تفضیلی ها"), filter,
                       false);
    fShowFormModal(picker);
    if (!picker.vCodeFormal.isEmpty()) pSetAccount(picker.vRNFormal.toInt());
}

void TForm_Exr_Instrument::pSetAccount(int recNo)
{
    vRNAccountBank = vRNGroupAccount = 0;
    MyEdit_CodeAccount->clear();
    MyEdit_NameAccount->clear();
    if (const std::optional<ExrFormalNames> account = fExrFormalNames(recNo, 7)) {
        vRNAccountBank = recNo;
        MyEdit_CodeAccount->setText(account->code);
        MyEdit_NameAccount->setText(account->name);
        vRNGroupAccount = account->group.toInt();
    }
    pAccountStock();
}

void TForm_Exr_Instrument::pAccountStock()
{
    MyEdit_AccountStock->clear();
    if (vKind.accountStockCaption.isEmpty() || vRNAccountBank == 0 ||
        !fValidSolarDate(MyEdit_DocumentDate->text()))
        return;
    MyEdit_AccountStock->setText(fFormatNumber(fExrStockAccount(vRNAccountBank, MyEdit_DocumentDate->text())));
}

ExrCandidateContext TForm_Exr_Instrument::fCandidateContext() const
{
    return {MyEdit_DocumentDate->text(),
            vNew ? 0 : vRecNo,
            fIndexDocument(),
            vRNPersona + vRNCompany + vRNAccountBank_Formal,
            vRNPartyValuta,
            vRNAccountBank};
}


void TForm_Exr_Instrument::AclAttachExecute()
{
    if (!vKind.attachments || vRecNo == 0 || fEditing()) return;
    TForm_Main_AttachFile form(this);
    form.pManagerForm(QStringLiteral("Exr"), QStringLiteral("Tbl_AttachFileDocument"),
                      QStringLiteral("RefDocument"), vRecNo);
    fShowFormModal(form);
}

void TForm_Exr_Instrument::pSetListFilter(const FilterClause &clause)
{
    vListAsk.search = {clause.sql, clause.values};
    try {
        ADO_Head.close();
        const SqlStatement list = fExrInstrumentList(vListAsk);
        ADO_Head.setSql(list.sql, list.values);
        ADO_Head.open();
        ADO_Head.last();
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
    AclSearchExecute();
}

void TForm_Exr_Instrument::AclFilterExecute()
{
    if (fEditing()) return;
    TForm_Main_Filter filter(this);
    if (vKind.filterItems) {
        try {
            vKind.filterItems(filter);
        } catch (const SqlError &error) {
            return pMsgSqlError(error);
        }
        if (fShowFormModal(filter) == QDialog::Accepted) pSetListFilter(filter.fSQLTerm());
        return;
    }
    filter.pAddItemInt(QStringLiteral("T2.AdvertNo"), QStringLiteral("شماره عطف"));
    filter.pAddItemInt(QStringLiteral("T2.DocumentNo"), QStringLiteral("شماره سند"));
    filter.pAddItemDate(QStringLiteral("T2.DocumentDate"), QStringLiteral("تاریخ سند"));
    filter.pAddItemInt(QStringLiteral("T3.Serial"), QStringLiteral("شماره سریال چک"));
    filter.pAddItemStr(QStringLiteral("T3.Series"), QStringLiteral("سری چک"));
    filter.pAddItemDate(QStringLiteral("T3.Date"), QStringLiteral("تاریخ چک"));
    filter.pAddItemReal(QStringLiteral("T3.Num"), QStringLiteral("مبلغ / تعداد ارز"));
    filter.pAddItemStr(QStringLiteral("T2.Des"), QStringLiteral("شرح"));
    if (fShowFormModal(filter) != QDialog::Accepted) return;
    pSetListFilter(filter.fSQLTerm());
}


void TForm_Exr_Instrument::AclBaseInfoExecute()
{
    if (vKind.baseInfo) return vKind.baseInfo(*this);
    if (ADO_Exportation.isEmpty() || ADO_Exportation.value(QStringLiteral("Serial")).isNull()) return;
    ADO_Exportation.checkBrowseMode();
    Form_BaseInfoCheque->pMAnagerForm(fEditing(), &ADO_Exportation);
    fShowFormModal(*Form_BaseInfoCheque);
}

void TForm_Exr_Instrument::AclAccountingExecute()
{
    if (vRecNo == 0 || fEditing()) return;
    pExrEditArticles(this, &ADO_Head, vRecNo);
    AclSearchExecute();
}


void TForm_Exr_Instrument::AclImportExecute(const QString &path)
{
    if (!vKind.importSheet || fEditing() == vKind.importSheet->browsing) return;
    const ExrChequeSheet &layout = *vKind.importSheet;
    if (layout.browsing && fAccessDenied(QStringLiteral("ايجاد"), vKind.rightNew)) return;
    if (path.isEmpty()) pMsgInfo(layout.guide);
    XlsxWorkbook book;
    if (!fReadChosenWorkbook(this, QStringLiteral("ورود از اکسل"), path, book)) return;
    // Every cell is read as the text of its value; the server reads them as bound values.
    const XlsxSheet &sheet = book.sheets.first();
    QList<QVariantMap> rows;
    bool valid = false;
    for (int row = 3; row < sheet.rowCount(); ++row) {
        const auto filled = [&](int column) { return !fCellText(sheet, row, column).isEmpty(); };
        valid = valid || std::all_of(layout.needed.cbegin(), layout.needed.cend(), filled);
        if (!std::all_of(layout.last.cbegin(), layout.last.cend(), filled)) break;
        QVariantMap line{{QStringLiteral("Row"), row + 1}};
        for (int column = 0; column < layout.columns.size(); ++column) {
            const QString text = fCellText(sheet, row, column);
            if (!text.isEmpty()) line.insert(layout.columns[column], text);
        }
        rows << line;
    }
    if (!valid) {
        pMsgInfo(QStringLiteral("هیچ سطر معتبری وجود ندارد"));
        return;
    }
    QString report;
    try {
        TransactionScope transaction;
        report = fExrImportChequeDocuments(vKind.IndexDocument, rows, vKind.opening);
        if (report.isEmpty() ||
            fMsgYesNo(QStringLiteral("عملیات ثبت با خطاهایی همراه بوده! آیا اطلاعات ثبت شود؟")) == mrYes)
            transaction.commit();
    } catch (const SqlError &e) {
        pMsgSqlError(e);
        return;
    }
    if (report.isEmpty())
        Form_MyMsgDialog()->MyDialog(QStringLiteral("اطلاعات با موفقیت وارد سیستم شد"), {}, {},
                                     QString::number(Session.UserCode), QString::number(Session.CompanyCode),
                                     TypeAlarm::msgInformation, TypeBtn::BtnOk, false);
    else
        Form_MyMsgDialog()->MyDialog({}, QStringLiteral("عملیات ورود اطلاعات با خطاهایی همراه بوده است"),
                                     report, QString::number(Session.UserCode),
                                     QString::number(Session.CompanyCode), TypeAlarm::msgError,
                                     TypeBtn::BtnOk | TypeBtn::BtnMore, false);
    // The documents written show in the list; the document being entered is left.
    if (fEditing()) {
        TDocumentFormBase::AclUndoExecute();
        pReleaseLock();
    }
    ADO_Head.close();
    ADO_Head.open();
    ADO_Head.last();
    AclSearchExecute();
}

void TForm_Exr_Instrument::AclPrintChequeExecute()
{
    if (ADO_Exportation.isEmpty() || ADO_Exportation.value(QStringLiteral("Serial")).isNull()) return;
    ADO_Exportation.checkBrowseMode();
    const QString layout = fExrLeafLayout(ADO_Exportation.asString(QStringLiteral("Series")).trimmed(),
                                          ADO_Exportation.value(QStringLiteral("Serial")));
    if (layout.isEmpty()) {
        pMsgError(QStringLiteral("مسیر قالب چک مشخص نشده است."));
        return;
    }
    ExrChequeLeaf cheque;
    cheque.serial = ADO_Exportation.value(QStringLiteral("Serial")).toLongLong();
    cheque.series = ADO_Exportation.asString(QStringLiteral("Series"));
    cheque.date = ADO_Exportation.asString(QStringLiteral("Date"));
    cheque.num = fMoney(ADO_Exportation.value(QStringLiteral("Num")));
    cheque.rial = fMoney(ADO_Exportation.value(QStringLiteral("Rial")));
    cheque.valuta = ADO_Exportation.value(QStringLiteral("DRNValuta")).toInt();
    cheque.des = ADO_Exportation.asString(QStringLiteral("Des"));
    cheque.payee = MyEdit_NameFormal->text();
    cheque.kind = vWays->checkedId() < 0 ? 0 : vWays->checkedId();
    cheque.persona = vRNPersona;
    cheque.company = vRNCompany;
    cheque.accountFormal = vRNAccountBank_Formal;
    cheque.account = vRNAccountBank;
    cheque.layout = layout;
    TForm_Exr_PrintCheque dialog(this);
    dialog.FormInit(MyEdit_NameAccount->text(), cheque);
    fShowFormModal(dialog);
}

void TForm_Exr_Instrument::pRase()
{
    // Rials are whole numbers: the average is worked in whole numbers, its half going to the even neighbour.
    __extension__ using Wide = __int128;
    const QString receipt = MyEdit_DocumentDate->text();
    Wide weighted = 0;
    Wide sum = 0;
    for (int row = 0; row < ADO_Exportation.recordCount(); ++row) {
        const Wide rial = fWhole(fMoney(ADO_Exportation.valueAt(row, QStringLiteral("Rial")))).toLongLong();
        const int days =
            fDayCount(receipt, ADO_Exportation.valueAt(row, QStringLiteral("Date")).toString()) - 1;
        weighted += rial * days;
        sum += rial;
    }
    if (sum <= 0) return;
    Wide quotient = weighted / sum;
    Wide rest = weighted % sum;
    if (rest < 0) {
        quotient -= 1;
        rest += sum;
    }
    if (2 * rest > sum || (2 * rest == sum && quotient % 2 != 0)) quotient += 1;
    MyEdit_Rase->setText(QString::number(static_cast<qint64>(quotient)));
}

void TForm_Exr_Instrument::pPrint(int mode)
{
    if (fEditing()) return;
    // The list page prints the documents listed, where the kind has a list print.
    if (PageControl->currentIndex() == 1 && !vKind.listPrintTemplate.isEmpty()) {
        if (ADO_Head.isOpen() && !ADO_Head.isEmpty())
            pReportQuery(mode, vKind.listPrintTemplate, windowTitle(), ADO_Head);
        return;
    }
    if (vRecNo == 0 || vKind.printTemplate.isEmpty()) return;
    // The list's own row of the document, with the weighted due date last computed.
    DataSet header;
    const SqlStatement head = fExrInstrumentPrintHead(vListAsk, vRecNo, MyEdit_Rase->text());
    header.setSql(head.sql, head.values);
    DataSet rows;
    // A receipt's rows name the cheque's bank, a later step's its drawer.
    const SqlStatement lines =
        fExrInstrumentPrintRows(vRecNo, vKind.candidates || vKind.bankAdvice, MyEdit_Rase->text());
    rows.setSql(lines.sql, lines.values);
    header.open();
    rows.open();
    if (mode == 1)
        pReportPrintQueries(vKind.printTemplate, rows, header);
    else if (mode == 2)
        pReportPreviewQueries(vKind.printTemplate, rows, header);
    else
        pReportDesignQueries(vKind.printTemplate, windowTitle(), rows, header);
}

QVariantMap TForm_Exr_Instrument::fPrintValues() const
{
    QVariantList lines;
    for (int row = 0; ADO_Exportation.isOpen() && row < ADO_Exportation.recordCount(); ++row)
        lines << QVariantMap{
            {QStringLiteral("Serial"), ADO_Exportation.valueAt(row, QStringLiteral("Serial"))},
            {QStringLiteral("Series"), ADO_Exportation.valueAt(row, QStringLiteral("Series"))},
            {QStringLiteral("Date"), ADO_Exportation.valueAt(row, QStringLiteral("Date"))},
            {QStringLiteral("Rial"), ADO_Exportation.valueAt(row, QStringLiteral("Rial"))}};
    return {{QStringLiteral("MyEdit_DocumentNo"), MyEdit_DocumentNo->text()},
            {QStringLiteral("MyEdit_DocumentDate"), MyEdit_DocumentDate->text()},
            {QStringLiteral("MyEdit_NameFormal"), MyEdit_NameFormal->text()},
            {QStringLiteral("MyEdit_CodeFormal"), MyEdit_CodeFormal->text()},
            {QStringLiteral("StaticText_Cashier"), StaticText_Cashier->text()},
            {QStringLiteral("StaticText_Issuant"), StaticText_Issuant->text()},
            {QStringLiteral("MyEdit_SumRial"), MyEdit_SumRial->text()},
            {QStringLiteral("Lines"), lines}};
}
