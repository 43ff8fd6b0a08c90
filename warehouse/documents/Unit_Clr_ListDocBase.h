#pragma once

// The list of base documents: the documents of the warehouse kinds the open document may be based on that
// still have rows to take, in the open document's warehouse and, unless all are asked for, of its
// counterpart; the rows left of the current one; on confirmation the base document's warehouse and
// counterpart and all its open rows go into the open document, while it has no rows. The advanced search
// narrows the list; the export gives the listed documents with all their rows, used up or not.

#include "data/DataSet.h"
#include "forms/Unit_Main_Filter.h"

#include <QDialog>

class QAction;
class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class TForm_Clr_CellarDocuments;
class TMyDBGrid;
class TMyEdit;

class TForm_Clr_ListDocBase : public QDialog
{
    Q_OBJECT

public:
    explicit TForm_Clr_ListDocBase(TForm_Clr_CellarDocuments *owner);

    // The owner's base kinds that are warehouse kinds (1001-1160), one button each; true when there is
    // none (the owner then hides the action).
    bool fErrorRadioGroup();
    // Before showing: OK only while the owner is being edited and has no rows.
    void pManagerForm();
    void CADO_HeadDocument();
    void CADO_DetailDocument();
    void AclOkExecute();
    void AclFilterExecute();
    void AclExportToExecute();

    // The open document's warehouse and counterpart, under its own captions.
    QLabel *Label_Cellar;
    TMyEdit *MyEdit_CodeCellar;
    TMyEdit *MyEdit_NameCellar;
    QLabel *Label_Formal;
    TMyEdit *MyEdit_CodeFormal;
    TMyEdit *MyEdit_NameFormal;
    QGroupBox *RadioGroup_Base;
    QButtonGroup *vBaseButtons;
    QCheckBox *CheckBox_AllRecord;
    DataSet ADO_HeadDocument;
    DataSet ADO_DetailDocument;
    TMyDBGrid *MyDBGrid_HeadDocument;
    // Why no document is listed, when none is.
    QLabel *Label_EmptyReason;
    TMyDBGrid *MyDBGrid_DetailDocument;
    DataSet ADO_ExportTo;
    QAction *AclOk;
    QAction *AclFilter;
    QAction *AclExportTo;
    QAction *AclExit;
    // The advanced search, kept with its condition while the window lives.
    TForm_Main_Filter *vFilterForm;
    FilterClause vFilter;

private:
    // The listed base kind.
    int fBaseKind() const;
    // The listed documents' statement, and its values: one line per document with rows still open for the
    // owner's document, meeting the advanced search.
    QString fHeadSql(QVariantList &values) const;
    QVariantList fOpenRowsValues() const;

    TForm_Clr_CellarDocuments *vOwner;
};
