#pragma once

// Two small windows of the page designer: the colour legend of value boxes (TForm_Fin_GuidMAP), drawn with
// the page's own items, and the fiscal years a value box is computed for (TForm_Fin_FiscalYear_Company).

#include <QDialog>

class QLabel;

class TForm_Fin_GuidMAP : public QDialog
{
    Q_OBJECT

public:
    explicit TForm_Fin_GuidMAP(QWidget *parent = nullptr);
};

class TForm_Fin_FiscalYear_Company : public QDialog
{
    Q_OBJECT

public:
    explicit TForm_Fin_FiscalYear_Company(QWidget *parent = nullptr);
    // The element shown, set before the window is shown.
    int Componenet_ID = 0;
    QLabel *Label_CurrentYear, *Label_CurrentStart, *Label_CurrentEnd;
    QLabel *Label_OtherYear, *Label_OtherStart, *Label_OtherEnd;

    // Reads the element's year and its booklet's years: the year it is computed for first.
    void pShowYears();

protected:
    void showEvent(QShowEvent *event) override;
};
