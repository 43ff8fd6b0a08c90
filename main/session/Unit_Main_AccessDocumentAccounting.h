#pragma once

// Users' access to subsidiary accounts: per subsidiary account of the company and per active user, whether
// the user's account reviews hide the account's detail accounts, projects or cost centres. A save replaces
// the rows of the current account in one transaction.

#include "forms/FormBase.h"

#include "data/DataSet.h"

class QToolButton;
class TMain_CheckGrid;
class TMyDBGrid;
class TMyEdit;

class TForm_Main_AccessDocumentAccounting : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Main_AccessDocumentAccounting(QWidget *parent = nullptr);

    DataSet ADO_DefineDocumentSpecies; // the company's subsidiary accounts
    TMyDBGrid *MyDBGrid_DefineUser;
    TMain_CheckGrid *MyDBGrid_User;
    TMyEdit *MyEdit_Search;
    QToolButton *ToolButton_Filter;
    QToolButton *ToolButton_NoFilter;

    // Before each showing: reopens the account list and the users of its current account; false when that
    // failed (shown).
    bool AclFormShowExecute();
    // The users of the current account, with its stored flags.
    void CADO_GroupUser();
    void ToolButton_FilterClick();
    void ToolButton_NoFilterClick();

    void AclEditExecute() override;
    void AclOkExecute() override;
    void AclUndoExecute() override;
    // Reads the account's rows again, after a save refused for another user's change.
    void AclSearchExecute() override;

private:
    void pBrowse();

    // The account's rows' record version, read with them: the save sends it back.
    QVariant vVersion;
};
