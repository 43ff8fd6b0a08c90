#pragma once

// The file a hand-held counting device takes the items with a barcode from: one table "inventorydata"
// (pid nvarchar(13) NOT NULL, pname nvarchar(60) NOT NULL, phname nvarchar(50) NULL, pqty smallint NOT
// NULL, preadcount smallint NULL, pplaces nvarchar(20) NULL), each item's barcode, title and warehouse-group
// path with quantities 0. It is an SQLite database of our own in that layout, its texts stored as UTF-16
// (the encoding of nvarchar) and the widths held by the file's own checks; it is not a SQL Server Compact
// file. The file is written whole or not at all: an existing file is replaced only once every row is in.

#include <QList>
#include <QString>

struct DeviceItem
{
    QString barCode;   // pid
    QString name;      // pname
    QString groupPath; // phname, empty for none
    QString code;      // named in the refusal only
};

// Writes the items to path; empty on success, otherwise the Persian message (the first item that does not
// fit the device's widths is named, and nothing is written).
QString fWriteDeviceFile(const QString &path, const QList<DeviceItem> &items);
