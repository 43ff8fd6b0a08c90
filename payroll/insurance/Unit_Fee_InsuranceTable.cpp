#include "insurance/Unit_Fee_InsuranceTable.h"
#include "insurance/Unit_Fee_InsuranceTableData.h"

#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_DataSetHelpers.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "insurance/Unit_Fee_DefineInsurance.h"
#include "items/Unit_Fee_Items.h"
#include "session/Unit_Main_CheckGrid.h"
#include "text/Money.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
TMyEdit *fNumberEdit(QWidget *parent, const QString &name, int length, bool separator = true)
{
    auto *edit = new TMyEdit(parent);
    edit->setObjectName(name);
    edit->SetEditMode(edDigit);
    edit->setMaxLength(length);
    if (separator) {
        edit->SetUseSaparator(true);
        edit->SetSaparator(u',');
    }
    return edit;
}

// A box's number as exact text: empty or not a number counts as 0.
QString fNumberText(const TMyEdit *edit)
{
    return Money::fromText(edit->MainValue().trimmed()).value_or(Money()).toString();
}
} // namespace

QStringList TForm_Fee_InsuranceTable::fRateColumns()
{
    return fInsuranceRateColumns();
}

TForm_Fee_InsuranceTable::TForm_Fee_InsuranceTable(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Fee_InsuranceTable"));
    setWindowTitle(QStringLiteral("تعريف جدول بيمه"));
    setLayoutDirection(Qt::RightToLeft);
    vKeyFields = {QStringLiteral("Year")};
    vBalloonChanged = 1;
    vInUseBlocksEdit = true;
    pSetRight(Verb::New, RightInsuranceTableNew);
    pSetRight(Verb::Edit, RightInsuranceTableEdit);
    pSetRight(Verb::Delete, RightInsuranceTableDelete);

    ADO_InsuranceTable = new DataSet(this);
    Label_NameInsurance = new QLabel(this);
    Label_NameInsurance->setObjectName(QStringLiteral("Label_NameInsurance"));
    MyEdit_Year = fNumberEdit(this, QStringLiteral("MyEdit_Year"), 4, false);
    RadioButton_Price = new QRadioButton(QStringLiteral("سقف روزانه بيمه :"), this);
    RadioButton_Price->setObjectName(QStringLiteral("RadioButton_Price"));
    RadioButton_Price->setChecked(true);
    RadioButton_NoPrice = new QRadioButton(QStringLiteral("بدون سقف روزانه بيمه"), this);
    RadioButton_NoPrice->setObjectName(QStringLiteral("RadioButton_NoPrice"));
    MyEdit_PriceInsurance = fNumberEdit(this, QStringLiteral("MyEdit_PriceInsurance"), 15);
    MyEdit_MinFee = fNumberEdit(this, QStringLiteral("MyEdit_MinFee"), 15);
    MyEdit_ChildQtyLimit = fNumberEdit(this, QStringLiteral("MyEdit_ChildQtyLimit"), 2, false);
    MyEdit_YearCoef = new TMyEdit(this);
    MyEdit_YearCoef->setObjectName(QStringLiteral("MyEdit_YearCoef"));
    MyEdit_YearCoef->SetEditMode(edReal);
    connect(RadioButton_NoPrice, &QRadioButton::toggled, this, [this](bool on) {
        if (on && fEditing()) MyEdit_PriceInsurance->setText(QStringLiteral("0"));
        MyEdit_PriceInsurance->setEnabled(!on && fEditing());
    });
    vFields.bindText(MyEdit_Year, QStringLiteral("Year"));
    vFields.bindText(MyEdit_PriceInsurance, QStringLiteral("PriceInsurance"));
    vFields.bindText(MyEdit_MinFee, QStringLiteral("MinFee"));
    vFields.bindText(MyEdit_ChildQtyLimit, QStringLiteral("ChildQtyLimit"));
    vFields.bindText(MyEdit_YearCoef, QStringLiteral("YearCoef"));
    // The company accounts that receive the treatment, unemployment and compensation contributions.
    const QStringList parties{QStringLiteral("FormalCompanyTreatment"), QStringLiteral("FormalCompanyIdle"),
                              QStringLiteral("FormalCompanyFine")};
    for (const QString &column : parties) {
        auto *box =
            fCombo(this, QString(QStringLiteral("DBLookupComboBox_") + column).toLatin1().constData());
        vParties << box;
        vFields.bindLookup(box, column);
    }
    try {
        for (QComboBox *box : vParties)
            pFillCompanyAccounts(box, true);
    } catch (const SqlError &e) {
        pMsgServerRefusal(e);
    }

    auto *master = new QFormLayout;
    master->addRow(QStringLiteral("عنوان بيمه :"), Label_NameInsurance);
    master->addRow(QStringLiteral("سال :"), MyEdit_Year);
    auto *ceiling = new QHBoxLayout;
    ceiling->addWidget(RadioButton_Price);
    ceiling->addWidget(MyEdit_PriceInsurance, 1);
    ceiling->addWidget(RadioButton_NoPrice);
    master->addRow(ceiling);
    master->addRow(QStringLiteral("حداقل دستمزد روزانه :"), MyEdit_MinFee);
    master->addRow(QStringLiteral("سقف تعداد فرزندان در محاسبه حق اولاد :"), MyEdit_ChildQtyLimit);
    master->addRow(QStringLiteral("ضريب حقوقي :"), MyEdit_YearCoef);
    auto *partiesBox = new QGroupBox(QStringLiteral("سازمانهاي طرف مقابل :"), this);
    auto *partiesForm = new QFormLayout(partiesBox);
    partiesForm->addRow(QStringLiteral("درمان"), vParties[0]);
    partiesForm->addRow(QStringLiteral("بيکاري"), vParties[1]);
    partiesForm->addRow(QStringLiteral("غرامت"), vParties[2]);
    master->addRow(partiesBox);
    CheckBox_AllYears = new QCheckBox(QStringLiteral("جداول همه سالها"), this);
    CheckBox_AllYears->setObjectName(QStringLiteral("CheckBox_AllYears"));
    connect(CheckBox_AllYears, &QCheckBox::toggled, this, [this] { pSetInsurance(vCodeInsurance); });
    master->addRow(CheckBox_AllYears);

    // The rates of a state, posted by their own button while the table is browsed.
    auto *rates = new QGroupBox(QStringLiteral("نرخ حق بيمه"), this);
    auto *grid = new QGridLayout(rates);
    DBLookupComboBox_Code = fCombo(rates, "DBLookupComboBox_Code");
    auto *stateLabel = new QLabel(QStringLiteral("نوع :"), rates);
    grid->addWidget(stateLabel, 0, 0);
    grid->addWidget(DBLookupComboBox_Code, 0, 1, 1, 4);
    const QStringList parts{QStringLiteral("بازنشستگي"), QStringLiteral("درمان"), QStringLiteral("بيکاري"),
                            QStringLiteral("غرامت")};
    for (int i = 0; i < 4; ++i)
        grid->addWidget(new QLabel(parts[i], rates), 1, i + 1, Qt::AlignCenter);
    grid->addWidget(new QLabel(QStringLiteral("سهم کارمند"), rates), 2, 0);
    grid->addWidget(new QLabel(QStringLiteral("سهم کارفرما"), rates), 3, 0);
    for (int i = 0; i < 8; ++i) {
        auto *edit = new TMyEdit(rates);
        edit->setObjectName(QStringLiteral("MyEdit_") + fRateColumns()[i]);
        edit->SetEditMode(edReal);
        edit->setMaxLength(8);
        connect(edit, &QLineEdit::textChanged, this, [this] { pShowTotals(); });
        vRates << edit;
        grid->addWidget(edit, 2 + i / 4, 1 + i % 4);
    }
    CheckBox_NoDisket = new QCheckBox(QStringLiteral("عدم نمايش در ديسکت"), rates);
    CheckBox_NoDisket->setObjectName(QStringLiteral("CheckBox_NoDisket"));
    Button_PostRates = new QPushButton(QStringLiteral("ثبت نرخ"), rates);
    Button_PostRates->setObjectName(QStringLiteral("Button_PostRates"));
    Label_Totals = new QLabel(rates);
    Label_Totals->setObjectName(QStringLiteral("Label_Totals"));
    grid->addWidget(CheckBox_NoDisket, 4, 1, 1, 2);
    grid->addWidget(Button_PostRates, 4, 3, 1, 2);
    grid->addWidget(Label_Totals, 5, 0, 1, 5);
    connect(Button_PostRates, &QPushButton::clicked, this, [this] { AclPostRatesExecute(); });
    connect(DBLookupComboBox_Code, &QComboBox::activated, this, [this] { pReadRates(); });
    try {
        const InsuranceStates read = fInsuranceStates();
        const int states = read.coding;
        if (!read.title.isEmpty()) stateLabel->setText(read.title + QStringLiteral(" :"));
        for (const KeyName &state : read.codes)
            DBLookupComboBox_Code->addItem(state.name, state.key);
        // The rate kinds are the codes of the coding the system settings name: say where, when there are
        // none.
        if (DBLookupComboBox_Code->count() == 0) {
            const QString hint = states == 0
                                     ? QStringLiteral("«جدول گروه بيمه اي» در تنظيمات سيستم انتخاب نشده است")
                                     : QStringLiteral("کدینگ «جدول گروه بيمه اي» تنظيمات سيستم کدی ندارد");
            DBLookupComboBox_Code->setPlaceholderText(hint);
            DBLookupComboBox_Code->setToolTip(hint);
        }
    } catch (const SqlError &e) {
        pMsgServerRefusal(e);
    }

    MyDBGrid_InsuranceTable =
        fListGrid(ADO_InsuranceTable,
                  {{QStringLiteral("Year"), QStringLiteral("سال")},
                   {QStringLiteral("PriceInsurance"), QStringLiteral("سقف روزانه بيمه")},
                   {QStringLiteral("MinFee"), QStringLiteral("حداقل دستمزد روزانه")},
                   {QStringLiteral("ChildQtyLimit"), QStringLiteral("سقف تعداد فرزندان")}},
                  this);
    MyDBGrid_InsuranceTable->setObjectName(QStringLiteral("MyDBGrid_InsuranceTable"));

    auto *top = new QHBoxLayout;
    top->addLayout(master, 1);
    top->addWidget(rates, 1);
    pLayOutDefinition(this, top, MyDBGrid_InsuranceTable,
                      vFields.fControls() + QList<QWidget *>{RadioButton_Price, RadioButton_NoPrice},
                      {MyDBGrid_InsuranceTable, DBLookupComboBox_Code, Button_PostRates, CheckBox_NoDisket,
                       CheckBox_AllYears});
    for (TMyEdit *edit : vRates)
        addBrowseControls({edit});
    pSetInsurance(0);
    setDataSet(ADO_InsuranceTable);
    resize(980, 560);
}

TForm_Fee_InsuranceTable::~TForm_Fee_InsuranceTable()
{
    setDataSet(nullptr);
}

void TForm_Fee_InsuranceTable::pSetInsurance(int code)
{
    const InsuranceKind kind = fInsuranceKind(code);
    vCodeInsurance = kind.code;
    vNameInsurance = kind.title;
    Label_NameInsurance->setText(vNameInsurance);
    pSetInsuranceYears(*ADO_InsuranceTable, vCodeInsurance, CheckBox_AllYears->isChecked());
    pReOpenDataSet(*ADO_InsuranceTable, QString());
    AclSearchExecute();
}

void TForm_Fee_InsuranceTable::AclFetchExecute()
{
    vYear = ADO_InsuranceTable->value(QStringLiteral("Year")).toInt();
    TFormBase::AclFetchExecute();
    const bool none = Money::fromText(ADO_InsuranceTable->value(QStringLiteral("PriceInsurance")).toString())
                          .value_or(Money())
                          .isZero();
    RadioButton_NoPrice->setChecked(none && !ADO_InsuranceTable->isEmpty());
    RadioButton_Price->setChecked(!RadioButton_NoPrice->isChecked());
    pReadRates();
}

void TForm_Fee_InsuranceTable::AclClearExecute()
{
    vYear = 0;
    TFormBase::AclClearExecute();
    RadioButton_Price->setChecked(true);
    pReadRates();
}

// The rates of the chosen state in the year shown; a state whose year already has payslips of the kind
// shows them read-only (the server refuses their change), but its file flag stays free.
void TForm_Fee_InsuranceTable::pReadRates()
{
    std::optional<QVariantList> rates;
    bool frozen = false;
    try {
        rates = fInsuranceRates(vCodeInsurance, vYear, DBLookupComboBox_Code->currentData());
        frozen = fPayslipsOfYear();
    } catch (const SqlError &e) {
        return pMsgServerRefusal(e);
    }
    const bool found = rates.has_value();
    for (int i = 0; i < vRates.size(); ++i) {
        vRates[i]->setText(found ? rates->at(i).toString() : QString());
        vRates[i]->setReadOnly(frozen);
    }
    CheckBox_NoDisket->setChecked(found && rates->value(vRates.size()).toInt() == 1);
    Button_PostRates->setEnabled(vYear > 0 && DBLookupComboBox_Code->currentIndex() >= 0);
    pShowTotals();
}

void TForm_Fee_InsuranceTable::pShowTotals()
{
    Money officer, boss;
    QStringList columns;
    for (int i = 0; i < 4; ++i) {
        const Money a = Money::fromText(vRates[i]->text()).value_or(Money());
        const Money b = Money::fromText(vRates[i + 4]->text()).value_or(Money());
        officer += a;
        boss += b;
        columns << (a + b).toString();
    }
    Label_Totals->setText(QStringLiteral("جمع سهم کارمند: %1   جمع سهم کارفرما: %2   جمع ستون: %3")
                              .arg(officer.toString(), boss.toString(), columns.join(QStringLiteral(" / "))));
}

void TForm_Fee_InsuranceTable::AclPostRatesExecute()
{
    if (vYear == 0 || DBLookupComboBox_Code->currentIndex() < 0) return;
    if (fAccessDenied(QStringLiteral("ويرايش"), RightInsuranceTableEdit)) return;
    QVariantList rates;
    for (TMyEdit *edit : vRates)
        rates << (edit->text().trimmed().isEmpty() ? QVariant() : QVariant(fNumberText(edit)));
    if (!fInTransaction([&] {
            pSaveInsuranceRates(vCodeInsurance, vYear, DBLookupComboBox_Code->currentData(), rates,
                                CheckBox_NoDisket->isChecked());
        }))
        return;
    pMsgInfo(QStringLiteral("اطلاعات با موفقیت برای  نوع ") + DBLookupComboBox_Code->currentText() +
             QStringLiteral(" در سال ") + QString::number(vYear) + QStringLiteral(" ثبت گردید"));
}

bool TForm_Fee_InsuranceTable::fErrorInsert()
{
    const QString yearText = MyEdit_Year->text().trimmed();
    const auto refuse = [](QWidget *box) {
        fSetFocus(box);
        return true;
    };
    if (yearText.isEmpty()) {
        pMsgEnter(QStringLiteral("سال مورد نظر "));
        return refuse(MyEdit_Year);
    }
    const int year = yearText.toInt();
    if (year < 1370 || year > 9999) {
        pMsgError(QStringLiteral("سال وارد شده نامعتبر میباشد ."));
        return refuse(MyEdit_Year);
    }
    const auto zero = [](const TMyEdit *edit) {
        return Money::fromText(edit->MainValue().trimmed()).value_or(Money()).isZero();
    };
    if (RadioButton_Price->isChecked() && zero(MyEdit_PriceInsurance)) {
        pMsgEnter(QStringLiteral("سقف روزانه بیمه"));
        return refuse(MyEdit_PriceInsurance);
    }
    if (zero(MyEdit_MinFee)) {
        pMsgEnter(QStringLiteral("حداقل دستمزد روزانه "));
        return refuse(MyEdit_MinFee);
    }
    if (MyEdit_ChildQtyLimit->text().trimmed().toInt() == 0) {
        pMsgEnter(QStringLiteral("سقف تعداد فرزندان در محاسبه حق اولاد :"));
        return refuse(MyEdit_ChildQtyLimit);
    }
    if (fInsuranceYearTaken(vCodeInsurance, year, vNew ? 0 : vYear)) {
        pMsgError(QStringLiteral("برای بیمه ") + vNameInsurance + QStringLiteral(" در سال ") + yearText +
                  QStringLiteral(" جدول بیمه تعریف شده است."));
        return refuse(MyEdit_Year);
    }
    return false;
}

bool TForm_Fee_InsuranceTable::fPayslipsOfYear() const
{
    return fPayslipsOfInsuranceYear(vCodeInsurance, vYear);
}

bool TForm_Fee_InsuranceTable::fInUse()
{
    const QString use = fInsuranceYearUse(vCodeInsurance, vYear);
    if (use.isEmpty()) return false;
    pMsgError(use);
    return true;
}

void TForm_Fee_InsuranceTable::pSave()
{
    const InsuranceYearFields fields{
        .year = MyEdit_Year->text().trimmed().toInt(),
        .cap = RadioButton_NoPrice->isChecked() ? QStringLiteral("0") : fNumberText(MyEdit_PriceInsurance),
        .minimumWage = fNumberText(MyEdit_MinFee),
        .childLimit = MyEdit_ChildQtyLimit->text().trimmed().toInt(),
        .coefficient =
            MyEdit_YearCoef->text().trimmed().isEmpty() ? QStringLiteral("0") : fNumberText(MyEdit_YearCoef),
        .treatment = vParties[0]->currentData(),
        .idle = vParties[1]->currentData(),
        .fine = vParties[2]->currentData()};
    pSaveInsuranceYear(vCodeInsurance, vNew ? 0 : vYear, fields);
    vYear = fields.year;
}

void TForm_Fee_InsuranceTable::pDelete()
{
    // The rates go with their table (the server's cascade), in the same statement.
    pDeleteInsuranceYear(vCodeInsurance, vYear);
}

QVariantList TForm_Fee_InsuranceTable::fSavedKey() const
{
    return {vYear};
}

void TForm_Fee_InsuranceTable::pDone(Verb verb)
{
    pControlUsers(this, fDoneOperation(verb), vCodeInsurance, QString::number(vCodeInsurance),
                  QString::number(vYear), QString());
}
