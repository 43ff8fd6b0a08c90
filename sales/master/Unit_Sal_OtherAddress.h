#pragma once

// The one-off buyer of a sale document of a miscellaneous customer: name, city, identifiers, telephones and
// address, one row kept with the document (Sal.Tbl_OtherAddress, written only by Sal.SP_SaveOtherAddress).
// The sale document window names its document (pManageForm), reads the row (pFetchAddress) and stores the
// window's values (AclSaveExecute). A buyer without a city keeps none.

#include <QDialog>
#include <QVariant>

class QAction;
class TMyEdit;

class TForm_Sal_OtherAddress : public QDialog
{
    Q_OBJECT

public:
    explicit TForm_Sal_OtherAddress(QWidget *parent = nullptr);

    // The document whose buyer is shown next, and whether it is being edited (else the window only shows).
    void pManageForm(int vDocument, bool vEditing);
    // Reads the document's row into the editors (empty when it has none).
    void pFetchAddress();
    // Stores the editors into the document's row; nothing without a name. False when the server refused
    // (the standard SQL message shown).
    bool AclSaveExecute();
    void AclSelectCityExecute();
    void AclUndoExecute() { pFetchAddress(); }

    TMyEdit *MyEdit_CustomerName;
    TMyEdit *MyEdit_City;
    TMyEdit *MyEdit_NationalCode;
    TMyEdit *MyEdit_EconomicCode;
    TMyEdit *MyEdit_Tel;
    TMyEdit *MyEdit_Fax;
    TMyEdit *MyEdit_Email;
    TMyEdit *MyEdit_Address;
    TMyEdit *MyEdit_PostalCode;
    QAction *AclOk;
    QAction *AclUndo;
    QAction *AclSelectCity;

    int vRecNo = 0;
    QVariant vRefCity; // null: no city
    // The buyer's version read with it (0 for none stored): its save sends it back.
    QVariant vVersion;

private:
    void pLock();
    bool vEditing = false;
};

namespace SaleOtherAddress {
// After a sale document's save: a miscellaneous customer's buyer is copied from the basis document's, or,
// when none is recorded, the user is asked and on Yes types it into the window, which is then stored
// (Sal.SP_OtherAddressAfterSave).
void pAfterSave(QWidget *owner, int document);
} // namespace SaleOtherAddress
