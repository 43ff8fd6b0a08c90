#pragma once

// The list of base documents: the documents of the warehouse kinds the open document may be based on that
// still have rows to take for it (in its warehouse, where it has one) and, unless all are asked for, of its
// counterpart; the rows left of the current one; on confirmation all its open rows go into the open
// document, while it has no rows. The advanced search narrows the list; the export gives the listed
// documents with all their rows, used up or not. The document windows of the warehouse and of service
// purchases open it, each telling it what it needs (IClrListDocBaseOwner).

#include "data/DataSet.h"
#include "forms/Unit_Main_Filter.h"

#include <QDialog>

class QAction;
class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class TMyDBGrid;
class TMyEdit;

// What the list asks of the document window that opens it.
class IClrListDocBaseOwner
{
public:
    virtual ~IClrListDocBaseOwner() = default;

    // The document's warehouse (no caption: it has none) and counterpart as the window shows them.
    struct ShownHeader
    {
        QString cellarCaption, cellarCode, cellarName;
        QString formalCaption, formalCode, formalName;
        bool formalShown = false;
    };

    // The window's base kinds, in its order, with their captions.
    virtual const QButtonGroup *fListBaseButtons() const = 0;
    virtual ShownHeader fListHeader() const = 0;
    // A whole document may be taken: the document is being entered and has no rows yet.
    virtual bool fListMayTake() const = 0;
    // The rows of a base kind the document may take, of its counterpart when ofFormal: a FROM item and its
    // values, one row per base row with RecNo, DocumentNo, DocumentDate, IndexDocument, DRecNo, Debris (what
    // is left, rows used up too), DCodeFormal, DNameFormal and the rows grid's fields.
    virtual QString fListOpenRows(int base, bool ofFormal, QVariantList &values) const = 0;
    // Why no document is listed.
    virtual QString fNoOpenRowsReason(int base, bool formal) const = 0;
    // Takes the chosen document's open rows (lower-case field names) as rows of the base kind.
    virtual void pListTakeRows(int base, const QList<QVariantMap> &rows) = 0;
};

class TForm_Clr_ListDocBase : public QDialog
{
    Q_OBJECT

public:
    TForm_Clr_ListDocBase(IClrListDocBaseOwner *owner, QWidget *parent);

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
    // The owner's open rows of the listed kind, of its counterpart unless all are asked for.
    QString fOpenRows(QVariantList &values) const;
    bool fOfFormal() const;

    IClrListDocBaseOwner *vOwner;
};
