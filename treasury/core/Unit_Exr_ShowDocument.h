#pragma once

// The voucher picker of the article editor: the fiscal year's vouchers of the users whose vouchers the user
// may see (page "ليست اسناد"), the chosen one's header and lines (page "صدور سند"), their copy into the
// articles being edited, and the account review.

#include "forms/FormBase.h"

class DataSet;
class QLabel;
class QCheckBox;
class QTabWidget;
class TForm_Exr_Accounting;
class TMyDBGrid;

class TForm_Exr_ShowDocument : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Exr_ShowDocument(TForm_Exr_Accounting *editor);
    ~TForm_Exr_ShowDocument() override;

    DataSet *ADO_Documents;
    DataSet *ADO_Lines;
    TMyDBGrid *MyDBGrid_Documents;
    TMyDBGrid *MyDBGrid_Lines;
    QTabWidget *PageControl;
    // The shown voucher's header, and the names of the current line's accounts below the lines.
    QLabel *Label_Header;
    QCheckBox *CheckBox_Selected;
    QLabel *Label_LineNames;
    QAction *AclCopyDocument;
    QAction *AclPrint;
    QAction *AclExportTo;
    QAction *AclSelectAll;
    QAction *AclSelectToEnd;
    QAction *AclAccountPerusal;
    // The standard moves (AclFirst to AclLast, "اولين سند" to "سند آخر") go through the vouchers; these through
    // the shown voucher's lines ("سطر اول" to "سطر آخر").
    QAction *AclDFirst;
    QAction *AclDBack;
    QAction *AclDNext;
    QAction *AclDLast;

    // The lists read again.
    void pRefresh();
    // The chosen voucher's lines appended to the editor's articles, only while it is editing them.
    void AclCopyDocumentExecute();
    // The shown voucher in the vouchers' print window.
    void AclPrintExecute();
    // The shown voucher's lines through the export window, titled "ريز اسناد".
    void AclExportToExecute();
    // The lines from the current one to the last chosen.
    void AclSelectToEndExecute();
    // The current voucher on the page "صدور سند".
    void pChooseVoucher();
    // The account review window (the accounting's "مرور حسابها", under its right).
    void AclAccountPerusalExecute();

private:
    void pReadLines();
    void pShowLineNames();

    TForm_Exr_Accounting *vEditor;
};
