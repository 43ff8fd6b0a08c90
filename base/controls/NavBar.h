#pragma once

// The navigation bar of the module menus: groups with a caption, each holding item links, stacked from the
// top, right to left. Groups and items carry a Tag (the right that shows them, -1 always); the bar's user
// decides their visibility. One group is the active one: the keyboard moves between groups and runs the
// items of the active group by position.

#include <QFrame>
#include <QPushButton>
#include <functional>

class QScrollArea;
class QVBoxLayout;
class TNavBar;

class TNavBarItem : public QPushButton
{
    Q_OBJECT
public:
    TNavBarItem(const QString &name, const QString &caption, int tag, QWidget *parent);
    int Tag;
};

class TNavBarGroup : public QFrame
{
    Q_OBJECT
public:
    TNavBarGroup(const QString &name, const QString &caption, int tag, TNavBar *bar);

    int Tag;
    QPushButton *Header;
    const QList<TNavBarItem *> &links() const { return vLinks; }
    TNavBarItem *addLink(const QString &name, const QString &caption, int tag);

    // Whether the items show under the header; a click on the header folds and unfolds them.
    bool fExpanded() const;
    void pSetExpanded(bool expanded);

private:
    QWidget *vBody;
    QVBoxLayout *vBodyLayout;
    QList<TNavBarItem *> vLinks;
};

class TNavBar : public QFrame
{
    Q_OBJECT
public:
    explicit TNavBar(const QString &name, QWidget *parent = nullptr);

    TNavBarGroup *addGroup(const QString &name, const QString &caption, int tag);
    const QList<TNavBarGroup *> &groups() const { return vGroups; }

    TNavBarGroup *fActiveGroup() const { return vActive; }
    void pSetActiveGroup(TNavBarGroup *group);

    // The nearest shown group before (after) the active one, else the search wraps round; nothing
    // changes when no other group is shown.
    void pActivatePreviousGroup();
    void pActivateNextGroup();

    // Runs the item at position digit (1 to 9) among the shown links of the active group, as a click
    // does; a hidden or disabled item is never run. False when there is no such item.
    bool fRunLink(int digit);

    // The width that shows its widest group or item whole beside the vertical scroll bar.
    int fNeededWidth() const;

private:
    void pActivateFrom(int step);

    QScrollArea *vScroll;
    QVBoxLayout *vLayout;
    QList<TNavBarGroup *> vGroups;
    TNavBarGroup *vActive = nullptr;
};
