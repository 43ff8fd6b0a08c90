#include "reports/Unit_Sal_GroupCostumerMoein.h"

#include "reports/Unit_Sal_CustomerAccount.h"
#include "reports/Unit_Sal_CustomersAccount.h"
#include "reports/Unit_Sal_GroupCostumerMoeinData.h"

#include "controls/MyDBGrid.h"
#include "data/DataSet.h"
#include "data/Registry.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"

#include <QAction>
#include <QBoxLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QToolBar>

namespace {
TMyDBGrid *fLedgerGrid(QWidget *parent, const QString &name, DataSet *rows, bool withTotal)
{
    auto *grid = new TMyDBGrid(parent);
    grid->setObjectName(name);
    grid->SetDataSource(rows);
    grid->SetReadOnly(true);
    grid->SetShowFilterBar(withTotal);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    QList<std::pair<const char *, QString>> columns;
    if (withTotal) columns.append({"NameTotal", QStringLiteral("کل")});
    columns.append({"CodeMoein", QStringLiteral("کد معین")});
    columns.append({"NameMoein", QStringLiteral("نام معین")});
    for (const auto &[field, caption] : columns) {
        TColumn *column = grid->Columns().Add();
        column->SetFieldName(QLatin1String(field));
        column->Title().SetCaption(caption);
    }
    return grid;
}
} // namespace

TForm_Sal_GroupCostumerMoein::TForm_Sal_GroupCostumerMoein(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Sal_GroupCostumerMoein"));
    setWindowTitle(QStringLiteral("معین گذاری گزارش حساب طرف تجاری"));
    setLayoutDirection(Qt::RightToLeft);
    pNoQuestionOnLeaving();
    ADO_ListMoein = new DataSet(this);
    ADO_SelectedMoein = new DataSet(this);
    MyDBGrid_ListMoein = fLedgerGrid(this, QStringLiteral("MyDBGrid_ListMoein"), ADO_ListMoein, true);
    MyDBGrid_SelectedMoein =
        fLedgerGrid(this, QStringLiteral("MyDBGrid_SelectedMoein"), ADO_SelectedMoein, false);

    BitBtn_Add = new QPushButton(QStringLiteral(">"), this);
    BitBtn_Add->setObjectName(QStringLiteral("BitBtn_Add"));
    BitBtn_Delete = new QPushButton(QStringLiteral("<"), this);
    BitBtn_Delete->setObjectName(QStringLiteral("BitBtn_Delete"));
    connect(BitBtn_Add, &QPushButton::clicked, this, [this] { BitBtn_AddClick(); });
    connect(BitBtn_Delete, &QPushButton::clicked, this, [this] { BitBtn_DeleteClick(); });

    AclEdit->setText(QStringLiteral("ویرایش"));
    AclOk->setText(QStringLiteral("ثبت"));
    AclExit->setText(QStringLiteral("خروج"));
    auto *toolBar = new QToolBar(this);
    toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    toolBar->addActions({AclEdit, AclOk, AclExit});

    auto *offered = new QGroupBox(QStringLiteral("معین های حسابداری"), this);
    (new QVBoxLayout(offered))->addWidget(MyDBGrid_ListMoein);
    auto *chosen = new QGroupBox(QStringLiteral("معین های انتخاب شده"), this);
    (new QVBoxLayout(chosen))->addWidget(MyDBGrid_SelectedMoein);
    auto *buttons = new QVBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn_Add);
    buttons->addWidget(BitBtn_Delete);
    buttons->addStretch();
    auto *body = new QHBoxLayout;
    body->addWidget(offered, 3);
    body->addLayout(buttons);
    body->addWidget(chosen, 2);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addLayout(body, 1);
    resize(900, 560);
    ViewListMoein();
}

TForm_Sal_GroupCostumerMoein::~TForm_Sal_GroupCostumerMoein() = default;

void TForm_Sal_GroupCostumerMoein::showEvent(QShowEvent *event)
{
    TFormBase::showEvent(event);
    pLockLists(true);
}

void TForm_Sal_GroupCostumerMoein::pLockLists(bool locked)
{
    AclOk->setEnabled(!locked);
    BitBtn_Add->setEnabled(!locked);
    BitBtn_Delete->setEnabled(!locked);
    AclEdit->setEnabled(locked);
}

void TForm_Sal_GroupCostumerMoein::AclEditExecute()
{
    pLockLists(false);
}

void TForm_Sal_GroupCostumerMoein::AclOkExecute()
{
    // Each choice was written when made; this only ends the editing.
    pMsgInfo(QStringLiteral("اطلاعات با موفقیت ثبت شد."));
    pLockLists(true);
}

void TForm_Sal_GroupCostumerMoein::ViewListMoein()
{
    // The session's company on the server too: the table shows a user its own company's rows only.
    ADO_ListMoein->close();
    const SqlStatement free = fSalFreeGroupMoeins();
    ADO_ListMoein->setSql(free.sql, free.values);
    ADO_SelectedMoein->close();
    const SqlStatement chosen = fSalChosenGroupMoeins();
    ADO_SelectedMoein->setSql(chosen.sql, chosen.values);
    try {
        ADO_ListMoein->open();
        ADO_SelectedMoein->open();
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
}

void TForm_Sal_GroupCostumerMoein::pSave(int moein, bool add)
{
    if (moein <= 0) return;
    try {
        pSalSaveGroupMoein(moein, add);
    } catch (const SqlError &e) {
        pMsgServerRefusal(e);
    }
    ViewListMoein();
}

void TForm_Sal_GroupCostumerMoein::BitBtn_AddClick()
{
    if (ADO_ListMoein->isOpen() && !ADO_ListMoein->isEmpty())
        pSave(ADO_ListMoein->value(QStringLiteral("RecNo")).toInt(), true);
}

void TForm_Sal_GroupCostumerMoein::BitBtn_DeleteClick()
{
    if (ADO_SelectedMoein->isOpen() && !ADO_SelectedMoein->isEmpty())
        pSave(ADO_SelectedMoein->value(QStringLiteral("RecNo")).toInt(), false);
}

void pRegisterSalPartyAccountForms()
{
    Registry::pRegisterFormClass<TForm_Sal_GroupCostumerMoein>("TForm_Sal_GroupCostumerMoein");
    Registry::pRegisterFormClass<TForm_Sal_CustomerAccount>("TForm_Sal_CustomerAccount");
    Registry::pRegisterFormClass<TForm_Sal_CustomersAccount>("TForm_Sal_CustomersAccount");
}
