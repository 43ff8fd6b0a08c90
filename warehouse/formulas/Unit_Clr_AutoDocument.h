#pragma once

// The issue of automatic documents: under a setting, the base documents of the fiscal year without an
// automatic document (and those with one, with what it holds), their rows with the formula each goes
// through, the header values the setting leaves to the user, and the issue of one automatic document per
// chosen base document, each in its own transaction (Clr.SP_SaveAutoDocument holds the rules and issues
// a base once).

#include "formulas/Unit_Clr_AutoDocumentData.h"

#include <QDialog>

class DataSet;
class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabBar;
class QTableWidget;
class TMyDBGrid;

class TForm_Clr_AutoDocument : public QDialog
{
    Q_OBJECT

public:
    explicit TForm_Clr_AutoDocument(QWidget *parent = nullptr);

    QComboBox *ComboBox_Document;
    QTabBar *PageControl_Status; // 0 issued, 1 not issued
    DataSet *ADO_HeadDocument;
    TMyDBGrid *MyDBGrid_ListDocument;
    QTableWidget *MyDBGrid_Base; // the current base document's rows, or the automatic document's rows
    // What the row grid shows: the base document's rows, or (in the issued tab) the automatic document's.
    QRadioButton *rbBase;
    QRadioButton *rbIssued;
    QPushButton *ButtonIssue;
    QGroupBox *Panel_Document;
    QComboBox *MyEdit_CodeCellar;
    QLineEdit *MyEdit_CodeFormal;
    QLineEdit *MyEdit_CodeCostCenter;
    QLineEdit *MyEdit_CodeProject;
    QLineEdit *MyEdit_DocumentDate;
    QLabel *Label_DocumentNo;
    QAction *AclOk;
    QAction *AclFilter; // advanced search: base documents with a row that matches
    QAction *AclExit;

    using Setting = AutoDocumentData::Setting;
    Setting vSetting;

    bool fIssuedTab() const { return PageControl_Status->currentIndex() == 0; }
    void pApplySetting();
    void pShowIndicators();
    void pReadList();
    void pShowCurrent();
    // Issues the chosen base documents (the selected rows, or the current one); how many were issued.
    int AclOkExecute();
    void AclFilterExecute();
    // The advanced search's condition (over h the header, c its warehouse, f its counterpart, T2 and T3 a
    // row and its item) and its values; kept for later reloads.
    QString vFilterSql;
    QVariantList vFilterValues;

private:
    QList<Setting> vSettings;
    int vBase = 0;
};

void pRegisterAutoDocumentForm();
