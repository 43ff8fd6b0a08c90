#pragma once

// The fixed-asset vouchers ("صدور سند حسابداري"): the months of depreciation and the acquisition, exit,
// transfer and price-change documents of the fiscal year that no voucher holds, issued as one voucher of
// code 113 through the posting machinery (accounting/posting/); and those issued, shown or taken back.

#include "posting/Unit_Acc_PostingRun.h"
#include "posting/Unit_Acc_PostingWindow.h"
#include "vouchers/Unit_Ass_DocumentData.h"

#include <QDialog>

class DataSet;
class QButtonGroup;
class QPushButton;
class TMyDBGrid;

const PostingModule &fAssPostingModule();

// The issue window over the chosen documents.
class TForm_Ass_Accounting : public TForm_Acc_Posting
{
    Q_OBJECT

public:
    TForm_Ass_Accounting(const QList<AssPostingSource> &sources, const QString &date,
                         QWidget *parent = nullptr);

    QCheckBox *CheckBox_Merge;

protected:
    PostingTotals fBuildLines() override;

private:
    QList<AssPostingSource> vSources;
};

class TForm_Ass_Document : public QDialog
{
    Q_OBJECT

public:
    explicit TForm_Ass_Document(QWidget *parent = nullptr);

    QButtonGroup *RadioGroup_Kind;
    DataSet *ADO_Document;
    TMyDBGrid *MyDBGrid_Document;
    QPushButton *BitBtn_Ok;
    QPushButton *BitBtn_Delete;
    QPushButton *BitBtn_ShowDocument;

    // True while the new documents are listed.
    bool fNewDocuments() const;
    void pReadList();
    // The chosen rows (the current one when at most one is selected).
    QList<AssPostingSource> fChosen() const;
    void AclOkExecute();
    void AclDeleteExecute();
    void AclShowDocumentExecute();

private:
    void pEnableActions();
};

void pRegisterAssDocumentForms();
