#include "reports/Unit_Clr_ReviewLines.h"

#include "controls/MyDBGrid.h"
#include "data/DataSet.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "reports/Unit_Clr_Reports.h"
#include "reports/Unit_Clr_ReportsData.h"
#include "session/Unit_Main_PrintSetup.h"
#include "text/Money.h"
#include "text/Unit_Numbers.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QToolBar>

namespace {
QList<ReviewLinesColumn> fColumns(ReviewLinesKind kind)
{
    if (kind == ReviewLinesKind::CarryAnalysis)
        return {{"NameDocument", {}, "نوع سند"},
                {"DocumentNo", {}, "سند"},
                {"DocumentDate", {}, "تاريخ"},
                {"NameCellar", {}, "عنوان انبار"},
                {"NameFormal", {}, "فروشنده"},
                {"CodeObject", {}, "کد کالا"},
                {"NameObject", {}, "عنوان کالا"},
                {"NameScruple", "SecNameScruple", "واحد سنجش"},
                {"PriQty", "ForQty", "مقدار", true, true},
                {"Amount", {}, "مبلغ", true, true},
                {"NameCompany", {}, "حمل کننده"},
                {"NameEmployee", {}, "راننده"},
                {"Plaque", {}, "شماره ماشين"},
                {"CertificateNo", {}, "شماره گواهينامه"},
                {"ManifestNo", {}, "شماره بارنامه"},
                {"ManifestDate", {}, "تاريخ بارنامه"},
                {"CostCarry", {}, "هزينه حمل", true, true}};
    QList<ReviewLinesColumn> columns{{"NameDocument", {}, "نوع سند"},
                                     {"DocumentNo", {}, "شماره سند"},
                                     {"DocumentDate", {}, "تاريخ سند"},
                                     {"NameCellar", {}, "انبار"},
                                     {"CodeObject", {}, "کد کالا"},
                                     {"NameObject", {}, "عنوان کالا"},
                                     {"PriNameScruple", "ForNameScruple", "واحد سنجش"}};
    if (kind == ReviewLinesKind::StockCircuit)
        columns += {{"AdvertNo", {}, "شماره عطف"},
                    {"FactorNo", {}, "شماره فاکتور"},
                    {"FactorDate", {}, "تاريخ فاکتور"},
                    {"PrDate", {}, "تاريخ توليد"},
                    {"ExDate", {}, "تاريخ انقضا"},
                    {"Status", {}, "وضعیت"},
                    {"ImportPriValue", "ImportForValue", "مقدار وارده", true, true},
                    {"ImportPrice", {}, "مبلغ وارده", true, true},
                    {"ExportPriValue", "ExportForValue", "مقدار صادره", true, true},
                    {"ExportPrice", {}, "مبلغ صادره", true, true},
                    {"DebrisPriValue", "DebrisForValue", "مقدار مانده", true},
                    {"DebrisPrice", {}, "مبلغ مانده", true},
                    {"NameFormal", {}, "طرف مقابل"},
                    {"NameProject", {}, "فعالیت"},
                    {"NameEmployee", {}, "راننده"},
                    {"Plaque", {}, "شماره ماشين"},
                    {"ManifestNo", {}, "شماره بارنامه"},
                    {"Des", {}, "شرح"},
                    {"NoDetection", {}, "شماره پیگیری"},
                    {"DateDetection", {}, "تاریخ پیگیری"},
                    {"TechnicalSpecs", {}, "مشخصات فنی"},
                    {"NationalCode", {}, "کد ملی کالا"}};
    else
        columns += {{"CodeFormal", {}, "کد فروشنده"},
                    {"NameFormal", {}, "فروشنده"},
                    {"EconomicCode", {}, "کد اقتصادي"},
                    {"FactorNo", {}, "شماره فاکتور"},
                    {"FactorDate", {}, "تاريخ فاکتور"},
                    {"Tel", {}, "تلفن"},
                    {"Address", {}, "آدرس"},
                    {"AdvertNo", {}, "شماره عطف"},
                    {"NameProject", {}, "نام پروژه"},
                    {"Des", {}, "توضيحات"},
                    {"PriQty", "ForQty", "مقدار", true, true},
                    {"Price_NameKind", {}, "نوع قیمت گذاری"},
                    {"Rate", {}, "نرخ", true},
                    {"Amount", {}, "مبلغ", true, true},
                    {"Discount", {}, "تخفيف", true, true},
                    {"CostOther", {}, "ساير هزينه", true, true},
                    {"CostCarry", {}, "هزینه حمل", true, true},
                    {"Tax", {}, "ماليات بر ارزش افزوده", true, true},
                    {"Toll", {}, "عوارض  بر ارزش افزوده", true, true},
                    {"RePriQty", "ReForQty", "مقدار برگشتي", true, true},
                    {"ReAmount", {}, "مبلغ برگشتي", true, true},
                    {"Total", {}, "جمع خريد", true, true},
                    {"RateValuta", {}, "نرخ ارز", true},
                    {"TotalValuta", {}, "مبلغ ارز", true, true},
                    {"Valuta_Rate", {}, "نرخ برابری", true},
                    {"ValutaName", {}, "ارز"}};
    return columns;
}

QString fTitle(ReviewLinesKind kind)
{
    switch (kind) {
    case ReviewLinesKind::StockCircuit:
        return QStringLiteral("گردش انبار");
    case ReviewLinesKind::BuyCircuit:
        return QStringLiteral("گردش خريد");
    case ReviewLinesKind::CarryAnalysis:
        break;
    }
    return QStringLiteral("آناليز حمل");
}
} // namespace

TForm_Clr_ReviewLines::TForm_Clr_ReviewLines(ReviewLinesKind kind, const QString &des, const QString &sql,
                                             const QVariantList &values, QWidget *parent)
    : TFormBase(parent), vKind(kind), vSql(sql), vValues(values), vColumns(fColumns(kind))
{
    setObjectName(kind == ReviewLinesKind::CarryAnalysis ? QStringLiteral("Form_Clr_CarryAnalyze")
                                                         : QStringLiteral("Form_Clr_CellarCircuit"));
    setWindowTitle(fTitle(kind));
    setLayoutDirection(Qt::RightToLeft);
    pBrowseOnly();
    ADO_Circuit = new DataSet(this);
    // The lines are read a page at a time, in their order.
    ADO_Circuit->setFetchMode(DataSet::FetchMode::OnDemand);
    ADO_Circuit->setKeyFields({QStringLiteral("Seq")});
    Label_Des = new QLabel(des, this);
    Label_Des->setWordWrap(true);
    Label_Sums = new QLabel(this);
    Label_Sums->setObjectName(QStringLiteral("Label_Sums"));
    RadioButton_Primary = new QRadioButton(QStringLiteral("اصلي"), this);
    RadioButton_Foreign = new QRadioButton(QStringLiteral("فرعي"), this);
    RadioButton_Primary->setChecked(true);
    connect(RadioButton_Primary, &QRadioButton::toggled, this, [this] { pUnits(); });

    MyDBGrid_Circuit = new TMyDBGrid(this);
    MyDBGrid_Circuit->setObjectName(QStringLiteral("MyDBGrid_Circuit"));
    MyDBGrid_Circuit->SetDataSource(ADO_Circuit);
    MyDBGrid_Circuit->SetReadOnly(true);
    MyDBGrid_Circuit->SetOptions(MyDBGrid_Circuit->Options() | dgRowSelect);
    MyDBGrid_Circuit->SetShowFilterBar(true);
    for (const ReviewLinesColumn &c : vColumns) {
        TColumn *column = MyDBGrid_Circuit->Columns().Add();
        column->SetFieldName(c.field);
        column->Title().SetCaption(c.caption);
        if (c.number) column->SetUseSaparator(true);
    }
    connect(MyDBGrid_Circuit, &QAbstractItemView::doubleClicked, this, [this] { pShowDocument(); });

    AclShowDocument = fAddAction(
        "AclShowDocument", QStringLiteral("  سند  "), [this] { pShowDocument(); }, Qt::Key_Return);
    // The stock turnover's counterpart, technical details and national code go to the workbook only.
    const QStringList exportOnly =
        kind == ReviewLinesKind::StockCircuit
            ? QStringList{QStringLiteral("NameFormal"), QStringLiteral("TechnicalSpecs"),
                          QStringLiteral("NationalCode")}
            : QStringList{};
    const auto showExportOnly = [this, exportOnly](bool shown) {
        for (int i = 0; i < MyDBGrid_Circuit->Columns().Count(); ++i) {
            TColumn *column = MyDBGrid_Circuit->Columns().Items(i);
            if (exportOnly.contains(column->FieldName())) column->SetVisible(shown);
        }
    };
    showExportOnly(false);
    AclExportTo = fAddAction("AcExportTo", QStringLiteral("ارسال به اکسل"), [this, showExportOnly] {
        showExportOnly(true);
        const auto hidden = qScopeGuard([&showExportOnly] { showExportOnly(false); });
        pExportList(this, ADO_Circuit, MyDBGrid_Circuit,
                    vKind == ReviewLinesKind::StockCircuit ? Label_Des->text() : windowTitle(),
                    windowTitle());
    });
    AclPrintPreview = fAddAction(
        "AclPrintPreview", QStringLiteral("چاپ"), [this] { pPrint(2); }, QKeySequence(Qt::CTRL | Qt::Key_P));
    AclExit->setText(QStringLiteral("خروج"));
    auto *toolBar = new QToolBar(this);
    toolBar->addActions({AclShowDocument, AclExportTo});
    toolBar->addActions({AclPrintPreview, AclExit});
    auto *footer = new QHBoxLayout;
    footer->addWidget(Label_Sums, 1);
    if (kind == ReviewLinesKind::StockCircuit) {
        CheckBox_Detail = new QCheckBox(QStringLiteral("نمايش جزئيات"), this);
        CheckBox_Detail->setChecked(true);
        CheckBox_OpeningRows = new QCheckBox(QStringLiteral("جزییات سند ابتدای دوره"), this);
        for (QCheckBox *box : {CheckBox_Detail, CheckBox_OpeningRows}) {
            connect(box, &QCheckBox::clicked, this, [this] { pReadLines(); });
            footer->addWidget(box);
        }
    }
    footer->addWidget(new QLabel(QStringLiteral("نمايش به واحد"), this));
    footer->addWidget(RadioButton_Primary);
    footer->addWidget(RadioButton_Foreign);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addWidget(Label_Des);
    layout->addWidget(MyDBGrid_Circuit, 1);
    layout->addLayout(footer);
    setDataSet(ADO_Circuit);
    resize(1200, 620);
}

TForm_Clr_ReviewLines::~TForm_Clr_ReviewLines()
{
    setDataSet(nullptr);
}

void TForm_Clr_ReviewLines::pReadLines()
{
    fOpenReport(ADO_Circuit, vSql, fLineValues());
    pUnits();
}

QVariantList TForm_Clr_ReviewLines::fLineValues() const
{
    if (!CheckBox_Detail) return vValues;
    return vValues + QVariantList{CheckBox_Detail->isChecked(), CheckBox_OpeningRows->isChecked()};
}

void TForm_Clr_ReviewLines::pUnits()
{
    const bool second = RadioButton_Foreign->isChecked();
    QStringList sums;
    QStringList summed;
    for (int i = 0; i < vColumns.size(); ++i) {
        const ReviewLinesColumn &c = vColumns.at(i);
        const QString field = second && !c.secondField.isEmpty() ? c.secondField : c.field;
        MyDBGrid_Circuit->Columns().Items(i)->SetFieldName(field);
        if (c.summed) {
            summed << QStringLiteral("coalesce(sum(%1), 0)::text").arg(field);
            sums << c.caption;
        }
    }
    // The totals over every line, summed by the server whatever has been read so far.
    if (summed.isEmpty() || !ADO_Circuit->isOpen()) {
        Label_Sums->clear();
        return;
    }
    try {
        QSqlQuery q = fOpenQuery(fClrReviewSumsSql(summed, vSql), fLineValues());
        QStringList parts;
        if (q.next())
            for (int i = 0; i < sums.size(); ++i) {
                const Money total = fStrToMoney(q.value(i).toString());
                parts << sums.at(i) + QStringLiteral(": ") +
                             (total.isZero() ? QString() : fFormatNumber(total));
            }
        Label_Sums->setText(parts.join(QStringLiteral("   |   ")));
    } catch (const SqlError &e) {
        pMsgServerRefusal(e);
    }
}

void TForm_Clr_ReviewLines::pShowDocument()
{
    if (!ADO_Circuit->isOpen() || ADO_Circuit->isEmpty()) return;
    // The opening line stands for the balance brought forward, no document of its own.
    if (ADO_Circuit->asString(QStringLiteral("RecNo")).toInt() <= 0) {
        pMsgInfo(QStringLiteral("ردیف انتخابی از جنس استقرار است و قابل مشاهده نمی باشد"));
        return;
    }
    pOpenCellarDocument(ADO_Circuit->asString(QStringLiteral("IndexDocument")).toInt(),
                        ADO_Circuit->asString(QStringLiteral("RecNo")).toInt());
}

void TForm_Clr_ReviewLines::pPrint(int mode)
{
    const QString templateName =
        vKind == ReviewLinesKind::StockCircuit ? QStringLiteral("Rep_Clr_CellarCircuit")
        : vKind == ReviewLinesKind::BuyCircuit ? QStringLiteral("Rep_Clr_BuyCircuit")
                                               : QStringLiteral("Rep_Clr_CarryAnalyze");
    pReportRows(this, mode, templateName, QStringLiteral("گزارش چاپ ") + windowTitle(),
                fClrReviewPrintSql(vSql), QVariantList{Label_Des->text()} + fLineValues());
}
