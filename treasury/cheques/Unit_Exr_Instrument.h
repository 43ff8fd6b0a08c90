#pragma once

// The window of every step in the life of a cheque or a note: one window configured per document kind
// (ExrInstrumentKind), on the document form base. The document page holds a header and a grid of rows, one
// row per instrument; the list page every document of the kind in the session's fiscal year. Rows are edited
// in the window and saved with the header by the treasury's one save (fExrSaveDocument), which writes the
// rows and the articles in one transaction and holds every rule of the kind; a refused row moves the grid to
// it. Editing a stored document takes its edit mark.

#include "core/Unit_Exr_Main.h"
#include "data/DataSet.h"
#include "forms/DocumentFormBase.h"

#include <QList>
#include <QSet>
#include <functional>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QTabWidget;
class QToolButton;
class TForm_Exr_BaseInfoCheque;
class TMyDBGrid;
class TMyEdit;

// A row column of a kind: the field, its title, the picker its ellipsis and F7 open, and when it may be
// typed into (besides the window editing), judged on the row and the document kind the header gives.
struct ExrInstrumentColumn
{
    enum class Picker
    {
        None,
        Operation,
        Bank,
        Valuta,
        Des,
        // The cheques the kind's server list offers; the chosen ones fill rows.
        Cheque,
        // A row's own counter party and bank account (bank advices).
        Formal,
        Account
    };
    QString field;
    QString title;
    Picker picker = Picker::None;
    std::function<bool(const DataSet &row, int document)> editable;
    // Enter moves on only when the cell holds a value (a valid solar date for date columns).
    bool required = false;
    bool date = false;
};

// A choice of the header: a way a step hands its cheques on or took them (stored as IndexKind) with the
// detail-account kinds of its party and the outcomes it allows (empty: all), or an outcome (IndexKind1).
struct ExrInstrumentWay
{
    int value = 0;
    QString caption;
    QList<int> kinds;
    QList<int> outcomes;
};

// The call of a kind's typed server list of the cheques a row may take, with its values.
struct ExrCandidateCall
{
    QString call;
    QVariantList values;
};

// What the header gives the list: the document's date, key (0: new) and kind, its party (0: none) and the
// currency of the party's bank account (null: any).
struct ExrCandidateContext
{
    QString date;
    int recNo = 0;
    int document = 0;
    int party = 0;
    QVariant valuta;
};

struct ExrInstrumentKind
{
    // The kind of the documents; a window serving several takes each document's from its header's choices
    // (document), and lists them all (documents).
    int IndexDocument = 0;
    std::function<int(int way, int outcome)> document;
    QList<int> documents;
    QString objectName;
    QString caption;
    // The rights: N new, N + 1 edit, N + 2 delete, N + 3 articles.
    int rightNew = 0;
    // The operation codes the rows may take.
    QList<int> operations;
    // The document kinds whose header names the cash box the instruments come into, and the bank account
    // a collection is paid into; whether it names a party.
    QList<int> boxKinds;
    QList<int> accountKinds;
    // The document moves the box's money (cash receipts and payments): the header names the box by its code
    // too, may be a currency revaluation (no party, rial-only rows), and the box's balance is shown.
    bool cashDocument = false;
    // Each row names its own bank account and counter party (bank advices), the operation is the kind's
    // (IndexKind: 0 deposit, 1 withdrawal), a revaluation is the outcome 4, and the name and balance of the
    // current row's account are shown under the rows. The rows' counter parties of these detail kinds.
    bool bankAdvice = false;
    int operation = -1;
    QList<int> rowPartyKinds;
    bool payer = false;
    // The header carries a commitment (other receipts): an amount the payer undertook by a date, which the
    // rows may not exceed.
    bool commitment = false;
    // The right to the document's articles (0: the new right + 3).
    int rightArticles = 0;
    // The kind's import of documents from a workbook (unset: none), run while browsing.
    std::function<void(class TForm_Exr_Instrument &form)> import;
    // The kind's own details of the current row (unset: a cheque's drawer and bank, for kinds with serials).
    std::function<void(class TForm_Exr_Instrument &form)> baseInfo;
    QString partyCaption = QStringLiteral("پـرداخـت کـنـنـده :");
    // The ways of the header's choice; none: the kind has no choice.
    QString waysCaption;
    QList<ExrInstrumentWay> ways;
    QString outcomesCaption;
    QList<ExrInstrumentWay> outcomes;
    // The kind's list of the cheques it may take; unset: rows are typed in.
    std::function<ExrCandidateCall(const ExrCandidateContext &context)> candidates;
    // The rows give the cheques their due date from now on (today's to begin with).
    bool newDueDate = false;
    QList<ExrInstrumentColumn> columns;
    // The print template of a document.
    QString printTemplate;
    // The titles (and sheet names) of the list's and the document's export; none: no export.
    QString exportListTitle;
    QString exportDocumentTitle;
    // The list's columns (field, title); none: the cheque steps' own.
    QList<std::pair<QString, QString>> listColumns;
    // The list is read for a range of dates, from today to today until the user widens it.
    bool dateRange = false;
};

// The kinds the window serves.
ExrInstrumentKind fExrReceiptChequeKind();
ExrInstrumentKind fExrTransferChequeKind();
ExrInstrumentKind fExrRecoveryChequeKind();
ExrInstrumentKind fExrChangeReceiptChequeKind();
ExrInstrumentKind fExrVeerReceiptChequeKind();

class TForm_Exr_Instrument : public TDocumentFormBase, public TExrPrintSource
{
    Q_OBJECT

public:
    explicit TForm_Exr_Instrument(QWidget *parent = nullptr);
    ~TForm_Exr_Instrument() override;

    // Lays the window out for the kind and opens its list on an empty document; false (the user told)
    // when the list cannot be read.
    bool pManageForm(const ExrInstrumentKind &kind);

    ExrInstrumentKind vKind;
    // The document shown (0: none) and its numbering.
    int vRecNo = 0;
    bool vAutoNumber = true;

    QTabWidget *PageControl;
    TMyEdit *MyEdit_AdvertNo;
    TMyEdit *MyEdit_DocumentNo;
    TMyEdit *MyEdit_DocumentDate;
    QWidget *Panel_Cash;
    TMyEdit *MyEdit_CodeCash;
    TMyEdit *MyEdit_NameCash;
    QToolButton *BitBtn_SelectCash;
    QGroupBox *GroupBox_Kind;
    QButtonGroup *vWays;
    QGroupBox *GroupBox_Kind1;
    QButtonGroup *vOutcomes;
    QWidget *Panel_Account;
    TMyEdit *MyEdit_CodeAccount;
    TMyEdit *MyEdit_NameAccount;
    QToolButton *BitBtn_SelectAccount;
    QWidget *Panel_Formal;
    QLabel *Label_Formal;
    TMyEdit *MyEdit_CodeFormal;
    TMyEdit *MyEdit_NameFormal;
    QToolButton *BitBtn_SelectFormal;
    QCheckBox *checkBox_Converstion;
    QGroupBox *GroupBox_Remain;
    TMyDBGrid *MyDBGrid_Remain;
    QLabel *StaticText_DocumentState;
    QLabel *StaticText_Issuant;
    QLabel *StaticText_Cashier;
    QWidget *Panel_Rase;
    QLabel *Label_Rase;
    TMyEdit *MyEdit_Rase;
    TMyEdit *MyEdit_SumRial;
    TMyDBGrid *MyDBGrid_Exportation;
    TMyDBGrid *MyDBGrid_ListDocument;
    TForm_Exr_BaseInfoCheque *Form_BaseInfoCheque;
    // The name and balance of the bank account of the current row's last lookup (bank advices).
    QWidget *Panel_Guarantee;
    TMyEdit *MyEdit_GuaranteeDate;
    TMyEdit *MyEdit_Guarantee;
    QWidget *Panel_BankStock;
    TMyEdit *MyEdit_NameAccountBank;
    TMyEdit *MyEdit_Stock;
    QCheckBox *CheckBox_ShowStock;

    QAction *AclInsert;
    QAction *AclDel;
    QAction *AclShowList;
    QAction *AclCopyRow;
    QAction *AclBaseInfo;
    QAction *AclAccounting;
    QAction *AclPrintPreview;
    QAction *AclPrintSetup;
    QAction *AclImportFromExcell;
    QAction *AclExportTo;
    QAction *AclFilterDate;
    QWidget *Panel_DateRange;
    TMyEdit *DatePicker_1;
    TMyEdit *DatePicker_2;

    DataSet ADO_Head;
    DataSet ADO_Exportation;
    // The balance of the header's cash box at the document's date, per currency.
    DataSet ADO_Remain;

    // The header's pickers.
    void AclSelectCashExecute();
    void AclSelectFormalExecute();
    void AclSelectAccountExecute();
    // The kind of the document shown, from the header's choices.
    int fIndexDocument() const;
    // The bank account a collection is paid into, by its detail account (0 clears it).
    void pSetAccount(int recNo);
    // The picker of the row grid's current column.
    void AclShowListExecute();
    // The row before the current one copied into it, but its cheque (serial and series).
    void AclCopyRowExecute();
    // The drawer and bank details of the current row.
    void AclBaseInfoExecute();
    // The articles of the document shown, in the article editor, under the document's edit mark.
    void AclAccountingExecute();
    // The document shown printed (1), previewed (2) or its template designed (3): its header and its rows.
    void pPrint(int mode);
    QVariantMap fPrintValues() const override;
    // The weighted due date of the cheques in days from the receipt date: Σ(rial × days) / Σ rial.
    void pRase();
    // The cash box whose code is typed (0 and empty when none of the user's boxes on the date has it).
    void pFindCash();
    // A cash document made a currency revaluation or an ordinary one again, while its rows hold nothing
    // and it names no party.
    void pSetRevaluation(bool revaluation);
    // Reads the header's cash box balance again.
    void pRemain();
    // The list read again, on its latest document.
    void pReopenList();
    // The list or the document shown (by the page shown) to a workbook, in the export window.
    void AclExportToExecute();
    // The document is a currency revaluation (the cash box's tick, or a bank advice's outcome 4).
    bool fRevaluation() const;
    // The current row's counter party by its detail account of the kind's row kinds (0 clears it).
    void pSetRowFormal(int state, int recNo);
    // The current row's bank account by its key (0 clears it): its currency, and its rate when it has one.
    void pSetRowAccount(int recNo);
    // The balance of the current row's account at the document's date, when asked for.
    void pBankStock();

    // The header's party by its detail account, of the kinds the kind (or its chosen way) takes: a person,
    // a company or a bank account (0 clears it).
    void pSetFormal(int recNo);
    // The cheques of the kind's list chosen by the user, each into a row.
    void pPickCheques();
    // Fills the current row from the kind's list for its typed serial; false when the list has none.
    bool fFillCheque();
    // Completes the current row from the cell of that column just left (a typed name found, the rial
    // amount).
    void pManageData(int column);
    // The columns the current row may type into, by index.
    QSet<int> fEditableColumns() const;
    // Enter's move: the next editable cell of the row, else the next row or a new one after the last.
    void pJumpNextColumn();

protected:
    QVariantMap fHeaderValues() override;
    bool fErrorInsert() override;
    bool fInUse() override;
    void pSave() override;
    void pDelete() override;
    void AclSearchExecute() override;
    void AclFetchExecute() override;
    void AclClearExecute() override;
    void AclNewExecute() override;
    void AclEditExecute() override;
    void AclUndoExecute() override;
    void AclOkExecute() override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void pManageLock();
    // The header's parts and numbering for the kind its choices give.
    void pManageChoice();
    void pApplyEditable();
    void pSumRial();
    void pAppendRow();
    void pDeleteRow();
    // True (the message shown) when a later step took the cheque of the current row.
    bool fRowUsedLater();
    void pReleaseLock();
    // Runs a picker; a database error is shown and the fields keep their values.
    void pRunPicker(const std::function<void()> &picker);
    void pSetOperation(int operation, const QVariant &moein, const QString &name);
    void pSetValuta(const QVariant &recNo, const QString &name, const QString &code);
    // The header's cash box chosen: a cash document's new rows take the box's default currency (Active).
    void pCashChosen();
    // The currencies the header's cash box keeps, as a condition on Tbl_Acc_DefineValuta with its values.
    QString fValutaTerm(QVariantList &values) const;
    int fColumn(const QString &field) const;
    bool fLockBox() const;
    // The chosen way's detail-account kinds (persons and companies when the kind has no ways).
    QList<int> fPartyKinds() const;
    ExrCandidateContext fCandidateContext() const;
    // Moves the current row's fields from a cheque of the kind's list, read through the getter.
    void pSetCheque(const std::function<QVariant(const QString &)> &cheque);

    // The list's columns of kinds that give none.
    QList<std::pair<QString, QString>> vListColumns;
    // The values of the list's query.
    QVariantList vHeadValues;
    int vRNCash = 0;
    int vRNPersona = 0;
    int vRNCompany = 0;
    int vRNAccountBank_Formal = 0;
    int vRNAccountBank = 0;
    int vRNGroupAccount = 0;
    // The currency of the party's bank account: the cheques offered are in it.
    QVariant vRNPartyValuta;
    int vRNGroupFormal = 0;
    int vLockedRecNo = 0;
    int vBaseValuta = 0;
    QVariant vRNValuta;
    QString vNameValuta;
    QString vCodeValuta;
    bool vCompleting = false;
    // A later step took one of the edited document's cheques: its header stays as it is.
    bool vHeaderFrozen = false;
};
