#pragma once

// The stock review and the purchase review: one window configured per kind. The figures of one level at a
// time come from the server (Clr.Fun_CellarPerusal, Clr.Fun_BuyPerusal); the user drills from the chosen
// rows of a level into another level, the filters of the whole path kept, and back. From a row the window
// opens the turnover, the carriage analysis and the item's stock card.

#include "controls/Unit_PeriodWarning.h"
#include "forms/FormBase.h"
#include "reports/Unit_Clr_Reports.h"

#include <QMap>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QLabel;
class QRadioButton;
class TFiscalPeriod;
class TMyDBGrid;
class TMyEdit;

enum class ReviewKind
{
    Stock,
    Buy
};

struct ReviewLevelInfo
{
    QString key;
    QString title;
    QString view;   // caption of the action that starts there, empty for none
    QString detail; // caption of the action that drills into it
    int rank;
};

class TForm_Clr_Review : public TFormBase
{
    Q_OBJECT

public:
    TForm_Clr_Review(ReviewKind kind, QWidget *parent);
    ~TForm_Clr_Review() override;

    // The levels of this kind of review.
    const QList<ReviewLevelInfo> &fLevels() const;
    // Starts the review at a level: no path, no filters.
    void pView(const QString &level);
    // Drills from the chosen rows of the current level into another.
    void pDetail(const QString &level);
    void pBack();
    void pFetch();
    // The next level a double click drills into; empty when the turnover opens instead.
    QString fNextLevel() const;
    void pCircuit();
    void pCarryAnalysis();
    void pStockCard();
    // The breakdown of the current level's groups by another dimension (stock review).
    void pSeverance();
    // The chart of the current level's rows.
    void pChart();
    // The Excel export of the rows shown, titled by the path (or the level it started at) and the choices
    // the rows were read with.
    void pExport();
    QString fExportTitle() const;
    // Record numbers of the chosen rows: every selected row when two or more are, else the current one.
    QStringList fChosenRecNos() const;
    QString fCurrentLevel() const { return vStack.value(vStack.size() - 1); }
    // The statement of the review at the current level and path, with its values.
    QString fSql(QVariantList &values, const ReviewPath &path) const;
    ReviewPath fPath() const { return vPath; }
    // The path text with the current row of the current level.
    QString fRowText() const;
    int fSource() const;

    ReviewKind vKind;
    // The levels offered: the sale goods groups only while sales is present.
    QList<ReviewLevelInfo> vLevels;
    QStringList vStack;
    QStringList vDes;
    ReviewPath vPath;
    bool vAllowed = true;
    bool vQuiet = false;

    TFiscalPeriod *Period;
    TMyEdit *MyEdit_StartDate;
    TMyEdit *MyEdit_EndDate;
    QRadioButton *RadioButton_One = nullptr;
    QRadioButton *RadioButton_Two = nullptr;
    QRadioButton *RadioButton_Three = nullptr;
    QRadioButton *RadioButton_Four = nullptr;
    QRadioButton *RadioButton_Primary;
    QRadioButton *RadioButton_Foreign;
    QCheckBox *CheckBox_Start = nullptr;
    QCheckBox *CheckBox_Close = nullptr;
    QList<QComboBox *> ComboBox_States;
    QList<QCheckBox *> CheckBox_Kinds;
    QCheckBox *CheckBox_Selected = nullptr;
    QCheckBox *CheckBox_UnSelected = nullptr;
    QCheckBox *CheckBox_Tax = nullptr;
    QCheckBox *CheckBox_NoTax = nullptr;
    QCheckBox *CheckBox_Valuta = nullptr;
    QLabel *Label_Des;
    QLabel *Label_Sums;
    TMyDBGrid *MyDBGrid_Perusal;
    DataSet *ADO_Perusal;
    QMap<QString, QAction *> vViewActions;
    QMap<QString, QAction *> vDetailActions;
    QAction *AclBackDetail;
    QAction *AclCircuit;
    QAction *AclCarryAnalysis;
    QAction *AclStockCard;
    QAction *AclSeverance = nullptr;
    QAction *AclApplicatorFilter;
    QAction *AclPrintPreview;
    QAction *AclPrintSetup;
    QAction *AclExportTo;
    QAction *AclExportToChar;
    QAction *AclPlus;
    QAction *AclMinus;
    QWidget *Panel_Options;
    TPeriodWarning *Label_Warning;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void pColumns();
    void pSums();
    void pPrint(int mode);
};

class TForm_Clr_CellarPerusal : public TForm_Clr_Review
{
    Q_OBJECT

public:
    explicit TForm_Clr_CellarPerusal(QWidget *parent = nullptr) : TForm_Clr_Review(ReviewKind::Stock, parent)
    {
    }
};

class TForm_Clr_BuyPerusal : public TForm_Clr_Review
{
    Q_OBJECT

public:
    explicit TForm_Clr_BuyPerusal(QWidget *parent = nullptr) : TForm_Clr_Review(ReviewKind::Buy, parent) {}
};
