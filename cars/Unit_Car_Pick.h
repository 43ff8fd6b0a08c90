#pragma once

// The workshop's pick lists: a query of the program's own (values bound), shown with its columns; the
// chosen row's fields by name, empty when the user chose none.

#include <QList>
#include <QPair>
#include <QString>
#include <QVariantMap>

class QWidget;

QVariantMap fCarPick(QWidget *parent, const QString &title, const QString &sql, const QVariantList &values,
                     const QList<QPair<QString, QString>> &columns);
