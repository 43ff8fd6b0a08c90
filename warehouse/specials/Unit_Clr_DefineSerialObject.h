#pragma once

// The serials of one warehouse document row (the user's scratch serials of its staging row): a receipt
// generates a range from the serial structure in force on the document's date (a fixed part composed by the
// server, then a counter), an issue ticks the serials the server offers from the kept serial stock
// (Clr.SP_FetchSerial), and viewing shows the row's stored serials. One window is made with the document
// window and prepared again for each row; the document's save stores what is confirmed here.

#include <QDialog>

class DataSet;
class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class TMyDBGrid;
class TMyEdit;

class TForm_Clr_DefineSerialObject : public QDialog
{
    Q_OBJECT

public:
    explicit TForm_Clr_DefineSerialObject(QWidget *parent = nullptr);

    // Prepares the window for a row: its staging key, item, document kind, 1 editing or 2 viewing, its
    // quantity, and its context (detail account, cost centre, project and warehouse keys, document date,
    // item name and code). The base row (vRecNoAdvert, vIndexAdvert) is set after it when the row was
    // taken from one.
    void pManagerForm(int TagSystem, int vAutoNumber, int RnObject, int IndexDoc, int TypeShow, int vValue,
                      const QString &RNFormal, const QString &RNCostCenter, const QString &RNProject,
                      const QString &RNCellar, const QString &DateDoc, const QString &NameObject,
                      const QString &CodeObject);
    int vRecNoAdvert = 0;
    int vIndexAdvert = 0;
    // The user confirmed.
    bool vAclPostOk = false;
    // The row's serials in the list.
    int fSerialCount() const;
    // Offers the row's serials again (run when the window is shown).
    void AclSearchExecute();
    void AclInsertGroupNumberExecute();
    void AclPostExecute();
    void AcldeleteExecute();
    // Ticks or unticks the list's current serial.
    void pToggleSelected();

    TMyEdit *MyEdit_Letters;
    TMyEdit *MyEdit_Serial;
    TMyEdit *MyEdit_Start;
    TMyEdit *MyEdit_Count;
    QCheckBox *CheckBox_Unused;
    QGroupBox *GroupBox_Counter;
    QWidget *Panel_Entry;
    QLabel *Label_Letters;
    TMyDBGrid *MyDBGrid_Serial;
    DataSet *ADO_Serial;
    QAction *AclInsertGroupNumber;
    QAction *AclPost;
    QAction *Acldelete;
    QAction *AclExit;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString fFixedPart(const QString &letters) const;
    void pSerialChanged();
    void pOpenList();
    bool fSelectionMode() const;
    // The letters box and the counter box are offered for the structure in force.
    bool fLettersShown() const;
    bool fCounterShown() const;

    int vTagSystem = 1;
    int vDrecno = 0;
    int vRnObject = 0;
    int vIndexDoc = 0;
    int vStatusForm = 1;
    int vValue = 0;
    int vRNFormal = 0;
    int vRNCostCenter = 0;
    int vRNProject = 0;
    int vRNCellar = 0;
    QString vDateDoc;
    QString vNameObject;
    QString vCodeObject;
    // The structure in force: its key, kind (1 serial, 2 barcode), group, letters and counter lengths (-1
    // none).
    int vStructure = 0;
    int vKind = 0;
    int vGroup = 0;
    int vLettersLength = -1;
    int vCounterLength = -1;
};
