#pragma once

// The window of every step in the life of a cheque or a note: one window configured per document kind
// (ExrInstrumentKind), on the document form base. The document page holds a header and a grid of rows, one
// row per instrument; the list page every document of the kind in the session's fiscal year. Rows are edited
// in the window and saved with the header by the treasury's one save (fExrSaveDocument), which writes the
// rows and the articles in one transaction and holds every rule of the kind; a refused row moves the grid to
// it. Editing a stored document takes its edit mark. The kinds are laid out in Unit_Exr_InstrumentKinds.cpp,
// the rows' editing in Unit_Exr_InstrumentRows.cpp; the statements in the two data twins.

#include "cheques/Unit_Exr_InstrumentData.h"
#include "core/Unit_Exr_Main.h"
#include "data/DataSet.h"
#include "forms/DocumentFormBase.h"
#include "forms/Unit_Main_Filter.h"
#include "text/Money.h"

#include <QList>
#include <QSet>
#include <functional>
#include <optional>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QTabWidget;
class QToolBar;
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
        Account,
        // An approved payment request the row pays (a document based on requests).
        Request,
        // A cheque's status (other receipts).
        Status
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

// A column of a kind's own pick list of its instruments: the field, its title, width and type.
struct ExrPickColumn
{
    QString field;
    QString title;
    QString width;
    QString type;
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
    // The header's bank account (0: none).
    int account = 0;
};

class TForm_Exr_Instrument;

// A workbook of cheque documents: its guide, its columns from A on (the staged rows' fields), the columns a
// row needs to count, those whose empty cell ends the sheet, and whether it is read while browsing (under the
// kind's new right) or while a document is entered.
struct ExrChequeSheet
{
    QString guide;
    QStringList columns;
    QList<int> needed;
    QList<int> last;
    bool browsing = false;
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
    // The current row's amount and the rows' total in words under the rows (cheques issued).
    bool amountsInWords = false;
    // Each row names its own bank account and counter party (bank advices), the operation is the kind's
    // (IndexKind: 0 deposit, 1 withdrawal), a revaluation is the outcome 4, and the name and balance of the
    // current row's account are shown under the rows. The rows' counter parties of these detail kinds.
    bool bankAdvice = false;
    int operation = -1;
    QList<int> rowPartyKinds;
    // The columns F4 fills from the row above (none: the kind has no column copy).
    QStringList copyColumns;
    bool payer = false;
    // What entering the rows asks for first, in order, each with its message, while its part of the header
    // is shown and empty.
    enum class HeaderPart
    {
        Box,
        Party,
        Account
    };
    QList<std::pair<HeaderPart, QString>> rowsNeed;
    // Another bank account may be chosen once the rows hold cheques, after a question: the rows, of the
    // account before, are dropped and the date starts again from today.
    bool accountChangeAsks = false;
    // The header carries a commitment (other receipts): an amount the payer undertook by a date, which the
    // rows may not exceed.
    bool commitment = false;
    // The right to the document's articles (0: the new right + 3), and to delete one (0: the new right + 2).
    int rightArticles = 0;
    int rightDelete = 0;
    // The kind's import of documents from a workbook (unset: none), run while browsing.
    std::function<void(class TForm_Exr_Instrument &form)> import;
    // The kind's own details of the current row (unset: a cheque's drawer and bank, for kinds with serials).
    std::function<void(class TForm_Exr_Instrument &form)> baseInfo;
    QString partyCaption = QStringLiteral("پـرداخـت کـنـنـده :");
    QString cashCaption = QStringLiteral("صـــــــنـــــدوق :");
    // The ways of the header's choice; none: the kind has no choice.
    QString waysCaption;
    QList<ExrInstrumentWay> ways;
    QString outcomesCaption;
    QList<ExrInstrumentWay> outcomes;
    // The kind's list of the cheques it may take; unset: rows are typed in.
    std::function<ExrCandidateCall(const ExrCandidateContext &context)> candidates;
    // The kind of the due-date list (TForm_Exr_Usance) that "ليست چکها" shows over the candidates (0: none);
    // the hand-over's (5) also puts the chosen cheques into rows.
    int chequeList = 0;
    // The serial's pick list (empty columns: a line per candidate under the cheques' own columns): its
    // caption, columns, and the query it shows over the candidates' call and the rows' instruments (a
    // JSON array of [series, serial]); unset, the candidates themselves.
    QString pickCaption = QStringLiteral("ليست چکها");
    QList<ExrPickColumn> pickColumns;
    std::function<ExrCandidateCall(const ExrCandidateCall &candidates, const QString &rows)> pickList;
    // The same list is offered to look at only ("نمايش چک ها"), taking nothing.
    bool chequesShown = false;
    // The row's fields a cheque of the list fills (empty: all): a leaf gives only its serial and series.
    QStringList chequeFields;
    // The detail-account kinds of the party when the kind has no ways.
    QList<int> partyKinds{2, 3};
    // The operations whose cheques have no due date, and those due on the document's date.
    QList<int> undatedOperations{11};
    QList<int> dayOperations;
    // The rows give the cheques their due date from now on (today's to begin with).
    bool newDueDate = false;
    // The caption of the header bank account's balance at the document's date (empty: not shown).
    QString accountStockCaption;
    // The caption of the weighted due date of the rows, for a kind that shows it without typing due dates.
    QString raseCaption;
    // The kind has no weighted due date, though its rows are dated (notes).
    bool noRase = false;
    // A saved document keeps attached files, under the action's caption.
    bool attachments = false;
    QString attachCaption = QStringLiteral("ضمايم");
    // The list's advanced search of a kind of its own: its items, over the header T2, each line T3 and the
    // names filterJoins adds (empty: the cheque steps' search over a cheque's documents).
    std::function<void(TForm_Main_Filter &)> filterItems;
    QString filterJoins;
    // The titles the list page gives some of its columns instead of the receipt's (field, title), and the
    // columns it adds after the total (Kind, the way; Kind1, the outcome).
    QList<std::pair<QString, QString>> listTitles;
    QList<std::pair<QString, QString>> listExtra;
    QList<ExrInstrumentColumn> columns;
    // The print template of a document, and of the list when the list page prints its documents.
    QString printTemplate;
    QString listPrintTemplate;
    // Whether the window prints straight to the printer; without it, its preview ("چاپ", Ctrl+P) is its
    // print.
    bool directPrint = true;
    // Further toolbar actions of the kind (caption and what it does).
    QList<std::pair<QString, std::function<void(TForm_Exr_Instrument &)>>> actions;
    // Checks of the kind before a save (true: refused, the user told), and the payment request lines the
    // save pays (unset: as stored); told when the save is done.
    std::function<bool(TForm_Exr_Instrument &)> refused;
    std::function<std::optional<QList<int>>(TForm_Exr_Instrument &)> purposes;
    std::function<void(TForm_Exr_Instrument &)> saved;
    // A row's cheque leaf prints on its book's layout.
    bool printLeaf = false;
    // Documents of the kind come from a workbook too (fExrImportChequeDocuments).
    std::optional<ExrChequeSheet> importSheet;
    // The cheques are the company's own: no drawer details, and the weighted due date of issued cheques.
    bool issued = false;
    // The titles (and sheet names) of the list's and the document's export; none: the window's caption
    // ("لیست " before it for the list). What the export hands over: the shown page's grid, the list from
    // either page, or nothing (the action hidden).
    QString exportListTitle;
    QString exportDocumentTitle;
    enum class Export
    {
        Page,
        List,
        None
    } exports = Export::Page;
    // The list's columns (field, title); none: the cheque steps' own.
    QList<std::pair<QString, QString>> listColumns;
    // The list is read for a range of dates, from today to today until the user widens it.
    bool dateRange = false;
    // A document a later step continues is neither edited nor deleted, refused with this text (empty: it is
    // edited with its header kept as it is, and its delete refused with the cheques' text).
    QString usedLater;
    // Opening documents: what the company had before its first fiscal year in the system, dated outside
    // every fiscal year, without articles; the list shows those of all years.
    bool opening = false;
    // The document may be based on approved payment requests, which its rows pay, under these ways of the
    // header's choice (empty: under every way).
    bool requests = false;
    QList<int> requestWays;
    // The kind's actions shown only while the document is based on payment requests.
    QStringList requestActions;
};

// The kinds the window serves.
ExrInstrumentKind fExrReceiptChequeKind();
ExrInstrumentKind fExrTransferChequeKind();
ExrInstrumentKind fExrRecoveryChequeKind();
ExrInstrumentKind fExrChangeReceiptChequeKind();
ExrInstrumentKind fExrVeerReceiptChequeKind();
ExrInstrumentKind fExrPaidChequeKind();
ExrInstrumentKind fExrPitchPaidChequeKind();
ExrInstrumentKind fExrUsancePaidChequeKind();
ExrInstrumentKind fExrChangePaidChequeKind();
ExrInstrumentKind fExrVeerPaidChequeKind();

class TForm_Exr_Instrument : public TDocumentFormBase, public TExrPrintSource
{
    Q_OBJECT

public:
    explicit TForm_Exr_Instrument(QWidget *parent = nullptr);
    ~TForm_Exr_Instrument() override;

    // Lays the window out for the kind and opens its list on an empty document; false (the user told)
    // when the list cannot be read.
    bool pManageForm(const ExrInstrumentKind &kind);
    // A row's operation is chosen.
    static bool fOperationChosen(const DataSet &row);

    ExrInstrumentKind vKind;
    // The document shown (0: none) and its numbering.
    int vRecNo = 0;
    bool vAutoNumber = true;
    // The header's cash box and party.
    int vRNCash = 0;
    int vRNPersona = 0;
    QString vCodeFormal; // the code of the party chosen, to tell a new one typed
    int vRNCompany = 0;
    // The document whose payment request picks the user's scratch rows hold (-1: none yet).
    int vPurposesOf = -1;
    // The key of the document being edited (0 for a new one).
    int fDocumentKey() const;
    // The header's drawing bank account (0: none), the base currency, and the payee's bank account and
    // cash box (0: none).
    int fDrawingAccount() const { return vRNAccountBank; }
    int fBaseValuta() const { return vBaseValuta; }
    int fPayeeAccount() const { return vRNAccountBank_Formal; }
    int fPayeeCash() const;
    // The document is based on payment requests and may pay them under its way.
    bool fPaysRequests() const;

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
    QLabel *Label_AccountStock;
    TMyEdit *MyEdit_AccountStock;
    QToolButton *BitBtn_SelectAccount;
    QWidget *Panel_Formal;
    QLabel *Label_Formal;
    QLabel *Label_NameCash;
    TMyEdit *MyEdit_CodeFormal;
    TMyEdit *MyEdit_NameFormal;
    QToolButton *BitBtn_SelectFormal;
    QCheckBox *checkBox_Converstion;
    QGroupBox *RadioGroup_Base;
    QButtonGroup *vBases;
    QGroupBox *GroupBox_Remain;
    TMyDBGrid *MyDBGrid_Remain;
    QLabel *StaticText_DocumentState;
    QLabel *StaticText_Issuant;
    QLabel *StaticText_Cashier;
    QLabel *Label_Cashier;
    QWidget *Panel_Rase;
    QLabel *Label_Rase;
    TMyEdit *MyEdit_Rase;
    TMyEdit *MyEdit_SumRial;
    QWidget *Panel_Words;
    TMyEdit *MyEdit_WordsOfNumber;
    TMyEdit *MyEdit_WordsOfNumbertot;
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
    QAction *AclCopyColumn;
    QAction *AclBaseInfo;
    QAction *AclAccounting;
    QAction *AclPrintPreview;
    QAction *AclPrintSetup;
    QAction *AclListCheque;
    QAction *AclShowCheques;
    QAction *AclExportTo;
    QAction *AclAttach;
    QAction *AclFilter;
    QList<QAction *> vKindActions;
    QToolBar *ToolBar_Main;
    QAction *AclPrintCheque;
    QAction *AclImportFromExcell;
    QAction *AclImport;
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
    // Why the box picker offers nothing on a date: the active boxes the user's person does not keep then,
    // by name, or that no active box is open by then.
    static QString fCashEmptyReason(const QString &date);
    void AclSelectFormalExecute();
    void AclSelectAccountExecute();
    // The kind of the document shown, from the header's choices.
    int fIndexDocument() const;
    // The bank account a collection is paid into, by its detail account (0 clears it).
    void pSetAccount(int recNo);
    // The header bank account's balance at the document's date, for a kind that shows it.
    void pAccountStock();
    // The picker of the row grid's current column.
    void AclShowListExecute();
    // The row before the current one copied into it, but its cheque (serial and series).
    void AclCopyRowExecute();
    void AclCopyColumnExecute();
    // The drawer and bank details of the current row.
    void AclBaseInfoExecute();
    // The articles of the document shown, in the article editor, under the document's edit mark.
    void AclAccountingExecute();
    // The document shown printed (1), previewed (2) or its template designed (3): its header and its rows.
    void pPrint(int mode);
    QVariantMap fPrintValues() const override;
    // Documents of the kind from the first sheet of a workbook (the file chosen when path is empty), while
    // editing: each row from the fourth one cheque, grouped into documents by their first columns; the
    // server's report of every refused row shown, and the documents that passed kept only when the user says
    // so. The edit is left afterwards.
    void AclImportExecute(const QString &path = {});
    // The current row pays an approved request line with something left, of the header's payee (or sets
    // the payee from it) in a currency the document may pay: its number, what is left of it and its
    // description.
    void pPickRequest();
    // The current row pays the amount in its currency: its count and, by its rate, its rials.
    void pSetRowAmount(const QString &amount);
    // The current row's leaf printed on its book's layout (the cheque printing dialog).
    void AclPrintChequeExecute();
    // The weighted due date of the cheques in days from the receipt date: Σ(rial × days) / Σ rial.
    void pRase();
    // The cash box whose code is typed (0 and empty when none of the user's boxes on the date has it).
    void pFindCash();
    // A cash document made a currency revaluation or an ordinary one again, while its rows hold nothing
    // and it names no party.
    void pSetRevaluation(bool revaluation);
    // Reads the header's cash box balance again.
    void pRemain();
    // The rows' rial total into its box.
    void pSumRial();
    // The current row's currency.
    void pSetValuta(const QVariant &recNo, const QString &name, const QString &code);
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
    // The header's typed party code looked up as the picker would offer it; refused when none is.
    void pFindFormal();
    // With no payee chosen, the payee becomes the recipient of a request line (the current row of line).
    void pTakePayee(const DataSet &line);
    // The cheques of the kind's list chosen by the user, each into a row.
    void pPickCheques();
    // The files attached to the document shown.
    void AclAttachExecute();
    // The advanced search of the list: the documents one of whose cheques meets the condition.
    void AclFilterExecute();
    // The list limited by a condition over a document's header and line (T2) and any line of the same cheque
    // (T3), empty for all; the window shows the list's last document.
    void pSetListFilter(const FilterClause &clause);
    // The kind's due-date list of the cheques it may take, shown modally.
    void AclListChequeExecute(bool pick = true);
    // A cheque of the kind's list by its serial and series into a row (the current one while it has none);
    // false when it is in a row already.
    bool fAddCheque(const QVariant &serial, const QString &series);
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
    // A later step continues the document (a bank advice: is its base too); fInUse tells the user so.
    bool fUsedLater();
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
    // A typed amount (0 when it is none) and its whole rials.
    static Money fMoney(const QVariant &value);
    static QString fWhole(const Money &amount);
    // The statuses of an other receipt's cheque, DIndexKind 1 to 3.
    static const QStringList &fChequeStatuses();
    void pManageLock();
    // The header's parts and numbering for the kind its choices give.
    void pManageChoice();
    void pApplyEditable();
    void pAppendRow();
    void pDeleteRow();
    // True (the message shown) when a later step took the cheque of the current row.
    bool fRowUsedLater();
    // Deleting the current row would take its box or bank account below zero on the date or later: told,
    // and the row stays (the save holds the same).
    bool fRowDeleteShort();
    void pReleaseLock();
    // Runs a picker; a database error is shown and the fields keep their values.
    void pRunPicker(const std::function<void()> &picker);
    void pSetOperation(int operation, const QVariant &moein, const QString &name);
    // The header's cash box chosen: a cash document's new rows take the box's default currency (Active).
    void pCashChosen();
    int fColumn(const QString &field) const;
    bool fLockBox() const;
    // The chosen way's detail-account kinds (persons and companies when the kind has no ways).
    QList<int> fPartyKinds() const;
    QString fFormalListCaption() const;
    // The header names its party (of the chosen way's kinds).
    bool fPartyChosen() const;
    ExrCandidateContext fCandidateContext() const;
    // Moves the current row's fields from a cheque of the kind's list, read through the getter.
    void pSetCheque(const std::function<QVariant(const QString &)> &cheque);

    // The list's columns of kinds that give none.
    QList<std::pair<QString, QString>> vListColumns;
    // What the list shows, the search's condition included.
    ExrInstrumentListAsk vListAsk;
    int vRNAccountBank_Formal = 0;
    int vRNAccountBank = 0;
    int vRNGroupAccount = 0;
    // The currency of the party's bank account: the cheques offered are in it.
    QVariant vRNPartyValuta;
    int vRNGroupFormal = 0;
    int vLockedRecNo = 0;
    // Why the saved document's automatic articles are not complete (empty when they are), shown once the
    // save is done.
    QString vArticleMessage;
    int vBaseValuta = 0;
    QVariant vRNValuta;
    QString vNameValuta;
    QString vCodeValuta;
    bool vCompleting = false;
    // A later step took one of the edited document's cheques: its header stays as it is.
    bool vHeaderFrozen = false;
};
