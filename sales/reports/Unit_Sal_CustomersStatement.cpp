#include "reports/Unit_Sal_CustomersStatement.h"

#include "reports/Unit_Sal_CustomerAccount.h"
#include "reports/Unit_Sal_PartyAccountData.h"

#include "controls/MyDBGrid.h"
#include "controls/Unit_FiscalPeriod.h"
#include "data/DataSet.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "reports/Unit_Clr_Reports.h"
#include "session/Unit_Main_PrintManagement.h"
#include "session/Unit_Main_PrintSetup.h"
#include "text/Unit_SolarCalendar.h"
#include "text/Unit_SolarDate.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QToolBar>

namespace {
const QString SummaryTemplate = QStringLiteral("Rep_Sal_CustomersStatement");
const char *const KindCaptions[] = {"حسابداری(عمومی،ابتدای دوره)",
                                    "فاکتور فروش",
                                    "فاکتور برگشتی فروش",
                                    "دریافت چک و سایر، اعلامیه بانکی، دریافت وجه نقد",
                                    "چک استرداد شده دریافتی/پرداختی",
                                    "پرداخت وجه نقد،چک،واگزار به غیر",
                                    "رسید خرید کالا و خدمات (داخلی،خارجی)",
                                    "حواله برگشت خرید و خدمات (داخلی،خارجی)",
                                    "اعلامیه بدهکار/بستانکار فروش",
                                    "خرید دارایی ثابت"};

struct GridColumn
{
    const char *field;
    const char *caption;
    bool amount;
};

void pAddColumns(TMyDBGrid *grid, std::initializer_list<GridColumn> columns)
{
    for (const GridColumn &c : columns) {
        TColumn *column = grid->Columns().Add();
        column->SetFieldName(QLatin1String(c.field));
        column->Title().SetCaption(QString::fromUtf8(c.caption));
        if (c.amount) column->SetUseSaparator(true);
    }
}

void pFillList(QComboBox *combo, const KeyNames &rows)
{
    for (const KeyName &row : rows)
        combo->addItem(row.name, row.key);
}

void pRecolour(QCheckBox *box)
{
    box->setStyleSheet(box->isChecked() ? QStringLiteral("color: blue") : QStringLiteral("color: red"));
}
} // namespace

int SalPartyFilter::fSeller() const
{
    return CheckBox_Seller->isChecked() ? Combo_Seller->currentData().toInt() : 0;
}

int SalPartyFilter::fGroup() const
{
    return CheckBox_Group->isChecked() ? Combo_Group->currentData().toInt() : 0;
}

SalPartyFilter fPartyFilter(QWidget *parent, bool withoutSeller)
{
    SalPartyFilter f;
    f.Period = new TFiscalPeriod(parent, Session.FiscalYearStart, fReportEndDate());
    f.CheckBox_Seller = new QCheckBox(QStringLiteral("واســــــط فروش:"), parent);
    f.CheckBox_Seller->setObjectName(QStringLiteral("CheckBox_Seller"));
    f.CheckBox_Group = new QCheckBox(QStringLiteral("گــــــروه مشتری:"), parent);
    f.CheckBox_Group->setObjectName(QStringLiteral("CheckBox_Group"));
    f.Combo_Seller = new QComboBox(parent);
    f.Combo_Seller->setObjectName(QStringLiteral("Combo_Seller"));
    f.Combo_Seller->setEnabled(false);
    f.Combo_Group = new QComboBox(parent);
    f.Combo_Group->setObjectName(QStringLiteral("Combo_Group"));
    f.Combo_Group->setEnabled(false);
    QObject::connect(f.CheckBox_Seller, &QCheckBox::toggled, f.Combo_Seller, &QWidget::setEnabled);
    QObject::connect(f.CheckBox_Group, &QCheckBox::toggled, f.Combo_Group, &QWidget::setEnabled);
    try {
        f.Combo_Seller->addItem(QString(), 0);
        if (withoutSeller) f.Combo_Seller->addItem(QStringLiteral("فاقد واسط"), -1);
        pFillList(f.Combo_Seller, fSalPartySellers());
        f.Combo_Group->addItem(QString(), 0);
        pFillList(f.Combo_Group, fSalPartyLeafGroups());
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
    f.Box = new QGroupBox(QStringLiteral("       محدوده اسناد"), parent);
    f.Layout = new QGridLayout(f.Box);
    f.Layout->addLayout(f.Period->fLayout(f.Box), 0, 0, 1, 4);
    f.Layout->addWidget(f.CheckBox_Seller, 1, 0);
    f.Layout->addWidget(f.Combo_Seller, 1, 1);
    f.Layout->addWidget(f.CheckBox_Group, 1, 2);
    f.Layout->addWidget(f.Combo_Group, 1, 3);
    return f;
}

TForm_Sal_CustomersStatement::TForm_Sal_CustomersStatement(QWidget *parent) : TFormBase(parent)
{
    ADO_Circuit = fReportWindow(this, QStringLiteral("Form_Sal_CustomersStatement"), QStringLiteral("صورت وضعیت"),
                                QStringLiteral("Seq"));
    pBrowseOnly();
    pNoQuestionOnLeaving();
    const SalPartyFilter filter = fPartyFilter(this, true);
    Period = filter.Period;
    CheckBox_Seller = filter.CheckBox_Seller;
    CheckBox_Group = filter.CheckBox_Group;
    Combo_Seller = filter.Combo_Seller;
    Combo_Group = filter.Combo_Group;

    auto *kinds = new QWidget(this);
    auto *kindsLayout = new QGridLayout(kinds);
    for (int i = 0; i < 10; ++i) {
        auto *box = new QCheckBox(QString::fromUtf8(KindCaptions[i]), kinds);
        box->setObjectName(QStringLiteral("CheckBox_Kind%1").arg(i + 1));
        box->setChecked(true);
        pRecolour(box);
        connect(box, &QCheckBox::toggled, this, [box] { pRecolour(box); });
        kindsLayout->addWidget(box, i % 5, i / 5);
        CheckBox_Kinds << box;
    }
    auto *kindsScroll = new QScrollArea(this);
    kindsScroll->setWidget(kinds);
    kindsScroll->setWidgetResizable(true);
    kindsScroll->setMaximumHeight(150);

    CheckBox1 = new QCheckBox(QStringLiteral("گزارش در سطح فرم های عادی فروش"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox_First = new QCheckBox(QStringLiteral("نمایش ابتدای دوره"), this);
    CheckBox_First->setObjectName(QStringLiteral("CheckBox_First"));
    // The forms of the normal forms' level are the window's own choice, passed with each run.
    List_Forms = new QListWidget(this);
    List_Forms->setObjectName(QStringLiteral("List_Forms"));
    auto *forms = new QGroupBox(QStringLiteral("لــيـسـت فـــرم های فروش"), this);
    forms->setObjectName(QStringLiteral("Panel_Forms"));
    auto *formsLayout = new QVBoxLayout(forms);
    formsLayout->addWidget(List_Forms);
    auto *formsDone = new QPushButton(QStringLiteral("تایید"), forms);
    formsDone->setObjectName(QStringLiteral("Button_FormsDone"));
    connect(formsDone, &QPushButton::clicked, forms, &QWidget::hide);
    formsLayout->addWidget(formsDone);
    forms->setVisible(false);
    forms->setMaximumWidth(260);
    connect(CheckBox1, &QCheckBox::toggled, this, [this, forms](bool on) {
        pSaleForms();
        forms->setVisible(on);
    });
    connect(CheckBox_First, &QCheckBox::toggled, this, [this] { pShowOpening(); });

    MyDBGrid_Summary = new TMyDBGrid(this);
    MyDBGrid_Summary->setObjectName(QStringLiteral("MyDBGrid_Summary"));
    MyDBGrid_Summary->SetDataSource(ADO_Circuit);
    MyDBGrid_Summary->SetReadOnly(true);
    MyDBGrid_Summary->SetShowFilterBar(true);
    pAddColumns(MyDBGrid_Summary, {{"Seq", "رديف", false},
                                   {"CustomerCode", "کد مشتري", false},
                                   {"NameFormal", "نام مشتري", false},
                                   {"Debtor_First", "اول دوره بدهکار", true},
                                   {"Creditor_First", "اول دوره بستانکار", true},
                                   {"Debtor", "بدهکار", true},
                                   {"Creditor", "بستانکار", true},
                                   {"SumRemain", "جمع مانده حساب", true},
                                   {"Amount", "مبلغ اعتيار مشتري", true},
                                   {"Tel", "تلفن", false},
                                   {"Mobile", "موبایل", false},
                                   {"Address", "آدرس", false}});
    pShowOpening();
    connect(MyDBGrid_Summary, &QAbstractItemView::doubleClicked, this, [this] { AclCircuitExecute(); });

    QAction *apply = fAddAction(
        "AclApplicatorFilter", QStringLiteral("اعمال فيلتر"), [this] { AclApplicatorFilterExecute(); },
        Qt::Key_F5);
    QAction *circuit = fAddAction("AclCircuit", QStringLiteral("گردش حساب"), [this] { AclCircuitExecute(); });
    auto print = [this](int mode) {
        if (!ADO_Circuit->isOpen() || ADO_Circuit->isEmpty()) {
            pMsgError(QStringLiteral("!!داده ای برای گزارش نیست"));
            return;
        }
        const SqlStatement summary = fSummary();
        pReportRows(this, mode, SummaryTemplate, QStringLiteral("گزارش چاپ حساب مشتری"), summary.sql,
                    summary.values);
    };
    AclPrinting->setText(QStringLiteral("چاپ"));
    connect(AclPrinting, &QAction::triggered, this, [print] { print(1); });
    QAction *preview = fAddAction(
        "AclPrintPreview", QStringLiteral("نمايش"), [print] { print(2); }, QKeySequence(Qt::CTRL | Qt::Key_P));
    QAction *design = fAddAction("AclPrintSetup", QStringLiteral("طراحي"), [print] { print(3); });
    QAction *exportTo = fAddAction("AclExportTo", QStringLiteral("ارسال به اکسل"), [this] {
        pExportList(this, ADO_Circuit, MyDBGrid_Summary, QStringLiteral("گزارش صورت وضعیت"),
                    QStringLiteral("صورت وضعیت"), QStringLiteral("گزارش اکسل حساب مشتری"));
    });
    AclExit->setText(QStringLiteral("خروج"));
    auto *toolBar = new QToolBar(this);
    toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    toolBar->addActions({apply, circuit, AclFirst, AclBack, AclNext, AclLast});
    // The current record's number and the count beside the moves.
    auto *recNo = new QLineEdit(this);
    recNo->setObjectName(QStringLiteral("Edit_RecNo"));
    recNo->setMaximumWidth(60);
    auto *recCount = new QLabel(this);
    recCount->setObjectName(QStringLiteral("Label_RecCount"));
    MyDBGrid_Summary->SetRecNo(recNo);
    MyDBGrid_Summary->SetRecCount(recCount);
    toolBar->addWidget(recNo);
    toolBar->addWidget(recCount);
    toolBar->addActions({AclPrinting, preview, design, exportTo, AclExit});

    filter.Layout->addWidget(CheckBox1, 2, 0, 1, 2);
    filter.Layout->addWidget(CheckBox_First, 2, 2, 1, 2);
    auto *top = new QHBoxLayout;
    top->addWidget(filter.Box);
    top->addWidget(kindsScroll, 1);
    auto *body = new QHBoxLayout;
    body->addWidget(MyDBGrid_Summary, 1);
    body->addWidget(forms);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addLayout(top);
    layout->addLayout(body, 1);
    setDataSet(ADO_Circuit);
    resize(1280, 680);
}

TForm_Sal_CustomersStatement::~TForm_Sal_CustomersStatement()
{
    setDataSet(nullptr);
}

void TForm_Sal_CustomersStatement::showEvent(QShowEvent *event)
{
    TFormBase::showEvent(event);
    if (vShown) return;
    vShown = true;
    pSaleForms();
    // Without a fiscal year there is no period yet to run for.
    if (fValidSolarDate(Period->fStart()) && fValidSolarDate(Period->fEnd())) AclApplicatorFilterExecute();
}

void TForm_Sal_CustomersStatement::pSaleForms()
{
    List_Forms->clear();
    try {
        for (const SalStatementForm &form : fSalStatementForms(CheckBox1->isChecked())) {
            auto *item = new QListWidgetItem(form.code + QStringLiteral(" - ") + form.name, List_Forms);
            item->setData(Qt::UserRole, form.recNo);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Checked);
        }
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
}

void TForm_Sal_CustomersStatement::pShowOpening()
{
    const bool shown = CheckBox_First->isChecked();
    for (int i = 0; i < MyDBGrid_Summary->Columns().Count(); ++i) {
        TColumn *column = MyDBGrid_Summary->Columns().Items(i);
        if (column->FieldName() == QLatin1String("Debtor_First") ||
            column->FieldName() == QLatin1String("Creditor_First"))
            column->SetVisible(shown);
    }
}

QList<int> TForm_Sal_CustomersStatement::fKinds() const
{
    QList<int> kinds;
    for (int i = 0; i < CheckBox_Kinds.size(); ++i)
        if (CheckBox_Kinds[i]->isChecked()) kinds << i + 1;
    return kinds;
}

QList<int> TForm_Sal_CustomersStatement::fForms() const
{
    QList<int> forms;
    for (int i = 0; i < List_Forms->count(); ++i)
        if (List_Forms->item(i)->checkState() == Qt::Checked)
            forms << List_Forms->item(i)->data(Qt::UserRole).toInt();
    return forms;
}

int TForm_Sal_CustomersStatement::fLevel() const
{
    return CheckBox1->isChecked() ? 1 : 2;
}

SqlStatement TForm_Sal_CustomersStatement::fSummary() const
{
    const SalPartyFilter filter{Period, CheckBox_Seller, CheckBox_Group, Combo_Seller, Combo_Group};
    return fSalPartyStatements({Period->fStart(), Period->fEnd(), filter.fSeller(), filter.fGroup(),
                                vCustomersOnly.toInt(), fLevel(), CheckBox_First->isChecked(),
                                fSqlIntArray(fKinds()), fSqlIntArray(fForms())});
}

QVariantList TForm_Sal_CustomersStatement::fLinesValues(int party) const
{
    return {party, Period->fStart(), Period->fEnd(), fLevel(), CheckBox_First->isChecked(),
            fSqlIntArray(fKinds()), fSqlIntArray(fForms())};
}

void TForm_Sal_CustomersStatement::AclApplicatorFilterExecute()
{
    const SqlStatement summary = fSummary();
    fOpenReport(ADO_Circuit, summary.sql, summary.values);
}

void TForm_Sal_CustomersStatement::AclCircuitExecute()
{
    if (!ADO_Circuit->isOpen() || ADO_Circuit->isEmpty()) return;
    const int party = ADO_Circuit->value(QStringLiteral("RecNo")).toInt();
    const QString name = ADO_Circuit->value(QStringLiteral("NameFormal")).toString();
    TForm_Sal_CustomerAccount window(this);
    window.setWindowTitle(QStringLiteral("صورت وضعیت") + QStringLiteral(" - ") + name);
    window.vTagPrintFile = QStringLiteral("CustomersStatement");
    window.vNameCustomer = name;
    if (!window.fOpenStatement(fLinesValues(party))) return;
    fShowFormModal(window);
}

void pRegisterSalStatementForms()
{
    Registry::pRegisterFormClass<TForm_Sal_CustomersStatement>("TForm_Sal_CustomersStatement");
    // The prints of the statement, the account report and their party's turnover.
    Registry::pRegisterHook(QStringLiteral("TForm_Sal_Main.ConfigPrintTable"), [](const QVariantList &) {
        pRegisterPrintForm(3048, QStringLiteral("Rep_Sal_CustomerStatement"), QStringLiteral("صورت وضعیت"));
        pRegisterPrintForm(3049, QStringLiteral("Rep_Sal_CustomerStatementDetails"),
                           QStringLiteral("صورت وضعیت به ریز اسناد"));
        pRegisterPrintForm(3050, QStringLiteral("Rep_Sal_CustomerAccount"), QStringLiteral("گردش حساب مشتری"));
        pRegisterPrintForm(3051, SummaryTemplate, QStringLiteral("گزارش صورت وضعیت"));
        pRegisterPrintForm(3052, QStringLiteral("Rep_Sal_CustomersAccount"), QStringLiteral("گزارش حساب مشتری"));
        return QVariant();
    });
}
