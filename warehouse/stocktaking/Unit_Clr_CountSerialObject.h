#pragma once

// The serial count of a period's tags: for the chosen tag its serial-numbered items, the serials the
// warehouse holds and those counted, the entry of counted serials, and the issue and deletion of the surplus
// and shortage documents of the serial count. Every rule is the server's.

#include "forms/FormBase.h"

class DataSet;
class QComboBox;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;
class TMyDBGrid;
class TMyEdit;

class TForm_Clr_CountSerialObject : public TFormBase
{
    Q_OBJECT

public:
    TForm_Clr_CountSerialObject(int period, QWidget *parent = nullptr);

    DataSet *ADO_Head;
    DataSet *ADO_Object;
    DataSet *ADO_Stock;
    DataSet *ADO_Counted;
    QComboBox *ComboBox_Cellar;
    TMyEdit *MyEdit_Serial;
    TMyEdit *MyEdit_DocumentDate;
    QLabel *Label_Status;
    QGroupBox *GroupBox_Object;
    QGroupBox *GroupBox_Stock;
    QGroupBox *GroupBox_Counted;
    QPushButton *Button_Count[3];
    QAction *AcLAdd;
    QAction *AclChange;
    QAction *AclDeleteSerial;
    QAction *AclDocument;
    QAction *AclExcess;
    QAction *AclLack;
    QAction *AclDeleteDocument;
    QMenu *Menu_Delete;

    // Records the typed serial of the chosen item, or writes it back into the serial being changed.
    void AcLAddExecute();
    void AclChangeExecute();
    void AclDeleteSerialExecute();
    void AclDocumentExecute();
    // kind 1012 deletes the surplus document, 1133 the shortage document.
    void pDeleteDocument(int kind);

protected:
    // A save refused for a tag changed elsewhere, read again: the counted serials and the tag's version.
    void pReadList() override { pOpenCounted(); }

private:
    int vRefPeriod;
    int vLevel = 1;
    QString vChanging;
    QVariant vVersion; // the chosen tag's, read before its counted serials
    int fHeader() const;
    int fObject() const;
    bool fIssued() const;
    void pHeaderChanged();
    void pObjectChanged();
    void pOpenCounted();
};
