#pragma once

// The goods related to a service purchase document ("محصولات مرتبط"): the shown document's list with each
// item, quantity and unit; a row added, changed or deleted through the server's functions (the documents'
// edit right, the issuer's group right; the unit the item's own); printed over "Rep_Buy_DetailBuy".
// Opened by the document window's «کالاهای مرتبط» on a stored document.

#include <QDialog>

class DataSet;
class QPushButton;
class TMyDBGrid;
class TMyEdit;
class TForm_Buy_BuyDocuments;

class TForm_Buy_DetailBuy : public QDialog
{
    Q_OBJECT

public:
    explicit TForm_Buy_DetailBuy(int document, QWidget *parent = nullptr);

    void AclNewExecute();
    void AclEditExecute();
    void AclDeleteExecute();
    // False (told) when the quantity is missing or the server refused.
    bool AclOkExecute();
    void AclUndoExecute();
    // The item chosen in the goods picker, with its unit.
    void pSelectObject();
    void pChooseObject(int recNo);
    // Print (1), preview (2) or design (3) of the list over its template; right 31 first.
    void pPrint(int mode);

    static constexpr const char *PrintTemplate = "Rep_Buy_DetailBuy";

    DataSet *ADO_DetailBuy = nullptr;
    TMyDBGrid *MyDBGrid_DetailBuy = nullptr;
    TMyEdit *MyEdit_NameObject = nullptr;
    TMyEdit *MyEdit_Value = nullptr;
    TMyEdit *MyEdit_NameScruple = nullptr;
    QPushButton *AclNew = nullptr;
    QPushButton *AclEdit = nullptr;
    QPushButton *AclDelete = nullptr;
    QPushButton *AclOk = nullptr;
    QPushButton *AclUndo = nullptr;
    QPushButton *AclPrint = nullptr;
    QPushButton *AclPreview = nullptr;
    QPushButton *AclDesign = nullptr;
    QPushButton *BitBtn_Object = nullptr;

private:
    void pOpen(const QVariant &locate = {});
    void pShowRow();
    void pBrowse(bool browse);

    int vDocument = 0;
    int vDRecNo = 0;
    QVariant vVersion; // the shown row's, read with it: its save sends it back
    QVariant vObject;
    bool vEditing = false;
};

// The document window's «کالاهای مرتبط» (the hooks "TForm_Buy_BuyDocuments.pAttachCompanions" and
// ".pManageCompanions").
void pAddBuyDetailBuyAction(TForm_Buy_BuyDocuments *window);
void pManageBuyDetailBuyAction(TForm_Buy_BuyDocuments *window);
