#pragma once

// Pickers of a station (an active cost centre of the company) and of a standard period of a fiscal year,
// shared by production and cost accounting. The list is the server's, limited to the session's company
// (Unit_Por_StationsData).

#include "data/DataSet.h"

#include <QDialog>
#include <QList>
#include <QPair>
#include <functional>

class TMyDBGrid;

class TForm_Por_Picker : public QDialog
{
    Q_OBJECT

public:
    // Stations: key RecNo, columns code and name of the cost centre.
    static TForm_Por_Picker *fStations(QWidget *parent);
    // Standard periods of the fiscal year: key RecNo, name, start and end.
    static TForm_Por_Picker *fPeriods(QWidget *parent, const QString &fiscalYear);

    // The chosen row's key, 0 when none.
    int fChosen() const;

    DataSet ADO_List;
    TMyDBGrid *MyDBGrid_List = nullptr;

private:
    TForm_Por_Picker(QWidget *parent, const QString &title, const std::function<void(DataSet &)> &open,
                     const QList<QPair<QString, QString>> &columns);
};
