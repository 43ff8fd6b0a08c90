#pragma once

// The data layer of the behaviour of a station's accounts (TForm_Cos_DefineMoeinCostcenterAction and the
// budget's twin): the cost-factor types, new account lines in the window's working lines, whether a line is
// used by a station allocation (dbo.Fun_Cos_BehaviorInSharing, whose header states the rule), the save and
// the copy to another station (dbo.SP_Cos_SaveCostFactorsBehavior, dbo.SP_Cos_CopyCostFactorsBehavior, which
// hold the rights below for every writer). Every call throws SqlError.

#include <QList>
#include <QString>

static constexpr int RightSaveBehaviour = 7400;
static constexpr int RightDeleteBehaviour = 7401;
static constexpr int RightCopyBehaviour = 7402;

// New working lines of the accounts (from `accountTable`, the program's own name of the chart the window
// reads) the lines lack, numbered from `row`.
void pCosAddBehaviourAccounts(int window, int row, int period, int station, const QString &accountTable,
                              const QList<int> &accounts);
// Whether a station allocation of the period uses the station's row of the type and basis.
bool fCosBehaviourInSharing(int period, int station, int type, int portion);
// Whether the station keeps behaviour rows in the period.
bool fCosStationHasBehaviour(int period, int station);
// Saves the user's working lines (budget: the budget's accounts).
// version: the period's behaviour rows' as the window read them with its lines.
void pCosSaveBehaviour(int period, int station, bool budget, const QVariant &version);
// Copies a station's rows of a period to another station and period.
void pCosCopyBehaviour(int fromPeriod, int fromStation, int period, int station);
