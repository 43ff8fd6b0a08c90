#include "items/Unit_Clr_FormalCellar.h"

#include "Unit_DM_Cellar.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_DataSetHelpers.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_Messages.h"
#include "items/Unit_Clr_DefineCellar.h"
#include "session/Unit_Main_CheckGrid.h"
#include "session/Unit_Main_PrintSetup.h"

#include <QAction>
#include <QBoxLayout>
#include <QFormLayout>
#include <QRegularExpressionValidator>
#include <QToolBar>

namespace {
const QString Template = QStringLiteral("Rep_Clr_FormalCellar");
} // namespace

TForm_Clr_FormalCellar::TForm_Clr_FormalCellar(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Clr_FormalCellar"));
    setWindowTitle(QStringLiteral("معرفي تفضيلي انبار"));
    setLayoutDirection(Qt::RightToLeft);
    vKeyFields = {QStringLiteral("RecNo")};
    vBalloonChanged = 1;
    vInUseBlocksEdit = true;
    pSetRight(Verb::Edit, 417);
    AclNew->setVisible(false);
    AclDelete->setVisible(false);

    MyEdit_CodeCellar = new TMyEdit(this);
    MyEdit_CodeCellar->setReadOnly(true);
    MyEdit_NameCellar = new TMyEdit(this);
    MyEdit_NameCellar->setReadOnly(true);
    MyEdit_CodeFormal = new TMyEdit(this);
    MyEdit_CodeFormal->setMaxLength(fAccLenCellar() > 0 ? fAccLenCellar() : 30);
    MyEdit_CodeFormal->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), MyEdit_CodeFormal));
    vFields.bindText(MyEdit_CodeFormal, QStringLiteral("CodeFormal"));

    AclPrintPreview = fAddAction(
        "AclPrintPreview", QStringLiteral("پيش نمايش"), [this] { AclPrintPreviewExecute(); },
        QKeySequence(Qt::CTRL | Qt::Key_P));
    AclPrintSetup = fAddAction("AclPrintSetup", QStringLiteral("طراحي"), [this] { AclPrintSetupExecute(); });
    AclExportTo = fAddAction("AclExportTo", QStringLiteral("خروجي اکسل"), [this] { AclExportToExecute(); });
    AclNewCellar =
        fAddAction("AclNewCellar", QStringLiteral("انبار جديد"), [this] { AclNewCellarExecute(); });
    AclFirst->setText(QStringLiteral("سطر اول"));
    AclBack->setText(QStringLiteral("سطر قبل"));
    AclNext->setText(QStringLiteral("سطر بعد"));
    AclLast->setText(QStringLiteral("سطر آخر"));
    auto *toolBar = new QToolBar(this);
    toolBar->addActions({AclEdit, AclOk, AclUndo, AclPrintPreview, AclPrintSetup, AclExportTo, AclNewCellar,
                         AclFirst, AclBack, AclNext, AclLast, AclExit});

    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("کد انبار :"), MyEdit_CodeCellar);
    fields->addRow(QStringLiteral("عنوان :"), MyEdit_NameCellar);
    fields->addRow(QStringLiteral("کد تفضيلي :"), MyEdit_CodeFormal);

    DataSet &list = DM_Cellar().ADO_DefineCellar;
    DM_Cellar().CADO_DefineCellar(QStringLiteral("%%"));
    MyDBGrid_List = fListGrid(&list,
                              {{QStringLiteral("CodeFormal"), QStringLiteral("کد تفضيلي")},
                               {QStringLiteral("CodeCellar"), QStringLiteral("کد انبار")},
                               {QStringLiteral("NameCellar"), QStringLiteral("عنوان انبار")}},
                              this);
    MyDBGrid_List->SetShowFilterBar(true);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addLayout(fields);
    layout->addWidget(MyDBGrid_List, 1);
    addEditControls({MyEdit_CodeFormal});
    addBrowseControls({MyDBGrid_List});
    // Printing goes with browsing; exporting and a new warehouse stay on.
    connect(AclOk, &QAction::enabledChanged, this, [this](bool editing) {
        AclPrintPreview->setEnabled(!editing);
        AclPrintSetup->setEnabled(!editing);
    });
    setDataSet(&list);
    resize(640, 480);
}

void TForm_Clr_FormalCellar::AclFetchExecute()
{
    TFormBase::AclFetchExecute();
    const DataSet &list = DM_Cellar().ADO_DefineCellar;
    vRecNo = list.value(QStringLiteral("RecNo")).toInt();
    MyEdit_CodeCellar->setText(list.asString(QStringLiteral("CodeCellar")));
    MyEdit_NameCellar->setText(list.asString(QStringLiteral("NameCellar")));
}

void TForm_Clr_FormalCellar::AclClearExecute()
{
    TFormBase::AclClearExecute();
    vRecNo = 0;
    MyEdit_CodeCellar->clear();
    MyEdit_NameCellar->clear();
}

bool TForm_Clr_FormalCellar::fInUse()
{
    // The stored code, as vouchers carry it; the window's check before the server's.
    const QString stored = DM_Cellar().ADO_DefineCellar.asString(QStringLiteral("CodeFormal")).trimmed();
    if (stored.isEmpty() ||
        fSqlIsEmpty(QStringLiteral("SELECT 1 FROM Acc.View_AllDocument WHERE Company = ? AND CodeFormal = ? "
                                   "LIMIT 1"),
                    {Session.CompanyCode, stored}))
        return false;
    pMsgError(QStringLiteral("کد تفضیلی در اسناد حسابداری استفاده شده است."));
    return true;
}

bool TForm_Clr_FormalCellar::fErrorInsert()
{
    const QString code = MyEdit_CodeFormal->text().trimmed();
    if (code.isEmpty()) {
        pMsgEnter(QStringLiteral("کد تفضیلی"));
    } else if (code.size() < fAccLenCellar()) {
        pMsgDigitFormat(QStringLiteral("کد تفضیلی ") + QString::number(fAccLenCellar()));
    } else if (!fSqlIsEmpty(
                   QStringLiteral("SELECT 1 FROM View_Acc_ListFormal WHERE Company = ? AND RecNo <> ? "
                                  "AND vCodeFormal = ? AND (StateFormal = 9 OR ?) LIMIT 1"),
                   {Session.CompanyCode, vRecNo, code, Session.PreventDuplicateFormalCode})) {
        pMsgDuplicate(QStringLiteral("کد تفضیلی"));
    } else {
        return false;
    }
    fSetFocus(MyEdit_CodeFormal);
    return true;
}

void TForm_Clr_FormalCellar::pSave()
{
    pExecSQL(QStringLiteral("SELECT Clr.SP_SetCellarFormal(?, ?, ?)"),
             {Session.CompanyCode, vRecNo, MyEdit_CodeFormal->text().trimmed()});
}

void TForm_Clr_FormalCellar::pReadList()
{
    DataSet &list = DM_Cellar().ADO_DefineCellar;
    const int recNo = list.recNo();
    DM_Cellar().CADO_DefineCellar(QStringLiteral("%%"));
    if (!list.isEmpty()) list.setRecNo(std::min(recNo, list.recordCount()));
}

void TForm_Clr_FormalCellar::AclPrintPreviewExecute()
{
    if (fAccessDenied(QStringLiteral("خروجی پرینت"), 31)) return;
    pReportPreviewQuery(Template, DM_Cellar().ADO_DefineCellar);
}

void TForm_Clr_FormalCellar::AclPrintSetupExecute()
{
    if (fAccessDenied(QStringLiteral("خروجی پرینت"), 31)) return;
    pReportDesignQuery(Template, windowTitle(), DM_Cellar().ADO_DefineCellar);
}

void TForm_Clr_FormalCellar::AclExportToExecute()
{
    pExportList(this, &DM_Cellar().ADO_DefineCellar, MyDBGrid_List, windowTitle(), windowTitle());
}

void TForm_Clr_FormalCellar::AclNewCellarExecute()
{
    fShowFormModal(QStringLiteral("TForm_Clr_DefineCellar"), this);
    pReadList();
    AclSearchExecute();
}
