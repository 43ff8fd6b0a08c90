#include "bank/Unit_Exr_BankVariance.h"

#include "bank/Unit_Exr_BankWindow.h"

#include "chart/Unit_Acc_SelectFormal.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MultiList.h"
#include "forms/Unit_MyMsgDialog.h"
#include "session/Unit_Main_PrintSetup.h"
#include "text/Money.h"
#include "text/Unit_Numbers.h"
#include "text/Unit_SolarDate.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
TMyDBGrid *fItemsGrid(const char *name, QWidget *parent, DataSet *items,
                      const QList<std::pair<const char *, QString>> &columns)
{
    auto *grid = new TMyDBGrid(parent);
    grid->setObjectName(QLatin1String(name));
    pExrBankColumns(grid, columns);
    grid->SetOptions(grid->Options() | dgRowSelect | dgMultiSelect);
    grid->SetDataSource(items);
    grid->SetReadOnly(true);
    return grid;
}

QComboBox *fShownItems(QWidget *parent)
{
    auto *box = new QComboBox(parent);
    box->addItems(
        {QStringLiteral("تمامي اقلام"), QStringLiteral("اقلام پاس شده"), QStringLiteral("اقلام باز")});
    return box;
}

QString fAmount(const QString &text)
{
    return fFormatThousands(Money::fromText(text.trimmed()).value_or(Money()));
}
} // namespace

TForm_Exr_BankVariance::TForm_Exr_BankVariance(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Exr_BankVariance"));
    setWindowTitle(QStringLiteral("تهيه مغايرت بانکي"));
    pSetRight(Verb::New, 346);
    pSetRight(Verb::Edit, 347);
    pSetRight(Verb::Delete, 348);
    vKeyFields = {QStringLiteral("RecNo")};

    PageControl = new QTabWidget(this);
    auto *entry = new QWidget(PageControl);
    auto *list = new QWidget(PageControl);
    PageControl->addTab(entry, QStringLiteral("صدور مغايرت"));
    PageControl->addTab(list, QStringLiteral("ليست مغايرتها"));

    MyEdit_DocumentNo = fExrBankEdit("MyEdit_DocumentNo", entry, false);
    MyEdit_DocumentNo->SetEditMode(edDigit);
    MyEdit_DocumentDate = fExrBankEdit("MyEdit_DocumentDate", entry, false);
    MyEdit_DocumentDate->SetEditMode(edShamsiDate);
    MyEdit_CodeAccount = fExrBankEdit("MyEdit_CodeAccount", entry, true);
    MyEdit_NameAccount = fExrBankEdit("MyEdit_NameAccount", entry, true);
    MyEdit_InvoiceNo = fExrBankEdit("MyEdit_InvoiceNo", entry, true);
    MyEdit_InvoiceDate = fExrBankEdit("MyEdit_InvoiceDate", entry, true);
    StaticText_Issuant = new QLabel(entry);
    auto *accountButton = fPickerButton("BitBtn_SelectAccount", entry);
    auto *invoiceButton = fPickerButton("BitBtn_SelectInvoice", entry);
    auto *method = new QGroupBox(QStringLiteral("روش پاس شدن اتوماتيک"), entry);
    CheckBox_Price = new QCheckBox(QStringLiteral("مبلغ"), method);
    CheckBox_Price->setChecked(true);
    CheckBox_Price->setEnabled(false);
    CheckBox_No = new QCheckBox(QStringLiteral("شماره"), method);
    CheckBox_No->setObjectName(QStringLiteral("CheckBox_No"));
    CheckBox_No->setChecked(true);
    auto *methodLayout = new QVBoxLayout(method);
    methodLayout->addWidget(CheckBox_Price);
    methodLayout->addWidget(CheckBox_No);

    auto *head = new QGridLayout;
    const auto place = [&](int r, int c, const QString &caption, QWidget *w) {
        head->addWidget(new QLabel(caption, entry), r, c);
        head->addWidget(w, r, c + 1);
    };
    place(0, 0, QStringLiteral("شماره مغايرت گيري :"), MyEdit_DocumentNo);
    place(0, 2, QStringLiteral("تاريخ مغايرت گيري :"), MyEdit_DocumentDate);
    place(0, 4, QStringLiteral("صادر کننده :"), StaticText_Issuant);
    place(1, 0, QStringLiteral("حسـاب بــانـکـي :"), MyEdit_CodeAccount);
    head->addWidget(MyEdit_NameAccount, 1, 2, 1, 2);
    head->addWidget(accountButton, 1, 4);
    place(2, 0, QStringLiteral("صـورت حــسـاب :"), MyEdit_InvoiceNo);
    head->addWidget(MyEdit_InvoiceDate, 2, 2);
    head->addWidget(invoiceButton, 2, 3);
    head->addWidget(method, 0, 6, 3, 1);

    MyDBGrid_Top = fItemsGrid("MyDBGrid_Top", entry, &ADO_Top,
                              {{"Relation", QStringLiteral("شماره ارتباط")},
                               {"Serial", QStringLiteral("شماره سند")},
                               {"Date", QStringLiteral("تاريخ سند")},
                               {"RDebtor", QStringLiteral("بدهکار")},
                               {"RCreditor", QStringLiteral("بستانکار")},
                               {"Des", QStringLiteral("شرح")}});
    MyDBGrid_Bottom = fItemsGrid("MyDBGrid_Bottom", entry, &ADO_Bottom,
                                 {{"Relation", QStringLiteral("شماره ارتباط")},
                                  {"Serial", QStringLiteral("شماره سند")},
                                  {"CodeMoein", QStringLiteral("ش رسيد/اعلاميه")},
                                  {"Date", QStringLiteral("ت رسيد/اعلاميه")},
                                  {"RDebtor", QStringLiteral("بدهکار")},
                                  {"RCreditor", QStringLiteral("بستانکار")},
                                  {"Des", QStringLiteral("نوع سند")}});
    ComboBox_Top = fShownItems(entry);
    ComboBox_Bottom = fShownItems(entry);
    Label_Balances = new QLabel(entry);
    Label_Balances->setObjectName(QStringLiteral("Label_Balances"));
    const auto side = [&](const QString &title, QComboBox *box, TMyDBGrid *grid) {
        auto *group = new QWidget(entry);
        auto *l = new QVBoxLayout(group);
        l->setContentsMargins(0, 0, 0, 0);
        auto *top = new QHBoxLayout;
        top->addWidget(new QLabel(title, group));
        top->addStretch();
        box->setMaximumWidth(160);
        top->addWidget(box);
        l->addLayout(top);
        l->addWidget(grid, 1);
        return group;
    };
    auto *entryLayout = new QVBoxLayout(entry);
    entryLayout->addLayout(head);
    entryLayout->addWidget(side(QStringLiteral("اقلام صورت حساب بانکي"), ComboBox_Top, MyDBGrid_Top), 1);
    entryLayout->addWidget(side(QStringLiteral("اقلام دفتر"), ComboBox_Bottom, MyDBGrid_Bottom), 1);
    entryLayout->addWidget(Label_Balances);

    MyDBGrid_HeadVariance = new TMyDBGrid(list);
    pExrBankColumns(MyDBGrid_HeadVariance, {{"DocumentNo", QStringLiteral("شماره مغايرت")},
                                            {"DocumentDate", QStringLiteral("تاريخ استقرار")},
                                            {"NameAccount", QStringLiteral("حساب بانکي")},
                                            {"InvoiceNo", QStringLiteral("صورت حساب")},
                                            {"InvoiceDate", QStringLiteral("تاريخ صورت حساب")},
                                            {"Issuant", QStringLiteral("صادر کننده")}});
    MyDBGrid_HeadVariance->SetDataSource(&ADO_HeadVariance);
    MyDBGrid_HeadVariance->SetReadOnly(true);
    (new QVBoxLayout(list))->addWidget(MyDBGrid_HeadVariance);
    connect(MyDBGrid_HeadVariance, &QAbstractItemView::doubleClicked, this,
            [this] { PageControl->setCurrentIndex(0); });

    AclSelectAccount =
        fAddAction("AclSelectAccount", QStringLiteral("حساب بانکی"), [this] { pSelectAccount(); });
    AclSelectInvoice =
        fAddAction("AclSelectInvoice", QStringLiteral("صورت حساب"), [this] { pSelectInvoice(); });
    AclReport = fAddAction("AclReport", QStringLiteral("ليست اقلام بانک و دفتر"), [this] {
        if (vRNAccountBank == 0) {
            pMsgError(QStringLiteral("حساب بانکی را مشخص کنید."));
            return;
        }
        if (vRNInvoice == 0) {
            pMsgInvalid(QStringLiteral("صورت حساب"));
            return;
        }
        if (MyEdit_InvoiceDate->text() != MyEdit_DocumentDate->text()) {
            pMsgError(QStringLiteral("تاریخ صورتحساب بانک  با تاریخ مغایرت گیری باید برابر باشد"));
            return;
        }
        pStep([this] {
            fExrVarianceFill(vNew ? 0 : vRecNo, vRNAccountBank, vRNInvoice, MyEdit_DocumentDate->text());
        });
    });
    AclAutoRelation = fAddAction("AclAutoRelation", QStringLiteral("پاس شدن اتوماتيک"),
                                 [this] { pStep([this] { fExrVarianceAuto(CheckBox_No->isChecked()); }); });
    AclBankBook = fAddAction("AclBankBook", QStringLiteral("پاس اقلام دفتر و بانک"), [this] {
        pStep([this] {
            fExrVarianceMatch(ExrMatchKind::BankBook, fChosen(MyDBGrid_Top, ADO_Top),
                              fChosen(MyDBGrid_Bottom, ADO_Bottom));
        });
    });
    AclBankBank = fAddAction("AclBankBank", QStringLiteral("پاس اقلام بانک با بانک"), [this] {
        pStep([this] { fExrVarianceMatch(ExrMatchKind::BankBank, fChosen(MyDBGrid_Top, ADO_Top), {}); });
    });
    AclBookBook = fAddAction("AclBookBook", QStringLiteral("پاس اقلام دفتر با دفتر"), [this] {
        pStep(
            [this] { fExrVarianceMatch(ExrMatchKind::BookBook, {}, fChosen(MyDBGrid_Bottom, ADO_Bottom)); });
    });
    const auto cancel = [this](DataSet &items, const QString &empty) {
        if (items.isEmpty()) {
            pMsgError(empty);
            return;
        }
        const int item = items.value(QStringLiteral("AutoNumber")).toInt();
        pStep([item] { pExrVarianceUnmatch(item); });
    };
    AclCancelBank = fAddAction("AclCancelBank", QStringLiteral("اصلاح قلم بانک"), [this, cancel] {
        cancel(ADO_Top, QStringLiteral("هیچ رکوردی در اقلام بانک وجود ندارد."));
    });
    AclCancelBook = fAddAction("AclCancelBook", QStringLiteral("اصلاح قلم دفتر"), [this, cancel] {
        cancel(ADO_Bottom, QStringLiteral("هیچ رکوردی در اقلام دفتر وجود ندارد."));
    });
    AclPrintPreview = fAddAction(
        "AclPrintPreview", QStringLiteral("نمايش"), [this] { pPrint(2); },
        QKeySequence(Qt::CTRL | Qt::Key_P));
    AclPrintSetup = fAddAction("AclPrintSetup", QStringLiteral("طراحي"), [this] { pPrint(3); });
    connect(accountButton, &QToolButton::clicked, AclSelectAccount, &QAction::trigger);
    connect(invoiceButton, &QToolButton::clicked, AclSelectInvoice, &QAction::trigger);
    for (QComboBox *box : {ComboBox_Top, ComboBox_Bottom})
        connect(box, &QComboBox::currentIndexChanged, this, [this] { pReadItems(); });

    auto *manual = new QMenu(this);
    manual->addActions({AclBankBook, AclBankBank, AclBookBook});
    auto *undo = new QMenu(this);
    undo->addActions({AclCancelBank, AclCancelBook});
    auto *toolBar = new QToolBar(this);
    toolBar->addActions({AclNew, AclEdit, AclOk, AclUndo, AclDelete, AclReport, AclAutoRelation});
    const auto menuButton = [&](const QString &caption, QMenu *menu) {
        auto *button = new QToolButton(toolBar);
        button->setText(caption);
        button->setMenu(menu);
        button->setPopupMode(QToolButton::InstantPopup);
        toolBar->addWidget(button);
        return button;
    };
    menuButton(QStringLiteral("پاس   شدن  دستي"), manual);
    menuButton(QStringLiteral("اصلاح پاس شده ها"), undo);
    toolBar->addActions(
        {AclPrinting, AclPrintPreview, AclPrintSetup, AclFirst, AclBack, AclNext, AclLast, AclExit});
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addWidget(PageControl);

    addEditControls({MyEdit_DocumentNo, MyEdit_DocumentDate, accountButton, invoiceButton, CheckBox_No});
    addBrowseControls({MyDBGrid_HeadVariance});
    setDataSet(&ADO_HeadVariance);
    resize(1100, 720);
}

void TForm_Exr_BankVariance::showEvent(QShowEvent *event)
{
    if (!ADO_HeadVariance.isOpen()) pReadList(0);
    TFormBase::showEvent(event);
}

void TForm_Exr_BankVariance::pReadList(int recNo)
{
    pExrReadBankList(ADO_HeadVariance, fExrVarianceListSql(), {Session.CompanyCode, Session.FiscalYearStart},
                     recNo);
    AclSearchExecute();
}

void TForm_Exr_BankVariance::AclSearchExecute()
{
    TFormBase::AclSearchExecute();
    pManageActions();
}

void TForm_Exr_BankVariance::pManageActions()
{
    const bool editing = fEditing();
    for (QAction *a : {AclSelectAccount, AclSelectInvoice, AclReport, AclAutoRelation, AclBankBook,
                       AclBankBank, AclBookBook, AclCancelBank, AclCancelBook})
        a->setEnabled(editing);
    PageControl->setTabEnabled(1, !editing);
}

void TForm_Exr_BankVariance::AclFetchExecute()
{
    const DataSet &h = ADO_HeadVariance;
    vRecNo = h.value(QStringLiteral("RecNo")).toInt();
    MyEdit_DocumentNo->setText(h.asString(QStringLiteral("DocumentNo")));
    MyEdit_DocumentDate->setText(h.asString(QStringLiteral("DocumentDate")));
    StaticText_Issuant->setText(h.asString(QStringLiteral("Issuant")));
    fSetAccount(h.value(QStringLiteral("RNAccountBank")).toInt());
    fSetInvoice(h.value(QStringLiteral("RNInvoice")).toInt());
    try {
        pExrVarianceLoad(vRecNo);
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
    pReadItems();
}

void TForm_Exr_BankVariance::AclClearExecute()
{
    vRecNo = vRNAccountBank = vRNInvoice = 0;
    for (TMyEdit *e :
         {MyEdit_DocumentNo, MyEdit_CodeAccount, MyEdit_NameAccount, MyEdit_InvoiceNo, MyEdit_InvoiceDate})
        e->clear();
    MyEdit_DocumentDate->setText(Session.TodaySolar);
    MyEdit_DocumentDate->setReadOnly(!fEditing());
    StaticText_Issuant->setText(Session.UserLoginName);
    try {
        pExrVarianceLoad(0);
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
    pReadItems();
}

void TForm_Exr_BankVariance::AclNewExecute()
{
    TFormBase::AclNewExecute();
    if (!fEditing()) return;
    AclClearExecute();
    pManageActions();
    PageControl->setCurrentIndex(0);
    fSetFocus(MyEdit_DocumentDate);
}

void TForm_Exr_BankVariance::AclEditExecute()
{
    if (vRecNo == 0) return;
    if (fLaterExists()) {
        pMsgError(QStringLiteral("بعد از این تاریخ مغایرت ثبت شده است."));
        return;
    }
    TFormBase::AclEditExecute();
    if (!fEditing()) return;
    pManageActions();
    PageControl->setCurrentIndex(0);
}

void TForm_Exr_BankVariance::AclUndoExecute()
{
    TFormBase::AclUndoExecute();
    if (ADO_HeadVariance.isEmpty()) AclClearExecute();
}

bool TForm_Exr_BankVariance::fLaterExists() const
{
    return fExrLaterVarianceExists(vRNAccountBank, vRecNo, MyEdit_DocumentDate->text());
}

bool TForm_Exr_BankVariance::fInUse()
{
    if (!fLaterExists()) return false;
    pMsgError(QStringLiteral("بعد از این تاریخ مغایرت ثبت شده است."));
    return true;
}

bool TForm_Exr_BankVariance::fSetAccount(int recNo)
{
    vRNAccountBank = 0;
    if (!fExrShowBankAccount(recNo, MyEdit_CodeAccount, MyEdit_NameAccount)) return false;
    vRNAccountBank = recNo;
    MyEdit_DocumentDate->setReadOnly(true);
    return true;
}

bool TForm_Exr_BankVariance::fSetInvoice(int recNo)
{
    vRNInvoice = 0;
    MyEdit_InvoiceNo->clear();
    MyEdit_InvoiceDate->clear();
    if (recNo == 0) return false;
    const QStringList invoice = fExrOpenInvoice(recNo, vRNAccountBank);
    if (invoice.isEmpty()) return false;
    vRNInvoice = recNo;
    MyEdit_InvoiceNo->setText(invoice.value(0));
    MyEdit_InvoiceDate->setText(invoice.value(1));
    return true;
}

void TForm_Exr_BankVariance::pSelectAccount()
{
    if (!fEditing()) return;
    TForm_Acc_SelectFormal picker(this);
    SelectFormalFilter filter;
    filter.kinds = {7};
    picker.pManageForm(QStringLiteral("View_Acc_ListFormal"), QStringLiteral("لیست حسابهای بانکی"), filter,
                       false);
    fShowFormModal(picker);
    if (picker.vCodeFormal.isEmpty()) return;
    fSetAccount(picker.vRNFormal.toInt());
    fSetInvoice(0);
}

void TForm_Exr_BankVariance::pSelectInvoice()
{
    if (!fEditing()) return;
    if (vRNAccountBank == 0) {
        pMsgError(QStringLiteral("حساب بانکی را مشخص کنید."));
        return;
    }
    // The account's opening statement and statements that no other reconciliation uses.
    TForm_MultiList list(this);
    list.ColumnClear();
    list.ColumnAdd(QStringLiteral("DocumentDate"), QStringLiteral("تاریخ صورت حساب"), QStringLiteral("120"),
                   QStringLiteral("Char"), QStringLiteral("edNone"), QStringLiteral("10"));
    list.ColumnAdd(QStringLiteral("DocumentNo"), QStringLiteral("شماره صورت حساب"), QStringLiteral("120"),
                   QStringLiteral("Int"), QStringLiteral("edNone"), QStringLiteral("10"));
    list.FormInit(QStringLiteral("Tbl_Exr_HeadInvoice"), QStringLiteral("لیست صورت حسابها"),
                  fExrFreeInvoicesFilter(), {vRNAccountBank, vNew ? 0 : vRecNo}, false, 0, 0, false);
    list.ConfigForm(300);
    if (list.exec() != QDialog::Accepted || list.fChosenRecNos().isEmpty()) return;
    list.ADO_MultiList->setRecNo(list.fChosenRecNos().first());
    fSetInvoice(list.ADO_MultiList->value(QStringLiteral("RecNo")).toInt());
}

void TForm_Exr_BankVariance::pStep(const std::function<void()> &step)
{
    try {
        step();
    } catch (const SqlError &error) {
        pMsgError(error.text);
    }
    pReadItems();
}

QList<int> TForm_Exr_BankVariance::fChosen(TMyDBGrid *grid, DataSet &items) const
{
    QList<int> chosen;
    for (int row : grid->SelectedRows())
        chosen << items.valueAt(row, QStringLiteral("AutoNumber")).toInt();
    if (chosen.isEmpty() && !items.isEmpty()) chosen << items.value(QStringLiteral("AutoNumber")).toInt();
    return chosen;
}

void TForm_Exr_BankVariance::pReadItems()
{
    const auto read = [](DataSet &items, int side, int shown) {
        const QVariant at =
            items.isOpen() && !items.isEmpty() ? items.value(QStringLiteral("AutoNumber")) : QVariant();
        items.close();
        const SqlStatement rows = fExrVarianceItems(side, shown);
        items.setSql(rows.sql, rows.values);
        items.open();
        if (at.isValid()) items.locate({QStringLiteral("AutoNumber")}, {at});
    };
    try {
        read(ADO_Top, 0, ComboBox_Top->currentIndex());
        read(ADO_Bottom, 1, ComboBox_Bottom->currentIndex());
        const ExrVarianceBalances b = fExrVarianceBalances();
        Label_Balances->setText(
            QStringLiteral(
                "مانده دفتر: %1    مانده بانک: %2    دفتر با اقلام باز بانک: %3    بانک با اقلام باز "
                "دفتر: %4")
                .arg(fAmount(b.DebrisBook), fAmount(b.DebrisBank), fAmount(b.RSum), fAmount(b.LSum)));
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
}

bool TForm_Exr_BankVariance::fErrorInsert()
{
    if (fExrBankDateRefused(MyEdit_DocumentDate)) return true;
    if (vRNAccountBank == 0) {
        pMsgInvalid(QStringLiteral("حسـاب بــانـکـي"));
    } else if (vRNInvoice == 0) {
        pMsgInvalid(QStringLiteral("صورت حساب"));
    } else if (fLaterExists()) {
        pMsgError(QStringLiteral("بعد از این تاریخ مغایرت ثبت شده است."));
    } else {
        return false;
    }
    return true;
}

void TForm_Exr_BankVariance::pSave()
{
    vRecNo = fExrSaveVariance(MyEdit_DocumentNo->text().toInt());
}

void TForm_Exr_BankVariance::pPrint(int mode)
{
    try {
        ADO_Print.close();
        const SqlStatement rows = fExrUnmatchedVarianceItems();
        ADO_Print.setSql(rows.sql, rows.values);
        ADO_Print.open();
    } catch (const SqlError &error) {
        pMsgSqlError(error);
        return;
    }
    pReportQuery(mode, QStringLiteral("Rep_Exr_BalanceVariance"), windowTitle(), ADO_Print);
}

QVariantMap TForm_Exr_BankVariance::fPrintValues() const
{
    QVariantMap values{{QStringLiteral("MyEdit_DocumentNo"), MyEdit_DocumentNo->text()},
                       {QStringLiteral("MyEdit_DocumentDate"), MyEdit_DocumentDate->text()},
                       {QStringLiteral("MyEdit_NameAccount"), MyEdit_NameAccount->text()},
                       {QStringLiteral("MyEdit_InvoiceNo"), MyEdit_InvoiceNo->text()},
                       {QStringLiteral("MyEdit_InvoiceDate"), MyEdit_InvoiceDate->text()},
                       {QStringLiteral("StaticText_Issuant"), StaticText_Issuant->text()}};
    try {
        const ExrVarianceBalances b = fExrVarianceBalances();
        for (const auto &[name, value] :
             {std::pair{"vDebrisBook", b.DebrisBook}, std::pair{"vDebrisBank", b.DebrisBank},
              std::pair{"vRSumTop", b.RSumTop}, std::pair{"vLSumTop", b.LSumTop},
              std::pair{"vRSumBottom", b.RSumBottom}, std::pair{"vLSumBottom", b.LSumBottom}})
            values.insert(QLatin1String(name), value);
    } catch (const SqlError &) {
    }
    return values;
}

void TForm_Exr_BankVariance::pDelete()
{
    pExrDeleteVariance(vRecNo);
}

void pRegisterBankVariance()
{
    Registry::pRegisterFormClass<TForm_Exr_BankVariance>("TForm_Exr_BankVariance");
}
