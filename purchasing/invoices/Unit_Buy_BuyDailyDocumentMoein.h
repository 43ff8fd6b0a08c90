#pragma once

// The accounts of purchase invoice rows ("معين گذاري اسناد"): the rows of the invoice shown in the invoice
// window with their item, corrected rate and amount, counterpart, account, cost centre, project and
// description; an authorised user (right 2151) changes a row's account and description by hand, and asks
// for the automatic assignment by group. Both go through the server (BuyInvoiceMoeinData), which holds the
// right, the company's active accounts and the invoice's state for every writer, so what the window shows
// after a step is what is stored. The invoice window offers «معين گذاري سند»: on its list page the automatic
// assignment of the marked invoices, on its invoice page this window, modally.

#include "data/DataSet.h"
#include "forms/FormBase.h"

#include <QList>
#include <QVariantMap>

class QLabel;
class TForm_Buy_BuyDailyDocuments;
class TMyDBGrid;
class TMyEdit;

class BuyInvoiceMoeinData
{
public:
    static constexpr int RightMoein = 2151;

    // The automatic assignment of the invoices (dbo.SP_Buy_AssignInvoiceMoein): one row per invoice with
    // RecNo, Assigned (rows changed) and Refusal (why it was left; empty when it was not).
    static QList<QVariantMap> fAssign(const QList<int> &recNos);
    // The rows' accounts as typed (DRecNo, RNMoein 0 for none, AccDes) (dbo.SP_Buy_SaveInvoiceMoein).
    static void pSave(int recNo, const QList<QVariantMap> &rows);
};

class TForm_Buy_BuyDailyDocumentMoein : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Buy_BuyDailyDocumentMoein(TForm_Buy_BuyDailyDocuments *owner);

    // The owner's current invoice and its rows, browsing.
    void AclSearchExecute();
    // The right, the question, the automatic assignment, the rows again.
    void AclAutomaticExecute();
    // The account of the typed code on the current row (then on to the next row with advance); a code that
    // names none is refused.
    void pTypedMoein(const QString &code, bool advance = true);
    void AclSelectMoeinExecute();

    int vRecNo = 0;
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
    // The invoice window's first, previous, next and last invoice, shown there and here.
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

    TForm_Buy_BuyDailyDocuments *vOwner;
};

// The invoice window's «معين گذاري سند», offered through its companions' hook; once per program.
void pRegisterBuyInvoiceAccountForms();
