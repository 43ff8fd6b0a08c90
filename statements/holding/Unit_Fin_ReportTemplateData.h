#pragma once

// The data layer of the trees of statement lines (the holding's template, the cash-flow classification and
// a statement's items) and of the company statements list, which the tree editor and the statements window
// call. Reads and writes throw SqlError; a window runs a write inside fInTransaction. The server keeps the
// tree, the notes under notes and the data references free of cycles (Fin.Trg_Fin_ReportTemplate); a
// statement's items are copied from the template by Fin.SP_AddTemplateToItems.

#include "data/Unit_Sql.h"
#include "holding/Unit_Fin_HoldingCompaniesData.h"

enum class FinTreeKind
{
    Template,
    Cash,
    Items
};

// isNegative and PrevIsNegative of a node: whether its amount lowers or raises its total (null: neither).
enum class IsNegative
{
    Raising = 0, /**< «افزاينده» */
    Lowering = 1 /**< «کاهنده» */
};

// A node's kind, worked out from its parent, hand entry, note and summary columns; the window's tab of it.
enum class TemplateNodeKind
{
    Other = 0,
    Note = 1,
    Line = 2,    /**< an account line, its amount typed by hand */
    Heading = 3, /**< a title with a total */
    Sheet = 4    /**< a root: a statement of its own */
};

// One tree: its table, the field its parents and references name (RecNo, or the items' RefTemplate, as
// those are template keys) and, for items, the statement.
struct FinTree
{
    FinTreeKind kind = FinTreeKind::Template;
    int report = 0;
    QString table() const;
    QString keyField() const;
};

// The tree's nodes, parents before children in list order.
SqlStatement fFinTreeNodes(const FinTree &tree);
// The nodes in tree order as printed: RowNo, Title indented by level, ListOrder, Sign, Summary, Manual,
// State.
SqlStatement fFinTreePrint(const FinTree &tree);
// The nodes a node may hang under or refer to, by title (key: the key field's value).
IdNames fFinTreeChoices(const FinTree &tree);
bool fFinTreeNodeIsNote(const FinTree &tree, int node);
// The next list order under the parent; empty when the server gives none.
QString fFinTreeNextOrder(const FinTree &tree, int parent);
bool fFinTreeHasChildren(const FinTree &tree, int node);
// Whether statements copied the template node (it then keeps its title and place).
bool fFinTemplateNodeCopied(int node);
// The node's columns, in this order: RefParent, HasManualData, HasData, ListOrder, TitleVisible, Title,
// SummaryTitle, SummaryType, SummaryTitleVisible, isNegative, PrevIsNegative, HasSummaryUnderline, Active,
// isNote, Company. Saves a new node (its key taken here), the node recNo, or (refOnly) only its data
// reference; an item keeps its title and data reference. Gives the saved node's key.
int fFinSaveTreeNode(const FinTree &tree, bool isNew, int recNo, bool refOnly, QVariantList values,
                     const QVariant &refData);
void pFinDeleteTreeNode(const FinTree &tree, int recNo);

// A statement's amounts typed by hand; its items removed; its items copied from the template.
bool fFinStatementHasAmounts(int report);
void pFinDeleteStatementItems(int report);
void pFinAddTemplateToItems(int report);

// The statements of the companies opened to the session's user; a company's fiscal year's first month.
SqlStatement fFinCompanyStatementList();
int fFinCompanyFiscalStartMonth(int company);
