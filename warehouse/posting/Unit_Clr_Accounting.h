#pragma once

// The posting window of warehouse documents, on the shared voucher issue window: builds the voucher lines
// of the documents chosen in its caller (or of chosen price rows of one document) on the server, which
// holds their stock-card rows against other runs; its own are the grouping options (stock lines by
// warehouse, document or item, tax, toll and carriage together, counterparts apart), the 2000-document
// limit and the footer's detail-account group routes. The hold is released when the window closes.

#include "posting/Unit_Acc_PostingWindow.h"
#include "posting/Unit_Clr_PostingData.h"

#include <QList>

class TForm_Clr_Accounting : public TForm_Acc_Posting
{
    Q_OBJECT

public:
    explicit TForm_Clr_Accounting(QWidget *parent = nullptr);
    ~TForm_Clr_Accounting() override;

    // Documents mode: the documents in selection order and the date of the caller's current document (the
    // earliest voucher date, and its default).
    void pConfigue(const QList<int> &documents, const QString &documentDate);
    // Price-rows mode: chosen stock-card rows of one document, with the pricing date of the current one.
    void pConfigueDetail(int document, const QList<int> &cardex, const QString &documentDate);

    DataSet *CADO_Accounting = nullptr;
    QCheckBox *CheckBox_Inv1 = nullptr;
    QCheckBox *CheckBox_Inv2 = nullptr;
    QCheckBox *CheckBox_Inv3 = nullptr;
    QCheckBox *CheckBox_Tax = nullptr;
    QCheckBox *CheckBox_Toll = nullptr;
    QCheckBox *CheckBox_Cost = nullptr;
    QCheckBox *CheckBox_Formal1 = nullptr;

protected:
    // A module posting its own documents through this window gives its own configuration and build.
    TForm_Clr_Accounting(const PostingModule &module, QWidget *parent);
    PostingTotals fBuildLines() override;
    virtual PostingTotals fBuildPostingLines(const PostingOptions &options);
    const QList<int> &fDocuments() const { return vDocuments; }
    const QList<int> &fCardex() const { return vCardex; }

private:
    QList<int> vDocuments;
    QList<int> vCardex;
};

void pRegisterPostingForms();
