#pragma once

// The form-text catalogue editor: the registered forms as a tree; for the chosen form its components, with
// their caption, hint and item captions in the session's language, and its messages and fixed phrases.

#include "forms/FormBase.h"

class DataSet;
class QComboBox;
class QLineEdit;
class QTreeView;
class TMyDBGrid;
class TreeModel;

class TForm_Main_FormSystems : public TFormBase
{
    Q_OBJECT
public:
    explicit TForm_Main_FormSystems(QWidget *parent = nullptr);

    TreeModel *Model;
    QTreeView *TreeView;
    QLineEdit *Edit_Code;
    QLineEdit *Edit_Caption;
    QLineEdit *Edit_Name;
    DataSet *ADO_Component;
    DataSet *ADO_ItemCaption;
    DataSet *ADO_Messages;
    DataSet *ADO_Phrases;
    TMyDBGrid *Grid_Component;
    TMyDBGrid *Grid_ItemCaption;
    QComboBox *ComboBox_Kind;
    QLineEdit *Edit_ComponentCaption;
    QLineEdit *Edit_ComponentHint;

    // The node of that form chosen (as a click on it would).
    void pSelectForm(int formId);
    void AclAddComponentExecute();
    void AclDeleteComponentExecute();
    // The caption or hint box written as the component's one row for the language (empty: none).
    void AclSaveCaptionExecute();
    void AclDeleteCaptionExecute();
    void AclSaveHintExecute();
    void AclDeleteHintExecute();
    void AclAddItemExecute();
    void AclDeleteItemExecute();

private:
    void pFormChanged();
    void pComponentChanged();
    void pSaveText(const char *table, const char *column, const QLineEdit *edit);
    void pDeleteText(const char *table);
    int fFormId() const;
    int fComponentId() const;
    // Runs one change; a failure shows the SQL error and leaves the grids as they were.
    void pChange(const QString &sql, const QVariantList &values);
};
