#include "reports/Unit_Sal_ValueAdded.h"

#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/Unit_FiscalPeriod.h"
#include "data/DataSet.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_MyMsgDialog.h"
#include "reports/Unit_Clr_Reports.h"
#include "reports/Unit_Sal_SalePerusal.h"
#include "reports/Unit_Sal_SaleReviewData.h"
#include "session/Unit_Main_PrintSetup.h"
#include "text/Unit_SolarCalendar.h"

#include <QAction>
#include <QBoxLayout>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QSqlQuery>
#include <QToolBar>

namespace {
const QString ValueAddedTemplate = QStringLiteral("Rep_Sal_ValueAdded");

QString fAmount(const QVariant &value)
{
    if (value.isNull()) return {};
    return QLocale(QLocale::English).toString(value.toDouble(), 'f', 0);
}
} // namespace

TForm_Sal_ValueAdded::TForm_Sal_ValueAdded(QWidget *parent) : TFormBase(parent)
{
    ADO_Circuit = fReportWindow(this, QStringLiteral("Form_Sal_ValueAdded"),
                                QStringLiteral("گزارش ارزش افزوده و ماده 169"), QStringLiteral("Seq"));
    pBrowseOnly();
    pNoQuestionOnLeaving();
    Period = new TFiscalPeriod(this, Session.FiscalYearStart, fReportEndDate());
    vRun.Start = Period->fStart();
    vRun.End = Period->fEnd();
    Label_Des = new QLabel(this);
    Label_Des->setObjectName(QStringLiteral("Label_Des"));
    Label_Des->setWordWrap(true);
    Label_Sum = new QLabel(this);
    Label_Sum->setObjectName(QStringLiteral("Label_Sum"));

    MyDBGrid_Circuit = new TMyDBGrid(this);
    MyDBGrid_Circuit->setObjectName(QStringLiteral("MyDBGrid_Circuit"));
    MyDBGrid_Circuit->SetDataSource(ADO_Circuit);
    MyDBGrid_Circuit->SetReadOnly(true);
    MyDBGrid_Circuit->SetShowFilterBar(true);
    static const struct
    {
        const char *field;
        const char *caption;
        bool amount;
    } columns[] = {{"FormName", "نوع سند", false},
                   {"DocumentDate", "تاريخ", false},
                   {"DocumentNo", "شماره سند", false},
                   {"CustomerName", "عنوان مشتري", false},
                   {"EconomicCode", "کد اقتصادي", false},
                   {"CityName", "شهر", false},
                   {"Address", "آدرس", false},
                   {"GroupName", "گروه کالا", false},
                   {"CodeObject", "کد کالا", false},
                   {"ObjectName", "عنوان کالا", false},
                   {"ScrupleName", "واحد سنجش", false},
                   {"Qty", "مقدار", true},
                   {"Rate", "في", true},
                   {"Amount", "مبلغ ناخالص", true},
                   {"Discount", "مبلغ تخفيف", true},
                   {"AmountDis", "فروش خالص", true},
                   {"Toll", "عوارض بر ارزش افزوده", true},
                   {"Tax", "ماليات بر ارزش افزوده", true},
                   {"Tot", "مبلغ", true}};
    for (const auto &c : columns) {
        TColumn *column = MyDBGrid_Circuit->Columns().Add();
        column->SetFieldName(QLatin1String(c.field));
        column->Title().SetCaption(QString::fromUtf8(c.caption));
        if (c.amount) column->SetUseSaparator(true);
    }
    connect(MyDBGrid_Circuit, &QAbstractItemView::doubleClicked, this, [this] { AclShowDocumentExecute(); });

    QAction *apply = fAddAction(
        "AclApplicatorFilter", QStringLiteral("اعمال فيلتر"), [this] { AclApplicatorFilterExecute(); },
        Qt::Key_F5);
    QAction *show = fAddAction(
        "AclShowDocument", QStringLiteral("نمايش سند"), [this] { AclShowDocumentExecute(); }, Qt::Key_Return);
    show->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    auto print = [this](int mode) {
        QVariantList values;
        const QString sql = fSql(values);
        pReportRows(this, mode, ValueAddedTemplate, windowTitle(), sql, values);
    };
    AclPrinting->setText(QStringLiteral("چاپ"));
    connect(AclPrinting, &QAction::triggered, this, [print] { print(1); });
    QAction *preview = fAddAction(
        "AclPrintPreview", QStringLiteral("نمايش"), [print] { print(2); },
        QKeySequence(Qt::CTRL | Qt::Key_P));
    QAction *design = fAddAction("AclPrintSetup", QStringLiteral("طراحي"), [print] { print(3); });
    QAction *exportTo = fAddAction("AcExportTo", QStringLiteral("ارسال به اکسل"), [this] {
        const QString title = Label_Des->text().isEmpty() ? windowTitle() : Label_Des->text();
        pExportList(this, ADO_Circuit, MyDBGrid_Circuit, title, QStringLiteral("گزارش فروش"));
    });
    AclExit->setText(QStringLiteral("خروج"));
    auto *toolBar = new QToolBar(this);
    toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    toolBar->addActions(
        {apply, show, AclFirst, AclBack, AclNext, AclLast, AclPrinting, preview, design, exportTo, AclExit});

    auto *period = new QGroupBox(QStringLiteral("محدوده تاريخي گزارش"), this);
    auto *periodLayout = new QHBoxLayout(period);
    periodLayout->addLayout(Period->fLayout(period));
    periodLayout->addStretch(1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addWidget(period);
    layout->addWidget(Label_Des);
    layout->addWidget(MyDBGrid_Circuit, 1);
    layout->addWidget(Label_Sum);
    setDataSet(ADO_Circuit);
    resize(1280, 680);
}

TForm_Sal_ValueAdded::~TForm_Sal_ValueAdded()
{
    setDataSet(nullptr);
}

QString TForm_Sal_ValueAdded::fSql(QVariantList &values) const
{
    const SqlStatement rows = fSalValueAddedRows(vRun.Level, vRun.Kinds, vRun.Path, vRun.Start, vRun.End,
                                                 vRun.Description, vRun.IndexSell);
    values = rows.values;
    return rows.sql;
}

void TForm_Sal_ValueAdded::pShowReport(QWidget *owner, const ValueAddedRun &run)
{
    TForm_Sal_ValueAdded form(owner);
    form.pRun(run);
    fShowFormModal(form);
}

void TForm_Sal_ValueAdded::pRun(const ValueAddedRun &run)
{
    vRun = run;
    Period->MyEdit_StartDate->setText(run.Start);
    Period->pFollow(QStringLiteral("StartDate"));
    Period->MyEdit_EndDate->setText(run.End);
    Period->pFollow(QStringLiteral("EndDate"));
    Label_Des->setText(run.Description);
    QVariantList values;
    const QString sql = fSql(values);
    fOpenReport(ADO_Circuit, sql, values);
    pSumBottom();
}

void TForm_Sal_ValueAdded::AclApplicatorFilterExecute()
{
    ValueAddedRun run;
    run.Start = Period->fStart();
    run.End = Period->fEnd();
    run.Description = QStringLiteral("از تاريخ %1 تا تاريخ %2").arg(run.Start, run.End);
    pRun(run);
}

void TForm_Sal_ValueAdded::pSumBottom()
{
    QString text;
    if (ADO_Circuit->isOpen()) {
        QVariantList values;
        const QString sql = fSql(values);
        try {
            const QVariantList row = fSalReportSums({sql, values}, {QStringLiteral("sum(AmountDis)"),
                                                                    QStringLiteral("sum(Toll)"), QStringLiteral("sum(Tax)"),
                                                                    QStringLiteral("sum(Tot)")});
            if (!row.isEmpty())
                text = QStringLiteral(
                           "مبلغ خالص %1 + عوارض بر ارزش افزوده %2 + ماليات بر ارزش افزوده %3 = مبلغ %4")
                           .arg(fAmount(row.at(0)), fAmount(row.at(1)), fAmount(row.at(2)), fAmount(row.at(3)));
        } catch (const SqlError &e) {
            pMsgSqlError(e);
        }
    }
    Label_Sum->setText(text);
}

void TForm_Sal_ValueAdded::AclShowDocumentExecute()
{
    if (!ADO_Circuit->isOpen() || ADO_Circuit->isEmpty()) return;
    Registry::fCallHook(
        QStringLiteral("TForm_Sal_SaleDocuments.pShowDocument"),
        {ADO_Circuit->value(QStringLiteral("RefForm")), ADO_Circuit->value(QStringLiteral("RefProcess")),
         ADO_Circuit->value(QStringLiteral("RecNo")), ADO_Circuit->value(QStringLiteral("FiscalYear"))});
}

QAction *fValueAddedAction(TForm_Sal_SalePerusal *review)
{
    auto *action = new QAction(QStringLiteral("گزارش ارزش افزوده"), review);
    action->setObjectName(QStringLiteral("AclValueAdded"));
    QObject::connect(action, &QAction::triggered, review, [review] {
        if (review->vStack.isEmpty() || !review->ADO_Report->isOpen() || review->ADO_Report->isEmpty())
            return;
        ValueAddedRun run;
        run.Level = review->fCurrentLevel();
        run.Path = fWithoutLevel(review->fPath(), run.Level) + review->fChosen();
        run.Start = review->Period->fStart();
        run.End = review->Period->fEnd();
        run.Description = review->Label_Des->text() + review->fRowText();
        run.Description.chop(1);
        run.IndexSell = review->RadioGroupIndexSale->currentIndex();
        TForm_Sal_ValueAdded::pShowReport(review, run);
    });
    return action;
}

void pRegisterSalValueAddedForms()
{
    Registry::pRegisterFormClass<TForm_Sal_ValueAdded>("TForm_Sal_ValueAdded");
}
