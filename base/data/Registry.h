#pragma once

// Upper modules register their forms and hooks here when the program starts; lower modules reach them by
// name, so a dependency never points up (a picker of the base offering an accounting definition form, the
// log-in asking every module for its settings).

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

class QWidget;

struct RegisteredForm
{
    QWidget *form = nullptr; // null when no module offers the name
    QString caption;
};

namespace Registry {
using FormFactory = std::function<RegisteredForm(QWidget *owner)>;
using Hook = std::function<QVariant(const QVariantList &arguments)>;

void pRegisterForm(const QString &name, FormFactory factory);
// Registers Form under its class name, made over the owner with its caption; the caller frees it.
template <typename Form> void pRegisterFormClass(const char *className)
{
    pRegisterForm(QLatin1String(className), [](QWidget *owner) {
        auto *form = new Form(owner);
        return RegisteredForm{form, form->windowTitle()};
    });
}
bool fHasForm(const QString &name);
RegisteredForm fCreateForm(const QString &name, QWidget *owner);
// The names of every registered form, sorted.
QStringList fFormNames();

void pRegisterHook(const QString &name, Hook hook);
bool fHasHook(const QString &name);
// Calls every hook registered under the name, in registration order; the result is the last one's
// (an invalid QVariant when none is registered).
QVariant fCallHook(const QString &name, const QVariantList &arguments = {});
} // namespace Registry
