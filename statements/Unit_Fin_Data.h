#pragma once

// What the statement module's data units share: a statement a window's list is opened with, and a key with
// the name a list box shows for it.

#include <QList>
#include <QString>
#include <QVariantList>

struct FinStatement
{
    QString sql;
    QVariantList values;
};

struct FinNamed
{
    int key = 0;
    QString name;
};

// The rows of a statement whose first two columns are a key and its name. Throws SqlError.
QList<FinNamed> fFinNamed(const QString &sql, const QVariantList &values = {});
