#pragma once

// Driver values of a standard period: a pivot of stations down and drivers across (built here from the rows,
// so a driver's name is a column title and never part of a statement), and the lines edited in the window's
// working lines (form code 12) and saved by the server (new 7170, change 7171, delete 7172), standard or
// actual values by the mode the menu chose. A saved line's value is spread over the period's working days in
// the day-and-month window, the days always adding up to what is spread.
// The daily spread is kept whole: days without a row get one, each to two decimals (dbo.Fun_Cos_Spread). The
// export (right 30) gives the pivot as shown.

#include "data/DataSet.h"
#include "forms/FormBase.h"

#include <QPointer>

class QComboBox;
class QLabel;
class QStandardItemModel;
class QTabWidget;
class QTableView;
class TForm_Cos_MonthData;
class TMyDBGrid;

class TForm_Cos_ValuePortion : public TFormBase
{
    Q_OBJECT

public:
    static constexpr int Window = 12;

    explicit TForm_Cos_ValuePortion(QWidget *parent = nullptr);
    ~TForm_Cos_ValuePortion() override;

    void pManageForm(bool vActual);
    void pSetPeriod(int period, const QString &name);
    // Reloads the pivot and the working lines; false (after the message) when the server refused.
    bool fRefresh();
    void pBuildPivot();
    // Adds a working line for each station with the driver chosen in the box.
    void pAddLines(const QList<int> &stations);

    bool vActual = false;
    int vRNPeriod = 0;
    QVariant vVersion; // the period's driver values', read before the lines
    QLabel *Label_Period;
    QLabel *Label_Caption;
    QComboBox *ComboBox_Portion;
    QTabWidget *PageControl;
    QTableView *View_Pivot;
    QStandardItemModel *Model_Pivot;
    TMyDBGrid *MyDBGrid_Lines;
    DataSet ADO_TempOperation;
    QAction *AclSelectPeriod;
    QAction *AclMonthData;
    QPointer<TForm_Cos_MonthData> Form_MonthData;

protected:
    void showEvent(QShowEvent *event) override;
    void AclNewExecute() override;
    void AclEditExecute() override;
    void AclOkExecute() override;
    void AclUndoExecute() override;
    void AclDeleteExecute() override;

private:
    void AclMonthDataExecute();
    void pSpread();
    void pClearSpread();
    bool vShown = false;
    bool vChanged = false;
};
