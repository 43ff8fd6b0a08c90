#pragma once

// Small read-only questions about master data that forms of several modules ask: the company's base
// currency, code paths of detail-account groups and accounts, the detail-account kinds a ledger account
// takes, parts of account codes, the serial and attribute use of an item's group, the next number of an
// auto-numbered attribute, the project related to an item, a cost centre's branch, and the validity of
// national and postal codes. Values are bound; the company is the session's.
//
// The code paths, fGroupFormalExists, fArmCostCenterValue and the code checks answer "0" (or false) when
// their query fails; the others throw SqlError and leave the error to the calling form.

#include <QString>

class DataSet;
class QListWidget;

// The base currency (dbo.Fun_Acc_BaseValuta: the one the settings name, else the row with CodeValuta 1): its
// RecNo (0 when there is none), CodeFormal and NameValuta (empty when there is none).
int fBaseValutaRecNo();
QString fBaseValutaCode();
QString fBaseValutaName();

// The code path of a detail-account group, and of an account value; empty for an empty argument.
QString fAccRouter(const QString &GroupFormalRecNo);
QString fAccRouterAccount(const QString &Value);
// True when the company has the detail-account group.
bool fGroupFormalExists(const QString &GroupFormalRecNo);

// Detail-account kinds sets: "{n}" per kind n (1 to 13), in list order, e.g. "{1}{2}{7}".
// True when the set holds a kind that takes detail accounts, any but 4, 5 and 8.
bool fMoeinTakesFormal(const QString &Kinds);
// A check list of the thirteen kinds in order (item i is kind i + 1). "Clear" unticks every item, "Fetch"
// ticks exactly the kinds of the set, "Save" returns the set of the ticked items; only "Save" returns one.
QString pFormalCheckList(QListWidget *CheckList, const QString &Kinds, const QString &Command);
// "Group": the first AccLenGroup characters of the code; "Total": the first AccLenTotal; else empty.
QString fCodePart(const QString &Code, const QString &Part);

// Whether the item's group uses serial barcodes; has an attribute per row (SpecType 2) defined of kind 7;
// has any attribute per row. An empty item, or one without a group, gives false.
bool fObjectSerialBarcode(const QString &Object);
bool fObjectSpecialKind7(const QString &Object);
bool fObjectSpecType2(const QString &Object);
// When Enabled, the next number of the item's auto-numbered attribute; else empty.
QString fNextSpecialNumber(const QString &Object, const QString &Group, const QString &Special, bool Enabled);

// Column "RNArm" or "NameArm" of the group-ledger branch that the cost centre (empty counts as 0) stands for.
QString fArmCostCenterValue(const QString &CostCenter, const QString &Column);

// Fills the project fields of the current row of a document's rows from the project related to its item,
// unless the row has no item, is posted to a voucher already, or the module's setting (Clr_RelatedProject
// in Mode 1, warehouse, and 3, purchase rows laid out as sale rows; Sal_RelatedProject in 2, sales) says not to.
void pRelatedProject(DataSet &Rows, int Mode);

// Kind 1 a person's national code, 2 a company's national id; Iranian false for foreigners, whose codes
// follow no Iranian rule.
bool fCheckNationalCode(int Kind, const QString &Code, bool Iranian);
bool fCheckPostalCode(const QString &Code, bool Iranian);
