#pragma once

// What the weighing ticket and the transit permit windows share: an issue page and a list page of the
// fiscal year's documents (several may be chosen), the row and state actions, the state changes over the
// chosen documents (each in its own transaction, the action's message once), the numbering of kind 1164,
// new rows numbered after the last, the weighed-items picker, the long description and the advanced search
// (the list narrowed to the documents the search dialog's condition finds).

#include "data/DataSet.h"
#include "forms/DocumentFormBase.h"

#include <QList>

class QTabWidget;
class TForm_Main_Filter;
class TMyDBGrid;
struct FilterClause;

class TForm_Clr_WeighbridgeDocument : public TDocumentFormBase
{
    Q_OBJECT

public:
    QTabWidget *PageControl;
    TMyDBGrid *MyDBGrid_ListDocument;
    QAction *AclInsert;
    QAction *AclDel;
    QAction *AclShowList;
    QAction *AclConf;
    QAction *AclReConf;
    QAction *AclTerminate;
    QAction *AclReturn;
    QAction *AclFullDes;
    QAction *AclFilter;

    // The state change (WeightData::StateAction) over the documents chosen in the list, or the shown one.
    void pChangeState(int action);
    // The search dialog's items of the window's documents, and the list read again narrowed to the
    // documents the dialog's condition finds (all of them for an empty condition).
    virtual void pAddSearchItems(TForm_Main_Filter &filter) const = 0;
    void pApplySearch(const FilterClause &clause);

protected:
    TForm_Clr_WeighbridgeDocument(const char *objectName, const QString &caption, const QString &keyField,
                                  QWidget *parent);

    // The document shown (0: none), its state, and one state change of one document in its transaction.
    virtual qint64 fShownKey() const = 0;
    virtual int fShownState() const = 0;
    virtual bool fMoveState(qint64 key, int action) = 0;
    // Reads the list again on the document of that key.
    virtual void pReadDocuments(qint64 key) = 0;
    // The columns of a new row besides its line number, and what follows adding one.
    virtual void pNewRowValues(DataSet &row) { Q_UNUSED(row) }
    virtual void pManageLock() = 0;
    // The sub-query " AND <list key> IN (...)" of the documents whose condition is %1, over the window's
    // tables aliased T10 (header), T11 (rows) and on; its first two values the company and the fiscal year.
    virtual QString fSearchSql() const = 0;
    // The picker of the current cell (F7 or its button).
    virtual void pShowList() = 0;
    // Whether the current row may be left for a new one (its checks told when not).
    virtual bool fRowLeavable() { return true; }
    QList<qint64> fChosenKeys() const;
    // The documents a print takes: those chosen in the list when more than one is, else the one shown.
    QList<qint64> fPrintedKeys() const;
    // Kind 1164 is numbered automatically in the fiscal year (also when it has no setting).
    static bool fAutomaticNumbering();
    void pAppendRow();
    void pDeleteRow();
    // Whether any row names an item (the column that keeps the item's key).
    bool fHasItemRow(const QString &itemField) const;
    // The codes of the weighed items picked (main or second unit of the weight measure), the search on the
    // name column when byName; with the items' attribute column when specials.
    QStringList fPickWeighedItems(bool byName, bool specials = false);
    void pFullDes(const QString &caption);
    // The actions that follow the mode and the shown document's state.
    void pManageCommonLock();

    QWidget *vEntryPage;
    QWidget *vListPage;
    DataSet *vRows = nullptr;
    DataSet *vDocuments = nullptr;
    QString vFullDes;
    QString vFullDesCaption;
    QString vDocumentKey;
    // The search's condition on the list (its bound values in vSearchValues), empty when none.
    QString vSearch;
    QVariantList vSearchValues;

private:
    void AclFilterExecute();
};
