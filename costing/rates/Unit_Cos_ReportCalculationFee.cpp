#include "rates/Unit_Cos_ReportCalculationFee.h"

#include "common/Unit_Cos_Function.h"
#include "controls/MyDBGrid.h"
#include "controls/MyDBGridColumns.h"
#include "data/Session.h"
#include "data/Unit_DataSetHelpers.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_MyMsgDialog.h"
#include "material/Unit_Cos_Circuit.h"
#include "session/Unit_Main_CheckGrid.h"
#include "session/Unit_Main_PrintSetup.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
using Columns = QList<QPair<QString, QString>>;

// The actual layout's rate and cost columns per component (the budgeted and absorbed views fill the same
// fields with their own figures).
const Columns RateColumns = {{QStringLiteral("Row"), QStringLiteral("ردیف")},
                             {QStringLiteral("NameStation"), QStringLiteral("مرکز مسئولیت")},
                             {QStringLiteral("CodeObject"), QStringLiteral("کد محصول/نیمه ساخته")},
                             {QStringLiteral("NameObject"), QStringLiteral("نام محصول/نیمه ساخته")},
                             {QStringLiteral("MethodsCode"), QStringLiteral("روش ساخت")},
                             {QStringLiteral("PreductionPro"), QStringLiteral("تعداد توليد")},
                             {QStringLiteral("ScaleObject"), QStringLiteral("نرخ مواد")},
                             {QStringLiteral("ScaleObject1"), QStringLiteral("هزینه مواد مستقیم")},
                             {QStringLiteral("AmountNeeded"), QStringLiteral("نرخ متغیر دستمزد")},
                             {QStringLiteral("PeopleAverageCost"), QStringLiteral("هزینه متغیر دستمزد")},
                             {QStringLiteral("TimeWage"), QStringLiteral("نرخ ثابت دستمزد")},
                             {QStringLiteral("TimeWage1"), QStringLiteral("هزینه ثابت دستمزد")},
                             {QStringLiteral("OverHeadTime"), QStringLiteral("نرخ دستمزد مستقیم")},
                             {QStringLiteral("OverHeadTime1"), QStringLiteral("هزینه دستمزد مستقیم")},
                             {QStringLiteral("SalePrice"), QStringLiteral("نرخ متغیر سربار ")},
                             {QStringLiteral("SalePrice1"), QStringLiteral("هزینه متغیر سربار ")},
                             {QStringLiteral("StationAverageCost"), QStringLiteral("نرخ ثابت سربار ")},
                             {QStringLiteral("ScaleCost1"), QStringLiteral("هزینه ثابت سربار ")},
                             {QStringLiteral("FeeObject"), QStringLiteral(" نرخ سربار مستقیم")},
                             {QStringLiteral("FeeObject1"), QStringLiteral(" هزینه سربار مستقیم")},
                             {QStringLiteral("ratio"), QStringLiteral("نرخ متغیر غیر مستقیم")},
                             {QStringLiteral("ratio1"), QStringLiteral("هزینه متغیر غیر مستقیم")},
                             {QStringLiteral("WeightPor"), QStringLiteral("نرخ ثابت غیر مستقیم")},
                             {QStringLiteral("WeightPor1"), QStringLiteral("هزینه ثابت غیر مستقیم")},
                             {QStringLiteral("PeopleCount"), QStringLiteral("نرخ غیر مستقیم")},
                             {QStringLiteral("TotalSum1"), QStringLiteral("هزینه غیر مستقیم")},
                             {QStringLiteral("SumVariable"), QStringLiteral("جمع هزینه متغیر")},
                             {QStringLiteral("SumFix"), QStringLiteral("جمع هزینه ثابت")},
                             {QStringLiteral("TotalSum"), QStringLiteral("جمع هزینه ها")},
                             {QStringLiteral("ScaleCost"), QStringLiteral("بهاء تمام شده")}};

// The budgeted and absorbed views' own fields, named by what they hold.
const Columns StandardColumns = {{QStringLiteral("Row"), QStringLiteral("ردیف")},
                                 {QStringLiteral("NameStation"), QStringLiteral("مرکز مسئولیت")},
                                 {QStringLiteral("CodeObject"), QStringLiteral("کد محصول/نیمه ساخته")},
                                 {QStringLiteral("NameObject"), QStringLiteral("نام محصول/نیمه ساخته")},
                                 {QStringLiteral("MethodsCode"), QStringLiteral("روش ساخت")},
                                 {QStringLiteral("PreductionPro"), QStringLiteral("تعداد توليد")},
                                 {QStringLiteral("FeeObject"), QStringLiteral("نرخ مواد")},
                                 {QStringLiteral("ScaleObject"), QStringLiteral("هزینه مواد مستقیم")},
                                 {QStringLiteral("OverHeadTime"), QStringLiteral("نرخ دستمزد مستقیم")},
                                 {QStringLiteral("TimeWage"), QStringLiteral("هزینه دستمزد مستقیم")},
                                 {QStringLiteral("OverHeadTime1"), QStringLiteral(" نرخ سربار مستقیم")},
                                 {QStringLiteral("TimeWage1"), QStringLiteral(" هزینه سربار مستقیم")},
                                 {QStringLiteral("ratio"), QStringLiteral("نرخ جذب سربار")},
                                 {QStringLiteral("WeightPor"), QStringLiteral("هزینه سربار جذب شده")},
                                 {QStringLiteral("TotalSum"), QStringLiteral("جمع هزینه ها")},
                                 {QStringLiteral("ScaleCost"), QStringLiteral("بهاء تمام شده")}};

const Columns CompareColumns = {
    {QStringLiteral("Row"), QStringLiteral("ردیف")},
    {QStringLiteral("NameStation"), QStringLiteral("مرکز مسئولیت")},
    {QStringLiteral("CodeObject"), QStringLiteral("کد محصول/نیمه ساخته")},
    {QStringLiteral("NameObject"), QStringLiteral("نام محصول/نیمه ساخته")},
    {QStringLiteral("MethodsCode"), QStringLiteral("روش ساخت")},
    {QStringLiteral("PreductionPro"), QStringLiteral("تعداد توليد")},
    {QStringLiteral("PeopleCount"), QStringLiteral("مواد|نرخ|استاندارد")},
    {QStringLiteral("FeeObject"), QStringLiteral("مواد|نرخ|واقعی")},
    {QStringLiteral("SalePrice"), QStringLiteral("مواد|هزینه|استاندارد")},
    {QStringLiteral("ScaleObject"), QStringLiteral("مواد|هزینه|واقعی")},
    {QStringLiteral("AmountNeeded"), QStringLiteral("دستمزد|نرخ|استاندارد")},
    {QStringLiteral("OverHeadTime"), QStringLiteral("دستمزد|نرخ|واقعی")},
    {QStringLiteral("PeopleAverageCost"), QStringLiteral("دستمزد|هزینه|استاندارد")},
    {QStringLiteral("TimeWage"), QStringLiteral("دستمزد|هزینه|واقعی")},
    {QStringLiteral("StationAverageCost"), QStringLiteral("سربارمستقیم|نرخ|استاندارد")},
    {QStringLiteral("OverHeadTime1"), QStringLiteral("سربارمستقیم|نرخ|واقعی")},
    {QStringLiteral("SalePrice1"), QStringLiteral("سربارمستقیم|هزینه|استاندارد")},
    {QStringLiteral("TimeWage1"), QStringLiteral("سربارمستقیم|هزینه|واقعی")},
    {QStringLiteral("ScaleCost1"), QStringLiteral("سربارغیرمستقیم|نرخ|استاندارد")},
    {QStringLiteral("ratio"), QStringLiteral("سربارغیرمستقیم|نرخ|واقعی")},
    {QStringLiteral("ScaleObject1"), QStringLiteral("سربارغیرمستقیم|هزینه|استاندارد")},
    {QStringLiteral("WeightPor"), QStringLiteral("سربارغیرمستقیم|هزینه|واقعی")},
    {QStringLiteral("TotalSum"), QStringLiteral("جمع کل|نرخ|استاندارد")},
    {QStringLiteral("TotalSum1"), QStringLiteral("جمع کل|نرخ|واقعی")},
    {QStringLiteral("ScaleCost"), QStringLiteral("جمع کل|هزینه|استاندارد")},
    {QStringLiteral("ratio1"), QStringLiteral("جمع کل|هزینه|واقعی")}};

const Columns TotalColumns = {{QStringLiteral("Row"), QStringLiteral("ردیف")},
                              {QStringLiteral("ScaleObject1"), QStringLiteral("هزینه مواد مستقیم")},
                              {QStringLiteral("OverHeadTime1"), QStringLiteral("هزینه دستمزد مستقیم")},
                              {QStringLiteral("FeeObject1"), QStringLiteral(" هزینه سربار مستقیم")},
                              {QStringLiteral("OverHeadTime"), QStringLiteral("هزینه سربار غیر مستقیم")},
                              {QStringLiteral("FeeObject"), QStringLiteral("نیمه ساخته مصرف شده")},
                              {QStringLiteral("TotalSum1"), QStringLiteral("نیمه ساخته مصرف شده اول دوره")},
                              {QStringLiteral("TotalSum"), QStringLiteral("جمع هزینه تولید")}};

void pSetColumns(TMyDBGrid *grid, const Columns &columns)
{
    grid->Columns().Clear();
    for (int i = 0; i < columns.size(); ++i) {
        TColumn *column = grid->Columns().Add();
        column->SetFieldName(columns.at(i).first);
        column->Title().SetCaption(columns.at(i).second);
        static const QStringList texts = {QStringLiteral("Row"), QStringLiteral("NameStation"),
                                          QStringLiteral("CodeObject"), QStringLiteral("NameObject"),
                                          QStringLiteral("MethodsCode")};
        column->SetUseSaparator(!texts.contains(columns.at(i).first));
    }
}
} // namespace

TForm_Cos_ReportCalculationFee::TForm_Cos_ReportCalculationFee(QWidget *parent, bool totalCost)
    : TFormBase(parent), Window(fCosOwnWindowTag()), vTotalCost(totalCost)
{
    setLayoutDirection(Qt::RightToLeft);
    setObjectName(totalCost ? QStringLiteral("Form_Cos_ReportCalculationCost")
                            : QStringLiteral("Form_Cos_ReportCalculationFee"));
    setWindowTitle(totalCost ? QStringLiteral("گزارش کل هزینه محصول")
                             : QStringLiteral("گزارش محاسبه نرخ محصول"));
    ADO_TempOperation.setSql(fCosTempSql(), {Session.CompanyCode, Session.UserCode, Window});
    QAction *period = fAddAction("AclSelectPeriod", QStringLiteral("دوره استاندارد:"), [this] {
        CosPeriod chosen;
        if (fSelectStandardPeriod(this, chosen)) {
            pSetPeriod(chosen.RecNo, chosen.Name);
            return;
        }
        fRefresh();
    });
    Label_Period = new QLabel(this);
    RadioGroup_Kind = new QComboBox(this);
    RadioGroup_Kind->setObjectName(QStringLiteral("RadioGroup_Kind"));
    RadioGroup_Kind->addItems({QStringLiteral("بودجه شده"), QStringLiteral("واقعی"),
                               QStringLiteral("جذب شده"), QStringLiteral("مقایسه")});
    RadioGroup_Production = new QComboBox(this);
    RadioGroup_Production->setObjectName(QStringLiteral("RadioGroup_Production"));
    RadioGroup_Production->addItems(
        {QStringLiteral("کل تولید"), QStringLiteral("تولید سهم شرکت"), QStringLiteral("تولید کارمزدی")});
    QAction *exportTo = fAddAction("AclExportTo", QStringLiteral("خروجی اکسل"), [this] {
        TMyDBGrid *shown = MyDBGrid_Compare->isVisible() ? MyDBGrid_Compare : MyDBGrid_Main;
        const QString title = QStringLiteral("لیست ") + windowTitle();
        pExportList(this, &ADO_TempOperation, shown, title, title);
    });
    auto *bar = new QToolBar(this);
    bar->addAction(period);
    bar->addWidget(Label_Period);
    bar->addWidget(new QLabel(QStringLiteral("نوع اطلاعات:"), this));
    bar->addWidget(RadioGroup_Kind);
    if (!totalCost) {
        bar->addWidget(new QLabel(QStringLiteral("تعداد تولید:"), this));
        bar->addWidget(RadioGroup_Production);
    } else {
        RadioGroup_Production->hide();
    }
    // Print (1), preview (2) and design (3) over the lines; nothing while there are none.
    const QList<std::pair<QString, int>> prints{
        {QStringLiteral("چاپ"), 1}, {QStringLiteral("نمايش"), 2}, {QStringLiteral("طراحي"), 3}};
    for (const auto &[caption, mode] : prints)
        bar->addAction(
            fAddAction(qPrintable(QStringLiteral("AclPrint%1").arg(mode)), caption, [this, mode = mode] {
                if (!ADO_TempOperation.isOpen() || ADO_TempOperation.isEmpty()) return;
                pReportQuery(mode,
                             vTotalCost ? QStringLiteral("Rep_Cos_ReportCalculationCost")
                                        : QStringLiteral("Rep_Cos_ReportCalculation"),
                             windowTitle(), ADO_TempOperation);
            }));
    if (totalCost)
        bar->addAction(fAddAction("AclCircuitCostBeginning", QStringLiteral("نیمه ساخته اول دوره"), [this] {
            TForm_Cos_CircuitCostBeginning opening(this);
            opening.vRNPeriod = vRNPeriod;
            fShowFormModal(opening);
        }));
    bar->addAction(exportTo);
    bar->addAction(AclExit);
    MyDBGrid_Main = fListGrid(&ADO_TempOperation, {}, this);
    MyDBGrid_Main->setObjectName(QStringLiteral("MyDBGrid_Main"));
    MyDBGrid_Compare = fListGrid(&ADO_TempOperation, {}, this);
    MyDBGrid_Compare->setObjectName(QStringLiteral("MyDBGrid_Compare"));
    pSetColumns(MyDBGrid_Compare, CompareColumns);
    MyDBGrid_Compare->hide();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(bar);
    layout->addWidget(MyDBGrid_Main, 1);
    layout->addWidget(MyDBGrid_Compare, 1);
    connect(RadioGroup_Kind, &QComboBox::currentIndexChanged, this, [this] { fRefresh(); });
    connect(RadioGroup_Production, &QComboBox::currentIndexChanged, this, [this] { fRefresh(); });
    fCosTempOperation(Window, CosOperation::DelTemp);
    resize(1300, 640);
    const CosPeriod last = fLastStandardPeriod();
    vRNPeriod = last.RecNo;
    Label_Period->setText(last.Name);
    fRefresh();
}

TForm_Cos_ReportCalculationFee::~TForm_Cos_ReportCalculationFee()
{
    try {
        fCosTempOperation(Window, CosOperation::DelTemp);
    } catch (const SqlError &) {
        // The lines are the user's own; the next opening clears them.
    }
}

void TForm_Cos_ReportCalculationFee::pSetPeriod(int period, const QString &name)
{
    vRNPeriod = period;
    Label_Period->setText(name);
    fRefresh();
}

bool TForm_Cos_ReportCalculationFee::fRefresh()
{
    const int view = qMax(0, RadioGroup_Kind->currentIndex());
    CosFetch fetch;
    fetch.RNPeriod = vRNPeriod;
    if (vTotalCost && view <= 1) {
        fetch.FormTag = 23;
        fetch.Tag = 1;
    } else if (view <= 1) {
        fetch.FormTag = 22;
        fetch.Actual = view == 1;
        fetch.Tag = RadioGroup_Production->currentIndex() + 1;
    } else {
        fetch.FormTag = 21;
        fetch.Actual = view == 3;
    }
    const bool compare = !vTotalCost && view == 3;
    pSetColumns(MyDBGrid_Main, fetch.FormTag == 23 ? TotalColumns
                               : view == 1         ? RateColumns
                               : view == 3         ? CompareColumns
                                                   : StandardColumns);
    MyDBGrid_Main->setVisible(!compare);
    MyDBGrid_Compare->setVisible(compare);
    RadioGroup_Production->setEnabled(view <= 1);
    try {
        fCosTempOperation(Window,
                          vRNPeriod ? CosOperation::DelTemp | CosOperation::Fetch
                                    : CosOperations(CosOperation::DelTemp),
                          fetch);
        pReOpenDataSet(ADO_TempOperation, QStringLiteral("Row"));
    } catch (const SqlError &error) {
        pMsgSqlError(error);
        return false;
    }
    return true;
}

TForm_Cos_ReportCalculationCost::TForm_Cos_ReportCalculationCost(QWidget *parent)
    : TForm_Cos_ReportCalculationFee(parent, true)
{
}
