#pragma once

// What the asset module's data twins share: a statement a shared picker or a worker is opened with, its
// values bound ("?" marks them).

#include <QString>
#include <QVariantList>

struct AssStatement
{
    QString sql;
    QVariantList values;
};
