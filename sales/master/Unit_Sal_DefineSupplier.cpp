#include "master/Unit_Sal_DefineSupplier.h"

#include "controls/MyDBGrid.h"
#include "data/DataSet.h"
#include "data/Unit_Access.h"
#include "data/Unit_DataSetHelpers.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MultiList.h"
#include "forms/Unit_MyMsgDialog.h"
#include "master/Unit_Sal_DefineSupplierData.h"
#include "session/Unit_Main_CheckGrid.h"
#include "session/Unit_Main_PrintSetup.h"

#include <QAction>
#include <QBoxLayout>
#include <QToolBar>

TForm_Sal_DefineSupplier::TForm_Sal_DefineSupplier(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Sal_DefineSupplier"));
    setWindowTitle(QStringLiteral("معرفي تامین کننندگان"));
    setLayoutDirection(Qt::RightToLeft);
    vKeyFields = {QStringLiteral("RecNo")};
    pSetRight(Verb::New, 3091);
    pSetRight(Verb::Delete, 3092);
    ADO_DefineSupplier = new DataSet(this);
    const SqlStatement suppliers = fSalSupplierRows();
    ADO_DefineSupplier->setSql(suppliers.sql, suppliers.values);
    ADO_DefineSupplier->open();
    MyDBGrid_DefineSupplier = fListGrid(ADO_DefineSupplier,
                                        {{QStringLiteral("CodeFormal"), QStringLiteral("کد")},
                                         {QStringLiteral("NameFormal"), QStringLiteral("عنوان")}},
                                        this);
    AclEdit->setVisible(false);
    AclOk->setVisible(false);
    AclUndo->setVisible(false);
    AclPrintPreview = fAddAction("AclPrintPreview", QStringLiteral("پيش نمايش"), [this] { pPrint(2); });
    AclPrintSetup = fAddAction("AclPrintSetup", QStringLiteral("طراحي چاپ"), [this] { pPrint(3); });
    auto *toolBar = new QToolBar(this);
    toolBar->addActions({AclNew, AclDelete, AclFirst, AclBack, AclNext, AclLast, AclPrinting, AclPrintPreview,
                         AclPrintSetup, AclExit});
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addWidget(MyDBGrid_DefineSupplier, 1);
    addBrowseControls({MyDBGrid_DefineSupplier});
    setDataSet(ADO_DefineSupplier);
    AclSearchExecute();
    resize(520, 480);
}

TForm_Sal_DefineSupplier::~TForm_Sal_DefineSupplier()
{
    setDataSet(nullptr);
}

void TForm_Sal_DefineSupplier::AclNewExecute()
{
    if (fVerbDenied(Verb::New)) return;
    TForm_MultiList list(this);
    list.pPopupForm(QStringLiteral("Acc_DefineCompany"), 416);
    list.ColumnClear();
    list.ColumnAdd(QStringLiteral("CodeFormal"), QStringLiteral("کد"), QStringLiteral("120"),
                   QStringLiteral("Char"), QStringLiteral("edNone"), QStringLiteral("30"));
    list.ColumnAdd(QStringLiteral("NameFormal"), QStringLiteral("عنوان"), QStringLiteral("300"),
                   QStringLiteral("Char"), QStringLiteral("edNone"), QStringLiteral("200"));
    // Persons and companies of the company that are not suppliers yet.
    list.FormInit(fSalSupplierCandidates(), QStringLiteral("لیست اشخاص و شرکتها"), QString(), true, 0, 0, false);
    if (list.exec() != QDialog::Accepted) return;
    QList<QPair<int, int>> accounts;
    for (int recNo : list.fChosenRecNos()) {
        list.ADO_MultiList->setRecNo(recNo);
        accounts.append({list.ADO_MultiList->value(QStringLiteral("RecNo")).toInt(),
                         list.ADO_MultiList->value(QStringLiteral("StateFormal")).toInt()});
    }
    if (!accounts.isEmpty()) pAddSuppliers(accounts);
}

int TForm_Sal_DefineSupplier::pAddSuppliers(const QList<QPair<int, int>> &accounts)
{
    if (fVerbDenied(Verb::New)) return 0;
    const QStringList refused = fSalAddSuppliers(accounts);
    if (!refused.isEmpty()) {
        pMsgError(QStringLiteral("تامین کنندگان ثبت نشد. رديفهاي زير پذيرفته نشد:\n") + refused.join(u'\n'));
        return 0;
    }
    pReOpenDataSet(*ADO_DefineSupplier, QStringLiteral("RecNo"));
    AclSearchExecute();
    return accounts.size();
}

void TForm_Sal_DefineSupplier::pPrint(int mode)
{
    if (fAccessDenied(QStringLiteral("خروجی پرینت"), ReportRight::Print)) return;
    pReportQuery(mode, QStringLiteral("Rep_Sal_DefineSupplier"), windowTitle(), *ADO_DefineSupplier);
}

void TForm_Sal_DefineSupplier::pDelete()
{
    pSalDeleteSupplier(ADO_DefineSupplier->value(QStringLiteral("RecNo")));
}
