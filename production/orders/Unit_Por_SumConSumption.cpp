#include "orders/Unit_Por_SumConSumption.h"

#include "Unit_Por_Functions.h"
#include "controls/MyDBGrid.h"
#include "forms/Unit_Main_ExportTo.h"
#include "orders/Unit_Por_SumConSumptionData.h"
#include "requests/Unit_Clr_RqstPickers.h"
#include "session/Unit_Main_CheckGrid.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TForm_Por_SumConSumption::TForm_Por_SumConSumption(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_Por_SumConSumption"));
    setWindowTitle(QStringLiteral("پيش بيني مصرف"));
    setLayoutDirection(Qt::RightToLeft);
    Check_Exploded = new QCheckBox(QStringLiteral("محاسبه تا آخرین سطح زیر مجموعه ها"), this);
    bool exploded = false;
    fPorTry([&] { exploded = fPorBreaksDownToLastLevel(); });
    Check_Exploded->setChecked(exploded);
    auto *compute = new QPushButton(QStringLiteral("محاسبه نياز"), this);
    connect(compute, &QPushButton::clicked, this, [this] { pCompute(); });
    auto *exportTo = new QPushButton(QStringLiteral("خروجی اکسل"), this);
    connect(exportTo, &QPushButton::clicked, this, [this] { pExport(); });
    Edit_CodeCellar = new QLineEdit(this);
    Edit_CodeCellar->setReadOnly(true);
    Edit_NameCellar = new QLineEdit(this);
    Edit_NameCellar->setReadOnly(true);
    auto *cellar = new QPushButton(QStringLiteral("..."), this);
    connect(cellar, &QPushButton::clicked, this, [this] { fSelectCellar(); });

    pOpenPorConfirmedOrderRows(ADO_DetailRequestOk);
    MyDBGrid_Requests = fListGrid(&ADO_DetailRequestOk,
                                  {{QStringLiteral("RequestDate"), QStringLiteral("تاریخ درخواست")},
                                   {QStringLiteral("RequestNo"), QStringLiteral("شماره درخواست")},
                                   {QStringLiteral("CodeObject"), QStringLiteral("کد محصول")},
                                   {QStringLiteral("NameObject"), QStringLiteral("نام محصول")},
                                   {QStringLiteral("MethodsCode"), QStringLiteral("روش ساخت")},
                                   {QStringLiteral("MethodsTitle"), QStringLiteral("عنوان روش ساخت")},
                                   {QStringLiteral("ConfirmedValue"), QStringLiteral("مقدار تاييدي")}},
                                  this);
    MyDBGrid_Requests->SetOptions(MyDBGrid_Requests->Options() | dgMultiSelect);
    MyDBGrid_ConSumption = fListGrid(&ADO_TempSumConSumption,
                                     {{QStringLiteral("RequestRecNo"), QStringLiteral("شماره درخواست")},
                                      {QStringLiteral("CodeObject"), QStringLiteral("کد کالا ")},
                                      {QStringLiteral("NameObject"), QStringLiteral("نام کالا")},
                                      {QStringLiteral("TechnicalSpecs"), QStringLiteral("کد فني")},
                                      {QStringLiteral("NameScruple"), QStringLiteral("واحد سنجش")},
                                      {QStringLiteral("Need"), QStringLiteral("مقدار نياز")},
                                      {QStringLiteral("Stock"), QStringLiteral("موجودی")},
                                      {QStringLiteral("Shortage"), QStringLiteral("کسری")}},
                                     this);
    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("انبار :"), this));
    top->addWidget(Edit_CodeCellar);
    top->addWidget(Edit_NameCellar, 1);
    top->addWidget(cellar);
    top->addWidget(Check_Exploded);
    top->addWidget(compute);
    top->addWidget(exportTo);
    auto *requests = new QGroupBox(QStringLiteral("ليست دستور ساختهاي تاييد شده"), this);
    (new QVBoxLayout(requests))->addWidget(MyDBGrid_Requests);
    auto *forecast = new QGroupBox(QStringLiteral("پيش بيني مصرف"), this);
    (new QVBoxLayout(forecast))->addWidget(MyDBGrid_ConSumption);
    auto *panes = new QHBoxLayout;
    panes->addWidget(requests, 2);
    panes->addWidget(forecast, 3);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(panes, 1);
    resize(1200, 600);
}

void TForm_Por_SumConSumption::pCompute()
{
    QList<int> rows = MyDBGrid_Requests->SelectedRows();
    if (rows.size() < 2) rows = {ADO_DetailRequestOk.recNo() - 1};
    QList<int> keys;
    for (int row : rows)
        if (row >= 0 && row < ADO_DetailRequestOk.recordCount())
            keys << ADO_DetailRequestOk.valueAt(row, QStringLiteral("DRecNo")).toInt();
    ADO_TempSumConSumption.close();
    // An empty list of confirmed rows computes nothing.
    if (keys.isEmpty()) return;
    pOpenPorConsumptionForecast(ADO_TempSumConSumption, keys, Check_Exploded->isChecked(), vRNCellar);
}

void TForm_Por_SumConSumption::pSetCellar(int cellar)
{
    vRNCellar = 0;
    Edit_CodeCellar->clear();
    Edit_NameCellar->clear();
    const std::optional<PorCellar> read = fPorCellar(cellar);
    if (!read) return;
    vRNCellar = cellar;
    Edit_CodeCellar->setText(read->code);
    Edit_NameCellar->setText(read->name);
}

bool TForm_Por_SumConSumption::fSelectCellar()
{
    const SqlStatement cellars = fPorActiveCellars();
    const QList<QVariantMap> chosen =
        RqstPickers::fPickQueryRows(this, cellars.sql, cellars.values, QStringLiteral("لیست انبارها"),
                                    {{QStringLiteral("CodeCellar"), QStringLiteral("کد انبار")},
                                     {QStringLiteral("NameCellar"), QStringLiteral("عنوان انبار")}},
                                    496);
    pSetCellar(chosen.isEmpty() ? 0 : chosen.first().value(QStringLiteral("recno")).toInt());
    return !chosen.isEmpty();
}

void TForm_Por_SumConSumption::pExport()
{
    pExportList(this, &ADO_TempSumConSumption, MyDBGrid_ConSumption, QStringLiteral("گزارش نیاز دستور ساخت"),
                QStringLiteral("گزارش نیاز دستور ساخت"));
}
