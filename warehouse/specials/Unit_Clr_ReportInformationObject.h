#pragma once

// The item specials report: the company's items, of one item group and one inventory kind when those are
// chosen, each with its values of the specials, one column per special (the older scheme's after the
// current ones). The server's Clr.SP_GetObjectSpecials gathers the rows for the session's user; the list
// reads them a screen at a time, and the print lists each item with its values.

#include "forms/FormBase.h"

#include <QStringList>

class DataSet;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class TMyDBGrid;

class TForm_Clr_ReportInformationObject : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Clr_ReportInformationObject(QWidget *parent = nullptr);

    // Runs the report with the filter as it stands.
    void AclApplicatorFilterExecute();
    // The titles of the special columns of the last run, in order.
    QStringList vColumns;
    // The search text in the form the search reads (Arabic yeh and kaf).
    static QString fSearchText(const QString &typed);

    QCheckBox *CheckBox_Group;
    QComboBox *ComboBox_Group;
    QCheckBox *CheckBox_Kind;
    QComboBox *ComboBox_Kind;
    QLineEdit *Edit_Search;
    QLabel *Image_Object;
    TMyDBGrid *MyDBGrid_Result;
    DataSet *ADO_Result;
    // The printed rows: each item with one row per value.
    DataSet *ADO_Print;
    QAction *AclApplicatorFilter;
    QAction *AclExportTo;

private:
    void pFillFilterLists();
    void pOpenResult();
    void pOpenPrint();
    void pApplySearch();
    void pShowPicture();
    void AclExportToExecute();
};
