#pragma once

// The reads and writes of the budget coding windows (Unit_Bud_CodingForm, Unit_Bud_CodingForms): the
// company's rows of a level of the chart or a detail kind, described by a BudCodingKind (the program's own
// table and column names), their parents, uses, proposed codes and the checks before a save, the writes and
// the workbook imports' inserts. The server holds the same rules for every writer: dbo.Trg_Bud_ChartCode
// (code length and nesting, used or linked accounts kept), dbo.Trg_Bud_DefineMoein_Edit (what an edit of a
// Moein may change), dbo.Trg_Bud_FormalKey (one key series over the detail kinds, codes per kind, names
// across the kinds, used accounts kept), dbo.Trg_Bud_DefineValuta_Primary, dbo.Trg_Bud_DefineCellar and
// dbo.Trg_Bud_GroupFormal. Each function throws SqlError.

#include "data/Unit_Sql.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <functional>

class DataSet;

// StateFormal of View_Bud_ListFormal: the detail kinds, one key series over all of them.
enum class BudStateFormal
{
    Other = 1,
    Persona = 2,
    Company = 3,
    CostCenter = 4,
    Project = 5,
    Credibility = 6,
    AccountBank = 7,
    Valuta = 8,
    Cellar = 9,
    Asset = 10,
    Cash = 11,
    SaleGroupObject = 12,
    SaleGroupCustomer = 13,
};

struct BudCodingKind
{
    QString objectName; // "Form_Bud_DefineGroup"
    QString caption;
    QString table;
    QString codeField, nameField, latinField;
    int nameLength = 50, latinLength = 50;
    QString kindWord;    // the level's word for the copy from accounting; empty: none offered
    QString accTable;    // the accounting table it copies; the copy is offered only when it has rows
    int formalKind = 0;  // the detail kind (BudStateFormal); 0 for a level of the chart
    int (*codeLength)(); // the company's code length of the kind; 0: not set, no length rule
    int rightNew = 0, rightEdit = 0, rightDelete = 0, rightActive = 0; // rightActive 0: no active box
    QString codeCaption = QStringLiteral("کد :");                      // the code field's label
    QString exportTitle; // the Excel export's title and sheet; empty: "لیست " and the window's caption
    QString nameCaption = QStringLiteral("عنوان :");                   // the title field's label
    QString codeWord; // "کد گروه": the code in the messages
    QString nameWord; // "عنوان گروه"
    QString nameDuplicateWord;
    QString useWord; // the account in the use message ("معین"); empty: the plain "not allowed"
    enum class Names
    {
        Free,       // titles may repeat
        InLevel,    // unique within the table
        AcrossKinds // unique over every detail kind, blanks left out
    } names = Names::InLevel;
    QString templateName; // the list's print template
    bool latinTemplate = false;
    QList<QPair<QString, QString>> columns; // the list's columns (field, caption)
    QString listColumns;                    // further computed columns of the list (", ... AS X")
    QString listJoin;                       // and the joins they read (" LEFT JOIN ... G ON ...")
    // The level above (Kol: the group; Moein: the Kol); empty table for none.
    QString parentTable, parentCode, parentName, parentRef, parentCaption, parentPickTitle;
    QString parentTitleCaption; // the parent's title shown again in the title bar after this caption
    int (*parentLength)() = nullptr;
    QString parentUseWord;    // the message of a parent used below ("معرفی کل")
    bool primaryOnly = false; // New and Delete only in the primary company
    // The Excel import: offered when set; the captions of row 3 checked against the list's columns; the
    // hint shown when no row qualifies.
    bool excelImport = false, importCaptions = false;
    QString importHint;
    QString importLongCode; // the start of the line of a detail code too long ("فرمت استاندارد کد سایر باید")
    // The workbook's columns (field, caption; "*" marks a required one) when they are not the list's.
    QList<QPair<QString, QString>> importColumns;
    // Row 3's captions compared only up to the import columns' count (a further column of the kind's own).
    bool importFurtherColumn = false;
    // The information shown before the file dialog; empty: none.
    QString importGuide;
    // The export's columns when they are not the list's (a hidden grid of them is exported).
    QList<QPair<QString, QString>> exportColumns;
    // The exchange kind whose branch transfer the window offers ("DefineGroup"), of the module named
    // (the ledger's, or the warehouses' "Clr"); empty: none.
    QString exchangeKind, exchangeModule = QStringLiteral("Acc");
    // The tree of groups a grouped kind files its rows in, and the caption of its group box.
    const char *groupTable = "Tbl_Acc_DefineGroupFormal";
    QString groupCaption = QStringLiteral("گروه مراکز مسئوليت :");
    // The help entry's topic and module word; an empty module: no help button.
    QString helpTopic, helpModule = QStringLiteral("Acc");
};

// Writes a row of the session's company by its key (table and columns the program's own): an insert with
// the key and company added, else an update of that row.
void pBudWriteRow(const QString &table, int recNo, bool insert, QStringList columns, QVariantList values);

// The company's inventory kinds, by code.
KeyNames fBudCellarKinds();

// The kind's rows of the company (one parent's when parentRecNo is not 0), by code; a further condition on
// the list's table T1 with its bound values.
void pOpenBudCodingList(DataSet &list, const BudCodingKind &kind, int parentRecNo, const QString &condition = {},
                        const QVariantList &conditionValues = {});
// Whether the company has a row in the table (the program's own name).
bool fBudHasRows(const QString &table);

// The parent row (group of a Kol, Kol of a Moein) of a typed code: the row whose code the typed one begins
// with, of the company's parent length when set, else the longest such code. recNo 0 when none.
struct BudCodingParent
{
    int recNo = 0;
    QString code, name;
};
BudCodingParent fBudCodingParent(const BudCodingKind &kind, const QString &code);

// The kind's largest code plus one (a code of zeros in an empty table), padded to the kind's length; with
// a group not 0, among that group's rows.
QString fBudNextCode(const BudCodingKind &kind, int group = 0);
// What uses the row: for a group its Kols and Moeins, for a Kol its Moeins, else the systems
// dbo.Fun_Bud_AccountUse names.
QStringList fBudCodingUses(const BudCodingKind &kind, int recNo);
// Whether another row of the company (not except) holds the value in the column.
bool fBudValueTaken(const QString &table, const QString &field, const QVariant &value, int except = 0);
// Whether a detail account of any kind (not except) holds the name, blanks left out.
bool fBudFormalNameTaken(const QString &name, int except = 0);
// A new key of the kind's table (the detail kinds share one series).
int fBudNewCodingKey(const BudCodingKind &kind);
void pBudDeleteCodingRow(const BudCodingKind &kind, int recNo);
// A row inserted for the company with its new key (the columns the program's own).
void pBudInsertCodingRow(const BudCodingKind &kind, QStringList columns, QVariantList values);

// The workbook rows first to last imported in one unit of work, each row a unit of its own inside it:
// importRow writes a row or answers why it refuses it (refusedByCheck is told, the row's writes undone); a
// row the server refuses (SqlError) takes back only its own writes and goes to refusedByServer, which
// answers whether to go on. What was taken is kept, also when the run stops early.
void pBudImportRows(int first, int last, const std::function<QString(int)> &importRow,
                    const std::function<void(int, const QString &)> &refusedByCheck,
                    const std::function<bool(int, const QString &)> &refusedByServer);

// The report rows of the groups the list shows with their Kols, of the Kols with their Moeins (codes as
// the list shows them, one row of the level alone when nothing is below), and of every Moein with its Kol
// and group.
void pOpenBudGroupTotals(DataSet &report, const QStringList &groups);
void pOpenBudTotalMoeins(DataSet &report, const QStringList &totals);
void pOpenBudGroupTotalMoeins(DataSet &report);

// A Moein read from the workbook: the nature, exchange kind and service-purchase link as typed (a cell that
// is no number is refused by the server), the kinds linked as "{k}" marks.
struct BudMoeinImport
{
    QString code, name, latin, essence, formal;
    int active = 0, detection = 0;
    QString indexCash, moeinType;
    int total = 0;
};
void pBudImportMoein(const BudMoeinImport &row);

// The key of the company's group or Kol of the code; 0 when none.
int fBudGroupKey(const QString &code);
int fBudTotalKey(const QString &code);
// Whether another Kol (not except) is the cash Kol.
bool fBudOtherCashTotal(int except);
// The Kol's active switch carried to its Moeins.
void pBudCarryTotalActive(int total, bool active);

// A node of a group tree: its name, its code (the Moein groups' parent code and own code) and whether it
// has children (only a leaf is taken). found false when there is no such node.
struct BudTreeNode
{
    bool found = false;
    QString name, code;
    bool hasChildren = false;
};
QString fBudGroupMoeinName(int group);
BudTreeNode fBudGroupMoein(int group);
// A node of a detail kind's group tree (the table the program's own).
BudTreeNode fBudFormalGroup(const char *groupTable, int group, int formalKind);
// Whether the Moein is on a voucher of the session's fiscal year.
bool fBudMoeinOnYearVouchers(int moein);
// The year's temporary vouchers on the Moein made notes (dbo.SP_Bud_NoteMoeinDocuments).
void pBudNoteMoeinDocuments(int moein);

// The picker's statement of the listed currencies the company has not defined (bound: the company).
QString fBudOfferedValutasSql();
// The next number of a currency typed by hand: 27 in a company without currencies, the largest plus 1 when
// that is past the listed 26, else the largest plus 26.
int fBudNextHandValuta();
// The default flag taken off the other currencies (not except).
void pBudClearDefaultValuta(int except);

// The company types of the fixed list, in order (stored as their index).
QStringList fBudCompanyTypes();
// The company's active budget persons (code, name and family).
KeyNames fBudActivePersons();
// The company's servers: the code stored, the description shown.
KeyNames fBudServers();
// Whether another warehouse (not except) of the inventory kind has the title, blanks left out.
bool fBudCellarTitleTaken(const QString &kind, const QString &title, int except);
