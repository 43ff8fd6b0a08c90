#pragma once

// The serial and barcode structures of one item group: each an ordered list of components (date parts,
// codes of the row's context, typed letters, a counter) with their lengths, dated from when it applies.
// A new structure makes the group's earlier ones inactive. The server keeps a structure that serials refer
// to as it was, and a saved structure whole with its counter last.

#include "data/DataSet.h"
#include "forms/FormBase.h"

class QCheckBox;
class QComboBox;
class QRadioButton;
class QTabWidget;
class TMyDBGrid;
class TMyEdit;

class TForm_DefineSerialBarcode : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_DefineSerialBarcode(QWidget *parent = nullptr);

    int vRNGroup = 0; // set by the opener
    int vId = 0;      // the structure shown, 0 when none

    // The component kinds not yet used in the structure: id, name, default length.
    struct Component
    {
        int id;
        QString name;
        int length;
    };
    QList<Component> fFreeComponents() const;
    // Writes a component kind, with its default length, into the current component row.
    void pChooseComponent(int id);
    // Shows a structure (0: the group's first).
    void pShow(int id);

    DataSet *ADO_Head;
    DataSet *ADO_Detail;
    TMyDBGrid *MyDBGrid_Head;
    TMyDBGrid *MyDBGrid_Detail;
    QTabWidget *PageControl;
    TMyEdit *MyEdit_Date;
    TMyEdit *MyEdit_Title;
    QCheckBox *CheckBox_Active;
    QRadioButton *RadioButton_Serial;
    QRadioButton *RadioButton_Barcode;
    QComboBox *ComboBox_Component;
    TMyEdit *MyEdit_Length;
    TMyEdit *MyEdit_Priority;
    QAction *AclNewRow;
    QAction *AclDelRow;

protected:
    void showEvent(QShowEvent *event) override;
    void AclSearchExecute() override;
    void AclNewExecute() override;
    void AclEditExecute() override;
    void AclOkExecute() override;
    void AclUndoExecute() override;
    void AclDeleteExecute() override;

private:
    void pOpenDetail();
    void pShowRow();
    void pWriteRow();
    void pSetLock(bool browse);
    bool fUsed() const;
    void pDeleteStructure();

    bool vCreated = false; // the structure on screen was begun with New
    bool vShowingRow = false;
};
