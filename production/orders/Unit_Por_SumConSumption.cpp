#include "orders/Unit_Por_SumConSumption.h"

#include "controls/MyDBGrid.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "session/Unit_Main_CheckGrid.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TForm_Por_SumConSumption::TForm_Por_SumConSumption(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_Por_SumConSumption"));
    setWindowTitle(QStringLiteral("پیش بینی مصرف"));
    setLayoutDirection(Qt::RightToLeft);
    Check_Exploded = new QCheckBox(QStringLiteral("محاسبه تا آخرین سطح زیر مجموعه ها"), this);
    Check_Exploded->setChecked(
        fSqlValue(QStringLiteral("SELECT ProductTree FROM Main.Tbl_SystemManager WHERE Company = ?"),
                  {Session.CompanyCode})
            .toInt() == 1);
    auto *compute = new QPushButton(QStringLiteral("محاسبه"), this);
    connect(compute, &QPushButton::clicked, this, [this] { pCompute(); });
    ADO_TempSumConSumption.setSql(
        QStringLiteral("SELECT * FROM dbo.SP_Por_GetConSumption(?, ?, NULL, ?, ?)"),
        {Session.CompanyCode, Session.FiscalYearStart, Check_Exploded->isChecked(), Session.FiscalYearStart});
    MyDBGrid_ConSumption = fListGrid(&ADO_TempSumConSumption,
                                     {{QStringLiteral("CodeObject"), QStringLiteral("کد کالا")},
                                      {QStringLiteral("NameObject"), QStringLiteral("نام کالا")},
                                      {QStringLiteral("NameScruple"), QStringLiteral("واحد")},
                                      {QStringLiteral("Need"), QStringLiteral("مقدار مورد نیاز")},
                                      {QStringLiteral("Stock"), QStringLiteral("موجودی")},
                                      {QStringLiteral("Shortage"), QStringLiteral("کسری")}},
                                     this);
    auto *top = new QHBoxLayout;
    top->addWidget(Check_Exploded);
    top->addWidget(compute);
    top->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(MyDBGrid_ConSumption, 1);
    pCompute();
    resize(900, 560);
}

void TForm_Por_SumConSumption::pCompute()
{
    ADO_TempSumConSumption.setSql(
        ADO_TempSumConSumption.sql(),
        {Session.CompanyCode, Session.FiscalYearStart, Check_Exploded->isChecked(), Session.FiscalYearStart});
    ADO_TempSumConSumption.close();
    ADO_TempSumConSumption.open();
}
