#pragma once

// The accounts of a purchase document's rows ("معين گذاري اسناد"), for the purchase invoice and the service
// purchase alike: the rows of the document shown in its window with their item or service, rate and amount,
// counterpart, account, cost centre, project and description; an authorised user changes a row's account
// and description by hand, and asks for the automatic assignment by group. Both go through the server
// (the document's BuyMoeinCalls), which holds the right, the company's active accounts and the document's
// state for every writer, so what the window shows after a step is what is stored. The document window
// offers «معين گذاري سند»: on its list page the automatic assignment of the marked documents, on its
// document page this window, modally.

#include "common/Unit_Buy_DocumentMoeinData.h"
#include "data/DataSet.h"
#include "forms/FormBase.h"

#include <QList>
#include <QVariantMap>
#include <functional>

class QLabel;
class TBuy_DocumentWindow;
class TMyDBGrid;
class TMyEdit;

class TForm_Buy_DocumentMoein : public TFormBase
{
    Q_OBJECT

public:
    TForm_Buy_DocumentMoein(TBuy_DocumentWindow *owner, BuyMoeinCalls calls);

    // The owner's current document and its rows, browsing.
    void AclSearchExecute();
    // The right, the question, the automatic assignment, the rows again.
    void AclAutomaticExecute();
    // The account of the typed code on the current row (then on to the next row with advance); a code that
    // names none is refused.
    void pTypedMoein(const QString &code, bool advance = true);
    void AclSelectMoeinExecute();

    int vRecNo = 0;
    // The document's version, read before its rows: the save sends it back.
    QVariant vVersion;
    DataSet *ADO_Exportation;
    TMyDBGrid *MyDBGrid_Exportation;
    TMyEdit *MyEdit_CodeMoein;
    TMyEdit *MyEdit_Des;
    QLabel *Label_DocumentNo;
    QLabel *Label_DocumentDate;
    QLabel *Label_Formal;
    QLabel *Label_CostCenter;
    QLabel *Label_Project;
    QLabel *Label_State;
    QLabel *Label_NameGroup;
    QLabel *Label_NameTotal;
    QLabel *Label_NameMoein;
    QLabel *Label_NameFormal;
    QLabel *Label_NameCostCenter;
    QLabel *Label_NameProject;
    QAction *AclAutomatic;
    // The document window's first, previous, next and last document, shown there and here.
    QAction *AclFirst;
    QAction *AclBack;
    QAction *AclNext;
    QAction *AclLast;

protected:
    void showEvent(QShowEvent *event) override;
    void AclEditExecute() override;
    void AclOkExecute() override;
    void AclUndoExecute() override;

private:
    void pBrowse(bool browse);
    void pShowNames();
    void pSetMoein(int recNo, const QString &code);
    void pMoveDocument(int to);

    TBuy_DocumentWindow *vOwner;
    BuyMoeinCalls vCalls;
};

// The automatic assignment of the documents with the question; a refusal is told.
void pAssignDocumentMoein(const BuyMoeinCalls &calls, const QList<int> &recNos);
// The document window's «معين گذاري سند» run by the action: on the list page the automatic assignment of
// the marked documents (the current one when fewer than two are marked), on the document page the window
// made by makeWindow; enabled while a document is listed and none is edited.
void pAttachDocumentMoein(TBuy_DocumentWindow *window, QAction *action, BuyMoeinCalls calls,
                          std::function<TForm_Buy_DocumentMoein *(TBuy_DocumentWindow *)> makeWindow);
