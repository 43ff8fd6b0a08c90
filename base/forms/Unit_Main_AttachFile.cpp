#include "forms/Unit_Main_AttachFile.h"

#include "controls/Unit_UiHelpers.h"
#include "data/Session.h"
#include "data/Unit_Connections.h"
#include "data/Unit_ControlUsers.h"
#include "data/Unit_Platform.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"
#include "forms/Unit_FileDialogs.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"

#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QScrollArea>
#include <QSqlQuery>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
const QStringList AllowedSuffixes = {QStringLiteral("jpg"), QStringLiteral("bmp"),  QStringLiteral("pdf"),
                                     QStringLiteral("gif"), QStringLiteral("tiff"), QStringLiteral("tif"),
                                     QStringLiteral("xls"), QStringLiteral("xlsx")};
const QString NotAllowed = QStringLiteral("فایل شما مجاز برای ضمیمه نیست");

// The attachment tables and their key columns: the only places this window reads and writes.
bool fKnownTable(const QString &schema, const QString &table, const QString &field)
{
    static const QStringList known = {QStringLiteral("acc.tbl_attachfiledocument.refdocument"),
                                      QStringLiteral("acc.tbl_arm_attachfiledocument.refdocument"),
                                      QStringLiteral("exr.tbl_attachfiledocument.refdocument"),
                                      QStringLiteral("sal.tbl_attachfiledocument.refdocument"),
                                      QStringLiteral("sal.tbl_attachfiledocument.refcustomer"),
                                      QStringLiteral("sal.tbl_attachfiletreaty.reftreaty"),
                                      QStringLiteral("dbo.tbl_buy_attachfiletreaty.reftreaty"),
                                      QStringLiteral("clr.tbl_attachfiledocument.refdocument")};
    return known.contains((schema + u'.' + table + u'.' + field).toLower());
}

Attachment::FileOpener &opener()
{
    static Attachment::FileOpener open = [](const QUrl &file) { return QDesktopServices::openUrl(file); };
    return open;
}

QSqlDatabase attachLog()
{
    return QSqlDatabase::database(Connection::AttachLog, false);
}
} // namespace

bool Attachment::fAllowedSuffix(const QString &suffix)
{
    return AllowedSuffixes.contains(suffix, Qt::CaseInsensitive);
}

bool Attachment::fValidName(const QString &fileName, const QString &suffix)
{
    // Only a plain base name: nothing that could leave the folder, hide the file or end the text.
    return fAllowedSuffix(suffix) && !fileName.isEmpty() && QFileInfo(fileName).fileName() == fileName &&
           !fileName.startsWith(u'.') && !fileName.contains(u'\\') && !fileName.contains(QChar(0));
}

QString Attachment::fTempFilePath(const QString &fileName, const QString &suffix)
{
    // A stored name is outside input: checked as it was when it was stored.
    if (!fValidName(fileName, suffix)) return {};
    return QDir(fTempFilesFolder()).filePath(fileName + u'.' + suffix);
}

void Attachment::pSetFileOpener(FileOpener open)
{
    opener() = std::move(open);
}

bool Attachment::fOpenFile(const QString &path)
{
    return opener()(QUrl::fromLocalFile(path));
}

TForm_Main_AttachFile::TForm_Main_AttachFile(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_Main_AttachFile"));
    setWindowTitle(QStringLiteral("فايل هاي ضميمه"));
    setLayoutDirection(Qt::RightToLeft);
    AclAttach = new QAction(QStringLiteral("افزودن فايل"), this);
    AclAttach->setObjectName(QStringLiteral("AclAttach"));
    AclAttach->setEnabled(false);
    connect(AclAttach, &QAction::triggered, this, &TForm_Main_AttachFile::AclAttachExecute);
    AclExit = new QAction(QStringLiteral("خروج"), this);
    AclExit->setShortcut(Qt::Key_Escape);
    connect(AclExit, &QAction::triggered, this, &QDialog::close);
    addAction(AclExit);

    auto *toolBar = new QToolBar(this);
    toolBar->addActions({AclAttach, AclExit});
    auto *box = new QWidget;
    vGrid = new QGridLayout(box);
    vGrid->setAlignment(Qt::AlignTop);
    const QStringList headings = {QStringLiteral("نوع فايل"), QStringLiteral("نام فايل"),
                                  QStringLiteral("ويرايش"), QStringLiteral("حذف")};
    for (int c = 0; c < headings.size(); ++c)
        vGrid->addWidget(new QLabel(headings[c]), 0, c);
    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setWidget(box);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addWidget(scroll);
    resize(360, 300);
}

void TForm_Main_AttachFile::pManagerForm(const QString &vSchema, const QString &vTable, const QString &vField,
                                         int vRecNo, int tag)
{
    if (!fKnownTable(vSchema, vTable, vField)) {
        pMsgError(NotAllowed);
        return;
    }
    vSchemaName = vSchema;
    vKeyTable = vTable;
    vTableName = fQuotedIdent(vSchema + u'.' + vTable).toLower();
    vFieldName = fQuotedIdent(vField).toLower();
    vRefRecNo = vRecNo;
    vTag = tag;
    AclAttach->setEnabled(vAccessEdit);
    try {
        QSqlQuery q = fOpenQuery(
            QStringLiteral("SELECT RecNo, Suffix, FileName FROM %1 WHERE Company = ? AND %2 = ?%3 "
                           "ORDER BY RecNo")
                .arg(vTableName, vFieldName, vTag ? QStringLiteral(" AND Tag = %1").arg(vTag) : QString()),
            {Session.CompanyCode, vRefRecNo}, attachLog());
        while (q.next()) {
            const int line = fLineNo();
            if (line > Attachment::MaxFiles) break;
            vLines[line - 1].recNo = q.value(0).toInt();
            pShowLine(line, q.value(1).toString(), q.value(2).toString());
        }
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
}

int TForm_Main_AttachFile::fLineNo() const
{
    for (int i = 0; i < Attachment::MaxFiles; ++i)
        if (vLines[i].recNo == 0) return i + 1;
    return Attachment::MaxFiles + 1;
}

void TForm_Main_AttachFile::AclAttachExecute()
{
    const int line = fLineNo();
    if (line > Attachment::MaxFiles) {
        pMsgError(QStringLiteral("حداکثر تعداد فایلهای ضمیمه ") + QStringLiteral("10") +
                  QStringLiteral(" فایل می باشد."));
        return;
    }
    const QString path = fChooseFile();
    if (!path.isEmpty()) pStoreFile(line, path);
}

QString TForm_Main_AttachFile::fChooseFile()
{
    return fOpenFileDialog(
        this, QStringLiteral("انتخاب فايل ضميمه"),
        FileFilter::fEntry(QStringLiteral("فايل هاي ضميمه"),
                           QStringLiteral("*.") + AllowedSuffixes.join(QStringLiteral(" *."))));
}

bool TForm_Main_AttachFile::pStoreFile(int line, const QString &path)
{
    if (!vAccessEdit || vTableName.isEmpty() || line < 1 || line > Attachment::MaxFiles) return false;
    const QFileInfo info(path);
    if (!info.isFile()) {
        pMsgError(QStringLiteral("امکان الحاق فایل انتخابی وجود ندارد") + u'\n' +
                  QStringLiteral("لطفا دقت نمایید که پوشه های حاوی فایل  دارای کاراکترهای فارسی نباشد"));
        return false;
    }
    // The extension is the text after the last point; the name is what stands before it.
    const QString suffix = info.fileName().contains(u'.') ? info.fileName().section(u'.', -1) : QString();
    const QString name = info.fileName().section(u'.', 0, -2);
    if (info.size() > Attachment::MaxFileSize || !Attachment::fValidName(name, suffix)) {
        pMsgError(NotAllowed);
        return false;
    }
    pScreenCursor(Qt::WaitCursor);
    QFile file(path);
    QString error;
    int recNo = 0;
    if (!file.open(QIODevice::ReadOnly)) {
        error = file.errorString();
    } else {
        const QByteArray bytes = file.readAll();
        const int replaced = vLines[line - 1].recNo;
        // The key comes from the shared counter, taken before the transaction, so two users never share
        // one; the new row and the removal of a replaced one (which so gets a new number) are one piece.
        const QString insert =
            QStringLiteral("INSERT INTO %1 (RecNo, Company, %2, Suffix, FileName, FileStock%3) "
                           "VALUES (?, ?, ?, ?, ?, ?%4)")
                .arg(vTableName, vFieldName, vTag ? QStringLiteral(", Tag") : QString(),
                     vTag ? QStringLiteral(", %1").arg(vTag) : QString());
        QSqlDatabase db = attachLog();
        try {
            recNo = fTakeKeys(db, Session.CompanyCode, vSchemaName, vKeyTable);
            TransactionScope work(db);
            fOpenQuery(insert, {recNo, Session.CompanyCode, vRefRecNo, suffix, name, bytes}, db);
            if (replaced)
                fOpenQuery(QStringLiteral("DELETE FROM %1 WHERE Company = ? AND RecNo = ?").arg(vTableName),
                           {Session.CompanyCode, replaced}, db);
            work.commit();
        } catch (const SqlError &e) {
            error = e.text;
        }
    }
    pScreenCursor(Qt::ArrowCursor);
    if (!error.isEmpty()) {
        pMsgError(NotAllowed);
        pMsgError(error);
        return false;
    }
    vLines[line - 1].recNo = recNo;
    pShowLine(line, suffix, name);
    pLog(QStringLiteral("تغییر"));
    return true;
}

void TForm_Main_AttachFile::pOpenFile(int line)
{
    const int recNo = vLines[line - 1].recNo;
    if (!recNo) return;
    pScreenCursor(Qt::WaitCursor);
    try {
        QSqlQuery q =
            fOpenQuery(QStringLiteral("SELECT Suffix, FileName, FileStock FROM %1 WHERE Company = ? AND "
                                      "RecNo = ?")
                           .arg(vTableName),
                       {Session.CompanyCode, recNo}, attachLog());
        if (q.next()) {
            // The stored name and extension are outside input: checked again before anything is written.
            const QString path = Attachment::fTempFilePath(q.value(1).toString(), q.value(0).toString());
            QFile file(path);
            if (path.isEmpty() || !file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
                file.write(q.value(2).toByteArray()) < 0) {
                pScreenCursor(Qt::ArrowCursor);
                pMsgError(NotAllowed);
                return;
            }
            file.close();
            opener()(QUrl::fromLocalFile(path));
        }
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
    pScreenCursor(Qt::ArrowCursor);
}

void TForm_Main_AttachFile::pDeleteFile(int line)
{
    const int recNo = vLines[line - 1].recNo;
    if (!vAccessEdit || !recNo) return;
    try {
        fOpenQuery(QStringLiteral("DELETE FROM %1 WHERE Company = ? AND RecNo = ?").arg(vTableName),
                   {Session.CompanyCode, recNo}, attachLog());
    } catch (const SqlError &e) {
        pMsgSqlError(e);
        return;
    }
    pLog(QStringLiteral("حذف"));
    pClearLine(line);
}

void TForm_Main_AttachFile::pShowLine(int line, const QString &suffix, const QString &fileName)
{
    Line &l = vLines[line - 1];
    if (!l.suffix) {
        l.suffix = new QLabel;
        l.suffix->setObjectName(QStringLiteral("Label_Suffix%1").arg(line));
        l.name = new QToolButton;
        l.name->setObjectName(QStringLiteral("Label_FileName%1").arg(line));
        l.name->setAutoRaise(true);
        l.name->setStyleSheet(QStringLiteral("color: blue; text-decoration: underline;"));
        l.name->setCursor(Qt::PointingHandCursor);
        l.name->setToolTip(QStringLiteral("نمایش فایل"));
        connect(l.name, &QToolButton::clicked, this, [this, line] { pOpenFile(line); });
        vGrid->addWidget(l.suffix, line, 0);
        vGrid->addWidget(l.name, line, 1);
    }
    l.suffix->setText(suffix);
    l.name->setText(fileName);
    if (vAccessEdit && !l.edit) {
        l.edit = new QToolButton;
        l.edit->setObjectName(QStringLiteral("Image_Edit%1").arg(line));
        l.edit->setText(QStringLiteral("ويرايش"));
        l.edit->setToolTip(QStringLiteral("ويرايش فايل"));
        connect(l.edit, &QToolButton::clicked, this, [this, line] {
            const QString path = fChooseFile();
            if (!path.isEmpty()) pStoreFile(line, path);
        });
        l.remove = new QToolButton;
        l.remove->setObjectName(QStringLiteral("Image_Delete%1").arg(line));
        l.remove->setText(QStringLiteral("حذف"));
        l.remove->setToolTip(QStringLiteral("حذف فايل"));
        connect(l.remove, &QToolButton::clicked, this, [this, line] { pDeleteFile(line); });
        vGrid->addWidget(l.edit, line, 2);
        vGrid->addWidget(l.remove, line, 3);
    }
}

void TForm_Main_AttachFile::pClearLine(int line)
{
    Line &l = vLines[line - 1];
    for (QWidget *w : {static_cast<QWidget *>(l.suffix), static_cast<QWidget *>(l.name),
                       static_cast<QWidget *>(l.edit), static_cast<QWidget *>(l.remove)})
        delete w;
    l = Line{};
}

void TForm_Main_AttachFile::pLog(const QString &action)
{
    const QString schema = vSchemaName.toLower();
    const QString owner = schema == QLatin1String("clr")   ? QStringLiteral("اسناد انبار")
                          : schema == QLatin1String("acc") ? QStringLiteral("اسناد حسابداری")
                          : schema == QLatin1String("exr") ? QStringLiteral("اسناد خزانه داری")
                          : schema == QLatin1String("sal") ? QStringLiteral("اسناد فروش")
                                                           : QString();
    pControlUsers(this, TOperationType::OpAttachFile, 0, QString(), QString(),
                  action + u' ' + owner + QStringLiteral(" شماره ردیف:") + QString::number(vRefRecNo));
}
