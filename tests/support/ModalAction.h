#pragma once

// Acts on the modal window that an action opens, as a user does, with the scripted responder out of the way.

#include "forms/ScriptedResponder.h"

#include <QApplication>
#include <QScopeGuard>
#include <QTimer>
#include <functional>

template <typename Dialog>
bool fInModal(const std::function<void()> &open, const std::function<void(Dialog *)> &act)
{
    ScriptedResponder::stop();
    const auto restart = qScopeGuard([] { ScriptedResponder::start(); });
    bool done = false;
    QTimer::singleShot(0, qApp, [&] {
        auto *dialog = qobject_cast<Dialog *>(QApplication::activeModalWidget());
        if (!dialog) return;
        act(dialog);
        done = true;
    });
    open();
    return done;
}
