#pragma once

// Small pieces the asset windows build their fields from.

#include <QString>
#include <QVariant>
#include <QVariantList>

class QAction;
class QLabel;
class QLineEdit;
class QWidget;
class TMyEdit;

// A read-only box that shows a chosen name.
QLineEdit *fAssShown(QWidget *parent);
// An amount box in whole rials, its thousands grouped (computed: read-only).
TMyEdit *fAssAmountEdit(QWidget *parent, bool computed = false);
// A solar date box "yyyy/mm/dd".
TMyEdit *fAssDateEdit(QWidget *parent);
// The value, or null for none (invalid, null or 0), as the server's save takes a choice not made.
QVariant fAssOrNull(const QVariant &value);
// The code of an active subsidiary account the user picks from the chart's list, empty when none.
QString fAssPickMoein(QWidget *owner);
// A detail account picked from the chart's list (View_Acc_ListFormal), limited by the condition (written by
// the program, values bound): its key, kind and group, and its name into the box. False when none.
// What a picker offers beyond its rows: the window its «افزودن آیتم جدید به لیست» opens (none when empty)
// under the right to create there, and what an empty list says of where its rows are made.
struct AssPickAdd
{
    QString form;
    int addRight = 0;
    QString emptyReason;
};
bool fAssPickFormal(QWidget *owner, const QString &title, const QString &condition,
                    const QVariantList &values, QVariant &recNo, QVariant &kind, QVariant &group,
                    QLineEdit *name, const AssPickAdd &add = {});
// Where an acquisition's activity, cost centre and custodian are made, for its hints and refusals.
constexpr int AssProjectAddRight = 426;
// A person made from a custodian's list (the persons window's «جديد»).
constexpr int AssPersonaAddRight = 416;
QString fAssProjectWhere();
QString fAssCostCenterWhere();
QString fAssResponsibleWhere();
// The one of those three that a refused empty field names (by the word of its message), else empty.
QString fAssWhereMade(const QString &word);
// A link label that opens the list of the plaques in use ("لیست پلاکها", or the secondary plaques' "لیست
// پلاکها فرعی"), over the assets' first state rows (of one document kind, or of every kind for 0), standing
// on its last row; the plaque chosen goes into the field, focused on its last character, while the field
// takes input.
QLabel *fAssPlaqueLabel(QWidget *parent, const QString &text, TMyEdit *field, bool secondary, int kind);
// F7 in a name field runs its picker, while the picker may run.
void pAssKeyF7(QWidget *field, QAction *picker);
// A group that takes assets (a leaf with a rule), picked from the kinds tree: its key and name.
bool fAssPickGroup(QWidget *owner, QVariant &group, QString &name);
// A leaf place picked from the places tree, and its first cost centre (empty when it has none).
bool fAssPickPlace(QWidget *owner, QVariant &place, QString &name, QVariant &costCenter,
                   QString &costCenterName, QVariant &costCenterGroup);
