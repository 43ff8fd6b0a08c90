#pragma once

// The voucher picker of the article editor: the fiscal year's vouchers of the users whose vouchers the user
// may see, the lines of the chosen one, and their copy into the articles being edited.

#include "forms/FormBase.h"

class DataSet;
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
    QAction *AclCopyDocument;
    QAction *AclPrint;
    QAction *AclExportTo;
    QAction *AclSelectAll;
    QAction *AclSelectToEnd;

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

private:
    void pReadLines();

    TForm_Exr_Accounting *vEditor;
};
