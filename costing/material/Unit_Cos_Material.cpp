#include "material/Unit_Cos_Material.h"

#include "data/Registry.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "material/Unit_Cos_Circuit.h"
#include "material/Unit_Cos_DeterminProFee.h"
#include "material/Unit_Cos_ReportCost.h"
#include "material/Unit_Cos_SetCellarPrice.h"
#include <QGroupBox>
#include <QHeaderView>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>
#include <QWidget>

void pRegisterCostingMaterial()
{
    Registry::pRegisterFormClass<TForm_Cos_DeterminProFee>("TForm_Cos_DeterminProFee");
    Registry::pRegisterFormClass<TForm_Cos_SetCellarPrice>("TForm_Cos_SetCellarPrice");
    Registry::pRegisterFormClass<TForm_Cos_Circuit>("TForm_Cos_Circuit");
    Registry::pRegisterFormClass<TForm_Cos_ReportCost>("TForm_Cos_ReportCost");
    Registry::pRegisterFormClass<TForm_Cos_CircuitCostBeginning>("TForm_Cos_CircuitCostBeginning");
}

QGroupBox *fCosProblemsBox(QWidget *owner, QStandardItemModel *&model)
{
    auto *box = new QGroupBox(QStringLiteral("لیست فعالیت ها و محصولات مشکل دار"), owner);
    box->setObjectName(QStringLiteral("GroupBox_Errors"));
    model = new QStandardItemModel(0, 3, box);
    model->setHorizontalHeaderLabels(
        {QStringLiteral("نوع مشکل"), QStringLiteral("کد"), QStringLiteral("عنوان")});
    auto *view = new QTableView(box);
    view->setObjectName(QStringLiteral("View_Errors"));
    view->setModel(model);
    view->horizontalHeader()->setStretchLastSection(true);
    auto *layout = new QVBoxLayout(box);
    layout->addWidget(view);
    auto *exportTo = new QPushButton(QStringLiteral("خروجی اکسل"), box);
    QStandardItemModel *rows = model;
    QObject::connect(exportTo, &QPushButton::clicked, box, [box, rows] {
        const QString title = box->title();
        if (!fExcelExportAllowed(box, title)) return;
        TForm_Main_ExportTo window(box);
        window.ADOExportGridPivot(rows, title, title);
        window.exec();
    });
    layout->addWidget(exportTo, 0, Qt::AlignLeft);
    box->hide();
    return box;
}

bool fCosRunTransfer(const std::function<QList<QStringList>()> &run, QStandardItemModel *problems,
                     QWidget *view, const QString &failed, const QString &done)
{
    problems->removeRows(0, problems->rowCount());
    view->hide();
    try {
        for (const QStringList &row : run())
            problems->appendRow({new QStandardItem(row.value(0)), new QStandardItem(row.value(1)),
                                 new QStandardItem(row.value(2))});
    } catch (const SqlError &error) {
        pMsgSqlError(error);
        return false;
    }
    if (problems->rowCount() > 0) {
        view->show();
        pMsgError(failed);
        return false;
    }
    pMsgInfo(done);
    return true;
}

Money fCosMoney(const QVariant &value)
{
    return Money::fromText(value.toString()).value_or(Money());
}
