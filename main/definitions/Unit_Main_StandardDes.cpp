#include "definitions/Unit_Main_StandardDes.h"

#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "session/Unit_DM_Main.h"
#include "session/Unit_Main_CheckGrid.h"
#include "session/Unit_Main_PrintSetup.h"

#include <QAction>
#include <QBoxLayout>
#include <QComboBox>
#include <QFormLayout>
#include <QToolBar>

namespace {
const QString StandardDesReport = QStringLiteral("Rep_Main_StandardDes");

DataSet &descriptions()
{
    return DM_Main().ADO_StandardDes;
}

struct SystemEntry
{
    int code;
    const char *caption;
    const char *moduleSwitch;
};

// The order the list keeps; codes 4 and 9 are not used.
const SystemEntry Systems[] = {
    {1, "خزانه داري", "ShowExchange"},
    {2, "حسابداري", "ShowAccounting"},
    {3, "حقوق ، دستمزد و تایم شیت", "ShowSalaryFee"},
    {5, "انبار و حسابداري انبار", "ShowCellar"},
    {6, "فروش و حسابداری فروش", "ShowSale"},
    {7, "اموال و دارايي ثابت", "ShowAsset"},
    {8, "انتشار اطلاعات", "ShowReplication"},
    {10, "مجامع", "ShowFinance"},
};
} // namespace

TForm_Main_StandardDes::TForm_Main_StandardDes(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Main_StandardDes"));
    setWindowTitle(QStringLiteral("شرح پیش فرض"));
    setLayoutDirection(Qt::RightToLeft);
    vKeyTable = QStringLiteral("Tbl_Main_StandardDes");
    vKeyFields = {QStringLiteral("RecNo")};
    pSetRight(Verb::New, 33);
    pSetRight(Verb::Edit, 34);
    pSetRight(Verb::Delete, 35);

    ComboBox_System = new QComboBox(this);
    ComboBox_System->setObjectName(QStringLiteral("ComboBox_System"));
    DM_Main().CADO_System(Session.CompanyCode);
    const DataSet &modules = DM_Main().ADO_System;
    for (const SystemEntry &system : Systems)
        if (!modules.isEmpty() && modules.value(QLatin1String(system.moduleSwitch)).toInt() == 1)
            ComboBox_System->addItem(QString::fromUtf8(system.caption), system.code);
    MyEdit_DesName = new TMyEdit(this);
    MyEdit_DesName->setObjectName(QStringLiteral("MyEdit_DesName"));
    MyEdit_Description = new TMyEdit(this);
    MyEdit_Description->setObjectName(QStringLiteral("MyEdit_Description"));
    MyEdit_Description->setMaxLength(600);
    AclPrintPreview =
        fAddAction("AclPrintPreview", QStringLiteral("نمايش"), [this] { AclPrintPreviewExecute(); });
    AclPrintSetup = fAddAction("AclPrintSetup", QStringLiteral("طراحي"), [this] { AclPrintSetupExecute(); });

    DM_Main().CADO_StandardDes(fSystemCode());
    MyDBGrid_StandardDes = fListGrid(&descriptions(),
                                     {{QStringLiteral("DesName"), QStringLiteral("عنوان")},
                                      {QStringLiteral("Description"), QStringLiteral("شرح")}},
                                     this);
    auto *toolBar = new QToolBar(this);
    toolBar->addActions({AclNew, AclEdit, AclDelete, AclOk, AclUndo, AclFirst, AclBack, AclNext, AclLast,
                         AclPrinting, AclPrintPreview, AclPrintSetup, AclExit});
    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("سیستم :"), ComboBox_System);
    fields->addRow(QStringLiteral("عنوان :"), MyEdit_DesName);
    fields->addRow(QStringLiteral("شرح :"), MyEdit_Description);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addLayout(fields);
    layout->addWidget(MyDBGrid_StandardDes);

    // The title and the system list stay usable in both modes.
    vFields.bindText(MyEdit_Description, QStringLiteral("Description"));
    addEditControls({MyEdit_Description});
    addBrowseControls({MyDBGrid_StandardDes});
    setDataSet(&descriptions());
    connect(ComboBox_System, &QComboBox::currentIndexChanged, this, [this] { ComboBox_SystemChange(); });
    for (QAction *action : {AclPrintPreview, AclPrintSetup})
        connect(AclPrinting, &QAction::enabledChanged, action, &QAction::setEnabled);
    AclPrintPreview->setEnabled(AclPrinting->isEnabled());
    AclPrintSetup->setEnabled(AclPrinting->isEnabled());
    resize(640, 520);
}

TForm_Main_StandardDes::~TForm_Main_StandardDes()
{
    setDataSet(nullptr);
}

void TForm_Main_StandardDes::showEvent(QShowEvent *event)
{
    TFormBase::showEvent(event);
    fSetFocus(MyDBGrid_StandardDes);
}

int TForm_Main_StandardDes::fSystemCode() const
{
    return ComboBox_System->currentIndex() < 0 ? 0 : ComboBox_System->currentData().toInt();
}

void TForm_Main_StandardDes::ComboBox_SystemChange()
{
    pReadList();
    AclSearchExecute();
    fSetFocus(MyDBGrid_StandardDes);
}

void TForm_Main_StandardDes::AclFetchExecute()
{
    vRecNo = descriptions().value(QStringLiteral("RecNo")).toInt();
    MyEdit_DesName->setText(descriptions().asString(QStringLiteral("DesName")));
    TFormBase::AclFetchExecute();
}

void TForm_Main_StandardDes::AclClearExecute()
{
    vRecNo = 0;
    MyEdit_DesName->clear();
    TFormBase::AclClearExecute();
}

bool TForm_Main_StandardDes::fErrorInsert()
{
    const auto refuse = [](void (*message)(const QString &), const QString &word, QWidget *focus) {
        message(word);
        fSetFocus(focus);
        return true;
    };
    if (fSystemCode() == 0) return refuse(pMsgEnter, QStringLiteral("کد"), ComboBox_System);
    if (MyEdit_Description->text().trimmed().isEmpty())
        return refuse(pMsgEnter, QStringLiteral("شرح"), MyEdit_Description);
    // The same text in any system of the company, spaces aside, is a duplicate.
    if (fOpenQuery(QStringLiteral("SELECT 1 FROM Tbl_Main_StandardDes WHERE Company = ? AND RecNo <> ?"
                                  " AND replace(Description, ' ', '') = replace(?, ' ', '') LIMIT 1"),
                   {Session.CompanyCode, vNew ? 0 : vRecNo, MyEdit_Description->text()})
            .next())
        return refuse(pMsgDuplicate, QStringLiteral("شرح"), MyEdit_Description);
    return false;
}

void TForm_Main_StandardDes::pSave()
{
    const QVariantList values{fSystemCode(), MyEdit_Description->text(), MyEdit_DesName->text(),
                              Session.CompanyCode};
    if (vNew) {
        vRecNo = fGeneratePK(QStringLiteral("dbo"), vKeyTable);
        pExecSQL(QStringLiteral(
                     "INSERT INTO Tbl_Main_StandardDes (SystemCode, Description, DesName, Company, RecNo)"
                     " VALUES (?, ?, ?, ?, ?)"),
                 values + QVariantList{vRecNo});
    } else {
        pExecSQL(QStringLiteral("UPDATE Tbl_Main_StandardDes SET SystemCode = ?, Description = ?, DesName = ?"
                                " WHERE Company = ? AND RecNo = ?"),
                 values + QVariantList{vRecNo});
    }
}

void TForm_Main_StandardDes::pDelete()
{
    pExecSQL(QStringLiteral("DELETE FROM Tbl_Main_StandardDes WHERE Company = ? AND RecNo = ?"),
             {Session.CompanyCode, vRecNo});
}

QVariantList TForm_Main_StandardDes::fSavedKey() const
{
    return {vRecNo};
}

void TForm_Main_StandardDes::pReadList()
{
    DM_Main().CADO_StandardDes(fSystemCode());
}

void TForm_Main_StandardDes::AclPrintingExecute()
{
    pReportPrintQuery(StandardDesReport, descriptions());
}

void TForm_Main_StandardDes::AclPrintPreviewExecute()
{
    pReportPreviewQuery(StandardDesReport, descriptions());
}

void TForm_Main_StandardDes::AclPrintSetupExecute()
{
    pReportDesignQuery(StandardDesReport, windowTitle(), descriptions());
}
