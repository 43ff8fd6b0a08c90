#pragma once

// The sales review: the sales and returns of a period per member of one level (sale centre, customer, goods,
// province, ...), from the server (Sal.SP_SalePerusal). The user drills from the chosen rows of a level into
// another, the filters of the whole path kept, and back; from the current or chosen rows it opens the
// turnover of the documents behind them.

#include "reports/Unit_Sal_ReviewForm.h"

class QCheckBox;
class QComboBox;
class QRadioButton;
class TFiscalPeriod;

struct SaleReviewLevel
{
    QString key;
    QString title;
    QString view;   // caption of the action that starts a review there, empty for none
    QString detail; // caption of the action that drills into it, empty for none
    int order;      // 0 for none
    QString exportTitle;
};

class TForm_Sal_SalePerusal : public TSal_ReviewForm
{
    Q_OBJECT

public:
    explicit TForm_Sal_SalePerusal(QWidget *parent = nullptr);
    ~TForm_Sal_SalePerusal() override;

    static const QList<SaleReviewLevel> &fLevels();
    static QString fTitle(const QString &level);

    void pFetch() override;
    // The level a double click drills into; empty for none.
    QString fNextLevel() const;
    // The chosen rows of the current level as path entries: every selected row when two or more are, else the
    // current one; goods and services apart at the goods levels and with "تفکیک کالا و خدمات".
    SaleReviewPath fChosen() const override;
    int fView() const;
    // The review statement at a level under a path, with its values.
    QString fSql(QVariantList &values, const QString &level, const SaleReviewPath &path) const;
    // The turnover of the chosen rows (overall: the later window, no cost shown at first).
    void pCircuit(bool overall);
    // Shows the columns of a view; the profit-and-loss view needs right 3100.
    bool fViewColumns(int view);

    int vView = 2;
    bool vQuiet = false;

    TFiscalPeriod *Period;
    QRadioButton *rb_ManualDate;
    QRadioButton *rb_Seasonal;
    QComboBox *rg_Seasonal;
    QRadioButton *RadioButton_One;
    QRadioButton *RadioButton_Two;
    QRadioButton *RadioButton_Three;
    QRadioButton *RadioButton_Primary;
    QRadioButton *RadioButton_Foreign;
    QComboBox *RadioGroupIndexSale;
    QComboBox *RadioGroup_Tax;
    QCheckBox *CheckBox_Service;
    QCheckBox *chk_ShowValuta;
    QAction *AclCircuitNew;

protected:
    void showEvent(QShowEvent *event) override;
    QString fReviewSql(QVariantList &values) const override;
    QString fLevelLabel(const QString &level) const override;

private:
    void pColumns();
    void pSums();
    void pPrint(int mode);
    void pExport();
    void pDetailOrNext();
};

void pRegisterSalReviewForms();
