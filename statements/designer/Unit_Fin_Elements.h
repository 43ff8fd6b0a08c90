#pragma once

// Statement elements: titles, value boxes and lines of a page (Fin_Components), and what defines a value
// box's amount: account formula lines (Fin_Calculation), sum items (Fin_FormSum), its importance level
// (Fin_CompRelation). Every statement binds its values; a value definition that would make a box read
// itself, directly or through sums and note references, is refused before anything is written
// (formula::findCycle over the company's definitions; the server holds the same rule for every writer).

#include <QList>
#include <QString>
#include <optional>

// DataKind of Fin_Components: what defines a value box's amount, by its stored letter.
enum class DataKind : char
{
    None = 0,        /**< no value defined (stored null or empty) */
    Constant = 'C',  /**< a whole number, cConstValue */
    Percent = 'P',   /**< a decimal, cPercentValue */
    Reference = 'R', /**< a note reference: the base element's amount, Refrence_cID_Radix */
    Formula = 'F',   /**< account formula lines, Fin_Calculation */
    Sum = 'S'        /**< sum items, Fin_FormSum */
};
// The kind of a stored letter (spaces aside); None for an empty or unknown one.
DataKind fDataKind(const QString &stored);
// The stored letter of a kind; empty for None.
QString fDataKindText(DataKind kind);

struct TComponentData
{
    QString Flag = QStringLiteral("Initial");
    qint64 _ID = 0;
    int Page_ID = 0;
    QString _ClassName;
    int _Left = 0, _Top = 0, _Width = 0, _Height = 0;
    QString _Name;
    QString _Caption;
    QString _Hint;
    QString _FontName;
    int _FontSize = 0;
    QString _FontStyle;
    int _FontColor = 0;
    qint64 _ConstValue = 0;
    QString _LineStyle;
    qint64 _GroupID = 0;
    bool _IsRadix = false;
    DataKind _DataKind = DataKind::None;
    int _Refrence_cID_Radix = 0;
    bool _IsCompareYear = false;
    // A new sum box's items, as keys of the design (below zero before saving): the save writes them
    // with the box, in the same transaction.
    QList<qint64> _SumItems;
};

// "Label_", "HPanel_" or "Line_" (the class without its first letter), the key, "_GrpID" and the group.
QString fComponentName(const QString &className, qint64 id, qint64 group);
// A title as the page shows it: every "13X2" becomes the booklet's year and every "13X1" its comparison
// year (both, where both stand), the text upper-cased first when it holds either.
QString fYearCaption(const QString &caption, const QString &currentYear, const QString &previousYear);

// The elements of a page in key order, each flagged "Initial".
QList<TComponentData> fLoadPage(int pageId);
// Inserts the element (flag "Insert") and returns its new key, its name made from it; 0 for another flag.
// Kind and values are not written: a new element has none until its value is defined.
qint64 fInsertComponentRow(TComponentData &data);
// Writes the element's layout, texts, fonts, flags, reference and group; its name rebuilt from its key.
void pUpdateComponentRow(const TComponentData &data);
// Deletes an element with everything that defines its value, unless it is an item of a sum (or a sum with
// a level of its own), which is refused, with the message when showMessage; false when refused.
bool fDeleteComponent(qint64 id, bool showMessage);

struct TSumItem
{
    int itemId = 0;
    int addMinus = 1; // 1 added, -1 subtracted
    int originalItemId = 0;
};
struct TFormulaLine
{
    QString codeTotal, codeMoein, codeFormal, codeCostCenter, codeProject;
    int addMinus = 1; // 1 the debit balance, -1 the credit balance
};

// The value definitions, each written in one transaction; false with the Persian reason when refused.
bool fSetConstant(int id, qint64 value, QString *error);
bool fSetDecimal(int id, const QString &text, QString *error); // the text must read as a decimal
bool fSetReference(int id, int baseElement, QString *error);
bool fSetSum(int id, const QList<TSumItem> &items, QString *error);
bool fSetFormula(int id, const QList<TFormulaLine> &lines, QString *error);
// A value taken away: the kind cleared, with the constant set to 0 or the decimal emptied, the sum items
// gone or the account lines gone.
bool fClearValue(int id, DataKind kind, QString *error);
// Sum items added to the element's items (a note reference among them read through its base element, the
// chosen element kept beside it), the kind set to a sum; removed by their keys, the kind cleared with the
// last.
bool fAddSumItems(int id, const QList<int> &chosen, int addMinus, QString *error);
bool fRemoveSumItems(int id, const QList<int> &itemKeys, QString *error);
// Account lines removed by their keys, the kind cleared with the last.
bool fRemoveFormulaLines(int id, const QList<int> &calcIds, QString *error);
// The note reference taken away: the kind cleared; a sum that added the element through its base element
// adds the element itself again (which has no value now), so no other sum loses an item.
bool fRemoveReference(int id, QString *error);
// The importance level of an account formula (null removes it).
bool fSetLevel(int id, std::optional<QString> amount, QString *error);

// The first cycle the company's sum items and note references would have with an element's new reads
// (the element's own reads replaced by `reads`): the elements along it, the first repeated at the end;
// empty when there is none.
QList<int> fValueCycle(int id, const QList<int> &reads);
