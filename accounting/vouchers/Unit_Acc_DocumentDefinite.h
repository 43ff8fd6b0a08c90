#pragma once

// Finalising vouchers: checked vouchers become final in number order and final ones go back to checked,
// each run one call of the server's Acc.SP_DefiniteDocuments (row locks, one run of a company at a time,
// refused inside a summary voucher's range when going back).

#include "vouchers/Unit_Acc_DocumentChecking.h"
#include "vouchers/Unit_Acc_DocumentDefiniteData.h"

// The outcome told after a run on voucher number: the voucher alone, or, when others changed with it, the
// range (in number order, as the run takes them) and how many changed.
QString fDefiniteOutcome(const QString &number, bool definite, int changed);

class TForm_Acc_DocumentDefinite : public VoucherReviewForm
{
    Q_OBJECT
    // Set by the opening menu: the renumbering run before opening went through.
    Q_PROPERTY(bool Ok_Check MEMBER Ok_Check)

public:
    explicit TForm_Acc_DocumentDefinite(QWidget *parent = nullptr,
                                        const VoucherReviewSource &source = fAccountingReviewSource());

    QRadioButton *RadioButton_Checking;
    QRadioButton *RadioButton_Definite;
    QAction *AclDefinite = nullptr;
    QAction *AclNotDefinite = nullptr;
    QAction *AclSortDocument = nullptr;
    bool Ok_Check = false;

    void AclDefiniteExecute();
    void AclNotDefiniteExecute();
    void AclSortDocumentExecute();

protected:
    void pStateActions() override;
    void showEvent(QShowEvent *event) override;
    // Makes the listed voucher definitive (or takes it back) after the rule's questions.
    virtual void pChange(bool definite);
    // The hook that renumbers the year before the vouchers are made definitive.
    QString vSortHook = QStringLiteral("TForm_Acc_Document.SortDocument");
};
