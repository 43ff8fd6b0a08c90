#pragma once

#include "ledger/Unit_Acc_AccountPerusal.h"

// The analytical report: the trial balance over up to ten chosen levels (dbo.SP_Acc_AnalyticalReport),
// and the statement of sales file DISK.TXT with its dBase work file.

#include "data/DataSet.h"
#include "forms/FormBase.h"
#include "forms/Unit_ListPrint.h"
#include "ledger/Unit_Acc_AnalyticalReportData.h"

#include <QList>

class QCheckBox;
class QComboBox;
class QVBoxLayout;
class QGridLayout;
class QLineEdit;
class QRadioButton;
class QSplitter;
class TMyDBGrid;
class QToolButton;
class TFiscalPeriod;
class TMyEdit;

// The level captions, index 10 being "none".
QStringList fAnalyticalLevelCaptions();
// The priority boxes of a report over chosen levels, laid out in grid by columns of `rows` boxes, each with
// its label "اولويت <ordinal> :": the first offers the captions but the last ("none"), the others all of
// them; each starts at its own index. Choosing "none" in a box sets every later box to "none".
QList<QComboBox *> fLevelPriorityBoxes(QWidget *parent, QGridLayout *grid, const QStringList &captions,
                                       int count, int rows);
// The check of the ten level choices (indexes 0..10, level 1 first): the message that stops the run, or
// empty; chosen gets the dimensions up to the first "none".
QString fAnalyticalLevelError(const QList<int> &indexes, QList<int> *chosen);
// Writes the rows into the dBase work file dbfPath and as DISK.TXT lines into textPath (UTF-16LE with a
// byte-order mark, CR LF); false with the reason in error.
bool fWriteReportTask(const QList<TReportTaskRow> &rows, const QString &dbfPath, const QString &textPath,
                      QString *error);

class TForm_Acc_AnalyticalReport : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Acc_AnalyticalReport(QWidget *parent = nullptr);
    // group: the group ledger's report (TAnalyticalOptions::group) and statement of sales file.
    TForm_Acc_AnalyticalReport(QWidget *parent, bool group);

    QList<QComboBox *> ComboBox_Order;
    QRadioButton *RadioButton_Remind[3];
    QRadioButton *RadioButton_Kind[3];
    QCheckBox *CheckBox_Start;
    QCheckBox *CheckBox_StartEnd;
    QCheckBox *CheckBox_CloseAccount;
    QRadioButton *RadioButton_Date;
    QRadioButton *RadioButton_Number;
    TFiscalPeriod *Period;
    TMyEdit *MyEdit_StartDate; // the period's own dates
    TMyEdit *MyEdit_EndDate;
    TMyEdit *MyEdit_StartNo;
    TMyEdit *MyEdit_EndNo;
    QLineEdit *Edit_Path;
    DataSet *ADO_Report;
    // The report's rows on screen, the grid the export and the print read.
    TMyDBGrid *MyDBGrid_Export;
    // The choices above, the rows below.
    QSplitter *Splitter_Rows;
    QAction *AclShowRows;
    QAction *AclExportTo;
    QAction *AclPrintPreview;
    QAction *AclPrintSetup;
    QAction *AclPath;
    QAction *AclReportTask;
    QAction *AclError;
    QAction *AclFilter;
    PerusalSpecialFilter vSpecialFilter;
    // The ten levels' colour panels and the label that clears them.
    QList<QToolButton *> Panel_Color;
    QToolButton *Label_Color;
    void pColourClicked(int n);
    void pPaintColours();
    static constexpr int LevelColourKind = 2;
    static constexpr int LevelCount = 10;

    // The report run with the window's choices; false when a check or the server stopped it.
    bool fConfReport();
    void AclExportToExecute();
    void AclPrintingExecute() override;
    void AclReportTaskExecute();
    void AclErrorExecute();
    void AclFilterExecute();

private:
    const bool vGroup;
    QString fReportTaskFunction() const;
    // Runs the report and prints, previews or designs the template of its kind.
    void pPrint(ListPrint kind);
    void pKindChanged();
    int fReportType() const;
    void pPeriodChanged();
    QString fNumbersYear() const;
    QVBoxLayout *vRowsPlace;
    bool vRowsShown = false;
};
