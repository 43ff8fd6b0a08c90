#include "forms/Unit_Main_ReportingService.h"

#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/DataSet.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_DataSetHelpers.h"
#include "data/Unit_Localize.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"

#include <QCollator>
#include <QDesktopServices>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>
#include <QTreeWidget>
#include <QUrlQuery>
#include <algorithm>

namespace {
const QString Table = QStringLiteral("[dbo].[Tbl_Main_ReportingService]");
const QString NotDeletable = QStringLiteral("این رکورد قابل حذف نمیباشد .");

struct ReportServer
{
    QString computer = QStringLiteral("localhost");
    QString folder = QStringLiteral("report");
    int port = 80;
};

// The report server of the company's system settings.
ReportServer fReportServer()
{
    ReportServer server;
    try {
        QSqlQuery query = fOpenQuery(QStringLiteral("SELECT MainComputerName, MainRSName, MainPortNumber "
                                                    "FROM Main.Tbl_SystemManager WHERE Company = ?"),
                                     {Session.CompanyCode});
        if (query.next()) {
            if (!query.value(0).toString().trimmed().isEmpty())
                server.computer = query.value(0).toString().trimmed();
            if (!query.value(1).isNull()) server.folder = query.value(1).toString().trimmed();
            if (query.value(2).toInt() > 0) server.port = query.value(2).toInt();
        }
    } catch (const SqlError &) {
        // The settings' defaults stand in for a row that cannot be read.
    }
    return server;
}

QUrl fServerUrl(const ReportServer &server, const QString &path)
{
    QUrl url;
    url.setScheme(server.port == 443 ? QStringLiteral("https") : QStringLiteral("http"));
    url.setHost(server.computer);
    url.setPort(server.port);
    url.setPath(path);
    return url;
}
} // namespace

std::function<bool(const QUrl &)> TForm_Main_ReportingService::fOpenUrl = [](const QUrl &url) {
    return QDesktopServices::openUrl(url);
};
std::function<bool(const QString &)> TForm_Main_ReportingService::fStartProgram = [](const QString &program) {
    return QProcess::startDetached(program, {});
};

TForm_Main_ReportingService::TForm_Main_ReportingService(QWidget *owner) : TFormBase(owner)
{
    setObjectName(QStringLiteral("Form_Main_ReportingService"));
    setWindowTitle(QStringLiteral("ابزار گزارشگیری"));
    setLayoutDirection(Qt::RightToLeft);
    setWindowState(Qt::WindowMaximized);
    vKeyTable = QStringLiteral("Tbl_Main_ReportingService");

    ADO_ReportingService = new DataSet(this);

    AclPowerBI = fAction(QStringLiteral("AclPowerBI"), QStringLiteral("POWER BI"), {},
                         &TForm_Main_ReportingService::AclPowerBIExecute);
    AclExpandAll = fAction(QStringLiteral("AclExpandAll"), QStringLiteral("باز کردن تمام موقعيت ها"), {},
                           &TForm_Main_ReportingService::AclExpandAllExecute);
    AclCollapseAll = fAction(QStringLiteral("AclCollapseAll"), QStringLiteral("بستن تمام موقعيت ها"), {},
                             &TForm_Main_ReportingService::AclCollapseAllExecute);
    Acl_EditReport = fAction(QStringLiteral("Acl_EditReport"), QStringLiteral("ویرایش گزارش"), {},
                             &TForm_Main_ReportingService::Acl_EditReportExecute);
    AclExpand = fAction(QStringLiteral("AclExpand"), QStringLiteral("باز کردن تمام موقعيت ها"),
                        Qt::CTRL | Qt::Key_E, &TForm_Main_ReportingService::AclExpandExecute);
    AclCollapse = fAction(QStringLiteral("AclCollapse"), QStringLiteral("بستن تمام موقعيت ها"),
                          Qt::CTRL | Qt::Key_D, &TForm_Main_ReportingService::AclCollapseExecute);
    AclFind = fAction(QStringLiteral("AclFind"), QStringLiteral("جستجو"), {},
                      &TForm_Main_ReportingService::AclFindExecute);
    AclNextFind = fAction(QStringLiteral("AclNextFind"), QStringLiteral("بعدي"), {},
                          &TForm_Main_ReportingService::AclNextFindExecute);
    AclBackFind = fAction(QStringLiteral("AclBackFind"), QStringLiteral("قبلي"), {},
                          &TForm_Main_ReportingService::AclBackFindExecute);
    Acl_GotoReport = fAction(QStringLiteral("Acl_GotoReport"), {}, {},
                             &TForm_Main_ReportingService::Acl_GotoReportExecute);
    AclCreateReport = fAction(QStringLiteral("AclCreateReport"), QStringLiteral("ساخت گزارش جدید"), {},
                              &TForm_Main_ReportingService::AclCreateReportExecute);
    AclPrintPreview = fAction(QStringLiteral("AclPrintPreview"), QStringLiteral("پيش نمايش"),
                              Qt::CTRL | Qt::Key_P, &TForm_Main_ReportingService::AclPrintPreviewExecute);
    AclNew->setToolTip(QStringLiteral("افزودن شاخه يا زير شاخه جديد"));
    AclEdit->setToolTip(QStringLiteral("ويرايش اطلاعات شاخه فعال"));
    AclDelete->setToolTip(QStringLiteral("حذف شاخه فعال"));
    AclOk->setToolTip(QStringLiteral("درج گزارش موجود"));
    AclUndo->setToolTip(QStringLiteral("لغو"));
    AclCollapseAll->setEnabled(false);

    auto *bar = new QToolBar(this);
    bar->addActions({AclNew, AclEdit, AclDelete, Acl_EditReport, AclCollapseAll, AclExpandAll, AclPowerBI});
    bar->addSeparator();
    bar->addAction(AclExit);

    // The tree and its search row.
    Panel_Tree = new QWidget(this);
    Panel_Tree->setMinimumWidth(250);
    Panel_Tree->resize(314, Panel_Tree->height());
    TreeView_ReportingService = new QTreeWidget(Panel_Tree);
    TreeView_ReportingService->setHeaderHidden(true);
    TreeView_ReportingService->setLayoutDirection(Qt::RightToLeft);
    TreeView_ReportingService->setSelectionBehavior(QAbstractItemView::SelectRows);
    TreeView_ReportingService->setMouseTracking(true);
    MyEdit_Search = new TMyEdit(Panel_Tree);
    MyEdit_Search->setMaxLength(50);
    auto *searchRow = new QHBoxLayout;
    searchRow->addWidget(new QLabel(QStringLiteral("جستجو :"), Panel_Tree));
    searchRow->addWidget(MyEdit_Search, 1);
    auto *searchBar = new QToolBar(Panel_Tree);
    searchBar->addActions({AclFind, AclBackFind, AclNextFind});
    searchRow->addWidget(searchBar);
    auto *treeLayout = new QVBoxLayout(Panel_Tree);
    treeLayout->setContentsMargins(0, 0, 0, 0);
    treeLayout->addWidget(TreeView_ReportingService, 1);
    treeLayout->addLayout(searchRow);

    // The entry panel, shown while an entry is typed.
    Panel_Info = new QWidget(this);
    Panel_Info->setFixedSize(536, 156);
    Label_Name = new QLabel(QStringLiteral("عنوان گزارش:"), Panel_Info);
    MyEdit_Name = new TMyEdit(Panel_Info);
    MyEdit_Name->SetEnterLanguage(TLanguage::FA);
    MyEdit_Location = new TMyEdit(Panel_Info);
    MyEdit_URL = new TMyEdit(Panel_Info);
    MyEdit_URL->setLayoutDirection(Qt::LeftToRight);
    auto *star = new QLabel(QStringLiteral("*"), Panel_Info);
    star->setStyleSheet(QStringLiteral("color: red"));
    auto *info = new QGridLayout(Panel_Info);
    info->addWidget(Label_Name, 0, 0);
    info->addWidget(MyEdit_Name, 0, 1);
    info->addWidget(star, 0, 2);
    info->addWidget(new QLabel(QStringLiteral("مسیر فایل:"), Panel_Info), 1, 0);
    info->addWidget(MyEdit_Location, 1, 1);
    info->addWidget(new QLabel(QStringLiteral("آدرس اینترنتی:"), Panel_Info), 2, 0);
    info->addWidget(MyEdit_URL, 2, 1);
    auto *confirm = new QToolBar(Panel_Info);
    confirm->addActions({AclOk, AclCreateReport, AclUndo});
    info->addWidget(confirm, 3, 1);

    auto *status = new QStatusBar(this);
    status->showMessage(QStringLiteral("برای نمایش گزارش بر روی گزینه مورد نظر دابل کلیک نمایید."));

    auto *side = new QWidget(this);
    auto *sideLayout = new QVBoxLayout(side);
    sideLayout->setContentsMargins(0, 0, 0, 0);
    sideLayout->addWidget(Panel_Info, 0, Qt::AlignTop | Qt::AlignRight);
    sideLayout->addStretch();
    auto *splitter = new QSplitter(this);
    splitter->addWidget(Panel_Tree);
    splitter->addWidget(side);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(bar);
    layout->addWidget(splitter, 1);
    layout->addWidget(status);

    addBrowseControls({Panel_Tree});
    addEditControls({MyEdit_Name, MyEdit_Location, MyEdit_URL});
    connect(MyEdit_Search, &QLineEdit::textChanged, this,
            [this] { AclFind->setEnabled(!MyEdit_Search->text().trimmed().isEmpty()); });
    connect(TreeView_ReportingService, &QTreeWidget::currentItemChanged, this,
            &TForm_Main_ReportingService::pTreeCurrentChanged);
    connect(TreeView_ReportingService, &QTreeWidget::itemDoubleClicked, Acl_GotoReport, &QAction::trigger);
    setDataSet(ADO_ReportingService);
    pBrowse();
}

TForm_Main_ReportingService::~TForm_Main_ReportingService() = default;

QAction *TForm_Main_ReportingService::fAction(const QString &name, const QString &hint,
                                              const QKeySequence &key,
                                              void (TForm_Main_ReportingService::*execute)())
{
    auto *action = new QAction(hint, this);
    action->setObjectName(name);
    action->setToolTip(hint);
    action->setShortcut(key);
    addAction(action);
    connect(action, &QAction::triggered, this, [this, execute] {
        try {
            (this->*execute)();
        } catch (const SqlError &e) {
            pMsgSqlError(e);
        } catch (const ActionAborted &) {
        }
    });
    return action;
}

void TForm_Main_ReportingService::AclPrintPreviewExecute()
{
    if (ADO_ReportingService->isEmpty()) return;
    QStringList nodes;
    pFillPrintTree(*TreeView_ReportingService, nodes);
    // The lines travel as one JSON array, so no text of a node reaches the statement itself.
    DataSet printTree;
    printTree.setSql(QStringLiteral("SELECT Node FROM json_array_elements_text(?::json) WITH ORDINALITY AS "
                                    "t(Node, Line) ORDER BY Line"),
                     {QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(nodes)).toJson())});
    printTree.open();
    Registry::fCallHook(
        QStringLiteral("pReportPreviewCDS"),
        {QStringLiteral("Rep_Main_Geography"), QVariant::fromValue<const DataSet *>(&printTree)});
}

void TForm_Main_ReportingService::showEvent(QShowEvent *event)
{
    TFormBase::showEvent(event);
    if (event->spontaneous()) return;
    try {
        pOpenCatalogue();
    } catch (const SqlError &) {
        // An unreadable catalogue leaves the tree empty; the window stays usable.
    }
    pBrowse();
    pLocalizeForm(this);
}

void TForm_Main_ReportingService::pOpenCatalogue()
{
    QString sql = QStringLiteral("SELECT *, 46 AS Icon FROM Tbl_Main_ReportingService WHERE Company = ?");
    QVariantList values{Session.CompanyCode};
    if (vSystemCode != 0) {
        sql += QLatin1String(" AND SystemCode IN (0, ?)");
        values << vSystemCode;
    }
    ADO_ReportingService->setSql(sql + QLatin1String(" ORDER BY RecNo"), values);
    ADO_ReportingService->open();
    pFillTree();
}

// The entries under "0" as a tree, each level in Persian alphabet order. An entry whose parent is not
// listed cannot be reached, as in any tree grown from its top.
void TForm_Main_ReportingService::pFillTree()
{
    const QSignalBlocker block(TreeView_ReportingService);
    TreeView_ReportingService->clear();
    vNodes.clear();
    QHash<int, QList<int>> children;
    QHash<int, QString> subjects;
    for (int row = 0; row < ADO_ReportingService->recordCount(); ++row) {
        const int recNo = ADO_ReportingService->valueAt(row, QStringLiteral("RecNo")).toInt();
        children[ADO_ReportingService->valueAt(row, QStringLiteral("Parent")).toInt()] << recNo;
        subjects[recNo] = ADO_ReportingService->valueAt(row, QStringLiteral("Subject")).toString();
    }
    QCollator collator{QLocale(QLocale::Persian)};
    std::function<void(int, QTreeWidgetItem *)> grow = [&](int parent, QTreeWidgetItem *parentNode) {
        QList<int> list = children.value(parent);
        std::stable_sort(list.begin(), list.end(),
                         [&](int a, int b) { return collator.compare(subjects[a], subjects[b]) < 0; });
        for (int recNo : list) {
            if (vNodes.contains(recNo)) continue;
            auto *node =
                parentNode ? new QTreeWidgetItem(parentNode) : new QTreeWidgetItem(TreeView_ReportingService);
            node->setText(0, subjects[recNo]);
            node->setData(0, Qt::UserRole, recNo);
            vNodes.insert(recNo, node);
            grow(recNo, node);
        }
    };
    grow(0, nullptr);
    pSelectNode(fCurrentRecNo());
}

QTreeWidgetItem *TForm_Main_ReportingService::fNode(int recNo) const
{
    return vNodes.value(recNo);
}

void TForm_Main_ReportingService::pSelectNode(int recNo)
{
    if (QTreeWidgetItem *node = fNode(recNo)) TreeView_ReportingService->setCurrentItem(node);
}

void TForm_Main_ReportingService::pTreeCurrentChanged()
{
    const QTreeWidgetItem *node = TreeView_ReportingService->currentItem();
    if (node) ADO_ReportingService->locate({QStringLiteral("RecNo")}, {node->data(0, Qt::UserRole)});
}

int TForm_Main_ReportingService::fCurrentRecNo() const
{
    return ADO_ReportingService->value(QStringLiteral("RecNo")).toInt();
}

void TForm_Main_ReportingService::pBrowse()
{
    AclSearchExecute();
    Panel_Info->hide();
    AclNextFind->setEnabled(false);
    AclBackFind->setEnabled(false);
    AclFind->setEnabled(!MyEdit_Search->text().trimmed().isEmpty());
    fSetFocus(TreeView_ReportingService);
}

void TForm_Main_ReportingService::pEnterEntry(const QString &caption)
{
    Label_Name->setText(caption);
    Panel_Info->show();
    fSetFocus(MyEdit_Name);
}

void TForm_Main_ReportingService::AclFetchExecute()
{
    MyEdit_Name->setText(ADO_ReportingService->asString(QStringLiteral("Subject")));
    MyEdit_URL->setText(ADO_ReportingService->asString(QStringLiteral("URL")));
    MyEdit_Location->setText(ADO_ReportingService->asString(QStringLiteral("FileLocation")));
}

void TForm_Main_ReportingService::AclClearExecute()
{
    for (TMyEdit *edit : {MyEdit_Name, MyEdit_Location, MyEdit_URL})
        edit->clear();
}

void TForm_Main_ReportingService::AclNewExecute()
{
    if (fAccessDenied(QStringLiteral("ايجاد"), 602, 0, true)) return;
    TFormBase::AclNewExecute();
    AclCreateReport->setVisible(false);
    pEnterEntry(QStringLiteral("عنوان گزارش:"));
}

void TForm_Main_ReportingService::AclEditExecute()
{
    if (ADO_ReportingService->isEmpty()) return;
    if (fAccessDenied(QStringLiteral("ويرايش"), 603, fCurrentRecNo(), true, Table)) return;
    AclFetchExecute();
    TFormBase::AclEditExecute();
    pEnterEntry(QStringLiteral("عنوان گزاش:"));
}

bool TForm_Main_ReportingService::CheckValue()
{
    return !MyEdit_Name->text().trimmed().isEmpty();
}

bool TForm_Main_ReportingService::fErrorInsert()
{
    if (CheckValue()) return false;
    pMsgEnter(QStringLiteral("عنوان گزارش"));
    fSetFocus(MyEdit_Name);
    return true;
}

void TForm_Main_ReportingService::AclOkExecute()
{
    pConfirm(false);
}

void TForm_Main_ReportingService::AclCreateReportExecute()
{
    pConfirm(true);
}

void TForm_Main_ReportingService::pConfirm(bool withLocation)
{
    if (!fEditing() || fErrorInsert()) return;
    vWithLocation = withLocation;
    if (vNew) {
        // Rows written outside the window must not collide with the new key.
        pManageDuplicatePK(vKeySchema, vKeyTable);
        vNewKey = fGeneratePK(vKeySchema, vKeyTable);
    }
    const int saved = vNew ? vNewKey : fCurrentRecNo();
    if (!fInTransaction([this] { pSave(); })) return;
    pBalloonStatus(1);
    pReOpenDataSet(*ADO_ReportingService, {});
    pFillTree();
    ADO_ReportingService->locate({QStringLiteral("RecNo")}, {saved});
    pSelectNode(saved);
    pBrowse();
}

// A new entry goes under the current one and takes its system code; the parent is locked, so that a
// delete of it waits for this entry and then refuses, instead of leaving it without a parent.
void TForm_Main_ReportingService::pSave()
{
    const QString subject = MyEdit_Name->text().trimmed();
    const QString url = MyEdit_URL->text().trimmed();
    if (vNew) {
        int parent = 0;
        int systemCode = vSystemCode;
        if (!ADO_ReportingService->isEmpty()) {
            QSqlQuery lock = fOpenQuery(QStringLiteral("SELECT SystemCode FROM Tbl_Main_ReportingService "
                                                       "WHERE RecNo = ? AND Company = ? FOR UPDATE"),
                                        {fCurrentRecNo(), Session.CompanyCode});
            if (!lock.next()) throw SqlError(QStringLiteral("The parent entry no longer exists"));
            parent = fCurrentRecNo();
            systemCode = lock.value(0).toInt();
        }
        pExecSQL(
            QStringLiteral("INSERT INTO Tbl_Main_ReportingService (RecNo, Company, Subject, Parent, URL, "
                           "FileLocation, NoDelete, SystemCode) VALUES (?, ?, ?, ?, ?, ?, NULL, ?)"),
            {vNewKey, Session.CompanyCode, subject, parent, url,
             vWithLocation ? MyEdit_Location->text().trimmed() : QVariant(QMetaType(QMetaType::QString)),
             systemCode});
        return;
    }
    QString sql = QStringLiteral("UPDATE Tbl_Main_ReportingService SET Company = ?, URL = ?, Subject = ?");
    QVariantList values{Session.CompanyCode, url, subject};
    if (vWithLocation) {
        sql += QLatin1String(", FileLocation = ?");
        values << MyEdit_Location->text().trimmed();
    }
    const QSqlDatabase db = fDatabaseFor({});
    QSqlQuery query(db);
    if (!fRunStatement(query, db, sql + QLatin1String(" WHERE RecNo = ? AND Company = ?"),
                       values << fCurrentRecNo() << Session.CompanyCode))
        throw SqlError(fLastSqlError());
    if (query.numRowsAffected() != 1) throw SqlError(QStringLiteral("The entry no longer exists"));
}

// A folder with entries under it is kept: deleting it alone would leave them unreachable.
void TForm_Main_ReportingService::AclDeleteExecute()
{
    if (ADO_ReportingService->isEmpty()) return;
    if (ADO_ReportingService->value(QStringLiteral("NoDelete")).toInt() == 1) {
        pMsgError(NotDeletable);
        return;
    }
    if (fAccessDenied(QStringLiteral("حذف"), 604,
                      ADO_ReportingService->value(QStringLiteral("Parent")).toInt(), true, Table))
        return;
    if (fMsgDelete() != mrYes) return;
    const QSqlDatabase db = fDatabaseFor({});
    QSqlQuery query(db);
    const bool ok = fRunStatement(
        query, db,
        QStringLiteral(
            "DELETE FROM Tbl_Main_ReportingService t WHERE RecNo = ? AND Company = ? "
            "AND COALESCE(NoDelete, 0) = 0 AND NOT EXISTS (SELECT 1 FROM Tbl_Main_ReportingService c "
            "WHERE c.Company = t.Company AND c.Parent = t.RecNo)"),
        {fCurrentRecNo(), Session.CompanyCode});
    if (!ok || query.numRowsAffected() != 1) {
        pMsgError(NotDeletable);
        return;
    }
    pReOpenDataSet(*ADO_ReportingService, QStringLiteral("@RecNo"));
    pFillTree();
    pBrowse();
}

void TForm_Main_ReportingService::AclUndoExecute()
{
    pBrowse();
}

QUrl TForm_Main_ReportingService::fReportUrl(const QString &entryPath)
{
    if (entryPath.trimmed().isEmpty()) return {};
    const ReportServer server = fReportServer();
    QUrl url =
        fServerUrl(server, QLatin1Char('/') + server.folder + QLatin1String("/Pages/ReportViewer.aspx"));
    // The path is one item of the query: its own "&", "=" and "#" are encoded, so that a stored path can
    // never add or replace a parameter.
    QUrlQuery query;
    QString path = entryPath.trimmed();
    if (!path.startsWith(QLatin1Char('/'))) path.prepend(QLatin1Char('/'));
    query.addQueryItem(path, QString());
    query.addQueryItem(QStringLiteral("userID"), QString::number(Session.UserCode));
    query.addQueryItem(QStringLiteral("ServerName"), Session.MainServerName);
    query.addQueryItem(QStringLiteral("DatabaseName"), Session.MainDatabaseName);
    query.addQueryItem(QStringLiteral("company"), QString::number(Session.CompanyCode));
    url.setQuery(query);
    return url;
}

QUrl TForm_Main_ReportingService::fPortalUrl()
{
    return fServerUrl(fReportServer(), QStringLiteral("/Reports/powerbi/"));
}

void TForm_Main_ReportingService::Acl_GotoReportExecute()
{
    if (ADO_ReportingService->isEmpty()) return;
    QSqlQuery query = fOpenQuery(
        QStringLiteral("SELECT URL FROM Tbl_Main_ReportingService WHERE RecNo = ? AND Company = ?"),
        {fCurrentRecNo(), Session.CompanyCode});
    const QUrl url = query.next() ? fReportUrl(query.value(0).toString()) : QUrl();
    if (url.isValid()) fOpenUrl(url);
}

void TForm_Main_ReportingService::AclPowerBIExecute()
{
    fOpenUrl(fPortalUrl());
}

void TForm_Main_ReportingService::Acl_EditReportExecute()
{
    if (!fStartProgram(QStringLiteral("C:\\Program Files\\Microsoft Power BI Desktop\\bin\\PBIDesktop.exe")))
        fStartProgram(
            QStringLiteral("C:\\Program Files (x86)\\Microsoft Power BI Desktop\\bin\\PBIDesktop.exe"));
}

// The title is matched on the server as a value, without letter case, as a plain part of the text.
void TForm_Main_ReportingService::AclFindExecute()
{
    const QString text = MyEdit_Search->text().trimmed();
    vMatches.clear();
    vMatch = -1;
    AclNextFind->setEnabled(!text.isEmpty());
    AclBackFind->setEnabled(!text.isEmpty());
    if (text.isEmpty()) return;
    QSqlQuery query =
        fOpenQuery(QStringLiteral("SELECT RecNo FROM Tbl_Main_ReportingService WHERE Company = ? "
                                  "AND strpos(lower(Subject), lower(?)) > 0 ORDER BY Subject, RecNo"),
                   {Session.CompanyCode, text});
    while (query.next())
        vMatches << query.value(0).toInt();
    if (vMatches.isEmpty()) return;
    vMatch = 0;
    pSelectNode(vMatches.first());
}

void TForm_Main_ReportingService::AclNextFindExecute()
{
    if (vMatches.isEmpty()) return;
    vMatch = (vMatch + 1) % vMatches.size();
    pSelectNode(vMatches.at(vMatch));
}

void TForm_Main_ReportingService::AclBackFindExecute()
{
    if (vMatches.isEmpty()) return;
    vMatch = (vMatch - 1 + vMatches.size()) % vMatches.size();
    pSelectNode(vMatches.at(vMatch));
}

void TForm_Main_ReportingService::AclExpandExecute()
{
    TreeView_ReportingService->expandAll();
}

void TForm_Main_ReportingService::AclCollapseExecute()
{
    TreeView_ReportingService->collapseAll();
}

void TForm_Main_ReportingService::AclExpandAllExecute()
{
    AclExpandExecute();
    AclCollapseAll->setEnabled(true);
    AclExpandAll->setEnabled(false);
}

void TForm_Main_ReportingService::AclCollapseAllExecute()
{
    AclCollapseExecute();
    AclExpandAll->setEnabled(true);
    AclCollapseAll->setEnabled(false);
}
