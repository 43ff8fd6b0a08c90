#pragma once

// The purposes of a treasury payment: the approved payment request lines it pays, picked into the user's
// scratch rows (Tbl_Exr_TempExchequerPurpose) for the document being edited; the document's save takes
// them and works out what it pays of each (Exr.SP_SavePurposes).

#include "forms/FormBase.h"

#include <functional>

class QToolBar;
class TMyDBGrid;
class TForm_MultiList;

// A window that picks rows into the user's own: its New (Ctrl+Insert), Delete (Ctrl+Delete), Ok (F2,
// closing it) and Exit on a tool bar, with no browse and edit states.
QToolBar *fExrPickActions(TFormBase &form, const std::function<void()> &onNew,
                          const std::function<void()> &onDelete);
// A read-only grid's columns: field, title and whether it is an amount (thousands separators).
struct ExrGridColumn
{
    const char *field;
    const char *title;
    bool amount;
};
void pExrGridColumns(TMyDBGrid &grid, std::initializer_list<ExrGridColumn> columns);

// The columns of a list offering request lines to pay (RequestNo, RequestDate, RemainAmount, NameValuta,
// Recipient, Des), and its width.
void pExrRequestColumns(TForm_MultiList &list);

// What a list of request lines offers: approved lines with something left for the document refRecNo (what
// it paid of them before counts as left), other than those named (Ids joined by commas) and those picked for
// picksOf (-1: none), of the recipient given (0: any) and in the currency valuta or one the box stockCash
// keeps (0: any).
struct ExrRequestLines
{
    int refRecNo = 0;
    int picksOf = -1;
    QString named;
    int persona = 0;
    int company = 0;
    int account = 0;
    int recipientCash = 0;
    int stockCash = 0;
    int valuta = 0;
};
// The list's columns and its lines opened; multi lets the user pick several.
void pExrOpenRequestLines(TForm_MultiList &list, const QString &caption, const ExrRequestLines &lines,
                          bool multi);

// The user's picks for a document (0: a new one), in their order.
QList<int> fExrPurposeLines(int refRecNo);
// The purposes a stored document took from its request list (those its stored rows do not name).
QList<int> fExrListedPurposes(int refRecNo);
// The user's picks for a document made again the purposes it took from its request list.
void pExrResetPurposes(int refRecNo);
// The user's picks for a document dropped.
void pExrClearPurposes(int refRecNo);

class TForm_Exr_ExchequerPurpose : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Exr_ExchequerPurpose(QWidget *parent = nullptr);
    ~TForm_Exr_ExchequerPurpose() override;

    void pReadList() override;
    // Offers the approved lines with something left to pay, of the party and the box's currencies when
    // set, and adds the chosen ones of one recipient.
    void AclNewExecute();
    void AclDeleteExecute();

    // Set by the caller before showing: the document, whether its purposes may change, and what limits
    // the offer (0: no limit).
    int vRefRecNo = 0;
    bool vStatusExr = false;
    int vRNPersona = 0;
    int vRNCompany = 0;
    int vRNCash = 0;
    // A bank withdrawal's row: the account or box it pays to, and its account's currency.
    int vRNAccountBank = 0;
    int vRNRecipientCash = 0;
    int vRNValuta = 0;

    TMyDBGrid *MyDBGrid_Purpose;
    DataSet *ADO_Purpose;

protected:
    void showEvent(QShowEvent *event) override;
};
