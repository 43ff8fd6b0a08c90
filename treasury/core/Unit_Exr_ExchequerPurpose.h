#pragma once

// The purposes of a treasury payment: the approved payment request lines it pays, picked into the user's
// scratch rows (Tbl_Exr_TempExchequerPurpose) for the document being edited; the document's save takes
// them and works out what it pays of each (Exr.SP_SavePurposes).

#include "core/Unit_Exr_ExchequerPurposeData.h"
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

// The list's columns and its lines opened; multi lets the user pick several.
void pExrOpenRequestLines(TForm_MultiList &list, const QString &caption, const ExrRequestLines &lines,
                          bool multi);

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
