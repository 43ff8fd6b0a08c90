#pragma once

// The day-and-month window: the working days of one standard period with an owner's values joined on,
// edited per day and summed per month. The owner configures the columns, gives its join, its own OK and
// delete actions, and after the window closes reads the edited values from the temporary table of the main
// connection, "TempData<company>_<user>", which lives until the window's next build.

#include "forms/FormBase.h"

#include <QPointer>

class DataSet;
class QComboBox;
class QLabel;
class QFormLayout;
class QRadioButton;
class QToolBar;
class TMyDBGrid;
class TMyEdit;

class TForm_Cos_MonthData : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Cos_MonthData(QWidget *owner = nullptr);
    ~TForm_Cos_MonthData() override;

    // The temporary table of the session's company and user.
    static QString fTableName();

    void ColumnClear();
    // A month-grid column; Format 2 groups thousands; a footer shows its sum (1), average (2), count (3) or
    // largest value (4) under the grid.
    void ColumnAdd(const QString &FieldName, const QString &FieldCaption, int vWidth, int Format,
                   bool vFooter, bool FieldReadOnly, bool Visible, int FooterFunctionNo);
    // A day field: with AddToSelect it is read into the table (Formul, a computation over the table's own
    // columns, when CalcField) and summed per month by FooterFunctionNo; with AddToObjects it gets an editor
    // box "MyEdit_<field>" for the owner's OK action; when Visible, a day-grid column. vFooter is not used.
    void ColumnAddDay(const QString &FieldName, const QString &FieldCaption, const QString &Formul,
                      int vWidth, int Format, bool AddToSelect, bool AddToObjects, bool vFooter,
                      bool FieldReadOnly, bool CalcField, bool Visible, int FooterFunctionNo);
    // Builds the table from the period's working days T1 and the owner's join TableName with the further
    // condition SQLText (their "?" take values, in order), then opens both grids. The OK and delete buttons
    // run the owner's actions; without one the button stays disabled. With an empty TableName the grids
    // stay closed. A failure of the build reaches the caller as SqlError.
    void FormInit(int RNPeriod, const QString &TableName, const QString &SQLText, QAction *AclOkParam,
                  const QString &RecNo, QAction *AclDeleteParam, const QVariantList &values = {});
    // The instalment button, shown when asked for, with the index handed to its window.
    void ConfigForm(bool RecoveryButton, int index);

    // The editor box of a day field, or null.
    TMyEdit *fEditor(const QString &field) const;
    // The month chosen in the month chooser, 0 when none.
    int fChosenMonth() const;
    // Posts pending day edits and reopens both grids at their rows, so the month sums follow the days.
    void pReopen();

    int vRNPeriod = 0;
    QString vRecNo;
    // A day row was written or the grids were refreshed.
    bool vUpdated = false;
    int vIndexRecovery = 0;
    int CountOFMonth = 0;
    int CountOFDays = 0;
    int CountOFHoliDays = 0;
    int CountOFMonthDays = 0;

    QRadioButton *Radio_Day;
    QRadioButton *Radio_Month;
    QRadioButton *Radio_Period;
    QComboBox *DBLookupCombo_Month;
    DataSet *ADO_MonthData;
    DataSet *ADO_DayData;
    TMyDBGrid *MyDBGrid_MonthData;
    TMyDBGrid *MyDBGrid_DayData;
    QLabel *Label_Footer;
    QLabel *Label_Information;
    // The OK and delete buttons: they run the owner's actions given to FormInit.
    QAction *AclOkParam;
    QAction *AclDeleteParam;
    QToolBar *Bar_Recovery;
    QAction *AclRefresh;
    QAction *AclExportTo;
    QAction *AclRecovery;

private:
    struct MonthColumn
    {
        QString field;
        QString caption;
        int format;
        int footer; // 0 none, else the footer function
    };

    void pOpenGrids();
    void pShowFooter();
    void pShowInformation();
    void pLevelChanged();
    void pDayStateChanged();
    void AclRecoveryExecute();

    QFormLayout *vEditors;
    QPointer<QAction> vOkParam;
    QPointer<QAction> vDeleteParam;
    QList<MonthColumn> vMonthColumns;
    QString vFeildNames;
    QString vCalcFields;
    QString vGroupFeildNames;
    QString vGroupCalcFields;
    bool vEditing = false;
};
