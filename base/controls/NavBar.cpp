#include "controls/NavBar.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {
const QString HeaderStyle =
    QStringLiteral("QPushButton { text-align: right; padding: 6px 10px; border: none; border-radius: 3px;"
                   " background: #3a6ea5; color: white; font-weight: bold; }"
                   "QPushButton[active=\"true\"] { background: #1f4e79; }");
const QString ItemStyle = QStringLiteral(
    "QPushButton { text-align: right; padding: 5px 18px; border: none; font-weight: bold; color: #1f3550; }"
    "QPushButton:hover { background: #dce8f5; }"
    "QPushButton:disabled { color: #9aa5b1; }");
} // namespace

TNavBarItem::TNavBarItem(const QString &name, const QString &caption, int tag, QWidget *parent)
    : QPushButton(caption, parent), Tag(tag)
{
    setObjectName(name);
    setFlat(true);
    setCursor(Qt::PointingHandCursor);
    setStyleSheet(ItemStyle);
}

TNavBarGroup::TNavBarGroup(const QString &name, const QString &caption, int tag, TNavBar *bar)
    : QFrame(bar), Tag(tag), Header(new QPushButton(caption, this)), vBody(new QWidget(this)),
      vBodyLayout(new QVBoxLayout(vBody))
{
    setObjectName(name);
    Header->setObjectName(name + QStringLiteral("_Header"));
    Header->setStyleSheet(HeaderStyle);
    vBodyLayout->setContentsMargins(0, 2, 0, 6);
    vBodyLayout->setSpacing(0);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Header);
    layout->addWidget(vBody);
    // The state before the click decides: activating a group unfolds it, so asked afterwards a folded
    // group would fold again and never reopen.
    connect(Header, &QPushButton::clicked, this, [this, bar] {
        const bool expanded = fExpanded();
        bar->pSetActiveGroup(this);
        pSetExpanded(!expanded);
    });
}

TNavBarItem *TNavBarGroup::addLink(const QString &name, const QString &caption, int tag)
{
    auto *item = new TNavBarItem(name, caption, tag, vBody);
    vBodyLayout->addWidget(item);
    vLinks << item;
    return item;
}

bool TNavBarGroup::fExpanded() const
{
    return !vBody->isHidden();
}

void TNavBarGroup::pSetExpanded(bool expanded)
{
    vBody->setVisible(expanded);
}

TNavBar::TNavBar(const QString &name, QWidget *parent) : QFrame(parent)
{
    setObjectName(name);
    auto *content = new QWidget;
    vLayout = new QVBoxLayout(content);
    vLayout->setContentsMargins(4, 4, 4, 4);
    vLayout->setSpacing(4);
    vLayout->addStretch();
    vScroll = new QScrollArea(this);
    vScroll->setWidgetResizable(true);
    vScroll->setFrameShape(QFrame::NoFrame);
    vScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    vScroll->setWidget(content);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(vScroll);
    setFrameShape(QFrame::StyledPanel);
}

TNavBarGroup *TNavBar::addGroup(const QString &name, const QString &caption, int tag)
{
    auto *group = new TNavBarGroup(name, caption, tag, this);
    vLayout->insertWidget(vLayout->count() - 1, group); // above the closing stretch
    vGroups << group;
    if (!vActive) pSetActiveGroup(group);
    return group;
}

void TNavBar::pSetActiveGroup(TNavBarGroup *group)
{
    for (TNavBarGroup *g : std::as_const(vGroups)) {
        g->Header->setProperty("active", g == group);
        g->Header->setStyleSheet(g->Header->styleSheet()); // the property changes the look
    }
    vActive = group;
    if (group) group->pSetExpanded(true);
}

void TNavBar::pActivatePreviousGroup()
{
    pActivateFrom(-1);
}

void TNavBar::pActivateNextGroup()
{
    pActivateFrom(1);
}

void TNavBar::pActivateFrom(int step)
{
    const int count = int(vGroups.size());
    const int active = int(vGroups.indexOf(vActive));
    if (count == 0 || active < 0) return;
    for (int i = 1; i < count; ++i) {
        TNavBarGroup *group = vGroups.at(((active + step * i) % count + count) % count);
        if (!group->isHidden()) return pSetActiveGroup(group);
    }
}

int TNavBar::fNeededWidth() const
{
    return vScroll->widget()->minimumSizeHint().width() + vScroll->verticalScrollBar()->sizeHint().width() +
           2 * frameWidth();
}

bool TNavBar::fRunLink(int digit)
{
    if (!vActive || vActive->isHidden() || digit < 1) return false;
    int shown = 0;
    for (TNavBarItem *item : vActive->links()) {
        if (item->isHidden() || ++shown != digit) continue;
        if (!item->isEnabled()) return false;
        item->click();
        return true;
    }
    return false;
}
