#include "rates/Unit_Cos_ReportRealInformation.h"

#include "common/Unit_Cos_Function.h"
#include "controls/MyDBGrid.h"
#include "controls/MyDBGridColumns.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_MyMsgDialog.h"
#include "rates/Unit_Cos_ReportRealInformationData.h"
#include "reports/Unit_Clr_CardexPrice.h"
#include "session/Unit_Main_CheckGrid.h"
#include "session/Unit_Main_PrintSetup.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
using Columns = QList<QPair<QString, QString>>;

Columns fColumns(int form)
{
    if (form == 14)
        return {{QStringLiteral("LineNo"), QStringLiteral("ردیف")},
                {QStringLiteral("CodeObject"), QStringLiteral("کد ایستگاه")},
                {QStringLiteral("NameObject"), QStringLiteral("نام ایستگاه")},
                {QStringLiteral("StandardCost"), QStringLiteral("هزینه استاندارد")},
                {QStringLiteral("ActualCost"), QStringLiteral("هزینه واقعی")},
                {QStringLiteral("Difference"), QStringLiteral("اختلاف")}};
    Columns columns = {{QStringLiteral("LineNo"), QStringLiteral("ردیف")}};
    if (form == 11 || form == 2)
        columns << QPair<QString, QString>{QStringLiteral("NameStation"), QStringLiteral("مرکز مسئولیت")}
                << QPair<QString, QString>{QStringLiteral("CodeObject"),
                                           QStringLiteral("کد محصول/نیمه ساخته")}
                << QPair<QString, QString>{QStringLiteral("NameObject"),
                                           QStringLiteral("نام محصول/نیمه ساخته")}
                << QPair<QString, QString>{QStringLiteral("MethodsCode"), QStringLiteral("روش ساخت")};
    else
        columns << QPair<QString, QString>{QStringLiteral("CodeObject"), QStringLiteral("کد کالا")}
                << QPair<QString, QString>{QStringLiteral("NameObject"), QStringLiteral("نام کالا")};
    columns << QPair<QString, QString>{QStringLiteral("StandardQuantity"), QStringLiteral("مقدار استاندارد")}
            << QPair<QString, QString>{QStringLiteral("ActualQuantity"), QStringLiteral("مقدار واقعی")}
            << QPair<QString, QString>{QStringLiteral("StandardRate"), QStringLiteral("نرخ استاندارد")}
            << QPair<QString, QString>{QStringLiteral("ActualRate"), QStringLiteral("نرخ واقعی")}
            << QPair<QString, QString>{QStringLiteral("StandardCost"), QStringLiteral("هزینه استاندارد")}
            << QPair<QString, QString>{QStringLiteral("ActualCost"), QStringLiteral("هزینه واقعی")}
            << QPair<QString, QString>{QStringLiteral("Difference"), QStringLiteral("اختلاف")};
    return columns;
}
} // namespace

TForm_Cos_ReportRealInformation::TForm_Cos_ReportRealInformation(QWidget *parent) : TFormBase(parent)
{
    setLayoutDirection(Qt::RightToLeft);
    setObjectName(QStringLiteral("Form_Cos_ReportRealInformation"));
    setWindowTitle(QStringLiteral("گزارش مقایسه اطلاعات استاندارد و واقعی"));
    Label_Period = new QLabel(this);
    Label_Station = new QLabel(this);
    Label_Product = new QLabel(this);
    Label_Product->setObjectName(QStringLiteral("Label_Product"));
    QAction *period = fAddAction("AclSelectPeriod", QStringLiteral("دوره استاندارد:"), [this] {
        CosPeriod chosen;
        if (!fSelectStandardPeriod(this, chosen)) return;
        vRNPeriod = chosen.RecNo;
        Label_Period->setText(chosen.Name);
    });
    QAction *station = fAddAction("AclSelectStation", QStringLiteral("ایستگاه:"), [this] {
        const QList<CosStation> chosen = fSelectStations(this);
        vRNStation = chosen.isEmpty() ? 0 : chosen.first().RecNo;
        Label_Station->setText(chosen.isEmpty() ? QString() : chosen.first().Name);
    });
    QAction *exportTo = fAddAction("AclExportTo", QStringLiteral("خروجی اکسل"), [this] {
        const QString title = QStringLiteral("لیست ") + windowTitle();
        pExportList(this, &ADO_Report, MyDBGrid_Report, title, title);
    });
    auto *bar = new QToolBar(this);
    bar->addAction(period);
    bar->addWidget(Label_Period);
    bar->addAction(station);
    bar->addWidget(Label_Station);
    bar->addAction(exportTo);
    const QList<std::pair<QString, int>> prints{
        {QStringLiteral("چاپ"), 1}, {QStringLiteral("نمايش"), 2}, {QStringLiteral("طراحي"), 3}};
    for (const auto &[caption, mode] : prints)
        bar->addAction(
            fAddAction(qPrintable(QStringLiteral("AclPrint%1").arg(mode)), caption, [this, mode = mode] {
                if (!ADO_Report.isOpen() || ADO_Report.isEmpty()) return;
                pReportQuery(mode, QStringLiteral("Rep_Cos_ReportRealInformation"), windowTitle(),
                             ADO_Report);
            }));
    bar->addAction(AclExit);
    auto *subjects = new QVBoxLayout;
    const QList<std::tuple<QString, int, int>> buttons = {
        {QStringLiteral("گزارش نرخ دستمزد هر محصول"), 11, 1},
        {QStringLiteral("گزارش نرخ سربار هر محصول"), 11, 2},
        {QStringLiteral("گزارش هزینه های حقوق و دستمزد"), 14, 5},
        {QStringLiteral("گزارش هزینه های سربار"), 14, 6},
        {QStringLiteral("گزارش محصولات و نیمه ساخته ها"), 2, 1},
        {QStringLiteral("گزارش خدمات"), 2, 2},
        {QStringLiteral("گزارش مواد"), 16, 2}};
    for (const auto &[caption, form, tag] : buttons) {
        auto *button = new QPushButton(caption, this);
        connect(button, &QPushButton::clicked, this, [this, form, tag] {
            Label_Product->clear();
            fRunReport(form, tag);
        });
        subjects->addWidget(button);
    }
    subjects->addStretch();
    MyDBGrid_Report = fListGrid(&ADO_Report, {}, this);
    MyDBGrid_Report->setObjectName(QStringLiteral("MyDBGrid_Report"));
    auto *detail = new QPushButton(QStringLiteral("جزییات محصول"), this);
    connect(detail, &QPushButton::clicked, this, [this] { pProductDetail(); });
    auto *cardex = new QPushButton(QStringLiteral("کاردکس کالا"), this);
    cardex->setObjectName(QStringLiteral("Button_Cardex"));
    connect(cardex, &QPushButton::clicked, this, [this] { pShowCardex(); });
    auto *right = new QVBoxLayout;
    right->addWidget(MyDBGrid_Report, 1);
    auto *under = new QHBoxLayout;
    under->addWidget(detail);
    under->addWidget(cardex);
    under->addWidget(Label_Product, 1);
    right->addLayout(under);
    auto *body = new QHBoxLayout;
    body->addLayout(subjects);
    body->addLayout(right, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(bar);
    layout->addLayout(body, 1);
    const CosPeriod last = fLastStandardPeriod();
    vRNPeriod = last.RecNo;
    Label_Period->setText(last.Name);
    resize(1250, 640);
}

// The priced stock card, in quantities, of the current row's item; a station's or a service's row has none.
void TForm_Cos_ReportRealInformation::pShowCardex()
{
    if (ADO_Report.isEmpty() || vReportFormTag == 14) return;
    const QString item = fCosObjectOfCode(ADO_Report.value(QStringLiteral("CodeObject")));
    if (item.isEmpty()) return;
    TForm_Clr_CardexPrice cardexPrice(this);
    cardexPrice.pSetMoneyView(false);
    cardexPrice.pSetObject(item.toInt());
    fShowFormModal(cardexPrice);
}

bool TForm_Cos_ReportRealInformation::fRunReport(int form, int tag)
{
    if (!vRNPeriod) return false;
    vReportFormTag = form;
    vReportTag = tag;
    int product = 0;
    int method = 0;
    if (form == 3) {
        product = ADO_Report.value(QStringLiteral("RNProduct")).toInt();
        method = ADO_Report.value(QStringLiteral("MethodsCode")).toInt();
    }
    MyDBGrid_Report->Columns().Clear();
    for (const auto &[field, title] : fColumns(form)) {
        TColumn *column = MyDBGrid_Report->Columns().Add();
        column->SetFieldName(field);
        column->Title().SetCaption(title);
        column->SetAlignment(Qt::AlignCenter);
        column->SetWidth(field == QLatin1String("LineNo") ? 70 : 120);
        column->SetUseSaparator(field.startsWith(QLatin1String("Standard")) ||
                                field.startsWith(QLatin1String("Actual")) ||
                                field == QLatin1String("Difference"));
    }
    try {
        ADO_Report.close();
        pSetCosRealInformation(ADO_Report, vRNPeriod, vRNStation, product, method, form, tag);
        ADO_Report.open();
    } catch (const SqlError &error) {
        pMsgSqlError(error);
        return false;
    }
    return true;
}

void TForm_Cos_ReportRealInformation::pProductDetail()
{
    if (vReportFormTag != 2 || ADO_Report.isEmpty()) return;
    Label_Product->setText(QStringLiteral("کد محصول : %1  نام محصول : %2  روش ساخت : %3")
                               .arg(ADO_Report.value(QStringLiteral("CodeObject")).toString(),
                                    ADO_Report.value(QStringLiteral("NameObject")).toString(),
                                    ADO_Report.value(QStringLiteral("MethodsCode")).toString()));
    fRunReport(3, ADO_Report.value(QStringLiteral("KindOfService")).toInt());
}
