#include "core/Unit_Exr_ExchequerPerusal.h"
#include "core/Unit_Exr_ExchequerPerusalData.h"

#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/Unit_FiscalPeriod.h"
#include "core/Unit_Exr_ExchequerCircuit.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Main_ExportToChart.h"
#include "forms/Unit_MyMsgDialog.h"
#include "text/Money.h"
#include "text/Unit_Numbers.h"
#include "text/Unit_SolarCalendar.h"

#include <QAction>
#include <QBoxLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QToolBar>
#include <QToolButton>

namespace {
QString fLevelName(const QString &level)
{
    return level == QLatin1String("Main")        ? QStringLiteral("گروه")
           : level == QLatin1String("Operation") ? QStringLiteral("عملیات")
                                                 : QStringLiteral("ارز");
}
} // namespace

TForm_Exr_ExchequerPerusal::TForm_Exr_ExchequerPerusal(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Exr_ExchequerPerusal"));
    setWindowTitle(QStringLiteral("مرور خزانه"));
    setLayoutDirection(Qt::RightToLeft);
    pBrowseOnly();

    ADO_Perusal = new DataSet(this);
    // The fiscal year from its first day to today (its last day when today is later).
    Period = new TFiscalPeriod(this, Session.FiscalYearStart, fReportEndDate());
    MyEdit_StartDate = Period->MyEdit_StartDate;
    MyEdit_EndDate = Period->MyEdit_EndDate;
    RadioButton_Rial = new QRadioButton(QStringLiteral("ريالي"), this);
    RadioButton_Valuta = new QRadioButton(QStringLiteral("ارزي"), this);
    RadioButton_Rial->setChecked(true);
    // A period changed but not applied yet: the notice blinks until the list is read again.
    Label_Warning = new TPeriodWarning(this, TPeriodWarning::blHide, QStringLiteral("#c00000"));
    connect(Period, &TFiscalPeriod::changed, Label_Warning, &TPeriodWarning::pStart);
    // Either choice reads the list at once.
    for (QRadioButton *view : {RadioButton_Rial, RadioButton_Valuta})
        connect(view, &QRadioButton::clicked, this, [this] { pReadList(); });
    Label_Level = new QLabel(this);
    Label_Sums = new QLabel(this);
    Label_Sums->setObjectName(QStringLiteral("Label_Sums"));

    MyDBGrid_Perusal = new TMyDBGrid(this);
    MyDBGrid_Perusal->setObjectName(QStringLiteral("MyDBGrid_Perusal"));
    MyDBGrid_Perusal->SetDataSource(ADO_Perusal);
    MyDBGrid_Perusal->SetReadOnly(true);
    MyDBGrid_Perusal->SetOptions(MyDBGrid_Perusal->Options() | dgRowSelect | dgMultiSelect);
    MyDBGrid_Perusal->SetShowFilterBar(true);
    for (const auto &[field, title] :
         {std::pair{"Code", "کد"}, std::pair{"Name", "عنوان"}, std::pair{"StartDebtor", "بدهکار ابتدای دوره"},
          std::pair{"StartCreditor", "بستانکار ابتدای دوره"}, std::pair{"Debtor", "گردش بدهکار"},
          std::pair{"Creditor", "گردش بستانکار"}, std::pair{"DebrisDebtor", "مانده بدهکار"},
          std::pair{"DebrisCreditor", "مانده بستانکار"}}) {
        TColumn *column = MyDBGrid_Perusal->Columns().Add();
        column->SetFieldName(QLatin1String(field));
        column->Title().SetCaption(QString::fromUtf8(title));
    }
    MyDBGrid_Perusal->Columns().Items(1)->SetWidth(240);
    for (int amount = 2; amount < 8; ++amount)
        MyDBGrid_Perusal->Columns().Items(amount)->SetUseSaparator(true);
    // Down to the objects while both ways are open, else to the currencies, else the turnover.
    connect(MyDBGrid_Perusal, &QAbstractItemView::doubleClicked, this, [this] {
        if (AclOperationDetail->isEnabled() && AclValutaDetail->isEnabled())
            pDrillDown(QStringLiteral("Operation"));
        else if (AclValutaDetail->isEnabled())
            pDrillDown(QStringLiteral("Valuta"));
        else
            pShowCircuit();
    });

    AclReFresh = fAddAction(
        "AclReFresh", QStringLiteral("فيلتر"), [this] { pReadList(); }, Qt::Key_F5);
    AclOperationDetail = fAddAction("AclOperationDetail", QStringLiteral("     ريز عمليات     "),
                                    [this] { pDrillDown(QStringLiteral("Operation")); });
    AclValutaDetail = fAddAction("AclValutaDetail", QStringLiteral("ريز ارز"),
                                 [this] { pDrillDown(QStringLiteral("Valuta")); });
    AclBackLevel = fAddAction("AclBackLevel", QStringLiteral("بازگشت"), [this] { pDrillUp(); });
    AclCircuit = fAddAction("AclCircuit", QStringLiteral("گردش"), [this] { pShowCircuit(); });
    AclPrinting->setText(QStringLiteral("چاپ"));
    connect(AclPrinting, &QAction::triggered, this, [this] { pPrint(1); });
    AclPrintPreview = fAddAction(
        "AclPrintPreview", QStringLiteral("پيش نمايش"), [this] { pPrint(2); },
        QKeySequence(Qt::CTRL | Qt::Key_P));
    AclPrintSetup = fAddAction("AclPrintSetup", QStringLiteral("طراحي"), [this] { pPrint(3); });
    AclChart = fAddAction("AclChart", QStringLiteral("انتقال به نمودار"), [this] { pChart(); });
    AclExport = fAddAction("AclExport", QStringLiteral("ارسال به"), [this] {
        pExrExportGrid(this, ADO_Perusal, MyDBGrid_Perusal, QStringLiteral("مرور خزانه"),
                       Label_Level->text().isEmpty() ? windowTitle() : Label_Level->text(),
                       QStringLiteral("گزارش اکسل مرور  خزانه"));
    });
    AclExit->setText(QStringLiteral("خروج"));
    auto *toolBar = new QToolBar(this);
    toolBar->setObjectName(QStringLiteral("ToolBar_Main"));
    toolBar->addActions({AclReFresh, AclOperationDetail, AclValutaDetail, AclBackLevel, AclCircuit,
                         AclPrinting, AclPrintPreview, AclPrintSetup, AclExport, AclChart, AclExit});
    // The period's box folds to its title and opens again.
    GroupBox_Period = new QGroupBox(QStringLiteral("        محدوده رسيدها"), this);
    auto *periodRow = new QHBoxLayout(GroupBox_Period);
    periodRow->addLayout(Period->fLayout(this), 1);
    auto *folds = new QVBoxLayout;
    for (const auto &[arrow, height] :
         {std::pair{Qt::UpArrow, 26}, std::pair{Qt::DownArrow, QWIDGETSIZE_MAX}}) {
        auto *button = new QToolButton(GroupBox_Period);
        button->setArrowType(arrow);
        button->setAutoRaise(true);
        connect(button, &QToolButton::clicked, GroupBox_Period,
                [this, limit = height] { GroupBox_Period->setMaximumHeight(limit); });
        folds->addWidget(button);
    }
    folds->addStretch(1);
    periodRow->addLayout(folds);
    auto *side = new QVBoxLayout;
    side->addWidget(RadioButton_Rial);
    side->addWidget(RadioButton_Valuta);
    side->addWidget(Label_Warning);
    side->addStretch(1);
    periodRow->addLayout(side);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addWidget(GroupBox_Period);
    layout->addWidget(Label_Level);
    layout->addWidget(MyDBGrid_Perusal, 1);
    layout->addWidget(Label_Sums);
    setDataSet(ADO_Perusal);
    resize(1000, 560);
}

TForm_Exr_ExchequerPerusal::~TForm_Exr_ExchequerPerusal()
{
    setDataSet(nullptr);
}

QString TForm_Exr_ExchequerPerusal::fSql(bool print, QVariantList &values) const
{
    auto codes = [](const QString &code) {
        return fExrCodeArray(code.isEmpty() ? QStringList{} : QStringList{code});
    };
    values = {Session.CompanyCode,    vLevel,
              codes(vMain),           codes(vOperation),
              codes(vValuta),         MyEdit_StartDate->text(),
              MyEdit_EndDate->text(), RadioButton_Rial->isChecked()};
    if (print)
        values = QVariantList{Label_Level->text(), MyEdit_StartDate->text(), MyEdit_EndDate->text()} + values;
    return fExrPerusalSql(print);
}

void TForm_Exr_ExchequerPerusal::pReadList()
{
    Label_Warning->pStop();
    QVariantList values;
    const QString sql = fSql(false, values);
    ADO_Perusal->close();
    ADO_Perusal->setSql(sql, values);
    try {
        ADO_Perusal->open();
    } catch (const SqlError &e) {
        pMsgServerRefusal(e);
    }
    Label_Level->setText(vPath.isEmpty() ? fLevelName(vLevel) : vPath.join(QString()));
    AclBackLevel->setEnabled(vLevels.size() > 1);
    QStringList sums;
    for (const char *field :
         {"StartDebtor", "StartCreditor", "Debtor", "Creditor", "DebrisDebtor", "DebrisCreditor"}) {
        Money sum;
        for (int row = 0; ADO_Perusal->isOpen() && row < ADO_Perusal->recordCount(); ++row)
            sum += fStrToMoney(ADO_Perusal->valueAt(row, QLatin1String(field)).toString());
        sums << fFormatNumber(sum);
    }
    Label_Sums->setText(QStringLiteral("جــــمــــــــع :  ") + sums.join(QStringLiteral("   |   ")));
}

void TForm_Exr_ExchequerPerusal::pDrillDown(const QString &target)
{
    QAction *way = target == QLatin1String("Operation") ? AclOperationDetail : AclValutaDetail;
    if (!way->isEnabled() || !ADO_Perusal->isOpen() || ADO_Perusal->isEmpty()) return;
    const QString code = ADO_Perusal->asString(QStringLiteral("Code"));
    vPath << fLevelName(vLevel) + u':' + code + QStringLiteral(" - ") +
                 ADO_Perusal->asString(QStringLiteral("Name")) + u'/';
    fFilterOf(vLevel) = code;
    vCodes << code;
    vLevels << target;
    vLevel = target;
    way->setEnabled(false);
    pReadList();
}

QString &TForm_Exr_ExchequerPerusal::fFilterOf(const QString &level)
{
    return level == QLatin1String("Main")        ? vMain
           : level == QLatin1String("Operation") ? vOperation
                                                 : vValuta;
}

void TForm_Exr_ExchequerPerusal::pDrillUp()
{
    if (vLevels.size() < 2) return;
    (vLevels.takeLast() == QLatin1String("Operation") ? AclOperationDetail : AclValutaDetail)
        ->setEnabled(true);
    vLevel = vLevels.last();
    fFilterOf(vLevel).clear();
    if (!vPath.isEmpty()) vPath.removeLast();
    pReadList();
    if (!vCodes.isEmpty()) ADO_Perusal->locate({QStringLiteral("Code")}, {vCodes.takeLast()});
}

QStringList TForm_Exr_ExchequerPerusal::fChosenCodes() const
{
    return MyDBGrid_Perusal->fChosenValues(QStringLiteral("Code"));
}

void TForm_Exr_ExchequerPerusal::pShowCircuit()
{
    const QStringList codes = fChosenCodes();
    if (codes.isEmpty()) return;
    ExrCircuitScope scope;
    scope.level = vLevel;
    scope.main = vMain;
    scope.operation = vOperation;
    scope.codes = codes;
    scope.start = MyEdit_StartDate->text();
    scope.end = MyEdit_EndDate->text();
    scope.title = codes.size() == 1 ? ADO_Perusal->asString(QStringLiteral("Name")) : Label_Level->text();
    TForm_Exr_ExchequerCircuit circuit(scope, this);
    circuit.pReadList();
    circuit.exec();
}

void TForm_Exr_ExchequerPerusal::pShowCashBox(const QString &codeCash)
{
    vMain = QStringLiteral("01");
    vOperation = codeCash;
    vLevel = QStringLiteral("Valuta");
    vLevels = {QStringLiteral("Main"), vLevel};
    AclValutaDetail->setEnabled(false);
    pReadList();
}

void TForm_Exr_ExchequerPerusal::pPrint(int mode)
{
    QVariantList values;
    const QString sql = fSql(true, values);
    pExrReportRows(this, mode, QStringLiteral("Rep_Exr_ExchequerPerusal"),
                   QStringLiteral("گزارش چاپ مرور خزانه"), sql, values);
}

void TForm_Exr_ExchequerPerusal::pChart()
{
    if (!ADO_Perusal->isOpen()) return;
    QVariantList values;
    const QString sql = fExrPerusalChartSql(fSql(false, values));
    TForm_Main_ExportToChart chart(this);
    try {
        chart.AddFieldToLisBox(sql, values, ADO_Perusal, MyDBGrid_Perusal, QStringLiteral("مرور خزانه"));
    } catch (const SqlError &e) {
        pMsgSqlError(e);
        return;
    }
    fShowFormModal(chart);
}

void TForm_Exr_ExchequerPerusal::showEvent(QShowEvent *event)
{
    // Opened at the groups of the period, unless a caller chose a level first.
    if (!ADO_Perusal->isOpen()) pReadList();
    TFormBase::showEvent(event);
}
