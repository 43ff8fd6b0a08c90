#include "loans/Unit_Fee_RequestLoan.h"
#include "loans/Unit_Fee_LoanFields.h"

#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "reports/Unit_Fee_Main.h"
#include "text/Unit_Numbers.h"
#include "text/Unit_SolarDate.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QToolBar>
#include <QVBoxLayout>

using namespace FeeLoans;

namespace {
const QRegularExpression RatePattern(QStringLiteral("^[0-9]{1,3}(\\.[0-9]{1,4})?$"));

QString fAmountText(qint64 amount)
{
    return amount == 0 ? QStringLiteral("نامحدود") : fFormatInt64(amount);
}
} // namespace

TForm_Fee_RequestLoan::TForm_Fee_RequestLoan(TForm_Fee_RequestLoanList *list)
    : TFee_RequestDialog(list, QStringLiteral("Form_Fee_RequestLoan"), QStringLiteral("درخواست وام"))
{
    Label_RequestNO = new QLabel(this);
    ComboBox_Loan = new QComboBox(this);
    ComboBox_Loan->setObjectName(QStringLiteral("ComboBox_Loan"));
    Label_Ceilings = new QLabel(this);
    ComboBox_Depository = new QComboBox(this);
    ComboBox_Depository->setObjectName(QStringLiteral("ComboBox_Depository"));
    Label_DepositoryBalance = new QLabel(this);
    MyEdit_RequestDate = new QLineEdit(this);
    MyEdit_RequestDate->setObjectName(QStringLiteral("MyEdit_RequestDate"));
    MyEdit_RequestDate->setInputMask(QStringLiteral("9999/99/99"));
    MyEdit_RequestPrice = fDigitEdit(this, "MyEdit_RequestPrice", 15, true);
    MyEdit_MonthNumber = fDigitEdit(this, "MyEdit_MonthNumber", 3, false);
    ComboBox_FirstMonth = fMonthBox(this, "ComboBox_FirstMonth");
    MyEdit_FirstYear = fDigitEdit(this, "MyEdit_FirstYear", 4, false);
    RadioButton_NoLot = new QRadioButton(QStringLiteral("بدون بهره"), this);
    RadioButton_NoLot->setObjectName(QStringLiteral("RadioButton_NoLot"));
    RadioButton_Lot = new QRadioButton(QStringLiteral("به همراه بهره با نرخ"), this);
    RadioButton_Lot->setObjectName(QStringLiteral("RadioButton_Lot"));
    MyEdit_LotRate = new QLineEdit(this);
    MyEdit_LotRate->setObjectName(QStringLiteral("MyEdit_LotRate"));
    MyEdit_LotRate->setMaxLength(8);
    Label_PayPrice = new QLabel(this);
    Label_PayPrice->setObjectName(QStringLiteral("Label_PayPrice"));
    ComboBox_Guaranty = new QComboBox(this);
    ComboBox_Guaranty->setObjectName(QStringLiteral("ComboBox_Guaranty"));
    ComboBox_Guaranty->addItems({QStringLiteral("سفته"), QStringLiteral("چک"), QStringLiteral("شخص")});
    ComboBox_Sponsor = new QComboBox(this);
    ComboBox_Sponsor->setObjectName(QStringLiteral("ComboBox_Sponsor"));
    MyEdit_NameBank = new QLineEdit(this);
    MyEdit_NameBank->setMaxLength(20);
    MyEdit_NameArm = new QLineEdit(this);
    MyEdit_NameArm->setMaxLength(40);
    MyEdit_Serial = new QLineEdit(this);
    MyEdit_Serial->setMaxLength(30);
    Memo_Des = new QPlainTextEdit(this);
    Memo_Des->setMaximumHeight(60);
    Form_Debit = new TForm_Fee_Debit(this);

    auto *months = new QHBoxLayout;
    months->addWidget(new QLabel(QStringLiteral("بازپرداخت در طي"), this));
    months->addWidget(MyEdit_MonthNumber);
    months->addWidget(new QLabel(QStringLiteral("ماه"), this));
    months->addWidget(new QLabel(QStringLiteral("اولين قسط :"), this));
    months->addWidget(ComboBox_FirstMonth);
    months->addWidget(MyEdit_FirstYear);
    auto *lot = new QHBoxLayout;
    lot->addWidget(RadioButton_NoLot);
    lot->addWidget(RadioButton_Lot);
    lot->addWidget(MyEdit_LotRate);
    lot->addWidget(new QLabel(QStringLiteral("درصد"), this));
    auto *cheque = new QHBoxLayout;
    cheque->addWidget(new QLabel(QStringLiteral("بانک :"), this));
    cheque->addWidget(MyEdit_NameBank);
    cheque->addWidget(new QLabel(QStringLiteral("شعبه :"), this));
    cheque->addWidget(MyEdit_NameArm);
    cheque->addWidget(new QLabel(QStringLiteral("سريال :"), this));
    cheque->addWidget(MyEdit_Serial);
    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("پرسنل :"), Label_Personel);
    fields->addRow(QStringLiteral("ش درخواست :"), Label_RequestNO);
    fields->addRow(QStringLiteral("نوع وام :"), ComboBox_Loan);
    fields->addRow(QString(), Label_Ceilings);
    fields->addRow(QStringLiteral("صندوق پس انداز :"), ComboBox_Depository);
    fields->addRow(QStringLiteral("مانده اعتبار صندوق :"), Label_DepositoryBalance);
    fields->addRow(QStringLiteral("تاريخ درخواست :"), MyEdit_RequestDate);
    fields->addRow(QStringLiteral("مبلغ وام :"), MyEdit_RequestPrice);
    fields->addRow(months);
    fields->addRow(lot);
    fields->addRow(QStringLiteral("مبلغ بازپرداخت:"), Label_PayPrice);
    fields->addRow(QStringLiteral("نوع ضمانت :"), ComboBox_Guaranty);
    fields->addRow(cheque);
    fields->addRow(QStringLiteral("شخص ضامن :"), ComboBox_Sponsor);
    fields->addRow(QStringLiteral("شرح درخواست :"), Memo_Des);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(fToolBar(QStringLiteral("ثبت درخواست"), QStringLiteral("AclDebit"),
                               QStringLiteral("جدول اقساط ماهيانه"), [this] { AclDebitExecute(); }));
    layout->addLayout(fields);

    const auto changed = [this] {
        if (vLoading) return;
        vChange = true;
        pShowPayPrice();
    };
    connect(MyEdit_RequestPrice, &QLineEdit::textChanged, this, changed);
    connect(MyEdit_MonthNumber, &QLineEdit::textChanged, this, changed);
    connect(MyEdit_LotRate, &QLineEdit::textChanged, this, changed);
    connect(MyEdit_FirstYear, &QLineEdit::textChanged, this, changed);
    connect(ComboBox_FirstMonth, &QComboBox::currentIndexChanged, this, changed);
    connect(RadioButton_Lot, &QRadioButton::toggled, this, [this, changed](bool on) {
        MyEdit_LotRate->setReadOnly(!on || vMode == TFee_RequestHub::Mode::View ||
                                    vMode == TFee_RequestHub::Mode::Restricted);
        if (!on) MyEdit_LotRate->clear();
        changed();
    });
    connect(ComboBox_Loan, &QComboBox::currentIndexChanged, this, [this] { pShowKind(); });
    connect(ComboBox_Depository, &QComboBox::currentIndexChanged, this, [this] { pShowDepository(); });
    connect(ComboBox_Guaranty, &QComboBox::currentIndexChanged, this, [this] { pGuarantyChanged(); });
}

qint64 TForm_Fee_RequestLoan::fPayPrice() const
{
    const qint64 price = fWhole(MyEdit_RequestPrice);
    const int months = MyEdit_MonthNumber->text().toInt();
    const QString rate = MyEdit_LotRate->text().trimmed();
    const bool lot = RadioButton_Lot->isChecked();
    if (price <= 0 || (lot && (months <= 0 || !RatePattern.match(rate).hasMatch()))) return -1;
    try {
        return fLoanPayPrice(price, lot, rate, months);
    } catch (const SqlError &) {
        // Asked at every keystroke: an amount the server cannot work out shows none, and the schedule's
        // action refuses it with «مبلغ بازپرداخت وام نامشخص می باشد .».
        return -1;
    }
}

void TForm_Fee_RequestLoan::pShowPayPrice()
{
    const qint64 pay = fPayPrice();
    Label_PayPrice->setText(pay < 0 ? QString() : fFormatInt64(pay));
}

void TForm_Fee_RequestLoan::pShowKind()
{
    const int code = ComboBox_Loan->currentData().toInt();
    if (!code) {
        Label_Ceilings->clear();
        return;
    }
    LoanCeilings ceilings;
    try {
        if (!fLoanCeilings(code, vList->fPerson(),
                           vMode == TFee_RequestHub::Mode::New ? 0 : vList->fRequest(), ceilings))
            return;
    } catch (const SqlError &e) {
        Label_Ceilings->clear();
        pMsgSqlError(e);
        return;
    }
    const qint64 remain = ceilings.remaining;
    Label_Ceilings->setText(QStringLiteral("سقف اعتبار: %1    مانده اعتبار: %2    سقف وام: %3")
                                .arg(fAmountText(ceilings.credit),
                                     remain < 0 ? QStringLiteral("نامحدود") : fFormatInt64(remain),
                                     fAmountText(ceilings.perLoan)));
}

void TForm_Fee_RequestLoan::pShowDepository()
{
    const int fund = ComboBox_Depository->currentData().toInt();
    try {
        Label_DepositoryBalance->setText(
            fund ? fFormatInt64(fFundBalance(fund, vList->fPerson(),
                                             vMode == TFee_RequestHub::Mode::New ? 0 : vList->fRequest()))
                 : QString());
    } catch (const SqlError &e) {
        Label_DepositoryBalance->clear();
        pMsgSqlError(e);
    }
}

void TForm_Fee_RequestLoan::pGuarantyChanged()
{
    const auto kind = LoanGuaranty(ComboBox_Guaranty->currentIndex());
    const bool open = vMode == TFee_RequestHub::Mode::New || vMode == TFee_RequestHub::Mode::Edit;
    const bool openSome = open || vMode == TFee_RequestHub::Mode::Restricted;
    MyEdit_NameBank->setReadOnly(!(openSome && kind == LoanGuaranty::Cheque));
    MyEdit_NameArm->setReadOnly(!(openSome && kind == LoanGuaranty::Cheque));
    MyEdit_Serial->setReadOnly(!(openSome && kind != LoanGuaranty::Sponsor));
    ComboBox_Sponsor->setEnabled(open && kind == LoanGuaranty::Sponsor);
    if (vLoading) return;
    if (kind != LoanGuaranty::Cheque) {
        MyEdit_NameBank->clear();
        MyEdit_NameArm->clear();
    }
    if (kind == LoanGuaranty::Sponsor) MyEdit_Serial->clear();
}

void TForm_Fee_RequestLoan::pLoad(TFee_RequestHub::Mode mode)
{
    vLoading = true;
    pLoadPerson(mode);
    const bool isNew = mode == TFee_RequestHub::Mode::New;
    const bool open = isNew || mode == TFee_RequestHub::Mode::Edit;
    const DataSet *row = vList->ADO_Request;
    const auto value = [&](const char *field) {
        return isNew ? QVariant() : row->value(QLatin1String(field));
    };
    Label_RequestNO->setText(isNew ? QString() : value("RequestNO").toString());

    // Active kinds and funds, and the request's own when it is no longer active.
    ComboBox_Loan->clear();
    ComboBox_Loan->addItem(QString(), 0);
    for (const KeyName &kind : fLoanKinds(value("CodeLoan").toInt()))
        ComboBox_Loan->addItem(kind.name, kind.key.toInt());
    ComboBox_Depository->clear();
    ComboBox_Depository->addItem(QStringLiteral("بدون صندوق"), 0);
    for (const KeyName &fund : fLoanFunds(value("RefDepository").toInt()))
        ComboBox_Depository->addItem(fund.name, fund.key.toInt());
    ComboBox_Sponsor->clear();
    ComboBox_Sponsor->addItem(QString(), QString());
    for (const KeyName &sponsor : fLoanSponsors(value("CodeSponsor").toString()))
        ComboBox_Sponsor->addItem(sponsor.key.toString() + QStringLiteral(" - ") + sponsor.name,
                                  sponsor.key.toString());

    ComboBox_Loan->setCurrentIndex(std::max(0, ComboBox_Loan->findData(value("CodeLoan").toInt())));
    ComboBox_Depository->setCurrentIndex(
        std::max(0, ComboBox_Depository->findData(value("RefDepository").toInt())));
    ComboBox_Sponsor->setCurrentIndex(
        std::max(0, ComboBox_Sponsor->findData(value("CodeSponsor").toString())));
    const QString today = Session.TodaySolar;
    MyEdit_RequestDate->setText(isNew ? today : value("RequestDate").toString());
    MyEdit_RequestPrice->setText(isNew ? QString()
                                       : fFormatInt64(qRound64(value("RequestPrice").toDouble())));
    MyEdit_MonthNumber->setText(isNew ? QString() : value("MonthNumber").toString());
    ComboBox_FirstMonth->setCurrentIndex(isNew ? std::max(0, today.mid(5, 2).toInt() - 1)
                                               : value("FirstMonth").toInt());
    MyEdit_FirstYear->setText(isNew ? today.left(4) : value("FirstYear").toString());
    const bool lot = !isNew && value("ISLot").toInt() == 1;
    RadioButton_Lot->setChecked(lot);
    RadioButton_NoLot->setChecked(!lot);
    MyEdit_LotRate->setText(lot ? QString::number(value("LotRate").toDouble()) : QString());
    ComboBox_Guaranty->setCurrentIndex(isNew ? 0 : value("GuarantyIndex").toInt());
    MyEdit_NameBank->setText(value("NameBank").toString());
    MyEdit_NameArm->setText(value("NameArm").toString());
    MyEdit_Serial->setText(value("Serial").toString());
    Memo_Des->setPlainText(value("Des").toString());

    for (QWidget *w : QList<QWidget *>{ComboBox_Loan, ComboBox_Depository, ComboBox_FirstMonth,
                                       RadioButton_Lot, RadioButton_NoLot, ComboBox_Guaranty})
        w->setEnabled(open);
    for (QLineEdit *w :
         {MyEdit_RequestDate, static_cast<QLineEdit *>(MyEdit_RequestPrice),
          static_cast<QLineEdit *>(MyEdit_MonthNumber), static_cast<QLineEdit *>(MyEdit_FirstYear)})
        w->setReadOnly(!open);
    MyEdit_LotRate->setReadOnly(!open || !lot);
    Memo_Des->setReadOnly(!open);
    AclOk->setEnabled(mode != TFee_RequestHub::Mode::View);
    pGuarantyChanged();
    vLoading = false;
    pShowKind();
    pShowDepository();
    pShowPayPrice();

    // The schedule as stored; a new request's is made when it is first shown.
    const QList<FeeScheduleRow> rows =
        isNew ? QList<FeeScheduleRow>()
              : fRequestSchedule(FeeRequestKind::Loan, vList->fPerson(), vList->fRequest());
    Form_Debit->pSetRows(rows, mode != TFee_RequestHub::Mode::View);
    Form_Debit->pSetTotals(isNew ? 0 : qRound64(value("PayPrice").toDouble()));
    vChange = isNew;
}

bool TForm_Fee_RequestLoan::AclDebitExecute()
{
    const qint64 pay = fPayPrice();
    if (pay <= 0) {
        pMsgError(QStringLiteral("مبلغ بازپرداخت وام نامشخص می باشد ."));
        return false;
    }
    const bool open = vMode == TFee_RequestHub::Mode::New || vMode == TFee_RequestHub::Mode::Edit;
    if (open && vChange) {
        try {
            Form_Debit->pSetRows(TFee_ScheduleDialog::fLoanRows(pay, MyEdit_MonthNumber->text().toInt(),
                                                                MyEdit_FirstYear->text().toInt(),
                                                                ComboBox_FirstMonth->currentIndex() + 1),
                                 true);
        } catch (const SqlError &e) {
            pMsgSqlError(e);
            return false;
        }
        Form_Debit->pSetTotals(pay);
        vChange = false;
    }
    fShowFormModal(*Form_Debit);
    return true;
}

bool TForm_Fee_RequestLoan::AclOkExecute()
{
    if (vMode == TFee_RequestHub::Mode::View) return true;
    const auto refuse = [](QWidget *field, const QString &word, bool enter = true) {
        if (enter)
            pMsgEnter(word);
        else
            pMsgError(word);
        fSetFocus(field);
        return false;
    };
    if (!ComboBox_Loan->currentData().toInt()) return refuse(ComboBox_Loan, QStringLiteral("نوع وام "));
    if (!fValidSolarDate(MyEdit_RequestDate->text()))
        return refuse(MyEdit_RequestDate, QStringLiteral("تاریخ درخواست وام "));
    if (fWhole(MyEdit_RequestPrice) <= 0)
        return refuse(MyEdit_RequestPrice, QStringLiteral("مبلغ مورد درخواست "));
    if (MyEdit_MonthNumber->text().toInt() <= 0 || MyEdit_MonthNumber->text().toInt() > 255)
        return refuse(MyEdit_MonthNumber, QStringLiteral("تعداد ماههای بازپرداخت مبلغ وام "));
    if (MyEdit_FirstYear->text().trimmed().length() != 4)
        return refuse(MyEdit_FirstYear, QStringLiteral("سال اولین قسط "));
    if (RadioButton_Lot->isChecked() && MyEdit_LotRate->text().trimmed().isEmpty())
        return refuse(MyEdit_LotRate, QStringLiteral("نرخ بهره مبلغ بازپرداخت "));
    // A rate such as "4.5" is four and a half percent; anything else that is no number is refused.
    if (RadioButton_Lot->isChecked() && !RatePattern.match(MyEdit_LotRate->text().trimmed()).hasMatch())
        return refuse(MyEdit_LotRate, QStringLiteral("نرخ بهره نامعتبر می باشد ."), false);
    if (ComboBox_Guaranty->currentIndex() == int(LoanGuaranty::Sponsor) &&
        ComboBox_Sponsor->currentData().toString().isEmpty())
        return refuse(ComboBox_Sponsor, QStringLiteral("شخص ضامن "));
    // The schedule after each change of what shapes it; it closes only when it adds up.
    if (!AclDebitExecute() || !Form_Debit->fAddsUp()) return false;
    return fSave();
}

bool TForm_Fee_RequestLoan::fSave()
{
    QJsonObject data;
    data[QStringLiteral("CodeLoan")] = ComboBox_Loan->currentData().toInt();
    data[QStringLiteral("RefDepository")] = ComboBox_Depository->currentData().toInt();
    data[QStringLiteral("RequestDate")] = MyEdit_RequestDate->text();
    data[QStringLiteral("RequestPrice")] = QString::number(fWhole(MyEdit_RequestPrice));
    data[QStringLiteral("ISLot")] = RadioButton_Lot->isChecked() ? 1 : 0;
    data[QStringLiteral("LotRate")] = MyEdit_LotRate->text().trimmed();
    data[QStringLiteral("MonthNumber")] = MyEdit_MonthNumber->text().trimmed();
    data[QStringLiteral("FirstMonth")] = ComboBox_FirstMonth->currentIndex();
    data[QStringLiteral("FirstYear")] = MyEdit_FirstYear->text().trimmed();
    data[QStringLiteral("GuarantyIndex")] = ComboBox_Guaranty->currentIndex();
    data[QStringLiteral("CodeSponsor")] = ComboBox_Sponsor->currentData().toString();
    data[QStringLiteral("NameBank")] = MyEdit_NameBank->text();
    data[QStringLiteral("NameArm")] = MyEdit_NameArm->text();
    data[QStringLiteral("Serial")] = MyEdit_Serial->text();
    data[QStringLiteral("Des")] = Memo_Des->toPlainText();
    return fSaveRequest(data,
                        TFee_ScheduleDialog::fJson(TFee_ScheduleDialog::Kind::Loan, Form_Debit->fRows()));
}

TForm_Fee_RequestLoanList::TForm_Fee_RequestLoanList(QWidget *parent) : TFee_RequestHub(true, parent)
{
    setObjectName(QStringLiteral("Form_Fee_RequestLoanList"));
    setWindowTitle(QStringLiteral("ليست درخواست وام"));
    Form_RequestLoan = new TForm_Fee_RequestLoan(this);
    pBuild({{QStringLiteral("RequestNO"), QStringLiteral("ش درخواست")},
            {QStringLiteral("FarsiLoan"), QStringLiteral("نوع وام")},
            {QStringLiteral("NameDepository"), QStringLiteral("عنوان صندوق")},
            {QStringLiteral("RequestDate"), QStringLiteral("تاريخ درخواست")},
            {QStringLiteral("FirstDate"), QStringLiteral("شروع اقساط")},
            {QStringLiteral("MonthNumber"), QStringLiteral("تعداد اقساط")},
            {QStringLiteral("PayPrice"), QStringLiteral("مبلغ وام")},
            {QStringLiteral("Pay"), QStringLiteral("بازپرداختي")},
            {QStringLiteral("Debris"), QStringLiteral("مانده وام")}});
    // The shown request prints with its instalments; its fill reads the request by its key.
    auto *printRows = new DataSet(this);
    const QList<QAction *> prints = fFeePrintActions(
        this,
        [this, printRows] {
            try {
                pOpenLoanPrintRows(*printRows, ADO_Request->value(QStringLiteral("PersonelCode")),
                                   ADO_Request->value(QStringLiteral("RequestNO")));
            } catch (const SqlError &e) {
                pMsgSqlError(e);
                return QString();
            }
            return QStringLiteral("Rep_Fee_RequestLoan");
        },
        printRows,
        [this] {
            return QVariantMap{
                {QStringLiteral("PersonelCode"), ADO_Request->value(QStringLiteral("PersonelCode"))},
                {QStringLiteral("RequestNO"), ADO_Request->value(QStringLiteral("RequestNO"))}};
        },
        AclPrinting);
    if (auto *toolBar = findChild<QToolBar *>()) toolBar->insertActions(AclExportTo, prints);
    // Only a shown request prints.
    const auto enable = [this, print = prints.value(0)] { print->setEnabled(!ADO_Request->isEmpty()); };
    connect(ADO_Request, &DataSet::currentChanged, this, enable);
    enable();
}

QList<QPair<QString, QString>> TForm_Fee_RequestLoanList::fExportColumns() const
{
    return {{QStringLiteral("PersonelCode"), QStringLiteral("کد پرسنل")},
            {QStringLiteral("NamePersonel"), QStringLiteral("نام")},
            {QStringLiteral("FamilyPersonel"), QStringLiteral("نام خانوادگی")},
            {QStringLiteral("WorkStart"), QStringLiteral("شروع فعاليت")},
            {QStringLiteral("WorkEnd"), QStringLiteral("خاتمه فعاليت")},
            {QStringLiteral("RequestNO"), QStringLiteral("ش درخواست")},
            {QStringLiteral("FarsiLoan"), QStringLiteral("نوع وام")},
            {QStringLiteral("NameDepository"), QStringLiteral("عنوان صندوق")},
            {QStringLiteral("RequestDate"), QStringLiteral("تاريخ درخواست")},
            {QStringLiteral("FirstDate"), QStringLiteral("شروع اقساط")},
            {QStringLiteral("MonthNumber"), QStringLiteral("تعداد اقساط")},
            {QStringLiteral("PayPrice"), QStringLiteral("مبلغ وام")},
            {QStringLiteral("Pay"), QStringLiteral("بازپرداختی")},
            {QStringLiteral("Debris"), QStringLiteral("مانده وام")},
            {QStringLiteral("NationalCode"), QStringLiteral("کد ملی")},
            {QStringLiteral("P_NameCostCenter"), QStringLiteral("مرکز مسئولیت")},
            {QStringLiteral("P_EmployeeName"), QStringLiteral("نوع استخدام")},
            {QStringLiteral("P_NameInsurance"), QStringLiteral("نوع بیمه")}};
}

QList<std::pair<QString, QString>> TForm_Fee_RequestLoanList::fImportColumns() const
{
    return fLetterColumns('M');
}
