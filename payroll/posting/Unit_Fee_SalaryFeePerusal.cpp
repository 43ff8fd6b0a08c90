#include "posting/Unit_Fee_SalaryFeePerusal.h"

#include "posting/Unit_Fee_SalaryFeePerusalData.h"

#include "controls/MyDBGrid.h"
#include "controls/Unit_UiHelpers.h"
#include "data/DataSet.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_DataSetHelpers.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_ListPrint.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_Main_ExportToChart.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "posting/Unit_Acc_PostingRun.h"
#include "session/Unit_Main_CheckGrid.h"
#include "text/Money.h"
#include "text/Unit_Numbers.h"
#include "text/Unit_SolarCalendar.h"
#include "vouchers/Unit_Acc_DebrisLine.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QStandardItemModel>
#include <QToolBar>

namespace {
const QStringList LevelNames{QStringLiteral("گروه"),         QStringLiteral("کل"),
                             QStringLiteral("معين"),         QStringLiteral("تفضيلي"),
                             QStringLiteral("مركز مسئوليت"), QStringLiteral("فعالیت")};
// The levels as the code and title columns name them.
const QStringList LevelCaptions{QStringLiteral("گروه"),       QStringLiteral("کل"),
                                QStringLiteral("معين"),       QStringLiteral("تفصيلي"),
                                QStringLiteral("مرکز هزينه"), QStringLiteral("فعالیت")};
const QStringList PerusalMonths{
    QStringLiteral("فروردین"), QStringLiteral("اردیبهشت"), QStringLiteral("خرداد"), QStringLiteral("تیر"),
    QStringLiteral("مرداد"),   QStringLiteral("شهریور"),   QStringLiteral("مهر"),   QStringLiteral("آبان"),
    QStringLiteral("آذر"),     QStringLiteral("دی"),       QStringLiteral("بهمن"),  QStringLiteral("اسفند")};

QComboBox *fPerusalMonths(QWidget *parent, const char *name)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    int year = Session.FiscalYearStart.left(4).toInt();
    int month = std::max(1, Session.FiscalYearStart.mid(5, 2).toInt());
    for (int i = 0; i < 12; ++i) {
        box->addItem(PerusalMonths.value(month - 1) + u' ' + QString::number(year), year * 100 + month);
        if (++month > 12) {
            month = 1;
            ++year;
        }
    }
    return box;
}

// A sum in whole rials with "," groups, 0 shown as 0.
QString fMoney(const Money &amount)
{
    const QString text = fFormatThousands(amount);
    return text.isEmpty() ? QStringLiteral("0") : text;
}
} // namespace

const QStringList TForm_Fee_SalaryFeePerusal::Levels{QStringLiteral("Group"),      QStringLiteral("Total"),
                                                     QStringLiteral("Moein"),      QStringLiteral("Formal"),
                                                     QStringLiteral("CostCenter"), QStringLiteral("Project")};

TForm_Fee_SalaryFeePerusal::TForm_Fee_SalaryFeePerusal(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_Fee_SalaryFeePerusal"));
    setWindowTitle(QStringLiteral("مرور حقوق و دستمزد"));
    setLayoutDirection(Qt::RightToLeft);
    auto *layout = new QHBoxLayout(this);
    auto *levels = new QVBoxLayout;
    const QStringList captions{QStringLiteral("مرور گروه"),         QStringLiteral("مرور کل"),
                               QStringLiteral("مرور معين"),         QStringLiteral("مرور تفصيلي"),
                               QStringLiteral("مرور مرکز مسئوليت"), QStringLiteral("مرور فعالیت")};
    for (int i = 0; i < Levels.size(); ++i) {
        QPushButton *b =
            fNamedButton(qPrintable(QStringLiteral("BitBtn_%1Perusal").arg(Levels[i])), captions[i], this);
        connect(b, &QPushButton::clicked, this, [this, i] { AclPerusalExecute(Levels[i]); });
        levels->addWidget(b);
    }
    levels->addStretch();
    QPushButton *exit = fNamedButton("BitBtn_Exit", QStringLiteral("خروج"), this);
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    levels->addWidget(exit);
    layout->addLayout(levels);
    auto *body = new QVBoxLayout;
    auto *range = new QHBoxLayout;
    ComboBox_StartMonth = fPerusalMonths(this, "ComboBox_StartMonth");
    ComboBox_EndMonth = fPerusalMonths(this, "ComboBox_EndMonth");
    ComboBox_EndMonth->setCurrentIndex(11);
    CheckBox_Balance = new QCheckBox(QStringLiteral("حسابهاي با مانده"), this);
    CheckBox_Balance->setObjectName(QStringLiteral("CheckBox_Balance"));
    QPushButton *apply = fNamedButton("BitBtn_ApplicatorFilter", QStringLiteral("اعمال فيلتر"), this);
    range->addWidget(new QLabel(QStringLiteral("از ماه :"), this));
    range->addWidget(ComboBox_StartMonth);
    range->addWidget(new QLabel(QStringLiteral("تا ماه :"), this));
    range->addWidget(ComboBox_EndMonth);
    RadioButton_Date = new QRadioButton(QStringLiteral("تاريخ:"), this);
    RadioButton_Date->setObjectName(QStringLiteral("RadioButton_Date"));
    RadioButton_Date->setChecked(true);
    RadioButton_Number = new QRadioButton(QStringLiteral("شماره:"), this);
    RadioButton_Number->setObjectName(QStringLiteral("RadioButton_Number"));
    Edit_StartNo = new QLineEdit(this);
    Edit_StartNo->setObjectName(QStringLiteral("Edit_StartNo"));
    Edit_EndNo = new QLineEdit(this);
    Edit_EndNo->setObjectName(QStringLiteral("Edit_EndNo"));
    for (QLineEdit *edit : {Edit_StartNo, Edit_EndNo}) {
        edit->setMaxLength(5);
        edit->setMaximumWidth(70);
        edit->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,5}")), edit));
    }
    const auto mode = [this] {
        const bool byNumber = RadioButton_Number->isChecked();
        Edit_StartNo->setEnabled(byNumber);
        Edit_EndNo->setEnabled(byNumber);
        ComboBox_StartMonth->setEnabled(!byNumber);
        ComboBox_EndMonth->setEnabled(!byNumber);
    };
    connect(RadioButton_Number, &QRadioButton::toggled, this, mode);
    range->insertWidget(0, RadioButton_Date);
    range->addWidget(RadioButton_Number);
    range->addWidget(new QLabel(QStringLiteral("از :"), this));
    range->addWidget(Edit_StartNo);
    range->addWidget(new QLabel(QStringLiteral("تا :"), this));
    range->addWidget(Edit_EndNo);
    range->addWidget(CheckBox_Balance);
    range->addWidget(apply);
    range->addStretch();
    body->addLayout(range);
    auto *drill = new QHBoxLayout;
    ComboBox_Detail = new QComboBox(this);
    ComboBox_Detail->setObjectName(QStringLiteral("ComboBox_Detail"));
    for (int i = 0; i < Levels.size(); ++i)
        ComboBox_Detail->addItem(QStringLiteral("ريز ") + LevelNames[i], Levels[i]);
    QPushButton *detail = fNamedButton("BitBtn_Detail", QStringLiteral("ريز"), this);
    BitBtn_Back = fNamedButton("BitBtn_BackDetail", QStringLiteral("بازگشت"), this);
    QPushButton *circuit = fNamedButton("BitBtn_Circuit", QStringLiteral("گردش"), this);
    drill->addWidget(ComboBox_Detail);
    for (QPushButton *b : {detail, BitBtn_Back, circuit})
        drill->addWidget(b);
    drill->addStretch();
    ADO_Perusal = new DataSet(this);
    auto *tools = new QToolBar(this);
    tools->setToolButtonStyle(Qt::ToolButtonTextOnly);
    tools->addActions(fListPrintActions(
        this, [] { return QStringLiteral("Rep_Fee_SalaryFeePerusal"); }, ADO_Perusal));
    QAction *exportTo = tools->addAction(QStringLiteral("ارسال به"));
    exportTo->setObjectName(QStringLiteral("AclExportTo"));
    QAction *chart = tools->addAction(QStringLiteral("انتقال به نمودار"));
    chart->setObjectName(QStringLiteral("AclExportToChar"));
    connect(exportTo, &QAction::triggered, this, [this] { AclExportToExecute(); });
    connect(chart, &QAction::triggered, this, [this] { AclExportToChartExecute(); });
    drill->addWidget(tools);
    body->addLayout(drill);
    Label_Path = new QLabel(this);
    Label_Path->setObjectName(QStringLiteral("Label_Path"));
    body->addWidget(Label_Path);
    MyDBGrid_Perusal = fListGrid(ADO_Perusal,
                                 {{QStringLiteral("Code"), QStringLiteral("کد")},
                                  {QStringLiteral("Name"), QStringLiteral("عنوان")},
                                  {QStringLiteral("PerusalDebtor"), QStringLiteral("گردش بدهکار")},
                                  {QStringLiteral("PerusalCreditor"), QStringLiteral("گردش بستانکار")},
                                  {QStringLiteral("DebrisDebtor"), QStringLiteral("مانده بدهکار")},
                                  {QStringLiteral("DebrisCreditor"), QStringLiteral("مانده بستانکار")},
                                  {QStringLiteral("Hour"), QStringLiteral("نفر ساعت")}},
                                 this);
    MyDBGrid_Perusal->setObjectName(QStringLiteral("MyDBGrid_Perusal"));
    body->addWidget(MyDBGrid_Perusal, 1);
    Label_Sums = new QLabel(this);
    Label_Sums->setObjectName(QStringLiteral("Label_Sums"));
    body->addWidget(Label_Sums);
    layout->addLayout(body, 1);
    connect(apply, &QPushButton::clicked, this, [this] { pRefresh(); });
    connect(CheckBox_Balance, &QCheckBox::toggled, this, [this] { pRefresh(); });
    connect(detail, &QPushButton::clicked, this, [this] { AclDetailExecute(); });
    connect(BitBtn_Back, &QPushButton::clicked, this, [this] { AclBackDetailExecute(); });
    connect(circuit, &QPushButton::clicked, this, [this] { AclCircuitExecute(); });
    connect(ADO_Perusal, &DataSet::currentChanged, this, [this] { pDetailLevels(); });
    mode();
    AclPerusalExecute(QStringLiteral("Total"));
    resize(1200, 660);
}

void TForm_Fee_SalaryFeePerusal::pSetDate()
{
    if (RadioButton_Number->isChecked()) {
        vStartDate = fFeeVoucherFirstDate(Edit_StartNo->text().toInt());
        vEndDate = fFeeVoucherLastDate(Edit_EndNo->text().toInt());
        return;
    }
    const QString first = fFeeVoucherFirstNo(fStartDate());
    const QString last = fFeeVoucherLastNo(fEndDate());
    Edit_StartNo->setText(first.isEmpty() ? QStringLiteral("0") : first);
    Edit_EndNo->setText(last.isEmpty() ? QStringLiteral("0") : last);
}

QVariantList TForm_Fee_SalaryFeePerusal::fNumberRange() const
{
    if (!RadioButton_Number->isChecked())
        return {QVariant(QMetaType(QMetaType::QString)), QVariant(QMetaType(QMetaType::Int)),
                QVariant(QMetaType(QMetaType::Int))};
    return {Session.FiscalYearStart, Edit_StartNo->text().toInt(), Edit_EndNo->text().toInt()};
}

QString TForm_Fee_SalaryFeePerusal::fStartDate() const
{
    // No voucher numbered so: the fiscal year bounds what else the review reads.
    if (RadioButton_Number->isChecked()) return vStartDate.isEmpty() ? Session.FiscalYearStart : vStartDate;
    const int ym = ComboBox_StartMonth->currentData().toInt();
    return QStringLiteral("%1/%2/01").arg(ym / 100).arg(ym % 100, 2, 10, QChar(u'0'));
}

QString TForm_Fee_SalaryFeePerusal::fEndDate() const
{
    if (RadioButton_Number->isChecked()) return vEndDate.isEmpty() ? Session.FiscalYearEnd : vEndDate;
    const int ym = ComboBox_EndMonth->currentData().toInt();
    return QStringLiteral("%1/%2/%3")
        .arg(ym / 100)
        .arg(ym % 100, 2, 10, QChar(u'0'))
        .arg(fSolarMonthDays(ym / 100, ym % 100), 2, 10, QChar(u'0'));
}

QVariantList TForm_Fee_SalaryFeePerusal::fRestrictions(const QString &extraLevel, int extraRecNo) const
{
    QVariantList arrays;
    for (const QString &level : Levels) {
        QList<int> keys;
        for (const Step &step : vPath)
            if (step.level == level) keys << step.recNo;
        if (level == extraLevel) keys = {extraRecNo};
        arrays << (keys.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(fSqlIntArray(keys)));
    }
    return arrays;
}

FeePerusalRequest TForm_Fee_SalaryFeePerusal::fRequest() const
{
    QString path;
    for (const Step &step : vPath)
        path += step.path;
    return {.level = vLevel,
            .startDate = fStartDate(),
            .endDate = fEndDate(),
            .description =
                path.isEmpty() ? QStringLiteral("تراز ") + LevelNames.value(Levels.indexOf(vLevel)) : path,
            .restrictions = fRestrictions(),
            .numberRange = fNumberRange(),
            .balanceOnly = CheckBox_Balance->isChecked()};
}

void TForm_Fee_SalaryFeePerusal::pRefresh()
{
    pSetDate();
    pOpenFeePerusal(*ADO_Perusal, fRequest());
    Money sums[4];
    const QStringList fields{QStringLiteral("PerusalDebtor"), QStringLiteral("PerusalCreditor"),
                             QStringLiteral("DebrisDebtor"), QStringLiteral("DebrisCreditor")};
    for (int row = 0; row < ADO_Perusal->recordCount(); ++row)
        for (int i = 0; i < 4; ++i)
            sums[i] += Money::fromText(ADO_Perusal->valueAt(row, fields[i]).toString()).value_or(Money());
    Label_Sums->setText(
        QStringLiteral("جمع گردش بدهکار : %1   جمع گردش بستانکار : %2   جمع مانده بدهکار : %3   "
                       "جمع مانده بستانکار : %4   نفر ساعت : %5")
            .arg(fMoney(sums[0]), fMoney(sums[1]), fMoney(sums[2]), fMoney(sums[3]),
                 ADO_Perusal->isEmpty() ? QStringLiteral(":00")
                                        : ADO_Perusal->valueAt(0, QStringLiteral("SumHour")).toString()));
    QString path;
    for (const Step &step : vPath)
        path += step.path;
    Label_Path->setText(path);
    BitBtn_Back->setEnabled(!vPath.isEmpty());
    pDetailLevels();
    // The code and title columns are named by the level shown.
    const int level = Levels.indexOf(vLevel);
    MyDBGrid_Perusal->Columns().Items(0)->Title().SetCaption(QStringLiteral("کد ") +
                                                             LevelCaptions.value(level));
    MyDBGrid_Perusal->Columns().Items(1)->Title().SetCaption(QStringLiteral("عنوان ") +
                                                             LevelCaptions.value(level));
}

// A level already on the path, or the one shown, is no drill; at the Moein level a row offers the detail
// accounts, cost centres and activities only as its Moein requires them.
void TForm_Fee_SalaryFeePerusal::pDetailLevels()
{
    QString formal;
    const bool moein = vLevel == QLatin1String("Moein") && !ADO_Perusal->isEmpty();
    if (moein) {
        try {
            formal = fFeeMoeinFormal(ADO_Perusal->value(QStringLiteral("RecNo")).toInt());
        } catch (const SqlError &e) {
            pMsgSqlError(e);
        }
    }
    const auto needs = [&formal](std::initializer_list<const char *> kinds) {
        for (const char *kind : kinds)
            if (formal.contains(QLatin1String(kind))) return true;
        return false;
    };
    auto *model = qobject_cast<QStandardItemModel *>(ComboBox_Detail->model());
    for (int i = 0; i < Levels.size() && model; ++i) {
        const QString &level = Levels[i];
        bool on = level != vLevel;
        for (const Step &step : vPath)
            on = on && step.level != level;
        if (on && moein) {
            if (level == QLatin1String("Formal")) on = needs({"{1}", "{2}", "{3}", "{6}", "{7}", "{9}"});
            if (level == QLatin1String("CostCenter")) on = needs({"{4}"});
            if (level == QLatin1String("Project")) on = needs({"{5}"});
        }
        model->item(i)->setEnabled(on);
    }
}

void TForm_Fee_SalaryFeePerusal::AclPerusalExecute(const QString &level)
{
    vPath.clear();
    vLevel = level;
    pRefresh();
}

// The row's account restricts the level it stands at; the review goes on at the chosen level.
void TForm_Fee_SalaryFeePerusal::AclDetailExecute()
{
    const QString next = ComboBox_Detail->currentData().toString();
    const auto *model = qobject_cast<QStandardItemModel *>(ComboBox_Detail->model());
    if (ADO_Perusal->isEmpty() || next == vLevel ||
        (model && !model->item(ComboBox_Detail->currentIndex())->isEnabled()))
        return;
    for (const Step &step : vPath)
        if (step.level == next) return;
    vPath << Step{vLevel, ADO_Perusal->value(QStringLiteral("RecNo")).toInt(),
                  LevelNames.value(Levels.indexOf(vLevel)) + u':' +
                      ADO_Perusal->value(QStringLiteral("Code")).toString() + QStringLiteral(" - ") +
                      ADO_Perusal->value(QStringLiteral("Name")).toString() + u'/'};
    vLevel = next;
    pRefresh();
}

void TForm_Fee_SalaryFeePerusal::AclBackDetailExecute()
{
    if (vPath.isEmpty()) return;
    const Step step = vPath.takeLast();
    vLevel = step.level;
    pRefresh();
    ADO_Perusal->locate({QStringLiteral("RecNo")}, {step.recNo});
}

void TForm_Fee_SalaryFeePerusal::AclCircuitExecute()
{
    if (ADO_Perusal->isEmpty()) return;
    FeePerusalRequest request = fRequest();
    request.restrictions = fRestrictions(vLevel, ADO_Perusal->value(QStringLiteral("RecNo")).toInt());
    // A refused turnover is told with the server's words, not left as an empty window.
    try {
        pWriteFeeCircuit(request);
    } catch (const SqlError &e) {
        pMsgSqlError(e);
        return;
    }
    QString path;
    for (const Step &step : vPath)
        path += step.path;
    TForm_Fee_SalaryFeeCircuit form(path + LevelNames.value(Levels.indexOf(vLevel)) + u':' +
                                        ADO_Perusal->value(QStringLiteral("Code")).toString() +
                                        QStringLiteral(" - ") +
                                        ADO_Perusal->value(QStringLiteral("Name")).toString(),
                                    this);
    fShowFormModal(form);
}

TForm_Fee_SalaryFeeCircuit::TForm_Fee_SalaryFeeCircuit(const QString &description, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_Fee_SalaryFeeCircuit"));
    setWindowTitle(QStringLiteral("گردش حساب"));
    setLayoutDirection(Qt::RightToLeft);
    auto *layout = new QVBoxLayout(this);
    ADO_Circuit = new DataSet(this);
    pSetFeeCircuitRows(*ADO_Circuit, description);
    auto *tools = new QToolBar(this);
    tools->setToolButtonStyle(Qt::ToolButtonTextOnly);
    QAction *voucher = tools->addAction(QStringLiteral("  سند  "));
    voucher->setObjectName(QStringLiteral("AclShowDocument"));
    tools->addActions(fListPrintActions(
        this, [] { return QStringLiteral("Rep_Fee_SalaryFeeCircuit"); }, ADO_Circuit));
    QAction *exportTo = tools->addAction(QStringLiteral("گردش حساب"));
    exportTo->setObjectName(QStringLiteral("AcExportTo"));
    exportTo->setToolTip(QStringLiteral("ارسال به اکسل"));
    tools->addActions(fNavigationActions(this, ADO_Circuit, QStringLiteral("Acl%1"),
                                         {QStringLiteral("سطر اول"), QStringLiteral("سطر قبل"),
                                          QStringLiteral("سطر بعد"), QStringLiteral("سطر آخر")})
                          .all());
    QAction *exit = tools->addAction(QStringLiteral("خروج"));
    layout->addWidget(tools);
    auto *top = new QHBoxLayout;
    Label_Des = new QLabel(description, this);
    Label_Des->setObjectName(QStringLiteral("Label_Des"));
    Label_Des->setStyleSheet(QStringLiteral("color: blue"));
    CheckBox_DebrisLine = new QCheckBox(QStringLiteral("گردش و مانده در خط"), this);
    CheckBox_DebrisLine->setObjectName(QStringLiteral("CheckBox_DebrisLine"));
    top->addWidget(Label_Des, 1);
    top->addWidget(CheckBox_DebrisLine);
    layout->addLayout(top);
    MyDBGrid_Circuit = fListGrid(ADO_Circuit,
                                 {{QStringLiteral("DocumentNo"), QStringLiteral("سند")},
                                  {QStringLiteral("Row"), QStringLiteral("رديف")},
                                  {QStringLiteral("AdvertNo"), QStringLiteral("عطف")},
                                  {QStringLiteral("DocumentDate"), QStringLiteral("تاريخ")},
                                  {QStringLiteral("Des"), QStringLiteral("شرح سند")},
                                  {QStringLiteral("Debtor"), QStringLiteral("گردش بدهکار")},
                                  {QStringLiteral("Creditor"), QStringLiteral("گردش بستانکار")},
                                  {QStringLiteral("DebrisDebtor"), QStringLiteral("مانده بدهکار")},
                                  {QStringLiteral("DebrisCreditor"), QStringLiteral("مانده بستانکار")}},
                                 this);
    MyDBGrid_Circuit->setObjectName(QStringLiteral("MyDBGrid_Circuit"));
    layout->addWidget(MyDBGrid_Circuit, 1);
    connect(voucher, &QAction::triggered, this, [this] { AclShowDocumentExecute(); });
    connect(MyDBGrid_Circuit, &QAbstractItemView::doubleClicked, this, [this] { AclShowDocumentExecute(); });
    connect(exportTo, &QAction::triggered, this, [this] { AclExportToExecute(); });
    connect(exit, &QAction::triggered, this, &QDialog::reject);
    // The running balance beside the window, following the current line until unticked or closed.
    connect(CheckBox_DebrisLine, &QCheckBox::toggled, this, [this](bool on) {
        if (on) fShowDebrisLine(ADO_Circuit, false, CheckBox_DebrisLine);
        MyDBGrid_Circuit->setFocus();
    });
    pReOpenDataSet(*ADO_Circuit, QString());
    resize(1100, 560);
}

void TForm_Fee_SalaryFeeCircuit::AclShowDocumentExecute()
{
    if (ADO_Circuit->isEmpty()) return;
    pShowPostedVoucher(ADO_Circuit->value(QStringLiteral("AdvertNo")).toInt(), this);
}

void TForm_Fee_SalaryFeeCircuit::AclExportToExecute()
{
    TForm_Main_ExportTo exporter(this);
    exporter.AddFieldToLisBox(ADO_Circuit, MyDBGrid_Circuit, QStringLiteral("گردش ") + Label_Des->text(),
                              QStringLiteral("گردش حساب حقوق و دستمزد"));
    fShowFormModal(exporter);
}

void TForm_Fee_SalaryFeePerusal::AclExportToExecute()
{
    TForm_Main_ExportTo exporter(this);
    exporter.AddFieldToLisBox(ADO_Perusal, MyDBGrid_Perusal,
                              (vPath.isEmpty() ? QStringLiteral("تراز ") : QStringLiteral("ریز ")) +
                                  LevelNames.value(Levels.indexOf(vLevel)),
                              QStringLiteral("مرور حقوق و دستمزد"));
    fShowFormModal(exporter);
}

void TForm_Fee_SalaryFeePerusal::AclExportToChartExecute()
{
    const SqlStatement statement = fFeePerusalChartStatement(fRequest());
    TForm_Main_ExportToChart chart(this);
    try {
        chart.AddFieldToLisBox(statement.sql, statement.values, ADO_Perusal, MyDBGrid_Perusal,
                               QStringLiteral("مرور حقوق و دستمزد"));
    } catch (const SqlError &e) {
        pMsgSqlError(e);
        return;
    }
    fShowFormModal(chart);
}

void pRegisterPayrollPerusalForms()
{
    Registry::pRegisterFormClass<TForm_Fee_SalaryFeePerusal>("TForm_Fee_SalaryFeePerusal");
}
