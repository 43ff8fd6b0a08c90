#include "definitions/Unit_Main_Topic.h"

#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_ControlUsers.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "session/Unit_DM_Main.h"
#include "session/Unit_Main_CheckGrid.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QLabel>
#include <QToolBar>

namespace {
DataSet &topics()
{
    return DM_Main().ADO_Definetopic;
}
} // namespace

TForm_Main_Topic::TForm_Main_Topic(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Main_Topic"));
    setWindowTitle(QStringLiteral("توقف ها"));
    setLayoutDirection(Qt::RightToLeft);
    vKeyTable = QStringLiteral("Tbl_Main_DefineTopic");
    vKeyFields = {QStringLiteral("RecNo")};

    MyEdit_NameTopic = new TMyEdit(this);
    MyEdit_NameTopic->setObjectName(QStringLiteral("MyEdit_NameTopic"));
    MyEdit_NameTopic->setMaxLength(500);
    DM_Main().CADO_DefineTopic();
    MyDBGrid_Topic =
        fListGrid(&topics(), {{QStringLiteral("NameTopic"), QStringLiteral("عنوان فعالیت ")}}, this);

    auto *toolBar = new QToolBar(this);
    toolBar->addActions(
        {AclNew, AclEdit, AclDelete, AclOk, AclUndo, AclFirst, AclBack, AclNext, AclLast, AclExit});
    auto *heading =
        new QLabel(QStringLiteral("عنوان فعالیت برای مرکزی که نوع فعالیت اداری ، خدماتی  است"), this);
    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("عنوان فعالیت :"), MyEdit_NameTopic);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addWidget(heading);
    layout->addLayout(fields);
    layout->addWidget(MyDBGrid_Topic);

    vFields.bindText(MyEdit_NameTopic, QStringLiteral("NameTopic"));
    addEditControls(vFields.fControls());
    addBrowseControls({MyDBGrid_Topic});
    setDataSet(&topics());
    resize(520, 460);
}

// The data module's list outlives the window; it must no longer move the closed window's fields.
TForm_Main_Topic::~TForm_Main_Topic()
{
    setDataSet(nullptr);
}

void TForm_Main_Topic::showEvent(QShowEvent *event)
{
    TFormBase::showEvent(event);
    fSetFocus(MyDBGrid_Topic);
}

void TForm_Main_Topic::AclFetchExecute()
{
    vRecNo = topics().value(QStringLiteral("RecNo")).toInt();
    TFormBase::AclFetchExecute();
}

void TForm_Main_Topic::AclClearExecute()
{
    vRecNo = 0;
    TFormBase::AclClearExecute();
}

bool TForm_Main_Topic::fUsed(const QString &word)
{
    bool used = true;
    try {
        used =
            fOpenQuery(QStringLiteral(
                           "SELECT 1 FROM Tbl_Main_DetailStation WHERE Company = ? AND RNTopic = ? LIMIT 1"),
                       {Session.CompanyCode, vRecNo})
                .next();
    } catch (const SqlError &e) {
        pMsgSqlError(e);
        return true;
    }
    if (used) pMsgNotAllowed(word);
    return used;
}

void TForm_Main_Topic::AclEditExecute()
{
    if (topics().isEmpty() || fUsed(QStringLiteral("اصلاح"))) return;
    TFormBase::AclEditExecute();
}

void TForm_Main_Topic::AclDeleteExecute()
{
    if (topics().isEmpty() || fUsed(QStringLiteral("حذف"))) return;
    vDeletedName = MyEdit_NameTopic->text();
    TFormBase::AclDeleteExecute();
}

bool TForm_Main_Topic::fErrorInsert()
{
    MyEdit_NameTopic->setText(MyEdit_NameTopic->text().trimmed());
    if (!MyEdit_NameTopic->text().isEmpty()) return false;
    pMsgEnter(QStringLiteral("عنوان فعالیت"));
    fSetFocus(MyEdit_NameTopic);
    return true;
}

void TForm_Main_Topic::pSave()
{
    if (vNew) {
        vRecNo = fGeneratePK(QStringLiteral("dbo"), vKeyTable);
        pExecSQL(
            QStringLiteral("INSERT INTO Tbl_Main_DefineTopic (Company, RecNo, NameTopic) VALUES (?, ?, ?)"),
            {Session.CompanyCode, vRecNo, MyEdit_NameTopic->text()});
    } else {
        pExecSQL(
            QStringLiteral("UPDATE Tbl_Main_DefineTopic SET NameTopic = ? WHERE Company = ? AND RecNo = ?"),
            {MyEdit_NameTopic->text(), Session.CompanyCode, vRecNo});
    }
}

void TForm_Main_Topic::pDelete()
{
    pExecSQL(QStringLiteral("DELETE FROM Tbl_Main_DefineTopic WHERE Company = ? AND RecNo = ?"),
             {Session.CompanyCode, vRecNo});
}

void TForm_Main_Topic::pDone(Verb verb)
{
    if (verb == Verb::Delete)
        pControlUsers(this, TOperationType::OpDelete, vRecNo, QString::number(vRecNo), vDeletedName,
                      QString());
}

QVariantList TForm_Main_Topic::fSavedKey() const
{
    return {vRecNo};
}

void TForm_Main_Topic::pReadList()
{
    DM_Main().CADO_DefineTopic();
}
