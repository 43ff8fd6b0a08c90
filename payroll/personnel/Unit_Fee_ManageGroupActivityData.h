#pragma once

// The data layer of the group start and end of work (TForm_Fee_ManageGroupActivity): the lists its boxes
// offer, the candidates, the user's own selection (Tbl_Fee_GroupActivitySelected, rows of the session's user
// only) and the run for one person (dbo.SP_Fee_GroupActivity, a transaction of its own, which holds every
// rule). Every call throws SqlError.

#include "data/Unit_Sql.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

class DataSet;

// The operation the window's first box chooses, by its index.
enum class GroupActivity
{
    End = 0,  /**< ترک فعالیت: working persons without an end date */
    Start = 1 /**< شروع فعالیت: persons who stopped with one */
};

// The candidates' filter: the employment type of their work records, the insurance of their file, the
// operation.
struct FeeGroupCandidates
{
    int employee = 0;
    QString insurance;
    GroupActivity operation = GroupActivity::End;
};

// (key, title) rows for a box: the service types, the insurance's branches, the branch's contract rows.
KeyNames fFeeServiceTypes();
KeyNames fFeeInsuranceArms(const QVariant &insurance);
KeyNames fFeePromiseNumbers(const QVariant &arm);

// The candidates not yet chosen: PersonelCode, FirstName, LastName.
void pOpenFeeGroupCandidates(DataSet &list, const FeeGroupCandidates &filter);
// The user's chosen persons in the order chosen.
void pOpenFeeGroupChosen(DataSet &list);
bool fFeeGroupChosen(const QString &person);
void pFeeGroupChoose(const QString &person, const QVariant &firstName, const QVariant &lastName);
// Chooses every candidate of the filter.
void pFeeGroupChooseAll(const FeeGroupCandidates &filter);
void pFeeGroupUnchoose(const QVariant &person);
// Empties the user's selection.
void pFeeGroupClearChoice();
// Starts or ends the person's work with the values (a JSON object: enddate; or execdate, startdate,
// service, insurance, arm, promise).
void pFeeRunGroupActivity(const QString &person, GroupActivity operation, const QString &valuesJson);
