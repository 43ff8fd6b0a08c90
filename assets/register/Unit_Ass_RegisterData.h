#pragma once

// The data layer of the register's base data: rule groups (TForm_Ass_DefineEdict), depreciation rules
// (TForm_Ass_DefineDepreciation), custodians of a place's cost centre (TForm_Ass_ResponsibleAsset), the
// kinds and groups with their accounts (TForm_Ass_SpeciesAsset), and the reads of the shared group and
// place pickers (Unit_Ass_Controls). The lists are posted to their tables by key, whose rights triggers
// hold the rights below for every writer; dbo.Trg_Ass_BaseDataInUse keeps used rule groups and rules as
// they are, and dbo.Trg_Ass_Custodians refuses overlapping appointments. Kinds and groups are saved whole
// by dbo.SP_Ass_SaveSpecies (the code numbered under the tree's lock) and deleted by
// dbo.SP_Ass_DeleteSpecies. Every call throws SqlError.

#include "data/Unit_Sql.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

static constexpr int RightNewEdict = 3502;
static constexpr int RightEditEdict = 3503;
static constexpr int RightDeleteEdict = 3504;
static constexpr int RightNewDepreciationRule = 3506;
static constexpr int RightEditDepreciationRule = 3507;
static constexpr int RightDeleteDepreciationRule = 3508;
// Whether a rule may be set inactive.
static constexpr int RightRuleActive = 409;
static constexpr int RightNewSpecies = 3510;
static constexpr int RightEditSpecies = 3511;
static constexpr int RightDeleteSpecies = 3512;
static constexpr int RightNewCustodian = 3520;
static constexpr int RightEditCustodian = 3521;
static constexpr int RightDeleteCustodian = 3522;

// StyleDep of Tbl_Ass_DefineDepreciation: the rule's method; Value holds its years or percent.
enum class StyleDep
{
    StraightLine = 1,
    Declining = 2,
    None = 3
};

// The rule groups by code.
SqlStatement fAssEdictList();
// True when a rule names the group.
bool fAssEdictInUse(int edict);
// True when another group than `self` has the code (as a number) or the name (spaces aside).
bool fAssEdictCodeTaken(int self, const QString &code);
bool fAssEdictNameTaken(int self, const QString &name);
// The default rule groups for a company that has none (dbo.SP_Ass_DefaultEdict).
void pAssDefaultEdicts();

// The rules by code, with their group's code and name, the method's name (Style) and the rate as shown
// (ViewValue).
SqlStatement fAssDepreciationRuleList();
// The rule group of a code prefix; recNo 0 when none.
struct AssEdict
{
    int recNo = 0;
    QString code, name;
};
AssEdict fAssEdictOfCode(const QString &code);
// True when a kind or group names the rule.
bool fAssRuleInUse(int rule);
// True when another rule than `self` has the code (as a number).
bool fAssRuleCodeTaken(int self, const QString &code);

// A rule as a group shows it: code, name, method and rate; empty when none.
struct AssRule
{
    QString code, name;
    int style = 0;
    int value = 0;
};
AssRule fAssRule(int rule);

// The custodians of a place's cost-centre link by appointment date, with the person's code and name and
// the end date shown empty while open.
SqlStatement fAssCustodianList(int link);
// True when the person has another open appointment at the link than `self`.
bool fAssCustodianOpenElsewhere(int link, int person, int self);
// True when an asset names the person as its custodian at the link's place and cost centre.
bool fAssCustodianUsed(int link, int person);
// An appointment of the person at the link other than `self` that the dates overlap (an empty end is
// open); start and end of the first one found, empty when none. `emptyDate` is what an open end shows.
QPair<QString, QString> fAssCustodianOverlap(int link, int person, int self, const QString &start,
                                             const QString &end, const QString &emptyDate);

// The company's first opening of the kinds window gives it the default kinds (dbo.SP_Ass_DefaultSpecies,
// the window's right 3509).
void pAssEnsureDefaultSpecies();
// True when an asset state names the group.
bool fAssGroupUsedByAsset(int group);
// An active subsidiary account by its code: its key, name and the detail kinds it takes (Formal); a null
// key when none.
struct AssMoein
{
    QVariant recNo;
    QString name, formal;
};
AssMoein fAssActiveMoein(const QString &code);
// The group's accounts: slot (1-33) and account code.
QList<QPair<int, QString>> fAssSpeciesMoeins(int species);
// Saves a kind (parent 0) or group, with its rule (0 none) and its 33 account slots (0 empty), a stored one
// with the version (ass.species) its window read: its key.
int fAssSaveSpecies(int recNo, int parent, const QString &name, int rule, const QList<int> &accounts,
                    const QVariant &version = {});
void pAssDeleteSpecies(int species);

// The pickers: whether a group takes assets (carries a rule and has no groups under it), and a place's
// first cost-centre link (the cost centre, its name and group of formal accounts; null when none).
bool fAssGroupTakesAssets(int group);
struct AssPlaceCostCenter
{
    QVariant costCenter, groupFormal;
    QString name;
};
AssPlaceCostCenter fAssPlaceFirstCostCenter(int place);
