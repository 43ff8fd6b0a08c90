#pragma once

// The voucher issue window of sale and return invoices, on the shared voucher issue window: has the server
// build the voucher lines of the documents chosen in its caller and sends them as one voucher (105 sales,
// 114 returns). Its own are the grouping options (goods, factors, customer, the fixed text), the regroup
// of the built lines on refresh and the currency columns of a currency run. One attempt per window:
// afterwards it offers neither issue nor refresh.

#include "posting/Unit_Acc_PostingWindow.h"

#include <QList>

class QRadioButton;
struct SalePostingOptions;

class TForm_Sal_Accounting : public TForm_Acc_Posting
{
    Q_OBJECT

public:
    explicit TForm_Sal_Accounting(QWidget *parent = nullptr);

    // The documents in selection order, sale (true) or return invoices, 2 for currency rows (else rial),
    // and the date of the caller's current document (the earliest voucher date, and its default).
    void pConfigue(const QList<int> &documents, bool isSale, int kindIndex, const QString &documentDate);
    // The built lines grouped again by the options.
    void AclRefreshExecute() override;

    DataSet *ADO_TempAccounting = nullptr;
    QRadioButton *RadioButton_Object1 = nullptr;
    QRadioButton *RadioButton_Object2 = nullptr;
    QRadioButton *RadioButton_Object3 = nullptr;
    QRadioButton *RadioButton_Object4 = nullptr;
    QRadioButton *RadioButton_Object5 = nullptr;
    QCheckBox *CheckBox_Customer = nullptr;
    QCheckBox *CheckBox_Add = nullptr;
    QCheckBox *CheckBox_Sub = nullptr;
    QCheckBox *chk_Description = nullptr;

protected:
    PostingTotals fBuildLines() override;

private:
    SalePostingOptions fOptions() const;

    QList<int> vDocuments;
    bool vIsSale = true;
    int vKindIndex = 0;
};
