#pragma once

// Print management: per company, one row per report the modules know (print code, template name and
// caption) and below it the template files to choose from, one of them the default.
//
// The template rows of the current report are edited as a batch: a per-connection temporary copy takes
// the edits (new rows with negative numbers), and AclOk writes the copy back in one transaction.

#include "data/DataSet.h"
#include "forms/FormBase.h"

class QLabel;
class TMyDBGrid;

// Registers one report of the session's company: a new row for the code, or the template name and
// caption of the existing one; its template rows stay. Throws SqlError.
void pRegisterPrintForm(int code, const QString &formName, const QString &caption);
// The shell's reports.
void pMainConfigPrintTable();
// Every report: the shell's, then each module's that registered its ConfigPrintTable hook.
void pConfigAllPrintTables();

class TForm_Main_PrintManagement : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Main_PrintManagement(QWidget *parent = nullptr);
    // Offers the window to the main window's menu by its class name.
    static void pRegister();

    TMyDBGrid *MyDBGrid_ListPrintManagement;
    TMyDBGrid *MyDBGrid_DetailPrintManagement;
    QLabel *Label_Path;
    // The template rows of the current report, in the batch.
    DataSet ADO_DetailPrintManagement;

    QAction *AclRefresh;
    QAction *AclDefault;
    QAction *AclNewRow;
    QAction *AclDeleteRow;
    QAction *AclFirstRow;
    QAction *AclBackRow;
    QAction *AclNextRow;
    QAction *AclLastRow;
    QAction *AclShowList;

    // Every module registers its reports again.
    void AclInsertFixRecordExecute();
    void AclRefreshExecute();
    void AclDefaultExecute();
    void AclNewRowExecute();
    void AclDeleteRowExecute();
    void AclShowListExecute();

protected:
    void AclFetchExecute() override;
    void AclClearExecute() override;
    void AclNewExecute() override {}
    void AclEditExecute() override;
    void AclDeleteExecute() override {}
    void AclUndoExecute() override;
    bool fErrorInsert() override;
    void pSave() override;

private:
    // The batch becomes the stored template rows of the code (-1: none).
    void pLoadTemplates(int code);
    void pEditingChanged(bool editing);

    int vCode = -1;
};
