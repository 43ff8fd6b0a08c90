#include "reports/Unit_Ass_AssetCircuit.h"

#include "controls/MyDBGrid.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_ListPrint.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_MyMsgDialog.h"
#include "reports/Unit_Ass_AssetPerusal.h"
#include "reports/Unit_Ass_ReportsData.h"
#include "session/Unit_Main_CheckGrid.h"

#include <QAction>
#include <QBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

TForm_Ass_AssetCircuit::TForm_Ass_AssetCircuit(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Ass_AssetCircuit"));
    setWindowTitle(QStringLiteral("ليست پلاکها"));
    setLayoutDirection(Qt::RightToLeft);
    pBrowseOnly();
    ADO_Circuit = new DataSet(this);
    MyDBGrid_Circuit =
        fListGrid(ADO_Circuit,
                  QList<QPair<QString, QString>>{
                      {QStringLiteral("NameAsset"), QStringLiteral("عنوان دارايي")},
                      {QStringLiteral("NoPlaque"), QStringLiteral("شماره پلاک")},
                      {QStringLiteral("NoSecPlaque"), QStringLiteral("پلاک فرعي")},
                      {QStringLiteral("ReceiptDate"), QStringLiteral("تاريخ دريافت")},
                      {QStringLiteral("ExploitDate"), QStringLiteral("تاريخ بهره برداري")},
                      {QStringLiteral("CalculationDate"), QStringLiteral("تاريخ محاسبه استهلاک")},
                      {QStringLiteral("NameCreation"), QStringLiteral("روش ايجاد")},
                      {QStringLiteral("CodeGroup"), QStringLiteral("کد گروه")},
                      {QStringLiteral("NameGroup"), QStringLiteral("گروه")},
                      {QStringLiteral("NameStyle"), QStringLiteral("نرخ و روش")},
                      {QStringLiteral("NamePlace"), QStringLiteral("محل استقرار")},
                      {QStringLiteral("NameCostCenter"), QStringLiteral("مرکز هزينه")},
                      {QStringLiteral("NameResponsible"), QStringLiteral("جمعدار")},
                      {QStringLiteral("NameGrantee"), QStringLiteral("تحويل گيرنده")},
                      {QStringLiteral("NameProject"), QStringLiteral("فعالیت")},
                      {QStringLiteral("EndStatus"), QStringLiteral("آخرين وضعيت")},
                      {QStringLiteral("ExportNo"), QStringLiteral("شماره خروج")},
                      {QStringLiteral("ExportDate"), QStringLiteral("تاريخ خروج")},
                      {QStringLiteral("ExportFormal"), QStringLiteral("طرف مقابل")}} +
                      fAssPerusalAmounts(),
                  this);
    Label_Title = new QLabel(this);
    auto *toolBar = new QToolBar(this);
    // Print, preview and design each offer both templates over the listed rows.
    const QList<QAction *> printing = fListPrintActions(
        this, [this] { return vTemplate; }, ADO_Circuit, AclPrinting);
    for (QAction *action : printing) {
        auto *menu = new QMenu(this);
        for (const auto &[caption, name] : {std::pair{"پرینت کلی", "Rep_Ass_PlaqueList"},
                                            std::pair{"پرینت تحویل گیرنده", "Rep_Ass_PlaqueListGrantee"}})
            menu->addAction(QString::fromUtf8(caption), this,
                            [this, action, name = QString::fromLatin1(name)] {
                                vTemplate = name;
                                action->trigger();
                            });
        auto *button = new QToolButton(this);
        button->setText(action->text());
        button->setMenu(menu);
        button->setPopupMode(QToolButton::InstantPopup);
        button->setEnabled(action->isEnabled());
        connect(action, &QAction::enabledChanged, button, &QWidget::setEnabled);
        toolBar->addWidget(button);
    }
    toolBar->addAction(fAddAction("AclExportTo", QStringLiteral("ارسال به اکسل"), [this] {
        const QString title = Label_Title->text().size() > 2 ? Label_Title->text() : windowTitle();
        pExportList(this, ADO_Circuit, MyDBGrid_Circuit, title, windowTitle());
    }));
    toolBar->addAction(AclExit);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addWidget(Label_Title);
    layout->addWidget(MyDBGrid_Circuit, 1);
    resize(1300, 640);
}

void TForm_Ass_AssetCircuit::pManagerForm(const QString &level, const QList<int> &filters,
                                          const QList<int> &rows, const QString &start, const QString &end,
                                          const QList<bool> &status, const QString &title)
{
    Label_Title->setText(title);
    try {
        pOpenAssCircuit(*ADO_Circuit, level, filters, rows, start, end, status);
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
}
