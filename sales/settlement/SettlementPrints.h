#pragma once

#include <QAction>
#include <QWidget>

#include <functional>

namespace SettlementPrints {
// A settlement window's print ("چاپ", the form's own print action), preview ("پیش نمایش", Ctrl+P) and
// design ("طراحي"), each calling print with 1, 2 or 3.
inline QList<QAction *> fActions(QWidget *form, QAction *printing, const std::function<void(int)> &print)
{
    printing->setText(QStringLiteral("چاپ"));
    QObject::connect(printing, &QAction::triggered, form, [print] { print(1); });
    auto *preview = new QAction(QStringLiteral("پیش نمایش"), form);
    preview->setObjectName(QStringLiteral("AclPrintPreview"));
    preview->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    QObject::connect(preview, &QAction::triggered, form, [print] { print(2); });
    auto *design = new QAction(QStringLiteral("طراحي"), form);
    design->setObjectName(QStringLiteral("AclPrintSetup"));
    QObject::connect(design, &QAction::triggered, form, [print] { print(3); });
    form->addActions({preview, design});
    return {printing, preview, design};
}
} // namespace SettlementPrints
