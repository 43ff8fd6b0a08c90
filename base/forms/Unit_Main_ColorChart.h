#pragma once

// The series colours window: one line per series of the chart, its caption and a panel of its colour;
// clicking the panel chooses another colour.

#include <QColor>
#include <QDialog>
#include <QList>

class QPushButton;
class TForm_Main_PreviewChar;
class TMyEdit;

// The colour dialog on initial (the scripted responder's answer under tests); invalid when cancelled.
QColor fChooseColor(const QColor &initial, QWidget *parent);

class TForm_Main_ColorChart : public QDialog
{
    Q_OBJECT

public:
    explicit TForm_Main_ColorChart(TForm_Main_PreviewChar *chart);

    // The colour dialog for series i; the chosen colour goes to the series and its panel.
    void pChooseColor(int i);

    QList<TMyEdit *> MyEdits;
    QList<QPushButton *> Panels;

private:
    void pPaintPanel(int i);

    TForm_Main_PreviewChar *vChart;
};
