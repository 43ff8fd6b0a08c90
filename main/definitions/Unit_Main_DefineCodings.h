#pragma once

// The coding window: the list of the company's coding types (plain codings and processes of kind form),
// or the codings of one plain type. The server saves and deletes (Main.SP_SaveCodingType,
// Main.SP_SaveCoding and their deletes) with their rights and holds their rules; the window asks first
// so that the user is told before typing.

#include "forms/FormBase.h"

class DataSet;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class TMyDBGrid;
class TMyEdit;

// Fills a lookup with the (key, title) rows of a query; the standard SQL message on failure.
void pFillLookup(QComboBox *box, const QString &sql, const QVariantList &values);
// Trims a title box; true, the title asked for and the box focused, when it is left empty.
bool fTitleMissing(QLineEdit *title);
// The key a server save returns; throws SqlError when the server refuses.
int fSavedServerKey(const QString &sql, const QVariantList &values);

class TForm_Main_DefineCodings : public TFormBase
{
    Q_OBJECT

public:
    // cType below 1: the coding types of ctSystem (0: the current company); otherwise the codings of cType,
    // with the range bounds when hasRelated.
    explicit TForm_Main_DefineCodings(QWidget *parent = nullptr, int cType = -1, int ctSystem = 0,
                                      bool hasRelated = false);
    ~TForm_Main_DefineCodings() override;

    static void ShowForm(int cType, int ctSystem, bool hasRelated);

    DataSet *ADO_List;
    TMyDBGrid *MyDBGrid_List;
    TMyEdit *MyEdit_Title;
    TMyEdit *MyEdit_Code = nullptr;
    TMyEdit *MyEdit_From = nullptr;
    TMyEdit *MyEdit_To = nullptr;
    QComboBox *ComboBox_Type = nullptr;
    QComboBox *ComboBox_Related = nullptr;
    QCheckBox *CheckBox_Standalone = nullptr;
    QAction *AclIcon = nullptr;
    // The icon file chosen for the record being entered; empty keeps the stored one.
    QByteArray tempIcon;
    void AclIconExecute();
    QAction *AclItems = nullptr;
    QAction *AclDefaults = nullptr;
    QAction *AclExportTo = nullptr;
    // The shared export of the list, titled and sheeted «پرسنل»; no right of its own.
    void AclExportToExecute();

    int myType;
    int mySystem;
    int vId = 0;

    // "آيتمهاي کدينگ": a process opens its items, a plain type its codings.
    void AclItemsExecute();
    // "مقادير پيش فرض": the default coding types, only into an empty list.
    void AclDefaultsExecute();

protected:
    void AclFetchExecute() override;
    void AclClearExecute() override;
    bool fErrorInsert() override;
    bool fInUse() override;
    void pSave() override;
    void pDelete() override;
    QVariantList fSavedKey() const override;
    void pReadList() override;

private:
    bool fTypesMode() const { return myType < 1; }
    void pShowKind();
};
