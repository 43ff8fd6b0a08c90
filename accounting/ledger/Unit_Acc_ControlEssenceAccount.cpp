#include "ledger/Unit_Acc_ControlEssenceAccount.h"

#include "chart/Unit_Acc_DefineMoein.h"
#include "chart/Unit_Acc_DefineTotal.h"
#include "controls/MyDBGrid.h"
#include "controls/Unit_UiHelpers.h"
#include "data/DataSet.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_MyMsgDialog.h"
#include "ledger/Unit_Acc_AccountPerusal.h"
#include "ledger/Unit_Acc_ControlEssenceAccountData.h"
#include "session/Unit_Main_CheckGrid.h"
#include "session/Unit_Main_PrintSetup.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QLabel>
#include <QToolBar>

namespace {
void pOpen(DataSet *rows, const QString &function, bool group)
{
    rows->close();
    const SqlStatement statement = fAccEssenceControlRows(function, group);
    rows->setSql(statement.sql, statement.values);
    rows->open();
}
} // namespace

TForm_Acc_ControlEssenceAccount::TForm_Acc_ControlEssenceAccount(QWidget *parent)
    : TForm_Acc_ControlEssenceAccount(parent, false)
{
}

TForm_Acc_ControlEssenceAccount::TForm_Acc_ControlEssenceAccount(QWidget *parent, bool group)
    : TFormBase(parent), vGroup(group)
{
    setObjectName(QStringLiteral("Form_Acc_ControlEssenceAccount"));
    setWindowTitle(QStringLiteral("کنترل ماهيت حسابها"));
    setLayoutDirection(Qt::RightToLeft);
    pBrowseOnly();

    ADO_EssenceAccount = new DataSet(this);
    ADO_EssenceTotal = new DataSet(this);
    MyDBGrid_EssenceAccount = fListGrid(ADO_EssenceAccount,
                                        {{QStringLiteral("CodeMoein"), QStringLiteral("کد معين")},
                                         {QStringLiteral("CodeFormal"), QStringLiteral("کد تفضيلي")},
                                         {QStringLiteral("CodeCostCenter"), QStringLiteral("مراکز مسئوليت")},
                                         {QStringLiteral("CodeProject"), QStringLiteral("کد فعالیت")},
                                         {QStringLiteral("EssenceAccount"), QStringLiteral("ماهيت اصلي")},
                                         {QStringLiteral("Debris"), QStringLiteral("مانده خلاف ماهيت")},
                                         {QStringLiteral("EssenceDebris"), QStringLiteral("ماهيت فعلي")}},
                                        this);
    MyDBGrid_EssenceAccount->setObjectName(QStringLiteral("MyDBGrid_EssenceAccount"));
    MyDBGrid_Total = fListGrid(ADO_EssenceTotal,
                               {{QStringLiteral("CodeTotal"), QStringLiteral("کد کل")},
                                {QStringLiteral("NameTotal"), QStringLiteral("عنوان کل")},
                                {QStringLiteral("EssenceTotal"), QStringLiteral("ماهيت اصلي")},
                                {QStringLiteral("Debris"), QStringLiteral("مانده خلاف ماهيت")},
                                {QStringLiteral("EssenceDebris"), QStringLiteral("ماهيت فعلي")}},
                               this);
    MyDBGrid_Total->setObjectName(QStringLiteral("MyDBGrid_Total"));

    AclShowTotal =
        fAddAction("AclShowTotal", QStringLiteral("نمايش گروه حساب معين"), [this] { AclShowTotalExecute(); });
    AclAccountPerusal =
        fAddAction("AclAccountPerusal", QStringLiteral("مرور حساب"), [this] { AclAccountPerusalExecute(); });
    AclPrintPreview = fAddAction(
        "AclPrintPreview", QStringLiteral("چاپ"), [this] { pPrint(2); },
        QKeySequence(QStringLiteral("Ctrl+P")));
    AclPrintSetup = fAddAction("AclPrintSetup", QStringLiteral("طراحي"), [this] { pPrint(3); });
    AclExportTo = fAddAction("AclExportTo", QStringLiteral("خروجي به"), [this] { AclExportToExecute(); });
    QAction *help = fAddAction(
        "AclHelp", QStringLiteral("راهنما"),
        [] { pShowHelp(QStringLiteral("ControlEssenceAccount"), QStringLiteral("Acc")); },
        QKeySequence(Qt::Key_F1));
    auto *toolBar = new QToolBar(this);
    toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    toolBar->addActions({AclShowTotal, AclAccountPerusal, AclPrintPreview, AclPrintSetup, AclExportTo, help});
    toolBar->addSeparator();
    toolBar->addActions({AclFirst, AclBack, AclNext, AclLast});
    toolBar->addSeparator();
    toolBar->addAction(AclExit);

    auto *footer = new QHBoxLayout;
    for (const char *caption : {"گروه :", "کل :", "معين :", "تفضيلي :", "مرکز مسئوليت :", "فعالیت:"}) {
        footer->addWidget(new QLabel(QString::fromUtf8(caption), this));
        Label_Names << new QLabel(this);
        footer->addWidget(Label_Names.last(), 1);
    }
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addWidget(MyDBGrid_EssenceAccount, 1);
    layout->addWidget(MyDBGrid_Total, 1);
    layout->addLayout(footer);
    setDataSet(ADO_EssenceAccount);
    connect(ADO_EssenceAccount, &DataSet::currentChanged, this, [this] { pFooter(); });
    for (TMyDBGrid *grid : {MyDBGrid_EssenceAccount, MyDBGrid_Total})
        connect(grid, &QAbstractItemView::doubleClicked, this, [this] { AclShowTotalExecute(); });
    CADO_EssenceAccount();
    resize(1000, 600);
}

void TForm_Acc_ControlEssenceAccount::CADO_EssenceAccount()
{
    MyDBGrid_EssenceAccount->ClearFilter();
    MyDBGrid_Total->ClearFilter();
    try {
        pOpen(ADO_EssenceAccount, QStringLiteral("Fun_Acc_ControlEssenceAccount"), vGroup);
        if (ADO_EssenceAccount->isEmpty())
            pOpen(ADO_EssenceTotal, QStringLiteral("Fun_Acc_ControlEssenceTotal"), vGroup);
        else
            ADO_EssenceTotal->close();
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
    const bool kol = fKolShown();
    MyDBGrid_EssenceAccount->setVisible(!kol);
    MyDBGrid_Total->setVisible(kol);
    AclShowTotal->setVisible(!kol);
    AclAccountPerusal->setVisible(!kol);
    pFooter();
}

bool TForm_Acc_ControlEssenceAccount::fKolShown() const
{
    return !ADO_EssenceAccount->isOpen() || ADO_EssenceAccount->isEmpty();
}

void TForm_Acc_ControlEssenceAccount::pFooter()
{
    static const char *const fields[] = {"NameGroup",  "NameTotal",      "NameMoein",
                                         "NameFormal", "NameCostCenter", "NameProject"};
    for (int i = 0; i < Label_Names.size(); ++i)
        Label_Names[i]->setText(fKolShown() ? QString()
                                            : ADO_EssenceAccount->value(QLatin1String(fields[i])).toString());
    AclShowTotal->setEnabled(!fKolShown());
    AclAccountPerusal->setEnabled(!fKolShown());
}

void TForm_Acc_ControlEssenceAccount::AclShowTotalExecute()
{
    if (fKolShown()) {
        if (!ADO_EssenceTotal->isOpen() || ADO_EssenceTotal->isEmpty()) return;
        TForm_Acc_DefineTotal form(this);
        form.pManagerForm(QString(), QString(), ADO_EssenceTotal->value(QStringLiteral("RecNo")).toInt());
        form.ADO_DefineTotal->locate({QStringLiteral("CodeTotal")},
                                     {ADO_EssenceTotal->value(QStringLiteral("CodeTotal"))});
        form.exec();
    } else {
        TForm_Acc_DefineMoein *form = nullptr;
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (!form) form = qobject_cast<TForm_Acc_DefineMoein *>(widget);
        if (!form) {
            form = new TForm_Acc_DefineMoein;
            form->setAttribute(Qt::WA_DeleteOnClose);
        }
        form->pManagerForm(ADO_EssenceAccount->value(QStringLiteral("CodeTotal")).toString(),
                           ADO_EssenceAccount->value(QStringLiteral("NameTotal")).toString(),
                           ADO_EssenceAccount->value(QStringLiteral("RefTotal")).toInt());
        form->show();
        form->ADO_DefineMoein->locate({QStringLiteral("RecNo")},
                                      {ADO_EssenceAccount->value(QStringLiteral("RNMoein"))});
    }
    CADO_EssenceAccount();
}

TForm_Acc_AccountPerusal *TForm_Acc_ControlEssenceAccount::fOpenPerusal()
{
    if (fKolShown()) return nullptr;
    // The row's dimensions from the finest one up; the first opens the review at its level, each later
    // one drills from the row reached into its own.
    const struct
    {
        const char *level, *code, *name;
    } steps[] = {{"Project", "CodeProject", "NameProject"},
                 {"CostCenter", "CodeCostCenter", "NameCostCenter"},
                 {"Formal", "CodeFormal", "NameFormal"},
                 {"Moein", "CodeMoein", "NameMoein"}};
    QList<QPair<QString, QVariant>> chosen;
    for (const auto &step : steps)
        if (!ADO_EssenceAccount->value(QLatin1String(step.name)).toString().isEmpty())
            chosen << qMakePair(QString::fromLatin1(step.level),
                                ADO_EssenceAccount->value(QLatin1String(step.code)));
    if (!vGroup) return fOpenPerusalAt(this, chosen);
    // The group ledger's own review, where its module is installed.
    auto *review = qobject_cast<TForm_Acc_AccountPerusal *>(
        Registry::fCreateForm(QStringLiteral("TForm_Arm_AccountPerusal"), this).form);
    if (!review) return nullptr;
    review->show();
    pPerusalSteps(review, chosen);
    return review;
}

void TForm_Acc_ControlEssenceAccount::AclAccountPerusalExecute()
{
    TForm_Acc_AccountPerusal *review = fOpenPerusal();
    if (!review) return;
    review->exec();
    const QVariant code = ADO_EssenceAccount->value(QStringLiteral("CodeMoein"));
    delete review;
    CADO_EssenceAccount();
    ADO_EssenceAccount->locate({QStringLiteral("CodeMoein")}, {code}, DataSet::CaseInsensitive);
}

void TForm_Acc_ControlEssenceAccount::pPrint(int mode)
{
    if (fAccessDenied(QStringLiteral("خروجی پرینت"), ReportRight::Print)) return;
    const bool kol = fKolShown();
    pReportQuery(mode,
                 kol ? QStringLiteral("Rep_Acc_ControlEssenceTotal")
                     : QStringLiteral("Rep_Acc_ControlEssenceAccount"),
                 windowTitle(), kol ? *ADO_EssenceTotal : *ADO_EssenceAccount);
}

void TForm_Acc_ControlEssenceAccount::AclExportToExecute()
{
    if (fAccessDenied(QStringLiteral("خروجی اکسل"), ReportRight::Excel)) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    auto *form = new TForm_Main_ExportTo(this);
    form->setAttribute(Qt::WA_DeleteOnClose);
    if (fKolShown())
        form->AddFieldToLisBox(ADO_EssenceTotal, MyDBGrid_Total, windowTitle(), windowTitle());
    else
        form->AddFieldToLisBox(ADO_EssenceAccount, MyDBGrid_EssenceAccount, windowTitle(), windowTitle());
    QApplication::restoreOverrideCursor();
    form->show();
}

void pRegisterControlEssenceAccount()
{
    Registry::pRegisterFormClass<TForm_Acc_ControlEssenceAccount>("TForm_Acc_ControlEssenceAccount");
}
