#pragma once

// The warehouse reports' shared pieces: the drill-down path as the server's typed filter, the opening of a
// document from a report row, and the registration of the report windows and their prints.

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariantList>

// The rows chosen at each level of a path (level key to record numbers, kinds as their codes); a level
// that is not in the map is not filtered.
using ReviewPath = QMap<QString, QStringList>;

// "ROW(...)::Clr.Typ_ReviewFilter" with one bound array per level, and its values.
QString fReviewFilterSql();
QVariantList fReviewFilterValues(const ReviewPath &path);

class DataSet;
class TFormBase;
// A report window's frame: its name, caption and direction, and its rows read a page at a time in the order
// of key, the result's ordering column.
DataSet *fReportWindow(TFormBase *form, const QString &name, const QString &caption, const QString &key);

// Reads a report's rows anew; false, the server's refusal shown, when they cannot be read.
bool fOpenReport(DataSet *rows, const QString &sql, const QVariantList &values);

// Opens the warehouse document of a report row in the document window (its kind's rights apply).
void pOpenCellarDocument(int kind, int recNo);

class QWidget;
class TFiscalPeriod;
// A report window's period: fiscal years, months and dates kept in step, from the session's fiscal year's
// start to the report end date (today, or the year's end when today is later).
TFiscalPeriod *fReportPeriod(QWidget *parent);

void pRegisterWarehouseReports();
// The reports' print codes and templates, with the warehouse module's.
void pRegisterWarehouseReportPrints();
