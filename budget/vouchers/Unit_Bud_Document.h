#pragma once

// The budget's voucher kinds and its voucher window. The kinds window is the ledger's species window over
// the budget's kinds (their own table, rights and number rule). The voucher window is the shared voucher
// window (Unit_Acc_VoucherWindow) over the budget ledger: its lines on the budget chart in the session
// user's scratch lines (Tbl_Bud_TempExportation), a standard period and a budget kind in the header. Every
// step that writes is a server function (dbo.SP_Bud_...) that holds the ledger's rules for every writer;
// the window's checks only name the first fault first. The line pickers (F7 or a cell's pick button) are
// the accounting line machinery's over the budget chart; the print is the accounting voucher print's
// budget templates (Rep_Bud_ExportationDocument_*); the attachments are the budget's own table
// (dbo.Tbl_Bud_AttachFileDocument), apart from the ledger's files since the two ledgers' keys meet.

#include "data/DataSet.h"
#include "data/Unit_Sql.h"
#include "vouchers/Unit_Acc_DefineDocumentSpecies.h"
#include "vouchers/Unit_Acc_VoucherWindow.h"
#include "vouchers/Unit_Bud_DocumentData.h"

class QComboBox;
class QLabel;
class QRadioButton;

// The rows added to a list box (the key as the item's data).
void pAddBudNamed(QComboBox *list, const KeyNames &rows);
// The standard periods of the session's fiscal year added to a list (key RecNo). Throws SqlError.
void pAddStandardPeriods(QComboBox *list);

class TForm_Bud_DefineDocumentSpecies : public TForm_Acc_DefineDocumentSpecies
{
    Q_OBJECT

public:
    explicit TForm_Bud_DefineDocumentSpecies(QWidget *parent = nullptr);
};

class TForm_Bud_Document : public TForm_Acc_VoucherWindow
{
    Q_OBJECT

public:
    explicit TForm_Bud_Document(QWidget *parent = nullptr);
    ~TForm_Bud_Document() override;

    // The chosen vouchers in list order when more than one is chosen, else the current one.
    QList<int> fPrintAdverts() const override;

    QComboBox *DBLookup_Period;
    QRadioButton *RadioButton_Approved;
    QRadioButton *RadioButton_Amendment;
    // Shown when the fiscal year has no numbering range for budget vouchers, with where it is set.
    QLabel *Label_Range;
    // Shown when no budget period is defined yet, with where periods are defined.
    QLabel *Label_Period;
    // Says the voucher is the budget ledger's, under the accounting voucher's caption.
    QLabel *Label_Ledger;
    DataSet ADO_HeadDocument;
    QAction *AclPrintDocument;

protected:
    QVariantList fSaveValues() const override;
    int fCopyVoucher(QString &number) override;
    void pReadHeads() override;
    void pPrint(const QList<int> &adverts) override;
    void pFetchHeader(const DataSet &head) override;
    void pClearHeader() override;
    bool fErrorHeader() override;
    void pAttached(const TForm_Main_AttachFile &form) override;
    void pManageActions() override;

private:
    void pManageForm();
    void pReadPeriods();
    void pOfferPeriodDefinition();
    BudgetKind fBudgetKind() const;
};
