#include "accounts/Unit_Sal_FormalGroup.h"

#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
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

TForm_Sal_FormalGroup::TForm_Sal_FormalGroup(int kind, QWidget *parent) : TFormBase(parent), vKind(kind)
{
    const bool goods = kind == 12;
    setObjectName(goods ? QStringLiteral("Form_Sal_FormalGroupObject")
                        : QStringLiteral("Form_Sal_FormalCustomer"));
    setWindowTitle(goods ? QStringLiteral("معرفي تفضيلي گروه کالا فروش")
                         : QStringLiteral("معرفي تفضيلي گروه مشتريان"));
    setLayoutDirection(Qt::RightToLeft);
    vKeyFields = {QStringLiteral("RecNo")};
    vBalloonChanged = 1;
    vInUseBlocksEdit = true;
    pSetRight(Verb::Edit, 417);
    AclNew->setVisible(false);
    AclDelete->setVisible(false);

    MyEdit_GroupCode = new TMyEdit(this);
    MyEdit_GroupCode->setReadOnly(true);
    MyEdit_GroupName = new TMyEdit(this);
    MyEdit_GroupName->setReadOnly(true);
    MyEdit_CodeFormal = new TMyEdit(this);
    MyEdit_CodeFormal->setObjectName(QStringLiteral("MyEdit_CodeFormal"));
    MyEdit_CodeFormal->setMaxLength(fCodeLength() > 0 ? fCodeLength() : 30);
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
    auto *toolBar = new QToolBar(this);
    toolBar->addActions({AclEdit, AclOk, AclUndo, AclPrintPreview, AclPrintSetup, AclExportTo, AclFirst,
                         AclBack, AclNext, AclLast, AclExit});
    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("کد گروه :"), MyEdit_GroupCode);
    fields->addRow(QStringLiteral("عنوان گروه :"), MyEdit_GroupName);
    fields->addRow(QStringLiteral("کد تفضيلي :"), MyEdit_CodeFormal);

    // Only groups that have members are detail accounts worth a code.
    ADO_GroupObject.setSql(
        QStringLiteral(
            "SELECT t1.* FROM Sal.%1 t1 WHERE t1.Company = ? AND EXISTS (SELECT 1 FROM Sal.%2 d WHERE "
            "d.Company = t1.Company AND d.RefGroup = t1.RecNo) ORDER BY t1.GroupCode")
            .arg(goods ? QStringLiteral("Tbl_GroupObject") : QStringLiteral("Tbl_GroupCustomer"),
                 goods ? QStringLiteral("Tbl_GroupObjectDetail") : QStringLiteral("Tbl_GroupCustomerDetail")),
        {Session.CompanyCode});
    ADO_GroupObject.open();
    MyDBGrid_ListGroupObject = fListGrid(&ADO_GroupObject,
                                         {{QStringLiteral("CodeFormal"), QStringLiteral("کد تفضيلي")},
                                          {QStringLiteral("GroupCode"), QStringLiteral("کد گروه")},
                                          {QStringLiteral("GroupName"), QStringLiteral("عنوان گروه")}},
                                         this);
    MyDBGrid_ListGroupObject->setObjectName(QStringLiteral("MyDBGrid_ListGroupObject"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addLayout(fields);
    layout->addWidget(MyDBGrid_ListGroupObject, 1);
    addEditControls({MyEdit_CodeFormal});
    addBrowseControls({MyDBGrid_ListGroupObject});
    connect(AclOk, &QAction::enabledChanged, this, [this](bool editing) {
        AclPrintPreview->setEnabled(!editing);
        AclPrintSetup->setEnabled(!editing);
    });
    setDataSet(&ADO_GroupObject);
    resize(640, 480);
}

int TForm_Sal_FormalGroup::fCodeLength() const
{
    return fSqlValue(QStringLiteral("SELECT coalesce(%1, 0) FROM Main.Tbl_SystemManager WHERE Company = ?")
                         .arg(vKind == 12 ? QStringLiteral("AccLenSalGroupObject")
                                          : QStringLiteral("AccLenSalGroupCustomer")),
                     {Session.CompanyCode})
        .toInt();
}

QString TForm_Sal_FormalGroup::fTemplate() const
{
    return vKind == 12 ? QStringLiteral("Rep_Sal_FormalGroupObject")
                       : QStringLiteral("Rep_Sal_FormalCustomer");
}

void TForm_Sal_FormalGroup::AclFetchExecute()
{
    TFormBase::AclFetchExecute();
    vRecNo = ADO_GroupObject.value(QStringLiteral("RecNo")).toInt();
    MyEdit_GroupCode->setText(ADO_GroupObject.asString(QStringLiteral("GroupCode")));
    MyEdit_GroupName->setText(ADO_GroupObject.asString(QStringLiteral("GroupName")));
}

void TForm_Sal_FormalGroup::AclClearExecute()
{
    TFormBase::AclClearExecute();
    vRecNo = 0;
    MyEdit_GroupCode->clear();
    MyEdit_GroupName->clear();
}

bool TForm_Sal_FormalGroup::fInUse()
{
    // The window's check before the server's.
    const QString stored = ADO_GroupObject.asString(QStringLiteral("CodeFormal")).trimmed();
    if (stored.isEmpty() ||
        fSqlIsEmpty(QStringLiteral("SELECT 1 FROM Tbl_Acc_DetailDocumentAccounting WHERE Company = ? AND "
                                   "CodeFormal = ? LIMIT 1"),
                    {Session.CompanyCode, stored}))
        return false;
    pMsgError(QStringLiteral("کد تفضیلی در اسناد حسابداری استفاده شده است."));
    return true;
}

bool TForm_Sal_FormalGroup::fErrorInsert()
{
    const QString code = MyEdit_CodeFormal->text().trimmed();
    const int length = fCodeLength();
    if (code.isEmpty()) return false; // clears the group's code
    if (length > 0 && code.size() != length) {
        pMsgDigitFormat(QStringLiteral("کد تفضیلی ") + QString::number(length));
    } else if (!fSqlIsEmpty(
                   QStringLiteral("SELECT 1 FROM View_Acc_ListFormal WHERE Company = ? AND RecNo <> ? "
                                  "AND CodeFormal = ? AND StateFormal = ? LIMIT 1"),
                   {Session.CompanyCode, vRecNo, code, vKind})) {
        pMsgDuplicate(QStringLiteral("کد تفضیلی"));
    } else {
        return false;
    }
    fSetFocus(MyEdit_CodeFormal);
    return true;
}

void TForm_Sal_FormalGroup::pSave()
{
    pExecSQL(QStringLiteral("SELECT Sal.SP_SetGroupFormal(?, ?, ?, ?)"),
             {Session.CompanyCode, vKind, vRecNo, MyEdit_CodeFormal->text().trimmed()});
}

void TForm_Sal_FormalGroup::AclPrintPreviewExecute()
{
    if (fAccessDenied(QStringLiteral("خروجی پرینت"), 31)) return;
    pReportPreviewQuery(fTemplate(), ADO_GroupObject);
}

void TForm_Sal_FormalGroup::AclPrintSetupExecute()
{
    if (fAccessDenied(QStringLiteral("خروجی پرینت"), 31)) return;
    pReportDesignQuery(fTemplate(), windowTitle(), ADO_GroupObject);
}

void TForm_Sal_FormalGroup::AclExportToExecute()
{
    if (fAccessDenied(QStringLiteral("خروجی اکسل"), 30)) return;
    pExportList(this, &ADO_GroupObject, MyDBGrid_ListGroupObject, windowTitle(), windowTitle());
}
