#include "chart/Unit_Acc_FormalCodeForm.h"

#include "chart/Unit_Acc_FormalKinds.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_Messages.h"
#include "session/Unit_Main_CheckGrid.h"
#include "session/Unit_Main_PrintSetup.h"

#include <QAction>
#include <QBoxLayout>
#include <QFormLayout>
#include <QRegularExpressionValidator>
#include <QToolBar>

TForm_Acc_FormalCodeForm::TForm_Acc_FormalCodeForm(FormalCodeSetup setup, QWidget *parent)
    : TFormBase(parent), vSetup(std::move(setup))
{
    setObjectName(vSetup.objectName);
    setWindowTitle(vSetup.title);
    setLayoutDirection(Qt::RightToLeft);
    vKeyFields = {QStringLiteral("RecNo")};
    vBalloonChanged = 1;
    vInUseBlocksEdit = true;
    pSetRight(Verb::Edit, 417);
    AclNew->setVisible(false);
    AclDelete->setVisible(false);

    MyEdit_Code = new TMyEdit(this);
    MyEdit_Code->setReadOnly(true);
    MyEdit_Name = new TMyEdit(this);
    MyEdit_Name->setReadOnly(true);
    MyEdit_CodeFormal = new TMyEdit(this);
    MyEdit_CodeFormal->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), MyEdit_CodeFormal));
    vFields.bindText(MyEdit_CodeFormal, QStringLiteral("CodeFormal"));

    AclPrintPreview = fAddAction(
        "AclPrintPreview", QStringLiteral("پيش نمايش"), [this] { AclPrintPreviewExecute(); },
        QKeySequence(Qt::CTRL | Qt::Key_P));
    AclPrintSetup = fAddAction("AclPrintSetup", QStringLiteral("طراحي"), [this] { AclPrintSetupExecute(); });
    AclExportTo = fAddAction("AclExportTo", QStringLiteral("خروجي اکسل"), [this] { AclExportToExecute(); });
    AclFirst->setText(QStringLiteral("سطر اول"));
    AclBack->setText(QStringLiteral("سطر قبل"));
    AclNext->setText(QStringLiteral("سطر بعد"));
    AclLast->setText(QStringLiteral("سطر آخر"));
    vToolBar = new QToolBar(this);
    vToolBar->addActions({AclEdit, AclOk, AclUndo, AclPrintPreview, AclPrintSetup, AclExportTo, AclFirst,
                          AclBack, AclNext, AclLast, AclExit});

    vBoxes = new QFormLayout;
    vBoxes->addRow(vSetup.code.box, MyEdit_Code);
    vBoxes->addRow(vSetup.name.box, MyEdit_Name);
    vBoxes->addRow(QStringLiteral("کد تفضيلي :"), MyEdit_CodeFormal);
}

void TForm_Acc_FormalCodeForm::pShowList(DataSet &list)
{
    vList = &list;
    MyDBGrid_List = fListGrid(&list,
                              {{QStringLiteral("CodeFormal"), QStringLiteral("کد تفضيلي")},
                               {vSetup.code.field, vSetup.code.grid},
                               {vSetup.name.field, vSetup.name.grid}},
                              this);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(vToolBar);
    layout->addLayout(vBoxes);
    layout->addWidget(MyDBGrid_List, 1);
    addEditControls({MyEdit_CodeFormal});
    addBrowseControls({MyDBGrid_List});
    // Printing goes with browsing; exporting and the window's own actions stay on.
    connect(AclOk, &QAction::enabledChanged, this, [this](bool editing) {
        AclPrintPreview->setEnabled(!editing);
        AclPrintSetup->setEnabled(!editing);
    });
    setDataSet(&list);
    resize(640, 480);
}

void TForm_Acc_FormalCodeForm::AclFetchExecute()
{
    TFormBase::AclFetchExecute();
    vRecNo = vList->value(QStringLiteral("RecNo")).toInt();
    MyEdit_Code->setText(vList->asString(vSetup.code.field));
    MyEdit_Name->setText(vList->asString(vSetup.name.field));
}

void TForm_Acc_FormalCodeForm::AclClearExecute()
{
    TFormBase::AclClearExecute();
    vRecNo = 0;
    MyEdit_Code->clear();
    MyEdit_Name->clear();
}

bool TForm_Acc_FormalCodeForm::fInUse()
{
    // The stored code, as vouchers carry it; the window's check before the server's.
    const QString stored = vList->asString(QStringLiteral("CodeFormal")).trimmed();
    if (stored.isEmpty() || fSqlIsEmpty(vSetup.inUseSql, {Session.CompanyCode, stored})) return false;
    pMsgError(QStringLiteral("کد تفضیلی در اسناد حسابداری استفاده شده است."));
    return true;
}

bool TForm_Acc_FormalCodeForm::fCodeHeld(const QString &condition, const QVariantList &values)
{
    if (!fFormalCodeHeld(vRecNo, condition, values)) return false;
    pMsgDuplicate(QStringLiteral("کد تفضیلی"));
    fSetFocus(MyEdit_CodeFormal);
    return true;
}

void TForm_Acc_FormalCodeForm::AclPrintPreviewExecute()
{
    if (fAccessDenied(QStringLiteral("خروجی پرینت"), 31)) return;
    pReportPreviewQuery(vSetup.templateName, *vList);
}

void TForm_Acc_FormalCodeForm::AclPrintSetupExecute()
{
    if (fAccessDenied(QStringLiteral("خروجی پرینت"), 31)) return;
    pReportDesignQuery(vSetup.templateName, windowTitle(), *vList);
}

void TForm_Acc_FormalCodeForm::AclExportToExecute()
{
    if (vSetup.exportRight && fAccessDenied(QStringLiteral("خروجی اکسل"), 30)) return;
    pExportList(this, vList, MyDBGrid_List, windowTitle(), windowTitle());
}
