#include "reports/Unit_Sal_SaleCircuit.h"

#include "controls/MyDBGrid.h"
#include "data/DataSet.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_MyMsgDialog.h"
#include "reports/Unit_Sal_SaleReviewData.h"
#include "session/Unit_Main_PrintSetup.h"
#include "text/Money.h"
#include "text/Unit_Numbers.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QSqlQuery>
#include <QToolBar>

namespace {
struct CircuitColumn
{
    const char *field;
    const char *secondField;
    const char *caption;
    bool number;
    bool summed;
};
const QList<CircuitColumn> CircuitColumns{{"FormName", nullptr, "نوع سند", false, false},
                                          {"DocumentDate", nullptr, "تاريخ", false, false},
                                          {"DocumentNo", nullptr, "شماره سند", false, false},
                                          {"Status", nullptr, "وضعیت", false, false},
                                          {"AccAdvertNo", nullptr, "عطف حسابداری", false, false},
                                          {"AdvertNo", nullptr, "شماره سند مبنا", false, false},
                                          {"CustomerCode", nullptr, "کد مشتری", false, false},
                                          {"CustomerName", nullptr, "عنوان مشتري", false, false},
                                          {"ProcessName", nullptr, "فرآيند", false, false},
                                          {"SaleMethod", nullptr, "نحوه فروش", false, false},
                                          {"KindOfService", nullptr, "نوع محصول", false, false},
                                          {"CodeObject", nullptr, "کد کالا", false, false},
                                          {"NameObject", nullptr, "عنوان کالا", false, false},
                                          {"BarCode", nullptr, "بارکد کالا", false, false},
                                          {"Des", nullptr, "شرح", false, false},
                                          {"PriQtySale", "ForQtySale", "فروش (واحداصلي)", true, true},
                                          {"Rate", nullptr, "في", true, false},
                                          {"Gross", nullptr, "مبلغ ناخالص", true, true},
                                          {"AddSale", nullptr, "اضافات", true, true},
                                          {"SubSale", nullptr, "کسور", true, true},
                                          {"NetSale", nullptr, "مبلغ خالص", true, true},
                                          {"Tot", nullptr, "بهای تمام شده", true, true},
                                          {"GrossProfit", nullptr, "سود ناخالص", true, true},
                                          {"GroupName", nullptr, "گروه کالا", false, false},
                                          {"CurRate", nullptr, "نرخ ارزی", true, false},
                                          {"CurEqualRate", nullptr, "نرخ برابری ارزی", true, false},
                                          {"CurAmount", nullptr, "مبلغ ارزی", true, false},
                                          {"NameValuta", nullptr, "ارز", false, false},
                                          {"CodeProject", nullptr, "کد فعالیت", false, false},
                                          {"NameProject", nullptr, "نام فعالیت", false, false},
                                          {"NameSupplier", nullptr, "تامین کننده", false, false},
                                          {"SellerName", nullptr, "واسط فروش", false, false},
                                          {"IssuantName", nullptr, "صادر کننده", false, false},
                                          {"DateDetection", nullptr, "تاریخ پیگیری", false, false},
                                          {"NoDetection", nullptr, "شماره پیگیری", false, false},
                                          {"StatusReceipt", nullptr, "وضعیت تسویه", false, false}};
} // namespace

TForm_Sal_SaleCircuit::TForm_Sal_SaleCircuit(const SaleCircuitOptions &options, const QString &des,
                                             bool overall, QWidget *parent)
    : TFormBase(parent), vOptions(options), vOverall(overall)
{
    setObjectName(overall ? QStringLiteral("Form_Sal_SaleCircuitNew")
                          : QStringLiteral("Form_Sal_SaleCircuit"));
    setWindowTitle(QStringLiteral("گردش فروش"));
    setLayoutDirection(Qt::RightToLeft);
    pBrowseOnly();
    pNoQuestionOnLeaving();
    ADO_Circuit = new DataSet(this);
    // The lines grow with the documents: a page at a time, the running totals computed by the server.
    ADO_Circuit->setFetchMode(DataSet::FetchMode::OnDemand);
    ADO_Circuit->setKeyFields({QStringLiteral("Seq")});

    Label_Des = new QLabel(des, this);
    Label_Des->setObjectName(QStringLiteral("Label_Des"));
    Label_Des->setWordWrap(true);
    RadioGroup_Groupby = new QComboBox(this);
    RadioGroup_Groupby->addItems(
        {QStringLiteral("کالا"), QStringLiteral("گروه کالا"), QStringLiteral("سند")});
    connect(RadioGroup_Groupby, &QComboBox::activated, this, [this] { pFetch(); });
    RadioButton_Primary = new QRadioButton(QStringLiteral("اصلي"), this);
    RadioButton_Foreign = new QRadioButton(QStringLiteral("فرعي"), this);
    RadioButton_Primary->setChecked(true);
    connect(RadioButton_Primary, &QRadioButton::toggled, this, [this] { pUnits(); });
    CheckBox_Static = new QCheckBox(QStringLiteral("نمایش مانده در خط گردش"), this);
    connect(CheckBox_Static, &QCheckBox::toggled, this, [this](bool on) {
        Panel_Static->setVisible(on);
        pDebrisLine();
    });
    CheckBox_ShowCost = new QCheckBox(QStringLiteral("نمایش بهای تمام شده و سود/زیان "), this);
    CheckBox_ShowCost->setChecked(options.showCost);
    connect(CheckBox_ShowCost, &QCheckBox::clicked, this, [this](bool on) {
        if (on && fAccessDenied(QStringLiteral("گزارش سود و زیان"), 3100)) {
            const QSignalBlocker block(CheckBox_ShowCost);
            CheckBox_ShowCost->setChecked(false);
            return;
        }
        vOptions.showCost = on;
        pFetch();
    });
    Panel_Static = new QLabel(this);
    Panel_Static->setObjectName(QStringLiteral("Panel_Static"));
    Panel_Static->hide();
    Label_Sums = new QLabel(this);
    Label_Sums->setObjectName(QStringLiteral("Label_Sums"));
    Label_Sums->setWordWrap(true);

    MyDBGrid_Circuit = new TMyDBGrid(this);
    MyDBGrid_Circuit->setObjectName(QStringLiteral("MyDBGrid_Circuit"));
    MyDBGrid_Circuit->SetDataSource(ADO_Circuit);
    MyDBGrid_Circuit->SetReadOnly(true);
    MyDBGrid_Circuit->SetOptions(MyDBGrid_Circuit->Options() | dgRowSelect);
    for (const CircuitColumn &c : CircuitColumns) {
        TColumn *column = MyDBGrid_Circuit->Columns().Add();
        column->SetFieldName(QLatin1String(c.field));
        column->Title().SetCaption(QString::fromUtf8(c.caption));
        if (c.number) column->SetUseSaparator(true);
    }
    connect(MyDBGrid_Circuit, &QAbstractItemView::doubleClicked, this, [this] { pShowDocument(); });
    connect(ADO_Circuit, &DataSet::currentChanged, this, [this] { pDebrisLine(); });

    AclShowDocument = fAddAction(
        "AclShowDocument", QStringLiteral("نمایش سند"), [this] { pShowDocument(); }, Qt::Key_Return);
    AclPrintPreview = fAddAction(
        "AclPrintPreview", QStringLiteral("نمايش"), [this] { pPrint(2); },
        QKeySequence(Qt::CTRL | Qt::Key_P));
    connect(AclPrinting, &QAction::triggered, this, [this] { pPrint(1); });
    AclPrinting->setText(QStringLiteral("چاپ"));
    AclExportTo = fAddAction("AcExportTo", QStringLiteral("ارسال به"), [this] {
        pExportList(this, ADO_Circuit, MyDBGrid_Circuit, Label_Des->text(), QStringLiteral("گردش فروش"),
                    QStringLiteral("گزارش اکسل ") + windowTitle());
    });
    AclExit->setText(QStringLiteral("خروج"));
    auto *tools = new QToolBar(this);
    tools->addActions({AclShowDocument, AclFirst, AclBack, AclNext, AclLast});
    tools->addSeparator();
    tools->addActions({AclPrinting, AclPrintPreview, AclExportTo, AclExit});

    auto *optionRow = new QHBoxLayout;
    optionRow->addWidget(new QLabel(QStringLiteral("دسته بندی اطلاعات"), this));
    optionRow->addWidget(RadioGroup_Groupby);
    optionRow->addWidget(new QLabel(QStringLiteral("نمايش به واحد"), this));
    optionRow->addWidget(RadioButton_Primary);
    optionRow->addWidget(RadioButton_Foreign);
    optionRow->addWidget(CheckBox_Static);
    optionRow->addWidget(CheckBox_ShowCost);
    optionRow->addStretch(1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tools);
    layout->addLayout(optionRow);
    layout->addWidget(Label_Des);
    layout->addWidget(MyDBGrid_Circuit, 1);
    layout->addWidget(Panel_Static);
    layout->addWidget(Label_Sums);
    setDataSet(ADO_Circuit);
    resize(1320, 680);
}

TForm_Sal_SaleCircuit::~TForm_Sal_SaleCircuit()
{
    setDataSet(nullptr);
}

QString TForm_Sal_SaleCircuit::fSql(QVariantList &values) const
{
    const SqlStatement rows = fSalCircuitRows(vOptions.path, vOptions.start, vOptions.end,
                                              RadioGroup_Groupby->currentIndex(), vOptions.indexSell, vOptions.tax,
                                              vOptions.showCost, vOptions.allForms);
    values = rows.values;
    return rows.sql;
}

void TForm_Sal_SaleCircuit::pFetch()
{
    QVariantList values;
    const QString sql = fSql(values);
    ADO_Circuit->close();
    ADO_Circuit->setSql(sql, values);
    try {
        ADO_Circuit->open();
    } catch (const SqlError &e) {
        pMsgServerRefusal(e);
    }
    pColumns();
}

void TForm_Sal_SaleCircuit::pColumns()
{
    const bool second = RadioButton_Foreign->isChecked();
    for (int i = 0; i < CircuitColumns.size(); ++i) {
        const CircuitColumn &c = CircuitColumns.at(i);
        TColumn *column = MyDBGrid_Circuit->Columns().Items(i);
        const QString field = QLatin1String(c.field);
        column->SetFieldName(QLatin1String(second && c.secondField ? c.secondField : c.field));
        if (field == QLatin1String("PriQtySale"))
            column->Title().SetCaption(second ? QStringLiteral("فروش (واحدفرعی)")
                                              : QStringLiteral("فروش (واحداصلی)"));
        bool visible = true;
        if (field == QLatin1String("Tot") || field == QLatin1String("GrossProfit"))
            visible = vOptions.showCost;
        if (field == QLatin1String("FormName")) visible = !vOverall;
        column->SetVisible(visible);
    }
    pSums();
    pDebrisLine();
}

void TForm_Sal_SaleCircuit::pUnits()
{
    pColumns();
}

void TForm_Sal_SaleCircuit::pSums()
{
    Label_Sums->clear();
    if (!ADO_Circuit->isOpen()) return;
    // Totals of every line, signed as the running totals are, summed by the server.
    QStringList sums, captions;
    for (int i = 0; i < CircuitColumns.size(); ++i) {
        TColumn *column = MyDBGrid_Circuit->Columns().Items(i);
        if (!CircuitColumns.at(i).summed || !column->Visible()) continue;
        sums << QStringLiteral("coalesce(sum(p.%1 * p.Value), 0)::text").arg(column->FieldName());
        captions << column->Title().Caption();
    }
    QVariantList values;
    const QString sql = fSql(values);
    try {
        const QVariantList row = fSalReportSums({sql, values}, sums);
        QStringList parts;
        if (!row.isEmpty())
            for (int i = 0; i < captions.size(); ++i)
                parts << captions.at(i) + QStringLiteral(": ") + fFormatNumber(fStrToMoney(row.at(i).toString()));
        Label_Sums->setText(parts.join(QStringLiteral("   |   ")));
    } catch (const SqlError &) {
        // The grid has shown the refusal already.
    }
}

void TForm_Sal_SaleCircuit::pDebrisLine()
{
    if (!CheckBox_Static->isChecked() || !ADO_Circuit->isOpen() || ADO_Circuit->isEmpty()) {
        Panel_Static->clear();
        return;
    }
    const auto figure = [this](const char *field) {
        return fFormatNumber(fStrToMoney(ADO_Circuit->asString(QLatin1String(field))));
    };
    Panel_Static->setText(QStringLiteral("مانده در خط : ") + QStringLiteral("مقدار ") +
                          figure(RadioButton_Foreign->isChecked() ? "BalForQty" : "BalPriQty") +
                          QStringLiteral("   ناخالص ") + figure("BalGross") + QStringLiteral("   اضافات ") +
                          figure("BalAddSale") + QStringLiteral("   کسور ") + figure("BalSubSale") +
                          QStringLiteral("   خالص ") + figure("BalNetSale"));
}

void TForm_Sal_SaleCircuit::pShowDocument()
{
    if (!ADO_Circuit->isOpen() || ADO_Circuit->isEmpty()) return;
    // The document opens in its own fiscal year; the session's stays as it was.
    Registry::fCallHook(
        QStringLiteral("TForm_Sal_SaleDocuments.pShowDocument"),
        {ADO_Circuit->value(QStringLiteral("RefForm")), ADO_Circuit->value(QStringLiteral("RefProcess")),
         ADO_Circuit->value(QStringLiteral("RecNo")), ADO_Circuit->value(QStringLiteral("FiscalYear"))});
}

void TForm_Sal_SaleCircuit::pPrint(int mode)
{
    QVariantList values;
    const QString sql = fSql(values);
    const SqlStatement print = fSalCircuitPrint({sql, values}, Label_Des->text());
    pReportRows(this, mode, QStringLiteral("Rep_Sal_SaleCircuit"), QStringLiteral("گزارش چاپ ") + windowTitle(),
                print.sql, print.values);
}
