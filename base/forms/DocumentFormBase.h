#pragma once

// The base of the forms that enter a document: a header and its lines in one form (vouchers, warehouse,
// sales, treasury and purchase documents).
//
// The contract:
// - The header's data set is the list of documents and the form's data set (browse mode, navigation, the
//   header controls through AclFetchExecute/AclClearExecute as in any form). The lines' data set is its
//   detail: its query ends with "?" values for the header's key field, it is read again whenever the
//   header's current row changes, and it holds its edits in memory (cached updates). The grid shows the
//   lines; it is writable only while the form is editing. While editing, the lines stay as the user types
//   them whatever happens to the header's rows; a new document starts with none.
// - AclOk runs fErrorInsert, then one call, in one transaction, of the document's save function:
//       <saveFunction>(header jsonb, lines jsonb) RETURNS <the document's key>
//   The header is an object of fHeaderValues() with the key field set to the current document's key, or
//   null for a new one. The lines are an array of objects, one per line in the grid's order (a filter on
//   the lines is removed first, so every line goes), each with the fields of vLineFields (every field when
//   empty); a line's key is null for a line added since it was read. The array is the document's whole
//   set of lines: the function writes the header, removes the stored lines whose keys are missing, changes
//   those present and adds the new ones. Texts, exact numbers (numeric arrives as text) and dates go as
//   JSON strings, integers as numbers, nulls as null.
// - A check that concerns a line raises through Main.SP_RaiseLineError(line, message), the line being the
//   position in the array from 1: the transaction is rolled back, the grid moves to that line and the
//   message is shown with the standard error message; the form stays editing with everything typed. Any
//   other failure is shown with the standard SQL message, also with nothing written.
// - After a save the header is read again on the saved document, and its lines as the server stored them.
//
// Why jsonb and not an array of a composite type: one client path serves every kind of document without a
// type per document, a line may carry fields one document ignores, and the function reads the lines as typed
// rows in one statement (jsonb_to_recordset, or jsonb_array_elements WITH ORDINALITY for the line
// numbers); exact amounts travel as text, never through a binary double.

#include "forms/FormBase.h"

#include <QStringList>
#include <QVariantMap>
#include <optional>

class TMyDBGrid;

class TDocumentFormBase : public TFormBase
{
    Q_OBJECT

public:
    explicit TDocumentFormBase(QWidget *parent = nullptr);

protected:
    // Binds the document: header (becomes the form's data set), lines read for the header's keyField,
    // the grid of the lines, and the save function (a name written by the program, "Schema.Name").
    void setDocument(DataSet *header, DataSet *lines, TMyDBGrid *grid, const QString &keyField,
                     const QString &saveFunction);

    // The header's values from the controls, by field name; the key field is filled by the base.
    virtual QVariantMap fHeaderValues() = 0;
    // The fields of a line that the save sends; empty sends every field.
    QStringList vLineFields;

    void AclOkExecute() override;
    // «لغو» of a document being entered: what was typed goes with the edit, so the user is asked first.
    // True when nothing is being edited or the user agreed.
    bool fUndoConfirmed();
    // Calls the save function; a line error aborts with the line noted for AclOkExecute.
    void pSave() override;
    // For a pSave of its own (a document saved through a data layer): a refusal of one line (its position
    // among the lines, from 1) thrown as LineRefused is handled as the save function's line error, and the
    // saved document's key is given with pSetSavedKey.
    struct LineRefused
    {
        int line;
        QString message;
    };
    void pSetSavedKey(const QVariant &key) { vSavedKey = key; }

    DataSet *vHeader = nullptr;
    DataSet *vLines = nullptr;
    TMyDBGrid *vGrid = nullptr;
    QString vKeyField;
    QString vSaveFunction;

private:
    void pEditingChanged(bool editing);

    struct LineError
    {
        int line;
        QString message;
    };
    std::optional<LineError> vLineError;
    QVariant vSavedKey;
};
