#include "orders/Unit_Por_SumConSumption.h"

#include "controls/MyDBGrid.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Main_ExportTo.h"
#include "requests/Unit_Clr_RqstPickers.h"
#include "session/Unit_Main_CheckGrid.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QVBoxLayout>

TForm_Por_SumConSumption::TForm_Por_SumConSumption(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_Por_SumConSumption"));
    setWindowTitle(QStringLiteral("پيش بيني مصرف"));
    setLayoutDirection(Qt::RightToLeft);
    Check_Exploded = new QCheckBox(QStringLiteral("محاسبه تا آخرین سطح زیر مجموعه ها"), this);
    Check_Exploded->setChecked(
        fSqlValue(QStringLiteral("SELECT ProductTree FROM Main.Tbl_SystemManager WHERE Company = ?"),
                  {Session.CompanyCode})
            .toInt() == 1);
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

    ADO_DetailRequestOk.setSql(
        QStringLiteral("SELECT d.DRecNo, h.RequestNo, h.RequestDate, v.CodeObject, v.NameObject, d.MethodsCode, "
                       "r.MethodsTitle, d.ConfirmedValue, d.ConfirmedDate, d.KindOfService FROM "
                       "Tbl_Por_DetailRequest d JOIN Tbl_Por_HeadRequest h ON h.Company = d.Company AND h.RecNo "
                       "= d.RefRecNo LEFT JOIN Sal.View_ObjectsAndServicesNew v ON v.Company = d.Company AND "
                       "v.RecNo = d.RNObject AND v.KindOfService = d.KindOfService LEFT JOIN "
                       "Tbl_Por_NewProductTree r ON r.Company = d.Company AND r.Parent = 0 AND r.RNObject = "
                       "d.RNObject AND r.KindOfService = d.KindOfService AND r.MethodsCode = d.MethodsCode "
                       "WHERE d.Company = ? AND h.FiscalYear = ? AND d.Status = 3 ORDER BY h.RequestDate, "
                       "h.RecNo, d.DRecNo"),
        {Session.CompanyCode, Session.FiscalYearStart});
    ADO_DetailRequestOk.open();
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
    ADO_TempSumConSumption.setSql(
        QStringLiteral("SELECT * FROM dbo.SP_Por_GetConSumption(?, ?, ?::integer[], ?, ?, ?)"));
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
    ADO_TempSumConSumption.setSql(ADO_TempSumConSumption.sql(),
                                  {Session.CompanyCode, Session.FiscalYearStart, fSqlIntArray(keys),
                                   Check_Exploded->isChecked(), Session.FiscalYearStart, vRNCellar});
    ADO_TempSumConSumption.open();
}

void TForm_Por_SumConSumption::pSetCellar(int cellar)
{
    vRNCellar = 0;
    Edit_CodeCellar->clear();
    Edit_NameCellar->clear();
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT CodeCellar, NameCellar FROM Tbl_Clr_DefineCellar WHERE "
                                            "Company = ? AND RecNo = ?"),
                             {Session.CompanyCode, cellar});
    if (!q.next()) return;
    vRNCellar = cellar;
    Edit_CodeCellar->setText(q.value(0).toString());
    Edit_NameCellar->setText(q.value(1).toString());
}

bool TForm_Por_SumConSumption::fSelectCellar()
{
    const QList<QVariantMap> chosen = RqstPickers::fPickQueryRows(
        this,
        QStringLiteral("SELECT RecNo, CodeCellar, NameCellar FROM Tbl_Clr_DefineCellar WHERE Company = ? AND "
                       "Active = 1 ORDER BY CodeCellar"),
        {Session.CompanyCode}, QStringLiteral("لیست انبارها"),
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
