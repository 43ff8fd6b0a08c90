#include "product/Unit_Cos_SetRateCostInCellar.h"

#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QSqlQuery>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

TForm_Cos_SetRateCostInCellar::TForm_Cos_SetRateCostInCellar(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_Cos_SetRateCostInCellar"));
    setWindowTitle(QStringLiteral("انتقال نرخ از سيستم بهاي تمام شده"));
    setLayoutDirection(Qt::RightToLeft);
    ComboBox_Period = new QComboBox(this);
    ComboBox_Period->setObjectName(QStringLiteral("ComboBox_Period"));
    ComboBox_Kind = new QComboBox(this);
    ComboBox_Kind->setObjectName(QStringLiteral("ComboBox_Kind"));
    // The periods of the year at work and the company's own kinds.
    QSqlQuery periods =
        fOpenQuery(QStringLiteral("SELECT RecNo, Name FROM Tbl_Clr_StandardPeriod WHERE Company = ? "
                                  "AND FiscalYear = ? ORDER BY RecNo"),
                   {Session.CompanyCode, Session.FiscalYearStart});
    while (periods.next())
        ComboBox_Period->addItem(periods.value(1).toString(), periods.value(0).toInt());
    QSqlQuery kinds =
        fOpenQuery(QStringLiteral("SELECT RecNo, NameKind FROM Tbl_Clr_DefineCellarKind WHERE Company = ? "
                                  "ORDER BY CodeKind::integer"),
                   {Session.CompanyCode});
    while (kinds.next())
        ComboBox_Kind->addItem(kinds.value(1).toString(), kinds.value(0).toInt());
    Model_Errors = new QStandardItemModel(0, 3, this);
    Model_Errors->setHorizontalHeaderLabels(
        {QStringLiteral("نوع مشکل"), QStringLiteral("کد"), QStringLiteral("عنوان")});
    View_Errors = new QTableView(this);
    View_Errors->setObjectName(QStringLiteral("View_Errors"));
    View_Errors->setModel(Model_Errors);
    View_Errors->horizontalHeader()->setStretchLastSection(true);
    View_Errors->hide();
    auto *transfer = new QPushButton(QStringLiteral("انتقال"), this);
    transfer->setObjectName(QStringLiteral("Button_Transfer"));
    connect(transfer, &QPushButton::clicked, this, [this] { fTransfer(); });
    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("دوره :"), ComboBox_Period);
    fields->addRow(QStringLiteral("نوع :"), ComboBox_Kind);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(transfer);
    layout->addWidget(View_Errors, 1);
    resize(520, 360);
}

bool TForm_Cos_SetRateCostInCellar::fTransfer()
{
    Model_Errors->removeRows(0, Model_Errors->rowCount());
    View_Errors->hide();
    // One call: the server writes every rate or, with rows that stop it, none.
    try {
        QSqlQuery q = fOpenQuery(QStringLiteral("SELECT * FROM dbo.SP_Cos_SetCellarPrice(?, ?, ?, ?)"),
                                 {Session.CompanyCode, vStandardRate ? 1 : 2, ComboBox_Period->currentData(),
                                  ComboBox_Kind->currentData()});
        while (q.next())
            Model_Errors->appendRow({new QStandardItem(q.value(0).toString()),
                                     new QStandardItem(q.value(1).toString()),
                                     new QStandardItem(q.value(2).toString())});
    } catch (const SqlError &error) {
        pMsgSqlError(error);
        return false;
    }
    if (Model_Errors->rowCount() > 0) {
        View_Errors->show();
        pMsgError(QStringLiteral("انتقال انجام نشد"));
        return false;
    }
    pMsgInfo(QStringLiteral("انتقال انجام شد"));
    return true;
}

int TForm_Cos_SetRateCostInCellar::fCalcFactors(int period, const QVariantList &types)
{
    QStringList keys;
    for (const QVariant &type : types)
        keys << QString::number(type.toInt());
    int written = 0;
    try {
        written = fSqlValue(QStringLiteral("SELECT dbo.SP_Cos_CalcRateFactors(?, ?, ?::integer[])"),
                            {Session.CompanyCode, period, QStringLiteral("{%1}").arg(keys.join(u','))})
                      .toInt();
    } catch (const SqlError &error) {
        pMsgSqlError(error);
        return -1;
    }
    pMsgInfo(QStringLiteral("محاسبه عوامل انجام شد"));
    return written;
}
