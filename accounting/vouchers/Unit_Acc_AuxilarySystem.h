#pragma once

// Vouchers delivered by auxiliary systems (".tsz" exchange files, the interface table
// Tbl_Acc_DetailDocument_Interface, Excel workbooks) wait as received vouchers in a staging area until a
// user issues them as temporary vouchers, discards, restores or takes back issued ones; the server
// functions do each action on the listed vouchers whole or not at all
// (dbo.SP_Acc_SaveDocumentFromAxilarySystem).
//
// A ".tsz" file is UTF-16 text (little-endian without a byte-order mark, or with the mark in either byte
// order) ending at the end of the file or at the first NUL. Its last 14 characters are the file's identity;
// the characters before them are the XML text reordered: the characters at even positions (0, 2, 4, ...)
// followed by those at odd positions, i.e. xml[0::2] + xml[1::2] in Python. Every "records" element (in any
// letter case) is one voucher line: the non-blank texts inside it in document order are the voucher key,
// date, (unused), Moein, detail-account, cost-centre and project codes ("0" for none), description, debit
// and credit. A DOCTYPE is refused, so no entity is ever expanded.

#include "data/DataSet.h"
#include "forms/FormBase.h"
#include "vouchers/Unit_Acc_AuxilarySystemData.h"
#include "vouchers/Unit_Acc_DocumentLines.h"
#include "vouchers/Unit_Acc_ExcelToTSZ.h"

#include <QByteArray>
#include <QList>
#include <QString>

struct TszFile
{
    QString FileID;
    QList<ImportLine> Lines; // DocumentNo holds the voucher's ordinal in the file (1, 2, ...)
};

// Decodes a ".tsz" file's bytes; false when the file is not valid (every such file is refused whole).
bool fReadTsz(const QByteArray &bytes, TszFile &file);
// The file's bytes for the XML text and identity, little-endian with a byte-order mark (writers and tests).
QByteArray fWriteTsz(const QString &xml, const QString &fileId);

// Stages the file's vouchers as received vouchers of the session's fiscal year in one transaction together
// with its identity: all or nothing. species 200 stages corrections of the financial statements'
// classification (0: none). Empty on success, else the message to show (a refused line is named).
// ledger: the ledger the staged vouchers are issued in (AuxiliaryLedger).
QString fImportTsz(const QString &path, int species = 0, int ledger = 0);

// The shown received voucher's lines: a cell typed in the issuing state is written through the server's
// correction (dbo.SP_Acc_CorrectReceivedLine), then the lines are read again as the chart resolves them.
class TAcc_ReceivedLines : public DataSet
{
    Q_OBJECT

public:
    using DataSet::DataSet;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    bool fTakesEachKey() const override { return false; }
    // Writes one cell of the current line; false (the server's reason shown) when refused.
    bool fCorrect(const QString &field, const QVariant &value);
    // The fields a user may correct.
    static const QStringList &fCorrectable();
    int vHeader = 0; // the received voucher's RecNo

Q_SIGNALS:
    void corrected();
};

class QLabel;
class QRadioButton;
class QPushButton;
class QTabWidget;
class TMyDBGrid;
class TMyEdit;

// The ledgers whose received vouchers share the staging area: each window lists and issues its own.
enum AuxiliaryLedger
{
    AccountingLedger = 0,
    GroupLedger = 1
};

// In the session's voucher mode "1" (classification corrections) the window works on species 200 alone:
// it lists and stages only such vouchers, which are issued as corrections; otherwise on every other species.
class TForm_Acc_AuxilarySystem : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Acc_AuxilarySystem(QWidget *parent = nullptr);
    TForm_Acc_AuxilarySystem(QWidget *parent, AuxiliaryLedger ledger);
    // The menu's way in: the window shown modally over the active window, in the session's voucher mode.
    static void ShowForm();

    // 200 in the corrections mode, else 0: the species the window lists and its imports stage.
    int vSpecies = 0;
    const AuxiliaryLedger vLedger;

    // The file dialog is skipped when a path is given.
    void AclImportTSZExecute(const QString &path = {});
    void ToolButton_ImportTableClick();
    void ToolButton_ImportExcelClick();
    // The current received voucher issued after the checks of a temporary voucher, or a discarded one
    // restored.
    void AclInterimExecute();
    // The list's current voucher shown on the entry tab.
    void pShowReceived();
    // The current received voucher (or the selected ones) discarded, or an issued voucher taken back.
    void AclDeleteExecute() override;
    void BitBtn_ExportallClick();
    void BitBtn_DeleteAllClick();
    void ToolButton_AccountingClick();
    // 3 received, 2 issued, 1 discarded.
    void pSetMode(int mode);
    int Typeofradio = 3;

    DataSet CADO_HeadDocument;
    // The shown voucher's lines resolved against the chart (names, the Moein's tokens, inactive codes).
    TAcc_ReceivedLines ADO_Lines;
    QTabWidget *PageControl = nullptr;
    QLabel *Label_DocumentDate = nullptr;
    TMyEdit *MyEdit_DocumentDate = nullptr;
    TMyEdit *MyEdit_DocumentState = nullptr;
    QLabel *Label_SumDebtor = nullptr;
    QLabel *Label_SumCreditor = nullptr;
    QLabel *Label_Remain = nullptr;
    TMyDBGrid *MyDBGrid_ListHead = nullptr;
    TMyDBGrid *MyDBGrid_Lines = nullptr;
    QRadioButton *RadioButton_Sender = nullptr;
    QRadioButton *RadioButton_Sodor = nullptr;
    QRadioButton *RadioButton_del = nullptr;
    QPushButton *BitBtn_Exportall = nullptr;
    QPushButton *BitBtn_DeleteAll = nullptr;
    QAction *ToolButton_ImportExcel = nullptr;
    QAction *AclInterim = nullptr;
    QAction *ToolButton_Accounting = nullptr;
    QAction *AclExportTo = nullptr;
    // The list (list tab) or the shown voucher's lines (entry tab) to Excel (right 30).
    void AclExportToExecute();

protected:
    // An action on staged vouchers by the ledger's own server function; throws SqlError.
    virtual void pAction(const QString &action, const QList<int> &keys);
    // The issued voucher, read-only, in the ledger's viewer.
    virtual void pShowIssued(const QString &fiscalYear, int advertNo);
    // The issuing step: the voucher's checks, then the form waits on the entry tab for the issue.
    void AclEditExecute() override;
    void AclSearchExecute() override;
    void AclFetchExecute() override;
    void AclClearExecute() override;
    void AclOkExecute() override;
    void AclUndoExecute() override;
    // In the issuing state the voucher in hand is issued, kept or the window kept open, as the user says.
    void closeEvent(QCloseEvent *event) override;

private:
    // The lines grid takes typed corrections only in the issuing state.
    void pLinesEditable(bool editable);
    void pLockReceived();
    VoucherTotals fTotals() const;
    // The selected rows' keys, or the current row's when fewer than two are selected.
    QList<int> fChosenKeys() const;
    void pReopen();
};
