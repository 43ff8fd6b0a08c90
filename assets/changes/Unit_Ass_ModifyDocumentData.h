#pragma once

// The data layer of the asset change documents (TForm_Ass_ModifyDocument): the kind's documents of the
// fiscal year, a document's header and rows, the assets a document may take, why a document may no longer
// change, and the save and delete. The server saves and deletes a document whole (dbo.SP_Ass_SaveChange,
// dbo.SP_Ass_DeleteChange, each asking the kind's right): one new state row per asset, a copy of its state
// at the effective date with the change (their headers state the rules of each kind). Every call throws
// SqlError.

#include "data/Unit_Sql.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QVariant>

class DataSet;

// IndexDocument of Tbl_Ass_HeadModify: the kind of change, also the kind's menu tag.
enum class AssChangeKind
{
    Plaque = 3540,
    Group = 3541,
    Place = 3542
};

// Each kind's rights: new, then edit (+1) and delete (+2).
static constexpr int RightNewPlaqueChange = 3566;
static constexpr int RightNewPlaceChange = 3570;
static constexpr int RightNewGroupChange = 3574;

// The kind's documents of the fiscal year by date and day number, with the issuer and whether a voucher
// is issued; reopened on the user's row.
void pOpenAssChanges(DataSet &list, AssChangeKind kind);
// The group's depreciation rule as shown beside it ("مستقیم 5 سال", "نزولی 12.5 %", "بدون روش").
QString fAssGroupRuleText(int group);
// Why the document may no longer change (its voucher, a later operation, depreciation from its date on),
// empty when it may (dbo.Fun_Ass_ChangeHeld).
QString fAssChangeHeld(int recNo);
// Saves the document given as dbo.SP_Ass_SaveChange takes it, a stored one with the version (ass.modify)
// its window read: its key (0 when none came back).
int fAssSaveChange(const QJsonObject &document, const QVariant &version);
void pAssDeleteChange(int recNo);

// The picker's list: the assets in service at their current state (before the document's own change); a
// rate change leaves out those of its new group, a transfer those not at its source. The server checks
// again at the save.
SqlStatement fAssChangeAssetsPick(int document, const QVariant &newGroup, const QVariant &place);

// An asset's current state as a row shows it (before the document's own change).
struct AssChangeAsset
{
    QString plaque, secPlaque, name, costCenter, project, groupRule;
};
// False when the company has no such asset.
bool fAssChangeAsset(int document, int asset, AssChangeAsset &row);

// A document's header with the names of what it names; keys are null where none.
struct AssChangeHead
{
    QString documentNo, documentDate, operativeDate, fullDes;
    QVariant newGroup, place, newPlace, newResponsible, newProject;
    QString newGroupName, placeName, newPlaceName, newCostCenterName, newResponsibleName, newProjectName;
    QString newGroupRule; // the rule of the first row's new state
};
// False when the company has no such document.
bool fAssChangeHead(int recNo, AssChangeHead &head);

// A row of a document: the state it started from and the state the document made.
struct AssChangeRow
{
    int asset = 0;
    QString plaque, secPlaque, name, costCenter, project;
    QString formerRule, newPlaque;
    int recipient = 0;
    QString recipientName, des;
};
QList<AssChangeRow> fAssChangeRows(int recNo);
// The print of a transfer: one line per row with the document's header and its source and destination
// on each, and `title` as ttl.
void pOpenAssTransferPrint(DataSet &list, int recNo, const QString &title);
