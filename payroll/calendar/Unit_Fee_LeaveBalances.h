#pragma once

// The personnel window's leave and service-year balances: the recalculation of the listed persons from the
// current one on (dbo.SP_Fee_RefreshRemains on a worker connection under the waiting window), and each
// person's leave card and service-year card, rebuilt by the server and printed through their templates
// "Rep_Fee_CartVactory" and "Rep_Fee_CartYears".

#include "forms/Unit_ListPrint.h"

#include <QString>
#include <QStringList>
#include <functional>

class DataSet;
class QToolButton;
class QWidget;

// The persons of the list from its current row to its last.
QStringList fPersonsFromCurrent(const DataSet &persons);
// Rebuilds their balances; the persons refused are listed, and done is told only when none was. The list
// is read again by the caller. False when any was refused or the run failed.
bool pRefreshRemains(QWidget *window, const QStringList &persons);
// The person's card rows as the templates read them (the leave card's amounts as "days : hours :
// minutes"), after the server rebuilt them.
void pOpenVacationCard(DataSet &rows, const QString &person);
void pOpenYearsCard(DataSet &rows, const QString &person);
// Rebuilt and printed, previewed or designed; a card without rows prints nothing.
void pPrintVacationCard(QWidget *window, const QString &person, ListPrint kind);
void pPrintYearsCard(QWidget *window, const QString &person, ListPrint kind);
// The window's button of the three, for the list of persons it shows (the list's "PersonelCode").
QToolButton *fBalancesButton(QWidget *window, DataSet *persons, const std::function<void()> &reread);
