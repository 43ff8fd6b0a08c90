#include "controls/Unit_WindowAction.h"

#include <QAction>
#include <QWidget>

QAction *fWindowAction(QWidget *owner, const char *name, const QString &caption, const QKeySequence &key,
                       const std::function<void()> &execute)
{
    auto *action = new QAction(caption, owner);
    action->setObjectName(QLatin1String(name));
    action->setShortcut(key);
    QObject::connect(action, &QAction::triggered, owner, execute);
    owner->addAction(action);
    return action;
}
