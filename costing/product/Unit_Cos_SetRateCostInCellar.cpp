#include "product/Unit_Cos_SetRateCostInCellar.h"

#include "common/Unit_Cos_Function.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "material/Unit_Cos_Material.h"
#include "product/Unit_Cos_SetRateCostInCellarData.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QPushButton>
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
    for (const auto &[key, name] : fCosCellarRatePeriods())
        ComboBox_Period->addItem(name, key.toInt());
    for (const auto &[key, name] : fCosCellarKinds())
        ComboBox_Kind->addItem(name, key.toInt());
    View_Errors = fCosProblemsBox(this, Model_Errors);
    Model_TypeMoein = new QStandardItemModel(0, 2, this);
    Model_TypeMoein->setHorizontalHeaderLabels(
        {QStringLiteral("کد معين سهم گيرنده"), QStringLiteral("نوع عوامل سهم دهنده")});
    MyDBGrid_TypeMoein = new QTableView(this);
    MyDBGrid_TypeMoein->setObjectName(QStringLiteral("MyDBGrid_TypeMoein"));
    MyDBGrid_TypeMoein->setModel(Model_TypeMoein);
    MyDBGrid_TypeMoein->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MyDBGrid_TypeMoein->horizontalHeader()->setStretchLastSection(true);
    MyDBGrid_TypeMoein->setColumnWidth(0, 160);
    // The account of a row is chosen from the company's active subsidiary accounts.
    connect(MyDBGrid_TypeMoein, &QTableView::doubleClicked, this, [this](const QModelIndex &index) {
        const QList<QVariantMap> rows =
            fCosPick(this, QStringLiteral("Tbl_Acc_DefineMoein"), QStringLiteral("ليست حسابهاي معین"),
                     QStringLiteral("CodeMoein"), QStringLiteral("کد"), QStringLiteral("NameMoein"),
                     QStringLiteral("عنوان"), QStringLiteral(" And (Active in (1))"));
        if (!rows.isEmpty())
            pSetAccount(index.row(), rows.first().value(QStringLiteral("recno")).toInt(),
                        rows.first().value(QStringLiteral("codemoein")).toString());
    });
    auto *accounts = new QGroupBox(QStringLiteral("معين هاي سهم گيرنده"), this);
    accounts->setObjectName(QStringLiteral("Panel_Accounts"));
    (new QVBoxLayout(accounts))->addWidget(MyDBGrid_TypeMoein);
    connect(ComboBox_Period, &QComboBox::currentIndexChanged, this, [this] { pReadAccounts(); });
    auto *transfer = new QPushButton(QStringLiteral("انتقال"), this);
    transfer->setObjectName(QStringLiteral("Button_Transfer"));
    connect(transfer, &QPushButton::clicked, this, [this] { fTransfer(); });
    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("دوره :"), ComboBox_Period);
    fields->addRow(QStringLiteral("نوع :"), ComboBox_Kind);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(accounts, 1);
    layout->addWidget(transfer);
    layout->addWidget(View_Errors, 1);
    pReadAccounts();
    resize(560, 460);
}

void TForm_Cos_SetRateCostInCellar::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    findChild<QGroupBox *>(QStringLiteral("Panel_Accounts"))->setVisible(!vStandardRate);
}

void TForm_Cos_SetRateCostInCellar::pReadAccounts()
{
    Model_TypeMoein->removeRows(0, Model_TypeMoein->rowCount());
    try {
        for (const CellarRateAccount &row : fCosCellarRateAccounts(ComboBox_Period->currentData().toInt())) {
            auto *type = new QStandardItem(row.TypeName);
            type->setData(row.Type, Qt::UserRole);
            auto *account = new QStandardItem(row.Code);
            account->setData(row.Account, Qt::UserRole);
            Model_TypeMoein->appendRow({account, type});
        }
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
}

void TForm_Cos_SetRateCostInCellar::pSetAccount(int row, int account, const QString &code)
{
    if (row < 0 || row >= Model_TypeMoein->rowCount()) return;
    Model_TypeMoein->item(row, 0)->setText(code);
    Model_TypeMoein->item(row, 0)->setData(account, Qt::UserRole);
}

bool TForm_Cos_SetRateCostInCellar::fTransfer()
{
    QList<int> types, accounts;
    for (int row = 0; !vStandardRate && row < Model_TypeMoein->rowCount(); ++row) {
        types << Model_TypeMoein->item(row, 1)->data(Qt::UserRole).toInt();
        accounts << Model_TypeMoein->item(row, 0)->data(Qt::UserRole).toInt();
    }
    // One call: the server writes every rate or, with rows that stop it, none.
    return fCosRunTransfer(
        [&] {
            return fCosSetCellarRates(vStandardRate, ComboBox_Period->currentData(),
                                      ComboBox_Kind->currentData(), types, accounts);
        },
        Model_Errors, View_Errors, QStringLiteral("انتقال انجام نشد"), QStringLiteral("انتقال انجام شد"));
}

int TForm_Cos_SetRateCostInCellar::fCalcFactors(int period, const QVariantList &types)
{
    int written = 0;
    try {
        written = fCosCalcRateFactors(period, types);
    } catch (const SqlError &error) {
        pMsgSqlError(error);
        return -1;
    }
    pMsgInfo(QStringLiteral("محاسبه عوامل انجام شد"));
    return written;
}
