#include "master/Unit_Sal_CreditCustomer.h"

#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "data/DataSet.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Lookups.h"
#include "data/Unit_Transactions.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MultiList.h"
#include "master/Unit_Sal_CreditCustomerData.h"
#include "session/Unit_Main_CheckGrid.h"
#include "text/Money.h"
#include "text/Unit_Numbers.h"
#include "text/Unit_SolarDate.h"

#include <QAction>
#include <QBoxLayout>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QToolBar>

namespace {
TMyEdit *fAmountEdit(QWidget *parent)
{
    auto *edit = new TMyEdit(parent);
    edit->SetUseSaparator(true);
    edit->setAlignment(Qt::AlignLeft);
    return edit;
}

// An amount as the boxes show it: "," groups, empty for zero.
QString fAmountText(const QVariant &value)
{
    return fFormatNumber(Money::fromText(value.toString()).value_or(Money()));
}

QString fPlain(const TMyEdit *edit)
{
    const QString text = edit->text().remove(u',').trimmed();
    return text.isEmpty() ? QStringLiteral("0") : text;
}
} // namespace

TForm_Sal_CreditCustomer::TForm_Sal_CreditCustomer(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Sal_CreditCustomer"));
    setWindowTitle(QStringLiteral("اعتبار مشتري"));
    setLayoutDirection(Qt::RightToLeft);
    vKeyFields = {QStringLiteral("RecNo")};
    vKeySchema = QStringLiteral("Sal");
    vKeyTable = QStringLiteral("Tbl_CreditCustomer");
    pSetRight(Verb::New, 3031);
    pSetRight(Verb::Edit, 3032);
    pSetRight(Verb::Delete, 3033);
    vBaseValuta = fBaseValutaRecNo();
    vBaseCode = fBaseValutaCode();
    vBaseName = fBaseValutaName();

    ADO_CreditCustomer = new DataSet(this);
    MyDBGrid_CreditCustomer = fListGrid(ADO_CreditCustomer,
                                        {{QStringLiteral("ValutaName"), QStringLiteral("عنوان ارز")},
                                         {QStringLiteral("Kind"), QStringLiteral("نوع اعتبار")},
                                         {QStringLiteral("Date"), QStringLiteral("تاريخ")},
                                         {QStringLiteral("Amount"), QStringLiteral("مبلغ")}},
                                        this);

    MyEdit_CustomerCode = new TMyEdit(this);
    MyEdit_CustomerCode->setReadOnly(true);
    Label_CustomerName = new QLabel(this);
    MyEdit_ValutaCode = new TMyEdit(this);
    MyEdit_ValutaCode->setReadOnly(true);
    Label_ValutaName = new QLabel(this);
    AclSelectValuta = fAddAction("AclSelectValuta", QStringLiteral("..."), [this] {
        TForm_MultiList list(this);
        list.ColumnClear();
        list.ColumnAdd(QStringLiteral("NameValuta"), QStringLiteral("عنوان"), QStringLiteral("200"),
                       QStringLiteral("Char"), QStringLiteral("edNone"), QStringLiteral("50"));
        list.ColumnAdd(QStringLiteral("CodeFormal"), QStringLiteral("کد"), QStringLiteral("80"),
                       QStringLiteral("Char"), QStringLiteral("edNone"), QStringLiteral("15"));
        list.FormInit(QStringLiteral("Tbl_Acc_DefineValuta"), QStringLiteral("لیست ارزها"), QString(), false,
                      0, 0, false);
        if (list.exec() != QDialog::Accepted || list.ADO_MultiList->isEmpty()) return;
        pSetValuta(list.ADO_MultiList->value(QStringLiteral("RecNo")).toInt(),
                   list.ADO_MultiList->value(QStringLiteral("CodeFormal")).toString(),
                   list.ADO_MultiList->value(QStringLiteral("NameValuta")).toString());
    });
    Button_SelectValuta = new QPushButton(QStringLiteral("..."), this);
    connect(Button_SelectValuta, &QPushButton::clicked, AclSelectValuta, &QAction::trigger);
    ComboBox_Kind = new QComboBox(this);
    ComboBox_Kind->addItems({QStringLiteral("يکبار فروش"), QStringLiteral("دائمي")});
    MyEdit_Date = new TMyEdit(this);
    MyEdit_Date->SetDateMode(dmYear4Digit);
    MyEdit_Amount = fAmountEdit(this);
    MyEdit_Rate = fAmountEdit(this);
    MyEdit_RialAmount = fAmountEdit(this);
    MyEdit_RialAmount->setReadOnly(true);
    MyEdit_Debtor = fAmountEdit(this);
    MyEdit_Creditor = fAmountEdit(this);
    for (TMyEdit *edit : {MyEdit_Amount, MyEdit_Rate, MyEdit_Debtor, MyEdit_Creditor})
        connect(edit, &QLineEdit::textChanged, this, [this] { pRialAmount(); });

    AclPrinting->setVisible(false);
    auto *toolBar = new QToolBar(this);
    toolBar->addActions(
        {AclNew, AclEdit, AclDelete, AclOk, AclUndo, AclFirst, AclBack, AclNext, AclLast, AclExit});

    auto *customer = new QHBoxLayout;
    customer->addWidget(MyEdit_CustomerCode);
    customer->addWidget(Label_CustomerName, 1);
    auto *valuta = new QHBoxLayout;
    valuta->addWidget(MyEdit_ValutaCode);
    valuta->addWidget(Button_SelectValuta);
    valuta->addWidget(Label_ValutaName, 1);
    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("مشتري"), customer);
    fields->addRow(QStringLiteral("نوع ارز"), valuta);
    fields->addRow(QStringLiteral("نوع اعتبار"), ComboBox_Kind);
    fields->addRow(QStringLiteral("تاريخ اعتبار"), MyEdit_Date);
    fields->addRow(QStringLiteral("مبلغ اعتبار"), MyEdit_Amount);
    fields->addRow(QStringLiteral("نرخ ارز"), MyEdit_Rate);
    fields->addRow(QStringLiteral("مبلغ ريالي"), MyEdit_RialAmount);
    GroupBox_Opening = new QGroupBox(QStringLiteral("استقرار ابتداي دوره مشتري"), this);
    auto *opening = new QFormLayout(GroupBox_Opening);
    opening->addRow(QStringLiteral("بدهي"), MyEdit_Debtor);
    opening->addRow(QStringLiteral("مطالبات"), MyEdit_Creditor);
    auto *editors = new QVBoxLayout;
    editors->addLayout(fields);
    editors->addWidget(GroupBox_Opening);
    editors->addStretch();
    auto *body = new QHBoxLayout;
    body->addLayout(editors);
    body->addWidget(MyDBGrid_CreditCustomer, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addLayout(body, 1);

    addEditControls({Button_SelectValuta, ComboBox_Kind, MyEdit_Date, MyEdit_Amount, MyEdit_Rate,
                     MyEdit_Debtor, MyEdit_Creditor});
    addBrowseControls({MyDBGrid_CreditCustomer});
    setDataSet(ADO_CreditCustomer);
    resize(860, 420);
}

TForm_Sal_CreditCustomer::~TForm_Sal_CreditCustomer()
{
    setDataSet(nullptr);
}

void TForm_Sal_CreditCustomer::pSetCustomer(int recNo, const QString &code, const QString &name)
{
    vCustomer = recNo;
    MyEdit_CustomerCode->setText(code);
    Label_CustomerName->setText(name);
    const SqlStatement entries = fSalCreditRows(vCustomer);
    ADO_CreditCustomer->setSql(entries.sql, entries.values);
    ADO_CreditCustomer->open();
    AclSearchExecute();
    MyDBGrid_CreditCustomer->setFocus();
}

void TForm_Sal_CreditCustomer::pSetValuta(int recNo, const QString &code, const QString &name)
{
    vValuta = recNo;
    MyEdit_ValutaCode->setText(code);
    Label_ValutaName->setText(name);
    pRateState();
}

// Read-only while browsing and for the base currency, whose rate is 1.
void TForm_Sal_CreditCustomer::pRateState()
{
    const bool base = MyEdit_ValutaCode->text() == vBaseCode;
    MyEdit_Rate->setReadOnly(!fEditing() || base);
    if (fEditing() && base) MyEdit_Rate->setText(QStringLiteral("1"));
}

void TForm_Sal_CreditCustomer::pRialAmount()
{
    const Money amount = fStrToMoney(MyEdit_Amount->text());
    const Money rate = fStrToMoney(MyEdit_Rate->text());
    MyEdit_RialAmount->setText(fFormatThousands((Exact(amount) * Exact(rate)).convert(0)));
}

void TForm_Sal_CreditCustomer::AclFetchExecute()
{
    const DataSet &d = *ADO_CreditCustomer;
    vValuta = d.value(QStringLiteral("RefValuta")).toInt();
    MyEdit_ValutaCode->setText(d.value(QStringLiteral("CodeFormal")).toString());
    Label_ValutaName->setText(d.value(QStringLiteral("ValutaName")).toString());
    ComboBox_Kind->setCurrentIndex(d.value(QStringLiteral("IndexKind")).toInt() == 0 ? 0 : 1);
    MyEdit_Date->setText(d.value(QStringLiteral("Date")).toString());
    MyEdit_Amount->setText(fAmountText(d.value(QStringLiteral("Amount"))));
    MyEdit_Rate->setText(fPlainNumber(d.value(QStringLiteral("Rate"))));
    MyEdit_Debtor->setText(fAmountText(d.value(QStringLiteral("Debtor"))));
    MyEdit_Creditor->setText(fAmountText(d.value(QStringLiteral("Creditor"))));
}

void TForm_Sal_CreditCustomer::AclClearExecute()
{
    vValuta = vBaseValuta;
    MyEdit_ValutaCode->setText(vBaseCode);
    Label_ValutaName->setText(vBaseName);
    ComboBox_Kind->setCurrentIndex(0);
    MyEdit_Date->setText(Session.TodaySolar);
    MyEdit_Amount->clear();
    MyEdit_Rate->setText(QStringLiteral("1"));
    MyEdit_Debtor->clear();
    MyEdit_Creditor->clear();
}

void TForm_Sal_CreditCustomer::AclSearchExecute()
{
    TFormBase::AclSearchExecute();
    pRateState();
    GroupBox_Opening->setEnabled(!fSalCreditOpeningSettled(vCustomer));
}

void TForm_Sal_CreditCustomer::AclNewExecute()
{
    TFormBase::AclNewExecute();
    if (!fEditing()) return;
    pRateState();
    Button_SelectValuta->setFocus();
}

void TForm_Sal_CreditCustomer::AclEditExecute()
{
    TFormBase::AclEditExecute();
    if (fEditing()) pRateState();
}

bool TForm_Sal_CreditCustomer::fErrorInsert()
{
    if (vValuta == 0) {
        pMsgError(QStringLiteral("نوع ارز را مشخص کنید."));
        return true;
    }
    if (!fValidSolarDate(MyEdit_Date->text())) {
        pMsgError(QStringLiteral("تاریخ را وارد کنید."));
        MyEdit_Date->setFocus();
        return true;
    }
    // The server holds the same rule for every writer; asking first names it before a transaction.
    if (fSalCreditDateHeld(vCustomer, vValuta, ComboBox_Kind->currentIndex(), MyEdit_Date->text(),
                           vNew ? 0 : ADO_CreditCustomer->value(QStringLiteral("RecNo")).toInt())) {
        pMsgError(QStringLiteral("امکان ثبت رکورد تکراری در یک تاریخ یا تاریخ کوچکتر وجود ندارد."));
        MyEdit_Date->setFocus();
        return true;
    }
    return false;
}

void TForm_Sal_CreditCustomer::pSave()
{
    const SalCreditEntry entry{vValuta,
                               ComboBox_Kind->currentIndex(),
                               MyEdit_Date->text(),
                               fPlain(MyEdit_Amount),
                               fPlain(MyEdit_Debtor),
                               fPlain(MyEdit_Creditor),
                               fPlain(MyEdit_Rate)};
    if (vNew) {
        vSavedRecNo = fGeneratePK(QStringLiteral("Sal"), QStringLiteral("Tbl_CreditCustomer"));
        pSalInsertCredit(vSavedRecNo, vCustomer, entry);
    } else {
        vSavedRecNo = ADO_CreditCustomer->value(QStringLiteral("RecNo")).toInt();
        pSalUpdateCredit(vSavedRecNo, entry);
    }
}

void TForm_Sal_CreditCustomer::pDelete()
{
    pSalDeleteCredit(ADO_CreditCustomer->value(QStringLiteral("RecNo")));
}

QVariantList TForm_Sal_CreditCustomer::fSavedKey() const
{
    return {vSavedRecNo};
}

void pRegisterSalCreditForms()
{
    Registry::pRegisterFormClass<TForm_Sal_CreditCustomer>("TForm_Sal_CreditCustomer");
}
