#pragma once

// Copies a voucher of another fiscal year into the session's year as a new note voucher: its species,
// branch and lines, through the voucher save, all in one transaction.

#include "data/DataSet.h"

#include <QDialog>

class QAction;
class QComboBox;
class QLabel;
class TMyDBGrid;

class TForm_Acc_CopyDocument : public QDialog
{
    Q_OBJECT

public:
    explicit TForm_Acc_CopyDocument(QWidget *parent = nullptr);

    // The company's fiscal years: text the name, data the start date.
    QComboBox *DBLookupComboBox_StartFiscalYear;
    QLabel *Label_StartFrom;
    QLabel *Label_StartTo;
    DataSet ADO_StartDocument;
    DataSet ADO_EndDocument;
    TMyDBGrid *MyDBGrid_StartDocument;
    TMyDBGrid *MyDBGrid_EndDocument;
    QAction *AclCopy;
    QAction *AclKeySwitch;
    QAction *AclHelp;
    QAction *AclExit;

    void AclCopyExecute();
    void DBLookupComboBox_StartFiscalYearClick();

private:
    void pHighlight(TMyDBGrid *grid);
    QString vEndOfStartYear;
};
