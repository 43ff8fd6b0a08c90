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
#include "session/Unit_Main_PrintSetup.h"
#include "text/Unit_SolarCalendar.h"

#include <QAction>
#include <QBoxLayout>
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

const QStringList TForm_Sal_ValueAdded::FilterLevels{"Company", "Center",   "Customer", "GCustomer", "Object",
                                                     "GObject", "Belong",   "Province", "State",     "Seller",
                                                     "Process", "Document", "Treaty"};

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
    QStringList places;
    QVariantList path;
    for (const QString &level : FilterLevels) {
        places << QStringLiteral("?::text[]");
        path << (vRun.Path.contains(level) ? fSqlTextArray(vRun.Path.value(level))
                                           : QVariant(QMetaType(QMetaType::QString)));
    }
    values = {vRun.Level, vRun.Kinds.isEmpty() ? QVariant(QMetaType(QMetaType::QString))
                                               : QVariant(fSqlIntArray(vRun.Kinds))};
    values += path;
    values << vRun.Start << vRun.End << vRun.Description << vRun.IndexSell << vRun.Separate;
    return QStringLiteral(
               "SELECT * FROM Sal.SP_ValueAdded(?, ?::int[], ROW(%1)::Sal.Typ_ValueAddedFilter, ?, ?, "
               "?, ?, ?) ORDER BY Seq")
        .arg(places.join(QStringLiteral(", ")));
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
            QSqlQuery q =
                fOpenQuery(QStringLiteral("SELECT sum(AmountDis), sum(Toll), sum(Tax), sum(Tot) FROM (") +
                               sql + QStringLiteral(") r"),
                           values);
            if (q.next())
                text = QStringLiteral(
                           "مبلغ خالص %1 + عوارض بر ارزش افزوده %2 + ماليات بر ارزش افزوده %3 = مبلغ %4")
                           .arg(fAmount(q.value(0)), fAmount(q.value(1)), fAmount(q.value(2)),
                                fAmount(q.value(3)));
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

void pRegisterSalValueAddedForms()
{
    Registry::pRegisterFormClass<TForm_Sal_ValueAdded>("TForm_Sal_ValueAdded");
    // The review's button: its level, kinds, path, period, description and options in a map; the window is
    // shown modally and freed.
    Registry::pRegisterHook(QStringLiteral("TForm_Sal_ValueAdded.pShowReport"), [](const QVariantList &a) {
        const QVariantMap m = a.value(0).toMap();
        ValueAddedRun run;
        run.Level = m.value(QStringLiteral("Level"), run.Level).toString();
        for (const QVariant &kind : m.value(QStringLiteral("Kinds")).toList())
            run.Kinds << kind.toInt();
        const QVariantMap path = m.value(QStringLiteral("Path")).toMap();
        for (auto it = path.cbegin(); it != path.cend(); ++it)
            run.Path.insert(it.key(), it.value().toStringList());
        run.Start = m.value(QStringLiteral("Start")).toString();
        run.End = m.value(QStringLiteral("End")).toString();
        run.Description = m.value(QStringLiteral("Description")).toString();
        run.IndexSell = m.value(QStringLiteral("IndexSell")).toInt();
        run.Separate = m.value(QStringLiteral("Separate")).toBool();
        TForm_Sal_ValueAdded form(qobject_cast<QWidget *>(a.value(1).value<QObject *>()));
        form.pRun(run);
        fShowFormModal(form);
        return QVariant(true);
    });
}
