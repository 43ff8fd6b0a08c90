#pragma once

// Salary items: the company's benefits, deductions and information items with their kind and input type,
// or (in the personnel-file mode) the fields of the personnel forms. An item in use keeps its code, group,
// kind, input type and Persian title and is not deleted (the server holds it too). The modes open under 650
// (items) and 758 (the file's fields). The server derives LatinBehoof ("P" + code) and Param ("@" + that).
// A system code (100 and up) typed is told under the inputs by what it means to the calculation and the
// insurance and tax files (fSystemItemMeaning); a company is given the system items it lacks
// (dbo.SP_Fee_SeedSystemItems) when it is made. Only an information item of the decree, monthly or file
// kind chooses its input type; any other is a rial item, and the window says that hours, days and counts
// are information items. New offers the next code below the system codes (fFeeNextOwnBehoofCode).

#include "data/DataSet.h"
#include "forms/FormBase.h"

class QAction;
class QComboBox;
class QLabel;
class TMyDBGrid;
class TMyEdit;

class TForm_Fee_DefineBehoof : public TFormBase
{
    Q_OBJECT

public:
    // fType 1: personnel-file items; any other: salary items.
    explicit TForm_Fee_DefineBehoof(QWidget *parent = nullptr, int fType = 0);
    ~TForm_Fee_DefineBehoof() override;

    static void ShowForm(int fType);

    DataSet *ADO_DefineBehoof;
    QComboBox *ComboBox_AgentType;
    TMyEdit *MyEdit_BehoofCode;
    TMyEdit *MyEdit_FarsiBehoof;
    QComboBox *ComboBox_BehoofType;
    QComboBox *ComboBox_InType;
    TMyEdit *MyEdit_EnglishBehoof;
    QComboBox *ComboBox_ListType;
    QLabel *Label_Table;
    QLabel *Label_SystemCode; // what the typed system code means
    QLabel *Label_GroupNote;  // says that New took the group of the current item
    QLabel *Label_InTypeHint; // why a rial item offers no other input type
    QComboBox *DBLookupCombo_Table;
    TMyDBGrid *MyDBGrid_BehoofList;
    QAction *AclPrintPreview;
    QAction *AclPrintSetup;
    QAction *AclExportTo;

    bool IsDocBehoof = false;
    int vBehoofCode = 0;

    // The item's first use, with its message when vMsg is set; throws SqlError when the check fails.
    bool F_IsUse(bool vMsg);
    // The item is an operand of another item's stored formula: says which and returns true.
    bool ParamIsUsed();
    void PrintManager(int printType);
    void AclPrintingExecute() override;

protected:
    void AclFetchExecute() override;
    void AclClearExecute() override;
    void AclNewExecute() override;
    void AclEditExecute() override;
    bool fErrorInsert() override;
    bool fInUse() override;
    bool fDeleteConfirmed() override;
    void pSave() override;
    void pDelete() override;
    QVariantList fSavedKey() const override;
    void showEvent(QShowEvent *event) override;

private:
    QString fNextOwnCode() const;
    // The input types offered for the chosen group and kind; only an information item of the decree,
    // monthly or personnel-file kind chooses one, every other item is a rial item.
    void pFillInTypes();
    void pShowLookup();
    bool fRepeatName(const QString &column, const QString &value) const;
    int vSavedCode = 0;
    // The user agreed that the item's time-card template rows go with this save or delete.
    bool vReleaseTimeCard = false;
};
