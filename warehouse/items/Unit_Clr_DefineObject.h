#pragma once

// Items: code (the kind's code and the item's own part), titles, main unit, a second unit with its ratio
// and tolerance, and stock limits. The list is read a screen at a time. Proposed codes are suggestions:
// the company's unique index decides, so of two users saving one code the later is refused. An item that
// anything holds is not deleted, and a used item keeps its code; the server holds both.

#include "Unit_Clr_ListForm.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QToolButton;
class TForm_Main_TreeView;
class TFilterMyEdit;
class TForm_MultiList;
class TMyEdit;

class TForm_Clr_ObjectScrupleSecond : public QDialog
{
    Q_OBJECT

public:
    explicit TForm_Clr_ObjectScrupleSecond(QWidget *parent = nullptr);

    TMyEdit *MyEdit_BaseScruple;
    QComboBox *ComboBox_NameSecScruple;
    TMyEdit *MyEdit_Each;
    TMyEdit *MyEdit_Equal;
    QCheckBox *CheckBox_Tolerance;
    TMyEdit *MyEdit_Tolerance;
    TMyEdit *MyEdit_ToleranceOut;
    QAction *AclOk;
    QAction *AclClear;

    // The checks of the second unit against the main unit's key; true (its message shown) on an error.
    bool fErrorValue(int mainUnit);
    void pClear();
    void pSetEditable(bool editable);
    // The chosen second unit's key, 0 when none.
    int fSecondUnit() const;
};

// The item's stock limits, saved with the item; no relation between them is checked.
class TForm_Clr_ObjectControlStock : public QDialog
{
    Q_OBJECT

public:
    explicit TForm_Clr_ObjectControlStock(QWidget *parent = nullptr);

    // MinBacklog, MaxBacklog, AceOrdered, AmountOrdered, AceNick, in this order.
    QList<TMyEdit *> MyEdit_Limits;
    QAction *AclOk;

    static const QStringList &fColumns();
    void pClear();
    void pSetEditable(bool editable);
};

// The item's picture (one JPEG), stored when confirmed; a shown picture is removed before another is added.
class TForm_Clr_ObjectCompleteInfo : public QDialog
{
    Q_OBJECT

public:
    TForm_Clr_ObjectCompleteInfo(int item, QWidget *parent = nullptr);

    QLabel *Image_Picture;
    QAction *AclAddPicture;
    QAction *AclDeletePicture;
    QAction *AclOk;

    // Shows the file's picture; refused (its message shown) while a picture is shown or the file is no JPEG.
    bool pAddPicture(const QString &path);
    void pDeletePicture();
    // Stores the shown picture (none: an empty one) and closes; false, the error shown, when refused.
    bool AclOkExecute();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void pShow();
    int vRNObject;
    QByteArray vPicture;
};

// The proposed code part (after the kind's code) for a prefix, a kind's or a group's code: the largest of
// the prefix's items plus one.
QString fProposedObjectCode(const QString &prefix);
// Whether the item group has sub-groups, which hold no items (told).
bool fItemGroupHasChildren(int group);

class TForm_Clr_DefineObject : public TForm_Clr_List
{
    Q_OBJECT
    // Where the opener's menu makes inventory kinds, for a company without one; empty for the warehouse's.
    Q_PROPERTY(QString vKindsEntry MEMBER vKindsEntry)

public:
    explicit TForm_Clr_DefineObject(QWidget *parent = nullptr);

    QString vKindsEntry;

    QComboBox *ComboBox_Kind;
    TMyEdit *MyEdit_CodeKind;
    TMyEdit *MyEdit_CodeObject;
    TMyEdit *MyEdit_NameObject;
    TMyEdit *MyEdit_LatinNameObject;
    TMyEdit *MyEdit_TechnicalSpecs;
    TMyEdit *MyEdit_NationalCode;
    QComboBox *ComboBox_Scruple;
    QCheckBox *CheckBox_Active;
    QComboBox *ComboBox_GoodsType;
    // Gives the chosen goods type to every selected item of the list.
    QToolButton *ToolButton_GoodsType;
    TMyEdit *MyEdit_RouterObject;
    TMyEdit *MyEdit_DesObject;         // the specials' description, read-only
    TMyEdit *MyEdit_CodeSpecialObject; // the specials' code, read-only
    // A click picks an active item's code under the current group or kind (while an item is entered).
    QLabel *Label_CodeObject;
    TForm_Clr_ObjectScrupleSecond *Form_ScrupleSecond;
    TForm_Clr_ObjectControlStock *Form_ControlStock;
    QAction *AclCompleteInfo;
    QAction *AclControlStock;
    QAction *AclScruple;
    QAction *AclBarCode;
    QAction *AclPhysical;
    QAction *AclGroupObject;
    QAction *AclGroupObjectSale; // the sales module's goods groups, through its hook
    QAction *AclObjectSpecial;
    QAction *AclSpecial;
    QAction *AclAttach;
    QAction *AclCopyeName;
    QAction *AclRefresh;
    QAction *AclSelectAll;
    QAction *AclShowScruple;
    QAction *AclDeleteSelected;
    QAction *Acl_Allow_Edit_For_Supporters;
    QAction *AclPrintSetup;
    QAction *AclExportTo;
    QAction *AclImportFromExcel;
    QAction *AclExportSDF; // the hand-held counting device's file of the items with a barcode
    // The printed and exported rows: every row after a select-all, else the selected rows, else the current.
    DataSet *ADO_Report;

    void AclCompleteInfoExecute();
    void AclControlStockExecute();
    // Whether the second unit may be chosen now; else its message is shown.
    bool fSecondUnitAllowed();
    void AclScrupleExecute();
    void AclBarCodeExecute();
    void AclPhysicalExecute();
    void AclGroupObjectExecute();
    void AclGroupObjectSaleExecute();
    // The values of the item's fixed specials, the informational ones or the others; the others give the
    // item its name suffix, description and code.
    void pObjectSpecial(bool info);
    void AclAttachExecute();
    // The title from the group path, its separators made spaces.
    void AclCopyeNameExecute();
    // The barcode priorities of the company to choose from; nothing when there is only one.
    void AclRefreshExecute();
    void AclSelectAllExecute();
    // The menu of the two prints ("کد کالا", "بارکد"), previewed or opened in the designer.
    void pPrintMenu(bool design);
    void pPrint(const QString &formName, bool design);
    // Reads the report rows into ADO_Report.
    void pConfReport();
    // The item workbook through the export window, then the guide files in the working folder.
    void AclExportToExecute();
    // New items from a workbook laid out as the export; every refused row reported.
    void AclImportFromExcelExecute();
    void AclExportSDFExecute();
    // The units window, then both unit boxes refilled, their choices kept.
    void AclShowScrupleExecute();
    void ToolButton_GoodsTypeClick();
    // Deletes the selected items that nothing holds, each on its own; the refused ones are reported together.
    void AclDeleteSelectedExecute();
    // With right 36 the title of a used item is opened for editing.
    void Acl_Allow_Edit_For_SupportersExecute();
    // The group of a new item, picked from its kind's tree: a group without sub-groups, whose code the
    // proposal then follows; the item is listed in it when saved.
    void AclSelectGroupExecute();
    void pConfGroupPicker(TForm_Main_TreeView &picker) const;
    // Takes the group for the new item; false (told) for a group with sub-groups.
    bool fTakeGroup(int group);
    // The code pick list of the label "کد کالا :".
    void pCodeList();
    void pConfCodeList(TForm_MultiList &list) const;
    void pTakeCode(const QString &code);
    // Whether another item of the company has this title and description, spaces ignored.
    bool fRepeatName(const QString &name, const QString &des) const;
    // The description of the item entered: its own while edited, none for a new one.
    QString fDesObject() const;
    // Whether the current item is counted in that unit (barcodes, document rows).
    bool fIsUseScruple(int unit) const;
    // The priorities of the company's barcodes, in order.
    QList<int> fPriorities() const;
    // Shows the barcodes of that priority in the list.
    void pSetPriority(int priority);
    // Reopens the list for a kind code ("" for every kind).
    void CADO_DefineObject(const QString &codeKind);
    // The first thing that holds the current item, its message shown; deleting counts memberships too.
    bool fErrorDelete(bool deleting);

protected:
    void AclFetchExecute() override;
    void AclClearExecute() override;
    void AclNewExecute() override;
    void AclEditExecute() override;
    bool fErrorInsert() override;
    bool fInUse() override { return fErrorDelete(true); }
    void pSave() override;
    void pDelete() override;
    QVariantList fSavedKey() const override;
    void pDone(Verb verb) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void pFillUnits();
    // The values of the group's fixed specials for the item; with info false they give it its name
    // suffix, description and code (refused, told, when another item then reads the same, and by the
    // server when the item changed since its version was read with the name).
    void pRunObjectSpecial(int group, const QString &codeGroup, const QString &nameGroup, const QString &name,
                           const QVariant &version, bool info);
    // Reopens the list on the current item after a companion window changed what it shows.
    void pReopen();
    int vRecNo = 0;
    int vPriority = 1;
    // The prefix of code proposals and of the code pick list: the kind's code, or the group's.
    QString vCodeGroup;
    // The group chosen for a new item, 0 for none.
    int vRefGroup = 0;
    // The item edited is used in documents and counted in its main unit.
    bool vUse = false;
    // The list's search box, limited on the code column.
    TFilterMyEdit *vFilterEdit = nullptr;
};
