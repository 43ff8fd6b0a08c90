#include "data/Registry.h"

#include <QHash>
#include <QList>
#include <unordered_map>

namespace {
QHash<QString, Registry::FormFactory> &forms()
{
    static QHash<QString, Registry::FormFactory> registered;
    return registered;
}

QHash<QString, QList<Registry::Hook>> &hooks()
{
    static QHash<QString, QList<Registry::Hook>> registered;
    return registered;
}

std::unordered_map<std::type_index, QList<void *>> &services()
{
    static std::unordered_map<std::type_index, QList<void *>> registered;
    return registered;
}
} // namespace

namespace Registry {
void pRegisterForm(const QString &name, FormFactory factory)
{
    forms().insert(name, std::move(factory));
}

bool fHasForm(const QString &name)
{
    return forms().contains(name);
}

RegisteredForm fCreateForm(const QString &name, QWidget *owner)
{
    const auto it = forms().constFind(name);
    return it == forms().constEnd() ? RegisteredForm{} : (*it)(owner);
}

QStringList fFormNames()
{
    QStringList names = forms().keys();
    names.sort();
    return names;
}

void pRegisterHook(const QString &name, Hook hook)
{
    hooks()[name].append(std::move(hook));
}

bool fHasHook(const QString &name)
{
    return hooks().contains(name);
}

QVariant fCallHook(const QString &name, const QVariantList &arguments)
{
    QVariant result;
    for (const Hook &hook : hooks().value(name))
        result = hook(arguments);
    return result;
}

namespace Detail {
void pAddService(std::type_index type, void *service)
{
    if (service) services()[type].append(service);
}

void pRemoveService(std::type_index type, void *service)
{
    const auto it = services().find(type);
    if (it != services().end()) it->second.removeAll(service);
}

QList<void *> fServices(std::type_index type)
{
    const auto it = services().find(type);
    return it == services().end() ? QList<void *>() : it->second;
}
} // namespace Detail
} // namespace Registry
