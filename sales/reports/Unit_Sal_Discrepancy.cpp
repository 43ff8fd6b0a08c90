#include "reports/Unit_Sal_Discrepancy.h"
#include "reports/Unit_Sal_DiscrepancyData.h"

#include "controls/MyDBGrid.h"
#include "controls/Unit_FiscalPeriod.h"
#include "data/DataSet.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_MyMsgDialog.h"
#include "reports/Unit_Clr_Reports.h"
#include "reports/Unit_Sal_GoodsReports.h"
#include "session/Unit_Main_PrintManagement.h"
#include "session/Unit_Main_PrintSetup.h"
#include "text/Unit_SolarCalendar.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QToolBar>

namespace {
struct Column
{
    const char *field;
    const char *caption;
    bool amount;
};

void pDiscrepancyColumns(TMyDBGrid *grid, std::initializer_list<Column> columns)
{
    for (const Column &c : columns) {
        TColumn *column = grid->Columns().Add();
        column->SetFieldName(QLatin1String(c.field));
        column->Title().SetCaption(QString::fromUtf8(c.caption));
        if (c.amount) column->SetUseSaparator(true);
    }
}

TMyDBGrid *fDiscrepancyGrid(QWidget *parent, const char *name, DataSet *rows)
{
    auto *grid = new TMyDBGrid(parent);
    grid->setObjectName(QLatin1String(name));
    grid->SetDataSource(rows);
    grid->SetReadOnly(true);
    grid->SetShowFilterBar(true);
    return grid;
}

// The company's active processes, for the session's company.
void pDiscrepancyProcesses(QComboBox *box)
{
    box->clear();
    try {
        for (const KeyName &process : fSalDiscrepancyProcesses())
            box->addItem(process.name, process.key);
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
}

// The report windows' bar: the filter, the navigation, print, preview, design, Excel and exit.
QToolBar *fDiscrepancyBar(TFormBase *form, QAction *apply, QAction *preview, QAction *design, QAction *excel,
                          const std::function<void(int)> &print)
{
    form->AclPrinting->setText(QStringLiteral("چاپ"));
    QObject::connect(form->AclPrinting, &QAction::triggered, form, [print] { print(1); });
    form->AclExit->setText(QStringLiteral("خروج"));
    auto *toolBar = new QToolBar(form);
    toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    toolBar->addActions({apply, form->AclFirst, form->AclBack, form->AclNext, form->AclLast,
                         form->AclPrinting, preview, design, excel, form->AclExit});
    return toolBar;
}
} // namespace

TForm_Sal_Reports::TForm_Sal_Reports(QWidget *parent) : TFormBase(parent)
{
    ADO_Report1 = fReportWindow(this, QStringLiteral("Form_Sal_Reports"),
                                QStringLiteral("گزارشات مغایرت فروش"), QStringLiteral("Seq"));
    ADO_Report3 = new DataSet(this);
    ADO_Report3->setFetchMode(DataSet::FetchMode::OnDemand);
    ADO_Report3->setKeyFields({QStringLiteral("Seq")});
    pBrowseOnly();
    pNoQuestionOnLeaving();
    Period = new TFiscalPeriod(this, Session.FiscalYearStart, fReportEndDate());

    auto *kinds = new QGroupBox(QStringLiteral("نوع گزارش"), this);
    RadioButton_NoBase = new QRadioButton(QStringLiteral("مغایرت بین فروش و انبار بدون مبنا"), kinds);
    RadioButton_NoBase->setObjectName(QStringLiteral("RadioButton_NoBase"));
    RadioButton_Forms = new QRadioButton(QStringLiteral("مغایرت بین فرم های فروش و انبار"), kinds);
    RadioButton_Forms->setObjectName(QStringLiteral("RadioButton_Forms"));
    RadioButton_Forms->setChecked(true);
    auto *kindsLayout = new QVBoxLayout(kinds);
    kindsLayout->addWidget(RadioButton_NoBase);
    kindsLayout->addWidget(RadioButton_Forms);

    Combo_Process = new QComboBox(this);
    Combo_Process->setObjectName(QStringLiteral("Combo_Process"));
    Combo_Process->setMinimumWidth(220);
    List_Forms = new QListWidget(this);
    List_Forms->setObjectName(QStringLiteral("List_Forms"));
    List_Forms->setMaximumHeight(90);
    CheckBox_PerForm = new QCheckBox(QStringLiteral("گزارش به تفکیک فرم"), this);
    CheckBox_OpenOnly = new QCheckBox(QStringLiteral("فقط اسنادی که مانده دارند نمایش داده شود"), this);
    CheckBox_Specials = new QCheckBox(QStringLiteral("نمایش ویژگی ها"), this);
    Button_Back = new QPushButton(QStringLiteral("فرم قبلی"), this);
    Button_Next = new QPushButton(QStringLiteral("فرم بعدی"), this);

    Pages = new QStackedWidget(this);
    MyDBGrid_Report1 = fDiscrepancyGrid(Pages, "MyDBGrid_Report1", ADO_Report1);
    pDiscrepancyColumns(MyDBGrid_Report1, {{"CodeCellar", "کد انبار", false},
                                           {"NameCellar", "نام انبار", false},
                                           {"CodeObject", "کد کالا", false},
                                           {"NameObject", "نام کالا", false},
                                           {"Sales_Amount", "مقدار فروش", true},
                                           {"Sales_Return_Amount", "مقدار برگشتی فروش", true},
                                           {"Stock_Sales", "مقدار خروجی از انبار", true},
                                           {"Stock_Return", "مقدار برگشتی به انبار", true}});
    MyDBGrid_Report3 = fDiscrepancyGrid(Pages, "MyDBGrid_Report3", ADO_Report3);
    pDiscrepancyColumns(MyDBGrid_Report3, {{"DetectNumber", "شماره مبنا", false},
                                           {"FormName", "فرم فروش", false},
                                           {"DocumentDate", "تاریخ سند", false},
                                           {"DocumentNo", "شماره سند", false},
                                           {"AdvertNo", "عطف", false},
                                           {"Status", "وضعیت سند", false},
                                           {"CodeObject", "کد کالا", false},
                                           {"NameObject", "نام کالا", false},
                                           {"SerialObject", "ویژگی", false},
                                           {"Qty", "مقدار اصلی", true},
                                           {"Remind", "مقدار مانده", true},
                                           {"CustomerName", "نام مشتری", false},
                                           {"NameCellar", "انبار", false}});
    TColumn *specials = MyDBGrid_Report3->Columns().Items(8);
    specials->SetWidth(120);
    specials->SetVisible(false);
    Pages->addWidget(MyDBGrid_Report1);
    Pages->addWidget(MyDBGrid_Report3);
    Pages->setCurrentWidget(MyDBGrid_Report3);

    QAction *apply = fAddAction(
        "AclApplicatorFilter", QStringLiteral("اعمال فيلتر"), [this] { AclApplicatorFilterExecute(); },
        Qt::Key_F5);
    auto print = [this](int mode) {
        const SqlStatement report = fReport();
        const bool first = Pages->currentWidget() == MyDBGrid_Report1;
        pReportRows(this, mode,
                    first ? QStringLiteral("Rep_Sal_ConflictSale1") : QStringLiteral("Rep_Sal_ConflictSale3"),
                    first ? RadioButton_NoBase->text() : RadioButton_Forms->text(), report.sql, report.values);
    };
    auto exportTo = [this] {
        if (fAccessDenied(QStringLiteral("خروجی اکسل"), ReportRight::Excel)) return;
        const bool first = Pages->currentWidget() == MyDBGrid_Report1;
        const QString title = first ? RadioButton_NoBase->text() : RadioButton_Forms->text();
        pExportList(this, fShown(), first ? MyDBGrid_Report1 : MyDBGrid_Report3, title, title);
    };
    QAction *preview = fAddAction(
        "AclPrintPreview", QStringLiteral("نمايش"), [print] { print(2); },
        QKeySequence(Qt::CTRL | Qt::Key_P));
    QAction *design = fAddAction("AclPrintSetup", QStringLiteral("طراحي"), [print] { print(3); });
    QAction *excel = fAddAction("AclExportTo", QStringLiteral("ارسال به اکسل"), exportTo);
    QToolBar *toolBar = fDiscrepancyBar(this, apply, preview, design, excel, print);

    connect(Combo_Process, &QComboBox::currentIndexChanged, this, [this] { pRefreshForms(); });
    connect(List_Forms, &QListWidget::currentRowChanged, this, [this] { pEnableDrill(); });
    for (QCheckBox *box : {CheckBox_PerForm, CheckBox_OpenOnly})
        connect(box, &QCheckBox::toggled, this, [this] {
            if (List_Forms->count() > 0) List_Forms->setCurrentRow(0);
            vDocumentNo = 0;
            pEnableDrill();
        });
    connect(CheckBox_Specials, &QCheckBox::toggled, this,
            [this](bool on) { MyDBGrid_Report3->Columns().Items(8)->SetVisible(on); });
    connect(Button_Next, &QPushButton::clicked, this, [this] { pNextForm(true); });
    connect(Button_Back, &QPushButton::clicked, this, [this] { pNextForm(false); });

    auto *filter = new QGroupBox(QStringLiteral("محدوده جستجو:"), this);
    auto *filterLayout = new QHBoxLayout(filter);
    filterLayout->addLayout(Period->fLayout(filter));
    auto *process = new QVBoxLayout;
    process->addWidget(new QLabel(QStringLiteral("فرایند فروش:"), filter));
    process->addWidget(Combo_Process);
    auto *drill = new QHBoxLayout;
    drill->addWidget(Button_Back);
    drill->addWidget(Button_Next);
    process->addLayout(drill);
    filterLayout->addLayout(process);
    filterLayout->addWidget(List_Forms);
    filterLayout->addWidget(kinds);
    auto *options = new QHBoxLayout;
    options->addWidget(CheckBox_PerForm);
    options->addWidget(CheckBox_OpenOnly);
    options->addWidget(CheckBox_Specials);
    options->addStretch(1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addWidget(filter);
    layout->addLayout(options);
    layout->addWidget(Pages, 1);
    setDataSet(ADO_Report3);
    resize(1280, 680);

    pDiscrepancyProcesses(Combo_Process);
    pRefreshForms();
}

TForm_Sal_Reports::~TForm_Sal_Reports()
{
    setDataSet(nullptr);
}

DataSet *TForm_Sal_Reports::fShown() const
{
    return Pages->currentWidget() == MyDBGrid_Report1 ? ADO_Report1 : ADO_Report3;
}

void TForm_Sal_Reports::pRefreshForms()
{
    List_Forms->clear();
    vDocumentNo = 0;
    const QVariant process = Combo_Process->currentData();
    if (process.isValid()) {
        try {
            for (const SalProcessForm &form : fSalDiscrepancyForms(process)) {
                auto *item = new QListWidgetItem(
                    QStringLiteral("%1 - %2").arg(form.priority.toString(), form.name), List_Forms);
                item->setData(Qt::UserRole, form.recNo);
                item->setData(Qt::UserRole + 1, form.priority);
            }
        } catch (const SqlError &e) {
            pMsgSqlError(e);
        }
    }
    if (List_Forms->count() > 0) List_Forms->setCurrentRow(0);
    pEnableDrill();
}

void TForm_Sal_Reports::pEnableDrill()
{
    const int row = List_Forms->currentRow();
    const int count = List_Forms->count();
    const bool spread = count > 1 && List_Forms->item(0)->data(Qt::UserRole + 1) !=
                                         List_Forms->item(count - 1)->data(Qt::UserRole + 1);
    const bool on = CheckBox_PerForm->isChecked() && spread;
    Button_Back->setEnabled(on && row > 0);
    Button_Next->setEnabled(on && row >= 0 && row < count - 1);
}

SqlStatement TForm_Sal_Reports::fReport() const
{
    if (Pages->currentWidget() == MyDBGrid_Report1) return fSalStockDiscrepancy(Period->fStart(), Period->fEnd());
    QListWidgetItem *form = List_Forms->currentItem();
    return fSalRemindOfForms(Period->fStart(), Period->fEnd(),
                             Combo_Process->currentData().isValid() ? Combo_Process->currentData() : 0,
                             CheckBox_PerForm->isChecked() && form ? form->data(Qt::UserRole).toInt() : 0,
                             vDocumentNo, CheckBox_OpenOnly->isChecked());
}

void TForm_Sal_Reports::AclApplicatorFilterExecute()
{
    Pages->setCurrentWidget(RadioButton_NoBase->isChecked() ? MyDBGrid_Report1 : MyDBGrid_Report3);
    setDataSet(fShown());
    if (!RadioButton_NoBase->isChecked() && CheckBox_PerForm->isChecked() && !List_Forms->currentItem()) {
        ADO_Report3->close();
        return;
    }
    const SqlStatement report = fReport();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    fOpenReport(fShown(), report.sql, report.values);
    QApplication::restoreOverrideCursor();
}

void TForm_Sal_Reports::pNextForm(bool forward)
{
    if (Pages->currentWidget() != MyDBGrid_Report3 || List_Forms->count() == 0) return;
    // The document of the current row narrows the next form to itself and what was built on it.
    qint64 document = 0;
    if (ADO_Report3->isOpen() && !ADO_Report3->isEmpty())
        document = ADO_Report3->value(QStringLiteral("DocumentNo")).toLongLong();
    const int row = List_Forms->currentRow() + (forward ? 1 : -1);
    if (row < 0 || row >= List_Forms->count()) return;
    List_Forms->setCurrentRow(row);
    vDocumentNo = document;
    AclApplicatorFilterExecute();
}

TForm_Sal_CostAndBenefitOFAlternativeValue::TForm_Sal_CostAndBenefitOFAlternativeValue(QWidget *parent)
    : TFormBase(parent)
{
    ADO_Report = fReportWindow(this, QStringLiteral("Form_Sal_CostAndBenefitOFAlternativeValue"),
                               QStringLiteral("گزارش (سود/زیان) تعدیل شده"), QStringLiteral("Seq"));
    // One row per item sold: read whole, so that the search filters every row.
    ADO_Report->setFetchMode(DataSet::FetchMode::Whole);
    pBrowseOnly();
    pNoQuestionOnLeaving();
    Period = new TFiscalPeriod(this, Session.FiscalYearStart, fReportEndDate());
    CheckBox_Kind = new QCheckBox(QStringLiteral("فرایند فروش:"), this);
    CheckBox_Kind->setObjectName(QStringLiteral("CheckBox_Kind"));
    Combo_Process = new QComboBox(this);
    Combo_Process->setObjectName(QStringLiteral("Combo_Process"));
    Combo_Process->setMinimumWidth(220);
    Combo_Process->setEnabled(false);
    CheckBox_HaveAmount = new QCheckBox(QStringLiteral("نمایش کالاهایی که ارزش جایگزین دارند"), this);
    CheckBox_HaveAmount->setObjectName(QStringLiteral("CheckBox_HaveAmount"));
    connect(CheckBox_Kind, &QCheckBox::toggled, Combo_Process, &QWidget::setEnabled);

    MyDBGrid_SpecialObject = fDiscrepancyGrid(this, "MyDBGrid_SpecialObject", ADO_Report);
    pDiscrepancyColumns(MyDBGrid_SpecialObject, {{"Row", "ردیف", false},
                                                 {"CodeObject", "کد کالا", false},
                                                 {"NameObject", "عنوان کالا", false},
                                                 {"ProcessName", "فرایند فروش", false},
                                                 {"Qty", "مقدار فروش", true},
                                                 {"Rate", "فی فروش", true},
                                                 {"Amount", "مبلغ فروش", true},
                                                 {"AlternativeRate", "قیمت جایگزین", true},
                                                 {"AlternativeAmount", "ارزش جایگزین", true},
                                                 {"CostAndBenefit", "(سود / زیان) ارزش تعدیل شده", true}});
    MyDBGrid_SpecialObject->Columns().Items(3)->SetVisible(false);
    Label_Footer = new QLabel(this);
    Label_Footer->setObjectName(QStringLiteral("Label_Footer"));
    Edit_Search = new QLineEdit(this);
    Edit_Search->setObjectName(QStringLiteral("Edit_Search"));
    Edit_Search->setPlaceholderText(QStringLiteral("جستجو..."));
    // The typed text with the yeh and kaf the stored names have, filtering the rows read.
    connect(Edit_Search, &QLineEdit::textEdited, this, [this](const QString &typed) {
        const QString text = SalGoodsReports::fSearchText(typed);
        if (text != typed) {
            Edit_Search->setText(text);
            Edit_Search->setCursorPosition(int(text.size()));
        }
        const QString folded = text.trimmed().toLower();
        if (!ADO_Report->isOpen()) return;
        if (folded.isEmpty()) {
            ADO_Report->clearFilter();
            return;
        }
        ADO_Report->setFilter([folded](const QVariantList &row) {
            for (const QVariant &value : row)
                if (SalGoodsReports::fSearchText(value.toString()).toLower().contains(folded)) return true;
            return false;
        });
    });
    MyDBGrid_SpecialObject->Columns().Items(5)->SetVisible(false);

    QAction *apply = fAddAction(
        "AclApplicatorFilter", QStringLiteral("اعمال فيلتر"), [this] { AclApplicatorFilterExecute(); },
        Qt::Key_F5);
    auto print = [this](int mode) {
        const SqlStatement report = fReport();
        pReportRows(this, mode, QStringLiteral("Rep_Sal_CostAndBenefitOFAlternativeValue"), windowTitle(),
                    report.sql, report.values);
    };
    auto exportTo = [this] {
        if (fAccessDenied(QStringLiteral("خروجی اکسل"), ReportRight::Excel)) return;
        const QString title = QStringLiteral("لیست ") + windowTitle();
        pExportList(this, ADO_Report, MyDBGrid_SpecialObject, title, title);
    };
    QAction *preview = fAddAction(
        "AclPrintPreview", QStringLiteral("نمايش"), [print] { print(2); },
        QKeySequence(Qt::CTRL | Qt::Key_P));
    QAction *design = fAddAction("AclPrintSetup", QStringLiteral("طراحي"), [print] { print(3); });
    QAction *excel = fAddAction("AclExportTo", QStringLiteral("ارسال به اکسل"), exportTo);
    QToolBar *toolBar = fDiscrepancyBar(this, apply, preview, design, excel, print);

    auto *filter = new QGroupBox(QStringLiteral("محدوده جستجو:"), this);
    auto *filterLayout = new QHBoxLayout(filter);
    filterLayout->addWidget(CheckBox_Kind);
    filterLayout->addWidget(Combo_Process);
    auto *period = new QGroupBox(QStringLiteral("گزارش بر اساس تاريخ"), filter);
    auto *periodLayout = new QHBoxLayout(period);
    periodLayout->addLayout(Period->fLayout(period));
    filterLayout->addWidget(period);
    filterLayout->addWidget(CheckBox_HaveAmount);
    filterLayout->addStretch(1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addWidget(filter);
    layout->addWidget(Edit_Search);
    layout->addWidget(MyDBGrid_SpecialObject, 1);
    layout->addWidget(Label_Footer);
    setDataSet(ADO_Report);
    resize(1280, 680);
    pDiscrepancyProcesses(Combo_Process);
}

TForm_Sal_CostAndBenefitOFAlternativeValue::~TForm_Sal_CostAndBenefitOFAlternativeValue()
{
    setDataSet(nullptr);
}

SqlStatement TForm_Sal_CostAndBenefitOFAlternativeValue::fReport() const
{
    // A ticked box without a chosen process counts as every process.
    const QVariant process = CheckBox_Kind->isChecked() ? Combo_Process->currentData() : QVariant();
    return fSalAlternativeValue(Period->fStart(), Period->fEnd(), process.isValid() ? process.toInt() : 0,
                                CheckBox_HaveAmount->isChecked());
}

void TForm_Sal_CostAndBenefitOFAlternativeValue::AclApplicatorFilterExecute()
{
    const SqlStatement report = fReport();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    fOpenReport(ADO_Report, report.sql, report.values);
    QApplication::restoreOverrideCursor();
    pFooter();
}

void TForm_Sal_CostAndBenefitOFAlternativeValue::pFooter()
{
    QString text;
    if (ADO_Report->isOpen()) {
        try {
            const QVariantList sums = fSalAlternativeValueSums(fReport());
            const QLocale english(QLocale::English);
            auto figure = [&english](const QVariant &v) {
                return v.isNull() ? QString() : english.toString(v.toDouble(), 'f', 0);
            };
            if (!sums.isEmpty())
                text = QStringLiteral("تعداد: %1   مقدار فروش: %2   مبلغ فروش: %3   ارزش جایگزین: %4   "
                                      "(سود / زیان) ارزش تعدیل شده: %5")
                           .arg(sums[0].toString(), figure(sums[1]), figure(sums[2]), figure(sums[3]),
                                figure(sums[4]));
        } catch (const SqlError &e) {
            pMsgSqlError(e);
        }
    }
    Label_Footer->setText(text);
}

void pRegisterSalDiscrepancyForms()
{
    Registry::pRegisterFormClass<TForm_Sal_Reports>("TForm_Sal_Reports");
    Registry::pRegisterFormClass<TForm_Sal_CostAndBenefitOFAlternativeValue>(
        "TForm_Sal_CostAndBenefitOFAlternativeValue");
    Registry::pRegisterHook(QStringLiteral("TForm_Sal_Main.ConfigPrintTable"), [](const QVariantList &) {
        pRegisterPrintForm(3047, QStringLiteral("Rep_Sal_CostAndBenefitOFAlternativeValue"),
                           QStringLiteral("گزارش (سود/زیان) تعدیل شده"));
        return QVariant();
    });
}
