#include "batches/Unit_Rep_Batches.h"

#include "Unit_Rep_Function.h"
#include "batches/Unit_Rep_BatchFile.h"

#include "controls/MyDBGrid.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Messages.h"
#include "session/Unit_Main_CheckGrid.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSaveFile>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <limits>

namespace {
const QList<QPair<QString, QString>> ServerColumns{
    {QStringLiteral("ServerCode"), QStringLiteral("کد سرور")},
    {QStringLiteral("ServerDes"), QStringLiteral("شرح سرور")},
    {QStringLiteral("ServerName"), QStringLiteral("عنوان سرور")},
    {QStringLiteral("DataBaseName"), QStringLiteral("پايگاه داده")},
    {QStringLiteral("PublisherCode"), QStringLiteral("سيستم انتشار")}};

// The batches of a server row: the table and the column naming the row.
QString fBatchesSql(const QString &table, const QString &owner)
{
    return QStringLiteral(
               "SELECT b.RecNo, b.Ranking, u.UserName, b.Date, b.Time, b.MinLog::text AS MinLog, "
               "b.MaxLog::text AS MaxLog FROM Rep.%1 b LEFT JOIN Tbl_Main_DefineUser u ON u.Company = "
               "b.Company AND u.UserID = b.UserID WHERE b.Company = ? AND b.%2 = ? ORDER BY b.Ranking")
        .arg(table, owner);
}

// The servers of a list: rows of the table joined to the register.
QString fServersSql(const QString &table, const QString &extra)
{
    return QStringLiteral(
               "SELECT r.RecNo, r.ServerCode, d.ServerDes, a.ServerName, r.DataBaseName, "
               "r.PublisherCode FROM Rep.%1 r LEFT JOIN Rep.Tbl_DefineServer d ON d.Company = r.Company "
               "AND d.ServerCode = r.ServerCode LEFT JOIN Rep.Fun_ServerAddresses(r.Company) a ON "
               "a.ServerCode = r.ServerCode WHERE r.Company = ? %2 ORDER BY r.RecNo")
        .arg(table, extra);
}
} // namespace

TForm_Rep_Batches::TForm_Rep_Batches(const Kind &kind, QWidget *parent) : TFormBase(parent), vKind(kind)
{
    setObjectName(QLatin1String(kind.objectName));
    setWindowTitle(kind.caption);
    setLayoutDirection(Qt::RightToLeft);
    pBrowseOnly();
    pNoQuestionOnLeaving();
    AclDeleteBatch = fAddAction(
        "AclDeleteBatch", QStringLiteral("حذف بچ"), [this] { fDeleteBatch(); },
        QKeySequence(Qt::CTRL | Qt::Key_Delete));
    addAction(AclDeleteBatch);
    ADO_Servers.setSql(kind.serversSql, {Session.CompanyCode});
    ADO_Servers.open();
    MyDBGrid_Servers = fListGrid(&ADO_Servers, ServerColumns, this);
    MyDBGrid_Servers->setObjectName(QStringLiteral("MyDBGrid_Servers"));
    ADO_Batches.setSql(kind.batchesSql, {Session.CompanyCode, 0});
    ADO_Batches.open();
    MyDBGrid_Batches = fListGrid(&ADO_Batches,
                                 {{QStringLiteral("Ranking"), QStringLiteral("شماره بچ")},
                                  {QStringLiteral("UserName"), QStringLiteral("نام کاربر")},
                                  {QStringLiteral("Date"), QStringLiteral("تاريخ")},
                                  {QStringLiteral("Time"), QStringLiteral("ساعت")},
                                  {QStringLiteral("MinLog"), QStringLiteral("تراکنش شروع")},
                                  {QStringLiteral("MaxLog"), QStringLiteral("تراکنش پايان")}},
                                 this);
    MyDBGrid_Batches->setObjectName(QStringLiteral("MyDBGrid_Batches"));
    connect(&ADO_Servers, &DataSet::currentChanged, this, [this] { pReadBatches(); });
    vLayout = new QVBoxLayout(this);
    vLayout->addWidget(MyDBGrid_Servers, 1);
    vLayout->addWidget(MyDBGrid_Batches, 1);
    resize(900, 600);
}

TForm_Rep_Batches::~TForm_Rep_Batches() = default;

void TForm_Rep_Batches::pReadBatches(const QVariant &batch)
{
    ADO_Batches.close();
    ADO_Batches.setSql(vKind.batchesSql,
                       {Session.CompanyCode,
                        ADO_Servers.isEmpty() ? QVariant(0) : ADO_Servers.value(QStringLiteral("RecNo"))});
    ADO_Batches.open();
    if (batch.isValid()) ADO_Batches.locate({QStringLiteral("RecNo")}, {batch});
    AclDeleteBatch->setEnabled(!ADO_Batches.isEmpty());
    pBatchesRead();
}

bool TForm_Rep_Batches::fDeleteBatch()
{
    if (ADO_Batches.isEmpty() || fAccessDenied(QStringLiteral("حذف"), vKind.deleteRight)) return false;
    if (fMsgDelete() != mrYes) return false;
    if (!fReplicationCall(QStringLiteral("SELECT Rep.SP_DeleteBatch(?, ?)"),
                          {vKind.receiving, ADO_Batches.value(QStringLiteral("RecNo"))}))
        return false;
    pReadBatches();
    pBalloonStatus(8);
    return true;
}

bool TForm_Rep_Batches::fAskKey(QString *key)
{
    QDialog ask(this);
    ask.setLayoutDirection(Qt::RightToLeft);
    ask.setWindowTitle(QStringLiteral("کلید فایل بچ"));
    auto *edit = new QLineEdit(&ask);
    edit->setEchoMode(QLineEdit::Password);
    edit->setLayoutDirection(Qt::LeftToRight);
    auto *form = new QFormLayout(&ask);
    form->addRow(new QLabel(
        QStringLiteral("کلیدی که مدیران دو سرور می دانند (دست کم %1 نویسه):").arg(BatchKeyMinimum), &ask));
    form->addRow(QStringLiteral("کلید :"), edit);
    form->addRow(static_cast<QWidget *>(fConfirmButtons(ask)));
    if (fShowFormModal(ask) != QDialog::Accepted) return false;
    *key = edit->text();
    edit->clear();
    if (key->size() >= BatchKeyMinimum) return true;
    pMsgError(QStringLiteral("کلید فایل بچ دست کم %1 نویسه است.").arg(BatchKeyMinimum));
    return false;
}

TForm_Rep_BatchReceiver::TForm_Rep_BatchReceiver(QWidget *parent)
    : TForm_Rep_Batches(
          {"Form_Rep_BatchReceiver", QStringLiteral("ايجاد بچ"),
           fServersSql(QStringLiteral("Tbl_ServerReceiver"), QStringLiteral("AND r.Offline = 1")),
           fBatchesSql(QStringLiteral("Tbl_BatchReceiver"), QStringLiteral("RefReceiver")), 4024, false},
          parent)
{
    AclMakeBatch = fAddAction(
        "AclMakeBatch", QStringLiteral("ساخت بچ"), [this] { fMakeBatch(); },
        QKeySequence(Qt::CTRL | Qt::Key_Insert));
    AclMakeBatch->setToolTip(QStringLiteral("ساخت بچ جديد"));
    AclFileCurrent =
        fAddAction("AclFileCurrent", QStringLiteral("بچ جاري"), [this] { AclFileExecute(false); });
    AclFileToLast =
        fAddAction("AclFileToLast", QStringLiteral("تا آخرين بج"), [this] { AclFileExecute(true); });
    auto *fileMenu = new QMenu(this);
    fileMenu->addActions({AclFileCurrent, AclFileToLast});
    auto *file = new QToolButton(this);
    file->setObjectName(QStringLiteral("ToolButton_File"));
    file->setText(QStringLiteral("ايجاد فايل خروجي"));
    file->setMenu(fileMenu);
    file->setPopupMode(QToolButton::InstantPopup);
    auto *toolBar = new QToolBar(this);
    toolBar->addAction(AclMakeBatch);
    toolBar->addWidget(file);
    toolBar->addAction(AclExit);
    vLayout->insertWidget(0, toolBar);
    pReadBatches();
}

bool TForm_Rep_BatchReceiver::fMakeBatch()
{
    if (ADO_Servers.isEmpty() || fAccessDenied(QStringLiteral("ايجاد"), 4023)) return false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QVariant batch;
    const bool made =
        fReplicationCall(QStringLiteral("SELECT Rep.SP_MakeBatch(?, ?)"),
                         {ADO_Servers.value(QStringLiteral("RecNo")), Session.TodaySolar}, {}, &batch);
    QApplication::restoreOverrideCursor();
    if (!made) return false;
    pReadBatches(batch);
    pMsgInfo(QStringLiteral("بچ از تراکنش شماره %1 تا %2 ایجاد شد.")
                 .arg(ADO_Batches.value(QStringLiteral("MinLog")).toString(),
                      ADO_Batches.value(QStringLiteral("MaxLog")).toString()));
    return true;
}

bool TForm_Rep_BatchReceiver::fWriteFile(const QString &path, bool toLast, const QString &key)
{
    if (ADO_Batches.isEmpty()) return false;
    const int ranking = ADO_Batches.value(QStringLiteral("Ranking")).toInt();
    QVariant content;
    if (!fReplicationCall(QStringLiteral("SELECT Rep.Fun_BatchFile(?, ?, ?)::text"),
                          {ADO_Servers.value(QStringLiteral("RecNo")), ranking,
                           toLast ? std::numeric_limits<int>::max() : ranking},
                          {}, &content))
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(fSignedBatchFile(content.toString().toUtf8(), key)) < 0 || !file.commit()) {
        pMsgError(QStringLiteral("فایل \"%1\" نوشته نشد: %2").arg(path, file.errorString()));
        return false;
    }
    return true;
}

void TForm_Rep_BatchReceiver::AclFileExecute(bool toLast)
{
    if (ADO_Batches.isEmpty()) return;
    const QString first = ADO_Batches.value(QStringLiteral("Ranking")).toString();
    const QString last =
        ADO_Batches.valueAt(ADO_Batches.recordCount() - 1, QStringLiteral("Ranking")).toString();
    const QString server =
        fSqlValue(QStringLiteral("SELECT ServerCode FROM Rep.Tbl_DefineServer WHERE Company = ? "
                                 "AND Self = 1"),
                  {Session.CompanyCode});
    const QString proposed = toLast && first != last
                                 ? QStringLiteral("Patch_%1_%2To%3.tvb").arg(server, first, last)
                                 : QStringLiteral("Patch_%1_%2.tvb").arg(server, first);
    const QString path =
        QFileDialog::getSaveFileName(this, windowTitle(), proposed, QStringLiteral("فایل بچ (*.tvb)"));
    QString key;
    if (path.isEmpty() || !fAskKey(&key)) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool written = fWriteFile(path, toLast, key);
    QApplication::restoreOverrideCursor();
    if (written) pMsgInfo(QStringLiteral("فایل تراکنش در مسیر \"%1\" ساخته شد.").arg(path));
}

TForm_Rep_BatchSender::TForm_Rep_BatchSender(QWidget *parent)
    : TForm_Rep_Batches({"Form_Rep_BatchSender", QStringLiteral("دريافت بچ"),
                         fServersSql(QStringLiteral("Tbl_ServerSender"), QString()),
                         fBatchesSql(QStringLiteral("Tbl_BatchSender"), QStringLiteral("RefSender")), 4028,
                         true},
                        parent)
{
    AclImportFile =
        fAddAction("AclImportFile", QStringLiteral("دريافت فايل ورودي"), [this] { AclImportFileExecute(); });
    auto *toolBar = new QToolBar(this);
    toolBar->addActions({AclImportFile, AclExit});
    Label_Applied = new QLabel(this);
    Label_Applied->setObjectName(QStringLiteral("Label_Applied"));
    vLayout->insertWidget(0, toolBar);
    vLayout->addWidget(Label_Applied);
    pReadBatches();
}

void TForm_Rep_BatchSender::pBatchesRead()
{
    AclImportFile->setEnabled(!ADO_Servers.isEmpty());
    Label_Applied->setText(
        QStringLiteral("تراکنش اجرايي : %1")
            .arg(ADO_Batches.isEmpty()
                     ? QString()
                     : ADO_Batches.valueAt(ADO_Batches.recordCount() - 1, QStringLiteral("MaxLog"))
                           .toString()));
}

bool TForm_Rep_BatchSender::fLoadFile(const QString &path, const QString &key)
{
    if (ADO_Servers.isEmpty()) return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        pMsgError(QStringLiteral("فایل \"%1\" خوانده نشد: %2").arg(path, file.errorString()));
        return false;
    }
    QString error;
    const QByteArray content = fVerifiedBatchContent(file.readAll(), key, &error);
    if (content.isEmpty()) {
        pMsgError(error);
        return false;
    }
    const bool applied = fReplicationCall(
        QStringLiteral("SELECT Rep.SP_ApplyBatch(?, ?::jsonb, ?)"),
        {ADO_Servers.value(QStringLiteral("RecNo")), QString::fromUtf8(content), Session.TodaySolar});
    // The origin's session ends whether or not the batch went through.
    fReplicationCall(QStringLiteral("SELECT Rep.SP_EndBatchApply()"));
    if (!applied) return false;
    pReadBatches();
    return true;
}

void TForm_Rep_BatchSender::AclImportFileExecute()
{
    if (ADO_Servers.isEmpty() || fAccessDenied(QStringLiteral("ايجاد"), 4027)) return;
    const QString path =
        QFileDialog::getOpenFileName(this, windowTitle(), QString(), QStringLiteral("فایل بچ (*.tvb)"));
    QString key;
    if (path.isEmpty() || !fAskKey(&key)) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool loaded = fLoadFile(path, key);
    QApplication::restoreOverrideCursor();
    if (loaded) pMsgInfo(QStringLiteral("فایل تراکنش در مسیر \"%1\" دریافت شد.").arg(path));
}
