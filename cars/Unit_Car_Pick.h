#pragma once

// The workshop's pick lists: a query of the program's own (values bound), shown with its columns; the
// chosen row's fields by name, empty when the user chose none. A list with no rows says, when the caller
// gives it, where its entries are made (emptyText) instead of opening empty.

#include <QList>
#include <QPair>
#include <QString>
#include <QVariantMap>

class QWidget;

QVariantMap fCarPick(QWidget *parent, const QString &title, const QString &sql, const QVariantList &values,
                     const QList<QPair<QString, QString>> &columns, const QString &emptyText = QString());
