#pragma once

// The pages of a booklet (TForm_Fin_Financial) and the dialog of one page (TForm_Fin_Pages_IU). A page's
// delete takes its elements and everything that defines their values, in one statement; it is refused
// while an element of it is an item of a sum on another page.

#include "data/DataSet.h"

#include <QDialog>
#include <QFont>
#include <QKeySequence>

class QAction;
class QComboBox;
class QLabel;
class QSpinBox;
class TMyDBGrid;
class TMyEdit;

// A window action with its object name and key, added to the window so the key works anywhere in it.
QAction *fFinAction(QWidget *owner, const char *name, const QString &caption, const QKeySequence &key);

// A list window's body: the toolbar of its actions above the grid, a double click running `open`.
void pFinListLayout(QDialog *window, const QList<QAction *> &actions, TMyDBGrid *grid, QAction *open);

class TForm_Fin_Financial : public QDialog
{
    Q_OBJECT

public:
    explicit TForm_Fin_Financial(QWidget *parent = nullptr, int reportId = 0);
    static void ShowForm(int reportId, QWidget *parent = nullptr);
    void pSetReport(int reportId);

    DataSet ADO_Pages;
    TMyDBGrid *MyDBGrid_Pages;
    QLabel *StatusBar1;
    QAction *Action_New, *Action_Edit, *Action_Delete, *Action_ReportDesign, *Action_Default, *Action_Search,
        *Action_Exit;

    void Action_NewExecute();
    void Action_EditExecute();
    void Action_DeleteExecute();
    void Action_ReportDesignExecute();
    // Fills the booklet with the default booklet's pages (Unit_Fin_DefaultBooklet).
    void Action_DefaultExecute();

private:
    void pReopen(int pageId);
    int vReportId = 0;
};

class TForm_Fin_Pages_IU : public QDialog
{
    Q_OBJECT

public:
    // Mode "Edit" or "New".
    explicit TForm_Fin_Pages_IU(QWidget *parent = nullptr, int reportId = 0, int pageId = 0,
                                const QString &mode = QStringLiteral("New"));
    static void ShowForm(int reportId, int pageId, const QString &mode, QWidget *parent = nullptr);

    TMyEdit *MyEdit_PageName;
    TMyEdit *MyEdit_NoteNumber;
    QComboBox *ComboBox_Orientation;
    QSpinBox *SpinEdit_PageNo;
    QLabel *Panel_Font;
    TMyEdit *MyEdit_Title1, *MyEdit_Title2, *MyEdit_Title3;
    QAction *Action_Ok, *Action_Exit, *Action_TitleFromReport;
    QFont vFont;
    int vFontColor = 0;

    bool fSave();
    int vSavedPage = 0;

private:
    void pShowFont();
    void pTitlesFromReport();
    int vReportId = 0;
    int vPageId = 0;
};
