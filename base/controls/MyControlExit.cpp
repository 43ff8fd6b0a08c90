#include "controls/MyControlExit.h"

#include "forms/Unit_Messages.h"

#include <QAction>
#include <QCloseEvent>
#include <QWidget>

TMyControlExit::TMyControlExit(QWidget *form) : QObject(form), FForm(form)
{
    form->installEventFilter(this);
}

bool TMyControlExit::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != FForm || event->type() != QEvent::Close || !AclOk || !AclOk->isEnabled()) return false;
    switch (fMsgSave()) {
    case mrYes:
        AclOk->trigger();
        if (!AclOk->isEnabled()) return false;
        break;
    case mrNo:
        return false;
    }
    event->ignore();
    return true;
}
