#include "forms/Unit_ListPrint.h"

#include "data/DataSet.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Access.h"

#include <QAction>
#include <QVariant>
#include <QWidget>

void pPrintList(const QWidget *window, ListPrint kind, const QString &templateName, const DataSet &list,
                const DataSet *second, const QString &templateFile, const QString &designTitle)
{
    if (fAccessDenied(QStringLiteral("خروجی پرینت"), 31)) return;
    const QVariant data = QVariant::fromValue(&list);
    const QVariant lines = QVariant::fromValue(second);
    switch (kind) {
    case ListPrint::Print:
        Registry::fCallHook(QStringLiteral("pReportPrintQuery"), {templateName, data, lines, templateFile});
        break;
    case ListPrint::Preview:
        Registry::fCallHook(QStringLiteral("pReportPreviewQuery"), {templateName, data, lines, templateFile});
        break;
    case ListPrint::Design:
        Registry::fCallHook(QStringLiteral("pReportDesignQuery"),
                            {templateName, designTitle.isEmpty() ? window->windowTitle() : designTitle, data,
                             lines, templateFile});
        break;
    }
}

QList<QAction *> fListPrintActions(QWidget *window, std::function<ListPrintChoice(ListPrint)> choose,
                                   QAction *printing, const QString &designTitle)
{
    const auto action = [window, choose, designTitle](QAction *a, const char *name, ListPrint kind) {
        a->setObjectName(QLatin1String(name));
        window->addAction(a);
        QObject::connect(a, &QAction::triggered, window, [window, choose, kind, designTitle] {
            const ListPrintChoice chosen = choose(kind);
            if (chosen.list)
                pPrintList(window, chosen.kind, chosen.templateName, *chosen.list, chosen.second, {},
                           designTitle);
        });
        return a;
    };
    QAction *print = action(printing ? printing : new QAction(QStringLiteral("چاپ"), window), "AclPrinting",
                            ListPrint::Print);
    QAction *preview =
        action(new QAction(QStringLiteral("نمايش"), window), "AclPrintPreview", ListPrint::Preview);
    preview->setShortcut(Qt::CTRL | Qt::Key_P);
    QAction *design =
        action(new QAction(QStringLiteral("طراحي"), window), "AclPrintSetup", ListPrint::Design);
    for (QAction *follower : {preview, design}) {
        follower->setEnabled(print->isEnabled());
        QObject::connect(print, &QAction::enabledChanged, follower, &QAction::setEnabled);
    }
    return {print, preview, design};
}

QList<QAction *> fListPrintActions(QWidget *window, std::function<QString()> templateName,
                                   const DataSet *list, QAction *printing, const DataSet *second,
                                   const QString &designTitle)
{
    return fListPrintActions(
        window,
        [templateName, list, second](ListPrint kind) {
            return ListPrintChoice{kind, templateName(), list, second};
        },
        printing, designTitle);
}

QString fLatinTemplate(const QString &name)
{
    return Session.ReportLanguage == 2 ? name + QStringLiteral("Latin") : name;
}
