#include "definitions/Unit_Main_DefineGroupNumber.h"

#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_DataSetHelpers.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"
#include "definitions/Unit_Main_BaseNumber.h"
#include "definitions/Unit_Main_CopyGroupNumber.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MultiList.h"
#include "forms/Unit_MyMsgDialog.h"
#include "session/Unit_Main_CheckGrid.h"

#include <QAction>
#include <QBoxLayout>
#include <QFormLayout>
#include <QToolBar>

namespace {
const QString GroupTable = QStringLiteral("Tbl_Main_GroupNumber");
} // namespace

TForm_Main_DefineGroupNumber::TForm_Main_DefineGroupNumber(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Main_DefineGroupNumber"));
    setWindowTitle(QStringLiteral("گروهبندي اسناد براي شماره گذاري"));
    setLayoutDirection(Qt::RightToLeft);
    vKeyTable = GroupTable;

    ADO_GroupNumber = new DataSet(this);
    ADO_GroupNumber->setSql(
        QStringLiteral("SELECT T1.*, T2.NameSystem, T2.StartIndex, T2.EndIndex"
                       " FROM Tbl_Main_GroupNumber T1"
                       " LEFT JOIN Tbl_Main_TableSystems T2 ON T2.CodeSystem = T1.CodeSystem"
                       " WHERE T1.Company = ? ORDER BY T1.RecNo"),
        {Session.CompanyCode});
    ADO_GroupNumber->open();
    ADO_Systems = new DataSet(this);

    MyEdit_NameSystem = new TMyEdit(this);
    MyEdit_NameSystem->setObjectName(QStringLiteral("MyEdit_NameSystem"));
    MyEdit_NameSystem->setMaxLength(50);
    AclSelectSystem = new QAction(QStringLiteral("انتخاب سيستم"), this);
    AclSelectSystem->setObjectName(QStringLiteral("AclSelectSystem"));
    connect(AclSelectSystem, &QAction::triggered, this,
            &TForm_Main_DefineGroupNumber::AclSelectSystemExecute);
    AclCopy = new QAction(QStringLiteral("تکثير اطلاعات"), this);
    AclCopy->setObjectName(QStringLiteral("AclCopy"));
    connect(AclCopy, &QAction::triggered, this, &TForm_Main_DefineGroupNumber::AclCopyExecute);
    AclBaseNumber = new QAction(QStringLiteral("مبناي شماره گذاري"), this);
    AclBaseNumber->setObjectName(QStringLiteral("AclBaseNumber"));
    connect(AclBaseNumber, &QAction::triggered, this, &TForm_Main_DefineGroupNumber::AclBaseNumberExecute);

    MyDBGrid_GroupNumber =
        fListGrid(ADO_GroupNumber, {{QStringLiteral("NameSystem"), QStringLiteral("سيستم")}}, this);
    auto *titleBar = new QToolBar(this);
    titleBar->addActions({AclCopy, AclBaseNumber});
    auto *toolBar = new QToolBar(this);
    toolBar->addActions(
        {AclOk, AclDelete, AclEdit, AclUndo, AclNew, AclFirst, AclBack, AclNext, AclLast, AclExit});
    auto *systemRow = new QHBoxLayout;
    systemRow->addWidget(MyEdit_NameSystem);
    auto *picker = new QToolBar(this);
    picker->addAction(AclSelectSystem);
    systemRow->addWidget(picker);
    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("سيستم :"), systemRow);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(titleBar);
    layout->addLayout(fields);
    layout->addWidget(MyDBGrid_GroupNumber);
    layout->addWidget(toolBar);

    addEditControls({MyEdit_NameSystem});
    addBrowseControls({MyDBGrid_GroupNumber});
    connect(AclOk, &QAction::enabledChanged, AclSelectSystem, &QAction::setEnabled);
    connect(AclEdit, &QAction::enabledChanged, AclBaseNumber, &QAction::setEnabled);
    pOpenSystems(0);
    setDataSet(ADO_GroupNumber);
    AclSelectSystem->setEnabled(AclOk->isEnabled());
    AclBaseNumber->setEnabled(AclEdit->isEnabled());
    resize(420, 420);
}

TForm_Main_DefineGroupNumber::~TForm_Main_DefineGroupNumber()
{
    setDataSet(nullptr);
}

void TForm_Main_DefineGroupNumber::showEvent(QShowEvent *event)
{
    TFormBase::showEvent(event);
    fSetFocus(MyDBGrid_GroupNumber);
}

void TForm_Main_DefineGroupNumber::pOpenSystems(int recNo)
{
    ADO_Systems->close();
    ADO_Systems->setSql(
        QStringLiteral("SELECT * FROM Tbl_Main_TableSystems S"
                       " WHERE NOT EXISTS (SELECT 1 FROM Tbl_Main_GroupNumber G"
                       "  WHERE G.Company = ? AND G.CodeSystem = S.CodeSystem AND G.RecNo <> ?)"
                       " ORDER BY S.CodeSystem"),
        {Session.CompanyCode, recNo});
    ADO_Systems->open();
}

void TForm_Main_DefineGroupNumber::AclFetchExecute()
{
    vRecNo = ADO_GroupNumber->value(QStringLiteral("RecNo")).toInt();
    vCodeSystem = ADO_GroupNumber->value(QStringLiteral("CodeSystem")).toInt();
    MyEdit_NameSystem->setText(ADO_GroupNumber->asString(QStringLiteral("NameSystem")));
}

void TForm_Main_DefineGroupNumber::AclClearExecute()
{
    vRecNo = 0;
    vCodeSystem = 0;
    MyEdit_NameSystem->clear();
}

void TForm_Main_DefineGroupNumber::AclNewExecute()
{
    if (fAccessDenied(QStringLiteral("ايجاد"), 21)) return;
    TFormBase::AclNewExecute();
    pOpenSystems(0);
}

bool TForm_Main_DefineGroupNumber::fHasBases()
{
    if (!fOpenQuery(
             QStringLiteral("SELECT 1 FROM Tbl_Main_FiscalYearNumber WHERE Company = ? AND AdvertRecNo = ?"
                            " LIMIT 1"),
             {Session.CompanyCode, vRecNo})
             .next())
        return false;
    pMsgError(QStringLiteral("برای گروه ، مبنای شماره گذاری معرفی شده است."));
    return true;
}

void TForm_Main_DefineGroupNumber::AclEditExecute()
{
    if (ADO_GroupNumber->isEmpty() || fAccessDenied(QStringLiteral("ويرايش"), 22) || fHasBases()) return;
    TFormBase::AclEditExecute();
    pOpenSystems(vRecNo);
}

void TForm_Main_DefineGroupNumber::AclDeleteExecute()
{
    if (ADO_GroupNumber->isEmpty() || fAccessDenied(QStringLiteral("حذف"), 23) || fHasBases()) return;
    TFormBase::AclDeleteExecute();
}

bool TForm_Main_DefineGroupNumber::fErrorInsert()
{
    const QString name = MyEdit_NameSystem->text().trimmed();
    if (name.isEmpty() || !ADO_Systems->locate({QStringLiteral("NameSystem")}, {name})) {
        pMsgEnter(QStringLiteral("سیستم"));
        fSetFocus(MyEdit_NameSystem);
        return true;
    }
    vCodeSystem = ADO_Systems->value(QStringLiteral("CodeSystem")).toInt();
    return false;
}

void TForm_Main_DefineGroupNumber::AclOkExecute()
{
    if (fErrorInsert()) return;
    if (!fInTransaction([this] { pSave(); })) return;
    pShowGroup();
    pBalloonStatus(vNew ? 1 : 2);
    fSetFocus(MyDBGrid_GroupNumber);
}

void TForm_Main_DefineGroupNumber::pSave()
{
    if (vNew) {
        vRecNo = fGeneratePK(QStringLiteral("dbo"), GroupTable);
        pExecSQL(
            QStringLiteral("INSERT INTO Tbl_Main_GroupNumber (Company, RecNo, CodeSystem) VALUES (?, ?, ?)"),
            {Session.CompanyCode, vRecNo, vCodeSystem});
    } else {
        pExecSQL(
            QStringLiteral("UPDATE Tbl_Main_GroupNumber SET CodeSystem = ? WHERE Company = ? AND RecNo = ?"),
            {vCodeSystem, Session.CompanyCode, vRecNo});
    }
}

void TForm_Main_DefineGroupNumber::pDelete()
{
    pExecSQL(QStringLiteral("DELETE FROM Tbl_Main_GroupNumber WHERE Company = ? AND RecNo = ?"),
             {Session.CompanyCode, vRecNo});
}

void TForm_Main_DefineGroupNumber::pShowGroup()
{
    const int recNo = vRecNo;
    pReOpenDataSet(*ADO_GroupNumber, QStringLiteral("RecNo"));
    ADO_GroupNumber->locate({QStringLiteral("RecNo")}, {recNo});
    AclSearchExecute();
}

void TForm_Main_DefineGroupNumber::AclSelectSystemExecute()
{
    try {
        TForm_MultiList list(this);
        list.FormInit(
            QStringLiteral("Tbl_Main_TableSystems S"), QStringLiteral("لیست سیستم ها"), QString(), QString(),
            QStringLiteral("NameSystem"), QStringLiteral("عنوان"),
            QStringLiteral(" AND S.CodeSystem <> 3 AND NOT EXISTS (SELECT 1 FROM Tbl_Main_GroupNumber G"
                           " WHERE G.Company = ? AND G.CodeSystem = S.CodeSystem AND G.RecNo <> ?)"),
            {Session.CompanyCode, vNew ? 0 : vRecNo}, false);
        if (fShowFormModal(list) != QDialog::Accepted) return;
        const QList<int> chosen = list.fChosenRecNos();
        if (chosen.isEmpty()) return;
        list.ADO_MultiList->setRecNo(chosen.first());
        MyEdit_NameSystem->setText(list.ADO_MultiList->asString(QStringLiteral("NameSystem")));
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
}

void TForm_Main_DefineGroupNumber::AclCopyExecute()
{
    TForm_Main_CopyGroupNumber form(this);
    fShowFormModal(form);
}

void TForm_Main_DefineGroupNumber::AclBaseNumberExecute()
{
    if (ADO_GroupNumber->isEmpty() || fEditing()) return;
    try {
        TForm_Main_BaseNumber form(this);
        fShowFormModal(form);
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
}
