#pragma once

// The asset change documents, one window configured per kind: the plaque change ("تغيير پلاک", 3540),
// the change of depreciation rate and method ("تعديل نرخ و روش دارايي ها", 3541) and the internal
// transfer ("نقل و انتقال داخلي", 3542). A document page (header, the kind's own boxes, one row per asset)
// and the list of the kind's documents of the fiscal year; the server saves and deletes a document whole
// (dbo.SP_Ass_SaveChange, dbo.SP_Ass_DeleteChange) under the kind's rights.

#include "changes/Unit_Ass_ModifyDocumentData.h"

#include <QDialog>
#include <QVariant>

class DataSet;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class TMyDBGrid;
class TMyEdit;

class TForm_Ass_ModifyDocument : public QDialog
{
    Q_OBJECT

public:
    TForm_Ass_ModifyDocument(int kind, QWidget *parent = nullptr);

    AssChangeKind vIndexDocument;
    int vRecNo = 0;
    // The shown document's version, read before it: its save sends it back.
    QVariant vVersion;
    bool vEditing = false;

    QTabWidget *PageControl;
    TMyEdit *MyEdit_DocumentNo;
    TMyEdit *MyEdit_DocumentDate;
    TMyEdit *MyEdit_OperativeDate;
    TMyEdit *MyEdit_FullDes;
    // 3541: the new group; 3542: source and destination place, cost centre, custodian, activity.
    QLineEdit *MyEdit_NameGroup = nullptr;
    QLabel *Label_Style = nullptr;
    // The year of the change (a rate change applies from its start): shown, not stored.
    QComboBox *ComboBox_FiscalYear = nullptr;
    QLineEdit *MyEdit_NamePlace = nullptr;
    QLineEdit *MyEdit_NNamePlace = nullptr;
    QLineEdit *MyEdit_NNameCostCenter = nullptr;
    QLineEdit *MyEdit_NNameResponsible = nullptr;
    QLineEdit *MyEdit_NNameProject = nullptr;
    QVariant vNRNGroup, vRNPlace, vNRNPlace, vNRNResponsible, vNRNProject;
    QTableWidget *Grid_Rows;
    DataSet *ADO_List;
    TMyDBGrid *MyDBGrid_List;
    QPushButton *BitBtn_New;
    QPushButton *BitBtn_Edit;
    QPushButton *BitBtn_Ok;
    QPushButton *BitBtn_Undo;
    QPushButton *BitBtn_Delete;
    QPushButton *BitBtn_Insert;
    QPushButton *BitBtn_Del;
    QPushButton *BitBtn_ExportTo = nullptr; // a transfer's rows to a workbook
    DataSet *ADO_Print = nullptr;           // a transfer's print

    void AclNewExecute();
    void AclEditExecute();
    bool AclOkExecute();
    void AclUndoExecute();
    void AclDeleteExecute();
    // The asset picker: the chosen assets each into a row of their own.
    void AclInsertExecute();
    // The chosen assets' rows added (the picker's part, for callers that choose without it).
    void pAddAssets(const QList<int> &assets);
    void pShowDocument(int recNo);
    // The recipient of a transfer row.
    void pSetRecipient(int row, const QVariant &recNo, const QString &name);
    // The typed new plaque of a plaque-change row.
    void pSetNewPlaque(int row, const QString &plaque);

private:
    void pReadList();
    void pLock(bool browse);
    void pClear();
    void pShowFiscalYear(const QString &start);
    int fNewRight(int offset) const;
    // The column of the kind's own value (previous rate, new plaque, recipient).
    static constexpr int KindColumn = 5;
};

void pRegisterAssModifyForms();
