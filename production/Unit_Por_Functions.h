#pragma once

// Window helpers the production windows share: no statement of their own, the reads are the data twins'.

#include "data/Unit_Sql.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <functional>

// The title and sheet name of a product's or an item's components exported from its tree.
QString fPorComponentsTitle(const QString &name, const QString &code);

// Runs a data call of a window; a refusal is shown with the server's words (pMsgServerRefusal): false.
bool fPorTry(const std::function<void()> &work);

class QComboBox;
class QTableWidget;

// The company's active cost centres, the stations of lines and processes, as "code - name" with the key.
void pFillCostCenters(QComboBox *box);
// A station row at the end of a station grid: its name (the cost centre's key in the item's data) and its
// priority in the next column; returns the row.
int fAppendStation(QTableWidget *grid, const QString &name, const QVariant &centre, int priority);
// Asks for a choice from box; when box is empty there is nothing to choose, so the message says that no
// word is defined and where the entries are made (where, a menu path).
void pMsgSelectFrom(const QComboBox *box, const QString &word, const QString &where);
// Where the stations (cost centres) and the activities (projects) of processes are made.
inline const QString PorStationsMenu = QStringLiteral("«سرفصل حسابها» > «مراکز مسئولیت»");
inline const QString PorActivitiesMenu = QStringLiteral("«سرفصل حسابها» > «فعالیت»");
// A parent's list for its window's chooser: a first entry with key 0 that starts a new one, then the
// parents; the entry of key current chosen, without signalling.
void pFillParents(QComboBox *box, const QString &newCaption, const IdNames &parents, int current);
