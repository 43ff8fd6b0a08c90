#pragma once

// The purchase review: purchases and returns of a period per member of one level, drilled from the chosen
// rows into another level and back, and the circulation of the chosen rows. Every figure is the server's
// (dbo.SP_Buy_BuyPerusal, dbo.SP_Buy_BuyCircuit), read as the session's user.

#include "forms/FormBase.h"
#include "reports/Unit_Sal_ReportTools.h"

#include <QStringList>

class QCheckBox;
class QLabel;
class QLineEdit;
class QTableWidget;

struct BuyReviewLevel
{
    QString key;
    QString label;
};

class TForm_Buy_BuyPerusal : public TFormBase
{
    Q_OBJECT
    Q_PROPERTY(int vSystem MEMBER vSystem)

public:
    explicit TForm_Buy_BuyPerusal(QWidget *parent = nullptr);

    static const QList<BuyReviewLevel> &fLevels();
    // The document kinds the review counts: mode 1 the purchase invoices, else the ticked kinds.
    QList<int> fKinds() const;
    // Starts the review at a level, drills from the chosen rows into another, steps back.
    void pView(const QString &level);
    void pDetail(const QString &level);
    void pBack();
    void pFetch();
    // The lines behind the chosen rows (one per price row), under the path.
    void pCircuit();
    SaleReviewPath fChosen() const;
    QString fCurrentLevel() const { return vStack.value(vStack.size() - 1); }

    int vSystem = 1;
    QLineEdit *MyEdit_StartDate;
    QLineEdit *MyEdit_EndDate;
    QCheckBox *CheckBox_Buy, *CheckBox_ExBuy, *CheckBox_ReBuy, *CheckBox_ReExBuy;
    QCheckBox *CheckBox_Selected, *CheckBox_UNSelected, *CheckBox_TaxAndTol, *CheckBox_NoTaxAndTol;
    QCheckBox *chk_ShowValuta;
    QTableWidget *MyDBGrid_Perusal;
    QLabel *Label_Des;
    QAction *AclBackDetail;
    QAction *AclCircuit;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QString fLabel(const QString &level) const;
    QStringList vStack;             // the levels entered
    QList<SaleReviewPath> vPaths;   // the path under each
    QStringList vDes;               // one description per drill
    QList<int> vKeys, vKindsOfRows; // the keys and kinds of the grid's rows
    bool vShown = false;
};

// The lines of a circulation, shown in their own window.
class TForm_Buy_BuyCircuit : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Buy_BuyCircuit(QWidget *parent = nullptr);
    void pFetch(const SaleReviewPath &path, const QList<int> &kinds, const QString &start, const QString &end,
                int selected, int tax);

    QLabel *Label_Des;
    QTableWidget *MyDBGrid_Circuit;
    QLabel *Label_Sum;
};

void pRegisterBuyReviewForms();
