#include "forms/Unit_Main_MonthData.h"

#include "controls/MyDBGrid.h"
#include "controls/Unit_UiHelpers.h"
#include "data/DataSet.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_DataSetHelpers.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_MyMsgDialog.h"
#include "text/Unit_Numbers.h"

#include <QLabel>
#include <QTimer>
#include <QToolBar>

namespace {
const QString ReportName = QStringLiteral("Rep_Main_DefineShiftWork");

const QStringList MonthNames{QStringLiteral("فروردین"), QStringLiteral("اردیبهشت"), QStringLiteral("خرداد"),
                             QStringLiteral("تیر"),     QStringLiteral("مرداد"),    QStringLiteral("شهریور"),
                             QStringLiteral("مهر"),     QStringLiteral("آبان"),     QStringLiteral("آذر"),
                             QStringLiteral("دی"),      QStringLiteral("بهمن"),     QStringLiteral("اسفند")};

// The twelve month rows of the company, as a derived table's row list.
QString fMonthRows(int company)
{
    QStringList rows;
    for (int code = 1; code <= 12; ++code)
        rows << QStringLiteral("(%1, %2, %3)").arg(company).arg(code).arg(fQuoted(MonthNames.at(code - 1)));
    return rows.join(QLatin1String(", "));
}

// The values put in place of the "?" outside quoted texts, each through fQuoted(): the server takes no
// bound values in a statement that creates a table.
QString fWithValues(const QString &sql, const QVariantList &values)
{
    QString text;
    bool quoted = false;
    int next = 0;
    for (const QChar c : sql) {
        if (c == u'\'') quoted = !quoted;
        if (c != u'?' || quoted) {
            text += c;
            continue;
        }
        if (next >= values.size()) throw SqlError(QStringLiteral("Too few values for the month table"));
        const QVariant &value = values.at(next++);
        text += value.isNull() ? QStringLiteral("NULL") : fQuoted(value.toString());
    }
    if (next != values.size()) throw SqlError(QStringLiteral("Too many values for the month table"));
    return text;
}
} // namespace

TForm_Main_MonthData::TForm_Main_MonthData(QWidget *owner) : TFormBase(owner)
{
    setObjectName(QStringLiteral("Form_Main_MonthData"));
    setWindowTitle(QStringLiteral("ورود اطلاعات به تفکيک ماه"));
    setLayoutDirection(Qt::RightToLeft);

    Panel_Top = new QWidget(this);
    auto *topLayout = new QVBoxLayout(Panel_Top);
    topLayout->setContentsMargins(0, 0, 0, 0);

    ADO_MonthData = new DataSet(this);
    MyDBGrid_MonthData = new TMyDBGrid(this);
    MyDBGrid_MonthData->SetShowFilterBar(true);
    MyDBGrid_MonthData->SetTitleHeight(1);
    MyDBGrid_MonthData->SetColumnMove(false);
    MyDBGrid_MonthData->SetDataSource(ADO_MonthData);

    auto *totals = new QHBoxLayout;
    totals->addStretch();
    for (size_t k = 0; k < StaticText.size(); ++k) {
        QLabel *box = new QLabel(this);
        box->setObjectName(QStringLiteral("StaticText_%1").arg(k + 1));
        box->setAlignment(Qt::AlignCenter);
        box->setStyleSheet(QStringLiteral("color: blue"));
        box->setFrameShape(QFrame::Box);
        box->hide();
        totals->insertWidget(int(k), box);
        StaticText[k] = box;
    }

    AclExportTo = new QAction(QStringLiteral("خروجی اکسل"), this);
    AclExportTo->setObjectName(QStringLiteral("AclExportTo"));
    AclExportTo->setVisible(false);
    addAction(AclExportTo);
    AclPrintPreview = new QAction(QStringLiteral("پيش نمايش"), this);
    AclPrintPreview->setObjectName(QStringLiteral("AclPrintPreview"));
    AclPrintSetup = new QAction(QStringLiteral("تنظيمات چاپ"), this);
    AclPrintSetup->setObjectName(QStringLiteral("AclPrintSetup"));
    addActions({AclPrintPreview, AclPrintSetup});
    connect(AclPrintPreview, &QAction::triggered, this, &TForm_Main_MonthData::AclPrintPreviewExecute);
    connect(AclPrintSetup, &QAction::triggered, this, &TForm_Main_MonthData::AclPrintSetupExecute);
    auto *tools = new QToolBar(this);
    tools->addActions({AclPrinting, AclPrintPreview, AclPrintSetup, AclExportTo});

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tools);
    layout->addWidget(Panel_Top);
    layout->addWidget(MyDBGrid_MonthData, 1);
    layout->addLayout(totals);
    resize(200, 420);

    setDataSet(ADO_MonthData);
    connect(ADO_MonthData, &DataSet::currentChanged, this, &TForm_Main_MonthData::pShowTotals);
    connect(ADO_MonthData, &QAbstractItemModel::dataChanged, this, &TForm_Main_MonthData::pShowTotals);
    connect(ADO_MonthData, &DataSet::stateChanged, this, &TForm_Main_MonthData::pStateChanged);
    // The company's settings as they are now, for the callers that read them while the window is open.
    Registry::fCallHook(QStringLiteral("TDM_Main.CADO_System"));
}

TForm_Main_MonthData::~TForm_Main_MonthData() = default;

QString TForm_Main_MonthData::fTableName()
{
    return QStringLiteral("TepMonth%1_%2").arg(Session.CompanyCode).arg(Session.UserCode);
}

void TForm_Main_MonthData::FormInit(const QString &TableName, const QString &FeildName, const QString &,
                                    const QString &SQLText, const QString &CalcFields, int mTop, int mLeft,
                                    bool ShowExportExecl, const QVariantList &values)
{
    vCalcFields = CalcFields;
    AclExportTo->setVisible(ShowExportExecl);
    if (!TableName.isEmpty()) {
        const QString table = fTableName();
        ADO_MonthData->close();
        if (fTempTableExists(table) && !fExecSQL(QStringLiteral("DROP TABLE ") + table))
            pMsgSqlError(fLastSqlError());
        pScreenCursor(Qt::WaitCursor);
        try {
            // The key lets the grid write its edits back, and refuses a join that repeats a month.
            pExecSQL(fWithValues(
                QStringLiteral("CREATE TEMP TABLE %1 AS SELECT T1.*%2 FROM (VALUES %3) AS T1(Company, Code, "
                               "NAME) %4 WHERE T1.Company = %5 %6")
                    .arg(table, FeildName.trimmed().isEmpty() ? QString() : QStringLiteral(", ") + FeildName,
                         fMonthRows(Session.CompanyCode), TableName, QString::number(Session.CompanyCode),
                         SQLText),
                values));
            pExecSQL(QStringLiteral("ALTER TABLE %1 ADD PRIMARY KEY (Code)").arg(table));
            ADO_MonthData->setSql(QStringLiteral("SELECT * FROM %1 ORDER BY Code").arg(table));
            ADO_MonthData->open();
        } catch (...) {
            pScreenCursor(Qt::ArrowCursor);
            throw;
        }
        pScreenCursor(Qt::ArrowCursor);
    }
    if (mTop != 0 || mLeft != 0) move(mLeft, mTop);
}

void TForm_Main_MonthData::ColumnClear()
{
    MyDBGrid_MonthData->Columns().Clear();
    vColumnCount = 0;
    for (QLabel *box : StaticText)
        box->hide();
    resize(200, height());
}

void TForm_Main_MonthData::ColumnAdd(const QString &FieldName, const QString &FieldCaption,
                                     const QString &Width, const QString &, const QString &, const QString &,
                                     const QString &vGuideSort, bool FieldReadOnly)
{
    TColumn *column = MyDBGrid_MonthData->Columns().Add();
    column->SetFieldName(FieldName);
    column->Title().SetCaption(FieldCaption);
    column->Title().SetAlignment(Qt::AlignCenter);
    column->SetWidth(Width.toInt());
    column->SetGuideSort(vGuideSort);
    column->SetReadOnly(FieldReadOnly);
    if (vColumnCount >= 1 && vColumnCount <= 4) {
        QLabel *box = StaticText[size_t(vColumnCount - 1)];
        box->setFixedWidth(Width.toInt() + 3);
        box->show();
    }
    ++vColumnCount;
    pShowTotals();
}

void TForm_Main_MonthData::ConfigForm(int Width)
{
    if (Width > 0) resize(Width, height());
}

void TForm_Main_MonthData::showEvent(QShowEvent *event)
{
    TFormBase::showEvent(event);
    if (vFormName == QLatin1String("Rec")) {
        if (!Frame_Bud_SaleRecovery) {
            Frame_Bud_SaleRecovery =
                Registry::fCreateForm(QStringLiteral("TFrame_Bud_SaleRecovery"), parentWidget()).form;
            if (Frame_Bud_SaleRecovery) Panel_Top->layout()->addWidget(Frame_Bud_SaleRecovery);
        }
        Panel_Top->show();
    } else {
        Panel_Top->hide();
    }
}

// The print routines belong to the print setup window of the session layer, offered through the registry.
void TForm_Main_MonthData::AclPrintingExecute()
{
    Registry::fCallHook(QStringLiteral("pReportPrintQuery"),
                        {ReportName, QVariant::fromValue<const DataSet *>(ADO_MonthData)});
}

void TForm_Main_MonthData::AclPrintPreviewExecute()
{
    Registry::fCallHook(QStringLiteral("pReportPreviewQuery"),
                        {ReportName, QVariant::fromValue<const DataSet *>(ADO_MonthData)});
}

void TForm_Main_MonthData::AclPrintSetupExecute()
{
    Registry::fCallHook(QStringLiteral("pReportDesignQuery"),
                        {ReportName, windowTitle(), QVariant::fromValue<const DataSet *>(ADO_MonthData)});
}

// Each shown total box k holds the sum of grid column k over the stored rows.
void TForm_Main_MonthData::pShowTotals()
{
    if (!ADO_MonthData->isOpen()) return;
    for (int k = 1; k <= 4 && k < MyDBGrid_MonthData->Columns().Count(); ++k) {
        const int field = MyDBGrid_MonthData->Columns().Items(k)->Field();
        if (field < 0) continue;
        const QString sum =
            fSqlValue(QStringLiteral("SELECT Sum(%1) FROM %2")
                          .arg(fQuotedIdent(ADO_MonthData->fieldNames().at(field)), fTableName()));
        StaticText[size_t(k - 1)]->setText(fFormatNumber(fStrToNumber(sum)));
    }
}

// The twelve rows are fixed: a new row is dropped at once. An edited row, once written, brings the
// computed columns up to date.
void TForm_Main_MonthData::pStateChanged()
{
    const DataSet::State state = ADO_MonthData->state();
    if (state == DataSet::State::Insert)
        QTimer::singleShot(0, ADO_MonthData, [this] {
            if (ADO_MonthData->state() == DataSet::State::Insert) ADO_MonthData->cancel();
        });
    if (state == DataSet::State::Browse && vEditing && !vCalcFields.trimmed().isEmpty()) {
        const QVariant code = ADO_MonthData->value(QStringLiteral("Code"));
        QTimer::singleShot(0, this, [this, code] { pApplyCalcFields(code); });
    }
    vEditing = state == DataSet::State::Edit;
}

void TForm_Main_MonthData::pApplyCalcFields(const QVariant &code)
{
    if (!fExecSQL(QStringLiteral("UPDATE %1 SET %2").arg(fTableName(), vCalcFields))) {
        pMsgSqlError(fLastSqlError());
        return;
    }
    try {
        ADO_MonthData->close();
        ADO_MonthData->open();
        ADO_MonthData->locate({QStringLiteral("Code")}, {code});
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
}
