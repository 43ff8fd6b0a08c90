#pragma once

// The reporting tools window: per company a tree of report-server entries (folders, and reports named by
// their path on the report server), listed for one module or all, kept by users with rights 602 to 604.
// A report opens in the desktop's browser. The address carries no credential: the report server signs
// the user in itself and its data sources keep their own credentials, so the report parameters in the
// address are only choices that the server checks, never a proof of who asks.

#include "forms/FormBase.h"

#include <QHash>
#include <QUrl>
#include <functional>

class DataSet;
class QLabel;
class QTreeWidget;
class QTreeWidgetItem;
class TMyEdit;

class TForm_Main_ReportingService : public TFormBase
{
    Q_OBJECT
    // Set by the menu items of each module (fSetField).
    Q_PROPERTY(int vSystemCode MEMBER vSystemCode)

public:
    explicit TForm_Main_ReportingService(QWidget *owner = nullptr);
    ~TForm_Main_ReportingService() override;

    // How the window reaches the desktop (the browser, outside programs); tests put their own here.
    static std::function<bool(const QUrl &)> fOpenUrl;
    static std::function<bool(const QString &program)> fStartProgram;

    // 0 lists every entry of the company; a module's code its own entries and the shared ones (code 0).
    int vSystemCode = 0;

    // The address of a report entry on the company's report server; empty for a folder (no address).
    static QUrl fReportUrl(const QString &entryPath);
    // The home page of the Power BI web portal of the report server.
    static QUrl fPortalUrl();

    bool CheckValue();

    // Opens the current entry's report; a folder opens nothing.
    void Acl_GotoReportExecute();
    void AclPowerBIExecute();
    void Acl_EditReportExecute();
    // Confirms with the location field written too.
    void AclCreateReportExecute();
    void AclFindExecute();
    void AclNextFindExecute();
    void AclBackFindExecute();
    void AclExpandExecute();
    void AclCollapseExecute();
    void AclExpandAllExecute();
    void AclCollapseAllExecute();
    // The shown tree, indented by level, through the template "Rep_Main_Geography"; nothing when empty.
    void AclPrintPreviewExecute();

    DataSet *ADO_ReportingService;
    QTreeWidget *TreeView_ReportingService;
    QWidget *Panel_Tree;
    QWidget *Panel_Info;
    QLabel *Label_Name;
    TMyEdit *MyEdit_Name;
    TMyEdit *MyEdit_Location;
    TMyEdit *MyEdit_URL;
    TMyEdit *MyEdit_Search;
    QAction *Acl_GotoReport;
    QAction *AclCreateReport;
    QAction *AclFind;
    QAction *AclNextFind;
    QAction *AclBackFind;
    QAction *AclPowerBI;
    QAction *Acl_EditReport;
    QAction *AclExpand;
    QAction *AclCollapse;
    QAction *AclExpandAll;
    QAction *AclCollapseAll;
    QAction *AclPrintPreview;

    // The tree node of an entry; null when the entry is not in the tree.
    QTreeWidgetItem *fNode(int recNo) const;

protected:
    void showEvent(QShowEvent *event) override;
    void AclFetchExecute() override;
    void AclClearExecute() override;
    void AclNewExecute() override;
    void AclEditExecute() override;
    void AclDeleteExecute() override;
    void AclOkExecute() override;
    void AclUndoExecute() override;
    bool fErrorInsert() override;
    void pSave() override;

private:
    QAction *fAction(const QString &name, const QString &hint, const QKeySequence &key,
                     void (TForm_Main_ReportingService::*execute)());
    void pOpenCatalogue();
    void pFillTree();
    void pSelectNode(int recNo);
    void pTreeCurrentChanged();
    void pBrowse();
    void pEnterEntry(const QString &caption);
    void pConfirm(bool withLocation);
    int fCurrentRecNo() const;

    QHash<int, QTreeWidgetItem *> vNodes;
    QList<int> vMatches;
    int vMatch = -1;
    int vNewKey = 0;
    bool vWithLocation = false;
};
