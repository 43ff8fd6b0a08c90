#include "forms/Unit_Cos_MonthData.h"

#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/DataSet.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_DataSetHelpers.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_ListPrint.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_MyMsgDialog.h"
#include "text/Unit_Numbers.h"

#include <QAction>
#include <QBoxLayout>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QScrollArea>
#include <QSqlQuery>
#include <QTimer>
#include <QToolBar>

namespace {
const QString MonthDataReport = QStringLiteral("Rep_Main_DefineShiftWork");
// The budget module's instalment window, given the period, the owner's record, the day and the index.
const QString RecoveryHook = QStringLiteral("TForm_Bud_RecoverySalObject.SetupForm");

QString fFooterFunction(int number)
{
    switch (number) {
    case 1:
        return QStringLiteral(" SUM");
    case 2:
        return QStringLiteral(" AVG");
    case 3:
        return QStringLiteral(" COUNT");
    case 4:
        return QStringLiteral(" MAX");
    default:
        return {};
    }
}

QLabel *fTitle(const QString &text, QWidget *parent)
{
    auto *title = new QLabel(text, parent);
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet(QStringLiteral("font-weight: bold"));
    return title;
}
} // namespace

TForm_Cos_MonthData::TForm_Cos_MonthData(QWidget *owner) : TFormBase(owner)
{
    setObjectName(QStringLiteral("Form_Cos_MonthData"));
    setWindowTitle(QStringLiteral("ورود اطلاعات به تفکيک ماه"));
    setLayoutDirection(Qt::RightToLeft);

    auto *editorBox = new QWidget(this);
    vEditors = new QFormLayout(editorBox);
    auto *scroll = new QScrollArea(this);
    scroll->setWidget(editorBox);
    scroll->setWidgetResizable(true);
    scroll->setMinimumWidth(300);

    Radio_Day = new QRadioButton(QStringLiteral("روز"), this);
    Radio_Day->setObjectName(QStringLiteral("Radio_Day"));
    Radio_Day->setChecked(true);
    Radio_Month = new QRadioButton(QStringLiteral("ماه"), this);
    Radio_Month->setObjectName(QStringLiteral("Radio_Month"));
    Radio_Period = new QRadioButton(QStringLiteral("دوره"), this);
    Radio_Period->setObjectName(QStringLiteral("Radio_Period"));
    DBLookupCombo_Month = new QComboBox(this);
    DBLookupCombo_Month->setObjectName(QStringLiteral("DBLookupCombo_Month"));
    DBLookupCombo_Month->setVisible(false);
    DBLookupCombo_Month->setMinimumWidth(110);
    auto *levels = new QGroupBox(QStringLiteral("ورود اطلاعات در سطح"), this);
    auto *levelLayout = new QHBoxLayout(levels);
    for (QRadioButton *radio : {Radio_Day, Radio_Month, Radio_Period}) {
        levelLayout->addWidget(radio);
        connect(radio, &QRadioButton::toggled, this, &TForm_Cos_MonthData::pLevelChanged);
    }
    levelLayout->addWidget(DBLookupCombo_Month);
    connect(DBLookupCombo_Month, &QComboBox::currentIndexChanged, this,
            &TForm_Cos_MonthData::pShowInformation);

    ADO_MonthData = new DataSet(this);
    ADO_DayData = new DataSet(this);
    MyDBGrid_MonthData = new TMyDBGrid(this);
    MyDBGrid_MonthData->SetShowFilterBar(true);
    MyDBGrid_MonthData->SetReadOnly(true);
    MyDBGrid_MonthData->SetDataSource(ADO_MonthData);
    MyDBGrid_MonthData->setMinimumHeight(120);
    MyDBGrid_DayData = new TMyDBGrid(this);
    MyDBGrid_DayData->SetColumnMove(false);
    MyDBGrid_DayData->SetDataSource(ADO_DayData);
    Label_Footer = new QLabel(this);
    Label_Footer->setObjectName(QStringLiteral("Label_Footer"));
    Label_Information = new QLabel(this);
    Label_Information->setObjectName(QStringLiteral("Label_Information"));
    Label_Information->setWordWrap(true);

    AclRefresh = fAddAction("AclRefresh", QStringLiteral("بازخوانی"), [this] { pReopen(); });
    AclExportTo = fAddAction("AclExportTo", QStringLiteral("خروجی اکسل"), [this] {
        pExportList(this, ADO_DayData, MyDBGrid_DayData, QStringLiteral("لیست ") + windowTitle(),
                    QStringLiteral("لیست ") + windowTitle());
    });
    AclRecovery =
        fAddAction("AclRecovery", QStringLiteral("نحوه بازپرداخت اقساط"), [this] { AclRecoveryExecute(); });
    AclOkParam = fAddAction("AclOkParam", QStringLiteral("تاييد"), [this] {
        if (vOkParam) vOkParam->trigger();
    });
    AclDeleteParam = fAddAction("AclDeleteParam", QStringLiteral("حذف"), [this] {
        if (vDeleteParam) vDeleteParam->trigger();
    });

    auto *printBar = new QToolBar(this);
    printBar->addActions(fListPrintActions(
        this, [] { return MonthDataReport; }, ADO_MonthData, AclPrinting));
    printBar->addAction(AclExportTo);
    auto *okBar = new QToolBar(this);
    okBar->addActions({AclOkParam, AclDeleteParam});
    okBar->addAction(AclRefresh);
    okBar->addAction(AclExit);
    auto *commands = new QVBoxLayout;
    commands->addWidget(levels);
    commands->addWidget(printBar);
    commands->addWidget(okBar);
    commands->addStretch();
    auto *top = new QHBoxLayout;
    top->addLayout(commands);
    top->addWidget(scroll, 1);

    Bar_Recovery = new QToolBar(this);
    Bar_Recovery->addAction(AclRecovery);
    Bar_Recovery->setVisible(false);
    auto *information = new QHBoxLayout;
    information->addWidget(new QLabel(QStringLiteral("اطلاعات دوره:"), this));
    information->addWidget(Label_Information, 1);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(fTitle(QStringLiteral("اطلاعات به تفکیک ماه"), this));
    layout->addWidget(MyDBGrid_MonthData, 1);
    layout->addWidget(Label_Footer);
    layout->addWidget(fTitle(QStringLiteral("اطلاعات به تفکیک روز"), this));
    layout->addWidget(Bar_Recovery);
    // The months' and the days' grids share the height: at 768 px each shows about five rows.
    layout->addWidget(MyDBGrid_DayData, 1);
    layout->addLayout(information);
    resize(800, 720);

    connect(ADO_MonthData, &DataSet::currentChanged, this, &TForm_Cos_MonthData::pShowInformation);
    connect(ADO_DayData, &DataSet::stateChanged, this, &TForm_Cos_MonthData::pDayStateChanged);
    FormInit(0, {}, {}, nullptr, {}, nullptr);
    // The company's settings as they are now, for the owners that read them while the window is open.
    Registry::fCallHook(QStringLiteral("TDM_Main.CADO_System"));
}

TForm_Cos_MonthData::~TForm_Cos_MonthData() = default;

QString TForm_Cos_MonthData::fTableName()
{
    return QStringLiteral("TempData%1_%2").arg(Session.CompanyCode).arg(Session.UserCode);
}

void TForm_Cos_MonthData::ColumnClear()
{
    MyDBGrid_MonthData->Columns().Clear();
    MyDBGrid_DayData->Columns().Clear();
    vMonthColumns.clear();
}

void TForm_Cos_MonthData::ColumnAdd(const QString &FieldName, const QString &FieldCaption, int vWidth,
                                    int Format, bool vFooter, bool FieldReadOnly, bool Visible,
                                    int FooterFunctionNo)
{
    if (!Visible) return;
    TColumn *column = MyDBGrid_MonthData->Columns().Add();
    column->SetFieldName(FieldName);
    column->Title().SetCaption(FieldCaption);
    column->Title().SetAlignment(Qt::AlignCenter);
    column->SetWidth(vWidth);
    column->SetReadOnly(FieldReadOnly);
    column->SetUseSaparator(Format == 2);
    vMonthColumns.append({FieldName, FieldCaption, Format, vFooter ? FooterFunctionNo : 0});
}

void TForm_Cos_MonthData::ColumnAddDay(const QString &FieldName, const QString &FieldCaption,
                                       const QString &Formul, int vWidth, int Format, bool AddToSelect,
                                       bool AddToObjects, bool, bool FieldReadOnly, bool CalcField,
                                       bool Visible, int FooterFunctionNo)
{
    const QString function = fFooterFunction(FooterFunctionNo);
    if (AddToSelect && CalcField) {
        vCalcFields += QStringLiteral(" ,") + Formul + QStringLiteral(" AS ") + FieldName;
        vGroupCalcFields += QStringLiteral(" ,") + function + Formul + QStringLiteral(" ") + FieldName;
    } else if (AddToSelect) {
        vFeildNames += QStringLiteral(",") + FieldName;
        vGroupFeildNames += QStringLiteral(",round(") + function + QStringLiteral("(") + FieldName +
                            QStringLiteral("),3)AS ") + FieldName;
    }
    if (AddToObjects) {
        auto *edit = new TMyEdit(this);
        edit->setObjectName(QStringLiteral("MyEdit_") + FieldName);
        edit->setFixedWidth(180);
        if (Format == 1 || Format == 2) {
            edit->SetEditMode(edDigit);
            edit->setMaxLength(Format == 1 ? 15 : 20);
            edit->SetUseSaparator(Format == 2);
        } else if (Format == 3) {
            edit->SetEditMode(edReal);
            edit->setMaxLength(20);
            edit->SetUseSaparator(true);
        } else if (Format == 4) {
            edit->setMaxLength(300);
        } else if (Format == 6) {
            edit->SetEditMode(edShamsiDate);
        }
        vEditors->addRow(FieldCaption + QStringLiteral(":"), edit);
    }
    if (Visible) {
        TColumn *column = MyDBGrid_DayData->Columns().Add();
        column->SetFieldName(FieldName);
        column->Title().SetCaption(FieldCaption);
        column->Title().SetAlignment(Qt::AlignCenter);
        column->SetWidth(vWidth);
        column->SetReadOnly(FieldReadOnly || CalcField);
        column->SetUseSaparator(Format == 2);
    }
}

void TForm_Cos_MonthData::FormInit(int RNPeriod, const QString &TableName, const QString &SQLText,
                                   QAction *AclOkParam, const QString &RecNo, QAction *AclDeleteParam,
                                   const QVariantList &values)
{
    vRNPeriod = RNPeriod;
    vRecNo = RecNo;
    vOkParam = AclOkParam;
    vDeleteParam = AclDeleteParam;
    this->AclOkParam->setEnabled(AclOkParam);
    this->AclDeleteParam->setEnabled(AclDeleteParam);
    if (TableName.isEmpty()) return;

    const QString table = fTableName();
    ADO_DayData->close();
    ADO_MonthData->close();
    pScreenCursor(Qt::WaitCursor);
    try {
        if (fTempTableExists(table)) pExecSQL(QStringLiteral("DROP TABLE ") + table);
        // The server takes no bound values in a statement that makes a table: they are quoted in.
        pExecSQL(
            fInlinedValues(QStringLiteral("CREATE TEMP TABLE %1 AS SELECT T1.*%2%3 FROM Tbl_Cos_Calendar T1 "
                                          "%4 WHERE T1.Company = %5 AND T1.RNPeriod = %6"
                                          " AND coalesce(T1.Holiday, 0) = 0 %7")
                               .arg(table, vFeildNames, vCalcFields, TableName,
                                    QString::number(Session.CompanyCode), QString::number(RNPeriod), SQLText),
                           values));
        // The key lets the day grid write its edits back, and refuses a join that repeats a day.
        pExecSQL(QStringLiteral("ALTER TABLE %1 ADD PRIMARY KEY (Id)").arg(table));
        ADO_MonthData->setSql(QStringLiteral("SELECT Month, MonthNameFA%1%2, COUNT(Day) AS CountDayOfMount"
                                             " FROM %3 GROUP BY Month, MonthNameFA ORDER BY Month")
                                  .arg(vGroupFeildNames, vGroupCalcFields, table));
        ADO_DayData->setSql(
            QStringLiteral("SELECT Id, Day, DayNameFA, PersianDate%1%2 FROM %3 ORDER BY Month, Day")
                .arg(vFeildNames, vCalcFields, table));
        ADO_DayData->setUniqueTable(table);
        ADO_DayData->setKeyFields({QStringLiteral("Id")});
        ADO_DayData->setUpdateCriteria(DataSet::CriteriaKey);
        pOpenGrids();
    } catch (...) {
        pScreenCursor(Qt::ArrowCursor);
        throw;
    }
    pScreenCursor(Qt::ArrowCursor);
}

void TForm_Cos_MonthData::ConfigForm(bool RecoveryButton, int index)
{
    Bar_Recovery->setVisible(RecoveryButton && Registry::fHasHook(RecoveryHook));
    vIndexRecovery = index;
}

TMyEdit *TForm_Cos_MonthData::fEditor(const QString &field) const
{
    return findChild<TMyEdit *>(QStringLiteral("MyEdit_") + field);
}

int TForm_Cos_MonthData::fChosenMonth() const
{
    return DBLookupCombo_Month->currentIndex() < 0 ? 0 : DBLookupCombo_Month->currentData().toInt();
}

void TForm_Cos_MonthData::pOpenGrids()
{
    const int month = fChosenMonth();
    ADO_MonthData->open();
    ADO_DayData->open();
    const QSignalBlocker blocker(DBLookupCombo_Month);
    DBLookupCombo_Month->clear();
    for (int row = 0; row < ADO_MonthData->recordCount(); ++row)
        DBLookupCombo_Month->addItem(ADO_MonthData->valueAt(row, QStringLiteral("MonthNameFA")).toString(),
                                     ADO_MonthData->valueAt(row, QStringLiteral("Month")));
    DBLookupCombo_Month->setCurrentIndex(DBLookupCombo_Month->findData(month));
    pShowFooter();
    pShowInformation();
}

void TForm_Cos_MonthData::pReopen()
{
    vUpdated = true;
    try {
        ADO_DayData->checkBrowseMode();
        const QVariant month = ADO_MonthData->value(QStringLiteral("Month"));
        const QVariant day = ADO_DayData->value(QStringLiteral("Id"));
        ADO_MonthData->close();
        ADO_DayData->close();
        pOpenGrids();
        ADO_MonthData->locate({QStringLiteral("Month")}, {month});
        ADO_DayData->locate({QStringLiteral("Id")}, {day});
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
}

// The month grid's footers, each over the month rows.
void TForm_Cos_MonthData::pShowFooter()
{
    QStringList aggregates;
    QList<const MonthColumn *> columns;
    for (const MonthColumn &column : vMonthColumns) {
        if (column.footer < 1 || column.footer > 4) continue;
        aggregates << fFooterFunction(column.footer) + QStringLiteral("(m.") + fQuotedIdent(column.field) +
                          QStringLiteral(")::numeric");
        columns << &column;
    }
    if (columns.isEmpty() || !ADO_MonthData->isOpen()) {
        Label_Footer->clear();
        return;
    }
    QStringList parts;
    try {
        QSqlQuery q = fOpenQuery(QStringLiteral("SELECT %1 FROM (%2) m")
                                     .arg(aggregates.join(QLatin1Char(',')), ADO_MonthData->sql()));
        q.next();
        for (int i = 0; i < columns.size(); ++i) {
            const Money value = Money::fromText(q.value(i).toString()).value_or(Money());
            parts << columns[i]->caption + QStringLiteral(": ") +
                         (columns[i]->format == 2 && !value.isZero() ? fFormatNumber(value)
                                                                     : value.toString());
        }
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
    Label_Footer->setText(parts.join(QStringLiteral("    ")));
}

void TForm_Cos_MonthData::pShowInformation()
{
    const int month = fChosenMonth();
    QSqlQuery q;
    try {
        q = fOpenQuery(QStringLiteral("SELECT P.Name, count(C.Id) FILTER (WHERE coalesce(C.Holiday, 0) = 0),"
                                      " count(C.Id) FILTER (WHERE coalesce(C.Holiday, 0) <> 0),"
                                      " count(DISTINCT C.Month) FILTER (WHERE coalesce(C.Holiday, 0) = 0),"
                                      " count(C.Id) FILTER (WHERE coalesce(C.Holiday, 0) = 0 AND C.Month = ?)"
                                      " FROM Tbl_Clr_StandardPeriod P LEFT JOIN Tbl_Cos_Calendar C"
                                      "  ON C.Company = P.Company AND C.RNPeriod = P.RecNo"
                                      " WHERE P.Company = ? AND P.RecNo = ? GROUP BY P.Name"),
                       {month, Session.CompanyCode, vRNPeriod});
    } catch (const SqlError &e) {
        pMsgSqlError(e);
        return;
    }
    if (!q.next()) return;
    CountOFDays = q.value(1).toInt();
    CountOFHoliDays = q.value(2).toInt();
    CountOFMonth = q.value(3).toInt();
    CountOFMonthDays = q.value(4).toInt();
    const QString stars = QStringLiteral(" *** ");
    QString text = q.value(0).toString() + stars + QStringLiteral(" تعداد ماه های کاری دوره:") +
                   QString::number(CountOFMonth) + stars;
    if (month != 0)
        text += QStringLiteral(" تعداد روز های کاری ماه:") + QString::number(CountOFMonthDays) + stars;
    text += QStringLiteral(" تعداد روز های کاری دوره:") + QString::number(CountOFDays) + stars +
            QStringLiteral(" تعداد روز های تعطیل دوره:") + QString::number(CountOFHoliDays);
    Label_Information->setText(text);
}

void TForm_Cos_MonthData::pLevelChanged()
{
    DBLookupCombo_Month->setVisible(Radio_Month->isChecked());
}

// The rows are the period's working days: a new row is dropped at once. A written day row counts as a
// change.
void TForm_Cos_MonthData::pDayStateChanged()
{
    const DataSet::State state = ADO_DayData->state();
    if (state == DataSet::State::Insert)
        QTimer::singleShot(0, ADO_DayData, [this] {
            if (ADO_DayData->state() == DataSet::State::Insert) ADO_DayData->cancel();
        });
    if (state == DataSet::State::Browse && vEditing) vUpdated = true;
    vEditing = state == DataSet::State::Edit;
}

void TForm_Cos_MonthData::AclRecoveryExecute()
{
    Registry::fCallHook(RecoveryHook,
                        {vRNPeriod, vRecNo, ADO_DayData->value(QStringLiteral("Id")), vIndexRecovery});
}
