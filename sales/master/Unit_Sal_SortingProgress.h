#pragma once

// Re-sorting of sale document numbers: the documents of one sale form in the current fiscal year are
// numbered again from a start number, by the server in one transaction (Sal.SP_SortDocument), which keeps
// the numbers of documents sent to accounting and takes the numbering locks of their series. The outcome
// shows on the status line, red or green; "تایید" makes the window ready for another run.

#include <QDialog>

class QAction;
class QComboBox;
class QLabel;
class QPushButton;
class TMyEdit;

class TForm_Sal_SortingProgress : public QDialog
{
    Q_OBJECT

public:
    explicit TForm_Sal_SortingProgress(QWidget *parent = nullptr);

    TMyEdit *MyEdit_StartNo;
    // The forms (of kinds above 1124) that have documents in the current fiscal year.
    QComboBox *DBComboBox_ListForms;
    QLabel *Label_Status;
    QPushButton *BitBtn1;
    QAction *ToolButton_Sort;
    QAction *ToolButton_Exit;

    void FormShow();
    void ToolButton_SortClick();
    void BitBtn1Click();

private:
    // Ends a refused or failed run: the message in red, sort and close usable again.
    void pCancel(const QString &message, const QString &reason = {});
    void pTools(bool enabled);
};
