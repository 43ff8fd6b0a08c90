#pragma once

// The pieces the payments windows of this folder build alike: actions, person grids and their cells, the
// server's refusal as the user reads it and the closing box of a group operation.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>

class DataSet;
class QAction;
class QComboBox;
class QObject;
class QTableWidget;
class QTableWidgetItem;
class QWidget;

QAction *fReserveAction(QObject *owner, const char *name, const QString &text, const QString &hint = {});
// A read-only grid of whole rows, every column in sight.
QTableWidget *fReserveGrid(QWidget *parent, const char *name, const QStringList &titles);
QTableWidgetItem *fReserveCell(const QString &text, bool editable = false);
// A stored amount ("12345.0000") as the grids show it ("12,345"); empty stays empty.
QString fReserveAmount(const QString &stored);
// The server's refusal: its first line, without the severity.
QString fReserveRefusal(const QString &error);
// Success, or the lines of the persons refused under "نتیجه عملیات".
void pShowReserveResult(const QStringList &lines, const QString &success);
// The company's employment types and insurances, each with its code as the entry's data.
void pFillPayrollLookups(QComboBox *types, QComboBox *insurances);
// Print, preview and design (AclPrinting, AclPrintPreview, AclPrintSetup) of a list read at each use:
// prepare opens the list's rows and names the template, or returns empty to print nothing.
// memos, when given, are the texts the print's fill writes (fFeePrintMemos), read at each print.
QList<QAction *> fReservePrintActions(QWidget *window, std::function<QString()> prepare, const DataSet *list,
                                      std::function<QVariantMap()> memos = {});
