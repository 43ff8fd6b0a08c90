#include "session/Unit_Main_BackUpAndRestore.h"

#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_RecordVersion.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"
#include "forms/Unit_FileDialogs.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "session/Unit_DM_Main.h"
#include "session/Unit_Main_BackUp.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>
#include <tuple>

namespace {
// Where the backup is written.
QString fChooseSaveFile(QWidget *parent, const QString &proposed)
{
    return fSaveFileDialog(parent, QStringLiteral("محل فايل پشتيبان"), FileFilter::fAllFiles(), proposed);
}

QAction *fAction(QDialog *form, const QString &caption, const QKeySequence &key)
{
    auto *action = new QAction(caption, form);
    action->setShortcut(key);
    form->addAction(action);
    return action;
}
} // namespace

TForm_Main_BackUpAndRestore::TForm_Main_BackUpAndRestore(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_Main_BackUpAndRestore"));
    setWindowTitle(QStringLiteral("پايگاه داده ها"));
    setLayoutDirection(Qt::RightToLeft);

    MyEdit_PathBackUp = new TMyEdit(this);
    MyEdit_PathNetwork = new TMyEdit(this);
    for (TMyEdit *path : {MyEdit_PathBackUp, MyEdit_PathNetwork}) {
        path->setReadOnly(true);
        path->setLayoutDirection(Qt::LeftToRight);
    }
    CheckBox_AutoMaticBackUp = new QCheckBox(QStringLiteral("به طور خودکار هنگام خروج از برنامه"), this);
    CheckBox_Request = new QCheckBox(QStringLiteral("پرسيدن سوال"), this);

    AclOk = fAction(this, QStringLiteral("تاييد"), Qt::Key_F2);
    AclBackUp = fAction(this, QStringLiteral("پشتيبان گيري"), {});
    AclExit = fAction(this, QStringLiteral("خروج"), Qt::Key_Escape);
    AclHelp = fAction(this, QStringLiteral("راهنما"), Qt::Key_F1);
    AclPathBackUp = fAction(this, QStringLiteral(". . ."), {});
    AclPathNetwork = fAction(this, QStringLiteral(". . ."), {});
    connect(AclOk, &QAction::triggered, this, &TForm_Main_BackUpAndRestore::AclOkExecute);
    connect(AclBackUp, &QAction::triggered, this, &TForm_Main_BackUpAndRestore::AclBackUpExecute);
    connect(AclExit, &QAction::triggered, this, &QDialog::reject);
    connect(AclHelp, &QAction::triggered, this, [] { pShowHelp(); });
    connect(AclPathBackUp, &QAction::triggered, this, &TForm_Main_BackUpAndRestore::AclPathBackUpExecute);
    connect(AclPathNetwork, &QAction::triggered, this, &TForm_Main_BackUpAndRestore::AclPathNetworkExecute);

    auto *fields = new QFormLayout;
    for (auto [label, edit, choose] :
         {std::tuple{QStringLiteral("مسير پشتيبان از ديد سرور :"), MyEdit_PathBackUp, AclPathBackUp},
          {QStringLiteral("مسير پشتيبان از ديد اين کامپيوتر :"), MyEdit_PathNetwork, AclPathNetwork}}) {
        auto *row = new QHBoxLayout;
        auto *button = new QToolButton(this);
        button->setDefaultAction(choose);
        row->addWidget(edit);
        row->addWidget(button);
        fields->addRow(label, row);
        // The whole path in view, however long.
        connect(edit, &QLineEdit::textChanged, edit, [edit](const QString &path) {
            edit->setMinimumWidth(std::max(360, edit->fontMetrics().horizontalAdvance(path) + 24));
            edit->setToolTip(path);
            edit->setCursorPosition(0);
        });
    }
    fields->addRow(CheckBox_AutoMaticBackUp);
    fields->addRow(CheckBox_Request);
    auto *toolBar = new QToolBar(this);
    toolBar->addActions({AclOk, AclBackUp, AclExit});
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addLayout(fields);

    if (DM_Main().CADO_BackUpAndRestore() && !DM_Main().ADO_BackUpAndRestore.isEmpty()) AclFetchExecute();
}

void TForm_Main_BackUpAndRestore::AclFetchExecute()
{
    const DataSet &settings = DM_Main().ADO_BackUpAndRestore;
    vVersion = settings.value(RecordVersionColumn);
    MyEdit_PathBackUp->setText(settings.asString(QStringLiteral("PathBackUp")));
    MyEdit_PathNetwork->setText(settings.asString(QStringLiteral("PathNetwork")));
    vPathRestore = settings.asString(QStringLiteral("PathRestore"));
    CheckBox_AutoMaticBackUp->setChecked(settings.value(QStringLiteral("AutoMaticBackUp")).toInt() == 1);
    CheckBox_Request->setChecked(settings.value(QStringLiteral("Request")).toInt() == 1);
}

void TForm_Main_BackUpAndRestore::AclOkExecute()
{
    if (fAccessDenied(QStringLiteral("ويرايش"), 18)) return;
    try {
        pBeginTrans(true, {}, {});
        pExecSQL(QStringLiteral("SELECT Main.SP_SaveBackUpAndRestore(?, ?, ?, ?, ?, ?, ?::bigint)"),
                 {Session.CompanyCode, MyEdit_PathBackUp->text(), MyEdit_PathNetwork->text(), vPathRestore,
                  CheckBox_AutoMaticBackUp->isChecked(), CheckBox_Request->isChecked(), vVersion});
        pCommitTrans(true);
    } catch (const SqlError &e) {
        pRollbackTrans(true);
        // Changed elsewhere since it was read: the user may have the settings read again.
        if (fRefusedReadAgain(e) && DM_Main().CADO_BackUpAndRestore() &&
            !DM_Main().ADO_BackUpAndRestore.isEmpty())
            AclFetchExecute();
        return;
    }
    DM_Main().CADO_BackUpAndRestore();
    pBalloonStatus(1);
}

void TForm_Main_BackUpAndRestore::AclBackUpExecute()
{
    if (fAccessDenied(QStringLiteral("پشتیبان گیری"), 18)) return;
    if (!BackUpDataBase().isEmpty() && isVisible()) pBalloonDone(QStringLiteral("عمليات پشتيبان گيري"));
}

void TForm_Main_BackUpAndRestore::AclPathBackUpExecute()
{
    const QString path = fChooseSaveFile(this, MyEdit_PathBackUp->text());
    if (!path.isEmpty()) MyEdit_PathBackUp->setText(path);
}

void TForm_Main_BackUpAndRestore::AclPathNetworkExecute()
{
    const QString path = fChooseSaveFile(this, MyEdit_PathNetwork->text());
    if (!path.isEmpty()) MyEdit_PathNetwork->setText(path);
}

QString TForm_Main_BackUpAndRestore::BackUpDataBase()
{
    const QString chosen = MyEdit_PathBackUp->text();
    // This computer writes the file: into the folder as it sees it, the server's own view when both are one.
    const QString folder = fFilePart(
        MyEdit_PathNetwork->text().isEmpty() ? chosen : MyEdit_PathNetwork->text(), QStringLiteral("Path"));
    const QString file =
        chosen.isEmpty()
            ? QString()
            : fDumpDatabase(folder,
                            Session.MainDatabaseName + u'_' + fFilePart(chosen, QStringLiteral("FileName")),
                            QStringLiteral(".Bak"));
    if (file.isEmpty()) {
        pMsgError(BackUpFailedText);
        return file;
    }
    pListBackUp(file, QStringLiteral("تنظیمات پشتیبان گیری پايگاه داده"));
    return file;
}
