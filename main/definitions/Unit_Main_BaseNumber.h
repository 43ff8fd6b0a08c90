#pragma once

// Numbering bases of one group (the current row of the group window underneath): per fiscal year a title,
// a range of numbers, automatic or typed numbers, and the document kinds that follow the base. Once
// documents use a base only its automatic switch, title and unused kinds change, and it is not deleted.

#include "forms/FormBase.h"

class DataSet;
class QCheckBox;
class QComboBox;
class QListWidget;
class QRadioButton;
class TForm_Main_DefineGroupNumber;
class TMyDBGrid;
class TMyEdit;

class TForm_Main_BaseNumber : public TFormBase
{
    Q_OBJECT

public:
    // Gives the company the built-in kinds of the group's system first; throws SqlError.
    explicit TForm_Main_BaseNumber(TForm_Main_DefineGroupNumber *groupForm);
    ~TForm_Main_BaseNumber() override;

    DataSet *ADO_FiscalYearNumber;
    TMyEdit *MyEdit_NameSystem;
    TMyEdit *MyEdit_NameGroup;
    QComboBox *ComboBox_FiscalYear;
    TMyEdit *MyEdit_StartNumber;
    TMyEdit *MyEdit_EndNumber;
    QCheckBox *CheckBox_Automatic;
    QCheckBox *CheckBox_Cellar;
    QCheckBox *CheckBox_Request;
    QListWidget *ListBox_Chosen;
    QListWidget *ListBox_Free;
    QRadioButton *RadioButton_ThisYear;
    QRadioButton *RadioButton_AllYears;
    TMyDBGrid *MyDBGrid_FiscalYearNumber;
    QAction *AclAddOne;
    QAction *AclAddAll;
    QAction *AclRemoveOne;
    QAction *AclRemoveAll;

    // The group's system and kind range, read from the group window.
    int vCodeSystem = 0;
    int vGroupRecNo = 0;
    int vStartIndex = 0;
    int vEndIndex = 0;
    // The base shown, 0 for a new one.
    int vRecNo = 0;
    // Documents use the base being edited: its year, range and warehouse switches stay locked.
    bool vLockBox = false;

    // Whether documents use the kind in the chosen fiscal year (kinds of treasury, purchase, warehouse and
    // sales documents only), and whether documents use the base vRecNo; with a message when asked.
    bool fErrorRow(int kind);
    bool fErrorChange(bool showMessage);

    void AclNewExecute() override;
    void AclEditExecute() override;
    void AclDeleteExecute() override;
    void AclOkExecute() override;
    void AclAddOneExecute();
    void AclAddAllExecute();
    void AclRemoveOneExecute();
    void AclRemoveAllExecute();

protected:
    void AclFetchExecute() override;
    void AclClearExecute() override;
    bool fErrorInsert() override;
    void pSave() override;
    void pDelete() override;

private:
    QString fChosenYear() const;
    QList<int> fChosenKinds() const;
    void pOpenBases();
    void pOpenFree();
    void pAddKind(int kind, const QString &name);
    void pYearChanged(int index);
    void pLockBoxes();
    void pRun(void (TForm_Main_BaseNumber::*action)());
    void pShowBase();

    int vYearIndex = -1;
};
