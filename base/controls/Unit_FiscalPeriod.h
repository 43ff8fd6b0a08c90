#pragma once

// A report's period as its users choose it: from and to fiscal year, from and to month and the two dates,
// kept in step by pFiscalPeriod (text/Unit_SolarCalendar.h). changed() follows every change the user makes,
// after the others have followed it.

#include <QObject>

class QComboBox;
class QGridLayout;
class QWidget;
class TMyEdit;

// A solar date box (four-digit year) named as given, showing the date.
TMyEdit *fDateEdit(QWidget *parent, const char *name, const QString &date);

class TFiscalPeriod : public QObject
{
    Q_OBJECT

public:
    // The dates start and end; the years and months follow them.
    TFiscalPeriod(QWidget *parent, const QString &start, const QString &end);

    QComboBox *ComboBox_StartFiscal;
    QComboBox *ComboBox_EndFiscal;
    QComboBox *ComboBox_StartMonth;
    QComboBox *ComboBox_EndMonth;
    TMyEdit *MyEdit_StartDate;
    TMyEdit *MyEdit_EndDate;

    QString fStart() const;
    QString fEnd() const;
    // The three rows (years, months, dates), each with its from and to captions.
    QGridLayout *fLayout(QWidget *parent) const;
    // Brings the others in step after a change of the control of that kind ("StartFiscal" ... "EndDate").
    void pFollow(const QString &kind);

Q_SIGNALS:
    void changed();
};
