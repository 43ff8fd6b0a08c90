#include "rates/Unit_Cos_StandardRateOfOneProduct.h"
#include "rates/Unit_Cos_StandardRateOfOneProductData.h"

#include "controls/MyDBGrid.h"
#include "controls/MyDBGridColumns.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"

#include <QComboBox>
#include <QLabel>
#include <QSqlQuery>
#include <QToolBar>

namespace {
const QStringList StandardTitles = {QStringLiteral("ردیف"),
                                    QStringLiteral("کد محصول/نیمه ساخته"),
                                    QStringLiteral("نام محصول/نیمه ساخته"),
                                    QStringLiteral("روش ساخت"),
                                    QStringLiteral("نرخ استاندارد دستمزد یک واحد"),
                                    QStringLiteral("زمان استاندارد"),
                                    QStringLiteral("نرخ دستمزد یک واحد"),
                                    QStringLiteral("نرخ میانگین محصول"),
                                    QStringLiteral("نرخ استاندارد مواد مستقیم"),
                                    QStringLiteral("پیش بینی تعداد تولید محصول"),
                                    QStringLiteral(" هزینه دستمزد بودجه شده محصول")};

QString fGrouped(const QString &number)
{
    return number.isEmpty() ? QString() : InsertComma(number);
}
} // namespace

TForm_Cos_StandardRateOfOneProduct::TForm_Cos_StandardRateOfOneProduct(QWidget *parent)
    : TForm_Cos_RateLines(parent)
{
    setObjectName(QStringLiteral("Form_Cos_StandardRateOfOneProduct"));
    pStationList(5, [this] { return vKind; });
    setWindowTitle(QStringLiteral("نرخ واقعی دستمزد هر محصول در ایستگاه"));
    RadioGroup1 = new QComboBox(this);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    RadioGroup1->setToolTip(QStringLiteral("روش محاسبه نرخ"));
    ToolBar_Station->addSeparator();
    ToolBar_Station->addWidget(new QLabel(QStringLiteral("روش محاسبه نرخ:"), this));
    ToolBar_Station->addWidget(RadioGroup1);
    connect(RadioGroup1, &QComboBox::currentIndexChanged, this, [this] {
        if (!vReading) fReload();
    });
    const QStringList fields = {QStringLiteral("Row"),
                                QStringLiteral("CodeObject"),
                                QStringLiteral("NameObject"),
                                QStringLiteral("MethodsCode"),
                                QStringLiteral("PeopleAverageCost"),
                                QStringLiteral("PreductionPro"),
                                QStringLiteral("ScaleCost"),
                                QStringLiteral("StationAverageCost"),
                                QStringLiteral("ScaleObject"),
                                QStringLiteral("AmountNeeded"),
                                QStringLiteral("TotalSum")};
    QList<QPair<QString, QString>> columns;
    for (int i = 0; i < fields.size(); ++i)
        columns.append({fields.at(i), StandardTitles.at(i)});
    fLinesGrid(columns);
    for (int i = 4; i < fields.size(); ++i)
        MyDBGrid_Lines->Columns().Items(i)->SetUseSaparator(true);
    MyDBGrid_Lines->setObjectName(QStringLiteral("MyDBGrid_DefineObject"));
    Edit_StationCost = fAddTotal(QStringLiteral("هزینه دستمزد بودجه شده ایستگاه:"));
    Edit_Hours = fAddTotal(QStringLiteral("ساعات کار بودجه شده ایستگاه:"));
    Edit_Quantity = fAddTotal(QStringLiteral("پیش بینی تعداد تولید بودجه شده ایستگاه:"));
    Edit_Material = fAddTotal(QStringLiteral("هزینه مواد بودجه شده ایستگاه:"));
    Edit_Wage = fAddTotal(QStringLiteral("هزینه دستمزد  بودجه شده ایستگاه:"));
    pLayOutRates({});
    pSetTitles();
    resize(1300, 640);
}

void TForm_Cos_StandardRateOfOneProduct::pManageForm(int kind, bool actual)
{
    vKind = kind == 2 ? 2 : 1;
    vActual = actual;
    pSetTitles();
    fReload();
}

void TForm_Cos_StandardRateOfOneProduct::pSetTitles()
{
    vReading = true;
    RadioGroup1->clear();
    RadioGroup1->addItems(
        {QStringLiteral("روش ساعات کار نیروی انسانی"), QStringLiteral("روش ساعات کار ماشین آلات"),
         QStringLiteral("روش پیش بینی تعداد تولید"), QStringLiteral("روش پیش بینی هزینه مواد")});
    if (vKind == 2) RadioGroup1->addItem(QStringLiteral("روش پیش بینی هزینه دستمزد"));
    RadioGroup1->setCurrentIndex(0);
    vReading = false;
    const bool wage = vKind == 1;
    if (!wage) setWindowTitle(QStringLiteral("نرخ واقعی سربار مستقیم محصول در ایستگاه "));
    Edit_Wage->setVisible(!wage);
    pSetTotalTitle(Edit_Wage, wage ? QString() : QStringLiteral("هزینه دستمزد  بودجه شده ایستگاه:"));
    pSetTotalTitle(Edit_StationCost, wage ? (vActual ? QStringLiteral("هزینه دستمزد واقعی ایستگاه:")
                                                     : QStringLiteral("هزینه دستمزد بودجه شده ایستگاه:"))
                                          : (vActual ? QStringLiteral("هزینه سربار واقعی ایستگاه:")
                                                     : QStringLiteral("هزینه سربار بودجه شده ایستگاه:")));
    if (vActual) {
        pSetTotalTitle(Edit_Hours, QStringLiteral("ساعات کار واقعی ایستگاه:"));
        pSetTotalTitle(Edit_Quantity, QStringLiteral("تعداد تولید واقعی ایستگاه:"));
        pSetTotalTitle(Edit_Material, QStringLiteral("هزینه مواد واقعی ایستگاه:"));
        pSetTotalTitle(Edit_Wage, QStringLiteral("هزینه دستمزد واقعی ایستگاه:"));
    }
    QStringList titles = StandardTitles;
    if (vActual) {
        const QString part = wage ? QStringLiteral("دستمزد") : QStringLiteral("سربار");
        titles[4] = QStringLiteral("تعداد تولید واقعی");
        titles[5] = QStringLiteral("نرخ متغیر %1 یک واحد").arg(part);
        titles[6] = QStringLiteral("هزینه متغیر %1 محصول").arg(wage ? QStringLiteral("دسنمزد") : part);
        titles[7] = QStringLiteral("نرخ ثابت %1 یک واحد").arg(part);
        titles[8] = QStringLiteral("هزینه ثابت %1 محصول").arg(wage ? QStringLiteral("دسنمزد") : part);
        titles[9] = QStringLiteral("نرخ واقعی %1 یک واحد").arg(part);
        titles[10] = QStringLiteral("هزینه واقعی %1 محصول").arg(part);
    } else if (!wage) {
        // The overhead sheet's rate and cost columns carry its own titles.
        titles[4] = QStringLiteral("نرخ استاندارد سربار یک واحد");
        titles[10] = QStringLiteral("هزینه سربار بودجه شده محصول");
    }
    for (int i = 0; i < titles.size(); ++i)
        MyDBGrid_Lines->Columns().Items(i)->Title().SetCaption(titles.at(i));
}

void TForm_Cos_StandardRateOfOneProduct::pReadSheet()
{
    vRecNo = 0;
    if (!vRNPeriod || !vRNStation) return;
    CosRateSheet sheet;
    if (!fCosKeptRateSheet(vRNPeriod, vRNStation, vKind, sheet)) return;
    vRecNo = sheet.id;
    vReading = true;
    RadioGroup1->setCurrentIndex(sheet.method);
    vReading = false;
}

void TForm_Cos_StandardRateOfOneProduct::pPrepareFetch(CosFetch &fetch)
{
    pReadSheet();
    fetch.FormTag = 11;
    fetch.RecNo = vRecNo;
    fetch.Tag = qMax(0, RadioGroup1->currentIndex());
    fetch.varRecNo = vKind;
    fetch.Actual = vActual;
}

void TForm_Cos_StandardRateOfOneProduct::pAfterReload()
{
    // A kept sheet's method is fixed.
    RadioGroup1->setEnabled(vRecNo == 0);
    TForm_Cos_RateLines::pAfterReload();
}

void TForm_Cos_StandardRateOfOneProduct::pSaveLines()
{
    pCosSaveRateSheet(vRNPeriod, vRNStation, vKind, qMax(0, RadioGroup1->currentIndex()), vActual);
}

bool TForm_Cos_StandardRateOfOneProduct::fHasKeptRates()
{
    return vRecNo != 0;
}

void TForm_Cos_StandardRateOfOneProduct::pDeleteRates()
{
    pCosDeleteRateSheet(vRNPeriod, vRNStation, vKind, vActual);
}

void TForm_Cos_StandardRateOfOneProduct::pShowTotals()
{
    for (QLabel *total : {Edit_StationCost, Edit_Hours, Edit_Quantity, Edit_Material, Edit_Wage})
        total->clear();
    if (!vRNPeriod || !vRNStation) return;
    const int method = qMax(0, RadioGroup1->currentIndex());
    // The station's cost or base as the sheet's computation takes it.
    const auto station = [this](RateSheetFigure figure, int kind, int method, bool actual) {
        return fGrouped(
            fTotal([&] { return fCosRateSheetFigure(figure, vRNPeriod, vRNStation, kind, method, actual); }));
    };
    Edit_StationCost->setText(station(RateSheetFigure::StationCost, vKind, method, vActual));
    if (method <= 1 && !vActual)
        Edit_Hours->setText(station(RateSheetFigure::StationBase, vKind, method, false));
    if (method <= 1 && vActual)
        Edit_Hours->setText(
            fGrouped(fTotal([&] { return fCosStationActualHours(method != 0, vRNPeriod, vRNStation); })));
    Edit_Quantity->setText(fGrouped(fTotal([&] { return fCosRateLinesQuantity(Window, vActual); })));
    Edit_Material->setText(
        fGrouped(fTotal([&] { return fCosStationMaterialCost(vRNPeriod, vRNStation, vActual); })));
    if (vKind == 2 && !vActual) Edit_Wage->setText(station(RateSheetFigure::StationCost, 1, 0, false));
}
