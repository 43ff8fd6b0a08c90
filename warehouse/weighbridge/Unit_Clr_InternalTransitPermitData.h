#pragma once

// The data layer of the internal transit permits (TForm_Clr_InternalTransitPermit): the server saves,
// deletes and steps them with the record version (Clr.SP_SaveInternalTransit, Clr.SP_DeleteInternalTransit,
// Clr.SP_SetInternalTransitState). Every call throws SqlError unless it says otherwise; refusals throw
// CellarDocumentRefused.

#include "data/Unit_Sql.h"

#include <QList>
#include <QStringList>
#include <QVariantMap>

// The fiscal year's permits with the names of the list, each with the version its save sends back, a
// search's condition at %1 (its values after the company and the year).
QString fClrPermitListSql();
// A permit's rows with the names of their masters, the permit's key bound.
QString fClrPermitRowsSql();
// The search's condition on the permits' rows, the filter's at %1 (the company and the year first).
QString fClrPermitSearchSql();
// One line per tally row of the permits (keys), with its permit's header.
SqlStatement fClrPermitPrintRows(const QStringList &keys);
// An active item by its code, or by its title (byName): key, code, title, main unit and its title; false
// when none.
struct ClrPermitItem
{
    QVariant recNo, code, name, unit, unitName;
};
bool fClrPermitItem(bool byName, const QString &text, ClrPermitItem *item);
// The owner's pick list: the active persons' and companies' detail accounts.
QString fClrPermitOwnersCondition();
// Saves a permit (its header and lines by column) read at version (null for a new one); its key.
qint64 fClrSavePermit(const QVariantMap &header, const QList<QVariantMap> &lines, const QVariant &version);
void pClrDeletePermit(qint64 recNo);
// Moves a permit's state by an action; true when it moved.
bool fClrMovePermitState(qint64 key, int action);
