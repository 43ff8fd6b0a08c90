#include "ledger/Unit_Acc_WorkCardChronogram.h"

#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "data/DataSet.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Connections.h"
#include "data/Unit_DataSetHelpers.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_Main_ExportToChart.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "session/Unit_Main_CheckGrid.h"
#include "session/Unit_Main_PrintSetup.h"
#include "text/Unit_Numbers.h"
#include "text/Unit_SolarCalendar.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QToolBar>

namespace {
struct ChronogramLevel
{
    const char *key, *name, *prefix, *argument, *title, *caption;
};
const ChronogramLevel ChronogramLevels[] = {
    {"Total", "کل", "کل:", "p_totals", "تراز کل", nullptr},
    {"Moein", "معين", "معين:", "p_moeins", "تراز معين", "ريز معين"},
    {"Formal", "تفضيلي", "تفضيلي:", "p_formals", "تراز تفضيلي", "ريز تفصيلي"},
    {"CostCenter", "مركز مسئوليت", "مركز مسئوليت:", "p_cost_centres", "تراز مركز مسئوليت",
     "ريز مراکز مسئوليت"},
    {"Project", "فعالیت", "فعالیت:", "p_projects", "تراز فعالیت", "ريز پروژه"},
    {"Valuta", "ارز", "ارز:", "p_valutas", "تراز ارز", "ريز ارز"}};

const ChronogramLevel &level(const QString &key)
{
    for (const ChronogramLevel &l : ChronogramLevels)
        if (key == QLatin1String(l.key)) return l;
    return ChronogramLevels[0];
}

const char *const ChronogramAmountColumns[] = {"StartlDebtor",    "StartCreditor", "PerusalDebtor",
                                               "PerusalCreditor", "DebrisDebtor",  "DebrisCreditor"};

QPointer<TForm_Acc_WorkCardChronogram> shownChronogram;

const QString Help = QStringLiteral(
    "اشتباهات دوره های قبل ممکن است از اشتباهات محاسباتی ناشی شده باشد.\n"
    "به کارگیری نادرست رویه های حسابداری نیز از جمله این اشتباهات است.\n"
    "تفسیر نادرست واقعیتهای موجود در زمان تهیه صورتهای مالی نیز اشتباه به شمار می آید.\n"
    "تغییر از یک رویه حسابداری غیر متداول به رویه متداول، اصلاح اشتباه تلقی می شود.\n"
    "تقلب نیز از جمله موارد اشتباه دوره های قبل است.\n"
    "اشتباهات با اهمیت دوره های قبل با ارائه مجدد اقلام مقایسه ای و تعدیل مانده سود (زیان) انباشته ابتدای "
    "دوره اصلاح می شود، نه در سود و زیان دوره جاری.");
} // namespace

TForm_Acc_WorkCardChronogram::TForm_Acc_WorkCardChronogram(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Acc_WorkCardChronogram"));
    setLayoutDirection(Qt::RightToLeft);
    shownChronogram = this;
    pBrowseOnly();

    ADO_WorkCard = new DataSet(this, Connection::Report);
    ADO_WorkCard->setKeyFields({QStringLiteral("RecNo")});
    MyDBGrid_ListWorkCard = fListGrid(ADO_WorkCard, {}, this);
    MyDBGrid_ListWorkCard->setObjectName(QStringLiteral("MyDBGrid_ListWorkCard"));
    TForm_Main_ExportTo::pAddColumn(MyDBGrid_ListWorkCard, QStringLiteral("Code"), QStringLiteral("کد"),
                                    false, QString(), 0);
    TForm_Main_ExportTo::pAddColumn(MyDBGrid_ListWorkCard, QStringLiteral("Name"), QStringLiteral("عنوان"),
                                    false, QString(), 0);
    const char *const bands[] = {"مانده ابتداي دوره", "گردش عمليات طي دوره", "مانده پايان دوره"};
    for (int i = 0; i < 6; ++i)
        TForm_Main_ExportTo::pAddColumn(MyDBGrid_ListWorkCard, QLatin1String(ChronogramAmountColumns[i]),
                                        i % 2 ? QStringLiteral("بستانکار") : QStringLiteral("بدهکار"), true,
                                        QString::fromUtf8(bands[i / 2]), i / 2 + 1);

    // The period.
    GroupBox_Range = new QGroupBox(QStringLiteral("       محدوده اسناد"), this);
    // Years and months, kept in step with the dates by the shared period routine.
    vYears = fFiscalYearsModel(this);
    vMonths = fFiscalMonthsModel(this);
    const auto lookup = [this](DataSet *model) {
        auto *box = new QComboBox(GroupBox_Range);
        box->setModel(model);
        box->setModelColumn(0);
        return box;
    };
    DBLookupComboBox_StartFiscalYear = lookup(vYears);
    DBLookupComboBox_EndFiscalYear = lookup(vYears);
    DBLookupComboBox_StartMonth = lookup(vMonths);
    DBLookupComboBox_EndMonth = lookup(vMonths);
    int year = 0;
    for (int row = 0; row < vYears->recordCount(); ++row)
        if (vYears->valueAt(row, QStringLiteral("StartFiscalYear")).toString() == Session.FiscalYearStart)
            year = row;
    for (QComboBox *box : {DBLookupComboBox_StartFiscalYear, DBLookupComboBox_EndFiscalYear})
        box->setCurrentIndex(year);
    RadioButton_Date = new QRadioButton(QStringLiteral("تاريخ:"), GroupBox_Range);
    RadioButton_DocumentNo = new QRadioButton(QStringLiteral("شماره:"), GroupBox_Range);
    RadioButton_Date->setChecked(true);
    MyEdit_StartDate = new TMyEdit(GroupBox_Range);
    MyEdit_EndDate = new TMyEdit(GroupBox_Range);
    MyEdit_StartDocumentNo = new TMyEdit(GroupBox_Range);
    MyEdit_EndDocumentNo = new TMyEdit(GroupBox_Range);
    for (TMyEdit *edit : {MyEdit_StartDate, MyEdit_EndDate})
        edit->SetEditMode(edShamsiDate);
    for (TMyEdit *edit : {MyEdit_StartDocumentNo, MyEdit_EndDocumentNo}) {
        edit->SetEditMode(edDigit);
        edit->setMaxLength(5);
    }
    MyEdit_StartDate->setText(Session.FiscalYearStart);
    MyEdit_EndDate->setText(fReportEndDate());
    pPeriod(QStringLiteral("StartDate"));
    pPeriod(QStringLiteral("EndDate"));
    const QList<QPair<QComboBox *, QString>> periodBoxes{{DBLookupComboBox_StartFiscalYear, "StartFiscal"},
                                                         {DBLookupComboBox_EndFiscalYear, "EndFiscal"},
                                                         {DBLookupComboBox_StartMonth, "StartMonth"},
                                                         {DBLookupComboBox_EndMonth, "EndMonth"}};
    for (const auto &[box, kind] : periodBoxes)
        connect(box, &QComboBox::activated, this, [this, kind] { pPeriod(kind); });
    connect(MyEdit_StartDate, &QLineEdit::editingFinished, this,
            [this] { pPeriod(QStringLiteral("StartDate")); });
    connect(MyEdit_EndDate, &QLineEdit::editingFinished, this,
            [this] { pPeriod(QStringLiteral("EndDate")); });
    MyEdit_StartDocumentNo->setText(fAccFirstVoucherNo());
    MyEdit_EndDocumentNo->setText(fAccLastVoucherNo());
    auto enableRange = [this] {
        const bool dates = RadioButton_Date->isChecked();
        MyEdit_StartDate->setEnabled(dates);
        MyEdit_EndDate->setEnabled(dates);
        MyEdit_StartDocumentNo->setEnabled(!dates);
        MyEdit_EndDocumentNo->setEnabled(!dates);
    };
    connect(RadioButton_Date, &QRadioButton::toggled, this, enableRange);
    enableRange();
    AclApplicatorFilter =
        fAddAction("AclApplicatorFilter", QStringLiteral("اعمال فيلتر"), [this] { FetchInformation(); });
    auto *apply = new QPushButton(QStringLiteral("اعمال فيلتر"), GroupBox_Range);
    connect(apply, &QPushButton::clicked, AclApplicatorFilter, &QAction::trigger);
    auto *range = new QGridLayout(GroupBox_Range);
    range->addWidget(new QLabel(QStringLiteral("سال:"), GroupBox_Range), 0, 0);
    range->addWidget(DBLookupComboBox_StartFiscalYear, 0, 1);
    range->addWidget(DBLookupComboBox_EndFiscalYear, 0, 2);
    range->addWidget(RadioButton_Date, 0, 3);
    range->addWidget(MyEdit_StartDate, 0, 4);
    range->addWidget(MyEdit_EndDate, 0, 5);
    range->addWidget(RadioButton_DocumentNo, 0, 6);
    range->addWidget(MyEdit_StartDocumentNo, 0, 7);
    range->addWidget(MyEdit_EndDocumentNo, 0, 8);
    range->addWidget(apply, 0, 9);
    range->addWidget(new QLabel(QStringLiteral("ماه :"), GroupBox_Range), 1, 0);
    range->addWidget(DBLookupComboBox_StartMonth, 1, 1);
    range->addWidget(DBLookupComboBox_EndMonth, 1, 2);

    // The drill-down and the other actions.
    auto *toolBar = new QToolBar(this);
    toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    for (const ChronogramLevel &l : ChronogramLevels) {
        if (!l.caption) continue;
        const QString key = QLatin1String(l.key);
        AclDetails.insert(key, fAddAction(qPrintable(QStringLiteral("Acl%1Detail").arg(key)),
                                          QString::fromUtf8(l.caption), [this, key] { pDrillDown(key); }));
        toolBar->addAction(AclDetails.value(key));
    }
    AclBackDetail = fAddAction("AclBackDetail", QStringLiteral("بازگشت"), [this] { AclBackDetailExecute(); });
    AclBackDetail->setEnabled(false);
    AclCircuit = fAddAction("AclCircuit", QStringLiteral("گردش"), [this] { AclCircuitExecute(); });
    AclPrintPreview = fAddAction(
        "AclPrintPreview", QStringLiteral("نمايش"), [this] { pPrint(2); },
        QKeySequence(QStringLiteral("Ctrl+P")));
    AclPrintSetup = fAddAction("AclPrintSetup", QStringLiteral("طراحي"), [this] { pPrint(3); });
    AclExportTo = fAddAction("AclExportTo", QStringLiteral("ارسال به"), [this] { AclExportToExecute(); });
    AclExportToChar = fAddAction("AclExportToChar", QStringLiteral("انتقال به نمودار"),
                                 [this] { AclExportToCharExecute(); });
    AclHelp = fAddAction(
        "AclHelp", QStringLiteral("راهنما"), [] { pMsgInfo(Help); }, QKeySequence(Qt::Key_F1));
    toolBar->addActions({AclBackDetail, AclCircuit, AclPrinting, AclPrintPreview, AclPrintSetup, AclExportTo,
                         AclExportToChar, AclHelp});
    toolBar->addSeparator();
    toolBar->addActions({AclFirst, AclBack, AclNext, AclLast});
    toolBar->addSeparator();
    toolBar->addAction(AclExit);

    Label_Des = new QLabel(this);
    Label_Des->setObjectName(QStringLiteral("Label_Des"));
    CheckBox_Debris = new QCheckBox(QStringLiteral("حسابهاي با مانده"), this);
    auto *totals = new QHBoxLayout;
    totals->addWidget(CheckBox_Debris);
    for (int i = 0; i < 6; ++i) {
        Label_Totals << new QLabel(this);
        totals->addWidget(Label_Totals.last(), 1);
    }
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addWidget(GroupBox_Range);
    layout->addWidget(MyDBGrid_ListWorkCard, 1);
    layout->addLayout(totals);
    layout->addWidget(Label_Des);
    setDataSet(ADO_WorkCard);
    connect(ADO_WorkCard, &DataSet::currentChanged, this, [this] { pEnableDetails(); });
    connect(MyDBGrid_ListWorkCard, &QAbstractItemView::doubleClicked, this, [this] { AclCircuitExecute(); });

    try {
        vMoeinFormal = fAccMoeinFormals();
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
    setWindowTitle(QStringLiteral("کاربرگ تعدیلات سنواتی_ریالی"));
    FetchInformation();
    resize(1150, 620);
}

QString TForm_Acc_WorkCardChronogram::fYear(const QComboBox *box) const
{
    return box->currentIndex() < 0
               ? QString()
               : vYears->valueAt(box->currentIndex(), QStringLiteral("StartFiscalYear")).toString();
}

void TForm_Acc_WorkCardChronogram::pPeriod(const QString &kind)
{
    pFiscalPeriod(kind, DBLookupComboBox_StartFiscalYear, DBLookupComboBox_EndFiscalYear,
                  DBLookupComboBox_StartMonth, DBLookupComboBox_EndMonth, MyEdit_StartDate, MyEdit_EndDate);
}

void TForm_Acc_WorkCardChronogram::OptionDate()
{
    const bool dates = RadioButton_Date->isChecked();
    try {
        AccWorkCardPeriod period;
        if (!fAccWorkCardPeriod(fYear(DBLookupComboBox_StartFiscalYear),
                                fYear(DBLookupComboBox_EndFiscalYear), dates, MyEdit_StartDate->text(),
                                MyEdit_EndDate->text(), MyEdit_StartDocumentNo->text().toInt(),
                                MyEdit_EndDocumentNo->text().toInt(), &period))
            return;
        if (dates) {
            MyEdit_StartDocumentNo->setText(period.startNo);
            MyEdit_EndDocumentNo->setText(period.endNo);
        } else {
            MyEdit_StartDate->setText(period.startDate);
            MyEdit_EndDate->setText(period.endDate);
        }
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
}

AccWorkCardRequest TForm_Acc_WorkCardChronogram::fRequest() const
{
    AccWorkCardRequest request{.level = fLevel(),
                               .currency = fCurrency(),
                               .startYear = fYear(DBLookupComboBox_StartFiscalYear),
                               .endYear = fYear(DBLookupComboBox_EndFiscalYear),
                               .byDates = RadioButton_Date->isChecked(),
                               .startDate = MyEdit_StartDate->text(),
                               .endDate = MyEdit_EndDate->text(),
                               .startNo = MyEdit_StartDocumentNo->text().toInt(),
                               .endNo = MyEdit_EndDocumentNo->text().toInt(),
                               .noZero = CheckBox_Debris->isChecked(),
                               .restrictions = {}};
    for (auto it = vRestrictions.begin(); it != vRestrictions.end(); ++it)
        request.restrictions.append({QLatin1String(level(it.key()).argument), it.value()});
    return request;
}

void TForm_Acc_WorkCardChronogram::FetchInformation()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    OptionDate();
    MyDBGrid_ListWorkCard->ClearFilter();
    const SqlStatement rows = fAccWorkCardRows(fRequest());
    try {
        const bool open = ADO_WorkCard->isOpen();
        ADO_WorkCard->setSql(rows.sql, rows.values);
        if (open)
            pReOpenDataSet(*ADO_WorkCard, QStringLiteral("RecNo"));
        else
            ADO_WorkCard->open();
    } catch (const SqlError &error) {
        QApplication::restoreOverrideCursor();
        pMsgSqlError(error);
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    pSumPrice();
    Label_Des->setText(vDes.join(QString()));
    pEnableDetails();
    QApplication::restoreOverrideCursor();
}

Money TForm_Acc_WorkCardChronogram::fTotal(const QString &column) const
{
    Money total;
    if (!ADO_WorkCard->isOpen()) return total;
    for (int row = 0; row < ADO_WorkCard->recordCount(); ++row)
        total += Money::fromText(ADO_WorkCard->valueAt(row, column).toString()).value_or(Money());
    return total;
}

void TForm_Acc_WorkCardChronogram::pSumPrice()
{
    for (int i = 0; i < 6; ++i)
        Label_Totals[i]->setText(fFormatThousands(fTotal(QLatin1String(ChronogramAmountColumns[i]))));
}

void TForm_Acc_WorkCardChronogram::pEnableDetails()
{
    // A Moein offers the drills into the detail kinds it requires.
    const QString formal =
        fLevel() == QLatin1String("Moein") && ADO_WorkCard->isOpen() && !ADO_WorkCard->isEmpty()
            ? vMoeinFormal.value(ADO_WorkCard->value(QStringLiteral("RecNo")).toInt())
            : QString();
    auto needs = [&formal](std::initializer_list<const char *> kinds) {
        for (const char *kind : kinds)
            if (formal.contains(QLatin1String(kind))) return true;
        return false;
    };
    for (auto it = AclDetails.begin(); it != AclDetails.end(); ++it) {
        bool on = !vPath.contains(it.key());
        if (on && fLevel() == QLatin1String("Moein")) {
            if (it.key() == QLatin1String("Formal"))
                on = needs({"{1}", "{2}", "{3}", "{6}", "{7}", "{9}"});
            else if (it.key() == QLatin1String("CostCenter"))
                on = needs({"{4}"});
            else if (it.key() == QLatin1String("Project"))
                on = needs({"{5}"});
        }
        it.value()->setEnabled(on);
    }
}

void TForm_Acc_WorkCardChronogram::pDrillDown(const QString &to)
{
    if (!ADO_WorkCard->isOpen() || ADO_WorkCard->isEmpty() || vPath.contains(to)) return;
    const QString code = ADO_WorkCard->value(QStringLiteral("Code")).toString();
    vRestrictions.insert(fLevel(), ADO_WorkCard->value(QStringLiteral("RecNo")).toInt());
    vDes << QString::fromUtf8(level(fLevel()).prefix) + code + QStringLiteral(" - ") +
                ADO_WorkCard->value(QStringLiteral("Name")).toString() + u'/';
    vCodes << code;
    vPath << to;
    setWindowTitle(fCurrency() ? QStringLiteral("کاربرگ تعدیلات سنواتی_ارزی")
                               : QStringLiteral("کاربرگ تعدیلات سنواتی_ریالی"));
    FetchInformation();
    AclBackDetail->setEnabled(true);
}

void TForm_Acc_WorkCardChronogram::AclBackDetailExecute()
{
    if (vPath.size() < 2) return;
    vPath.removeLast();
    vRestrictions.remove(fLevel());
    vDes.removeLast();
    const QString code = vCodes.takeLast();
    AclBackDetail->setEnabled(vPath.size() > 1);
    setWindowTitle(fCurrency() ? QStringLiteral("کاربرگ تعدیلات سنواتی_ارزی")
                               : QStringLiteral("کاربرگ تعدیلات سنواتی_ریالی"));
    FetchInformation();
    ADO_WorkCard->locate({QStringLiteral("Code")}, {code});
}

QVariantMap TForm_Acc_WorkCardChronogram::fCircuitRequest() const
{
    const bool sameYear = fYear(DBLookupComboBox_StartFiscalYear) == fYear(DBLookupComboBox_EndFiscalYear);
    const bool byDate = RadioButton_Date->isChecked() || !sameYear;
    QVariantMap request{
        {QStringLiteral("p_level"), fLevel()},
        {QStringLiteral("p_by_date"), byDate},
        {QStringLiteral("p_no_zero"), CheckBox_Debris->isChecked()},
        {QStringLiteral("Des"), Label_Des->text()},
        {QStringLiteral("Rial"), !fCurrency()},
        {QStringLiteral("Accounts"),
         QVariantList{QVariantMap{{QStringLiteral("RecNo"), ADO_WorkCard->value(QStringLiteral("RecNo"))},
                                  {QStringLiteral("Code"), ADO_WorkCard->value(QStringLiteral("Code"))},
                                  {QStringLiteral("Name"), ADO_WorkCard->value(QStringLiteral("Name"))}}}}};
    if (byDate) {
        request.insert(QStringLiteral("p_start_date"), MyEdit_StartDate->text());
        request.insert(QStringLiteral("p_end_date"), MyEdit_EndDate->text());
    } else {
        request.insert(QStringLiteral("p_end_year"), fYear(DBLookupComboBox_EndFiscalYear));
        request.insert(QStringLiteral("p_start_no"), MyEdit_StartDocumentNo->text().toInt());
        request.insert(QStringLiteral("p_end_no"), MyEdit_EndDocumentNo->text().toInt());
    }
    for (auto it = vRestrictions.begin(); it != vRestrictions.end(); ++it)
        request.insert(QLatin1String(level(it.key()).argument), QVariantList{it.value()});
    return request;
}

void TForm_Acc_WorkCardChronogram::AclCircuitExecute()
{
    if (!ADO_WorkCard->isOpen() || ADO_WorkCard->isEmpty()) return;
    OptionDate();
    Registry::fCallHook(QStringLiteral("TForm_Acc_AccountCircuit.ShowTurnover"), {fCircuitRequest()});
}

QVariantMap TForm_Acc_WorkCardChronogram::fPrintValues() const
{
    return {{QStringLiteral("Memo_SDate"), MyEdit_StartDate->text()},
            {QStringLiteral("Memo_EDate"), MyEdit_EndDate->text()},
            {QStringLiteral("Memo_SNo"), MyEdit_StartDocumentNo->text()},
            {QStringLiteral("Memo_ENo"), MyEdit_EndDocumentNo->text()},
            {QStringLiteral("Memo_RecordCount"), QString::number(ADO_WorkCard->recordCount())},
            {QStringLiteral("Memo_Des"),
             vDes.isEmpty() ? QString::fromUtf8(level(fLevel()).title) : Label_Des->text()}};
}

void TForm_Acc_WorkCardChronogram::pPrint(int mode)
{
    if (fAccessDenied(QStringLiteral("خروجی پرینت"), ReportRight::Print)) return;
    pReportQuery(mode, QStringLiteral("Rep_Acc_WorkCardChronogram"), windowTitle(), *ADO_WorkCard);
}

void TForm_Acc_WorkCardChronogram::AclExportToExecute()
{
    if (fAccessDenied(QStringLiteral("خروجی اکسل"), ReportRight::Excel)) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    auto *form = new TForm_Main_ExportTo(this);
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->AddFieldToLisBox(ADO_WorkCard, MyDBGrid_ListWorkCard, QStringLiteral("کاربرگ تعدیلات سنواتی"),
                           fPrintValues().value(QStringLiteral("Memo_Des")).toString());
    QApplication::restoreOverrideCursor();
    form->show();
}

void TForm_Acc_WorkCardChronogram::AclExportToCharExecute()
{
    const SqlStatement source = fAccWorkCardSource(fRequest());
    TForm_Main_ExportToChart chart(this);
    try {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        chart.AddFieldToLisBox(source.sql, source.values, ADO_WorkCard, MyDBGrid_ListWorkCard,
                               QStringLiteral("کاربرگ تعدیلات سنواتی"));
        QApplication::restoreOverrideCursor();
    } catch (const SqlError &) {
        QApplication::restoreOverrideCursor();
        return;
    }
    fShowFormModal(chart);
}

void pRegisterWorkCardChronogram()
{
    Registry::pRegisterFormClass<TForm_Acc_WorkCardChronogram>("TForm_Acc_WorkCardChronogram");
    Registry::pRegisterHook(
        QStringLiteral("TForm_Acc_WorkCardChronogram.PrintValues"), [](const QVariantList &) {
            return shownChronogram ? QVariant(shownChronogram->fPrintValues()) : QVariant();
        });
}
