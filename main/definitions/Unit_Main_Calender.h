#pragma once

// One solar month of a working calendar as a grid of weeks: the company's calendar, or that of a payroll
// employment type. Holidays are toggled with right 25; each day keeps its occasion, a note shared by the
// company's users and a personal note of each user. A year without days is made on the server when it is
// first shown and read back at once, so what is set in it is kept.

#include "forms/FormBase.h"

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class QToolButton;

class TForm_Main_Calender : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Main_Calender(QWidget *parent = nullptr);

    // Shows the window modally: with employeeCode 0 the company calendar on today's month, otherwise the
    // employment type's calendar on the given month, without the note functions.
    static void ShowForm(int selectedYear, int selectedMonth, int employeeCode);
    // Prepares the window as ShowForm does, before it is shown.
    void pConfigure(int selectedYear, int selectedMonth, int employeeCode);

    struct Cell
    {
        int year = 0;
        int month = 0;
        int day = 0;
        bool inMonth = false;
        bool holiday = false;
        int recNo = 0; // 0: the day has no calendar row
        QString desFix;
        QString desVar;
        QString desOwn;
    };
    // Rows 1 to 6, columns 0 (Saturday) to 6 (Friday).
    const Cell &fCell(int row, int column) const { return vCells[row - 1][column]; }
    int fYear() const { return vYear; }
    int fMonth() const { return vMonth; }
    int fSelectedDay() const { return vDay; }

    // Draws a month; 0 and 13 step into the neighbouring years. A year without days is made first.
    void pDrawMonth(int year, int month);
    // Selects a cell as a click does: a day of the shown month becomes the selected day, another month's
    // day moves the grid to its month.
    void pSelectCell(int row, int column);
    // Toggles the selected day between holiday and working day (right 25).
    void pToggleHoliday();

    void AclPriorMonthExecute();
    void AclNextMonthExecute();
    void AclTodayExecute();
    void AclGroupNoteExecute();
    void AclGroupNoteDeleteExecute();
    void AclOwnNoteExecute();
    void AclOwnNoteDeleteExecute();
    void AclSaveNoteExecute();
    void AclUndoNoteExecute();

    QTableWidget *Grid_Calender = nullptr;
    QLabel *Label_YearMonth;
    QLabel *Label_MonthName;
    QPushButton *Btn_Today;
    QComboBox *ComboBox_Des;
    QPlainTextEdit *Memo_Des;
    QPlainTextEdit *Memo_Note;
    QToolButton *Btn_Options;
    QWidget *Panel_Month;
    QWidget *Panel_Des;
    QWidget *Panel_Note;
    QAction *AclPriorMonth;
    QAction *AclNextMonth;
    QAction *AclGroupNote;
    QAction *AclGroupNoteDelete;
    QAction *AclOwnNote;
    QAction *AclOwnNoteDelete;
    QAction *AclSaveNote;
    QAction *AclUndoNote;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Day
    {
        int recNo = 0;
        bool holiday = false;
        QString desFix;
        QString desVar;
        QString desOwn;
    };
    static int fKey(int year, int month, int day) { return (year * 100 + month) * 100 + day; }
    void pReadDays();
    void pFillCell(Cell &cell, int year, int month, int day, bool inMonth) const;
    void pPaint();
    void pShowDes();
    void pShowTitle();
    void pGoTo(int year, int month, int day);
    void pStepWeek(int days);
    void pOpenNote(int kind);
    Cell *fSelected();

    QHash<int, Day> vDays;
    QSet<int> vYears;
    Cell vCells[6][7];
    int vYear = 0;
    int vMonth = 0;
    int vDay = 0;
    int vEmployeeCode = 0;
    int vNoteKind = 0; // 1 group note, 2 personal note being edited
    bool vConfigured = false;
    bool vDrawing = false;
};
