#pragma once

// Upper modules register their forms, hooks and services here when the program starts; lower modules reach
// them through it, so a dependency never points up (a picker of the base offering an accounting definition
// form, the log-in asking every module for its settings, a warehouse document posting its voucher).
// Services are typed: an interface of base (data/Services.h) that the upper module implements, so a call
// is checked by the compiler. Hooks by name remain for the routines that modules know each other by name.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <typeindex>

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

namespace Detail {
void pAddService(std::type_index type, void *service);
void pRemoveService(std::type_index type, void *service);
QList<void *> fServices(std::type_index type);
} // namespace Detail

// Offers an implementation of the interface I; the module keeps it alive while it is registered.
template <class I> void pRegisterService(I *service)
{
    Detail::pAddService(typeid(I), service);
}
template <class I> void pUnregisterService(I *service)
{
    Detail::pRemoveService(typeid(I), service);
}
// Every implementation of I, in registration order (several modules open their own documents).
template <class I> QList<I *> fServices()
{
    QList<I *> services;
    for (void *service : Detail::fServices(typeid(I)))
        services << static_cast<I *>(service);
    return services;
}
// The implementation of I registered last; null when no module offers one.
template <class I> I *fService()
{
    const QList<void *> services = Detail::fServices(typeid(I));
    return services.isEmpty() ? nullptr : static_cast<I *>(services.last());
}
} // namespace Registry
