#pragma once

// The budget coding windows, each the one coding window configured for its level or kind: groups, general
// accounts (Kol) and subsidiary accounts (Moein) of the budget chart, and the detail kinds other, letters of
// credit, activities, responsibility centres and currencies; the list of every detail account that opens
// the kinds' windows, and the chart as one tree.
//
// Groups and Kols each have their Excel import (the Kols' guide shown first) and print options that choose
// each action's template and rows: the Kols under their groups, the Moeins too, or the Moeins under their
// Kols, with the Latin twins (fPrintChoice). Moeins: nature, exchange kind, follow-up, the detail kinds
// linked and the leaf of the Moein group tree picked with "انتخاب کل"; not opened for an edit when on a
// voucher of the session's year; a change of kinds turns the year's temporary vouchers on it into notes
// after the question (dbo.SP_Bud_NoteMoeinDocuments); exported in 24 columns and imported from them with
// the Kol's code in Y. Persons and companies: the budget's own group tree, the membership window, the tax
// office's province and domain as RefDomain (the accounting chart's TaxDomainLists), the Excel import in
// the columns of their export with the two name columns required; a company's type from the fixed list,
// stored as its index 0 to 9. Warehouses: in the inventory kind chosen above the list, a responsible budget
// person, the owning server in the multi-server mode, the users' rights through the warehouses'
// access-rights window over dbo.Tbl_Bud_PermissionCellar. Currencies: from the fixed list or typed, one
// default. The coding tree is the accounting chart's tree window over dbo.SP_Bud_ManageCodingsTree.

#include "chart/Unit_Acc_CodingsTree.h"
#include "chart/Unit_Acc_TaxLists.h"
#include "coding/Unit_Bud_CodingForm.h"

#include <array>

class QComboBox;

// The rights of the coding windows: each block's first is New, then Edit, Delete and (below the groups)
// Active.
static constexpr int RightBudGroupNew = 402;
static constexpr int RightBudTotalNew = 406;
static constexpr int RightBudMoeinNew = 411;
static constexpr int RightBudDetailNew = 416;
static constexpr int RightBudCostCenterNew = 7025;
static constexpr int RightBudProjectNew = 7030;
static constexpr int RightBudCellarNew = 1023;
static constexpr int RightBudCellarEdit = 1024;
static constexpr int RightBudCellarDelete = 1025;
// A used Moein's title typed again (Shift+F12).
static constexpr int RightBudMoeinTitle = 36;
// The users' rights on a warehouse.
static constexpr int RightBudCellarPermissions = 1355;

class TForm_Bud_DefineGroup : public TForm_Bud_Coding
{
    Q_OBJECT
public:
    explicit TForm_Bud_DefineGroup(QWidget *parent = nullptr);
    QComboBox *RadioGroup_TypeAccount;
    QAction *AclTotal;
    QAction *AclCodingsTree;
    // The print's options: the general accounts under their groups, and the subsidiary accounts too.
    QCheckBox *CheckBox_PrintTotals, *CheckBox_PrintMoeins;
    DataSet *ADO_Report;
    ListPrintChoice fPrintChoice(ListPrint kind) override;

protected:
    const DataSet *fGroupTotals();
    bool fImportTakes(const XlsxSheet &sheet, int row) const override;
    QString fImportRow(const XlsxSheet &sheet, int row) override;
};

class TForm_Bud_DefineTotal : public TForm_Bud_Coding
{
    Q_OBJECT
public:
    explicit TForm_Bud_DefineTotal(QWidget *parent = nullptr);
    QComboBox *RadioGroup_EssenceAccount;
    QCheckBox *CheckBox_IsCash;
    QAction *AclMoein;
    // The print's option: the subsidiary accounts under their general accounts.
    QCheckBox *CheckBox_PrintMoeins;
    DataSet *ADO_Report;
    ListPrintChoice fPrintChoice(ListPrint kind) override;

protected:
    bool fErrorOwn() override;
    void pAfterWrite() override;
    QString fImportRow(const XlsxSheet &sheet, int row) override;
};

class TForm_Bud_DefineMoein : public TForm_Bud_Coding
{
    Q_OBJECT
public:
    explicit TForm_Bud_DefineMoein(QWidget *parent = nullptr);
    QComboBox *RadioGroup_EssenceAccount;
    QComboBox *RadioGroup_IndexCash;
    QCheckBox *CheckBox_IsDetection;
    // The linked detail kinds 1 to 13 (index 0 unused).
    std::array<QCheckBox *, 14> CheckList_Formal{};
    QAction *AclAllowTitleEdit; // Shift+F12
    QLabel *Label_GroupMoein;
    QAction *AclSelectGroupMoein; // "انتخاب کل": a leaf of the Moein group tree
    int vGroupMoein = 0;

    void AclSelectGroupMoeinExecute();
    // Takes a leaf group: its name shown and its code typed; false, with the message, for a group with
    // groups under it. Throws SqlError.
    bool fTakeGroupMoein(int group);

protected:
    void AclFetchExecute() override;
    void AclClearExecute() override;
    void AclNewExecute() override;
    void AclEditExecute() override;
    void pExtraValues(QStringList &columns, QVariantList &values) const override;
    // A change of detail kinds, once written, asks to turn the year's temporary vouchers into notes;
    // any answer but Yes undoes the save.
    void pAfterWrite() override;
    bool fImportTakes(const XlsxSheet &sheet, int row) const override;
    QString fImportRow(const XlsxSheet &sheet, int row) override;

private:
    void pFormalBoxes();
    QString fFormalTicked() const;
    QString vFormal;
};

class TForm_Bud_DefineOther : public TForm_Bud_Coding
{
    Q_OBJECT
public:
    explicit TForm_Bud_DefineOther(QWidget *parent = nullptr);
};

class TForm_Bud_DefineCredibility : public TForm_Bud_Coding
{
    Q_OBJECT
public:
    explicit TForm_Bud_DefineCredibility(QWidget *parent = nullptr);
};

// Activities and responsibility centres keep the group of the row shown when New is pressed: a new one is
// filed in it and its code follows the group's codes.
class TForm_Bud_GroupedKind : public TForm_Bud_Coding
{
    Q_OBJECT
public:
    TForm_Bud_GroupedKind(const BudCodingKind &kind, QWidget *parent);
    QLabel *Label_Group;
    QAction *AclSelectGroupFormal;
    int vGroup = 0;

    // The kind's group tree; a leaf chosen becomes the group of the row entered (or of the next New).
    void AclSelectGroupFormalExecute();
    // Takes the leaf group of the kind: false, with the message, for a group that has groups under it.
    bool fTakeGroup(int group);

protected:
    void AclFetchExecute() override;
    QString fProposedCode() override;
    void pExtraValues(QStringList &columns, QVariantList &values) const override;
};

class TForm_Bud_DefineProject : public TForm_Bud_GroupedKind
{
    Q_OBJECT
public:
    explicit TForm_Bud_DefineProject(QWidget *parent = nullptr);
};

class TForm_Bud_DefineCostCenter : public TForm_Bud_GroupedKind
{
    Q_OBJECT
public:
    explicit TForm_Bud_DefineCostCenter(QWidget *parent = nullptr);
    QComboBox *ComboBox_TypeTask;
    QComboBox *ComboBox_TypeCostCenter;
    // The two guide files of the type codes a workbook's columns D and F take ("TypeTask.txt",
    // "TypeCostCenter.txt"), written into the folder anew; their paths, empty when one failed.
    static QStringList fWriteTypeGuides(const QString &folder);

protected:
    // The workbook's columns A to H: code, title, Latin title, activity type code and text,
    // responsibility type code and text, status; rows from the fourth while B, D and F are filled.
    bool fImportTakes(const XlsxSheet &sheet, int row) const override;
    QString fImportRow(const XlsxSheet &sheet, int row) override;
    void pAfterExport() override;
};

class TForm_Bud_DefineValuta : public TForm_Bud_Coding
{
    Q_OBJECT
public:
    explicit TForm_Bud_DefineValuta(QWidget *parent = nullptr);
    TMyEdit *MyEdit_Country;
    TMyEdit *MyEdit_Alpha;
    QCheckBox *chbDefaultValue;
    QAction *AclSelectValuta;
    // The currency number of the row shown or of the listed currency picked; 0 for one typed by hand.
    int vCodeValuta = 0;
    void AclSelectValutaExecute();

protected:
    void AclFetchExecute() override;
    void AclClearExecute() override;
    void pBeforeWrite() override;
    void pExtraValues(QStringList &columns, QVariantList &values) const override;
};

// Persons and companies are filed in a group of the budget's own tree as activities are in theirs, and
// are put into further groups through the membership window.
class TForm_Bud_GroupedFormal : public TForm_Bud_GroupedKind
{
    Q_OBJECT
public:
    TForm_Bud_GroupedFormal(const BudCodingKind &kind, QWidget *parent);
    QAction *AclMembership; // "گروه تفضیلی"
    QComboBox *ComboBox_KindPersona;
    // The tax office's province and domain, stored as RefDomain (0 for none).
    TaxDomainLists *Domains;

protected:
    void AclFetchExecute() override;
    void AclClearExecute() override;
    void pExtraValues(QStringList &columns, QVariantList &values) const override;
    // The workbook laid out as the kind's import columns: rows while one of B and C holds text, each
    // refused row reported; the required columns are B and C.
    bool fImportTakes(const XlsxSheet &sheet, int row) const override;
    QString fImportRow(const XlsxSheet &sheet, int row) override;
};

class TForm_Bud_DefinePersona : public TForm_Bud_GroupedFormal
{
    Q_OBJECT
public:
    explicit TForm_Bud_DefinePersona(QWidget *parent = nullptr);
    TMyEdit *MyEdit_Family;
    TMyEdit *MyEdit_NationalCode;
    QComboBox *ComboBox_Nationality; // 0 non-Iranian, 1 Iranian

protected:
    bool fErrorOwn() override;
    QString fFormalName() const override;
};

class TForm_Bud_DefineCompany : public TForm_Bud_GroupedFormal
{
    Q_OBJECT
public:
    explicit TForm_Bud_DefineCompany(QWidget *parent = nullptr);
    QComboBox *ComboBox_TypeCompany; // "نوع موسسه", by the list's index
    TMyEdit *MyEdit_Caption;
    TMyEdit *MyEdit_RegisterDate;
    QAction *AclShowEmployee; // "معرفي پرسنل شرکت": the company's employees
    QAction *AclFilter;       // "جستجوي پيشرفته": the companies by their employees
    // Lists the companies that have an employee matching every (column, text) pair; none lists them all.
    void CADO_DefineCampany(const QList<QPair<QString, QString>> &filter);
    QList<QPair<QString, QString>> vEmployeeFilter;

protected:
    bool fErrorOwn() override;
};

// A budget warehouse: the inventory kind chosen above the list gives its code's first part.
class TForm_Bud_DefineCellar : public TForm_Bud_Coding
{
    Q_OBJECT
public:
    explicit TForm_Bud_DefineCellar(QWidget *parent = nullptr);
    QComboBox *ComboBox_Filter;    // "همه انبارها" and the company's inventory kinds
    QComboBox *ComboBox_Cellarage; // the responsible budget person, by code
    QComboBox *ComboBox_Server;    // the owning server, in the multi-server mode only
    QAction *AclPermissionCellar;  // the users' rights on the warehouse (right 1355)
    void AclPermissionCellarExecute();
    // The kind's code of the filter's entry; empty for all warehouses.
    QString fKindCode() const;

protected:
    void AclNewExecute() override;
    void AclFetchExecute() override;
    void AclClearExecute() override;
    bool fErrorOwn() override;
    // A used warehouse is refused in the warehouse's own words: its users' rights first, then its documents.
    bool fInUse() override;
    void pExtraValues(QStringList &columns, QVariantList &values) const override;
};

class TForm_Bud_CodingsTree : public TForm_Acc_CodingsTree
{
    Q_OBJECT
public:
    explicit TForm_Bud_CodingsTree(QWidget *parent = nullptr);

protected:
    void pOpenLevel(const QString &formClass, const QVariantList &arguments) override;
};
