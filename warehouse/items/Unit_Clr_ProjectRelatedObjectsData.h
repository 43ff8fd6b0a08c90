#pragma once

// The data layer of the activity each item or sale service is tied to (TForm_Clr_ProjectRelatedObjects).
// The server holds the right of the menu entry per link (dbo.Trg_Clr_ProjectRelatedObjects_Right: 1386 for
// an item, 3052 for a service). Every call throws SqlError unless it says otherwise.

#include "data/Unit_Sql.h"

#include <QList>
#include <QString>
#include <QVariant>

// The activities, each with its detail group and the group's path.
SqlStatement fClrProjectRows();
// What may be linked, not linked yet (RecNo, Code, Name), and the links (Id, Code, Name, NameGroup,
// CodeProject, NameProject, NameRouter): the sale services, or the items of a kind.
SqlStatement fClrUnlinkedRows(bool services, const QString &kind);
SqlStatement fClrLinkRows(bool services, const QString &kind);
// Ties items (or services) to an activity and its group (null for none).
void pClrLinkProject(bool services, const QList<int> &items, const QVariant &project, const QVariant &group);
void pClrUnlinkProjects(const QList<int> &links);
