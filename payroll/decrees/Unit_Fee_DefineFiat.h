#pragma once

// One employment decree or draft, viewed, entered or edited: its dates, employment type, insurance, unit
// and post, title and description, the amount of each item of the type and insurance (items with a
// formula computed by the salary evaluator from the others) and the housing-loan exemption months. The
// whole decree goes to one server call, dbo.SP_Fee_SaveFiat, which holds every rule for every writer.
//
// A formula's result is the item's score (column «امتياز», shown for types whose decrees are issued
// automatically); an item the coefficient affects (HasCoef) gets the score times the insurance table's year
// coefficient of the execution year, and without one the computing stops with « ضریب سال  در جدول بیمه سال »
// + the year + « تعریف نشده است» (Unit_Fee_FiatAmounts.h, Unit_Fee_FiatRounding.h). A frozen decree opens
// with its dates, type, unit and post read-only and its amounts and formulas left alone; a new decree of a
// person who has left is, after its warning, a retirement decree from the day the person left. Otherwise a
// new decree's issue date is today and its execution date blank until typed (or a draft's earliest change);
// typing it takes the type, insurance and branch from the file (dbo.Fun_Fee_LastStatus).
// Under «عوامل اطلاعاتي حکم :» the information items switched on for the type and insurance show their value
// in the file at the execution date (dbo.Fun_Fee_DecreeInformation), rebuilt when the type or insurance
// changes and refilled when the date does; the save keeps them as the decree's information values. A save
// with no information item for the pair stops with «عوامل حقوقی برای این نوع بیمه و استخدام مشخص نشده است».
// Where the save takes each column from: the window's inputs (dates, title, description, exemption, unit,
// post), its lists (type and insurance), the file's branch at the execution date (CodeArmInsurance); the
// cost centre, tax category (a position 0 to 18, else 0), insurance job and contract row from the
// information items the settings name (DecreeSetting; a job or contract item the panel lacks is told and the
// decree's stays); the children and insurance number from the loaded or pasted decree; the sums and the
// issuer from the server. The cost centre is shown read-only: the payroll voucher's lines join it.
// Copy (Ctrl+C, a decree shown) remembers the decree, its table included, while the program runs; paste
// (Ctrl+V, a decree entered or edited, not frozen) takes once its dates, exemption, unit, post and the
// amounts of the items shown from the copied decree's own table, or says «اطلاعات قابل کپی شدن نیستند .
// دوباره سعی کنید .» when it is gone. The regions exemption (Ctrl+2) keeps its percentage with the decree.

#include <QDialog>
#include <QKeySequence>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

#include "decrees/Unit_Fee_DefineFiatData.h"
#include "text/Money.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QScrollArea;
class QTableWidget;
class TMyEdit;

// An action of a decree window, named for the tests, with its key, run when triggered.
QAction *fFiatAction(QWidget *owner, const char *name, const QString &caption, const QKeySequence &key,
                     const std::function<void()> &run);

class TForm_Fee_DefineFiat : public QDialog
{
    Q_OBJECT

public:
    explicit TForm_Fee_DefineFiat(QWidget *parent = nullptr);

    // A decree (draft false) or draft of the person: fiat 0 enters a new one; view shows it only. A decree
    // the server calls frozen (an issued draft, a decree a work record or payslip uses) keeps its dates,
    // employment type, unit and post; a new decree of a person who has left is a retirement decree from
    // the day the person left.
    void pLoad(bool draft, const QString &person, int fiat, bool view);
    // Saves through the server; true and vSavedFiat set when it went through, else the server's message.
    bool fSave();
    // Computes the items that have a formula from the amounts in the grid: the formula's result is the
    // score, an item the year coefficient affects gets the score times the coefficient. False (and told)
    // when such an item has no coefficient for the execution year.
    bool pComputeAmounts();
    // The exemption months from the execution month to the validity month (amounts kept where a month
    // stays).
    void pBuildMonths();
    QString fTotal() const;
    // The insurance file takes the base pay (P101) in days of a 30-day month: an amount 30 does not divide
    // is told with the nearest one it does, and false.
    bool fBasePayFits();
    // Copy (a decree shown only) remembers it for a later opening of the window; paste (a decree entered
    // or edited, not frozen) takes its dates, insurance exemption, unit, post and amounts, once.
    void pCopy();
    bool fPaste();
    // A new decree's execution date proposed by its caller; the information values follow it.
    void pProposeExecuteDate(const QString &date);
    // «آخرين حکم بر اساس پرونده»: the employment type, insurance and insurance branch the personnel file
    // gives at the execution date; a code the file does not give leaves the window's.
    void pFetchLastStatus();

    // The columns a decree holds that the window keeps without an input of its own: loaded with the
    // decree, taken by a paste, the cost centre, category, job and contract row from the information items
    // the settings name (FeeCostCenter, FeeTaxCategory, FeeInsuranceJob, FeePromise) when the decree is
    // saved, the branch from the personnel file; sent whole with every save.
    using Kept = FeeFiatKept;
    Kept vKept;

    TMyEdit *MyEdit_ExportDate;
    TMyEdit *MyEdit_ExecuteDate;
    TMyEdit *MyEdit_EXPDate;
    QComboBox *ComboBox_EmployeeType;
    QComboBox *ComboBox_Insurance;
    QCheckBox *CheckBox_NoInsurance;
    QComboBox *ComboBox_Unit;
    QComboBox *ComboBox_Post;
    TMyEdit *MyEdit_FiatName;
    TMyEdit *MyEdit_Description;
    // The cost centre, shown read-only: a person without one is left out of the payroll voucher.
    QLineEdit *MyEdit_CostCenter;
    QLabel *Label_Person;
    QLabel *Label_Total;
    QLabel *Label_Status;
    QTableWidget *Grid_Items;      // item title (code and formula in its data), amount, score
    QTableWidget *Grid_Exemptions; // month, amount
    // The information items with their values in the person's file at the execution date ("lbl" and "ctrl"
    // + the item's Latin name; the value the save stores in the edit's "fiatValue").
    QScrollArea *ScrollBox_Behoof;
    QAction *AclOk;
    QAction *AclUndo;
    QAction *AclCompute;
    QAction *AclMonths;
    QAction *AclPickUnit;
    QAction *AclPickPost;
    QAction *AclCopy;
    QAction *AclPaste;
    QAction *AclFetchLastStatus;
    // The regions exemption ("معافيت مناطق محروم"): a percentage kept with the decree, read-only while
    // the decree is frozen.
    QAction *AclPoorPlace;
    QDialog *Form_PoorPlaceNone;
    TMyEdit *MyEdit_PoorPercent;

    int vSavedFiat = 0;

private:
    void pFillItems();
    void pPickNode(bool post);
    void pSetEditable(bool editable);
    void pFillInformation();
    void pReadAmounts(bool draft, const QString &person, int fiat);
    std::optional<Exact> fYearCoef(bool tell) const;
    void pShowScores();
    void pShowCostCenter();
    // The key value of the information item a setting names: nullopt when the setting names an item the
    // panel has no control for, an empty text when the setting names none or the item has no value.
    std::optional<QString> fSettingItemValue(DecreeSetting setting) const;
    void pTakeSettingItems();
    bool vDraft = false;
    bool vView = false;
    bool vLockBox = false;
    int vFiatType = 0;
    QString vPerson;
    int vFiat = 0;
    // The decree's record version as pLoad read it, sent back with the save (null for a new decree).
    QVariant vVersion;
    QString vPersonName;
};
