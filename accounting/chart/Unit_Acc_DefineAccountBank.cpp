#include "chart/Unit_Acc_DefineAccountBank.h"

#include "chart/Unit_Acc_AccessAccountBank.h"
#include "chart/Unit_Acc_DefineAccountBankData.h"
#include "chart/Unit_Acc_DefineCash.h"
#include "chart/Unit_Acc_DefineGroupFormal.h"
#include "chart/Unit_Acc_DefineValuta.h"
#include "chart/Unit_Acc_FormalKinds.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_ControlUsers.h"
#include "data/Unit_RecordVersion.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"
#include "forms/MyMsgDlg.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_ListPrint.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MultiList.h"
#include "session/Unit_Main_CheckGrid.h"
#include "text/Money.h"
#include "text/Unit_Numbers.h"
#include "text/Unit_SolarDate.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QRegularExpressionValidator>
#include <QToolBar>

namespace {
const QStringList &fInvoices()
{
    static const QStringList invoices{"ملي",
                                      "بنياد",
                                      "سپه",
                                      "تجارت",
                                      "ملت",
                                      "صادرات",
                                      "رفاه",
                                      "کشاورزي",
                                      "پارسيان",
                                      "اقتصاد نوين",
                                      "تجارت ايران و اروپا",
                                      "پاسارگاد",
                                      "پست بانك",
                                      "توسعه صادرات",
                                      "سامان",
                                      "سرمايه",
                                      "صنعت و معدن",
                                      "قرض الحسنه مهر ايران",
                                      "كارآفرين",
                                      "گردشگري",
                                      "مسكن",
                                      "شهر",
                                      "انصار",
                                      "سينا",
                                      "توسعه تعاون",
                                      "آینده",
                                      "دي",
                                      "موسسه مالي و اعتباري توسعه",
                                      "موسسه مالي و اعتباري شهر",
                                      "موسسه مالي و اعتباري قوامين",
                                      "موسسه مالي و اعتباري ثامن الائمه",
                                      "موسسه مالي و اعتباري مهر",
                                      "موسسه مالي عسكريه",
                                      "صندوق مهر رضا",
                                      "قرض الحسنه رسالت"};
    return invoices;
}

Money fEditAmount(const TMyEdit *edit)
{
    return Money::fromText(edit->MainValue().trimmed()).value_or(Money());
}

Decimal fEditRate(const TMyEdit *edit)
{
    return Decimal::fromText(edit->MainValue().trimmed()).value_or(Decimal());
}
} // namespace

TForm_Acc_DefineAccountBank::TForm_Acc_DefineAccountBank(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Acc_DefineAccountBank"));
    setWindowTitle(QStringLiteral("معرفي حسابهاي بانکي"));
    setLayoutDirection(Qt::RightToLeft);
    vKeyTable = QStringLiteral("View_Acc_ListFormal");
    vKeyFields = {QStringLiteral("RecNo")};
    pSetRight(Verb::New, 440);
    pSetRight(Verb::Edit, 441);
    pSetRight(Verb::Delete, 442);

    ADO_DefineAccountBank = new DataSet(this);
    DBLookupComboBox_ListBank = new QComboBox(this);
    for (const IdName &branch : fAccBankBranches())
        DBLookupComboBox_ListBank->addItem(branch.name, branch.key);
    CheckBox_BankArm = new QCheckBox(QStringLiteral("نام بانک و شعبه :"), this);
    CheckBox_BankArm->setChecked(true);

    MyEdit_CodeAccount = new TMyEdit(this);
    MyEdit_CodeAccount->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), MyEdit_CodeAccount));
    if (fKind(7).codeLength() > 0) MyEdit_CodeAccount->setMaxLength(fKind(7).codeLength());
    MyEdit_NumberAccount = new TMyEdit(this);
    MyEdit_NumberAccount->setMaxLength(50);
    ComboBox_TypeAccount = new QComboBox(this);
    ComboBox_TypeAccount->addItems(fAccBankAccountTypes());
    MyEdit_TermRemoval = new TMyEdit(this);
    MyEdit_TermRemoval->setMaxLength(100);
    MyEdit_DateOpen = new TMyEdit(this);
    MyEdit_DateVariance = new TMyEdit(this);
    for (TMyEdit *edit : {MyEdit_DateOpen, MyEdit_DateVariance}) {
        edit->SetEditMode(edShamsiDate);
        edit->setMaxLength(10);
    }
    MyEdit_NameValuta = new TMyEdit(this);
    MyEdit_NameValuta->setReadOnly(true);
    MyEdit_Num = new TMyEdit(this);
    MyEdit_Num->SetEditMode(edReal);
    MyEdit_Num->setMaxLength(20);
    MyEdit_RateValuta = new TMyEdit(this);
    MyEdit_RateValuta->SetEditMode(edReal);
    MyEdit_RateValuta->setMaxLength(9);
    MyEdit_Rial = new TMyEdit(this);
    MyEdit_Rial->setReadOnly(true);
    ComboBox_IndexInvoice = new QComboBox(this);
    ComboBox_IndexInvoice->addItems(fInvoices());
    MyEdit_NameGroup = new TMyEdit(this);
    MyEdit_NameGroup->setReadOnly(true);
    CheckBox_Active = new QCheckBox(QStringLiteral("فعال"), this);
    CheckBox_AttachedPos = new QCheckBox(QStringLiteral("متصل به پوز"), this);

    AclSelectValuta =
        fAddAction("AclSelectValuta", QStringLiteral("لیست ارزها"), [this] { AclSelectValutaExecute(); });
    AclSelectGroupFormal = fAddAction("AclSelectGroupFormal", QStringLiteral("گروه تفضیلی"),
                                      [this] { AclSelectGroupFormalExecute(); });
    AclAccessAccountBank = fAddAction("AclAccessAccountBank", QStringLiteral("دسترسی حساب بانکی"),
                                      [this] { AclAccessAccountBankExecute(); });

    MyDBGrid_ListAccountBank = fListGrid(ADO_DefineAccountBank,
                                         {{QStringLiteral("NameBank"), QStringLiteral("نام بانک")},
                                          {QStringLiteral("NameArm"), QStringLiteral("نام شعبه بانک")},
                                          {QStringLiteral("CodeAccount"), QStringLiteral("حساب تفصيلي")},
                                          {QStringLiteral("Account"), QStringLiteral("نوع حساب")},
                                          {QStringLiteral("NumberAccount"), QStringLiteral("شماره حساب")},
                                          {QStringLiteral("NameValuta"), QStringLiteral("نوع ارز")},
                                          {QStringLiteral("SActive"), QStringLiteral("وضعيت")}},
                                         this);

    auto *toolBar = new QToolBar(this);
    toolBar->addActions({AclNew, AclEdit, AclDelete, AclOk, AclUndo, AclSelectGroupFormal,
                         AclAccessAccountBank, AclFirst, AclBack, AclNext, AclLast, AclExit});
    toolBar->addActions(fListPrintActions(
        this, [] { return fLatinTemplate(QStringLiteral("Rep_Acc_DefineAccountBank")); },
        ADO_DefineAccountBank, AclPrinting));
    auto *branchRow = new QHBoxLayout;
    branchRow->addWidget(CheckBox_BankArm);
    branchRow->addWidget(DBLookupComboBox_ListBank, 1);
    QHBoxLayout *valutaRow = fPickerRow(this, MyEdit_NameValuta, AclSelectValuta);
    auto *flags = new QHBoxLayout;
    flags->addWidget(CheckBox_Active);
    flags->addWidget(CheckBox_AttachedPos);
    auto *right = new QFormLayout;
    right->addRow(QStringLiteral("کد تفضيلي :"), MyEdit_CodeAccount);
    right->addRow(QStringLiteral("شماره حساب بانکي :"), MyEdit_NumberAccount);
    right->addRow(QStringLiteral("نوع حساب :"), ComboBox_TypeAccount);
    right->addRow(QStringLiteral("شرايط برداشت :"), MyEdit_TermRemoval);
    right->addRow(QStringLiteral("تاريخ افتتاح حساب :"), MyEdit_DateOpen);
    right->addRow(QStringLiteral("تاريخ استقرار مغايرت بانکي :"), MyEdit_DateVariance);
    auto *left = new QFormLayout;
    left->addRow(QStringLiteral("نوع ارز :"), valutaRow);
    left->addRow(QStringLiteral(" مبلغ/تعداد ارز :"), MyEdit_Num);
    left->addRow(QStringLiteral("نرخ ارز :"), MyEdit_RateValuta);
    left->addRow(QStringLiteral("مبلغ ريالي :"), MyEdit_Rial);
    left->addRow(QStringLiteral("نوع صورتحساب :"), ComboBox_IndexInvoice);
    left->addRow(QStringLiteral("گروه حسابهاي بانکي :"), MyEdit_NameGroup);
    left->addRow(QString(), flags);
    auto *fields = new QHBoxLayout;
    fields->addLayout(right);
    fields->addLayout(left);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addLayout(branchRow);
    layout->addLayout(fields);
    layout->addWidget(MyDBGrid_ListAccountBank);

    vFields.bindText(MyEdit_CodeAccount, QStringLiteral("CodeAccount"));
    vFields.bindText(MyEdit_NumberAccount, QStringLiteral("NumberAccount"));
    vFields.bindList(ComboBox_TypeAccount, QStringLiteral("TypeAccount"), 0, 0);
    vFields.bindText(MyEdit_TermRemoval, QStringLiteral("TermRemoval"));
    vFields.bindText(MyEdit_DateOpen, QStringLiteral("DateOpen"));
    vFields.bindText(MyEdit_DateVariance, QStringLiteral("DateVariance"));
    vFields.bindText(MyEdit_Num, QStringLiteral("Num"));
    vFields.bindText(MyEdit_RateValuta, QStringLiteral("RateValuta"));
    vFields.bindList(ComboBox_IndexInvoice, QStringLiteral("IndexInvoice"), 0, 0);
    vFields.bindSwitch(CheckBox_Active, QStringLiteral("Active"), true);
    vFields.bindSwitch(CheckBox_AttachedPos, QStringLiteral("AttachedPos"), false);
    addEditControls(vFields.fControls());
    addBrowseControls({MyDBGrid_ListAccountBank, DBLookupComboBox_ListBank, CheckBox_BankArm});
    connect(AclOk, &QAction::enabledChanged, AclSelectValuta, &QAction::setEnabled);
    AclSelectValuta->setEnabled(false);
    for (TMyEdit *edit : {MyEdit_Num, MyEdit_RateValuta})
        connect(edit, &QLineEdit::textEdited, this, [this] { pRial(); });
    connect(DBLookupComboBox_ListBank, &QComboBox::currentIndexChanged, this, [this] { pReadBranch(); });
    connect(CheckBox_BankArm, &QCheckBox::toggled, this, [this] { pReadBranch(); });
    pReadBranch();
    setDataSet(ADO_DefineAccountBank);
    resize(1000, 600);
}

TForm_Acc_DefineAccountBank::~TForm_Acc_DefineAccountBank()
{
    setDataSet(nullptr);
}

void TForm_Acc_DefineAccountBank::pReadBranch()
{
    const int refArm = CheckBox_BankArm->isChecked() ? DBLookupComboBox_ListBank->currentData().toInt() : 0;
    const SqlStatement rows = fAccBankAccountRows(refArm);
    ADO_DefineAccountBank->setSql(rows.sql, rows.values);
    ADO_DefineAccountBank->open();
    AclSearchExecute();
}

void TForm_Acc_DefineAccountBank::showEvent(QShowEvent *event)
{
    TFormBase::showEvent(event);
    CheckBox_Active->setVisible(!fAccessDenied(QString(), 443));
    fSetFocus(MyDBGrid_ListAccountBank);
}

void TForm_Acc_DefineAccountBank::AclSearchExecute()
{
    TFormBase::AclSearchExecute();
    const bool browse = !fEditing();
    AclAccessAccountBank->setEnabled(browse && !ADO_DefineAccountBank->isEmpty());
    AclSelectGroupFormal->setEnabled(browse);
    if (!Session.CompanyIsPrimary || DBLookupComboBox_ListBank->count() == 0) AclNew->setEnabled(false);
    if (!Session.CompanyIsPrimary) AclDelete->setEnabled(false);
}

void TForm_Acc_DefineAccountBank::AclFetchExecute()
{
    vRecNo = ADO_DefineAccountBank->value(QStringLiteral("RecNo")).toInt();
    vGroup = ADO_DefineAccountBank->value(QStringLiteral("RNGroupFormal")).toInt();
    TFormBase::AclFetchExecute();
    MyEdit_DateOpen->setText(fShownDate(MyEdit_DateOpen->text()));
    MyEdit_DateVariance->setText(fShownDate(MyEdit_DateVariance->text()));
    MyEdit_NameGroup->setText(ADO_DefineAccountBank->asString(QStringLiteral("NameGroup")));
    pChooseValuta(ADO_DefineAccountBank->value(QStringLiteral("RNValuta")).toInt(),
                  ADO_DefineAccountBank->asString(QStringLiteral("CodeValuta")),
                  ADO_DefineAccountBank->asString(QStringLiteral("NameValuta")));
    MyEdit_Rial->setText((Exact(fEditAmount(MyEdit_Num)) * Exact(fEditRate(MyEdit_RateValuta)))
                             .convert(Money::Decimals)
                             .toString());
}

void TForm_Acc_DefineAccountBank::AclClearExecute()
{
    vRecNo = 0;
    TFormBase::AclClearExecute();
    pChooseValuta(0, QString(), QString());
    MyEdit_Rial->clear();
}

void TForm_Acc_DefineAccountBank::pChooseValuta(int recNo, const QString &code, const QString &name)
{
    vRNValuta = recNo;
    vCodeValuta = code;
    MyEdit_NameValuta->setText(name);
    // The base currency is worth one rial.
    const bool base = recNo > 0 && code == fAccBaseValutaCode();
    if (base && fEditing()) MyEdit_RateValuta->setText(QStringLiteral("1"));
    MyEdit_RateValuta->setReadOnly(base || !fEditing());
    pRial();
}

void TForm_Acc_DefineAccountBank::pRial()
{
    if (!fEditing()) return;
    MyEdit_Rial->setText((Exact(fEditAmount(MyEdit_Num)) * Exact(fEditRate(MyEdit_RateValuta)))
                             .convert(Money::Decimals)
                             .toString());
}

QStringList TForm_Acc_DefineAccountBank::fUse(bool withNotes) const
{
    return vRecNo > 0 ? fFormalUse(fKind(7), vRecNo, withNotes) : QStringList();
}

void TForm_Acc_DefineAccountBank::AclNewExecute()
{
    if (!Session.CompanyIsPrimary || DBLookupComboBox_ListBank->count() == 0) return;
    const int group = vGroup;
    const QString groupName = MyEdit_NameGroup->text();
    TFormBase::AclNewExecute();
    if (!fEditing()) return;
    vLockBox = false;
    vGroup = group;
    MyEdit_NameGroup->setText(groupName);
    MyEdit_CodeAccount->setText(fProposedCode(fKind(7), vGroup));
    MyEdit_RateValuta->setReadOnly(false);
    fSetFocus(MyEdit_CodeAccount);
}

void TForm_Acc_DefineAccountBank::AclEditExecute()
{
    const bool lock = !fUse(false).isEmpty();
    TFormBase::AclEditExecute();
    if (!fEditing()) return;
    vLockBox = lock;
    MyEdit_CodeAccount->setReadOnly(vLockBox);
    pChooseValuta(vRNValuta, vCodeValuta, MyEdit_NameValuta->text());
    fSetFocus(MyEdit_CodeAccount);
}

void TForm_Acc_DefineAccountBank::AclSelectValutaExecute()
{
    if (!fEditing()) return;
    TForm_MultiList list(this);
    list.FormInit(QStringLiteral("Tbl_Acc_DefineValuta"), QStringLiteral("لیست ارزها"),
                  QStringLiteral("CodeFormal"), QStringLiteral("کد"), QStringLiteral("NameValuta"),
                  QStringLiteral("عنوان"), QString(), false);
    if (fShowFormModal(list) != QDialog::Accepted) return;
    const QList<int> chosen = list.fChosenRecNos();
    if (chosen.isEmpty()) return;
    list.ADO_MultiList->setRecNo(chosen.first());
    pChooseValuta(list.ADO_MultiList->value(QStringLiteral("RecNo")).toInt(),
                  list.ADO_MultiList->asString(QStringLiteral("CodeFormal")),
                  list.ADO_MultiList->asString(QStringLiteral("NameValuta")));
}

bool TForm_Acc_DefineAccountBank::fErrorInsert()
{
    const QString code = MyEdit_CodeAccount->text().trimmed();
    const int length = fKind(7).codeLength();
    const QString variance = fShownDate(MyEdit_DateVariance->text()).trimmed();
    const QString opened = fShownDate(MyEdit_DateOpen->text()).trimmed();
    QWidget *failed = MyEdit_CodeAccount;
    // The stored currency and the balance the treasury keeps in it.
    const int storedValuta = vNew ? 0 : ADO_DefineAccountBank->value(QStringLiteral("RNValuta")).toInt();
    const KeptStock kept = vNew ? KeptStock{} : fKeptStock(true, vRecNo, storedValuta);
    if (code.isEmpty()) {
        pMsgEnter(QStringLiteral("کد تفضیلی"));
    } else if (code.length() != length) {
        pMsgDigitFormat(QStringLiteral("کد تفضیلی ") + QString::number(length));
    } else if (MyEdit_NumberAccount->text().trimmed().isEmpty()) {
        pMsgEnter(QStringLiteral("شماره حساب"));
        failed = MyEdit_NumberAccount;
    } else if (vRNValuta <= 0) {
        // With no currency at all the list offers nothing: the message names the window that makes one.
        if (const QString none = fNoCurrencyReason(); none.isEmpty())
            pMsgEnter(QStringLiteral("نوع ارز"));
        else
            pMsgError(none);
        failed = MyEdit_NameValuta;
    } else if (fFormalCodeUsed(fKind(7), code, vNew ? 0 : vRecNo)) {
        pMsgDuplicate(QStringLiteral("کد تفضیلی"));
    } else if (!variance.isEmpty() && !fValidSolarDate(variance)) {
        pMsgError(QStringLiteral("تاریخ ورودی نامعتبر می باشد."));
        failed = MyEdit_DateVariance;
    } else if (!opened.isEmpty() && !fValidSolarDate(opened)) {
        pMsgError(QStringLiteral("تاریخ ورودی نامعتبر می باشد."));
        failed = MyEdit_DateOpen;
    } else if (!vNew && vRNValuta != storedValuta && kept.moved) {
        // What the treasury moved in the old currency cannot be carried to the new one.
        pMsgNotAllowed(QStringLiteral("تغییر ارز"));
        failed = MyEdit_NameValuta;
    } else {
        // The balance after the save: the new opening amount and what the treasury's documents moved.
        const Money stock = fEditAmount(MyEdit_Num) + kept.movement;
        if (!stock.isNegative()) return false;
        if (fMsgYesNo(QStringLiteral("\nبا انجام این عملیات موجودی \"") + fFormatNumber(stock) +
                      QStringLiteral("\" ریال می شود.\n\n آیا ادامه میدهید")) == mrYes)
            return false;
        failed = MyEdit_Num;
    }
    fSetFocus(failed);
    return true;
}

void TForm_Acc_DefineAccountBank::pSave()
{
    const AccBankAccount account{
        .code = MyEdit_CodeAccount->text().trimmed(),
        .group = vGroup > 0 ? QVariant(vGroup) : QVariant(0),
        .number = MyEdit_NumberAccount->text().trimmed(),
        .type = ComboBox_TypeAccount->currentIndex() < 0 ? 0 : ComboBox_TypeAccount->currentIndex(),
        .invoice = ComboBox_IndexInvoice->currentIndex() < 0 ? 0 : ComboBox_IndexInvoice->currentIndex(),
        .term = MyEdit_TermRemoval->text().trimmed(),
        .dateOpen = fStoredDate(MyEdit_DateOpen->text()),
        .codeValuta = vCodeValuta,
        .valuta = vRNValuta,
        .dateVariance = fStoredDate(MyEdit_DateVariance->text()),
        .active = CheckBox_Active->isChecked() ? 1 : 0,
        .attachedPos = CheckBox_AttachedPos->isChecked() ? 1 : 0,
        .rate = fEditRate(MyEdit_RateValuta).toString(),
        .num = fEditAmount(MyEdit_Num).toString()};
    if (vNew) {
        vRecNo = fGeneratePK(vKeySchema, vKeyTable);
        pAccInsertBankAccount(vRecNo, DBLookupComboBox_ListBank->currentData().toInt(), account);
        return;
    }
    // The account as the list read it (fEditVersion): the server refuses one changed since. The balance
    // moves by the change of the opening amount; a balance that has moved keeps its currency.
    if (!fAccUpdateBankAccount(vRecNo, account, fEditVersion())) {
        pMsgNotAllowed(QStringLiteral("تغییر ارز"));
        throw ActionAborted();
    }
}

void TForm_Acc_DefineAccountBank::AclDeleteExecute()
{
    if (ADO_DefineAccountBank->isEmpty() || fEditing() || !Session.CompanyIsPrimary) return;
    if (fVerbDenied(Verb::Delete)) return;
    // A used account, or one whose balance the treasury has moved, stays.
    if (!fUse(true).isEmpty() ||
        fKeptStock(true, vRecNo, ADO_DefineAccountBank->value(QStringLiteral("RNValuta")).toInt()).moved) {
        pMsgNotAllowed(QStringLiteral("حذف"));
        return;
    }
    TFormBase::AclDeleteExecute();
}

void TForm_Acc_DefineAccountBank::pDelete()
{
    if (!fAccDeleteBankAccount(vRecNo)) {
        pMsgNotAllowed(QStringLiteral("حذف"));
        throw ActionAborted();
    }
}

void TForm_Acc_DefineAccountBank::pDone(Verb verb)
{
    pControlUsers(this, fDoneOperation(verb), vRecNo, MyEdit_CodeAccount->text().trimmed(),
                  MyEdit_NumberAccount->text().trimmed(), QString());
}

QVariantList TForm_Acc_DefineAccountBank::fSavedKey() const
{
    return {vRecNo};
}

void TForm_Acc_DefineAccountBank::AclSelectGroupFormalExecute()
{
    if (fEditing() || ADO_DefineAccountBank->isEmpty()) return;
    TForm_Acc_DefineGroupFormal form(this);
    form.vRNFormal = QString::number(vRecNo);
    fShowFormModal(form);
    pReadList();
}

void TForm_Acc_DefineAccountBank::AclAccessAccountBankExecute()
{
    if (fEditing() || ADO_DefineAccountBank->isEmpty()) return;
    if (fAccessDenied(QStringLiteral("دسترسی به"), 7151)) return;
    TForm_Acc_AccessAccountBank form(vRecNo,
                                     DBLookupComboBox_ListBank->currentText() + QStringLiteral(" - ") +
                                         MyEdit_NumberAccount->text(),
                                     this);
    fShowFormModal(form);
}
