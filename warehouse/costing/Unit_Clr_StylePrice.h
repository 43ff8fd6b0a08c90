#pragma once

// The pricing methods of items: the items of one inventory kind or of all, with their method and standard
// flag; Edit (right 1048) on one or several selected items, then the method and flag saved on all of them
// by the server (Clr.SP_SetStylePrice), which refuses items of the asset kind and items with a priced issue.

#include <QDialog>

class DataSet;
class QCheckBox;
class QComboBox;
class QPushButton;
class TMyDBGrid;

class TForm_Clr_StylePrice : public QDialog
{
    Q_OBJECT

public:
    explicit TForm_Clr_StylePrice(QWidget *parent = nullptr);

    void pLoadList();
    void AclEditExecute();
    void AclOkExecute();
    void AclUndoExecute();
    // The list as shown, over its template (right 31): previewed, or the template designed.
    void AclPrintPreviewExecute();
    void AclPrintSetupExecute();
    // Every row of the list, while Edit is offered.
    void AclSelectAllExecute();

    QComboBox *ComboBox_Kind = nullptr;
    // The items of the kind: RecNo, CodeObject, NameObject, NameKind, StylePrice, NameStyle, Standard,
    // NameStandard.
    DataSet *ADO_ListObject = nullptr;
    TMyDBGrid *MyDBGrid_ListObject = nullptr;
    QComboBox *ComboBox_StylePrice = nullptr;
    QCheckBox *CheckBox_Standard = nullptr;
    QPushButton *Button_Edit = nullptr;
    QPushButton *Button_Ok = nullptr;
    QPushButton *Button_Undo = nullptr;
    QPushButton *Button_Print = nullptr;
    QPushButton *Button_Design = nullptr;
    QPushButton *Button_SelectAll = nullptr;

private:
    void pLock(bool browse);
    void pShowCurrent();
    QList<int> fSelectedItems() const;
    // The unchanged items' lines: one alone as the message, several under "کالاهای تغییر نیافته".
    void pShowUnchangedItems(const QStringList &lines);
};
