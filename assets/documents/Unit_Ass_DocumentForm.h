#pragma once

// The base of the windows over the asset document saves (establishments, exits, price changes): the key
// of the row just saved, and the delete of a document through its save's delete, after the delete right
// and the user's yes; a refusal of the server is shown and the list stays as it was; the account window of
// the exits and price changes.

#include "data/DataSet.h"
#include "forms/FormBase.h"

#include <functional>

class TForm_Ass_DocumentForm : public TFormBase
{
    Q_OBJECT

public:
    using TFormBase::TFormBase;

protected:
    // The document saved last, else the list's current one.
    QVariantList fSavedKey() const override;
    void pDeleteDocument(int key, const std::function<void(int)> &erase);
    // The counter accounts of the document (an exit of 3521-3524 or a price change) in the account window.
    void pShowDocumentAccount(int kind, int recNo);

    DataSet *vList = nullptr;
    int vSaved = 0;
};
