#pragma once

// The data layer of the pivot reports of serials and of attributes (TFrmSerial_ReportPivot and
// TFrmSpecial_ReportPivot): the serial report's gathering and rows (Main.SP_QueryReportSerial and its
// filter), the attribute report's rows by group (Clr.Fun_SpecialReport) with the group's attribute kinds
// and path, a warehouse's code and name, and the sums of a report's rows. Every call throws SqlError.

#include <QList>
#include <QPair>
#include <QString>
#include <QVariantList>

#include <optional>

// Gathers the serial report's rows of that warehouse (0: every one) and period.
void pSerialPivotGather(int cellar, const QString &start, const QString &end);
// The serial report's rows: values circuit, item code, serial fix and counter.
QString fSerialPivotRowsSql();
// The attribute report's rows: values group, warehouse, period start and end, circuit, item code, key.
QString fSpecialPivotRowsSql();
// The sums of the rows of rowsSql (either report's) under where: in, out and left.
QVariantList fPivotSums(const QString &rowsSql, const QString &where, const QVariantList &values);
// A warehouse's code and name; none when it is not the company's.
std::optional<QPair<QString, QString>> fPivotCellar(int recNo);
// The kinds of the attributes a goods group reports (7 counted).
QList<int> fSpecialPivotColumnKinds(int group);
// The group's path shown beside its picker.
QString fSpecialPivotGroupPath(int group);
// The summary's rows kept by their balance: 0 all, 1 those left, 2 those used up.
QString fSerialPivotBalanceTerm(int which);
