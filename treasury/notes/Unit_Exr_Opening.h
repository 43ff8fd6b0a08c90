#pragma once

// The opening-balance window: what the company held before its first fiscal year here (notes issued or
// received, guarantee letters given or received), one row per instrument, each row its own document of the
// kind with one line, dated outside every fiscal year and without articles. One window configured per kind
// (ExrOpeningKind): the list from the kind's server function, the fields of the current row below it, and
// the server's one save and delete (Exr.SP_SaveOpening, Exr.SP_DeleteOpening), which hold the kind's rights
// and every rule, the kind's own through its routines in Exr.Tbl_OpeningKinds. A refusal the server ties to
// a field (SQLSTATE TF001, the field in its detail) puts the cursor on that field.

#include "cheques/Unit_Exr_Instrument.h"
#include "forms/FormBase.h"
#include "notes/Unit_Exr_OpeningData.h"

#include <QMap>
#include <functional>

class DataSet;
class QComboBox;
class QLabel;
class QToolButton;
class TMyDBGrid;
class TMyEdit;
class TForm_Exr_Opening;

// A field of the current row. Its value goes to the save under its name in lower case; a lookup's value
// (text "a:b") under its keys instead, and a code's under the keys its list's Value gives.
struct ExrOpeningField
{
    enum class Type
    {
        Digits,
        Text,
        Date,
        Amount,
        // One of fixed values (choices).
        Choice,
        // One of the rows of a query (lookup: value and name; bound: the company).
        Lookup,
        // A code typed or picked from a list (columns Code, Name and Value: a JSON object of the save's
        // values, of which those named as fields of the window fill them too).
        Code
    };
    QString field;
    QString caption;
    Type type = Type::Text;
    int length = 0;
    QList<std::pair<QVariant, QString>> choices;
    QString lookup;
    QStringList keys;
    std::function<ExrCandidateCall(const TForm_Exr_Opening &)> list;
    QString listCaption;
    // The titles of the list's code and name columns.
    QString codeTitle = QStringLiteral("کد");
    QString nameTitle = QStringLiteral("عنوان");
    // What the picker shows instead of the list, with its further columns (unset: the list itself).
    std::function<ExrCandidateCall(const TForm_Exr_Opening &)> pickList;
    QList<ExrPickColumn> pickColumns;
    // The list's column that names a stored row's code (empty: none shown).
    QString nameField;
    // When it may be typed into while editing (unset: always).
    std::function<bool(const TForm_Exr_Opening &)> editable;
    // What follows a change of it while editing.
    std::function<void(TForm_Exr_Opening &)> changed;
};

struct ExrOpeningKind
{
    int IndexDocument = 0;
    QString objectName;
    QString caption;
    // N new, N + 1 edit, N + 2 delete (the server holds them again).
    int rightNew = 0;
    // The kind's list of its opening documents (bound: company, kind), with RecNo, DRecNo, the fields'
    // columns and Used (why a row may no longer change, null when it may).
    QString listCall;
    QList<QPair<QString, QString>> listColumns;
    QStringList amountColumns;
    QList<ExrOpeningField> fields;
    QString printTemplate;
    QString exportTitle;
    // The column the total below the list adds up.
    QString sumField = QStringLiteral("Num");
};

class TForm_Exr_Opening : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Exr_Opening(const ExrOpeningKind &kind, QWidget *parent = nullptr);
    ~TForm_Exr_Opening() override;

    // Fixed for the window's life: its controls' handlers hold references to its fields.
    const ExrOpeningKind vKind;
    DataSet *ADO_Exportation;
    TMyDBGrid *MyDBGrid_Exportation;
    QLabel *Label_SumRial;
    QAction *AclExportTo;
    QAction *AclPrintPreview;
    QAction *AclPrintSetup;
    QAction *AclShowList;

    // The control of a field (any letter case), null when none.
    QWidget *fControl(const QString &field) const;
    // What a field holds: a text's text, a number's digits, a choice's or lookup's value, a code's code.
    QVariant fValue(const QString &field) const;
    QString fText(const QString &field) const { return fValue(field).toString(); }
    // A code field names something its list has (its name is shown).
    bool fFound(const QString &field) const;
    void pSetText(const QString &field, const QString &text);
    // The row as the server's save takes it.
    QVariantMap fRowValues() const;
    // The list of the current code field (or the one named) for the user to pick from.
    void AclShowListExecute(const QString &field = {});
    // Which fields may be typed into now follows the row.
    void pApplyEditable();
    // Finds a code field's code in its list: its name shown, its values kept.
    void pResolve(const QString &field);
    // The stored document of the row being edited (0: a new row or none).
    int fRecNo() const;

protected:
    void AclFetchExecute() override;
    void AclNewExecute() override;
    void AclEditExecute() override;
    void AclUndoExecute() override;
    bool fInUse() override;
    void pSave() override;
    void pDelete() override;
    void pDone(Verb verb) override;
    void pReadList() override;
    QVariantList fSavedKey() const override;
    void closeEvent(QCloseEvent *event) override;

private:
    struct Code
    {
        QLabel *name = nullptr;
        QVariantMap values;
    };
    const ExrOpeningField *fField(const QString &field) const;
    void pResolve(const ExrOpeningField &field);
    void pChanged(const ExrOpeningField &field);
    void pSumRial();
    void pReleaseLock();

    QMap<QString, QWidget *> vControls;
    QMap<QString, Code> vCodes;
    int vSavedRecNo = 0;
    int vLockedRecNo = 0;
    bool vFilling = false;
};

// A field of a kind: its name, caption, type and when it may be typed into (unset: always).
ExrOpeningField fExrOpeningField(const QString &field, const QString &caption, ExrOpeningField::Type type,
                                 std::function<bool(const TForm_Exr_Opening &)> editable = {});
