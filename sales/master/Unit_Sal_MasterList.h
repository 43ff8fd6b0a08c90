#pragma once

// What the sales definition windows of centres, delivery sites and sale methods share, on the warehouse's
// list window: the data module's list of the company's rows under the fields of the current one, a code of
// the company's length in digits, the active flag, the rights of new, edit and delete, printing the list
// over the window's template (right 31), and the rule of the server that a row in use keeps its code and
// names (Sal.Fun_MasterUse): while such a row is edited only its active flag is open. The codes and titles
// are unique by the tables' indexes; a save refused by one shows the duplicate message of its word.

#include "Unit_Clr_ListForm.h"

#include <functional>

class QCheckBox;
class TMyEdit;

struct SalListSpec
{
    ClrListSpec list;
    QString useKind;               // the kind Sal.Fun_MasterUse names
    DataSet *dataSet;              // the data module's list
    std::function<void()> refresh; // reads it again
    int codeLength;                // the company's code length
    QString codeField, codeWord;   // the code column and the word of its messages
    // The unique indexes of the table and the word and field of their duplicate messages.
    QList<std::tuple<const char *, QString, QString>> uniques;
};

class QLabel;

class TForm_Sal_MasterList : public TForm_Clr_List
{
    Q_OBJECT

public:
    TMyEdit *MyEdit_Code;
    // Says the code's length while a code of another length is typed, before the save refuses it.
    QLabel *Label_CodeFormat;
    QCheckBox *CheckBox_IsActive;
    QAction *AclPrintSetup;
    // True while a row in use is edited: its code and names stay.
    bool vLockBox = false;

    ~TForm_Sal_MasterList() override;
    int fPrint(int mode);

protected:
    TForm_Sal_MasterList(const SalListSpec &spec, QWidget *parent);

    // Binds the code box and the active flag after the window's own fields, and adds the list grid.
    void pFinish(const QList<QPair<QString, QString>> &columns);
    // The fields that a row in use keeps besides the code.
    QList<QWidget *> vKeptFields;

    void AclNewExecute() override;
    void AclEditExecute() override;
    void AclPrintingExecute() override;
    void pReadList() override;
    void pSave() override;
    bool fErrorInsert() override;
    bool fInUse() override;
    // The use of the current row with its message; empty when none.
    QString fUse() const;
    // The checks of the window's own fields, after the code's.
    virtual bool fErrorFields() { return false; }
    // Columns of the saved row besides the bound fields.
    virtual void pPostFields(DataSet &row) { Q_UNUSED(row) }
    void pSetEditable(QWidget *field, bool editable);

    SalListSpec vSalSpec;
};
